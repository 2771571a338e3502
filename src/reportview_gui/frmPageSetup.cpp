/*
 * Builds the page setup dialog in code and moves its values between the controls and the
 * program-wide settings. Form_Load fills the controls from basMain and the open project; from then
 * on edits live in the controls alone until btnOK_Click has passed all four margins and writes
 * them back. Margins are addressed by one index (0 top, 1 bottom, 2 left, 3 right), shared by
 * PsMargin, tbMargin and Label2, so the three must stay in step. A margin box is checked when it
 * is left for another control and again, more strictly, by OK.
 */
#include "reportview_gui/frmPageSetup.h"

#include <QShortcut>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "database/FieldRanges.h"
#include "database/ProgramState.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "project/clsProject.h"

namespace {

// Twips to pixels at a fixed 96 per inch, the fraction cut off: 5265 twips give 351 pixels, 4395
// give 293.
int PsPx(int twips) { return twips * 96 / 1440; }

// Hands out a reference, so Form_Load reads and btnOK_Click writes through the same mapping. Any
// index other than 0, 1 or 2 lands on the right margin.
float& PsMargin(int index) {
    switch (index) {
        case 0: return basMain::TopMargin;
        case 1: return basMain::BottomMargin;
        case 2: return basMain::LeftMargin;
        default: return basMain::RightMargin;
    }
}

}  // namespace

frmPageSetup::frmPageSetup() {
    setObjectName(QStringLiteral("frmPageSetup"));
    setWindowTitle(QStringLiteral("页面设置"));
    setWindowFlags(Qt::Dialog);
    setFixedSize(PsPx(5265), PsPx(4395));
    auto* layoutFrame = new QGroupBox(QStringLiteral("版式选择"), this);
    layoutFrame->setGeometry(0, 0, PsPx(5175), PsPx(1095));
    const char16_t* options[] = {u"不排版", u"排成A3版面", u"排成A4版面"};
    const int optionLeft[] = {120, 1560, 3480};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(options[i]), layoutFrame);
        o->setObjectName(QStringLiteral("optPublish%1").arg(i));
        o->setGeometry(PsPx(optionLeft[i]), PsPx(360), PsPx(1900), PsPx(375));
        optPublish.Set(i, o);
    }
    auto* marginFrame = new QGroupBox(QStringLiteral("页边距设置（厘米）"), this);
    marginFrame->setGeometry(0, PsPx(1200), PsPx(5175), PsPx(1695));
    struct Place {
        int index;
        const char16_t* caption;
        int left, top;
    };
    // Listed as they stand on the screen, left and right above, top and bottom below; the first
    // number is the shared margin index, not the position.
    const Place places[] = {{2, u"左：", 360, 480}, {3, u"右：", 3000, 480}, {0, u"上：", 360, 1080}, {1, u"下：", 3000, 1080}};
    for (const Place& p : places) {
        auto* label = new QLabel(QString::fromUtf16(p.caption), marginFrame);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(PsPx(p.left), PsPx(p.top), PsPx(615), PsPx(255));
        Label2.Set(p.index, label);
        auto* box = new grid::TextBox(marginFrame);
        box->setObjectName(QStringLiteral("tbMargin%1").arg(p.index));
        box->setGeometry(PsPx(p.left + 840), PsPx(p.top), PsPx(855), PsPx(270));
        // Copied for the handler, which runs long after the loop and its p are gone.
        const int index = p.index;
        box->on.LostFocus = [this, index] {
            // Only a move to another control of this dialog validates: a message
            // box taking the focus does not, so the check never loops.
            QWidget* next = QApplication::focusWidget();
            if (next && isAncestorOf(next)) tbMargin_LostFocus(index);
        };
        tbMargin.Set(p.index, box);
    }
    auto* label1 = new QLabel(QStringLiteral("报表表头格式："), this);
    label1->setGeometry(PsPx(120), PsPx(3120), PsPx(1335), PsPx(255));
    cbTitle = new QComboBox(this);
    cbTitle->setObjectName(QStringLiteral("cbTitle"));
    cbTitle->setEditable(false);
    cbTitle->setGeometry(PsPx(120), PsPx(3360), PsPx(1575), PsPx(300));
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setGeometry(PsPx(1920), PsPx(3960), PsPx(975), PsPx(375));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setGeometry(PsPx(3000), PsPx(3960), PsPx(975), PsPx(375));
    btnPrinter = new QPushButton(QStringLiteral("打印机..."), this);
    btnPrinter->setGeometry(PsPx(4080), PsPx(3960), PsPx(1095), PsPx(375));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(btnPrinter, &QPushButton::clicked, this, [this] { btnPrinter_Click(); });
    // Escape is "取消".
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { btnCancel_Click(); });
}

// The child boxes are deleted only later, by the QWidget destructor, and their LostFocus handlers
// capture this; hence the handlers are dealt with here, while the members still exist.
frmPageSetup::~frmPageSetup() { grid::FocusHandlers_LetGo(*this); }

void frmPageSetup::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A margin box checks its text when it is left; Enter leaves it through OK's check.
    if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()); button && isAncestorOf(button))
        button->click();
    else
        btnOK_Click();
}

void frmPageSetup::PageSetup_Show() {
    frmPageSetup& dialog = Instance();
    dialog.show();
    dialog.raise();
}

void frmPageSetup::Form_Load() {
    // Read afresh from the settings at each load, so edits dropped by Cancel do not come back.
    for (int i = 0; i < 4; ++i) tbMargin(i)->SetText(vb::CStr(platform::Variant(PsMargin(i))));
    cbTitle->clear();
    cbTitle->addItems({QStringLiteral("估概预算"), QStringLiteral("决    算"), QStringLiteral("结    算")});
    const int title = basMain::gclsProject ? basMain::gclsProject->chkJSTitle : 0;
    // A stored style outside the three entries selects the first: 5 or -1 both give index 0.
    cbTitle->setCurrentIndex(title >= 0 && title < 3 ? title : 0);
    // With no option for the stored layout nothing is ticked here, and PaperSizeChosen then
    // answers 0.
    if (QRadioButton* o = optPublish(basMain::PaperSize)) o->setChecked(true);
    basMain::Form_Center(this);
}

platform::FieldVerdict frmPageSetup::MarginVerdict(int index) {
    // The name comes from the label on the screen: "左：" loses its last character and becomes
    // "左边距". A caption changed to end without the colon would lose a character of the name.
    QString side = Label2(index)->text();
    side.chop(1);  // the label's "："
    return fieldranges::CheckTextAs(fieldranges::Place::Box, fieldranges::kBoxPageMargin, side + QStringLiteral("边距"),
                                    tbMargin(index)->Text());
}

bool frmPageSetup::tbMargin_LostFocus(int index) {
    grid::TextBox* box = tbMargin(index);
    if (!box) return true;
    // Only the question of a number is settled here; a negative or too large margin may leave the
    // box and is held back by btnOK_Click.
    if (vb::IsNumeric(platform::Variant(box->Text()))) return true;
    vb::MsgBox(MarginVerdict(index).Told(QStringLiteral("请输入数字！")), vb::vbOKOnly, vb::kAppTitle);
    box->setFocus();
    return false;
}

int frmPageSetup::PaperSizeChosen() const {
    for (int i = 0; i < 3; ++i)
        if (optPublish(i)->isChecked()) return i;
    // Reached when no option is ticked; the same answer as "不排版".
    return 0;
}

void frmPageSetup::btnOK_Click() {
    // All four boxes are checked before anything is stored, so a refusal at the last one leaves
    // project, margins and layout as they were.
    for (int i = 0; i < 4; ++i) {
        grid::TextBox* box = tbMargin(i);
        // Each refusal names the side, the text and why after the dialog's
        // own words; the box keeps its text and the keys.
        const platform::FieldVerdict v = MarginVerdict(i);
        if (!vb::IsNumeric(platform::Variant(box->Text()))) {
            // A text that is no number after the dialog's words; a number
            // past any margin ("1e308", "inf") after the program's.
            vb::MsgBox(v.Told(QStringLiteral("请输入数字！")), vb::vbOKOnly, vb::kAppTitle);
            box->setFocus();
            return;
        }
        // Tested ahead of the range verdict so that "-1" gets the message about negative margins
        // and not the one about numbers.
        if (vb::CSng(platform::Variant(box->Text())) < 0) {
            vb::MsgBox(v.After(QStringLiteral("页边距不能为负数！")), vb::vbOKOnly, vb::kAppTitle);
            box->setFocus();
            return;
        }
        // Past the range of a margin.
        if (!v) {
            vb::MsgBox(v.Told(QStringLiteral("请输入数字！")), vb::vbOKOnly, vb::kAppTitle);
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    // currentIndex is -1 when the box has no selection; that is stored as 0.
    const auto title = static_cast<std::int16_t>(std::max(0, cbTitle->currentIndex()));
    if (basMain::gclsProject && basMain::gclsDB_Tarvo) {
        basMain::gclsProject->chkJSTitle = title;
        dao::Recordset& row = *basMain::gclsDB_Tarvo->tblProject;
        row.Seek(QStringLiteral("="), {basMain::gclsProject->PID});
        // Without a row for this PID the style changes only in the project object in memory.
        if (!row.NoMatch()) {
            row.Edit();
            row.Fields(QStringLiteral("JSTitle")).SetValue(platform::Variant(title));
            row.Update();
        }
    }
    // The margins have to be in basMain before Margin_Set runs below, which takes no arguments.
    for (int i = 0; i < 4; ++i) PsMargin(i) = vb::CSng(platform::Variant(tbMargin(i)->Text()));
    basMain::PaperSize = static_cast<std::int16_t>(PaperSizeChosen());
    basPublic::Margin_Set();
    Unload();
}

void frmPageSetup::btnCancel_Click() { Unload(); }

void frmPageSetup::btnPrinter_Click() {
    if (!vb::HasPrinter()) return;
    if (!vb::ShowPrintSetup(this)) return;
    // Asked for only after the setup dialog, which may have made another printer current.
    const vb::Printer* printer = vb::CurrentPrinter();
    if (!printer) return;
    // Ticks the option only; basMain::PaperSize follows when OK is pressed. Any paper but A4 picks
    // option 1, so "不排版" is never chosen from here.
    optPublish(printer->PaperSize == vb::vbPRPSA4 ? 2 : 1)->setChecked(true);
}

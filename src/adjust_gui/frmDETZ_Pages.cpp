// The quota adjustment dialog's pages: controls, loaders (at every activation) and handlers.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "adjust/AddRCJTarget.h"
#include "adjust/LineEdits.h"
#include "adjust/clsFile_XX_TZ.h"
#include "adjust_gui/frmDETZ.h"
#include "adjust_gui/frmDETZ_Helpers.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/MarkCheck.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DropDown.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/frmAddRCJ.h"

namespace {

using detz::NewButton;
using detz::NewGrid;

using detz::IsNumber;

using detz::F;

// A missing field becomes an empty text, so the loaders can pass any field to a box without
// testing it first.
QString TextOf(const platform::Variant& v) { return v.IsMissing() ? QString() : vb::CStr(v); }

using detz::HasRow;

// The mark FZ_Move looks for in a quota's name; quotas without it are skipped when paging.
const QString kAux = QStringLiteral("增");

// A consumption typed into the dialog's grids is stored in the line's rows
// the dialog shows (the file's rsValue, which the sub-item pane's line
// shares); a notice would make the pane read the line again and move the
// dialog off its line, so the check of change marks counts them as shown.
void TypedConsumptionShown() {
    dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::SubItems));
}

}  // namespace

// ---- page 0: auxiliary quotas -----------------------------------------------------

QWidget* frmDETZ::BuildPageFZ() {
    // The box indexes are fixed: 0 and 1 are number and amount of the first auxiliary quota, 2 and
    // 3 of the second, 4 is the number of the third and 5 the machine factor. initFZ and
    // btnFind_Click rely on this order.
    auto* page = new QWidget(this);
    for (int i = 0; i < 6; ++i) {
        auto* box = new grid::TextBox(page);
        box->setObjectName(QStringLiteral("tbFZ(%1)").arg(i));
        // The change flag is set before the handler runs, so it stands even when tbFZ_Change
        // refuses the text.
        box->on.Change = [this, i] {
            fzChanged_[static_cast<size_t>(i)] = true;
            tbFZ_Change(i);
        };
        box->on.GotFocus = [this, i] { tbFZ_GotFocus(i); };
        box->on.LostFocus = [this, i] { tbFZ_LostFocus(i); };
        box->on.DblClick = [this, i] { tbFZ_DblClick(i); };
        // Enter in a quota-number box takes the number and goes on, as Tab does.
        if (FZ_IsQuotaBox(i))
            box->on.KeyPress = [this](int& key) {
                if (key != grid::vbKeyReturn) return;
                // Zeroing the key swallows the Enter. Moving the focus on then makes the box lose
                // it, and tbFZ_LostFocus checks the number.
                key = 0;
                focusNextChild();
            };
        tbFZ[static_cast<size_t>(i)] = box;
    }
    // Takes two indexes into tbFZ and moves those boxes from the page into the new frame.
    auto pair = [&](const QString& caption, int code, int amount) {
        auto* frame = new QGroupBox(caption, page);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel(QStringLiteral("定额号："), frame), 0, 0);
        grid->addWidget(tbFZ[static_cast<size_t>(code)], 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("调整量："), frame), 1, 0);
        grid->addWidget(tbFZ[static_cast<size_t>(amount)], 1, 1);
        return frame;
    };
    QGroupBox* frame0 = pair(QStringLiteral("辅助定额１"), 0, 1);
    frame0->setObjectName(QStringLiteral("Frame1(0)"));
    QGroupBox* frame1 = pair(QStringLiteral("辅助定额２"), 2, 3);
    frame1->setObjectName(QStringLiteral("Frame1(1)"));
    fraBH = new QGroupBox(QStringLiteral("拌和、压实机械台班"), page);
    fraBH->setObjectName(QStringLiteral("fraBH"));
    auto* bh = new QHBoxLayout(fraBH);
    bh->addWidget(new QLabel(QStringLiteral("乘系数："), fraBH));
    bh->addWidget(tbFZ[5]);
    chkBH = new grid::CheckBox(QStringLiteral("压实超厚机械费加倍"), page);
    chkBH->setObjectName(QStringLiteral("chkBH"));
    chkBH->on.Click = [this] { chkBH_Click(); };
    // Stays hidden until initBH finds the line's quota in its table.
    chkBH->hide();
    btnFind = NewButton(page, "btnFind", QStringLiteral("查找"));
    btnNext = NewButton(page, "btnNext", QStringLiteral("后翻"));
    btnPre = NewButton(page, "btnPre", QStringLiteral("前翻"));
    connect(btnFind, &QPushButton::clicked, this, [this] { btnFind_Click(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNext_Click(); });
    connect(btnPre, &QPushButton::clicked, this, [this] { btnPre_Click(); });
    // No box has the focus yet, so there is no target for a search; tbFZ_GotFocus enables the
    // buttons to suit the box entered.
    for (QPushButton* b : {btnFind, btnNext, btnPre}) b->setEnabled(false);
    plName = new QLabel(page);
    plName->setObjectName(QStringLiteral("plName"));
    plName->setFont(grid::MapFont(QStringLiteral("宋体"), 10.5, true));

    auto* third = new QHBoxLayout;
    third->addWidget(new QLabel(QStringLiteral("辅助定额３："), page));
    third->addWidget(tbFZ[4]);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnFind);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnPre);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    auto* frames = new QHBoxLayout;
    frames->addWidget(frame0);
    frames->addWidget(frame1);
    layout->addLayout(frames);
    layout->addLayout(third);
    layout->addWidget(fraBH);
    layout->addWidget(chkBH);
    layout->addLayout(buttons);
    layout->addWidget(plName);
    layout->addStretch(1);
    return page;
}

// Fills the six boxes from the current line, which must exist. The column order is the box order,
// so the two have to be changed together.
void frmDETZ::initFZ() {
    dao::Recordset& line = *Line();
    const char* const columns[6] = {"FZDECode", "FZValue", "FZ1DECode", "FZ1Value", "FZ2DECode", "XSBHValue"};
    for (int i = 0; i < 6; ++i) {
        const platform::Variant v = F(line, columns[i]);
        // A missing amount shows as "0", while a missing quota number or factor shows as an empty
        // box.
        const bool amount = i == 1 || i == 3;
        tbFZ[static_cast<size_t>(i)]->SetText(v.IsMissing() ? (amount ? QStringLiteral("0") : QString()) : TextOf(v));
    }
    // Runs the check of the first box as if the user had just left it: a printed number becomes
    // its code, and one the library lacks brings up the message. An empty box passes silently.
    tbFZ_LostFocus(0);
    // Comes last because tbFZ_Change may enable these two buttons while the texts are being set.
    btnPre->setEnabled(false);
    btnNext->setEnabled(false);
}

// Offers the doubling check box only when the line's DECode has a row in table ZBFL4. A table that
// cannot be had counts as no match.
void frmDETZ::initBH() {
    fraBH->hide();
    dao::Recordset& line = *Line();
    const auto table = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("ZBFL4"));
    bool found = false;
    if (table) {
        table->Seek(QStringLiteral("="), {F(line, "DECode").ToQVariant()});
        found = !table->NoMatch();
    }
    chkBH->setVisible(found);
    if (!found) return;
    const platform::Variant bh = F(line, "XSBHValue");
    // The tick stands for a factor of exactly 2: a stored 2 ticks the box, while 1.5 or a missing
    // value leaves it clear.
    chkBH->SetValue(!bh.IsMissing() && vb::CDbl(bh) == 2 ? 1 : 0);
}

// Turns the tick into the factor in box 5: "2" when set, empty when cleared. That is the same
// value initBH reads back as a tick.
void frmDETZ::chkBH_Click() {
    dao::Recordset* line = Line();
    if (!line) return;
    const auto deType = static_cast<std::int16_t>(F(*line, "DEType").ToInt());
    // For a library with another kind of mixing the tick leaves the factor box untouched.
    if (Kinds::LibraryOf(deType).mixing != Kinds::Mixing::IndexRows) return;
    tbFZ[5]->SetText(chkBH->Value() != 0 ? QStringLiteral("2") : QString());
}

void frmDETZ::tbFZ_GotFocus(int index) {
    // Remembers the box for the three buttons, which take the focus themselves when pressed and
    // would otherwise not know their target.
    intFZ = index;
    for (QPushButton* b : {btnPre, btnNext, btnFind}) b->setEnabled(false);
    if (!FZ_IsQuotaBox(index)) return;
    // Searching works from an empty box too, since it starts from another number. Paging needs a
    // number in this box, so those buttons wait for the test below.
    btnFind->setEnabled(true);
    const QString text = tbFZ[static_cast<size_t>(index)]->Text();
    if (text.isEmpty()) return;
    btnPre->setEnabled(true);
    btnNext->setEnabled(true);
    // A successful FZ_Seek leaves the library table on the quota's row, and the name is read from
    // that row.
    if (IsNumber(text) && FZ_Seek(text)) plName->setText(F(*library_->tblSubList, "Name").ToString());
}

void frmDETZ::tbFZ_LostFocus(int index) {
    if (!FZ_IsQuotaBox(index)) return;
    grid::TextBox* box = tbFZ[static_cast<size_t>(index)];
    const QString text = box->Text();
    // A number typed as printed becomes its code; one that reads as no quota
    // number ("1-2") is told as a number the library lacks. A text without a
    // digit ("", "-") is no number and is left alone.
    if (!IsNumber(text) && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return;
    // FZ_Code brings the typed text to the library's code. The box is rewritten only if the code
    // differs, and an empty result is reported like a number that is not found.
    const QString code = FZ_Code(text);
    if (!code.isEmpty() && code != text) box->SetText(code);
    if (code.isEmpty() || !FZ_Seek(code)) vb::MsgBox(QStringLiteral("没有相应辅助定额！"), vb::vbOKOnly);
}

// Checks the text at every change, so it has to let unfinished input through. An empty text is
// accepted and leaves the buttons as they are.
void frmDETZ::tbFZ_Change(int index) {
    grid::TextBox* box = tbFZ[static_cast<size_t>(index)];
    const QString text = box->Text();
    if (text.isEmpty()) return;
    // A quota-number box also takes a number as the sheets print it, part by part.
    const bool printed = FZ_IsQuotaBox(index) && basPublic::DE_CodeBegun(text);
    // A lone "." or "-" is no number yet but may become one, as in ".5" or "-2", so it passes.
    if (!IsNumber(text) && text != QStringLiteral(".") && text != QStringLiteral("-") && !printed) {
        vb::MsgBox(FZ_Refusal(index), vb::vbOKOnly);
        // Selects the last character so that the next key replaces it: for "12a" the selection
        // starts at 2 and covers the "a".
        box->setSelection(static_cast<int>(text.size()) - 1, 1);
        return;
    }
    dao::Recordset* line = Line();
    // Without a line the length is -1, which no text can have, so paging stays disabled.
    const int length = line ? static_cast<int>(F(*line, "DECode").ToString().size()) : -1;
    // Paging is offered once the text is as long as the line's own quota number: beside 4116001
    // that means seven characters. The length alone decides here; whether the quota exists is
    // tested when a button is pressed.
    const bool same = text.size() == length;
    btnNext->setEnabled(same);
    btnPre->setEnabled(same);
}

// Works as a press on the search button for the box that has the focus. The paging buttons are
// enabled afterwards whether or not the search found a quota.
void frmDETZ::tbFZ_DblClick(int index) {
    if (!FZ_IsQuotaBox(index)) return;
    btnFind_Click();
    btnPre->setEnabled(true);
    btnNext->setEnabled(true);
}

// Finds a quota by its code and leaves the library table on it; callers then read the name or move
// on from that row. A missing library or a text that is no number gives false without touching the
// table.
bool frmDETZ::FZ_Seek(const QString& code) {
    if (!library_ || !library_->tblSubList || !IsNumber(code)) return false;
    dao::Recordset& table = *library_->tblSubList;
    // The key is a whole number, so the text goes through a double and loses any fraction: "12.7"
    // looks for 12.
    table.Seek(QStringLiteral("="), {static_cast<qlonglong>(vb::CDbl(platform::Variant(code)))});
    return !table.NoMatch();
}

// Moves the library table from its current row to the next (previous) quota
// whose name holds "增"; puts it into the current box. False at the end.
bool frmDETZ::FZ_Move(bool forward) {
    // The library is used unchecked, so a successful FZ_Seek must come first; it also sets the row
    // the move starts from.
    dao::Recordset& table = *library_->tblSubList;
    for (;;) {
        if (forward)
            table.MoveNext();
        else
            table.MovePrevious();
        // Past either end the box and the shown name keep their last quota.
        if (forward ? table.IsEOF() : table.IsBOF()) return false;
        if (F(table, "Name").ToString().contains(kAux)) break;
    }
    tbFZ[static_cast<size_t>(intFZ)]->SetText(F(table, "Code").ToString());
    plName->setText(F(table, "Name").ToString());
    return true;
}

// Finds the first marked quota after a start number and puts it into the box remembered in intFZ.
// The start is the quota one level up, so the auxiliary quotas are found in sequence.
void frmDETZ::btnFind_Click() {
    if (!library_ || !library_->tblSubList) {
        vb::MsgBox(QStringLiteral("定额库未装载！ "), vb::vbOKOnly);
        return;
    }
    QString start;
    // Box 2 starts from box 0 and box 4 from box 2, hence the index minus 2. Otherwise the start
    // is the line's own quota.
    if (intFZ == 2 || intFZ == 4) {
        start = tbFZ[static_cast<size_t>(intFZ - 2)]->Text();
        if (start.isEmpty()) {
            vb::MsgBox(QStringLiteral("请先查找上一级辅助定额！"), vb::vbOKOnly);
            return;
        }
    } else {
        start = F(*Line(), "DECode").ToString();
    }
    // A start code that the library lacks finds nothing.
    if (!FZ_Seek(start)) return;
    // The move steps on before it tests a name, so the start quota is never its own result.
    if (!FZ_Move(true)) return;
    btnNext->setEnabled(true);
    btnPre->setEnabled(true);
}

// The box's number is sought again before each step, because the library table is shared and its
// current row may have moved since, for example in PB_SJ_CodeValid.
void frmDETZ::btnNext_Click() {
    if (FZ_Seek(tbFZ[static_cast<size_t>(intFZ)]->Text())) FZ_Move(true);
}

// Same as btnNext_Click in the other direction; an unknown number in the box moves nothing.
void frmDETZ::btnPre_Click() {
    if (FZ_Seek(tbFZ[static_cast<size_t>(intFZ)]->Text())) FZ_Move(false);
}

// ---- pages 1 and 2: mixes and contents -------------------------------------------------

QWidget* frmDETZ::BuildPagePB_SJ() {
    // Builds one grid in two halves over the same rows: on the left the mix of the quota, locked,
    // and on the right the mix it is changed to. Column 3 takes its code from a drop-down list
    // that initPB_SJ fills.
    auto* page = new QWidget(this);
    chkStation = new grid::CheckBox(QStringLiteral("混凝土搅拌站集中拌和（分散拌改集中拌）"), page);
    chkStation->setObjectName(QStringLiteral("chkStation"));
    chkStation->on.Click = [this] { stationChanged_ = true; };
    auto* hint = new QLabel(QStringLiteral("操作提示：从表号栏选择调整配比"), page);
    hint->setObjectName(QStringLiteral("Label1"));
    datTZPB_SJ = new grid::DataControl(this);
    datDEPB_SJ = new grid::DataControl(this);
    tdbgPB_SJ = NewGrid(page, "tdbgPB_SJ", QString());
    static const grid::ColumnDesc columns[] = {
        {u"表号", "DEPBCode", 900}, {u"名称", "DEPBName", 1600}, grid::QuantityColumn({u"消耗量", "DEPBValue", 900}),
        {u"表号", "TZPBCode", 900}, {u"名称", "TZPBName", 1600}, grid::QuantityColumn({u"消耗量", "TZPBValue", 900})};
    grid::AddColumns(*tdbgPB_SJ, columns);
    tdbgPB_SJ->AddSplit();
    for (int col = 0; col < 6; ++col) {
        // Both splits know all six columns; membership shows 0 to 2 on the left and 3 to 5 on the
        // right.
        tdbgPB_SJ->Splits(0).Column(col).member = col < 3;
        tdbgPB_SJ->Splits(1).Column(col).member = col >= 3;
    }
    tdbgPB_SJ->Splits(0).SetCaption(QStringLiteral("定额配合比"));
    tdbgPB_SJ->Splits(0).SetLocked(true);
    tdbgPB_SJ->Splits(1).SetCaption(QStringLiteral("调整为"));
    for (int col = 0; col < 3; ++col) tdbgPB_SJ->Columns(col)->SetLocked(true);
    tdbgPB_SJ->SetAllowUpdate(true);
    tdbdDEPB_SJ = new grid::DropDown(page);
    tdbdDEPB_SJ->setObjectName(QStringLiteral("tdbdDEPB_SJ"));
    tdbdDEPB_SJ->SetDataSource(datDEPB_SJ);
    tdbdDEPB_SJ->SetListField(QStringLiteral("Code"));
    tdbdDEPB_SJ->Columns() = {{QString(), QStringLiteral("Code"), 900}, {QString(), QStringLiteral("Name"), 2000}};
    tdbgPB_SJ->Columns(3)->SetDropDown(tdbdDEPB_SJ);
    tdbgPB_SJ->Columns(3)->SetButton(true);
    tdbgPB_SJ->SetDataSource(datTZPB_SJ);
    tdbgPB_SJ->on.BeforeUpdate = [this](bool& cancel) { tdbgPB_SJ_BeforeUpdate(cancel); };
    tdbgPB_SJ->on.ButtonClick = [this](int col) { tdbgPB_SJ_ButtonClick(col); };
    tdbgPB_SJ->on.ComboSelect = [this](int col) {
        // Column 3 is the sole one with a list. The name is looked up in the list's rows by code,
        // and a code not found there leaves the old name standing.
        if (col != 3) return;
        // The pick puts the code into "表号"; its name goes into "名称".
        const platform::Variant code = tdbgPB_SJ->Columns(3)->Value();
        for (int r = 0; r < tdbdDEPB_SJ->RowCount(); ++r)
            if (tdbdDEPB_SJ->Value(r, QStringLiteral("Code")).ToString() == code.ToString())
                tdbgPB_SJ->Columns(4)->SetValue(tdbdDEPB_SJ->Value(r, QStringLiteral("Name")));
    };
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkStation);
    layout->addWidget(hint);
    layout->addWidget(tdbgPB_SJ, 1);
    return page;
}

// Only the adjusted share in column 3 can be typed; code, name and the quota's own share are
// locked.
QWidget* frmDETZ::BuildPagePB_HL() {
    auto* page = new QWidget(this);
    datTZPB_HL = new grid::DataControl(this);
    tdbgPB_HL = NewGrid(page, "tdbgPB_HL", QString());
    static const grid::ColumnDesc columns[] = {{u"代号", "CLCode", 700},
                                               {u"名称", "Name", 2000},
                                               grid::RateColumn({u"定额配合比%", "DEPBValue", 1200}),
                                               grid::RateColumn({u"调整为", "TZPBValue", 1200})};
    grid::AddColumns(*tdbgPB_HL, columns);
    for (int col = 0; col < 3; ++col) tdbgPB_HL->Columns(col)->SetLocked(true);
    tdbgPB_HL->SetAllowUpdate(true);
    tdbgPB_HL->SetDataSource(datTZPB_HL);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tdbgPB_HL);
    return page;
}

void frmDETZ::initPB_HL() { datTZPB_HL->SetRecordset(basMain::gclsDB_Tarvo->TZPB_HL_Load(DEID())); }

// Reloads the line's mixes and the mixing-station tick at every call, while the drop-down list is
// loaded once. A missing or zero Station clears the tick, any other value sets it.
void frmDETZ::initPB_SJ() {
    datTZPB_SJ->SetRecordset(basMain::gclsDB_Tarvo->TZPB_SJ_Load(DEID()));
    chkStation->SetValue(F(*Line(), "Station").IsMissing() || F(*Line(), "Station").ToInt() == 0 ? 0 : 1);
    if (mixesLoaded_) return;
    // The mix quotas of the project's library 1, read once per dialog life.
    mixesLoaded_ = true;
    const auto budget = basMain::gclsProject->mFiles_DE().Item(basPublic::File_Key(FType::YSDE, 1));
    if (!budget || !budget->Database()) return;
    // The two code ranges are the ones PB_SJ_CodeValid accepts. Change both places together, or
    // the list will offer codes that the check refuses.
    datDEPB_SJ->SetRecordset(budget->Database()->OpenRecordset(
        QStringLiteral("SELECT Code, Name FROM SubList WHERE (Code BETWEEN 4116001 AND 4116020) OR (Code BETWEEN "
                       "4117001 AND 4117065) ORDER BY Code"),
        dao::dbOpenSnapshot));
}

// Decides whether a code may stand as the adjusted mix. It moves the current row of the shared
// library table, so callers must not count on that row afterwards.
bool frmDETZ::PB_SJ_CodeValid(const platform::Variant& code, const platform::Variant& depbCode) const {
    const QString text = code.IsMissing() ? QString() : code.ToString().trimmed();
    bool whole = false;
    const qlonglong n = text.toLongLong(&whole);
    // Only a whole number passes: an empty text and "4116001.5" both fail here.
    if (!whole) return false;
    // The quota's own mix is accepted before the ranges and the library are looked at, so a row
    // can be set back to it even if its code lies outside them.
    if (!depbCode.IsMissing() && vb::IsNumeric(depbCode) && n == static_cast<qlonglong>(vb::CDbl(depbCode)))
        return true;
    // 4116020 passes and 4116021 does not. A code within the ranges must still exist in the loaded
    // library, and without a library it is refused.
    if (!((n >= 4116001 && n <= 4116020) || (n >= 4117001 && n <= 4117065))) return false;
    if (!library_ || !library_->tblSubList) return false;
    library_->tblSubList->Seek(QStringLiteral("="), {n});
    return !library_->tblSubList->NoMatch();
}

// Runs before a row is written. An emptied code first becomes the quota's own, which means no
// change of mix; a code that then fails the check cancels the update with a warning.
void frmDETZ::tdbgPB_SJ_BeforeUpdate(bool& cancel) {
    grid::GridColumn& code = *tdbgPB_SJ->Columns(3);
    const platform::Variant depb = tdbgPB_SJ->Columns(0)->Value();
    if (code.Text().trimmed().isEmpty()) code.SetValue(depb);
    if (PB_SJ_CodeValid(code.Value(), depb)) return;
    vb::MsgBox(QStringLiteral("警告：调整定额表号错误，软件不能正确调整，请从表号下拉框中选择调整表号！"),
               vb::vbOKOnly);
    cancel = true;
}

void frmDETZ::tdbgPB_SJ_ButtonClick(int col) {
    if (col != 3) return;
    grid::GridColumn& code = *tdbgPB_SJ->Columns(3);
    // An empty cell takes the quota's own code when the button is pressed, the same default that
    // tdbgPB_SJ_BeforeUpdate applies.
    if (code.Text().trimmed().isEmpty()) code.SetValue(tdbgPB_SJ->Columns(0)->Value());
}

// ---- page 3: resources and coefficients ------------------------------------------------

QWidget* frmDETZ::BuildPageRCJ() {
    // Builds the consumption grid, the list of replacements, the factors and the two type boxes.
    // datValue also feeds the result page's grid, so both grids show the same rows.
    auto* page = new QWidget(this);
    // The data controls belong to the dialog rather than to the page, since they are used beyond
    // it.
    datValue = new grid::DataControl(this);
    datTZRCJ = new grid::DataControl(this);
    auto* frame = new QGroupBox(QStringLiteral("增、改、替换工料机"), page);
    frame->setObjectName(QStringLiteral("fraTemp(1)"));
    tdbgRCJ = NewGrid(frame, "tdbgRCJ", QString());
    static const grid::ColumnDesc rcj[] = {{u"代号", "RCJCode", 700},
                                           {u"名称", "Name", 1800},
                                           grid::QuantityColumn({u"定额消耗", "DEValue", 1000, "0.000"}),
                                           grid::QuantityColumn({u"消耗调整", "TZValue", 1000, "0.000"})};
    grid::AddColumns(*tdbgRCJ, rcj);
    // Code, name and quota consumption are locked, which leaves column 3 as the one to type in.
    // The check below is tied to the same column number.
    for (int col = 0; col < 3; ++col) tdbgRCJ->Columns(col)->SetLocked(true);
    tdbgRCJ->SetAllowUpdate(true);
    tdbgRCJ->SetDataSource(datValue);
    tdbgRCJ->on.BeforeColUpdate = [this](int col, const platform::Variant&, bool& cancel) {
        if (col == 3) Value_BeforeColUpdate(*tdbgRCJ, col, cancel);
    };
    tdbgRCJ->on.AfterUpdate = [] { TypedConsumptionShown(); };
    // The buttons beside the consumption grid come next in the tab order, as
    // they stand: Ctrl+Tab out of the grid reaches them.
    btnRCJAdd = NewButton(frame, "btnRCJAdd", QStringLiteral("增加"));
    btnTZ = NewButton(frame, "btnTZ", QStringLiteral("替换"));
    btnUnTZ = NewButton(frame, "btnUnTZ", QStringLiteral("恢复"));
    tdbgTZ = NewGrid(frame, "tdbgTZ", QStringLiteral("替换结果"));
    static const grid::ColumnDesc tz[] = {
        {u"原代号", "DERCJCode", 700}, {u"原工料机名称", "Name", 1600}, {u"替换为", "TZRCJCode", 800}};
    grid::AddColumns(*tdbgTZ, tz);
    tdbgTZ->SetAllowUpdate(false);
    tdbgTZ->SetDataSource(datTZRCJ);
    connect(btnRCJAdd, &QPushButton::clicked, this, [this] { btnRCJAdd_Click(); });
    connect(btnTZ, &QPushButton::clicked, this, [this] { btnTZ_Click(); });
    connect(btnUnTZ, &QPushButton::clicked, this, [this] { btnUnTZ_Click(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnRCJAdd);
    buttons->addWidget(btnTZ);
    buttons->addWidget(btnUnTZ);
    buttons->addStretch(1);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(tdbgRCJ, 3);
    frameLayout->addLayout(buttons);
    frameLayout->addWidget(tdbgTZ, 2);

    auto* xs = new QGroupBox(QStringLiteral("乘系数"), page);
    xs->setObjectName(QStringLiteral("fraTemp(6)"));
    auto* xsLayout = new QHBoxLayout(xs);
    const char16_t* const labels[4] = {u"定额：", u"人工：", u"材料：", u"机械："};
    for (int i = 0; i < 4; ++i) {
        auto* box = new grid::TextBox(xs);
        box->setObjectName(QStringLiteral("tbRCJ(%1)").arg(i));
        // The flag is raised before tbRCJ_Change runs. When box 0 passes its text on to the other
        // three, their own flags follow through their own change events.
        box->on.Change = [this, i] {
            rcjChanged_[static_cast<size_t>(i)] = true;
            tbRCJ_Change(i);
        };
        tbRCJ[static_cast<size_t>(i)] = box;
        xsLayout->addWidget(new QLabel(QString::fromUtf16(labels[i]), xs));
        xsLayout->addWidget(box);
    }
    const char16_t* const types[2] = {u"洞内用洞外工程项目", u"碎石改砾石"};
    auto* typeLayout = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* check = new grid::CheckBox(QString::fromUtf16(types[i]), page);
        check->setObjectName(QStringLiteral("chkType(%1)").arg(i));
        check->on.Click = [this, i] { typeChanged_[static_cast<size_t>(i)] = true; };
        chkType[static_cast<size_t>(i)] = check;
        typeLayout->addWidget(check);
    }
    typeLayout->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame, 1);
    layout->addWidget(xs);
    layout->addLayout(typeLayout);
    return page;
}

// Binds the line's resources and replacements to the two grids. False tells the caller that the
// line has no resource rows; both grids are then emptied so that no rows of an earlier line
// remain.
bool frmDETZ::initRCJ() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const std::int32_t deid = DEID();
    const dao::RecordsetPtr rows = db.Value_Select(deid);
    if (!rows || rows->RecordCount() == 0) {
        datValue->SetRecordset(nullptr);
        datTZRCJ->SetRecordset(nullptr);
        return false;
    }
    datValue->SetRecordset(rows);
    const dao::RecordsetPtr replaced = db.TZRCJ_Load(deid);
    datTZRCJ->SetRecordset(replaced);
    // Restoring needs at least one replacement, so the button follows the row count.
    btnUnTZ->setEnabled(replaced && replaced->RecordCount() > 0);
    return true;
}

// Loads the three factors of the line into boxes 1 to 3.
void frmDETZ::initXS() {
    dao::Recordset& line = *Line();
    // Must come before the loop: a change of box 0 is copied into the other three and would wipe
    // out factors already loaded.
    tbRCJ[0]->SetText(QString());
    const char* const columns[3] = {"XSRGValue", "XSCLValue", "XSJXValue"};
    // Box 0 is the common factor and has no column, so column i belongs to box i + 1: XSRGValue
    // goes to box 1.
    for (int i = 0; i < 3; ++i) tbRCJ[static_cast<size_t>(i + 1)]->SetText(TextOf(F(line, columns[i])));
}

void frmDETZ::initType() {
    dao::Recordset& line = *Line();
    const char* const columns[2] = {"TZDN_DW", "TZSS_LS"};
    for (int i = 0; i < 2; ++i) {
        const platform::Variant v = F(line, columns[i]);
        // Any stored value other than zero shows as a tick; a missing one shows as none.
        chkType[static_cast<size_t>(i)]->SetValue(!v.IsMissing() && vb::CDbl(v) != 0 ? 1 : 0);
    }
}

// A factor typed for the whole quota is copied to labour, material and machine: "1.2" in box 0
// puts "1.2" into boxes 1 to 3. Changes in those boxes end at the first test, so nothing runs in a
// circle.
void frmDETZ::tbRCJ_Change(int index) {
    if (index != 0) return;
    const QString text = tbRCJ[0]->Text();
    for (int i = 1; i <= 3; ++i) tbRCJ[static_cast<size_t>(i)]->SetText(text);
}

// Shared by the resource grid and the result grid. A number passes and the grid stores it; another
// text is refused with a message; an empty text goes on to the removal below.
void frmDETZ::Value_BeforeColUpdate(grid::DataGrid& grid, int col, bool& cancel) {
    if (IsNumber(grid.Columns(col)->Text()) || detz::NumberRefused(grid.Columns(col)->Text(), cancel)) return;
    // An emptied cell removes the typed consumption.
    const dao::RecordsetPtr rs = datValue->Recordset();
    if (!HasRow(rs)) return;
    // The grid must not store the empty text itself, so its update is cancelled and Null is
    // written to the row directly.
    cancel = true;
    try {
        rs->Edit();
        rs->Fields(QStringLiteral("TZValue")) = platform::Variant::Null();
        rs->Update();
    } catch (const platform::Error& e) {
        // An edit still open after a failure is dropped, so that the recordset can be used again.
        if (rs->EditMode() != 0) rs->CancelUpdate();
        vb::ShowError(e);
    }
    // First the cell gives up its pending text, then the controls bound to datValue are brought up
    // to date with the stored row.
    grid.CancelEdit();
    datValue->UpdateControls();
}

// The mode is set before the picker opens. Empty captions leave the picker's title and button text
// as they are.
void frmDETZ::btnRCJAdd_Click() {
    basMain::strAddRCJMode = QStringLiteral("调整增加");
    ShowPicker(QString(), QString());
}

void frmDETZ::btnTZ_Click() {
    const dao::RecordsetPtr rows = datValue->Recordset();
    // A replacement needs a current row to replace; with none the button does nothing.
    if (!HasRow(rows)) return;
    basMain::strAddRCJMode = QStringLiteral("调整替换");
    // "替换工料机" & the current row's code & "-" & its name.
    const QString caption =
        QStringLiteral("替换工料机") + TextOf(F(*rows, "RCJCode")) + QStringLiteral("-") + F(*rows, "Name").ToString();
    ShowPicker(caption, QStringLiteral("调整"));
}

namespace {
// The dialog as the picker's target: the rows of datValue and datTZRCJ.
class PickerTarget : public AddRCJTarget {
public:
    // Keeps plain pointers to the dialog's data controls and a callback into the dialog, so it
    // must not be used after the dialog is gone. ShowPicker registers it just for the picker's
    // run.
    PickerTarget(grid::DataControl* value, grid::DataControl* replaced, std::function<void()> requery)
        : value_(value), replaced_(replaced), requery_(std::move(requery)) {}
    // The recordset is asked for at every call, so a control that was given a new one is followed.
    std::shared_ptr<dao::Recordset> datValue() override { return value_->Recordset(); }
    std::shared_ptr<dao::Recordset> datTZRCJ() override { return replaced_->Recordset(); }
    void datValue_Requery() override { requery_(); }

private:
    grid::DataControl* value_;
    grid::DataControl* replaced_;
    std::function<void()> requery_;
};
}  // namespace

// Runs the picker with this dialog as its target. The dialog is deactivated before and activated
// again after a normal end, which brings the pages up to date with what the picker wrote.
void frmDETZ::ShowPicker(const QString& caption, const QString& buttonCaption) {
    Form_Deactivate();
    // The picker writes through the cost file's rows of this line.
    if (clsFile_XX* file = File()) file->SetDEID(DEID());
    // The former target is kept and put back on both ways out, by exception or by normal return,
    // so the picker never keeps a target that points into this dialog.
    const auto previous =
        AddRCJTarget_Register(std::make_shared<PickerTarget>(datValue, datTZRCJ, [this] { ReloadValue(); }));
    try {
        frmAddRCJ::Run([&](frmAddRCJ& dialog) {
            if (!caption.isEmpty()) dialog.setWindowTitle(caption);
            if (!buttonCaption.isEmpty()) dialog.btnOK->setText(buttonCaption);
        });
    } catch (...) {
        AddRCJTarget_Register(previous);
        throw;
    }
    AddRCJTarget_Register(previous);
    Form_Activate();
}

// Takes back a replacement through RCJ_Restore and then reads both lists again. The reload also
// follows a failed restore, so the grids show what the database really holds.
void frmDETZ::btnUnTZ_Click() {
    const dao::RecordsetPtr replaced = datTZRCJ->Recordset();
    if (!HasRow(replaced)) return;
    try {
        adjust::RCJ_Restore(File(), DEID(), *replaced);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
    ReloadValue();
    try {
        // The consumption rows are renewed by ReloadValue; the replacements are a recordset of
        // their own and need their own requery.
        replaced->Requery();
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
    datTZRCJ->Refresh();
    // A row is selected only if one is left; after the last replacement is gone the button is
    // disabled instead.
    if (replaced->RecordCount() > 0) datTZRCJ->SetCurrentRow(0);
    btnUnTZ->setEnabled(replaced->RecordCount() > 0);
}

// ---- page 6: indicators -------------------------------------------------------------------

QWidget* frmDETZ::BuildPageZH() {
    // Row i of the page joins three things by index: the caption, the indicator from field Value0
    // to Value6, and the actual quantity whose GCType is i. A new row has to keep them in step.
    auto* page = new QWidget(this);
    auto* frame = new QGroupBox(QStringLiteral("每公里主要工程项目工程量调整"), page);
    frame->setObjectName(QStringLiteral("fraTemp(8)"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("指标量"), frame), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("实际量"), frame), 0, 2);
    const char16_t* const labels[7] = {u"路基土方（1000m3）", u"路基石方（1000m3）",  u"排水与防护（100m3）",
                                       u"路面（1000m2）",     u"大（中）桥（100m2）", u"互通式立交（处）",
                                       u"分离式立交（处）"};
    for (int i = 0; i < 7; ++i) {
        auto* label = new QLabel(QString::fromUtf16(labels[i]), frame);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* value = new QLabel(frame);
        value->setObjectName(QStringLiteral("lblSLValue(%1)").arg(i));
        value->setFrameShape(QFrame::Box);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new grid::TextBox(frame);
        box->setObjectName(QStringLiteral("tbSL(%1)").arg(i));
        box->setAlignment(Qt::AlignRight);
        box->on.Change = [this, i] { slChanged_[static_cast<size_t>(i)] = true; };
        lblSLValue[static_cast<size_t>(i)] = value;
        tbSL[static_cast<size_t>(i)] = box;
        // Grid row 0 holds the column headings, so quantity i stands in row i + 1.
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(value, i + 1, 1);
        grid->addWidget(box, i + 1, 2);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

// Shows the indicators that fit the line's fee parameters beside the quantities stored for the
// line. Indicators that cannot be found stay blank, while the stored quantities are loaded all the
// same.
void frmDETZ::initDT_ZH() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Recordset& line = *Line();
    const QString wbs = F(line, "WBS").ToString();
    db.tblTZFL->Seek(QStringLiteral("="), {F(line, "FID").ToInt(), wbs});
    // A line without a fee row gets TZFL_Init first, as on the fee page; the match is tested again
    // before the row's fields are read.
    if (db.tblTZFL->NoMatch()) adjust::TZFL_Init(*File(), wbs);
    bool found = false;
    if (!db.tblTZFL->NoMatch() && db.tblZBFL5) {
        // The key takes class, terrain and region in this order, which differs from the order of
        // the lists on the fee page.
        db.tblZBFL5->Seek(QStringLiteral("="),
                          {F(*db.tblTZFL, "LXClass").ToQVariant(), F(*db.tblTZFL, "LXDX").ToQVariant(),
                           F(*db.tblTZFL, "DQNo").ToQVariant()});
        found = !db.tblZBFL5->NoMatch();
    }
    for (int i = 0; i < 7; ++i) {
        QString text;
        if (found) {
            const platform::Variant v = db.tblZBFL5->Fields(QStringLiteral("Value%1").arg(i)).Value();
            if (!v.IsMissing()) text = vb::CStr(platform::Variant(vb::CSng(v)));
        }
        lblSLValue[static_cast<size_t>(i)]->setText(text);
        // The boxes are emptied first, because the loop below fills only those that have a stored
        // row.
        tbSL[static_cast<size_t>(i)]->SetText(QString());
    }
    const dao::RecordsetPtr rows = db.TZZB_Load(F(line, "DEID").ToInt());
    // An empty result ends here, before MoveFirst would need a row.
    if (rows->RecordCount() == 0) return;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const int kind = F(*rows, "GCType").ToInt();
        // GCType is used as an index into seven boxes, so a value outside 0 to 6 raises error 9,
        // Visual Basic's subscript out of range, before the array is touched.
        if (kind < 0 || kind > 6) throw platform::Error(9, QStringLiteral("下标越界"));
        tbSL[static_cast<size_t>(kind)]->SetText(TextOf(F(*rows, "Value")));
    }
}

// ---- page 7: the result ----------------------------------------------------------------------

QWidget* frmDETZ::BuildPageResult() {
    // Builds the table of results over datValue, the rows the resource page uses, so a consumption
    // typed on either page belongs to the same record.
    auto* page = new QWidget(this);
    tdbgResult = NewGrid(page, "tdbgResult", QStringLiteral("工料机消耗调整及综合调整计算表"));
    static const grid::ColumnDesc columns[] = {{u"代号", "RCJCode", 700},
                                               {u"名称", "Name", 1800},
                                               {u"单位", "Unit", 700},
                                               {u"定额单价", "List_DEDJ.Value", 1000, "0.00"},
                                               grid::QuantityColumn({u"定额消耗", "DEValue", 1000, "0.000"}),
                                               grid::QuantityColumn({u"消耗调整", "TZValue", 1000}),
                                               grid::QuantityColumn({u"综合调整", "TZDEValue", 1000, "0.000"})};
    grid::AddColumns(*tdbgResult, columns);
    // Column 5, the typed adjustment, is the one open column. The same field is column 3 on the
    // resource page, so the two grids test different numbers before calling Value_BeforeColUpdate.
    for (int col = 0; col < 7; ++col) tdbgResult->Columns(col)->SetLocked(col != 5);
    tdbgResult->SetAllowUpdate(true);
    tdbgResult->SetDataSource(datValue);
    tdbgResult->on.BeforeColUpdate = [this](int col, const platform::Variant&, bool& cancel) {
        if (col == 5) Value_BeforeColUpdate(*tdbgResult, col, cancel);
    };
    tdbgResult->on.AfterUpdate = [] { TypedConsumptionShown(); };
    tdbgResult->on.LostFocus = [this] { basPublic::Grid_Update(*tdbgResult); };
    btnTZComput = NewButton(page, "btnTZComput", QStringLiteral("综合调整计算"));
    connect(btnTZComput, &QPushButton::clicked, this, [this] { btnTZComput_Click(); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tdbgResult, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnTZComput);
    layout->addLayout(bottom);
    return page;
}

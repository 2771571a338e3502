#include "project_gui/frmProperty.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "costfile/clsFile_XX.h"
#include "database/FieldRanges.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/ShippedFiles.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "feerate_gui/frmFL23Comput.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "unitprice/clsFile_DJ.h"

using platform::Variant;

namespace {

using Kinds::FileGroup;

// The kind group of a root key: the cost files, unit-price files, fee-rate
// files or quota libraries; None for "" and any other key.
FileGroup GroupOf(const QString& rootKey) {
    const Kinds::FileKind* kind = Kinds::FindRoot(rootKey);
    return kind ? kind->group : FileGroup::None;
}

int TwipsToPx(double twips) { return basMain::Twips_ToPixels(twips); }
double PxToTwips(int pixels) { return basMain::Pixels_ToTwips(pixels); }

// The text before the first ")" ("3) 福建" gives "3"); the whole text when there is none.
QString BeforeParen(const QString& text) { return text.left(text.indexOf(QLatin1Char(')'))); }

// The FID of the record at a 0-based position of a registry list.
std::int32_t FIDAt(const std::shared_ptr<dao::Recordset>& rs, int position) {
    int i = 0;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext(), ++i)
        if (i == position) return rs->Fields(QStringLiteral("FID")).Value().ToInt();
    return 0;
}

}  // namespace

frmProperty::~frmProperty() { grid::FocusHandlers_LetGo(*this); }

frmProperty::frmProperty() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmProperty"));
    setWindowTitle(QStringLiteral("属性表"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(TwipsToPx(4800), TwipsToPx(6000));

    btnOK = new QToolButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(QStringLiteral("选入"));
    btnOK->setText(QStringLiteral("√"));
    btnOK->setGeometry(0, 0, TwipsToPx(350), TwipsToPx(350));

    tbName = new grid::TextBox(this);
    tbName->setObjectName(QStringLiteral("tbName"));
    tbName->setGeometry(TwipsToPx(350), 0, TwipsToPx(4300), TwipsToPx(350));

    tdbgProperty = new grid::DataGrid(this);
    tdbgProperty->setObjectName(QStringLiteral("tdbgProperty"));
    // The property sheet's array shows by column order: no data fields.
    const grid::ColumnDesc columns[] = {{u"名称", "", 1800, "", 0, true}, {u"值", "", 2400}};
    grid::AddColumns(*tdbgProperty, columns);
    tdbgProperty->Columns(1)->ValueItemsRef().maxComboItems = 20;
    tdbgProperty->SetAllowAddNew(false);
    tdbgProperty->SetAllowDelete(false);

    connect(btnOK, &QToolButton::clicked, this, [this] { btnOK_Click(); });
    // Ctrl+Enter anywhere in the sheet applies it, as √ does.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(Qt::CTRL | key), this), &QShortcut::activated, this,
                [this] { btnOK_Click(); });
    connect(tbName, &QLineEdit::returnPressed, this, [this] { tbName_Confirm(); });
    tbName->installEventFilter(this);
    auto& on = tdbgProperty->on;
    on.RowColChange = [this](const grid::Bookmark&, int) { tdbgProperty_RowColChange(); };
    on.KeyDown = [this](int& keyCode, int shift) { tdbgProperty_KeyDown(keyCode, shift); };
    on.KeyPress = [this](int& keyAscii) { tdbgProperty_KeyPress(keyAscii); };
    on.BeforeColUpdate = [this](int col, const Variant&, bool& cancel) { tdbgProperty_BeforeColUpdate(col, cancel); };
    on.ButtonClick = [this](int col) { tdbgProperty_ButtonClick(col); };
    on.ComboSelect = [this](int col) { tdbgProperty_ComboSelect(col); };
    on.FetchCellTips = [this](int, int, int row, QString& tip, bool, grid::TipStyle&) {
        tip = tdbgProperty_FetchCellTips(row);
    };
    on.ColResize = [this](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(*tdbgProperty, col); };
    on.LostFocus = [this] { basPublic::Grid_Update(*tdbgProperty); };
}

// The application places the window when it shows (centred on the main
// window, inside the screen); the sheet opens with the keys on its grid, in
// the value column.
void frmProperty::Form_Load() { tdbgProperty->setFocus(); }

void frmProperty::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    tdbgProperty->setFocus();
    // On the value column: the names are not typed into.
    if (tdbgProperty->RowCount() > 0 && tdbgProperty->Col() != 1)
        tdbgProperty->MoveTo(std::max(tdbgProperty->Row(), 0), 1);
}

// Leaving the name box for another control of the window confirms the name;
// the focus that goes to a message box or another window does not.
bool frmProperty::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tbName && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) tbName_Confirm();
    }
    return QDialog::eventFilter(watched, event);
}

void frmProperty::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// The close box and Alt+F4 end in reject(), as Escape does.
void frmProperty::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }

void frmProperty::reject() {
    if (!Sheet_ConfirmClose()) return;
    QDialog::reject();
    if (Exists() && &Instance() == this) basProperty::Property_Hide();
}

void frmProperty::Form_Resize() {
    const QSize outer = frameGeometry().size().expandedTo(size());
    const double W = PxToTwips(outer.width());
    const double H = PxToTwips(outer.height());
    const double nameWidth = W - PxToTwips(tbName->x()) - 100;
    const double gridHeight = H - PxToTwips(tbName->height()) - 300 - 100;
    if (nameWidth <= 0 || gridHeight <= 0) return;
    tbName->setGeometry(tbName->x(), 0, TwipsToPx(nameWidth), tbName->height());
    tdbgProperty->setGeometry(0, tbName->height(), TwipsToPx(W - 100), TwipsToPx(gridHeight));
    // The value column takes what the name column leaves of the grid beside
    // its record selectors and scroll bar: its cell button shows whole.
    const int valueWidth = tdbgProperty->ColumnRoom(0) - tdbgProperty->Columns(0)->Width();
    if (valueWidth > 0) tdbgProperty->Columns(1)->SetWidth(valueWidth);
}

// ---- the file shown ------------------------------------------------------------------

QString frmProperty::ParentKey() const {
    if (!basMain::gclsProject || !basMain::gclsProject->treProject) return QString();
    const grid::TreeNode node = basMain::gclsProject->treProject->SelectedItem();
    if (!node || !node.Parent()) return QString();
    return node.Parent().Key();
}

// The file shown is the file of the tree's selected node (none for a root or a
// node whose file is no member of its collection).
static QString SelectedKey() {
    if (!basMain::gclsProject || !basMain::gclsProject->treProject) return QString();
    const grid::TreeNode node = basMain::gclsProject->treProject->SelectedItem();
    return node && node.Parent() ? node.Key() : QString();
}

clsFile_XX* frmProperty::FileXX() const { return basMain::gclsProject->mFiles_XX().Item(SelectedKey()).get(); }
clsFile_DJ* frmProperty::FileDJ() const { return basMain::gclsProject->mFiles_DJ().Item(SelectedKey()).get(); }
clsFile_FL* frmProperty::FileFL() const { return basMain::gclsProject->mFiles_FL().Item(SelectedKey()).get(); }

void frmProperty::SetName(const QString& strName) { tbName->SetText(strName); }

// A sheet filled with another file while it holds changes asks first whether
// they are kept.
void frmProperty::SetArray(std::shared_ptr<VariantArray> array) {
    if (shown_ && shown_ != array && Sheet_Changed()) {
        const int answer = vb::MsgBox(QStringLiteral("属性表已修改，是否保存？"), vb::vbYesNo + vb::vbQuestion);
        const bool saved = answer == vb::vbYes && basPublic::Grid_Update(*tdbgProperty) &&
                           !tdbgProperty->DataChanged() && Sheet_Save(shownRoot_, shownKey_);
        if (!saved) Sheet_Discard();
    }
    shown_ = array;
    stored_ = array ? *array : VariantArray();
    shownRoot_ = ParentKey();
    shownKey_ = SelectedKey();
    tdbgProperty->SetArray(std::move(array));
}
void frmProperty::ReBind() { tdbgProperty->ReBind(); }

// ---- name box ------------------------------------------------------------------------

// The name confirmed (Enter, leaving the box, √) renames the selected file at
// once (object and registry row) and sets its node's text; the keys typed
// before rename nothing, so that keys meant for another window never rename a
// file. A quota library keeps its name. A name that cannot name the file's
// export file is not written: an empty name, a character \ / : * ? " < > | or
// a name too long is refused with a message and the box shows the name again.
void frmProperty::tbName_Confirm() {
    if (blnNameConfirming_ || !basMain::gclsProject || !basMain::gclsProject->treProject) return;
    grid::TreeNode node = basMain::gclsProject->treProject->SelectedItem();
    if (!node || !node.Parent()) return;
    FlagGuard confirming(blnNameConfirming_);
    const FileGroup group = GroupOf(node.Parent().Key());
    const QString text = tbName->Text();
    if (text == node.Text()) return;
    auto refuse = [this, &node](const QString& message) {
        vb::MsgBox(message, vb::vbOKOnly);
        tbName->SetText(node.Text());
    };
    if (group == FileGroup::DE) return refuse(QStringLiteral("不允许更改定额标准的名称！"));
    if (ShippedFiles::IsShipped(basPublic::File_KeyFID(node.Key())))
        return refuse(QStringLiteral("不允许更改系统自带文件的名称！"));
    const Kinds::FileKind* kind = Kinds::FindRoot(node.Parent().Key());
    if (text.trimmed().isEmpty() || (kind && !basPublic::File_NameValid(text, QString::fromUtf16(kind->ext))))
        return refuse(QStringLiteral("文件名称为空、过长或含有不能用于文件名的字符（\\/:*?\"<>|），请改名！"));
    if (group == FileGroup::XX) {
        if (clsFile_XX* f = FileXX()) f->File_SetName(text);
    } else if (group == FileGroup::DJ) {
        if (clsFile_DJ* f = FileDJ()) f->File_SetName(text);
    } else if (group == FileGroup::FL) {
        if (clsFile_FL* f = FileFL()) f->File_SetName(text);
    } else {
        return;
    }
    node.SetText(text);
}

// ---- rows ----------------------------------------------------------------------------

void frmProperty::tdbgProperty_RowColChange() {
    const int row = tdbgProperty->Row();
    if (row < 0 || row >= tdbgProperty->RowCount()) return;
    const FileGroup group = GroupOf(ParentKey());
    if (group == FileGroup::FL) {
        if (clsFile_FL* f = FileFL()) xaProperty = f->PropertyArray;
    } else if (group == FileGroup::DJ) {
        if (clsFile_DJ* f = FileDJ()) xaProperty = f->PropertyArray;
    } else if (group == FileGroup::XX) {
        if (clsFile_XX* f = FileXX()) xaProperty = f->PropertyArray;
    } else {
        return;
    }
    if (!xaProperty || row >= xaProperty->RowCount()) return;
    const int intType = xaProperty->Value(row, 3).ToInt();
    if (group == FileGroup::FL && intType == 100) Region_FromText(row);
    List_Build(row, intType);
}

// "3) 厦门..." gives the value 3 and the region "厦门", read as "福建"; the
// special economic zones are counted with their provinces.
void frmProperty::Region_FromText(int row) {
    const QString text = xaProperty->Text(row, 1);
    const int paren = text.indexOf(QLatin1Char(')'));
    if (paren >= 0) {
        xaProperty->SetValue(row, 2, Variant(vb::Val(text.left(paren))));
        strRegion = text.mid(paren + 2, 2);
    }
    if (strRegion == QStringLiteral("厦门")) {
        strRegion = QStringLiteral("福建");
    } else if (strRegion == QStringLiteral("深圳") || strRegion == QStringLiteral("珠海") ||
               strRegion == QStringLiteral("汕头")) {
        strRegion = QStringLiteral("广东");
    }
}

void frmProperty::List_Build(int row, int intType) {
    grid::GridColumn& column = *tdbgProperty->Columns(1);
    grid::ValueItems items = column.GetValueItems();
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const FileGroup group = GroupOf(ParentKey());
    const bool isFL = group == FileGroup::FL;
    const bool isDJ = group == FileGroup::DJ;

    // Option rows "PValue) Name" of a recordset with the columns PValue and Name.
    auto addOptions = [&items](const std::shared_ptr<dao::Recordset>& rs) {
        if (!rs) return;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString text = rs->Fields(QStringLiteral("PValue")).Value().ToString() + QStringLiteral(") ") +
                                 rs->Fields(QStringLiteral("Name")).Value().ToString();
            items.Add(Variant(text), text);
        }
    };
    // Registered standards "position) Name", positions from 0.
    auto addStandards = [&items](const std::shared_ptr<dao::Recordset>& rs) {
        int i = 0;
        for (; !rs->IsEOF(); rs->MoveNext(), ++i) {
            const QString text =
                QString::number(i) + QStringLiteral(") ") + rs->Fields(QStringLiteral("Name")).Value().ToString();
            items.Add(Variant(text), text);
        }
    };
    // The project's unit-price or fee-rate files "i) Name", i from 1.
    auto addFiles = [&items](int count, const std::function<QString(int)>& nameAt) {
        for (int i = 1; i <= count; ++i) {
            const QString text = QString::number(i) + QStringLiteral(") ") + nameAt(i);
            items.Add(Variant(text), text);
        }
    };

    switch (intType) {
        case 0:
        case 1:
        case 100:
        case 17:
        case 18:
        case 19:
            column.SetButton(true);
            items.Clear();
            items.presentation = grid::ValuePresentation::DropdownList;
            if (isFL) {
                if (intType == 1 || intType == 100) {
                    addOptions(db.PropertyOpt_Load(0, static_cast<std::int16_t>(row)));
                } else if (intType == 0) {
                    clsFile_FL* f = FileFL();
                    const std::int32_t standard = f ? f->FID_FLDE() : 0;
                    addOptions(db.Value_FLDE_Load(standard, xaProperty->Value(row, 4).ToInt()));
                } else if (intType == 19) {
                    addStandards(db.FileName_Load(FType::FLDE, strRegion));
                }
                // Kinds 17 and 18 have no list in a fee-rate file's sheet.
            } else if (isDJ) {
                if (intType == 18)
                    addStandards(db.FileName_Load(FType::SJDE, QString()));
                else
                    addOptions(db.PropertyOpt_Load(10, static_cast<std::int16_t>(row)));
            } else {
                clsFile_XX* f = FileXX();
                if (intType == 17)
                    addStandards(db.FileName_Load(FType::JGDE, QString()));
                else if (f)
                    addOptions(db.PropertyOpt_Load(basPublic::File_TableNo(static_cast<FType>(f->intFType)),
                                                   static_cast<std::int16_t>(row)));
            }
            break;
        case 3:
            column.SetButton(true);
            items.Clear();
            items.presentation = grid::ValuePresentation::Normal;
            break;
        case 8:
        case 9: {
            // The project's files are chosen from the list that the button opens.
            column.SetButton(true);
            items.Clear();
            items.presentation = grid::ValuePresentation::DropdownList;
            clsProject& project = *basMain::gclsProject;
            if (intType == 8) {
                clsFiles_DJ& files = project.mFiles_DJ();
                addFiles(files.FileCount(), [&files](int i) { return files.Item(QString::number(i))->Name; });
            } else {
                clsFiles_FL& files = project.mFiles_FL();
                addFiles(files.FileCount(), [&files](int i) { return files.Item(QString::number(i))->Name; });
            }
            break;
        }
        default:
            // Typed numbers (type 2) and rows of no editor: the list stays, but it
            // is not offered.
            column.SetButton(false);
            items.presentation = grid::ValuePresentation::Normal;
            break;
    }
    column.SetValueItems(items);
}

// F4 and Alt+Down open the list of the current row, as its button does.
// Enter on the last row applies the sheet, as √ does (once the key has left
// the cell: the commit closes its editor); Escape with no cell in editing
// closes the sheet, as its close box does: a value entered in a row is a
// change of the sheet, which the question keeps or drops.
void frmProperty::tdbgProperty_KeyDown(int& keyCode, int shift) {
    constexpr int vbKeyF4 = grid::vbKeyF1 + 3;
    constexpr int vbAltMask = 4;
    const bool opens = (keyCode == vbKeyF4 && shift == 0) || (keyCode == grid::vbKeyDown && shift == vbAltMask);
    if (opens && tdbgProperty->OpenCellList()) {
        keyCode = 0;
    } else if (keyCode == grid::vbKeyReturn && shift == 0 && tdbgProperty->RowCount() > 0 &&
               tdbgProperty->Row() == tdbgProperty->RowCount() - 1) {
        keyCode = 0;
        QMetaObject::invokeMethod(this, [this] { btnOK_Click(); }, Qt::QueuedConnection);
    } else if (keyCode == grid::vbKeyEscape && shift == 0 && !tdbgProperty->EditActive()) {
        keyCode = 0;
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
    }
}

// Typing is for the numeric rows; list rows take their value from the list.
void frmProperty::tdbgProperty_KeyPress(int& keyAscii) {
    const int row = tdbgProperty->Row();
    if (!xaProperty || row < 0 || row >= xaProperty->RowCount()) return;
    const int intType = xaProperty->Value(row, 3).ToInt();
    if (intType == 2 || intType == 3) return;
    vb::MsgBox(QStringLiteral("请点击右边下拉按钮，从列表框选择！"), vb::vbOKOnly);
    keyAscii = 0;
}

void frmProperty::tdbgProperty_BeforeColUpdate(int col, bool& cancel) {
    const int row = tdbgProperty->Row();
    if (col != 1 || !xaProperty || row < 0 || row >= xaProperty->RowCount()) return;
    const int intType = xaProperty->Value(row, 3).ToInt();
    if (intType != 2 && intType != 3) return;
    // Refused with what is wrong said after the sheet's words: the row's name,
    // the text typed and, for a number outside the row's range, the range
    // (fieldranges: the one table of every number a user types).
    const QString typed = tdbgProperty->Columns(1)->Text();
    const QString name = xaProperty->Text(row, 0);
    const platform::FieldVerdict verdict = fieldranges::CheckText(fieldranges::Place::Property, name, typed);
    if (verdict) return;
    vb::MsgBox(verdict.Told(QStringLiteral("请在英文或中文半角状态下输入数值！")), vb::vbOKOnly);
    cancel = true;
}

// A list row opens its list, from which the value is chosen (the message for a
// typed key sends the user to this button). Type 3: the mileage of the
// food-transport mileage dialog, written "0.00", goes into the value cell;
// nothing when the dialog is cancelled.
void frmProperty::tdbgProperty_ButtonClick(int col) {
    if (col == 1 && tdbgProperty->OpenCellList()) return;
    const int row = tdbgProperty->Row();
    if (col != 1 || !xaProperty || row < 0 || row >= xaProperty->RowCount()) return;
    if (xaProperty->Value(row, 3).ToInt() != 3) return;
    const std::optional<double> mileage = frmFL23Comput::Run();
    if (!mileage) return;
    tdbgProperty->Columns(1)->SetText(vb::Format(Variant(*mileage), QStringLiteral("0.00")));
    btnOK->setEnabled(true);
}

void frmProperty::FL_SetTexts() {
    clsFile_FL* f = FileFL();
    if (!f) return;
    for (int i = 2; i < f->PropertyArray->RowCount(); ++i) f->Property_SetText(i);
    tdbgProperty->Refresh();
}

// The row picked is taken before the commit: a commit that shows the rows
// anew must not turn the pick into one of another row. The cursor stays there.
void frmProperty::tdbgProperty_ComboSelect(int) {
    const int row = tdbgProperty->Row();
    basPublic::Grid_Update(*tdbgProperty);
    if (!xaProperty || row < 0 || row >= xaProperty->RowCount()) return;
    ComboSelect_Row(row);
    if (tdbgProperty->Row() != row) tdbgProperty->MoveTo(row, tdbgProperty->Col());
}

void frmProperty::ComboSelect_Row(int row) {
    const int intType = xaProperty->Value(row, 3).ToInt();
    const QString text = xaProperty->Text(row, 1);
    const FileGroup group = GroupOf(ParentKey());
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    switch (intType) {
        case 9:
            // A new fee-rate file of a cost file whose item list is open: saved at once.
            if (basMain::intDESelectTo == 3 && group == FileGroup::XX) {
                if (clsFile_XX* f = FileXX()) {
                    f->Property_Save();
                    // The season extra-labour rates follow the chosen fee-rate file.
                    f->Property_SetZG();
                    Sheet_Stored();
                    tdbgProperty->Refresh();
                    // The sub-item pane's quota lines and fee categories follow
                    // the new fee-rate file.
                    f->Changes_Mark(clsFile_XX::Change::FeeRateFile);
                }
            }
            break;
        case 19:
            if (text.contains(QLatin1Char(')')))
                xaProperty->SetValue(row, 2,
                                     Variant(FIDAt(db.FileName_Load(FType::FLDE, strRegion),
                                                   static_cast<int>(vb::Val(BeforeParen(text))))));
            if (group == FileGroup::FL) {
                clsFile_FL* f = FileFL();
                if (f && f->blnDEChanged) FL_SetTexts();
            }
            break;
        case 17:
        case 18:
            if (text.contains(QLatin1Char(')')))
                xaProperty->SetValue(row, 2,
                                     Variant(FIDAt(db.FileName_Load(static_cast<FType>(intType), QString()),
                                                   static_cast<int>(vb::Val(BeforeParen(text))))));
            break;
        case 100:
            if (group == FileGroup::FL) {
                // The chosen region is read from the text now, so that the season
                // classes follow the new region rather than the one the row was
                // entered with.
                Region_FromText(row);
                // The region decides the classes of the winter and rain fee
                // items and nothing else: the texts of the other rows are what
                // the user picked or typed and are not taken from their values.
                if (clsFile_FL* f = FileFL()) {
                    f->setDQClass();
                    tdbgProperty->Refresh();
                }
            }
            break;
        default: break;
    }
}

// Tips of the season rows of a fee-rate file, by the region in the sheet's first row.
QString frmProperty::tdbgProperty_FetchCellTips(int visibleRow) {
    QString tip;
    if (visibleRow < 0) return tip;
    const std::shared_ptr<VariantArray> array = tdbgProperty->Array();
    const int row = tdbgProperty->RowBookmark(visibleRow).toInt();
    if (!array || row < 0 || row >= array->RowCount() || array->RowCount() == 0) return tip;
    const QString name = array->Text(row, 0);
    QString field;
    if (name == QStringLiteral("冬季施工"))
        field = QStringLiteral("Tip_DJ");
    else if (name == QStringLiteral("雨季施工"))
        field = QStringLiteral("Tip_YJ");
    else
        return tip;
    auto tips = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("TipText_FL"));
    if (!tips) return tip;
    tips->Seek(QStringLiteral("="), {array->Value(0, 2).ToDouble()});
    if (tips->NoMatch()) return tip;
    const Variant value = tips->Fields(field).Value();
    if (!value.IsNull()) tip = value.ToString();
    return tip;
}

// ---- OK ------------------------------------------------------------------------------

void frmProperty::btnOK_Click() {
    tbName_Confirm();
    const QString key = ParentKey();
    // The sheet of a file the system ships is shown, never stored. A cell
    // that refuses its text keeps the sheet open with it.
    if (!key.isEmpty() && !ShippedFiles::IsShipped(basPublic::File_KeyFID(SelectedKey()))) {
        if (!basPublic::Grid_Update(*tdbgProperty)) return;
        if (!Sheet_Save(key, SelectedKey())) return;
    }
    basProperty::Property_Hide();
}

// A failing save shows its error and keeps the window open.
bool frmProperty::Sheet_Save(const QString& rootKey, const QString& fileKey) {
    if (!basMain::gclsProject) return false;
    clsProject& project = *basMain::gclsProject;
    try {
        switch (GroupOf(rootKey)) {
            case FileGroup::FL:
                if (const auto f = project.mFiles_FL().Item(fileKey)) f->Property_Confirm();
                break;
            case FileGroup::DJ:
                if (const auto f = project.mFiles_DJ().Item(fileKey)) f->Property_Save();
                break;
            case FileGroup::XX:
                if (const auto f = project.mFiles_XX().Item(fileKey)) f->Property_Save();
                break;
            default: break;
        }
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description());
        return false;
    }
    Sheet_Stored();
    return true;
}

void frmProperty::Sheet_Stored() {
    if (shown_) stored_ = *shown_;
}

bool frmProperty::Sheet_Changed() const {
    if (!shown_) return false;
    if (tdbgProperty->DataChanged()) return true;
    if (shown_->RowCount() != stored_.RowCount() || shown_->ColCount() != stored_.ColCount()) return true;
    // What the sheet shows: the texts of the value column.
    for (int row = 0; row < shown_->RowCount() && shown_->ColCount() > 1; ++row)
        if (shown_->Text(row, 1) != stored_.Text(row, 1)) return true;
    return false;
}

bool frmProperty::Sheet_ConfirmClose() {
    const QString root = ParentKey();
    const QString key = SelectedKey();
    if (root.isEmpty() || ShippedFiles::IsShipped(basPublic::File_KeyFID(key)) || !Sheet_Changed()) return true;
    switch (vb::MsgBox(QStringLiteral("属性表已修改，是否保存？"), vb::vbSaveDiscardCancel + vb::vbQuestion)) {
        case vb::vbYes:
            tbName_Confirm();
            return basPublic::Grid_Update(*tdbgProperty) && !tdbgProperty->DataChanged() && Sheet_Save(root, key);
        case vb::vbNo: return true;
        default: return false;
    }
}

void frmProperty::Sheet_Discard() {
    if (!shown_) return;
    tdbgProperty->CancelEdit();
    *shown_ = stored_;
    tdbgProperty->Refresh();
}

// ---- basProperty ---------------------------------------------------------------------

namespace basProperty {

void Property_Show() {
    ShellHost_Get().Menu_SetChecked(QStringLiteral("mnuFileProperties"), true);
    frmProperty& form = frmProperty::Instance();
    if (basMain::gclsProject) basMain::gclsProject->Property_Load(form);
    QPointer<frmProperty> shown(&form);
    form.exec();
    // The close box ends in Property_Hide too.
    if (shown && frmProperty::Exists()) Property_Hide();
}

void Property_Hide() {
    ShellHost_Get().Menu_SetChecked(QStringLiteral("mnuFileProperties"), false);
    // What was not saved leaves the file's array as it is stored.
    if (frmProperty::Exists()) frmProperty::Instance().Sheet_Discard();
    frmProperty::Unload();
}

}  // namespace basProperty

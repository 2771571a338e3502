/*
 * A modal dialog that lists resource codes, lets the user find, tick, edit or add them, and hands
 * the result to one of four receivers. The mode, read from a program-wide string when the dialog
 * loads, decides both the table listed and the receiver, so callers set it before Run. Ticks are
 * not stored in the table but in blnSelected, indexed by row position, which the unbound first
 * column reads and writes. The add button turns ticks into codes and passes them on, except in
 * replace mode, which takes the current row. Rows typed into the grid are stored at once,
 * whichever button closes the dialog.
 */
#include "unitprice_gui/frmAddRCJ.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "adjust/AddRCJTarget.h"
#include "adjust/clsFile_XX_TZ.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridEscapeKey.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/DJPanesGui.h"

namespace {

// Column positions in the grid; they must follow the order of the column table in the constructor.
enum RCJCol { kRcjTick = 0, kRcjCode = 1, kRcjName = 2, kRcjUnit = 3, kRcjValue = 4 };

// The values basMain::strAddRCJMode can take for this dialog. Any other text lists the system's
// table, and the add button then adds nothing.
const QString kPriceMode = QStringLiteral("预算单价");
const QString kQuotaMode = QStringLiteral("定额管理");
const QString kTZAdd = QStringLiteral("调整增加");
const QString kTZReplace = QStringLiteral("调整替换");

void NotFound() { vb::MsgBox(QStringLiteral("无此工料机！"), vb::vbOKOnly); }

// Reads a cell as a tick: a missing value counts as not ticked.
bool Truth(const platform::Variant& value) {
    if (value.IsMissing()) return false;
    try {
        return value.ToBool();
    } catch (const platform::Error&) {
        return false;  // a text that is no number is no tick
    }
}

clsFile_DE* SelectedLibrary() {
    if (!basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_DE().SelectedFile().get();
}

clsFile_XX* CurrentCostFile() {
    if (!basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_XX().SelectedFile().get();
}

// Runs one step of the add; a failing step is passed over (the add shows no
// message, the next step and the next row still run).
template <class F>
void Step(F&& step) {
    try {
        step();
    } catch (const platform::Error&) {
        // passed over: see above
    }
}

// Builds a search text such as Code = 1024.
QString CodeCriterion(const char* field, std::int32_t code) {
    return QLatin1String(field) + QStringLiteral(" = ") + QString::number(code);
}

}  // namespace

frmAddRCJ::frmAddRCJ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddRCJ"));
    setWindowTitle(QStringLiteral("增加工料机"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblLabels0 = new QLabel(QStringLiteral("代号检索："), this);
    lblLabels0->setObjectName(QStringLiteral("lblLabels_0"));
    txtCode = new grid::TextBox(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->on.KeyPress = [this](int& key) { txtCode_KeyPress(key); };
    lblLabels1 = new QLabel(QStringLiteral("名称检索："), this);
    lblLabels1->setObjectName(QStringLiteral("lblLabels_1"));
    cbName = new grid::ComboBox(this);
    cbName->setObjectName(QStringLiteral("cbName"));
    cbName->setEditable(true);
    cbName->on.KeyPress = [this](int& key) { cbName_KeyPress(key); };
    cbName->on.Click = [this] { cbName_Click(); };
    btnNewFind = new QPushButton(QStringLiteral("新材料检索"), this);
    btnNewFind->setObjectName(QStringLiteral("btnNewFind"));
    connect(btnNewFind, &QPushButton::clicked, this, [this] { btnNewFind_Click(); });

    datAddRCJ = new grid::DataControl(this);
    datAddRCJ->setObjectName(QStringLiteral("datAddRCJ"));
    tdbgAddRCJ = new grid::DataGrid(this);
    tdbgAddRCJ->setObjectName(QStringLiteral("tdbgAddRCJ"));
    // The first column has no field name and is therefore unbound: its content comes from the
    // fetch handler and goes to the store handler below.
    static const grid::ColumnDesc columns[] = {
        {u"选定", "", 500},     {u"代号", "Code", 800},       {u"名称", "Name", 3000},
        {u"单位", "Unit", 700}, {u"定额单价", "Value", 1100},
    };
    grid::AddColumns(*tdbgAddRCJ, columns);
    tdbgAddRCJ->Columns(kRcjTick)->ValueItemsRef().presentation = grid::ValuePresentation::CheckBox;
    tdbgAddRCJ->Columns(kRcjValue)->SetNumberFormat(QStringLiteral("0.00"));
    tdbgAddRCJ->SetAllowAddNew(true);
    tdbgAddRCJ->SetAllowDelete(false);
    // The bookmark is turned into a row position because blnSelected is indexed by position.
    tdbgAddRCJ->on.UnboundColumnFetch = [this](const grid::Bookmark& row, int col, platform::Variant& value) {
        if (col != kRcjTick) return;
        value = platform::Variant(Selected(PositionOf(row)));
    };
    tdbgAddRCJ->on.UnboundColumnStore = [this](const grid::Bookmark& row, int col, const platform::Variant& value) {
        if (col != kRcjTick) return;
        const int position = PositionOf(row);
        // A row outside the vector, or one not found (-1), has no tick to set.
        if (position >= 0 && position < static_cast<int>(blnSelected.size()))
            blnSelected[static_cast<size_t>(position)] = Truth(value);
    };
    tdbgAddRCJ->on.RowColChange = [this](const grid::Bookmark&, int) { RowColChange(); };
    // A row typed into the new-row line is the only ticked one.
    tdbgAddRCJ->on.BeforeInsert = [this](bool&) {
        // With 5 rows the vector gets 6 flags, all false but index 5, the position the new row is
        // about to take. Earlier ticks are dropped.
        const int count = tdbgAddRCJ->RowCount();
        blnSelected.assign(static_cast<size_t>(count) + 1, false);
        blnSelected[static_cast<size_t>(count)] = true;
    };
    // A code the user typed is the user's own: IsNew is written, not left to
    // the table's default (which makes a shipped code).
    tdbgAddRCJ->on.AfterInsert = [this] {
        if (!rs_) return;
        Step([&] {
            // The edit is made on a clone moved to the row just added, so the grid's own cursor
            // stays where the user is.
            auto row = rs_->Clone();
            row->SetBookmark(rs_->LastModified());
            row->Edit();
            row->Fields(QStringLiteral("IsNew")) = true;
            row->Update();
        });
        // Outside the step, so the price list is told of the new row even if IsNew could not be
        // written.
        Prices_Told();
    };
    // A name, unit or quota price typed over the system's resources shows in
    // the price list of the unit-price file, which follows the file's mark.
    tdbgAddRCJ->on.AfterUpdate = [this] { Prices_Told(); };

    // Escape with nothing to undo leaves as 退出 does.
    basPublic::Grid_EscapeKey(*tdbgAddRCJ, [this] { btnExit_Click(); });

    btnOK = new QPushButton(QStringLiteral("增加"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });

    // Comes last because loading binds the grid and reads its row count and column, which need the
    // finished controls.
    Form_Load();
}

frmAddRCJ::~frmAddRCJ() = default;

void frmAddRCJ::Run() { Run(nullptr); }

// The hook gets the loaded dialog before it is shown. The dialog lives on the stack, so nothing
// may keep the reference after the call.
void frmAddRCJ::Run(const std::function<void(frmAddRCJ&)>& prepare) {
    frmAddRCJ dialog;
    if (prepare) prepare(dialog);
    RunModal(dialog);
}

void frmAddRCJ::Form_Load() {
    // Copied once: a later change of the program-wide string does not affect this dialog.
    mode_ = basMain::strAddRCJMode;
    // Two thirds of the main window's client width, four fifths of its height.
    const int width = static_cast<int>(basMain::sngClientWidth * 2 / 3);
    const int height = static_cast<int>(basMain::sngClientHeight * 4 / 5);
    // A client size of zero, as before the main window has been measured, falls back to a fixed
    // size.
    if (width > 0 && height > 0)
        resize(basMain::Twips_ToPixels(width), basMain::Twips_ToPixels(height));
    else
        resize(640, 480);
    basMain::Form_Center(this);

    std::shared_ptr<dao::Recordset> table;
    // Quota mode lists the selected library's own codes; the other modes list those of the system
    // database. If neither is there, table stays null and the dialog opens without rows.
    if (mode_ == kQuotaMode) {
        if (clsFile_DE* library = SelectedLibrary()) table = library->tblList_DEDJ;
    } else if (basMain::gclsDB_Tarvo) {
        table = basMain::gclsDB_Tarvo->tblList_DEDJ;
    }
    if (table) {
        try {
            // A dynaset, because the grid edits and adds rows through it.
            rs_ = table->OpenRecordset(dao::dbOpenDynaset);
        } catch (const platform::Error&) {
            rs_.reset();  // no code table: the dialog opens empty
        }
    }
    datAddRCJ->SetRecordset(rs_);
    tdbgAddRCJ->SetDataSource(datAddRCJ);
    // An empty code table opens with no rows and no ticks.
    blnSelected.assign(static_cast<size_t>(tdbgAddRCJ->RowCount()) + 1, false);
    tdbgAddRCJ->Refresh();
    // Sets the edit permission for the starting row, which no cursor movement has announced yet.
    RowColChange();
}

void frmAddRCJ::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// The search fields are laid out from the left and the buttons from the right; the name box takes
// what is left between them, but at least 80 pixels. The grid fills the space between the search
// line and the add button.
void frmAddRCJ::Form_Resize() {
    const int margin = basMain::Twips_ToPixels(300);
    const int top = basMain::Twips_ToPixels(120);
    const int rowHeight = qMax(txtCode->sizeHint().height(), cbName->sizeHint().height());
    lblLabels0->setGeometry(margin / 2, top, lblLabels0->sizeHint().width(), rowHeight);
    txtCode->setGeometry(lblLabels0->geometry().right() + 4, top, basMain::Twips_ToPixels(1200), rowHeight);
    lblLabels1->setGeometry(txtCode->geometry().right() + margin / 2, top, lblLabels1->sizeHint().width(), rowHeight);
    // Both buttons get the larger of the two size hints, so that they line up whatever their
    // captions.
    const QSize button = btnOK->sizeHint().expandedTo(btnExit->sizeHint()).expandedTo(QSize(80, 0));
    btnNewFind->resize(btnNewFind->sizeHint());
    btnNewFind->move(width() - btnNewFind->width() - margin, top);
    const int nameLeft = lblLabels1->geometry().right() + 4;
    cbName->setGeometry(nameLeft, top, qMax(80, btnNewFind->x() - margin / 2 - nameLeft), rowHeight);
    btnExit->setGeometry(width() - button.width() - margin, height() - button.height() - basMain::Twips_ToPixels(400),
                         button.width(), button.height());
    btnOK->setGeometry(btnExit->x() - button.width() - margin, btnExit->y(), button.width(), button.height());
    const int gridTop = top + rowHeight + basMain::Twips_ToPixels(120);
    // In a window too low for a grid the old geometry stays.
    if (height() > gridTop)
        tdbgAddRCJ->setGeometry(0, gridTop, width() - basMain::Twips_ToPixels(100),
                                qMax(0, btnOK->y() - gridTop - basMain::Twips_ToPixels(100)));
}

// Gives -1 without a data source; Selected and the store handler treat that as no row.
int frmAddRCJ::PositionOf(const grid::Bookmark& bookmark) const {
    if (!datAddRCJ->Source()) return -1;
    return datAddRCJ->Source()->RowOf(bookmark);
}

bool frmAddRCJ::Selected(int position) const {
    return position >= 0 && position < static_cast<int>(blnSelected.size()) &&
           blnSelected[static_cast<size_t>(position)];
}

// Shipped codes can only be ticked; the user's own codes and a new row can be
// edited as well.
void frmAddRCJ::RowColChange() {
    bool allow = tdbgAddRCJ->Col() == kRcjTick || tdbgAddRCJ->IsAddNewRow();
    const int row = tdbgAddRCJ->Row();
    if (!allow && row >= 0 && row < tdbgAddRCJ->RowCount() && datAddRCJ->Source()) {
        try {
            allow = Truth(datAddRCJ->Source()->Value(row, QStringLiteral("IsNew"), -1));
        } catch (const platform::Error&) {
            allow = false;  // a row deleted elsewhere: nothing to edit
        }
    }
    // The permission applies to the whole grid, so it has to be set again on every change of cell.
    tdbgAddRCJ->SetAllowUpdate(allow);
}

// Searches a clone and moves the grid only on a hit, so a wrong code leaves the user's row as it
// was. A dialog without a code table reports the code as not found as well.
bool frmAddRCJ::Code_Find(std::int32_t code) {
    if (rs_) {
        auto copy = rs_->Clone();
        copy->FindFirst(CodeCriterion("Code", code));
        if (!copy->NoMatch()) {
            tdbgAddRCJ->SetBookmark(copy->Bookmark());
            // Called directly so that the edit permission fits the row found, without relying on
            // the grid to announce the move.
            RowColChange();
            return true;
        }
    }
    NotFound();
    return false;
}

void frmAddRCJ::txtCode_KeyPress(int& keyAscii) {
    if (keyAscii != grid::vbKeyReturn) return;
    // Zero swallows the key, so Return does nothing beyond the search.
    keyAscii = 0;
    // A typed code is read as a whole number; any other text is no code.
    bool ok = false;
    // Blanks around the number are allowed: " 105 " finds code 105, while "105a" and an empty box
    // end in the message.
    const int code = txtCode->Text().trimmed().toInt(&ok);
    if (!ok) {
        NotFound();
        return;
    }
    Code_Find(code);
}

// Clears the list first, so a failed or empty search leaves it empty and not with older hits.
void frmAddRCJ::Names_Fill(const QString& filter, const QString& sort, const QString& separator) {
    cbName->Clear();
    if (!rs_) return;
    std::shared_ptr<dao::Recordset> found;
    try {
        auto copy = rs_->Clone();
        // Filter and sort do not act on the clone itself; they take effect in the recordset opened
        // from it.
        copy->SetFilter(filter);
        copy->SetSort(sort);
        found = copy->OpenRecordset(dao::dbOpenSnapshot);
    } catch (const platform::Error&) {
        return;  // no list: nothing found
    }
    for (; !found->IsEOF(); found->MoveNext()) {
        const platform::Variant code = found->Fields(QStringLiteral("Code")).Value();
        // The text is for reading; the code travels as item data, which cbName_Click uses, so the
        // separator can differ without any parsing.
        cbName->AddItem(code.ToString() + separator + found->Fields(QStringLiteral("Name")).Value().ToString(),
                        code.ToInt());
    }
    if (cbName->ListCount() > 0) cbName->SetListIndex(0);
}

void frmAddRCJ::cbName_KeyPress(int& keyAscii) {
    if (keyAscii != grid::vbKeyReturn) return;
    keyAscii = 0;
    const QString text = cbName->Text();
    // No sort is given here, so hits come in the table's own order.
    Names_Fill(QStringLiteral("Name LIKE ") + dao::LikePattern::Contains(text), QString(), QStringLiteral(" "));
}

void frmAddRCJ::btnNewFind_Click() {
    // Lists the user's own codes, those whose IsNew was set in the insert handler, in code order.
    Names_Fill(QStringLiteral("IsNew <> 0"), QStringLiteral("Code"), QStringLiteral(")"));
}

void frmAddRCJ::cbName_Click() {
    const int index = cbName->ListIndex();
    // Nothing is chosen in the list, so there is no item data to read.
    if (index < 0) return;
    Code_Find(cbName->ItemData(index));
}

// Collects the codes in row order. They are narrowed to 16 bits, the element type the receiving
// calls take, so a ticked code must fit within -32768 to 32767.
std::vector<std::int16_t> frmAddRCJ::TickedCodes() const {
    std::vector<std::int16_t> codes;
    if (!rs_) return codes;
    auto rows = rs_->Clone();
    // Moving to the first row of an empty recordset is an error in DAO, hence the early return.
    if (rows->RecordCount() == 0) return codes;
    int position = 0;
    // The position counts every row, ticked or not, so that it keeps step with blnSelected. The
    // clone must run in the same order as the grid for the ticks to meet their codes.
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++position) {
        if (!Selected(position)) continue;
        const platform::Variant code = rows->Fields(QStringLiteral("Code")).Value();
        if (!code.IsMissing()) codes.push_back(static_cast<std::int16_t>(code.ToInt()));
    }
    return codes;
}

void frmAddRCJ::btnOK_Click() {
    {
        vb::HourglassGuard busy;
        // A pending edit of the grid is stored first, as leaving the row would.
        Step([&] { tdbgAddRCJ->Update(); });
        // The outer step also covers TickedCodes, so an error while reading the codes still lets
        // the dialog close.
        Step([&] {
            if (mode_ == kPriceMode)
                Add_DJ(TickedCodes());
            else if (mode_ == kTZAdd)
                Add_TZ(TickedCodes());
            else if (mode_ == kTZReplace)
                Replace_TZ();
            else if (mode_ == kQuotaMode)
                Add_DE(TickedCodes());
        });
    }
    // Runs after the hourglass has gone, and closes the dialog whether or not the add succeeded.
    accept();
}

// Nothing is rolled back: rows already stored through the grid remain.
void frmAddRCJ::btnExit_Click() { reject(); }

void frmAddRCJ::Prices_Told() {
    // A library's own resources live in its file, which its own notices cover.
    if (mode_ != kQuotaMode) djgui::Resources_Written();
}

// The price list shows the rows added on the file's notice.
void frmAddRCJ::Add_DJ(const std::vector<std::int16_t>& codes) {
    clsFile_DJ* file = djgui::SelectedFile();
    // Without a price list or system database there is nothing to add to, and the ticks are
    // dropped silently.
    if (!file || !file->rsList || !basMain::gclsDB_Tarvo) return;
    Step([&] { file->Prices_Add(QList<std::int16_t>(codes.begin(), codes.end())); });
}

// The consumption grid of the library shows the rows added on its notice.
void frmAddRCJ::Add_DE(const std::vector<std::int16_t>& codes) {
    clsFile_DE* library = SelectedLibrary();
    if (!library || !library->rsValue) return;
    Step([&] { library->Values_Add(QList<std::int16_t>(codes.begin(), codes.end())); });
}

void frmAddRCJ::Add_TZ(const std::vector<std::int16_t>& codes) {
    clsFile_XX* file = CurrentCostFile();
    if (!file || !file->rsValue) return;
    Step([&] { adjust::TZ_RCJAdd(*file, QList<std::int16_t>(codes.begin(), codes.end())); });
    // A step of its own, so the adjustment window rereads its rows even if the add failed partway.
    // No window has to be registered for the add itself to work.
    if (AddRCJTarget* target = AddRCJTarget_Get()) Step([&] { target->datValue_Requery(); });
}

// Swaps one resource for another: the old code comes from the adjustment window's current row, the
// new one from this grid's current row. Ticks play no part, since a replacement needs exactly one
// code.
void frmAddRCJ::Replace_TZ() {
    clsFile_XX* file = CurrentCostFile();
    AddRCJTarget* target = AddRCJTarget_Get();
    if (!file || !file->rsValue || !target || !rs_) return;
    std::int32_t newCode = 0, oldCode = 0;
    try {
        if (rs_->IsEOF() || rs_->IsBOF()) return;
        newCode = rs_->Fields(QStringLiteral("Code")).Value().ToInt();
        auto value = target->datValue();
        if (!value || value->IsEOF() || value->IsBOF()) return;
        oldCode = value->Fields(QStringLiteral("RCJCode")).Value().ToInt();
    } catch (const platform::Error&) {
        return;  // no current row on one side: nothing to replace
    }
    // Replacing a code by itself would change nothing, so the adjustment is not touched.
    if (newCode == oldCode) return;
    // The target's recordset is fetched inside the step, so an error in fetching it is passed over
    // like one in the replacement.
    Step([&] { adjust::TZ_RCJReplace(*file, oldCode, newCode, target->datTZRCJ().get()); });
    Step([&] { target->datValue_Requery(); });
}

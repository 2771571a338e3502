/*
 * Shows the quotas of the section chosen in frmList_DE beside their consumption rows, and lets the
 * user put quotas into the open cost file or unit-price file. Form_Activate binds library and
 * target once per visit, with blnActivated as the guard that Library_Leave resets. A row change in
 * the quota grid runs through Quota_RowChanged, which makes that quota the library's current one
 * and then binds its consumption rows. The tab strip decides which widgets share the space on the
 * right, and basMain::intDESelectTo decides where a chosen quota goes. Pending edits are committed
 * before a tab or the library is left.
 */
#include "quota_gui/frmSubList_DE.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "costfile/clsFile_XX.h"
#include "database/FieldRanges.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "database/basPublic_Codes.h"
#include "feerate/clsFile_FL.h"
#include "itemlist/ItemListView.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/MarkCheck.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridDeleteKey.h"
#include "platform/grid/TabClickOnly.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"
#include "quota/QuotaSelect.h"
#include "quota/clsFile_DE.h"
#include "quota_gui/QuantityUnit.h"
#include "quota_gui/QuotaWindowsGui.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE_Helpers.h"
#include "unitprice/clsFile_DJ.h"

namespace {

// These texts are the keys by which the tab code compares SelectedKey. For 工作内容 and 附注 the caption
// differs from the key, as it carries brackets, so a caption can change without touching the
// comparisons.
const QString kSelect = QStringLiteral("定额选择");
const QString kManage = QStringLiteral("定额管理");
const QString kContext = QStringLiteral("工作内容");
const QString kNote = QStringLiteral("附注");
const QString kBack = QStringLiteral("退回");

// A selected quota changed or removed. A cost file's are the lines of its
// item that the sub-item pane shares (its rsSubList): a notice would make the
// pane read them again and move this grid off its line, so the check of
// change marks counts them as shown. A unit-price file's are marked, so that
// the material pane reads its quotas again.
void SelectedLinesShown() {
    if (basMain::intDESelectTo == basMain::kDESelectToCostFile) {
        if (basMain::gclsDB_Tarvo)
            dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                                 static_cast<unsigned>(clsFile_XX::Change::SubItems));
    } else if (clsFile_DJ* dj = quota::SelectedUnitPriceFile()) {
        // Without a selected unit-price file the pointer is null and nothing is marked.
        dj->Changes_Mark(clsFile_DJ::Change::Prices);
    }
}

// A quota's number is a whole number of its own range, refused as typed past it.
std::span<const grid::ColumnDesc> QuotaColumns() {
    // The array must be static because the span handed back only points at it. It is built on the
    // first call, when RangeOf is asked for the limits.
    static const grid::ColumnDesc columns[] = {
        grid::RangedColumn({u"编号", "Code", 900},
                           fieldranges::RangeOf(fieldranges::Place::Box, fieldranges::kBoxQuotaNumber)),
        {u"名称", "Name", 2400},
        {u"单位", "Unit", 700},
        {u"基价", "DE999", 800}};
    return columns;
}
// The handlers address these columns by position: tdbgValue_BeforeColUpdate lets index 4, the
// quantity, be edited in standard rows too. A column inserted earlier in the list would shift that
// rule to another field.
const grid::ColumnDesc kValueColumns[] = {{u"编号", "Code", 600},
                                          {u"名称", "Name", 1800},
                                          {u"单位", "Unit", 600},
                                          {u"定额单价", "List_DEDJ.Value", 900, "0.00"},
                                          grid::QuantityColumn({u"消耗量", "Value.Value", 900, "0.000"})};
// The order is relied on by index: 0 and 1 are locked and stand in the left split, 2 is the
// quantity that gets checked and converted, and 3 holds the fee classes and can be hidden.
// Changing the order means changing those places with it.
const grid::ColumnDesc kSelectedColumns[] = {{u"序号", "DECount", 500},
                                             {u"定额表号", "DECode", 900},
                                             grid::QuantityColumn({u"工程数量", "Value", 900, "0.000"}),
                                             {u"取费类", "FLNo", 1400},
                                             {u"工程细目", "SubItemName", 2000},
                                             {u"调整状态", "TZText", 900},
                                             {u"定额单位", "Unit", 800},
                                             {u"工程项目", "ItemName", 1600}};

// Widens a column to the width its widest value takes in the grid's font
// (the codes of a library have 7 digits, prices 8 and more), so that the
// values show whole; the column "名称" gives up the room (see the layout).
void FitColumn(grid::DataGrid& grid, int col, const QString& widest) {
    // The 16 pixels are room beside the text: a text 60 pixels wide asks for 76. The column is
    // only ever widened, so a declared width that is already enough stays.
    const int pixels = grid.fontMetrics().horizontalAdvance(widest) + 16;
    const int twips = grid::DataGrid::PixelsToTwips(pixels);
    if (grid.Columns(col)->Width() < twips) grid.Columns(col)->SetWidth(twips);
}

ShellHost& Host() { return ShellHost_Get(); }

using subde::HasRows;
using subde::Int32;

}  // namespace

// The grids are child widgets, deleted by the QWidget base after this body has run. Their focus
// handlers use members of this class, which are gone by then, so the handlers are dealt with while
// the form is still whole.
frmSubList_DE::~frmSubList_DE() { grid::FocusHandlers_LetGo(*this); }
frmSubList_DE::frmSubList_DE() {
    setObjectName(QStringLiteral("frmSubList_DE"));
    setWindowFlags(Qt::FramelessWindowHint);

    tbSubList_DE = new grid::TabStrip(this);
    tbSubList_DE->setObjectName(QStringLiteral("tbSubList_DE"));
    tbSubList_DE->AddTab(kSelect, kSelect);
    tbSubList_DE->AddTab(kManage, kManage);
    tbSubList_DE->AddTab(kContext, QStringLiteral("【工作内容】"));
    tbSubList_DE->AddTab(kNote, QStringLiteral("【附注】"));
    // 退回 closes the library: a click chooses it, no key walking the tabs.
    grid::Tab_ClickOnly(*tbSubList_DE, tbSubList_DE->AddTab(kBack, kBack) - 1);
    tbSubList_DE->on.BeforeClick = [this](bool& cancel) { tbSubList_DE_BeforeClick(cancel); };
    tbSubList_DE->on.Click = [this] { tbSubList_DE_Click(); };

    txtTipText = new QPlainTextEdit(this);
    txtTipText->setObjectName(QStringLiteral("txtTipText"));
    txtTipText->setVisible(false);
    // The editor has no signal for losing the focus, so eventFilter watches for its FocusOut event
    // and offers to save the text.
    txtTipText->installEventFilter(this);

    datSublist = new grid::DataControl(this);
    datSublist->setObjectName(QStringLiteral("datSublist"));
    tdbgSubList_DE = new grid::DataGrid(this);
    tdbgSubList_DE->setObjectName(QStringLiteral("tdbgSubList_DE"));
    tdbgSubList_DE->SetCaption(QStringLiteral("定额子目"));
    grid::AddColumns(*tdbgSubList_DE, QuotaColumns());
    FitColumn(*tdbgSubList_DE, 0, QStringLiteral("8888888"));
    FitColumn(*tdbgSubList_DE, 2, QStringLiteral("1000m3"));
    FitColumn(*tdbgSubList_DE, 3, QStringLiteral("88888888"));
    // The grid starts read-only. Form_Activate permits adding and editing once it knows that the
    // library is not protected. Deleting stays off in the grid itself, because the Delete key is
    // routed through Grid_DeleteKey below.
    tdbgSubList_DE->SetAllowAddNew(false);
    tdbgSubList_DE->SetAllowUpdate(false);
    tdbgSubList_DE->SetAllowDelete(false);
    tdbgSubList_DE->SetCellTipsDelay(1000);
    tdbgSubList_DE->SetDataSource(datSublist);

    datValue = new grid::DataControl(this);
    datValue->setObjectName(QStringLiteral("datValue"));
    tdbgValue = new grid::DataGrid(this);
    tdbgValue->setObjectName(QStringLiteral("tdbgValue"));
    tdbgValue->SetCaption(QStringLiteral("定额消耗"));
    grid::AddColumns(*tdbgValue, kValueColumns);
    FitColumn(*tdbgValue, 0, QStringLiteral("8888"));
    FitColumn(*tdbgValue, 2, QStringLiteral("1000m3"));
    FitColumn(*tdbgValue, 3, QStringLiteral("88888.88"));
    FitColumn(*tdbgValue, 4, QStringLiteral("8888.888"));
    tdbgValue->SetAllowAddNew(false);
    tdbgValue->SetAllowUpdate(false);
    tdbgValue->SetAllowDelete(false);
    tdbgValue->SetDataSource(datValue);
    tdbgValue->setVisible(false);

    datSelected = new grid::DataControl(this);
    datSelected->setObjectName(QStringLiteral("datSelected"));
    tdbgSelected = new grid::DataGrid(this);
    tdbgSelected->setObjectName(QStringLiteral("tdbgSelected"));
    tdbgSelected->SetCaption(QStringLiteral("已选定额表"));
    grid::AddColumns(*tdbgSelected, kSelectedColumns);
    tdbgSelected->AddSplit();
    // Both splits hold the full set of columns, and the comparison gives each column to exactly
    // one of them. Column 1 yields true == true in split 0 and true == false in split 1, so it
    // stands on the left; column 5 yields false == false in split 1, so it stands on the right.
    for (int split = 0; split <= 1; ++split)
        for (int col = 0; col < tdbgSelected->ColumnCount(); ++col)
            tdbgSelected->Splits(split).Column(col).member = (col < 2) == (split == 0);
    tdbgSelected->Splits(0).SetSizeMode(grid::SizeMode::NumberOfColumns);
    tdbgSelected->Splits(0).SetSize(2);
    tdbgSelected->Columns(0)->SetLocked(true);
    tdbgSelected->Columns(1)->SetLocked(true);
    // The cell stores the class code while translate shows the matching text. The list is still
    // empty here; LoadFeeClassList fills it when the target file is known, and keeps the settings
    // made here.
    grid::ValueItems& fee = tdbgSelected->Columns(3)->ValueItemsRef();
    fee.presentation = grid::ValuePresentation::DropdownList;
    fee.translate = true;
    fee.maxComboItems = 7;
    tdbgSelected->SetAllowAddNew(false);
    tdbgSelected->SetAllowUpdate(true);
    tdbgSelected->SetAllowDelete(false);
    tdbgSelected->SetDataSource(datSelected);
    tdbgSelected->setVisible(false);

    btnAdd = new QToolButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setToolTip(QStringLiteral("选入"));
    btnAdd->setText(QStringLiteral("选入"));
    btnRemove = new QToolButton(this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setToolTip(QStringLiteral("删除"));
    btnRemove->setText(QStringLiteral("删除"));
    for (QToolButton* b : {btnAdd, btnRemove}) {
        // Both buttons start hidden and disabled: Selection_View shows them, while the enabled
        // state follows the current quota for btnAdd and the chosen lines for btnRemove.
        b->setFixedSize(grid::DataGrid::TwipsToPixels(612), grid::DataGrid::TwipsToPixels(600));
        b->setVisible(false);
        b->setEnabled(false);
    }
    connect(btnAdd, &QToolButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnRemove, &QToolButton::clicked, this, [this] { btnRemove_Click(); });

    // The quota grid.
    grid::DataGrid& q = *tdbgSubList_DE;
    q.on.RowColChange = [this](const grid::Bookmark& last, int col) { tdbgSubList_DE_RowColChange(last, col); };
    q.on.BeforeInsert = [this](bool& cancel) { tdbgSubList_DE_BeforeInsert(cancel); };
    // A quota typed into the new-row line is the current quota once it is
    // saved: its consumption grid and commands at once, as a row change gives;
    // its base price can be computed as soon as it has rows, so the command is
    // offered from the start.
    q.on.AfterInsert = [this] {
        Quota_RowChanged();
        if (tdbgValue->isVisible()) Host().Menu_SetEnabled(QStringLiteral("mnuDE999"), true);
    };
    q.on.BeforeColUpdate = [this](int col, const platform::Variant& oldValue, bool& cancel) {
        tdbgSubList_DE_BeforeColUpdate(col, oldValue, cancel);
    };
    q.on.AfterColEdit = [this](int col) { tdbgSubList_DE_AfterColEdit(col); };
    q.on.DblClick = [this] { tdbgSubList_DE_DblClick(); };
    q.on.KeyDown = [this](int& keyCode, int shift) { tdbgSubList_DE_KeyDown(keyCode, shift); };
    // Entering the grid puts the cursor on the name, column 1, whichever column it stood in
    // before, so typing does not start in the quota's code.
    q.on.GotFocus = [this] {
        activeControl_ = tdbgSubList_DE;
        tdbgSubList_DE->SetCol(1);
    };
    q.on.LostFocus = [this] { basPublic::Grid_Update(*tdbgSubList_DE); };
    q.on.FetchCellTips = [this](int, int, int row, QString& tip, bool, grid::TipStyle& style) {
        if (row < 0) return;  // heading rows keep the grid's own tip
        style.wordWrap = true;
        tip = QuotaTip(row);
    };
    q.on.MouseDown = [](int button, int shift, int, int) {
        basMain::PopMenu(button, shift, QStringLiteral("tdbgSubList_DE"));
    };
    // The consumption grid.
    grid::DataGrid& v = *tdbgValue;
    v.on.BeforeColUpdate = [this](int col, const platform::Variant&, bool& cancel) {
        tdbgValue_BeforeColUpdate(col, cancel);
    };
    v.on.RowColChange = [this](const grid::Bookmark&, int) { tdbgValue_RowColChange(); };
    v.on.GotFocus = [this] { activeControl_ = tdbgValue; };
    v.on.LostFocus = [this] { basPublic::Grid_Update(*tdbgValue); };
    v.on.MouseDown = [](int button, int shift, int, int) {
        basMain::PopMenu(button, shift, QStringLiteral("tdbgValue"));
    };
    // The selected-quota grid.
    grid::DataGrid& s = *tdbgSelected;
    s.on.BeforeColUpdate = [this](int col, const platform::Variant&, bool& cancel) {
        tdbgSelected_BeforeColUpdate(col, cancel);
    };
    s.on.RowColChange = [this](const grid::Bookmark& last, int) { tdbgSelected_RowColChange(last); };
    s.on.AfterUpdate = [] { SelectedLinesShown(); };
    s.on.GotFocus = [this] { activeControl_ = tdbgSelected; };
    s.on.LostFocus = [this] { quantityunit::LineLeft(); basPublic::Grid_Update(*tdbgSelected); };
    // Delete deletes as 编辑 → 删除 does, in the grid that holds the keys; a
    // quota chosen by mistake leaves the chosen ones whatever the library.
    for (grid::DataGrid* g : {tdbgSubList_DE, tdbgValue, tdbgSelected}) {
        // The loop variable is captured by value, so that every handler keeps its own grid. A
        // reference to it would dangle once the loop has ended.
        g->on.ColResize = [g](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(*g, col); };
        basPublic::Grid_DeleteKey(*g, [this, g] { g == tdbgSelected ? btnRemove_Click() : Data_Delete(); });
    }
}

// With the flag cleared, the next activation binds the library and its target afresh.
void frmSubList_DE::Form_Load() { blnActivated = false; }

// --- activation, layout, tabs ------------------------------------------------------------

void frmSubList_DE::Form_Activate() {
    // The item chosen in the item list may have changed while the library was away.
    BtnAdd_Refresh();
    // Showing the window and activating it both lead here, so this runs many times during one
    // visit. Binding again would move the grids off their rows and switch the tab under the user;
    // only the state of btnAdd is renewed each time.
    if (blnActivated) return;
    clsFile_DE* lib = quota::SelectedLibrary();
    if (!lib) return;
    // Set only when a library is there, so that an activation without one leaves the binding to a
    // later call. It is set before the binding starts, so that an activation arriving in the
    // middle returns at the check above.
    blnActivated = true;
    Library_Follow(lib);
    datSublist->SetRecordset(lib->rsSubList);
    Target_Bind();
    // Protection concerns the library's own rows. The chosen lines belong to the project's file,
    // so tdbgSelected stays editable whatever the library.
    const bool editable = !quota::Library_Protected(*lib);
    Host().Menu_SetEnabled(QStringLiteral("mnuList_DE"), editable);
    tdbgSubList_DE->SetAllowAddNew(editable);
    tdbgSubList_DE->SetAllowUpdate(editable);
    tdbgValue->SetAllowUpdate(editable);
}

void frmSubList_DE::Target_Bind() {
    // Mode 3 works on the selected cost file, modes 1 and 2 on the selected unit-price file. In
    // other modes, or when the file is not there, the form opens on the management tab, where
    // quotas can be viewed without a target.
    const std::int16_t mode = basMain::intDESelectTo;
    // Without a fee-rate file (proposal estimates) no fee classes: "取费类" is hidden.
    const bool feeClasses = ProjectKind().feeRateFile;
    tdbgSelected->Columns(3)->SetVisible(feeClasses);
    if (mode == 3) {
        // The notice is renewed even when the file is null, which ends the connection to the file
        // followed before. Modes 1 and 2 do not come here, so an older connection may live on; its
        // handler checks the mode for that reason.
        clsFile_XX* xx = quota::SelectedCostFile();
        Notice_Follow(xx);
        if (!xx || !xx->rsSubList) {
            tbSubList_DE->Select(kManage);
        } else {
            // The lines are read again before they are bound, so that the grid opens on what is
            // stored now.
            xx->rsSubList->Requery();
            Selected_Bind(xx->rsSubList);
            tbSubList_DE->Select(kSelect);
        }
        if (feeClasses && xx) LoadFeeClassList(xx->FID_FL(), true);
    } else if (mode == 1 || mode == 2) {
        clsFile_DJ* dj = quota::SelectedUnitPriceFile();
        if (!dj) {
            tbSubList_DE->Select(kManage);
        } else {
            // The rows bound now stay bound for this visit of the library.
            Selected_Bind(quota::MaterialPane_Quotas());
            tbSubList_DE->Select(kSelect);
        }
        // The file number comes from a numeric property and is rounded to the nearest whole number
        // before the cast: 2.9999 gives 3, where the cast alone would cut it to 2.
        if (feeClasses && dj)
            LoadFeeClassList(
                static_cast<std::int32_t>(std::lround(dj->Property_Get(QStringLiteral("高原生产费率文件")))));
    } else {
        tbSubList_DE->Select(kManage);
    }
    if (mode != 0 && HasRows(datSelected->Recordset())) btnRemove->setEnabled(true);
}

void frmSubList_DE::Notice_Follow(clsFile_XX* file) {
    // Following the same file twice would connect the handler twice and bind its lines twice for
    // one notice.
    if (noticeFile_ == file) return;
    disconnect(notice_);
    noticeFile_ = file;
    if (!file) return;
    // The cost file's item made current while the library is in the bottom
    // pane: its quota lines are the selected quotas.
    notice_ = connect(file, &clsFile_XX::CurrentItemChanged, this, [this] {
        // The connection outlasts a change of target or of pane. The lines are bound only while a
        // cost file is the target and this window is the one in the bottom pane.
        if (!noticeFile_ || basMain::intDESelectTo != 3 || Host().Pane_Window(ShellHost::Pane::Bottom) != this) return;
        Selected_Bind(noticeFile_->rsSubList);
    });
}

// Moves both notices from the library followed so far to the new one. A null library just
// disconnects them, and the same library leaves them as they are, so a handler is not connected
// twice.
void frmSubList_DE::Library_Follow(clsFile_DE* lib) {
    if (library_ == lib) return;
    for (QMetaObject::Connection& c : libraryNotices_) disconnect(c);
    library_ = lib;
    if (!lib) return;
    libraryNotices_[0] = connect(lib, &clsFile_DE::QuotasChanged, this, [this] {
        // The followed library may no longer be the selected one; its rows must not be refreshed
        // into this grid then. After the refresh the cursor can stand on another quota, so the
        // consumption rows are chosen anew.
        if (library_ != quota::SelectedLibrary()) return;
        datSublist->Refresh();
        Quota_RowChanged();
    });
    libraryNotices_[1] = connect(lib, &clsFile_DE::ValuesChanged, this, [this] {
        if (library_ == quota::SelectedLibrary()) Value_Refresh();
    });
}

// Binding and button state are kept together here, so that btnRemove cannot stay enabled over an
// empty or missing list.
void frmSubList_DE::Selected_Bind(std::shared_ptr<dao::Recordset> rs) {
    datSelected->SetRecordset(std::move(rs));
    btnRemove->setEnabled(HasRows(datSelected->Recordset()));
}

void frmSubList_DE::LoadFeeClassList(std::int32_t lngFID, bool blnNoFee) {
    if (!basMain::gclsProject) return;
    // The project's fee-rate file is looked up by a key made of its type and number. When it is
    // not there, or has no list, the column keeps the items it had.
    const std::shared_ptr<clsFile_FL> fl =
        basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, lngFID));
    if (!fl || !fl->rsList) return;
    // A copy is changed and set back in one go at the end. Taking the existing items keeps the
    // dropdown style and the number of visible entries given in the constructor.
    grid::ValueItems items = tdbgSelected->Columns(3)->GetValueItems();
    items.Clear();
    // The cost file's lines offer the list of the item's own pane: class 0 first.
    if (blnNoFee) items.Add(platform::Variant(0), QStringLiteral("0)不计综合费"));
    items.translate = true;
    // The walk uses a clone, so the current row of the fee file's own list does not move.
    // MoveFirst raises an error on an empty recordset, hence the count is asked first.
    const auto rows = fl->rsList->Clone();
    if (rows->RecordCount() > 0)
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
            const platform::Variant code = rows->Fields(QStringLiteral("Code")).Value();
            // The code is the stored value and the text shows it with the name: code 3 named N
            // appears as "3)N".
            items.Add(code,
                      code.ToString() + QStringLiteral(")") + rows->Fields(QStringLiteral("Name")).Value().ToString());
        }
    tdbgSelected->Columns(3)->SetValueItems(items);
}

void frmSubList_DE::Form_Resize() {
    const int w = width(), h = height();
    if (tbSubList_DE->width() == w && tdbgSubList_DE->height() > 0 && txtTipText->width() == w) return;
    const int tabH = tbSubList_DE->sizeHint().height();
    tbSubList_DE->setGeometry(0, 0, w, tabH);
    const int top = tabH, height = std::max(0, h - tabH);
    txtTipText->setGeometry(0, top, w, height);
    // The quota grid is as wide as its columns plus 600 twips. With the declared widths 900, 2400,
    // 700 and 800 that makes 5400 twips, before FitColumn has widened any. Column widths are in
    // twips and widget geometry in pixels, so the sum is converted before use.
    int quotaWidth = 600;
    for (int col = 0; col < tdbgSubList_DE->ColumnCount(); ++col) quotaWidth += tdbgSubList_DE->Columns(col)->Width();
    const int qw = grid::DataGrid::TwipsToPixels(quotaWidth);
    const int gap = grid::DataGrid::TwipsToPixels(50);
    tdbgSubList_DE->setGeometry(0, top, qw, height);
    // The consumption grid starts where the buttons and the chosen lines also lie; the tab decides
    // which of them is visible. The width is held at 0 when the pane is narrower than the quota
    // grid.
    tdbgValue->setGeometry(qw + gap, top, std::max(0, w - qw - gap), height);
    btnAdd->move(qw + gap, top + grid::DataGrid::TwipsToPixels(100));
    // The offset of 600 twips equals the height of btnAdd, so the two buttons stand directly below
    // each other.
    btnRemove->move(qw + gap, btnAdd->y() + grid::DataGrid::TwipsToPixels(600));
    const int left = btnAdd->x() + btnAdd->width() + gap;
    tdbgSelected->setGeometry(left, top, std::max(0, w - left), height);
}

// Tells whether the question was put, not how it was answered: true after either Yes or No, false
// when the text is unchanged or another tab is selected.
bool frmSubList_DE::TipText_AskSave() {
    if (!txtTipText->document()->isModified()) return false;
    const QString tab = tbSubList_DE->SelectedKey();
    if (tab != kContext && tab != kNote) return false;
    // The message box takes the focus from the editor, which brings control back here through
    // eventFilter. With the mark already cleared, that inner call returns at once instead of
    // asking a second time.
    txtTipText->document()->setModified(false);
    const QString question =
        tab == kContext ? QStringLiteral("工作内容已作修改，是否保存？") : QStringLiteral("附注已作修改，是否保存？");
    if (vb::MsgBox(question, vb::vbYesNo) == vb::vbYes) {
        if (clsFile_DE* lib = quota::SelectedLibrary()) {
            if (tab == kContext)
                lib->Context_Set(txtTipText->toPlainText());
            else
                lib->Note_Set(txtTipText->toPlainText());
        }
    }
    return true;
}

void frmSubList_DE::tbSubList_DE_BeforeClick(bool& cancel) {
    // The strip still reports the tab being left at this point, so its own pending work is
    // settled: the grids are committed, the texts offered for saving.
    const QString leaving = tbSubList_DE->SelectedKey();
    if (leaving == kSelect) {
        if (!basPublic::Grid_Update(*tdbgSelected)) cancel = true;
    } else if (leaving == kManage) {
        if (!basPublic::Grid_Update(*tdbgSubList_DE) || !basPublic::Grid_Update(*tdbgValue)) cancel = true;
    } else if (leaving == kContext || leaving == kNote) {
        // The click is held back once the question has been put, whatever the answer. The next
        // click passes, because the modified mark has been cleared.
        if (TipText_AskSave()) cancel = true;
    }
}

void frmSubList_DE::tbSubList_DE_Click() {
    // What belongs to a single tab is hidden first, and the branch for the new tab shows its own
    // again. That way the tab left behind needs no code.
    Host().Menu_SetVisible(QStringLiteral("mnuList_DE"), false);
    btnRemove->setVisible(false);
    btnAdd->setVisible(false);
    tdbgSelected->setVisible(false);
    const QString key = tbSubList_DE->SelectedKey();
    clsFile_DE* lib = quota::SelectedLibrary();
    if (key == kSelect) {
        txtTipText->setVisible(false);
        Selection_View();
    } else if (key == kManage) {
        txtTipText->setVisible(false);
        tdbgValue->raise();
        Host().Menu_SetVisible(QStringLiteral("mnuList_DE"), true);
    } else if (key == kContext || key == kNote) {
        // Without a library the editor is emptied, so no text of an earlier one stays on view.
        TipText_Show(lib ? (key == kContext ? lib->Context_Get() : lib->Note_Get()) : QString());
        txtTipText->setVisible(true);
        txtTipText->raise();
    } else if (key == kBack) {
        Library_Leave();
        // The window is hidden by now, so the consumption grid need not be shown.
        return;
    }
    // Must come after the branches, since Value_Show looks at whether tdbgSelected was left
    // hidden.
    Value_Show();
}

void frmSubList_DE::Library_Leave() {
    // The next time the form is shown it binds again, which also moves the strip off the tab 退回.
    blnActivated = false;
    Host().Window_Hide(this);
    if (basMain::gclsProject) basMain::gclsProject->RestorForm();
    // The keys go back to the project tree the library stood in for.
    if (auto* pane = qobject_cast<QWidget*>(Host().Pane_Window(ShellHost::Pane::RightTop)); pane && pane->isVisible()) {
        // A pane without a visible item view takes the focus itself.
        auto* tree = pane->findChild<QAbstractItemView*>();
        (tree && tree->isVisible() ? static_cast<QWidget*>(tree) : pane)->setFocus(Qt::OtherFocusReason);
    }
}

bool frmSubList_DE::Pane_Close() {
    // True means that the command was handled, also when a refusal keeps the library open; false
    // is returned only for a window that is already hidden.
    if (isHidden()) return false;
    // What leaving the tab asks first (a changed section text, a cell
    // refused) it asks here too; a refusal keeps the library open.
    bool cancel = false;
    tbSubList_DE_BeforeClick(cancel);
    if (!cancel) Library_Leave();
    return true;
}

// The grid shows only when Quota_RowChanged has bound rows for the current quota. On the selection
// tab it makes way for the chosen lines, but with no unit-price file in modes 1 and 2 those stay
// hidden and it appears instead. On the two text tabs it may be visible beneath the raised editor.
void frmSubList_DE::Value_Show() {
    // Hidden widgets are asked whether they are hidden themselves: before the
    // window first shows no child is visible.
    tdbgValue->setVisible(valueRows_ && (tbSubList_DE->SelectedKey() == kManage || tdbgSelected->isHidden()));
}

void frmSubList_DE::Selection_View() {
    const std::int16_t mode = basMain::intDESelectTo;
    if (mode == 0 || (mode == 3 && !quota::SelectedCostFile())) {
        vb::MsgBox(QStringLiteral("未打开项目表，不能选择定额！"));
        tbSubList_DE->Select(kManage);
        return;
    }
    // Returning here leaves the buttons and the chosen lines hidden, as the tab click set them,
    // without a message.
    if ((mode == 1 || mode == 2) && !quota::SelectedUnitPriceFile()) return;
    btnRemove->setVisible(true);
    btnAdd->setVisible(true);
    tdbgSelected->setVisible(true);
    tdbgSelected->raise();
    btnAdd->raise();
    btnRemove->raise();
}

void frmSubList_DE::TipText_Show(const QString& text) {
    txtTipText->setPlainText(text);
    // Only what the user types after loading counts as a change, so TipText_AskSave stays quiet
    // for a text that was merely looked at.
    txtTipText->document()->setModified(false);
}

void frmSubList_DE::txtTipText_LostFocus() { TipText_AskSave(); }

// --- the quota grid ----------------------------------------------------------------------

void frmSubList_DE::Quotas_Bind() {
    // A null library unbinds the grid, and Quota_RowChanged then hides the consumption rows of the
    // quota shown before.
    clsFile_DE* lib = quota::SelectedLibrary();
    Library_Follow(lib);
    datSublist->SetRecordset(lib ? lib->rsSubList : nullptr);
    Quota_RowChanged();
}

// The row is handled explicitly, because setting the bookmark of the row the grid already stands
// on gives no change that the grid's own handler would act on.
void frmSubList_DE::Quotas_MoveTo(const QByteArray& bookmark) {
    tdbgSubList_DE->SetBookmark(bookmark);
    Quota_RowChanged();
}

void frmSubList_DE::tdbgSubList_DE_RowColChange(const grid::Bookmark& lastRow, int) {
    // Moving between the columns of one row also arrives here. Binding the consumption rows again
    // for it would lose the position in them; an empty last row counts as a change.
    if (!lastRow.isEmpty() && lastRow == tdbgSubList_DE->GetBookmark()) return;
    Quota_RowChanged();
}

void frmSubList_DE::BtnAdd_Refresh() {
    // The cursor must stand on a stored quota. With a RowCount of 5, rows 0 to 4 pass, while row 5
    // does not.
    bool enabled = tdbgSubList_DE->Row() >= 0 && tdbgSubList_DE->Row() < tdbgSubList_DE->RowCount() &&
                   HasRows(datSublist->Recordset());
    // The item list has a say only while it stands in the left-top pane: a sum item there takes no
    // quotas.
    if (ItemListView* items = ItemListView::Get(); enabled && items && items->InLeftTop())
        enabled = !items->SelectedIsSum();
    btnAdd->setEnabled(enabled);
}

void frmSubList_DE::Quota_RowChanged() {
    // Everything that depends on a current quota is switched off first, so that each early return
    // below leaves no rows or commands of the previous quota behind.
    btnAdd->setEnabled(false);
    Host().Menu_SetEnabled(QStringLiteral("mnuValue_DE_AddNew"), false);
    valueRows_ = false;
    tdbgValue->setVisible(false);
    const dao::RecordsetPtr rs = datSublist->Recordset();
    if (!rs || !rs->IsOpen() || tdbgSubList_DE->Row() < 0) return;
    if (rs->RecordCount() == 0 || tdbgSubList_DE->Row() >= tdbgSubList_DE->RowCount()) {
        tdbgSubList_DE->SetCol(1);
        return;
    }
    BtnAdd_Refresh();
    Host().Menu_SetEnabled(QStringLiteral("mnuValue_DE_AddNew"), true);
    clsFile_DE* lib = quota::SelectedLibrary();
    if (!lib) return;
    // The library's current code is set before the consumption rows are asked for, since the call
    // that fetches them does not carry this quota's code. QuotaCell_Store keeps the same order.
    lib->SetDECode(tdbgSubList_DE->Columns(0)->Value().ToInt());
    datValue->SetRecordset(lib->Value_Select(0));
    tdbgValue_RowColChange();
    valueRows_ = true;
    Value_Show();
}

void frmSubList_DE::tdbgSubList_DE_BeforeInsert(bool& cancel) {
    // The code is reserved and written into the cell before the row is stored. Code 0 means that
    // none could be had, and the insert is cancelled. Nothing here gives the code back when the
    // user abandons the new row later.
    const std::int32_t code = frmList_DE::Instance().NewDECode();
    if (code == 0) {
        cancel = true;
        return;
    }
    tdbgSubList_DE->Columns(0)->SetValue(platform::Variant(code));
}

void frmSubList_DE::tdbgSubList_DE_BeforeColUpdate(int col, const platform::Variant& oldValue, bool& cancel) {
    if (tdbgSubList_DE->Columns(col)->Text().trimmed().isEmpty()) cancel = true;
    if (col == 0 && !cancel) {
        // A quota's number is digits only: anything else is refused naming
        // the column, the text staying in the cell.
        const platform::FieldVerdict v = fieldranges::CheckText(fieldranges::Place::Box, fieldranges::kBoxQuotaNumber,
                                                                tdbgSubList_DE->Columns(0)->Text());
        if (!v) {
            vb::MsgBox(v.Told(QStringLiteral("请输入数字！")), vb::vbOKOnly);
            cancel = true;
        }
    }
    // Both values are cleared at every call, so an edit refused here, or one in another column,
    // leaves QuotaCell_Store no old code from an earlier attempt.
    codeBefore_ = platform::Variant();
    codeTyped_ = 0;
    if (col != 0 || cancel || oldValue.IsMissing()) return;
    // The code as stored (a refused earlier edit may still be pending in the row).
    const dao::RecordsetPtr rs = datSublist->Recordset();
    const grid::Bookmark bookmark = tdbgSubList_DE->RowBookmark(tdbgSubList_DE->Row());
    if (!HasRows(rs) || bookmark.isEmpty()) return;
    const auto copy = rs->Clone();
    copy->SetBookmark(bookmark);
    codeBefore_ = copy->Fields(QStringLiteral("Code")).Value();
    codeTyped_ = tdbgSubList_DE->Columns(0)->Text().trimmed().toInt();
}

// After a cell edit the grid is committed; the key that ended the edit (Enter,
// Tab) moves the cursor on as in every grid, once.
void frmSubList_DE::tdbgSubList_DE_AfterColEdit(int col) { QuotaCell_Store(col); }

// The consumption rows of a quota are keyed by its code: a quota given another
// code takes them along in the same unit of work, or they would be lost to it
// and inherited by the next quota given the old code. A code that another
// quota holds is refused by the key and nothing moves.
bool frmSubList_DE::QuotaCell_Store(int col) {
    // The old code is taken and cleared in one step, so one edit can move the consumption rows
    // once at most. A later call without a new check of the cell finds it missing and simply
    // commits the grid.
    const platform::Variant before = std::exchange(codeBefore_, platform::Variant());
    if (col == 0 && !tdbgSubList_DE->DataChanged()) return true;  // the edit was taken back
    clsFile_DE* lib = quota::SelectedLibrary();
    const dao::RecordsetPtr rs = datSublist->Recordset();
    if (col != 0 || before.IsMissing() || !lib || !rs) return basPublic::Grid_Update(*tdbgSubList_DE);
    const std::int32_t oldCode = before.ToInt();
    const std::int32_t newCode = codeTyped_;
    try {
        if (!lib->Quota_Recode(oldCode, newCode, [this] { return basPublic::Grid_Update(*tdbgSubList_DE); }))
            return false;
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description(), vb::vbOKOnly);
        return false;
    }
    if (newCode == oldCode || newCode == 0) return true;
    // The list follows the quota under its new code.
    datSublist->Requery();
    // Reading the list again can put the quota at another place, so it is found by its new code.
    // After an edit from 1010001 to 1010009 the cursor goes to 1010009, and the consumption rows
    // fetched below are those now stored under that code.
    rs->FindFirst(QStringLiteral("Code = ") + QString::number(newCode));
    if (!rs->NoMatch()) tdbgSubList_DE->SetBookmark(rs->Bookmark());
    lib->SetDECode(newCode);
    datValue->SetRecordset(lib->Value_Select(0));
    return true;
}

void frmSubList_DE::tdbgSubList_DE_DblClick() {
    // The state of btnAdd carries the conditions set in BtnAdd_Refresh, so a double click cannot
    // choose what the button would refuse.
    if (tbSubList_DE->SelectedKey() == kSelect && btnAdd->isEnabled()) btnAdd_Click();
}

void frmSubList_DE::tdbgSubList_DE_KeyDown(int& keyCode, int shift) {
    // Enter inside a cell being edited, or with a modifier key, is left to the grid. When it does
    // choose the quota, the key is set to 0 so that the grid does not also act on it.
    if (keyCode != grid::vbKeyReturn || shift != 0 || tdbgSubList_DE->EditActive()) return;
    if (tbSubList_DE->SelectedKey() != kSelect || !btnAdd->isEnabled()) return;
    keyCode = 0;
    btnAdd_Click();
}

QString frmSubList_DE::QuotaTip(int visibleRow) {
    clsFile_DE* lib = quota::SelectedLibrary();
    const dao::RecordsetPtr rs = datSublist->Recordset();
    if (visibleRow < 0 || !lib || !HasRows(rs)) return QString();
    const grid::Bookmark bookmark = tdbgSubList_DE->RowBookmark(visibleRow);
    if (bookmark.isEmpty()) return QString();
    // The tip belongs to the row under the mouse, which need not be the current one. Positioning a
    // clone leaves the current quota and its consumption rows where they are.
    const auto copy = rs->Clone();
    copy->SetBookmark(bookmark);
    return quota::Quota_Tip(*lib, Int32(*copy, QStringLiteral("Code")));
}

// --- the consumption grid ------------------------------------------------------------------

void frmSubList_DE::tdbgValue_BeforeColUpdate(int col, bool& cancel) {
    if (tdbgValue->Columns(col)->Text().trimmed().isEmpty()) {
        cancel = true;
        return;
    }
    const dao::RecordsetPtr rs = datValue->Recordset();
    // The quantity, column 4, may be changed in any row. The other columns may be changed only
    // where IsNew is null or true; a row with IsNew false is standard data and the edit is
    // refused.
    if (col == 4 || !rs) return;
    const platform::Variant isNew = rs->Fields(QStringLiteral("IsNew")).Value();
    if (!isNew.IsNull() && !isNew.ToBool()) {
        vb::MsgBox(QStringLiteral("不能编辑标准工料机数据！"));
        cancel = true;
    }
}

void frmSubList_DE::tdbgValue_RowColChange() {
    const dao::RecordsetPtr rs = datValue->Recordset();
    if (rs) Host().Menu_SetEnabled(QStringLiteral("mnuDE999"), HasRows(rs));
}

void frmSubList_DE::Value_Refresh() {
    // Requery fetches the rows again and Refresh then brings them into the grid. The menu command
    // follows, as the rows may have appeared or vanished.
    if (const dao::RecordsetPtr rs = datValue->Recordset()) rs->Requery();
    datValue->Refresh();
    tdbgValue_RowColChange();
}

void frmSubList_DE::DE999Comput() {
    clsFile_DE* lib = quota::SelectedLibrary();
    if (!lib) return;
    // An edit still pending in the consumption grid is committed first, so that the computation
    // can take it in. Afterwards both grids are refreshed, the quota grid because it shows the
    // price in its column DE999.
    basPublic::Grid_Update(*tdbgValue);
    lib->DE999Comput();
    if (const dao::RecordsetPtr rs = datValue->Recordset()) rs->Requery();
    datValue->Refresh();
    tdbgSubList_DE->Refresh();
}

// --- the selection tab ----------------------------------------------------------------------

void frmSubList_DE::btnAdd_Click() {
    if (!HasRows(datSublist->Recordset())) {
        btnAdd->setEnabled(false);
        return;
    }
    const std::int32_t code = tdbgSubList_DE->Columns(0)->Value().ToInt();
    const std::int16_t mode = basMain::intDESelectTo;
    if (mode == 3) {
        clsFile_XX* xx = quota::SelectedCostFile();
        if (!xx || !xx->rsSubList) return;
        dao::Recordset& rs = *xx->rsSubList;
        // The new line goes last: one above the item's largest DECount.
        const std::int32_t last = quota::Line_Last(rs, code);
        if (last < 0) return;
        // A negative result has stopped the insertion above. With 4 as the largest number, the new
        // line gets 5.
        quota::Line_Add(*xx, code, static_cast<std::int16_t>(last + 1));
    } else if (mode == 1 || mode == 2) {
        clsFile_DJ* dj = quota::SelectedUnitPriceFile();
        const dao::RecordsetPtr rs = datSelected->Recordset();
        if (!dj || !rs) return;
        // Within a unit-price file a quota is chosen once. The search runs on a clone, so the
        // current row of the chosen quotas stays put when the code is found.
        const auto copy = rs->Clone();
        copy->FindFirst(QStringLiteral("DECode = ") + QString::number(code));
        if (!copy->NoMatch()) {
            vb::MsgBox(QStringLiteral("定额已选择！"));
        } else {
            quota::MaterialQuota_Add(*dj, *rs, code);
        }
    } else {
        return;
    }
    const dao::RecordsetPtr rs = datSelected->Recordset();
    // The bookmark of the row just added is taken before the refresh, and the cursor is set on it
    // afterwards. Column 2 is the quantity, so it can be typed straight away.
    const QByteArray added = rs ? rs->LastModified() : QByteArray();
    datSelected->Refresh();
    if (HasRows(rs)) btnRemove->setEnabled(true);
    if (!added.isEmpty()) tdbgSelected->SetBookmark(added);
    tdbgSelected->SetCol(2);
    tdbgSelected->setFocus(Qt::OtherFocusReason);  // not on the quotas: Enter would choose again
}

void frmSubList_DE::btnRemove_Click() {
    const dao::RecordsetPtr rs = datSelected->Recordset();
    if (!rs) return;
    // The change is reported only when a row was really deleted; a count of 0 leaves the marks
    // untouched.
    if (basPublic::Grid_Delete(rs.get(), *tdbgSelected) > 0) SelectedLinesShown();
    datSelected->Refresh();
    if (!HasRows(rs)) btnRemove->setEnabled(false);
}

void frmSubList_DE::tdbgSelected_BeforeColUpdate(int col, bool& cancel) {
    grid::GridColumn& column = *tdbgSelected->Columns(col);
    const QString typed = column.Text().trimmed();
    if (typed.isEmpty()) {
        cancel = true;
        return;
    }
    // The emptiness check above holds for all columns, the number check and the conversion for the
    // quantity alone.
    if (col != 2) return;
    if (!vb::IsNumeric(platform::Variant(typed))) {
        vb::MsgBox(QStringLiteral("请输入数字！"));
        cancel = true;
        return;
    }
    const dao::RecordsetPtr rs = datSelected->Recordset();
    const platform::Variant unit = rs ? rs->Fields(QStringLiteral("Unit")).Value() : platform::Variant();
    // This is only a warning: the typed quantity is accepted as it stands, since without a unit
    // there is nothing to convert by.
    if (unit.IsNull() || unit.ToString().isEmpty()) {
        vb::MsgBox(QStringLiteral("警告：项目单位为空值，该项可能是非定额计算项！"));
        return;
    }
    // Val reads the leading number of the unit: "1000m3" gives 1000 and the quantity is converted,
    // "m3" gives 0 and it stays as typed. Values written during an import are left alone.
    if (vb::Val(unit.ToString()) != 0 && basMain::intConv == 1 && !basMain::blnImporting)
        column.SetText(quantityunit::Convert(typed, unit.ToString()));
}

void frmSubList_DE::tdbgSelected_RowColChange(const grid::Bookmark& lastRow) {
    // The quantity's unit is reported for every target and also on a move between columns, so this
    // stands before the checks that concern only the cost file.
    quantityunit::Tell(datSelected->Recordset(), tdbgSelected->Col() == 2 && !tdbgSelected->IsAddNewRow());
    if (basMain::intDESelectTo != 3) return;
    const dao::RecordsetPtr rs = datSelected->Recordset();
    clsFile_XX* xx = quota::SelectedCostFile();
    if (!xx || !HasRows(rs) || tdbgSelected->GetBookmark().isEmpty()) return;
    // A move within the same line must not set the cost file's current line again.
    if (!lastRow.isEmpty() && lastRow == tdbgSelected->GetBookmark()) return;
    xx->SetDEID(Int32(*rs, QStringLiteral("DEID")));
}

// --- window events -----------------------------------------------------------------------------

void frmSubList_DE::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void frmSubList_DE::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmSubList_DE::event(QEvent* event) {
    // Coming back to the window counts as an activation too: the item chosen elsewhere may have
    // changed, and btnAdd has to follow it.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

bool frmSubList_DE::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and still passed on, so the editor does its own work on losing
    // the focus.
    if (watched == txtTipText && event->type() == QEvent::FocusOut) txtTipText_LostFocus();
    return QWidget::eventFilter(watched, event);
}

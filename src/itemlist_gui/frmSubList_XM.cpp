#include "itemlist_gui/frmSubList_XM.h"

#include <QFontMetrics>
#include <algorithm>

#include <QResizeEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "itemlist_gui/frmSubList_XM_Helpers.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/MarkCheck.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota_gui/QuantityUnit.h"

namespace {

using sublistxm::kColDECode;
using sublistxm::kColUnitPrice;
using sublistxm::kSubFml;
using sublistxm::kSubQuota;
using sublistxm::kSubSLDJ;
using sublistxm::SubListFeeRates;
using sublistxm::SubListFile;
using sublistxm::SubListHasRows;

QString SubListLayoutOf(const QString& key) {
    if (key == kSubSLDJ) return QStringLiteral("SLDJ");
    if (key == kSubFml) return QStringLiteral("Fml");
    return QStringLiteral("Ration");
}

// The item flag of a tab's rows.
QString SubListFlagOf(const QString& key) {
    if (key == kSubSLDJ) return QStringLiteral("isLM_SLDJ");
    if (key == kSubFml) return QStringLiteral("isLM_Fml");
    return QStringLiteral("isLM_DE");
}

// The caption of column 8: the item's unit before its first "/", then before
// its first "／", followed by "单价": "m3/km" gives "m3单价", "km／处" "km单价".
QString UnitPriceCaption(const QString& unit) {
    QString text = unit;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) text.truncate(slash);
    const qsizetype wide = text.indexOf(QChar(0xFF0F));
    if (wide >= 0) text.truncate(wide);
    return text + QStringLiteral("单价");
}

// Widens the columns of figures (those with a number format) and of units to
// the widest text their rows show, so that "28912345.67" and "1000m3" show
// whole; a column is never made narrower than its layout has it.
void SubListFiguresFit(grid::DataGrid& grid) {
    const QFontMetrics metrics(grid.font());
    for (int col = 0; col < grid.ColumnCount(); ++col) {
        grid::GridColumn* column = grid.Columns(col);
        if (!column || (column->NumberFormat().isEmpty() && !column->Caption().endsWith(QStringLiteral("单位"))))
            continue;
        int widest = 0;
        for (int row = 0; row < grid.RowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid.CellText(row, col)));
        const int twips = grid::DataGrid::PixelsToTwips(widest + 16);
        if (widest > 0 && column->Width() < twips) column->SetWidth(twips);
    }
}

}  // namespace

frmSubList_XM::~frmSubList_XM() { grid::FocusHandlers_LetGo(*this); }

frmSubList_XM::frmSubList_XM() {
    setObjectName(QStringLiteral("frmSubList_XM"));
    setWindowFlags(Qt::FramelessWindowHint);

    tbSubList_XM = new grid::TabStrip(this);
    tbSubList_XM->setObjectName(QStringLiteral("tbSubList_XM"));
    for (const QString& key : {kSubQuota, kSubSLDJ, kSubFml}) tbSubList_XM->AddTab(key, key);
    tbSubList_XM->on.BeforeClick = [this](bool& cancel) { tbSubList_XM_BeforeClick(cancel); };
    tbSubList_XM->on.Click = [this] { tbSubList_XM_Click(); };

    datSelected = new grid::DataControl(this);
    datSelected->setObjectName(QStringLiteral("datSelected"));
    tdbgSubList_XM = new grid::DataGrid(this);
    tdbgSubList_XM->setObjectName(QStringLiteral("tdbgSubList_XM"));
    tdbgSubList_XM->SetAllowAddNew(true);
    tdbgSubList_XM->SetAllowUpdate(true);
    tdbgSubList_XM->SetAllowDelete(false);  // rows go through Data_Delete only
    tdbgSubList_XM->SetDataSource(datSelected);

    grid::DataGrid::Handlers& on = tdbgSubList_XM->on;
    on.BeforeColUpdate = [this](int col, const platform::Variant&, bool& cancel) {
        tdbgSubList_XM_BeforeColUpdate(col, cancel);
    };
    on.AfterColUpdate = [this](int col) { tdbgSubList_XM_AfterColUpdate(col); };
    on.BeforeColEdit = [this](int, int, bool&) { codeRefused_.clear(); };
    on.OnAddNew = [this] { tdbgSubList_XM_OnAddNew(); };
    on.AfterInsert = [this] { tdbgSubList_XM_AfterInsert(); };
    on.AfterUpdate = [this] { Lines_Mark(); };
    on.RowColChange = [this](const grid::Bookmark& lastRow, int) { tdbgSubList_XM_RowColChange(lastRow); };
    on.KeyDown = [this](int& keyCode, int) { tdbgSubList_XM_KeyDown(keyCode); };
    on.ButtonClick = [this](int) { tdbgSubList_XM_ButtonClick(); };
    on.FetchCellTips = [this](int, int col, int row, QString& tip, bool, grid::TipStyle& style) {
        tdbgSubList_XM_FetchCellTips(col, row, tip, style);
    };
    on.UnboundColumnFetch = [this](const grid::Bookmark& row, int col, platform::Variant& value) {
        tdbgSubList_XM_UnboundColumnFetch(row, col, value);
    };
    on.ColResize = [this](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(*tdbgSubList_XM, col); };
    on.AfterColEdit = [this](int) { basPublic::Grid_Update(*tdbgSubList_XM); };
    // The keys gone from the grid: what the status bar says of its quantity
    // goes with them.
    on.LostFocus = [this] {
        quantityunit::LineLeft();
        if (tdbgSubList_XM->Row() != -1) basPublic::Grid_Update(*tdbgSubList_XM);
    };
    on.MouseDown = [this](int, int, int, int) { tdbgSubList_XM->GiveFocus(); };
}

int frmSubList_XM::datSelected_RowCount() const {
    try {
        const dao::RecordsetPtr rs = datSelected->Recordset();
        return SubListHasRows(rs) ? rs->RecordCount() : 0;
    } catch (const platform::Error&) {
        return 0;  // a closed recordset counts as no rows
    }
}

// ---- loading, layout, tabs -------------------------------------------------------------

void frmSubList_XM::Form_Load() {
    tdbgSubList_XM->SetLayoutFileName(basMain::strAppPath + QStringLiteral("SubList_XM.grx"));
    tdbgSubList_XM->SetLayoutName(QStringLiteral("Ration"));
    try {
        tdbgSubList_XM->LoadLayout();
    } catch (const platform::Error& e) {
        vb::ShowError(e);  // no layout file: the grid has no columns
    }
    if (!SubListFeeRates())
        if (grid::GridColumn* fee = tdbgSubList_XM->Columns(QStringLiteral("取费类"))) fee->SetVisible(false);
}

void frmSubList_XM::Form_Resize() {
    if (tbSubList_XM->width() == width() && tbSubList_XM->height() == height()) return;
    tbSubList_XM->setGeometry(0, 0, width(), height());
    Grid_Place();
}

void frmSubList_XM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The grid fills the tab strip's client area.
void frmSubList_XM::Grid_Place() {
    tdbgSubList_XM->setGeometry(grid::DataGrid::TwipsToPixels(tbSubList_XM->ClientLeft()),
                                grid::DataGrid::TwipsToPixels(tbSubList_XM->ClientTop()),
                                grid::DataGrid::TwipsToPixels(tbSubList_XM->ClientWidth()),
                                grid::DataGrid::TwipsToPixels(tbSubList_XM->ClientHeight()));
}

// The window is shown where it stands (its frame in the main window's client
// area shown too), whether or not the main window is on the screen.
bool frmSubList_XM::Shown() const { return basMain::Form_Shown(*this); }

QString frmSubList_XM::SelectedTab() const { return tbSubList_XM->SelectedKey(); }

void frmSubList_XM::SelectTab(const QString& key) { tbSubList_XM->Select(key); }

void frmSubList_XM::BindSelected(std::shared_ptr<dao::Recordset> rs) { datSelected->SetRecordset(std::move(rs)); }

bool frmSubList_XM::tdbgSubList_XM_Update() { return basPublic::Grid_Update(*tdbgSubList_XM); }

void frmSubList_XM::datSelected_Requery() {
    if (datSelected->Recordset()) datSelected->Requery();
    SubListFiguresFit(*tdbgSubList_XM);
}

void frmSubList_XM::Notice_Follow(const std::shared_ptr<clsFile_XX>& file) {
    if (noticeFile_.lock() == file) return;
    disconnect(notice_);
    disconnect(itemNotice_);
    disconnect(feeRateNotice_);
    noticeFile_ = file;
    if (!file) return;
    itemNotice_ = connect(file.get(), &clsFile_XX::CurrentItemChanged, this, [this] { CurrentItem_Show(); });
    notice_ = connect(file.get(), &clsFile_XX::SubItemsChanged, this, [this] {
        // A pane whose unloading is pending shows nothing any more; the
        // pane's own mark (Lines_Mark, told at once) it shows already.
        if (marking_ || !Exists() || &Instance() != this || SubListFile() != noticeFile_.lock()) return;
        try {
            datSelected_Requery();
        } catch (const std::exception&) {
            // the pane keeps the rows it shows
        }
    });
    feeRateNotice_ = connect(file.get(), &clsFile_XX::FeeRateFileChanged, this, [this] {
        if (!Exists() || &Instance() != this || SubListFile() != noticeFile_.lock()) return;
        if (ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom) != this) return;
        const QString quotaTab = QStringLiteral("定额计算类");
        if (SelectedTab() == quotaTab) SelectTab(quotaTab);
    });
}

void frmSubList_XM::CurrentItem_Show() {
    // Another item: no quantity cell or line of the last one is current.
    quantityunit::LineLeft();
    if (!Exists() || &Instance() != this || ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom) != this) return;
    const auto file = noticeFile_.lock();
    if (!file || !file->rsList) return;
    try {
        dao::Recordset& item = *file->rsList;
        if (item.Fields(QStringLiteral("isLM_SLDJ")).Value().ToBool()) {
            SelectTab(QStringLiteral("数量单价类"));
        } else if (item.Fields(QStringLiteral("isLM_Fml")).Value().ToBool()) {
            SelectTab(QStringLiteral("列表计算类"));
        } else {
            SelectTab(QStringLiteral("定额计算类"));
            BindSelected(file->rsSubList);
        }
    } catch (const std::exception&) {
        // no row to choose the tab by: the pane keeps what it shows
    }
    vb::DoEvents();
}

void frmSubList_XM::tbSubList_XM_BeforeClick(bool& cancel) {
    if (!basPublic::Grid_Update(*tdbgSubList_XM)) cancel = true;
}

// The tab change: the grid hidden, the tab's layout loaded when the key differs
// from the one loaded last, the tab's rows bound, the grid shown again.
void frmSubList_XM::tbSubList_XM_Click() {
    const QString key = SelectedTab();
    tdbgSubList_XM->setVisible(false);
    tdbgSubList_XM->SetLayoutName(SubListLayoutOf(key));
    if (key != strLoadedLayout) {
        strLoadedLayout = key;
        try {
            tdbgSubList_XM->LoadLayout();
        } catch (const platform::Error& e) {
            vb::ShowError(e);
        }
        Grid_Place();
    }
    // The rows are bound anew: a selection of the rows shown before goes.
    tdbgSubList_XM->GetSelBookmarks().Clear();
    const auto file = SubListFile();
    Notice_Follow(file);
    const bool feeList = SubListFeeRates() && !basMain::blnFileAdding && !basMain::blnImporting;
    try {
        if (file && basMain::gclsDB_Tarvo) {
            clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
            if (key == kSubQuota) {
                if (feeList) LoadFeeClassList();
                if (file->rsSubList) file->rsSubList->Requery();
                datSelected->SetRecordset(file->rsSubList);
                datSelected->Refresh();  // the same recordset, requeried: its rows anew
                const auto item = ItemRow();
                const platform::Variant unit = item ? item->Fields(QStringLiteral("Unit")).Value() : platform::Variant::Null();
                // An item without a unit heads it "单价", not with the last item's unit.
                if (grid::GridColumn* price = tdbgSubList_XM->Columns(kColUnitPrice))
                    price->SetCaption(UnitPriceCaption(unit.IsNull() ? QString() : unit.ToString()));
                if (!SubListFeeRates())
                    if (grid::GridColumn* fee = tdbgSubList_XM->Columns(QStringLiteral("取费类")))
                        fee->SetVisible(false);
            } else if (key == kSubSLDJ) {
                if (feeList) LoadFeeClassList();
                datSelected->SetRecordset(db.SubList_SLDJ_Load(file->FID(), file->WBS()));
                const auto item = ItemRow();
                const bool dayWork = item && item->Fields(QStringLiteral("Parent")).Value().ToString() == QLatin1String("15");
                if (grid::GridColumn* note = tdbgSubList_XM->Columns(QStringLiteral("细目号"))) note->SetVisible(dayWork);
                for (const char16_t* caption : {u"取费类", u"技术装备费", u"计划利润", u"税金", u"备注"})
                    if (grid::GridColumn* c = tdbgSubList_XM->Columns(QString::fromUtf16(caption)))
                        c->SetVisible(!dayWork);
            } else if (key == kSubFml) {
                datSelected->SetRecordset(db.SubList_Fml_Load(file->FID(), file->WBS()));
            }
        }
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
    hadRow_ = false;
    lastBookmark_.clear();
    SubListFiguresFit(*tdbgSubList_XM);
    tdbgSubList_XM->setVisible(true);
    // The current cell of a tab is one that takes what is typed: an empty
    // quota tab's code, the name of a quantity-times-price or formula line
    // (its number comes by itself; the column current before may be hidden in
    // this tab's layout).
    grid::DataGrid& g = *tdbgSubList_XM;
    if (key == kSubQuota) {
        if (datSelected_RowCount() == 0 && Shown()) g.SetCol(kColDECode);
    } else if (const grid::GridColumn* name = g.Columns(QStringLiteral("名称"))) {
        g.SetCol(name->ColIndex());
    } else if (g.FirstInputColumn() >= 0) {
        g.SetCol(g.FirstInputColumn());
    }
}

void frmSubList_XM::LoadFeeClassList(bool blnAsk) {
    const auto file = SubListFile();
    if (!file || !basMain::gclsProject) return;
    if (feeRateSeen_.lock() != file) {
        feeRateSeen_ = file;
        feeRateAsked_.reset();
    }
    const auto lngFID = file->FID_FL();
    clsFiles_FL& files = basMain::gclsProject->mFiles_FL();
    const std::shared_ptr<clsFile_FL> fl = files.Item(basPublic::File_Key(FType::FL, lngFID));
    if (!fl) {
        if (!FeeRate_AskDue(file, lngFID, blnAsk)) return;
        vb::MsgBox(QStringLiteral("请先建立并选择项目采用的综合费率文件！"), vb::vbOKOnly);
        ShellHost& host = ShellHost_Get();
        if (files.FileCount() != 0 && !host.Menu_Checked(QStringLiteral("mnuFileProperties"))) host.File_Properties();
        return;
    }
    const dao::RecordsetPtr rows = fl->rsList ? fl->rsList->Clone() : nullptr;
    if (!SubListHasRows(rows)) {
        if (!FeeRate_AskDue(file, lngFID, blnAsk)) return;
        vb::MsgBox(QStringLiteral("综合费率文件为空文件，请先建立并选择项目采用的综合费率文件！"), vb::vbOKOnly);
        return;
    }
    if (blnAsk) return;  // the list stands
    grid::GridColumn* fee = tdbgSubList_XM->Columns(QStringLiteral("取费类"));
    if (!fee) return;
    grid::ValueItems items;
    items.Add(platform::Variant(0), QStringLiteral("0)不计综合费"));
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const platform::Variant code = rows->Fields(QStringLiteral("Code")).Value();
        items.Add(code, code.ToString() + QStringLiteral(")") + rows->Fields(QStringLiteral("Name")).Value().ToString());
    }
    items.presentation = grid::ValuePresentation::ComboBox;
    items.translate = true;
    items.maxComboItems = 7;
    fee->SetValueItems(items);
}

bool frmSubList_XM::FeeRate_AskDue(const std::shared_ptr<clsFile_XX>& file, std::int32_t lngFID, bool blnAsk) {
    if (!blnAsk && feeRateAsked_.lock() == file && feeRateAskedLink_ == lngFID) return false;
    feeRateAsked_ = file;
    feeRateAskedLink_ = lngFID;
    return true;
}

std::shared_ptr<dao::Recordset> frmSubList_XM::ItemRow() const {
    const auto file = SubListFile();
    if (!file || !file->rsList || !file->rsList->IsOpen()) return nullptr;
    const auto rs = file->rsList->Clone();
    // The file's rsList stands on its current item's row (clsFile_XX::WBS):
    // no search then, which after a renumbering of the file would index its
    // rows again.
    try {
        dao::Recordset& list = *file->rsList;
        if (!list.IsEOF() && !list.IsBOF() && list.Fields(QStringLiteral("WBS")).Value().ToString() == file->WBS()) {
            rs->SetBookmark(list.Bookmark());
            return rs;
        }
    } catch (const std::exception&) {
        // its row is gone: search
    }
    rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(file->WBS()));
    return rs->NoMatch() ? nullptr : rs;
}

void frmSubList_XM::ItemFlag_Set(const QString& tab, bool value) {
    const auto item = ItemRow();
    if (!item) return;
    const QString flag = SubListFlagOf(tab);
    if (item->Fields(flag).Value().ToBool() == value) return;
    item->Edit();
    item->Fields(flag) = value;
    item->Update();
}

void frmSubList_XM::Lines_Mark() {
    const auto file = SubListFile();
    if (!file) return;
    const QScopedValueRollback<bool> own(marking_, true);
    file->Changes_Mark(clsFile_XX::Change::SubItems);
}

// ---- the edit commands ---------------------------------------------------------------------

void frmSubList_XM::Data_Copy() {
    const QString key = SelectedTab();
    std::vector<std::int32_t> deids;
    const dao::RecordsetPtr rs = datSelected->Recordset();
    const grid::SelBookmarks& selected = tdbgSubList_XM->GetSelBookmarks();
    if (rs && rs->IsOpen() && key == kSubQuota) {
        // The selected lines in their order; none selected: the current line.
        std::vector<grid::Bookmark> rows;
        for (int i = 0; i < selected.Count(); ++i) rows.push_back(selected.Item(i));
        if (rows.empty() && !tdbgSubList_XM->GetBookmark().isEmpty()) rows.push_back(tdbgSubList_XM->GetBookmark());
        const dao::RecordsetPtr copy = rs->Clone();
        for (const grid::Bookmark& row : rows) {
            copy->SetBookmark(row);
            deids.push_back(copy->Fields(QStringLiteral("DEID")).Value().ToInt());
        }
    }
    // The pane's current row is the selection's last.
    if (selected.Count() > 0) tdbgSubList_XM->SetBookmark(selected.Item(selected.Count() - 1));
    SubList_Copy(key, deids);
}

void frmSubList_XM::Data_Paste() {
    const auto file = SubListFile();
    // No current item (its quota lines not opened): nothing to paste into.
    if (!file || !file->rsSubList || !file->rsSubList->IsOpen()) return;
    SubList_Paste(*file);
    datSelected->Refresh();
}

void frmSubList_XM::Data_Delete() {
    const QString key = SelectedTab();
    const dao::RecordsetPtr rs = datSelected->Recordset();
    if (!rs || !basMain::gclsDB_Tarvo) return;
    // The rows meant: the selected ones, else the current one (after the question).
    const int meant = std::max(1, tdbgSubList_XM->GetSelBookmarks().Count());
    {
        dao::Transaction trans(basMain::gclsDB_Tarvo->Database());
        // The pane writes the rows it shows and reads them again itself.
        dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
        try {
            const std::int16_t deleted = basPublic::Grid_Delete(rs.get(), *tdbgSubList_XM);
            if (deleted > 0 && deleted < meant) {
                // A row refused (its error shown): none of the rows goes.
                trans.Rollback();
                datSelected->Requery();
                return;
            }
            if (rs->RecordCount() == 0) ItemFlag_Set(key, false);
            const QString field = key == kSubQuota ? QStringLiteral("DECount") : QStringLiteral("ItemCount");
            const dao::RecordsetPtr rows = rs->Clone();
            std::int32_t n = 0;
            if (rows->RecordCount() > 0)
                for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                    ++n;
                    if (rows->Fields(field).Value().ToInt() == n && !rows->Fields(field).Value().IsNull()) continue;
                    rows->Edit();
                    rows->Fields(field) = n;
                    rows->Update();
                }
            trans.Commit();
        } catch (const platform::Error& e) {
            trans.Rollback();
            vb::ShowError(e);
        }
    }
    datSelected->Requery();
}

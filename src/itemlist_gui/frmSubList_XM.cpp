#include "itemlist_gui/frmSubList_XM.h"

#include <QFontMetrics>
#include <algorithm>

#include <QMdiSubWindow>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "itemlist_gui/frmFmlEdit.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"

namespace {

const QString kSubQuota = QStringLiteral("定额计算类");
const QString kSubSLDJ = QStringLiteral("数量单价类");
const QString kSubFml = QStringLiteral("列表计算类");

// Columns of the layout "Ration" by position.
enum RationColumn {
    kColDECount = 0,
    kColDECode = 1,
    kColName = 2,
    kColUnit = 3,
    kColValue = 4,
    kColFLNo = 5,
    kColTZText = 6,
    kColItemName = 7,
    kColUnitPrice = 8,
};

std::shared_ptr<clsFile_XX> SubListFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

// The open project keeps fee-rate files (every kind but the proposal
// estimate): the quota tab then shows "取费类" and offers its list.
bool SubListFeeRates() {
    return basMain::gclsProject && Kinds::RootShown(Kinds::Of(FType::FL), basMain::gclsProject->PType);
}

bool SubListHasRows(const dao::RecordsetPtr& rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0; }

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

// A clone of the shown rows on the row of the bookmark, or null.
dao::RecordsetPtr SubListRowAt(const dao::RecordsetPtr& rs, const grid::Bookmark& bookmark) {
    if (!rs || !rs->IsOpen() || bookmark.isEmpty()) return nullptr;
    dao::RecordsetPtr clone = rs->Clone();
    clone->SetBookmark(bookmark);
    return clone;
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
    on.LostFocus = [this] {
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
bool frmSubList_XM::Shown() const {
    if (isHidden()) return false;
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return !frame || !frame->isHidden();
}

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
    noticeFile_ = file;
    if (!file) return;
    itemNotice_ = connect(file.get(), &clsFile_XX::CurrentItemChanged, this, [this] { CurrentItem_Show(); });
    notice_ = connect(file.get(), &clsFile_XX::SubItemsChanged, this, [this] {
        // A pane whose unloading is pending shows nothing any more.
        if (!Exists() || &Instance() != this || SubListFile() != noticeFile_.lock()) return;
        try {
            datSelected_Requery();
        } catch (const std::exception&) {
            // the pane keeps the rows it shows
        }
    });
}

void frmSubList_XM::CurrentItem_Show() {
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
                if (!unit.IsNull())
                    if (grid::GridColumn* price = tdbgSubList_XM->Columns(kColUnitPrice))
                        price->SetCaption(UnitPriceCaption(unit.ToString()));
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

// ---- the grid's events -----------------------------------------------------------------------

// A. The quota tab checks a changed cell before it is stored; the other tabs
// take every value.
void frmSubList_XM::tdbgSubList_XM_BeforeColUpdate(int col, bool& cancel) {
    if (SelectedTab() != kSubQuota) return;
    grid::DataGrid& g = *tdbgSubList_XM;
    if (col == kColTZText) {
        cancel = true;
        return;
    }
    if (col != kColDECode && !vb::IsNumeric(g.Columns(kColDECode)->Value())) {
        vb::MsgBox(QStringLiteral("请首先在定额表号栏输入定额编号！"), vb::vbOKOnly);
        cancel = true;
        return;
    }
    if (col == kColDECount) {
        // A row number that is not a number is refused without a word.
        if (!vb::IsNumeric(platform::Variant(g.Columns(col)->Text()))) cancel = true;
        return;
    }
    if (col == kColDECode) {
        // A quota line without rates to price it: the question again.
        if (SubListFeeRates() && !basMain::blnFileAdding && !basMain::blnImporting && !basMain::blnGridUpdating)
            LoadFeeClassList(true);
        const QString text = g.Columns(col)->Text();
        if (QuotaCode_Check(text)) return;
        // Refused. Outside a commit the cell stays in editing with its text;
        // during one the code is never stored either: the cell returns to the
        // stored code (a new row is dropped) and the commit goes on.
        if (!basMain::blnGridUpdating) {
            cancel = true;
        } else if (g.IsAddNewRow()) {
            g.CancelEdit();
            cancel = true;
        } else {
            const auto row = SubListRowAt(datSelected->Recordset(), g.GetBookmark());
            g.Columns(col)->SetText(row ? row->Fields(QStringLiteral("DECode")).Value().ToString() : QString());
        }
        return;
    }
    if (col == kColValue) {
        const QString text = g.Columns(col)->Text();
        if (!vb::IsNumeric(platform::Variant(text))) {
            // During a commit the layer's field check refuses it with its error.
            if (!basMain::blnGridUpdating) cancel = true;
            return;
        }
        // A negative quantity is allowed (a deduction) but said once for the
        // value typed: "否" leaves the cell in editing.
        if (vb::CDbl(platform::Variant(text)) < 0) {
            const QString asked = QString::fromLatin1(g.GetBookmark().toHex()) + QLatin1Char('|') + text;
            if (asked != negativeAsked_) {
                if (vb::MsgBox(QStringLiteral("工程数量为负数，是否继续？"), vb::vbYesNo + vb::vbQuestion) != vb::vbYes) {
                    cancel = true;
                    return;
                }
                negativeAsked_ = asked;
            }
        }
        const auto row = SubListRowAt(datSelected->Recordset(), g.GetBookmark());
        const platform::Variant unit = row ? row->Fields(QStringLiteral("Unit")).Value() : platform::Variant::Null();
        if (unit.IsNull()) {
            vb::MsgBox(QStringLiteral("警告：定额单位不能为空值！"), vb::vbOKOnly);
            return;
        }
        // The quota unit's leading number: "100m2" 100, "m2" 0 (no conversion).
        const double prefix = vb::Val(unit.ToString());
        if (prefix != 0 && basMain::intConv == 1 && !basMain::blnImporting)
            g.Columns(col)->SetText(vb::Format(platform::Variant(vb::CDbl(platform::Variant(text)) / prefix),
                                               QStringLiteral("0.000")));
    }
}

// The code's standard library (by its size, never a supplementary one) is
// open in the project and holds it; otherwise "找不到定额 " & code for a number.
bool frmSubList_XM::QuotaCode_Check(const QString& text) {
    if (text.trimmed().isEmpty() || !vb::IsNumeric(platform::Variant(text))) return false;
    const double number = vb::CDbl(platform::Variant(text));
    if (number >= 1001 && number <= 10000000 && number == std::floor(number) && basMain::gclsProject) {
        const auto code = static_cast<std::int32_t>(number);
        const auto library = basMain::gclsProject->mFiles_DE().Item(basPublic::DEID_FileKey(code));
        if (library && library->IsExist(code)) return true;
    }
    if (text != codeRefused_) vb::MsgBox(QStringLiteral("找不到定额 ") + text, vb::vbOKOnly);
    codeRefused_ = text;
    return false;
}

// B. A changed cell was stored in the row.
void frmSubList_XM::tdbgSubList_XM_AfterColUpdate(int col) {
    grid::DataGrid& g = *tdbgSubList_XM;
    if (SelectedTab() != kSubQuota) {
        basPublic::Grid_Update(g);
        return;
    }
    if (col == kColDECount && !g.IsAddNewRow()) {
        Row_Move();
        return;
    }
    if (col == kColDECode && !g.IsAddNewRow() && g.DataChanged()) {
        const auto row = SubListRowAt(datSelected->Recordset(), g.GetBookmark());
        if (row && row->Fields(QStringLiteral("DECode")).Value().ToString() != g.Columns(col)->Value().ToString()) {
            QuotaCode_Change();
            return;
        }
    }
    basPublic::Grid_Update(g);
}

// B.2: the row moves from the number stored to the number typed; the rows in
// between make room. Row 4 of 5 typed as 2: rows 2 and 3 become 3 and 4, row 5
// stays; row 2 typed as 4: rows 3 and 4 become 2 and 3. A number outside 1..n
// is kept as typed. One transaction; then the rows are read again in order.
void frmSubList_XM::Row_Move() {
    grid::DataGrid& g = *tdbgSubList_XM;
    const dao::RecordsetPtr rs = datSelected->Recordset();
    if (!rs || !basMain::gclsDB_Tarvo) return;
    const grid::Bookmark moved = g.GetBookmark();
    const auto row = SubListRowAt(rs, moved);
    if (!row) return;
    const std::int32_t oldNo = row->Fields(QStringLiteral("DECount")).Value().ToInt();
    bool ok = true;
    {
        dao::Transaction trans(basMain::gclsDB_Tarvo->Database());
        try {
            const std::int32_t newNo = vb::CLng(g.Columns(kColDECount)->Value());
            const dao::RecordsetPtr rows = rs->Clone();
            if (newNo != oldNo && rows->RecordCount() > 0)
                for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                    if (rows->Bookmark() == moved) continue;
                    const std::int32_t n = rows->Fields(QStringLiteral("DECount")).Value().ToInt();
                    std::int32_t to = n;
                    if (newNo < oldNo && n >= newNo && n < oldNo) to = n + 1;
                    if (newNo > oldNo && n > oldNo && n <= newNo) to = n - 1;
                    if (to == n) continue;
                    rows->Edit();
                    rows->Fields(QStringLiteral("DECount")) = to;
                    rows->Update();
                }
            g.Update();
            trans.Commit();
        } catch (const platform::Error& e) {
            trans.Rollback();
            vb::ShowError(e);
            ok = false;
        }
    }
    if (!ok) g.CancelEdit();
    datSelected->Requery();
}

// B.3: an existing line got another code. In one transaction its consumption,
// mix and replacement rows go (SubList_Delete), the new code is stored and the
// code's standard library fills the line and adds the rows of the new quota;
// the quantity, the fee category and the adjustment fields stay. A library
// that does not fill the line (its message shown) rolls everything back: the
// line keeps its old code and rows.
void frmSubList_XM::QuotaCode_Change() {
    grid::DataGrid& g = *tdbgSubList_XM;
    const auto file = SubListFile();
    const dao::RecordsetPtr rs = datSelected->Recordset();
    if (!file || !rs || !basMain::gclsDB_Tarvo || !basMain::gclsProject) return;
    const grid::Bookmark bookmark = g.GetBookmark();
    const auto row = SubListRowAt(rs, bookmark);
    if (!row) return;
    const std::int32_t deid = row->Fields(QStringLiteral("DEID")).Value().ToInt();
    const auto code = static_cast<std::int32_t>(vb::CLng(g.Columns(kColDECode)->Value()));
    bool filled = false;
    {
        dao::Transaction trans(basMain::gclsDB_Tarvo->Database());
        try {
            basMain::gclsDB_Tarvo->SubList_Delete(deid);
            g.Update();
            rs->SetBookmark(bookmark);
            file->SetDEID(deid);
            const auto library = basMain::gclsProject->mFiles_DE().Item(basPublic::DEID_FileKey(code));
            if (library) {
                filled = library->SelectIn(code, *rs);
            } else {
                vb::MsgBox(QStringLiteral("找不到定额 ") + QString::number(code), vb::vbOKOnly);
            }
            if (filled)
                trans.Commit();
            else
                trans.Rollback();
        } catch (const platform::Error& e) {
            trans.Rollback();
            vb::ShowError(e);
        }
    }
    if (!filled) g.CancelEdit();
    datSelected->Refresh();
    g.SetBookmark(bookmark);
    file->SetDEID(deid);
    if (!filled) return;
    const auto now = SubListRowAt(rs, bookmark);
    if (now && !now->Fields(QStringLiteral("TZText")).Value().ToString().isEmpty())
        vb::MsgBox(QStringLiteral("更改定额后,您可能需要重新调整定额!"), vb::vbOKOnly);
}

// C. A new row belongs to the current item and takes the next number; a quota
// line the default fee category.
void frmSubList_XM::tdbgSubList_XM_OnAddNew() {
    const auto file = SubListFile();
    if (!file) return;
    grid::DataGrid& g = *tdbgSubList_XM;
    const int next = datSelected_RowCount() + 1;
    if (grid::GridColumn* c = g.Columns(QStringLiteral("FID"))) c->SetValue(file->FID());
    if (grid::GridColumn* c = g.Columns(QStringLiteral("WBS"))) c->SetValue(file->WBS());
    if (SelectedTab() == kSubQuota) {
        if (grid::GridColumn* c = g.Columns(kColFLNo)) c->SetValue(intDefaultFLNo);
        if (grid::GridColumn* c = g.Columns(kColDECount)) c->SetValue(next);
    } else if (grid::GridColumn* c = g.Columns(0)) {
        c->SetValue(next);  // "序号" ItemCount
    }
}

// D. The item gets the flag of the tab; a quota line is completed from its
// library while this pane is the main window's active child.
void frmSubList_XM::tdbgSubList_XM_AfterInsert() {
    const QString key = SelectedTab();
    try {
        if (datSelected_RowCount() > 0) ItemFlag_Set(key, true);
        if (basMain::blnImportingV5) return;
        const auto file = SubListFile();
        if (key == kSubQuota && file && ShellHost_Get().ActiveForm() == this) {
            file->SubList_AfterInsert(true);
            datSelected->Refresh();
        }
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

// E. A quota line that becomes current opens its consumption rows.
void frmSubList_XM::tdbgSubList_XM_RowColChange(const grid::Bookmark&) {
    grid::DataGrid& g = *tdbgSubList_XM;
    try {
        if (g.LoadedLayout() != QLatin1String("Ration") || g.IsAddNewRow() || g.Row() < 0) return;
        const dao::RecordsetPtr rs = datSelected->Recordset();
        if (!SubListHasRows(rs)) return;
        const grid::Bookmark now = g.GetBookmark();
        if (now.isEmpty() || (hadRow_ && now == lastBookmark_)) return;
        hadRow_ = true;
        lastBookmark_ = now;
        const auto file = SubListFile();
        const auto row = SubListRowAt(rs, now);
        if (file && row) file->SetDEID(row->Fields(QStringLiteral("DEID")).Value().ToInt());
    } catch (const dao::DbError& e) {
        if (e.Number() != dao::errObjectInvalid) vb::ShowError(e);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

bool frmSubList_XM::MoveColumn(int step, int times) {
    grid::DataGrid& g = *tdbgSubList_XM;
    for (int i = 0; i < times; ++i) {
        int col = g.Col() + step;
        while (col >= 0 && col < g.ColumnCount() && !g.Columns(col)->Visible()) col += step;
        if (col < 0 || col >= g.ColumnCount()) return true;
        if (!g.MoveTo(g.Row(), col)) return false;
    }
    return true;
}

// F. Enter walks a quota line: code -> quantity -> fee category -> code of the
// next row (kind without fee-rate files: quantity -> next row); a fee category
// of 0, none or above 100 is refused. Other tabs: one cell to the right.
void frmSubList_XM::tdbgSubList_XM_KeyDown(int& keyCode) {
    vb::DoEvents();
    if (keyCode != grid::vbKeyReturn) return;
    keyCode = 0;
    grid::DataGrid& g = *tdbgSubList_XM;
    try {
        if (SelectedTab() != kSubQuota) {
            MoveColumn(1, 1);
            return;
        }
        const int col = g.Col();
        if (col == kColDECode) {
            // A code refused keeps the cell: no second try of the same text.
            if (MoveColumn(1, 2)) MoveColumn(1, 1);
            return;
        }
        if (col == kColFLNo) {
            if (!SubListFeeRates()) return;
            double category = vb::Val(g.Columns(kColFLNo)->Text());
            if (category > 100) category = 0;
            intDefaultFLNo = vb::CInt(platform::Variant(category));
            if (intDefaultFLNo == 0) {
                vb::MsgBox(QStringLiteral("请输入综合费率取费类别！"), vb::vbOKOnly);
                g.GiveFocus();
                return;
            }
        } else if (!(col == kColValue && !SubListFeeRates())) {
            MoveColumn(1, 1);
            return;
        }
        if (g.IsAddNewRow()) return;
        if (!g.MoveTo(g.Row() + 1, g.Col())) return;
        g.Update();
        MoveColumn(-1, 4);
        if (g.Col() != kColDECode) MoveColumn(-1, 4);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

// G. The formula cell's button opens the formula editor.
void frmSubList_XM::tdbgSubList_XM_ButtonClick() {
    if (SelectedTab() == kSubFml) frmFmlEdit::Run(*tdbgSubList_XM);
}

// ---- cell tips and the unit-price column -------------------------------------------------

void frmSubList_XM::tdbgSubList_XM_FetchCellTips(int col, int row, QString& tip, grid::TipStyle& style) {
    style.wordWrap = true;
    tip.clear();
    const QString key = SelectedTab();
    if (key != kSubQuota || row < 0) {
        if (key == kSubQuota)
            tip = QStringLiteral("要增加定额项，请在空记录行输入定额号或进入定额文件选择");
        else if (key == kSubSLDJ)
            tip = QStringLiteral("要增加数量×单价项，请在空记录行输入名称、单位、数量、单价");
        else if (key == kSubFml)
            tip = QStringLiteral("要增加公式计算项，请在空记录行输入名称、计算公式");
        return;
    }
    const auto line = SubListRowAt(datSelected->Recordset(), tdbgSubList_XM->RowBookmark(row));
    if (!line || !basMain::gclsDB_Tarvo) return;
    const platform::Variant code = line->Fields(QStringLiteral("DECode")).Value();
    const std::int32_t deid = line->Fields(QStringLiteral("DEID")).Value().ToInt();
    const QString crlf = QStringLiteral("\r\n");
    if (col == kColDECode || col == kColName) {
        clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
        const auto mixes = db.TZPB_SJ_Load(deid);
        if (SubListHasRows(mixes))
            for (mixes->MoveFirst(); !mixes->IsEOF(); mixes->MoveNext())
                tip += mixes->Fields(QStringLiteral("DEPBName")).Value().ToString() + QStringLiteral(" ") +
                       mixes->Fields(QStringLiteral("DEPBValue")).Value().ToString() + crlf;
        const auto rows = db.Value_Select(deid);
        if (SubListHasRows(rows))
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                if (!tip.isEmpty()) tip += crlf;
                tip += rows->Fields(QStringLiteral("RCJCode")).Value().ToString() + QStringLiteral(" ") +
                       rows->Fields(QStringLiteral("Name")).Value().ToString() + QStringLiteral(" ") +
                       rows->Fields(QStringLiteral("Unit")).Value().ToString() + QStringLiteral(" ") +
                       vb::Format(rows->Fields(QStringLiteral("DEValue")).Value(), QStringLiteral("0.000"));
            }
    } else if (col == kColFLNo) {
        const platform::Variant flNo = line->Fields(QStringLiteral("FLNo")).Value();
        if (flNo.IsMissing()) return;
        const int n = flNo.ToInt();
        if (n >= 0 && n < 13) tip = basMain::strFLClassTip[static_cast<size_t>(n)];
    } else if (col == kColItemName) {
        // The section of a quota: the first 4 digits of a budget code (library
        // 1), the first 3 of an estimate code (library 2).
        if (code.IsMissing() || !basMain::gclsProject) return;
        const std::int32_t fidDE = line->Fields(QStringLiteral("FID_DE")).Value().ToInt();
        QString libraryKey;
        int digits = 0;
        if (fidDE == 1) {
            libraryKey = basPublic::File_Key(FType::YSDE, 1);
            digits = 4;
        } else if (fidDE == 2) {
            libraryKey = basPublic::File_Key(FType::GSDE, 2);
            digits = 3;
        } else {
            return;
        }
        const auto library = basMain::gclsProject->mFiles_DE().Item(libraryKey);
        if (!library) return;
        const dao::RecordsetPtr texts = library->Table_Get(QStringLiteral("TipText"));
        if (!texts) return;
        const QString section = QString::number(code.ToInt()).left(digits);
        texts->Seek(QStringLiteral("="), {section.toInt()});
        if (texts->NoMatch()) return;
        tip = QStringLiteral("【工作内容】") + texts->Fields(QStringLiteral("Context")).Value().ToString() + crlf + crlf +
              QStringLiteral("【附注】") + texts->Fields(QStringLiteral("Note")).Value().ToString();
    }
}

// Column 8 of the quota tab: the line's total over the item's quantity,
// unrounded (8 and 500 show 62.50 through the column's "0.00"); blank when the
// item's quantity is 0 or empty, or the line has no total.
void frmSubList_XM::tdbgSubList_XM_UnboundColumnFetch(const grid::Bookmark& row, int col, platform::Variant& value) {
    if (SelectedTab() != kSubQuota || col != kColUnitPrice) return;
    const auto item = ItemRow();
    if (!item) return;
    const platform::Variant quantity = item->Fields(QStringLiteral("SLValue1")).Value();
    if (quantity.IsMissing() || quantity.ToDouble() == 0) return;
    const auto line = SubListRowAt(datSelected->Recordset(), row);
    if (!line) return;
    const platform::Variant total = line->Fields(QStringLiteral("JAValue")).Value();
    if (total.IsMissing()) return;
    value = platform::Variant(total.ToDouble() / quantity.ToDouble());
}

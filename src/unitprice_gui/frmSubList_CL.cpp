/*
 * Computes and edits the build-up of material prices in two grids: an upper one with the
 * materials, freight legs or sources of the tab chosen, and a lower one with the quotas of the
 * current leg or source. A tab click sets the columns, binds the file's recordset and lets
 * QuotaGrid_Follow load the quotas for the current row; a row change repeats that last step. The
 * selected file carries the shared state: intCLCode (material) and strWhere (place) key what is
 * loaded and added. Edits are told through djgui::Written with ownWrite_ raised, so the pane does
 * not answer its own notice.
 */
#include "unitprice_gui/frmSubList_CL.h"

#include <QApplication>

#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/HiddenColumns.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/DJPanesGui.h"
#include "unitprice_gui/frmList_DJ.h"

namespace {

// Each string is both the key and the caption of its tab, and the branches on the tab compare
// SelectedKey() with it, so a changed caption changes the key too.
const QString kDJ = QStringLiteral("单价计算");
const QString kYF = QStringLiteral("运费计算");
const QString kYJ = QStringLiteral("原价计算");

// "CLComput": every computed material; the budget price and the computed
// losses and charges are locked.
const grid::ColumnDesc kCLComput[] = {{u"代号", "Code", 600, "", 0, true},
                                      {u"名称", "Name", 1600, "", 0, true},
                                      {u"预算价", "Value", 900, "0.00", 0, true},
                                      {u"原价", "GYValue", 900, "0.00"},
                                      {u"供应地点", "Where", 1200},
                                      grid::QuantityColumn({u"单位毛重(吨)", "MZValue", 1000, "0.00000"}),
                                      {u"单位运费", "YFValue", 900, "0.00"},
                                      grid::QuantityColumn({u"装卸次数", "ZXCount", 800}),
                                      grid::RateColumn({u"装卸一次损耗率", "ZXRate", 1100}),
                                      grid::RateColumn({u"场外运输损耗率", "SHRate", 1100}),
                                      {u"场外运输损耗", "SHValue", 1000, "0.00", 0, true},
                                      grid::RateColumn({u"采购及保管费率", "BGRate", 1100}),
                                      {u"采购及保管费", "BGValue", 1000, "0.00", 0, true},
                                      {u" 包装品 回收价值", "HSValue", 1000, "0.00"}};
// "CLYFComput": the eight columns of a leg, its share, the computed freight and the note.
const grid::ColumnDesc kCLYFComput[] = {{u"起迄地点", "Where", 1600},
                                        {u"运输工具", "ToolNo", 900},
                                        {u"t·km运价", "t_kmDJ", 900},
                                        grid::QuantityColumn({u"km运距", "kmValue", 800}),
                                        {u"装卸费单价", "ZXDJ", 900},
                                        grid::QuantityColumn({u"装卸次数", "ZXCount", 800}),
                                        {u"其他费用", "QTDJ", 800},
                                        grid::RateColumn({u"运价增加%", "AddRate", 900}),
                                        grid::RateColumn({u"运量比例", "SLRate", 800}),
                                        {u"单位运费", "YFValue", 900, "0.00", 0, true},
                                        {u"备注", "fmlNote", 1600, "", 0, true}};
// "CLYJComput": a source, its share and price, then the computed values.
const grid::ColumnDesc kCLYJComput[] = {{u"料场名称", "Where", 1600},
                                        grid::RateColumn({u"供应比例", "SLRate", 800}),
                                        {u"料场单价", "DJValue", 900},
                                        {u"现场经费", "XCValue", 900, "0.00", 0, true},
                                        {u"原价", "GYValue", 900, "0.00", 0, true},
                                        {u"备注", "fmlNote", 1600, "", 0, true}};

// The position is the number stored in ToolNo: 0 is 自办运输, the one tool whose legs have quotas, and
// 2 is 汽车. Reordering would give stored legs another tool.
const char16_t* const kTools[] = {u"自办运输", u"火车", u"汽车", u"船舶", u"马车", u"手推车", u"拖拉机"};

// Replaces all columns, hidden ones included, so hidden key columns have to be added again after
// each call.
void Build(grid::DataGrid& grid, std::span<const grid::ColumnDesc> columns) {
    grid.ClearColumns();
    grid::AddColumns(grid, columns);
}

// A null recordset counts as empty. EOF and BOF hold together only when there are no rows, so a
// recordset that has run past its last row still counts as filled.
bool NotEmpty(const dao::RecordsetPtr& rs) { return rs && !(rs->IsEOF() && rs->IsBOF()); }

// Writes through the grid's column, so the value belongs to the row being added. A column the grid
// does not have is passed over without an error.
void SetHidden(grid::DataGrid& grid, const char* field, const platform::Variant& value) {
    if (grid::GridColumn* column = grid.Columns(QString::fromLatin1(field))) column->SetValue(value);
}

// The whole trimmed text has to be a number: "12.5" and "1e3" pass, while an empty text and
// "1-10-1" do not.
bool IsDecimal(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Runs a step whose failure is passed over (the row change's steps).
template <class F>
void Quietly(F&& step) {
    // Only platform::Error stops here; other exceptions go on to the caller. What the step did
    // before it failed stays done, and the rest of that step is skipped.
    try {
        step();
    } catch (const platform::Error&) {
        // passed over: the next step still runs
    }
}

}  // namespace

// Both grids have LostFocus handlers that reach into this window, and Qt can move the focus while
// the child widgets are destroyed, so the handlers go first.
frmSubList_CL::~frmSubList_CL() { grid::FocusHandlers_LetGo(*this); }

// Builds the controls and their handlers but binds no data: that waits for tbSubList_CL_Click. The
// tab handlers are set last, so adding the tabs above cannot run them.
frmSubList_CL::frmSubList_CL() {
    setObjectName(QStringLiteral("frmSubList_CL"));
    setWindowTitle(QStringLiteral("材料单价计算"));
    setWindowFlags(Qt::FramelessWindowHint);

    tbSubList_CL = new grid::TabStrip(this);
    tbSubList_CL->setObjectName(QStringLiteral("tbSubList_CL"));
    for (const QString& tab : {kDJ, kYF, kYJ}) tbSubList_CL->AddTab(tab, tab);
    datSubList_CL = new grid::DataControl(this);
    datSubList_CL->setObjectName(QStringLiteral("datSubList_CL"));
    tdbgSubList_CL = new grid::DataGrid(this);
    tdbgSubList_CL->setObjectName(QStringLiteral("tdbgSubList_CL"));
    datCLComput_DE = new grid::DataControl(this);
    datCLComput_DE->setObjectName(QStringLiteral("datCLComput_DE"));
    tdbgCLComput_DE = new grid::DataGrid(this);
    tdbgCLComput_DE->setObjectName(QStringLiteral("tdbgCLComput_DE"));
    tdbgCLComput_DE->setVisible(false);

    // The positions count: tdbgCLComput_DE_BeforeColUpdate takes column 0 for the quota number and
    // column 3 for the quantity.
    static const grid::ColumnDesc quotas[] = {{u"定额号", "DECode", 1000},
                                              {u"工程细目", "SubItemName", 2400, "", 0, true},
                                              {u"定额单位", "Unit", 800, "", 0, true},
                                              grid::QuantityColumn({u"工程数量", "Value", 900, "0.0000"}),
                                              {u"高原施工取费类", "FLNo", 1200},
                                              grid::QuantityColumn({u"辅助定额调整量", "TZText", 1200}),
                                              {u"工程项目", "ItemName", 1600}};
    Build(*tdbgCLComput_DE, quotas);
    // These three tie a quota to its material and its leg or source. OnAddNew fills them, and the
    // tip reads the same fields from the recordset.
    grid::AddHiddenColumns(*tdbgCLComput_DE, {"FID", "Code", "Where"});
    tdbgCLComput_DE->SetAllowAddNew(true);
    Build(*tdbgSubList_CL, kCLComput);
    for (grid::DataGrid* grid : {tdbgSubList_CL, tdbgCLComput_DE}) {
        grid->SetAllowDelete(false);  // rows go through Data_Delete only, the Delete key included
        grid->on.ColResize = [grid](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(*grid, col); };
        grid->on.KeyDown = [this, grid](int& keyCode, int shift) {
            // While a cell is being edited, or with a modifier held, the key keeps its usual
            // meaning. Otherwise Data_Delete decides by selection and focus which grid is meant,
            // whichever grid got the key.
            if (keyCode != grid::vbKeyDelete || shift != 0 || grid->EditActive()) return;
            // A zeroed key code keeps the grid from handling the key a second time.
            keyCode = 0;
            Data_Delete();
        };
    }
    grid::DataGrid::Handlers& upper = tdbgSubList_CL->on;
    upper.RowColChange = [this](const grid::Bookmark& lastRow, int) { tdbgSubList_CL_RowColChange(lastRow); };
    upper.AfterColEdit = [this](int col) { tdbgSubList_CL_AfterColEdit(col); };
    upper.BeforeColUpdate = [this](int col, const platform::Variant& old, bool& cancel) {
        tdbgSubList_CL_BeforeColUpdate(col, old, cancel);
    };
    upper.ComboSelect = [this](int col) { tdbgSubList_CL_ComboSelect(col); };
    // A new leg or source shows the quota grid, bound to its (still empty)
    // quotas so that the first quota can be typed at once.
    upper.AfterInsert = [this] {
        // ownWrite_ is raised while the change is told; the PricesChanged handler in Notice_Follow
        // returns on it, so the rows are not read again in the middle of this insert.
        djgui::Written(ownWrite_, clsFile_DJ::Change::Prices);
        const QString tab = tbSubList_CL->SelectedKey();
        if (tab == kDJ) return;
        QuotaGrid_Follow();
        // isVisibleTo asks whether the grid itself is hidden, whether or not the pane is on screen
        // at the moment. If QuotaGrid_Follow has already shown it, nothing is left to do.
        if (tdbgCLComput_DE->isVisibleTo(this)) return;
        QuotaGrid_Show(true, tab == kYJ ? 2 : 1);
        if (datCLComput_DE->Recordset()) tdbgCLComput_DE->Refresh();
    };
    // A new row belongs to the current material, which joins the computation
    // first when it is not in it.
    upper.OnAddNew = [this] {
        clsFile_DJ* file = djgui::SelectedFile();
        if (!file) return;
        Quietly([&] {
            if (!file->rsCLComput) return;
            file->rsCLComput->FindFirst(QStringLiteral("Code = ") + QString::number(file->intCLCode));
            // After the insert the recordset has to be read again before it can contain the new
            // material; the second search then stands on it.
            if (file->rsCLComput->NoMatch()) {
                file->CLComput_Insert(file->intCLCode);
                file->rsCLComput->Requery();
                file->rsCLComput->FindFirst(QStringLiteral("Code = ") + QString::number(file->intCLCode));
            }
        });
        // The keys are set even when the step above failed, since Quietly passes its error over.
        // They come from the file, not from the row the grid stood on before.
        SetHidden(*tdbgSubList_CL, "FID", file->FID());
        SetHidden(*tdbgSubList_CL, "Code", file->intCLCode);
    };
    // A material's, leg's or source's figures typed: the price list and the
    // file's reports follow the mark.
    upper.AfterUpdate = [this] { djgui::Written(ownWrite_, clsFile_DJ::Change::Prices); };
    // While the new-row line is current the focus loss commits nothing, so a leg or source just
    // begun is not saved by moving to another control.
    upper.LostFocus = [this] {
        if (!tdbgSubList_CL->IsAddNewRow()) basPublic::Grid_Update(*tdbgSubList_CL);
    };
    upper.MouseDown = [](int button, int shift, int, int) {
        basMain::PopMenu(button, shift, QStringLiteral("tdbgSubList_CL"));
    };
    grid::DataGrid::Handlers& quota = tdbgCLComput_DE->on;
    // strWhere is the place of the current leg or source, set by QuotaGrid_Follow on a row change
    // and by AfterColEdit when the place is typed. A stale value would attach the quota to another
    // leg or source.
    quota.OnAddNew = [this] {
        clsFile_DJ* file = djgui::SelectedFile();
        if (!file) return;
        SetHidden(*tdbgCLComput_DE, "FID", file->FID());
        SetHidden(*tdbgCLComput_DE, "Code", file->intCLCode);
        SetHidden(*tdbgCLComput_DE, "Where", file->strWhere);
    };
    quota.BeforeColUpdate = [this](int col, const platform::Variant&, bool& cancel) {
        tdbgCLComput_DE_BeforeColUpdate(col, cancel);
    };
    // The new quota row is completed from its library while the pane is the
    // active window.
    // A quota typed, added or completed: the material's price follows from
    // its quotas, so the price list and the file's reports follow the mark.
    quota.AfterInsert = [this] {
        clsFile_DJ* file = djgui::SelectedFile();
        if (file && ShellHost_Get().ActiveForm() == this) {
            // Set again before the completion so that it agrees with the tab shown: 2 for the
            // quotas of a source, 1 for those of a leg.
            basMain::intDESelectTo = static_cast<std::int16_t>(tbSubList_CL->SelectedKey() == kYJ ? 2 : 1);
            file->SubList_AfterInsert(true);
            tdbgCLComput_DE->Refresh();
        }
        // Outside the condition: the new row changes the price even when it was not completed
        // here.
        djgui::Written(ownWrite_, clsFile_DJ::Change::Prices);
    };
    quota.AfterUpdate = [this] { djgui::Written(ownWrite_, clsFile_DJ::Change::Prices); };
    // The row is committed after every cell, not just on leaving it, so the price change is told
    // through AfterUpdate at once.
    quota.AfterColEdit = [this](int) { basPublic::Grid_Update(*tdbgCLComput_DE); };
    // Losing the focus saves the row directly; a refusal is shown as a failed
    // commit and the row stays in edit.
    quota.LostFocus = [this] {
        try {
            tdbgCLComput_DE->Update();
        } catch (const platform::Error& e) {
            vb::ShowError(e);
        }
    };
    quota.FetchCellTips = [this](int, int, int row, QString& tip, bool, grid::TipStyle& style) {
        style.wordWrap = true;
        tip = tdbgCLComput_DE_Tip(row);
    };
    tbSubList_CL->on.BeforeClick = [this](bool& cancel) { tbSubList_CL_BeforeClick(cancel); };
    tbSubList_CL->on.Click = [this] { tbSubList_CL_Click(); };
}

// Sets up the upper grid for a tab, before any data is bound to it. Other methods address columns
// by number (0 the place, 1 the tool, 2 to 7 the leg's figures), so a layout from the file has to
// keep the same order as the built-in tables.
void frmSubList_CL::Columns_Set(const QString& tab) {
    // The tab's layout of the program folder's SubList_CL.grx ("CLComput",
    // "CLYFComput", "CLYJComput"); without the file the same columns are built here.
    const QString layout = tab == kYF   ? QStringLiteral("CLYFComput")
                           : tab == kYJ ? QStringLiteral("CLYJComput")
                                        : QStringLiteral("CLComput");
    // The columns' views are reset once, when they are all set.
    const grid::DataGrid::ColumnsUpdate batch(*tdbgSubList_CL);
    bool loaded = false;
    try {
        // The name is appended without a separator, so strAppPath has to end with one.
        tdbgSubList_CL->SetLayoutFileName(basMain::strAppPath + QStringLiteral("SubList_CL.grx"));
        tdbgSubList_CL->SetLayoutName(layout);
        tdbgSubList_CL->LoadLayout();
        // The grid has to report the very layout asked for. A file that lacks this tab's layout
        // therefore leads to the built-in columns, just as a missing file does.
        loaded = tdbgSubList_CL->LoadedLayout() == layout;
    } catch (const platform::Error&) {
        loaded = false;  // no layout file: the built-in columns
    }
    if (tab == kYF) {
        if (!loaded) {
            Build(*tdbgSubList_CL, kCLYFComput);
            grid::ValueItems tools;
            tools.presentation = grid::ValuePresentation::DropdownList;
            tools.translate = true;
            // With translate set the cell shows the name while the number is stored, so ToolNo 2
            // reads 汽车. The bound 7 is the length of kTools and has to follow it.
            for (int i = 0; i < 7; ++i) tools.Add(platform::Variant(i), QString::fromUtf16(kTools[i]));
            tdbgSubList_CL->Columns(1)->SetValueItems(tools);
            // Added after Build, which clears everything. OnAddNew writes the new row's keys
            // through these two columns.
            grid::AddHiddenColumns(*tdbgSubList_CL, {"FID", "Code"});
        }
        tdbgCLComput_DE->SetCaption(QStringLiteral("t·km运价计算（自办运输定额）"));
    } else if (tab == kYJ) {
        if (!loaded) {
            Build(*tdbgSubList_CL, kCLYJComput);
            grid::AddHiddenColumns(*tdbgSubList_CL, {"FID", "Code"});
        }
        tdbgCLComput_DE->SetCaption(QStringLiteral("料场价计算（自采料定额）"));
    } else if (!loaded) {
        // No hidden keys are needed here: no rows are added on this tab, and Data_Delete reads FID
        // and Code from the recordset.
        Build(*tdbgSubList_CL, kCLComput);
    }
    // Legs and sources are added on the new-row line; materials come in through
    // "添加计算材料" (a new row would collide with the material's key).
    tdbgSubList_CL->SetAllowAddNew(tab != kDJ);
}

// Places both grids inside the strip's client area. Halves are taken in twips and converted to
// pixels afterwards, as the strip reports its client area in twips.
void frmSubList_CL::Grids_Place() {
    const int left = grid::DataGrid::TwipsToPixels(tbSubList_CL->ClientLeft());
    const int top = grid::DataGrid::TwipsToPixels(tbSubList_CL->ClientTop());
    const int w = grid::DataGrid::TwipsToPixels(tbSubList_CL->ClientWidth());
    const int hTwips = tbSubList_CL->ClientHeight();
    const int h = grid::DataGrid::TwipsToPixels(hTwips);
    // The price tab has no quotas, so its grid takes the full height. Elsewhere the height is
    // split whether or not the quota grid is showing: of 6000 twips the upper grid gets 2950 and
    // the lower one starts at 3000, leaving a gap of 50. Below 100 twips the upper height would
    // turn negative and is held at 0.
    if (tbSubList_CL->SelectedKey() == kDJ)
        tdbgSubList_CL->setGeometry(left, top, w, h);
    else
        tdbgSubList_CL->setGeometry(left, top, w, qMax(0, grid::DataGrid::TwipsToPixels(hTwips / 2 - 50)));
    // Placed even while hidden, so that showing it later takes no more than QuotaGrid_Show.
    tdbgCLComput_DE->setGeometry(left, top + grid::DataGrid::TwipsToPixels(hTwips / 2), w,
                                 grid::DataGrid::TwipsToPixels(hTwips / 2));
}

void frmSubList_CL::Form_Resize() {
    // An unchanged size ends here without placing the grids. A tab change, which alters the split
    // at the same size, therefore calls Grids_Place itself.
    if (tbSubList_CL->geometry() == rect()) return;
    tbSubList_CL->setGeometry(rect());
    Grids_Place();
}

void frmSubList_CL::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Visibility and the shared basMain::intDESelectTo change together. Callers pass 0 when hiding, 1
// for the quotas of a leg and 2 for those of a source.
void frmSubList_CL::QuotaGrid_Show(bool show, int selectTo) {
    tdbgCLComput_DE->setVisible(show);
    basMain::intDESelectTo = static_cast<std::int16_t>(selectTo);
}

// Commits open edits before the tab changes, since the click replaces the upper grid's columns and
// data. A refused commit cancels the change and the row stays in front of the user.
void frmSubList_CL::tbSubList_CL_BeforeClick(bool& cancel) {
    if (!basPublic::Grid_Update(*tdbgSubList_CL)) {
        cancel = true;
        return;
    }
    // shownTab_ is the tab recorded by the last click, that is the one being left. On the price
    // tab, or before the first click, there is no quota row to commit.
    if ((shownTab_ == kYF || shownTab_ == kYJ) && !basPublic::Grid_Update(*tdbgCLComput_DE)) cancel = true;
}

// Shows a tab in a fixed order: follow the file's notices, set the columns, place the grids, bind
// the data, then load the quotas of the current row. PricesChanged calls it as well, to bind lists
// it has just loaded. Without a selected file it stops after the layout.
void frmSubList_CL::tbSubList_CL_Click() {
    const QString tab = tbSubList_CL->SelectedKey();
    shownTab_ = tab;
    clsFile_DJ* file = djgui::SelectedFile();
    Notice_Follow(file);
    // Every step's error is passed over: a failed step leaves the next to run.
    tdbgSubList_CL->setVisible(false);
    try {
        Columns_Set(tab);
    } catch (const platform::Error&) {
    }
    Grids_Place();
    tdbgSubList_CL->setVisible(true);
    if (!file) return;
    try {
        if (tab == kYJ) {
            if (file->rsCLYJ_List) file->rsCLYJ_List->Requery();
            datSubList_CL->SetRecordset(file->rsCLYJ_List);
            tdbgSubList_CL->SetDataSource(datSubList_CL);
            // Pending events run before QuotaGrid_Follow reads the grid's current row and its
            // cells. Other handlers may therefore run inside this call.
            vb::DoEvents();
            QuotaGrid_Follow();
        } else if (tab == kYF) {
            // Has to come after Columns_Set, which rebuilds column 0 and would drop the list of
            // places put on it.
            optYFSet();
            if (file->rsCLYF_List) file->rsCLYF_List->Requery();
            datSubList_CL->SetRecordset(file->rsCLYF_List);
            tdbgSubList_CL->SetDataSource(datSubList_CL);
            vb::DoEvents();
            QuotaGrid_Follow();
        } else {
            QuotaGrid_Show(false, 0);
            datSubList_CL->SetRecordset(file->rsCLComput);
            tdbgSubList_CL->SetDataSource(datSubList_CL);
            // Legs and sources belong to a computed material, so with none the other tabs cannot
            // be reached. The grids are children of the window, not of the strip, and stay usable
            // while it is disabled.
            tbSubList_CL->setEnabled(NotEmpty(file->rsCLComput));
        }
    } catch (const platform::Error&) {
    }
    tdbgSubList_CL->setVisible(true);
}

// Moves both connections to the given file. The early return for the same file matters because
// every tab click comes through here: connecting again would run each handler twice per notice. A
// null file leaves the pane listening to nothing.
void frmSubList_CL::Notice_Follow(clsFile_DJ* file) {
    if (noticeFile_ == file) return;
    disconnect(notice_);
    disconnect(pricesNotice_);
    noticeFile_ = file;
    if (!file) return;
    // A material joined the computation or left it: the tabs follow, and the
    // materials shown are read again on the file's current material.
    notice_ = connect(file, &clsFile_DJ::MaterialsChanged, this, [this] {
        clsFile_DJ* shown = noticeFile_;
        // A notice from a file that is no longer the selected one is ignored, as the grids and
        // intCLCode are read for the selected file.
        if (!shown || djgui::SelectedFile() != shown) return;
        // With legs or sources on show their rows stay as they are; the materials are bound again
        // when their tab is clicked.
        if (tbSubList_CL->SelectedKey() != kDJ) {
            tbSubList_CL->setEnabled(true);
            return;
        }
        Quietly([&] {
            datSubList_CL->Requery();
            const dao::RecordsetPtr materials = datSubList_CL->Recordset();
            if (!materials) return;
            // The search runs on a clone, which shares its bookmarks with the original, so the
            // grid moves once, to the material found, and not at all when there is none.
            const auto look = materials->Clone();
            look->FindFirst(QStringLiteral("Code = ") + QString::number(shown->intCLCode));
            if (!look->NoMatch()) tdbgSubList_CL->SetBookmark(look->Bookmark());
        });
        // Evaluated after the requery: removing the last material disables the tabs, and the first
        // one to join enables them.
        tbSubList_CL->setEnabled(NotEmpty(datSubList_CL->Recordset()));
    });
    // The prices were written anew: the tab shown reads its rows again, the
    // legs and sources of the file's current material with their quotas.
    pricesNotice_ = connect(file, &clsFile_DJ::PricesChanged, this, [this] {
        if (ownWrite_ || !noticeFile_ || djgui::SelectedFile() != noticeFile_) return;
        if (tbSubList_CL->SelectedKey() == kDJ) {
            // The row is found again by its Code, so the user stays on the same material although
            // the rows are new.
            djgui::Requery_Keep(*datSubList_CL, *tdbgSubList_CL, QStringLiteral("Code"));
            return;
        }
        Quietly([&] {
            clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
            clsFile_DJ& shown = *noticeFile_;
            // New recordsets are loaded instead of requerying the old ones, because intCLCode may
            // have changed since those were opened.
            if (tbSubList_CL->SelectedKey() == kYF)
                shown.rsCLYF_List = unitprice::CLYF_List_Load(db, shown.FID(), shown.intCLCode);
            else
                shown.rsCLYJ_List = unitprice::CLYJ_List_Load(db, shown.FID(), shown.intCLCode);
        });
        // Binds whatever the file now holds. If the load above failed, that is the list from
        // before, which the click requeries.
        tbSubList_CL_Click();
    });
}

// Offers the places saved by SaveCLYF as a drop-down on the place column of the freight tab. With
// nothing saved the column is left as Columns_Set made it.
void frmSubList_CL::optYFSet() {
    if (!basMain::gclsDB_Tarvo) return;
    const dao::RecordsetPtr saved = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT [Where] FROM CLYFSave ORDER BY [Where], ToolNo"), dao::dbOpenSnapshot);
    if (saved->IsEOF()) return;
    grid::GridColumn* place = tdbgSubList_CL->Columns(0);
    if (!place) return;
    grid::ValueItems items;
    items.presentation = grid::ValuePresentation::ComboBox;
    items.maxComboItems = 20;
    for (; !saved->IsEOF(); saved->MoveNext()) items.Add(saved->Fields(0).Value());
    place->SetValueItems(items);
}

// Keeps the current leg's figures for reuse, one record per place and tool in CLYFSave. Saving the
// same place with tool 2 twice leaves one record with the second set of figures;
// tdbgSubList_CL_ComboSelect reads it back.
void frmSubList_CL::SaveCLYF() {
    if (tbSubList_CL->SelectedKey() != kYF) return;
    const dao::RecordsetPtr rs = datSubList_CL->Recordset();
    if (!NotEmpty(rs) || !basMain::gclsDB_Tarvo) return;
    // Typed values reach the recordset only with the commit, and the figures below are read from
    // the recordset, not from the cells.
    basPublic::Grid_Update(*tdbgSubList_CL);
    // Checked again because the commit can leave the recordset without a current row, and reading
    // a field would then fail.
    if (rs->IsEOF() || rs->IsBOF()) return;
    try {
        const dao::RecordsetPtr tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("CLYFSave"));
        const platform::Variant where = rs->Fields(QStringLiteral("Where")).Value();
        const platform::Variant tool = rs->Fields(QStringLiteral("ToolNo")).Value();
        // An empty place is looked up and stored as an empty string, so the key has a value in
        // both parts.
        const QString place = where.IsMissing() ? QString() : where.ToString();
        tbl->Seek(QStringLiteral("="), {place, tool.ToInt()});
        if (tbl->NoMatch()) {
            // The new place joins the list at once (appended: no entry is lost).
            if (grid::GridColumn* column = tdbgSubList_CL->Columns(0)) {
                grid::ValueItems items = column->GetValueItems();
                items.Add(platform::Variant(place));
                column->SetValueItems(items);
            }
            tbl->AddNew();
            tbl->Fields(QStringLiteral("Where")) = platform::Variant(place);
            tbl->Fields(QStringLiteral("ToolNo")) = tool;
        } else {
            tbl->Edit();
        }
        // Only the figures that go with a place and tool are kept. The share SLRate belongs to the
        // single material and is left out.
        for (const char* field : {"t_kmDJ", "kmValue", "ZXDJ", "ZXCount", "QTDJ", "AddRate"})
            tbl->Fields(QString::fromLatin1(field)) = rs->Fields(QString::fromLatin1(field)).Value();
        tbl->Update();
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

// The quota grid's selected rows go without a question, and with them the
// upper grid's selected rows only; with none selected, the grid that holds
// the keys loses its selected rows, or its current row after the question
// "您正删除当前行，是否继续？" (a computed material's names the material and
// that its build-up goes with it).
void frmSubList_CL::Data_Delete() {
    try {
        bool upperSelectedOnly = false;
        // A selection in the quota grid counts before the focus: it is deleted even when the keys
        // are in the upper grid.
        if (tdbgCLComput_DE->GetSelBookmarks().Count() > 0) {
            if (const dao::RecordsetPtr quotas = datCLComput_DE->Recordset()) {
                basPublic::Grid_Delete(quotas.get(), *tdbgCLComput_DE);
                djgui::Written(ownWrite_, clsFile_DJ::Change::Prices);
            }
            upperSelectedOnly = true;
        } else if (QWidget* focus = QApplication::focusWidget();
                   focus && tdbgCLComput_DE->isVisible() && tdbgCLComput_DE->isAncestorOf(focus)) {
            // With no quotas bound, or on the new-row line, nothing is deleted, yet the branch
            // still returns: a Delete pressed in the quota grid does not reach the leg or source
            // above it.
            if (const dao::RecordsetPtr quotas = datCLComput_DE->Recordset();
                quotas && !tdbgCLComput_DE->IsAddNewRow()) {
                basPublic::Grid_Delete(quotas.get(), *tdbgCLComput_DE);
                djgui::Written(ownWrite_, clsFile_DJ::Change::Prices);
            }
            return;
        }
        grid::SelBookmarks& selected = tdbgSubList_CL->GetSelBookmarks();
        const dao::RecordsetPtr rs = datSubList_CL->Recordset();
        if (!NotEmpty(rs)) return;
        // The current source or leg the user did not choose stays.
        if (upperSelectedOnly && selected.Count() == 0) return;
        if (tbSubList_CL->SelectedKey() != kDJ) {
            // On the new-row line with nothing selected there is no stored row to delete.
            // Otherwise Grid_Delete takes the selection or the current row.
            if (selected.Count() > 0 || !tdbgSubList_CL->IsAddNewRow()) {
                basPublic::Grid_Delete(rs.get(), *tdbgSubList_CL);
                djgui::Written(ownWrite_, clsFile_DJ::Change::Prices);
            }
            return;
        }
        if (selected.Count() == 0) {
            if (tdbgSubList_CL->IsAddNewRow() || tdbgSubList_CL->Row() < 0) return;
            const int row = tdbgSubList_CL->Row();
            const QString what = QStringLiteral("计算材料 ") + tdbgSubList_CL->CellText(row, 0) + QStringLiteral("“") +
                                 tdbgSubList_CL->CellText(row, 1) + QStringLiteral("”及其原价计算、运费计算将被删除。");
            if (!vb::AskDestructive(QStringLiteral("您正删除当前行，是否继续？\n") + what)) return;
            // Once confirmed, the current row becomes a selection of one, so the loop below serves
            // both cases.
            selected.Add(tdbgSubList_CL->GetBookmark());
        }
        const dao::RecordsetPtr tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("CLComput"));
        // The shown recordset is moved just to read the two key values; the record itself is
        // deleted through the table. Item 0 is removed on each pass, so the loop ends with the
        // selection empty.
        while (selected.Count() > 0) {
            rs->SetBookmark(selected.Item(0));
            tbl->Seek(QStringLiteral("="), {rs->Fields(QStringLiteral("FID")).Value().ToInt(),
                                            rs->Fields(QStringLiteral("Code")).Value().ToInt()});
            // A material that is no longer in the table is passed over and still leaves the
            // selection, which keeps the loop moving.
            if (!tbl->NoMatch()) tbl->Delete();
            selected.Remove(0);
        }
        datSubList_CL->Requery();
        // Follows the requery, so it judges the rows that are left.
        if (!NotEmpty(datSubList_CL->Recordset())) tbSubList_CL->setEnabled(false);
        // The materials' sources and legs went with them.
        if (clsFile_DJ* file = djgui::SelectedFile()) file->Changes_Mark(clsFile_DJ::Change::Materials);
        djgui::Written(ownWrite_, clsFile_DJ::Change::Prices);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

// Shows the quotas of the current row, or none. It hides the grid first and shows it again only
// for a stored source, or for a stored leg whose tool is 0; the price tab, an empty list and the
// new-row line end with it hidden.
void frmSubList_CL::QuotaGrid_Follow() {
    QuotaGrid_Show(false, 0);
    clsFile_DJ* file = djgui::SelectedFile();
    const QString tab = tbSubList_CL->SelectedKey();
    const int row = tdbgSubList_CL->Row();
    if (!file || !basMain::gclsDB_Tarvo || tab == kDJ || row < 0 || tdbgSubList_CL->IsAddNewRow()) return;
    if (!NotEmpty(datSubList_CL->Recordset())) return;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    // The old quotas are unbound before anything is loaded. If the load fails, or the leg has
    // another tool, those of the previous row do not remain bound.
    Quietly([&] { datCLComput_DE->SetRecordset(nullptr); });
    const platform::Variant where = tdbgSubList_CL->CellValue(row, 0);
    if (tab == kYJ) {
        QuotaGrid_Show(true, 2);
        Quietly([&] {
            // Set before loading: the same place keys the query here and the quotas added later by
            // the quota grid's OnAddNew.
            file->strWhere = where.IsMissing() ? QString() : where.ToString();
            file->rsCLYJ_SubList = unitprice::CLYJ_SubList_Load(db, file->FID(), file->intCLCode, file->strWhere);
            datCLComput_DE->SetRecordset(file->rsCLYJ_SubList);
            tdbgCLComput_DE->SetDataSource(datCLComput_DE);
        });
        return;
    }
    const platform::Variant tool = tdbgSubList_CL->CellValue(row, 1);
    // An empty tool is not taken for 0, so a leg shows no quotas until a tool has been chosen.
    if (tool.IsMissing() || tool.ToInt() != 0) return;
    QuotaGrid_Show(true, 1);
    Quietly([&] {
        file->strWhere = where.IsMissing() ? QString() : where.ToString();
        file->rsCLYF_SubList = unitprice::CLYF_SubList_Load(db, file->FID(), file->intCLCode, file->strWhere);
        datCLComput_DE->SetRecordset(file->rsCLYF_SubList);
        tdbgCLComput_DE->SetDataSource(datCLComput_DE);
    });
}

// On the freight and source tabs a row change reloads the quotas. On the price tab it moves the
// price list instead, whose own row change sets the file's current codes, and with them the
// material the other two tabs show.
void frmSubList_CL::tdbgSubList_CL_RowColChange(const QByteArray& lastRow) {
    if (!NotEmpty(datSubList_CL->Recordset())) return;
    // Only the column changed.
    if (!tdbgSubList_CL->IsAddNewRow() && lastRow == tdbgSubList_CL->GetBookmark()) return;
    QuotaGrid_Show(false, 0);
    if (tdbgSubList_CL->IsAddNewRow()) return;
    if (tbSubList_CL->SelectedKey() != kDJ) {
        QuotaGrid_Follow();
        return;
    }
    // The price list moves to the material (and follows it with its own row change).
    Quietly([&] {
        // Asked first because Instance() would create the price list if it did not exist.
        if (!frmList_DJ::Exists()) return;
        frmList_DJ& list = frmList_DJ::Instance();
        const dao::RecordsetPtr prices = list.datList_DJ->Recordset();
        if (!prices) return;
        const platform::Variant code = tdbgSubList_CL->CellValue(tdbgSubList_CL->Row(), 0);
        if (code.IsMissing()) return;
        // Searching a clone leaves the price list where it is when its filtered rows do not
        // contain this material.
        auto copy = prices->Clone();
        copy->FindFirst(QStringLiteral("Code = ") + QString::number(code.ToInt()));
        if (!copy->NoMatch()) list.tdbgList_DJ->SetBookmark(copy->Bookmark());
    });
}

// Commits the edited row after a cell edit and, on the source tab, copies a typed source name to
// the material's supply place.
void frmSubList_CL::tdbgSubList_CL_AfterColEdit(int col) {
    const QString tab = tbSubList_CL->SelectedKey();
    clsFile_DJ* file = djgui::SelectedFile();
    // Read before the commit below, as the name is needed again afterwards for the supply place.
    const QString text = tdbgSubList_CL->Columns(0) ? tdbgSubList_CL->Columns(0)->Text() : QString();
    // Quotas added from now on carry the new place; without this they would still go to the old
    // one.
    if (col == 0 && tab != kDJ && file) file->strWhere = text;
    // A place typed on a leg waits for a later edit, the focus loss or the row change.
    if (!(col == 0 && tab == kYF) && !basPublic::Grid_Update(*tdbgSubList_CL)) return;
    // Past this point there is just one case: a source name that is not empty. An emptied name
    // leaves the material's supply place as it was.
    if (col != 0 || tab != kYJ || text.isEmpty() || !file || !basMain::gclsDB_Tarvo) return;
    // The source name becomes the supply place of the current material.
    try {
        const dao::RecordsetPtr tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("CLComput"));
        tbl->Seek(QStringLiteral("="), {file->FID(), file->intCLCode});
        if (tbl->NoMatch()) return;
        tbl->Edit();
        tbl->Fields(QStringLiteral("Where")) = text;
        tbl->Update();
        djgui::Written(ownWrite_, clsFile_DJ::Change::Prices);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

// Guards two columns of the freight tab: the share, found by its field name, and the tool in
// column 1. Edits on the other tabs pass unchecked here.
void frmSubList_CL::tdbgSubList_CL_BeforeColUpdate(int col, const platform::Variant& oldValue, bool& cancel) {
    if (tbSubList_CL->SelectedKey() != kYF) return;
    // A share is a fraction of the material: 100 would carry a hundredfold
    // freight, so a share outside 0 to 1 is taken only when the user says so.
    if (grid::GridColumn* column = tdbgSubList_CL->Columns(col);
        column && column->DataField() == QLatin1String("SLRate")) {
        const QString typed = column->Text().trimmed();
        bool number = false;
        const double share = typed.toDouble(&number);
        // Both ends belong to the range: 0.6 and 1 pass without a question, 60 asks. Text that is
        // no number is not questioned here.
        if (number && (share < 0 || share > 1) &&
            vb::MsgBox(QStringLiteral("运量比例是经该运输段运输的材料占该材料全部用量的比例，应为 0 到 1 之间的小数"
                                      "（60% 输入 0.6）。\r\n输入的 ") +
                           typed + QStringLiteral(" 将使该段运费乘以 ") + typed + QStringLiteral("，是否继续？"),
                       vb::vbYesNo + vb::vbQuestion) != vb::vbYes)
            cancel = true;
        return;
    }
    if (col != 1) return;
    const dao::RecordsetPtr quotas = datCLComput_DE->Recordset();
    // A leg with tool 0 that still has quotas keeps its tool, because quotas are shown for that
    // tool alone and would drop out of sight. The quotas tested are those QuotaGrid_Follow bound
    // for the current leg.
    if (!quotas || oldValue.IsMissing() || oldValue.ToInt() != 0 || !NotEmpty(quotas) || tdbgSubList_CL->IsAddNewRow())
        return;
    vb::MsgBox(QStringLiteral("如改为非自办运输，必须先删除计算定额！"), vb::vbOKOnly);
    cancel = true;
}

// Choosing a tool fills the leg with the figures SaveCLYF kept for this place and tool. Without a
// saved record the cells stay as they are, and only the quota grid follows the tool.
void frmSubList_CL::tdbgSubList_CL_ComboSelect(int col) {
    if (tbSubList_CL->SelectedKey() != kYF || col != 1 || !basMain::gclsDB_Tarvo) return;
    try {
        const platform::Variant tool = tdbgSubList_CL->Columns(1)->Value();
        const dao::RecordsetPtr saved = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("CLYFSave"));
        saved->Seek(QStringLiteral("="), {tdbgSubList_CL->Columns(0)->Text(), tool.ToInt()});
        if (!saved->NoMatch()) {
            static const char* const fields[] = {"t_kmDJ", "kmValue", "ZXDJ", "ZXCount", "QTDJ", "AddRate"};
            // Columns and fields run in step: column 2 takes t_kmDJ, column 7 takes AddRate. The
            // order has to match kCLYFComput.
            for (int c = 2; c <= 7; ++c) {
                const platform::Variant v = saved->Fields(QLatin1String(fields[c - 2])).Value();
                // An empty saved figure ends the fill. With ZXDJ empty, columns 2 and 3 are
                // already filled, the error is shown and the quota grid stays as it was.
                if (v.IsNull()) throw platform::Error(94, QStringLiteral("无效使用 Null"));
                tdbgSubList_CL->Columns(c)->SetText(v.ToString());
            }
        }
        const bool own = tool.ToInt() == 0;
        QuotaGrid_Show(own, own ? 1 : 0);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

// Checks a quota cell before it is taken. The quota number is tested first whatever column is
// edited, so a quantity cannot be entered on a row without one.
void frmSubList_CL::tdbgCLComput_DE_BeforeColUpdate(int col, bool& cancel) {
    grid::DataGrid& g = *tdbgCLComput_DE;
    // A number typed as the sheets print it ("1-10-1", "1～10～1") is read
    // into its code; a refusal names what was typed.
    const QString typed = g.Columns(0)->Text();
    const QString printed = col == 0 ? basPublic::DE_Code(typed.trimmed()) : QString();
    // DE_Code gives an empty text when the input is not in the printed form; the trimmed input is
    // then used as the code itself.
    const QString code = printed.isEmpty() ? typed.trimmed() : printed;
    if (!IsDecimal(code)) {
        vb::MsgBox(QStringLiteral("请先输入定额编号！"), vb::vbOKOnly);
        cancel = true;
        return;
    }
    if (col == 0) {
        // A stored row keeps its quota number: another quota means deleting this row and adding a
        // new one.
        if (!g.IsAddNewRow()) {
            vb::MsgBox(QStringLiteral("要改用定额，删除本定额，再增加！"), vb::vbOKOnly);
            cancel = true;
            return;
        }
        // The quota must be in the project's library of its size.
        bool found = false;
        // Found stays false when no project is open, the library is missing or the lookup fails,
        // so each of these refuses the number.
        Quietly([&] {
            const auto number = static_cast<std::int32_t>(code.toDouble());
            if (!basMain::gclsProject) return;
            const std::shared_ptr<clsFile_DE> library =
                basMain::gclsProject->mFiles_DE().Item(basPublic::DEID_FileKey(number));
            found = library && library->IsExist(number);
        });
        if (!found) {
            vb::MsgBox(QStringLiteral("找不到定额 ") + typed, vb::vbOKOnly);
            cancel = true;
        } else if (code != typed) {
            // The cell is rewritten only when the code differs from what was typed, for instance
            // after a printed number or surrounding blanks.
            g.Columns(0)->SetText(code);
        }
        return;
    }
    // A quantity that is no number is refused with its message; an emptied one
    // is dropped without a word.
    if (col != 3 || IsDecimal(g.Columns(3)->Text())) return;
    if (!g.Columns(3)->Text().trimmed().isEmpty()) vb::MsgBox(QStringLiteral("请输入数字！"), vb::vbOKOnly);
    cancel = true;
}

// Builds the tip of a quota row: one line per resource with code, name, unit and quantity. A
// negative row is the empty line and gets a hint on how to add a quota.
QString frmSubList_CL::tdbgCLComput_DE_Tip(int visibleRow) {
    if (visibleRow < 0) return QStringLiteral("要增加定额项，请在空记录行输入定额号或进入定额文件选择");
    const QString tab = tbSubList_CL->SelectedKey();
    const dao::RecordsetPtr quotas = datCLComput_DE->Recordset();
    const grid::Bookmark bookmark = tdbgCLComput_DE->RowBookmark(visibleRow);
    if (tab == kDJ || !quotas || bookmark.isEmpty() || !basMain::gclsDB_Tarvo) return {};
    // Declared outside the step, so lines gathered before a failure are still shown.
    QStringList lines;
    Quietly([&] {
        // The clone is moved to the row under the pointer; moving the bound recordset would take
        // the grid's current row along.
        auto row = quotas->Clone();
        row->SetBookmark(bookmark);
        const std::int32_t fid = row->Fields(QStringLiteral("FID")).Value().ToInt();
        const auto code = static_cast<std::int16_t>(row->Fields(QStringLiteral("Code")).Value().ToInt());
        const QString where = row->Fields(QStringLiteral("Where")).Value().ToString();
        const std::int32_t deCode = row->Fields(QStringLiteral("DECode")).Value().ToInt();
        clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
        // Both loaders take the same keys, and the tab decides whether they are read as a source's
        // quota or a leg's.
        const dao::RecordsetPtr values = tab == kYJ ? unitprice::CLYJ_Value_Load(db, fid, code, where, deCode)
                                                    : unitprice::CLYF_Value_Load(db, fid, code, where, deCode);
        for (; !values->IsEOF(); values->MoveNext())
            lines << values->Fields(QStringLiteral("RCJCode")).Value().ToString() + QLatin1Char(' ') +
                         values->Fields(QStringLiteral("Name")).Value().ToString() + QLatin1Char(' ') +
                         values->Fields(QStringLiteral("Unit")).Value().ToString() + QLatin1Char(' ') +
                         vb::Format(values->Fields(QStringLiteral("DEValue")).Value(), QStringLiteral("0.000"));
    });
    return lines.join(QStringLiteral("\r\n"));
}

/*
 * Shows one grid of material price data at a time, chosen by a tab strip, with a second grid for
 * quotas under the freight and source tabs. A tab change runs in two phases: the before-click
 * handler commits pending edits and may refuse the change, then the click handler rebuilds the
 * columns, places the grids, binds the file's matching recordset and decides whether the quota
 * grid shows. Columns must be rebuilt before data and drop-down lists are attached, because the
 * rebuild discards the old columns. Saving a leg and deleting rows work on the recordset bound at
 * that moment and on tables of the system database.
 */
#include "unitprice/frmSubList_CL.h"

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/vb/App.h"
#include "unitprice/DJPanesGui.h"
#include "unitprice/clsFile_DJ.h"

namespace {

// The three texts serve as both key and caption of the tabs, and the code compares them with
// SelectedKey() and shownTab_, so a changed caption changes the key as well.
const QString kDJ = QStringLiteral("单价计算");
const QString kYF = QStringLiteral("运费计算");
const QString kYJ = QStringLiteral("原价计算");

// One grid column as data. An empty format leaves the number format unset, and field must name a
// field of the recordset bound for that tab.
struct Column {
    const char16_t* caption;
    const char* field;
    int width;
    const char* format;
    bool locked;
};

// "CLComput": every computed material; the budget price and the computed
// losses and charges are locked.
const Column kCLComput[] = {{u"代号", "Code", 600, "", true},
                            {u"名称", "Name", 1600, "", true},
                            {u"预算价", "Value", 900, "0.00", true},
                            {u"原价", "GYValue", 900, "0.00", false},
                            {u"供应地点", "Where", 1200, "", false},
                            {u"单位毛重(吨)", "MZValue", 1000, "0.00000", false},
                            {u"单位运费", "YFValue", 900, "0.00", false},
                            {u"装卸次数", "ZXCount", 800, "", false},
                            {u"装卸一次损耗率", "ZXRate", 1100, "", false},
                            {u"场外运输损耗率", "SHRate", 1100, "", false},
                            {u"场外运输损耗", "SHValue", 1000, "0.00", true},
                            {u"采购及保管费率", "BGRate", 1100, "", false},
                            {u"采购及保管费", "BGValue", 1000, "0.00", true},
                            {u" 包装品 回收价值", "HSValue", 1000, "0.00", false}};
// "CLYFComput": the eight columns of a leg, its share, the computed freight and the note.
const Column kCLYFComput[] = {{u"起迄地点", "Where", 1600, "", false}, {u"运输工具", "ToolNo", 900, "", false},
                              {u"t·km运价", "t_kmDJ", 900, "", false}, {u"km运距", "kmValue", 800, "", false},
                              {u"装卸费单价", "ZXDJ", 900, "", false}, {u"装卸次数", "ZXCount", 800, "", false},
                              {u"其他费用", "QTDJ", 800, "", false},   {u"运价增加%", "AddRate", 900, "", false},
                              {u"运量比例", "SLRate", 800, "", false}, {u"单位运费", "YFValue", 900, "0.00", true},
                              {u"备注", "fmlNote", 1600, "", true}};
// "CLYJComput": a source, its share and price, then the computed values.
const Column kCLYJComput[] = {{u"料场名称", "Where", 1600, "", false},  {u"供应比例", "SLRate", 800, "", false},
                              {u"料场单价", "DJValue", 900, "", false}, {u"现场经费", "XCValue", 900, "0.00", true},
                              {u"原价", "GYValue", 900, "0.00", true},  {u"备注", "fmlNote", 1600, "", true}};

// The position in this array is the stored ToolNo, so the order is fixed by saved data: entry 0 is
// the self-operated transport that tbSubList_CL_Click tests for. A new tool goes at the end, and
// the loop bound 7 in Columns_Set has to grow with it.
const char16_t* const kTools[] = {u"自办运输", u"火车", u"汽车", u"船舶", u"马车", u"手推车", u"拖拉机"};

// Replaces all columns of the grid. Anything attached to an old column, such as its value items,
// is gone afterwards and must be set again, which is why Columns_Set and optYFSet attach their
// lists after this call.
template <size_t N>
void Build(grid::DataGrid& grid, const Column (&columns)[N]) {
    grid.ClearColumns();
    for (const Column& c : columns) {
        grid::GridColumn& column = grid.AddColumn();
        column.SetCaption(QString::fromUtf16(c.caption));
        column.SetDataField(QString::fromLatin1(c.field));
        column.SetWidth(c.width);
        if (*c.format) column.SetNumberFormat(QString::fromLatin1(c.format));
        column.SetLocked(c.locked);
    }
}

// EOF and BOF are both true only for an empty recordset. A cursor that has run past the last row
// still counts as having rows, so callers that read a field must test the position as well.
bool HasRows(const dao::RecordsetPtr& rs) { return rs && !(rs->IsEOF() && rs->IsBOF()); }

}  // namespace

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
    // Hidden at the start because the first tab has no quotas; QuotaGrid_Show brings it up.
    tdbgCLComput_DE->setVisible(false);

    static const Column quotas[] = {
        {u"定额号", "DECode", 1000, "", false},       {u"工程细目", "SubItemName", 2400, "", true},
        {u"定额单位", "Unit", 800, "", true},         {u"工程数量", "Value", 900, "0.0000", false},
        {u"高原施工取费类", "FLNo", 1200, "", false}, {u"辅助定额调整量", "TZText", 1200, "", false},
        {u"工程项目", "ItemName", 1600, "", false}};
    // Built once: legs and sources share the same quota columns, and Columns_Set changes just the
    // caption.
    Build(*tdbgCLComput_DE, quotas);
    Build(*tdbgSubList_CL, kCLComput);
    for (grid::DataGrid* grid : {tdbgSubList_CL, tdbgCLComput_DE}) {
        grid->SetAllowDelete(false);  // rows go through Data_Delete only
        // The grid pointer is captured by value because the loop variable ends with each pass
        // while the handler lives on.
        grid->on.ColResize = [grid](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(*grid, col); };
    }
    tbSubList_CL->on.BeforeClick = [this](bool& cancel) { tbSubList_CL_BeforeClick(cancel); };
    tbSubList_CL->on.Click = [this] { tbSubList_CL_Click(); };
}

// Any key other than the freight or source tab, an empty one included, gets the material columns.
// The quota grid's caption is then left as it was, since that grid is hidden on the material tab.
void frmSubList_CL::Columns_Set(const QString& tab) {
    if (tab == kYF) {
        Build(*tdbgSubList_CL, kCLYFComput);
        grid::ValueItems tools;
        tools.presentation = grid::ValuePresentation::DropdownList;
        // The cell keeps the number and shows the text: a stored ToolNo of 2 appears as 汽车, and
        // picking 汽车 stores 2.
        tools.translate = true;
        for (int i = 0; i < 7; ++i) tools.Add(platform::Variant(i), QString::fromUtf16(kTools[i]));
        // Column 1 is ToolNo in kCLYFComput; moving that entry means changing this index.
        tdbgSubList_CL->Columns(1)->SetValueItems(tools);
        tdbgCLComput_DE->SetCaption(QStringLiteral("t·km运价计算（自办运输定额）"));
    } else if (tab == kYJ) {
        Build(*tdbgSubList_CL, kCLYJComput);
        tdbgCLComput_DE->SetCaption(QStringLiteral("料场价计算（自采料定额）"));
    } else {
        Build(*tdbgSubList_CL, kCLComput);
    }
    // Legs and sources are added on the new-row line; materials come in through
    // "添加计算材料" (a new row would collide with the material's key).
    tdbgSubList_CL->SetAllowAddNew(tab != kDJ);
}

void frmSubList_CL::Grids_Place() {
    const int left = grid::DataGrid::TwipsToPixels(tbSubList_CL->ClientLeft());
    const int top = grid::DataGrid::TwipsToPixels(tbSubList_CL->ClientTop());
    const int w = grid::DataGrid::TwipsToPixels(tbSubList_CL->ClientWidth());
    // Heights are halved in twips and converted last. With a client height of 6000, the upper grid
    // gets 6000 / 2 - 50 = 2950 and the quota grid starts at 3000, which leaves a gap of 50 twips
    // between them. Below a height of 100 the upper value would turn negative, hence the qMax with
    // 0.
    const int hTwips = tbSubList_CL->ClientHeight();
    const int h = grid::DataGrid::TwipsToPixels(hTwips);
    // The choice follows the tab and not the quota grid's visibility: on the freight and source
    // tabs the upper grid keeps to its half even while the quota grid is hidden.
    if (tbSubList_CL->SelectedKey() == kDJ)
        tdbgSubList_CL->setGeometry(left, top, w, h);
    else
        tdbgSubList_CL->setGeometry(left, top, w, qMax(0, grid::DataGrid::TwipsToPixels(hTwips / 2 - 50)));
    // Placed on every tab, hidden or not, so that QuotaGrid_Show need not do any layout.
    tdbgCLComput_DE->setGeometry(left, top + grid::DataGrid::TwipsToPixels(hTwips / 2), w,
                                 grid::DataGrid::TwipsToPixels(hTwips / 2));
}

void frmSubList_CL::Form_Resize() {
    // With the strip already filling the pane there is nothing to place; a tab change calls
    // Grids_Place itself.
    if (tbSubList_CL->geometry() == rect()) return;
    tbSubList_CL->setGeometry(rect());
    Grids_Place();
}

void frmSubList_CL::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Sets visibility and selection target together, so that a quota picked elsewhere can't be aimed
// at a grid that is not showing. Callers pass 0 whenever show is false.
void frmSubList_CL::QuotaGrid_Show(bool show, int selectTo) {
    tdbgCLComput_DE->setVisible(show);
    basMain::intDESelectTo = static_cast<std::int16_t>(selectTo);
}

// Commits the upper grid first and the quota grid second. If either commit fails, the change is
// cancelled and the user stays on the tab with the edit that could not be stored.
void frmSubList_CL::tbSubList_CL_BeforeClick(bool& cancel) {
    if (!basPublic::Grid_Update(*tdbgSubList_CL)) {
        cancel = true;
        return;
    }
    // shownTab_ is the tab last loaded by tbSubList_CL_Click. It is empty before the first load,
    // and the quota grid is then left alone.
    if ((shownTab_ == kYF || shownTab_ == kYJ) && !basPublic::Grid_Update(*tdbgCLComput_DE)) cancel = true;
}

void frmSubList_CL::tbSubList_CL_Click() {
    const QString tab = tbSubList_CL->SelectedKey();
    shownTab_ = tab;
    // Without a file the columns and layout still follow the tab; only the binding below is
    // skipped.
    clsFile_DJ* file = djgui::SelectedFile();
    // Every step's error is passed over: a failed step leaves the next to run.
    tdbgSubList_CL->setVisible(false);
    // Caught apart from the binding, so that a failure in the column setup still lets the rows be
    // loaded.
    try {
        Columns_Set(tab);
    } catch (const platform::Error&) {
    }
    Grids_Place();
    tdbgSubList_CL->setVisible(true);
    if (!file) return;
    try {
        if (tab == kYJ) {
            // The sources are read again before they are bound, so that the row test below judges
            // the current rows and not those of an earlier visit.
            if (file->rsCLYJ_List) file->rsCLYJ_List->Requery();
            datSubList_CL->SetRecordset(file->rsCLYJ_List);
            tdbgSubList_CL->SetDataSource(datSubList_CL);
            vb::DoEvents();
            const bool rows = HasRows(file->rsCLYJ_List);
            // Every source can have quotas, so one row is enough to show the quota grid with
            // target 2.
            QuotaGrid_Show(rows, rows ? 2 : 0);
        } else if (tab == kYF) {
            // Has to follow Columns_Set, which has just replaced column 0 and with it the previous
            // place list.
            optYFSet();
            if (file->rsCLYF_List) file->rsCLYF_List->Requery();
            datSubList_CL->SetRecordset(file->rsCLYF_List);
            tdbgSubList_CL->SetDataSource(datSubList_CL);
            vb::DoEvents();
            const dao::RecordsetPtr& rs = file->rsCLYF_List;
            // The extra EOF test guards the field read: HasRows is also true with the cursor past
            // the last row, where no ToolNo can be read. A current leg with ToolNo 0 gives target
            // 1; one with ToolNo 2 hides the quota grid and gives 0.
            const bool own = HasRows(rs) && !rs->IsEOF() && rs->Fields(QStringLiteral("ToolNo")).Value().ToInt() == 0;
            QuotaGrid_Show(own, own ? 1 : 0);
        } else {
            QuotaGrid_Show(false, 0);
            datSubList_CL->SetRecordset(file->rsCLComput);
            tdbgSubList_CL->SetDataSource(datSubList_CL);
            // Legs and sources belong to a material, so with no material the strip is disabled and
            // the other tabs can't be chosen. The same line enables it again once a row exists.
            tbSubList_CL->setEnabled(HasRows(file->rsCLComput));
        }
    } catch (const platform::Error&) {
    }
    tdbgSubList_CL->setVisible(true);
}

void frmSubList_CL::optYFSet() {
    if (!basMain::gclsDB_Tarvo) return;
    // One row per pair of place and tool: a place saved with tools 1 and 2 is listed twice.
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

void frmSubList_CL::SaveCLYF() {
    if (tbSubList_CL->SelectedKey() != kYF) return;
    const dao::RecordsetPtr rs = datSubList_CL->Recordset();
    if (!HasRows(rs) || !basMain::gclsDB_Tarvo) return;
    // Stores what is still being typed, so that the values read from the recordset below match
    // what the user sees.
    basPublic::Grid_Update(*tdbgSubList_CL);
    // Tested again because the commit can move the cursor, and the reads below need a current row.
    if (rs->IsEOF() || rs->IsBOF()) return;
    try {
        const dao::RecordsetPtr tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("CLYFSave"));
        const platform::Variant where = rs->Fields(QStringLiteral("Where")).Value();
        const platform::Variant tool = rs->Fields(QStringLiteral("ToolNo")).Value();
        // A missing place is treated as empty text, in the search as well as in the stored row, so
        // that a second save finds the same row.
        const QString place = where.IsMissing() ? QString() : where.ToString();
        tbl->Seek(QStringLiteral("="), {place, tool.ToInt()});
        // The pair is new, though the place alone may already be listed with another tool. It is
        // then appended a second time, in line with optYFSet's one entry per pair.
        if (tbl->NoMatch()) {
            // The new place joins the list at once (appended: no entry is lost).
            if (grid::GridColumn* column = tdbgSubList_CL->Columns(0)) {
                grid::ValueItems items = column->GetValueItems();
                items.Add(platform::Variant(place));
                column->SetValueItems(items);
            }
            tbl->AddNew();
            // The key fields are written for a new row only; on the Edit path the search has
            // already matched them.
            tbl->Fields(QStringLiteral("Where")) = platform::Variant(place);
            tbl->Fields(QStringLiteral("ToolNo")) = tool;
        } else {
            tbl->Edit();
        }
        // Shared by both paths. The values sit in the edit buffer opened by AddNew or Edit until
        // Update stores them.
        for (const char* field : {"t_kmDJ", "kmValue", "ZXDJ", "ZXCount", "QTDJ", "AddRate"})
            tbl->Fields(QString::fromLatin1(field)) = rs->Fields(QString::fromLatin1(field)).Value();
        tbl->Update();
    } catch (const platform::Error& e) {
        djgui::ShowError(e);
    }
}

// Quota rows come first and do not end the method: if rows are selected in both grids, one call
// deletes both.
void frmSubList_CL::Data_Delete() {
    try {
        if (tdbgCLComput_DE->GetSelBookmarks().Count() > 0)
            if (const dao::RecordsetPtr quotas = datCLComput_DE->Recordset())
                basPublic::Grid_Delete(quotas.get(), *tdbgCLComput_DE);
        grid::SelBookmarks& selected = tdbgSubList_CL->GetSelBookmarks();
        const dao::RecordsetPtr rs = datSubList_CL->Recordset();
        if (selected.Count() == 0 || !rs) return;
        if (tbSubList_CL->SelectedKey() != kDJ) {
            basPublic::Grid_Delete(rs.get(), *tdbgSubList_CL);
            return;
        }
        // Materials are removed by key from the table CLComput and not through the bound
        // recordset, as legs and sources are.
        const dao::RecordsetPtr tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("CLComput"));
        // The first bookmark is used and then taken off the list, so the loop ends when the list
        // is empty. A row that no longer exists in the table is passed over, but its bookmark is
        // removed all the same; otherwise the loop would not end.
        while (selected.Count() > 0) {
            rs->SetBookmark(selected.Item(0));
            tbl->Seek(QStringLiteral("="), {rs->Fields(QStringLiteral("FID")).Value().ToInt(),
                                            rs->Fields(QStringLiteral("Code")).Value().ToInt()});
            if (!tbl->NoMatch()) tbl->Delete();
            selected.Remove(0);
        }
        // The deletions bypassed the bound recordset, so it is read again before its rows are
        // tested.
        datSubList_CL->Requery();
        if (!HasRows(datSubList_CL->Recordset())) tbSubList_CL->setEnabled(false);
    } catch (const platform::Error& e) {
        djgui::ShowError(e);
    }
}

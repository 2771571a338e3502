/*
 * Shows the selected file's price list under a labour, material or machine tab and keeps the
 * bottom pane and the file's current codes in step with it. A tab click filters the file's rsList,
 * binds the result to the grid, sets the bottom pane and then runs the row-change handler. That
 * handler stores the row's code in the file and, for a material, loads the lists that depend on
 * it. Price changes travel through the file's PricesChanged notice, which is followed for one file
 * at a time, and ownWrite_ holds off a reread while this pane itself writes. Typed cells are
 * committed before tabs change or prices are computed.
 */
#include "unitprice_gui/frmList_DJ.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QStringList>

#include "database/FieldRanges.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridDeleteKey.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/DJPanesGui.h"
#include "unitprice_gui/frmSubList_CL.h"
#include "unitprice_gui/frmSubList_JX.h"

namespace {

// Each text is both the caption and the key of its tab, so SelectedKey() is compared with these
// constants throughout.
const QString kRG = QStringLiteral("人工");
const QString kCL = QStringLiteral("材料");
const QString kJX = QStringLiteral("机械");

// A twip width as the grid measures it.
int Twips(int pixels) { return grid::DataGrid::PixelsToTwips(pixels); }

// The quota library is recognised by its object name alone, so renaming that window would break
// the test. While it is in the bottom pane, a tab click changes neither the list nor the pane.
bool BottomHoldsQuotaLibrary() {
    QObject* bottom = ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom);
    return bottom && bottom->objectName() == QLatin1String("frmSubList_DE");
}

}  // namespace

// The grid is a child widget, destroyed by the QWidget base after this class's own part is gone.
// Its focus handler captures this, so the handlers are released first.
frmList_DJ::~frmList_DJ() { grid::FocusHandlers_LetGo(*this); }

frmList_DJ::frmList_DJ() {
    setObjectName(QStringLiteral("frmList_DJ"));
    setWindowFlags(Qt::FramelessWindowHint);

    tbList_DJ = new grid::TabStrip(this);
    tbList_DJ->setObjectName(QStringLiteral("tbList_DJ"));
    for (const QString& tab : {kRG, kCL, kJX}) tbList_DJ->AddTab(tab, tab);
    datList_DJ = new grid::DataControl(this);
    datList_DJ->setObjectName(QStringLiteral("datList_DJ"));
    tdbgList_DJ = new grid::DataGrid(this);
    tdbgList_DJ->setObjectName(QStringLiteral("tdbgList_DJ"));

    // The order matters: Form_Resize stretches column 1 and adds up the others by index, and the
    // row-change handler treats columns 0 to 3 differently from 4 and 5. Both price fields are
    // called Value, hence the table names in front of them.
    static const grid::ColumnDesc columns[] = {{u"代号", "Code", 600},
                                               {u"名称", "Name", 2400},
                                               {u"单位", "Unit", 600},
                                               {u"定额单价", "List_DEDJ.Value", 1000, "0.00"},
                                               grid::RangedColumn({u"预算单价", "List_DJ.Value", 1000, "0.00"},
                                                                  fieldranges::RangeOf(fieldranges::Place::Column,
                                                                                       u"List_DJ.Value")),
                                               {u"是否主要材料", "IsKey", 1100}};
    grid::AddColumns(*tdbgList_DJ, columns);
    tdbgList_DJ->SetAllowAddNew(false);
    tdbgList_DJ->SetAllowDelete(false);  // rows go through Data_Delete only, the Delete key included

    // The typed row is stored while its recordset is still bound. If the commit fails, the click
    // is cancelled and the old tab stays with the row still in the grid.
    tbList_DJ->on.BeforeClick = [this](bool& cancel) { cancel = !basPublic::Grid_Update(*tdbgList_DJ); };
    tbList_DJ->on.Click = [this] { tbList_DJ_Click(); };
    tdbgList_DJ->on.DblClick = [this] { CLComput_Insert(); };
    tdbgList_DJ->on.ColResize = [this](int col, bool& cancel) {
        cancel = basPublic::Grid_ColWidthCheck(*tdbgList_DJ, col);
    };
    tdbgList_DJ->on.MouseDown = [](int button, int shift, int, int) {
        if (button == 2 && shift == 0)
            if (QMenu* menu = ShellHost_Get().Menu_Popup(QStringLiteral("mnuList_DJ"))) menu->popup(QCursor::pos());
    };
    tdbgList_DJ->on.RowColChange = [this](const grid::Bookmark& lastRow, int lastCol) {
        tdbgList_DJ_RowColChange(lastRow, lastCol);
    };
    tdbgList_DJ->on.LostFocus = [this] { basPublic::Grid_Update(*tdbgList_DJ); };
    // A budget price is a number: a cell emptied is refused ("“预算单价”的值为空。"),
    // never stored as no price (a line priced at it would cost nothing). A
    // negative price or one past the range is the column's own refusal.
    tdbgList_DJ->on.BeforeColUpdate = [this](int col, const platform::Variant&, bool& cancel) {
        const grid::GridColumn* c = tdbgList_DJ->Columns(col);
        // Only a blank budget price is stopped here; text of blanks counts as empty. Other columns
        // and non-empty prices pass on.
        if (!c || c->DataField() != QLatin1String("List_DJ.Value") || !c->Text().trimmed().isEmpty()) return;
        vb::MsgBox(fieldranges::CheckText(fieldranges::Place::Column, u"List_DJ.Value", c->Text()).message,
                   vb::vbOKOnly);
        cancel = true;
    };
    // A price typed: the panes below and the file's reports follow its mark.
    tdbgList_DJ->on.AfterUpdate = [this] { djgui::Written(ownWrite_, clsFile_DJ::Change::Prices); };
    basPublic::Grid_DeleteKey(*tdbgList_DJ, [this] { Data_Delete(); });
}

// The last three digits of a code decide its tab: 1005 leaves 5 and is labour, 1120 leaves 120 and
// is a material, 1500 leaves 500 and is a machine.
QString frmList_DJ::TabFilter(const QString& tab, bool check) {
    QString filter;
    if (tab == kRG)
        filter = QStringLiteral("Code Mod 1000 < 10");
    else if (tab == kCL)
        filter = QStringLiteral("Code Mod 1000 >= 10 AND Code Mod 1000 < 394");
    else
        filter = QStringLiteral("Code Mod 1000 > 394");
    // The check narrows the tab to rows where either price is zero or Null. The brackets keep the
    // OR terms under the tab's own condition; without them rows of other tabs would come in.
    if (check)
        filter += QStringLiteral(
            " AND (List_DJ.Value = 0 OR List_DJ.Value IS NULL OR List_DEDJ.Value = 0 OR List_DEDJ.Value IS NULL)");
    return filter;
}

void frmList_DJ::Form_Activate() {
    clsFile_DJ* file = djgui::SelectedFile();
    Notice_Follow(file);
    if (file && rsList != file->rsList) rsList = file->rsList;
}

// Called on every activation, so an unchanged file returns at once; otherwise connections would
// pile up and one notice would reread the list several times. The old connection is cut before the
// new file is taken, and a null file leaves none.
void frmList_DJ::Notice_Follow(clsFile_DJ* file) {
    if (noticeFile_ == file) return;
    disconnect(notice_);
    noticeFile_ = file;
    if (!file) return;
    notice_ = connect(file, &clsFile_DJ::PricesChanged, this, [this] {
        // A reread during this pane's own write would requery the grid in the middle of its
        // update. A notice from a file that is no longer the selected one is ignored too.
        if (!ownWrite_ && djgui::SelectedFile() == noticeFile_) Prices_Reread();
    });
}

void frmList_DJ::Prices_Reread() {
    clsFile_DJ* file = djgui::SelectedFile();
    // Taken before the requery, to be compared afterwards with the code of the row the list then
    // stands on.
    const std::int16_t before = file ? file->intCLCode : 0;
    djgui::Requery_Keep(*datList_DJ, *tdbgList_DJ, QStringLiteral("Code"));
    tdbgList_DJ->Refresh();
    // The row it stood on is gone (a check filter it no longer meets): the
    // file's codes follow the row the list now stands on.
    std::int16_t code = 0;
    try {
        const dao::RecordsetPtr rs = datList_DJ->Recordset();
        if (rs && !rs->IsEOF() && !rs->IsBOF())
            code = static_cast<std::int16_t>(rs->Fields(QStringLiteral("Code")).Value().ToInt());
    } catch (const platform::Error&) {
        return;
    }
    // The empty bookmark means no previous row, so the handler cannot take the call for a move
    // within the same row and return early. Only the material tab needs this, since the code
    // compared is the material code.
    if (tbList_DJ->SelectedKey() == kCL && code != before) tdbgList_DJ_RowColChange(QByteArray(), 0);
}

void frmList_DJ::Form_Resize() {
    if (tbList_DJ->geometry() == rect()) return;
    tbList_DJ->setGeometry(0, 0, width(), tbList_DJ->sizeHint().height());
    tdbgList_DJ->setGeometry(0, tbList_DJ->height(), width(), qMax(0, height() - tbList_DJ->height()));
    // 名称 takes what the other columns leave.
    int others = 550;
    // With the initial widths the other columns take 600 + 600 + 1000 + 1000 + 1100 = 4300 twips,
    // and the 550 set aside makes 4850. A grid 9000 twips wide leaves 4150 for the name; one of
    // 4500 leaves nothing, and the name keeps its width.
    for (int col : {0, 2, 3, 4, 5}) others += tdbgList_DJ->Columns(col)->Width();
    const int name = Twips(tdbgList_DJ->width()) - others;
    if (name > 0) tdbgList_DJ->Columns(1)->SetWidth(name);
}

void frmList_DJ::tbList_DJ_Click() {
    if (BottomHoldsQuotaLibrary()) return;
    clsFile_DJ* file = djgui::SelectedFile();
    if (!file || !file->rsList) return;
    Form_Activate();
    const QString tab = tbList_DJ->SelectedKey();
    ShellHost& host = ShellHost_Get();
    // In DAO, Filter and Sort act on recordsets opened from this one afterwards, not on its own
    // rows. They must therefore be set before OpenRecordset, and rsList itself goes on holding the
    // codes of all tabs.
    file->rsList->SetFilter(TabFilter(tab, host.Menu_Checked(QStringLiteral("mnuDJCheck"))));
    file->rsList->SetSort(QStringLiteral("Code Mod 1000"));
    datList_DJ->SetRecordset(file->rsList->OpenRecordset(dao::dbOpenDynaset));
    tdbgList_DJ->SetDataSource(datList_DJ);
    if (tab == kRG) {
        // Labour has no detail pane, so the bottom is emptied.
        host.Pane_Set(ShellHost::Pane::Bottom, nullptr);
    } else if (tab == kJX) {
        frmSubList_JX& pane = frmSubList_JX::Instance();
        host.Pane_Set(ShellHost::Pane::Bottom, &pane);
        if (file->rsDEJX) {
            // Requeried through the data control, so that the rows it shows
            // follow the requery (a control already bound to the recordset
            // keeps the rows it read before).
            pane.datSubList_JX->SetRecordset(file->rsDEJX);
            pane.datSubList_JX->Requery();
            pane.tdbgSubList_JX->SetDataSource(pane.datSubList_JX);
        }
    } else {
        frmSubList_CL& pane = frmSubList_CL::Instance();
        host.Pane_Set(ShellHost::Pane::Bottom, &pane);
        pane.tbSubList_CL->Select(QStringLiteral("单价计算"));
    }
    // The first row is current: the file's code follows it.
    tdbgList_DJ_RowColChange(QByteArray(), 0);
}

// Runs in two parts: the right to edit is set on every move, column moves included, while the
// file's code and its dependent lists change only when the row does. An empty lastRow forces the
// second part.
void frmList_DJ::tdbgList_DJ_RowColChange(const QByteArray& lastRow, int lastCol) {
    static_cast<void>(lastCol);
    const dao::RecordsetPtr rs = datList_DJ->Recordset();
    if (!rs) return;
    // Every step's error is passed over: a failed step leaves the next to run.
    try {
        bool shipped = false;
        if (!rs->IsEOF() && !rs->IsBOF()) {
            const platform::Variant isNew = rs->Fields(QStringLiteral("IsNew")).Value();
            // A row is shipped only when IsNew is present and false; a missing value leaves it
            // editable.
            shipped = !isNew.IsMissing() && !isNew.ToBool();
        }
        // In a shipped row the cells of columns 0 to 3 are locked, while the budget price and the
        // main-material mark stay open. In a row with IsNew set every column can be edited.
        tdbgList_DJ->SetAllowUpdate(!(tdbgList_DJ->Col() < 4 && shipped));
    } catch (const platform::Error&) {
    }
    QByteArray current;
    try {
        // With no current row the file keeps the codes it had.
        if (tdbgList_DJ->RowCount() == 0 || rs->IsEOF() || rs->IsBOF()) return;
        current = rs->Bookmark();
    } catch (const platform::Error&) {
        return;
    }
    if (!lastRow.isEmpty() && lastRow == current) return;
    clsFile_DJ* file = djgui::SelectedFile();
    if (!file) return;
    std::int16_t code = 0;
    try {
        code = static_cast<std::int16_t>(rs->Fields(QStringLiteral("Code")).Value().ToInt());
    } catch (const platform::Error&) {
        return;
    }
    const QString tab = tbList_DJ->SelectedKey();
    if (tab == kRG) {
        file->intRGCode = code;
    } else if (tab == kJX) {
        file->intJXCode = code;
    } else if (tab == kCL) {
        // The code and both lists are replaced before the strip is touched below, so that a tab
        // selected again finds the new material's data.
        file->intCLCode = code;
        try {
            file->rsCLYJ_List = unitprice::CLYJ_List_Load(*basMain::gclsDB_Tarvo, file->FID(), code);
        } catch (const platform::Error&) {
        }
        try {
            file->rsCLYF_List = unitprice::CLYF_List_Load(*basMain::gclsDB_Tarvo, file->FID(), code);
        } catch (const platform::Error&) {
        }
        try {
            if (frmSubList_CL::Exists()) {
                grid::TabStrip& strip = *frmSubList_CL::Instance().tbSubList_CL;
                // The tab is selected again, though it is already chosen, to show the lists just
                // loaded. The 单价计算 tab is left alone.
                if (strip.SelectedKey() != QStringLiteral("单价计算")) strip.Select(strip.SelectedIndex());
            }
        } catch (const platform::Error&) {
        }
    }
}

void frmList_DJ::initDJ() {
    vb::HourglassGuard busy;
    basPublic::Grid_Update(*tdbgList_DJ);
    Form_Activate();
    if (!rsList) return;
    // A clone has its own current record, so the walk and its edits do not move rsList. It covers
    // all tabs, not just the one shown.
    const dao::RecordsetPtr all = rsList->Clone();
    // An empty list has no first row to move to.
    if (!(all->IsEOF() && all->IsBOF())) all->MoveFirst();
    for (; !all->IsEOF(); all->MoveNext()) {
        const platform::Variant price = all->Fields(QStringLiteral("List_DJ.Value")).Value();
        if (price.IsMissing() || price.ToDouble() != 0) continue;
        all->Edit();
        all->Fields(QStringLiteral("List_DJ.Value")) = all->Fields(QStringLiteral("List_DEDJ.Value")).Value();
        all->Update();
    }
    // Marked once after the loop, so the followers of the notice do not reread for each row.
    if (clsFile_DJ* file = djgui::SelectedFile()) file->Changes_Mark(clsFile_DJ::Change::Prices);
}

// The grids are committed first because the computation belongs to the file, which would not see a
// value still in a cell editor. Only the pane of the current tab is committed, and only if it
// already exists, so that none is created for this.
void frmList_DJ::DJComput() {
    vb::HourglassGuard busy;
    clsFile_DJ* file = djgui::SelectedFile();
    const QString tab = tbList_DJ->SelectedKey();
    // Each step's failure is passed over, but the computation's own error is
    // shown (its run was rolled back).
    basPublic::Grid_Update(*tdbgList_DJ);
    if (tab == kCL && frmSubList_CL::Exists()) {
        basPublic::Grid_Update(*frmSubList_CL::Instance().tdbgCLComput_DE);
        basPublic::Grid_Update(*frmSubList_CL::Instance().tdbgSubList_CL);
    } else if (tab == kJX && frmSubList_JX::Exists()) {
        basPublic::Grid_Update(*frmSubList_JX::Instance().tdbgSubList_JX);
    }
    // Declining ends the run before anything is computed; the rows committed above stay stored.
    if (file && !Shares_Confirm(*file)) return;
    // The windows that show the file's prices follow its notice, each on
    // the row it stood on.
    if (file) {
        try {
            file->DJComput();
        } catch (const platform::Error& e) {
            vb::ShowError(e);
        }
    }
}

// Adds up the transport shares of each material and asks when a sum is off 1 by more than 0.0005.
// Shares 0.6 and 0.3 give 0.9 and are listed; three of 0.3333 give 0.9999, off by 0.0001, and
// pass. A Null share counts as 0, and a material without legs is not questioned. The left join
// keeps a code that has no dictionary row.
bool frmList_DJ::Shares_Confirm(clsFile_DJ& file) {
    QStringList materials;
    try {
        const dao::RecordsetPtr rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
            QStringLiteral("SELECT CLYF_List.Code, MAX(List_DEDJ.Name), SUM(IFNULL(SLRate, 0)) FROM CLYF_List "
                           "LEFT JOIN List_DEDJ ON List_DEDJ.Code = CLYF_List.Code WHERE CLYF_List.FID = :FID "
                           "GROUP BY CLYF_List.Code HAVING ABS(SUM(IFNULL(SLRate, 0)) - 1) > 0.0005 "
                           "ORDER BY CLYF_List.Code"),
            dao::dbOpenSnapshot, {{QStringLiteral("FID"), file.FID()}});
        for (; !rs->IsEOF(); rs->MoveNext())
            materials << rs->Fields(0).Value().ToString() + QLatin1Char(' ') + rs->Fields(1).Value().ToString() +
                             QStringLiteral("：") + vb::Format(rs->Fields(2).Value(), QStringLiteral("0.###"));
    } catch (const platform::Error&) {
        return true;  // nothing to question
    }
    if (materials.isEmpty()) return true;
    return vb::MsgBox(QStringLiteral("以下材料各运输段的运量比例之和不等于 1：\r\n") +
                          materials.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n是否继续计算？"),
                      vb::vbYesNo + vb::vbQuestion) == vb::vbYes;
}

void frmList_DJ::CLComput_Insert() {
    if (tbList_DJ->SelectedKey() != kCL) return;
    clsFile_DJ* file = djgui::SelectedFile();
    const dao::RecordsetPtr rs = datList_DJ->Recordset();
    if (!file || !rs) return;
    grid::SelBookmarks& selected = tdbgList_DJ->GetSelBookmarks();
    // With no row selected the command acts on the current row (the row clicked,
    // or double-clicked, last).
    if (selected.Count() == 0 && !tdbgList_DJ->GetBookmark().isEmpty()) selected.Add(tdbgList_DJ->GetBookmark());
    // Each material taken is removed from the selection, so item 0 is always the next one and the
    // loop ends with nothing selected. If an insert throws, the materials not yet taken are still
    // selected.
    while (selected.Count() > 0) {
        rs->SetBookmark(selected.Item(0));
        file->CLComput_Insert(static_cast<std::int16_t>(rs->Fields(QStringLiteral("Code")).Value().ToInt()));
        selected.Remove(0);
    }
    tdbgList_DJ->Refresh();
    // The material pane follows the file's notice: its rows again, on the
    // current row's material.
    const QByteArray current = tdbgList_DJ->GetBookmark();
    if (!current.isEmpty()) {
        // The loop left the recordset on the last material inserted; it goes back to the grid's
        // current row before the code is read.
        rs->SetBookmark(current);
        file->intCLCode = static_cast<std::int16_t>(rs->Fields(QStringLiteral("Code")).Value().ToInt());
    }
}

void frmList_DJ::Data_Delete() {
    const dao::RecordsetPtr rs = datList_DJ->Recordset();
    if (!rs) return;
    basPublic::Grid_Delete(rs.get(), *tdbgList_DJ);
    // The lower pane's rows that priced them follow the file's notice.
    if (clsFile_DJ* file = djgui::SelectedFile()) file->Changes_Mark(clsFile_DJ::Change::Prices);
}

void frmList_DJ::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void frmList_DJ::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmList_DJ::event(QEvent* event) {
    // Qt sends this when the window holding the pane becomes active, so a file selected in the
    // meantime is picked up. The event still goes on to QWidget.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

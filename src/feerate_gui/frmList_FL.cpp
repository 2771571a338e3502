/*
 * Builds the grid of fee categories and writes its edits into the recordset that the rate pane
 * also shows. Binding, sizing and deleting are handed to the shared pane helpers in feerate, so
 * the handlers here stay thin. After a cell edit the row is committed first, then it may be named
 * from its code, and last the change is announced through Rates_Told.
 */
#include "feerate_gui/frmList_FL.h"

#include <QEvent>
#include <QPointer>

#include "database/ProgramState.h"
#include "feerate/clsFile_FL.h"
#include "feerate_gui/FeeRatePanesGui.h"
#include "platform/Errors.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridDeleteKey.h"
#include "platform/vb/MsgBox.h"

// Split 0: code and name with the record selectors; split 1 "费率（%）": the
// three sums. A hidden FID column gives new rows the file's number.
frmList_FL::frmList_FL() {
    setObjectName(QStringLiteral("frmList_FL"));
    setWindowFlags(Qt::FramelessWindowHint);

    datList_FL = new grid::DataControl(this);
    datList_FL->setObjectName(QStringLiteral("datList_FL"));
    tdbgList_FL = new grid::DataGrid(this);
    tdbgList_FL->setObjectName(QStringLiteral("tdbgList_FL"));
    tdbgList_FL->setVisible(false);

    static const grid::ColumnDesc columns[] = {{u"编号", "Code", 600},
                                               {u"项目", "Name", 1800},
                                               grid::RateColumn({u"其他直接费", "ZJFL", 1200, "0.000"}),
                                               grid::RateColumn({u"现场经费", "XCFL", 1200, "0.000"}),
                                               grid::RateColumn({u"间接费", "JJFL", 1200, "0.000"}),
                                               {u"FID", "FID", 600}};
    grid::AddColumns(*tdbgList_FL, columns);
    tdbgList_FL->Columns(5)->SetVisible(false);
    tdbgList_FL->AddSplit();
    for (int col = 0; col < tdbgList_FL->ColumnCount(); ++col) {
        // Both splits draw on the same columns, so each column is made a member of just one: 0, 1
        // and the hidden 5 on the left, 2 to 4 on the right.
        tdbgList_FL->Splits(0).Column(col).member = col <= 1 || col == 5;
        tdbgList_FL->Splits(1).Column(col).member = col >= 2 && col <= 4;
    }
    tdbgList_FL->Splits(1).SetCaption(QStringLiteral("费率（%）"));
    tdbgList_FL->Splits(1).SetRecordSelectors(false);
    tdbgList_FL->Splits(0).SetSizeMode(grid::SizeMode::NumberOfColumns);
    tdbgList_FL->Splits(0).SetSize(2);
    tdbgList_FL->SetAllowAddNew(true);
    tdbgList_FL->SetAllowUpdate(true);
    tdbgList_FL->SetAllowDelete(false);  // rows go through Data_Delete only, the Delete key included

    feerate::Pane_Wire(*tdbgList_FL);
    basPublic::Grid_DeleteKey(*tdbgList_FL, [this] { Data_Delete(); });
    tdbgList_FL->on.AfterColUpdate = [this](int col) { tdbgList_FL_AfterColUpdate(col); };
}

void frmList_FL::Data_Delete() { feerate::Pane_Delete(*datList_FL, *tdbgList_FL); }

void frmList_FL::Form_Activate() { feerate::Pane_Activate(*datList_FL, *tdbgList_FL, notice_); }

void frmList_FL::Form_Resize() { feerate::Pane_Resize(*this, *tdbgList_FL); }

void frmList_FL::tdbgList_FL_AfterColUpdate(int col) {
    // A failed commit is reported by Grid_Update; the name is then left alone.
    if (!basPublic::Grid_Update(*tdbgList_FL)) return;
    // Only an edit of the code renames the row, so a name typed by hand into column 1 stays until
    // the code is edited again.
    if (col == 0) CategoryName_Set();
    feerate::Rates_Told();
}

// A category number from 1 to 12 typed into column 0 names the row after it.
void frmList_FL::CategoryName_Set() {
    // Empty text, "3.5" and "abc" leave whole false, and "13" is out of range; in these cases the
    // name is kept. " 3 " is trimmed and counts as 3.
    bool whole = false;
    const int code = tdbgList_FL->Columns(0)->Text().trimmed().toInt(&whole);
    if (!whole || code < 1 || code > 12) return;
    const dao::RecordsetPtr rs = datList_FL->Recordset();
    if (!rs || rs->IsEOF() || rs->IsBOF()) return;
    try {
        rs->Edit();
        // The array is indexed by the code itself, not by code - 1; the range check above keeps
        // the index within 1 to 12.
        rs->Fields(QStringLiteral("Name")) = platform::Variant(basMain::strFLClass[static_cast<size_t>(code)]);
        rs->Update();
    } catch (const platform::Error& e) {
        // Grid_Update has already stored the typed code, so this gives up the new name only.
        rs->CancelUpdate();
        vb::ShowError(e);
    }
}

void frmList_FL::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void frmList_FL::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmList_FL::event(QEvent* event) {
    // A pane that stayed visible gets no new show event when the user returns to its window, so
    // activation refreshes it too.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

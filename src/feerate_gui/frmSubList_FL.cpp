/*
 * Shows and edits the single fee rates of the selected file and has a row's sums formed again
 * after a change. The column table and the split table beside it drive the constructor, so the
 * layout is changed there. A cell edit and Multiply follow the same order: commit the pending
 * edit, call FLComput for the row, then announce the change through Rates_Told. Both form sums
 * only while the grid is bound to the selected file's own rsList.
 */
#include "feerate_gui/frmSubList_FL.h"

#include <QEvent>
#include <QPointer>
#include <iterator>

#include "database/FieldRanges.h"
#include "feerate/RateCoefficient.h"
#include "feerate/clsFile_FL.h"
#include "feerate_gui/FeeRatePanesGui.h"
#include "platform/Errors.h"
#include "platform/dao/ListPosition.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridDeleteKey.h"
#include "platform/vb/MsgBox.h"

namespace {

// A rate of a class is never negative: the range of its column's row of the
// one table of field ranges (0 to 10000 percent).
platform::FieldRange FeeRateRange(const char16_t* key) {
    // Runs while kColumns is initialised, before main has set anything up, so the range table must
    // not depend on start-up code.
    return fieldranges::RangeOf(fieldranges::Place::Column, key);
}

// Columns 0 and 1 in split 0, then the rates by group; a hidden FID column
// last gives new rows the file's number.
const grid::ColumnDesc kColumns[] = {
    {u"编号", "Code", 600},
    {u"项目", "Name", 1800},
    grid::RangedColumn({u"冬季施工", "Value11", 900, "0.000"}, FeeRateRange(u"List_FL.Value11")),
    grid::RangedColumn({u"雨季施工", "Value12", 900, "0.000"}, FeeRateRange(u"List_FL.Value12")),
    grid::RangedColumn({u"夜间施工", "Value13", 900, "0.000"}, FeeRateRange(u"List_FL.Value13")),
    grid::RangedColumn({u"高原施工", "Value14", 900, "0.000"}, FeeRateRange(u"List_FL.Value14")),
    grid::RangedColumn({u"沿海地区", "Value15", 900, "0.000"}, FeeRateRange(u"List_FL.Value15")),
    grid::RangedColumn({u"行车干扰", "Value16", 900, "0.000"}, FeeRateRange(u"List_FL.Value16")),
    grid::RangedColumn({u"施工辅助", "Value17", 900, "0.000"}, FeeRateRange(u"List_FL.Value17")),
    grid::RangedColumn({u"临时设施", "Value21", 900, "0.000"}, FeeRateRange(u"List_FL.Value21")),
    grid::RangedColumn({u"基本费用", "Value22", 900, "0.000"}, FeeRateRange(u"List_FL.Value22")),
    grid::RangedColumn({u"食品运费", "Value23", 900, "0.000"}, FeeRateRange(u"List_FL.Value23")),
    grid::RangedColumn({u"探亲路费", "Value24", 900, "0.000"}, FeeRateRange(u"List_FL.Value24")),
    grid::RangedColumn({u"取暖补贴", "Value25", 900, "0.000"}, FeeRateRange(u"List_FL.Value25")),
    grid::RangedColumn({u"工地转移", "Value26", 900, "0.000"}, FeeRateRange(u"List_FL.Value26")),
    grid::RangedColumn({u"企业管理", "Value31", 900, "0.000"}, FeeRateRange(u"List_FL.Value31")),
    grid::RangedColumn({u"财务费用", "Value32", 900, "0.000"}, FeeRateRange(u"List_FL.Value32")),
    {u"FID", "FID", 600},
};
// The split of each column: 0 for code, name and FID, 1 to 3 for the rate groups.
const int kSplit[] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 0};
// kSplit is read by column index, so a column added without its split number stops the build. Only
// the count is checked; the order of the two tables must be kept in step by hand.
static_assert(std::size(kSplit) == std::size(kColumns));
}  // namespace

frmSubList_FL::frmSubList_FL() {
    setObjectName(QStringLiteral("frmSubList_FL"));
    setWindowFlags(Qt::FramelessWindowHint);

    datSubList_FL = new grid::DataControl(this);
    datSubList_FL->setObjectName(QStringLiteral("datSubList_FL"));
    tdbgSubList_FL = new grid::DataGrid(this);
    tdbgSubList_FL->setObjectName(QStringLiteral("tdbgSubList_FL"));
    tdbgSubList_FL->setVisible(false);
    tdbgSubList_FL->SetHeadLines(2);

    grid::AddColumns(*tdbgSubList_FL, kColumns);
    // FID is found by being last, so a new column has to go before it in kColumns, or the wrong
    // column is hidden.
    const int fidColumn = tdbgSubList_FL->ColumnCount() - 1;
    tdbgSubList_FL->Columns(fidColumn)->SetVisible(false);
    static const char16_t* const captions[] = {u"", u"其他直接费（%）", u"现场经费（%）", u"间接费（%）"};
    for (int split = 1; split <= 3; ++split) tdbgSubList_FL->AddSplit();
    for (int split = 0; split <= 3; ++split) {
        grid::GridSplit& s = tdbgSubList_FL->Splits(split);
        // Each column becomes a member of the one split that kSplit names: column 9 (Value21) has
        // 2 there, so it stands under the second rate caption and is left out of the other splits.
        for (int col = 0; col < tdbgSubList_FL->ColumnCount(); ++col) s.Column(col).member = kSplit[col] == split;
        if (split > 0) {
            s.SetCaption(QString::fromUtf16(captions[split]));
            s.SetRecordSelectors(false);
        }
    }
    tdbgSubList_FL->Splits(0).SetSizeMode(grid::SizeMode::NumberOfColumns);
    tdbgSubList_FL->Splits(0).SetSize(2);
    tdbgSubList_FL->SetAllowAddNew(true);
    tdbgSubList_FL->SetAllowUpdate(true);
    tdbgSubList_FL->SetAllowDelete(false);  // rows go through Data_Delete only, the Delete key included

    feerate::Pane_Wire(*tdbgSubList_FL);
    basPublic::Grid_DeleteKey(*tdbgSubList_FL, [this] { Data_Delete(); });
    tdbgSubList_FL->on.AfterColUpdate = [this](int col) { tdbgSubList_FL_AfterColUpdate(col); };
    tdbgSubList_FL->on.GotFocus = [this] { tdbgSubList_FL->setFocus(); };
}

void frmSubList_FL::Data_Delete() { feerate::Pane_Delete(*datSubList_FL, *tdbgSubList_FL); }

void frmSubList_FL::Form_Activate() { feerate::Pane_Activate(*datSubList_FL, *tdbgSubList_FL, notice_); }

void frmSubList_FL::Form_Resize() { feerate::Pane_Resize(*this, *tdbgSubList_FL); }

void frmSubList_FL::tdbgSubList_FL_AfterColUpdate(int) {
    basPublic::Grid_Update(*tdbgSubList_FL);  // reports a refused write itself
    clsFile_FL* file = feerate::SelectedFile();
    // The selection may have moved to another file, or the list may have been reopened, since the
    // grid was bound. Sums are formed only when both still mean the same recordset.
    if (!file || !file->rsList || file->rsList != datSubList_FL->Recordset()) return;
    // The sums are formed for the current row, so there has to be one.
    if (file->rsList->IsEOF() || file->rsList->IsBOF()) return;
    try {
        file->FLComput();
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
    feerate::Rates_Told();
}

// Gathers the field names of the selected columns, then walks the whole recordset row by row. It
// returns true on every path, also when there was nothing to multiply or a row failed, so the
// caller cannot read success from the result.
bool frmSubList_FL::Multiply(float sngXS) {
    clsFile_FL* file = feerate::SelectedFile();
    const dao::RecordsetPtr rs = datSubList_FL->Recordset();
    if (!file || !rs || rs != file->rsList || rs->RecordCount() == 0) return true;
    // A pending cell edit must reach the recordset before the loop reads it, or the old rate would
    // be multiplied; a refused commit ends the call with no rate multiplied.
    if (!basPublic::Grid_Update(*tdbgSubList_FL)) return true;
    // The rate fields of the selected column ranges of the splits 1 to 3.
    QStringList fields;
    for (int split = 1; split <= 3 && split < tdbgSubList_FL->SplitCount(); ++split) {
        const grid::GridSplit& s = tdbgSubList_FL->Splits(split);
        // -1 means that no column of this split is selected. With none selected in any split,
        // fields stays empty and the loop below only saves the rows and forms their sums.
        if (s.SelStartCol() == -1) continue;
        for (int col = s.SelStartCol(); col <= s.SelEndCol(); ++col)
            if (grid::GridColumn* column = tdbgSubList_FL->Columns(col)) fields << column->DataField();
    }
    {
        // The inner block ends the life of position before Rates_Told runs, so the panes are told
        // only when the current row is back in its place.
        const dao::ListPosition position(rs);
        try {
            // Each row is saved on its own: when one fails, the rows before it keep their new
            // rates and those after it their old ones.
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                rs->Edit();
                for (const QString& field : fields) {
                    const platform::Variant v = rs->Fields(field).Value();
                    // An empty rate counts as 0, so after the call the field holds a number
                    // instead of Null.
                    const double rate = v.IsNull() ? 0.0 : v.ToDouble();
                    rs->Fields(field) = platform::Variant(feerate::Rate_Multiply(rate, sngXS));
                }
                rs->Update();
                // Has to come after Update, when the new rates are stored, and before MoveNext,
                // while this row is still the current one.
                file->FLComput();
            }
        } catch (const platform::Error& e) {
            // The error may also come from moving or from FLComput, when no edit is open, so only
            // a pending edit is cancelled.
            if (rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
            vb::ShowError(e);
        }
    }
    feerate::Rates_Told();
    return true;
}

void frmSubList_FL::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void frmSubList_FL::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmSubList_FL::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

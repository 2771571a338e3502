// The grid events of the sub-item pane: the checks of a changed cell, the row
// number and quota code changes, new rows, the Enter walk of a quota line, the
// formula button, the cell tips and the unit-price column.

#include <cmath>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmFmlEdit.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "itemlist_gui/frmSubList_XM_Helpers.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/DbError.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "quota_gui/QuantityUnit.h"

namespace {

using sublistxm::kSubFml;
using sublistxm::kSubQuota;
using sublistxm::kSubSLDJ;
using sublistxm::SubListFeeRates;
using sublistxm::SubListFile;
using sublistxm::SubListHasRows;
using sublistxm::kColDECode;
using sublistxm::kColDECount;
using sublistxm::kColFLNo;
using sublistxm::kColItemName;
using sublistxm::kColName;
using sublistxm::kColTZText;
using sublistxm::kColUnitPrice;
using sublistxm::kColValue;

// A clone of the shown rows on the row of the bookmark, or null.
dao::RecordsetPtr SubListRowAt(const dao::RecordsetPtr& rs, const grid::Bookmark& bookmark) {
    if (!rs || !rs->IsOpen() || bookmark.isEmpty()) return nullptr;
    dao::RecordsetPtr clone = rs->Clone();
    clone->SetBookmark(bookmark);
    return clone;
}

// A fee class typed into 取费类 is one of the classes its list offers (the
// fee-rate file's classes and 0, none): with classes 1, 2 and 7, "-5", "20"
// and "3" are refused with the field and the text, "2" and "2)二类" taken. A
// column without a list (no fee-rate file) leaves the check to the list's
// question when the list is made.
bool SubListFeeClassKnown(const grid::GridColumn& column) {
    const grid::ValueItems& items = column.GetValueItems();
    const QString text = column.Text().trimmed();
    if (items.Count() == 0 || text.isEmpty()) return true;
    const QString value = items.Untranslate(text).ToString();
    for (const grid::ValueItem& item : items.Items())
        if (item.value.ToString() == value) return true;
    vb::MsgBox(QStringLiteral("“取费类”的值“") + text + QStringLiteral("”不是综合费率文件中的取费类别。"), vb::vbOKOnly);
    return false;
}

bool SubListFeeClassColumn(grid::DataGrid& g, int col) {
    const grid::GridColumn* c = g.Columns(col);
    return c && c->Caption() == QStringLiteral("取费类");
}

}  // namespace

// ---- the grid's events -----------------------------------------------------------------------

// A. The quota tab checks a changed cell before it is stored; the other tabs
// take every value but a fee class that is none of the file's.
void frmSubList_XM::tdbgSubList_XM_BeforeColUpdate(int col, bool& cancel) {
    grid::DataGrid& g = *tdbgSubList_XM;
    if (SelectedTab() != kSubQuota) {
        if (SubListFeeClassColumn(g, col) && !SubListFeeClassKnown(*g.Columns(col))) cancel = true;
        return;
    }
    if (col == kColTZText) {
        cancel = true;
        return;
    }
    if (col != kColDECode && !vb::IsNumeric(g.Columns(kColDECode)->Value())) {
        vb::MsgBox(QStringLiteral("请首先在定额表号栏输入定额编号！"), vb::vbOKOnly);
        cancel = true;
        return;
    }
    if (SubListFeeClassColumn(g, col)) {
        if (!SubListFeeClassKnown(*g.Columns(col))) cancel = true;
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
        if (QuotaCode_Check(text)) {
            // A number typed as printed ("1-10-1") is stored as its code.
            const QString code = basPublic::DE_Code(text);
            if (code != text) g.Columns(col)->SetText(code);
            return;
        }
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
            // Refused with the grids' word for it ("-", "abc"); during a
            // commit the layer's field check refuses it with the same.
            if (!basMain::blnGridUpdating) {
                vb::MsgBox(QStringLiteral("请输入数字！"), vb::vbOKOnly);
                cancel = true;
            }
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
        // What the figure typed became, in both units, in the status bar.
        if (prefix != 0 && basMain::intConv == 1 && !basMain::blnImporting)
            g.Columns(col)->SetText(quantityunit::Convert(text, unit.ToString()));
    }
}

// The unit a quantity typed into 工程数量 is read in, in the status bar while
// the cell is current: with the conversion on, the quota unit without its
// leading number ("1000m3" reads "m3"), else the quota unit itself.
void frmSubList_XM::Quantity_Tell() {
    grid::DataGrid& g = *tdbgSubList_XM;
    if (g.LoadedLayout() != QLatin1String("Ration") || g.Col() != kColValue || g.IsAddNewRow() || g.Row() < 0)
        return quantityunit::Untell();
    const auto row = SubListRowAt(datSelected->Recordset(), g.GetBookmark());
    const platform::Variant unit = row ? row->Fields(QStringLiteral("Unit")).Value() : platform::Variant::Null();
    if (unit.IsMissing() || unit.ToString().isEmpty()) return quantityunit::Untell();
    quantityunit::Tell(unit.ToString(), basMain::intConv == 1);
}

// The code's standard library (by its size, never a supplementary one) is
// open in the project and holds it; otherwise "找不到定额 " & the text typed.
// The code is read as typed or as the sheets print it ("1-10-1", "1～10～1").
bool frmSubList_XM::QuotaCode_Check(const QString& typed) {
    if (typed.trimmed().isEmpty()) return false;
    const QString printed = basPublic::DE_Code(typed);
    const QString text = printed.isEmpty() ? typed : printed;
    const double number = vb::IsNumeric(platform::Variant(text)) ? vb::CDbl(platform::Variant(text)) : 0;
    if (number >= 1001 && number <= 10000000 && number == std::floor(number) && basMain::gclsProject) {
        const auto code = static_cast<std::int32_t>(number);
        const auto library = basMain::gclsProject->mFiles_DE().Item(basPublic::DEID_FileKey(code));
        if (library && library->IsExist(code)) return true;
    }
    if (typed != codeRefused_) vb::MsgBox(QStringLiteral("找不到定额 ") + typed, vb::vbOKOnly);
    codeRefused_ = typed;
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
        // The pane writes the rows it shows and reads them again itself.
        dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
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
        // The pane writes the rows it shows and reads them again itself.
        dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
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
// library while this pane is the main window's active child; then the mark.
void frmSubList_XM::tdbgSubList_XM_AfterInsert() {
    const QString key = SelectedTab();
    try {
        if (datSelected_RowCount() > 0) ItemFlag_Set(key, true);
        const auto file = SubListFile();
        if (!basMain::blnImportingV5 && key == kSubQuota && file && ShellHost_Get().ActiveForm() == this) {
            file->SubList_AfterInsert(true);
            datSelected->Refresh();
        }
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
    Lines_Mark();
}

// E. A quota line that becomes current opens its consumption rows.
void frmSubList_XM::tdbgSubList_XM_RowColChange(const grid::Bookmark& lastRow) {
    grid::DataGrid& g = *tdbgSubList_XM;
    try {
        // Another line: what the last one's figure became goes with it.
        if (lastRow != (g.Row() >= 0 ? g.GetBookmark() : grid::Bookmark())) quantityunit::LineLeft();
        Quantity_Tell();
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
// Delete (no cell in editing) deletes the selected rows, or the current one
// after the question, as 编辑 → 删除 does.
void frmSubList_XM::tdbgSubList_XM_KeyDown(int& keyCode) {
    vb::DoEvents();
    if (keyCode == grid::vbKeyDelete && !tdbgSubList_XM->EditActive()) {
        keyCode = 0;
        Data_Delete();
        return;
    }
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

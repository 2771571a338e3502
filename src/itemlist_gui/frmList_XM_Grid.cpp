// The item grid's events on the page "表格" of the item list window: its
// columns, the new-row defaults' reference cursor, the changes of a cell
// (names, the analysis flag), the row change that makes an item current, and
// the reading of its rows again (kept on the file's current item).

#include "bill/clsDB_Tarvo_BD.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmList_XM_Helpers.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/KeysetRecordset.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"

namespace {

using listxm::XmBid;
using listxm::XmEmpty;
using listxm::XmText;
using listxm::XmTry;

// The item grid's columns by index (the handlers address 1, 2 and 8), then the
// hidden fields that the new-row defaults fill.
const grid::ColumnDesc kItemGridColumns[] = {
    {u"系统编码", "WBS", 1000},   {u"清单编码", "strMe", 900},  {u"名称", "Name", 2800}, {u"单位", "Unit", 700},
    grid::QuantityColumn({u"数量1", "SLValue1", 1000}),     grid::QuantityColumn({u"数量2", "SLValue2", 1000}),
    {u"输入单价", "DJ_In", 1000}, {u"输入金额", "JE_In", 1000}, {u"产生单价分析表", "isAnalyse", 900},
    {u"专项暂定", "isTemp", 900}, {u"FID", "FID", 600},         {u"intMe", "intMe", 600},
    {u"Class", "Class", 600},     {u"Parent", "Parent", 600},   {u"lngSort", "lngSort", 600}};
constexpr int kXmShownColumns = 10;
constexpr int kXmTempColumn = 9;

}  // namespace

void frmList_XM::tdbgList_XM_Make() {
    // The grid: the left split holds the record selectors, "清单编码" and "名称";
    // the right split the other columns; both scroll together.
    {
        grid::DataGrid::ColumnsUpdate batch(*tdbgList_XM);
        grid::AddColumns(*tdbgList_XM, kItemGridColumns);
        tdbgList_XM->AddSplit();
        for (int split = 0; split < 2; ++split) {
            grid::GridSplit& s = tdbgList_XM->Splits(split);
            for (int col = 0; col < tdbgList_XM->ColumnCount(); ++col) {
                const bool left = col == 1 || col == 2;
                s.Column(col).member = (split == 0) == left;
                if (col >= kXmShownColumns) s.Column(col).visible = false;
            }
            s.SetRecordSelectors(split == 0);
        }
        tdbgList_XM->Splits(0).SetSizeMode(grid::SizeMode::NumberOfColumns);
        tdbgList_XM->Splits(0).SetSize(2);
        for (int col : {8, 9}) {
            grid::ValueItems flags;
            flags.presentation = grid::ValuePresentation::CheckBox;
            tdbgList_XM->Columns(col)->SetValueItems(flags);
        }
    }
    tdbgList_XM->SetHeadLines(2);
    tdbgList_XM->SetAllowAddNew(true);
    tdbgList_XM->SetAllowUpdate(true);
    // Rows go through Data_Delete only (with their subtrees, the bill renumbered).
    tdbgList_XM->SetAllowDelete(false);
}

void frmList_XM::GridEvents_Connect() {
    tdbgList_XM->on.OnAddNew = [this] { tdbgList_XM_OnAddNew(); };
    tdbgList_XM->on.AfterInsert = [this] { tdbgList_XM_AfterInsert(); };
    tdbgList_XM->on.AfterColUpdate = [this](int col) { tdbgList_XM_AfterColUpdate(col); };
    // An item is named: an empty name is refused as it is typed. Its code
    // is its place in the tree (Parent, intMe, lngSort follow it): a code
    // typed is refused, the commands that move an item are named.
    tdbgList_XM->on.BeforeColUpdate = [this](int col, const platform::Variant& old, bool& cancel) {
        if (col == 0) {
            cancel = !WBS_Check(old);
            return;
        }
        if (col >= 4 && col <= 7) {
            cancel = !Negative_Confirmed(col);
            return;
        }
        if (col != 2 || !tdbgList_XM->Columns(col)->Text().trimmed().isEmpty()) return;
        vb::MsgBox(QStringLiteral("请输入项目名称！"), vb::vbOKOnly);
        cancel = true;
    };
    tdbgList_XM->on.AfterColEdit = [this](int) { basPublic::Grid_Update(*tdbgList_XM); };
    tdbgList_XM->on.LostFocus = [this] { basPublic::Grid_Update(*tdbgList_XM); };
    tdbgList_XM->on.RowColChange = [this](const grid::Bookmark& lastRow, int) { tdbgList_XM_RowColChange(lastRow); };
    tdbgList_XM->on.ColResize = [this](int col, bool& cancel) {
        cancel = basPublic::Grid_ColWidthCheck(*tdbgList_XM, col);
    };
    tdbgList_XM->on.MouseDown = [](int button, int shift, int, int) {
        basMain::PopMenu(button, shift, QStringLiteral("tdbgList_XM"));
    };
    tdbgList_XM->on.KeyDown = [this](int& keyCode, int) {
        if (keyCode != grid::vbKeyDelete || tdbgList_XM->EditActive()) return;
        keyCode = 0;
        Data_Delete();
    };
}

// A negative quantity (数量1, 数量2), unit price (输入单价) or amount (输入金额)
// typed into the bill is a deduction: allowed, but asked once for the value
// typed, as the sub-item pane asks for its quantities. "否" leaves the cell in
// editing. -100 in 数量1 asks "工程数量为负数，是否继续？"; -5000 in 输入金额
// asks "输入金额为负数，是否继续？". A text that is no number goes on to the
// grid's own refusal.
bool frmList_XM::Negative_Confirmed(int col) {
    const auto file = File();
    const QString text = tdbgList_XM->Columns(col)->Text().trimmed();
    if (!file || !XmBid(static_cast<FType>(file->intFType)) || basMain::blnGridUpdating ||
        !vb::IsNumeric(platform::Variant(text)) || vb::CDbl(platform::Variant(text)) >= 0)
        return true;
    const QString asked = QString::fromLatin1(tdbgList_XM->GetBookmark().toHex()) + QLatin1Char('|') +
                          QString::number(col) + QLatin1Char('|') + text;
    if (asked == negativeAsked_) return true;
    const QString what =
        col <= 5 ? QStringLiteral("工程数量") : (col == 6 ? QStringLiteral("输入单价") : QStringLiteral("输入金额"));
    if (vb::MsgBox(what + QStringLiteral("为负数，是否继续？"), vb::vbYesNo + vb::vbQuestion) != vb::vbYes)
        return false;
    negativeAsked_ = asked;
    return true;
}

bool frmList_XM::WBS_Check(const platform::Variant& old) {
    if (tdbgList_XM->Columns(0)->Text().trimmed() == old.ToString()) return true;
    const auto file = File();
    vb::MsgBox(file && XmBid(static_cast<FType>(file->intFType))
                   ? QStringLiteral("不能直接修改系统编码！请用“移动项目到”、“层次提升”或“层次降低”改变项目的位置。")
                   : QStringLiteral("不能直接修改系统编码！请用“移动项目到”改变项目的位置。"),
               vb::vbOKOnly);
    return false;
}

void frmList_XM::rsLast_Make() {
    rsLast_.reset();
    const dao::RecordsetPtr rs = datList->Recordset();
    if (!rs) return;
    rsLast_ = rs->Clone();
    if (!XmEmpty(*rsLast_)) rsLast_->MoveLast();
}

// The grid's rows read again, busy, when the item table changed since they were read (shown again
// as they stand when the query cannot run, and read at the next choice then), not each time the
// page is chosen.
void frmList_XM::datList_Reread() {
    if (!datList->Recordset() || !datList_Stale()) return;
    const listxm::ItemTableBusy busy;
    try {
        datList_Stamp();
        datList->Requery();
    } catch (const std::exception&) {
        datListConnection_ = nullptr;
        datList->Refresh();
    }
    XmTry([&] { datList_FollowCurrent(); });
}

void frmList_XM::datList_FollowCurrent() {
    const auto file = File();
    if (!file || FID() != file->FID() || !listxm::XmHasRow(datList->Recordset().get())) return;
    const QString wbs = file->WBS();
    if (!wbs.isEmpty()) {
        following_ = true;
        XmTry([&] { datList_Find(wbs); });
        following_ = false;
    }
    if (tbList_XM->SelectedKey() != listxm::kXmGrid || tdbgList_XM->Row() < 0 || tdbgList_XM->IsAddNewRow()) return;
    if (tdbgList_XM->Columns(QStringLiteral("WBS"))->Value().ToString() != wbs) tdbgList_XM_RowColChange({});
}

namespace {

// The connection the item table is read and written through; none without a
// system database.
std::shared_ptr<dao::Connection> ItemTableConnection() {
    clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    return db && db->Database() ? db->Database()->connection() : nullptr;
}

}  // namespace

void frmList_XM::datList_Stamp() {
    datListConnection_ = nullptr;
    const std::shared_ptr<dao::Connection> conn = ItemTableConnection();
    if (!conn || !conn->isOpen()) return;
    datListSeq_ = conn->seq();
    datListEpoch_ = conn->epoch();
    datListVersion_ = dao::DataVersion(*conn);
    datListConnection_ = conn.get();
}

// Every write to the item table passes the connection's change log (rows of
// other files too, which only costs a read); a statement the log cannot
// follow row by row, a rollback or a schema change moves the epoch.
bool frmList_XM::datList_Stale() const {
    const std::shared_ptr<dao::Connection> conn = ItemTableConnection();
    if (!conn || !conn->isOpen() || conn.get() != datListConnection_ || conn->epoch() != datListEpoch_) return true;
    const dao::TableLog* log = conn->Log(QStringLiteral("List"));
    return !log || log->ChangedSince(datListSeq_) || dao::DataVersion(*conn) != datListVersion_;
}

void frmList_XM::tdbgList_XM_AfterColUpdate(int col) {
    const auto file = File();
    if (!file) return;
    if (col == 1 || col == 2) {
        grid::TreeNode node = treList_XM_->SelectedItem();
        if (!node) return;
        const QString name = tdbgList_XM->Columns(QStringLiteral("Name"))->Value().ToString();
        if (XmBid(static_cast<FType>(file->intFType)))
            node.SetText(tdbgList_XM->Columns(QStringLiteral("strMe"))->Value().ToString() + QLatin1Char(' ') + name);
        else
            node.SetText(tdbgList_XM->Columns(QStringLiteral("intMe"))->Value().ToString() + QLatin1Char('.') + name);
        return;
    }
    if (col != 8) return;
    // A top-level row or a chapter spreads its flag to the quota-priced items
    // below it; the level comes from the code while Class is still empty.
    QString wbs;
    bool value = false;
    bool spread = false;
    XmTry([&] {
        wbs = tdbgList_XM->Columns(QStringLiteral("WBS"))->Value().ToString();
        const platform::Variant cls = tdbgList_XM->Columns(QStringLiteral("Class"))->Value();
        const int level = cls.IsNull() ? basPublic::WBS_Class(wbs) : cls.ToInt();
        spread = level < 3;
    });
    if (!spread) return;
    XmTry([&] { tdbgList_XM->Update(); });
    XmTry([&] {
        const dao::RecordsetPtr rs = datList->Recordset();
        wbs = XmText(*rs, QStringLiteral("WBS"));
        const platform::Variant flag = rs->Fields(QStringLiteral("isAnalyse")).Value();
        value = !flag.IsNull() && flag.ToBool();
    });
    XmTry([&] { bill::isAnalyse_Set(*basMain::gclsDB_Tarvo, file->FID(), wbs, value); });
    XmTry([&] { datList->Requery(); });
    XmTry([&] { datList_Find(wbs); });
}

void frmList_XM::tdbgList_XM_RowColChange(const QByteArray& lastRow) {
    if (tdbgList_XM->Row() < 0 || following_) return;
    if (tdbgList_XM->IsAddNewRow()) {
        if (rsLast_ && !XmEmpty(*rsLast_)) rsLast_->MoveLast();
        return;
    }
    const dao::RecordsetPtr rs = datList->Recordset();
    const QByteArray current = tdbgList_XM->GetBookmark();
    if (!rs || current.isEmpty() || current == lastRow) return;
    const auto file = File();
    if (!file) return;
    // Busy: the first look-up of a code after a change reads all items (a second on 200,000).
    const listxm::ItemTableBusy busy;
    try {
        rs->SetBookmark(current);
        file->SetWBS(XmText(*rs, QStringLiteral("WBS")));
    } catch (const std::exception& e) {
        vb::ShowError(e);
        return;
    }
    XmTry([&] {
        if (grid::TreeNode node = CurrentNode()) treList_XM_NodeClick(node);
    });
    XmTry([&] { tdbgList_XM->setFocus(); });
}

void frmList_XM::datList_Requery() {
    if (!datList->Recordset()) return;
    datList_Stamp();
    datList->Requery();
    datList_FollowCurrent();
}

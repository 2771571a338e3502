// Insertion and deletion in the bill grid: the rows after the place of the
// change shift; nothing is renumbered from the start of the file.

#include "bill/BillEdit.h"

#include <QHash>
#include <QSet>
#include <vector>

#include "bill/BillRows.h"
#include "bill/BillWindow.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/RecodeHold.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/MsgBox.h"

namespace bill {

using rows::Int;
using rows::kParent;
using rows::kWBS;
using rows::Text;

namespace {

// The item list window adds and deletes the rows its grid shows and keeps its
// tree in step: the check of change marks counts the items, and the sub-items
// their deletion takes, as marked (no notice; see dao::MarkCheck_Shown).
void GridRowsShown() {
    dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::Items) |
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
}

}  // namespace

bool GridNewRowPlace(std::int32_t lngFID, QString& strParent, std::int32_t& intMe, std::int32_t& intClass) {
    const QString top = strParent.section(QLatin1Char('.'), 0, 0);
    if (top == QLatin1String("1") || top == QLatin1String("15")) return false;
    dao::Database& db = *basMain::gclsDB_Tarvo->Database();
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    const auto bill =
        db.OpenRecordset(QStringLiteral("SELECT Class FROM List WHERE FID = :FID AND WBS = '1'"), dao::dbOpenSnapshot, p);
    if (bill->IsEOF()) return false;
    const auto chapter = db.OpenRecordset(
        QStringLiteral("SELECT WBS, Class, (SELECT MAX(c.intMe) FROM List c WHERE c.FID = List.FID AND c.Parent = "
                       "List.WBS) FROM List WHERE FID = :FID AND Parent = '1' ORDER BY intMe DESC LIMIT 1"),
        dao::dbOpenSnapshot, p);
    if (chapter->IsEOF()) {
        strParent = QStringLiteral("1");
        intMe = 1;
        intClass = bill->Fields(0).Value().ToInt() + 1;
        return true;
    }
    strParent = chapter->Fields(0).Value().ToString();
    intMe = chapter->Fields(2).Value().ToInt() + 1;
    intClass = chapter->Fields(1).Value().ToInt() + 1;
    return true;
}

QString GridAddChild(BillGrid& grid) {
    GridRowsShown();
    dao::Recordset& grs = grid.Recordset();
    const QByteArray r = grs.Bookmark();
    const QString w = Text(grs, kWBS);
    auto rs = grs.Clone();
    rs->SetBookmark(r);
    rs->MoveNext();
    if (!rs->IsEOF() && Text(*rs, kParent) == w) {
        // The last of the run of R's children right after R.
        while (!rs->IsEOF() && Text(*rs, kParent) == w) rs->MoveNext();
        if (rs->IsEOF())
            rs->MoveLast();
        else
            rs->MovePrevious();
        grs.SetBookmark(rs->Bookmark());
        return GridAddNext(grid);
    }
    const std::int32_t lngFID = Int(grs, QStringLiteral("FID"));
    const std::int32_t lngSort = Int(grs, QStringLiteral("lngSort"));
    const std::int32_t intClass = Int(grs, QStringLiteral("Class"));
    // Every row after R one position on.
    if (!rs->IsEOF()) rows::ShiftSorts(*rs, rs->Bookmark(), 1);
    return rows::AddRow(*rs, lngFID, w, 1, intClass + 1, lngSort + 1);
}

QString GridAddNext(BillGrid& grid) {
    GridRowsShown();
    dao::Recordset& grs = grid.Recordset();
    const QByteArray r = grs.Bookmark();
    const QString w = Text(grs, kWBS);
    const QString p = Text(grs, kParent);
    const QString wDot = w + QLatin1Char('.');
    const std::int32_t lngFID = Int(grs, QStringLiteral("FID"));
    const std::int32_t intMe = Int(grs, QStringLiteral("intMe"));
    const std::int32_t intClass = Int(grs, QStringLiteral("Class"));
    // Back from the last row to L, the last row of R's subtree (R itself
    // without one); every row passed gets lngSort + 1.
    auto rs = grs.Clone();
    rs->MoveLast();
    while (!rs->IsBOF()) {
        if (rs->Bookmark() == r) break;
        const QString parent = Text(*rs, kParent);
        if (parent == w || parent.left(wDot.size()) == wDot) break;
        rs->MovePrevious();
    }
    const QByteArray bookmarkL = rs->Bookmark();
    const std::int32_t lngSortL = Int(*rs, QStringLiteral("lngSort"));
    rs->MoveNext();
    if (!rs->IsEOF()) {
        rows::ShiftSorts(*rs, rs->Bookmark(), 1);
        rs->SetBookmark(bookmarkL);
        rs->MoveNext();
    }
    if (!rs->IsEOF() && Text(*rs, kParent) == p) {
        grs.SetBookmark(rs->Bookmark());
        return GridAddPrevious(grid);
    }
    return rows::AddRow(*rs, lngFID, p, intMe + 1, intClass, lngSortL + 1);
}

QString GridAddPrevious(BillGrid& grid) {
    GridRowsShown();
    dao::Recordset& grs = grid.Recordset();
    const QString p = Text(grs, kParent);
    auto rs = grs.Clone();
    rs->SetBookmark(grs.Bookmark());
    RenumberUp(*rs, 1, p, 1, true);
    // R's values after the walk, read through the grid's recordset.
    return rows::AddRow(*rs, Int(grs, QStringLiteral("FID")), p, Int(grs, QStringLiteral("intMe")) - 1,
                        Int(grs, QStringLiteral("Class")), Int(grs, QStringLiteral("lngSort")) - 1);
}

void GridDelete(BillWindow& window) {
    BillGrid& grid = window.Grid();
    dao::Recordset& grs = grid.Recordset();
    const bool blnBid = rows::BidSection();
    std::vector<QByteArray> copied;
    for (int i = 0; i < grid.SelCount(); ++i) copied.push_back(grid.SelItem(i));

    const std::int16_t k = NormalizeSelection(grid);
    if (blnBid && k == 1) {
        vb::MsgBox(QStringLiteral("删除项目中不能包含顶级项目！"));
        return;
    }
    const std::vector<rows::Selected> sel = rows::ReadSelection(grid);
    const auto n = static_cast<std::int32_t>(sel.size());
    std::int32_t hi = 0;
    QByteArray last;  // the sibling numbered hi
    for (const rows::Selected& s : sel) {
        if (s.intMe > hi || last.isEmpty()) last = s.bookmark;
        hi = std::max(hi, s.intMe);
    }
    const QString p = sel.back().parent;

    // Every selected row goes with its whole subtree: the selected rows, the
    // deeper ones the reduction took out, and the rows of each one's subtree.
    QSet<QByteArray> chosen;
    std::vector<QByteArray> order;
    for (const rows::Selected& s : sel) {
        chosen.insert(s.bookmark);
        order.push_back(s.bookmark);
    }
    auto rs = grs.Clone();
    std::vector<QByteArray> deeper;
    for (const QByteArray& bm : copied) {
        if (chosen.contains(bm)) continue;
        chosen.insert(bm);
        order.push_back(bm);
        deeper.push_back(bm);
    }
    if (blnBid) {
        // One run of siblings, and every deeper row inside one of their subtrees.
        bool inside = rows::OneRun(sel);
        for (const QByteArray& bm : deeper) {
            if (!inside) break;
            rs->SetBookmark(bm);
            const QString wbs = Text(*rs, kWBS);
            inside = false;
            for (const rows::Selected& s : sel) inside = inside || wbs.startsWith(s.wbs + QLatin1Char('.'));
        }
        if (!inside) {
            vb::MsgBox(QStringLiteral("删除的项目必须是同一上级项目下相邻的同级项目！"));
            return;
        }
    }
    const std::vector<QByteArray> roots = order;
    QByteArray next;  // the first later sibling, make(p, hi + 1)
    for (const QByteArray& bm : roots) {
        rs->SetBookmark(bm);
        const QString prefix = Text(*rs, kWBS) + QLatin1Char('.');
        for (rs->MoveNext(); !rs->IsEOF(); rs->MoveNext()) {
            if (!Text(*rs, kWBS).startsWith(prefix)) break;
            const QByteArray row = rs->Bookmark();
            if (chosen.contains(row)) continue;
            chosen.insert(row);
            order.push_back(row);
        }
        if (bm == last && !rs->IsEOF() &&
            Text(*rs, kWBS) == basPublic::WBS_Make(p, QString::number(hi + 1)))
            next = rs->Bookmark();
    }
    for (size_t i = static_cast<size_t>(grid.SelCount()); i < order.size(); ++i) grid.SelAdd(order[i]);
    const auto m = static_cast<std::int32_t>(order.size());

    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    GridRowsShown();
    try {
        QStringList codes;
        std::int32_t lngFID = 0;
        while (grid.SelCount() > 0) {
            const QByteArray bm = grid.SelItem(0);
            grid.SelRemove(0);
            grs.SetBookmark(bm);
            codes << Text(grs, kWBS);
            lngFID = Int(grs, QStringLiteral("FID"));
            grs.Delete();
        }
        Formulas_Forget(lngFID, codes);
        if (blnBid && !next.isEmpty()) {
            rs->SetBookmark(next);
            RenumberDown(*rs, n, p, m, true);
        }
        trans.Commit();
    } catch (const platform::Error& e) {
        trans.Rollback();
        while (grid.SelCount() > 0) grid.SelRemove(0);
        vb::ShowError(e);
        grid.Requery();
        window.RecordUpdate();
        return;
    }
    grid.Refresh();
    grid.Requery();
    grid.Find(p);
}

void Formulas_Forget(std::int32_t lngFID, const QStringList& codes) {
    Formulas_ForgetCodes(*basMain::gclsDB_Tarvo->Database(), lngFID, codes);
}

}  // namespace bill

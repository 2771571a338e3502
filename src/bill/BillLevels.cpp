// Level changes of the bill grid's selected rows, the reduction of the
// selection to one level, and the two renumbering walks.

#include <algorithm>
#include <vector>

#include "bill/BillEdit.h"
#include "bill/BillRules.h"
#include "bill/BillRows.h"
#include "bill/BillWindow.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/GridCommit.h"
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

// The window renumbers the rows its grid shows and rebuilds its tree itself:
// the items, and the sub-items that follow their codes, count as marked for
// the check of change marks (no notice; see dao::MarkCheck_Shown).
void LevelRowsShown() {
    dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::Items) |
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
}

const QString kIntMe = QStringLiteral("intMe");
const QString kClass = QStringLiteral("Class");
const QString kLngSort = QStringLiteral("lngSort");
const QString kGridTab = QStringLiteral("表格");
const QString kNotOneRun = QStringLiteral("层次调整的项目必须是同一上级项目下相邻的同级项目！");

// One row met by a walk over the children of p and their subtrees: a child
// (Parent = p) takes intMe + c; a row below a child (Parent begins with p &
// ".") takes the child's segment + c in its Parent, the rest kept ("1.1.2.1"
// under p = "1.1" with c = 1 gives "1.1.3.1"); both rebuild WBS and take
// lngSort + d. Any other row is left alone. True for the rows of the two kinds.
bool RenumberRow(dao::Recordset& rs, std::int32_t c, const QString& p, std::int32_t d) {
    const QString parent = Text(rs, kParent);
    const QString head = parent.left(p.size() + 1);
    if (head == p) {
        const std::int32_t intMe = Int(rs, kIntMe) + c;
        rs.Edit();
        rs.Fields(kIntMe) = platform::Variant(intMe);
        rs.Fields(kWBS) = platform::Variant(basPublic::WBS_Make(parent, QString::number(intMe)));
        if (d != 0) rs.Fields(kLngSort) = platform::Variant(Int(rs, kLngSort) + d);
        rs.Update();
        return true;
    }
    if (head == p + QLatin1Char('.')) {
        const qsizetype start = p.size() + 1;
        const qsizetype dot = parent.indexOf(QLatin1Char('.'), start);
        const QString segment = dot < 0 ? parent.mid(start) : parent.mid(start, dot - start);
        const QString rest = dot < 0 ? QString() : parent.mid(dot);
        const QString newParent = p + QLatin1Char('.') + QString::number(segment.toInt() + c) + rest;
        rs.Edit();
        rs.Fields(kParent) = platform::Variant(newParent);
        rs.Fields(kWBS) = platform::Variant(basPublic::WBS_Make(newParent, QString::number(Int(rs, kIntMe))));
        if (d != 0) rs.Fields(kLngSort) = platform::Variant(Int(rs, kLngSort) + d);
        rs.Update();
        return true;
    }
    return false;
}

// Moves the row S at rs's current row to parent q with number k, its Class
// changing by delta, and the rows of its subtree after it (WBS begins with its
// old code & "."; each keeps its intMe and takes the new code in place of the
// old at the head of its Parent). Returns the rows rewritten; rs ends on the
// first row after the subtree (or past the last row).
std::int32_t MoveWithSubtree(dao::Recordset& rs, const QString& q, std::int32_t k, std::int32_t delta) {
    const QString oldCode = Text(rs, kWBS);
    const QString newCode = basPublic::WBS_Make(q, QString::number(k));
    rs.Edit();
    rs.Fields(kIntMe) = platform::Variant(k);
    rs.Fields(kWBS) = platform::Variant(newCode);
    rs.Fields(kParent) = platform::Variant(q);
    rs.Fields(kClass) = platform::Variant(Int(rs, kClass) + delta);
    rs.Update();
    std::int32_t count = 1;
    const QString oldDot = oldCode + QLatin1Char('.');
    for (rs.MoveNext(); !rs.IsEOF(); rs.MoveNext()) {
        const QString wbs = Text(rs, kWBS);
        if (wbs != oldCode && !wbs.startsWith(oldDot)) break;
        const QString parent = newCode + Text(rs, kParent).mid(oldCode.size());
        rs.Edit();
        rs.Fields(kParent) = platform::Variant(parent);
        rs.Fields(kWBS) = platform::Variant(basPublic::WBS_Make(parent, QString::number(Int(rs, kIntMe))));
        rs.Fields(kClass) = platform::Variant(Int(rs, kClass) + delta);
        rs.Update();
        ++count;
    }
    return count;
}

// The checks both level changes start with, in this order: the file kind,
// the tab, the commit of the grid (its result not looked at), the level of the
// reduced selection. 0 when one refused (its message shown), else the level.
std::int16_t Start(BillWindow& window, const QString& tabMessage, std::int16_t minLevel, const QString& levelMessage) {
    if (!rows::BidSection()) {
        vb::MsgBox(QStringLiteral("工程量清单专用功能！"));
        return 0;
    }
    if (window.SelectedTab() != kGridTab) {
        vb::MsgBox(tabMessage);
        return 0;
    }
    basPublic::Grid_Update(window.Grid());
    const std::int16_t k = NormalizeSelection(window.Grid());
    if (k < minLevel) {
        vb::MsgBox(levelMessage);
        return 0;
    }
    return k;
}

// lo: the smallest intMe (the first value, then any smaller); hi: the largest (from 0).
void Bounds(const std::vector<rows::Selected>& sel, std::int32_t& lo, std::int32_t& hi) {
    lo = 0;
    hi = 0;
    for (const rows::Selected& s : sel) {
        if (lo == 0 || s.intMe < lo) lo = s.intMe;
        hi = std::max(hi, s.intMe);
    }
}

const rows::Selected& Numbered(const std::vector<rows::Selected>& sel, std::int32_t intMe) {
    return *std::find_if(sel.begin(), sel.end(), [&](const rows::Selected& s) { return s.intMe == intMe; });
}

// Runs the writes of a level change in one transaction; a failure rolls them
// back, shows its message, requeries the grid and rebuilds the tree. False
// after a failure.
template <typename Work>
bool Writes(BillWindow& window, Work work) {
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    LevelRowsShown();
    try {
        work();
        bill::Rules_Check(*basMain::gclsDB_Tarvo->Database(), rows::OpenFile().FID());
        trans.Commit();
        return true;
    } catch (const platform::Error& e) {
        trans.Rollback();
        vb::ShowError(e);
        window.Grid().Requery();
        window.RecordUpdate();
        return false;
    }
}

}  // namespace

// The children of p and their subtrees take their shift of lngSort with their
// new codes, row by row; with allRows the other rows from the start row on
// take it from rows::ShiftSorts.
std::int32_t RenumberDown(dao::Recordset& rs, std::int32_t c, const QString& p, std::int32_t d, bool allRows) {
    LevelRowsShown();
    const QByteArray start = rs.Bookmark();
    std::int32_t count = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        if (RenumberRow(rs, -c, p, -d)) ++count;
    if (allRows) rows::ShiftSorts(rs, start, -d, p);
    return count;
}

std::int32_t RenumberUp(dao::Recordset& rs, std::int32_t c, const QString& p, std::int32_t d, bool allRows) {
    LevelRowsShown();
    const QByteArray start = rs.Bookmark();
    std::int32_t count = 0;
    for (rs.MoveLast(); !rs.IsBOF() && rs.Bookmark() != start; rs.MovePrevious())
        if (RenumberRow(rs, c, p, d)) ++count;
    rs.SetBookmark(start);
    // The start row, whatever its Parent; its position here unless
    // rows::ShiftSorts takes it (allRows, and not under p).
    const std::int32_t intMe = Int(rs, kIntMe) + c;
    const QString parent = Text(rs, kParent);
    const bool underP = parent == p || parent.startsWith(p + QLatin1Char('.'));
    rs.Edit();
    rs.Fields(kIntMe) = platform::Variant(intMe);
    rs.Fields(kWBS) = platform::Variant(basPublic::WBS_Make(parent, QString::number(intMe)));
    if (d != 0 && (underP || !allRows)) rs.Fields(kLngSort) = platform::Variant(Int(rs, kLngSort) + d);
    rs.Update();
    if (allRows) rows::ShiftSorts(rs, start, d, p);
    rs.SetBookmark(start);
    return count + 1;
}

std::int16_t NormalizeSelection(BillGrid& grid) {
    dao::Recordset& grs = grid.Recordset();
    if (grid.SelCount() == 0) {
        grid.SelAdd(grs.Bookmark());
        return static_cast<std::int16_t>(Int(grs, kClass));
    }
    std::int32_t level = 0;
    for (int i = 0; i < grid.SelCount(); ++i) {
        auto rs = grs.Clone();
        rs->SetBookmark(grid.SelItem(i));
        const std::int32_t cls = Int(*rs, kClass);
        if (level == 0 || cls < level) level = cls;
    }
    for (int i = grid.SelCount() - 1; i >= 0; --i) {
        grs.SetBookmark(grid.SelItem(i));
        if (Int(grs, kClass) != level) grid.SelRemove(i);
    }
    return static_cast<std::int16_t>(level);
}

void ClassDown(BillWindow& window) {
    if (Start(window, QStringLiteral("降低工程量清单项层次，请先切换到‘表格’页！"), 3,
              QStringLiteral("不能降低章以上层次项目！")) == 0)
        return;
    BillGrid& grid = window.Grid();
    dao::Recordset& grs = grid.Recordset();
    const std::vector<rows::Selected> sel = rows::ReadSelection(grid);
    const auto n = static_cast<std::int32_t>(sel.size());
    std::int32_t lo = 0, hi = 0;
    Bounds(sel, lo, hi);
    const QString noParent = QStringLiteral("层次降低的项目前必须有作为汇总项的同级项目！");
    if (lo == 1) {
        vb::MsgBox(noParent);
        return;
    }
    if (!rows::OneRun(sel)) {
        vb::MsgBox(kNotOneRun);
        return;
    }
    const QString par = sel.back().parent;
    const QString P = basPublic::WBS_Make(par, QString::number(lo - 1));
    // P stands before the first selected row, its subtree between them: back
    // from that row through P's subtree to P. The nearest row with Parent = P
    // on the way is P's last child, m its number (0 without children).
    auto rs = grs.Clone();
    rs->SetBookmark(Numbered(sel, lo).bookmark);
    std::int32_t m = -1;
    bool found = false;
    const QString pDot = P + QLatin1Char('.');
    for (rs->MovePrevious(); !rs->IsBOF(); rs->MovePrevious()) {
        const QString wbs = Text(*rs, kWBS);
        if (wbs == P) {
            found = true;
            break;
        }
        if (!wbs.startsWith(pDot)) break;
        if (m < 0 && Text(*rs, kParent) == P) m = Int(*rs, kIntMe);
    }
    if (!found) {
        vb::MsgBox(noParent);
        return;
    }
    // An item priced by its own calculation lines takes no children: its
    // amount would become theirs and its lines would count nowhere.
    if (rows::OpenFile().SubItemExisted(P)) {
        vb::MsgBox(QStringLiteral("已有计算细目的项目不能再增加子项！"));
        return;
    }
    if (m < 0) m = 0;
    const QByteArray next = rows::AfterSubtree(grs, Numbered(sel, hi).bookmark);

    const bool done = Writes(window, [&] {
        for (const rows::Selected& s : sel) {
            rs->SetBookmark(s.bookmark);
            MoveWithSubtree(*rs, P, m + (s.intMe - lo) + 1, +1);
        }
        if (!next.isEmpty()) {
            rs->SetBookmark(next);
            if (Text(*rs, kWBS) == basPublic::WBS_Make(par, QString::number(hi + 1))) RenumberDown(*rs, n, par, 0, false);
        }
    });
    if (!done) return;
    grid.Requery();
    grid.Find(P);
    window.RecordUpdate();
}

void ClassUp(BillWindow& window) {
    if (Start(window, QStringLiteral("提升工程量清单项层次，请先切换到‘表格’页！"), 4,
              QStringLiteral("不能提升到章以上层次！")) == 0)
        return;
    BillGrid& grid = window.Grid();
    dao::Recordset& grs = grid.Recordset();
    const std::vector<rows::Selected> sel = rows::ReadSelection(grid);
    const auto n = static_cast<std::int32_t>(sel.size());
    for (const rows::Selected& s : sel) {
        if (s.parent == QLatin1String("1")) {
            vb::MsgBox(QStringLiteral("层次提升不能含有顶层项目！"));
            return;
        }
    }
    std::int32_t lo = 0, hi = 0;
    Bounds(sel, lo, hi);
    if (!rows::OneRun(sel)) {
        vb::MsgBox(kNotOneRun);
        return;
    }
    const QString P = sel.back().parent;
    // P's row: back from the first selected row through P's earlier children.
    auto rs = grs.Clone();
    rs->SetBookmark(Numbered(sel, lo).bookmark);
    const QString pDot = P + QLatin1Char('.');
    bool found = false;
    for (rs->MovePrevious(); !rs->IsBOF(); rs->MovePrevious()) {
        const QString wbs = Text(*rs, kWBS);
        if (wbs == P) {
            found = true;
            break;
        }
        if (!wbs.startsWith(pDot)) break;
    }
    if (!found) {
        vb::MsgBox(kNotOneRun);
        return;
    }
    const QString G = Text(*rs, kParent);
    const std::int32_t r = Int(*rs, kIntMe);
    // P's next sibling follows P's subtree; P's first child after the
    // selection follows the subtree of the selected row numbered hi.
    QByteArray nextSibling = rows::AfterSubtree(grs, rs->Bookmark());
    if (!nextSibling.isEmpty()) {
        rs->SetBookmark(nextSibling);
        if (Text(*rs, kParent) != G) nextSibling.clear();
    }
    QByteArray laterChild = rows::AfterSubtree(grs, Numbered(sel, hi).bookmark);
    if (!laterChild.isEmpty()) {
        rs->SetBookmark(laterChild);
        if (Text(*rs, kWBS) != basPublic::WBS_Make(P, QString::number(hi + 1))) laterChild.clear();
    }

    std::vector<QString> moved;
    const bool done = Writes(window, [&] {
        if (!nextSibling.isEmpty()) {
            rs->SetBookmark(nextSibling);
            RenumberUp(*rs, n, G, 0, false);
        }
        std::int32_t t = 0;
        for (const rows::Selected& s : sel) {
            rs->SetBookmark(s.bookmark);
            const std::int32_t k = r + (s.intMe - lo) + 1;
            t += MoveWithSubtree(*rs, G, k, -1);
            moved.push_back(basPublic::WBS_Make(G, QString::number(k)));
        }
        if (!laterChild.isEmpty()) {
            rs->SetBookmark(laterChild);
            const std::int32_t f = RenumberDown(*rs, n, P, t, false);
            // The moved block comes after P's remaining subtree.
            for (size_t i = 0; f != 0 && i < sel.size(); ++i) {
                const QString dot = moved[i] + QLatin1Char('.');
                for (rs->SetBookmark(sel[i].bookmark); !rs->IsEOF(); rs->MoveNext()) {
                    const QString wbs = Text(*rs, kWBS);
                    if (wbs != moved[i] && !wbs.startsWith(dot)) break;
                    rows::AddSort(*rs, f);
                }
            }
        }
    });
    if (!done) return;
    grid.Requery();
    grid.Find(moved.front());
    window.RecordUpdate();
}

}  // namespace bill

/*
 * Reads and changes List rows for the bill grid's edits and tells which rows a selection or
 * subtree covers. ReadSelection copies the selected rows into plain records, OneRun judges those
 * records, and AfterSubtree finds where a subtree ends, relying on the recordset's tree pre-order.
 * ShiftSorts moves lngSort of the rows from a bookmark on, in one statement or else row by row
 * through AddSort.
 */
#include "bill/BillRows.h"

#include <QSet>
#include <algorithm>

#include "bill/BillWindow.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace bill::rows {

// Null and empty text look the same to callers.
QString Text(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = rs.Fields(field).Value();
    return v.IsNull() ? QString() : v.ToString();
}

std::int32_t Int(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = rs.Fields(field).Value();
    return v.IsNull() ? 0 : v.ToInt();
}

// The reference does not keep the file alive: the local shared pointer is gone on return. Without
// a project or selected file it throws, so BidSection throws too.
clsFile_XX& OpenFile() {
    std::shared_ptr<clsFile_XX> file;
    if (basMain::gclsProject) file = basMain::gclsProject->mFiles_XX().SelectedFile();
    if (!file) throw platform::Error(91, QStringLiteral("没有打开的项目文件"));
    return *file;
}

bool BidSection() {
    const Kinds::FileKind* kind = Kinds::FindFile(OpenFile().intFType);
    return kind && kind->bidSection;
}

// Leaves rs on the new row, so the caller can go on from there.
QString AddRow(dao::Recordset& rs, std::int32_t lngFID, const QString& strParent, std::int32_t intMe,
               std::int32_t intClass, std::int32_t lngSort) {
    const QString strWBS = basPublic::WBS_Make(strParent, QString::number(intMe));
    rs.AddNew();
    rs.Fields(QStringLiteral("FID")) = platform::Variant(lngFID);
    rs.Fields(QStringLiteral("WBS")) = platform::Variant(strWBS);
    rs.Fields(QStringLiteral("Parent")) = platform::Variant(strParent);
    rs.Fields(QStringLiteral("intMe")) = platform::Variant(intMe);
    rs.Fields(QStringLiteral("Class")) = platform::Variant(intClass);
    rs.Fields(QStringLiteral("lngSort")) = platform::Variant(lngSort);
    rs.Update();
    rs.SetBookmark(rs.LastModified());
    return strWBS;
}

void AddSort(dao::Recordset& rs, std::int32_t d) {
    if (d == 0) return;
    rs.Edit();
    rs.Fields(QStringLiteral("lngSort")) = platform::Variant(Int(rs, QStringLiteral("lngSort")) + d);
    rs.Update();
}

// Rows at or below p's children are left out because the renumbering walks have shifted them
// already; an empty p leaves out none. For d other than 0 rs is moved, so a caller needing its
// place sets it again.
void ShiftSorts(dao::Recordset& rs, const QByteArray& bookmark, std::int32_t d, const QString& p) {
    if (d == 0) return;
    const QString pDot = p + QLatin1Char('.');
    auto leftOut = [&](dao::Recordset& r) {
        if (p.isEmpty()) return false;
        const QString parent = Text(r, QStringLiteral("Parent"));
        return parent == p || parent.startsWith(pDot);
    };
    rs.SetBookmark(bookmark);
    const std::int32_t lngFID = Int(rs, QStringLiteral("FID"));
    bool ordered = true;
    std::int32_t first = 0;
    int count = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (leftOut(rs)) continue;
        const platform::Variant sort = rs.Fields(QStringLiteral("lngSort")).Value();
        // Int would turn null into 0 and spoil the minimum; the statement could not shift a null
        // either, whereas AddSort makes it d.
        if (sort.IsNull()) {
            ordered = false;
            break;
        }
        if (count == 0 || sort.ToInt() < first) first = sort.ToInt();
        ++count;
    }
    if (count == 0) return;
    if (ordered) {
        dao::Database& db = *basMain::gclsDB_Tarvo->Database();
        dao::Transaction step(db);
        QString sql = QStringLiteral("UPDATE List SET lngSort = lngSort + :d WHERE FID = :fid AND lngSort >= :first");
        QHash<QString, platform::Variant> params{{QStringLiteral("d"), platform::Variant(d)},
                                                 {QStringLiteral("fid"), platform::Variant(lngFID)},
                                                 {QStringLiteral("first"), platform::Variant(first)}};
        if (!p.isEmpty()) {
            sql += QStringLiteral(" AND NOT (Parent = :p OR LEFT(Parent, :n) = :pdot)");
            params.insert(QStringLiteral("p"), platform::Variant(p));
            params.insert(QStringLiteral("n"), platform::Variant(static_cast<std::int32_t>(pDot.size())));
            params.insert(QStringLiteral("pdot"), platform::Variant(pDot));
        }
        db.Execute(sql, params);
        // The statement picks rows by value, the walk by position. Six rows at 5..10 give first =
        // 5 and count = 6; a row before the bookmark also at 5 makes it 7, and the statement is
        // undone so the loop below does not add d twice.
        if (db.RecordsAffected() == count) {
            step.Commit();
            return;
        }
        step.Rollback();
    }
    for (rs.SetBookmark(bookmark); !rs.IsEOF(); rs.MoveNext())
        if (!leftOut(rs)) AddSort(rs, d);
}

std::vector<Selected> ReadSelection(BillGrid& grid) {
    std::vector<Selected> out;
    auto rs = grid.Recordset().Clone();
    for (int i = 0; i < grid.SelCount(); ++i) {
        Selected s;
        s.bookmark = grid.SelItem(i);
        rs->SetBookmark(s.bookmark);
        s.wbs = Text(*rs, QStringLiteral("WBS"));
        s.parent = Text(*rs, QStringLiteral("Parent"));
        s.intMe = Int(*rs, QStringLiteral("intMe"));
        out.push_back(s);
    }
    return out;
}

// Selection order does not matter: 3, 1, 2 passes, while 1, 3 (gap) and 2, 2 (duplicate) fail.
// Empty fails, so front() and back() are valid after true.
bool OneRun(const std::vector<Selected>& sel) {
    if (sel.empty()) return false;
    std::vector<std::int32_t> numbers;
    for (const Selected& s : sel) {
        if (s.parent != sel.front().parent) return false;
        numbers.push_back(s.intMe);
    }
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[i - 1] + 1) return false;
    return true;
}

// Empty when the subtree reaches the last row. The dot in the prefix keeps 1.10 out of the subtree
// of 1.1; the clone leaves the grid's current row alone.
QByteArray AfterSubtree(dao::Recordset& grid, const QByteArray& bookmark) {
    auto rs = grid.Clone();
    rs->SetBookmark(bookmark);
    const QString prefix = Text(*rs, QStringLiteral("WBS")) + QLatin1Char('.');
    for (rs->MoveNext(); !rs->IsEOF(); rs->MoveNext())
        if (!Text(*rs, QStringLiteral("WBS")).startsWith(prefix)) return rs->Bookmark();
    return QByteArray();
}

}  // namespace bill::rows

#include "itemlist/ItemTree_XM.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "costfile/CostFileViews.h"
#include "costfile/clsFile_XX.h"
#include "project/basPublic_RowTree.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "platform/vb/App.h"
#include "project/basPublic.h"

namespace itemlist {

namespace {

const QString kLngSort = QStringLiteral("lngSort");
const QString kClass = QStringLiteral("Class");

std::int32_t IntOf(dao::Recordset& rs, const QString& field) { return rs.Fields(field).Value().ToInt(); }

}  // namespace

namespace {

// Writes the numbers into the current row of rsList unless it holds them.
void Write(dao::Recordset& rsList, const DeepSeachNumber& n) {
    const platform::Variant sort = rsList.Fields(kLngSort).Value();
    const platform::Variant cls = rsList.Fields(kClass).Value();
    if (!sort.IsNull() && sort.ToInt() == n.lngSort && !cls.IsNull() && cls.ToInt() == n.Class) return;
    rsList.Edit();
    rsList.Fields(kLngSort) = platform::Variant(n.lngSort);
    rsList.Fields(kClass) = platform::Variant(n.Class);
    rsList.Update();
}

// A node of the walk with its numbers.
struct Numbered {
    QString key;
    DeepSeachNumber n;
    std::int64_t rowid = -1;
};

}  // namespace

void aDeepSeach(dao::Recordset& rsList, const basPublic::ItemTree& tree) {
    if (rsList.IsBOF() || rsList.IsEOF()) return;
    std::vector<Numbered> walk;
    {
        std::vector<basPublic::ItemTree::Visit> visits = tree.PreOrder();
        walk.reserve(visits.size());
        std::int32_t counter = 1;
        for (basPublic::ItemTree::Visit& v : visits) walk.push_back({std::move(v.key), {counter++, v.depth}});
    }
    if (walk.empty()) return;
    const QByteArray here = rsList.Bookmark();

    // Only the rows whose numbers change are written. The values the file
    // holds are read by one statement; the rows are found by their rowids
    // and written many to a statement. Adding one item in the middle of a
    // file of 40,000 moves every later item one place down: some 26,000 rows
    // change, the rest are not touched. A node whose row the recordset
    // cannot name by rowid (a row gone since the tree was built) goes through
    // rsList, which raises the layer's error as a walk of the rows would.
    dao::Database& db = *basMain::gclsDB_Tarvo->Database();
    dao::Transaction trans(db);
    const std::int32_t fid = rsList.Fields(QStringLiteral("FID")).Value().ToInt();
    struct Stored {
        std::int64_t rowid;
        bool known;
        std::int64_t sort, cls;
        bool operator<(const Stored& o) const { return rowid < o.rowid; }
    };
    std::vector<Stored> stored;  // by rowid
    stored.reserve(walk.size());
    {
        const dao::RowsOf of = dao::RowsOfValue(db, QStringLiteral("List"), QStringLiteral("FID"), fid);
        dao::BulkStatement read(db, QStringLiteral("SELECT rowid, lngSort, Class FROM List WHERE ") + of.where);
        read.Bind(1, fid);
        of.BindRange(read);
        while (read.Step())
            stored.push_back({read.Int64(0), !read.IsNull(1) && !read.IsNull(2), read.Int64(1), read.Int64(2)});
    }
    std::sort(stored.begin(), stored.end());
    std::vector<const Numbered*> changed;
    {
        std::vector<QByteArray> bookmarks;
        bookmarks.reserve(walk.size());
        for (const Numbered& w : walk) bookmarks.push_back(dao::BookmarkFromText(w.key));
        const std::vector<std::int64_t> rowids = rsList.BookmarkRowids(bookmarks, QStringLiteral("List"));
        for (size_t i = 0; i < walk.size(); ++i) walk[i].rowid = rowids[i];
    }
    for (Numbered& w : walk) {
        vb::ProgressPoint();
        const auto it = std::lower_bound(stored.begin(), stored.end(), Stored{w.rowid, false, 0, 0});
        if (w.rowid < 0 || it == stored.end() || it->rowid != w.rowid) {
            rsList.SetBookmark(dao::BookmarkFromText(w.key));
            Write(rsList, w.n);
            continue;
        }
        if (it->known && it->sort == w.n.lngSort && it->cls == w.n.Class) continue;
        changed.push_back(&w);
    }
    dao::BulkRows::Update(db, QStringLiteral("List"), QStringLiteral("rowid"), {kLngSort, kClass})
        .RunBatch(changed, [](dao::BulkStatement& s, int first, const Numbered* w) {
            vb::ProgressPoint();
            s.BindFrom(first, w->rowid, w->n.lngSort, w->n.Class);
        });
    trans.Commit();
    rsList.SetBookmark(here);
}

void AddNode(dao::Recordset& rsList, costfile::ItemTreeTarget& target, const basPublic::ItemTree& tree, FType type) {
    const QByteArray here = rsList.Bookmark();
    const QString key = dao::BookmarkToText(here);
    const std::int32_t intMe = IntOf(rsList, QStringLiteral("intMe"));
    const QString wbs = rsList.Fields(QStringLiteral("WBS")).Value().ToString();
    const platform::Variant parent = rsList.Fields(QStringLiteral("Parent")).Value();
    const QString name = rsList.Fields(QStringLiteral("Name")).Value().ToString();
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    const QString text = kind && kind->bidSection
                             ? rsList.Fields(QStringLiteral("strMe")).Value().ToString() + QLatin1Char(' ') + name
                             : QString::number(intMe) + QLatin1Char('.') + name;

    const QString strParent = parent.IsNull() ? QString() : parent.ToString();
    QString parentKey;
    if (!strParent.isEmpty() && strParent != QLatin1String("0")) {
        parentKey = target.KeyOf(strParent);
        if (parentKey.isEmpty())
            throw platform::Error(35601, QStringLiteral("找不到上级项目的节点：") + strParent);
    }
    // The siblings stand in ascending intMe: the new node goes before the
    // first one whose intMe is not smaller than its own. The scan runs from
    // the last sibling back, so that a row added after its siblings (an
    // import, a copy) reads one sibling only.
    const QStringList siblings = tree.Children(parentKey);
    QString before;
    for (qsizetype i = siblings.size() - 1; i >= 0; --i) {
        rsList.SetBookmark(dao::BookmarkFromText(siblings[i]));
        if (IntOf(rsList, QStringLiteral("intMe")) < intMe) break;
        before = siblings[i];
    }
    rsList.SetBookmark(here);
    if (before.isEmpty())
        target.Add(parentKey, key, text, wbs);
    else
        target.AddBefore(before, key, text, wbs);
    target.Select(key);
    target.SetImage(key);
    if (!parentKey.isEmpty()) target.SetImage(parentKey);
}

bool isSum(dao::Recordset& rsList, const basPublic::ItemTree& tree, const QString& nodeKey, std::int16_t intPType,
           FType type) {
    const QString wbs = rsList.Fields(QStringLiteral("WBS")).Value().ToString();
    static const QStringList kAlways{QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
                                     QStringLiteral("4"),  QStringLiteral("20"), QStringLiteral("22")};
    if (kAlways.contains(wbs)) return true;
    const bool hasChildren = !nodeKey.isEmpty() && !tree.Children(nodeKey).isEmpty();
    const std::int16_t a = basPublic::XM_SumStart(intPType, type);
    for (int i = 0; i < 3; ++i) {
        if (wbs != QStringLiteral("1.") + QString::number(a + i)) continue;
        const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
        return kind && kind->bidSection ? hasChildren : true;
    }
    return hasChildren;
}

void Renumber_CostFile(clsFile_XX& file) {
    dao::Recordset& rs = *file.rsList;
    file.Items_Mark();
    if (rs.RecordCount() == 0) return;
    const basPublic::RowTree tree(rs);
    rs.MoveFirst();
    aDeepSeach(rs, tree);
}

}  // namespace itemlist

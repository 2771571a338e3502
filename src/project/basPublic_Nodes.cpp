// Item subtree copy and move: the List rows of an item and its subtree get new
// codes (WBS, Parent, intMe, Class), in the same file or copied into another;
// the item tree's walk in pre-order.

#include <QStringList>
#include <vector>

#include "database/ProgramState.h"
#include "database/RecodeHold.h"
#include "costfile/clsFile_XX.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/MarkCheck.h"
#include "platform/vb/App.h"
#include "project/basPublic.h"

namespace basPublic {

// Pre-order without nesting once per item: a node with children goes down to
// its first child and keeps its next sibling (with its depth) for when that
// subtree is done; a leaf goes on to its next sibling, or after the last one
// back to the sibling kept last.
std::vector<ItemTree::Visit> ItemTree::PreOrder() const {
    std::vector<Visit> walk;
    const QStringList roots = Children(QString());
    if (roots.isEmpty()) return walk;
    std::vector<Visit> stack;
    QString node = roots.first();
    std::int16_t depth = 1;
    while (!node.isEmpty()) {
        vb::ProgressPoint();
        walk.push_back({node, depth});
        const QStringList children = Children(node);
        const QString next = Next(node);
        if (!children.isEmpty()) {
            if (!next.isEmpty()) stack.push_back({next, depth});
            node = children.first();
            ++depth;
        } else if (!next.isEmpty()) {
            node = next;
        } else if (!stack.empty()) {
            node = stack.back().key;
            depth = stack.back().depth;
            stack.pop_back();
        } else {
            node.clear();
        }
    }
    return walk;
}

namespace {

// The item list window copies, moves and recodes the items its tree shows and
// keeps the tree in step itself: the items and the sub-items that go with
// them count as marked for the check of change marks (no notice).
dao::Database& SystemDb() { return *basMain::gclsDB_Tarvo->Database(); }

void NodesShown() {
    dao::MarkCheck_Shown(&SystemDb(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::Items) |
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
}

void MoveToNode(dao::Recordset* rs, const QString& key) { rs->SetBookmark(dao::BookmarkFromText(key)); }

QString Text(dao::Recordset* rs, const char* field) { return rs->Fields(QLatin1String(field)).Value().ToString(); }
std::int32_t Int(dao::Recordset* rs, const char* field) { return rs->Fields(QLatin1String(field)).Value().ToInt(); }

// The columns of a table, bracketed, without those of skip.
QString Columns(const QString& strTable, const QStringList& skip) {
    QStringList columns;
    for (const dao::FieldDef& f : SystemDb().TableDefs(strTable).fields)
        if (!skip.contains(f.name, Qt::CaseInsensitive)) columns << QLatin1Char('[') + f.name + QLatin1Char(']');
    return columns.join(QStringLiteral(", "));
}

// Copies the formula lines and quota lines of leaf items, a batch of leaves
// at a time, with one statement per table and batch. The leaves keep the
// order they were added in: formula lines get their counter in that order and
// then by ItemCount; a quota line gets the DEID the counter would give it (one
// past the largest ever given), in that order and then by DECount, and keeps
// its DECount; its consumption and adjustment rows ([Value], TZPB_HL, TZPB_SJ,
// TZRCJ) follow it.
class SubRowCopier {
public:
    SubRowCopier() {
        auto rs = SystemDb().OpenRecordset(
            QStringLiteral("SELECT MAX(n) AS n FROM (SELECT MAX(DEID) AS n FROM SubList UNION ALL SELECT seq AS n "
                           "FROM sqlite_sequence WHERE name = 'SubList')"),
            dao::dbOpenSnapshot);
        lngLast_ = rs->IsEOF() ? 0 : rs->Fields(QStringLiteral("n")).Value().ToInt();
        rs->Close();
    }

    // The lines of item strFrom of file lngFrom go under item strTo of file lngTo.
    void Add(std::int32_t lngFrom, const QString& strFrom, std::int32_t lngTo, const QString& strTo) {
        if (!from_.isEmpty() && (lngFrom != lngFrom_ || lngTo != lngTo_)) Flush();
        lngFrom_ = lngFrom;
        lngTo_ = lngTo;
        from_ << strFrom;
        to_ << strTo;
        if (from_.size() >= kBatch) Flush();
    }

    void Flush() {
        if (from_.isEmpty()) return;
        dao::Database& db = SystemDb();
        const QString fromFID = QString::number(lngFrom_), toFID = QString::number(lngTo_);
        QStringList quoted;
        QString newWbs = QStringLiteral("CASE WBS"), order = QStringLiteral("CASE WBS");
        for (int i = 0; i < from_.size(); ++i) {
            const QString q = dao::Quote(from_[i]);
            quoted << q;
            newWbs += QStringLiteral(" WHEN ") + q + QStringLiteral(" THEN ") + dao::Quote(to_[i]);
            order += QStringLiteral(" WHEN ") + q + QStringLiteral(" THEN ") + QString::number(i);
        }
        newWbs += QStringLiteral(" END");
        order += QStringLiteral(" END");
        const QString leaves = QStringLiteral("FID = ") + fromFID + QStringLiteral(" AND WBS IN (") +
                               quoted.join(QStringLiteral(", ")) + QLatin1Char(')');

        const QString fml = Columns(QStringLiteral("SubList_Fml"),
                                    {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("ItemID")});
        db.Execute(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ") + fml + QStringLiteral(") SELECT ") + toFID +
                   QStringLiteral(", ") + newWbs + QStringLiteral(", ") + fml +
                   QStringLiteral(" FROM SubList_Fml WHERE ") + leaves + QStringLiteral(" ORDER BY ") + order +
                   QStringLiteral(", ItemCount, ItemID"));

        auto rsDE = db.OpenRecordset(QStringLiteral("SELECT DEID FROM SubList WHERE ") + leaves +
                                         QStringLiteral(" ORDER BY ") + order + QStringLiteral(", DECount, DEID"),
                                     dao::dbOpenSnapshot);
        QStringList olds;
        QString newDEID = QStringLiteral("CASE DEID");
        for (; !rsDE->IsEOF(); rsDE->MoveNext()) {
            const QString old = QString::number(rsDE->Fields(0).Value().ToInt());
            olds << old;
            newDEID += QStringLiteral(" WHEN ") + old + QStringLiteral(" THEN ") + QString::number(++lngLast_);
        }
        rsDE->Close();
        from_.clear();
        to_.clear();
        if (olds.isEmpty()) return;
        newDEID += QStringLiteral(" END");
        const QString lines = QStringLiteral("DEID IN (") + olds.join(QStringLiteral(", ")) + QLatin1Char(')');
        const QString sub =
            Columns(QStringLiteral("SubList"), {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("DEID")});
        db.Execute(QStringLiteral("INSERT INTO SubList (DEID, FID, WBS, ") + sub + QStringLiteral(") SELECT ") +
                   newDEID + QStringLiteral(", ") + toFID + QStringLiteral(", ") + newWbs + QStringLiteral(", ") + sub +
                   QStringLiteral(" FROM SubList WHERE ") + lines);
        for (const char* table : {"Value", "TZPB_HL", "TZPB_SJ", "TZRCJ"}) {
            const QString name = QLatin1String(table);
            const QString cols = Columns(name, {QStringLiteral("FID"), QStringLiteral("DEID")});
            db.Execute(QStringLiteral("INSERT INTO [") + name + QStringLiteral("] (FID, DEID, ") + cols +
                       QStringLiteral(") SELECT ") + toFID + QStringLiteral(", ") + newDEID + QStringLiteral(", ") +
                       cols + QStringLiteral(" FROM [") + name + QStringLiteral("] WHERE ") + lines);
        }
    }

private:
    static constexpr int kBatch = 100;  // leaves a batch
    QStringList from_, to_;
    std::int32_t lngFrom_ = 0, lngTo_ = 0;
    std::int32_t lngLast_ = 0;
};

// Copies the current row of rs to code strWBS of file lngFID (the current
// row's when 0) through rsTo; the current row of rs stays.
void CopyRowInto(dao::Recordset* rs, dao::Recordset& rsTo, const QString& strWBS, std::int32_t lngFID) {
    rsTo.AddNew();
    for (int i = 0; i < rs->FieldCount(); ++i) {
        dao::Field& from = rs->Fields(i);
        const QString& name = from.Name();
        platform::Variant value;
        if (name.compare(QLatin1String("FID"), Qt::CaseInsensitive) == 0)
            value = lngFID != 0 ? platform::Variant(lngFID) : from.Value();
        else if (name.compare(QLatin1String("WBS"), Qt::CaseInsensitive) == 0)
            value = platform::Variant(strWBS);
        else if (name.compare(QLatin1String("Parent"), Qt::CaseInsensitive) == 0)
            value = platform::Variant(WBS_Parent(strWBS));
        else if (name.compare(QLatin1String("intMe"), Qt::CaseInsensitive) == 0)
            value = platform::Variant(WBS_Me(strWBS));
        else if (name.compare(QLatin1String("Class"), Qt::CaseInsensitive) == 0)
            value = platform::Variant(WBS_Class(strWBS));
        else
            value = from.Value();
        rsTo.Fields(name) = value;
    }
    rsTo.Update();
}

// rsOther: the rows of the other file a copy goes into (nullptr within the
// file). Its rows are written through it, not through a clone of rs, so that
// the open file's recordset never shows them.
void CopyTo(dao::Recordset* rs, const ItemNode& node, const QString& strWBS, std::int32_t lngFID,
            dao::Recordset* rsOther, SubRowCopier& subRows, const std::function<void()>& addNode) {
    MoveToNode(rs, node.Key);
    const QString strOld = Text(rs, "WBS");
    const std::int32_t lngFrom = Int(rs, "FID");
    if (rsOther)
        CopyRowInto(rs, *rsOther, strWBS, lngFID);
    else
        List_CopyRow(rs, strWBS, lngFID);
    if (lngFID == 0) {
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
        if (addNode) addNode();
    }
    // The children as they stand before the copy: nodes the copy adds are not
    // visited.
    const QStringList children = node.Children();
    for (const QString& child : children) {
        MoveToNode(rs, child);
        CopyTo(rs, {node.tree, child}, WBS_Make(strWBS, Text(rs, "intMe")), lngFID, rsOther, subRows, addNode);
    }
    if (children.isEmpty()) subRows.Add(lngFrom, strOld, lngFID != 0 ? lngFID : lngFrom, strWBS);
}

void SetWBS(dao::Recordset* rs, const ItemNode& node, const QString& strWBS) {
    MoveToNode(rs, node.Key);
    rs->Edit();
    rs->Fields(QStringLiteral("WBS")) = platform::Variant(strWBS);
    rs->Fields(QStringLiteral("Parent")) = platform::Variant(WBS_Parent(strWBS));
    rs->Fields(QStringLiteral("intMe")) = platform::Variant(WBS_Me(strWBS));
    rs->Fields(QStringLiteral("Class")) = platform::Variant(WBS_Class(strWBS));
    rs->Update();
    for (const QString& child : node.Children()) {
        MoveToNode(rs, child);
        SetWBS(rs, {node.tree, child}, WBS_Make(strWBS, Text(rs, "intMe")));
    }
}

// Shifts the item at the bookmark occupant one place down, and with it the run
// of consecutive siblings after it, up to the first free ordinal: the far end
// of the run first, so that no code is ever held twice. The run is read from
// the tree (each sibling's row checked for the expected code); a code the tree
// does not give is looked up in the rows.
void ShiftDown(dao::Recordset* rs, const ItemTree& tree, const QByteArray& occupant) {
    rs->SetBookmark(occupant);
    const QString strParent = Text(rs, "Parent");
    const std::int32_t intFirst = Int(rs, "intMe");
    std::vector<QString> run{dao::BookmarkToText(occupant)};
    for (;;) {
        const QString strNext = WBS_Make(strParent, QString::number(intFirst + std::int32_t(run.size())));
        const QString candidate = tree.Next(run.back());
        if (!candidate.isEmpty()) {
            MoveToNode(rs, candidate);
            if (Text(rs, "WBS") == strNext) {
                run.push_back(candidate);
                continue;
            }
        }
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strNext));
        if (rs->NoMatch()) break;
        run.push_back(dao::BookmarkToText(rs->Bookmark()));
    }
    for (auto i = std::int32_t(run.size()) - 1; i >= 0; --i)
        SetWBS(rs, {&tree, run[std::size_t(i)]}, WBS_Make(strParent, QString::number(intFirst + i + 1)));
}

void MoveTo(dao::Recordset* rs, const ItemTree& tree, const ItemNode& node, const QString& strWBS) {
    MoveToNode(rs, node.Key);
    const QString strParent = Text(rs, "Parent");
    const std::int32_t intMe = Int(rs, "intMe");
    if (Text(rs, "WBS") == strWBS) return;  // already there

    rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (!rs->NoMatch()) {
        const QByteArray occupant = rs->Bookmark();
        if (Text(rs, "Parent") == strParent && Int(rs, "intMe") < intMe) {
            // Moving up: count the steps from the occupant to the first sibling
            // not below the node. Without a gap (2, 3, 4 before 5: three steps
            // from 2) the node is parked after its last sibling, so that the run
            // shifting down fills its old place.
            int steps = 0;
            for (ItemNode nodx{&tree, dao::BookmarkToText(occupant)};;) {
                nodx = nodx.Next();
                if (!nodx) break;
                ++steps;
                MoveToNode(rs, nodx.Key);
                if (Int(rs, "intMe") >= intMe) break;
            }
            if (intMe == steps + WBS_Me(strWBS)) {
                MoveToNode(rs, node.LastSibling().Key);
                const QString strPark = WBS_Make(Text(rs, "Parent"), QString::number(Int(rs, "intMe") + 1));
                MoveTo(rs, tree, node, strPark);
            }
        }
        ShiftDown(rs, tree, occupant);
    }
    SetWBS(rs, node, strWBS);
}

// The file of the rows of rs (the item at node).
std::int32_t FileOf(dao::Recordset* rs, const ItemNode& node) {
    MoveToNode(rs, node.Key);
    return Int(rs, "FID");
}

}  // namespace

void List_CopyRow(dao::Recordset* rs, const QString& strWBS, std::int32_t lngFID) {
    auto rsTo = rs->Clone();
    CopyRowInto(rs, *rsTo, strWBS, lngFID);
}

void Nodes_CopyTo(dao::Recordset* rs, const ItemNode& node, const QString& strWBS, std::int32_t lngFID,
                  const std::function<void()>& addNode) {
    dao::Transaction trans(SystemDb());
    NodesShown();
    std::shared_ptr<dao::Recordset> rsOther;
    if (lngFID != 0)
        rsOther = SystemDb().OpenRecordset(QStringLiteral("SELECT * FROM List WHERE FID = ") + QString::number(lngFID),
                                           dao::dbOpenDynaset);
    SubRowCopier subRows;
    CopyTo(rs, node, strWBS, lngFID, rsOther.get(), subRows, addNode);
    subRows.Flush();
    if (rsOther) rsOther->Close();
    trans.Commit();
}

void Nodes_SetWBS(dao::Recordset* rs, const ItemNode& node, const QString& strWBS) {
    dao::Transaction trans(SystemDb());
    NodesShown();
    RecodeHold formulas(SystemDb(), FileOf(rs, node));
    SetWBS(rs, node, strWBS);
    formulas.Finish();
    trans.Commit();
}

void Nodes_MoveTo(dao::Recordset* rs, const ItemTree& tree, const ItemNode& node, const QString& strWBS) {
    dao::Transaction trans(SystemDb());
    NodesShown();
    // The later siblings and their children take new codes one by one: the
    // formulas that name them follow once, at the end.
    RecodeHold formulas(SystemDb(), FileOf(rs, node));
    MoveTo(rs, tree, node, strWBS);
    formulas.Finish();
    trans.Commit();
}

}  // namespace basPublic

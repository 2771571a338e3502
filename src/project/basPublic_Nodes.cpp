// Item subtree copy and move: the List rows of an item and its subtree get new
// codes (WBS, Parent, intMe, Class), in the same file or copied into another.

#include <QStringList>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "project/basPublic.h"

namespace basPublic {

namespace {

std::function<void()>& ItemNodeAdder() {
    static std::function<void()> adder;
    return adder;
}

dao::Database& SystemDb() { return *basMain::gclsDB_Tarvo->Database(); }

void MoveToNode(dao::Recordset* rs, const QString& key) { rs->SetBookmark(dao::BookmarkFromText(key)); }

QString Text(dao::Recordset* rs, const char* field) { return rs->Fields(QLatin1String(field)).Value().ToString(); }
std::int32_t Int(dao::Recordset* rs, const char* field) { return rs->Fields(QLatin1String(field)).Value().ToInt(); }

// Copies the rows of a table that match strWhere into the same table with the
// columns of setColumns given the values setValues (SQL literals); every other
// column as it is, except the counter skipColumn, which the new rows get anew.
void CopyRows(const QString& strTable, const QStringList& setColumns, const QStringList& setValues,
              const QString& skipColumn, const QString& strWhere, const QString& strOrder = QString()) {
    dao::Database& db = SystemDb();
    const QString plain = strTable.startsWith(QLatin1Char('[')) ? strTable.mid(1, strTable.size() - 2) : strTable;
    QStringList columns, values;
    for (int i = 0; i < setColumns.size(); ++i) {
        columns << QLatin1Char('[') + setColumns[i] + QLatin1Char(']');
        values << setValues[i];
    }
    const dao::TableDef def = db.TableDefs(plain);
    for (const dao::FieldDef& f : def.fields) {
        if (setColumns.contains(f.name, Qt::CaseInsensitive) || f.name.compare(skipColumn, Qt::CaseInsensitive) == 0)
            continue;
        columns << QLatin1Char('[') + f.name + QLatin1Char(']');
        values << QLatin1Char('[') + f.name + QLatin1Char(']');
    }
    db.Execute(QStringLiteral("INSERT INTO ") + strTable + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") SELECT ") + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + strTable +
               QStringLiteral(" WHERE ") + strWhere + (strOrder.isEmpty() ? QString() : " ORDER BY " + strOrder));
}

// The formula lines and quota lines of item strFrom of file lngFrom under item
// strTo of file lngTo. A quota line gets a new DEID and keeps its DECount; its
// consumption and adjustment rows ([Value], TZPB_HL, TZPB_SJ, TZRCJ) follow it.
void CopySubRows(std::int32_t lngFrom, const QString& strFrom, std::int32_t lngTo, const QString& strTo) {
    const QString whereItem =
        QStringLiteral("FID = ") + QString::number(lngFrom) + QStringLiteral(" AND WBS = ") + dao::Quote(strFrom);
    const QStringList itemColumns{QStringLiteral("FID"), QStringLiteral("WBS")};
    const QStringList itemValues{QString::number(lngTo), dao::Quote(strTo)};
    CopyRows(QStringLiteral("SubList_Fml"), itemColumns, itemValues, QStringLiteral("ItemID"), whereItem,
             QStringLiteral("ItemCount, ItemID"));

    dao::Database& db = SystemDb();
    auto rsDE = basMain::gclsDB_Tarvo->SubList_Load(lngFrom, strFrom);
    std::vector<std::int32_t> oldDEIDs;
    for (; !rsDE->IsEOF(); rsDE->MoveNext()) oldDEIDs.push_back(Int(rsDE.get(), "DEID"));
    rsDE->Close();
    for (const std::int32_t lngOld : oldDEIDs) {
        CopyRows(QStringLiteral("SubList"), itemColumns, itemValues, QStringLiteral("DEID"),
                 QStringLiteral("DEID = ") + QString::number(lngOld));
        auto rsNew = db.OpenRecordset(QStringLiteral("SELECT MAX(DEID) AS n FROM SubList"), dao::dbOpenSnapshot);
        const QString lngNew = QString::number(rsNew->Fields(QStringLiteral("n")).Value().ToInt());
        for (const char* table : {"[Value]", "TZPB_HL", "TZPB_SJ", "TZRCJ"})
            CopyRows(QLatin1String(table), {QStringLiteral("FID"), QStringLiteral("DEID")},
                     {QString::number(lngTo), lngNew}, QString(), QStringLiteral("DEID = ") + QString::number(lngOld));
    }
}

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

// rsOther: the rows of the other file a copy goes into (nullptr within the file).
// Its rows are written through it, not through a clone of rs, so that the open
// file's recordset never shows them.
void CopyTo(dao::Recordset* rs, const ItemNode& node, const QString& strWBS, std::int32_t lngFID,
            dao::Recordset* rsOther) {
    MoveToNode(rs, node.Key);
    const QString strOld = Text(rs, "WBS");
    const std::int32_t lngFrom = Int(rs, "FID");
    if (rsOther)
        CopyRowInto(rs, *rsOther, strWBS, lngFID);
    else
        List_CopyRow(rs, strWBS, lngFID);
    if (lngFID == 0) {
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
        if (ItemNodeAdder()) ItemNodeAdder()();
    }
    // The children as they stand before the copy: nodes the copy adds are not visited.
    const QStringList children = node.Children();
    for (const QString& child : children) {
        MoveToNode(rs, child);
        CopyTo(rs, {node.tree, child}, WBS_Make(strWBS, Text(rs, "intMe")), lngFID, rsOther);
    }
    if (children.isEmpty()) CopySubRows(lngFrom, strOld, lngFID != 0 ? lngFID : lngFrom, strWBS);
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

void MoveTo(dao::Recordset* rs, const ItemTree& tree, const ItemNode& node, const QString& strWBS) {
    MoveToNode(rs, node.Key);
    const QString strParent = Text(rs, "Parent");
    const std::int32_t intMe = Int(rs, "intMe");
    if (Text(rs, "WBS") == strWBS) return;  // already there

    rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (!rs->NoMatch()) {
        const QByteArray occupant = rs->Bookmark();
        const QString strOccParent = Text(rs, "Parent");
        if (strOccParent == strParent && Int(rs, "intMe") < intMe) {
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
            rs->SetBookmark(occupant);
        }
        const std::int32_t intOccMe = Int(rs, "intMe");
        MoveTo(rs, tree, {&tree, dao::BookmarkToText(occupant)}, WBS_Make(strOccParent, QString::number(intOccMe + 1)));
    }
    SetWBS(rs, node, strWBS);
}

}  // namespace

void SetItemNodeAdder(std::function<void()> adder) { ItemNodeAdder() = std::move(adder); }

void List_CopyRow(dao::Recordset* rs, const QString& strWBS, std::int32_t lngFID) {
    auto rsTo = rs->Clone();
    CopyRowInto(rs, *rsTo, strWBS, lngFID);
}

void Nodes_CopyTo(dao::Recordset* rs, const ItemNode& node, const QString& strWBS, std::int32_t lngFID) {
    dao::Transaction trans(SystemDb());
    std::shared_ptr<dao::Recordset> rsOther;
    if (lngFID != 0)
        rsOther = SystemDb().OpenRecordset(QStringLiteral("SELECT * FROM List WHERE FID = ") + QString::number(lngFID),
                                           dao::dbOpenDynaset);
    CopyTo(rs, node, strWBS, lngFID, rsOther.get());
    if (rsOther) rsOther->Close();
    trans.Commit();
}

void Nodes_SetWBS(dao::Recordset* rs, const ItemNode& node, const QString& strWBS) {
    dao::Transaction trans(SystemDb());
    SetWBS(rs, node, strWBS);
    trans.Commit();
}

void Nodes_MoveTo(dao::Recordset* rs, const ItemTree& tree, const ItemNode& node, const QString& strWBS) {
    dao::Transaction trans(SystemDb());
    MoveTo(rs, tree, node, strWBS);
    trans.Commit();
}

}  // namespace basPublic

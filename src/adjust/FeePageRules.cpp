/*
 * Keeps the linked state of five drop-down lists and moves it to and from database rows, with no
 * window of its own. Choose is the entry for a selection: it sets the position, then runs the
 * works-type or class rule, which refills, resets and enables the lists that depend on it. Fill
 * replays a stored row through Choose. OkKey and Store both read the selections back through
 * Selected, the first for the ZBFL1 key that LookUp seeks, the second for the columns of the
 * item's row.
 */
#include "adjust/FeePageRules.h"

#include <exception>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"

namespace FeePage {

namespace {

// Runs one write of the store; a failing one is skipped.
template <class Step>
void Skipping(Step&& step) {
    // Only std::exception is swallowed; anything else thrown by the step still leaves the
    // function.
    try {
        step();
    } catch (const std::exception&) {
        // the column keeps its value and the next write runs
    }
}

// Sets the position directly instead of through Choose, so no rule runs; an empty list ends
// without a selection.
void SelectZero(List& l) { l.index = l.Count() > 0 ? 0 : -1; }

void ClassRule(Lists& lists) {
    List& newOld = lists[kNewOld];
    List& terrain = lists[kTerrain];
    // Both are enabled first, so a restriction left by the previous class is lifted before the new
    // class sets its own.
    newOld.enabled = true;
    terrain.enabled = true;
    switch (lists[kClass].index) {
        case 0:
            SelectZero(newOld);
            SelectZero(terrain);
            newOld.enabled = false;
            terrain.enabled = false;
            break;
        case 1:
            terrain.enabled = false;
            SelectZero(terrain);
            break;
        case 5:
            newOld.enabled = false;
            SelectZero(newOld);
            break;
        default: break;
    }
}

void WorksTypeRule(Lists& lists, bool bProposal) {
    List& cls = lists[kClass];
    cls.enabled = false;
    lists[kNewOld].enabled = false;
    lists[kTerrain].enabled = false;
    switch (lists[kWorksType].index) {
        case 0:
            cls.Fill(RoadClassEntries());
            cls.enabled = true;
            if (bProposal) lists.lblSL = QStringLiteral("公路公里：");
            break;
        case 1:
            // Works type 1 after 0 finds six road classes and keeps them; only a list never filled
            // gets the two length classes.
            if (cls.Count() == 0) cls.Fill(LengthClassEntries());
            if (bProposal) lists.lblSL = QStringLiteral("100m2桥面：");
            break;
        case 2:
            cls.Fill(LengthClassEntries());
            cls.enabled = true;
            if (bProposal) lists.lblSL = QStringLiteral("100m2平面：");
            break;
        default: break;
    }
    // Fill has left the class list without a selection, so position 0 is chosen here. That runs
    // ClassRule for class 0, which disables the new/rebuilt and terrain lists again until another
    // class is chosen.
    Choose(lists, kClass, 0, bProposal);
    Choose(lists, kNewOld, 0, bProposal);
    Choose(lists, kTerrain, 0, bProposal);
}

// The value a list stands for: the data of its selected entry.
std::optional<int> Selected(const List& l) {
    // With regions numbered 1, 2, 4, position 2 yields 4. An entry without data counts as its
    // position, and the enabled flag plays no part.
    if (l.index < 0 || l.index >= l.Count()) return std::nullopt;
    return l.index < static_cast<int>(l.data.size()) ? l.data[static_cast<std::size_t>(l.index)] : l.index;
}

}  // namespace

void List::Fill(const QStringList& texts) {
    entries = texts;
    data.clear();
    for (int i = 0; i < texts.size(); ++i) data.push_back(i);
    index = -1;
}

void List::Clear() {
    entries.clear();
    data.clear();
    index = -1;
}

QStringList WorksTypeEntries() {
    return {QStringLiteral("0-路线工程"), QStringLiteral("1-桥梁工程"), QStringLiteral("2-隧道工程")};
}

QStringList RoadClassEntries() {
    return {QStringLiteral("0-高速公路"), QStringLiteral("1-一级公路"), QStringLiteral("2-二级汽车专用"),
            QStringLiteral("3-二级公路"), QStringLiteral("4-三级公路"), QStringLiteral("5-四级公路")};
}

QStringList LengthClassEntries() { return {QStringLiteral("0-长＜1000m"), QStringLiteral("1-长≥1000m")}; }

QStringList NewOldEntries() { return {QStringLiteral("0-新建"), QStringLiteral("1-改建")}; }

QStringList TerrainEntries() { return {QStringLiteral("0-平微"), QStringLiteral("1-山重")}; }

List RegionList(clsDB_Tarvo& db) {
    List l;
    const auto rs = db.Database()->OpenRecordset(
        QStringLiteral("SELECT DQNo, Name FROM WhereOff WHERE DQNo < 27 ORDER BY DQNo"), dao::dbOpenSnapshot);
    // Entry and number are appended together, so both containers stay the same length and share
    // positions.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int dq = rs->Fields(QStringLiteral("DQNo")).Value().ToInt();
        l.entries << QString::number(dq) + QLatin1Char('-') + rs->Fields(QStringLiteral("Name")).Value().ToString();
        l.data.push_back(dq);
    }
    return l;
}

Lists LoadedLists(clsDB_Tarvo& db) {
    Lists lists;
    lists[kRegion] = RegionList(db);
    lists[kWorksType].Fill(WorksTypeEntries());
    lists[kNewOld].Fill(NewOldEntries());
    lists[kTerrain].Fill(TerrainEntries());
    return lists;
}

void Choose(Lists& lists, int index, int position, bool bProposal) {
    if (index < 0 || index > 4) return;
    List& l = lists[index];
    // The position is checked against the entries held now: class 5 is accepted with the six road
    // classes and refused with the two length classes. Whether the list is enabled is not checked.
    if (position < 0 || position >= l.Count()) return;
    // Must be set before the rules run, because they read the position from the list.
    l.index = position;
    if (index == kWorksType) WorksTypeRule(lists, bProposal);
    if (index == kClass) ClassRule(lists);
}

void Fill(Lists& lists, const Row& row, bool bProposal) {
    if (row.DQNo) {
        const List& regions = lists[kRegion];
        for (int i = 0; i < regions.Count(); ++i)
            if (i < static_cast<int>(regions.data.size()) && regions.data[static_cast<std::size_t>(i)] == *row.DQNo) {
                Choose(lists, kRegion, i, bProposal);
                break;
            }
    }
    // The order matters: the works type resets class, new/rebuilt and terrain, and the class can
    // reset the last two, so each must come before the values it would overwrite. GCType 12 gives
    // position 2; 13 gives 3, which Choose refuses.
    if (row.GCType) Choose(lists, kWorksType, *row.GCType - 10, bProposal);
    if (row.LXClass) Choose(lists, kClass, *row.LXClass, bProposal);
    if (row.NewOld) Choose(lists, kNewOld, *row.NewOld, bProposal);
    if (row.LXDX) Choose(lists, kTerrain, *row.LXDX, bProposal);
}

Key OkKey(const Lists& lists) {
    Key key;
    key.GCType = Selected(lists[kWorksType]).value_or(0) + 10;
    key.LXClass = Selected(lists[kClass]).value_or(0);
    key.NewOld = Selected(lists[kNewOld]).value_or(0);
    key.LXDX = Selected(lists[kTerrain]).value_or(0) % 2;
    key.DQNo = Selected(lists[kRegion]).value_or(0);
    return key;
}

std::optional<Rates> LookUp(clsDB_Tarvo& db, const Key& key, bool bProposal) {
    const auto tbl = db.Table_Get(QStringLiteral("ZBFL1"));
    if (!tbl) return std::nullopt;
    tbl->Seek(QStringLiteral("="), {key.GCType, key.LXClass, key.NewOld, key.LXDX, key.DQNo});
    if (tbl->NoMatch()) return std::nullopt;
    Rates rates;
    // Without bProposal only FL0 is read, and the other eight entries stay unset.
    for (int i = 0; i <= (bProposal ? 8 : 0); ++i)
        rates.FL[static_cast<std::size_t>(i)] =
            vb::Format(tbl->Fields(QStringLiteral("FL%1").arg(i)).Value(), QStringLiteral("0.000"));
    return rates;
}

bool Store(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const Lists& lists, const Texts& texts,
           bool bProposal) {
    auto& tbl = db.tblTZFL;
    if (!tbl) return false;
    // Stays false when the seek itself throws, so a failed seek ends like a missing row.
    bool found = false;
    Skipping([&] {
        tbl->Seek(QStringLiteral("="), {lngFID, strWBS});
        found = !tbl->NoMatch();
    });
    if (!found) return false;
    // Edit, each column and Update are guarded separately, so one failing column does not keep the
    // others from being stored.
    Skipping([&] { tbl->Edit(); });
    // The offset 10 undoes the subtraction in Fill: position 2 is stored as 12.
    const struct {
        int list;
        const char* column;
        int offset;
    } columns[] = {{kRegion, "DQNo", 0},
                   {kWorksType, "GCType", 10},
                   {kClass, "LXClass", 0},
                   {kNewOld, "NewOld", 0},
                   {kTerrain, "LXDX", 0}};
    for (const auto& c : columns) {
        const std::optional<int> v = Selected(lists[c.list]);
        if (v) Skipping([&] { tbl->Fields(QLatin1String(c.column)) = platform::Variant(*v + c.offset); });
    }
    // A number typed into a box, stored formatted or as typed; anything else
    // leaves the column alone.
    auto number = [&](const QString& column, const QString& text, bool formatted) {
        if (!vb::IsNumeric(platform::Variant(text))) return;
        Skipping([&] {
            const double typed = vb::CDbl(platform::Variant(text));
            const double value = formatted ? vb::FormatRound(typed, 3) : typed;
            tbl->Fields(column) = platform::Variant(value);
        });
    };
    // A rate box left as shown keeps the stored rate (the box rounds it).
    auto rate = [&](int i) {
        const std::size_t n = static_cast<std::size_t>(i);
        // An empty shown text never counts as unchanged; the box then goes on to the numeric test
        // in number.
        if (texts.txtFY[n] == texts.shownFY[n] && !texts.shownFY[n].isEmpty()) return;
        number(QStringLiteral("FL%1").arg(i), texts.txtFY[n], true);
    };
    rate(0);
    if (bProposal) {
        for (int i = 1; i <= 8; ++i) rate(i);
        number(QStringLiteral("DJ3"), texts.txtDJ[0], false);
        number(QStringLiteral("DJ4"), texts.txtDJ[1], false);
        number(QStringLiteral("SL3"), texts.txtSL, false);
    }
    Skipping([&] { tbl->Update(); });
    // True means that the row was found, even if some of its writes were skipped.
    return true;
}

}  // namespace FeePage

#pragma once

// The rules of the estimate fee page ("其他费用") of the quota adjustment dialog,
// without a window: the entries of its five lists, how choosing a works type or
// a class enables and resets the lists below it, the key and the look-up of the
// button "确定 》", and what leaving the page stores into the item's TZFL row.
// The dialog keeps a FeePage::Lists beside its combo boxes, runs Choose for
// every selection (the user's and its own) and mirrors entries, selection and
// enabled state into the widgets.
//
// Lists by index: 0 "工程所在地" (regions), 1 "工程类" (works type), 2 "工程等级"
// (class), 3 "新建/改建", 4 "地形". A list counts as the position it shows,
// enabled or not, in the key of "确定 》" and in what the page stores; a list
// without a selection stores nothing and counts as 0 in the key. Disabling a
// list always selects its position 0, so a disabled list shows what it counts.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class clsDB_Tarvo;

namespace FeePage {

enum ListIndex { kRegion = 0, kWorksType = 1, kClass = 2, kNewOld = 3, kTerrain = 4 };

// One drop-down list: its entries (data = the value an entry stands for; for
// the region list the region's DQNo, for the others the position), the
// selected position (-1: none) and whether the user may change it.
struct List {
    QStringList entries;
    std::vector<int> data;
    int index = -1;
    bool enabled = true;
    int Count() const { return static_cast<int>(entries.size()); }
    void Fill(const QStringList& texts);  // data = positions; no selection
    void Clear();
};

struct Lists {
    std::array<List, 5> list;
    // The label of the quantity box in proposal estimates ("公路公里：",
    // "100m2桥面：", "100m2平面："), set by the works-type rule.
    QString lblSL = QStringLiteral("公路公里：");
    List& operator[](int i) { return list[static_cast<std::size_t>(i)]; }
    const List& operator[](int i) const { return list[static_cast<std::size_t>(i)]; }
};

// Entries. Region list: "DQNo-Name" of every WhereOff row with DQNo < 27 in
// DQNo order, the entry's data its DQNo (so a gap in the numbering shifts
// nothing). The fixed lists as their captions give them.
List RegionList(clsDB_Tarvo& db);
QStringList WorksTypeEntries();    // "0-路线工程", "1-桥梁工程", "2-隧道工程"
QStringList RoadClassEntries();    // "0-高速公路" … "5-四级公路"
QStringList LengthClassEntries();  // "0-长＜1000m", "1-长≥1000m"
QStringList NewOldEntries();       // "0-新建", "1-改建"
QStringList TerrainEntries();      // "0-平微", "1-山重"

// The lists as the dialog fills them when it loads in an estimate project:
// regions, works types, new/rebuilt, terrain; the class list empty (the
// works-type rule fills it). Nothing selected.
Lists LoadedLists(clsDB_Tarvo& db);

// Selects position in list index (a position outside the list changes nothing
// and runs no rule) and runs that list's rule, as a click does:
//   works type: lists 2 to 4 disabled; route: class list refilled with the
//     road classes and enabled; bridge: the class list filled with the length
//     classes only when empty, left disabled (road classes left from a route
//     stay); tunnel: refilled with the length classes and enabled; then
//     position 0 chosen in list 2 (running the class rule), 3 and 4. In
//     proposal estimates (bProposal) lblSL follows the works type.
//   class: lists 3 and 4 enabled; position 0: both at 0 and disabled;
//     1: terrain at 0 and disabled; 5: new/rebuilt at 0 and disabled.
//   region, new/rebuilt, terrain: no rule.
void Choose(Lists& lists, int index, int position, bool bProposal);

// The page filled from an item's TZFL row, in the dialog's order: region (the
// entry whose data is DQNo), works type GCType - 10, class, new/rebuilt,
// terrain, each chosen as by Choose; a Null value skips its list.
struct Row {
    std::optional<int> DQNo, GCType, LXClass, NewOld, LXDX;
};
void Fill(Lists& lists, const Row& row, bool bProposal);

// The ZBFL1 key of "确定 》": GCType = works type + 10, LXClass, NewOld, LXDX
// modulo 2, DQNo = the region shown (no region mapping); a list without a
// selection counts as 0.
struct Key {
    int GCType = 10, LXClass = 0, NewOld = 0, LXDX = 0, DQNo = 0;
    bool operator==(const Key&) const = default;
};
Key OkKey(const Lists& lists);

// The rates of "确定 》": FL0 (feasibility estimates) or FL0 to FL8 (proposal
// estimates, bProposal) of the ZBFL1 row of the key as the text boxes show
// them (FORMAT "0.000"; a Null rate gives ""); nothing when ZBFL1 has no row.
struct Rates {
    std::array<std::optional<QString>, 9> FL;  // unset: the box keeps its text
};
std::optional<Rates> LookUp(clsDB_Tarvo& db, const Key& key, bool bProposal);

// The texts of the page's boxes: txtFY(0 .. 8), txtDJ(0 .. 1), txtSL.
struct Texts {
    std::array<QString, 9> txtFY;
    std::array<QString, 2> txtDJ;
    QString txtSL;
    // The rate boxes' texts as the page showed them (each rate to three
    // decimals); a box whose text is still the shown one was not changed.
    std::array<QString, 9> shownFY;
};

// Leaving the page: the item's row (lngFID, strWBS) is sought in tblTZFL;
// none: nothing is stored, false. Otherwise each list with a selection stores
// its value (DQNo, GCType = position + 10, LXClass, NewOld, LXDX), FL0 = the
// text of txtFY(0) formatted "0.000"; in proposal estimates also FL1 .. FL8
// (formatted "0.000"), DJ3, DJ4 and SL3 as typed. A box that holds no number
// leaves its column as it was, and so does a rate box whose text is the one
// the page showed: 1.23456 is shown as "1.235" and stays 1.23456 when the box
// is left alone. A failing write is skipped; true.
bool Store(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const Lists& lists, const Texts& texts,
           bool bProposal);

}  // namespace FeePage

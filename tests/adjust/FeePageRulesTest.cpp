// The rules of the estimate fee page without a window: list entries, the
// dependency of the class, new/rebuilt and terrain lists on works type and
// class, the key and look-up of "确定 》", and the store of leaving the page.

#include <gtest/gtest.h>

#include "adjust/FeePageRules.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/SystemDb.h"

namespace {

using FeePage::Choose;
using FeePage::Lists;

// GoogleTest builds a new fixture for each test, so rows one test deletes from its database are
// back for the next. globals is declared before sys and is therefore destroyed after it.
class FeePageRulesTest : public ::testing::Test {
protected:
    testsupport::Query Q() { return testsupport::Query(*sys.db->Database()); }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    // Reads the database at the time of the call, so a test that changes the regions has to do so
    // first.
    Lists Loaded() { return FeePage::LoadedLists(*sys.db); }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
};

TEST_F(FeePageRulesTest, TheListsOfALoadedPage) {
    const Lists lists = Loaded();
    const FeePage::List& regions = lists[FeePage::kRegion];
    ASSERT_EQ(regions.Count(), 27);  // the shipped regions 0 to 26
    EXPECT_EQ(regions.entries.first(), QStringLiteral("0-内蒙古"));
    EXPECT_EQ(regions.entries.at(2), QStringLiteral("2-河北"));
    EXPECT_EQ(regions.data.back(), 26);
    EXPECT_EQ(lists[FeePage::kWorksType].entries, QStringList({"0-路线工程", "1-桥梁工程", "2-隧道工程"}));
    // Empty at this point, as the class entries depend on the works type; choosing one fills the
    // list.
    EXPECT_EQ(lists[FeePage::kClass].Count(), 0);
    EXPECT_EQ(lists[FeePage::kNewOld].entries, QStringList({"0-新建", "1-改建"}));
    EXPECT_EQ(lists[FeePage::kTerrain].entries, QStringList({"0-平微", "1-山重"}));
    // -1 means nothing is selected yet, which OkKey later counts as 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lists[i].index, -1) << i;
    EXPECT_EQ(FeePage::RoadClassEntries(),
              QStringList({"0-高速公路", "1-一级公路", "2-二级汽车专用", "3-二级公路", "4-三级公路", "5-四级公路"}));
    EXPECT_EQ(FeePage::LengthClassEntries(), QStringList({"0-长＜1000m", "1-长≥1000m"}));
}

TEST_F(FeePageRulesTest, AGapInTheRegionsShiftsNothing) {
    Exec("DELETE FROM WhereOff WHERE DQNo = 5");
    Lists lists = Loaded();
    ASSERT_EQ(lists[FeePage::kRegion].Count(), 26);
    EXPECT_EQ(lists[FeePage::kRegion].entries.at(5), QStringLiteral("6-江苏"));
    // Position 5 now shows region 6, so the key has to take the number stored with the entry, not
    // the position.
    Choose(lists, FeePage::kRegion, 5, false);
    EXPECT_EQ(FeePage::OkKey(lists).DQNo, 6);
    FeePage::Row row;
    row.DQNo = 7;
    FeePage::Fill(lists, row, false);
    // The way back: region 7 is found at position 6.
    EXPECT_EQ(lists[FeePage::kRegion].index, 6);
}

// Works type then class, each as a click; what lists 2 to 4 then show.
TEST_F(FeePageRulesTest, WorksTypeAndClassSetTheListsBelow) {
    const QStringList road = FeePage::RoadClassEntries();
    const QStringList length = FeePage::LengthClassEntries();
    const struct Case {
        // A sequence, because the class entries depend on what was chosen before. A bridge fills
        // the list when it is empty but otherwise leaves the entries in place, while a route
        // refills it.
        std::vector<int> worksTypes;  // chosen in turn
        int cls;
        QStringList classEntries;
        bool classEnabled;
        // For routes, class 0 disables both lists, class 1 leaves new/rebuilt, classes 2 to 4
        // allow both and class 5 leaves terrain. Bridges and tunnels allow new/rebuilt from class
        // 1 on and do not offer terrain.
        bool newOldEnabled, terrainEnabled;
        QString lblSL;
    } cases[] = {
        {{0}, 0, road, true, false, false, "公路公里："},
        {{0}, 1, road, true, true, false, "公路公里："},
        {{0}, 2, road, true, true, true, "公路公里："},
        {{0}, 3, road, true, true, true, "公路公里："},
        {{0}, 4, road, true, true, true, "公路公里："},
        {{0}, 5, road, true, false, true, "公路公里："},
        {{1}, 0, length, false, false, false, "100m2桥面："},
        {{1}, 1, length, false, true, false, "100m2桥面："},
        {{2}, 0, length, true, false, false, "100m2平面："},
        {{2}, 1, length, true, true, false, "100m2平面："},
        // Route, then bridge: the road classes stay, disabled.
        {{0, 1}, 0, road, false, false, false, "100m2桥面："},
        // Tunnel, then bridge: the length classes stay, disabled.
        {{2, 1}, 1, length, false, true, false, "100m2桥面："},
        // Bridge, then route: refilled with the road classes.
        {{1, 0}, 4, road, true, true, true, "公路公里："},
    };
    for (const Case& c : cases) {
        for (const bool proposal : {false, true}) {
            Lists lists = Loaded();
            for (const int w : c.worksTypes) {
                Choose(lists, FeePage::kWorksType, w, proposal);
                // The works type rule itself leaves class, new/rebuilt and
                // terrain at position 0.
                EXPECT_EQ(lists[FeePage::kClass].index, 0);
                EXPECT_EQ(lists[FeePage::kNewOld].index, 0);
                EXPECT_EQ(lists[FeePage::kTerrain].index, 0);
            }
            // The user's earlier choices, then the class.
            if (lists[FeePage::kNewOld].enabled) Choose(lists, FeePage::kNewOld, 1, proposal);
            if (lists[FeePage::kTerrain].enabled) Choose(lists, FeePage::kTerrain, 1, proposal);
            // Choose applies a class even while the class list is disabled, as in the bridge rows
            // of the table.
            Choose(lists, FeePage::kClass, c.cls, proposal);
            const QString label =
                QStringLiteral("works %1 class %2 proposal %3").arg(c.worksTypes.back()).arg(c.cls).arg(proposal);
            EXPECT_EQ(lists[FeePage::kClass].entries, c.classEntries) << label.toStdString();
            EXPECT_EQ(lists[FeePage::kClass].enabled, c.classEnabled) << label.toStdString();
            EXPECT_EQ(lists[FeePage::kClass].index, c.cls) << label.toStdString();
            EXPECT_EQ(lists[FeePage::kNewOld].enabled, c.newOldEnabled) << label.toStdString();
            EXPECT_EQ(lists[FeePage::kTerrain].enabled, c.terrainEnabled) << label.toStdString();
            // A disabled list always shows position 0.
            if (!c.newOldEnabled) {
                EXPECT_EQ(lists[FeePage::kNewOld].index, 0) << label.toStdString();
            }
            if (!c.terrainEnabled) {
                EXPECT_EQ(lists[FeePage::kTerrain].index, 0) << label.toStdString();
            }
            // The label follows the works type in the proposal variant alone; otherwise it keeps
            // the route text, also for bridges and tunnels.
            EXPECT_EQ(lists.lblSL, proposal ? c.lblSL : QStringLiteral("公路公里：")) << label.toStdString();
            // The key counts what the lists show.
            const FeePage::Key key = FeePage::OkKey(lists);
            // The works types start at 10 in the key, so position 2 gives 12.
            EXPECT_EQ(key.GCType, c.worksTypes.back() + 10);
            EXPECT_EQ(key.LXClass, c.cls);
            EXPECT_EQ(key.NewOld, lists[FeePage::kNewOld].index);
            EXPECT_EQ(key.LXDX, lists[FeePage::kTerrain].index);
        }
    }
}

TEST_F(FeePageRulesTest, ThePositionsAClickCannotReachChangeNothing) {
    Lists lists = Loaded();
    Choose(lists, FeePage::kWorksType, 0, false);
    Choose(lists, FeePage::kClass, 3, false);
    // The road classes end at position 5, so 6 is out of range and the choice of 3 stands. The -1
    // below is ignored in the same way and does not clear the selection.
    Choose(lists, FeePage::kClass, 6, false);
    Choose(lists, FeePage::kWorksType, -1, false);
    EXPECT_EQ(lists[FeePage::kClass].index, 3);
    EXPECT_EQ(lists[FeePage::kWorksType].index, 0);
}

TEST_F(FeePageRulesTest, TheKeyOfOkUsesTheRegionShownWithoutMapping) {
    Lists lists = Loaded();
    // Nothing selected: every list counts as 0.
    EXPECT_EQ(FeePage::OkKey(lists), (FeePage::Key{10, 0, 0, 0, 0}));
    Choose(lists, FeePage::kRegion, 2, false);
    Choose(lists, FeePage::kWorksType, 0, false);
    Choose(lists, FeePage::kClass, 3, false);
    Choose(lists, FeePage::kNewOld, 1, false);
    Choose(lists, FeePage::kTerrain, 1, false);
    // The order in a Key is works type, class, new/rebuilt, terrain, region.
    EXPECT_EQ(FeePage::OkKey(lists), (FeePage::Key{10, 3, 1, 1, 2}));
    // "0-高速公路" fixes new/rebuilt and terrain at 0.
    Choose(lists, FeePage::kClass, 0, false);
    // The earlier 1 and 1 are reset by the class, while the region stays at 2.
    EXPECT_EQ(FeePage::OkKey(lists), (FeePage::Key{10, 0, 0, 0, 2}));
    Choose(lists, FeePage::kRegion, 26, false);
    EXPECT_EQ(FeePage::OkKey(lists).DQNo, 26);
}

TEST_F(FeePageRulesTest, OkLooksUpTheRates) {
    // With the table emptied, the inserted row is the only one that can match.
    Exec("DELETE FROM ZBFL1");
    Exec(
        "INSERT INTO ZBFL1 (GCType, LXClass, NewOld, LXDX, DQNo, FL0, FL1, FL2, FL3, FL4, FL5, FL6, FL7, FL8) VALUES "
        "(10, 3, 1, 1, 2, 1.2345, 2, 3.5, 4, 5, 6, 7, 8.0005, NULL)");
    const FeePage::Key key{10, 3, 1, 1, 2};
    const auto feasibility = FeePage::LookUp(*sys.db, key, false);
    ASSERT_TRUE(feasibility);
    EXPECT_EQ(feasibility->FL[0], QStringLiteral("1.235"));
    // The feasibility variant returns the first rate alone. The others hold no value at all, which
    // differs from the empty text the proposal variant gives for a NULL rate.
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(feasibility->FL[static_cast<std::size_t>(i)]) << i;
    const auto proposal = FeePage::LookUp(*sys.db, key, true);
    ASSERT_TRUE(proposal);
    // Rates come back as text with three decimals, the last one rounded: 8.0005 becomes 8.001.
    const QStringList expected = {"1.235", "2.000", "3.500", "4.000", "5.000", "6.000", "7.000", "8.001", ""};
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(proposal->FL[static_cast<std::size_t>(i)], expected.at(i)) << i;
    // All five parts of the key have to match; here the terrain differs, and in the next call the
    // works type.
    EXPECT_FALSE(FeePage::LookUp(*sys.db, {10, 3, 1, 0, 2}, true));
    EXPECT_FALSE(FeePage::LookUp(*sys.db, {11, 3, 1, 1, 2}, false));
}

// Leaving the page in kinds 4 and 6: what reaches the item's TZFL row.
TEST_F(FeePageRulesTest, LeavingThePageStoresTheItemsRow) {
    for (const std::int16_t kind : {4, 6}) {
        testsupport::ComputProject p(sys.db, kind);
        const std::int32_t fid = p.CostFile(10, 0, 0, QStringLiteral("路线%1").arg(kind));
        p.Items(fid, {"1", "1.1"});
        // The columns start at 9, so a 9 in the result marks one that Store left alone.
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, LXClass, NewOld, LXDX, DQNo, FL0, FL1, FL2, FL3, "
                            "FL4, FL5, FL6, FL7, FL8, DJ3, DJ4, SL3) VALUES (%1, '1.1', 10, 2, 1, 1, 4, 9, 9, 9, 9, 9, "
                            "9, 9, 9, 9, 9, 9, 9)")
                 .arg(fid));
        Lists lists = Loaded();
        Choose(lists, FeePage::kRegion, 3, kind == 6);
        Choose(lists, FeePage::kWorksType, 0, kind == 6);
        Choose(lists, FeePage::kClass, 0, kind == 6);  // new/rebuilt and terrain fixed at 0, disabled
        FeePage::Texts texts;
        // "abc", "x" and the empty text are not numbers, so their columns are expected to keep the
        // 9 rather than turn into 0.
        texts.txtFY = {"1.2345", "2", "abc", "3", "4", "", "5.5", "6", "7"};
        texts.txtDJ = {"100", "x"};
        texts.txtSL = "2.5";
        ASSERT_TRUE(FeePage::Store(*sys.db, fid, QStringLiteral("1.1"), lists, texts, kind == 6));
        const QString row = Q().Rows(QStringLiteral("SELECT GCType, LXClass, NewOld, LXDX, DQNo, FL0, FL1, FL2, FL3, "
                                                    "FL4, FL5, FL6, FL7, FL8, DJ3, DJ4, SL3 FROM TZFL WHERE FID = %1")
                                         .arg(fid))
                                .join(';');
        // Kind 4 writes the key columns and the first rate. Kind 6 also writes the remaining
        // rates, both prices and the quantity, as far as the text is a number.
        if (kind == 4)
            EXPECT_EQ(row, "10|0|0|0|3|1.235|9|9|9|9|9|9|9|9|9|9|9");
        else
            EXPECT_EQ(row, "10|0|0|0|3|1.235|2|9|3|4|9|5.5|6|7|100|9|2.5");
        // No row for the item: nothing stored, none added.
        EXPECT_FALSE(FeePage::Store(*sys.db, fid, QStringLiteral("1"), lists, texts, kind == 6));
        EXPECT_EQ(Q().Count("TZFL", QStringLiteral("FID = %1").arg(fid)), 1);
    }
}

// A row made from the file's properties, only shown and left, comes back as it was.
TEST_F(FeePageRulesTest, ARowOnlyShownIsStoredBackUnchanged) {
    testsupport::ComputProject p(sys.db, 4);
    const std::int32_t fid = p.CostFile(10, 0, 0);
    p.Items(fid, {"1"});
    // Some rows hold combinations that clicks cannot produce, such as class 0 with new/rebuilt and
    // terrain both 1, or a tunnel with terrain 1. Fill has to show them as stored, without the
    // resets Choose makes, or merely viewing the page would change the data.
    const struct {
        int gcType, cls, newOld, lxdx, dq;
    } rows[] = {{10, 1, 1, 1, 2}, {10, 0, 1, 1, 5}, {10, 5, 1, 0, 26}, {11, 1, 1, 1, 0}, {12, 1, 0, 1, 7}};
    for (const auto& r : rows) {
        // Leaves one row in the table, so the SELECT * before and after compares just that row in
        // all its columns.
        Exec(QStringLiteral("DELETE FROM TZFL"));
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, LXClass, NewOld, LXDX, DQNo, FL0) VALUES (%1, '1', "
                            "%2, %3, %4, %5, %6, 1.5)")
                 .arg(fid)
                 .arg(r.gcType)
                 .arg(r.cls)
                 .arg(r.newOld)
                 .arg(r.lxdx)
                 .arg(r.dq));
        const QString before = Q().Rows("SELECT * FROM TZFL").join(';');
        Lists lists = Loaded();
        // Fill takes the region first, whereas the Key in the next line has it last.
        FeePage::Fill(lists, {r.dq, r.gcType, r.cls, r.newOld, r.lxdx}, false);
        EXPECT_EQ(FeePage::OkKey(lists), (FeePage::Key{r.gcType, r.cls, r.newOld, r.lxdx, r.dq}));
        FeePage::Texts texts;
        // The rate in the form the page shows it; it has to go back as 1.5 for the comparison to
        // hold.
        texts.txtFY[0] = "1.500";
        ASSERT_TRUE(FeePage::Store(*sys.db, fid, QStringLiteral("1"), lists, texts, false));
        EXPECT_EQ(Q().Rows("SELECT * FROM TZFL").join(';'), before) << r.gcType << ' ' << r.cls;
    }
}

}  // namespace

/*
 * Tests the cost file object on a project database: loading items, moving the current item, the
 * property sheet and the values derived from it, and building the item tree. Each test prepares
 * rows by SQL or through the fixture's builder, obtains a clsFile_XX and compares its recordsets
 * and property array with the tables. Much depends on where rsList stands: ItemExisted and SetWBS
 * move it, and initTreeView selects from it when there is no current item. FakeTree takes the
 * place of the tree control, and Count tallies the CurrentItemChanged signals. Rows changed by SQL
 * after loading need a Requery before rsList is relied on.
 */
#include <sqlite3.h>

#include <map>

#include "CostFileFixture.h"
#include "database/Kinds.h"
#include "support/ScriptedMsgBox.h"

namespace costfiletest {
namespace {

// A tree control: nodes by key with their parent and text, in order of addition.
class FakeTree : public costfile::ItemTreeTarget {
public:
    struct Node {
        QString parent, text;
        // -1 means that SetImages has not run since the node was added.
        int image = -1, expanded = -1;
    };
    // Kept beside the map, which sorts by key, because the tests check the order in which nodes
    // were added.
    std::vector<QString> order;
    std::map<QString, Node> nodes;
    QString selected;
    std::map<QString, QString> keyOf;
    int Count() const override { return static_cast<int>(order.size()); }
    // Leaves selected as it was, so after a rebuild a new selection appears only if Select was
    // called.
    void Clear() override {
        order.clear();
        nodes.clear();
        keyOf.clear();
    }
    // Refuses a key already present and a parent that is not there, changing nothing in either
    // case. Parents therefore have to be added before their children; an empty parent key makes a
    // top-level node.
    bool Add(const QString& parentKey, const QString& key, const QString& text, const QString& wbs) override {
        if (nodes.count(key) || (!parentKey.isEmpty() && !nodes.count(parentKey))) return false;
        order.push_back(key);
        nodes[key] = {parentKey, text};
        keyOf[wbs] = key;
        return true;
    }
    // Adds nothing, so every node the tests see has come through Add.
    bool AddBefore(const QString&, const QString&, const QString&, const QString&) override { return false; }
    bool Contains(const QString& key) const override { return nodes.count(key) > 0; }
    // An unknown code gives an empty key, not an exception.
    QString KeyOf(const QString& wbs) const override { return keyOf.count(wbs) ? keyOf.at(wbs) : QString(); }
    void Select(const QString& key) override { selected = key; }
    QString Selected() const override { return selected; }
    void SetImage(const QString&) override {}
    // Needs two passes: all nodes are reset to 0 first, then each node marks its parent with 1. In
    // a single pass a parent visited after its child would lose the mark. Add guarantees that the
    // parent exists, so the lookup by [] inserts nothing while the map is being walked.
    void SetImages() override {
        for (auto& [key, node] : nodes) {
            node.image = 0;
            node.expanded = 2;
        }
        for (auto& [key, node] : nodes)
            if (!node.parent.isEmpty()) nodes[node.parent].image = 1;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const QString& key : order) texts << nodes.at(key).text;
        return texts;
    }
    // "text < parent text" per node.
    QStringList Shape() const {
        QStringList shape;
        for (const QString& key : order) {
            const Node& n = nodes.at(key);
            shape << (n.parent.isEmpty() ? n.text : n.text + " < " + nodes.at(n.parent).text);
        }
        return shape;
    }
};

class CostFileObjectTest : public CostFileFixture {
protected:
    void SetUp() override {
        CostFileFixture::SetUp();
        OpenProject(0);
    }
    // Counts the file's CurrentItemChanged notices from now on.
    void Count(clsFile_XX& file) {
        // Call it after loading, so that signals sent during the load are not counted. The lambda
        // holds this, so the file must not signal once the fixture is gone; the tests keep the
        // file in a local variable.
        QObject::connect(&file, &clsFile_XX::CurrentItemChanged, [this] { ++notices; });
    }
    // A route file with items 1, 1.1 (quota lines), 1.2 (quantity-times-price
    // only), 1.3 (formula and quantity-times-price rows).
    std::shared_ptr<clsFile_XX> RouteWithItems() {
        fid = NewFile(10, QStringLiteral("路线1"));
        auto b = Build();
        for (const char* wbs : {"1", "1.1", "1.2", "1.3"}) b.Item(fid, QString::fromLatin1(wbs));
        b.QuotaLine(fid, QStringLiteral("1.1"), 1);
        b.QuotaLine(fid, QStringLiteral("1.1"), 2);
        b.QuantityPrice(fid, QStringLiteral("1.2"), 1, 2, 3);
        b.Formula(fid, QStringLiteral("1.3"), 1, QStringLiteral("1+1"));
        b.QuantityPrice(fid, QStringLiteral("1.3"), 1, 2, 3);
        // 1.2 and 1.3 both have a quantity-times-price row and its flag. Only 1.3 also has a
        // formula row and isLM_Fml, so a different answer for the two comes from the formula.
        Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE WBS IN ('1.2', '1.3')"));
        Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE WBS = '1.3'"));
        return LoadCostFile(fid, 10);
    }
    std::int32_t fid = 0;
    int notices = 0;
};

TEST_F(CostFileObjectTest, ListLoadRunsOnceAndBridgeBidSectionsTakeTheRouteBidTemplate) {
    const std::int32_t dqb = NewFile(13, QStringLiteral("桥标"));
    auto file = LoadCostFile(dqb, 13, /*newFile=*/true);
    const QString kind12 =
        QStringLiteral("SELECT WBS FROM List_XM WHERE PType = 0 AND FType = 12 AND Class = 1 ORDER BY WBS");
    // Without this check two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(Q().Texts(kind12).isEmpty());
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 ORDER BY WBS").arg(dqb)),
              Q().Texts(kind12));
    // A second load does nothing, even with the new-file flag raised.
    const int rows = Q().Count(QStringLiteral("List"), QStringLiteral("FID = %1").arg(dqb));
    // Holding the recordset allows the check below that the second load did not replace it with a
    // newly opened one.
    auto rsList = file->rsList;
    FlagGuard flag(basMain::blnNewXX, true);
    file->List_Load();
    EXPECT_EQ(file->rsList, rsList);
    EXPECT_EQ(Q().Count(QStringLiteral("List"), QStringLiteral("FID = %1").arg(dqb)), rows);
}

// WBS Let moves rsList to the item and opens its quota lines; every call,
// the same code too, says CurrentItemChanged once, so that the window in the
// bottom pane shows the item (the windows' tests check what they show).
TEST_F(CostFileObjectTest, WbsLetMovesToTheItemAndSaysSoEveryTime) {
    auto file = RouteWithItems();
    Count(*file);
    const struct {
        const char* wbs;
        int lines;
    } cases[] = {{"1.1", 2}, {"1.2", 0}, {"1.3", 0}};
    for (const auto& c : cases) {
        // Reset for each case, so that the count belongs to one SetWBS call alone.
        notices = 0;
        file->SetWBS(QString::fromLatin1(c.wbs));
        EXPECT_EQ(file->WBS(), QString::fromLatin1(c.wbs));
        EXPECT_EQ(file->rsList->Fields("WBS").Value().ToString(), QString::fromLatin1(c.wbs));
        EXPECT_EQ(file->rsSubList->RecordCount(), c.lines) << c.wbs;
        EXPECT_EQ(notices, 1) << c.wbs;
    }
    // The same code again says so without reloading.
    file->SetWBS(QStringLiteral("1.1"));
    // Comparing the recordset object, not its contents, shows that the quota lines were not opened
    // again.
    auto lines = file->rsSubList;
    notices = 0;
    file->SetWBS(QStringLiteral("1.1"));
    EXPECT_EQ(file->rsSubList, lines);
    EXPECT_EQ(notices, 1);
    // The empty code opens the quota lines of the whole file; rsList stays.
    file->SetWBS(QString());
    // Both quota lines of the file belong to 1.1, so the whole file also has 2.
    EXPECT_EQ(file->rsSubList->RecordCount(), 2);
    EXPECT_EQ(file->rsList->Fields("WBS").Value().ToString(), QStringLiteral("1.1"));
}

TEST_F(CostFileObjectTest, ItemAndSubItemQueries) {
    auto file = RouteWithItems();
    // ItemExisted does more than answer: when it finds the item it also moves rsList there.
    EXPECT_TRUE(file->ItemExisted(QStringLiteral("1.2")));
    EXPECT_EQ(file->rsList->Fields("WBS").Value().ToString(), QStringLiteral("1.2"));
    EXPECT_FALSE(file->ItemExisted(QStringLiteral("9")));
    // The quote has to be treated as part of the code. Pasted unescaped into a condition, this
    // text would match every row.
    EXPECT_FALSE(file->ItemExisted(QStringLiteral("1' OR '1'='1")));
    EXPECT_TRUE(file->SubItemExisted(QStringLiteral("1.1")));   // quota lines
    EXPECT_FALSE(file->SubItemExisted(QStringLiteral("1.2")));  // quantity-times-price rows only
    EXPECT_TRUE(file->SubItemExisted(QStringLiteral("1.3")));   // formula rows
    // The queries so far opened no quota lines; rsSubList stays null until SetWBS.
    EXPECT_FALSE(file->rsSubList);
    // DEID Let opens the line's consumption rows; WBS Let keeps them.
    const std::int32_t deid = Q().Scalar(QStringLiteral("SELECT MIN(DEID) FROM SubList")).ToInt();
    // The row must exist before SetDEID opens the consumption rows of the line.
    Build().Consumption(fid, deid, 1, 2.5);
    file->SetDEID(deid);
    file->SetWBS(QStringLiteral("1.2"));
    // 1.2 has no quota lines, yet the line chosen before, and its open rsValue, survive the move.
    EXPECT_EQ(file->DEID(), deid);
    EXPECT_EQ(testsupport::Column(*file->rsValue, "DEValue"), QStringList({"2.5"}));
}

// The template table of every file kind in every project kind.
TEST_F(CostFileObjectTest, PropertySheetTemplateByFileAndProjectKind) {
    // Rows are the file kinds 10 to 13, columns the project kinds in pTypes, and the entries are
    // TableNo values. File kind 11 in project kind 4 is table[1][2], which is 6. For kinds 12 and
    // 13 the project kind makes no difference.
    const int table[4][4] = {{1, 3, 5, 7}, {2, 4, 6, 8}, {11, 11, 11, 11}, {12, 12, 12, 12}};
    const std::int16_t pTypes[] = {0, 2, 4, 6};
    for (int k = 0; k < 4; ++k) {
        for (int p = 0; p < 4; ++p) {
            // Set before the file is created and loaded, because the template depends on the
            // project's kind at that time.
            basMain::gclsProject->PType = pTypes[p];
            const auto fType = static_cast<std::int16_t>(10 + k);
            const std::int32_t f = NewFile(fType, QStringLiteral("f%1_%2").arg(k).arg(p));
            auto file = LoadCostFile(f, fType);
            // The sheet must have as many rows as the chosen template has in ParamXM.
            const int n = Q().Count(QStringLiteral("ParamXM"), QStringLiteral("TableNo = %1").arg(table[k][p]));
            EXPECT_EQ(basPublic::File_TableNo(static_cast<FType>(fType)), table[k][p]);
            EXPECT_EQ(file->ArrayRows, n) << fType << " in " << pTypes[p];
            EXPECT_EQ(
                file->PropertyArray->Text(0, 0),
                Q().Scalar(QStringLiteral("SELECT Name FROM ParamXM WHERE TableNo = %1 AND Row = 0").arg(table[k][p]))
                    .ToString());
        }
    }
}

TEST_F(CostFileObjectTest, PropertySetRoundsToThreeDecimalsAndSaveWritesOnlyChangedRows) {
    auto file = CostFile(10);
    const int row = file->PropertyArray->RowCount() > 9 ? 9 : -1;
    ASSERT_EQ(file->PropertyArray->Text(row, 0), QStringLiteral("计划利润率"));
    // 7.12345 becomes 7.123 both in column 2, which holds the value, and in column 1, which holds
    // the text shown.
    file->Property_Set(QStringLiteral("计划利润率"), 7.12345);
    EXPECT_DOUBLE_EQ(file->PropertyArray->Value(row, 2).ToDouble(), 7.123);
    EXPECT_EQ(file->PropertyArray->Text(row, 1), QStringLiteral("7.123"));
    EXPECT_DOUBLE_EQ(file->Property_Get(QStringLiteral("计划利润率")), 7.123);
    // Updates of Propertys are logged by a trigger: only the changed row is written.
    {
        // A connection of its own to the same database file adds the trigger, and is closed again
        // before the file object saves.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(sys->Path().toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TABLE UpdateLog (Row INTEGER);"
                               "CREATE TRIGGER LogUpdate AFTER UPDATE ON Propertys BEGIN "
                               "INSERT INTO UpdateLog VALUES (NEW.Row); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    file->Property_Save();
    // One log row per updated row: only Row 9, the property set above, was written, not the entire
    // sheet.
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Row FROM UpdateLog")), QStringList({"9"}));
    EXPECT_DOUBLE_EQ(
        Q().Scalar(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = 9").arg(file->FID()))
            .ToDouble(),
        7.123);
    // The first save leaves nothing marked as changed, so a second one writes nothing and the log
    // stays at 1.
    file->Property_Save();
    EXPECT_EQ(Q().Count(QStringLiteral("UpdateLog")), 1);
}

TEST_F(CostFileObjectTest, FileNumbersAreThePropertiesAsWholeNumbers) {
    auto file = CostFile(10);
    // Halves go to the even number; a value past the Long range names no file.
    const struct {
        double stored;
        std::int32_t number;
    } cases[] = {{12, 12}, {0, 0}, {2.5, 2}, {3.5, 4}, {2.4, 2}, {-1, -1}, {1e12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        file->Property_Set(QStringLiteral("预算单价文件"), c.stored);
        // The other property holds 7 while the first takes the case's value, so reading the wrong
        // property would show.
        file->Property_Set(QStringLiteral("综合费率文件"), 7);
        EXPECT_EQ(file->FID_DJ(), c.number);
        EXPECT_EQ(file->FID_FL(), 7);
        file->Property_Set(QStringLiteral("综合费率文件"), c.stored);
        EXPECT_EQ(file->FID_FL(), c.number);
    }
}

TEST_F(CostFileObjectTest, SeasonRatesFollowTheFeeRateFile) {
    const std::int32_t fl = NewFile(9, QStringLiteral("费率甲"));
    // This fee-rate file has properties but is never added to mFiles_FL, so naming it must leave
    // the rates alone, just as naming file 0 does.
    const std::int32_t other = Build().File(9, QStringLiteral("别的项目的费率"));
    Build().TemplateProperties(other, 0);
    // Zones: rain 2 (row 3), winter 1 (row 2).
    Build().Property(fl, 3, 2);
    Build().Property(fl, 2, 1);
    basMain::gclsProject->mFiles_FL().File_Add(basPublic::File_Key(FType::FL, fl));
    Exec(QStringLiteral("DELETE FROM DEZG"));
    // The columns are file kind, season (0 rain, 1 winter), zone and rate. With rain zone 2 and
    // winter zone 1, kind 10 finds 0.6 and 0.7. Kind 12 uses the rows of 10, and kind 13 those of
    // 11. Kind 11 has no winter row, which gives 0 and not the old value.
    Exec(QStringLiteral("INSERT INTO DEZG VALUES (10, 0, 2, 0.6), (10, 1, 1, 0.7), (11, 0, 2, 0.25)"));
    const struct {
        std::int16_t fType;
        std::int32_t flFID;
        double rain, winter;  // -1: unchanged (the value set before)
    } cases[] = {
        {10, fl, 0.6, 0.7}, {12, fl, 0.6, 0.7}, {11, fl, 0.25, 0},
        {13, fl, 0.25, 0},  {10, 0, -1, -1},    {10, other, -1, -1},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto file = CostFile(c.fType, QStringLiteral("f%1").arg(++n));
        file->Property_Set(QStringLiteral("综合费率文件"), c.flFID);
        // 9 is a marker that occurs in no DEZG row: if it is still there after Property_SetZG, the
        // rate was not touched.
        file->Property_Set(QStringLiteral("雨季施工增工率"), 9);
        file->Property_Set(QStringLiteral("冬季施工增工率"), 9);
        file->Property_SetZG();
        EXPECT_DOUBLE_EQ(file->Property_Get(QStringLiteral("雨季施工增工率")), c.rain < 0 ? 9 : c.rain) << n;
        EXPECT_DOUBLE_EQ(file->Property_Get(QStringLiteral("冬季施工增工率")), c.winter < 0 ? 9 : c.winter) << n;
    }
}

TEST_F(CostFileObjectTest, LengthFillsTheItemsMeasuredInIt) {
    // The file kind decides which length goes to which unit: kind 10 fills the items in 公路公里, kind
    // 11 those in 桥长米, and kind 12 none, although its length is set too. Items in plain m stay at
    // 0.
    const struct {
        std::int16_t fType;
        const char* length;
        const char* expected;  // SLValue1 of items 1 (公路公里), 2 (桥长米), 3 (m)
    } cases[] = {{10, "路线公里长", "12.5|0|0"}, {11, "桥长米", "0|12.5|0"}, {12, "路线公里长", "0|0|0"}};
    int n = 0;
    for (const auto& c : cases) {
        const std::int32_t f = NewFile(c.fType, QStringLiteral("f%1").arg(++n));
        for (const char* wbs : {"1", "2", "3"}) Build().Item(f, QString::fromLatin1(wbs));
        Exec(QStringLiteral(
                 "UPDATE List SET Unit = CASE WBS WHEN '1' THEN '公路公里' WHEN '2' THEN '桥长米' ELSE 'm' END, "
                 "SLValue1 = 0 WHERE FID = %1")
                 .arg(f));
        auto file = LoadCostFile(f, c.fType);
        file->Property_Set(QString::fromUtf8(c.length), 12.5);
        // Puts rsList on the last item, so the check below can tell that SetSLValue1 returns to
        // the row where it started.
        file->ItemExisted(QStringLiteral("3"));
        file->SetSLValue1();
        EXPECT_EQ(file->rsList->Fields("WBS").Value().ToString(), QStringLiteral("3"));
        EXPECT_EQ(Q().Texts(QStringLiteral("SELECT SLValue1 FROM List WHERE FID = %1 ORDER BY WBS").arg(f)).join('|'),
                  QString::fromLatin1(c.expected))
            << c.fType;
    }
}

TEST_F(CostFileObjectTest, TreeNodesAreKeyedByBookmarksAndFollowTheParents) {
    fid = NewFile(12, QStringLiteral("路标"));
    auto b = Build();
    // There is no item 7, so 7.1 has a parent code that leads nowhere, and 7.1.1 is lost with it.
    for (const char* wbs : {"1", "1.1", "1.1.1", "2", "7.1", "7.1.1"}) b.Item(fid, QString::fromLatin1(wbs));
    b.Item(fid, QStringLiteral("3"));
    // Makes strMe differ from the number, so the expected texts show which of them a node uses: "1
    // n1" at the top, "a1 n1.1" below.
    Exec(QStringLiteral("UPDATE List SET strMe = 'a' || intMe WHERE FID = %1").arg(fid));
    Exec(QStringLiteral("UPDATE List SET Name = NULL WHERE WBS = '2'"));
    Exec(QStringLiteral("UPDATE List SET Parent = NULL WHERE WBS = '3'"));
    auto file = LoadCostFile(fid, 12);
    Count(*file);
    FakeTree tree;
    // A leftover node, which initTreeView must clear before it adds its own.
    tree.Add(QString(), QStringLiteral("old"), QStringLiteral("old"), QString());
    file->initTreeView(tree);
    // Orphans (7.1 and its child) and the Null parent get no node; below the
    // top level a bid section shows strMe.
    EXPECT_EQ(tree.Shape(), QStringList({"1 n1", "2 请输入名称", "a1 n1.1 < 1 n1", "a1 n1.1.1 < a1 n1.1"}));
    // The placeholder for a missing name is also stored in the table, not just shown in the tree.
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name FROM List WHERE WBS = '2'")).ToString(),
              QStringLiteral("请输入名称"));
    // Item 1 has a child and gets the parent image; item 2 has none.
    EXPECT_EQ(tree.nodes.at(tree.order[0]).image, 1);
    EXPECT_EQ(tree.nodes.at(tree.order[1]).image, 0);
    // No current item: the first row of rsList is selected and made current;
    // a Null parent sorts first, so here that is item 3, which has no node.
    EXPECT_EQ(tree.selected, dao::BookmarkToText(file->rsList->Bookmark()));
    EXPECT_EQ(file->WBS(), QStringLiteral("3"));
    EXPECT_EQ(notices, 1);
    Exec(QStringLiteral("UPDATE List SET Parent = '0' WHERE WBS = '3'"));
    // The parent was changed by SQL, so rsList has to be read again. SetWBS with the empty code
    // then clears the current item; otherwise item 3 would stay selected instead of the first row.
    file->rsList->Requery();
    file->SetWBS(QString());
    file->initTreeView(tree);
    EXPECT_EQ(tree.selected, tree.order[0]);
    EXPECT_EQ(file->WBS(), QStringLiteral("1"));
    // Items 1, 2 and 3, then 1.1 and 1.1.1: with parent '0' item 3 now has a node, while the
    // orphans still have none.
    EXPECT_EQ(tree.Count(), 5);
    // Keys turn back into their rows.
    auto rs = file->rsList->Clone();
    // Bookmarks are valid in a clone as well, and moving the clone leaves the position of rsList
    // alone. Index 4 is 1.1.1, as nodes are added in order of their parents.
    rs->SetBookmark(dao::BookmarkFromText(tree.order[4]));
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), QStringLiteral("1.1.1"));
    // The current item stays selected on a rebuild.
    file->SetWBS(QStringLiteral("1.1"));
    file->initTreeView(tree);
    EXPECT_EQ(tree.nodes.at(tree.selected).text, QStringLiteral("a1 n1.1"));
    EXPECT_EQ(file->WBS(), QStringLiteral("1.1"));
}

// With no items the old node must still go, nothing is selected, and no item becomes current.
TEST_F(CostFileObjectTest, AnEmptyListGivesAnEmptyTree) {
    auto file = CostFile(10);
    FakeTree tree;
    tree.Add(QString(), QStringLiteral("old"), QStringLiteral("old"), QString());
    file->initTreeView(tree);
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.selected, QString());
    EXPECT_EQ(file->WBS(), QString());
}

}  // namespace
}  // namespace costfiletest

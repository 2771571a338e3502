// The shipped system rows: they load into a fresh schema without a key or foreign-key conflict and hold what
// the rest of the system looks up by name and number.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "RawDb.h"
#include "database/QuotaLibraryDb.h"
#include "database/Schema.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "platform/Errors.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

using dbtest::RawDb;

class SystemRowsTest : public ::testing::Test {
protected:
    RawDb db{Schema::SystemTables()};

    void SetUp() override {
        // The shipped rows without the sample project, which the sample rules below check.
        for (const QString& s : SystemRows::Statements(SystemRows::DataFolder(testsupport::FreshProgramFolder(false))))
            db.Exec(s);
        for (const QString& s : Schema::SeedCounterStatements()) db.Exec(s);
    }
};

TEST(SystemRowsSplit, StatementsEndAtASemicolonOnTheirLastLine) {
    const QStringList s = SystemRows::SplitStatements(
        "-- comment; not a statement\n\nINSERT INTO A VALUES ('x;y');\nINSERT INTO B\n  VALUES (1);\n");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], QStringLiteral("INSERT INTO A VALUES ('x;y')"));
    EXPECT_EQ(s[1], QStringLiteral("INSERT INTO B\nVALUES (1)"));
    EXPECT_THROW(SystemRows::SplitStatements("INSERT INTO A VALUES (1)\n"), platform::Error);
    EXPECT_THROW(SystemRows::Statements("/nonexistent/folder"), platform::Error);
}

// The rows of the text are read as table, columns and literal values; other statements are not rows.
TEST(SystemRowsSplit, RowsAreReadWithTheirTypedValues) {
    const auto row = SystemRows::ParseRow(
        "INSERT INTO \"List_XM\" (\"WBS\", \"Class\", \"Name\", \"Unit\", \"Rate\") VALUES ('1.2', 2, "
        "'O''Neil, 路基', NULL, -0.25)");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->replace);
    EXPECT_EQ(row->table, QStringLiteral("List_XM"));
    EXPECT_EQ(row->columns.join(','), QStringLiteral("WBS,Class,Name,Unit,Rate"));
    ASSERT_EQ(row->values.size(), 5u);
    EXPECT_EQ(row->values[0].ToString(), QStringLiteral("1.2"));
    EXPECT_EQ(row->values[1].Type(), platform::VarType::Long);
    EXPECT_EQ(row->values[1].ToInt(), 2);
    EXPECT_EQ(row->values[2].ToString(), QStringLiteral("O'Neil, 路基"));
    EXPECT_TRUE(row->values[3].IsNull());
    EXPECT_DOUBLE_EQ(row->values[4].ToDouble(), -0.25);
    const auto replace = SystemRows::ParseRow("INSERT OR REPLACE INTO \"List\" (\"Code\") VALUES (1)");
    ASSERT_TRUE(replace);
    EXPECT_TRUE(replace->replace);
    for (const char* other : {"UPDATE \"List\" SET Code = 1", "INSERT INTO \"List\" (\"Code\") VALUES (1, 2)",
                              "INSERT INTO \"List\" (\"Code\") VALUES ('open)", "INSERT INTO List (Code) VALUES (1)",
                              "INSERT INTO \"List\" (\"Code\") VALUES (1) extra"}) {
        EXPECT_FALSE(SystemRows::ParseRow(other)) << other;
    }
}

TEST_F(SystemRowsTest, NoRowBreaksAForeignKey) {
    EXPECT_EQ(db.Rows("SELECT * FROM pragma_foreign_key_check").join(';'), QString());
}

TEST_F(SystemRowsTest, AdminWithoutPassword) {
    EXPECT_EQ(db.One("SELECT UserName || '|' || Password FROM User"), QStringLiteral("ADMIN|"));
}

TEST_F(SystemRowsTest, ShippedRegistryRows) {
    struct Case {
        int fid;
        int ftype;
        const char* user;
    };
    const Case cases[] = {{1, 1, "SYSTEM"},  {2, 3, "SYSTEM"},  {3, 5, "SYSTEM"},   {4, 7, "SYSTEM"},
                          {10, 1, "SYSTEM"}, {5, 17, "SYSTEM"}, {6, 17, "SYSTEM"},  {7, 17, "SYSTEM"},
                          {8, 18, "SYSTEM"}, {9, 19, "SYSTEM"}, {11, 19, "SYSTEM"}, {12, 20, "SYSTEM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fid);
        EXPECT_EQ(db.One(QStringLiteral("SELECT FType || '|' || UserName FROM FileName WHERE FID = %1").arg(c.fid)),
                  QStringLiteral("%1|%2").arg(c.ftype).arg(QString::fromUtf8(c.user)));
    }
    EXPECT_LT(db.One("SELECT MAX(FID) FROM FileName").toInt(), 80);
    // Every shipped name says it is a sample; the regional standard is offered by its province's name.
    EXPECT_EQ(db.Rows("SELECT FID FROM FileName WHERE FID < 80 AND Name NOT LIKE '%示例%'").join(','), QString());
    EXPECT_EQ(db.One("SELECT Name LIKE '%福建%' FROM FileName WHERE FID = 11"), QStringLiteral("1"));
    db.Exec("INSERT INTO FileName (FType, Name) VALUES (10, 'new')");
    EXPECT_EQ(db.One("SELECT FID FROM FileName WHERE Name = 'new'"), QStringLiteral("108"));
}

// Every template table is numbered 0 … n-1 without gaps and holds the names its file kind reads.
TEST_F(SystemRowsTest, PropertyTemplatesHoldTheNamesTheFilesRead) {
    struct Case {
        int tableNo;
        const char* names;
    };
    const char* route =
        "预算单价文件,综合费率文件,汇总序号,路线公里长,公路等级,新建/改建,地形,平均养护月数,"
        "雨季施工增工率,冬季施工增工率,夜间施工增工率,年造价上涨率%,上涨计费年限,建管费累进办法,"
        "监理费累进办法";
    const char* bridge =
        "预算单价文件,综合费率文件,汇总序号,桥长米,桥梁宽度(m),引道公里长,引道公路等级,大桥等级,"
        "平均养护月数,年造价上涨率%,上涨计费年限,建管费累进办法,监理费累进办法";
    const char* bid =
        "预算单价文件,综合费率文件,汇总序号,计日工劳务利税率,计日工材料利税率,计日工机械利税率,"
        "技术装备费率,计划利润率,税金综合税率";
    const Case cases[] = {
        {1, route},
        {3, route},
        {5, route},
        {7, route},
        {2, bridge},
        {4, bridge},
        {6, bridge},
        {8, bridge},
        {1, "技术装备费率,计划利润率,税金综合税率"},
        {5, "工程所在地,年指标上涨率%,编制年度"},
        {7, "综合利税率,工程所在地,年指标上涨率%,编制年度"},
        {11, bid},
        {11, "路线公里长,年造价上涨率%,上涨计费年限,建管费累进办法"},
        {12, bid},
        {12, "桥长米,年造价上涨率%,上涨计费年限,建管费累进办法"},
        {10, "辅助生产现场费率,高原生产费率文件,养路费车船税标准,船舶工日单价,潜水人工单价,不变费用系数"},
        {0,
         "工程所在地,费率标准,冬季施工,雨季施工,高原施工,沿海地区,行车干扰,施工辅助,临时设施,基本费用,"
         "综合里程km,职工探亲,职工取暖,工地转移km,企业管理,财务费用,上级管理费"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tableNo);
        for (const QString& name : QString::fromUtf8(c.names).split(',')) {
            EXPECT_EQ(db.Count("ParamXM", QStringLiteral("TableNo = %1 AND Name = '%2'").arg(c.tableNo).arg(name)), 1)
                << name.toStdString();
        }
        EXPECT_EQ(
            db.One(QStringLiteral("SELECT COUNT(*) = MAX(Row) + 1 AND MIN(Row) = 0 FROM ParamXM WHERE TableNo = %1")
                       .arg(c.tableNo)),
            QStringLiteral("1"));
    }
}

struct TypedRow {
    int tableNo;
    const char* name;
    const char* typeAndValue;  // "Type|PValue|XM_ID"
};

TEST_F(SystemRowsTest, PropertyTypesDefaultsAndFeeItems) {
    const TypedRow cases[] = {
        {1, "预算单价文件", "8|0.0|NULL"},
        {1, "综合费率文件", "9|0.0|NULL"},
        {1, "建管费累进办法", "17|6.0|NULL"},
        {1, "监理费累进办法", "17|5.0|NULL"},
        {8, "监理费累进办法", "17|5.0|NULL"},
        {11, "建管费累进办法", "17|6.0|NULL"},
        {12, "建管费累进办法", "17|6.0|NULL"},
        {10, "养路费车船税标准", "18|8.0|NULL"},
        {10, "高原生产费率文件", "9|0.0|NULL"},
        {0, "工程所在地", "100|2.0|0"},
        {0, "费率标准", "19|9.0|0"},
        {0, "冬季施工", "0|0.0|11"},
        {0, "雨季施工", "0|0.0|12"},
        {0, "综合里程km", "3|0.0|23"},
        {0, "工地转移km", "2|0.0|26"},
        {0, "职工探亲", "0|1.0|24"},
        {0, "上级管理费", "1|0.0|310"},
        {5, "编制年度", "2|0.0|NULL"},
    };
    for (const TypedRow& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db.One(QStringLiteral("SELECT Type || '|' || printf('%.1f', PValue) || '|' || IFNULL(XM_ID, 'NULL') "
                                        "FROM ParamXM WHERE TableNo = %1 AND Name = '%2'")
                             .arg(c.tableNo)
                             .arg(QString::fromUtf8(c.name))),
                  QString::fromUtf8(c.typeAndValue));
    }
    // Row 6 of a unit-price file and row 17 of a fee-rate file are the sharing flags; a new file is not shared.
    EXPECT_EQ(db.One("SELECT Name || '|' || PValue FROM ParamXM WHERE TableNo = 10 AND Row = 6"),
              QStringLiteral("文件共享|1.0"));
    EXPECT_EQ(db.One("SELECT Name || '|' || PValue FROM ParamXM WHERE TableNo = 0 AND Row = 17"),
              QStringLiteral("文件共享|1.0"));
    // The fee-rate sheet in its order (type, fee item); night work has no row, its rate is the standard's (13, 1).
    EXPECT_EQ(db.Rows("SELECT Row || ' ' || Name || ' ' || Type || '/' || XM_ID FROM ParamXM WHERE TableNo = 0 "
                      "ORDER BY Row")
                  .join(','),
              QStringLiteral("0 工程所在地 100/0,1 费率标准 19/0,2 冬季施工 0/11,3 雨季施工 0/12,4 高原施工 0/14,"
                             "5 沿海地区 0/15,6 行车干扰 0/16,7 施工辅助 0/17,8 临时设施 0/21,9 基本费用 0/22,"
                             "10 综合里程km 3/23,11 职工探亲 0/24,12 职工取暖 0/25,13 工地转移km 2/26,14 企业管理 0/31,"
                             "15 上级管理费 1/310,16 财务费用 0/32,17 文件共享 1/0"));
    EXPECT_EQ(
        db.Rows("SELECT PValue || ') ' || Name FROM ParamOpt WHERE TableNo = 0 AND Row = 15 ORDER BY PValue").join(','),
        QStringLiteral("0.0) 不计,1.0) 计"));
}

// Every choice property has its options, and every default of a choice is one of them.
TEST_F(SystemRowsTest, ChoicePropertiesHaveTheirOptions) {
    EXPECT_EQ(
        db.Rows("SELECT TableNo || '.' || Row FROM ParamXM x WHERE Type IN (1, 100) AND NOT EXISTS "
                "(SELECT 1 FROM ParamOpt o WHERE o.TableNo = x.TableNo AND o.Row = x.Row AND o.PValue = x.PValue)")
            .join(','),
        QString());
    EXPECT_EQ(db.One("SELECT Name FROM ParamOpt WHERE TableNo = 0 AND Row = 0 AND PValue = 30"),
              QStringLiteral("厦门"));
    // Fee-rate parameters of type 0 find their default among the options of the built-in standard.
    EXPECT_EQ(db.Rows("SELECT Name FROM ParamXM x WHERE TableNo = 0 AND Type = 0 AND PValue <> 0 AND NOT EXISTS "
                      "(SELECT 1 FROM Value_FLDE v WHERE v.FID = 9 AND v.XM_ID = x.XM_ID AND v.PValue = x.PValue)")
                  .join(','),
              QString());
}

// The template of a new budget route file: List_Init keeps the top items 1, 2, 3, 4, 20, 22 and the items under
// 1 from the summary start 9 on.
TEST_F(SystemRowsTest, StandardItemsOfANewBudgetRouteFile) {
    EXPECT_EQ(
        db.Rows("SELECT WBS FROM List_XM WHERE FType = 10 AND PType = 0 AND (Class = 1 AND intMe IN (1,2,3,4,20,22) "
                "OR Parent = '1' AND intMe >= 9) ORDER BY Parent, intMe")
            .join(','),
        QStringLiteral("1,2,3,4,20,22,1.9,1.10,1.11"));
    EXPECT_EQ(db.Rows("SELECT WBS FROM List_XM WHERE FType = 11 AND PType = 0 AND Parent = '1' AND intMe >= 8 "
                      "ORDER BY intMe")
                  .join(','),
              QStringLiteral("1.8,1.9,1.10"));
}

struct ItemCase {
    int ptype;
    int ftype;
    const char* wbs;
    const char* name;  // "" when only the row's existence matters
};

// Items that the computation and the imports address by code or by name.
TEST_F(SystemRowsTest, ItemsTheComputationNames) {
    const ItemCase cases[] = {
        {0, 10, "1.6.120", ""},
        {0, 10, "1.6.60.10", ""},
        {2, 10, "1.6.120", ""},
        {0, 11, "1.1.200", ""},
        {0, 11, "1.1.180.10", ""},
        {0, 10, "1.9", "施工技术装备费"},
        {0, 10, "1.10", "计划利润"},
        {0, 10, "1.11", "税金"},
        {4, 10, "1.6", "施工技术装备费"},
        {6, 10, "1.7", "综合利税费"},
        {6, 11, "1.3", "施工技术装备费"},
        {0, 11, "1.8", "施工技术装备费"},
        {6, 10, "3.1", ""},
        {6, 10, "3.6", ""},
        {0, 10, "3.2.1", ""},
        {0, 10, "3.2.5", ""},
        {2, 11, "3.2.3", ""},
        {4, 10, "3.2.1", ""},
        {2, 10, "1.3.20", ""},
        {2, 10, "1.1.10", ""},
        {2, 10, "1.4.10", ""},
        {2, 10, "1.5.10", ""},
        {2, 11, "1.1.10", ""},
        {2, 11, "1.1.20", ""},
        {2, 11, "1.1.80", ""},
        {2, 11, "1.1.90", ""},
        {2, 11, "1.1.100", ""},
        {2, 11, "1.1.110", ""},
        {6, 10, "10.1", ""},
        {6, 10, "10.2", ""},
        {0, 10, "21", ""},
        {4, 10, "24", ""},
        {4, 11, "26", ""},
        {0, 12, "1", ""},
        {0, 12, "11", "专项暂定金额小计"},
        {0, 12, "12", "清单合计减去专项暂定金额"},
        {0, 12, "15.1", ""},
        {0, 12, "15.3", ""},
        {0, 12, "18", "不可预见费"},
        {0, 12, "20", ""},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.ptype) + "/" + std::to_string(c.ftype) + " " + c.wbs);
        const QString name =
            db.One(QStringLiteral("SELECT IFNULL(Name, '') FROM List_XM WHERE PType = %1 AND FType = %2 "
                                  "AND WBS = '%3'")
                       .arg(c.ptype)
                       .arg(c.ftype)
                       .arg(QString::fromUtf8(c.wbs)));
        EXPECT_FALSE(name.isEmpty());
        if (*c.name) {
            EXPECT_EQ(name, QString::fromUtf8(c.name));
        }
    }
    // The chapter counts under item 1: 8, 5, 4 for route files, 7, 2, 2 for bridge files.
    EXPECT_EQ(db.Rows("SELECT COUNT(*) FROM List_XM WHERE Parent = '1' AND FType IN (10, 11) GROUP BY FType, PType "
                      "ORDER BY FType, PType")
                  .join(','),
              QStringLiteral("11,11,8,7,10,10,5,5"));
    // Design-estimate kinds: item 2 without children (the computation derives it in a file without 2.1), part 3
    // from 3.1 to 3.6 without children; estimate kinds have no item 11.
    EXPECT_EQ(db.Rows("SELECT PType || '/' || FType || ' ' || WBS FROM List_XM WHERE PType = 6 AND (WBS LIKE '2.%' OR "
                      "WBS LIKE '3.%.%' OR WBS IN ('3.7', '3.8', '3.9', '11')) OR PType = 4 AND WBS = '11'")
                  .join(','),
              QString());
    // Every row's parent is a row of the same list.
    EXPECT_EQ(db.Count("List_XM",
                       "Parent <> '0' AND NOT EXISTS (SELECT 1 FROM List_XM p WHERE p.PType = List_XM.PType "
                       "AND p.FType = List_XM.FType AND p.WBS = List_XM.Parent)"),
              0);
}

TEST_F(SystemRowsTest, SampleDictionariesAreEnoughToPriceARouteFile) {
    EXPECT_GT(db.Count("List_DEDJ", "Code % 1000 < 10"), 0);
    EXPECT_GT(db.Count("List_DEDJ", "Code % 1000 BETWEEN 10 AND 391"), 0);
    EXPECT_GT(db.Count("List_DEDJ", "Code % 1000 >= 392 AND Code <> 999"), 0);
    EXPECT_EQ(db.Count("DEJX", "JXCode NOT IN (SELECT Code FROM List_DEDJ)"), 0);
    EXPECT_EQ(db.Count("DECL", "Code NOT IN (SELECT Code FROM List_DEDJ)"), 0);
    // The night-work rate that a new fee-rate file takes: classes 9 and 10 get 0.5.
    EXPECT_EQ(db.One("SELECT Value9 || '|' || Value10 || '|' || Value1 FROM Value_FLDE WHERE FID = 9 AND XM_ID = 13 "
                     "AND PValue = 1"),
              QStringLiteral("0.5|0.5|0.0"));
    // SJValue = (JE_tm_YL × t_YL × m_y + JE_ty_SJ × t_SJ) / Works_y, two decimals: (150×8×12 + 48×8) / 240 = 61.6.
    EXPECT_EQ(db.One("SELECT SJValue FROM DEJX_SJ WHERE FID = 8 AND JXCode = 480"), QStringLiteral("61.6"));
    EXPECT_EQ(db.Rows("SELECT FID || ':' || COUNT(*) FROM Value_JGDE GROUP BY FID ORDER BY FID").join(','),
              QStringLiteral("5:6,6:5,7:6"));
}

// ---------------------------------------------------------------------------------------------------------------
// The shipped sample as a table of rules, over the test program's fresh program folder (system database,
// templates and the five shipped libraries, as the first start makes them), read only; the libraries are attached to a
// plain connection on the system database as lib1, lib2, lib3, lib4 and lib10. Each rule is a query that lists the rows
// that break it: it holds when the query lists nothing.

class SampleRules : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        folder_ = testsupport::FreshProgramFolder();
        const QString path = QDir(folder_).filePath(SystemDatabase::FileName());
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const std::pair<int, const char*> libs[] = {{1, "示例预算定额.DE1"},
                                                    {2, "示例概算定额.DE3"},
                                                    {3, "示例分项指标.DE5"},
                                                    {4, "示例综合指标.DE7"},
                                                    {10, "示例预算定额（二）.DE1"}};
        for (const auto& [fid, file] : libs) {
            const QString lib = QDir(folder_).filePath(QStringLiteral("定额标准/") + QString::fromUtf8(file));
            ASSERT_TRUE(QFile::exists(lib)) << file;
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = QStringLiteral("ATTACH DATABASE ? AS lib%1").arg(fid).toUtf8();
            ASSERT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), SQLITE_OK);
            const QByteArray name = lib.toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
    }
    static void TearDownTestSuite() { sqlite3_close(db_); }

protected:
    static QStringList Rows(const QString& sql) { return testsupport::Query(db_).Rows(sql); }
    // The offending rows of a rule as one text,  when it holds.
    static std::string Offending(const QString& sql) { return Rows(sql).join(',').toStdString(); }

private:
    static inline QString folder_;
    static inline sqlite3* db_ = nullptr;
};

// Libraries by FID: kind, digits of a quota code, divisor from a quota to its section (chapter in kind 7),
// multiplier from a chapter to its sections (0: quotas hang under the chapters).
struct LibraryKind {
    int fid;
    int kind;
    int digits;
    int toSection;
    int chapterTimes;
};
constexpr LibraryKind kLibraries[] = {
    {1, 1, 7, 1000, 1000}, {10, 1, 7, 1000, 1000}, {2, 3, 6, 1000, 100}, {3, 5, 5, 100, 100}, {4, 7, 4, 1000, 0}};

// The rules over one library, its name replaced by the library's schema name "lib<FID>".
const char* const kLibraryRules[] = {
    // Every code a library consumes is in the dictionary with a name, a unit and a base price.
    "SELECT DISTINCT v.RCJCode FROM L.[Value] v LEFT JOIN main.List_DEDJ d ON d.Code = v.RCJCode WHERE d.Name IS NULL "
    "OR d.Unit IS NULL OR d.Value IS NULL",
    // ... and in the library's own price list alike, not new.
    "SELECT DISTINCT v.RCJCode FROM L.[Value] v LEFT JOIN L.List_DEDJ o ON o.Code = v.RCJCode LEFT JOIN main.List_DEDJ "
    "d ON d.Code = v.RCJCode WHERE o.Code IS NULL OR o.Name IS NOT d.Name OR o.Unit IS NOT d.Unit OR o.Value IS NOT "
    "d.Value OR o.IsNew <> 0",
    // The library's own price list holds nothing its quotas do not consume.
    "SELECT Code FROM L.List_DEDJ WHERE Code NOT IN (SELECT RCJCode FROM L.[Value])",
    // DE999 and the row 999: the sum of consumption × the library's price over the other rows, whole units.
    "SELECT s.Code FROM L.SubList s WHERE s.DE999 IS NOT (SELECT round(SUM(v.Value * o.Value)) FROM L.[Value] v JOIN "
    "L.List_DEDJ o ON o.Code = v.RCJCode WHERE v.DECode = s.Code AND v.RCJCode <> 999) OR s.DE999 IS NOT (SELECT Value "
    "FROM L.[Value] WHERE DECode = s.Code AND RCJCode = 999)",
    // Every consumption row belongs to a quota; no quota without consumption.
    "SELECT DECode FROM L.[Value] WHERE DECode NOT IN (SELECT Code FROM L.SubList) UNION ALL SELECT Code FROM "
    "L.SubList WHERE Code NOT IN (SELECT DECode FROM L.[Value] WHERE RCJCode <> 999)",
    // Units carry a leading multiple only as a power of ten ("1000m3", "10m3").
    "SELECT Code || ' ' || Unit FROM L.SubList WHERE Unit IS NULL OR Name IS NULL OR Unit GLOB '[0-9]*' AND NOT (Unit "
    "GLOB '1[^0-9]*' OR Unit GLOB '10[^0-9]*' OR Unit GLOB '100[^0-9]*' OR Unit GLOB '1000[^0-9]*')",
    // Every non-chapter row hangs under a chapter of the template; chapters are Parent 0, SerialNo = Code.
    "SELECT l.Code FROM L.List l WHERE l.Parent <> 0 AND l.Parent NOT IN (SELECT Code FROM L.List WHERE Parent = 0) OR "
    "l.Parent = 0 AND (l.SerialNo <> l.Code OR l.Code NOT BETWEEN 1 AND 9)",
};

QString ForLibrary(const char* rule, const LibraryKind& lib) {
    return QString::fromUtf8(rule).replace(QStringLiteral("L."), QStringLiteral("lib%1.").arg(lib.fid));
}

TEST_F(SampleRules, EveryLibraryFollowsTheLibraryRules) {
    for (const LibraryKind& lib : kLibraries) {
        for (const char* rule : kLibraryRules) {
            SCOPED_TRACE(std::to_string(lib.fid) + ": " + rule);
            EXPECT_EQ(Offending(ForLibrary(rule, lib)), "");
        }
    }
}

// Code lengths, bands and ranges: every quota has the digits of its kind and lies in its section's range
// (First to First + Count − 1); a section's code is chapter × 1000 (100) + serial, its First = FirstCode and
// its Count the quotas in its band; composite index chapters count their quotas themselves.
TEST_F(SampleRules, QuotaCodesFollowTheBandsOfTheirKind) {
    for (const LibraryKind& lib : kLibraries) {
        SCOPED_TRACE(lib.fid);
        const QString L = QStringLiteral("lib%1").arg(lib.fid);
        EXPECT_EQ(
            Offending(
                QStringLiteral(
                    "SELECT s.Code FROM %1.SubList s LEFT JOIN %1.List l ON l.Code = s.Code / %2 WHERE length(s.Code) "
                    "<> %3 OR l.Code IS NULL OR s.Code NOT BETWEEN l.First AND l.First + l.Count - 1")
                    .arg(L)
                    .arg(lib.toSection)
                    .arg(lib.digits)),
            "");
        if (lib.chapterTimes) {
            EXPECT_EQ(Rows(QStringLiteral("SELECT l.Code FROM %1.List l WHERE l.Parent <> 0 AND (l.Code <> l.Parent * "
                                          "%2 + l.SerialNo OR l.First <> l.Code * %3 + 1 OR l.Count <> (SELECT "
                                          "COUNT(*) FROM %1.SubList s WHERE s.Code / %3 = l.Code))")
                               .arg(L)
                               .arg(lib.chapterTimes)
                               .arg(lib.toSection))
                          .join(',')
                          .toStdString(),
                      "");
        } else {
            EXPECT_EQ(
                Rows(QStringLiteral(
                         "SELECT l.Code FROM %1.List l WHERE l.Parent = 0 AND (l.First <> l.Code * 1000 + 1 OR l.Count "
                         "<> (SELECT COUNT(*) FROM %1.SubList s WHERE s.Code / 1000 = l.Code)) OR l.Parent <> 0")
                         .arg(L))
                    .join(',')
                    .toStdString(),
                "");
        }
    }
}

// The sizes of the libraries: chapters, sections (rows under chapters), quotas.
TEST_F(SampleRules, LibrariesHaveTheirSizes) {
    struct Size {
        int fid, chaptersUsedMin, chaptersUsedMax, sectionsMin, sectionsMax, quotasMin, quotasMax;
    };
    const Size sizes[] = {{1, 6, 9, 15, 25, 80, 120},
                          {10, 1, 2, 1, 2, 10, 15},
                          {2, 4, 6, 4, 15, 20, 30},
                          {3, 3, 4, 3, 10, 10, 20},
                          {4, 2, 3, 0, 0, 15, 30}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.fid);
        const QString L = QStringLiteral("lib%1").arg(s.fid);
        const int quotas = Rows(QStringLiteral("SELECT COUNT(*) FROM %1.SubList").arg(L)).value(0).toInt();
        const int sections =
            Rows(QStringLiteral("SELECT COUNT(*) FROM %1.List WHERE Parent <> 0").arg(L)).value(0).toInt();
        const int chapters = Rows(QStringLiteral("SELECT COUNT(DISTINCT CASE WHEN Parent = 0 THEN Code ELSE Parent "
                                                 "END) FROM %1.List WHERE Parent <> 0 OR Count > 0")
                                      .arg(L))
                                 .value(0)
                                 .toInt();
        EXPECT_GE(quotas, s.quotasMin);
        EXPECT_LE(quotas, s.quotasMax);
        EXPECT_GE(sections, s.sectionsMin);
        EXPECT_LE(sections, s.sectionsMax);
        EXPECT_GE(chapters, s.chaptersUsedMin);
        EXPECT_LE(chapters, s.chaptersUsedMax);
    }
    // Library 10 shares no quota code with library 1; work content for most sections of libraries 1 and 2.
    EXPECT_EQ(Offending("SELECT Code FROM lib10.SubList WHERE Code IN (SELECT Code FROM lib1.SubList)"), "");
    for (const char* L : {"lib1", "lib2"}) {
        EXPECT_GT(Rows(QStringLiteral("SELECT COUNT(*) * 2 > (SELECT COUNT(*) FROM %1.List WHERE Parent <> 0) FROM "
                                      "%1.TipText WHERE Context <> ''")
                           .arg(QString::fromUtf8(L)))
                      .value(0)
                      .toInt(),
                  0);
    }
}

// Estimate libraries use only the codes that their project kind's map keeps (a merged or money-converted code
// would be condensed away), and the maps' targets are in the dictionary whenever one of their sources is.
TEST_F(SampleRules, EstimateLibrariesUseTheCodesTheirMapKeeps) {
    EXPECT_EQ(
        Rows("SELECT DISTINCT RCJCode FROM lib2.[Value] WHERE RCJCode BETWEEN 31 AND 35 OR RCJCode BETWEEN 52 AND 72 "
             "OR RCJCode BETWEEN 74 AND 77 OR RCJCode IN (153, 154, 346, 347) OR RCJCode BETWEEN 242 AND 245")
            .join(',')
            .toStdString(),
        "");
    const char* kx =
        "1, 10, 11, 16, 17, 18, 20, 25, 30, 47, 50, 73, 158, 159, 165, 240, 260, 278, 289, 305, 311, 313, 325, 343, "
        "391, 392, 400, 999";
    const char* jy =
        "1, 10, 11, 16, 17, 18, 20, 25, 30, 47, 50, 158, 159, 165, 240, 260, 278, 289, 305, 325, 343, 391, 392, 400, "
        "999";
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT RCJCode FROM lib3.[Value] WHERE RCJCode NOT IN (%1)").arg(kx))
                  .join(',')
                  .toStdString(),
              "");
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT RCJCode FROM lib4.[Value] WHERE RCJCode NOT IN (%1)").arg(jy))
                  .join(',')
                  .toStdString(),
              "");
    // source range -> target
    const char* maps[][2] = {{"31 AND 35", "30"},    {"52 AND 72", "50"},    {"74 AND 77", "73"},
                             {"153 AND 154", "152"}, {"242 AND 245", "240"}, {"346 AND 347", "345"},
                             {"46 AND 48", "47"},    {"166 AND 169", "165"}, {"285 AND 287", "289"},
                             {"300 AND 333", "325"}, {"23 AND 23", "25"}};
    for (const auto& m : maps) {
        SCOPED_TRACE(m[1]);
        EXPECT_EQ(Offending(QStringLiteral("SELECT 1 FROM main.List_DEDJ WHERE Code BETWEEN %1 AND NOT EXISTS (SELECT "
                                           "1 FROM main.List_DEDJ WHERE Code = %2) LIMIT 1")
                                .arg(QString::fromUtf8(m[0]))
                                .arg(QString::fromUtf8(m[1]))),
                  "");
    }
}

// The rules over the system database and across it and the libraries.
const char* const kSystemRules[] = {
    // 80 to 150 resources, none new.
    "SELECT COUNT(*) FROM List_DEDJ HAVING COUNT(*) NOT BETWEEN 80 AND 150 OR SUM(IsNew <> 0) > 0",
    // Money rows in 元 with base price 1 (394 is priced 0: the zero-price count lets it pass).
    "SELECT c.Code FROM (SELECT 391 AS Code UNION SELECT 392 UNION SELECT 393 UNION SELECT 400 UNION SELECT 998 UNION "
    "SELECT 999) c LEFT JOIN List_DEDJ d ON d.Code = c.Code WHERE d.Value IS NOT 1.0 OR d.Unit <> '元' UNION ALL "
    "SELECT 394 WHERE NOT EXISTS (SELECT 1 FROM List_DEDJ WHERE Code = 394 AND Unit = '元')",
    // Machines take remainders 401 to 997; 392 to 400 and 998 hold only the money rows.
    "SELECT Code FROM List_DEDJ WHERE Code % 1000 BETWEEN 392 AND 400 AND Code NOT IN (392, 393, 394, 400) OR Code % "
    "1000 = 998 AND Code <> 998 OR Code % 1000 = 999 AND Code <> 999",
    // The codes the computation names: each requirement lists itself when unmet.
    "SELECT 'labour 1, 3' WHERE (SELECT COUNT(*) FROM List_DEDJ WHERE Code IN (1, 3)) <> 2 UNION ALL SELECT 'other "
    "labour' WHERE NOT EXISTS (SELECT 1 FROM List_DEDJ WHERE Code IN (2, 4, 5, 6, 7, 8, 9)) UNION ALL SELECT '263-269' "
    "WHERE (SELECT COUNT(*) FROM List_DEDJ WHERE Code BETWEEN 263 AND 269) <> 7 UNION ALL SELECT '267 electricity' "
    "WHERE (SELECT Name FROM List_DEDJ WHERE Code = 267) <> '电' UNION ALL SELECT '242-245' WHERE (SELECT COUNT(*) "
    "FROM List_DEDJ WHERE Code BETWEEN 242 AND 245) < 2 UNION ALL SELECT '285, 286' WHERE (SELECT COUNT(*) FROM "
    "List_DEDJ WHERE Code IN (285, 286)) <> 2 UNION ALL SELECT 'gravel pair' WHERE NOT EXISTS (SELECT 1 FROM List_DEDJ "
    "a JOIN List_DEDJ b ON b.Code = a.Code + 20 WHERE a.Code BETWEEN 300 AND 303) UNION ALL SELECT '443-468' WHERE "
    "(SELECT COUNT(*) FROM List_DEDJ WHERE Code BETWEEN 443 AND 468) < 2 UNION ALL SELECT '560-573' WHERE NOT EXISTS "
    "(SELECT 1 FROM List_DEDJ WHERE Code BETWEEN 560 AND 573) UNION ALL SELECT 'ship' WHERE NOT EXISTS (SELECT 1 FROM "
    "List_DEDJ WHERE Code BETWEEN 955 AND 971) UNION ALL SELECT 'diver' WHERE NOT EXISTS (SELECT 1 FROM List_DEDJ "
    "WHERE Code = 985) UNION ALL SELECT '1000+' WHERE (SELECT COUNT(DISTINCT Code % 1000 > 391) FROM List_DEDJ WHERE "
    "Code > 1000 AND Code % 1000 NOT IN (998, 999)) < 2",
    // Library 1 uses the codes its rules exercise.
    "SELECT 'lib1 ' || c FROM (SELECT '320-323' AS c, 320 AS lo, 323 AS hi UNION SELECT '443-468', 443, 468 UNION "
    "SELECT '560-573', 560, 573 UNION SELECT 'ship', 955, 971 UNION SELECT '985', 985, 985 UNION SELECT '391', 391, "
    "391 UNION SELECT '394', 394, 394 UNION SELECT '400', 400, 400 UNION SELECT '998', 998, 998) WHERE NOT EXISTS "
    "(SELECT 1 FROM lib1.[Value] WHERE RCJCode BETWEEN lo AND hi)",
    // DEJX rows exactly for the machines (remainder 401 to 997).
    "SELECT Code FROM List_DEDJ WHERE Code % 1000 BETWEEN 401 AND 997 AND Code NOT IN (SELECT JXCode FROM DEJX) UNION "
    "ALL SELECT JXCode FROM DEJX WHERE JXCode NOT IN (SELECT Code FROM List_DEDJ WHERE Code % 1000 BETWEEN 401 AND "
    "997)",
    // DECL rows exactly for the materials that are not money rows; each with its rates.
    "SELECT Code FROM List_DEDJ WHERE Code % 1000 BETWEEN 10 AND 390 AND Code NOT IN (SELECT Code FROM DECL) UNION ALL "
    "SELECT Code FROM DECL WHERE Code NOT IN (SELECT Code FROM List_DEDJ WHERE Code % 1000 BETWEEN 10 AND 390) OR "
    "SHRate IS NULL OR ZXRate IS NULL OR BGRate IS NULL OR MZValue IS NULL",
    // Crewed machines, at least one machine per fuel column.
    "SELECT 'DE' || c FROM (SELECT 263 AS c UNION SELECT 264 UNION SELECT 265 UNION SELECT 266 UNION SELECT 267 UNION "
    "SELECT 268 UNION SELECT 269) WHERE NOT EXISTS (SELECT 1 FROM DEJX WHERE CASE c WHEN 263 THEN DE263 WHEN 264 THEN "
    "DE264 WHEN 265 THEN DE265 WHEN 266 THEN DE266 WHEN 267 THEN DE267 WHEN 268 THEN DE268 ELSE DE269 END <> 0) UNION "
    "ALL SELECT JXCode FROM DEJX WHERE DE3 = 0",
    // KBValue: crew days × labour price (4 decimals) + fuel × prices, 2 decimals; ship machines take the default
    // ship-crew price of a unit-price file, the diver its diver price.
    "SELECT JXCode FROM DEJX j WHERE KBValue IS NOT round(round(DE3 * CASE WHEN JXCode % 1000 BETWEEN 955 AND 971 THEN "
    "(SELECT PValue FROM ParamXM WHERE TableNo = 10 AND Name = '船舶工日单价') WHEN JXCode % 1000 = 985 THEN (SELECT "
    "PValue FROM ParamXM WHERE TableNo = 10 AND Name = '潜水人工单价') ELSE (SELECT Value FROM List_DEDJ WHERE Code = "
    "3) END, 4) + DE263 * (SELECT Value FROM List_DEDJ WHERE Code = 263) + DE264 * (SELECT Value FROM List_DEDJ WHERE "
    "Code = 264) + DE265 * (SELECT Value FROM List_DEDJ WHERE Code = 265) + DE266 * (SELECT Value FROM List_DEDJ WHERE "
    "Code = 266) + DE267 * (SELECT Value FROM List_DEDJ WHERE Code = 267) + DE268 * (SELECT Value FROM List_DEDJ WHERE "
    "Code = 268) + DE269 * (SELECT Value FROM List_DEDJ WHERE Code = 269), 2)",
    // A machine's quota price = DEBBValue + KBValue.
    "SELECT d.Code FROM List_DEDJ d JOIN DEJX j ON j.JXCode = d.Code WHERE round(d.Value, 2) <> round(j.DEBBValue + "
    "j.KBValue, 2)",
    // The untouched copies.
    "SELECT * FROM (SELECT * FROM DEJX EXCEPT SELECT * FROM DEJX_STD) UNION ALL SELECT * FROM (SELECT * FROM DEJX_STD "
    "EXCEPT SELECT * FROM DEJX)",
    "SELECT * FROM (SELECT * FROM DEJX_SJ EXCEPT SELECT * FROM DEJX_SJ_STD) UNION ALL SELECT * FROM (SELECT * FROM "
    "DEJX_SJ_STD EXCEPT SELECT * FROM DEJX_SJ)",
    // Road-maintenance fee and vehicle tax: machines of standard 8 with a DEJX row; SJValue by its rule.
    "SELECT JXCode FROM DEJX_SJ WHERE FID <> 8 OR JXCode NOT IN (SELECT JXCode FROM DEJX) OR Works_y = 0 OR SJValue IS "
    "NOT round((JE_tm_YL * t_YL * m_y + JE_ty_SJ * t_SJ) / Works_y, 2)",
    // DEPB_SJ: 10 to 30 rows; a structure quota of library 1, a mix quota of library 1 in the mix bands, its name;
    // the structure quota consumes every material of its mixes.
    "SELECT p.DECode || '/' || p.PBCode FROM DEPB_SJ p WHERE p.DECode NOT IN (SELECT Code FROM lib1.SubList) OR NOT "
    "(p.PBCode BETWEEN 4116001 AND 4116020 OR p.PBCode BETWEEN 4117001 AND 4117065) OR p.Name IS NOT (SELECT Name FROM "
    "lib1.SubList WHERE Code = p.PBCode) OR EXISTS (SELECT 1 FROM lib1.[Value] m WHERE m.DECode = p.PBCode AND "
    "m.RCJCode <> 999 AND NOT EXISTS (SELECT 1 FROM lib1.[Value] v WHERE v.DECode = p.DECode AND v.RCJCode = "
    "m.RCJCode)) UNION ALL SELECT 'count' WHERE (SELECT COUNT(*) FROM DEPB_SJ) NOT BETWEEN 10 AND 30 UNION ALL SELECT "
    "'RGWork' WHERE NOT EXISTS (SELECT 1 FROM DEPB_SJ WHERE RGWork = 1)",
    // Every mix quota consumes the materials of one unit of mix: a cement 242-245, sand 285 or 286, water 268.
    "SELECT Code FROM lib1.SubList s WHERE (Code BETWEEN 4116001 AND 4116020 OR Code BETWEEN 4117001 AND 4117065) AND "
    "(NOT EXISTS (SELECT 1 FROM lib1.[Value] WHERE DECode = s.Code AND RCJCode BETWEEN 242 AND 245) OR NOT EXISTS "
    "(SELECT 1 FROM lib1.[Value] WHERE DECode = s.Code AND RCJCode IN (285, 286)) OR NOT EXISTS (SELECT 1 FROM "
    "lib1.[Value] WHERE DECode = s.Code AND RCJCode = 268)) UNION ALL SELECT 'mortars' WHERE (SELECT COUNT(*) FROM "
    "lib1.SubList WHERE Code BETWEEN 4116001 AND 4116020) < 3 UNION ALL SELECT 'concretes' WHERE (SELECT COUNT(*) FROM "
    "lib1.SubList WHERE Code BETWEEN 4117001 AND 4117065) < 5",
    // A main quota and its increment quota share a mix.
    "SELECT 'shared mix' WHERE NOT EXISTS (SELECT 1 FROM DEPB_SJ a JOIN DEPB_SJ b ON a.PBCode = b.PBCode AND b.DECode "
    "= a.DECode + 1 JOIN lib1.SubList s ON s.Code = b.DECode WHERE s.Name LIKE '%每增减%')",
    // List_SJ: one row per mix quota of library 1, nothing else.
    "SELECT Code FROM lib1.SubList WHERE (Code BETWEEN 4116001 AND 4116020 OR Code BETWEEN 4117001 AND 4117065) AND "
    "Code NOT IN (SELECT Code FROM List_SJ) UNION ALL SELECT Code FROM List_SJ WHERE Code NOT IN (SELECT Code FROM "
    "lib1.SubList) OR CodeText IS NULL OR CodeText = ''",
    // DEPB_HL: 5 to 15 rows on stabilised-soil quotas of libraries 1 and 2, each material consumed by the quota.
    "SELECT h.DECode || '/' || h.CLCode FROM DEPB_HL h WHERE NOT EXISTS (SELECT 1 FROM lib1.[Value] v WHERE v.DECode = "
    "h.DECode AND v.RCJCode = h.CLCode) AND NOT EXISTS (SELECT 1 FROM lib2.[Value] v WHERE v.DECode = h.DECode AND "
    "v.RCJCode = h.CLCode) UNION ALL SELECT 'count' WHERE (SELECT COUNT(*) FROM DEPB_HL) NOT BETWEEN 5 AND 15 UNION "
    "ALL SELECT 'lib2' WHERE NOT EXISTS (SELECT 1 FROM DEPB_HL WHERE DECode IN (SELECT Code FROM lib2.SubList))",
    // CLTools 0 to 6.
    "SELECT 'CLTools' WHERE (SELECT COUNT(*) || MIN(ToolNo) || MAX(ToolNo) FROM CLTools) <> '706'",
    // CLGYSave of standard 12: 10 to 20 materials of the dictionary with their source, prices, telephone and note.
    "SELECT Code FROM CLGYSave WHERE FID <> 12 OR Code NOT IN (SELECT Code FROM DECL) OR Name IS NOT (SELECT Name FROM "
    "List_DEDJ WHERE Code = CLGYSave.Code) OR [Where] IS NULL OR DJValue IS NULL OR DJLast IS NULL OR Tel IS NULL OR "
    "Note IS NULL",
    // Regions: one list in the region options, WhereOff and the region rows of templates 7 and 8.
    "SELECT 'WhereOff ' || w.DQNo FROM WhereOff w LEFT JOIN ParamOpt o ON o.TableNo = 0 AND o.Row = 0 AND o.PValue = "
    "w.DQNo WHERE o.Name IS NOT w.Name UNION ALL SELECT 'WhereOff count' WHERE (SELECT COUNT(*) || MAX(DQNo) FROM "
    "WhereOff) <> '2726' UNION ALL SELECT 'region options' WHERE (SELECT COUNT(*) || MIN(PValue) || MAX(PValue) FROM "
    "ParamOpt WHERE TableNo = 0 AND Row = 0) <> '350.034.0' UNION ALL SELECT 'template ' || x.TableNo || ' ' || "
    "o.PValue FROM ParamXM x JOIN ParamOpt o ON o.TableNo = x.TableNo AND o.Row = x.Row WHERE x.Name = '工程所在地' "
    "AND x.TableNo IN (7, 8) AND o.Name IS NOT (SELECT Name FROM ParamOpt WHERE TableNo = 0 AND Row = 0 AND PValue = "
    "o.PValue)",
    // DEZG: route and bridge rows for every rain zone (season 0, item 12) and winter zone (season 1, item 11) of
    // standard 9 but zone 0, and nothing else; no rate 0.
    "SELECT f.FType || '/' || v.XM_ID || '/' || v.PValue FROM (SELECT 10 AS FType UNION SELECT 11) f JOIN Value_FLDE v "
    "ON v.FID = 9 AND v.XM_ID IN (11, 12) AND v.PValue <> 0 WHERE NOT EXISTS (SELECT 1 FROM DEZG z WHERE z.FType = "
    "f.FType AND z.Season = (v.XM_ID = 11) AND z.ZGValue = v.PValue) UNION ALL SELECT 'DEZG ' || FType || '/' || "
    "Season || '/' || ZGValue FROM DEZG z WHERE Value = 0 OR ZGValue = 0 OR FType NOT IN (10, 11) OR NOT EXISTS "
    "(SELECT 1 FROM Value_FLDE v WHERE v.FID = 9 AND v.XM_ID = CASE z.Season WHEN 0 THEN 12 ELSE 11 END AND v.PValue = "
    "z.ZGValue)",
    // DEFY: (group 0/1, 0, road class 0-3) and (group 0/1, 1, every option of "大桥等级").
    "SELECT 'DEFY ' || g || '/0/' || c FROM (SELECT 0 AS g UNION SELECT 1), (SELECT 0 AS c UNION SELECT 1 UNION SELECT "
    "2 UNION SELECT 3) WHERE NOT EXISTS (SELECT 1 FROM DEFY WHERE DQGroup = g AND GCKind = 0 AND LXClass = c) UNION "
    "ALL SELECT 'DEFY ' || g || '/1/' || o.PValue FROM (SELECT 0 AS g UNION SELECT 1), ParamOpt o JOIN ParamXM x ON "
    "x.TableNo = o.TableNo AND x.Row = o.Row WHERE x.TableNo = 2 AND x.Name = '大桥等级' AND NOT EXISTS (SELECT 1 FROM "
    "DEFY WHERE DQGroup = g AND GCKind = 1 AND LXClass = o.PValue) UNION ALL SELECT 'DEFY count' WHERE (SELECT "
    "COUNT(*) FROM DEFY) <> 2 * (4 + (SELECT COUNT(*) FROM ParamOpt o JOIN ParamXM x ON x.TableNo = o.TableNo AND "
    "x.Row = o.Row WHERE x.TableNo = 2 AND x.Name = '大桥等级'))",
    // ZBFL1: every key the estimate fee parameters can build, FL0 to FL8 on each.
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 26), keys(g, c, o, d, q) AS (SELECT 10, "
    "c.i, o.i, d.i, q.i FROM n c, n o, n d, n q WHERE c.i <= 5 AND o.i <= 1 AND d.i <= 1 UNION ALL SELECT 11, 0, 0, 0, "
    "i FROM n UNION ALL SELECT 12, 0, 0, 0, i FROM n UNION ALL SELECT 12, 1, o.i, 0, q.i FROM n o, n q WHERE o.i <= 1) "
    "SELECT g || '/' || c || '/' || o || '/' || d || '/' || q FROM keys k WHERE NOT EXISTS (SELECT 1 FROM ZBFL1 z "
    "WHERE z.GCType = g AND z.LXClass = c AND z.NewOld = o AND z.LXDX = d AND z.DQNo = q AND z.FL0 IS NOT NULL AND "
    "z.FL8 IS NOT NULL) UNION ALL SELECT 'ZBFL1 count' WHERE (SELECT COUNT(*) FROM ZBFL1) <> 756",
    // ZBFL5: every (class 0-5, terrain 0-1, region 0-26).
    "SELECT 'ZBFL5' WHERE (SELECT COUNT(*) FROM ZBFL5 WHERE LXClass BETWEEN 0 AND 5 AND LXDX BETWEEN 0 AND 1 AND DQNo "
    "BETWEEN 0 AND 26 AND Value0 IS NOT NULL AND Value6 IS NOT NULL) <> 324 OR (SELECT COUNT(*) FROM ZBFL5) <> 324",
    // DEZHStart: every (class 0-5, terrain 0-1), each starting a block of seven quotas of library 4.
    "SELECT LXClass || '/' || LXDX FROM DEZHStart d WHERE (SELECT COUNT(*) FROM lib4.SubList WHERE Code BETWEEN "
    "d.TZCode AND d.TZCode + 6) <> 7 UNION ALL SELECT 'DEZHStart count' WHERE (SELECT COUNT(*) FROM DEZHStart WHERE "
    "LXClass BETWEEN 0 AND 5 AND LXDX BETWEEN 0 AND 1) <> 12",
    // ZBFL4: 3 to 10 quotas of library 3 consuming 400, Value = XSBHValue.
    "SELECT DECode FROM ZBFL4 z WHERE Value IS NOT XSBHValue OR NOT EXISTS (SELECT 1 FROM lib3.[Value] WHERE DECode = "
    "z.DECode AND RCJCode = 400) UNION ALL SELECT 'count' WHERE (SELECT COUNT(*) FROM ZBFL4) NOT BETWEEN 3 AND 10",
    // Library 4 names quotas per region as the region options spell them.
    "SELECT 'region names' WHERE (SELECT COUNT(*) FROM ParamOpt o WHERE o.TableNo = 0 AND o.Row = 0 AND EXISTS (SELECT "
    "1 FROM lib4.SubList s WHERE s.Name LIKE '%' || o.Name || '%')) < 3",
    // The fee-rate standards 9 and 11: the fixed rows, Value1 to Value12 on every row, 50 to 90 rows, the same items
    // and options in both.
    "WITH fixed(x, p) AS (VALUES (13, 1), (23, 0), (23, 1), (23, 3), (23, 5), (23, 8), (23, 10), (23, 15), (23, 20), "
    "(23, 25), (23, 30), (23, 40), (23, 50), (26, 0), (26, 50), (26, 100), (26, 300), (26, 500), (26, 1000), (31, 0), "
    "(21, 1), (21, 2), (21, 3), (22, 1), (22, 2), (22, 3), (31, 1), (31, 2), (31, 3), (32, 1), (32, 2), (32, 3), (24, "
    "1), (24, 2)), std(f) AS (VALUES (9), (11)) SELECT f || ':' || x || '/' || p FROM std, fixed WHERE NOT EXISTS "
    "(SELECT 1 "
    "FROM Value_FLDE WHERE FID = f AND XM_ID = x AND PValue = p)",
    "SELECT FID || ':' || XM_ID || '/' || PValue FROM Value_FLDE WHERE Name IS NULL OR Value1 IS NULL OR Value2 IS "
    "NULL OR Value3 IS NULL OR Value4 IS NULL OR Value5 IS NULL OR Value6 IS NULL OR Value7 IS NULL OR Value8 IS NULL "
    "OR Value9 IS NULL OR Value10 IS NULL OR Value11 IS NULL OR Value12 IS NULL UNION ALL SELECT 'count ' || FID FROM "
    "Value_FLDE GROUP BY FID HAVING COUNT(*) NOT BETWEEN 50 AND 90 OR FID NOT IN (9, 11) UNION ALL SELECT 'zones' "
    "WHERE (SELECT "
    "COUNT(*) FROM Value_FLDE WHERE FID = 9 AND XM_ID = 11 AND PValue <> 0) < 3 OR (SELECT COUNT(*) FROM Value_FLDE "
    "WHERE FID = 9 AND XM_ID = 12 AND PValue <> 0) < 3",
    // Every fee item of a type-0 template row has options in standard 9 (night work has only its fixed row); standard
    // 11 has rates of its own.
    "SELECT x.Name FROM ParamXM x WHERE x.TableNo = 0 AND x.Type = 0 AND x.XM_ID <> 13 AND (SELECT COUNT(*) FROM "
    "Value_FLDE WHERE FID = "
    "9 AND XM_ID = x.XM_ID) < 2 UNION ALL SELECT 'FID 11 own rates' WHERE NOT EXISTS (SELECT 1 FROM Value_FLDE a JOIN "
    "Value_FLDE b ON b.FID = 11 AND b.XM_ID = a.XM_ID AND b.PValue = a.PValue WHERE a.FID = 9 AND a.Value1 <> "
    "b.Value1)",
    // Standards 9 and 11 hold the same items and options.
    "SELECT * FROM (SELECT XM_ID, PValue, Name FROM Value_FLDE WHERE FID = 9 EXCEPT SELECT XM_ID, PValue, Name FROM "
    "Value_FLDE WHERE FID = 11) UNION ALL SELECT * FROM (SELECT XM_ID, PValue, Name FROM Value_FLDE WHERE FID = 11 "
    "EXCEPT SELECT XM_ID, PValue, Name FROM Value_FLDE WHERE FID = 9)",
    // Progressive scales 5, 6, 7: 4 to 8 bands from 0 up with falling rates.
    "SELECT FID FROM Value_JGDE GROUP BY FID HAVING COUNT(*) NOT BETWEEN 4 AND 8 OR MIN(Start) <> 0 OR FID NOT IN (5, "
    "6, 7) UNION "
    "ALL SELECT a.FID || '/' || a.Start FROM Value_JGDE a JOIN Value_JGDE b ON b.FID = a.FID AND b.Start > a.Start "
    "WHERE b.FLValue >= a.FLValue UNION ALL SELECT 'scales' WHERE (SELECT COUNT(DISTINCT FID) FROM Value_JGDE) <> 3",
    // TipText_FL: one row per region option 0 to 34, both tips naming the region as the options spell it.
    "SELECT 'tip ' || o.PValue FROM ParamOpt o LEFT JOIN TipText_FL t ON t.DQNo = o.PValue WHERE o.TableNo = 0 AND "
    "o.Row = 0 AND (t.Tip_DJ NOT LIKE o.Name || '%' OR t.Tip_YJ NOT LIKE o.Name || '%' OR t.DQNo IS NULL) UNION ALL "
    "SELECT 'tips count' WHERE (SELECT COUNT(*) FROM TipText_FL) <> 35",
    // Tables nothing reads in a started task, and saved legs, which are the user's: empty.
    "SELECT 'En_taskList' FROM En_taskList UNION ALL SELECT 'En_DicList' FROM En_DicList UNION ALL SELECT 'En_Dic' "
    "FROM En_Dic UNION ALL SELECT 'List_XM_GD' FROM List_XM_GD UNION ALL SELECT 'CLYFSave' FROM CLYFSave",
    // Registry: the shipped numbers and kinds, owner SYSTEM.
    "SELECT FID || '/' || FType FROM FileName WHERE FID < 108 AND ((FID || '/' || FType) NOT IN ('1/1', '2/3', '3/5', "
    "'4/7', '10/1', '5/17', '6/17', '7/17', '8/18', '9/19', '11/19', '12/20') OR UserName <> 'SYSTEM') UNION ALL "
    "SELECT 'count' WHERE (SELECT COUNT(*) FROM FileName WHERE FID < 108) <> 12",
    // Counters continue above every shipped number.
    "SELECT name FROM sqlite_sequence WHERE name = 'FileName' AND seq < 107",
    // Template rows: a name and a default on every row, rows 0 … n − 1 without gaps.
    "SELECT TableNo || '.' || Row FROM ParamXM WHERE Name IS NULL OR Name = '' OR PValue IS NULL UNION ALL SELECT "
    "TableNo FROM ParamXM GROUP BY TableNo HAVING COUNT(*) <> MAX(Row) + 1 OR MIN(Row) <> 0",
    // List_XM: the code's levels give Class, Parent and intMe; strMe is the number below the top level (the bill
    // chapters of bid sections show their chapter numbers 100, 200, …).
    "SELECT PType || '/' || FType || ' ' || WBS FROM List_XM WHERE Class <> length(WBS) - length(replace(WBS, '.', "
    "'')) + 1 OR CAST(CASE WHEN instr(WBS, '.') = 0 THEN WBS ELSE replace(WBS, rtrim(WBS, '0123456789'), '') END AS "
    "INTEGER) <> intMe OR Class > 1 AND FType <> 12 AND strMe <> CAST(intMe AS TEXT) OR Class = 1 AND Parent <> '0' OR "
    "Class > 1 AND "
    "Parent <> substr(WBS, 1, length(rtrim(WBS, '0123456789')) - 1)",
    // FID-valued defaults name shipped rows of their kind (0 leaves the choice to the computation's question).
    "SELECT x.TableNo || '.' || x.Row FROM ParamXM x WHERE x.Type IN (8, 9, 17, 18, 19, 20) AND x.PValue <> 0 AND NOT "
    "EXISTS (SELECT 1 FROM FileName f WHERE f.FID = x.PValue AND f.FType = x.Type)",
};

// The sample project (PID 1; unit-price file 108, fee-rate file 109, route file 110): each rule lists what breaks it.
const char* const kSampleProjectRules[] = {
    // The project, its owner and its links: libraries 1 and 10 and its three files.
    "SELECT 'project' WHERE (SELECT PType || '|' || UserName || '|' || (Name LIKE '%示例%') FROM Project WHERE PID = "
    "1) "
    "IS NOT '0|ADMIN|1' UNION ALL SELECT 'links' WHERE (SELECT group_concat(FID || ':' || FType) FROM (SELECT * FROM "
    "Proj_File WHERE PID = 1 ORDER BY FID)) IS NOT '1:1,10:1,108:8,109:9,110:10' UNION ALL SELECT 'files ' || FID "
    "FROM FileName WHERE FID >= 108 AND (UserName <> 'ADMIN' OR Name NOT LIKE '%示例%')",
    // Every quota line holds what selecting its quota gives: library kind and number, the section's name, the quota's
    // name and unit, one consumption row per library row with its figure, no adjustment.
    "SELECT s.DEID FROM SubList s LEFT JOIN lib1.SubList q1 ON s.FID_DE = 1 AND q1.Code = s.DECode LEFT JOIN "
    "lib10.SubList q10 ON s.FID_DE = 10 AND q10.Code = s.DECode LEFT JOIN lib1.List l1 ON s.FID_DE = 1 AND l1.Code = "
    "s.DECode / 1000 LEFT JOIN lib10.List l10 ON s.FID_DE = 10 AND l10.Code = s.DECode / 1000 WHERE s.FID = 110 AND "
    "(s.DEType IS NOT 1 OR s.FID_DE NOT IN (1, 10) OR s.SubItemName IS NOT IFNULL(q1.Name, q10.Name) OR s.Unit IS NOT "
    "IFNULL(q1.Unit, q10.Unit) OR s.ItemName IS NOT IFNULL(l1.Name, l10.Name) OR s.XSRGValue IS NOT NULL OR "
    "s.XSCLValue IS NOT NULL OR s.XSJXValue IS NOT NULL OR s.XSBHValue IS NOT NULL OR s.FZDECode IS NOT NULL OR "
    "s.FZ1DECode IS NOT NULL OR s.FZ2DECode IS NOT NULL OR s.Value IS NULL OR s.Value <= 0)",
    "SELECT v.DEID || '/' || v.RCJCode FROM [Value] v JOIN SubList s ON s.DEID = v.DEID WHERE v.FID <> 110 OR "
    "v.TZValue IS NOT NULL OR v.DEValue IS NOT (SELECT Value FROM lib1.[Value] WHERE s.FID_DE = 1 AND DECode = "
    "s.DECode AND RCJCode = v.RCJCode UNION ALL SELECT Value FROM lib10.[Value] WHERE s.FID_DE = 10 AND DECode = "
    "s.DECode AND RCJCode = v.RCJCode) UNION ALL SELECT s.DEID FROM SubList s WHERE s.FID = 110 AND (SELECT COUNT(*) "
    "FROM [Value] WHERE DEID = s.DEID) <> (SELECT COUNT(*) FROM lib1.[Value] WHERE s.FID_DE = 1 AND DECode = s.DECode) "
    "+ (SELECT COUNT(*) FROM lib10.[Value] WHERE s.FID_DE = 10 AND DECode = s.DECode)",
    // Mix rows from DEPB_SJ (library 1 only), content rows from DEPB_HL, as their AddNew members write them.
    "SELECT * FROM (SELECT s.DEID, p.PBCode, p.Name, p.RGWork, p.Value, p.Value FROM SubList s JOIN DEPB_SJ p ON "
    "p.DECode = s.DECode WHERE s.FID = 110 AND s.FID_DE = 1 EXCEPT SELECT DEID, DEPBCode, DEPBName, DEPBWork, "
    "DEPBValue, TZPBValue FROM TZPB_SJ WHERE TZPBCode IS NULL AND TZPBWork IS NULL) UNION ALL SELECT DEID, DEPBCode, "
    "0, 0, 0, 0 FROM TZPB_SJ t WHERE NOT EXISTS (SELECT 1 FROM SubList s JOIN DEPB_SJ p ON p.DECode = s.DECode AND "
    "s.FID_DE = 1 WHERE s.DEID = t.DEID AND p.PBCode = t.DEPBCode)",
    "SELECT * FROM (SELECT s.DEID, h.CLCode, d.Name, h.Value FROM SubList s JOIN DEPB_HL h ON h.DECode = s.DECode "
    "JOIN List_DEDJ d ON d.Code = h.CLCode WHERE s.FID = 110 AND s.FID_DE IN (1, 2) EXCEPT SELECT DEID, CLCode, Name, "
    "DEPBValue FROM TZPB_HL WHERE TZPBValue IS NULL) UNION ALL SELECT DEID, CLCode, 'extra', 0 FROM TZPB_HL t WHERE "
    "NOT "
    "EXISTS (SELECT 1 FROM SubList s JOIN DEPB_HL h ON h.DECode = s.DECode WHERE s.DEID = t.DEID AND h.CLCode = "
    "t.CLCode)",
    // The route file's shape: about 20 items of part 1 on levels 3 and 4 with lines in at least four chapters, about
    // 60 lines, at least one from library 10, eight fee classes among them 6, 9 or 10 and 0; mix and content rows; a
    // ship machine or the diver; the maintenance and greening items, part 2's quantity × price item, the formula
    // items, the summary rows and rows 20, 21, 22.
    "SELECT 'items' WHERE (SELECT COUNT(*) FROM List WHERE FID = 110 AND isLM_DE <> 0 AND Class IN (3, 4) AND WBS "
    "LIKE '1.%') NOT BETWEEN 18 AND 30 OR (SELECT COUNT(DISTINCT substr(WBS, 1, 3)) FROM SubList WHERE FID = 110) < 4 "
    "UNION ALL SELECT 'lines' WHERE (SELECT COUNT(*) FROM SubList WHERE FID = 110) NOT BETWEEN 50 AND 70 OR NOT EXISTS "
    "(SELECT 1 FROM SubList WHERE FID = 110 AND FID_DE = 10) UNION ALL SELECT 'classes' WHERE (SELECT COUNT(DISTINCT "
    "FLNo) FROM SubList WHERE FID = 110 AND FLNo > 0) < 8 OR NOT EXISTS (SELECT 1 FROM SubList WHERE FID = 110 AND "
    "FLNo "
    "= 6) OR NOT EXISTS (SELECT 1 FROM SubList WHERE FID = 110 AND FLNo IN (9, 10)) OR NOT EXISTS (SELECT 1 FROM "
    "SubList WHERE FID = 110 AND FLNo = 0) UNION ALL SELECT 'mix rows' WHERE NOT EXISTS (SELECT 1 FROM TZPB_SJ) OR NOT "
    "EXISTS (SELECT 1 FROM TZPB_HL) UNION ALL SELECT 'ship' WHERE NOT EXISTS (SELECT 1 FROM [Value] WHERE FID = 110 "
    "AND (RCJCode % 1000 BETWEEN 955 AND 971 OR RCJCode % 1000 = 985)) UNION ALL SELECT 'item ' || w FROM (SELECT "
    "'1.6.120' AS w UNION SELECT '1.6.60.10' UNION SELECT '1.9' UNION SELECT '1.10' UNION SELECT '1.11' UNION SELECT "
    "'4' UNION SELECT '20' UNION SELECT '21' UNION SELECT '22') WHERE NOT EXISTS (SELECT 1 FROM List WHERE FID = 110 "
    "AND WBS = w) UNION ALL SELECT 'greening quantity' WHERE NOT EXISTS (SELECT 1 FROM List WHERE FID = 110 AND WBS = "
    "'1.6.60.10' AND SLValue1 > 0) UNION ALL SELECT 'quantity x price' WHERE NOT EXISTS (SELECT 1 FROM List l JOIN "
    "SubList_SLDJ d ON d.FID = l.FID AND d.WBS = l.WBS WHERE l.FID = 110 AND l.WBS LIKE '2.%' AND l.isLM_SLDJ <> 0) "
    "UNION ALL SELECT 'formula ' || f FROM (SELECT '{累进办法建管费}' AS f UNION SELECT '{定额建安费}*%' UNION SELECT "
    "'{部颁规定家具购置费}' UNION SELECT '({4}-{3.7}-{3.8}-{3.9})*3%') WHERE NOT EXISTS (SELECT 1 FROM SubList_Fml m "
    "JOIN List l ON l.FID = m.FID AND l.WBS = m.WBS AND l.isLM_Fml <> 0 WHERE m.FID = 110 AND m.ComputFml LIKE f)",
    // Item flags and tree columns match the codes; lngSort runs in display (code) order.
    "SELECT WBS FROM List l WHERE FID = 110 AND (isLM_DE <> EXISTS (SELECT 1 FROM SubList s WHERE s.FID = 110 AND "
    "s.WBS = l.WBS) OR NOT EXISTS (SELECT 1 FROM List_XM x WHERE x.PType = 0 AND x.FType = 10 AND x.WBS = l.WBS AND "
    "x.Parent = l.Parent AND x.Class = l.Class AND x.intMe = l.intMe AND x.Name = l.Name) OR (SELECT COUNT(*) FROM "
    "List "
    "b WHERE b.FID = 110 AND b.lngSort < l.lngSort) <> l.lngSort - 1)",
    // The unit-price file prices every code its route brings into table 02 (with crew labour and fuels of the
    // machines and 999): money rows and 999 at 1, 394 at 0, the rest above 0.
    "SELECT DISTINCT v.RCJCode FROM [Value] v WHERE v.FID = 110 AND NOT EXISTS (SELECT 1 FROM List_DJ WHERE FID = 108 "
    "AND Code = v.RCJCode) UNION ALL SELECT c FROM (SELECT 3 AS c UNION SELECT 263 UNION SELECT 264 UNION SELECT 265 "
    "UNION SELECT 266 UNION SELECT 267 UNION SELECT 268 UNION SELECT 269 UNION SELECT 999) WHERE NOT EXISTS (SELECT 1 "
    "FROM List_DJ WHERE FID = 108 AND Code = c) UNION ALL SELECT Code FROM List_DJ WHERE FID = 108 AND (Code IN (391, "
    "392, 393, 400, 998, 999) AND Value <> 1 OR Code = 394 AND Value <> 0 OR Code NOT IN (391, 392, 393, 394, 400, "
    "998, "
    "999) AND NOT Value > 0)",
    // Table 11 and the machine prices: the shift computation from DEJX, the file's prices and properties (ship crew
    // 3, diver 4, fixed-cost coefficient 5) and the road fees of standard 8.
    "SELECT g.JXCode FROM GYBB11 g JOIN DEJX j ON j.JXCode = g.JXCode WHERE g.FID = 108 AND (g.FY3 IS NOT round(j.DE3 "
    "* "
    "CASE WHEN j.JXCode % 1000 BETWEEN 955 AND 971 THEN (SELECT PValue FROM Propertys WHERE FID = 108 AND Row = 3) "
    "WHEN "
    "j.JXCode % 1000 = 985 THEN (SELECT PValue FROM Propertys WHERE FID = 108 AND Row = 4) ELSE (SELECT Value FROM "
    "List_DJ WHERE FID = 108 AND Code = 3) END, 3) OR g.FY264 IS NOT round(j.DE264 * (SELECT Value FROM List_DJ WHERE "
    "FID = 108 AND Code = 264), 3) OR g.FY267 IS NOT round(j.DE267 * (SELECT Value FROM List_DJ WHERE FID = 108 AND "
    "Code = 267), 3) OR g.FYBBValue IS NOT round(j.DEBBValue * (SELECT PValue FROM Propertys WHERE FID = 108 AND Row = "
    "5), 3) OR g.SJValue IS NOT IFNULL((SELECT SJValue FROM DEJX_SJ WHERE FID = 8 AND JXCode = g.JXCode), 0) OR "
    "abs(g.KBValue - (g.FY3 + g.FY263 + g.FY264 + g.FY265 + g.FY266 + g.FY267 + g.FY268 + g.FY269 + g.SJValue)) > "
    "1e-9 OR abs(g.Value - g.FYBBValue - g.KBValue) > 1e-9 OR g.Value IS NOT (SELECT Value FROM List_DJ WHERE FID = "
    "108 AND Code = g.JXCode)) UNION ALL SELECT Code FROM List_DJ d WHERE FID = 108 AND Code IN (SELECT JXCode FROM "
    "DEJX) AND Code <> 400 AND NOT EXISTS (SELECT 1 FROM GYBB11 WHERE FID = 108 AND JXCode = d.Code)",
    // The route's properties: its files, a length, rates, the two scales, a summary number, a maintenance period and
    // the rain and winter rates of DEZG for the fee-rate file's zones.
    "SELECT x.Name FROM ParamXM x JOIN Propertys p ON p.FID = 110 AND p.Row = x.Row WHERE x.TableNo = 1 AND (x.Name = "
    "'预算单价文件' AND p.PValue <> 108 OR x.Name = '综合费率文件' AND p.PValue <> 109 OR x.Name IN ('汇总序号', "
    "'路线公里长', '平均养护月数', '计划利润率', '税金综合税率') AND p.PValue <= 0 OR x.Name = '建管费累进办法' AND "
    "p.PValue <> 6 OR x.Name = '监理费累进办法' AND p.PValue <> 5 OR x.Name = '雨季施工增工率' AND p.PValue IS NOT "
    "(SELECT Value FROM DEZG WHERE FType = 10 AND Season = 0 AND ZGValue = (SELECT PValue FROM Propertys WHERE FID = "
    "109 AND Row = 3)) OR x.Name = '冬季施工增工率' AND p.PValue IS NOT (SELECT Value FROM DEZG WHERE FType = 10 AND "
    "Season = 1 AND ZGValue = (SELECT PValue FROM Propertys WHERE FID = 109 AND Row = 2))) UNION ALL SELECT 'rows ' || "
    "f.FID FROM (SELECT 108 AS FID, 10 AS t UNION SELECT 109, 0 UNION SELECT 110, 1) f WHERE (SELECT COUNT(*) FROM "
    "Propertys WHERE FID = f.FID) <> (SELECT COUNT(*) FROM ParamXM WHERE TableNo = f.t)",
    // The fee-rate file: standard 9, non-zero zones, a mileage and a distance between two points, 上级管理费 计,
    // private;
    // twelve rows named as the fee classes.
    "SELECT 'sheet' WHERE (SELECT group_concat(PValue) FROM (SELECT PValue FROM Propertys WHERE FID = 109 AND Row IN "
    "(1, "
    "15, 17) ORDER BY Row)) IS NOT '9.0,1.0,1.0' OR (SELECT MIN(PValue) FROM Propertys WHERE FID = 109 AND Row IN (2, "
    "3)) = 0 OR (SELECT PValue FROM Propertys WHERE FID = 109 AND Row = 10) IN (0, 1, 3, 5, 8, 10, 15, 20, 25, 30, 40, "
    "50) OR (SELECT PValue FROM Propertys WHERE FID = 109 AND Row = 13) IN (0, 50, 100, 300, 500, 1000) UNION ALL "
    "SELECT 'classes' WHERE (SELECT COUNT(*) || MIN(Code) || MAX(Code) FROM List_FL WHERE FID = 109) <> '12112'",
    // Nothing computed is shipped; counters continue above the sample's numbers.
    "SELECT 'computed ' || DEID FROM SubList WHERE FID = 110 AND (JAValue <> 0 OR DE999 <> 0 OR RGValue <> 0) UNION "
    "ALL SELECT 'computed ' || WBS FROM List WHERE FID = 110 AND JEValue <> 0 UNION ALL SELECT 'report' FROM Report "
    "UNION ALL SELECT "
    "'counter ' || name FROM sqlite_sequence WHERE name = 'Project' AND seq < 1 OR name = 'SubList' AND seq < (SELECT "
    "MAX(DEID) FROM SubList) OR name = 'SubList_Fml' AND seq < (SELECT MAX(ItemID) FROM SubList_Fml) OR name = "
    "'FileName' AND seq < 110",
};

TEST_F(SampleRules, TheSampleProjectFollowsItsRules) {
    for (const char* rule : kSampleProjectRules) {
        SCOPED_TRACE(rule);
        EXPECT_EQ(Offending(QString::fromUtf8(rule)), "");
    }
}

TEST_F(SampleRules, TheSystemRowsFollowTheirRules) {
    for (const char* rule : kSystemRules) {
        SCOPED_TRACE(rule);
        EXPECT_EQ(Offending(QString::fromUtf8(rule)), "");
    }
}

}  // namespace

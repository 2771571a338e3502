// The shipped system rows: they load into a fresh schema without a key or foreign-key conflict and hold what
// the rest of the system looks up by name and number.

#include <gtest/gtest.h>

#include "RawDb.h"
#include "database/Schema.h"
#include "database/SystemRows.h"
#include "platform/Errors.h"
#include "support/TestSupport.h"

namespace {

using dbtest::RawDb;

class SystemRowsTest : public ::testing::Test {
protected:
    RawDb db{Schema::SystemTables()};

    void SetUp() override {
        for (const QString& s : SystemRows::Statements(SystemRows::DataFolder(testsupport::SourceDir()))) db.Exec(s);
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
    const Case cases[] = {{1, 1, "SYSTEM"},  {2, 3, "SYSTEM"},  {3, 5, "SYSTEM"}, {4, 7, "SYSTEM"},
                          {10, 1, "SYSTEM"}, {8, 18, "SYSTEM"}, {9, 19, "SYSTEM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fid);
        EXPECT_EQ(db.One(QStringLiteral("SELECT FType || '|' || UserName FROM FileName WHERE FID = %1").arg(c.fid)),
                  QStringLiteral("%1|%2").arg(c.ftype).arg(QString::fromUtf8(c.user)));
    }
    EXPECT_LT(db.One("SELECT MAX(FID) FROM FileName").toInt(), 80);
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
        {11, "路线公里长"},
        {12, bid},
        {12, "桥长米"},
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
        {1, "建管费累进办法", "17|11.0|NULL"},
        {10, "养路费车船税标准", "18|8.0|NULL"},
        {10, "高原生产费率文件", "9|0.0|NULL"},
        {0, "工程所在地", "100|2.0|0"},
        {0, "费率标准", "19|9.0|0"},
        {0, "冬季施工", "0|0.0|11"},
        {0, "雨季施工", "0|0.0|12"},
        {0, "综合里程km", "3|0.0|23"},
        {0, "工地转移km", "2|0.0|26"},
        {0, "职工探亲", "0|1.0|24"},
        {0, "上级管理费", "2|0.0|310"},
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
        {6, 10, "2.1", ""},
        {6, 10, "3.1", ""},
        {6, 10, "3.9", ""},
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
    EXPECT_EQ(db.Count("Value_JGDE", "FID = 11"), 5);
}

}  // namespace

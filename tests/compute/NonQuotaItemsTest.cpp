// The item rows of table 03 that carry an amount of their own: maintenance
// before handover, the greening subsidy and typed-in amounts, each with its full
// fee build-up.

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"

namespace computetest {
namespace {

class NonQuotaItemsTest : public ComputTest {
protected:
    // A file of the kinds with the items given (quantity 2 each, amount 5 in the
    // item list), fee class 6 of its fee-rate file at ZJFL 2, XCFL 3, JJFL 5,
    // labour priced 60.3 at base price 50.
    std::shared_ptr<clsFile_XX> File(std::int16_t pType, std::int16_t fType, const QStringList& items,
                                     const std::function<void(testsupport::ComputProject&)>& before = {}) {
        auto& p = Project(pType);
        dj = p.UnitPriceFile();
        fl = pType == 6 ? 0 : p.FeeRateFile();
        fid = p.CostFile(fType, dj, fl);
        p.Items(fid, items);
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 2, JEValue = 5 WHERE FID = %1").arg(fid));
        if (fl)
            Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 2, XCFL = 3, JJFL = 5 WHERE FID = %1 AND Code = 6").arg(fl));
        p.Dictionary({{1, 50}});
        p.Prices(dj, {{1, 60.3}});
        if (before) before(p);
        return p.Open(fid);
    }
    QStringList Table03() {
        return Rows(QStringLiteral("SELECT WBS, DECount, Name, Value, ROUND(DE999, 6), ROUND(RGValue, 6), "
                                   "ROUND(CLValue, 6), ROUND(ZJRCJ, 6), ROUND(ZJDE, 6), ROUND(JJValue, 6), "
                                   "ROUND(HJValue, 6), ROUND(ZBValue, 6), ROUND(LRValue, 6), ROUND(SJValue, 6), "
                                   "ROUND(JAValue, 6), ROUND(JADJ, 6) FROM GYBB03 WHERE FID = %1 ORDER BY WBS")
                        .arg(fid));
    }
    QStringList Amounts(const QString& wbs) {
        return Rows(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '%2'").arg(fid).arg(wbs));
    }
    void Sql(const QString& sql) { Exec(sql.arg(fid)); }
};

// Columns of Table03(): WBS, DECount, Name, Value, DE999, RGValue, CLValue,
// ZJRCJ, ZJDE, JJValue, HJValue, ZBValue, LRValue, SJValue, JAValue, JADJ. The
// budget rates: equipment 1 %, profit 4 %, tax 3.41 %; proposal: 10 %.
TEST_F(NonQuotaItemsTest, WhichItemsGetARowAndWithWhat) {
    const QStringList route{"1", "1.6", "1.6.60", "1.6.60.10", "1.6.120", "2", "2.1"};
    const struct Case {
        const char* name;
        std::int16_t pType, fType;
        QStringList items;
        const char* sql;  // run on the file (%1) before it loads
        double terrain, rebuilt;
        QStringList rows;
        QString listItem;
        QStringList listAmount;
        QStringList statuses;
    } cases[] = {
        // Greening: 2 x 5000 x 0.8 = 8000 as material, no fee class; equipment
        // 80, profit 320, tax (8000 + 320) x 3.41 % = 283.712. No maintenance
        // row without its item.
        {"greening rebuilt",
         0,
         10,
         {"1", "1.6", "1.6.60", "1.6.60.10"},
         "",
         0,
         1,
         {"1.6.60.10|0|n1.6.60.10|2|8000|0|8000|8000|8000|0|8000|80|320|283.712|8683.712|4341.856"},
         "1.6.60.10",
         {"8000"},
         {"绿化补助费计算", "直接输入金额项处理"}},
        // Terrain other than 0 counts as hilly: 1000 per unit.
        {"greening hilly",
         0,
         10,
         {"1", "1.6", "1.6.60", "1.6.60.10"},
         "",
         2,
         0,
         {"1.6.60.10|0|n1.6.60.10|2|2000|0|2000|2000|2000|0|2000|20|80|70.928|2170.928|1085.464"},
         "1.6.60.10",
         {"2000"},
         {"绿化补助费计算", "直接输入金额项处理"}},
        // A typed-in greening item gets its typed-in row instead.
        {"greening typed in",
         0,
         10,
         {"1", "1.6", "1.6.60", "1.6.60.10"},
         "UPDATE List SET isLM_SLDJ = 1, JE_In = 500 WHERE FID = %1 AND WBS = '1.6.60.10'",
         0,
         0,
         {"1.6.60.10|0|n1.6.60.10|2|500|0|500|500|500|0|500|5|20|17.732|542.732|271.366"},
         "1.6.60.10",
         {"500"},
         {"直接输入金额项处理"}},
        {"greening by formula",
         0,
         10,
         {"1", "1.6", "1.6.60", "1.6.60.10"},
         "UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.6.60.10'",
         0,
         0,
         {},
         "1.6.60.10",
         {"5"},
         {"直接输入金额项处理"}},
        // No labour days found by the analysis: a row of zeros.
        {"maintenance without days",
         0,
         10,
         {"1", "1.6", "1.6.120"},
         "",
         0,
         0,
         {"1.6.120|0|n1.6.120|2|0|0|0|0|0|0|0|0|0|0|0|0"},
         "1.6.120",
         {"0"},
         {"交工前养护费计算", "直接输入金额项处理"}},
        {"bridge maintenance",
         0,
         11,
         {"1", "1.1", "1.1.200"},
         "",
         0,
         0,
         {"1.1.200|0|n1.1.200|2|0|0|0|0|0|0|0|0|0|0|0|0"},
         "1.1.200",
         {"0"},
         {"交工前养护费计算", "直接输入金额项处理"}},
        // The typed-in pass comes last and replaces the maintenance build-up.
        {"typed-in maintenance",
         0,
         10,
         {"1", "1.6", "1.6.120"},
         "UPDATE List SET JE_In = 1000 WHERE FID = %1 AND WBS = '1.6.120'",
         0,
         0,
         {"1.6.120|0|n1.6.120|2|1000|0|1000|1000|1000|0|1000|10|40|35.464|1085.464|542.732"},
         "1.6.120",
         {"1000"},
         {"交工前养护费计算", "直接输入金额项处理"}},
        // Bid sections: neither maintenance nor greening; a typed-in amount
        // carries no fee and does not write the item list. Part 2 is not typed-in.
        {"bid section",
         0,
         12,
         route,
         "UPDATE List SET JE_In = 500 WHERE FID = %1 AND WBS IN ('1.6', '2.1')",
         0,
         0,
         {"1.6|0|n1.6|2|500|0|500|500|500|0|500|0|0|0|500|250"},
         "1.6",
         {"5"},
         {"直接输入金额项处理"}},
        // Proposal estimates: only the combined profit-and-tax rate, as ZBValue.
        {"proposal",
         6,
         10,
         {"1", "1.1"},
         "UPDATE List SET JE_In = 500 WHERE FID = %1 AND WBS = '1.1'",
         0,
         0,
         {"1.1|0|n1.1|2|500|0|500|500|500|0|500|50|0|0|550|275"},
         "1.1",
         {"500"},
         {"直接输入金额项处理"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = File(c.pType, c.fType, c.items, [&](testsupport::ComputProject& p) {
            if (*c.sql) Sql(QString::fromUtf8(c.sql));
            if (c.fType == 10 && c.pType == 0) {
                p.Set(fid, QStringLiteral("地形"), c.terrain);
                p.Set(fid, QStringLiteral("新建/改建"), c.rebuilt);
            }
        });
        statuses.clear();
        testsupport::ScriptedMsgBox boxes;
        const compute::Comput_Run run;  // no analysis: no maintenance days
        compute::GY03_Insert_List_Other(*file, run);
        EXPECT_EQ(Table03(), c.rows);
        EXPECT_EQ(Amounts(c.listItem), c.listAmount);
        EXPECT_EQ(statuses, c.statuses);
        file.reset();
        project.reset();
    }
}

// Labour days priced with the single-precision labour price and base price at
// fee class 6: 10 days, price 60.3, base 50, ZJFL 2, XCFL 3, JJFL 5, quantity 2.
// A missing class 6 takes the values of class 0 and says so once.
TEST_F(NonQuotaItemsTest, LabourDaysAtFeeClass6) {
    for (const bool classMissing : {false, true}) {
        SCOPED_TRACE(classMissing);
        auto file = File(0, 10, {"1", "1.6", "1.6.120"});
        testsupport::ScriptedMsgBox boxes;
        if (classMissing) {
            Exec(QStringLiteral("DELETE FROM List_FL WHERE FID = %1 AND Code = 6").arg(fl));
            boxes.Expect(QStringLiteral("费率号6不存在！"), vb::vbOK);
        }
        compute::GY03_Insert_NotLMDE(*file, QStringLiteral("1.6.120"), 10, 1, true, true, true, 6);
        const double rg = 10 * static_cast<double>(60.3f);
        const double de = 500;
        const double zj = classMissing ? 0 : de * 2 * 0.01, xc = classMissing ? 0 : de * 3 * 0.01;
        const double zjrcj = rg + zj + xc, zjde = de + zj + xc;
        const double jj = classMissing ? 0 : zjde * 5 * 0.01;
        const double hj = zjrcj + jj;
        const double zb = (zjde + jj) * 0.01 * 1, lr = (zjde + jj) * 0.01 * 4, sj = (zjrcj + jj + lr) * 0.01 * 3.41;
        const double ja = zjrcj + jj + zb + lr + sj;
        const auto row = Q().Read(QStringLiteral("SELECT RGValue, DE999, ZJRCJ, ZJDE, JJValue, HJValue, ZBValue, "
                                                 "LRValue, SJValue, JAValue, JADJ FROM GYBB03 WHERE FID = %1")
                                      .arg(fid));
        ASSERT_EQ(row.size(), 1u);
        const double expected[] = {rg, de, zjrcj, zjde, jj, hj, zb, lr, sj, ja, ja / 2};
        for (size_t i = 0; i < std::size(expected); ++i) EXPECT_DOUBLE_EQ(row[0][i].ToDouble(), expected[i]) << i;
        EXPECT_DOUBLE_EQ(
            Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '1.6.120'").arg(fid))
                .ToDouble(),
            hj);
        file.reset();
        project.reset();
    }
}

// An item the file lacks writes nothing.
TEST_F(NonQuotaItemsTest, AMissingItemIsSkipped) {
    auto file = File(0, 10, {"1"});
    compute::GY03_Insert_NotLMDE(*file, QStringLiteral("1.6.120"), 10, 1, true, true, true, 6);
    EXPECT_EQ(Q().Count("GYBB03"), 0);
}

}  // namespace
}  // namespace computetest

// The report lists of the tab "报表" by project kind and file kind: keys and
// captions character for character, in list order.

#include <gtest/gtest.h>

#include <QStringList>

#include "reportview/ReportCatalog.h"
#include "support/TestSupport.h"

namespace reportviewtest {
namespace {

// Joining key and caption into one text lets a single list comparison cover keys, captions and
// order, and a failure prints both halves together.
QStringList Entries(std::int16_t pType, std::int16_t fType) {
    QStringList out;
    for (const ReportCatalog::Entry& e : ReportCatalog::ListFor(pType, static_cast<FType>(fType)))
        out << e.key + "=" + e.caption;
    return out;
}

// The sub-numbered summaries come before 【01】, so the order is not that of the caption numbers and
// must be kept as it stands.
const QStringList kListA = {
    "FB01=【附表01】原始数据表",           "GY01_1=【01-1】总预算汇总表",
    "GY01_2=【01-2】总预算审核／比较表",   "GY02_1=【02-1】全预算工料机数量汇总表",
    "GY04_1=【04-1】综合费用计算表",       "GY01=【01】总预算表",
    "GY02=【02】工料机数量汇总表",         "GY03=【03】建安工程费计算表",
    "GY04=【04】综合费率计算表",           "GY05=【05】设备工具器具购置费计算表",
    "GY06=【06】其他费用及回收金额计算表", "GY07=【07】工料机单价汇总表",
    "GY08=【08】分项工程预算表",           "GY09=【09】材料预算单价计算表",
    "GY10=【10】自采材料料场价格计算表",   "GY11=【11】机械台班单价计算表",
    "GY12=【12】辅助生产工料机单位数量表"};

// FB01, 17 BD keys and 14 GY keys make 32. GY05 and GY06 of list A are absent, and some shared
// keys carry another caption here, such as GY01_1 and GY02_1.
const QStringList kListB = {
    "FB01=【附表01】原始数据表",
    "BD01=【标表1】工程量清单汇总表",
    "BD01_1=【标表1-1】专项暂定金额汇总表",
    "BD02=【标表2】工程量清单",
    "BD02_1=【标表2-1】各标段主要项目数量单价表",
    "BD02_2=【标表2-2】各标段主要材料数量单价表",
    "BD03=【标表3】计日工汇总表",
    "BD03_1=【标表3-1】计日工劳务单价表",
    "BD03_2=【标表3-2】计日工材料单价表",
    "BD03_3=【标表3-3】计日工施工机械单价表",
    "BD04_1=【标表4-1】单价分析表（03表格式）",
    "BD04_2=【标表4-2】单价分析表（03表分项格式）",
    "BD04_3=【标表4-3】单价分析表（08表格式）",
    "BD04_3_hn=【标表4-3】单价分析表（08表湖南格式）",
    "BD04_4=【标表4-4】单价分析表（08表合计格式）",
    "BD04_5=【标表4-5】工程项目单价构成表",
    "BD04_6=【标表4-6】工程项目单价分析表",
    "BD05=【标表5】主要工料机用量分析表",
    "GY01_1=【01-1】全路线标段工程量清单汇总表",
    "GY01_2=【01-2】工程量清单审核／比较表",
    "GY02_1=【02-1】全路线标段工料机数量汇总表",
    "GY04_1=【04-1】综合费用计算表",
    "GY01=【01】总预算表",
    "GY02=【02】工料机数量汇总表",
    "GY03=【03】建安工程费计算表",
    "GY04=【04】综合费率计算表",
    "GY07=【07】工料机单价汇总表",
    "GY08=【08】分项工程预算表",
    "GY09=【09】材料预算单价计算表",
    "GY10=【10】自采材料料场价格计算表",
    "GY11=【11】机械台班单价计算表",
    "GY12=【12】辅助生产工料机单位数量表"};

// List A with five captions replaced by position; keys and order stay. An entry added to or moved
// within kListA shifts these indexes, so they must be changed with it: index 12, for example, has
// to be GY08.
QStringList ListC() {
    QStringList c = kListA;
    c[1] = "GY01_1=【01-1】总概算汇总表";
    c[2] = "GY01_2=【01-2】总概算审核／比较表";
    c[3] = "GY02_1=【02-1】全概算工料机数量汇总表";
    c[5] = "GY01=【01】总概算表";
    c[12] = "GY08=【08】分项工程概算表";
    return c;
}

// The number in a key need not match that in its caption: GY01 is 【02】 and GY05 is 【04】. 【07】
// stands twice, for GY04 and GY07, so the key and not the number identifies a report.
const QStringList kListD = {"FB01=【附表01】原始数据表",
                            "GY01_2=【02-1】总估算审核／比较表",
                            "GY02_1=【03-1】总估算人工、主要材料数量汇总表",
                            "GY04_1=【07-1】综合费用计算表",
                            "GY01_1=【01】总估算汇总表",
                            "GY01=【02】总估算表",
                            "GY02=【03】人工、主要材料数量汇总表",
                            "GY05=【04】设备工具器具购置费计算表",
                            "GY06=【05】工程建设其他费用计算表",
                            "KX06=【06】分项工程估算表",
                            "GY04=【07】综合费率计算表",
                            "GY07=【07】工料机单价汇总表",
                            "GY09=【08】材料预算单价计算表",
                            "KX09=【09】建安工程费计算表"};

// JY05 and JY07 occur in no other list. GY05 is absent, and the caption of GY06 covers purchase
// costs as well as other costs.
const QStringList kListE = {"FB01=【附表01】原始数据表",
                            "GY01_2=【02-1】总估算审核／比较表",
                            "GY02_1=【03-1】总估算人工、主要材料数量汇总表",
                            "GY01_1=【01】总估算汇总表",
                            "GY01=【02】总估算表",
                            "GY02=【03】人工、主要材料数量汇总表",
                            "GY06=【04】购置费与其他费用计算表",
                            "JY05=【05】分项工程估算表",
                            "GY07=【06】人工及主要材料价格计算表",
                            "JY07=【07】建安工程费计算表"};

// An empty expected list means that the project kind has no reports.
struct ListCase {
    const char* name;
    std::int16_t pType, fType;
    QStringList expected;
};

// Among these cases the file kind matters for project kind 0 alone: 10 and 11 give list A, 12 and
// 13 list B, whereas kind 2 gets list C for 12 as well.
TEST(ReportCatalog, EachProjectAndFileKindListsItsReportsInOrder) {
    const ListCase cases[] = {
        {"BudgetRoute", 0, 10, kListA},
        {"BudgetBridge", 0, 11, kListA},
        {"BudgetRouteBidSection", 0, 12, kListB},
        {"BudgetBridgeBidSection", 0, 13, kListB},
        {"DesignEstimateRoute", 2, 10, ListC()},
        {"DesignEstimateBillFileGetsListC", 2, 12, ListC()},
        {"FeasibilityRoute", 4, 10, kListD},
        {"FeasibilityBridge", 4, 11, kListD},
        {"ProposalRoute", 6, 10, kListE},
        {"ProposalBridge", 6, 11, kListE},
        {"OtherProjectKind", 1, 10, {}},
        {"AnotherProjectKind", 7, 12, {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Entries(c.pType, c.fType), c.expected);
    }
    // These counts hold the expected lists themselves in place: a comma lost between two literals
    // would join them into one entry and shorten the list.
    EXPECT_EQ(kListA.size(), 17);
    EXPECT_EQ(kListB.size(), 32);
    EXPECT_EQ(kListD.size(), 14);
    EXPECT_EQ(kListE.size(), 10);
}

// A key's caption is the one the file's list shows it under (the preview
// names a key without a printed report by it); a key the list lacks has none.
TEST(ReportCatalog, TheCaptionOfAKeyIsThatOfTheFilesList) {
    // GY05 has one caption in list A and another in list D, so the lookup needs the project and
    // file kind besides the key.
    const struct {
        const char* name;
        std::int16_t pType, fType;
        const char* key;
        const char* caption;
    } cases[] = {
        {"BudgetRoute", 0, 10, "GY05", "【05】设备工具器具购置费计算表"},
        {"FeasibilityRouteNumbersItsOwnWay", 4, 10, "GY05", "【04】设备工具器具购置费计算表"},
        {"BidSectionListLacksIt", 0, 12, "GY05", ""},
        {"BidSectionBill", 0, 12, "BD02", "【标表2】工程量清单"},
        {"ProjectKindWithoutAList", 1, 10, "GY01", ""},
        {"LetterCaseCounts", 0, 10, "gy05", ""},
        {"NoKey", 0, 10, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QString compares null and empty as equal, so a missing caption may come back as either.
        EXPECT_EQ(ReportCatalog::Caption(c.pType, static_cast<FType>(c.fType), QString::fromLatin1(c.key)),
                  QString::fromUtf8(c.caption));
    }
}

TEST(ReportCatalog, ScreenViewsAndLayoutsOfTheKeys) {
    // The lists together hold 38 different keys: 17 of list A, the 17 BD keys of list B, KX06 and
    // KX09 of list D, JY05 and JY07 of list E. A new key in a list raises this count.
    EXPECT_EQ(ReportCatalog::Keys().size(), 38);
    // Three fewer than the 38 - 13 = 25 keys without a storage view, as BD03_2 and BD03_3 use the
    // layout BD03_1, and BD04_1 and BD04_2 share BD04.
    EXPECT_EQ(ReportCatalog::LayoutNames().size(), 22);
    EXPECT_EQ(ReportCatalog::LayoutName("BD03_2"), "BD03_1");
    EXPECT_EQ(ReportCatalog::LayoutName("BD03_3"), "BD03_1");
    EXPECT_EQ(ReportCatalog::LayoutName("BD04_1"), "BD04");
    EXPECT_EQ(ReportCatalog::LayoutName("BD04_2"), "BD04");
    EXPECT_EQ(ReportCatalog::LayoutName("GY09"), "GY09");
    int storage = 0, preview = 0;
    for (const QString& key : ReportCatalog::Keys()) {
        const ReportCatalog::View v = ReportCatalog::ViewOf(key);
        storage += v == ReportCatalog::View::Storage;
        preview += v == ReportCatalog::View::Preview;
        // Storage views are exempt; for another view the layout name, shared or not, must be one
        // that LayoutNames lists.
        if (v != ReportCatalog::View::Storage) {
            EXPECT_TRUE(ReportCatalog::LayoutNames().contains(ReportCatalog::LayoutName(key))) << key.toStdString();
        }
    }
    // 13 storage and 3 preview views leave 22 of the 38 keys for other views, so moving a key from
    // one view to another shows up here.
    EXPECT_EQ(storage, 13);
    EXPECT_EQ(preview, 3);
    EXPECT_EQ(ReportCatalog::ViewOf("BD04_6"), ReportCatalog::View::Preview);
    EXPECT_EQ(ReportCatalog::ViewOf("KX09"), ReportCatalog::View::Storage);
}

}  // namespace
}  // namespace reportviewtest

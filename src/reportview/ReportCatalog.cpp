#include "reportview/ReportCatalog.h"

#include <QStringList>

namespace ReportCatalog {
namespace {

struct CatalogRow {
    const char* key;
    const char16_t* caption;
};

// clang-format off
// List A: budget projects, route and bridge files.
const CatalogRow kListA[] = {
    {"FB01",   u"【附表01】原始数据表"},
    {"GY01_1", u"【01-1】总预算汇总表"},
    {"GY01_2", u"【01-2】总预算审核／比较表"},
    {"GY02_1", u"【02-1】全预算工料机数量汇总表"},
    {"GY04_1", u"【04-1】综合费用计算表"},
    {"GY01",   u"【01】总预算表"},
    {"GY02",   u"【02】工料机数量汇总表"},
    {"GY03",   u"【03】建安工程费计算表"},
    {"GY04",   u"【04】综合费率计算表"},
    {"GY05",   u"【05】设备工具器具购置费计算表"},
    {"GY06",   u"【06】其他费用及回收金额计算表"},
    {"GY07",   u"【07】工料机单价汇总表"},
    {"GY08",   u"【08】分项工程预算表"},
    {"GY09",   u"【09】材料预算单价计算表"},
    {"GY10",   u"【10】自采材料料场价格计算表"},
    {"GY11",   u"【11】机械台班单价计算表"},
    {"GY12",   u"【12】辅助生产工料机单位数量表"},
};

// List B: budget projects, bid-section files (no GY05, no GY06).
const CatalogRow kListB[] = {
    {"FB01",      u"【附表01】原始数据表"},
    {"BD01",      u"【标表1】工程量清单汇总表"},
    {"BD01_1",    u"【标表1-1】专项暂定金额汇总表"},
    {"BD02",      u"【标表2】工程量清单"},
    {"BD02_1",    u"【标表2-1】各标段主要项目数量单价表"},
    {"BD02_2",    u"【标表2-2】各标段主要材料数量单价表"},
    {"BD03",      u"【标表3】计日工汇总表"},
    {"BD03_1",    u"【标表3-1】计日工劳务单价表"},
    {"BD03_2",    u"【标表3-2】计日工材料单价表"},
    {"BD03_3",    u"【标表3-3】计日工施工机械单价表"},
    {"BD04_1",    u"【标表4-1】单价分析表（03表格式）"},
    {"BD04_2",    u"【标表4-2】单价分析表（03表分项格式）"},
    {"BD04_3",    u"【标表4-3】单价分析表（08表格式）"},
    {"BD04_3_hn", u"【标表4-3】单价分析表（08表湖南格式）"},
    {"BD04_4",    u"【标表4-4】单价分析表（08表合计格式）"},
    {"BD04_5",    u"【标表4-5】工程项目单价构成表"},
    {"BD04_6",    u"【标表4-6】工程项目单价分析表"},
    {"BD05",      u"【标表5】主要工料机用量分析表"},
    {"GY01_1",    u"【01-1】全路线标段工程量清单汇总表"},
    {"GY01_2",    u"【01-2】工程量清单审核／比较表"},
    {"GY02_1",    u"【02-1】全路线标段工料机数量汇总表"},
    {"GY04_1",    u"【04-1】综合费用计算表"},
    {"GY01",      u"【01】总预算表"},
    {"GY02",      u"【02】工料机数量汇总表"},
    {"GY03",      u"【03】建安工程费计算表"},
    {"GY04",      u"【04】综合费率计算表"},
    {"GY07",      u"【07】工料机单价汇总表"},
    {"GY08",      u"【08】分项工程预算表"},
    {"GY09",      u"【09】材料预算单价计算表"},
    {"GY10",      u"【10】自采材料料场价格计算表"},
    {"GY11",      u"【11】机械台班单价计算表"},
    {"GY12",      u"【12】辅助生产工料机单位数量表"},
};

// List C: design estimates, every file kind: List A with the estimate's captions.
const CatalogRow kListC[] = {
    {"FB01",   u"【附表01】原始数据表"},
    {"GY01_1", u"【01-1】总概算汇总表"},
    {"GY01_2", u"【01-2】总概算审核／比较表"},
    {"GY02_1", u"【02-1】全概算工料机数量汇总表"},
    {"GY04_1", u"【04-1】综合费用计算表"},
    {"GY01",   u"【01】总概算表"},
    {"GY02",   u"【02】工料机数量汇总表"},
    {"GY03",   u"【03】建安工程费计算表"},
    {"GY04",   u"【04】综合费率计算表"},
    {"GY05",   u"【05】设备工具器具购置费计算表"},
    {"GY06",   u"【06】其他费用及回收金额计算表"},
    {"GY07",   u"【07】工料机单价汇总表"},
    {"GY08",   u"【08】分项工程概算表"},
    {"GY09",   u"【09】材料预算单价计算表"},
    {"GY10",   u"【10】自采材料料场价格计算表"},
    {"GY11",   u"【11】机械台班单价计算表"},
    {"GY12",   u"【12】辅助生产工料机单位数量表"},
};

// List D: feasibility estimates, every file kind. Entries 11 and 12 both carry
// the number 07: the list keeps this order.
const CatalogRow kListD[] = {
    {"FB01",   u"【附表01】原始数据表"},
    {"GY01_2", u"【02-1】总估算审核／比较表"},
    {"GY02_1", u"【03-1】总估算人工、主要材料数量汇总表"},
    {"GY04_1", u"【07-1】综合费用计算表"},
    {"GY01_1", u"【01】总估算汇总表"},
    {"GY01",   u"【02】总估算表"},
    {"GY02",   u"【03】人工、主要材料数量汇总表"},
    {"GY05",   u"【04】设备工具器具购置费计算表"},
    {"GY06",   u"【05】工程建设其他费用计算表"},
    {"KX06",   u"【06】分项工程估算表"},
    {"GY04",   u"【07】综合费率计算表"},
    {"GY07",   u"【07】工料机单价汇总表"},
    {"GY09",   u"【08】材料预算单价计算表"},
    {"KX09",   u"【09】建安工程费计算表"},
};

// List E: proposal estimates, every file kind.
const CatalogRow kListE[] = {
    {"FB01",   u"【附表01】原始数据表"},
    {"GY01_2", u"【02-1】总估算审核／比较表"},
    {"GY02_1", u"【03-1】总估算人工、主要材料数量汇总表"},
    {"GY01_1", u"【01】总估算汇总表"},
    {"GY01",   u"【02】总估算表"},
    {"GY02",   u"【03】人工、主要材料数量汇总表"},
    {"GY06",   u"【04】购置费与其他费用计算表"},
    {"JY05",   u"【05】分项工程估算表"},
    {"GY07",   u"【06】人工及主要材料价格计算表"},
    {"JY07",   u"【07】建安工程费计算表"},
};
// clang-format on

template <std::size_t N>
std::vector<Entry> Entries(const CatalogRow (&rows)[N]) {
    std::vector<Entry> out;
    out.reserve(N);
    for (const CatalogRow& row : rows) out.push_back({QString::fromLatin1(row.key), QString::fromUtf16(row.caption)});
    return out;
}

const QStringList& StorageKeys() {
    static const QStringList keys = {"BD04_3", "BD04_3_hn", "GY01_1", "GY02_1", "GY02", "GY03", "KX09",
                                     "JY07",   "GY08",      "KX06",   "JY05",   "GY10", "GY12"};
    return keys;
}

}  // namespace

std::vector<Entry> List(Kinds::ReportList list) {
    switch (list) {
        case Kinds::ReportList::A: return Entries(kListA);
        case Kinds::ReportList::B: return Entries(kListB);
        case Kinds::ReportList::C: return Entries(kListC);
        case Kinds::ReportList::D: return Entries(kListD);
        case Kinds::ReportList::E: return Entries(kListE);
        case Kinds::ReportList::None: break;
    }
    return {};
}

std::vector<Entry> ListFor(std::int16_t intPType, std::int16_t intFType) {
    const Kinds::ProjectKind* project = Kinds::FindProject(intPType);
    if (!project) return {};
    return List(Kinds::FileOf(intFType).bidSection ? project->bidReportList : project->reportList);
}

View ViewOf(const QString& key) {
    if (IsStorage(key)) return View::Storage;
    if (key == QLatin1String("BD02_1") || key == QLatin1String("BD02_2") || key == QLatin1String("BD04_6"))
        return View::Preview;
    return View::Bound;
}

bool IsStorage(const QString& key) { return StorageKeys().contains(key); }

QString LayoutName(const QString& key) {
    if (key == QLatin1String("BD03_2") || key == QLatin1String("BD03_3")) return QStringLiteral("BD03_1");
    if (key == QLatin1String("BD04_1") || key == QLatin1String("BD04_2")) return QStringLiteral("BD04");
    return key;
}

const QStringList& LayoutNames() {
    static const QStringList names = {"FB01", "GY01",   "GY01_2", "GY04",   "GY04_1", "GY05",   "GY06", "GY07",
                                      "GY09", "GY11",   "BD01",   "BD01_1", "BD02",   "BD02_1", "BD02_2", "BD03",
                                      "BD03_1", "BD04", "BD04_4", "BD04_5", "BD04_6", "BD05"};
    return names;
}

const QStringList& Keys() {
    static const QStringList keys = {
        "FB01",   "GY01",   "GY02",   "GY03",   "GY04",      "GY05",   "GY06",   "GY07",   "GY08",   "GY09",
        "GY10",   "GY11",   "GY12",   "GY01_1", "GY01_2",    "GY02_1", "GY04_1", "KX06",   "KX09",   "JY05",
        "JY07",   "BD01",   "BD01_1", "BD02",   "BD02_1",    "BD02_2", "BD03",   "BD03_1", "BD03_2", "BD03_3",
        "BD04_1", "BD04_2", "BD04_3", "BD04_4", "BD04_3_hn", "BD04_5", "BD04_6", "BD05"};
    return keys;
}

}  // namespace ReportCatalog

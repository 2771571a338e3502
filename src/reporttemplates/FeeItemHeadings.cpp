/*
 * Holds one fixed table of fee items and builds a rate or an amount heading from an item's
 * caption, with the total flag choosing the wording.
 */
#include "reporttemplates/FeeItemHeadings.h"

namespace reporttemplates {

std::span<const FeeItem> FeeItems() {
    // Static storage keeps the returned span valid after the call. Single items use one field name
    // for both tables, while totals differ, such as ZJFL for the rate and ZJValue for the amount.
    static constexpr FeeItem items[] = {
        {"Value11", "Value11", u"冬季施工", false},     {"Value12", "Value12", u"雨季施工", false},
        {"Value13", "Value13", u"夜间施工", false},     {"Value14", "Value14", u"高原施工", false},
        {"Value15", "Value15", u"沿海地区", false},     {"Value16", "Value16", u"行车干扰", false},
        {"Value17", "Value17", u"施工辅助", false},     {"ZJFL", "ZJValue", u"其他直接费", true},
        {"Value21", "Value21", u"临时设施", false},     {"Value22", "Value22", u"基本费用", false},
        {"Value23", "Value23", u"主副食运费补贴", false}, {"Value24", "Value24", u"职工探亲", false},
        {"Value25", "Value25", u"职工取暖", false},     {"Value26", "Value26", u"工地转移", false},
        {"XCFL", "XCValue", u"现场经费", true},         {"Value31", "Value31", u"企业管理", false},
        {"Value32", "Value32", u"财务费用", false},     {"JJFL", "JJValue", u"间接费", true},
        {nullptr, "HJValue", u"综合费用", true}};
    return items;
}

QString RateHeading(const FeeItem& item) {
    const QString caption = QString::fromUtf16(item.caption);
    // The rateField is not checked here, so a caller listing rates must itself skip the last row,
    // whose rateField is null.
    return item.total ? caption + QStringLiteral("综合费率（%）") : caption + QStringLiteral("（%）");
}

QString AmountHeading(const FeeItem& item) {
    const QString caption = QString::fromUtf16(item.caption);
    // With total set, 现场经费 becomes "现场经费合计（元）"; without it, 夜间施工 becomes "夜间施工（元）".
    return item.total ? caption + QStringLiteral("合计（元）") : caption + QStringLiteral("（元）");
}

}  // namespace reporttemplates

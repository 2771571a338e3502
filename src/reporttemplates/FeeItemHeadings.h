#pragma once

// The fee items of the fee-rate table (List_FL) and of the comprehensive fee
// table (GYBB04_1), each with the one caption that heads it on screen and on
// paper: table 04 heads the rates "冬季施工（%）", table 04-1 the amounts
// "冬季施工（元）"; a group's total heads "其他直接费综合费率（%）" and
// "其他直接费合计（元）". The printed tables 04 and 04-1 take their fee columns
// from this table, in its order: the other direct costs (Value11 … Value17,
// their total), the site overheads (Value21 … Value26, their total), the
// indirect costs (Value31, Value32, their total) and, in table 04-1 only, the
// sum of the three. The screen layouts "GY04" and "GY04_1" of Report.grx hold
// the same columns under the same headings; the report window's tests hold
// the layouts to this table.

#include <QString>
#include <span>

namespace reporttemplates {

struct FeeItem {
    const char* rateField;    // the column of List_FL; null: not a rate (HJValue)
    const char* amountField;  // the column of GYBB04_1
    const char16_t* caption;  // as the fee-rate window names the item
    bool total;               // a group's total (or the sum of the groups)
};

std::span<const FeeItem> FeeItems();

// "冬季施工（%）"; a total "其他直接费综合费率（%）".
QString RateHeading(const FeeItem& item);
// "冬季施工（元）"; a total "其他直接费合计（元）"; the sum of the groups
// "综合费用合计（元）".
QString AmountHeading(const FeeItem& item);

}  // namespace reporttemplates

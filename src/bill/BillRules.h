#pragma once

// What the item tree of a bid-section file (route or bridge bid section) may
// hold: the bill's rules, stated once and checked over the file's rows after
// every edit of them, before the edit is committed.
//
// The tree: the top-level rows of the bid-file template; the bill "1" and the
// day work "15" hold chapters ("1.c", "15.c") and the items below them; every
// other top-level row is a total row (二 专项暂定金额小计 "11", 三 清单合计
// 减去专项暂定金额 "12", 五 不可预见费 "18", 六 投标报价 "20" and the others a
// template makes), whose amount the bill totals write.
//
// The rules, in the order they are checked, each refused with its text and
// the row it names ("“<编号> <名称>”", the system code when the row has no
// display number):
//  1. "合计行不能有下级项目" - a row below the top level lies below "1" or
//     "15": 888-1 stored as 20.1 under 投标报价 is refused (it would be priced
//     and printed below the bid without counting in it);
//  2. "合计行不能有定额、数量单价或计算式细目" - a total row has no quota,
//     quantity-times-price or formula line; 不可预见费 "18" keeps its formula
//     lines (its amount is theirs) but takes no quota or quantity line;
//  3. "合计行不能输入数量、单价或金额" - no typed quantity (数量1, 数量2), unit
//     price (输入单价) or amount (输入金额) on a total row; 不可预见费 "18"
//     keeps a typed amount;
//  4. "已有计算细目的项目不能有子项" - a row with quota, quantity-times-price
//     or formula lines has no child (the lines would price it twice);
//  5. "章不能输入单价或金额" - a chapter of the bill is its items' sum: a
//     typed price or amount there counts nowhere, so it is refused (an amount
//     that stands alone is an item of the chapter);
//  6. "有子项的项目不能输入单价或金额" - a row with children is priced as
//     their sum: a typed unit price or amount would be left out of every
//     total;
//  7. "章的清单编码不符合编码规则" - no two chapters of the bill share a code,
//     and a chapter named "第N章 …" (as the coding rule "清单编码" names the
//     standard chapters) has the code N or none: "第300章 路面" takes "300" or
//     nothing, never "1000". A chapter of another name keeps the code it was
//     given (bills made or imported before keep theirs: "1", "A").
//
// Example: "清单规则：合计行不能有下级项目！\r\n项目：“888-1 新增项目”（在“六
// 投标报价”下）".

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

namespace bill {

// The first rule the rows of the bid-section file lngFID break, as the
// message that refuses the edit; empty when they keep every rule. Reads only.
QString Rules_Broken(dao::Database& db, std::int32_t lngFID);

// Rules_Broken, thrown: a platform::Error (number 0) with the message when a
// rule is broken, nothing otherwise. Files of other kinds pass unchecked.
// Called inside the transaction of an edit, before it commits: the caller's
// rollback undoes the whole edit and shows the message as any error.
void Rules_Check(dao::Database& db, std::int32_t lngFID);

}  // namespace bill

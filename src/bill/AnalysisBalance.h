#pragma once

// The unit-price analysis of a bid section kept in step with its bill. After
// every bill command that changes unit prices or fees (a coefficient
// adjustment in any of its ways and ranges, an apportioning run, the undo of an
// adjustment, a new computation) the analysed items' bill amounts are the
// totals of their analysis; what the analysis held before (the amounts of the
// last computation, scaled or not) is brought to them here, so that every row
// of every analysis table adds up:
//   ZJRCJ = RCJ999 + ZJValue + XCValue, ZJDE = DE999 + ZJValue + XCValue,
//   HJValue = ZJRCJ + JJValue, JAValue = HJValue + ZBValue + LRValue + SJValue
//   + QTGC, JADJ = JAValue / Value,
// the item rows and the sub-item rows of BD04_4H, the quota columns of the
// build-up pages BD04_3H and the quota and total columns of the item estimate
// sheets GYBB08H alike.
//
// The difference is carried by the fees (the six amounts above the resource
// costs), as the screen's 综合费 is the amount less the resources and the
// apportioned share. Each sub-item row takes its own share: the rows' totals
// are scaled by one ratio, (bill amount - apportioned share) over the item's
// total before less its share before, and each row's six fees by the factor
// that makes its parts give its new total; the item row's fees change by the
// sum of its rows' changes, and what is left (an item whose rows do not make up
// its whole amount) by one factor over its own fees. An item of 2000 with
// rows of 1200 and 800, fees 200 and 100, cut to 1900 with no share: the rows
// become 1140 and 760, their fees 140 and 60, the item's fees 300 - 100 = 200.
// A fee rate of the build-up pages follows its amount (rate x new / old
// amount); one of the item estimate sheets, which print it beside its fee and
// base, is the rate the fee bears on its base (其他直接费 and 现场经费 on 定额基价,
// 间接费 on 定额直接工程费; on 直接费 and 直接工程费 when the option charges the
// fees on the direct cost) where the one it had no longer stands. A row
// without fees keeps its total; an item the bill prices at 0 (no quantity)
// keeps its analysis and sheets as computed.

#include <cstdint>
#include <vector>

#include "platform/Variant.h"

class clsDB_Tarvo;

namespace bill {

// One row of a fee chain: quantity, resource costs at budget and quota base
// prices, other works (the apportioned share and the formula lines' amounts f
// it holds), the six fees; the totals follow from them.
struct FeeChain {
    double value = 0, rcj = 0, de = 0, q = 0, zj = 0, xc = 0, jj = 0, zb = 0, lr = 0, sj = 0, f = 0;
    double Fees() const { return zj + xc + jj + zb + lr + sj; }
    double ZJRCJ() const { return rcj + zj + xc; }
    double ZJDE() const { return de + zj + xc; }
    double HJ() const { return ZJRCJ() + jj; }
    double Total() const { return HJ() + zb + lr + sj + q; }
    void ScaleFees(double f) {
        zj *= f;
        xc *= f;
        jj *= f;
        zb *= f;
        lr *= f;
        sj *= f;
    }
};

// Brings an item and its sub-item rows to the amount: the item's share becomes
// share, its total amount; the rows' totals and the fees as above.
void Analysis_BalanceItem(FeeChain& item, std::vector<FeeChain>& rows, double amount, double share);

// The rate of a fee over its base, in percent, as a sheet prints or shows it
// beside the fee: the rate it had where it still stands over the fee and the
// base, else the rate the fee bears (fee / base x 100). 其他直接费 240 on 定额基价
// 12000 at 2 % stands; cut to 168 it prints 1.4. A rate without a fee class
// (Null) and a fee over no base keep what they had.
platform::Variant Analysis_SheetRate(const platform::Variant& rate, double fee, double base);

// The analysis tables of the file brought to its bill: BD04_4H, then the
// build-up pages BD04_3H from its rows, then the item estimate sheets GYBB08H.
// An item's formula lines (their rows of BD04_4H, FmlValue) keep their
// amounts where the item has fees to carry the difference; an item priced by
// formula lines alone has none, and its lines take it in proportion: 129,964
// on the lines, billed at 88,000 x 1.48 = 130,240, gives the lines 276 more.
void Analysis_Balance(clsDB_Tarvo& db, std::int32_t lngFID);

// The formula lines of the analysed items, as the analysis shows them once
// BD04_4H is copied from table 03: an amount that no resource or fee makes up
// is other works (其他工程费, QTGC), so each line's row carries its amount there
// and in FmlValue, as one unit at its amount (数量 1, 单价 the amount), and its
// item's row adds the lines' amounts to its QTGC (the apportioned share, 摊销费,
// is QTGC less FmlValue) and keeps their sum in FmlValue. Every row then adds
// up: 人工费 + … + 其他工程费 + … + 税金 = 合计.
void Analysis_Formulas(clsDB_Tarvo& db, std::int32_t lngFID);

}  // namespace bill

// The analysis tables of a bid section brought to its bill after every bill
// command: the balance of the item and sub-item rows of BD04_4H, the build-up
// pages' quota columns copied from them, and the item estimate sheets.

#include "bill/AnalysisBalance.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "compute/clsDB_Tarvo_Comput.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Variant.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Database.h"

namespace bill {

namespace {

// A value as a number: an empty cell counts 0.
double BalanceNumber(const dao::BulkStatement& s, int col) { return s.IsNull(col) ? 0.0 : s.Double(col); }

// ---- BD04_4H ----------------------------------------------------------------------------

struct BalanceRow {
    int deCount = 0;
    FeeChain chain;
    double jadj = 0;
};

// What the fees of an item priced by formula lines alone cannot carry (it
// has none): its lines take it, each in proportion to its amount.
void BalanceFormulas(FeeChain& item, std::vector<FeeChain>& rows, double amount) {
    const double gap = amount - item.Total();
    if (gap == 0 || item.f == 0 || item.Fees() != 0) return;
    const double ratio = (item.f + gap) / item.f;
    for (FeeChain& r : rows) {
        if (r.f == 0) continue;
        const double before = r.f;
        r.f *= ratio;
        r.q += r.f - before;
    }
    item.f += gap;
    item.q += gap;
}

// The file's analysed items with their sub-item rows, balanced and written
// back; returns the balanced sub-item rows of each item by DECount.
QHash<QString, std::map<int, FeeChain>> BalanceAnalysis(dao::Database& db, std::int32_t lngFID) {
    struct Item {
        FeeChain head;
        double amount = 0;
        std::vector<BalanceRow> rows;
    };
    QMap<QString, Item> items;
    {
        dao::BulkStatement read(db, QStringLiteral("SELECT WBS, DECount, Value, RCJ999, DE999, QTGC, ZJValue, XCValue, "
                                                   "JJValue, ZBValue, LRValue, SJValue, JAValue, JADJ, FmlValue FROM "
                                                   "BD04_4H WHERE FID = ?1 ORDER BY WBS, DECount"));
        read.Bind(1, lngFID);
        while (read.Step()) {
            FeeChain c;
            c.value = BalanceNumber(read, 2);
            c.rcj = BalanceNumber(read, 3);
            c.de = BalanceNumber(read, 4);
            c.q = BalanceNumber(read, 5);
            c.zj = BalanceNumber(read, 6);
            c.xc = BalanceNumber(read, 7);
            c.jj = BalanceNumber(read, 8);
            c.zb = BalanceNumber(read, 9);
            c.lr = BalanceNumber(read, 10);
            c.sj = BalanceNumber(read, 11);
            c.f = BalanceNumber(read, 14);
            Item& item = items[read.Text(0)];
            const int deCount = read.Int(1);
            if (deCount == 0) {
                item.head = c;
                item.amount = BalanceNumber(read, 12);
            } else {
                item.rows.push_back({deCount, c, BalanceNumber(read, 13)});
            }
        }
    }
    QHash<QString, std::map<int, FeeChain>> balanced;
    dao::BulkStatement write(
        db, QStringLiteral("UPDATE BD04_4H SET QTGC = ?1, ZJValue = ?2, XCValue = ?3, JJValue = ?4, ZBValue = ?5, "
                           "LRValue = ?6, SJValue = ?7, ZJRCJ = ?8, ZJDE = ?9, HJValue = ?10, JAValue = "
                           "CASE WHEN DECount = 0 THEN JAValue ELSE ?11 END, JADJ = CASE WHEN DECount = 0 THEN JADJ "
                           "ELSE ?12 END, FmlValue = CASE WHEN FmlValue IS NULL THEN NULL ELSE ?16 END WHERE FID = "
                           "?13 AND WBS = ?14 AND DECount = ?15"));
    auto store = [&](const QString& wbs, int deCount, const FeeChain& c, double jadj) {
        const double values[] = {c.q, c.zj, c.xc, c.jj, c.zb, c.lr, c.sj, c.ZJRCJ(), c.ZJDE(), c.HJ(), c.Total(), jadj};
        for (int i = 0; i < 12; ++i) write.Bind(i + 1, values[i]);
        write.Bind(13, lngFID);
        write.Bind(14, wbs);
        write.Bind(15, deCount);
        write.Bind(16, c.f);
        write.Run();
    };
    for (auto it = items.begin(); it != items.end(); ++it) {
        Item& item = it.value();
        // An item the bill prices at 0 (no quantity) has nothing to agree
        // with: its analysis stays as computed.
        if (item.amount == 0) continue;
        std::vector<FeeChain> rows;
        for (const BalanceRow& r : item.rows) rows.push_back(r.chain);
        Analysis_BalanceItem(item.head, rows, item.amount, item.head.q);
        BalanceFormulas(item.head, rows, item.amount);
        store(it.key(), 0, item.head, 0);
        std::map<int, FeeChain>& byCount = balanced[it.key()];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const FeeChain& c = rows[i];
            const double jadj = c.value != 0 ? c.Total() / c.value : item.rows[i].jadj;
            store(it.key(), item.rows[i].deCount, c, jadj);
            byCount[item.rows[i].deCount] = c;
        }
    }
    return balanced;
}

// ---- BD04_3H ----------------------------------------------------------------------------

// The quota columns of the build-up pages from the balanced sub-item rows:
// the k-th quota line of an item (by DECount, from 0) stands on page k div 4
// + 1 in column k mod 4 + 1, as the pages were built.
void BalancePages(dao::Database& db, std::int32_t lngFID, const QHash<QString, std::map<int, FeeChain>>& rows) {
    constexpr int kPageColumns = 4;
    std::array<std::unique_ptr<dao::BulkStatement>, kPageColumns> write;
    for (int n = 1; n <= kPageColumns; ++n) {
        // ?1..?6 the fees, ?7 the total, ?8 the unit price.
        write[static_cast<std::size_t>(n - 1)] = std::make_unique<dao::BulkStatement>(
            db, QStringLiteral("UPDATE BD04_3H SET ZJFL%1 = CASE WHEN IFNULL(ZJValue%1, 0) <> 0 THEN ZJFL%1 * ?1 / "
                               "ZJValue%1 ELSE ZJFL%1 END, XCFL%1 = CASE WHEN IFNULL(XCValue%1, 0) <> 0 THEN XCFL%1 * "
                               "?2 / XCValue%1 ELSE XCFL%1 END, JJFL%1 = CASE WHEN IFNULL(JJValue%1, 0) <> 0 THEN "
                               "JJFL%1 * ?3 / JJValue%1 ELSE JJFL%1 END, ZJValue%1 = ?1, XCValue%1 = ?2, JJValue%1 = "
                               "?3, ZBValue%1 = ?4, LRValue%1 = ?5, SJValue%1 = ?6, JAValue%1 = ?7, JADJ%1 = ?8 WHERE "
                               "FID = ?9 AND WBS = ?10 AND PageNo = ?11")
                    .arg(n));
    }
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        dao::BulkStatement lines(db, QStringLiteral("SELECT DECount FROM SubList WHERE FID = ?1 AND WBS = ?2 ORDER BY "
                                                    "DECount"));
        lines.Bind(1, lngFID);
        lines.Bind(2, it.key());
        std::vector<int> counts;
        while (lines.Step()) counts.push_back(lines.Int(0));
        for (std::size_t k = 0; k < counts.size(); ++k) {
            const auto row = it.value().find(counts[k]);
            if (row == it.value().end()) continue;
            const FeeChain& c = row->second;
            dao::BulkStatement& s = *write[k % kPageColumns];
            const double values[] = {c.zj, c.xc, c.jj, c.zb, c.lr, c.sj, c.Total()};
            for (int i = 0; i < 7; ++i) s.Bind(i + 1, values[i]);
            if (c.value != 0)
                s.Bind(8, c.Total() / c.value);
            else
                s.Bind(8, platform::Variant::Null());
            s.Bind(9, lngFID);
            s.Bind(10, it.key());
            s.Bind(11, static_cast<int>(k / kPageColumns) + 1);
            s.Run();
        }
    }
}

// ---- GYBB08H ----------------------------------------------------------------------------

constexpr int kBalanceSheetColumns = 6;
const QString kBalanceSheetTotal = QStringLiteral("合  计");

struct BalanceSheetColumn {
    int page = 0, n = 0;
    bool total = false, shareShown = false;
    FeeChain chain;
    platform::Variant zjfl, xcfl, jjfl;
};

// The item estimate sheets of the file: per item its quota columns and its
// total column brought to the bill amount (the page rows' JAValue) and the
// item's share; the page rows' direct costs are the total column's.
void BalanceSheets(dao::Database& db, std::int32_t lngFID) {
    struct SheetItem {
        double amount = 0, jadj = 0;
        std::vector<BalanceSheetColumn> columns;
    };
    QMap<QString, SheetItem> items;
    {
        QStringList fields;
        for (int n = 1; n <= kBalanceSheetColumns; ++n)
            fields << QStringLiteral(
                          "Unit%1, Value%1, RCJ999_%1, DE999_%1, QTGC%1, ZJValue%1, XCValue%1, JJValue%1, "
                          "ZBValue%1, LRValue%1, SJValue%1, JAValue%1, ZJFL%1, XCFL%1, JJFL%1")
                          .arg(n);
        dao::BulkStatement read(db, QStringLiteral("SELECT WBS, PageNo, JAValue, JADJ, ") +
                                        fields.join(QStringLiteral(", ")) +
                                        QStringLiteral(" FROM GYBB08H WHERE FID = ?1 ORDER BY WBS, PageNo"));
        read.Bind(1, lngFID);
        constexpr int kPer = 15;
        while (read.Step()) {
            SheetItem& item = items[read.Text(0)];
            item.amount = BalanceNumber(read, 2);
            item.jadj = BalanceNumber(read, 3);
            for (int n = 1; n <= kBalanceSheetColumns; ++n) {
                const int at = 4 + (n - 1) * kPer;
                if (read.IsNull(at + 11)) continue;  // no quota line and no total here
                BalanceSheetColumn col;
                col.page = read.Int(1);
                col.n = n;
                col.total = !read.IsNull(at) && read.Text(at) == kBalanceSheetTotal;
                col.shareShown = !read.IsNull(at + 4);
                FeeChain& c = col.chain;
                c.value = BalanceNumber(read, at + 1);
                c.rcj = BalanceNumber(read, at + 2);
                c.de = BalanceNumber(read, at + 3);
                c.q = BalanceNumber(read, at + 4);
                c.zj = BalanceNumber(read, at + 5);
                c.xc = BalanceNumber(read, at + 6);
                c.jj = BalanceNumber(read, at + 7);
                c.zb = BalanceNumber(read, at + 8);
                c.lr = BalanceNumber(read, at + 9);
                c.sj = BalanceNumber(read, at + 10);
                auto rate = [&](int i) {
                    return read.IsNull(i) ? platform::Variant::Null() : platform::Variant(read.Double(i));
                };
                col.zjfl = rate(at + 12);
                col.xcfl = rate(at + 13);
                col.jjfl = rate(at + 14);
                item.columns.push_back(col);
            }
        }
    }
    if (items.isEmpty()) return;
    // The share of each item: the analysis row's (scaled with the amounts by
    // a coefficient adjustment) where the item is analysed, else table 03's.
    // The analysis row's other works hold its formula lines too, which the
    // sheets show in columns of their own.
    QHash<QString, double> shares;
    for (const char* share : {"QTGC FROM GYBB03", "QTGC - IFNULL(FmlValue, 0) FROM BD04_4H"}) {
        dao::BulkStatement read(
            db, QStringLiteral("SELECT WBS, %1 WHERE FID = ?1 AND DECount = 0").arg(QLatin1String(share)));
        read.Bind(1, lngFID);
        while (read.Step()) shares.insert(read.Text(0), BalanceNumber(read, 1));
    }
    std::array<std::unique_ptr<dao::BulkStatement>, kBalanceSheetColumns> write;
    for (int n = 1; n <= kBalanceSheetColumns; ++n)
        write[static_cast<std::size_t>(n - 1)] = std::make_unique<dao::BulkStatement>(
            db, QStringLiteral("UPDATE GYBB08H SET QTGC%1 = ?1, ZJValue%1 = ?2, XCValue%1 = ?3, JJValue%1 = ?4, "
                               "ZBValue%1 = ?5, LRValue%1 = ?6, SJValue%1 = ?7, ZJRCJ%1 = ?8, ZJDE%1 = ?9, HJValue%1 = "
                               "?10, JAValue%1 = ?11, JADJ%1 = ?12, ZJFL%1 = ?13, XCFL%1 = ?14, JJFL%1 = ?15 WHERE FID "
                               "= ?16 AND WBS = ?17 AND PageNo = ?18")
                    .arg(n));
    dao::BulkStatement head(db, QStringLiteral("UPDATE GYBB08H SET ZJRCJ = ?1, ZJDE = ?2 WHERE FID = ?3 AND WBS = ?4"));
    for (auto it = items.begin(); it != items.end(); ++it) {
        SheetItem& item = it.value();
        BalanceSheetColumn* total = nullptr;
        std::vector<FeeChain> rows;
        for (BalanceSheetColumn& col : item.columns) {
            if (col.total)
                total = &col;
            else
                rows.push_back(col.chain);
        }
        if (!total || item.amount == 0) continue;
        Analysis_BalanceItem(total->chain, rows, item.amount, shares.value(it.key(), total->chain.q));
        std::size_t r = 0;
        for (BalanceSheetColumn& col : item.columns) {
            if (!col.total) col.chain = rows[r++];
            const FeeChain& c = col.chain;
            dao::BulkStatement& s = *write[static_cast<std::size_t>(col.n - 1)];
            // The share stands in the total column, and in a quota column
            // only where the sheet shows one.
            if (col.total || col.shareShown)
                s.Bind(1, c.q);
            else
                s.Bind(1, platform::Variant::Null());
            const double values[] = {c.zj, c.xc, c.jj, c.zb, c.lr, c.sj, c.ZJRCJ(), c.ZJDE(), c.HJ()};
            for (int i = 0; i < 9; ++i) s.Bind(i + 2, values[i]);
            s.Bind(11, col.total ? item.amount : c.Total());
            if (col.total)
                s.Bind(12, item.jadj);
            else if (c.value != 0)
                s.Bind(12, c.Total() / c.value);
            else
                s.Bind(12, platform::Variant::Null());
            // 其他直接费 and 现场经费 stand on the quota's base price (the direct
            // cost when the option charges the fees on it), 间接费 on 定额直接工程费
            // (直接工程费), as the computation charged them.
            const bool onDirect = basMain::intZJQF == 1;
            const double feeBase = onDirect ? c.rcj : c.de;
            s.Bind(13, Analysis_SheetRate(col.zjfl, c.zj, feeBase));
            s.Bind(14, Analysis_SheetRate(col.xcfl, c.xc, feeBase));
            s.Bind(15, Analysis_SheetRate(col.jjfl, c.jj, onDirect ? c.ZJRCJ() : c.ZJDE()));
            s.Bind(16, lngFID);
            s.Bind(17, it.key());
            s.Bind(18, col.page);
            s.Run();
        }
        head.Bind(1, total->chain.ZJRCJ());
        head.Bind(2, total->chain.ZJDE());
        head.Bind(3, lngFID);
        head.Bind(4, it.key());
        head.Run();
    }
}

}  // namespace

void Analysis_BalanceItem(FeeChain& item, std::vector<FeeChain>& rows, double amount, double share) {
    // The rows' totals by the item's ratio; each row's fees carry its change.
    const double base = item.rcj + item.Fees();
    const double ratio = base != 0 ? (amount - share) / base : 1.0;
    double dzj = 0, dxc = 0, djj = 0, dzb = 0, dlr = 0, dsj = 0;
    for (FeeChain& r : rows) {
        const double fees = r.Fees();
        if (fees == 0) continue;
        const double target = r.Total() * ratio;
        const FeeChain before = r;
        r.ScaleFees((target - r.rcj - r.q) / fees);
        dzj += r.zj - before.zj;
        dxc += r.xc - before.xc;
        djj += r.jj - before.jj;
        dzb += r.zb - before.zb;
        dlr += r.lr - before.lr;
        dsj += r.sj - before.sj;
    }
    item.q = share;
    item.zj += dzj;
    item.xc += dxc;
    item.jj += djj;
    item.zb += dzb;
    item.lr += dlr;
    item.sj += dsj;
    // What is left over the item's own fees.
    const double fees = item.Fees();
    const double gap = amount - item.Total();
    if (fees != 0 && gap != 0) item.ScaleFees(1 + gap / fees);
}

platform::Variant Analysis_SheetRate(const platform::Variant& rate, double fee, double base) {
    if (rate.IsMissing() || base == 0) return rate;
    const double stated = rate.ToDouble();
    if (std::abs(base * stated / 100 - fee) <= 1e-9 * std::max(1.0, std::abs(fee))) return rate;
    return platform::Variant(fee / base * 100);
}

void Analysis_Formulas(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::Database& data = *db.Database();
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID},
                                              {QStringLiteral("First"), compute::kFmlDECount}};
    data.Execute(QStringLiteral("UPDATE BD04_4H SET QTGC = IFNULL(JAValue, 0), FmlValue = IFNULL(JAValue, 0), [Value] = "
                                "1, JADJ = IFNULL(JAValue, 0) WHERE FID = :FID AND DECount >= :First"),
                 p);
    data.Execute(QStringLiteral("UPDATE BD04_4H SET FmlValue = s.F, QTGC = IFNULL(BD04_4H.QTGC, 0) + s.F FROM (SELECT "
                                "WBS, SUM(FmlValue) AS F FROM BD04_4H WHERE FID = :FID AND DECount >= :First GROUP BY "
                                "WBS) AS s WHERE BD04_4H.FID = :FID AND BD04_4H.DECount = 0 AND BD04_4H.WBS = s.WBS"),
                 p);
    data.Execute(
        QStringLiteral("UPDATE BD04_4H SET FmlValue = 0 WHERE FID = :FID AND DECount = 0 AND FmlValue IS NULL"), p);
}

void Analysis_Balance(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::Database& data = *db.Database();
    const QHash<QString, std::map<int, FeeChain>> rows = BalanceAnalysis(data, lngFID);
    BalancePages(data, lngFID, rows);
    BalanceSheets(data, lngFID);
}

}  // namespace bill

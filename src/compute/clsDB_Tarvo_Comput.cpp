// The data-access steps of the cost computation: quantities of the consumption
// rows, the item resource lists and their roll-up to the chapters, table 02 with
// its auxiliary production, machine-shift split and losses, unit prices and amounts.
// Values are bound (":FID", ":WBS"), so a statement keeps one prepared text.

#include "compute/clsDB_Tarvo_Comput.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "adjust/TZDE_Batch.h"
#include "compute/ComputParams.h"
#include "compute/ItemKeys.h"
#include "database/Kinds.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Crosstab.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/App.h"

namespace {

using Params = QHash<QString, platform::Variant>;

using compute::ItemCondition;
using compute::Of;

// The eight per-shift quantities of a machine, in the order of their codes.
const char* const kShiftColumns[] = {"DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269"};

// "SUM(<table>.DE3*<factor>) AS DE3, …" for the eight columns.
QString ShiftSums(const char* table, const char* factor) {
    QStringList sums;
    for (const char* c : kShiftColumns)
        sums
            << QStringLiteral("SUM(%1.%2*%3) AS %2").arg(QLatin1String(table), QLatin1String(c), QLatin1String(factor));
    return sums.join(QStringLiteral(", "));
}

// The code of a sum's alias: "DE265" gives 265.
std::int32_t ShiftCode(const char* column) { return QString::fromLatin1(column).mid(2).toInt(); }

// Adds value to the quantity column of the row that tbl (a table recordset on
// its primary key) finds for key, adding the row (key columns set) when missing.
void AddTo(dao::Recordset& tbl, const QVariantList& key, const QStringList& keyColumns, const QString& column,
           double value) {
    tbl.Seek(QStringLiteral("="), key);
    if (tbl.NoMatch()) {
        tbl.AddNew();
        for (int i = 0; i < keyColumns.size(); ++i) tbl.Fields(keyColumns[i]) = platform::Variant::FromQVariant(key[i]);
        tbl.Fields(column) = platform::Variant(value);
    } else {
        tbl.Edit();
        tbl.Fields(column) = platform::Variant(tbl.Fields(column).Value().ToDouble() + value);
    }
    tbl.Update();
}

// A sum of a row that adds something: neither empty nor 0.
bool Adds(const platform::Variant& sum) { return !sum.IsMissing() && sum.ToDouble() != 0; }

}  // namespace

// ---- resource lists and roll-up ---------------------------------------------

void compute::Value_SetSL(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = QStringLiteral(
                         "UPDATE [Value] INNER JOIN SubList ON [Value].DEID = SubList.DEID SET [Value].SLValue = "
                         "FORMAT([Value].TZDEValue * SubList.Value,'0.000') WHERE [Value].FID = :FID") +
                     ItemCondition(strWBS, "SubList.WBS");
    db.Database()->Execute(strSQL, Of(lngFID, strWBS));
}

void compute::RCJList_08_Insert(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const QString& strWBS) {
    QString strSQL;
    db.DeleteFrom(QStringLiteral("RCJList_08"), lngFID, strWBS);
    if (!Kinds::FileOf(Kinds::ToInt(type)).bidSection) {
        strSQL = QStringLiteral(
            "INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue) SELECT SubList.FID, SubList.WBS, [Value].RCJCode, "
            "Sum([Value].SLValue) AS SLValue FROM SubList INNER JOIN [Value] ON SubList.DEID = [Value].DEID "
            "WHERE [Value].FID = :FID AND [Value].TZDEValue <> 0");
    } else {
        // A bid item of quantity 0 keeps its resources, at quantity 0.
        strSQL = QStringLiteral(
            "INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue) SELECT SubList.FID, SubList.WBS, [Value].RCJCode, "
            "Sum(iif(List.SLValue1=0, 0, [Value].SLValue)) AS SLValue FROM SubList INNER JOIN List ON "
            "SubList.FID = List.FID AND SubList.WBS = List.WBS INNER JOIN [Value] ON SubList.DEID = [Value].DEID "
            "WHERE [Value].FID = :FID AND [Value].TZDEValue <> 0");
    }
    strSQL +=
        ItemCondition(strWBS, "SubList.WBS") + QStringLiteral(" GROUP BY SubList.FID, SubList.WBS, [Value].RCJCode");
    db.Database()->Execute(strSQL, Of(lngFID, strWBS));
}

bool compute::RCJList_08_Insert(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const TZDE_Batch& batch,
                                RCJList_08_Rows* written) {
    if (Kinds::FileOf(Kinds::ToInt(type)).bidSection || batch.quantitiesFID != lngFID || !batch.quantitiesDone)
        return false;
    // The file's rows with TZDEValue not 0. Their lines are the file's, every
    // one with its item code.
    struct Part {
        std::int64_t rowid;
        std::int32_t item;  // index into codes
        std::int32_t code;
        std::optional<double> sl;
    };
    std::vector<Part> parts;
    std::vector<QByteArray> codes;  // the item codes, each once
    QHash<QByteArray, std::int32_t> itemOf;
    parts.reserve(batch.RowCount());
    for (const TZDE_Line& line : batch.lines) {
        vb::ProgressPoint();
        if (line.FID != lngFID || line.WBS.isNull()) return false;
        QByteArray wbs = line.WBS.toUtf8();
        auto item = itemOf.constFind(wbs);
        if (item == itemOf.cend()) {
            item = itemOf.insert(wbs, static_cast<std::int32_t>(codes.size()));
            codes.push_back(std::move(wbs));
        }
        for (const TZDE_Row& r : line.rows)
            if (r.fid == lngFID && r.tzde && *r.tzde != 0) parts.push_back({r.rowid, *item, r.code, r.slStored});
    }
    // The rows gathered by item (a counting sort: no hash or sort over all
    // 384,000 rows of a large file), the items taken by code (its bytes, as
    // the table compares texts), and an item's rows by RCJCode, then in table
    // order (rowid): the order the grouped statement writes its rows in and
    // adds them up in.
    std::vector<std::size_t> start(codes.size() + 1, 0);
    for (const Part& part : parts) ++start[static_cast<std::size_t>(part.item) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<Part> byItem(parts.size());
    {
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        for (const Part& part : parts) byItem[next[static_cast<std::size_t>(part.item)]++] = part;
    }
    parts = {};
    std::vector<std::int32_t> order(codes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return codes[static_cast<std::size_t>(a)] < codes[static_cast<std::size_t>(b)];
    });
    // One sum per item code and RCJCode. Null quantities add nothing; a code
    // with none but Null ones sums to Null.
    using Sum = RCJList_08_Rows::Row;
    std::vector<Sum> sums;
    sums.reserve(byItem.size());
    for (const std::int32_t item : order) {
        vb::ProgressPoint();
        const auto first = byItem.begin() + static_cast<std::ptrdiff_t>(start[static_cast<std::size_t>(item)]);
        const auto last = byItem.begin() + static_cast<std::ptrdiff_t>(start[static_cast<std::size_t>(item) + 1]);
        std::sort(first, last,
                  [](const Part& a, const Part& b) { return a.code != b.code ? a.code < b.code : a.rowid < b.rowid; });
        for (auto part = first; part != last; ++part) {
            if (part == first || part->code != (part - 1)->code) sums.push_back({item, part->code, std::nullopt});
            std::optional<double>& sum = sums.back().sl;
            if (part->sl) sum = sum.value_or(0.0) + *part->sl;
        }
    }
    db.DeleteFrom(QStringLiteral("RCJList_08"), lngFID, QString());
    dao::BulkRows::Insert(*db.Database(), QStringLiteral("RCJList_08"), {"FID", "WBS", "RCJCode", "SLValue"})
        .RunBatch(sums, [&](dao::BulkStatement& s, int first, const Sum& row) {
            const QByteArray& wbs = codes[static_cast<std::size_t>(row.item)];
            s.BindFrom(first, lngFID, std::string_view(wbs.constData(), static_cast<std::size_t>(wbs.size())),
                       row.code, row.sl);
        });
    if (written) {
        written->rows = std::move(sums);
        written->items = std::move(codes);
    }
    return true;
}

std::shared_ptr<dao::Recordset> compute::RCJList_08_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = QStringLiteral(
        "SELECT RCJList_08.*, List_DEDJ.Name, List_DEDJ.Unit FROM RCJList_08 INNER JOIN List_DEDJ ON "
        "RCJList_08.RCJCode = List_DEDJ.Code WHERE FID = :FID AND WBS = :WBS ORDER BY RCJCode Mod 1000, RCJCode");
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset,
                                           {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), strWBS}});
    dao::rs_Count(rs.get());
    return rs;
}

void compute::RCJList_02_Insert(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const RCJList_08_Rows* rows) {
    (void)type;  // every file kind rolls up alike
    // The work table stays empty: the roll-up runs in memory over the item
    // totals read once, and only the chapter rows are written.
    db.Database()->Execute(QStringLiteral("DELETE FROM RCJList_02_Temp"));
    // The chapter rows go first: a roll-up that ends on a missing parent leaves
    // the file without chapter quantities rather than with those of the last run.
    db.DeleteFrom(QStringLiteral("RCJList_02"), lngFID);
    // Item codes compare as the NOCASE keys do (compute::FoldedCode).
    using compute::FoldedCode;
    // The file's items: parent (its index, -1 when the list lacks it), level,
    // and the rank of the item's code in code order.
    struct Item {
        QString parent;  // null: no parent
        int up = -1;
        std::optional<int> cls;
        int rank = 0;
    };
    std::vector<Item> items;
    QHash<QByteArray, int> itemOf;
    {
        std::vector<QByteArray> keys;
        const dao::RowsOf file =
            dao::RowsOfValue(*db.Database(), QStringLiteral("List"), QStringLiteral("FID"), lngFID);
        dao::BulkStatement read(*db.Database(),
                                QStringLiteral("SELECT WBS, Parent, Class FROM List WHERE ") + file.where);
        read.Bind(1, lngFID);
        file.BindRange(read);
        while (read.Step()) {
            vb::ProgressPoint();
            keys.push_back(FoldedCode(read.Text(0)));
            itemOf.insert(keys.back(), static_cast<int>(items.size()));
            items.push_back({read.Text(1), -1, read.IsNull(2) ? std::nullopt : std::optional<int>(read.Int(2))});
        }
        std::vector<int> byCode(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            byCode[i] = static_cast<int>(i);
            if (!items[i].parent.isNull()) items[i].up = itemOf.value(FoldedCode(items[i].parent), -1);
        }
        std::sort(byCode.begin(), byCode.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        for (std::size_t r = 0; r < byCode.size(); ++r) items[byCode[r]].rank = static_cast<int>(r);
    }
    // The work rows: the item totals by item and code, then the rows added for
    // parents, in that order (their levels in ofClass below).
    struct Work {
        QString wbs;
        std::int32_t code;
        int item;
        std::optional<double> value;
    };
    auto keyOf = [](int item, std::int32_t code) {
        return (static_cast<quint64>(static_cast<quint32>(item)) << 32) | static_cast<quint32>(code);
    };
    std::vector<Work> work;
    // The work rows of the items that are some item's parent, by item and code:
    // only they take the sums of the level below. The rows of the other items
    // (most of a file's rows, on its subsections) only add to their parents.
    QHash<quint64, std::size_t> rowOf;
    std::vector<char> isParent(items.size(), 0);
    for (const Item& item : items)
        if (item.up >= 0) isParent[static_cast<std::size_t>(item.up)] = 1;
    {
        // Room for the item rows and half as many again for the rows of parents,
        // so that the list does not grow row by row on a file of 40,000 items.
        std::size_t n = rows ? rows->rows.size() : 0;
        if (!rows) {
            dao::BulkStatement count(*db.Database(), QStringLiteral("SELECT count(*) FROM RCJList_08 WHERE FID = ?1"));
            count.Bind(1, lngFID);
            n = count.Step() ? static_cast<std::size_t>(count.Int64(0)) : 0;
        }
        work.reserve(n + n / 2);
    }
    // The work rows of each level from 1, in work order: a level's pass walks
    // its own rows, not the whole list (most of a large file's rows are those
    // of its subsections, walked once). The deepest level is the last.
    std::vector<std::vector<std::uint32_t>> ofClass;
    // The item rows in the order of the table's key (item code, then RCJCode).
    QString last;
    int item = -1;
    auto take = [&](const QString& wbs, std::int32_t code, std::optional<double> value) {
        if (last.isNull() || wbs != last) {
            item = itemOf.value(FoldedCode(wbs), -1);
            last = wbs;
        }
        if (item < 0) return;
        const std::optional<int> cls = items[item].cls;
        if (isParent[static_cast<std::size_t>(item)]) rowOf.insert(keyOf(item, code), work.size());
        if (cls && *cls >= 1) {
            if (static_cast<std::size_t>(*cls) >= ofClass.size()) ofClass.resize(static_cast<std::size_t>(*cls) + 1);
            ofClass[static_cast<std::size_t>(*cls)].push_back(static_cast<std::uint32_t>(work.size()));
        }
        // The rows of one item share one copy of its code.
        work.push_back({last, code, item, value});
    };
    if (rows) {
        // Each item's rows lie together, by code; the items are taken by their
        // codes as the key compares them (ASCII letters folded).
        std::vector<std::size_t> first(rows->items.size(), 0), end(rows->items.size(), 0);
        for (std::size_t r = 0; r < rows->rows.size(); ++r) {
            const auto i = static_cast<std::size_t>(rows->rows[r].item);
            if (end[i] == 0) first[i] = r;
            end[i] = r + 1;
        }
        std::vector<QByteArray> keys;
        keys.reserve(rows->items.size());
        for (const QByteArray& code : rows->items) keys.push_back(FoldedCode(code));
        std::vector<std::size_t> order(rows->items.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        for (const std::size_t i : order) {
            vb::ProgressPoint();
            const QString wbs = QString::fromUtf8(rows->items[i]);
            for (std::size_t r = first[i]; r < end[i]; ++r) take(wbs, rows->rows[r].code, rows->rows[r].sl);
        }
    } else {
        dao::BulkStatement read(*db.Database(),
                                QStringLiteral("SELECT WBS, RCJCode, SLValue FROM RCJList_08 WHERE FID = "
                                               "?1 ORDER BY WBS, RCJCode"));
        read.Bind(1, lngFID);
        while (read.Step()) take(read.Text(0), read.Int(1), read.Number(2));
    }
    // Level by level from the deepest: the sums of level c per (parent, code),
    // each added up in the order of the work rows, replace the parent's row of
    // the code or make it (level c - 1, its parent from the list). A quantity
    // the parent held from its own quota lines is replaced, not added to. The
    // sums are all taken before any is written.
    struct Sum {
        int parent;
        std::int32_t code;
        QString text;  // the parent's code as its child names it
        std::optional<double> value;
    };
    for (int c = static_cast<int>(ofClass.size()) - 1; c >= 2; --c) {
        std::vector<Sum> sums;
        QHash<quint64, std::size_t> sumOf;
        const QString* missing = nullptr;
        for (const std::uint32_t at : ofClass[static_cast<std::size_t>(c)]) {
            vb::ProgressPoint();
            const Work& w = work[at];
            const Item& item = items[w.item];
            if (item.up < 0) {
                // The first missing parent in code order, an empty one first.
                if (!missing ||
                    (!missing->isNull() && (item.parent.isNull() || FoldedCode(item.parent) < FoldedCode(*missing))))
                    missing = &item.parent;
                continue;
            }
            const quint64 key = keyOf(item.up, w.code);
            auto s = sumOf.constFind(key);
            if (s == sumOf.constEnd()) {
                s = sumOf.insert(key, sums.size());
                sums.push_back({item.up, w.code, item.parent, std::nullopt});
            }
            std::optional<double>& sum = sums[*s].value;
            if (w.value) sum = sum ? *sum + *w.value : *w.value;
        }
        if (missing) {
            vb::MsgBox(QStringLiteral("No WBS=") + *missing);
            return;
        }
        std::sort(sums.begin(), sums.end(), [&](const Sum& a, const Sum& b) {
            return a.parent != b.parent ? items[a.parent].rank < items[b.parent].rank : a.code < b.code;
        });
        for (Sum& s : sums) {
            const quint64 key = keyOf(s.parent, s.code);
            if (const auto row = rowOf.constFind(key); row != rowOf.constEnd()) {
                work[*row].value = s.value;
                continue;
            }
            rowOf.insert(key, work.size());
            ofClass[static_cast<std::size_t>(c) - 1].push_back(static_cast<std::uint32_t>(work.size()));
            work.push_back({std::move(s.text), s.code, s.parent, s.value});
        }
    }
    // The chapters, in the order of the work rows.
    if (ofClass.size() <= 2) return;
    dao::BulkStatement insert(*db.Database(), QStringLiteral("INSERT INTO RCJList_02 (FID, WBS, RCJCode, SLValue) "
                                                             "VALUES (?1, ?2, ?3, ?4)"));
    insert.Bind(1, lngFID);
    insert.RunBatch(ofClass[2], [&](dao::BulkStatement& s, std::uint32_t at) {
        const Work& w = work[at];
        s.Bind(2, w.wbs);
        s.Bind(3, w.code);
        s.Bind(4, w.value);
        return true;
    });
}

void compute::GY02_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
        "INSERT INTO GYBB02 (FID, RCJCode, SLValue) SELECT FID, RCJCode, Sum(RCJList_02.SLValue) AS SLValue "
        "FROM RCJList_02 WHERE FID = :FID GROUP BY FID, RCJCode");
    db.Database()->Execute(strSQL, Of(lngFID));
}

void compute::GY02_Sum(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("UPDATE GYBB02 SET SLValue=SLValue+SLValue_QT+SLValue_FZ WHERE FID = :FID");
    db.Database()->Execute(strSQL, Of(lngFID));
}

// ---- machine shifts ----------------------------------------------------------

void compute::RCJList_02_JXCLInsert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const auto tbl = db.Table_Get(QStringLiteral("RCJList_02"));
    strSQL = QStringLiteral("SELECT WBS, ") + ShiftSums("DEJX", "SLValue") +
             QStringLiteral(
                 " FROM DEJX INNER JOIN RCJList_02 ON DEJX.JXCode = RCJList_02.RCJCode WHERE RCJList_02.FID = :FID "
                 "GROUP BY WBS");
    const auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, Of(lngFID));
    const QStringList key{QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("RCJCode")};
    for (; !rs->IsEOF(); rs->MoveNext()) {
        vb::ProgressPoint();
        const QString wbs = rs->Fields(QStringLiteral("WBS")).Value().ToString();
        for (const char* c : kShiftColumns) {
            const platform::Variant sum = rs->Fields(QLatin1String(c)).Value();
            if (Adds(sum)) AddTo(*tbl, {lngFID, wbs, ShiftCode(c)}, key, QStringLiteral("SLValue"), sum.ToDouble());
        }
    }
}

namespace {

// Value_JXCL_Insert's last step: prices Value_JXCL from List_DJ (unless
// blnPrice is False: the rows were priced as they were added) and writes
// RGValue_JX (code 3) and CLValue_JX (the others) of the lines; an error ends it.
void Value_JXCL_SetJE(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ, bool blnPrice) {
    QString strSQL;
    const Params file = Of(lngFID);
    strSQL = QStringLiteral("UPDATE Value_JXCL SET JEValue = 0 WHERE SLValue=0 AND FID = :FID");
    db.Database()->Execute(strSQL, file);
    if (blnPrice) {
        Params both = file;
        both.insert(QStringLiteral("DJ"), lngFID_DJ);
        strSQL = QStringLiteral(
            "UPDATE Value_JXCL INNER JOIN List_DJ ON Value_JXCL.RCJCode = List_DJ.Code SET Value_JXCL.JEValue = "
            "Value_JXCL.SLValue * List_DJ.Value WHERE Value_JXCL.FID = :FID AND List_DJ.FID = :DJ");
        db.Database()->Execute(strSQL, both);
    }
    // Crew labour (code 3) into RGValue_JX, fuel, energy and water into CLValue_JX,
    // both in one pass over the rows in key order (DEID, RCJCode), so each sum
    // adds the same rows in the same order as a pass per column; an empty sum
    // (no priced row) leaves the column as it is (the 0 of the reset).
    strSQL = QStringLiteral(
        "UPDATE SubList SET RGValue_JX = IFNULL(s.RG, RGValue_JX), CLValue_JX = IFNULL(s.CL, CLValue_JX) FROM "
        "(SELECT DEID, Sum(CASE WHEN RCJCode = 3 THEN JEValue END) AS RG, Sum(CASE WHEN RCJCode <> 3 THEN JEValue "
        "END) AS CL FROM Value_JXCL WHERE FID = :FID GROUP BY DEID) AS s WHERE SubList.DEID = s.DEID AND (s.RG IS "
        "NOT NULL OR s.CL IS NOT NULL)");
    db.Database()->Execute(strSQL, file);
}

}  // namespace

void compute::Value_JXCL_Insert(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ) {
    QString strSQL;
    // Every statement may fail on its own; the next one runs.
    auto skipping = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    const Params file = Of(lngFID);
    bool cleared = false;
    skipping([&] {
        db.DeleteFrom(QStringLiteral("Value_JXCL"), lngFID);
        cleared = true;
    });
    // Per line, the shift costs and the eight per-shift quantities of its
    // machines from table 11 of the unit-price file, summed by one statement
    // and read once: the line's fixed costs and taxes, then one row per code
    // whose sum adds something (neither empty nor 0), by DEID and code.
    struct Sums {
        std::int64_t deid;
        std::optional<double> values[2 + std::size(kShiftColumns)];  // BBValue, SJValue, DE3 .. DE269
        std::optional<double> rg, cl;                                // the priced crew labour and the rest
    };
    std::vector<Sums> lines;
    bool read = false;
    skipping([&] {
        strSQL = QStringLiteral(
                     "SELECT [Value].DEID AS DEID, SUM(GYBB11.FYBBValue*SLValue) AS BBValue, "
                     "SUM(GYBB11.SJValue*SLValue) AS SJValue, ") +
                 ShiftSums("GYBB11", "SLValue") +
                 QStringLiteral(
                     " FROM [Value] CROSS JOIN GYBB11 ON GYBB11.JXCode = [Value].RCJCode WHERE [Value].FID = ?1 "
                     "AND GYBB11.FID = ?2 GROUP BY [Value].DEID");
        dao::BulkStatement s(*db.Database(), strSQL);
        s.BindAll(lngFID, lngFID_DJ);
        while (s.Step()) {
            vb::ProgressPoint();
            Sums line{s.Int64(0), {}, {}, {}};
            for (int i = 0; i < static_cast<int>(std::size(line.values)); ++i) line.values[i] = s.Number(1 + i);
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end(), [](const Sums& a, const Sums& b) { return a.deid < b.deid; });
        read = true;
    });
    // The rows are priced as they are added (JEValue = SLValue x the price of
    // the code in List_DJ of the unit-price file, Null without a price row).
    bool priced = false;
    if (read)
        skipping([&] {
            QHash<std::int32_t, std::optional<double>> prices;
            {
                dao::BulkStatement s(*db.Database(), QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = ?1"));
                s.Bind(1, lngFID_DJ);
                while (s.Step()) prices.insert(s.Int(0), s.Number(1));
            }
            // One row per line and code whose sum adds something.
            struct Row {
                std::int64_t deid;
                std::int32_t code;
                double value;
                std::optional<double> je;
            };
            std::vector<Row> rows;
            for (Sums& line : lines) {
                for (int k = 0; k < static_cast<int>(std::size(kShiftColumns)); ++k) {
                    const std::optional<double>& v = line.values[2 + k];
                    if (!v || *v == 0) continue;
                    const std::int32_t code = ShiftCode(kShiftColumns[k]);
                    const auto price = prices.constFind(code);
                    const std::optional<double> je =
                        price == prices.cend() || !*price ? std::nullopt : std::optional<double>(*v * **price);
                    rows.push_back({line.deid, code, *v, je});
                    // The line's sums over its rows in code order, as a grouped
                    // sum over the table's key (DEID, RCJCode) adds them.
                    std::optional<double>& sum = code == 3 ? line.rg : line.cl;
                    if (je) sum = sum.value_or(0.0) + *je;
                }
            }
            dao::BulkRows::Insert(*db.Database(), QStringLiteral("Value_JXCL"),
                                  {"FID", "DEID", "RCJCode", "SLValue", "JEValue"})
                .RunBatch(rows, [&](dao::BulkStatement& s, int first, const Row& row) {
                    s.BindFrom(first, lngFID, row.deid, row.code, row.value, row.je);
                });
            priced = cleared;
        });
    if (priced) {
        // The file's rows are exactly the ones just added, all of a quantity
        // other than 0: every line of the file gets its four columns in one
        // pass, 0 where it has nothing (fixed costs and taxes as summed, Null
        // with no cost in table 11; crew and fuel 0 without a priced row), and
        // only the lines whose values change are written.
        bool written = false;
        skipping([&] {
            struct Line {
                std::int64_t deid;
                std::optional<double> bb, sj, rg, cl;
            };
            std::vector<Line> changed;
            dao::BulkStatement s(*db.Database(),
                                 QStringLiteral("SELECT DEID, BBValue_JX, SJValue_JX, RGValue_JX, CLValue_JX FROM "
                                                "SubList WHERE FID = ?1 ORDER BY DEID"));
            s.Bind(1, lngFID);
            auto same = [](const std::optional<double>& a, const std::optional<double>& b) {
                return a.has_value() == b.has_value() && (!a || *a == *b);
            };
            auto sums = lines.cbegin();
            std::size_t matched = 0;
            while (s.Step()) {
                vb::ProgressPoint();
                const std::int64_t deid = s.Int64(0);
                while (sums != lines.cend() && sums->deid < deid) ++sums;
                Line line{deid, 0.0, 0.0, 0.0, 0.0};
                if (sums != lines.cend() && sums->deid == deid) {
                    ++matched;
                    line.bb = sums->values[0];
                    line.sj = sums->values[1];
                    line.rg = sums->rg.value_or(0.0);
                    line.cl = sums->cl.value_or(0.0);
                }
                if (!same(line.bb, s.Number(1)) || !same(line.sj, s.Number(2)) || !same(line.rg, s.Number(3)) ||
                    !same(line.cl, s.Number(4)))
                    changed.push_back(line);
            }
            // A line of the split that is not one of the file's (its rows carry
            // the file, the line another) is left to the statements below.
            if (matched != lines.size()) return;
            dao::BulkRows::Update(*db.Database(), QStringLiteral("SubList"), QStringLiteral("DEID"),
                                  {"BBValue_JX", "SJValue_JX", "RGValue_JX", "CLValue_JX"})
                .RunBatch(changed, [](dao::BulkStatement& u, int first, const Line& line) {
                    u.BindFrom(first, line.deid, line.bb, line.sj, line.rg, line.cl);
                });
            written = true;
        });
        if (written) return;
    }
    // Else the columns are cleared, the sums written, and the pricing
    // statement prices whatever rows the file has (all of them when the old
    // rows could not be removed or the rows not added).
    skipping([&] {
        strSQL = QStringLiteral(
            "UPDATE SubList SET BBValue_JX = 0, SJValue_JX = 0, RGValue_JX = 0, CLValue_JX = 0 WHERE FID = :FID");
        db.Database()->Execute(strSQL, file);
    });
    if (read)
        skipping([&] {
            dao::BulkStatement(*db.Database(),
                               QStringLiteral("UPDATE SubList SET BBValue_JX = ?2, SJValue_JX = ?3 WHERE DEID = ?1"))
                .RunBatch(lines, [](dao::BulkStatement& s, const Sums& line) {
                    s.BindAll(line.deid, line.values[0], line.values[1]);
                });
        });
    skipping([&] { Value_JXCL_SetJE(db, lngFID, lngFID_DJ, !priced); });
}

// ---- auxiliary production ------------------------------------------------------

std::shared_ptr<dao::Recordset> compute::SLValue_FZ_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ) {
    QString strSQL = QStringLiteral(
        "SELECT CL_GYBB02.RCJCode, Sum(CL_GYBB02.SLValue*GYBB02.SLValue) AS SLValue_FZ FROM CL_GYBB02 INNER JOIN "
        "GYBB02 ON CL_GYBB02.Code=GYBB02.RCJCode WHERE GYBB02.FID=:FID AND CL_GYBB02.FID=:DJ GROUP BY "
        "CL_GYBB02.RCJCode");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot,
                                        {{QStringLiteral("FID"), lngFID}, {QStringLiteral("DJ"), lngFID_DJ}});
}

std::shared_ptr<dao::Recordset> compute::SLValue_FZ2_Load(clsDB_Tarvo& db, std::int32_t lngFID,
                                                          std::int32_t lngFID_DJ) {
    QString strSQL = QStringLiteral(
        "SELECT CL_GYBB02.RCJCode, Sum(CL_GYBB02.SLValue*GYBB02.SLValue_FZ) AS SLValue_FZ FROM CL_GYBB02 INNER JOIN "
        "GYBB02 ON CL_GYBB02.Code=GYBB02.RCJCode WHERE GYBB02.FID=:FID AND CL_GYBB02.FID=:DJ GROUP BY "
        "CL_GYBB02.RCJCode");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot,
                                        {{QStringLiteral("FID"), lngFID}, {QStringLiteral("DJ"), lngFID_DJ}});
}

void compute::GY02_JXCLInsert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const auto tbl = db.Table_Get(QStringLiteral("GYBB02"));
    strSQL = QStringLiteral("SELECT ") + ShiftSums("DEJX", "SLValue_FZ") +
             QStringLiteral(" FROM DEJX INNER JOIN GYBB02 ON DEJX.JXCode = GYBB02.RCJCode WHERE GYBB02.FID=:FID");
    const auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, Of(lngFID));
    if (rs->IsEOF()) return;
    const QStringList key{QStringLiteral("FID"), QStringLiteral("RCJCode")};
    for (const char* c : kShiftColumns) {
        const platform::Variant sum = rs->Fields(QLatin1String(c)).Value();
        if (Adds(sum)) AddTo(*tbl, {lngFID, ShiftCode(c)}, key, QStringLiteral("SLValue_FZ"), sum.ToDouble());
    }
}

// ---- extra labour days and losses ------------------------------------------------

std::shared_ptr<dao::Recordset> compute::SLValue_ZG_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_FL) {
    QString strSQL = QStringLiteral(
        "SELECT Sum([Value].SLValue) AS SLValue_ZG FROM [Value] INNER JOIN SubList ON [Value].DEID = SubList.DEID "
        "INNER JOIN List_FL ON SubList.FLNo = List_FL.Code WHERE [Value].FID=:FID AND RCJCode = 1 AND "
        "List_FL.Value13 <> 0 AND List_FL.FID = :FL GROUP BY [Value].RCJCode");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot,
                                        {{QStringLiteral("FID"), lngFID}, {QStringLiteral("FL"), lngFID_FL}});
}

void compute::GY02_SHComput(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ) {
    QString strSQL;
    const Params both{{QStringLiteral("FID"), lngFID}, {QStringLiteral("DJ"), lngFID_DJ}};
    strSQL = QStringLiteral(
        "UPDATE GYBB02 INNER JOIN DECL ON GYBB02.RCJCode = DECL.Code SET GYBB02.SHRate = DECL.SHRate "
        "WHERE GYBB02.FID=:FID");
    db.Database()->Execute(strSQL, Of(lngFID));
    strSQL = QStringLiteral(
        "UPDATE GYBB02 INNER JOIN GYBB09 ON GYBB02.RCJCode = GYBB09.Code SET GYBB02.SHRate = GYBB09.SHRate + "
        "GYBB09.ZXRate * (GYBB09.ZXCount - 1) WHERE GYBB02.FID=:FID AND GYBB09.FID = :DJ");
    db.Database()->Execute(strSQL, both);
    strSQL = QStringLiteral(
        "UPDATE GYBB02 SET SLValue_SH = FORMAT(SLValue * SHRate * 0.01, '0.000'), SLValue = FORMAT(SLValue * "
        "(1 + SHRate * 0.01), '0.000') WHERE FID=:FID AND NOT ISNULL(SHRate)");
    db.Database()->Execute(strSQL, Of(lngFID));
}

// ---- unit prices and amounts ----------------------------------------------------

void compute::RCJList_08_SetDJ(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ, const QString& strWBS) {
    QString strSQL;
    Params p = Of(lngFID, strWBS);
    p.insert(QStringLiteral("DJ"), lngFID_DJ);
    strSQL = QStringLiteral(
                 "UPDATE RCJList_08 INNER JOIN List_DJ ON RCJList_08.RCJCode = List_DJ.Code SET RCJList_08.DJValue = "
                 "List_DJ.Value WHERE RCJList_08.FID = :FID AND List_DJ.FID = :DJ") +
             ItemCondition(strWBS, "RCJList_08.WBS");
    // The whole file a range of rows at a time: each row takes its code's price.
    if (strWBS.isEmpty())
        dao::ExecuteByRowRanges(
            *db.Database(), QStringLiteral("RCJList_08"), QStringLiteral("FID"), lngFID,
            QString(strSQL).replace(QStringLiteral("RCJList_08.FID = :FID"),
                                    dao::RowRange(QStringLiteral("RCJList_08"), QStringLiteral("FID"))),
            p);
    else
        db.Database()->Execute(strSQL, p);
}

void compute::RCJList_08_SetTZDJ(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL =
        QStringLiteral(
            "UPDATE RCJList_08 INNER JOIN TZDJ ON RCJList_08.FID = TZDJ.FID AND RCJList_08.WBS = TZDJ.WBS AND "
            "RCJList_08.RCJCode = TZDJ.RCJCode SET RCJList_08.DJValue = TZDJ.Value WHERE RCJList_08.FID = :FID") +
        ItemCondition(strWBS, "RCJList_08.WBS");
    db.Database()->Execute(strSQL, Of(lngFID, strWBS));
}

void compute::RCJList_08_SetJE(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = QStringLiteral("UPDATE RCJList_08 SET JEValue = DJValue * SLValue WHERE FID = :FID") +
                     ItemCondition(strWBS, "RCJList_08.WBS");
    // The whole file a range of rows at a time: each row from its own values.
    if (strWBS.isEmpty())
        dao::ExecuteByRowRanges(*db.Database(), QStringLiteral("RCJList_08"), QStringLiteral("FID"), lngFID,
                                QStringLiteral("UPDATE RCJList_08 SET JEValue = DJValue * SLValue WHERE ") +
                                    dao::RowRange(QStringLiteral("RCJList_08"), QStringLiteral("FID")),
                                Of(lngFID, strWBS));
    else
        db.Database()->Execute(strSQL, Of(lngFID, strWBS));
}

void compute::Value_SetJE(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = QStringLiteral("UPDATE [Value] SET JEValue = 0 WHERE SLValue = 0 AND FID = :FID");
    db.Database()->Execute(strSQL, Of(lngFID));
    strSQL = QStringLiteral(
                 "UPDATE [Value] SET JEValue = [Value].SLValue * RCJList_08.DJValue FROM SubList, RCJList_08 WHERE "
                 "SubList.FID = [Value].FID AND SubList.DEID = [Value].DEID AND RCJList_08.FID = SubList.FID AND "
                 "RCJList_08.WBS = SubList.WBS AND RCJList_08.RCJCode = [Value].RCJCode AND [Value].FID = :FID") +
             ItemCondition(strWBS, "RCJList_08.WBS");
    db.Database()->Execute(strSQL, Of(lngFID, strWBS));
}

bool compute::Value_SetJE(clsDB_Tarvo& db, std::int32_t lngFID, const TZDE_Batch& batch) {
    if (batch.quantitiesFID != lngFID || !batch.quantitiesDone) return false;
    // The prices of the item resource lists: WBS -> (RCJCode, DJValue) by
    // RCJCode, one short sorted list per item (a hash per item took most of
    // this pass's memory on a file of 40,000 items).
    using Prices = std::vector<std::pair<std::int32_t, TZNum>>;
    QHash<QString, Prices> prices;
    {
        dao::BulkStatement s(*db.Database(),
                             QStringLiteral("SELECT WBS, RCJCode, DJValue, typeof(DJValue) IN ('text', "
                                            "'blob') FROM RCJList_08 WHERE FID = ?1 AND WBS IS NOT NULL "
                                            "AND RCJCode IS NOT NULL ORDER BY WBS, RCJCode"));
        s.Bind(1, lngFID);
        Prices* list = nullptr;
        QString wbs;
        while (s.Step()) {
            vb::ProgressPoint();
            if (s.Int(3) != 0) return false;
            QString code = s.Text(0);
            if (!list || code != wbs) {
                wbs = std::move(code);
                list = &prices[wbs];
            }
            // Codes ascending, each once: the statement's order and the
            // table's key (item codes compare without case) make them so.
            list->emplace_back(s.Int(1), s.Number(2));
        }
    }
    // Every row of the file: 0 when its quantity is 0, SLValue x DJValue when
    // its item's list holds its code (Null when either is Null), else as it is.
    struct Amount {
        std::int64_t rowid;
        TZNum je;
    };
    std::vector<Amount> changed;
    changed.reserve(batch.RowCount());
    const Prices none;
    for (const TZDE_Line& line : batch.lines) {
        vb::ProgressPoint();  // some 2,000,000 rows on a file of 200,000 items
        if (line.FID != lngFID) return false;
        const auto list = line.WBS.isNull() ? prices.cend() : prices.constFind(line.WBS);
        const Prices& codes = list == prices.cend() ? none : *list;
        for (const TZDE_Row& r : line.rows) {
            if (r.fid != lngFID) continue;
            TZNum je = r.jeStored;
            if (r.slStored && *r.slStored == 0) je = 0.0;
            const auto price = std::lower_bound(codes.cbegin(), codes.cend(), r.code,
                                                [](const auto& p, std::int32_t code) { return p.first < code; });
            if (price != codes.cend() && price->first == r.code)
                je = r.slStored && price->second ? TZNum(*r.slStored * *price->second) : std::nullopt;
            if (!r.jeRead || je.has_value() != r.jeStored.has_value() || (je && *je != *r.jeStored))
                changed.push_back({r.rowid, je});
        }
    }
    std::sort(changed.begin(), changed.end(), [](const Amount& a, const Amount& b) { return a.rowid < b.rowid; });
    dao::BulkRows::Update(*db.Database(), QStringLiteral("[Value]"), QStringLiteral("rowid"), {"JEValue"})
        .RunBatch(changed, [](dao::BulkStatement& s, int first, const Amount& a) { s.BindFrom(first, a.rowid, a.je); });
    return true;
}

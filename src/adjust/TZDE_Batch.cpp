#include "adjust/TZDE_Batch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "database/clsDB_Tarvo.h"

#include "platform/FixedFormat.h"
#include "platform/SortByKey.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "quota/clsFile_DE.h"

namespace {

TZNum Num(const platform::Variant& v) {
    if (v.IsMissing()) return std::nullopt;
    return v.ToDouble();
}

bool Same(const TZNum& a, const TZNum& b) { return a.has_value() == b.has_value() && (!a || *a == *b); }

}  // namespace

std::string TZDE_FormatText(double value, int decimals) {
    // The engine asks for "0" and "0.000"; up to 30 places, as the SQL
    // function, the text is written on the stack.
    decimals = std::clamp(decimals, 0, 30);
    char text[platform::FormatCapacity(30)];
    const int n = platform::FormatRounded(value, decimals, decimals, false, text);
    return std::string(text, static_cast<std::size_t>(n));
}

double TZDE_Number(const std::string& text) {
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result == 0.0 ? 0.0 : result;
}

TZDE_Row* TZDE_Line::Find(std::int32_t code) {
    for (TZDE_Row& r : rows)
        if (r.code == code && !r.deleted) return &r;
    return nullptr;
}

TZDE_Row& TZDE_Line::Add(std::int32_t code, TZNum tzde) {
    TZDE_Row r;
    r.code = code;
    r.de = 0.0;
    r.tzde = tzde;
    r.added = true;
    rows.push_back(r);
    return rows.back();
}

std::int32_t TZDE_Line::Map(std::int32_t code) const {
    for (const auto& [from, to] : rcj)
        if (from == code) return to;
    return code;
}

TZDE_Batch::TZDE_Batch(clsDB_Tarvo& database, std::int32_t lngFID, const QString& strWBS, std::int32_t lngDEID)
    : db(database) {
    dao::Database& d = *db.Database();
    // The lines: ?1 is the line, or the file and ?2 the item.
    QString lines;
    if (lngDEID != 0)
        lines = QStringLiteral("DEID = ?1");
    else
        lines = strWBS.isEmpty() ? QStringLiteral("FID = ?1") : QStringLiteral("FID = ?1 AND WBS = ?2");
    const QString of = lngDEID != 0
                           ? QStringLiteral("DEID = ?1")
                           : QStringLiteral("DEID IN (SELECT DEID FROM SubList WHERE ") + lines + QLatin1Char(')');
    auto open = [&](const QString& sql) {
        dao::BulkStatement s(d, sql);
        s.Bind(1, lngDEID != 0 ? lngDEID : lngFID);
        if (lngDEID == 0 && !strWBS.isEmpty() && s.ParameterCount() >= 2) s.Bind(2, strWBS);
        return s;
    };
    // The quota base prices (List_DEDJ Code -> Value).
    {
        dao::BulkStatement s(d, QStringLiteral("SELECT Code, Value FROM List_DEDJ"));
        while (s.Step()) prices.insert(s.Int(0), s.Number(1));
    }
    {
        // A whole file's lines in table order (by DEID) where they lie together.
        const bool wholeFile = lngDEID == 0 && strWBS.isEmpty();
        const dao::RowsOf file =
            wholeFile ? dao::RowsOfValue(d, QStringLiteral("SubList"), QStringLiteral("FID"), lngFID) : dao::RowsOf{};
        dao::BulkStatement s = open(
            QStringLiteral("SELECT DEID, FID, WBS, DECode, FID_DE, DEType, CodeText, FZDECode, FZValue, FZ1DECode, "
                           "FZ1Value, FZ2DECode, XSRGValue, XSCLValue, XSJXValue, XSBHValue, TZDN_DW, TZSS_LS, "
                           "Station, Value, PBValue, DE999 FROM SubList WHERE ") +
            (wholeFile ? file.where : lines));
        file.BindRange(s);
        // The lines go straight into the batch's list; a whole file's list is
        // sized from the count of its rows first: growing it line by line moved
        // a large file's 40,000 lines (half a kilobyte each) again at every
        // doubling and touched twice the memory they take. One line or one
        // item's few lines need no count of their own.
        if (wholeFile) this->lines.reserve(static_cast<std::size_t>(file.count));
        while (s.Step()) {
            vb::ProgressPoint();
            TZDE_Line& l = this->lines.emplace_back();
            l.DEID = s.Int(0);
            l.FID = s.Int(1);
            l.WBS = s.Text(2);
            l.DECode = s.Int(3);
            l.FID_DE = s.Int(4);
            l.DEType = static_cast<std::int16_t>(s.Int(5));
            l.CodeText = s.Text(6);
            TZNum* nums[] = {&l.FZDECode,  &l.FZValue,   &l.FZ1DECode, &l.FZ1Value,  &l.FZ2DECode,
                             &l.XSRGValue, &l.XSCLValue, &l.XSJXValue, &l.XSBHValue, &l.TZDN_DW,
                             &l.TZSS_LS,   &l.Station,   &l.Value,     &l.PBValue,   &l.DE999};
            for (int i = 0; i < 15; ++i) *nums[i] = s.Number(7 + i);
            l.FID_DE_stored = l.FID_DE;
            l.PBValue_stored = l.PBValue;
            l.DE999_stored = l.DE999;
        }
        // By DEID. One line, or the lines of one item, come in that order; a
        // whole file's come by item code: their keys are sorted and each line
        // moved once.
        const auto byDEID = [](const TZDE_Line& a, const TZDE_Line& b) { return a.DEID < b.DEID; };
        if (!std::is_sorted(this->lines.begin(), this->lines.end(), byDEID))
            SortByKey(this->lines, [](const TZDE_Line& l) { return l.DEID; });
        deids.reserve(this->lines.size());
        for (const TZDE_Line& l : this->lines) deids.push_back(l.DEID);
    }
    // The consumption rows of the lines. For a whole file they are read in
    // table order through the file's own rows (FID), which is much quicker than
    // line by line; when some row of a line carries another FID (or none), the
    // counts differ and the rows are read line by line instead.
    auto readRows = [&](const QString& where) {
        dao::BulkStatement s =
            open(QStringLiteral(
                     "SELECT DEID, RCJCode, DEValue, TZValue, TZDEValue, rowid, FID, SLValue, JEValue FROM [Value] "
                     "WHERE ") +
                 where);
        // The rows of one line come one after another: they gather in run and
        // go into the line's list in one allocation of the right size, instead
        // of the list doubling row by row (for 384,000 rows that is most of the
        // memory the batch takes, and the page faults of taking it).
        std::vector<TZDE_Row> run;
        run.reserve(64);
        TZDE_Line* line = nullptr;
        auto keep = [&]() {
            if (!line || run.empty()) return;
            // A line met again (its rows apart in the table) grows as a vector grows.
            if (line->rows.empty()) line->rows.reserve(run.size());
            line->rows.insert(line->rows.end(), run.begin(), run.end());
            run.clear();
        };
        std::int64_t n = 0;
        while (s.Step()) {
            vb::ProgressPoint();
            const std::int32_t deid = s.Int(0);
            if (!line || line->DEID != deid) {
                keep();
                line = Line(deid);
            }
            if (!line) continue;
            ++n;
            if (s.IsNull(1)) continue;
            TZDE_Row r;
            r.code = s.Int(1);
            r.de = s.Number(2);
            r.tz = s.Number(3);
            r.stored = s.Number(4);
            r.tzde = r.stored;
            r.rowid = s.Int64(5);
            r.fid = s.Int(6);
            r.slStored = s.Number(7);
            r.jeStored = s.Number(8);
            r.jeRead = true;
            run.push_back(r);
        }
        keep();
        return n;
    };
    bool read = false;
    if (lngDEID == 0 && strWBS.isEmpty()) {
        const std::int64_t n = readRows(QStringLiteral("FID = ?1"));
        dao::BulkStatement count = open(QStringLiteral("SELECT count(*) FROM [Value] WHERE ") + of);
        read = count.Step() && count.Int64(0) == n;
        if (!read)
            for (TZDE_Line& l : this->lines) l.rows.clear();
    }
    if (!read) readRows(of + QStringLiteral(" ORDER BY DEID, RCJCode"));
    // The walk's order: by RCJCode Mod 1000, then RCJCode (sorted here).
    for (TZDE_Line& l : this->lines)
        std::sort(l.rows.begin(), l.rows.end(), [](const TZDE_Row& a, const TZDE_Row& b) {
            const int ma = a.code % 1000, mb = b.code % 1000;
            return ma != mb ? ma < mb : a.code < b.code;
        });
    {
        dao::BulkStatement s = open(QStringLiteral("SELECT DEID, GCType, Value FROM TZZB WHERE ") + of +
                                    QStringLiteral(" ORDER BY DEID, GCType"));
        while (s.Step())
            if (TZDE_Line* line = Line(s.Int(0)))
                line->zb.emplace_back(static_cast<std::int16_t>(s.Int(1)), s.Number(2));
    }
    {
        // Only replacements whose replaced resource is in List_DEDJ; one without
        // its new resource replaces nothing.
        dao::BulkStatement s = open(
            QStringLiteral("SELECT TZRCJ.DEID, TZRCJ.DERCJCode, TZRCJ.TZRCJCode FROM TZRCJ INNER JOIN List_DEDJ ON "
                           "TZRCJ.DERCJCode = List_DEDJ.Code WHERE TZRCJ.") +
            of + QStringLiteral(" ORDER BY TZRCJ.DEID, TZRCJ.DERCJCode % 1000, TZRCJ.DERCJCode"));
        while (s.Step()) {
            vb::ProgressPoint();
            if (s.IsNull(2)) continue;
            if (TZDE_Line* line = Line(s.Int(0))) line->rcj.emplace_back(s.Int(1), s.Int(2));
        }
    }
    {
        dao::BulkStatement s =
            open(QStringLiteral("SELECT DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue FROM TZPB_SJ WHERE ") +
                 of + QStringLiteral(" ORDER BY DEID, DEPBCode"));
        while (s.Step())
            if (TZDE_Line* line = Line(s.Int(0)))
                line->pbsj.push_back({s.Number(1), s.Number(2), s.Number(3), s.Number(4), s.Number(5)});
    }
    {
        dao::BulkStatement s = open(QStringLiteral("SELECT DEID, CLCode, DEPBValue, TZPBValue FROM TZPB_HL WHERE ") +
                                    of + QStringLiteral(" ORDER BY DEID, CLCode"));
        while (s.Step()) {
            vb::ProgressPoint();
            if (s.IsNull(1)) continue;
            if (TZDE_Line* line = Line(s.Int(0))) line->pbhl.push_back({s.Int(1), s.Number(2), s.Number(3)});
        }
    }
    // A consumption code without a dictionary row gets one holding only its code
    // (as opening a line's rows with their resources does), in code order.
    std::vector<std::int32_t> missing;
    for (const TZDE_Line& l : this->lines)
        for (const TZDE_Row& r : l.rows)
            if (!prices.contains(r.code)) {
                prices.insert(r.code, std::nullopt);
                missing.push_back(r.code);
            }
    if (!missing.empty()) {
        std::sort(missing.begin(), missing.end());
        dao::BulkStatement(d, QStringLiteral("INSERT INTO List_DEDJ (Code) VALUES (?1)"))
            .RunBatch(missing, [](dao::BulkStatement& s, std::int32_t code) { s.Bind(1, code); });
    }
}

TZDE_Line* TZDE_Batch::Line(std::int32_t lngDEID) {
    const auto it = std::lower_bound(deids.begin(), deids.end(), lngDEID);
    return it == deids.end() || *it != lngDEID ? nullptr : &lines[static_cast<std::size_t>(it - deids.begin())];
}

std::size_t TZDE_Batch::RowCount() const {
    std::size_t n = 0;
    for (const TZDE_Line& l : lines) n += l.rows.size();
    return n;
}

const TZDE_LibRows& TZDE_Batch::LibRows(clsFile_DE& lib, std::int32_t lngDECode) {
    const auto key = std::make_pair(static_cast<const clsFile_DE*>(&lib), lngDECode);
    const auto it = libRows.find(key);
    if (it != libRows.end()) return it->second;
    TZDE_LibRows rows;
    const auto rs = lib.Value_Load(lngDECode);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant code = rs->Fields(QStringLiteral("RCJCode")).Value();
        if (code.IsMissing()) continue;
        rows.emplace_back(code.ToInt(), Num(rs->Fields(QStringLiteral("Value")).Value()));
    }
    return libRows.emplace(key, std::move(rows)).first->second;
}

void TZDE_Batch::Flush() {
    dao::Database& d = *db.Database();
    // Rows read from the table are written by their rowid; a refused write
    // reaches the caller.
    dao::BulkStatement del(d, QStringLiteral("DELETE FROM [Value] WHERE rowid = ?1"));
    dao::BulkRows upd = dao::BulkRows::Update(d, QStringLiteral("[Value]"), QStringLiteral("rowid"), {"TZDEValue"});
    dao::BulkStatement ins(
        d, QStringLiteral("INSERT INTO [Value] (DEID, RCJCode, TZDEValue, FID, DEValue, SLValue) VALUES (?1, ?2, ?3, "
                          "?4, 0, 0)"));
    const bool quantities = quantitiesFID != 0;
    std::optional<dao::BulkRows> updSL, updBoth;
    std::optional<dao::BulkStatement> insSL;
    if (quantities) {
        updSL = dao::BulkRows::Update(d, QStringLiteral("[Value]"), QStringLiteral("rowid"), {"SLValue"});
        updBoth =
            dao::BulkRows::Update(d, QStringLiteral("[Value]"), QStringLiteral("rowid"), {"TZDEValue", "SLValue"});
        insSL.emplace(d, QStringLiteral("INSERT INTO [Value] (DEID, RCJCode, TZDEValue, FID, DEValue, SLValue) VALUES "
                                        "(?1, ?2, ?3, ?4, 0, ?5)"));
    }
    dao::BulkStatement fidDE(d, QStringLiteral("UPDATE SubList SET FID_DE = ?2 WHERE DEID = ?1"));
    dao::BulkStatement pb(d, QStringLiteral("UPDATE SubList SET PBValue = ?2 WHERE DEID = ?1"));
    dao::BulkStatement de999(d, QStringLiteral("UPDATE SubList SET DE999 = ?2 WHERE DEID = ?1"));
    // Lines by DEID, and the table's rows in rowid order: neighbouring rows
    // share their pages.
    std::vector<TZDE_Line*> computed;
    computed.reserve(lines.size());
    std::size_t rowCount = 0;
    for (TZDE_Line& l : lines)
        if (l.computed) {
            computed.push_back(&l);
            rowCount += l.rows.size();
        }
    // The quantity of a row: the text FORMAT gives, or Null; with the
    // number it reads as, to leave alone a row that already holds it.
    struct Quantity {
        bool null = true;
        std::string text;
        TZNum number;
    };
    auto quantityOf = [](const TZDE_Line& l, const TZDE_Row& r) {
        Quantity q;
        if (!r.tzde || !l.Value) return q;
        q.null = false;
        q.text = TZDE_FormatText(*r.tzde * *l.Value, 3);
        q.number = TZDE_Number(q.text);
        return q;
    };
    auto bindQuantity = [](dao::BulkStatement& st, int i, const Quantity& q) {
        if (q.null)
            st.BindNull(i);
        else
            st.Bind(i, std::string_view(q.text));
    };
    // The file's rows whose quantity this run has brought up to date.
    std::int64_t covered = 0;
    // A write of a row read from the table. The quantity texts lie one after
    // another in texts: a write of 40 bytes instead of one holding its own
    // string, so that the writes of a file of 384,000 rows take 15 MB of the
    // heap that the run before gave back, not 37 MB mapped afresh each run.
    struct Write {
        std::int64_t rowid;
        TZNum value;
        std::uint32_t textAt = 0, textSize = 0;  // the quantity's text in texts
        bool remove = false;
        bool tzde = false;  // TZDEValue changed
        bool sl = false;    // SLValue to write
        bool slNull = true;
    };
    std::vector<Write> writes;
    writes.reserve(rowCount);
    std::string texts;
    if (quantities) texts.reserve(rowCount * 8);
    for (TZDE_Line* l : computed)
        for (TZDE_Row& r : l->rows) {
            vb::ProgressPoint();
            if (r.added) continue;
            if (r.deleted) {
                writes.push_back({.rowid = r.rowid, .value = std::nullopt, .remove = true});
                continue;
            }
            Write w{.rowid = r.rowid, .value = r.tzde, .tzde = !Same(r.tzde, r.stored)};
            if (quantities && r.fid == quantitiesFID) {
                ++covered;
                const Quantity q = quantityOf(*l, r);
                w.sl = !Same(q.number, r.slStored);
                // The number the column holds once written: the table reads a
                // text of three decimals as TZDE_Number does.
                r.slStored = q.number;
                if (w.sl && !q.null) {
                    w.slNull = false;
                    w.textAt = static_cast<std::uint32_t>(texts.size());
                    w.textSize = static_cast<std::uint32_t>(q.text.size());
                    texts += q.text;
                }
            }
            if (w.tzde || w.sl) writes.push_back(w);
        }
    auto bindWrite = [&texts](dao::BulkStatement& st, int i, const Write& w) {
        if (w.slNull)
            st.BindNull(i);
        else
            st.Bind(i, std::string_view(texts).substr(w.textAt, w.textSize));
    };
    // In rowid order; the rowids are sorted, not the writes themselves.
    std::vector<std::pair<std::int64_t, std::uint32_t>> byRowid;
    byRowid.reserve(writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i)
        byRowid.emplace_back(writes[i].rowid, static_cast<std::uint32_t>(i));
    std::sort(byRowid.begin(), byRowid.end());
    // Each kind of write in rowid order, several rows a statement.
    std::vector<const Write*> tzdeOnly, both, slOnly;
    for (const auto& [rowid, at] : byRowid) {
        const Write& w = writes[at];
        if (w.remove)
            del.Run(w.rowid);
        else
            (!w.sl ? tzdeOnly : w.tzde ? both : slOnly).push_back(&w);
    }
    // A progress point at every row written: 384,000 rows of a large file take
    // seconds.
    upd.RunBatch(tzdeOnly, [](dao::BulkStatement& s, int first, const Write* w) {
        vb::ProgressPoint();
        s.BindFrom(first, w->rowid, w->value);
    });
    if (quantities) {
        updBoth->RunBatch(both, [&](dao::BulkStatement& s, int first, const Write* w) {
            vb::ProgressPoint();
            s.BindFrom(first, w->rowid, w->value);
            bindWrite(s, first + 3, *w);
        });
        updSL->RunBatch(slOnly, [&](dao::BulkStatement& s, int first, const Write* w) {
            vb::ProgressPoint();
            s.Bind(first + 1, w->rowid);
            bindWrite(s, first + 2, *w);
        });
    }
    for (TZDE_Line* line : computed) {
        TZDE_Line& l = *line;
        for (TZDE_Row& r : l.rows)
            if (r.added && !r.deleted) {
                r.fid = l.FID;
                if (quantities && r.fid == quantitiesFID) {
                    ++covered;
                    const Quantity q = quantityOf(l, r);
                    insSL->BindAll(l.DEID, r.code, r.tzde, l.FID);
                    bindQuantity(*insSL, 5, q);
                    insSL->Run();
                    r.slStored = q.number;
                } else {
                    ins.Run(l.DEID, r.code, r.tzde, l.FID);
                }
                r.rowid = ins.LastInsertRowid();
            }
        // The line as it now stands in the table.
        std::erase_if(l.rows, [](const TZDE_Row& r) { return r.deleted; });
        for (TZDE_Row& r : l.rows) {
            r.added = false;
            r.stored = r.tzde;
        }
        if (l.FID_DE != l.FID_DE_stored) fidDE.Run(l.DEID, l.FID_DE);
        if (!Same(l.PBValue, l.PBValue_stored)) pb.Run(l.DEID, l.PBValue);
        if (!Same(l.DE999, l.DE999_stored)) de999.Run(l.DEID, l.DE999);
        l.FID_DE_stored = l.FID_DE;
        l.PBValue_stored = l.PBValue;
        l.DE999_stored = l.DE999;
        l.computed = false;
    }
    if (quantities) {
        // Every row of the file must have been one of the batch's.
        dao::BulkStatement count(d, QStringLiteral("SELECT count(*) FROM [Value] WHERE FID = ?1"));
        count.Bind(1, quantitiesFID);
        quantitiesDone = count.Step() && count.Int64(0) == covered;
    }
}

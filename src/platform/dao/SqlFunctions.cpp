// The functions the system's statements call, registered on every connection.
//   FORMAT(x, mask)   the run time's FORMAT (platform::FormatRounded): half away
//                     from zero on the 15-digit decimal form; FORMAT(2.675,
//                     '0.00') = '2.68', FORMAT(0.5, '0') = '1'; Null gives Null;
//                     a text that is not a number comes back unchanged. Replaces
//                     SQLite's own format() (printf) for two arguments.
//   jet_concat(...)   the "&" operator: Null counts as '', numbers are written
//                     as the run time writes them (12.5, 300, not 300.0).
//   jet_left(s, n), jet_right(s, n)  first/last n characters; Null gives Null.
//   jet_isnull(x)     1 when x is Null, else 0.
//   Nz(x[, y])        x, or y (0 without y) when x is Null.
//   First(x)          aggregate: the value of the group's first row.
//   IIf(c, a, b)      SQLite's own iif (registered here only on older engines).
//   Val(s), CStr(x), CLng(x), CDbl(x), Int(x), Fix(x), Round(x[, n]), Mid(s,
//   start[, len]), InStr([start, ]s, t), Len(s): the run time's routines (CLng
//   and Round halve to even).
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FixedFormat.h"
#include "platform/Variant.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Criteria.h"
#include "platform/dao/Database.h"

namespace dao {

namespace {

QString Text(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void ResultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// The number a value reads as; false for Null and texts that are not numbers.
bool Number(sqlite3_value* v, double* out) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: *out = sqlite3_value_double(v); return true;
        case SQLITE_TEXT: {
            bool ok = false;
            *out = Text(v).trimmed().toDouble(&ok);
            return ok;
        }
        default: return false;
    }
}

QString VbText(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return QString();
        case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return platform::NumberText(sqlite3_value_double(v), 15);
        default: return Text(v);
    }
}

// The number of decimals of a mask "0" or "0." followed by zeros only ("0.00"
// gives 2); -1 for any other mask.
int FixedDecimals(sqlite3_value* mask) {
    if (sqlite3_value_type(mask) != SQLITE_TEXT) return -1;
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(mask));
    const int n = sqlite3_value_bytes(mask);
    if (!p || n < 1 || p[0] != '0') return -1;
    if (n == 1) return 0;
    if (p[1] != '.' || n < 3) return -1;
    for (int i = 2; i < n; ++i)
        if (p[i] != '0') return -1;
    return n - 2;
}

void Format(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double d = 0;
    if (!Number(argv[0], &d)) {
        ResultText(ctx, Text(argv[0]));
        return;
    }
    // "0" and "0.00…" (up to 30 places) are written on the stack: FORMAT runs
    // once per row of the computations' statements.
    if (const int k = FixedDecimals(argv[1]); k >= 0 && k <= 30) {
        char out[platform::FormatCapacity(30)];
        const int len = platform::FormatRounded(d, k, k, false, out);
        sqlite3_result_text(ctx, out, len, SQLITE_TRANSIENT);
        return;
    }
    const QString mask = Text(argv[1]);
    // No mask: the general form (FORMAT(12.5, '') = '12.5').
    ResultText(ctx, mask.isEmpty() ? platform::NumberText(d, 15) : platform::FormatNumber(d, mask));
}

void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString out;
    for (int i = 0; i < argc; ++i) out += VbText(argv[i]);
    ResultText(ctx, out);
}

void Left(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultText(ctx, VbText(argv[0]).left(std::max(0, sqlite3_value_int(argv[1]))));
}

void Right(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultText(ctx, VbText(argv[0]).right(std::max(0, sqlite3_value_int(argv[1]))));
}

void IsNull(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 1 : 0);
}

void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_int(ctx, 0);
}

void IIf(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double d = 0;
    const bool truth = Number(argv[0], &d) && d != 0.0;
    sqlite3_result_value(ctx, truth ? argv[1] : argv[2]);
}

struct FirstState {
    bool seen;
    sqlite3_value* value;
};

void FirstStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* st = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, sizeof(FirstState)));
    if (!st || st->seen) return;
    st->seen = true;
    st->value = sqlite3_value_dup(argv[0]);
}

void FirstFinal(sqlite3_context* ctx) {
    auto* st = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->seen || !st->value) return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, st->value);
    sqlite3_value_free(st->value);
}

void Val(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        return sqlite3_result_value(ctx, argv[0]);
    // The leading number of the text, blanks ignored; 0 when there is none.
    const QString s = Text(argv[0]).remove(QLatin1Char(' '));
    int end = 0;
    while (end < s.size() &&
           (s[end].isDigit() || (end == 0 && (s[end] == QLatin1Char('-') || s[end] == QLatin1Char('+'))) ||
            (s[end] == QLatin1Char('.') && !s.left(end).contains(QLatin1Char('.')))))
        ++end;
    sqlite3_result_double(ctx, s.left(end).toDouble());
}

void CStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultText(ctx, VbText(argv[0]));
}

void CLng(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double d = 0;
    if (!Number(argv[0], &d)) return sqlite3_result_error(ctx, "type mismatch", -1);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::nearbyint(d)));
}

void CDbl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double d = 0;
    if (!Number(argv[0], &d)) return sqlite3_result_error(ctx, "type mismatch", -1);
    sqlite3_result_double(ctx, d);
}

void IntFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double d = 0;
    if (!Number(argv[0], &d)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::floor(d)));
}

void Fix(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double d = 0;
    if (!Number(argv[0], &d)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::trunc(d)));
}

void Round(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    double d = 0;
    if (!Number(argv[0], &d)) return sqlite3_result_null(ctx);
    const int places = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const double scale = std::pow(10.0, places);
    // Halves to even on the value's 15-digit decimal form (2.5 -> 2, 3.5 -> 4).
    const double scaled = platform::NumberText(d * scale, 15).toDouble();
    sqlite3_result_double(ctx, std::nearbyint(scaled) / scale);
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString s = VbText(argv[0]);
    const int start = std::max(1, sqlite3_value_int(argv[1])) - 1;
    ResultText(ctx, argc > 2 ? s.mid(start, std::max(0, sqlite3_value_int(argv[2]))) : s.mid(start));
}

void InStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const int first = argc > 2 ? 1 : 0;
    if (sqlite3_value_type(argv[first]) == SQLITE_NULL || sqlite3_value_type(argv[first + 1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const int start = argc > 2 ? std::max(1, sqlite3_value_int(argv[0])) : 1;
    const int at = VbText(argv[first]).indexOf(VbText(argv[first + 1]), start - 1, Qt::CaseInsensitive);
    sqlite3_result_int(ctx, at + 1);
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, static_cast<int>(VbText(argv[0]).size()));
}

// dao_test(probe, field values...): whether a row passes the criteria of a
// table-type Find (CriteriaProbe, bound as a pointer), given the values of the
// fields the criteria read, in the probe's order.
void DaoTest(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* probe = static_cast<CriteriaProbe*>(sqlite3_value_pointer(argv[0], CriteriaProbe::kType));
    if (!probe) return sqlite3_result_error(ctx, "dao_test without criteria", -1);
    RawRow& row = probe->row;
    row.buf.resize(0);
    for (int k = 1; k < argc && k <= static_cast<int>(probe->fields.size()); ++k) {
        RawCell& c = row.cells[probe->fields[k - 1]];
        c = RawCell{};
        c.kind = sqlite3_value_type(argv[k]);
        switch (c.kind) {
            case SQLITE_INTEGER: c.i = sqlite3_value_int64(argv[k]); break;
            case SQLITE_FLOAT: c.d = sqlite3_value_double(argv[k]); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[k]));
                c.len = sqlite3_value_bytes(argv[k]);
                c.off = static_cast<int>(row.buf.size());
                row.buf.append(p, c.len);
                c.kind = SQLITE_TEXT;
                break;
            }
            default: break;
        }
    }
    try {
        sqlite3_result_int(ctx, probe->criteria->Test(row.Ref()) ? 1 : 0);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

void Add(sqlite3* db, const char* name, int nArg, Fn fn) {
    sqlite3_create_function_v2(db, name, nArg, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fn, nullptr, nullptr,
                               nullptr);
}

}  // namespace

void RegisterSqlFunctions(Connection& conn) {
    sqlite3* db = conn.db();
    Add(db, "format", 2, Format);
    Add(db, "jet_concat", -1, Concat);
    Add(db, "jet_left", 2, Left);
    Add(db, "jet_right", 2, Right);
    Add(db, "jet_isnull", 1, IsNull);
    Add(db, "nz", 1, Nz);
    Add(db, "nz", 2, Nz);
    if (sqlite3_libversion_number() < 3032000) Add(db, "iif", 3, IIf);
    sqlite3_create_function_v2(db, "first", 1, SQLITE_UTF8, nullptr, nullptr, FirstStep, FirstFinal, nullptr);
    Add(db, "val", 1, Val);
    Add(db, "cstr", 1, CStr);
    Add(db, "clng", 1, CLng);
    Add(db, "cdbl", 1, CDbl);
    Add(db, "int", 1, IntFn);
    Add(db, "fix", 1, Fix);
    Add(db, "round", 1, Round);
    Add(db, "round", 2, Round);
    Add(db, "mid", 2, Mid);
    Add(db, "mid", 3, Mid);
    Add(db, "instr", 2, InStr);
    Add(db, "instr", 3, InStr);
    Add(db, "len", 1, Len);
    sqlite3_create_function_v2(db, "dao_test", -1, SQLITE_UTF8, nullptr, DaoTest, nullptr, nullptr, nullptr);
}

}  // namespace dao

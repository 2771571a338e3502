/*
 * Copies the tables of a StagingSource into an SQLite file, one table after another. StageInto
 * drives the run: a StagingFile owns the connection and one insert statement, which is prepared
 * again for each table and then fed row by row through a callback. Failed SQLite calls that are
 * checked end in an exception, with disk errors raised as StagingDiskFailure so a caller can tell
 * them apart. DayNumberText stands apart from that path and turns a fractional day number into
 * date and time text.
 */
#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/dao/StagingSource.h"

namespace dao::staging {

namespace {

// "a""b" for a"b: every table and column name is quoted, since Jet names may
// hold blanks, non-ASCII characters or SQL words.
std::string QuotedStagingName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// DATETIME gives a column numeric affinity in SQLite, yet text such as "1899-12-30 00:00:00" is
// still stored as text. NOCASE folds only ASCII letters.
const char* StagedDeclaration(StagedType type) {
    switch (type) {
        case StagedType::Integer: return "INTEGER";
        case StagedType::Real: return "REAL";
        case StagedType::Date: return "DATETIME";
        case StagedType::Text: break;
    }
    return "TEXT COLLATE NOCASE";
}

class StagingFile {
public:
    explicit StagingFile(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            Fail("cannot create the staged file");
    }
    ~StagingFile() {
        // The statement goes first: sqlite3_close_v2 would otherwise keep the connection open
        // until its last statement is finalized.
        if (insert_) sqlite3_finalize(insert_);
        sqlite3_close_v2(db_);
    }
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "";
            sqlite3_free(message);
            DiskCheck(text + ": " + sql);
            throw std::runtime_error(text + ": " + sql);
        }
    }
    void Prepare(const std::string& sql) {
        if (insert_) sqlite3_finalize(insert_);
        // Cleared so that the destructor cannot finalize the old statement a second time.
        insert_ = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &insert_, nullptr) != SQLITE_OK) Fail(sql);
    }
    void Insert(const StagedRow& row, std::size_t columns) {
        // Bindings outlive a reset, so a short row would silently repeat values of the row before.
        if (row.size() != columns) throw std::runtime_error("a row with the wrong number of values");
        // A statement that has been stepped refuses new bindings until it is reset.
        sqlite3_reset(insert_);
        for (std::size_t i = 0; i < columns; ++i) {
            const StagedValue& v = row[i];
            const int at = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            switch (v.kind) {
                case StagedValue::Null: rc = sqlite3_bind_null(insert_, at); break;
                case StagedValue::Integer: rc = sqlite3_bind_int64(insert_, at, v.integer); break;
                case StagedValue::Real: rc = sqlite3_bind_double(insert_, at, v.real); break;
                case StagedValue::Text:
                    rc = sqlite3_bind_text(insert_, at, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
                    break;
            }
            if (rc != SQLITE_OK) Fail("bind");
        }
        if (sqlite3_step(insert_) != SQLITE_DONE) Fail("insert");
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        const std::string text = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        DiskCheck(text);
        throw std::runtime_error(text);
    }
    // Raises StagingDiskFailure when the last error was the disk's.
    void DiskCheck(const std::string& text) {
        if (!db_) return;
        // The low byte is the primary code: an extended 778 (a write error) becomes 10,
        // SQLITE_IOERR.
        const int rc = sqlite3_errcode(db_) & 0xff;
        if (rc != SQLITE_FULL && rc != SQLITE_IOERR) return;
        const int sys = sqlite3_system_errno(db_);
        // The flag is true when space, a quota or the file size limit ran out, false for other I/O
        // errors.
        throw StagingDiskFailure(text, rc == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT || sys == EFBIG);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

// The civil date of a day count from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
    // Counts from 0000-03-01 instead, so that a leap day is the last day of its year.
    z += 719468;
    // Rounds down for negative counts too: -1 gives era -1 and day 146096 of it.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months count from March as 0, so 9 is December and 10 is January, which belongs to the next
    // civil year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
}

}  // namespace

// The fraction counts forward from midnight even for negative days: 1.25 gives 1899-12-31 06:00:00
// and -1.25 gives 1899-12-29 06:00:00.
std::string DayNumberText(double days) {
    // 1899-12-30 is 25569 days before 1970-01-01.
    std::int64_t whole = static_cast<std::int64_t>(std::trunc(days));
    std::int64_t seconds = std::llround(std::fabs(days - static_cast<double>(whole)) * 86400.0);
    // Rounding can reach a full day: 0.999999 gives 86400 seconds, which becomes 00:00:00 of the
    // next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += 1;
    }
    int y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(whole - 25569, y, m, d);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", y, m, d, static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buffer;
}

void StageInto(StagingSource& source, const std::string& stagedPath) {
    StagingFile file(stagedPath);
    file.Exec("PRAGMA journal_mode=OFF");
    file.Exec("PRAGMA synchronous=OFF");
    file.Exec("BEGIN");
    for (const std::string& table : source.Tables()) {
        const std::vector<StagedColumn> columns = source.Columns(table);
        // SQLite cannot create a table without columns.
        if (columns.empty()) continue;
        std::string create = "CREATE TABLE " + QuotedStagingName(table) + " (";
        std::string insert = "INSERT INTO " + QuotedStagingName(table) + " VALUES (";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i) {
                create += ", ";
                insert += ", ";
            }
            create += QuotedStagingName(columns[i].name) + " " + StagedDeclaration(columns[i].type);
            insert += "?";
        }
        file.Exec(create + ")");
        file.Prepare(insert + ")");
        source.Rows(table, [&](const StagedRow& row) { file.Insert(row, columns.size()); });
    }
    file.Exec("COMMIT");
}

}  // namespace dao::staging

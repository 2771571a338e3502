#pragma once

// The rows and records of an adjustment run held in memory: the quota lines
// (their SubList columns), their consumption rows, the adjustment tables
// TZZB, TZRCJ, TZPB_SJ and TZPB_HL, and the quota base prices of List_DEDJ.
// One run reads them with one statement per table (for one line, or for every
// line of a file or item), the engine works on them, and Flush writes back
// only what changed: rewritten TZDEValue, added and deleted consumption rows,
// and the SubList columns FID_DE, PBValue and DE999.

#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class clsDB_Tarvo;
class clsFile_DE;

// A number that may be Null; arithmetic with a Null stays Null.
using TZNum = std::optional<double>;

struct TZDE_Row {
    std::int64_t rowid = 0;  // the table row, for the write-back
    std::int32_t code = 0;   // RCJCode
    TZNum de, tz, tzde;      // DEValue, TZValue, TZDEValue
    TZNum stored;            // TZDEValue as read
    bool added = false;      // added in this run (not yet in the table)
    bool deleted = false;
    std::int32_t fid = 0;  // [Value].FID
    TZNum slStored;        // SLValue as read (after Flush with quantities: as written)
    TZNum jeStored;        // JEValue as read
    bool jeRead = false;   // false for a row added by the run (JEValue not read)
};

struct TZDE_PBSJ {
    TZNum DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue;
};

struct TZDE_PBHL {
    std::int32_t CLCode = 0;
    TZNum DEPBValue, TZPBValue;
};

struct TZDE_Line {
    std::int32_t DEID = 0, FID = 0, DECode = 0, FID_DE = 0;
    std::int16_t DEType = 0;
    QString WBS, CodeText;
    TZNum FZDECode, FZValue, FZ1DECode, FZ1Value, FZ2DECode;
    TZNum XSRGValue, XSCLValue, XSJXValue, XSBHValue, TZDN_DW, TZSS_LS, Station;
    TZNum Value, PBValue, DE999;
    // as read, to write only what changed
    std::int32_t FID_DE_stored = 0;
    TZNum PBValue_stored, DE999_stored;
    std::vector<TZDE_Row> rows;                              // by RCJCode Mod 1000, then RCJCode; added rows last
    std::vector<std::pair<std::int16_t, TZNum>> zb;          // TZZB (GCType, Value) by GCType
    std::vector<std::pair<std::int32_t, std::int32_t>> rcj;  // TZRCJ (DERCJCode, TZRCJCode), inner join List_DEDJ
    std::vector<TZDE_PBSJ> pbsj;                             // by DEPBCode
    std::vector<TZDE_PBHL> pbhl;                             // by CLCode
    bool computed = false;

    // The first row of the code (rows hold one row per code), or nullptr.
    TZDE_Row* Find(std::int32_t code);
    TZDE_Row& Add(std::int32_t code, TZNum tzde);
    // A library code mapped through the line's replacements.
    std::int32_t Map(std::int32_t code) const;
};

// The text of FORMAT(value, mask) for the masks "0" (decimals 0) and "0.000"
// (decimals 3) ("1.235", "-2.000", "0.000" for 0 or a value that is not
// finite), written by the routine of the statements' FORMAT
// (platform::FormatRounded); read back as a number it is vb::FormatRound.
std::string TZDE_FormatText(double value, int decimals);
// The number such a text reads as (correctly rounded; -0 reads as 0).
double TZDE_Number(const std::string& text);

// One consumption row of a library quota: (RCJCode, Value).
using TZDE_LibRows = std::vector<std::pair<std::int32_t, TZNum>>;

struct TZDE_Batch {
    // Reads line lngDEID, or (lngDEID 0) every line of file lngFID (of item
    // strWBS when it is not empty). First gives every consumption code of those
    // lines a List_DEDJ row holding its code when it has none.
    TZDE_Batch(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, std::int32_t lngDEID);
    TZDE_Line* Line(std::int32_t lngDEID);
    // The consumption rows of every line held.
    std::size_t RowCount() const;
    // The consumption rows of a quota in a library, by RCJCode, read once a run.
    const TZDE_LibRows& LibRows(clsFile_DE& lib, std::int32_t lngDECode);
    // Writes what the computed lines changed.
    void Flush();
    // When not 0, Flush also brings SLValue of the computed lines' rows of this
    // file up to date: FORMAT(TZDEValue x the line's Value, "0.000"), the text
    // stored as the quantity statement stores it (Null with a Null factor).
    // quantitiesDone then tells whether that covered every row of the file (no
    // row of the file hangs on a line outside the batch or on no line).
    std::int32_t quantitiesFID = 0;
    bool quantitiesDone = false;

    clsDB_Tarvo& db;
    // The lines by DEID: the rows of the table come in about that order, and
    // a file's 40,000 lines with their rows lie together in memory instead of
    // scattered over a hash.
    std::vector<TZDE_Line> lines;
    std::vector<std::int32_t> deids;    // the lines' DEIDs, for Line's search
    QHash<std::int32_t, TZNum> prices;  // List_DEDJ Code -> Value
    std::map<std::pair<const clsFile_DE*, std::int32_t>, TZDE_LibRows> libRows;
    // Per-run values of the file, read once.
    struct Kind {
        bool read = false;
        bool noRates = false;  // kind 4 without its fee-rate file
        std::int16_t region = 0;
        double escalation = 1;  // the float factor as its 7-digit text reads
    } kind;
};

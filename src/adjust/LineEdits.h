#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Variant.h"

class clsFile_XX;
namespace dao {
class Recordset;
}

// The edits of the quota adjustment dialog on one quota line of a cost file:
// its adjustment fields, its mixes, its indicator quantities, its resource
// replacements and its own prices. Each is one transaction on the system
// database (a savepoint inside the caller's). They mark nothing: the line's
// fields are written through the cost file's line recordset (rsSubList),
// which the sub-item pane binds and shows as it stands, and the other rows
// show only in the dialog's own grids; a notice that made the pane read its
// rows again would move that recordset off the line being adjusted.
namespace adjust {

// One field of the line and the value it gets.
struct LineField {
    QString column;
    platform::Variant value;
};

// Stores the fields into the current row of line (the quota line): the row
// edited, each field set, the row updated. A step that fails is passed over
// and its description returned (the others still run); a failed update
// leaves no edit pending. Nothing to pass over gives an empty list.
QStringList Line_Store(dao::Recordset& line, const std::vector<LineField>& fields);

// The current mix row of mixes (the line's TZPB_SJ rows) without a typed
// replacement (TZPBCode no number) keeps the quota's own mix: TZPBCode :=
// DEPBCode, TZPBName := "". A row with a number is left as it is: false.
bool Mix_KeepQuota(dao::Recordset& mixes);

// The indicator quantities typed on the page "调整指标" (GCType 0 to 6; a box
// not typed in is nullopt): for each one typed, the line's TZZB row of that
// type holds the number when it differs from the standard quantity of the
// item's parameters (ZBFL5 by the item's TZFL row, compared in single
// precision; 0 without a row), and is deleted when the text is no number or
// equals the standard. The item's TZFL row is made first when it has none
// (adjust::TZFL_Init). A step that fails is passed over and its
// description returned.
QStringList ZH_Store(clsFile_XX& file, dao::Recordset& line, const std::array<std::optional<QString>, 7>& typed);

// The line's adjusted consumption computed again (adjust::TZDEValue of
// its DEID and DEType) and committed.
void Line_Recompute(clsFile_XX& file, dao::Recordset& line);

// The line's marks: TZText (cut to the column's 255 characters) and CodeText.
void Line_SetMarks(dao::Recordset& line, const QString& tzText, const QString& codeText);

// The unit-price file the line's item computes with (FID_DJ of the item row
// of the line's WBS in file.rsList, which stands on it afterwards): 0 when it
// is the cost file's own, else lngFID. An item the list lacks is left alone.
void Item_SetDJ(clsFile_XX& file, dao::Recordset& line, std::int32_t lngFID);

// Takes back the replacement on the current row of replaced (the line's TZRCJ
// rows): the line's consumption row of TZRCJCode gets DERCJCode back, and the
// record is deleted. The rows are the cost file's rsValue, on line lngDEID
// (without a file, the line's rows read from the system database).
void RCJ_Restore(clsFile_XX* file, std::int32_t lngDEID, dao::Recordset& replaced);

// Adds resource lngCode to own (the item's own prices TZDJ: FID, WBS of the
// line, RCJCode) and reads own again; false when it holds the code already
// (nothing written).
bool TZDJ_Add(dao::Recordset& own, dao::Recordset& line, std::int32_t lngCode);

}  // namespace adjust

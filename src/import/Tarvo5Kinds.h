#pragma once

// What the version-5 import does by file kind, project kind and library kind:
// each a table read through one lookup.

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "database/Kinds.h"

namespace Tarvo5Kinds {

// The new file of a version-5 file kind (FDFileType): 0 route, 1 independent
// bridge, 2 and 3 route bid section; null for any other value, whose file is
// not imported. A bid-section file is made with blnNewXX raised (the kind
// table's bidSection), so that it starts from the bid-file item template.
std::optional<FType> TargetOf(std::int32_t intFDFileType);

// One file parameter: the FDParam RowNo and the property it sets.
struct ParamRow {
    std::int16_t RowNo;
    const char16_t* name;
};

// The RowNo rows of a cost file by its kind and the project kind. Route kinds
// (10, 12) and bridge kinds (11, 13) have their own rows; a proposal estimate
// (kind 6) shifts them, and only a feasibility estimate (kind 4) reads "编制年度"
// from RowNo 11 (route) or 13 (bridge). A project kind other than the four reads
// as a budget. Empty for a file kind without parameters.
std::span<const ParamRow> ParamRows(FType file, std::int16_t intPType);

// The RowNo that holds the version-5 number of a linked file, -1 when the file
// and project kinds have none. A project kind other than the four has none.
struct LinkedRows {
    std::int16_t unitPrice = -1;
    std::int16_t feeRate = -1;
    // Libraries of kinds 1, 3, 5, 7, in that order.
    std::int16_t library[4] = {-1, -1, -1, -1};
};
LinkedRows LinkedRowsOf(FType file, std::int16_t intPType);

// Whether "平均养护月数" takes YHMonth in a project of the kind (budget and
// design estimate only).
bool WritesMaintenanceMonths(std::int16_t intPType);

// A supplementary quota library kind of version 5 (1, 3, 5, 7) with its source
// tables and numbers.
struct LibraryKind {
    std::int16_t kind;          // FileType of version 5, FType of this system
    const char* listTable;      // chapters, sections and quotas ("XMDE_YS")
    const char* valueTable;     // consumption rows ("DEYS")
    std::int32_t bound;         // codes below: chapters and sections; above: quotas
    std::int32_t countFactor;   // the quotas of section p: codes p x m to (p + 1) x m
    std::int32_t standardFID;   // the standard library of the kind (1, 2, 3, 4)
};
// The library kind, or null for a number that is none.
const LibraryKind* FindLibraryKind(std::int32_t kind);
std::span<const LibraryKind> LibraryKinds();

// A version-5 quota line kind (DEType 0 to 7): the sub-item's DEType, and its
// FID_DE: the standard library's number for 0 to 3, the imported library of
// the kind for 4 to 7 (supplementary), falling back to the standard one.
struct QuotaLineKind {
    std::int16_t DEType;
    bool supplementary;
};
std::optional<QuotaLineKind> QuotaLineKindOf(std::int32_t intDEType5);

// The formula of reserve item 10.2 ("预备费") by project kind and OptYB0; empty
// for a project kind other than the four.
QString ReserveFormula(std::int16_t intPType, bool blnOptYB0);

}  // namespace Tarvo5Kinds

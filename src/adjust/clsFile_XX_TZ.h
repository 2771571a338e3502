#pragma once

// The quota adjustment over a cost file: the adjusted consumption of a quota
// line, the estimate fee row of an item, the batch run over many lines and the
// code maps of the aggregation, and the adjustment dialog's resource edits of
// a line. Each is a function over the file (costfile/clsFile_XX.h), named as
// the step it is; the definitions stand in clsFile_XX_TZ.cpp and, for the
// resource edits, clsFile_XX_TZRCJ.cpp.

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class clsFile_XX;
namespace dao {
class Recordset;
}
enum class FType : std::int16_t;  // database/Kinds.h
struct TZDE_Batch;                // adjust/TZDE_Batch.h

namespace adjust {

// What an adjustment run over many lines keeps between its calls: the lines'
// rows and records read once (TZDE_BatchBegin) until they are written
// (TZDE_BatchEnd). The computation makes one for its run; a line computed on
// its own needs none.
struct TZDE_Run {
    std::shared_ptr<TZDE_Batch> tzde;
};

// The adjusted consumption of quota line lngDEID (library kind intDEType):
// the adjustment engine rebuilds [Value].TZDEValue from DEValue and the
// line's adjustment record (auxiliary quotas, mixes, central mixing,
// contents, typed values, tunnel, gravel, coefficients, compaction); then,
// by project kind, the conversion of a budget quota in a design estimate,
// the surcharge of regions 24 to 26 on code 400, the aggregation of
// estimates, the base price (the 999 row and SubList.DE999, 0 when nothing
// is priced) and the escalation of codes 391, 392 and 400. False when a step
// that applies to the line did not run: auxiliary quota 2 without 3, an
// aggregation stopped by a resource without quota price, or (kind 4) no
// fee-rate file; each shows its message. Opens no transaction; a database
// error reaches the caller. Given a batch run (TZDE_BatchBegin) that holds
// the line, it works on the run's rows; else it reads and writes the line's
// own.
bool TZDEValue(clsFile_XX& file, std::int32_t lngDEID, std::int16_t intDEType, TZDE_Run* batchRun = nullptr);
// Makes sure item strWBS has its estimate fee row in TZFL (projects of kind
// 4 and 6), taken from ZBFL1 by the file's properties, and leaves tblTZFL on
// it; an existing row is not changed. No ZBFL1 row: the message
// "找不到估算取费指标，工程选项表参数不匹配！（公路等级、新建/改建、地形）" and a row
// without rates. A failing statement is skipped.
void TZFL_Init(clsFile_XX& file, const QString& strWBS);
// A run over many lines of the file (of item strWBS, or all of them): Begin
// reads the lines' rows and records once into run; TZDEValue given the run
// then works on them and
// End writes every change (or, with blnWrite False, drops them). Results are
// those of line-by-line calls. With blnQuantities (a whole-file run), End
// also writes the rows' quantities [Value].SLValue as Value_SetSL does and
// returns True when that covered every consumption row of the file; else
// it returns False and the caller runs Value_SetSL.
void TZDE_BatchBegin(clsFile_XX& file, TZDE_Run& run, const QString& strWBS, bool blnQuantities = false);
bool TZDE_BatchEnd(TZDE_Run& run, bool blnWrite = true);
// The aggregate code of a resource in design estimates (GS), feasibility
// (KX) and proposal estimates (JY); 0 = not merged. Whole codes: 1395 gives
// 391 in KX.
std::int16_t RCJCode_GS(std::int16_t intCode);
std::int16_t RCJCode_KX(std::int16_t intCode);
std::int16_t RCJCode_JY(std::int16_t intCode);
// The factor of a budget quota's resource lngRCJCode in a design estimate,
// by file kind and item code (1 = unchanged): route file, item 1.3.20.5,
// labour 1.06f, machines 1.05f, others 1.02f.
float TZDE_GSXS_Factor(FType type, const QString& strWBS, std::int32_t lngRCJCode);

// The steps of TZDEValue on the run's line: the adjustment record, the
// conversion of a budget quota in a design estimate (by the file's kind), the
// aggregation. The adjustment and the aggregation work on the run's rows and
// prices alone.
bool TZDE_Adjust(TZDE_Run& run, std::int32_t lngDEID);
void TZDE_GSXS(clsFile_XX& file, TZDE_Run& run, std::int32_t lngDEID);
bool TZDE_Combine(TZDE_Run& run, std::int32_t lngDEID);

// The edits of a quota line's adjustment (clsFile_XX_TZRCJ.cpp),
// each one transaction on the system database (a savepoint inside the
// caller's), unmarked: no window shows these rows but the dialog's own
// grids; an error rolls the edit back and reaches the caller.
// "调整增加": each code that the current quota line (DEID) does not consume
// yet becomes a consumption row (FID, DEID, RCJCode) of rsValue.
void TZ_RCJAdd(clsFile_XX& file, const QList<std::int16_t>& codes);
// "调整替换": resource lngNew replaces lngOld in the current line's rows
// (rsValue). Onto a code the line consumes already: that row's TZValue :=
// its DEValue + the old row's DEValue, the old row's TZValue := 0 (no
// record of the replacement). Onto a new code: rsTZRCJ (the line's
// replacement records) gets FID, DEID, DERCJCode old, TZRCJCode new, and
// the old row takes the new code, keeping its consumptions. Onto itself, or
// from a code the line lacks onto a new one: nothing. Example: A (DEValue
// 2) onto B (DEValue 3) gives B's TZValue 5, A's 0.
void TZ_RCJReplace(clsFile_XX& file, std::int32_t lngOld, std::int32_t lngNew, dao::Recordset* rsTZRCJ);

}  // namespace adjust

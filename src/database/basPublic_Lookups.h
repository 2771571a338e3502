#pragma once

// The look-ups of the shared helper module basPublic that read the database or
// the open project: the kind-dependent code tables for the open project, the
// property template rows, price look-ups, the page margins of the settings and
// the progressive fee of a registered scale. The pure helpers are in
// basPublic_Codes.h (included).

#include <QString>
#include <cstdint>
#include <functional>

#include "database/basPublic_Codes.h"
#include "platform/Variant.h"

namespace dao {
class Recordset;
// In the dao layer (platform/dao/Recordset.h).
void rs_Count(Recordset* rs);
}  // namespace dao

namespace basPublic {

// ---- The open project, as these helpers see it -------------------------------

// The kind of the open project (0 budget, 2 design estimate, 4 feasibility
// estimate, 6 proposal estimate), and the file kind (10..13) and number of the
// selected cost file of its cost-file collection (0 when none is selected).
// isOpen is false while no project is open; the kind-dependent tables then give
// their "other kind" answers.
struct OpenProjectInfo {
    bool isOpen = false;
    std::int16_t PType = -1;
    std::int16_t SelectedXXFType = 0;
    std::int32_t SelectedXXFID = 0;
};

// The project object registers a reader when it is created and an empty
// function when it is released; tests register their own. Without a reader the
// row on which the standing recordset tblProject stands gives the kind (the
// open project), and no cost file is selected.
void SetOpenProjectReader(std::function<OpenProjectInfo()> reader);
OpenProjectInfo OpenProject();

// ---- Code tables for the open project ---------------------------------------------

// Display number of a quota for the open project's kind.
QString DE_Text(std::int32_t lngFID_DE, const QString& strDECode);
// The quota code of a number typed as the sheets print it ("1-10-1"), for the
// open project's kind (DE_Code with the kind); "" while no project is open.
QString DE_Code(const QString& strText);
// Template table number (ParamXM.TableNo) of a file kind in the open project.
std::int16_t File_TableNo(FType type);
// Number of chapters under part "1" of the standard item list for the selected
// cost file of the open project.
std::int16_t XM_ChapterCount();

// Row number given by Param_Row for a property name that the template lacks. No
// row has this number, so a caller that indexes its sheet with it reads nothing
// and writes nothing (a read of a missing name gives 0).
constexpr std::int16_t kNoParamRow = -1;
// Row of the named property in the template table of the kind (ParamXM, index
// "TableNo_Name"). A missing name shows "ParamXM中找不到属性 '<name>'" and gives kNoParamRow.
std::int16_t Param_Row(FType type, const QString& strName);

// ---- Look-ups and settings ------------------------------------------------------

// Budget price of a resource in a unit-price file (List_DJ); 0 when there is no row.
float DJ_Value(std::int32_t lngFID, std::int16_t intCode);
// Quota base price of a resource (List_DEDJ); 0 when there is no row.
float DEDJ_Value(std::int16_t intCode);
// Sets the program-wide twips margins from the page margins of the settings.
void Margin_Set();

// Makes the record count of a non-empty recordset exact (MoveLast, MoveFirst);
// the dao layer's, under its old name here.
using dao::rs_Count;

// The fee of a base amount by the scale registered as file lngFID (rows of
// Value_JGDE, lowest Start first); see JG_Comput with bands.
platform::Currency JG_Comput(platform::Currency curBase, std::int32_t lngFID);

}  // namespace basPublic

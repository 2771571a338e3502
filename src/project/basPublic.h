#pragma once

// The shared helper module: item-code (WBS) arithmetic, path and file-name
// splitting, text splitting and replacement, Chinese numerals, the code tables
// of the file kinds, price look-ups, the exact-count helper for recordsets, the
// page margins in twips, the progressive fee and the evaluation of user
// formulas. The module holds no state of its own; the procedures that depend on
// the open project read it through OpenProject().

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Variant.h"

namespace dao {
class Recordset;
}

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

// ---- Item codes ---------------------------------------------------------------

// "1.2" and "10" give "1.2.10"; the parent "0" (a top-level item) gives the own number alone.
QString WBS_Make(const QString& strParent, const QString& strMe);
// "1.2.10" gives "1.2"; a code without a point gives "0".
QString WBS_Parent(const QString& strWBS);
// The last segment as a 16-bit integer ("1.2.10" gives 10). A segment that is not
// a number raises error 13 (type mismatch).
std::int16_t WBS_Me(const QString& strWBS);
// Depth: number of points plus one ("7" gives 1, "1.2.10" gives 3).
std::int16_t WBS_Class(const QString& strWBS);
// The first "_" turned into "." ("2_1" gives "2.1"): crosstab column names back to item codes.
QString Key_Dot(const QString& strKey);

// ---- Paths and text ---------------------------------------------------------

// A path, or the multiple-selection result of the open dialog (folder, NUL, name,
// NUL, name ...). Folder separators are "\" and "/".
// Path_Dir: the folder with its final separator ("C:\a\b.TVP" gives "C:\a\"; "b.TVP" gives "").
QString Path_Dir(const QString& strPath);
// Path_File: the file name ("C:\a\b.TVP" gives "b.TVP"); for a multiple selection
// every name after the folder, still separated by NUL characters.
QString Path_File(const QString& strPath);
// The name without its last extension ("a.b.txt" gives "a.b", ".txt" gives "").
QString File_Title(const QString& strFileName);
// Returns the text before the first separator and leaves in strText what follows
// it; without a separator returns the whole text and leaves strText empty.
QString Str_Pop(QString& strText, const QString& strSep);
// Replaces every occurrence of strFind in strText by strReplace. A comma is
// replaced only after a numeric token ("12,5 a,b" with "," and " " gives "12 5 a,b").
void Str_Replace(QString& strText, const QString& strFind, const QString& strReplace);
// Chinese numeral of 1..99 (10 十, 11 十一, 20 二十, 99 九十九); the empty text for 0 and below.
QString Num_CN(int intNum);

// ---- Code tables ----------------------------------------------------------------

// Extension of a kind's single-file transfer database (".LX", ".DE1" ...); "" for other kinds.
QString File_Ext(std::int16_t intFType);
// Node key of a file: root key followed by the file number ("R路线12"); the root
// alone for file number 0.
QString File_Key(std::int16_t intFType, std::int32_t lngFID);
// The file number of a node key (the text after the three-character root key).
// Raises error 13 when that text is not a number.
std::int32_t File_KeyFID(const QString& strKey);
// Node key of the system quota library whose codes have the size of lngDECode
// (1,001..10,000 "R定额4", ... 1,000,001..10,000,000 "R定额1"); "" outside every band.
QString DEID_FileKey(std::int32_t lngDECode);
// Display number of a quota ("1～10～1", "预补1～10～1", "综2～3"), for the open
// project's kind, or for the kind given.
QString DE_Text(std::int32_t lngFID_DE, const QString& strDECode);
QString DE_Text(std::int32_t lngFID_DE, const QString& strDECode, std::int16_t intPType);
// Template table number (ParamXM.TableNo) of a file kind in the open project, or
// in a project of the kind given.
std::int16_t File_TableNo(std::int16_t intFType);
std::int16_t File_TableNo(std::int16_t intFType, std::int16_t intPType);

// Row number given by Param_Row for a property name that the template lacks. No
// row has this number, so a caller that indexes its sheet with it reads nothing
// and writes nothing (a read of a missing name gives 0).
constexpr std::int16_t kNoParamRow = -1;
// Row of the named property in the template table of the kind (ParamXM, index
// "TableNo_Name"). A missing name shows "ParamXM中找不到属性 '<name>'" and gives kNoParamRow.
std::int16_t Param_Row(std::int16_t intFType, const QString& strName);

// Number of chapters under part "1" of the standard item list for the selected
// cost file of the open project, or for the kinds given.
std::int16_t XM_ChapterCount();
std::int16_t XM_ChapterCount(std::int16_t intPType, std::int16_t intFType);
// Own number of the first of the three summary rows under item "1" of the
// standard item list (route file of a budget project: 9, so rows 1.9, 1.10, 1.11).
std::int16_t XM_SumStart(std::int16_t intPType, std::int16_t intFType);
// Region number to use for the indicator fee table ZBFL1 (27 and 28 give 2 ...).
std::int16_t DQ_Map(std::int16_t intDQNo);

// ---- Look-ups and settings ------------------------------------------------------

// Budget price of a resource in a unit-price file (List_DJ); 0 when there is no row.
float DJ_Value(std::int32_t lngFID, std::int16_t intCode);
// Quota base price of a resource (List_DEDJ); 0 when there is no row.
float DEDJ_Value(std::int16_t intCode);
// Makes the record count of a non-empty recordset exact (MoveLast, MoveFirst).
void rs_Count(dao::Recordset* rs);
// A margin in centimetres as twips: cm * 567 rounded to the nearest whole
// number, halves to even (2.5 cm gives 1418).
std::int32_t Margin_Twips(float sngCentimetres);
// Sets the program-wide twips margins from the page margins of the settings.
void Margin_Set();

// ---- Grid commit, row deletion and column widths -----------------------------------

// What the grid helpers need of a grid control. The grid widget offers it
// through an adapter; tests use a fake.
class GridAccess {
public:
    virtual ~GridAccess() = default;
    // The current row has an edit not yet written to the data source.
    virtual bool DataChanged() const = 0;
    // Writes the pending edit; a refused write raises platform::Error.
    virtual void Update() = 0;
    // The current row's bookmark.
    virtual QByteArray Bookmark() const = 0;
    // The selected rows' bookmarks, in the order of their selection, from 0.
    virtual int SelCount() const = 0;
    virtual QByteArray SelItem(int index) const = 0;
    virtual void SelAdd(const QByteArray& bookmark) = 0;
    virtual void SelRemove(int index) = 0;
    // Splits and the width in twips of a column in one split.
    virtual int SplitCount() const = 0;
    virtual double ColumnWidth(int split, int column) const = 0;
    virtual void Refresh() = 0;
};

// Commits the grid's pending edit. False while another commit runs (the grid's
// own events during a commit call it again) and when the write fails, which is
// shown as "错误" & number & ":" & description.
bool Grid_Update(GridAccess& grid);
// Deletes the selected rows of the grid's recordset, or the current row after
// the question "您正删除当前行，是否继续？", and returns how many were deleted. A
// row that the database refuses to delete is reported and not counted.
std::int16_t Grid_Delete(dao::Recordset* rs, GridAccess& grid);
// True when the column is narrower than 300 twips in some split: a column-resize
// event cancels with it.
bool Grid_ColWidthCheck(const GridAccess& grid, int column);

// ---- Progressive fee --------------------------------------------------------------

// One band of a progressive-fee scale: its lower bound in units of 10,000 yuan
// and its rate in percent.
struct JGBand {
    double Start = 0;
    float FLValue = 0;
};
// The fee of a base amount (yuan) by a scale, bands in ascending Start. Every band
// that the base passes adds its whole width times its rate; the band holding the
// base adds (base - its start) times its rate; the last band has no end.
// Bands (0, 2 %), (100, 1.5 %), (500, 1 %) and base 3,000,000 give
// 1,000,000 * 2 % + 2,000,000 * 1.5 % = 50,000. No bands give 0.
platform::Currency JG_Comput(platform::Currency curBase, const std::vector<JGBand>& bands);
// The same by the scale registered as file lngFID (rows of Value_JGDE).
platform::Currency JG_Comput(platform::Currency curBase, std::int32_t lngFID);

// ---- User formulas ------------------------------------------------------------------

// Value of an arithmetic expression: decimal numbers, + - * /, parentheses and
// unary signs; division is always floating ("10/3" gives 3.333...). Raises
// error 3075 for an expression that does not parse and 11 for a division by zero.
double Formula_Eval(const QString& strExpr);

}  // namespace basPublic

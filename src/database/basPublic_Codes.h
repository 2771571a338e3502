#pragma once

// The pure part of the shared helper module basPublic: item-code (WBS)
// arithmetic, path and file-name splitting, text splitting and replacement,
// Chinese numerals, the code tables of the file and project kinds, page margins
// in twips, the progressive fee of a scale and the evaluation of user formulas.
// Nothing here reads the database or the open project; the look-ups that do are
// in basPublic_Lookups.h, the item subtree procedures in project/basPublic.h.

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Variant.h"

enum class FType : std::int16_t;  // database/Kinds.h

namespace basPublic {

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
// A name that can be a file name here and on the systems files travel to, once
// it carries the extension strExt (".TVP"): not empty, not "." or "..", none
// of \ / : * ? " < > | or a control character, and at most 255 bytes with the
// extension in UTF-8 (80 Chinese characters and ".TVP" are 244 bytes).
bool File_NameValid(const QString& strName, const QString& strExt);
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
QString File_Ext(FType type);
// Node key of a file: root key followed by the file number ("R路线12"); the root
// alone for file number 0.
QString File_Key(FType type, std::int32_t lngFID);
// The file number of a node key (the text after the three-character root key).
// Raises error 13 when that text is not a number.
std::int32_t File_KeyFID(const QString& strKey);
// The root key of a file's node key: its first three characters when they are
// a root key and a file number follows ("R路线12" gives "R路线", "R定额4"
// gives "R定额"); "" for a root key itself ("R路线") and for any other key.
QString File_KeyRoot(const QString& strKey);
// Node key of the system quota library whose codes have the size of lngDECode
// (1,001..10,000 "R定额4", ... 1,000,001..10,000,000 "R定额1"); "" outside every band.
QString DEID_FileKey(std::int32_t lngDECode);
// Own number of the first of the three summary rows under item "1" of the
// standard item list (route file of a budget project: 9, so rows 1.9, 1.10, 1.11).
std::int16_t XM_SumStart(std::int16_t intPType, FType type);
// Region number to use for the indicator fee table ZBFL1 (27 and 28 give 2 ...).
std::int16_t DQ_Map(std::int16_t intDQNo);
// Display number of a quota ("1～10～1", "预补1～10～1", "综2～3") in a project of
// the kind given (DE_Text without the kind: the open project's, in basPublic_Lookups.h).
QString DE_Text(std::int32_t lngFID_DE, const QString& strDECode, std::int16_t intPType);
// The quota code of a number typed as the sheets print it, in a project of the
// kind given: the parts joined by "-", "～", "~" or "－", the library's mark
// before them when it is not the project kind's own library ("1-10-1" and
// "1～10～1" give "1010001" in a budget project, "概1-2-3" gives "102003");
// each part its digits at most, padded to them. Digits alone are the code
// itself. "" for any other text ("abc", "1-2", "1-1000-1").
QString DE_Code(const QString& strText, std::int16_t intPType);
// True when the text can still become a quota number as the sheets print it
// while it is typed: a library's mark or none, then digits and the characters
// that join the parts ("", "预", "1-", "1～10～" are; "a", "1.5", "1-x" are not).
bool DE_CodeBegun(const QString& strText);
// Template table number (ParamXM.TableNo) of a file kind in a project of the
// kind given.
std::int16_t File_TableNo(FType type, std::int16_t intPType);
// Number of chapters under part "1" of the standard item list for the kinds given.
std::int16_t XM_ChapterCount(std::int16_t intPType, FType type);

// ---- Page margins ------------------------------------------------------------------

// A margin in centimetres as twips: cm * 567 rounded to the nearest whole
// number, halves to even (2.5 cm gives 1418).
std::int32_t Margin_Twips(float sngCentimetres);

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

// ---- User formulas ------------------------------------------------------------------

// Value of an arithmetic expression: decimal numbers, + - * /, parentheses and
// unary signs; division is always floating ("10/3" gives 3.333...). Raises
// error 3075 for an expression that does not parse and 11 for a division by zero.
double Formula_Eval(const QString& strExpr);

// The named bases a formula refers to in braces ("{建安费}"), in the order the
// formula editor offers them; the cost file's JSGet gives their values.
// "累进办法建管费" is the same as "累进办法建管费（定额建安费基数）" and is not
// offered.
struct FmlName {
    const char16_t* name;
    bool offered;
};
std::span<const FmlName> Fml_Names();
// The longest named base that stands in an expression as plain text, outside
// braces ("累进办法建管费*0.8" gives "累进办法建管费"); empty when none does.
QString Fml_BareName(const QString& strExpr);

}  // namespace basPublic

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Errors.h"
#include "platform/Variant.h"

class clsFile_XX;
namespace dao {
class Recordset;
}
namespace itemlist {
class ItemListRows;
}

// The import of a construction project that another vendor's highway cost
// program exported as plain text files. Each exported cost file is three files
// in one folder: the header file "LH0-…" that the user picks, the part-1 file
// "LHA-" & number and the parts-2/3 file "LHB-" & number (number = header line
// 2). One import object per use of the command; its parse state lives across
// the header files of that import but is reset at the start of each one
// (the folder and the project stay).
//
// The whole import runs in one transaction of the system database and leaves
// nothing behind when it fails: a bad header, a missing or empty data file is
// refused before anything is written ("头文件" & name & "第" & n & "行数据错误：" &
// line, "找不到文件：" & path, "文件中没有数据：" & path), and so is a file with a
// byte that does not decode (the bill import's rule, vb::DecodeImportText).
// Any error while the data files are read (a token that is no number, a number
// out of range, a file that ends before its data, a row the database refuses)
// rolls everything back, closes the half-opened project and names the file and
// its line: "文件" & path & "第" & n & "行数据错误：" & description, the item code
// being read, and "导入已取消，没有导入任何数据。". The one error that ends a part
// and lets the import go on is a row of parts 2 and 3 whose parent the file
// does not hold (a bid section's items are a bill).
class clsProjInput_XJTU {
public:
    clsProjInput_XJTU();
    ~clsProjInput_XJTU();
    clsProjInput_XJTU(const clsProjInput_XJTU&) = delete;
    clsProjInput_XJTU& operator=(const clsProjInput_XJTU&) = delete;

    // Imports the chosen header files: strInputFrom is one full path, or the
    // folder followed by the names, each after a NUL, in the chooser's order.
    // The first file names the project; a project of the user's of that name
    // and kind already makes it "名(2)" (ProjectName::Free), and the user is
    // told once the import is committed. Then every file imported says
    // ItemsChanged, and the last one, the selected file, Imported: the item
    // list window shows it on its tree.
    void Project_AddNew(const QString& strInputFrom);

    // The item code of BNo, XNo, MNo, JNo joined by "." up to the first level
    // that is 0; intClass = the number of levels used (1, 3, 20, 0 gives
    // "1.3.20", depth 3).
    QString WBS_XMJ();
    // "0" when XNo is 0, else the code without its last used level (1.3 for
    // the levels above).
    QString WBS_Parent() const;

    // ---- the text buffer and its tokens --------------------------------------
    // A data-file line as the readers see it. In order, over the whole line:
    // "ｍ"→"m", "ｋ"→"k", U+E060→"3", U+E05F→"2", "，"→",", then each "," whose
    // run of characters before it (back to the nearest blank or comma, or to the
    // line start) is numeric becomes a blank; a comma with no run before it (the
    // line's first character, or right after a blank or comma) becomes a blank
    // too. "甲，ｍ" U+E060 "，1200,35" gives "甲,m3,1200 35".
    static QString Line_Normalise(const QString& strLine);
    // The lines of a decoded file: each ends at LF, a CR before the LF is
    // removed (a lone CR stays in the line); a last line without LF counts.
    static QStringList Text_Lines(const QString& text);
    // Fills strText with the marker "LHA-" & strFileNo, the normalised part-1
    // lines, the marker "LHB-" & strFileNo and the normalised parts-2/3 lines,
    // each followed by CR LF; the read position goes to the start.
    void Text_Set(const QString& partA, const QString& partB);
    // Moves strLine to the next line of strText, with its CR LF. Past the last
    // line, and while part 1 is read past its own last line: error 5,
    // "数据不完整，文件在此行之后结束" (the reader of a file cut short).
    void Line_Get();
    // The next token of strLine: the text up to sep (" " for numbers, "," for
    // texts), read from later lines when the line is used up; empty tokens and
    // blank lines are passed over. The last token of a line carries its CR LF.
    QString Token_Get(QChar sep);
    // A text token (name, unit, note) without its trailing CR LF.
    QString Text_Get();

    // The note lines written so far (what cannot be taken over); each is said
    // by the file's notice NoteLineAdded as it comes, and the item list window
    // shows it on its tab "文本".
    const QStringList& Notes() const { return notes_; }

    // ---- parse state ---------------------------------------------------------
    QString strDir, strFileNo;
    std::int16_t intPType = 0, intFileKind = 0, intGrade = 0;
    double dblLength = 0, dblBridgeLength = 0, dblBridgeWidth = 0;
    QString strText, strLine;
    std::int32_t lngFID = 0;
    std::int16_t BNo = 0, XNo = 0, MNo = 0, JNo = 0;
    QString strWBS;
    std::int16_t intClass = 0, intItemNo = 0;
    QString strName, strUnit;
    double dblSLValue1 = 0, dblSLValue2 = 0;
    std::int16_t intLMKind = 0;
    platform::Currency curDJ, curJE;
    std::int16_t intSubCount = 0, intFLNo = 0, intDELines = 0;
    std::int32_t lngDECode = 0, lngDEID = 0;
    double dblDEValue = 0;
    // 技术装备费率, 计划利润率, 税金综合税率, 冬季, 雨季, 夜间施工增工率.
    double dblRates[6] = {0, 0, 0, 0, 0, 0};
    double dblYHMonth = 0, dblZZRate = 0, dblZZYears = 0, dblOptJG = 0;

private:
    // The import under blnImporting; true when it was committed.
    bool Project_Import(const QString& strInputFrom);
    struct Header;
    // The header files of the import, read and checked before anything is
    // written; "" when all are sound, else the refusal.
    QString Headers_Read(const QString& strInputFrom, std::vector<Header>& headers);
    void File_Import(const Header& header, bool first);
    void State_Reset();
    void Row_Clear();
    void Levels(std::int16_t b, std::int16_t x, std::int16_t m = 0, std::int16_t j = 0);
    void Text_Parse();
    void Note_Add(const QString& line);
    clsFile_XX& File();
    std::int16_t FType() const;

    // part 1
    void LHA_Read();
    void Item_Read();
    void XM_Lookup();
    void Row_Save();
    void DE_Lines();
    void DE_Read();
    void DE_Save();
    void Property_Input();
    // adjustment groups
    void TZ_Read();
    // parts 2 and 3
    void LHB_Read();
    void LHB_Record(int record, const QString& lead);
    void Record6(const QString& lead);
    void SLDJ_Read(const QString& strCount, bool blnNoUnit);
    void Fml_Read(const QString& strCount);
    void JE_Read(const QString& strAmount);
    void Notes_Read(std::int16_t k);
    std::int64_t Fml_Add(const QString& strFml, const QString& strName = QString(),
                         std::int32_t itemCount = 1);

    // The next number token held to its row of the one table of field ranges
    // (database/FieldRanges.h): a column's ("SubList.XS*") or a property's
    // ("技术装备费率"). What the row refuses (past the range, 0 where 0 is no
    // value, a fraction in a code or an item number, no number) stops the read
    // with the row's words, which the import's error names with the file and
    // line: "文件…/LHA-01第3行数据错误：“调整系数”的值“2000000000”超出允许的
    // 范围（0～10000，不含0）。".
    double Column_Get(const char16_t* key);
    double Property_Get(const char16_t* name);
    // The same for a token already read.
    static double Column_Of(const char16_t* key, const QString& token);

    // The data file and line that strLine came from: the path of "LHA-01" and
    // the line, "…/LHA-01第3行" (the lines of each file counted from 1, the
    // markers not counted).
    QString Line_Where() const;
    // The message of an error while the data files are read: "文件" &
    // Line_Where & "数据错误：" & description, CR LF & "错误发生在" & strWBS when
    // an item was being read, CR LF & "导入已取消，没有导入任何数据。".
    QString Read_Error(const platform::Error& e) const;
    // The message of a part that ends on a row the file cannot hold: "错误发生在"
    // & strWBS & ",请查看文本中数据" & CR LF & "错误" & number & "：" & description.
    QString Part_Error(const platform::Error& e) const;
    // The pending row edits of the selected file, cancelled.
    void Edits_Cancel();

    qsizetype pos_ = 0;  // 0-based start of the current line in strText
    qsizetype partALines_ = 0;  // the lines of the part-1 file in strText
    qsizetype partBStart_ = 0;  // 0-based start of the parts-2/3 marker line
    bool inPartA_ = false;      // part 1 is read: its reader stops at its own end
    QString fml_;        // the formula text of the parts-2/3 reader
    QStringList notes_;
    std::shared_ptr<dao::Recordset> listXM_;  // the standard items, opened once per file
    std::unique_ptr<itemlist::ItemListRows> rows_;
};

// Number helpers of the import, exposed for its tests: the numeric test that
// a token passes with its CR LF ("12\r\n" is numeric), and the Double of a
// number's shortest Single text (1.2 read as Single stays 1.2).
namespace xjtu {
// The error of a row whose parent item the file does not hold.
inline constexpr int kErrNoParent = 35601;
bool IsNum(const QString& token);
double SingleValue(const QString& token);
// Shortest text of a Double ("2.5", "3", "0.15").
QString Num(double value);
}  // namespace xjtu

#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace dao {
class Database;
class Recordset;
}  // namespace dao
namespace report {
class LinePrinter;
}

// One quota library (kind 1 budget quotas, 3 estimate quotas, 5 sub-item
// indices, 7 composite indices) of the open project: a database of its own in
// the folder "定额标准" of the program folder. Made by `clsDB_Tarvo::File_DE_Load`,
// which sets FID, Name, intFType, UserName and last dbPath (which opens it).
class clsFile_DE {
public:
    QString Name;
    std::int16_t intFType = 0;
    QString UserName;
    // The number the library had in a version-5 project being imported.
    QString FileNo;
    // Never set for libraries (only unit-price and fee-rate imports set theirs).
    std::int32_t FID_Input = 0;
    // The library's chapter list, its quota rows of the chosen chapter and the
    // consumption rows of the current quota.
    std::shared_ptr<dao::Recordset> rsList;
    std::shared_ptr<dao::Recordset> rsSubList;
    std::shared_ptr<dao::Recordset> rsValue;

    void SetFID(std::int32_t lngFID) { lngFID_ = lngFID; }
    std::int32_t FID() const { return lngFID_; }

    QString dbPath() const { return strDBPath_; }
    // Opens the library database at the path (shared, read-write, no password),
    // first copying the template "定额模板.DE" & kind from the program folder when
    // no file exists there (with the message "定额库：" & path &
    // "不存在，软件复制定额模板！"); then loads the chapter list. Errors on the way
    // are ignored.
    void SetDBPath(const QString& strPath);
    // The open library database (empty when it could not be opened).
    std::shared_ptr<dao::Database> Database() const { return db_; }

    // Reopens the chapter list ("SELECT * FROM List ORDER BY Code").
    void List_Load();
    // A table of the library as a table recordset on "PrimaryKey"; empty when the
    // table cannot be opened.
    std::shared_ptr<dao::Recordset> Table_Get(const QString& strTableName);
    // The consumption rows of one quota, updatable.
    std::shared_ptr<dao::Recordset> Value_Load(std::int32_t lngDECode);

    // Fills the target row just added for quota lngDECode. The quota's section
    // (the first 4 digits of a budget code, 3 of an estimate or sub-item index
    // code, 1 of a composite index code) and the quota must be in the library,
    // else "找不到定额 " & code shows and nothing is filled. While a cost file is
    // the target (intDESelectTo 3) the row gets DEType, FID_DE, ItemName (the
    // section's name), SubItemName, Unit and CodeText, and the selected cost file
    // its consumption rows (Value_AddNew), the material contents (libraries 1
    // and 2) and the mixes (library 1) for its current quota line.
    void SelectIn(std::int32_t lngDECode, dao::Recordset& rsTarget);
    // Prints one quota from the left margin: "定额号：" code, "名称：" name and
    // "单位：" unit in print zones, the heads "代号" "名称" "单位" "定额单价"
    // "定额消耗" at columns 10, 20, 55, 65, 75 and one line per consumption row
    // (price "0.00", consumption "0.000"). Nothing for a quota it does not hold.
    void Value_Print(std::int32_t lngDECode, report::LinePrinter& printer);

private:
    std::int32_t lngFID_ = 0;
    QString strDBPath_;
    std::shared_ptr<dao::Database> db_;
};

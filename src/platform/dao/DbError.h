#pragma once

#include <QString>

#include "platform/Errors.h"

namespace dao {

// Error numbers of the database layer. Callers branch on them (3022 a refused
// duplicate key, 3078 a missing input table, 3265 a missing field ...) and show
// "number & description".
enum ErrorNumber {
    errGeneric = 3000,
    errInvalidArgument = 3001,
    errDiskFull = 3026,
    errTableExists = 3010,
    errObjectNotFound = 3011,
    errNoCurrentIndex = 3019,
    errUpdateWithoutEdit = 3020,
    errNoCurrentRecord = 3021,
    errDuplicateKey = 3022,
    errReadOnly = 3027,
    errNotValidPassword = 3031,
    errNoTransaction = 3034,
    errCannotOpen = 3051,
    errTooFewParameters = 3061,
    errCannotExecuteSelect = 3065,
    errUnknownName = 3070,
    errSyntax = 3075,
    errCriteriaSyntax = 3077,
    errInputTableNotFound = 3078,
    errUnknownFieldName = 3127,
    errFieldTooSmall = 3163,
    errRecordDeleted = 3167,
    errRelatedRecordRequired = 3201,
    errLocked = 3260,
    errNotInCollection = 3265,
    errRequired = 3315,
    errCheckFailed = 3317,
    errUnrecognizedFormat = 3343,
    errNumericOverflow = 3349,
    errAlreadyOpen = 3356,
    errObjectInvalid = 3420,
    errTypeConversion = 3421,
    errOperationNotSupported = 3251,
    errInvalidBookmark = 3159,
    errNotAnIndex = 3800,
    errCancelled = 32755,
};

// The Chinese description of an error number ("" for a number not in the table).
QString ErrorText(int number);

// A database error: the number above and a description made of the table's
// text, followed by the detail (the object's name or the file's path) after
// "：", e.g. "找不到输入表或查询：Propertys". What the engine said and the statement
// it refused are the error's details, kept out of the description.
class DbError : public platform::Error {
public:
    explicit DbError(int number, const QString& detail = QString(), const QString& details = QString());
    // A file that is no database of this program, or a damaged one:
    // "文件已损坏或不是本程序导出的文件：" & path (number errCannotOpen).
    static DbError Damaged(const QString& path, const QString& details);
    // The system failed to read or write the file (the engine's I/O error):
    // "不能打开数据库文件：" & path (number errCannotOpen), IsInputOutput().
    static DbError InputOutput(const QString& path, const QString& details);
    const QString& Detail() const { return detail_; }
    // The engine found the file damaged or no database at all.
    bool IsDamaged() const { return damaged_; }
    // The system failed to read or write the file.
    bool IsInputOutput() const { return inputOutput_; }

private:
    struct Worded {};
    DbError(Worded, int number, const QString& description, const QString& detail, const QString& details);
    QString detail_;
    bool damaged_ = false;
    bool inputOutput_ = false;
};

// A failure of the disk, not of the data read: a full disk (errDiskFull) or
// an error of the system reading or writing a file (DbError::IsInputOutput).
// The wrappers of the imports that name a damaged source ("文件已损坏：…")
// pass such an error on unchanged, so that the user reads the disk's error.
bool IsDiskFailure(const platform::Error& e);

// The text a user reads when a file cannot be opened for an import: the
// error's description, and the advice "处理建议：请查看文件存放位置是否只读，并改为可读写！"
// only when the file really is read-only (a damaged file or a foreign one gets
// no such advice).
QString OpenFailureText(const platform::Error& error, const QString& path);

}  // namespace dao

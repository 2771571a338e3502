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

// A database error: the number above and a description made of the table's text,
// followed by the detail (the object's name or the engine's message) after "：".
class DbError : public platform::Error {
public:
    explicit DbError(int number, const QString& detail = QString());
    const QString& Detail() const { return detail_; }

private:
    QString detail_;
};

}  // namespace dao

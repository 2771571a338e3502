// The quota rows of a material's source-price and freight computations.

#include <exception>

#include "platform/dao/Dao.h"
#include "unitprice/clsFile_DJ.h"

void clsFile_DJ::Value_AddNew(dao::Recordset& source) {
    for (; !source.IsEOF(); source.MoveNext()) {
        try {
            rsValue->AddNew();
            (*rsValue)[QStringLiteral("FID")] = FID();
            (*rsValue)[QStringLiteral("Code")] = intCLCode;
            (*rsValue)[QStringLiteral("Where")] = strWhere;
            (*rsValue)[QStringLiteral("DECode")] = source[QStringLiteral("DECode")].Value();
            (*rsValue)[QStringLiteral("RCJCode")] = source[QStringLiteral("RCJCode")].Value();
            (*rsValue)[QStringLiteral("DEValue")] = source[QStringLiteral("Value")].Value();
            rsValue->Update();
        } catch (const std::exception&) {
            // ignored: the row is skipped and the next one added
            if (rsValue->EditMode() != dao::dbEditNone) rsValue->CancelUpdate();
        }
    }
}

// A text assigned to a number column (ConvertForColumn): read as the number
// it writes, the same double QString::toDouble gives for it, plain decimals
// and every other spelling alike; a text that is no number is a type
// conversion error.

#include <gtest/gtest.h>

#include <QString>
#include <cstring>

#include "platform/dao/DbError.h"
#include "platform/dao/FieldTypes.h"

namespace {

const char* const kTexts[] = {
    "0",
    "12",
    "-12",
    "0.1",
    "-0.375",
    "0.30000000000000004",
    "9007199254740993",
    " 7 ",
    "\t2.5 ",
    "-0",
    "00012",
    "123456789012.125",
    "1e3",
    "+1",
    ".5",
    "1.",
    "-.5",
    "1e999",
    "-",
    "",
    "abc",
    "1,5",
    "１２",
    "1.2.3",
    "--1",
    "1-",
    "12345678901234567890123456789012345678901234567890",
};

TEST(TextNumbers, ATextInANumberColumnIsTheNumberQtReadsFromIt) {
    dao::ColumnInfo column;
    column.name = QStringLiteral("Value");
    column.type = dao::dbDouble;
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        const QString s = QString::fromUtf8(text);
        bool ok = false;
        const double expected = s.trimmed().toDouble(&ok);
        try {
            const double got = dao::ConvertForColumn(platform::Variant(s), column).ToDouble();
            EXPECT_TRUE(ok) << "read as " << got;
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " against " << expected;
        } catch (const dao::DbError& e) {
            EXPECT_FALSE(ok) << "refused";
            EXPECT_EQ(e.Number(), dao::errTypeConversion);
        }
    }
}

}  // namespace

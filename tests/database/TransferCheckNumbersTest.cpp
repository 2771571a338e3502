// The number check of a transfer database's table before it is imported
// (TransferCheck::Numbers): one value at a time in a table of otherwise sound
// rows, each number type of the target and the columns with a row of the
// field-range table, the file passed or refused with the whole message.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "database/TransferCheck.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "support/TestSupport.h"

namespace {

using testsupport::U;

struct NumberCase {
    const char* column;
    const char* value;  // an SQL literal stored as it stands: the source's columns have no type
    const char* words;  // the refusal's second line; nullptr where the file passes
};

// CLYF_List: t_kmDJ has the price row (0 to 1e10), kmValue the distance row
// (0 to 1e9); the other columns only their type's bounds.
const NumberCase kNumberCases[] = {
    {"Flag", "-1", nullptr},
    {"Flag", "1", nullptr},
    {"Flag", "2", "数值“2”不是有效的数字。"},
    {"Flag", "0.5", "数值“0.5”不是有效的数字。"},
    {"Short", "32767", nullptr},
    {"Short", "-32768", nullptr},
    {"Short", "12.0", nullptr},
    {"Short", "32768", "数值“32768”不是有效的数字。"},
    {"Short", "2.5", "数值“2.5”不是整数。"},
    {"Short", "' 7 '", nullptr},
    {"Short", "'7.5'", "数值“7.5”不是整数。"},
    {"Short", "'abc'", "数值“abc”不是有效的数字。"},
    {"Short", "''", "数值“”不是有效的数字。"},
    {"Short", "X'41'", "数值“A”不是有效的数字。"},
    {"Whole", "-2147483648", nullptr},
    {"Whole", "2147483648", "数值“2147483648”不是有效的数字。"},
    {"Whole", "-0.25", "数值“-0.25”不是整数。"},
    {"Whole", "9e999", "数值“Inf”不是有效的数字。"},
    {"Light", "0", nullptr},
    {"Light", "1e-30", nullptr},
    {"Light", "-3e38", nullptr},
    {"Light", "3.5e38", "数值“3.5e+38”不是有效的数字。"},
    {"Light", "1e-40", "数值“1.0e-40”不是有效的数字。"},
    {"Heavy", "-922337203685477", nullptr},
    {"Heavy", "1e15", "数值“1.0e+15”不是有效的数字。"},
    {"Heavy", "-9e999", "数值“-Inf”不是有效的数字。"},
    {"Heavy", "'1e'", "数值“1e”不是有效的数字。"},
    {"Money", "922337203685478", "数值“922337203685478”不是有效的数字。"},
    {"t_kmDJ", "0", nullptr},
    {"t_kmDJ", "'12.5'", nullptr},
    {"t_kmDJ", "-1", "“t·km运价”的值“-1”超出允许的范围（0～10000000000）。"},
    {"t_kmDJ", "'-2'", "“t·km运价”的值“-2”超出允许的范围（0～10000000000）。"},
    {"kmValue", "2e9", "“km运距”的值“2000000000.0”超出允许的范围（0～1000000000）。"},
    {"Name", "'abc'", nullptr},
    {"Unknown", "'abc'", nullptr},
};

class TransferCheckNumbers : public ::testing::TestWithParam<NumberCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        target = dao::Database::CreateDatabase(dir.filePath(U("system.db")));
        target->connection()->Exec(
            U("CREATE TABLE CLYF_List (Flag BIT, Short SMALLINT, Whole LONG, Light SINGLE, Heavy DOUBLE, "
              "Money CURRENCY, t_kmDJ DOUBLE, kmValue DOUBLE, Name TEXT(20))"));
        path = dir.filePath(U("单价.DJ"));
        source = dao::Database::CreateDatabase(path);
        source->connection()->Exec(
            U("CREATE TABLE CLYF_List (Flag, Short, Whole, Light, Heavy, Money, t_kmDJ, kmValue, Name, Unknown)"));
        for (int i = 0; i < 3; ++i)
            source->connection()->Exec(
                U("INSERT INTO CLYF_List VALUES (0, 3, 70000, 1.5, 2.25, 10.5, 0.6, 12, '甲', 'x')"));
        source->connection()->Exec(U("INSERT INTO CLYF_List (Name) VALUES (NULL)"));  // Null everywhere passes
    }
    void TearDown() override {
        source->Close();
        target->Close();
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<dao::Database> target, source;
};

TEST_P(TransferCheckNumbers, RefusesWhatTheColumnDoesNotHoldNamingItAndTheValue) {
    const NumberCase& c = GetParam();
    source->connection()->Exec(
        U("UPDATE CLYF_List SET %1 = %2 WHERE rowid = 2").arg(QLatin1String(c.column), QLatin1String(c.value)));
    try {
        TransferCheck::Numbers(*source, *target, path, U("CLYF_List"));
        EXPECT_EQ(c.words, nullptr) << "passed";
    } catch (const platform::Error& e) {
        ASSERT_NE(c.words, nullptr) << e.Description().toStdString();
        EXPECT_EQ(e.Number(), TransferCheck::kErrDamaged);
        EXPECT_EQ(e.Description(),
                  U("文件已损坏：") + path + U("（CLYF_List.") + QLatin1String(c.column) + U("）\r\n") + U(c.words));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryNumberType, TransferCheckNumbers, ::testing::ValuesIn(kNumberCases));

}  // namespace

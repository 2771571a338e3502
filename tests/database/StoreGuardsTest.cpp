// The store refuses what no path may store: every number column of the system
// database that the table of field ranges holds is guarded where it is
// written. Each case writes straight through the database layer (no window,
// no reader), so that a path added later cannot forget the range.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "database/FieldRanges.h"
#include "database/clsDB_Tarvo.h"
#include "database/Schema.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "support/Query.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

using platform::Variant;
using testsupport::U;

// One guarded column: a value its row refuses, the field's name and the
// range as the refusal writes them, and why the value is refused where it is
// inside the range (a fraction in a whole-number column).
struct GuardCase {
    const char* table;
    const char* column;
    double past;
    const char* name;
    const char* range;
    const char* why = nullptr;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

const GuardCase kGuardCases[] = {
    {"Propertys", "PValue", 1e15, "属性值", "-922337203685477～922337203685477"},
    {"List_DJ", "Value", -5, "预算单价", "0～10000000000"},
    {"Value_FLDE", "Value1", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value2", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value3", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value4", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value5", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value6", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value7", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value8", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value9", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value10", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value11", -1, "费率", "0～10000"},
    {"Value_FLDE", "Value12", 1e308, "费率", "0～10000"},
    {"Value_JGDE", "FLValue", 101, "费率（%）", "0～100"},
    {"List", "intMe", 40000, "编号", "0～32767"},
    {"List", "SLValue1", 2e9, "工程量", "-1000000000～1000000000"},
    {"List", "SLValue2", -2e9, "工程量", "-1000000000～1000000000"},
    {"SubList", "DECode", 1003001.5, "定额编号", "0～2147483647", "不是整数。"},
    {"SubList", "FLNo", 101, "取费类", "0～100"},
    {"SubList", "Value", 2e9, "工程量", "-1000000000～1000000000"},
    {"SubList", "FZValue", -2e9, "辅助定额数量", "-1000000000～1000000000"},
    {"SubList", "FZ1Value", 1e15, "辅助定额数量", "-1000000000～1000000000"},
    {"SubList_SLDJ", "FLNo", -5, "取费类", "0～100"},
    {"SubList_SLDJ", "SLValue", 2e9, "数量", "-1000000000～1000000000"},
    {"SubList_SLDJ", "DJValue", 1e300, "单价", "-922337203685477～922337203685477"},
    {"Value", "DEValue", 2e9, "定额消耗", "-1000000000～1000000000"},
    {"Value", "TZValue", -2e9, "消耗调整", "-1000000000～1000000000"},
    {"CLYFSave", "t_kmDJ", -1, "t·km运价", "0～10000000000"},
    {"CLYFSave", "kmValue", -5, "km运距", "0～1000000000"},
    {"CLYF_List", "t_kmDJ", 2e10, "t·km运价", "0～10000000000"},
    {"CLYF_List", "kmValue", 1e308, "km运距", "0～1000000000"},
};

class StoreGuards : public ::testing::TestWithParam<GuardCase> {
protected:
    StoreGuards() { sys.db->Database()->connection()->Exec(U("PRAGMA foreign_keys = OFF")); }

    // A row of the table with its key set (1 in a number, "x" in a text) and
    // the column at 1, inside every range; its rowid.
    qint64 InsertRow(const GuardCase& c) {
        const Schema::Table* table = Schema::FindTable(Schema::SystemTables(), U(c.table));
        QStringList names{U(c.column)}, values{U("1")};
        for (const QString& key : table->key) {
            const Schema::Column& column = table->columns[std::size_t(table->ColumnIndex(key))];
            if (column.definition.contains(U("AUTOINCREMENT")) || key == U(c.column)) continue;
            names << U("[") + key + U("]");
            values << (column.type.startsWith(U("TEXT")) ? U("'x'") : U("1"));
        }
        db().Execute(U("INSERT INTO %1 (%2) VALUES (%3)").arg(U(c.table), names.join(U(", ")), values.join(U(", "))));
        return testsupport::Query(db()).Scalar(U("SELECT MAX(rowid) FROM %1").arg(U(c.table))).ToInt64();
    }

    // The message of the refused statement, empty when it was taken.
    QString Refusal(const QString& sql, const Variant& value) {
        try {
            db().Execute(sql, {{U("v"), value}});
        } catch (const dao::DbError& e) {
            EXPECT_EQ(e.Number(), dao::errCheckFailed) << e.Description().toStdString();
            return e.Description();
        }
        return {};
    }

    dao::Database& db() { return *sys.db->Database(); }
    testsupport::SystemDb sys;
};

TEST_P(StoreGuards, RefusesAValuePastTheRangeOnInsertAndUpdateNamingTheField) {
    const GuardCase& c = GetParam();
    const qint64 row = InsertRow(c);
    const QString head = U("违反了字段的有效性规则：“%1”（%2.%3）的值").arg(U(c.name), U(c.table), U(c.column));
    const QString outside = head + U("超出允许的范围（%1）。").arg(U(c.range));
    const QString past = c.why ? head + U(c.why) : outside;
    const QString notNumber =
        U("违反了字段的有效性规则：“%1”（%2.%3）的值不是数值。").arg(U(c.name), U(c.table), U(c.column));
    const QString update = U("UPDATE %1 SET %2 = :v WHERE rowid = %3").arg(U(c.table), U(c.column)).arg(row);
    EXPECT_EQ(Refusal(update, c.past), past);
    EXPECT_EQ(Refusal(update, Variant(U("abc"))), notNumber);
    EXPECT_EQ(Refusal(update, Variant(U(""))), notNumber);
    EXPECT_EQ(Refusal(update, std::copysign(kInf, c.past)), outside);
    // The row keeps what it held; a value inside the range and Null are taken.
    testsupport::Query q(db());
    const QString stored = U("SELECT %1 FROM %2 WHERE rowid = %3").arg(U(c.column), U(c.table)).arg(row);
    EXPECT_EQ(q.Scalar(stored).ToDouble(), 1.0);
    EXPECT_EQ(Refusal(update, 2.0), QString());
    EXPECT_EQ(q.Scalar(stored).ToDouble(), 2.0);
    EXPECT_EQ(Refusal(update, Variant::Null()), QString());
    // A new row past the range is refused whole.
    const int before = q.Count(U(c.table));
    db().Execute(U("DELETE FROM %1 WHERE rowid = %2").arg(U(c.table)).arg(row));
    const Schema::Table* table = Schema::FindTable(Schema::SystemTables(), U(c.table));
    QStringList names{U(c.column)}, values{U(":v")};
    for (const QString& key : table->key) {
        const Schema::Column& column = table->columns[std::size_t(table->ColumnIndex(key))];
        if (column.definition.contains(U("AUTOINCREMENT")) || key == U(c.column)) continue;
        names << U("[") + key + U("]");
        values << (column.type.startsWith(U("TEXT")) ? U("'y'") : U("2"));
    }
    EXPECT_EQ(Refusal(U("INSERT INTO %1 (%2) VALUES (%3)").arg(U(c.table), names.join(U(", ")), values.join(U(", "))),
                      c.past),
              past);
    EXPECT_EQ(q.Count(U(c.table)), before - 1);
}

// A database of the version before the guards gets them when it opens: the
// rows it holds stay as they are, a write past a range is refused.
TEST(StoreGuardsUpgrade, ADatabaseOfAnEarlierVersionGetsTheGuardsWhenItOpens) {
    testsupport::SystemDb sys;
    const QString path = sys.Path();
    dao::Database& db = *sys.db->Database();
    for (const QString& statement : Schema::GuardDropStatements()) db.connection()->Exec(statement);
    db.connection()->Exec(U("PRAGMA foreign_keys = OFF"));
    db.Execute(U("INSERT INTO List_DJ (FID, Code, Value) VALUES (1, 1, -5)"));
    db.connection()->Exec(U("PRAGMA user_version = 14"));
    sys.db->Close();
    clsDB_Tarvo reopened;
    reopened.setDbPath(path);
    dao::Database& upgraded = *reopened.Database();
    EXPECT_EQ(Schema::FileVersion(upgraded), Schema::kVersion);
    testsupport::Query q(upgraded);
    EXPECT_EQ(q.Rows(U("SELECT Value FROM List_DJ WHERE FID = 1 AND Code = 1")), QStringList{U("-5")});
    try {
        upgraded.Execute(U("UPDATE List_DJ SET Value = -6 WHERE FID = 1 AND Code = 1"));
        ADD_FAILURE() << "a price past the range was stored";
    } catch (const dao::DbError& e) {
        EXPECT_EQ(e.Description(),
                  U("违反了字段的有效性规则：“预算单价”（List_DJ.Value）的值超出允许的范围（0～10000000000）。"));
    }
    EXPECT_EQ(q.Rows(U("SELECT Value FROM List_DJ WHERE FID = 1 AND Code = 1")), QStringList{U("-5")});
    reopened.Close();
}

std::string GuardCaseName(const ::testing::TestParamInfo<GuardCase>& info) {
    return std::string(info.param.table) + "_" + info.param.column;
}

INSTANTIATE_TEST_SUITE_P(EveryGuardedColumn, StoreGuards, ::testing::ValuesIn(kGuardCases), GuardCaseName);

// The cases above are every column the table of ranges guards: a row added
// there (or a column a row's prefix comes to cover) is a case here too. Of the
// columns with a row only the amounts a computation writes are left to its
// own check (an amount, an adjusted consumption).
TEST(StoreGuardsTable, EveryColumnWithARangeHasItsCase) {
    std::set<std::string> cases, withRow, guarded;
    for (const GuardCase& c : kGuardCases) cases.insert(std::string(c.table) + "." + c.column);
    for (const Schema::Table& table : Schema::SystemTables())
        for (const Schema::Column& column : table.columns)
            if (fieldranges::Find(fieldranges::Place::Column, table.name + U(".") + column.name))
                withRow.insert((table.name + U(".") + column.name).toStdString());
    for (const QString& key : Schema::GuardedColumns()) guarded.insert(key.toStdString());
    EXPECT_EQ(cases, guarded);
    std::set<std::string> left;
    for (const std::string& key : withRow)
        if (!guarded.count(key)) left.insert(key);
    std::set<std::string> expected{"List.JEValue", "SubList_SLDJ.JEValue", "Value.TZDEValue", "SubList.XSRGValue",
                                   "SubList.XSCLValue", "SubList.XSJXValue", "SubList.XSBHValue"};
    for (const char* c : {"11", "12", "13", "14", "15", "16", "17", "21", "22", "23", "24", "25", "26", "31", "32"})
        expected.insert(std::string("List_FL.Value") + c);
    EXPECT_EQ(left, expected);
}

}  // namespace

/*
 * Sets up the database and the fee-rate file that derived test fixtures work on. SetUp publishes
 * the test database as the program's own, makes a file and a standard, fills the standard's rate
 * rows and points the file at it. A test then calls Load for the clsFile_FL object and changes
 * either its sheet in memory or the tables through Exec. Stored and Rate read results back with
 * SQL, so they show what reached the database, not what the object holds.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/Builder.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/SystemDb.h"

namespace feeratetest {

// Rows of the fee-rate sheet (template table 0).
enum SheetRow {
    // The values index the rows of PropertyArray and match the Row column of Propertys, so they
    // have to follow the template. Rows 5 and 6 have no name here.
    kRegion = 0,
    // The value of this row is the FID of the standard file, not an option number.
    kStandard = 1,
    kWinter = 2,       // 11
    kRain = 3,         // 12
    kHighland = 4,     // 14
    kAuxiliary = 7,    // 17
    kTemporary = 8,    // 21
    kBasic = 9,        // 22
    kMileage = 10,     // 23, type 3
    kHomeLeave = 11,   // 24
    kHeating = 12,     // 25
    kTransfer = 13,    // 26, type 2
    kManagement = 14,  // 31
    kDeduction = 15,   // 310, type 1
    kFinance = 16,     // 32
    kShare = 17,       // type 1, no fee item
};

// A system database with one fee-rate file ("费率甲", the property rows of its
// template) and a small standard "测试标准" whose rate for category c is
// base + step × (c − 1):
//   11: 1 冬一区 0.1/0.1, 2 冬二区 0.2/0.1        12: 1 Ⅰ区 0.03/0.01
//   13: 1 夜间 (0.7 for 9, 0.8 for 10, else 0)    14: 1 高原 7/0
//   17: 1 计 0.89/0.01
//   21: 1, 2, 3 1.57, 1.7, 1.83 /0.01             22: 1, 3 3.36, 3.9 /0.01
//   23 (food transport, step 0.25): 1 0.2, 3 0.4, 5 0.6, 8 0.9, 10 1.5,
//      15 1.8125, 20 2.1234, 25 2.4, 30 2.7, 40 3.3, 50 3.9, 0 (per 10 km) 0.3333
//   24: 1 0.1/0, 2 0.2/0
//   26 (site transfer, step 0.1): 50 0.4, 100 0.6, 300 1, 500 1.3, 1000 2,
//      0 (per 100 km) 0.07/0
//   31: 1 2.5/0.1, 3 3.1/0.1, 0 (deduction) 0.5/0    32: 1 0.2/0, 3 0.4/0
class FeeRateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::FLClass_Init();
        testsupport::Builder b(Db());
        fid = b.File(9, QStringLiteral("费率甲"));
        b.TemplateProperties(fid, 0);
        standard = b.File(19, QStringLiteral("测试标准"));
        Linear(11, 1, "冬一区", 0.1, 0.1);
        Linear(11, 2, "冬二区", 0.2, 0.1);
        Linear(12, 1, "Ⅰ区", 0.03, 0.01);
        // Value-initialized, so the ten categories not set below stay 0. The index is the category
        // less one: night[8] is category 9.
        Rates night{};
        night[8] = 0.7;
        night[9] = 0.8;
        Row(13, 1, "夜间施工", night);
        Linear(14, 1, "高原", 7, 0);
        Linear(17, 1, "计", 0.89, 0.01);
        Linear(21, 1, "一类地区", 1.57, 0.01);
        Linear(21, 2, "二类地区", 1.7, 0.01);
        Linear(21, 3, "三类地区", 1.83, 0.01);
        Linear(22, 1, "一类地区", 3.36, 0.01);
        Linear(22, 3, "三类地区", 3.9, 0.01);
        const std::pair<double, double> food[] = {{1, 0.2},  {3, 0.4},     {5, 0.6},     {8, 0.9},
                                                  {10, 1.5}, {15, 1.8125}, {20, 2.1234}, {25, 2.4},
                                                  {30, 2.7}, {40, 3.3},    {50, 3.9},    {0, 0.3333}};
        // Example: the 10 km point has base 1.5, so category 2 gets 1.5 + 0.25 = 1.75.
        for (const auto& [p, v] : food) Linear(23, p, "km", v, 0.25);
        Linear(24, 1, "一类", 0.1, 0);
        Linear(24, 2, "二类", 0.2, 0);
        const std::pair<double, double> transfer[] = {{50, 0.4}, {100, 0.6}, {300, 1}, {500, 1.3}, {1000, 2}};
        for (const auto& [p, v] : transfer) Linear(26, p, "km", v, 0.1);
        Linear(26, 0, "每增加100km", 0.07, 0);
        Linear(31, 1, "一类地区", 2.5, 0.1);
        Linear(31, 3, "三类地区", 3.1, 0.1);
        Linear(31, 0, "扣除", 0.5, 0);
        Linear(32, 1, "一类地区", 0.2, 0);
        Linear(32, 3, "三类地区", 0.4, 0);
        // An UPDATE changes existing rows only, so this has to follow TemplateProperties. Without
        // it the file would keep the template's standard and miss the rates above.
        Exec(QStringLiteral("UPDATE Propertys SET PValue = %1 WHERE FID = %2 AND Row = 1").arg(standard).arg(fid));
    }
    // The file object is let go while the globals still refer to this test's database. Restore is
    // called here because members are destroyed in reverse order, which would take sys down before
    // globals.
    void TearDown() override {
        file.reset();
        globals.Restore();
    }

    using Rates = std::array<double, 12>;
    // Adds one Value_FLDE row for fee item x and parameter p. The INSERT names no columns, so the
    // values must keep the table's order: file, item, parameter, name, twelve rates. The name is
    // put between single quotes and must not contain one.
    void Row(int x, double p, const char* name, const Rates& r) {
        QStringList values;
        // Seventeen significant digits carry a double through the SQL text unchanged, so tests can
        // compare rates without a tolerance of their own.
        for (double v : r) values << QString::number(v, 'g', 17);
        Exec(QStringLiteral("INSERT INTO Value_FLDE VALUES (%1, %2, %3, '%4', %5)")
                 .arg(standard)
                 .arg(x)
                 .arg(p)
                 .arg(QString::fromUtf8(name), values.join(QStringLiteral(", "))));
    }
    // The loop counts categories from 0, hence no "− 1" in the formula. Item 11, option 1 (base
    // 0.1, step 0.1) gives category 3 the rate 0.1 + 0.1 × 2 = 0.3.
    void Linear(int x, double p, const char* name, double base, double step) {
        Rates r{};
        for (int c = 0; c < 12; ++c) r[c] = base + step * c;
        Row(x, p, name, r);
    }

    // The file's object as the collection makes it: List_Load, a new file's
    // twelve rows when blnNewFL is raised.
    clsFile_FL& Load(bool blnNewFL = false) {
        file = sys.db->File_FL_Load(fid);
        // The flag is a global read during List_Load. It is lowered again right after, so that a
        // test calling List_Load itself reloads the file as an existing one.
        basMain::blnNewFL = blnNewFL;
        file->List_Load();
        basMain::blnNewFL = false;
        return *file;
    }

    dao::Database& Db() { return *sys.db->Database(); }
    void Exec(const QString& sql) { Db().Execute(sql); }
    testsupport::Query Query() { return testsupport::Query(Db()); }
    // Reads Propertys and not PropertyArray, which lets a test tell a saved value from one changed
    // in memory.
    double Stored(int row) {
        return Query()
            .Scalar(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(row))
            .ToDouble();
    }
    // "Value11 = 0, …, JJFL = 0": every rate and sum of a List_FL row set to 0.
    static QString NoRates() {
        // The result is meant to follow SET in an UPDATE of List_FL: fifteen rate columns, then
        // the three sums.
        QStringList zero;
        for (const char* column : {"Value11", "Value12", "Value13", "Value14", "Value15", "Value16", "Value17",
                                   "Value21", "Value22", "Value23", "Value24", "Value25", "Value26", "Value31",
                                   "Value32", "ZJFL", "XCFL", "JJFL"})
            zero << QStringLiteral("%1 = 0").arg(QLatin1String(column));
        return zero.join(QStringLiteral(", "));
    }
    // One column of the file's List_FL row of a category.
    double Rate(int code, const QString& column) {
        // The column is pasted into the SQL as it stands, so it must be a column name or an
        // expression on List_FL.
        return Query()
            .Scalar(
                QStringLiteral("SELECT %1 FROM List_FL WHERE FID = %2 AND Code = %3").arg(column).arg(fid).arg(code))
            .ToDouble();
    }

    // Declared before sys, so it is constructed first and destroyed last.
    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    std::int32_t fid = 0, standard = 0;
    // Load returns a reference to this object. A second Load replaces the pointer, so references
    // from an earlier call should not be used afterwards.
    std::shared_ptr<clsFile_FL> file;
};

}  // namespace feeratetest

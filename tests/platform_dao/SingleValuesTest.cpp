// A value kept as a Single (a library price, a rate) reaches a column of
// double precision as the decimal it was given, whichever way it is written:
// 5.6 is stored as 5.6, never as the float's binary value widened
// (5.59999990463257), so that a price copied from the library prints 473.64
// with as many decimals as a sheet allows, not 473.640015.

#include <functional>
#include <utility>

#include "DaoTestSupport.h"
#include "platform/dao/SqlText.h"

using daotest::DaoTest;
using namespace dao;
using platform::Variant;

namespace {

const QStringList kSingleSchema = {
    "CREATE TABLE List_DEDJ (Code INTEGER PRIMARY KEY, Value SINGLE)",
    "CREATE TABLE List_DJ (FID INTEGER NOT NULL, Code INTEGER NOT NULL, Value DOUBLE DEFAULT 0, Cost CURRENCY, "
    "Loose, PRIMARY KEY (FID, Code))",
};

// The library prices of the sheets where the widened floats showed, as a
// Single and as the decimal given.
const std::pair<float, double> kSinglePrices[] = {{5.6f, 5.6},           {473.64f, 473.64}, {1104.14f, 1104.14},
                                                  {12846.62f, 12846.62}, {0.1f, 0.1},       {3.41f, 3.41}};

}  // namespace

class SingleValuesTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("sys.mdb", kSingleSchema);
    }
    // The stored value of a column of the row, as the engine holds it.
    double Stored(int code, const char* column) {
        return db
            ->OpenRecordset(QStringLiteral("SELECT %1 FROM List_DJ WHERE FID = 9 AND Code = %2")
                                .arg(QLatin1String(column))
                                .arg(code),
                            dbOpenSnapshot)
            ->Fields(0)
            .Value()
            .ToDouble();
    }
    std::shared_ptr<Database> db;
};

// Every way a Single is written into a row: a field of a dynaset or of a
// table-type recordset set from a Single (added or edited), a field set from
// a SINGLE column of a joined row (as 预算价＝定额价 copies the quota price), a
// bound parameter and the SQL text. A new way of writing a field joins here.
TEST_F(SingleValuesTest, ASingleIsStoredAsTheDecimalItWasGiven) {
    using Write = std::function<void(int code, float price, const char* column)>;
    const std::pair<const char*, Write> ways[] = {
        {"dynaset AddNew",
         [&](int code, float price, const char* column) {
             auto rs = db->OpenRecordset(QStringLiteral("List_DJ"), dbOpenDynaset);
             rs->AddNew();
             rs->Fields(QStringLiteral("FID")) = 9;
             rs->Fields(QStringLiteral("Code")) = code;
             rs->Fields(QLatin1String(column)) = price;
             rs->Update();
         }},
        {"dynaset Edit",
         [&](int code, float price, const char* column) {
             db->Execute(QStringLiteral("INSERT INTO List_DJ (FID, Code) VALUES (9, %1)").arg(code));
             auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM List_DJ WHERE FID = 9 AND Code = %1").arg(code));
             rs->Edit();
             rs->Fields(QLatin1String(column)) = price;
             rs->Update();
         }},
        {"table Edit",
         [&](int code, float price, const char* column) {
             db->Execute(QStringLiteral("INSERT INTO List_DJ (FID, Code) VALUES (9, %1)").arg(code));
             auto rs = db->OpenRecordset(QStringLiteral("List_DJ"), dbOpenTable);
             rs->SetIndex(QStringLiteral("PrimaryKey"));
             rs->Seek(QStringLiteral("="), {9, code});
             rs->Edit();
             rs->Fields(QLatin1String(column)) = price;
             rs->Update();
         }},
        {"a joined SINGLE column",
         [&](int code, float price, const char* column) {
             db->Execute(QStringLiteral("INSERT INTO List_DEDJ (Code, Value) VALUES (%1, :P)").arg(code),
                         {{QStringLiteral("P"), Variant(price)}});
             db->Execute(QStringLiteral("INSERT INTO List_DJ (FID, Code) VALUES (9, %1)").arg(code));
             auto rs = db->OpenRecordset(
                 QStringLiteral("SELECT List_DJ.*, List_DEDJ.Value AS Quota FROM List_DJ INNER JOIN List_DEDJ ON "
                                "List_DEDJ.Code = List_DJ.Code WHERE List_DJ.FID = 9 AND List_DJ.Code = %1")
                     .arg(code));
             ASSERT_EQ(rs->Fields(QStringLiteral("Quota")).Value().Type(), platform::VarType::Single);
             rs->Edit();
             rs->Fields(QStringLiteral("List_DJ.") + QLatin1String(column)) = rs->Fields(QStringLiteral("Quota")).Value();
             rs->Update();
         }},
        {"bound parameter",
         [&](int code, float price, const char* column) {
             db->Execute(QStringLiteral("INSERT INTO List_DJ (FID, Code, %1) VALUES (9, %2, :P)")
                             .arg(QLatin1String(column))
                             .arg(code),
                         {{QStringLiteral("P"), Variant(price)}});
         }},
        {"SQL text",
         [&](int code, float price, const char* column) {
             db->Execute(QStringLiteral("INSERT INTO List_DJ (FID, Code, %1) VALUES (9, %2, %3)")
                             .arg(QLatin1String(column))
                             .arg(code)
                             .arg(dao::SqlValue(Variant(price))));
         }},
    };
    int code = 0;
    for (const auto& [way, write] : ways) {
        for (const char* column : {"Value", "Cost", "Loose"}) {
            for (const auto& [price, given] : kSinglePrices) {
                SCOPED_TRACE(testing::Message() << way << " " << column << " " << given);
                ++code;
                write(code, price, column);
                EXPECT_EQ(Stored(code, column), given);
            }
        }
    }
}

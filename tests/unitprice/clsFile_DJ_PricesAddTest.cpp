// "增加工料机" on a unit-price file's price list: the codes it does not price
// become price rows, a machine also a shift quota row, in one unit whose
// commit tells the price list.

#include "UnitPriceFixture.h"
#include "platform/Errors.h"
#include "support/Query.h"

namespace {

using namespace unitpricetest;

class PricesAdd : public UnitPriceTest {};

TEST_F(PricesAdd, EachCodeNotPricedBecomesAPriceRowAndAMachineItsShiftQuota) {
    struct Case {
        const char* name;
        bool machinesListed;  // the file prices machine 480, which has its DEJX row
        QList<std::int16_t> codes;
        QStringList prices, shifts;
        int notices;
        bool throws;
    };
    const QString dejx = QStringLiteral("SELECT JXCode FROM DEJX WHERE JXCode IN (1500, 1998, 2777) ORDER BY JXCode");
    const Case cases[] = {
        {"a material, a machine and a money code; the priced code passed over",
         true,
         {101, 102, 1500, 1998},
         {"101", "102", "480", "1500", "1998"},
         {"1500"},
         1,
         false},
        {"codes the file prices already add nothing and tell nothing", true, {101, 480}, {"101", "480"}, {}, 0, false},
        {"without machines listed a machine gets no shift quota row", false, {1500}, {"101", "1500"}, {}, 1, false},
        {"a refused row takes back the whole add", true, {102, 1500, 2777}, {"101", "480"}, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SystemDb fresh;
        basMain::gclsDB_Tarvo = fresh.db;
        UnitPriceRows r(*fresh.db->Database());
        const std::int32_t fid = r.File(QStringLiteral("单价一"));
        r.Price(fid, 101, 1.5);
        if (c.machinesListed) r.Price(fid, 480, 600);
        // Every code of the cases has its dictionary row, so that the price list shows it.
        for (int code : {102, 1500, 1998, 2777})
            fresh.db->Database()->connection()->Exec(
                QStringLiteral("INSERT OR IGNORE INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (%1, '甲', "
                               "'t', 1, 0)")
                    .arg(code));
        fresh.db->Database()->connection()->Exec(QStringLiteral(
            "CREATE TRIGGER refuse_2777 BEFORE INSERT ON List_DJ WHEN NEW.Code = 2777 BEGIN SELECT RAISE(ABORT, "
            "'refused'); END"));
        auto file = unitprice::File_DJ_Load(*fresh.db, fid);
        file->List_Load();
        int notices = 0;
        QObject::connect(file.get(), &clsFile_DJ::PricesChanged, [&notices] { ++notices; });
        if (c.throws) {
            EXPECT_THROW(file->Prices_Add(c.codes), platform::Error);
        } else {
            file->Prices_Add(c.codes);
        }
        testsupport::Query q(*fresh.db->Database());
        EXPECT_EQ(q.Texts(QStringLiteral("SELECT Code FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(fid)), c.prices);
        EXPECT_EQ(q.Texts(dejx), c.shifts);
        EXPECT_EQ(notices, c.notices);
        if (!c.throws) {
            EXPECT_EQ(testsupport::Column(*file->rsList, QStringLiteral("Code")), c.prices);
        }
        file.reset();
    }
}

}  // namespace

// The bound bulk statement: values bound and read back by type, a statement
// run again and again, batches that are whole or nothing, recordsets opened
// before a bulk write that show what it wrote, and errors that reach the caller.

#include <optional>
#include <string>
#include <vector>

#include "DaoTestSupport.h"
#include "platform/dao/BulkStatement.h"

using daotest::Column;
using daotest::DaoTest;
using daotest::Strings;
using namespace dao;
using platform::Variant;

namespace {

// Unit prices keyed (FID, Code) as a unit-price file holds them, and
// consumption rows keyed by their rowid.
const QStringList kBulkSchema = {
    "CREATE TABLE List_DJ (FID INTEGER NOT NULL, Code INTEGER NOT NULL, Name TEXT COLLATE NOCASE, Value DOUBLE, "
    "PRIMARY KEY (FID, Code))",
    "INSERT INTO List_DJ VALUES (9, 1001, '人工', 55), (9, 1002, '机械', 300), (9, 2003, '钢材', NULL)",
    "CREATE TABLE \"Value\" (ID INTEGER PRIMARY KEY, DEID INTEGER NOT NULL, RCJCode INTEGER, SLValue TEXT, "
    "TZDEValue DOUBLE)",
};

struct Price {
    int code;
    const char* name;
    std::optional<double> value;
};

}  // namespace

class BulkStatementTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("sys.mdb", kBulkSchema);
    }
    // The rows of a query as "a|b|c" texts, Null as "-".
    QStringList Rows(const QString& sql) {
        QStringList out;
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const Variant v = rs->Fields(i).Value();
                cells << (v.IsMissing() ? QStringLiteral("-") : v.ToString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    std::shared_ptr<Database> db;
};

TEST_F(BulkStatementTest, EachKindOfValueIsBoundAndReadBackAsItIs) {
    BulkStatement ins(*db, "INSERT INTO [Value] (ID, DEID, RCJCode, SLValue, TZDEValue) VALUES (?1, ?2, ?3, ?4, ?5)");
    EXPECT_EQ(ins.ParameterCount(), 5);
    const std::int64_t big = 5000000000LL;  // beyond 32 bits
    ins.Run(1, big, std::int16_t{7}, QStringLiteral("二点五"), 2.5);
    ins.Run(2, 1, std::nullopt, std::string_view("1.235"), std::optional<double>());
    ins.Run(3, 1, Variant(12), Variant::Null(), std::optional<double>(-0.125));
    ins.Run(4, 1, true, QString(), 3.0f);
    BulkStatement read(*db, "SELECT ID, DEID, RCJCode, SLValue, TZDEValue FROM [Value] ORDER BY ID");
    struct Row {
        std::int64_t deid;
        std::optional<double> code;
        QString text;
        bool textNull;
        std::optional<double> value;
    };
    std::vector<Row> rows;
    while (read.Step()) rows.push_back({read.Int64(1), read.Number(2), read.Text(3), read.IsNull(3), read.Number(4)});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].deid, big);
    EXPECT_EQ(rows[0].code, 7.0);
    EXPECT_EQ(rows[0].text, QStringLiteral("二点五"));
    EXPECT_EQ(rows[0].value, 2.5);
    EXPECT_EQ(rows[1].code, std::nullopt);  // nullopt binds Null
    EXPECT_EQ(rows[1].text, QStringLiteral("1.235"));
    EXPECT_EQ(rows[1].value, std::nullopt);  // an empty number binds Null
    EXPECT_EQ(rows[2].code, 12.0);
    EXPECT_TRUE(rows[2].textNull);  // a Null Variant binds Null
    EXPECT_EQ(rows[2].value, -0.125);
    EXPECT_EQ(rows[3].code, 1.0);    // True is stored as 1
    EXPECT_FALSE(rows[3].textNull);  // a null QString is the empty text, as a Variant binds it
    EXPECT_EQ(rows[3].text, QString(""));
    EXPECT_EQ(rows[3].value, 3.0);
    // Null columns read as 0 and as a null text.
    BulkStatement nulls(*db, "SELECT RCJCode, SLValue FROM [Value] WHERE ID = 2");
    ASSERT_TRUE(nulls.Step());
    EXPECT_TRUE(nulls.IsNull(0));
    EXPECT_EQ(nulls.Int(0), 0);
    EXPECT_EQ(nulls.Double(0), 0.0);
    EXPECT_TRUE(nulls.Text(0).isNull());
}

TEST_F(BulkStatementTest, AStatementRunsAgainWithNewValuesAfterItsEndOrAReset) {
    BulkStatement price(*db, "SELECT Name, Value FROM List_DJ WHERE FID = ?1 AND Code = ?2");
    const struct {
        int code;
        const char* name;
        std::optional<double> value;
    } cases[] = {{1001, "人工", 55}, {2003, "钢材", std::nullopt}, {1002, "机械", 300}};
    for (const auto& c : cases) {
        price.BindAll(9, c.code);
        ASSERT_TRUE(price.Step()) << c.code;
        EXPECT_EQ(price.Text(0), QString::fromUtf8(c.name));
        EXPECT_EQ(price.Number(1), c.value);
        EXPECT_FALSE(price.Step());  // the end: ready for the next values
    }
    // Left before its end, a statement is reset before new values.
    BulkStatement all(*db, "SELECT Code FROM List_DJ WHERE FID = ?1 ORDER BY Code");
    all.Bind(1, 9);
    ASSERT_TRUE(all.Step());
    EXPECT_EQ(all.Int(0), 1001);
    all.Reset();
    all.Bind(1, 8);
    EXPECT_FALSE(all.Step());
    // Run skips the rows of a statement that returns some, and resets it.
    BulkStatement touch(*db, "UPDATE List_DJ SET Value = Value * 2 WHERE FID = ?1 RETURNING Code");
    touch.Run(9);
    touch.Run(9);
    EXPECT_EQ(Rows("SELECT Code, Value FROM List_DJ ORDER BY Code"), Strings({"1001|220", "1002|1200", "2003|-"}));
}

TEST_F(BulkStatementTest, ABatchWritesEveryRowItsBinderKeeps) {
    const std::vector<Price> prices = {
        {3001, "水泥", 320.5}, {3002, "砂", std::nullopt}, {3003, "跳过", 1}, {3004, "碎石", 45}};
    BulkStatement(*db, "INSERT INTO List_DJ (FID, Code, Name, Value) VALUES (?1, ?2, ?3, ?4)")
        .RunBatch(prices, [](BulkStatement& s, const Price& p) {
            if (p.code == 3003) return false;
            s.BindAll(9, p.code, QString::fromUtf8(p.name), p.value);
            return true;
        });
    EXPECT_EQ(Rows("SELECT Code, Name, Value FROM List_DJ WHERE Code > 3000 ORDER BY Code"),
              Strings({"3001|水泥|320.5", "3002|砂|-", "3004|碎石|45"}));
    EXPECT_EQ(db->TransactionDepth(), 0);  // the batch's transaction is closed
}

TEST_F(BulkStatementTest, AFailingRowUndoesItsBatchAndReachesTheCaller) {
    // The third row repeats a key of the table: 3022 on that row, and the
    // first two rows of the batch are gone again; a batch before it stays.
    BulkStatement ins(*db, "INSERT INTO List_DJ (FID, Code, Name, Value) VALUES (?1, ?2, ?3, ?4)");
    ins.Run(9, 4000, QStringLiteral("先前"), 1.0);
    const std::vector<Price> prices = {{4001, "甲", 1}, {4002, "乙", 2}, {1001, "重复", 3}, {4003, "丙", 4}};
    auto bind = [](BulkStatement& s, const Price& p) { s.BindAll(9, p.code, QString::fromUtf8(p.name), p.value); };
    EXPECT_EQ(ErrorOf([&] { ins.RunBatch(prices, bind); }), errDuplicateKey);
    EXPECT_EQ(Rows("SELECT Code, Name FROM List_DJ WHERE Code >= 4000 OR Code = 1001 ORDER BY Code"),
              Strings({"1001|人工", "4000|先前"}));
    EXPECT_EQ(db->TransactionDepth(), 0);
    // Inside the caller's transaction the batch is a savepoint: the caller's
    // own rows stay and it decides.
    {
        Transaction outer(*db);
        ins.Run(9, 5000, QStringLiteral("外层"), 1.0);
        EXPECT_EQ(ErrorOf([&] { ins.RunBatch(prices, bind); }), errDuplicateKey);
        EXPECT_EQ(db->TransactionDepth(), 1);
        ins.Run(9, 5001, QStringLiteral("之后"), 2.0);  // the statement still runs
        outer.Commit();
    }
    EXPECT_EQ(Rows("SELECT Code FROM List_DJ WHERE Code >= 4000 ORDER BY Code"), Strings({"4000", "5000", "5001"}));
}

TEST_F(BulkStatementTest, RowsSeveralToAStatementAreStoredInTheirOrderAsOneAStatementStoresThem) {
    // 130 rows: two statements of 64 and one of 2. A text bound to a DOUBLE
    // column is stored as the number it reads as, Null as Null.
    struct Line {
        int deid;
        int code;
        std::optional<double> tzde;
    };
    std::vector<Line> lines;
    for (int i = 1; i <= 130; ++i)
        lines.push_back({1000 + i, i % 7, i % 10 == 0 ? std::nullopt : std::optional<double>(i * 0.5)});
    BulkRows::Insert(*db, "[Value]", {"DEID", "RCJCode", "TZDEValue"})
        .RunBatch(lines, [](BulkStatement& s, int first, const Line& l) { s.BindFrom(first, l.deid, l.code, l.tzde); });
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(Rows("SELECT count(*), sum(ID = DEID - 1000), count(TZDEValue), sum(TZDEValue) FROM [Value]"),
              Strings({"130|130|117|3802.5"}));
    // Updated by rowid: texts of three decimals as numbers, one row to Null.
    struct Change {
        std::int64_t rowid;
        const char* text;
    };
    const std::vector<Change> changes = {{3, "1.250"}, {64, "2.000"}, {65, nullptr}, {129, "7.125"}};
    BulkRows::Update(*db, "[Value]", "rowid", {"TZDEValue"})
        .RunBatch(changes, [](BulkStatement& s, int first, const Change& c) {
            s.Bind(first + 1, c.rowid);
            if (c.text)
                s.Bind(first + 2, std::string_view(c.text));
            else
                s.BindNull(first + 2);
        });
    EXPECT_EQ(Rows("SELECT ID, TZDEValue, typeof(TZDEValue) FROM [Value] WHERE ID IN (2, 3, 64, 65, 129) ORDER BY ID"),
              Strings({"2|1|real", "3|1.25|real", "64|2|real", "65|-|null", "129|7.125|real"}));
}

TEST_F(BulkStatementTest, AFailingRowOfRowsSeveralToAStatementUndoesTheWholeBatch) {
    // The 66th of 70 rows repeats a key: the first statement's 64 rows are
    // gone again.
    std::vector<int> codes;
    for (int i = 0; i < 70; ++i) codes.push_back(i == 65 ? 1001 : 6000 + i);
    BulkRows insert(*db, "INSERT INTO List_DJ (FID, Code, Value) VALUES ", 3);
    EXPECT_EQ(ErrorOf([&] {
                  insert.RunBatch(codes, [](BulkStatement& s, int first, int code) { s.BindFrom(first, 9, code, 1.0); });
              }),
              errDuplicateKey);
    EXPECT_EQ(Rows("SELECT count(*) FROM List_DJ"), Strings({"3"}));
    EXPECT_EQ(db->TransactionDepth(), 0);
}

TEST_F(BulkStatementTest, AValuesRowsAreReadInTableOrderWhereTheyLieTogetherAndThroughTheIndexElse) {
    // Unit-price file 9 holds rowids 1 to 3; file 7 gets rowid 4, file 8
    // rowids 5 to 10 and file 7 rowid 11 (2 rows over 8 rowids).
    BulkStatement ins(*db, "INSERT INTO List_DJ (FID, Code, Value) VALUES (?1, ?2, 1)");
    ins.Run(7, 1);
    for (int code = 1; code <= 6; ++code) ins.Run(8, code);
    ins.Run(7, 2);
    struct Case {
        int fid;
        std::int64_t count;
        bool ranged;
        QStringList codes;
    } cases[] = {
        {9, 3, true, {"1001", "1002", "2003"}},
        {7, 2, false, {"1", "2"}},
        {8, 6, true, {"1", "2", "3", "4", "5", "6"}},
        {5, 0, false, {}},
    };
    for (const Case& c : cases) {
        const RowsOf of = RowsOfValue(*db, "List_DJ", "FID", c.fid);
        EXPECT_EQ(of.count, c.count) << c.fid;
        EXPECT_EQ(of.ranged, c.ranged) << c.fid;
        BulkStatement read(*db, "SELECT Code FROM List_DJ WHERE " + of.where + " ORDER BY Code");
        read.Bind(1, c.fid);
        of.BindRange(read);
        QStringList codes;
        while (read.Step()) codes << QString::number(read.Int(0));
        EXPECT_EQ(codes, c.codes) << c.fid;
    }
}

TEST_F(BulkStatementTest, AStatementByRangesOfRowidsWritesEveryRowOfTheValueOnceAndNoOther) {
    // File 8: 20,000 prices, every tenth rowid one of file 7 between them.
    BulkStatement ins(*db, "INSERT INTO List_DJ (FID, Code, Value) VALUES (?1, ?2, 1)");
    {
        Transaction t(*db);
        for (int code = 1; code <= 20000; ++code) {
            ins.Run(8, code);
            if (code % 9 == 0) ins.Run(7, code);
        }
        t.Commit();
    }
    // Each row takes its code doubled and the first rowid of its range.
    ExecuteByRowRanges(*db, "List_DJ", "FID", 8,
                       "UPDATE List_DJ SET Value = Code * 2, Name = :RowFrom WHERE FID = :F AND List_DJ.rowid "
                       "BETWEEN :RowFrom AND :RowTo",
                       {{"F", 8}});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM List_DJ WHERE FID = 8 AND Value = Code * 2"), QStringList({"20000"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM List_DJ WHERE FID = 7 AND Value = 1 AND Name IS NULL"),
              QStringList({"2222"}));
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT Name) FROM List_DJ WHERE FID = 8"), QStringList({"3"}))
        << "about 8,192 rows a range";
    // A value with no rows: no row is touched.
    ExecuteByRowRanges(*db, "List_DJ", "FID", 5, "UPDATE List_DJ SET Value = 0 WHERE List_DJ.rowid BETWEEN :RowFrom "
                                                 "AND :RowTo", {});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM List_DJ WHERE Value = 0"), QStringList({"0"}));
}

TEST_F(BulkStatementTest, ErrorsOfTheTextAndOfARowReachTheCaller) {
    struct Case {
        const char* sql;
        int error;
    } cases[] = {
        {"SELECT Code FROM Missing WHERE FID = ?1", errInputTableNotFound},
        {"SELEC Code FROM List_DJ", errSyntax},
        {"SELECT Price FROM List_DJ", errTooFewParameters},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { BulkStatement s(*db, c.sql); }), c.error) << c.sql;
    // A refused row: Null into a NOT NULL column; the statement runs on after it.
    BulkStatement ins(*db, "INSERT INTO [Value] (DEID, RCJCode) VALUES (?1, ?2)");
    EXPECT_EQ(ErrorOf([&] { ins.Run(std::nullopt, 1); }), errRequired);
    ins.Run(7, 1);
    EXPECT_EQ(Rows("SELECT DEID, RCJCode FROM [Value]"), Strings({"7|1"}));
    EXPECT_EQ(ins.LastInsertRowid(), 1);
}

TEST_F(BulkStatementTest, RecordsetsOpenedBeforeABulkWriteShowWhatItWrote) {
    // Read before the writes, so that their rows are held by the layer.
    auto table = db->OpenRecordset("List_DJ", dbOpenTable);
    table->SetIndex("PrimaryKey");
    EXPECT_EQ(table->RecordCount(), 3);
    EXPECT_EQ(Column(*table, "Code"), Strings({"1001", "1002", "2003"}));
    auto dynaset = db->OpenRecordset("SELECT Code, Value FROM List_DJ WHERE FID = 9 ORDER BY Code", dbOpenDynaset);
    EXPECT_EQ(Column(*dynaset, "Value"), Strings({"55", "300", ""}));
    table->Seek("=", {9, 1002});
    EXPECT_EQ(table->Fields("Value").Value().ToDouble(), 300);

    BulkStatement ins(*db, "INSERT INTO List_DJ (FID, Code, Name, Value) VALUES (?1, ?2, ?3, ?4)");
    ins.Run(9, 1500, QStringLiteral("新增"), 15.0);
    BulkStatement(*db, "UPDATE List_DJ SET Value = ?2 WHERE Code = ?1").Run(1001, 60.0);
    // New rows are in the table and counted; changed values are read again.
    EXPECT_EQ(table->RecordCount(), 4);
    EXPECT_EQ(Column(*table, "Code"), Strings({"1001", "1002", "1500", "2003"}));
    EXPECT_EQ(Column(*dynaset, "Value"), Strings({"60", "300", ""}));

    // A row replaced under its key leaves no trace in the change log of its
    // table (the engine drops it without telling): a held row must still not
    // show the old value.
    table->Seek("=", {9, 1002});
    EXPECT_EQ(table->Fields("Value").Value().ToDouble(), 300);
    EXPECT_EQ(Column(*dynaset, "Value"), Strings({"60", "300", ""}));
    BulkStatement(*db, "INSERT OR REPLACE INTO List_DJ (FID, Code, Name, Value) VALUES (?1, ?2, ?3, ?4)")
        .Run(9, 1002, QStringLiteral("机械"), 350.0);
    EXPECT_EQ(ErrorOf([&] { table->Fields("Value").Value(); }), errRecordDeleted);
    EXPECT_EQ(Column(*dynaset, "Value"), Strings({"60", ""}));  // the replaced row reads as deleted
    table->Seek("=", {9, 1002});
    EXPECT_EQ(table->Fields("Value").Value().ToDouble(), 350);

    // Rows removed by one statement over the whole table leave no trace either.
    EXPECT_EQ(table->RecordCount(), 4);
    BulkStatement(*db, "DELETE FROM List_DJ").Run();
    EXPECT_EQ(table->RecordCount(), 0);
}

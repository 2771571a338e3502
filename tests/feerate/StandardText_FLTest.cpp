// The text file of a fee-rate standard: every fee item by XM_ID then PValue,
// fifteen fields a line, and the import's failures leaving nothing behind.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "feerate/StandardText_FL.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/vb/TextFile.h"
#include "support/Query.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

using testsupport::U;

// Each test gets its own database and temporary directory. Text is compared as raw bytes on the
// way out and as table rows on the way in, so both directions are checked apart from each other.
class StandardTextFLTest : public ::testing::Test {
protected:
    testsupport::SystemDb sys;
    QTemporaryDir dir;
    dao::Database& Db() { return *sys.db->Database(); }
    testsupport::Query Q() { return testsupport::Query(Db()); }
    void Exec(const QString& sql) { Db().Execute(sql); }
    QString Path(const char* name) { return dir.filePath(U(name)); }
    // Encodes to GBK and writes in binary mode, so the line ends are exactly those in the text. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    void Write(const QString& path, const QString& text) {
        QByteArray bytes;
        ASSERT_TRUE(vb::EncodeGbk(text, &bytes));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker text keeps an unreadable file from passing as an empty one.
    QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    int Registry() { return Q().Count(QStringLiteral("FileName")); }
    // Of the twelve rates it takes the first, the second and the last, enough to show a shift of
    // the fields. Columns are joined by "|".
    QStringList Rows(int fid) {
        return Q().Rows(QStringLiteral("SELECT XM_ID, PValue, Name, Value1, Value2, Value12 FROM Value_FLDE "
                                       "WHERE FID = %1 ORDER BY XM_ID, PValue")
                            .arg(fid));
    }
};

TEST_F(StandardTextFLTest, EveryFeeItemIsWrittenInOrderAndReadBackUnderANewNumber) {
    Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (150, 19, '我的费率')"));
    // The rows go in out of order, item 2 before item 1 and parameter 2 before 1, so the sorted
    // output cannot come from insertion order.
    Exec(
        QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1, Value2, Value12) VALUES "
                       "(150, 2, 1, '一,类', 0.275, 1.5, 3)"));
    Exec(QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1) VALUES (150, 1, 2, '二', 0.1)"));
    Exec(QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1) VALUES (150, 1, 1, NULL, 0.25)"));
    const QString path = Path("我的费率.TXT");
    StandardText::Export(Db(), feerate::Format_FLDE(), 150, path);
    QByteArray expected;
    // A NULL name becomes an empty field, a rate not given becomes 0, and the name containing a
    // comma is quoted.
    ASSERT_TRUE(vb::EncodeGbk(U("1,1,,0.25,0,0,0,0,0,0,0,0,0,0,0\r\n"
                                "1,2,二,0.1,0,0,0,0,0,0,0,0,0,0,0\r\n"
                                "2,1,\"一,类\",0.275,1.5,0,0,0,0,0,0,0,0,0,3\r\n"),
                              &expected));
    EXPECT_EQ(Bytes(path), expected);

    const int fid = StandardText::Import(Db(), feerate::Format_FLDE(), path, U("我的费率"));
    // The import registers a new file although the name is already taken; the last check shows
    // that file 150 keeps its rows.
    EXPECT_GT(fid, 150);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT FType FROM FileName WHERE FID = %1").arg(fid)).ToInt(), 19);
    EXPECT_EQ(Rows(fid), QStringList({U("1|1||0.25|0|0"), U("1|2|二|0.1|0|0"), U("2|1|一,类|0.275|1.5|3")}));
    EXPECT_EQ(Rows(150).size(), 3);
}

TEST_F(StandardTextFLTest, SeventeenPiecesImportTheirFirstFifteen) {
    const QString path = Path("长.TXT");
    // Three leading fields and fourteen rates make seventeen pieces. Value12 must receive 12, and
    // 13 and 14 are dropped.
    Write(path, U("1,1,甲,1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n"));
    const int fid = StandardText::Import(Db(), feerate::Format_FLDE(), path, U("长"));
    EXPECT_EQ(Rows(fid), QStringList({U("1|1|甲|1|2|12")}));
}

TEST_F(StandardTextFLTest, AFailingFileLeavesNothingAndNamesTheLine) {
    const QString good = U("1,1,甲,1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    struct Case {
        const char* what;
        QString text;
        // Line of the fault, counted from 1.
        int line;
    } cases[] = {
        {"a line of four pieces", good + U("1,2,乙,1\r\n"), 2},
        {"an empty line", good + U("\r\n1,3,丙,1,2,3,4,5,6,7,8,9,10,11,12\r\n"), 2},
        {"a repeated fee item and parameter", good + good, 2},
        {"a text in a rate", U("1,1,甲,x,2,3,4,5,6,7,8,9,10,11,12\r\n"), 1},
    };
    // Both counts are taken once before the loop, so anything left by one case also fails the
    // later ones.
    const int before = Registry();
    const int rows = Q().Count(QStringLiteral("Value_FLDE"));
    for (const Case& c : cases) {
        const QString path = Path("坏.TXT");
        Write(path, c.text);
        try {
            StandardText::Import(Db(), feerate::Format_FLDE(), path, U("坏"));
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::Error& e) {
            // The number is filled into the literal before the path is joined on, so a percent
            // sign in the path does no harm. The rest of the message is left open.
            EXPECT_TRUE(e.Description().startsWith(path + QStringLiteral("\n第 %1 行：").arg(c.line)))
                << c.what << ": " << e.Description().toStdString();
        }
        EXPECT_EQ(Registry(), before) << c.what;
        EXPECT_EQ(Q().Count(QStringLiteral("Value_FLDE")), rows) << c.what;
    }
}

}  // namespace

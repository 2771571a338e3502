// The text files of the road-maintenance fee and vehicle tax standards and of
// the material supply price lists: bytes written, round trips, the quoting of
// texts with commas, the import's piece rules and its all-or-nothing failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "feerate/StandardText_FL.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/vb/TextFile.h"
#include "support/Query.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"
#include "unitprice/StandardText_DJ.h"

namespace {

using testsupport::U;

class StandardTextDJTest : public ::testing::Test {
protected:
    testsupport::SystemDb sys;
    QTemporaryDir dir;
    dao::Database& Db() { return *sys.db->Database(); }
    testsupport::Query Q() { return testsupport::Query(Db()); }
    void Exec(const QString& sql) { Db().Execute(sql); }
    int Standard(int fType, const char* name) {
        Exec(QStringLiteral("INSERT INTO FileName (FType, Name) VALUES (%1, '%2')").arg(fType).arg(U(name)));
        return Q().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")).ToInt();
    }
    QString Path(const char* name) { return dir.filePath(U(name)); }
    QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Gbk(const QString& text) {
        QByteArray bytes;
        EXPECT_TRUE(vb::EncodeGbk(text, &bytes));
        return bytes;
    }
    int Registry() { return Q().Count(QStringLiteral("FileName")); }
};

TEST_F(StandardTextDJTest, RoadFeeStandardIsWrittenByCodeAndReadBackAsANewStandard) {
    const int fid = Standard(18, "养路费甲");
    Exec(QStringLiteral("INSERT INTO DEJX_SJ VALUES (%1, 1003, 12.5, 0, 2, 0, 10, 250, 1)").arg(fid));
    Exec(QStringLiteral("INSERT INTO DEJX_SJ VALUES (%1, 1001, 10, 60, 5, 5, 12, 200, 4.5)").arg(fid));
    const QString path = Path("养路费甲.TXT");
    StandardText::Export(Db(), unitprice::Format_SJ(), fid, path);
    EXPECT_EQ(Bytes(path), QByteArray("1001,10,60,5,5,12,200,4.5\r\n1003,12.5,0,2,0,10,250,1\r\n"));

    const int copy = StandardText::Import(Db(), unitprice::Format_SJ(), path, U("导入的"));
    EXPECT_GE(copy, 108);
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT FType, Name FROM FileName WHERE FID = %1").arg(copy)),
              QStringList({U("18|导入的")}));
    const QString rows = QStringLiteral(
        "SELECT JXCode, JE_tm_YL, JE_ty_SJ, t_YL, t_SJ, m_y, Works_y, SJValue FROM DEJX_SJ WHERE FID = %1 "
        "ORDER BY JXCode");
    EXPECT_EQ(Q().Rows(rows.arg(copy)), Q().Rows(rows.arg(fid)));
    EXPECT_EQ(Q().Rows(rows.arg(copy)).value(0), QStringLiteral("1001|10|60|5|5|12|200|4.5"));
}

// An empty standard exports as an empty file; an empty file makes no standard
// (it used to make an empty one): "文件中没有数据：" & path, nothing registered.
TEST_F(StandardTextDJTest, AnEmptyStandardIsAnEmptyFileThatImportsNothing) {
    const int fid = Standard(18, "空");
    const QString path = Path("空.TXT");
    StandardText::Export(Db(), unitprice::Format_SJ(), fid, path);
    EXPECT_EQ(Bytes(path), QByteArray());
    const int before = Registry();
    try {
        StandardText::Import(Db(), unitprice::Format_SJ(), path, U("空"));
        ADD_FAILURE() << "an empty file was imported";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("文件中没有数据：") + path);
    }
    EXPECT_EQ(Registry(), before);
}

// Every failing file leaves neither its registry row nor any of its rows, and
// the error names the file and the line.
TEST_F(StandardTextDJTest, AFailingRoadFeeImportLeavesNothingAndNamesTheLine) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"a text in a numeric column", "1001,10,60,5,5,12,200,4.5\r\n1002,x,60,5,5,12,200,4.5\r\n", 2},
        {"a short line (empty pieces)", "1001,10,60,5,5,12,200,4.5\r\n1002,10,60\r\n", 2},
        {"an empty line", "1001,10,60,5,5,12,200,4.5\r\n\r\n1003,1,1,1,1,1,1,1\r\n", 2},
        {"a repeated code", "1001,10,60,5,5,12,200,4.5\r\n1002,1,1,1,1,1,1,1\r\n1001,1,1,1,1,1,1,1\r\n", 3},
        {"a code too big for its column", "99999,1,1,1,1,1,1,1\r\n", 1},
    };
    const int before = Registry();
    const int rows = Q().Count(QStringLiteral("DEJX_SJ"));
    for (const Case& c : cases) {
        const QString path = Path("坏.TXT");
        Write(path, c.bytes);
        try {
            StandardText::Import(Db(), unitprice::Format_SJ(), path, U("坏"));
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.Description().startsWith(path + QStringLiteral("\n第 %1 行：").arg(c.line)))
                << c.what << ": " << e.Description().toStdString();
        }
        EXPECT_EQ(Registry(), before) << c.what;
        EXPECT_EQ(Q().Count(QStringLiteral("DEJX_SJ")), rows) << c.what;
    }
}

TEST_F(StandardTextDJTest, AFileThatCannotBeReadFailsWithItsPath) {
    const int before = Registry();
    const QString path = Path("没有.TXT");
    try {
        StandardText::Import(Db(), unitprice::Format_SJ(), path, U("没有"));
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_TRUE(e.Description().startsWith(path + QLatin1Char('\n'))) << e.Description().toStdString();
    }
    EXPECT_EQ(Registry(), before);
}

TEST_F(StandardTextDJTest, SupplyPricesQuoteTextsWithCommasAndQuotesAndReadThemBackWhole) {
    const int fid = Standard(20, "供应价");
    Exec(QStringLiteral("INSERT INTO CLGYSave VALUES (%1, 1031, '砂,中粗', 'm3', '本地', 55.5, '5\"x', '0871-1234567', "
                        "50)")
             .arg(fid));
    Exec(QStringLiteral("INSERT INTO CLGYSave VALUES (%1, 1011, '水泥', 't', '昆明', 320, NULL, NULL, 300.25)")
             .arg(fid));
    const QString path = Path("供应价.TXT");
    StandardText::Export(Db(), unitprice::Format_CLGY(), fid, path);
    EXPECT_EQ(Bytes(path), Gbk(U("1011,水泥,t,昆明,320,,,300.25\r\n"
                                 "1031,\"砂,中粗\",m3,本地,55.5,\"5\"\"x\",0871-1234567,50\r\n")));

    // A Null text is written as an empty field and comes back as the empty text.
    const int copy = StandardText::Import(Db(), unitprice::Format_CLGY(), path, U("供应价"));
    const QString rows = QStringLiteral(
        "SELECT Code, Name, Unit, [Where], DJValue, Note, Tel, DJLast FROM CLGYSave WHERE FID = %1 "
        "ORDER BY Code");
    EXPECT_EQ(Q().Rows(rows.arg(copy)),
              QStringList({U("1011|水泥|t|昆明|320|||300.25"), U("1031|砂,中粗|m3|本地|55.5|5\"x|0871-1234567|50")}));
}

// An empty piece leaves a numeric column's default; text columns take any
// piece; a code must still be a number, and so must any other piece of a
// numeric column that is not empty ("abc" for a price refuses the file rather
// than leaving 0).
TEST_F(StandardTextDJTest, SupplyPricePiecesThatAreEmptyKeepTheDefaults) {
    const QString path = Path("默认.TXT");
    Write(path, Gbk(U("1031,砂,m3,本地,,规格,电话,\r\n1032,石,m3,,\r\n")));
    const int fid = StandardText::Import(Db(), unitprice::Format_CLGY(), path, U("默认"));
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Code, Name, Unit, [Where], DJValue, Note, Tel, DJLast FROM CLGYSave "
                                      "WHERE FID = %1 ORDER BY Code")
                           .arg(fid)),
              QStringList({U("1031|砂|m3|本地|0|规格|电话|0"), U("1032|石|m3||0|||0")}));

    const int before = Registry();
    for (const char* text : {"1031,砂\r\n,石\r\n", "1031,砂\r\n1032,石,m3,,abc\r\n"}) {
        Write(path, Gbk(U(text)));
        try {
            StandardText::Import(Db(), unitprice::Format_CLGY(), path, U("无代号"));
            ADD_FAILURE() << "no error: " << text;
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.Description().startsWith(path + U("\n第 2 行："))) << e.Description().toStdString();
        }
        EXPECT_EQ(Registry(), before);
    }
}

// Text that another program spoilt is refused whole by every standard format,
// naming the file and the line, with the rule the bill and project text
// imports read by: a byte that does not decode, a NUL, and a piece of a number
// column that is no plain decimal number (such pieces were stored as damaged
// text, as nothing or as the column's default).
TEST_F(StandardTextDJTest, SpoiltTextIsRefusedWholeInEveryStandardFormat) {
    struct Standard {
        const char* name;
        const StandardText::Format& format;
        QByteArray first, second;  // two good lines
        int textPiece;             // a piece of the second line that is text (the tax standard has none)
        int numberPiece;           // a piece of the second line that is a number
    };
    const Standard standards[] = {
        {"SJ", unitprice::Format_SJ(), "1001,10,60,5,5,12,200,4.5", "1002,1,2,3,4,5,6,7", 1, 1},
        {"CLGY", unitprice::Format_CLGY(), Gbk(U("1011,水泥,t,昆明,320,,,300")), Gbk(U("1031,砂,m3,本地,55.5,,,50")),
         2, 4},
        {"FLDE", feerate::Format_FLDE(), Gbk(U("1,0,平原,1,2,3,4,5,6,7,8,9,10,11,12")),
         Gbk(U("1,1,山岭,2,3,4,5,6,7,8,9,10,11,12,13")), 2, 3},
    };
    struct Damage {
        const char* name;
        QByteArray bytes;
        bool number;  // replaces the number piece; else goes before the text piece
    };
    const Damage damages[] = {
        {"a GBK lead byte before a blank", "\x81 ", false},
        {"a GBK lead byte with a wrong trail", "\x81\x7F", false},
        {"a NUL", QByteArray(1, '\0'), false},
        {"NaN", "NaN", true},
        {"a hexadecimal number", "0x10", true},
        {"an exponent", "1e5", true},
        {"infinity", "inf", true},
        {"a number and letters", "12abc", true},
    };
    const QString path = Path("坏.TXT");
    for (const Standard& standard : standards) {
        SCOPED_TRACE(standard.name);
        const int before = Registry();
        const int rows = Q().Count(standard.format.table);
        for (const Damage& damage : damages) {
            SCOPED_TRACE(damage.name);
            QList<QByteArray> pieces = standard.second.split(',');
            QByteArray& piece = pieces[damage.number ? standard.numberPiece : standard.textPiece];
            piece = damage.number ? damage.bytes : damage.bytes + piece;
            Write(path, standard.first + "\r\n" + pieces.join(',') + "\r\n");
            const QString expected =
                damage.number ? U("第 %1 个数据“%2”不是数字").arg(standard.numberPiece + 1).arg(QString::fromLatin1(damage.bytes))
                              : U("含有无法识别的字符,请另存为GBK或UTF-8编码的文本!");
            try {
                StandardText::Import(Db(), standard.format, path, U("坏"));
                ADD_FAILURE() << "no error";
            } catch (const platform::Error& e) {
                EXPECT_EQ(e.Description(), path + U("\n第 2 行：") + expected);
            }
            EXPECT_EQ(Registry(), before);
            EXPECT_EQ(Q().Count(standard.format.table), rows);
        }
        // The good lines themselves are taken.
        Write(path, standard.first + "\r\n" + standard.second + "\r\n");
        const int fid = StandardText::Import(Db(), standard.format, path, U("好"));
        EXPECT_EQ(Q().Count(standard.format.table, QStringLiteral("FID = %1").arg(fid)), 2);
    }
}

// A number is held to its field before it is stored, in every standard
// format: a code with a fraction (1002.5 would be stored as another machine's
// or material's code), 1e308 written out in full, a negative rate. The file is
// refused whole, naming the line, the piece, the field and the range.
TEST_F(StandardTextDJTest, ANumberOutsideItsFieldIsRefusedWholeInEveryStandardFormat) {
    const QByteArray huge = "1" + QByteArray(308, '0');
    const QString hugeText = QString::fromLatin1(huge);
    const QString money = U("超出允许的范围（-922337203685477～922337203685477）。");
    const struct {
        const char* name;
        const StandardText::Format& format;
        QByteArray first, second;
        QString message;
    } cases[] = {
        {"SJ code with a fraction", unitprice::Format_SJ(), "1001,10,60,5,5,12,200,4.5", "1002.5,1,2,3,4,5,6,7",
         U("第 1 个数据：“JXCode”的值“1002.5”不是整数。")},
        {"SJ amount written out in full", unitprice::Format_SJ(), "1001,10,60,5,5,12,200,4.5",
         "1002," + huge + ",2,3,4,5,6,7", U("第 2 个数据：“JE_tm_YL”的值“") + hugeText + U("”") + money},
        {"CLGY code with a fraction", unitprice::Format_CLGY(), Gbk(U("1011,水泥,t,昆明,320,,,300")),
         Gbk(U("1031.5,砂,m3,本地,55.5,,,50")), U("第 1 个数据：“Code”的值“1031.5”不是整数。")},
        {"CLGY price written out in full", unitprice::Format_CLGY(), Gbk(U("1011,水泥,t,昆明,320,,,300")),
         Gbk(U("1031,砂,m3,本地,")) + huge + ",,,50", U("第 5 个数据：“DJValue”的值“") + hugeText + U("”") + money},
        {"FLDE item with a fraction", feerate::Format_FLDE(), Gbk(U("1,0,平原,1,2,3,4,5,6,7,8,9,10,11,12")),
         Gbk(U("1.5,1,山岭,2,3,4,5,6,7,8,9,10,11,12,13")), U("第 1 个数据：“XM_ID”的值“1.5”不是整数。")},
        {"FLDE negative rate", feerate::Format_FLDE(), Gbk(U("1,0,平原,1,2,3,4,5,6,7,8,9,10,11,12")),
         Gbk(U("1,1,山岭,-5,3,4,5,6,7,8,9,10,11,12,13")), U("第 4 个数据：“费率”的值“-5”超出允许的范围（0～10000）。")},
    };
    const QString path = Path("界外.TXT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Registry();
        const int rows = Q().Count(c.format.table);
        Write(path, c.first + "\r\n" + c.second + "\r\n");
        try {
            StandardText::Import(Db(), c.format, path, U("界外"));
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Description(), path + U("\n第 2 行：") + c.message);
        }
        EXPECT_EQ(Registry(), before);
        EXPECT_EQ(Q().Count(c.format.table), rows);
    }
}

TEST_F(StandardTextDJTest, AnExportWithATextGbkCannotHoldWritesNothing) {
    const int fid = Standard(20, "符号");
    Exec(QStringLiteral("INSERT INTO CLGYSave (FID, Code, Name) VALUES (%1, 1011, '水泥')").arg(fid));
    Exec(QStringLiteral("INSERT INTO CLGYSave (FID, Code, Name) VALUES (%1, 1031, '砂\u20A9')").arg(fid));
    const QString path = Path("符号.TXT");
    try {
        StandardText::Export(Db(), unitprice::Format_CLGY(), fid, path);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), U("第 2 行的字符“\u20A9”不能写入 GBK 文本"));
    }
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace

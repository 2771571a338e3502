// The adjustment groups of a quota line: one case per kind and form, each the
// text after "code value" on a quota line of item 1.1.10 of a route file.

#include "TextImportFixture.h"

namespace {

using xjtutest::EmptyPartB;
using xjtutest::RoutePartA;
using xjtutest::TextImport;

// Each row drives one complete import. Its groups go onto the single quota line of item 1.1.10,
// and the remaining fields hold what the database and the importer's notes must show afterwards.
struct GroupCase {
    const char* name;
    int code;        // the quota (1003001 has the mix M7.5 of 3.5, 2002001 two contents)
    // Read as a kind followed by that kind's own values, with a last 0 that ends the line. A 0 can
    // also belong to a group: in "8 0 0 0" the first is the price set, the second ends an empty
    // price list and only the third ends the groups.
    const char* groups;
    const char* tzText;
    const char* codeText;  // "" when the display code stays as the library made it
    // A null column comes back from the query as the text NULL, so rows spells it that way.
    const char* sql;       // columns of SubList, or a query of its own ("SELECT …"), with %1 the DEID
    const char* rows;      // joined by ";"
    const char* note;      // the note lines, joined by ";"
};

// A row with this skips the query, so its rows field is not compared; the texts and the notes are
// still checked.
const char* const kNoSql = "";

// Kind 1 has several forms, told apart by the codes that follow. 1001005 adds an auxiliary quota,
// shown by its last three digits as ＋5×3. 4116002 is a mix: with 0 and a second mix code it is
// replaced, while -0.5 changes its quantity, 3.5 - 0.5 = 3. Marks usually follow reading order,
// but a later auxiliary quota joins the earlier one, before 洞内. For contents given twice, the text
// keeps both pairs while the table holds just the last, 11 and 89.
const GroupCase kGroups[] = {
    {"a quota line followed directly by 0", 1001001, "0", "", "", "FZDECode, FZValue, XSRGValue", "NULL|NULL|NULL", ""},
    {"the first auxiliary quota", 1001001, "1 1001005 3 0", "＋5×3", "1～1～1＋5×3", "FZDECode, FZValue",
     "1001005|3", ""},
    {"four auxiliary quotas: the third shown with 3 × 2, the fourth only named", 1001001,
     "1 1001005 3 1 1001002 2 1 1001003 7 1 1001004 1 四 号,0", "＋5×3＋2×2＋3×6", "1～1～1＋5×3＋2×2＋3×6",
     "FZDECode, FZValue, FZ1DECode, FZ1Value, FZ2DECode, SubItemName", "1001005|3|1001002|2|1001003|四 号", ""},
    {"an auxiliary quota with a name read to its comma", 1001001, "1 1001005 3 挖 土,0", "＋5×3", "1～1～1＋5×3",
     "SubItemName", "挖 土", ""},
    {"the auxiliary mark grows where it stands", 1001001, "3 1 2 1 1001005 3 4 1 1001002 2 0",
     "工×1,机×2,＋5×3＋2×2,洞内", "1～1～1＋5×3＋2×2", "XSRGValue, XSJXValue, TZDN_DW", "1|2|1", ""},
    {"a mix replaced", 1003001, "1 4116002 0 1 4117002 1.2 0", "M7.5,-3.5,C20-40,+1.2", "",
     "SELECT TZPBCode, TZPBName, TZPBValue FROM TZPB_SJ WHERE DEID = %1", "4117002|C20-40|1.2", ""},
    {"a mix quantity lowered, then the next kind", 1003001, "1 4116002 -0.5 3 1.1 1.2 0", "M7.5,-0.5,工×1.1,机×1.2",
     "", "SELECT TZPBCode, TZPBName, TZPBValue FROM TZPB_SJ WHERE DEID = %1", "4116002|M7.5水泥砂浆|3", ""},
    {"a new mix code that is no mix: the quantity form, the code read again", 1003001, "1 4116002 0 1 1234 5 0",
     "M7.5,0,＋234×5", "", "FZDECode, FZValue", "1234|5", ""},
    {"a mix the quota lacks: the note, and the next group read", 1003001, "1 4117002 0 3 1.1 1.2 0", "工×1.1,机×1.2",
     "", "SELECT TZPBCode FROM TZPB_SJ WHERE DEID = %1", "NULL",
     "项目编号：1.1.10  定额号：1003001  处理提示：原配合比不是4117002,请转换完后进入调整，纠正错误！"},
    {"a replacement of a mix the quota lacks reads its code and quantity", 1003001,
     "1 4117002 0 1 4117003 1.2 4 0", "洞内", "", "SELECT TZPBCode FROM TZPB_SJ WHERE DEID = %1", "NULL",
     "项目编号：1.1.10  定额号：1003001  处理提示：原配合比不是4117002,请转换完后进入调整，纠正错误！"},
    {"contents, twice", 2002001, "2 10 90 2 11 89 0", "10:90,11:89", "",
     "SELECT TZPBValue FROM TZPB_HL WHERE DEID = %1 ORDER BY CLCode", "11;89", ""},
    {"contents of a quota without any: an empty mark", 1001001, "3 1 2 2 0", "工×1,机×2,", "", kNoSql, "", ""},
    {"tunnel, mixing machines, gravel", 1001001, "4 5 0.2 6 0", "洞内,压机×1.2,改砾石", "",
     "TZDN_DW, XSBHValue, TZSS_LS", "1|1.2|1", ""},
    {"names", 1001001, "7 项 名,12 子 名,0", "", "", "ItemName, SubItemName", "项 名|子 名", ""},
    {"another price set", 1001001, "8 2 0", "2号单价", "", "SELECT COUNT(*) FROM TZDJ", "0",
     "项目编号：1.1.10  改为2号单价  处理提示：请转换完后建立单价文件并重新调整！"},
    {"item prices", 1001001, "8 0 1 55.5 101 8 0 0", "1价55.5,101价8", "",
     "SELECT WBS, RCJCode, Value FROM TZDJ ORDER BY RCJCode", "1.1.10|1|55.5;1.1.10|101|8", ""},
    {"no item price", 1001001, "8 0 0 0", "", "", "SELECT COUNT(*) FROM TZDJ", "0", ""},
    {"all coefficients", 1001001, "9 1.05 0", "定额×1.05", "", "XSRGValue, XSCLValue, XSJXValue", "1.05|1.05|1.05", ""},
    {"the fee class", 1001001, "10 7 0", "", "", "FLNo", "7", ""},
    {"typed quantities, one of a resource the quota lacks", 1001001, "11 2 1 150 7777 3 0", "1量150,7777量3", "",
     "SELECT RCJCode, DEValue, TZValue FROM [Value] WHERE DEID = %1 AND TZValue IS NOT NULL ORDER BY RCJCode",
     "1|142.6|150;7777|0|3", ""},
    {"kinds 13 and -2 stand alone", 1001001, "13 -2 0", "", "", kNoSql, "", ""},
};

TEST_F(TextImport, EveryGroupKindStoresItsColumnsRowsMarksAndNotes) {
    for (const GroupCase& c : kGroups) {
        SCOPED_TRACE(c.name);
        Route(RoutePartA(QStringLiteral("1\r\n10 5 0 0 1 1\r\n%1 2 %2\r\n").arg(c.code).arg(QString::fromUtf8(c.groups))),
              EmptyPartB(), CaseProject());
        // The importer lives through the whole loop and its notes pile up, so only those added
        // after this count belong to the case.
        const int notesBefore = static_cast<int>(importer.Notes().size());
        testsupport::ScriptedMsgBox boxes;
        Import();
        // Quota rows of earlier cases are still in the table; the highest DEID picks the one just
        // imported, which holds because each case imports exactly one quota line.
        const int deid = q().Scalar(QStringLiteral("SELECT MAX(DEID) FROM SubList")).ToInt();
        EXPECT_EQ(q().Scalar(QStringLiteral("SELECT TZText FROM SubList WHERE DEID = %1").arg(deid)).ToString(),
                  QString::fromUtf8(c.tzText));
        if (*c.codeText) {
            EXPECT_EQ(q().Scalar(QStringLiteral("SELECT CodeText FROM SubList WHERE DEID = %1").arg(deid)).ToString(),
                      QString::fromUtf8(c.codeText));
        }
        if (*c.sql) {
            QString sql = QString::fromUtf8(c.sql);
            // A bare column list becomes a query on the case's own SubList row. The test for
            // SELECT is case-sensitive, so a full query has to begin with it in capitals.
            if (!sql.startsWith(QStringLiteral("SELECT")))
                sql = QStringLiteral("SELECT ") + sql + QStringLiteral(" FROM SubList WHERE DEID = %1");
            // The queries on TZDJ carry no %1, and QString::arg warns when there is no marker to
            // fill. They read the whole table, which is why it is emptied after each case.
            if (sql.contains(QStringLiteral("%1"))) sql = sql.arg(deid);
            EXPECT_EQ(Rows(sql).join(QLatin1Char(';')), QString::fromUtf8(c.rows));
        }
        EXPECT_EQ(importer.Notes().mid(notesBefore).join(QLatin1Char(';')), QString::fromUtf8(c.note));
        // The tables of earlier cases belong to earlier files.
        sys.db->Database()->Execute(QStringLiteral("DELETE FROM TZDJ"));
    }
}

TEST_F(TextImport, AKindThatIsNoNumberEndsTheImportAndLeavesNothing) {
    // Kind 3 takes 1 and 2, so x stands where the next kind is due. The quota is the fourth line,
    // after the header, the item count and the item, and the error names that line and the item.
    Route(RoutePartA(QStringLiteral("1\r\n10 5 0 0 1 1\r\n1001001 2 3 1 2 x 0\r\n")));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("文件") + Folder() +
                     QStringLiteral("LHA-01第4行数据错误：类型不匹配\r\n错误发生在1.1.10\r\n导入已取消，没有导入任何数据。"),
                 vb::vbOK);
    Import();
    // The project and item were read before the error, so zero counts show that the import is
    // undone as a whole.
    EXPECT_EQ(q().Count(QStringLiteral("SubList")), 0);
    EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
}

TEST_F(TextImport, AnIndexQuotaTakesTheLastTwoDigitsForItsAuxiliaryNumber) {
    xjtutest::HeaderText h;
    h.projectKind = QStringLiteral("估");
    // A 估 project has five chapters here: chapter 1 with its item, four zeros for the empty ones,
    // then the six rates.
    Export(QStringLiteral("LH0-01"), h,
           QStringLiteral("a,b,1 2 3\r\n1\r\n10 5 0 0 1 1\r\n10101 2 1 10105 3 0\r\n0 0 0 0\r\n1 2 3 4 5 6\r\n"),
           EmptyPartB());
    testsupport::ScriptedMsgBox boxes;
    // The missing standard item only raises a box; the import goes on and still stores the quota
    // line.
    boxes.Expect(QStringLiteral("不存在标准项目：1.1.10"), vb::vbOK);
    Import();
    // For this five-digit quota 10105 is cut to 05 and shown as 5; three digits, as for 1001005,
    // would give 105.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DEType, FZDECode, TZText FROM SubList")),
              QStringList({QStringLiteral("5|10105|＋5×3")}));
}

}  // namespace

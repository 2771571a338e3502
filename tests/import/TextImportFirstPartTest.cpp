// The first part (第一部分) of a text project file: the grammar of the item lines, the
// special rows, quota lines and the error report.

#include "TextImportFixture.h"

#include "database/basPublic_Codes.h"
#include "project/clsFiles_XX.h"

namespace {

using xjtutest::EmptyPartB;
using xjtutest::HeaderText;
using xjtutest::TextImport;

// A first part with the chapters given (the others empty) and the six rates.
QString Part1(const QMap<int, QString>& chapters, int count = 8, const QString& header = QStringLiteral("a,b,1 2 3")) {
    QString text = header + QStringLiteral("\r\n");
    for (int x = 1; x <= count; ++x) text += chapters.value(x, QStringLiteral("0\r\n"));
    return text + QStringLiteral("1 2 3 4 5 6\r\n");
}

TEST_F(TextImport, EveryBranchOfTheItemGrammarWritesItsRow) {
    Route(Part1({{1, QStringLiteral("3\r\n"
                                    "10 临时 道路A,km,3 1 0 2 0 12.34567 7\r\n"
                                    "20 4 0 2\r\n"
                                    "10 桥节,m,1 0 3 2\r\n"
                                    "1001001 1 0\r\n"
                                    "1001002 0.5 0\r\n"
                                    "20 9 0 3 0 9.5 2\r\n"
                                    "\r\n   \r\n"
                                    "30 2 0 -1\r\n")}}));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不存在标准项目：1.1.20.20"), vb::vbOK);
    Import();
    EXPECT_EQ(Items(QStringLiteral("1.1")),
              QStringList({// the chapter row: no quantities of its own
                           QStringLiteral("1.1|1|2|1|临时工程|公路公里|0|0|1|0|0|0|0"),
                           // name and unit from the text, blanks kept; quota count 0: price 12.3457 × 7
                           QStringLiteral("1.1.10|1.1|3|10|临时 道路A|km|7|1|0|1|12.3457|0|0"),
                           // a 目 row with 节 rows: no fee class or quota lines of its own
                           QStringLiteral("1.1.20|1.1|3|20|临时便桥|m|4|0|1|0|0|0|0"),
                           QStringLiteral("1.1.20.10|1.1.20|4|10|桥节|m|1|0|1|0|0|0|0"),
                           // not a standard item: its own number, no name or unit
                           QStringLiteral("1.1.20.20|1.1.20|4|20|||2|0|0|1|9.5|0|0"),
                           // 节 count -1: nothing more
                           QStringLiteral("1.1.30|1.1|3|30|临时电力线路|km|2|0|1|0|0|0|0")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, DECode, Value, FLNo FROM SubList ORDER BY DEID")),
              QStringList({QStringLiteral("1.1.20.10|1|1001001|1|3"), QStringLiteral("1.1.20.10|2|1001002|0.5|3")}));
    auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    EXPECT_EQ(file->Property_Get(QStringLiteral("夜间施工增工率")), 6);
}

TEST_F(TextImport, TheSpecialRowsAreFoundByFileKindChapterAndNumber) {
    const struct {
        const char* fileKind;
        int chapters;
        int bridgeTokens;
        int chapter;
        const char* text;
        const char* rows;
        double yhMonth;
    } cases[] = {
        // route: a row 120 in chapter 6 reads 平均养护月数; 节 10 under 目 60 of chapter 6 a price and a quantity
        {"1", 8, 0, 6,
         "3\r\n120 养护,月,1 0 9 4.5\r\n60 设施,处,1 0 1\r\n10 节,处,1 0 88 3\r\n70 别,处,1 0 1\r\n10 节,处,1 0 2 1\r\n"
         "1001001 1 0\r\n",
         "1.6.60|1|0|1|0|0;1.6.60.10|3|0|0|1|88;1.6.70|1|0|1|0|0;1.6.70.10|1|0|1|0|0;1.6.120|1|0|1|0|0", 4.5},
        // a row 120 in another chapter is an ordinary row
        {"1", 8, 0, 5, "1\r\n120 甲,处,1 0 0 2 0 6 2\r\n", "1.5.120|2|0|0|1|6", 0},
        // bridge: row 200 and 节 10 under 目 180, both in chapter 1
        {"2", 7, 2, 1, "2\r\n200 养护,月,1 0 9 3\r\n180 设施,处,1 0 1\r\n10 节,处,1 0 77 5\r\n",
         "1.1.180|1|0|1|0|0;1.1.180.10|5|0|0|1|77;1.1.200|1|0|1|0|0", 3},
        // a route bid section ("4") takes the bridge numbers
        {"4", 7, 0, 1, "1\r\n200 养护,月,1 0 9 2.5\r\n", "1.1.200|1|0|1|0|0", 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HeaderText h;
        h.projectName = CaseProject();
        h.fileKind = QString::fromLatin1(c.fileKind);
        const QString header = QStringLiteral("a,b,1 2 3") + QString(c.bridgeTokens ? " 4 5" : "");
        Export(QStringLiteral("LH0-01"), h, Part1({{c.chapter, QString::fromUtf8(c.text)}}, c.chapters, header),
               EmptyPartB(c.bridgeTokens != 0));
        testsupport::ScriptedMsgBox boxes;
        Import();
        EXPECT_EQ(boxes.Texts(), QStringList());
        const QString chapterCode = QStringLiteral("1.%1").arg(c.chapter);
        const QStringList rows =
            Rows(QStringLiteral(
                     "SELECT WBS, SLValue1, SLValue2, isLM_DE * 1, isLM_SLDJ * 1, DJ_In FROM List WHERE FID = %1 "
                     "AND substr(WBS, 1, %3) = '%2.' AND Name <> '' AND Name NOT IN (SELECT Name FROM List_XM) ORDER "
                     "BY lngSort")
                     .arg(Fid())
                     .arg(chapterCode)
                     .arg(chapterCode.size() + 1));
        EXPECT_EQ(rows.join(QLatin1Char(';')), QString::fromUtf8(c.rows));
        auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
        EXPECT_EQ(file->Property_Get(QStringLiteral("平均养护月数")), c.yhMonth);
    }
}

TEST_F(TextImport, ASupplementaryQuotaIsRefusedWithTheRestOfItsLine) {
    Route(Part1({{1, QStringLiteral("1\r\n10 5 0 0 1 2\r\n8001001 1 3 0.5 0.6 0\r\n1001001 2 0\r\n")}}));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(
        QStringLiteral("项目编号：1.1.10   定额号：8001001\r\n处理提示：软件不能处理补充定额，请导入结束后增加！"),
        vb::vbOK);
    Import();
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, DECode, TZText FROM SubList")),
              QStringList({QStringLiteral("1.1.10|1|1001001|")}));
}

TEST_F(TextImport, AnErrorInPart1EndsTheImportAndLeavesNothing) {
    const QString partB = QStringLiteral("0 0 0 0 0 0 0 0 0 0 120 1 备注, 0 0 0 0 0 0 0 0 0 0 0\r\n");
    Route(Part1({{1, QStringLiteral("2\r\n10 5 0 0 1 1\r\n1001001 2 0\r\n20 4 0 0 x 1\r\n")}}), partB);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("文件") + Folder() +
                     QStringLiteral("LHA-01第5行数据错误：“取费类”的值“x”不是数值。\r\n错误发生在1.1\r\n导入已取消，没有导入任何数据。"),
                 vb::vbOK);
    Import();
    EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
    EXPECT_EQ(q().Count(QStringLiteral("SubList")), 0);
    EXPECT_EQ(q().Count(QStringLiteral("SubList_Fml")), 0);
    EXPECT_FALSE(basMain::gclsProject);
    EXPECT_FALSE(basMain::blnImporting);
}

TEST_F(TextImport, ATooLargeWholeNumberIsAnOverflowAndATooShortTextEndsTheImportAtItsLastLine) {
    const struct {
        const char* chapter1;
        const char* message;
    } cases[] = {
        // A number past its field's range names the line it was read from,
        // the field and the range.
        {"1\r\n40000 5 0 0 1 1\r\n", "LHA-01第3行数据错误：“编号”的值“40000”超出允许的范围（0～32767）。\r\n错误发生在1.1"},
        // The quantity is missing: part 1 ends with the line of its code, and
        // its reader does not run on into the parts-2/3 file.
        {"1\r\n10 5 0 0 1 1\r\n1001001", "LHA-01第4行数据错误：数据不完整，文件在此行之后结束\r\n错误发生在1.1.10"},
    };
    for (const auto& c : cases) {
        Route(QStringLiteral("a,b,1 2 3\r\n") + QString::fromUtf8(c.chapter1));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("文件") + Folder() + QString::fromUtf8(c.message) +
                         QStringLiteral("\r\n导入已取消，没有导入任何数据。"),
                     vb::vbOK);
        Import();
        EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
    }
    // A part-1 file that stops inside its own header does not take the
    // parts-2/3 marker as its last header token.
    Route(QStringLiteral("a,b,1 2"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("文件") + Folder() +
                     QStringLiteral("LHA-01第1行数据错误：数据不完整，文件在此行之后结束\r\n导入已取消，没有导入任何数据。"),
                 vb::vbOK);
    Import();
    EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
}

TEST_F(TextImport, AQuotaWhoseLibraryTheProjectLacksIsKeptAndItsGroupsStillRead) {
    HeaderText h;
    h.projectKind = QStringLiteral("估");
    QString partA =
        QStringLiteral("a,b,1 2 3\r\n1\r\n10 5 0 0 1 1\r\n1001001 2 1 1001005 3 0\r\n0 0 0 0\r\n1 2 3 4 5 6\r\n");
    Export(QStringLiteral("LH0-01"), h, partA, EmptyPartB());
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不存在标准项目：1.1.10"), vb::vbOK);
    boxes.Expect(QStringLiteral("找不到定额 1001001"), vb::vbOK);
    Import();
    EXPECT_EQ(Rows(QStringLiteral("SELECT DECode, FID_DE, FZDECode, FZValue, CodeText, TZText FROM SubList")),
              QStringList({QStringLiteral("1001001|0|1001005|3|") +
                           basPublic::DE_Text(0, QStringLiteral("1001001"), 4) + QStringLiteral("＋5×3|＋5×3")}));
}

TEST_F(TextImport, PropertiesFollowTheProjectKindAndTheFileKind) {
    const struct {
        const char* line5;
        const char* line9;
        int chapters;
        const char* present;
        const char* notWritten;  // names that must not hold the text's value 1
    } cases[] = {
        {"预", "1", 8, "技术装备费率=1;平均养护月数=4;年造价上涨率%=0;路线公里长=12.5;公路等级=2;新建/改建=0", ""},
        {"估", "1", 5, "技术装备费率=1;路线公里长=12.5", ""},
        {"其他", "1", 4, "综合利税率=0;工程所在地=0;编制年度=0;路线公里长=12.5", "技术装备费率"},
        {"预", "2", 7,
         "引道公里长=0.8;引道公路等级=2;大桥等级=0;桥长米=12.5;桥梁宽度(m)=11.5;新建/改建=0;平均养护月数=3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present);
        HeaderText h;
        h.projectName = CaseProject();
        h.projectKind = QString::fromUtf8(c.line5);
        h.fileKind = QString::fromLatin1(c.line9);
        const bool bridge = h.fileKind == QStringLiteral("2");
        QMap<int, QString> chapters;
        if (bridge)
            chapters[1] = QStringLiteral("1\r\n200 养护,月,1 0 9 3\r\n");
        else if (c.chapters >= 6)
            chapters[6] = QStringLiteral("1\r\n120 养护,月,1 0 9 4\r\n");
        Export(QStringLiteral("LH0-01"), h,
               Part1(chapters, c.chapters, bridge ? QStringLiteral("a,b,1 2 3 4 5") : QStringLiteral("a,b,1 2 3")),
               EmptyPartB(bridge));
        testsupport::ScriptedMsgBox boxes;
        Import();
        for (const QString& pair : QString::fromUtf8(c.present).split(QLatin1Char(';'))) {
            const QStringList nv = pair.split(QLatin1Char('='));
            EXPECT_EQ(Stored(nv[0]), nv[1]) << qPrintable(nv[0]);
        }
        for (const QString& name : QString::fromUtf8(c.notWritten).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            EXPECT_NE(Stored(name), QStringLiteral("1")) << qPrintable(name);
    }
}

}  // namespace

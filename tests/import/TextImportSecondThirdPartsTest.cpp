// The second and third parts (第二、三部分) of a text project file: every record branch, the lead
// test, the note rows and the formulas.

#include "TextImportFixture.h"

#include "project/clsFiles_XX.h"

namespace {

using xjtutest::EmptyPartB;
using xjtutest::HeaderText;
using xjtutest::RoutePartA;
using xjtutest::TextImport;

// The 18 records with the texts given, every other one 0 (record 3 of a
// bridge "0 0", record 6 "0 0 0 0 0").
QString Records(const QMap<int, QString>& given, bool bridge = false) {
    // With nothing given, a route's text has 22 tokens: 17 records of one 0 and record 6 with
    // five. A bridge's has 23, since its record 3 takes two. A given text replaces the whole
    // record, so it must bring as many tokens as its branch reads; one too few would make the
    // branch take the lead of the next record.
    QStringList records;
    for (int r = 1; r <= 18; ++r) {
        QString zero = QStringLiteral("0");
        if (r == 3 && bridge) zero = QStringLiteral("0 0");
        if (r == 6) zero = QStringLiteral("0 0 0 0 0");
        records << given.value(r, zero);
    }
    // Each record gets a line of its own here, while other tests put the same tokens on a single
    // line: the tokens count, not the line breaks.
    return records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// One record on its own, the other 17 left at zero, and what the tables and the note list must
// hold after its import. An empty text means that nothing of that kind is expected.
struct RecordCase {
    const char* name;
    int record;
    const char* text;
    const char* items;  // WBS|intMe|Name|Unit|SLValue1|isLM_DE|isLM_SLDJ|DJ_In|isLM_Fml|JE_In of the written items, ";"
    const char*
        subRows;  // SLDJ: WBS|ItemCount|Name|Unit|SLValue|DJValue; Fml: WBS|ItemCount|Name|ComputFml|JEValue|Note
    // The note lines this import adds, joined by semicolons.
    const char* note;
};

// Items of parts 2 and 3 whose flags the import set (the standard rows it did not touch have none).
const RecordCase kRecords[] = {
    {"record 1 in mode 1: a quota row, then a quantity × price row with its list", 1,
     "1 2 设备A,台,2 100 设备 B,套,1 50.5", "2.1|1|设备购置费|元|0|1|1|0|0|0",
     "S:2.1|1|设备A|台|2|100;S:2.1|2|设备 B|套|1|50.5", ""},
    {"record 1 in mode 1 with no rows", 1, "1 0", "2.1|1|设备购置费|元|0|1|0|0|0|0", "", ""},
    {"record 2 in mode 2: a rate of the building costs", 2, "2 1.5", "2.2|2|工具、器具购置费|元|0|0|0|0|1|0",
     "F:2.2|1||{建安费}*1.5%|0|", ""},
    {"record 2 in mode 3: nothing", 2, "3", "", "", ""},
    {"record 3 of a route: length × price", 3, "5000", "2.3|3|办公及生活用家具购置费|元|12.5|0|1|5000|0|0", "", ""},
    {"record 4: rows without units", 4, "2 工具,3 10 仪器,1 20",
     "3.1|1|土地征用及拆迁补偿费|亩|0|1|0|0|0|0;3.1.1|1|永久占地|亩|0|0|1|0|0|0",
     "S:3.1.1|1|工具||3|10;S:3.1.1|2|仪器||1|20", ""},
    {"record 5: rows with units", 5, "1 拆迁,处,2 300",
     "3.1|1|土地征用及拆迁补偿费|亩|0|1|0|0|0|0;3.1.2|2|临时占地|亩|0|0|1|0|0|0", "S:3.1.2|1|拆迁|处|2|300", ""},
    {"record 6: progressive fee, a rate, one note", 6, "1 2 0 1.5 0 0 1 说明,",
     "3.2|2|建设项目管理费|元|0|1|0|0|0|0;3.2.1|1|建设单位（业主）管理费||0|0|0|0|1|0;"
     "3.2.3|3|工程监理费||0|0|0|0|1|0",
     "F:3.2.1|1||{累进办法建管费}|0|;F:3.2.3|1||{定额建安费}*1.5%|0|说明", ""},
    {"record 6: a rate in mode 2 and two notes", 6, "2 0.8 0 0 0 0 2 甲,乙,",
     "3.2|2|建设项目管理费|元|0|1|0|0|0|0;3.2.1|1|建设单位（业主）管理费||0|0|0|0|1|0",
     "F:3.2.1|1||{定额建安费}*0.8%|0|乙", ""},
    {"record 6 in mode 3: no formula, a note line", 6, "3 0 0 0 0 1 注,",
     "3.2|2|建设项目管理费|元|0|1|0|0|0|0;3.2.1|1|建设单位（业主）管理费||0|0|0|0|1|0", "",
     "项目编号：3.2.1  处理提示：费用计算方式不能识别，请转换完后补充公式！"},
    {"record 7 with lead 0.4 is passed over", 7, "0.4", "", "", ""},
    {"record 7 with lead 0.6 and one note", 7, "0.6 1 备注,", "3.3|3|研究试验费|元|0|0|0|0|1|0.6",
     "F:3.3|1||0.6|0.6|备注", ""},
    {"record 8 with three notes keeps two", 8, "100 3 a,b,c,", "3.4|4|前期工作费|元|0|0|0|0|1|100",
     "F:3.4|1|||0|a;F:3.4|2|||0|b", ""},
    {"record 11: formula items 3.11 and 3.12", 11, "2 费A,1 300 1 说明,费 B,2 400 0",
     "3.11|11|费A|元|1|0|0|0|1|300;3.12|12|费 B|元|2|0|0|0|1|400", "F:3.11|1||300|300|说明", ""},
    {"record 12: rows with units under 3.7", 12, "1 其他,项,1 80", "3.7|7|供电贴费|元|0|0|1|0|0|0",
     "S:3.7|1|其他|项|1|80", ""},
    {"record 13: base × rate rows", 13, "1.9 监理,3000 2.5", "3.8|8|联合试运转费|元|0|0|0|0|1|0",
     "F:3.8|1|监理|3000*2.5%|0|", ""},
    {"record 14: parentheses only with two terms, and all zeros", 14,
     "3 贷款,6 0 3 1000 0 500 利息,6 0 2 800 0 零,6 0 2 0 0", "3.9|9|建设期贷款利息|元|0|0|0|0|1|0",
     "F:3.9|1|贷款|(1000*2+500*0)*6%|0|;F:3.9|2|利息|800*1*6%|0|;F:3.9|3|零|0|0|", ""},
    {"record 15 in mode 1", 15, "1 5.5 3", "10|10|预留费用|元|0|1|0|0|0|0;10.1|1|工程造价增涨预留费|元|0|0|0|0|1|0",
     "F:10.1|1||{部颁规定上涨预留费}|0|", ""},
    {"record 15 in mode 2 with amount 0", 15, "2 0", "10|10|预留费用|元|0|1|0|0|0|0", "", ""},
    {"record 16 in mode 1", 16, "1 3", "10|10|预留费用|元|0|1|0|0|0|0;10.2|2|预备费|元|0|0|0|0|1|0",
     "F:10.2|1||{一二三部分合计}*3%|0|", ""},
    {"record 16 in mode 2", 16, "2 5", "10|10|预留费用|元|0|1|0|0|0|0;10.2|2|预备费|元|0|0|0|0|1|0",
     "F:10.2|1||({直接工程费}+{间接费})*5%|0|", ""},
    {"record 16 in mode 3", 16, "3", "10|10|预留费用|元|0|1|0|0|0|0;10.2|2|预备费|元|0|0|0|0|1|0", "",
     "项目编号：10.2  处理提示：费用计算方式不能识别，请转换完后补充公式！"},
    {"record 17: items 11 and 12", 17, "2 甲,1 10 0 乙,2 20 0", "11|11|甲|元|1|0|0|0|1|10;12|12|乙|元|2|0|0|0|1|20", "",
     ""},
    {"record 18: rows with units under 21", 18, "1 预留,项,1 1000", "21|21|其中：回收金额|元|0|0|1|0|0|0",
     "S:21|1|预留|项|1|1000", ""},
};

// Each row of the table is a full import into the same database with an empty part 1, so the
// items, rows and notes found come from the one record given. Record 11, for example, reads 2 as
// its count, then 费A with quantity 1, amount 300 and one note, then 费 B with 2, 400 and no note.
// That makes items 3.11 and 3.12, but a formula row for the first alone.
TEST_F(TextImport, EveryRecordOfPartsTwoAndThreeWritesItsItemsAndRows) {
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.name);
        Route(RoutePartA(QStringLiteral("0\r\n")), Records({{c.record, QString::fromUtf8(c.text)}}), CaseProject());
        // One importer serves the whole loop, so its notes are counted first and only those behind
        // that count are compared.
        const int notesBefore = static_cast<int>(importer.Notes().size());
        testsupport::ScriptedMsgBox boxes;
        Import();
        const int fid = Fid();
        // The condition on the flags leaves out the standard rows that the import did not touch.
        // Multiplying by 1 makes a flag read as a number, and lngSort gives a parent before its
        // children, such as 3.2 before 3.2.1 and 3.2.3.
        const QStringList items =
            Rows(QStringLiteral("SELECT WBS, intMe, Name, Unit, SLValue1, isLM_DE * 1, isLM_SLDJ * 1, DJ_In, isLM_Fml "
                                "* 1, JE_In FROM List "
                                "WHERE FID = %1 AND (isLM_DE <> 0 OR isLM_SLDJ <> 0 OR isLM_Fml <> 0) ORDER BY lngSort")
                     .arg(fid));
        EXPECT_EQ(items.join(QLatin1Char(';')), QString::fromUtf8(c.items));
        QStringList sub;
        // Rows of both tables go into one list, the quantity rows first, and the letter tells
        // which table a row came from. Ordering by ItemCount checks the numbering within an item.
        for (const QString& r : Rows(QStringLiteral("SELECT WBS, ItemCount, Name, Unit, SLValue, DJValue FROM "
                                                    "SubList_SLDJ WHERE FID = %1 ORDER BY WBS, ItemCount")
                                         .arg(fid)))
            sub << QStringLiteral("S:") + r;
        for (const QString& r : Rows(QStringLiteral("SELECT WBS, ItemCount, Name, ComputFml, JEValue, Note FROM "
                                                    "SubList_Fml WHERE FID = %1 ORDER BY WBS, ItemCount")
                                         .arg(fid)))
            sub << QStringLiteral("F:") + r;
        // The word NULL is taken out of the joined rows, so an expected row has nothing between
        // its bars there. A null and an empty text are therefore not told apart.
        EXPECT_EQ(sub.join(QLatin1Char(';')).replace(QStringLiteral("NULL"), QString()), QString::fromUtf8(c.subRows));
        EXPECT_EQ(importer.Notes().mid(notesBefore).join(QLatin1Char(';')), QString::fromUtf8(c.note));
    }
}

// The formulas of these records only name a computed fee, as {部颁规定上涨预留费} does, so the numbers
// behind it have to reach the properties. Record 15 gives mode 1, then 5.5 and 3, which are stored
// as read. Record 6 gives mode 1 and then 2, but the property ends as 7, so do not expect the
// token itself there.
TEST_F(TextImport, RecordSixAndFifteenKeepTheirValuesForTheProperties) {
    Route(RoutePartA(QStringLiteral("0\r\n")),
          Records({{6, QStringLiteral("1 2 0 1.5 0 0 1 说明,")}, {15, QStringLiteral("1 5.5 3")}}));
    testsupport::ScriptedMsgBox boxes;
    Import();
    EXPECT_EQ(Stored(QStringLiteral("建管费累进办法")), QStringLiteral("7"));
    EXPECT_EQ(Stored(QStringLiteral("年造价上涨率%")), QStringLiteral("5.5"));
    EXPECT_EQ(Stored(QStringLiteral("上涨计费年限")), QStringLiteral("3"));
}

TEST_F(TextImport, ABridgesItem23IsAFormulaOfItsApproachLength) {
    const struct {
        const char* record3;
        const char* formula;
    } cases[] = {{"5000 800", "1.2*5000+800"}, {"0 800", "800"}, {"5000 0", "1.2*5000"}, {"0 0", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record3);
        HeaderText h;
        h.projectName = CaseProject();
        h.fileKind = QStringLiteral("2");
        h.line19 = QStringLiteral("1.2");
        // Part 1 is written by hand because a bridge's first line carries five numbers where a
        // route's has three.
        Export(QStringLiteral("LH0-01"), h, QStringLiteral("a,b,1 2 3 4 5\r\n0 0 0 0 0 0 0\r\n1 2 3 4 5 6\r\n"),
               Records({{3, QString::fromUtf8(c.record3)}}, true));
        testsupport::ScriptedMsgBox boxes;
        Import();
        // Earlier cases of the loop use the same database, so the query is held to the file just
        // imported.
        EXPECT_EQ(
            q().Texts(QStringLiteral("SELECT ComputFml FROM SubList_Fml WHERE FID = %1 AND WBS = '2.3'").arg(Fid()))
                .join(QLatin1Char(';')),
            QString::fromUtf8(c.formula));
    }
}

// Record 3 wants item 2.3, which needs the parent 2. Two messages follow: the standard item is
// missing, then the node of its parent is not found. Record 7 is filled in as well to show that
// the part stops there: no message about its item 3.3 is scripted and no formula row is found.
TEST_F(TextImport, ARowWhoseParentTheFileLacksIsRefusedAndEndsItsPart) {
    // A route bid section's items are a bill: it holds no item 2.
    HeaderText h;
    h.fileKind = QStringLiteral("3");
    Export(QStringLiteral("LH0-01"), h, QStringLiteral("a,b,1 2 3\r\n0 0 0 0 0 0 0\r\n1 2 3 4 5 6\r\n"),
           Records({{3, QStringLiteral("750")}, {7, QStringLiteral("120 1 备注,")}}));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不存在标准项目：2.3"), vb::vbOK);
    boxes.Expect(QStringLiteral("错误发生在2.3,请查看文本中数据\r\n错误35601：找不到上级项目的节点：2"), vb::vbOK);
    Import();
    EXPECT_EQ(q().Count(QStringLiteral("List"), QStringLiteral("FID = %1 AND Parent = '2'").arg(Fid())), 0);
    EXPECT_EQ(q().Count(QStringLiteral("SubList_Fml")), 0);
}

TEST_F(TextImport, ATextEndingInsideRecord18LeavesNothing) {
    // Record 18 announces two rows, but the text stops inside the name of the second. Record 7 is
    // complete and comes earlier, so its formula row has to vanish with the rest of the import.
    QString partB = Records({{7, QStringLiteral("120 1 备注,")}, {18, QStringLiteral("2 预留,项,1 1000 另")}});
    Route(RoutePartA(QStringLiteral("0\r\n")), partB);
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("数据错误：数据不完整，文件在此行之后结束\r\n错误发生在21\r\n"), vb::vbOK);
    Import();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Only the beginning is fixed: the file named is the one with parts 2 and 3, followed by a
    // line number.
    EXPECT_TRUE(boxes.Shown().front().text.startsWith(QStringLiteral("文件") + Folder() + QStringLiteral("LHB-01第")));
    EXPECT_EQ(q().Count(QStringLiteral("SubList_Fml")), 0);
    EXPECT_EQ(q().Count(QStringLiteral("SubList_SLDJ")), 0);
    EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
}

// The three tokens behind the 22nd are no error, while a missing 22nd is. Both imports run on one
// database, so the second has to leave the project of the first as it was.
TEST_F(TextImport, AnAllZeroFileReadsTwentyTwoTokensAndAnyTokenMoreIsNotRead) {
    Route(RoutePartA(QStringLiteral("0\r\n")), EmptyPartB() + QStringLiteral("x y z\r\n"));
    testsupport::ScriptedMsgBox boxes;
    Import();
    EXPECT_EQ(q().Count(QStringLiteral("SubList_Fml")) + q().Count(QStringLiteral("SubList_SLDJ")), 0);
    EXPECT_EQ(q().Count(QStringLiteral("Project")), 1);
    // Short by one token: record 18's lead is past the end.
    Route(RoutePartA(QStringLiteral("0\r\n")), QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"));
    // The code named is the last one set: item 2.3 of record 3, which is always read.
    boxes.Expect(QStringLiteral("文件") + Folder() +
                     QStringLiteral("LHB-01第1行数据错误：数据不完整，文件在此行之后结束\r\n错误发生在2.3\r\n"
                                    "导入已取消，没有导入任何数据。"),
                 vb::vbOK);
    // The count stays at 1: the cancelled import adds no project and does not remove the earlier
    // one.
    Import();
    EXPECT_EQ(q().Count(QStringLiteral("Project")), 1);
}

}  // namespace

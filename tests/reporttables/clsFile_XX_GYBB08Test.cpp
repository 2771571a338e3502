// The item estimate sheets (GYBB08H, GYBB08F, RCJList_08.Position) over a file
// whose table 03, quota lines, resource lines and consumption rows are written
// directly: items with 0, 3, 4, 5, 7 and 8 quota lines laid out on A3 and A4 in
// every project kind.

#include <map>

#include "WorkTablesFixture.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "project/clsProject.h"
#include "platform/dao/DbError.h"
#include "reporttables/clsFile_XX_GY.h"

namespace reporttablestest {
namespace {

// The per-column fields of a sheet page.
const QStringList kColumnFields = {"ItemName", "SubItemName", "Unit",    "Value",   "CodeText", "DE999_",
                                   "RCJ999_",  "FL0_",        "QTGC",    "ZJFL",    "ZJValue",  "XCFL",
                                   "XCValue",  "JJFL",        "JJValue", "ZJRCJ",   "ZJDE",     "HJValue",
                                   "ZBValue",  "LRValue",     "SJValue", "JAValue", "JADJ"};

// Sub-item counts of the items 1.1 .. 1.6.
const int kCounts[] = {0, 3, 4, 5, 7, 8};

class SheetsTest : public WorkTablesTest {
protected:
    // A project of the kind with a fee-rate file whose class c has the rates
    // c + 0.1, c + 0.2, c + 0.3 (no class 0), and a cost file with the items
    // 1.1 .. 1.6 (FXCount 1 .. 6) of kCounts lines, each line of fee class
    // flNo. Line s of an item consumes resource 1, resource 101 when s is odd
    // and machine 405 when s is 6; the item's resource lines are 1, 101, 405.
    // Item 1.7 has two lines and no resource line.
    std::shared_ptr<clsFile_XX> Sheets(std::int16_t kind, int flNo = 1) {
        auto& p = Project(kind);
        fl = p.FeeRateFile();
        Exec(QStringLiteral("UPDATE List_FL SET ZJFL = Code + 0.1, XCFL = Code + 0.2, JJFL = Code + 0.3 WHERE FID = %1")
                 .arg(fl));
        fid = p.CostFile(10, 0, kind == 6 ? 0 : fl);
        p.Dictionary({{1, 50}, {101, 100}, {405, 400}});
        p.Items(fid, {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"});
        for (int f = 1; f <= 7; ++f) {
            const QString wbs = QStringLiteral("1.%1").arg(f);
            const int base = f * 1000;
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, CodeText, Name, Unit, Value, DE999, "
                                "RCJ999, QTGC, XCValue, JJValue, JAValue, JADJ) VALUES (%1, '%2', 0, %3, 'c%2', "
                                "'n%2', 'm', 2, %4, %5, %6, %7, %8, %9, 0.5)")
                     .arg(fid)
                     .arg(wbs)
                     .arg(f)
                     .arg(base + 1)
                     .arg(base + 2)
                     .arg(base + 3)
                     .arg(base + 5)
                     .arg(base + 6)
                     .arg(base + 9));
            Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, FL0, FL1) VALUES (%1, '%2', 7, 8)").arg(fid).arg(wbs));
            const int n = f == 7 ? 2 : kCounts[f - 1];
            for (int s = 1; s <= n; ++s) {
                const std::int32_t deid = p.build().QuotaLine(fid, wbs, s);
                const int v = base + s * 10;
                Exec(QStringLiteral("UPDATE SubList SET FLNo = %1, ItemName = 'i%2', SubItemName = 's%2', Unit = "
                                    "'u%2', Value = %2, CodeText = 'q%2', DE999 = %3, RCJ999 = %4, QTGC = %5, XCValue "
                                    "= %6, JJValue = %7, JAValue = %8, JADJ = NULL WHERE DEID = %9")
                         .arg(flNo)
                         .arg(s)
                         .arg(v + 1)
                         .arg(v + 2)
                         .arg(v + 3)
                         .arg(v + 5)
                         .arg(v + 6)
                         .arg(v + 9)
                         .arg(deid));
                QList<int> codes{1};
                if (s % 2 == 1) codes << 101;
                if (s == 6) codes << 405;
                for (int code : codes)
                    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue, TZDEValue, SLValue, "
                                        "JEValue) VALUES (%1, %2, %3, 9, %4, %5, %6)")
                             .arg(fid)
                             .arg(deid)
                             .arg(code)
                             .arg(s + 0.25)
                             .arg(s * 2)
                             .arg(s * 3));
            }
            if (f == 7) continue;
            for (int code : {405, 101, 1})
                Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue, JEValue, Position) VALUES "
                                    "(%1, '%2', %3, %4, %5, -1)")
                         .arg(fid)
                         .arg(wbs)
                         .arg(code)
                         .arg(f * 100 + code % 100)
                         .arg(f * 1000 + code % 100));
        }
        return p.Open(fid);
    }
    // Unit1 .. Unit5 of every page of an item, by page.
    QStringList Units(const QString& wbs) {
        return Rows(QStringLiteral("SELECT PageNo, Unit1, Unit2, Unit3, Unit4, Unit5 FROM GYBB08H WHERE FID = %1 AND "
                                   "WBS = '%2' ORDER BY PageNo")
                        .arg(fid)
                        .arg(wbs));
    }
    // The fields of column c of a page.
    QStringList Column(const QString& wbs, int page, int c, const QStringList& fields) {
        QStringList cols;
        for (const QString& f : fields) cols << f + QString::number(c);
        return Rows(QStringLiteral("SELECT %1 FROM GYBB08H WHERE FID = %2 AND WBS = '%3' AND PageNo = %4")
                        .arg(cols.join(QStringLiteral(", ")))
                        .arg(fid)
                        .arg(wbs)
                        .arg(page));
    }
    // Whether every field of column c of a page is Null.
    bool ColumnEmpty(const QString& wbs, int page, int c) {
        QStringList cols;
        for (const QString& f : kColumnFields) cols << f + QString::number(c) + QStringLiteral(" IS NULL");
        return Q().Count("GYBB08H", QStringLiteral("FID = %1 AND WBS = '%2' AND PageNo = %3 AND %4")
                                        .arg(fid)
                                        .arg(wbs)
                                        .arg(page)
                                        .arg(cols.join(QStringLiteral(" AND ")))) == 1;
    }
};

// Every layout and kind: the page and column of each line, the total in
// column N of the last page (a page of its own when the count is a multiple of
// N), the fields written by kind and every other Null, the line rows of each
// page, and the line numbers of the items that have lines.
TEST_F(SheetsTest, EveryLayoutKindAndCountOfLines) {
    for (const int paper : {1, 2}) {
        for (const std::int16_t kind : {0, 2, 4, 6}) {
            SCOPED_TRACE(QStringLiteral("paper %1 kind %2").arg(paper).arg(kind).toStdString());
            basMain::PaperSize = static_cast<std::int16_t>(paper);
            auto file = Sheets(kind);
            testsupport::ScriptedMsgBox boxes;
            statuses.clear();
            reporttables::GYBB08_Make(*file);
            EXPECT_EQ(statuses, QStringList({"分项：1.1", "分项：1.2", "分项：1.3", "分项：1.4", "分项：1.5", "分项：1.6",
                                             "分项：1.7"}));
            const int N = kind == 6 ? 4 : 6 - paper;
            for (int f = 1; f <= 6; ++f) {
                const int n = kCounts[f - 1];
                const QString wbs = QStringLiteral("1.%1").arg(f);
                SCOPED_TRACE(wbs.toStdString());
                const int last = n / N + 1;
                std::map<int, QStringList> pages;
                for (int page = 1; page <= last; ++page)
                    pages[page] = QStringList({QString::number(page), "NULL", "NULL", "NULL", "NULL", "NULL"});
                for (int k = 0; k < n; ++k) pages[k / N + 1][k % N + 1] = QStringLiteral("u%1").arg(k + 1);
                pages[last][N] = QStringLiteral("合  计");
                QStringList units;
                for (const auto& [page, cells] : pages) units << cells.join(QLatin1Char('|'));
                EXPECT_EQ(Units(wbs), units);
                // The header on every page.
                EXPECT_EQ(Q().Count("GYBB08H", QStringLiteral("FID = %1 AND WBS = '%2' AND FXCount = %3 AND CodeText "
                                                              "= 'c%2' AND Name = 'n%2' AND Unit = 'm' AND Value = 2 "
                                                              "AND JAValue = %4 AND JADJ = 0.5")
                                                   .arg(fid)
                                                   .arg(wbs)
                                                   .arg(f)
                                                   .arg(f * 1000 + 9)),
                          last);
                // The columns after the last line and before the total, and
                // column 6, hold nothing.
                for (int c = n % N + 1; c < N; ++c) EXPECT_TRUE(ColumnEmpty(wbs, last, c)) << c;
                for (int page = 1; page <= last; ++page) EXPECT_TRUE(ColumnEmpty(wbs, page, 6)) << page;
                const QStringList kindFields = {"FL0_", "QTGC", "ZJFL", "XCFL", "XCValue", "JJFL", "JJValue"};
                const int t = f * 1000;
                // The total's fields by kind: the item's amounts, no rates.
                const QString totalQTGC = kind >= 4 ? QString::number(t + 3) : QStringLiteral("NULL");
                const QString totalSite = kind == 6 ? QStringLiteral("NULL|NULL|NULL|NULL")
                                                    : QStringLiteral("NULL|%1|NULL|%2").arg(t + 5).arg(t + 6);
                EXPECT_EQ(Column(wbs, last, N, kindFields + QStringList({"DE999_", "RCJ999_", "JAValue", "ItemName"})),
                          QStringList({"NULL|" + totalQTGC + "|NULL|" + totalSite +
                                       QStringLiteral("|%1|%2|%3|NULL").arg(t + 1).arg(t + 2).arg(t + 9)}));
                if (n > 0) {
                    // The first line's fields by kind, with its rates.
                    const int v = t + 10;
                    const QString fl0 = kind >= 4 ? QStringLiteral("7|%1").arg(v + 3) : QStringLiteral("NULL|NULL");
                    const QString zjfl = kind == 6 ? QStringLiteral("8") : QStringLiteral("1.1");
                    const QString site = kind == 6 ? QStringLiteral("NULL|NULL|NULL|NULL")
                                                   : QStringLiteral("1.2|%1|1.3|%2").arg(v + 5).arg(v + 6);
                    EXPECT_EQ(Column(wbs, 1, 1, kindFields + QStringList({"DE999_", "Value", "CodeText", "JADJ"})),
                              QStringList({fl0 + "|" + zjfl + "|" + site + QStringLiteral("|%1|1|q1|NULL").arg(v + 1)}));
                }
                // The line rows: per page the resources its lines consume, on
                // the last page every resource line.
                QStringList lines;
                for (int page = 1; page <= last; ++page) {
                    QList<int> codes;
                    for (int k = (page - 1) * N; k < std::min(n, page * N); ++k) {
                        codes << 1;
                        if ((k + 1) % 2 == 1) codes << 101;
                        if (k + 1 == 6) codes << 405;
                    }
                    if (page == last) codes << 1 << 101 << 405;
                    for (int code : {1, 101, 405})
                        if (codes.contains(code)) lines << QStringLiteral("%1|%2").arg(page).arg(code);
                }
                EXPECT_EQ(Rows(QStringLiteral("SELECT PageNo, RCJCode FROM GYBB08F WHERE FID = %1 AND WBS = '%2' "
                                              "ORDER BY PageNo, RCJCode")
                                   .arg(fid)
                                   .arg(wbs)),
                          lines);
                // The total column of the lines: the item's quantity and
                // amount, no consumption.
                EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, DEValue%3, SLValue%3, JEValue%3 FROM GYBB08F WHERE FID "
                                              "= %1 AND WBS = '%2' AND PageNo = %4 ORDER BY RCJCode")
                                   .arg(fid)
                                   .arg(wbs)
                                   .arg(N)
                                   .arg(last)),
                          QStringList({QStringLiteral("1|NULL|%1|%2").arg(f * 100 + 1).arg(f * 1000 + 1),
                                       QStringLiteral("101|NULL|%1|%2").arg(f * 100 + 1).arg(f * 1000 + 1),
                                       QStringLiteral("405|NULL|%1|%2").arg(f * 100 + 5).arg(f * 1000 + 5)}));
                // Line numbers in resource order, only where the item has lines.
                EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, Position FROM RCJList_08 WHERE FID = %1 AND WBS = "
                                              "'%2' ORDER BY RCJCode")
                                   .arg(fid)
                                   .arg(wbs)),
                          n == 0 ? QStringList({"1|-1", "101|-1", "405|-1"})
                                 : QStringList({"1|1", "101|2", "405|3"}));
            }
            // Item 1.7 has no resource line: its page all the same, its two
            // lines and its 合计, and no line rows.
            EXPECT_EQ(Units(QStringLiteral("1.7")),
                      QStringList({N == 4 ? QStringLiteral("1|u1|u2|NULL|合  计|NULL") : QStringLiteral("1|u1|u2|NULL|NULL|合  计")}));
            EXPECT_EQ(Q().Count("GYBB08F", QStringLiteral("FID = %1 AND WBS = '1.7'").arg(fid)), 0);
            file.reset();
            project.reset();
        }
    }
}

// A line's consumption goes to its column: the adjusted consumption, the
// quantity and the amount of the consumption row, on the line's page. The
// machine that only the sixth line consumes has no row on page 1 of A3. The
// fee-rate file's list, which the fee-rate pane shows, stays on its row.
TEST_F(SheetsTest, EachLinesConsumptionInItsColumn) {
    basMain::PaperSize = 1;
    auto file = Sheets(0);
    const auto list = basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, fl))->rsList;
    list->MoveLast();
    list->MovePrevious();
    const int position = list->AbsolutePosition();
    reporttables::GYBB08_Make(*file);
    EXPECT_EQ(list->AbsolutePosition(), position);
    EXPECT_EQ(Rows(QStringLiteral("SELECT PageNo, RCJCode, DEValue1, SLValue1, JEValue1, DEValue3, DEValue4 FROM "
                                  "GYBB08F WHERE FID = %1 AND WBS = '1.5' ORDER BY PageNo, RCJCode")
                       .arg(fid)),
              QStringList({"1|1|1.25|2|3|3.25|4.25", "1|101|1.25|2|3|3.25|NULL", "2|1|6.25|12|18|NULL|NULL",
                           "2|101|NULL|NULL|NULL|NULL|NULL", "2|405|6.25|12|18|NULL|NULL"}));
}

// A fee class the fee-rate file lacks (98 here) is reported once per line and
// leaves the line's rates empty; the sheets are built all the same.
TEST_F(SheetsTest, AMissingFeeClassIsReportedOncePerLine) {
    basMain::PaperSize = 2;
    auto file = Sheets(0, 98);
    testsupport::ScriptedMsgBox boxes;
    for (int i = 0; i < 3 + 4 + 5 + 7 + 8 + 2; ++i)
        boxes.Expect(QStringLiteral("费率工程类别不存在！费率编号：98"), vb::vbOK);
    reporttables::GYBB08_Make(*file);
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_EQ(Column("1.2", 1, 1, {"ZJFL", "XCFL", "JJFL", "Unit", "XCValue"}), QStringList({"NULL|NULL|NULL|u1|2015"}));
    EXPECT_EQ(Q().Count("GYBB08H", QStringLiteral("FID = %1").arg(fid)), 1 + 1 + 2 + 2 + 2 + 3 + 1);
}

// Class 0 ("不计综合费", which the sub-item pane offers and gives a typed-in
// line) is a legal choice: no rates and no message.
TEST_F(SheetsTest, FeeClassZeroHasNoRatesAndNoMessage) {
    basMain::PaperSize = 2;
    auto file = Sheets(0, 0);
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    reporttables::GYBB08_Make(*file);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Column("1.2", 1, 1, {"ZJFL", "XCFL", "JJFL", "Unit", "XCValue"}), QStringList({"NULL|NULL|NULL|u1|2015"}));
    EXPECT_EQ(Q().Count("GYBB08H", QStringLiteral("FID = %1").arg(fid)), 1 + 1 + 2 + 2 + 2 + 3 + 1);
}

// A3 then A4: only 4-column pages are left. Then no layout: the sheets stay.
TEST_F(SheetsTest, ALaterLayoutReplacesTheSheetsAndNoLayoutKeepsThem) {
    auto file = Sheets(0);
    basMain::PaperSize = 1;
    reporttables::GYBB08_Make(*file);
    basMain::PaperSize = 2;
    reporttables::GYBB08_Make(*file);
    EXPECT_EQ(Q().Count("GYBB08H", QStringLiteral("FID = %1 AND Unit5 IS NOT NULL").arg(fid)), 0);
    EXPECT_EQ(Units("1.5"), QStringList({"1|u1|u2|u3|u4|NULL", "2|u5|u6|u7|合  计|NULL"}));
    const QStringList heads = Rows(QStringLiteral("SELECT * FROM GYBB08H ORDER BY WBS, PageNo"));
    const QStringList lines = Rows(QStringLiteral("SELECT * FROM GYBB08F ORDER BY WBS, PageNo, RCJCode"));
    basMain::PaperSize = 0;
    Exec(QStringLiteral("UPDATE SubList SET Unit = 'changed' WHERE FID = %1").arg(fid));
    reporttables::GYBB08_Make(*file);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM GYBB08H ORDER BY WBS, PageNo")), heads);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM GYBB08F ORDER BY WBS, PageNo, RCJCode")), lines);
}

// Another file's sheets stay; a build that fails part-way leaves the file's
// previous sheets and line numbers and raises.
TEST_F(SheetsTest, AFailedBuildLeavesThePreviousSheets) {
    basMain::PaperSize = 1;
    auto file = Sheets(0);
    const std::int32_t others = project->CostFile(10, 0, fl, QStringLiteral("路线2"));
    Exec(QStringLiteral("INSERT INTO GYBB08H (FID, WBS, PageNo) VALUES (%1, '1.1', 1)").arg(others));
    reporttables::GYBB08_Make(*file);
    EXPECT_EQ(Q().Count("GYBB08H", QStringLiteral("FID = %1").arg(others)), 1);
    const QStringList heads = Rows(QStringLiteral("SELECT * FROM GYBB08H ORDER BY FID, WBS, PageNo"));
    const QStringList lines = Rows(QStringLiteral("SELECT * FROM GYBB08F ORDER BY WBS, PageNo, RCJCode"));
    Exec(QStringLiteral("UPDATE RCJList_08 SET Position = -1 WHERE FID = %1").arg(fid));
    Db().Database()->connection()->Exec(
        "CREATE TRIGGER sheet_fails BEFORE INSERT ON GYBB08F WHEN (SELECT COUNT(*) FROM GYBB08F) >= 5 BEGIN SELECT "
        "RAISE(ABORT, 'sheet fails'); END");
    EXPECT_THROW(reporttables::GYBB08_Make(*file), dao::DbError);
    EXPECT_EQ(Db().Database()->TransactionDepth(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM GYBB08H ORDER BY FID, WBS, PageNo")), heads);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM GYBB08F ORDER BY WBS, PageNo, RCJCode")), lines);
    EXPECT_EQ(Q().Count("RCJList_08", QStringLiteral("FID = %1 AND Position <> -1").arg(fid)), 0);
}

}  // namespace
}  // namespace reporttablestest

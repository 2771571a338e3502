/*
 * Gives report tests their data, their report and ways to look at the result. SampleReport fills a
 * SQLite file in a temporary folder through SqliteReader, and Make() builds a report description
 * whose table and column names match that file. The same reader then serves as the report's
 * RowReader and remembers the last SELECT it was asked to run. PdfText and InflatedStreams look
 * into a finished PDF from two sides, its extracted text and its unpacked stream bytes.
 */
#pragma once

#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"

namespace reporttest {

// A small SQLite file of work tables, and a reader that runs the report's SELECT on it.
class SqliteReader : public report::RowReader {
public:
    explicit SqliteReader(const QString& path) {
        if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK) throw std::runtime_error("open");
    }
    ~SqliteReader() override { sqlite3_close(db_); }

    // Runs every statement in sql, separated by semicolons, which SetUp relies on to create and
    // fill its tables in one call. A failure throws and so ends the test's set-up at once.
    void Exec(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before sqlite3_free releases the buffer it lives in.
            const std::string message = error ? error : "exec";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

    std::vector<report::Row> Read(const QString& sql) override {
        // Kept before the statement is prepared, so a test can still look at a SELECT that SQLite
        // rejects.
        lastSql = sql;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        std::vector<report::Row> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            report::Row row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // Keys are lower-cased: the column JEValue is stored as "jevalue", and a lookup in
                // the row has to use that form.
                const QString name = QString::fromUtf8(sqlite3_column_name(st, c)).toLower();
                // The type is that of the stored value, not of the declaration. A DOUBLE column
                // has REAL affinity, so even a whole number such as 3 arrives here as
                // SQLITE_FLOAT; the BOOLEAN columns hold integers.
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        row.insert(name, platform::Variant(std::int64_t(sqlite3_column_int64(st, c))));
                        break;
                    case SQLITE_FLOAT: row.insert(name, platform::Variant(sqlite3_column_double(st, c))); break;
                    case SQLITE_NULL: row.insert(name, platform::Variant::Null()); break;
                    default:
                        row.insert(name, platform::Variant(QString::fromUtf8(
                                             reinterpret_cast<const char*>(sqlite3_column_text(st, c)))));
                }
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        return rows;
    }

    QString lastSql;

private:
    sqlite3* db_ = nullptr;
};

// The bytes of every Flate stream of a PDF, inflated, so that tests can look
// for the font's character map.
// The text of a PDF file as pdftotext -layout extracts it, without blanks
// (pdftotext drops the blanks between Chinese words): "第 1 页 共 2 页" reads
// "第1页共2页". A missing pdftotext (poppler-utils) fails the test.
inline QString PdfText(const QString& path) {
    QProcess p;
    // The final "-" sends the extracted text to standard output, where it is read below, so no
    // text file is left behind.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const bool finished = p.waitForFinished(30000);
    // EXPECT is used because ASSERT cannot leave a function that returns a value. After a failure
    // the function goes on and returns whatever output there was, possibly none.
    EXPECT_TRUE(finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << "pdftotext (poppler-utils) did not run on " << path.toStdString();
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Line breaks and the form feeds between pages go too, so the text of all pages becomes one
    // run. Without the Unicode option \s does not match the full-width space, which therefore
    // stays.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Walks the file by its keywords instead of parsing PDF objects. A stream that qUncompress cannot
// unpack adds nothing to the result, as the call then returns an empty array.
inline QByteArray InflatedStreams(const QByteArray& pdf) {
    QByteArray all;
    qsizetype at = 0;
    // The filter name stands in the dictionary ahead of the data, so the search goes first to
    // /FlateDecode and from there to the opening keyword. Streams without that filter are passed
    // over.
    while ((at = pdf.indexOf("/FlateDecode", at)) >= 0 && (at = pdf.indexOf("stream\n", at)) >= 0) {
        // Seven is the length of "stream\n"; the packed data begins right behind it.
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        QByteArray packed = pdf.mid(start, end - start);
        QByteArray withSize(4, '\0');
        // qUncompress wants the expected size in front of the zlib data as four bytes, highest
        // first. 16 MiB is 0x01000000, giving the bytes 1, 0, 0, 0. It is a starting size for the
        // buffer, not a limit on the output.
        const quint32 hint = 16 * 1024 * 1024;
        withSize[0] = char(hint >> 24), withSize[1] = char(hint >> 16), withSize[2] = char(hint >> 8),
        withSize[3] = char(hint);
        all += qUncompress(withSize + packed);
        at = end;
    }
    return all;
}

// ---- a sample report over a small work table
//
// Work table List: file 12 holds 30 rows (WBS "1".."30", chapters 1 and 2 for
// rows 1..20 and 21..30, Count = i x 1.5, JEValue = i x 100 + 0.5, row 25 opens
// a page, odd rows are temporary); file 13 one row that must never show.
// Make() gives the report over it; the model tests (tests/platform_report) and
// the renderer and viewer tests (tests/platform_gui) share it.

struct SampleReport : ::testing::Test {
    // Declared before db so that it is destroyed after it: the database file is closed before its
    // folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<SqliteReader> db;

    // Runs before each test, so every test has its own file. In the loop below, i = 25 gives WBS
    // '25', Parent '2', Count 37.5, JEValue 2500.5, PageBreak 1 and isTemp -1. The first arg(i)
    // fills both places marked %1, the WBS and the number in the name.
    void SetUp() override {
        db = std::make_unique<SqliteReader>(dir.filePath(QStringLiteral("work.db")));
        db->Exec(QStringLiteral(
            "CREATE TABLE List (FID INTEGER, WBS TEXT COLLATE NOCASE, Parent TEXT, Name TEXT, Unit TEXT, "
            "Count DOUBLE, JEValue DOUBLE, PageBreak BOOLEAN, isTemp BOOLEAN);"
            "CREATE TABLE Chapter (FID INTEGER, Parent TEXT, Title TEXT);"
            "INSERT INTO Chapter VALUES (12,'1','第一部分　建筑安装工程费'),(12,'2','第二部分　设备及工具购置费');"));
        // FID 12: 30 rows in two chapters; FID 13: one row that must never show.
        for (int i = 1; i <= 30; ++i)
            db->Exec(QStringLiteral("INSERT INTO List VALUES (12,'%1','%2','细目%1','m3',%3,%4,%5,%6)")
                         .arg(i)
                         .arg(i <= 20 ? 1 : 2)
                         .arg(i * 1.5)
                         .arg(i * 100 + 0.5)
                         .arg(i == 25 ? 1 : 0)
                         .arg(i % 2 ? -1 : 0));
        // JEValue adds up to 21010 over WBS 1 to 20 and to 25505 over 21 to 30, together 46515 for
        // file 12. If this row slipped in, the sum would become 47514.
        db->Exec(QStringLiteral("INSERT INTO List VALUES (13,'1','1','别的文件','m',1,999,0,0)"));
    }

    // Fills in the properties the sample's items share. The vertical position is left at its
    // default, so an item lower in its section needs y set afterwards, and height is 300 unless
    // changed.
    static report::ReportItem Text(report::ItemKind kind, const QString& text, int x, int width,
                                   report::Align align = report::Align::Left, const QString& format = QString()) {
        report::ReportItem i;
        i.kind = kind;
        i.text = text;
        i.x = x;
        i.width = width;
        i.height = 300;
        i.align = align;
        i.format = format;
        return i;
    }

    // A list with a title, a project-name text, a page header, a chapter group
    // with totals, and "第 N 页 共 M 页" in the page footer.
    report::Report Make(int paper = report::kPaperA4, int orientation = report::kPortrait) {
        report::Report r;
        r.key = QStringLiteral("GY01");
        r.paperSize = paper;
        r.orientation = orientation;
        r.topMargin = 1134;
        r.bottomMargin = 1134;
        r.leftMargin = 1418;
        r.rightMargin = 567;
        r.SetDefaultTitle(QStringLiteral("总　　决　　算　　表"));
        r.DeclareText(QStringLiteral("txtProjectName"), QStringLiteral("建设项目名称："));
        r.DeclareText(QStringLiteral("txtFileName"), QStringLiteral("编制范围："));
        r.tables.emplace_back(QStringLiteral("List"));
        r.tables.emplace_back(QStringLiteral("Chapter"), QStringLiteral("C"));
        // Chapter is joined under its alias C on both FID and Parent, so a chapter title belongs
        // to one file's chapter. Fields of that table are named through the alias, as in "C.Title"
        // below.
        r.joins.push_back({QStringLiteral("List"), QStringLiteral("C"), {"FID", "Parent"}, {"FID", "Parent"}});
        // Make() sets no condition on List.FID; choosing the file is left to the test.
        r.order << QStringLiteral("List.FID");

        report::Section head(QStringLiteral("Section2"), report::SectionKind::PageHeader, 1200);
        report::ReportItem title = Text(report::ItemKind::Title, {}, 0, 9000, report::Align::Center);
        title.fontSize = 16;
        title.bold = true;
        head.items.push_back(title);
        report::ReportItem project = Text(report::ItemKind::NamedText, QStringLiteral("txtProjectName"), 0, 5000);
        project.y = 500;
        head.items.push_back(project);
        // These x positions are repeated by the detail items below and have to change together
        // with them, or the captions no longer stand over their columns.
        for (auto [text, x] :
             {std::pair{"细目号", 0}, {"名称", 1500}, {"单位", 4500}, {"数量", 5500}, {"金额（元）", 7000}}) {
            report::ReportItem h =
                Text(report::ItemKind::Literal, QString::fromUtf8(text), x, 1500, report::Align::Center);
            h.y = 900;
            head.items.push_back(h);
        }
        report::ReportItem rule = Text(report::ItemKind::Line, {}, 0, 9000);
        rule.y = 1190;
        // A horizontal rule has no height, so the 300 from Text() is taken back. At y 1190 it lies
        // just inside the section's 1200.
        rule.height = 0;
        head.items.push_back(rule);
        // The section is copied into the report here, so items added to head after this line would
        // not reach it.
        r.sections.push_back(head);

        report::Section detail(QStringLiteral("Section3"), report::SectionKind::Details, 400);
        detail.items.push_back(Text(report::ItemKind::Field, QStringLiteral("List.WBS"), 0, 1500));
        report::ReportItem name = Text(report::ItemKind::Field, QStringLiteral("List.Name"), 1500, 3000);
        name.wrap = true;
        detail.items.push_back(name);
        detail.items.push_back(
            Text(report::ItemKind::Field, QStringLiteral("List.Unit"), 4500, 1000, report::Align::Center));
        detail.items.push_back(
            Text(report::ItemKind::Field, QStringLiteral("List.Count"), 5500, 1500, report::Align::Right, "0.000"));
        detail.items.push_back(
            Text(report::ItemKind::Field, QStringLiteral("List.JEValue"), 7000, 2000, report::Align::Right, "0"));
        r.sections.push_back(detail);

        report::Section foot(QStringLiteral("Section4"), report::SectionKind::PageFooter, 400);
        foot.items.push_back(Text(report::ItemKind::PageNofM, {}, 0, 9000, report::Align::Center));
        r.sections.push_back(foot);

        report::Section end(QStringLiteral("Section5"), report::SectionKind::ReportFooter, 400);
        end.items.push_back(Text(report::ItemKind::Literal, QStringLiteral("合计"), 0, 1500));
        // The same field is totalled here and in the chapter footer below, with different formats:
        // this one groups thousands, the other does not.
        end.items.push_back(
            Text(report::ItemKind::Total, QStringLiteral("List.JEValue"), 7000, 2000, report::Align::Right, "#,##0"));
        r.sections.push_back(end);

        report::Group chapter;
        chapter.field = QStringLiteral("List.Parent");
        chapter.header = report::Section(QStringLiteral("GroupHeaderSection1"), report::SectionKind::GroupHeader, 400);
        chapter.header.items.push_back(Text(report::ItemKind::Field, QStringLiteral("C.Title"), 0, 6000));
        chapter.footer = report::Section(QStringLiteral("GroupFooterSection1"), report::SectionKind::GroupFooter, 400);
        chapter.footer.items.push_back(Text(report::ItemKind::Literal, QStringLiteral("小计"), 0, 1500));
        chapter.footer.items.push_back(
            Text(report::ItemKind::Total, QStringLiteral("List.JEValue"), 7000, 2000, report::Align::Right, "0"));
        r.groups.push_back(chapter);
        // WBS is a TEXT column, so SQL sorts it as text, with "10" ahead of "2".
        r.order << QStringLiteral("List.WBS");
        return r;
    }

    static QStringList AllTexts(const report::ReportOutput& out) {
        QStringList all;
        for (const report::Page& p : out.pages) all << p.Texts();
        return all;
    }
};

}  // namespace reporttest

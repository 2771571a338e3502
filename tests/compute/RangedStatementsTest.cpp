// The statements of a whole-file run that go over the file a range of rowids
// at a time: each range reads its own rows, the range of rowids being the
// access path, never every row of the file through the index of the file's
// number (the work would grow with ranges times rows).

#include <sqlite3.h>

#include <QRegularExpression>
#include <QSet>
#include <map>

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"
#include "platform/dao/Connection.h"

namespace computetest {
namespace {

// The statements the engine starts on a connection while it lives, with their
// values, that go by ranges of rowids ("<table>.rowid BETWEEN …").
class RangedStatements {
public:
    explicit RangedStatements(dao::Database& db) : db_(db.connection()->db()) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &RangedStatements::Seen, this);
    }
    ~RangedStatements() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    RangedStatements(const RangedStatements&) = delete;
    RangedStatements& operator=(const RangedStatements&) = delete;

    // The statement's text with its values, by the text as prepared (the
    // first range's values).
    std::map<QString, QString> statements;

private:
    static int Seen(unsigned, void* self, void* stmt, void*) {
        auto* s = static_cast<sqlite3_stmt*>(stmt);
        const QString text = QString::fromUtf8(sqlite3_sql(s));
        if (!text.contains(QStringLiteral("rowid BETWEEN"), Qt::CaseInsensitive)) return 0;
        auto& seen = static_cast<RangedStatements*>(self)->statements;
        if (seen.count(text)) return 0;
        char* expanded = sqlite3_expanded_sql(s);
        seen[text] = QString::fromUtf8(expanded);
        sqlite3_free(expanded);
        return 0;
    }
    sqlite3* db_;
};

class RangedStatementsTest : public ComputTest {};

// Every ranged statement of the run, by the table whose rows it ranges over:
// the table is read by its rowids, no line of the plan scans it or seeks it
// by the file's number alone. Each table of the list has at least one such
// statement in the run that runs by ranges (a new ranged statement, also one
// that reads a file's rows where they lie, joins the check by itself).
TEST_F(RangedStatementsTest, EachRangeReadsItsOwnRowsByTheirRowids) {
    const struct Case {
        std::int16_t kind;
        const char* tables;  // the tables ranged over in a run of the kind
    } cases[] = {
        {0, "List RCJList_08 SubList SubList_SLDJ"},
        {4, "List RCJList_08 SubList SubList_SLDJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        project.reset();  // the one open project
        auto file = StandardFile(c.kind);
        dao::Database& db = *sys.db->Database();
        std::map<QString, QString> ranged;
        {
            RangedStatements trace(db);
            testsupport::ScriptedMsgBox boxes;
            compute::Comput(*file);
            ranged = trace.statements;
        }
        QSet<QString> tables;
        // The table ranged over: the one that qualifies the rowid, else the
        // statement's only table.
        static const QRegularExpression qualified(QStringLiteral("\\b(\\w+)\\.rowid BETWEEN"),
                                                  QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression only(QStringLiteral("\\b(?:FROM|UPDATE) (\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (const auto& [text, expanded] : ranged) {
            SCOPED_TRACE(expanded.toStdString());
            QRegularExpressionMatch m = qualified.match(text);
            if (!m.hasMatch()) m = only.match(text);
            ASSERT_TRUE(m.hasMatch());
            const QString table = m.captured(1);
            tables << table;
            const testsupport::Query raw(db.connection()->db());
            QStringList plan;
            for (const auto& row : raw.Read(QStringLiteral("EXPLAIN QUERY PLAN ") + expanded))
                plan << row[3].ToString();
            const QRegularExpression ofTable(QStringLiteral("^(SCAN|SEARCH) %1( |$)").arg(table));
            int byRowid = 0;
            for (const QString& line : plan) {
                if (!ofTable.match(line).hasMatch()) continue;
                EXPECT_FALSE(line.startsWith(QStringLiteral("SCAN"))) << line.toStdString();
                EXPECT_FALSE(line.endsWith(QStringLiteral("(FID=?)"))) << line.toStdString();
                if (line.endsWith(QStringLiteral("USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)"))) ++byRowid;
            }
            EXPECT_GT(byRowid, 0) << plan.join(QStringLiteral("\n")).toStdString();
        }
        for (const QString& table : QString::fromLatin1(c.tables).split(QLatin1Char(' ')))
            EXPECT_TRUE(tables.contains(table)) << table.toStdString();
    }
}

}  // namespace
}  // namespace computetest

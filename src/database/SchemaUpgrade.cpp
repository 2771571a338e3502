// Running the numbered upgrade steps of a layout when a database opens.

#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "database/Schema.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"

namespace Schema {

namespace {

// True for "ALTER TABLE t ADD COLUMN c …" when t has c already: a file made
// by this version and marked older has every column of the layout, and the
// column is not added twice.
bool ColumnThere(dao::Database& db, const QString& statement) {
    static const QRegularExpression added(
        QStringLiteral("^ALTER TABLE \"?(\\w+)\"? ADD COLUMN \"?(\\w+)\"?"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = added.match(statement);
    if (!m.hasMatch()) return false;
    dao::Stmt columns = db.connection()->Prepare(QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 "
                                                                "COLLATE NOCASE"));
    columns.Bind(1, platform::Variant(m.captured(1)));
    columns.Bind(2, platform::Variant(m.captured(2)));
    return columns.Step();
}

}  // namespace

int FileVersion(dao::Database& db) {
    return static_cast<int>(db.PragmaValue(QStringLiteral("user_version")));
}

void Upgrade(dao::Database& db, const std::vector<UpgradeStep>& steps, int version) {
    const int fileVersion = std::max(FileVersion(db), 1);
    if (fileVersion > version)
        throw dao::DbError(dao::errUnrecognizedFormat,
                           QStringLiteral("文件“%1”由较新版本的程序建立（数据库版本 %2），本程序只能打开版本 %3 "
                                          "及以前的文件，请使用新版本的程序打开。文件未作任何改动。")
                               .arg(db.Name())
                               .arg(fileVersion)
                               .arg(version));
    if (fileVersion == version) return;
    std::vector<const UpgradeStep*> pending;
    for (const UpgradeStep& step : steps) {
        if (step.toVersion <= fileVersion || step.toVersion > version) continue;
        if (!step.onlyWithTable.isEmpty() && !db.TableExists(step.onlyWithTable)) continue;
        pending.push_back(&step);
    }
    // A file that none of the steps applies to (a library without [Value]) is
    // not written at all.
    if (pending.empty()) return;
    {
        dao::Transaction trans(db);
        for (const UpgradeStep* step : pending)
            for (const QString& statement : step->statements) {
                // A trigger's body holds statements of its own: the engine takes it whole.
                if (statement.startsWith(QLatin1String("CREATE TRIGGER")))
                    db.connection()->Exec(statement);
                else if (!ColumnThere(db, statement))
                    db.Execute(statement);
            }
        db.connection()->Exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        trans.Commit();
    }
    db.Refresh();
}

}  // namespace Schema

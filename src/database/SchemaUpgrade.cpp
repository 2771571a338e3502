// Running the numbered upgrade steps of a layout when a database opens.

#include <algorithm>
#include <vector>

#include "database/Schema.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"

namespace Schema {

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
            for (const QString& statement : step->statements) db.Execute(statement);
        db.connection()->Exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        trans.Commit();
    }
    db.Refresh();
}

}  // namespace Schema

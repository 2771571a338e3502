#include "database/SystemDatabase.h"

#include <QDir>
#include <QFileInfo>

#include "database/QuotaLibraryDb.h"
#include "database/Schema.h"
#include "database/StoredQueries.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/dao/FilesInUse.h"

namespace SystemDatabase {

void Create(const QString& path, const QString& dataFolder) {
    // Read the rows first: a missing data folder must not leave an empty database behind.
    const QStringList rows = SystemRows::Statements(dataFolder);
    try {
        auto db = dao::CreateInstallationDatabase(path);
        {
            dao::Transaction trans(*db);
            for (const QString& s : Schema::CreateStatements(Schema::SystemTables())) db->Execute(s);
            for (const QString& s : Schema::TriggerStatements()) db->connection()->Exec(s);
            for (const QString& s : Schema::GuardStatements()) db->connection()->Exec(s);
            SystemRows::Apply(*db, rows);
            for (const QString& s : Schema::SeedCounterStatements()) db->Execute(s);
            StoredQueries::Create(*db);
            db->connection()->Exec(QStringLiteral("PRAGMA user_version = %1").arg(Schema::kVersion));
            // Within the one transaction: a half-made database never carries the password.
            db->NewPassword(QString(), clsDB_Tarvo::SystemPassword());
            trans.Commit();
        }
        db->Close();
    } catch (...) {
        try {
            dao::Database::DeleteDatabaseFile(path);
        } catch (...) {
            // nothing more can be done; the original error is what the user needs to see
        }
        throw;
    }
}

QString EnsureExists(const QString& programFolder) {
    const QString path = QDir(programFolder).filePath(FileName());
    if (!QFileInfo::exists(path)) {
        Create(path, SystemRows::DataFolder(programFolder));
    } else {
        // Upgraded (or refused, when newer) before anything reads it.
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        Schema::Upgrade(*db, Schema::UpgradeSteps(), Schema::kVersion);
        db->Close();
    }
    QuotaLibraryDb::EnsureExists(programFolder, path);
    return path;
}

}  // namespace SystemDatabase

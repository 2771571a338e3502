#pragma once

// The version-5 import without windows: a fresh program folder with its
// libraries, the project object installed as the start-up does, the source
// built in the test's own folder through testsupport::Tarvo5Source.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "import/clsProjInput_Tarvo5.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "project/clsProject.h"
#include "shell/basMain.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/Tarvo5Source.h"

namespace importtest {

class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        folder = sys.Folder() + QLatin1Char('/');
        vb::SetAppPath(folder);
        basMain::strAppPath = folder;
        clsProject::Install(*sys.db);
        sys.db->LoggedInUserName = [] { return QStringLiteral("ADMIN"); };
        source = std::make_unique<testsupport::Tarvo5Source>(dir.filePath(QStringLiteral("P.MDB")));
    }
    void TearDown() override {
        basMain::gclsProject.reset();
        globals.Restore();
    }

    // The import object opened on the source (closed first).
    clsProjInput_Tarvo5& Open() {
        source->Close();
        import.SetdbPath(source->Path());
        EXPECT_EQ(import.dbPath(), source->Path());
        return import;
    }
    // Imports the project fileNo of kind fileType.
    void Import(int fileType = 0, const QString& fileNo = QStringLiteral("11")) {
        Open();
        auto rs = import.FileMng_Load(static_cast<std::int16_t>(fileType));
        rs->FindFirst(QStringLiteral("FileNo = ") + dao::Quote(fileNo));
        ASSERT_FALSE(rs->NoMatch());
        try {
            import.Project_AddNew(*rs);
        } catch (const platform::Error& e) {
            ADD_FAILURE() << "the import failed: " << e.Description().toStdString() << " | "
                          << e.Details().toStdString();
        }
    }

    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    testsupport::Query Q() const { return testsupport::Query(*sys.db->Database()); }
    QStringList Rows(const QString& sql) const { return Q().Rows(sql); }
    int Count(const QString& table, const QString& where = QString()) const { return Q().Count(table, where); }
    // The number of the imported file of a name.
    std::int32_t Fid(const QString& name) const {
        return Q().Scalar(QStringLiteral("SELECT FID FROM FileName WHERE Name = '") + name + QStringLiteral("'"),
                          platform::Variant(0))
            .ToInt();
    }
    // The value of a file's property by its name in the template table.
    double Property(std::int32_t fid, int tableNo, const QString& name) const {
        return Q().Scalar(QStringLiteral("SELECT Propertys.PValue FROM Propertys INNER JOIN ParamXM ON "
                                         "ParamXM.Row = Propertys.Row WHERE Propertys.FID = %1 AND "
                                         "ParamXM.TableNo = %2 AND ParamXM.Name = '%3'")
                              .arg(fid)
                              .arg(tableNo)
                              .arg(name),
                          platform::Variant(-1))
            .ToDouble();
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys{testsupport::SystemDb::kWithLibraries};
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<testsupport::Tarvo5Source> source;
    clsProjInput_Tarvo5 import;
};

}  // namespace importtest

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/StagedDatabase.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsFile_DJ.h"
#include "platform/vb/MsgBox.h"

namespace testsupport {

TestEnvironment::TestEnvironment() {
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home_.filePath(QStringLiteral("runtime")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
}

void TestEnvironment::Install() {
    dao::SetStagingHelperPath(QStringLiteral(TARVO_MDBSTAGE));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home_.filePath(QStringLiteral("settings")));
    vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& request) {
        ADD_FAILURE() << "unexpected message box: " << request.title.toStdString() << ": "
                      << request.prompt.toStdString();
        return request.DefaultAnswer();
    });
    MarkCheck_Start();
}

void MarkCheck_Start() {
    dao::MarkCheck_Start(
        {{&clsFile_XX::kMarkTables, &clsFile_DJ::kMarkTables, &clsFile_FL::kMarkTables, &clsFile_DE::kMarkTables},
         [](const dao::Database& db) {
             return basMain::gclsDB_Tarvo && basMain::gclsDB_Tarvo->Database().get() == &db;
         },
         [](const QString& missing) { ADD_FAILURE() << "a command forgot its change mark: " << missing.toStdString(); }});
}

}  // namespace testsupport

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

#include "platform/dao/StagedDatabase.h"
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
}

}  // namespace testsupport

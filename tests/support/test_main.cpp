#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/gui/Application.h"
#include "platform/vb/MsgBox.h"

// Every test program runs with an offscreen application and with the settings
// store and the standard locations in a temporary folder, so that no test reads
// or changes the user's own settings.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    // The program's application object, with its guard at the event loop.
    platform::gui::Application app(argc, argv);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    // A message box that no test script expects fails the test that showed it
    // (testsupport::ScriptedMsgBox replaces this responder while it is alive).
    vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& request) {
        ADD_FAILURE() << "unexpected message box: " << request.title.toStdString() << ": "
                      << request.prompt.toStdString();
        return request.DefaultAnswer();
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Every command of the main window's command table, run headless in three
// states: no project open; a project open with nothing selected; a project open
// with a file of each kind selected. Every message box is answered with its
// cancel answer (Cancel, No, or OK when it has nothing else) and every modal
// dialog is closed with Cancel. A command fails when it crashes (the log names
// the command running), lets an exception out of the guard, or raises an error
// that the guard shows ("错误..."). New commands are picked up from the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <iostream>

#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Session.h"
#include "project_gui/ProjectFixture.h"
#include "shell/clsUser.h"
#include "shell_gui/frmMain.h"

namespace projecttest {
namespace {

// Commands known to fail in a state, each with the issue that mends it. Empty:
// every command passes in every state.
const QStringList kKnownFailures = {};

int CancelAnswer(const vb::MsgBoxRequest& request) {
    switch (request.Buttons()) {
        case vb::vbOKCancel: return vb::vbCancel;
        case vb::vbYesNo: return vb::vbNo;
        default: return vb::vbOK;
    }
}

class CommandSmokeTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        previousBox_ = vb::SetMsgBoxResponder([this](const vb::MsgBoxRequest& request) {
            boxes_ << (request.details.startsWith(QStringLiteral("错误")) ? request.details : request.prompt);
            return CancelAnswer(request);
        });
        previousChooser_ =
            vb::SetFileChooser([](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Cancel(); });
        previousOpener_ = vb::SetDocumentOpener([](const QString&) { return false; });
        previousSetup_ = vb::SetPrintSetupDialog([](const vb::Printer&, QWidget*) { return std::nullopt; });
        // A modal dialog a command opens is cancelled as soon as it shows.
        closer_.setInterval(10);
        QObject::connect(&closer_, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        closer_.start();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
    }
    void TearDown() override {
        closer_.stop();
        basMain::File_Close();
        if (frmMain::Exists()) delete &frmMain::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        basMain::gclsUser.reset();  // made by the user commands over this database
        vb::SetMsgBoxResponder(previousBox_);
        vb::SetFileChooser(previousChooser_);
        vb::SetDocumentOpener(previousOpener_);
        vb::SetPrintSetupDialog(previousSetup_);
        ProjectFixture::TearDown();
    }

    // A budget project (every root) with one file of each kind, the standard
    // quota libraries linked as a new project has them.
    void BudgetProject() {
        pid_ = NewProject(0);
        files_.clear();
        for (std::int16_t kind : {10, 11, 12, 13, 8, 9})
            files_ << Key(kind, NewFile(kind, QStringLiteral("文件") + QString::number(kind), pid_));
        Link(pid_, 1, 1);
        files_ << Key(1, 1);
    }

    // Runs the command in a fresh state; returns what went wrong, "" when nothing.
    QString RunIn(const QString& command, const QString& state, const std::function<void()>& prepare) {
        basMain::File_Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        basMain::Menus_Reset();
        prepare();
        boxes_.clear();
        std::cerr << "running " << command.toStdString() << " (" << state.toStdString() << ")" << std::endl;
        try {
            frmMain::Instance().Menu_Click(command);
        } catch (const std::exception& e) {
            return QStringLiteral("an exception escaped: ") + QString::fromUtf8(e.what());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& box : boxes_)
            if (box.startsWith(QStringLiteral("错误"))) return QStringLiteral("an error reached the guard: ") + box;
        return QString();
    }

    std::int32_t pid_ = 0;
    QStringList files_;
    QStringList boxes_;

private:
    QTimer closer_;
    vb::MsgBoxResponder previousBox_;
    vb::FileChooser previousChooser_;
    vb::DocumentOpener previousOpener_;
    vb::PrintSetupDialog previousSetup_;
};

// The rows that the main window's command chain had before the table.
TEST_F(CommandSmokeTest, TheTableHoldsEveryCommandOfTheMainWindow) {
    const QStringList expected = {"mnuFileOpen",       "mnuFileClose",    "mnuFilePrintPreview",
                                  "mnuFilePrint",      "mnuFileExit",     "mnuEditCopy",
                                  "mnuEditPaste",      "mnuEditDel",      "mnuNewLX",
                                  "mnuNewDQ",          "mnuNewLXB",       "mnuNewDQB",
                                  "mnuNewDJ",          "mnuNewDE",        "mnuNewFL",
                                  "mnuFileProperties", "mnuDJCheck",      "mnuCustom_Copy",
                                  "mnuCustom_Del",     "mnuCustomInput",  "mnuCustomOutput",
                                  "mnuCustom_Exit",    "mnuUserAdmin",    "mnuPassWord",
                                  "mnuOption",         "mnuHelpContents", "mnuHelpSearch",
                                  "mnuReadMe",         "mnuHelpAbout"};
    const CommandTable& table = frmMain::Instance().Commands();
    for (const QString& name : expected) EXPECT_TRUE(table.Contains(name)) << name.toStdString();
    // Every command is an entry of the menu bar.
    for (const QString& name : table.Names()) EXPECT_TRUE(basMain::Menu_Exists(name)) << name.toStdString();
}

TEST_F(CommandSmokeTest, EveryCommandRunsInEveryStateWithoutAnError) {
    BudgetProject();
    const QStringList commands = frmMain::Instance().Commands().Names();
    struct State {
        QString name;
        std::function<void()> prepare;
    };
    std::vector<State> states = {
        {QStringLiteral("no project"), [] {}},
        {QStringLiteral("project, nothing selected"), [this] { Open(pid_); }},
    };
    for (const QString& key : files_)
        states.push_back({QStringLiteral("project, file ") + key, [this, key] {
                              Open(pid_);
                              frmProject::Instance().ClickNode(key);
                          }});
    QStringList failures;
    for (const QString& command : commands) {
        for (const State& state : states) {
            const QString fault = RunIn(command, state.name, state.prepare);
            const QString where = command + QStringLiteral(" (") + state.name + QStringLiteral(")");
            if (!fault.isEmpty() && !kKnownFailures.contains(where)) failures << where + QStringLiteral(": ") + fault;
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

// The summary of an open project whose files all have "汇总序号" 0 says so once
// (the box answered with OK) and writes no summary row.
TEST_F(CommandSmokeTest, TheSummaryOfAProjectWithoutSummedFilesSaysSoOnce) {
    BudgetProject();
    const QString fault = RunIn(QStringLiteral("mnuSum"), QStringLiteral("project, nothing selected"), [this] {
        Open(pid_);
    });
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(boxes_, QStringList{QStringLiteral("无汇总项目,请在项目属性中设置汇总序号,0表示不参与汇总!")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GYBB01_1")), 0);
}

}  // namespace
}  // namespace projecttest

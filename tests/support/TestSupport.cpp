/*
 * Prepares the process for a test program and runs the check of change marks over the program's
 * system database. TestEnvironment first redirects the standard folders, then Install sets the
 * settings store, the message box responder and the check. One function supplies the check's
 * settings; the regular check uses them as they are, while MarkCheck_Planted swaps two callbacks
 * to see whether a forgotten mark is noticed. EventDelivery objects raise and lower a shared
 * depth, which the check reads through DeliveringEvent.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/StagedDatabase.h"
#include "support/EventDelivery.h"
#include "support/MarkCheckPause.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsFile_DJ.h"
#include "platform/vb/MsgBox.h"

namespace testsupport {

namespace {

// Compares, as each test ends, the writes made with no transaction open whose
// unit waits for its end, so that a forgotten mark fails the test that made
// it (before its result is printed).
class MarkCheckFlushAtEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { dao::MarkCheck_Flush(); }
};

}  // namespace

// The folders lie inside home_, which deletes them with this object, so it has to outlive the
// tests.
TestEnvironment::TestEnvironment() {
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home_.filePath(QStringLiteral("runtime")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
}

void TestEnvironment::Install() {
    dao::SetStagingHelperPath(QStringLiteral(TARVO_MDBSTAGE));
    // setPath below covers the INI format only, so that format must also be the default for a
    // QSettings made without one to land there.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Has no effect on QSettings objects that exist already, so it must run before the first is
    // made.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home_.filePath(QStringLiteral("settings")));
    // Fails the test but still answers, so the code under test goes on instead of waiting for a
    // user.
    vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& request) {
        ADD_FAILURE() << "unexpected message box: " << request.title.toStdString() << ": "
                      << request.prompt.toStdString();
        return request.DefaultAnswer();
    });
    MarkCheck_Start();
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new MarkCheckFlushAtEnd);
    // Release gave up the listeners' ownership of the printer; appending it gives it back.
    if (printer) listeners.Append(printer);
}

namespace {

// A count, not a flag: when deliveries nest, the inner one's end must not hide that the outer is
// still running.
int eventDepth = 0;

// The check over the system database of the program: the writes made in a
// transaction, and those a window makes with no transaction open while the
// application delivers an event (the test's keys and clicks).
dao::MarkCheckSettings MarkCheckProgramWide() {
    return {{&clsFile_XX::kMarkTables, &clsFile_DJ::kMarkTables, &clsFile_FL::kMarkTables, &clsFile_DE::kMarkTables},
            [](const dao::Connection& conn) {
                // Looked up at each call, so the check follows a test that replaces the global
                // database and matches nothing while there is none.
                return basMain::gclsDB_Tarvo && basMain::gclsDB_Tarvo->Database() &&
                       basMain::gclsDB_Tarvo->Database()->connection().get() == &conn;
            },
            [](const QString& missing) {
                ADD_FAILURE() << "a command forgot its change mark: " << missing.toStdString();
            },
            {},
            true,
            &DeliveringEvent};
}

}  // namespace

// Runs the command with the chosen bits of one map removed and returns the reported lines instead
// of failing the test. With bits 6 and forgotten 2, the check sees 6 & ~2 = 4.
QStringList MarkCheck_Planted(const dao::MarkMap& map, unsigned forgotten, const std::function<void()>& command) {
    QStringList lines;
    dao::MarkCheckSettings planted = MarkCheckProgramWide();
    planted.fail = [&lines](const QString& line) { lines << line; };
    // The map is recognised by its address, so the caller must pass the file object's own
    // kMarkTables, not a copy.
    planted.forget = [&map, forgotten](const dao::MarkMap& by, unsigned bits) {
        return &by == &map ? bits & ~forgotten : bits;
    };
    dao::MarkCheck_Start(std::move(planted));
    try {
        command();
    } catch (...) {
        // The planted callbacks refer to locals of this function, so the regular check must
        // replace them before the exception leaves it.
        MarkCheck_Start();
        throw;
    }
    MarkCheck_Start();
    return lines;
}

// Takes the text after " without the mark " up to " (", splits it at " or " and compares whole
// names. From "F: t without the mark A or BC (x)" it gets A and BC, so B does not match.
bool MarkCheck_Names(const QStringList& lines, const dao::MarkMap& map, const QString& markName) {
    const QString object = QString::fromLatin1(map.object) + QStringLiteral(": ");
    const QString without = QStringLiteral(" without the mark ");
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.startsWith(object) && line.contains(without) &&
               line.section(without, 1).section(QStringLiteral(" ("), 0, 0).split(QStringLiteral(" or ")).contains(
                   markName);
    });
}

void MarkCheck_Start() { dao::MarkCheck_Start(MarkCheckProgramWide()); }

bool DeliveringEvent() { return eventDepth > 0; }
EventDelivery::EventDelivery() { ++eventDepth; }
EventDelivery::~EventDelivery() { --eventDepth; }

}  // namespace testsupport

#pragma once

#include <QString>
#include <QTemporaryDir>
#include <ostream>

// Lets GoogleTest print QString values readably in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace testsupport {

// The folder of the project's sources.
inline QString SourceDir() { return QStringLiteral(TARVO_SOURCE_DIR); }

// A UTF-8 text as a QString: U("预算") for the tables of texts and expected values.
inline QString U(const char* text) { return QString::fromUtf8(text); }

// The surroundings of every test program: the settings store and the standard
// locations in a temporary folder, so that no test reads or changes the user's
// own settings, and a message box that no test script expects fails the test
// that showed it (testsupport::ScriptedMsgBox replaces that responder while it
// is alive), and every commit of the system database's outermost transaction
// fails the test that made it when a table a window reads was written without
// its file object's change mark (MarkCheck_Start). Made before the application
// object; Install() after it.
class TestEnvironment {
public:
    TestEnvironment();
    void Install();

private:
    QTemporaryDir home_;
};

// Runs the check of change marks over the system database (dao::MarkCheck),
// with the maps of the four file objects; a table written without its mark
// fails the test, naming the table, the mark and the file object.
void MarkCheck_Start();

}  // namespace testsupport

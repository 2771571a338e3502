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
// is alive). Made before the application object; Install() after it.
class TestEnvironment {
public:
    TestEnvironment();
    void Install();

private:
    QTemporaryDir home_;
};

}  // namespace testsupport

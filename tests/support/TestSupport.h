#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest print QString values readably in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace testsupport {

// The folder of the project's sources and of the shared fixtures beside it.
inline QString SourceDir() { return QStringLiteral(TARVO_SOURCE_DIR); }
inline QString SharedDir() { return QStringLiteral(TARVO_SHARED_DIR); }

}  // namespace testsupport

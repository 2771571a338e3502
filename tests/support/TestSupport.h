#pragma once

#include <QString>

namespace testsupport {

// The folder of the project's sources and of the shared fixtures beside it.
inline QString SourceDir() { return QStringLiteral(TARVO_SOURCE_DIR); }
inline QString SharedDir() { return QStringLiteral(TARVO_SHARED_DIR); }

}  // namespace testsupport

#pragma once

#include <QStringList>
#include <functional>

#include "platform/dao/MarkCheck.h"
#include "support/TestSupport.h"

namespace testsupport {

// For a test of one step of a command that is run alone (a builder the
// command calls in its own transaction, the command marking what it
// changed): the check of change marks stands aside while it lives and is on
// again after it.
class MarkCheckPause {
public:
    MarkCheckPause() { dao::MarkCheck_Stop(); }
    ~MarkCheckPause() { MarkCheck_Start(); }
    MarkCheckPause(const MarkCheckPause&) = delete;
    MarkCheckPause& operator=(const MarkCheckPause&) = delete;
};

// Runs a command with the marks `forgotten` of the map planted as forgotten
// (not gathered, MarkCheckSettings::forget) and returns the lines the check
// of change marks told of it; the check runs as before afterwards.
//   MarkCheck_Planted(clsFile_XX::kMarkTables, Reports, [&] { compute::Comput(*file); })
QStringList MarkCheck_Planted(const dao::MarkMap& map, unsigned forgotten, const std::function<void()>& command);
// True when one of the lines says the map's object wrote a table without a
// mark named markName: "clsFile_XX: GYBB03 written without the mark BillRows or Reports (…)".
bool MarkCheck_Names(const QStringList& lines, const dao::MarkMap& map, const QString& markName);

}  // namespace testsupport

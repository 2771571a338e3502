#pragma once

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

}  // namespace testsupport

#pragma once

#include "platform/Errors.h"

namespace testsupport {

// Runs f and returns the number of the run-time error it raised (0 when none).
template <class F>
int ErrorOf(F f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace testsupport

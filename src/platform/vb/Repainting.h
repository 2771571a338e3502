#pragma once

#include <functional>

namespace vb {

// Runs work that cannot stop at progress points (an engine call that writes
// or copies a file at once: a commit, a checkpoint): inside a long command
// (see ProgressPoint), on a worker thread while this thread repaints the
// window every kStatusYieldMs, user input left waiting, until it ends;
// elsewhere (and without a window) here and now. What work throws reaches
// the caller. Work must touch nothing that a repaint uses: the caller keeps
// the window off it.
//
//   vb::RunRepainting([&] { rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); });
void RunRepainting(const std::function<void()>& work);

}  // namespace vb

#pragma once

namespace dao {

// Inside a long statement the window repaints: the engine calls the layer back
// every kStepProgressOps of its instructions, and the layer makes a progress
// point there (vb::ProgressPoint: inside a long command, at most every 50 ms,
// pending events processed with user input left waiting). While that runs,
// the statement is half done and its connection takes no other call: a
// statement prepared or stepped on it then fails (3260), and a reader that a
// repaint calls (a grid's cells) shows what it read before when
// InsideStatement() holds.
inline constexpr int kStepProgressOps = 10000;
bool InsideStatement();

}  // namespace dao

#pragma once

// The one place where the program wires its parts together at start-up.
namespace basMain {

// Installs every hook through which a lower part reaches a higher one: the
// shell host of the windows and the project port. Calling it again installs the same again.
void Hooks_Install();

}  // namespace basMain

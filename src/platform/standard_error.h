#pragma once
// What the program's standard error is connected to.

namespace platform {

// Whether standard error is a terminal, where a line may update itself in
// place rather than be followed by the next.
bool standardErrorIsTerminal();

}  // namespace platform

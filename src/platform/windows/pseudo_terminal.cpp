#include "platform/pseudo_terminal.h"

namespace platform {

// Windows has no pseudo-terminal pairs that a program can open as its serial
// port; the simulated radio runs inside the program there ("sim").
Status openPseudoTerminal(Clock&, std::unique_ptr<PseudoTerminal>&) {
    return failure(Condition::Other, "", "pseudo-terminals do not exist on Windows");
}

}  // namespace platform

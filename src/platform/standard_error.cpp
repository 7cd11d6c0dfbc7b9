#include "platform/standard_error.h"

#include <unistd.h>

namespace platform {

// isatty gives 0 on errors too, so a closed descriptor counts as no terminal.
bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace platform

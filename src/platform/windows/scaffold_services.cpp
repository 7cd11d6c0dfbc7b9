// SCAFFOLDING of the windows branch, never to reach main: the services whose
// Windows implementations are still being written, so that the rest links.
// Each is deleted here as its real implementation lands.
#include "platform/console.h"

namespace platform {

std::unique_ptr<Console> openSystemConsole(Status& status) {
    status = failure(Condition::Other, "", "no console yet");
    return nullptr;
}

}  // namespace platform

// SCAFFOLDING of the windows branch, never to reach main: the services whose
// Windows implementations are still being written, so that the rest links.
// Each is deleted here as its real implementation lands.
#include "platform/serial_port.h"

namespace platform {

std::unique_ptr<SerialPorts> systemSerialPorts(Clock&) {
    return nullptr;
}

}  // namespace platform

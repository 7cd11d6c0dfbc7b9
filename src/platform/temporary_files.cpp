#include "platform/temporary_files.h"

namespace platform {

std::string temporaryFileName(pid_t pid, unsigned count) {
    return ".zorvin-" + std::to_string(pid) + "-" + std::to_string(count) + ".tmp";
}

}  // namespace platform

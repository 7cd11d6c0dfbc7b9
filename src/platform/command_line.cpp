/*
 * Copies argc strings from argv, leaving out its terminating null pointer.
 */
#include "platform/command_line.h"

namespace platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

}  // namespace platform

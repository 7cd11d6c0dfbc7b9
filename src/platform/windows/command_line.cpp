/*
 * Takes the program's arguments from the wide command line, or from argv when that cannot be
 * split.
 */
#include "platform/command_line.h"

#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>

#include "platform/windows/windows_status.h"

namespace platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8Text(wide[i]));
    // One block holds the array and its strings, so it is freed after the copying.
    LocalFree(wide);
    return arguments;
}

}  // namespace platform

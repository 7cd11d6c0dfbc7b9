/*
 * Hands the command line to cli::run as a classic argv, after switching the standard streams to
 * binary.
 */
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/binary_standard_streams.h"
#include "platform/command_line.h"

int main(int argc, char** argv) {
    platform::useBinaryStandardStreams();
    std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    std::vector<char*> pointers;
    // The pointers refer into the strings of arguments, which must stay unchanged while cli::run
    // uses them.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    // The closing null follows argv's convention and is not counted in the size passed on.
    pointers.push_back(nullptr);
    return cli::run(static_cast<int>(arguments.size()), pointers.data());
}

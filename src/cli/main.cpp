#include "cli/commands.h"
#include "platform/binary_standard_streams.h"

int main(int argc, char** argv) {
    platform::useBinaryStandardStreams();
    return cli::run(argc, argv);
}

/*
 * Puts stdin and stdout into binary mode, without newline translation or Ctrl-Z as end of file.
 */
#include "platform/binary_standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace platform {

void useBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace platform

/*
 * POSIX streams translate no line ends, so nothing needs switching here.
 */
#include "platform/binary_standard_streams.h"

namespace platform {

void useBinaryStandardStreams() {}

}  // namespace platform

#pragma once
// Standard input and output as byte streams.

namespace platform {

// Makes standard input and output carry bytes unchanged from now on, so that
// a data file read from "-" or written to "-o -" keeps its CR LF line ends.
// On Windows their C streams translate line ends otherwise; on POSIX systems
// they never do, and nothing changes.
void useBinaryStandardStreams();

}  // namespace platform

#include "platform/windows/comm_settings.h"

#include <algorithm>
#include <chrono>

#include "platform/serial_port.h"

namespace platform {

DCB radioLineSettings(DCB current) {
    DCB dcb = current;
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = CBR_9600;
    dcb.ByteSize = 8;
    dcb.Parity = EVENPARITY;
    dcb.StopBits = TWOSTOPBITS;
    dcb.fBinary = TRUE;
    // Parity is sent and checked; a byte that fails the check is still read
    // as it came, as everything the radio sends is.
    dcb.fParity = TRUE;
    dcb.fErrorChar = FALSE;
    dcb.fAbortOnError = FALSE;
    dcb.fNull = FALSE;
    // DTR is raised by the block rather than by EscapeCommFunction, which a
    // driver without modem lines refuses: under wine, a port that is a
    // pseudo-terminal.
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    return dcb;
}

COMMTIMEOUTS byteReadTimeouts(Nanoseconds wait) {
    COMMTIMEOUTS timeouts{};
    const auto writeMilliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(writeStallLimit).count();
    timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(writeMilliseconds);
    if (wait.count() <= 0) {
        // What has arrived, and nothing more: the read returns at once.
        timeouts.ReadIntervalTimeout = MAXDWORD;
        return timeouts;
    }
    // A total time-out alone bounds the whole read, which one byte ends at
    // once. (All read time-outs 0 would mean no time-out at all.)
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    timeouts.ReadTotalTimeoutConstant =
        static_cast<DWORD>(std::min<long long>(milliseconds, MAXDWORD));
    return timeouts;
}

}  // namespace platform

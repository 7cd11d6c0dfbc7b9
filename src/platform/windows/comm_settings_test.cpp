#include "platform/windows/comm_settings.h"

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(CommSettingsTest, TheRadioLineWhateverThePortHadBefore) {
    // A port left by another program with everything else switched on.
    DCB before{};
    before.DCBlength = sizeof before;
    before.BaudRate = CBR_115200;
    before.ByteSize = 7;
    before.Parity = ODDPARITY;
    before.StopBits = ONESTOPBIT;
    before.fOutxCtsFlow = before.fOutxDsrFlow = before.fDsrSensitivity = TRUE;
    before.fOutX = before.fInX = before.fNull = before.fErrorChar = before.fAbortOnError = TRUE;
    before.fDtrControl = DTR_CONTROL_HANDSHAKE;
    before.fRtsControl = RTS_CONTROL_TOGGLE;
    before.XonChar = 0x11;
    before.XoffChar = 0x13;
    before.ErrorChar = '?';

    const DCB radio = radioLineSettings(before);
    EXPECT_EQ(radio.DCBlength, sizeof(DCB));
    EXPECT_EQ(radio.BaudRate, static_cast<DWORD>(CBR_9600));
    EXPECT_EQ(radio.ByteSize, 8);
    EXPECT_EQ(radio.Parity, EVENPARITY);
    EXPECT_EQ(radio.StopBits, TWOSTOPBITS);
    EXPECT_TRUE(radio.fBinary);
    EXPECT_EQ(radio.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
    EXPECT_EQ(radio.fRtsControl, static_cast<DWORD>(RTS_CONTROL_DISABLE));
    // No flow control, nothing dropped or replaced, no read stopped by a line error.
    EXPECT_FALSE(radio.fOutxCtsFlow || radio.fOutxDsrFlow || radio.fDsrSensitivity);
    EXPECT_FALSE(radio.fOutX || radio.fInX);
    EXPECT_FALSE(radio.fNull || radio.fErrorChar || radio.fAbortOnError);
    // The port's own characters stay: SetCommState refuses XON equal to XOFF.
    EXPECT_EQ(radio.XonChar, 0x11);
    EXPECT_EQ(radio.XoffChar, 0x13);
}

TEST(CommSettingsTest, AReadWaitsItsWholeTimeAndNotAMomentLess) {
    const struct {
        Nanoseconds wait;
        DWORD totalMilliseconds;
    } cases[] = {
        {1ns, 1},
        {999us, 1},
        {1ms, 1},
        {1001us, 2},
        {54925400ns, 55},  // a tick's time-out
        {5500ms, 5500},    // the byte time-out as one wait
        {std::chrono::hours(24 * 60), MAXDWORD},
    };
    for (const auto& c : cases) {
        const COMMTIMEOUTS t = byteReadTimeouts(c.wait);
        EXPECT_EQ(t.ReadTotalTimeoutConstant, c.totalMilliseconds) << c.wait.count();
        // The total alone: no interval that would end a wait for the first
        // byte, and no share per byte.
        EXPECT_EQ(t.ReadIntervalTimeout, 0u) << c.wait.count();
        EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u) << c.wait.count();
        EXPECT_EQ(t.WriteTotalTimeoutConstant, 1000u) << c.wait.count();
    }
}

TEST(CommSettingsTest, NoWaitLeftReadsWhatIsThereAndReturns) {
    for (const Nanoseconds wait : {Nanoseconds{0}, Nanoseconds{-1}, Nanoseconds{-3s}}) {
        const COMMTIMEOUTS t = byteReadTimeouts(wait);
        // This combination returns at once; all read time-outs 0 would wait for ever.
        EXPECT_EQ(t.ReadIntervalTimeout, MAXDWORD) << wait.count();
        EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u) << wait.count();
        EXPECT_EQ(t.ReadTotalTimeoutConstant, 0u) << wait.count();
        EXPECT_EQ(t.WriteTotalTimeoutConstant, 1000u) << wait.count();
    }
}

}  // namespace
}  // namespace platform

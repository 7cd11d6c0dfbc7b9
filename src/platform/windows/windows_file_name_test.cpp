/*
 * Checks the file name rule from both sides: names that come close to a refused form yet must
 * pass, and names that must be refused.
 */
#include "platform/windows/windows_file_name.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// COM10.DAT passes because its base has five characters, COM0.DAT because the digit must be 1 to
// 9, and A.CON because only the part before the first dot can name a device.
TEST(WindowsFileNameTest, NamesWindowsKeepsAsWritten) {
    for (const char* name :
         {"TEST.DAT", "display.cfg", ".hidden", "A B.DAT", "x..y", "CONFIG.DAT", "CON1.DAT",
          "COM0.DAT", "COM10.DAT", "LPT.DAT", "NULL", "XCON", "AUXILIARY.DAT", "A.CON"}) {
        EXPECT_TRUE(isPlainWindowsFileName(name)) << name;
    }
}

TEST(WindowsFileNameTest, PathsDevicesAndNamesWindowsWouldChangeAreRefused) {
    for (const char* name :
         {"",           "..",       "SUB/X.DAT",                  // the portable rule
          "SUB\\X.DAT", "\\X.DAT",  "C:X.DAT",   "X.DAT:stream",  // paths, drives, streams
          "CON",        "con",      "Prn",       "AUX",
          "NUL",        "NUL.DAT",  "nul.txt",   "CON .DAT",
          "COM1",       "com9.dat", "LPT1",      "Lpt5.DAT",
          "COM1.A.B",                                      // devices
          "X.DAT.",     "X.DAT ",   "...",       "X."}) {  // endings Windows drops
        EXPECT_FALSE(isPlainWindowsFileName(name)) << name;
    }
}

}  // namespace
}  // namespace platform

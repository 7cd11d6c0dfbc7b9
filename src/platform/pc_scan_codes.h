#pragma once
// The PC keyboard's scan codes that the program's key strings carry after
// character 0: the extended keys and the Alt combinations.

namespace platform {
namespace scan {

enum : int {
    shiftTab = 15,
    f1 = 59,  // F1 to F10 are 59 to 68
    home = 71,
    up = 72,
    pageUp = 73,
    left = 75,
    right = 77,
    end = 79,
    down = 80,
    pageDown = 81,
    insert = 82,
    del = 83,
};

}  // namespace scan

// The scan code of Alt with the key of this letter (either case), digit, '-'
// or '='; 0 for any other character.
int altScanCode(int character);

}  // namespace platform

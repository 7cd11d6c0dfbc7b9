/*
 * Finds a character in a string of keys and returns the Alt scan code at the same index of a
 * parallel table, so 'f' becomes 'F' at index 23 and gives 33.
 */
#include "platform/pc_scan_codes.h"

#include <string_view>

namespace platform {
namespace {

// Alt+key: the keys and their Alt scan codes.
constexpr std::string_view altLetters = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM-=";
constexpr unsigned char altCodes[] = {120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 16,  17, 18,
                                      19,  20,  21,  22,  23,  24,  25,  30,  31,  32,  33,  34, 35,
                                      36,  37,  38,  44,  45,  46,  47,  48,  49,  50,  130, 131};
static_assert(sizeof altCodes == altLetters.size());

}  // namespace

int altScanCode(int character) {
    if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    // Must come before the narrowing to char, which could otherwise turn 321 into 'A'.
    if (character <= 0 || character > 127) return 0;
    size_t at = altLetters.find(static_cast<char>(character));
    return at == std::string_view::npos ? 0 : altCodes[at];
}

}  // namespace platform

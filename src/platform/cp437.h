#pragma once
// Code page 437, the character set of the screen cells, and how its
// characters are shown on a terminal: as Unicode, or as plain ASCII where the
// terminal cannot show UTF-8.

#include <cstdint>

namespace platform {

// The Unicode character that shows the code page 437 character.
char32_t cp437ToUnicode(uint8_t character);

// An ASCII character that stands for it: box lines as + - = |, and the
// shades and blocks each as their own, so that the glyphs the screen puts
// side by side (a scroll bar's thumb # on its track :) stay apart.
char cp437ToAscii(uint8_t character);

// The code page 437 character of a typed Unicode character, or -1 when it has
// none. Control characters are not typed text and have none.
int unicodeToCp437(char32_t character);

}  // namespace platform

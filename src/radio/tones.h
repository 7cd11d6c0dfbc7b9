#pragma once
// The squelch tone vocabulary: the CTCSS and DCS tables that tone indices
// point into, the texts that show a tone on screen and on paper, and the
// "+"/"-" stepping rule with wrap-around shared by the stepped fields.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace radio {

constexpr int ctcssCount = 38;
constexpr int dcsCount = 104;

// The 38 standard CTCSS tones in ascending order, in tenths of Hz (670 = 67.0 Hz).
// A tone index n (1 to 38) selects CtcssTable[n - 1].
constexpr std::array<int16_t, ctcssCount> CtcssTable = {
    670,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035,
    1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1622,
    1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503};

// The 104 standard DCS codes in ascending order. Each entry holds the code's
// octal digits read as a decimal number (23 is code 023), which is how the
// code is written. A tone index n (1 to 104) selects DcsTable[n - 1].
constexpr std::array<int16_t, dcsCount> DcsTable = {
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115,
    116, 122, 125, 131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223,
    225, 226, 243, 244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315,
    325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 431, 432, 445, 446,
    452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624,
    627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

// The channel editor's value text of a CTCSS tone: " 67.0 ", " 100.0 ".
// Empty for an index outside 1 to 38 (the editor then draws no value).
std::string ctcssEditorLabel(int index);

// The report's text of a CTCSS tone: " 67.0", " 250.3"; " NO TONE" for
// index 0; empty for any other index outside the table.
std::string ctcssPrintLabel(int index);

// The report's text of a DCS code: " 23 ", " 754 "; " NO TONE" for index 0;
// empty for any other index outside the table.
std::string dcsPrintLabel(int index);

// The three digits of a DCS code as channel lists write it: "023", "754".
// Empty for an index outside 1 to 104.
std::string dcsCodeText(int index);

// The channel editor's text of a tone type: " NO TONE " or " CTCSS ". The
// editor offers only these two; any other type yields an empty text.
std::string_view toneTypeEditorText(int16_t toneType);

// The name of a tone type as the report uses it: "NO TONE", "CTCSS",
// "DCS Invert", "DCS NonInv."; empty for a value that is no tone type.
std::string_view toneTypeName(int16_t toneType);

// Steps a value by the "+" key (any other key steps down, so the space bar can
// toggle): "+" below maximum adds step, at or above maximum gives minimum; any
// other key above minimum subtracts step, at or below minimum gives maximum.
void stepWrap(std::string_view key, int16_t& value, int16_t maximum, int16_t minimum, int16_t step);

}  // namespace radio

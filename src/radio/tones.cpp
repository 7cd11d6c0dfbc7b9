/*
 * Turns tone types and table indexes into the texts for editing and printing, and steps a value
 * through a range. Indexes count from 1, so each lookup subtracts 1 after a range check, and an
 * index outside the table gives an empty text.
 */
#include "radio/tones.h"

#include "radio/radio_data.h"

namespace radio {
namespace {

// "67.0" from 670: the whole hertz and one decimal.
std::string ctcssHz(int index) {
    // The index must already be checked. An entry of 1318 gives "131.8".
    int tenths = CtcssTable[index - 1];
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

bool inCtcssTable(int index) {
    return index >= 1 && index <= ctcssCount;
}

}  // namespace

std::string ctcssEditorLabel(int index) {
    if (!inCtcssTable(index)) return "";
    return " " + ctcssHz(index) + " ";
}

std::string ctcssPrintLabel(int index) {
    if (index == 0) return " NO TONE";
    if (!inCtcssTable(index)) return "";
    return " " + ctcssHz(index);
}

std::string dcsPrintLabel(int index) {
    if (index == 0) return " NO TONE";
    if (index < 1 || index > dcsCount) return "";
    return " " + std::to_string(DcsTable[index - 1]) + " ";
}

std::string dcsCodeText(int index) {
    if (index < 1 || index > dcsCount) return "";
    const std::string digits = std::to_string(DcsTable[index - 1]);
    // Pads to three digits, so 23 becomes "023". The count is unsigned, so table entries must not
    // exceed three digits.
    return std::string(3 - digits.size(), '0') + digits;
}

std::string_view toneTypeEditorText(int16_t toneType) {
    switch (toneType) {
        case ToneType::NoTone:
            return " NO TONE ";
        case ToneType::Ctcss:
            return " CTCSS ";
        default:
            return "";
    }
}

std::string_view toneTypeName(int16_t toneType) {
    switch (toneType) {
        case ToneType::NoTone:
            return "NO TONE";
        case ToneType::Ctcss:
            return "CTCSS";
        case ToneType::DcsInvert:
            return "DCS Invert";
        case ToneType::DcsNonInvert:
            return "DCS NonInv.";
        default:
            return "";
    }
}

// Any key but "+" steps down. The limit is tested before stepping, so with 1 to 38 and step 1, "+"
// at 38 gives 1 and another key at 1 gives 38.
void stepWrap(std::string_view key, int16_t& value, int16_t maximum, int16_t minimum,
              int16_t step) {
    if (key == "+") {
        value = value < maximum ? static_cast<int16_t>(value + step) : minimum;
    } else {
        value = value > minimum ? static_cast<int16_t>(value - step) : maximum;
    }
}

}  // namespace radio

/*
 * Turns frequencies into field text and back, judges one field of a working copy at a time, and
 * moves a channel between its stored record and that copy. frequencyValue is the common base: the
 * range test, the tone rules, the stored record, the not-programmed test and the TX fill judge a
 * text by the number it reads. A value of 0 stands for no frequency throughout. The functions keep
 * no state of their own; what the two fills must remember between calls lives in the caller's
 * FillState.
 */
#include "radio/channel_rules.h"

#include <charconv>

#include "radio/number_text.h"

namespace radio {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds one to a run of decimal digits, keeping its width ("0999" + 1 in three
// digits is "100"); the caller never passes a run of nines.
std::string incremented(std::string digits) {
    // Walks from the last digit to the first. The index is unsigned, so it is tested before it is
    // lowered and the loop ends after index 0 without wrapping.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
    }
    return digits;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::string formatFrequency(double mhz) {
    // Written as a negation so that a NaN, which compares false with everything, also shows as no
    // frequency.
    if (!(mhz > 100.0)) return "000.0000";
    // The number text without its sign: 16 significant digits, no trailing zeros.
    const std::string text = realText(mhz).substr(1);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    // Taking at most four characters is what cuts the fifth decimal: 450.00625 keeps "0062". A
    // whole number such as 136 has no point and gets its four zeros from the resize below.
    std::string decimals = point == std::string::npos ? "" : text.substr(point + 1, 4);
    decimals.resize(4, '0');

    // This case must come first, as only here does the carry leave the decimals: 449.9999 becomes
    // 450.0000. In the branches below, the digits handed to incremented then end in something
    // other than 9, so the width holds: "1239" passes "123", gets "124" and ends as "1240".
    if (decimals == "9999") {
        whole = std::to_string(std::stoll(whole) + 1);
        decimals = "0000";
    } else if (endsWith(decimals, "999")) {
        decimals = incremented(decimals.substr(0, 1)) + "000";
    } else if (endsWith(decimals, "99")) {
        decimals = incremented(decimals.substr(0, 2)) + "00";
    } else if (endsWith(decimals, "9")) {
        decimals = incremented(decimals.substr(0, 3)) + "0";
    } else if (endsWith(decimals, "1")) {
        decimals.back() = '0';
    }
    return whole + "." + decimals;
}

// The loop finds the end of the number first, so from_chars sees only digits and at most one
// point. A second point ends it: "1.2.3" reads as 1.2. A sign is not accepted, so "-450" leaves an
// empty run and the value 0.
double frequencyValue(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    std::size_t end = start;
    bool point = false;
    while (end < text.size() && (isDigit(text[end]) || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        ++end;
    }
    double value = 0;
    // A lone point (or nothing) leaves the value at 0.
    std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::fixed);
    return value;
}

BandRange bandRange(int16_t band) {
    if (band == Band::Vhf) return {136, 175, "[136-175]"};
    return {402, 512, "[402-512]"};
}

bool frequencyOutOfRange(std::string_view text, int16_t band) {
    const double value = frequencyValue(text);
    const BandRange range = bandRange(band);
    // 0 passes because a channel may lack a frequency in one direction. Any other value is judged,
    // so "000.5000" is out of range in both bands.
    return value != 0 && (value < range.lowest || value > range.highest);
}

std::string outOfRangeText(int field, int16_t band) {
    const char* direction = field == Field::RxFrequency ? "RX" : "TX";
    return std::string(direction) + " frequency is out of range " + bandRange(band).text + " MHz";
}

// A case leaves the switch with break when its rule is kept, and all of those paths end in the
// empty result below. Only the named field is judged, so a caller that wants the whole channel
// checked has to ask for each field.
std::optional<Message> brokenRule(int field, const WorkingCopy& copy, int16_t band,
                                  int16_t timeOutTimer) {
    const bool timerOff = timeOutTimer == Switch::Off;
    switch (field) {
        case Field::RxFrequency:
            if (!frequencyOutOfRange(copy.rxText, band)) break;
            return Message{outOfRangeText(field, band), 8, 31, 11, 77};
        case Field::RxToneType:
            // Only a value of exactly 0 forbids the tone. A frequency outside the band passes here
            // and is left to the frequency field's own rule.
            if (frequencyValue(copy.rxText) != 0 || copy.rxToneType == ToneType::NoTone) {
                break;
            }
            return Message{"You cannot select RX tone|while RX frequency equals zero|", 9, 31, 13,
                           68};
        case Field::TxFrequency:
            if (!frequencyOutOfRange(copy.txText, band)) break;
            return Message{outOfRangeText(field, band), 10, 31, 13, 77};
        case Field::TxToneType:
            if (frequencyValue(copy.txText) != 0 || copy.txToneType == ToneType::NoTone) {
                break;
            }
            return Message{"You cannot select TX tone|while TX frequency equals zero|", 11, 31, 15,
                           68};
        case Field::TxTimeOut:
            if (!timerOff || copy.txTimeOutEnabled != Switch::On) break;
            return Message{
                "You cannot select Time Out Time while|Time Out Timer in COMMON DATA is off|", 11,
                28, 15, 70};
        case Field::TxInhibit:
            if (!timerOff || copy.txInhibitEnabled != Switch::On) break;
            return Message{
                "You cannot select Inhibit Time while|Time Out Timer in COMMON DATA is off|", 11,
                28, 15, 70};
        default:
            break;
    }
    return std::nullopt;
}

ChannelRecord storedRecord(const WorkingCopy& copy) {
    ChannelRecord record;
    record.rxFrequency = frequencyValue(copy.rxText);
    record.txFrequency = frequencyValue(copy.txText);
    record.rxToneType = copy.rxToneType;
    record.txToneType = copy.txToneType;
    record.rxToneIndex = copy.rxToneIndex;
    record.txToneIndex = copy.txToneIndex;
    record.busyLockout = copy.busyLockout;
    record.ctcssLockout = copy.ctcssLockout;
    record.txTimeOutEnabled = copy.txTimeOutEnabled;
    record.txInhibitEnabled = copy.txInhibitEnabled;
    return record;
}

WorkingCopy workingCopyOf(const ChannelRecord& record) {
    WorkingCopy copy;
    // The full number text is used instead of formatFrequency, which would cut 450.00625 to
    // "450.0062" and so change the record when it is stored again.
    copy.rxText = realText(record.rxFrequency);
    copy.txText = realText(record.txFrequency);
    copy.rxToneType = record.rxToneType;
    copy.txToneType = record.txToneType;
    copy.rxToneIndex = record.rxToneIndex;
    copy.txToneIndex = record.txToneIndex;
    copy.busyLockout = record.busyLockout;
    copy.ctcssLockout = record.ctcssLockout;
    copy.txTimeOutEnabled = record.txTimeOutEnabled;
    copy.txInhibitEnabled = record.txInhibitEnabled;
    return copy;
}

bool notProgrammed(const WorkingCopy& copy) {
    return !(frequencyValue(copy.rxText) > 1.0);
}

void clearWorkingCopy(WorkingCopy& copy) {
    // The default copy has empty texts, so both are set to the text of no frequency afterwards.
    copy = WorkingCopy{};
    copy.rxText = formatFrequency(0);
    copy.txText = formatFrequency(0);
}

bool fillTxFrequency(WorkingCopy& copy, FillState& fill) {
    // The reference decides, not the present TX text. If the RX text reads below 1.0, the new
    // reference does too, and the next call fills again.
    if (!(fill.txReference < 1.0)) return false;
    copy.txText = copy.rxText;
    fill.txReference = frequencyValue(copy.txText);
    return true;
}

bool fillTxTone(WorkingCopy& copy, FillState& fill) {
    if (fill.txToneCopied || copy.txToneType != ToneType::NoTone) return false;
    // Set even when the RX side has no tone to give, so that one call uses up the copy. A TX side
    // with its own tone has already returned above and leaves the flag alone.
    fill.txToneCopied = true;
    copy.txToneType = copy.rxToneType;
    copy.txToneIndex = copy.rxToneIndex;
    return true;
}

}  // namespace radio

/*
 * Translates a channel's stored tone types and indices into the text columns of a channel list and
 * back. Both directions pass through ToneSide, a form of one direction's tone that depends neither
 * on the radio's type codes nor on the column layout. For writing, sideOf checks each stored
 * direction, then modeOf and firstOfKind derive the columns from the pair. For reading,
 * ToneColumnReader picks the columns by mode, looks their values up in the tone tables, and stores
 * both sides before checking them for the no-tone code. Bad values do not stop the work: refusals
 * collect in a list that goes back with the result.
 */
#include "radio/channel_list_tones.h"

#include <algorithm>

#include "radio/csv.h"
#include "radio/number_text.h"
#include "radio/tone_codes.h"
#include "radio/tones.h"

namespace radio {
namespace {

enum class Kind { None, Ctcss, Dcs };

// One direction's tone.
struct ToneSide {
    // These defaults are the side without a tone, so a failed lookup can return an empty ToneSide
    // and be stored as no tone.
    Kind kind = Kind::None;
    int16_t index = 1;
    bool inverted = false;      // DCS only
    // The reader passes string literals here, so the view stays valid. Sides made from stored data
    // leave it empty.
    std::string_view column{};  // where it was read from
};

// These defaults serve both ways: they fill written columns that have no tone of their own, and
// they stand in for columns absent when reading.
constexpr std::string_view defaultCtcss = "88.5";
constexpr std::string_view defaultDcs = "023";
constexpr std::string_view defaultPolarity = "NN";
constexpr std::string_view defaultCrossMode = "Tone->Tone";

// "88.5" of a tone in the table.
std::string ctcssText(int16_t index) {
    // The label's first character is dropped, which leaves only the number.
    return ctcssPrintLabel(index).substr(1);
}

// The side of a stored type and index, or the reason it has none in the list.
std::optional<std::string> sideOf(int16_t type, int16_t index, const std::string& direction,
                                  ToneSide& side) {
    const std::string number = std::to_string(index);
    switch (type) {
        case ToneType::NoTone:
            side = {};
            return std::nullopt;
        case ToneType::Ctcss:
            // Indices count from 1, so 0 is refused just like an index past the end of the table.
            if (index < 1 || index > ctcssCount)
                return direction + " CTCSS tone index " + number + " is not in the 38-tone table";
            side = {Kind::Ctcss, index, false, {}};
            return std::nullopt;
        case ToneType::DcsInvert:
        case ToneType::DcsNonInvert:
            if (index < 1 || index > dcsCount)
                return direction + " DCS code index " + number + " is not in the 104-code table";
            side = {Kind::Dcs, index, type == ToneType::DcsInvert, {}};
            return std::nullopt;
        default:
            return direction + " tone type " + std::to_string(type) + " is no tone type";
    }
}

std::string_view kindName(Kind kind) {
    switch (kind) {
        case Kind::Ctcss:
            return "Tone";
        case Kind::Dcs:
            return "DTCS";
        default:
            return "";
    }
}

// CHIRP's mode of a pair of sides: the symmetric modes where they fit, else Cross.
std::string modeOf(const ToneSide& tx, const ToneSide& rx) {
    if (tx.kind == Kind::None && rx.kind == Kind::None) return "";
    if (tx.kind == Kind::Ctcss && rx.kind == Kind::None) return "Tone";
    // Both sides without a tone were handled above, so equal kinds here mean two CTCSS tones or
    // two DCS codes. Inversion is not compared because DtcsPolarity has a letter for each
    // direction: one code with TX inverted and RX not is still DTCS, with polarity RN.
    if (tx.kind == rx.kind && tx.index == rx.index) return tx.kind == Kind::Ctcss ? "TSQL" : "DTCS";
    // This also takes a lone RX tone, a lone DCS code on either side, and two different tones of
    // one kind.
    return "Cross";
}

// The text of the first side of `kind` among `sides`, else `otherwise`.
std::string firstOfKind(Kind kind, std::initializer_list<const ToneSide*> sides,
                        std::string_view otherwise) {
    for (const ToneSide* side : sides) {
        if (side->kind == kind)
            return kind == Kind::Ctcss ? ctcssText(side->index) : dcsCodeText(side->index);
    }
    return std::string(otherwise);
}

char polarityLetter(const ToneSide& side) {
    return side.kind == Kind::Dcs && side.inverted ? 'R' : 'N';
}

void storeSide(const ToneSide& side, int16_t& type, int16_t& index) {
    switch (side.kind) {
        case Kind::None:
            type = ToneType::NoTone;
            // A direction without a tone gets index 1 whatever the side holds, so such channels
            // compare alike.
            index = 1;
            return;
        case Kind::Ctcss:
            type = ToneType::Ctcss;
            break;
        case Kind::Dcs:
            type = side.inverted ? ToneType::DcsInvert : ToneType::DcsNonInvert;
            break;
    }
    index = side.index;
}

// Reads the tone columns of one row, collecting what it refuses.
class ToneColumnReader {
  public:
    ToneColumnReader(const RowCells& cells, std::vector<ColumnRefusal>& refusals)
        : cells_(cells), refusals_(refusals) {}

    ChannelTones read(bool receiveOnly) {
        ToneSide tx, rx;
        const std::string mode = cell("Tone", "");
        if (receiveOnly) {
            // The TX side stays without a tone, and the transmit columns are never looked up.
            rx = receiveHalf(mode);
        } else if (mode == "Tone") {
            tx = ctcss("rToneFreq");
        } else if (mode == "TSQL") {
            tx = rx = ctcss("cToneFreq");
        } else if (mode == "DTCS") {
            tx = rx = dcs("DtcsCode");
            polarities(tx, rx);
        } else if (mode == "Cross") {
            cross(tx, rx);
        } else {
            refuseOtherMode(mode);
        }
        ChannelTones tones;
        storeSide(tx, tones.txType, tones.txIndex);
        storeSide(rx, tones.rxType, tones.rxIndex);
        // Both types must be stored before either check, because the code of one direction is
        // computed with the other direction's type.
        refuseNoToneCode(tx, tones.txType, tones.txIndex, tones.rxType);
        refuseNoToneCode(rx, tones.rxType, tones.rxIndex, tones.txType);
        return tones;
    }

  private:
    void refuseOtherMode(const std::string& mode) {
        // These two modes get a reason of their own, since they are valid in the list but not in
        // the radio. An empty mode passes silently as no tone.
        if (mode == "TSQL-R" || mode == "DTCS-R")
            refuse("Tone", mode + " (squelch closed by the tone) is not carried by this radio");
        else if (!mode.empty())
            refuse("Tone", quotedField(mode) + " is none of '', Tone, TSQL, DTCS, Cross");
    }

    // The RX tone of a channel without a TX frequency: the receive half of the mode.
    ToneSide receiveHalf(const std::string& mode) {
        ToneSide rx;
        if (mode == "Tone") return rx;  // only sent
        if (mode == "TSQL") return ctcss("cToneFreq");
        if (mode == "DTCS") {
            rx = dcs("DtcsCode");
            receivePolarity(rx);
            return rx;
        }
        if (mode != "Cross") {
            refuseOtherMode(mode);
            return rx;
        }
        const std::string cross = cell("CrossMode", defaultCrossMode);
        const std::size_t arrow = cross.find("->");
        // The 2 skips the arrow itself: "DTCS->Tone" gives "Tone", and "DTCS->" gives an empty
        // part, which means no RX tone and no refusal.
        const std::string rxPart = arrow == std::string::npos ? "" : cross.substr(arrow + 2);
        if (arrow == std::string::npos ||
            (!rxPart.empty() && rxPart != "Tone" && rxPart != "DTCS")) {
            refuse("CrossMode", quotedField(cross) + " is no cross mode");
        } else if (rxPart == "Tone") {
            rx = ctcss("cToneFreq");
        } else if (rxPart == "DTCS") {
            rx = dcs("RxDtcsCode");
            receivePolarity(rx);
        }
        return rx;
    }

    // The second letter of DtcsPolarity alone, for a channel that only receives.
    void receivePolarity(ToneSide& rx) {
        const std::string value = cell("DtcsPolarity", defaultPolarity);
        // The length is tested first so that value[1] exists. The first letter is not judged: "XR"
        // is accepted here and inverts the RX code.
        if (value.size() != 2 || (value[1] != 'N' && value[1] != 'R')) {
            refuse("DtcsPolarity", quotedField(value) + " is not two letters N or R");
            return;
        }
        rx.inverted = value[1] == 'R';
    }

    // One DCS code of one polarity has the radio's code of no tone.
    void refuseNoToneCode(const ToneSide& side, int16_t type, int16_t index, int16_t otherType) {
        // Only DCS sides are checked. A side whose lookup failed has no kind by now and so gets no
        // second refusal here.
        if (side.kind != Kind::Dcs || toneCode(type, index, otherType) != noToneCode) return;
        refuse(side.column, dcsCodeText(index) + " with polarity " + (side.inverted ? "R" : "N") +
                                " is not carried: the radio takes its code for no tone");
    }

    void cross(ToneSide& tx, ToneSide& rx) {
        const std::string mode = cell("CrossMode", defaultCrossMode);
        const std::size_t arrow = mode.find("->");
        // Without an arrow this takes the whole text, but the test below refuses that case before
        // the part is used.
        const std::string txPart = mode.substr(0, arrow);
        const std::string rxPart = arrow == std::string::npos ? "" : mode.substr(arrow + 2);
        const auto known = [](const std::string& part) {
            return part.empty() || part == "Tone" || part == "DTCS";
        };
        // One part may be empty but not both, so "->" alone is refused.
        if (arrow == std::string::npos || !known(txPart) || !known(rxPart) ||
            (txPart.empty() && rxPart.empty())) {
            refuse("CrossMode", quotedField(mode) + " is no cross mode");
            return;
        }
        // After this test the two parts are equal or one of them is empty, so CTCSS and DCS never
        // meet in the lookups below.
        if (!txPart.empty() && !rxPart.empty() && txPart != rxPart) {
            refuse("CrossMode", mode +
                                    " is not carried: this radio cannot have a CTCSS tone "
                                    "and a DCS code on one channel");
            return;
        }
        if (txPart == "Tone") tx = ctcss("rToneFreq");
        if (txPart == "DTCS") tx = dcs("DtcsCode");
        if (rxPart == "Tone") rx = ctcss("cToneFreq");
        if (rxPart == "DTCS") rx = dcs("RxDtcsCode");
        // One DCS side is enough to read DtcsPolarity, and then both letters must be valid. The
        // letter of a side without a tone has no effect, since storeSide looks at inversion for
        // DCS only.
        if (txPart == "DTCS" || rxPart == "DTCS") polarities(tx, rx);
    }

    ToneSide ctcss(std::string_view column) {
        const std::string value = cell(column, defaultCtcss);
        const std::optional<long long> tenths = parseFixedDecimal(value, 1);
        // Tones are compared as whole tenths, so "88.5" is searched as 885 and no floating-point
        // comparison is needed. Text that does not parse is searched as -1.
        const auto* found = std::find(CtcssTable.begin(), CtcssTable.end(), tenths.value_or(-1));
        if (found == CtcssTable.end()) {
            refuse(column, quotedField(value) + " is not one of the radio's 38 CTCSS tones");
            return {};
        }
        // The table position counts from 0 and the stored index from 1, hence the added 1.
        return {Kind::Ctcss, static_cast<int16_t>(found - CtcssTable.begin() + 1), false, column};
    }

    ToneSide dcs(std::string_view column) {
        const std::string value = cell(column, defaultDcs);
        // The digit test keeps out the signs and blanks that std::stoi would accept, and the limit
        // of three digits keeps it from overflowing. An empty value, on which it would throw, is
        // also caught here.
        const bool digits = !value.empty() && value.size() <= 3 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        // The digits are read as a decimal number, so "023" and "23" both search for 23.
        const int code = digits ? std::stoi(value) : -1;
        const auto* found = std::find(DcsTable.begin(), DcsTable.end(), code);
        if (found == DcsTable.end()) {
            refuse(column, quotedField(value) + " is not one of the radio's 104 DCS codes");
            return {};
        }
        return {Kind::Dcs, static_cast<int16_t>(found - DcsTable.begin() + 1), false, column};
    }

    void polarities(ToneSide& tx, ToneSide& rx) {
        const std::string value = cell("DtcsPolarity", defaultPolarity);
        const auto letter = [](char c) { return c == 'N' || c == 'R'; };
        if (value.size() != 2 || !letter(value[0]) || !letter(value[1])) {
            refuse("DtcsPolarity", quotedField(value) + " is not two letters N or R");
            return;
        }
        // Both letters are checked before either side changes, so a bad value leaves both sides
        // not inverted.
        tx.inverted = value[0] == 'R';
        rx.inverted = value[1] == 'R';
    }

    std::string cell(std::string_view column, std::string_view otherwise) const {
        const auto it = cells_.find(column);
        // The default replaces only an absent column. A cell that is present but empty stays
        // empty, so an empty DtcsCode is refused in mode DTCS, not read as 023.
        return it == cells_.end() ? std::string(otherwise) : it->second;
    }

    // Once each: both directions of a symmetric mode come from one column.
    void refuse(std::string_view column, std::string rule) {
        const ColumnRefusal refusal{std::string(column), std::move(rule)};
        // Column and rule must both match: two different faults in one column are both kept, while
        // a code refused for TX and RX in the same words appears once.
        for (const ColumnRefusal& r : refusals_)
            if (r.column == refusal.column && r.rule == refusal.rule) return;
        refusals_.push_back(refusal);
    }

    // Both members are references, so the row and the refusal list must outlive the reader.
    const RowCells& cells_;
    std::vector<ColumnRefusal>& refusals_;
};

}  // namespace

ToneColumnsWritten toneColumns(const ChannelTones& tones) {
    ToneSide tx, rx;
    ToneColumnsWritten result;
    // Both sides are judged before the loop runs, so a channel with two bad directions reports
    // both, TX first.
    for (const auto& why : {sideOf(tones.txType, tones.txIndex, "TX", tx),
                            sideOf(tones.rxType, tones.rxIndex, "RX", rx)}) {
        if (why) result.refusals.push_back(*why);
    }
    if (!result.refusals.empty()) return result;

    ToneColumns& c = result.columns;
    c.tone = modeOf(tx, rx);
    // The transmit columns search TX first and the receive columns RX first. With TX on 88.5 and
    // RX on 100.0, rToneFreq gets 88.5 and cToneFreq 100.0.
    c.rToneFreq = firstOfKind(Kind::Ctcss, {&tx, &rx}, defaultCtcss);
    c.cToneFreq = firstOfKind(Kind::Ctcss, {&rx, &tx}, defaultCtcss);
    c.dtcsCode = firstOfKind(Kind::Dcs, {&tx, &rx}, defaultDcs);
    c.rxDtcsCode = firstOfKind(Kind::Dcs, {&rx, &tx}, defaultDcs);
    c.dtcsPolarity = {polarityLetter(tx), polarityLetter(rx)};
    // kindName gives an empty text for a side without a tone, so a lone RX code becomes "->DTCS".
    c.crossMode = c.tone == "Cross"
                      ? std::string(kindName(tx.kind)) + "->" + std::string(kindName(rx.kind))
                      : std::string(defaultCrossMode);
    return result;
}

ChannelTonesRead readToneColumns(const RowCells& cells, bool receiveOnly) {
    ChannelTonesRead result;
    // The reader adds to the list inside the result. Tones come back even when there are refusals,
    // so a caller must look at the refusals before using them.
    result.tones = ToneColumnReader(cells, result.refusals).read(receiveOnly);
    return result;
}

}  // namespace radio

#pragma once
// A channel's squelch tones in the seven tone columns of CHIRP's channel list:
// Tone (the mode), rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode
// and CrossMode. The modes mean what CHIRP's tone modes mean: "" no tone,
// "Tone" a transmitted CTCSS tone (rToneFreq) and carrier squelch, "TSQL" the
// tone cToneFreq both ways, "DTCS" the code DtcsCode both ways, "Cross" one
// side of each direction as CrossMode says, "TX->RX" ("Tone->Tone" with
// rToneFreq and cToneFreq, "DTCS->" with DtcsCode, "->DTCS" with RxDtcsCode,
// and so on). DtcsPolarity has two letters, the transmit one first: N normal,
// R reversed, which is this radio's DCS Invert.
//
// This radio cannot carry every mode: TSQL-R and DTCS-R, which close the
// squelch on the tone, a CTCSS tone beside a DCS code on one channel
// ("Tone->DTCS", "DTCS->Tone"), since its channel marks both directions' codes
// as DCS codes or both as CTCSS codes, and the DCS code 703 with polarity N,
// whose code byte is the radio's code of no tone.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "radio/radio_data.h"

namespace radio {

struct ToneColumns {
    std::string tone;
    std::string rToneFreq;
    std::string cToneFreq;
    std::string dtcsCode;
    std::string dtcsPolarity;
    std::string rxDtcsCode;
    std::string crossMode;
};

// A channel's tone settings: types and indices as in ChannelRecord.
struct ChannelTones {
    int16_t rxType = ToneType::NoTone;
    int16_t txType = ToneType::NoTone;
    int16_t rxIndex = 1;
    int16_t txIndex = 1;
};

// The columns of a channel's tones, or why they cannot say them: a type that
// is no tone type, or a CTCSS or DCS index outside its table (each reason
// names its direction). Columns that the mode does not read hold the same
// kind of tone of the other direction, else CHIRP's defaults (88.5, 023, N,
// Tone->Tone). The index of a direction without a tone is not written.
struct ToneColumnsWritten {
    ToneColumns columns;
    std::vector<std::string> refusals;  // when there are any, the columns are left empty
};
ToneColumnsWritten toneColumns(const ChannelTones& tones);

// A refusal of one column's value while reading.
struct ColumnRefusal {
    std::string column;
    std::string rule;
};

// The cells of one row by column name; a column that the list lacks is absent.
using RowCells = std::map<std::string, std::string, std::less<>>;

// The tones that a row's cells say. A column that the list lacks counts as
// CHIRP's default. Only the columns that the mode reads are looked at; every
// one of them whose value cannot be carried is refused.
//
// A channel that only receives (`receiveOnly`, Duplex "off") has no TX tone:
// its RX tone is the receive half of the mode as CHIRP's tone modes define
// it, "TSQL" cToneFreq, "DTCS" DtcsCode with the second letter of
// DtcsPolarity, "Cross" the part of CrossMode after "->" (cToneFreq, or
// RxDtcsCode with the second letter), "Tone" none, since that tone is only
// sent. Nothing of the transmit half is read, so nothing of it is refused.
struct ChannelTonesRead {
    ChannelTones tones;
    std::vector<ColumnRefusal> refusals;
};
ChannelTonesRead readToneColumns(const RowCells& cells, bool receiveOnly = false);

}  // namespace radio

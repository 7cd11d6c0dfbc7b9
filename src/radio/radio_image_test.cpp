/*
 * Tests the memory image in three ways. Building is compared with expected bytes, first as a whole
 * image and then part by part; applying is fed hand-made or altered images and checked field by
 * field. The round-trip tests at the end join both directions: random or chosen data sets pass the
 * programming check, which supplies the reference step, then go through image and wire form and
 * must come back equal. Fixed random seeds keep these runs repeatable.
 */
#include "radio/radio_image.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "radio/programming_check.h"
#include "radio/wire_form.h"

namespace radio {
namespace {

// Reads hex bytes separated by white space. Too many bytes make at() throw instead of writing past
// the array; too few are caught by the count.
RadioImage imageFromHex(const std::string& hex) {
    RadioImage image{};
    std::istringstream in(hex);
    int count = 0;
    // Reads into unsigned because a stream would take a uint8_t as a single character.
    for (unsigned byte; in >> std::hex >> byte; ++count)
        image.at(count) = static_cast<uint8_t>(byte);
    EXPECT_EQ(count, imageSize);
    return image;
}

// Sixteen bytes to a row, so a failed comparison prints as text in which the differing row can be
// found.
std::string hexOf(const RadioImage& image) {
    std::ostringstream out;
    for (int i = 0; i < imageSize; ++i) {
        // Two digits and the terminating zero need three characters.
        char text[4];
        std::snprintf(text, sizeof text, "%02X", image[i]);
        out << text << ((i % 16 == 15) ? "\n" : " ");
    }
    return out.str();
}

// The bytes 113 to 256 that follow the channel data, with the transmit blocks
// of channels 1 to 8 in bytes 161 to 192 given by `txCopy`.
std::string tail(const std::string& txCopy) {
    // Seven fixed rows of 16 bytes plus 32 from txCopy make the 144 bytes. The argument must end
    // in a space, or its last byte would run into the next row's first.
    return "00 02 00 00 00 02 00 00 00 02 00 00 00 02 00 00 "
           "00 02 00 00 00 02 00 00 00 02 00 00 00 02 00 00 "
           "C0 C0 00 00 C0 C0 00 00 C0 C0 00 00 C0 C0 00 00 " +
           txCopy +
           "C0 C0 00 00 C0 C0 00 00 C0 C0 00 00 C0 C0 00 00 "
           "00 02 00 00 00 02 00 00 01 02 03 04 FF 02 00 00 "
           "00 02 00 00 00 02 00 00 05 06 07 08 00 02 00 00 "
           "C0 C0 00 00 C0 C0 00 00 09 0A 0B 0C 00 02 00 00";
}

// Pins all 256 bytes for a sparse data set. Channel 1 has both frequencies, channel 6 only RX with
// tone and lockout, channel 7 only TX.
TEST(RadioImageTest, UhfImageLayout) {
    RadioData data;
    // Set by hand because buildRadioImage does not search for the step itself.
    data.referenceFrequency = 6.25;
    data.channel(1).rxFrequency = 450.0;
    data.channel(1).txFrequency = 450.0;
    data.channel(6).rxFrequency = 409.5875;
    data.channel(6).rxToneType = ToneType::Ctcss;
    data.channel(6).rxToneIndex = 12;
    data.channel(6).busyLockout = Switch::On;
    // Transmit frequency alone: only the transmit blocks carry it.
    data.channel(7).txFrequency = 409.5875;
    // These settings must not reach the image: without an RX frequency, the tone block of channel
    // 7 stays C0 C0 00 00.
    data.channel(7).rxToneType = ToneType::Ctcss;
    data.channel(7).busyLockout = Switch::On;

    const RadioImage expected = imageFromHex(
        "21 1F 80 00 00 00 00 00 18 06 00 00 00 00 81 AA "
        // channels 1 to 4: receive, transmit, tone blocks
        "00 00 FD 28 00 02 00 00 00 02 00 00 00 02 00 00 "
        "00 01 19 40 00 02 00 00 00 02 00 00 00 02 00 00 "
        "C0 C0 00 01 C0 C0 00 00 C0 C0 00 00 C0 C0 00 00 "
        // channels 5 to 8
        "00 02 00 00 00 00 E3 E6 00 02 00 00 00 02 00 00 "
        "00 02 00 00 00 02 00 00 00 00 FF FE 00 02 00 00 "
        "C0 C0 00 00 34 C0 00 08 C0 C0 00 00 C0 C0 00 00 " +
        tail("00 01 19 40 00 02 00 00 00 02 00 00 00 02 00 00 "
             "00 02 00 00 00 02 00 00 00 00 FF FE 00 02 00 00 "));
    // Compared as hex text, since a mismatch between raw arrays is hard to read.
    EXPECT_EQ(hexOf(buildRadioImage(data)), hexOf(expected));
}

TEST(RadioImageTest, VhfImageHead) {
    RadioData data;
    data.band = Band::Vhf;
    data.referenceFrequency = 5.0;
    data.channel(2).rxFrequency = 150.0;
    data.channel(2).txFrequency = 150.0;
    const RadioImage image = buildRadioImage(data);
    EXPECT_EQ(image[1], 0x27);
    EXPECT_EQ(image[2], 0x60);
    EXPECT_EQ(image[14], 0x80);
    // Channel 2 is the second 4-byte block of each kind in the first group: RX at 16 + 4, TX at 32
    // + 4, tone at 48 + 4.
    const std::vector<uint8_t> rx(image.begin() + 20, image.begin() + 24);
    const std::vector<uint8_t> tx(image.begin() + 36, image.begin() + 40);
    const std::vector<uint8_t> tone(image.begin() + 52, image.begin() + 56);
    EXPECT_EQ(rx, (std::vector<uint8_t>{0x00, 0x01, 0x30, 0x8E}));
    EXPECT_EQ(tx, (std::vector<uint8_t>{0x00, 0x00, 0xEA, 0x30}));
    EXPECT_EQ(tone, (std::vector<uint8_t>{0xC0, 0xC0, 0x7F, 0x01}));
}

TEST(RadioImageTest, ReferenceBytes) {
    struct Case {
        double khz;
        uint8_t high, low;
    };
    // The steps 2.5 and 5.0 share the high byte and differ only in the low one, which is the byte
    // applyRadioImage looks at. A step of 0, none found, gives the low byte 0xE0, which reads back
    // as 25.0.
    for (const Case& c : std::vector<Case>{{2.5, 0x27, 0x01},
                                           {5.0, 0x27, 0x60},
                                           {6.25, 0x1F, 0x80},
                                           {12.5, 0x0F, 0xC0},
                                           {0, 0x07, 0xE0}}) {
        RadioData data;
        data.referenceFrequency = c.khz;
        const RadioImage image = buildRadioImage(data);
        EXPECT_EQ(image[1], c.high) << c.khz;
        EXPECT_EQ(image[2], c.low) << c.khz;
    }
}

TEST(RadioImageTest, UnknownBandIsUhf) {
    RadioData data;
    data.band = 5;
    data.referenceFrequency = 6.25;
    data.channel(1).rxFrequency = 450.0;
    const RadioImage image = buildRadioImage(data);
    EXPECT_EQ(image[14], 0x81);
    // The same last two receive bytes as 450.0 MHz gives in the UHF layout test. Offset 50 is the
    // third byte of channel 1's tone block, 0x7F for the VHF channel tested above.
    EXPECT_EQ(image[18], 0xFD);
    EXPECT_EQ(image[19], 0x28);
    EXPECT_EQ(image[50], 0x00);  // no band filter
}

TEST(RadioImageTest, BatteryAndTimeOutBytes) {
    struct Case {
        const char* name;
        CommonData common;
        std::vector<uint8_t> bytes;  // image bytes 4 to 8
    };
    // Takes ON before OFF, while the image holds OFF first; the rows show the swap, as 800 and 200
    // come out as 24, 98.
    auto battery = [](int16_t on, int16_t off, int16_t resume) {
        CommonData c;
        c.batterySave = Switch::On;
        c.batterySaveOnMs = on;
        c.batterySaveOffMs = off;
        c.batterySaveResumeSec = resume;
        return c;
    };
    auto timer = [](double minutes, int16_t inhibit) {
        CommonData c;
        c.timeOutTimer = Switch::On;
        c.txTimeOutMinutes = minutes;
        c.txInhibitSeconds = inhibit;
        return c;
    };
    // Times away from the defaults show that a feature switched off writes zeros whatever its
    // stored values are.
    CommonData off;
    off.batterySaveOnMs = 2000;
    off.txTimeOutMinutes = 8.5;
    // 2000 ms is 244.1 units, hence 244. The damaged rows run past a byte: 3000 ms would be 366,
    // 600 s would be 300 and 8.6 minutes 258, all held at 255, while negative values are held at
    // 0.
    const std::vector<Case> cases = {
        {"both off", off, {0, 0, 0, 0, 0}},
        {"battery defaults", battery(800, 200, 6), {24, 98, 3, 0, 0}},
        {"battery largest", battery(2000, 2000, 500), {244, 244, 250, 0, 0}},
        {"timer defaults", timer(0.5, 6), {0, 0, 0, 15, 3}},
        {"timer largest", timer(8.5, 500), {0, 0, 0, 255, 250}},
        // Damaged values keep to a byte.
        {"battery beyond a byte", battery(32767, 3000, 600), {255, 255, 255, 0, 0}},
        {"battery negative", battery(-50, -200, -2), {0, 0, 0, 0, 0}},
        {"timer beyond a byte", timer(8.6, 1000), {0, 0, 0, 255, 255}},
        {"timer huge", timer(1e300, -6), {0, 0, 0, 255, 0}},
    };
    for (const Case& c : cases) {
        RadioData data;
        data.common = c.common;
        const RadioImage image = buildRadioImage(data);
        // Bytes 4 to 8 counted from 1 are offsets 3 to 7 here.
        EXPECT_EQ(std::vector<uint8_t>(image.begin() + 3, image.begin() + 8), c.bytes) << c.name;
    }
}

TEST(RadioImageTest, ApplyCommonData) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // image bytes 4 to 8
        CommonData common;
    };
    // The times stay at their defaults because codes 24, 98 and 3 decode to exactly 200 ms, 800 ms
    // and 6 s.
    CommonData batteryOn;
    batteryOn.batterySave = Switch::On;
    CommonData timerOn;
    timerOn.timeOutTimer = Switch::On;
    timerOn.txTimeOutMinutes = 8.5;
    timerOn.txInhibitSeconds = 500;
    // An OFF code of 6 is 49 ms and rounds to 50. An ON code of 0 is kept as 0 and does not switch
    // the saver off; only the OFF time decides that.
    CommonData batteryOdd = batteryOn;
    batteryOdd.batterySaveOffMs = 50;
    batteryOdd.batterySaveOnMs = 0;
    batteryOdd.batterySaveResumeSec = 510;
    // The first row puts non-zero values into the ON, resume and inhibit bytes; with the OFF and
    // time-out bytes at zero they must be ignored.
    const std::vector<Case> cases = {
        {"both off", {0, 50, 7, 0, 9}, CommonData{}},
        {"battery read back", {24, 98, 3, 0, 0}, batteryOn},
        // 1 x 8.192 ms is nearer 0 than 50: off.
        {"battery too short", {1, 98, 3, 0, 0}, CommonData{}},
        {"battery odd codes", {6, 0, 255, 0, 0}, batteryOdd},
        {"timer read back", {0, 0, 0, 255, 250}, timerOn},
    };
    for (const Case& c : cases) {
        RadioImage image{};
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + 3);
        RadioData data;
        // Starting values that are not defaults show that an image with both features off writes
        // the defaults back, instead of leaving old times in place.
        data.common.batterySaveOnMs = 1234;
        data.common.txInhibitSeconds = 44;
        SessionState session;
        applyRadioImage(data, session, image);
        const CommonData& got = data.common;
        EXPECT_EQ(got.batterySave, c.common.batterySave) << c.name;
        EXPECT_EQ(got.batterySaveOnMs, c.common.batterySaveOnMs) << c.name;
        EXPECT_EQ(got.batterySaveOffMs, c.common.batterySaveOffMs) << c.name;
        EXPECT_EQ(got.batterySaveResumeSec, c.common.batterySaveResumeSec) << c.name;
        EXPECT_EQ(got.timeOutTimer, c.common.timeOutTimer) << c.name;
        EXPECT_EQ(got.txTimeOutMinutes, c.common.txTimeOutMinutes) << c.name;
        EXPECT_EQ(got.txInhibitSeconds, c.common.txInhibitSeconds) << c.name;
    }
}

TEST(RadioImageTest, ApplyBandAndReference) {
    struct Case {
        uint8_t bandByte, referenceByte;
        int16_t band;
        double reference;
    };
    // Only 0x81 means UHF, so a band byte of 0x00 reads as VHF. The reference byte must match
    // exactly: 0x61 is one away from the code for 5.0 and falls to 25.0.
    for (const Case& c : std::vector<Case>{{0x81, 0x01, Band::Uhf, 2.5},
                                           {0x80, 0x60, Band::Vhf, 5.0},
                                           {0x00, 0x80, Band::Vhf, 6.25},
                                           {0x81, 0xC0, Band::Uhf, 12.5},
                                           {0x81, 0xE0, Band::Uhf, 25.0},
                                           {0x81, 0x61, Band::Uhf, 25.0}}) {
        RadioImage image{};
        image[14] = c.bandByte;
        image[2] = c.referenceByte;
        RadioData data;
        SessionState session;
        applyRadioImage(data, session, image);
        EXPECT_EQ(data.band, c.band) << int(c.bandByte);
        EXPECT_EQ(data.referenceFrequency, c.reference) << int(c.referenceByte);
    }
}

TEST(RadioImageTest, ApplyChannels) {
    RadioData data;
    data.referenceFrequency = 6.25;
    data.channel(1).rxFrequency = 450.0;
    data.channel(1).txFrequency = 450.0;
    data.channel(1).rxToneType = ToneType::Ctcss;
    data.channel(1).rxToneIndex = 38;
    data.channel(1).txToneType = ToneType::Ctcss;
    data.channel(1).txToneIndex = 0;  // not in the table: sent as no tone
    data.channel(1).txInhibitEnabled = Switch::On;
    data.channel(7).txFrequency = 409.5875;  // no receive frequency
    data.channel(7).rxToneType = ToneType::Ctcss;
    data.channel(7).busyLockout = Switch::On;
    RadioImage image = buildRadioImage(data);
    // Offset 0x68 is 104: the second group starts at 64, its tone blocks at 96, and channel 7 is
    // the third of them.
    image[0x68 + 3] = 0x1E;  // a tone block with flags for channel 7 is not used

    RadioData back;
    back.channel(3).rxFrequency = 460.0;  // everything is overwritten
    SessionState session;
    session.currentChannel = 5;
    applyRadioImage(back, session, image);
    EXPECT_EQ(session.currentChannel, 1);
    EXPECT_EQ(back.channel(1).rxFrequency, 450.0);
    EXPECT_EQ(back.channel(1).txFrequency, 450.0);
    EXPECT_EQ(back.channel(1).rxToneType, ToneType::Ctcss);
    EXPECT_EQ(back.channel(1).rxToneIndex, 38);
    EXPECT_EQ(back.channel(1).txToneType, ToneType::NoTone);
    // An index outside the table does not survive: it comes back as 1, the default that goes with
    // no tone.
    EXPECT_EQ(back.channel(1).txToneIndex, 1);
    // Comes back even though the time-out timer is off, as the channel switches are carried
    // whatever the common data says.
    EXPECT_EQ(back.channel(1).txInhibitEnabled, Switch::On);
    EXPECT_EQ(back.channel(3).rxFrequency, 0);
    EXPECT_EQ(back.channel(7).rxFrequency, 0);
    EXPECT_EQ(back.channel(7).txFrequency, 409.5875);
    EXPECT_EQ(back.channel(7).rxToneType, ToneType::NoTone);
    EXPECT_EQ(back.channel(7).busyLockout, Switch::Off);
    EXPECT_EQ(back.channel(7).ctcssLockout, Switch::Off);
}

// One inverted-code pairing cannot make the round trip: the block is written, yet decoding gives
// no tone. For this reason randomDataSet replaces index 97 by 96 for this type.
TEST(RadioImageTest, DcsIndex97ComesBackAsNoTone) {
    RadioData data;
    data.referenceFrequency = 6.25;
    data.channel(1).rxFrequency = 450.0;
    data.channel(1).rxToneType = ToneType::DcsNonInvert;
    data.channel(1).rxToneIndex = 97;
    const RadioImage image = buildRadioImage(data);
    EXPECT_EQ(image[48], 0xC0);
    EXPECT_EQ(image[49], 0xFE);
    EXPECT_EQ(image[51], 0x40);
    SessionState session;
    // Applied over the data set it was built from, so the old tone type must be cleared for the
    // test to pass.
    applyRadioImage(data, session, image);
    EXPECT_EQ(data.channel(1).rxToneType, ToneType::NoTone);
}

// A data set that the dialogs could have made: frequencies on the band's
// grid of the given step with 4 decimals (a 6.25 kHz channel halfway between
// two 12.5 kHz channels rounded half up, as a Read gives it), tones of one kind per channel,
// switches that the time-out timer allows, and common times on their step grids.
RadioData randomDataSet(std::mt19937& random, int16_t band, double stepKhz) {
    // Both ends are included. Each draw moves the shared generator on, so adding or reordering
    // calls changes all data sets that follow for the same seed.
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto onOff = [&]() { return static_cast<int16_t>(pick(Switch::Off, Switch::On)); };
    const bool vhf = band == Band::Vhf;
    const long unit = std::lround(stepKhz * 100);  // in units of 10 Hz
    auto frequency = [&]() {
        const long lowest = vhf ? 13600000 : 40200000;
        const long highest = vhf ? 17500000 : 51200000;
        // Counts whole steps in the band, 17600 for UHF at 6.25 kHz; as both ends can be drawn,
        // the band edges occur too.
        const long steps = (highest - lowest) / unit;
        const long u = lowest + unit * pick(0, static_cast<int>(steps));
        // Integer arithmetic rounds to 100 Hz: 450.00625 MHz is 45000625 units, which gives
        // 4500063 and so 450.0063. That is 0.05 kHz off the grid, within the check's tolerance.
        return ((u + 5) / 10) / 1e4;
    };

    RadioData data;
    data.band = band;
    CommonData& common = data.common;
    if (pick(0, 1)) {
        common.batterySave = Switch::On;
        common.batterySaveOnMs = static_cast<int16_t>(50 * pick(1, 40));
        // Starting at 200 ms keeps the OFF code well above zero, which would read back as saver
        // off.
        common.batterySaveOffMs = static_cast<int16_t>(50 * pick(4, 40));
        // Even values only, since the image counts in units of 2 s.
        common.batterySaveResumeSec = static_cast<int16_t>(2 * pick(0, 250));
    }
    if (pick(0, 1)) {
        common.timeOutTimer = Switch::On;
        // 0.5 to 8.5 minutes; the top is 510 s, or 255 units, and fills the byte.
        common.txTimeOutMinutes = 0.5 * pick(1, 17);
        common.txInhibitSeconds = static_cast<int16_t>(2 * pick(0, 250));
    }
    for (int n = 1; n <= channelCount; ++n) {
        // Channel 1 is never skipped, so the check always finds a programmed channel.
        if (n > 1 && pick(0, 3) == 0) continue;  // left empty
        ChannelRecord& ch = data.channel(n);
        ch.rxFrequency = frequency();
        const int txKind = pick(0, 2);
        // In equal shares: no transmit frequency, the same as RX, or one drawn separately.
        ch.txFrequency = txKind == 0 ? 0 : txKind == 1 ? ch.rxFrequency : frequency();
        auto tone = [&](int16_t& type, int16_t& index, bool dcs, bool allowed) {
            // Leaves type and index at their defaults, which is also what an image without a tone
            // reads back as.
            if (!allowed || pick(0, 2) == 0) return;
            if (dcs) {
                type = static_cast<int16_t>(pick(ToneType::DcsInvert, ToneType::DcsNonInvert));
                index = static_cast<int16_t>(pick(1, 104));
                if (type == ToneType::DcsNonInvert && index == 97) index = 96;
            } else {
                type = ToneType::Ctcss;
                index = static_cast<int16_t>(pick(1, 38));
            }
        };
        // Drawn once per channel, so its RX and TX tones are both DCS or both CTCSS.
        const bool dcs = pick(0, 3) == 0;
        tone(ch.rxToneType, ch.rxToneIndex, dcs, true);
        tone(ch.txToneType, ch.txToneIndex, dcs, ch.txFrequency != 0);
        ch.busyLockout = onOff();
        ch.ctcssLockout = onOff();
        if (common.timeOutTimer == Switch::On) {
            ch.txTimeOutEnabled = onOff();
            ch.txInhibitEnabled = onOff();
        }
    }
    return data;
}

// Compares the saved fields and the reference step, doubles exactly. The synthesiser divider is
// left out, as it is scratch and not part of what a Read must restore.
void expectSameData(const RadioData& a, const RadioData& b, const std::string& what) {
    EXPECT_EQ(a.band, b.band) << what;
    EXPECT_EQ(a.referenceFrequency, b.referenceFrequency) << what;
    EXPECT_EQ(a.common.batterySave, b.common.batterySave) << what;
    EXPECT_EQ(a.common.batterySaveOnMs, b.common.batterySaveOnMs) << what;
    EXPECT_EQ(a.common.batterySaveOffMs, b.common.batterySaveOffMs) << what;
    EXPECT_EQ(a.common.batterySaveResumeSec, b.common.batterySaveResumeSec) << what;
    EXPECT_EQ(a.common.timeOutTimer, b.common.timeOutTimer) << what;
    EXPECT_EQ(a.common.txTimeOutMinutes, b.common.txTimeOutMinutes) << what;
    EXPECT_EQ(a.common.txInhibitSeconds, b.common.txInhibitSeconds) << what;
    for (int n = 1; n <= channelCount; ++n) {
        const ChannelRecord& x = a.channel(n);
        const ChannelRecord& y = b.channel(n);
        const std::string at = what + " channel " + std::to_string(n);
        EXPECT_EQ(x.rxFrequency, y.rxFrequency) << at;
        EXPECT_EQ(x.txFrequency, y.txFrequency) << at;
        EXPECT_EQ(x.rxToneType, y.rxToneType) << at;
        EXPECT_EQ(x.rxToneIndex, y.rxToneIndex) << at;
        EXPECT_EQ(x.txToneType, y.txToneType) << at;
        EXPECT_EQ(x.txToneIndex, y.txToneIndex) << at;
        EXPECT_EQ(x.busyLockout, y.busyLockout) << at;
        EXPECT_EQ(x.ctcssLockout, y.ctcssLockout) << at;
        EXPECT_EQ(x.txTimeOutEnabled, y.txTimeOutEnabled) << at;
        EXPECT_EQ(x.txInhibitEnabled, y.txInhibitEnabled) << at;
    }
}

// Sends the image through the wire form and applies the result to a fresh data set, so nothing of
// the original can hide a value lost on the way.
RadioData throughTheRadio(const RadioData& data) {
    const WireStream wire = encodeImageForWire(buildRadioImage(data));
    RadioData back;
    SessionState session;
    applyRadioImage(back, session, decodeWireBlocks(wire));
    return back;
}

TEST(RadioImageTest, ValidDataSetsComeBackUnchanged) {
    struct Grid {
        int16_t band;
        double stepKhz;
    };
    std::mt19937 random(20240611);
    for (const Grid& g : std::vector<Grid>{
             {Band::Uhf, 6.25}, {Band::Uhf, 5.0}, {Band::Vhf, 5.0}, {Band::Vhf, 6.25}}) {
        for (int round = 0; round < 200; ++round) {
            RadioData data = randomDataSet(random, g.band, g.stepKhz);
            const CheckResult check = checkProgrammingData(data);
            // Stops the test here, since without a valid step the image built next would mean
            // nothing.
            ASSERT_EQ(check.code, 0);
            // Taken from the check and not from the grid, because the two can differ: UHF
            // frequencies drawn on the 5.0 grid that are all multiples of 25 kHz also fit 6.25,
            // which UHF prefers.
            data.referenceFrequency = check.referenceFrequency;
            const std::string what = "band " + std::to_string(g.band) + " step " +
                                     std::to_string(g.stepKhz) + " round " + std::to_string(round);
            expectSameData(throughTheRadio(data), data, what);
        }
    }
}

// Covers the 2.5 kHz step, which the random sets do not use. It needs VHF, as the search does not
// try 2.5 on UHF; 150.0025 MHz is 60001 steps of 2.5 but fits neither 5.0 nor 6.25.
TEST(RadioImageTest, FineStepDataSetComesBackUnchanged) {
    RadioData data;
    data.band = Band::Vhf;
    data.channel(1).rxFrequency = 150.0025;
    data.channel(1).txFrequency = 150.0025;
    data.channel(1).rxToneType = ToneType::DcsInvert;
    data.channel(1).rxToneIndex = 104;
    data.channel(4).rxFrequency = 145.0075;
    data.channel(4).txFrequency = 174.9975;
    data.channel(4).txToneType = ToneType::Ctcss;
    data.channel(4).txToneIndex = 7;
    data.channel(8).rxFrequency = 160.0;
    const CheckResult check = checkProgrammingData(data);
    ASSERT_EQ(check.referenceFrequency, 2.5);
    data.referenceFrequency = check.referenceFrequency;
    expectSameData(throughTheRadio(data), data, "fine step");
}

TEST(RadioImageTest, ImageReadBackIsWhatAReadOfTheProgrammedRadioGives) {
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        RadioData data = randomDataSet(random, round % 2 ? Band::Uhf : Band::Vhf, 6.25);
        data.referenceFrequency = checkProgrammingData(data).referenceFrequency;
        // One side skips the wire form and the other uses it, so equality also shows that the wire
        // form changes nothing in the image.
        expectSameData(imageReadBack(data), throughTheRadio(data), std::to_string(round));
    }
    RadioData data;
    data.common.batterySaveOnMs = 1950;  // battery save off: not carried
    // By position: RX and TX frequency, no RX tone, CTCSS on TX, then index 9 for RX and 3 for TX.
    // The RX index has no tone to belong to, so it is expected back as 1, and the frequencies
    // return rounded to four decimals.
    data.channel(2) = {450.00625, 450.00625, ToneType::NoTone, ToneType::Ctcss, 9, 3};
    data.referenceFrequency = 6.25;
    const RadioData back = imageReadBack(data);
    EXPECT_EQ(back.common.batterySaveOnMs, 800);
    EXPECT_EQ(back.channel(2).rxFrequency, 450.0063);
    EXPECT_EQ(back.channel(2).rxToneIndex, 1);
    EXPECT_EQ(back.channel(2).txToneIndex, 3);
}

}  // namespace
}  // namespace radio

// The image and decode subcommands, run as the real binary on small files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/test_directory.h"
#include "radio/data_file.h"
#include "radio/programming_check.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace {

namespace Band = radio::Band;
namespace Switch = radio::Switch;
namespace ToneType = radio::ToneType;

using testkit::RunResult;
using Arguments = std::vector<std::string>;

// The tests here build radio data in memory, write it as a data file, run the program on it and
// compare the result with what the radio library computes from the same data. startUpData gives
// the state after a reset, sampleData programs two channels on top of it, and imageOf with raw
// turns data into the expected bytes. Each test has its own directory, empty at first, so it must
// write its inputs before it runs the program.
class ImageDecodeCliTest : public ::testing::Test {
  protected:
    // Runs the program in the test directory with the given arguments.
    RunResult zorvin(const Arguments& args) { return testkit::runZorvin(args, dir_.path()); }

    testkit::TestDirectory dir_;
};

// No channel is programmed in this state, so it cannot be made into an image until a test sets a
// frequency. The session that the reset also fills is dropped.
radio::RadioData startUpData() {
    radio::RadioData data;
    radio::SessionState session;
    radio::resetRadioData(data, session);
    return data;
}

// The two channels differ on purpose in what they exercise: channel 1 has equal frequencies and
// the same CTCSS tone both ways, channel 6 has split frequencies and an inverted DCS code on
// receive only. The literal bytes in the dump test depend on these values, so changing one means
// updating those too.
radio::RadioData sampleData() {
    radio::RadioData data = startUpData();
    data.common.batterySave = Switch::On;
    data.common.timeOutTimer = Switch::On;
    data.common.txTimeOutMinutes = 1.5;
    data.common.txInhibitSeconds = 10;
    radio::ChannelRecord& ch1 = data.channel(1);
    ch1.rxFrequency = ch1.txFrequency = 450.0;
    ch1.rxToneType = ch1.txToneType = ToneType::Ctcss;
    ch1.rxToneIndex = ch1.txToneIndex = 12;
    ch1.txTimeOutEnabled = Switch::On;
    // The first two wire blocks reach only channels 1 to 4, so this channel is the one that
    // disappears entirely in the short stream test.
    radio::ChannelRecord& ch6 = data.channel(6);
    ch6.rxFrequency = 460.0125;
    ch6.txFrequency = 465.0063;  // a 6.25 kHz channel, 4 decimals
    ch6.rxToneType = ToneType::DcsInvert;
    ch6.rxToneIndex = 20;
    ch6.busyLockout = Switch::On;
    return data;
}

// The data is taken by value because the reference frequency has to be filled in before the image
// is built, and the caller's copy should stay as it was written to the file.
radio::RadioImage imageOf(radio::RadioData data) {
    data.referenceFrequency = radio::checkProgrammingData(data).referenceFrequency;
    return radio::buildRadioImage(data);
}

// Building from a range keeps zero bytes, which a conversion from a C string would stop at. It
// serves the image and the wire stream alike.
template <typename Bytes>
std::string raw(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ImageDecodeCliTest, ImageAsHexDumpAndRawBytes) {
    const radio::RadioData data = sampleData();
    dir_.write("a.dat", radio::dataFileText(data));
    const radio::RadioImage image = imageOf(data);

    const RunResult dump = zorvin({"image", "a.dat"});
    EXPECT_EQ(dump.status, 0) << dump.err;
    std::string expected;
    for (int i = 0; i < radio::imageSize; ++i) {
        char digits[4];
        // Two digits, one separator and the terminating null fill the four characters exactly. The
        // newline replaces the space after every sixteenth byte, at i = 15, 31 and so on up to
        // 255, so the dump also ends with one.
        std::snprintf(digits, sizeof digits, "%02X%c", image[i], i % 16 == 15 ? '\n' : ' ');
        expected += digits;
    }
    EXPECT_EQ(dump.out, expected);
    // Sixteen bytes take 32 digits and 15 spaces, 47 characters. The expected dump above follows
    // buildRadioImage, so only this literal notices when the image layout itself changes.
    EXPECT_EQ(dump.out.substr(0, 47), "21 1F 80 18 62 03 2D 05 18 06 00 00 00 00 81 AA");

    EXPECT_EQ(zorvin({"image", "a.dat", "-o", "a.bin"}).status, 0);
    EXPECT_EQ(dir_.contents("a.bin"), raw(image));
    EXPECT_EQ(zorvin({"image", "--wire", "a.dat", "-o", "w.bin"}).status, 0);
    EXPECT_EQ(dir_.contents("w.bin"), raw(radio::encodeImageForWire(image)));
    // Without -o the program prints a hex dump; "-o -" sends the raw bytes to standard output
    // instead.
    const RunResult toStdout = zorvin({"image", "a.dat", "-o", "-", "--wire"});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, raw(radio::encodeImageForWire(image)));

    const RunResult wireDump = zorvin({"image", "a.dat", "--wire"});
    // A block opens with three bytes, here 10 20 30, and then carries each image byte as two: a
    // high nibble tagged 0x40 and a low nibble tagged 0x50. The image's first byte 21 thus travels
    // as 42 51, and 1F as 41 5F.
    EXPECT_EQ(wireDump.out.substr(0, 47), "10 20 30 42 51 41 5F 48 50 41 58 46 52 40 53 42");
    // The stream is 16 blocks of 35 bytes, 560 in all, which makes 35 dump rows of 16.
    EXPECT_EQ(std::count(wireDump.out.begin(), wireDump.out.end(), '\n'), 35);
}

// Each kind of check failure has its own status: 3 for no channel, 4 for no common reference
// frequency, 5 for a frequency out of range. These stay apart from 1 for failing files and 2 for
// wrong usage.
TEST_F(ImageDecodeCliTest, CheckFailuresExitWithTheirStatus) {
    struct Case {
        const char* name;
        radio::RadioData data;
        int status;
        std::string message;
    };
    radio::RadioData empty = startUpData();
    radio::RadioData offGrid = startUpData();
    offGrid.channel(1).rxFrequency = 450.0;
    // Channel 1 at 450.0 is acceptable alone. A second channel only 2.5 kHz away leaves no
    // reference that fits both, and the message names channel 2.
    offGrid.channel(2).rxFrequency = 450.0025;
    radio::RadioData rxOutside = startUpData();
    // This is 12.5 kHz below the lower limit of 402 MHz.
    rxOutside.channel(4).rxFrequency = 401.9875;
    radio::RadioData txOutside = startUpData();
    // The band selects the permitted range, here 136 to 175 MHz. All frequencies set below lie
    // inside it except the transmit frequency of channel 3, 12.5 kHz too high, so the message can
    // only be about that one.
    txOutside.band = Band::Vhf;
    txOutside.channel(1).rxFrequency = 150.0;
    txOutside.channel(3).rxFrequency = 160.0;
    txOutside.channel(3).txFrequency = 175.0125;
    const std::vector<Case> cases = {
        {"empty", empty, 3, "zorvin image: x.dat: At least one channel must be programmed\n"},
        {"off grid", offGrid, 4,
         "zorvin image: x.dat: channel 2: Common Reference Frequency could not be found\n"},
        {"rx outside", rxOutside, 5,
         "zorvin image: x.dat: channel 4: RX frequency is out of range [402-512] MHz\n"},
        {"tx outside", txOutside, 5,
         "zorvin image: x.dat: channel 3: TX frequency is out of range [136-175] MHz\n"},
    };
    for (const Case& c : cases) {
        dir_.write("x.dat", radio::dataFileText(c.data));
        const RunResult run = zorvin({"image", "x.dat", "-o", "x.bin"});
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.message) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        // A refused image must not leave even an empty output file behind.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "x.bin")) << c.name;
    }
}

TEST_F(ImageDecodeCliTest, FailuresAndWrongUsage) {
    dir_.write("not.dat", "ZORVINB\r\n 1 \r\n");
    const RunResult notData = zorvin({"image", "not.dat"});
    EXPECT_EQ(notData.status, 1);
    EXPECT_EQ(notData.err, "zorvin image: not.dat: This is not data file of ZORVIN radio\n");

    const RunResult missing = zorvin({"image", "none.dat"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.dat"), std::string::npos) << missing.err;

    dir_.write("a.dat", radio::dataFileText(sampleData()));
    // A missing output directory is not created; the failed write counts as a file error, status
    // 1.
    EXPECT_EQ(zorvin({"image", "a.dat", "-o", "nodir/a.bin"}).status, 1);
    dir_.write("short.bin", std::string(255, '\0'));
    const RunResult shortImage = zorvin({"decode", "--image", "short.bin", "-o", "b.dat"});
    EXPECT_EQ(shortImage.status, 1);
    EXPECT_EQ(shortImage.err,
              "zorvin decode: short.bin: a radio image is 256 bytes, this file has 255\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "b.dat"));
    // The message must give the true size. Kept in 16 bits, 70,000 would show as 4464.
    dir_.write("long.bin", std::string(70'000, '\0'));
    EXPECT_EQ(zorvin({"decode", "--image", "long.bin", "-o", "b.dat"}).err,
              "zorvin decode: long.bin: a radio image is 256 bytes, this file has 70000\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "b.dat"));

    for (const Arguments& args :
         std::vector<Arguments>{{"image"},
                                {"image", "a.dat", "b.dat"},
                                {"image", "a.dat", "-o"},
                                {"image", "a.dat", "-x"},
                                {"image", "a.dat", "-o", "x", "-o", "y"},
                                {"decode", "w.bin"},
                                {"decode", "-o", "b.dat"},
                                {"decode", "--wire", "w.bin", "-o", "b.dat"}}) {
        // w.bin and b.dat do not exist in this test, so status 2 rather than 1 also shows that the
        // arguments are judged before any file is opened.
        const RunResult run = zorvin(args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        // One line saying what was wrong, then where to look.
        const std::string tryLine = "\nTry 'zorvin " + args.front() + " --help'.\n";
        // tryLine begins with a newline, so the first newline in the message must be that one,
        // which leaves a single line before it. For "zorvin image: missing FILE" it is at position
        // 26.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - tryLine.size()) << run.err;
        EXPECT_TRUE(run.err.ends_with(tryLine)) << run.err;
    }
    for (const Arguments& args :
         std::vector<Arguments>{{"image", "--help"}, {"decode", "--help"}}) {
        const RunResult run = zorvin(args);
        EXPECT_EQ(run.status, 0) << testing::PrintToString(args);
        EXPECT_NE(run.out.find("Usage: zorvin"), std::string::npos) << testing::PrintToString(args);
    }
}

TEST_F(ImageDecodeCliTest, DecodeGivesBackTheDataFile) {
    const std::string file = radio::dataFileText(sampleData());
    dir_.write("a.dat", file);
    // Later steps read these files, so a failure here ends the test at once.
    ASSERT_EQ(zorvin({"image", "a.dat", "--wire", "-o", "w.bin"}).status, 0);
    ASSERT_EQ(zorvin({"image", "a.dat", "-o", "i.bin"}).status, 0);

    const RunResult fromWire = zorvin({"decode", "w.bin", "-o", "b.dat"});
    EXPECT_EQ(fromWire.status, 0) << fromWire.err;
    EXPECT_EQ(dir_.contents("b.dat"), file);
    const RunResult fromImage = zorvin({"decode", "--image", "i.bin", "-o", "c.dat"});
    EXPECT_EQ(fromImage.status, 0) << fromImage.err;
    EXPECT_EQ(dir_.contents("c.dat"), file);

    // Blocks 1 to 7 hold everything that Read uses.
    const std::string wire = dir_.contents("w.bin");
    // Seven blocks are 245 bytes, which decode accepts only with --lenient.
    dir_.write("seven.bin", wire.substr(0, 7 * radio::wireBlockSize));
    EXPECT_EQ(zorvin({"decode", "seven.bin", "-o", "d.dat", "--lenient"}).status, 0);
    EXPECT_EQ(dir_.contents("d.dat"), file);
}

TEST_F(ImageDecodeCliTest, DecodeRefusesAStreamThatIsNotWholeAndRight) {
    dir_.write("a.dat", radio::dataFileText(sampleData()));
    ASSERT_EQ(zorvin({"image", "a.dat", "--wire", "-o", "w.bin"}).status, 0);
    const std::string wire = dir_.contents("w.bin");
    // Gives a copy of the good stream with one byte replaced. Positions count from 0 while the
    // messages count from 1, so position 8 * 35 + 1 = 281 is reported as byte 282.
    const auto changed = [&wire](size_t position, char byte) {
        std::string s = wire;
        s[position] = byte;
        return s;
    };
    // The size is judged before the content, and the first wrong byte is the one named. Within a
    // block, offsets 0 to 2 come before the nibbles, then odd offsets hold high nibbles and even
    // ones low; position 559 is offset 34 of block 16, a low nibble.
    const struct {
        const char* name;
        std::string stream;
        std::string says;
    } cases[] = {
        {"empty", "", "a wire stream is 560 bytes, this file has 0"},
        {"seven blocks", wire.substr(0, 7 * radio::wireBlockSize),
         "a wire stream is 560 bytes, this file has 245"},
        {"one byte more", wire + '\x50', "a wire stream is 560 bytes, this file has 561"},
        // Read whole, so the message names the real size (issue 20).
        {"70,000 bytes", wire + std::string(70'000 - 560, '\x50'),
         "a wire stream is 560 bytes, this file has 70000"},
        {"beyond the read limit", std::string(16 * 1024 * 1024 + 1, '\x10'),
         "16777217 bytes, more than the limit of 16777216 bytes (16 MiB) of a file read"},
        {"random bytes", std::string(560, '\xA7'),
         "byte 1 of 560 (block 1) is 0xA7, not the address byte 0x10"},
        {"a high nibble untagged", changed(3, '\x02'),
         "byte 4 of 560 (block 1) is 0x02, not a high nibble 0x40 to 0x4F"},
        {"block 9 with the address of block 10", changed(8 * 35 + 1, '\x29'),
         "byte 282 of 560 (block 9) is 0x29, not the address byte 0x28"},
        {"the last low nibble tagged high", changed(559, '\x4F'),
         "byte 560 of 560 (block 16) is 0x4F, not a low nibble 0x50 to 0x5F"},
    };
    for (const auto& c : cases) {
        dir_.write("bad.bin", c.stream);
        const RunResult run = zorvin({"decode", "bad.bin", "-o", "out.dat"});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, "zorvin decode: bad.bin: " + c.says + "\n") << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.dat")) << c.name;
    }

    // Leniently, tags are not looked at: each nibble byte gives its low four bits.
    dir_.write("retagged.bin", changed(4, static_cast<char>(0xA0 | (wire[4] & 0x0F))));
    // The byte at position 4 was 0x51 and is now 0xA1. Its low four bits are still 1, so the
    // decoded byte stays 0x21 and the file comes out unchanged.
    const RunResult lenient = zorvin({"decode", "retagged.bin", "-o", "out.dat", "--lenient"});
    EXPECT_EQ(lenient.status, 0) << lenient.err;
    EXPECT_EQ(dir_.contents("out.dat"), dir_.contents("a.dat"));

    // The combination is refused as wrong usage, status 2, before the 560 bytes of w.bin could be
    // refused as an image of the wrong size.
    const RunResult imageToo = zorvin({"decode", "--image", "w.bin", "-o", "x.dat", "--lenient"});
    EXPECT_EQ(imageToo.status, 2);
    EXPECT_NE(imageToo.err.find("--lenient is for a wire stream"), std::string::npos)
        << imageToo.err;
}

TEST_F(ImageDecodeCliTest, ShortWireStreamLosesItsTail) {
    const radio::RadioData data = sampleData();
    dir_.write("a.dat", radio::dataFileText(data));
    ASSERT_EQ(zorvin({"image", "a.dat", "--wire", "-o", "w.bin"}).status, 0);
    // Two blocks: the common data and channels 1 to 4's receive blocks only.
    dir_.write("two.bin", dir_.contents("w.bin").substr(0, 2 * radio::wireBlockSize));
    EXPECT_EQ(zorvin({"decode", "two.bin", "-o", "e.dat", "--lenient"}).status, 0);

    // What the two blocks do not carry is expected at its start-up value, including channel 1's
    // transmit frequency and time-out switch and the whole of channel 6.
    radio::RadioData expected = startUpData();
    expected.common = data.common;
    expected.channel(1).rxFrequency = 450.0;
    // Its missing tone block reads as zero bytes: code 0 is the CTCSS tone 250.3 Hz.
    expected.channel(1).rxToneType = expected.channel(1).txToneType = ToneType::Ctcss;
    expected.channel(1).rxToneIndex = expected.channel(1).txToneIndex = 38;
    EXPECT_EQ(dir_.contents("e.dat"), radio::dataFileText(expected));

    dir_.write("none.bin", "");
    // Strict decoding refuses an empty file, but leniently it counts as a stream whose blocks are
    // all missing.
    EXPECT_EQ(zorvin({"decode", "none.bin", "-o", "f.dat", "--lenient"}).status, 0);
    // With every byte read as zero no channel has a frequency, so the tones keep their start-up
    // values, unlike those of the programmed channel 1 above.
    radio::RadioData nothing = startUpData();
    nothing.band = Band::Vhf;  // a band byte of 0 is not the Uhf code
    EXPECT_EQ(dir_.contents("f.dat"), radio::dataFileText(nothing));
}

}  // namespace

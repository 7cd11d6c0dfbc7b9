// The progress of program and read on standard error, on a terminal and
// elsewhere.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/program_progress.h"
#include "cli/read_progress.h"
#include "kit/written_text.h"
#include "platform/clock.h"

namespace cli {
namespace {

using std::chrono::seconds;

// Two ports at the same pace, the second failing after its first pass; the
// clock moves a second with each block.
void programTwoPorts(std::FILE* stream, bool terminal) {
    // This clock moves only when advanced, which makes the elapsed and remaining times in the
    // expected text exact.
    platform::VirtualClock clock;
    ProgramProgressView view(clock, 2, stream, terminal);
    for (int pass = 1; pass <= 3; ++pass) {
        for (int block = 15; block <= 16; ++block) {
            clock.advance(seconds(1));
            view.update(0, pass, block);
            // Port 1 repeats the block port 0 has just reported, then falls silent after pass 1.
            // Neither the repeat nor the silence may add output.
            if (pass == 1) view.update(1, pass, block);
        }
    }
    view.end();
}

TEST(TransferProgressViewsTest, ProgramShowsTheMostAdvancedPortOnce) {
    EXPECT_EQ(testkit::writtenText([](std::FILE* s) { programTwoPorts(s, false); }),
              "pass 1 of 100 sent\npass 2 of 100 sent\npass 3 of 100 sent\n");
    // A block counts 35 bytes, 56000 / (100 * 16). Pass 2, block 15 is the 31st block, so 31 * 35
    // = 1085 bytes after 3 seconds. The time left is 3 * 54915 / 1085, about 151.8 seconds, shown
    // as 2:32.
    EXPECT_EQ(testkit::writtenText([](std::FILE* s) { programTwoPorts(s, true); }),
              "\rpass 1 of 100, 525 of 56000 bytes, 0:01 elapsed, 1:46 left"
              "\rpass 1 of 100, 560 of 56000 bytes, 0:02 elapsed, 3:18 left"
              "\rpass 2 of 100, 1085 of 56000 bytes, 0:03 elapsed, 2:32 left"
              "\rpass 2 of 100, 1120 of 56000 bytes, 0:04 elapsed, 3:16 left"
              "\rpass 3 of 100, 1645 of 56000 bytes, 0:05 elapsed, 2:46 left"
              "\rpass 3 of 100, 1680 of 56000 bytes, 0:06 elapsed, 3:14 left\n");
}

TEST(TransferProgressViewsTest, ReadTellsTheBeginningAndTheEndOrUpdatesOneLine) {
    const auto read = [](bool terminal) {
        return testkit::writtenText([terminal](std::FILE* s) {
            platform::VirtualClock clock;
            ReadProgressView view(clock, s, terminal);
            // Off a terminal, 4 triggers the first message, 5 prints nothing and 256 triggers the
            // last.
            for (int done : {4, 5, 256}) {
                clock.advance(seconds(1));
                view.update(done, 256);
            }
            view.end();
        });
    };
    EXPECT_EQ(read(false), "receiving\n256 bytes received\n");
    // The time left is rounded up: 5 bytes in 2 seconds leave 2 * 251 / 5 = 100.4 seconds, shown
    // as 1:41.
    EXPECT_EQ(read(true),
              "\r4 of 256 bytes, 0:01 elapsed, 1:03 left"
              "\r5 of 256 bytes, 0:02 elapsed, 1:41 left"
              "\r256 of 256 bytes, 0:03 elapsed, 0:00 left\n");
}

}  // namespace
}  // namespace cli

/*
 * Checks the one-line progress text against snapshots built by programProgress and readProgress.
 * The expected strings round elapsed time down to whole seconds and the time left up.
 */
#include "link/transfer_progress.h"

#include <gtest/gtest.h>

namespace radiolink {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(TransferProgressTest, PassBytesTimeTakenAndTimeLeftAtThePaceSoFar) {
    // In the first case 192 ms for 35 bytes leaves 192 * 55965 / 35 = 307008 ms, shown as 5:08,
    // while 307584 ms elapsed shows as 5:07. Minutes run past 59, so 3725 s is 62:05.
    const struct {
        TransferProgress progress;
        const char* text;
    } cases[] = {
        {programProgress(1, 1, milliseconds(192)),
         "pass 1 of 100, 35 of 56000 bytes, 0:00 elapsed, 5:08 left"},
        {programProgress(12, 16, seconds(37)),
         "pass 12 of 100, 6720 of 56000 bytes, 0:37 elapsed, 4:32 left"},
        {programProgress(100, 16, milliseconds(307584)),
         "pass 100 of 100, 56000 of 56000 bytes, 5:07 elapsed, 0:00 left"},
        {readProgress(4, 256, milliseconds(3022)), "4 of 256 bytes, 0:03 elapsed, 3:11 left"},
        {readProgress(256, 256, seconds(4)), "256 of 256 bytes, 0:04 elapsed, 0:00 left"},
        {readProgress(0, 256, seconds(2)), "0 of 256 bytes, 0:02 elapsed, -:-- left"},
        {programProgress(100, 16, seconds(3725)),
         "pass 100 of 100, 56000 of 56000 bytes, 62:05 elapsed, 0:00 left"},
    };
    for (const auto& c : cases) EXPECT_EQ(progressText(c.progress), c.text);
}

}  // namespace
}  // namespace radiolink

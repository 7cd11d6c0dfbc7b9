#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kit/written_text.h"

namespace cli {
namespace {

TEST(ProgressLineTest, EachTextReplacesTheLastInPlaceAndTheEndMovesToANewLine) {
    const std::string written = testkit::writtenText([](std::FILE* stream) {
        ProgressLine line(stream);
        line.end();  // nothing shown yet: nothing to end
        line.show("pass 1 of 100");
        line.show("pass 2");  // shorter: the rest of the longer one is blanked
        line.show("pass 3 of 100!");
        line.end();
        line.show("next");
    });
    EXPECT_EQ(written, "\rpass 1 of 100\rpass 2       \rpass 3 of 100!\n\rnext");
}

}  // namespace
}  // namespace cli

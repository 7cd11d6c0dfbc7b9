#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace cli {
namespace {

TEST(ProgressLineTest, EachTextReplacesTheLastInPlaceAndTheEndMovesToANewLine) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    ASSERT_NE(stream, nullptr);
    {
        ProgressLine line(stream);
        line.end();  // nothing shown yet: nothing to end
        line.show("pass 1 of 100");
        line.show("pass 2");  // shorter: the rest of the longer one is blanked
        line.show("pass 3 of 100!");
        line.end();
        line.show("next");
    }
    std::fclose(stream);
    const std::string written(buffer, size);
    std::free(buffer);
    EXPECT_EQ(written, "\rpass 1 of 100\rpass 2       \rpass 3 of 100!\n\rnext");
}

}  // namespace
}  // namespace cli

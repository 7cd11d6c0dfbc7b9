/*
 * Checks that a temporary file's name is built from a process id and a count, and that parsing
 * returns the id only for names of that form.
 */
#include "platform/temporary_files.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TemporaryFilesTest, NamesTellTheirMaker) {
    EXPECT_EQ(temporaryFileName(77, 3), ".zorvin-77-3.tmp");
    // Among the refused names, 99999999999 is all digits but too large for a 32-bit pid_t, which
    // ends at 2147483647.
    const struct {
        const char* name;
        pid_t maker;  // 0: not a temporary file's name
    } cases[] = {
        {".zorvin-77-3.tmp", 77},
        {".zorvin-123456-0.tmp", 123456},
        {"zorvin-77-3.tmp", 0},
        {".zorvin-77-3.tmpx", 0},
        {".zorvin-77.tmp", 0},
        {".zorvin-77-.tmp", 0},
        {".zorvin--3.tmp", 0},
        {".zorvin-7a-3.tmp", 0},
        {".zorvin-77-3b.tmp", 0},
        {".zorvin-0-3.tmp", 0},
        {".zorvin--77-3.tmp", 0},
        {".zorvin-99999999999-3.tmp", 0},
        {"X.DAT", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(temporaryFileMaker(c.name), c.maker) << c.name;
}

}  // namespace
}  // namespace platform

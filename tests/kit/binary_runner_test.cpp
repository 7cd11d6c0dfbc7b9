/*
 * Runs real programs through runBinary, once with success and once with a path that does not
 * exist. Together the tests cover the passing of arguments and directory, and the result of a
 * failed start.
 */
#include "kit/binary_runner.h"

#include <gtest/gtest.h>

#include "kit/test_directory.h"
#include "radio/data_file.h"
#include "radio/radio_data.h"

namespace testkit {
namespace {

TEST(BinaryRunnerTest, ArgumentsReachTheProgramAsGivenInTheDirectoryGiven) {
    TestDirectory dir;
    // Blanks, quotes and a shell's special characters belong to the name.
    const std::string name = "it's a \"radio\" $HOME;.dat";
    dir.write(name, radio::dataFileText(radio::RadioData{}));
    // The name is relative, so a clean exit needs both the working directory and the unsplit
    // argument to be right.
    const RunResult r = runZorvin({"report", name}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("ZORVIN U"), std::string::npos) << r.out;
}

TEST(BinaryRunnerTest, AProgramThatCannotStartSaysSo) {
    TestDirectory dir;
    const std::string missing = (dir / "no-such-program").string();
    const RunResult r = runBinary(missing, {}, dir.path());
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.out, "");
    // The message comes from runBinary itself, as no program ran to write one.
    EXPECT_NE(r.err.find("cannot start " + missing), std::string::npos) << r.err;
}

}  // namespace
}  // namespace testkit

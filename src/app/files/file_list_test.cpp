/*
 * Tests the listing, choosing and deleting of data files, first on a real directory and then on a
 * fake file system with injected failures. Keys are queued before a command starts and are taken
 * by its boxes in turn, so their number and order must match the boxes that appear. Several tests
 * end by checking that no key is left over and that window handle 1 is free again, meaning that
 * all windows were closed.
 */
#include "app/files/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/file_command_fixture.h"
#include "ui/keys.h"

namespace app {
namespace {

using platform::Condition;
using testkit::FileOperation;

class FileListOnDisk : public ::testing::Test, protected testkit::RealFiles {
  protected:
    // The data file names in the directory's own order.
    std::vector<std::string> dataFilesInDirectoryOrder() {
        std::vector<std::string> names = dir.entries();
        // Only the pattern is applied here, so a directory with a matching name stays in the
        // result and a test that creates one must remove it.
        std::erase_if(names,
                      [](const std::string& n) { return !platform::matchesPattern("*.dat", n); });
        return names;
    }

    testkit::FileCommandFixture f{files};
};

TEST_F(FileListOnDisk, AtMost120NamesInTheDirectorysOrder) {
    // Odd numbers get ".DAT" and even ones ".dat", so a search that minds letter case would find
    // only 65 of the 130.
    for (int i = 1; i <= 130; ++i)
        dir.write("F" + std::to_string(i) + (i % 2 ? ".DAT" : ".dat"), "");
    dir.write("NOTES.TXT", "");
    // This name matches the pattern but is a directory, and so must not be listed.
    std::filesystem::create_directory(dir / "SUB.DAT");
    std::vector<std::string> names;
    ASSERT_TRUE(listDataFiles(files, names).ok());
    std::vector<std::string> expected = dataFilesInDirectoryOrder();
    std::erase(expected, "SUB.DAT");
    ASSERT_EQ(expected.size(), 130u);
    // The expected names are cut without sorting, because the limit applies in the directory's own
    // order.
    expected.resize(120);
    EXPECT_EQ(names, expected);

    // End jumps to the last entry of the list box: the 120th name.
    f.press(ui::keyEnd);
    f.press(ui::keyEnter);
    EXPECT_EQ(chooseDataFile(f.tk, files), expected[119]);
}

TEST_F(FileListOnDisk, ACancelledListLeavesAnEmptyName) {
    dir.write("A.DAT", "");
    f.press(ui::keyEsc);
    EXPECT_EQ(chooseDataFile(f.tk, files), "");
}

TEST_F(FileListOnDisk, DeleteRemovesTheChosenFileAfterOk) {
    dir.write("A.DAT", "a");
    dir.write("B.DAT", "b");
    // The order on disk is not known beforehand, so the names are read back to learn which one the
    // list box offers first.
    const std::string first = dataFilesInDirectoryOrder()[0];
    const std::string second = dataFilesInDirectoryOrder()[1];

    f.press(ui::keyEnter);  // the first name
    f.press(ui::keyEsc);    // Esc is Cancel in the confirmation
    deleteDataFile(f.app);
    EXPECT_TRUE(f.shown("....Loading file names...."));
    EXPECT_TRUE(f.shown("Do you really want to delete " + first + " ?"));
    EXPECT_EQ(dir.entries().size(), 2u);

    // Nothing was deleted in the first round, so the same name heads the list again; this time the
    // second Enter confirms.
    f.press(ui::keyEnter);
    f.press(ui::keyEnter);  // OK
    deleteDataFile(f.app);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{second});
    EXPECT_EQ(f.tk.free_window_handle(), 1);

    f.press(ui::keyEnter);
    f.press(ui::keyEnter);
    deleteDataFile(f.app);
    EXPECT_TRUE(dir.entries().empty());
    EXPECT_TRUE(f.scriptDone());
}

TEST_F(FileListOnDisk, AnEmptyDirectoryHasNoDataFile) {
    dir.write("display.cfg", " 0 \r\n");
    EXPECT_EQ(chooseDataFile(f.tk, files), "NO FILE");

    // This Enter closes the message, as no list box appears for an empty directory.
    f.press(ui::keyEnter);
    deleteDataFile(f.app);
    EXPECT_TRUE(f.shown("No data file exist"));
    EXPECT_TRUE(f.scriptDone());
    EXPECT_EQ(f.tk.free_window_handle(), 1) << "the progress notice is closed";
    EXPECT_EQ(dir.entries().size(), 1u);
}

TEST(FileListWithFaults, AFailedSearchOrDeleteEndsTheCommand) {
    const struct {
        FileOperation operation;
        Condition condition;
        const char* message;  // none for a silent end
    } cases[] = {
        {FileOperation::List, Condition::NotReady, "Disk is not ready"},
        {FileOperation::List, Condition::AccessDenied, "Disk is write-protected"},
        {FileOperation::List, Condition::Other, nullptr},
        {FileOperation::Remove, Condition::NotReady, "Disk is not ready"},
        {FileOperation::Remove, Condition::AccessDenied, "Disk is write-protected"},
        {FileOperation::Remove, Condition::Other, nullptr},
    };
    // The keys needed depend on the case. A failed search shows no list, so at most the message
    // takes a key; a failed delete first needs one Enter for the list and one for the
    // confirmation.
    for (const auto& c : cases) {
        testkit::FakeFileSystem files;
        files.put("A.DAT", "a");
        testkit::FileCommandFixture f{files};
        files.failNext(c.operation, c.condition);
        if (c.operation == FileOperation::Remove) {
            f.press(ui::keyEnter);
            f.press(ui::keyEnter);
        }
        // A condition without a message opens no box, and an extra Enter would be left in the
        // script.
        if (c.message) f.press(ui::keyEnter);
        deleteDataFile(f.app);
        if (c.message) {
            EXPECT_TRUE(f.shown(c.message)) << c.message;
        }
        // A search that failed must not be reported as an empty directory.
        EXPECT_FALSE(f.shown("No data file exist"));
        EXPECT_TRUE(f.scriptDone());
        EXPECT_EQ(f.tk.free_window_handle(), 1);
        // The file must survive in every case, whether the command ended before the delete or the
        // delete itself failed.
        EXPECT_NE(files.find("A.DAT"), nullptr);
    }
}

}  // namespace
}  // namespace app

#pragma once
// For the file commands' tests: a test App at its start-up data, over a
// directory of real files or an in-memory one with injectable faults.

#include <string>

#include "kit/fake_file_system.h"
#include "kit/test_app.h"
#include "kit/test_directory.h"
#include "platform/file_system.h"

namespace testkit {

// The App over `directory`, which outlives it.
class FileCommandFixture : public TestApp {
  public:
    explicit FileCommandFixture(platform::FileSystem& directory) : TestApp({.files = &directory}) {
        radio::resetRadioData(app.radio, app.session);
    }

    // Keys for the scripted user.
    void type(const std::string& text) { console.typeText(text); }
    void press(const std::string& key) { console.pressKey(key); }
    bool shown(const std::string& text) const { return console.everShown(text); }
    bool scriptDone() const { return console.scriptDone(); }
};

// Over a new empty directory of real files.
struct RealFiles {
    TestDirectory dir;
    std::unique_ptr<platform::FileSystem> system = platform::systemFileSystem(dir.path().string());
    platform::FileSystem& files = *system;
};

// Over an in-memory directory.
struct FakeFiles {
    FakeFileSystem files;
};

}  // namespace testkit

#pragma once
// For the file commands' tests: an App on a headless console with a fake
// printer and fake serial ports, over a directory of real files or an
// in-memory one with injectable faults.

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "kit/fake_file_system.h"
#include "kit/fake_printer.h"
#include "kit/fake_serial_port.h"
#include "kit/headless_console.h"
#include "kit/test_directory.h"
#include "platform/clock.h"
#include "platform/posix_file_system.h"
#include "ui/toolkit.h"

namespace testkit {

// The App's services that the file commands use, over `files`.
class FileCommandFixture {
  public:
    explicit FileCommandFixture(platform::FileSystem& files)
        : app{{}, {}, 0, {}, tk, clock, files, printer, serial} {
        radio::resetRadioData(app.radio, app.session);
    }

    // Keys for the scripted user.
    void type(const std::string& text) { console.typeText(text); }
    void press(const std::string& key) { console.pressKey(key); }
    bool shown(const std::string& text) const { return console.everShown(text); }
    bool scriptDone() const { return console.scriptDone(); }

    HeadlessConsole console;
    ui::Toolkit tk{console};
    platform::VirtualClock clock;
    FakePrinter printer;
    FakeSerialPorts serial;
    app::App app;
};

// Over a new empty directory of real files.
struct RealFiles {
    TestDirectory dir;
    platform::PosixFileSystem files{dir.path().string()};
};

// Over an in-memory directory.
struct FakeFiles {
    FakeFileSystem files;
};

}  // namespace testkit

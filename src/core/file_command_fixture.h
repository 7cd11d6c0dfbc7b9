#pragma once
// For the file commands' tests: an App on a headless console with a fake
// printer and fake serial ports, over a directory of real files or an
// in-memory one with injectable faults.

#include <gtest/gtest.h>

#include <string>

#include "core/app.h"
#include "platform/clock.h"
#include "platform/fake_file_system.h"
#include "platform/fake_printer.h"
#include "platform/fake_serial_port.h"
#include "platform/headless_console.h"
#include "platform/posix_file_system.h"
#include "platform/test_directory.h"
#include "ui/toolkit.h"

namespace core {

// The App's services that the file commands use, over `files`.
class FileCommandFixture {
  public:
    explicit FileCommandFixture(platform::FileSystem& files)
        : app{{}, {}, 0, {}, tk, clock, files, printer, serial} {
        resetRadioData(app.radio, app.session);
    }

    // Keys for the scripted user.
    void type(const std::string& text) { console.typeText(text); }
    void press(const std::string& key) { console.pressKey(key); }
    bool shown(const std::string& text) const { return console.everShown(text); }
    bool scriptDone() const { return console.scriptDone(); }

    platform::HeadlessConsole console;
    ui::Toolkit tk{console};
    platform::VirtualClock clock;
    platform::FakePrinter printer;
    platform::FakeSerialPorts serial;
    App app;
};

// Over a new empty directory of real files.
struct RealFiles {
    platform::TestDirectory dir;
    platform::PosixFileSystem files{dir.path().string()};
};

// Over an in-memory directory.
struct FakeFiles {
    platform::FakeFileSystem files;
};

}  // namespace core

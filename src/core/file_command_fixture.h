#pragma once
// For the file commands' tests: an App on a headless console with a fake
// printer, over a directory of real files or an in-memory one with injectable
// faults, and a record of every screen the user was shown.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/app.h"
#include "platform/clock.h"
#include "platform/fake_file_system.h"
#include "platform/fake_printer.h"
#include "platform/headless_console.h"
#include "platform/posix_file_system.h"
#include "platform/test_directory.h"
#include "ui/toolkit.h"

namespace core {

// Passes everything to a headless console and keeps each presented screen.
class RecordingConsole final : public platform::Console {
  public:
    platform::HeadlessConsole script;

    // Whether any screen shown so far held `text` on one row.
    bool shown(const std::string& text) const {
        for (const platform::ScreenImage& image : screens_) {
            for (int r = 1; r <= platform::screenRows; ++r) {
                if (rowOf(image, r).find(text) != std::string::npos) return true;
            }
        }
        return false;
    }

    const platform::InputEvent* peek() override { return script.peek(); }
    void pop() override { script.pop(); }
    void waitForInput() override { script.waitForInput(); }
    void present(const platform::ScreenImage& image) override {
        screens_.push_back(image);
        script.present(image);
    }
    void bell() override { script.bell(); }
    void tone(int hertz, int milliseconds) override { script.tone(hertz, milliseconds); }
    bool mouseAvailable() override { return script.mouseAvailable(); }

  private:
    static std::string rowOf(const platform::ScreenImage& image, int row) {
        std::string s;
        for (int c = 1; c <= platform::screenColumns; ++c)
            s += static_cast<char>(image.at(row, c).character);
        return s;
    }

    std::vector<platform::ScreenImage> screens_;
};

// The App's services that the file commands use, over `files`.
class FileCommandFixture {
  public:
    explicit FileCommandFixture(platform::FileSystem& files)
        : app{{}, {}, 0, {}, tk, clock, files, printer, serialStandIn()} {
        resetRadioData(app.radio, app.session);
    }

    // Keys for the scripted user.
    void type(const std::string& text) { console.script.typeText(text); }
    void press(const std::string& key) { console.script.pressKey(key); }
    bool shown(const std::string& text) const { return console.shown(text); }
    bool scriptDone() const { return console.script.scriptDone(); }

    RecordingConsole console;
    ui::Toolkit tk{console};
    platform::VirtualClock clock;
    platform::FakePrinter printer;
    App app;

  private:
    // The file commands never reach the serial ports; the App only needs
    // something to refer to.
    static platform::SerialPorts& serialStandIn() {
        alignas(std::max_align_t) static unsigned char unused[64];
        return *reinterpret_cast<platform::SerialPorts*>(unused);
    }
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

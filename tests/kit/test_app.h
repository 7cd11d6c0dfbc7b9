#pragma once
// An App for tests: a headless console, a toolkit on it, a virtual clock, an
// in-memory directory, a printer and serial ports, all fakes owned here. A
// test that needs a service of its own (files on disk, the system's printer,
// a console of its own, ports with the simulated radio) brings it, and the
// App and the toolkit use that one; the fake of the same name stays unused.

#include "app/app.h"
#include "kit/fake_file_system.h"
#include "kit/fake_printer.h"
#include "kit/fake_serial_port.h"
#include "kit/headless_console.h"
#include "platform/clock.h"
#include "ui/menu.h"
#include "ui/toolkit.h"

namespace testkit {

// The services a test brings in place of the kit's fakes; null keeps the fake.
struct BroughtServices {
    platform::Console* console = nullptr;
    platform::VirtualClock* clock = nullptr;
    platform::FileSystem* files = nullptr;
    platform::Printer* printer = nullptr;
    platform::SerialPorts* serial = nullptr;
};

// Without a menu bar, as the tests of single dialogs have it.
class TestApp {
  public:
    explicit TestApp(BroughtServices brought = {});
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    HeadlessConsole console;
    platform::VirtualClock clock;
    FakeFileSystem files;
    FakePrinter printer;
    FakeSerialPorts serial;
    ui::Toolkit tk;
    app::App app;
};

// With the main menu bar up, as the full-screen program has it.
class TestAppWithMenuBar : public TestApp {
  public:
    explicit TestAppWithMenuBar(BroughtServices brought = {});

    ui::MenuBar menubar{tk};
};

}  // namespace testkit

#include "cli/full_screen.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "app/app.h"
#include "app/application.h"
#include "cli/command_ports.h"
#include "cli/messages.h"
#include "cli/quoted_name.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "ui/menu.h"
#include "ui/toolkit.h"

namespace cli {

namespace {

// The first line of the trace that could not be written, told on standard
// error once the screen has been given back: at the end of the program, or
// before the message of a fatal stop.
class TraceStopNote {
  public:
    ~TraceStopNote() { tell(); }
    void stopped(const std::string& path, const platform::Status& failure) {
        const std::lock_guard lock(mutex_);
        text_ = traceStopText(path, failure);
    }
    void tell() {
        const std::lock_guard lock(mutex_);
        if (!text_.empty()) printError(text_);
        text_.clear();
    }

  private:
    std::mutex mutex_;
    std::string text_;
};

}  // namespace

int fullScreenCommand(const app::Settings& settings) {
    // ZORVIN_TRACE=FILE traces the serial traffic of Program and Read to FILE.
    CommandPorts ports;
    TraceStopNote traceStop;  // told after the console below is gone
    if (const char* trace = std::getenv("ZORVIN_TRACE"); trace != nullptr && *trace != '\0') {
        const std::string path = trace;
        const std::string command = "full screen --com1 " + quotedName(settings.com1Device) +
                                    " --com2 " + quotedName(settings.com2Device);
        const platform::Status traced =
            traceTo(ports, path, command, [&traceStop, path](const platform::Status& failure) {
                traceStop.stopped(path, failure);
            });
        if (!traced.ok()) {
            printError(withQuotedName(traced.reason, path));
            return 1;
        }
    }
    platform::Status status;
    std::unique_ptr<platform::Console> console = platform::openSystemConsole(status);
    if (!console) {
        printErrorAbout(status.subject, status.reason);
        return 1;
    }

    ui::Toolkit tk(*console);
    ui::MenuBar menubar(tk);
    std::unique_ptr<platform::FileSystem> files = platform::systemFileSystem();
    std::unique_ptr<platform::Printer> printer = platform::systemPrinter();
    // GCC 12 at -O2 warns that the session's file name may be used
    // uninitialised here, although every member is initialised (a false
    // positive of its aggregate initialisation with a string member).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    app::App app{{}, {}, 0, settings, tk, ports.clock, *files, *printer, ports.ports, &menubar};
#pragma GCC diagnostic pop
    // A stop with a message gives the terminal back before the message shows.
    tk.set_fatal([&console, &traceStop](const std::string& message) {
        console.reset();
        traceStop.tell();
        printError(message);
        std::exit(1);
    });

    app::runApplication(app);
    return 0;
}

}  // namespace cli

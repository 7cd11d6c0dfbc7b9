// The screen's transfers against the system's serial ports on a real
// pseudo-terminal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "app/transfer/transfer_sequences.h"
#include "kit/test_app.h"
#include "kit/test_directory.h"
#include "platform/clock.h"
#include "platform/pseudo_terminal.h"
#include "platform/termios_serial.h"
#include "ui/keys.h"

namespace app {
namespace {

// A port that a program holds is refused before the prompt, with the
// process that holds it.
TEST(TransferSequencePortTest, APortInUseIsReportedWithTheProcessThatHoldsIt) {
    platform::VirtualClock clock;
    testkit::TestDirectory lockDirectory;
    platform::TermiosSerialPorts system(clock, lockDirectory.path().string());
    std::unique_ptr<platform::PseudoTerminal> pty;
    const platform::Status made = platform::openPseudoTerminal(clock, pty);
    ASSERT_TRUE(made.ok()) << made.reason;
    std::unique_ptr<platform::SerialPort> held;
    const platform::Status opened = system.open(pty->slavePath(), held);
    ASSERT_TRUE(opened.ok()) << opened.reason;

    testkit::TestAppWithMenuBar program{{.clock = &clock, .serial = &system}};
    App& app = program.app;
    radio::resetRadioData(app.radio, app.session);
    app.settings.com1Device = pty->slavePath();
    app.session.comPortsPresent = 1;
    app.session.comPort = 1;
    buildScreen(app, -1);
    program.console.pressKey(ui::keyEnter);  // OK on the message

    readSequence(app);

    EXPECT_TRUE(program.console.everShown("The COM port cannot be used."));
    EXPECT_TRUE(program.console.everShown(pty->slavePath() + " is in use by process " +
                                          std::to_string(getpid())));
    EXPECT_FALSE(program.console.everShown("Press the Monitor button"));
    EXPECT_TRUE(program.console.scriptDone());
}

}  // namespace
}  // namespace app

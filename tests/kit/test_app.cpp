/*
 * Binds the App and its toolkit to each brought service, or to the fake where the pointer is null.
 */
#include "kit/test_app.h"

namespace testkit {

TestApp::TestApp(BroughtServices brought)
    : tk{brought.console ? *brought.console : console},
      app{{},
          {},
          0,
          {},
          tk,
          brought.clock ? *brought.clock : clock,
          brought.files ? *brought.files : files,
          brought.printer ? *brought.printer : printer,
          brought.serial ? *brought.serial : serial} {}

TestAppWithMenuBar::TestAppWithMenuBar(BroughtServices brought) : TestApp(brought) {
    // The base is built first, so the App exists before its menu bar and gets the pointer here.
    app.menubar = &menubar;
}

}  // namespace testkit

#pragma once
// The five fixed help screens, each shown in a message box with one "OK"
// button. The caller names itself through `helpContext` before asking.

#include <optional>
#include <string>

namespace app {

struct App;
struct HelpScreen {
    std::string text;            // lines separated by "|"
    int row1, col1, row2, col2;  // interior of the box on the screen
};

// The screen that belongs to a help context (1, 2, 3, 4 or 7); none otherwise.
std::optional<HelpScreen> helpScreen(int helpContext);

// Shows the screen of `app.session.helpContext` and returns when it is closed.
void showHelp(App& app);

}  // namespace app

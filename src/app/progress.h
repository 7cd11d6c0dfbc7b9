#pragma once
// The progress notice of the long file commands, kept in `progressNotice`.

#include <string>

namespace app {

struct App;

void openProgressNotice(App& app, const std::string& line1, const std::string& line2,
                        const std::string& line3);

// Closes the notice if one is open and forgets it. After a list box has
// closed every window, this does nothing.
void closeProgressNotice(App& app);

}  // namespace app

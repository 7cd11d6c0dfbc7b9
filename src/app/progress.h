#pragma once
// The progress notice of the long commands. Its window handle is kept by the
// caller (App's `progressNotice`), since one step of a command may open the
// notice and a later step close it.

#include <cstdint>
#include <string>

namespace ui {
class Toolkit;
}

namespace app {

// Opens the notice and keeps its handle in `notice` (0 when no window was free).
void openProgressNotice(ui::Toolkit& tk, int16_t& notice, const std::string& line1,
                        const std::string& line2, const std::string& line3);

// Closes the notice if one is open and forgets it. After a list box has
// closed every window, this does nothing.
void closeProgressNotice(ui::Toolkit& tk, int16_t& notice);

}  // namespace app

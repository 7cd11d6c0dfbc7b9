#include "ui/progress_notice.h"

#include <algorithm>

namespace ui {

int progress_notice_open(Toolkit& tk, const std::string& line1, const std::string& line2,
                         const std::string& line3) {
    const int handle = tk.free_window_handle();
    if (handle == 0) return 0;
    const int lines = !line3.empty() ? 3 : !line2.empty() ? 2 : 1;
    const int longest = static_cast<int>(std::max({line1.size(), line2.size(), line3.size()}));
    const int col1 = 37 - longest / 2;
    tk.window_create_dialog(handle, 6, col1, lines + 8, 80 - col1);
    // A notice too wide for the screen is not shown; its lines must not land
    // in the window below.
    if (tk.current_window() != handle) return handle;
    const std::string* texts[] = {&line1, &line2, &line3};
    for (int i = 1; i <= lines; ++i) {
        tk.window_set_cursor(i + 1, 2);
        tk.window_write_text(4, *texts[i - 1]);
    }
    // The work that follows may read no input for a while; show it now.
    tk.present();
    return handle;
}

}  // namespace ui

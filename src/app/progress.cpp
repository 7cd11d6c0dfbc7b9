#include "app/progress.h"

#include "app/app.h"
#include "ui/progress_notice.h"

namespace app {

void openProgressNotice(App& app, const std::string& line1, const std::string& line2,
                        const std::string& line3) {
    app.progressNotice =
        static_cast<int16_t>(ui::progress_notice_open(app.tk, line1, line2, line3));
}

void closeProgressNotice(App& app) {
    // Handle 0 would close every window, so a notice that could not be
    // opened is never "closed".
    if (app.progressNotice != 0) app.tk.window_destroy(app.progressNotice);
    app.progressNotice = 0;
}

}  // namespace app

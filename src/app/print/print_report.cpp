#include "app/print/print_report.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/files/file_trap.h"
#include "app/progress.h"
#include "platform/printer.h"
#include "radio/report_lines.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace app {
namespace {

// The printer error trap, given the outcome of a print step. A failure the
// printer explains by paper out, an input/output error or a time-out ends the
// printing: ioError is set and the user is told. A failure it cannot explain
// is ignored and printing goes on.
void printerTrap(App& app, const platform::Status& status) {
    const std::optional<Notice> notice = errorTrapNotice(status);
    if (!notice) return;
    app.session.ioError = true;
    closeProgressNotice(app.tk, app.progressNotice);
    showNotice(app.tk, *notice, "Cancel");
}

// One print job from the printer test line to the end of the report. Every
// print step is skipped once ioError is set. A job that ends early (Esc, a
// fault) is still finished, so that what was printed reaches the paper and
// the printer is free for the next job.
class PrintJob {
  public:
    explicit PrintJob(App& app) : app_(app) {}
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    ~PrintJob() {
        if (open_) app_.printer.finishJob();
    }

    // Starts the job with the printer test line.
    void test() {
        const platform::Status started = app_.printer.startJob(app_.settings.printer);
        if (!started.ok()) {
            printerTrap(app_, started);
            return;
        }
        open_ = true;
        print(radio::printerTestLine);
    }

    void print(std::string_view line) {
        if (app_.session.ioError) return;
        printerTrap(app_, app_.printer.writeLine(line));
    }

    // The printer takes the finished job; a fault that shows only now (a
    // queue prints only once it has the whole job) is a print step's fault.
    void finish() {
        if (!open_ || app_.session.ioError) return;
        open_ = false;
        printerTrap(app_, app_.printer.finishJob());
    }

  private:
    App& app_;
    bool open_ = false;
};

// Takes one waiting key, if any; tells whether it was Esc.
bool escPressed(ui::Toolkit& tk) {
    return tk.keyboard_read() == ui::keyEsc;
}

constexpr int okButton = 1;
constexpr int noNameButton = 2;
constexpr int nameField = 1;

// Makes button k the default (state 2) and the other one normal.
void setDefault(ui::Toolkit& tk, int k) {
    for (int b = okButton; b <= noNameButton; ++b)
        tk.button_set_state(b, b == k ? ui::ButtonState::Default : ui::ButtonState::Normal);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The name dialog: sets fileName to the name typed, or to a single blank
// when no file-name line is to be printed (Esc, "No Name", nothing typed).
// Printing goes on in every case.
void askPrintName(App& app) {
    ui::Toolkit& tk = app.tk;
    const int handle = tk.free_window_handle();
    tk.window_create_dialog(handle, 8, 10, 12, 50);
    tk.window_draw_rule(4);
    tk.window_set_cursor(0, 7);  // the heading stands on the top frame line
    tk.window_write_text(2, "PRINT DATA UNDER FILE NAME");
    tk.window_set_cursor(2, 3);
    tk.window_write_text(2, "Enter the file name  :");
    app.session.fileName = " ";
    tk.field_create(nameField, app.session.fileName, 2, 27, 0, 0, 12, 12);
    tk.button_create(okButton, ui::ButtonState::Default, "OK", 5, 10, 5, 10,
                     ui::ButtonKind::Command);
    tk.button_create(noNameButton, ui::ButtonState::Normal, "No Name", 5, 19, 5, 19,
                     ui::ButtonKind::Command);

    int focus = 0;  // the focused button, 0 while the name field has the focus
    for (bool done = false; !done;) {
        if (focus == 0) {
            tk.dialog_wait_event(0, nameField, ui::FieldKind::Text, 0);
        } else {
            tk.dialog_wait_event(focus, 0, ui::FieldKind::NoTyping, 0);
        }
        const int event = tk.dialog_event_info(ui::EventInfo::Code);
        switch (event) {
            case ui::DialogEvent::EditField:
                focus = 0;
                break;
            case ui::DialogEvent::Esc:
                app.session.fileName = " ";
                done = true;
                break;
            case ui::DialogEvent::Enter:
            case ui::DialogEvent::Button: {
                // Both take the default first; a click then acts on the
                // button clicked.
                int chosen = 0;
                for (int b = okButton; b <= noNameButton && chosen == 0; ++b) {
                    if (tk.button_state(b) == ui::ButtonState::Default) {
                        tk.button_set_state(b, ui::ButtonState::Normal);
                        chosen = b;
                    }
                }
                if (event == ui::DialogEvent::Button)
                    chosen = tk.dialog_event_info(ui::EventInfo::Button);
                if (chosen == okButton) {
                    const std::string name = trimmed(tk.field_text(nameField));
                    app.session.fileName = name.empty() ? " " : name;
                    done = true;
                } else if (chosen == noNameButton) {
                    app.session.fileName = " ";
                    done = true;
                }
                break;
            }
            case ui::DialogEvent::Tab:
                focus = focus == noNameButton ? 0 : focus + 1;
                setDefault(tk, focus == 0 ? okButton : focus);
                break;
            case ui::DialogEvent::ShiftTab:
                if (focus == noNameButton) {
                    setDefault(tk, --focus);
                } else if (focus == okButton) {
                    focus = 0;  // OK stays the default
                }
                break;
            default:
                break;
        }
    }
    tk.window_destroy(handle);
}

}  // namespace

void printReport(App& app) {
    app.session.ioError = false;
    openProgressNotice(app.tk, app.progressNotice, "....Checking....", "Please Wait", "");
    PrintJob job(app);
    job.test();
    if (app.session.ioError) return;  // the trap has closed the notice and told the user
    closeProgressNotice(app.tk, app.progressNotice);

    askPrintName(app);

    openProgressNotice(app.tk, app.progressNotice, "....Printing....", "Please Wait",
                       "< ESC : Abort >");
    const std::vector<std::vector<std::string>> blocks =
        radio::reportBlocks(app.radio, app.session.fileName);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // What was printed stays; the job is finished with it.
        if (i > 0 && escPressed(app.tk)) {
            closeProgressNotice(app.tk, app.progressNotice);
            return;
        }
        for (const std::string& line : blocks[i]) job.print(line);
        if (app.session.ioError) return;
    }
    job.finish();
    if (!app.session.ioError) closeProgressNotice(app.tk, app.progressNotice);
}

}  // namespace app

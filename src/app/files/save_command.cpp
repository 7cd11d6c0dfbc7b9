#include "app/files/save_command.h"

#include <memory>

#include "app/app.h"
#include "app/files/display_setting.h"
#include "app/files/file_trap.h"
#include "app/files/save_name.h"
#include "app/help_screens.h"
#include "app/progress.h"
#include "radio/data_file.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace app {

namespace {

constexpr int16_t displaySettingContext = 100;
constexpr int16_t saveHelpContext = 7;

// The dialog's command buttons; the name field is field 1.
constexpr int okButton = 1;
constexpr int cancelButton = 2;
constexpr int helpButton = 3;
constexpr int nameField = 1;

// The save error trap: the message of a disk condition, or else the
// system's reason for the failure, then `ioError`. The writer is dropped by
// the caller, which leaves any older file as it was.
void saveFailed(App& app, const platform::Status& status) {
    if (!showDiskCondition(app.tk, status.condition)) {
        showNotice(app.tk, notSavedNotice(status.reason), "Cancel");
    }
    app.session.ioError = true;
}

// Takes one waiting key, if any; true when it is Esc.
bool escPressed(App& app) {
    return app.tk.keyboard_read() == ui::keyEsc;
}

// Writes the data file through `writer`, in steps with an Esc check before
// each, and puts it in place when it is complete.
void writeDataFile(App& app, platform::FileWriter& writer) {
    openProgressNotice(app.tk, app.progressNotice, "....Saving....", "Please Wait",
                       "< ESC : Abort >");
    platform::Status status;
    for (const std::string& step : radio::dataFileSteps(app.radio)) {
        if (escPressed(app)) {
            writer.abort();
            closeProgressNotice(app.tk, app.progressNotice);
            return;
        }
        status = writer.write(step);
        if (!status.ok()) break;
    }
    if (status.ok()) status = writer.commit();
    if (!status.ok()) saveFailed(app, status);
    closeProgressNotice(app.tk, app.progressNotice);
}

// Writes `fileName` after the name check has accepted it.
void saveUnderName(App& app) {
    std::unique_ptr<platform::FileWriter> writer;
    const platform::Status status = app.files.create(app.session.fileName, writer);
    if (!status.ok()) return saveFailed(app, status);
    writeDataFile(app, *writer);
}

std::string withoutBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The name field, holding one blank, as the dialog starts it.
void createNameField(App& app) {
    app.session.fileName = " ";
    app.tk.field_create(nameField, app.session.fileName, 2, 27, 0, 0, 12, 12);
}

// The Save dialog: the name field and its three buttons.
class SaveDialog {
  public:
    explicit SaveDialog(App& app) : app_(app), tk_(app.tk) {}

    void run() {
        const int window = tk_.free_window_handle();
        if (window == 0) return;  // every window in use: no dialog can be shown
        tk_.window_create_dialog(window, 8, 10, 12, 50);
        tk_.window_draw_rule(4);
        tk_.window_set_cursor(0, 7);
        tk_.window_write_text(2, "SAVE DATA UNDER FILE NAME");
        tk_.window_set_cursor(2, 3);
        tk_.window_write_text(2, "Enter the file name  :");
        createNameField(app_);
        tk_.button_create(okButton, ui::ButtonState::Default, "OK", 5, 5, 5, 10,
                          ui::ButtonKind::Command);
        tk_.button_create(cancelButton, ui::ButtonState::Normal, "Cancel", 5, 15, 5, 24,
                          ui::ButtonKind::Command);
        tk_.button_create(helpButton, ui::ButtonState::Normal, "Help", 5, 29, 5, 36,
                          ui::ButtonKind::Command);
        while (!done_) step();
        tk_.window_destroy(window);
    }

  private:
    // Waits for one event of the dialog and acts on it.
    void step() {
        if (focus_ == 0)
            tk_.dialog_wait_event(0, nameField, ui::FieldKind::Text, 0);
        else
            tk_.dialog_wait_event(focus_, 0, ui::FieldKind::NoTyping, 0);
        switch (tk_.dialog_event_info(ui::EventInfo::Code)) {
            case ui::DialogEvent::EditField:
                focus_ = 0;
                break;
            case ui::DialogEvent::Esc:
                done_ = true;
                break;
            case ui::DialogEvent::Enter:
                activate(takeDefault());
                break;
            case ui::DialogEvent::Button: {
                const int clicked = tk_.dialog_event_info(ui::EventInfo::Button);
                takeDefault();
                activate(clicked);
                if (clicked == helpButton) focus_ = helpButton;
                break;
            }
            case ui::DialogEvent::Tab:
                tabForward();
                break;
            case ui::DialogEvent::ShiftTab:
                tabBackward();
                break;
            default:
                break;
        }
    }

    // The default button (the first of the buttons in state 2), set back to
    // state 1 so that the action can set the state it wants; 0 if none.
    int takeDefault() {
        for (int b = okButton; b <= helpButton; ++b) {
            if (tk_.button_state(b) == ui::ButtonState::Default) {
                tk_.button_set_state(b, ui::ButtonState::Normal);
                return b;
            }
        }
        return 0;
    }

    void activate(int button) {
        switch (button) {
            case okButton:
                accept();
                break;
            case cancelButton:
                done_ = true;
                break;
            case helpButton:
                tk_.button_set_state(helpButton, ui::ButtonState::Default);
                app_.session.helpContext = saveHelpContext;
                showHelp(app_);
                break;
            default:
                break;
        }
    }

    void accept() {
        app_.session.fileName = withoutBlanks(tk_.field_text(nameField));
        if (checkSaveName(app_.tk, app_.files, app_.session) == 1) {
            // Type again, in an emptied field.
            tk_.field_remove(nameField);
            createNameField(app_);
            tk_.button_set_state(okButton, ui::ButtonState::Default);
            focus_ = 0;
            return;
        }
        saveUnderName(app_);
        done_ = true;
    }

    // Along the name field, OK, Cancel, Help and back to the field. From the
    // field, OK becomes the only default: Help may still be it after its
    // screen was shown and the field clicked.
    void tabForward() {
        if (focus_ == 0) {
            focus_ = okButton;
            takeDefault();
            tk_.button_set_state(okButton, ui::ButtonState::Default);
        } else if (focus_ < helpButton) {
            tk_.button_set_state(focus_, ui::ButtonState::Normal);
            tk_.button_set_state(++focus_, ui::ButtonState::Default);
        } else {
            tk_.button_set_state(helpButton, ui::ButtonState::Normal);
            tk_.button_set_state(okButton, ui::ButtonState::Default);
            focus_ = 0;
        }
    }

    // Help to Cancel to OK to the name field (OK stays the default).
    void tabBackward() {
        if (focus_ == 0) return;
        if (focus_ > okButton) {
            tk_.button_set_state(focus_, ui::ButtonState::Normal);
            tk_.button_set_state(--focus_, ui::ButtonState::Default);
        } else {
            focus_ = 0;
        }
    }

    App& app_;
    ui::Toolkit& tk_;
    int focus_ = 0;  // 0 = the name field, else the focused button
    bool done_ = false;
};

}  // namespace

void saveDataFile(App& app) {
    app.session.ioError = false;
    if (app.session.helpContext == displaySettingContext) {
        const platform::Status status = writeDisplaySetting(app.files, app.session.colorDisplay);
        if (!status.ok()) saveFailed(app, status);
        return;
    }
    SaveDialog(app).run();
}

void saveDisplaySetting(App& app) {
    app.session.helpContext = displaySettingContext;
    saveDataFile(app);
    app.session.helpContext = 0;
}

}  // namespace app

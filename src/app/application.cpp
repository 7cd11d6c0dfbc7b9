#include "app/application.h"

#include <string>
#include <vector>

#include "app/app.h"
#include "app/common_data/common_data_dialog.h"
#include "app/editor/channel_editor.h"
#include "app/editor/clear_all_channels.h"
#include "app/editor/copy_dialog.h"
#include "app/files/display_setting.h"
#include "app/files/file_list.h"
#include "app/files/load_command.h"
#include "app/files/save_command.h"
#include "app/help_screens.h"
#include "app/print/print_report.h"
#include "app/transfer/transfer_sequences.h"
#include "link/serial.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/notice.h"

namespace app {

namespace {

// The table, the marks and the dispatch switch all identify a title by these numbers, so a title
// moved in the bar must be renumbered here.
constexpr int fileMenu = 1;
constexpr int bandMenu = 2;
constexpr int dataMenu = 3;
constexpr int transferMenu = 4;
constexpr int portMenu = 5;

// One line of the menu bar's definition: item 0 is the title itself.
struct MenuEntry {
    int title;
    int item;
    const char* text;
    int hot;          // 1-based position of the access letter, blanks included
    std::string key;  // the bound shortcut key, "" for none
};

// Built on the first call and kept, so the reference stays valid. The access letters differ within
// a menu: in Data they are o, C, h and m, and in " COM1   " position 5 is the digit, the one
// character in which the two ports differ.
const std::vector<MenuEntry>& menuEntries() {
    static const std::vector<MenuEntry> entries = {
        {fileMenu, 0, "  File", 3, ""},
        {fileMenu, 1, "Load      F4", 1, ui::functionKey(4)},
        {fileMenu, 2, "Save      F2", 1, ui::functionKey(2)},
        {fileMenu, 3, "Delete      ", 1, ""},
        {fileMenu, 4, "Print     F5", 1, ui::functionKey(5)},
        {fileMenu, 5, "-", 1, ""},
        {fileMenu, 6, "Help      F1", 1, ui::functionKey(1)},
        {fileMenu, 7, "Exit      Ctrl-X", 2, ui::keyCtrlX},
        {bandMenu, 0, "   Freq.Band", 5, ""},
        {bandMenu, 1, " UHF   ", 2, ""},
        {bandMenu, 2, " VHF   ", 2, ""},
        {dataMenu, 0, "   Data", 4, ""},
        {dataMenu, 1, "Copy           F10", 2, ui::functionKey(10)},
        {dataMenu, 2, "Clear          F3", 1, ui::functionKey(3)},
        {dataMenu, 3, "Channel Data   F8", 2, ui::functionKey(8)},
        {dataMenu, 4, "Common Data    F9", 3, ui::functionKey(9)},
        {transferMenu, 0, "   Transfer", 4, ""},
        {transferMenu, 1, "Program      F6", 1, ui::functionKey(6)},
        {transferMenu, 2, "Read         F7", 1, ui::functionKey(7)},
        {portMenu, 0, "   Port", 4, ""},
        {portMenu, 1, " COM1   ", 5, ""},
        {portMenu, 2, " COM2   ", 5, ""},
        // A title without items: the hint at the right of the bar.
        {6, 0, "      Alt= Menu", 1, ""},
    };
    return entries;
}

// comPortsPresent and comPort share their coding: bit 1 is COM1, bit 2 COM2.
bool portPresent(const App& app, int16_t port) {
    // Ports 1 and 2 serve as their own masks: with only COM2 found the value is 2, and 2 & 1 gives
    // 0 for COM1. The test holds for these two numbers alone, as 3 would match either bit.
    return (app.session.comPortsPresent & port) != 0;
}

// How a Port item is defined: with no port found at all both stay enabled.
int portDefinitionState(const App& app, int16_t port) {
    return app.session.comPortsPresent == 0 || portPresent(app, port) ? 1 : 0;
}

// The chosen port is marked; the other is enabled only when both are present.
void setPortMarks(App& app) {
    // The value 3 means both bits are set. With only COM2 present and chosen, COM1 gets 0 and COM2
    // gets 2. A comPort of 0 takes the same branch as COM2.
    const int other = app.session.comPortsPresent == 3 ? 1 : 0;
    const bool com1 = app.session.comPort == 1;
    app.menubar->menubar_set_item_state(portMenu, 1, com1 ? 2 : other);
    app.menubar->menubar_set_item_state(portMenu, 2, com1 ? other : 2);
}

// Sets the marks after the definitions, because those pass state 1 for both bands and would
// otherwise replace the marks.
void defineMenuBar(App& app) {
    ui::MenuBar& menu = *app.menubar;
    for (const MenuEntry& e : menuEntries()) {
        // The item number is passed on as the port number, so COM1 and COM2 must stay items 1 and
        // 2 of their menu.
        const int state = e.title == portMenu && e.item > 0 ? portDefinitionState(app, e.item) : 1;
        menu.menubar_define(e.title, e.item, state, e.text, e.hot);
    }
    setBandMarks(app);
    setPortMarks(app);
    for (const MenuEntry& e : menuEntries()) {
        if (!e.key.empty()) menu.menubar_bind_key(e.title, e.item, e.key);
    }
}

void selectBand(App& app, int16_t band) {
    // Only the band changes: the channels' frequencies are judged against it
    // later, by the editor, the programming check and the encoding.
    app.radio.band = band;
    setBandMarks(app);
}

// An absent port returns before the session is touched, so the earlier choice and its mark stay.
// With no port found, both items end in the beep.
void selectPort(App& app, int16_t port) {
    if (!portPresent(app, port)) {
        app.tk.beep();
        return;
    }
    app.session.comPort = port;
    setPortMarks(app);
}

// The mode in use is put on the first button, so button 2 is always the other mode and the answer
// can be judged without looking at its label.
void showStartUpBox(App& app) {
    const bool colour = app.session.colorDisplay;
    const std::string message =
        "ZORVINU/V|"
        "Version  1.5|"
        "Programming software for the ZORVIN radio||"
        "Running this software on|";
    const int chosen =
        ui::notice_box(app.tk, 4, message, 8, 10, 15, 70, colour ? "Color" : "Monochrome",
                       colour ? "Monochrome" : "Color", "");
    // The first button, or Esc (0: the box has no "Cancel"), keeps the mode.
    if (chosen != 2) return;
    // The screen comes first because buildScreen puts the new mode into the session, and
    // saveDisplaySetting is handed nothing but app to take it from.
    buildScreen(app, colour ? 0 : -1);
    saveDisplaySetting(app);
}

// Only button 1 confirms; Cancel and Esc both give another number and so count as a refusal.
bool confirmExit(App& app) {
    return ui::notice_box(app.tk, 1, "   Do you really want to go back to DOS ?|", 8, 18, 11, 62,
                          "OK", "Cancel", "") == 1;
}

// Reads keys through the menu bar and dispatches every choice until Exit is
// chosen.
void runMainLoop(App& app) {
    ui::MenuBar& menu = *app.menubar;
    bool exitRequested = false;
    while (!exitRequested) {
        // Noted before the read and compared after the commands have run: if either took input,
        // the loop goes round again at once and sleeps only after a pass that took none.
        const uint64_t taken = app.tk.input_taken();
        menu.menubar_read_key();
        while (menu.menubar_selection(2) != 0) {
            const int title = menu.menubar_selection(0);
            dispatchMenuChoice(app, title, menu.menubar_selection(1), exitRequested);
        }
        // Nothing arrived: sleep until input may be there.
        if (!exitRequested && app.tk.input_taken() == taken) app.tk.wait_for_input();
    }
}

// Packs the pair into one constant so that it can be a case label: title 5, item 2 gives 1282.
// Pairs stay distinct while items are below 256.
constexpr int choice(int title, int item) {
    return title * 256 + item;
}

}  // namespace

// Exactly one band is marked, and any value other than Uhf marks VHF.
void setBandMarks(App& app) {
    const bool uhf = app.radio.band == radio::Band::Uhf;
    app.menubar->menubar_set_item_state(bandMenu, 1, uhf ? 2 : 1);
    app.menubar->menubar_set_item_state(bandMenu, 2, uhf ? 1 : 2);
}

// Looks at the chosen port number and does not try the device. Start-up leaves 0 when it finds no
// port, and selectPort refuses absent ones.
bool comPortReady(App& app) {
    if (app.session.comPort != 0) return true;
    ui::notice_box(app.tk, 4, "COM port is unavailable", 6, 22, 9, 58, "Cancel", "", "");
    return false;
}

void buildScreen(App& app, int16_t displayValue) {
    ui::Toolkit& tk = app.tk;
    ui::MenuBar& menu = *app.menubar;
    app.session.colorDisplay = displayValue != 0;
    // A console without colours shows the monochrome screen whatever the
    // setting: the colour screen's access letters and highlights differ from
    // their neighbours by colour alone. The setting stays as it is.
    const bool shown = tk.colours_shown();
    tk.mouse_hide();
    defineMenuBar(app);
    menu.menubar_enable();
    // Only -1, the value the program writes, selects the colour menu.
    if (displayValue == -1 && shown)
        menu.menubar_set_colours(0, 7, 4, 8, 15, 0, 12);
    else
        menu.menubar_set_colours(0, 7, 15, 8, 7, 0, 15);
    menu.menubar_build();
    tk.text_colours(15, app.session.colorDisplay && shown ? 1 : 0);
    tk.text_clear();
    menu.menubar_draw();
    tk.mouse_show();
}

void startUp(App& app) {
    radio::SessionState& session = app.session;
    session.ioError = false;
    radiolink::detectPorts(app.settings.com1Device, app.settings.com2Device, app.serial, session);
    const int16_t present = session.comPortsPresent;
    // The port bits become a port number: 1 or 3 chooses COM1, 2 chooses COM2 and 0 leaves no port
    // chosen.
    session.comPort = present == 1 || present == 3 ? 1 : present == 2 ? 2 : 0;
    // Has to come before buildScreen, which reads the band from this data for the marks.
    radio::resetRadioData(app.radio, session);
    app.menubar->menubar_reset();
    app.tk.toolkit_reset();
    app.tk.mouse_show();
    buildScreen(app, readDisplaySetting(app.files, app.session));
    showStartUpBox(app);
}

// Sets exitRequested for Exit and otherwise leaves it alone, so the caller must start it as false.
void dispatchMenuChoice(App& app, int title, int item, bool& exitRequested) {
    switch (choice(title, item)) {
        case choice(fileMenu, 1):
            loadDataFile(app);
            // The loaded data can bring another band with it, so the marks are set again.
            setBandMarks(app);
            break;
        case choice(fileMenu, 2):
            saveDataFile(app);
            break;
        case choice(fileMenu, 3):
            deleteDataFile(app);
            break;
        case choice(fileMenu, 4):
            printReport(app);
            break;
        case choice(fileMenu, 6):
            app.session.helpContext = 1;
            showHelp(app);
            break;
        case choice(fileMenu, 7):
            exitRequested = true;
            break;
        case choice(bandMenu, 1):
            selectBand(app, radio::Band::Uhf);
            break;
        case choice(bandMenu, 2):
            selectBand(app, radio::Band::Vhf);
            break;
        case choice(dataMenu, 1):
            copyCommand(app);
            break;
        case choice(dataMenu, 2):
            clearAllChannelsCommand(app);
            break;
        case choice(dataMenu, 3):
            // Opened from the menu, the editor starts at channel 1, whatever channel was current
            // before.
            app.session.currentChannel = 1;
            channelEditor(app);
            break;
        case choice(dataMenu, 4):
            commonDataDialog(app);
            break;
        case choice(transferMenu, 1):
            if (comPortReady(app)) programSequence(app);
            break;
        case choice(transferMenu, 2):
            if (comPortReady(app)) readSequence(app);
            break;
        case choice(portMenu, 1):
            selectPort(app, 1);
            break;
        case choice(portMenu, 2):
            selectPort(app, 2);
            break;
        default:
            break;
    }
}

// A refused exit enters runMainLoop afresh with its own cleared exit flag, while the data and
// session in app carry on unchanged.
void runUntilExit(App& app) {
    do {
        runMainLoop(app);
    } while (!confirmExit(app));
    app.tk.mouse_hide();
    app.tk.text_colours(15, 0);
    app.tk.text_clear();
}

void runApplication(App& app) {
    startUp(app);
    runUntilExit(app);
}

}  // namespace app

#pragma once
// The window toolkit: the emulated text screen with its primitives, the mouse
// driver, stacked windows, buttons, edit fields and the dialog loop. One
// object owns all toolkit state. It draws into its own video memory and
// presents it on a platform console before every input poll that finds the
// screen changed.
//
// Coordinates are 1-based: rows 1 to 25, columns 1 to 80; row 1 belongs to
// the menu bar. Window-relative coordinates count from the interior's top-left
// cell. Handles are small integers; invalid coordinates or handles make an
// operation do nothing.

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace ui {

// Copy of a screen rectangle: byte 0 = width - 1, byte 1 = height - 1, then
// the rows top first, each of width (character, attribute) byte pairs.
using ScreenSnapshot = std::string;

// Event codes of the dialog loop (dialog_event_info(EventInfo::Code)).
struct DialogEvent {
    enum : int16_t {
        None = 0,
        Button = 1,
        EditField = 2,
        OtherWindow = 3,
        CloseBox = 4,
        Resized = 5,
        Enter = 6,
        Tab = 7,
        ShiftTab = 8,
        Esc = 9,
        Up = 10,
        Down = 11,
        Left = 12,
        Right = 13,
        Space = 14,
        Moved = 15,
        Home = 16,
        End = 17,
        PgUp = 18,
        PgDn = 19,
        Menu = 20,
        Plus = 21,
        Minus = 22,
    };
};

// What dialog_event_info returns for each selector; any other selector
// returns 0.
struct EventInfo {
    enum : int16_t {
        Code = 0,         // the event code; latches the details below and clears the pending ones
        Button = 1,       // handle of the button of the event
        Field = 2,        // handle of the edit field of the event
        OtherWindow = 3,  // handle of the other window clicked (event OtherWindow)
        HotRow = 17,      // row of the press inside a hot area, 1 = its top row
        HotColumn = 18,   // column of the press inside a hot area, 1 = its left column
        Scroll = 19,      // scroll-bar result: a ScrollResult or the track position from 1
    };
};

// The scroll-bar results that are not a track position.
struct ScrollResult {
    enum : int16_t {
        FirstArrow = -1,   // the up or left arrow
        SecondArrow = -2,  // the down or right arrow
    };
};

// What an edited field accepts (dialog_wait_event field_kind).
struct FieldKind {
    enum : int16_t {
        NoTyping = 0,  // nothing typed, cursor stays on the first column
        Digits = 1,    // 0-9, overwrite
        Hex = 2,       // 0-9 and A-F, overwrite
        Decimal = 3,   // digits around a fixed point, overwrite
        Text = 4,      // digits, letters, symbols and ".", insert
        YesNo = 5,     // "Y" or "N" replaces the text and ends the wait
        Stepped = 6,   // no typing; Left, Right, "+", "-" are events
        LetterCT = 7,  // "C" or "T", as YesNo
        LetterUV = 8,  // "U" or "V", as YesNo
        Binary = 9,    // "0" or "1" replaces the text
    };
};

struct ButtonKind {
    enum : int16_t {
        Command = 1,
        CheckBox = 2,
        Option = 3,
        HotArea = 4,
        ReleaseArea = 5,
        VerticalScrollBar = 6,
        HorizontalScrollBar = 7,
    };
};

// Button states. A command button is normal, the default (the one Enter
// takes: "<" and ">" in the accent colour) or pressed (reversed, while the
// mouse holds it); a check box is clear or marked, an option button off
// (Clear) or on (Marked). Scroll bars keep their thumb position as their
// state; hot and release areas keep any state.
struct ButtonState {
    enum : int16_t {
        Normal = 1,
        Default = 2,
        Pressed = 3,
        Clear = 1,
        Marked = 2,
    };
};

class Toolkit {
  public:
    static constexpr int maxWindows = 10;
    static constexpr int maxButtons = 50;
    static constexpr int maxFields = 20;
    static constexpr int maxHotSpots = 20;

    explicit Toolkit(platform::Console& console);

    // ---- Screen and keyboard (general.cpp) ----

    // The emulated video memory with the text cursor.
    const platform::ScreenImage& screen() const { return screen_; }

    // The text output path: cursor position, current colours, printing at
    // the cursor (the cursor moves on; nothing is written beyond column 80).
    void text_locate(int row, int col);
    void text_colours(int fore, int back);
    void text_print(const std::string& text);
    // Blanks the whole screen in the current colours, cursor to (1, 1).
    void text_clear();
    void cursor_show(bool visible);

    void beep();
    void tone(int hertz, int milliseconds);
    // The terminal window's title, which is no part of the screen; "" gives
    // the terminal back its own.
    void terminal_title(const std::string& text) { console_.setTitle(text); }
    // Whether the console shows colours (see Console::coloursShown).
    bool colours_shown() { return console_.coloursShown(); }

    // The next key string, "" when none is waiting. Never blocks, except to
    // wait out a lone Esc's time-out (see Console::peekWaitingOutEsc). Alt down
    // and up events at the head of the input are taken and update the
    // shift state. A mouse event at the head is left for the mouse read,
    // except when the previous key read was not followed by a mouse read:
    // a loop that reads only keys passes over mouse events.
    std::string keyboard_read();
    // For loops that wait for the user: blocks until input may be there.
    void wait_for_input();
    // Shows the screen now. Every poll does so by itself; this is for a
    // notice put up before work that reads no input.
    void present() { present_if_changed(); }
    // How many input events the toolkit has taken so far; a loop whose polls
    // left it unchanged found nothing and should wait.
    uint64_t input_taken() const { return inputTaken_; }

    ScreenSnapshot save_screen_area(int row1, int col1, int row2, int col2);
    void restore_screen_area(int row, int col, const ScreenSnapshot& snapshot);
    void colour_screen_area(int row1, int col1, int row2, int col2, int attribute);
    void draw_frame_box(int row1, int col1, int row2, int col2, int fore, int back,
                        const std::string& frame, bool fill);
    void scroll_screen_area(int row1, int col1, int row2, int col2, int lines, int colour);
    static std::string alt_key_letter(const std::string& key);
    // Bit 3 is Alt; the other bits always read as clear.
    bool shift_key_down(int bit);

    // Ends the program with a message. The handler set by the application
    // restores the terminal, shows the message and exits; without one the
    // message goes to standard error and the process exits with status 1.
    void set_fatal(std::function<void(const std::string&)> handler);
    void program_stop(const std::string& message);

    // ---- Mouse driver (mouse.cpp) ----

    // Positions in driver units of 8 per cell. Without a driver (the console
    // has no mouse) no call is made and the arguments stay as they were.
    void mouse_driver_call(int& ax, int& bx, int& cx, int& dx);
    void mouse_reset();
    void mouse_show();
    void mouse_hide();
    void mouse_read(int& row, int& col, bool& left, bool& right);
    void mouse_confine(int row1, int col1, int row2, int col2);
    // Whether the driver would draw its pointer now (shows outnumber hides).
    bool mouse_pointer_shown() const { return mouse_.hideLevel <= 0; }

    // ---- Windows (window.cpp) ----

    void toolkit_reset();
    int free_window_handle() const;
    void window_create(int handle, int row1, int col1, int row2, int col2, int text_fore,
                       int text_back, int fill_fore, int fill_back, int accent_colour, int movable,
                       int closable, int resizable, int modal, int frame_kind,
                       const std::string& title);
    // The window of every dialog of the program: black on light grey with a
    // white accent, a single frame, no title, modal, not movable, closable
    // or resizable.
    void window_create_dialog(int handle, int row1, int col1, int row2, int col2);
    void window_destroy(int handle);
    int current_window() const { return current_; }
    int window_width(int handle) const;
    int window_height(int handle) const;
    void window_set_cursor(int row, int col);
    void window_set_text_colours(int fore, int back);
    void window_write_text(int mode, const std::string& text);
    void window_draw_rule(int row);
    void window_draw_box(int row1, int col1, int row2, int col2);

    // ---- Buttons, edit fields and the dialog loop (dialog.cpp) ----

    void button_create(int handle, int state, const std::string& label, int row1, int col1,
                       int row2, int col2, int kind);
    void button_set_state(int handle, int state);
    int button_state(int handle) const;
    void button_toggle(int handle);
    void button_remove(int handle);
    void field_create(int handle, const std::string& text, int row, int col, int fore, int back,
                      int width, int max_length);
    std::string field_text(int handle) const;
    void field_remove(int handle);
    void dialog_wait_event(int focus_button, int edit_field, int field_kind, int point_column);
    int dialog_event_info(int selector);

    // The keyboard read of non-modal dialogs: the menu bar's read, which
    // returns a key string or "menu". Without one the keyboard is read.
    void set_menubar_reader(std::function<std::string()> reader);

  private:
    struct WindowRecord {
        int handle = -1;                             // -1 while closed
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;  // interior, screen coordinates
        int print_row = 1, print_col = 1;
        int accent_colour = 0;
        int text_fore = 0, text_back = 0;
        int fill_fore = 0, fill_back = 0;
        int frame_code = 0;  // negative for a modal window
        std::string title;   // 15 characters, space padded
        ScreenSnapshot under;
        ScreenSnapshot image;
    };

    struct ButtonRecord {
        int handle = 0;
        int window = 0;
        std::string label;  // 30 characters, space padded
        int state = 0;
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;  // window-relative
        int kind = 0;
    };

    struct FieldRecord {
        int handle = 0;
        int window = 0;
        std::string text;
        int fore = 0, back = 0;
        int row = 0, col = 0;  // window-relative
        int width = 0;
        int max_length = 0;
    };

    // What a press or release on a hot spot stands for. (A hot spot's
    // resize corner, 5, and move bar, 15, belong to windows that can be
    // dragged, which this toolkit never makes.)
    struct HotSpotAction {
        enum : int {
            Button = 1,     // id: the button handle
            EditField = 2,  // id: the field handle
            CloseBox = 4,   // id: the window handle
        };
    };

    struct HotSpot {
        int row1, row2, col1, col2;  // screen coordinates
        int action;                  // HotSpotAction
        int id;
        int kind;  // ButtonKind of a button, else 0
    };

    // The details of a dialog event, pending until latched by EventInfo::Code.
    struct EventDetails {
        int button = 0;
        int field = 0;
        int otherWindow = 0;
        int scroll = 0;
        int hotRow = 0;
        int hotCol = 0;
    };

    // The emulated mouse driver's state.
    struct MouseDriver {
        int row = 1, col = 1;
        bool left = false, right = false;
        int xMin = 0, xMax = (platform::screenColumns - 1) * 8;
        int yMin = 0, yMax = (platform::screenRows - 1) * 8;
        int hideLevel = 1;
    };

    // One run of the dialog loop.
    struct DialogRun {
        int focusButton = 0;
        int editField = 0;  // 0 in button mode
        int kind = 0;
        int point = 0;
        std::optional<std::pair<int, int>> cursorPlace;  // button mode
        std::vector<HotSpot> press, release;
        bool eventSet = false;
        std::string edit;       // the edit text T
        int c = 0;              // cursor offset in the field
        int pressedButton = 0;  // command button showing the pressed look
        int pressedPrevious = 0;
        // When a held press acts again although no input comes.
        std::optional<platform::Nanoseconds> repeatDue;
    };

    // A mouse press that has given its event and is still held. One on a hot
    // area or a scroll bar acts again while held, on the entry under the
    // pointer: at once when the pointer moves to another cell, and at the
    // typematic pace while it stays.
    struct HeldPress {
        bool reported = false;
        bool repeats = false;
        int row = 0, col = 0;         // the pointer's cell when last read
        platform::Nanoseconds due{};  // when it acts again in that cell
    };

    // Arguments are 16-bit values: anything beyond counts as the nearest one,
    // so that arithmetic on coordinates never overflows.
    static int int16(int v) { return std::clamp(v, -32768, 32767); }

    // general.cpp
    static int attribute_of(int fore, int back) { return (back & 15) * 16 + (fore & 15); }
    void put_text(int row, int col, const std::string& text, int attribute);
    void present_if_changed();
    void take_input();
    void apply_mouse_event(const platform::InputEvent& event);

    // mouse.cpp
    void mouse_interrupt(int& ax, int& bx, int& cx, int& dx);

    // window.cpp
    const WindowRecord* current_record() const;
    WindowRecord* current_record();
    bool is_open(int handle) const;
    static std::string frame_string(int frame_code);
    void destroy_one(int handle);
    void bring_to_top(int handle);
    void shadow_draw();
    void shadow_remove();
    void title_draw(const WindowRecord& w);
    void new_line(WindowRecord& w);
    void write_run(const WindowRecord& w, const std::string& text);
    void write_wrapped(WindowRecord& w, int mode, std::string_view text, bool atSpaces);

    // dialog.cpp
    ButtonRecord* find_button(int handle);
    const ButtonRecord* find_button(int handle) const;
    FieldRecord* find_field(int handle);
    const FieldRecord* find_field(int handle) const;
    void button_draw(const ButtonRecord& b);
    void scroll_bar_draw(const ButtonRecord& b, int row, int col);
    void button_erase(const ButtonRecord& b);
    void field_erase(const FieldRecord& f);
    static int key_event(const std::string& key);
    DialogRun dialog_run_begin(int focus_button, int edit_field, int field_kind, int point_column);
    void event_set(DialogRun& run, int code, const EventDetails& details);
    void dialog_wait_for_input(const DialogRun& run);
    std::string dialog_read_key();
    void button_mode_cursor(const DialogRun& run);
    void button_key_step(DialogRun& run);

    // dialog_mouse.cpp: the mouse step, one function per kind of target
    void hot_spots_build(DialogRun& run);
    void mouse_step(DialogRun& run);
    void mouse_fresh_press(DialogRun& run, int row, int col, bool left);
    void mouse_wait_during_press();
    void held_press_begin(const DialogRun& run, int row, int col);
    void held_press_repeat(DialogRun& run, int row, int col);
    void pressed_restore(DialogRun& run);
    void mouse_press(DialogRun& run, int row, int col);
    void press_field(DialogRun& run, const HotSpot& spot);
    void press_command_button(DialogRun& run, const HotSpot& spot);
    void press_mark_button(const HotSpot& spot);
    void press_hot_area(DialogRun& run, const HotSpot& spot, int row, int col);
    void press_scroll_bar(DialogRun& run, const HotSpot& spot, int row, int col);
    void mouse_release(DialogRun& run, int row, int col);
    void release_button(DialogRun& run, const HotSpot& spot);
    void release_close_box(DialogRun& run);
    void release_other_window(DialogRun& run, int row, int col);

    // dialog_edit.cpp: edit mode, one key handler per field kind
    void edit_load(DialogRun& run);
    void edit_store(const DialogRun& run);
    int edit_width(const DialogRun& run) const;
    void edit_draw(const DialogRun& run);
    void edit_cursor(const DialogRun& run);
    void edit_key_step(DialogRun& run);
    bool edit_key_ends_wait(DialogRun& run, int code);
    bool edit_nothing_to_delete(const DialogRun& run, const std::string& key) const;
    void edit_key_digits(DialogRun& run, const std::string& key, int code);
    void edit_key_decimal(DialogRun& run, const std::string& key, int code);
    void edit_key_text(DialogRun& run, const std::string& key, int code);
    void edit_key_answer(DialogRun& run, const std::string& key);
    void edit_key_stepped(DialogRun& run, const std::string& key, int code);
    void edit_key_binary(DialogRun& run, const std::string& key);
    void edit_refuse_typing(const std::string& key);
    bool edit_move_plain(DialogRun& run, int code);
    bool edit_move_decimal(DialogRun& run, int code);
    bool edit_delete_plain(DialogRun& run, const std::string& key);
    bool edit_delete_decimal(DialogRun& run, const std::string& key);
    void edit_overwrite(DialogRun& run, char ch);
    void edit_insert(DialogRun& run, char ch);

    platform::Console& console_;
    platform::ScreenImage screen_;
    std::optional<platform::ScreenImage> presented_;
    int textAttribute_ = 0x07;
    bool altDown_ = false;
    // Key reads since the last mouse read. A loop that reads only keys (the
    // Esc checks of long operations) would otherwise never get past a mouse
    // event at the head of the input; from its second read on it passes over
    // them.
    int keyReadsWithoutMouseRead_ = 0;
    uint64_t inputTaken_ = 0;
    // Keys and Alt events that arrived while a mouse button was held; the
    // keyboard read hands them out before newer input.
    std::deque<platform::InputEvent> deferred_;
    std::function<void(const std::string&)> fatal_;

    bool mouseChecked_ = false;
    bool mousePresent_ = false;
    MouseDriver mouse_;

    std::array<WindowRecord, maxWindows + 1> windows_{};  // index = handle, 0 unused
    std::vector<int> stack_;                              // bottom first
    int current_ = -1;
    ScreenSnapshot shadowRight_, shadowBottom_;

    std::vector<ButtonRecord> buttons_;
    std::vector<FieldRecord> fields_;

    int eventCode_ = 0;
    EventDetails pending_, latched_;
    std::function<std::string()> menubarReader_;
    HeldPress held_;
};

}  // namespace ui

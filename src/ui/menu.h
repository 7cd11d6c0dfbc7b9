#pragma once
// The pull-down menu bar on row 1: up to ten titles with up to twenty items
// each, access letters, shortcut keys, and the keyboard read through which
// the application sees Alt, clicks on the bar and shortcuts as the key "menu".

#include <array>
#include <cstdint>
#include <string>

#include "ui/toolkit.h"

namespace ui {

constexpr int menuTitleCount = 10;
constexpr int menuItemCount = 20;
constexpr int menuShortcutCount = 25;

struct MenuTitleRecord {
    std::string text;    // 15 characters, space padded
    int16_t state = -1;  // -1 absent, 0 disabled, 1 enabled
    int16_t bar_left = 0;
    int16_t bar_right = 0;
    int16_t drop_left = 0;
    int16_t drop_right = 0;
    int16_t last_row = 0;  // row of the drop-down's bottom shadow
    int16_t max_len = 0;
    int16_t hot = 1;  // 1-based position of the access letter
};

struct MenuItemRecord {
    std::string text;      // 30 characters, space padded; "-" is a separator
    int16_t state = -1;    // -1 absent, 0 disabled, 1 enabled, 2 enabled and marked
    int16_t row_item = 0;  // in record k: the item shown on row k + 2
    int16_t row = 0;
    int16_t hot = 1;
};

// A shortcut binding; a free entry is all zero.
struct MenuShortcut {
    uint8_t item = 0;
    uint8_t title = 0;
    std::array<char, 2> key{};  // one character and 0, or 0 and a scan code
};

class MenuBar {
  public:
    // Becomes the toolkit's menu-bar read for non-modal dialogs.
    explicit MenuBar(Toolkit& tk);
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    void menubar_reset();
    void menubar_define(int title_no, int item_no, int state, const std::string& text, int hot);
    void menubar_set_item_state(int title_no, int item_no, int state);
    void menubar_set_colours(int c1, int c2, int c3, int c4, int c5, int c6, int c7);
    void menubar_enable();
    void menubar_build();
    void menubar_draw();
    void menubar_bind_key(int title_no, int item_no, const std::string& key);
    // The next key ("" when none is waiting), or "menu" once a choice is pending.
    std::string menubar_read_key();
    // 0: the pending title (latching title and item, clearing the pending
    // choice); 1: the latched item; 2: -1 while a choice is pending, else 0.
    int menubar_selection(int selector);

    const MenuTitleRecord& title(int title_no) const { return titles_[title_no - 1]; }
    const MenuItemRecord& item(int title_no, int item_no) const {
        return items_[title_no - 1][item_no - 1];
    }

  private:
    enum class Mode { Keyboard, Mouse };

    MenuTitleRecord& titleAt(int t) { return titles_[t - 1]; }
    MenuItemRecord& itemAt(int t, int i) { return items_[t - 1][i - 1]; }
    bool itemEnabled(int t, int i) const { return item(t, i).state >= 1; }
    bool isSeparator(int t, int i) const;
    int itemAtRow(int t, int row) const;

    bool placeTitle(int t, int& x);
    void layoutDropDown(int t);

    void shortcutCheck(const std::string& key);
    void interact();
    std::string readMenuKey();
    bool handleMouse();
    void pointAtTitle();
    void pointAtItem();
    void mouseReleased();
    void pollMouse();
    void handleKey(const std::string& key);
    void stepItems(bool down);
    void stepTitles(bool right);
    void enterKey();
    void altReleased();
    void openByAccessLetter(const std::string& key);
    void searchItems(const std::string& key);
    void choose(int t, int i);

    int stepItem(int t, int from, int direction) const;
    int stepTitle(int from, int direction) const;
    void openDropDown(int t);
    void closeDropDown();
    void openAndSelectFirst(int t);
    void drawAccessLetters(int colour);
    void drawTitle(int t, bool highlighted);
    void drawItem(int t, int i, bool highlighted);
    void drawHighlight(bool highlighted);
    void write(int row, int column, const std::string& text, int fore, int back);
    void tone(int hertz);
    void beep();

    Toolkit& tk_;
    std::array<MenuTitleRecord, menuTitleCount> titles_{};
    std::array<std::array<MenuItemRecord, menuItemCount>, menuTitleCount> items_{};
    std::array<int16_t, 80> columnMap_{};
    std::array<MenuShortcut, menuShortcutCount> shortcuts_{};

    int pendingTitle_ = 0;
    int pendingItem_ = 0;
    int latchedTitle_ = 0;
    int latchedItem_ = 0;
    bool enabled_ = true;
    bool altArmed_ = true;
    bool altWasDown_ = false;  // Alt state at the previous poll
    std::array<int, 7> colours_{0, 7, 15, 8, 7, 0, 15};

    // One interaction's state.
    Mode mode_ = Mode::Keyboard;
    int current_ = 0;      // title T
    int currentItem_ = 0;  // item I, 0 = only the title
    int openTitle_ = 0;    // title whose drop-down is open, 0 = none
    bool done_ = false;
    std::array<ScreenSnapshot, menuTitleCount> under_{};  // screen under each drop-down
    int mouseRow_ = 0;
    int mouseColumn_ = 0;
    bool mouseLeft_ = false;
};

}  // namespace ui

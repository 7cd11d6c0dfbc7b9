// The menu bar: definition, layout, drawing, shortcut keys and the
// interaction that runs while a title or a drop-down is open.

#include "ui/menu.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/clock.h"
#include "ui/keys.h"
#include "ui/text_fit.h"

namespace ui {

namespace {

// Indices into the seven menu colours.
constexpr int cNormal = 0;
constexpr int cBack = 1;
constexpr int cLetter = 2;
constexpr int cDisabled = 3;
constexpr int cHighText = 4;
constexpr int cHighBack = 5;
constexpr int cHighLetter = 6;

constexpr int titleTextSize = 15;
constexpr int itemTextSize = 30;
constexpr int dropMaxRight = 78;  // a drop-down's shadow needs the two columns after it
constexpr int shadowAttribute = 8;
constexpr char markCharacter = '\xAF';  // »

// Definition errors sound a tone of 40 timer ticks.
const int toneMilliseconds = static_cast<int>(
    std::chrono::duration_cast<std::chrono::milliseconds>(40 * platform::defaultTickLength)
        .count());

// The access letter of a text, upper-cased, or "" when hot lies outside it.
std::string accessLetter(const std::string& text, int hot) {
    const std::string t = trimRight(text);
    if (hot < 1 || hot > static_cast<int>(t.size())) return "";
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(t[hot - 1]))));
}

std::string line(char left, int inner, char right) {
    return left + std::string(inner, '\xC4') + right;
}

bool isFunctionKeyName(const std::string& key) {
    return key == "Ctrl-X" || (key.size() >= 2 && key[0] == 'F' && std::isdigit(key[1]));
}

// Whether an item text names the key F1 to F10 or Ctrl-X at its end.
bool textEndsWithKey(const std::string& text, const std::string& key) {
    const std::string t = trimRight(text);
    const size_t n = t.size();
    if (n < 3) return false;
    const std::string last3 = t.substr(n - 3);
    if (last3[0] == 'F') return last3 == key;
    if (last3[1] == 'F') return t.substr(n - 2) == key;
    return n > 5 && t.substr(n - 6) == key;
}

// The key string the interaction acts on, for a key read while Alt is up.
std::string menuKeyName(const std::string& key) {
    if (key == keyEsc) return "escape";
    if (key == " ") return "";
    if (key == keyEnter) return "enter";
    if (key == keyUp) return "up";
    if (key == keyDown) return "down";
    if (key == keyLeft) return "left";
    if (key == keyRight) return "right";
    if (key == keyCtrlX) return "Ctrl-X";
    if (key.size() == 2 && key[0] == '\0') {
        const int scan = static_cast<uint8_t>(key[1]);
        if (scan >= 59 && scan <= 68) return "F" + std::to_string(scan - 58);
    }
    if (key.size() == 1)
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    return key;
}

// A shortcut key as stored: one character followed by 0, or an extended key.
std::array<char, 2> shortcutKey(const std::string& key) {
    if (key.size() == 1) return {key[0], '\0'};
    if (key.size() == 2) return {key[0], key[1]};
    return {'\0', '\0'};
}

int wrap(int n, int count) {
    return ((n - 1) % count + count) % count + 1;
}

}  // namespace

MenuBar::MenuBar(Toolkit& tk) : tk_(tk) {
    tk_.set_menubar_reader([this] { return menubar_read_key(); });
}

MenuBar::~MenuBar() {
    tk_.set_menubar_reader(nullptr);
}

bool MenuBar::isSeparator(int t, int i) const {
    return trimRight(item(t, i).text) == "-";
}

// The item shown on a screen row of title t's drop-down, 0 for none.
int MenuBar::itemAtRow(int t, int row) const {
    if (row < 3 || row > menuItemCount + 2) return 0;
    return item(t, row - 2).row_item;
}

void MenuBar::menubar_reset() {
    for (int t = 1; t <= menuTitleCount; ++t) {
        titleAt(t) = MenuTitleRecord{fitWidth("", titleTextSize)};
        for (int i = 1; i <= menuItemCount; ++i)
            itemAt(t, i) = MenuItemRecord{fitWidth("", itemTextSize)};
        under_[t - 1].clear();
    }
    columnMap_.fill(0);
    shortcuts_.fill(MenuShortcut{});
    pendingTitle_ = pendingItem_ = latchedTitle_ = latchedItem_ = 0;
    enabled_ = true;
    altArmed_ = true;
    altWasDown_ = false;
    colours_ = {0, 7, 15, 8, 7, 0, 15};
    tk_.mouse_reset();
}

void MenuBar::menubar_define(int title_no, int item_no, int state, const std::string& text,
                             int hot) {
    if (title_no < 1 || title_no > menuTitleCount || item_no < 0 || item_no > menuItemCount) return;
    if (item_no == 0) {
        if (state < -1 || state > 1) return tone(3000);
        MenuTitleRecord& r = titleAt(title_no);
        r.text = fitWidth(text, titleTextSize);
        r.state = static_cast<int16_t>(state);
        r.hot = static_cast<int16_t>(
            std::min<size_t>(hot, std::min<size_t>(text.size(), titleTextSize)));
    } else {
        if (state < -1 || state > 2) return tone(4000);
        MenuItemRecord& r = itemAt(title_no, item_no);
        r.text = fitWidth(text, itemTextSize);
        r.state = static_cast<int16_t>(state);
        r.hot = static_cast<int16_t>(
            std::min<size_t>(hot, std::min<size_t>(text.size(), itemTextSize)));
    }
}

void MenuBar::menubar_set_item_state(int title_no, int item_no, int state) {
    if (title_no < 1 || title_no > menuTitleCount || item_no < 0 || item_no > menuItemCount) return;
    if (item_no == 0) {
        MenuTitleRecord& r = titleAt(title_no);
        if (r.state == -1 || state < 0 || state > 1) return tone(5000);
        r.state = static_cast<int16_t>(state);
    } else {
        MenuItemRecord& r = itemAt(title_no, item_no);
        if (r.state == -1 || state < 0 || state > 2) return tone(6000);
        r.state = static_cast<int16_t>(state);
    }
}

void MenuBar::menubar_set_colours(int c1, int c2, int c3, int c4, int c5, int c6, int c7) {
    colours_ = {c1, c2, c3, c4, c5, c6, c7};
}

void MenuBar::menubar_enable() {
    enabled_ = true;
}

void MenuBar::menubar_build() {
    columnMap_.fill(0);
    int x = 2;
    for (int t = 1; t <= menuTitleCount; ++t) {
        MenuTitleRecord& r = titleAt(t);
        if (r.state == -1 || trimRight(r.text).empty()) {
            r.bar_left = r.bar_right = r.drop_left = r.drop_right = r.max_len = 0;
            r.state = -1;
            continue;
        }
        if (!placeTitle(t, x)) return;
        layoutDropDown(t);
    }
}

// Puts title t on the bar from column x and moves x on past it. A bar longer
// than the screen ends the program.
bool MenuBar::placeTitle(int t, int& x) {
    MenuTitleRecord& r = titleAt(t);
    const int len = static_cast<int>(trimRight(r.text).size());
    r.bar_left = static_cast<int16_t>(x);
    r.bar_right = static_cast<int16_t>(x + len + 1);
    r.drop_left = static_cast<int16_t>(x - 1);
    if (r.bar_right > platform::screenColumns) {
        tk_.beep();
        tk_.text_colours(7, 0);
        tk_.text_clear();
        const std::string message = "Menu bar longer than screen!  Cannot function!";
        tk_.text_print(message);
        tk_.program_stop(message);
        return false;
    }
    for (int c = x; c <= x + len + 1; ++c) columnMap_[c - 1] = static_cast<int16_t>(t);
    x += len + 2;
    return true;
}

// The rows of title t's items from row 3 on, and its drop-down's width and
// place, kept clear of the screen's right edge. A title without items is
// disabled.
void MenuBar::layoutDropDown(int t) {
    MenuTitleRecord& r = titleAt(t);
    for (int i = 1; i <= menuItemCount; ++i) itemAt(t, i).row_item = 0;
    r.max_len = 0;
    int row = 3;
    for (int i = 1; i <= menuItemCount; ++i) {
        MenuItemRecord& it = itemAt(t, i);
        if (it.state == -1) continue;
        it.row = static_cast<int16_t>(row);
        itemAt(t, row - 2).row_item = static_cast<int16_t>(i);
        ++row;
        r.max_len = static_cast<int16_t>(std::max<size_t>(r.max_len, trimRight(it.text).size()));
    }
    if (row > 3) {
        r.drop_right = static_cast<int16_t>(r.drop_left + r.max_len + 3);
        if (r.drop_right > dropMaxRight) {
            const int excess = r.drop_right - dropMaxRight;
            r.drop_right = static_cast<int16_t>(r.drop_right - excess);
            r.drop_left = static_cast<int16_t>(r.drop_left - excess);
        }
    } else {
        r.drop_right = r.drop_left;
        r.state = 0;
    }
    r.last_row = static_cast<int16_t>(row + 1);
}

void MenuBar::menubar_draw() {
    tk_.mouse_hide();
    write(1, 1, std::string(platform::screenColumns, ' '), colours_[cNormal], colours_[cBack]);
    for (int t = 1; t <= menuTitleCount; ++t) {
        const MenuTitleRecord& r = title(t);
        if (r.state == -1) continue;
        write(1, r.bar_left + 1, trimRight(r.text), colours_[r.state == 1 ? cNormal : cDisabled],
              colours_[cBack]);
    }
    tk_.mouse_show();
}

void MenuBar::menubar_bind_key(int title_no, int item_no, const std::string& key) {
    if (title_no < 1 || title_no > menuTitleCount || item_no < 1 || item_no > menuItemCount) return;
    auto named = [&](const MenuShortcut& s) { return s.title == title_no && s.item == item_no; };
    auto end = std::remove_if(shortcuts_.begin(), shortcuts_.end(), named);
    std::fill(end, shortcuts_.end(), MenuShortcut{});
    const std::array<char, 2> k = shortcutKey(key);
    if (k == std::array<char, 2>{}) return;
    std::move_backward(shortcuts_.begin(), shortcuts_.end() - 1, shortcuts_.end());
    shortcuts_[0] = MenuShortcut{static_cast<uint8_t>(item_no), static_cast<uint8_t>(title_no), k};
}

void MenuBar::shortcutCheck(const std::string& key) {
    if (key.empty() || key.size() > 2) return;
    const std::array<char, 2> k = shortcutKey(key);
    for (const MenuShortcut& s : shortcuts_) {
        if (s.key == std::array<char, 2>{}) return;
        if (s.key != k) continue;
        if (item(s.title, s.item).state >= 1) {
            pendingTitle_ = s.title;
            pendingItem_ = s.item;
        }
        return;
    }
}

std::string MenuBar::menubar_read_key() {
    const std::string key = tk_.keyboard_read();
    if (enabled_) shortcutCheck(key);
    if (menubar_selection(2)) return "menu";
    if (enabled_) {
        const bool alt = tk_.shift_key_down(3);
        // A press counts when Alt was up at the previous poll, also when no
        // poll between saw it up: keys that came together (an Esc that
        // ended a run, then F12) are taken in one go.
        const bool fresh = altArmed_ || !altWasDown_;
        altWasDown_ = alt;
        if (!alt) {
            altArmed_ = true;
        } else if (fresh) {
            altArmed_ = false;
            interact();
        }
        if (!menubar_selection(2)) {
            bool right;
            tk_.mouse_read(mouseRow_, mouseColumn_, mouseLeft_, right);
            if (mouseLeft_ && mouseRow_ == 1) interact();
        }
    }
    return menubar_selection(2) ? "menu" : key;
}

int MenuBar::menubar_selection(int selector) {
    switch (selector) {
        case 0:
            latchedTitle_ = pendingTitle_;
            latchedItem_ = pendingItem_;
            pendingTitle_ = pendingItem_ = 0;
            return latchedTitle_;
        case 1:
            return latchedItem_;
        case 2:
            return pendingTitle_ != 0 && pendingItem_ != 0 ? -1 : 0;
        default:
            return 0;
    }
}

// ---- The interaction ----

void MenuBar::interact() {
    // Alt is disarmed for the whole run, so that only a fresh press and
    // release of Alt counts as "altReleased".
    altArmed_ = false;
    openTitle_ = 0;
    done_ = false;
    currentItem_ = 0;
    if (mouseLeft_) {
        mode_ = Mode::Mouse;
        current_ = 0;
    } else {
        mode_ = Mode::Keyboard;
        current_ = 1;
        drawAccessLetters(colours_[cLetter]);
    }
    while (!done_) {
        if (mode_ == Mode::Mouse) {
            if (!handleMouse()) pollMouse();
        } else {
            drawHighlight(true);
            const std::string key = readMenuKey();
            drawHighlight(false);
            handleKey(key);
        }
    }
    drawAccessLetters(colours_[cNormal]);
}

// Acts on the mouse state last read. Returns true when the run switched to
// keyboard mode or ended.
bool MenuBar::handleMouse() {
    if (!mouseLeft_) {
        mouseReleased();
        return true;
    }
    if (mouseRow_ == 1)
        pointAtTitle();
    else
        pointAtItem();
    return false;
}

// The pointer on the bar while the button is held: the enabled title under
// it becomes current with its drop-down open; back on the current title, no
// item stays highlighted.
void MenuBar::pointAtTitle() {
    int t = columnMap_[mouseColumn_ - 1];
    if (t != 0 && title(t).state != 1) t = 0;
    if (t != current_) {
        closeDropDown();
        current_ = t;
        currentItem_ = 0;
        openDropDown(t);
    } else if (currentItem_ != 0) {
        drawItem(current_, currentItem_, false);
        currentItem_ = 0;
    }
}

// The pointer below the bar while the button is held: the item of the open
// drop-down under it is highlighted, none elsewhere.
void MenuBar::pointAtItem() {
    int i = 0;
    if (openTitle_ != 0) {
        const MenuTitleRecord& r = title(openTitle_);
        if (mouseColumn_ >= r.drop_left && mouseColumn_ <= r.drop_right && mouseRow_ <= r.last_row)
            i = itemAtRow(openTitle_, mouseRow_);
    }
    if (i != currentItem_) {
        if (currentItem_ != 0) drawItem(current_, currentItem_, false);
        currentItem_ = i;
        if (i != 0) drawItem(current_, i, true);
    }
}

// The release goes on in keyboard mode: over an enabled item it chooses it,
// over a title it opens its drop-down with the first item highlighted; over
// nothing (or a separator) it ends the run, and over a disabled item it beeps.
void MenuBar::mouseReleased() {
    mode_ = Mode::Keyboard;
    if (current_ == 0) {
        done_ = true;
        return;
    }
    if (currentItem_ == 0) {
        if (mouseRow_ != 1) {
            closeDropDown();
            done_ = true;
            return;
        }
        openAndSelectFirst(current_);
    } else if (item(current_, currentItem_).state == 0) {
        beep();
    } else if (isSeparator(current_, currentItem_)) {
        closeDropDown();
        done_ = true;
        return;
    } else {
        return choose(current_, currentItem_);
    }
    if (openTitle_ != 0) drawAccessLetters(colours_[cLetter]);
}

// One poll while the mouse button is held. Keys typed meanwhile are taken
// and dropped, so that the mouse events behind them come through.
void MenuBar::pollMouse() {
    const uint64_t before = tk_.input_taken();
    tk_.keyboard_read();
    bool right;
    tk_.mouse_read(mouseRow_, mouseColumn_, mouseLeft_, right);
    if (tk_.input_taken() == before) tk_.wait_for_input();
}

std::string MenuBar::readMenuKey() {
    for (;;) {
        const uint64_t before = tk_.input_taken();
        std::string key = tk_.keyboard_read();
        const bool alt = tk_.shift_key_down(3);
        if (alt) {
            if (!key.empty()) {
                altArmed_ = false;
                key = tk_.alt_key_letter(key);
            } else if (!altWasDown_) {
                altArmed_ = true;
            }
        } else if (altArmed_) {
            key = "altReleased";
            altArmed_ = false;
        } else {
            key = menuKeyName(key);
        }
        altWasDown_ = alt;
        bool right;
        tk_.mouse_read(mouseRow_, mouseColumn_, mouseLeft_, right);
        if (mouseLeft_) key = "mouse";
        if (!key.empty()) return key;
        if (tk_.input_taken() == before) tk_.wait_for_input();
    }
}

void MenuBar::handleKey(const std::string& key) {
    if (key == "up" || key == "down") return stepItems(key == "down");
    if (key == "left" || key == "right") return stepTitles(key == "right");
    if (key == "enter") return enterKey();
    if (key == "escape") {
        closeDropDown();
        done_ = true;
    } else if (key == "altReleased") {
        altReleased();
    } else if (key == "mouse") {
        mode_ = Mode::Mouse;
        currentItem_ = 0;
        if (openTitle_ != 0) drawAccessLetters(colours_[cNormal]);
    } else if (isFunctionKeyName(key)) {
        if (currentItem_ == 0) return beep();
        searchItems(key);
    } else if (currentItem_ == 0) {
        openByAccessLetter(key);
    } else {
        searchItems(key);
    }
}

// Up and Down move through the open drop-down's items; Down on a title opens
// its drop-down.
void MenuBar::stepItems(bool down) {
    if (!down) {
        if (currentItem_ > 0) currentItem_ = stepItem(current_, currentItem_, -1);
    } else if (currentItem_ == 0) {
        openAndSelectFirst(current_);
    } else {
        currentItem_ = stepItem(current_, currentItem_, 1);
    }
}

// Left and Right move to the next enabled title; an open drop-down moves with
// them.
void MenuBar::stepTitles(bool right) {
    const bool wasOpen = openTitle_ != 0;
    closeDropDown();
    currentItem_ = 0;
    current_ = stepTitle(current_, right ? 1 : -1);
    if (wasOpen) openAndSelectFirst(current_);
}

// Enter opens the current title's drop-down or chooses the highlighted item;
// a disabled one beeps.
void MenuBar::enterKey() {
    if (currentItem_ == 0) {
        if (title(current_).state != 1) return beep();
        openDropDown(current_);
    } else if (item(current_, currentItem_).state == 0) {
        beep();
    } else {
        choose(current_, currentItem_);
    }
}

// Alt released again: with no drop-down open the run ends; otherwise the
// drop-down closes and the access letters show.
void MenuBar::altReleased() {
    if (openTitle_ == 0) {
        done_ = true;
        return;
    }
    closeDropDown();
    currentItem_ = 0;
    drawAccessLetters(colours_[cLetter]);
}

// On the bar, a title's access letter opens it: the first enabled title from
// the current one on whose letter it is.
void MenuBar::openByAccessLetter(const std::string& key) {
    for (int n = 0; n < menuTitleCount; ++n) {
        const int u = wrap(current_ + n, menuTitleCount);
        if (title(u).state == 1 && accessLetter(title(u).text, title(u).hot) == key) {
            current_ = u;
            openAndSelectFirst(u);
            return;
        }
    }
}

// Looks through the items of the current title, from the highlighted one on,
// for an enabled item that the letter or function key names, and chooses it.
void MenuBar::searchItems(const std::string& key) {
    const int t = current_;
    const bool byText = isFunctionKeyName(key);
    auto matches = [&](int i) {
        const MenuItemRecord& it = item(t, i);
        return byText ? textEndsWithKey(it.text, key) : accessLetter(it.text, it.hot) == key;
    };
    for (int n = 0; n < menuItemCount; ++n) {
        const int i = wrap(currentItem_ + n, menuItemCount);
        if (matches(i) && itemEnabled(t, i) && !isSeparator(t, i)) return choose(t, i);
    }
    const int last = wrap(currentItem_ - 1, menuItemCount);
    if (matches(last) && item(t, last).state == 0) {
        currentItem_ = last;
        beep();
    }
}

void MenuBar::choose(int t, int i) {
    closeDropDown();
    pendingTitle_ = t;
    pendingItem_ = i;
    done_ = true;
}

// The next item of title t before or after `from` (0 = before the first),
// wrapping and skipping absent items and separators; `from` when none is.
int MenuBar::stepItem(int t, int from, int direction) const {
    for (int n = 1; n <= menuItemCount; ++n) {
        const int i = wrap(from + n * direction, menuItemCount);
        if (item(t, i).state != -1 && !isSeparator(t, i)) return i;
    }
    return from;
}

int MenuBar::stepTitle(int from, int direction) const {
    for (int n = 1; n <= menuTitleCount; ++n) {
        const int t = wrap(from + n * direction, menuTitleCount);
        if (title(t).state == 1) return t;
    }
    return from;
}

// As Down on a title: hides the access letters, opens its drop-down and
// highlights its first item.
void MenuBar::openAndSelectFirst(int t) {
    if (t < 1 || title(t).state != 1) return;
    drawAccessLetters(colours_[cNormal]);
    if (openTitle_ == t) {
        // Opened by Enter: the bar's highlight of the title was taken away
        // again; the open drop-down's title stays highlighted.
        tk_.mouse_hide();
        write(1, title(t).bar_left, " " + trimRight(title(t).text) + " ", colours_[cHighText],
              colours_[cHighBack]);
        tk_.mouse_show();
    } else {
        openDropDown(t);
    }
    currentItem_ = stepItem(t, 0, 1);
}

void MenuBar::openDropDown(int t) {
    if (t < 1 || title(t).state != 1 || openTitle_ == t) return;
    closeDropDown();
    MenuTitleRecord& r = titleAt(t);
    r.drop_right =
        static_cast<int16_t>(std::max<int>(r.drop_right, std::min(r.drop_left + 15, dropMaxRight)));
    tk_.mouse_hide();
    under_[t - 1] = tk_.save_screen_area(1, r.drop_left, r.last_row, r.drop_right + 2);
    const int w = r.max_len != 0 ? r.max_len : 6;
    const int dl = r.drop_left;
    const int fore = colours_[cNormal];
    const int back = colours_[cBack];
    write(1, r.bar_left, " " + trimRight(r.text) + " ", colours_[cHighText], colours_[cHighBack]);
    write(2, dl, line('\xDA', w + 2, '\xBF'), fore, back);
    for (int i = 1; i <= menuItemCount; ++i) {
        const MenuItemRecord& it = item(t, i);
        if (it.state == -1) continue;
        if (isSeparator(t, i)) {
            write(it.row, dl, line('\xC3', w + 2, '\xB4'), fore, back);
            continue;
        }
        write(it.row, dl, "\xB3", fore, back);
        const char mark = it.state == 2 ? markCharacter : ' ';
        write(it.row, dl + 1, mark + fitWidth(it.text, w),
              colours_[it.state == 0 ? cDisabled : cNormal], back);
        write(it.row, dl + w + 2, " \xB3", fore, back);
        const std::string text = trimRight(it.text);
        if (it.state >= 1 && it.hot >= 1 && it.hot <= std::min<int>(text.size(), w))
            write(it.row, dl + it.hot + 1, text.substr(it.hot - 1, 1), colours_[cLetter], back);
    }
    write(r.last_row - 1, dl, line('\xC0', w + 2, '\xD9'), fore, back);
    tk_.colour_screen_area(3, dl + w + 4, r.last_row, dl + w + 5, shadowAttribute);
    tk_.colour_screen_area(r.last_row, dl + 2, r.last_row, dl + w + 5, shadowAttribute);
    tk_.mouse_show();
    openTitle_ = t;
}

void MenuBar::closeDropDown() {
    if (openTitle_ == 0) return;
    tk_.mouse_hide();
    tk_.restore_screen_area(1, title(openTitle_).drop_left, under_[openTitle_ - 1]);
    under_[openTitle_ - 1].clear();
    tk_.mouse_show();
    openTitle_ = 0;
}

// Draws the access letters of the enabled titles on the bar, except that of
// the title whose drop-down is open, which is shown highlighted.
void MenuBar::drawAccessLetters(int colour) {
    tk_.mouse_hide();
    for (int t = 1; t <= menuTitleCount; ++t) {
        const MenuTitleRecord& r = title(t);
        if (r.state != 1 || t == openTitle_) continue;
        const std::string text = trimRight(r.text);
        if (r.hot < 1 || r.hot > static_cast<int>(text.size())) continue;
        write(1, r.bar_left + r.hot, text.substr(r.hot - 1, 1), colour, colours_[cBack]);
    }
    tk_.mouse_show();
}

void MenuBar::drawTitle(int t, bool highlighted) {
    const MenuTitleRecord& r = title(t);
    if (r.state == -1) return;
    const std::string text = trimRight(r.text);
    const int back = colours_[highlighted ? cHighBack : cBack];
    const int fore = colours_[highlighted ? cHighText : (r.state == 0 ? cDisabled : cNormal)];
    write(1, r.bar_left, " " + text + " ", fore, back);
    if (r.state == 1 && r.hot >= 1 && r.hot <= static_cast<int>(text.size()))
        write(1, r.bar_left + r.hot, text.substr(r.hot - 1, 1),
              colours_[highlighted ? cHighLetter : cLetter], back);
}

// An item of the open drop-down in highlighted or normal colours. Separators
// are never highlighted.
void MenuBar::drawItem(int t, int i, bool highlighted) {
    const MenuTitleRecord& r = title(t);
    const MenuItemRecord& it = item(t, i);
    if (it.state == -1 || isSeparator(t, i)) return;
    const int back = colours_[highlighted ? cHighBack : cBack];
    const int fore = colours_[highlighted ? cHighText : (it.state == 0 ? cDisabled : cNormal)];
    const char mark = it.state == 2 ? markCharacter : ' ';
    write(it.row, r.drop_left + 1, mark + fitWidth(it.text, r.max_len) + " ", fore, back);
    const std::string text = trimRight(it.text);
    if (it.state >= 1 && it.hot >= 1 && it.hot <= std::min<int>(text.size(), r.max_len))
        write(it.row, r.drop_left + it.hot + 1, text.substr(it.hot - 1, 1),
              colours_[highlighted ? cHighLetter : cLetter], back);
}

// The keyboard mode's highlight of the current title or item.
void MenuBar::drawHighlight(bool highlighted) {
    tk_.mouse_hide();
    if (currentItem_ == 0) {
        if (current_ >= 1) drawTitle(current_, highlighted);
    } else if (openTitle_ == current_) {
        drawItem(current_, currentItem_, highlighted);
    }
    tk_.mouse_show();
}

void MenuBar::write(int row, int column, const std::string& text, int fore, int back) {
    tk_.text_colours(fore, back);
    tk_.text_locate(row, column);
    tk_.text_print(text);
}

void MenuBar::tone(int hertz) {
    tk_.tone(hertz, toneMilliseconds);
}

void MenuBar::beep() {
    tk_.beep();
}

}  // namespace ui

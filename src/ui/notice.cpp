// The message box and the list box, built on windows, buttons and the dialog
// loop.

#include "ui/notice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "ui/text_fit.h"

namespace ui {

namespace {

bool isCancel(const std::string& label) {
    std::string upper = label;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper == "CANCEL";
}

// The nearest integer, halves to the even one.
int nearest(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// The labels of a message box's buttons, the first `count` of them in use.
struct NoticeLabels {
    std::array<std::string, 3> text;
    int count = 0;
    int length = 0;  // of the labels in use together
    // The interior width the buttons need: 3, and 7 beside each label.
    int width() const { return 3 + length + 7 * count; }
};

// An empty first label gives the single button "OK"; an empty second one
// drops the third.
NoticeLabels noticeLabels(std::string label1, std::string label2, std::string label3) {
    if (label1.empty()) {
        label1 = "OK";
        label2.clear();
        label3.clear();
    } else if (label2.empty()) {
        label3.clear();
    }
    NoticeLabels labels{{label1, label2, label3}};
    for (const std::string& label : labels.text) {
        if (label.empty()) continue;
        ++labels.count;
        labels.length += static_cast<int>(label.size());
    }
    return labels;
}

// The message's lines, separated by "|", from the interior's first row.
void writeMessage(Toolkit& tk, int line_mode, const std::string& message) {
    std::string text = message + "|";
    tk.window_set_cursor(1, 1);
    while (!text.empty()) {
        const size_t bar = text.find('|');
        tk.window_write_text(line_mode, text.substr(0, bar));
        text.erase(0, bar + 1);
    }
}

// The buttons on the interior's last row (of W columns and H rows), spaced
// evenly; the first is the default.
void createNoticeButtons(Toolkit& tk, const NoticeLabels& labels, int W, int H) {
    const int n = labels.count;
    const int gap = (W - (labels.length + 4 * n)) / (n + 1);
    const int len1 = static_cast<int>(labels.text[0].size());
    const int len2 = static_cast<int>(labels.text[1].size());
    const int columns[] = {gap + 1, len1 + 2 * gap + 5, len1 + len2 + 3 * gap + 9};
    for (int b = 1; b <= n; ++b) {
        const std::string& label = labels.text[b - 1];
        const int col = columns[b - 1];
        tk.button_create(b, b == 1 ? ButtonState::Default : ButtonState::Normal, label, H, col, H,
                         col + static_cast<int>(label.size()) + 3, ButtonKind::Command);
    }
}

// The button that Esc chooses: the last labelled "Cancel", 0 for none.
int escapeChoice(const NoticeLabels& labels) {
    int result = 0;
    for (int b = 1; b <= 3; ++b)
        if (isCancel(labels.text[b - 1])) result = b;
    return result;
}

void moveDefault(Toolkit& tk, int& current, int next) {
    tk.button_set_state(current, ButtonState::Normal);
    current = next;
    tk.button_set_state(current, ButtonState::Default);
}

// Waits for the choice: a clicked button, the default by Enter or Space, or
// Esc; Tab and Shift+Tab move the default.
int noticeChoice(Toolkit& tk, const NoticeLabels& labels) {
    const int n = labels.count;
    int current = 1;
    for (;;) {
        tk.dialog_wait_event(current, 0, FieldKind::NoTyping, 0);
        switch (tk.dialog_event_info(EventInfo::Code)) {
            case DialogEvent::Button:
                return tk.dialog_event_info(EventInfo::Button);
            case DialogEvent::Enter:
            case DialogEvent::Space:
                return current;
            case DialogEvent::Tab:
                moveDefault(tk, current, current % n + 1);
                break;
            case DialogEvent::ShiftTab:
                moveDefault(tk, current, (n + current - 2) % n + 1);
                break;
            case DialogEvent::Esc:
                return escapeChoice(labels);
            default:
                break;
        }
    }
}

}  // namespace

int notice_box(Toolkit& tk, int line_mode, const std::string& message, int row1, int col1, int row2,
               int col2, std::string label1, std::string label2, std::string label3) {
    if (row1 <= 1 || row2 >= 26 || col1 <= 0 || col2 >= 81) return 0;
    const NoticeLabels labels = noticeLabels(label1, label2, label3);
    const int h = tk.free_window_handle();
    if (h == 0) return 0;
    const int W = col2 - col1 + 1;
    const int H = row2 - row1 + 1;
    if (W < labels.width() || H < 3) return 0;

    tk.window_create_dialog(h, row1, col1, row2, col2);
    // A rectangle that the window rules refuse (on the frame's rows or
    // columns) shows nothing; the box must not run in the window below.
    if (tk.current_window() != h) return 0;
    tk.window_draw_rule(H - 1);
    writeMessage(tk, line_mode, message);
    createNoticeButtons(tk, labels, W, H);
    const int result = noticeChoice(tk, labels);
    tk.window_destroy(h);
    return result;
}

namespace {

constexpr int listRows = 12;
constexpr int trackPositions = 10;  // of the scroll bar beside the list

// The list box's buttons, and the focus while the list has it.
constexpr int scrollBar = 1;
constexpr int okButton = 2;
constexpr int cancelButton = 3;
constexpr int aboveList = 4;  // hot area on the row above the list
constexpr int listArea = 5;   // hot area over the list's rows
constexpr int belowList = 6;  // hot area on the row below the list
constexpr int onList = 0;

// The list box's view: the first visible entry and the selected row of the
// view, both counted from 1.
class PickList {
  public:
    PickList(Toolkit& tk, const std::vector<std::string>& items, int count, int width)
        : tk_(tk), items_(items), count_(count), width_(width) {}

    int run();

  private:
    // What one event did: the box's result when it ends the box, and whether
    // the list is drawn again even if the selection stayed (after a jump or a
    // click on the list).
    struct Step {
        std::optional<int> result = std::nullopt;
        bool redraw = false;
    };

    int selected() const { return top_ + sel_ - 1; }
    void open();
    Step onEvent(int event);
    Step onButton(int handle);
    Step onScrollBar(int scroll);
    void focusNext();
    void focusPrevious();
    void swapDefault();
    void showSelection();
    void draw();
    void stepUp();
    void stepDown();
    void page(bool down);
    void jump(int position);

    Toolkit& tk_;
    const std::vector<std::string>& items_;
    const int count_;
    const int width_;
    int top_ = 1;
    int sel_ = 1;
    int focus_ = onList;  // onList, okButton or cancelButton
};

void PickList::draw() {
    for (int i = top_; i <= top_ + listRows - 1 && i <= count_; ++i) {
        tk_.window_set_cursor(i - top_ + 2, 8);
        if (i == selected())
            tk_.window_set_text_colours(7, 0);
        else
            tk_.window_set_text_colours(0, 7);
        // Exactly width + 1 cells, so that the scroll bar stays whole.
        tk_.window_write_text(-1, fitWidth(items_[i - 1], width_ + 1));
    }
    tk_.window_set_text_colours(0, 7);
}

void PickList::stepUp() {
    if (--sel_ <= 0) {
        sel_ = 1;
        top_ = std::max(top_ - 1, 1);
    }
}

void PickList::stepDown() {
    if (count_ > listRows) {
        if (++sel_ > listRows) {
            sel_ = listRows;
            if (count_ >= top_ + listRows) ++top_;
        }
    } else if (sel_ + 1 <= count_) {
        ++sel_;
    }
}

void PickList::page(bool down) {
    if (!down) {
        top_ -= listRows;
        if (top_ <= 0) top_ = sel_ = 1;
    } else if (count_ > listRows) {
        if (count_ < top_ + 2 * listRows) {
            top_ = count_ - (listRows - 1);
            sel_ = listRows;
        } else {
            top_ += listRows;
        }
    } else {
        sel_ = count_;
    }
}

// Jumps to one of the ten positions of the scroll bar's track.
void PickList::jump(int position) {
    int target = position == 1 ? 1
                 : position == trackPositions
                     ? count_
                     : nearest(static_cast<double>(count_) * position / trackPositions);
    target = std::clamp(target, 1, count_);
    sel_ = target - top_ + 1;
    if (sel_ <= 0) {
        top_ = target;
        sel_ = 1;
    } else if (sel_ > listRows) {
        sel_ = listRows;
        top_ = target - (listRows - 1);
    }
}

void PickList::open() {
    const int col1 = 40 - (width_ + 14) / 2;
    tk_.window_create_dialog(1, 4, col1, 20, col1 + width_ + 14);
    tk_.window_draw_box(1, 6, 14, width_ + 10);
    constexpr int thumbAtTop = 1;
    tk_.button_create(scrollBar, thumbAtTop, "", 2, width_ + 10, 13, width_ + 10,
                      ButtonKind::VerticalScrollBar);
    tk_.button_create(okButton, ButtonState::Default, "OK", 16, 6, 16, 11, ButtonKind::Command);
    tk_.button_create(cancelButton, ButtonState::Normal, "Cancel", 16, width_ + 1, 16, width_ + 10,
                      ButtonKind::Command);
    tk_.button_create(aboveList, ButtonState::Normal, "", 1, 8, 1, width_ + 8, ButtonKind::HotArea);
    tk_.button_create(listArea, ButtonState::Normal, "", 2, 7, 13, width_ + 9, ButtonKind::HotArea);
    tk_.button_create(belowList, ButtonState::Normal, "", 14, 8, 14, width_ + 8,
                      ButtonKind::HotArea);
    draw();
}

int PickList::run() {
    open();
    for (;;) {
        tk_.dialog_wait_event(focus_, 0, FieldKind::NoTyping, 0);
        const int before = selected();
        const Step step = onEvent(tk_.dialog_event_info(EventInfo::Code));
        if (step.result) return *step.result;
        if (step.redraw || selected() != before) showSelection();
    }
}

PickList::Step PickList::onEvent(int event) {
    switch (event) {
        case DialogEvent::Button:
            return onButton(tk_.dialog_event_info(EventInfo::Button));
        case DialogEvent::Enter:
        case DialogEvent::Space:
            return {.result = focus_ == cancelButton ? 0 : selected()};
        case DialogEvent::Tab:
            focusNext();
            break;
        case DialogEvent::ShiftTab:
            focusPrevious();
            break;
        case DialogEvent::Esc:
            return {.result = 0};
        case DialogEvent::Up:
        case DialogEvent::Left:
            if (focus_ == onList) stepUp();
            break;
        case DialogEvent::Down:
        case DialogEvent::Right:
            if (focus_ == onList) stepDown();
            break;
        case DialogEvent::Home:
            jump(1);
            return {.redraw = true};
        case DialogEvent::End:
            jump(trackPositions);
            return {.redraw = true};
        case DialogEvent::PgUp:
            page(false);
            break;
        case DialogEvent::PgDn:
            page(true);
            break;
        default:
            break;
    }
    return {};
}

PickList::Step PickList::onButton(int handle) {
    switch (handle) {
        case scrollBar:
            return onScrollBar(tk_.dialog_event_info(EventInfo::Scroll));
        case okButton:
            return {.result = selected()};
        case cancelButton:
            return {.result = 0};
        case aboveList:
            stepUp();
            break;
        case listArea:
            sel_ =
                std::clamp(tk_.dialog_event_info(EventInfo::HotRow), 1, std::min(count_, listRows));
            return {.redraw = true};
        case belowList:
            stepDown();
            break;
        default:
            break;
    }
    return {};
}

PickList::Step PickList::onScrollBar(int scroll) {
    if (scroll == ScrollResult::FirstArrow) {
        stepUp();
    } else if (scroll == ScrollResult::SecondArrow) {
        stepDown();
    } else if (scroll >= 1 && scroll <= trackPositions) {
        jump(scroll);
        return {.redraw = true};
    }
    return {};
}

// Tab goes from the list to OK, to Cancel and back to the list; OK is the
// default while the list has the focus.
void PickList::focusNext() {
    if (focus_ == onList) {
        focus_ = okButton;
        return;
    }
    focus_ = focus_ == okButton ? cancelButton : onList;
    swapDefault();
}

void PickList::focusPrevious() {
    if (focus_ == okButton) {
        focus_ = onList;
        return;
    }
    focus_ = focus_ == onList ? cancelButton : okButton;
    swapDefault();
}

void PickList::swapDefault() {
    tk_.button_toggle(okButton);
    tk_.button_toggle(cancelButton);
}

// Draws the list again and puts the scroll bar's thumb where the selection
// stands.
void PickList::showSelection() {
    draw();
    const int thumb = top_ == 1 && sel_ == 1
                          ? 1
                          : nearest(selected() * static_cast<double>(trackPositions) / count_);
    tk_.button_set_state(scrollBar, std::clamp(thumb, 1, trackPositions));
}

}  // namespace

int pick_list(Toolkit& tk, const std::vector<std::string>& items, int count, int& width) {
    width = std::clamp(width, 14, 55);
    count = std::min(count, static_cast<int>(items.size()));
    if (count <= 0) return 0;
    const int result = PickList(tk, items, count, width).run();
    tk.window_destroy(0);
    return result;
}

}  // namespace ui

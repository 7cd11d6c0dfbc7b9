// The message box and the list box, built on windows, buttons and the dialog
// loop.

#include "ui/notice.h"

#include <algorithm>
#include <cctype>
#include <cmath>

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

}  // namespace

int notice_box(Toolkit& tk, int line_mode, const std::string& message, int row1, int col1, int row2,
               int col2, std::string label1, std::string label2, std::string label3) {
    if (row1 <= 1 || row2 >= 26 || col1 <= 0 || col2 >= 81) return 0;
    if (label1.empty()) {
        label1 = "OK";
        label2.clear();
        label3.clear();
    } else if (label2.empty()) {
        label3.clear();
    }
    const int h = tk.free_window_handle();
    if (h == 0) return 0;

    const std::string labels[] = {label1, label2, label3};
    int n = 0;
    int need = 3;
    int labelsLength = 0;
    for (const std::string& label : labels) {
        if (label.empty()) continue;
        ++n;
        need += static_cast<int>(label.size()) + 7;
        labelsLength += static_cast<int>(label.size());
    }
    const int W = col2 - col1 + 1;
    const int H = row2 - row1 + 1;
    if (W < need || H < 3) return 0;

    tk.window_create_dialog(h, row1, col1, row2, col2);
    // A rectangle that the window rules refuse (on the frame's rows or
    // columns) shows nothing; the box must not run in the window below.
    if (tk.current_window() != h) return 0;
    tk.window_draw_rule(H - 1);

    std::string text = message + "|";
    tk.window_set_cursor(1, 1);
    while (!text.empty()) {
        const size_t bar = text.find('|');
        tk.window_write_text(line_mode, text.substr(0, bar));
        text.erase(0, bar + 1);
    }

    const int gap = (W - (labelsLength + 4 * n)) / (n + 1);
    const int len1 = static_cast<int>(label1.size());
    const int len2 = static_cast<int>(label2.size());
    const int columns[] = {gap + 1, len1 + 2 * gap + 5, len1 + len2 + 3 * gap + 9};
    for (int b = 1; b <= n; ++b) {
        const std::string& label = labels[b - 1];
        const int col = columns[b - 1];
        tk.button_create(b, b == 1 ? ButtonState::Default : ButtonState::Normal, label, H, col, H,
                         col + static_cast<int>(label.size()) + 3, ButtonKind::Command);
    }

    int current = 1;
    int result = 0;
    for (bool done = false; !done;) {
        tk.dialog_wait_event(current, 0, FieldKind::NoTyping, 0);
        switch (tk.dialog_event_info(EventInfo::Code)) {
            case DialogEvent::Button:
                result = tk.dialog_event_info(EventInfo::Button);
                done = true;
                break;
            case DialogEvent::Enter:
            case DialogEvent::Space:
                result = current;
                done = true;
                break;
            case DialogEvent::Tab:
                tk.button_set_state(current, ButtonState::Normal);
                current = current % n + 1;
                tk.button_set_state(current, ButtonState::Default);
                break;
            case DialogEvent::ShiftTab:
                tk.button_set_state(current, ButtonState::Normal);
                current = (n + current - 2) % n + 1;
                tk.button_set_state(current, ButtonState::Default);
                break;
            case DialogEvent::Esc:
                for (int b = 1; b <= 3; ++b)
                    if (isCancel(labels[b - 1])) result = b;
                done = true;
                break;
            default:
                break;
        }
    }
    tk.window_destroy(h);
    return result;
}

namespace {

constexpr int listRows = 12;

// The list box's view: the first visible entry and the selected row of the
// view, both counted from 1.
class PickList {
  public:
    PickList(Toolkit& tk, const std::vector<std::string>& items, int count, int width)
        : tk_(tk), items_(items), count_(count), width_(width) {}

    int run();

  private:
    int selected() const { return top_ + sel_ - 1; }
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
    int focus_ = 0;  // 0 the list, 2 "OK", 3 "Cancel"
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
    int target = position == 1    ? 1
                 : position == 10 ? count_
                                  : nearest(static_cast<double>(count_) * position / 10);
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

int PickList::run() {
    tk_.window_create_dialog(1, 4, 40 - (width_ + 14) / 2, 20,
                             40 - (width_ + 14) / 2 + width_ + 14);
    tk_.window_draw_box(1, 6, 14, width_ + 10);
    constexpr int thumbAtTop = 1;
    tk_.button_create(1, thumbAtTop, "", 2, width_ + 10, 13, width_ + 10,
                      ButtonKind::VerticalScrollBar);
    tk_.button_create(2, ButtonState::Default, "OK", 16, 6, 16, 11, ButtonKind::Command);
    tk_.button_create(3, ButtonState::Normal, "Cancel", 16, width_ + 1, 16, width_ + 10,
                      ButtonKind::Command);
    tk_.button_create(4, ButtonState::Normal, "", 1, 8, 1, width_ + 8, ButtonKind::HotArea);
    tk_.button_create(5, ButtonState::Normal, "", 2, 7, 13, width_ + 9, ButtonKind::HotArea);
    tk_.button_create(6, ButtonState::Normal, "", 14, 8, 14, width_ + 8, ButtonKind::HotArea);
    draw();

    for (;;) {
        tk_.dialog_wait_event(focus_, 0, FieldKind::NoTyping, 0);
        const int before = selected();
        bool moved = false;  // jumps, clicks on the list, Home and End always redraw
        switch (tk_.dialog_event_info(EventInfo::Code)) {
            case DialogEvent::Button:
                switch (tk_.dialog_event_info(EventInfo::Button)) {
                    case 1: {
                        const int scroll = tk_.dialog_event_info(EventInfo::Scroll);
                        if (scroll == ScrollResult::FirstArrow) {
                            stepUp();
                        } else if (scroll == ScrollResult::SecondArrow) {
                            stepDown();
                        } else if (scroll >= 1 && scroll <= 10) {
                            jump(scroll);
                            moved = true;
                        }
                        break;
                    }
                    case 2:
                        return selected();
                    case 3:
                        return 0;
                    case 4:
                        stepUp();
                        break;
                    case 5:
                        sel_ = std::clamp(tk_.dialog_event_info(EventInfo::HotRow), 1,
                                          std::min(count_, listRows));
                        moved = true;
                        break;
                    case 6:
                        stepDown();
                        break;
                }
                break;
            case DialogEvent::Enter:
            case DialogEvent::Space:
                return focus_ == 3 ? 0 : selected();
            case DialogEvent::Tab:
                if (focus_ == 0) {
                    focus_ = 2;
                } else {
                    focus_ = focus_ == 2 ? 3 : 0;
                    tk_.button_toggle(2);
                    tk_.button_toggle(3);
                }
                break;
            case DialogEvent::ShiftTab:
                if (focus_ == 2) {
                    focus_ = 0;
                } else {
                    focus_ = focus_ == 0 ? 3 : 2;
                    tk_.button_toggle(2);
                    tk_.button_toggle(3);
                }
                break;
            case DialogEvent::Esc:
                return 0;
            case DialogEvent::Up:
            case DialogEvent::Left:
                if (focus_ == 0) stepUp();
                break;
            case DialogEvent::Down:
            case DialogEvent::Right:
                if (focus_ == 0) stepDown();
                break;
            case DialogEvent::Home:
                jump(1);
                moved = true;
                break;
            case DialogEvent::End:
                jump(10);
                moved = true;
                break;
            case DialogEvent::PgUp:
                page(false);
                break;
            case DialogEvent::PgDn:
                page(true);
                break;
            default:
                break;
        }
        if (moved || selected() != before) {
            draw();
            const int thumb = top_ == 1 && sel_ == 1 ? 1 : nearest(selected() * 10.0 / count_);
            tk_.button_set_state(1, std::clamp(thumb, 1, 10));
        }
    }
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

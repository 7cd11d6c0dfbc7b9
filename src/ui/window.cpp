// Framed, shadowed, stacked windows and the text output inside them.

#include "ui/toolkit.h"

namespace ui {

void Toolkit::toolkit_reset() {
    for (WindowRecord& w : windows_) w = WindowRecord{};
    stack_.clear();
    current_ = -1;
    shadowRight_.clear();
    shadowBottom_.clear();
    buttons_.clear();
    fields_.clear();
}

}  // namespace ui

#pragma once
// The test fixture of the editor's dialogs: an application on a headless
// console, with the screen read back in the coordinates of the CHANNEL DATA
// window (interior row 1 is screen row 5, interior column 1 is screen
// column 3).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/headless_console.h"
#include "kit/test_app.h"
#include "ui/keys.h"

namespace testkit {

class DialogFixture : public ::testing::Test, protected TestApp {
  protected:
    DialogFixture() {
        tk.toolkit_reset();
        tk.mouse_reset();
        tk.mouse_show();
    }

    // Runs a dialog on the script queued so far. When the dialog waits for
    // more input than the script holds, the run stops there and the screen
    // shows that moment; returns whether the dialog ended by itself.
    bool run(const std::function<void()>& dialog) {
        try {
            dialog();
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }

    void keys(std::initializer_list<std::string> list) {
        for (const std::string& key : list) console.pressKey(key);
    }
    void type(const std::string& text) { console.typeText(text); }

    // Text and attribute of the shown screen in editor window coordinates.
    std::string at(int row, int col, int length) const {
        return console.text(row + 4, col + 2, col + 1 + length);
    }
    int attributeAt(int row, int col) const { return console.attribute(row + 4, col + 2); }
    // Normal text is black on white; a current field's label is swapped.
    bool swapped(int row, int col) const { return attributeAt(row, col) == 0x07; }
    // Whether a screen row shows the text anywhere.
    bool screenShows(const std::string& text) const { return console.shows(text); }

    radio::ChannelRecord& channel(int n) { return app.radio.channel(n); }
};

}  // namespace testkit

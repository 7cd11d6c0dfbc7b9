/*
 * Lets the user edit one channel at a time in a window of fields and buttons. A channel's stored
 * record is copied into a working copy, the keys and clicks change that copy, and a check passes
 * it before it is stored back. One loop waits for an event and dispatches it; the focus is either
 * in a field or on a button, and the waiting and the dispatching both depend on which. Esc and
 * Cancel close the window without storing the working copy.
 */
#include "editor/channel_editor.h"

#include <string>

#include "core/app.h"
#include "core/number_text.h"
#include "editor/channel_rules.h"
#include "editor/clear_channel.h"
#include "editor/copy_dialog.h"
#include "editor/field_check.h"
#include "editor/goto_dialog.h"
#include "editor/help_screens.h"
#include "editor/tones.h"
#include "ui/toolkit.h"

namespace editor {
namespace {

using core::ToneType::Ctcss;
using core::ToneType::NoTone;

namespace Button {
// These numbers are the toolkit's button ids and also, less one, the index into buttonLayouts:
// Copy = 8 is entry 7. They must stay consecutive from 1, because Tab and Shift-Tab step through
// them by one.
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Help = 3;
constexpr int Clear = 4;
constexpr int GoTo = 5;
constexpr int PreviousChannel = 6;
constexpr int NextChannel = 7;
constexpr int Copy = 8;
constexpr int count = 8;
}  // namespace Button

struct ButtonLayout {
    const char* label;
    int row, col;
};

// In the order of the Button constants; a new button needs an entry here, a constant and a higher
// count.
constexpr ButtonLayout buttonLayouts[Button::count] = {
    {"OK", 13, 5},
    {"Cancel", 13, 15},
    {"Help", 13, 29},
    {"Clear", 13, 41},
    {"Home: Goto Ch.", 13, 54},
    {"Page Up: Previous Ch.", 14, 5},
    {"Page Down: Next Ch.", 14, 33},
    {"End: Copy", 14, 59},
};

// Where a field's label, edit field and value stand in the window interior.
struct FieldLayout {
    int field;
    int row;  // of the label, the edit field and the value
    int labelCol;
    const char* label;
    const char* shortLabel;  // drawn swapped while the field is current
    int editCol, width;
    int valueCol, valueArea;  // 0 for the frequency fields, whose edit field shows the text
};

// The tone value fields share the row of their tone type, 4 for RX and 6 for TX, which is what
// makes Left and Right move between the two.
constexpr FieldLayout fieldLayouts[] = {
    {Field::RxFrequency, 3, 3, "RX Frequency                :", "RX Frequency", 34, 8, 0, 0},
    {Field::RxToneType, 4, 3, "RX Tone Type       [+/-]    :", "RX Tone Type", 34, 3, 33, 16},
    {Field::TxFrequency, 5, 3, "TX Frequency                :", "TX Frequency", 34, 8, 0, 0},
    {Field::TxToneType, 6, 3, "TX Tone Type       [+/-]    :", "TX Tone Type", 34, 3, 33, 16},
    {Field::BusyLockout, 7, 3, "Busy Lockout       [space]  :", "Busy Lockout", 34, 3, 33, 8},
    {Field::CtcssLockout, 8, 3, "CTCSS Lockout      [space]  :", "CTCSS Lockout", 34, 3, 33, 8},
    {Field::TxTimeOut, 9, 3, "TX time out time   [space]  :", "TX time out time", 34, 3, 33, 8},
    {Field::TxInhibit, 10, 3, "TX inhibit time    [space]  :", "TX inhibit time", 34, 3, 33, 8},
    {Field::RxTone, 4, 49, "RX Tone  [+/-] :", "RX Tone", 66, 3, 66, 9},
    {Field::TxTone, 6, 49, "TX Tone  [+/-] :", "TX Tone", 66, 3, 66, 9},
};

// A field without an entry gets the RX Frequency layout, so a missing entry shows up as text drawn
// on row 3 and not as an error.
const FieldLayout& layoutOf(int field) {
    for (const FieldLayout& layout : fieldLayouts) {
        if (layout.field == field) return layout;
    }
    return fieldLayouts[0];
}

bool isFrequencyField(int field) {
    return field == Field::RxFrequency || field == Field::TxFrequency;
}

bool isToneValueField(int field) {
    return field == Field::RxTone || field == Field::TxTone;
}

// Holds the state of one editor session. currentField_ and focusedButton_ say where the focus is,
// and copy_ holds the edits. A field is drawn swapped while it is current, so a change of
// currentField_ is framed by leaveField before and enterField after; without the first, the old
// field would stay highlighted and a frequency typed in it would not reach copy_.
class ChannelEditor {
  public:
    explicit ChannelEditor(core::App& app) : app_(app), tk_(app.tk) {}

    // display draws the channel but highlights nothing, so enterField follows it before the first
    // wait. The handle chosen in open stays in use until the loop ends.
    void run() {
        open();
        display(app_.session.currentChannel);
        currentField_ = Field::RxFrequency;
        focusedButton_ = 0;
        enterField();
        while (!closing_) {
            waitEvent();
            handleEvent(tk_.dialog_event_info(0));
        }
        tk_.window_destroy(handle_);
    }

  private:
    void open() {
        handle_ = tk_.free_window_handle();
        tk_.window_create(handle_, 5, 3, 18, 76, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
        tk_.window_draw_rule(12);
        // OK starts in state 2, the default button, and the others in state 1. Enter looks for the
        // button in state 2, so one has to be there from the start.
        for (int b = 1; b <= Button::count; ++b) {
            const ButtonLayout& layout = buttonLayouts[b - 1];
            tk_.button_create(b, b == Button::Ok ? 2 : 1, layout.label, layout.row, layout.col,
                              layout.row, layout.col, ui::ButtonKind::Command);
        }
        write(1, 3, "CHANNEL");
        write(0, 31, "CHANNEL DATA");
        // The labels of the two tone value fields are left out: they appear only with a CTCSS
        // tone, so display and showToneValue draw them.
        for (int field = Field::RxFrequency; field <= Field::TxInhibit; ++field) {
            const FieldLayout& layout = layoutOf(field);
            write(layout.row, layout.labelCol, layout.label);
        }
    }

    // Writes a text in the window interior, in normal or swapped colours.
    void write(int row, int col, const std::string& text, bool swapped = false, int mode = 1) {
        // The colours are put back afterwards, so that later writes need not set them.
        if (swapped) tk_.window_set_text_colours(7, 0);
        tk_.window_set_cursor(row, col);
        tk_.window_write_text(mode, text);
        if (swapped) tk_.window_set_text_colours(0, 7);
    }

    // Takes either field of a direction: RX Tone Type and RX Tone both give the RX type, other
    // fields the TX type.
    int16_t& toneType(int field) {
        return field == Field::RxToneType || field == Field::RxTone ? copy_.rxToneType
                                                                    : copy_.txToneType;
    }

    // The setting that a selector field shows and steps.
    int16_t& setting(int field) {
        // Returns a reference, so that stepping changes the working copy directly. A field not
        // listed, a frequency field included, falls through to the TX inhibit setting; callers
        // have to rule those out first.
        switch (field) {
            case Field::RxToneType:
                return copy_.rxToneType;
            case Field::TxToneType:
                return copy_.txToneType;
            case Field::RxTone:
                return copy_.rxToneIndex;
            case Field::TxTone:
                return copy_.txToneIndex;
            case Field::BusyLockout:
                return copy_.busyLockout;
            case Field::CtcssLockout:
                return copy_.ctcssLockout;
            case Field::TxTimeOut:
                return copy_.txTimeOutEnabled;
            default:
                return copy_.txInhibitEnabled;
        }
    }

    // The tone value fields exist only while their direction has a CTCSS tone.
    bool present(int field) { return !isToneValueField(field) || toneType(field) == Ctcss; }

    std::string valueText(int field) {
        const int16_t value = setting(field);
        if (field == Field::RxToneType || field == Field::TxToneType) {
            return std::string(toneTypeEditorText(value));
        }
        if (isToneValueField(field)) return ctcssEditorLabel(value);
        return value == core::Switch::On ? " ON " : " OFF ";
    }

    // The area is blanked in normal colours before the value is written, since a shorter text such
    // as " ON " would leave the end of " OFF " standing. A tone value field without a CTCSS tone
    // is skipped.
    void drawFieldValue(int field, bool swapped) {
        if (!present(field)) return;
        const FieldLayout& layout = layoutOf(field);
        write(layout.row, layout.valueCol, std::string(layout.valueArea, ' '));
        write(layout.row, layout.valueCol, valueText(field), swapped, 2);
    }

    // A selector field gets a single blank as its text; what the user sees there is written over
    // it by drawFieldValue. The frequency fields show their own text, so they must be created
    // again when copy_ changes.
    void createField(int field) {
        const FieldLayout& layout = layoutOf(field);
        std::string text = " ";
        if (field == Field::RxFrequency) text = copy_.rxText;
        if (field == Field::TxFrequency) text = copy_.txText;
        tk_.field_create(field, text, layout.row, layout.editCol, 0, 0, layout.width, layout.width);
    }

    // Draws the current field's label and value swapped (entering) or normal
    // (leaving). Leaving a frequency field takes its text into the copy.
    void markCurrentField(bool swapped) {
        const int field = currentField_;
        // With the focus on the buttons currentField_ is 0 and nothing is drawn, so leaveField and
        // enterField may be called there without harm.
        if (field == 0 || !present(field)) return;
        const FieldLayout& layout = layoutOf(field);
        write(layout.row, layout.labelCol, layout.shortLabel, swapped);
        if (isFrequencyField(field)) {
            std::string text = tk_.field_text(field);
            if (!swapped) (field == Field::RxFrequency ? copy_.rxText : copy_.txText) = text;
            // Padded to the full width of 8 so that the swapped bar covers the whole field, and
            // the normal text wipes all of it on leaving.
            text.resize(layout.width, ' ');
            write(layout.row, layout.editCol, text, swapped);
        } else {
            drawFieldValue(field, swapped);
        }
    }
    void enterField() { markCurrentField(true); }
    void leaveField() { markCurrentField(false); }

    // The tone value field of a direction with its label, shown or removed
    // to match the direction's tone type.
    void showToneValue(int field) {
        const FieldLayout& layout = layoutOf(field);
        // Goes by the tone type in copy_, so the caller has to change that first.
        if (toneType(field) == Ctcss) {
            write(layout.row, layout.labelCol, layout.label);
            createField(field);
            drawFieldValue(field, false);
        } else {
            tk_.field_remove(field);
            write(layout.row, layout.labelCol, std::string(25, ' '));
        }
    }

    void takeTextsFromFields() {
        copy_.rxText = tk_.field_text(Field::RxFrequency);
        copy_.txText = tk_.field_text(Field::TxFrequency);
    }

    // Shows channel n: its stored record becomes the working copy.
    void display(int n) {
        write(4, 49, std::string(25, ' '));
        write(6, 49, std::string(25, ' '));
        // These 20 blanks run from column 33 to 52, over the start of the tone labels at column 49
        // on rows 4 and 6, so the labels have to be written after them.
        for (int row = 3; row <= 10; ++row) write(row, 33, std::string(20, ' '));
        // A new channel starts with a fresh fill state, so that what was filled in for the
        // previous channel has no effect on this one.
        fill_ = FillState{};
        for (int field = Field::RxFrequency; field <= Field::TxInhibit; ++field) {
            tk_.field_remove(field);
        }
        // copy_ still describes the channel shown before, so its tone types tell which tone value
        // fields exist. These two lines have to come before copy_ is overwritten below.
        if (copy_.rxToneType == Ctcss) tk_.field_remove(Field::RxTone);
        if (copy_.txToneType == Ctcss) tk_.field_remove(Field::TxTone);

        const core::ChannelRecord& stored = app_.radio.channel(n);
        copy_.rxText = formatFrequency(stored.rxFrequency);
        copy_.txText = formatFrequency(stored.txFrequency);
        // The editor offers no DCS tones: it shows them, and stores them if
        // asked to, as no tone; the index stays.
        copy_.rxToneType = stored.rxToneType > Ctcss ? NoTone : stored.rxToneType;
        copy_.txToneType = stored.txToneType > Ctcss ? NoTone : stored.txToneType;
        copy_.rxToneIndex = stored.rxToneIndex;
        copy_.txToneIndex = stored.txToneIndex;
        copy_.busyLockout = stored.busyLockout;
        copy_.ctcssLockout = stored.ctcssLockout;
        copy_.txTimeOutEnabled = stored.txTimeOutEnabled;
        copy_.txInhibitEnabled = stored.txInhibitEnabled;
        fill_.txReference = stored.txFrequency;

        if (copy_.rxToneType == Ctcss) write(4, 49, layoutOf(Field::RxTone).label);
        if (copy_.txToneType == Ctcss) write(6, 49, layoutOf(Field::TxTone).label);
        for (int field : {Field::RxFrequency, Field::RxToneType, Field::RxTone, Field::TxFrequency,
                          Field::TxToneType, Field::TxTone, Field::BusyLockout, Field::CtcssLockout,
                          Field::TxTimeOut, Field::TxInhibit}) {
            // Depends on the tone types just copied: a tone value field is created only for a
            // direction that has a CTCSS tone.
            if (present(field)) createField(field);
        }
        write(1, 10, core::integerText(n) + "   ");
        for (int field :
             {Field::RxToneType, Field::TxToneType, Field::BusyLockout, Field::CtcssLockout,
              Field::TxTimeOut, Field::TxInhibit, Field::RxTone, Field::TxTone}) {
            drawFieldValue(field, false);
        }
        // The field that was current may not exist for this channel, so the focus returns to the
        // first. Highlighting it is left to the caller's enterField.
        currentField_ = Field::RxFrequency;
    }

    // Clears the working copy of a channel that is not programmed and shows
    // it cleared, so that the screen never holds values the store would drop.
    void clearNotProgrammed() {
        // Noted before the copy is cleared, because afterwards nothing tells which tone value
        // fields were on the screen.
        const bool rxTone = copy_.rxToneType == Ctcss;
        const bool txTone = copy_.txToneType == Ctcss;
        clearWorkingCopy(copy_);
        if (rxTone) showToneValue(Field::RxTone);
        if (txTone) showToneValue(Field::TxTone);
        createField(Field::RxFrequency);
        createField(Field::TxFrequency);
        for (int field = Field::RxToneType; field <= Field::TxInhibit; ++field) {
            if (!isFrequencyField(field)) drawFieldValue(field, false);
        }
        // The tone value field may just have been removed, so the focus falls back to the tone
        // type beside it.
        if (currentField_ == Field::RxTone) currentField_ = Field::RxToneType;
        if (currentField_ == Field::TxTone) currentField_ = Field::TxToneType;
    }

    // The check before a store. True when the channel may be stored.
    bool validateChannel() {
        // Leaving the field first takes a frequency still being typed into copy_, which the checks
        // below read.
        leaveField();
        // An unprogrammed channel counts as valid and skips the field checks; it is stored in its
        // cleared form.
        if (notProgrammed(copy_)) {
            clearNotProgrammed();
            return true;
        }
        for (int field = Field::RxFrequency; field <= Field::TxInhibit; ++field) {
            // A nonzero result means that the field is wrong. The first such field becomes the
            // current one and is highlighted, and the caller must not store.
            if (validateField(app_, field, copy_)) {
                currentField_ = field;
                enterField();
                return false;
            }
        }
        return true;
    }

    void storeWorkingCopy(int channel) {
        // The frequencies are read from the edit fields once more, so this has to run before
        // display replaces those fields with another channel's.
        takeTextsFromFields();
        app_.radio.channel(channel) = storedRecord(copy_);
    }

    // Enter and the clicks activate the default button, which first goes
    // back to normal; the activated one then becomes the default.
    void takeDefaultButton() {
        for (int b = 1; b <= Button::count; ++b) {
            if (tk_.button_state(b) == 2) {
                tk_.button_set_state(b, 1);
                return;
            }
        }
    }

    // Returns 0 when no button is in state 2; Enter then does nothing.
    int defaultButton() {
        for (int b = 1; b <= Button::count; ++b) {
            if (tk_.button_state(b) == 2) return b;
        }
        return 0;
    }

    // Moves by step and wraps at both ends. With N channels, a step of -1 from channel 1 gives (0
    // - 1 + N) % N + 1 = N, and +1 from N gives (N - 1 + 1 + N) % N + 1 = 1. Adding N keeps the
    // left side of % from going negative.
    void changeChannel(int step) {
        if (!validateChannel()) return;
        int16_t& current = app_.session.currentChannel;
        current = static_cast<int16_t>(
            (current - 1 + step + core::channelCount) % core::channelCount + 1);
        // current already names the new channel here, so the edits go to editedChannel_, noted
        // before the button was worked. Storing to current would overwrite the neighbour.
        storeWorkingCopy(editedChannel_);
        display(current);
    }

    // Carries out a button's command. The caller must have set editedChannel_ and returned the old
    // default button to normal; this makes the new one the default.
    void activate(int button) {
        if (button != Button::Cancel) tk_.button_set_state(button, 2);
        switch (button) {
            case Button::Ok:
                // A failed check leaves the window open on the field that is wrong.
                if (validateChannel()) {
                    storeWorkingCopy(editedChannel_);
                    closing_ = true;
                }
                break;
            case Button::Cancel:
                closing_ = true;
                break;
            case Button::Help:
                app_.session.helpContext = 2;
                showHelp(app_);
                break;
            case Button::Clear:
                leaveField();
                // The edits are neither checked nor stored. If the command reports that it cleared
                // something, the channel is read again from the radio data.
                if (clearChannelCommand(app_)) display(app_.session.currentChannel);
                focusedButton_ = 0;
                currentField_ = Field::RxFrequency;
                enterField();
                break;
            case Button::GoTo:
                // The check runs before the dialog opens, so a channel with a wrong field cannot
                // be left. If the dialog gives anything but 1, nothing is stored and the edits
                // stay on the screen.
                if (validateChannel() && goToChannelDialog(app_) == 1) {
                    storeWorkingCopy(editedChannel_);
                    display(app_.session.currentChannel);
                }
                enterField();
                break;
            case Button::PreviousChannel:
                changeChannel(-1);
                enterField();
                break;
            case Button::NextChannel:
                changeChannel(+1);
                enterField();
                break;
            case Button::Copy: {
                leaveField();
                // The dialog works from copy_, so both frequency texts are brought up to date even
                // if the focus was elsewhere.
                takeTextsFromFields();
                int failedField = 0;
                const int result = copyChannelDialog(app_, copy_, failedField);
                // Result 1 shows the current channel again from its stored record. Result 2 puts
                // the focus on the field that the dialog names in failedField. Otherwise the focus
                // returns to the field it was in.
                if (result == 1) display(app_.session.currentChannel);
                if (result == 2) currentField_ = failedField;
                enterField();
                break;
            }
            default:
                break;
        }
    }

    // Moves the focus from the buttons back to RX Frequency.
    void focusFirstField() {
        leaveField();
        focusedButton_ = 0;
        currentField_ = Field::RxFrequency;
        enterField();
    }

    void moveToField(int field) {
        leaveField();
        currentField_ = field;
        focusedButton_ = 0;
        enterField();
    }

    void waitEvent() {
        // A focused button takes precedence over currentField_. The field kind decides which keys
        // the toolkit treats as typing and which come back as events.
        if (focusedButton_ != 0) {
            tk_.dialog_wait_event(focusedButton_, 0, ui::FieldKind::NoTyping, 0);
        } else if (isFrequencyField(currentField_)) {
            tk_.dialog_wait_event(0, currentField_, ui::FieldKind::Decimal, 4);
        } else {
            tk_.dialog_wait_event(0, currentField_, ui::FieldKind::Stepped, 0);
        }
    }

    void handleEvent(int event) {
        const bool inFields = focusedButton_ == 0;
        switch (event) {
            case ui::DialogEvent::Enter: {
                // Noted before the command runs, because the command may change currentChannel
                // before the edits are stored.
                editedChannel_ = app_.session.currentChannel;
                const int button = defaultButton();
                if (button == 0) break;
                tk_.button_set_state(button, 1);
                activate(button);
                break;
            }
            case ui::DialogEvent::Button: {
                const int clicked = tk_.dialog_event_info(1);
                // Also keeps an out-of-range number from reaching the button calls and
                // focusedButton_.
                if (clicked < 1 || clicked > Button::count) break;
                editedChannel_ = app_.session.currentChannel;
                takeDefaultButton();
                focusedButton_ = clicked;
                activate(clicked);
                break;
            }
            case ui::DialogEvent::EditField:
                moveToField(tk_.dialog_event_info(2));
                break;
            case ui::DialogEvent::Esc:
                closing_ = true;
                break;
            case ui::DialogEvent::Tab:
                if (inFields) {
                    tabFromField();
                } else if (focusedButton_ < Button::count) {
                    // The default moves along with the focus, so Enter works the button that has
                    // the focus.
                    tk_.button_set_state(focusedButton_, 1);
                    tk_.button_set_state(++focusedButton_, 2);
                } else {
                    tk_.button_set_state(focusedButton_, 1);
                    // After the last button Tab returns to the fields and OK is the default again.
                    tk_.button_set_state(Button::Ok, 2);
                    focusFirstField();
                }
                break;
            case ui::DialogEvent::ShiftTab:
                if (inFields) break;
                if (focusedButton_ >= 2) {
                    tk_.button_set_state(focusedButton_, 1);
                    tk_.button_set_state(--focusedButton_, 2);
                } else {
                    // From button 1 the focus goes back to the fields. OK is that button and stays
                    // the default, so no state changes.
                    focusFirstField();
                }
                break;
            case ui::DialogEvent::Up:
            case ui::DialogEvent::Down:
                if (inFields) verticalMove(event == ui::DialogEvent::Up);
                break;
            case ui::DialogEvent::Right:
                // Right enters the tone value field only when it is there; otherwise the key has
                // no effect.
                if (inFields && currentField_ == Field::RxToneType && present(Field::RxTone)) {
                    moveToField(Field::RxTone);
                } else if (inFields && currentField_ == Field::TxToneType &&
                           present(Field::TxTone)) {
                    moveToField(Field::TxTone);
                }
                break;
            case ui::DialogEvent::Left:
                if (inFields && currentField_ == Field::RxTone) moveToField(Field::RxToneType);
                if (inFields && currentField_ == Field::TxTone) moveToField(Field::TxToneType);
                break;
            case ui::DialogEvent::Plus:
            case ui::DialogEvent::Minus:
                if (inFields) step(event == ui::DialogEvent::Plus ? "+" : "-");
                break;
            case ui::DialogEvent::Space:
                // Space works only for the on/off settings; this range test relies on their field
                // numbers being consecutive from Busy Lockout to TX Inhibit.
                if (inFields && currentField_ >= Field::BusyLockout &&
                    currentField_ <= Field::TxInhibit) {
                    stepWrap(" ", setting(currentField_), 2, 1, 1);
                    drawFieldValue(currentField_, true);
                }
                break;
            case ui::DialogEvent::Home:
                shortcut(Button::GoTo);
                break;
            case ui::DialogEvent::End:
                shortcut(Button::Copy);
                break;
            case ui::DialogEvent::PgUp:
                shortcut(Button::PreviousChannel);
                break;
            case ui::DialogEvent::PgDn:
                shortcut(Button::NextChannel);
                break;
            default:
                break;
        }
    }

    void tabFromField() {
        // validateField reads copy_, and leaveField has not run yet, so the typed texts are
        // fetched first. A wrong field keeps the focus where it is.
        if (isFrequencyField(currentField_)) takeTextsFromFields();
        if (validateField(app_, currentField_, copy_)) return;
        leaveField();
        takeDefaultButton();
        // After Page Down, for example, Tab goes to button 7. The pending button is used once; the
        // next Tab out of the fields goes to OK.
        focusedButton_ = pendingButton_ != 0 ? pendingButton_ : Button::Ok;
        pendingButton_ = 0;
        tk_.button_set_state(focusedButton_, 2);
        // Cleared only after leaveField, which needs the old value to restore the field's normal
        // colours.
        currentField_ = 0;
    }

    // Home, End, PgUp and PgDn work their button and leave the focus in the
    // fields; Tab then goes to that button.
    void shortcut(int button) {
        editedChannel_ = app_.session.currentChannel;
        takeDefaultButton();
        pendingButton_ = button;
        // activate leaves this button as the default, so Enter in a field then works it again:
        // after Page Down, Enter goes on to the next channel.
        activate(button);
        focusedButton_ = 0;
        // The key came while the focus was on the buttons and the command chose no field, so RX
        // Frequency is taken. In the other cases activate has already highlighted the field.
        if (currentField_ == 0) {
            currentField_ = Field::RxFrequency;
            enterField();
        }
    }

    void verticalMove(bool up) {
        const int from = currentField_;
        // Has to come before fillTxFrequency, which works on the RX text that leaveField takes
        // into copy_.
        leaveField();
        // When the fill changed the TX frequency, its edit field is created again to show the new
        // text.
        if (from == Field::RxFrequency && fillTxFrequency(copy_, fill_)) {
            createField(Field::TxFrequency);
        }
        // A filled TX tone that is CTCSS needs its value field shown and its type redrawn, as
        // neither follows copy_ by itself.
        if (from == Field::RxToneType && fillTxTone(copy_, fill_) && copy_.txToneType == Ctcss) {
            showToneValue(Field::TxTone);
            drawFieldValue(Field::TxToneType, false);
        }
        int to;
        // The tone value fields lie beside the main column, so they have targets of their own:
        // from RX Tone on row 4, Up goes to row 3 and Down to row 5. The other fields move by one
        // field number and wrap, Up from RX Frequency giving TX Inhibit.
        if (from == Field::RxTone) {
            to = up ? Field::RxFrequency : Field::TxFrequency;
        } else if (from == Field::TxTone) {
            to = up ? Field::TxFrequency : Field::BusyLockout;
        } else if (up) {
            to = from == Field::RxFrequency ? Field::TxInhibit : from - 1;
        } else {
            to = from == Field::TxInhibit ? Field::RxFrequency : from + 1;
        }
        currentField_ = to;
        enterField();
    }

    void step(const char* key) {
        const int field = currentField_;
        if (field == Field::RxToneType || field == Field::TxToneType) {
            // A new tone type starts again at tone 1. showToneValue then adds or removes the value
            // field to match, and the type is drawn swapped because it is still the current field.
            stepWrap(key, toneType(field), 2, 1, 1);
            (field == Field::RxToneType ? copy_.rxToneIndex : copy_.txToneIndex) = 1;
            showToneValue(field == Field::RxToneType ? Field::RxTone : Field::TxTone);
            drawFieldValue(field, true);
        } else if (isToneValueField(field)) {
            // Plus and Minus have no effect in the remaining fields; the on/off settings are
            // changed with the space bar.
            stepWrap(key, setting(field), ctcssCount, 1, 1);
            drawFieldValue(field, true);
        }
    }

    core::App& app_;
    ui::Toolkit& tk_;
    int handle_ = 0;
    // The edits of the channel on the screen; they reach the radio data only through
    // storeWorkingCopy.
    WorkingCopy copy_;
    // What the filling of TX values from RX values remembers for this channel; display resets it.
    FillState fill_;
    // The channel that the edits belong to, noted from currentChannel before a button's command
    // runs.
    int editedChannel_ = 1;
    int currentField_ = Field::RxFrequency;  // 0 after Tab has moved the focus to the buttons
    int focusedButton_ = 0;                  // 0 while the focus is in the fields
    int pendingButton_ = 0;                  // the button of the last Home, End, PgUp or PgDn key
    bool closing_ = false;
};

}  // namespace

void channelEditor(core::App& app) {
    ChannelEditor(app).run();
}

}  // namespace editor

/*
 * Runs a modal window over one channel record at a time: the record is unpacked into a working
 * copy, edited there, checked and written back. The loop waits for a toolkit event and turns it
 * into a focus move, a value change or a button action. Focus is shared state: focusedButton_
 * names the focused button and is 0 while the fields have it, and currentField_ names the field
 * drawn swapped. Leaving a frequency field brings its text into the copy, so leaving comes before
 * checking. A store must come before the next display, which overwrites the copy.
 */
#include "app/editor/channel_editor.h"

#include <string>

#include "app/app.h"
#include "app/editor/clear_channel.h"
#include "app/editor/copy_dialog.h"
#include "app/editor/field_check.h"
#include "app/editor/goto_dialog.h"
#include "app/help_screens.h"
#include "radio/channel_rules.h"
#include "radio/number_text.h"
#include "radio/tones.h"
#include "ui/toolkit.h"

namespace app {
namespace {

using radio::ToneType::Ctcss;
using radio::ToneType::NoTone;

namespace Button {
// The numbers run from 1 without gaps: they are the toolkit's button numbers, the Tab order and,
// less one, the index into buttonLayouts. Zero is free to mean that no button is focused or
// pending.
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

// Entries stand in the order of the Button constants, because open reads entry b - 1 for button b:
// button 5, GoTo, is the fifth entry. Swapping two entries would swap labels and places but leave
// the actions.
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
    // The short label repeats the start of the label, so drawing it at labelCol recolours those
    // cells and leaves the key hint and the colon as they are.
    const char* shortLabel;  // drawn swapped while the field is current
    int editCol, width;
    int valueCol, valueArea;  // 0 for the frequency fields, whose edit field shows the text
};

constexpr FieldLayout fieldLayouts[] = {
    {radio::Field::RxFrequency, 3, 3, "RX Frequency                :", "RX Frequency", 34, 8, 0, 0},
    {radio::Field::RxToneType, 4, 3, "RX Tone Type       [+/-]    :", "RX Tone Type", 34, 3, 33,
     16},
    {radio::Field::TxFrequency, 5, 3, "TX Frequency                :", "TX Frequency", 34, 8, 0, 0},
    {radio::Field::TxToneType, 6, 3, "TX Tone Type       [+/-]    :", "TX Tone Type", 34, 3, 33,
     16},
    {radio::Field::BusyLockout, 7, 3, "Busy Lockout       [space]  :", "Busy Lockout", 34, 3, 33,
     8},
    {radio::Field::CtcssLockout, 8, 3, "CTCSS Lockout      [space]  :", "CTCSS Lockout", 34, 3, 33,
     8},
    {radio::Field::TxTimeOut, 9, 3, "TX time out time   [space]  :", "TX time out time", 34, 3, 33,
     8},
    {radio::Field::TxInhibit, 10, 3, "TX inhibit time    [space]  :", "TX inhibit time", 34, 3, 33,
     8},
    {radio::Field::RxTone, 4, 49, "RX Tone  [+/-] :", "RX Tone", 66, 3, 66, 9},
    {radio::Field::TxTone, 6, 49, "TX Tone  [+/-] :", "TX Tone", 66, 3, 66, 9},
};

// Searches the table by field number. An unknown number gets the RX Frequency entry, so field 0
// has to be ruled out first, as markCurrentField does.
const FieldLayout& layoutOf(int field) {
    for (const FieldLayout& layout : fieldLayouts) {
        if (layout.field == field) return layout;
    }
    return fieldLayouts[0];
}

bool isFrequencyField(int field) {
    return field == radio::Field::RxFrequency || field == radio::Field::TxFrequency;
}

bool isToneValueField(int field) {
    return field == radio::Field::RxTone || field == radio::Field::TxTone;
}

// Invariant: the tone value fields in the window follow the tone types in copy_. Code that changes
// a tone type must create or remove the field as well, as showToneValue does, or present no longer
// tells what is on the screen.
class ChannelEditor {
  public:
    explicit ChannelEditor(App& app) : app_(app), tk_(app.tk) {}

    void run() {
        open();
        display(app_.session.currentChannel);
        currentField_ = radio::Field::RxFrequency;
        focusedButton_ = 0;
        enterField();
        while (!closing_) {
            waitEvent();
            handleEvent(tk_.dialog_event_info(ui::EventInfo::Code));
        }
        tk_.window_destroy(handle_);
    }

  private:
    void open() {
        handle_ = tk_.free_window_handle();
        tk_.window_create_dialog(handle_, 5, 3, 18, 76);
        tk_.window_draw_rule(12);
        for (int b = 1; b <= Button::count; ++b) {
            const ButtonLayout& layout = buttonLayouts[b - 1];
            tk_.button_create(b,
                              b == Button::Ok ? ui::ButtonState::Default : ui::ButtonState::Normal,
                              layout.label, layout.row, layout.col, layout.row, layout.col,
                              ui::ButtonKind::Command);
        }
        write(1, 3, "CHANNEL");
        write(0, 31, "CHANNEL DATA");
        // The numbers from RxFrequency to TxInhibit are consecutive and cover the eight fields
        // that a channel always has. The tone value fields lie outside this range; their labels
        // come and go with the tone type.
        for (int field = radio::Field::RxFrequency; field <= radio::Field::TxInhibit; ++field) {
            const FieldLayout& layout = layoutOf(field);
            write(layout.row, layout.labelCol, layout.label);
        }
    }

    // Writes a text in the window interior, in normal or swapped colours.
    void write(int row, int col, const std::string& text, bool swapped = false, int mode = 1) {
        if (swapped) tk_.window_set_text_colours(7, 0);
        tk_.window_set_cursor(row, col);
        tk_.window_write_text(mode, text);
        if (swapped) tk_.window_set_text_colours(0, 7);
    }

    // Takes either the tone type field or the tone value field of a direction. Anything that is
    // not an RX tone field gives the TX type.
    int16_t& toneType(int field) {
        return field == radio::Field::RxToneType || field == radio::Field::RxTone
                   ? copy_.rxToneType
                   : copy_.txToneType;
    }

    // The setting that a selector field shows and steps.
    int16_t& setting(int field) {
        switch (field) {
            case radio::Field::RxToneType:
                return copy_.rxToneType;
            case radio::Field::TxToneType:
                return copy_.txToneType;
            case radio::Field::RxTone:
                return copy_.rxToneIndex;
            case radio::Field::TxTone:
                return copy_.txToneIndex;
            case radio::Field::BusyLockout:
                return copy_.busyLockout;
            case radio::Field::CtcssLockout:
                return copy_.ctcssLockout;
            case radio::Field::TxTimeOut:
                return copy_.txTimeOutEnabled;
            default:
                return copy_.txInhibitEnabled;
        }
    }

    // The tone value fields exist only while their direction has a CTCSS tone.
    bool present(int field) { return !isToneValueField(field) || toneType(field) == Ctcss; }

    std::string valueText(int field) {
        const int16_t value = setting(field);
        if (field == radio::Field::RxToneType || field == radio::Field::TxToneType) {
            return std::string(radio::toneTypeEditorText(value));
        }
        if (isToneValueField(field)) return radio::ctcssEditorLabel(value);
        return value == radio::Switch::On ? " ON " : " OFF ";
    }

    void drawFieldValue(int field, bool swapped) {
        if (!present(field)) return;
        const FieldLayout& layout = layoutOf(field);
        // The whole value area is blanked first, because a new text may be shorter than the old
        // one: CTCSS written over NO TONE would leave its E standing. The blanks are in normal
        // colours, so the highlight covers just the text.
        write(layout.row, layout.valueCol, std::string(layout.valueArea, ' '));
        write(layout.row, layout.valueCol, valueText(field), swapped, 2);
    }

    // Selector fields get a single blank as text: they exist to take the focus, and drawFieldValue
    // paints the value. Calling this for a frequency field that already exists is how a changed
    // text in the copy reaches the screen.
    void createField(int field) {
        const FieldLayout& layout = layoutOf(field);
        std::string text = " ";
        if (field == radio::Field::RxFrequency) text = copy_.rxText;
        if (field == radio::Field::TxFrequency) text = copy_.txText;
        tk_.field_create(field, text, layout.row, layout.editCol, 0, 0, layout.width, layout.width);
    }

    // Draws the current field's label and value swapped (entering) or normal
    // (leaving). Leaving a frequency field takes its text into the copy.
    void markCurrentField(bool swapped) {
        const int field = currentField_;
        // No field is current after Tab has moved to the buttons, and a tone value field without
        // CTCSS is not in the window; neither is drawn.
        if (field == 0 || !present(field)) return;
        const FieldLayout& layout = layoutOf(field);
        write(layout.row, layout.labelCol, layout.shortLabel, swapped);
        if (isFrequencyField(field)) {
            std::string text = tk_.field_text(field);
            if (!swapped) (field == radio::Field::RxFrequency ? copy_.rxText : copy_.txText) = text;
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
        // Works from the tone type already in the copy, so the type must be changed before the
        // call. The value is drawn last, over the blank text of the new field.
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
        copy_.rxText = tk_.field_text(radio::Field::RxFrequency);
        copy_.txText = tk_.field_text(radio::Field::TxFrequency);
    }

    // Shows channel n: its stored record becomes the working copy.
    void display(int n) {
        write(4, 49, std::string(25, ' '));
        write(6, 49, std::string(25, ' '));
        for (int row = 3; row <= 10; ++row) write(row, 33, std::string(20, ' '));
        fill_ = radio::FillState{};
        for (int field = radio::Field::RxFrequency; field <= radio::Field::TxInhibit; ++field) {
            tk_.field_remove(field);
        }
        // These tests still see the tone types of the channel shown before, which tell whether a
        // tone value field exists. They must run before the copy is loaded below, or a field of
        // the old channel would stay in the window.
        if (copy_.rxToneType == Ctcss) tk_.field_remove(radio::Field::RxTone);
        if (copy_.txToneType == Ctcss) tk_.field_remove(radio::Field::TxTone);

        const radio::ChannelRecord& stored = app_.radio.channel(n);
        copy_.rxText = radio::formatFrequency(stored.rxFrequency);
        copy_.txText = radio::formatFrequency(stored.txFrequency);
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
        // Set after the reset of fill_ above, which would wipe it. With that reset the fills of
        // the TX side start afresh at each display.
        fill_.txReference = stored.txFrequency;

        if (copy_.rxToneType == Ctcss) write(4, 49, layoutOf(radio::Field::RxTone).label);
        if (copy_.txToneType == Ctcss) write(6, 49, layoutOf(radio::Field::TxTone).label);
        for (int field : {radio::Field::RxFrequency, radio::Field::RxToneType, radio::Field::RxTone,
                          radio::Field::TxFrequency, radio::Field::TxToneType, radio::Field::TxTone,
                          radio::Field::BusyLockout, radio::Field::CtcssLockout,
                          radio::Field::TxTimeOut, radio::Field::TxInhibit}) {
            if (present(field)) createField(field);
        }
        write(1, 10, radio::integerText(n) + "   ");
        for (int field :
             {radio::Field::RxToneType, radio::Field::TxToneType, radio::Field::BusyLockout,
              radio::Field::CtcssLockout, radio::Field::TxTimeOut, radio::Field::TxInhibit,
              radio::Field::RxTone, radio::Field::TxTone}) {
            drawFieldValue(field, false);
        }
        // The field is just named here; callers follow with enterField, which draws the highlight.
        currentField_ = radio::Field::RxFrequency;
    }

    // Clears the working copy of a channel that is not programmed and shows
    // it cleared, so that the screen never holds values the store would drop.
    void clearNotProgrammed() {
        // Clearing resets the tone types, so whether tone value fields are in the window has to be
        // noted first. showToneValue then finds no CTCSS and removes them.
        const bool rxTone = copy_.rxToneType == Ctcss;
        const bool txTone = copy_.txToneType == Ctcss;
        radio::clearWorkingCopy(copy_);
        if (rxTone) showToneValue(radio::Field::RxTone);
        if (txTone) showToneValue(radio::Field::TxTone);
        createField(radio::Field::RxFrequency);
        createField(radio::Field::TxFrequency);
        for (int field = radio::Field::RxToneType; field <= radio::Field::TxInhibit; ++field) {
            if (!isFrequencyField(field)) drawFieldValue(field, false);
        }
        // A current tone value field has just been removed, so the focus falls back to the tone
        // type field beside it.
        if (currentField_ == radio::Field::RxTone) currentField_ = radio::Field::RxToneType;
        if (currentField_ == radio::Field::TxTone) currentField_ = radio::Field::TxToneType;
    }

    // The check before a store. True when the channel may be stored.
    bool validateChannel() {
        // Leaving comes first so that the text being typed is part of the check. On success the
        // field stays without highlight, and the caller draws it again with enterField unless the
        // window closes.
        leaveField();
        // A channel that is not programmed passes without the field checks: with an RX text of
        // 000.5000 it is emptied and may be stored, although Tab in that field refuses the same
        // text.
        if (radio::notProgrammed(copy_)) {
            clearNotProgrammed();
            return true;
        }
        for (int field = radio::Field::RxFrequency; field <= radio::Field::TxInhibit; ++field) {
            if (validateField(app_.tk, app_.radio, field, copy_)) {
                currentField_ = field;
                enterField();
                return false;
            }
        }
        return true;
    }

    // The channel number is a parameter because the session may already name the next channel when
    // the old one is stored. The whole record is replaced, and the window must still hold the
    // fields of the channel being stored.
    void storeWorkingCopy(int channel) {
        takeTextsFromFields();
        app_.radio.channel(channel) = radio::storedRecord(copy_);
    }

    // Enter and the clicks activate the default button, which first goes
    // back to normal; the activated one then becomes the default.
    void takeDefaultButton() {
        for (int b = 1; b <= Button::count; ++b) {
            if (tk_.button_state(b) == ui::ButtonState::Default) {
                tk_.button_set_state(b, ui::ButtonState::Normal);
                return;
            }
        }
    }

    int defaultButton() {
        for (int b = 1; b <= Button::count; ++b) {
            if (tk_.button_state(b) == ui::ButtonState::Default) return b;
        }
        return 0;
    }

    void changeChannel(int step) {
        if (!validateChannel()) return;
        // A reference into the session: assigning to it moves the session on. The store below
        // therefore goes to editedChannel_.
        int16_t& current = app_.session.currentChannel;
        // Adding channelCount before the remainder keeps the number from going negative. With
        // eight channels, stepping back from 1 gives (0 - 1 + 8) % 8 + 1 = 8, and stepping on from
        // 8 gives (7 + 1 + 8) % 8 + 1 = 1.
        current = static_cast<int16_t>(
            (current - 1 + step + radio::channelCount) % radio::channelCount + 1);
        storeWorkingCopy(editedChannel_);
        display(current);
    }

    void activate(int button) {
        // The button worked last stays the default, so Enter repeats it: after Page Down, Enter
        // pages once more. Cancel closes the window and needs no such mark.
        if (button != Button::Cancel) tk_.button_set_state(button, ui::ButtonState::Default);
        switch (button) {
            case Button::Ok:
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
                // Leaving takes the typed text into the copy. If the question is declined, display
                // is skipped and the edits survive.
                leaveField();
                if (clearChannelCommand(app_)) display(app_.session.currentChannel);
                focusedButton_ = 0;
                currentField_ = radio::Field::RxFrequency;
                enterField();
                break;
            case Button::GoTo:
                // A channel that fails the check never gets to the dialog. The dialog changes the
                // session's current channel, so the shown one is stored under editedChannel_
                // before the chosen one is displayed.
                if (validateChannel() && goToChannelDialog(tk_, app_.session.currentChannel) == 1) {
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
                takeTextsFromFields();
                int failedField = 0;
                const int result = copyChannelDialog(app_, copy_, failedField);
                if (result == 1) display(app_.session.currentChannel);
                // Result 2 hands back a field that becomes current; after a cancelled dialog the
                // focus stays where it was.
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
        currentField_ = radio::Field::RxFrequency;
        enterField();
    }

    // The old field must be left before currentField_ changes, because leaveField works on
    // currentField_; the other order would keep the old highlight and not take the old field's
    // text.
    void moveToField(int field) {
        leaveField();
        currentField_ = field;
        focusedButton_ = 0;
        enterField();
    }

    // One of the first two arguments is 0, so the toolkit gets either a button or a field to hold
    // the focus.
    void waitEvent() {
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
                // Noted before the action runs, because paging and Go To change the session's
                // current channel and still have to store the old one.
                editedChannel_ = app_.session.currentChannel;
                const int button = defaultButton();
                if (button == 0) break;
                tk_.button_set_state(button, ui::ButtonState::Normal);
                activate(button);
                break;
            }
            case ui::DialogEvent::Button: {
                const int clicked = tk_.dialog_event_info(ui::EventInfo::Button);
                if (clicked < 1 || clicked > Button::count) break;
                editedChannel_ = app_.session.currentChannel;
                takeDefaultButton();
                // Unlike a shortcut key, a click moves the focus to the button, and it stays there
                // after the action unless the action sends it back to the fields, as Clear does.
                focusedButton_ = clicked;
                activate(clicked);
                break;
            }
            case ui::DialogEvent::EditField:
                moveToField(tk_.dialog_event_info(ui::EventInfo::Field));
                break;
            case ui::DialogEvent::Esc:
                closing_ = true;
                break;
            case ui::DialogEvent::Tab:
                if (inFields) {
                    tabFromField();
                } else if (focusedButton_ < Button::count) {
                    tk_.button_set_state(focusedButton_, ui::ButtonState::Normal);
                    tk_.button_set_state(++focusedButton_, ui::ButtonState::Default);
                } else {
                    tk_.button_set_state(focusedButton_, ui::ButtonState::Normal);
                    tk_.button_set_state(Button::Ok, ui::ButtonState::Default);
                    focusFirstField();
                }
                break;
            case ui::DialogEvent::ShiftTab:
                if (inFields) break;
                if (focusedButton_ >= 2) {
                    tk_.button_set_state(focusedButton_, ui::ButtonState::Normal);
                    tk_.button_set_state(--focusedButton_, ui::ButtonState::Default);
                } else {
                    focusFirstField();
                }
                break;
            case ui::DialogEvent::Up:
            case ui::DialogEvent::Down:
                if (inFields) verticalMove(event == ui::DialogEvent::Up);
                break;
            case ui::DialogEvent::Right:
                if (inFields && currentField_ == radio::Field::RxToneType &&
                    present(radio::Field::RxTone)) {
                    moveToField(radio::Field::RxTone);
                } else if (inFields && currentField_ == radio::Field::TxToneType &&
                           present(radio::Field::TxTone)) {
                    moveToField(radio::Field::TxTone);
                }
                break;
            case ui::DialogEvent::Left:
                // After the first move the current field is RX Tone Type, so the second test
                // cannot succeed for the same key.
                if (inFields && currentField_ == radio::Field::RxTone)
                    moveToField(radio::Field::RxToneType);
                if (inFields && currentField_ == radio::Field::TxTone)
                    moveToField(radio::Field::TxToneType);
                break;
            case ui::DialogEvent::Plus:
            case ui::DialogEvent::Minus:
                if (inFields) step(event == ui::DialogEvent::Plus ? "+" : "-");
                break;
            case ui::DialogEvent::Space:
                // The four switches have consecutive numbers. stepWrap goes round two values, so a
                // second space brings the first one back.
                if (inFields && currentField_ >= radio::Field::BusyLockout &&
                    currentField_ <= radio::Field::TxInhibit) {
                    radio::stepWrap(" ", setting(currentField_), 2, 1, 1);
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
        // The check reads the copy, so the typed text must be there first. Leaving the field would
        // do that too, but a refused field has to stay current and highlighted.
        if (isFrequencyField(currentField_)) takeTextsFromFields();
        if (validateField(app_.tk, app_.radio, currentField_, copy_)) return;
        leaveField();
        takeDefaultButton();
        // The pending button counts for one Tab: after Page Down the focus goes to that button,
        // and a later Tab from the fields goes to OK.
        focusedButton_ = pendingButton_ != 0 ? pendingButton_ : Button::Ok;
        pendingButton_ = 0;
        tk_.button_set_state(focusedButton_, ui::ButtonState::Default);
        currentField_ = 0;
    }

    // Home, End, PgUp and PgDn work their button and leave the focus in the
    // fields; Tab then goes to that button.
    void shortcut(int button) {
        editedChannel_ = app_.session.currentChannel;
        takeDefaultButton();
        pendingButton_ = button;
        activate(button);
        focusedButton_ = 0;
        // The current field is still 0 when the key was pressed on a button and the action
        // displayed no channel, as after a cancelled Go To. The fields then need a current one
        // again.
        if (currentField_ == 0) {
            currentField_ = radio::Field::RxFrequency;
            enterField();
        }
    }

    void verticalMove(bool up) {
        const int from = currentField_;
        // Leaving puts the typed RX frequency into the copy, which fillTxFrequency works on. A
        // filled TX field is created anew to show its text.
        leaveField();
        if (from == radio::Field::RxFrequency && radio::fillTxFrequency(copy_, fill_)) {
            createField(radio::Field::TxFrequency);
        }
        // fillTxTone runs on every Up or Down from RX Tone Type and must stay ahead of the CTCSS
        // test, because the call itself may use up the one copy per display, even when neither
        // side has a tone.
        if (from == radio::Field::RxToneType && radio::fillTxTone(copy_, fill_) &&
            copy_.txToneType == Ctcss) {
            showToneValue(radio::Field::TxTone);
            drawFieldValue(radio::Field::TxToneType, false);
        }
        int to;
        // The tone value fields lie outside the run of numbers, so they move as their tone type
        // would: to the line above or the line below.
        if (from == radio::Field::RxTone) {
            to = up ? radio::Field::RxFrequency : radio::Field::TxFrequency;
        } else if (from == radio::Field::TxTone) {
            to = up ? radio::Field::TxFrequency : radio::Field::BusyLockout;
        } else if (up) {
            to = from == radio::Field::RxFrequency ? radio::Field::TxInhibit : from - 1;
        } else {
            to = from == radio::Field::TxInhibit ? radio::Field::RxFrequency : from + 1;
        }
        currentField_ = to;
        enterField();
    }

    void step(const char* key) {
        const int field = currentField_;
        if (field == radio::Field::RxToneType || field == radio::Field::TxToneType) {
            // Steps between no tone and CTCSS. The tone index goes back to 1 at each step, so tone
            // 12 switched off and on again comes back as tone 1. showToneValue follows, because it
            // draws from both.
            radio::stepWrap(key, toneType(field), 2, 1, 1);
            (field == radio::Field::RxToneType ? copy_.rxToneIndex : copy_.txToneIndex) = 1;
            showToneValue(field == radio::Field::RxToneType ? radio::Field::RxTone
                                                            : radio::Field::TxTone);
            drawFieldValue(field, true);
        } else if (isToneValueField(field)) {
            // The index runs from 1 to ctcssCount and wraps, so minus on tone 1 gives the last
            // tone.
            radio::stepWrap(key, setting(field), radio::ctcssCount, 1, 1);
            drawFieldValue(field, true);
        }
    }

    App& app_;
    ui::Toolkit& tk_;
    int handle_ = 0;
    radio::WorkingCopy copy_;
    radio::FillState fill_;
    int editedChannel_ = 1;
    int currentField_ =
        radio::Field::RxFrequency;  // 0 after Tab has moved the focus to the buttons
    int focusedButton_ = 0;         // 0 while the focus is in the fields
    int pendingButton_ = 0;         // the button of the last Home, End, PgUp or PgDn key
    bool closing_ = false;
};

}  // namespace

void channelEditor(App& app) {
    ChannelEditor(app).run();
}

}  // namespace app

/*
 * Runs a table of fields, bands and timer settings through validateField, each case with its own
 * console and toolkit so that nothing carries over. It checks the returned flag together with what
 * reached the screen.
 */
#include "app/editor/field_check.h"

#include <gtest/gtest.h>

#include "kit/headless_console.h"
#include "radio/channel_rules.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace app {
namespace {

// The rule is judged against the data set's band and common timer, and its
// message waits in a box for the user.
TEST(ValidateFieldTest, ShowsTheMessageOfABrokenRule) {
    const struct {
        int field;
        const char* rxText;
        int16_t band;
        int16_t timeOutTimer;
        const char* message;  // none when the field passes
    } cases[] = {
        {radio::Field::RxFrequency, "600.0000", radio::Band::Uhf, radio::Switch::Off,
         "RX frequency is out of range [402-512] MHz"},
        {radio::Field::RxFrequency, "450.0000", radio::Band::Vhf, radio::Switch::Off,
         "RX frequency is out of range [136-175] MHz"},
        {radio::Field::RxFrequency, "150.0000", radio::Band::Vhf, radio::Switch::Off, nullptr},
        {radio::Field::TxTimeOut, "450.0000", radio::Band::Uhf, radio::Switch::Off,
         "You cannot select Time Out Time while"},
        {radio::Field::TxTimeOut, "450.0000", radio::Band::Uhf, radio::Switch::On, nullptr},
    };
    // The same 450 MHz passes or fails by band: it lies within 402-512 but outside 136-175.
    for (const auto& c : cases) {
        testkit::HeadlessConsole console;
        ui::Toolkit tk{console};
        radio::RadioData data;
        data.band = c.band;
        data.common.timeOutTimer = c.timeOutTimer;
        radio::WorkingCopy copy;
        copy.rxText = c.rxText;
        // The time-out is on in every case, yet the frequency cases ignore it because a call
        // judges only the field it is given.
        copy.txTimeOutEnabled = radio::Switch::On;
        // The box waits for a key, so Enter must be queued before the call.
        if (c.message) console.pressKey(ui::keyEnter);
        EXPECT_EQ(validateField(tk, data, c.field, copy), c.message != nullptr) << c.rxText;
        if (c.message) {
            EXPECT_TRUE(console.everShown(c.message)) << c.message;
        } else {
            // A passing field must not draw at all.
            EXPECT_EQ(console.presentCount(), 0) << c.rxText;
        }
        EXPECT_TRUE(console.scriptDone());
    }
}

}  // namespace
}  // namespace app

#pragma once
// The rules a typed file name must pass before Save writes to it: not empty
// and without the message boxes' line separator "|", at most 8 characters
// when it has no extension, no extension other than "DAT", ".DAT" appended
// when none was typed, and a question before an existing file is overwritten.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/files/file_trap.h"

namespace app {

struct App;

struct SaveNameRule {
    std::string fileName;           // the name to write to; empty when refused
    std::optional<Notice> refusal;  // why the name was refused (its box has "OK")
};

// The rules that depend on the text alone. `typed` has no leading or
// trailing blanks and its letters are upper case.
SaveNameRule saveNameRule(std::string_view typed);

// Checks `session.fileName` (stripped by the caller), shows the refusal or
// the overwrite question, and may append ".DAT" to it. 1 = type again (the
// name was refused or the user chose not to overwrite), 2 = write to
// `session.fileName`.
int16_t checkSaveName(App& app);

}  // namespace app

#pragma once
// The rules of a typed file name that depend on the text alone: not empty,
// none of the characters that a DOS file name cannot hold (* ? " < > [ ] ; =
// \ |, the last also the message boxes' line separator), at most 8
// characters when it has no extension, no extension other than "DAT", and
// ".DAT" appended when none was typed.

#include <optional>
#include <string>
#include <string_view>

#include "radio/message.h"

namespace radio {

struct SaveNameRule {
    std::string fileName;            // the name to write to; empty when refused
    std::optional<Message> refusal;  // why the name was refused (its box has "OK")
};

// The rule for `typed`, which has no leading or trailing blanks and whose
// letters are upper case.
SaveNameRule saveNameRule(std::string_view typed);

// The refusal of a name that is no file name.
Message invalidFileName();

}  // namespace radio

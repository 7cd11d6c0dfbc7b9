#pragma once
// The compiled entry of a terminal type in the terminfo database, read from
// its file as term(5) lays it out (16-bit or 32-bit numbers, and the extended
// section of the capabilities that have no place of their own, such as Ss),
// looked up by the capabilities' short names. Reading the entry this way
// costs a file read, where setting up a whole terminal description costs a
// good part of the program's start.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace platform {

// The capabilities of the standard table that the console asks about, with
// their places in it.
struct StandardCapability {
    std::string_view name;
    int index;
};
inline constexpr StandardCapability backColorErase{"bce", 28};
inline constexpr StandardCapability maxColors{"colors", 13};
inline constexpr StandardCapability cursorAddress{"cup", 10};
inline constexpr StandardCapability enterCaMode{"smcup", 28};
inline constexpr StandardCapability eraseChars{"ech", 37};
inline constexpr StandardCapability exitCaMode{"rmcup", 40};
inline constexpr StandardCapability keyMouse{"kmous", 355};

class TerminfoEntry {
  public:
    // The entry in the bytes of a compiled entry file; nothing when they are
    // none.
    static std::optional<TerminfoEntry> parse(std::string_view bytes);

    // A boolean: false when absent or cancelled.
    bool flag(const StandardCapability& capability) const;
    // A number: nothing when absent or cancelled.
    std::optional<int> number(const StandardCapability& capability) const;
    // A string of the standard table, or of the extended section by its name.
    std::optional<std::string> string(const StandardCapability& capability) const;
    std::optional<std::string> extendedString(std::string_view name) const;

  private:
    // The sections as the file has them; a string is taken from its table
    // only when asked for.
    std::string booleans_;  // a byte each
    std::vector<int32_t> numbers_;
    std::vector<int32_t> stringOffsets_;
    std::string table_;
    std::vector<int32_t> extendedValueOffsets_;
    std::vector<int32_t> extendedNameOffsets_;  // of the strings, in the same order
    std::string extendedValues_;
    std::string extendedNames_;
};

// The directories searched for an entry, in order: $TERMINFO,
// $HOME/.terminfo, each of $TERMINFO_DIRS (an empty one standing for
// /usr/share/terminfo), then /etc/terminfo, /lib/terminfo and
// /usr/share/terminfo. The variables count only where the program runs with
// its user's own rights. `variable` reads an environment variable (nullptr
// when it is not set).
std::vector<std::string> terminfoDirectories(
    const std::function<const char*(const char*)>& variable);

// Finds and reads the entry of terminal type `type` in the first of the
// directories that has it, under the type's first letter (or its code in
// two hex digits). NotFound, naming TERM=type, when none has it, or when
// none of the directories is there.
Status findTerminfoEntry(std::string_view type, const std::vector<std::string>& directories,
                         std::optional<TerminfoEntry>& entry);

// The cursor addressing string `cup` expanded for row `row` and column
// `column` (0-based), as tparm does for the operations that such strings use
// (%i, %p1 to %p9, %d, %c, %{n}, %'c', %+, %-, %*, %/, %%); nothing for a
// string with any other operation.
std::optional<std::string> expandCursorAddress(std::string_view cup, int row, int column);

}  // namespace platform

#pragma once
// The names that a Windows file system takes as a file of the directory
// itself: the portable rule, and what Windows reads differently from the name
// written.

#include <string_view>

namespace platform {

// Whether `name` is a plain file name (isPlainFileName) that Windows keeps as
// it is: no "\" or ":" (a path, a drive, a stream), no device name such as
// CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9 (with any extension, in
// any letter case), and no "." or blank at the end, which Windows drops, so
// that "X.DAT." would write X.DAT and "..." the directory itself.
bool isPlainWindowsFileName(std::string_view name);

}  // namespace platform

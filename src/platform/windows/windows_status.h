#pragma once
// Failures of the Windows API as status values, and the conversions between
// the program's UTF-8 texts and the wide texts of the API.

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform {

// The class of a Windows error code (GetLastError()).
Condition conditionOfWindowsError(DWORD error);

// The failure the system reports as `error` on `subject`, the system's text
// for it as the reason; with `what`, told as "what: text".
Status windowsFailure(DWORD error, std::string_view subject);
Status windowsFailure(DWORD error, std::string_view subject, std::string_view what);

std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

}  // namespace platform

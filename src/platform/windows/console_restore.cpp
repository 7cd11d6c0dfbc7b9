#include "platform/windows/console_restore.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

// Set before the handlers are installed and left alone while they are.
UserConsole user;
std::atomic<bool> installed{false};
std::atomic<bool> restored{false};
std::atomic<bool> titleShown{false};
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
void (*previousAbort)(int) = SIG_DFL;

// Runs in a thread of its own that the system starts for the event.
BOOL WINAPI onControlEvent(DWORD event) {
    if (event == CTRL_C_EVENT) return TRUE;
    restoreConsole();
    return FALSE;  // the handlers installed before, the system's last: it ends the program
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* exception) {
    restoreConsole();
    return previousFilter != nullptr ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int) {
    restoreConsole();
    std::signal(SIGABRT, previousAbort);
    std::raise(SIGABRT);
}

}  // namespace

bool installConsoleRestore(const UserConsole& saved) {
    if (installed.exchange(true)) return false;
    user = saved;
    restored = false;
    titleShown = false;
    SetConsoleCtrlHandler(onControlEvent, TRUE);
    previousFilter = SetUnhandledExceptionFilter(onCrash);
    previousAbort = std::signal(SIGABRT, onAbort);
    return true;
}

void removeConsoleRestore() {
    if (!installed) return;
    std::signal(SIGABRT, previousAbort);
    SetUnhandledExceptionFilter(previousFilter);
    SetConsoleCtrlHandler(onControlEvent, FALSE);
    installed = false;
}

void showProgramTitle(const std::wstring& title) {
    if (!installed || restored || (title.empty() && !titleShown)) return;
    SetConsoleTitleW(title.empty() ? user.title.c_str() : title.c_str());
    titleShown = !title.empty();
}

void restoreConsole() {
    if (!installed || restored.exchange(true)) return;
    SetConsoleActiveScreenBuffer(user.screenBuffer);
    SetConsoleMode(user.input, user.inputMode);
    if (titleShown) SetConsoleTitleW(user.title.c_str());
}

}  // namespace platform

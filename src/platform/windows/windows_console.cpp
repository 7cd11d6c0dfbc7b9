#include "platform/windows/windows_console.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include "platform/windows/console_cells.h"
#include "platform/windows/console_restore.h"
#include "platform/windows/windows_status.h"

namespace platform {
namespace {

// Input while the program runs: key, mouse and buffer-size records; no
// processed input (Ctrl-C is a key), no line input or echo, no quick edit
// (the extended flags without it), no terminal sequences.
constexpr DWORD programInputMode = ENABLE_EXTENDED_FLAGS | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT;

// The text cursor as an underline: the console's cursor height in percent
// of the cell.
constexpr DWORD underlineCursor = 25;

// A handle closed at the end of its scope unless released.
struct OwnedHandle {
    HANDLE handle;
    ~OwnedHandle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    HANDLE release() { return std::exchange(handle, INVALID_HANDLE_VALUE); }
};

HANDLE openConsoleFile(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// The console's title as it is now.
std::wstring consoleTitle() {
    // A title is shorter than 64 KB.
    std::wstring title(32768, L'\0');
    title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size())));
    return title;
}

// A title shown as it is, each control character as a blank.
std::wstring shownTitle(const std::string& text) {
    std::wstring title = wideText(text);
    for (wchar_t& c : title) {
        if (c < 0x20 || c == 0x7f) c = L' ';
    }
    return title;
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::open(Status& status) {
    constexpr const char* device = "CONIN$";
    OwnedHandle input{openConsoleFile(L"CONIN$")};
    DWORD inputMode = 0;
    if (input.handle == INVALID_HANDLE_VALUE || !GetConsoleMode(input.handle, &inputMode)) {
        status = windowsFailure(GetLastError(), device, "No console to run in");
        return nullptr;
    }
    // The screen buffer active now is the user's.
    OwnedHandle user{openConsoleFile(L"CONOUT$")};
    OwnedHandle screen{CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 CONSOLE_TEXTMODE_BUFFER, nullptr)};
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (user.handle == INVALID_HANDLE_VALUE || screen.handle == INVALID_HANDLE_VALUE ||
        !GetConsoleScreenBufferInfo(screen.handle, &info)) {
        status = windowsFailure(GetLastError(), "CONOUT$", "No screen buffer for the program");
        return nullptr;
    }
    if (!installConsoleRestore({input.handle, inputMode, user.handle, consoleTitle()})) {
        status =
            failure(Condition::Other, device, "The console is already in use by another console.");
        return nullptr;
    }
    if (!SetConsoleMode(input.handle, programInputMode) ||
        !SetConsoleActiveScreenBuffer(screen.handle)) {
        status = windowsFailure(GetLastError(), device, "The console cannot be taken over");
        restoreConsole();
        removeConsoleRestore();
        return nullptr;
    }
    return std::unique_ptr<WindowsConsole>(
        new WindowsConsole(input.release(), user.release(), screen.release(), info.wAttributes));
}

WindowsConsole::WindowsConsole(HANDLE input, HANDLE user, HANDLE screen, WORD blank)
    : input_(input), user_(user), screen_(screen), blank_(blank) {
    readSize();
}

WindowsConsole::~WindowsConsole() {
    restoreConsole();
    removeConsoleRestore();
    CloseHandle(screen_);
    CloseHandle(user_);
    CloseHandle(input_);
}

const InputEvent* WindowsConsole::peek() {
    if (queue_.empty()) pump();
    presentWhenIdle();
    return queue_.front();
}

void WindowsConsole::pop() {
    queue_.pop();
}

void WindowsConsole::waitForInput() {
    waitWithin(INFINITE);
}

void WindowsConsole::waitForInputUntil(Nanoseconds deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock_.now());
    waitWithin(static_cast<DWORD>(std::clamp<int64_t>(left.count(), 0, INFINITE - 1)));
}

// The console's input handle is signalled while records wait: the program
// sleeps until one comes or the time is over.
void WindowsConsole::waitWithin(DWORD milliseconds) {
    if (!queue_.empty()) return;
    pump();
    if (!queue_.empty()) return;
    presentWhenIdle();
    if (WaitForSingleObject(input_, milliseconds) == WAIT_FAILED) {
        // The console is gone: the program ends as closing its window ends it.
        restoreConsole();
        ExitProcess(STATUS_CONTROL_C_EXIT);
    }
}

// Takes every record waiting, in order: the events go to the queue (or are
// dropped while the window is too small, or when every place is taken), a
// change of the buffer's size shows the screen anew. One beep for the
// records read together that lost input.
void WindowsConsole::pump() {
    bool dropped = false;
    INPUT_RECORD records[128];
    DWORD waiting = 0;
    while (GetNumberOfConsoleInputEvents(input_, &waiting) && waiting > 0) {
        DWORD count = 0;
        if (!ReadConsoleInputW(input_, records, std::min<DWORD>(waiting, std::size(records)),
                               &count) ||
            count == 0)
            break;
        for (DWORD i = 0; i < count; ++i) {
            if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                resized();
                continue;
            }
            decoder_.decode(records[i], decoded_);
            for (const InputEvent& event : decoded_) {
                if (tooSmall() || !queue_.push(event)) dropped = true;
            }
            decoded_.clear();
        }
    }
    if (dropped) bell();
}

void WindowsConsole::resized() {
    if (!readSize()) return;
    fullRedraw_ = true;
    requestShown_ = false;
    clearFirst_ = true;  // the console may have rewrapped the old cells
    repaint();
}

// Reads the window's size and makes the buffer as large as the window, so
// that it does not scroll and its top left is the window's. Whether
// anything changed.
bool WindowsConsole::readSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen_, &info)) return false;
    const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    COORD size = info.dwSize;
    if (size.X != width || size.Y != height || info.srWindow.Left != 0 || info.srWindow.Top != 0) {
        const SMALL_RECT window{0, 0, static_cast<SHORT>(width - 1),
                                static_cast<SHORT>(height - 1)};
        SetConsoleWindowInfo(screen_, TRUE, &window);
        if (SetConsoleScreenBufferSize(screen_, {width, height})) size = {width, height};
    }
    const bool changed =
        size.X != bufferSize_.X || size.Y != bufferSize_.Y || width != columns_ || height != rows_;
    bufferSize_ = size;
    columns_ = width;
    rows_ = height;
    if (columns_ > screenColumns || rows_ > screenRows) clearFirst_ = true;
    return changed;
}

bool WindowsConsole::tooSmall() const {
    return rows_ < screenRows || columns_ < screenColumns;
}

// While input waits, the program is still handling what came together: the
// image is shown once the input is taken, so that a burst (an Alt+letter is
// three events) costs one update.
void WindowsConsole::present(const ScreenImage& image) {
    wanted_ = image;
    haveImage_ = true;
    unshown_ = true;
    presentWhenIdle();
}

void WindowsConsole::presentWhenIdle() {
    if (unshown_ && queue_.empty()) repaint();
}

void WindowsConsole::repaint() {
    if (tooSmall()) {
        if (!requestShown_) {
            clear();
            const std::wstring text =
                wideText(enlargeRequest.substr(0, static_cast<size_t>(columns_)));
            DWORD written = 0;
            WriteConsoleOutputCharacterW(screen_, text.c_str(), static_cast<DWORD>(text.size()),
                                         {0, 0}, &written);
            showCursor(false);
            requestShown_ = true;
            clearFirst_ = true;
        }
        fullRedraw_ = true;
        return;
    }
    if (!haveImage_) return;
    if (fullRedraw_ && clearFirst_) clear();
    const std::vector<SMALL_RECT> runs = changedRuns(fullRedraw_ ? nullptr : &shown_, wanted_);
    // The cursor is out of sight while cells are written, so that it is never
    // seen passing over them.
    if (!runs.empty() || !wanted_.cursorVisible) showCursor(false);
    writeCells(runs);
    if (fullRedraw_ || wanted_.cursorRow != shown_.cursorRow ||
        wanted_.cursorColumn != shown_.cursorColumn) {
        const COORD at{static_cast<SHORT>(std::clamp(wanted_.cursorColumn, 1, screenColumns) - 1),
                       static_cast<SHORT>(std::clamp(wanted_.cursorRow, 1, screenRows) - 1)};
        SetConsoleCursorPosition(screen_, at);
    }
    if (wanted_.cursorVisible) showCursor(true);
    shown_ = wanted_;
    fullRedraw_ = false;
    unshown_ = false;
}

// Every cell of the buffer blank, in the buffer's own colours.
void WindowsConsole::clear() {
    const DWORD cells = static_cast<DWORD>(bufferSize_.X) * static_cast<DWORD>(bufferSize_.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(screen_, L' ', cells, {0, 0}, &written);
    FillConsoleOutputAttribute(screen_, blank_, cells, {0, 0}, &written);
    clearFirst_ = false;
}

void WindowsConsole::writeCells(const std::vector<SMALL_RECT>& runs) {
    for (SMALL_RECT run : runs) {
        for (SHORT row = run.Top; row <= run.Bottom; ++row) {
            for (SHORT column = run.Left; column <= run.Right; ++column) {
                cells_[row * screenColumns + column] = consoleCell(wanted_.at(row + 1, column + 1));
            }
        }
        WriteConsoleOutputW(screen_, cells_.data(), {screenColumns, screenRows},
                            {run.Left, run.Top}, &run);
    }
}

void WindowsConsole::showCursor(bool visible) {
    if (cursorShown_ == visible) return;
    const CONSOLE_CURSOR_INFO cursor{underlineCursor, visible};
    SetConsoleCursorInfo(screen_, &cursor);
    cursorShown_ = visible;
}

void WindowsConsole::bell() {
    DWORD written = 0;
    WriteConsoleW(screen_, L"\a", 1, &written, nullptr);
}

void WindowsConsole::tone(int hertz, int milliseconds) {
    // The frequencies the system's tone takes.
    if (hertz >= 37 && hertz <= 32767 && milliseconds > 0) Beep(hertz, milliseconds);
}

bool WindowsConsole::mouseAvailable() {
    return GetSystemMetrics(SM_MOUSEPRESENT) != 0;
}

void WindowsConsole::setTitle(const std::string& text) {
    showProgramTitle(shownTitle(text));
}

std::unique_ptr<Console> openSystemConsole(Status& status) {
    return WindowsConsole::open(status);
}

}  // namespace platform

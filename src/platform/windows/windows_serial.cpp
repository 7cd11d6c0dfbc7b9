#include "platform/windows/windows_serial.h"

#include <memory>
#include <utility>

#include "platform/port_in_use.h"
#include "platform/serial_port.h"
#include "platform/windows/com_port_name.h"
#include "platform/windows/comm_settings.h"
#include "platform/windows/serial_comm.h"
#include "platform/windows/windows_status.h"

namespace platform {
namespace {

// The failure of a port that could not be opened (GetLastError() `error`).
Status openFailure(const std::string& device, DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return failure(Condition::NotFound, device, device + " does not exist");
    if (comPortInUse(error)) return portInUse(device, 0);
    return windowsFailure(error, device, "Cannot open " + device);
}

// Whether the program runs under wine, whose ntdll says so.
bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// One open COM port. Reads wait under time-outs set for each read, so that
// a read ends at its deadline and not a moment before.
class WindowsSerialPort final : public SerialPort {
  public:
    WindowsSerialPort(HANDLE handle, std::string device, Clock& clock)
        : handle_(handle), device_(std::move(device)), clock_(clock) {}
    ~WindowsSerialPort() override { CloseHandle(handle_); }
    WindowsSerialPort(const WindowsSerialPort&) = delete;
    WindowsSerialPort& operator=(const WindowsSerialPort&) = delete;

    Status writeByte(uint8_t byte) override {
        DWORD written = 0;
        if (!WriteFile(handle_, &byte, 1, &written, nullptr))
            return windowsFailure(GetLastError(), device_, "Writing to " + device_ + " failed");
        // The write time-out passed without the byte leaving.
        if (written != 1)
            return failure(Condition::TimedOut, device_, device_ + " takes no more data");
        return {};
    }

    ReadResult readByte(Nanoseconds deadline) override {
        for (;;) {
            const Nanoseconds wait = deadline - clock_.now();
            COMMTIMEOUTS timeouts = byteReadTimeouts(wait);
            uint8_t byte = 0;
            DWORD got = 0;
            if (!SetCommTimeouts(handle_, &timeouts) ||
                !ReadFile(handle_, &byte, 1, &got, nullptr)) {
                return {
                    ReadStatus::Failed, 0,
                    windowsFailure(GetLastError(), device_, "Reading from " + device_ + " failed")};
            }
            if (got == 1) return {ReadStatus::Received, byte, {}};
            // The deadline is judged on the port's clock, which may not yet
            // have reached it when the system's time-out ended.
            if (wait.count() <= 0) return {ReadStatus::TimedOut, 0, {}};
        }
    }

    void discardInput() override { PurgeComm(handle_, PURGE_RXABORT | PURGE_RXCLEAR); }
    bool isPseudoTerminal() const override { return false; }

  private:
    HANDLE handle_;
    std::string device_;
    Clock& clock_;
};

class WindowsSerialPorts final : public SerialPorts {
  public:
    explicit WindowsSerialPorts(Clock& clock) : clock_(clock) {}

    // In the system's list of serial ports; the device is not opened.
    bool present(const std::string& device) override {
        const std::string name = comPortName(device);
        for (const SerialCommEntry& entry : serialCommEntries()) {
            if (sameComPort(entry.port, name)) return true;
        }
        return false;
    }

    Status open(const std::string& device, std::unique_ptr<SerialPort>& port) override {
        const HANDLE handle = openComPort(device);
        if (handle == INVALID_HANDLE_VALUE) return openFailure(device, GetLastError());
        DCB current{};
        current.DCBlength = sizeof current;
        if (!GetCommState(handle, &current)) {
            CloseHandle(handle);
            return failure(Condition::Other, device, device + " is not a serial port");
        }
        DCB wanted = radioLineSettings(current);
        bool set = SetCommState(handle, &wanted);
        if (!set && underWine()) {
            // Wine's ports are Unix devices, and a pseudo-terminal among them
            // (the simulated radio's line) refuses parity, as the Linux
            // driver knows; a real port under wine takes it.
            wanted.Parity = NOPARITY;
            wanted.fParity = FALSE;
            set = SetCommState(handle, &wanted);
        }
        if (!set) {
            CloseHandle(handle);
            return failure(
                Condition::Other, device,
                device + " does not take 9600 baud, 8 data bits, even parity, 2 stop bits");
        }
        // The write time-out, for a write before the first read.
        COMMTIMEOUTS timeouts = byteReadTimeouts(Nanoseconds{0});
        if (!SetCommTimeouts(handle, &timeouts)) {
            const Status status =
                windowsFailure(GetLastError(), device, "Cannot set the time-outs of " + device);
            CloseHandle(handle);
            return status;
        }
        PurgeComm(handle, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
        port = std::make_unique<WindowsSerialPort>(handle, device, clock_);
        return {};
    }

  private:
    Clock& clock_;
};

}  // namespace

HANDLE openComPort(const std::string& device) {
    return CreateFileW(wideText(comPortPath(device)).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

bool comPortInUse(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

std::unique_ptr<SerialPorts> systemSerialPorts(Clock& clock) {
    return std::make_unique<WindowsSerialPorts>(clock);
}

const char* const defaultCom1Device = "COM1";
const char* const defaultCom2Device = "COM2";

}  // namespace platform

#pragma once
// The application object: the one data set of the run, the session state and
// the services every command reaches. Start-up creates it and hands it down.

#include <cstdint>
#include <string>

#include "platform/serial_port.h"
#include "radio/radio_data.h"

namespace platform {
class Clock;
class FileSystem;
class Printer;
}  // namespace platform

namespace ui {
class MenuBar;
class Toolkit;
}  // namespace ui

namespace app {

struct Settings {
    std::string com1Device = platform::defaultCom1Device;  // any device, or "sim"
    std::string com2Device = platform::defaultCom2Device;
    std::string printer;  // a queue name, a device file or file:PATH; empty = default queue
};

// The device path of COM1 (comPort 1) or COM2 (comPort 2).
inline const std::string& portDevice(const Settings& settings, int16_t comPort) {
    return comPort == 2 ? settings.com2Device : settings.com1Device;
}

struct App {
    radio::RadioData radio;
    radio::SessionState session;
    int16_t progressNotice = 0;  // window handle of the open progress notice
    Settings settings;

    ui::Toolkit& tk;
    platform::Clock& clock;
    platform::FileSystem& files;
    platform::Printer& printer;
    platform::SerialPorts& serial;
    // The main menu bar; null where no menu bar is up (tests of single dialogs).
    ui::MenuBar* menubar = nullptr;
};

}  // namespace app

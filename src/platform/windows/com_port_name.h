#pragma once
// Windows serial ports by the names users give them: a DOS device name such
// as COM3, or its path in the Win32 device namespace such as \\.\COM10.

#include <string>

namespace platform {

// The port's name as the system's list of serial ports has it: COM10 for
// \\.\COM10 and for COM10.
std::string comPortName(const std::string& device);

// The path that opens the port: \\.\COM3 for COM3. Ports from COM10 on open
// only by it, and every other port by it too.
std::string comPortPath(const std::string& device);

// Whether two port names are the same port: the system's names are without
// regard to letter case (com3 is COM3).
bool sameComPort(const std::string& a, const std::string& b);

// Whether port a comes before port b in a list: by the letters of the name,
// then by its number (COM2 before COM10).
bool comPortBefore(const std::string& a, const std::string& b);

// What a device's friendly name calls the port, without the port's own name
// that the system adds at its end: "USB Serial Port" for "USB Serial Port
// (COM3)" of COM3.
std::string portDescription(const std::string& friendlyName, const std::string& port);

}  // namespace platform

#pragma once
// The controlling side of a new pseudo-terminal pair. What is written to it
// arrives at the other side, slavePath(), which a program opens as its serial
// port, and the other way round. The simulated radio and the tests sit here.

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace platform {

class PseudoTerminal : public SerialPort {
  public:
    // The device path of the other side.
    virtual const std::string& slavePath() const = 0;
    // Whether some program has the other side open.
    virtual bool slaveOpen() = 0;
};

// Opens a new pair with the other side in raw mode, so that nothing written
// before a program sets it up is echoed or translated. `terminal` is set only
// when the status is ok.
Status openPseudoTerminal(Clock& clock, std::unique_ptr<PseudoTerminal>& terminal);

}  // namespace platform

#pragma once
// The lock file by which serial programs tell each other that a port is in
// use, in the UUCP style: LCK..NAME in the lock directory, NAME the file name
// of the device (links followed), holding the owner's process id in ASCII,
// ten characters right-aligned and a line feed. The lock file goes with the
// port, and with the process: an ending signal or an exit that leaves it
// behind removes it (see pending_temporary_files.h).

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/port_in_use.h"
#include "platform/status.h"

namespace platform {

class PortLockFile {
  public:
    // Takes the lock of `device` in `directory`. A lock file whose process is
    // alive makes the port busy; one whose process is gone (or that names
    // none) is removed. `lock` is set when this program now holds a lock
    // file; without a lock directory to write in it stays empty and the
    // status is ok, the port then being guarded by its advisory lock alone.
    static Status take(const std::string& directory, const std::string& device,
                       std::unique_ptr<PortLockFile>& lock);

    // Removes the lock file, if it is still this program's.
    ~PortLockFile();
    PortLockFile(const PortLockFile&) = delete;
    PortLockFile& operator=(const PortLockFile&) = delete;

  private:
    explicit PortLockFile(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

// The live process whose lock file in `directory` holds `device`; 0 when
// none does (no lock file, or one of a process that is gone). Changes nothing.
pid_t portLockHolder(const std::string& directory, const std::string& device);

}  // namespace platform

#pragma once
// The outcome of an operating-system service (files, serial devices, the
// printer): ok, or the class of the failure, the file or device it concerns
// and why it failed.

#include <string>
#include <string_view>

namespace platform {

// The classes of failure that the program tells apart.
enum class Condition {
    Ok,
    NotFound,
    DiskFull,
    AccessDenied,  // a write-protected medium or a refused permission
    NotReady,      // an input/output error, no medium, a device that is gone
    OutOfPaper,    // the printer has run out of paper
    IoError,       // the printer is stopped or reports an error
    TimedOut,      // no answer in time, or nobody there to answer
    Other,
};

struct Status {
    Condition condition = Condition::Ok;
    std::string subject;  // the path, file name or device concerned; empty when ok
    // Why, in words for the user: the system's text for an error number, or
    // the service's own words. Empty when ok.
    std::string reason;

    bool ok() const { return condition == Condition::Ok; }
};

// A failure of `condition` concerning `subject`, for `reason`.
Status failure(Condition condition, std::string_view subject, std::string_view reason);

// The failure the system reports as the error number `error` on `subject`:
// the class of that number, and the system's text for it as the reason.
Status errnoFailure(int error, std::string_view subject);
// The same, with the reason told as what was being done and then the
// system's text: "what: text".
Status errnoFailure(int error, std::string_view subject, std::string_view what);

// The class of an error number.
Condition conditionOfErrno(int error);

}  // namespace platform

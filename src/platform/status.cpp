/*
 * Builds failed Status values. Both errnoFailure forms take the class from conditionOfErrno and
 * the text from strerror, then pass them to failure, which copies its views into strings, so the
 * caller's buffers need not outlive the call.
 */
#include "platform/status.h"

#include <cerrno>
#include <cstring>

namespace platform {

Status failure(Condition condition, std::string_view subject, std::string_view reason) {
    return {condition, std::string{subject}, std::string{reason}};
}

Status errnoFailure(int error, std::string_view subject) {
    return failure(conditionOfErrno(error), subject, std::strerror(error));
}

Status errnoFailure(int error, std::string_view subject, std::string_view what) {
    std::string reason{what};
    reason += ": ";
    reason += std::strerror(error);
    return failure(conditionOfErrno(error), subject, reason);
}

Condition conditionOfErrno(int error) {
    switch (error) {
        case ENOENT:
            return Condition::NotFound;
        // An exhausted quota counts as a full disk.
        case ENOSPC:
#ifdef EDQUOT  // the error numbers that not every system has
        case EDQUOT:
#endif
            return Condition::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return Condition::AccessDenied;
        case EIO:
#ifdef ENOMEDIUM
        case ENOMEDIUM:
        case EMEDIUMTYPE:
#endif
#ifdef ESTALE
        case ESTALE:
#endif
        case ENXIO:
        case ENODEV:
        // A timeout reported by error number becomes NotReady, not Condition::TimedOut.
        case ETIMEDOUT:
            return Condition::NotReady;
        // Unlisted numbers, such as EFBIG or EISDIR, end here.
        default:
            return Condition::Other;
    }
}

}  // namespace platform

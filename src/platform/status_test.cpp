#include "platform/status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

TEST(StatusTest, ErrnoClasses) {
    struct Case {
        int error;
        Condition condition;
    };
    const Case cases[] = {
        {ENOENT, Condition::NotFound},    {ENOSPC, Condition::DiskFull},
        {EROFS, Condition::AccessDenied}, {EACCES, Condition::AccessDenied},
        {EPERM, Condition::AccessDenied}, {EIO, Condition::NotReady},
        {ENXIO, Condition::NotReady},     {ENODEV, Condition::NotReady},
#ifdef EDQUOT  // not every system has these
        {EDQUOT, Condition::DiskFull},    {ENOMEDIUM, Condition::NotReady},
#endif
        {EISDIR, Condition::Other},       {EFBIG, Condition::Other},
        {ENAMETOOLONG, Condition::Other}, {EEXIST, Condition::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(conditionOfErrno(c.error), c.condition) << std::strerror(c.error);
        // The failure made from the number has its class, the path it
        // concerns and the system's words for it.
        const Status status = errnoFailure(c.error, "/dev/ttyUSB0");
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(status.condition, c.condition) << std::strerror(c.error);
        EXPECT_EQ(status.subject, "/dev/ttyUSB0");
        EXPECT_EQ(status.reason, std::strerror(c.error));
        // Told with what was being done, the text follows it.
        const Status worded =
            errnoFailure(c.error, "/dev/ttyUSB0", "Reading from /dev/ttyUSB0 failed");
        EXPECT_EQ(worded.condition, c.condition) << std::strerror(c.error);
        EXPECT_EQ(worded.subject, "/dev/ttyUSB0");
        EXPECT_EQ(worded.reason,
                  std::string("Reading from /dev/ttyUSB0 failed: ") + std::strerror(c.error));
    }
}

}  // namespace
}  // namespace platform

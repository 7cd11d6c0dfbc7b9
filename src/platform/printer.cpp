/*
 * Puts a printer fault into words, keeping the condition and the destination in the status.
 */
#include "platform/printer.h"

namespace platform {

Status printerFault(Condition condition, std::string_view destination) {
    switch (condition) {
        case Condition::OutOfPaper:
            return failure(condition, destination, "out of paper");
        case Condition::IoError:
            return failure(condition, destination, "the printer reports an error");
        // Covers TimedOut, and any other condition is worded as a time-out too.
        default:
            return failure(condition, destination, "the printer does not answer");
    }
}

}  // namespace platform

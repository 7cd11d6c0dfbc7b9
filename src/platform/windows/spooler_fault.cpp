/*
 * Turns the spooler's two status words, the printer's and the job's, into a single fault with a
 * sentence for the user. A table pairs status bits with a condition and the words for it; the
 * function walks it from the top and reports the first row that matches, so the order of the rows
 * is the order of priority.
 */
#include "platform/windows/spooler_fault.h"

#include <string>

namespace platform {
namespace {

struct Meaning {
    bool ofJob;  // a JOB_STATUS_ bit rather than a PRINTER_STATUS_ one
    // One set bit is enough for a match: JOB_STATUS_DELETING without JOB_STATUS_DELETED already
    // gives "cancelled the job".
    DWORD bits;
    Condition fault;
    const char* words;  // after "the printer NAME "
};

// In the order in which the faults come first.
constexpr Meaning meanings[] = {
    {false, PRINTER_STATUS_PAPER_OUT, Condition::OutOfPaper, "is out of paper"},
    {true, JOB_STATUS_PAPEROUT, Condition::OutOfPaper, "is out of paper"},
    {false, PRINTER_STATUS_PAPER_PROBLEM, Condition::OutOfPaper, "has a paper problem"},
    {false, PRINTER_STATUS_PAPER_JAM, Condition::IoError, "has a paper jam"},
    {false, PRINTER_STATUS_DOOR_OPEN, Condition::IoError, "has a door open"},
    {false, PRINTER_STATUS_NO_TONER, Condition::IoError, "is out of toner"},
    {false, PRINTER_STATUS_OUTPUT_BIN_FULL, Condition::IoError, "has a full output bin"},
    {false, PRINTER_STATUS_USER_INTERVENTION, Condition::IoError, "needs attention"},
    {true, JOB_STATUS_USER_INTERVENTION, Condition::IoError, "needs attention"},
    {false, PRINTER_STATUS_ERROR, Condition::IoError, "reports an error"},
    {true, JOB_STATUS_ERROR, Condition::IoError, "could not print the job"},
    {true, JOB_STATUS_BLOCKED_DEVQ, Condition::IoError, "cannot print the job"},
    {true, JOB_STATUS_DELETING | JOB_STATUS_DELETED, Condition::IoError, "cancelled the job"},
    {false, PRINTER_STATUS_PAUSED, Condition::IoError, "is paused"},
    {false, PRINTER_STATUS_OFFLINE, Condition::TimedOut, "is offline"},
    {true, JOB_STATUS_OFFLINE, Condition::TimedOut, "is offline"},
    {false, PRINTER_STATUS_NOT_AVAILABLE, Condition::TimedOut, "is not available"},
    {false, PRINTER_STATUS_SERVER_UNKNOWN, Condition::TimedOut, "is on a server that is not there"},
    {false, PRINTER_STATUS_PENDING_DELETION, Condition::TimedOut, "is being deleted"},
};

}  // namespace

Status spoolerFault(DWORD printerStatus, DWORD jobStatus, std::string_view name) {
    for (const Meaning& meaning : meanings) {
        // The two words number their bits independently, so each row must be tested against its
        // own: 0x8 is a paper jam for a printer but mere spooling for a job.
        if ((meaning.ofJob ? jobStatus : printerStatus) & meaning.bits) {
            return failure(meaning.fault, name,
                           "the printer " + std::string{name} + " " + meaning.words);
        }
    }
    // Bits without a row, such as PRINTER_STATUS_BUSY, end here as ok.
    return {};
}

}  // namespace platform

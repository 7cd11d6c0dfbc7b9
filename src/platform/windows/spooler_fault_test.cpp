/*
 * Checks the mapping from status bits to faults with one table of cases, each passed to
 * spoolerFault for a printer called P. The cases go from no bits and harmless bits, through every
 * fault bit on its own, to combinations in which several rows match and the order of the rows
 * decides.
 */
#include "platform/windows/spooler_fault.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A new row in the table of faults needs a case of its own here, and a combined case if its place
// among the others matters. The combined cases are what fails when rows change places: a paused,
// offline printer without paper matches three rows and must report the paper.
TEST(SpoolerFaultTest, MapsPrinterAndJobStatusToTheThreeFaults) {
    const struct {
        DWORD printer;
        // Kept apart from the printer's word so that a case can set either or both: an offline
        // printer with a failed job gives IoError, because the row for the job's error stands
        // above the one for offline.
        DWORD job;
        Condition fault;
        // The whole sentence, with the printer's name put in; empty for ok.
        const char* reason;
    } cases[] = {
        {0, 0, Condition::Ok, ""},
        // States of a printer at work, or warnings, are no faults.
        {PRINTER_STATUS_PRINTING | PRINTER_STATUS_BUSY | PRINTER_STATUS_IO_ACTIVE |
             PRINTER_STATUS_WARMING_UP | PRINTER_STATUS_TONER_LOW | PRINTER_STATUS_POWER_SAVE,
         JOB_STATUS_SPOOLING | JOB_STATUS_PRINTING | JOB_STATUS_PRINTED, Condition::Ok, ""},
        {PRINTER_STATUS_PAPER_OUT, 0, Condition::OutOfPaper, "the printer P is out of paper"},
        {0, JOB_STATUS_PAPEROUT, Condition::OutOfPaper, "the printer P is out of paper"},
        {PRINTER_STATUS_PAPER_PROBLEM, 0, Condition::OutOfPaper,
         "the printer P has a paper problem"},
        {PRINTER_STATUS_PAPER_JAM, 0, Condition::IoError, "the printer P has a paper jam"},
        {PRINTER_STATUS_DOOR_OPEN, 0, Condition::IoError, "the printer P has a door open"},
        {PRINTER_STATUS_NO_TONER, 0, Condition::IoError, "the printer P is out of toner"},
        {PRINTER_STATUS_OUTPUT_BIN_FULL, 0, Condition::IoError,
         "the printer P has a full output bin"},
        {PRINTER_STATUS_USER_INTERVENTION, 0, Condition::IoError, "the printer P needs attention"},
        {0, JOB_STATUS_USER_INTERVENTION, Condition::IoError, "the printer P needs attention"},
        {PRINTER_STATUS_ERROR, 0, Condition::IoError, "the printer P reports an error"},
        {0, JOB_STATUS_ERROR, Condition::IoError, "the printer P could not print the job"},
        {0, JOB_STATUS_BLOCKED_DEVQ, Condition::IoError, "the printer P cannot print the job"},
        {0, JOB_STATUS_DELETING, Condition::IoError, "the printer P cancelled the job"},
        {0, JOB_STATUS_DELETED, Condition::IoError, "the printer P cancelled the job"},
        {PRINTER_STATUS_PAUSED, 0, Condition::IoError, "the printer P is paused"},
        {PRINTER_STATUS_OFFLINE, 0, Condition::TimedOut, "the printer P is offline"},
        {0, JOB_STATUS_OFFLINE, Condition::TimedOut, "the printer P is offline"},
        {PRINTER_STATUS_NOT_AVAILABLE, 0, Condition::TimedOut, "the printer P is not available"},
        {PRINTER_STATUS_SERVER_UNKNOWN, 0, Condition::TimedOut,
         "the printer P is on a server that is not there"},
        {PRINTER_STATUS_PENDING_DELETION, 0, Condition::TimedOut, "the printer P is being deleted"},
        // Paper first, then an error, then a printer that does not answer.
        {PRINTER_STATUS_PAUSED | PRINTER_STATUS_PAPER_OUT | PRINTER_STATUS_OFFLINE, 0,
         Condition::OutOfPaper, "the printer P is out of paper"},
        {PRINTER_STATUS_OFFLINE | PRINTER_STATUS_ERROR, JOB_STATUS_OFFLINE, Condition::IoError,
         "the printer P reports an error"},
        {PRINTER_STATUS_OFFLINE, JOB_STATUS_ERROR, Condition::IoError,
         "the printer P could not print the job"},
    };
    for (const auto& c : cases) {
        const Status fault = spoolerFault(c.printer, c.job, "P");
        // The status words are printed in hexadecimal to tell which case failed, and the loop goes
        // on to the remaining cases.
        EXPECT_EQ(fault.condition, c.fault) << std::hex << c.printer << " " << c.job;
        EXPECT_EQ(fault.reason, c.reason) << std::hex << c.printer << " " << c.job;
        // A fault names the printer as its subject, while an ok status has none.
        EXPECT_EQ(fault.subject, fault.ok() ? "" : "P");
    }
}

}  // namespace
}  // namespace platform

#pragma once
// What the print spooler's status of a printer and of a print job means as a
// printer fault.

#include <windows.h>

#include <string_view>

#include "platform/status.h"

namespace platform {

// The fault that the printer `name` shows, with its status (PRINTER_STATUS_*
// bits) and that of the job on it (JOB_STATUS_* bits, 0 without a job): out
// of paper for a paper problem, an input/output error for a printer that is
// paused, reports an error or needs its user, or a job that failed or was
// cancelled, a time-out for a printer that is offline or not there; ok for a
// printer that can print. A paper fault comes first, then an error.
Status spoolerFault(DWORD printerStatus, DWORD jobStatus, std::string_view name);

}  // namespace platform

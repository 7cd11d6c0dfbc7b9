#include "platform/windows/gdi_printer.h"

#include <algorithm>
#include <vector>

#include "platform/windows/spooler_fault.h"
#include "platform/windows/windows_status.h"

namespace platform {
namespace {

constexpr int fontPoints = 10;    // 12 characters to the inch: a report line fits any paper
constexpr int marginPoints = 36;  // half an inch around the text, where the paper has it

// The spooler's status bits of `printer`; false when it does not tell.
bool printerStatus(HANDLE printer, DWORD& status) {
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    if (needed == 0 || !GetPrinterW(printer, 2, info.data(), needed, &needed)) return false;
    status = reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->Status;
    return true;
}

// The status bits of the job `id`; false with the error when the spooler
// does not have it (ERROR_INVALID_PARAMETER once the job has left it).
bool jobStatus(HANDLE printer, int id, DWORD& status, DWORD& error) {
    DWORD needed = 0;
    GetJobW(printer, static_cast<DWORD>(id), 1, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    if (needed == 0 || !GetJobW(printer, static_cast<DWORD>(id), 1, info.data(), needed, &needed)) {
        error = GetLastError();
        return false;
    }
    status = reinterpret_cast<const JOB_INFO_1W*>(info.data())->Status;
    return true;
}

// The name of the default printer; empty when there is none.
std::wstring defaultPrinter() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    std::wstring name(size, L'\0');
    if (size == 0 || !GetDefaultPrinterW(name.data(), &size)) return {};
    name.resize(size - 1);  // without its terminating zero
    return name;
}

}  // namespace

GdiPrinter::~GdiPrinter() {
    closeJob();
}

Status GdiPrinter::startJob(const std::string& destination) {
    closeJob();
    fault_ = {};
    if (Status fault = openPrinter(destination); !fault.ok()) return fail(fault);
    return startDocument();
}

// Opens the printer and asks it whether it can print.
Status GdiPrinter::openPrinter(const std::string& destination) {
    std::wstring name = destination.empty() ? defaultPrinter() : wideText(destination);
    name_ = utf8Text(name);
    if (name.empty()) return failure(Condition::TimedOut, "", "there is no default printer");
    if (!OpenPrinterW(name.data(), &printer_, nullptr)) {
        printer_ = nullptr;
        const DWORD error = GetLastError();
        if (error == ERROR_INVALID_PRINTER_NAME) {
            return failure(Condition::TimedOut, name_, "there is no printer " + name_);
        }
        Status fault = windowsFailure(error, name_, "the printer " + name_);
        fault.condition = Condition::TimedOut;
        return fault;
    }
    DWORD status = 0;
    return printerStatus(printer_, status) ? spoolerFault(status, 0, name_) : Status{};
}

Status GdiPrinter::startDocument() {
    dc_ = CreateDCW(L"WINSPOOL", wideText(name_).c_str(), nullptr, nullptr);
    if (dc_ == nullptr) return fail(drawingFault(GetLastError()));
    const int dpiX = GetDeviceCaps(dc_, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(dc_, LOGPIXELSY);
    // Any fixed-pitch font where Courier New is missing, so that the
    // columns of the report stay in line.
    font_ = CreateFontW(-MulDiv(fontPoints, dpiY, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        FIXED_PITCH | FF_MODERN, L"Courier New");
    SelectObject(dc_, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;

    // The device draws on the printable part of the paper, which starts at
    // the physical offset from the paper's edge.
    const int marginX = MulDiv(marginPoints, dpiX, 72);
    const int marginY = MulDiv(marginPoints, dpiY, 72);
    const int offsetY = GetDeviceCaps(dc_, PHYSICALOFFSETY);
    const int printableHeight = GetDeviceCaps(dc_, VERTRES);
    const int unprintableBelow = GetDeviceCaps(dc_, PHYSICALHEIGHT) - printableHeight - offsetY;
    left_ = std::max(0, marginX - GetDeviceCaps(dc_, PHYSICALOFFSETX));
    top_ = std::max(0, marginY - offsetY);
    bottom_ = printableHeight - std::max(0, marginY - unprintableBelow);

    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = L"ZORVIN";
    jobId_ = StartDocW(dc_, &document);
    if (jobId_ <= 0) return fail(drawingFault(GetLastError()));
    documentOpen_ = true;
    return {};
}

Status GdiPrinter::writeLine(std::string_view line) {
    if (dc_ == nullptr) return afterFailure();
    // A full page is ended; every page takes at least one line.
    if (pageOpen_ && y_ + lineHeight_ > bottom_ && y_ > top_) {
        pageOpen_ = false;
        if (EndPage(dc_) <= 0) return fail(drawingFault(GetLastError()));
    }
    if (!pageOpen_) {
        if (StartPage(dc_) <= 0) return fail(drawingFault(GetLastError()));
        pageOpen_ = true;
        y_ = top_;
    }
    const std::wstring text = wideText(line);
    if (!text.empty() && !TextOutW(dc_, left_, y_, text.data(), static_cast<int>(text.size()))) {
        return fail(drawingFault(GetLastError()));
    }
    y_ += lineHeight_;
    return {};
}

Status GdiPrinter::finishJob() {
    if (dc_ == nullptr) return afterFailure();
    if (pageOpen_ && EndPage(dc_) <= 0) return fail(drawingFault(GetLastError()));
    pageOpen_ = false;
    if (EndDoc(dc_) <= 0) return fail(drawingFault(GetLastError()));
    documentOpen_ = false;

    const auto deadline = std::chrono::steady_clock::now() + patience_;
    for (;;) {
        DWORD job = 0;
        DWORD error = 0;
        if (!jobStatus(printer_, jobId_, job, error)) {
            // Printed and gone. Wine answers with ERROR_INVALID_HANDLE for a
            // job that has left it, which our own open handle never is.
            if (error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_HANDLE) break;
            Status fault = windowsFailure(error, name_, "the printer " + name_);
            fault.condition = Condition::TimedOut;
            return fail(fault);
        }
        if (Status fault = jobFault(job); !fault.ok()) return fail(fault);
        if (job & (JOB_STATUS_PRINTING | JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE)) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            return fail(failure(Condition::TimedOut, name_,
                                "the printer " + name_ + " did not take the job in time"));
        }
        Sleep(100);
    }
    closeJob();
    return {};
}

// The fault of the printer and of the job in the spooler's status.
Status GdiPrinter::jobFault(DWORD jobStatus) {
    DWORD status = 0;
    printerStatus(printer_, status);
    return spoolerFault(status, jobStatus, name_);
}

// A drawing call failed: the printer's fault if the spooler shows one, else
// an input/output error for the system's reason (a driver that failed,
// printing to a file cancelled by the user).
Status GdiPrinter::drawingFault(DWORD error) {
    if (Status fault = jobFault(0); !fault.ok()) return fault;
    if (error == ERROR_SUCCESS) {
        return failure(Condition::IoError, name_, "the printer " + name_ + " failed to print");
    }
    Status fault = windowsFailure(error, name_, "the printer " + name_);
    fault.condition = Condition::IoError;
    return fault;
}

Status GdiPrinter::fail(Status fault) {
    fault_ = std::move(fault);
    closeJob();
    return fault_;
}

// Without a job: the fault that ended it, or an input/output error when the
// job ended otherwise.
Status GdiPrinter::afterFailure() const {
    return fault_.ok() ? printerFault(Condition::IoError, name_) : fault_;
}

// Ends what is open; a document that was not ended is abandoned.
void GdiPrinter::closeJob() {
    if (dc_ != nullptr) {
        if (documentOpen_) AbortDoc(dc_);
        DeleteDC(dc_);
        dc_ = nullptr;
    }
    if (font_ != nullptr) DeleteObject(font_);
    font_ = nullptr;
    if (printer_ != nullptr) ClosePrinter(printer_);
    printer_ = nullptr;
    jobId_ = 0;
    documentOpen_ = false;
    pageOpen_ = false;
}

}  // namespace platform

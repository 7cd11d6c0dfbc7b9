#pragma once
// A print job on a printer of the Windows print spooler, drawn with GDI so
// that every printer driver prints it ("Microsoft Print to PDF" too): the
// lines as they are written, in a fixed-pitch font, a new page where the
// page is full.

#include <windows.h>

#include <string>

#include "platform/printer.h"

namespace platform {

class GdiPrinter final : public Printer {
  public:
    explicit GdiPrinter(std::chrono::milliseconds patience = defaultPrinterPatience)
        : patience_(patience) {}
    ~GdiPrinter() override;
    GdiPrinter(const GdiPrinter&) = delete;
    GdiPrinter& operator=(const GdiPrinter&) = delete;

    // `destination` is a printer's name, or empty for the default printer.
    Status startJob(const std::string& destination) override;
    Status writeLine(std::string_view line) override;
    // Ends the document and waits, within the patience, until the spooler
    // has passed the job to the printer.
    Status finishJob() override;

  private:
    Status openPrinter(const std::string& destination);
    Status startDocument();
    Status jobFault(DWORD jobStatus);
    Status drawingFault(DWORD error);
    Status fail(Status fault);
    Status afterFailure() const;
    void closeJob();

    std::chrono::milliseconds patience_;
    std::string name_;          // the printer's name
    HANDLE printer_ = nullptr;  // the spooler's printer, asked for its status
    HDC dc_ = nullptr;          // the document being drawn
    HFONT font_ = nullptr;
    int jobId_ = 0;
    bool documentOpen_ = false;  // started and not yet ended
    bool pageOpen_ = false;
    int left_ = 0, top_ = 0, bottom_ = 0;  // where lines go on a page, in device units
    int lineHeight_ = 0;
    int y_ = 0;     // where the next line goes on the open page
    Status fault_;  // what ended the last job early
};

}  // namespace platform

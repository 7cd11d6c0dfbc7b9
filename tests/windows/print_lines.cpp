// For the printing tests under wine: prints the lines of standard input as
// one job on the destination named by its argument, through the printer that
// Print uses, and tells why when the printer fails (exit status 1).
#include <iostream>
#include <memory>
#include <string>

#include "platform/printer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: print_lines DESTINATION <LINES\n";
        return 2;
    }
    const std::unique_ptr<platform::Printer> printer = platform::systemPrinter();
    platform::Status status = printer->startJob(argv[1]);
    for (std::string line; status.ok() && std::getline(std::cin, line);) {
        status = printer->writeLine(line);
    }
    if (status.ok()) status = printer->finishJob();
    if (status.ok()) return 0;
    std::cerr << "print_lines: " << status.reason << "\n";
    return 1;
}

#include "cli/path_files.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/file_system.h"
#include "radio/data_file.h"

namespace cli {
namespace {

// The status names the file by its plain name; the user gave a path.
bool report(const platform::Status& status, const std::string& path) {
    if (status.ok()) return true;
    printErrorAbout(path, status.reason);
    return false;
}

// Standard input to its end, as a file is read: whole, or refused when it
// holds more than the read limit. Then it is still read to its end, keeping
// nothing more, so that the refusal names its size.
bool readStandardInput(std::string& contents) {
    contents.clear();
    std::vector<char> buffer(64 * 1024);
    unsigned long long total = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stdin);
        if (total + got <= platform::maxReadSize) contents.append(buffer.data(), got);
        total += got;
        if (got < buffer.size()) break;
    }
    if (std::ferror(stdin)) {
        contents.clear();
        printErrorAbout("standard input", "read failed");
        return false;
    }
    if (total <= platform::maxReadSize) return true;
    contents.clear();
    printErrorAbout("standard input", platform::tooLargeReason(total));
    return false;
}

bool writeStandardOutput(std::string_view bytes) {
    // fwrite may only fill the stream's buffer, so the flush is needed for a full disk or a closed
    // pipe to show as a failure here.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
        std::fflush(stdout) == 0)
        return true;
    printErrorAbout("standard output", "write failed");
    return false;
}

}  // namespace

std::string inputName(const std::string& path) {
    return path == "-" ? "standard input" : path;
}

bool readPathFile(const std::string& path, std::string& contents) {
    if (path == "-") return readStandardInput(contents);
    const platform::PathInDirectory split = platform::splitPath(path);
    return report(platform::systemFileSystem(split.directory)->read(split.name, contents), path);
}

bool writePathFile(const std::string& path, std::string_view bytes) {
    if (path == "-") return writeStandardOutput(bytes);
    const platform::PathInDirectory split = platform::splitPath(path);
    std::unique_ptr<platform::FileWriter> writer;
    if (!report(platform::systemFileSystem(split.directory)->create(split.name, writer), path))
        return false;
    if (!report(writer->write(bytes), path)) return false;
    return report(writer->commit(), path);
}

bool loadDataFileAt(const std::string& path, radio::RadioData& data, radio::SessionState& session) {
    radio::resetRadioData(data, session);
    std::string contents;
    if (!readPathFile(path, contents)) return false;
    if (radio::readDataFile(contents, data, session) == radio::DataFileRead::NotDataFile) {
        printErrorAbout(inputName(path), "This is not data file of ZORVIN radio");
        return false;
    }
    return true;
}

bool saveDataFileAt(const std::string& path, const radio::RadioData& data) {
    return writePathFile(path, radio::dataFileText(data));
}

}  // namespace cli

#pragma once
// The files of the working directory as the file commands see them: names
// listed by pattern, whole files read, files written in full or not at all,
// files deleted, names tested. Every name is a plain name in that directory;
// a name that could reach outside it ("", ".", "..", anything with "/" or a
// NUL character) is refused by every operation.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace platform {

// Whether `name` names an entry of the directory itself and nothing else.
bool isPlainFileName(std::string_view name);

// Whether `name` matches `pattern` without regard to ASCII letter case. "*"
// stands for any run of characters, every other character for itself.
bool matchesPattern(std::string_view pattern, std::string_view name);

// A read delivers a whole file of at most this many bytes and refuses a larger
// one, naming its size and this limit (tooLargeReason), so that nothing is
// ever cut and no file may exhaust memory. Data files, wire streams and
// images are a few hundred bytes; channel lists may be much longer.
constexpr std::size_t maxReadSize = 16 * 1024 * 1024;

// Why a file of `size` bytes is not read: "N bytes, more than the limit of
// 16777216 bytes (16 MiB) of a file read".
std::string tooLargeReason(unsigned long long size);

// A path as the directory that holds the file and the file's plain name in
// it, by this system's rules: "data/X.DAT" is "data" and "X.DAT", "X.DAT" is
// "." and "X.DAT"; on Windows a backslash and a drive also separate
// ("C:\data\X.DAT", "C:X.DAT").
struct PathInDirectory {
    std::string directory;
    std::string name;
};
PathInDirectory splitPath(const std::string& path);

// A file being written. Data go to a temporary file beside the target; only
// commit() puts the complete file in place of any older file of that name.
// Until then, and whenever a step fails, the older file stays as it was. A
// target that cannot be replaced (a FIFO, a device) receives the data as a
// stream at the commit instead.
class FileWriter {
  public:
    // Destruction without a successful commit aborts.
    virtual ~FileWriter() = default;

    // Appends data. After a failure the temporary file is already gone, and
    // every later write or commit reports that failure again.
    virtual Status write(std::string_view data) = 0;
    // Flushes the data to the medium and replaces the target with them. On
    // failure nothing of the new file remains and the older file is intact.
    virtual Status commit() = 0;
    // Discards everything written; the older file stays as it was.
    virtual void abort() = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // The names of the files (not directories) matching `pattern`, in the
    // order in which the directory holds them, all of them. On failure
    // `names` holds those found before it.
    virtual Status list(std::string_view pattern, std::vector<std::string>& names) = 0;
    // The whole contents of file `name`; a file of more than maxReadSize bytes
    // is refused (Condition::Other, tooLargeReason) with `contents` empty.
    virtual Status read(std::string_view name, std::string& contents) = 0;
    // Starts writing file `name`; `writer` is set only when the status is ok.
    // A symbolic link is followed: the file at its end is written and the
    // link stays. An existing file keeps its mode, a new one gets 0666 less
    // the umask. A directory, and an existing file that may not be written,
    // are refused here.
    virtual Status create(std::string_view name, std::unique_ptr<FileWriter>& writer) = 0;
    // Deletes file `name`.
    virtual Status remove(std::string_view name) = 0;
    // Whether `name` exists: ok when it can be opened for reading, NotFound
    // when there is no such file, else what prevented opening it.
    virtual Status probe(std::string_view name) = 0;
};

// The files of `directory` on this machine's file system (written as
// FileWriter says; a write also removes the temporary files that ended
// processes left in the target's directory).
std::unique_ptr<FileSystem> systemFileSystem(std::string directory = ".");

}  // namespace platform

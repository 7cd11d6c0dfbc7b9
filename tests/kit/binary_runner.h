#pragma once
// For the tests of the real binaries: a program started with an argument
// list in a working directory, without a shell, so that no argument needs
// quoting. Standard input is /dev/null.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

struct RunResult {
    int status = -1;  // the exit status; -1 when a signal ended it or it did not start
    std::string out;
    std::string err;
};

// Runs `binary` with `args` in `directory` and waits for it to end, with what
// it wrote on standard output and standard error.
RunResult runBinary(const std::string& binary, const std::vector<std::string>& args,
                    const std::filesystem::path& directory);

// The program under test, `zorvin`.
inline RunResult runZorvin(const std::vector<std::string>& args,
                           const std::filesystem::path& directory) {
    return runBinary(ZORVIN_BINARY, args, directory);
}

// A program left running while the test talks to it, its standard output
// and standard error going to the files `outFile` and `errFile` of
// `directory`. It is sent SIGTERM and waited for when the object goes.
class BackgroundBinary {
  public:
    BackgroundBinary(const std::string& binary, const std::vector<std::string>& args,
                     const std::filesystem::path& directory, const std::string& outFile,
                     const std::string& errFile);
    ~BackgroundBinary();
    BackgroundBinary(const BackgroundBinary&) = delete;
    BackgroundBinary& operator=(const BackgroundBinary&) = delete;

    bool started() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

}  // namespace testkit

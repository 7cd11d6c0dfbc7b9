#pragma once
// For tests: what a piece of code writes to a C stream, through a temporary
// file that the system removes when it is closed.

#include <cstdio>
#include <functional>
#include <string>

namespace testkit {

inline std::string writtenText(const std::function<void(std::FILE*)>& write) {
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr) return "no stream";
    write(stream);
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
        text.append(buffer, got);
    std::fclose(stream);
    return text;
}

}  // namespace testkit

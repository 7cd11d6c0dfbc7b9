// The time import takes to read a channel list, against the list's size, for
// the shapes that were slow or cut before: a header of thousands of columns
// above short rows, many rows of CHIRP's layout (eight of them chosen with
// --locations), and one huge cell. The time per MiB stays about the
// same from size to size when reading is linear in the size.
//
//   channel_list_import [MIB]   (the largest size, default 16)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "radio/channel_list.h"
#include "radio/radio_data.h"

namespace {

constexpr std::size_t mib = 1024 * 1024;

// A header of `columns` columns more than the rows have cells for (which
// import took as empty cells of every row, one by one), and short rows until
// the list has `size` bytes, at Locations 1, 2, ...
std::string wideList(std::size_t size, int columns) {
    std::string list = "Location,Frequency,Mode";
    for (int i = 0; i < columns; ++i) list += ",Extra" + std::to_string(i);
    list += "\r\n";
    for (int location = 1; list.size() < size; ++location) {
        const long long hz = 446'006'250 + (location % 8) * 12'500;
        list += std::to_string(location) + "," + std::to_string(hz / 1'000'000) + "." +
                std::to_string(hz % 1'000'000 + 1'000'000).substr(1) + ",NFM\r\n";
    }
    return list;
}

// CHIRP's 21 columns, rows of about 90 bytes.
std::string longList(std::size_t size) {
    std::string list =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
    for (int location = 1; list.size() < size; ++location)
        list += std::to_string(location) +
                ",PMR,446.006250,,0.600000,TSQL,88.5,94.8,023,NN,023,Tone->Tone,NFM,6.25,,0.5W,,,,,"
                "\r\n";
    return list;
}

// Eight rows, the fifth with a comment that fills the list to `size` bytes.
std::string hugeCellList(std::size_t size) {
    std::string list = "Location,Frequency,Comment\r\n";
    for (int n = 1; n <= 8; ++n) {
        list += std::to_string(n) + ",446.0" + std::to_string(n) + "0000,";
        if (n == 5)
            list += "\"" +
                    std::string(size > list.size() + 200 ? size - list.size() - 200 : 0, 'c') +
                    "\"";
        list += "\r\n";
    }
    return list;
}

double millisecondsToRead(const std::string& list, const radio::ChannelListOptions& options) {
    radio::RadioData base;
    radio::SessionState session;
    radio::resetRadioData(base, session);
    const auto start = std::chrono::steady_clock::now();
    const radio::ChannelListRead read = radio::readChannelList(list, base, options);
    const auto end = std::chrono::steady_clock::now();
    if (!read.refusals.empty()) {
        std::fprintf(stderr, "refused: line %d: %s: %s\n", read.refusals[0].line,
                     read.refusals[0].column.c_str(), read.refusals[0].rule.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t largest = (argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 16) * mib;
    const auto rows = [](long long first) {
        radio::ChannelListOptions options;
        options.locations = radio::ChannelListOptions::Range{first, first + 7};
        options.renumber = true;
        options.nfmAsFm = true;
        return options;
    };
    std::printf("%-34s %10s %10s %10s\n", "list", "MiB", "ms", "ms/MiB");
    for (std::size_t size = mib / 4; size <= largest; size *= 2) {
        const struct {
            const char* name;
            std::string list;
            radio::ChannelListOptions options;
        } cases[] = {
            {"5000 header columns, short rows", wideList(size, 5000), rows(1)},
            {"CHIRP's columns, rows 71-78 chosen", longList(size), rows(71)},
            {"one huge cell", hugeCellList(size), {}},
        };
        for (const auto& c : cases) {
            const double ms = millisecondsToRead(c.list, c.options);
            const double mibs = static_cast<double>(c.list.size()) / mib;
            std::printf("%-34s %10.2f %10.1f %10.1f\n", c.name, mibs, ms, ms / mibs);
        }
    }
    return 0;
}

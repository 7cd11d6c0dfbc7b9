/*
 * Decodes compiled terminfo entries, finds their files on disk and expands cursor addressing
 * strings. terminfoDirectories lists where to look; findTerminfoEntry walks that list, reads a
 * candidate file into a local buffer and hands it to TerminfoEntry::parse, which copies the
 * sections it keeps, so the entry outlives the buffer. The query methods then index those sections
 * and cut a string out of its table on demand. expandCursorAddress stands apart and works on a
 * plain string, such as the one string() returns for cursorAddress.
 */
#include "platform/terminfo_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

constexpr int legacyMagic = 0432;     // numbers of 16 bits
constexpr int extendedMagic = 01036;  // numbers of 32 bits
// Bounds the buffer for one file, whatever size the file system reports for it.
constexpr std::size_t maxEntrySize = 32768;
// Both markers are negative, so stringAt turns them away as offsets with one sign check.
// EntryReader::number also returns absent for a failed read; ok() tells the two apart.
constexpr int absent = -1;
constexpr int cancelled = -2;

// The bytes of an entry, read in order; a read past the end fails the entry.
class EntryReader {
  public:
    explicit EntryReader(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return at_ >= bytes_.size(); }

    // at_ stays within the size, so the subtraction cannot wrap, and comparing `count` with what
    // is left avoids a sum that could. A failure is sticky: later calls return nothing either,
    // which lets parse check ok() once after many reads.
    std::string_view take(std::size_t count) {
        if (!ok_ || count > bytes_.size() - at_) {
            ok_ = false;
            return {};
        }
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    // A little-endian signed number of `size` bytes (2 or 4).
    int32_t number(std::size_t size) {
        const std::string_view b = take(size);
        if (b.size() != size) return absent;
        uint32_t value = 0;
        // Runs from the last byte to the first: 1A 01 gives 0x01, then 0x011A, which is 0432. The
        // cast to uint8_t keeps bytes from 0x80 up from being sign-extended into the higher bits.
        for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(b[i]);
        // Narrowing restores the sign: FF FF is 65535 in `value` and becomes -1, the absent
        // marker.
        if (size == 2) return static_cast<int16_t>(value);
        return static_cast<int32_t>(value);
    }
    std::vector<int32_t> numbers(int count, std::size_t size) {
        std::vector<int32_t> values;
        // Stops at the first failed read, so a large count in a short file does not grow the
        // vector to that count.
        for (int i = 0; i < count && ok_; ++i) values.push_back(number(size));
        return values;
    }
    // Sections start at even offsets.
    void align() {
        if (at_ % 2 != 0) take(1);
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The string at `offset` of `table`: nothing when absent, cancelled, outside
// the table or without its end.
std::optional<std::string> stringAt(int32_t offset, std::string_view table) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return std::nullopt;
    // The offset may point into the middle of a longer string, and one that points at a NUL gives
    // an empty string, which is not the same as nothing.
    const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(table.substr(static_cast<std::size_t>(offset), end - offset));
}

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::parse(std::string_view bytes) {
    EntryReader in(bytes);
    const int magic = in.number(2);
    if (magic != legacyMagic && magic != extendedMagic) return std::nullopt;
    const std::size_t numberSize = magic == legacyMagic ? 2 : 4;
    const int nameSize = in.number(2);
    const int booleanCount = in.number(2);
    const int numberCount = in.number(2);
    const int stringCount = in.number(2);
    const int tableSize = in.number(2);
    // A header cut short ends here too, since failed reads give -1. The check has to precede the
    // casts below, where a negative count would become a huge one.
    if (nameSize < 0 || booleanCount < 0 || numberCount < 0 || stringCount < 0 || tableSize < 0)
        return std::nullopt;

    TerminfoEntry entry;
    // The names are not kept, but reading past them puts the reader at the booleans.
    in.take(static_cast<std::size_t>(nameSize));
    entry.booleans_ = in.take(static_cast<std::size_t>(booleanCount));
    in.align();
    entry.numbers_ = in.numbers(numberCount, numberSize);
    entry.stringOffsets_ = in.numbers(stringCount, 2);
    entry.table_ = in.take(static_cast<std::size_t>(tableSize));
    if (!in.ok()) return std::nullopt;

    // The extended section, where the entry has one: its booleans, numbers
    // and strings, then the names of all of them, in one table whose names
    // follow the strings that are there.
    in.align();
    // Asked before ok(): when the string table ends the bytes at an odd offset, the align above
    // has no byte to take and fails the reader, though the standard part is complete.
    if (in.atEnd()) return entry;
    const int extendedBooleans = in.number(2);
    const int extendedNumbers = in.number(2);
    const int extendedStrings = in.number(2);
    in.number(2);  // the count of the table's strings and names together
    const int extendedTableSize = in.number(2);
    if (extendedBooleans < 0 || extendedNumbers < 0 || extendedStrings < 0 || extendedTableSize < 0)
        return std::nullopt;
    in.take(static_cast<std::size_t>(extendedBooleans));
    in.align();
    // Extended booleans and numbers are read past, not stored; their sizes are needed to reach the
    // string offsets.
    in.numbers(extendedNumbers, numberSize);
    entry.extendedValueOffsets_ = in.numbers(extendedStrings, 2);
    // One name offset for each extended capability: booleans first, then numbers, then strings.
    const std::vector<int32_t> nameOffsets =
        in.numbers(extendedBooleans + extendedNumbers + extendedStrings, 2);
    const std::string_view extendedTable = in.take(static_cast<std::size_t>(extendedTableSize));
    if (!in.ok()) return std::nullopt;
    // Name offsets count from the first name, not from the start of the table, so the boundary is
    // worked out from the values. Values of 9 and 8 characters with their NULs put it at 10 + 9 =
    // 19; an absent value adds nothing.
    std::size_t namesStart = 0;
    for (const int32_t offset : entry.extendedValueOffsets_) {
        if (const std::optional<std::string> value = stringAt(offset, extendedTable))
            namesStart += value->size() + 1;
    }
    // substr throws when its start lies past the end.
    if (namesStart > extendedTable.size()) return std::nullopt;
    entry.extendedValues_ = extendedTable.substr(0, namesStart);
    entry.extendedNames_ = extendedTable.substr(namesStart);
    // Keeps the tail that belongs to the strings, so index i means the same capability here and in
    // extendedValueOffsets_. With one boolean, one number and three strings, the last three of
    // five offsets stay.
    entry.extendedNameOffsets_.assign(nameOffsets.end() - extendedStrings, nameOffsets.end());
    return entry;
}

// An index counts within its own section: 28 is bce here and smcup in string(). Files may hold
// fewer capabilities than the standard table, so an index past the end means absent. The signed
// cast makes a cancelled byte, 0xFE, read as -2 and not as 254.
bool TerminfoEntry::flag(const StandardCapability& capability) const {
    const auto i = static_cast<std::size_t>(capability.index);
    return i < booleans_.size() && static_cast<int8_t>(booleans_[i]) > 0;
}

std::optional<int> TerminfoEntry::number(const StandardCapability& capability) const {
    const auto i = static_cast<std::size_t>(capability.index);
    if (i >= numbers_.size() || numbers_[i] == absent || numbers_[i] == cancelled)
        return std::nullopt;
    return numbers_[i];
}

std::optional<std::string> TerminfoEntry::string(const StandardCapability& capability) const {
    const auto i = static_cast<std::size_t>(capability.index);
    return i < stringOffsets_.size() ? stringAt(stringOffsets_[i], table_) : std::nullopt;
}

// Searches the names in file order and takes the value at the same index. A name that cannot be
// read compares unequal to any `name`; a name that is there with an absent value gives nothing, as
// an unknown name does.
std::optional<std::string> TerminfoEntry::extendedString(std::string_view name) const {
    for (std::size_t i = 0; i < extendedNameOffsets_.size(); ++i) {
        if (stringAt(extendedNameOffsets_[i], extendedNames_) == name)
            return stringAt(extendedValueOffsets_[i], extendedValues_);
    }
    return std::nullopt;
}

std::vector<std::string> terminfoDirectories(
    const std::function<const char*(const char*)>& variable) {
    constexpr const char* systemDirectory = "/usr/share/terminfo";
    std::vector<std::string> directories;
    // Real and effective ids differ in a setuid or setgid program, where the environment would
    // otherwise let its caller choose which files are read with the raised rights.
    if (getuid() == geteuid() && getgid() == getegid()) {
        if (const char* own = variable("TERMINFO"); own != nullptr && *own != '\0')
            directories.push_back(own);
        if (const char* home = variable("HOME"); home != nullptr && *home != '\0')
            directories.push_back(std::string(home) + "/.terminfo");
        if (const char* list = variable("TERMINFO_DIRS"); list != nullptr && *list != '\0') {
            std::string_view rest = list;
            // "/a::/b" yields "/a", then an empty piece that becomes the system directory, then
            // "/b". The loop ends after the piece without a colon, so a trailing colon adds the
            // system directory as well.
            for (;;) {
                const std::size_t colon = rest.find(':');
                const std::string_view one = rest.substr(0, colon);
                directories.push_back(one.empty() ? systemDirectory : std::string(one));
                if (colon == std::string_view::npos) break;
                rest.remove_prefix(colon + 1);
            }
        }
    }
    for (const char* d : {"/etc/terminfo", "/lib/terminfo", systemDirectory})
        directories.push_back(d);
    return directories;
}

Status findTerminfoEntry(std::string_view type, const std::vector<std::string>& directories,
                         std::optional<TerminfoEntry>& entry) {
    const std::string subject = "TERM=" + std::string(type);
    // The type becomes a path component, so one that would lead to another directory is refused.
    // The loop still runs for it, because the reason in the final status depends on whether a
    // directory exists. It also guards type[0] against an empty type.
    const bool fileName =
        !type.empty() && type != "." && type != ".." && type.find('/') == std::string_view::npos;
    bool anyDirectory = false;
    for (const std::string& directory : directories) {
        struct stat status {};
        if (::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
        anyDirectory = true;
        if (!fileName) continue;
        char hex[3];
        // Without the unsigned cast a byte from 0x80 up could print as more than two digits and be
        // cut to "ff".
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(type[0]));
        for (const std::string& leaf : {std::string(1, type[0]), std::string(hex)}) {
            const std::string path = directory + "/" + leaf + "/" + std::string(type);
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat file {};
            std::string bytes;
            // An empty file or a failed fstat leaves the buffer empty; read then returns 0 and the
            // next candidate is tried.
            if (::fstat(fd, &file) == 0 && file.st_size > 0)
                bytes.resize(std::min(static_cast<std::size_t>(file.st_size), maxEntrySize));
            const ssize_t got = ::read(fd, bytes.data(), bytes.size());
            ::close(fd);
            if (got <= 0) continue;
            bytes.resize(static_cast<std::size_t>(got));
            // A file that does not parse clears `entry` and the search goes on. When no file could
            // be read, `entry` keeps what the caller had in it.
            entry = TerminfoEntry::parse(bytes);
            if (entry) return {};
        }
    }
    return failure(Condition::NotFound, subject,
                   anyDirectory ? "unknown terminal type (not in the terminfo database)"
                                : "the terminfo database cannot be found");
}

// Runs the string as a small stack program: %p pushes a parameter, arithmetic replaces the top two
// values with one, and %d or %c pops one into the output. For row 4 and column 9, "%i%p1%d;%p2%d"
// gives "5;10". Popping an empty stack gives 0.
std::optional<std::string> expandCursorAddress(std::string_view cup, int row, int column) {
    // The other seven parameters are 0, so %p3 to %p9 push 0.
    int parameters[9] = {row, column};
    std::vector<int> stack;
    const auto pop = [&stack] {
        if (stack.empty()) return 0;
        const int top = stack.back();
        stack.pop_back();
        return top;
    };
    std::string out;
    for (std::size_t i = 0; i < cup.size(); ++i) {
        if (cup[i] != '%') {
            out += cup[i];
            continue;
        }
        // A lone % at the end has no operation to name.
        if (++i == cup.size()) return std::nullopt;
        const char op = cup[i];
        if (op == '%') {
            out += '%';
        } else if (op == 'i') {
            ++parameters[0];
            ++parameters[1];
        } else if (op == 'p' && i + 1 < cup.size() && cup[i + 1] >= '1' && cup[i + 1] <= '9') {
            stack.push_back(parameters[cup[++i] - '1']);
        } else if (op == 'd') {
            out += std::to_string(pop());
        } else if (op == 'c') {
            out += static_cast<char>(pop());
        } else if (op == '{') {
            const std::size_t end = cup.find('}', i);
            if (end == std::string_view::npos) return std::nullopt;
            int value = 0;
            for (std::size_t d = i + 1; d < end; ++d) {
                if (cup[d] < '0' || cup[d] > '9') return std::nullopt;
                value = value * 10 + (cup[d] - '0');
            }
            stack.push_back(value);
            i = end;
        } else if (op == '\'' && i + 2 < cup.size() && cup[i + 2] == '\'') {
            // `i` stands on the opening quote; adding 2 moves it to the closing one, and the
            // loop's own step goes past that.
            stack.push_back(static_cast<unsigned char>(cup[i + 1]));
            i += 2;
        } else if (op == '+' || op == '-' || op == '*' || op == '/') {
            // The right operand was pushed last, so it comes off first; the order matters for -
            // and /.
            const int b = pop();
            const int a = pop();
            if (op == '/' && b == 0) return std::nullopt;
            stack.push_back(op == '+' ? a + b : op == '-' ? a - b : op == '*' ? a * b : a / b);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace platform

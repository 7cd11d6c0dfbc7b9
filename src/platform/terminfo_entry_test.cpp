/*
 * Checks decoding, directory search and cursor expansion, first on entries built here and then on
 * the machine's own database. EntryBytes serializes a description into file bytes, and sampleEntry
 * fills one with the capabilities the tests ask about; the tests parse those bytes, damage them or
 * write them below a temporary directory. The last test reads each installed type twice, through
 * findTerminfoEntry and through the tinfo library, and compares the answers. It needs a database
 * with more than ten types, and goes one type at a time because tinfo keeps its current terminal
 * in a global.
 */
#include "platform/terminfo_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/test_directory.h"

// Last: it defines a macro for the long name of every capability.
#include <term.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A compiled entry, made as tic makes one.
struct EntryBytes {
    // Chooses the magic number and the width of the numbers in both sections; string offsets take
    // 16 bits either way.
    bool wideNumbers = false;
    // The position in each of these vectors is the capability's index. Booleans and numbers are
    // written as given, markers such as -1 and -2 included; a string without a value gets the
    // offset -1.
    std::vector<int8_t> booleans;
    std::vector<int32_t> numbers;
    std::vector<std::optional<std::string>> strings;
    // The extended section: a boolean and a number, then these strings.
    std::vector<std::pair<std::string, std::optional<std::string>>> extended;

    // Writes the sections in the order parse reads them: header, names, booleans, padding,
    // numbers, string offsets, string table, then the extended section if there are extended
    // strings. Offsets are collected while the tables grow, since they come before the tables in
    // the file.
    std::string bytes() const {
        std::string out;
        const auto number = [&out](int32_t value, int size) {
            // Low byte first: 256 in two bytes is 00 01, and -1 is FF FF.
            for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        const auto align = [&out] {
            if (out.size() % 2 != 0) out += '\0';
        };
        const int numberSize = wideNumbers ? 4 : 2;
        std::string table;
        std::vector<int32_t> offsets;
        for (const auto& s : strings) {
            offsets.push_back(s ? static_cast<int32_t>(table.size()) : -1);
            if (s) table += *s + '\0';
        }
        const std::string names = "test|a terminal for tests";
        // The size of the names includes their NUL: 25 characters make 26.
        for (const int v : {wideNumbers ? 01036 : 0432, static_cast<int>(names.size() + 1),
                            static_cast<int>(booleans.size()), static_cast<int>(numbers.size()),
                            static_cast<int>(strings.size()), static_cast<int>(table.size())})
            number(v, 2);
        out += names + '\0';
        for (const int8_t b : booleans) out += static_cast<char>(b);
        align();
        for (const int32_t n : numbers) number(n, numberSize);
        for (const int32_t o : offsets) number(o, 2);
        out += table;
        // Returns without padding, so an entry with no extended section ends right after its
        // string table.
        if (extended.empty()) return out;

        align();
        std::string values, extendedNames;
        std::vector<int32_t> valueOffsets, nameOffsets;
        for (const auto& [name, value] : extended) {
            valueOffsets.push_back(value ? static_cast<int32_t>(values.size()) : -1);
            if (value) values += *value + '\0';
        }
        // Offsets of names start at 0 again and do not count the values before them. For
        // sampleEntry they are XB 0, XN 3, AX 6, Ss 9 and BE 12, in the order boolean, number,
        // strings that parse relies on to pick out the strings' names.
        for (const std::string name : {"XB", "XN"}) {
            nameOffsets.push_back(static_cast<int32_t>(extendedNames.size()));
            extendedNames += name + '\0';
        }
        for (const auto& [name, value] : extended) {
            nameOffsets.push_back(static_cast<int32_t>(extendedNames.size()));
            extendedNames += name + '\0';
        }
        const std::string extendedTable = values + extendedNames;
        for (const int v : {1, 1, static_cast<int>(extended.size()),
                            static_cast<int>(valueOffsets.size() + nameOffsets.size()),
                            static_cast<int>(extendedTable.size())})
            number(v, 2);
        // A single boolean leaves the offset odd, so the padding that follows is needed before the
        // number.
        out += '\1';  // XB
        align();
        number(7, numberSize);  // XN
        for (const int32_t o : valueOffsets) number(o, 2);
        for (const int32_t o : nameOffsets) number(o, 2);
        return out + extendedTable;
    }
};

// Each vector is just long enough for the highest index set in it or asked about, except keyMouse:
// with 41 strings its index, 355, lies outside the entry.
EntryBytes sampleEntry(bool wideNumbers) {
    EntryBytes e;
    e.wideNumbers = wideNumbers;
    e.booleans.assign(backColorErase.index + 1, 0);
    e.booleans[backColorErase.index] = 1;
    e.numbers.assign(maxColors.index + 1, -1);
    // 0x1000000 is 16777216, too large for 16 bits, so it comes back whole only if parse reads
    // four bytes for a number.
    e.numbers[maxColors.index] = wideNumbers ? 0x1000000 : 256;
    e.strings.assign(exitCaMode.index + 1, std::nullopt);
    e.strings[cursorAddress.index] = "\x1b[%i%p1%d;%p2%dH";
    e.strings[enterCaMode.index] = "\x1b[?1049h";
    // The absent AX comes first, so the lookups of Ss and BE work only if values and names keep
    // the same index and an absent value adds nothing to the start of the names.
    e.extended = {{"AX", std::nullopt}, {"Ss", "\x1b[%p1%d q"}, {"BE", "\x1b[?2004h"}};
    return e;
}

TEST(TerminfoEntryTest, ReadsTheCapabilitiesOfBothLayoutsAndTheExtendedSection) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "32-bit numbers" : "16-bit numbers");
        const std::optional<TerminfoEntry> entry = TerminfoEntry::parse(sampleEntry(wide).bytes());
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->flag(backColorErase));
        EXPECT_EQ(entry->number(maxColors), wide ? 0x1000000 : 256);
        EXPECT_EQ(entry->string(cursorAddress), "\x1b[%i%p1%d;%p2%dH");
        EXPECT_EQ(entry->string(enterCaMode), "\x1b[?1049h");
        EXPECT_EQ(entry->string(exitCaMode), std::nullopt);  // absent
        EXPECT_EQ(entry->string(keyMouse), std::nullopt);    // beyond the entry's table
        EXPECT_EQ(entry->extendedString("Ss"), "\x1b[%p1%d q");
        EXPECT_EQ(entry->extendedString("BE"), "\x1b[?2004h");
        // AX is in the entry without a value; XM, below, is not in it at all. Both give nothing.
        EXPECT_EQ(entry->extendedString("AX"), std::nullopt);
        EXPECT_EQ(entry->extendedString("XM"), std::nullopt);
    }
}

TEST(TerminfoEntryTest, AbsentAndCancelledCapabilitiesAreNone) {
    EntryBytes e = sampleEntry(false);
    // Stored as the byte 0xFE, which is nonzero; flag has to read it as signed to get false.
    e.booleans[backColorErase.index] = -2;
    e.numbers[maxColors.index] = -2;
    // Also covers an entry whose bytes end with the standard string table.
    e.extended.clear();
    const std::optional<TerminfoEntry> entry = TerminfoEntry::parse(e.bytes());
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->flag(backColorErase));
    EXPECT_EQ(entry->number(maxColors), std::nullopt);
    EXPECT_EQ(entry->extendedString("Ss"), std::nullopt);
}

TEST(TerminfoEntryTest, BytesThatAreNoWholeEntryAreRefused) {
    const std::string whole = sampleEntry(false).bytes();
    // The cuts leave no bytes, a header that stops inside the count of booleans, a boolean section
    // that stops early (it starts at 12 + 26 = 38), and an extended table one byte short.
    for (const std::size_t cut :
         {std::size_t{0}, std::size_t{5}, std::size_t{40}, whole.size() - 1})
        EXPECT_FALSE(TerminfoEntry::parse(whole.substr(0, cut))) << cut;
    std::string otherMagic = whole;
    // Changes the low byte only: 0x011A becomes 0x011B, which is neither magic number.
    otherMagic[0] = 0x1B;
    EXPECT_FALSE(TerminfoEntry::parse(otherMagic));
}

TEST(TerminfoEntryTest, ExpandsTheCursorAddressingOfAnsiAndOtherTerminals) {
    const struct {
        const char* cup;
        std::optional<std::string> expanded;
    } cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", "\x1b[5;10H"},
        {"\x1b[%p1%{1}%+%d;%p2%{1}%+%dH", "\x1b[5;10H"},
        {"\x1bY%p1%' '%+%c%p2%' '%+%c", "\x1bY$)"},
        {"\x1b=%p1%{32}%+%c%p2%{32}%+%c", "\x1b=$)"},
        {"100%% %p2%d", "100% 9"},
        {"\x1b[%i%p1%03d;%p2%dH", std::nullopt},
        {"%?%p1%{8}%<%t3%e9%;", std::nullopt},
        {"\x1b[%", std::nullopt},
    };
    // Row 4 and column 9 are 0-based, so the ANSI forms give 5 and 10, by %i or by adding 1. The
    // forms with %c add 32: 36 is '$' and 41 is ')'. The cases that expect nothing have a printf
    // width, a conditional and a % at the very end.
    for (const auto& c : cases) EXPECT_EQ(expandCursorAddress(c.cup, 4, 9), c.expanded) << c.cup;
}

TEST(TerminfoEntryTest, SearchesTheDirectoriesInTheirOrder) {
    const std::map<std::string, std::string> environment = {
        {"TERMINFO", "/own"}, {"HOME", "/home/me"}, {"TERMINFO_DIRS", "/a::/b"}};
    // The pointers stay valid because they point into the map's own strings, and the map outlives
    // the calls.
    const auto variable = [&environment](const char* name) -> const char* {
        const auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    };
    // The empty piece of "/a::/b" puts the system directory between /a and /b, and it appears
    // again at the end, as duplicates are kept. The expectation holds when the real and effective
    // ids of the test process are equal.
    EXPECT_EQ(
        terminfoDirectories(variable),
        (std::vector<std::string>{"/own", "/home/me/.terminfo", "/a", "/usr/share/terminfo", "/b",
                                  "/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}));
    EXPECT_EQ(terminfoDirectories([](const char*) { return nullptr; }),
              (std::vector<std::string>{"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}));
}

TEST(TerminfoEntryTest, FindsTheEntryInTheFirstDirectoryThatHasIt) {
    testkit::TestDirectory dir;
    const auto put = [&dir](const std::string& directory, const std::string& leaf,
                            const EntryBytes& entry) {
        fs::create_directories(dir / directory / leaf);
        // The stream is a temporary, so it is closed, and the bytes are in the file, when the
        // statement ends.
        std::ofstream(dir / directory / leaf / "test", std::ios::binary) << entry.bytes();
    };
    EntryBytes first = sampleEntry(false);
    EntryBytes second = sampleEntry(false);
    second.strings[enterCaMode.index] = "second";
    put("one", "74", first);  // the hex leaf of "t"
    put("two", "t", second);
    // "none" is not created, so the search has to pass over a missing directory before it reaches
    // "one".
    const std::vector<std::string> directories = {(dir / "none").string(), (dir / "one").string(),
                                                  (dir / "two").string()};

    std::optional<TerminfoEntry> entry;
    ASSERT_TRUE(findTerminfoEntry("test", directories, entry).ok());
    EXPECT_EQ(entry->string(enterCaMode), "\x1b[?1049h");
    // With "two" alone the plain letter leaf is used, and the entry of the call before is
    // replaced.
    ASSERT_TRUE(findTerminfoEntry("test", {directories[2]}, entry).ok());
    EXPECT_EQ(entry->string(enterCaMode), "second");

    // "other" has no file, while "t/test" and ".." are refused as file names. Since "one" and
    // "two" exist, the reason is the unknown type and not a missing database.
    for (const char* type : {"other", "t/test", ".."}) {
        const Status status = findTerminfoEntry(type, directories, entry);
        EXPECT_EQ(status.condition, Condition::NotFound) << type;
        EXPECT_EQ(status.subject, std::string("TERM=") + type);
        EXPECT_EQ(status.reason, "unknown terminal type (not in the terminfo database)");
    }
    // The one directory given does not exist, which changes the reason.
    EXPECT_EQ(findTerminfoEntry("test", {directories[0]}, entry).reason,
              "the terminfo database cannot be found");
}

// What the tinfo library of ncurses reads from the entry that it finds.
struct TinfoView {
    bool bce;
    std::optional<int> colors;
    std::map<std::string, std::optional<std::string>> strings;
    bool ansiCup;
};

std::optional<std::string> tinfoString(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr returns null for a string that is absent or cancelled, and (char*)-1 for a name
    // that is not a string capability. Both count as nothing here, as they do in TerminfoEntry.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
    // A copy, because the library's pointer is of no use once del_curterm has freed the terminal.
    return std::string(value);
}

// Places in the boolean section, used below to pass over the types that tinfo refuses.
constexpr StandardCapability genericType{"gn", 6};
constexpr StandardCapability hardCopy{"hc", 7};

const char* const comparedStrings[] = {"cup", "ech", "smcup", "rmcup", "kmous", "Ss", "XM", "BE"};

TEST(TerminfoEntryTest, ReadsEveryEntryOfTheSystemAsTheTinfoLibraryDoes) {
    // The entries, each under a leaf directory named after its first letter.
    std::set<std::string> types;
    for (const std::string& directory : terminfoDirectories(std::getenv)) {
        std::error_code error;
        // With the error code, a directory that cannot be opened gives an empty range instead of
        // throwing; not every directory of the list has to exist. The set merges types found in
        // several of them.
        for (const auto& leaf : fs::directory_iterator(directory, error)) {
            if (!leaf.is_directory()) continue;
            for (const auto& file : fs::directory_iterator(leaf.path(), error))
                types.insert(file.path().filename().string());
        }
    }
    // Without this, a machine with no database would pass the test with nothing compared.
    ASSERT_GT(types.size(), 10u);
    for (const std::string& type : types) {
        SCOPED_TRACE(type);
        std::optional<TerminfoEntry> entry;
        ASSERT_TRUE(findTerminfoEntry(type, terminfoDirectories(std::getenv), entry).ok());
        // tinfo refuses generic and hard-copy types, and keeps what it read
        // for them.
        if (entry->flag(genericType) || entry->flag(hardCopy)) continue;
        int found = 0;
        // With a place for the error given, setupterm returns a failure instead of ending the
        // program. On success it sets cur_term, which the tiget calls below read.
        ASSERT_EQ(setupterm(type.c_str(), -1, &found), 0);
        const int colors = tigetnum("colors");
        // tigetflag gives -1 and tigetnum gives -1 or -2 where there is no value, so the sign
        // checks turn those into false and nothing.
        TinfoView tinfo{tigetflag("bce") > 0,
                        colors >= 0 ? std::optional<int>(colors) : std::nullopt,
                        {},
                        false};
        for (const char* name : comparedStrings) tinfo.strings[name] = tinfoString(name);
        if (tinfo.strings["cup"]) {
            // The result lies in a buffer that tinfo owns, so it is compared at once and not kept.
            const char* moved = tiparm(tinfo.strings["cup"]->c_str(), 4, 9);
            tinfo.ansiCup = moved != nullptr && std::string(moved) == "\x1b[5;10H";
        }
        // Frees this type's terminal before the next setupterm; everything needed from it has been
        // copied by now.
        del_curterm(cur_term);

        EXPECT_EQ(entry->flag(backColorErase), tinfo.bce);
        EXPECT_EQ(entry->number(maxColors), tinfo.colors);
        EXPECT_EQ(entry->string(cursorAddress), tinfo.strings["cup"]);
        EXPECT_EQ(entry->string(eraseChars), tinfo.strings["ech"]);
        EXPECT_EQ(entry->string(enterCaMode), tinfo.strings["smcup"]);
        EXPECT_EQ(entry->string(exitCaMode), tinfo.strings["rmcup"]);
        EXPECT_EQ(entry->string(keyMouse), tinfo.strings["kmous"]);
        for (const char* name : {"Ss", "XM", "BE"})
            EXPECT_EQ(entry->extendedString(name), tinfo.strings[name]) << name;
        const std::optional<std::string> cup = entry->string(cursorAddress);
        // Compares whether both sides arrive at the ANSI sequence, not the expanded bytes
        // themselves. A type without cup, or with an operation that expandCursorAddress does not
        // take, is false on this side, and tinfo has to agree that it is not ANSI.
        EXPECT_EQ(cup && expandCursorAddress(*cup, 4, 9) == "\x1b[5;10H", tinfo.ansiCup);
    }
}

}  // namespace
}  // namespace platform

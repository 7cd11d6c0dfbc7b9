/*
 * Decides whether a name can be printed as it is and, if not, writes it in quotes with escapes.
 * printableLength serves both the first look over the whole name and the pass that escapes it, so
 * the two agree on what is printable. The other two public functions build on quotedName and
 * compare its result with the input to learn whether it quoted anything.
 */
#include "cli/quoted_name.h"

#include <cstdio>

namespace cli {
namespace {

// The length of the character at the start of `text` when a terminal shows
// it as itself: printable ASCII, or the shortest UTF-8 form of a code point
// from U+00A0 (past the C1 controls) to U+10FFFF, surrogates excepted. 0 for
// anything else.
std::size_t printableLength(std::string_view text) {
    // char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    std::size_t length = 0;
    char32_t code = 0, least = 0;
    // Lead bytes 0xc0 and 0xc1 could start only overlong forms. The least value here is 0xa0, not
    // 0x80, which also keeps out the C1 controls: c2 9b decodes to 0x9b and is refused below.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1f, least = 0xa0;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0f, least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        // Each further byte adds six bits: e2 82 ac goes from 0x2 to 0x82 to 0x20ac.
        code = code << 6 | (byte(i) & 0x3f);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

bool showsAsItself(std::string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = printableLength(name.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The escape of a byte that does not show as itself.
std::string escaped(unsigned char byte) {
    switch (byte) {
        case '\a':
            return "\\a";
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\v':
            return "\\v";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        case 0x1b:
            return "\\e";
        default: {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            return hex;
        }
    }
}

}  // namespace

std::string quotedName(std::string_view name) {
    if (showsAsItself(name)) return std::string{name};
    std::string quoted = "'";
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = printableLength(name.substr(i));
        if (length == 0) {
            // Moves on by one byte only, so the byte after a broken sequence is looked at afresh
            // and may still print as itself.
            quoted += escaped(static_cast<unsigned char>(name[i++]));
            continue;
        }
        // Reached only inside quotes; a name such as it's, with nothing to escape, was returned
        // unchanged above.
        if (name[i] == '\'' || name[i] == '\\') quoted += '\\';
        quoted += name.substr(i, length);
        i += length;
    }
    return quoted + "'";
}

std::string quotedWord(std::string_view word) {
    const std::string quoted = quotedName(word);
    // An unchanged result means that no quotes were added yet; adding them in the other case would
    // quote the word twice.
    return quoted == word ? "'" + quoted + "'" : quoted;
}

std::string withQuotedName(std::string_view text, std::string_view name) {
    const std::string quoted = quotedName(name);
    // An empty name would be found at every step without shortening the text, and the loop below
    // would not end.
    if (name.empty() || quoted == name) return std::string{text};
    std::string result;
    for (std::size_t at; (at = text.find(name)) != std::string_view::npos;) {
        result += text.substr(0, at);
        result += quoted;
        // Drops the part already handled, so the search never runs over the quoted form just
        // added.
        text.remove_prefix(at + name.size());
    }
    return result += text;
}

}  // namespace cli

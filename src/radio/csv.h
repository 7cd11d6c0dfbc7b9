#pragma once
// Comma-separated values as RFC 4180 has them: records of fields separated by
// commas, each record ended by CR LF; a field that holds a comma, a double
// quote or a line end is written between double quotes, a double quote in it
// doubled. The reader also takes LF alone as a record's end, a last record
// without one, and skips a byte-order mark at the start and empty lines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radio {

struct CsvRecord {
    int line = 0;  // the text line (from 1) on which the record starts
    std::vector<std::string> fields;
};

struct CsvSyntaxError {
    int line = 0;   // the text line of the fault
    int field = 0;  // the field of the record (from 1) that holds it
    std::string reason;
};

struct CsvText {
    std::vector<CsvRecord> records;       // every record before any syntax error
    std::optional<CsvSyntaxError> error;  // reading stops at the first
};

// The records of a text. A double quote inside a field that does not start
// with one, anything but a comma or a line end after a closing quote, and a
// quote that is never closed are syntax errors.
CsvText readCsv(std::string_view text);

// One record: the fields, quoted where they need it, and CR LF.
std::string csvRecordText(const std::vector<std::string>& fields);

// A field's value as a message shows it: in single quotes, each byte outside
// printable ASCII, and the backslash, written as \xHH, so that no value can
// send control sequences to a terminal.
std::string quotedField(std::string_view field);

}  // namespace radio

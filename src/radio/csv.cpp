/*
 * Turns CSV text into records and back, and formats values for messages. readCsv hands the text to
 * a CsvReader, which walks it once with a position and a line counter: readAll asks for records,
 * readRecord for fields, and readField passes a field that opens with a quote to readQuoted. A
 * syntax error is stored in error_, which readAll and readRecord test in their loops, so reading
 * stops and the records completed before it are still returned.
 */
#include "radio/csv.h"

namespace radio {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Reads the text one record at a time, counting text lines as it goes.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {
        if (text_.starts_with(byteOrderMark)) pos_ = byteOrderMark.size();
    }

    CsvText readAll() {
        CsvText result;
        while (pos_ < text_.size() && !error_) {
            if (atLineEnd()) {
                skipLineEnd();  // an empty line holds no record
                continue;
            }
            CsvRecord record = readRecord();
            // A record broken by a syntax error is dropped whole, even if its first fields were
            // read.
            if (!error_) result.records.push_back(std::move(record));
        }
        result.error = error_;
        return result;
    }

  private:
    CsvRecord readRecord() {
        CsvRecord record;
        record.line = line_;
        while (!error_) {
            // A comma promises another field even at the end of the text: "a," yields "a" and an
            // empty field. Field numbers count from 1, hence size + 1.
            record.fields.push_back(readField(static_cast<int>(record.fields.size()) + 1));
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            skipLineEnd();
            break;
        }
        return record;
    }

    std::string readField(int field) {
        if (pos_ < text_.size() && text_[pos_] == '"') return readQuoted(field);
        std::string value;
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) {
            if (text_[pos_] == '"') {
                fail(field, "a double quote inside a field that is not quoted");
                return value;
            }
            value += text_[pos_++];
        }
        return value;
    }

    std::string readQuoted(int field) {
        // Line ends inside the quotes move line_ on, so the opening line is kept for the error of
        // a quote that is never closed.
        const int opened = line_;
        std::string value;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"' && pos_ < text_.size() && text_[pos_] == '"') {
                value += '"';
                ++pos_;
            } else if (c == '"') {
                if (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd())
                    fail(field, "something other than a comma after a closing double quote");
                return value;
            } else {
                // A CR followed by LF is not counted here; its LF is, in the next round, so a CR
                // LF pair adds one line.
                if (c == '\n' || (c == '\r' && (pos_ == text_.size() || text_[pos_] != '\n')))
                    ++line_;
                value += c;
            }
        }
        error_ = CsvSyntaxError{opened, field, "a double quote that is never closed"};
        return value;
    }

    // Reads the byte at pos_ unchecked, so a caller must first know that pos_ is before the end.
    bool atLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }

    // CR LF, CR or LF; nothing at the end of the text.
    void skipLineEnd() {
        if (pos_ == text_.size()) return;
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }

    void fail(int field, std::string reason) {
        error_ = CsvSyntaxError{line_, field, std::move(reason)};
    }

    // Only a view: the caller's text must outlive the reader. The fields handed out are copies.
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::optional<CsvSyntaxError> error_;
};

bool needsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

CsvText readCsv(std::string_view text) {
    return CsvReader(text).readAll();
}

std::string csvRecordText(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ',';
        if (!needsQuotes(fields[i])) {
            text += fields[i];
            continue;
        }
        text += '"';
        for (char c : fields[i]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text + "\r\n";
}

std::string quotedField(std::string_view field) {
    constexpr char hex[] = "0123456789abcdef";
    std::string text = "'";
    // Unsigned, so that a byte from 0x80 up cannot give a negative table index: 0xc3 becomes
    // hex[12] and hex[3], "c3".
    for (unsigned char c : field) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += static_cast<char>(c);
        } else {
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 0xf];
        }
    }
    return text + "'";
}

}  // namespace radio

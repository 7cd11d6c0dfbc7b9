/*
 * Checks the reader on whole texts, well formed and broken, then the writer alone and by reading
 * its output back, and last the message form of a value. The two reader tables compare records as
 * text: linesOf reduces a result to line numbers and fields, and show prints both sides the same
 * way, so that a mismatch can be read in the failure message.
 */
#include "radio/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radio {
namespace {

using Fields = std::vector<std::string>;

struct Line {
    int line;
    Fields fields;
};

std::vector<Line> linesOf(const CsvText& text) {
    std::vector<Line> lines;
    for (const CsvRecord& r : text.records) lines.push_back({r.line, r.fields});
    return lines;
}

std::string show(const std::vector<Line>& lines) {
    std::string text;
    for (const Line& l : lines) {
        text += std::to_string(l.line) + ":";
        // The brackets make empty fields and blanks visible: a field of "a" between two blanks
        // shows as [ a ].
        for (const std::string& f : l.fields) text += " [" + f + "]";
        text += "\n";
    }
    return text;
}

TEST(CsvTest, ReadsRecordsWithTheLineTheyStartOn) {
    const struct {
        const char* name;
        std::string text;
        std::vector<Line> records;
    } cases[] = {
        {"crlf ends", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"lf ends and no last end", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"a lone cr ends a record", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
        {"empty fields", ",a,,\r\n", {{1, {"", "a", "", ""}}}},
        {"empty lines hold no record", "\r\na\r\n\r\n\nb\r\n", {{2, {"a"}}, {5, {"b"}}}},
        {"quoted comma, quote and line ends",
         "\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nnext\r\n",
         {{1, {"x,y", "say \"hi\"", "two\r\nlines"}}, {3, {"next"}}}},
        {"an empty quoted field", "\"\",a\n", {{1, {"", "a"}}}},
        {"blanks belong to the field", " a , b \n", {{1, {" a ", " b "}}}},
        {"a byte-order mark is skipped",
         "\xEF\xBB\xBFLocation\r\n1\r\n",
         {{1, {"Location"}}, {2, {"1"}}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        const CsvText read = readCsv(c.text);
        // The streamed reason is evaluated only when the check fails, that is, when there is an
        // error to read it from.
        EXPECT_FALSE(read.error) << c.name << ": " << read.error->reason;
        EXPECT_EQ(show(linesOf(read)), show(c.records)) << c.name;
    }
}

TEST(CsvTest, StopsAtTheFirstSyntaxErrorKeepingTheRecordsBefore) {
    const struct {
        const char* name;
        std::string text;
        std::vector<Line> records;
        int line;
        int field;
        std::string reason;
    } cases[] = {
        {"quote inside an unquoted field",
         "a,b\nc,d\"e\nf\n",
         {{1, {"a", "b"}}},
         2,
         2,
         "a double quote inside a field that is not quoted"},
        {"text after the closing quote",
         "a\n\"b\"c,d\n",
         {{1, {"a"}}},
         2,
         1,
         "something other than a comma after a closing double quote"},
        {"a quote never closed names the line it opened on",
         "a\nb,\"c\nd\ne\n",
         {{1, {"a"}}},
         2,
         2,
         "a double quote that is never closed"},
    };
    for (const auto& c : cases) {
        const CsvText read = readCsv(c.text);
        EXPECT_EQ(show(linesOf(read)), show(c.records)) << c.name;
        // Must be an ASSERT: without an error, the checks below would dereference an empty
        // optional.
        ASSERT_TRUE(read.error) << c.name;
        EXPECT_EQ(read.error->line, c.line) << c.name;
        EXPECT_EQ(read.error->field, c.field) << c.name;
        EXPECT_EQ(read.error->reason, c.reason) << c.name;
    }
}

TEST(CsvTest, WritesQuotesOnlyWhereTheyAreNeededAndReadsItBack) {
    EXPECT_EQ(csvRecordText({"1", "450.012500", "", "Tone->Tone"}), "1,450.012500,,Tone->Tone\r\n");
    EXPECT_EQ(csvRecordText({"a,b", "say \"x\"", "l1\nl2", "c\rd"}),
              "\"a,b\",\"say \"\"x\"\"\",\"l1\nl2\",\"c\rd\"\r\n");
    // The byte-order mark is not at the start of the text here, so it must come back as part of
    // its field.
    const Fields fields{"", "a,b", "\"", "\"\"", "x\r\ny", " blank ", "\xEF\xBB\xBF"};
    // The second record shows that the first ended where it should and what line count it left
    // behind.
    const std::string text = csvRecordText(fields) + csvRecordText({"end"});
    const CsvText read = readCsv(text);
    ASSERT_FALSE(read.error);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].fields, fields);
    EXPECT_EQ(read.records[1].line, 3);  // the quoted line end counts
}

TEST(CsvTest, QuotedFieldsShowNoControlBytes) {
    EXPECT_EQ(quotedField("69.3"), "'69.3'");
    EXPECT_EQ(quotedField(""), "''");
    // The bell byte becomes \x07, the backslash \x5c, and the two bytes of the UTF-8 character are
    // escaped one by one.
    EXPECT_EQ(quotedField("\x1b]0;x\a\\\xc3\xa9"), "'\\x1b]0;x\\x07\\x5c\\xc3\\xa9'");
}

}  // namespace
}  // namespace radio

#include "frame/csv_loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/resources.hpp"
#include "engine/storage/storage.hpp"
#include "game_test.hpp"

namespace {

using frame::CSVLoader;
using Lines = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string text;
    Lines lines;
};

// Listed by its name, not as the bytes of the case.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvTable : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvTable, ParsesIntoLinesOfFields) {
    const auto& c = GetParam();
    EXPECT_EQ(CSVLoader::Parse(c.text).columns, c.lines) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CsvTable,
    ::testing::Values(
        CsvCase{"two_lines", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"no_final_line_feed", "a,b", {{"a", "b"}}},
        CsvCase{"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"comma_in_quotes", "\"x,y\",z\n", {{"x,y", "z"}}},
        CsvCase{"line_feed_in_quotes", "\"one\ntwo\",3\n", {{"one\ntwo", "3"}}},
        CsvCase{"blank_kept", "a, b\n", {{"a", " b"}}},
        CsvCase{"comma_before_line_feed", "a,\n", {{"a", ""}}},
        CsvCase{"empty_fields", ",,\n", {{"", "", ""}}},
        // A quote has no escape: the second of a doubled pair opens a new
        // stretch, so the pair's first quote stays in the field.
        CsvCase{"doubled_quotes", "\"a\"\"b\",c\n", {{"\"\"b", "c"}}},
        // The cases that used to reach back before the field's start.
        CsvCase{"empty_quoted_field", "\"\",x\n", {{"", "x"}}},
        CsvCase{"empty_quoted_field_at_end", "x,\"\"\n", {{"x", ""}}},
        CsvCase{"blank_line_in_middle", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"text_starts_with_line_feed", "\na\n", {{""}, {"a"}}},
        CsvCase{"text_starts_with_comma", ",a\n", {{"", "a"}}},
        CsvCase{"lone_carriage_return_line", "a\n\r\nb", {{"a"}, {""}, {"b"}}},
        CsvCase{"unclosed_quote_runs_to_end", "\"abc", {{"abc"}}},
        // The start moves by a whole character: the field stays whole UTF-8.
        CsvCase{"quote_after_a_japanese_character", "\xe3\x81\x82\"x\",y\n", {{"\"x", "y"}}},
        CsvCase{"empty_text", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file loaders read from a folder of the test's own.
class CsvLoader : public test_support::GameTest {
protected:
    CsvLoader() : GameTest("csv") {}
};

TEST_F(CsvLoader, GetColumnReportsWhereTheNextLineStarts) {
    const std::string text = "a,b\n\"c\nd\",e\nf";
    std::size_t end = 0;
    EXPECT_EQ(CSVLoader::GetColumn(text, 0, end), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(end, 4u);
    EXPECT_EQ(CSVLoader::GetColumn(text, end, end), (std::vector<std::string>{"c\nd", "e"}));
    EXPECT_EQ(end, 12u);
    EXPECT_EQ(CSVLoader::GetColumn(text, end, end), (std::vector<std::string>{"f"}));
    EXPECT_EQ(end, text.size());
}

TEST_F(CsvLoader, AccessorsAndFlatSequence) {
    const auto csv = CSVLoader::Parse("label,1\nreview,True\n");
    EXPECT_EQ(csv.GetColumnCount(), 2);
    EXPECT_EQ(csv.GetRowCount(), 2);
    EXPECT_EQ(csv(1, 1), "True");
    EXPECT_EQ(csv.GetEnumerator(), (std::vector<std::string>{"label", "1", "review", "True"}));
    EXPECT_THROW(csv.GetRow(2), std::out_of_range);
    EXPECT_EQ(CSVLoader::Parse("").GetRowCount(), 0);
}

TEST_F(CsvLoader, FileLoadersDecodeShiftJisAndReportMissingFiles) {
    eng::Storage storage(m_dir);
    struct Case {
        const char* bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"\x82\xA0,b\n", {{"あ", "b"}}},
        // As Windows writes it: backslash and tilde stay ASCII, circled numbers decode.
        {"C:\\x~y,\x87\x40\n", {{"C:\\x~y", "①"}}},
        // A byte that is no character does not sink the file.
        {"\xA0,b\n", {{"\uFFFD", "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(storage.write("table.csv", c.bytes));
        EXPECT_EQ(CSVLoader::Load(storage, "table.csv").columns, c.lines);
    }
    EXPECT_THROW(CSVLoader::Load(storage, "none.csv"), std::runtime_error);
    EXPECT_THROW(CSVLoader::LoadFromResources(eng::Resources(m_dir), "none"), std::runtime_error);
}

}  // namespace

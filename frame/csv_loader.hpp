#pragma once
// CSVLoader: turns a CSV text into lines of fields. The remote settings and the
// version check read downloads with GetColumn, line by line, and then walk all
// fields in order as one flat sequence.
//
// Rules of the reader (positions are byte offsets into UTF-8 text; every
// delimiter is ASCII, so they land where 16-bit offsets would):
// - a line feed ends a line, a comma ends a field;
// - every quote opens a stretch that runs to the next quote (commas and line
//   feeds inside belong to the field); there is no escape for a quote;
// - quotes, carriage returns and line feeds just before a field's end are cut,
//   but never past the field's start: an empty line or an empty quoted field
//   "" gives an empty field;
// - blanks are kept; a text ending in a line feed has no empty last line.
// (The names "column" and "row" are swapped against the usual sense: a
// "column" is a line.)
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Resources;
class Storage;
}  // namespace eng

namespace frame {

class CSVLoader {
public:
    class CSV {
    public:
        // One inner list per line of the text.
        std::vector<std::vector<std::string>> columns;

        // Number of lines.
        int GetColumnCount() const { return static_cast<int>(columns.size()); }
        // Number of fields of the first line (0 without lines).
        int GetRowCount() const { return columns.empty() ? 0 : static_cast<int>(columns.front().size()); }
        // The fields of line i; throws std::out_of_range past the last line.
        const std::vector<std::string>& GetRow(int i) const;
        // Field `column` of line `row`.
        const std::string& operator()(int row, int column) const { return GetRow(row).at(column); }
        // Every field of every line, line after line, left to right.
        std::vector<std::string> GetEnumerator() const;
    };

    // The fields of the line that starts at start_pos; end_pos is where the
    // next line starts (or the text's length).
    static std::vector<std::string> GetColumn(std::string_view text, std::size_t start_pos, std::size_t& end_pos);
    // Every line of the text.
    static CSV Parse(std::string_view text);
    // The file at the data folder + path, decoded from Shift_JIS (Windows'
    // flavour; a byte that is no character becomes U+FFFD). Throws
    // std::runtime_error when it cannot be read.
    static CSV Load(const eng::Storage& storage, const std::string& path);
    // The text resource at path; throws std::runtime_error when it is missing.
    static CSV LoadFromResources(const eng::Resources& resources, const std::string& path);
};

}  // namespace frame

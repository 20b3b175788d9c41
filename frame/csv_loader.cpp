#include "frame/csv_loader.hpp"

#include <iconv.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/resources.hpp"
#include "engine/storage/storage.hpp"

namespace frame {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kReturn = '\r';
constexpr char kQuote = '"';
constexpr char kComma = ',';

// The field from `start` up to `end`, with trailing quotes and line ends cut,
// never reaching back before the field's own start.
std::string end_field(std::string_view text, std::size_t start, std::size_t end) {
    while (end > start) {
        const char before = text[end - 1];
        if (before != kQuote && before != kReturn && before != kLineFeed) break;
        --end;
    }
    if (end <= start) return {};
    return std::string(text.substr(start, end - start));
}

// Shift_JIS as Windows writes it (code page 932): 0x5C is a backslash and
// 0x7E a tilde, not yen and overline, and the vendor extensions (circled
// numbers and the like) decode. A byte that is no character becomes U+FFFD
// instead of failing the whole file.
std::string shift_jis_to_utf8(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("Shift_JIS is not available");
    std::string out(bytes.size() * 3 + 4, '\0');
    char* in_ptr = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    while (in_left > 0 && iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
        // A replacement (3 bytes) never needs more room than the byte it stands for was given.
        static constexpr char kReplacement[] = "\xEF\xBF\xBD";
        std::memcpy(out_ptr, kReplacement, 3);
        out_ptr += 3;
        out_left -= 3;
        ++in_ptr;
        --in_left;
    }
    iconv_close(cd);
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace

const std::vector<std::string>& CSVLoader::CSV::GetRow(int i) const {
    if (i < 0 || i >= GetColumnCount()) throw std::out_of_range("無効な列が指定されました．");
    return columns[static_cast<std::size_t>(i)];
}

std::vector<std::string> CSVLoader::CSV::GetEnumerator() const {
    std::vector<std::string> out;
    for (const auto& line : columns) out.insert(out.end(), line.begin(), line.end());
    return out;
}

std::vector<std::string> CSVLoader::GetColumn(std::string_view text, std::size_t start_pos, std::size_t& end_pos) {
    std::vector<std::string> fields;
    std::size_t pos = start_pos;
    std::size_t field_start = start_pos;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == kLineFeed) {
            fields.push_back(end_field(text, field_start, pos));
            end_pos = pos + 1;
            return fields;
        }
        if (c == kQuote) {
            // The field's start moves on by one character, not one byte, so
            // a quote after a Japanese character never cuts it in half.
            ++field_start;
            while (field_start < text.size() && (static_cast<unsigned char>(text[field_start]) & 0xC0) == 0x80)
                ++field_start;
            const std::size_t close = text.find(kQuote, pos + 1);
            pos = close == std::string_view::npos ? text.size() : close;
            ++pos;
        } else if (c == kComma) {
            fields.push_back(end_field(text, field_start, pos));
            field_start = pos + 1;
            ++pos;
        } else {
            ++pos;
        }
    }
    // A quote left open runs past the end; the field still ends at the text's end.
    fields.push_back(end_field(text, std::min(field_start, text.size()), text.size()));
    end_pos = text.size();
    return fields;
}

CSVLoader::CSV CSVLoader::Parse(std::string_view text) {
    CSV csv;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = text.size();
        csv.columns.push_back(GetColumn(text, pos, next));
        pos = next;
    }
    return csv;
}

CSVLoader::CSV CSVLoader::Load(const eng::Storage& storage, const std::string& path) {
    auto bytes = storage.read(storage.path(path));
    if (!bytes) throw std::runtime_error("CSV ファイル：" + path + "が見つかりません．");
    return Parse(shift_jis_to_utf8(*bytes));
}

CSVLoader::CSV CSVLoader::LoadFromResources(const eng::Resources& resources, const std::string& path) {
    auto text = resources.text(path);
    if (!text) throw std::runtime_error("CSV ファイル：" + path + "が見つかりません．");
    return Parse(*text);
}

}  // namespace frame

/*
 * Turns the tab-separated text into entries, all or nothing: the first bad line ends the parse,
 * and the caller gets a reason instead of a partial list. ParsePacketLengthText walks the lines
 * and adds the line number to whatever reason ParseRow gives for a row. Entries keep the order of
 * the file, and ids aren't compared with each other, so a repeated id gives two entries.
 */
#include "support/PacketLengthFile.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace testkit {

namespace {

constexpr std::string_view kHeader = "id\tname\tkind\tlength\trecordable\tsource";
constexpr size_t kFieldCount = 6;
// The largest int16_t, which makes the narrowing cast in ParseRow lossless.
constexpr int32_t kLargestLength = 32767;

// The views point into the caller's line, which must outlive them. Empty fields are kept: a
// trailing tab gives an empty last field.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// The whole text must be used up: "12x" stops at the x and is refused, though value may already
// hold 12. Use value only after true.
template <typename Number>
bool ParseNumber(std::string_view text, int base, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Empty when the row is good; otherwise the reason it is not.
std::string ParseRow(std::string_view line, PacketLenEntry& entry) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (fields.size() != kFieldCount) return "expected 6 tab-separated fields";
    const std::string_view id = fields[0];
    // from_chars takes no 0x prefix in base 16, so it is cut off first. "0x00B0" gives 176, while
    // "0xB0" fails on its size.
    if (id.size() != 6 || id.substr(0, 2) != "0x" || !ParseNumber(id.substr(2), 16, entry.id)) {
        return "the id is not 0x followed by four hex digits";
    }
    if (fields[2] != "fixed" && fields[2] != "var") return "the kind is neither fixed nor var";
    entry.variable = fields[2] == "var";
    int32_t length = 0;
    // A variable packet holds at least its id and length word, two bytes each; a fixed one at
    // least its id.
    const int32_t lowest = entry.variable ? 4 : 2;
    if (!ParseNumber(fields[3], 10, length) || length < lowest || length > kLargestLength) {
        return "the length is not a number in range";
    }
    entry.length = static_cast<int16_t>(length);
    if (fields[4] != "0" && fields[4] != "1") return "recordable is neither 0 nor 1";
    entry.recordable = fields[4] == "1";
    if (fields[5].empty()) return "the source is empty";
    return {};
}

}  // namespace

std::optional<std::vector<PacketLenEntry>> ParsePacketLengthText(const std::string& text,
                                                                 std::string& error) {
    std::vector<PacketLenEntry> entries;
    std::istringstream lines(text);
    std::string line;
    bool headerSeen = false;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        // getline removes only the line feed, so a CRLF file would otherwise fail the header
        // comparison.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (!headerSeen) {
            if (line != kHeader) {
                error = "line " + std::to_string(lineNumber) + ": the column names are missing";
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        PacketLenEntry entry{};
        const std::string reason = ParseRow(line, entry);
        if (!reason.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        }
        entries.push_back(entry);
    }
    // Reached for empty text or comments alone; a header without rows gives an empty list, not a
    // failure.
    if (!headerSeen) {
        error = "the file has no column names";
        return std::nullopt;
    }
    return entries;
}

std::optional<std::vector<PacketLenEntry>> ReadPacketLengthFile(const std::filesystem::path& path,
                                                                std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParsePacketLengthText(text.str(), error);
}

}  // namespace testkit

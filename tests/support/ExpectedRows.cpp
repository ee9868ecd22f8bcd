/*
 * Reads tab-separated test tables and turns their text fields into numbers and id lists. Bad input
 * is reported through non-fatal gtest expectations, so the helpers carry on and return a fallback
 * value.
 */
#include "support/ExpectedRows.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>

#include "support/SourceTree.h"

namespace testkit {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // Empty fields are kept: "a,,b" gives three fields, and an empty text gives one empty
        // field.
        fields.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

}  // namespace

std::vector<std::vector<std::string>> ReadExpectedRows(std::string_view fileName) {
    const std::filesystem::path path = SourcePath("tests/expected") / std::string(fileName);
    std::ifstream file(path);
    EXPECT_TRUE(file.is_open()) << "cannot read " << path;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        // Where text mode does not translate line ends, getline leaves the '\r' of a CRLF file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        rows.push_back(SplitAt(line, '\t'));
    }
    return rows;
}

int64_t ParseNumber(std::string_view text) {
    text = Trimmed(text);
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12; comparing
    // `end` rejects it.
    const bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
    EXPECT_TRUE(whole) << "not a number: \"" << text << "\"";
    return whole ? value : 0;
}

std::vector<int32_t> ExpandIdList(std::string_view text) {
    std::vector<int32_t> ids;
    for (const std::string& item : SplitAt(text, ',')) {
        const std::string_view part = Trimmed(item);
        if (part.empty()) continue;
        // "3 to 5" splits at index 1, and skipping 4 characters leaves "5".
        size_t dash = part.find(" to ");
        size_t skip = 4;
        if (dash == std::string_view::npos) {
            // The search starts at 1 so that a leading minus stays a sign: "-5" is one id, "-5-3"
            // runs from -5 to 3.
            dash = part.find('-', 1);
            skip = 1;
        }
        if (dash == std::string_view::npos) {
            ids.push_back(static_cast<int32_t>(ParseNumber(part)));
            continue;
        }
        const int64_t first = ParseNumber(part.substr(0, dash));
        const int64_t last = ParseNumber(part.substr(dash + skip));
        // A reversed run fails the test and adds no ids, since the loop below never starts.
        EXPECT_LE(first, last) << "run \"" << part << "\"";
        for (int64_t id = first; id <= last; ++id) ids.push_back(static_cast<int32_t>(id));
    }
    return ids;
}

}  // namespace testkit

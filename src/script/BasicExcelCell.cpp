/*
 * Stores one value of a changing kind in a cell and converts it when read. The setters erase the
 * old contents before they set a type and its field, so the fields of the other kinds stay at zero
 * or empty. SetInteger hands values outside its range to SetString, and GetInteger turns such a
 * text back into the number.
 */
#include "script/BasicExcelCell.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace YExcel {
namespace {

int32_t ClampToInt32(double value) {
    // NaN needs its own test because it fails both comparisons below. The limits are tested before
    // the cast since converting a double outside int32 is undefined; -2.9 becomes -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// The leading decimal integer of a text, after blanks and an optional sign,
// as the C library's atoi reads it; values beyond int32 are clamped.
int32_t LeadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    // One more than the largest int32, so "-2147483648" comes out exact. Capping after each digit
    // also keeps value * 10 far inside int64, however long the number is.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    }
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t BasicExcelCell::GetInteger() const {
    switch (m_type) {
        case Type::Int:
            return m_integer;
        case Type::Double:
            return ClampToInt32(m_double);
        case Type::String:
            return LeadingInteger(m_narrow);
        default:
            return 0;
    }
}

double BasicExcelCell::GetDouble() const {
    if (m_type == Type::Double) return m_double;
    if (m_type == Type::Int) return m_integer;
    return 0;
}

void BasicExcelCell::SetInteger(int32_t value) {
    if (value < 0 || value > kMaxIntegerCell) {
        SetString(std::to_string(value));
        return;
    }
    EraseContents();
    m_type = Type::Int;
    m_integer = value;
}

void BasicExcelCell::SetDouble(double value) {
    EraseContents();
    m_type = Type::Double;
    m_double = value;
}

void BasicExcelCell::SetString(std::string_view text) {
    EraseContents();
    if (text.empty()) return;
    m_type = Type::String;
    m_narrow = text;
}

void BasicExcelCell::SetWString(std::u16string_view text) {
    EraseContents();
    if (text.empty()) return;
    m_type = Type::WString;
    m_wide = text;
}

void BasicExcelCell::EraseContents() {
    m_type = Type::Undefined;
    m_integer = 0;
    m_double = 0;
    // Cleared as well because GetString and GetWString return their fields without looking at
    // m_type.
    m_narrow.clear();
    m_wide.clear();
}

}  // namespace YExcel

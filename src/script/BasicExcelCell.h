#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace YExcel {

// One worksheet cell: empty, an integer, a floating-point number, a narrow
// text (bytes as stored) or a wide text (UTF-16).
class BasicExcelCell {
public:
    enum class Type { Undefined, Int, Double, String, WString };

    // Integers from 0 to kMaxIntegerCell are kept as integer cells; any other
    // value becomes a narrow text with its decimal form.
    static constexpr int32_t kMaxIntegerCell = 500000000;

    Type GetType() const { return m_type; }

    // Integer cell: its value; floating-point cell: its value truncated
    // toward zero (clamped to the int32 range, NaN gives 0); narrow text:
    // its leading decimal integer (0 when there is none); otherwise 0.
    int32_t GetInteger() const;
    // Floating-point value, or the integer converted; otherwise 0.
    double GetDouble() const;
    // The text of a narrow / wide text cell; empty for other kinds.
    const std::string& GetString() const { return m_narrow; }
    const std::u16string& GetWString() const { return m_wide; }

    void SetInteger(int32_t value);
    void SetDouble(double value);
    // An empty text leaves the cell empty.
    void SetString(std::string_view text);
    void SetWString(std::u16string_view text);
    void EraseContents();

private:
    Type m_type = Type::Undefined;
    int32_t m_integer = 0;
    double m_double = 0;
    std::string m_narrow;
    std::u16string m_wide;
};

}  // namespace YExcel

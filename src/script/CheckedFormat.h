#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

// printf-style formatting for format texts that come from data (message
// tables, script results). The format is parsed first and checked against
// typed arguments; a format that does not fit its arguments is refused
// instead of being handed to printf, where it would read the wrong memory.
//
// Accepted conversions: % [flags -+ #0] [width: digits or *] [. precision:
// digits or *] [length] letter, and %%.
//   d i o u x X   an Int or, with the length l, ll, j, z or t, an Int64 or an Int
//                 (hh and h narrow an Int as printf does)
//   c             an Int
//   e E f F g G a A   a Double (the length l is allowed and ignored)
//   s             a Text that is not null
//   *             an Int; a negative width left-justifies, a negative
//                 precision counts as none
// Refused: %n anywhere, %p, wide characters and strings (%lc, %ls), long
// double (%L...), numbered arguments (%1$d), unknown letters, a '%' at the
// end, widths or precisions above kMaxFieldSize, and any mismatch in the
// number or kind of the arguments.

// Widths and precisions above this are refused, so that a data text cannot ask
// for an output of gigabytes.
inline constexpr int kMaxFieldSize = 1024;

// One argument of CheckedFormat, with its kind. Int values are 32-bit and are
// printed as such under every length modifier (unsigned conversions read
// them as uint32_t).
class FormatArg {
public:
    enum class Kind { Int, Int64, Double, Text };

    FormatArg(int32_t value) : m_kind(Kind::Int), m_integer(value) {}
    FormatArg(uint32_t value) : m_kind(Kind::Int), m_integer(static_cast<int32_t>(value)) {}
    FormatArg(int64_t value) : m_kind(Kind::Int64), m_integer(value) {}
    FormatArg(uint64_t value) : m_kind(Kind::Int64), m_integer(static_cast<int64_t>(value)) {}
    FormatArg(double value) : m_kind(Kind::Double), m_double(value) {}
    FormatArg(const char* value) : m_kind(Kind::Text), m_text(value) {}

    Kind GetKind() const { return m_kind; }
    // For Int: the 32-bit value, sign-extended; for Int64: the value.
    int64_t GetInteger() const { return m_integer; }
    double GetDouble() const { return m_double; }
    const char* GetText() const { return m_text; }

private:
    Kind m_kind;
    int64_t m_integer = 0;
    double m_double = 0.0;
    const char* m_text = nullptr;
};

enum class FormatStatus {
    Ok,
    Malformed,        // not a conversion: unknown letter, '%' at the end, bad length
    Unsupported,      // a valid printf conversion that data formats may not use
    Forbidden,        // %n
    FieldTooLarge,    // width or precision above kMaxFieldSize
    MissingArgument,  // more conversions (and '*') than arguments
    ExtraArgument,    // arguments left over
    WrongKind,        // e.g. %s given an Int, %d given a Double
    NullText,         // %s given a null Text
};

struct FormatResult {
    FormatStatus status = FormatStatus::Ok;
    // Byte offset in the format of the '%' of the conversion at fault (the
    // length of the format for ExtraArgument).
    size_t offset = 0;
    // Index of the argument at fault (MissingArgument: the one that is
    // missing; ExtraArgument: the first one left over).
    size_t argument = 0;

    bool IsOk() const { return status == FormatStatus::Ok; }
};

// A short English description of `status`, for logs and error boxes.
const char* DescribeFormatStatus(FormatStatus status);

// Formats `format` with `args` exactly as printf would into `out`, which is
// replaced. When the format is refused, `out` is emptied and the result says
// why and where. A null format is Malformed.
FormatResult CheckedFormat(std::string& out, const char* format, std::span<const FormatArg> args);
FormatResult CheckedFormat(std::string& out, const char* format, std::initializer_list<FormatArg> args);

/*
 * Formats text by a printf-style format while checking the format and its arguments, so that a
 * mismatch gives a status instead of undefined behaviour. CheckedFormat calls FormatInto, which
 * first parses the whole format into a list of conversions and then lets a Formatter walk that
 * list, taking arguments in order. For each conversion the Formatter builds a fresh directive
 * whose length fits the value really passed, and prints it alone. The first failure ends the work,
 * and the result carries its status, the offset in the format and an argument index.
 */
#include "script/CheckedFormat.h"

#include <string_view>
#include <vector>

#include "resource/StringUtils.h"

namespace {

// The length as written in the format. It decides which conversions and arguments are accepted,
// but it is not copied as such into the directive that gets printed.
enum class Length { None, Char, Short, Long, LongLong, Max, Size, PtrDiff, LongDouble };

// A width or precision: absent, a number written in the format, or taken
// from an argument ('*').
struct Field {
    bool present = false;
    bool fromArgument = false;
    // Stays 0 for '*' until the Formatter takes the real value from the arguments.
    int value = 0;
};

// One '%' conversion of the format, as written.
struct Conversion {
    // In "ab%5d" the offset is 2 and the end is 5, so the literal text around a conversion is
    // whatever lies outside these ranges.
    size_t offset = 0;  // of the '%'
    size_t end = 0;     // one past the conversion letter
    std::string flags;
    Field width;
    Field precision;
    Length length = Length::None;
    char letter = '\0';
};

// '0' counts as a flag, so in "%05d" the zero goes to the flags and the width is 5.
bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIntegerLetter(char c) { return c == 'd' || c == 'i' || c == 'o' || c == 'u' || c == 'x' || c == 'X'; }
// Decides whether the value is passed to printf as a signed or an unsigned type.
bool IsSignedLetter(char c) { return c == 'd' || c == 'i'; }
bool IsFloatLetter(char c) {
    return c == 'e' || c == 'E' || c == 'f' || c == 'F' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}

// Past the end it answers '\0', which is no flag, digit or length letter, so the parsers can look
// ahead without bounds checks of their own.
char CharAt(std::string_view text, size_t at) { return at < text.size() ? text[at] : '\0'; }

// Reads '*' or a decimal number at `at` into `field`.
FormatStatus ParseField(std::string_view format, size_t& at, Field& field) {
    if (CharAt(format, at) == '*') {
        field.present = true;
        field.fromArgument = true;
        ++at;
        return FormatStatus::Ok;
    }
    while (IsDigit(CharAt(format, at))) {
        field.present = true;
        field.value = field.value * 10 + (format[at] - '0');
        // Tested after each digit, so the value is at most kMaxFieldSize before the next
        // multiplication by ten, however long the run of digits.
        if (field.value > kMaxFieldSize) return FormatStatus::FieldTooLarge;
        ++at;
    }
    return FormatStatus::Ok;
}

Length ParseLength(std::string_view format, size_t& at) {
    const char first = CharAt(format, at);
    const char second = CharAt(format, at + 1);
    // The doubled letters must be tried first: otherwise "%hhd" would be read as 'h' with a second
    // 'h' as its conversion letter.
    if (first == 'h' && second == 'h') {
        at += 2;
        return Length::Char;
    }
    if (first == 'l' && second == 'l') {
        at += 2;
        return Length::LongLong;
    }
    switch (first) {
        case 'h':
            ++at;
            return Length::Short;
        case 'l':
            ++at;
            return Length::Long;
        case 'j':
            ++at;
            return Length::Max;
        case 'z':
            ++at;
            return Length::Size;
        case 't':
            ++at;
            return Length::PtrDiff;
        case 'L':
            ++at;
            return Length::LongDouble;
        default:
            return Length::None;
    }
}

// Whether the letter, with the flags, fields and length before it, is a
// conversion that data formats may use.
FormatStatus CheckLetter(const Conversion& conversion) {
    const char letter = conversion.letter;
    const Length length = conversion.length;
    if (letter == '%') {
        // "%%" is accepted only on its own; "%5%" or "%l%" is malformed.
        const bool bare = conversion.flags.empty() && !conversion.width.present &&
                          !conversion.precision.present && length == Length::None;
        return bare ? FormatStatus::Ok : FormatStatus::Malformed;
    }
    // %n writes through a pointer argument instead of printing. It is refused whatever length
    // stands before it, so "%hhn" ends here too.
    if (letter == 'n') return FormatStatus::Forbidden;
    if (letter == 'p') return FormatStatus::Unsupported;
    if (IsIntegerLetter(letter)) {
        return length == Length::LongDouble ? FormatStatus::Malformed : FormatStatus::Ok;
    }
    // %lc and %ls would read wide characters.
    if (letter == 'c' || letter == 's') {
        // Any length is refused here, not only 'l'.
        return length == Length::None ? FormatStatus::Ok : FormatStatus::Unsupported;
    }
    if (IsFloatLetter(letter)) {
        // In printf an 'l' before a float letter changes nothing, so "%lf" means "%f". 'L' would
        // read a long double, while the arguments carry a double.
        if (length == Length::None || length == Length::Long) return FormatStatus::Ok;
        return length == Length::LongDouble ? FormatStatus::Unsupported : FormatStatus::Malformed;
    }
    return FormatStatus::Malformed;
}

// Reads the conversion whose '%' is at `start`.
FormatStatus ParseConversion(std::string_view format, size_t start, Conversion& conversion) {
    conversion.offset = start;
    size_t at = start + 1;
    while (IsFlag(CharAt(format, at))) conversion.flags.push_back(format[at++]);
    // The order follows the printf grammar: flags, width, precision, length, letter. In "%1$d" the
    // 1 is first read as a width, and the '$' is noticed just after it.
    FormatStatus status = ParseField(format, at, conversion.width);
    if (status != FormatStatus::Ok) return status;
    // "%1$d": numbered arguments cannot be checked in order.
    if (CharAt(format, at) == '$') return FormatStatus::Unsupported;
    if (CharAt(format, at) == '.') {
        ++at;
        // Set by the dot alone: "%.f" has precision 0, which differs from "%f", where printf's
        // default of 6 applies.
        conversion.precision.present = true;
        status = ParseField(format, at, conversion.precision);
        if (status != FormatStatus::Ok) return status;
    }
    conversion.length = ParseLength(format, at);
    // The format ended before a conversion letter, as in "50%" or "%-5".
    if (at >= format.size()) return FormatStatus::Malformed;
    conversion.letter = format[at];
    conversion.end = at + 1;
    return CheckLetter(conversion);
}

FormatResult ParseFormat(std::string_view format, std::vector<Conversion>& conversions) {
    size_t at = format.find('%');
    while (at != std::string_view::npos) {
        Conversion conversion;
        const FormatStatus status = ParseConversion(format, at, conversion);
        if (status != FormatStatus::Ok) return {status, at, 0};
        conversions.push_back(conversion);
        // The search resumes after the whole conversion, so in "%%d" the second '%' does not start
        // another one and the 'd' stays plain text.
        at = format.find('%', conversion.end);
    }
    return {};
}

// printf of one checked conversion `directive` with its value.
template <typename Value>
void AppendFormatted(std::string& out, const std::string& directive, Value value) {
    std::string piece;
    // The directive was built from a parsed conversion whose value has the type
    // that the conversion reads, so the call is well-defined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    FormatString(piece, directive.c_str(), value);
#pragma GCC diagnostic pop
    out += piece;
}

// Walks the conversions, takes their arguments in order and writes the text.
class Formatter {
public:
    Formatter(std::string_view format, std::span<const FormatArg> args) : m_format(format), m_args(args) {}

    // Meant for one call per object, since m_next is not reset. With "a%db" it copies "a" (offset
    // 0 to 1), prints the conversion (1 to 3), then copies "b" from 3 on.
    FormatResult Run(const std::vector<Conversion>& conversions, std::string& text) {
        size_t literalStart = 0;
        for (const Conversion& conversion : conversions) {
            text.append(m_format.substr(literalStart, conversion.offset - literalStart));
            literalStart = conversion.end;
            const FormatStatus status = AppendConversion(conversion, text);
            if (status != FormatStatus::Ok) return {status, conversion.offset, m_faultArgument};
        }
        text.append(m_format.substr(literalStart));
        // Leftover arguments are an error too; the result names the first unused one and puts the
        // offset at the end of the format.
        if (m_next < m_args.size()) return {FormatStatus::ExtraArgument, m_format.size(), m_next};
        return {};
    }

private:
    // The next argument, or null (with the fault noted) when none is left.
    const FormatArg* Take() {
        // Noted before the bounds test, so a missing argument is reported with the index it would
        // have had. After a successful take it names that argument, in case its kind or value is
        // then refused.
        m_faultArgument = m_next;
        if (m_next >= m_args.size()) return nullptr;
        return &m_args[m_next++];
    }

    // The value of a '*' field: an Int within kMaxFieldSize either way.
    FormatStatus TakeFieldValue(int& value) {
        const FormatArg* arg = Take();
        if (arg == nullptr) return FormatStatus::MissingArgument;
        if (arg->GetKind() != FormatArg::Kind::Int) return FormatStatus::WrongKind;
        const int64_t taken = arg->GetInteger();
        // Compared as 64 bits before the cast to int, so no large value can wrap into the range.
        // The lower limit also lets a negative width be negated without overflow.
        if (taken > kMaxFieldSize || taken < -kMaxFieldSize) return FormatStatus::FieldTooLarge;
        value = static_cast<int>(taken);
        return FormatStatus::Ok;
    }

    // "%", the flags, the width and the precision, with '*' replaced by the
    // values taken: a negative width becomes the '-' flag, a negative
    // precision is left out.
    FormatStatus BuildDirectiveStart(const Conversion& conversion, std::string& directive) {
        int width = conversion.width.value;
        int precision = conversion.precision.value;
        // Width comes before precision, and both before the value, as in printf: "%*.*f" with 8, 2
        // and 3.14159 becomes "%8.2f" and prints "3.14" after four spaces.
        if (conversion.width.fromArgument) {
            const FormatStatus status = TakeFieldValue(width);
            if (status != FormatStatus::Ok) return status;
        }
        if (conversion.precision.fromArgument) {
            const FormatStatus status = TakeFieldValue(precision);
            if (status != FormatStatus::Ok) return status;
        }
        // The length is deliberately absent from this start of the directive; AppendInteger adds
        // one to suit the argument's kind, and the other conversions need none.
        directive = "%" + conversion.flags;
        if (conversion.width.present) {
            // "%*d" with -6 and 42 becomes "%-6d" and prints "42" followed by four spaces.
            if (width < 0) directive += '-';
            directive += std::to_string(width < 0 ? -width : width);
        }
        // Leaving out a negative precision brings back the default: "%.*f" with -1 and 1.5 prints
        // 1.500000.
        if (conversion.precision.present && precision >= 0) directive += "." + std::to_string(precision);
        return FormatStatus::Ok;
    }

    FormatStatus AppendConversion(const Conversion& conversion, std::string& text) {
        // "%%" takes no argument, so it must be handled before anything is taken.
        if (conversion.letter == '%') {
            text += '%';
            return FormatStatus::Ok;
        }
        std::string directive;
        // Any '*' arguments are consumed here, ahead of the Take for the value itself; swapping
        // the two would pair arguments with the wrong places.
        FormatStatus status = BuildDirectiveStart(conversion, directive);
        if (status != FormatStatus::Ok) return status;
        const FormatArg* arg = Take();
        if (arg == nullptr) return FormatStatus::MissingArgument;
        if (IsIntegerLetter(conversion.letter)) return AppendInteger(conversion, directive, *arg, text);
        if (IsFloatLetter(conversion.letter)) {
            if (arg->GetKind() != FormatArg::Kind::Double) return FormatStatus::WrongKind;
            AppendFormatted(text, directive + conversion.letter, arg->GetDouble());
            return FormatStatus::Ok;
        }
        if (conversion.letter == 'c') {
            if (arg->GetKind() != FormatArg::Kind::Int) return FormatStatus::WrongKind;
            AppendFormatted(text, directive + 'c', static_cast<int>(arg->GetInteger()));
            return FormatStatus::Ok;
        }
        // 's', the only letter left after parsing.
        if (arg->GetKind() != FormatArg::Kind::Text) return FormatStatus::WrongKind;
        // Passing a null pointer to %s is undefined in C, so it is answered with a status.
        if (arg->GetText() == nullptr) return FormatStatus::NullText;
        AppendFormatted(text, directive + 's', arg->GetText());
        return FormatStatus::Ok;
    }

    // An Int is printed as 32 bits (hh and h narrow it further); an Int64
    // needs a 64-bit length and is printed with "ll".
    static FormatStatus AppendInteger(const Conversion& conversion, std::string directive,
                                      const FormatArg& arg, std::string& text) {
        const char letter = conversion.letter;
        const Length length = conversion.length;
        if (arg.GetKind() == FormatArg::Kind::Int) {
            // Longer lengths are dropped, because the value passed is 32 bits wide: "%lld" with an
            // Int is printed as "%d". "%hhd" with 300 keeps its length and prints 44.
            if (length == Length::Char) directive += "hh";
            if (length == Length::Short) directive += "h";
            directive += letter;
            const auto value = static_cast<int32_t>(arg.GetInteger());
            if (IsSignedLetter(letter)) {
                AppendFormatted(text, directive, static_cast<int>(value));
            } else {
                // Converted at 32 bits, so -1 prints as 4294967295 even when the format says
                // "%llu".
                AppendFormatted(text, directive, static_cast<unsigned int>(static_cast<uint32_t>(value)));
            }
            return FormatStatus::Ok;
        }
        if (arg.GetKind() != FormatArg::Kind::Int64) return FormatStatus::WrongKind;
        // An Int64 under "%d" is refused, not cut to 32 bits. What remains is l, ll, j, z or t,
        // since CheckLetter has already turned away 'L' for integers.
        if (length == Length::None || length == Length::Char || length == Length::Short) {
            return FormatStatus::WrongKind;
        }
        // All remaining lengths become "ll", matching the long long passed below whatever the
        // platform's size of long or size_t.
        directive += "ll";
        directive += letter;
        const int64_t value = arg.GetInteger();
        if (IsSignedLetter(letter)) {
            AppendFormatted(text, directive, static_cast<long long>(value));
        } else {
            AppendFormatted(text, directive, static_cast<unsigned long long>(value));
        }
        return FormatStatus::Ok;
    }

    // Views only: the format text and the arguments must outlive the Formatter.
    std::string_view m_format;
    std::span<const FormatArg> m_args;
    size_t m_next = 0;
    size_t m_faultArgument = 0;
};

FormatResult FormatInto(std::string& text, const char* format, std::span<const FormatArg> args) {
    // Must precede the string_view, which cannot be built from a null pointer.
    if (format == nullptr) return {FormatStatus::Malformed, 0, 0};
    const std::string_view formatText(format);
    std::vector<Conversion> conversions;
    // The whole format is parsed before any argument is looked at, so a bad conversion late in the
    // text is reported ahead of a wrong argument for an earlier one.
    const FormatResult parsed = ParseFormat(formatText, conversions);
    if (!parsed.IsOk()) return parsed;
    Formatter formatter(formatText, args);
    return formatter.Run(conversions, text);
}

}  // namespace

const char* DescribeFormatStatus(FormatStatus status) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a status is added; the line after the switch answers for values outside the enum.
    switch (status) {
        case FormatStatus::Ok:
            return "ok";
        case FormatStatus::Malformed:
            return "malformed conversion";
        case FormatStatus::Unsupported:
            return "unsupported conversion";
        case FormatStatus::Forbidden:
            return "forbidden conversion %n";
        case FormatStatus::FieldTooLarge:
            return "width or precision too large";
        case FormatStatus::MissingArgument:
            return "too few arguments";
        case FormatStatus::ExtraArgument:
            return "too many arguments";
        case FormatStatus::WrongKind:
            return "argument of the wrong kind";
        case FormatStatus::NullText:
            return "null text argument";
    }
    return "unknown format status";
}

// Gives the whole text or none: on failure `out` ends up empty, even if earlier conversions had
// already been printed.
FormatResult CheckedFormat(std::string& out, const char* format, std::span<const FormatArg> args) {
    // `out` is written only at the end: the format or a text argument may be
    // its own contents.
    std::string text;
    const FormatResult result = FormatInto(text, format, args);
    if (result.IsOk()) {
        out = std::move(text);
    } else {
        out.clear();
    }
    return result;
}

FormatResult CheckedFormat(std::string& out, const char* format, std::initializer_list<FormatArg> args) {
    // The list's backing array lives until the caller's full expression ends, and the span is not
    // kept beyond this call.
    return CheckedFormat(out, format, std::span<const FormatArg>(args.begin(), args.size()));
}

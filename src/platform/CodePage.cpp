#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr uint32_t kCodePageFallback = 1252;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
const size_t kIconvError = static_cast<size_t>(-1);

// How the bytes of a conversion's source are laid out; decides how many bytes
// an unconvertible character spans.
enum class SourceKind { CodePage, Utf8, Utf16Le };

struct Source {
    const char* iconvName;
    SourceKind kind;
    uint32_t codePage;  // for SourceKind::CodePage
};

struct Target {
    const char* iconvName;
    std::string_view replacement;  // '?' in the target encoding
};

constexpr const char* kUtf8Name = "UTF-8";
constexpr const char* kUtf16Name = "UTF-16LE";
constexpr std::string_view kQuestionMark("?", 1);
constexpr std::string_view kQuestionMarkUtf16("?\0", 2);

uint32_t EffectiveCodePage(uint32_t codePage) {
    return IsSupportedCodePage(codePage) ? codePage : kCodePageFallback;
}

const char* IconvName(uint32_t codePage) {
    switch (EffectiveCodePage(codePage)) {
        case 874:
            return "CP874";
        case 932:
            return "CP932";
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        case kCodePageEbcdicSpain:
            return "IBM1145";
        case 1250:
            return "CP1250";
        case 1251:
            return "CP1251";
        case 1253:
            return "CP1253";
        case 1254:
            return "CP1254";
        case 1255:
            return "CP1255";
        case 1256:
            return "CP1256";
        case 1257:
            return "CP1257";
        case 1258:
            return "CP1258";
        default:
            return "CP1252";
    }
}

Source CodePageSource(uint32_t codePage) {
    return Source{IconvName(codePage), SourceKind::CodePage, EffectiveCodePage(codePage)};
}

Target CodePageTarget(uint32_t codePage) { return Target{IconvName(codePage), kQuestionMark}; }

// Open iconv converters of the calling thread, one per pair of encodings.
// An iconv_t must not be used by two threads at once, so each thread keeps
// its own; they are closed when the thread ends.
class ThreadConverters {
public:
    ThreadConverters() = default;
    ThreadConverters(const ThreadConverters&) = delete;
    ThreadConverters& operator=(const ThreadConverters&) = delete;

    ~ThreadConverters() {
        for (const Entry& entry : m_entries) {
            iconv_close(entry.handle);
        }
    }

    // The converter from `from` to `to`, reset to its initial state, or
    // kNoConverter when iconv does not know the pair.
    iconv_t Get(const char* to, const char* from) {
        for (const Entry& entry : m_entries) {
            if (entry.to == to && entry.from == from) {
                iconv(entry.handle, nullptr, nullptr, nullptr, nullptr);
                return entry.handle;
            }
        }
        const iconv_t handle = iconv_open(to, from);
        if (handle != kNoConverter) {
            m_entries.push_back(Entry{to, from, handle});
        }
        return handle;
    }

private:
    struct Entry {
        std::string to;
        std::string from;
        iconv_t handle;
    };
    std::vector<Entry> m_entries;
};

thread_local ThreadConverters t_converters;

bool InRange(uint8_t byte, uint8_t first, uint8_t last) { return byte >= first && byte <= last; }

// Length of the well-formed UTF-8 character at the start of `text`, or 0
// when the bytes there are not one (overlong forms, surrogates and values
// above U+10FFFF are not).
size_t WellFormedUtf8Length(std::string_view text) {
    const auto byteAt = [&text](size_t index) { return static_cast<uint8_t>(text[index]); };
    if (text.empty()) return 0;
    const uint8_t lead = byteAt(0);
    size_t length = 0;
    uint8_t secondFirst = 0x80;
    uint8_t secondLast = 0xBF;
    if (lead < 0x80) return 1;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) secondFirst = 0xA0;
        if (lead == 0xED) secondLast = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) secondFirst = 0x90;
        if (lead == 0xF4) secondLast = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || !InRange(byteAt(1), secondFirst, secondLast)) return 0;
    for (size_t index = 2; index < length; ++index) {
        if (!InRange(byteAt(index), 0x80, 0xBF)) return 0;
    }
    return length;
}

uint16_t Utf16UnitAt(std::string_view bytes, size_t index) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[index]) |
                                 (static_cast<uint8_t>(bytes[index + 1]) << 8));
}

// How many source bytes to replace with one '?' when iconv stops at the
// start of `rest` with EILSEQ: the whole character when it is well formed
// but has no equivalent in the target, else a single byte (or UTF-16 unit).
size_t UnconvertibleLength(const Source& source, std::string_view rest) {
    switch (source.kind) {
        case SourceKind::CodePage: {
            // A lead byte with a byte of the trail range after it is one
            // (unknown) character; with anything else the lead byte stands alone.
            const bool pair = rest.size() >= 2 &&
                              IsLeadByte(source.codePage, static_cast<uint8_t>(rest[0])) &&
                              static_cast<uint8_t>(rest[1]) >= 0x40;
            return pair ? 2 : 1;
        }
        case SourceKind::Utf8:
            return std::max<size_t>(WellFormedUtf8Length(rest), 1);
        case SourceKind::Utf16Le: {
            if (rest.size() >= 4) {
                const uint16_t first = Utf16UnitAt(rest, 0);
                const uint16_t second = Utf16UnitAt(rest, 2);
                const bool highFirst = first >= 0xD800 && first <= 0xDBFF;
                const bool lowSecond = second >= 0xDC00 && second <= 0xDFFF;
                if (highFirst && lowSecond) return 4;
            }
            return 2;
        }
    }
    return 1;
}

// Output buffer of a conversion with room kept ahead for iconv.
class OutputBuffer {
public:
    explicit OutputBuffer(size_t expectedSize) : m_bytes(expectedSize + 16, '\0') {}

    void Reserve(size_t extra) {
        if (m_bytes.size() - m_used < extra) {
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + extra));
        }
    }
    void Grow() { m_bytes.resize(m_bytes.size() * 2); }

    char* End() { return m_bytes.data() + m_used; }
    size_t Free() const { return m_bytes.size() - m_used; }
    void SetEnd(const char* end) { m_used = static_cast<size_t>(end - m_bytes.data()); }

    void Append(std::string_view bytes) {
        Reserve(bytes.size());
        std::copy(bytes.begin(), bytes.end(), End());
        m_used += bytes.size();
    }

    std::string Take() {
        m_bytes.resize(m_used);
        return std::move(m_bytes);
    }

private:
    std::string m_bytes;
    size_t m_used = 0;
};

// Writes out what a converter holds back (the stateful code pages keep a base
// letter until they know whether a combining mark follows).
void FlushConverter(iconv_t converter, OutputBuffer& output) {
    for (;;) {
        char* end = output.End();
        size_t free = output.Free();
        const size_t result = iconv(converter, nullptr, nullptr, &end, &free);
        output.SetEnd(end);
        if (result != kIconvError || errno != E2BIG) return;
        output.Grow();
    }
}

// Used when iconv cannot open a converter at all: ASCII is kept, the rest
// becomes '?'.
std::string ConvertAsciiOnly(const Source& source, const Target& target, std::string_view input) {
    OutputBuffer output(input.size());
    const size_t unit = source.kind == SourceKind::Utf16Le ? 2 : 1;
    for (size_t index = 0; index + unit <= input.size(); index += unit) {
        const uint32_t value = unit == 2 ? Utf16UnitAt(input, index) : static_cast<uint8_t>(input[index]);
        if (value >= 0x80) {
            output.Append(target.replacement);
        } else if (target.replacement.size() == 2) {
            output.Append(std::string{static_cast<char>(value), '\0'});
        } else {
            output.Append(std::string(1, static_cast<char>(value)));
        }
    }
    return output.Take();
}

// Converts `input` and never gives up on the whole text: each character that
// cannot be read or written becomes one replacement, and every pass of the
// loop either consumes input or grows the output, so it always ends.
std::string Convert(const Source& source, const Target& target, std::string_view input) {
    const iconv_t converter = t_converters.Get(target.iconvName, source.iconvName);
    if (converter == kNoConverter) return ConvertAsciiOnly(source, target, input);

    OutputBuffer output(input.size() * 2);
    char* in = const_cast<char*>(input.data());  // iconv's signature; it does not write
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* end = output.End();
        size_t free = output.Free();
        const size_t result = iconv(converter, &in, &inLeft, &end, &free);
        output.SetEnd(end);
        if (result != kIconvError) continue;
        if (errno == E2BIG) {
            output.Grow();
            continue;
        }
        // EILSEQ: an unconvertible character; EINVAL: a character cut off
        // at the end of the input.
        const std::string_view rest(in, inLeft);
        const size_t skipped = errno == EILSEQ ? std::min(UnconvertibleLength(source, rest), inLeft) : inLeft;
        FlushConverter(converter, output);
        output.Append(target.replacement);
        in += skipped;
        inLeft -= skipped;
    }
    FlushConverter(converter, output);
    return output.Take();
}

std::string Utf16ToBytes(std::u16string_view utf16) {
    std::string bytes;
    bytes.reserve(utf16.size() * 2);
    for (const char16_t unit : utf16) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::u16string BytesToUtf16(std::string_view bytes) {
    std::u16string utf16;
    utf16.reserve(bytes.size() / 2);
    for (size_t index = 0; index + 1 < bytes.size(); index += 2) {
        utf16.push_back(static_cast<char16_t>(Utf16UnitAt(bytes, index)));
    }
    return utf16;
}

constexpr Source kUtf8Source{kUtf8Name, SourceKind::Utf8, 0};
constexpr Source kUtf16Source{kUtf16Name, SourceKind::Utf16Le, 0};
constexpr Target kUtf8Target{kUtf8Name, kQuestionMark};
constexpr Target kUtf16Target{kUtf16Name, kQuestionMarkUtf16};

}  // namespace

bool IsSupportedCodePage(uint32_t codePage) {
    switch (codePage) {
        case kCodePageThai:
        case kCodePageJapanese:
        case kCodePageChineseSimplified:
        case kCodePageKorean:
        case kCodePageChineseTraditional:
        case kCodePageEbcdicSpain:
            return true;
        default:
            return codePage >= 1250 && codePage <= 1258;
    }
}

std::string CodePageToUtf8(uint32_t codePage, std::string_view text) {
    return Convert(CodePageSource(codePage), kUtf8Target, text);
}

std::string Utf8ToCodePage(uint32_t codePage, std::string_view utf8) {
    return Convert(kUtf8Source, CodePageTarget(codePage), utf8);
}

std::u16string CodePageToUtf16(uint32_t codePage, std::string_view text) {
    return BytesToUtf16(Convert(CodePageSource(codePage), kUtf16Target, text));
}

std::string Utf16ToCodePage(uint32_t codePage, std::u16string_view utf16) {
    return Convert(kUtf16Source, CodePageTarget(codePage), Utf16ToBytes(utf16));
}

std::string ConvertCodePage(uint32_t from, uint32_t to, std::string_view text) {
    if (from == to) return std::string(text);
    return Utf16ToCodePage(to, CodePageToUtf16(from, text));
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    return Convert(kUtf16Source, kUtf8Target, Utf16ToBytes(utf16));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    return BytesToUtf16(Convert(kUtf8Source, kUtf16Target, utf8));
}

bool IsLeadByte(uint32_t codePage, uint8_t byte) {
    switch (codePage) {
        case kCodePageJapanese:
            return InRange(byte, 0x81, 0x9F) || InRange(byte, 0xE0, 0xFC);
        case kCodePageChineseSimplified:
        case kCodePageKorean:
        case kCodePageChineseTraditional:
            return InRange(byte, 0x81, 0xFE);
        default:
            return false;
    }
}

size_t NextCharOffset(uint32_t codePage, std::string_view text, size_t offset) {
    if (offset >= text.size()) return text.size();
    const bool doubleByte =
        IsLeadByte(codePage, static_cast<uint8_t>(text[offset])) && offset + 1 < text.size();
    return offset + (doubleByte ? 2 : 1);
}

size_t PreviousCharOffset(uint32_t codePage, std::string_view text, size_t offset) {
    // A trail byte can have the value of a lead byte, so the characters can
    // only be told apart by walking from the start of the text.
    offset = std::min(offset, text.size());
    size_t start = 0;
    for (;;) {
        const size_t next = NextCharOffset(codePage, text, start);
        if (next >= offset) return start;
        start = next;
    }
}

}  // namespace platform

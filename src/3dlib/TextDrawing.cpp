#include "3dlib/TextDrawing.h"

#include "framework/CLanguage.h"

namespace {

constexpr char kCharsetCodeMark = '|';
constexpr char kColourCodeMark = '^';
constexpr int32_t kColourCodeDigits = 6;

bool CharsetTagsOn() { return GetLanguageSettings().layoutCodePage; }

// The value of a digit of a charset code: upper-case letters count 0.
int32_t CodeDigitValue(char byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return 0;
}

}  // namespace

bool IsHexDigit(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

int32_t CharsetCodeValue(const char* code) { return 16 * CodeDigitValue(code[1]) + CodeDigitValue(code[2]); }

int32_t FindCharsetCode(const char* text, int32_t length) {
    if (!CharsetTagsOn() || text == nullptr) return length;
    // The C-string length, but never reading past `length` bytes.
    int32_t n = 0;
    while (n < length && text[n] != '\0') ++n;
    for (int32_t i = 0; i + 2 < n; ++i) {
        if (text[i] == kCharsetCodeMark && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) return i;
    }
    return length;
}

bool IsCharsetCodeStart(const char* text) {
    if (!CharsetTagsOn() || text == nullptr) return false;
    // Checked byte by byte so that a shorter C string stops at its 0.
    return text[0] == kCharsetCodeMark && IsHexDigit(text[1]) && IsHexDigit(text[2]);
}

bool IsColourCode(const char* position, const char* end) {
    if (position == nullptr || end == nullptr || end - position < kColourCodeDigits + 1) return false;
    if (*position != kColourCodeMark) return false;
    for (int32_t i = 1; i <= kColourCodeDigits; ++i) {
        if (!IsHexDigit(position[i])) return false;
    }
    return true;
}

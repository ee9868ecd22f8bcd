#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Small text helpers used all over the client. Text is narrow, in the game's
// code page: the second byte of a double-byte character is never taken for
// an ASCII letter.

// printf-style formatting into `out`, which is replaced; returns `out`.
// Texts of any length are kept whole.
std::string& FormatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The size a buffer of FormatNumberComma needs: "-2,147,483,648" and its terminator.
inline constexpr size_t kNumberCommaBufferSize = 16;

// Writes `value` with a ',' between groups of three digits (1,234,567 and
// -1,000) into `buffer`, which holds at least kNumberCommaBufferSize bytes;
// returns `buffer`.
char* FormatNumberComma(int32_t value, char* buffer);

// The same for a 64-bit value into a buffer of `bufferSize` bytes. When the
// grouped text and its terminator do not fit, the buffer gets the empty text
// (a cut number would be a wrong one).
char* FormatInt64Comma(int64_t value, char* buffer, size_t bufferSize);

// Turns the two-character escapes "\r", "\n" and "\"" (backslash followed by
// r, n or a double quote) into a carriage return, a line feed and a double
// quote. The escapes are handled one kind after the other, each from the
// start of the text again, so a backslash before a backslash is not special.
void UnescapeText(std::string& text);

// Lower-cases 'A'-'Z' and leaves double-byte characters of the game's code
// page untouched (their second byte may look like a capital letter).
void MakeLowerString(std::string& text);

// The last occurrence of `character` in the zero-terminated `text`, or null.
const char* FindLastChar(const char* text, char character);

// The value of the hexadecimal digits of `text` after its first two
// characters (normally "0x"). Any other character counts as a zero digit.
// The arithmetic wraps at 32 bits. Null or short texts give 0.
uint32_t HexTextToInt(const char* text);

#pragma once

#include <cstdint>

// Codes inside the game's texts:
//   charset code: "|" and two hexadecimal digits, the GDI character set of
//                 the text that follows (only while charset tags are on);
//   colour code:  "^" and six hexadecimal digits, a colour for the text windows.

// 0-9, A-F and a-f.
bool IsHexDigit(char byte);
// 16 x value of the first digit after "|" + value of the second. '0'-'9'
// count 0-9 and 'a'-'f' 10-15; an upper-case 'A'-'F' counts 0, so "|AB"
// selects charset 0 (the program writes its codes in lower case).
int32_t CharsetCodeValue(const char* code);
// The position of the first charset code within the first `length` bytes
// (stopping at a terminating 0), or `length` when there is none or charset
// tags are off.
int32_t FindCharsetCode(const char* text, int32_t length);
// True when charset tags are on and the C string `text` starts with a
// charset code: what the line breaking uses to step over codes whole.
bool IsCharsetCodeStart(const char* text);
// True when `position` holds "^", at least 7 bytes remain before `end` and
// the 6 bytes after the caret are hexadecimal digits.
bool IsColourCode(const char* position, const char* end);

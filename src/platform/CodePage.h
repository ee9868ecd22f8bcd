#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Windows code pages that the game's service types use.
inline constexpr uint32_t kCodePageThai = 874;
inline constexpr uint32_t kCodePageJapanese = 932;
inline constexpr uint32_t kCodePageChineseSimplified = 936;
inline constexpr uint32_t kCodePageKorean = 949;
inline constexpr uint32_t kCodePageChineseTraditional = 950;
// The single-byte EBCDIC code page of Spain and Latin America, with the euro.
inline constexpr uint32_t kCodePageEbcdicSpain = 1145;
// 1250 to 1258: the single-byte Windows code pages.

// True for 874, 932, 936, 949, 950, 1145 and 1250-1258.
bool IsSupportedCodePage(uint32_t codePage);

// Conversions between a code page and Unicode. Bytes that do not form a
// character of the source encoding, and characters that the target cannot
// hold, become '?'; the rest of the text is kept. An unsupported code page is
// treated as 1252.
std::string CodePageToUtf8(uint32_t codePage, std::string_view text);
std::string Utf8ToCodePage(uint32_t codePage, std::string_view utf8);
std::u16string CodePageToUtf16(uint32_t codePage, std::string_view text);
std::string Utf16ToCodePage(uint32_t codePage, std::u16string_view utf16);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Text of code page `from` in code page `to` (unchanged when they are the same).
std::string ConvertCodePage(uint32_t from, uint32_t to, std::string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8);

// Lead bytes of the double-byte code pages (932, 936, 949, 950); single-byte
// code pages have none.
bool IsLeadByte(uint32_t codePage, uint8_t byte);

// Character stepping over code-page text. `offset` is a byte offset that
// starts a character. A lead byte at the very end counts as one character.
size_t NextCharOffset(uint32_t codePage, std::string_view text, size_t offset);
// The start of the character before `offset` (0 at the start of the text).
size_t PreviousCharOffset(uint32_t codePage, std::string_view text, size_t offset);

}  // namespace platform

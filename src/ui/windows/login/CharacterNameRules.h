#pragma once

#include <string>
#include <string_view>

// The reserved name written in Hangul that no character may carry.
inline constexpr const char* kReservedHangulCharacterName = "운영자";

// Whether `needle` starts at the start of a character of `text` in the
// current code page (the second byte of a double-byte character never
// begins a match).
bool ContainsAtCharStart(std::string_view text, std::string_view needle);

// Names the client refuses without a word: names that hold a reserved name
// (the Hangul one at the start of a character, the Latin one in any case)
// and names that have "[gm", in any case, starting within their first three
// bytes.
bool IsReservedCharacterName(const std::string& name);

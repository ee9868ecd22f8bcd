#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Line breaking of narrow text in the service's code page by a byte budget.
// Characters are stepped with the language object (double-byte characters
// stay whole); lines break after runs of blanks. The budget counts bytes, not
// pixels. Lines are appended to `lines`; a null text adds nothing.

// The common breaker. A line feed starts a new line that begins with the line
// feed. When charset tags are on and the text holds a font-switch code ("|"
// and two hexadecimal digits), every line after the first gets that code in
// front. A line with no blank is cut at the budget, one byte over it when a
// double-byte character crosses it.
void WrapTextToLines(const char* text, std::vector<std::string>& lines, int32_t budget);

// The breaker of texts with colour codes, item-id markers and bracketed names:
// colour codes are stepped whole and do not count; an item-id marker ends the
// line and puts the item's name on a line of its own; runs of ']' break like
// blanks; a "[...]" span shorter than the budget is moved whole to the next
// line; a line feed stays at the end of its line; with `crFlag` a carriage
// return ends the line and is dropped with the line feeds after it.
void WrapItemTagTextToLines(const char* text, std::vector<std::string>& lines, int32_t budget, bool crFlag);

// True when a colour code ("^" and six hexadecimal digits) starts at
// `position` and ends before `end`.
bool IsColorCode(const char* position, const char* end);

// True when an item-id marker ("^nItemID^" and a run of 0-9, A-F, a-f)
// starts at `position`: `length` is 9 + the run's length, `itemId` the
// decimal value of the run's leading digits. The run is at most nine
// characters; hexadecimal characters after the ninth stay text.
bool FindItemIdTag(const char* position, const char* end, int32_t& length, int32_t& itemId);

#pragma once

#include <cstdint>
#include <string>

namespace navitext {

// printf-style text of at most 255 bytes, as the navigation windows' row
// and caption buffers hold; the format is always the program's own.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A message-table text with its first "%d" replaced by `value`, or its
// first "%s" by `text`. The table is data, so it is never used as a format.
std::string FillNumber(const char* pattern, int32_t value);
std::string FillText(const char* pattern, const std::string& text);

}  // namespace navitext

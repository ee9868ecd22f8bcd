#pragma once

#include <array>
#include <cstdint>
#include <string>

// The text forms of the values that the web forms carry. Numbers are sent
// whole (a cut number would name another record).
namespace web_form {

// An id as unsigned decimal.
std::string IdText(uint32_t id);
// A number as signed decimal.
std::string NumberText(int32_t value);
// "1" for a set flag, else "0".
std::string FlagText(bool flag);
// The login's web token as the 16-character text the services expect.
std::string TokenText(const std::array<uint8_t, 16>& token);

}  // namespace web_form

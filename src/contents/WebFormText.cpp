/*
 * Turns ids, numbers, flags and tokens into text for form fields.
 */
#include "contents/WebFormText.h"

namespace web_form {

std::string IdText(uint32_t id) { return std::to_string(id); }

std::string NumberText(int32_t value) { return std::to_string(value); }

std::string FlagText(bool flag) { return flag ? "1" : "0"; }

// Copies the raw bytes, zeros included, so the length is always 16.
std::string TokenText(const std::array<uint8_t, 16>& token) { return std::string(token.begin(), token.end()); }

}  // namespace web_form

#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

// Reading the web services' JSON answers, which are untrusted input: every
// value is type-checked, and a value of another type reads as absent, so a
// damaged or hostile answer changes nothing instead of stopping the client.
namespace web_answer {

// Parses the text up to its first zero byte; true only for a JSON object.
bool Parse(const std::string& text, Json::Value& root);

// The member `key` of an object; null when `object` is not an object or has
// no such member.
const Json::Value& Member(const Json::Value& object, const char* key);
// An integral number in the 32-bit range, else `absent`.
int32_t Int(const Json::Value& value, int32_t absent);
// Any number in the unsigned 32-bit range, cut to a whole number, else `absent`.
uint32_t UnsignedId(const Json::Value& value, uint32_t absent);
// A string, else `absent`.
std::string String(const Json::Value& value, const std::string& absent = {});
// A boolean (or an integral number, non-zero for true), else `absent`.
bool Bool(const Json::Value& value, bool absent);

// Writes the value as indented text with the members of every object in key
// order; the bytes of texts are written as they are.
std::string Write(const Json::Value& value);

}  // namespace web_answer

/*
 * Wraps the JSON library so that callers get a fallback instead of an exception when an answer has
 * the wrong shape. Parse accepts a document, Member steps into it, and the typed readers turn the
 * value found into a plain one or the caller's default. Because Member gives null for whatever it
 * cannot find, calls can be nested without checks between them.
 */
#include "contents/WebAnswer.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace web_answer {

namespace {
// Deeper answers are refused: the services never nest more than a few levels.
constexpr int kMaxAnswerDepth = 32;
}  // namespace

bool Parse(const std::string& text, Json::Value& root) {
    // Without a zero byte find gives npos, and substr then takes the whole text.
    const std::string document = text.substr(0, text.find('\0'));
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    // Nesting beyond this limit makes the reader throw rather than return false, hence the catch
    // below.
    builder["stackLimit"] = kMaxAnswerDepth;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    try {
        if (!reader->parse(document.data(), document.data() + document.size(), &parsed, &errors)) return false;
    } catch (const Json::Exception&) {
        return false;
    }
    if (!parsed.isObject()) return false;
    // Assigned last, so a failed parse leaves the caller's root untouched.
    root = std::move(parsed);
    return true;
}

const Json::Value& Member(const Json::Value& object, const char* key) {
    // Static, so the returned reference stays valid after the call.
    static const Json::Value kNull;
    if (!object.isObject()) return kNull;
    const Json::Value* const found = object.find(key, key + std::char_traits<char>::length(key));
    return found != nullptr ? *found : kNull;
}

int32_t Int(const Json::Value& value, int32_t absent) {
    // A real number with no fraction passes: 5.0 gives 5, while 5.5 and true give the default.
    if (!value.isIntegral() || !value.isInt()) return absent;
    return value.asInt();
}

uint32_t UnsignedId(const Json::Value& value, uint32_t absent) {
    if (!value.isNumeric()) return absent;
    const double number = value.asDouble();
    // The range is checked before the cast, which is undefined for values that do not fit. 7.9
    // becomes 7; -0.5 gives the default.
    if (!std::isfinite(number) || number < 0.0 ||
        number > static_cast<double>(std::numeric_limits<uint32_t>::max())) {
        return absent;
    }
    return static_cast<uint32_t>(number);
}

std::string String(const Json::Value& value, const std::string& absent) {
    return value.isString() ? value.asString() : absent;
}

bool Bool(const Json::Value& value, bool absent) {
    if (value.isBool()) return value.asBool();
    // 2 reads as true and 0 as false, but the string "1" gives the default.
    if (value.isIntegral() && value.isInt64()) return value.asInt64() != 0;
    return absent;
}

std::string Write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    // Texts are written byte for byte: they are in the client's code page
    // until the whole document is converted for the form.
    builder["emitUTF8"] = true;
    std::ostringstream text;
    const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    writer->write(value, &text);
    text << '\n';
    return text.str();
}

}  // namespace web_answer

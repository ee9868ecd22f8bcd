/*
 * Builds a double-quoted Lua string literal in one pass over the bytes, escaping the ones that
 * would end the literal or be read back differently.
 */
#include "script/LuaQuote.h"

std::string QuoteLua(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            // Three digits keep a following digit apart: NUL then '1' becomes \0001, whereas \01
            // would read as byte 1.
            case '\0':
                quoted += "\\000";
                break;
            default:
                quoted += c;
                break;
        }
    }
    quoted += '"';
    return quoted;
}

#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "script/MsgStr.h"

namespace windowtest {

// The text of a message-table file in which message i reads "m<i>", except
// for the ids given their own text, so that a test tells every message a
// window shows or prints apart.
inline std::string NumberedMessageTable(const std::map<int32_t, std::string>& texts = {}) {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        const auto own = texts.find(id);
        table += (own != texts.end() ? own->second : "m" + std::to_string(id)) + "#\r\n";
    }
    return table;
}

// "m<id>": what a numbered table holds for a message without its own text.
inline std::string M(int32_t id) { return "m" + std::to_string(id); }

}  // namespace windowtest

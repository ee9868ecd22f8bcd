#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "ui/UIWindow.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace modetest {

// Stands in for the chat window and keeps each line it is sent as
// "text|colour" (the colour in hexadecimal).
class ChatLineWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2;
        lines.push_back(line.str());
        return 0;
    }
    std::vector<std::string> lines;
};

}  // namespace modetest

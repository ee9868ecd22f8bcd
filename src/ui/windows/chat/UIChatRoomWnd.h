#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIPlainFrameWnd.h"

// Stand-in: the chat room window (id 28) as far as the window manager
// drives it. It keeps the lines it is sent and counts the log and report
// files asked of it.
class UIChatRoomWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kMsgAddLine = 37;

    struct Line {
        std::string text;
        uint32_t colour = 0;
    };

    UIChatRoomWnd();

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // The conversation log "%s\Chat\%s.txt" of the client folder.
    void SaveConversationLog() { ++m_savedLogCount; }
    // The report file under "%s\Report".
    void WriteReportFile() { ++m_reportCount; }

    std::vector<Line> m_lines;
    int32_t m_savedLogCount = 0;
    int32_t m_reportCount = 0;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIPlainFrameWnd.h"

// Stand-in: the popup list of line commands (window 260) as far as its
// openers fill it. It keeps the lines it is given (message 31), whether the
// list was closed (message 40) and the window id that gets the choice
// (message 83).
class UIComboBoxIDWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kMsgAddLine = 31;
    static constexpr int32_t kMsgListDone = 40;
    static constexpr int32_t kMsgSetOwner = 83;

    struct Line {
        std::string text;
        int32_t command = 0;
        int32_t extra = 0;
    };

    UIComboBoxIDWnd();

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    std::vector<Line> m_lines;
    bool m_listDone = false;
    int32_t m_ownerId = -1;
};

#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// Stand-in: a sub chat window, known to the window manager by its index.
class UISubChatHisWnd : public UIFrameWnd {
public:
    void SetIndex(int32_t index) { m_index = index; }
    int32_t GetIndex() const { return m_index; }

private:
    int32_t m_index = 0;
};

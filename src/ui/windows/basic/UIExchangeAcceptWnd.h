#pragma once

#include <cstdint>

#include "ui/UIPlainFrameWnd.h"

class UITextViewer;

// Stand-in: the accept dialog of the basic windows, as far as the windows
// built on it use it: OK (169) and Cancel (170), OK as the default button, a
// text viewer, and the id of the player who asks. The basic windows
// subsystem adds its own messages and drawing.
class UIExchangeAcceptWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;

    explicit UIExchangeAcceptWnd(const char* className = "UIExchangeAcceptWnd");
    ~UIExchangeAcceptWnd() override;

    void OnCreate(int32_t w, int32_t h) override;

    int32_t m_requesterId = 0;
    UITextViewer* m_textViewer = nullptr;  // child
};

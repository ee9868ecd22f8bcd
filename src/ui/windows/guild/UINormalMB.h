#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ui/UIFrameWnd.h"

class UITextViewer;

// A small non-modal question or notice box: title bar, message, an optional
// picture at the left and one or two buttons. A click on a button calls the
// function bound to that button or, without one, tells the owner (message 6
// with 473 and the button id); then the box removes itself.
class UINormalMB : public UIFrameWnd {
public:
    static constexpr int32_t kReplyId = 473;
    static constexpr int32_t kMsgSetText = 57;
    static constexpr int32_t kTitleMsg = 3700;

    UINormalMB();
    ~UINormalMB() override;

    // Kind 0: OK (169); 2: OK (172) and cancel (173); 4: cancel (170); any
    // other kind: no button. A null title takes message 3700, a null picture
    // gives none.
    void Create(UIWindow* owner, const char* text, int32_t kind, bool okIsDefault, const char* title,
                int32_t width, int32_t height, const char* picture);
    void SetButtonCallback(int32_t buttonId, std::function<int32_t()> callback);

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    const std::string& GetMessageText() const { return m_message; }
    const std::string& GetTitle() const { return m_title; }
    UITextViewer* GetTextViewer() const { return m_textViewer; }

private:
    using UIWindow::Create;

    UIWindow* m_owner = nullptr;  // not owned
    UITextViewer* m_textViewer = nullptr;
    std::string m_message;
    std::string m_title;
    std::map<int32_t, std::function<int32_t()>> m_buttonCallbacks;
};

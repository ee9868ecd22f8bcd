#include "ui/windows/basic/UIExchangeAcceptWnd.h"

#include "ui/controls/UITextViewer.h"
#include "ui/DialogButton.h"

UIExchangeAcceptWnd::UIExchangeAcceptWnd(const char* className) : UIPlainFrameWnd(className, "") {}

UIExchangeAcceptWnd::~UIExchangeAcceptWnd() = default;

void UIExchangeAcceptWnd::OnCreate(int32_t w, int32_t h) {
    AddDialogButton(*this, "btn_ok", kOkId, 189, 96);
    AddDialogButton(*this, "btn_cancel", kCancelId, 234, 96);
    m_defPushId = kOkId;
    m_textViewer = new UITextViewer();
    m_textViewer->Create(10, 22, w - 20, h - 55, 0);
    AddChild(m_textViewer);
}

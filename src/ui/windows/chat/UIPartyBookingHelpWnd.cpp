/*
 * Fills the party booking help window with a text fetched from a Lua function and closes it on its
 * close button. OnCreate builds the viewer first and then asks BookingHelpText, so a failed call
 * leaves an open window with an empty viewer.
 */
#include "ui/windows/chat/UIPartyBookingHelpWnd.h"

#include <string>

#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr int32_t kHelpMsgTitle = 1716;

// The help text of the data scripts; empty when the call fails.
std::string BookingHelpText() {
    // The call passes one integer, -1, and receives a string. The tests run in order, so the
    // function is called only if it exists, and the result is copied into the returned
    // std::string.
    CLuaBridge* lua = GetClientState().m_luaState;
    const char* help = nullptr;
    if (lua == nullptr || !lua->IsFunction("GetPartyBookingHelp") ||
        !lua->CallFunc("GetPartyBookingHelp", "d>s", -1, &help) || help == nullptr)
        return {};
    return help;
}

}  // namespace

UIPartyBookingHelpWnd::UIPartyBookingHelpWnd() = default;
UIPartyBookingHelpWnd::~UIPartyBookingHelpWnd() = default;

void UIPartyBookingHelpWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    m_viewer = new UITextViewer();
    // At 320 by 199 the viewer is 300 by 164, which leaves 10 pixels at the sides and at the
    // bottom.
    m_viewer->Create(10, 25, w - 20, h - 35, 1);
    AddChild(m_viewer);
    const std::string help = BookingHelpText();
    if (help.empty()) return;
    const CLanguage* language = GetLanguageSettings().current;
    // The charset tag goes in front of the text; with no current language nothing is added.
    const std::string text = (language != nullptr ? language->GetCharsetTag(true) : std::string()) + help;
    m_viewer->SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), 0, 1, 1);
}

void UIPartyBookingHelpWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kHelpMsgTitle), 0);
    DrawPanelBack(17, m_width, nullptr);
}

intptr_t UIPartyBookingHelpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        // Returns at once and touches no member afterwards, as the window may be gone.
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

/*
 * Shows the guild tips in a scrolling text viewer; OnCreate reads them from the store once, line
 * by line, so a later change in the store does not reach an open window.
 */
#include "ui/windows/guild/UIGuildTipWnd.h"

#include <string>
#include <vector>

#include "data/CGuildInfoStore.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr int32_t kTipMsgTitle = 2078;
constexpr int32_t kTipPanelTop = 17;
constexpr int32_t kTipButtonBarStyle = 2;
constexpr int32_t kTipButtonBarRows = 2;
constexpr uint32_t kTipOpaqueAlpha = 0xFF000000u;

}  // namespace

UIGuildTipWnd::UIGuildTipWnd() { m_id = kWindowId; }

UIGuildTipWnd::~UIGuildTipWnd() = default;

void UIGuildTipWnd::OnCreate(int32_t w, int32_t h) {
    m_tipViewer = new UITextViewer();
    m_tipViewer->Create(10, 22, w - 15, h - 55, 0);
    // The OR sets the colour's top byte to 0xFF, full alpha, whatever the chip colour holds there.
    m_tipViewer->m_colour = GetColorChipGdi(2, 2) | kTipOpaqueAlpha;
    AddChild(m_tipViewer);
    // The tips follow one another with no separator added between them; with no tips the viewer
    // stays blank.
    for (const GuildTipStore::Tip& tip : g_guildTipStore.GetTips()) {
        for (const std::string& line : tip) {
            m_tipViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()),
                                 kCharsPerLine);
        }
    }
    m_closeButton = AddDialogButton(*this, "btn_close", kCloseId, w - 50, h - 24);
}

void UIGuildTipWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kTipMsgTitle), 0);
    DrawPanelBack(kTipPanelTop, m_width, nullptr);
    DrawButtonBar(kTipButtonBarStyle, m_width, kTipButtonBarRows);
}

intptr_t UIGuildTipWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                intptr_t /*a3*/, intptr_t /*a4*/) {
    // The close button's command is the one message acted on; the rest end here with 0 and do not
    // reach UIFrameWnd::SendMsg.
    if (message == kWndMsgCommand && a1 == kCloseId) g_windowMgr.DeleteWindow(kWindowId);
    return 0;
}

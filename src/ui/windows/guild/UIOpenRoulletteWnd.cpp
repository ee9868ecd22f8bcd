/*
 * Builds a one-button icon window and turns a click on it into a two-byte request to the server.
 * The click comes back through SendMsg as a command carrying the button's id, and other commands
 * end there without effect.
 */
#include "ui/windows/guild/UIOpenRoulletteWnd.h"

#include "net/CMorConnection.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

constexpr const char* kRouletteIconBitmap = "유저인터페이스\\basic_interface\\roullette\\RoulletteIcon.bmp";
constexpr int32_t kRouletteIconBoardWnd = 269;

}  // namespace

void AddServiceIconButton(UIWindow& parent, const char* bitmapName, int32_t id) {
    auto* button = new UIBitmapButton();
    // The faces are set before Create, because the button's size is read from its bitmap maximums
    // on the next line.
    for (int32_t face = 0; face < 3; ++face) button->SetBitmapName(bitmapName, face);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(0, 0);
    button->m_id = id;
    parent.AddChild(button);
}

UIOpenRoulletteWnd::UIOpenRoulletteWnd() { m_id = kWindowId; }

UIOpenRoulletteWnd::~UIOpenRoulletteWnd() = default;

void UIOpenRoulletteWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    AddServiceIconButton(*this, kRouletteIconBitmap, kIconButtonId);
}

void UIOpenRoulletteWnd::OnProcess() {}

void UIOpenRoulletteWnd::OnDraw() {}

intptr_t UIOpenRoulletteWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 != kIconButtonId || g_windowMgr.IsWindowOpen(kRouletteIconBoardWnd)) return 0;
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return 0;
    // The id goes out low byte first: 0x0A19 becomes 0x19, 0x0A.
    const uint8_t packet[] = {static_cast<uint8_t>(kOpenRequestId & 0xFF), static_cast<uint8_t>(kOpenRequestId >> 8)};
    connection->Send(static_cast<int32_t>(sizeof(packet)), packet);
    return 0;
}

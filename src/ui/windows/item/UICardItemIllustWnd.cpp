/*
 * Shows one card's picture under its name and acts as a toggle for whoever sends the show message.
 * SendMsg passes the id text and identified flag to ShowCard, which stores them with a picture
 * path and requests a redraw. OnDraw then builds everything from those stored members, so state
 * must be set before Invalidate takes effect.
 */
#include "ui/windows/item/UICardItemIllustWnd.h"

#include <cstdlib>

#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIIllustWnd.h"
#include "ui/windows/item/UIItemCollectionWnd.h"

namespace {

constexpr int32_t kMsgCardNamePlaceholder = 527;
constexpr const char* kCardBmpFolder = "유저인터페이스\\cardBmp\\";
constexpr int32_t kCardNameX = 10;
constexpr int32_t kCardNameY = 3;
// Room for the name left of the close button.
constexpr int32_t kCardNameRightMargin = 20;

}  // namespace

void UICardItemIllustWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_identified = false;
    // Until a card is shown, this message text stands in the id field, so OnDraw has something to
    // pass on as the name.
    m_cardIdText = MsgStr(kMsgCardNamePlaceholder);
    MakeCloseButton("", 0);
}

void UICardItemIllustWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (!m_illustBmp.empty()) DrawBitmap(0, kPictureTop, UIIllustWnd::LoadIfExists(m_illustBmp), false);
    ITEM_RECORD card;
    card.m_idText = m_cardIdText;
    card.m_identified = m_identified ? 1 : 0;
    // The name's width is what remains after both margins: a window 280 wide leaves 280 - 10 - 20
    // = 250 pixels.
    UIItemCollectionWnd::DrawFittedItemName(*this, kCardNameX, kCardNameY,
                                            m_width - kCardNameX - kCardNameRightMargin, card, 0);
}

intptr_t UICardItemIllustWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        case kMsgShowCard:
            ShowCard(reinterpret_cast<const char*>(a1), a2 != 0);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UICardItemIllustWnd::ShowCard(const char* idText, bool identified) {
    m_identified = identified;
    const bool card = idText != nullptr && IsCardItem(std::atoi(idText));
    // A null idText makes card false, and the short circuit then keeps it from reaching the string
    // comparison.
    if (!card || m_cardIdText == idText) {
        g_windowMgr.DeleteWindow(kWindowId);
        return;
    }
    m_cardIdText = idText;
    m_illustBmp = std::string(kCardBmpFolder) + GetCardNameInfo(std::atoi(idText)).illustName + ".bmp";
    Invalidate();
    g_windowMgr.BringToTop(this);
}

/*
 * Adds up the merchant purchase list held in the client state and turns the player's answer into
 * one message to the game mode. OnCreate builds the lines and buttons, SetPurchase then stores the
 * two ids and fills in the total, and SendMsg handles the click that ends the window. The entries
 * are not kept here, only read from the client state, so the list must stay filled until the buy
 * message has gone out.
 */
#include "ui/windows/item/UIMerchantItemPurchaseMSGWnd.h"

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIMerchantShopCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

// Message-table texts.
constexpr int32_t kPurchaseConfirmMsgTitle = 2326;
constexpr int32_t kPurchaseConfirmMsgPrompt = 2327;
constexpr int32_t kPurchaseConfirmMsgTotalWord = 2328;
constexpr int32_t kPurchaseConfirmMsgNote = 2329;

constexpr uint32_t kPurchaseConfirmBackground = 0xFFFFFFFF;

UIStaticText* MakePurchaseConfirmLine(UIWindow& window, int32_t width, int32_t x, int32_t y,
                                      const char* text) {
    auto* line = new UIStaticText();
    line->Create(width, 15);
    line->Move(x, y);
    line->SetText(text, 0);
    window.AddChild(line);
    return line;
}

}  // namespace

UIMerchantItemPurchaseMSGWnd::UIMerchantItemPurchaseMSGWnd() = default;

UIMerchantItemPurchaseMSGWnd::~UIMerchantItemPurchaseMSGWnd() = default;

void UIMerchantItemPurchaseMSGWnd::OnCreate(int32_t w, int32_t h) {
    m_titleText = new UIStaticText();
    m_titleText->Create(100, 15);
    m_titleText->Move(16, 2);
    m_titleText->m_shadow = 1;
    m_titleText->SetTextWithEllipsis(MsgStr(kPurchaseConfirmMsgTitle));
    AddChild(m_titleText);

    m_buyButton = shopwnd::MakeShopButton("btn_buy", merchantshop::kBuyButtonId);
    m_buyButton->Move(w - 106, h - 24);
    AddChild(m_buyButton);
    m_cancelButton = shopwnd::MakeShopButton("btn_cancel", merchantshop::kCancelButtonId);
    m_cancelButton->Move(w - 61, h - 24);
    AddChild(m_cancelButton);

    m_promptText = MakePurchaseConfirmLine(*this, 200, 10, 20, MsgStr(kPurchaseConfirmMsgPrompt));
    // Starts empty because the sum is not known at creation; SetPurchase writes it.
    m_totalText = MakePurchaseConfirmLine(*this, 200, 10, 40, "");
    m_noteText = MakePurchaseConfirmLine(*this, 200, 10, 60, MsgStr(kPurchaseConfirmMsgNote));
}

// The total is what the purchase charges: the second price of each entry,
// summed in 64 bits so that a large list never wraps.
void UIMerchantItemPurchaseMSGWnd::SetPurchase(int32_t ownerId, int32_t storeId) {
    m_ownerId = ownerId;
    m_storeId = storeId;
    int64_t total = 0;
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < state.GetMerchantPurchaseItemCount(); ++n) {
        const ITEM_RECORD entry = state.GetMerchantPurchaseItemByOrder(n);
        // The cast comes before the multiplication, so the product itself is 64-bit: 2 pieces at
        // 1,500,000,000 give 3,000,000,000, which a 32-bit product could not hold. An entry with
        // index 0 counts as empty and adds nothing.
        if (entry.m_index != 0) total += static_cast<int64_t>(entry.m_count) * entry.m_salePrice;
    }
    if (m_totalText != nullptr) {
        const std::string text = shopwnd::GroupedNumber(total) + MsgStr(kPurchaseConfirmMsgTotalWord);
        m_totalText->SetText(text.c_str(), 0);
    }
    Invalidate();
}

void UIMerchantItemPurchaseMSGWnd::OnDraw() {
    ClearDC(kPurchaseConfirmBackground);
    DrawTitleBar(false, "", 0);
    DrawButtonBar(2, m_width, 1);
}

intptr_t UIMerchantItemPurchaseMSGWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                               intptr_t a3, intptr_t a4) {
    if (message != merchantshop::kMsgClick) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const auto id = static_cast<int32_t>(a1);
    // A click from another control is answered with 0 here and does not reach the base class.
    if (id != merchantshop::kBuyButtonId && id != merchantshop::kCancelButtonId) return 0;
    if (id == merchantshop::kBuyButtonId) {
        if (UIGameModeLink* mode = GetGameModeLink())
            mode->SendMsg(merchantshop::kModeVendingPurchase, m_ownerId, m_storeId);
    }
    // The buy message is sent before this, while the ids and the list are still there. Nothing
    // below reads a member, so the code holds even if the call destroys this window.
    g_windowMgr.DeleteWindow(kWindowId);
    GetClientState().ClearMerchantShopLists();
    return 0;
}

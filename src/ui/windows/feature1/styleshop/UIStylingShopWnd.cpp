/*
 * Builds a column of tab buttons, each paired with a page, and routes their commands to tab
 * switching, closing and buying. Page visibility is this class's only record of the chosen tab, so
 * the preview, favourite and purchase code starts from GetShownPage. A tab switch copies the look
 * of the page being left into the hidden m_carryOver and from there into the page being entered.
 * SetBuyButtonEnabled keeps the permission to buy in the buy button's click parameter, which Buy
 * reads back. Drawing the window also brings the favourite button into line with the shown look.
 */
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

#include "app/CClientState.h"
#include "net/CMorConnection.h"
#include "resource/StringUtils.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature1/styleshop/StyleShopAids.h"
#include "ui/windows/feature1/styleshop/UI2ndCostumeWnd.h"
#include "ui/windows/feature1/styleshop/UIAccessoryCusWnd.h"
#include "ui/windows/feature1/styleshop/UIBasicStylingWnd.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopButton.h"

namespace {

constexpr int32_t kMsgHairTip = 2837;
constexpr int32_t kMsgAccessoryTip = 2831;
constexpr int32_t kMsgSecondCostumeTip = 2832;
constexpr int32_t kMsgFavouriteTip = 2833;
constexpr int32_t kTabX = 3;
constexpr int32_t kTabTop = 21;
constexpr int32_t kPageTop = 17;
constexpr int32_t kCarryOverSize = 120;
constexpr int32_t kBuyX = 316;
constexpr int32_t kBuyY = 226;
constexpr int32_t kMoneyX = 9;
constexpr int32_t kMoneyY = 230;
constexpr int32_t kMoneyWidth = 200;
constexpr int32_t kMoneyHeight = 12;
constexpr int32_t kMoneyFontHeight = 11;
constexpr int32_t kBuyPossible = 0;
constexpr int32_t kBuyImpossible = 1;

const std::string kBuyOut = "유저인터페이스\\styleshop\\btn_buy_out.bmp";
const std::string kBuyOver = "유저인터페이스\\styleshop\\btn_buy_over.bmp";
const std::string kBuyDown = "유저인터페이스\\styleshop\\btn_buy_down.bmp";
const std::string kBuyDisabled = "유저인터페이스\\styleshop\\btn_buy_disable.bmp";
const std::string kBackground = "유저인터페이스\\styleshop\\bg_styling.bmp";

}  // namespace

UIStylingShopWnd::UIStylingShopWnd() = default;

UIStylingShopWnd::~UIStylingShopWnd() = default;

// Asked afresh on each call: AddTabs uses it once to choose the pictures, SelectTab again at each
// click on the second costume tab.
bool UIStylingShopWnd::IsThirdJobTier() {
    CClientState& state = GetClientState();
    return state.IsRuneKnightTierJob(state.GetMountedJob());
}

// ---- Children ----

void UIStylingShopWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeCloseButton("", 0);
    AddTabs();
    m_carryOver = new UIDisplayCharacter();
    m_carryOver->Create(kCarryOverSize, kCarryOverSize);
    // Serves only as storage for a look between two pages, so it stays hidden.
    m_carryOver->SetShow(0);
    AddChild(m_carryOver);
    m_buyButton = AddStyleShopButton(*this, new UIBitmapButton(), kBuyOut, kBuyOver, kBuyDown, kBuyButtonId,
                                     kBuyX, kBuyY);
    MakeMoneyLine();
}

void UIStylingShopWnd::AddTabs() {
    AddTab("유저인터페이스\\styleshop\\tab_hair_off.bmp", "유저인터페이스\\styleshop\\tab_hair_off.bmp",
           "유저인터페이스\\styleshop\\tab_hair_on.bmp", kHairTabId, new UIBasicStylingWnd(), kMsgHairTip);
    // AddTab leaves each page hidden, so the first one is shown by hand. This must follow the
    // first AddTab, as front() needs a non-empty list. The button is set to pressed directly
    // because no click has happened yet.
    m_tabs.front().page->SetShow(1);
    m_tabs.front().button->m_state = UIButton::kStatePressed;
    AddTab("유저인터페이스\\styleshop\\tab_accessories_off.bmp",
           "유저인터페이스\\styleshop\\tab_accessories_off_over.bmp",
           "유저인터페이스\\styleshop\\tab_accessories_on.bmp", kAccessoryTabId, new UIAccessoryCusWnd(),
           kMsgAccessoryTip);
    const std::string costumeOff = "유저인터페이스\\styleshop\\tab_2ndcostume_off.bmp";
    if (IsThirdJobTier()) {
        AddTab(costumeOff, "유저인터페이스\\styleshop\\tab_2ndcostume_on_over.bmp",
               "유저인터페이스\\styleshop\\tab_2ndcostume_on.bmp", kSecondCostumeTabId, new UI2ndCostumeWnd(),
               kMsgSecondCostumeTip);
    } else {
        // SelectTab refuses this tab for such a job, but the clicked button still stays pressed.
        // With one picture for all three states it goes on looking unselected.
        AddTab(costumeOff, costumeOff, costumeOff, kSecondCostumeTabId, new UI2ndCostumeWnd(),
               kMsgSecondCostumeTip);
    }
    AddTab("유저인터페이스\\styleshop\\tab_favorite_off.bmp",
           "유저인터페이스\\styleshop\\tab_favorite_off_over.bmp",
           "유저인터페이스\\styleshop\\tab_favorite_on.bmp", kFavouriteTabId, new UIMyStyleWnd(),
           kMsgFavouriteTip);
}

void UIStylingShopWnd::AddTab(const std::string& normal, const std::string& hover, const std::string& pressed,
                              int32_t id, UIStylingshopTabParentWnd* page, int32_t toolTipMsg) {
    auto* button = new UIStylingShopButton();
    // The faces are set before Create, which takes the button's size from the bitmap measurements.
    SetStyleShopButtonFaces(*button, normal, hover, pressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    // m_tabs does not hold this tab yet, so its size is the tab's zero-based place in the column.
    // With pictures 40 high the third tab stands at 21 + 2 * 40 = 101. Each tab uses its own
    // height here, so the pictures must be equally high for an even column.
    button->Move(kTabX, kTabTop + static_cast<int32_t>(m_tabs.size()) * button->m_maxBitmapHeight);
    button->m_id = id;
    button->SetToolTip(MsgStr(toolTipMsg));
    AddChild(button);

    // The fractions are cut off: a window of 400 by 250 gives a page of 362 by 204 (221.25 - 17 =
    // 204.25) at x 40.
    page->Create(static_cast<int32_t>(m_width * 0.905), static_cast<int32_t>(m_height * 0.885 - kPageTop));
    page->Move(static_cast<int32_t>(m_width * 0.1), kPageTop);
    page->SetShow(0);
    AddChild(page);
    m_tabs.push_back({id, button, page});
}

void UIStylingShopWnd::MakeMoneyLine() {
    char money[kNumberCommaBufferSize];
    // The amount is read once, at creation. Drawing does not refresh it, so a later change of
    // m_money shows only after a new SetText.
    FormatNumberComma(GetClientState().m_money, money);
    const std::string text = std::string(MsgStr(kMsgMoney)) + " " + money + "\tz";
    m_moneyLine = new UIStaticText();
    m_moneyLine->Create(kMoneyWidth, kMoneyHeight);
    m_moneyLine->Move(kMoneyX, kMoneyY);
    m_moneyLine->SetFont(0, kMoneyFontHeight, 0, 0);
    m_moneyLine->SetTextColor(132, 90, 90);
    m_moneyLine->SetText(text.c_str(), 0);
    AddChild(m_moneyLine);
}

// ---- Pages ----

UIStylingshopTabParentWnd* UIStylingShopWnd::GetPage(int32_t tabId) const {
    for (const Tab& tab : m_tabs) {
        if (tab.id == tabId) return tab.page;
    }
    return nullptr;
}

// Returns the first visible page. SelectTab hides every page but the chosen one, so there is no
// second candidate; null means that no page is visible.
UIStylingshopTabParentWnd* UIStylingShopWnd::GetShownPage() const {
    for (const Tab& tab : m_tabs) {
        if (tab.page->m_isShown != 0) return tab.page;
    }
    return nullptr;
}

int32_t UIStylingShopWnd::GetShownTabId() const {
    for (const Tab& tab : m_tabs) {
        if (tab.page->m_isShown != 0) return tab.id;
    }
    return 0;
}

// Null when the tab has not been added yet, since a dynamic_cast of null gives null. The callers
// compare against it or test it before use.
UIMyStyleWnd* UIStylingShopWnd::GetFavouritePage() const {
    return dynamic_cast<UIMyStyleWnd*>(GetPage(kFavouriteTabId));
}

// ---- Frame ----

void UIStylingShopWnd::OnProcess() {
    UIStylingshopTabParentWnd* page = GetShownPage();
    if (page == nullptr || page == GetFavouritePage()) return;
    // Invalidated on every process call, so the preview keeps being redrawn without any input.
    if (UIDisplayCharacter* preview = page->GetPreview()) preview->Invalidate();
}

void UIStylingShopWnd::OnDraw() {
    // Done at each draw, so the favourite button follows a look that changed since the last one.
    RefreshFavouriteButton();
    ClearDC(kStyleShopWhite);
    DrawTitleBar(true, MsgStr(kMsgTitle), 0);
    DrawBitmap(0, 0, LoadUIBitmap(kBackground.c_str()), true);
}

void UIStylingShopWnd::SetBuyButtonEnabled(bool enabled) {
    // The buy button is made after the pages, so a call that arrives while the pages are being
    // created ends here.
    if (m_buyButton == nullptr) return;
    if (enabled) {
        m_buyButton->m_clickParam = kBuyPossible;
        SetStyleShopButtonFaces(*m_buyButton, kBuyOut, kBuyOver, kBuyDown);
    } else {
        // The grey pictures alone do not block clicks. This parameter does, because Buy returns
        // unless it is kBuyPossible.
        m_buyButton->m_clickParam = kBuyImpossible;
        SetStyleShopButtonFaces(*m_buyButton, kBuyDisabled, kBuyDisabled, kBuyDisabled);
    }
    m_buyButton->Invalidate();
}

void UIStylingShopWnd::RefreshFavouriteButton() {
    UIStylingshopTabParentWnd* page = GetShownPage();
    UIMyStyleWnd* favourites = GetFavouritePage();
    if (page == nullptr || page == favourites || page->GetPreview() == nullptr) return;
    UIDisplayCharacter& preview = *page->GetPreview();
    UIBitmapButton* button = preview.GetFavouriteButton();
    if (button == nullptr) return;
    const bool saved = favourites != nullptr && favourites->HoldsStyle(preview.Look());
    // The tip is cleared while a slot is free. With every slot taken, whatever tip the button
    // carries is left in place.
    if (favourites != nullptr && favourites->FirstEmptySlot() >= 0) button->m_toolTip.clear();
    const std::string face = saved ? UIDisplayCharacter::kFavouriteOn : UIDisplayCharacter::kFavouriteOff;
    // The click parameter records whether the look is already saved, so a click on the button
    // reports that state along with its id.
    button->m_clickParam = saved ? 1 : 0;
    SetStyleShopButtonFaces(*button, face, face, face);
    button->Invalidate();
}

bool UIStylingShopWnd::AddToMyStyle() {
    UIStylingshopTabParentWnd* page = GetShownPage();
    UIMyStyleWnd* favourites = GetFavouritePage();
    if (page == nullptr || page->GetPreview() == nullptr || favourites == nullptr) return false;
    return favourites->AddLook(*page->GetPreview());
}

// ---- Messages ----

intptr_t UIStylingShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    // For commands a1 is the id of the sending button. Tab ids double as button ids, so a1 goes to
    // SelectTab unchanged.
    switch (a1) {
        case kHairTabId:
        case kAccessoryTabId:
        case kSecondCostumeTabId:
        case kFavouriteTabId:
            SelectTab(static_cast<int32_t>(a1));
            return 0;
        case kCloseButtonId:
            Close();
            return 0;
        case kBuyButtonId:
            Buy();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIStylingShopWnd::SelectTab(int32_t id) {
    if (id == kSecondCostumeTabId && !IsThirdJobTier()) {
        Invalidate();
        return;
    }
    UIStylingshopTabParentWnd* shown = GetShownPage();
    UIMyStyleWnd* favourites = GetFavouritePage();
    // Must precede the loop, which overwrites the entered page's preview. The favourites page is
    // never a source, so going from hair to favourites to accessories still brings the hair page's
    // look along.
    if (shown != nullptr && shown != favourites && shown->GetPreview() != nullptr)
        m_carryOver->CopyFrom(*shown->GetPreview());
    for (const Tab& tab : m_tabs) {
        if (tab.id != id) {
            // Shop buttons stay pressed after a release, so the tabs not chosen have to be
            // released here.
            tab.button->m_state = UIButton::kStateNormal;
            tab.button->Invalidate();
            tab.page->SetShow(0);
            continue;
        }
        if (tab.id != kFavouriteTabId && tab.page->GetPreview() != nullptr)
            tab.page->GetPreview()->CopyFrom(*m_carryOver);
        // Runs after CopyFrom, so that it works on the look just carried in.
        if (auto* costume = dynamic_cast<UI2ndCostumeWnd*>(tab.page)) costume->SyncCostumeBoxes();
        tab.page->SetShow(1);
        tab.page->InvalidateAll();
    }
    Invalidate();
}

void UIStylingShopWnd::Close() {
    if (CMorConnection* connection = CMorConnection::GetInstance()) {
        // The id goes out low byte first: 0x0A48 becomes 48 0A.
        const uint8_t packet[2] = {static_cast<uint8_t>(kClosePacket & 0xFF),
                                   static_cast<uint8_t>(kClosePacket >> 8)};
        // The packet goes out only if the packet table also gives this id a length of two bytes.
        // The window closes either way.
        if (connection->GetPacketSize(kClosePacket) == static_cast<int32_t>(sizeof(packet)))
            connection->Send(sizeof(packet), packet);
    }
    // The Invalidate below still uses this object, which relies on the manager deferring the
    // deletion.
    g_windowMgr.DeleteWindow(kWindowId);
    Invalidate();
}

void UIStylingShopWnd::Buy() {
    if (m_buyButton == nullptr || m_buyButton->m_clickParam != kBuyPossible) return;
    if (StyleShopModalBox(kMsgAskBuy, kStyleShopYesNo) == UIWindowMgr::kAnswerNo) return;
    // The box ran frames: the window may be gone (the manager defers its deletion).
    UIStylingshopTabParentWnd* page = GetShownPage();
    UIMyStyleWnd* favourites = GetFavouritePage();
    // The favourites page has no price list, so it buys through its selected slot instead.
    if (page != nullptr && page == favourites) {
        favourites->BuySelectedSlot();
    } else if (page != nullptr && page->GetPriceList() != nullptr) {
        page->GetPriceList()->SendPurchase();
    }
    Invalidate();
}

/*
 * Runs the cash shop window: it lists the items of a tab in pages of cells, collects choices in a
 * cart and sends the purchase to the server. Items flow from the client state's tab lists through
 * Rebuild or Search into m_items, and ShowPage hands the current slice to the cells. The cart
 * reports its sum back by message as m_cartTotal, which Buy weighs against the typed free cash and
 * the balances. Clicks, drops and updates from outside all enter through SendMsg, and changes of
 * tab end in a rebuild or a new page.
 */
#include "ui/windows/feature2/UICashShopWnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/CClientState.h"
#include "app/CashShopLimitedOffers.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/ProcessLauncher.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditCtrlCustom.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/windows/feature2/UICashShopWnd_Banner.h"
#include "ui/windows/feature2/UICashShopWnd_Cart.h"
#include "ui/windows/feature2/UICashShopWnd_Item.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

// Ends with a separator, so a file name can be appended directly.
const std::string kShopWndFolder = "유저인터페이스\\cashshop\\";

// Tab captions; tabs 8 and 10 have no button.
constexpr int32_t kShopTabCaptions[UICashShopWnd::kTabCount] = {3290, 3291, 3292, 3293, 3294, 3295,
                                                                3296, 3297, 3298, 3656, 3790};

constexpr int32_t kShopMsgStrTitle = 3288;
constexpr int32_t kShopMsgStrCartHeading = 3289;
constexpr int32_t kShopMsgStrCharge = 3299;
constexpr int32_t kShopMsgStrBuy = 3300;
constexpr int32_t kShopMsgStrChargeAddress = 3301;
constexpr int32_t kShopMsgStrSearchHint = 3302;
constexpr int32_t kShopMsgStrFreeCash = 3303;
constexpr int32_t kShopMsgStrFreeCashToSpend = 3304;
constexpr int32_t kShopMsgStrCash = 3305;
constexpr int32_t kShopMsgStrRefresh = 3306;
constexpr int32_t kShopMsgStrNoResult = 1069;
constexpr int32_t kShopMsgStrCashShort = 1254;
constexpr int32_t kShopMsgStrFreeCashOverTotal = 1860;
constexpr int32_t kShopMsgStrConfirm = 3771;
constexpr int32_t kShopMsgStrConfirmWithFreeCash = 3772;
constexpr int32_t kShopMsgStrCannotAdd = 3664;

// The category code of the account-limited offers.
constexpr uint16_t kShopLimitedCategory = 8;

// Game-mode messages: ask for the account-limited list.
constexpr int32_t kShopModeMsgLimitedList = 320;

// Drag kinds: a cart row, a shop cell.
constexpr int32_t kShopDragFromCart = 4;
constexpr int32_t kShopDragShopCell = 6;
constexpr int32_t kShopCountModeCartOut = 20;

// The yes/no box and its yes.
constexpr int32_t kShopBoxYesNo = 2;
constexpr int32_t kShopAnswerYes = 172;
constexpr int32_t kShopConfirmBoxWidth = 280;
constexpr int32_t kShopConfirmBoxHeight = 120;

// Cells: 172 wide, 126 (189 on tab 9) high, 175 apart across, 127 (192) down.
constexpr int32_t kShopCellWidth = 172;
constexpr int32_t kShopCellHeight = 126;
constexpr int32_t kShopLimitedCellHeight = 189;
// A pitch is the cell size plus a gap: 172 + 3 across, 126 + 1 down, and 189 + 3 down for the tall
// cells. Change size and pitch together or the cells overlap.
constexpr int32_t kShopCellPitchX = 175;
constexpr int32_t kShopCellPitchY = 127;
constexpr int32_t kShopLimitedCellPitchY = 192;

constexpr uint32_t kShopBlack = 0x000000;
constexpr uint32_t kShopWhite = 0xFFFFFF;
// Red sits in the low byte: 0x21 is 33.
constexpr uint32_t kShopPageColour = 0x6B2921;  // (33, 41, 107)
// DrawTaggedLine centres in its width with this alignment.
constexpr int32_t kShopAlignCentre = 6;

// The confirmation texts write the amounts with %d, which reads 32 bits; the
// sums are 64-bit, so each %d (and %i) of such a text reads a 64-bit number.
std::string WidenDecimals(const char* format) {
    // Copies the text and slips "ll" in front of a d or i that ends a conversion: "%5d C" becomes
    // "%5lld C". A conversion such as "%ld" passes unchanged, because the character after the
    // flags and width is then an l.
    std::string widened;
    for (const char* at = format; *at != '\0'; ++at) {
        widened += *at;
        if (*at != '%') continue;
        // An escaped percent sign is copied as a pair. Otherwise its second half would be taken
        // for the start of a conversion, and "%%d" would wrongly become "%%lld".
        if (at[1] == '%') {
            widened += *++at;
            continue;
        }
        // Steps over flags, width and precision so that the next character is the length prefix or
        // the conversion letter.
        while (at[1] != '\0' && std::string_view("-+ #0123456789.*").find(at[1]) != std::string_view::npos)
            widened += *++at;
        // The letter itself is copied by the next round of the loop, which puts it after the
        // inserted "ll".
        if (at[1] == 'd' || at[1] == 'i') widened += "ll";
    }
    return widened;
}

// The confirmation `messageId` with the amounts; the bare text when the text
// does not take them.
std::string ConfirmationText(int32_t messageId, std::initializer_list<FormatArg> amounts) {
    const char* format = MsgStr(messageId);
    std::string text;
    // The text comes from the message table, so its conversions may not fit the amounts; the
    // result is checked, and on failure whatever was written to text is replaced.
    if (!CheckedFormat(text, WidenDecimals(format).c_str(), amounts).IsOk()) text = format;
    return text;
}

UIBitmapButton* MakeShopArrow(const char* off, const char* on, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName((kShopWndFolder + off).c_str(), UIButton::kStateNormal);
    button->SetBitmapName((kShopWndFolder + off).c_str(), UIButton::kStateHover);
    button->SetBitmapName((kShopWndFolder + on).c_str(), UIButton::kStatePressed);
    // The size is taken from the loaded bitmaps, so the SetBitmapName calls have to come before
    // Create.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    return button;
}

UIBmpTextButton* MakeShopTextButton(const char* normal, const char* pressed, int32_t caption, int32_t id,
                                    int32_t x, int32_t y) {
    auto* button = new UIBmpTextButton();
    button->SetBitmapName((kShopWndFolder + normal).c_str(), UIButton::kStateNormal);
    button->SetBitmapName((kShopWndFolder + pressed).c_str(), UIButton::kStateHover);
    button->SetBitmapName((kShopWndFolder + pressed).c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    button->SetCaption(MsgStr(caption));
    // The caption is added for faces 0 to 3 with the same font and colour, so it looks alike in
    // all of them.
    for (int32_t face = 0; face < 4; ++face)
        button->AddText(face, 12, kShopBlack, false, false, UIBmpTextButton::kCentred,
                        UIBmpTextButton::kCentred);
    return button;
}

void SendShopPacket(const std::vector<uint8_t>& bytes) {
    CMorConnection* connection = CMorConnection::GetInstance();
    // Nothing is sent without a connection or while a replay is playing, since a replay must not
    // act on the live server. The caller is not told.
    if (connection == nullptr || CReplayMgr::GetInstance().IsPlaying()) return;
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// Rounds up: 10 items at 9 per page give (10 + 8) / 9 = 2 pages, 9 items give 1 and none give 0. A
// divisor of zero or less also yields 0 instead of dividing.
int32_t ShopCeilDiv(int32_t a, int32_t b) { return b > 0 ? (a + b - 1) / b : 0; }

}  // namespace

UICashShopWnd::UICashShopWnd() = default;

UICashShopWnd::~UICashShopWnd() = default;

// Turns a shop entry into the ITEM_RECORD form that the cells and the cart work with, so that
// listing, searching and buying share one type.
ITEM_RECORD UICashShopWnd::RecordOfShopItem(const CashShopItem& item) {
    ITEM_RECORD record(0);
    // Rebuild drops records whose index is 0, so a shop item, which has no inventory slot, needs
    // another value here.
    record.m_index = -1;
    record.m_identified = 1;
    record.SetItemId(item.m_itemId);
    std::string name;
    record.CopyName(name);
    // Search matches against this text.
    record.m_nameText = name;
    // Both prices get the same amount, so the record carries no discount.
    record.m_price = item.m_price;
    record.m_salePrice = item.m_price;
    record.m_count = item.m_count;
    record.m_cashTabCode = item.m_cashTabCode;
    // The offer data is attached just to items of the limited category; the same item id listed
    // under another category stays an ordinary item. FinishDrop later reads m_cashValue3 as the
    // number still available.
    if (const CashShopLimitedOffer* offer = CashShopLimitedOffers::Get().Find(item.m_itemId);
        offer != nullptr && item.m_cashTabCode == kShopLimitedCategory) {
        record.m_cashValue1 = offer->saleStart;
        record.m_cashValue2 = offer->saleEnd;
        record.m_cashValue3 = offer->remaining;
    }
    return record;
}

// ---- Creation ----

void UICashShopWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    m_banner = new UICashShopWnd_Banner();
    m_banner->Create(531, 51);
    m_banner->Move(3, 18);
    AddChild(m_banner);
    MakeTabButtons();
    MakeButtons();
    MakeFields();
    // Makes the cells once, three to a row, and keeps them hidden until ShowPage fills them. Cell
    // 4 lands at x 8 + 175 = 183 and y 107 + 127 = 234.
    for (int32_t i = 0; i < kCellCount; ++i) {
        auto* cell = new UICashShopWnd_Item();
        cell->Create(kShopCellWidth, kShopCellHeight);
        cell->Move(8 + kShopCellPitchX * (i % 3), 107 + kShopCellPitchY * (i / 3));
        cell->SetShow(0);
        AddChild(cell);
        m_cells.push_back(cell);
    }
    m_cart = new UICashShopWnd_Cart();
    m_cart->Create(185, 350);
    m_cart->Move(537, 72);
    AddChild(m_cart);

    // The clicked tab is already the current one, so ClickTab skips the rebuild and just sets the
    // refresh button's state. The rebuild message that follows fills the page, which is why both
    // come after the buttons and cells exist.
    if (UIBmpRadioBtn* button = m_tabButtons[m_currentTab]) SendMsg(button, kMsgClick, kTabId);
    SendMsg(this, kMsgRebuild);
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(kShopModeMsgLimitedList);
}

void UICashShopWnd::MakeTabButtons() {
    // Counts the buttons made so far, which is not the tab number. Tab 8 is skipped, so tab 9 is
    // the ninth button and sits at 8 + 58 * 8 = 472 without a gap.
    int32_t made = 0;
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        if (tab == kSpecialTab || tab == kSearchTab) {
            // The null entry keeps the tab number present in the map; loops over m_tabButtons
            // therefore test for null.
            m_tabButtons[tab] = nullptr;
            continue;
        }
        auto* button = new UIBmpRadioBtn();
        const std::string stem = kShopWndFolder + "img_shop_tap" + std::to_string(tab);
        button->SetBitmapName((stem + "_off.bmp").c_str(), UIBmpRadioBtn::kFaceNormal);
        button->SetBitmapName((stem + "_off.bmp").c_str(), UIBmpRadioBtn::kFaceHover);
        button->SetBitmapName((stem + "_on.bmp").c_str(), UIBmpRadioBtn::kFaceChecked);
        button->SetBitmapName((stem + "_disable.bmp").c_str(), UIBmpRadioBtn::kFaceDisabled);
        button->m_caption = MsgStr(kShopTabCaptions[tab]);
        // The tab buttons share one id, so ClickTab has to tell them apart by the sender's
        // pointer.
        button->m_id = kTabId;
        button->Move(8 + 58 * made, 72);
        button->SendMsg(this, UIRadioBtn::kMsgSetState, tab == m_currentTab ? 1 : 0);
        AddChild(button);
        m_tabButtons[tab] = button;
        ++made;
    }
}

void UICashShopWnd::MakeButtons() {
    AddChild(MakeShopArrow("bt_arrowL_off.bmp", "bt_arrowL_on.bmp", kPrevPageId, 236, 493));
    AddChild(MakeShopArrow("bt_arrowR_off.bmp", "bt_arrowR_on.bmp", kNextPageId, 290, 493));
    AddChild(MakeShopArrow("bt_arrowL2_off.bmp", "bt_arrowL2_on.bmp", kFirstPageId, 217, 493));
    AddChild(MakeShopArrow("bt_arrowR2_off.bmp", "bt_arrowR2_on.bmp", kLastPageId, 304, 493));
    AddChild(MakeShopTextButton("btn_charge_normal.bmp", "btn_charge_press.bmp", kShopMsgStrCharge, kChargeId,
                                654, 46));
    // Kept in a member, unlike the other buttons here, because ClickTab enables and disables it
    // later.
    m_refreshButton = MakeShopTextButton("btn_refresh_normal.bmp", "btn_refresh_press.bmp",
                                         kShopMsgStrRefresh, kRefreshId, 452, 516);
    AddChild(m_refreshButton);
}

void UICashShopWnd::MakeFields() {
    m_searchField = new UIEditCtrl();
    m_searchField->Create(291, 14);
    m_searchField->Move(94, 518);
    // The hint is real text in the field, shown in grey. IsPlaceholderText recognises it by
    // comparison, and OnProcess turns the colour black once the text differs.
    m_searchField->SetText(MsgStr(kShopMsgStrSearchHint));
    m_searchField->SetTextColor(177, 177, 177, -1);
    AddChild(m_searchField);

    auto* search = new UIBitmapButton();
    search->SetBitmapName((kShopWndFolder + "btn_searchbar_normal.bmp").c_str(), UIButton::kStateNormal);
    search->SetBitmapName((kShopWndFolder + "btn_searchbar_over.bmp").c_str(), UIButton::kStateHover);
    search->SetBitmapName((kShopWndFolder + "btn_searchbar_press.bmp").c_str(), UIButton::kStatePressed);
    search->Create(search->m_maxBitmapWidth, search->m_maxBitmapHeight);
    search->Move(392, 516);
    search->m_id = kSearchId;
    AddChild(search);

    AddChild(MakeShopTextButton("btn_buy_normal.bmp", "btn_buy_press.bmp", kShopMsgStrBuy, kBuyId, 552, 508));

    m_freeCashField = new UIEditCtrl_Custom();
    m_freeCashField->Create(62, 14);
    m_freeCashField->Move(636, 448);
    m_freeCashField->m_align = UIEditCtrl_Custom::kAlignRight;
    m_freeCashField->SetBackColor(206, 214, 235);
    m_freeCashField->m_maxLength = 10;
    // The field starts at "0", and OnProcess puts that back whenever it is left empty.
    m_freeCashField->SetText("0");
    AddChild(m_freeCashField);
}

// ---- Tabs and pages ----

void UICashShopWnd::SwitchTabButtons(int32_t tab) {
    // Checks the button of the given tab and unchecks the rest. A number without a button, such as
    // the -1 passed by Search, leaves them all unchecked.
    for (const auto& [number, button] : m_tabButtons)
        if (button != nullptr) button->SendMsg(this, UIRadioBtn::kMsgSetState, number == tab ? 1 : 0);
}

void UICashShopWnd::ClickTab(UIWindow* sender) {
    int32_t clicked = -1;
    for (const auto& [number, button] : m_tabButtons)
        if (button != nullptr && button == sender) clicked = number;
    // Clicking the current tab again does not reload it, so the page being viewed is kept.
    if (clicked >= 0 && clicked != m_currentTab) {
        SwitchTabButtons(clicked);
        m_currentTab = clicked;
        SendMsg(this, kMsgRebuild);
    }
    if (m_refreshButton != nullptr) {
        // Refresh asks the server for the account-limited list, so a click on another tab disables
        // it.
        m_refreshButton->m_disabled = m_currentTab != kLimitedTab;
        m_refreshButton->Invalidate();
    }
}

void UICashShopWnd::SelectTab(int32_t tab) {
    // Requests for tab 0, for the tab already shown or for a number outside the range are ignored,
    // which leaves 1 to kTabCount - 1.
    if (tab == 0 || tab == m_currentTab || tab < 0 || tab >= kTabCount) return;
    SwitchTabButtons(tab);
    m_currentTab = tab;
    SendMsg(this, kMsgRebuild);
}

void UICashShopWnd::Rebuild() {
    // ShowPage passes out addresses of elements of m_items. Clearing and refilling makes those
    // stale, so a refill has to end with ShowPage handing out new ones.
    m_items.clear();
    const CClientState& state = GetClientState();
    const int32_t count = state.GetCashShopTabItemCount(m_currentTab);
    for (int32_t n = 0; n < count; ++n) {
        const ITEM_RECORD record = RecordOfShopItem(state.GetCashShopTabItem(m_currentTab, n));
        if (record.m_index != 0) m_items.push_back(record);
    }
    // The limited tab has room for two rows of tall cells, ending at 107 + 2 * 192 = 491; ordinary
    // tabs fit three rows, ending at 107 + 3 * 127 = 488. Both stay above the paging arrows at y
    // 493.
    m_itemsPerPage = m_currentTab == kLimitedTab ? 6 : 9;
    m_currentPage = 0;
    // An empty tab gives a page count of 0, which OnDraw shows as "0 / 0".
    m_pageCount = ShopCeilDiv(static_cast<int32_t>(m_items.size()), m_itemsPerPage);
    ShowPage();
}

void UICashShopWnd::ShowPage() {
    // Everything is hidden first, so a last page with fewer items leaves no cells from the page
    // before.
    for (UICashShopWnd_Item* cell : m_cells) cell->SetShow(0);
    const bool limited = m_currentTab == kLimitedTab;
    // The page can be -1 when there are no pages. The offset is then negative, and the test below
    // skips the loop before the cast to size_t could turn it into a huge index.
    const int64_t skip = static_cast<int64_t>(m_currentPage) * m_itemsPerPage;
    if (skip >= 0) {
        int32_t j = 0;
        for (size_t n = static_cast<size_t>(skip); n < m_items.size(); ++n) {
            if (j >= m_itemsPerPage || j >= static_cast<int32_t>(m_cells.size())) break;
            UICashShopWnd_Item* cell = m_cells[static_cast<size_t>(j)];
            // The same cells serve both layouts, so size and position are set again each time a
            // page is shown. On the limited tab, cell 4 moves to y 107 + 192 = 299.
            cell->Resize(kShopCellWidth, limited ? kShopLimitedCellHeight : kShopCellHeight);
            cell->Move(8 + kShopCellPitchX * (j % 3),
                       107 + (limited ? kShopLimitedCellPitchY : kShopCellPitchY) * (j / 3));
            cell->SendMsg(this, UICashShopWnd_Item::kMsgShow, reinterpret_cast<intptr_t>(&m_items[n]),
                          m_currentTab);
            ++j;
        }
    }
    Invalidate();
}

void UICashShopWnd::SetPage(int32_t page) {
    // The number is stored unchecked; OnButton does the limiting before it calls.
    m_currentPage = page;
    ShowPage();
}

// ---- Search ----

bool UICashShopWnd::IsPlaceholderText() const {
    return m_searchField != nullptr && std::string(m_searchField->GetText()) == MsgStr(kShopMsgStrSearchHint);
}

void UICashShopWnd::Search() {
    if (m_searchField == nullptr) return;
    const std::string text = m_searchField->GetText();
    // The grey hint counts as no input, otherwise a click on the search button would look for the
    // hint's own words.
    if (text.empty() || IsPlaceholderText()) return;
    CClientState& state = GetClientState();
    // The results live in the client state under the search tab, so those of the previous search
    // must go before new ones are added.
    state.ClearCashShopTab(kSearchTab);
    auto& results = state.m_cashShopTabs[kSearchTab];
    // Looks through tabs 0 to 7. The search tab is not among them, so adding to results never
    // changes a list that is being walked.
    for (int32_t tab = 0; tab <= 7; ++tab) {
        for (const CashShopItem& item : state.m_cashShopTabs[static_cast<size_t>(tab)]) {
            // The name is found by building the full record, and the match is a case-sensitive
            // search for the text anywhere in it.
            if (RecordOfShopItem(item).m_nameText.find(text) == std::string::npos) continue;
            if (state.IsInCashItemList(item.m_itemId)) continue;
            results.push_back(item);
        }
    }
    // With no match, m_items, the tab and the page stay as they were, so the player returns to the
    // same view after the message.
    if (results.empty()) {
        g_windowMgr.ModalMsgBox(MsgStr(kShopMsgStrNoResult));
        return;
    }
    m_items.clear();
    for (const CashShopItem& item : results) m_items.push_back(RecordOfShopItem(item));
    m_currentTab = kSearchTab;
    m_currentPage = 0;
    m_pageCount = ShopCeilDiv(static_cast<int32_t>(m_items.size()), m_itemsPerPage);
    // The search tab has no button, so -1 is passed to uncheck them all.
    SwitchTabButtons(-1);
    ShowPage();
}

// ---- Buying ----

int64_t UICashShopWnd::FreeCashToSpend() const {
    if (m_freeCashField == nullptr) return 0;
    const char* text = m_freeCashField->GetText();
    if (text == nullptr) return 0;
    // strtoll sets errno on overflow but does not reset it on success, so an older error would
    // otherwise make a good number count as 0.
    errno = 0;
    // Parsing stops at the first character that is not part of the number: "12x" gives 12 and
    // "abc" gives 0. Negative or overflowing input is turned into 0 below.
    const long long value = std::strtoll(text, nullptr, 10);
    if (errno != 0 || value < 0) return 0;
    return value;
}

// With a total of 1000 and 200 of free cash, the text names 800 and 200, and the purchase goes on
// if the account has at least 800 cash and 200 free cash. Without free cash the other text is
// used, which takes the total alone.
bool UICashShopWnd::ConfirmPurchase(int64_t freeCash) {
    const std::string confirmation =
        freeCash < 1 ? ConfirmationText(kShopMsgStrConfirm, {m_cartTotal})
                     : ConfirmationText(kShopMsgStrConfirmWithFreeCash, {m_cartTotal - freeCash, freeCash});
    // The balance check comes before the question: a purchase over the
    // balance, or one that spends more free cash than the account holds,
    // is never sent.
    if (m_cash + freeCash < m_cartTotal || freeCash > m_freeCash) {
        g_windowMgr.ModalMsgBox(MsgStr(kShopMsgStrCashShort));
        return false;
    }
    const int32_t answer =
        g_windowMgr.ModalMsgBox(confirmation.c_str(), kShopBoxYesNo, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                kShopConfirmBoxWidth, kShopConfirmBoxHeight);
    // Anything other than yes counts as a refusal.
    return answer == kShopAnswerYes;
}

void UICashShopWnd::SendPurchase(int64_t freeCash) {
    const std::vector<ITEM_RECORD>& entries = m_cart->m_entries;
    // The fixed part is 2 + 2 + 2 + 4 = 10 bytes and an entry takes 4 + 4 + 2 = 10, so three
    // entries make 40. The length includes the packet id and the length field itself; a change to
    // the fields written below must be matched here.
    const size_t length = 10 + 10 * entries.size();
    // A cart whose packet would exceed kMaxPurchasePacket is not sent.
    if (length > static_cast<size_t>(kMaxPurchasePacket)) return;
    platform::ByteWriter writer;
    writer.U16(kPacketPurchase);
    writer.U16(static_cast<uint16_t>(length));
    writer.U16(static_cast<uint16_t>(entries.size()));
    writer.U32(static_cast<uint32_t>(freeCash));
    for (const ITEM_RECORD& entry : entries) {
        writer.U32(static_cast<uint32_t>(ItemIdOf(entry)));
        writer.U32(static_cast<uint32_t>(entry.m_count));
        writer.U16(entry.m_cashTabCode);
    }
    SendShopPacket(writer.Bytes());
}

void UICashShopWnd::Buy() {
    if (m_cart == nullptr || m_cart->m_entries.empty()) return;
    const int64_t freeCash = FreeCashToSpend();
    // Comes before ConfirmPurchase, which subtracts the free cash from the total; this keeps that
    // difference from going below zero.
    if (freeCash > m_cartTotal) {
        g_windowMgr.ModalMsgBox(MsgStr(kShopMsgStrFreeCashOverTotal));
        return;
    }
    if (!ConfirmPurchase(freeCash)) return;
    // The cart is not emptied here. That happens in SetBalances, when a message with new balances
    // reaches the window.
    SendPurchase(freeCash);
}

void UICashShopWnd::Charge() {
    const std::string address = MsgStr(kShopMsgStrChargeAddress);
    // The page address comes from the message table, and an empty text there means nothing is
    // opened.
    if (!address.empty()) platform::GetProcessLauncher().OpenUrl(address);
}

void UICashShopWnd::EmptyCart() {
    m_cartTotal = 0;
    // The cart can still be null, since the click message that leads here does not depend on it.
    if (m_cart != nullptr) m_cart->Clear();
    Invalidate();
}

void UICashShopWnd::SetBalances(int64_t cash, int64_t freeCash) {
    m_cash = cash;
    m_freeCash = freeCash;
    if (m_freeCashField != nullptr) m_freeCashField->SetText("0");
    // Uses the same path as the empty-cart button, so new balances always start with an empty
    // cart, a total of 0 and no free cash chosen.
    SendMsg(this, kMsgClick, kEmptyCartId);
}

// ---- Banners and drops ----

void UICashShopWnd::AddBanner(const char* image, const char* link) {
    if (m_banner != nullptr) m_banner->AddBanner(image, link);
}

void UICashShopWnd::BuildBanners() {
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr || m_banner == nullptr) return;
    // The script function may be absent, so it is looked up first; the banner's buttons are built
    // after the call has succeeded.
    if (lua->IsFunction("set_cashshop_banner") && lua->CallFunc("set_cashshop_banner", ""))
        m_banner->BuildButtons();
}

void UICashShopWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // While the exchange window is open, or without a drag record, the shop takes no part and the
    // drop gets the base class's handling.
    if (g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd) || drag == nullptr) {
        UIWindow::OnDrop(x, y, drag);
        return;
    }
    if (drag->Source() == kShopDragFromCart) {
        // Dropping a cart row on the shop takes it out of the cart. For more than one piece the
        // count window is opened and told the purpose and the dragged count; a single piece is
        // finished at once.
        if (drag->Count() > 1) {
            // The window is shown before it is fetched, and the fetched pointer is still tested
            // before use.
            g_windowMgr.SetShowWindow(shopwnd::kCountWnd, true);
            if (UIWindow* count = g_windowMgr.GetWindow(shopwnd::kCountWnd))
                count->SendMsg(this, shopwnd::kMsgCountPurpose, kShopCountModeCartOut, drag->Count());
        } else {
            SendMsg(this, kMsgFinishDrop);
        }
        return;
    }
    shopwnd::EndDrag();
}

void UICashShopWnd::FinishDrop() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    const int32_t kind = drag.Source();
    const int32_t itemId = std::atoi(drag.IdText().c_str());
    int32_t count = drag.Count();
    // Searches m_items, the list behind the visible pages, and returns a pointer into it that
    // holds until the next refill.
    auto findItem = [this, itemId]() -> const ITEM_RECORD* {
        for (const ITEM_RECORD& item : m_items)
            if (ItemIdOf(item) == itemId) return &item;
        return nullptr;
    };
    if (kind == kShopDragFromCart && m_cart != nullptr) {
        if (const ITEM_RECORD* entry = m_cart->FindEntry(itemId)) {
            // Taking out fewer than the cart holds is an addition of a negative count: with 5 in
            // the cart and 2 dragged, -2 is added and 3 remain. Dragging all 5 removes the entry.
            if (count < entry->m_count) {
                // A copy is passed because the pointer came from the cart, whose entries change
                // while it handles the message.
                const ITEM_RECORD copy = *entry;
                m_cart->SendMsg(this, UICashShopWnd_Cart::kMsgAdd, reinterpret_cast<intptr_t>(&copy), -count);
            } else {
                m_cart->SendMsg(this, UICashShopWnd_Cart::kMsgRemove, itemId);
            }
        }
    } else if (kind == kShopDragShopCell && m_cart != nullptr) {
        bool refused = false;
        if (m_currentTab == kLimitedTab) {
            const ITEM_RECORD* item = findItem();
            // An offer with nothing remaining is refused with a message.
            if (item != nullptr && item->m_cashValue3 < 1) {
                g_windowMgr.ModalMsgBox(MsgStr(kShopMsgStrCannotAdd));
                refused = true;
            } else if (item != nullptr) {
                const ITEM_RECORD* entry = m_cart->FindEntry(itemId);
                // Cuts the count down to what is left: with 3 remaining, 2 in the cart and 2
                // dropped, 3 < 4 holds and the count becomes 1.
                if (entry != nullptr && item->m_cashValue3 < entry->m_count + count)
                    count = item->m_cashValue3 - entry->m_count;
            }
        }
        // A flag is used instead of an early return so that a refused drop still reaches the
        // message below.
        if (!refused) {
            if (const ITEM_RECORD* item = findItem())
                m_cart->SendMsg(this, UICashShopWnd_Cart::kMsgAdd, reinterpret_cast<intptr_t>(item), count);
        }
    }
    // Ends the drag whatever was decided above; an added branch must not return before this.
    mode->SendMsg(UIGameModeLink::kMsgEndItemDrag);
}

// ---- Messages ----

void UICashShopWnd::OnButton(UIWindow* sender, int32_t id) {
    switch (id) {
        case kCloseId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kTabId:
            ClickTab(sender);
            break;
        case kBuyId:
            Buy();
            break;
        case kChargeId:
            Charge();
            break;
        case kPrevPageId:
            // Previous on the first page stays on page 0.
            SetPage(std::max(m_currentPage - 1, 0));
            break;
        case kNextPageId:
            // On the last page this stays put. With no pages it gives min(1, -1) = -1, for which
            // ShowPage leaves all cells hidden.
            SetPage(std::min(m_currentPage + 1, m_pageCount - 1));
            break;
        case kSearchId:
            Search();
            break;
        case kEmptyCartId:
            EmptyCart();
            break;
        case kFirstPageId:
            SetPage(0);
            break;
        case kLastPageId:
            SetPage(m_pageCount - 1);
            break;
        case kRefreshId:
            // The same request OnCreate makes when the window opens.
            if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(kShopModeMsgLimitedList);
            break;
        default:
            break;
    }
}

intptr_t UICashShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case kMsgSearchEnter:
            // Enter counts as a search just when it comes from the search field; from elsewhere,
            // the free cash field included, it goes to the base class.
            if (sender == m_searchField && m_searchField != nullptr) {
                Search();
                return 0;
            }
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
        case kMsgClick:
            OnButton(sender, static_cast<int32_t>(a1));
            return 0;
        case kMsgRebuild:
            Rebuild();
            return 0;
        case kMsgAddToCart:
            // a1 is the address of an ITEM_RECORD and must stay valid during the call. One piece
            // is added, and the cart's answer is returned to the sender.
            if (m_cart != nullptr && a1 != 0)
                return m_cart->SendMsg(this, UICashShopWnd_Cart::kMsgAdd, a1, 1);
            return 0;
        case kMsgBuildBanners:
            BuildBanners();
            return 0;
        case kMsgFinishDrop:
            FinishDrop();
            return 0;
        case kMsgOpen:
        // Opening and a balance update are handled alike: a1 is the cash and a2 the free cash.
        case kMsgBalances:
            SetBalances(a1, a2);
            return 0;
        case kMsgCartTotal:
            // The total is kept as reported and not summed up here, so the cart has to send this
            // message after its contents change.
            m_cartTotal = a1;
            Invalidate();
            return 0;
        case kMsgSelectTab:
            SelectTab(static_cast<int32_t>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Frames and drawing ----

void UICashShopWnd::OnProcess() {
    if (m_searchField != nullptr) {
        // The colour is tested as well, so it is set once after the text changes and not again on
        // later frames.
        if (!IsPlaceholderText() && m_searchField->m_textColor != kShopBlack)
            m_searchField->SetTextColor(0, 0, 0, -1);
        // The hint returns when the field is empty and has lost the focus; while it has the focus
        // it stays empty, so the player can type without deleting the hint.
        if (m_searchField->GetText()[0] == '\0' && !m_searchField->HasFocus()) {
            m_searchField->SetText(MsgStr(kShopMsgStrSearchHint));
            m_searchField->SetTextColor(177, 177, 177, -1);
        }
    }
    if (m_freeCashField != nullptr && m_freeCashField->GetText()[0] == '\0') m_freeCashField->SetText("0");
    if (m_banner != nullptr) m_banner->OnProcess();
}

void UICashShopWnd::OnDraw() {
    const char* background = m_currentTab == kLimitedTab ? "img_shop_bg2.bmp" : "img_shop_bg.bmp";
    if (const CBitmapRes* back = LoadUIBitmap((kShopWndFolder + background).c_str()))
        DrawBitmap(0, 0, back, false);
    DrawTitleBar(false, MsgStr(kShopMsgStrTitle), 0);

    std::string page = "0 / 0";
    // The page is stored from 0 but shown from 1, so page 0 of 2 reads "1 / 2". The ^b marks are
    // tags for DrawTaggedLine.
    if (m_pageCount > 0) CheckedFormat(page, "^b%d^/b / %d", {m_currentPage + 1, m_pageCount});
    DrawTaggedLine(247, 494, page.c_str(), 43, kShopAlignCentre, 0, 12, kShopPageColour, 0);

    // The heading is drawn twice: first in black, one pixel right and down, then in white on top,
    // which gives it a shadow. Swapping the calls would put the shadow over the text.
    DrawTextCentered(538, 27, MsgStr(kShopMsgStrCartHeading), 185, 0, 14, kShopBlack, 1);
    DrawTextCentered(537, 26, MsgStr(kShopMsgStrCartHeading), 185, 0, 14, kShopWhite, 1);
    const std::string cash = std::to_string(m_cash);
    DrawTextRightAligned(627, 51, cash.c_str(), 0, 0, 12, kShopWhite, 1);

    const int32_t captions[3] = {kShopMsgStrFreeCash, kShopMsgStrFreeCashToSpend, kShopMsgStrCash};
    // The middle value is parsed from the field on each draw, so it shows what Buy would use:
    // unusable input appears as 0.
    const int64_t values[3] = {m_freeCash, FreeCashToSpend(), m_cash};
    for (int32_t row = 0; row < 3; ++row) {
        // The rows lie at y 434, 450 and 466; the free cash field at y 448 belongs to the second,
        // so moving the rows means moving the field.
        const int32_t y = 434 + 16 * row;
        DrawTextAt(550, y, MsgStr(captions[row]), 0, 0, 12, kShopBlack, 0, 0);
        const std::string value = std::to_string(values[row]) + " C";
        DrawTextRightAligned(708, y, value.c_str(), 0, 0, 12, kShopBlack, 0);
    }
    const std::string total = std::to_string(m_cartTotal) + " C";
    DrawTextCentered(552, 492, total.c_str(), 154, 0, 14, kShopWhite, 1);
}

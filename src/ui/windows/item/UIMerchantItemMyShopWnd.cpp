/*
 * Shows the player's own open shop, either vending (kind 0) or buying, and lets the player close
 * it. The goods, title and sale-sound flag live in the client state; the window copies the goods
 * on a refresh message and reads the title on a title message, so a change there shows up after
 * the matching message. Closing goes through game-mode requests and then deletes the window. A
 * shop marked as placed has its own close button and follows a different path from one opened
 * where the player stands. An optional countdown is drawn from a start stamp and a duration.
 */
#include "ui/windows/item/UIMerchantItemMyShopWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIMerchantItemLogWnd.h"
#include "ui/windows/item/UIMerchantShopCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kMyShopBoxChecked = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kMyShopBoxClear = "유저인터페이스\\checkbox_0.bmp";
constexpr int32_t kMyShopVendingTitle = 3237;
constexpr int32_t kMyShopBuyingTitle = 1734;
constexpr int32_t kMyShopVendingTitleLabel = 226;
constexpr int32_t kMyShopLimitText = 1735;
constexpr int32_t kMyShopVendingSoundLabel = 2642;
constexpr int32_t kMyShopBuyingSoundLabel = 2698;
constexpr int32_t kMyShopClosePlacedCaption = 2925;
constexpr int32_t kMyShopClosePlacedQuestion = 2926;
constexpr int32_t kMyShopOpenTimeText = 2927;
constexpr int32_t kMyShopOptionBalloon = 2757;
constexpr int32_t kMyShopBuyingBalloon = 1736;
constexpr uint32_t kMyShopRed = 0x0000FF;
constexpr uint32_t kMyShopBlack = 0x000000;
constexpr int32_t kMyShopAnswerYes = 172;

// Game-mode requests.
constexpr int32_t kMyShopModeCloseVending = 81;
constexpr int32_t kMyShopModeCloseBuying = 270;
constexpr int32_t kMyShopModeClosePlaced = 301;
constexpr int32_t kMyShopModeEndDeal = 40;

// The request is dropped silently when there is no game mode to receive it.
void MyShopRequest(int32_t message, intptr_t a1 = 0) {
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(message, a1);
}

}  // namespace

UIMerchantItemMyShopWnd::UIMerchantItemMyShopWnd(int32_t shopKind) : m_shopKind(shopKind) { m_barStyle = 1; }

UIMerchantItemMyShopWnd::~UIMerchantItemMyShopWnd() = default;

// ---- Creation, size and placement ----

void UIMerchantItemMyShopWnd::OnCreate(int32_t w, int32_t h) {
    const bool buying = m_shopKind != 0;
    // Only a buying shop gets the limit line, so m_limitText has to be tested for null wherever it
    // is used.
    if (buying) {
        m_limitText = new UIStaticText();
        m_limitText->Create(160, 15);
        m_limitText->Move(12, h - 26);
        // Shows a limit of 0 until a buy-limit message brings the real one.
        m_limitText->SetText(shopwnd::FormatMsg(kMyShopLimitText, {"0"}).c_str(), 0);
        AddChild(m_limitText);
    }
    m_titleText = new UIStaticText();
    m_titleText->Create(240, 15);
    m_titleText->Move(16, 2);
    m_titleText->SetText(MsgStr(buying ? kMyShopBuyingTitle : kMyShopVendingTitle), 0);
    AddChild(m_titleText);

    shopwnd::MakeShopGrip(*this, w, h, UIResizer::kBottomRight);
    shopwnd::MakeShopScrollBar(*this, w, h - kFrameHeight);

    m_saleSoundCheck = new UICheckBox();
    m_saleSoundCheck->Create(240, 12);
    m_saleSoundCheck->SetBitmapsAndLabel(kMyShopBoxChecked, kMyShopBoxClear,
                                         MsgStr(buying ? kMyShopBuyingSoundLabel : kMyShopVendingSoundLabel));
    m_saleSoundCheck->m_id = kSaleSoundBoxId;
    // The box starts from the shared flag, so the setting carries over from one shop window to the
    // next.
    m_saleSoundCheck->SetCheckSilent(IsSaleSoundOn() ? 1 : 0);
    AddChild(m_saleSoundCheck);

    m_controls[0] = shopwnd::MakeShopButton("btn_close", kCloseButtonId);
    AddChild(m_controls[0]);
    // Needs the box, the close button and the limit line to exist already, since controls that are
    // null are skipped.
    PlaceBottomControls();

    // The grid size is set before the refresh below, which updates the scroll range.
    m_columns = (w - kGridLeft) / kCellSize;
    m_visibleRows = (h - kFrameHeight) / kCellSize;
    SendMsg(this, kMsgRefresh);
}

// The sale-sound box, the close button and the buy-limit line follow the
// bottom edge.
void UIMerchantItemMyShopWnd::PlaceBottomControls() {
    // In a buying shop the box sits lower to leave room for the limit line. At height 200 the box
    // is at y 188 and the limit line at 174, while a vending shop has its box at 182.
    if (m_saleSoundCheck != nullptr) m_saleSoundCheck->Move(12, m_height - (m_shopKind == 0 ? 18 : 12));
    if (m_controls[0] != nullptr) m_controls[0]->Move(m_width - 61, m_height - 24);
    if (m_limitText != nullptr) m_limitText->Move(12, m_height - 26);
}

void UIMerchantItemMyShopWnd::ResizeFromGrip(int32_t width, int32_t height) {
    // The bottom controls are moved when the grid helper returns true, but the rectangle is
    // recorded in either case.
    if (merchantshop::ResizeSellerGrid(*this, width, height)) PlaceBottomControls();
    g_windowMgr.RecordWindowRect(this);
}

void UIMerchantItemMyShopWnd::SaveInfo() { shopwnd::SavePlacement(*this, m_placement); }

// Turns the window into that of a placed shop. Setting m_placedShop also changes what the ordinary
// close button does, because CloseShop then sends no close request, opens no log and saves no
// backup.
void UIMerchantItemMyShopWnd::AddShopButton() {
    m_placedShop = 1;
    auto* button = new UIBasicButton();
    button->Create(42, UIBasicButton::kDefaultHeight);
    button->SetText(42, MsgStr(kMyShopClosePlacedCaption));
    button->m_id = kClosePlacedShopButtonId;
    button->Move(m_width - 108, m_height - 24);
    AddChild(button);
    // The flag is in the client state, so the sound stays off after this window is gone until
    // something sets it again. The box is cleared to match before it is hidden.
    SetSaleSoundOn(false);
    if (m_saleSoundCheck != nullptr) {
        m_saleSoundCheck->SetCheckSilent(0);
        m_saleSoundCheck->SetShow(0);
    }
    Invalidate();
}

bool UIMerchantItemMyShopWnd::IsSaleSoundOn() { return GetClientState().m_saleSoundOn; }

void UIMerchantItemMyShopWnd::SetSaleSoundOn(bool on) { GetClientState().m_saleSoundOn = on; }

void UIMerchantItemMyShopWnd::SetOpenTime(int32_t duration) {
    // Stores the start time and the length, both in milliseconds, instead of an end time. A
    // duration of 0 means that no countdown is drawn.
    m_openStamp = platform::GetClock().TimeGetTime();
    m_openDuration = duration;
}

// ---- Messages ----

intptr_t UIMerchantItemMyShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                          intptr_t a3, intptr_t a4) {
    switch (message) {
        case kMsgClick:
            // Recorded before the click is handled, because handling it can delete this window.
            RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                              static_cast<int32_t>(a4));
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case kMsgGripResize:
            if (a1 == UIResizer::kBottomRight)
                ResizeFromGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgShopId:
            m_shopId = static_cast<int32_t>(a1);
            return 0;
        case kMsgPlacement:
            // The pointer is kept and handed to SavePlacement later, so the placement must outlive
            // the window. Null replaces an earlier pointer and applies nothing.
            m_placement = reinterpret_cast<WindowPlacement*>(a1);
            if (m_placement != nullptr) shopwnd::ApplyPlacement(*this, *m_placement, UIResizer::kBottomRight);
            return 0;
        case kMsgTitleLine:
            ShowTitleLine();
            return 0;
        case kMsgBuyLimit:
            SetBuyLimit(static_cast<int32_t>(a1));
            return 0;
        case kMsgRestore:
            // Checking that a2 is positive matters because a negative length would become a huge
            // size_t.
            if (a1 != 0 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMerchantItemMyShopWnd::OnClick(int32_t id) {
    switch (id) {
        case kCloseButtonId:
            CloseShop();
            return;
        case kSaleSoundBoxId:
            // Flips the shared flag; the box itself is not touched here.
            SetSaleSoundOn(!IsSaleSoundOn());
            return;
        case kClosePlacedShopButtonId:
            ClosePlacedShop();
            return;
        default:
            return;
    }
}

void UIMerchantItemMyShopWnd::Refresh() {
    // The list is rebuilt from scratch, so items no longer in the client state disappear and
    // repeated refreshes add no duplicates.
    m_items.clear();
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < state.GetMyShopItemCount(); ++n) {
        ITEM_RECORD item = state.GetMyShopItemByOrder(n);
        // An index of 0 marks an empty record, which is left out.
        if (item.m_index != 0) m_items.push_back(item);
    }
    Invalidate();
    UpdateScrollRange();
}

void UIMerchantItemMyShopWnd::ShowTitleLine() {
    if (m_titleText == nullptr) return;
    // A vending shop uses another label here than the title set at creation; a buying shop uses
    // the same text for both.
    const int32_t label = m_shopKind == 0 ? kMyShopVendingTitleLabel : kMyShopBuyingTitle;
    const std::string line =
        shopwnd::Format("%s : %s", {MsgStr(label), GetClientState().m_myShopTitle.c_str()});
    m_titleText->SetTextWithEllipsis(line.c_str());
}

void UIMerchantItemMyShopWnd::SetBuyLimit(int32_t limit) {
    if (m_limitText != nullptr) {
        const std::string grouped = shopwnd::GroupedNumber(limit);
        m_limitText->SetText(shopwnd::FormatMsg(kMyShopLimitText, {grouped.c_str()}).c_str(), 0);
        m_limitText->Move(12, m_height - 26);
    }
    // Stored even when there is no limit line to show it.
    m_buyLimit = limit;
}

// Closing a shop opened where the player stands shows its trade log in this
// window's place and saves the shop to the backup; a placed shop is closed
// on the server by its own button, so here only its windows close.
void UIMerchantItemMyShopWnd::CloseShop() {
    // Kind, position and the placed flag are copied first, because the window's members must not
    // be read once DeleteWindow has run.
    const bool placed = m_placedShop != 0;
    const int32_t kind = m_shopKind;
    const int32_t x = m_x;
    const int32_t y = m_y;
    if (!placed) {
        // The shop is closed before the deal is ended, and both requests go out before the window
        // is deleted.
        MyShopRequest(kind == 0 ? kMyShopModeCloseVending : kMyShopModeCloseBuying);
        MyShopRequest(kMyShopModeEndDeal);
        g_windowMgr.DeleteWindow(WindowId());
        const int32_t logId =
            kind == 0 ? UIMerchantItemLogWnd::kSaleLogWindowId : UIMerchantItemLogWnd::kPurchaseLogWindowId;
        if (UIWindow* log = g_windowMgr.MakeWindow(logId)) {
            // The log gathers its lines while hidden, so it has to be shown explicitly before it
            // takes over this window's position.
            log->SetShow(1);
            log->Move(x, y);
        }
    } else {
        g_windowMgr.DeleteWindow(WindowId());
        MyShopRequest(kMyShopModeEndDeal);
    }
    CClientState& state = GetClientState();
    // The backup is requested while the shop's item list is still filled; the next line empties it
    // for both kinds of close.
    if (!placed) state.m_storeInfoBackup.RequestSave(kind);
    state.ClearMyShopItemList();
}

void UIMerchantItemMyShopWnd::ClosePlacedShop() {
    // An answer other than yes leaves the shop and the window as they are.
    if (g_windowMgr.ModalMsgBox(MsgStr(kMyShopClosePlacedQuestion), 2) != kMyShopAnswerYes) return;
    // The shop id tells the game mode which placed shop to close, and it is read before the window
    // is deleted.
    MyShopRequest(kMyShopModeClosePlaced, m_shopId);
    MyShopRequest(kMyShopModeEndDeal);
    g_windowMgr.DeleteWindow(WindowId());
}

// ---- Replay state ----

std::vector<uint8_t> UIMerchantItemMyShopWnd::GetSaveData() {
    // Just the markers for the shop's kind are written. Goods and title are not part of the
    // snapshot, as Restore takes them from the client state again.
    return m_shopKind == 0 ? shopwnd::EmptySnapshot(kVendingSnapshotBegin, kVendingSnapshotEnd)
                           : shopwnd::EmptySnapshot(kBuyingSnapshotBegin, kBuyingSnapshotEnd);
}

void UIMerchantItemMyShopWnd::Restore(const uint8_t* bytes, size_t length) {
    const std::vector<shopwnd::SnapshotBlock> blocks = shopwnd::ReadSnapshotBlocks(bytes, length);
    if (blocks.empty()) return;
    // Either kind's begin marker is accepted, whatever kind this window has.
    if (blocks[0].tag != kVendingSnapshotBegin && blocks[0].tag != kBuyingSnapshotBegin) return;
    for (size_t n = 1; n < blocks.size(); ++n) {
        const shopwnd::SnapshotBlock& block = blocks[n];
        // The end marker triggers the refresh and the title, so blocks that stop without one leave
        // the goods and the title line unchanged.
        if (block.tag == kVendingSnapshotEnd || block.tag == kBuyingSnapshotEnd) {
            SendMsg(this, kMsgRefresh);
            SendMsg(this, kMsgTitleLine);
            return;
        }
        // The buy limit is a 32-bit value; a block of another size is passed over.
        if (block.tag == kBuyLimitSnapshotTag && block.payload.size() == 4) {
            const auto& p = block.payload;
            // The bytes are little-endian: 40 42 0F 00 gives 1,000,000.
            const auto limit =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
            SendMsg(this, kMsgBuyLimit, limit);
        }
    }
}

// ---- Drawing ----

void UIMerchantItemMyShopWnd::OnProcess() { Invalidate(); }

void UIMerchantItemMyShopWnd::OnDraw() {
    // The base drawing goes first so that the countdown lands on top of it.
    UIItemBaseWnd::OnDraw();
    if (m_openDuration != 0) DrawOpenTime();
}

void UIMerchantItemMyShopWnd::DrawOpenTime() {
    const uint32_t now = platform::GetClock().TimeGetTime();
    // Unsigned arithmetic keeps the result right when the millisecond clock wraps. A stamp of
    // 0xFFFFFF00 with duration 1000 and a current time of 0x100 leaves 488, as 512 have passed.
    // The signed cast turns an overrun into a negative value, which holds while the distance stays
    // under 2^31 milliseconds, about 24 days.
    const auto left = static_cast<int32_t>(m_openStamp + static_cast<uint32_t>(m_openDuration) - now);
    if (left <= 0) return;
    // Splits the remainder into days, hours, minutes and seconds: 93,784,000 ms gives 1, 2, 3 and
    // 4.
    const std::string text =
        shopwnd::FormatMsg(kMyShopOpenTimeText,
                           {left / 86'400'000, left / 3'600'000 % 24, left / 60'000 % 60, left / 1000 % 60});
    const uint32_t colour = left <= kLastMinuteMs ? kMyShopRed : kMyShopBlack;
    if (m_shopKind == 0) {
        DrawTextAt(20, m_height - 20, text.c_str(), 0, 0, 12, colour, 1, 0);
    } else {
        DrawTextAt(12, m_height - 12, text.c_str(), 0, 0, 11, colour, 1, 0);
    }
}

// ---- Mouse ----

void UIMerchantItemMyShopWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses below the title bar are swallowed, so the frame's handling sees just those on the
    // title.
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMerchantItemMyShopWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    // GetItemAt returns a record by value; index 0 means that there is no item under the point.
    if (item.m_index != 0) shopwnd::ShowItemInfo(this, item, 0);
}

void UIMerchantItemMyShopWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    const std::string name = item.GetDisplayName();
    const std::string price = shopwnd::GroupedNumber(item.m_salePrice);
    std::string text;
    // The argument order differs between the texts: buying passes name, price and count, while
    // vending with options passes name, option count and price. Other vending items get a fixed
    // format with name and price.
    if (m_shopKind != 0) {
        text = shopwnd::FormatMsg(kMyShopBuyingBalloon, {name.c_str(), price.c_str(), item.m_count});
    } else if (item.m_identified != 0 && item.m_optionCount > 0) {
        text = shopwnd::FormatMsg(kMyShopOptionBalloon, {name.c_str(), item.m_optionCount, price.c_str()});
    } else {
        text = shopwnd::Format("%s %s Zido", {name.c_str(), price.c_str()});
    }
    shopwnd::ShowRowBalloon(*this, x, y, text, item);
}

/*
 * Runs the inventory window, a grid of the carried items split over tabs, and turns mouse actions
 * on it into requests. Refresh copies the matching items from the client state into m_items, and
 * drawing, hovering and clicking work on that copy. Using, equipping and moving items changes
 * nothing in the list here: the action goes to the game mode, to another window or out as a
 * packet. Moves between windows pass through the mode's drag record, which must be filled before a
 * request reads it and is ended after. The lock, comparison and sort options live in the client
 * state, so they outlast the window.
 */
#include "ui/windows/item/UIItemWnd.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/CSnapMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/basic/UINpcTextEditDialogWnd.h"
#include "ui/windows/feature1/UIQuoroComposeWnd.h"
#include "ui/windows/feature1/UIRefiningWnd.h"
#include "ui/windows/item/UINoticeMessageBox_LockSellItem.h"

namespace {

constexpr const char* kInvDropLockOn = "유저인터페이스\\inventory\\item_drop_lock_on.bmp";
constexpr const char* kInvDropLockOff = "유저인터페이스\\inventory\\item_drop_lock_off.bmp";
constexpr const char* kInvCompareOn = "유저인터페이스\\inventory\\item_compare_on.bmp";
constexpr const char* kInvCompareOff = "유저인터페이스\\inventory\\item_compare_off.bmp";
constexpr const char* kInvNumberIcon = "유저인터페이스\\inventory\\icon_num.bmp";
constexpr const char* kInvDealLockOnNormal = "유저인터페이스\\inventory\\bt_itemdeal_lock_on.bmp";
constexpr const char* kInvDealLockOnNormalToggled = "유저인터페이스\\inventory\\bt_itemDeal_lock_on.bmp";
constexpr const char* kInvDealLockOnOver = "유저인터페이스\\inventory\\bt_itemDeal_lock_on_over.bmp";
constexpr const char* kInvDealLockOnPress = "유저인터페이스\\inventory\\bt_itemDeal_lock_on_press.bmp";
constexpr const char* kInvDealLockOff = "유저인터페이스\\inventory\\bt_itemDeal_lock_off.bmp";
constexpr const char* kInvDealLockOver = "유저인터페이스\\inventory\\bt_itemDeal_lock_over.bmp";
constexpr const char* kInvDealLockPress = "유저인터페이스\\inventory\\bt_itemDeal_lock_press.bmp";
constexpr const char* kInvSortNormal = "유저인터페이스\\inventory\\bt_sort.bmp";
constexpr const char* kInvSortOver = "유저인터페이스\\inventory\\bt_sort_over.bmp";
constexpr const char* kInvSortPress = "유저인터페이스\\inventory\\bt_sort_press.bmp";

// Tab captions and tooltips (message table).
constexpr int32_t kInvTabCaptions[UIItemWnd::kTabCount] = {1465, 2050, 1471, 2051};
constexpr uint32_t kInvFirstTabColour = 0xFFDECE;
constexpr int32_t kInvMsgDropLockTip = 2843;
constexpr int32_t kInvMsgCompareTip = 2842;
constexpr int32_t kInvMsgNumberTip = 3560;
constexpr int32_t kInvMsgDealLockTip = 2952;
constexpr int32_t kInvMsgSortTip = 3007;
// Texts the mouse actions show.
constexpr int32_t kInvMsgConfirmSpecialUse = 2373;
constexpr int32_t kInvMsgConfirmType18Use = 1226;
constexpr int32_t kInvMsgNoMagnifier = 2735;
constexpr int32_t kInvMsgHoverWithOptions = 2551;
constexpr int32_t kInvMsgHover = 183;

// Windows the inventory asks or feeds.
constexpr int32_t kInvItemInfoWnd = 12;
constexpr int32_t kInvCountWnd = 15;
constexpr int32_t kInvNpcDialogWnd = 16;
constexpr int32_t kInvNpcChoiceWnd = 17;
constexpr int32_t kInvTradeWnd = 31;
constexpr int32_t kInvStorageWnd = 33;
constexpr int32_t kInvCartWnd = 40;
constexpr int32_t kInvMailComposeWnd = 264;
constexpr int32_t kInvRefiningWnd = 295;
constexpr int32_t kInvMakeTargetProcessWnd = 80;
constexpr int32_t kInvProcessMsgGiveBackMaterial = 75;
constexpr int32_t kInvMenuIconWnd = 307;

// Count window purpose for a move into the inventory.
constexpr int32_t kInvCountPurposeInventory = 6;
constexpr int32_t kInvCountMsgPurpose = 13;
constexpr int32_t kInvMailMsgTakeItem = 104;
constexpr int32_t kInvRefiningMsgItem = 23;
constexpr int32_t kInvMenuIconMsgClearMark = 271;
constexpr int32_t kInvMenuIconInventoryMark = 179;

// Items with a use of their own.
constexpr int32_t kInvConfirmedUseItemId = 12802;
constexpr int32_t kInvMagnifierIds[] = {611, 12325};
constexpr int32_t kInvStatusBlocksType18 = 4;

// Focused edit ids that take an item link on Shift + click.
constexpr int32_t kInvChatEditIds[] = {475, 478, 479};

// The low byte is red, as in the held count's warning colour.
constexpr uint32_t kInvChatRed = 0x0000FF;
constexpr int32_t kInvDealLockNoticeDy = 50;

bool InventoryKeyHeld(uint32_t key) { return platform::GetKeyboardState().IsKeyHeld(key); }


// Sends a request to the current mode (the game mode while playing).
void SendInventoryRequest(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    // With no current mode the request is dropped without a sign to the caller.
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2);
}

// A message-table text formatted with its arguments; the text itself when
// the arguments do not fit it.
std::string FormatInventoryText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text = MsgStr(id);
    return text;
}

// Writes the packet id, the item index and, if flag isn't null, one more byte, then fits the
// result to the size registered for the id. Without a flag 4 bytes are written, with one 5; a
// longer registered size is filled up with zeros and a shorter one cuts the end off.
void SendInventoryPacket(uint16_t packetId, int16_t index, const uint8_t* flag) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(packetId);
    writer.U16(static_cast<uint16_t>(index));
    if (flag != nullptr) writer.U8(*flag);
    std::vector<uint8_t> bytes = writer.Bytes();
    const int32_t length = connection->GetPacketSize(packetId);
    // An id without a positive registered size sends nothing.
    if (length <= 0) return;
    bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}

UIBitmapButton* MakeInventoryButton(const char* normal, const char* hover, const char* pressed) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(normal, UIButton::kStateNormal);
    button->SetBitmapName(hover, UIButton::kStateHover);
    button->SetBitmapName(pressed, UIButton::kStatePressed);
    // The largest bitmap sets the button's size, so all three names must be given before Create.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    return button;
}

bool IsInventoryTypeOf(int32_t type, std::initializer_list<int32_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

UIItemWnd::UIItemWnd() = default;

UIItemWnd::~UIItemWnd() = default;

bool UIItemWnd::WantsFullRedraw() { return true; }

void UIItemWnd::OnDestroy() {}

void UIItemWnd::OnProcess() {
    // The notice exists only between locking and its removal, so the pointer is null for much of
    // the window's life.
    if (m_lockNotice != nullptr) m_lockNotice->OnProcess();
}

// ---- Creation ----

void UIItemWnd::OnCreate(int32_t w, int32_t h) {
    CreateCornerGripAndScrollBar(w, h);
    m_baseButton = MakeBaseButton();
    m_miniButton = MakeMiniButton("Ctrl+E", 0);
    m_closeButton = MakeCloseButton("Alt+E", 0);

    // The full height is kept apart from the current one because minimising shrinks m_height, and
    // ToggleMinimised needs a height to return to.
    m_fullHeight = h;
    m_columns = (w - kGridLeft) / kCellSize;
    m_visibleRows = (h - kFrameHeight) / kCellSize;
    // The first fill runs before the tabs exist. Refresh relies on m_tab alone and doesn't touch
    // m_tabs.
    SendMsg(this, kMsgRefresh);

    m_tabs = new UITabControl();
    UITabControl::Style style;
    style.orientation = UITabControl::kVerticalLeft;
    style.thickness = 17;
    style.margin = 10;
    style.equalExtents = 1;
    style.noFill = 0;
    style.renamable = 1;
    m_tabs->Create(style);
    m_tabs->Move(3, 18);
    // The order of the captions gives the tab numbers that arrive with kMsgTabSelected and that
    // BelongsToTab compares.
    for (int32_t caption : kInvTabCaptions) m_tabs->AddTab(MsgStr(caption));
    m_tabs->m_tabFillColours[0] = static_cast<int32_t>(kInvFirstTabColour);
    AddChild(m_tabs);

    const CClientState& state = GetClientState();
    m_dropLockBox = new UICheckBox();
    m_dropLockBox->Create(14, 11);
    m_dropLockBox->SetBitmaps(kInvDropLockOn, kInvDropLockOff);
    m_dropLockBox->SetCheckSilent(state.m_bLockItemDropFromItemWnd != 0 ? 1 : 0);
    m_dropLockBox->SetToolTip(MsgStr(kInvMsgDropLockTip));
    AddChild(m_dropLockBox);

    m_compareBox = new UICheckBox();
    m_compareBox->Create(12, 12);
    m_compareBox->SetBitmaps(kInvCompareOn, kInvCompareOff);
    m_compareBox->m_id = kCompareId;
    m_compareBox->SetCheckSilent(state.m_itemCompareOption != 0 ? 1 : 0);
    m_compareBox->SetToolTip(MsgStr(kInvMsgCompareTip));
    AddChild(m_compareBox);

    m_numButton = MakeInventoryButton(kInvNumberIcon, kInvNumberIcon, kInvNumberIcon);
    m_numButton->m_id = kNumberId;
    m_numButton->SetToolTip(MsgStr(kInvMsgNumberTip));
    AddChild(m_numButton);

    // The lock is kept in the client state, so a new window has to start with the picture that
    // fits it. The notice isn't made here, which is why the other methods test m_lockNotice for
    // null.
    const bool dealLocked = state.m_favouriteDealLock != 0;
    m_dealLockButton = MakeInventoryButton(dealLocked ? kInvDealLockOnNormal : kInvDealLockOff,
                                           kInvDealLockOver, kInvDealLockPress);
    m_dealLockButton->m_id = kDealLockId;
    m_dealLockButton->SetToolTip(MsgStr(kInvMsgDealLockTip));
    AddChild(m_dealLockButton);

    m_sortButton = MakeInventoryButton(kInvSortNormal, kInvSortOver, kInvSortPress);
    m_sortButton->m_id = kSortId;
    m_sortButton->SetToolTip(MsgStr(kInvMsgSortTip));
    AddChild(m_sortButton);

    // Called at the end because it skips controls that are still null; an earlier call would leave
    // the later ones unplaced.
    PlaceBottomControls();
}

// Places the bottom row by distance from the lower edge, so it has to run again after the grip
// changes the height.
void UIItemWnd::PlaceBottomControls() {
    if (m_dropLockBox != nullptr) m_dropLockBox->Move(79, m_height - 16);
    if (m_compareBox != nullptr) m_compareBox->Move(103, m_height - 17);
    if (m_numButton != nullptr) m_numButton->Move(23, m_height - 17);
    if (m_dealLockButton != nullptr) m_dealLockButton->Move(124, m_height - 19);
    if (m_lockNotice != nullptr) m_lockNotice->Move(30, m_height - kInvDealLockNoticeDy);
    if (m_sortButton != nullptr) m_sortButton->Move(157, m_height - 19);
}

// ---- The list ----

bool UIItemWnd::BelongsToTab(int32_t type) const {
    switch (m_tab) {
        case 0:
            if (m_filterItems == 3) return IsInventoryTypeOf(type, {0, 1, 2, 18});
            if (m_filterItems == 0) return type == 0;
            if (m_filterItems == 2) return type == 1 || type == 2;
            return false;
        case 1:
            if (m_filterEquip == 3) return IsInventoryTypeOf(type, {4, 5, 8, 9, 11, 12, 13, 14, 15});
            if (m_filterEquip == 0) return IsInventoryTypeOf(type, {5, 8, 9});
            if (m_filterEquip == 1) return IsInventoryTypeOf(type, {4, 11, 12, 13, 14});
            return false;
        case 2:
            return m_filterEtc == 4 && IsInventoryTypeOf(type, {3, 6, 7, 10, 16, 17, 19});
        default:
            return false;
    }
}

// Gives the rank of a type in the sorted favourites, lower first. Type 18 gets 1 and so comes
// before type 4, which gets 2. An unlisted type gets 10 and goes to the end.
int32_t UIItemWnd::FavouriteSortGroup(int32_t type) {
    if (IsInventoryTypeOf(type, {0, 1, 2})) return 0;
    if (type == 18) return 1;
    if (IsInventoryTypeOf(type, {4, 11, 12, 13, 14})) return 2;
    if (IsInventoryTypeOf(type, {5, 8, 9, 15})) return 3;
    if (IsInventoryTypeOf(type, {10, 16, 17, 19})) return 4;
    if (type == 6) return 5;
    if (type == 3 || type == 7) return 6;
    return 10;
}

// Rebuilds m_items for the current tab in the client state's order. Once the favourites have been
// sorted, that tab is loaded through LoadFavourites instead, so a refresh doesn't undo the sort.
void UIItemWnd::Refresh() {
    const CClientState& state = GetClientState();
    if (m_tab == kFavouritesTab && state.m_favouritesSorted != 0) {
        LoadFavourites();
        return;
    }
    m_items.clear();
    const int32_t count = state.GetItemCount();
    for (int32_t i = 0; i < count; ++i) {
        ITEM_RECORD item = state.GetItemByOrder(i);
        // Index 0 marks an empty record.
        if (item.m_index == 0) continue;
        // A favourite shows only on the favourites tab, even if its type belongs to another one,
        // so an item never stands on two tabs.
        const bool listed = IsFavourite(item) ? m_tab == kFavouritesTab : BelongsToTab(item.m_type);
        if (listed) m_items.push_back(std::move(item));
    }
    Invalidate();
    UpdateScrollRange();
}

// Lists the marked items by type group and then by name. Names are built once for each item,
// before sorting, rather than in every comparison. The sort is stable, so items with the same
// group and name keep the client state's order. A type 2 item named "b" comes before a type 4 item
// named "a", because the group decides first.
void UIItemWnd::LoadFavourites() {
    const CClientState& state = GetClientState();
    std::vector<std::pair<std::string, ITEM_RECORD>> named;
    const int32_t count = state.GetItemCount();
    for (int32_t i = 0; i < count; ++i) {
        ITEM_RECORD item = state.GetItemByOrder(i);
        if (item.m_index == 0 || item.m_flag != 1) continue;
        std::string name = item.GetDisplayName();
        named.emplace_back(std::move(name), std::move(item));
    }
    // std::string orders bytes as unsigned characters, a proper prefix first.
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        const int32_t groupA = FavouriteSortGroup(a.second.m_type);
        const int32_t groupB = FavouriteSortGroup(b.second.m_type);
        if (groupA != groupB) return groupA < groupB;
        return a.first < b.first;
    });
    m_items.clear();
    for (auto& entry : named) m_items.push_back(std::move(entry.second));
    Invalidate();
    UpdateScrollRange();
}

// Points over the scroll bar's strip and points outside the cells give a default record, whose
// index 0 tells callers that nothing was hit.
ITEM_RECORD UIItemWnd::GetItemAt(int32_t x, int32_t y) const {
    if (x >= m_width - kScrollBarArea) return ITEM_RECORD();
    const int32_t cell = CellAt(x, y, true);
    return cell < 0 ? ITEM_RECORD() : GetItemByPos(PositionOfCell(cell));
}

// ---- Placement, size and closing ----

void UIItemWnd::ApplyPlacement(ItemWndPlacement* placement) {
    m_placement = placement;
    if (placement == nullptr) return;
    if (!placement->IsValid()) placement->SetDefault();
    // The window is first sized to its full height, not to the saved current one, so that
    // m_fullHeight is right before any minimising.
    SendMsg(this, kMsgGripResize, UIResizer::kBottomRight, placement->w, placement->orgHeight);
    m_tab = placement->curTab;
    // The filters go to the values that show everything, whatever the record holds in its radio
    // fields.
    m_filterItems = 3;
    m_filterEquip = 3;
    m_filterEtc = 4;
    if (m_tabs != nullptr) m_tabs->m_selectedTab = m_tab;
    Invalidate();
    Refresh();
    // Different heights mean the window was saved minimised. It stands at its full height here, so
    // one click on the mini button's id brings it back to that state.
    if (placement->h != placement->orgHeight) SendMsg(this, kMsgClick, kMiniButtonId);
    Move(placement->x, placement->y);
}

void UIItemWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
    // Both heights are stored: comparing them is how ApplyPlacement tells a minimised window from
    // an open one.
    m_placement->orgHeight = m_fullHeight;
    m_placement->curTab = m_tab;
    m_placement->curRadio1 = m_filterItems;
    m_placement->curRadio2 = m_filterEquip;
    m_placement->curRadio3 = m_filterEtc;
}

// Snaps a dragged size to whole cells, lays out the controls and records the result. The new
// height becomes the full height even when nothing changed, so a resize always ends the minimised
// state's claim on the old value.
void UIItemWnd::ResizeFromGrip(int32_t width, int32_t height) {
    const int32_t tabsHeight = m_tabs != nullptr ? m_tabs->m_height : 0;
    // The grip's limits come first, then a floor that keeps the whole tab strip visible. That
    // floor wins even over the maximum.
    const int32_t clamped =
        std::max(std::clamp(height, kMinGripHeight, kMaxGripHeight), tabsHeight + kFrameHeight);
    // Only the part beyond the tabs is rounded down to cells. Suppose the tabs are 256 high, the
    // frame 40 and a cell 32: a clamped height of 330 leaves 34, which is one cell, so the rows
    // take 288 and the window becomes 328.
    const int32_t rowsPixels = tabsHeight + (clamped - tabsHeight - kFrameHeight) / kCellSize * kCellSize;
    const int32_t newHeight = rowsPixels + kFrameHeight;
    const int32_t newWidth = SnapGripWidth(width);
    if (newWidth != m_width || newHeight != m_height) {
        Resize(newWidth, newHeight);
        m_columns = (newWidth - kGridLeft) / kCellSize;
        m_visibleRows = rowsPixels / kCellSize;
        PlaceGripAndScrollBar();
        UpdateScrollRange();
        Invalidate();
        if (m_baseButton != nullptr) m_baseButton->Move(3, 3);
        if (m_miniButton != nullptr) m_miniButton->Move(m_width - 28, 3);
        if (m_closeButton != nullptr) m_closeButton->Move(m_width - 14, 3);
    }
    m_fullHeight = m_height;
    g_windowMgr.RecordWindowRect(this);
    PlaceBottomControls();
}

// The height itself is the state: equal to the title height means minimised. The full height must
// be saved before the shrinking Resize, or it would be lost.
void UIItemWnd::ToggleMinimised() {
    const int32_t before = m_height;
    if (m_height == kTitleHeight) {
        Resize(m_width, m_fullHeight);
    } else {
        m_fullHeight = m_height;
        Resize(m_width, kTitleHeight);
    }
    g_windowMgr.RecordWindowRect(this);
    g_windowMgr.BringToTop(this);
    // Windows snapped to this one follow by the change in height, which is negative when
    // shrinking: going from 300 down to a title height of 17 would move them by -283.
    if (m_height != before) CSnapMgr::GetInstance().MoveLinkedWindows(this, 0, m_height - before, 3);
}

void UIItemWnd::OnWindowClosed(int32_t /*flag*/) {
    CClientState& state = GetClientState();
    // The client state keeps the new mark in two places: the mark the game
    // mode sets when an item arrives, and the packets' mark byte.
    if (!m_items.empty()) {
        state.ClearItemNewMarks();
        const int32_t count = state.GetItemCount();
        for (int32_t i = 0; i < count; ++i) state.ClearItemNewMark(state.GetItemByOrder(i).m_index);
    }
    // The list holds copies, so their marks have to be cleared separately.
    for (ITEM_RECORD& item : m_items) item.m_newMark = 0;
    if (UIWindow* menu = g_windowMgr.GetWindow(kInvMenuIconWnd)) {
        menu->SendMsg(this, kMsgClick, kInvMenuIconMsgClearMark, kInvMenuIconInventoryMark);
    }
}

// ---- Deal lock ----

bool UIItemWnd::DealLockShown() const {
    return m_tab == kFavouritesTab && GetClientState().m_favouriteDealLock != 0;
}

void UIItemWnd::RemoveLockNotice() {
    if (m_lockNotice == nullptr) return;
    UINoticeMessageBox_LockSellItem* notice = m_lockNotice;
    // The member is cleared before the child is removed, so no method called meanwhile can find it
    // pointing at the removed notice.
    m_lockNotice = nullptr;
    RemoveChild(notice, 1);
    Invalidate();
}

// Flips the lock in the client state and swaps the three button pictures with it. The button is
// used without a null test, so this must not run before OnCreate. Unlocking also works when no
// notice exists, since RemoveLockNotice returns early.
void UIItemWnd::ToggleDealLock() {
    CClientState& state = GetClientState();
    if (state.m_favouriteDealLock != 0) {
        RemoveLockNotice();
        state.m_favouriteDealLock = 0;
        m_dealLockButton->SetBitmapName(kInvDealLockOff, UIButton::kStateNormal);
        m_dealLockButton->SetBitmapName(kInvDealLockOver, UIButton::kStateHover);
        m_dealLockButton->SetBitmapName(kInvDealLockPress, UIButton::kStatePressed);
    } else {
        // The notice may still be there, and a second one would leave the first without a pointer.
        if (m_lockNotice == nullptr) {
            m_lockNotice = new UINoticeMessageBox_LockSellItem();
            m_lockNotice->Create(UINoticeMessageBox_LockSellItem::kWidth,
                                 UINoticeMessageBox_LockSellItem::kHeight);
            m_lockNotice->Move(30, m_height - kInvDealLockNoticeDy);
            AddChild(m_lockNotice);
        }
        state.m_favouriteDealLock = 1;
        m_dealLockButton->SetBitmapName(kInvDealLockOnNormalToggled, UIButton::kStateNormal);
        m_dealLockButton->SetBitmapName(kInvDealLockOnOver, UIButton::kStateHover);
        m_dealLockButton->SetBitmapName(kInvDealLockOnPress, UIButton::kStatePressed);
    }
    m_dealLockButton->Invalidate();
    Invalidate();
}

// ---- Messages ----

void UIItemWnd::OnClick(UIWindow* sender, int32_t id) {
    CClientState& state = GetClientState();
    switch (id) {
        case kCloseButtonId:
            // The lock notice sends the same id as the window's own close button, so only the
            // sender tells whether to drop the notice or close the inventory.
            if (sender != nullptr && sender == m_lockNotice) {
                RemoveLockNotice();
            } else {
                g_windowMgr.DeleteWindow(kWindowId);
            }
            return;
        case kMiniButtonId:
            ToggleMinimised();
            return;
        case kDropLockId:
            state.m_bLockItemDropFromItemWnd = state.m_bLockItemDropFromItemWnd != 0 ? 0 : 1;
            return;
        case kCompareId:
            // The option is copied from the box rather than flipped, so the two can't drift apart.
            // The global flag repeats it and must be changed together with it.
            state.m_itemCompareOption = m_compareBox != nullptr && m_compareBox->m_state != 0 ? 1 : 0;
            g_showItemComparison = state.m_itemCompareOption != 0;
            return;
        case kSortId:
            if (m_tab != kFavouritesTab) return;
            // The flag stays set after the click, which makes later calls to Refresh keep the
            // sorted order.
            state.m_favouritesSorted = 1;
            LoadFavourites();
            return;
        case kDealLockId:
            ToggleDealLock();
            return;
        case kNumberId:
            SendInventoryRequest(kModeNumberButton);
            return;
        default:
            return;
    }
}

// Brings the dragged item into the inventory with the request that fits its source. Equipment and
// costumes share a message and differ in the last argument, 0 or 1. Mail has no request of its
// own: the compose window gets the item, and if it is closed nothing happens. Other sources only
// end the drag.
void UIItemWnd::TakeDraggedItem() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    switch (drag.Source()) {
        case kDragEquipment:
            mode->SendMsg(kModeTakeOff, drag.Aux(), 0);
            break;
        case kDragCostume:
            mode->SendMsg(kModeTakeOff, drag.Aux(), 1);
            break;
        case kDragStorage:
            mode->SendMsg(kModeFromStorage, drag.ItemIndex(), drag.Count());
            break;
        case kDragCart:
            mode->SendMsg(kModeFromCart, drag.ItemIndex(), drag.Count());
            break;
        case kDragSwapEquip:
            mode->SendMsg(kModeTakeOffSwapSet, drag.Aux(), 0);
            break;
        case kDragSwapCostume:
            mode->SendMsg(kModeTakeOffSwapSet, drag.Aux(), 1);
            break;
        case kDragMail:
            if (UIWindow* mail = g_windowMgr.GetWindow(kInvMailComposeWnd)) {
                mail->SendMsg(this, kInvMailMsgTakeItem, drag.ItemIndex(), drag.Count());
            }
            break;
        default:
            break;
    }
    // This comes last because the requests above read the drag record that it ends.
    mode->SendMsg(kModeEndDrag);
}

intptr_t UIItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                            intptr_t a4) {
    switch (message) {
        case kMsgClick:
            OnClick(sender, static_cast<int32_t>(a1));
            return 0;
        case kMsgGripResize:
            if (a1 == UIResizer::kBottomRight)
                ResizeFromGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgTabSelected:
            m_tab = static_cast<int32_t>(a1);
            Refresh();
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgPlacement:
            // The message carries the base type, so the cast checks the kind of record. A
            // different kind gives null, which ApplyPlacement takes as no record and detaches the
            // old one.
            ApplyPlacement(dynamic_cast<ItemWndPlacement*>(reinterpret_cast<WindowPlacement*>(a1)));
            return 0;
        case kMsgTakeDraggedItem:
            TakeDraggedItem();
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Mouse ----

void UIItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    // No drag or link may start while a replay has the interface locked.
    if (CReplayMgr::GetInstance().IsInterfaceLocked()) return;
    const ITEM_RECORD shown = GetItemAt(x, y);
    if (shown.m_index == 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The item is read again by its index, so the drag carries the client state's count and not
    // the possibly older copy in the list.
    const ITEM_RECORD item = GetClientState().GetItemByIndex(shown.m_index);
    mode->BeginItemDrag(kDragInventory, item, item.m_count, -1);
    // A link is added on top of the drag that has already begun. Unidentified items give no link.
    if (InventoryKeyHeld(platform::VK_SHIFT) && item.m_identified != 0) InsertItemLink(item);
}

// The focused edit's id chooses where the link goes: the mail body, the NPC
// text dialog or one of the chat edits.
void UIItemWnd::InsertItemLink(const ITEM_RECORD& item) {
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    if (focus == nullptr) return;
    if (focus->m_id == UIQuoroComposeWnd::kBodyId) {
        auto* compose = dynamic_cast<UIQuoroComposeWnd*>(g_windowMgr.GetWindow(UIQuoroComposeWnd::kWindowId));
        if (compose != nullptr) compose->InsertItemLink(item);
        return;
    }
    if (focus->m_id == UINpcTextEditDialogWnd::kEditId) {
        auto* npcText = dynamic_cast<UINpcTextEditDialogWnd*>(g_windowMgr.GetWindow(UINpcTextEditDialogWnd::kWindowId));
        if (npcText != nullptr) npcText->AddItemLink(item);
        return;
    }
    // Other focused edits are passed over. The id alone doesn't prove the control's type, so the
    // cast below checks it as well.
    if (std::find(std::begin(kInvChatEditIds), std::end(kInvChatEditIds), focus->m_id) ==
        std::end(kInvChatEditIds))
        return;
    if (auto* chatEdit = dynamic_cast<UIChatEditCtrl*>(focus)) chatEdit->AddItemLink(&item);
}

void UIItemWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y <= kTitleHeight - 1) {
        SendMsg(this, kMsgClick, kMiniButtonId);
        return;
    }
    // Shift + click inserts an item link, so a fast second click with Shift held must not use the
    // item as well.
    if (InventoryKeyHeld(platform::VK_SHIFT)) return;
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    UseOrEquip(item);
}

// Picks the action by type, and the first match decides: direct use, use after a question, type 6
// use, the separate equip message, and then ordinary equipment. The later tests rely on the
// earlier branches having returned.
void UIItemWnd::UseOrEquip(const ITEM_RECORD& item) {
    const int32_t type = item.m_type;
    if (IsInventoryTypeOf(type, {0, 1, 2})) {
        // The question is asked for this one item id only, because the right side of && runs only
        // when the id matches. Answer 173 stops the use, and any other answer goes on.
        if (ItemIdOf(item) == kInvConfirmedUseItemId &&
            g_windowMgr.ModalMsgBox(MsgStr(kInvMsgConfirmSpecialUse), 2) == 173) {
            return;
        }
        SendInventoryRequest(kModeUseItem, item.m_index);
        return;
    }
    if (type == 18) {
        // A negative status value refuses the use before the question is asked.
        if (GetClientState().GetStatusValue(kInvStatusBlocksType18) < 0) return;
        const std::string name = item.GetDisplayName();
        const std::string question = FormatInventoryText(kInvMsgConfirmType18Use, {name.c_str()});
        // Here only answer 172 leads to a request, so any other result leaves the item unused.
        if (g_windowMgr.ModalMsgBox(question.c_str(), 2) == 172)
            SendInventoryRequest(kModeUseItem, item.m_index);
        return;
    }
    if (type == 6) {
        SendInventoryRequest(kModeUseType6, item.m_index);
        return;
    }
    if (IsInventoryTypeOf(type, {10, 16, 17, 19})) {
        // A location other than 0 means the item is already worn, and the double click then does
        // nothing.
        if (item.m_location == 0) Equip(item, kModeEquipOther);
        return;
    }
    // Ordinary equipment must be identified before it can be put on or handed to the refining
    // window.
    if (!CClientState::IsEquipItemType(type) || item.m_identified == 0) return;
    const bool wearable = item.m_wearMask != 0 && item.m_location == 0;
    // Pet accessories pass even with an empty wear mask, which would stop any other item here.
    if (!wearable && !GetClientState().IsPetAccessory(ItemIdOf(item))) return;
    // Order of choice: Ctrl with the swap mode on puts the item in the swap set, otherwise an open
    // refining window takes it, otherwise it is worn. Ctrl without the swap mode falls through to
    // the last two.
    if (InventoryKeyHeld(platform::VK_CONTROL) && GetClientState().m_swapEquipMode != 0) {
        SendInventoryRequest(kModeEquipSwapSet, item.m_index, item.m_wearMask);
    } else if (UIWindow* refining = g_windowMgr.GetWindow(kInvRefiningWnd)) {
        refining->SendMsg(this, kInvRefiningMsgItem, item.m_index);
    } else {
        SendInventoryRequest(kModeEquip, item.m_index, item.m_wearMask);
    }
}

// Applies the same Ctrl rule as UseOrEquip but never offers the item to the refining window. The
// caller gives the message for the normal case.
void UIItemWnd::Equip(const ITEM_RECORD& item, int32_t normalMessage) {
    const bool swapSet = InventoryKeyHeld(platform::VK_CONTROL) && GetClientState().m_swapEquipMode != 0;
    SendInventoryRequest(swapSet ? kModeEquipSwapSet : normalMessage, item.m_index, item.m_wearMask);
}

void UIItemWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    // Alt is tested before Ctrl, so holding both moves the item. Only a click with neither opens
    // the item information.
    if (InventoryKeyHeld(platform::VK_MENU)) {
        TransferWithAlt(item);
    } else if (InventoryKeyHeld(platform::VK_CONTROL)) {
        Identify(item);
    } else if (UIWindow* info = g_windowMgr.MakeWindow(kInvItemInfoWnd)) {
        // The window gets the address of a local copy that is gone when this method returns, so
        // the pointer holds only for the length of the call.
        info->SendMsg(this, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
    }
}

// Sends the whole stack to another open window without a visible drag. The drag record is filled
// just as for a real drag, and the requests take the index and count from it. While an NPC dialog
// or choice is open, nothing is moved.
void UIItemWnd::TransferWithAlt(const ITEM_RECORD& shown) {
    if (g_windowMgr.IsWindowOpen(kInvNpcDialogWnd) || g_windowMgr.IsWindowOpen(kInvNpcChoiceWnd)) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const ITEM_RECORD item = GetClientState().GetItemByIndex(shown.m_index);
    mode->BeginItemDrag(kDragInventory, item, item.m_count, -1);
    if (mode->CheckReservedDrag(mode->GetDragItemInfo())) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    // Only one target gets the item: storage before trade, trade before cart. With storage and
    // cart both open, the item goes to storage.
    if (g_windowMgr.IsWindowOpen(kInvStorageWnd)) {
        mode->SendMsg(kModeIntoStorage, drag.ItemIndex(), drag.Count());
    } else if (g_windowMgr.IsWindowOpen(kInvTradeWnd)) {
        mode->SendMsg(kModeTradeAdd, drag.ItemIndex(), drag.Count());
    } else if (g_windowMgr.IsWindowOpen(kInvCartWnd)) {
        mode->SendMsg(kModeIntoCart, drag.ItemIndex(), drag.Count());
    }
    // The item went straight to its target: nothing stays on the cursor.
    mode->SendMsg(kModeEndDrag);
}

void UIItemWnd::Identify(const ITEM_RECORD& item) {
    // Pet eggs are left out before anything is counted or sent.
    if (CClientState::IsPetEggItem(ItemIdOf(item))) return;
    const CClientState& state = GetClientState();
    int32_t magnifiers = 0;
    // Both magnifier ids count together: none of the first and three of the second make 3.
    for (int32_t id : kInvMagnifierIds) magnifiers += state.GetItemById(id, false).m_count;
    if (magnifiers < 1)
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kInvMsgNoMagnifier), kInvChatRed);
    // A request goes out only for an unidentified item on the equipment tab; the same click on the
    // favourites tab sends nothing.
    if (m_tab == kEquipTab && item.m_identified == 0) {
        SendInventoryPacket(kPacketIdentify, static_cast<int16_t>(item.m_index), nullptr);
    }
}

// Shows the item's name and count in a balloon placed by its cell rather than by the mouse, so the
// text stands still while the mouse moves within one cell.
void UIItemWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const int32_t cell = CellAt(x, y, true);
    if (cell < 0 || x >= m_width - kScrollBarArea) return;
    const ITEM_RECORD item = GetItemByPos(PositionOfCell(cell));
    if (item.m_index == 0) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    const std::string name = item.GetDisplayName();
    // The option count appears only for identified items that have options, so an unidentified
    // item doesn't give its options away.
    const std::string text =
        item.m_identified != 0 && item.m_optionCount > 0
            ? FormatInventoryText(kInvMsgHoverWithOptions, {name.c_str(), item.m_optionCount, item.m_count})
            : FormatInventoryText(kInvMsgHover, {name.c_str(), item.m_count});
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // Cells are numbered row by row: with 7 columns, cell 9 is column 2 of row 1.
    const int32_t column = cell % m_columns;
    const int32_t row = cell / m_columns;
    mode->ShowBalloonText(text.c_str(), screenX + kGridLeft + kCellSize * column,
                          screenY + 1 + kCellSize * row, GetClientState().GetItemNameColor(item), 0);
}

// Sorts a drop by where it came from and where it fell. Each path must either end the drag or hand
// it on to something that will, or the item would stay on the cursor.
void UIItemWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr || drag == nullptr) {
        // The mode link may be null here, so the request goes through the helper, which tests for
        // a current mode itself.
        SendInventoryRequest(kModeEndDrag);
        return;
    }
    // While a trade is open the inventory takes nothing in: the drag ends before its source is
    // looked at.
    if (g_windowMgr.IsWindowOpen(kInvTradeWnd)) {
        mode->SendMsg(kModeEndDrag);
        return;
    }
    const int32_t source = drag->Source();
    if (source == kDragRefining) {
        // The refining window's item goes back: its slot is emptied.
        if (auto* refining = dynamic_cast<UIRefiningWnd*>(g_windowMgr.GetWindow(kInvRefiningWnd)))
            refining->ResetSlot();
        mode->SendMsg(kModeEndDrag);
        return;
    }
    // The right and lower edges are excluded, so a point at m_x + m_width is already outside the
    // tab strip.
    const bool onTabs = m_tabs != nullptr && x >= m_tabs->m_x && x < m_tabs->m_x + m_tabs->m_width &&
                        y >= m_tabs->m_y && y < m_tabs->m_y + m_tabs->m_height;
    if (source == kDragInventory && onTabs) {
        const int32_t tab = m_tabs->GetTabAt(x - m_tabs->m_x, y - m_tabs->m_y);
        // A drop on the favourites tab sends 0 and one on any other tab 1. The list itself isn't
        // changed here.
        const uint8_t flag = tab == kFavouritesTab ? 0 : 1;
        SendInventoryPacket(kPacketFavourite, static_cast<int16_t>(drag->ItemIndex()), &flag);
        mode->SendMsg(kModeEndDrag);
        return;
    }
    if (source == kDragEquipment || source == kDragSwapEquip || source == kDragSwapCostume ||
        source == kDragCostume) {
        SendMsg(this, kMsgTakeDraggedItem);
        return;
    }
    if (source == kDragStorage || source == kDragCart || source == kDragMail) {
        // A single item needs no question about the amount and moves at once.
        if (drag->Count() == 1) {
            SendMsg(this, kMsgTakeDraggedItem);
            return;
        }
        // For a stack the count window asks how many. The drag isn't ended here, because its
        // record is still needed once the amount is known.
        g_windowMgr.SetShowWindow(kInvCountWnd, true);
        if (UIWindow* count = g_windowMgr.GetWindow(kInvCountWnd)) {
            count->SendMsg(this, kInvCountMsgPurpose, kInvCountPurposeInventory);
        }
        return;
    }
    if (source == kDragMaterial) {
        if (UIWindow* process = g_windowMgr.GetWindow(kInvMakeTargetProcessWnd)) {
            process->SendMsg(this, kInvProcessMsgGiveBackMaterial,
                             reinterpret_cast<intptr_t>(drag->IdText().c_str()));
        }
    }
    // An inventory item dropped on the grid also ends up here, so dragging within the window
    // doesn't reorder anything.
    mode->SendMsg(kModeEndDrag);
}

// ---- Drawing ----

void UIItemWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(106), 0);
    // A minimised window consists of its title bar alone.
    if (m_height == kTitleHeight) return;
    DrawSideEdges(m_height > kDefaultHeight);
    const bool locked = DealLockShown();
    if (locked) {
        FillBox(20, kGridTop, m_width - 21, m_height - kFrameHeight, GetColorChipGdi(0, 8));
    } else {
        DrawBackgroundStrips(GetColorChipGdi(2, 2));
    }
    if (m_lockNotice != nullptr) m_lockNotice->SetShow(locked ? 1 : 0);
    if (m_dealLockButton != nullptr) m_dealLockButton->SetActive(m_tab == kFavouritesTab);
    if (m_sortButton != nullptr) m_sortButton->SetActive(m_tab == kFavouritesTab);
    DrawButtonBar(0, m_width, 1);
    FillBox(20, kGridTop, 1, m_height - kFrameHeight, 0xC0C0C0);
    FillBox(18, m_height - 21, 2, 1, 0xFFFFFF);
    DrawSlotBackgrounds(locked ? "유저인터페이스\\inventory\\itemwin_mid_lock.bmp" : nullptr);
    DrawNewMarks();
    DrawItemIcons();
    DrawHeldCount();
}

// The mark fills the cell behind the icon and so has to be drawn before DrawItemIcons. The bitmap
// is looked up once for all cells, as the lock state can't differ between them.
void UIItemWnd::DrawNewMarks() {
    const char* mark = DealLockShown() ? "유저인터페이스\\inventory\\itemwin_new_lock.bmp"
                                       : "유저인터페이스\\basic_interface\\new_item.bmp";
    const CBitmapRes* bitmap = LoadUIBitmap(mark);
    ForEachShownItem([&](int32_t, int32_t cell, const ITEM_RECORD& item) {
        if (item.m_newMark != 0) DrawBitmap(CellX(cell), CellY(cell), bitmap, false);
        return true;
    });
}

void UIItemWnd::DrawItemIcons() { DrawShownItems(); }

// Worn equipment and costumes count towards the limit along with the carried items. With 90
// carried, 8 worn pieces and 2 costume pieces the text starts with 100; without an extension that
// equals the limit of 100 and turns red, while an extension of 20 gives 100/120 in the normal
// colour.
void UIItemWnd::DrawHeldCount() {
    const CClientState& state = GetClientState();
    const int32_t held =
        state.GetItemCount() + state.CountDistinctEquipItems() + state.CountDistinctCostumeItems();
    const int32_t limit = state.m_inventoryExtension + 100;
    const std::string heldText = std::to_string(held);
    const std::string limitText = "/" + std::to_string(limit);
    DrawTextAt(35, m_height - 15, heldText.c_str(), 0, 0, 11, held < limit ? 0x232323 : 0x0000FF, 0, 0);
    // Measured with the font arguments used for the first number, so the limit starts one pixel
    // after it however many digits it has.
    const int32_t width = GetTextWidth(heldText.c_str(), 0, 0, 11, 0, 0);
    DrawTextAt(36 + width, m_height - 15, limitText.c_str(), 0, 0, 11, 0x000000, 0, 0);
}

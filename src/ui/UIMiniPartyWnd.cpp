/*
 * Keeps one pinned party member's record and shows it in a window that can be dragged between
 * numbered slots. Messages come in through SendMsg, which copies the record, passes HP and menu
 * messages to the info window child, and turns a resize request into a size mode applied to the
 * pinned windows of the party's members. A drag starts in OnLBtnDown and ends in OnLBtnUp, which
 * turns the drop point into a slot and then has the window manager lay the windows out again.
 */
#include "ui/UIMiniPartyWnd.h"

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/CSnapMgr.h"
#include "ui/PartyWindowLock.h"
#include "ui/UIMiniPartyInfoWnd.h"
#include "ui/UIWindowMgr.h"

uint8_t g_partyWindowLock = 0;

namespace {

constexpr uint32_t kMiniPartyBackColour = 0xFFFFFFFF;
// An online member's background is queued three times over, so that an
// offline member's window looks fainter.
constexpr int32_t kOnlineBackLayers = 3;
// Indexed by size mode, so the order must stay full, small, smallest, as in m_widths.
constexpr const char* kMiniPartyBackgrounds[] = {
    "유저인터페이스\\renewalparty\\img_partymini_bg.tga",
    "유저인터페이스\\renewalparty\\img_partymini_bg_mini.tga",
    "유저인터페이스\\renewalparty\\img_partymini_bg_maxmini.tga",
};

}  // namespace

UIMiniPartyWnd::UIMiniPartyWnd() : UIFrameWnd(1), m_background(kMiniPartyBackgrounds[kSizeFull]) {
    m_id = kWindowId;
    m_member.m_valid = 1;
}

void UIMiniPartyWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // The child is made once; a repeated call only resets the widths.
    if (m_infoWnd == nullptr) {
        m_infoWnd = new UIMiniPartyInfoWnd(this);
        m_infoWnd->Create(kWidth, kHeight);
        m_infoWnd->Move(0, 0);
        AddChild(m_infoWnd);
    }
    m_widths = {kWidth, 101, 64};
}

void UIMiniPartyWnd::OnDraw() {
    // Without the clear, each redraw would stack more layers on the old ones and the fainter
    // offline look would be lost.
    m_quads.clear();
    const int32_t layers = m_member.m_offline == 0 ? kOnlineBackLayers : 1;
    for (int32_t layer = 0; layer < layers; ++layer)
        AddTextureQuad(0, 0, m_background.c_str(), kMiniPartyBackColour, m_width, m_height);
}

void UIMiniPartyWnd::OnLBtnDown(int32_t x, int32_t y) { BeginDrag(x, y); }

void UIMiniPartyWnd::OnLBtnUp(int32_t x, int32_t y) {
    g_windowMgr.SetLastPressedWindowId(-1);
    // The mouse point is relative to the window, so its position is added to get a screen point.
    // The move comes before the layout, which then works with the new slot.
    if (g_modeHost.GetGameMode() != nullptr) MoveToDroppedSlot(SlotAtScreenPoint(m_x + x, m_y + y));
    g_windowMgr.LayoutMiniPartyWnds();
    g_windowMgr.ReleaseCapture();
    CSnapMgr::GetInstance().UpdateLinks(this);
}

int32_t UIMiniPartyWnd::SlotAtScreenPoint(int32_t x, int32_t y) {
    const UIWindowMgr::MiniPartySlotGrid grid = g_windowMgr.GetMiniPartySlotGrid();
    const int32_t pitchY = UIWindowMgr::kMiniPartyCellHeight + UIWindowMgr::kMiniPartyCellGap;
    const int32_t pitchX = UIWindowMgr::kMiniPartyCellWidth + UIWindowMgr::kMiniPartyCellGap;
    int32_t slot = y > grid.top ? (y - grid.top) / pitchY : 0;
    // Slots run down a column first, so each column to the right adds a full column of rows. With
    // 8 rows, a point in row 2 with x / pitchX equal to 1 gives 2 + 8 = slot 10.
    if (x > UIWindowMgr::kMiniPartyCellWidth + UIWindowMgr::kMiniPartyFirstColumnX) slot += x / pitchX * grid.rows;
    return slot;
}

void UIMiniPartyWnd::MoveToDroppedSlot(int32_t slot) {
    const int32_t usable = g_windowMgr.GetMiniPartySlotGrid().usable;
    if (slot == m_slot || slot < 0 || slot >= usable) return;
    // Only the last usable slot refuses a drop when taken; for the other slots MoveMiniPartySlot
    // is called whether or not a window is there.
    if (slot == usable - 1 && g_windowMgr.FindMiniPartyWnd(slot) != nullptr) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgLastSlotTaken), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120);
        return;
    }
    CClientState& state = GetClientState();
    MemberMarker marker;
    state.GetMemberMarker(m_member.m_aid, marker);
    g_windowMgr.MoveMiniPartySlot(marker, m_member.m_aid, slot);
    m_slot = slot;
    state.SetMemberMarkerValue(m_member.m_aid, slot);
}

int32_t UIMiniPartyWnd::SizeModeForWidth(int32_t width, int32_t current) {
    if (width <= 64) return kSizeSmallest;
    if (width <= 101) return kSizeSmall;
    if (width <= kWidth) return kSizeFull;
    return current;
}

void UIMiniPartyWnd::SetSizeMode(int32_t mode) {
    m_sizeMode = mode;
    // The range check guards the lookups in m_widths and kMiniPartyBackgrounds; m_sizeMode takes
    // the value even when it is out of range.
    if (mode >= kSizeFull && mode <= kSizeSmallest) {
        const int32_t width = m_widths[static_cast<size_t>(mode)];
        Resize(width, m_height);
        m_background = kMiniPartyBackgrounds[mode];
        if (m_infoWnd != nullptr) m_infoWnd->Resize(width, m_height);
    } else {
        InvalidateAll();
    }
    Invalidate();
}

void UIMiniPartyWnd::ChangeSizeModeOfAll(int32_t mode) {
    const CClientState& state = GetClientState();
    const int32_t count = state.GetPartyMemberCount();
    for (int32_t order = 0; order < count; ++order) {
        const PARTY_MEMBER_RECORD member = state.GetPartyMemberByOrder(order);
        UIMiniPartyWnd* window = g_windowMgr.FindMiniPartyWndByMember(member.m_aid);
        // Party members without a pinned window are passed over.
        if (window == nullptr) continue;
        window->SetSizeMode(mode);
        window->InvalidateAll();
    }
}

intptr_t UIMiniPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    switch (message) {
        case kMsgCommand:
            if (a1 != kCodeHp) break;
            // HP of another account, or for an offline member, is swallowed here and does not
            // reach the base class.
            if (a2 == m_member.m_aid && m_member.m_offline == 0) {
                if (m_infoWnd != nullptr) m_infoWnd->SendMsg(sender, message, a1, a2, a3, a4);
                InvalidateAll();
            }
            return 0;
        case kMsgResize: {
            if (a1 != kCodeResize) break;
            const int32_t mode = SizeModeForWidth(static_cast<int32_t>(a2), m_sizeMode);
            // An unchanged mode stops here, so repeated requests within one width range cost no
            // resizing.
            if (mode != m_sizeMode) ChangeSizeModeOfAll(mode);
            return 0;
        }
        case kMsgMember: {
            const auto* record = reinterpret_cast<const PARTY_MEMBER_RECORD*>(a1);
            if (record == nullptr || record->m_valid == 0) return 0;
            // Copied before the info window is told, so m_member already holds the new record
            // during that call.
            m_member = *record;
            if (m_infoWnd != nullptr) m_infoWnd->SendMsg(sender, kMsgMember, a1);
            return 0;
        }
        case kMsgMenuPick:
        case kMsgMemberMenu:
            if (m_infoWnd != nullptr) return m_infoWnd->SendMsg(sender, message, a1, a2, a3, a4);
            return 0;
        default:
            break;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

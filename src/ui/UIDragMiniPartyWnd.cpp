/*
 * Shows a party member's row as a ghost while it is dragged out of the messenger window, and pins
 * the member to the screen when it is dropped. OnCreate makes the HP gauge and starts the drag if
 * a valid member has been set, so the member must be filled in first. OnDraw paints the row from
 * that copy. OnLBtnUp ends the drag, then looks the member up again and gives it a mini party
 * window and a marker for the same slot.
 */
#include "ui/UIDragMiniPartyWnd.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "resource/CBitmapRes.h"
#include "ui/UIMiniPartyInfoWnd.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"

namespace {

constexpr uint32_t kGhostBackColour = 0xFFFFFFFF;
constexpr uint32_t kGhostTextColour = 0xB07F72;
constexpr uint32_t kGhostHpColour = 0;
constexpr int32_t kGhostGaugeX = 54;
constexpr int32_t kGhostGaugeY = 25;
// The name text leaves room for the icons and the status on the right.
constexpr int32_t kGhostTextRoom = 67;

}  // namespace

const UIDragMiniPartyWnd::RowGeometry& UIDragMiniPartyWnd::GetRowGeometry() const {
    // Layout mode 1 picks the second geometry and any other value the first, so the index stays in
    // range.
    return kRowGeometry[m_layoutMode == 1 ? 1 : 0];
}

void UIDragMiniPartyWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // A second OnCreate keeps the existing gauge instead of adding another child.
    if (m_gauge == nullptr) {
        m_gauge = new UIPcGage();
        m_gauge->Create(kGaugeWidth, kGaugeHeight);
        m_gauge->Move(kGhostGaugeX, kGhostGaugeY);
        AddChild(m_gauge);
    }
    m_isDragging = m_member.m_valid != 0;
}

void UIDragMiniPartyWnd::RemoveGauge() {
    if (m_gauge == nullptr) return;
    RemoveChild(m_gauge, 1);
    // Clearing the pointer lets OnCreate build a new gauge and makes OnDraw leave out the HP text
    // and status icon.
    m_gauge = nullptr;
}

void UIDragMiniPartyWnd::OnDraw() {
    ClearDC(kGhostBackColour);
    if (m_member.m_valid == 0) return;
    const RowGeometry& g = GetRowGeometry();
    // Role 0 is the leader, whose job icon sits 2 pixels lower to make room for the crown at the
    // top.
    const bool leader = m_member.m_role == 0;
    DrawBitmap(g.x, leader ? g.y + 2 : g.y, miniparty::LoadPicture(miniparty::JobIconName(m_member)), true);
    if (leader) DrawBitmap(g.x + 2, 0, miniparty::LoadPicture(miniparty::CrownName()), true);

    const std::string map = GetClientState().GetMapDisplayName(m_member.m_mapName.c_str());
    const std::string text = std::to_string(m_member.m_level) + " " + m_member.m_name + "(" + map + ")";
    // The text is shortened to the width left of the icons: a 200-pixel window leaves it 133.
    const std::string shown = EllipsizeTaggedString(text.c_str(), m_width - kGhostTextRoom, 0, 12, 1);
    DrawTextAt(g.x + 28, g.y + 3, shown.c_str(), 0, 0, 12, kGhostTextColour, 1, 0);

    if (m_gauge == nullptr) return;
    char hp[32];
    std::snprintf(hp, sizeof(hp), "%d/%d", m_gauge->m_hp, m_gauge->m_maxHp);
    DrawTextAt(m_gauge->m_x + 66, m_gauge->m_y - 4, hp, 0, 0, 10, kGhostHpColour, 0, 0);
    // The icon starts at four fifths of the width, rounded down: 163 in a window 204 wide.
    DrawBitmap(static_cast<int32_t>(std::floor(m_width * 0.8)), m_gauge->m_y - 5,
               miniparty::LoadPicture(miniparty::StatusIconName(m_member)), true);
}

void UIDragMiniPartyWnd::OnLBtnUp(int32_t x, int32_t y) {
    const UIWindow* messenger = g_windowMgr.GetWindow(UIWindowMgr::kMessengerGroupWnd);
    if (messenger == nullptr) return;
    // The drop point and member id are copied out before EndMiniPartyDrag, and nothing of this
    // window is read after that call.
    const int32_t dropX = m_x + x;
    const int32_t dropY = m_y + y;
    const int32_t aid = m_member.m_aid;
    g_windowMgr.EndMiniPartyDrag();

    // The comparisons are strict, so a drop exactly on the messenger's border counts as outside. A
    // drop inside only ends the drag.
    const bool insideMessenger = dropX > messenger->m_x && dropX < messenger->m_x + messenger->m_width &&
                                 dropY > messenger->m_y && dropY < messenger->m_y + messenger->m_height;
    if (insideMessenger) return;
    // The member as the party list has it now; one who left meanwhile is not pinned.
    CClientState& state = GetClientState();
    const PARTY_MEMBER_RECORD member = state.GetPartyMember(aid);
    if (member.m_valid == 0) return;
    MemberMarker marker;
    state.GetMemberMarker(member.m_aid, marker);
    if (marker.state == 1) return;

    const UIWindowMgr::MiniPartySlotGrid grid = g_windowMgr.GetMiniPartySlotGrid();
    const int32_t pitchY = UIWindowMgr::kMiniPartyCellHeight + UIWindowMgr::kMiniPartyCellGap;
    // In the first column, with 3 pixels of tolerance, the drop height picks the slot: one pitch
    // plus a pixel below grid.top gives slot 1. Requiring dropY above grid.top in value keeps the
    // slot from going negative. A drop elsewhere takes the first free slot.
    const bool firstColumn =
        dropX < UIWindowMgr::kMiniPartyCellWidth + UIWindowMgr::kMiniPartyFirstColumnX + 3 && dropY > grid.top;
    const int32_t slot = firstColumn ? (dropY - grid.top) / pitchY : g_windowMgr.FirstFreeMiniPartySlot();
    g_windowMgr.MakeMiniPartyWnd(member, slot);
    // The marker records the same slot as the window, so the two must be given the same value.
    state.AddMemberMarker(member.m_aid, slot);
}

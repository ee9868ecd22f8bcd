/*
 * Implements the drag cycle, message handling and replay records that top-level windows inherit. A
 * press captures the mouse and stores the press point and the window's position; each move works
 * out the new position from those two, so corrections do not add up; the release drops the
 * capture, refreshes the snap links and saves the layout. The window manager holds the capture and
 * supplies the snap offsets, while CSnapMgr moves the windows linked to this one. Key and item
 * messages end in a command to the window itself or in the description windows, and the replay
 * methods do nothing unless a recorder is running.
 */
#include "ui/UIFrameWnd.h"

#include <cstdlib>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/CSnapMgr.h"
#include "net/UIReplayRecorder.h"
#include "ui/UIWindowMgr.h"

bool g_showItemComparison = false;

UIFrameWnd::UIFrameWnd(uint8_t drawMode) : UIWindow(drawMode) {}

UIFrameWnd::~UIFrameWnd() = default;

bool UIFrameWnd::IsFrameWnd() { return true; }

// The position is taken first and corrected afterwards, because KeepOnScreen asks for the snap
// offset of the window where it now stands.
void UIFrameWnd::Move(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
    KeepOnScreen();
}

void UIFrameWnd::StoreDragOrigin() {
    m_dragOriginX = m_x;
    m_dragOriginY = m_y;
}

// Sets the position from the stored origin, not from the current position, so repeated calls
// during one drag replace each other. It neither snaps nor records the rectangle; the caller does
// both.
void UIFrameWnd::DragTo(int32_t dx, int32_t dy) {
    m_x = m_dragOriginX + dx;
    m_y = m_dragOriginY + dy;
}

bool UIFrameWnd::HoldsCapture() const { return g_windowMgr.GetCapture() == this; }

void UIFrameWnd::OnLBtnDown(int32_t x, int32_t y) {
    m_targetAlpha = kDragAlpha;
    BeginDrag(x, y);
}

void UIFrameWnd::BeginDrag(int32_t x, int32_t y) {
    // The id is pushed once per press: OnLBtnUp resets the last pressed id to -1, so the next
    // press on the same window pushes it again.
    if (g_windowMgr.GetLastPressedWindowId() != m_id) {
        g_windowMgr.PushActiveWindowId(m_id);
        g_windowMgr.SetLastPressedWindowId(m_id);
    }
    g_windowMgr.SetCapture(this);
    // Converts the point to global coordinates in place. The window moves under the mouse during
    // the drag, so window coordinates would shift with it; m_dragOffsetX and m_dragOffsetY
    // therefore hold the global press point.
    GetGlobalCoor(x, y);
    m_dragOffsetX = x;
    m_dragOffsetY = y;
    m_dragOriginX = m_x;
    m_dragOriginY = m_y;
    m_fadeStart = platform::GetClock().TimeGetTime();
    // The linked windows need their own origins from the same moment, since MoveGroup later hands
    // them a distance from the start of the drag.
    CSnapMgr::GetInstance().StoreLinkedOrigins(this);
}

void UIFrameWnd::OnMouseMove(int32_t x, int32_t y) {
    if (!HoldsCapture()) return;
    const CClientState& state = GetClientState();
    // Ignores positions a whole screen or more to the left of or above the window; the window
    // stays where it was.
    if (x <= -state.m_screenWidth || y <= -state.m_screenHeight) return;
    GetGlobalCoor(x, y);
    const int32_t dx = x - m_dragOffsetX;
    const int32_t dy = y - m_dragOffsetY;
    CSnapMgr& snap = CSnapMgr::GetInstance();
    if (!snap.IsRegistered(this)) {
        // A window unknown to the snap manager has no group to move, and Move already applies the
        // snap offset and records the rectangle.
        Move(m_dragOriginX + dx, m_dragOriginY + dy);
        return;
    }
    // Puts the window at the raw mouse position first, so that the snap offset is measured from
    // there and not from the place it snapped to on the last move.
    DragTo(dx, dy);
    int32_t mx = 0;
    int32_t my = 0;
    g_windowMgr.GetSnapOffset(this, mx, my, 0);
    int32_t gx = 0;
    int32_t gy = 0;
    snap.GetGroupCorrection(this, dx, dy, gx, gy);
    // Per axis the larger correction wins; on a tie the group's.
    const int32_t cx = (std::abs(gx) < std::abs(mx)) ? mx : gx;
    // With an origin of 100, dy = 20, my = -3 and gy = 5, the group's 5 wins and the window lands
    // at 125. A correction of 0 loses to any other value.
    const int32_t cy = (std::abs(gy) < std::abs(my)) ? my : gy;
    DragTo(dx + cx, dy + cy);
    g_windowMgr.RecordWindowRect(this);
    // The group gets the corrected distance, not the raw one, so linked windows keep their places
    // relative to this one.
    snap.MoveGroup(this, dx + cx, dy + cy);
}

void UIFrameWnd::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {}

void UIFrameWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    // A release without the capture, such as one after a press elsewhere, must not touch the links
    // or write the layout.
    if (!HoldsCapture()) return;
    g_windowMgr.SetLastPressedWindowId(-1);
    m_targetAlpha = 255;
    m_fadeStart = platform::GetClock().TimeGetTime();
    g_windowMgr.ReleaseCapture();
    CSnapMgr::GetInstance().UpdateLinks(this);
    // The new position is kept at once, so a crash does not lose it.
    SaveInfo();
    g_windowMgr.SaveWindowInfo();
}

void UIFrameWnd::KeepOnScreen() {
    int32_t dx = 0;
    int32_t dy = 0;
    g_windowMgr.GetSnapOffset(this, dx, dy, 0);
    m_x += dx;
    m_y += dy;
    g_windowMgr.RecordWindowRect(this);
}

intptr_t UIFrameWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    switch (message) {
        case kWndMsgEnter:
        case kWndMsgEscape: {
            const int32_t buttonId = (message == kWndMsgEnter) ? m_defPushId : m_defCancelPushId;
            // The command goes through the virtual SendMsg, so a derived window handles the key
            // just like a click on that button. An id of 0 sends nothing.
            if (buttonId != 0) SendMsg(this, kWndMsgCommand, buttonId, 0, 0, 0);
            return 0;
        }
        case kWndMsgShowItemInfo:
            ShowItemInfo(reinterpret_cast<const ITEM_RECORD*>(a3), a4);
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIFrameWnd::ShowItemInfo(const ITEM_RECORD* item, intptr_t noCompare) {
    if (item == nullptr) return;
    if (UIWindow* info = g_windowMgr.MakeWindow(kItemInfoWnd)) {
        info->SendMsg(nullptr, kWndMsgSetItem, reinterpret_cast<intptr_t>(item), 0, 0, noCompare);
    }
    // The window is looked up again after the message; without a description window no comparison
    // is opened.
    if (g_windowMgr.GetWindow(kItemInfoWnd) == nullptr) return;
    const ITEM_RECORD* equipped = GetClientState().GetEquipItemByLocation(item);
    if (!g_showItemComparison || equipped == nullptr || noCompare != 0) return;
    UIWindow* compare = g_windowMgr.MakeWindow(kItemCompareWnd);
    if (compare == nullptr) {
        g_windowMgr.DeleteWindow(kItemCompareWnd);
        return;
    }
    // Here the second value is 1, where the description window gets 0, and the item is the
    // equipped one rather than the one asked about.
    compare->SendMsg(nullptr, kWndMsgSetItem, reinterpret_cast<intptr_t>(equipped), 1, 0, 0);
}

std::vector<uint8_t> UIFrameWnd::GetSaveData() { return {}; }

int32_t UIFrameWnd::GetKind() { return 1; }

// Each child goes through RemoveChild, so the manager forgets a child that
// held the capture or the focus before it is deleted.
void UIFrameWnd::DestroyChildren() {
    // Iterates over a copy, because removing a child changes m_children and would invalidate the
    // loop's iterators.
    const std::vector<UIWindow*> children = m_children;
    for (UIWindow* child : children) RemoveChild(child, 1);
}

void UIFrameWnd::RecordReplayEvent(int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
    UIReplayRecorder* recorder = GetUIReplayRecorder();
    if (recorder == nullptr || !recorder->IsRecording()) return;
    platform::ByteWriter writer;
    writer.U16(kReplayUIPacketId);
    writer.U16(kReplayEventKind);
    // The size counts the whole record with its header: three 16-bit fields and five 32-bit values
    // make 6 + 20 = 26 bytes. Another value here means changing kReplayEventSize too.
    writer.U16(kReplayEventSize);
    writer.U32(static_cast<uint32_t>(m_id));
    writer.U32(static_cast<uint32_t>(a1));
    writer.U32(static_cast<uint32_t>(a2));
    writer.U32(static_cast<uint32_t>(a3));
    writer.U32(static_cast<uint32_t>(a4));
    recorder->RecordPacket(writer.Bytes(), kReplayStampTime, 0);
}

int32_t UIFrameWnd::RecordReplayBytes(int32_t kind, const std::vector<uint8_t>& bytes) {
    UIReplayRecorder* recorder = GetUIReplayRecorder();
    if (recorder == nullptr || !recorder->IsRecording() || bytes.empty()) return 0;
    // The record's 16-bit length must hold the block and its header.
    if (bytes.size() > 0xFFFF - kByteRecordHeaderSize) return 0;
    // The cast cannot cut anything off: the largest block let through is 65,529 bytes, which gives
    // exactly 65,535.
    const auto size = static_cast<uint16_t>(bytes.size() + kByteRecordHeaderSize);
    platform::ByteWriter writer;
    writer.U16(kReplayUIPacketId);
    writer.U16(static_cast<uint16_t>(kind));
    writer.U16(size);
    writer.Append(bytes);
    recorder->RecordPacket(writer.Bytes(), kReplayStampNone, 0);
    return size;
}

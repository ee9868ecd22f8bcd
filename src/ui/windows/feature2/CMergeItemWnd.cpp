/*
 * Shows the offered items in a scrolling grid, lets the player tick them and sends the ticked
 * inventory indices as a merge request. AddItems makes one check box per item in m_cells, and the
 * box's m_extraValue holds the inventory index that ties it to the item. Hit testing and drawing
 * both turn grid places into positions in m_cells through m_firstRow and m_columns, so the two
 * must count cells alike. SnapSize sets the grid's dimensions, and UpdateScrollRange keeps
 * m_firstRow within them. Each request reads its selection from the boxes' states, with no
 * separate list to maintain.
 */
#include "ui/windows/feature2/CMergeItemWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"

namespace {

constexpr int32_t kMergeMsgTitle = 2169;
constexpr int32_t kMergeMsgTooFewItems = 2170;
constexpr int32_t kMergeMsgNameCount = 183;
constexpr uint32_t kMergeRefusalColour = 0x0000FF;

constexpr const char* kMergeCheckedBitmap = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kMergeUncheckedBitmap = "유저인터페이스\\checkbox_0.bmp";
constexpr const char* kMergeGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr uint32_t kMergeGripColour = 0xFFFF00FF;
constexpr int32_t kMergeBoxWidth = 120;
constexpr int32_t kMergeBoxHeight = 12;

// The window is 20 wider than its columns and 50 taller than its rows; the
// grid sizes are clamped to 5..10 columns and 3..6 rows.
constexpr int32_t kMergeMinGridWidth = 185;
constexpr int32_t kMergeMaxGridWidth = 360;
constexpr int32_t kMergeMinGridHeight = 125;
constexpr int32_t kMergeMaxGridHeight = 230;

// Only points this close to a cell's icon centre (15, 12) pick its item.
constexpr int32_t kMergeIconCentreX = 15;
constexpr int32_t kMergeIconCentreY = 12;
constexpr double kMergePickRadius = 10.0;

UIBitmapButton* MakeMergeButton(const char* name, int32_t id) {
    auto* button = new UIBitmapButton();
    const std::string base = std::string("유저인터페이스\\") + name;
    button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
    // The bitmap names come first because the size is taken from them. The position is left to
    // Resize, and the caller adds the button as a child.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    return button;
}

// Sends a packet at the length the packet table gives its id; a replay that
// plays sends nothing.
void SendMergePacket(const std::vector<uint8_t>& bytes, int32_t length) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr || CReplayMgr::GetInstance().IsPlaying()) return;
    // A packet without a positive length is dropped.
    if (length <= 0) return;
    std::vector<uint8_t> packet = bytes;
    // Bytes beyond what was written are zero: two bytes sent at length 6 gain four zero bytes. A
    // smaller length would cut the packet short.
    packet.resize(static_cast<size_t>(length));
    connection->Send(length, packet.data());
}

}  // namespace

CMergeItemWnd::CMergeItemWnd() = default;

CMergeItemWnd::~CMergeItemWnd() = default;

// ---- Layout ----

void CMergeItemWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // The children must exist before SnapSize, whose Resize places them and sets the scroll bar.
    MakeChildren();
    SnapSize(m_width, m_height);
}

void CMergeItemWnd::MakeChildren() {
    m_okButton = MakeMergeButton("btn_ok", kOkButtonId);
    AddChild(m_okButton);
    m_cancelButton = MakeMergeButton("btn_cancel", kCancelButtonId);
    AddChild(m_cancelButton);
    m_closeButton = MakeCloseButton("", 0);

    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(16, 16);
    m_resizeGrip->SetBitmapName(kMergeGripBitmap);
    m_resizeGrip->SetDirection(UIResizer::kBottomRight);
    m_resizeGrip->SetColors(kMergeGripColour, kMergeGripColour);
    AddChild(m_resizeGrip);

    m_scrollBar = new UIScrollBar();
    // Created without a size; Resize gives it its place and height.
    m_scrollBar->Create(0, 0, UIScrollBar::kVertical, 1);
    AddChild(m_scrollBar);
}

void CMergeItemWnd::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    // The null checks allow Resize to run before MakeChildren has made the controls.
    if (m_okButton != nullptr) m_okButton->Move(w - 110, h - 25);
    if (m_cancelButton != nullptr) m_cancelButton->Move(w - 60, h - 25);
    if (m_closeButton != nullptr) m_closeButton->Move(w - 14, 3);
    if (m_resizeGrip != nullptr) m_resizeGrip->Move(w - 15, h - 15);
    if (m_scrollBar != nullptr) {
        m_scrollBar->Move(w - 15, 17);
        m_scrollBar->Resize(m_scrollBar->m_width, h - 38);
    }
    UpdateScrollRange();
}

void CMergeItemWnd::SnapSize(int32_t w, int32_t h) {
    if (h <= 0) return;
    // With cells of 35, a wish of 300 by 200 gives 8 * 35 + 10 = 290 and 4 * 35 + 20 = 160. Resize
    // then gets 300 by 190, which holds 8 columns and 4 rows. The integer divisions drop any part
    // of a cell.
    const int32_t gridWidth =
        std::clamp((w - 20) / kCellSize * kCellSize + 10, kMergeMinGridWidth, kMergeMaxGridWidth);
    const int32_t gridHeight =
        std::clamp((h - 50) / kCellSize * kCellSize + 20, kMergeMinGridHeight, kMergeMaxGridHeight);
    if (gridWidth != m_width || gridHeight != m_height) {
        Resize(gridWidth + 10, gridHeight + 30);
        // Counted from the member sizes, so Resize must have stored the new ones already.
        m_columns = (m_width - 20) / kCellSize;
        m_visibleRows = (m_height - 50) / kCellSize;
        m_visibleCells = m_columns * m_visibleRows;
        // Resize measured the scroll range with the old grid.
        UpdateScrollRange();
    }
    g_windowMgr.RecordWindowRect(this);
}

void CMergeItemWnd::UpdateScrollRange() {
    if (m_scrollBar == nullptr) return;
    // Not the ceiling: a partial last row counts only once a full row exists.
    int32_t totalRows = m_columns > 0 ? m_itemCount / m_columns : 0;
    if (totalRows > 0) totalRows += 1;
    // With 45 items in 8 columns and 4 visible rows, totalRows is 5 + 1 = 6 and the first row may
    // go up to 2.
    m_scrollMax = totalRows - m_visibleRows;
    if (m_scrollMax > 0) {
        // A larger grid or a smaller item count can leave m_firstRow past the end, so it is pulled
        // back here.
        m_firstRow = std::clamp(m_firstRow, 0, m_scrollMax);
    } else {
        m_scrollMax = 0;
        m_firstRow = 0;
    }
    m_scrollBar->SetRange(m_scrollMax, m_visibleRows, totalRows);
    m_scrollBar->SetPos(m_firstRow);
    m_scrollBar->Invalidate();
}

void CMergeItemWnd::ScrollRows(int32_t rows) {
    if (rows == 0) return;
    // The sum may leave the range for a moment; UpdateScrollRange clamps it. From row 1, a step of
    // -3 gives -2 and ends at 0.
    m_firstRow += rows;
    UpdateScrollRange();
    Invalidate();
}

// ---- The offer and the result ----

void CMergeItemWnd::AddItems(const int16_t* indices, int32_t count) {
    // A null list or a negative count is treated as an empty offer.
    if (indices == nullptr || count < 0) count = 0;
    m_itemCount = count;
    for (int32_t i = 0; i < count; ++i) {
        auto* box = new UICheckBox();
        box->Create(kMergeBoxWidth, kMergeBoxHeight);
        box->SetBitmaps(kMergeCheckedBitmap, kMergeUncheckedBitmap);
        // The value is copied, so the caller's array need not outlive the call.
        box->m_extraValue = indices[i];
        box->SetHidden(true);
        box->m_notifyExtra = 1;
        m_cells.push_back(box);
        AddChild(box);
    }
    SnapSize(m_width, m_height);
}

// The count is the new total, not a difference: setting a stack of 5 to 12 removes the 5 and adds
// the record again with 12. An index the inventory does not hold is ignored.
void CMergeItemWnd::SetItemCount(int32_t index, int32_t count) {
    CClientState& state = GetClientState();
    if (!state.HasItemIndex(index)) return;
    // Held by value, because the record is added again after its removal from the inventory.
    ITEM_RECORD item = state.GetItemByIndex(index);
    state.RemoveItem(index, item.m_count);
    // A stack merged down to nothing stays removed.
    if (count <= 0) return;
    item.m_count = count;
    state.AddItem(item, true);
}

// Returns the item's kind as a number, with 0 for "none". An index that is not in the inventory
// gives 0, and so does an id text without leading digits, since atoi returns 0 for it.
int32_t CMergeItemWnd::GetItemIdOfIndex(int32_t index) const {
    const CClientState& state = GetClientState();
    if (!state.HasItemIndex(index)) return 0;
    return std::atoi(state.GetItemByIndex(index).m_idText.c_str());
}

// ---- Selection and requests ----

int32_t CMergeItemWnd::HitTestItem(int32_t x, int32_t y) const {
    if (m_columns <= 0) return -1;
    const int32_t column = (x - kGridLeft) / kCellSize;
    const int32_t row = (y - kGridTop) / kCellSize;
    const int32_t cell = column + (m_firstRow + row) * m_columns;
    if (cell >= m_itemCount || cell < 0 || cell >= static_cast<int32_t>(m_cells.size())) return -1;
    const int32_t dx = (x - kGridLeft) % kCellSize - kMergeIconCentreX;
    const int32_t dy = (y - kGridTop) % kCellSize - kMergeIconCentreY;
    if (std::sqrt(static_cast<double>(dx * dx + dy * dy)) >= kMergePickRadius) return -1;
    return m_cells[static_cast<size_t>(cell)]->m_extraValue;
}

// Ticks or clears all items of one kind together and clears every other kind. The first box of the
// kind decides. If it is the clicked one, its state is taken as already flipped; otherwise the new
// state is the opposite of that box's. With three unticked boxes of a kind, a Ctrl click on the
// second finds the first unticked and ticks all three; the next click clears them.
void CMergeItemWnd::ToggleItemWithCtrl(int32_t index) {
    if (!platform::GetKeyboardState().IsKeyHeld(platform::VK_CONTROL)) return;
    const int32_t id = GetItemIdOfIndex(index);
    // Beside the icons there is no kind: every box is cleared.
    bool state = false;
    if (id != 0) {
        for (UICheckBox* box : m_cells) {
            if (GetItemIdOfIndex(box->m_extraValue) != id) continue;
            const bool checked = box->m_state == 1;
            state = box->m_extraValue == index ? checked : !checked;
            break;
        }
    }
    for (UICheckBox* box : m_cells) {
        const bool sameKind = id != 0 && GetItemIdOfIndex(box->m_extraValue) == id;
        box->SetCheck(sameKind && state ? 1 : 0);
    }
}

void CMergeItemWnd::SendMergeRequest() {
    std::vector<uint16_t> indices;
    // The selection goes out in grid order.
    for (const UICheckBox* box : m_cells)
        if (box->m_state == 1) indices.push_back(static_cast<uint16_t>(box->m_extraValue));
    // A merge needs at least two stacks. A refusal leaves the window and its ticks as they are.
    if (indices.size() < 2) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMergeMsgTooFewItems), kMergeRefusalColour);
        return;
    }
    // Two bytes of id, two of length and two per index: three items make 10 bytes. The packet
    // states its own length, so the packet table is not asked.
    const auto length = static_cast<int32_t>(4 + 2 * indices.size());
    platform::ByteWriter writer;
    writer.U16(kMergeRequestPacket);
    writer.U16(static_cast<uint16_t>(length));
    for (const uint16_t index : indices) writer.U16(index);
    SendMergePacket(writer.Bytes(), length);
}

void CMergeItemWnd::Cancel() {
    // Without a connection only the packet is skipped; the window is deleted all the same.
    if (CMorConnection* connection = CMorConnection::GetInstance()) {
        platform::ByteWriter writer;
        writer.U16(kMergeCancelPacket);
        SendMergePacket(writer.Bytes(), connection->GetPacketSize(kMergeCancelPacket));
    }
    g_windowMgr.DeleteWindow(kWindowId);
}

intptr_t CMergeItemWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t /*a4*/) {
    switch (message) {
        case kMsgToggleItem:
            ToggleItemWithCtrl(static_cast<int32_t>(a1));
            break;
        case kMsgClick:
            if (a1 == kOkButtonId) {
                SendMergeRequest();
            } else if (a1 == kCancelButtonId || a1 == kCloseButtonId) {
                Cancel();
            }
            break;
        case kMsgScroll:
            ScrollRows(static_cast<int32_t>(a1));
            break;
        case kMsgGripResize:
            // The grip's a2 and a3 are the wished width and height, which SnapSize fits to whole
            // cells.
            if (a1 == UIResizer::kBottomRight) SnapSize(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            break;
        case kMsgSetItems:
            AddItems(reinterpret_cast<const int16_t*>(a1), static_cast<int32_t>(a2));
            break;
        case kMsgSetItemCount:
            SetItemCount(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            break;
        default:
            break;
    }
    // Messages are not passed on to the base class; unknown ones are dropped with the same 0.
    return 0;
}

// ---- Mouse ----

void CMergeItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The rows 0 to 16 belong to the title bar; OnDraw starts the body at 17.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t index = HitTestItem(x, y);
    if (index != -1) {
        for (UICheckBox* box : m_cells) {
            if (box->m_extraValue != index) continue;
            // The flip has to come before ToggleItemWithCtrl, which reads the clicked box's state
            // as the new one.
            box->SetCheck(box->m_state == 1 ? 0 : 1);
            break;
        }
    }
    // Also called with -1, so a Ctrl click beside the icons clears the whole selection.
    ToggleItemWithCtrl(index);
}

void CMergeItemWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t index = HitTestItem(x, y);
    if (index == -1) return;
    // A box can outlast its item, for example after SetItemCount removed the stack, so the index
    // is checked again.
    if (!GetClientState().HasItemIndex(index)) return;
    const ITEM_RECORD item = GetClientState().GetItemByIndex(index);
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    std::string text;
    const std::string name = item.GetDisplayName();
    CheckedFormat(text, MsgStr(kMergeMsgNameCount), {name.c_str(), item.m_count});
    int32_t screenX = 0;
    int32_t screenY = 0;
    // x and y are relative to the window, while the balloon is placed with the window's global
    // position added.
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(text.c_str(), screenX + x, screenY + y, GetClientState().GetItemNameColor(item), 0);
}

void CMergeItemWnd::OnWheel(int32_t delta) {
    if (m_scrollMax <= 0) return;
    // One row less than is visible, but at most 3, so that a row stays in view as a landmark: 3
    // visible rows scroll by 2, and 4 to 6 rows by 3.
    const int32_t step = m_visibleRows < 4 ? m_visibleRows - 1 : 3;
    SendMsg(this, kMsgScroll, delta < 0 ? step : -step);
}

// ---- Drawing ----

void CMergeItemWnd::OnProcess() {}

void CMergeItemWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kMergeMsgTitle), 0);
    FillBox(0, 17, m_width, m_height - 17, GetColorChipGdi(2, 2));
    // Empty cells get their background too. While m_columns is 0, m_visibleCells is 0 as well, so
    // the divisions by m_columns are not reached.
    for (int32_t k = 0; k < m_visibleCells; ++k)
        DrawItemWinMid(k % m_columns * kCellSize + kGridLeft, k / m_columns * kCellSize + kGridTop);
    // All boxes are hidden first and only those in view shown again; otherwise boxes scrolled out
    // would stay at their old places.
    for (UICheckBox* box : m_cells) box->SetShow(0);
    const CClientState& state = GetClientState();
    for (int32_t k = 0; k < m_visibleCells; ++k) {
        const int32_t cell = m_firstRow * m_columns + k;
        if (cell >= m_itemCount || cell >= static_cast<int32_t>(m_cells.size())) break;
        UICheckBox* box = m_cells[static_cast<size_t>(cell)];
        // A vanished item leaves its cell empty instead of moving the later ones up, which keeps
        // the numbering in step with HitTestItem.
        if (!state.HasItemIndex(box->m_extraValue)) continue;
        const ITEM_RECORD item = state.GetItemByIndex(box->m_extraValue);
        const int32_t cellX = k % m_columns * kCellSize + kGridLeft;
        const int32_t cellY = k / m_columns * kCellSize + kGridTop;
        box->SetShow(1);
        box->Move(cellX, cellY + 20);
        DrawItemIcon(cellX + 5, cellY + 2, &item, false, false);
    }
    DrawButtonBar(2, m_width, 1);
}

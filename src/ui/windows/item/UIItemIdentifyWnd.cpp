/*
 * Shows a scrolling list of item records, lets the player select one and sends its inventory index
 * to the game mode. Entries arrive one at a time as append messages, and each is looked up in the
 * client state and followed by a refresh that fits the scroll bar. Buttons and double clicks meet
 * in SendMsg, which hands them to Choose. For replays the list is saved as tagged blocks and
 * restored through the same clear, append and refresh messages, while the selection comes from the
 * recorded button event instead of from clicks.
 */
#include "ui/windows/item/UIItemIdentifyWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/RowScrollFit.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/basic/ItemTextSegments.h"
#include "ui/windows/basic/TaggedBlock.h"

namespace {

constexpr int32_t kMsgIdentifyTitle = 521;
constexpr const char* kListButtonFolder = "유저인터페이스\\";
constexpr uint32_t kListTextBlack = 0x000000;
// Wide enough that a name stays on one line.
constexpr int32_t kListNameWidth = 1000;
// A block header is a 2-byte tag followed by a 4-byte payload size.
constexpr size_t kTaggedHeaderSize = 6;

// The base name gives all three pictures: "btn_ok" becomes btn_ok.bmp, btn_ok_a.bmp and
// btn_ok_b.bmp.
UIBitmapButton* MakeListButton(const std::string& base, int32_t id) {
    auto* button = new UIBitmapButton();
    const std::string folder = kListButtonFolder;
    button->SetBitmapName((folder + base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((folder + base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((folder + base + "_b.bmp").c_str(), UIButton::kStatePressed);
    // The size comes from the loaded bitmaps, so they have to be set first.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    return button;
}

// Writes the low byte first and drops everything above 16 bits: 375 (0x0177) becomes 77 01 in hex.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

uint32_t ReadListU16(const uint8_t* bytes) { return static_cast<uint32_t>(bytes[0] | (bytes[1] << 8)); }

// Each byte is widened to unsigned before the shift, since a high top byte moved up by 24 bits
// would not fit a signed int.
uint32_t ReadListU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

UIItemIdentifyWnd::UIItemIdentifyWnd() = default;

UIItemIdentifyWnd::~UIItemIdentifyWnd() = default;

void UIItemIdentifyWnd::SaveInfo() {
    // Without an adopted placement record there is nowhere to save to. The record belongs to
    // someone else and must outlive this window's last save.
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIItemIdentifyWnd::OnCreate(int32_t w, int32_t h) {
    m_title = MsgStr(kMsgIdentifyTitle);
    m_firstRow = 0;
    m_selection = -1;
    // Must never be 0, because the row calculations divide by it.
    m_columns = 1;
    m_visibleRows = 4;
    m_scrollable = false;
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, kListTop, UIScrollBar::kVertical, h - 55);
    AddChild(m_scrollBar);
    // Needs the scroll bar and the column and row counts set above.
    UpdateScrollBar();

    UIBitmapButton* ok = MakeListButton("btn_ok", kOkButtonId);
    ok->Move(w - 92, h - 24);
    AddChild(ok);
    m_defPushId = kOkButtonId;
    UIBitmapButton* cancel = MakeListButton("btn_cancel", kCancelButtonId);
    cancel->Move(w - 46, h - 24);
    AddChild(cancel);
}

// ---- The list ----

ITEM_RECORD UIItemIdentifyWnd::GetItemAt(int32_t n, bool& found) const {
    // -1, the value for no selection, fails this test like any other index out of range, and the
    // caller gets a record built from 0 with found set to false.
    found = n >= 0 && n < static_cast<int32_t>(m_entries.size());
    return found ? m_entries[static_cast<size_t>(n)] : ITEM_RECORD(0);
}

void UIItemIdentifyWnd::UpdateScrollBar() {
    const auto count = static_cast<int32_t>(m_entries.size());
    // Rounds up so that a partly filled last row counts: 5 entries in 2 columns give (5 + 2 - 1) /
    // 2 = 3 rows.
    const int32_t rows = (count + m_columns - 1) / m_columns;
    const RowScrollFit fit = FitScrollBarToRows(*m_scrollBar, rows, m_visibleRows, m_firstRow);
    m_firstRow = fit.firstRow;
    m_scrollable = fit.scrollable;
}

int32_t UIItemIdentifyWnd::ScrollBy(int32_t rows) {
    const int32_t before = m_firstRow;
    // The move is made first and UpdateScrollBar then corrects it. Asked for 3 rows from row 1, a
    // list that can only go to row 2 ends there, and the answer is 1.
    m_firstRow += rows;
    if (m_firstRow == before) return 0;
    UpdateScrollBar();
    Invalidate();
    return m_firstRow - before;
}

// The return value says whether the message was handled; the answer is kept apart because 0 is
// also a valid answer, for a scroll that moved nothing.
bool UIItemIdentifyWnd::HandleListMessage(int32_t message, intptr_t a1, intptr_t& answer) {
    answer = 0;
    switch (message) {
        case kMsgScroll:
            answer = ScrollBy(static_cast<int32_t>(a1));
            return true;
        case kMsgPageUp:
            // A page is one row less than the visible rows, 3 of 4, so one row stays in view for
            // orientation.
            answer = ScrollBy(-(m_visibleRows - 1));
            return true;
        case kMsgPageDown:
            answer = ScrollBy(m_visibleRows - 1);
            return true;
        case kMsgRefresh:
            UpdateScrollBar();
            Invalidate();
            return true;
        case kMsgClear:
            // Only the entries go; the scroll bar and the drawing follow with the next refresh
            // message.
            m_entries.clear();
            return true;
        default:
            return false;
    }
}

int32_t UIItemIdentifyWnd::EntryAt(int32_t x, int32_t y) const {
    // With four visible rows the list takes y from 34 up to 161; the right edge leaves the scroll
    // bar out.
    if (x < 4 || x > m_width - 14 || y < kListTop || y >= m_visibleRows * kRowHeight + kListTop) return -1;
    // Gives the first entry of the row hit. With one column and first row 2, y = 100 gives (100 -
    // 34) / 32 = 2, so index 4.
    const int32_t index = (m_firstRow + (y - kListTop) / kRowHeight) * m_columns;
    return index < static_cast<int32_t>(m_entries.size()) ? index : -1;
}

// ---- Drawing ----

void UIItemIdentifyWnd::DrawFrame(bool baseButton) {
    const int32_t top = DrawTitleBar(baseButton, m_title.c_str(), 0);
    DrawPanelBack(top, 0, "");
    DrawButtonBar(2, 0, 1);
}

// k counts places on the screen and index counts entries of the list, so the fill moves with its
// entry when the list scrolls. The returned y does not include the top of the list: place 2 gives
// 64, and callers add 34.
int32_t UIItemIdentifyWnd::DrawRowBack(int32_t k, int32_t index) {
    const int32_t y = (k / m_columns) * kRowHeight;
    if (index == m_selection) FillBox(5, y + 31, m_width - 24, 30, 0xFF000000 | GetColorChipGdi(6, 2));
    return y;
}

void UIItemIdentifyWnd::DrawItemRows() {
    const int32_t first = m_firstRow * m_columns;
    const int32_t shown = m_visibleRows * m_columns;
    // Stops at the last visible place or at the end of the list, whichever comes first, so a short
    // list leaves the lower rows empty.
    for (int32_t k = 0; k < shown && first + k < static_cast<int32_t>(m_entries.size()); ++k) {
        const int32_t index = first + k;
        const ITEM_RECORD& item = m_entries[static_cast<size_t>(index)];
        const int32_t y = DrawRowBack(k, index);
        DrawItemIconOnly(8, y + 34, &item, false);
        ItemTextSegments segments;
        ComposeItemText(this, item, segments, false, true);
        DrawFittedSegments(40, y + 34, kListNameWidth, segments, segments.signerStart, segments.signerColour,
                           kListTextBlack, 14);
    }
}

void UIItemIdentifyWnd::OnDraw() {
    DrawFrame(false);
    DrawItemRows();
}

// ---- Mouse ----

void UIItemIdentifyWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The top strip is the title bar and is left to the base class.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // During playback a click must not change the selection, because Choose takes it from the
    // recorded event.
    if (CReplayMgr::GetInstance().IsPlaying()) return;
    // A click on an empty place gives -1 and so clears the selection.
    const int32_t selection = EntryAt(x, y);
    if (selection == m_selection) return;
    m_selection = selection;
    Invalidate();
}

// The first call selects the entry under the pointer, so the OK that follows acts on that entry.
void UIItemIdentifyWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    OnLBtnDown(x, y);
    SendMsg(nullptr, kWndMsgCommand, kOkButtonId);
}

// Deliberately empty, so the release of the right button does not reach the base class.
void UIItemIdentifyWnd::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) {}

void UIItemIdentifyWnd::OnWheel(int32_t delta) {
    if (!m_scrollable) return;
    // Three rows per notch, or one less than the visible rows in a smaller list, so at least one
    // row stays in view. A negative delta scrolls down.
    const int32_t step = m_visibleRows < 4 ? m_visibleRows - 1 : 3;
    SendMsg(nullptr, kMsgScroll, delta < 0 ? step : -step);
}

// ---- Messages ----

void UIItemIdentifyWnd::SendToMode(int32_t message, intptr_t a1, intptr_t a2) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2, 0, 0);
}

void UIItemIdentifyWnd::RecordButton(intptr_t id, intptr_t value, intptr_t first, intptr_t second) {
    RecordReplayEvent(static_cast<int32_t>(id), static_cast<int32_t>(value), static_cast<int32_t>(first),
                      static_cast<int32_t>(second));
}

intptr_t UIItemIdentifyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    intptr_t answer = 0;
    if (HandleListMessage(message, a1, answer)) return answer;
    switch (message) {
        case kWndMsgCommand:
            Choose(static_cast<int32_t>(a1), a2, a3, a4);
            return 0;
        case kMsgAppend:
            // a2 is an inventory index. The entry is stored by value in the list, so drawing does
            // not look it up again.
            m_entries.push_back(GetClientState().GetItemByIndex(static_cast<int32_t>(a2)));
            SendMsg(this, kMsgRefresh);
            return 0;
        case kMsgPlacement:
            AdoptPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgRestore:
            // a1 points at the snapshot bytes and a2 is their length; a null pointer or a length
            // below 1 is ignored.
            if (a1 != 0 && a2 > 0)
                RestoreListSnapshot(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2), kSnapshotBegin,
                                    kSnapshotList, kSnapshotEnd);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIItemIdentifyWnd::Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4) {
    // Recorded before anything else, so that the event holds the selection as it was when the
    // button was pressed.
    RecordButton(id, a2, m_selection, a4);
    // In playback a3 brings back the recorded selection, and it has to be in place before the OK
    // branch reads it.
    if (CReplayMgr::GetInstance().IsPlaying()) m_selection = static_cast<int32_t>(a3);
    if (id == kOkButtonId) {
        // OK without a selection keeps the window open and sends nothing.
        if (m_selection == -1) return;
        bool found = false;
        const ITEM_RECORD item = GetSelectedItem(found);
        // If the selected index no longer has an entry, the window closes without a request.
        if (found) SendToMode(kModeMsgIdentify, item.m_index);
        g_windowMgr.DeleteWindow(kWindowId);
    } else if (id == kCancelButtonId) {
        SendToMode(kModeMsgIdentify, -1);
        g_windowMgr.DeleteWindow(kWindowId);
    }
}

void UIItemIdentifyWnd::AdoptPlacement(WindowPlacement* record) {
    // A null record is kept too and detaches the window, so SaveInfo then writes nothing.
    m_placement = record;
    if (record == nullptr) return;
    // The defaults are written into the shared record itself, not just used for this move.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

// ---- Replay snapshot ----

std::vector<uint8_t> UIItemIdentifyWnd::GetSaveData() {
    return ListSnapshot(kSnapshotBegin, kSnapshotList, kSnapshotEnd, kListPacketId);
}

std::vector<uint8_t> UIItemIdentifyWnd::ListSnapshot(uint16_t begin, uint16_t listTag, uint16_t end,
                                                     uint16_t packetId) const {
    std::vector<uint8_t> payload;
    PutU16(payload, packetId);
    // The length counts its own 4-byte header: three entries give 4 + 2 * 3 = 10. Only the indexes
    // are stored, so a restore looks the items up again in the client state.
    PutU16(payload, static_cast<uint32_t>(4 + 2 * m_entries.size()));
    for (const ITEM_RECORD& item : m_entries) PutU16(payload, static_cast<uint32_t>(item.m_index));
    std::vector<uint8_t> bytes = MakeTaggedBlock(begin, {});
    const std::vector<uint8_t> list = MakeTaggedBlock(listTag, payload);
    bytes.insert(bytes.end(), list.begin(), list.end());
    const std::vector<uint8_t> last = MakeTaggedBlock(end, {});
    bytes.insert(bytes.end(), last.begin(), last.end());
    return bytes;
}

bool UIItemIdentifyWnd::RestoreListSnapshot(const uint8_t* bytes, size_t length, uint16_t begin, uint16_t listTag,
                                            uint16_t end) {
    if (length < kTaggedHeaderSize || ReadListU16(bytes) != begin) return false;
    // Steps over the begin block together with its payload, if it has one.
    size_t at = kTaggedHeaderSize + ReadListU32(bytes + 2);
    while (at + kTaggedHeaderSize <= length) {
        const uint32_t tag = ReadListU16(bytes + at);
        const uint32_t size = ReadListU32(bytes + at + 2);
        if (tag == end) break;
        const size_t payload = at + kTaggedHeaderSize;
        // Compared by subtraction so that a huge size cannot overflow a sum; the loop condition
        // guarantees payload <= length. With length 20 and payload at 12, a size of 9 exceeds the
        // 8 bytes left and ends the reading.
        if (size > length - payload) break;
        // The payload has the list packet's shape: id, length, indexes.
        if (tag == listTag && size >= 4) {
            // The packet's own length is capped by the block size, so the loop below stays inside
            // the block even if the two disagree.
            const size_t packetLength = std::min<size_t>(ReadListU16(bytes + payload + 2), size);
            SendMsg(this, kMsgClear);
            // Starts behind the id and the length: a packet length of 10 gives offsets 4, 6 and 8,
            // three indexes.
            for (size_t offset = 4; offset + 2 <= packetLength; offset += 2)
                SendMsg(this, kMsgAppend, 0, static_cast<intptr_t>(ReadListU16(bytes + payload + offset)));
            // Each append already refreshes, but an empty list has none, and then this is the only
            // refresh after the clear.
            SendMsg(this, kMsgRefresh);
        }
        // Blocks with other tags are stepped over.
        at = payload + size;
    }
    // True means that the begin tag matched, even when a cut-off block ended the loop early.
    return true;
}

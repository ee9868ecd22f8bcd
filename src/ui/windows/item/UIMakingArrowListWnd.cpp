/*
 * Lists makeable items by id and sends the chosen one to the game mode as a request that depends
 * on the list kind. Ids arrive one message at a time and become identified records in the
 * inherited entry list; a button press then resolves the selected row, sends the request and
 * deletes the window. Saving writes the ids and the kind as tagged blocks, and restoring replays
 * those blocks through the same messages that filled the window.
 */
#include "ui/windows/item/UIMakingArrowListWnd.h"

#include "net/CReplayMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/TaggedBlock.h"

namespace {

constexpr const char* kMakingListTitle = "LIST";
// A two-byte tag followed by a four-byte payload size, both little-endian, as Restore reads them.
constexpr size_t kMakingBlockHeader = 6;

uint32_t MakingU16(const uint8_t* bytes) { return static_cast<uint32_t>(bytes[0] | (bytes[1] << 8)); }

uint32_t MakingU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

std::vector<uint8_t> LittleEndian(uint32_t value, size_t bytes) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
    return out;
}

void AppendBlock(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& payload) {
    const std::vector<uint8_t> block = MakeTaggedBlock(tag, payload);
    out.insert(out.end(), block.begin(), block.end());
}

}  // namespace

void UIMakingArrowListWnd::OnDraw() {
    m_title = kMakingListTitle;
    DrawFrame(false);
    DrawItemRows();
}

intptr_t UIMakingArrowListWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                       intptr_t a3, intptr_t a4) {
    intptr_t answer = 0;
    // The inherited list handling goes first; a message it answers never reaches the switch below.
    if (HandleListMessage(message, a1, answer)) return answer;
    switch (message) {
        case kWndMsgCommand:
            Choose(static_cast<int32_t>(a1), a2, a3, a4);
            return 0;
        case kMsgAppend:
            // a1 points at the id, which is read before this call returns, so the sender may pass
            // the address of a local, as Restore does.
            if (a1 != 0) AppendItemId(*reinterpret_cast<const int32_t*>(a1));
            return 0;
        case kMsgListKind:
            m_listKind = static_cast<int32_t>(a1);
            return 0;
        case kMsgRestore:
            if (a1 != 0 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            return 0;
    }
}

void UIMakingArrowListWnd::AppendItemId(int32_t itemId) {
    ITEM_RECORD entry(0);
    entry.SetItemId(itemId);
    entry.m_identified = 1;
    m_entries.push_back(entry);
}

void UIMakingArrowListWnd::Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4) {
    RecordButton(id, a2, a3, m_selection);
    // During playback the row comes from the message's a4, and it must be in place before the
    // selected item is looked up.
    if (CReplayMgr::GetInstance().IsPlaying()) {
        m_selection = static_cast<int32_t>(a4);
        Invalidate();
    }
    if (id == kOkButtonId) {
        bool found = false;
        const ITEM_RECORD item = GetSelectedItem(found);
        // OK without a selected item sends nothing and leaves the window open.
        if (!found) return;
        if (m_listKind == kArrowKind) {
            SendToMode(kModeMsgMakeArrow, ItemIdOf(item));
        } else {
            SendToMode(kModeMsgMakeItem, ItemIdOf(item), m_listKind);
        }
        g_windowMgr.DeleteWindow(kWindowId);
    } else if (id == kCancelButtonId) {
        // Cancel still sends the request of the list's kind, with -1 in place of an item id.
        if (m_listKind == kArrowKind) {
            SendToMode(kModeMsgMakeArrow, -1);
        } else {
            SendToMode(kModeMsgMakeItem, -1, m_listKind);
        }
        g_windowMgr.DeleteWindow(kWindowId);
    }
}

std::vector<uint8_t> UIMakingArrowListWnd::GetSaveData() {
    std::vector<uint8_t> bytes;
    AppendBlock(bytes, kSnapshotBegin, {});
    for (const ITEM_RECORD& item : m_entries)
        AppendBlock(bytes, kSnapshotItem, LittleEndian(static_cast<uint32_t>(ItemIdOf(item)), 4));
    // Two bytes hold the kind; Restore sign-extends them, so -1 is written as FF FF and comes back
    // as -1.
    AppendBlock(bytes, kSnapshotKind, LittleEndian(static_cast<uint32_t>(m_listKind), 2));
    AppendBlock(bytes, kSnapshotEnd, {});
    return bytes;
}

void UIMakingArrowListWnd::Restore(const uint8_t* bytes, size_t length) {
    // The length test must come first, because the tag read needs two bytes to be there.
    if (length < kMakingBlockHeader || MakingU16(bytes) != kSnapshotBegin) return;
    size_t at = kMakingBlockHeader + MakingU32(bytes + 2);
    while (at + kMakingBlockHeader <= length) {
        const uint32_t tag = MakingU16(bytes + at);
        const uint32_t size = MakingU32(bytes + at + 2);
        if (tag == kSnapshotEnd) break;
        const size_t payload = at + kMakingBlockHeader;
        // The loop condition guarantees payload is at most length, so this subtraction cannot
        // wrap, while adding a huge size to payload could.
        if (size > length - payload) break;
        if (tag == kSnapshotKind && size >= 2) {
            SendMsg(this, kMsgListKind, static_cast<int16_t>(MakingU16(bytes + payload)));
        } else if (tag == kSnapshotItem && size >= 4) {
            const auto itemId = static_cast<int32_t>(MakingU32(bytes + payload));
            SendMsg(this, kMsgAppend, reinterpret_cast<intptr_t>(&itemId));
        }
        // Advancing by the stated size passes over unknown tags and surplus payload bytes. A kind
        // block with two payload bytes moves the position by 6 + 2 = 8.
        at = payload + size;
    }
}

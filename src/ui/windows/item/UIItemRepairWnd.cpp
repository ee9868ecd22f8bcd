/*
 * Fills a choice list with repair entries received as raw bytes and passes the chosen one back to
 * the game mode. AddRow stores the entry, its item id and its index in three containers that must
 * stay in step, since a row number addresses each of them. Saving writes the raw entry and
 * restoring feeds it through AddRow again, so both paths build rows alike.
 */
#include "ui/windows/item/UIItemRepairWnd.h"

#include <algorithm>
#include <iterator>

namespace {

int32_t RepairEntryIndex(const UIItemRepairWnd::Entry& entry) {
    // The low byte comes first, and the cast keeps the sign: bytes 2C 01 give 300, FF FF give -1.
    return static_cast<int16_t>(entry[0] | entry[1] << 8);
}

int32_t RepairEntryItemId(const UIItemRepairWnd::Entry& entry) {
    // Each byte is widened to unsigned before its shift, so a high last byte never shifts into a
    // sign bit.
    return static_cast<int32_t>(static_cast<uint32_t>(entry[2]) | static_cast<uint32_t>(entry[3]) << 8 |
                                static_cast<uint32_t>(entry[4]) << 16 | static_cast<uint32_t>(entry[5]) << 24);
}

}  // namespace

UIItemRepairWnd::UIItemRepairWnd()
    : UIItemChoiceListWnd(kWindowId, kTitleMsgStr, {kSaveOpen, kSaveClose, kSaveRow, kEntrySize}) {}

UIItemRepairWnd::~UIItemRepairWnd() = default;

void UIItemRepairWnd::AddRow(intptr_t a1, intptr_t /*a2*/) {
    if (a1 == 0) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(a1);
    Entry entry{};
    // The caller must supply at least kEntrySize readable bytes; no length comes with the pointer.
    std::copy(bytes, bytes + kEntrySize, entry.begin());
    m_entries.push_back(entry);
    m_itemIds.push_back(RepairEntryItemId(entry));
    m_itemIndexes.push_back(RepairEntryIndex(entry));
    AddItemNameRow(RepairEntryItemId(entry));
}

// The entry is looked up by its inventory index; without one the list closes
// with no request.
bool UIItemRepairWnd::ChooseRow(size_t row) {
    const int32_t index = m_itemIndexes[row];
    const auto chosen = std::find_if(m_entries.begin(), m_entries.end(),
                                     [index](const Entry& entry) { return RepairEntryIndex(entry) == index; });
    // The mode receives a pointer into m_entries, not a copy. If two entries share an index, the
    // first is sent.
    if (chosen != m_entries.end()) SendToMode(kModeMsgRepair, reinterpret_cast<intptr_t>(chosen->data()));
    return true;
}

// The -1 travels in the argument that otherwise carries the entry pointer, so the receiver must
// test for it first.
void UIItemRepairWnd::SendCancelRequest() { SendToMode(kModeMsgRepair, -1); }

std::vector<uint8_t> UIItemRepairWnd::RowSaveData(size_t row) const {
    // A list has no random access, so the row is reached by stepping; `row` must be below the
    // number of entries.
    const Entry& entry = *std::next(m_entries.begin(), static_cast<std::ptrdiff_t>(row));
    return std::vector<uint8_t>(entry.begin(), entry.end());
}

void UIItemRepairWnd::RestoreRow(const uint8_t* payload) { AddRow(reinterpret_cast<intptr_t>(payload), 0); }

/*
 * Keeps the portions chosen for a recipe in m_boxItems and moves them between this box and the
 * ingredient list. A move into the box first asks the list to give the portion up and then calls
 * AddToBox; a move back first adds it to the list and then removes the box entry. LoadRecipe
 * fetches the recipe's limits and texts through Lua and has the list build its rows. Make packs
 * the entries into one packet, and the base class then waits for the answer.
 */
#include "ui/windows/feature2/UILapineBoxWnd.h"

#include <string>

#include "app/CClientState.h"
#include "platform/ByteStream.h"
#include "script/CLuaBridge.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UIIngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineBox_IngredientListWnd.h"

namespace {

const char* const kBoxRecipeTable = "tblLapineDdukddakBox";

constexpr uint32_t kBoxCountColour = 0xFFFFFF;

// Box slots: two rows of five squares of 24 (both ends inside).
constexpr int32_t kBoxSlotsPerRow = 5;
constexpr int32_t kBoxSlotPitch = 34;
constexpr int32_t kBoxSlotSize = 24;

}  // namespace

UILapineBoxWnd::UILapineBoxWnd() = default;

// However the window goes away, its destruction sends the closing packet.
UILapineBoxWnd::~UILapineBoxWnd() {
    m_boxItems.clear();
    lapine::SendCloseNotice(kPacketClosed);
}

void UILapineBoxWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    m_list = new UILapineBox_IngredientListWnd();
    m_list->Move(lapine::kListX, lapine::kListY);
    AddChild(m_list);
    AddButtons(lapine::kMakeButtonId);
}

// ---- The recipe ----

void UILapineBoxWnd::LoadRecipe(int32_t boxItemId) {
    m_boxItemId = boxItemId;
    const ITEM_RECORD box = GetClientState().GetItemById(boxItemId, false);
    // The title stays empty unless the lookup returned a record of the requested id with a nonzero
    // index.
    m_title = ItemIdOf(box) == boxItemId && box.m_index != 0 ? lapine::ComposeNameWithOptions(box) : "";
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua != nullptr) lua->CallTableFunc(kBoxRecipeTable, "set_resource_item_list", "d", boxItemId);
    // These defaults stand when there is no Lua state: the range then runs from 0 to kMaxRefine.
    int32_t minRefine = 0;
    int32_t maxRefine = lapine::kMaxRefine;
    if (lua != nullptr) {
        lua->CallTableFunc(kBoxRecipeTable, "get_min_need_refine", "d>d", boxItemId, &minRefine);
        lua->CallTableFunc(kBoxRecipeTable, "get_max_need_refine", "d>d", boxItemId, &maxRefine);
    }
    // The list's AddRow checks items against the ingredients and this range, so both have to be in
    // place before the rows are built.
    if (m_list != nullptr) {
        m_list->m_minRefine = minRefine;
        m_list->m_maxRefine = maxRefine;
        m_list->SendMsg(this, lapine::kMsgBuildRows);
    }
    int32_t needCount = 0;
    const char* source = nullptr;
    if (lua != nullptr) {
        lua->CallTableFunc(kBoxRecipeTable, "get_need_item_count", "d>d", boxItemId, &needCount);
        lua->CallTableFunc(kBoxRecipeTable, "get_need_source_string", "d>s", boxItemId, &source);
    }
    m_needCount = needCount;
    // The text is copied into the window's own string at once, and a null source becomes an empty
    // text.
    m_sourceText = source != nullptr ? source : "";
    Invalidate();
}

void UILapineBoxWnd::AddIngredient(int32_t itemId, int32_t requiredCount) {
    if (m_list != nullptr) m_list->AddIngredient(itemId, requiredCount);
}

// ---- The box ----

bool UILapineBoxWnd::AddToBox(int32_t inventoryIndex, int32_t count) {
    // One inventory index can fill only one slot, and ten entries are the limit whatever the
    // recipe needs. On false the box is unchanged.
    if (m_boxItems.size() >= kMaxBoxItems) return false;
    for (const ITEM_RECORD& entry : m_boxItems)
        if (entry.m_index == inventoryIndex) return false;
    const CClientState& state = GetClientState();
    if (!state.HasItemIndex(inventoryIndex)) return false;
    ITEM_RECORD item = state.GetItemByIndex(inventoryIndex);
    // The copy carries the portion, not the whole stack: a stack of 30 added with a count of 10 is
    // drawn, dragged and sent as 10.
    item.m_count = count;
    item.m_nameText = lapine::ComposeNameWithOptions(item);
    m_boxItems.push_back(item);
    Invalidate();
    return true;
}

void UILapineBoxWnd::RemoveFromBox(int32_t inventoryIndex) {
    for (auto entry = m_boxItems.begin(); entry != m_boxItems.end(); ++entry) {
        if (entry->m_index != inventoryIndex) continue;
        m_boxItems.erase(entry);
        // The erase invalidates the iterator, so the loop must stop here. One match is enough, as
        // AddToBox admits no index twice.
        break;
    }
    Invalidate();
}

void UILapineBoxWnd::TakeOutOfSlot(int32_t inventoryIndex) {
    // The list takes the item back first; if it refuses, the item stays in the box instead of
    // vanishing from both.
    if (m_list != nullptr && m_list->AddRow(inventoryIndex))
        SendMsg(this, lapine::kMsgTakeItem, inventoryIndex);
}

void UILapineBoxWnd::GetSlotPos(int32_t n, int32_t& x, int32_t& y) const {
    x = 0;
    y = 0;
    // n equal to the number of entries is accepted too and gives the place after the last one.
    if (n < 0 || n > static_cast<int32_t>(m_boxItems.size())) return;
    if (n >= kBoxSlotsPerRow) {
        x = 42 + (n % kBoxSlotsPerRow) * kBoxSlotPitch;
        y = 183;
    } else if (m_boxItems.size() > static_cast<size_t>(kBoxSlotsPerRow)) {
        // The first row moves when a sixth item arrives. Slot 2 is at (33 + 68, 162) = (101, 162)
        // with up to five items and at (25 + 68, 152) = (93, 152) with more. Slot 7 is in the
        // second row at 42 + 2 * 34 = 110, 183.
        x = 25 + n * kBoxSlotPitch;
        y = 152;
    } else {
        x = 33 + n * kBoxSlotPitch;
        y = 162;
    }
}

int32_t UILapineBoxWnd::SlotEntryAt(int32_t x, int32_t y) const {
    for (size_t n = 0; n < m_boxItems.size(); ++n) {
        int32_t slotX = 0;
        int32_t slotY = 0;
        GetSlotPos(static_cast<int32_t>(n), slotX, slotY);
        // Both ends count, so a slot covers 25 pixels each way. With a pitch of 34 that leaves 9
        // free between neighbours, and no point lies in two slots.
        if (x >= slotX && x <= slotX + kBoxSlotSize && y >= slotY && y <= slotY + kBoxSlotSize)
            return static_cast<int32_t>(n);
    }
    return -1;
}

ITEM_RECORD UILapineBoxWnd::GetSlotItemAt(int32_t x, int32_t y) const {
    const int32_t n = SlotEntryAt(x, y);
    if (n < 0) return ITEM_RECORD(0);
    return m_boxItems[static_cast<size_t>(n)];
}

bool UILapineBoxWnd::FindFilledSlot(int32_t x, int32_t y, FilledSlot& slot) const {
    const int32_t n = SlotEntryAt(x, y);
    if (n < 0) return false;
    // The pointer leads into m_boxItems and holds only until an entry is added or removed.
    slot.item = &m_boxItems[static_cast<size_t>(n)];
    GetSlotPos(n, slot.x, slot.y);
    slot.dragCount = slot.item->m_count;
    return true;
}

// ---- Buttons and messages ----

void UILapineBoxWnd::Make() {
    // The length covers the whole packet: 2 bytes of id, 2 of length and 4 of box item id, then 4
    // for each entry. Three entries give 8 + 12 = 20.
    const auto length = static_cast<uint16_t>(8 + 4 * m_boxItems.size());
    platform::ByteWriter writer;
    writer.U16(kPacketMake);
    writer.U16(length);
    writer.U32(static_cast<uint32_t>(m_boxItemId));
    for (const ITEM_RECORD& entry : m_boxItems) {
        writer.U16(static_cast<uint16_t>(entry.m_index));
        writer.U16(static_cast<uint16_t>(entry.m_count));
    }
    SendRequest(writer.Bytes());
}

void UILapineBoxWnd::MoveSelectedRow() {
    if (m_list == nullptr) return;
    const UIIngredientInfoWnd* row = m_list->GetSelectedRow();
    if (row == nullptr || row->m_disabled != 0) return;
    // Index and count are read before the list is asked, because taking the portion changes the
    // row and may hide it.
    const int32_t index = row->m_item.m_index;
    const int32_t count = row->m_moveCount;
    if (m_list->SendMsg(this, lapine::kMsgTakeItem, index) >= 0) AddToBox(index, count);
}

void UILapineBoxWnd::OnClick(int32_t id) {
    switch (id) {
        case lapine::kCancelButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case lapine::kMakeButtonId:
            Make();
            break;
        case lapine::kMoveItemButtonId:
            MoveSelectedRow();
            break;
        default:
            break;
    }
}

intptr_t UILapineBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    // The same message number has two meanings: sent to this window it removes a box entry, sent
    // to the list it takes a portion from a row.
    if (message == lapine::kMsgTakeItem) {
        RemoveFromBox(static_cast<int32_t>(a1));
        return 0;
    }
    return UILapineBoxFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- Frames and drawing ----

void UILapineBoxWnd::OnProcess() {
    const bool rowSelected = m_list != nullptr && m_list->GetSelectedRow() != nullptr;
    // Ready means exactly the needed number of entries, each counting as one whatever its item
    // count.
    const bool full = static_cast<int32_t>(m_boxItems.size()) == m_needCount;
    UpdateButtonsAndNotice(rowSelected, HasRoom(), full);
}

void UILapineBoxWnd::OnDraw() {
    DrawHeading("bg_lapine.bmp", 33, 160);
    const std::string held = std::to_string(m_boxItems.size());
    const std::string needed = std::to_string(m_needCount);
    DrawTextCentered(98, 76, held.c_str(), 14, 0, 11, kBoxCountColour, 0);
    DrawTextCentered(115, 76, needed.c_str(), 14, 0, 11, kBoxCountColour, 0);
    for (size_t n = 0; n < m_boxItems.size(); ++n) {
        int32_t x = 0;
        int32_t y = 0;
        // Places are worked out anew on each draw, so the icons close up after an entry is removed
        // and agree with the hit test, which uses the same method.
        GetSlotPos(static_cast<int32_t>(n), x, y);
        lapine::DrawLapineBitmap(*this, "shadow_item_off.bmp", x - 4, y + 11);
        DrawItemIcon(x, y, &m_boxItems[n], false, false);
    }
    DrawNotice();
}

// ---- Drops ----

void UILapineBoxWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag != nullptr && drag->Source() == lapine::kDragFromRow && HasRoom() && m_list != nullptr) {
        const int32_t index = drag->ItemIndex();
        const int32_t count = drag->Count();
        if (m_list->SendMsg(this, lapine::kMsgTakeItem, index) >= 0) AddToBox(index, count);
    }
    // This stands outside the condition so that a refused or foreign drop also ends the drag; the
    // record's values have been read by then.
    lapine::EndItemDrag();
}

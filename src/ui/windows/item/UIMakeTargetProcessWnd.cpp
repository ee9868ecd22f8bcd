/*
 * Gathers materials for one target item and sends them to the game mode with the make request. The
 * target comes in by kMsgSetTarget, which Restore uses as well; drops then move single pieces from
 * the inventory into m_materials, and GiveBackMaterial moves one back by its id text. A piece is
 * held either by the client's inventory or by a slot, so OK and Cancel both empty the slots before
 * DeleteWindow. Targets without material slots skip the drops, the slot hit test and the slot
 * drawing.
 */
#include "ui/windows/item/UIMakeTargetProcessWnd.h"

#include <cstring>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemDesc.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/basic/TaggedBlock.h"
#include "ui/windows/item/UIItemWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kProcessBarBitmap = "유저인터페이스\\basic_interface\\btnbar_right2.bmp";
constexpr int32_t kProcessDragFromInventory = 1;
constexpr int32_t kProcessFontHeight = 12;
constexpr uint32_t kProcessTextColour = 0x000000;
constexpr uint32_t kProcessShadowColour = 0xFFFFFF;
constexpr int32_t kProcessMsgNameLine1 = 426;
constexpr int32_t kProcessMsgNameLine2 = 427;
// The slots stand in a row of 32-pixel cells from x 4, the icons 4 pixels in.
constexpr int32_t kProcessSlotLeft = 4;
constexpr int32_t kProcessSlotPitch = 32;
constexpr int32_t kProcessSlotHitWidth = 30;
// Added on both axes: the icon in slot 1 starts at x 4 + 32 + 4 = 40.
constexpr int32_t kProcessIconInset = 4;
// Targets in this range are made without extra materials.
constexpr int32_t kProcessNoSlotsFirst = 994;
constexpr int32_t kProcessNoSlotsLast = 1000;

void SendToMakeMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, a2, 0, 0);
}

// Does nothing while the inventory window is not open; the item data itself lives in the client
// state, so only the display is concerned.
void RefreshMakeInventory() {
    if (UIWindow* inventory = g_windowMgr.GetWindow(UIItemWnd::kWindowId))
        inventory->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
}

// The target as the window names it: its id only, identified, not refined.
ITEM_RECORD MakeTargetRecord(int32_t itemId) {
    ITEM_RECORD record(0);
    record.SetItemId(itemId);
    record.m_refine = 0;
    record.m_identified = 1;
    return record;
}

}  // namespace

UIMakeTargetProcessWnd::UIMakeTargetProcessWnd() = default;

// Closed any way but OK or Cancel (the window manager clearing its windows,
// say), the window still holds pieces taken out of the inventory: they go
// back, so that the client's inventory does not lose them until the server
// next lists it.
UIMakeTargetProcessWnd::~UIMakeTargetProcessWnd() {
    for (const ITEM_RECORD& slot : m_materials) {
        if (IsFilled(slot)) GetClientState().AddItem(slot, false);
    }
}

// Both ends belong to the range: 994 and 1000 have no slots, 993 and 1001 do. Drop, hit test and
// drawing all ask here, so they agree on whether slots exist.
bool UIMakeTargetProcessWnd::HasMaterialSlots() const {
    return m_targetItemId < kProcessNoSlotsFirst || m_targetItemId > kProcessNoSlotsLast;
}

// Buttons are placed from the right and bottom edges: at a width of 280, OK stands at x 189 and
// Cancel at x 234. OK is also set as the default button.
void UIMakeTargetProcessWnd::OnCreate(int32_t w, int32_t h) {
    UIBitmapButton* ok = shopwnd::MakeShopButton("btn_ok", kOkButtonId);
    ok->Move(w - 91, h - 24);
    AddChild(ok);
    UIBitmapButton* cancel = shopwnd::MakeShopButton("btn_cancel", kCancelButtonId);
    cancel->Move(w - 46, h - 24);
    AddChild(cancel);
    m_defPushId = kOkButtonId;
}

// ---- Messages ----

intptr_t UIMakeTargetProcessWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnButton(static_cast<int32_t>(a1), a2, a3, a4);
            return 0;
        case kMsgSetTarget:
            m_targetItemId = static_cast<int32_t>(a1);
            Invalidate();
            return 0;
        case kMsgGiveBackMaterial:
            // The argument is a pointer to a null-terminated id text carried in an integer, hence
            // the check for zero before the cast.
            if (a1 != 0) GiveBackMaterial(reinterpret_cast<const char*>(a1));
            return 0;
        case kMsgRestore:
            if (a1 != 0 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMakeTargetProcessWnd::OnButton(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4) {
    RecordReplayEvent(id, static_cast<int32_t>(a2), static_cast<int32_t>(a3), static_cast<int32_t>(a4));
    if (id == kOkButtonId) {
        // The materials go with the request: they stay out of the inventory.
        SendToMakeMode(kModeMsgMakeItem, m_targetItemId, reinterpret_cast<intptr_t>(m_materials.data()));
        // Emptied only after the request, which points straight at these records. Slots still
        // filled at destruction would be added to the inventory again, although they went with the
        // request.
        for (ITEM_RECORD& slot : m_materials) slot.Reset();
        g_windowMgr.DeleteWindow(kWindowId);
    } else if (id == kCancelButtonId) {
        Cancel();
    }
}

// Sends item 0 with the same make message that OK uses, while the slots are still filled, and then
// returns the pieces. The slots have to be reset before the window is deleted, or the destructor
// would add each piece a second time.
void UIMakeTargetProcessWnd::Cancel() {
    SendToMakeMode(kModeMsgMakeItem, 0, reinterpret_cast<intptr_t>(m_materials.data()));
    bool returned = false;
    for (ITEM_RECORD& slot : m_materials) {
        if (!IsFilled(slot)) continue;
        GetClientState().AddItem(slot, false);
        slot.Reset();
        returned = true;
    }
    // Needed only when a piece went back; with empty slots just the inventory window is refreshed.
    if (returned) g_windowMgr.RefreshItemWindows();
    RefreshMakeInventory();
    g_windowMgr.DeleteWindow(kWindowId);
}

// Returns one piece per call, searching from the last slot. If slots 0 and 1 hold the same id,
// slot 1 is emptied and slot 0 stays filled; the next drop then goes into the first empty slot. An
// id that is in no slot changes nothing.
void UIMakeTargetProcessWnd::GiveBackMaterial(const char* idText) {
    for (int32_t i = kSlotCount - 1; i >= 0; --i) {
        ITEM_RECORD& slot = m_materials[static_cast<size_t>(i)];
        if (!IsFilled(slot) || slot.m_idText != idText) continue;
        GetClientState().AddItem(slot, true);
        slot.Reset();
        Invalidate();
        return;
    }
}

// ---- Save data ----

std::vector<uint8_t> UIMakeTargetProcessWnd::GetSaveData() {
    const auto target = static_cast<uint32_t>(m_targetItemId);
    // The id is stored lowest byte first: 1101 (0x44D) becomes 4D 04 00 00.
    const std::vector<uint8_t> targetBytes = {
        static_cast<uint8_t>(target & 0xFF), static_cast<uint8_t>((target >> 8) & 0xFF),
        static_cast<uint8_t>((target >> 16) & 0xFF), static_cast<uint8_t>((target >> 24) & 0xFF)};
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& block :
         {MakeTaggedBlock(kSaveBegin, {}), MakeTaggedBlock(kSaveTarget, targetBytes),
          MakeTaggedBlock(kSaveEnd, {})})
        bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

// A target block of any length but 4 is skipped: nothing beyond the target
// is ever written from saved bytes.
void UIMakeTargetProcessWnd::Restore(const uint8_t* bytes, size_t length) {
    const std::vector<TaggedBlockView> blocks = ReadTaggedBlocks(bytes, length);
    // The begin block must come first, otherwise the whole data is ignored and the target stays as
    // it was.
    if (blocks.empty() || blocks.front().tag != kSaveBegin) return;
    for (size_t i = 1; i < blocks.size(); ++i) {
        const TaggedBlockView& block = blocks[i];
        if (block.tag == kSaveEnd) break;
        // Goes through SendMsg rather than setting the field, so a restored target also triggers
        // the redraw.
        if (block.tag == kSaveTarget && block.size == 4)
            SendMsg(this, kMsgSetTarget, static_cast<int32_t>(block.Number(4)));
    }
}

// ---- Drops and presses ----

void UIMakeTargetProcessWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (!HasMaterialSlots()) return;
    if (drag != nullptr && drag->Kind() == DragRecord::kItemDrag &&
        drag->Source() == kProcessDragFromInventory)
        TakeFromInventory(drag->ItemIndex());
    // Sent for refused drags too, so a drop on a window with slots ends the drag whether or not a
    // piece was taken.
    SendToMakeMode(kModeMsgEndDrag);
}

// Moves one piece into the first empty slot. It changes nothing if the slots are full, the index
// is 0 or unknown, the item is no forge material, or it would be a second element stone.
void UIMakeTargetProcessWnd::TakeFromInventory(int32_t inventoryIndex) {
    int32_t emptySlot = -1;
    bool holdsElementStone = false;
    // The scan runs over all slots even after an empty one is found, because GiveBackMaterial can
    // leave a gap in front of a held element stone.
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const ITEM_RECORD& slot = m_materials[static_cast<size_t>(i)];
        if (!IsFilled(slot)) {
            if (emptySlot < 0) emptySlot = i;
        } else if (slot.IsElementStone()) {
            holdsElementStone = true;
        }
    }
    if (emptySlot < 0) return;
    CClientState& state = GetClientState();
    if (inventoryIndex == 0 || !state.HasItemIndex(inventoryIndex)) return;
    // Copied before RemoveItem, since the record in the inventory may change or vanish with its
    // last piece.
    const ITEM_RECORD item = state.GetItemByIndex(inventoryIndex);
    if (!item.IsForgeMaterial() || (item.IsElementStone() && holdsElementStone)) return;
    ITEM_RECORD& slot = m_materials[static_cast<size_t>(emptySlot)];
    slot = item;
    // The copy carries the count of the whole stack. Dropping from a stack of 5 must put 1 in the
    // slot, matching the single piece removed below; otherwise giving it back would add 5.
    slot.m_count = 1;
    state.RemoveItem(inventoryIndex, 1);
    RefreshMakeInventory();
    Invalidate();
}

// Gives the slot index whether or not the slot is filled, or -1 for a miss, so callers check the
// content themselves.
int32_t UIMakeTargetProcessWnd::GetSlotItemAt(int32_t x, int32_t y) const {
    if (!HasMaterialSlots()) return -1;
    // Both limits are excluded: at a height of 120 the rows 65 to 87 count.
    if (y <= m_height - 56 || y >= m_height - 32) return -1;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const int32_t left = kProcessSlotLeft + kProcessSlotPitch * i;
        // Both ends are included, so slot 0 covers x 4 to 34 and slot 1 covers 36 to 66; x 35
        // between them hits neither.
        if (x >= left && x <= left + kProcessSlotHitWidth) return i;
    }
    return -1;
}

void UIMakeTargetProcessWnd::OnLBtnDown(int32_t x, int32_t y) {
    const int32_t slot = GetSlotItemAt(x, y);
    if (slot >= 0 && IsFilled(m_materials[static_cast<size_t>(slot)])) {
        // Only asks the mode; the slot keeps its piece until GiveBackMaterial runs. The pointer
        // leads into the slot's own text and holds only while that slot is unchanged.
        SendToMakeMode(kModeMsgTakeMaterial,
                       reinterpret_cast<intptr_t>(m_materials[static_cast<size_t>(slot)].m_idText.c_str()));
        return;
    }
    UIFrameWnd::OnLBtnDown(x, y);
}

// ---- Drawing ----

void UIMakeTargetProcessWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, "", 0);
    DrawPanelBack(top, 0, "");
    DrawButtonBar(2, 0, 1);
    if (HasMaterialSlots()) DrawMaterialSlots();
    DrawTargetLines();
}

void UIMakeTargetProcessWnd::DrawMaterialSlots() {
    const CBitmapRes* bar = LoadUIBitmap(kProcessBarBitmap);
    const int32_t barHeight = bar != nullptr ? bar->GetHeight() : 0;
    // Puts the slots directly above the button bar, whose height comes from the bitmap and counts
    // as 0 if it cannot be loaded. GetSlotItemAt uses fixed offsets instead, which correspond to a
    // bar 24 pixels high: 24 + 32 = 56. A change to either place concerns the other.
    const int32_t slotTop = m_height - barHeight - kProcessSlotPitch;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const int32_t left = kProcessSlotLeft + kProcessSlotPitch * i;
        DrawItemWinMid(left, slotTop);
        const ITEM_RECORD& slot = m_materials[static_cast<size_t>(i)];
        if (IsFilled(slot))
            DrawItemIconOnly(left + kProcessIconInset, slotTop + kProcessIconInset, &slot, false);
    }
}

void UIMakeTargetProcessWnd::DrawTargetLines() {
    const std::string name = MakeTargetRecord(m_targetItemId).GetDisplayName();
    // Measured with the same font height as the name is drawn in, so that the message text starts
    // right where the name ends.
    const int32_t nameWidth = GetTextWidth(name.c_str(), 0, 0, kProcessFontHeight, 0, 0);
    const int32_t messages[] = {kProcessMsgNameLine1, kProcessMsgNameLine2};
    for (int32_t line = 0; line < 2; ++line) {
        const int32_t y = 2 + 20 * line;
        DrawTextAt(16, y, name.c_str(), 0, 0, kProcessFontHeight, kProcessTextColour, 0, 0);
        DrawShadowText(16 + nameWidth, y, MsgStr(messages[line]), 0, kProcessTextColour, kProcessShadowColour,
                       0, kProcessFontHeight, 0);
    }
    const std::vector<std::string>& lines = GetMetalProcessList(m_targetItemId);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Continues the 20-pixel spacing below the two name lines at y 2 and 22: the entries stand
        // at 42, 62, 82 and so on. An empty list draws nothing.
        DrawTextAt(16, 42 + 20 * static_cast<int32_t>(i), lines[i].c_str(), 0, 0, kProcessFontHeight,
                   kProcessTextColour, 0, 0);
    }
}

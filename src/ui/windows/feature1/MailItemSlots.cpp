/*
 * Shows the held mail attachments as a row of item slots inside a host window. Rebuild copies the
 * held items into m_items, and the drawing, balloon and description methods work from that copy,
 * so it must run again after the held items change. Mouse positions are window coordinates, which
 * SlotAt turns into a slot index that is then checked against the number of items.
 */
#include "ui/windows/feature1/MailItemSlots.h"

#include <cstdlib>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kMailSlotFolder = "유저인터페이스\\basic_interface\\quorosystem\\renewal\\";
// Distance between the left edges of neighbouring slots: the icons start at x = 30, 64, 98 and so
// on.
constexpr int32_t kMailSlotPitch = 34;
constexpr int32_t kMailSlotIconX = 30;
constexpr int32_t kMailSlotIconY = 309;
constexpr int32_t kMailSlotShadowX = 26;
constexpr int32_t kMailSlotShadowY = 319;
constexpr int32_t kMailSlotTop = 309;
constexpr int32_t kMailSlotBottom = 333;
constexpr int32_t kMailSlotRight = 190;
constexpr int32_t kMailSlotWidth = 24;
constexpr int32_t kMailSlotBalloonY = 290;
constexpr int32_t kMailSlotMsgOptions = 2600;
constexpr int32_t kMailSlotTintRed = 1;

void DrawMailSlotBitmap(UIFrameWnd& window, int32_t x, int32_t y, const char* name) {
    const std::string path = std::string(kMailSlotFolder) + name;
    window.DrawBitmap(x, y, LoadUIBitmap(path.c_str()), true);
}

// atoi gives 0 for an empty or non-numeric id, so such a record counts as having no item, like the
// default record ItemAt returns for a miss.
bool MailSlotHasItemId(const ITEM_RECORD& item) { return std::atoi(item.m_idText.c_str()) != 0; }

}  // namespace

int32_t MailItemSlots::SlotAt(int32_t x, int32_t y) {
    if (x < kMailSlotIconX || x > kMailSlotRight || y < kMailSlotTop || y > kMailSlotBottom) return -1;
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const int32_t left = kMailSlotIconX + kMailSlotPitch * slot;
        // Both edges are excluded: slot 0 takes x from 31 to 53 and slot 1 from 65 to 87. A point
        // in the gap, such as x = 60, belongs to no slot.
        if (x > left && x < left + kMailSlotWidth) return slot;
    }
    return -1;
}

ITEM_RECORD MailItemSlots::ItemAt(int32_t x, int32_t y) const {
    const int32_t slot = SlotAt(x, y);
    if (slot < 0 || static_cast<size_t>(slot) >= m_items.size()) return ITEM_RECORD();
    return m_items[static_cast<size_t>(slot)];
}

void MailItemSlots::Draw(UIFrameWnd& window, bool tinted) const {
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        DrawMailSlotBitmap(window, kMailSlotShadowX + kMailSlotPitch * slot, kMailSlotShadowY, "shadow_item_off.bmp");
    // The second pass paints over the empty look of the filled slots and stops at kSlotCount even
    // if more items are held.
    for (size_t slot = 0; slot < m_items.size() && slot < static_cast<size_t>(kSlotCount); ++slot) {
        const int32_t offset = kMailSlotPitch * static_cast<int32_t>(slot);
        DrawMailSlotBitmap(window, kMailSlotShadowX + offset, kMailSlotShadowY, "shadow_item_on.bmp");
        const ITEM_RECORD& item = m_items[slot];
        if (tinted) {
            window.DrawTintedItemIcon(kMailSlotTintRed, kMailSlotIconX + offset, kMailSlotIconY, &item,
                                      item.m_identified != 0, false);
        } else {
            window.DrawItemIcon(kMailSlotIconX + offset, kMailSlotIconY, &item, false, false);
        }
    }
}

void MailItemSlots::Rebuild() {
    m_items.clear();
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < CClientState::kMailAttachmentCount; ++n) {
        const ITEM_RECORD held = state.GetHeldItem(n);
        // Attachments with no count are skipped and the rest close up, so a slot index is not an
        // attachment index: items held at 0 and 2 appear in slots 0 and 1.
        if (held.m_count > 0) m_items.push_back(held);
    }
}

std::string MailItemSlots::BalloonText(const ITEM_RECORD& item) {
    const std::string name = item.GetDisplayName();
    const int32_t options = item.m_optionCount;
    // The option count is added only for an identified item that has options; otherwise the plain
    // name is shown.
    if (item.m_identified == 0 || options == 0) return name;
    std::string text;
    CheckedFormat(text, MsgStr(kMailSlotMsgOptions), {name.c_str(), options});
    return text;
}

void MailItemSlots::ShowBalloon(UIFrameWnd& window, int32_t x, int32_t y) const {
    const int32_t slot = SlotAt(x, y);
    if (slot < 0 || static_cast<size_t>(slot) >= m_items.size()) return;
    const ITEM_RECORD& item = m_items[static_cast<size_t>(slot)];
    CMode* mode = g_modeHost.GetCurrentMode();
    if (!MailSlotHasItemId(item) || mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    window.GetGlobalCoor(screenX, screenY);
    const std::string text = BalloonText(item);
    // The balloon needs screen coordinates, so the window's origin is added. For a window at (100,
    // 50), slot 2 gives x = 100 + 30 + 68 = 198 and y = 50 + 290 = 340.
    mode->ShowBalloonText(text.c_str(), screenX + kMailSlotIconX + kMailSlotPitch * slot,
                          screenY + kMailSlotBalloonY, GetClientState().GetItemNameColor(item), 0);
}

void MailItemSlots::ShowDescription(UIFrameWnd& window, int32_t x, int32_t y) const {
    // The message below carries the address of this local copy, which is valid only until the
    // function returns.
    ITEM_RECORD item = ItemAt(x, y);
    if (!MailSlotHasItemId(item)) return;
    if (UIWindow* description = g_windowMgr.MakeWindow(UIFrameWnd::kItemInfoWnd))
        description->SendMsg(&window, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
}

// The shortcut bar's drawing: frames, slots, row numbers and the cooldown clocks.
#include <list>
#include <string>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "data/CCooltimerMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/windows/chat/ShortcutClocks.h"
#include "ui/windows/chat/ShortcutSlotUse.h"
#include "ui/windows/chat/UIShortCutWnd.h"

namespace {

// The hover square is 24 pixels wide while columns are 29 apart, so 5 pixels stay clear between
// neighbouring squares.
constexpr int32_t kBarIconSize = 24;
constexpr uint32_t kBarHoverColour = 0xB4FFB4;
constexpr uint32_t kBarRowNumberColour = 0x2F4A4A;
constexpr uint32_t kBarNumberColour = 0x000000;
constexpr uint32_t kBarNumberOutline = 0xFFFFFF;
constexpr int32_t kBarSmallFont = 11;
constexpr size_t kBarIconPathSize = 256;

const char kBarFrameBitmap[] = "유저인터페이스\\Shortcut\\shortcut_frame.bmp";
const char kBarMissingSkillIcon[] = "유저인터페이스\\item\\am_berserkpitcher.bmp";

// The level or count written over a slot: black with a white outline,
// right-aligned.
void DrawBarSlotNumber(UIFrameWnd& window, int32_t rightX, int32_t y, int32_t number) {
    const std::string text = std::to_string(number);
    window.DrawRightOutlinedText(rightX, y, text.c_str(), 0, kBarNumberColour, kBarNumberOutline, 0,
                                 kBarSmallFont, 0);
}

}  // namespace

// ---- Drawing ----

UIShortCutWnd::ShownSlot UIShortCutWnd::CurrentSlot(int32_t displaySlot) const {
    // A null slot and an empty one both return the defaults, so they compare equal and going from
    // one to the other causes no repaint.
    ShownSlot shown;
    const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(displaySlot)];
    if (slot == nullptr || slot->m_id == 0) return shown;
    CClientState& state = GetClientState();
    shown.id = slot->m_id;
    shown.isSkill = slot->m_isSkill;
    if (slot->m_isSkill != 0) {
        const CSkillInfo skill = state.GetSkillInfoById(slot->m_id);
        // A skill that cannot be used at the slot's level is still recorded, with drawn false.
        // When it becomes usable the comparison in OnProcess sees the difference and repaints.
        shown.drawn = shortcutslot::IsUsableAt(skill, slot->m_count);
        shown.number = slot->m_count;
        shown.icon = skill.m_idName;
        return shown;
    }
    const ITEM_RECORD item = state.GetItemById(slot->m_id, true);
    shown.drawn = item.m_index != 0;
    shown.number = item.m_count;
    shown.icon = item.m_idText;
    shown.identified = item.m_identified;
    return shown;
}

UIShortCutWnd::ShownContent UIShortCutWnd::CurrentContent() const {
    ShownContent content;
    content.rows = m_rows;
    content.hoverRow = m_hoverRow;
    content.hoverColumn = m_hoverColumn;
    content.page = GetClientState().m_shortcutPage;
    // Slots of rows that are not open keep their defaults, so a change there does not repaint the
    // bar: with two rows only slots 0 to 17 are read. The second bound keeps the index inside
    // m_slots.
    for (int32_t displaySlot = 0; displaySlot < kColumns * m_rows && displaySlot < kSlotCount; ++displaySlot)
        content.slots[static_cast<size_t>(displaySlot)] = CurrentSlot(displaySlot);
    return content;
}

void UIShortCutWnd::OnDraw() {
    // The snapshot is what OnProcess compares against, so it has to be renewed with each drawing;
    // a stale one would ask for a repaint on every frame.
    m_shown = CurrentContent();
    for (int32_t row = 0; row < m_rows; ++row)
        DrawBitmap(0, kRowHeight * row, LoadUIBitmap(kBarFrameBitmap), false);
    // m_hoverRow only decides whether the square is drawn; its place comes from m_shortcutPage,
    // which HitTestSlot sets to the same row. Row 2 gives y = 5 + 66 = 71. The square is filled
    // before the slots so that the icons lie on top of it.
    if (m_hoverRow != -1 && m_hoverColumn != -1) {
        FillBox(SlotIconX(m_hoverColumn), 5 + kRowHeight * GetClientState().m_shortcutPage, kBarIconSize,
                kBarIconSize, kBarHoverColour);
    }
    DrawSlots();
    for (int32_t row = 0; row < m_rows; ++row) {
        const std::string number = std::to_string(row + 1);
        DrawTextAt(6, kRowHeight * row + 13, number.c_str(), 0, 0, kBarSmallFont, kBarRowNumberColour, 0, 0);
    }
    // This has to follow DrawSlots, which rebuilds the list of drawn skills that the clocks are
    // matched with.
    DrawCooldowns();
}

void UIShortCutWnd::DrawSlots() {
    CClientState& state = GetClientState();
    // The list describes this drawing alone. Without the clear, entries of removed or moved skills
    // would pile up and keep their old positions.
    state.m_shortCutList.clear();
    for (int32_t row = 0; row < m_rows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            const int32_t displaySlot = kColumns * row + column;
            const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(displaySlot)];
            if (slot == nullptr || slot->m_id == 0) continue;
            const int32_t x = SlotIconX(column);
            const int32_t y = SlotIconY(row);
            if (slot->m_isSkill != 0) {
                const CSkillInfo skill = state.GetSkillInfoById(slot->m_id);
                // Skipping here leaves out the list entry as well as the icon, so the slot looks
                // empty although it is still assigned.
                if (!shortcutslot::IsUsableAt(skill, slot->m_count)) continue;
                char path[kBarIconPathSize] = {};
                state.MakeItemBmpPath(skill.m_idName.c_str(), path, sizeof path);
                const CBitmapRes* icon = LoadUIBitmap(path);
                if (icon == nullptr) icon = LoadUIBitmap(kBarMissingSkillIcon);
                ShortcutWindowEntry drawn;
                // The entry holds the display slot and window coordinates, not screen ones. Row 1,
                // column 2 gives slot 11 at x = 74, y = 37.
                drawn.m_slot = displaySlot;
                drawn.m_skillId = slot->m_id;
                drawn.m_x = x;
                drawn.m_y = y;
                state.m_shortCutList.push_back(drawn);
                DrawBitmap(x, y, icon, true);
                DrawBarSlotNumber(*this, x + 27, y + 17, slot->m_count);
                continue;
            }
            const ITEM_RECORD item = state.GetItemById(slot->m_id, true);
            // An index of 0 means that no item record was found for the id; the slot keeps its
            // assignment but shows nothing.
            if (item.m_index == 0) continue;
            DrawItemIconOnly(x, y, &item, false);
            if (item.m_count != 0) DrawBarSlotNumber(*this, x + 27, y + 17, item.m_count);
        }
    }
}

void UIShortCutWnd::DrawCooldowns() {
    CClientState& state = GetClientState();
    int32_t originX = 0;
    int32_t originY = 0;
    // Turns the window's own (0, 0) into its screen position, which the clocks need because the
    // list entries are relative to the window.
    GetGlobalCoor(originX, originY);
    shortcutclock::DrawCooldowns(state.m_skillCooldownList, &SkillCooldown::barTimers, state.m_shortCutList,
                                 m_rows * kRowHeight + 4, originX, originY);
}

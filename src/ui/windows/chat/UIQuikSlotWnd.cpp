/*
 * Shows two shortcut slots in a small window and lets the player use, drag, fill and inspect them.
 * CClientState holds the stored slots; Refresh copies into m_quickSlots those that still resolve
 * to an item or skill, and drawing, hovering, dragging and use read the copies. Drops write
 * through SetQuickSlot and then call Refresh. Each draw rebuilds m_quickSlotList from the skill
 * slots shown, and the cooldown pass that ends the draw works from that list. Skill timers live in
 * the client state's m_skillCooldownList, so a drop must move or remove them along with the slot.
 */
#include "ui/windows/chat/UIQuikSlotWnd.h"

#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "data/CCooltimerMgr.h"
#include "ui/UIGameModeLink.h"
#include "net/CReplayMgr.h"
#include "resource/StringUtils.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/windows/chat/ShortcutClocks.h"
#include "ui/windows/chat/ShortcutSlotUse.h"

namespace {

constexpr int32_t kQuickIconY = 5;
// A 24 pixel icon and a 5 pixel gap.
constexpr int32_t kQuickSlotStep = 29;
constexpr int32_t kQuickIconSize = 24;
constexpr uint32_t kQuickHoverColour = 0xB4FFB4;
constexpr int32_t kQuickItemTip = 183;
constexpr int32_t kQuickItemDescriptionWnd = 12;
constexpr int32_t kQuickSkillDescriptionWnd = 46;
constexpr int32_t kQuickWndMsgSkillDescription = 61;
constexpr int32_t kQuickDragZoneX = 60;

CClientState& QuickState() { return GetClientState(); }

}  // namespace

UIQuikSlotWnd::UIQuikSlotWnd() = default;

int32_t UIQuikSlotWnd::SlotX(int32_t slot) {
    if (slot != 0 && slot != 1) return -1;
    // Slot 0 gives 5 and slot 1 gives 34.
    return 5 + kQuickSlotStep * slot;
}

int32_t UIQuikSlotWnd::HitTestSlot(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || y > 23 || (x > 58 && x < m_width)) return -1;
    // The division truncates toward zero, so x from 0 to 3 still counts as slot 0. Slot 1 begins
    // at x 33, where 29 / 29 is 1.
    const int32_t slot = (x - 4) / kQuickSlotStep;
    // For slot 0 this rejects x 31 and 32, the gap between the icons. Slot 1 reaches to the limit
    // of 58 set above.
    if (x > kQuickSlotStep * slot + 30 || slot < 0 || slot >= kSlotCount) return -1;
    return slot;
}

void UIQuikSlotWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

// Asks for a redraw on each process call, so that the cooldown clocks advance without any mouse or
// window event.
void UIQuikSlotWnd::OnProcess() { Invalidate(); }

void UIQuikSlotWnd::SaveInfo() {
    // The pointer stays null until a kMsgPlacement has delivered one, and then there is nowhere to
    // write the rectangle.
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}

intptr_t UIQuikSlotWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgUseSlot:
            UseSlot(static_cast<int32_t>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIQuikSlotWnd::TakePlacement(WindowPlacement* placement) {
    m_placement = placement;
    if (m_placement == nullptr) return;
    // Defaults are filled in first because Move below uses the placement's x and y. A null
    // placement has already returned, leaving the window where it is.
    if (!m_placement->IsValid()) m_placement->SetDefault();
    Refresh();
    Move(m_placement->x, m_placement->y);
}

void UIQuikSlotWnd::Refresh() {
    CClientState& state = QuickState();
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const SHORTCUT_SLOT stored = state.m_quickSlots[static_cast<size_t>(i)];
        SHORTCUT_SLOT& copy = m_quickSlots[static_cast<size_t>(i)];
        // The copy is emptied first, so every continue below leaves the slot with id 0, which the
        // other methods treat as empty.
        copy = SHORTCUT_SLOT();
        if (stored.m_id == 0) continue;
        if (stored.m_isSkill == 0) {
            const ITEM_RECORD item = state.GetItemById(stored.m_id, true);
            // An item has to be both held and identified to appear. The stored slot is left alone,
            // so the item can show again at a later refresh.
            if (item.m_index != 0 && item.m_identified != 0) copy.m_id = stored.m_id;
            continue;
        }
        // The player's own skills are searched first, then the homunculus skills, then the
        // mercenary skills.
        CSkillInfo skill = state.m_skillBundle.m_owned.FindCopy(stored.m_id);
        if (skill.m_type == 0) {
            // A skill missing from the player's own list loses this slot's timer, even if one of
            // the two lookups below then finds it.
            if (SkillCooldown* entry = shortcutclock::FindCooldown(state.m_skillCooldownList, stored.m_id))
                shortcutclock::RemoveTimer(entry->quickTimers, i);
            skill = state.GetHomunSkillInfo(stored.m_id);
            if (skill.m_type == 0) skill = state.GetMercenarySkillInfo(stored.m_id);
        }
        if (skill.m_type == 0 || skill.m_level == 0) continue;
        copy.m_isSkill = 1;
        copy.m_id = stored.m_id;
        // The stored level is kept when GetSkillLevelById knows the skill; otherwise the found
        // skill's own level is used. With 3 stored, a lookup of 0 and a found level of 5, the copy
        // gets 5.
        copy.m_count =
            state.GetSkillLevelById(stored.m_id) != 0 ? stored.m_count : static_cast<int16_t>(skill.m_level);
    }
    Invalidate();
}

void UIQuikSlotWnd::UseSlot(int32_t slot) {
    // The number can come straight from the a1 of a kMsgUseSlot message, so it is checked before
    // it indexes the array.
    if (slot != 0 && slot != 1) return;
    const SHORTCUT_SLOT& copy = m_quickSlots[static_cast<size_t>(slot)];
    if (copy.m_id == 0) return;
    if (copy.m_isSkill == 0) {
        shortcutslot::UseItemSlot(copy.m_id, true);
        return;
    }
    // The skill is looked up again because it may have changed since the last Refresh.
    const CSkillInfo skill = QuickState().GetSkillInfoById(copy.m_id);
    if (skill.m_type == 0 || skill.m_level == 0) return;
    // The address of a local is sent as an integer, so the receiver may use it only until this
    // method returns. The level used is the slot's, not the one in the skill record.
    shortcutslot::SendToGameMode(shortcutslot::kModeUseSkill, reinterpret_cast<intptr_t>(&skill),
                                 copy.m_count);
}

// ---- Mouse ----

void UIQuikSlotWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses to the right of the slots go to the frame window's own handling and never start a
    // slot drag.
    if (x >= kQuickDragZoneX && x < m_width) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // No drag starts from a slot while a replay is playing.
    if (CReplayMgr::GetInstance().IsPlaying()) return;
    const int32_t slot = HitTestSlot(x, y);
    if (slot < 0) return;
    auto* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const SHORTCUT_SLOT& copy = m_quickSlots[static_cast<size_t>(slot)];
    if (copy.m_id == 0) return;
    if (copy.m_isSkill != 0) {
        const CSkillInfo skill = QuickState().GetSkillInfoById(copy.m_id);
        if (skill.m_type == 0 || skill.m_level == 0) return;
        // The skill drag passes its slot number last, where the item drag below passes -1.
        // DropSkill needs the source slot to clear it or to carry its timer along.
        mode->BeginSkillDrag(kDragSource, copy.m_id, skill.m_idName, copy.m_count, slot);
        return;
    }
    const ITEM_RECORD item = QuickState().GetItemById(copy.m_id, true);
    if (item.m_index != 0) mode->BeginItemDrag(kDragSource, item, item.m_count, -1);
}

void UIQuikSlotWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    // With this option above 0, a double click does nothing here.
    if (shortcutslot::CharOption(shortcutslot::kOptionUseHeld) > 0) return;
    const int32_t slot = HitTestSlot(x, y);
    if (slot < 0) return;
    const SHORTCUT_SLOT& copy = m_quickSlots[static_cast<size_t>(slot)];
    // The counting skill raises its option counter; anything else, an empty slot included, sends
    // the queued state request. UseSlot follows in both cases and ignores an empty slot.
    if (copy.m_isSkill != 0 && copy.m_id == shortcutslot::kCountingSkill) {
        ++QuickState().m_characterOptions[shortcutslot::kOptionSkillCounter];
    } else {
        QuickState().SendQueuedStateRequest();
    }
    UseSlot(slot);
}

void UIQuikSlotWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t slot = HitTestSlot(x, y);
    // A redraw is needed only when the highlight changes, including the change to -1 on leaving
    // the slots.
    if (slot != m_hoverSlot) {
        m_hoverSlot = slot;
        Invalidate();
    }
    if (m_hoverSlot == -1) return;
    const SHORTCUT_SLOT& copy = m_quickSlots[static_cast<size_t>(m_hoverSlot)];
    if (copy.m_id == 0) return;
    CClientState& state = QuickState();
    std::string text;
    if (copy.m_isSkill != 0) {
        const CSkillInfo skill = state.GetSkillInfoById(copy.m_id);
        const int32_t sp = skill.GetLevelUseSpAmount(copy.m_count);
        const std::string name = skill.GetSkillName();
        // These skills show their cost as a percentage: the doubled sign in the format prints one,
        // as in "(Sp : 10%)".
        if (state.IsTooltipSpecialSkill(copy.m_id)) {
            FormatString(text, "%s Use Lv %d (Sp : %d%%)", name.c_str(), copy.m_count, sp);
        } else {
            FormatString(text, "%s Use Lv %d (Sp : %d)", name.c_str(), copy.m_count, sp);
        }
    } else {
        const ITEM_RECORD item = state.GetItemById(copy.m_id, true);
        CheckedFormat(text, MsgStr(kQuickItemTip), {item.GetDisplayName().c_str(), item.m_count});
    }
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr || text.empty()) return;
    // The position starts relative to the window, x 4 or 33 and 17 pixels above the top edge, and
    // GetGlobalCoor turns it into screen coordinates in place.
    int32_t screenX = kQuickSlotStep * m_hoverSlot + 4;
    int32_t screenY = -17;
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(text.c_str(), screenX, screenY, 0, 0);
}

void UIQuikSlotWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t slot = HitTestSlot(x, y);
    if (slot < 0) return;
    const SHORTCUT_SLOT& copy = m_quickSlots[static_cast<size_t>(slot)];
    if (copy.m_id == 0) return;
    if (copy.m_isSkill == 0) {
        ITEM_RECORD item = QuickState().GetItemById(copy.m_id, true);
        if (item.m_index == 0) return;
        // The window gets a pointer to the local record, which is valid only during this handler.
        // A skill, further down, is passed by id alone.
        if (UIWindow* description = g_windowMgr.MakeWindow(kQuickItemDescriptionWnd))
            description->SendMsg(this, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
        return;
    }
    if (UIWindow* description = g_windowMgr.MakeWindow(kQuickSkillDescriptionWnd))
        description->SendMsg(this, kQuickWndMsgSkillDescription, copy.m_id);
}

// ---- Drops ----

void UIQuikSlotWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag != nullptr) {
        // Any drag that is not an item drag is handled as a skill. Items dragged from the shop are
        // not stored.
        if (drag->Kind() != DragRecord::kItemDrag) {
            DropSkill(x, y, *drag);
        } else if (drag->Source() != shortcutslot::kShopDragSource) {
            DropItem(x, y, *drag);
        }
    }
    // Sent on every path, even for a null or refused drag, so that the game mode can end the drag.
    shortcutslot::SendToGameMode(UIGameModeLink::kMsgEndItemDrag);
}

void UIQuikSlotWnd::DropItem(int32_t x, int32_t y, const DragRecord& drag) {
    CClientState& state = QuickState();
    const ITEM_RECORD item = state.GetItemByIndex(drag.ItemIndex());
    if (item.m_index == 0 || item.m_identified == 0) return;
    // All item checks come before the slot is touched, so a refused item leaves the old content in
    // place.
    if (!shortcutslot::AcceptsItemKind(item.m_type, item.m_wearMask)) return;
    const int32_t slot = HitTestSlot(x, y);
    if (slot < 0) return;
    // The slot stores the item id, not the inventory index the drag carried; Refresh and the
    // drawing look the item up by that id.
    state.SetQuickSlot(0, ItemIdOf(item), 0, slot);
    const int32_t sourceSlot = drag.Source() == kDragSource ? drag.Aux() : -1;
    // The timer belonged to the slot's former content. It is kept when the drop lands on the slot
    // the drag began from.
    if (slot != sourceSlot) shortcutclock::RemoveFirstQuickTimer(state.m_skillCooldownList, slot);
    Refresh();
}

void UIQuikSlotWnd::DropSkill(int32_t x, int32_t y, const DragRecord& drag) {
    CClientState& state = QuickState();
    std::list<SkillCooldown>& cooldowns = state.m_skillCooldownList;
    const int32_t skillId = drag.SkillId();
    const int32_t sourceSlot = drag.Source() == kDragSource ? drag.Aux() : -1;
    SkillCooldown* entry = shortcutclock::FindCooldown(cooldowns, shortcutclock::CooldownKeyOf(skillId));
    const int32_t slot = HitTestSlot(x, y);
    if (slot < 0) {
        // Dropping a skill outside the slots clears the slot it was dragged from. A skill dragged
        // in from elsewhere changes nothing.
        if (sourceSlot == -1) return;
        if (entry != nullptr) shortcutclock::RemoveTimer(entry->quickTimers, sourceSlot);
        state.SetQuickSlot(1, 0, 0, sourceSlot);
        Refresh();
        return;
    }
    const CSkillInfo skill = state.GetSkillInfoById(skillId);
    if (skill.m_level == 0 || skill.m_type == 0) return;
    state.SetQuickSlot(1, skillId, drag.SkillLevel(), slot);
    // The target's old timer has to go before the dragged one arrives. After SetSlotPosition
    // below, both would carry the same slot number.
    if (slot != sourceSlot) shortcutclock::RemoveFirstQuickTimer(cooldowns, slot);
    if (entry != nullptr && !shortcutclock::HasEnded(*entry, CCooltimerMgr::Now())) {
        CCooltimer* moved =
            sourceSlot != -1 ? shortcutclock::FindTimer(entry->quickTimers, sourceSlot) : nullptr;
        if (moved != nullptr) {
            // A running timer follows its skill. Going from slot 0 to slot 1, its slot number
            // becomes 1 and its x goes from 5 to 34, while y stays.
            moved->SetSlotPosition(slot);
            moved->SetPosition(SlotX(slot), moved->GetY());
        } else {
            const int32_t slotX = SlotX(slot);
            // With no timer to carry over, this skill's timers already standing at the target are
            // removed. They are matched by x, not by slot number.
            std::erase_if(entry->quickTimers, [slotX](const std::unique_ptr<CCooltimer>& timer) {
                return timer->GetX() == slotX;
            });
        }
    }
    Refresh();
}

// ---- Drawing ----

void UIQuikSlotWnd::OnDraw() {
    DrawPanelBack(0, 0, "유저인터페이스\\basic_interface\\quickslot.bmp");
    // Filled before the icons, so the highlight lies behind them.
    if (m_hoverSlot != -1)
        FillBox(SlotX(m_hoverSlot), kQuickIconY, kQuickIconSize, kQuickIconSize, kQuickHoverColour);
    CClientState& state = QuickState();
    // Cleared on every draw, so that a slot emptied since the last one leaves no entry for
    // DrawCooldowns.
    state.m_quickSlotList.clear();
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const SHORTCUT_SLOT& copy = m_quickSlots[static_cast<size_t>(i)];
        if (copy.m_id == 0) continue;
        const int32_t x = SlotX(i);
        if (copy.m_isSkill == 0) {
            const ITEM_RECORD item = state.GetItemById(copy.m_id, true);
            if (item.m_index != 0) DrawItemIcon(x, kQuickIconY, &item, false, false);
            continue;
        }
        const CSkillInfo skill = state.GetSkillInfoById(copy.m_id);
        if (skill.m_type == 0) continue;
        char path[256] = {};
        state.MakeItemBmpPath(skill.m_idName.c_str(), path, sizeof path);
        ShortcutWindowEntry drawn;
        drawn.m_slot = i;
        drawn.m_skillId = copy.m_id;
        drawn.m_x = x;
        drawn.m_y = kQuickIconY;
        state.m_quickSlotList.push_back(drawn);
        DrawBitmap(x, kQuickIconY, LoadUIBitmap(path), true);
        // A level of 0 draws no number. The text starts at x 19 for slot 0 and 48 for slot 1.
        if (copy.m_count != 0) {
            const std::string level = std::to_string(copy.m_count);
            DrawOutlinedText(19 + kQuickSlotStep * i, 20, level.c_str(), 0, 0x000000, 0xFFFFFF, 0, 11, 0, 0);
        }
    }
    DrawCooldowns();
}

void UIQuikSlotWnd::DrawCooldowns() {
    CClientState& state = QuickState();
    int32_t originX = 0;
    int32_t originY = 0;
    // The list holds positions relative to the window, so the window's screen origin is passed
    // separately.
    GetGlobalCoor(originX, originY);
    shortcutclock::DrawCooldowns(state.m_skillCooldownList, &SkillCooldown::quickTimers,
                                 state.m_quickSlotList, 0, originX, originY);
}

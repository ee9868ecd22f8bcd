// The shortcut bar's mouse handling and drops.
#include <algorithm>
#include <list>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "framework/CMouse.h"
#include "data/CCooltimerMgr.h"
#include "ui/UIGameModeLink.h"
#include "net/CReplayMgr.h"
#include "resource/StringUtils.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/ShortcutClocks.h"
#include "ui/windows/chat/ShortcutSlotUse.h"
#include "ui/windows/chat/UIShortCutWnd.h"

namespace {

// Has to equal the column step in SlotIconX, or clicks would drift away from the icons towards the
// right end of the bar.
constexpr int32_t kBarSlotStep = 29;
constexpr int32_t kBarItemDescriptionWnd = 12;
constexpr int32_t kBarSkillDescriptionWnd = 46;
constexpr int32_t kBarWndMsgSkillDescription = 61;
constexpr int32_t kBarItemTip = 184;

}  // namespace

// ---- Mouse ----

int32_t UIShortCutWnd::HitTestSlot(int32_t x, int32_t y) {
    // Each call overwrites m_hoverRow, even for a miss, while m_shortcutPage keeps its last value
    // when the point lies outside the bar. Callers may therefore trust the page only after a
    // column was found.
    m_hoverRow = -1;
    // These bounds keep the row below m_rows: with four rows the largest y is 131, and (131 - 4) /
    // 33 = 3.
    if (y <= 3 || y >= m_rows * kRowHeight || x < 15 || x > 275) return -1;
    const int32_t row = (y - 4) / kRowHeight;
    m_hoverRow = row;
    GetClientState().m_shortcutPage = static_cast<uint8_t>(row);
    // Row 0 covers y 4 to 36, but from 31 on the point is in the gap under the icons. The hover
    // row is dropped there, while the page and the column still name the slot.
    if (y > kRowHeight * row + 30) m_hoverRow = -1;
    const int32_t column = (x - 15) / kBarSlotStep;
    // Cuts off the gap between columns. Column 1 covers x 44 to 72, and 29 + 41 = 70 is its last
    // hit, so 71 and 72 return -1.
    return x <= kBarSlotStep * column + 41 ? column : -1;
}

UIShortCutWnd::SlotHit UIShortCutWnd::HitSlot(int32_t x, int32_t y) {
    SlotHit hit;
    hit.column = HitTestSlot(x, y);
    if (hit.column < 0) return hit;
    hit.row = GetClientState().m_shortcutPage;
    // A found column guarantees a row inside the bar, so the index is valid, but the pointer can
    // still be null. A non-null slot in turn implies a valid column and row, which is why callers
    // may test the slot alone.
    hit.slot = m_slots[static_cast<size_t>(kColumns * hit.row + hit.column)];
    return hit;
}

void UIShortCutWnd::OnProcess() {
    const int32_t x = g_mouse.GetXPos();
    const int32_t y = g_mouse.GetYPos();
    int32_t left = 0;
    int32_t top = 0;
    GetGlobalCoor(left, top);
    // The hit test has to come before CurrentContent, which reads the hover row and the page that
    // it sets.
    m_hoverColumn = HitTestSlot(x - left, y - top);
    if (!GetClientState().m_skillCooldownList.empty() || CurrentContent() != m_shown) Invalidate();
}

void UIShortCutWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The left and right margins and the top four pixels go to the frame's own handling; the rest
    // of the bar starts slot drags.
    if (x < 15 || x >= 276 || y < 4) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (CReplayMgr::GetInstance().IsPlaying()) return;
    const SlotHit hit = HitSlot(x, y);
    if (hit.slot == nullptr || hit.slot->m_id == 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // A skill drag carries its display slot, for example 11 for row 1, column 2. The item drag
    // below passes -1 in that place.
    const int32_t displaySlot = kColumns * hit.row + hit.column;
    if (hit.slot->m_isSkill != 0) {
        const CSkillInfo skill = GetClientState().GetSkillInfoById(hit.slot->m_id);
        if (!shortcutslot::IsUsableAt(skill, hit.slot->m_count)) return;
        mode->BeginSkillDrag(kDragSource, skill.m_id, skill.m_idName, hit.slot->m_count, displaySlot);
        return;
    }
    const ITEM_RECORD item = GetClientState().GetItemById(hit.slot->m_id, true);
    if (item.m_index != 0) mode->BeginItemDrag(kDragSource, item, item.m_count, -1);
}

void UIShortCutWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const SlotHit hit = HitSlot(x, y);
    if (hit.column < 0) return;
    // The counting skill raises its option counter in place of sending the queued state request.
    // Both branches go on to UseSlot, which is also reached for an empty slot, since only a missed
    // column returns early.
    if (hit.slot != nullptr && hit.slot->m_isSkill != 0 && hit.slot->m_id == shortcutslot::kCountingSkill) {
        ++GetClientState().m_characterOptions[shortcutslot::kOptionSkillCounter];
    } else {
        GetClientState().SendQueuedStateRequest();
    }
    UseSlot(hit.column, hit.row);
}

void UIShortCutWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t column = HitTestSlot(x, y);
    // Only a change of column asks for a repaint here; a change of row is noticed by the
    // comparison in OnProcess.
    if (column != m_hoverColumn) {
        m_hoverColumn = column;
        Invalidate();
    }
    if (m_hoverColumn == -1 || m_hoverRow == -1) return;
    CClientState& state = GetClientState();
    const int32_t displaySlot = m_hoverColumn + kColumns * m_hoverRow;
    const int32_t bank = shortcutslot::CharOption(shortcutslot::kOptionBank);
    // Bank 0 looks its keys up in group 0, any other bank value in group 3, both by display slot.
    const CClientState::HOTKEY_RECORD key = state.GetHotKey(bank == 0 ? 0 : 3, displaySlot);
    const std::string keyText = key.description.empty() ? "" : key.keyName;
    std::string text = keyText;
    const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(displaySlot)];
    if (slot != nullptr && slot->m_id != 0) {
        if (slot->m_isSkill != 0) {
            const CSkillInfo skill = state.GetSkillInfoById(slot->m_id);
            // If the skill is missing or below the slot's level, the text stays the bare key name,
            // as it does for an empty slot.
            if (skill.m_type != 0 && skill.m_level >= slot->m_count) {
                const bool percent = state.IsTooltipSpecialSkill(slot->m_id);
                const int32_t sp = skill.GetLevelUseSpAmount(slot->m_count);
                const std::string name = skill.GetSkillName();
                if (percent) {
                    FormatString(text, "%s %s Use Lv %d (Sp : %d%%)", keyText.c_str(), name.c_str(),
                                 slot->m_count, sp);
                } else {
                    FormatString(text, "%s %s Use Lv %d (Sp : %d)", keyText.c_str(), name.c_str(),
                                 slot->m_count, sp);
                }
            }
        } else {
            const ITEM_RECORD item = state.GetItemById(slot->m_id, true);
            CheckedFormat(text, MsgStr(kBarItemTip),
                          {keyText.c_str(), item.GetDisplayName().c_str(), item.m_count});
        }
    }
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = SlotIconX(m_hoverColumn) - 1;
    // GetGlobalCoor adds the window's screen position to these offsets. The balloon therefore
    // stands 17 pixels above the top of the bar, whichever row is hovered, and at x = 73 for
    // column 2.
    int32_t screenY = -17;
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(text.c_str(), screenX, screenY, 0, 0);
}

void UIShortCutWnd::OnRBtnDown(int32_t x, int32_t y) {
    const SlotHit hit = HitSlot(x, y);
    if (hit.slot == nullptr || hit.slot->m_id == 0) return;
    CClientState& state = GetClientState();
    if (hit.slot->m_isSkill == 0) {
        // The record is a local copy and its address goes out in the message, so the pointer is
        // good only until SendMsg returns.
        ITEM_RECORD item = state.GetItemById(hit.slot->m_id, true);
        if (item.m_index == 0) return;
        if (UIWindow* description = g_windowMgr.MakeWindow(kBarItemDescriptionWnd))
            description->SendMsg(this, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
        return;
    }
    const CSkillInfo skill = state.GetSkillInfoById(hit.slot->m_id);
    if (skill.m_level < hit.slot->m_count) return;
    UIWindow* description = g_windowMgr.MakeWindow(kBarSkillDescriptionWnd);
    if (description == nullptr) return;
    description->SendMsg(this, kBarWndMsgSkillDescription, skill.m_id);
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    const ScreenSize screen = CurrentScreenSize();
    int32_t left = screenX + x;
    // Pulls the description back by as much as it would stick out on the right: left 700 with
    // width 280 on an 800 pixel screen overhangs by 180 and moves to 520.
    left -= std::max(0, left + description->m_width - screen.width);
    const int32_t rowTop = screenY + (y / kRowHeight) * kRowHeight;
    // A bar in the lower half of the screen opens the description above the row, otherwise it
    // opens directly below it.
    const int32_t top = screenY > screen.height / 2 ? rowTop - description->m_height : rowTop + kRowHeight;
    description->Move(left, top);
}

// ---- Drops ----

void UIShortCutWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag != nullptr) {
        // Any kind other than an item drag is handled as a skill.
        if (drag->Kind() != DragRecord::kItemDrag) {
            DropSkill(x, y, *drag);
        } else if (drag->Source() != shortcutslot::kShopDragSource) {
            DropItem(x, y, *drag);
        }
    }
    // Sent for a null, refused or ignored drop too, so that the drag is ended on each path.
    shortcutslot::SendToGameMode(UIGameModeLink::kMsgEndItemDrag);
}

void UIShortCutWnd::DropSkill(int32_t x, int32_t y, const DragRecord& drag) {
    CClientState& state = GetClientState();
    std::list<SkillCooldown>& cooldowns = state.m_skillCooldownList;
    const int32_t bank = shortcutslot::CharOption(shortcutslot::kOptionBank);
    const int32_t skillId = drag.SkillId();
    // Only a drag that began on this bar has a source slot; -1 marks a skill from elsewhere, which
    // has nothing to clear or move.
    const int32_t sourceSlot = drag.Source() == kDragSource ? drag.Aux() : -1;
    SkillCooldown* entry = shortcutclock::FindCooldown(cooldowns, shortcutclock::CooldownKeyOf(skillId));
    const int32_t column = HitTestSlot(x, y);
    // A miss empties the source slot by writing id 0 and takes its clock away. The narrow gap
    // between two columns counts as a miss as well.
    if (column < 0) {
        if (sourceSlot != -1) {
            if (entry != nullptr) shortcutclock::RemoveTimer(entry->barTimers, sourceSlot);
            state.SetShortCutSlot(1, 0, 0, sourceSlot, bank);
        }
        Refresh();
        return;
    }
    const int32_t row = state.m_shortcutPage;
    const int32_t target = column + kColumns * row;
    const CSkillInfo skill = state.GetSkillInfoById(skillId);
    if (skill.m_type == 0 && skill.m_level == 0) return;
    state.SetShortCutSlot(1, skillId, drag.SkillLevel(), target, bank);
    // Whatever was in the target loses its clock, whichever skill it belongs to. A skill dropped
    // back on its own slot is excepted, since the clock there is still its own.
    if (target != sourceSlot) shortcutclock::RemoveFirstBarTimer(cooldowns, target);
    if (entry != nullptr && !shortcutclock::HasEnded(*entry, CCooltimerMgr::Now())) {
        // A running cooldown takes its existing clock along, so its progress is kept. From slot 0
        // to slot 11 the clock gets slot 11 and the position (74, 37).
        CCooltimer* moved =
            sourceSlot != -1 ? shortcutclock::FindTimer(entry->barTimers, sourceSlot) : nullptr;
        if (moved != nullptr) {
            moved->SetSlotPosition(target);
            moved->SetPosition(SlotIconX(column), SlotIconY(row));
        } else if (shortcutclock::FindTimer(entry->barTimers, target) == nullptr) {
            // A new clock gets the whole duration and the original start time, not the time left,
            // so it appears partly run down like the skill's other clocks.
            const auto total = static_cast<int32_t>(entry->endTime - entry->startTime);
            entry->barTimers.push_back(std::make_unique<CCooltimer>(target, SlotIconX(column), SlotIconY(row),
                                                                    total, entry->startTime));
        }
    }
    Refresh();
}

void UIShortCutWnd::DropItem(int32_t x, int32_t y, const DragRecord& drag) {
    CClientState& state = GetClientState();
    const ITEM_RECORD item = state.GetItemByIndex(drag.ItemIndex());
    // Refuses an item that is no longer in the inventory or is not identified yet.
    if (item.m_index == 0 || item.m_identified == 0) return;
    if (!shortcutslot::AcceptsItemKind(item.m_type, item.m_wearMask)) return;
    const int32_t column = HitTestSlot(x, y);
    // Unlike a skill, an item dropped beside the slots changes nothing.
    if (column < 0) return;
    const int32_t target = column + kColumns * state.m_shortcutPage;
    // The slot stores the item's id and not its inventory index; the count is passed as 0 because
    // drawing reads it from the item record.
    state.SetShortCutSlot(0, ItemIdOf(item), 0, target, shortcutslot::CharOption(shortcutslot::kOptionBank));
    const int32_t sourceSlot = drag.Source() == kDragSource ? drag.Aux() : -1;
    if (target != sourceSlot) shortcutclock::RemoveFirstBarTimer(state.m_skillCooldownList, target);
    Refresh();
}

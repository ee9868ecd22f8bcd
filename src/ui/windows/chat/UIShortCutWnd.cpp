/*
 * Runs a shortcut bar whose visible slots are pointers into one of two slot banks kept in the
 * client state. Refresh rebuilds those pointers from the chosen bank and its row offset, so a bank
 * switch or row shift ends with it. SendMsg routes messages to button presses, placement, slot use
 * and row shifts. The row count drives the height, and FitToRows resizes the window and moves the
 * row buttons to match. Cooldown timers are kept by bar position and have to follow each shift.
 */
#include "ui/windows/chat/UIShortCutWnd.h"

#include <algorithm>
#include <list>

#include "app/CClientState.h"
#include "data/CCooltimerMgr.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/chat/ShortcutClocks.h"
#include "ui/windows/chat/ShortcutSlotUse.h"

namespace {

constexpr int32_t kMsgStrBankTip = 3596;
const char kPlusNormalBitmap[] = "유저인터페이스\\Shortcut\\btn_plus_normal.bmp";
const char kPlusDisabledBitmap[] = "유저인터페이스\\Shortcut\\btn_plus_disable.bmp";

}  // namespace

UIShortCutWnd::UIShortCutWnd() = default;

bool UIShortCutWnd::WantsFullRedraw() { return true; }

// Returns a reference into the client state, so ShiftRows changes the stored offset through it.
// Any bank other than 0 gets the second offset, so callers check the bank first.
int32_t& UIShortCutWnd::RowOffsetOf(int32_t bank) {
    CClientState& state = GetClientState();
    return bank == 0 ? state.m_shortCutPageShift1 : state.m_shortCutPageShift2;
}

namespace {

std::array<SHORTCUT_SLOT, CClientState::kShortcutSlotCount>* BankSlots(int32_t bank) {
    if (bank == 0) return &GetClientState().m_shortCutSlots;
    if (bank == 1) return &GetClientState().m_shortCutSlots2;
    return nullptr;
}

}  // namespace

// Maps a visible slot to its place in the bank, wrapping at the end. With offset 1, slot 0 shows
// storage slot kColumns. The remainder keeps the sign of a negative offset, so with -1 slot 0
// first gives -kColumns, and adding kSlotCount makes it a valid index.
int32_t UIShortCutWnd::StorageSlotOf(int32_t slot, int32_t rowOffset) {
    const int32_t storage = (slot + kColumns * rowOffset) % kSlotCount;
    return storage < 0 ? storage + kSlotCount : storage;
}

// ---- Creation and placement ----

void UIShortCutWnd::OnCreate(int32_t w, int32_t /*h*/) {
    if (UIBitmapButton* close = MakeCloseButton("F12", 0)) close->Move(w - 10, 0);
    m_slots.fill(nullptr);

    m_bankCheck = new UICheckBox();
    m_bankCheck->Create(10, 26);
    m_bankCheck->SetBitmaps("유저인터페이스\\shortcut_2_bts.bmp", "유저인터페이스\\shortcut_1_bts.bmp");
    m_bankCheck->m_id = kBankCheckId;
    m_bankCheck->Move(3, 4);
    m_bankCheck->SetCheckSilent(shortcutslot::CharOption(shortcutslot::kOptionBank));
    m_bankCheck->SetToolTip(MsgStr(kMsgStrBankTip));
    AddChild(m_bankCheck);

    m_minusButton = new UIBitmapButton();
    m_minusButton->SetBitmapName("유저인터페이스\\Shortcut\\btn_minus_normal.bmp", UIButton::kStateNormal);
    m_minusButton->SetBitmapName("유저인터페이스\\Shortcut\\btn_minus_over.bmp", UIButton::kStateHover);
    m_minusButton->SetBitmapName("유저인터페이스\\Shortcut\\btn_minus_press.bmp", UIButton::kStatePressed);
    // The button takes its size from its largest bitmap, so the faces are set before this call.
    m_minusButton->Create(m_minusButton->m_maxBitmapWidth, m_minusButton->m_maxBitmapHeight);
    m_minusButton->m_id = kMinusId;
    m_minusButton->Move(276, 0);
    m_minusButton->SetActive(false);
    AddChild(m_minusButton);

    m_plusButton = new UIBitmapButton();
    m_plusButton->SetBitmapName(kPlusNormalBitmap, UIButton::kStateNormal);
    m_plusButton->SetBitmapName("유저인터페이스\\Shortcut\\btn_plus_over.bmp", UIButton::kStateHover);
    m_plusButton->SetBitmapName("유저인터페이스\\Shortcut\\btn_plus_press.bmp", UIButton::kStatePressed);
    m_plusButton->SetBitmapName(kPlusDisabledBitmap, UIBitmapButton::kDisabledFace);
    m_plusButton->Create(m_plusButton->m_maxBitmapWidth, m_plusButton->m_maxBitmapHeight);
    m_plusButton->m_id = kPlusId;
    m_plusButton->Move(276, 19);
    m_plusButton->SetActive(true);
    AddChild(m_plusButton);

    Refresh();
}

void UIShortCutWnd::TakePlacement(ShortcutWndPlacement* placement) {
    // The pointer is kept, not a copy, and SaveInfo later writes through it, so the placement must
    // outlive its use here.
    m_placement = placement;
    if (m_placement == nullptr) return;
    if (!m_placement->IsValid()) m_placement->SetDefault();
    Resize(m_width, m_placement->h);
    // A height below one row still gives one row, and a height above the limit gives kMaxRows.
    m_rows = std::clamp(m_placement->h / kRowHeight, 1, kMaxRows);
    PlaceRowButtons();
    Refresh();
    // Moving comes last so that the rectangle is recorded after the new size is set.
    Move(m_placement->x, m_placement->y);
}

void UIShortCutWnd::Move(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
    int32_t dx = 0;
    int32_t dy = 0;
    g_windowMgr.GetSnapOffset(this, dx, dy, 0);
    m_x += dx;
    // The top edge never goes above the screen: y = 3 with a snap of -5 gives 0, not -2. The x
    // position has no such limit.
    m_y = std::max(0, m_y + dy);
    g_windowMgr.RecordWindowRect(this);
}

void UIShortCutWnd::SetShow(int32_t shown) {
    UIFrameWnd::SetShow(shown);
    if (shown == 0) {
        g_windowMgr.RemoveWindowRect(this);
        return;
    }
    Refresh();
    g_windowMgr.RecordWindowRect(this);
}

void UIShortCutWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

// ---- Messages ----

intptr_t UIShortCutWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            PressButton(static_cast<int32_t>(a1));
            return 0;
        case kMsgFitToRows:
            FitToRows();
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgPlacement:
            // The sender must pass a WindowPlacement pointer, because the cast back from an
            // integer adjusts nothing. A placement of another kind becomes null, which leaves the
            // bar without one.
            TakePlacement(dynamic_cast<ShortcutWndPlacement*>(reinterpret_cast<WindowPlacement*>(a1)));
            return 0;
        case kMsgUseSlot:
            UseSlot(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case kMsgShiftRows:
            ShiftRows(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIShortCutWnd::PressButton(int32_t id) {
    switch (id) {
        case kCloseButtonId:
            g_windowMgr.SetShowWindow(kWindowId, false);
            return;
        case kPlusId:
            // On a hidden bar the plus button only shows it again and adds no row.
            if (m_isShown == 0) {
                g_windowMgr.SetShowWindow(kWindowId, true);
                return;
            }
            // Growing past the last row hides the bar and starts over, so repeated presses go
            // through 1, 2, 3, 4 rows, hidden, then 1 row shown.
            if (++m_rows > kMaxRows) {
                m_rows = 1;
                g_windowMgr.SetShowWindow(kWindowId, false);
            }
            FitToRows();
            return;
        case kMinusId:
            if (m_rows > 1) --m_rows;
            FitToRows();
            return;
        case kBankCheckId: {
            // Bank 0 becomes 1 and any other value becomes 0, so an option that names no bank
            // returns to the first one.
            const int32_t bank = shortcutslot::CharOption(shortcutslot::kOptionBank) == 0 ? 1 : 0;
            GetClientState().m_characterOptions[shortcutslot::kOptionBank] = bank;
            if (m_bankCheck != nullptr) {
                m_bankCheck->SetCheckSilent(bank);
                m_bankCheck->Invalidate();
            }
            // Bar timers belong to positions, and after the switch the same positions hold the
            // other bank's slots.
            shortcutclock::DropAllBarTimers(GetClientState().m_skillCooldownList);
            Refresh();
            return;
        }
        default:
            return;
    }
}

void UIShortCutWnd::FitToRows() {
    // When the height already fits, the buttons are left as they are too.
    if (m_rows * kRowHeight == m_height) return;
    Resize(kWidth, m_rows * kRowHeight);
    PlaceRowButtons();
}

void UIShortCutWnd::PlaceRowButtons() {
    if (m_minusButton == nullptr || m_plusButton == nullptr) return;
    // Minus sits above plus at the right edge: plus ends 2 pixels above the bottom, and the 6
    // leaves a gap of 4 between them.
    m_minusButton->Move(m_width - m_minusButton->m_width - 2,
                        m_height - m_minusButton->m_height - m_plusButton->m_height - 6);
    m_plusButton->Move(m_width - m_plusButton->m_width - 2, m_height - m_plusButton->m_height - 2);
    m_minusButton->SetActive(m_rows > 1);
    m_plusButton->SetActive(true);
    // At four rows the plus button shows its disabled face but still works.
    m_plusButton->m_normalBitmap = m_rows >= kMaxRows ? kPlusDisabledBitmap : kPlusNormalBitmap;
    m_plusButton->Invalidate();
}

// ---- Slots ----

void UIShortCutWnd::Refresh() {
    CClientState& state = GetClientState();
    const int32_t bank = shortcutslot::CharOption(shortcutslot::kOptionBank);
    auto* slots = BankSlots(bank);
    if (slots == nullptr) {
        // An option value that names no bank shows an empty bar.
        m_slots.fill(nullptr);
        Invalidate();
        return;
    }
    for (int32_t i = 0; i < kSlotCount; ++i) {
        SHORTCUT_SLOT& slot = (*slots)[static_cast<size_t>(StorageSlotOf(i, RowOffsetOf(bank)))];
        // The slot stays in the client state, so changes to its content show through this pointer,
        // but a new offset or bank needs another Refresh.
        m_slots[static_cast<size_t>(i)] = &slot;
        if (slot.m_id == 0 || slot.m_isSkill == 0) continue;
        CSkillInfo skill = state.m_skillBundle.m_owned.FindCopy(slot.m_id);
        // Type 0 means the character does not own the skill. The timer at this position is
        // dropped, then the homunculus and mercenary skills are tried in turn.
        if (skill.m_type == 0) {
            if (SkillCooldown* entry = shortcutclock::FindCooldown(state.m_skillCooldownList, slot.m_id))
                shortcutclock::RemoveTimer(entry->barTimers, i);
            skill = state.GetHomunSkillInfo(slot.m_id);
            if (skill.m_type == 0) skill = state.GetMercenarySkillInfo(slot.m_id);
            if (skill.m_type == 0) continue;
        }
        // Writes the skill's level into the stored slot when the level lookup by id gives 0: a
        // slot saved with 3 becomes 5 if the skill found is at level 5.
        if (skill.m_level != 0 && state.GetSkillLevelById(slot.m_id) == 0)
            slot.m_count = static_cast<int16_t>(skill.m_level);
    }
    Invalidate();
}

void UIShortCutWnd::UseSlot(int32_t column, int32_t row) {
    // The row is checked against kMaxRows, not m_rows, so slots in rows the bar does not currently
    // show can still be used.
    if (column < 0 || column >= kColumns || row < 0 || row >= kMaxRows) return;
    if (shortcutslot::CharOption(shortcutslot::kOptionUseHeld) >= 1) return;
    const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(kColumns * row + column)];
    if (slot == nullptr || slot->m_id == 0) return;
    if (slot->m_isSkill != 0) {
        const CSkillInfo skill = GetClientState().GetSkillInfoById(slot->m_id);
        if (!shortcutslot::IsUsableAt(skill, slot->m_count)) return;
        // The message carries the address of a local copy, which is valid only until this function
        // returns. For a skill slot, m_count is the level to use.
        shortcutslot::SendToGameMode(shortcutslot::kModeUseSkill, reinterpret_cast<intptr_t>(&skill),
                                     slot->m_count);
        return;
    }
    shortcutslot::UseItemSlot(slot->m_id, false);
}

void UIShortCutWnd::ShiftRows(int32_t rows, int32_t bank) {
    // Whole turns change nothing: 5 rows act as 1, while 4 become 0 and return below, as negative
    // values do.
    if (rows >= kMaxRows) rows %= kMaxRows;
    if (rows < 1) return;
    if (bank == 0 || bank == 1) {
        int32_t& offset = RowOffsetOf(bank);
        offset += rows;
        // One subtraction is enough while the old offset is within range, since both parts are
        // then at most 3: 3 + 2 = 5 becomes 1.
        if (offset > kMaxRows - 1) offset -= kMaxRows;
    }
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    const uint32_t now = CCooltimerMgr::Now();
    for (auto it = cooldowns.begin(); it != cooldowns.end();) {
        if (shortcutclock::HasEnded(*it, now)) {
            // Erasing yields the next entry, so the iterator advances separately only for
            // cooldowns that are kept.
            it = cooldowns.erase(it);
            continue;
        }
        shortcutclock::ShiftBarTimers(*it, rows);
        ++it;
    }
    // Refresh runs after the timers have moved, because it removes timers by their new positions.
    Refresh();
}

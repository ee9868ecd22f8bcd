/*
 * Works out and draws the player's attack and defence before and after wearing a previewed item.
 * Message 64 stores the item's id and parameters, message 60 repeats the calculation for the items
 * worn at that moment, and both end in Recompute. That sums the worn items, looks for the one the
 * preview would take the place of and derives the new values. OnDraw only shows these results, so
 * a change of equipment appears after the next of these messages.
 */
#include "ui/windows/basic/UIItemParamChangeDisplayWnd.h"

#include <cstdlib>
#include <string>

#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "script/MsgStr.h"
#include "ui/WindowPlacement.h"

namespace {

constexpr int32_t kParamMsgPlacement = 34;
constexpr int32_t kMsgAttackLabel = 269;
constexpr int32_t kMsgDefenceLabel = 270;
constexpr int32_t kParamTextY = 10;
constexpr uint32_t kParamBlack = 0;
constexpr uint32_t kArrowUpColour = 0x0000FF;
constexpr uint32_t kArrowLevelColour = 0x505050;
constexpr uint32_t kArrowDownColour = 0xFF0000;
// The defence half of the strip is the attack half shifted by this much.
constexpr int32_t kDefenceShift = 132;

// The attack and defence of an item: only a description with exactly two
// parameters gives them.
bool ItemParamsOf(int32_t itemId, int32_t& attack, int32_t& defence) {
    const ITEM_DESC& desc = GetItemDesc(itemId);
    // On false both outputs keep their old values, which is why SumEquippedParams and Recompute
    // set theirs to 0 beforehand.
    if (desc.params.size() != 2) return false;
    attack = desc.params[0];
    defence = desc.params[1];
    return true;
}

}  // namespace

UIItemParamChangeDisplayWnd::UIItemParamChangeDisplayWnd() = default;

void UIItemParamChangeDisplayWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIItemParamChangeDisplayWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) { SendMsg(nullptr, kMsgRefresh); }

void UIItemParamChangeDisplayWnd::SumEquippedParams() {
    const CClientState& state = GetClientState();
    m_currentAttack = 0;
    m_currentDefence = 0;
    // Location bits of the items met so far. An item with location 2 | 32 = 34 that turns up in
    // two slots is added at the first; at the second 34 & 34 isn't 0, so it is passed over.
    int32_t seen = 0;
    for (int32_t slot = 0; slot < kEquipSlotCount; ++slot) {
        const ITEM_RECORD item = state.GetEquipItem(slot);
        if (item.m_count != 1) continue;
        const ITEM_DESC& desc = GetItemDesc(ItemIdOf(item));
        int32_t attack = 0;
        int32_t defence = 0;
        if ((desc.equipLocation & seen) == 0 && ItemParamsOf(ItemIdOf(item), attack, defence)) {
            m_currentAttack += attack;
            m_currentDefence += defence;
        }
        seen |= desc.equipLocation;
    }
}

ITEM_RECORD UIItemParamChangeDisplayWnd::FindReplacedItem(int32_t mask) const {
    // -1 has every bit set and would match the first worn item that has any location at all.
    if (mask == -1) return ITEM_RECORD();
    const CClientState& state = GetClientState();
    for (int32_t slot = 0; slot < kEquipSlotCount; ++slot) {
        ITEM_RECORD item = state.GetEquipItem(slot);
        if (item.m_count == 1 && (item.m_location & mask) != 0) return item;
    }
    return ITEM_RECORD();
}

void UIItemParamChangeDisplayWnd::Recompute() {
    SumEquippedParams();
    // Both stay 0 when no worn item is replaced, or when the replaced one doesn't have exactly two
    // parameters.
    m_replacedAttack = 0;
    m_replacedDefence = 0;
    const int32_t previewId = std::atoi(m_previewItemId.c_str());
    const ITEM_RECORD replaced = FindReplacedItem(GetItemDesc(previewId).equipLocation);
    if (replaced.m_count == 1) ItemParamsOf(ItemIdOf(replaced), m_replacedAttack, m_replacedDefence);
    // With 50 worn in all, a preview of 30 and 20 on the replaced item, the new value is 30 + 50 -
    // 20 = 60.
    m_newAttack = m_previewAttack + m_currentAttack - m_replacedAttack;
    m_newDefence = m_previewDefence + m_currentDefence - m_replacedDefence;
    Invalidate();
}

void UIItemParamChangeDisplayWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    auto text = [this](int32_t x, const std::string& value) {
        DrawTextAt(x, kParamTextY, value.c_str(), 0, 0, 12, kParamBlack, 0, 0);
    };
    text(20, MsgStr(kMsgAttackLabel));
    text(70, std::to_string(m_currentAttack));
    DrawArrow(90, m_currentAttack, m_newAttack);
    text(110, std::to_string(m_newAttack));
    text(20 + kDefenceShift, MsgStr(kMsgDefenceLabel));
    text(70 + kDefenceShift, std::to_string(m_currentDefence));
    DrawArrow(90 + kDefenceShift, m_currentDefence, m_newDefence);
    text(110 + kDefenceShift, std::to_string(m_newDefence));
}

void UIItemParamChangeDisplayWnd::DrawArrow(int32_t x, int32_t current, int32_t changed) {
    if (current < changed) {
        FillTriangle(x + 4, 11, x, 19, x + 8, 19, kArrowUpColour);
    } else if (current == changed) {
        // Two triangles form a flat bar, 8 wide and from y 13 to 17.
        FillTriangle(x, 13, x + 8, 13, x, 17, kArrowLevelColour);
        FillTriangle(x + 8, 13, x, 17, x + 8, 17, kArrowLevelColour);
    } else {
        FillTriangle(x, 11, x + 8, 11, x + 4, 19, kArrowDownColour);
    }
}

intptr_t UIItemParamChangeDisplayWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                              intptr_t a3, intptr_t a4) {
    switch (message) {
        case kParamMsgPlacement:
            // Only the pointer is kept, and SaveInfo later writes the window's position and size
            // through it, so the record has to stay alive until then.
            m_placement = reinterpret_cast<WindowPlacement*>(a1);
            if (m_placement != nullptr) {
                if (!m_placement->IsValid()) m_placement->SetDefault();
                Move(m_placement->x, m_placement->y);
            }
            return 0;
        case kMsgRefresh:
            Recompute();
            return 0;
        case kMsgPreviewItem: {
            const char* idText = reinterpret_cast<const char*>(a1);
            // The text is copied, so the sender's buffer isn't needed afterwards. Null becomes an
            // empty text, for which atoi gives 0.
            m_previewItemId = idText != nullptr ? idText : "";
            m_previewValue = static_cast<int32_t>(a2);
            ItemParamsOf(std::atoi(m_previewItemId.c_str()), m_previewAttack, m_previewDefence);
            Recompute();
            return 0;
        }
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

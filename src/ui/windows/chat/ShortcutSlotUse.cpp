/*
 * Decides which items and skills a shortcut slot accepts and turns the use of an item slot into a
 * game-mode request. UseItemSlot looks the item up by id, picks the request by item kind, asks for
 * confirmation where needed and sends through SendToGameMode. Requests carry the inventory index,
 * not the item id.
 */
#include "ui/windows/chat/ShortcutSlotUse.h"

#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CSkillInfo.h"
#include "data/ItemRecord.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace shortcutslot {

namespace {

constexpr int32_t kMsgStrConfirmItem = 2373;
constexpr int32_t kMsgStrConfirmKind18 = 1226;
constexpr int32_t kAmmunitionLocation = 0x8000;
constexpr intptr_t kBeforeAmmunitionValue = 15;
constexpr int32_t kYesNoBox = 1;

}  // namespace

// The index is used directly as an array position, so it must be a valid option number.
int32_t CharOption(int32_t index) { return GetClientState().m_characterOptions[static_cast<size_t>(index)]; }

void SendToGameMode(int32_t message, intptr_t a1, intptr_t a2) {
    // Without a running game mode the request is dropped silently.
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, a2, 0);
}

bool IsUsableAt(const CSkillInfo& skill, int32_t level) {
    // For a skill at level 5, levels 1 to 5 pass, while 0 and 6 fail.
    return skill.m_type != 0 && skill.m_level != 0 && level != 0 && skill.m_level >= level;
}

bool AcceptsItemKind(int32_t type, int32_t wearMask) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 10:
        case 16:
        case 17:
        case 19:
            return true;
        case 4:
        case 5:
        case 8:
        case 9:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            // These kinds are taken only when the item has somewhere to be worn.
            return wearMask != 0;
        default:
            return false;
    }
}

void UseItemSlot(int32_t itemId, bool fromQuickSlot) {
    // A local copy, so the index sent after a confirmation box is the one read before it opened.
    const ITEM_RECORD item = GetClientState().GetItemById(itemId, true);
    // Index 0 means there is no such item to use.
    if (item.m_index == 0) return;
    switch (item.m_type) {
        case 0:
        case 1:
        case 2:
            if (!fromQuickSlot && itemId == kConfirmedItem &&
                g_windowMgr.ModalMsgBox(MsgStr(kMsgStrConfirmItem), kYesNoBox, 1) == UIWindowMgr::kAnswerNo) {
                return;
            }
            SendToGameMode(kModeUseItem, item.m_index);
            return;
        case 10:
        case 16:
        case 17:
        case 19:
            if (item.m_location != kAmmunitionLocation) return;
            // This message must go out ahead of the equip request; the bar sends only the latter.
            if (fromQuickSlot) SendToGameMode(kModeBeforeAmmunition, kBeforeAmmunitionValue);
            SendToGameMode(kModeEquipAmmunition, item.m_index, item.m_wearMask);
            return;
        case 18: {
            // While the gate is negative, kind 18 does nothing and no box opens.
            if (GetClientState().m_itemKind18Gate < 0) return;
            std::string text;
            CheckedFormat(text, MsgStr(kMsgStrConfirmKind18), {item.GetDisplayName().c_str()});
            if (g_windowMgr.ModalMsgBox(text.c_str(), kYesNoBox, 1) == kAnswerYes)
                SendToGameMode(kModeUseItem, item.m_index);
            return;
        }
        default:
            // Anything else is equipped only if it can be worn, its location is 0 and it is
            // identified; otherwise the use is ignored without a message.
            if (item.m_wearMask != 0 && item.m_location == 0 && item.m_identified != 0)
                SendToGameMode(kModeEquip, item.m_index, item.m_wearMask);
            return;
    }
}

}  // namespace shortcutslot

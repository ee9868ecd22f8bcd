/*
 * Carries out small client-side operations of the game mode: windows attached to actors, marks on
 * the mini map, hunt progress lines and the record of what the cursor is dragging. Emblem windows
 * are held by the window manager, by their actor and in m_emblemWnds, so the three have to agree
 * on which windows exist. The drag methods share m_dragItemInfo: a Begin method replaces the whole
 * record, later calls read it, and EndItemDrag clears the values that mark a drag as running.
 * Input that doesn't fit, such as a missing window or an index out of range, mostly ends a method
 * early without a message.
 */
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/CRenewQuestMgr.h"
#include "data/ItemRecord.h"
#include "data/QuestInfoEntry.h"
#include "mode/CGameMode.h"
#include "mode/packets/LoginPacketFields.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/controls/UIActorMarker.h"
#include "world/CWorld.h"

namespace {

// The effect-state bits that hide an actor: hidden, cloaked and invisible.
constexpr uint32_t kHidingStates = (1u << 1) | (1u << 2) | (1u << 6);
constexpr int32_t kMsgStrHuntDone = 2030;

// One step of the user count table: counts up to and including upTo get the message-table text.
struct CountBand {
    uint16_t upTo;
    int32_t text;
};
// The bands must stay in ascending order, because the lookup takes the first one whose limit is
// not below the count.
constexpr CountBand kUserCountBands[] = {{1000, 825}, {3000, 826}, {6000, 827}, {10000, 828}};
constexpr int32_t kMsgStrCrowded = 829;

bool IsHidden(const CGameActor& actor) { return (actor.m_effectState & kHidingStates) != 0; }

// Tests the actor's own id, while PlayerIsAdministrator tests the account id of the player at this
// client.
bool IsAdministratorActor(const CGameActor& actor) { return IsAdminAid(static_cast<int>(actor.m_id)); }

bool PlayerIsAdministrator() { return IsAdminAid(GetClientState().m_aid); }

}  // namespace

// An actor gets at most one emblem window, and administrators get none. A hidden actor gets one
// only when the player is an administrator, since the emblem would otherwise give away where the
// actor stands.
void CGameMode::MakeActorEmblemWnd(CGameActor* actor, int32_t guildId, int32_t /*version*/) {
    if (actor == nullptr || actor->m_emblemWnd != nullptr || IsAdministratorActor(*actor)) return;
    if (IsHidden(*actor) && !PlayerIsAdministrator()) return;
    auto* window = new UIEmblemWnd();
    window->SendMsg(nullptr, UIEmblemWnd::kMsgSetActor, actor->m_id, guildId);
    g_windowMgr.AddWindow(window);
    actor->m_emblemWnd = window;
    // The list is what RefreshActorEmblems walks, so a window has to be taken out through
    // ForgetEmblemWnd before its pointer goes stale.
    m_emblemWnds.push_back(window);
}

void CGameMode::ForgetEmblemWnd(UIWindow* window) { std::erase(m_emblemWnds, window); }

void CGameMode::RefreshActorEmblems(int32_t guildId) {
    // No window is filtered out here; the guild id goes along as the argument of the message.
    for (UIWindow* window : m_emblemWnds) window->SendMsg(nullptr, UIEmblemWnd::kMsgEmblemChanged, guildId);
}

void CGameMode::RefreshStateEffects() {
    if (m_world == nullptr) return;
    const auto refresh = [](CGameActor* actor) {
        // GetPlayer may yield null, and the same check covers null entries in the actor list.
        if (actor == nullptr) return;
        actor->RemoveStateEffects();
        actor->UpdateLevelAura();
    };
    refresh(m_world->GetPlayer());
    for (CGameActor* actor : m_world->GetActors()) refresh(actor);
}

// Stricter than the emblem: a hidden actor gets no word window even when the player is an
// administrator. The window is not entered in m_emblemWnds, so emblem refreshes don't reach it.
void CGameMode::MakeActorWordWnd(CGameActor* actor) {
    if (actor == nullptr || actor->m_wordWnd != nullptr || IsAdministratorActor(*actor) || IsHidden(*actor))
        return;
    auto* window = new UIWordDisplayWnd();
    window->SendMsg(nullptr, UIWordDisplayWnd::kMsgSetActor, actor->m_id);
    g_windowMgr.AddWindow(window);
    actor->m_wordWnd = window;
}

// The pointer leads into m_npcMarks and holds only while that entry stays there; null means the
// NPC has no mark.
const CGameMode::NpcMark* CGameMode::FindNpcMark(int32_t npcId) const {
    const auto found = m_npcMarks.find(npcId);
    return found != m_npcMarks.end() ? &found->second : nullptr;
}

void CGameMode::CopyChatRoomRecord(ChatRoomInfo& out) const { out = m_currentChatRoom; }

// Removes every entry equal to the id, so duplicates go in one call.
void CGameMode::RemoveGroundItemId(int32_t itemId) { std::erase(m_groundItemIds, itemId); }

void CGameMode::RemoveMiniMapMark(int32_t index) {
    // The marks are keyed by one byte. Without the range check an index of 256 would be cut to 0
    // and remove a different mark.
    if (index < 0 || index > UINT8_MAX) return;
    m_miniMapMarks.erase(static_cast<uint8_t>(index));
}

// Hands a name that has arrived to whoever asked for it. The waiting entry is used once; a name
// nobody waits for is ignored.
void CGameMode::ResolvePendingName(int32_t actorId, const std::string& name) {
    const auto found = m_pendingNameIds.find(actorId);
    if (found == m_pendingNameIds.end()) return;
    const intptr_t value = found->second;
    // Erased before the message goes out, so a handler that asks for the same actor again adds a
    // fresh entry that is not lost afterwards. The value was copied because the iterator is dead
    // from here on.
    m_pendingNameIds.erase(found);
    // The text pointer belongs to the caller's string, so a receiver that needs it beyond that
    // string's lifetime has to copy it.
    SendMsg(kFirstUpperMessage, reinterpret_cast<intptr_t>(name.c_str()), value);
}

std::string CGameMode::UserCountBandText(int32_t count) {
    // Only the low 16 bits are compared. A count of 1000 gives text 825, 1001 gives 826, and 10001
    // passes every band and gives 829.
    const auto users = static_cast<uint16_t>(count);
    for (const CountBand& band : kUserCountBands)
        if (users <= band.upTo) return MsgStr(band.text);
    return MsgStr(kMsgStrCrowded);
}

std::string CGameMode::MakeHuntLine(const QuestInfoEntry& entry, int32_t index) {
    // Hunts past the number in use yield an empty line.
    if (index < 0 || index >= entry.HuntsInUse()) return {};
    const QuestHunt& hunt = entry.hunts[static_cast<size_t>(index)];
    // The name field need not end in a zero byte, so the search stops at the field's width. An
    // empty name means the hunt is described by its conditions and level range.
    const char* nameEnd = std::find(hunt.monsterName, hunt.monsterName + QuestHunt::kNameSize, '\0');
    const std::string monsterName(hunt.monsterName, nameEnd);
    const std::string name = monsterName.empty() ? CRenewQuestMgr::MakeConditionText(
                                                       hunt.conditionFlags, hunt.minLevel, hunt.maxLevel)
                                                 : monsterName;
    // Equal counts show the done text in place of the numbers; 3 of 5 shows as "name [ 3 / 5 ]".
    if (hunt.currentCount == hunt.requiredCount) return name + " [ " + MsgStr(kMsgStrHuntDone) + " ]";
    return name + " [ " + std::to_string(hunt.currentCount) + " / " + std::to_string(hunt.requiredCount) +
           " ]";
}

namespace {
constexpr int32_t kMiniMapMsgPlayerCell = 466;
constexpr int32_t kMiniMapMsgQuestMark = 470;
}  // namespace

void CGameMode::SendPlayerCellToMiniMap() {
    UIWindow* miniMap = g_windowMgr.GetWindow(kMiniMapWnd);
    CWorld* world = GetWorld();
    if (miniMap == nullptr || world == nullptr || world->GetPlayer() == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    // The cell comes from the x and z of the world position; WorldToCell fills both results by
    // reference.
    world->WorldToCell(world->GetPlayer()->m_pos.x, world->GetPlayer()->m_pos.z, x, y);
    miniMap->SendMsg(nullptr, kMiniMapMsgPlayerCell, x, y);
}

void CGameMode::SendQuestMarksToMiniMap() {
    if (UIWindow* miniMap = g_windowMgr.GetWindow(kMiniMapWnd)) SendQuestMarksTo(*miniMap);
}

void CGameMode::SendQuestMarksTo(UIWindow& miniMap) {
    for (const auto& [npcId, mark] : m_questNpcMarks) {
        // An icon of 0 means there is nothing to draw for this NPC.
        if (mark.icon == 0) continue;
        miniMap.SendMsg(nullptr, kMiniMapMsgQuestMark, mark.kind, mark.icon, mark.x, mark.y);
    }
}

// ---- Drags ----

namespace {

constexpr int32_t kCountWnd = 15;
constexpr int32_t kMsgEndItemDrag = 18;
constexpr int32_t kMsgStrReservedItem = 657;
constexpr int32_t kInventorySource = 1;
constexpr int32_t kEquipmentSource = 2;
constexpr int32_t kCostumeSource = 24;
constexpr int32_t kDragging = 1;
// The drag state of a material taken out of the make-target process window.
constexpr int32_t kMaterialDrag = 14;
constexpr int32_t kNormalCursor = 0;
// The drop request: {u16 inventory index, u16 count}.
constexpr uint16_t kDropItem = 0x0363;
constexpr size_t kDropItemLength = 6;

void HideCountWindow() {
    // The window is hidden, not deleted, and may not exist at all.
    if (UIWindow* count = g_windowMgr.GetWindow(kCountWnd)) count->SetShow(0);
}

// The record of a new drag: reset, with its source, count, auxiliary value
// and the dragging state.
DragRecord NewDrag(int32_t sourceKind, int32_t count, int32_t aux) {
    // Slots of values used here: 0 source, 1 item index or skill id, 2 count or level, 3 auxiliary
    // value, 4 and 5 prices, 6 item type, 7 drag state.
    DragRecord drag;
    drag.values[0] = sourceKind;
    drag.values[2] = count;
    drag.values[3] = aux;
    drag.values[7] = kDragging;
    return drag;
}

// The four card slots as the drag record's 16-byte slot block.
void CopyCardSlots(const ITEM_RECORD& item, DragRecord& drag) {
    for (size_t slot = 0; slot < ITEM_RECORD::kCardSlotCount; ++slot) {
        const auto card = static_cast<uint32_t>(item.m_cards[slot]);
        // Low byte first: a card id of 4001 (0x0FA1) is stored as A1 0F 00 00, and slot 1 starts
        // at byte 4.
        for (size_t byte = 0; byte < 4; ++byte)
            drag.slots[slot * 4 + byte] = static_cast<uint8_t>(card >> (8 * byte));
    }
}

void CopyOptions(const ITEM_RECORD& item, DragRecord& drag) {
    // The count is held to the record's capacity, while the loop copies each option slot whatever
    // the count says.
    drag.optionCount = std::clamp(item.m_optionCount, 0, DragRecord::kOptionCount);
    for (size_t n = 0; n < DragRecord::kOptionCount; ++n) {
        const ITEM_RANDOM_OPTION& option = item.m_options[n];
        // The option id in the low half, its value in the high half.
        const uint32_t packed = static_cast<uint16_t>(option.m_id) |
                                (static_cast<uint32_t>(static_cast<uint16_t>(option.m_value)) << 16);
        // Id 3 with value 10 packs to 0x000A0003. The 16-bit casts keep a negative value from
        // spilling into the id.
        drag.options[n] = {static_cast<int32_t>(packed), option.m_param};
    }
}

}  // namespace

// Names, cards and options stay in the record until the next Begin method replaces it; source and
// state at 0 are what end the drag.
void CGameMode::EndItemDrag() {
    SetCursor(kNormalCursor);
    m_dragItemInfo.values[0] = 0;
    m_dragItemInfo.values[1] = 0;
    m_dragItemInfo.values[2] = 0;
    m_dragItemInfo.values[7] = 0;
    HideCountWindow();
}

void CGameMode::DropDraggedItem(int32_t count) {
    const int32_t index = m_dragItemInfo.ItemIndex();
    // Both numbers travel as 16 bits, so larger ones are refused rather than cut. Index 0 means no
    // item is held.
    if (count <= 0 || count > 0xFFFF || index <= 0 || index > 0xFFFF) return;
    std::vector<uint8_t> packet = loginpacket::NewFixedPacket(kDropItem, kDropItemLength);
    loginpacket::WriteU16(packet, 2, static_cast<uint16_t>(index));
    loginpacket::WriteU16(packet, 4, static_cast<uint16_t>(count));
    SendPacket(packet);
}

void CGameMode::BeginMaterialDrag(const char* idText) {
    if (idText == nullptr) return;
    int32_t itemId = 0;
    const std::string_view text(idText);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), itemId);
    // The whole text has to be a number: "501" passes, while "501x" and an empty text are refused.
    if (error != std::errc() || end != text.data() + text.size()) return;
    const ITEM_RECORD item = GetClientState().GetItemById(itemId, false);
    BeginItemDrag(kInventorySource, item, 1, -1);
    // Set after BeginItemDrag, which replaces the record and would put the ordinary dragging state
    // back.
    m_dragItemInfo.values[7] = kMaterialDrag;
    m_dragItemInfo.texts[1] = text;
}

void CGameMode::BeginItemDrag(int32_t sourceKind, const ITEM_RECORD& item, int32_t count, int32_t aux) {
    HideCountWindow();
    // Reset before the index check, so an empty item (index 0) also wipes the previous drag
    // instead of leaving it in place.
    m_dragItemInfo = DragRecord();
    if (item.m_index == 0) return;
    SetCursor(kDragCursor);
    DragRecord drag = NewDrag(sourceKind, count, aux);
    drag.values[1] = item.m_index;
    drag.values[4] = item.m_price;
    drag.values[5] = item.m_salePrice;
    drag.values[6] = item.m_type;
    drag.flag = DragRecord::kItemDrag;
    drag.texts[0] = item.GetDisplayName();
    drag.texts[1] = item.m_idText;
    drag.extraValue = item.m_hasIndex;
    drag.extraFlag = item.m_identified;
    CopyCardSlots(item, drag);
    CopyOptions(item, drag);
    m_dragItemInfo = drag;
}

// A barter entry is a shop offer and not an owned item, so the inventory index and prices stay at
// their reset values and shopIndex identifies the offer.
void CGameMode::BeginBarterItemDrag(int32_t sourceKind, const BarterItemEntry& entry, int32_t amount,
                                    int32_t aux) {
    HideCountWindow();
    const ITEM_RECORD item = entry.ToItemRecord();
    DragRecord drag = NewDrag(sourceKind, amount, aux);
    drag.values[6] = item.m_type;
    drag.texts[0] = item.GetDisplayName();
    drag.texts[1] = item.m_idText;
    drag.extraFlag = item.m_identified;
    drag.shopIndex = static_cast<int32_t>(entry.shopIndex);
    m_dragItemInfo = drag;
}

void CGameMode::BeginExpandedBarterItemDrag(int32_t sourceKind, const ExpandedBarterItemEntry& entry,
                                            int32_t amount, int32_t aux) {
    HideCountWindow();
    const ITEM_RECORD item = entry.ToItemRecord();
    DragRecord drag = NewDrag(sourceKind, amount, aux);
    drag.values[6] = item.m_type;
    drag.texts[0] = item.GetDisplayName();
    drag.texts[1] = item.m_idText;
    drag.extraFlag = item.m_identified;
    drag.shopIndex = entry.shopIndex;
    // The refine level is carried along here, unlike in the plain barter drag.
    drag.refine = static_cast<int32_t>(entry.refine);
    m_dragItemInfo = drag;
}

void CGameMode::BeginSkillDrag(int32_t sourceKind, int32_t skillId, const std::string& idName, int32_t level,
                               int32_t aux) {
    SetCursor(kDragCursor);
    DragRecord drag = NewDrag(sourceKind, level, aux);
    drag.flag = DragRecord::kSkillDrag;
    drag.values[1] = skillId;
    drag.texts[2] = idName;
    m_dragItemInfo = drag;
}

void CGameMode::SetDragSource(int32_t kind, int32_t value) {
    // A value of -1 means no source, and the earlier one is kept.
    if (value == -1) return;
    m_dragSource = {kind, value};
}

std::string CGameMode::GetDragItemIdText() const {
    const int32_t source = m_dragItemInfo.Source();
    // For worn items the auxiliary value is the equipment slot, and the id is looked up at the
    // time of the call; other sources use the text stored when the drag began.
    if (source == kEquipmentSource || source == kCostumeSource)
        return GetClientState().GetEquipItem(m_dragItemInfo.Aux()).m_idText;
    return m_dragItemInfo.IdText();
}

// Returns true when the dragged item is the one set aside as extra equipment; the drag has then
// been told to end and the player has seen the message.
bool CGameMode::CheckReservedDrag(const DragRecord& drag) {
    const CClientState& state = GetClientState();
    const int32_t index = drag.ItemIndex();
    if (index == 0 || index != state.m_extraEquipIndex || state.GetItemByIndex(index).m_index == 0)
        return false;
    SendMsg(kMsgEndItemDrag);
    g_windowMgr.ModalMsgBox(MsgStr(kMsgStrReservedItem));
    return true;
}

// The server's answers about the player's items: an item used up or lowered,
// identified, given a card, refined, produced or upgraded, the ammunition
// failures, the production, refine and repair lists, items the server
// removes, rental items running out, and the equipment-view and feeding
// switches it confirms.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

#include "ui/WindowIds.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UIRefiningWnd.h"

namespace {

// Turns the server's item answers into changes of the client's inventory, chat lines, effects on
// the player's actor and window contents. The table ties each packet id to a CGameMode handler,
// which reads its fields first and drops the packet through CountDroppedPacket when the length
// does not fit. What is read then acts on the state shared through GetClientState, on g_windowMgr
// and on the player in m_world. The count answers go through LowerItemCount, while changed records
// are copied, edited and written back with SetItem. The use answers also clear m_requestWait,
// whatever their result.
constexpr PacketHandlerEntry kItemAnswerPacketHandlers[] = {
    {0x00AF, &CGameMode::OnItemCountLowered},  {0x00A8, &CGameMode::OnItemUsed},
    {0x01C8, &CGameMode::OnItemUsedBy},        {0x0179, &CGameMode::OnItemIdentified},
    {0x017D, &CGameMode::OnCardInserted},      {0x0188, &CGameMode::OnRefineAnswer},
    {0x018F, &CGameMode::OnProductionAnswer},  {0x0223, &CGameMode::OnUpgradeAnswer},
    {0x013B, &CGameMode::OnAmmunitionFailure}, {0x018D, &CGameMode::OnProductionList},
    {0x0221, &CGameMode::OnRefinableList},     {0x01FC, &CGameMode::OnRepairableList},
    {0x07FA, &CGameMode::OnItemDelete},        {0x0299, &CGameMode::OnRentalExpired},
    {0x0298, &CGameMode::OnRentalTime},        {0x02DA, &CGameMode::OnEquipViewSwitch},
    {0x02D9, &CGameMode::OnConfigSwitch},
};

// Whole lengths of the fixed packets, and the list packets' record sizes.
constexpr size_t kItemCountLoweredLength = 6;
// The fixed lengths include the two-byte packet id. Here that is 2 for the id, 2 for the index, 2
// for the new count and 1 for the result, 7 in all.
constexpr size_t kItemUsedLength = 7;
// Made of 2 for the packet id, 2 index, 4 item id, 4 user id, 2 new count and 1 result. The reads
// in OnItemUsedBy must keep this order.
constexpr size_t kItemUsedByLength = 15;
constexpr size_t kItemIdentifiedLength = 5;
constexpr size_t kCardInsertedLength = 7;
constexpr size_t kRefineAnswerLength = 8;
// OnProductionAnswer reads the id and the two-byte result; the other four bytes are covered by the
// length but stay unread.
constexpr size_t kProductionAnswerLength = 8;
constexpr size_t kUpgradeAnswerLength = 10;
constexpr size_t kAmmunitionFailureLength = 4;
constexpr size_t kItemDeleteLength = 8;
constexpr size_t kRentalExpiredLength = 8;
constexpr size_t kRentalTimeLength = 10;
constexpr size_t kEquipViewSwitchLength = 3;
constexpr size_t kConfigSwitchLength = 10;
// The packet id and the length word, two bytes each; the first record starts at byte 4.
constexpr size_t kItemListHeader = 4;
constexpr size_t kProductionRecordSize = 16;
// The refine and the repair list share this size. OnRefinableList takes 2 bytes of index and 4 of
// item id from a record and skips the other 17.
constexpr size_t kRefineRecordSize = 23;

// Colours (0xBBGGRR) and chat line kinds.
constexpr uint32_t kItemAnswerCyan = 0xFFFF00;
constexpr uint32_t kItemAnswerRed = 0x0000FF;
constexpr uint32_t kItemAnswerPaleYellow = 0xFFFF64;
// With blue in the high byte, 0x00FFFF means blue 0, green 255 and red 255.
constexpr uint32_t kItemAnswerYellow = 0x00FFFF;
constexpr uint32_t kItemAnswerSwitchColour = 0x64FFFF;
constexpr uint32_t kUpgradeCyanDark = 0xCDCD00;
constexpr uint32_t kUpgradePink = 0xC8C8FF;
constexpr int32_t kItemLoweredKind = 5;

// Message-table texts.
constexpr int32_t kMsgStrItemLowered = 1609;
constexpr int32_t kMsgStrIdentified = 491;
constexpr int32_t kMsgStrNotIdentified = 492;
constexpr int32_t kMsgStrCardInserted = 493;
constexpr int32_t kMsgStrCardFailed = 494;
constexpr int32_t kMsgStrRefined = 498;
constexpr int32_t kMsgStrRefineFailed = 499;
constexpr int32_t kMsgStrRefineDowngraded = 1537;
constexpr int32_t kMsgStrEmptyList = 424;
constexpr int32_t kMsgStrComposeRemoved = 2734;
constexpr int32_t kMsgStrRentalExpired = 1258;
constexpr int32_t kMsgStrRentalMinutes = 1256;
constexpr int32_t kMsgStrRentalSeconds = 1270;
constexpr int32_t kMsgStrRentalLastMinute = 1257;
constexpr int32_t kMsgStrEquipViewOn = 1359;
constexpr int32_t kMsgStrEquipViewOff = 1358;
constexpr int32_t kMsgStrSecondDisplayOn = 2979;
constexpr int32_t kMsgStrSecondDisplayOff = 2978;
constexpr int32_t kMsgStrPetAutoFeedOn = 2579;
constexpr int32_t kMsgStrPetAutoFeedOff = 2580;
constexpr int32_t kMsgStrHomunAutoFeedOn = 3282;
constexpr int32_t kMsgStrHomunAutoFeedOff = 3283;

// The player actor's use-effect message and the item ids it is kept for.
constexpr int32_t kActorMsgItemUseEffect = 20;
// Using up this item also resets m_item607MapValue in OnItemUsedBy.
constexpr int32_t kMapValueItemId = 607;

// Effects of the refine and production answers on the player's actor.
constexpr int32_t kEffectSuccess = 154;
constexpr int32_t kEffectFailure = 155;
// Indexed by the production result: result 0 gives 154 and result 2 gives 305. OnProductionAnswer
// takes its upper limit from the size of this array, so an entry added at the end is accepted at
// once, and changing the order changes what each result shows.
constexpr int32_t kProductionEffects[] = {154, 155, 305, 306, 1015, 1016, 1017, 1018};
// From this production result on, a running effect of the same id restarts.
constexpr int32_t kFirstRestartedProductionResult = 2;

// Windows these answers open, fill or close, and their messages.
// The highest refine result the refining window shows.
constexpr int32_t kLastRefiningResult = 3;
constexpr int32_t kProductionWnd = 79;
constexpr int32_t kWeaponRefineWnd = 111;
constexpr int32_t kItemRepairWnd = 107;
constexpr int32_t kComposeWnd = 264;
constexpr int32_t kIdentifyWnd = 73;
constexpr int32_t kCompositionWnd = 74;
// The value sent along depends on the window: an item id for the production and refine lists, a
// pointer to the raw record for the repair list, and a pointer to the entry's text for the pick
// lists.
constexpr int32_t kWndMsgAddEntry = 31;
constexpr int32_t kWndMsgClear = 75;
constexpr int32_t kWndMsgCard = 77;
constexpr int32_t kWndMsgListDone = 60;
// Has the same number as kWndMsgListDone but goes to the equipment window, so the two constants
// must not be merged or swapped.
constexpr int32_t kEquipWndMsgChanged = 60;

// The ammunition failure of kind 3 by the player's mounted job.
constexpr int32_t kMountedJobsOfMsg1040[] = {12, 4013, 4035, 4059, 4065, 4101};
constexpr int32_t kMountedJobOfMsg1175 = 24;
constexpr int32_t kMountedJobsWithoutText[] = {25, 4222};

// The switch kinds of 0x02D9.
constexpr uint32_t kSwitchEquipView = 0;
constexpr uint32_t kSwitchSecondDisplay = 1;
constexpr uint32_t kSwitchPetAutoFeed = 2;
constexpr uint32_t kSwitchHomunAutoFeed = 3;

constexpr int32_t kRentalSecondsPerMinute = 60;

// The message-table text filled in with the values; empty when its
// conversions do not fit them.
std::string ItemAnswerText(int32_t id, std::initializer_list<FormatArg> args) {
    // The result is either the completely filled text or an empty string, because clearing drops
    // whatever a failed conversion may have left behind.
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    return text;
}

// Tells why an item answer changed nothing.
void LogRefusedItemAnswer(const char* packetName, const char* reason, int32_t value) {
    std::fprintf(stderr, "item answer %s refused: %s %d\n", packetName, reason, value);
}

// The table name of an item id (the identified name of its description).
std::string ItemTableName(int32_t itemId) { return GetItemDesc(itemId).identifiedDisplayName; }

// The array size is deduced from the argument, so the job lists can differ in length without a
// count being passed along.
template <size_t kCount>
bool ContainsJob(const int32_t (&jobs)[kCount], int32_t job) {
    for (const int32_t entry : jobs)
        if (entry == job) return true;
    return false;
}

// Lowers the inventory item by `amount`; a count that does not go down
// changes nothing.
void LowerItemCount(const char* packetName, int32_t index, int32_t amount) {
    // Callers that know the new count pass the held count minus the new one. Held 5 and new 3
    // gives 2 to remove; held 5 and new 5 gives 0, which is logged and leaves the inventory alone.
    if (amount <= 0) {
        LogRefusedItemAnswer(packetName, "amount not above 0 for index", index);
        return;
    }
    GetClientState().RemoveItem(index, amount);
}

// The fields of a variable list packet, when its length word tells its
// framed length; the number of whole records goes to `count`.
std::optional<PacketFieldReader> ReadAnswerRecordList(const uint8_t* packet, int32_t length, size_t recordSize,
                                              size_t& count) {
    // The length check has to come before the division below: a length under 4 would wrap around
    // in the unsigned subtraction and give a huge count.
    auto reader = chatout::ReadVariable(packet, length, kItemListHeader);
    if (!reader) return std::nullopt;
    // Bytes that do not fill a whole record are ignored. With 23-byte records a length of 60 gives
    // 56 / 23 = 2 records and leaves 10 bytes unread.
    count = (static_cast<size_t>(length) - kItemListHeader) / recordSize;
    return reader;
}

// Shown in place of a list window when the server sends a list without records.
void ShowEmptyItemList() { g_windowMgr.ModalMsgBox(MsgStr(kMsgStrEmptyList)); }

}  // namespace

// The table has static storage, so the returned list stays usable for the whole run of the
// program.
PacketHandlerList ItemAnswerPacketHandlers() { return kItemAnswerPacketHandlers; }

// ---- Use answers ----

void CGameMode::OnItemCountLowered(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kItemCountLoweredLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->I16();
    const int32_t amount = reader->I16();
    CClientState& state = GetClientState();
    // A deal still pending is called off first. The index and amount below are then applied to the
    // inventory as it stands after ReturnDealItems.
    if (m_dealPending != 0) {
        m_dealPending = 0;
        state.ReturnDealItems();
    }
    // The name has to be fetched before LowerItemCount, since removing the last piece can take the
    // record away. The line is left out for an unknown index or an amount that would not lower
    // anything.
    if (state.HasItemIndex(index) && amount > 0) {
        const std::string name = state.GetItemByIndex(index).GetDisplayName();
        chatout::Line(ItemAnswerText(kMsgStrItemLowered, {name.c_str(), amount}), kItemAnswerCyan,
                      kItemLoweredKind);
    }
    // Called even when no line was shown, so that an amount of 0 or below still gets logged.
    LowerItemCount("0x00AF", index, amount);
    m_requestWait = 0;
}

// Handles the use answer that carries no user id. Unlike the identify and card answers, a result
// of 0 means here that the use failed.
void CGameMode::OnItemUsed(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kItemUsedLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->I16();
    const int32_t newCount = reader->U16();
    const uint8_t result = reader->U8();
    // Cleared before the result is tested, so that a refused use also ends the wait for the
    // answer.
    m_requestWait = 0;
    if (result == 0) return;
    CClientState& state = GetClientState();
    if (!state.HasItemIndex(index))
        return LogRefusedItemAnswer("0x00A8", "no inventory item of index", index);
    // A copy, because the record may be gone from the inventory after LowerItemCount while its id
    // is still needed for the effect test.
    const ITEM_RECORD item = state.GetItemByIndex(index);
    // The server sends the count that is left, not the amount used. Held 10 and left 9 removes 1.
    LowerItemCount("0x00A8", index, item.m_count - newCount);
    if (item.IsIdAbove600() && m_world != nullptr && m_world->GetPlayer() != nullptr)
        m_world->GetPlayer()->SendMsg(nullptr, kActorMsgItemUseEffect, 0, 0, 0, 0);
}

// Handles use answers for the player and for other characters. Inventory changes are limited to
// the player's own account id; the effect is played on whichever actor used the item.
void CGameMode::OnItemUsedBy(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kItemUsedByLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->I16();
    const auto itemId = static_cast<int32_t>(reader->U32());
    const auto userId = static_cast<int32_t>(reader->U32());
    const int32_t newCount = reader->U16();
    const uint8_t result = reader->U8();
    CClientState& state = GetClientState();
    // The index refers to the player's own inventory, so for another user it must not be looked up
    // here.
    if (userId == state.m_aid) {
        m_requestWait = 0;
        if (result == 0) return;
        if (state.HasItemIndex(index)) {
            const ITEM_RECORD item = state.GetItemByIndex(index);
            LowerItemCount("0x01C8", index, item.m_count - newCount);
            // Tests the id of the held record rather than the one in the packet, and runs only
            // when the index was found.
            if (ItemIdOf(item) == kMapValueItemId) m_item607MapValue = 0;
        }
    }
    // An unknown inventory index does not stop the effect, as it needs only the item id and the
    // user id.
    if (result != 0) PlayItemUseEffect(itemId, userId);
}

// The use effect is the actor's message 20, kept for the item ids above 600
// as the player's own use answer keeps it.
void CGameMode::PlayItemUseEffect(int32_t itemId, int32_t userId) {
    // A temporary record is filled with the id alone, so that the same IsIdAbove600 test serves
    // here as in OnItemUsed.
    ITEM_RECORD item;
    item.SetItemId(itemId);
    if (!item.IsIdAbove600()) return;
    // The user may be out of the client's sight; no actor is found then and nothing is played.
    if (CGameActor* user = FindActorOrPlayer(userId))
        user->SendMsg(nullptr, kActorMsgItemUseEffect, 0, 0, 0, 0);
}

// ---- Identification, cards, refining, production and upgrades ----

void CGameMode::OnItemIdentified(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kItemIdentifiedLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->I16();
    const uint8_t result = reader->U8();
    CClientState& state = GetClientState();
    // Result 0 is success here and 1 is failure; other values show and change nothing.
    if (result == 0) {
        chatout::Line(MsgStr(kMsgStrIdentified), kItemAnswerCyan);
        if (!state.HasItemIndex(index))
            return LogRefusedItemAnswer("0x0179", "no inventory item of index", index);
        // The record is edited as a copy, and the inventory changes only when SetItem stores it.
        // Returning before that call would lose the new mark.
        ITEM_RECORD item = state.GetItemByIndex(index);
        item.m_identified = 1;
        state.SetItem(item, true);
    } else if (result == 1) {
        chatout::Line(MsgStr(kMsgStrNotIdentified), kItemAnswerRed);
    }
}

void CGameMode::OnCardInserted(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCardInsertedLength);
    if (!reader) return CountDroppedPacket();
    const int32_t equipIndex = reader->I16();
    const int32_t cardIndex = reader->I16();
    const uint8_t result = reader->U8();
    if (result == 1) return chatout::Line(MsgStr(kMsgStrCardFailed), kItemAnswerRed);
    if (result != 0) return;
    chatout::Line(MsgStr(kMsgStrCardInserted), kItemAnswerCyan);
    CClientState& state = GetClientState();
    // Both records must be there before anything is changed, so that a card is not taken for
    // equipment the client does not hold. The log names the equipment index if that one is
    // missing, otherwise the card index.
    if (!state.HasItemIndex(equipIndex) || !state.HasItemIndex(cardIndex))
        return LogRefusedItemAnswer("0x017D", "no inventory item of index",
                                    state.HasItemIndex(equipIndex) ? cardIndex : equipIndex);
    ITEM_RECORD equipment = state.GetItemByIndex(equipIndex);
    // The card's id is read before RemoveItem below takes the card away.
    const int32_t cardId = ItemIdOf(state.GetItemByIndex(cardIndex));
    // The card goes into the first slot that holds 0. With slots 4001, 0, 0, 0 the second is
    // filled, and the break keeps the later ones empty.
    for (int32_t& slot : equipment.m_cards) {
        if (slot != 0) continue;
        slot = cardId;
        break;
    }
    state.RemoveItem(cardIndex, 1);
    state.SetItem(equipment, true);
}

void CGameMode::OnRefineAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRefineAnswerLength);
    if (!reader) return CountDroppedPacket();
    const int32_t result = reader->I16();
    const int32_t index = reader->I16();
    const int32_t refine = reader->I16();
    CClientState& state = GetClientState();
    // The refine level is stored for every result, before the outcome is shown, because the server
    // sends the level that holds after the attempt. The early returns further down must stay
    // behind this step.
    if (state.HasItemIndex(index)) {
        ITEM_RECORD item = state.GetItemByIndex(index);
        item.m_refine = refine;
        state.SetItem(item, true);
    }
    // The refining window shows the outcome itself: results 0 to 3 start its
    // process picture, which ends in state 3 + result.
    if (auto* refining = dynamic_cast<UIRefiningWnd*>(g_windowMgr.GetWindow(kRefiningWnd))) {
        // The range test keeps the sum within the four outcome states. Result 2, for instance,
        // leads to kStateSuccess + 2.
        if (result >= 0 && result <= kLastRefiningResult)
            refining->SetState(UIRefiningWnd::kStateProcess, UIRefiningWnd::kStateSuccess + result);
        else
            LogRefusedItemAnswer("0x0188", "result", result);
        return;
    }
    // Reached when the window counts as open although the cast gave no UIRefiningWnd; the outcome
    // is not shown a second way then either.
    if (g_windowMgr.IsWindowOpen(kRefiningWnd)) return;
    int32_t effect = 0;
    int32_t message = 0;
    // Only results 0 to 2 have an effect and a text here. Result 3 is known to the refining window
    // alone and ends in the default case.
    switch (result) {
        case 0:
            effect = kEffectSuccess;
            message = kMsgStrRefined;
            break;
        case 1:
            effect = kEffectFailure;
            message = kMsgStrRefineFailed;
            break;
        case 2:
            effect = kEffectFailure;
            message = kMsgStrRefineDowngraded;
            break;
        default:
            return;
    }
    // Without a world or player the effect is left out, but the chat line still appears.
    if (m_world != nullptr && m_world->GetPlayer() != nullptr)
        LaunchActorEffect(*m_world->GetPlayer(), effect);
    chatout::Line(MsgStr(message), kItemAnswerCyan);
}

void CGameMode::OnProductionAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kProductionAnswerLength);
    if (!reader) return CountDroppedPacket();
    // Read as unsigned, so the single comparison below is enough to keep the array index in range.
    const int32_t result = reader->U16();
    if (result >= static_cast<int32_t>(std::size(kProductionEffects))) return;
    CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    if (player == nullptr) return;
    const int32_t effect = kProductionEffects[result];
    // Results 0 and 1 launch their effect without this check. From result 2 on, a running effect
    // of the same id is removed first, so that it starts again from the beginning.
    if (result >= kFirstRestartedProductionResult && ActorHasEffect(*player, effect))
        player->SendMsg(nullptr, kActorMsgRemoveEffect, effect, 0, 0, 0);
    LaunchActorEffect(*player, effect);
}

void CGameMode::OnUpgradeAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kUpgradeAnswerLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    const auto itemId = static_cast<int32_t>(reader->U32());
    struct UpgradeText {
        int32_t message;
        uint32_t colour;
    };
    // Indexed by the packet's kind: kind 0 gives message 911 in cyan, kind 3 gives 914 in pink.
    // The size check below must come before the array is used.
    constexpr UpgradeText kUpgradeTexts[] = {
        {911, kItemAnswerCyan}, {912, kUpgradeCyanDark}, {913, kUpgradePink}, {914, kUpgradePink}};
    if (kind >= std::size(kUpgradeTexts)) return;
    // The packet names an item by id only, so a temporary record is built to get its display name.
    // It is marked identified before the name is asked for.
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    const std::string name = item.GetDisplayName();
    chatout::Line(ItemAnswerText(kUpgradeTexts[kind].message, {name.c_str()}), kUpgradeTexts[kind].colour);
}

void CGameMode::OnAmmunitionFailure(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kAmmunitionFailureLength);
    if (!reader) return CountDroppedPacket();
    switch (reader->I16()) {
        case 0:
            chatout::ShowChatWnd();
            chatout::Line(MsgStr(242), kItemAnswerRed);
            return;
        case 1:
            chatout::ShowChatWnd();
            chatout::Line(MsgStr(243), kItemAnswerPaleYellow);
            return;
        case 2:
            chatout::ShowChatWnd();
            chatout::Line(MsgStr(244), kItemAnswerPaleYellow);
            return;
        case 3: {
            // The text depends on the mounted job. Jobs 25 and 4222 get none, job 12 gets 1040,
            // job 24 gets 1175, and a job in none of the lists keeps 245. Unlike kinds 0 to 2,
            // this one does not call for the chat window first.
            const int32_t job = GetClientState().GetMountedJob();
            if (ContainsJob(kMountedJobsWithoutText, job)) return;
            int32_t message = 245;
            if (ContainsJob(kMountedJobsOfMsg1040, job)) message = 1040;
            if (job == kMountedJobOfMsg1175) message = 1175;
            chatout::Line(MsgStr(message), kItemAnswerPaleYellow);
            return;
        }
        default:
            return;
    }
}

// ---- Production, refine and repair lists ----

void CGameMode::OnProductionList(const uint8_t* packet, int32_t length) {
    size_t count = 0;
    auto reader = ReadAnswerRecordList(packet, length, kProductionRecordSize, count);
    if (!reader) return CountDroppedPacket();
    if (count == 0) return ShowEmptyItemList();
    // A window left from an earlier list is removed, so that the new entries do not join the old
    // ones.
    g_windowMgr.DeleteWindow(kProductionWnd);
    UIWindow* window = g_windowMgr.MakeWindow(kProductionWnd);
    if (window == nullptr) return;
    for (size_t n = 0; n < count; ++n) {
        const uint32_t itemId = reader->U32();
        // The item id takes the first 4 bytes of the record. Skipping the other 12 puts the reader
        // at the next record; without it the next id would be read from the middle of this one.
        reader->Skip(kProductionRecordSize - 4);
        window->SendMsg(nullptr, kWndMsgAddEntry, static_cast<intptr_t>(itemId));
    }
}

void CGameMode::OnRefinableList(const uint8_t* packet, int32_t length) {
    size_t count = 0;
    auto reader = ReadAnswerRecordList(packet, length, kRefineRecordSize, count);
    if (!reader) return CountDroppedPacket();
    if (count == 0) return ShowEmptyItemList();
    UIWindow* window = g_windowMgr.MakeWindow(kWeaponRefineWnd);
    if (window == nullptr) return;
    for (size_t n = 0; n < count; ++n) {
        const int32_t index = reader->I16();
        const uint32_t itemId = reader->U32();
        reader->Skip(kRefineRecordSize - 6);
        // The inventory index goes along with the item id, since several pieces of equipment can
        // share one id.
        window->SendMsg(nullptr, kWndMsgAddEntry, static_cast<intptr_t>(itemId), index);
    }
}

void CGameMode::OnRepairableList(const uint8_t* packet, int32_t length) {
    size_t count = 0;
    auto reader = ReadAnswerRecordList(packet, length, kRefineRecordSize, count);
    if (!reader) return CountDroppedPacket();
    if (count == 0) return ShowEmptyItemList();
    g_windowMgr.DeleteWindow(kItemRepairWnd);
    UIWindow* window = g_windowMgr.MakeWindow(kItemRepairWnd);
    if (window == nullptr) return;
    for (size_t n = 0; n < count; ++n) {
        // The window gets a pointer into the packet itself, so the pointer is good only as long as
        // the packet buffer is.
        const uint8_t* record = packet + kItemListHeader + n * kRefineRecordSize;
        window->SendMsg(nullptr, kWndMsgAddEntry, reinterpret_cast<intptr_t>(record));
    }
}

// Expects the whole packet with its id and length word, not just the indexes, as FillItemPickList
// reads the header itself.
void CGameMode::FillCompositionList(const uint8_t* indexList, int32_t length) {
    FillItemPickList(kCompositionWnd, indexList, length, true, PickEntryText::DisplayName);
}

// Fills the window the same way as FillCompositionList, but without sending a card index.
void CGameMode::FillIdentifyList(const uint8_t* indexList, int32_t length) {
    FillItemPickList(kIdentifyWnd, indexList, length, false, PickEntryText::DisplayName);
}

void CGameMode::FillItemPickList(int32_t windowId, const uint8_t* indexList, int32_t length, bool withCard,
                                 PickEntryText entryText) {
    size_t count = 0;
    // Each record is one two-byte inventory index: a length of 10 gives (10 - 4) / 2 = 3 entries.
    auto reader = ReadAnswerRecordList(indexList, length, 2, count);
    if (!reader) return;
    UIWindow* window = g_windowMgr.MakeWindow(windowId);
    if (window == nullptr) return;
    // The messages follow a fixed order: clear, the card if there is one, the entries, then the
    // end of the list. Clearing matters because MakeWindow may hand back a window that already has
    // entries.
    window->SendMsg(nullptr, kWndMsgClear);
    if (withCard) window->SendMsg(nullptr, kWndMsgCard, m_compositionCardIndex);
    const CClientState& state = GetClientState();
    for (size_t n = 0; n < count; ++n) {
        const int32_t index = reader->I16();
        // An index the client does not hold is passed over, and the rest of the list goes on.
        if (!state.HasItemIndex(index)) continue;
        const ITEM_RECORD item = state.GetItemByIndex(index);
        // The string lives for one turn of the loop, so the pointer sent below is valid only
        // during that SendMsg call.
        const std::string text = entryText == PickEntryText::IdText ? item.m_idText : item.GetDisplayName();
        // The list windows take the entry from the inventory by its index.
        window->SendMsg(nullptr, kWndMsgAddEntry, reinterpret_cast<intptr_t>(text.c_str()), index);
    }
    window->SendMsg(nullptr, kWndMsgListDone);
}

// ---- Items the server removes, rental items ----

void CGameMode::OnItemDelete(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kItemDeleteLength);
    if (!reader) return CountDroppedPacket();
    reader->Skip(2);
    const int32_t index = reader->I16();
    const int32_t amount = reader->I16();
    CClientState& state = GetClientState();
    // The compose window is closed when the server removes an item. The mode is told with
    // kMsgComposeClosed while the window still exists, and the window is deleted after that.
    if (g_windowMgr.IsWindowOpen(kComposeWnd)) {
        chatout::Line(MsgStr(kMsgStrComposeRemoved), kItemAnswerSwitchColour);
        SendMsg(kMsgComposeClosed);
        g_windowMgr.DeleteWindow(kComposeWnd);
    }
    // As in OnItemCountLowered, a pending deal gives its items back before the count is lowered.
    if (m_dealPending != 0) {
        m_dealPending = 0;
        state.ReturnDealItems();
    }
    LowerItemCount("0x07FA", index, amount);
    m_itemRemovalValue = 0;
    m_itemStateChanged = 1;
    // The egg of the pet that is out was taken away: the pet is gone too.
    if (g_petRecord.eggItemIndex == index) {
        state.ResetPetSelection();
        g_petRecord.eggItemIndex = 0;
    }
}

void CGameMode::OnRentalExpired(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRentalExpiredLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->I16();
    const auto itemId = static_cast<int32_t>(reader->U32());
    GetClientState().RemoveItem(index, 1);
    // The name comes from the item table by id, so the notice works although the inventory record
    // has already been removed.
    const std::string name = ItemTableName(itemId);
    chatout::ShowChatWnd();
    chatout::BothLines(ItemAnswerText(kMsgStrRentalExpired, {name.c_str()}), kItemAnswerYellow);
}

void CGameMode::OnRentalTime(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRentalTimeLength);
    if (!reader) return CountDroppedPacket();
    const auto itemId = static_cast<int32_t>(reader->U32());
    const uint32_t seconds = reader->U32();
    // Whole minutes, rounded down. 150 seconds shows 2 minutes, 45 seconds gives 0 and shows the
    // seconds text instead.
    const uint32_t minutes = seconds / kRentalSecondsPerMinute;
    const std::string name = ItemTableName(itemId);
    chatout::ShowChatWnd();
    if (minutes > 0)
        chatout::BothLines(ItemAnswerText(kMsgStrRentalMinutes, {name.c_str(), minutes}), kItemAnswerYellow);
    else
        chatout::BothLines(ItemAnswerText(kMsgStrRentalSeconds, {name.c_str(), seconds}), kItemAnswerYellow);
    // From 60 to 119 seconds the minutes text is followed by this second notice; at 59 seconds and
    // below only the seconds text appears.
    if (minutes == 1)
        chatout::BothLines(ItemAnswerText(kMsgStrRentalLastMinute, {name.c_str()}), kItemAnswerYellow);
}

// ---- Switches the server confirms ----

void CGameMode::OnEquipViewSwitch(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kEquipViewSwitchLength);
    if (!reader) return CountDroppedPacket();
    ApplyEquipViewSwitch(reader->U8());
}

// Shared by packet 0x02DA and by kind 0 of 0x02D9, so both store the value, show the text and
// notify the equipment window alike. Any value other than 0 counts as on.
void CGameMode::ApplyEquipViewSwitch(int32_t value) {
    GetClientState().m_equipViewSwitch = value;
    chatout::Line(MsgStr(value != 0 ? kMsgStrEquipViewOn : kMsgStrEquipViewOff), kItemAnswerSwitchColour);
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kEquipWndMsgChanged);
}

void CGameMode::OnConfigSwitch(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kConfigSwitchLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    const int32_t value = reader->I32();
    CClientState& state = GetClientState();
    switch (kind) {
        case kSwitchEquipView:
            ApplyEquipViewSwitch(value);
            return;
        case kSwitchSecondDisplay:
            state.m_secondDisplaySwitch = value;
            // Only 1 counts as on for the text, while the feeding switches below take anything
            // above 0. The value itself is stored as received.
            chatout::Line(MsgStr(value == 1 ? kMsgStrSecondDisplayOn : kMsgStrSecondDisplayOff),
                          kItemAnswerSwitchColour);
            return;
        case kSwitchPetAutoFeed:
            // Stored as 0 or 1 whatever the server sends: 5 becomes 1, and a negative value
            // becomes 0.
            state.m_petInfo.m_autoFeeding = value > 0 ? 1 : 0;
            chatout::Line(MsgStr(value > 0 ? kMsgStrPetAutoFeedOn : kMsgStrPetAutoFeedOff),
                          kItemAnswerSwitchColour);
            return;
        case kSwitchHomunAutoFeed:
            state.m_homunAutoFeeding = value > 0 ? 1 : 0;
            chatout::Line(MsgStr(value > 0 ? kMsgStrHomunAutoFeedOn : kMsgStrHomunAutoFeedOff),
                          kItemAnswerSwitchColour);
            return;
        default:
            return;
    }
}

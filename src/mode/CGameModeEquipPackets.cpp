// The server's answers to the player's wear and take-off requests, and to
// the swap-equipment set: an item added to or removed from the set, the
// whole set, its clearing and the answer to swapping it in.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"

namespace {

// Applies the server's equipment answers to the client state and reports the outcome in chat. Wear
// and take-off handlers read their packet through ReadEquipAnswer, backdate the matching request
// time, and on success go through ApplyEquipAnswer or ApplyTakeOffAnswer. The result byte means
// different things per packet: 1 is success for 0x00AA, while 0 is success for its two later
// forms. The swap handlers keep a separate set in CClientState, split into a costume and an
// equipment half that are cleared together. Locations are tested with IsWearableLocation before an
// item is put on, taken off or added to the set.
constexpr PacketHandlerEntry kEquipPacketHandlers[] = {
    {0x00AA, &CGameMode::OnEquipAnswer},         {0x08D0, &CGameMode::OnEquipAnswerZeroOk},
    {0x0999, &CGameMode::OnEquipAnswerLong},     {0x00AC, &CGameMode::OnTakeOffAnswer},
    {0x08D1, &CGameMode::OnTakeOffAnswerZeroOk}, {0x099A, &CGameMode::OnTakeOffAnswerLong},
    {0x0A98, &CGameMode::OnSwapEquipAdded},      {0x0A9A, &CGameMode::OnSwapEquipRemoved},
    {0x0A9B, &CGameMode::OnSwapEquipList},       {0x0A9D, &CGameMode::OnSwapEquipAnswer},
    {0x0AC8, &CGameMode::OnSwapEquipCleared},
};

// Whole lengths of the packets (the swap list: its header).
constexpr size_t kEquipAnswerLength = 9;
// Two bytes more than the short answer, because the location grows from 16 to 32 bits.
constexpr size_t kEquipAnswerLongLength = 11;
// Id 2, index 2, location 2 and result 1; a take-off answer has no look field.
constexpr size_t kTakeOffAnswerLength = 7;
constexpr size_t kTakeOffAnswerLongLength = 9;
// Id 2, index 2, location 4 and result 2, shared by the added and the removed packet.
constexpr size_t kSwapEquipChangeLength = 10;
constexpr size_t kSwapEquipListHeader = 4;
// One record is a 16-bit index followed by a 32-bit location.
constexpr size_t kSwapEquipRecordSize = 6;
constexpr size_t kSwapEquipAnswerLength = 4;
constexpr size_t kSwapEquipClearedLength = 2;

// The request times are backdated so that the next request may leave at once.
constexpr uint32_t kAnswerBackdate = 2000;

// Chat lines: failures in red, kind 6 for the wear answers and kind 0 for
// the swap set; swap confirmations in the equipment colour, kind 6.
constexpr uint32_t kEquipFailureColour = 0x0000FF;
constexpr int32_t kEquipLineKind = 6;
constexpr uint32_t kSwapConfirmColour = 0xC8FF00;

constexpr int32_t kMsgStrCannotWear = 372;
constexpr int32_t kMsgStrWearRefused = 1953;
constexpr int32_t kMsgStrSwapRefused = 3009;
constexpr int32_t kMsgStrSwapAddFailed = 3033;
constexpr int32_t kMsgStrSwapFailed = 3040;
constexpr int32_t kMsgStrSwapAdded = 3143;
constexpr int32_t kMsgStrSwapRemoved = 3144;
// The swap-add result that shows kMsgStrSwapRefused.
constexpr int32_t kSwapAddRefusedResult = 3;
// The action the swap answer asks the mode to send again.
constexpr intptr_t kSwapResendAction = 3;

void EquipFailureLine(int32_t message) {
    chatout::Line(MsgStr(message), kEquipFailureColour, kEquipLineKind);
}

// Passes no line kind, so chatout::Line falls back to its default, unlike the wear failures.
void SwapFailureLine(int32_t message) { chatout::Line(MsgStr(message), kEquipFailureColour); }

// The message is joined straight onto the item's name, so any space between them has to come from
// the message text.
void SwapConfirmLine(const ITEM_RECORD& item, int32_t message) {
    chatout::Line(item.GetDisplayName() + MsgStr(message), kSwapConfirmColour, kEquipLineKind);
}

// Writes to stderr only: the player sees nothing and the packet is not counted as dropped. The
// value is printed in decimal, location masks included.
void LogRefusedEquipAnswer(const char* packetName, const char* reason, int32_t value) {
    std::fprintf(stderr, "equipment answer %s refused: %s %d\n", packetName, reason, value);
}

// A location the equipment arrays can hold: the extra equipment place or a
// mask with at least one equipment slot.
bool IsWearableLocation(int32_t location) {
    if (location == CClientState::kExtraEquipLocation) return true;
    // One slot within the array range is enough. A mask that also yields an out-of-range slot
    // still passes, so a true result does not vouch for every slot of the location.
    for (const int32_t slot : CClientState::GetEquipSlotsForLocation(location))
        if (slot >= 0 && slot < CClientState::kEquipSlotCount) return true;
    return false;
}

// Puts the item into the costume or the equipment half of the swap set.
void PutSwapItem(const ITEM_RECORD& item) {
    CClientState& state = GetClientState();
    // The half is chosen from the record's own m_location, so callers must store the packet's
    // location in the item before calling.
    if (CClientState::IsCostumeLocation(item.m_location))
        state.PutSwapCostumeItemForLocation(item);
    else
        state.PutSwapEquipItemForLocation(item);
}

// Must choose the half by the same test as PutSwapItem, or an item would be looked for in the half
// it was not put into.
void RemoveSwapItem(const ITEM_RECORD& item) {
    CClientState& state = GetClientState();
    if (CClientState::IsCostumeLocation(item.m_location))
        state.RemoveSwapCostumeItem(item);
    else
        state.RemoveSwapEquipItem(item);
}

// The fields of a wear or take-off answer: the index, the location (16 bits
// in the short answers, 32 in the long ones), the look (wear answers only)
// and the result byte.
struct EquipAnswerFields {
    int32_t index = 0;
    int32_t location = 0;
    // Stays 0 for take-off answers, which carry no look.
    int32_t lookId = 0;
    int32_t result = 0;
};

// Reads all four packet shapes, with the two flags choosing both the expected length and the
// fields. An empty result means the packet could not be read; a refusal by the server still comes
// back as fields, with its code in result.
std::optional<EquipAnswerFields> ReadEquipAnswer(const uint8_t* packet, int32_t length, bool longLocation,
                                                 bool withLook) {
    // For example, a long location with a look expects 11 bytes, and a short one without a look
    // expects 7.
    const size_t expected = longLocation ? (withLook ? kEquipAnswerLongLength : kTakeOffAnswerLongLength)
                                         : (withLook ? kEquipAnswerLength : kTakeOffAnswerLength);
    auto reader = PacketFieldReader::Of(packet, length, expected);
    if (!reader) return std::nullopt;
    EquipAnswerFields fields;
    fields.index = reader->I16();
    // The short location is read unsigned, so 0x8000 becomes 32768 and not a negative number. The
    // long one keeps its 32 bits, and a mask with the top bit set becomes negative.
    fields.location = longLocation ? static_cast<int32_t>(reader->U32()) : reader->U16();
    if (withLook) fields.lookId = reader->U16();
    fields.result = reader->U8();
    return fields;
}

}  // namespace

PacketHandlerList EquipPacketHandlers() { return kEquipPacketHandlers; }

// ---- Wear answers ----

void CGameMode::ApplyEquipAnswer(int32_t index, int32_t location, int32_t lookId) {
    CClientState& state = GetClientState();
    // The index comes from the packet, so it is checked against the inventory before the item is
    // fetched.
    if (!state.HasItemIndex(index)) return LogRefusedEquipAnswer("wear", "no inventory item of index", index);
    if (!IsWearableLocation(location))
        return LogRefusedEquipAnswer("wear", "no equipment place at", location);
    // Works on a copy: the new location and look reach the client state only through
    // OnItemEquipped, after both checks have passed.
    ITEM_RECORD item = state.GetItemByIndex(index);
    item.m_location = location;
    // Keeps 16 bits as a signed value, so a look of 40000 is stored as -25536.
    item.m_viewId = static_cast<int16_t>(lookId);
    state.OnItemEquipped(item);
}

void CGameMode::OnEquipAnswer(const uint8_t* packet, int32_t length) {
    const std::optional<EquipAnswerFields> answer = ReadEquipAnswer(packet, length, false, true);
    if (!answer) return CountDroppedPacket();
    // Set before the result is examined, so a refusal or an unknown code also lets the next
    // request leave. With the clock at 10000 the stored time is 8000.
    m_equipRequestTime = Now() - kAnswerBackdate;
    // In this packet 1 is success and 0 is a failure, the reverse of the two handlers below; the
    // cases cannot be shared between them.
    switch (answer->result) {
        case 1:
            return ApplyEquipAnswer(answer->index, answer->location, answer->lookId);
        case 0:
        case 2:
            return EquipFailureLine(kMsgStrCannotWear);
        default:
            return;
    }
}

void CGameMode::OnEquipAnswerZeroOk(const uint8_t* packet, int32_t length) {
    const std::optional<EquipAnswerFields> answer = ReadEquipAnswer(packet, length, false, true);
    if (!answer) return CountDroppedPacket();
    m_equipRequestTime = Now() - kAnswerBackdate;
    // Same layout as 0x00AA, but 0 is success and 1 a refusal with its own message. A result of 2
    // shows nothing here, while the long form reports it.
    switch (answer->result) {
        case 0:
            return ApplyEquipAnswer(answer->index, answer->location, answer->lookId);
        case 1:
            return EquipFailureLine(kMsgStrWearRefused);
        default:
            return;
    }
}

void CGameMode::OnEquipAnswerLong(const uint8_t* packet, int32_t length) {
    const std::optional<EquipAnswerFields> answer = ReadEquipAnswer(packet, length, true, true);
    if (!answer) return CountDroppedPacket();
    m_equipRequestTime = Now() - kAnswerBackdate;
    switch (answer->result) {
        case 0:
            return ApplyEquipAnswer(answer->index, answer->location, answer->lookId);
        case 1:
            return EquipFailureLine(kMsgStrWearRefused);
        case 2:
            return EquipFailureLine(kMsgStrCannotWear);
        default:
            return;
    }
}

// ---- Take-off answers ----

void CGameMode::ApplyTakeOffAnswer(int32_t location, int32_t index) {
    // Location 0 ends quietly, without the log line that other unusable locations get.
    if (location == 0) return;
    if (!IsWearableLocation(location))
        return LogRefusedEquipAnswer("take-off", "no equipment place at", location);
    CClientState& state = GetClientState();
    // Costume items are taken off by location alone; the index matters only on the other path.
    if (CClientState::IsCostumeLocation(location))
        state.TakeOffCostumeItem(location);
    else
        state.OnItemUnequipped(location, index);
}

// Any nonzero result takes the item off; zero changes nothing and shows no message.
void CGameMode::OnTakeOffAnswer(const uint8_t* packet, int32_t length) {
    const std::optional<EquipAnswerFields> answer = ReadEquipAnswer(packet, length, false, false);
    if (!answer) return CountDroppedPacket();
    m_takeOffRequestTime = Now() - kAnswerBackdate;
    // The short answers' index is not read: the location names the item.
    if (answer->result != 0) ApplyTakeOffAnswer(answer->location, 0);
}

void CGameMode::OnTakeOffAnswerZeroOk(const uint8_t* packet, int32_t length) {
    const std::optional<EquipAnswerFields> answer = ReadEquipAnswer(packet, length, false, false);
    if (!answer) return CountDroppedPacket();
    m_takeOffRequestTime = Now() - kAnswerBackdate;
    switch (answer->result) {
        case 0:
            return ApplyTakeOffAnswer(answer->location, 0);
        case 1:
            return EquipFailureLine(kMsgStrWearRefused);
        default:
            return;
    }
}

void CGameMode::OnTakeOffAnswerLong(const uint8_t* packet, int32_t length) {
    const std::optional<EquipAnswerFields> answer = ReadEquipAnswer(packet, length, true, false);
    if (!answer) return CountDroppedPacket();
    m_takeOffRequestTime = Now() - kAnswerBackdate;
    switch (answer->result) {
        case 0:
            // Unlike the short forms, which pass 0, this one hands on the index from the packet.
            return ApplyTakeOffAnswer(answer->location, answer->index);
        case 1:
            return EquipFailureLine(kMsgStrWearRefused);
        default:
            return;
    }
}

// ---- Swap-equipment set ----

void CGameMode::OnSwapEquipAdded(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSwapEquipChangeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->I16();
    const auto location = static_cast<int32_t>(reader->U32());
    const int32_t result = reader->U16();
    // A failed addition returns before the set is touched. Result 3 shows the refusal text, and
    // any other nonzero value the general failure text.
    if (result != 0)
        return SwapFailureLine(result == kSwapAddRefusedResult ? kMsgStrSwapRefused : kMsgStrSwapAddFailed);
    ITEM_RECORD item = GetClientState().GetItemByIndexAndLocation(index, location);
    // An index of 0 in the returned record marks that no item matched both the index and the
    // location.
    if (item.m_index == 0) return LogRefusedEquipAnswer("0x0A98", "no item of index", index);
    if (!IsWearableLocation(location))
        return LogRefusedEquipAnswer("0x0A98", "no equipment place at", location);
    item.m_location = location;
    // The packet carries no look, so it is taken from the item's description. This has to happen
    // before PutSwapItem, which is given the finished record.
    item.m_viewId = static_cast<int16_t>(GetItemDesc(ItemIdOf(item)).classNum);
    PutSwapItem(item);
    SwapConfirmLine(item, kMsgStrSwapAdded);
}

void CGameMode::OnSwapEquipRemoved(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSwapEquipChangeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->I16();
    const auto location = static_cast<int32_t>(reader->U32());
    const int32_t result = reader->U16();
    ITEM_RECORD item = GetClientState().GetItemByIndex(index);
    // The location from the packet decides which half RemoveSwapItem works on, so it is stored in
    // the copy first.
    item.m_location = location;
    // Results 0 and 1 both remove the item and differ only in the chat line: a confirmation for 0,
    // a red refusal for 1. Other values leave the set as it is.
    if (result == 0) {
        RemoveSwapItem(item);
        SwapConfirmLine(item, kMsgStrSwapRemoved);
    } else if (result == 1) {
        SwapFailureLine(kMsgStrSwapRefused);
        RemoveSwapItem(item);
    }
}

void CGameMode::OnSwapEquipList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kSwapEquipListHeader);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    // The packet replaces the whole set, so both halves are emptied first; a packet with no
    // records leaves them empty.
    state.ClearSwapEquipItems();
    state.ClearSwapCostumeItems();
    // Whole records only: 22 bytes give 18 / 6 = 3, and 21 bytes give 17 / 6 = 2. The subtraction
    // is unsigned and relies on the length being at least the header's 4.
    const size_t count = (static_cast<size_t>(length) - kSwapEquipListHeader) / kSwapEquipRecordSize;
    for (size_t n = 0; n < count; ++n) {
        const int32_t index = reader->I16();
        // Both fields are read before any check, so that skipping a record leaves the reader at
        // the start of the next.
        const auto location = static_cast<int32_t>(reader->U32());
        ITEM_RECORD item = state.GetItemByIndexAndLocation(index, location);
        // An unmatched item ends the walk and keeps the records already placed, whereas an
        // unusable location skips just its own record.
        if (item.m_index == 0) return;
        if (!IsWearableLocation(location)) {
            LogRefusedEquipAnswer("0x0A9B", "no equipment place at", location);
            continue;
        }
        item.m_location = location;
        PutSwapItem(item);
    }
}

void CGameMode::OnSwapEquipAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSwapEquipAnswerLength);
    if (!reader) return CountDroppedPacket();
    const int32_t result = reader->U16();
    // Result 1 has its own text, every other nonzero result shares the general one, and 0 goes on
    // to the resend.
    if (result == 1) return SwapFailureLine(kMsgStrSwapRefused);
    if (result != 0) return SwapFailureLine(kMsgStrSwapFailed);
    // The packets are dispatched by the current mode, which is this one.
    const CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    // Without a player, or with its m_state at 0, a successful swap ends here with no message
    // sent.
    if (player == nullptr || player->m_state == 0) return;
    SendMsg(kMsgAction, kSwapResendAction, player->m_intentTarget);
}

void CGameMode::OnSwapEquipCleared(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kSwapEquipClearedLength)) return CountDroppedPacket();
    CClientState& state = GetClientState();
    // Both halves are cleared, as at the start of OnSwapEquipList, because together they form one
    // set.
    state.ClearSwapEquipItems();
    state.ClearSwapCostumeItems();
}

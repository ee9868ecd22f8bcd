// The player's companions: the pet (its status, single values, feeding and
// egg), the homunculus (its status in two layouts, single values, feeding),
// the mercenary (its status record and single values) and the fourth kind of
// companion (its hit and spell points).
//
// The values go to the client state's companion records, which the
// information windows and the companion gauges read; the handlers only tell
// the open windows to draw again. A packet about an actor that is not in
// view stores what it can and leaves the actor alone.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "app/CompanionRecords.h"
#include "data/ItemRecord.h"
#include "framework/CLanguage.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/CodePage.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/windows/info/UIHomunInfoWnd.h"
#include "ui/windows/info/UIPetInfoWnd.h"
#include "ui/windows/item/UIItemCollectionWnd.h"
#include "ui/windows/item/UIPetEggListWnd.h"

namespace {

// Copies companion packets into the client state and the companion records, then tells open
// windows, gauges and chat about the change. This table is handed out by CompanionPacketHandlers,
// and the dispatch step calls the matching handler with the raw packet. A handler builds a reader
// of a known length first, counts the packet as dropped if that fails, and reads the fields in
// packet order. Values kept in two places go through the small setters, so windows, gauges and
// scripts agree. Storing comes before refreshing, because the refreshed parts read the stored
// values.
constexpr PacketHandlerEntry kCompanionPacketHandlers[] = {
    {0x01A2, &CGameMode::OnPetStatus},      {0x01A4, &CGameMode::OnPetInfo},
    {0x0230, &CGameMode::OnHomunInfo},      {0x081D, &CGameMode::OnElementalInfo},
    {0x081E, &CGameMode::OnElementalValue}, {0x01A3, &CGameMode::OnFeedResult},
    {0x022F, &CGameMode::OnFeedResult},     {0x07DB, &CGameMode::OnHomunValue},
    {0x029B, &CGameMode::OnMercenaryInfo},  {0x02A2, &CGameMode::OnMercenaryValue},
    {0x022E, &CGameMode::OnHomunStatus},    {0x0B2F, &CGameMode::OnHomunStatus2},
};

// Whole lengths of the packets.
constexpr size_t kPetStatusLength = 37;
// The lengths count the two id bytes at the front. Here that is 2 for the id, 1 for the kind, 4
// for the actor and 4 for the value, which makes 11.
constexpr size_t kPetInfoLength = 11;
// One byte longer than the pet's counterpart, because a byte that OnHomunInfo skips stands before
// the kind.
constexpr size_t kHomunInfoLength = 12;
constexpr size_t kElementalInfoLength = 22;
constexpr size_t kElementalValueLength = 8;
constexpr size_t kFeedResultLength = 7;
constexpr size_t kHomunValueLength = 8;
// Adds up as 2 for the id, 4 for the actor, 16 for eight status values, 24 for the name, 2 for the
// level, 16 for the gauges, 4 for the expiry time, 2 for the faith, 8 for two counts and 2 for the
// range: 80. A field added to OnMercenaryInfo must change this sum.
constexpr size_t kMercenaryInfoLength = 80;
constexpr size_t kMercenaryValueLength = 8;
// Holds for both layouts. The newer one drops a 4-byte field but widens the two hit point fields
// from 2 to 4 bytes each, so the total stays at 73.
constexpr size_t kHomunStatusLength = 73;
// The name takes this many bytes in the packet however short it is, so the fields after it stay at
// fixed places.
constexpr size_t kCompanionNameWidth = 24;

// Both feeding packets share OnFeedResult, which tells them apart by these ids.
constexpr uint16_t kPetFeedPacket = 0x01A3;
constexpr uint16_t kHomunFeedPacket = 0x022F;

// A level from this value on describes another player's pet.
constexpr int32_t kOtherPetLevel = 10000;

// Windows and their messages.
constexpr int32_t kCompanionItemWnd = 8;
constexpr int32_t kHomunSkillWnd = 114;
constexpr int32_t kCompanionWndMsgRefresh = 23;

// Actor messages and values.
constexpr int32_t kCompanionActorMsgSpeech = 7;
constexpr int32_t kCompanionActorMsgEmotion = 21;
constexpr int32_t kCompanionActorMsgGauge = 34;
constexpr int32_t kHomunSadEmotion = 4;
constexpr uint8_t kCompanionPetObjectType = 7;

// The homunculus's feed value that starts its feeding motion.
constexpr int32_t kHomunFeedingMotion = 29;
// The account right that shows the homunculus's values in the chat.
constexpr int32_t kCompanionTraceRight = 3;
// The fourth companion's stored id while there is none.
constexpr int32_t kNoElemental = -1;

// The rider jobs whose pet warns when it is hungry and not close.
constexpr int32_t kFirstPetRiderJob = 4050;
// The range includes both ends, so 4050, 4051 and 4052 count as riders.
constexpr int32_t kLastPetRiderJob = 4052;
constexpr int32_t kPetWarnIntimacy = 100;
// Both limits are exclusive and both must be undercut: intimacy 99 with fullness 29 warns, while
// intimacy 100 or fullness 30 does not.
constexpr int32_t kPetWarnFullness = 30;

// Colours (0xBBGGRR).
constexpr uint32_t kPetHungryColour = 0x3232FF;
constexpr uint32_t kHomunRatingColour = 0xF5F5F5;
// Blue is 0x1E, green 0xF5 and red 0xF5, which shows as yellow.
constexpr uint32_t kHomunFullnessColour = 0x1EF5F5;
constexpr uint32_t kFeedDoneColour = 0xFFFF64;
constexpr uint32_t kFeedFailedColour = 0x1E1EF5;
// Just the lowest byte is set, and that byte is red.
constexpr uint32_t kHomunHungryColour = 0x0000FF;

// Message-table texts.
constexpr int32_t kMsgStrPetHungryRider = 1188;
// The two texts for a successful feeding are filled with the food's name and then the count held,
// in that order. The failure text takes the name alone, and the hunger texts are shown without
// arguments.
constexpr int32_t kMsgStrPetFed = 2578;
constexpr int32_t kMsgStrHomunFed = 3281;
constexpr int32_t kMsgStrFeedFailed = 591;
constexpr int32_t kMsgStrHomunHungry = 1018;

// The pet-talk kind of a feeding.
constexpr int32_t kPetTalkFeeding = 0;

// A name field of a companion packet: cut at its first zero byte or at its
// width, and never inside a double-byte character.
std::string CompanionNameOf(PacketFieldReader& reader) {
    // The text is copied into a string of its own, since the packet buffer is reused for the next
    // packet.
    std::string name = reader.Text(kCompanionNameWidth);
    const uint32_t codePage = GetLanguageSettings().codePage;
    // Walks from the start, character by character, because a byte's role in a double-byte code
    // page depends on what precedes it: a trailing byte can have the same value as a lead byte.
    for (size_t offset = 0; offset < name.size();) {
        const bool leadAtEnd =
            platform::IsLeadByte(codePage, static_cast<uint8_t>(name[offset])) && offset + 1 >= name.size();
        // A lead byte in last place has lost its second half. With 24 bytes whose last is such a
        // lead byte, the name is cut to 23.
        if (leadAtEnd) {
            name.resize(offset);
            break;
        }
        const size_t next = platform::NextCharOffset(codePage, name, offset);
        // Without this stop, an offset that does not advance would keep the loop running forever.
        if (next <= offset) break;
        offset = next;
    }
    return name;
}

// Fills a message-table text with its arguments. If formatting fails the result is empty, so a
// half-built text does not reach the chat.
std::string CompanionText(int32_t msgStrId, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(msgStrId), args).IsOk()) text.clear();
    return text;
}

// Accepts null, so callers can pass the result of CompanionActor straight in when the actor may be
// out of view.
void SendGaugeRefresh(CGameActor* actor) {
    if (actor != nullptr) actor->SendMsg(nullptr, kCompanionActorMsgGauge, 0, 0, 0, 0);
}

// Looks the window up without creating it; a closed window needs no redraw.
void InvalidateIfOpen(int32_t windowId) {
    if (UIWindow* window = g_windowMgr.GetWindow(windowId)) window->Invalidate();
}

// The pet's fullness and intimacy are read by the pet window and by the
// companion gauge; both copies change together.
void SetPetFullness(CClientState& state, int32_t fullness) {
    g_petRecord.fullness = fullness;
    state.m_petFullness = fullness;
}

// Stores just the number. Callers that want the pet window's intimacy display renewed call
// UpdateIntimacy afterwards.
void SetPetIntimacy(CClientState& state, int32_t intimacy) {
    g_petRecord.intimacy = intimacy;
    state.m_petIntimacy = intimacy;
}

// A companion's gauges are read by its window (the record) and by its gauge
// and AI script (the AI status); both copies change together.
enum class CompanionGauge { Hp, MaxHp, Sp, MaxSp };

// A template because the homunculus and mercenary records are separate types that use the same
// names for their gauge members. Gauge 1 holds hit points and gauge 2 spell points.
template <typename CompanionRecord>
void SetCompanionGauge(CompanionRecord& record, CClientState::AiUnitStatus& status, CompanionGauge gauge, int32_t value) {
    switch (gauge) {
        case CompanionGauge::Hp:
            record.m_gauge1 = value;
            status.hp = value;
            break;
        case CompanionGauge::MaxHp:
            record.m_gauge1Max = value;
            status.maxHp = value;
            break;
        case CompanionGauge::Sp:
            record.m_gauge2 = value;
            status.sp = value;
            break;
        case CompanionGauge::MaxSp:
            record.m_gauge2Max = value;
            status.maxSp = value;
            break;
    }
}

void SetHomunGauge(CClientState& state, CompanionGauge gauge, int32_t value) {
    SetCompanionGauge(g_homunRecord, state.m_homunAiStatus, gauge, value);
}

void SetMercenaryGauge(CClientState& state, CompanionGauge gauge, int32_t value) {
    SetCompanionGauge(g_mercenaryRecord, state.m_mercenaryAiStatus, gauge, value);
}

// The class is kept in the record and in the AI status, so it is changed here for both. It comes
// from the actor's display job, so callers do this when the actor is in view.
void SetHomunJob(CClientState& state, int32_t job) {
    g_homunRecord.m_classId = job;
    state.m_homunAiStatus.job = job;
}

}  // namespace

// The table has static storage, so it outlives the call and may be referred to for the whole run.
PacketHandlerList CompanionPacketHandlers() { return kCompanionPacketHandlers; }

// Gives null when there is no world, and callers also treat null as an actor that is not in view.
// Each caller decides what it can still store in that case.
CGameActor* CGameMode::CompanionActor(int32_t actorId) const {
    return m_world != nullptr ? m_world->GetActor(static_cast<uint32_t>(actorId)) : nullptr;
}

// ---- The pet ----

void CGameMode::OnPetStatus(const uint8_t* packet, int32_t length) {
    // Nothing is stored until the packet has passed the length check, so a malformed one leaves
    // the records untouched.
    auto reader = PacketFieldReader::Of(packet, length, kPetStatusLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = CompanionNameOf(*reader);
    const uint8_t nameChanged = reader->U8();
    // Not const, because the level also carries the mark for another player's pet, which is taken
    // off below: 10012 means level 12 of someone else's pet, while 9999 would still be the
    // player's own.
    int32_t level = reader->I16();
    const int32_t fullness = reader->I16();
    const int32_t intimacy = reader->I16();
    const int32_t accessory = reader->U16();
    const int32_t petClass = reader->I16();
    if (level >= kOtherPetLevel) {
        // Another player's pet, shown in the item description window.
        level -= kOtherPetLevel;
        // This branch returns before the player's own pet record is touched, so looking at another
        // pet cannot overwrite it.
        auto* description = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.MakeWindow(UIItemCollectionWnd::kWindowId));
        if (description == nullptr) return;
        description->m_petLevel = static_cast<int16_t>(level);
        description->m_petFullness = static_cast<int16_t>(fullness);
        description->m_petIntimacy = static_cast<int16_t>(intimacy);
        description->m_petAccessory = static_cast<int16_t>(accessory);
        description->m_petNameChanged = nameChanged;
        description->m_petName = name;
        // Sent after the fields are filled, because the message carries no data itself.
        description->SendMsg(nullptr, UIItemCollectionWnd::kMsgShowPetData);
        return;
    }
    CClientState& state = GetClientState();
    state.m_petName = name;
    // Must come before SetPetFullness, which overwrites the value being saved. OnFeedResult later
    // uses the saved value to choose the pet's reaction.
    g_petRecord.previousFullness = g_petRecord.fullness;
    SetPetFullness(state, fullness);
    SetPetIntimacy(state, intimacy);
    g_petRecord.accessory = accessory;
    if (auto* window = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId))) {
        window->UpdateIntimacy();
        // The edit box holds its own text, so a redraw alone would not bring in the new name.
        if (window->m_nameEdit != nullptr) window->m_nameEdit->SetText(state.m_petName.c_str());
        window->Invalidate();
    }
    g_petRecord.nameChanged = nameChanged;
    g_petRecord.level = level;
    g_petRecord.petClass = petClass;
}

void CGameMode::OnPetInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPetInfoLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t kind = reader->U8();
    const auto actorId = static_cast<int32_t>(reader->U32());
    const auto value = static_cast<int32_t>(reader->U32());
    CClientState& state = GetClientState();
    // Looked up once for every kind and possibly null; the cases below differ in whether they go
    // on without an actor.
    CGameActor* actor = CompanionActor(actorId);
    switch (kind) {
        case 0:
            // The id is kept even if the actor is not in view yet, so that later packets can be
            // matched to the pet.
            state.m_petId = actorId;
            if (actor == nullptr) return;
            g_petRecord.petClass = actor->GetDisplayJob();
            actor->SendMsg(nullptr, kCompanionActorMsgGauge, 0, 0, 0, 0);
            actor->m_objectType = kCompanionPetObjectType;
            return;
        case 1: {
            SetPetIntimacy(state, value);
            if (actor != nullptr) g_petRecord.petClass = actor->GetDisplayJob();
            if (auto* window = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId)))
                window->UpdateIntimacy();
            // The warning uses the intimacy just received together with the fullness already in
            // the record.
            const int32_t mountedJob = state.GetMountedJob();
            const bool rider = mountedJob >= kFirstPetRiderJob && mountedJob <= kLastPetRiderJob;
            if (rider && value < kPetWarnIntimacy && g_petRecord.fullness < kPetWarnFullness)
                chatout::Line(MsgStr(kMsgStrPetHungryRider), kPetHungryColour);
            return;
        }
        case 2:
            // Save the old fullness first, as in OnPetStatus; SetPetFullness does not do it.
            g_petRecord.previousFullness = g_petRecord.fullness;
            SetPetFullness(state, value);
            if (actor != nullptr) {
                g_petRecord.petClass = actor->GetDisplayJob();
                actor->SendMsg(nullptr, kCompanionActorMsgGauge, 0, 0, 0, 0);
            }
            InvalidateIfOpen(UIPetInfoWnd::kWindowId);
            return;
        case 3:
            if (actor == nullptr) return;
            if (value != 0) {
                // A nonzero value selects an action resource that goes with the accessory. Zero
                // means no accessory, and the body is set again from the actor's display job.
                actor->SetActRes(state.GetPetAccActName(value));
                g_petRecord.accessory = value;
            } else {
                g_petRecord.accessory = 0;
                actor->SetBodyByJob(actor->GetDisplayJob());
            }
            if (actorId == state.m_petId) InvalidateIfOpen(UIPetInfoWnd::kWindowId);
            return;
        case 4:
            if (actor == nullptr) return;
            actor->SetPetAction(value);
            actor->ChangeState(0, 1);
            return;
        case 6:
            return OnPetEggState(value);
        default:
            return;
    }
}

// Handles value 0, the pet's return to its egg, and value 1, its hatching; other values change
// nothing. The egg item's m_damaged field serves as the mark for a hatched egg: 1 while the pet is
// out, 0 once it is back.
void CGameMode::OnPetEggState(int32_t value) {
    CClientState& state = GetClientState();
    if (value == 0) {
        // The pet went back into its egg.
        if (state.HasItemIndex(g_petRecord.eggItemIndex)) {
            ITEM_RECORD egg = state.GetItemByIndex(g_petRecord.eggItemIndex);
            egg.m_damaged = 0;
            state.SetItem(egg, true);
        }
        // Comes after the egg has been restored, since the egg is found through the index in the
        // pet record that was remembered at hatching.
        state.ClearPetState();
        InvalidateIfOpen(kCompanionItemWnd);
        g_windowMgr.DeleteWindow(UIPetInfoWnd::kWindowId);
        return;
    }
    if (value != 1) return;
    // The egg chosen in the egg list hatched.
    auto* eggList = dynamic_cast<UIPetEggListWnd*>(g_windowMgr.GetWindow(UIPetEggListWnd::kWindowId));
    if (eggList == nullptr) return;
    bool found = false;
    // A copy of the chosen item. The change takes effect only through SetItem, and only if the
    // item is still in the inventory.
    ITEM_RECORD egg = eggList->GetSelectedItem(found);
    if (found && state.HasItemIndex(egg.m_index)) {
        egg.m_damaged = 1;
        state.SetItem(egg, true);
        // Remembered so that value 0 can later find this egg and take the mark off again.
        g_petRecord.eggItemIndex = egg.m_index;
        InvalidateIfOpen(kCompanionItemWnd);
    }
    // Outside the check above, so the list closes even when no usable egg was selected.
    g_windowMgr.DeleteWindow(UIPetEggListWnd::kWindowId);
}

// ---- Feeding ----

void CGameMode::OnFeedResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFeedResultLength);
    if (!reader) return CountDroppedPacket();
    // The id is low byte first: the bytes A3 01 give 0x01A3. It is read from the raw packet
    // because the reader's first field here is the success byte after it.
    const uint16_t packetId = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    if (packetId != kPetFeedPacket && packetId != kHomunFeedPacket) return;
    const uint8_t success = reader->U8();
    const auto itemId = static_cast<int32_t>(reader->U32());
    CClientState& state = GetClientState();
    ITEM_RECORD food;
    // A temporary record, set up only to look up the food's names; it is not put into the
    // inventory.
    food.SetItemId(itemId);
    if (success == 0) {
        chatout::BothLines(CompanionText(kMsgStrFeedFailed, {food.GetDisplayName().c_str()}), kFeedFailedColour);
        // A failed feeding gets a visible reaction from the homunculus alone, and only if its
        // actor is in view.
        if (packetId == kHomunFeedPacket) {
            if (CGameActor* homun = CompanionActor(state.m_homunId))
                homun->SendMsg(nullptr, kCompanionActorMsgEmotion, kHomunSadEmotion, 0, 0, 0);
        }
        return;
    }
    std::string foodName;
    food.CopyName(foodName);
    const int32_t held = state.GetItemById(itemId, false).m_count;
    if (packetId == kPetFeedPacket) {
        const int32_t intimacyLevel = state.GetPetIntimacyLevel(g_petRecord.intimacy);
        // Uses the fullness from before the latest update, so the reaction fits how hungry the pet
        // was and not how full the meal made it. The intimacy above is the current one.
        const int32_t hungerLevel = state.GetPetHungerLevel(g_petRecord.previousFullness);
        SendMsg(kMsgPetTalk, state.GetPetTalkEntry(g_petRecord.petClass, kPetTalkFeeding, hungerLevel));
        SendMsg(kMsgPetTalk, state.GetPetEmotion(hungerLevel, intimacyLevel, kPetTalkFeeding));
        chatout::Line(CompanionText(kMsgStrPetFed, {foodName.c_str(), held}), kFeedDoneColour);
        return;
    }
    // Only stores the value; this handler sends nothing to the homunculus's actor on success.
    state.m_homunFeedValue = kHomunFeedingMotion;
    chatout::Line(CompanionText(kMsgStrHomunFed, {foodName.c_str(), held}), kFeedDoneColour);
}

// ---- The homunculus ----

void CGameMode::OnHomunInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kHomunInfoLength);
    if (!reader) return CountDroppedPacket();
    reader->Skip(1);
    const uint8_t kind = reader->U8();
    const auto actorId = static_cast<int32_t>(reader->U32());
    const auto value = static_cast<int32_t>(reader->U32());
    CClientState& state = GetClientState();
    CGameActor* actor = CompanionActor(actorId);
    switch (kind) {
        case 0:
            // Stored before the actor check, so the id is known even while the actor is out of
            // view. Presence and class are then set only if the actor is found.
            state.m_homunId = actorId;
            if (actor == nullptr) return;
            state.m_homunPresent = 1;
            g_homunRecord.m_presence = 1;
            SetHomunJob(state, actor->GetDisplayJob());
            return;
        case 1:
            g_homunRecord.m_intimacy = value;
            if (actor != nullptr) SetHomunJob(state, actor->GetDisplayJob());
            InvalidateIfOpen(UIHomunInfoWnd::kWindowId);
            if (state.CheckAidRight(kCompanionTraceRight))
                chatout::Line(std::to_string(value), kHomunRatingColour);
            return;
        case 2:
            g_homunRecord.m_fullness = value;
            // Called after the new fullness is stored, so that the refresh can show it.
            state.RefreshWindow113();
            if (actor != nullptr) SetHomunJob(state, actor->GetDisplayJob());
            InvalidateIfOpen(UIHomunInfoWnd::kWindowId);
            if (state.CheckAidRight(kCompanionTraceRight))
                chatout::Line("Full : " + std::to_string(value), kHomunFullnessColour);
            return;
        case 3:
            if (actor == nullptr) return;
            if (value != 0) {
                g_homunRecord.m_look = value;
            } else {
                g_homunRecord.m_look = 0;
                actor->SetBodyByJob(actor->GetDisplayJob());
            }
            if (state.IsMyHomunId(actorId)) InvalidateIfOpen(UIHomunInfoWnd::kWindowId);
            return;
        default:
            return;
    }
}

// Changes one homunculus value without a full status packet: kind 5 is hit points, 7 spell points
// and 1 experience. Another kind stores nothing but still reaches the refresh.
void CGameMode::OnHomunValue(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kHomunValueLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t kind = reader->U16();
    const auto value = static_cast<int32_t>(reader->U32());
    CClientState& state = GetClientState();
    switch (kind) {
        case 5:
            SetHomunGauge(state, CompanionGauge::Hp, value);
            break;
        case 7:
            SetHomunGauge(state, CompanionGauge::Sp, value);
            break;
        case 1:
            g_homunRecord.m_exp = value;
            break;
        default:
            break;
    }
    state.RefreshWindow113();
}

void CGameMode::OnHomunStatus(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kHomunStatusLength);
    if (!reader) return CountDroppedPacket();
    // The flag is fixed by the packet id and not by the length, as both layouts are equally long.
    ApplyHomunStatus(*reader, false);
}

void CGameMode::OnHomunStatus2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kHomunStatusLength);
    if (!reader) return CountDroppedPacket();
    ApplyHomunStatus(*reader, true);
}

// Reads both status layouts in one pass. Every read moves the reader on, so the order of the
// statements is the layout of the packet and must not be changed for tidiness.
void CGameMode::ApplyHomunStatus(PacketFieldReader& reader, bool newerLayout) {
    CClientState& state = GetClientState();
    HomunRecord& homun = g_homunRecord;
    homun.m_name = CompanionNameOf(reader);
    homun.m_flags = reader.U8();
    homun.m_level = reader.I16();
    const int32_t fullness = reader.I16();
    homun.m_fullness = fullness;
    homun.m_intimacy = reader.I16();
    // Read only in the older layout. Reading it in the newer one would shift all later fields by 4
    // bytes.
    if (!newerLayout) homun.m_value33 = reader.I32();
    // Seven status values and the attack motion.
    for (int32_t& status : homun.m_status) status = reader.I16();
    homun.m_motion = reader.I16();
    // The newer layout carries the hit points in 32 bits.
    SetHomunGauge(state, CompanionGauge::Hp, newerLayout ? reader.I32() : reader.I16());
    // Only the chosen side of the condition runs, so the reader moves on by 4 bytes or by 2, never
    // both.
    SetHomunGauge(state, CompanionGauge::MaxHp, newerLayout ? reader.I32() : reader.I16());
    SetHomunGauge(state, CompanionGauge::Sp, reader.I16());
    SetHomunGauge(state, CompanionGauge::MaxSp, reader.I16());
    homun.m_exp = reader.I32();
    homun.m_expMax = reader.I32();
    state.RefreshWindow113();
    state.m_homunSkillPoints = reader.I16();
    // Follows the skill points, so the windows it redraws can show the new number.
    state.RedrawMarkedWindows();
    state.m_homunAiStatus.attackRange = reader.I16();
    g_windowMgr.SendMsgIfOpen(kHomunSkillWnd, kCompanionWndMsgRefresh);
    // Warns at exactly 10, 5 and 1, and not twice in a row for the same value. Readings of 10, 10,
    // 9 and 5 give two warnings: the first 10 and the 5.
    const bool warnable = fullness == 1 || fullness == 5 || fullness == 10;
    if (warnable && fullness != homun.m_lastHungerWarning) {
        chatout::Line(MsgStr(kMsgStrHomunHungry), kHomunHungryColour);
        homun.m_lastHungerWarning = fullness;
    }
}

// ---- The mercenary ----

void CGameMode::OnMercenaryInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMercenaryInfoLength);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    MercenaryRecord& mercenary = g_mercenaryRecord;
    // Skills of an earlier mercenary are dropped before the new one's data is stored.
    state.ClearMercenarySkills();
    const auto actorId = static_cast<int32_t>(reader->U32());
    state.m_mercenaryId = actorId;
    // Presence is kept in the client state and in the record. OnMercenaryValue checks the client
    // state's copy, so single values count only after this packet.
    state.m_mercenaryPresent = 1;
    mercenary.m_presence = 1;
    // The class is taken from the actor, as the packet does not carry it. With no actor in view
    // the previous class stays in both places.
    if (CGameActor* actor = CompanionActor(actorId)) {
        mercenary.m_classId = actor->GetDisplayJob();
        state.m_mercenaryAiStatus.job = mercenary.m_classId;
    }
    // Values 1 to 7, then the attack motion (value 8).
    for (int32_t& status : mercenary.m_status) status = reader->I16();
    mercenary.m_motion = reader->I16();
    mercenary.m_name = CompanionNameOf(*reader);
    mercenary.m_level = reader->I16();
    // Unlike the older homunculus layout, all four gauges are 32 bits wide here.
    SetMercenaryGauge(state, CompanionGauge::Hp, static_cast<int32_t>(reader->U32()));
    SetMercenaryGauge(state, CompanionGauge::MaxHp, static_cast<int32_t>(reader->U32()));
    SetMercenaryGauge(state, CompanionGauge::Sp, static_cast<int32_t>(reader->U32()));
    SetMercenaryGauge(state, CompanionGauge::MaxSp, static_cast<int32_t>(reader->U32()));
    mercenary.m_expiryTime = reader->U32();
    mercenary.m_faith = reader->I16();
    mercenary.m_summonCount = static_cast<int32_t>(reader->U32());
    mercenary.m_killCount = static_cast<int32_t>(reader->U32());
    state.m_mercenaryAiStatus.attackRange = reader->I16();
    // Last, once every field is in place, so the window does not show a mix of old and new values.
    state.RefreshWindow125();
}

void CGameMode::OnMercenaryValue(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMercenaryValueLength);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    // With no mercenary present, a late value must not alter the record.
    if (state.m_mercenaryPresent == 0) return;
    const uint16_t kind = reader->U16();
    const auto value = static_cast<int32_t>(reader->U32());
    MercenaryRecord& mercenary = g_mercenaryRecord;
    switch (kind) {
        case 5:
            SetMercenaryGauge(state, CompanionGauge::Hp, value);
            break;
        case 6:
            SetMercenaryGauge(state, CompanionGauge::MaxHp, value);
            break;
        case 7:
            SetMercenaryGauge(state, CompanionGauge::Sp, value);
            break;
        case 8:
            SetMercenaryGauge(state, CompanionGauge::MaxSp, value);
            break;
        case 41:
            // The status indexes follow the order in OnMercenaryInfo: kind 41 replaces the first
            // of the seven values, 49 the third and 165 the seventh.
            mercenary.m_status[0] = value;
            break;
        case 49:
            mercenary.m_status[2] = value;
            break;
        case 165:
            mercenary.m_status[6] = value;
            break;
        case 53:
            // The attack motion lies outside the status array, just as it is read separately in
            // OnMercenaryInfo.
            mercenary.m_motion = value;
            break;
        case 190:
            mercenary.m_faith = value;
            break;
        case 189:
            mercenary.m_killCount = value;
            break;
        default:
            break;
    }
    state.RefreshWindow125();
}

// ---- The fourth kind of companion ----

void CGameMode::OnElementalInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kElementalInfoLength);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    // The id is converted to a signed number so it can be compared with the stored -1 that means
    // no companion.
    state.m_companionUnitId = static_cast<int32_t>(reader->U32());
    state.m_fourthUnitHp = static_cast<int32_t>(reader->U32());
    state.m_fourthUnitMaxHp = static_cast<int32_t>(reader->U32());
    state.m_fourthUnitSp = static_cast<int32_t>(reader->U32());
    state.m_fourthUnitMaxSp = static_cast<int32_t>(reader->U32());
    // Sent after all four values are stored, and does nothing if the actor is not in view.
    SendGaugeRefresh(CompanionActor(state.m_companionUnitId));
}

void CGameMode::OnElementalValue(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kElementalValueLength);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    // Leaves the stored points alone while there is no such companion, so a late packet has no
    // effect.
    if (state.m_companionUnitId == kNoElemental) return;
    const uint16_t kind = reader->U16();
    const auto value = static_cast<int32_t>(reader->U32());
    // Kinds 5 to 8 are hit points, maximum hit points, spell points and maximum spell points,
    // numbered as in OnMercenaryValue.
    switch (kind) {
        case 5:
            state.m_fourthUnitHp = value;
            break;
        case 6:
            state.m_fourthUnitMaxHp = value;
            break;
        case 7:
            state.m_fourthUnitSp = value;
            break;
        case 8:
            state.m_fourthUnitMaxSp = value;
            break;
        default:
            break;
    }
    SendGaugeRefresh(CompanionActor(state.m_companionUnitId));
}

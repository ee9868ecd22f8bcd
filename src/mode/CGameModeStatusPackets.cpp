// The packets of the player's numeric status: status values by type,
// experience and money, the stat block, stat raise costs and answers, cart
// load, attack range, and the marks the server puts on the mini-map.

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <string>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "data/CRenewQuestMgr.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CReplayMgr.h"
#include "platform/RandomSource.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/windows/basic/UIBasicInfoWnd.h"

namespace {

// These ids tie to their handlers through kStatusPacketHandlers below; a handler without a row
// there is not part of the list that StatusPacketHandlers hands out.
constexpr uint16_t kStatusValuePacket = 0x00B0;
constexpr uint16_t kExperiencePacket = 0x00B1;
constexpr uint16_t kStatRaiseAnswerPacket = 0x00BC;
constexpr uint16_t kStatBlockPacket = 0x00BD;
constexpr uint16_t kStatRaiseCostPacket = 0x00BE;
constexpr uint16_t kCartLoadPacket = 0x0121;
constexpr uint16_t kAttackRangePacket = 0x013A;
constexpr uint16_t kExtraEquipIndexPacket = 0x013C;
constexpr uint16_t kStatBaseBonusPacket = 0x0141;
constexpr uint16_t kMiniMapMarkPacket = 0x0144;
constexpr uint16_t kQuestSwitchPacket = 0x02B7;
constexpr uint16_t kStatusValuePairPacket = 0x02DE;

// The lengths count the two-byte packet id, which the handlers do not read. The stat block shows
// it: 2 for the id, 2 for the points, 12 for the base and cost pairs and 28 for fourteen 16-bit
// values make 44.
constexpr size_t kStatusValueLength = 8;
constexpr size_t kExperienceLength = 8;
constexpr size_t kStatRaiseAnswerLength = 6;
constexpr size_t kStatBlockLength = 44;
constexpr size_t kStatRaiseCostLength = 5;
constexpr size_t kCartLoadLength = 14;
constexpr size_t kAttackRangeValueLength = 4;
constexpr size_t kExtraEquipIndexLength = 4;
constexpr size_t kStatBaseBonusLength = 14;
constexpr size_t kMiniMapMarkLength = 23;
constexpr size_t kQuestSwitchLength = 7;
constexpr size_t kStatusValuePairLength = 6;

// Status types.
constexpr int32_t kTypeZero = 0;
constexpr int32_t kTypeThree = 3;
constexpr int32_t kTypeFour = 4;
constexpr int32_t kTypeHp = 5;
constexpr int32_t kTypeMaxHp = 6;
constexpr int32_t kTypeSp = 7;
constexpr int32_t kTypeMaxSp = 8;
constexpr int32_t kTypeStatPoints = 9;
constexpr int32_t kTypeBaseLevel = 11;
constexpr int32_t kTypeSkillPoints = 12;
constexpr int32_t kTypeWeight = 24;
constexpr int32_t kTypeWeightCapacity = 25;
// The raise costs lie in the order of the stats, so OnStatBlock finds a cost's type as 32 plus the
// stat's index: index 2 gives type 34. Both ends of the range are included.
constexpr int32_t kFirstRaiseCostType = 32;
constexpr int32_t kLastRaiseCostType = 37;
// Types 41 to 54, both included, are fourteen values. OnStatBlock reads them in ascending order,
// so changing either end changes how many bytes it takes from the packet.
constexpr int32_t kFirstExtraStatusType = 41;
constexpr int32_t kLastExtraStatusType = 54;
constexpr int32_t kTypeJobLevel = 55;
constexpr int32_t kTypeNotice = 60;
// The comparison is strict: -61 brings the notice, -60 does not.
constexpr int32_t kNoticeBelow = -60;

// Experience and money types of 0x00B1.
constexpr uint16_t kTypeBaseExp = 1;
constexpr uint16_t kTypeJobExp = 2;
constexpr uint16_t kTypeMoney = 20;
constexpr uint16_t kTypeBaseExpNeeded = 22;
constexpr uint16_t kTypeJobExpNeeded = 23;
constexpr int32_t kExpDebugRight = 2;
constexpr uint32_t kExpDebugColour = 0xF51EF5;

// Windows and their messages.
constexpr int32_t kStatusWnd = 11;
constexpr int32_t kLevelUpWnd = 21;
constexpr int32_t kStatusMessengerGroupWnd = 34;
constexpr int32_t kShortCutWnd = 36;
constexpr int32_t kSkillListWnd = 37;
constexpr int32_t kCartLoadWnd = 40;
constexpr int32_t kJobLevelUpWnd = 49;
constexpr int32_t kQuickSlotWnd = 159;
constexpr int32_t kMsgStatusChanged = 35;
constexpr int32_t kMsgRefreshList = 23;
constexpr int32_t kMsgCartChanged = 55;
constexpr int32_t kMsgWindowNotice = 6;
constexpr int32_t kMenuIconNotice = 271;
constexpr int32_t kMenuIconBaseLevel = 177;
constexpr int32_t kMenuIconJobLevel = 181;

// Chat lines.
constexpr uint32_t kStatusYellow = 0x00FFFF;
// Chat colours hold red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFFFF00
// is green plus blue, which is cyan.
constexpr uint32_t kWeightRed = 0x0000FF;
constexpr uint32_t kWeightCyan = 0xFFFF00;
constexpr int32_t kWeightLineKind = 7;
constexpr int32_t kMsgStrPenalty = 664;
constexpr int32_t kMsgStrNoPenalty = 665;
constexpr int32_t kMsgStrStatusNotice = 858;
constexpr int32_t kMsgStrWeightAbove = 3311;
constexpr int32_t kMsgStrWeightAbove90 = 307;
constexpr int32_t kMsgStrWeightBelow = 308;
constexpr int32_t kMsgStrWeightBelow90 = 309;
constexpr int32_t kWeightHeavy = 90;
// The lower limit when the capacity changes. ApplyWeight takes its lower limit from
// m_overWeightPercent instead; the 90 percent limit is shared by both.
constexpr int32_t kWeightCapacityLimit = 50;

// Messages to the player's actor for type 4.
constexpr int32_t kActorMsgPenalty = 21;
constexpr int32_t kPenaltyValue = 34;
constexpr int32_t kActorMsgNoPenalty = 118;

// Level-up feedback.
constexpr const char* kLevelUpWave = "levelup.wav";
constexpr int32_t kLevelUpWaveFar = 250;
constexpr int32_t kLevelUpWaveNear = 40;
constexpr int32_t kEffectSuperNoviceLevelUp = 338;
constexpr int32_t kEffectRidingLevelUp = 582;
constexpr int32_t kEffectLevelUp = 371;
constexpr int32_t kEffectJobLevelUpHigh = 337;
constexpr int32_t kEffectJobLevelUp = 158;
// Tested with a strict greater-than: job level 50 still gets effect 158, and 51 is the first to
// get 337.
constexpr int32_t kJobLevelUpHighFrom = 50;

// Pet remarks.
constexpr int32_t kPetRemarkLowHp = 2;
constexpr int32_t kPetRemarkLevelUp = 6;
// Also a strict limit: 24 percent counts as low, 25 does not.
constexpr int32_t kPetLowHpPercent = 25;
constexpr int32_t kPetRemarkChance = 50;

constexpr int32_t kMiniMapMarkRemove = 2;
constexpr uint32_t kMiniMapMarkOpaque = 0xFF000000;
// Taken off the current time in OnExtraEquipIndex, in whatever unit Now() counts.
constexpr uint32_t kEquipRequestBackdate = 2000;

// The table has static storage, so a list that refers to it stays valid after StatusPacketHandlers
// returns.
constexpr PacketHandlerEntry kStatusPacketHandlers[] = {
    {kStatusValuePacket, &CGameMode::OnStatusValue},
    {kExperiencePacket, &CGameMode::OnExperienceValue},
    {kStatRaiseAnswerPacket, &CGameMode::OnStatRaiseAnswer},
    {kStatBlockPacket, &CGameMode::OnStatBlock},
    {kStatRaiseCostPacket, &CGameMode::OnStatRaiseCost},
    {kCartLoadPacket, &CGameMode::OnCartLoad},
    {kAttackRangePacket, &CGameMode::OnAttackRangeValue},
    {kExtraEquipIndexPacket, &CGameMode::OnExtraEquipIndex},
    {kStatBaseBonusPacket, &CGameMode::OnStatBaseBonus},
    {kMiniMapMarkPacket, &CGameMode::OnMiniMapMark},
    {kQuestSwitchPacket, &CGameMode::OnQuestSwitch},
    {kStatusValuePairPacket, &CGameMode::OnStatusValuePair},
};

bool IsRaiseCostType(int32_t type) { return type >= kFirstRaiseCostType && type <= kLastRaiseCostType; }

bool IsExtraStatusType(int32_t type) { return type >= kFirstExtraStatusType && type <= kLastExtraStatusType; }

// Level changes ask this before they open windows or lay out the basic info window again, so a
// replay shows the effects without these windows.
bool IsStatusReplayPlaying() { return CReplayMgr::GetInstance().IsPlaying(); }

// Adds the line without showing the chat window first; callers that want the window shown go
// through WeightChatLine.
void StatusChatLine(const char* text, uint32_t colour, int32_t kind) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text, static_cast<intptr_t>(colour), kind);
}

// A weight line: the chat window is shown first.
void WeightChatLine(const char* text, uint32_t colour) {
    // Has to come before the line, so that the window is already asked to show when the text
    // arrives.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    StatusChatLine(text, colour, kWeightLineKind);
}

// The message text filled in with the value; a text whose conversions do
// not fit it is shown as it is.
std::string FormatMsgStr(int32_t id, int64_t value) {
    const char* format = MsgStr(id);
    std::string text;
    // On failure the assignment replaces whatever the formatter may have left in the text, so the
    // caller gets the raw message and not a half-filled one.
    if (!CheckedFormat(text, format, {static_cast<int32_t>(value)}).IsOk()) text = format;
    return text;
}

// Percentages are worked out in 64 bits: any 32-bit value times 100 fits.
int64_t Percent(int64_t part, int64_t whole) { return part * 100 / whole; }

// A capacity of zero or less counts as 1, which keeps the division defined; callers leave before
// using a percentage when the capacity was zero. The division drops the fraction: 899 of 1000 is
// 89 percent, still under the limit of 90.
int32_t WeightPercent(int32_t weight, int32_t capacity) {
    return static_cast<int32_t>(Percent(weight, std::max(capacity, 1)));
}

// True just for the step that reaches the limit: with limit 90, 89 to 90 is a crossing, 90 to 91
// is not. This keeps a warning from repeating with every further gain.
bool Crosses(int32_t oldPercent, int32_t newPercent, int32_t limit) {
    return newPercent >= limit && oldPercent < limit;
}

// The counterpart of Crosses. Standing exactly on the limit still counts as above it: with limit
// 90, 90 to 89 is a fall, while 91 to 90 and 89 to 88 are not.
bool FallsBelow(int32_t oldPercent, int32_t newPercent, int32_t limit) {
    return newPercent < limit && oldPercent >= limit;
}

// Callers pass null when there is no world or it has no player; the message is then dropped.
void SendToPlayer(CPlayer* player, int32_t message, intptr_t value) {
    if (player != nullptr) player->SendMsg(nullptr, message, value, 0, 0, 0);
}

// The level-up effect by the job the player shows (mounted or not).
int32_t LevelUpEffect(const CClientState& state) {
    const int32_t job = state.GetMountedJob();
    // This test comes first, so a job it accepts gets effect 338 whatever the number ranges below
    // say. For the rest, job 4047 gives 582, 4051 gives 338 and a job outside the ranges gives
    // 371.
    if (state.IsSuperNoviceJob(job)) return kEffectSuperNoviceLevelUp;
    if ((job >= 4046 && job <= 4049) || (job >= 4225 && job <= 4227) || (job >= 4238 && job <= 4244))
        return kEffectRidingLevelUp;
    if (job >= 4050 && job <= 4052) return kEffectSuperNoviceLevelUp;
    return kEffectLevelUp;
}

void StatusWindowChanged() { g_windowMgr.SendMsgIfOpen(kStatusWnd, kMsgStatusChanged); }

}  // namespace

PacketHandlerList StatusPacketHandlers() { return kStatusPacketHandlers; }

// Types that need no more than storing leave the switch with break and reach the shared store and
// redraw at the end. Types with their own refresh, or with an Apply method, return from inside the
// switch; a new case must choose one of the two ways, or its value is stored twice or not at all.
void CGameMode::OnStatusValue(const uint8_t* packet, int32_t length) {
    // The length is checked before any field is read. A packet that fails is counted as dropped
    // and changes no state; the other handlers here start the same way.
    auto reader = PacketFieldReader::Of(packet, length, kStatusValueLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    const int32_t type = reader->U16();
    const int32_t value = reader->I32();
    CClientState& state = GetClientState();
    CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    switch (type) {
        case kTypeZero:
            // An unchanged value ends here and saves the redraw.
            if (state.GetStatusValue(type) == value) return;
            state.SetStatusValue(type, value);
            state.RedrawMarkedWindows();
            return;
        case kTypeThree:
            break;
        case kTypeFour:
            // The sign chooses the message: -5 prints the penalty text with 5 and sends message
            // 21, while 0 or more prints the other text and sends message 118. Either way the
            // break leads on to the store below.
            if (value < 0) {
                // The negation is done in 64 bits because the lowest 32-bit value has no positive
                // counterpart in 32 bits.
                StatusChatLine(FormatMsgStr(kMsgStrPenalty, -static_cast<int64_t>(value)).c_str(),
                               kStatusYellow, 0);
                SendToPlayer(player, kActorMsgPenalty, kPenaltyValue);
            } else {
                StatusChatLine(MsgStr(kMsgStrNoPenalty), kStatusYellow, 0);
                SendToPlayer(player, kActorMsgNoPenalty, 0);
            }
            break;
        case kTypeHp: {
            // The remark is decided before the test for an unchanged value, so a repeated low
            // value can still make the pet speak. A maximum of 0, as before the first type 6
            // value, would divide by zero and is ruled out first.
            const int32_t maxHp = state.GetStatusValue(kTypeMaxHp);
            // The order of the conditions matters: the random roll happens just when the value is
            // low and the pet is present, and the timer is asked last, after the roll has passed.
            // With a maximum of 200, a value of 49 is 24 percent and qualifies; 50 is 25 percent
            // and does not.
            if (maxHp > 0 && Percent(value, maxHp) < kPetLowHpPercent &&
                FindActorOrPlayer(state.m_petId) != nullptr &&
                platform::GetRandom().Rand() % 100 < kPetRemarkChance && state.PetRemarkTimerElapsed()) {
                SendPetRemark(kPetRemarkLowHp);
            }
            if (state.GetStatusValue(type) == value) return;
            state.SetStatusValue(type, value);
            state.RefreshBasicInfoWnd();
            return;
        }
        case kTypeMaxHp:
            if (state.GetStatusValue(type) != value) {
                state.SetStatusValue(type, value);
                state.RefreshBasicInfoWnd();
            }
            // Sent even when the maximum has not changed, unlike the refresh above.
            g_windowMgr.SendMsgIfOpen(kStatusMessengerGroupWnd, kMsgWindowNotice, kStatusMessengerGroupWnd,
                                      state.m_aid);
            return;
        case kTypeSp:
        case kTypeMaxSp:
            if (state.GetStatusValue(type) == value) return;
            state.SetStatusValue(type, value);
            state.RefreshBasicInfoWnd();
            return;
        case kTypeStatPoints:
            // No test for an unchanged value here: the status window is told every time, after the
            // new number is stored.
            state.SetStatusValue(type, value);
            state.RedrawMarkedWindows();
            StatusWindowChanged();
            return;
        case kTypeBaseLevel:
            ApplyBaseLevel(value);
            return;
        case kTypeSkillPoints:
            state.SetStatusValue(type, value);
            state.RedrawMarkedWindows();
            // The value must be stored before these windows are told, so that a list rebuilt on
            // the message finds the new points.
            for (const int32_t window : {kSkillListWnd, kShortCutWnd, kQuickSlotWnd})
                g_windowMgr.SendMsgIfOpen(window, kMsgRefreshList);
            return;
        case kTypeWeight:
            ApplyWeight(value);
            return;
        case kTypeWeightCapacity:
            ApplyWeightCapacity(value);
            return;
        case kTypeJobLevel:
            ApplyJobLevel(value);
            return;
        case kTypeNotice:
            // The value serves the notice alone and is not stored.
            if (value < kNoticeBelow) StatusChatLine(MsgStr(kMsgStrStatusNotice), kStatusYellow, 0);
            return;
        default:
            // Stat types and types 41 to 54 go on to the store; a type unknown to this handler is
            // ignored rather than written to the status values.
            if (!CClientState::IsStatType(type) && !IsExtraStatusType(type)) return;
            break;
    }
    state.SetStatusValue(type, value);
    state.RedrawMarkedWindows();
}

// Compares the load before and after the change and prints a line for each limit passed on the
// way. The old percentage must be taken before the new weight is stored, or both would be equal
// and no line would appear.
void CGameMode::ApplyWeight(int32_t value) {
    CClientState& state = GetClientState();
    const int32_t capacity = state.GetStatusValue(kTypeWeightCapacity);
    const int32_t oldPercent = WeightPercent(state.GetStatusValue(kTypeWeight), capacity);
    // The packet carries tenths; the stored weight is whole units with the fraction dropped, so
    // 12345 becomes 1234.
    const int32_t weight = value / 10;
    state.SetStatusValue(kTypeWeight, weight);
    state.RedrawMarkedWindows();
    // Without a capacity a percentage means nothing. The weight is already stored by now, so just
    // the chat lines are skipped.
    if (capacity == 0) return;
    const int32_t newPercent = WeightPercent(weight, capacity);
    const int32_t threshold = state.m_overWeightPercent;
    // One change can pass both limits. With capacity 1000 and a threshold of 50, going from 400 to
    // 950 moves from 40 to 95 percent and prints the threshold line, then the 90 line. An equal
    // percentage prints nothing, even if the weight moved a little.
    if (newPercent > oldPercent) {
        if (Crosses(oldPercent, newPercent, threshold))
            WeightChatLine(FormatMsgStr(kMsgStrWeightAbove, threshold).c_str(), kWeightRed);
        if (Crosses(oldPercent, newPercent, kWeightHeavy))
            WeightChatLine(MsgStr(kMsgStrWeightAbove90), kWeightRed);
    } else if (newPercent < oldPercent) {
        if (FallsBelow(oldPercent, newPercent, threshold))
            WeightChatLine(MsgStr(kMsgStrWeightBelow), kWeightCyan);
        if (FallsBelow(oldPercent, newPercent, kWeightHeavy))
            WeightChatLine(MsgStr(kMsgStrWeightBelow90), kWeightCyan);
    }
}

// The weight stays the same here and the capacity moves, so the old percentage has to be worked
// out before the new capacity is stored. The packet value is in tenths, as for the weight.
void CGameMode::ApplyWeightCapacity(int32_t value) {
    CClientState& state = GetClientState();
    const int32_t weight = state.GetStatusValue(kTypeWeight);
    const int32_t oldCapacity = state.GetStatusValue(kTypeWeightCapacity);
    const int32_t oldPercent = WeightPercent(weight, oldCapacity);
    const int32_t capacity = value / 10;
    state.SetStatusValue(kTypeWeightCapacity, capacity);
    state.RedrawMarkedWindows();
    // With the weight unchanged, just a larger capacity can lower the percentage, so a smaller one
    // prints no warning. An old capacity of zero has no percentage to compare with.
    if (oldCapacity == 0 || capacity <= oldCapacity) return;
    const int32_t newPercent = WeightPercent(weight, capacity);
    // Both tests may hold at once: weight 900 with the capacity going from 1000 to 2000 falls from
    // 90 to 45 percent and prints both lines.
    if (FallsBelow(oldPercent, newPercent, kWeightCapacityLimit))
        WeightChatLine(MsgStr(kMsgStrWeightBelow), kWeightCyan);
    if (FallsBelow(oldPercent, newPercent, kWeightHeavy))
        WeightChatLine(MsgStr(kMsgStrWeightBelow90), kWeightCyan);
}

// Stores the level and then runs the level-up feedback. There is no comparison with the old level,
// so the wave, effect and window follow every value that arrives.
void CGameMode::ApplyBaseLevel(int32_t value) {
    CClientState& state = GetClientState();
    state.SetStatusValue(kTypeBaseLevel, value);
    state.RedrawMarkedWindows();
    CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    // The actor keeps its own 16-bit copy of the level beside the status value, so both have to be
    // updated.
    if (player != nullptr) player->m_baseLevel = static_cast<int16_t>(value);
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(kLevelUpWave, 0.0f, 0.0f, 0.0f, kLevelUpWaveFar, kLevelUpWaveNear, 1.0f);
    if (player != nullptr) player->LaunchEffect(LevelUpEffect(state), 0.0f, 0.0f, 0.0f, 0.0f);
    if (!IsStatusReplayPlaying()) g_windowMgr.MakeWindow(kLevelUpWnd);
    // SendPetRemark makes the same test for a missing pet itself. This remark has no random roll
    // or timer, unlike the one for low HP.
    if (FindActorOrPlayer(state.m_petId) != nullptr) SendPetRemark(kPetRemarkLevelUp);
    if (!IsStatusReplayPlaying() && g_windowMgr.IsWindowOpen(UIWindowMgr::kBasicInfoWnd))
        g_windowMgr.ApplyBasicInfoLayout();
    // Sent during a replay as well; the replay test covers just the level-up window and the
    // layout.
    g_windowMgr.SendMsgIfOpen(kMenuIconWnd, kMsgWindowNotice, kMenuIconNotice, kMenuIconBaseLevel, 1);
}

// Follows the pattern of ApplyBaseLevel, but without the wave, the pet's remark or a copy of the
// level on the actor.
void CGameMode::ApplyJobLevel(int32_t value) {
    CClientState& state = GetClientState();
    state.SetStatusValue(kTypeJobLevel, value);
    state.RedrawMarkedWindows();
    CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    if (player != nullptr)
        player->LaunchEffect(value > kJobLevelUpHighFrom ? kEffectJobLevelUpHigh : kEffectJobLevelUp, 0.0f,
                             0.0f, 0.0f, 0.0f);
    if (!IsStatusReplayPlaying()) {
        g_windowMgr.MakeWindow(kJobLevelUpWnd);
        if (g_windowMgr.IsWindowOpen(UIWindowMgr::kBasicInfoWnd)) g_windowMgr.ApplyBasicInfoLayout();
    }
    g_windowMgr.SendMsgIfOpen(kMenuIconWnd, kMsgWindowNotice, kMenuIconNotice, kMenuIconJobLevel, 1);
}

// The pet says its line of the kind, then shows the emotion of the kind.
void CGameMode::SendPetRemark(int32_t kind) {
    CClientState& state = GetClientState();
    const CGameActor* pet = FindActorOrPlayer(state.m_petId);
    // The pet's job is read below, so a pet that is not in the world ends the remark here.
    if (pet == nullptr) return;
    const int32_t hunger = state.GetPetHungerLevel(state.m_petFullness);
    const int32_t intimacy = state.GetPetIntimacyLevel(g_petRecord.intimacy);
    // The two lookups take the kind and the hunger level in a different order; intimacy affects
    // just the emotion, the pet's job just the spoken line.
    SendMsg(kMsgPetTalk, state.GetPetTalkEntry(pet->m_job, kind, hunger));
    SendMsg(kMsgPetTalk, state.GetPetEmotion(hunger, intimacy, kind));
}

void CGameMode::SetExperienceBars() const {
    // The cast yields null both when there is no such window and when the window is of another
    // class, so the bars are refreshed just where they exist.
    if (auto* window = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kBasicInfoWnd)))
        window->RefreshExperienceBars();
}

// Base and job experience, with the amounts needed, share the redraw and the bar refresh at the
// end. Money returns early because it does not touch the bars, and an unknown type returns without
// a redraw.
void CGameMode::OnExperienceValue(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kExperienceLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    const uint16_t type = reader->U16();
    const int64_t value = reader->I32();
    CClientState& state = GetClientState();
    switch (type) {
        case kTypeBaseExp: {
            // The gain is measured against the stored experience, so this must come before the new
            // value is written.
            const int64_t gain = value - state.m_baseExp;
            // The test for a zero gain also guards the division on the next line.
            if (state.CheckAidRight(kExpDebugRight) && value != 0 && gain != 0) {
                // Counts how many gains of this size fit into what was missing before this one.
                // From 1000 to 1100 with 2000 needed, the gain is 100 and the result is 10, the
                // gain just made included.
                const int64_t more = (state.m_baseExpNeeded - state.m_baseExp) / gain;
                char line[128];
                std::snprintf(line, sizeof(line), "%" PRId64 " : %" PRId64 "/%" PRId64 " More : %" PRId64,
                              gain, value, state.m_baseExpNeeded, more);
                ChatLine(line, kExpDebugColour);
            }
            state.m_baseExp = value;
            break;
        }
        case kTypeJobExp:
            state.m_jobExp = value;
            break;
        case kTypeMoney:
            // A money value that arrives while a deal is pending also ends that deal. The flag is
            // cleared first, so a second money packet does not return the items again.
            if (m_dealPending != 0) {
                m_dealPending = 0;
                state.ReturnDealItems();
            }
            state.m_money = static_cast<int32_t>(value);
            state.RedrawMarkedWindows();
            return;
        case kTypeBaseExpNeeded:
            state.m_baseExpNeeded = value;
            break;
        case kTypeJobExpNeeded:
            state.m_jobExpNeeded = value;
            break;
        default:
            return;
    }
    state.RedrawMarkedWindows();
    SetExperienceBars();
}

void CGameMode::OnStatRaiseAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStatRaiseAnswerLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    // Cleared before the success byte is looked at, so a refused raise also ends the wait. A
    // packet dropped above leaves the flag as it was.
    m_statRaisePending = 0;
    const int32_t type = reader->U16();
    const uint8_t success = reader->U8();
    const int32_t value = reader->U8();
    if (success == 0) return;
    CClientState& state = GetClientState();
    // The new value is one byte, 0 to 255, and replaces the old one; it is not an amount to add. A
    // type outside the three groups changes nothing, and the status window is told for the stat
    // types alone.
    if (CClientState::IsStatType(type)) {
        state.SetStatusValue(type, value);
        state.RedrawMarkedWindows();
        StatusWindowChanged();
    } else if (IsExtraStatusType(type)) {
        state.SetStatusValue(type, value);
        state.RedrawMarkedWindows();
    } else if (type == kTypeJobLevel) {
        state.SetStatusValue(type, value);
        state.RedrawMarkedWindows();
        g_windowMgr.MakeWindow(kJobLevelUpWnd);
    }
}

// The fields must be read in packet order, which is not the order of storing: the points come
// first in the packet but are stored after the bases and the costs.
void CGameMode::OnStatBlock(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStatBlockLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    CClientState& state = GetClientState();
    const int32_t statPoints = reader->I16();
    int32_t bases[CClientState::kStatusCount] = {};
    int32_t costs[CClientState::kStatusCount] = {};
    for (int32_t stat = 0; stat < CClientState::kStatusCount; ++stat) {
        // Base and cost alternate in the packet, one byte each. Reading them into two arrays first
        // allows the bases to be stored ahead of the costs.
        bases[stat] = reader->U8();
        costs[stat] = reader->U8();
    }
    for (int32_t stat = 0; stat < CClientState::kStatusCount; ++stat) {
        state.SetStatusValue(CClientState::kFirstStatType + stat, bases[stat]);
        state.RedrawMarkedWindows();
    }
    for (int32_t stat = 0; stat < CClientState::kStatusCount; ++stat) {
        state.SetStatusValue(kFirstRaiseCostType + stat, costs[stat]);
        state.RedrawMarkedWindows();
    }
    state.SetStatusValue(kTypeStatPoints, statPoints);
    state.RedrawMarkedWindows();
    // This loop reads while it stores. It depends on the points and the pairs having been read
    // already, since the reader stands at the first of these values just then.
    for (int32_t type = kFirstExtraStatusType; type <= kLastExtraStatusType; ++type) {
        state.SetStatusValue(type, reader->I16());
        state.RedrawMarkedWindows();
    }
    // Told once, after the whole block is stored, so that the window does not draw a mix of old
    // and new values.
    StatusWindowChanged();
}

void CGameMode::OnStatRaiseCost(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStatRaiseCostLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    const int32_t type = reader->U16();
    const int32_t cost = reader->U8();
    // A type outside 32 to 37 is not stored, so a wrong type cannot overwrite another status
    // value. The status window is told in either case.
    if (IsRaiseCostType(type)) {
        CClientState& state = GetClientState();
        state.SetStatusValue(type, cost);
        state.RedrawMarkedWindows();
    }
    StatusWindowChanged();
}

void CGameMode::OnCartLoad(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCartLoadLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    CClientState& state = GetClientState();
    state.m_cartItemCount = reader->I16();
    state.m_cartItemLimit = reader->I16();
    // Weight and limit come in tenths, like the player's own weight: 80005 becomes 8000. The item
    // counts are taken as they are.
    state.m_cartWeight = reader->I32() / 10;
    state.m_cartWeightLimit = reader->I32() / 10;
    g_windowMgr.SendMsgIfOpen(kCartLoadWnd, kMsgCartChanged);
}

void CGameMode::OnAttackRangeValue(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kAttackRangeValueLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    GetClientState().m_attackRange = reader->I16();
}

void CGameMode::OnExtraEquipIndex(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kExtraEquipIndexLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    GetClientState().SetExtraEquipIndex(reader->I16());
    // The stored time lies 2000 in the past, so a wait measured from it has already run for 2000
    // when this packet has been handled.
    m_equipRequestTime = Now() - kEquipRequestBackdate;
}

void CGameMode::OnStatBaseBonus(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStatBaseBonusLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    const int32_t type = reader->I32();
    const int32_t base = reader->I32();
    const int32_t bonus = reader->I32();
    // Types that are not stats are dropped before either part is written. Base and bonus are kept
    // apart, so the sum is left to whoever shows them.
    if (!CClientState::IsStatType(type)) return;
    CClientState& state = GetClientState();
    state.SetStatusValue(type, base);
    state.RedrawMarkedWindows();
    state.SetStatusBonus(type, bonus);
    state.RedrawMarkedWindows();
}

void CGameMode::OnMiniMapMark(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMiniMapMarkLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    reader->Skip(4);  // the actor id
    const int32_t kind = reader->I32();
    const int32_t x = reader->I32();
    const int32_t y = reader->I32();
    const uint8_t index = reader->U8();
    // Read before the kind is tested, since the fields have to be taken in order; for a removal
    // the position and colour go unused.
    const uint32_t colour = reader->U32();
    if (kind == kMiniMapMarkRemove) {
        RemoveMiniMapMark(index);
        return;
    }
    // The index names the slot: a second mark with the same index overwrites the first, position,
    // colour, kind and time together.
    MiniMapMark& mark = m_miniMapMarks[index];
    mark.x = x;
    mark.y = y;
    // The top byte is forced to full, whatever the packet holds there: 0x0000FF00 becomes
    // 0xFF00FF00.
    mark.colour = colour | kMiniMapMarkOpaque;
    mark.kind = kind;
    mark.stamp = Now();
}

void CGameMode::OnQuestSwitch(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kQuestSwitchLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    const uint32_t questId = reader->U32();
    const uint8_t active = reader->U8();
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr) return;
    // The quest must be switched before the windows are notified, or they would read the old
    // state.
    quests->SetQuestActive(questId, active);
    quests->NotifyQuestWindows();
}

void CGameMode::OnStatusValuePair(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStatusValuePairLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    const int32_t first = reader->I16();
    const int32_t second = reader->I16();
    // Both numbers are signed 16-bit values and are replaced together, with no redraw or window
    // message from here.
    GetClientState().m_statusValuePair = {first, second};
}

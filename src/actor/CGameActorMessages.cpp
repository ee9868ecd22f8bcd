/*
 * Dispatches the messages sent to an actor and carries out the ones on movement, life, overhead
 * windows and attached sprites. SendMsg offers a message to one group handler after another until
 * one returns true, and otherwise passes it to the base class. Handlers decode the integer values,
 * some of which are pointers to records, and call the methods that change the actor. Sprites are
 * recorded in m_ownedObjects, with the replaceable ones also held in m_attachedEffects slots, and
 * leave both through OnOwnedObjectLeaving. Windows are handed to g_windowMgr while the actor keeps
 * a plain pointer, which is cleared once removal is queued.
 */
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "actor/ActorInternals.h"
#include "actor/CGameActor.h"
#include "actor/CHalluPC.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CFallenAngelEffect.h"
#include "effect/CMorEffect.h"
#include "world/ActorGameModeLink.h"
#include "world/LiveGameModeLink.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "resource/C3dAttr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/UIActorTitle.h"
#include "ui/controls/UIGage.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// ---- Message ids ----
constexpr int32_t kMsgMove = 0;
constexpr int32_t kMsgStandRefresh = 3;
constexpr int32_t kMsgStandEnter = 4;
constexpr int32_t kMsgMoveRefresh = 5;
constexpr int32_t kMsgMoveEnter = 6;
constexpr int32_t kMsgBalloon = 7;
constexpr int32_t kMsgClientMove = 19;
constexpr int32_t kMsgEffect7 = 20;
constexpr int32_t kMsgEmotion = 21;
constexpr int32_t kMsgDeath = 28;
constexpr int32_t kMsgChatRoomTitle = 32;
constexpr int32_t kMsgRemoveChatRoomTitle = 33;
constexpr int32_t kMsgEffect68 = 36;
constexpr int32_t kMsgConditionChange = 43;
constexpr int32_t kMsgObjectLeaving = 48;
constexpr int32_t kMsgAttach = 50;
constexpr int32_t kMsgAura = 51;
constexpr int32_t kMsgEnd = 53;
constexpr int32_t kMsgRemoveShopTitle = 54;
constexpr int32_t kMsgShopTitle = 55;
constexpr int32_t kMsgPlaceAtCell = 61;
constexpr int32_t kMsgOneShotKind4 = 62;
constexpr int32_t kMsgOneShotKind5 = 63;
constexpr int32_t kMsgTarget = 81;
constexpr int32_t kMsgCastGauge = 82;
constexpr int32_t kMsgRevive = 98;
constexpr int32_t kMsgVanish = 99;
constexpr int32_t kMsgCompanionSprite = 101;
constexpr int32_t kMsgRemoveCompanionSprite = 102;
constexpr int32_t kMsgRemoveEmotion = 118;
constexpr int32_t kMsgMoveRefreshB = 123;
constexpr int32_t kMsgMoveEnterB = 122;
constexpr int32_t kMsgTint = 127;
constexpr int32_t kMsgEndTint = 128;
constexpr int32_t kMsgJobSprite = 137;
constexpr int32_t kMsgEffect790 = 139;
constexpr int32_t kMsgRemoveEffect790 = 140;
constexpr int32_t kMsgBuyShopTitle = 141;
constexpr int32_t kMsgRemoveBuyShopTitle = 142;
constexpr int32_t kMsgDash = 144;
constexpr int32_t kMsgMonsterGauge = 145;
constexpr int32_t kMsgLevelAura160 = 146;
constexpr int32_t kMsgLevelAura150 = 147;
constexpr int32_t kMsgLevelAura185 = 150;
constexpr int32_t kMsgStatusVisual = 110;
// Ids above this one skip the group handlers and go straight to the base class.
constexpr int32_t kLastMessage = 153;

// The message of a launched effect that sets its colour and timing.
constexpr int32_t kEffectMsgParams = 44;
constexpr uint16_t kProgressEndPacket = 0x02F1;

constexpr int32_t kMessageSeated = 6;
constexpr int32_t kCoveredState = 10;

// Slots with a fixed meaning.
constexpr int32_t kCompanionSlot = 0;
// Shared by the aura and the job sprite: while one is shown the other is not started, and the
// remove messages of both clear this slot.
constexpr int32_t kAuraSlot = 1;
constexpr int32_t kEmotionSlot = 10;
constexpr int32_t kCoveredSlot = 5;
// The one emotion kept in the emotion slot. A repeat is ignored while it is held, and
// kMsgRemoveEmotion acts on it alone.
constexpr int32_t kEmotionHeldInSlot = 34;
constexpr int32_t kFirstModeEmotion = 93;

constexpr int32_t kTitleWidth = 140;
constexpr int32_t kTitleHeight = 34;
constexpr int32_t kOverheadRise = 110;
constexpr int32_t kCastGaugeWidth = 60;
constexpr int32_t kCastGaugeHeight = 6;
constexpr int32_t kMonsterGaugeWidth = 60;
constexpr int32_t kMonsterGaugeHeight = 5;
constexpr int32_t kMonsterGaugeDrop = 12;
constexpr int32_t kBalloonLineBytes = 35;
constexpr uint32_t kVanishFadeMs = 510;
constexpr uint32_t kGhostColor = 0x44FFFFFF;

// A slot shown by one message and removed by one or two others.
struct SlotMessages {
    int32_t show;
    int32_t remove;
    int32_t removeAlso;  // 0: none
    int32_t slot;
    int32_t kind;
    bool withVisibility;  // the maker takes the visibility flag, else 1
};

// One row reads: message 58 shows kind 3 in slot 3, and 59 or 107 ends it. Messages 69 and 70 are
// not listed because they change the actor's state as well.
constexpr SlotMessages kSlotMessages[] = {
    {56, 57, 0, 2, 2, false},  {58, 59, 107, 3, 3, true},    {67, 68, 0, 4, 6, false},
    {71, 72, 0, 6, 8, false},  {73, 74, 0, 7, 9, false},     {75, 76, 0, 8, 10, false},
    {78, 79, 0, 9, 11, false}, {134, 135, 0, 11, 31, false}, {152, 153, 0, 12, 67, false},
};

// One-shot sprite effects: (message, kind, with the visibility flag).
struct OneShotMessage {
    int32_t message;
    int32_t kind;
    bool withVisibility;
};

constexpr OneShotMessage kOneShotMessages[] = {
    {kMsgOneShotKind4, 4, true},    {kMsgOneShotKind5, 5, false},   {kMsgOneShotKind12, 12, false},
    {kMsgOneShotKind13, 13, false}, {kMsgOneShotKind22, 22, false},
};

// Owned effects launched by a message.
constexpr std::pair<int32_t, int32_t> kEffectMessages[] = {
    {kMsgEffect7, 7}, {kMsgEffect68, 68}, {kMsgEffect336, 336}, {kMsgEffect790, 790}};

// The aura kinds by aura value: (normal, small body).
constexpr std::array<std::array<int32_t, 2>, 14> kAuraKinds{{{21, 30},
                                                             {1, 25},
                                                             {16, 26},
                                                             {17, 27},
                                                             {18, 28},
                                                             {19, 29},
                                                             {45, 46},
                                                             {47, 48},
                                                             {49, 50},
                                                             {51, 52},
                                                             {54, 55},
                                                             {56, 57},
                                                             {58, 59},
                                                             {65, 66}}};

// Positions of the aura settings in the client state's level-aura ids.
enum LevelAuraSetting : int32_t {
    // Each value is the index of the first id of a pair, and AuraSettingPair reads the next index
    // too. 15 is the highest start, so the settings must reach at least index 16, and a new entry
    // must leave room for its second id.
    kDefault99 = 0,
    kBaby99 = 2,
    kSecondHigh99 = 4,
    kHomun99 = 6,
    kDefault150 = 9,
    kDefault160 = 11,
    kHomunMax = 13,
    kDefault185 = 15,
};

// The first effect is launched only when the client's m_aura2 setting is 1, the second regardless
// of it.
struct AuraPair {
    int32_t first = 0;
    int32_t second = 0;
};

// The hiding bits 1, 2 and 6 of the effect-state word.
bool IsHiddenByState(uint32_t effectState) {
    return Bit(effectState, 1) || Bit(effectState, 2) || Bit(effectState, 6);
}

// The pair of a setting and the one beside it; a setting above 0 replaces its default.
AuraPair AuraSettingPair(int32_t setting, AuraPair defaults) {
    // Each half falls back by itself: settings of 0 and 500 with defaults 200 and 976 give 200 and
    // 500.
    const auto& ids = GetClientState().m_levelAuraIds;
    const int32_t first = ids[static_cast<size_t>(setting)];
    const int32_t second = ids[static_cast<size_t>(setting) + 1];
    return {first > 0 ? first : defaults.first, second > 0 ? second : defaults.second};
}

// The level-aura effects of a message for a display job; false when none is launched.
bool ChooseLevelAura(int32_t message, int32_t job, AuraPair& pair) {
    const CClientState& state = GetClientState();
    const bool homunculus = state.IsHomunJob(job);
    switch (message) {
        case kMsgLevelAura: {
            // The general setting becomes the default for the special ones below, so an unset
            // special id falls back to the general id and then to the number given here.
            const AuraPair defaults = AuraSettingPair(kDefault99, {200, 976});
            // The tests run from special to general, and their order matters: a small-body job
            // above 4000 takes the small-body pair, and a homunculus job is tested before the
            // cut-off that denies an aura to other jobs from 1638 up.
            if (state.IsSmallBodyJob(job)) {
                pair = AuraSettingPair(kBaby99, defaults);
            } else if (job > 4000 || IsOneOf(job, {23, 4045, 4128, 4172})) {
                pair = AuraSettingPair(kSecondHigh99, defaults);
            } else if (homunculus) {
                pair = AuraSettingPair(kHomun99, defaults);
            } else if (job >= 1638) {
                return false;
            } else {
                pair = defaults;
            }
            return true;
        }
        case kMsgLevelAura160:
            // Homunculi read the same setting here as for the 150 message.
            pair = homunculus ? AuraSettingPair(kHomunMax, {978, 979})
                              : AuraSettingPair(kDefault160, {1022, 1023});
            return true;
        case kMsgLevelAura150:
            pair = homunculus ? AuraSettingPair(kHomunMax, {978, 979})
                              : AuraSettingPair(kDefault150, {978, 979});
            return true;
        case kMsgLevelAura185:
            pair = AuraSettingPair(kDefault185, {1226, 1227});
            return true;
        default:
            return false;
    }
}

// The sprite kind of the companion sprite by display job.
int32_t CompanionSpriteKind(int32_t job) {
    switch (job) {
        case 4012:
            return 23;
        case 4034:
            return 24;
        case 4050:
            return 32;
        case 4051:
            return 33;
        case 4052:
            return 34;
        case 4056:
        case 4062:
        case 4098:
            return 53;
        default:
            return 14;
    }
}

// Puts `pos` on the centre of a cell (shifted by sixteenths of a cell) at
// the ground height there.
void PlaceOnCell(C3dVector& pos, int32_t cellX, int32_t cellY, int32_t subX, int32_t subY) {
    // Without a live scene the position stays as it was. Sub-cell 8 is the centre: with a cell
    // size of 5, subX 12 shifts x by 4 * 5 / 16 = 1.25. Without terrain data the cell size counts
    // as 0, so the shift vanishes and the height is kept.
    if (GetLiveScene() == nullptr) return;
    float x = 0.0f;
    float z = 0.0f;
    GetLiveScene()->CellToWorld(cellX, cellY, x, z);
    const C3dAttr* attr = LiveWorld() != nullptr ? LiveWorld()->GetAttr() : nullptr;
    const float cellSize = attr != nullptr ? static_cast<float>(attr->GetCellSize()) : 0.0f;
    pos.x = x + static_cast<float>(subX - 8) * cellSize / 16.0f;
    pos.z = z + static_cast<float>(subY - 8) * cellSize / 16.0f;
    // The height is read last because it belongs to the shifted x and z, not to the centre of the
    // cell.
    if (attr != nullptr) pos.y = attr->GetHeight(pos.x, pos.z);
}

// The packet consists of its 16-bit id alone. Without a connection nothing is sent.
void SendProgressEnd() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(kProgressEndPacket);
    const std::vector<uint8_t>& bytes = writer.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// The pointer is taken by reference so that the owning field is cleared together with the request;
// the manager finishes the removal on its own, and the actor must not touch the window again. A
// null pointer is accepted.
void QueueWindowRemoval(UIWindow*& window) {
    if (window != nullptr) g_windowMgr.PostRemoveWindow(window);
    window = nullptr;
}

// Returns the window it was given, so the caller can create, register and store it in one
// expression with its concrete type.
template <typename Window>
Window* AddBehindAll(Window* window, int32_t width, int32_t height) {
    window->Create(width, height);
    g_windowMgr.AddWindowAtBack(window);
    return window;
}

}  // namespace

// ---- Dispatch ----

intptr_t CGameActor::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t value3, intptr_t value4) {
    // Taken out before the range check and the group handlers, so none of them sees this id.
    if (message == kMsgStatusVisual) {
        ApplyStatusVisual(static_cast<int32_t>(value1), static_cast<int32_t>(value2),
                          static_cast<int32_t>(value3), static_cast<int32_t>(value4));
        return 0;
    }
    // The chain stops at the first handler that returns true, so an id claimed by two groups
    // reaches only the earlier one. A handler must return false for ids it does not know, or the
    // later groups and the base class never see them.
    const bool handled =
        message >= 0 && message <= kLastMessage &&
        (HandleMoveMessage(message, value1, value2, value3, value4) ||
         HandleLifeMessage(message, value1, value2, value3) ||
         HandleWindowMessage(message, value1, value2, value3) ||
         HandleSpriteMessage(sender, message, value1) || HandleHitMessage(message, value1, value2, value3));
    if (handled) return 0;
    return CAbleToMakeEffect::SendMsg(sender, message, value1, value2, value3, value4);
}

// ---- Movement and appearance ----

bool CGameActor::HandleMoveMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                                   intptr_t value4) {
    switch (message) {
        case kMsgMove: {
            const auto& move = *reinterpret_cast<const MOVE_INFO*>(value1);
            m_moveStartTime = static_cast<uint32_t>(move.startTime);
            // If no path can be started, the actor stands where it is and keeps its former
            // destination cell.
            if (StartMove(move.srcX, move.srcY, move.dstX, move.dstY, move.subX, move.subY, m_moveSpeed)) {
                m_destCellX = move.dstX;
                m_destCellY = move.dstY;
                ChangeState(kWalk, 1);
                m_pathIndex = 0;
            } else {
                ChangeState(kStand, 1);
            }
            return true;
        }
        case kMsgStandRefresh:
        case kMsgStandEnter:
            OnStandEntry(message, *reinterpret_cast<const STAND_ENTRY_INFO*>(value1), value2);
            return true;
        case kMsgMoveRefresh:
        case kMsgMoveEnter:
        case kMsgMoveEnterB:
        case kMsgMoveRefreshB:
            OnMoveEntry(message, *reinterpret_cast<const MOVE_ENTRY_INFO*>(value1));
            return true;
        case kMsgClientMove:
            MoveByClient(static_cast<int32_t>(value1), static_cast<int32_t>(value2),
                         static_cast<int32_t>(value3), static_cast<int32_t>(value4));
            return true;
        case kMsgConditionChange: {
            const auto& change = *reinterpret_cast<const ACTOR_STATE_INFO*>(value1);
            SetEffectStates(change.bodyState, change.effectState, change.healthState, true);
            m_petAction = change.petAction;
            return true;
        }
        case kMsgPlaceAtCell:
            // Moves x and z only. Unlike PlaceOnCell, this leaves the height unchanged.
            m_destCellX = static_cast<int32_t>(value1);
            m_destCellY = static_cast<int32_t>(value2);
            if (GetLiveScene() != nullptr)
                GetLiveScene()->CellToWorld(m_destCellX, m_destCellY, m_pos.x, m_pos.z);
            return true;
        case kMsgTarget:
            m_targetId = static_cast<int32_t>(value1);
            return true;
        case kMsgDash:
            DashToCell(static_cast<int32_t>(value1), static_cast<int32_t>(value2));
            return true;
        default:
            return false;
    }
}

void CGameActor::OnStandEntry(int32_t message, const STAND_ENTRY_INFO& entry, intptr_t appearKind) {
    // Entering sets up id, look and speed from the record; a refresh keeps those and updates
    // place, direction, states and emblem.
    const bool entering = message == kMsgStandEnter;
    if (IsOneOf(m_objectType, {8, 9, 10})) m_ownerValue = entry.charId;
    int32_t job = entry.job;
    if (entering) {
        SetId(entry.id);
        // The effect state can turn the job into a mounted one, so the look must be built from
        // this result and not from the record's own job.
        job = MountedJobFor(entry.job, static_cast<uint32_t>(entry.effectState));
        InitLook(job, entry.sex, 0);
    }
    PlaceOnCell(m_pos, entry.x, entry.y, 8, 8);
    // The record counts eight directions, turned here by half a circle: direction 0 gives 180
    // degrees, and 6 gives (6 + 4) % 8 * 45 = 90.
    m_rotation = static_cast<float>(((entry.dir + 4) % 8) * 45);
    m_areaWidth = entry.entryValueA;
    m_areaHeight = entry.entryValueB;
    m_destCellX = entry.x;
    m_destCellY = entry.y;
    if (entering) m_moveSpeed = entry.speed;
    m_entryValue = entry.head;
    SetEffectStates(entry.bodyState, entry.effectState, entry.healthState, false);
    if (!entering) {
        ChangeState(kStand, 1);
        SetGuildEmblem(entry.guildId, entry.emblemVersion);
        return;
    }
    int32_t state = kStand;
    // Only in this replay mode does the recorded pose count, 1 as dead and 2 as seated; otherwise
    // a new actor starts out standing.
    if (CReplayMgr::GetInstance().GetSpeedMode() == CReplayMgr::kModePaused) {
        if (entry.standState == 1) state = kDead;
        if (entry.standState == 2) state = kMessageSeated;
    }
    ChangeState(state, 1);
    m_petAction = entry.entryValueD;
    // On entering, only these two jobs take the emblem from the record, whereas a refresh sets it
    // for any job.
    if (job == 722 || job == 1288) SetGuildEmblem(entry.guildId, entry.emblemVersion);
    SetMarkValues(entry.markValue, entry.markFlags);
    // Written after SetEffectStates, so the translucent white is the last colour set here. Its
    // alpha of 0x44 is 68 of 255, roughly a quarter.
    if (appearKind == 1) m_color = kGhostColor;
    if (appearKind == 2 && !Bit(static_cast<uint32_t>(entry.effectState), 6))
        LaunchEffect(344, 0.0f, 0.0f, 0.0f, 0.0f);
}

void CGameActor::OnMoveEntry(int32_t message, const MOVE_ENTRY_INFO& entry) {
    // Unlike a standing entry, a refresh here takes over speed and look as well; the last argument
    // of InitLook tells the two cases apart.
    const bool entering = message == kMsgMoveEnter || message == kMsgMoveEnterB;
    if (IsOneOf(m_objectType, {8, 9, 10})) m_ownerValue = entry.charId;
    if (entering) SetId(entry.id);
    m_moveSpeed = entry.speed;
    m_moveStartTime = static_cast<uint32_t>(entry.moveStartTime);
    const int32_t job = MountedJobFor(entry.job, static_cast<uint32_t>(entry.effectState));
    m_entryValue = entry.head;
    InitLook(job, entry.sex, entering ? 0 : 1);
    SetEffectStates(entry.bodyState, entry.effectState, entry.healthState, false);
    m_petAction = entry.entryValueD;
    SetGuildEmblem(entry.guildId, entry.emblemVersion);
    SetMarkValues(entry.markValue, entry.markFlags);
    // A new actor is put on its start cell, while a refreshed one keeps its drawn position so that
    // it does not jump.
    if (entering) PlaceOnCell(m_pos, entry.srcX, entry.srcY, entry.subX, entry.subY);
    StartEntryMove(message, entry);
}

void CGameActor::StartEntryMove(int32_t message, const MOVE_ENTRY_INFO& entry) {
    // When no path starts, an entering actor still needs a state and gets to stand; a refreshed
    // one stays in the state it had.
    if (StartMove(entry.srcX, entry.srcY, entry.dstX, entry.dstY, entry.subX, entry.subY, entry.speed)) {
        m_destCellX = entry.dstX;
        m_destCellY = entry.dstY;
        ChangeState(kWalk, 1);
        m_pathIndex = 0;
    } else if (message == kMsgMoveEnter || message == kMsgMoveEnterB) {
        ChangeState(kStand, 1);
    }
}

void CGameActor::MoveByClient(int32_t destX, int32_t destY, int32_t cellTime, int32_t slide) {
    CClientState& state = GetClientState();
    // Here the client begins the move itself, so the start time is the current server time instead
    // of one from a record.
    m_moveStartTime = state.GetServerTime();
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t subX = 0;
    int32_t subY = 0;
    if (GetLiveScene() != nullptr) GetLiveScene()->WorldToCellSub(m_pos.x, m_pos.z, cellX, cellY, subX, subY);
    // A cell time of 0 asks for a built-in speed, 55 or 2 depending on m_movePose, and further
    // down it also sets m_noTurn.
    const int32_t speed = cellTime != 0 ? cellTime : (m_movePose != 0 ? 55 : 2);
    m_destCellX = destX;
    m_destCellY = destY;
    const int32_t flag = slide == 0 ? 1 : 0;
    if (!StartMove(cellX, cellY, destX, destY, subX, subY, speed)) {
        // A failed move also clears the stored move targets of the homunculus and the mercenary,
        // whichever actor this is.
        for (auto* target : {&state.m_homunMoveTarget, &state.m_mercenaryMoveTarget}) target->fill(0);
        ChangeState(kStand, flag);
        return;
    }
    // The actor is put on its destination at once. This must follow the conversion of m_pos to a
    // start cell above, or the path would begin where it ends.
    PlaceOnCell(m_pos, destX, destY, 8, 8);
    UnreportCell();
    // A sliding move leaves the slide target alone, which ShowHit may have set; any other move
    // brings it to the new place.
    if (slide == 0) {
        m_slideTargetX = m_pos.x;
        m_slideTargetZ = m_pos.z;
    }
    ChangeState(kWalk, flag);
    m_pathIndex = 0;
    if (cellTime == 0) {
        m_noTurn = 1;
    } else {
        m_noTurn = 0;
        m_holdFrame = 1;
    }
}

void CGameActor::DashToCell(int32_t cellX, int32_t cellY) {
    if (GetClientState().IsPlayerJob(GetDisplayJob())) {
        CMorEffect* effect = LaunchEffect(kCharacterOnlyEffect, 0.0f, 0.0f, 0.0f, 0.0f);
        if (effect != nullptr) effect->SendMsg(this, kEffectMsgParams, 0xFFFF, 243, 100, 0);
    }
    MoveFallenAngelTo(cellX, cellY);
    // A cell time of 15 and no slide, so MoveByClient uses that speed, resets the slide target and
    // passes 1 to ChangeState.
    SendMsg(nullptr, kMsgClientMove, cellX, cellY, 15, 0);
    // SendMsg has finished the whole move by now, so this action and frame come after the change
    // to walking and are what remains.
    SetAction(m_baseAction, 6, 1);
    m_curFrame = 7;
    m_holdFrame = 1;
}

void CGameActor::MoveFallenAngelTo(int32_t cellX, int32_t cellY) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    // Nothing happens unless the actor already has this effect. The target keeps the actor's
    // present height instead of the ground height at the cell.
    if (effects == nullptr || GetLiveScene() == nullptr) return;
    auto* angel = dynamic_cast<CFallenAngelEffect*>(effects->FindEffect(m_id, CFallenAngelEffect::kEffectId));
    if (angel == nullptr) return;
    float x = 0.0f;
    float z = 0.0f;
    GetLiveScene()->CellToWorld(cellX, cellY, x, z);
    angel->SetTargetPos(x, m_pos.y, z);
}

// ---- Life, state and colour ----

bool CGameActor::HandleLifeMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3) {
    switch (message) {
        case kMsgDie:
            // A second death message, for instance one that arrives after a held-back death, does
            // not restart the dead state.
            if (m_state != kDead) ChangeState(kDead, 1);
            return true;
        case kMsgDeath:
            OnDeathMessage();
            return true;
        case kMsgRevive:
            Revive();
            return true;
        case kMsgVanish:
            Vanish();
            return true;
        case kMsgAttackMotion:
            StartAttackMotion();
            return true;
        case kMsgTint:
            Tint(static_cast<int32_t>(value1), static_cast<int32_t>(value2), static_cast<int32_t>(value3));
            return true;
        case kMsgEndTint:
            // Zero means that no colour is saved, so the next Tint saves the current colour
            // afresh.
            m_savedColor = 0;
            m_colorLocked = 0;
            return true;
        default:
            return false;
    }
}

void CGameActor::OnDeathMessage() {
    CClientState& state = GetClientState();
    // A homunculus loses its two windows and its client data and then goes on to the ordinary
    // death below.
    if (m_id == state.m_homunId) {
        for (int32_t window : {113, 114}) {
            if (UIWindow* open = g_windowMgr.GetWindow(window)) g_windowMgr.PostRemoveWindow(open);
        }
        state.ResetHomunInfo();
        state.m_homunAIState = 0;
    }
    if (m_id == state.m_mercenaryId) {
        for (int32_t window : {125, 126}) {
            if (UIWindow* open = g_windowMgr.GetWindow(window)) g_windowMgr.PostRemoveWindow(open);
        }
        // For a mercenary the handling ends with this clean-up; the state change below is not
        // reached.
        state.ResetMercenaryInfo();
        state.m_mercenaryAIState = 0;
        return;
    }
    // The death follows the last queued hit.
    if (!m_hitQueue.empty() && !state.IsPlayerJob(GetDisplayJob())) {
        // The flag is redeemed by ShowHit or StartAttackMotion, which send kMsgDie once at most
        // one hit is queued. Player jobs do not wait and die at once.
        m_diePending = 1;
        return;
    }
    ChangeState(kDead, 1);
}

void CGameActor::Revive() {
    // Set directly before the call to ChangeState, which therefore starts from a standing actor
    // and not from a dead one.
    m_state = kStand;
    m_lyingDepth = 0;
    m_pickable = 1;
    ClearLiveRequestWait();
    ChangeState(kStand, 1);
}

void CGameActor::Vanish() {
    // The actor gives up its id at once but remains for the 510 ms of the fade. Clearing the aura
    // mark lets ShowLevelAura launch again.
    SetId(-1);
    m_levelAuraMark = 0;
    m_hasShadow = 0;
    m_fadeOutEnd = GetObjectTime() + kVanishFadeMs;
    // The 32-bit time can wrap so that the sum is exactly 0; 1 is stored instead to keep the field
    // nonzero during a fade.
    if (m_fadeOutEnd == 0) m_fadeOutEnd = 1;
}

void CGameActor::StartAttackMotion() {
    ChangeState(kAttack, 1);
    // Everything from here on follows ChangeState on purpose, so that the frame, speed and start
    // time set here are not overwritten by the state change.
    m_attackFrame = static_cast<float>(FindAttackFrame());
    ReportCell();
    m_actionStartTime = GetObjectTime();
    m_curFrame = 4;
    m_motionSpeed = 1.0f;
    m_curAction += GetDirIndex(m_rotation);
    // A pending death follows once at most one queued hit is left.
    if (m_diePending != 0 && m_hitQueue.size() <= 1) SendMsg(this, kMsgDie, 0, 0, 0, 0);
}

void CGameActor::Tint(int32_t red, int32_t green, int32_t blue) {
    m_colorLocked = 1;
    // Only the first of several tints saves the colour; saving again would replace the actor's own
    // colour with the earlier tint.
    if (m_savedColor == 0) m_savedColor = m_color;
    // Each part keeps its low eight bits, so 300 counts as 44. Red 255, green 128 and blue 0 give
    // 0xFFFF8000, opaque whatever alpha m_color had.
    const uint32_t rgb = (static_cast<uint32_t>(red & 0xFF) << 16) |
                         (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
    m_overrideColor = 0xFF000000u | rgb;
    m_color = m_overrideColor;
}

// ---- Overhead windows ----

bool CGameActor::HandleWindowMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3) {
    switch (message) {
        case kMsgBalloon:
            ShowBalloon(reinterpret_cast<const char*>(value1), static_cast<int32_t>(value2));
            return true;
        case kMsgChatRoomTitle:
            ShowChatRoomTitle(value1);
            return true;
        case kMsgRemoveChatRoomTitle:
            QueueWindowRemoval(m_chatRoomTitleWnd);
            return true;
        case kMsgShopTitle:
            ShowActorTitle(m_shopTitleWnd, 0, value1);
            return true;
        case kMsgRemoveShopTitle:
            QueueWindowRemoval(m_shopTitleWnd);
            return true;
        case kMsgBuyShopTitle:
            ShowActorTitle(m_buyShopTitleWnd, 1, value1);
            return true;
        case kMsgRemoveBuyShopTitle:
            QueueWindowRemoval(m_buyShopTitleWnd);
            return true;
        case kMsgCastGauge:
            ShowCastGauge(static_cast<int32_t>(value1));
            return true;
        case kMsgRemoveCastGauge:
            RemoveCastGauge();
            return true;
        case kMsgMonsterGauge:
            ShowMonsterGauge(static_cast<int32_t>(value1), static_cast<int32_t>(value2),
                             static_cast<int32_t>(value3));
            return true;
        default:
            return false;
    }
}

void CGameActor::ShowBalloon(const char* text, int32_t textColor) {
    if (text == nullptr) return;
    std::string line = text;
    // The filter belongs to the chat window, so text passes unfiltered when that window is not
    // there.
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd)))
        line = chat->FilterChatLine(line);
    line = NaviLinkToDisplay(line);
    // A line that ends up empty returns before the time is renewed, so a balloon already showing
    // keeps its text and its age.
    if (line.empty()) return;
    m_balloonTime = GetObjectTime();
    auto* balloon = dynamic_cast<UITransBalloonText*>(m_balloonWnd);
    if (balloon == nullptr) {
        // An existing balloon is reused. This branch runs when there is none or when the field
        // holds another window type, which is then removed first.
        QueueWindowRemoval(m_balloonWnd);
        balloon = AddBehindAll(new UITransBalloonText, 8, 8);
        m_balloonWnd = balloon;
    }
    // The player's own balloon follows the chat style setting, and other actors use the font type
    // stored in the actor.
    balloon->m_fontStyle = IsPlayer() ? GetClientState().m_chatStyle : m_fontType;
    balloon->SetText(line.c_str(), kBalloonLineBytes);
    if (textColor != 0) balloon->m_textColor = static_cast<uint32_t>(textColor);
    // The size is read after SetText, since the text may change it, and then centres the balloon:
    // with a width of 80 and a screen x of 400 the left edge is at 360.
    m_balloonWidth = balloon->m_width;
    m_balloonHeight = balloon->m_height;
    balloon->Move(m_screenX - m_balloonWidth / 2, m_screenY - ScaleToScreenHeight(kOverheadRise));
}

void CGameActor::PlaceTitle(UIWindow& window) const {
    window.Move(m_screenX - kTitleHalfWidth, m_screenY - ScaleToScreenHeight(kOverheadRise));
}

void CGameActor::ShowChatRoomTitle(intptr_t title) {
    // The window is made once and stays; later messages only change its room and place.
    if (m_chatRoomTitleWnd == nullptr)
        m_chatRoomTitleWnd = AddBehindAll(new UIChatRoomTitle, kTitleWidth, kTitleHeight);
    m_chatRoomTitleWnd->SendMsg(nullptr, UIChatRoomTitle::kMsgSetRoom, title, m_fontType, 0, 0);
    PlaceTitle(*m_chatRoomTitleWnd);
}

void CGameActor::ShowActorTitle(UIWindow*& window, int32_t buyingShop, intptr_t title) {
    // The field is passed by reference, so one method serves both the shop title and the buying
    // title, and a window made here is stored for the next message.
    if (window == nullptr)
        window = AddBehindAll(new UIMerchantShopTitle(buyingShop), kTitleWidth, kTitleHeight);
    window->SendMsg(nullptr, UIMerchantShopTitle::kMsgSetTitle, title, m_fontType, 0, 0);
    window->SendMsg(nullptr, UIMerchantShopTitle::kMsgSetOwner, m_id, 0, 0, 0);
    PlaceTitle(*window);
    // With shop titles switched off the window still exists and takes new titles, but is hidden.
    if (!g_windowMgr.m_showShopTitles) window->SetShow(0);
}

void CGameActor::ShowCastGauge(int32_t durationMs) {
    if (m_castGauge == nullptr) {
        // Computed when a gauge is first made and then kept for all actors. A screen height of 480
        // gives 81, and 1080 gives 182 after integer division.
        static const int32_t unitHeight = CurrentScreenSize().height * 81 / 480;
        m_castGauge = AddBehindAll(new UIRechargeGage, kCastGaugeWidth, kCastGaugeHeight);
        m_castGauge->Move(m_screenX - kCastGaugeHalfWidth,
                          static_cast<int32_t>(static_cast<float>(m_screenY) -
                                               m_screenScale * static_cast<float>(unitHeight)));
    }
    // One clock reading serves both fields, so they lie exactly durationMs apart. A further cast
    // message restarts the times on the gauge that is already there.
    const uint32_t now = GetObjectTime();
    m_castEndTime = now + static_cast<uint32_t>(durationMs);
    m_castStartTime = now;
}

void CGameActor::RemoveCastGauge() {
    QueueWindowRemoval(m_castGauge);
    CClientState& state = GetClientState();
    // Only the player's own actor with a running progress bar reports the end. Clearing the flag
    // keeps a second removal from sending the packet again.
    if (m_id == state.m_aid && state.m_progressBarFlag == 1) {
        SendProgressEnd();
        state.m_progressBarFlag = 0;
    }
}

void CGameActor::ShowMonsterGauge(int32_t hp, int32_t maxHp, int32_t recreate) {
    // A value of -1 in either field is the request to take the gauge away, not a hit point count.
    if (hp == -1 || maxHp == -1) {
        if (m_hpGauge != nullptr) g_windowMgr.PostRemoveWindow(m_hpGauge);
        m_hpGauge = nullptr;
        return;
    }
    // Asks for a fresh window; without it the existing gauge is updated in place.
    if (recreate == 1 && m_hpGauge != nullptr) {
        g_windowMgr.PostRemoveWindow(m_hpGauge);
        m_hpGauge = nullptr;
    }
    if (m_hpGauge == nullptr)
        m_hpGauge = AddBehindAll(new UIMonsterGage, kMonsterGaugeWidth, kMonsterGaugeHeight);
    m_hpGauge->SetHp(hp, maxHp);
    // Added to the screen y, so the gauge sits below the actor's screen point, and the distance
    // grows with the actor's screen scale.
    m_hpGauge->Move(
        m_screenX - m_hpGauge->m_width / 2,
        static_cast<int32_t>(static_cast<float>(m_screenY) +
                             static_cast<float>(ScaleToScreenHeight(kMonsterGaugeDrop)) * m_screenScale));
}

// ---- Sprite effects and owned effects ----

bool CGameActor::IsShownToOthers() const {
    // The player's own actor counts as shown even while hidden, so the player still sees their own
    // sprites.
    return m_id == GetClientState().m_aid || !IsHiddenByState(m_effectState);
}

bool CGameActor::HandleSpriteMessage(CGameObject* sender, int32_t message, intptr_t value1) {
    // The three tables are searched before the switch, so an id listed in one of them never
    // reaches a case below.
    if (HandleSlotMessage(message)) return true;
    for (const OneShotMessage& oneShot : kOneShotMessages) {
        if (oneShot.message != message) continue;
        // One-shot sprites take no slot, so a repeated message adds another sprite instead of
        // being ignored.
        MakeOwnedSpriteEffect(oneShot.kind, oneShot.withVisibility ? (IsShownToOthers() ? 1 : 0) : 1);
        return true;
    }
    for (const auto& [effectMessage, effectId] : kEffectMessages) {
        if (effectMessage != message) continue;
        LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        return true;
    }
    switch (message) {
        case kMsgEmotion:
            ShowEmotion(static_cast<int32_t>(value1));
            return true;
        case kMsgObjectLeaving:
            // The object announces its own leaving, so it is the sender that has to be forgotten.
            OnOwnedObjectLeaving(sender);
            return true;
        case kMsgAura:
            ShowAura();
            return true;
        case kMsgRemoveAura:
        case kMsgRemoveJobSprite:
            RemoveSlotEffect(kAuraSlot);
            return true;
        case kMsgCompanionSprite:
            ShowCompanionSprite();
            return true;
        case kMsgRemoveCompanionSprite:
            RemoveCompanionSprite();
            return true;
        case kMsgRemoveEmotion:
            RemoveEmotionSlot();
            return true;
        case kMsgJobSprite:
            ShowJobSprite();
            return true;
        case kMsgRemoveEffect790:
            // Effect 790 is launched as an effect and has no slot, so it is ended by its id.
            SendMsg(this, kMsgEndEffect, 790, 0, 0, 0);
            return true;
        case kMsgLevelAura:
        case kMsgLevelAura160:
        case kMsgLevelAura150:
        case kMsgLevelAura185:
            ShowLevelAura(message);
            return true;
        default:
            return false;
    }
}

bool CGameActor::HandleSlotMessage(int32_t message) {
    // Covering and uncovering also change the state: 69 enters kCoveredState, and 70 ends the
    // sprite and goes back to m_prevState.
    if (message == 69) {
        ShowSlotEffect(kCoveredSlot, 7, 1);
        ChangeState(kCoveredState, 1);
        return true;
    }
    if (message == 70) {
        RemoveSlotEffect(kCoveredSlot);
        ChangeState(m_prevState, 1);
        return true;
    }
    for (const SlotMessages& entry : kSlotMessages) {
        if (message == entry.show) {
            ShowSlotEffect(entry.slot, entry.kind, entry.withVisibility ? (IsShownToOthers() ? 1 : 0) : 1);
            return true;
        }
        // A removeAlso of 0 means none; without that test message 0 would match most rows.
        if (message == entry.remove || (entry.removeAlso != 0 && message == entry.removeAlso)) {
            RemoveSlotEffect(entry.slot);
            return true;
        }
    }
    return false;
}

void CGameActor::ShowSlotEffect(int32_t slot, int32_t kind, int32_t visible) {
    // An occupied slot ignores the request, even for another kind, so a sprite must be removed
    // before a different one can be shown. If making it fails, the slot stays null and a later
    // message can try again.
    CGameObject*& held = m_attachedEffects[static_cast<size_t>(slot)];
    if (held == nullptr) held = MakeOwnedSpriteEffect(kind, visible);
}

void CGameActor::RemoveSlotEffect(int32_t slot) {
    CGameObject*& held = m_attachedEffects[static_cast<size_t>(slot)];
    if (held == nullptr) return;
    // The pointer is copied first because the object may report its leaving while it handles the
    // message, which clears the slot. Its entry in m_ownedObjects stays until that report comes.
    CGameObject* object = held;
    object->SendMsg(nullptr, kMsgEnd, 0, 0, 0, 0);
    held = nullptr;
}

CGameObject* CGameActor::MakeOwnedSpriteEffect(int32_t kind, int32_t visible) {
    if (GetLiveScene() == nullptr) return nullptr;
    CGameObject* object = MakeLiveSpriteEffect(kind, m_pos, m_id, visible);
    if (object != nullptr) AdoptOwnedObject(object);
    return object;
}

void CGameActor::AdoptOwnedObject(CGameObject* object) {
    // Listed before the message goes out, so that an object reporting back while it attaches is
    // already known as owned.
    m_ownedObjects.push_back(object);
    object->SendMsg(this, kMsgAttach, 0, 0, 0, 0);
}

void CGameActor::OnOwnedObjectLeaving(CGameObject* object) {
    const auto entry = std::find(m_ownedObjects.begin(), m_ownedObjects.end(), object);
    // An object that is not in the list is ignored, which makes a repeated report harmless. The
    // search only compares pointers and does not touch the object.
    if (object == nullptr || entry == m_ownedObjects.end()) return;
    for (const int32_t slot : kSlotSearchOrder) {
        CGameObject*& held = m_attachedEffects[static_cast<size_t>(slot)];
        if (held != object) continue;
        held = nullptr;
        break;
    }
    // Total digits are held in a second list and must leave it too, or RemoveTotalNumbers would
    // later look up a pointer that has gone.
    std::erase(m_totalNumbers, object);
    m_ownedObjects.erase(entry);
}

void CGameActor::ShowEmotion(int32_t emotion) {
    if (GetLiveScene() == nullptr) return;
    // From 93 on the actor makes no sprite; the game mode is told instead, without the emotion's
    // number.
    if (emotion >= kFirstModeEmotion) {
        SendLiveGameModeMsg(GameModeMsgIds::kMsgHighEmotion, 0, 0, 0, 0);
        return;
    }
    CGameObject*& held = m_attachedEffects[kEmotionSlot];
    if (emotion == kEmotionHeldInSlot && held != nullptr) return;
    CGameObject* object = MakeLiveEmotion(emotion, *this);
    if (object == nullptr) return;
    AdoptOwnedObject(object);
    // Other emotions are owned but take no slot, so several of them can be shown at once.
    if (emotion == kEmotionHeldInSlot) held = object;
}

// The emotion leaves the slot and the owned list before the world deletes
// it, so that neither keeps a pointer to a deleted object.
void CGameActor::RemoveEmotionSlot() {
    CGameObject* object = m_attachedEffects[kEmotionSlot];
    if (object == nullptr) return;
    OnOwnedObjectLeaving(object);
    CWorld* world = LiveWorld();
    if (world != nullptr) world->RemoveObject(object);
}

void CGameActor::ShowAura() {
    // Only bits 1 and 2 suppress this aura. The level aura also stays away for bit 6.
    if (Bit(m_effectState, 1) || Bit(m_effectState, 2)) return;
    if (m_attachedEffects[kAuraSlot] != nullptr) return;
    const CClientState& state = GetClientState();
    const int32_t job = GetDisplayJob();
    // Super novice jobs take row 0 whatever m_aura says. For other jobs m_aura picks the row: 2
    // gives kind 16, or 26 for a small body.
    const int32_t aura = state.IsSuperNoviceJob(job) ? 0 : m_aura;
    if (aura < 0 || aura >= static_cast<int32_t>(kAuraKinds.size())) return;
    const int32_t kind = kAuraKinds[static_cast<size_t>(aura)][state.IsSmallBodyJob(job) ? 1 : 0];
    ShowSlotEffect(kAuraSlot, kind, 1);
}

void CGameActor::ShowCompanionSprite() {
    if (m_attachedEffects[kCompanionSlot] != nullptr) return;
    ShowSlotEffect(kCompanionSlot, CompanionSpriteKind(GetDisplayJob()), 1);
    // The slot can still be empty here if no sprite could be made; the cast then yields null and
    // the speed is not set.
    if (auto* sprite = dynamic_cast<CRenderObject*>(m_attachedEffects[kCompanionSlot]))
        sprite->m_motionSpeed = 6.0f;
}

void CGameActor::RemoveCompanionSprite() { RemoveSlotEffect(kCompanionSlot); }

void CGameActor::ShowJobSprite() {
    // An aura in the shared slot keeps the job sprite from appearing until it is removed.
    if (m_attachedEffects[kAuraSlot] != nullptr) return;
    const int32_t job = GetDisplayJob();
    if (IsOneOf(job, {4056, 4062, 4084, 4085})) ShowSlotEffect(kAuraSlot, 35, 1);
    if (IsOneOf(job, {4098, 4111})) ShowSlotEffect(kAuraSlot, 42, 1);
}

// ---- Level aura ----

void CGameActor::ShowLevelAura(int32_t message) {
    // Recorded before the checks, so the request is remembered even when nothing is launched.
    m_levelAuraShown = 1;
    const CClientState& state = GetClientState();
    const auto maxLevel = static_cast<uint8_t>(state.m_maxBaseLevel);
    // The mark equals the maximum level once an aura has been handled, which stops repeated
    // messages from stacking effects.
    if (m_levelAuraMark == maxLevel) return;
    // Leaves before the mark is set, so a hidden actor can still get its aura from a later
    // message.
    if (IsHiddenByState(m_effectState)) return;
    const int32_t job = GetDisplayJob();
    if (message == kMsgLevelAura &&
        (IsMonsterJob(job) || InRange(job, 1324, 1363) || InRange(job, 1938, 1955) || job == 1732)) {
        return;
    }
    // Set before the choice, so a job that has no aura is not examined again on the next message.
    m_levelAuraMark = maxLevel;
    AuraPair pair;
    if (!ChooseLevelAura(message, job, pair)) return;
    if (state.m_aura2 == 1) LaunchAuraEffect(pair.first);
    LaunchAuraEffect(pair.second);
}

void CGameActor::LaunchAuraEffect(int32_t effectId) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    // The actor's own LaunchEffect is the fallback for a missing manager or an id that it did not
    // launch.
    if (manager != nullptr &&
        manager->LaunchEffect(m_id, effectId, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0) != nullptr) {
        return;
    }
    LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

// ---- Illusion spawn ----

CGameActor* CGameActor::SpawnIllusionOf(const IllusionSpawn& record) {
    CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    // A temporary character collects the recorded look and serves only as the model for the
    // constructor below; it never enters the world itself.
    CPc model;
    model.SetSex(record.sex);
    model.SetJob(record.job);
    model.SetHead(record.head);
    model.SetBodyPalette(record.bodyPalette);
    model.SetHeadPalette(record.headPalette);
    model.SetCostume(record.costume, 0);
    auto* illusion = new CHalluPC(model);
    illusion->m_pos = record.pos;
    // The recorded alpha is combined with full white, so the illusion is faded but not tinted.
    illusion->SetARGB(record.alpha, 255, 255, 255);
    // Added last, with look, position and colour already set, so the world never holds a
    // half-prepared illusion.
    world->AddActor(illusion);
    return illusion;
}

/*
 * Serves actors and skills on the current map: it creates corpses, message sprites, arrows and
 * effect launchers, works out which cell to walk to for a given range, and routes messages and
 * packets. The makers share one path: give up when there is no world, create the object, add it to
 * m_world, then fill it in through fields or SendMsg. MakeNumberEffect leaves the adding to a
 * later AddToWorld call. The destructor undoes the mode's links to global state, namely the path
 * finder's map, the live mode pointer and the skill effect launcher.
 */
#include "mode/CGameMode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

#include "3dlib/CPathFinder.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CCorpse.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "effect/CArrowEffect.h"
#include "effect/CDummyEffectLauncher.h"
#include "effect/CMandraAttackEffect.h"
#include "effect/CMsgEffect.h"
#include "mode/GameModeSkillEffectLaunch.h"
#include "mode/GameSession.h"
#include "net/CMorConnection.h"
#include "resource/C3dAttr.h"
#include "resource/StringUtils.h"
#include "script/CLuaBridge.h"

// These globals are not tied to a CGameMode object, and the constructor below does not reset them.
int32_t TrackingFlag = 0;
int32_t TrackedCellX = 0;
int32_t TrackedCellY = 0;
CellCursorState CellCursor;
int32_t InstantFollowFlag = 0;

// The launch object receives a reference to a mode that is still being built, so its constructor
// must not call back into the mode. Setting the receive time to now makes the silence since the
// last packet count from the start of this mode.
CGameMode::CGameMode()
    : m_nameCards(std::make_unique<CActorNameCardHolder>()),
      m_skillEffectLaunch(std::make_unique<GameModeSkillEffectLaunch>(*this)) {
    GetGameSession().lastReceiveTime = ClockNow();
}

CGameMode::~CGameMode() {
    // A mode destroyed on its map (no OnExit) still lets the world join its
    // loading thread and free the map before the world goes.
    if (m_ownedWorld != nullptr && GetPathFinder().GetAttr() == m_ownedWorld->GetAttr())
        GetPathFinder().SetAttr(nullptr);
    // The path finder was detached just above, because leaving the map frees the data it would
    // still point at. That test compares the map data, so a path finder already set to another map
    // is left alone.
    if (m_ownedWorld != nullptr) m_ownedWorld->LeaveMap();
    // Another mode may be live by now, and its pointer must survive this destructor.
    if (g_liveGameMode == this) SetLiveGameMode(nullptr);
    RemoveSkillEffectLaunch();
}

void CGameMode::RemoveSkillEffectLaunch() {
    // Clears the global only while it still names this mode's own object. It has to run before
    // m_skillEffectLaunch is destroyed, or the global would dangle.
    if (&GetSkillEffectLaunch() == m_skillEffectLaunch.get()) SetSkillEffectLaunch(nullptr);
}

int CGameMode::Run() { return RunFrameLoop(false); }

intptr_t CGameMode::SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                            intptr_t value4) {
    intptr_t answer = 0;
    // The handlers report "handled" apart from the answer because 0 is a valid answer. Only
    // unhandled messages reach the base class.
    const bool handled = message < kFirstUpperMessage
                             ? HandleMessageBelow140(message, value1, value2, value3, value4, answer)
                             : HandleMessageFrom140(message, value1, value2, value3, value4, answer);
    if (handled) return answer;
    return CMode::SendMsg(message, value1, value2, value3, value4);
}

void CGameMode::SendPacket(const std::vector<uint8_t>& packet) {
    // With no connection the packet is dropped and the caller is not told.
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->Send(static_cast<int32_t>(packet.size()), packet.data());
}

void CGameMode::LogRequestNotImplemented(const char* requestName) {
    // insert reports false for a name already in the set, so each mode logs a request name once,
    // however often it is asked for.
    if (!m_requestsNotImplemented.insert(requestName).second) return;
    std::fprintf(stderr, "request not implemented: %s\n", requestName);
}

// ---- Party and chat-ban services ----

std::string CGameMode::GetActorName(int32_t actorId) {
    const auto id = static_cast<uint32_t>(actorId);
    return m_nameCards->HasCard(id) ? m_nameCards->GetName(id) : std::string();
}

std::string CGameMode::GetLocationText() {
    int32_t cellX = 0;
    int32_t cellY = 0;
    // Without a world or a player the cell stays 0, 0 and the text is still built.
    if (m_world != nullptr && m_world->GetPlayer() != nullptr) {
        const C3dVector& position = m_world->GetPlayer()->m_pos;
        WorldToCell(position.x, position.z, cellX, cellY);
    }
    std::string text;
    FormatString(text, "Location: %s ( %d , %d )", GetClientState().m_curMapName.c_str(), cellX, cellY);
    return text;
}

bool CGameMode::ActorHasEffect(const CGameActor& actor, int32_t effectId) {
    return actor.HasEffect(effectId);
}

void CGameMode::LaunchActorEffect(CGameActor& actor, int32_t effectId) {
    actor.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

int32_t CGameMode::GetActorLevel(const CGameActor& actor) { return actor.m_baseLevel; }

// Only queues the message, where SendMsg handles it at once and returns an answer. A pointer
// passed as a value must stay valid until the queue is worked off.
void CGameMode::PostMsg(int32_t message, intptr_t value1, intptr_t value2) {
    m_postedMessages.push_back({message, value1, value2});
}

// ---- Actor services ----

CRenderObject* CGameMode::MakeCorpse(float x, float y, float z, const char* actName, const char* sprName,
                                     int32_t baseAction, int32_t frame, float rotation) {
    if (m_world == nullptr) return nullptr;
    auto* corpse = new CCorpse();
    m_world->AddObject(corpse);
    corpse->m_pos = {x, y, z};
    corpse->SetActRes(actName);
    corpse->SetSprRes(sprName);
    corpse->m_baseAction = baseAction;
    corpse->m_curAction = baseAction;
    corpse->m_curFrame = frame;
    corpse->m_rotation = rotation;
    return corpse;
}

// ---- Own character services ----

namespace {

// The searches of the game mode: the time to cross a cell and the mover kind.
constexpr uint32_t kSearchCellTime = 150;
constexpr uint8_t kSearchMoverKind = 14;
constexpr int32_t kCellCentre = 8;

// The first cell of the walk from the own cell to the target cell from which
// the target is at most `range` cells away on each axis: the own cell when
// it already is, nothing when the path finder finds no walk.
std::optional<std::pair<int32_t, int32_t>> FirstCellWithin(int32_t ownX, int32_t ownY, int32_t targetX,
                                                           int32_t targetY, int32_t range) {
    // A negative range could never match, since cell distances are at least 0; clamped to 0 it
    // means the target cell itself.
    range = std::max(range, 0);
    if (CGameMode::IsWithinCells(ownX, ownY, targetX, targetY, range)) return std::pair{ownX, ownY};
    CPathInfo path;
    // The search runs all the way to the target and the walk is then cut short. From 10, 10 to 15,
    // 10 with range 2, a straight walk yields 13, 10.
    if (!GetPathFinder().FindPath(0, ownX, ownY, kCellCentre, kCellCentre, targetX, targetY, kSearchCellTime,
                                  path, kSearchMoverKind))
        return std::nullopt;
    for (const PATH_CELL& cell : path.GetCells()) {
        if (CGameMode::IsWithinCells(cell.x, cell.y, targetX, targetY, range))
            return std::pair{cell.x, cell.y};
    }
    return std::nullopt;
}

}  // namespace

void CGameMode::GetRangeCell(float fromX, float fromZ, float toX, float toZ, int32_t& cellX, int32_t& cellY,
                             int32_t range) {
    int32_t ownX = 0;
    int32_t ownY = 0;
    WorldToCell(fromX, fromZ, ownX, ownY);
    // The target's cell goes into the outputs first and remains the answer when no walk is found.
    WorldToCell(toX, toZ, cellX, cellY);
    if (const auto cell = FirstCellWithin(ownX, ownY, cellX, cellY, range)) std::tie(cellX, cellY) = *cell;
}

void CGameMode::GetApproachCell(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY, int32_t& cellX,
                                int32_t& cellY) {
    cellX = targetX;
    cellY = targetY;
    // Range 1 includes diagonal neighbours: from 10, 10 to a target at 11, 11 the own cell is
    // returned and no path is searched.
    if (const auto cell = FirstCellWithin(ownX, ownY, targetX, targetY, 1)) std::tie(cellX, cellY) = *cell;
}

// Each axis is compared on its own, so the area is a square: 10, 10 and 13, 12 are within 3 cells
// but not within 2.
bool CGameMode::IsWithinCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n) {
    return std::abs(x1 - x2) <= n && std::abs(y1 - y2) <= n;
}

int32_t CGameMode::GetSkillAttackRange(int32_t skillId, int32_t level) {
    constexpr int32_t kFixedRangeSkill = 10000;
    constexpr int32_t kFixedRange = 5;
    if (skillId == kFixedRangeSkill) return kFixedRange;
    const CClientState& state = GetClientState();
    const int32_t serverRange = state.GetSkillInfoById(skillId).m_range;
    int32_t scriptRange = 0;
    int32_t unused = 0;
    // The script's first result is added to the server's range, so 9 and 2 give 11. Without a
    // script state, or when the call fails, the server's range stands alone. The second result is
    // not used but needs a place to be written.
    if (state.m_luaState == nullptr ||
        !state.m_luaState->CallFunc("GetSkillAttackRange", "ddd>dd", skillId, level, state.m_attackRange,
                                    &scriptRange, &unused))
        return serverRange;
    return serverRange + scriptRange;
}

// ---- Actor message services ----

namespace {

// The message effect kind and sprite files of a sprite effect kind.
struct SpriteEffectLook {
    int32_t msgKind;
    const char* spr;
    const char* act;
};

constexpr const char* kMsgSpr = "이팩트\\msg.spr";
constexpr const char* kMsgAct = "이팩트\\msg.act";
// The highest kind that the message effect object has a behaviour for.
constexpr int32_t kLastMsgEffectKind = 37;
// The cursor mark loops above its master like the message effect's cursor kind.
constexpr int32_t kCursorMarkKind = 31;
constexpr int32_t kCursorMsgKind = 26;
// Marks of the higher kinds loop above their master.
constexpr int32_t kLoopAboveMasterKind = 28;

// Kind 31 needs its own case because it also lies within 0 to 37 and would otherwise keep its
// number; it becomes 26. Kind 12 stays 12 with the shared sprite, while 40 or a negative kind
// becomes 28.
SpriteEffectLook LookOfSpriteEffect(int32_t kind) {
    switch (kind) {
        case 2:
            return {2, "이팩트\\mvp.spr", "이팩트\\mvp.act"};
        case 6:
            return {6, "이팩트\\smoke.spr", "이팩트\\smoke.act"};
        case 7:
            return {7, "이팩트\\Status-curse.spr", "이팩트\\Status-curse.act"};
        case 8:
            return {8, "이팩트\\Status-sleep.spr", "이팩트\\Status-sleep.act"};
        case 9:
            return {9, "이팩트\\Status-stun.spr", "이팩트\\Status-stun.act"};
        case kCursorMarkKind:
            return {kCursorMsgKind, kMsgSpr, kMsgAct};
        default:
            break;
    }
    if (kind >= 0 && kind <= kLastMsgEffectKind) return {kind, kMsgSpr, kMsgAct};
    return {kLoopAboveMasterKind, kMsgSpr, kMsgAct};
}

}  // namespace

CGameObject* CGameMode::MakeSpriteEffect(int32_t kind, const C3dVector& pos, int32_t actorId,
                                         int32_t visible) {
    const SpriteEffectLook look = LookOfSpriteEffect(kind);
    CMsgEffect* sprite = MakeMsgEffectObject(pos, look.spr, look.act, look.msgKind, 0, actorId);
    // Overrides the m_show of 1 set by MakeMsgEffectObject. Only exactly 1 shows the sprite; 2
    // hides it just as 0 does.
    if (sprite != nullptr) sprite->m_show = visible == 1 ? 1 : 0;
    return sprite;
}

// An emotion bubble: the action that the data script gives the emotion (its
// first action when the script has none for it).
CGameObject* CGameMode::MakeEmotion(int32_t emotion, CGameActor& actor) {
    if (m_world == nullptr) return nullptr;
    int32_t action = -1;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr || !lua->CallFunc("GetEmotionAction", "d>d", emotion, &action)) action = -1;
    // Covers both a failed call and a script that itself answers -1.
    if (action == -1) action = 0;
    return MakeMsgEffectObject(actor.m_pos, "이팩트\\emotion.spr", "이팩트\\emotion.act", kEmotionKind,
                               action, actor.m_id);
}

// ---- Hit services ----

CGameObject* CGameMode::MakeMsgEffect(const C3dVector& pos, uint32_t colour, int32_t ownerId) {
    CMsgEffect* sprite =
        MakeMsgEffectObject(pos, "이팩트\\msg.spr", "이팩트\\msg.act", kPlainMsgKind, 0, ownerId);
    if (sprite != nullptr) sprite->m_color = colour;
    return sprite;
}

// Needs no world and does not add the digit to one, so the caller owns it until AddToWorld takes
// it.
CGameObject* CGameMode::MakeNumberEffect(uint32_t colour) {
    auto* digit = new CMsgEffect;
    digit->m_color = colour;
    return digit;
}

CMsgEffect* CGameMode::MakeMsgEffectObject(const C3dVector& pos, const char* sprName, const char* actName,
                                           int32_t kind, int32_t action, int32_t masterId) {
    if (m_world == nullptr) return nullptr;
    const CMsgEffect::SpriteNames names{sprName, actName};
    auto* object = new CMsgEffect;
    m_world->AddObject(object);
    // Master and kind are sent before the set-up message, so they are already known when the
    // sprite files and action arrive.
    object->SendMsg(nullptr, CMsgEffect::kMsgMaster, masterId, kind, 0, 0);
    object->m_show = 1;
    // Both addresses are good only during this call, as names is a local; the receiver must copy
    // what it wants to keep.
    object->SendMsg(nullptr, CMsgEffect::kMsgSetUp, reinterpret_cast<intptr_t>(&pos),
                    reinterpret_cast<intptr_t>(&names), action, 0);
    return object;
}

// ---- Missiles and effect launchers ----

void CGameMode::LaunchAttackArrow(const C3dVector& position, int32_t targetId, float delay, int32_t job) {
    if (m_world == nullptr || targetId == 0) return;
    auto* arrow = new CArrowEffect;
    m_world->AddObject(arrow);
    // The delay travels by address because the message slots hold integers, and converting 0.5 to
    // one would give 0.
    arrow->SendMsg(nullptr, CArrowEffect::kMsgShootAtActor, reinterpret_cast<intptr_t>(&position), targetId,
                   reinterpret_cast<intptr_t>(&delay), job);
}

void CGameMode::MakeArrowEffect(const C3dVector& source, const C3dVector& target, float delay) {
    if (m_world == nullptr) return;
    auto* arrow = new CArrowEffect;
    m_world->AddObject(arrow);
    arrow->SendMsg(nullptr, CArrowEffect::kMsgShootAtPoint, reinterpret_cast<intptr_t>(&source),
                   reinterpret_cast<intptr_t>(&target), reinterpret_cast<intptr_t>(&delay), 0);
}

void CGameMode::LaunchMandraAttack(int32_t targetId, int32_t job) {
    if (m_world == nullptr) return;
    auto* attack = new CMandraAttackEffect;
    m_world->AddObject(attack);
    attack->SendMsg(nullptr, CMandraAttackEffect::kMsgSetUp, targetId, 0, job, 0);
}

// Returns the launcher's serial instead of a pointer; 0 means there was no world and nothing was
// launched.
uint64_t CGameMode::MakeDummyEffectLauncher(float x, float y, float z, int32_t effectId, int32_t life,
                                            int32_t extra) {
    if (m_world == nullptr) return 0;
    auto* launcher = new CDummyEffectLauncher;
    m_world->AddObject(launcher);
    const C3dVector point{x, y, z};
    launcher->SendMsg(nullptr, CDummyEffectLauncher::kMsgLaunch, reinterpret_cast<intptr_t>(&point), effectId,
                      life, extra);
    return launcher->GetSerial();
}

// Takes the object over in either case: it is added to the world, or deleted when there is none.
// Callers must not use it afterwards unless they know a world exists.
void CGameMode::AddToWorld(CGameObject* object) {
    if (object == nullptr) return;
    if (m_world == nullptr) {
        delete object;
        return;
    }
    m_world->AddObject(object);
}

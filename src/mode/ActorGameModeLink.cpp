/*
 * Free functions that give actor code access to the running game mode through the global
 * g_liveGameMode, so callers need not hold a CGameMode. Nearly all of them test that pointer and
 * then forward to the mode or touch one of its fields. With no live mode, queries answer false,
 * null, 0 or an empty string and commands do nothing. The mode's destructor clears the pointer if
 * it still names that mode, which is what keeps the null test meaningful after a mode is gone.
 */
#include "world/ActorGameModeLink.h"

#include "actor/CActorNameCard.h"
#include "mode/CGameMode.h"

bool LiveIsShiftPickMode() { return g_liveGameMode != nullptr && g_liveGameMode->IsShiftPickMode(); }

void ResetLiveFollowTimers() {
    if (g_liveGameMode != nullptr) g_liveGameMode->ResetFollowTimers();
}

// Null has two causes, no live mode or a mode without a world, so callers must test the result. A
// corpse that is returned has already been added to the world.
CRenderObject* MakeLiveCorpse(float x, float y, float z, const char* actName, const char* sprName,
                              int32_t baseAction, int32_t frame, float rotation) {
    if (g_liveGameMode == nullptr) return nullptr;
    return g_liveGameMode->MakeCorpse(x, y, z, actName, sprName, baseAction, frame, rotation);
}

CGameObject* MakeLiveGrannyCorpse(float x, float y, float z, float facing, const char* modelName) {
    if (g_liveGameMode == nullptr) return nullptr;
    return g_liveGameMode->MakeGrannyCorpse(x, y, z, facing, modelName);
}

CGameObject* MakeLiveSpriteEffect(int32_t kind, const C3dVector& pos, int32_t actorId, int32_t visible) {
    if (g_liveGameMode == nullptr) return nullptr;
    return g_liveGameMode->MakeSpriteEffect(kind, pos, actorId, visible);
}

CGameObject* MakeLiveEmotion(int32_t emotion, CGameActor& actor) {
    if (g_liveGameMode == nullptr) return nullptr;
    return g_liveGameMode->MakeEmotion(emotion, actor);
}

CGameObject* MakeLiveMsgEffect(const C3dVector& pos, uint32_t colour, int32_t ownerId) {
    if (g_liveGameMode == nullptr) return nullptr;
    return g_liveGameMode->MakeMsgEffect(pos, colour, ownerId);
}

// Unlike the other makers, this returns an object that is not yet in the world; hand it to
// AddToLiveWorld once it is set up.
CGameObject* MakeLiveNumberEffect(uint32_t colour) {
    if (g_liveGameMode == nullptr) return nullptr;
    return g_liveGameMode->MakeNumberEffect(colour);
}

// A live mode takes the object over, and deletes it if it has no world. Without a live mode the
// object is left untouched and still belongs to the caller.
void AddToLiveWorld(CGameObject* object) {
    if (g_liveGameMode != nullptr) g_liveGameMode->AddToWorld(object);
}

void LaunchLiveAttackArrow(const C3dVector& position, int32_t targetId, float delay, int32_t job) {
    if (g_liveGameMode != nullptr) g_liveGameMode->LaunchAttackArrow(position, targetId, delay, job);
}

void LaunchLiveMandraAttack(int32_t targetId, int32_t job) {
    if (g_liveGameMode != nullptr) g_liveGameMode->LaunchMandraAttack(targetId, job);
}

void MakeLiveActorEmblemWnd(CGameActor* actor, int32_t guildId, int32_t version) {
    if (g_liveGameMode != nullptr) g_liveGameMode->MakeActorEmblemWnd(actor, guildId, version);
}

void ForgetLiveEmblemWnd(UIWindow* window) {
    if (g_liveGameMode != nullptr) g_liveGameMode->ForgetEmblemWnd(window);
}

std::string GetLiveActorName(int32_t actorId) {
    return g_liveGameMode != nullptr ? g_liveGameMode->GetActorName(actorId) : std::string();
}

// Asks the card holder directly, without the HasCard test that GetActorName makes first.
std::string GetLiveNameCardName(uint32_t actorId) {
    return g_liveGameMode != nullptr ? g_liveGameMode->GetNameCards().GetName(actorId) : std::string();
}

// kind and variant are written only when a mark is found; on false they keep the caller's values.
bool FindLiveNpcMark(int32_t npcId, int32_t& kind, int32_t& variant) {
    const CGameMode::NpcMark* mark = g_liveGameMode != nullptr ? g_liveGameMode->FindNpcMark(npcId) : nullptr;
    if (mark == nullptr) return false;
    kind = mark->kind;
    variant = mark->variant;
    return true;
}

bool HasLiveIdMarker(int32_t actorId) {
    return g_liveGameMode != nullptr && g_liveGameMode->m_idMarkers.count(actorId) != 0;
}

bool LiveIsValidMoveCell(int32_t x, int32_t y) {
    return g_liveGameMode != nullptr && g_liveGameMode->IsValidMoveCell(x, y);
}

bool LiveAdjustMoveCell(int32_t& x, int32_t& y) {
    return g_liveGameMode != nullptr && g_liveGameMode->AdjustMoveCell(x, y);
}

int32_t GetLiveSkillAttackRange(int32_t skillId, int32_t level) {
    return g_liveGameMode != nullptr ? g_liveGameMode->GetSkillAttackRange(skillId, level) : 0;
}

// Without a live mode cellX and cellY are not written, so give them a usable value before the
// call.
void GetLiveRangeCell(float fromX, float fromZ, float toX, float toZ, int32_t& cellX, int32_t& cellY,
                      int32_t range) {
    if (g_liveGameMode != nullptr) g_liveGameMode->GetRangeCell(fromX, fromZ, toX, toZ, cellX, cellY, range);
}

void GetLiveApproachCell(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY, int32_t& cellX,
                         int32_t& cellY) {
    if (g_liveGameMode != nullptr)
        g_liveGameMode->GetApproachCell(ownX, ownY, targetX, targetY, cellX, cellY);
}

// The test is static and needs no live mode.
bool AreWithinCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n) {
    return CGameMode::IsWithinCells(x1, y1, x2, y2, n);
}

bool IsLivePickupPending(uint32_t itemId) {
    return g_liveGameMode != nullptr && g_liveGameMode->IsPickupPending(itemId);
}

void MarkLivePickupPending(uint32_t itemId) {
    if (g_liveGameMode != nullptr) g_liveGameMode->MarkPickupPending(itemId);
}

void ClearLiveRequestWait() {
    if (g_liveGameMode != nullptr) g_liveGameMode->m_requestWait = 0;
}

void ClearLivePendingWalk() {
    if (g_liveGameMode != nullptr) g_liveGameMode->m_pendingWalk = 0;
}

void ClearLiveDeathCamera() {
    if (g_liveGameMode != nullptr) g_liveGameMode->m_deathCamera = 0;
}

void ClearLiveStandResetValue() {
    if (g_liveGameMode != nullptr) g_liveGameMode->m_standResetValue = 0;
}

bool AreLiveStatusVisualsRestored() {
    return g_liveGameMode != nullptr && g_liveGameMode->m_statusVisualsRestored != 0;
}

// The mark is stored in the mode itself, so a call made while no mode is live is not remembered.
void MarkLiveStatusVisualsRestored() {
    if (g_liveGameMode != nullptr) g_liveGameMode->m_statusVisualsRestored = 1;
}

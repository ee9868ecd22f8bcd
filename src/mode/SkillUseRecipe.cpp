/*
 * Gives the code for one skill use a small vocabulary of steps: start, drop and place effects,
 * play sounds, set motions and send messages. The object holds the facts of that one use, and each
 * step forwards to the actor, the effect manager, the game mode or the installed launch interface.
 * A launch step returns the new effect, which the caller can hand on to a placing step or to
 * SendEffectValues. Many steps quietly do nothing when given a null actor, so a recipe can run its
 * sequence without testing whether caster or target was found.
 */
#include "mode/SkillUseRecipe.h"

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/CSkill.h"
#include "mode/CGameMode.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

// Only stores its arguments. The ids are kept beside the pointers because they are used on their
// own: IsCasterThePlayer and FindGroundSkill work from the id and never touch m_caster or
// m_target, so they still answer when those are null.
SkillUseRecipe::SkillUseRecipe(CGameMode& mode, CGameActor* caster, CGameActor* target, CGameActor* player,
                               int32_t skillId, int32_t level, int32_t value, uint32_t casterId,
                               uint32_t targetId)
    : m_mode(mode),
      m_caster(caster),
      m_target(target),
      m_player(player),
      m_skillId(skillId),
      m_level(level),
      m_value(value),
      m_casterId(casterId),
      m_targetId(targetId) {}

bool SkillUseRecipe::IsCasterThePlayer() const {
    // The cast makes both sides unsigned, so an m_aid of -1 would match a caster id of 0xFFFFFFFF.
    return m_casterId == static_cast<uint32_t>(GetClientState().m_aid);
}

// Read from the client state on every call rather than kept, so a change of the setting shows up
// at the next query.
int32_t SkillUseRecipe::ReducedEffects() const { return GetClientState().m_minEffect; }

// ---- Effects on an actor ----

CGameObject* SkillUseRecipe::Launch(CGameActor* actor, int32_t effectId) {
    if (actor == nullptr) return nullptr;
    return actor->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

CGameObject* SkillUseRecipe::Restart(CGameActor* actor, int32_t effectId) {
    if (actor == nullptr) return nullptr;
    // The drop must come before the launch, otherwise the message could hit the copy just started.
    // It takes away one copy only: an actor holding two ends with two again, so use Clear first
    // where a single copy is wanted.
    Drop(actor, effectId);
    return Launch(actor, effectId);
}

void SkillUseRecipe::Drop(CGameActor* actor, int32_t effectId) {
    if (actor == nullptr) return;
    actor->SendMsg(nullptr, kMsgDropEffect, effectId, 0, 0, 0);
}

void SkillUseRecipe::Clear(CGameActor* actor, int32_t effectId) {
    if (actor == nullptr) return;
    // Each message drops one copy; an actor that kept its effect would hold
    // the loop, so it stops once a message removed nothing.
    size_t held = actor->CountEffects(effectId);
    // With three copies the count goes 3, 2, 1, 0 and three messages are sent. If the count stays
    // at 2 after a message, the loop ends there with two copies left.
    while (held != 0) {
        Drop(actor, effectId);
        const size_t left = actor->CountEffects(effectId);
        if (left >= held) break;
        held = left;
    }
}

bool SkillUseRecipe::Has(const CGameActor* actor, int32_t effectId) const {
    return actor != nullptr && actor->HasEffect(effectId);
}

// ---- Placing a launched effect ----

void SkillUseRecipe::PlaceAt(CGameObject* effect, const CGameActor* actor) {
    // With no actor the effect simply stays where it was launched.
    if (actor == nullptr) return;
    PlaceAtPoint(effect, actor->m_pos);
}

void SkillUseRecipe::PlaceAtId(CGameObject* effect, const CGameActor* actor) {
    if (actor == nullptr) return;
    // Here the point carries the actor's id in y instead of a position. The id passes through
    // uint32_t first so that a negative one arrives as a large positive float: -1 becomes about
    // 4.29e9, not -1.0.
    PlaceAtPoint(effect, C3dVector{0.0f, static_cast<float>(static_cast<uint32_t>(actor->m_id)), 0.0f});
}

void SkillUseRecipe::PlaceAtPoint(CGameObject* effect, const C3dVector& point) {
    // Message 14 through the installed launch interface; the effect reads
    // the point during the message only, so a copy on the stack does.
    GetSkillEffectLaunch().PlaceEffect(effect, point);
}

void SkillUseRecipe::SendEffectValues(CGameObject* effect, intptr_t value1, intptr_t value2,
                                      intptr_t value3) {
    // Lets the result of a launch be passed straight in, since Launch returns null when there is
    // no actor.
    if (effect == nullptr) return;
    effect->SendMsg(nullptr, kMsgEffectValues, value1, value2, value3, 0);
}

// ---- Effects of the effect manager ----

CEffect* SkillUseRecipe::LaunchByManager(const CGameActor* owner, int32_t effectId) {
    if (owner == nullptr) return nullptr;
    // The owner's position is not used; the effect is started at a default point with only the
    // owner's id to tie it to the actor.
    return LaunchByManagerAtPoint(owner->m_id, effectId, C3dVector{}, 0, -1);
}

CEffect* SkillUseRecipe::LaunchByManagerAt(const CGameActor* owner, int32_t effectId, const CGameActor* at) {
    if (owner == nullptr || at == nullptr) return nullptr;
    // Owner and place are separate: the id comes from one actor and the coordinates from the
    // other, copied at the moment of launch.
    return LaunchByManagerAtPoint(owner->m_id, effectId, at->m_pos, 0, -1);
}

CEffect* SkillUseRecipe::LaunchUnownedAt(int32_t effectId, const CGameActor* at) {
    if (at == nullptr) return nullptr;
    // The actor supplies only the place; kNoOwner goes in where an actor's id would.
    return LaunchByManagerAtPoint(CEffectMgr::kNoOwner, effectId, at->m_pos, 0, -1);
}

CEffect* SkillUseRecipe::LaunchByManagerAtPoint(int32_t ownerId, int32_t effectId, const C3dVector& point,
                                                int32_t secondId, int32_t value) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    // All manager launches pass through here, so this one test covers them when no manager exists;
    // callers must expect null.
    if (manager == nullptr) return nullptr;
    return manager->LaunchEffect(ownerId, effectId, point.x, point.y, point.z, secondId, value, false);
}

bool SkillUseRecipe::IsRegistered(int32_t effectId) const {
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    // False can mean either that the effect is not registered or that there is no manager at all.
    return manager != nullptr && manager->IsRegistered(effectId);
}

// ---- Sounds ----

void SkillUseRecipe::Sound(const char* waveName) { SoundAt(waveName, C3dVector{}); }

void SkillUseRecipe::SoundRel(const char* waveName, const CGameActor* actor) {
    if (actor == nullptr) return;
    // The sound point is an offset from the player, not a world position: an actor at x 120 with
    // the player at x 100 gives 20. Without a player, PositionOf supplies a default vector to
    // subtract.
    C3dVector point = actor->m_pos - PositionOf(m_player);
    // Drops the height difference, so only the offset along x and z counts.
    point.y = 0.0f;
    SoundAt(waveName, point);
}

void SkillUseRecipe::SoundBetween(const char* waveName, const CGameActor* from, const CGameActor* to) {
    if (from == nullptr || to == nullptr) return;
    // The order matters: the offset runs from the second actor to the first, and swapping the two
    // would flip its sign.
    C3dVector point = from->m_pos - to->m_pos;
    point.y = 0.0f;
    SoundAt(waveName, point);
}

void SkillUseRecipe::SoundAt(const char* waveName, const C3dVector& point) {
    // Through the installed launch interface, which plays it with the sound
    // manager at volume 250, range 40 and factor 1.0.
    GetSkillEffectLaunch().PlayWaveAt(waveName, point);
}

// ---- Camera, numbers, motions and messages ----

void SkillUseRecipe::Quake() { m_mode.SendMsg(kMsgQuake, 0); }

void SkillUseRecipe::ShowNumber(CGameActor* actor, int32_t number, uint32_t colour) {
    if (actor == nullptr) return;
    actor->SendMsg(nullptr, kMsgShowNumber, number, static_cast<intptr_t>(colour), kNumberKind, 0);
}

void SkillUseRecipe::Act(CGameActor* actor, int32_t action, int32_t motion, int32_t b3, int32_t b4,
                         int32_t b5, int32_t flag, int32_t durationMs, int32_t value) {
    if (actor == nullptr) return;
    actor->SetActionInfo(action, motion, b3, b4, b5, flag, durationMs, value);
}

void SkillUseRecipe::Message(CGameActor* actor, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t value3, intptr_t value4) {
    if (actor == nullptr) return;
    actor->SendMsg(nullptr, message, value1, value2, value3, value4);
}

void SkillUseRecipe::ChangeState(CGameActor* actor, int32_t state, int32_t flag) {
    if (actor == nullptr) return;
    actor->ChangeState(state, flag);
}

void SkillUseRecipe::SetActionInfoExtra(CGameActor* actor, int32_t extra) {
    if (actor == nullptr) return;
    // The one action-info byte that SetActionInfo leaves as it was.
    actor->SetSeqTicksPerFrame(extra);
}

void SkillUseRecipe::LaunchOnObject(int32_t effectId, CGameActor* caster, CGameActor* target, int32_t value) {
    // Unlike the steps above, this one does not test the actors; null pointers are passed on as
    // they are.
    GetSkillEffectLaunch().LaunchEffectOnObject(effectId, caster, target, value);
}

// ---- The world ----

CGameActor* SkillUseRecipe::FindGroundSkill() const {
    if (m_mode.m_world == nullptr) return nullptr;
    // The target id is looked up as the id of a skill in the world, independently of m_target.
    return m_mode.m_world->GetSkillByID(m_targetId);
}

float SkillUseRecipe::CameraRotation() const { return m_mode.GetCameraRotation(); }

int32_t SkillUseRecipe::Random() { return platform::GetRandom().Rand(); }

// ---- Positions ----

C3dVector SkillUseRecipe::PositionOf(const CGameActor* actor) {
    return actor != nullptr ? actor->m_pos : C3dVector{};
}

// Null gives 0, so a caller cannot tell a missing actor from one whose id is 0.
int32_t SkillUseRecipe::IdOf(const CGameActor* actor) { return actor != nullptr ? actor->m_id : 0; }

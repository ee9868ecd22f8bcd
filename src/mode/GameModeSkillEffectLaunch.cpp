/*
 * Forwards skill effect operations to actors, the world and the game mode held by reference in
 * m_mode, which must therefore outlive this object. Actor helpers accept a null actor and answer
 * with a neutral value or a null effect, so the launching methods can chain them without checks of
 * their own. Effects take one of two paths: registered ids go to the effect manager by actor id,
 * other ids are launched directly on an actor.
 */
#include "mode/GameModeSkillEffectLaunch.h"

#include "world/CWorld.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"

int32_t GameModeSkillEffectLaunch::GetActorId(const CAbleToMakeEffect* actor) {
    return actor != nullptr ? actor->m_id : 0;
}

C3dVector GameModeSkillEffectLaunch::GetActorPosition(const CAbleToMakeEffect* actor) {
    return actor != nullptr ? actor->m_pos : C3dVector{};
}

float GameModeSkillEffectLaunch::GetActorRotation(const CAbleToMakeEffect* actor) {
    return actor != nullptr ? actor->m_rotation : 0.0f;
}

float GameModeSkillEffectLaunch::GetMotionSpeedFactor(const CAbleToMakeEffect* actor) {
    // With no actor the factor is 1.0, which leaves a multiplied time or speed unchanged, where
    // the id and rotation fall back to 0.
    return actor != nullptr ? actor->m_attackSpeedFactor : 1.0f;
}

CGameObject* GameModeSkillEffectLaunch::LaunchOnActor(CAbleToMakeEffect* actor, int32_t effectId) {
    if (actor == nullptr) return nullptr;
    return actor->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

bool GameModeSkillEffectLaunch::ActorHasEffect(const CAbleToMakeEffect* actor, int32_t effectId) {
    return actor != nullptr && actor->HasEffect(effectId);
}

CGameObject* GameModeSkillEffectLaunch::LaunchOnPlayer(int32_t effectId) {
    if (m_mode.m_world == nullptr) return nullptr;
    // GetPlayer may give null here; LaunchOnActor turns that into a null result.
    return LaunchOnActor(m_mode.m_world->GetPlayer(), effectId);
}

void GameModeSkillEffectLaunch::MakeArrowEffect(const C3dVector& from, const C3dVector& to, float value) {
    m_mode.MakeArrowEffect(from, to, value);
}

bool GameModeSkillEffectLaunch::WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) {
    // Both outputs are set before the check, so a caller that ignores a false result still reads
    // cell 0, 0.
    cellX = 0;
    cellY = 0;
    if (m_mode.m_world == nullptr || m_mode.m_world->GetAttr() == nullptr) return false;
    m_mode.WorldToCell(worldX, worldZ, cellX, cellY);
    return true;
}

C3dVector GameModeSkillEffectLaunch::GetCellCentre(int32_t cellX, int32_t cellY) {
    C3dVector centre;
    // Fills x and z first, because the height lookup below samples the ground at that point.
    // Without map attributes, y keeps the value C3dVector starts with.
    m_mode.CellToWorld(cellX, cellY, centre.x, centre.z);
    const C3dAttr* attr = m_mode.m_world != nullptr ? m_mode.m_world->GetAttr() : nullptr;
    if (attr != nullptr) centre.y = attr->GetHeight(centre.x, centre.z);
    return centre;
}

void GameModeSkillEffectLaunch::LaunchEffectOnObject(int32_t effectId, CAbleToMakeEffect* caster,
                                                     CAbleToMakeEffect* target, int32_t value) {
    if (IsRegistered(effectId)) {
        const int32_t casterId = GetActorId(caster);
        const int32_t targetId = GetActorId(target);
        // A null caster does not stop this path: the effect is launched with id 0 and a default
        // position.
        const C3dVector casterPos = GetActorPosition(caster);
        LaunchManagerEffect(casterId, effectId, casterPos, targetId, value, 0);
        // The companion copies the ids, position and value of the first launch: 539 with value 5
        // also launches 980 with value 5. The direct path below adds no companion.
        if (effectId == kEffectWithCompanion) {
            LaunchManagerEffect(casterId, kCompanionEffect, casterPos, targetId, value, 0);
        }
        return;
    }
    CGameObject* effect = LaunchOnActor(caster, effectId);
    if (effect == nullptr) return;
    // Without a target the effect is not aimed, but it still gets its value.
    if (target != nullptr) AimAt(effect, GetActorPosition(target));
    SetValue(effect, value);
}

void GameModeSkillEffectLaunch::MakeDummyEffectLauncher(const C3dVector& position, int32_t effectId,
                                                        int32_t duration, int32_t value) {
    m_mode.MakeDummyEffectLauncher(position.x, position.y, position.z, effectId, duration, value);
}

float GameModeSkillEffectLaunch::GetCameraRotation() { return m_mode.GetCameraRotation(); }

void GameModeSkillEffectLaunch::SendCameraEffect() { m_mode.SendMsg(kMsgCameraEffect, 0, 0, 0, 0); }

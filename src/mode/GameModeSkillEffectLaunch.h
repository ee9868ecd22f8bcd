#pragma once

#include <cstdint>

#include "app/SkillEffectLaunch.h"

class CGameMode;

// The skill effect launching of a running game mode: the client state's skill
// effect operations reach the mode's actors, world and creators through it.
// The game mode installs it when it enters a map and removes it when it
// leaves. The effect manager calls, the sounds and the effect durations are
// those of SkillEffectLaunch.
class GameModeSkillEffectLaunch : public SkillEffectLaunch {
public:
    // Effect 539 launched through the effect manager brings effect 980 with it.
    static constexpr int32_t kEffectWithCompanion = 539;
    static constexpr int32_t kCompanionEffect = 980;

    explicit GameModeSkillEffectLaunch(CGameMode& mode) : m_mode(mode) {}

    // Actors
    int32_t GetActorId(const CAbleToMakeEffect* actor) override;
    C3dVector GetActorPosition(const CAbleToMakeEffect* actor) override;
    float GetActorRotation(const CAbleToMakeEffect* actor) override;
    // The actor's attack motion factor.
    float GetMotionSpeedFactor(const CAbleToMakeEffect* actor) override;
    CGameObject* LaunchOnActor(CAbleToMakeEffect* actor, int32_t effectId) override;
    bool ActorHasEffect(const CAbleToMakeEffect* actor, int32_t effectId) override;
    // Null while the world has no player.
    CGameObject* LaunchOnPlayer(int32_t effectId) override;

    // Game mode
    void MakeArrowEffect(const C3dVector& from, const C3dVector& to, float value) override;
    bool WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) override;
    C3dVector GetCellCentre(int32_t cellX, int32_t cellY) override;
    // Through the effect manager when it knows the id (owner the caster,
    // second id the target, the value as the level); otherwise a skill effect
    // on the caster aimed at the target's position and given the value.
    void LaunchEffectOnObject(int32_t effectId, CAbleToMakeEffect* caster, CAbleToMakeEffect* target,
                              int32_t value) override;
    void MakeDummyEffectLauncher(const C3dVector& position, int32_t effectId, int32_t duration,
                                 int32_t value) override;
    float GetCameraRotation() override;
    void SendCameraEffect() override;

private:
    CGameMode& m_mode;
};

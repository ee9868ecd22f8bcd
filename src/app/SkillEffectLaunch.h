#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CGameObject.h"
#include "effect/CEffect.h"

class CAbleToMakeEffect;

// What the skill effect operations of the client state start effects on and
// through: the effect manager, the actors, the game mode and the sound
// manager. Effects come back as game objects, those of the effect manager as
// effects (null when nothing was made); the skill effect messages go through
// their message handler.
//
// The default instance calls the effect and sound managers; it knows no
// actors, world or game mode and answers for those that nothing was made.
// The game mode installs its own instance while it is on a map
// (GameModeSkillEffectLaunch). The effect duration table is not built yet:
// GetEffectDuration answers 0 in every instance.
class SkillEffectLaunch {
public:
    // Message of a skill effect object that aims it at a position (three floats).
    static constexpr int32_t kMsgAimAt = 14;
    // Message of a skill effect object that hands it a level or number.
    static constexpr int32_t kMsgSetValue = 44;
    // Game mode message of the camera effect.
    static constexpr int32_t kMsgCameraEffect = 122;

    SkillEffectLaunch() = default;
    virtual ~SkillEffectLaunch() = default;

    SkillEffectLaunch(const SkillEffectLaunch&) = delete;
    SkillEffectLaunch& operator=(const SkillEffectLaunch&) = delete;

    // Effect manager
    virtual bool IsRegistered(int32_t effectId);
    virtual CEffect* LaunchManagerEffect(int32_t ownerId, int32_t effectId, const C3dVector& position,
                                         int32_t secondId, int32_t level, int32_t flag);
    // True when the manager has a live effect `effectId` of that owner.
    virtual bool HasManagerEffect(int32_t ownerId, int32_t effectId);
    // Clip controls of a manager effect.
    virtual void SetStrDelay(CEffect* effect, int32_t milliseconds);
    virtual void SetStrRotation(CEffect* effect, int32_t rotation);

    // Actors
    virtual int32_t GetActorId(const CAbleToMakeEffect* actor);
    virtual C3dVector GetActorPosition(const CAbleToMakeEffect* actor);
    // Facing rotation in degrees.
    virtual float GetActorRotation(const CAbleToMakeEffect* actor);
    virtual float GetMotionSpeedFactor(const CAbleToMakeEffect* actor);
    // A numbered skill effect on the actor (zero offset, extra 0).
    virtual CGameObject* LaunchOnActor(CAbleToMakeEffect* actor, int32_t effectId);
    // True when the actor carries effect `effectId` among its own effects.
    virtual bool ActorHasEffect(const CAbleToMakeEffect* actor, int32_t effectId);
    // A numbered skill effect on the player's own actor.
    virtual CGameObject* LaunchOnPlayer(int32_t effectId);

    // Game mode
    virtual void MakeArrowEffect(const C3dVector& from, const C3dVector& to, float value);
    // The attribute cell under a world position; false without a world.
    virtual bool WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY);
    // The centre of a cell with the ground height there as y.
    virtual C3dVector GetCellCentre(int32_t cellX, int32_t cellY);
    virtual void LaunchEffectOnObject(int32_t effectId, CAbleToMakeEffect* caster, CAbleToMakeEffect* target,
                                      int32_t value);
    virtual void MakeDummyEffectLauncher(const C3dVector& position, int32_t effectId, int32_t duration,
                                         int32_t value);
    // The camera's rotation in degrees.
    virtual float GetCameraRotation();
    virtual void SendCameraEffect();
    // The standard duration of a skill effect in frames.
    virtual int32_t GetEffectDuration(int32_t effectId);

    // Plays an effect sound with the fixed arguments (0, 0, 0), 250, 40, 1.0.
    virtual void PlayWave(const char* waveName);
    // The same sound at `point` relative to the listener.
    virtual void PlayWaveAt(const char* waveName, const C3dVector& point);
    // Places a launched skill effect at a point (AimAt); nothing for null.
    virtual void PlaceEffect(CGameObject* effect, const C3dVector& point);

    // Skill effect messages; nothing is sent to a null effect.
    static void AimAt(CGameObject* effect, const C3dVector& position);
    static void SetValue(CGameObject* effect, int64_t value);
};

// The installed launch interface, or the default one.
SkillEffectLaunch& GetSkillEffectLaunch();
// Installs `launch` (not owned); null puts the default back.
void SetSkillEffectLaunch(SkillEffectLaunch* launch);

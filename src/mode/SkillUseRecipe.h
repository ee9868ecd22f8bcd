#pragma once

#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"

class CEffect;
class CGameActor;
class CGameMode;
class CGameObject;

// What one skill-use notice shows and plays: the caster, the target and the
// player's own actor (each null when not in view), the skill id, the level
// (1 to 10, or the raw value for skill 9) and the unclamped value of the
// notice, with one small operation per recipe step.
//
// Every operation on an actor does nothing when that actor is null, and an
// operation on the effect a launch returned does nothing when the launch
// returned null; a recipe can therefore list its steps one after another.
// Sounds that name no actor always play.
class SkillUseRecipe {
public:
    // Actor message: drop the actor's own running effect (value 1 = effect id).
    static constexpr int32_t kMsgDropEffect = 109;
    // Actor message: show a number over the actor (value, colour, kind).
    static constexpr int32_t kMsgShowNumber = 88;
    // The kind of number that skill uses show.
    static constexpr int32_t kNumberKind = 114;
    // Effect message: place the effect at a point (pointer to three floats).
    static constexpr int32_t kMsgPlaceEffect = 14;
    // Effect message: hand the effect extra values.
    static constexpr int32_t kMsgEffectValues = 44;
    // Game mode message: camera quake.
    static constexpr int32_t kMsgQuake = 122;

    SkillUseRecipe(CGameMode& mode, CGameActor* caster, CGameActor* target, CGameActor* player,
                   int32_t skillId, int32_t level, int32_t value, uint32_t casterId, uint32_t targetId);

    // ---- The notice ----
    CGameMode& Mode() const { return m_mode; }
    CGameActor* Caster() const { return m_caster; }
    CGameActor* Target() const { return m_target; }
    CGameActor* Player() const { return m_player; }
    int32_t SkillId() const { return m_skillId; }
    int32_t Level() const { return m_level; }
    int32_t Value() const { return m_value; }
    // The raw ids of the notice (a target id may be a cell or a ground-skill id).
    uint32_t CasterId() const { return m_casterId; }
    uint32_t TargetId() const { return m_targetId; }
    // True when the caster id is the player's account id.
    bool IsCasterThePlayer() const;
    // The client state's reduced-effect flag (1 = the lighter effect set).
    int32_t ReducedEffects() const;

    // ---- Effects on an actor ("C n", "T n", "P n") ----
    // Launches effect `effectId` on the actor with a zero offset and angle 0;
    // the new effect, or null.
    CGameObject* Launch(CGameActor* actor, int32_t effectId);
    // "C nr": drops the actor's effect `effectId`, then launches it again.
    CGameObject* Restart(CGameActor* actor, int32_t effectId);
    // "C del n": actor message 109 with the effect id.
    void Drop(CGameActor* actor, int32_t effectId);
    // "C clear n": message 109 as long as the actor holds an effect `effectId`.
    void Clear(CGameActor* actor, int32_t effectId);
    // "C has n?": false for a null actor.
    bool Has(const CGameActor* actor, int32_t effectId) const;

    // ---- Placing a launched effect ----
    // "place n at X": message 14 with X's world position.
    void PlaceAt(CGameObject* effect, const CGameActor* actor);
    // "place n (0, id X, 0)": message 14 with (0, X's id as a float, 0).
    void PlaceAtId(CGameObject* effect, const CGameActor* actor);
    // Message 14 with a given point.
    void PlaceAtPoint(CGameObject* effect, const C3dVector& point);
    // Effect message 44 with up to three values.
    void SendEffectValues(CGameObject* effect, intptr_t value1, intptr_t value2 = 0, intptr_t value3 = 0);

    // ---- Effects of the effect manager ("M X:n") ----
    // "M X:n": owner X's id, position (0, 0, 0), second id 0, value -1.
    CEffect* LaunchByManager(const CGameActor* owner, int32_t effectId);
    // "M X:n at Y": as above at Y's world position.
    CEffect* LaunchByManagerAt(const CGameActor* owner, int32_t effectId, const CGameActor* at);
    // "M 0:n at Y": no owner, at Y's world position.
    CEffect* LaunchUnownedAt(int32_t effectId, const CGameActor* at);
    // The general form: owner id (0 = none), a point, a second id and a value.
    CEffect* LaunchByManagerAtPoint(int32_t ownerId, int32_t effectId, const C3dVector& point,
                                    int32_t secondId, int32_t value);
    // True when the effect manager has a maker for the id.
    bool IsRegistered(int32_t effectId) const;

    // ---- Sounds ----
    // A quoted file name: the wave at (0, 0, 0).
    void Sound(const char* waveName);
    // "rel X": at X's position minus the player's, with y 0; nothing without X.
    void SoundRel(const char* waveName, const CGameActor* actor);
    // At `from`'s position minus `to`'s, with y 0; nothing without either actor.
    void SoundBetween(const char* waveName, const CGameActor* from, const CGameActor* to);
    // At a given point relative to the listener.
    void SoundAt(const char* waveName, const C3dVector& point);

    // ---- Camera, numbers, motions and messages ----
    // "quake": game-mode message 122 with 0.
    void Quake();
    // "X number(v, colour)": actor message 88 with (v, colour, 114).
    void ShowNumber(CGameActor* actor, int32_t number, uint32_t colour);
    // "X act(a, m, b3, b4, b5, f, ms, v)".
    void Act(CGameActor* actor, int32_t action, int32_t motion, int32_t b3, int32_t b4, int32_t b5,
             int32_t flag, int32_t durationMs, int32_t value);
    // "X message n": an actor message with up to four values.
    void Message(CGameActor* actor, int32_t message, intptr_t value1 = 0, intptr_t value2 = 0,
                 intptr_t value3 = 0, intptr_t value4 = 0);
    // The actor's CGameActor::ChangeState.
    void ChangeState(CGameActor* actor, int32_t state, int32_t flag);
    // The actor's CGameActor::SetActionInfoExtra.
    void SetActionInfoExtra(CGameActor* actor, int32_t extra);
    // The game mode's LaunchEffectOnObject (through the effect manager when it
    // knows the id, else an effect on the caster aimed at the target).
    void LaunchOnObject(int32_t effectId, CGameActor* caster, CGameActor* target, int32_t value);

    // ---- The world ----
    // The ground-skill object whose id is the notice's target id; null when
    // the world has none.
    CGameActor* FindGroundSkill() const;
    // The camera's rotation in degrees.
    float CameraRotation() const;
    // The next value of the process random source (0 to 32767).
    static int32_t Random();

    // ---- Positions ----
    // The actor's world position; (0, 0, 0) for a null actor.
    static C3dVector PositionOf(const CGameActor* actor);
    // The actor's id; 0 for a null actor.
    static int32_t IdOf(const CGameActor* actor);

private:
    CGameMode& m_mode;
    CGameActor* m_caster;
    CGameActor* m_target;
    CGameActor* m_player;
    int32_t m_skillId;
    int32_t m_level;
    int32_t m_value;
    uint32_t m_casterId;
    uint32_t m_targetId;
};

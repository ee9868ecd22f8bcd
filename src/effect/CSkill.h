#pragma once

#include <cstdint>

#include "actor/ActorRecords.h"
#include "actor/CGameActor.h"

class C3dActor;
class CEffect;
class CMorEffect;

// The record of a ground skill unit that the unit packets send with
// message 45.
struct SKILL_UNIT_RECORD {
    int32_t unitId = 0;
    int32_t creatorId = 0;
    int32_t type = 0;
    int32_t cellX = 0;
    int32_t cellY = 0;
    uint8_t visible = 0;  // the server shows the unit to everybody
    int32_t range = 0;    // cells; negative counts as 0
    int32_t level = 0;    // 0 when the packet carries none
};

// Something a skill leaves on the map for a while: a trap, a fire wall, an
// area, a portal. It draws no sprite: by its unit type (its job) it keeps
// skill effects running on itself or launches them again when their length
// has run out, launches effects through the effect manager, shows a trap
// model and plays sounds. The world lists it with the ground skills under
// its actor id, the unit id, and deletes it when the server says it is gone.
class CSkill : public CGameActor {
public:
    static constexpr int32_t kMsgText = 7;
    static constexpr int32_t kMsgSkillAct = 37;
    static constexpr int32_t kMsgUnitRecord = 45;
    static constexpr int32_t kMsgUnitType = 47;
    static constexpr int32_t kMsgShow = 119;
    // The type of a unit before its record arrives.
    static constexpr int32_t kNewUnitType = 126;
    // A frame count at which the next step launches at once.
    static constexpr uint32_t kLaunchNow = 36000;
    // A kept effect's end moves this many frames later every frame.
    static constexpr int32_t kKeptEffectLead = 21;
    // Hits of one skill act on a unit; the server may send any count.
    static constexpr int32_t kMaxHits = 36;
    static constexpr uint32_t kHitIntervalMs = 200;
    // World units between the cells of a grid launch, and the largest range
    // in cells a grid covers: the effects' view range, so that a huge range
    // from the server cannot place launchers by the thousand.
    static constexpr float kGridSpacing = 6.0f;
    static constexpr int32_t kMaxGridRange = 21;

    CSkill();
    // Removes the balloon, releases the model and the effects.
    ~CSkill() override;

    // The balloon and hit steps, then the step of the unit type; always true.
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // Draws nothing; registers the pick rectangle while shown.
    void Render(const C3dMatrix& viewMatrix) override;
    void RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) override;

    // The hit effect a unit's hit of a skill shows.
    static int32_t HitEffectOfSkill(int32_t skillId);
    // The trap model file of a unit type; null for types without a model.
    static const char* ModelFileOfType(int32_t type);
    // The skill effect a unit type keeps running; -1 for the other types.
    static int32_t KeptEffectOfType(int32_t type);

    // Frames since the last launch.
    uint32_t m_frameCount = kLaunchNow;
    int32_t m_unitId = 0;
    // The account id of the actor that placed the unit.
    int32_t m_creatorId = 0;
    C3dActor* m_model = nullptr;
    CMorEffect* m_keptEffect = nullptr;
    // A manager effect the unit launches again on message 47 (type 140) and
    // asks to end when it goes.
    int32_t m_managedEffectId = -1;
    uint8_t m_launchedOnce = 0;
    int32_t m_range = 0;

private:
    void OnUnitRecord(const SKILL_UNIT_RECORD& record);
    void SetUpByType(const SKILL_UNIT_RECORD& record);
    void MakeIllusionOfCreator(int32_t creatorId);
    void OnUnitType(int32_t type);
    void SendHits(const SKILL_ACT_INFO& act);
    void ShowText(const char* text);
    void ShowHidden();
    void BuildModel();
    void ReleaseModelAndEffects();
    void SetModelAnimating();
    void ForgetKeptEffectIfGone();

    void StepByType(int32_t type);
    // The per-frame behaviours; each returns false for types it does not serve.
    bool StepKept(int32_t type);
    bool StepRepeated(int32_t type);
    bool StepRepeatedThroughManager(int32_t type);
    bool StepTimerOnly(int32_t type);
    bool StepOnce(int32_t type);
    bool StepGrid(int32_t type);
    void KeepEffect(int32_t effectId);
    void LaunchGrid(int32_t effectId, int32_t length);
    // True (and the count restarted) when the frame count has reached the
    // effect's length less `lead`.
    bool IsDue(int32_t effectId, int32_t lead);

    void Launch(int32_t effectId);
    // An effect of the manager at the unit; null when none was made.
    CEffect* LaunchManaged(int32_t ownerId, int32_t effectId, int32_t param, bool reuse);
    void PlayAtUnit(const char* waveName) const;
    static void PlayAtListener(const char* waveName);
};

#pragma once

#include <cstdint>

#include "actor/CPc.h"

class CEffect;
class CMorEffect;

// A skill cast on a cell, as the own character hands it to the game mode
// (message 70) and to the windows that ask for more before casting (their
// message 68).
struct GroundSkillRequest {
    int32_t skillId = 0;
    int32_t x = 0;  // cell
    int32_t y = 0;
    int32_t level = 0;
};

// The ground-skill object record of actor message 103.
struct SkillObjectIntent {
    int32_t objectId = 0;
    int32_t skillId = 0;
    int32_t value = 0;  // not read by the own character
    int32_t skillLevel = 0;
};

// The player's own character. The game mode makes it on entering a map from
// the client state's record of the character. It turns the player's clicks
// (intent messages) into requests: each frame it walks toward the target of
// the intent until it is in range and then asks the game mode for the
// matching request. It also turns the head toward clicked cells and restores
// the visuals of the character's statuses once per map.
class CPlayer : public CPc {
public:
    // What the own character is after.
    enum Intent : int32_t {
        kIntentNone = 0,
        kIntentAttack = 1,
        kIntentPickUp = 2,
        kIntentSkillOnActor = 3,
        kIntentSkillOnCell = 4,
        kIntentChase = 5,  // attack, walking toward the target's current position
        kIntentGroundObject = 6,
    };
    // attackMode: stop after the next attack request.
    static constexpr int32_t kAttackOnce = 2;

    // Actor messages the own character handles itself.
    static constexpr int32_t kMsgMove = 0;
    static constexpr int32_t kMsgStand = 8;
    static constexpr int32_t kMsgMoveAccepted = 9;
    static constexpr int32_t kMsgAttackActor = 10;
    static constexpr int32_t kMsgCancelIntent = 13;
    static constexpr int32_t kMsgStopAttack = 15;
    static constexpr int32_t kMsgTurnToCell = 16;
    static constexpr int32_t kMsgWalkRequest = 17;
    static constexpr int32_t kMsgPickUp = 18;
    static constexpr int32_t kMsgAttackOnce = 29;
    static constexpr int32_t kMsgSitDown = 30;
    static constexpr int32_t kMsgStandUp = 31;
    static constexpr int32_t kMsgKeepAttacking = 40;
    static constexpr int32_t kMsgSkillOnActor = 41;
    static constexpr int32_t kMsgCastOnTarget = 42;
    static constexpr int32_t kMsgAttackClick = 60;
    static constexpr int32_t kMsgSkillOnCell = 65;
    static constexpr int32_t kMsgCastOnCell = 66;
    static constexpr int32_t kMsgSetSkillLevel = 90;
    static constexpr int32_t kMsgSendWalk = 91;
    static constexpr int32_t kMsgGroundObject = 103;
    static constexpr int32_t kMsgDropPath = 149;

    // Only the field defaults; SetUp places the character.
    CPlayer();
    ~CPlayer() override = default;

    // Places the character from the client state's record of the own
    // character, sets its look, launches its base effect, restores the
    // status visuals once per map and tells the server whether effects are
    // switched off.
    void SetUp();

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    bool ProcessState() override;
    void ChangeState(int32_t state, int32_t flag) override;
    // The own character never reports its cell to the game mode.
    void ReportCell() override {}
    void UnreportCell() override {}

    // Shows the visuals of the own character's statuses (the game mode's
    // status-icon list) and sets the game mode's restored flag.
    void RestoreStatusEffects();

    // Starts the column of state badges on the screen (effect 164) on the
    // character and keeps it in m_interfaceEffect; the window manager calls
    // it when its interface-display cycle brings the minimap zoom window back.
    void LaunchInterfaceEffect();

    // The object the player's character stands for in target checks (the
    // client state compares pointers with it).
    virtual const void* GetOwnedObject() const { return m_ownedObject; }
    const void* m_ownedObject = nullptr;

    // ---- Fields ----
    int32_t m_approachCellX = -1;
    int32_t m_approachCellY = -1;
    uint32_t m_lastAttackRequest = 0;
    uint32_t m_moveAckTime = 0;
    int32_t m_intent = kIntentNone;
    int32_t m_moveAckPending = 0;
    int32_t m_attackMode = 0;
    int32_t m_requestSent = 0;
    uint8_t m_pendingMove = 0;
    int32_t m_intentTarget = 0;
    int32_t m_requestCount = 0;
    uint32_t m_lastApproachMove = 0;
    uint32_t m_lastMoveRequest = 0;
    int32_t m_skillId = 0;
    int32_t m_skillLevel = 0;
    int32_t m_groundCellX = 0;
    int32_t m_groundCellY = 0;
    int32_t m_pendingMoveCellX = -1;
    int32_t m_pendingMoveCellY = -1;
    CMorEffect* m_baseEffect = nullptr;
    // The effect LaunchInterfaceEffect started last; null once it is gone.
    CMorEffect* m_interfaceEffect = nullptr;

private:
    // Messages.
    void OnMove(const MOVE_INFO& move);
    void OnAttackActor(int32_t actorId, int32_t mode);
    void CancelIntent();
    void OnStopAttack();
    void OnWalkRequest(int32_t cellX, int32_t cellY);
    void OnSkillOnActor(int32_t actorId, int32_t skillId);
    void OnAttackClick(int32_t actorId);
    void OnSkillOnCell(int32_t skillId, int32_t cellX, int32_t cellY);
    void OnGroundObject(int32_t objectId, const SkillObjectIntent& record, int32_t mode);
    void SendWalk(int32_t cellX, int32_t cellY);
    void SendAction(int32_t action, int32_t target);
    void TurnToCell(int32_t cellX, int32_t cellY);
    void CastOnCell();

    // The intent step of each frame (CPlayerIntents.cpp).
    void ProcessIntent();
    void ProcessAttackIntent();
    void ProcessPickUpIntent();
    void ProcessSkillOnActorIntent();
    void ProcessSkillOnCellIntent();
    void ProcessGroundObjectIntent();
    // The attack request of intents 1, 5 and 6 once in range.
    void RequestAttack();
    // Walks to the range cell toward a goal unless it is the approach cell
    // already or the character is attacking.
    void ApproachCell(float goalX, float goalZ, int32_t range);

    // The status restore (CPlayerStatusRestore.cpp).
    void RestoreStatus(int32_t status, int32_t value, bool tetraBallRan);
    CMorEffect* ReplaceEffect(int32_t effectId);
    void RemoveOwnedEffects(int32_t effectId);
    // The effect manager's effect started again at the actor; null when none starts.
    CEffect* LaunchManagerEffect(int32_t effectId);
    void RestoreBlindness();
    void RestoreTetraBall(int32_t status, int32_t value, bool tetraBallRan);
    void PlayStatusSound(const char* waveName, float dy);

    // Set-up steps.
    void SetUpPosition();
    void SetUpLook();
    void SendEffectSwitch();

    // Helpers.
    bool IsSeated() const;
    bool IsEffectStateBit1Set() const;
    bool IsStandingOnApproachCell() const;
    void GetCell(int32_t& cellX, int32_t& cellY) const;
};

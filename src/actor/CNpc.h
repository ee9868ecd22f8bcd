#pragma once

#include <cstdint>

#include "actor/CGameActor.h"

class CGameObject;
class UIPcGage;
class UIPlayerGage;
struct STAND_ENTRY_INFO;

// Every actor in view that is not drawn as a player character: the NPCs of
// a map, monsters, and the homunculi, mercenaries and pets of all players.
// The sprite folder follows the job range. Four NPC classes are no
// characters at all: 45 (a portal area with a pick square and one effect),
// 104 (an effect source that launches an effect on a timer), 111 (a pick
// rectangle of its own size) and 139 (nothing at all). Monsters and
// companions have a state machine of their own, a gauge window under them,
// and NPCs show the mark the game mode keeps for them.
class CNpc : public CGameActor {
public:
    // The NPC classes that behave as areas and effect sources.
    static constexpr int32_t kPortalClass = 45;
    static constexpr int32_t kEffectSourceClass = 104;
    static constexpr int32_t kPickAreaClass = 111;
    static constexpr int32_t kHiddenClass = 139;
    // The messages an NPC handles itself.
    static constexpr int32_t kMsgStandEntry = 4;
    static constexpr int32_t kMsgGauge = 34;
    // markKind while no mark is shown.
    static constexpr int16_t kNoMark = 9999;

    CNpc();
    // Asks the window manager to remove both gauge windows.
    ~CNpc() override;

    // ---- Frame, messages and states (CNpcStates.cpp) ----
    // One frame: fade-out, colour flash, the class's own step, frame sounds,
    // the companion scripts, gauges, the cursor mark and the NPC mark; false
    // once the fade-out has run out.
    bool OnProcess() override;
    // The stand entry (4) and the gauge message (34); every other message
    // goes to the actor's handler.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // The NPC state machine; `flag` is not used. State -1 changes nothing.
    void ChangeState(int32_t state, int32_t flag) override;
    // Game mode message 12 with the actor's cell; nothing for classes 45, 111 and 139.
    void ReportCell() override;
    // Game mode message 13; nothing for classes 45, 104, 111 and 139.
    void UnreportCell() override;
    void InitLook(int32_t job, int32_t sex, int32_t kind) override;
    // The sprite and action of the job's folder and the shadow size the data
    // scripts give the job.
    void SetBodyByJob(int32_t job) override;

    // ---- Drawing (CNpcDrawing.cpp) ----
    // By class: pick areas for 45 and 111, nothing for 104 and 139, the
    // mercenary body for human-body jobs, otherwise the sprite.
    void Render(const C3dMatrix& viewMatrix) override;

    // True for a display job drawn with a human body (6017..6046).
    static bool IsHumanBodyJob(int32_t job);
    // The sprite-effect kind of an NPC mark kind.
    static int32_t MarkEffectKind(int32_t markKind);

    // ---- Fields ----
    uint32_t m_lastLaunchTime = 0;  // class 104: the last effect launch
    int32_t m_portalEffectLaunched = 0;
    UIPlayerGage* m_unitGauge = nullptr;  // the player's own companion; the window manager owns it
    UIPcGage* m_npcGauge = nullptr;       // any other NPC; the window manager owns it
    CGameObject* m_markEffect = nullptr;  // also in m_ownedObjects
    int16_t m_markKind = kNoMark;
    uint16_t m_markVariant = 0;
    int32_t m_cursorMarkMessage = 0;  // the cursor-mark message UpdateCursorMark sent last (0: none yet)

protected:
    // Stand entry: the actor's handling, visibility by class and the guild emblem.
    void HandleStandEntry(CGameObject* sender, const STAND_ENTRY_INFO& entry, intptr_t value1,
                          intptr_t value2, intptr_t value3, intptr_t value4);

private:
    // ---- Frame (CNpcStates.cpp) ----
    bool ProcessByClass(int32_t job, uint32_t now);
    void DriveCompanionScripts();
    void PlaceGauges();
    void UpdateCursorMark();
    void UpdateNpcMark();
    void EndMarkEffect();
    void ShowGauge(int32_t hp, int32_t maxHp);
    void MakeUnitGauge();
    // ---- States (CNpcStates.cpp) ----
    bool IsPlainNpc(int32_t job) const;
    void EnterStand(int32_t job);
    void EnterPetPerformance(int32_t job);
    void EnterWalk(int32_t job);
    void EnterAttack(int32_t job);
    void EnterDeath(int32_t job);
    // False when the hit must leave state, action and times unchanged.
    bool EnterHit(int32_t job);
    void EnterPose(int32_t job);
    void EnterLie();
    void StopSequences();
    void LeaveBodyStateTwo();
    // ---- Drawing (CNpcDrawing.cpp) ----
    void RenderPortal(const C3dMatrix& viewMatrix);
    void RenderPickArea(const C3dMatrix& viewMatrix);
    void RenderHumanBody(const C3dMatrix& viewMatrix, int32_t job);
    void RenderSprite(const C3dMatrix& viewMatrix, int32_t job);
    // Projects the position, stores the screen scale and gives the screen
    // point and depth; false without a renderer.
    bool ProjectForPick(const C3dMatrix& viewMatrix, float& screenX, float& screenY, float& rhw);
};

#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CPathInfo.h"
#include "actor/ActorRecords.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/HitRecord.h"
#include "3dlib/LayerDrawing.h"

class CActRes;
class CMercenaryAI;
class CMotion;
class CSprRes;
class CWorld;
class UIPcGage;
class UIWindow;
struct ScreenQuad;

// The base of every creature of the world: characters, the player, NPCs,
// monsters, companions and model actors. It adds to the effect-owning render
// object the server identity and job, the look and its overrides, movement
// along a path, the condition words, the windows above the actor and the
// virtual operations through which packet handlers, the game mode and the
// subclasses drive it. The look setters do nothing here: the character and
// NPC classes give them their meaning.
class CGameActor : public CAbleToMakeEffect {
public:
    static constexpr int32_t kAttachedEffectSlots = 13;
    // Game mode messages of the cell reports.
    static constexpr int32_t kModeMsgReportCell = 12;
    static constexpr int32_t kModeMsgForgetCell = 13;
    // The message that tells an owned object its actor is gone.
    static constexpr int32_t kMsgOwnerRemoved = 49;
    // The AI command kinds.
    static constexpr int32_t kAIHomunculus = 0;
    static constexpr int32_t kAIMercenary = 1;

    CGameActor();
    // Takes the actor out of the actor list of the world that holds it.
    ~CGameActor() override;

    // Gives the actor a new id; the world whose actor list holds the actor
    // files it under the new id.
    void SetId(int32_t id);

    // ---- Virtual operations, in slot order after the render object's ----
    // The nearest screen direction for characters, NPCs and mercenaries in
    // their basic actions; otherwise the render object's sector.
    int32_t GetDirIndex(float angle) override;
    // Keeps the drawn rectangle for picking and stores the screen position;
    // illusions register none. The pick lists come with the actor states.
    void RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) override;
    // The pick tree's depth raise for this actor and its kind of pick entry
    // (3 pet, 4 homunculus or mercenary, 0 other), given its display job.
    int32_t GetPickDepthBonus(int32_t displayJob) const;
    int32_t GetPickKind(int32_t displayJob) const;
    // A pick rectangle is at least this many pixels (times the screen's
    // width ratio) on each side.
    static constexpr float kMinPickSize = 40.0f;
    static constexpr uint8_t kPickPetType = 7;
    // The per-frame step of the current state (walking, motions that end in
    // standing, the death step); false asks the owner to remove the actor.
    virtual bool ProcessState();
    // Enters a state: its action, sequence and cell report. Nothing while
    // dead, while the state is locked, or for state -1.
    virtual void ChangeState(int32_t state, int32_t flag);
    // Tells the game mode the actor's cell (message 12) or to forget it (13).
    virtual void ReportCell();
    virtual void UnreportCell();
    virtual void InitLook(int32_t job, int32_t sex, int32_t kind);
    virtual void SetLook(int32_t job, int32_t head, int32_t weapon, int32_t headgearBottom,
                         int32_t headgearTop, int32_t headgearMid, int32_t headPalette, int32_t bodyPalette,
                         int32_t shield, int32_t robe, int32_t costume);
    virtual void SetLookEx(int32_t job, int32_t head, int32_t weapon, int32_t headgearBottom,
                           int32_t headgearTop, int32_t headgearMid, int32_t headPalette, int32_t bodyPalette,
                           int32_t shield, int32_t robe, int32_t costume);
    virtual void SetBodyByJob(int32_t job);
    virtual void SetHead(int32_t head);
    virtual void SetWeaponLook(int32_t a, int32_t b);
    virtual void SetWeapon(int32_t weapon, int32_t leftHand);
    virtual void SetHeadgearBottom(int32_t id);
    virtual void SetHeadgearTop(int32_t id);
    virtual void SetHeadgearMid(int32_t id);
    virtual void SetShield(int32_t id);
    virtual void SetLookValue(int32_t value);
    virtual void RefreshImfName();
    virtual void RefreshHairPaletteName();
    virtual void RefreshBodyPaletteName();
    virtual void SetBodyPalette(int32_t palette);
    virtual void SetHeadPalette(int32_t palette);
    // -1 here.
    virtual int64_t GetWeaponPair();
    // The walk frame that matches the distance walked.
    virtual void SyncWalkFrame();
    // The first motion of the current action (in m_actRes) whose event name
    // is "atk"; else the motion count minus 2, or 0 for an action of one motion.
    virtual int32_t FindAttackFrame() const;
    // Asks the game mode for a corpse with the actor's look; null when none was made.
    virtual CRenderObject* MakeCorpse();
    // The speed factor of the next attack motion, from its length in ms.
    virtual void SetAttackMotion(int32_t milliseconds);
    virtual void SetMarkValue(int32_t value);
    virtual void SetMarkValues(int32_t value, int32_t second);
    virtual void SetRobe(int32_t robe, int32_t skip);
    virtual void SetCostume(int32_t id, int32_t reload);
    // The data script's "GetNpcLocationRadius" for the display job; 0 when the call fails.
    virtual int32_t GetNpcLocationRadius();
    virtual void SetRiding(int32_t riding);
    virtual void SetGuildId(int32_t guildId);
    // Stores a positive guild id and hands the emblem version to the guild
    // manager for the jobs that show an emblem.
    virtual void SetGuildEmblem(int32_t guildId, int32_t emblemVersion);
    virtual int32_t GetGuildId();
    // The current (or reserved) command of kind 0 (homunculus) or 1
    // (mercenary); null for other kinds, and a set of another kind does nothing.
    virtual AI_COMMAND* GetAICommand(int32_t kind);
    virtual void SetAICommand(const AI_COMMAND& record, int32_t kind);
    virtual AI_COMMAND* GetReservedAICommand(int32_t kind);
    virtual void SetReservedAICommand(const AI_COMMAND& record, int32_t kind);
    virtual int32_t GetMountStyle() const;
    virtual void SetMountStyle(int32_t style);
    virtual bool GetSkipArrow();
    virtual void SetSkipArrow(bool skip);
    virtual void ReloadHeadgearMid();

    // ---- Job and look ----
    // The job whose body is drawn: transformation and costume states first,
    // then the riding form of the job, else the job.
    virtual int32_t GetDisplayJob() const;
    // Stores the base job of a riding form and reloads the body.
    void SetJob(int32_t job);
    int32_t GetMountKind() const;
    float GetMountEffectOffset() const;
    int32_t GetEffectHeightOffset() const;
    // Multiplies v by the shrink pulse while that draw flag is set.
    void ApplyBodyScale(float& v) const;
    // The disguise, else (for the player) the client state's override, else
    // the first of the overrides of kinds 2, 1 and 0 that is set; -1 for none.
    int32_t GetLookOverride() const;
    void SetLookOverride(int32_t value, int32_t kind);
    void SetDisguiseJob(int32_t value);
    void RaiseLookLevel(int32_t value);
    void SetSex(int32_t sex) { m_sex = sex & 1; }
    void SetPetAction(int32_t value) { m_petAction = value; }
    void SetTracked(int32_t value) { m_tracked = value; }
    void SetStatus696(uint8_t flag, int32_t value);
    bool IsPlayer() const;

    // ---- Actor states and motion (CGameActorStates.cpp) ----
    // The render object's action change; it also clears noTurn and the
    // attack frame. A pet ignores an action its act file does not have.
    void SetAction(int32_t action, int32_t ignored, int32_t playMode) override;
    // The action number (x 8) that shows a state.
    int32_t GetStateAction(int32_t state) const;
    // Plans the walk from the start cell (sub-cell subX, subY) to the goal
    // from m_moveStartTime; a walk that would already be over is planned again
    // from server now with 30% shorter cell times. False without a walk.
    bool StartMove(int32_t startX, int32_t startY, int32_t destX, int32_t destY, int32_t subX, int32_t subY,
                   int32_t cellTime);
    void SetMotionSpeed(float speed);
    void SetMotionSpeedFromDelay(float factor);
    // Starts a timed range of frames of one action.
    void SetActionInfo(int32_t action, int32_t startFrame, int32_t lastFrame, int32_t endAction,
                       int32_t endFrame, int32_t timed, int32_t durationMs, int32_t loop);
    // Starts a timed sequence of five (action, frame) steps.
    void SetActionSteps(int32_t a0, int32_t f0, int32_t a1, int32_t f1, int32_t a2, int32_t f2, int32_t a3,
                        int32_t f3, int32_t a4, int32_t f4, int32_t timed, int32_t durationMs, int32_t loop);
    void ExtendSequence(int32_t ms);
    void SetSeqTicksPerFrame(int32_t ticks) { m_seqTicksPerFrame = static_cast<uint8_t>(ticks); }
    void HoldFrameForBodyState();
    // False once the fade-out has run out; meanwhile fades the alpha.
    bool UpdateFadeOut();
    // ---- end of actor states and motion ----

    // ---- Actor effect states (CGameActorEffectStates.cpp) ----
    // Stores the body state, effect-state word and health state and turns
    // each difference from the stored values into effects, colours,
    // visibility, sounds and window changes. Without announce (appear
    // records) the one-shot sounds and sprites of the transitions are left out.
    void SetEffectStates(int32_t bodyState, int32_t effectState, int32_t healthState, bool announce);
    // The per-frame step of the effect states: draw-flag reset and the
    // periodic sight effects.
    void ProcessStateEffects();
    // Asks for the level aura when the base level is the maximum level of
    // the display job's group; otherwise forgets that one was shown.
    void UpdateLevelAura();
    // Ends the aura, level aura and state effects the actor may have.
    void RemoveStateEffects();
    // Starts or stops the hat effect of a key.
    void ApplyHatEffect(int32_t key, bool on);
    // ApplyHatEffect on this actor (actorId is its id) or on the actor the
    // client state finds; nothing without one.
    void SetStateEffect(int32_t actorId, int32_t key, bool on);
    // Shows `count` element spheres of `kind` (1-5) after removing the old ones.
    void SetSphereEffect(int32_t kind, int32_t count);
    // Adds (on 1) or removes the ball `index` (0-4) of the status-ball effect.
    void SetStatusBall(int32_t index, int32_t on, int32_t value);
    // On a PvP map: the party mark (effect 160) when `id` is a party member.
    void MarkIfListed(int32_t id);
    // The missile of a ranged monster toward the target, by display job.
    void LaunchMonsterMissile(int32_t targetId, float delay);
    // Empties the first attached-effect slot, in the order 1, 0, 2, 3, 4, 5,
    // 6, 8, 9, 7, 10, 11, 12, that holds the object.
    void ClearAttachedEffect(const CGameObject* object);
    // The emblem window above the actor, on maps that show emblems.
    void MakeEmblemWnd();
    void RemoveEmblemWnd();

    // Whether the player's own poison (335) and blind (334) effects were
    // started by SetEffectStates; they outlive actors.
    inline static int32_t s_playerPoisonShown = 0;
    inline static int32_t s_playerBlindShown = 0;

protected:
    // Plays a state sound at the offset (dx, 0, dz) from the player.
    virtual void PlayStateSound(const char* waveName, float dx, float dz);

private:
    bool IsPlayerAccount() const;
    void PlayStateSoundNearPlayer(const char* waveName);
    void ApplyHiddenBit(bool set, bool announce);
    void ApplyCloakedBit(bool set);
    void ApplyInvisibleBit(bool set);
    void HideStateSprites();
    void ShowStateSprites();
    void ApplyCompanionBits(uint32_t oldEffectState);
    void ApplyRidingBits(uint32_t oldEffectState);
    void LeaveBodyState(int32_t bodyState);
    void EnterBodyState(int32_t bodyState, bool announce);
    void ApplyHealthState(bool announce);
    void AnnouncePoison(bool announce);
    void SetStateColor(uint8_t red, uint8_t green, uint8_t blue);
    void ClearRequestWait();
    void LaunchSightEffect(int32_t effectId);
    void LaunchEffectOnce(int32_t effectId);
    bool ShouldRestartHatEffect(int32_t effectId, bool on);

public:
    // ---- end of actor effect states ----
    // ---- Actor messages (CGameActorMessages.cpp) ----
    // The sprite-effect slots, in the order in which message 48 searches them.
    static constexpr std::array<int32_t, kAttachedEffectSlots> kSlotSearchOrder{1, 0, 2, 3,  4,  5, 6,
                                                                                8, 9, 7, 10, 11, 12};
    // The actor's messages: movement and appearance, life and colour, the
    // windows above the actor, sprite effects, owned effects and the level
    // aura. Every other id goes to the effect list's handler.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

private:
    bool HandleMoveMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                           intptr_t value4);
    bool HandleLifeMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3);
    bool HandleWindowMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3);
    bool HandleSpriteMessage(CGameObject* sender, int32_t message, intptr_t value1);
    bool HandleSlotMessage(int32_t message);
    void OnStandEntry(int32_t message, const STAND_ENTRY_INFO& entry, intptr_t appearKind);
    void OnMoveEntry(int32_t message, const MOVE_ENTRY_INFO& entry);
    void StartEntryMove(int32_t message, const MOVE_ENTRY_INFO& entry);
    void MoveByClient(int32_t destX, int32_t destY, int32_t cellTime, int32_t slide);
    void DashToCell(int32_t cellX, int32_t cellY);
    // The running effect 1140 of this actor moves to the cell, at the actor's height.
    void MoveFallenAngelTo(int32_t cellX, int32_t cellY);
    void OnDeathMessage();
    void ShowBalloon(const char* text, int32_t textColor);
    void ShowActorTitle(UIWindow*& window, int32_t buyingShop, intptr_t title);
    void ShowChatRoomTitle(intptr_t title);
    void ShowCastGauge(int32_t durationMs);
    void RemoveCastGauge();
    void ShowMonsterGauge(int32_t hp, int32_t maxHp, int32_t recreate);
    void PlaceTitle(UIWindow& window) const;
    bool IsShownToOthers() const;
    void ShowSlotEffect(int32_t slot, int32_t kind, int32_t visible);
    void RemoveSlotEffect(int32_t slot);
    CGameObject* MakeOwnedSpriteEffect(int32_t kind, int32_t visible);
    void AdoptOwnedObject(CGameObject* object);
    void OnOwnedObjectLeaving(CGameObject* object);
    void ShowEmotion(int32_t emotion);
    void ShowAura();
    void ShowCompanionSprite();
    void RemoveCompanionSprite();
    void ShowJobSprite();
    void RemoveEmotionSlot();
    void ShowLevelAura(int32_t message);
    void LaunchAuraEffect(int32_t effectId);
    void Revive();
    void Vanish();
    void StartAttackMotion();
    void Tint(int32_t red, int32_t green, int32_t blue);

public:
    // ---- end of actor messages ----

    // ---- Fields ----
    std::array<int32_t, 5> m_tetraBalls{};
    int32_t m_destCellX = 0;
    int32_t m_destCellY = 0;
    int32_t m_moveSpeed = 0;  // ms per cell
    int32_t m_stateActionStarted = 0;
    int32_t m_stateLocked = 0;
    int32_t m_processValue = 0;
    int32_t m_movePose = 0;
    UIWindow* m_emblemWnd = nullptr;
    UIWindow* m_wordWnd = nullptr;
    // The word value the server gave the actor; its word window shows while
    // it differs from the player's.
    uint8_t m_wordValue = 0;
    // The actor's second value (packet 0x02EF).
    uint16_t m_secondValue = 0;
    int16_t m_baseLevel = 0;
    CPathInfo m_path;
    uint32_t m_moveStartTime = 0;  // server ms
    uint8_t m_noTurn = 0;
    int32_t m_pathIndex = -1;
    float m_walkDistance = 0.0f;
    uint32_t m_lastProcessTime = 0;
    uint32_t m_lastServerTick = 0;
    uint32_t m_balloonTime = 0;
    int32_t m_targetId = 0;
    int32_t m_job = 0;
    int32_t m_sex = 0;
    UIWindow* m_balloonWnd = nullptr;
    UIWindow* m_chatRoomTitleWnd = nullptr;
    UIWindow* m_shopTitleWnd = nullptr;
    UIWindow* m_castGauge = nullptr;
    UIWindow* m_buyShopTitleWnd = nullptr;
    uint32_t m_holdFrameUntil = 0;
    uint32_t m_standTime = 0;
    uint32_t m_castEndTime = 0;
    uint32_t m_castStartTime = 0;
    int32_t m_balloonWidth = 0;
    int32_t m_balloonHeight = 0;
    int32_t m_areaWidth = 0;
    int32_t m_areaHeight = 0;
    int32_t m_entryValue = 0;
    int32_t m_diePending = 0;
    int32_t m_levelAuraShown = 0;
    uint8_t m_levelAuraMark = 0;
    int32_t m_bodyState = 0;
    uint32_t m_effectState = 0;
    int32_t m_healthState = 0;
    int32_t m_petAction = 0;
    int32_t m_riding = 0;
    float m_slideTargetX = 0.0f;
    float m_slideTargetZ = 0.0f;
    int32_t m_sightTimer = 3600;
    uint32_t m_fadeOutEnd = 0;
    int32_t m_grannyValue = 0;
    int32_t m_tracked = 0;
    int32_t m_guildId = 0;
    int32_t m_ownerValue = 0;
    int32_t m_msgEffectCount = 0;
    int32_t m_lastPlayerDamage = 0;
    int32_t m_status672Flag = 0;
    int32_t m_aura = 0;
    UIPcGage* m_hpGauge = nullptr;
    uint8_t m_status696Flag = 0;
    int32_t m_status696Value = 0;
    // The world whose actor list holds the actor, or null; set and cleared by the world.
    CWorld* m_listingWorld = nullptr;
    uint8_t m_objectType = 4;  // 4 ordinary, 7 pet, 8 homunculus, 9 mercenary, 10 fourth companion
    // The value Q of the first appear packet that carried one (0: none yet).
    uint8_t m_valueQ = 0;
    // Current and reserved command of the homunculus, then of the mercenary.
    std::array<AI_COMMAND, 4> m_aiCommands{};
    float m_attackFrame = -1.0f;
    std::array<CGameObject*, kAttachedEffectSlots> m_attachedEffects{};
    std::list<CGameObject*> m_ownedObjects;
    std::array<int32_t, 3> m_lookOverride{-1, -1, -1};
    int32_t m_disguiseJob = -1;
    int32_t m_lookLevel = 0;
    int32_t m_sphereKind = 0;
    int32_t m_sphereCount = 0;
    int32_t m_costume30 = 0;
    uint8_t m_isIllusion = 0;

    // ---- Keyed values and counted effects (the actor effect packets and
    // the skill effects set them) ----
    // Creates or updates the entry of `key` of the keyed value table.
    void SetAuxValue(int32_t key, int32_t low, int32_t high) { m_auxValues[key] = {low, high}; }
    // The first number of the entry of `key`; 0 when there is none.
    int32_t GetAuxValue(int32_t key) const {
        const auto found = m_auxValues.find(key);
        return found != m_auxValues.end() ? found->second.first : 0;
    }
    // The count of the counted effect of `kind` that the server last gave.
    void SetCountedEffect(int32_t kind, int32_t count) { m_countedEffects[kind] = count; }
    std::map<int32_t, std::pair<int32_t, int32_t>> m_auxValues;
    std::map<int32_t, int32_t> m_countedEffects;
    // How often effect 568 was launched on a homunculus.
    int32_t m_effect568Count = 0;
    // ---- end of the keyed values and counted effects ----

    // ---- Layer drawing services (stand-ins: the character drawing fills
    // these hooks; here they draw the plain layers) ----
    uint32_t m_gid = 0;      // the character id
    int32_t m_headTurn = 0;  // 0, 1 or 2
    int32_t m_robe = 0;
    uint8_t m_isHelmRobe = 0;     // set with m_robe from the script "IsHelmRobe"
    int32_t m_garmentOption = 0;  // 1 hides the weapon layers
    int32_t m_headPalette = 0;
    std::string m_headPaletteName;
    std::string m_imfName;  // the layer-priority file
    float m_zoomFactor = 1.0f;
    CActRes* m_mountAct = nullptr;  // the mount's action resource, null without a mount
    // Set by the layered drawing when a drawn layer carries a sound event; played and cleared per frame.
    int32_t m_layerSoundPending = 0;
    std::array<char, 128> m_layerSoundName{};
    uint8_t m_layersDrawn = 0;

    CSprRes* GetLayerSpr(int32_t kind) const;
    CActRes* GetLayerAct(int32_t kind) const;
    void SetLayer(int32_t kind, CSprRes* spr, CActRes* act);
    // The body of a disguised actor in place of its layers, from drawing slot `slot` on.
    virtual void DrawDisguisedBody(const C3dMatrix& viewMatrix, int32_t slot, const C3dVector& viewPos,
                                   float screenX, float screenY, float layerScale, float spriteZoom,
                                   float invW);
    virtual void DrawRobe(int32_t phase, const C3dMatrix& viewMatrix, int32_t* drawnCount,
                          const C3dVector& viewPos, float screenX, float screenY, float layerScale,
                          float spriteZoom, float invW);
    virtual void ApplySizeStates(float* scale);
    virtual const CMotion* PickLayerMotion(int32_t kind, const CActRes* act, int32_t* altAction,
                                           int32_t* altMotion, bool* useAlt);
    virtual void ApplySwayOffset(int32_t kind, int32_t* x, int32_t* y, int32_t* headX, int32_t* headY);
    // Writes the quad's two depths A (bottom) and B (top) with the bias that
    // keeps headgears (layers 2, 3, 4 and 8) and the other layers (0, 1, 5, 6
    // and 7) in front of the head; the biases grow while the camera is near.
    virtual void ApplyHeadgearDepth(int32_t kind, ScreenQuad& quad, float depthA, float depthB);
    virtual void ApplyLayerDepth(int32_t kind, ScreenQuad& quad, float depthA, float depthB);
    // The draw effects of one clip of a layer; may change the quad and the render mode.
    virtual void DrawLayerEffects(ScreenQuad& quad, const CSprClip& clip, int32_t kind,
                                  const uint32_t* palette, uint32_t* renderMode, int32_t offsetX,
                                  int32_t offsetY);
    // The flash and tints drawn over a layer quad after it.
    virtual void DrawStateOverlays(const ScreenQuad& quad, const uint32_t* palette);
    virtual bool UsesMountHeadOffset(int32_t kind) const;
    // The vertical difference between the first attach point of the mount's
    // motion (at the actor's action and frame) and that of the head motion
    // when their attrs agree; 0 without a mount or a matching point.
    virtual int32_t GetMountHeadOffsetY(const CMotion& headMotion) const;
    // The first attach point's y in `from` less that in `to` when both
    // motions have one and the two share attr; else 0.
    static int32_t FirstAnchorYDifference(const CMotion& from, const CMotion& to);
    const LayerDrawParam& GetPickRect() const { return m_pickRect; }
    bool HasPickRect() const { return m_hasPickRect; }
    // ---- end of the layer drawing services ----

private:
    // ---- Actor states and motion (CGameActorStates.cpp) ----
    void EnterState(int32_t state, int32_t action);
    void EnterAttack(int32_t action);
    void StartStateSequence(int32_t state, int32_t action);
    void ReplacePoseEffects(int32_t effectId);
    bool ProcessWalk(uint32_t serverNow);
    bool ProcessDeath();
    void TalkWhileStanding(uint32_t now);
    bool ProcessSlide(uint32_t now);
    void ProcessCast(uint32_t now);
    void FaceTargetWhileCasting(uint32_t now);
    // ---- end of actor states and motion ----

    // Body reload after a look change.
    void ReloadLookBody(int32_t value);

    std::array<CSprRes*, LAYER_COUNT> m_layerSpr{};
    std::array<CActRes*, LAYER_COUNT> m_layerAct{};
    LayerDrawParam m_pickRect;
    bool m_hasPickRect = false;

    // ---- Illusion spawn (CGameActorMessages.cpp) ----
public:
    // The look and place of a character illusion that a skill object asks for.
    struct IllusionSpawn {
        int32_t sex = 0;
        int32_t job = 0;
        int32_t head = 0;
        int32_t bodyPalette = 0;
        int32_t headPalette = 0;
        int32_t costume = 0;
        C3dVector pos;
        int32_t alpha = -1;  // -1 keeps the copy opaque
    };
    // Dresses a temporary character with the record's look, adds an
    // illusion of it at the record's place to the world's actors (white,
    // with the record's alpha) and returns it; null without a world.
    static CGameActor* SpawnIllusionOf(const IllusionSpawn& record);
    // ---- end of the illusion spawn ----
    // ---- Hits, overlays and actions (CGameActorHits.cpp,
    // CGameActorOverlays.cpp, CGameActorActions.cpp) ----
public:
    // Places the chat balloon (removing it 5 s after it was shown), the
    // titles and the cast gauge at the last screen position. Once per frame.
    void PlaceOverheadWindows();
    // Shows, hides and places the hit-point gauge. Once per frame.
    void PlaceHpGauge();
    // Sends every due record of the hit queue to this actor as its message
    // and writes the battle-log lines of the hits that damage. Once per frame.
    void DeliverDueHits();
    bool HasQueuedHits() const { return !m_hitQueue.empty(); }
    // The HP pair the actor's gauge shows, read by the party windows; -1
    // without a gauge. A player character's gauge is its own (CPc).
    virtual int32_t GetGaugeHp() const;
    virtual int32_t GetGaugeMaxHp() const;
    // Makes the digit objects of a floating number over the actor.
    void ShowNumber(int32_t value, uint32_t colour, int32_t sizeKind);
    // Message 11: an attack, a pick-up, sitting down or standing up.
    void OnAct(const ACTSTRUCT& act);
    // Message 37: a skill used on a target.
    void OnSkillAct(const SKILL_ACT_INFO& act);
    // Message 38: a skill used on a ground cell.
    void OnGroundSkill(const GROUND_SKILL_INFO& info);
    // Skills whose hits are queued by the skill's own effects, not by the act.
    static bool IsLateHitSkill(int32_t skillId);
    // attackFrame x motionSpeed x 24 ms (0 before an attack frame is
    // known), with `withJobAddition` plus 192 ms for display jobs 1016 and 1420.
    uint32_t GetAttackDelay(bool withJobAddition) const;

    // Copies of the queued hit records, in arrival order.
    std::list<HIT_RECORD> m_hitQueue;
    // Set when the next attack starts with effect 131.
    int32_t m_attackEffectPending = 0;
    // The owned number objects of size kind 22 (running totals), which a
    // newer total replaces.
    std::vector<CGameObject*> m_totalNumbers;

private:
    bool HandleHitMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3);
    void QueueHit(HIT_RECORD& record, int32_t runningTotal, int32_t totalMessage);
    void ShowHit(int32_t message, const HIT_RECORD& record);
    void PlayHitSound(int32_t message, const HIT_RECORD& record, const CGameActor* attacker, int64_t weapons);
    void LaunchHitEffect(int32_t effectId, const CGameActor* attacker, bool second);
    void ShowHitNumber(int32_t message, const HIT_RECORD& record, int32_t damage, bool negative);
    void ReactToHit(int32_t message, const HIT_RECORD& record);
    void ShowMiss(int32_t message, const CGameActor* attacker);
    void OnDamageNumber(int32_t value, uint32_t colour, int32_t sizeKind);
    void OnMissSprite(uint32_t colour);
    void RemoveTotalNumbers();
    void WriteBattleLog(const HIT_RECORD& record);
    void LaunchGroundSkillEffects(const GROUND_SKILL_INFO& info, const C3dVector& point);
    void ApplySkillMotion(int32_t skillId, const C3dVector& aim);
    // ---- end of hits, overlays and actions ----
    // ---- Homunculus and mercenary AI (CGameActorAI.cpp) ----
public:
    // The actor message sent to itself after every AI script load attempt.
    static constexpr int32_t kMsgAIScriptLoaded = 34;
    // The per-frame step of the AI of the player's homunculus or mercenary
    // when this actor is one: makes the host on the first frame, loads the
    // script (the user's copy while the custom switch is on) when the host
    // has no state, and runs it otherwise. Nothing for other actors.
    void ProcessUnitAI();
    // The hosts of kind 0 (homunculus) and 1 (mercenary); they close their
    // script states when the actor goes.
    std::array<std::shared_ptr<CMercenaryAI>, 2> m_aiHosts;
    // ---- end of the homunculus and mercenary AI ----
    // ---- Status visuals (CGameActorStatusVisuals.cpp) ----
public:
    // Message 110: shows or ends what status `status` looks like on the
    // actor (owned and manager effects, colours, states, look overrides,
    // riding) for `onValue` (0 off), with the status's values `value` and
    // `value2`. Ids outside 2..1167 and unlisted ids do nothing.
    void ApplyStatusVisual(int32_t status, int32_t onValue, int32_t value, int32_t value2);

protected:
    // Plays a status sound at (x, y, z) relative to the player.
    virtual void PlayStatusSound(const char* waveName, float x, float y, float z);

private:
    bool ApplyTableStatus(int32_t status, bool on, int32_t value);
    bool ApplyManagerStatus(int32_t status, bool on);
    bool ApplyExactOnStatus(int32_t status, int32_t onValue, int32_t value);
    bool ApplyLookStatus(int32_t status, bool on, int32_t value);
    bool ApplyPlayerStatus(int32_t status, bool on, int32_t value);
    bool ApplyOwnStatus(int32_t status, bool on, int32_t value2);
    void ApplyResolvedStatus(int32_t status, bool on, int32_t onValue, int32_t value);
    void ApplyResolvedOnSelf(int32_t status, bool on, int32_t onValue, int32_t value);
    void ApplyMarkStatus(bool on);
    void ApplyBlindLevel(int32_t level);
    void ApplyStillStatus(bool on);
    void ApplyRidingSwitch(bool on);
    void ApplyAuraStatus(bool on, int32_t value);
    void ApplyCostumeStatus(int32_t value);
    void ApplyLevelEffectStatus(int32_t onValue, int32_t value);
    // Owned effects: every instance present ends; one instance ends; one
    // ends without a test, with or without this actor as the sender.
    void RemoveAllEffects(int32_t effectId);
    void RemoveOneEffect(int32_t effectId);
    void DropEffect(int32_t effectId, bool fromSelf = false);
    int32_t CountOwnedEffects(int32_t effectId) const;
    // A copy of effect `effectId` with colour message 44 (a, b, 0).
    void LaunchColouredEffect(int32_t effectId, int32_t first, int32_t second);
    // Manager effects for this actor's id, at the zero point or at the actor.
    void StartManagerEffect(int32_t effectId, bool atActor);
    void StopManagerEffect(int32_t effectId);
    bool IsManagerEffectRunning(int32_t effectId) const;
    void PlayStatusSoundAtActor(const char* waveName);
    // ---- end of status visuals ----
};

// The riding form of a job for an effect-state word, as the packets give it.
int32_t MountedJobFor(int32_t job, uint32_t stateWord);
// The base job of a riding form; other jobs unchanged.
int32_t BaseJobOfRidingForm(int32_t job);
// Jobs 1001..3998 and 20021..31999.
bool IsMonsterJob(int32_t job);
// A player-character job.
bool IsCharacterLookJob(int32_t job);

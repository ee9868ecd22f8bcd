#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"

class CGameObject;
class UIPcGage;
struct MOVE_ENTRY_INFO;
struct STAND_ENTRY_INFO;

// The longest attack motion in ms that SetAttackMotion lets through (weapons
// of class 11 excepted).
inline int32_t g_attackMotionCap = 432;

// A player character: every character drawn from the nine picture layers of
// its look (body, hair, three headgears, weapon, weapon glow, shield and the
// robe drawn as an accessory). The look setters turn the server's look values
// into one action and one sprite resource per layer and keep the names of the
// palettes and of the layer-order file; the entry messages place and dress the
// character; ChangeState adds the stance, seated and pose states, the second
// attack motion of some mounts and the arrows of ranged attacks.
//
// Fields that the layer drawing already reads from CGameActor are used from
// there: m_imfName, m_headPalette, m_headPaletteName, m_robe and m_isHelmRobe.
// The body palette is CRenderObject's m_paletteNo and m_paletteName.
class CPc : public CGameActor {
public:
    // The actor messages a character handles itself.
    static constexpr int32_t kMsgStandEntryUpdate = 3;
    static constexpr int32_t kMsgStandEntry = 4;
    static constexpr int32_t kMsgMoveEntry = 5;
    static constexpr int32_t kMsgMoveEntryFromSource = 6;
    static constexpr int32_t kMsgShowGauge = 34;
    static constexpr int32_t kMsgRemoveGauge = 35;
    static constexpr int32_t kMsgIgnored = 77;
    static constexpr int32_t kMsgTurnHead = 100;
    static constexpr int32_t kMsgReloadLook = 105;
    static constexpr int32_t kMsgReloadLook2 = 106;
    static constexpr int32_t kMsgRank = 114;
    static constexpr int32_t kMsgStandEntryEx = 121;
    static constexpr int32_t kMsgMoveEntryFromSourceEx = 122;
    static constexpr int32_t kMsgMoveEntryEx = 123;
    static constexpr int32_t kMsgStandEntryUpdateEx = 124;
    static constexpr int32_t kMsgReloadLook3 = 136;

    CPc();
    ~CPc() override;

    // ---- Virtual operations (CPcStates.cpp: the frame, messages and states) ----
    // One frame: the actor's timers and windows, the gauge, the colour flash,
    // the state step, the frame and layer sounds and the disguise and
    // homunculus markers; false asks the owner to remove the character.
    bool OnProcess() override;
    // The entry, gauge, head, look reload and rank messages; every other
    // message goes to the actor's handler.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // Draws the character's layers with the view matrix.
    void Render(const C3dMatrix& viewMatrix) override;
    bool ProcessState() override;
    void ChangeState(int32_t state, int32_t flag) override;

    // ---- Layer drawing (CPcDrawing.cpp) ----
    // The trail of a moving character, mode 1 (period 12) or mode 2 (period
    // 7): on the steps P and 2P of its counter, when the character moved since
    // the last mark, a trail effect is placed where it stands, turned to its heading.
    void DropTrailEffect(int32_t mode);
    // The robe's pass 0 (behind, before any layer) or 1 (on top, right after
    // the body), whichever the data scripts choose; the other pass only
    // advances the drawing-slot counter.
    void DrawRobe(int32_t phase, const C3dMatrix& viewMatrix, int32_t* drawnCount, const C3dVector& viewPos,
                  float screenX, float screenY, float layerScale, float spriteZoom, float invW) override;
    // The motion a layer shows: for the head and headgears (layers 1-4) of a
    // rider of the riding jobs out of the saddle, some attack frames turn the
    // head with a stand action (then the substitute is reported through the
    // alt outputs); otherwise the current action and frame.
    const CMotion* PickLayerMotion(int32_t kind, const CActRes* act, int32_t* altAction, int32_t* altMotion,
                                   bool* useAlt) override;
    // The body of a disguised character (layer 0 holds the monster sprite):
    // the monster's dead or locked pose at its last frame, each clip drawn
    // like a layer clip. Nothing while not disguised.
    void DrawDisguisedBody(const C3dMatrix& viewMatrix, int32_t slot, const C3dVector& viewPos, float screenX,
                           float screenY, float layerScale, float spriteZoom, float invW) override;
    // The second-outfit operators' body: every clip of layer 0 as one sprite,
    // each clip in front of the one before.
    void DrawSingleBody(const C3dMatrix& viewMatrix);
    // The draw effects of one clip of layer `kind` (blend, pulse, tinted
    // copies, after-images, rings, fade, rise, sink and the rotated shadow);
    // may move and recolour the quad and change the render mode.
    void DrawLayerEffects(ScreenQuad& quad, const CSprClip& clip, int32_t kind, const uint32_t* palette,
                          uint32_t* renderMode, int32_t offsetX, int32_t offsetY) override;
    // A headgear left out of the riding pose sits on the unmounted body.
    bool UsesMountHeadOffset(int32_t kind) const override;
    int32_t GetMountHeadOffsetY(const CMotion& headMotion) const override;
    // True when the headgear of layer 2, 3 or 4 is left out of a mounted
    // character's standing, walking, seated or dead pose.
    bool IsIgnoredRidingState(int32_t kind) const;
    // How far the first anchor of the unmounted body (the body of the
    // character's job out of the saddle, at the current action and frame)
    // lies below that of `motion`; 0 without such a body or matching anchors.
    int32_t GetUnmountedAnchorOffset(const CMotion& motion) const;
    // ---- end of layer drawing ----

    // ---- Look setters (CPc.cpp) ----
    void SetLook(int32_t job, int32_t sex, int32_t head, int32_t weapon, int32_t leftHand,
                 int32_t headgearBottom, int32_t headgearTop, int32_t headgearMid, int32_t shield,
                 int32_t headPalette, int32_t bodyPalette) override;
    void SetLookEx(int32_t job, int32_t sex, int32_t head, int32_t weapon, int32_t leftHand,
                   int32_t headgearBottom, int32_t headgearTop, int32_t headgearMid, int32_t headPalette,
                   int32_t bodyPalette, int32_t effectState) override;
    void SetBodyByJob(int32_t job) override;
    void SetHead(int32_t head) override;
    void SetWeaponLook(int32_t weapon, int32_t leftHand) override;
    void SetWeapon(int32_t weapon, int32_t leftHand) override;
    void SetHeadgearBottom(int32_t id) override;
    void SetHeadgearTop(int32_t id) override;
    void SetHeadgearMid(int32_t id) override;
    void SetShield(int32_t id) override;
    void SetLookValue(int32_t value) override;
    void RefreshImfName() override;
    void RefreshHairPaletteName() override;
    void RefreshBodyPaletteName() override;
    void SetBodyPalette(int32_t palette) override;
    void SetHeadPalette(int32_t palette) override;
    // The weapon in the low and the left-hand item in the high 32 bits.
    int64_t GetWeaponPair() override;
    void SetAttackMotion(int32_t milliseconds) override;
    void SetMarkValue(int32_t value) override;
    void SetMarkValues(int32_t value, int32_t second) override;
    void SetRobe(int32_t robe, int32_t skip) override;
    void SetCostume(int32_t costume, int32_t reload) override;
    void SetRiding(int32_t riding) override;
    int32_t GetMountStyle() const override;
    void SetMountStyle(int32_t style) override;
    bool GetSkipArrow() override;
    void SetSkipArrow(bool skip) override;
    // The HP pair of the gauge under the character (message 34: a party
    // member's HP), else the actor's own health gauge.
    int32_t GetGaugeHp() const override;
    int32_t GetGaugeMaxHp() const override;
    void ReloadHeadgearMid() override;

    // ---- Layers ----
    // The names of the nine layers' resources in layer order ("" for an empty layer).
    std::vector<std::string> GetLayerActNames() const;
    std::vector<std::string> GetLayerSprNames() const;
    // Loads every layer from nine names (missing names leave their layers empty).
    void LoadLayerActs(const std::vector<std::string>& names);
    void LoadLayerSprs(const std::vector<std::string>& names);
    // Replaces one layer's resource by the named one; an operator account
    // wears the operator body and sword instead. Nothing for i outside 0..8.
    void SetLayerAct(int32_t layer, const std::string& name);
    void SetLayerSpr(int32_t layer, const std::string& name);
    // The weapon view type of a right- and left-hand item pair.
    static int32_t GetDualWieldType(int32_t weapon, int32_t leftHand);
    // A weapon class corrected for the display job.
    int32_t AdjustWeaponClass(int32_t weaponClass) const;

    // ---- Fields ----
    CGameObject* m_disguiseMarker = nullptr;  // also in the owned-object list
    int32_t m_markValue = 0;
    int32_t m_markFlags = 0;
    int32_t m_effectFlags = 0;
    int32_t m_headDir = 0;  // the stand frame shown while standing
    int32_t m_head = 0;     // hair style
    int32_t m_weapon = 0;
    int32_t m_leftHand = 0;
    int32_t m_headgearBottom = 0;
    int32_t m_headgearTop = 0;
    int32_t m_headgearMid = 0;
    int32_t m_shield = 0;
    int32_t m_lookValue = 0;
    int32_t m_trailStep = 0;      // step counter of the trail, 1 .. twice the period
    C3dVector m_trailLast;        // where the character stood when the last trail mark was checked
    int32_t m_altRender = 0;      // non-zero: drawn as a plain actor sprite
    UIPcGage* m_gauge = nullptr;  // owned by the window manager once added
    int32_t m_rankNumber = 0;
    int32_t m_rankTotal = 0;
    std::vector<CSprRes*> m_layerSpr;  // one use held of each
    std::vector<CActRes*> m_layerAct;  // one use held of each
    int32_t m_charId = 0;
    int32_t m_costume = 0;
    int32_t m_lookJob = 0;  // the job as the look gives it
    uint8_t m_attackStyleFlag = 0;
    int32_t m_mountStyle = 0;
    uint8_t m_skipNextArrow = 0;
    // Flips with every weapon clip drawn under draw flag 0x4: every second one is copied.
    uint8_t m_blendCopyCall = 0;
    // Set once a full-look entry packet described the character.
    uint8_t m_lookEntry = 0;

private:
    // ---- Look (CPc.cpp) ----
    // The look values that both look setters store before loading layers.
    void StoreLookValues(int32_t job, int32_t sex, int32_t head, int32_t weapon, int32_t leftHand,
                         int32_t headgearBottom, int32_t headgearTop, int32_t headgearMid,
                         int32_t headPalette);
    // The name a layer loads: the given one, or the operator outfit's.
    std::string LayerNameFor(int32_t layer, const std::string& name, const char* extension) const;
    void LoadLayer(int32_t layer, const std::string& actName, const std::string& sprName);
    void LoadHeadgear(int32_t layer, int32_t id);
    void LoadWeaponLayer(int32_t job, int32_t weapon, int32_t classNumber);
    void LoadGlowLayer(int32_t job, int32_t weapon, int32_t classNumber, int32_t glowKind);
    void LoadMachineGlowLayer(int32_t job);
    void SetSingleWeapon(int32_t job);
    void SetDualWeapons(int32_t job);
    // The display job that a look's effect-state word gives for the job.
    int32_t LookDisplayJob(int32_t job, uint32_t effectState) const;
    // Riding or a costume: the weapon and shield layers stay as they are.
    bool KeepsWeaponLayers(uint32_t effectState) const;
    // True for the operator accounts that wear the second outfit.
    bool WearsSecondOutfit() const;
    // The weapon's class: a view number (105 or less) is its own class.
    static int32_t WeaponClassOf(int32_t weapon);

    // ---- Layer drawing (CPcDrawing.cpp) ----
    // With the player's silhouette status, a character not both visible and
    // shown (and not in effect state 6) is drawn black without draw effects.
    bool ShowsSilhouette() const;

    // ---- Frame, messages and states (CPcStates.cpp) ----
    template <typename Entry>
    void ApplyEntryLook(const Entry& entry, bool extended);
    template <typename Entry>
    void ApplyEntryStates(const Entry& entry);
    void HandleStandEntry(int32_t message, const STAND_ENTRY_INFO& entry, intptr_t appearKind);
    void HandleMoveEntry(int32_t message, const MOVE_ENTRY_INFO& entry);
    void ShowGauge(int32_t value, int32_t maximum);
    void RemoveGauge();
    void PlaceGauge();
    void ReloadLook();
    void StepColorFlash(uint32_t now);
    void PlayLayerSound();
    void UpdateDisguiseMarker();
    void UpdateHomunculusMarker();
    // The character action (x 8) of a state.
    int32_t CharacterStateAction(int32_t state) const;
    void EnterStand(int32_t flag, int32_t previousState);
    void EnterAttack(int32_t state, int32_t flag);
    void EnterPose();
    // Launches an arrow at the target that lands at the attack frame, and
    // moves the attack frame on by the arrow's flight.
    void LaunchArrow(int32_t value);
    void AdvanceAttackFrameByArrow();

    std::vector<std::string> m_layerSprNames;
    std::vector<std::string> m_layerActNames;

    // ---- Copies of a character ----
public:
    // True for the operator accounts that wear the second outfit; the
    // copies of such a character draw its single body.
    bool IsSecondOutfitCharacter() const { return WearsSecondOutfit(); }
    // ---- end of the copies of a character ----
};

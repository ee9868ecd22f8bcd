#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "3dlib/C3dMath.h"
#include "actor/CGameObject.h"
#include "resource/AniClipLayer.h"

class CAbleToMakeEffect;
class CEffectPrim;
class CEZeffectRes;

// A numbered skill effect played on an object that can own effects. The
// owner launches it (CAbleToMakeEffect::LaunchEffect, which calls Init) and
// keeps it in its effect list; the effect tells the owner by message 23 when
// it goes, and the owner tells it by message 24 when the owner goes. The
// world processes it once per frame until OnProcess returns false.
//
// Each frame runs the script of the effect id, which launches primitives
// (LaunchPrim) and steps the effect's ".str" clip. The effect keeps a list of
// its live primitives: a primitive tells the effect by message 25 when it
// goes, and the effect tells its primitives by message 24 when it goes.
//
// The fields are public: the scripts read and write them directly.
class CMorEffect : public CGameObject {
public:
    // The first value points to three floats that become m_param; the second,
    // when not zero, to three floats that become m_param2.
    static constexpr int32_t kMsgSetParams = 14;
    static constexpr int32_t kMsgLeaving = 23;
    static constexpr int32_t kMsgOwnerGone = 24;
    // From a primitive: value 0, the sender is gone; any other value, every
    // primitive of the effect is told that the effect is gone.
    static constexpr int32_t kMsgPrimGone = 25;
    // The first value is the level (at most kMaxLevel); 0xFFFF and 0xFFFE
    // are markers that the scripts of some ids read from the show values.
    static constexpr int32_t kMsgSetShowValues = 44;
    // The first value points to four 32-bit values that become m_auxValue.
    static constexpr int32_t kMsgSetAuxValues = 46;
    // The first value becomes the duration.
    static constexpr int32_t kMsgSetValue = 80;
    // The first three values become m_msgValue.
    static constexpr int32_t kMsgSetMsgValues = 127;
    static constexpr int32_t kMsgLastPrimValue = 143;

    static constexpr int32_t kMaxLevel = 50;
    static constexpr int32_t kMaxClipLayers = 128;
    // The duration of an effect id past the end of the duration table: such
    // an id has no script, so there is nothing to play beyond one frame.
    static constexpr int32_t kUnlistedEffectDuration = 1;

    CMorEffect() = default;
    // Tells its live primitives that it is gone, then a remaining owner that
    // it leaves, then gives back its use of the clip.
    ~CMorEffect() override;

    // Sets the effect up for `effectId` on `owner`: it stands at the owner,
    // faces the owner's way, takes the duration of its id, keeps the offset
    // in m_param and loads the clip of its id, if any.
    void Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset);

    // A new primitive of `primId` owned by this effect at the launch offset,
    // listed here and in the world's object list, which owns it; null when
    // it cannot be made or there is no world.
    CEffectPrim* LaunchPrim(int32_t primId, float x, float y, float z);
    const std::list<CEffectPrim*>& GetPrimList() const { return m_primList; }

    // One frame: false ends the effect (no owner, the script stopped, an
    // invalid id, or the frame counter reached the duration).
    bool OnProcess() override;

    // Plays the clip again from its first key; without a clip only the
    // counters start again.
    void RestartStrClip();

    // The effect messages (see the kMsg constants); other ids are ignored.
    virtual void OnEffectMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t value3);
    // Hands every message to OnEffectMsg.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    // The frame count at which the effect ends. A holder keeps an effect
    // running by moving it later.
    virtual int32_t GetDuration() const { return m_duration; }
    virtual void SetDuration(int32_t frames) { m_duration = frames; }

    int32_t GetEffectId() const { return m_effectId; }
    CAbleToMakeEffect* GetOwner() const { return m_owner; }
    // The launch offset given to Init.
    const C3dVector& GetOffset() const { return m_offset; }
    bool GetForceRender() const { return m_forceRender != 0; }
    void SetForceRender(bool forceRender) { m_forceRender = forceRender ? 1 : 0; }
    // The value last handed over by message 80.
    intptr_t GetValue() const { return m_value; }
    // The values last handed over by message 44.
    intptr_t GetShowValue1() const { return m_showValue1; }
    intptr_t GetShowValue2() const { return m_showValue2; }

    // Invalid effect ids are reported once per id while the program runs;
    // this forgets the reports made so far.
    static void ForgetInvalidIdReports();

    // ---- Script routines: casting circles; ground rings, walls and marks ----
    // (defined in src/effect/script/CastingCircleRoutines.cpp and GroundMarkRoutines.cpp)

    // Plays `waveName` at the effect's place relative to the player.
    void PlayScriptSound(const char* waveName) const;
    // The ring circle under a caster: primitive 23 (25 for kind 33) with the
    // texture, living as long as the effect, which lives at least 70 frames.
    void LaunchCastingCircle(const char* textureName, uint8_t kind);
    // Follows the owner; at frame 0 a spell ring (primitive 30) whose four
    // layers start from `baseAlpha`; the effect lives at least 56 frames.
    void LaunchSpellRing(int32_t baseAlpha, const char* textureName, uint8_t kind);
    // Casting circles that follow the caster, with the casting sound.
    void BeginSpellBlue();
    void BeginSpellYellow();
    void BeginSpellGreen();
    void BeginSpellYellow2();
    void BeginSpellWhiteRings();
    void BeginSpellViolet();
    void BeginSpellYellow3();
    void BeginSpellYellowRings();
    void BeginSpellEarthDrive();
    // Circles that stay where the effect started, without sound.
    void CastRingBlack();
    void CastRingRed();
    void CastRingBlue();
    void CastRingYellow();
    void CastRingJadu();
    void CastRingBrown();
    void CastRingWhite();
    void CastRingPurple();

    // The owner's facing as whole degrees 0..359 for the ground scripts.
    int32_t GroundFacingAngle() const;
    // A box of four glass quads around the owner; false once the frame
    // counter equals the duration.
    bool GlassWall();
    void GreenBars();
    void VioletBars();
    void BlueRingBurst();
    void BlueRings();
    void FlameRings(uint8_t variant);
    void Curse();
    void FireIvy();
    // A shrinking sight on the ground under the owner.
    void LockOn();
    bool KingsGrace();
    void GroundFlash(uint8_t variant);
    void BigExplosion();

    // ---- Script routines: sprite particles; healing, poison and hit particles ----
    // (defined in src/effect/script/SpriteParticleRoutines.cpp and HealHitRoutines.cpp)
    // Sprite particles. Those without a result let the duration end the effect.
    void Aqua();
    // False when the frame counter has reached the duration.
    bool Aspersio();
    void ChristmasSprite();
    void FloatingLights();
    void DarkBreath();
    void ChimneySmoke();
    // `count` streaks toward the point m_param, fanned out about their path.
    void RedStreaks(int32_t count);
    void BlueStreaks();
    // True while the frame counter is below 100.
    bool Coins();
    void FadingMote();
    // Healing, poison and hit particles; the duration ends the effect.
    void Detoxication();
    void EnchantPoison();
    // Variant 0 plays its sounds and spreads particles every 5 frames; any
    // other variant is silent and spreads smaller ones every 9 frames.
    void PoisonAttack(uint8_t variant);
    void HealSmall();
    void Heal();
    void HitRing();

    // ---- Script routines: buff glows, flashes and sparks; fire bolts and blasts ----
    // (defined in src/effect/script/BuffGlowRoutines.cpp and FireBlastRoutines.cpp)
    // Each runs one frame of its effect at m_stateCnt.
    void Blessing();
    void BlitzBeat();
    void RisingLights();
    void DecAgility();
    void Endure();
    void AdrenalineRush();
    void Bash();
    void Flasher();
    void FireArrow();
    void FireBall();
    void FireBallTriple();
    void NapalmBeat();
    void FireRing();
    // False from frame 300 on: the effect ends.
    bool DoubleBlast();
    void MagnumBreak();
    void IceBurst();

    // ---- Script routines: ice and stone spikes; owner tints and after-images ----
    // (defined in src/effect/script/SpikeRoutines.cpp and OwnerTintRoutines.cpp)
    // Spikes of primitive 9 rising out of the ground. Each runs once per
    // frame; the dispatch ends the effect at m_duration.
    // A burst of eight ice shards at frame 0.
    void FrostBurst();
    // A wall of three stone blocks at frame 0; the effect lasts 9999 frames.
    void IceWall();
    // A central spike and six outer ones at frame 0: variant 0 stone,
    // variant 2 ice.
    void EarthSpike(int32_t variant);
    // One ice spike per frame at a point walking from the effect toward
    // m_param (2 units a frame) until it arrives; variant 3 glows blue.
    void IceTrail(int32_t variant);
    // One stone spike every third frame at a walking point, as IceTrail.
    void FrostDiver();
    // Three stone spikes at frame 0; the effect lasts 1000 frames.
    void StoneTrio();
    // A field of 25 stone spikes at frame 0 that rise and sink again; the
    // effect follows its owner and lasts 50 frames longer.
    void StoneField();

    // Owner tints and copies of the owner. For these effects m_pos holds the
    // colour levels red, green and blue (or -1 / -2 in x as markers). The
    // copies are actors appended to the world's object list, which owns them.
    // Tints the owner and leaves fading after-images every fifth frame.
    void TintAfterimages();
    // Tints the owner and leaves one illusion copy at frame 0.
    void HalluImage();
    // Tints the owner (with a status colour) and leaves red after-images.
    void HalluImage2();
    // As HalluImage, with a copy every 20th frame that is an NPC copy for an
    // owner whose display job is not a player job.
    void HalluImageNpc();
    // Tints the owner yellow and every fifth frame leaves a copy at the chase
    // point m_param, which then moves half the way to the owner.
    void AfterimageChase();

    // ---- Fields (public: the scripts and the primitives use them directly) ----
    C3dVector m_pos;                       // where the effect stands: its owner's position at Init
    CAbleToMakeEffect* m_owner = nullptr;  // null once the owner is gone
    std::array<int32_t, 4> m_auxValue{};   // message 46
    float m_dirAngle = 0.0f;               // the owner's facing at Init, degrees
    float m_pitchAngle = 0.0f;
    C3dVector m_screenPos;  // the owner's position on the screen (x, y pixels, z depth)
    int32_t m_hasClipOffset = 0;
    int32_t m_effectId = 0;
    int32_t m_spanUnit = 1;  // 20-frame bursts of the yellow ring sparks
    int32_t m_hitFlag = 0;   // set to 1 by a primitive of the effect that hit its mark
    int32_t m_level = 0;     // message 44, at most kMaxLevel
    int32_t m_stateCnt = 0;  // frames processed so far
    int32_t m_duration = 0;  // the effect ends when m_stateCnt reaches it
    C3dVector m_param;       // the launch offset, or the first vector of message 14
    C3dVector m_param2;      // the second vector of message 14
    C3dVector m_param3;
    std::list<CEffectPrim*> m_primList;  // the live primitives it launched (not owned)
    CEZeffectRes* m_strRes = nullptr;    // the clip resource; the effect holds one use of it
    CEZeffectRes* m_strClip = nullptr;   // the clip played (the resource's clip data)
    std::array<AniClipKey, kMaxClipLayers> m_layerState{};  // per layer: the interpolated key
    int32_t m_strDoneLayers = 0;                            // layers that reached their last key in this play
    int32_t m_strLayerCount = 0;                            // layers that must finish for the play to end
    std::array<uint8_t, kMaxClipLayers> m_strLayerDrawn{};  // per layer: drawn this frame
    std::array<int32_t, kMaxClipLayers> m_strKeyIdx{};      // per layer: current key, -1 finished
    int32_t m_strPlayCnt = 0;                               // finished plays
    int32_t m_strRepeat = 0;                                // extra plays allowed
    CEffectPrim* m_lastPrim = nullptr;  // the primitive a script launched last (not owned)
    // Colour overrides (red, green, blue) of the primitives' quads; -1 keeps the colour.
    std::array<int32_t, 3> m_msgValue{-1, -1, -1};
    uint8_t m_forceRender = 0;  // shown even while effects are switched off

protected:
    // The scripts of the three id ranges; each returns false when its script
    // ends the effect, true to go on to the frame counter.
    // Ids 0 to 490 apart from 300 to 373.
    virtual bool ProcessMainTable();
    // Ids 300 to 373.
    virtual bool ProcessMidRange();
    // Ids 491 and above.
    virtual bool ProcessHighRange();

private:
    // Clears the owner's one-frame draw flags once the owner has been drawn.
    void ClearOwnerDrawFlags();
    // Runs the script of the id's range.
    bool RunScript();
    // Loads the clip of the effect id and takes a use of it.
    void LoadClip();
    // The clip's layers that must finish for a play to end.
    int32_t ClipLayersToFinish() const;
    // Tells every listed primitive that the effect is gone and empties the list.
    void ReleasePrims();

    C3dVector m_offset;
    intptr_t m_value = 0;
    intptr_t m_showValue1 = 0;
    intptr_t m_showValue2 = 0;
};

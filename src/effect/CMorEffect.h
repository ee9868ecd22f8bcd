#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>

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

    // ---- Case support: shared steps of the script tables ----
    // (defined in src/effect/script/ScriptCaseSupport.cpp)
    // Copies the owner's position to the effect's.
    void RefreshFromOwner();
    // Plays `waveName` at the effect's place relative to the player.
    void PlayScriptSound(const char* waveName) const;
    // Plays `waveName` at the effect's place relative to the player, at height `y`.
    void PlayScriptSoundAt(const char* waveName, float y) const;
    // Plays `waveName` at the listener, offset by (0, y, 0).
    void PlayListenerSound(const char* waveName, float y = 0.0f) const;
    // Shakes the view (game mode message 122), when the game mode runs.
    void ShakeView() const;
    // Sets `bit` of the owner's one-frame draw flags; false when it was set already.
    bool AddOwnerDrawFlag(uint32_t bit);
    // The owner's colour bytes; its alpha stays.
    void SetOwnerColour(int32_t red, int32_t green, int32_t blue);
    // The heading in whole degrees from the effect to the point m_param.
    int32_t HeadingToTarget() const;
    // Auxiliary value `index` (message 46) read as the float whose bits it
    // carries; `fallback` when that is not a finite number.
    float AuxValueAsFloat(size_t index, float fallback = 0.0f) const;
    // True while the minimal-effect option is 1.
    static bool IsMinimalEffect();
    // `textureName` with "effect\\" turned into "effect\\mineffect\\" while the
    // minimal-effect option is 1.
    static std::string MinimalEffectPath(const char* textureName);

    // ---- Clip step and clip cue routines ----
    // (defined in src/effect/CMorEffectClip.cpp and src/effect/script/ClipCueRoutines.cpp)
    // One frame of the clip at m_stateCnt, anchored at the owner's projected
    // position plus the offset (x, y and depth in screen units): restarts a
    // finished play while repeats remain (the frame counter starts again);
    // false without a clip or once the plays are used up.
    bool StepStrClip(float x, float y, float z);
    // The clip step anchored 80 units above the owner, and at the owner.
    bool StepClipRaised();
    bool StepClipAtFeet();
    // Draws the clip layers stepped in the last clip step (layer 0 never)
    // as screen quads, while effects are shown or the effect forces it.
    void Render(const C3dMatrix& viewMatrix) override;
    // The clip step alone (80 units above the owner).
    bool ProcessClip();
    // The clip step; when it ends the effect the frame counter is left at 9999.
    bool ProcessClipOrStop();
    // Sound cues and view shakes at their frames, then the clip step, whose result they return.
    bool Offertorium();
    bool FullThrottle();
    bool Angelus();
    bool AutoCounter();
    bool Benedictio();
    bool BlastMine();
    bool ClaymoreTrap();
    bool Concentration();
    bool FirePillarBurst();
    bool Cure();
    bool FireHit();
    bool FirePillarA();
    bool FirePillarB();
    bool FreezingTrap();
    bool Gloria();
    bool IllusionDoping();
    bool Invenom();
    bool KyrieEleison();
    bool LexAeterna();
    bool LexDivina();
    bool MeteorRain();
    bool Magnificat();
    bool Magnus();
    bool MaximizePower();
    bool Meteor();
    bool Mvp();
    // Keeps the owner faded to alpha 50, with its sound at frame 0.
    void Cloaking();
    // Message 44 with a marker as its first value: the colour (or marker)
    // that the effect id `effectId` reads from m_pos, and for some ids the
    // duration and the point m_param that `value` gives.
    static constexpr intptr_t kShowValuesColourMarker = 0xFFFF;
    static constexpr intptr_t kShowValuesMarkerMarker = 0xFFFE;
    void TakeShowColour(intptr_t effectId, intptr_t value);
    void TakeShowMarker(intptr_t effectId);
    // Message 143 sets the phase of the last primitive for these first values.
    static constexpr intptr_t kFirstPhaseMessageId = 735;
    static constexpr intptr_t kLastPhaseMessageId = 738;

    // ---- Hit, ice and agility routines ----
    // (defined in src/effect/script/HitIceRoutines.cpp)
    void HitEffect2(int32_t largeFlare);
    void HitEffect3();
    void HitEffect4();
    void HitEffect5();
    void HitEffect6();
    void BlueRingSparks();
    void IceArrow();
    void IceWallShard();
    void IncAgility();
    void IncAgiDex();
    // The impositio sound at frame 60, then the clip step, whose result it returns.
    bool Impositio();

    // ---- Inline cases of the main table ----
    // (defined in src/effect/script/MainInlineCasesLow.cpp and MainInlineCasesHigh.cpp)
    // The scripts written out for ids below 300 and for ids 374 to 490; false ends the effect.
    bool RunInlineCaseLow();
    bool RunInlineCaseHigh();

    // ---- High-range building blocks and special cases ----
    // (defined in src/effect/script/HighRangeFamilies.cpp and HighRangeSpecialCases.cpp)
    // Each family looks up the effect id among its members and does nothing for other ids.
    void RunBlinkFamily();
    void RunSteadyColourFamily();
    void RunRandomColourFamily();
    void RunDrawFlagFamily();
    void RunLevelFamily();
    void RunSpinFamily();
    void RunViewShakeFamily();
    void RunSpellRingFamily();
    void RunCastingCircleFamily();
    // Cases that set up primitives, summon actors or message the owner themselves.
    void CircleSightSprites();
    void StormSprite();
    void FourRotatingTextures();
    void FrostRunes();
    void StormRain();
    void OwnerAfterImageCopy();
    void PlantMonster();
    void RemoveOwnerEffect();
    void SendOwnerColourMessage();
    void LateColour();
    void FrameLoop();

    // ---- Script services: showing, throwing and owner routines ----
    // (defined in src/effect/script/ShowRoutines.cpp)
    void ShowOverThrust();
    void ShowYellowRingSparks();
    void ShowBlueRingPulse();
    bool ShowConcentration();
    void ShowRemoveTrap();
    void ShowShadowParticles();
    void ShowSandDust();
    void ShowSight();
    void ShowSightRasher();
    bool ShowSignum();
    void ShowSnowFall();
    void ShowSonicBlow();
    void ShowSoulStrike(int32_t spriteSet);
    void ShowFireBallLance();
    void ShowParticleSpray();
    void ShowPondWater();
    void ShowWhiteFlash();
    void ShowSteal();
    bool ShowStormGust();
    void ShowCenterSpark();
    void ShowBashRings();
    void ShowTwoHandQuicken();
    void ShowYellowRingParticles();
    void ShowBlueRingParticles();
    void ShowWaterBallSprite();
    void ShowShockwaveTrap(int32_t textureFlag);
    void ShowThunderBlast(int32_t textureFlag);
    void ShowBlueSpellRings();
    void ShowGrandCross(int32_t unused, int32_t variant);
    void ShowSoulChange();
    void ShowSoulChange2();
    void PlayMagicRodSound();
    void ShowPokBurst();
    void ShowSakuraPetals();
    void ShowBlueIvyBurst();
    void ShowSharpShooting();
    void ShowArrowVulcan();
    void NotifyWindowAtStart(int32_t value);
    void ShowHealCloud();
    bool ShowCenterBurst();
    void ShowWaterBall();
    void ShowWhiteYellowRings();
    void ShowAsuraCast(int32_t kind);
    void ShowStrikeSprite(int32_t variant);
    void ShowRisingGlow(int32_t variant);
    void ShowColourSpellRings(const char* textureName);
    void ShowBlackSpellRings(int32_t kind);
    void ShowDemonstrationSprite();
    void ShowSpriteEffect(int32_t variant);
    void ShowPortal();
    void ShowTeleport(const char* textureName);
    void ShowSparkleHeal();
    bool ShowGlassWall(const char* textureName);
    bool ShowGlassWalls(const char* textureName, int32_t kind);
    void ShowPowerSword(const char* textureName);
    void ShowGuardShield(const char* textureName, int32_t kind);
    void ShowHealColumn(const char* textureName, int32_t kind);
    void ShowHealBurst(const char* textureName, int32_t kind);
    void ShowCherryArrows();
    void ShowMagnumRing(const char* textureName);
    void MakeBlueAfterImage();
    void MakePaleAfterImage();
    void ShowMapleLeaves();
    void ShowConfineSprite(int32_t variant);
    void PlayFireworkSound();
    void ShowColourRingSet(int32_t variant);
    void ShowRedVioletRings(int32_t variant);
    void ShowReadyPortal();
    void ThrowShieldBoomerang(const char* textureName);
    void ThrowBoomerang(const char* textureName);
    void ShowAngelSprites(int32_t variant, int32_t kind);
    void ShowTeleportColumn(const char* textureName, int32_t kind);
    void ShowHitCloud();
    void ThrowItem(const char* textureName, int32_t kind);
    void ThrowPotion(int32_t variant);
    void ShowEventSprite(int32_t variant);
    void ShowDownLight(const char* textureName, int32_t kind);
    void CloakOwner();
    void ShowCenterGlow(int32_t variant);
    void ShowTetraVortex(int32_t variant);
    void ShowMonsterEffectSprite(int32_t variant);
    void ShowRocketPunch();
    void ShowFireBalls();
    void ShowFireBallsB();
    void ShowRocketPunchB();
    void ShowWhiteSpellRings();
    void ShowAbsorbSparkle(const char* textureName, int32_t kind);
    void ShowCenterGlowDown(int32_t variant);
    void ShowDigitalSpace(int32_t effectId);
    void ShowMavkaSprite(int32_t variant);
    void ShowMonsterSprite(int32_t variant);
    void ShowHitCloudB();
    void ShowHitCloudC();

    // ---- Script services: launches, first half ----
    // (defined in src/effect/script/LaunchRoutinesAtoR.cpp)
    void LaunchReflectCloud(const char* textureName);
    void LaunchPerformanceRing(const char* textureName, int32_t variant);
    void LaunchProvidenceRing(const char* textureName, int32_t variant);
    void LaunchPurpleSlash(int32_t angleDegrees);
    void LaunchQuadBurst(const char* textureName, int32_t value1, int32_t value2, int32_t value3);
    void LaunchMagneticArc(int32_t value, int32_t angle);
    void LaunchRedTorch(int32_t variant);
    void LaunchMagicTarget();
    void LaunchMagicCircle(const char* textureName, int32_t kind);
    void LaunchPoisonBand(int32_t kind);
    void LaunchPillarLight(const char* textureName, int32_t kind);
    void LaunchPeongPuff(const char* textureName, int32_t angle, int32_t kind);
    void LaunchMusicNote(const char* textureName, int32_t kind);
    void LaunchRainCylinder(int32_t size, const char* textureName, int32_t variant, int32_t scale);
    void LaunchMelody(const char* textureName, int32_t kind);
    void LaunchMetalParticle(const char* textureName, int32_t kind);
    void LaunchEmpShock(const char* textureName);
    void LaunchBlackRingPair(const char* textureName);
    void LaunchFloorRing(const char* textureName);
    void LaunchElectricArcs(int32_t variant, int32_t angle);
    void LaunchElectricBolt(int32_t variant, int32_t angleDegrees);
    void LaunchComfortRing(const char* textureName, int32_t size, int32_t variant);
    void LaunchGrandCrossRing(int32_t variant);
    void LaunchAuraSpark(const char* textureName, int32_t variant);
    void LaunchBlueMagicCircle(int32_t startAngleDegrees);
    void LaunchIvyBlessing(const char* textureName, int32_t angleOffset, int32_t variant);
    void LaunchBlueIvy();
    void LaunchLensFlare(const char* textureName, int32_t variant);
    void LaunchAlphaBeam(const char* textureName, int32_t index, int32_t kind);
    void LaunchBodyGlow(int32_t kind);
    void LaunchItemIconOrbit(const char* textureName, int32_t angle, int32_t kind);
    void LaunchFireWall(const char* textureName, int32_t kind);
    void LaunchFlashTexture(const char* textureName);
    void LaunchGemstones(const char* textureName, int32_t kind);
    void LaunchGroundRing(const char* textureName, int32_t kind, int32_t value1 = 0, int32_t value2 = 0);
    void LaunchElementOrb(int32_t variant);
    void LaunchConfetti(const char* textureName, int32_t kind);
    void LaunchBillboard(const char* textureName, int32_t style);
    void LaunchDustTorch(int32_t variant);
    void LaunchElectricArc(int32_t value, int32_t angle);
    void LaunchFootprint(const char* textureName, int32_t kind);
    void LaunchCloudPuff(const char* textureName, int32_t kind);
    void LaunchBlueRingPulse(const char* textureName);
    void LaunchHeartPoint(const char* textureName, float offsetX, float offsetZ);
    void LaunchGreenCircle(int32_t startAngle);
    void LaunchBlueCircle(int32_t startAngle);
    void LaunchCloudOnActor(int32_t kind);
    void LaunchCastingDisc(const char* textureName, int32_t kind);
    void LaunchCastingPulse(const char* textureName, int32_t kind);
    void LaunchGhostCircle(int32_t variant);
    void LaunchCircleRay(const char* textureName, int32_t index, int32_t kind);
    void LaunchCirclePulse(const char* textureName);
    void LaunchLightSpray(const char* textureName, int32_t kind);
    void LaunchColourFlash(int32_t kind, int32_t red, int32_t green, int32_t blue);
    void LaunchEnergyBurst(int32_t variant);
    void LaunchBlueWaveRing();
    void LaunchLightShaft(const char* textureName);
    void LaunchLightPillar(const char* textureName, int32_t kind);
    void LaunchIvy(const char* textureName, int32_t angle, int32_t kind);
    void LaunchDragonAura(const char* textureName, int32_t kind);
    void LaunchCounterDial(const char* textureName, int32_t kind, int32_t value);
    void LaunchBubbleSphere(int32_t size, const char* textureName, int32_t variant);
    void LaunchBubbleTop(int32_t size, const char* textureName, int32_t variant);
    void LaunchFireBubble(int32_t size, const char* textureName, int32_t variant);
    void LaunchFrameColumn(const char* textureName, int32_t variant, int32_t angle);
    void LaunchCompositeRing(const char* textureName, const char* secondTextureName, int32_t kind);
    void LaunchDamageLine(int32_t kind, const char* textureName);
    void LaunchFreezeTexture(const char* textureName, int32_t kind);
    void LaunchCenterRay(const char* textureName, int32_t value1, int32_t value2);
    void LaunchEpiTree(const char* textureName, int32_t kind);
    void LaunchBubbleRing(const char* textureName, int32_t kind);
    void LaunchBandingBeam(const char* textureName, int32_t kind, int32_t value);
    void LaunchCrashTexture(const char* textureName, int32_t kind);
    void LaunchFreezingStick(const char* textureName, int32_t kind);

    // ---- Script services: launches, second half ----
    // (defined in src/effect/script/LaunchRoutinesRtoZ.cpp)
    void LaunchRisingHalo(float heightSpeed, int32_t lifeFrames);
    void LaunchRingWave(const char* textureName);
    void LaunchSafeLine(const char* textureName, int32_t variant);
    void LaunchSuperFlash(int32_t count, int32_t variant);
    void LaunchSuperRays(int32_t count, int32_t variant);
    void LaunchWhiteBeam(const char* textureName);
    void LaunchWhiteSpin(int32_t variant);
    void LaunchWhiteSpin2(int32_t variant);
    void LaunchWhiteSpin3(int32_t variant);
    void LaunchTextureDisc(const char* textureName, int32_t sizeVariant);
    void LaunchWindCloud(int32_t variant);
    void LaunchStealCoin(const char* textureName);
    void LaunchThunderFlash();
    void LaunchRingFan(const char* textureName, int32_t variant);
    void LaunchTextureColumn(const char* textureName, int32_t kind);
    void LaunchSoulLetters(int32_t kind);
    void LaunchShardTexture(const char* textureName);
    void LaunchWaterfall(int32_t variantA, int32_t variantB, int32_t variantC);
    void LaunchSpinTexture(const char* textureName, int32_t kind);
    void LaunchSlashTexture(const char* textureName, int32_t kind);
    void LaunchRisingRing(const char* textureName, int32_t kind);
    void LaunchStormParticles();
    void LaunchWhiteCone(const char* textureName);
    void LaunchSlash(int32_t kind);
    void LaunchSpeedLine(int32_t kind);
    void LaunchShockwave(int32_t baseAngleDegrees);
    void LaunchUpperLight(const char* textureName, int32_t kind);
    void LaunchShockTexture(const char* textureName, int32_t kind);
    void LaunchSnowflake(int32_t kind);
    void LaunchRisingTexture(const char* textureName, int32_t heightOffset, int32_t kind);
    void LaunchWhiteBand(int32_t kind);
    void LaunchWhiteStreak(int32_t variant);
    void LaunchWhiteSpark(const char* textureName);
    void LaunchRingDisc(const char* textureName);
    void LaunchThunderCenter();
    void LaunchThrownItem(const char* textureName, int32_t kind);
    void LaunchThunderBall(const char* textureName, int32_t kind);
    void LaunchWarmSparkle(const char* textureName, int32_t kind);
    void LaunchSpinningItem(const char* textureName, float size, int32_t kind);
    void LaunchWhiteRingWall();
    void LaunchWaveRing(const char* textureName);
    void LaunchWindKick(const char* textureName, int32_t kind);
    void LaunchWindSeal(const char* textureName, int32_t kind);
    void LaunchWindRelease(const char* textureName);
    void LaunchWindSpell(const char* textureName);
    void LaunchWing(const char* textureName);
    void LaunchSonicWave(int32_t variant);
    void LaunchStormRing(const char* textureName, int32_t kind);
    void LaunchStateRing(const char* textureName, int32_t kind);
    void LaunchWaterfallColumn(const char* textureName, int32_t variantA, int32_t variantB, int32_t variantC);
    void LaunchWaterDrop(int32_t variantA, int32_t variantB);
    void LaunchWhiteRays(int32_t variant);
    void LaunchSpeedLineYellow(int32_t kind);
    void LaunchThrowLine(int32_t kind, const char* textureName);
    void LaunchYellowLine(int32_t kind);
    void LaunchThunderFreeze(int32_t variant);
    void LaunchRingSweep(int32_t size, const char* textureName, int32_t kind);
    void LaunchShockwaveA(const char* textureName, int32_t value1, int32_t value2);
    void LaunchShockwaveB(const char* textureName, int32_t value1, int32_t value2);
    void LaunchShockwaveC(const char* textureName, int32_t value1, int32_t value2);
    void LaunchWhiteWall(const char* textureName);
    void LaunchScanArc(int32_t value, int32_t kind);
    void LaunchSpiralTexture(const char* textureName, int32_t kind);
    void LaunchRingBurst(const char* textureName, int32_t kind);
    void LaunchRingBurstB(const char* textureName, int32_t kind);
    void LaunchWhiteRingWallB(int32_t kind);
    void LaunchWhiteRingWallC(int32_t kind);
    void LaunchShockPair(const char* textureName, int32_t value1, int32_t value2);
    void LaunchSnowBurst(const char* textureName, int32_t kind);
    void LaunchSonicWaveRing(const char* textureName, int32_t kind);
    void LaunchWhiteLightBeam(const char* textureName, int32_t kind);
    void LaunchStormLight(const char* textureName, int32_t kind);
    void LaunchWaterSpray(int32_t variantA, int32_t variantB);
    void LaunchWaterColumn(int32_t variant);

    // ---- Script routines: rings, bands and auras; sprite orbits, bolts and particles ----
    // (defined in src/effect/script/RingBandAuraRoutines.cpp and SpriteOrbitBoltRoutines.cpp)
    // [group A: declarations go here]

    // ---- Script routines: rings, columns and lightning; layered rings and glyphs; particle scatter ----
    // (defined in src/effect/script/RingColumnLightningRoutines.cpp, LayeredRingGlyphRoutines.cpp and
    // ParticleScatterRoutines.cpp)
    // [group B: declarations go here]

    // ---- Script routines: layered rings and symbols; marker and torch layers ----
    // (defined in src/effect/script/LayeredSymbolRoutinesA.cpp, LayeredSymbolRoutinesB.cpp and MarkerTorchLayers.cpp)
    // [group C: declarations go here]

    // ---- Script routines: particle bursts and shards; map ambience ----
    // (defined in src/effect/script/ParticleBurstRoutines.cpp and MapAmbienceRoutines.cpp)
    // Three spiralling particles from between the effect and its target, on frame 0.
    void SpiralBurstFromTarget();
    // Three spiralling particles above the effect on each of frames 0 to 4, coloured by kind.
    void SpiralBurst(int32_t kind);
    // A rising ghost (kind 0) or bat (kinds 1, 2) sprite on each of frames 0 to 9.
    void GhostsAndBats(int32_t kind);
    // A field of 100 stone and ice shards around the effect, on frame 0.
    void StoneAndIceShards();
    // One drifting cloud, fog or star primitive around the player, by kind.
    void MapAmbience(int32_t kind);

    // ---- Script routines: sprite animations; electric arcs and light streaks; sprite projectiles ----
    // (defined in src/effect/script/SpriteKindRoutines.cpp, ElectricArcRoutines.cpp and SpriteProjectileRoutines.cpp)
    // [group E: declarations go here]

    // ---- Script routines: ring walls and pillars; discs, guards and flashes; beams, ring layers and afterimages ----
    // (defined in src/effect/script/RingWallPillarRoutines.cpp, DiscGuardFlashRoutines.cpp and BeamRingLayerRoutines.cpp)
    // [group F: declarations go here]

    // ---- Script routines: leaves, motes and warp rings; casting circles, cloud rings and wind; blades, wings and storms ----
    // (defined in src/effect/script/LeafMoteWarpRoutines.cpp, CloudRingWindRoutines.cpp and BladeWingStormRoutines.cpp)
    // [group G: declarations go here]

    // ---- Script routines: bolts, lenses and thrown items; water, light and notes; ring-wall effects ----
    // (defined in src/effect/script/BoltLensThrowRoutines.cpp, WaterLightNoteRoutines.cpp and RingWallEffectRoutines.cpp)
    // [group H: declarations go here]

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
    int32_t m_workValue = 0;  // a flag or count that a routine keeps for itself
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

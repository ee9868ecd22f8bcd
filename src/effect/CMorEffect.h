#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "3dlib/C3dMath.h"
#include "actor/CGameObject.h"
#include "effect/prim/LazyRecordArray.h"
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
    static constexpr size_t kClipLayerBlock = 8;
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
    virtual void HandleMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                           intptr_t value3);
    // Hands every message to HandleMsg.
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

    // Follows the owner; at frame 0 a spell ring (primitive 30) whose four
    // layers start from `baseAlpha`; the effect lives at least 56 frames.
    void CastingCircle(int32_t baseAlpha, const char* textureName, uint8_t kind);
    // Casting circles that follow the caster, with the casting sound.
    void BeginSpellWhiteRings();
    void BeginSpellYellowRings();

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
    bool PlayClip(float x, float y, float z);
    // The clip step anchored 80 units above the owner, and at the owner.
    bool StepClipRaised();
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

    // ---- Script routines: rings, bands and auras; sprite orbits, bolts and particles ----
    // (defined in src/effect/script/RingBandAuraRoutines.cpp and SpriteOrbitBoltRoutines.cpp)
    // A band of primitive 13 between two circles of radius 4.5 that rises by
    // `heightSpeed` a frame, fading in over 20 frames and out over its last 10.
    void LaunchRisingBand(float heightSpeed, int32_t lifeFrames);
    // Effect 756: the owner tinted, a rising band and glow quads rising around
    // the owner with the clip; false from frame 151 on, when the tint ends.
    bool ShowCenterBurst();
    // Effect 220: the same aura in red, with the concentration sound.
    bool ShowConcentration();
    // Effect 36: two turning blue bands and a blue ring rising every 14 frames.
    void ShowBlueRingPulse();
    // Effect 81: a yellow ring band pushed out along the owner's facing.
    void ShowYellowRingSparks();
    // Effect 100: twelve rising particles on frames 0 and 7.
    void ShowRemoveTrap();
    // Effect 128: the stone-curse circle; the effect lasts 9999 frames.
    void ShowOverThrust();
    // Effects 15 and 451: soul bolts flying to the target point, as many as
    // the level (1 to 7) gives; `flag` picks the bolt sprite.
    void SoulBolts(uint8_t flag);
    // Effect 18: ten sparks flying out from the owner at frame 0.
    void StealSparks();
    // Effect 22: fire sprites circling the owner with their shadows.
    void SightOrbit();
    // Effect 33: particle sprites circling the owner with their shadows.
    void ParticleOrbit();
    // Effect 40: a light column and twenty turning sparks at frame 30; the
    // clip step's result.
    bool CrossBurst();
    // Effect 46: sand grains blowing across the screen.
    void ScreenSand();
    // Effect 48: a ring of water pieces with ripples and a spreading ring.
    void PondRing();
    // Effect 62: removes the owner's circling fire sprites and bursts fire
    // sprites outwards, with a yellow ring.
    void SightBurst();
    // Effect 72: particles spiralling up; every tenth frame moves the end.
    void RisingSpiral();
    // Effect 80: four spears flying to the target point, each fainter.
    void SpearVolley();
    // Effect 122: a red ring band pushed out along the owner's facing.
    void SonicBlow();
    // Effect 162: snow falling around the player.
    void Snowfall();
    // Effect 164: one screen badge per timed state of the player, in
    // columns at the right edge, rebuilt on frame 0 and on a level message.
    void StatusIconColumn();

    // ---- Script routines: rings, columns and lightning; layered rings and glyphs; particle scatter ----
    // (defined in src/effect/script/RingColumnLightningRoutines.cpp, LayeredRingGlyphRoutines.cpp and
    // ParticleScatterRoutines.cpp)
    // Rings, columns and lightning.
    // A yellow ring every 20 frames and a mote circling the owner every second frame.
    void YellowRingMotes();
    // The clip step alone; false once the clip has ended.
    bool PlayClipOnly();
    // A blue glow, five shrinking blue rings and slow motes, repeating every 145 frames.
    void BlueRingPulse();
    // A closing shock ring with arc columns, the bash sound at 37, a spreading band at 50.
    void ShockRings();
    // The storm gust sound, ice shards on frames 58, 87, 116 and 145 and the clip (its result).
    bool IceShardStorm();
    // A thunder core and ball flying to the target point m_param in 20 frames.
    void ThunderShot();
    // Flashes every 20 frames and a crackling orb from frame 10; `flag` 1 takes the second textures.
    void ThunderOrb(int32_t flag);
    // A water ball sprite spiralling to the target point m_param.
    void WaterBolt();
    // The quicken sound; the effect then lasts 9999 frames; the clip result.
    bool QuickenSound();
    // Twenty arc columns swirling up; at frame 35 the owner gets message 63.
    void ArcSwirl();
    // The water splash: two blue rings and an ice ripple.
    void WaterSplashRings();

    // Layered rings and glyphs.
    // The magic circle under a caster: primitive 23 (25 for kind 33, drawn
    // with preset 0) with the texture; the effect lives at least 70 frames.
    void MagicCircle(const char* textureName, uint8_t kind);
    // Two casting rings, then asura glyphs at frames 1 and 21; `flag` 1 the larger set.
    void AsuraGlyphs(int32_t flag);
    // A glowing ground disc; `n` 1 to 10 makes it smaller step by step.
    void GlowDisc(int32_t n);
    // Four spinning arcs a quarter turn apart, turned on by call index `i`.
    void SpinArcs(const char* textureName, int32_t i, int32_t kind);
    // A white and a yellow casting ring.
    void TwinCastingCircles();
    // Two bands and two wider ring walls; `kind` 0, 1, 10, 11, 20 or 21.
    void WallLayers(const char* textureName, int32_t kind);
    // An electric shock line from the effect to the target point m_param.
    void ShockLine(const char* textureName);
    // Four closed rings tilted 45 degrees apart.
    void RingGlobe(const char* textureName);
    // Two spheres of four tilted rings, at frames 0 and 4.
    void RingSphere(const char* textureName);
    // A glyph disc at frame `start`: the texture, a random skill icon, or in mode 2 the icon of skill 2285.
    void SymbolDisc(const char* textureName, int32_t start, int32_t mode);
    // A funnel of four rings at frame 1 and a slightly turned one at frame 2.
    void RingFunnel(const char* textureName);
    // The letters of two words rising one after the other (frames 1 and 21).
    void SoulLetters();
    // The fire wall sound and a circle of four ring walls at frame 0.
    void FireWallRings(const char* textureName);

    // Particles and scatter.
    // Four rings bursting from the effect in random ground directions (frame 0).
    void LaunchRingScatter(const char* textureName, int32_t kind);
    // The scattered rings, each carrying the target point's offset from the effect.
    void LaunchAimedRingScatter(const char* textureName, int32_t kind);
    // Four sparks on a sphere of radius 70 about the effect (frame 0).
    void LaunchSphereSparks(const char* textureName, int32_t kind, int32_t unused);
    // Four falling shards every tenth frame below 1000.
    void LaunchShardRain(const char* textureName, int32_t unused);
    // Rising orbs every fourth frame up to 20, with the kind's sound at frame 0.
    void LaunchRisingOrbs(const char* textureName, int32_t kind);
    // Rising snow flakes every eighth frame up to 96.
    void LaunchSnowOrbs(const char* unused, int32_t kind);
    // A pillar of light up to the height of the target point (frame 0).
    void LaunchLightPillar(const char* textureName, int32_t kind);
    // A note flying toward the target point on frames 0, 10 and 20.
    void LaunchNoteFlight(const char* textureName, int32_t kind);
    // Clouds striking the target point (frames 0 and 1) with hit sounds at 10 and 20.
    void LaunchCloudStrike();
    // Wider clouds striking from farther back.
    void LaunchWideCloudStrike();
    // Ice shards about the owner, turned and sized by message 46 (frame 0).
    void LaunchIceShards(int32_t unused1, int32_t unused2);

    // ---- Script routines: layered rings and symbols; marker and torch layers ----
    // (defined in src/effect/script/LayeredSymbolRoutinesA.cpp, LayeredSymbolRoutinesB.cpp and MarkerTorchLayers.cpp)
    // A textured ring on primitive 131 that fades in from nothing.
    void TextureRing(const char* textureName);
    // The casting sound and two blue spell rings.
    void BlueCastingCircles();
    // Four waterfall sheets (primitive 79): flow, shape (0 tall, 1 short, 10
    // flat and faint) and texture set (0, 1 or 10; any other set shows nothing).
    void WaterfallLayers(uint8_t flow, uint8_t shape, uint8_t set);
    // A small ring (primitive 114) at a random tilt.
    void RandomTiltRing(const char* textureName);
    // A spinning textured disc (primitive 39) whose size and look go by kind.
    void TexturedDisc(const char* textureName, uint8_t kind);
    // An open band of 315 degrees (primitive 50) at a random height and turn.
    void ArcBand(const char* textureName, int8_t scale);
    // A ring (primitive 64) that rises and fades by kind.
    void FadingRing(const char* textureName, uint8_t kind);
    // A note, gem, letter or mark (primitive 47) floating up from the owner.
    void FloatingSymbol(const char* textureName, uint8_t kind);
    // One or two symbols (primitive 49) that float about the owner.
    void SymbolPair(const char* textureName, uint8_t kind);
    // Four symbols (primitive 48) that drift across the owner by kind.
    void FourLayerSymbols(const char* textureName, uint8_t kind);
    // One ring of four walls (primitive 169) on each of frames 0 to 3, each wider.
    void GrowingRings(const char* textureName, int8_t scale);
    // A tall closed ring (primitive 36) at a random turn and alpha.
    void TallRing(const char* textureName, int8_t scale);
    // Thunder particles (primitive 127) rising to the height of message 46.
    void ThunderParticles();
    // A ring (primitive 74) on frame 100, 10 above the owner.
    void LateRing(const char* textureName);
    // Four slashes (primitive 55) on frame 40, fanned toward the target to one side.
    void SlashFan(int32_t side);
    // Four speed lines (primitive 56) toward the target; the kind picks the set and side.
    void LineBurst(int16_t kind);
    // Four shock waves (primitive 54) crossing at right angles from the start angle.
    void ShockwaveCross(int16_t startAngle);
    // A sprite (primitive 46) whose action shows the side the target lies on screen.
    void DirectionalSprite(uint8_t kind);
    // Up to five spheres (primitive 32) around the caster; the count comes in m_param.x.
    void CountedSpheres(uint8_t kind);
    // A glow (primitive 16) rising from about the owner every second frame.
    void RisingGlow(uint8_t kind);
    // Three columns of light (primitive 129) from the effect up to 40 above it.
    void UpperAlphaColumns(const char* textureName, uint8_t kind);
    // Shock pulses (primitive 132) on frames 0 and 10, starting over at the restart marker.
    void ShockPulse(const char* textureName, int8_t value);
    // Snow (primitive 134) bursting at the target and flying back toward the effect.
    void SnowBlast(uint8_t value);
    // Four sparkles (primitive 78) high over the owner, with the wedding tune unless silent.
    void WeddingSparkles(const char* textureName, uint8_t silent);
    // The casting sound and two spell rings of the texture.
    void RedCastingCircles(const char* textureName);
    // Four stacked ring walls (primitive 24) around the owner.
    void RingStack(const char* textureName);
    // The casting sound (unless silent) and two black spell rings.
    void BlackCastingCircles(uint8_t silent);
    // The demonstration sprite (primitive 51) at the owner, on frame 0.
    void DemonstrationSprite();
    // Super flashes (primitive 99) on the first `layers` layers (at most four).
    void SuperLayers(int8_t layers, uint8_t kind);
    // A marker, card, sign or status mark (primitive 82) whose look goes by kind.
    void MarkerLayer(const char* textureName, uint8_t kind);
    // A dust or coloured torch flame (primitive 128); kinds 0 to 3.
    void TorchLayer(uint8_t kind);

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
    // One animated sprite of the kind's table row (primitive 5), launched on
    // frame 0 (frame 30 for kind 30); the marker frame starts it over.
    void PlaySpriteKind(int8_t kind);
    // Arc spokes (primitive 101) every 45 degrees from `startAngle`, one
    // primitive on each of frames 0..3 (lowered by 5), 11..14 or 20..23.
    void ElecSpokes0(int8_t variant, int32_t startAngle);
    void ElecSpokes11(int8_t variant, int32_t startAngle);
    void ElecSpokes20(int8_t variant, int32_t startAngle);
    // Arcs (primitive 102) from the effect toward its target, on frame 0.
    void ElecArcsToTarget(int8_t variant);
    // A torch flame (primitive 133) flying from the effect to its target, on frame 0.
    void TorchToTarget(int8_t variant);
    // White streaks (primitive 100): kind 1 on frames 0 and 1 with its trail
    // already drawn out, kind 3 on frames 0..4, other kinds on frame 0.
    void LightStreaks(int8_t kind);
    // White streaks on frames 6..9.
    void LightStreaksLate(int8_t kind);
    // White streaks at the target, fanned about the way back to the effect, on frames 0..2.
    void LightStreaksFromTarget(int8_t kind);
    // A burst of white streaks (primitive 70) on frames 0..3.
    void LightStreakBurst(int8_t kind);
    // White shards (primitive 43) at the target, on frame 0.
    void LightShards(int8_t kind);
    // Monster figures (primitive 153) standing one per frame around the effect.
    void SummonCircleFigures(int8_t kind);
    // The mavka sprite (primitive 152) on frames 0..9.
    void SummonMavka(int8_t kind);
    // The looping digital-space sprite (primitive 168); the effect starts
    // over one frame before its end.
    void PlayDigitalSpace(int32_t effectId);
    // Sprites (primitive 167) orbiting the owner, launched on frames 0 and 1.
    void LaunchOrbitSprites(int8_t kind);
    // Rocket fists (primitive 5) flying to the target on frames 0, 2, 4, 6.
    void FireRocketPunch();
    void FireGreenRocketPunch();
    // Three volleys of four fireballs flying to the target.
    void FireFireballVolleys();
    void FirePaleFireballVolleys();
    // A spark (primitive 16) over the owner on every even frame; the argument is not used.
    void LaunchSparkBurst(int32_t ignored);
    // The same sparks in a random red or blue shade, lower and with the opposite speed change.
    void LaunchTintedSparkBurst(int32_t kind);
    // Keeps the owner faded to black at alpha 50, with its sound at frame 0.
    void CloakMaster();
    // The clip step 80 units above the owner; false once the clip has finished.
    bool PlayAttachedClip();
    // The casting sound and two white spell rings at frame 0.
    void CastBeginSpellRings();

    // ---- Script routines: ring walls and pillars; discs, guards and flashes; beams, ring layers and afterimages ----
    // (defined in src/effect/script/RingWallPillarRoutines.cpp, DiscGuardFlashRoutines.cpp and BeamRingLayerRoutines.cpp)
    // Ring walls and pillars (each follows the owner; walls rise on frame 0 unless told).
    // A blue portal ring of four low walls, with the portal sound.
    void PortalRing();
    // Four nested walls of a teleport beam, with the teleport sound.
    void TeleportBeam(const char* textureName);
    // Four tilted open rings in colour preset `scale`; variant 0 or 1.
    void TiltedRing(const char* textureName, int8_t scale, int8_t variant);
    // A cloud gathering toward a point high above the owner; moves m_param there.
    void GatherCloud(const char* textureName, int8_t cloudKind);
    // Four wide open rings leaning outwards.
    void WideRing(const char* textureName);
    // Three glass walls with the effect's clip; false on the frame the counter equals the duration.
    bool GlassWall(const char* textureName);
    // Glass walls growing on frames 0, 30 and 60 (0 and 30 in the short form); false as GlassWall.
    bool GrowingGlassWall(const char* textureName, int8_t shortForm);
    // A healing column of four walls with rising sparkles (kinds 0 and 1) and an inner column (kind 1).
    void HealColumn(const char* textureName, int8_t kind);
    // Two healing walls with sparkles every sixth frame, up to frame 48 (24 in the short form).
    void HealPillar(const char* textureName, int8_t shortForm);
    // Two small rings standing on the ground at (x, z) from the effect.
    void RingDot(const char* textureName, float x, float z);
    // Discs, guards and flashes (each follows the owner and launches on frame 0 unless told).
    // A sparkling disc under the owner, with the healing sound.
    void HealSparkleDisc();
    // A footprint turned to the heading in m_param.x; `large` 1 for the big print.
    void Footprint(const char* textureName, int8_t large);
    // Two flat rings on the ground, black when `dark`.
    void GroundRing(int8_t dark);
    // A cross of four walls on the ground, black when `dark`, with the grand cross sound.
    void GroundCross(int16_t alpha, int8_t dark);
    // A target mark on the ground.
    void TargetMark();
    // A blast whose layer starts `startFrame` frames late (0 or negative), in the look of `kind`.
    void Blast(const char* textureName, int32_t startFrame, int8_t kind);
    // A holy shell around the owner, with the power sword sound.
    void HolyShell(const char* textureName);
    // A guard shell around the owner of `kind`, with the guard sound.
    void GuardShell(const char* textureName, int8_t kind);
    // Star rays in the first `layers` layers, each marked with `mark`.
    void StarBurst(int8_t layers, int8_t mark);
    // A white flash over the owner.
    void WhiteFlash(const char* textureName);
    // A turning green circle on frame 5; the angle-0 call plays the clip and returns its result.
    bool GreenCircle(int32_t angle);
    // A turning blue circle on every call (the caller picks the frame).
    void BlueCircle(int32_t angle);
    // Beams, ring layers and afterimages.
    // Twenty cherry petals on frames 0 to 19, with arrow sounds on frames 12 to 15.
    void FireArrowPetals();
    // Link beams from the owner to the actor whose id is in m_param.y.
    void TargetLinkCenter();
    void TargetLinkWide();
    void TargetLinkCloud(int8_t variant);
    // Three open casting walls (restarted at the marker frame), and their low wide form.
    void TripleRing(const char* textureName, int8_t size);
    void TripleRingLow(const char* textureName);
    // Two flat rings face up and down (restarted at the marker frame), and their wide form.
    void TwinRing(const char* textureName, int8_t size);
    void TwinRingFlat(const char* textureName);
    // Four layers of four scattered points (restarted at the marker frame).
    void PointLayers(int8_t kind);
    // One primitive of four blue sparks.
    void BlueSparks(const char* textureName);
    // Four rising walls starting 30 frames apart.
    void QuadRing(const char* textureName, int8_t kind);
    // The magic rod sound on frame 0.
    void SageRodSound();
    // Ten rings on frames 27 to 54, with the magnum break sounds.
    void MagnumRings(const char* textureName);
    // Tint the owner and leave an afterimage every 20 (slow) or 10 (fast) frames.
    void AfterimageSlow();
    void AfterimageFast();
    // A flat magic circle of `kind`; kinds 4 and 14 take their radius from m_auxValue[0].
    void MagicCircleDisc(const char* textureName, int8_t kind);
    // A column of sparks 2 x `step` above the owner.
    void SparkColumn(const char* textureName, int8_t step, int8_t mode);

    // ---- Script routines: leaves, motes and warp rings; casting circles, cloud rings and wind; blades, wings and storms ----
    // (defined in src/effect/script/LeafMoteWarpRoutines.cpp, CloudRingWindRoutines.cpp and BladeWingStormRoutines.cpp)

    // Leaves, motes, falling items and warp rings (LeafMoteWarpRoutines.cpp).
    // Falling maple leaves around the owner, one every other frame up to frame 198.
    void MapleLeaves();
    // A sprite that holds the owner: kind 0 the stop mark, kind 2 the confining cage.
    void HoldSprite(int32_t kind);
    // Sparks rising around the owner (one primitive per call, on frame 0).
    void ThunderMotes();
    // The poison mark under the owner.
    void PoisonMark(int32_t kind);
    // An item picture falling on the owner; kinds 1..4 pick its look.
    void FallingIcon(const char* textureName, int32_t kind);
    // Sparks around the target point; the kind picks the two textures.
    void ThunderBallSparks(const char* textureName, int32_t kind);
    // Flares around a fire pillar, launched on frame 30.
    void FirePillarFlares(const char* textureName, int32_t value);
    // Rising motes around the owner every fourth frame of a window that the kind picks.
    void PokMotes(const char* textureName, int32_t kind);
    // Four puffs spread over a quarter turn from `baseAngle`; mode 0 waits for frame 35.
    void PeongBurst(const char* textureName, int32_t baseAngle, int32_t mode);
    // Small white motes; mode 0 one layer on frame 35, mode 1 four layers on frame 0.
    void WhiteMotes(const char* textureName, int32_t mode);
    // Motes circling the player character, wherever the effect's owner is.
    void PlayerPokMotes();
    // The fireworks wave of the map ambience, every 2002 frames from frame 300.
    void FireworksSound();
    // The warp portal: a ring circle, three rising rings and a cloud ring on frames 0, 1 and 2.
    void WarpRings(int32_t kind);
    // The lower warp portal: the ring circle and the cloud ring, without the rising rings.
    void WarpRingsLow(int32_t kind);

    // Cloud rings, casting circles, scatters and wind (CloudRingWindRoutines.cpp).
    // Four cloud arcs around the owner; the kind picks their sizes.
    void CloudRings(int32_t kind);
    // Four tall ring walls around the owner.
    void QuadRingTall(const char* textureName, int32_t kind);
    // Spinning pictures flung from the effect toward the target point.
    void ScatterIcons(const char* textureName, float value, int32_t mode);
    // Coins flung from the effect toward the target point.
    void CoinScatter(const char* textureName);
    // A disc lying under the owner, turned to face the camera.
    void CameraDisc(const char* textureName, int32_t value);
    // The portal being readied: three rising blue rings and its wave every 14 frames.
    void PortalReady();
    // Three rising white rings every 100 frames.
    void WhiteRingPulse();
    // Four quarter rings from `baseAngle`.
    void QuarterRings(int32_t baseAngle);
    // A coloured mark under the owner, tinted (red, green, blue) with the mark `index`.
    void ColourMark(int32_t index, int32_t blue, int32_t green, int32_t red);
    // Three tilted rings at the target point, moving to the second point.
    void TargetRingSet(const char* textureName);
    // The blue form of TargetRingSet, fading from frame 99.
    void TargetRingSetBlue();
    // A column rising from the owner toward the target point; the kind picks its look.
    void RisingColumn(int32_t kind);
    // Wind spiralling from the owner toward the target point.
    void WindSpiral(const char* textureName, int32_t kind);
    // One wind seal around the owner (kind 0 or 1).
    void WindSeal(const char* textureName, int32_t kind);
    // Five wind bursts on the first five frames, each a little apart.
    void WindBurst(const char* textureName);

    // Blades, wings, petals, boomerangs, light, ivy, storms and angels (BladeWingStormRoutines.cpp).
    // Wind blades flying toward the target point.
    void WindBlades(const char* textureName);
    // A pair of wings behind the owner.
    void Wings(const char* textureName);
    // Falling cherry petals, one every other frame up to frame 298.
    void SakuraPetals();
    // Shield boomerangs spinning about the owner on frames 0, 3, 6, 9 and 12.
    void BoomerangSpin(const char* textureName);
    // A boomerang thrown at the target point and back.
    void ThrowBoomerang(const char* textureName);
    // The effect's clip at the owner; false once it has played.
    bool ClipUntilDone();
    // One purple slash from `startAngle`.
    void PurpleSlash(int32_t startAngle);
    // A sonic slash toward the target point; kind 1 animates four textures.
    void SonicSlash(int32_t kind);
    // A pillar of white light rising to the target point's height.
    void WhiteLightPillar(const char* textureName);
    // White light bursting at the target point.
    void WhiteLightBurst(const char* textureName, int32_t kind);
    // Four ivy arcs from `startAngle`, a quarter turn apart.
    void IvyBurst(const char* textureName, int32_t startAngle);
    // Four ivy rings from `startAngle`; large 1 draws them bigger.
    void IvyRing(const char* textureName, int32_t startAngle, int32_t large);
    // A storm swirling about the owner; the kind picks its look.
    void StormSwirl(const char* textureName, int32_t kind);
    // Angel sprites of `kind`; kinds 0 and 10 add two blue rings on frames 65 and 66.
    void AngelSprites(int32_t kind);

    // ---- Script routines: bolts, lenses and thrown items; water, light and notes; ring-wall effects ----
    // (defined in src/effect/script/BoltLensThrowRoutines.cpp, WaterLightNoteRoutines.cpp and RingWallEffectRoutines.cpp)
    // Bolts, lenses, arrows, thrown items, rings and sprite bursts.
    // An ivy bolt (primitive 97) that grows toward the target point.
    void IvyBolt();
    // The ivy bolt as a flick (primitive 42), with its sound.
    void IvyFlick();
    // One lens primitive (44) of four flashes; the effect stands 9 units higher until it follows again.
    void LensFlash(const char* textureName, int32_t kind);
    // The lens flash as a burst: it follows its owner only on frame 0.
    void LensBurst(const char* textureName, int32_t kind);
    // Four thunder sparks (primitive 45) at the target point.
    void ThunderSparks();
    // Four teleport ring walls (primitive 57) with the teleport sound.
    void TeleportRings(const char* textureName, int32_t step);
    // Arrow streaks (primitive 69) toward the target, one primitive on each of frames 0 to 3.
    void ArrowShower();
    // Denser arrow streaks, one primitive on each of frames 0 to 8.
    void ArrowVolley();
    // Cloud streaks on frames 0 and 1, with hit sounds on frames 10, 20 and 30.
    void CloudShot();
    // Asks the current mode (message 165) to say a random line of list `which`.
    void SayRandomLine(int32_t which);
    // An item (primitive 53) thrown at the target; kinds 10 and 11 leave on frames 5 and 10.
    void ThrowItem(const char* textureName, int32_t kind);
    // Items (primitive 123) raining around the player.
    void ItemRain(int32_t kind);
    // Four tilted rings (primitive 31) that rise fast.
    void YellowRing(const char* textureName, int32_t kind);
    // Four tilted rings (primitive 31) by kind.
    void ColourRing(const char* textureName, int32_t kind);
    // A sprite burst (primitive 5) that plays once, by kind.
    void SpriteBurst(int32_t kind);
    // A cloud of four ring bands (primitive 62) with the healing sound.
    void HealCloud();
    // A column of two rings, a glow and rising particles, restarting at the marker frame.
    void RingColumn(const char* textureName, int32_t kind);
    // Water, light, notes, bubbles, sheets and lines.
    // A waterfall (primitive 79) of four layers; the texture name is not used.
    void Waterfall(const char* textureName, int32_t turned, int32_t narrow, int32_t textureSet);
    // One spray primitive (80) of four layers of four drops at the foot of a waterfall.
    void WaterSpray(int32_t turned, int32_t narrow);
    // Light shafts (primitive 130), restarting at the marker frame; kind 1 is a single shaft.
    void LightShafts(int32_t kind);
    // Notes (primitive 170) streaming toward the target on frames 0, 10 and 20.
    void NoteStream(const char* textureName, int32_t kind);
    // A flat sign (primitive 147) on the ground.
    void FlatSign(const char* textureName, int32_t kind, int32_t unused);
    // Rising bubble rings (primitive 158); the effect lasts at least 100 frames.
    void BubbleRings(int32_t step, const char* textureName, int32_t kind);
    // Taller bubble rings (primitive 144); the effect lasts at least 100 frames.
    void BubbleRingsTall(int32_t step, const char* textureName, int32_t kind);
    // A column of bubble or fire rings (primitive 149); the effect lasts at least 120 frames.
    void BubbleColumn(int32_t step, const char* textureName, int32_t kind);
    // A cylinder of music rings (primitive 173) of `radius`; the effect lasts at least 120 frames.
    void MusicCylinder(int32_t step, const char* textureName, int32_t kind, float radius);
    // A dust, torch or water sheet (primitive 143) standing at `angle`.
    void DustSheet(const char* textureName, int32_t kind, int32_t angle);
    // A compass sheet (primitive 148) of two textures.
    void CompassSheet(const char* firstTextureName, const char* secondTextureName, int32_t unused);
    // One melody note (primitive 156) above the owner.
    void MelodyNote(const char* textureName, int32_t kind);
    // A fan of lines (primitive 56) toward the target, to the left for side 0.
    void LineFan(int32_t side);
    // The fan of lines with a texture of its own; the side is `side` % 10.
    void LineFanTextured(int32_t side, const char* textureName);
    // The fan of yellow lines.
    void LineFanYellow(int32_t side);
    // A beam of lines (primitive 154) toward the target.
    void LineBeam(int32_t kind, const char* textureName);
    // Up to five orbs (primitive 145) around the owner; m_param.x holds the count.
    void OrbitOrbs(int32_t unused);
    // Ring-wall effects.
    // Four stacked walls (primitive 139) from `baseAlpha`; the effect lasts at least 56 frames.
    void LaunchTieredRing(int32_t baseAlpha, const char* textureName, int32_t kind);
    // Freeze rings (primitive 132) on frames 0 and 10.
    void LaunchFreezeRings(const char* textureName, int32_t count);
    // Shock wave rings on frames 0 to 2 (primitives 162 to 165).
    void LaunchWaveRing162(const char* textureName);
    void LaunchWaveRing163(const char* textureName);
    void LaunchWaveRing164(const char* textureName);
    void LaunchWaveRing165(const char* textureName);
    // Two shock rings (primitive 166) on frames 0 and 1.
    void LaunchWaveRing166(const char* textureName);
    // Three halos (primitive 60).
    void LaunchTripleHalo(const char* textureName);
    // An electric ring (primitive 135) square to the owner's facing.
    void LaunchElectricRing(int32_t unused, int32_t phase);
    // Two facing circles (primitive 161).
    void LaunchTwinCircle(const char* textureName, int32_t kind);
    // Three ground rings (primitive 63) every 100 frames, at the effect's own place.
    void LaunchGroundRings(int32_t kind);
    void LaunchGroundRingsSized(int32_t size);
    // Freezing sticks (primitive 141) around the owner.
    void LaunchFreezingSticks(const char* textureName, int32_t kind);
    // A white flash (primitive 136) at the owner.
    void LaunchWhiteFlash(const char* textureName, int32_t unused);
    // A water column (primitive 142) of 117 textures.
    void LaunchWaterColumn(int32_t unused);
    // The tv screen rings (primitive 140) at the target on frames 0, 25, 50 and 75, with their sounds.
    void LaunchTvScreenRing(int32_t kind);
    // A pillar ring (primitive 140) at the owner.
    void LaunchPillarRing(const char* textureName, int32_t kind);
    // A bubble ring (primitive 146) opening toward the target; the texture name is not used.
    void LaunchBubbleRing(const char* textureName, int32_t kind);
    // A sonic wave ring (primitive 146) opening toward the target on frames 0, 20 and 40.
    void LaunchSonicWave(const char* textureName, int32_t kind);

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
    // Per layer: the interpolated key. Made in blocks as a clip's layers reach
    // them: most effects play no clip, and each launch would clear 16 KB.
    LazyRecordArray<AniClipKey, kMaxClipLayers, kClipLayerBlock> m_layerState;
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

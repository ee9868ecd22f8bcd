/*
 * Runs effects whose look comes from a clip and whose routine adds only timed sounds and view
 * shakes. Each such method passes its own enumerator to RunClipCues, which scans one shared table
 * for cues that match the routine and the current m_stateCnt, then steps the clip and returns that
 * result. The frame counter is the only state that links one call to the next, and no record is
 * kept of cues already played. Cloaking stands apart: it uses neither the table nor the clip step,
 * but plays a sound and sets the owner's colour.
 */
#include <cstdint>

#include "actor/CAbleToMakeEffect.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"

namespace {

// The effects whose routine only adds sounds and view shakes to their clip.
enum class ClipCueRoutine {
    // Enumerators are only compared for equality with the table rows, so their order carries no
    // meaning. A new routine needs an enumerator, its rows in kClipCues and a method that passes
    // the enumerator on.
    Offertorium,
    FullThrottle,
    Angelus,
    AutoCounter,
    Benedictio,
    BlastMine,
    ClaymoreTrap,
    Concentration,
    FirePillarBurst,
    Cure,
    FireHit,
    FirePillarA,
    FirePillarB,
    FreezingTrap,
    Gloria,
    IllusionDoping,
    Invenom,
    KyrieEleison,
    LexAeterna,
    LexDivina,
    MeteorRain,
    Magnificat,
    Magnus,
    MaximizePower,
    Meteor,
    Mvp,
};

// The kind decides how RunClipCues handles a cue and in which of its two passes: both sound kinds
// belong to the first, ViewShake to the second.
enum class ClipCueKind {
    Sound,         // the wave named in the cue
    FireHitSound,  // one of the enemy fire-hit waves, chosen at random
    ViewShake,
};

struct ClipCue {
    ClipCueRoutine routine;
    // Matched by equality with m_stateCnt. A cue whose frame is stepped over is not caught up
    // later, and a counter that stays on the frame for two calls plays the cue twice.
    int32_t frame;
    ClipCueKind kind;
    // Read only for cues of kind Sound; the rows of the other two kinds hold null.
    const char* wave;
};

constexpr ClipCueKind kSound = ClipCueKind::Sound;
constexpr ClipCueKind kShake = ClipCueKind::ViewShake;
// The kind of enemy hit sound that FireHit plays.
constexpr int32_t kFireHitWaveKind = 3;

// Every cue of every routine; cues of one frame play in the order listed.
constexpr ClipCue kClipCues[] = {
    {ClipCueRoutine::Offertorium, 0, kSound, "effect\\ab_offertorium.wav"},
    {ClipCueRoutine::FullThrottle, 0, kSound, "effect\\all_full_throttle.wav"},
    {ClipCueRoutine::Angelus, 0, kSound, "effect\\EF_Angelus.wav"},
    {ClipCueRoutine::AutoCounter, 0, kSound, "effect\\knight_autocounter.wav"},
    {ClipCueRoutine::Benedictio, 0, kSound, "effect\\priest_benedictio.wav"},
    {ClipCueRoutine::BlastMine, 20, kSound, "effect\\hunter_blastmine.wav"},
    {ClipCueRoutine::ClaymoreTrap, 0, kSound, "effect\\hunter_claymoretrap.wav"},
    {ClipCueRoutine::Concentration, 0, kSound, "effect\\ac_concentration.wav"},
    {ClipCueRoutine::FirePillarBurst, 30, kSound, "effect\\wizard_fire_pillar_b.wav"},
    {ClipCueRoutine::FirePillarBurst, 35, kShake, nullptr},
    {ClipCueRoutine::Cure, 0, kSound, "effect\\Acolyte_cure.wav"},
    {ClipCueRoutine::FireHit, 0, ClipCueKind::FireHitSound, nullptr},
    {ClipCueRoutine::FirePillarA, 75, kSound, "effect\\wizard_fire_pillar_a.wav"},
    {ClipCueRoutine::FirePillarB, 0, kSound, "effect\\wizard_fire_pillar_b.wav"},
    {ClipCueRoutine::FreezingTrap, 0, kSound, "effect\\hunter_freezingtrap.wav"},
    {ClipCueRoutine::Gloria, 0, kSound, "effect\\priest_gloria.wav"},
    {ClipCueRoutine::IllusionDoping, 0, kSound, "effect\\gn_illusiondoping.wav"},
    {ClipCueRoutine::Invenom, 0, kSound, "effect\\thief_invenom.wav"},
    {ClipCueRoutine::KyrieEleison, 0, kSound, "effect\\priest_kyrie_eleison_b.wav"},
    {ClipCueRoutine::KyrieEleison, 15, kSound, "effect\\priest_kyrie_eleison_a.wav"},
    {ClipCueRoutine::LexAeterna, 15, kSound, "effect\\priest_lexaeterna.wav"},
    {ClipCueRoutine::LexDivina, 0, kSound, "effect\\priest_lexdivina.wav"},
    {ClipCueRoutine::LexDivina, 20, kSound, "effect\\priest_lexdivina.wav"},
    {ClipCueRoutine::LexDivina, 35, kSound, "effect\\priest_lexdivina.wav"},
    {ClipCueRoutine::LexDivina, 60, kSound, "effect\\priest_lexdivina.wav"},
    {ClipCueRoutine::LexDivina, 70, kSound, "effect\\priest_lexdivina.wav"},
    // The meteor wave, then the blast-mine wave, in the first frame.
    {ClipCueRoutine::MeteorRain, 0, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 0, kSound, "effect\\hunter_blastmine.wav"},
    {ClipCueRoutine::MeteorRain, 10, kSound, "effect\\hunter_blastmine.wav"},
    {ClipCueRoutine::MeteorRain, 20, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 50, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 80, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 100, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 130, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 140, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 180, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 200, kSound, "effect\\wizard_meteo.wav"},
    {ClipCueRoutine::MeteorRain, 50, kShake, nullptr},
    {ClipCueRoutine::MeteorRain, 100, kShake, nullptr},
    {ClipCueRoutine::MeteorRain, 150, kShake, nullptr},
    {ClipCueRoutine::MeteorRain, 200, kShake, nullptr},
    {ClipCueRoutine::MeteorRain, 250, kShake, nullptr},
    {ClipCueRoutine::Magnificat, 0, kSound, "effect\\priest_magnificat.wav"},
    {ClipCueRoutine::Magnus, 0, kSound, "effect\\priest_magnus.wav"},
    {ClipCueRoutine::MaximizePower, 0, kSound, "effect\\black_maximize_power_circle.wav"},
    {ClipCueRoutine::MaximizePower, 40, kSound, "effect\\black_maximize_power_sword.wav"},
    {ClipCueRoutine::MaximizePower, 47, kSound, "effect\\black_maximize_power_sword.wav"},
    {ClipCueRoutine::MaximizePower, 65, kSound, "effect\\black_maximize_power_sword_bic.wav"},
    {ClipCueRoutine::Meteor, 0, kSound, "effect\\wizard_meteor.wav"},
    {ClipCueRoutine::Meteor, 40, kShake, nullptr},
    {ClipCueRoutine::Mvp, 0, kSound, "effect\\st_mvp.wav"},
};

// Passed as the first argument of SetARGB, the alpha, while the other three arguments are -1.
constexpr int32_t kCloakingAlpha = 50;
// The frame counter left behind by an effect whose clip step ended it.
constexpr int32_t kStoppedClipFrame = 9999;

// The cues of `routine` at the effect's frame, the sounds before the view
// shakes, then the clip step, whose result is the routine's.
bool RunClipCues(CMorEffect& effect, ClipCueRoutine routine) {
    // The whole table is scanned on each call, so the rows of a routine need not be adjacent or
    // sorted by frame. Only rows that share a frame depend on their order, as with the two waves
    // of MeteorRain at frame 0.
    for (const ClipCue& cue : kClipCues) {
        if (cue.routine != routine || cue.frame != effect.m_stateCnt) continue;
        if (cue.kind == ClipCueKind::Sound) effect.PlayScriptSound(cue.wave);
        // The wave is asked for when the cue fires, not stored in the table, so each play makes a
        // new choice.
        if (cue.kind == ClipCueKind::FireHitSound)
            effect.PlayScriptSound(GetClientState().GetHitWaveByKind(kFireHitWaveKind));
    }
    // A second pass keeps shakes behind sounds wherever the rows stand. At frame 50 of MeteorRain
    // the meteor wave plays first and the view shakes after it.
    for (const ClipCue& cue : kClipCues) {
        if (cue.routine == routine && cue.frame == effect.m_stateCnt && cue.kind == ClipCueKind::ViewShake)
            effect.ShakeView();
    }
    // The clip is stepped after the cues, so cues of the current frame still play when this step
    // returns false.
    return effect.ProcessClip();
}

}  // namespace

bool CMorEffect::ProcessClip() { return StepClipRaised(); }

// Differs from ProcessClip only when the step returns false: the counter is then moved far past
// the frames that routines wait for.
bool CMorEffect::ProcessClipOrStop() {
    if (StepClipRaised()) return true;
    // The last cue in the table is at frame 250, so no cue can match this value, nor can a test
    // for frame 0.
    m_stateCnt = kStoppedClipFrame;
    return false;
}

bool CMorEffect::Offertorium() { return RunClipCues(*this, ClipCueRoutine::Offertorium); }

bool CMorEffect::FullThrottle() { return RunClipCues(*this, ClipCueRoutine::FullThrottle); }

bool CMorEffect::Angelus() { return RunClipCues(*this, ClipCueRoutine::Angelus); }

bool CMorEffect::AutoCounter() { return RunClipCues(*this, ClipCueRoutine::AutoCounter); }

bool CMorEffect::Benedictio() { return RunClipCues(*this, ClipCueRoutine::Benedictio); }

// The only cue is at frame 20, so an effect that ends earlier makes no sound.
bool CMorEffect::BlastMine() { return RunClipCues(*this, ClipCueRoutine::BlastMine); }

bool CMorEffect::ClaymoreTrap() { return RunClipCues(*this, ClipCueRoutine::ClaymoreTrap); }

bool CMorEffect::Concentration() { return RunClipCues(*this, ClipCueRoutine::Concentration); }

// The sound at frame 30 leads the view shake by five frames.
bool CMorEffect::FirePillarBurst() { return RunClipCues(*this, ClipCueRoutine::FirePillarBurst); }

bool CMorEffect::Cure() { return RunClipCues(*this, ClipCueRoutine::Cure); }

bool CMorEffect::FireHit() { return RunClipCues(*this, ClipCueRoutine::FireHit); }

// Nothing but the clip runs until frame 75, when the single sound plays.
bool CMorEffect::FirePillarA() { return RunClipCues(*this, ClipCueRoutine::FirePillarA); }

bool CMorEffect::FirePillarB() { return RunClipCues(*this, ClipCueRoutine::FirePillarB); }

bool CMorEffect::FreezingTrap() { return RunClipCues(*this, ClipCueRoutine::FreezingTrap); }

bool CMorEffect::Gloria() { return RunClipCues(*this, ClipCueRoutine::Gloria); }

bool CMorEffect::IllusionDoping() { return RunClipCues(*this, ClipCueRoutine::IllusionDoping); }

bool CMorEffect::Invenom() { return RunClipCues(*this, ClipCueRoutine::Invenom); }

// The wave ending in _b opens at frame 0 and the one ending in _a follows at frame 15.
bool CMorEffect::KyrieEleison() { return RunClipCues(*this, ClipCueRoutine::KyrieEleison); }

bool CMorEffect::LexAeterna() { return RunClipCues(*this, ClipCueRoutine::LexAeterna); }

// Repeats one wave five times at uneven gaps: frames 0, 20, 35, 60 and 70.
bool CMorEffect::LexDivina() { return RunClipCues(*this, ClipCueRoutine::LexDivina); }

// Sounds and shakes coincide at frames 50, 100 and 200, while the shakes at 150 and 250 come
// without a sound.
bool CMorEffect::MeteorRain() { return RunClipCues(*this, ClipCueRoutine::MeteorRain); }

bool CMorEffect::Magnificat() { return RunClipCues(*this, ClipCueRoutine::Magnificat); }

bool CMorEffect::Magnus() { return RunClipCues(*this, ClipCueRoutine::Magnus); }

// The sword wave plays twice, seven frames apart at 40 and 47, before the different closing wave
// at 65.
bool CMorEffect::MaximizePower() { return RunClipCues(*this, ClipCueRoutine::MaximizePower); }

bool CMorEffect::Meteor() { return RunClipCues(*this, ClipCueRoutine::Meteor); }

bool CMorEffect::Mvp() { return RunClipCues(*this, ClipCueRoutine::Mvp); }

void CMorEffect::Cloaking() {
    if (m_stateCnt == 0) PlayScriptSound("effect\\assasin_cloaking.wav");
    // Applied on every call, not just the first, so the owner is set to this alpha again each time
    // the routine runs. An effect without an owner only plays the sound.
    if (m_owner != nullptr) m_owner->SetARGB(kCloakingAlpha, -1, -1, -1);
}

/*
 * Runs the frame scripts of the effects 374 to 490 that are described by tables instead of by
 * routines of their own. Six steps each scan one table for rows that carry the effect's id and
 * compare the frame counter m_stateCnt with the frames a row names; the launch rows are the
 * exception and run on every frame. Flags, colours and turns change the owner, while the launches
 * call routines of the effect. The counter is shared by all steps, and since one launch row sets
 * it back, the launches have to come last.
 */
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "actor/CAbleToMakeEffect.h"
#include "actor/CGameActor.h"
#include "effect/CMorEffect.h"
#include "effect/EffectScriptTables.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/EffectCaseRow.h"

// The cases of the main effect table for the ids 374 to 490. Most of them
// work on their owner: one-frame draw flags with their parameters, colours,
// turns and view shakes, all given here as rows. The rest of a case (the
// routines it launches, its clip, owner state changes) is one row of code
// per case. Each frame runs, for the effect's id, the sounds, the draw
// flags, the colours, the turns, the shakes and then the launches.

namespace {

// The largest int32_t, so a window or parameter piece that ends here never runs out.
constexpr int32_t kInlineLastFrame = std::numeric_limits<int32_t>::max();

// A window of frames, both ends included.
struct InlineFrameWindow {
    int32_t first = 0;
    int32_t last = kInlineLastFrame;

    // {10, 20} therefore covers 11 frames, not 10.
    bool Contains(int32_t frame) const { return frame >= first && frame <= last; }
};

constexpr InlineFrameWindow kInlineEveryFrame{0, kInlineLastFrame};

// ---- Sounds: the owner is followed, then the wave plays at the effect ----

struct InlineSoundRow {
    // An id may have several rows; effect 415 has one for each of its two sounds.
    int32_t id;
    std::array<int32_t, 5> frames;  // unused entries are -1
    const char* wave;
};

// Matches no frame while the counter is not negative. It also serves as the default end of a
// parameter piece, which makes an unset piece unreachable.
constexpr int32_t kInlineNoFrame = -1;

// Pads a single frame with kInlineNoFrame. Entries left out of a plain brace list would become 0
// and play the wave on frame 0.
constexpr std::array<int32_t, 5> InlineAt(int32_t frame) {
    return {frame, kInlineNoFrame, kInlineNoFrame, kInlineNoFrame, kInlineNoFrame};
}

// The five frames of effect 401 are repeated as a condition in its launch row, which fires the hit
// flares. Change both together.
const InlineSoundRow kInlineSoundRows[] = {
    {377, InlineAt(5), "effect\\mon_맹룡과강.wav"},
    {380, InlineAt(25), "effect\\매직 크래쉬.wav"},
    {384, InlineAt(0), "effect\\소울 체인지.wav"},
    {386, InlineAt(0), "effect\\hunter_detecting.wav"},
    {388, InlineAt(30), "effect\\샤프슈팅.wav"},
    {389, InlineAt(0), "effect\\윈드워크.wav"},
    {390, InlineAt(0), "effect\\black_overthrust.wav"},
    {392, InlineAt(0), "effect\\kyrie_guard.wav"},
    {393, InlineAt(30), "effect\\애로우 발칸.wav"},
    {395, InlineAt(0), "effect\\소울 체인지.wav"},
    {399, InlineAt(0), "effect\\헤드 크러쉬.wav"},
    {400, InlineAt(22), "effect\\비트 조인트.wav"},
    {401, {20, 30, 40, 50, 60}, "effect\\EF_NapalmBeat.wav"},
    {403, InlineAt(25), "effect\\swordman_provoke.wav"},
    {408, InlineAt(0), "effect\\EF_Blessing.wav"},
    {409, InlineAt(0), "effect\\메테오 어썰트.wav"},
    {413, InlineAt(5), "effect\\T_내려찍기.wav"},
    {415, InlineAt(17), "effect\\EF_hit2.wav"},
    {415, InlineAt(25), "effect\\EF_hit4.wav"},
    {432, InlineAt(25), "effect\\T_전기.wav"},
    {435, InlineAt(5), "effect\\T_회오리차기.wav"},
    {438, InlineAt(0), "effect\\T_마법반사.wav"},
    {440, InlineAt(0), "effect\\아숨프티오.wav"},
    {444, InlineAt(0), "effect\\T_효과음1.wav"},
    {445, InlineAt(30), "effect\\T_회피2.wav"},
    {457, InlineAt(5), "effect\\T_날라차기.wav"},
    {460, InlineAt(5), "ice_titan_attack.wav"},
    {462, InlineAt(15), "effect\\T_회피.wav"},
    {463, InlineAt(15), "effect\\T_회피.wav"},
    {464, InlineAt(0), "effect\\REVERBERATION.wav"},
    {466, InlineAt(5), "effect\\T_돌려차기.wav"},
    {488, InlineAt(5), "effect\\T_안락한마법.wav"},
};

// Scans the whole table without stopping at the first match, so every row of the id gets its turn.
void PlayInlineSounds(CMorEffect& effect) {
    const int32_t frame = effect.m_stateCnt;
    for (const InlineSoundRow& row : kInlineSoundRows) {
        if (row.id != effect.m_effectId) continue;
        for (const int32_t at : row.frames) {
            if (at != frame) continue;
            // The effect is moved to its owner only on a frame that plays a sound. The move must
            // come first, or the wave would play at the old position.
            effect.RefreshFromOwner();
            effect.PlayScriptSound(row.wave);
        }
    }
}

// ---- One-frame draw flags of the owner with their parameters ----

// The owner's field that takes the parameter of a draw flag.
enum class InlineDrawParam : uint8_t {
    kNone,
    kShrinkPulse,  // bit 0x10
    kGrowPulse,    // bit 0x400
    kGlowAlpha,    // bit 0x800 (alpha of the tinted copies)
    kEffectStep,  // the step counter of the squash, spin, hop, flash, halo, after-image, jitter and fade bits
    kTintLevel,   // bit 0x4000
    kRiseStep,    // bit 0x20000
    kSecondEffectStep,  // bit 0x8000 (the second footprint kind)
};

// The parameter is slope x f + offset on the frames up to `lastFrame`.
struct InlineParamPiece {
    // The last frame this piece answers for, counted from the start of the effect and not from the
    // start of the row's window.
    int32_t lastFrame = kInlineNoFrame;
    int32_t slope = 0;
    int32_t offset = 0;
};

// Ties a window of frames to one bit of the owner's draw flags and, if wanted, to a number written
// beside it. An id may have several rows: effect 396 sets the bits 0x1 and 0x8 on the same frame.
struct InlineDrawFlagRow {
    int32_t id;
    InlineFrameWindow frames;
    uint32_t bit;
    InlineDrawParam param = InlineDrawParam::kNone;
    // The first piece that reaches the frame gives the parameter; past both
    // pieces the bit is set alone.
    std::array<InlineParamPiece, 2> pieces{};
    // Set on the frames whose f modulo `period` is below `onFrames` (every
    // frame of the window when `period` is 0).
    int32_t period = 0;
    // Effect 387 uses period 10 with 5 on frames in the window 30 to 50, so its bit is set on 30
    // to 34, 40 to 44 and 50.
    int32_t onFrames = 0;
    // The bit is or-ed in and the parameter written also when another effect
    // set the bit already.
    bool everyTime = false;

    // Returns nothing when the row has no parameter or the frame lies past both pieces. For effect
    // 488, frame 199 gives 199, frame 200 falls to the second piece and gives -200 + 400 = 200,
    // frame 399 gives 1 and frame 400 gives nothing.
    std::optional<int32_t> ParamAt(int32_t frame) const {
        if (param == InlineDrawParam::kNone) return std::nullopt;
        // The pieces must stand in ascending order of lastFrame, because the first one that
        // reaches the frame wins.
        for (const InlineParamPiece& piece : pieces) {
            if (frame <= piece.lastFrame) return piece.slope * frame + piece.offset;
        }
        return std::nullopt;
    }
};

constexpr InlineParamPiece InlineParam(int32_t lastFrame, int32_t slope, int32_t offset) {
    return {lastFrame, slope, offset};
}

// Parameters use the frame of the effect, so a row whose window starts late subtracts that start
// in its offset. Effect 413 starts at 17 with offset -17 and counts 0 to 33 up to frame 50; effect
// 445 starts at 36 with offset -35 and so begins at 1.
const InlineDrawFlagRow kInlineDrawFlagRows[] = {
    {375, kInlineEveryFrame, 0x8},
    {376, {10, 20}, 0x8},
    {377, {5, 35}, 0x1},
    {378, {55, 65}, 0x1},
    {380, {30, 60}, 0x1},
    {382, kInlineEveryFrame, 0x4},
    {383, {50, 80}, 0x8},
    {385, {40, 70}, 0x1},
    {387, {30, 50}, 0x1, InlineDrawParam::kNone, {}, 10, 5},
    {389, {5, 25}, 0x1},
    {392, {0, 29}, 0x8},
    {396, kInlineEveryFrame, 0x1},
    {396, kInlineEveryFrame, 0x8},
    {399, {20, 50}, 0x8},
    {400, {20, 50}, 0x8},
    {402, {5, 65}, 0x1},
    {409, {0, 10}, 0x1},
    {413, {17, 50}, 0x20, InlineDrawParam::kEffectStep, {InlineParam(kInlineLastFrame, 1, -17)}},
    {414, {0, 17}, 0x40, InlineDrawParam::kEffectStep, {InlineParam(kInlineLastFrame, 2, 0)}},
    {415,
     {30, kInlineLastFrame},
     0x80,
     InlineDrawParam::kEffectStep,
     {InlineParam(kInlineLastFrame, 1, -30)}},
    {417, kInlineEveryFrame, 0x100, InlineDrawParam::kEffectStep, {InlineParam(14, 1, 0)}},
    {419, kInlineEveryFrame, 0x200},
    {420, kInlineEveryFrame, 0x10, InlineDrawParam::kShrinkPulse, {InlineParam(45, 1, 0)}},
    {421, kInlineEveryFrame, 0x10, InlineDrawParam::kShrinkPulse, {InlineParam(kInlineLastFrame, 0, 45)}},
    {422, kInlineEveryFrame, 0x400, InlineDrawParam::kGrowPulse, {InlineParam(45, 1, 0)}},
    {423, kInlineEveryFrame, 0x400, InlineDrawParam::kGrowPulse, {InlineParam(kInlineLastFrame, 0, 45)}},
    {424,
     kInlineEveryFrame,
     0x800,
     InlineDrawParam::kGlowAlpha,
     {InlineParam(200, 1, 0), InlineParam(kInlineLastFrame, 0, 200)}},
    {425,
     {30, kInlineLastFrame},
     0x1000,
     InlineDrawParam::kEffectStep,
     {InlineParam(kInlineLastFrame, 1, -30)},
     0,
     0,
     true},
    {426, kInlineEveryFrame, 0x2000, InlineDrawParam::kEffectStep, {InlineParam(kInlineLastFrame, 1, 0)}},
    {427, kInlineEveryFrame, 0x800, InlineDrawParam::kEffectStep, {InlineParam(149, 1, 50)}},
    {442,
     kInlineEveryFrame,
     0x8000,
     InlineDrawParam::kSecondEffectStep,
     {InlineParam(kInlineLastFrame, 1, 0)}},
    {445,
     {36, kInlineLastFrame},
     0x10000,
     InlineDrawParam::kEffectStep,
     {InlineParam(kInlineLastFrame, 1, -35)}},
    {446, kInlineEveryFrame, 0x20000, InlineDrawParam::kRiseStep, {InlineParam(kInlineLastFrame, 1, 0)}},
    {446, {0, 24}, 0x40, InlineDrawParam::kEffectStep, {InlineParam(kInlineLastFrame, 1, 11)}},
    {449, kInlineEveryFrame, 0x4000, InlineDrawParam::kTintLevel, {InlineParam(50, 1, 0)}},
    {458, kInlineEveryFrame, 0x2000, InlineDrawParam::kEffectStep, {InlineParam(kInlineLastFrame, 1, 0)}},
    {466, {14, 49}, 0x40, InlineDrawParam::kEffectStep, {InlineParam(kInlineLastFrame, 1, -14)}},
    {474, kInlineEveryFrame, 0x2},
    {488,
     kInlineEveryFrame,
     0x800,
     InlineDrawParam::kGlowAlpha,
     {InlineParam(199, 1, 0), InlineParam(399, -1, 400)}},
};

// Byte parameters keep the low byte of the value, the step counter its low 16 bits.
void WriteInlineDrawParam(CRenderObject& owner, InlineDrawParam param, int32_t value) {
    // Drops everything above 8 bits. Effect 446 writes its frame as the rise step, so frame 255
    // stores 255 and frame 256 stores 0 again.
    const auto byte = static_cast<uint8_t>(value);
    switch (param) {
        case InlineDrawParam::kShrinkPulse:
            owner.m_shrinkPulse = byte;
            break;
        case InlineDrawParam::kGrowPulse:
            owner.m_growPulse = byte;
            break;
        case InlineDrawParam::kGlowAlpha:
            owner.m_glowAlpha = byte;
            break;
        case InlineDrawParam::kEffectStep:
            // The step counter is kept wider than the byte parameters, so it runs on past 255.
            owner.m_effectStep = static_cast<int16_t>(value);
            break;
        case InlineDrawParam::kTintLevel:
            owner.m_tintLevel = byte;
            break;
        case InlineDrawParam::kRiseStep:
            owner.m_riseStep = byte;
            break;
        case InlineDrawParam::kSecondEffectStep:
            owner.m_secondEffectStep = byte;
            break;
        case InlineDrawParam::kNone:
            break;
    }
}

// Sets the row's bit on the owner if the frame qualifies, then writes the parameter. Without an
// owner nothing happens.
void ApplyInlineDrawFlag(CMorEffect& effect, const InlineDrawFlagRow& row, int32_t frame) {
    CAbleToMakeEffect* owner = effect.m_owner;
    if (owner == nullptr || !row.frames.Contains(frame)) return;
    // The modulo is taken of the effect's frame, not of the frames since the window opened. The
    // test on period also prevents a modulo by 0.
    if (row.period > 0 && frame % row.period >= row.onFrames) return;
    bool write = true;
    if (row.everyTime) {
        // Used by effect 425 alone. `write` stays true, so its step replaces one that another
        // effect may have written.
        owner->m_drawFlags |= row.bit;
    } else {
        // Only the first effect that sets the bit before the owner is drawn
        // gives its parameter.
        write = effect.AddOwnerDrawFlag(row.bit);
    }
    const std::optional<int32_t> value = row.ParamAt(frame);
    // Past the last piece the bit is already set and the old parameter stays untouched. Effect 420
    // does this after frame 45.
    if (write && value) WriteInlineDrawParam(*owner, row.param, *value);
}

void ApplyInlineDrawFlags(CMorEffect& effect) {
    for (const InlineDrawFlagRow& row : kInlineDrawFlagRows) {
        if (row.id == effect.m_effectId) ApplyInlineDrawFlag(effect, row, effect.m_stateCnt);
    }
}

// ---- Owner colours (the owner's alpha stays) ----

enum class InlineColourRule : uint8_t {
    // f is the frame of the effect, so the base colour is the value at frame 0, even if the window
    // opens later.
    kLinear,  // colour + slope x f
    kBlink,   // colour while f modulo 6 is above 2, else dimColour
    kRandom,  // three random bytes a, b, c below 255 give (c, b, a)
};

// Which arrays count depends on the rule: slope is read by kLinear, dimColour by kBlink, and
// kRandom reads none of the three.
struct InlineColourRow {
    int32_t id;
    InlineFrameWindow frames;
    InlineColourRule rule;
    std::array<int32_t, 3> colour{};
    std::array<int32_t, 3> slope{};
    std::array<int32_t, 3> dimColour{};
};

// The slopes and windows are matched so that no component goes below 0. Effect 379 falls from 205
// to 5 at frame 200; effect 383 starts its window at 250 - 100 = 150 and ends it at 250 - 160 =
// 90. Check this again when a window is extended.
const InlineColourRow kInlineColourRows[] = {
    {376, {10, 20}, InlineColourRule::kLinear, {255, 120, 50}},
    {378, {55, 65}, InlineColourRule::kLinear, {100, 100, 255}},
    {379, {0, 200}, InlineColourRule::kLinear, {205, 205, 255}, {-1, -1, 0}},
    {380, {30, 60}, InlineColourRule::kRandom},
    {383, {50, 80}, InlineColourRule::kLinear, {250, 250, 250}, {-2, -2, 0}},
    {385, {40, 70}, InlineColourRule::kLinear, {200, 150, 50}},
    {389, {5, 25}, InlineColourRule::kLinear, {220, 250, 220}},
    {392, {0, 29}, InlineColourRule::kBlink, {250, 250, 250}, {}, {100, 100, 100}},
    {396, kInlineEveryFrame, InlineColourRule::kLinear, {255, 89, 182}},
    {399, {20, 50}, InlineColourRule::kLinear, {255, 255, 200}},
    {400, {20, 50}, InlineColourRule::kLinear, {255, 255, 255}},
    {402, {5, 65}, InlineColourRule::kLinear, {250, 250, 200}},
    {403, {0, 60}, InlineColourRule::kRandom},
    {409, {0, 10}, InlineColourRule::kLinear, {255, 0, 255}},
};

void ApplyInlineColour(CMorEffect& effect, const InlineColourRow& row, int32_t frame) {
    if (!row.frames.Contains(frame)) return;
    switch (row.rule) {
        case InlineColourRule::kLinear:
            effect.SetOwnerColour(row.colour[0] + row.slope[0] * frame, row.colour[1] + row.slope[1] * frame,
                                  row.colour[2] + row.slope[2] * frame);
            break;
        case InlineColourRule::kBlink: {
            // A cycle of six frames: three dim (0, 1, 2), then three bright (3, 4, 5).
            const std::array<int32_t, 3>& shown = frame % 6 > 2 ? row.colour : row.dimColour;
            effect.SetOwnerColour(shown[0], shown[1], shown[2]);
            break;
        }
        case InlineColourRule::kRandom: {
            // Three separate statements fix the order of the draws. Inside the argument list the
            // language would leave that order open.
            const int32_t a = RandomBelow(255);
            const int32_t b = RandomBelow(255);
            const int32_t c = RandomBelow(255);
            effect.SetOwnerColour(c, b, a);
            break;
        }
    }
}

void ApplyInlineColours(CMorEffect& effect) {
    for (const InlineColourRow& row : kInlineColourRows) {
        if (row.id == effect.m_effectId) ApplyInlineColour(effect, row, effect.m_stateCnt);
    }
}

// ---- Owner turns and view shakes ----

struct InlineTurnRow {
    // The row's angle is added on each frame of the window, so the total turn is the angle times
    // the number of frames.
    int32_t id;
    InlineFrameWindow frames;
    float degrees;
};

// Effect 435 turns its owner for 48 frames by 30 degrees, which is 1440 degrees or four full
// turns, so the owner ends at its first heading. Effect 387 makes 25 steps, 750 degrees, and ends
// 30 degrees further on.
const InlineTurnRow kInlineTurnRows[] = {
    {387, {30, 54}, 30.0f},
    {435, {0, 47}, 30.0f},
    {459, {0, 50}, 14.0f},
};

void TurnInlineOwner(CMorEffect& effect) {
    if (effect.m_owner == nullptr) return;
    for (const InlineTurnRow& row : kInlineTurnRows) {
        if (row.id != effect.m_effectId || !row.frames.Contains(effect.m_stateCnt)) continue;
        // A reference, so the sum and the wrap below act on the owner's own field.
        float& rotation = effect.m_owner->m_rotation;
        rotation += row.degrees;
        // Keeps a heading that began within 0 to 360 inside that range: 390 becomes 30, while
        // exactly 360 stays. One subtraction is enough because no step exceeds 30 degrees.
        if (rotation > 360.0f) rotation -= 360.0f;
    }
}

struct InlineShakeRow {
    int32_t id;
    int32_t frame;
};

// Both shakes fall on the first frame of another window: the draw flag and colour of effect 380,
// and the blinking and turning of effect 387.
const InlineShakeRow kInlineShakeRows[] = {{380, 30}, {387, 30}};

// Needs an exact match of the frame, so each row shakes the view once per run of the counter.
// Unlike the flags and turns, it does not look at the owner.
void ShakeInlineView(CMorEffect& effect) {
    for (const InlineShakeRow& row : kInlineShakeRows) {
        if (row.id == effect.m_effectId && row.frame == effect.m_stateCnt) effect.ShakeView();
    }
}

// ---- Launches, clips and owner states ----

void StepInlineHighClip(CMorEffect& effect) { effect.PlayClip(0.0f, -80.0f, 0.0f); }

// `count` alpha beams of `kind` with the indices 0 to count - 1.
void LaunchInlineAlphaBeams(CMorEffect& effect, int32_t count, int32_t kind) {
    // The index i tells the beams of one set apart; `kind` is the same for all of them.
    for (int32_t i = 0; i < count; ++i) effect.SpinArcs("effect\\alpha_center.tga", i, kind);
}

// A storm ring of `kind` with its two wind clouds.
void LaunchInlineStorm(CMorEffect& effect, int32_t kind) {
    // Callers vary only the kind of the swirl. The clouds are always kinds 2 and 3; kinds 0 and 1
    // are used by the effects 389 and 402.
    effect.StormSwirl("effect\\storm2.tga", kind);
    effect.CloudRings(2);
    effect.CloudRings(3);
}

void LaunchInlineLightSprays(CMorEffect& effect, int32_t kind) {
    // WhiteMotes checks the counter itself, so these thirty calls launch on a single frame: frame
    // 35 for kind 0, with one mote each, and frame 0 for kind 1, with four motes each, 120 in all.
    for (int32_t i = 0; i < 30; ++i) effect.WhiteMotes("effect\\whitelight.tga", kind);
}

// The puffs of one burst quarter, in launch order.
constexpr const char* kInlinePeongTextures[] = {"effect\\peong1.tga", "effect\\peong2.tga",
                                                "effect\\peong3.tga", "effect\\peong2.tga"};

// Puts an actor owner into `state` and starts the held frame of its action 96.
void StartInlineOwnerPose(CMorEffect& effect, int32_t state, int32_t frame) {
    // dynamic_cast returns null both for a missing owner and for one that is not a CGameActor, so
    // a single test covers the two cases.
    auto* actor = dynamic_cast<CGameActor*>(effect.m_owner);
    if (actor == nullptr) return;
    actor->m_state = state;
    // The same frame goes in three times, as start and end alike, which is what holds the pose
    // still.
    actor->SetActionInfo(96, frame, frame, 96, frame, 1, 25, 0);
}

// The state of the flying kick, left again at frame 35 unless something
// else changed it meanwhile.
constexpr int32_t kInlineFlyingKickState = 27;
// Written on frame 35 when the kick is over.
constexpr int32_t kInlineFlyingKickEndState = 2;
// Set by effect 463 on frame 15, together with frame 2 of the held action.
constexpr int32_t kInlineDodgeState = 37;

void InlineFlyingKickPose(CMorEffect& effect) {
    // Frame 5 is also when the sound row of effect 457 plays, so the kick is seen and heard
    // together.
    if (effect.m_stateCnt == 5) StartInlineOwnerPose(effect, kInlineFlyingKickState, 5);
    auto* actor = dynamic_cast<CGameActor*>(effect.m_owner);
    // The comparison protects a change made since frame 5: an owner that has moved on to another
    // state keeps that state.
    if (effect.m_stateCnt == 35 && actor != nullptr && actor->m_state == kInlineFlyingKickState)
        actor->m_state = kInlineFlyingKickEndState;
}

// Effect 421 starts over one frame before the duration of its id runs out,
// so it lasts until its owner ends it.
void InlineLoopBeforeTableDuration(CMorEffect& effect) {
    // Asks for the duration by id instead of reading m_duration.
    const int32_t tableDuration = EffectDurationOf(effect.m_effectId, 0);
    // With a duration of 100 the counter drops to 0 on frame 99. The jump does not disturb the
    // picture, since the draw row of effect 421 has slope 0 and gives 45 on every frame.
    if (effect.m_stateCnt >= tableDuration - 1) effect.m_stateCnt = 0;
}

// Indexed by id - 467, so there must be one entry for each of the seven ids. The order is not
// numeric: id 471 shows hanmoon7, 472 hanmoon5 and 473 hanmoon6.
const char* const kInlineIconOrbitTextures[] = {
    "effect\\hanmoon1.tga", "effect\\hanmoon2.tga", "effect\\hanmoon3.tga", "effect\\hanmoon4.tga",
    "effect\\hanmoon7.tga", "effect\\hanmoon5.tga", "effect\\hanmoon6.tga",
};

// The rows are built on the first call and then kept. Each holds its ids, a short description and
// a function without captures, which must take everything it needs from the effect passed in.
const std::vector<EffectCaseRow>& InlineLaunchRows() {
    static const std::vector<EffectCaseRow> rows = {
        {{374},
         "two falling alpha columns",
         [](CMorEffect& e) {
             e.WallLayers("effect\\alpha_down.tga", 0);
             e.WallLayers("effect\\alpha_down.tga", 1);
             return true;
         }},
        {{376},
         "a burst of white streaks",
         [](CMorEffect& e) {
             e.LightStreakBurst(2);
             return true;
         }},
        {{377},
         "eight alpha beams",
         [](CMorEffect& e) {
             LaunchInlineAlphaBeams(e, 8, 2);
             return true;
         }},
        {{378},
         "a spiral burst from the target",
         [](CMorEffect& e) {
             e.SpiralBurstFromTarget();
             return true;
         }},
        {{381},
         "a thunder billboard and eighty white sparks",
         [](CMorEffect& e) {
             e.MarkerLayer("effect\\thunder_center.bmp", 0);
             // Eighty separate calls with the same texture, made on each frame this row runs.
             for (int32_t i = 0; i < 80; ++i) e.BlueSparks("effect\\white02.bmp");
             return true;
         }},
        {{383},
         "a spiral burst",
         [](CMorEffect& e) {
             e.SpiralBurst(0);
             return true;
         }},
        {{384},
         "the soul change",
         [](CMorEffect& e) {
             e.TargetLinkCenter();
             return true;
         }},
        {{386},
         "twelve alpha beams",
         [](CMorEffect& e) {
             LaunchInlineAlphaBeams(e, 12, 3);
             return true;
         }},
        {{388},
         "sharp shooting",
         [](CMorEffect& e) {
             e.ArrowShower();
             return true;
         }},
        {{389},
         "a wind cloud",
         [](CMorEffect& e) {
             e.CloudRings(0);
             return true;
         }},
        {{390, 391, 392, 406, 407, 440},
         "the clip, whatever it answers",
         [](CMorEffect& e) {
             // The clip's answer is dropped, so the end of the clip does not end the effect.
             StepInlineHighClip(e);
             return true;
         }},
        {{393},
         "the arrow vulcan",
         [](CMorEffect& e) {
             e.ArrowVolley();
             return true;
         }},
        {{394},
         "five fire ivies",
         [](CMorEffect& e) {
             // The offsets are 0, 9, 18, 27 and 36, which makes five ivies; the loop for effect
             // 408 counts the same way.
             for (int32_t offset = 0; offset <= 36; offset += 9) e.IvyRing("effect\\fire_ivy.bmp", offset, 1);
             return true;
         }},
        {{395},
         "the second soul change",
         [](CMorEffect& e) {
             e.TargetLinkWide();
             return true;
         }},
        {{397},
         "a blue casting disc",
         [](CMorEffect& e) {
             e.TripleRing("effect\\ring_blue.tga", 0);
             return true;
         }},
        {{398},
         "a casting pulse",
         [](CMorEffect& e) {
             e.TwinRing("effect\\pikapika2.bmp", 0);
             return true;
         }},
        {{399},
         "six alpha beams",
         [](CMorEffect& e) {
             LaunchInlineAlphaBeams(e, 6, 4);
             return true;
         }},
        {{400},
         "six alpha beams",
         [](CMorEffect& e) {
             LaunchInlineAlphaBeams(e, 6, 5);
             return true;
         }},
        {{401},
         "a hit flare with each napalm sound",
         [](CMorEffect& e) {
             const int32_t f = e.m_stateCnt;
             // True on 20, 30, 40, 50 and 60, the frames listed in the sound row of this id.
             if (f >= 20 && f <= 60 && f % 10 == 0) e.HitEffect2(0);
             return true;
         }},
        {{402},
         "a wind cloud",
         [](CMorEffect& e) {
             e.CloudRings(1);
             return true;
         }},
        {{404},
         "a spinning web",
         [](CMorEffect& e) {
             e.TexturedDisc("effect\\spiderweb.tga", 2);
             return true;
         }},
        {{405},
         "a rising white ring",
         [](CMorEffect& e) {
             e.FadingRing("effect\\ring_white.tga", 2);
             return true;
         }},
        {{408},
         "five blessing ivies",
         [](CMorEffect& e) {
             for (int32_t offset = 0; offset <= 36; offset += 9) {
                 e.IvyBurst("effect\\fire_ivy.bmp", offset);
             }
             return true;
         }},
        {{409},
         "eight purple slashes",
         [](CMorEffect& e) {
             // Steps from 0 to 315 by 45 degrees, eight directions; 360 is left out because it
             // would repeat 0.
             for (int32_t angle = 0; angle <= 315; angle += 45) e.PurpleSlash(angle);
             return true;
         }},
        {{410},
         "a disc facing the camera",
         [](CMorEffect& e) {
             e.CameraDisc("effect\\alpha_center.tga", 0);
             return true;
         }},
        {{411},
         "thirty white motes and four bursts of four puffs",
         [](CMorEffect& e) {
             // Kind 0 makes the motes wait for frame 35. The bursts below use mode 0 as well, so
             // motes and puffs appear together.
             LaunchInlineLightSprays(e, 0);
             for (const int32_t base : {0, 90, 180, 270}) {
                 // Four textures for each of four quarters give 16 launches. The texture peong2 is
                 // in the list twice, so it supplies half of the puffs.
                 for (const char* texture : kInlinePeongTextures) e.PeongBurst(texture, base, 0);
             }
             return true;
         }},
        {{412},
         "a blue ivy",
         [](CMorEffect& e) {
             e.IvyBolt();
             return true;
         }},
        {{416},
         "an electric shock",
         [](CMorEffect& e) {
             e.ShockLine("effect\\emp shock.tga");
             return true;
         }},
        {{418},
         "two flashes",
         [](CMorEffect& e) {
             // The effects 418, 485 and 486 differ only in the second argument: 2, 1 and 0.
             e.SuperLayers(2, 2);
             return true;
         }},
        {{421},
         "starts over before its duration runs out",
         [](CMorEffect& e) {
             InlineLoopBeforeTableDuration(e);
             return true;
         }},
        {{428},
         "white light streaks",
         [](CMorEffect& e) {
             e.LightStreaks(0);
             return true;
         }},
        {{429},
         "late white light streaks",
         [](CMorEffect& e) {
             e.LightStreaksLate(3);
             return true;
         }},
        {{430},
         "white light streaks at the target",
         [](CMorEffect& e) {
             e.LightStreaksFromTarget(3);
             return true;
         }},
        {{431},
         "white light streaks",
         [](CMorEffect& e) {
             e.LightStreaks(3);
             return true;
         }},
        {{432},
         "two sets of electric spokes",
         [](CMorEffect& e) {
             e.ElecSpokes20(0, 0);
             e.ElecSpokes20(0, 180);
             return true;
         }},
        {{433},
         "electric arcs, twice",
         [](CMorEffect& e) {
             e.ElecArcsToTarget(0);
             e.ElecArcsToTarget(0);
             return true;
         }},
        {{434},
         "white light streaks",
         [](CMorEffect& e) {
             e.LightStreaks(1);
             return true;
         }},
        {{435},
         "a storm ring with wind clouds",
         [](CMorEffect& e) {
             LaunchInlineStorm(e, 0);
             return true;
         }},
        {{436},
         "a white beam",
         [](CMorEffect& e) {
             e.WhiteFlash("effect\\white02.bmp");
             return true;
         }},
        {{437},
         "a white beam and a ring wave",
         [](CMorEffect& e) {
             e.WhiteFlash("effect\\white02.bmp");
             e.RingGlobe("effect\\ring_blue.tga");
             return true;
         }},
        {{438},
         "a reflecting cloud",
         [](CMorEffect& e) {
             e.RingSphere("effect\\cloud11.tga");
             return true;
         }},
        {{439},
         "four rounds of speed lines",
         [](CMorEffect& e) {
             // Each round launches both kinds of line, eight calls in total.
             for (int32_t round = 0; round < 4; ++round) {
                 e.LineBurst(0);
                 e.LineBurst(1);
             }
             return true;
         }},
        {{441},
         "blue spell rings",
         [](CMorEffect& e) {
             e.BlueCastingCircles();
             return true;
         }},
        {{444},
         "two sets of quarter rings",
         [](CMorEffect& e) {
             e.QuarterRings(0);
             e.QuarterRings(45);
             return true;
         }},
        {{447},
         "a left footprint",
         [](CMorEffect& e) {
             e.Footprint("effect\\foot_l2.tga", 1);
             return true;
         }},
        {{448},
         "a right footprint",
         [](CMorEffect& e) {
             e.Footprint("effect\\foot_r2.tga", 1);
             return true;
         }},
        {{450},
         "the dark grand cross",
         [](CMorEffect& e) {
             e.GroundCross(0, 1);
             e.GroundRing(1);
             return true;
         }},
        {{451},
         "soul strike sprites",
         [](CMorEffect& e) {
             e.SoulBolts(1);
             return true;
         }},
        {{452},
         "a thunder blast",
         [](CMorEffect& e) {
             e.ThunderOrb(1);
             return true;
         }},
        {{453},
         "a confining sprite",
         [](CMorEffect& e) {
             // Kind 0 launches its sprite on frame 0 and gives it the full duration; on later
             // frames the call only follows the owner.
             e.HoldSprite(0);
             return true;
         }},
        {{454},
         "black spell rings",
         [](CMorEffect& e) {
             e.BlackCastingCircles(0);
             return true;
         }},
        {{455},
         "two rays",
         [](CMorEffect& e) {
             e.StarBurst(2, 1);
             return true;
         }},
        {{456},
         "a rising glow",
         [](CMorEffect& e) {
             e.RisingGlow(0);
             return true;
         }},
        {{457},
         "the flying kick pose",
         [](CMorEffect& e) {
             InlineFlyingKickPose(e);
             return true;
         }},
        {{459},
         "a storm ring with wind clouds",
         [](CMorEffect& e) {
             // The same id has a turn row, so the owner spins by 14 degrees a frame while the
             // storm is around it.
             LaunchInlineStorm(e, 1);
             return true;
         }},
        {{460},
         "a storm ring with wind clouds",
         [](CMorEffect& e) {
             LaunchInlineStorm(e, 6);
             return true;
         }},
        {{461},
         "a storm ring with wind clouds",
         [](CMorEffect& e) {
             LaunchInlineStorm(e, 3);
             return true;
         }},
        {{462},
         "thirty light sprays",
         [](CMorEffect& e) {
             LaunchInlineLightSprays(e, 1);
             return true;
         }},
        {{463},
         "the dodge pose and thirty light sprays",
         [](CMorEffect& e) {
             // The pose starts on the frame of the sound. The sprays below are of kind 1 and have
             // already launched on frame 0.
             if (e.m_stateCnt == 15) StartInlineOwnerPose(e, kInlineDodgeState, 2);
             LaunchInlineLightSprays(e, 1);
             return true;
         }},
        {{464},
         "a storm ring with wind clouds",
         [](CMorEffect& e) {
             LaunchInlineStorm(e, 11);
             return true;
         }},
        {{465},
         "a storm ring with wind clouds",
         [](CMorEffect& e) {
             LaunchInlineStorm(e, 2);
             return true;
         }},
        {{467, 468, 469, 470, 471, 472, 473},
         "an orbiting moon icon",
         [](CMorEffect& e) {
             e.SymbolDisc(kInlineIconOrbitTextures[e.m_effectId - 467], 0, 0);
             return true;
         }},
        {{475, 476, 477, 478, 479, 480, 481, 482, 483, 484},
         "a body glow of kinds 1 to 10",
         [](CMorEffect& e) {
             // Id 475 gives kind 1 and id 484 gives kind 10.
             e.GlowDisc(e.m_effectId - 474);
             return true;
         }},
        {{485},
         "two flashes",
         [](CMorEffect& e) {
             e.SuperLayers(2, 1);
             return true;
         }},
        {{486},
         "two flashes",
         [](CMorEffect& e) {
             e.SuperLayers(2, 0);
             return true;
         }},
        {{487},
         "a pair of black rings",
         [](CMorEffect& e) {
             e.RingFunnel("effect\\ring_black.tga");
             return true;
         }},
        {{488},
         "two comfort rings",
         [](CMorEffect& e) {
             // The two calls differ only in the last argument, 0 and 1. The glow of this effect
             // comes from its draw flag row, where it rises to 200 and fades again.
             e.TiltedRing("effect\\ring_blue.tga", 4, 0);
             e.TiltedRing("effect\\ring_blue.tga", 4, 1);
             return true;
         }},
    };
    return rows;
}

// Calls the matching rows on every frame without a frame test, so a routine that should start once
// has to check the counter itself, as WhiteMotes, PeongBurst and HoldSprite do. An id without a
// row, such as 375, launches nothing.
void RunInlineLaunches(CMorEffect& effect) {
    for (const EffectCaseRow& row : InlineLaunchRows()) {
        for (const int32_t id : row.ids) {
            // The result of the row is ignored, so returning false from a row would not end the
            // effect.
            if (id == effect.m_effectId) row.run(effect);
        }
    }
}

}  // namespace

// Each step does nothing for an id that has no row in its table, so all six can be called
// unconditionally.
bool CMorEffect::RunInlineCaseHigh() {
    PlayInlineSounds(*this);
    ApplyInlineDrawFlags(*this);
    ApplyInlineColours(*this);
    TurnInlineOwner(*this);
    ShakeInlineView(*this);
    // Has to stay last: effect 421 resets the counter in here, and a step placed after it would
    // see frame 0 instead of the current frame.
    RunInlineLaunches(*this);
    // True on every frame, so none of these scripts ends its effect through the result.
    return true;
}

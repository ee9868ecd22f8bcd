#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CEmitterEffect.h"
#include "effect/CParticle.h"
#include "effect/CacheLine.h"
#include "effect/EmitterParticle.h"
#include "effect/MapEffectFixture.h"
#include "effect/ParticleSlotMap.h"
#include "effect/RandomRangeDraw.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

// An emitter at (0, 0, 100) whose bounds are all single values (no random
// draws): particles start 10 above the position, without velocity, with
// scale 2 and the given life, at `rate` particles a second.
class EmitterTest : public MapEffectTest {
protected:
    void SetUpEmitter(CEmitterEffect& emitter, float rate, float life, int32_t count) {
        emitter.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        emitter.m_velocityMin = emitter.m_velocityMax = C3dVector{};
        emitter.m_acceleration = C3dVector{};
        emitter.m_spawnSpread = C3dVector{};
        emitter.m_sizeRange = {2.0f, 2.0f};
        emitter.m_lifeRange = {life, life};
        emitter.m_spawnRate = {rate, rate};
        emitter.m_particleCount = count;
        emitter.Init();
    }

    static int32_t UsedCount(const CEmitterEffect& emitter) { return emitter.GetSlots().GetUsedCount(); }

    // The first particle in use, or null.
    static EmitterParticle* UsedParticle(CEmitterEffect& emitter) {
        for (EmitterParticle& particle : emitter.GetParticles()) {
            if (emitter.GetSlots().IsInUse(&particle) != 0) return &particle;
        }
        return nullptr;
    }

    // What an emitter's facing particles are drawn with: the whole texture, a
    // computed depth.
    static ParticleRenderArgs FacingDrawArgs() {
        ParticleRenderArgs args;
        args.vB = 1.0f;
        args.uB = 1.0f;
        args.computeDepth = 1;
        return args;
    }

    // A particle like `particle` that draws itself with `args`: its quad is
    // the one the emitter's drawing must match. It must outlive its quad.
    static std::unique_ptr<CParticle> DrawnAsItself(const CEmitterEffect& emitter,
                                                    const EmitterParticle& particle,
                                                    const ParticleRenderArgs& args) {
        auto same = std::make_unique<CParticle>(0.0f, 0.0f, 0.0f, CEmitterEffect::kParticleRenderFlags);
        same->pos = particle.pos;
        same->matrix = emitter.GetParticleMatrix(particle);
        same->SetColor(particle.colour.GetRed(), particle.colour.GetGreen(), particle.colour.GetBlue());
        same->alpha = particle.colour.GetAlpha();
        same->texture = particle.texture;
        same->srcBlend = particle.srcBlend;
        same->destBlend = particle.destBlend;
        same->RenderWith(args);
        return same;
    }

    // An emitter of `count` coloured particles at `pos` (fixed in its
    // orientation or facing the camera) that start all at once, started
    // but not yet moved.
    static void SetUpDrawnEmitter(CEmitterEffect& emitter, const C3dVector& pos, size_t count, bool fixed) {
        emitter.m_pos = pos;
        emitter.m_particleCount = static_cast<int32_t>(count);
        emitter.m_spawnRate = {count * 60.0f, count * 60.0f};
        emitter.m_color = {200, 120, 40, 255};
        emitter.m_fixedOrientation = fixed;
        emitter.m_orientation = C3dVector{30.0f, 45.0f, 10.0f};
        emitter.Init();
    }

    // `vertex`, the drawn corner `corner` of a unit quad, lies where the
    // renderer's projection of one point at a time puts it through
    // `worldToView`, with the depth that gives.
    static void ExpectRendererProjection(const TLVERTEX& vertex, const C3dMatrix& worldToView,
                                         size_t corner) {
        const float unitCorners[4][3] = {
            {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}};
        float x = 0.0f;
        float y = 0.0f;
        float rhw = 0.0f;
        g_renderer->ProjectPoint(
            C3dVector(unitCorners[corner][0], unitCorners[corner][1], unitCorners[corner][2]), worldToView, x,
            y, rhw);
        EXPECT_EQ(vertex.x, x) << "corner " << corner;
        EXPECT_EQ(vertex.y, y) << "corner " << corner;
        EXPECT_EQ(vertex.rhw, rhw) << "corner " << corner;
        EXPECT_EQ(vertex.z, CalcProjectedZ(rhw)) << "corner " << corner;
    }

    // DrawnAsItself of each of the emitter's particles, in order.
    static std::vector<std::unique_ptr<CParticle>> EachDrawnAsItself(const CEmitterEffect& emitter,
                                                                     const ParticleRenderArgs& args) {
        std::vector<std::unique_ptr<CParticle>> own;
        for (const EmitterParticle& particle : emitter.GetParticles())
            own.push_back(DrawnAsItself(emitter, particle, args));
        return own;
    }

    // The four corners of `drawn` lie where those of `expected` do, bit for bit.
    static void ExpectSameCornerPoints(const RPRIM& drawn, const RPRIM& expected) {
        for (size_t c = 0; c < 4; ++c) {
            const TLVERTEX& vertex = drawn.vertices[c];
            const TLVERTEX& same = expected.vertices[c];
            EXPECT_EQ(vertex.x, same.x) << "corner " << c;
            EXPECT_EQ(vertex.y, same.y) << "corner " << c;
            EXPECT_EQ(vertex.z, same.z) << "corner " << c;
            EXPECT_EQ(vertex.rhw, same.rhw) << "corner " << c;
        }
    }

    // The emitter's `count` quads in the custom list are, corners and
    // colours bit for bit, the quads its particles submit drawn each as
    // itself with `args`.
    static void ExpectEachQuadAsDrawnByItself(const CEmitterEffect& emitter, const ParticleRenderArgs& args,
                                              size_t count) {
        const std::vector<std::unique_ptr<CParticle>> own = EachDrawnAsItself(emitter, args);
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), 2 * count);
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "particle " << i);
            const RPRIM* drawn = g_renderer->GetListEntry(RL_CUSTOM, i);
            const RPRIM* expected = g_renderer->GetListEntry(RL_CUSTOM, count + i);
            ExpectSameCornerPoints(*drawn, *expected);
            for (size_t c = 0; c < 4; ++c)
                EXPECT_EQ(drawn->vertices[c].diffuse, expected->vertices[c].diffuse) << "corner " << c;
        }
    }
};

struct EmitterCadenceCase {
    const char* name;
    float rateLow;
    float rateHigh;
    int randomDraw;
    // Particles in use after frames 1 to 9 (every particle lives for ever).
    std::vector<int32_t> used;
};

TEST_F(EmitterTest, SpawnCadenceCarriesTheFractionOfAParticleOver) {
    const std::vector<EmitterCadenceCase> cases = {
        {"60 a second: one per frame", 60.0f, 60.0f, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"30 a second: every second frame", 30.0f, 30.0f, 0, {0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {"20 a second: every third frame", 20.0f, 20.0f, 0, {0, 0, 1, 1, 1, 2, 2, 2, 3}},
        // 20 + 400 tenths = 60: the rate is drawn from the first bound.
        {"drawn 60 from 20..100", 20.0f, 100.0f, 400, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // 801 choices: 1201 draws the 400th, and 32767 (the generator's largest) the 727th, 92.7 a second.
        {"drawn 60 beyond the choices", 20.0f, 100.0f, 1201, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"drawn 92 from the largest draw", 20.0f, 100.0f, 32767, {1, 3, 4, 6, 7, 9, 10, 12, 13}},
        {"120 a second: two per frame", 120.0f, 120.0f, 0, {2, 4, 6, 8, 10, 12, 14, 16, 18}},
        {"none", 0.0f, 0.0f, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a negative rate starts nothing", -60.0f, -60.0f, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const EmitterCadenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRandom({c.randomDraw});
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 0.0f, 0.0f, 40);
        emitter.m_spawnRate = {c.rateLow, c.rateHigh};
        std::vector<int32_t> used;
        for (size_t frame = 0; frame < c.used.size(); ++frame) {
            emitter.Process();
            used.push_back(UsedCount(emitter));
        }
        EXPECT_EQ(used, c.used);
        emitter.Release();
    }
}

TEST_F(EmitterTest, NegativeRatesDoNotHoldBackLaterSpawns) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, -600.0f, 0.0f, 40);
    for (int32_t frame = 0; frame < 100; ++frame) emitter.Process();
    EXPECT_EQ(UsedCount(emitter), 0);
    EXPECT_DOUBLE_EQ(emitter.m_spawnCarry, 0.0);
    emitter.m_spawnRate = {60.0f, 60.0f};
    emitter.Process();
    EXPECT_EQ(UsedCount(emitter), 1);
    emitter.Release();
}

TEST_F(EmitterTest, SpawnsBeyondTheParticleCountAreDropped) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 600.0f, 0.0f, 3);  // 10 a frame, 3 particles
    emitter.Process();
    EXPECT_EQ(UsedCount(emitter), 3);
    emitter.Process();
    EXPECT_EQ(UsedCount(emitter), 3);
    // A rate far beyond anything sensible still starts at most every particle.
    emitter.m_spawnRate = {1.0e30f, 1.0e30f};
    emitter.Process();
    EXPECT_EQ(UsedCount(emitter), 3);
    emitter.Release();
}

// An emitter whose particles are all in use still draws its rate once a
// frame and carries the fraction over, exactly as one with room to spare.
TEST_F(EmitterTest, AFullEmitterDrawsItsRateAndCarriesItsFractionAsOneWithRoom) {
    // 20 + 0, 20 + 400 and 20 + 800 tenths: 20, 60 and 100 a second in turn.
    const std::initializer_list<int> draws = {0, 400, 800};
    ScriptRandom(draws);
    CEmitterEffect roomy;
    SetUpEmitter(roomy, 0.0f, 0.0f, 40);
    roomy.m_spawnRate = {20.0f, 100.0f};
    std::vector<double> roomyCarry;
    for (int32_t frame = 0; frame < 12; ++frame) {
        roomy.Process();
        roomyCarry.push_back(roomy.m_spawnCarry);
    }
    EXPECT_EQ(RandomDraws(), 12u);
    roomy.Release();

    ScriptRandom(draws);
    CEmitterEffect full;
    SetUpEmitter(full, 0.0f, 0.0f, 1);
    full.m_spawnRate = {20.0f, 100.0f};
    for (int32_t frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
        full.Process();
        // The first frame's 20 a second makes a third of a particle; the
        // second frame's 60 makes the whole one.
        EXPECT_EQ(UsedCount(full), frame == 0 ? 0 : 1);
        EXPECT_EQ(full.m_spawnCarry, roomyCarry[static_cast<size_t>(frame)]);
    }
    EXPECT_EQ(RandomDraws(), 12u);
    full.Release();
}

// The whole rate of a drawn rate is its tenths truncated by the float they
// are drawn as. Below 10 * 2^21 tenths that is the tenths / 10, for every
// draw; just past it, 2097152.9 rounds up to the next whole float.
TEST(EmitterSpawnRateTest, TenthsBelowTenTimesTwoToTheTwentyFirstTruncateToTheirWholeTenth) {
    constexpr int64_t kLimit = int64_t{10} << 21;
    for (int64_t tenths = 0; tenths < kLimit; ++tenths) {
        const double whole = std::trunc(static_cast<double>(RandomRangeDraw::FromTenths(tenths)));
        if (whole != static_cast<double>(tenths / 10)) {
            ADD_FAILURE() << tenths << " tenths truncate to " << whole;
            return;
        }
    }
    EXPECT_EQ(std::trunc(static_cast<double>(RandomRangeDraw::FromTenths(kLimit + 9))), 2097153.0);
}

// Rates drawn on either side of 2^21 a second, with a frame of 2^-20
// seconds: 2097151 a second makes 1 - 2^-20 of a particle beyond the whole
// one, 2097153 a second (2097152.9 as a float) two and 2^-20, which brings
// the carry to exactly 1, no whole particle yet.
TEST_F(EmitterTest, RatesDrawnAroundTwoToTheTwentyFirstKeepTheirFloatsWholeRate) {
    ScriptRandom({20971519, 20971529});
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 0.0f, 0.0f, 40);
    emitter.m_spawnRate = {0.0f, 3.0e6f};  // 30000001 choices of tenths
    emitter.m_frameTime = 0x1.0p-20f;
    const double almostOne = 1.0 - 0x1.0p-20;
    const std::vector<double> carries = {almostOne, 1.0, almostOne};
    const std::vector<int32_t> used = {1, 3, 5};
    for (size_t frame = 0; frame < carries.size(); ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
        emitter.Process();
        EXPECT_EQ(emitter.m_spawnCarry, carries[frame]);
        EXPECT_EQ(UsedCount(emitter), used[frame]);
    }
    emitter.Release();
}

// Particles that die leave their places free; each later spawn takes the
// first free place in the particles' order, and the others stay free.
TEST_F(EmitterTest, SpawnsTakeTheFirstFreeParticleInOrder) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 180.0f, 0.0f, 3);  // 3 a frame, living for ever
    emitter.Process();
    ASSERT_EQ(UsedCount(emitter), 3);
    const std::span<EmitterParticle> particles = emitter.GetParticles();
    particles[0].life = 0.001f;  // dies at the next update
    particles[2].life = 0.001f;
    emitter.m_spawnRate = {0.0f, 0.0f};
    emitter.Process();
    EXPECT_EQ(UsedCount(emitter), 1);

    emitter.m_spawnRate = {60.0f, 60.0f};  // one a frame
    emitter.Process();
    const ParticleSlotMap& slots = emitter.GetSlots();
    EXPECT_EQ(slots.IsInUse(&particles[0]), 1);
    EXPECT_EQ(slots.IsInUse(&particles[1]), 1);
    EXPECT_EQ(slots.IsInUse(&particles[2]), 0);
    EXPECT_EQ(particles[0].age, 1);  // started this frame
    EXPECT_EQ(particles[1].age, 3);
    emitter.Process();
    EXPECT_EQ(slots.IsInUse(&particles[2]), 1);
    EXPECT_EQ(particles[2].age, 1);
    EXPECT_EQ(UsedCount(emitter), 3);
    emitter.Release();
}

struct EmitterFadeCase {
    float life;
    int32_t frames;  // Process calls; the particle starts in the first
    int32_t alpha;
    bool inUse;
};

TEST_F(EmitterTest, ParticlesFadeInByFourAndOutByFiveInTheirLastSecond) {
    // Fade in while life x 60 - age >= 60: +trunc(4.25) = 4; afterwards
    // -4.25 truncated: -5, and 4 - 4.25 ends at 0. Freed once life x 60 <= age.
    const std::vector<EmitterFadeCase> cases = {
        {1.0f, 1, 4, true},                              // age 0 has 60 frames left: fades in
        {1.0f, 2, 0, true},                              // age 1: 59 left, fades out: 4 - 4.25 -> 0
        {1.0f, 60, 0, true},                             // age 59
        {1.0f, 61, 0, false},                            // age 60: freed
        {2.0f, 61, 244, true},                           // ages 0..60 fade in: 61 x 4
        {2.0f, 62, 239, true},                           // age 61: 244 - 4.25 -> 239
        {2.0f, 63, 234, true},                           //
        {2.0f, 109, 4, true},                            // age 108: 244 - 48 x 5
        {2.0f, 110, 0, true},                            // age 109
        {2.0f, 120, 0, true},                            // age 119
        {2.0f, 121, 0, false},                           // age 120
        {10.0f, 63, 252, true}, {10.0f, 64, 255, true},  // 256 is limited to 255
        {10.0f, 65, 255, true}, {0.0f, 1, 0, true},      // a life of 0 lives for ever in its fade-out branch
        {0.0f, 500, 0, true},
    };
    for (const EmitterFadeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.life << ", frame " << c.frames);
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 60.0f, c.life, 1);
        emitter.Process();
        EmitterParticle* particle = UsedParticle(emitter);
        ASSERT_NE(particle, nullptr);
        emitter.m_spawnRate = {0.0f, 0.0f};
        for (int32_t frame = 1; frame < c.frames; ++frame) emitter.Process();
        EXPECT_EQ(particle->colour.GetAlpha(), c.alpha);
        EXPECT_EQ(UsedCount(emitter) == 1, c.inUse);
        EXPECT_EQ(particle->age, c.frames);
        emitter.Release();
    }
}

// A life written over a moving particle's: it moves on, fading in, while
// life x 60 is more than its age by 60 frames or more, and is freed at once
// when life x 60 is not more than the age (a NaN is never more).
TEST_F(EmitterTest, LivesBeyondTheDrawnOnesMoveOrFreeTheParticleByTheirFramesLeft) {
    struct Case {
        float life;
        bool inUse;
        int32_t alpha;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {inf, true, 8},
        {1.0e30f, true, 8},
        {61.0f / 60.0f, true, 8},  // 61 frames less the age of 1: 60 left
        {1.0f, true, 0},           // 59 left: fades out, 4 - 4.25 -> 0
        {std::numeric_limits<float>::quiet_NaN(), false, 4},
        {-inf, false, 4},
        {-1.0f, false, 4},
        {std::numeric_limits<float>::denorm_min(), false, 4},  // its 60 frames are below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.life);
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 60.0f, 10.0f, 1);
        emitter.Process();  // started and moved once: age 1, alpha 4
        EmitterParticle* particle = UsedParticle(emitter);
        ASSERT_NE(particle, nullptr);
        ASSERT_EQ(particle->colour.GetAlpha(), 4);
        emitter.m_spawnRate = {0.0f, 0.0f};
        particle->life = c.life;
        emitter.Process();
        EXPECT_EQ(UsedCount(emitter) == 1, c.inUse);
        EXPECT_EQ(particle->colour.GetAlpha(), c.alpha);
        EXPECT_EQ(particle->age, 2);
        emitter.Release();
    }
}

TEST_F(EmitterTest, FadesBeyondTheRangeOfAnAlphaAreLimitedToIt) {
    // After the first frame the particle's alpha is 4; the second frame
    // fades it in by the frame time x 255, limited to 0..255 and truncated;
    // a fade that is not a number gives 0.
    struct Case {
        float frameTime;
        int32_t alpha;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {2.0f, 255},             // 4 + 510
        {1.0f, 255},             // 4 + 255: just above
        {250.5f / 255.0f, 254},  // 4 + 250.5: truncated below 255
        {-1.0f, 0},              // 4 - 255
        {-4.5f / 255.0f, 0},     // 4 - 4.5: below 0
        {-4.0f / 255.0f, 0},     // 4 - 4: 0 itself
        {0.5f / 255.0f, 4},      // 4 + 0.5: truncated
        {inf, 255},
        {-inf, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame time " << c.frameTime);
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 60.0f, 10.0f, 1);
        emitter.Process();
        EmitterParticle* particle = UsedParticle(emitter);
        ASSERT_NE(particle, nullptr);
        ASSERT_EQ(particle->colour.GetAlpha(), 4);
        emitter.m_frameTime = c.frameTime;
        emitter.Process();
        EXPECT_EQ(particle->colour.GetAlpha(), c.alpha);
        emitter.Release();
    }
}

struct EmitterColourCase {
    std::array<int32_t, 3> colour;
    // The moved particle's red, green and blue; it was (1, 2, 3) before.
    std::array<int16_t, 3> moved;
    // The low 24 bits of its vertices' colour.
    uint32_t drawn;
};

TEST_F(EmitterTest, EachMoveGivesTheParticlesTheColourAndMinusOneKeepsAComponent) {
    // A component is stored as it is and drawn by its low eight bits.
    const std::vector<EmitterColourCase> cases = {
        {{10, 20, 30}, {10, 20, 30}, 0x0A141Eu}, {{-1, 20, 30}, {1, 20, 30}, 0x01141Eu},
        {{10, -1, 30}, {10, 2, 30}, 0x0A021Eu},  {{10, 20, -1}, {10, 20, 3}, 0x0A1403u},
        {{-1, -1, -1}, {1, 2, 3}, 0x010203u},    {{300, 0, -2}, {300, 0, -2}, 0x2C00FEu},
    };
    for (const EmitterColourCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "colour " << c.colour[0] << ", " << c.colour[1] << ", " << c.colour[2]);
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 60.0f, 5.0f, 1);
        EmitterParticle& particle = emitter.GetParticles()[0];
        particle.colour.SetColor(1, 2, 3);
        emitter.m_color = {c.colour[0], c.colour[1], c.colour[2], 255};
        emitter.Process();
        ASSERT_EQ(UsedCount(emitter), 1);
        EXPECT_EQ(particle.colour.GetRed(), c.moved[0]);
        EXPECT_EQ(particle.colour.GetGreen(), c.moved[1]);
        EXPECT_EQ(particle.colour.GetBlue(), c.moved[2]);
        emitter.Render();
        const std::vector<DrawnQuad> drawn = DrawFrame();
        ASSERT_EQ(drawn.size(), 1u);
        for (const TLVERTEX& vertex : drawn[0].vertices) EXPECT_EQ(vertex.diffuse, 0x04000000u | c.drawn);
        emitter.Release();
    }
}

// The colour is read from m_color at every move, also when it is written
// between frames, and -1 keeps the component the particle has.
TEST_F(EmitterTest, AColourWrittenBetweenFramesReachesTheNextMove) {
    struct ColourStep {
        std::array<int32_t, 3> colour;
        std::array<int16_t, 3> moved;
        // The low 24 bits of the particle's colour word.
        uint32_t rgb;
    };
    const ColourStep steps[] = {
        {{10, 20, 30}, {10, 20, 30}, 0x0A141Eu}, {{40, 50, 60}, {40, 50, 60}, 0x28323Cu},
        {{-1, 70, -1}, {40, 70, 60}, 0x28463Cu}, {{-1, 70, -1}, {40, 70, 60}, 0x28463Cu},
        {{5, 6, 7}, {5, 6, 7}, 0x050607u},       {{5, 6, -1}, {5, 6, 7}, 0x050607u},
        {{5, 6, 8}, {5, 6, 8}, 0x050608u},
    };
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 5.0f, 1);
    EmitterParticle& particle = emitter.GetParticles()[0];
    int32_t frame = 0;
    for (const ColourStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << ++frame);
        emitter.m_color = {step.colour[0], step.colour[1], step.colour[2], 255};
        emitter.Process();
        ASSERT_EQ(UsedCount(emitter), 1);
        EXPECT_EQ(particle.colour.GetRed(), step.moved[0]);
        EXPECT_EQ(particle.colour.GetGreen(), step.moved[1]);
        EXPECT_EQ(particle.colour.GetBlue(), step.moved[2]);
        EXPECT_EQ(particle.colour.GetArgb() & 0xFFFFFFu, step.rgb);
    }
    emitter.Release();
}

TEST_F(EmitterTest, ParticlesStartFromTheBoundsInOrderAndTakeTheEmittersBlends) {
    // Every draw is 10: life 5 + 1.0, scale 3 + 1.0, velocity x -2 + 1.0,
    // y 2 + 1.0 (the base is the first bound), z -2 + 1.0; offsets x and z
    // from 1 (spread -1: -s = 1) + 1.0, y from -2 + 1.0, then 10 higher.
    ScriptRandom({10});
    CEmitterEffect emitter;
    emitter.m_pos = C3dVector{5.0f, 6.0f, 7.0f};
    emitter.m_particleCount = 1;
    emitter.m_destBlend = 6;
    emitter.Init();
    ASSERT_EQ(emitter.GetParticles().size(), 1u);
    EXPECT_EQ(RandomDraws(), 8u);
    const EmitterParticle& particle = emitter.GetParticles()[0];
    EXPECT_FLOAT_EQ(particle.life, 6.0f);
    EXPECT_FLOAT_EQ(particle.shape.GetScale(), 4.0f);
    EXPECT_FLOAT_EQ(particle.vel.x, -1.0f);
    EXPECT_FLOAT_EQ(particle.vel.y, 3.0f);
    EXPECT_FLOAT_EQ(particle.vel.z, -1.0f);
    EXPECT_FLOAT_EQ(particle.offset.x, 2.0f);
    EXPECT_FLOAT_EQ(particle.offset.y, -11.0f);
    EXPECT_FLOAT_EQ(particle.offset.z, 2.0f);
    EXPECT_FLOAT_EQ(particle.pos.x, 5.0f);
    EXPECT_FLOAT_EQ(particle.pos.z, 7.0f);
    EXPECT_EQ(particle.colour.GetAlpha(), 0);
    EXPECT_EQ(particle.age, 0);
    EXPECT_FLOAT_EQ(particle.speed, 1.0f);
    EXPECT_EQ(CEmitterEffect::kParticleRenderFlags, 5);
    EXPECT_EQ(particle.srcBlend, 5);
    EXPECT_EQ(particle.destBlend, 6);
    EXPECT_EQ(TextureName(particle), "smoke2.bmp");
    EXPECT_EQ(UsedCount(emitter), 0);  // made free: only a spawn shows it

    // -1 keeps the particle's own blend factor.
    emitter.m_srcBlend = CEmitterEffect::kKeepParticleBlend;
    emitter.GetParticles()[0].srcBlend = 9;
    emitter.ApplyToolInfo();
    EXPECT_EQ(particle.srcBlend, 9);
    emitter.Release();
}

TEST_F(EmitterTest, EachFrameStepsEveryAxisInSinglePrecisionAndKeepsTheLife) {
    // Per axis and frame: offset += velocity x (speed x dt), the position is
    // the emitter's plus the offset, then velocity += acceleration x dt.
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 7.3f, 1);
    emitter.m_velocityMin = emitter.m_velocityMax = C3dVector{6.1f, -3.7f, 1.3f};
    emitter.m_acceleration = C3dVector{0.65f, 1.15f, -0.55f};
    emitter.SetParticleSpeed(1.7f);
    emitter.Process();
    ASSERT_EQ(UsedCount(emitter), 1);
    emitter.m_spawnRate = {0.0f, 0.0f};
    const EmitterParticle& particle = emitter.GetParticles()[0];
    const float dt = emitter.m_frameTime;
    float offset[3] = {particle.offset.x, particle.offset.y, particle.offset.z};
    float velocity[3] = {particle.vel.x, particle.vel.y, particle.vel.z};
    const float acceleration[3] = {0.65f, 1.15f, -0.55f};
    const C3dVector positions[] = {{5.5f, -2.25f, 40.125f}, {-300.0f, 0.0f, 1.0e6f}, {0.1f, 0.2f, 0.3f}};
    for (const C3dVector& at : positions) {
        emitter.m_pos = at;
        emitter.Process();
        const float at3[3] = {at.x, at.y, at.z};
        const float moved[3] = {particle.pos.x, particle.pos.y, particle.pos.z};
        const float offsets[3] = {particle.offset.x, particle.offset.y, particle.offset.z};
        const float velocities[3] = {particle.vel.x, particle.vel.y, particle.vel.z};
        for (size_t axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(testing::Message() << "axis " << axis << " at " << at3[axis]);
            offset[axis] += velocity[axis] * (1.7f * dt);
            velocity[axis] += acceleration[axis] * dt;
            EXPECT_EQ(offsets[axis], offset[axis]);
            EXPECT_EQ(moved[axis], at3[axis] + offset[axis]);
            EXPECT_EQ(velocities[axis], velocity[axis]);
        }
        EXPECT_EQ(particle.life, 7.3f);
        EXPECT_EQ(particle.shape.GetScale(), 2.0f);
    }
    emitter.Release();
}

struct EmitterMotionCase {
    const char* name;
    float speed;
    int32_t frames;
};

TEST_F(EmitterTest, ParticlesDriftWithTheirSpeedAndAccelerate) {
    // Velocity (6, -3, 1.2), acceleration (0.6, 1.2, -0.6) per second, dt = 1/60.
    // After n frames: offset = start + speed x (v n dt + a dt^2 n (n - 1) / 2);
    // velocity = v + a n dt.
    const std::vector<EmitterMotionCase> cases = {{"one frame", 1.0f, 1},
                                                  {"one second", 1.0f, 60},
                                                  {"double speed", 2.0f, 60},
                                                  {"half speed", 0.5f, 90}};
    for (const EmitterMotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 0.0f, 0.0f, 1);
        emitter.m_velocityMin = emitter.m_velocityMax = C3dVector{6.0f, -3.0f, 1.2f};
        emitter.m_acceleration = C3dVector{0.6f, 1.2f, -0.6f};
        emitter.SetParticleSpeed(c.speed);
        emitter.m_spawnRate = {60.0f, 60.0f};
        emitter.Process();
        emitter.m_spawnRate = {0.0f, 0.0f};
        for (int32_t frame = 1; frame < c.frames; ++frame) emitter.Process();
        const EmitterParticle& particle = *UsedParticle(emitter);
        const double n = c.frames;
        const double dt = 1.0 / 60.0;
        const double drift = n * dt;
        const double bend = dt * dt * n * (n - 1.0) / 2.0;
        EXPECT_NEAR(particle.offset.x, c.speed * (6.0 * drift + 0.6 * bend), 1e-3);
        EXPECT_NEAR(particle.offset.y, -10.0 + c.speed * (-3.0 * drift + 1.2 * bend), 1e-3);
        EXPECT_NEAR(particle.offset.z, c.speed * (1.2 * drift - 0.6 * bend), 1e-3);
        EXPECT_NEAR(particle.vel.x, 6.0 + 0.6 * drift, 1e-4);
        EXPECT_NEAR(particle.vel.y, -3.0 + 1.2 * drift, 1e-4);
        EXPECT_NEAR(particle.vel.z, 1.2 - 0.6 * drift, 1e-4);
        // The particle stays at its offset from the position, wherever the emitter is.
        EXPECT_FLOAT_EQ(particle.pos.x, particle.offset.x);
        EXPECT_FLOAT_EQ(particle.pos.z, 100.0f + particle.offset.z);
        emitter.Release();
    }
}

TEST_F(EmitterTest, ParticleMatrixFacesTheCameraOrKeepsTheOrientation) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 0.0f, 1);
    m_view.Reset();  // the start pitch
    const float pitch = m_view.GetLatitude() / 180.0f * 3.141592f;
    ASSERT_NE(pitch, 0.0f);
    emitter.Process();
    const EmitterParticle& particle = *UsedParticle(emitter);
    // scale (2, 2, 1) x rotation about x by the pitch; no translation (the drawing adds it).
    const float facing[4][3] = {{2.0f, 0.0f, 0.0f},
                                {0.0f, 2.0f * std::cos(pitch), 2.0f * std::sin(pitch)},
                                {0.0f, -std::sin(pitch), std::cos(pitch)},
                                {0.0f, 0.0f, 0.0f}};
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            EXPECT_NEAR(emitter.GetParticleMatrix(particle).m[row][column], facing[row][column], 1e-5f)
                << row << column;
    }

    // Fixed: scale x about x by 90 (of 90.7) degrees x about y by 0 x about z by 0 x translation.
    emitter.m_fixedOrientation = true;
    emitter.m_orientation = C3dVector{90.7f, 0.0f, 0.0f};
    emitter.Process();
    const float fixed[4][3] = {{2.0f, 0.0f, 0.0f},
                               {0.0f, 0.0f, 2.0f},
                               {0.0f, -1.0f, 0.0f},
                               {particle.pos.x, particle.pos.y, particle.pos.z}};
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            EXPECT_NEAR(emitter.GetParticleMatrix(particle).m[row][column], fixed[row][column], 1e-5f)
                << row << column;
    }
    EXPECT_FLOAT_EQ(particle.pos.y, -10.0f);
    emitter.Release();
}

// The facing move leaves a matrix alone while it holds the same turn and
// scale: each later step here changes one of them, or writes the matrix
// otherwise, and the next move must face the camera with the scale again.
TEST_F(EmitterTest, FacingMatrixFollowsThePitchTheScaleAndOtherWriters) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 0.0f, 1);
    m_view.Reset();
    const EmitterParticle* particle = nullptr;
    // scale (s, s, 1) x rotation about x by the camera's pitch.
    const auto expectFacing = [&](float scale, const char* step) {
        SCOPED_TRACE(step);
        const float pitch = m_view.GetLatitude() / 180.0f * 3.141592f;
        const float facing[4][3] = {{scale, 0.0f, 0.0f},
                                    {0.0f, scale * std::cos(pitch), scale * std::sin(pitch)},
                                    {0.0f, -std::sin(pitch), std::cos(pitch)},
                                    {0.0f, 0.0f, 0.0f}};
        for (int32_t row = 0; row < 4; ++row) {
            for (int32_t column = 0; column < 3; ++column)
                EXPECT_NEAR(emitter.GetParticleMatrix(*particle).m[row][column], facing[row][column], 1e-5f)
                    << row << column;
        }
    };
    emitter.Process();
    particle = UsedParticle(emitter);
    ASSERT_NE(particle, nullptr);
    expectFacing(2.0f, "first move");

    const float firstPitch = m_view.GetLatitude();
    m_view.SetDestLatitude(firstPitch + 10.0f);
    m_view.Update();
    ASSERT_NE(m_view.GetLatitude(), firstPitch);
    emitter.Process();
    expectFacing(2.0f, "the camera tilted");

    emitter.m_fixedOrientation = true;
    emitter.m_orientation = C3dVector{90.0f, 0.0f, 0.0f};
    emitter.Process();
    ASSERT_NEAR(emitter.GetParticleMatrix(*particle).m[1][2], 2.0f, 1e-5f);
    emitter.m_fixedOrientation = false;
    emitter.Process();
    expectFacing(2.0f, "facing again after a fixed move");

    C3dMatrix other;
    other.MakeScale(5.0f, 5.0f, 5.0f);
    emitter.SetParticleMatrix(emitter.GetParticles()[0], other);
    emitter.Process();
    expectFacing(2.0f, "after a matrix was set");

    emitter.m_sizeRange = {3.0f, 3.0f};
    emitter.ApplyToolInfo();
    emitter.Process();
    expectFacing(3.0f, "started again with another scale");
    emitter.Release();
}

TEST_F(EmitterTest, OutOfRangeStopsSpawningAndCullsOnceTheLastParticleHasDied) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 1.0f, 40);
    emitter.m_pos = C3dVector{};
    PlacePlayer(0.0f, 0.0f, 129.9f);
    for (int32_t frame = 1; frame <= 10; ++frame) emitter.Update(0);
    EXPECT_EQ(UsedCount(emitter), 10);
    EXPECT_FALSE(emitter.m_outOfView);

    // At 130 the emitter is out of range: no spawns, but the particles of
    // frames 1..10 go on until their 60 frames are up, in frames 61..70.
    PlacePlayer(0.0f, 0.0f, 130.0f);
    for (int32_t frame = 11; frame <= 60; ++frame) emitter.Update(0);
    EXPECT_TRUE(emitter.m_outOfView);
    EXPECT_FALSE(emitter.m_isCulled);
    EXPECT_EQ(UsedCount(emitter), 10);
    emitter.Update(0);  // frame 61
    EXPECT_EQ(UsedCount(emitter), 9);
    for (int32_t frame = 62; frame <= 70; ++frame) emitter.Update(0);
    EXPECT_EQ(UsedCount(emitter), 0);
    EXPECT_FALSE(emitter.m_isCulled);
    EXPECT_EQ(emitter.m_frameCount, 70);
    // Frame 71: nothing is in use any more, so the emitter is culled and frozen.
    emitter.Update(0);
    EXPECT_TRUE(emitter.m_isCulled);
    EXPECT_EQ(emitter.m_frameCount, 70);

    // Back in range: spawning starts again at once.
    PlacePlayer(0.0f, 0.0f, 50.0f);
    emitter.Update(0);
    EXPECT_FALSE(emitter.m_isCulled);
    EXPECT_FALSE(emitter.m_outOfView);
    EXPECT_EQ(UsedCount(emitter), 1);
    EXPECT_EQ(emitter.m_frameCount, 71);
    emitter.Release();
}

TEST_F(EmitterTest, TheViewRangeEndsWhereTheRootOfTheSquaredDistanceReaches130) {
    struct RangeCase {
        C3dVector player;  // the emitter stands at the origin
        bool inRange;
    };
    // 130 less one step of the float: its square rounds to 16899.99609375,
    // whose root is that distance again. With 0.032 squared the sum is
    // 16899.998046875, the float just below 130 squared, whose root rounds
    // to 130.
    const float justShort = std::nextafter(130.0f, 0.0f);
    const RangeCase cases[] = {
        {{0.0f, justShort, 0.0f}, true},
        {{0.032f, justShort, 0.0f}, false},
        {{justShort, 0.0f, 0.0f}, true},
        {{0.0f, 0.0f, 130.0f}, false},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player.x << ", " << c.player.y << ", " << c.player.z);
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 60.0f, 1.0f, 4);
        emitter.m_pos = C3dVector{};
        PlacePlayer(c.player.x, c.player.y, c.player.z);
        EXPECT_EQ(emitter.IsInViewRange(), c.inRange);
        EXPECT_EQ(emitter.CheckViewRange(GetPlayerPos()), !c.inRange);
        EXPECT_EQ(emitter.m_outOfView, !c.inRange);
        // No particle is in use: out of range, the emitter is culled at once.
        EXPECT_EQ(emitter.m_isCulled, !c.inRange);
        emitter.Release();
    }
}

// A pass that has found the player's position hands it to every effect's
// step: the emitter measures from that position, not from a look-up of its own.
TEST_F(EmitterTest, AStepMeasuresTheViewRangeFromThePositionItIsHanded) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 0.0f, 1.0f, 4);  // nothing spawns: culled at once when out of range
    emitter.m_pos = C3dVector{};
    PlacePlayer(0.0f, 0.0f, 0.0f);
    emitter.Update(0, C3dVector{0.0f, 0.0f, 200.0f});
    EXPECT_TRUE(emitter.m_outOfView);
    EXPECT_TRUE(emitter.m_isCulled);
    emitter.Update(0, C3dVector{0.0f, 0.0f, 100.0f});
    EXPECT_FALSE(emitter.m_outOfView);
    EXPECT_FALSE(emitter.m_isCulled);
    PlacePlayer(0.0f, 0.0f, 300.0f);
    // Without a position there is no player to measure from: in range.
    emitter.Update(0, std::nullopt);
    EXPECT_FALSE(emitter.m_outOfView);
    EXPECT_FALSE(emitter.m_isCulled);
    emitter.Release();
}

TEST_F(EmitterTest, SetParticleCountReplacesEveryParticleWithinItsBound) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 0.0f, 3);
    emitter.Process();
    const EmitterParticle* before = emitter.GetParticles().data();
    emitter.SetParticleCount(3);  // the current count: nothing happens
    EXPECT_EQ(emitter.GetParticles().data(), before);
    EXPECT_EQ(UsedCount(emitter), 1);

    emitter.SetParticleCount(5);
    EXPECT_EQ(emitter.GetParticleCount(), 5);
    ASSERT_EQ(emitter.GetParticles().size(), 5u);
    EXPECT_EQ(UsedCount(emitter), 0);
    for (const EmitterParticle& particle : emitter.GetParticles()) EXPECT_EQ(particle.colour.GetAlpha(), 0);

    emitter.SetParticleCount(-4);
    EXPECT_EQ(emitter.GetParticleCount(), 0);
    EXPECT_TRUE(emitter.GetParticles().empty());
    emitter.Process();  // nothing to spawn or move
    EXPECT_EQ(UsedCount(emitter), 0);

    emitter.SetParticleCount(2000000000);
    EXPECT_EQ(emitter.GetParticleCount(), CEmitterEffect::kMaxParticleCount);
    EXPECT_EQ(emitter.GetParticles().size(), static_cast<size_t>(CEmitterEffect::kMaxParticleCount));
    emitter.SetParticleCount(CEmitterEffect::kMaxParticleCount + 1);  // bounds to the current count
    EXPECT_EQ(emitter.GetParticles().size(), static_cast<size_t>(CEmitterEffect::kMaxParticleCount));
    emitter.Release();
    EXPECT_TRUE(emitter.GetParticles().empty());

    // A count set directly before Init is bounded there.
    CEmitterEffect direct;
    direct.m_particleCount = -1;
    direct.Init();
    EXPECT_EQ(direct.GetParticleCount(), 0);
}

// A frame walks every particle: their array starts a cache line, whatever
// the count, and so does the array that a new count makes.
TEST_F(EmitterTest, TheParticlesStartACacheLine) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 0.0f, 1);
    for (const int32_t count : {1, 3, 8, 40, CEmitterEffect::kMaxParticleCount}) {
        SCOPED_TRACE(count);
        emitter.SetParticleCount(count);
        ASSERT_EQ(emitter.GetParticles().size(), static_cast<size_t>(count));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(emitter.GetParticles().data()) % kCacheLineSize, 0u);
    }
    emitter.Release();
}

TEST_F(EmitterTest, SpeedTextureAndToolInfoReachEveryParticle) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 120.0f, 5.0f, 4);
    emitter.Process();
    emitter.Process();
    ASSERT_EQ(UsedCount(emitter), 4);
    for (const EmitterParticle& particle : emitter.GetParticles()) EXPECT_GT(particle.colour.GetAlpha(), 0);

    emitter.SetParticleSpeed(3.0f);
    for (const EmitterParticle& particle : emitter.GetParticles()) EXPECT_FLOAT_EQ(particle.speed, 3.0f);
    emitter.GetParticles()[0].speed = 7.0f;
    emitter.SetParticleSpeed(3.0f);  // unchanged: the particles are left alone
    EXPECT_FLOAT_EQ(emitter.GetParticles()[0].speed, 7.0f);

    emitter.StoreTextureName("effect\\spark.bmp");
    emitter.StoreTextureName(nullptr);
    EXPECT_EQ(TextureName(emitter.GetParticles()[1]), "smoke2.bmp");  // started before
    emitter.m_lifeRange = {3.0f, 3.0f};
    emitter.ApplyToolInfo();
    for (const EmitterParticle& particle : emitter.GetParticles()) {
        EXPECT_EQ(TextureName(particle), "effect\\spark.bmp");
        EXPECT_EQ(particle.colour.GetAlpha(), 0);
        EXPECT_EQ(particle.age, 0);
        EXPECT_FLOAT_EQ(particle.life, 3.0f);
    }
    EXPECT_EQ(UsedCount(emitter), 4);  // restarted where they are, still in use
    emitter.Release();
}

TEST_F(EmitterTest, FinishFrameEndsTheEmitterAfterItIsPassed) {
    CEmitterEffect emitter;
    EXPECT_TRUE(emitter.IsAlive());
    emitter.m_frameCount = 1000000;
    EXPECT_TRUE(emitter.IsAlive());  // -1: no finish frame
    emitter.m_finishFrame = 3;
    emitter.m_frameCount = 3;
    EXPECT_TRUE(emitter.IsAlive());
    emitter.m_frameCount = 4;
    EXPECT_FALSE(emitter.IsAlive());
    emitter.m_finishFrame = 0;
    EXPECT_TRUE(emitter.IsAlive());
    emitter.SetOwner(77);  // nobody has that id
    EXPECT_FALSE(emitter.IsAlive());
}

TEST_F(EmitterTest, RenderedFrameDrawsEveryParticleWithItsColourAndBlend) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 5.0f, 2);
    emitter.m_color = {10, 20, 30, 99};
    emitter.m_destBlend = 6;
    emitter.ApplyToolInfo();
    emitter.Process();
    emitter.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 2u);  // the free particle is drawn too, with alpha 0

    const int32_t smoke = TextureId(UsedParticle(emitter)->texture);
    EXPECT_NE(smoke, 0);
    int32_t spawned = 0;
    for (const DrawnQuad& quad : drawn) {
        EXPECT_EQ(quad.srcBlend, 5u);
        EXPECT_EQ(quad.destBlend, 6u);
        EXPECT_EQ(quad.textureId, smoke);
        ASSERT_EQ(quad.vertices.size(), 4u);
        if (quad.vertices[0].diffuse != 0x040A141Eu) {
            // The free particle: alpha 0, white, unit size at the position.
            EXPECT_EQ(quad.vertices[0].diffuse >> 24, 0u);
            ExpectScreenVertex(quad.vertices[3], Projected(1.0f, -1.0f, 101.0f));
            continue;
        }
        ++spawned;
        // Scale 2 at (0, -10, 100); corners z 1; pitch and yaw 0.
        ExpectScreenVertex(quad.vertices[0], Projected(-2.0f, -8.0f, 101.0f));
        ExpectScreenVertex(quad.vertices[1], Projected(2.0f, -8.0f, 101.0f));
        ExpectScreenVertex(quad.vertices[2], Projected(-2.0f, -12.0f, 101.0f));
        ExpectScreenVertex(quad.vertices[3], Projected(2.0f, -12.0f, 101.0f));
        EXPECT_EQ(quad.vertices[3].tu, 1.0f);
        EXPECT_EQ(quad.vertices[3].tv, 1.0f);
        EXPECT_GT(quad.vertices[0].z, 0.0f);  // depth tested
    }
    EXPECT_EQ(spawned, 1);

    // Without the depth test the vertices carry no depth.
    emitter.m_depthTest = false;
    emitter.Render();
    for (const DrawnQuad& quad : DrawFrame()) {
        for (const TLVERTEX& vertex : quad.vertices) EXPECT_EQ(vertex.z, 0.0f);
    }
    emitter.Release();
}

// The quads are drawn again each frame from the same records: the vertex
// fog that the renderer wrote into them one frame is gone the next frame,
// drawn by a device without vertex fog, and the texture coordinates stay.
TEST_F(EmitterTest, QuadsDrawnWithoutFogAfterAFoggedFrameHaveThePlainSpecularAgain) {
    const FogSettings savedFog = GetFogSettings();
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 60.0f, 5.0f, 2);
    emitter.Process();
    g_renderer->SetFog(1);
    ASSERT_TRUE(g_renderer->IsVertexFogCapable());
    GetFogSettings().start = 0.0f;
    GetFogSettings().end = 0.01f;  // every particle lies beyond the end: fully fogged
    emitter.Render();
    ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const RPRIM* drawn = g_renderer->GetListEntry(RL_CUSTOM, i);
        for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(drawn->vertices[c].specular, 0u);
    }
    g_renderer->ClearRenderLists();

    RemoveVertexFogCapability();
    g_renderer->SetFog(0);
    ASSERT_FALSE(g_renderer->IsVertexFogCapable());
    emitter.Process();
    emitter.Render();
    ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "particle " << i);
        const RPRIM* drawn = g_renderer->GetListEntry(RL_CUSTOM, i);
        for (int32_t c = 0; c < 4; ++c) {
            const TLVERTEX& vertex = drawn->vertices[c];
            EXPECT_EQ(vertex.specular, 0xFF000000u) << "corner " << c;
            EXPECT_EQ(vertex.tu, c % 2 == 0 ? 0.0f : 1.0f) << "corner " << c;
            EXPECT_EQ(vertex.tv, c < 2 ? 0.0f : 1.0f) << "corner " << c;
        }
    }
    g_renderer->ClearRenderLists();
    GetFogSettings() = savedFog;
    emitter.Release();
}

// Each quad is handed to the renderer once its points are this frame's:
// the vertex fog the renderer writes as the quad is handed is the fog of the
// rhw the quad is drawn with, not of the rhw it held from the frame before.
// The emitter moves between the two drawings, so that the rhw changes, and
// the fog's range is set around the particles' depth, so that the fog
// follows the rhw. Two particles are drawn as one pair; of three, the last
// is drawn on its own.
TEST_F(EmitterTest, VertexFogOfEachQuadFollowsTheRhwItIsDrawnWith) {
    for (const int32_t count : {2, 3}) {
        SCOPED_TRACE(testing::Message() << count << " particles");
        const FogSettings savedFog = GetFogSettings();
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 60.0f, 5.0f, count);
        const auto drawnCount = static_cast<size_t>(count);
        emitter.Process();
        emitter.Render();
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), drawnCount);
        std::vector<float> lastRhw;
        for (size_t i = 0; i < drawnCount; ++i) {
            for (int32_t c = 0; c < 4; ++c)
                lastRhw.push_back(g_renderer->GetListEntry(RL_CUSTOM, i)->vertices[c].rhw);
        }
        g_renderer->ClearRenderLists();

        // The fog's start at 0 and its end at twice the first corner's fog depth
        // ((1 / rhw - 10) / 1490): the particles lie half way into the fog.
        g_renderer->SetFog(1);
        ASSERT_TRUE(g_renderer->IsVertexFogCapable());
        GetFogSettings().start = 0.0f;
        GetFogSettings().end = 2.0f * ((1.0f / lastRhw[0] - 10.0f) / 1490.0f);
        emitter.m_pos.z += 60.0f;
        emitter.Process();
        emitter.Render();
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), drawnCount);
        for (size_t i = 0; i < drawnCount; ++i) {
            const RPRIM* drawn = g_renderer->GetListEntry(RL_CUSTOM, i);
            for (int32_t c = 0; c < 4; ++c) {
                SCOPED_TRACE(testing::Message() << "particle " << i << " corner " << c);
                const TLVERTEX& vertex = drawn->vertices[c];
                // The renderer's fog of the drawn rhw, and of last frame's.
                TLVERTEX own = vertex;
                g_renderer->FogVertex(own);
                TLVERTEX stale = vertex;
                stale.rhw = lastRhw[i * 4 + static_cast<size_t>(c)];
                g_renderer->FogVertex(stale);
                ASSERT_NE(own.specular, stale.specular) << "the move must change the fog";
                EXPECT_EQ(vertex.specular, own.specular);
            }
        }
        g_renderer->ClearRenderLists();
        g_renderer->SetFog(0);
        GetFogSettings() = savedFog;
        emitter.Release();
    }
}

// More particles than the drawing takes at once, all spawned in the first
// frame with varied sizes, motions and blends, under a turned and tilted
// camera: each quad the emitter submits, in particle order, is the quad that
// a particle drawing itself (CParticle::RenderWith) submits for the same
// position, matrix, colour, texture and blends, bit for bit. With a fixed
// orientation each corner is also the renderer's own projection of the unit
// quad through matrix x view. When the camera tilts between the move and the
// drawing, the particles keep the facing of their move. When it draws nearer
// without turning, the quads follow the new view. When the particles start
// again with other sizes between two drawings under the same camera, the
// second drawing follows their new sizes. An emitter drawn with a fixed
// orientation and then turned to face the camera draws facing quads. An
// emitter at the eye has particles on both sides of it: corners at or
// behind the eye take the projection's fallbacks.
struct EmitterDrawingCase {
    const char* name;
    bool fixed;
    bool tiltAfterMove;
    bool nearerAfterMove;
    bool atTheEye;
    bool restartedAfterDrawing;
    bool facingAfterFixedDrawing;
};

TEST_F(EmitterTest, RenderedQuadsAreTheParticlesOwnDrawingBitForBit) {
    constexpr size_t kCount = 37;
    m_view.Reset();
    m_view.SetDestLongitude(20.0f);
    m_view.Update();
    const EmitterDrawingCase cases[] = {
        {"facing the camera", false, false, false, false, false, false},
        {"facing, started again between two drawings", false, false, false, false, true, false},
        {"fixed orientation", true, false, false, false, false, false},
        {"facing, the camera tilted after the move", false, true, false, false, false, false},
        {"facing, the camera nearer after the move", false, false, true, false, false, false},
        {"facing, at the eye", false, false, false, true, false, false},
        {"fixed orientation, at the eye", true, false, false, true, false, false},
        {"fixed orientation, turned to face the camera after a drawing", true, false, false, false, false,
         true}};
    for (const EmitterDrawingCase& drawing : cases) {
        SCOPED_TRACE(drawing.name);
        // How the last drawing is made.
        const bool fixed = drawing.fixed && !drawing.facingAfterFixedDrawing;
        ScriptRandom({3, 17, 40, 9, 26, 1, 33});
        CEmitterEffect emitter;
        emitter.m_srcBlend = CEmitterEffect::kKeepParticleBlend;
        SetUpDrawnEmitter(emitter, drawing.atTheEye ? m_view.GetEye() : C3dVector{4.0f, -2.0f, 60.0f}, kCount,
                          drawing.fixed);
        for (size_t i = 0; i < kCount; ++i)
            emitter.GetParticles()[i].srcBlend = 1 + static_cast<int32_t>(i % 3);
        for (int32_t frame = 0; frame < 3; ++frame) emitter.Process();
        ASSERT_EQ(UsedCount(emitter), static_cast<int32_t>(kCount));
        if (drawing.tiltAfterMove) {
            const float movedPitch = m_view.GetLatitude();
            m_view.SetDestLatitude(movedPitch + 10.0f);
            m_view.Update();
            ASSERT_NE(m_view.GetLatitude(), movedPitch);
        }
        if (drawing.nearerAfterMove) {
            // Drawn once where the camera is, then drawn again after it has
            // come nearer, keeping its turn and tilt.
            emitter.Render();
            g_renderer->ClearRenderLists();
            const C3dMatrix movedView = m_view.GetViewMatrix();
            const float movedLongitude = m_view.GetLongitude();
            const float movedPitch = m_view.GetLatitude();
            m_view.SetDestLongitude(movedLongitude);
            m_view.SetDestLatitude(movedPitch);
            m_view.SetDestDistance(m_view.GetDestDistance() - 40.0f);
            m_view.Update();
            ASSERT_NE(m_view.GetViewMatrix().m[3][2], movedView.m[3][2]);
            ASSERT_EQ(m_view.GetLongitude(), movedLongitude);
            ASSERT_EQ(m_view.GetLatitude(), movedPitch);
        }
        if (drawing.facingAfterFixedDrawing) {
            emitter.Render();
            g_renderer->ClearRenderLists();
            emitter.m_fixedOrientation = false;
        }
        if (drawing.restartedAfterDrawing) {
            emitter.Render();
            g_renderer->ClearRenderLists();
            std::vector<float> drawnScales;
            for (const EmitterParticle& particle : emitter.GetParticles())
                drawnScales.push_back(particle.shape.GetScale());
            emitter.ApplyToolInfo();
            emitter.Process();
            size_t resized = 0;
            for (size_t i = 0; i < kCount; ++i) {
                if (emitter.GetParticles()[i].shape.GetScale() != drawnScales[i]) ++resized;
            }
            ASSERT_GT(resized, kCount / 2);
        }

        emitter.Render();
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), kCount);
        ParticleRenderArgs args;
        args.useOwnMatrix = fixed ? 1 : 0;
        args.vA = 0.0f;
        args.vB = 1.0f;
        args.uA = 0.0f;
        args.uB = 1.0f;
        args.computeDepth = 1;
        const std::vector<std::unique_ptr<CParticle>> own = EachDrawnAsItself(emitter, args);
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), 2 * kCount);

        size_t cornersAtTheCentre = 0;
        for (size_t i = 0; i < kCount; ++i) {
            SCOPED_TRACE(testing::Message() << "particle " << i);
            const EmitterParticle& particle = emitter.GetParticles()[i];
            const RPRIM* drawn = g_renderer->GetListEntry(RL_CUSTOM, i);
            const RPRIM* expected = g_renderer->GetListEntry(RL_CUSTOM, kCount + i);
            EXPECT_EQ(drawn->srcBlend, static_cast<uint32_t>(1 + i % 3));
            EXPECT_EQ(drawn->destBlend, expected->destBlend);
            EXPECT_EQ(drawn->texture, expected->texture);
            ASSERT_EQ(drawn->vertexCount, 4);
            EXPECT_EQ(drawn->indexCount, 0);
            EXPECT_EQ(drawn->primType, expected->primType);
            C3dMatrix worldToView;
            worldToView.MakeProduct(emitter.GetParticleMatrix(particle), m_view.GetViewMatrix());
            ExpectSameCornerPoints(*drawn, *expected);
            for (size_t c = 0; c < 4; ++c) {
                const TLVERTEX& vertex = drawn->vertices[c];
                EXPECT_EQ(vertex.diffuse,
                          (static_cast<uint32_t>(particle.colour.GetAlpha()) << 24) | 0x00C87828u)
                    << "corner " << c;
                EXPECT_EQ(vertex.specular, 0xFF000000u) << "corner " << c;
                EXPECT_EQ(vertex.tu, c % 2 == 0 ? 0.0f : 1.0f) << "corner " << c;
                EXPECT_EQ(vertex.tv, c < 2 ? 0.0f : 1.0f) << "corner " << c;
                if (vertex.rhw == 0.0f) ++cornersAtTheCentre;
                if (fixed) ExpectRendererProjection(vertex, worldToView, c);
            }
        }
        // Only corners that cannot be projected lie in the centre with rhw 0.
        if (drawing.atTheEye) {
            EXPECT_GT(cornersAtTheCentre, 0u);
        } else {
            EXPECT_EQ(cornersAtTheCentre, 0u);
        }
        g_renderer->ClearRenderLists();
        emitter.Release();
    }
}

// An emitter drawn facing the camera keeps its particles' corner sums for
// the next drawing under the same camera. New particles (SetParticleCount)
// get new sums under that camera as well: here each new particle's matrix
// is set to all zero, and each quad must still be the one a particle
// drawing itself submits.
TEST_F(EmitterTest, NewParticlesDrawnUnderTheSameCameraGetTheirOwnCorners) {
    m_view.Reset();
    m_view.SetDestLongitude(20.0f);
    m_view.Update();
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 600.0f, 0.0f, 3);
    emitter.Process();
    emitter.Render();
    g_renderer->ClearRenderLists();

    constexpr size_t kCount = 4;
    emitter.SetParticleCount(static_cast<int32_t>(kCount));
    for (EmitterParticle& particle : emitter.GetParticles()) {
        C3dMatrix zero = emitter.GetParticleMatrix(particle);
        for (auto& row : zero.m) row[0] = row[1] = row[2] = 0.0f;
        emitter.SetParticleMatrix(particle, zero);
        particle.colour.SetAlpha(90);
    }
    emitter.Render();
    ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), kCount);

    ExpectEachQuadAsDrawnByItself(emitter, FacingDrawArgs(), kCount);
    g_renderer->ClearRenderLists();
    emitter.Release();
}

// A matrix set between two drawings under the same camera is drawn: its
// quad is the one the particle drawing itself with that matrix submits, and
// every other quad, the one drawn beside it too, stays the one its own
// particle submits. Three particles: a pair and one on its own.
TEST_F(EmitterTest, AMatrixSetAfterADrawingIsDrawnUnderTheSameCamera) {
    m_view.Reset();
    m_view.SetDestLongitude(20.0f);
    m_view.Update();
    constexpr size_t kCount = 3;
    const struct {
        const char* name;
        size_t changed;
    } cases[] = {{"first of a pair", 0}, {"second of a pair", 1}, {"the last one on its own", 2}};
    for (const auto& drawing : cases) {
        SCOPED_TRACE(drawing.name);
        CEmitterEffect emitter;
        SetUpEmitter(emitter, 600.0f, 0.0f, static_cast<int32_t>(kCount));
        emitter.Process();
        emitter.Process();
        emitter.Render();
        g_renderer->ClearRenderLists();

        EmitterParticle& changed = emitter.GetParticles()[drawing.changed];
        C3dMatrix turned = emitter.GetParticleMatrix(changed);
        turned.AppendRotateZ(0.5f);
        emitter.SetParticleMatrix(changed, turned);
        emitter.Render();
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), kCount);

        ExpectEachQuadAsDrawnByItself(emitter, FacingDrawArgs(), kCount);
        g_renderer->ClearRenderLists();
        emitter.Release();
    }
}

// Each particle has a matrix of its own, which a new set of particles
// starts again from the identity.
TEST_F(EmitterTest, EachParticleKeepsItsOwnMatrixUntilTheParticlesAreReplaced) {
    CEmitterEffect emitter;
    SetUpEmitter(emitter, 0.0f, 0.0f, 3);
    C3dMatrix identity;
    identity.MakeIdentity();
    for (size_t i = 0; i < 3; ++i) {
        C3dMatrix scaled;
        scaled.MakeScale(static_cast<float>(i + 2), 1.0f, 1.0f);
        emitter.SetParticleMatrix(emitter.GetParticles()[i], scaled);
    }
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "particle " << i);
        const C3dMatrix& matrix = emitter.GetParticleMatrix(emitter.GetParticles()[i]);
        EXPECT_EQ(matrix.m[0][0], static_cast<float>(i + 2));
        EXPECT_EQ(matrix.m[1][1], 1.0f);
    }

    emitter.SetParticleCount(5);
    ASSERT_EQ(emitter.GetParticles().size(), 5u);
    for (const EmitterParticle& particle : emitter.GetParticles())
        EXPECT_TRUE(emitter.GetParticleMatrix(particle) == identity);
    emitter.Release();
}

}  // namespace

namespace {

// Particles are drawn two at a time; a quad with a corner that cannot be
// projected takes the projection's fallbacks, and must not change the
// quad drawn beside it. Five particles: two pairs and one on its own.
struct EmitterFallbackCase {
    const char* name;
    bool fixed;
    // The particle moved to the eye, so that some of its corners (all of a
    // facing one's) lie at or behind it.
    size_t atTheEye;
};

TEST_F(EmitterTest, AQuadAtTheEyeLeavesTheQuadDrawnBesideItAsItIs) {
    constexpr size_t kCount = 5;
    m_view.Reset();
    m_view.SetDestLongitude(20.0f);
    m_view.Update();
    const EmitterFallbackCase cases[] = {{"facing, first of a pair", false, 0},
                                         {"facing, second of a pair", false, 3},
                                         {"facing, the last one on its own", false, 4},
                                         {"fixed orientation, first of a pair", true, 2},
                                         {"fixed orientation, second of a pair", true, 1},
                                         {"fixed orientation, the last one on its own", true, 4}};
    for (const EmitterFallbackCase& drawing : cases) {
        SCOPED_TRACE(drawing.name);
        ScriptRandom({3, 17, 40, 9, 26, 1, 33});
        CEmitterEffect emitter;
        SetUpDrawnEmitter(emitter, C3dVector{4.0f, -2.0f, 60.0f}, kCount, drawing.fixed);
        for (int32_t frame = 0; frame < 3; ++frame) emitter.Process();
        ASSERT_EQ(UsedCount(emitter), static_cast<int32_t>(kCount));
        EmitterParticle& moved = emitter.GetParticles()[drawing.atTheEye];
        if (drawing.fixed) {
            C3dMatrix atTheEye = emitter.GetParticleMatrix(moved);
            atTheEye.m[3][0] = m_view.GetEye().x;
            atTheEye.m[3][1] = m_view.GetEye().y;
            atTheEye.m[3][2] = m_view.GetEye().z;
            emitter.SetParticleMatrix(moved, atTheEye);
        } else {
            // Every corner at the particle's position, which is the eye.
            C3dMatrix zero = emitter.GetParticleMatrix(moved);
            for (auto& row : zero.m) row[0] = row[1] = row[2] = 0.0f;
            emitter.SetParticleMatrix(moved, zero);
            moved.pos = m_view.GetEye();
        }

        emitter.Render();
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), kCount);
        ParticleRenderArgs args = FacingDrawArgs();
        args.useOwnMatrix = drawing.fixed ? 1 : 0;
        const std::vector<std::unique_ptr<CParticle>> own = EachDrawnAsItself(emitter, args);
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), 2 * kCount);

        for (size_t i = 0; i < kCount; ++i) {
            SCOPED_TRACE(testing::Message() << "particle " << i);
            const EmitterParticle& particle = emitter.GetParticles()[i];
            const RPRIM* drawn = g_renderer->GetListEntry(RL_CUSTOM, i);
            ExpectSameCornerPoints(*drawn, *g_renderer->GetListEntry(RL_CUSTOM, kCount + i));
            size_t cornersAtTheCentre = 0;
            for (size_t c = 0; c < 4; ++c) {
                const TLVERTEX& vertex = drawn->vertices[c];
                EXPECT_EQ(vertex.diffuse,
                          (static_cast<uint32_t>(particle.colour.GetAlpha()) << 24) | 0x00C87828u)
                    << "corner " << c;
                if (vertex.rhw == 0.0f) {
                    ++cornersAtTheCentre;
                    EXPECT_EQ(vertex.x, static_cast<float>(g_renderer->GetHalfWidth())) << "corner " << c;
                    EXPECT_EQ(vertex.y, static_cast<float>(g_renderer->GetHalfHeight())) << "corner " << c;
                }
                if (!drawing.fixed) continue;
                C3dMatrix worldToView;
                worldToView.MakeProduct(emitter.GetParticleMatrix(particle), m_view.GetViewMatrix());
                ExpectRendererProjection(vertex, worldToView, c);
            }
            if (i == drawing.atTheEye) {
                EXPECT_GT(cornersAtTheCentre, 0u);
            } else {
                EXPECT_EQ(cornersAtTheCentre, 0u);
            }
        }
        g_renderer->ClearRenderLists();
        emitter.Release();
    }
}

}  // namespace

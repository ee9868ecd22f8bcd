/*
 * Checks the level auras by recomputing their geometry and frame counters by hand. RibbonChain
 * joins segments into bands: every segment takes its left edge from the right edge of the one
 * before, so segments must be written in order, and segment 0 of an arm starts over. The level 99
 * aura has three such arms and two sparkles, the level 150 aura eight arms and four rings, and its
 * companion effect four delayed waves of shock rings. The tests set position and id, call Init,
 * advance with Process, read state from the particles' fields and user data slots, and compare
 * drawn quads after Render.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CLevel150Effect.h"
#include "effect/CLevel150SubEffect.h"
#include "effect/CLevel99Effect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"
#include "effect/RibbonChain.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kLevelAuraTestRadiansPerDegree = 3.14159265358979 / 180.0;

double LevelAuraCos(double degrees) { return std::cos(degrees * kLevelAuraTestRadiansPerDegree); }
double LevelAuraSin(double degrees) { return std::sin(degrees * kLevelAuraTestRadiansPerDegree); }

void LevelAuraExpectCorner(const TLVERTEX& corner, double x, double y, double z) {
    EXPECT_NEAR(corner.x, x, 1e-3);
    EXPECT_NEAR(corner.y, y, 1e-3);
    EXPECT_NEAR(corner.z, z, 1e-3);
}

void LevelAuraExpectPoint(const C3dVector& point, double x, double y, double z) {
    EXPECT_NEAR(point.x, x, 1e-3);
    EXPECT_NEAR(point.y, y, 1e-3);
    EXPECT_NEAR(point.z, z, 1e-3);
}

// User data slots are raw 32-bit words. Whole numbers are read by a cast as here, while sizes are
// stored as float bits and need bit_cast.
int32_t LevelAuraSlot(const CParticle& particle, size_t slot) {
    return static_cast<int32_t>(particle.userData[slot]);
}

// ---- The ribbon chain ----

TEST(RibbonChainTest, EachSegmentStartsWhereThePreviousOneEnded) {
    CParticle first(0.0f, 0.0f, 0.0f, 5);
    CParticle second(0.0f, 0.0f, 0.0f, 5);
    CParticle restart(0.0f, 0.0f, 0.0f, 5);
    RibbonChain chain;
    // The pair is inner point, then outer point: the inner one goes to corner 3 and the outer one
    // to corner 1, and both are remembered for the next segment.
    chain.WriteSegment(first, 0, {C3dVector(1.0f, 2.0f, 3.0f), C3dVector(4.0f, 5.0f, 6.0f)});
    chain.WriteSegment(second, 1, {C3dVector(7.0f, 8.0f, 9.0f), C3dVector(10.0f, 11.0f, 12.0f)});
    // Index 0 makes the chain ignore the points it still remembers from the segment before.
    chain.WriteSegment(restart, 0, {C3dVector(13.0f, 14.0f, 15.0f), C3dVector(16.0f, 17.0f, 18.0f)});

    // Segment 0 seeds the chain: its left corners keep the unit quad's.
    LevelAuraExpectCorner(first.corners[0], -1.0, 1.0, 1.0);
    LevelAuraExpectCorner(first.corners[1], 4.0, 5.0, 6.0);
    LevelAuraExpectCorner(first.corners[2], -1.0, -1.0, 1.0);
    LevelAuraExpectCorner(first.corners[3], 1.0, 2.0, 3.0);
    // Corner 0 the previous outer point, corner 2 the previous inner point.
    LevelAuraExpectCorner(second.corners[0], 4.0, 5.0, 6.0);
    LevelAuraExpectCorner(second.corners[1], 10.0, 11.0, 12.0);
    LevelAuraExpectCorner(second.corners[2], 1.0, 2.0, 3.0);
    LevelAuraExpectCorner(second.corners[3], 7.0, 8.0, 9.0);
    // A new arm starts over.
    LevelAuraExpectCorner(restart.corners[0], -1.0, 1.0, 1.0);
    // The restart still records its own points, so the arm's segment 1 can join them.
    LevelAuraExpectPoint(chain.m_prevInner, 13.0, 14.0, 15.0);
    LevelAuraExpectPoint(chain.m_prevOuter, 16.0, 17.0, 18.0);
}

// ---- CLevel99Effect ----

// A level-99 aura at (0, 0, 100) with no owner.
class Level99Test : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_aura.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_aura.Init();
        ASSERT_EQ(m_aura.GetSparkles().size(), 2u);
        // Three arms of 22 segments each.
        ASSERT_EQ(m_aura.GetRibbons().size(), 66u);
    }
    void TearDown() override {
        m_aura.Release();
        MapEffectTest::TearDown();
    }

    // Ribbons are stored arm after arm, so segment 3 of arm 1 is at 1 x 22 + 3 = 25.
    CParticle& Segment(int32_t arm, int32_t s) const {
        return *m_aura.GetRibbons()[static_cast<size_t>(arm * 22 + s)];
    }
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_aura.Process();
    }

    // The curtain points of segment s of an arm: f = sin 9s, h = cos(t) f R.
    static std::array<std::array<double, 3>, 2> Curtain(int32_t a, int32_t s, int32_t tilt, double radius,
                                                        double width) {
        // For s = 3, tilt 50, radius 13 and width 4.1: f = sin 27 = 0.454 and h = 3.79, so the
        // outer point is 7.89 from the axis at y = -4.52. The inner point stays on the ground at
        // distance 4.1. At s = 0 f is 0 and both points coincide.
        const double f = LevelAuraSin(9 * s);
        const double h = LevelAuraCos(tilt) * f * radius;
        return {
            {{LevelAuraCos(a) * (h + width), -LevelAuraSin(tilt) * f * radius, LevelAuraSin(a) * (h + width)},
             {LevelAuraCos(a) * width, 0.0, LevelAuraSin(a) * width}}};
    }

    CLevel99Effect m_aura;
};

TEST_F(Level99Test, InitLaysTwoSparklesAndThreeTiltedArms) {
    for (int32_t n = 0; n < 2; ++n) {
        const CParticle& sparkle = *m_aura.GetSparkles()[static_cast<size_t>(n)];
        EXPECT_EQ(TextureName(&sparkle), "effect\\pikapika2.bmp");
        EXPECT_EQ(sparkle.effectId, 200);
        EXPECT_EQ(sparkle.index, n);
        EXPECT_EQ(sparkle.type, 1);
        EXPECT_EQ(sparkle.alpha, 200);
        // The two sparkles differ by 22 degrees of spin and by half a pulse, so one swells while
        // the other shrinks.
        EXPECT_EQ(sparkle.angle, 22.0f * static_cast<float>(n));
        EXPECT_EQ(LevelAuraSlot(sparkle, CLevel99Effect::kPulseSlot), 180 * n);
        EXPECT_FLOAT_EQ(sparkle.scale, 9.0f);
        EXPECT_EQ(sparkle.renderFlags, 13);
    }
    // The values expected for one arm. From arm to arm the tilt falls by 5, the radius falls by 2,
    // the width grows by 0.2 and the start angle grows by 90.
    struct ArmCase {
        int32_t arm;
        int32_t tilt;
        float radius;
        float width;
        float armAngle;
    };
    for (const ArmCase& c : {ArmCase{0, 55, 15.0f, 3.9f, 0.0f}, ArmCase{1, 50, 13.0f, 4.1f, 90.0f},
                             ArmCase{2, 45, 11.0f, 4.3f, 180.0f}}) {
        SCOPED_TRACE(c.arm);
        // The first and last segment of the arm; these values do not vary along it.
        for (int32_t s : {0, 21}) {
            const CParticle& segment = Segment(c.arm, s);
            EXPECT_EQ(TextureName(&segment), "effect\\ring_blue.tga");
            EXPECT_EQ(segment.index, s);
            EXPECT_EQ(segment.subIndex, c.arm);
            EXPECT_EQ(segment.type, 3);
            EXPECT_EQ(segment.GetArgb(), 0x786464FFu);  // alpha 120, (100, 100, 255)
            EXPECT_EQ(segment.angle, c.armAngle);
            EXPECT_EQ(LevelAuraSlot(segment, CLevel99Effect::kTiltSlot), c.tilt);
            EXPECT_EQ(LevelAuraSlot(segment, CLevel99Effect::kSweepSlot), 315);
            EXPECT_FLOAT_EQ(segment.speed, c.radius);
            EXPECT_NEAR(segment.scale, c.width, 1e-5);
            EXPECT_EQ(segment.renderFlags, 13);
        }
    }
}

TEST_F(Level99Test, ArmSegmentsStepFifteenDegreesAndJoinTheirPredecessor) {
    // Arm 1: tilt 50, radius 13, width 4.1, arm angle 90; segment s at (15 s + 90) mod 360.
    const auto third = Curtain(135, 3, 50, 13.0, 4.1);
    // One segment back is 15 degrees back: 15 x 2 + 90 = 120, against 135 for segment 3.
    const auto second = Curtain(120, 2, 50, 13.0, 4.1);
    const CParticle& segment = Segment(1, 3);
    LevelAuraExpectCorner(segment.corners[1], third[0][0], third[0][1], third[0][2]);
    LevelAuraExpectCorner(segment.corners[3], third[1][0], third[1][1], third[1][2]);
    LevelAuraExpectCorner(segment.corners[0], second[0][0], second[0][1], second[0][2]);
    LevelAuraExpectCorner(segment.corners[2], second[1][0], second[1][1], second[1][2]);
    // Segment 0 of an arm does not join the last segment of the arm before.
    LevelAuraExpectCorner(Segment(1, 0).corners[0], -1.0, 1.0, 1.0);
    LevelAuraExpectCorner(Segment(1, 0).corners[2], -1.0, -1.0, 1.0);
    // The last segment of arm 2 wraps past a full turn: (15 x 21 + 180) mod 360 = 135.
    const auto last = Curtain(135, 21, 45, 11.0, 4.3);
    // The outer point is checked at 135 degrees because 315 + 180 = 495 has a full turn taken off.
    LevelAuraExpectCorner(Segment(2, 21).corners[1], last[0][0], last[0][1], last[0][2]);
}

// The pulse phases of both sparkles, in degrees, after a total number of frames.
struct Level99PulseCase {
    int32_t frames;
    std::array<int32_t, 2> phases;
};

// A phase gains 3 degrees a frame and wraps at 360, so a full breath takes 120 frames. At frame 60
// the two have swapped their starting phases: 0 + 180 = 180 and 180 + 180 = 0.
TEST_F(Level99Test, SparklesBreatheAndLieFlatWhileArmsTurnAtTheirOwnSpeeds) {
    const std::vector<Level99PulseCase> cases = {
        {1, {3, 183}}, {59, {177, 357}}, {60, {180, 0}}, {119, {357, 177}}, {120, {0, 180}}};
    int32_t done = 0;
    for (const Level99PulseCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        for (size_t n = 0; n < 2; ++n)
            EXPECT_EQ(LevelAuraSlot(*m_aura.GetSparkles()[n], CLevel99Effect::kPulseSlot), c.phases[n]);
    }
    // Sparkle 1 at phase 180, spin 22: q = (sin 180 + 1) x 0.9 + 9 = 9.9, flat in x and z.
    const CParticle& sparkle = *m_aura.GetSparkles()[1];
    const double q = 9.9;
    // Two axes are needed to show both the flat lie and the spin: neither may leave y = 0, and
    // both must be turned by the same 22 degrees. That bearing is unchanged after 120 frames, so
    // the sparkles breathe without turning.
    LevelAuraExpectPoint(sparkle.matrix.TransformPoint(C3dVector(1.0f, 0.0f, 0.0f)), q * LevelAuraCos(22),
                         0.0, q * LevelAuraSin(22));
    LevelAuraExpectPoint(sparkle.matrix.TransformPoint(C3dVector(0.0f, 1.0f, 0.0f)), -q * LevelAuraSin(22),
                         0.0, q * LevelAuraCos(22));
    EXPECT_EQ(sparkle.age, 120);
    // Arm k turns 3 + k degrees a frame from its arm angle, without wrapping.
    EXPECT_EQ(Segment(0, 5).angle, 360.0f);
    EXPECT_EQ(Segment(1, 5).angle, 90.0f + 480.0f);
    EXPECT_EQ(Segment(2, 5).angle, 180.0f + 600.0f);
    // RotateY(570) = RotateY(210): (1, 0, 0) goes to (cos 210, 0, -sin 210).
    LevelAuraExpectPoint(Segment(1, 5).matrix.TransformPoint(C3dVector(1.0f, 0.0f, 0.0f)), LevelAuraCos(210),
                         0.0, -LevelAuraSin(210));
}

TEST_F(Level99Test, RenderedFrameDrawsBothSparklesAndTwentyOneSegmentsPerArm) {
    Run(1);
    m_aura.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // Segment 0 of each arm has no predecessor and is not drawn. It only gives the chain its first
    // edge, so 22 segments make 21 bands.
    ASSERT_EQ(drawn.size(), 2u + 3u * 21u);
    EXPECT_EQ(drawn[0].textureId, TextureId(m_aura.GetSparkles()[0]->texture));
    // Segment 1 of arm 0, turned by 3 degrees about y and moved to (0, 0, 100),
    // the texture's first 21st, colour alpha 120.
    const DrawnQuad& band = drawn[2];
    // The sparkles take the first two draws, so draw 2 is the first visible band, segment 1 of arm
    // 0.
    const CParticle& segment = Segment(0, 1);
    EXPECT_EQ(band.textureId, TextureId(segment.texture));
    EXPECT_EQ(band.srcBlend, 5u);
    EXPECT_EQ(band.destBlend, 2u);
    // The rotation is written out instead of using the particle's matrix, so a wrong matrix cannot
    // hide in the expected value.
    const double c = LevelAuraCos(3);
    const double s = LevelAuraSin(3);
    for (size_t i = 0; i < 4; ++i) {
        const TLVERTEX& corner = segment.corners[i];
        ExpectScreenVertex(band.vertices[i],
                           Projected(static_cast<float>(corner.x * c + corner.z * s), corner.y,
                                     static_cast<float>(-corner.x * s + corner.z * c + 100.0)));
        EXPECT_EQ(band.vertices[i].diffuse, 0x786464FFu);
    }
    // Segment s covers (s - 1) / 21 to s / 21 of the texture, so the 21 visible bands of an arm
    // span it exactly once.
    EXPECT_FLOAT_EQ(band.vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(band.vertices[1].tu, 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(band.vertices[1].tv, 0.0f);
    EXPECT_FLOAT_EQ(band.vertices[3].tv, 1.0f);
    EXPECT_FLOAT_EQ(drawn.back().vertices[0].tu, 20.0f / 21.0f);
    EXPECT_FLOAT_EQ(drawn.back().vertices[3].tu, 1.0f);
}

TEST_F(Level99Test, ColourAndTextureReachEveryParticleAndMinusOneKeepsAChannel) {
    m_aura.SetParticleColor(-1, 30, -1);
    m_aura.SetTextureName("effect\\spark.bmp");
    for (const CParticle* particle : m_aura.GetSparkles()) {
        // 30 is 0x1E and lands in the green byte alone. Alpha stays 0xC8, which is 200, and red
        // and blue keep their 0xFF.
        EXPECT_EQ(particle->GetArgb(), 0xC8FF1EFFu);
        EXPECT_EQ(TextureName(particle), "effect\\spark.bmp");
    }
    for (const CParticle* particle : m_aura.GetRibbons()) {
        EXPECT_EQ(particle->GetArgb(), 0x78641EFFu);
        EXPECT_EQ(TextureName(particle), "effect\\spark.bmp");
    }
}

TEST_F(Level99Test, APoolThatGivesNoParticleSkipsItAndTheChainGoesOnFromTheLastBuilt) {
    // The fixture's aura gives its particles back before the pool they came from is destroyed.
    m_aura.Release();
    CLevel99Effect starved;
    starved.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectMemoryMgr::DestroyInstance();
    starved.Init();
    EXPECT_TRUE(starved.GetSparkles().empty());
    EXPECT_TRUE(starved.GetRibbons().empty());
    // No segment was built, so the chain was never written and still holds default points.
    EXPECT_EQ(starved.m_chain.m_prevOuter, C3dVector());
    starved.Process();
    starved.Render();
    EXPECT_TRUE(DrawFrame().empty());
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    // The pool exists again, so the fixture's aura is set up anew and TearDown finds it as the
    // other tests leave it.
    m_aura.Init();
}

// ---- CLevel150Effect ----

class Level150Test : public MapEffectTest {
protected:
    // The id must be set before Init, which chooses the colours by it. Two layers of four arms
    // with 22 segments each make the 176 ribbons.
    void Launch(CLevel150Effect& aura, int32_t effectId) {
        aura.m_effectId = effectId;
        aura.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        aura.Init();
        ASSERT_EQ(aura.GetRibbons().size(), 176u);
        ASSERT_EQ(aura.GetRings().size(), 4u);
    }
    // Segment s of arm k of layer l (0: the brighter layer).
    static CParticle& Segment(const CLevel150Effect& aura, int32_t layer, int32_t arm, int32_t s) {
        // Ordered by layer, then arm, then segment: layer 1, arm 3, segment 21 is (4 + 3) x 22 +
        // 21 = 175, the last ribbon.
        return *aura.GetRibbons()[static_cast<size_t>((layer * 4 + arm) * 22 + s)];
    }
};

// Colours expected for one effect id, as red, green and blue without the alpha byte. Rings 2 and 3
// are the wide ones.
struct Level150LookCase {
    int32_t effectId;
    uint32_t ribbonColour;
    uint32_t ringColour;
    uint32_t wideRingColour;
};

TEST_F(Level150Test, InitLaysEightArmsAndFourRingsInTheColourOfTheId) {
    const std::vector<Level150LookCase> cases = {{978, 0x6464FF, 0x6969FF, 0x2323FF},
                                                 {1022, 0xFFFF64, 0xFFFF69, 0xFFFF23},
                                                 {1226, 0xFF9B9B, 0xFF9B9B, 0xFF3737}};
    for (const Level150LookCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CLevel150Effect aura;
        Launch(aura, c.effectId);
        // Alpha drops by 45 from arm to arm, from 180 in the first layer and from 160 in the
        // second.
        const std::array<int32_t, 8> alphas = {180, 135, 90, 45, 160, 115, 70, 25};
        // Arm k starts at 180 + 90 k degrees, brought below 360.
        const std::array<float, 4> armAngles = {180.0f, 270.0f, 0.0f, 90.0f};
        for (int32_t layer = 0; layer < 2; ++layer) {
            for (int32_t arm = 0; arm < 4; ++arm) {
                const CParticle& segment = Segment(aura, layer, arm, 4);
                EXPECT_EQ(segment.alpha, alphas[static_cast<size_t>(layer * 4 + arm)]);
                EXPECT_EQ(segment.angle, armAngles[static_cast<size_t>(arm)]);
                EXPECT_EQ(segment.GetArgb() & 0xFFFFFFu, c.ribbonColour);
                EXPECT_EQ(segment.subIndex, arm);
                EXPECT_EQ(segment.index, 4);
                EXPECT_EQ(segment.type, 4);
                EXPECT_FLOAT_EQ(segment.speed, 30.0f - static_cast<float>(arm));
                EXPECT_FLOAT_EQ(segment.scale, 3.5f);
                EXPECT_EQ(LevelAuraSlot(segment, CLevel150Effect::kTiltSlot), 80);
                EXPECT_EQ(LevelAuraSlot(segment, CLevel150Effect::kSweepSlot), 360);
                // Before the first frame the picture number is the segment index plus one: segment
                // 4 shows 05 and segment 21 shows 22.
                EXPECT_EQ(TextureName(&segment), "effect\\W_bubble05.tga");
                EXPECT_EQ(segment.renderFlags, 13);
            }
        }
        EXPECT_EQ(TextureName(&Segment(aura, 1, 3, 21)), "effect\\W_bubble22.tga");
        for (size_t r = 0; r < 4; ++r) {
            const CParticle& ring = *aura.GetRings()[r];
            const bool wide = r >= 2;
            EXPECT_EQ(TextureName(&ring), wide ? "effect\\cir0002.tga" : "effect\\emp shock.tga");
            EXPECT_EQ(std::bit_cast<float>(ring.userData[CLevel150Effect::kRingSizeSlot]),
                      wide ? 18.0f : 11.0f);
            EXPECT_EQ(ring.GetArgb(), 0xC8000000u | (wide ? c.wideRingColour : c.ringColour));
            // Each size has two rings, and the second of a pair starts half a pulse after the
            // first.
            EXPECT_EQ(ring.index, static_cast<int32_t>(r % 2));
            EXPECT_EQ(LevelAuraSlot(ring, CLevel150Effect::kPulseSlot), static_cast<int32_t>(180 * (r % 2)));
        }
        aura.Release();
    }
}

TEST_F(Level150Test, RibbonCornersLeanOutAtEightyDegreesFromFiveUnitsUp) {
    CLevel150Effect aura;
    Launch(aura, 978);
    // Arm 0 (angle 180), segment 2: a = 36 + 180 = 216, rad = 30 + 4.5 sin 18.
    const auto points = [](int32_t a, int32_t s, double radius) {
        // For segment 2 of arm 0 this gives 30 + 4.5 x 0.309 = 31.39, which leans out by 5.45 and
        // puts the outer point at y = 5 - 30.91 = -25.91.
        const double rad = radius + radius * 0.15 * LevelAuraSin(9 * s);
        const double lean = LevelAuraCos(80) * rad;
        return std::array<std::array<double, 3>, 2>{
            {{LevelAuraCos(a) * lean + LevelAuraCos(a) * 3.5, 5.0 - LevelAuraSin(80) * rad,
              LevelAuraSin(a) * lean + LevelAuraSin(a) * 3.5},
             {LevelAuraCos(a) * 3.5, 5.0, LevelAuraSin(a) * 3.5}}};
    };
    const auto now = points(216, 2, 30.0);
    // Segments are 18 degrees apart in this aura, so the predecessor lies at 18 + 180 = 198.
    const auto before = points(198, 1, 30.0);
    const CParticle& segment = Segment(aura, 0, 0, 2);
    LevelAuraExpectCorner(segment.corners[1], now[0][0], now[0][1], now[0][2]);
    LevelAuraExpectCorner(segment.corners[3], now[1][0], now[1][1], now[1][2]);
    LevelAuraExpectCorner(segment.corners[0], before[0][0], before[0][1], before[0][2]);
    LevelAuraExpectCorner(segment.corners[2], before[1][0], before[1][1], before[1][2]);
    aura.Release();
}

// The state expected of one ribbon segment after a total number of frames.
struct Level150WaveCase {
    int32_t frames;
    int32_t alpha;
    int32_t tilt;
    float width;
};

TEST_F(Level150Test, RibbonFadesRestartsNarrowAndBrightensForNineFrames) {
    CLevel150Effect aura;
    Launch(aura, 978);
    // Arm 0 of the bright layer starts at alpha 180, tilt 80, width 3.5:
    // it fades by 3 a frame from the first frame; at frame 60 the fade would
    // reach 0, so it restarts (alpha 0, width 2.87, tilt 74); frames 61 to 69
    // add 10 while the width grows by 0.07 below 3.5; frame 70 fades again.
    const std::vector<Level150WaveCase> cases = {
        {1, 177, 79, 3.57f}, {59, 3, 21, 3.5f + 59 * 0.07f},
        {60, 0, 74, 2.87f},  {61, 10, 73, 2.94f},
        {69, 90, 65, 3.50f}, {70, 87, 64, 3.57f},
    };
    int32_t done = 0;
    // Width decides the direction of the fade: below 3.5 a segment brightens, and from 3.5 on it
    // fades. That is why frame 69, which ends at 2.87 + 9 x 0.07 = 3.50, is the last brightening
    // one.
    for (const Level150WaveCase& c : cases) {
        SCOPED_TRACE(c.frames);
        for (; done < c.frames; ++done) aura.Process();
        const CParticle& segment = Segment(aura, 0, 0, 7);
        EXPECT_EQ(segment.alpha, c.alpha);
        EXPECT_EQ(LevelAuraSlot(segment, CLevel150Effect::kTiltSlot), c.tilt);
        EXPECT_NEAR(segment.scale, c.width, 1e-4);
        EXPECT_EQ(segment.age, c.frames);
    }
    // The squeeze of frame 70: half the width across, sin(tilt) R / rad upwards.
    const CParticle& segment = Segment(aura, 0, 0, 7);
    // Segment 7 sits at sin 63, so rad is 34.01 and the vertical factor becomes 0.899 x 30 / 34.01
    // = 0.793.
    const double rad = 30.0 + 4.5 * LevelAuraSin(63);
    EXPECT_NEAR(segment.matrix.m[0][0], 3.57 / 2.0, 1e-4);
    EXPECT_NEAR(segment.matrix.m[1][1], LevelAuraSin(64) * 30.0 / rad, 1e-5);
    EXPECT_NEAR(segment.matrix.m[2][2], 3.57 / 2.0, 1e-4);
    aura.Release();
}

// A tilt, alpha and width forced on a segment, and what one frame should make of them.
struct Level150TiltFloorCase {
    const char* name;
    int32_t tilt;
    int32_t alpha;
    float width;
    int32_t alphaAfter;
    int32_t tiltAfter;
    float widthAfter;
};

// A tilt of 10 counts as faded out whatever the alpha is. At full width the segment restarts;
// while narrow its alpha is taken as 0 before the 10 is added. The tilt is tested before it is
// lowered, so a segment at 11 still gets a normal fade, 100 - 3 = 97, and arrives at 10.
TEST_F(Level150Test, TiltFloorOfTenReadsAsFadedOut) {
    const std::vector<Level150TiltFloorCase> cases = {
        {"tilt 10 at full width restarts", 10, 100, 3.5f, 0, 74, 2.87f},
        {"tilt 11 at full width fades and stops at 10", 11, 100, 3.5f, 97, 10, 3.57f},
        {"tilt 10 while narrow brightens from 0", 10, 100, 3.0f, 10, 10, 3.07f},
    };
    for (const Level150TiltFloorCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLevel150Effect aura;
        Launch(aura, 1022);
        CParticle& segment = Segment(aura, 0, 0, 3);
        // Writes the state straight into the live particle, which is quicker than running dozens
        // of frames to reach it.
        segment.userData[CLevel150Effect::kTiltSlot] = static_cast<uint32_t>(c.tilt);
        segment.alpha = c.alpha;
        segment.scale = c.width;
        aura.Process();
        EXPECT_EQ(segment.alpha, c.alphaAfter);
        EXPECT_EQ(LevelAuraSlot(segment, CLevel150Effect::kTiltSlot), c.tiltAfter);
        EXPECT_NEAR(segment.scale, c.widthAfter, 1e-5);
        aura.Release();
    }
}

TEST_F(Level150Test, RingsBreatheFlatAtTheirOwnTurn) {
    CLevel150Effect aura;
    Launch(aura, 978);
    for (int32_t frame = 0; frame < 30; ++frame) aura.Process();
    // Ring 0 (size 11): phase 90 -> q = 1.1 + 1 + 8.8 = 10.9; lies flat and
    // turns by -160 degrees about y (the camera yaw is 0).
    const CParticle& ring = *aura.GetRings()[0];
    // The phase gains 3 degrees a frame, so 30 frames bring ring 0 from 0 to 90, the largest point
    // of its breath.
    EXPECT_EQ(LevelAuraSlot(ring, CLevel150Effect::kPulseSlot), 90);
    const double q = 10.9;
    // (1, 0, 0) -> (q, 0, 0) -> RotateY(-160): (q cos(-160), 0, -q sin(-160)).
    LevelAuraExpectPoint(ring.matrix.TransformPoint(C3dVector(1.0f, 0.0f, 0.0f)), q * LevelAuraCos(-160), 0.0,
                         -q * LevelAuraSin(-160));
    // (0, 1, 0) -> (0, q, 0) -> flat (0, 0, q) -> (q sin(-160), 0, q cos(-160)).
    LevelAuraExpectPoint(ring.matrix.TransformPoint(C3dVector(0.0f, 1.0f, 0.0f)), q * LevelAuraSin(-160), 0.0,
                         q * LevelAuraCos(-160));
    // The wide ring 1 (size 18) at phase 270: q = -1.8 + 1 + 14.4 = 13.6, turned by -137.
    const CParticle& wide = *aura.GetRings()[3];
    // Ring 3 is the second of its pair and started at 180, so the same 30 frames take it to 270,
    // its smallest point.
    EXPECT_EQ(LevelAuraSlot(wide, CLevel150Effect::kPulseSlot), 270);
    LevelAuraExpectPoint(wide.matrix.TransformPoint(C3dVector(1.0f, 0.0f, 0.0f)), 13.6 * LevelAuraCos(-137),
                         0.0, -13.6 * LevelAuraSin(-137));
    aura.Release();
}

TEST_F(Level150Test, RenderedFrameRunsTheBubblePicturesAndShiftsTheTextureSpan) {
    CLevel150Effect aura;
    Launch(aura, 978);
    aura.Process();
    aura.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // Eight arms draw 21 bands each, and the four rings follow them, so the rings begin at draw
    // 168.
    ASSERT_EQ(drawn.size(), 8u * 21u + 4u);
    // Every segment shows picture (age mod 27) + 1 = 2 in this frame.
    EXPECT_EQ(TextureName(&Segment(aura, 0, 0, 1)), "effect\\W_bubble02.tga");
    EXPECT_EQ(TextureName(&Segment(aura, 1, 3, 21)), "effect\\W_bubble02.tga");
    // Draw 0 belongs to segment 1, since segment 0 only seeds the chain.
    EXPECT_EQ(drawn[0].textureId, TextureId(Segment(aura, 0, 0, 1).texture));
    // Segment s spans s/21 to (s + 1)/21.
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].tu, 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(drawn[0].vertices[1].tu, 2.0f / 21.0f);
    // Draw 20 is segment 21, whose span 21/21 to 22/21 runs past the edge of the texture. Spans
    // here start one step later than in the level 99 aura.
    EXPECT_FLOAT_EQ(drawn[20].vertices[1].tu, 22.0f / 21.0f);
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0xB16464FFu);  // alpha 177
    EXPECT_EQ(drawn[168].textureId, TextureId(aura.GetRings()[0]->texture));
    EXPECT_FLOAT_EQ(drawn[168].vertices[3].tu, 1.0f);
    // 27 frames later the pictures have come round to 2 again; one more gives 3.
    for (int32_t frame = 0; frame < 28; ++frame) aura.Process();
    aura.Render();
    DrawFrame();
    EXPECT_EQ(TextureName(&Segment(aura, 0, 2, 9)), "effect\\W_bubble03.tga");
    aura.Release();
}

TEST_F(Level150Test, DestBlendAndColourReachEveryParticleUnlessMinusOne) {
    CLevel150Effect aura;
    Launch(aura, 1226);
    aura.SetDestBlend(-1);
    aura.SetParticleColor(-1, 40, -1);
    for (const CParticle* particle : aura.GetRibbons()) {
        // A blend of -1 leaves the 2 from Init, just as -1 leaves a colour channel alone.
        EXPECT_EQ(particle->destBlend, 2);
        EXPECT_EQ(particle->GetArgb() & 0xFFFFFFu, 0xFF289Bu);
    }
    aura.SetDestBlend(6);
    for (const CParticle* particle : aura.GetRibbons()) EXPECT_EQ(particle->destBlend, 6);
    for (const CParticle* particle : aura.GetRings()) EXPECT_EQ(particle->destBlend, 6);
    // Green 40 is 0x28; red and blue are still the wide ring's own for id 1226.
    EXPECT_EQ(aura.GetRings()[2]->GetArgb() & 0xFFFFFFu, 0xFF2837u);
    aura.Release();
}

// ---- CLevel150SubEffect ----

class Level150SubTest : public MapEffectTest {
protected:
    void Launch(CLevel150SubEffect& shocks, int32_t effectId) {
        shocks.m_effectId = effectId;
        shocks.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        shocks.Init();
        // Four waves of two shocks, stored wave after wave, so shock i belongs to wave i / 2.
        ASSERT_EQ(shocks.GetShocks().size(), 8u);
    }
    static float Size(const CParticle& shock) {
        return std::bit_cast<float>(shock.userData[CLevel150SubEffect::kSizeSlot]);
    }
};

// One colour per wave for an effect id; both shocks of a wave share it.
struct Level150SubColourCase {
    int32_t effectId;
    std::array<uint32_t, 4> waveColours;
};

TEST_F(Level150SubTest, InitMakesFourWavesOfTwoShocksTwentyFramesApart) {
    const std::vector<Level150SubColourCase> cases = {
        {979, {0x6969FF, 0x0505FF, 0x3737FF, 0x9B9BFF}},
        {1023, {0xFFFF69, 0xFFFF05, 0xFFFF37, 0xFFFF9B}},
        {1227, {0xFF6969, 0xFF0505, 0xFF3737, 0xFF9B9B}},
    };
    for (const Level150SubColourCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        // Scripted before Launch because Init draws the angles. The three numbers repeat over the
        // eight draws and are reduced mod 360: 400 gives 40 and 725 gives 5.
        ScriptRandom({400, 7, 725});
        CLevel150SubEffect shocks;
        Launch(shocks, c.effectId);
        const std::array<float, 8> angles = {40.0f, 7.0f, 5.0f, 40.0f, 7.0f, 5.0f, 40.0f, 7.0f};
        for (size_t i = 0; i < 8; ++i) {
            const CParticle& shock = *shocks.GetShocks()[i];
            const auto wave = static_cast<int32_t>(i / 2);
            EXPECT_EQ(shock.subIndex, wave);
            EXPECT_EQ(shock.index, static_cast<int32_t>(i % 2));
            // A negative age is the delay: the waves begin at 0, -20, -40 and -60 and count up
            // from there.
            EXPECT_EQ(shock.age, -20 * wave);
            EXPECT_EQ(shock.angle, angles[i]);
            EXPECT_EQ(shock.GetArgb(), 0xC8000000u | c.waveColours[static_cast<size_t>(wave)]);
            EXPECT_EQ(Size(shock), 10.0f);
            EXPECT_EQ(std::bit_cast<float>(shock.userData[CLevel150SubEffect::kHeightSlot]), 10.0f);
            EXPECT_EQ(TextureName(&shock), "effect\\emp shock.tga");
        }
        // One draw per shock, and none for anything else.
        EXPECT_EQ(RandomDraws(), 8u);
        shocks.Release();
    }
}

TEST_F(Level150SubTest, ShocksGrowTwoPercentThenFadeAndRestartAtARandomTurn) {
    ScriptRandom({40});
    CLevel150SubEffect shocks;
    Launch(shocks, 979);
    CParticle& shock = *shocks.GetShocks()[0];
    CParticle& lateWave = *shocks.GetShocks()[2];
    shocks.Process();
    // The first frame sees age 0: nothing grows yet.
    EXPECT_EQ(Size(shock), 10.0f);
    // The frame that finds age 0 counts the age up but leaves the matrix as it was created.
    EXPECT_TRUE(shock.matrix.IsIdentity());
    shocks.Process();
    // Growth multiplies by 1.02, so 10 becomes 10.2; half of that is the scale of 5.1 below.
    EXPECT_FLOAT_EQ(Size(shock), 10.2f);
    // Scale 5.1, turned by 40 degrees about y, raised by 10: (1, 0, 0) -> (5.1 cos 40, -10, -5.1 sin 40).
    LevelAuraExpectPoint(shock.matrix.TransformPoint(C3dVector(1.0f, 0.0f, 0.0f)), 5.1 * LevelAuraCos(40),
                         -10.0, -5.1 * LevelAuraSin(40));
    // Growth k (frame k + 1) gives 10 x 1.02^k: above 20 from k = 36, which
    // starts the fade from 200; 66 fades leave 2, and growth 102 restarts.
    ScriptRandom({123});
    double expected = 10.2;
    for (int32_t growth = 2; growth <= 35; ++growth) {
        shocks.Process();
        expected *= 1.02;
    }
    // Growth 35 gives 10 x 1.02^35, about 19.999, just short of 20, so the alpha is still full in
    // the next check.
    EXPECT_NEAR(Size(shock), expected, 1e-3);
    EXPECT_EQ(shock.alpha, 200);
    shocks.Process();  // growth 36
    EXPECT_GT(Size(shock), 20.0f);
    // The fade starts in the very frame whose growth passes 20: 200 - 3 = 197.
    EXPECT_EQ(shock.alpha, 197);
    for (int32_t growth = 37; growth <= 101; ++growth) shocks.Process();
    // Growths 36 to 101 are 66 fades of 3, and 200 - 198 = 2.
    EXPECT_EQ(shock.alpha, 2);
    EXPECT_EQ(shock.angle, 40.0f);
    // Launch had already drawn its angles, so a count of 0 shows that the new script restarted the
    // counter and that growing and fading draw nothing.
    EXPECT_EQ(RandomDraws(), 0u);
    shocks.Process();  // growth 102
    EXPECT_EQ(shock.alpha, 200);
    EXPECT_EQ(Size(shock), 10.0f);
    EXPECT_EQ(shock.angle, 123.0f);
    // The restart resets size, alpha and angle but not the age, which still counts every frame
    // since Init.
    EXPECT_EQ(shock.age, 103);
    // Wave 1 (age -20) first grew in frame 22.
    EXPECT_EQ(lateWave.age, 103 - 20);
    shocks.Release();
}

TEST_F(Level150SubTest, WavesThatHaveNotStartedAreNeitherGrownNorDrawn) {
    ScriptRandom({0});
    CLevel150SubEffect shocks;
    Launch(shocks, 979);
    // The number of quads drawn and the size of the last wave's shock after a total number of
    // frames.
    struct WaveStart {
        int32_t frames;
        size_t drawn;
        float lastWaveSize;
    };
    int32_t done = 0;
    // Wave w is first drawn in frame 20 w + 2, which is frames 2, 22, 42 and 62, and adds two
    // quads each time. Frames 21 and 61 check the frame just before a start.
    for (const WaveStart& c :
         {WaveStart{1, 0, 10.0f}, WaveStart{2, 2, 10.0f}, WaveStart{21, 2, 10.0f}, WaveStart{22, 4, 10.0f},
          WaveStart{42, 6, 10.0f}, WaveStart{61, 6, 10.0f}, WaveStart{62, 8, 10.2f}}) {
        SCOPED_TRACE(c.frames);
        for (; done < c.frames; ++done) shocks.Process();
        // Shock 7 belongs to wave 3. Its age goes from -60 to 0 in 60 frames, frame 61 finds age 0
        // without growing it, and frame 62 grows it to 10.2.
        EXPECT_FLOAT_EQ(Size(*shocks.GetShocks()[7]), c.lastWaveSize);
        shocks.Render();
        EXPECT_EQ(DrawFrame().size(), c.drawn);
    }
    shocks.Release();
}

}  // namespace

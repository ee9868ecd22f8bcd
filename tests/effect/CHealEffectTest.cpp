/*
 * Steps heal effects frame by frame and compares the particles they hold with values worked out by
 * hand. The random source is scripted before the frames run, because walls, flared rings and
 * sparkles draw their sizes and angles when they spawn, during Update and not during Init. The
 * tests then read the effect's three particle lists, whose order is the spawn order, so a list
 * index tells which band, pass and segment is meant. Later tests look at the quads that Render
 * queues, at the launch sound and at the whole life of an effect under the manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CHealEffect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

// Expected values are worked out in double, so the tolerances only have to absorb the float
// arithmetic of the effect.
constexpr double kHealTestRadiansPerDegree = 3.14159265358979 / 180.0;

// Takes degrees of any size. The tests pass sums such as 355 + 270 without bringing them below
// 360.
double HealTestCos(double degrees) { return std::cos(degrees * kHealTestRadiansPerDegree); }
double HealTestSin(double degrees) { return std::sin(degrees * kHealTestRadiansPerDegree); }

// Offsets from the effect's position, not world coordinates. Up is negative y, so the top of a
// wall 25 units high has y = -25.
struct HealTestPoint {
    double x;
    double y;
    double z;
};

// The process-wide effect manager for one test.
struct HealTestManagerScope {
    // Tied to a scope because a failing ASSERT returns from the test at once, and the destructor
    // still takes the manager down before the next test.
    HealTestManagerScope() { CEffectMgr::CreateInstance(); }
    ~HealTestManagerScope() { CEffectMgr::DestroyInstance(); }
    // A copy would destroy the single instance a second time when it went out of scope.
    HealTestManagerScope(const HealTestManagerScope&) = delete;
    HealTestManagerScope& operator=(const HealTestManagerScope&) = delete;
};

// Heal effects at (0, 0, 100), made as the manager makes them (id, position,
// Init, PlaySound) and stepped with Update, so that the frame count runs.
class HealEffectTest : public MapEffectTest {
protected:
    // The id and position must be set before Init and PlaySound. After the return no frame has
    // run: the particle lists are empty, but the launch sound is already among the events.
    static std::unique_ptr<CHealEffect> MakeHeal(int32_t effectId) {
        auto heal = std::make_unique<CHealEffect>();
        heal->m_effectId = effectId;
        heal->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        heal->Init();
        heal->PlaySound();
        return heal;
    }
    // Counts on from the frames already run. Tests that walk through a table of totals therefore
    // pass the difference to the previous row, not the total itself.
    static void Run(CHealEffect& heal, int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) heal.Update(0);
    }
    // Corners are relative to the effect, so the 100 in its z position does not appear here. It
    // comes in when the quads are projected.
    static void ExpectCorner(const TLVERTEX& corner, const HealTestPoint& point) {
        EXPECT_NEAR(corner.x, point.x, 1e-3);
        EXPECT_NEAR(corner.y, point.y, 1e-3);
        EXPECT_NEAR(corner.z, point.z, 1e-3);
    }
};

// The counts are totals since the launch. Faded particles stay in their lists, so the numbers
// never fall while the effect runs.
struct HealSpawnCase {
    int32_t effectId;
    int32_t frames;
    size_t rings;
    size_t cones;
    size_t sparkles;
};

// Frames count from 0, so 6 updates cover frames 0 to 5 and hold one burst, and the 7th update
// adds the burst of frame 6. Up to frame 50 there are 9 bursts (0, 6, .. 48), or 36 sparkles.
// Effect 325 adds 6 more at frames 2, 11, .. 47, which gives 15 bursts or 60 sparkles, and its
// second set of walls and flared rings arrives at frame 1.
TEST_F(HealEffectTest, EachIdSpawnsItsRingsFlaredRingsAndSparklesOnSchedule) {
    // Rings and flared rings are two passes of 21 segments; sparkles come
    // four at a time every 6th frame up to frame 50 (25 for 320), and for 325
    // also when f % 9 == 2.
    const std::vector<HealSpawnCase> cases = {
        {253, 1, 42, 42, 0},    {253, 100, 42, 42, 0},  {312, 1, 42, 0, 4},     {312, 6, 42, 0, 4},
        {312, 7, 42, 0, 8},     {312, 100, 42, 0, 36},  {313, 1, 42, 42, 4},    {313, 100, 42, 42, 36},
        {320, 24, 42, 0, 16},   {320, 100, 42, 0, 20},  {325, 1, 42, 42, 4},    {325, 2, 84, 84, 4},
        {325, 3, 84, 84, 8},    {325, 100, 84, 84, 60}, {1113, 100, 42, 0, 36}, {1143, 100, 42, 0, 36},
        {1144, 100, 42, 0, 36},
    };
    // A script starts over when it runs out, so a single value answers all draws and the cases can
    // share it whatever number they use.
    ScriptRandom({7});
    for (const HealSpawnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effectId << " after " << c.frames);
        std::unique_ptr<CHealEffect> heal = MakeHeal(c.effectId);
        // Known before the first update, and the same for all ids in the table.
        EXPECT_EQ(heal->m_duration, 100);
        Run(*heal, c.frames);
        EXPECT_EQ(heal->GetRings().size(), c.rings);
        EXPECT_EQ(heal->GetCones().size(), c.cones);
        EXPECT_EQ(heal->GetSparkles().size(), c.sparkles);
    }
}

// Two-element arrays hold one value for each pass, that is for each of the two walls that spawn
// together.
struct HealRingLookCase {
    int32_t effectId;
    int32_t frames;
    size_t first;  // list index of the wall's first segment (pass 0, segment 0)
    std::string texture;
    uint32_t rgb;
    // Compared with the particle's speed field, which holds the wall height here, just as its
    // scale field holds the radius.
    float height[2];  // per pass
    float angle[2];
    float radius[2];
    // Kept once in the effect and not in the segments, so a later spawn changes it for segments
    // that already exist.
    int32_t fadeStart;
};

// The two passes differ in ways that depend on the kind. Effect 312 grows by the drawn 7 per pass
// (40, then 47) and both walls take a drawn angle, while effect 313 keeps height 60 and sets its
// walls at 0 and 180. Effect 320 takes R = 47 for both heights and widens its radii from 4.5 and
// 4.7 by 0.035.
TEST_F(HealEffectTest, RingWallsTakeTheLookOfTheirKind) {
    // Every draw is 7: R = 7 % 20 + 40 = 47, A = 7, 40 + p x 7, 0.005 x 7 = 0.035.
    const std::vector<HealRingLookCase> cases = {
        {253, 1, 0, "effect\\ring_blue.tga", 0x6464FF, {60, 60}, {0, 180}, {4.6f, 5.0f}, 40},
        {312, 1, 0, "effect\\alpha_down.tga", 0x8CD28C, {40, 47}, {7, 7}, {4.6f, 4.8f}, 60},
        {313, 1, 0, "effect\\ring_white.tga", 0x8CD28C, {60, 60}, {0, 180}, {4.6f, 5.0f}, 60},
        {320, 1, 0, "effect\\alpha_down.tga", 0xFFFFFF, {47, 47}, {7, 7}, {4.535f, 4.735f}, 30},
        {325, 1, 0, "effect\\ring_white.tga", 0x8CD28C, {60, 60}, {0, 180}, {4.6f, 5.0f}, 40},
        {325, 2, 42, "effect\\alpha_down.tga", 0x8CD28C, {90, 90}, {0, 180}, {4.2f, 4.3f}, 40},
        {1113, 1, 0, "effect\\ring_white.tga", 0x731973, {60, 60}, {0, 180}, {4.6f, 5.0f}, 60},
        {1143, 1, 0, "effect\\alpha_down.tga", 0x00FFFF, {40, 47}, {7, 7}, {4.6f, 4.8f}, 60},
        {1144, 1, 0, "effect\\alpha_down.tga", 0xFFFF00, {40, 47}, {7, 7}, {4.6f, 4.8f}, 60},
    };
    ScriptRandom({7});
    for (const HealRingLookCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        std::unique_ptr<CHealEffect> heal = MakeHeal(c.effectId);
        Run(*heal, c.frames);
        EXPECT_EQ(heal->GetRingFadeStart(), c.fadeStart);
        for (int32_t pass = 0; pass < 2; ++pass) {
            // The two ends of a band: segment 0, which starts it, and segment 20, which closes it.
            for (int32_t i : {0, 20}) {
                // A set of walls fills 42 places, 21 for each pass. For effect 325 after 2 frames,
                // first is 42, so segment 20 of pass 1 is at 42 + 21 + 20 = 83, the last one in
                // the list.
                const CParticle& segment = *heal->GetRings()[c.first + static_cast<size_t>(21 * pass + i)];
                EXPECT_EQ(segment.effectId, c.effectId);
                EXPECT_EQ(segment.type, 1);
                EXPECT_EQ(segment.index, i);
                EXPECT_EQ(segment.subIndex, pass);
                EXPECT_EQ(segment.renderFlags, 5);
                EXPECT_EQ(TextureName(&segment), c.texture);
                // The mask drops the alpha byte, which changes with each update and is checked on
                // its own below.
                EXPECT_EQ(segment.GetArgb() & 0xFFFFFFu, c.rgb);
                EXPECT_FLOAT_EQ(segment.speed, c.height[pass]);
                EXPECT_FLOAT_EQ(segment.angle, c.angle[pass]);
                EXPECT_NEAR(segment.scale, c.radius[pass], 1e-5f);
                // A tilt of 90 makes the wall upright: the lean is height x cos 90 = 0, so the top
                // stands straight above the ground edge.
                EXPECT_EQ(segment.userData[CHealEffect::kTiltSlot], 90u);
                EXPECT_EQ(segment.userData[CHealEffect::kArcSlot], 360u);
                // Also true for the row with 2 frames, because the walls it looks at spawned in
                // the second one.
                EXPECT_EQ(segment.alpha, 5);  // one update from 0
            }
        }
    }
}

// Height and fade start are the same for both passes here, while radius and tilt differ, so only
// these two are arrays.
struct HealConeLookCase {
    int32_t effectId;
    int32_t frames;
    size_t first;
    std::string texture;
    uint32_t rgb;
    float height;
    float radius[2];
    uint32_t tilt[2];
    // Separate from the fade start of the walls. After 2 frames effect 325 has 40 for its walls
    // but 30 for its flared rings.
    int32_t fadeStart;
};

// The smaller the tilt, the further the ring leans out, so the second pass (48 after 50) is both
// wider and flatter than the first. Both passes take the drawn angle 7, unlike the upright walls
// of these ids, which stand at 0 and 180.
TEST_F(HealEffectTest, FlaredRingsTakeTheLookOfTheirKindAndLeanOut) {
    const std::vector<HealConeLookCase> cases = {
        {253, 1, 0, "effect\\ring_blue.tga", 0x6464FF, 18, {5.0f, 5.2f}, {50, 48}, 40},
        {313, 1, 0, "effect\\ring_white.tga", 0x8CD28C, 12, {5.0f, 5.2f}, {50, 48}, 60},
        {325, 1, 0, "effect\\ring_white.tga", 0x8CD28C, 18, {5.0f, 5.2f}, {50, 48}, 40},
        {325, 2, 42, "effect\\alpha_down.tga", 0x8CD28C, 10, {5.3f, 5.4f}, {46, 44}, 30},
    };
    ScriptRandom({7});
    for (const HealConeLookCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effectId << " after " << c.frames);
        std::unique_ptr<CHealEffect> heal = MakeHeal(c.effectId);
        Run(*heal, c.frames);
        EXPECT_EQ(heal->GetConeFadeStart(), c.fadeStart);
        for (int32_t pass = 0; pass < 2; ++pass) {
            // Segment 20 is the last of its pass, so finding index 20 here also proves that each
            // pass has put 21 segments in the list.
            const CParticle& segment = *heal->GetCones()[c.first + static_cast<size_t>(21 * pass + 20)];
            EXPECT_EQ(segment.index, 20);
            EXPECT_EQ(segment.subIndex, pass);
            EXPECT_EQ(TextureName(&segment), c.texture);
            EXPECT_EQ(segment.GetArgb() & 0xFFFFFFu, c.rgb);
            EXPECT_FLOAT_EQ(segment.speed, c.height);
            EXPECT_FLOAT_EQ(segment.angle, 7.0f);
            EXPECT_NEAR(segment.scale, c.radius[pass], 1e-5f);
            EXPECT_EQ(segment.userData[CHealEffect::kTiltSlot], c.tilt[pass]);
            EXPECT_EQ(segment.userData[CHealEffect::kArcSlot], 360u);
        }
    }
}

// Pins the order of the random draws. One draw more or less, or two in another order, would shift
// the values of all later sparkles.
TEST_F(HealEffectTest, SparklesDrawTheirSpreadSizeAndRiseInOrder) {
    // Effect 1113 draws R and one angle per wall (3 draws) before its first
    // sparkles, then x, z, size and rise per sparkle.
    ScriptRandom({3, 400, 50, 15, 3, 12, 25});
    std::unique_ptr<CHealEffect> heal = MakeHeal(1113);
    Run(*heal, 1);
    ASSERT_EQ(heal->GetSparkles().size(), 4u);
    const CParticle& first = *heal->GetSparkles()[0];
    // 15 % 13 - 6, 3 % 13 - 6; 2 + 0.1 x (12 % 10); 0.4 + 0.01 x 25.
    EXPECT_FLOAT_EQ(first.offset.x, -4.0f);
    EXPECT_FLOAT_EQ(first.offset.z, -3.0f);
    EXPECT_FLOAT_EQ(first.scale, 2.2f);
    // The sparkle has already risen once, in the update that made it. The offset is therefore
    // minus one rise of 0.65, as up is negative.
    EXPECT_NEAR(first.offset.y, -0.65f, 1e-5f);
    const CParticle& second = *heal->GetSparkles()[1];
    // 3 % 13 - 6, 400 % 13 - 6; 2 + 0.1 x (50 % 10); 0.4 + 0.01 x (15 % 40).
    EXPECT_FLOAT_EQ(second.offset.x, -3.0f);
    EXPECT_FLOAT_EQ(second.offset.z, 4.0f);
    EXPECT_FLOAT_EQ(second.scale, 2.0f);
    EXPECT_NEAR(second.offset.y, -0.55f, 1e-5f);
    for (int32_t i = 0; i < 4; ++i) {
        const CParticle& sparkle = *heal->GetSparkles()[static_cast<size_t>(i)];
        EXPECT_EQ(sparkle.index, i);
        EXPECT_EQ(sparkle.subIndex, 0);
        EXPECT_EQ(sparkle.type, 1);
        EXPECT_EQ(TextureName(&sparkle), "effect\\pok1.tga");
        EXPECT_EQ(sparkle.GetArgb() & 0xFFFFFFu, 0xDCFADCu);  // 220, 250, 220
    }
    // Three draws for the walls and four for each of the four sparkles, with none left over for
    // the movement in the same update.
    EXPECT_EQ(RandomDraws(), 3u + 16u);
}

// One row for each kind of sparkle tested, with the values that the scripted 7 leads to.
struct HealSparkleLookCase {
    int32_t effectId;
    int32_t frames;
    size_t sparkle;
    int32_t processed;  // updates the sparkle has had
    float size;
    // Units upward per update, written as a positive number. The offset has the opposite sign.
    float rise;
    uint32_t rgb;
};

// The offset is checked after a known number of updates, so a rise of 0.37 shows as -0.74 for
// effect 312 after 2 frames. Effect 325 has two kinds at once: places 0 to 3 hold the burst of
// frame 0, and place 4 is the first of the smaller ones from frame 2.
TEST_F(HealEffectTest, SparkleSizesRisesAndColoursFollowTheirKind) {
    // Every draw is 7: sizes 2 + 0.7 (kind 2: 0.4 + 0.7), rises base + 0.07.
    const std::vector<HealSparkleLookCase> cases = {
        {313, 1, 0, 1, 2.7f, 0.47f, 0xDCFADC},   // kind 0
        {325, 1, 0, 1, 2.7f, 0.67f, 0xDCFADC},   // kind 1
        {325, 3, 4, 1, 1.1f, 0.47f, 0xDCFADC},   // kind 2, made at frame 2
        {320, 1, 0, 1, 2.7f, 0.47f, 0xDCFADC},   // kind 3
        {312, 2, 0, 2, 2.7f, 0.37f, 0xDCFADC},   // kind 4
        {1113, 1, 0, 1, 2.7f, 0.47f, 0xDCFADC},  // kind 6
        {1143, 1, 0, 1, 2.7f, 0.47f, 0x00FFFF},  // kind 7
        {1144, 1, 0, 1, 2.7f, 0.47f, 0xFFFF00},  // kind 8
    };
    ScriptRandom({7});
    for (const HealSparkleLookCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        std::unique_ptr<CHealEffect> heal = MakeHeal(c.effectId);
        Run(*heal, c.frames);
        const CParticle& sparkle = *heal->GetSparkles()[c.sparkle];
        EXPECT_NEAR(sparkle.scale, c.size, 1e-5f);
        EXPECT_NEAR(sparkle.offset.y, -c.rise * static_cast<float>(c.processed), 1e-5f);
        EXPECT_FLOAT_EQ(sparkle.offset.x, 1.0f);  // 7 % 13 - 6
        EXPECT_EQ(sparkle.GetArgb() & 0xFFFFFFu, c.rgb);
    }
}

// Both heights are needed because a segment's quad spans from the top of its neighbour to its own
// top.
struct HealWallCase {
    int32_t updates;  // the segment's age is updates - 1
    int32_t alpha;
    double height1;  // wall height of segment 1 (pass 0)
    double height0;  // of segment 0
};

// Follows one wall through its whole life on a single effect, with the age used in an update being
// one less than the number of updates done.
TEST_F(HealEffectTest, RingWallSegmentsPulseFadeAndCloseTheBand) {
    // Effect 313, pass 0: height 60, angle 0, radius 4.6, tilt 90, fade from
    // age 60. h = 45 + 15 sin((4a + 34 i) mod 360), times sin a up to age 90;
    // segment i stands at 18 i degrees.
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(313);
    // The factor sin(age) lets the wall grow out of the ground. It is 1 at age 90, so leaving it
    // out after that makes no jump.
    const auto wall = [](int32_t age, int32_t i) {
        double h = 45.0 + 15.0 * HealTestSin((4 * age + 34 * i) % 360);
        if (age <= 90) h *= HealTestSin(age);
        return h;
    };
    // Alpha gains 5 per update and stops at 80, reached by the 16th. From age 60 on it loses 2: at
    // 96 updates 36 steps have passed, 80 - 72 = 8, and after the 100th it is exactly 0.
    const std::vector<HealWallCase> cases = {
        {1, 5, 0.0, 0.0},
        {16, 80, wall(15, 1), wall(15, 0)},
        {31, 80, wall(30, 1), wall(30, 0)},
        {60, 80, wall(59, 1), wall(59, 0)},
        {61, 78, wall(60, 1), wall(60, 0)},
        {96, 8, wall(95, 1), wall(95, 0)},
        {100, 0, wall(99, 1), wall(99, 0)},
    };
    // Age 30, segment 1: sin 154 = 0.438, (45 + 6.58) x 0.5 = 25.79.
    EXPECT_NEAR(wall(30, 1), 25.788, 1e-3);
    // Age 95 grows no more: 45 + 15 sin 54.
    EXPECT_NEAR(wall(95, 1), 57.135, 1e-3);
    // Frames already run. The same effect goes on from row to row, so the rows must be in rising
    // order.
    int32_t done = 0;
    for (const HealWallCase& c : cases) {
        SCOPED_TRACE(c.updates);
        Run(*heal, c.updates - done);
        done = c.updates;
        const CParticle& segment0 = *heal->GetRings()[0];
        const CParticle& segment1 = *heal->GetRings()[1];
        EXPECT_EQ(segment1.alpha, c.alpha);
        EXPECT_EQ(segment1.age, c.updates);
        // With angle 0 and tilt 90 the ground edge never moves; the height is all that changes
        // from frame to frame.
        const HealTestPoint ground1{4.6 * HealTestCos(18), 0.0, 4.6 * HealTestSin(18)};
        const HealTestPoint top1{ground1.x, -c.height1, ground1.z};
        // Corners 0 and 1 are the left and right top, 2 and 3 the left and right ground.
        ExpectCorner(segment1.corners[1], top1);
        ExpectCorner(segment1.corners[3], ground1);
        // Joined to segment 0, which stands at 0 degrees.
        ExpectCorner(segment1.corners[0], {4.6, -c.height0, 0.0});
        ExpectCorner(segment1.corners[2], {4.6, 0.0, 0.0});
        // Segment 0 starts the band and keeps its left corners.
        ExpectCorner(segment0.corners[0], {-1.0, 1.0, 1.0});
        ExpectCorner(segment0.corners[2], {-1.0, -1.0, 1.0});
    }
}

// The wave of pass 1 runs at 3 degrees a frame against 4 for pass 0, so at age 30 segment 1 is at
// 90 + 34 = 124 instead of 154, and the two walls do not pulse together.
TEST_F(HealEffectTest, SecondPassWallPulsesAtItsOwnRateFromTheOppositeSide) {
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(313);
    Run(*heal, 31);
    // Pass 1, segment 1, age 30: h = (45 + 15 sin(3 x 30 + 34)) x sin 30,
    // at 18 + 180 degrees on radius 5.
    const double h = (45.0 + 15.0 * HealTestSin(124)) * 0.5;
    // Pass 1 begins at place 21, so 22 is its segment 1.
    const CParticle& segment = *heal->GetRings()[22];
    ASSERT_EQ(segment.subIndex, 1);
    ASSERT_EQ(segment.index, 1);
    ExpectCorner(segment.corners[1], {5.0 * HealTestCos(198), -h, 5.0 * HealTestSin(198)});
    ExpectCorner(segment.corners[3], {5.0 * HealTestCos(198), 0.0, 5.0 * HealTestSin(198)});
    // The last segment built is segment 20 of pass 1.
    EXPECT_NEAR(heal->m_ringEdgeGround.x, 5.0 * HealTestCos(180 + 360), 1e-3);
    EXPECT_NEAR(heal->m_ringEdgeGround.z, 5.0 * HealTestSin(180 + 360), 1e-3);
}

TEST_F(HealEffectTest, FlaredRingSegmentsLeanOutAtTheirTilt) {
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(313);
    Run(*heal, 31);
    // Pass 0, segment 1 at age 30: height 12, radius 5, tilt 50, angle 7;
    // h = (9 + 3 sin((30 + 17) x 2)) x sin 30, q = 18 + 7.
    const double h = (9.0 + 3.0 * HealTestSin(94)) * 0.5;
    const double lean = h * HealTestCos(50);
    const CParticle& segment = *heal->GetCones()[1];
    ExpectCorner(segment.corners[1], {lean * HealTestCos(25) + 5.0 * HealTestCos(25), -h * HealTestSin(50),
                                      lean * HealTestSin(25) + 5.0 * HealTestSin(25)});
    // The ground edge stays on the plain radius; the tilt moves the top alone.
    ExpectCorner(segment.corners[3], {5.0 * HealTestCos(25), 0.0, 5.0 * HealTestSin(25)});
    // Joined to segment 0 of the same flared ring (q = 7, wave 60).
    const double h0 = (9.0 + 3.0 * HealTestSin(60)) * 0.5;
    ExpectCorner(segment.corners[0], {(h0 * HealTestCos(50) + 5.0) * HealTestCos(7), -h0 * HealTestSin(50),
                                      (h0 * HealTestCos(50) + 5.0) * HealTestSin(7)});
}

// Fade starts are looked up in the effect at each update, so the value 30 set in the second frame
// replaces the 40 that the first flared rings came with.
TEST_F(HealEffectTest, TheLastSpawnedKindSetsTheFadeStartOfEverySegment) {
    // Effect 325: the second frame's flared rings fade from age 30, and so
    // do the first frame's; its rings of both kinds fade from 40.
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(325);
    Run(*heal, 31);
    EXPECT_EQ(heal->GetCones()[0]->age, 31);
    EXPECT_EQ(heal->GetCones()[0]->alpha, 78);   // 80, then -2 at age 30
    EXPECT_EQ(heal->GetCones()[42]->alpha, 80);  // age 29
    EXPECT_EQ(heal->GetRings()[0]->alpha, 80);
    // Now 41 updates. The walls have just taken their first step down at age 40, while the first
    // flared rings have taken 11 (ages 30 to 40): 80 - 22 = 58.
    Run(*heal, 10);
    EXPECT_EQ(heal->GetRings()[0]->alpha, 78);  // age 40
    EXPECT_EQ(heal->GetCones()[0]->alpha, 58);
}

// All four sparkles of a burst share one alpha, but each has its own texture at a given time.
struct HealSparkleTraceCase {
    int32_t updates;
    int32_t alpha;
    std::string texture[4];
};

// The net gain is 12 per update for 11 updates, which gives 132, and then 44 steps of -3 lead to 0
// at update 55, where it stays. Sparkle 3 flashes at ages 14 and 15, seen after updates 15 and 16;
// sparkle 0 comes last, at ages 35 and 36.
TEST_F(HealEffectTest, SparklesFadeInThenOutAndFlashAtTheirOwnTime) {
    // +15 - 3 for ages 0 to 10, then -3; sparkle i shows pok3 at ages 35 - 7 i and 36 - 7 i.
    const std::string plain = "effect\\pok1.tga";
    const std::string flash = "effect\\pok3.tga";
    const std::vector<HealSparkleTraceCase> cases = {
        {1, 12, {plain, plain, plain, plain}},   {11, 132, {plain, plain, plain, plain}},
        {12, 129, {plain, plain, plain, plain}}, {15, 120, {plain, plain, plain, flash}},
        {16, 117, {plain, plain, plain, flash}}, {17, 114, {plain, plain, plain, plain}},
        {22, 99, {plain, plain, flash, plain}},  {29, 78, {plain, flash, plain, plain}},
        {37, 54, {flash, plain, plain, plain}},  {38, 51, {plain, plain, plain, plain}},
        {55, 0, {plain, plain, plain, plain}},   {60, 0, {plain, plain, plain, plain}},
    };
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(313);
    int32_t done = 0;
    for (const HealSparkleTraceCase& c : cases) {
        SCOPED_TRACE(c.updates);
        Run(*heal, c.updates - done);
        done = c.updates;
        // The first burst fills places 0 to 3. Later bursts go behind it and do not disturb these
        // indices.
        for (size_t i = 0; i < 4; ++i) {
            const CParticle& sparkle = *heal->GetSparkles()[i];
            EXPECT_EQ(sparkle.alpha, c.alpha) << i;
            EXPECT_EQ(TextureName(&sparkle), c.texture[i]) << i;
        }
    }
}

TEST_F(HealEffectTest, Effect312SparklesNeverFlash) {
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(312);
    // Looks at all sparkles after each frame, because a flash lasts two updates and a check at a
    // few chosen frames could miss it.
    for (int32_t frame = 0; frame < 100; ++frame) {
        heal->Update(0);
        for (const CParticle* sparkle : heal->GetSparkles())
            ASSERT_EQ(TextureName(sparkle), "effect\\pok1.tga") << frame;
    }
}

// The limit works on the rising alpha: 8 updates give 96, and the 9th would give 108 but stops at
// 100.
TEST_F(HealEffectTest, SparklesStayDimOnTheDimMap) {
    m_mode.SetWorldName("ecl_fild01.rsw");
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(313);
    Run(*heal, 8);
    EXPECT_EQ(heal->GetSparkles()[0]->alpha, 96);
    heal->Update(0);
    EXPECT_EQ(heal->GetSparkles()[0]->alpha, 100);  // 108 held at 100
    // Runs on past the peak and through further bursts, so the limit is seen to hold for sparkles
    // made later too.
    for (int32_t frame = 0; frame < 20; ++frame) {
        heal->Update(0);
        for (const CParticle* sparkle : heal->GetSparkles()) ASSERT_LE(sparkle->alpha, 100);
    }
    // Another map, or a name that only starts like it, lets them shine.
    m_mode.SetWorldName("ecl_fild01.rsw2");
    std::unique_ptr<CHealEffect> bright = MakeHeal(313);
    Run(*bright, 11);
    EXPECT_EQ(bright->GetSparkles()[0]->alpha, 132);
}

// The quad is turned first and moved by its offset afterwards, so the offset itself is not tilted
// with the camera. The turn about x is 90 degrees minus the pitch, and the spin goes back 5
// degrees per update.
TEST_F(HealEffectTest, SparkleQuadSpinsInTheGroundPlaneTurnedToTheCamera) {
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(313);
    // Size 2.7, offset (1, -0.47 a frame, 1), spin 355 after one update.
    Run(*heal, 1);
    const CParticle& sparkle = *heal->GetSparkles()[0];
    // Pitch 0 turns the ground plane about x by 90 degrees: (x, 0, z) becomes (x, z, 0).
    const auto upright = [](int32_t degrees, double y) {
        return HealTestPoint{2.7 * HealTestCos(degrees) + 1.0, 2.7 * HealTestSin(degrees) + y, 1.0};
    };
    // The corners lie at the spin plus 270, 0, 180 and 90 degrees, in the order of the quad's
    // corners and not around the circle.
    ExpectCorner(sparkle.corners[0], upright(355 + 270, -0.47));
    ExpectCorner(sparkle.corners[1], upright(355, -0.47));
    ExpectCorner(sparkle.corners[2], upright(355 + 180, -0.47));
    ExpectCorner(sparkle.corners[3], upright(355 + 90, -0.47));

    // At pitch -45 the turn is 135 degrees: (x, 0, z) becomes (x, z sin 135, z cos 135).
    m_view.Reset();
    // The new pitch shows after the next update, which also brings the spin to 350 and the rise to
    // 2 x 0.47 = 0.94.
    heal->Update(0);
    const double s = HealTestSin(135);
    const double c = HealTestCos(135);
    const auto tilted = [&](int32_t degrees) {
        const double z = 2.7 * HealTestSin(degrees);
        return HealTestPoint{2.7 * HealTestCos(degrees) + 1.0, z * s - 0.94, z * c + 1.0};
    };
    ExpectCorner(sparkle.corners[1], tilted(350));
    ExpectCorner(sparkle.corners[3], tilted(440));
}

// Segment 0 of a band serves as the left edge of segment 1 and is left out, so 21 segments give 20
// quads. The 31 updates cover frames 0 to 30, with bursts at 0, 6, 12, 18, 24 and 30.
TEST_F(HealEffectTest, RenderDrawsSegmentsOneToTwentyOfEachBandThenTheSparkles) {
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(313);
    Run(*heal, 31);
    heal->Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // 2 walls and 2 flared rings of 20 drawn segments, and 24 sparkles (6 bursts).
    ASSERT_EQ(drawn.size(), 40u + 40u + 24u);
    const CParticle& segment1 = *heal->GetRings()[1];
    const DrawnQuad& first = drawn[0];
    EXPECT_EQ(first.textureId, TextureId(segment1.texture));
    EXPECT_EQ(first.srcBlend, 5u);
    EXPECT_EQ(first.destBlend, 2u);
    // The band texture runs once around: segment 1 takes 0 .. 1/21.
    EXPECT_FLOAT_EQ(first.vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(first.vertices[1].tu, 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(first.vertices[0].tv, 0.0f);
    EXPECT_FLOAT_EQ(first.vertices[3].tv, 1.0f);
    // Alpha 80 over 140, 210, 140; the corners are around the effect's position.
    EXPECT_EQ(first.vertices[0].diffuse, 0x508CD28Cu);
    const double h = (45.0 + 15.0 * HealTestSin(154)) * 0.5;
    // The camera sees the corner moved by the effect's position, hence the 100 added to z here and
    // not in the corner checks.
    ExpectScreenVertex(first.vertices[1],
                       Projected(static_cast<float>(4.6 * HealTestCos(18)), static_cast<float>(-h),
                                 static_cast<float>(100.0 + 4.6 * HealTestSin(18))));
    // Segment 20 of a band takes 19/21 .. 20/21; the flared rings follow the walls.
    EXPECT_FLOAT_EQ(drawn[19].vertices[0].tu, 19.0f / 21.0f);
    EXPECT_FLOAT_EQ(drawn[19].vertices[3].tu, 20.0f / 21.0f);
    // The walls take quads 0 to 39, so quad 40 is segment 1 of the first flared ring, and the
    // sparkles begin at 80.
    EXPECT_EQ(drawn[40].textureId, TextureId(heal->GetCones()[1]->texture));
    // The first sparkle: age 30, alpha 132 - 3 x 20 = 72 over 220, 250, 220.
    const DrawnQuad& sparkle = drawn[80];
    EXPECT_EQ(sparkle.vertices[0].diffuse, 0x48DCFADCu);
    EXPECT_EQ(sparkle.textureId, TextureId(heal->GetSparkles()[0]->texture));
    EXPECT_FLOAT_EQ(sparkle.vertices[3].tu, 1.0f);
}

struct HealSoundCase {
    int32_t effectId;
    const char* sound;  // null: silent
};

// The sound is an event for frame 0 that exists without an update being run.
TEST_F(HealEffectTest, LaunchSoundByEffectId) {
    const std::vector<HealSoundCase> cases = {
        {253, "effect\\흡기.wav"}, {312, "_heal_effect.wav"}, {313, "_heal_effect.wav"},
        {320, "_heal_effect.wav"}, {325, "_heal_effect.wav"}, {1113, nullptr},
        {1143, nullptr},           {1144, nullptr},
    };
    for (const HealSoundCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        std::unique_ptr<CHealEffect> heal = MakeHeal(c.effectId);
        // A silent id leaves no event at all, rather than one with an empty name.
        if (c.sound == nullptr) {
            EXPECT_TRUE(heal->GetEvents().empty());
            continue;
        }
        ASSERT_EQ(heal->GetEvents().size(), 1u);
        const CEffectEvent& event = heal->GetEvents()[0];
        EXPECT_EQ(event.kind, CEffectEvent::kKindSound);
        EXPECT_EQ(event.soundName, c.sound);
        EXPECT_EQ(event.frame, 0);
        EXPECT_EQ(event.height, 0.0f);
    }
}

// Effect 325 is used because it makes all three sorts of particle, and 60 frames go past its last
// burst. A failed allocation must leave nothing behind in the lists, since Render and Update walk
// through them.
TEST_F(HealEffectTest, WithoutParticlesFromThePoolNothingIsMadeOrDrawn) {
    ScriptRandom({7});
    std::unique_ptr<CHealEffect> heal = MakeHeal(325);
    CEffectMemoryMgr::DestroyInstance();
    Run(*heal, 60);
    heal->Render();
    EXPECT_TRUE(heal->GetRings().empty());
    EXPECT_TRUE(heal->GetCones().empty());
    EXPECT_TRUE(heal->GetSparkles().empty());
    // The pool is back before the frame is drawn, so an empty frame means that Render queued
    // nothing while it was gone.
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    EXPECT_TRUE(DrawFrame().empty());
}

// Takes the route of the game: launch by id, then ProcessAll and RenderAll through the manager,
// which holds the effect from then on.
TEST_F(HealEffectTest, LaunchedHealOutlivesItsOwnerAndEndsAfterOneHundredFrames) {
    const HealTestManagerScope scope;
    ASSERT_NE(CEffectMgr::GetInstance(), nullptr);
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    ScriptRandom({7});
    auto* owner = new CGameActor;
    owner->m_id = 300;
    owner->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    m_world.AddActor(owner);
    // The cast checks that the manager makes a heal effect for id 325. It gives null for another
    // type, which the next line catches before the pointer is used.
    auto* heal = dynamic_cast<CHealEffect*>(manager.LaunchEffect(300, 325, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(heal, nullptr);
    ASSERT_EQ(heal->GetEvents().size(), 1u);
    EXPECT_EQ(heal->GetEvents()[0].soundName, "_heal_effect.wav");

    manager.ProcessAll();
    manager.RenderAll();
    // Two walls and two flared rings of 20 drawn segments, and the first four sparkles.
    EXPECT_EQ(DrawFrame().size(), 80u + 4u);

    // The owner leaves; the effect follows nobody but stays its full time.
    m_world.RemoveActor(300);
    // Starts at 1 because one pass is already done, which makes 100 in all. The effect is still
    // alive then and goes in the pass after.
    for (int32_t step = 1; step < 100; ++step) manager.ProcessAll();
    EXPECT_EQ(heal->m_frameCount, 100);
    EXPECT_EQ(manager.GetLiveEffectCount(), 1u);
    manager.RenderAll();
    // Twice the walls and flared rings of the first frame, and all 15 bursts. Particles whose
    // alpha has reached 0 are still queued, so they count here as well.
    EXPECT_EQ(DrawFrame().size(), 160u + 60u);
    // The effect leaves the live list in this pass, so heal must not be used from here on.
    manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
    manager.FlushDeletes();
}

}  // namespace

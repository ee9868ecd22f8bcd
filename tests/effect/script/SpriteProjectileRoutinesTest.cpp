/*
 * Checks the CMorEffect routines that launch sprite figures, projectiles, sparks and rings, and
 * the interface effect that the player keeps. A test writes the sprite or wave files its routine
 * loads, launches an effect on the player, scripts the values of rand() and runs the routine on
 * chosen frames. Direct calls test one routine with a given argument, while runs through OnProcess
 * show that an effect id reaches its routine. The launched primitives are read back from the
 * effect's list, oldest first. Scripting the draws after the launch makes the list begin with the
 * routine's own first draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../MapEffectFixture.h"
#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "ui/UIWindowMgr.h"

namespace {

// Kept in double so that the expected points carry less rounding than the float fields they are
// compared with; the tolerances absorb the rest.
constexpr double kProjectileTestPi = 3.14159265358979;

// Takes degrees, like the angles in the test tables, and converts them because std::sin works in
// radians: 90 gives 1.
double ProjectileTestSin(double degrees) { return std::sin(degrees * kProjectileTestPi / 180.0); }
double ProjectileTestCos(double degrees) { return std::cos(degrees * kProjectileTestPi / 180.0); }

// Adds nothing to the fixture; it gives these tests their own suite name and keeps the sprite,
// camera and sound helpers.
class SpriteProjectileRoutinesTest : public spritescripttest::SpriteScriptTest {};

// ---- Summoned figures ----

struct FigureCase {
    int32_t effectId;
    // Argument handed to SummonCircleFigures; the other columns depend on it.
    int8_t kind;
    // Frame on which the routine runs. From kind 2 on, the expected angle is this frame times 360
    // / frameLimit, so frame 3 of 10 gives 108.
    int32_t frame;
    const char* sprite;
    // First frame on which nothing is launched any more; the window runs from 0 to frameLimit - 1.
    int32_t frameLimit;
    // Expected angle in degrees, measured from +z towards +x.
    int32_t angle;
    // Expected distance from the player on the ground plane. In the paired rows of kinds 9, 13 and
    // 15 it shrinks from one frame to the later one, for example from 24 to 12.
    float radius;
    float scale;
    // Expected in byte 0 of layer 0. It is not the kind itself: kinds 4, 5 and 10 share the value
    // 4.
    uint8_t segKind;
    int32_t interval;
    // Expected base action. Where a direction is drawn it is added to the start of an action set,
    // as in 40 + 2 = 42 for kind 4.
    int32_t action;
};

TEST_F(SpriteProjectileRoutinesTest, FiguresStandOnTheirCircleWithTheValuesOfTheirKind) {
    // Every rand() hands 2: a random angle is 2, a random radius 2 + 5, the
    // random interval 2 + 6, the direction 2, the scale step twice its unit.
    const FigureCase cases[] = {
        {853, 0, 7, "몬스터\\geographer", 50, 2, 7.0f, 0.7f, 0, 4, 0},
        {853, 1, 7, "몬스터\\geographer", 50, 2, 7.0f, 0.7f, 1, 4, 0},
        {866, 2, 3, "몬스터\\워그", 10, 108, 40.0f, 0.6f, 2, 8, 2},
        {868, 3, 9, "몬스터\\violy", 10, 324, 40.0f, 1.0f, 3, 8, 2},
        {870, 4, 1, "몬스터\\succubus", 10, 36, 40.0f, 1.0f, 4, 8, 42},
        {872, 5, 2, "몬스터\\mineral", 10, 72, 40.0f, 1.0f, 4, 8, 2},
        {874, 6, 2, "몬스터\\ktullanux", 10, 72, 40.0f, 1.0f, 6, 8, 2},
        {876, 7, 2, "몬스터\\garm", 10, 72, 40.0f, 1.0f, 7, 8, 2},
        {878, 8, 2, "몬스터\\miyabi_ningyo", 10, 72, 40.0f, 1.0f, 8, 8, 50},
        {915, 9, 3, "몬스터\\garden_keeper", 20, 54, 24.0f, 0.95f, 9, 4, 18},
        {915, 9, 4, "몬스터\\garden_keeper", 20, 72, 12.0f, 0.85f, 9, 4, 18},
        {916, 10, 2, "몬스터\\ifrit", 20, 36, 6.0f, 0.46f, 4, 4, 34},
        {917, 11, 3, "몬스터\\ifrit", 20, 54, 12.0f, 0.56f, 6, 4, 34},
        {918, 12, 2, "몬스터\\ifrit", 20, 36, 6.0f, 0.46f, 8, 4, 34},
        {922, 13, 4, "몬스터\\ginseng_bullet", 30, 48, 15.0f, 1.0f, 13, 3, 2},
        {922, 13, 6, "몬스터\\ginseng_bullet", 30, 72, 8.0f, 0.9f, 13, 3, 2},
        {927, 14, 5, "몬스터\\nepenthes2_bullet", 30, 60, 20.0f, 0.8f, 8, 4, 0},
        {929, 15, 1, "몬스터\\imp", 20, 18, 10.0f, 2.1f, 8, 4, 2},
        {929, 15, 2, "몬스터\\imp", 20, 36, 4.0f, 1.6f, 8, 4, 2},
    };
    ASSERT_EQ(m_world.GetAttr(), nullptr);  // no ground: the figures keep the effect's height
    PlacePlayer(10.0f, -3.0f, 20.0f);
    // All files exist before the first launch, so each routine finds its sprite. Names that occur
    // in two rows are written twice with the same content.
    for (const FigureCase& c : cases) WriteSprite(c.sprite);
    ScriptRandom({2});
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " frame " + std::to_string(c.frame));
        // The duration 500 lies far above every frameLimit, so the effect's own end cannot cut a
        // launch window short.
        CMorEffect& effect = LaunchFor(c.effectId, 500);
        // Captures the row by reference, which holds because the lambda does not outlive this
        // round of the loop.
        const auto call = [&c](CMorEffect& e) { e.SummonCircleFigures(c.kind); };
        const std::vector<CEffectPrim*> launched = RunFrame(effect, c.frame, call);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.m_primId, 153);
        // The figure lives for what is left of the effect: launched on frame 7 it gets 500 - 7 =
        // 493.
        EXPECT_EQ(prim.m_lifeTime, 500 - c.frame);
        EXPECT_TRUE(HoldsSprite(prim, c.sprite));
        // Sine goes to x and cosine to z, so angle 0 points along +z. The row with angle 108 and
        // radius 40 gives x = 10 + 38.04 = 48.04 and z = 20 - 12.36 = 7.64.
        EXPECT_NEAR(prim.m_pos.x, 10.0 + ProjectileTestSin(c.angle) * c.radius, 1e-3);
        EXPECT_NEAR(prim.m_pos.z, 20.0 + ProjectileTestCos(c.angle) * c.radius, 1e-3);
        EXPECT_FLOAT_EQ(prim.m_pos.y, -3.0f);
        EXPECT_NEAR(prim.m_scale, c.scale, 1e-5);
        EXPECT_EQ(prim.m_layer[0].state, 1);
        EXPECT_EQ(prim.m_layer[0].frame, 0);
        // A figure uses layer 0 alone; the other three must stay off.
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(prim.m_layer[k].state, 0);
        EXPECT_EQ(prim.m_layer[0].bytes[0], c.segKind);
        EXPECT_EQ(prim.m_layer[0].bytes[2], c.kind == 15 ? 1 : 0);
        // Layer 1 is off, yet its byte 1 still carries a drawn value, here the 2 that every draw
        // returns.
        EXPECT_EQ(prim.m_layer[1].bytes[1], 2);
        EXPECT_FLOAT_EQ(prim.m_alpha, 0.0f);
        EXPECT_EQ(prim.m_animDelay, c.interval);
        EXPECT_EQ(prim.m_baseAction, c.action);
        EXPECT_EQ(prim.m_playMode, 1);
        // The first trail entry has to start at the figure's own scale, whatever the kind made of
        // it.
        EXPECT_FLOAT_EQ(prim.m_trail[0].scale, prim.m_scale);
        // The last frame of the kind's window launches; the next does not.
        EXPECT_EQ(RunFrame(effect, c.frameLimit - 1, call).size(), 1u);
        EXPECT_TRUE(RunFrame(effect, c.frameLimit, call).empty());
    }
}

// The table above returns 2 for every draw, so it cannot show a changed order. Here the draws
// differ, and two swapped ones would land in the wrong fields.
TEST_F(SpriteProjectileRoutinesTest, FiguresDrawTheirRandomValuesInOrder) {
    WriteSprite("몬스터\\geographer");
    WriteSprite("몬스터\\워그");
    WriteSprite("몬스터\\succubus");
    // Kind 0: the angle, the radius, then the byte of layer 1.
    CMorEffect& scattered = LaunchFor(853, 500);
    // Set after the launch, so that 100 is the first value the routine itself draws.
    ScriptRandom({100, 30, 1});
    std::vector<CEffectPrim*> launched =
        RunFrame(scattered, 0, [](CMorEffect& e) { e.SummonCircleFigures(0); });
    ASSERT_EQ(launched.size(), 1u);
    // The radius is the drawn 30 plus 5, and the angle 100 is used as drawn: x is about 34.47.
    EXPECT_NEAR(launched[0]->m_pos.x, ProjectileTestSin(100) * 35.0, 1e-3);
    EXPECT_NEAR(launched[0]->m_pos.z, ProjectileTestCos(100) * 35.0, 1e-3);
    EXPECT_EQ(launched[0]->m_layer[1].bytes[1], 1);
    // Exactly three draws: kind 0 takes neither a random interval nor a random direction, and a
    // fourth draw would shift the values of everything launched later.
    EXPECT_EQ(RandomDraws(), 3u);

    // Kind 2: the byte, the interval (after the sprite), then the direction.
    CMorEffect& wolves = LaunchFor(866, 500);
    // The byte takes 1, the interval becomes 2 + 6 = 8 and the direction 5 is the base action
    // itself.
    ScriptRandom({1, 2, 5});
    launched = RunFrame(wolves, 0, [](CMorEffect& e) { e.SummonCircleFigures(2); });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]->m_layer[1].bytes[1], 1);
    EXPECT_EQ(launched[0]->m_animDelay, 8);
    EXPECT_EQ(launched[0]->m_baseAction, 5);

    // Kind 4: the byte, the interval, the action set, then the direction.
    CMorEffect& succubi = LaunchFor(870, 500);
    // The third draw picks the action set. With set 1 and direction 5 the action is 53, that is 48
    // + 5, while the draws of 2 in the table above lead to 40 + 2.
    ScriptRandom({1, 2, 1, 5});
    launched = RunFrame(succubi, 0, [](CMorEffect& e) { e.SummonCircleFigures(4); });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]->m_animDelay, 8);
    EXPECT_EQ(launched[0]->m_baseAction, 53);
    EXPECT_EQ(RandomDraws(), 4u);
}

// Runs the effect by its id alone, which covers the step from effect 866 to the routine and the
// counter moving on by itself.
TEST_F(SpriteProjectileRoutinesTest, TenWolvesCloseTheCircleThroughTheDispatch) {
    WriteSprite("몬스터\\워그");
    CMorEffect& effect = LaunchFor(866, 500);
    // Fifteen frames go past the window of ten, so the count of 10 below also shows that launching
    // stops.
    for (int32_t frame = 0; frame < 15; ++frame) ASSERT_TRUE(effect.OnProcess());
    const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
    ASSERT_EQ(prims.size(), 10u);
    for (size_t n = 0; n < prims.size(); ++n) {
        // The player was not placed, so the circle lies around the origin. Figure 1 stands at 36
        // degrees, x = 23.51 and z = 32.36, and figure 9 at 324, one step before the start.
        EXPECT_NEAR(prims[n]->m_pos.x, ProjectileTestSin(36.0 * static_cast<double>(n)) * 40.0, 1e-3) << n;
        EXPECT_NEAR(prims[n]->m_pos.z, ProjectileTestCos(36.0 * static_cast<double>(n)) * 40.0, 1e-3) << n;
        EXPECT_TRUE(HoldsSprite(*prims[n], "몬스터\\워그"));
    }
}

TEST_F(SpriteProjectileRoutinesTest, TheMavkaRisesOnItsFirstTenFramesWithRandomPhases) {
    WriteSprite("몬스터\\mavka");
    CMorEffect& effect = LaunchFor(852, 500);
    // The two values are handed out in turn, over and over.
    ScriptRandom({400, 17});
    const auto call = [](CMorEffect& e) { e.SummonMavka(2); };
    EXPECT_EQ(LaunchFrames(effect, 0, 20, [&effect, &call] { call(effect); }),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The front of the list is the primitive of frame 0, which is why its life is the full 500.
    const CEffectPrim& prim = *effect.GetPrimList().front();
    EXPECT_EQ(prim.m_primId, 152);
    EXPECT_EQ(prim.m_lifeTime, 500);
    EXPECT_TRUE(HoldsSprite(prim, "몬스터\\mavka"));
    EXPECT_FLOAT_EQ(prim.m_scale, 0.3f);
    EXPECT_FLOAT_EQ(prim.m_alpha, 0.0f);
    EXPECT_EQ(prim.m_animDelay, 8);
    // Tests one flag bit and leaves the others open.
    EXPECT_EQ(prim.m_renderFlags & 0x200, 0x200);
    EXPECT_EQ(prim.m_baseAction, 0);
    EXPECT_EQ(prim.m_playMode, 1);
    // Twelve draws per layer are an even number, so the two-value script stays in step and each
    // layer starts on 400 again.
    for (const PrimLayer& layer : prim.m_layer) {
        EXPECT_EQ(layer.state, 1);
        EXPECT_FLOAT_EQ(layer.fvalue, 2.0f);
        EXPECT_EQ(layer.bytes[0], 2);
        // Twelve phases, 400 % 360 and 17 in turn.
        for (size_t j = 0; j < 12; ++j) EXPECT_FLOAT_EQ(layer.values[j], j % 2 == 0 ? 40.0f : 17.0f) << j;
        // The slot behind the twelve phases must not receive a thirteenth draw.
        EXPECT_FLOAT_EQ(layer.values[12], 0.0f);
    }
}

TEST_F(SpriteProjectileRoutinesTest, TheDigitalSpaceLoopsItsSpriteAndStartsOverBeforeItsEnd) {
    WriteSprite("이팩트\\digital_space\\digital_space");
    CMorEffect& effect = Launch(1240);
    // A duration of 6 brings the restart on frame 5 within reach of a short loop.
    effect.m_duration = 6;
    // After the first restart the counter cycles through 1 to 5, so twenty calls pass the restart
    // three times, and OnProcess must never report the end.
    for (int32_t frame = 0; frame < 20; ++frame) ASSERT_TRUE(effect.OnProcess()) << frame;
    // The counter goes back to 0 on frame 5 and on to 1 at the end of that
    // frame: the one sprite of frame 0 plays on.
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    EXPECT_LT(effect.m_stateCnt, 6);
    const CEffectPrim& prim = *effect.GetPrimList().front();
    EXPECT_EQ(prim.m_primId, 168);
    EXPECT_TRUE(HoldsSprite(prim, "이팩트\\digital_space\\digital_space"));
    // 521 is 0x200 + 8 + 1; without a sprite, as at the end of this test, the 1 alone remains.
    EXPECT_EQ(prim.m_renderFlags, 521);
    EXPECT_EQ(prim.m_flags & 0x200, 0x200u);
    EXPECT_EQ(prim.m_animLoop, 1);
    EXPECT_EQ(prim.m_animDelay, 8);
    // The sprite launched last starts over with the effect.
    ASSERT_NE(effect.m_lastPrim, nullptr);
    // Moved off 0 by hand, so that the reset of the sprite's frame can be seen.
    effect.m_lastPrim->m_frame = 4;
    effect.m_stateCnt = 5;
    // Called directly and not through OnProcess, so the counter is read at 0 before anything
    // raises it to 1.
    effect.PlayDigitalSpace(1240);
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.m_lastPrim->m_frame, 0);
    // Another id gets the primitive without the sprite.
    CMorEffect& other = LaunchFor(1240, 500);
    const std::vector<CEffectPrim*> bare = RunFrame(other, 0, [](CMorEffect& e) { e.PlayDigitalSpace(7); });
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0]->GetSprRes(), nullptr);
    EXPECT_EQ(bare[0]->m_renderFlags, 1);
}

// Each of the two primitives carries four layers, and together they cover the circle in steps of
// 45 degrees.
TEST_F(SpriteProjectileRoutinesTest, OrbitSpritesSpreadEightLayersOverTwoFrames) {
    struct OrbitCase {
        int32_t effectId;
        int8_t kind;
        const char* sprite;
        uint8_t segKind;
    };
    // Kinds 9 and 10 share a sprite and differ in the byte of their layers.
    const OrbitCase cases[] = {
        {901, 9, "이팩트\\m_ef03", 0}, {923, 10, "이팩트\\m_ef03", 1}, {941, 20, "이팩트\\m_ef05", 4}};
    for (const OrbitCase& c : cases) WriteSprite(c.sprite);
    for (const OrbitCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = LaunchFor(c.effectId, 500);
        const auto call = [&effect, &c] { effect.LaunchOrbitSprites(c.kind); };
        EXPECT_EQ(LaunchFrames(effect, 0, 5, call), (std::vector<int32_t>{0, 1}));
        const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
        for (size_t p = 0; p < prims.size(); ++p) {
            const CEffectPrim& prim = *prims[p];
            EXPECT_EQ(prim.m_primId, 167);
            EXPECT_TRUE(HoldsSprite(prim, c.sprite));
            EXPECT_EQ(prim.m_renderFlags, 5);
            EXPECT_EQ(prim.m_flags & 0x200, 0x200u);
            EXPECT_EQ(prim.m_animDelay, 4);
            EXPECT_EQ(prim.m_animLoop, 0);
            for (size_t k = 0; k < 4; ++k) {
                const PrimLayer& layer = prim.m_layer[k];
                // The numbering runs on from the first primitive to the second: p = 1 and k = 2
                // give 45 * 6 = 270.
                const int32_t angle = 45 * static_cast<int32_t>(4 * p + k);
                EXPECT_EQ(layer.state, 1);
                EXPECT_EQ(layer.angle, angle);
                EXPECT_FLOAT_EQ(layer.values[0], 0.3f);
                // Cosine goes to x and sine to z here, the other way round from the summoned
                // figures: 270 degrees gives x = 0 and z = -5.
                EXPECT_NEAR(layer.point[0].x, ProjectileTestCos(angle) * 5.0, 1e-4);
                EXPECT_FLOAT_EQ(layer.point[0].y, -5.0f);
                EXPECT_NEAR(layer.point[0].z, ProjectileTestSin(angle) * 5.0, 1e-4);
                EXPECT_EQ(layer.bytes[0], c.segKind);
            }
        }
    }
}

// ---- Rocket fists and fireballs ----

TEST_F(SpriteProjectileRoutinesTest, RocketFistsFlyToTheTargetOnEveryOtherFrame) {
    WriteSprite("이팩트\\남_로켓트펀치");
    CMorEffect& effect = LaunchFor(806, 500);
    // m_param is the offset from the effect to its target, here 40 units along -x.
    effect.m_param = C3dVector{-40.0f, 0.0f, 0.0f};
    EXPECT_EQ(LaunchFrames(effect, 0, 10, [&effect] { effect.FireRocketPunch(); }),
              (std::vector<int32_t>{0, 2, 4, 6}));
    const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
    // The first fist is nearly opaque, and the ones behind it drop by 20 each like a trail.
    const float alphas[] = {254.0f, 60.0f, 40.0f, 20.0f};
    for (size_t i = 0; i < prims.size(); ++i) {
        SCOPED_TRACE(i);
        const CEffectPrim& prim = *prims[i];
        EXPECT_EQ(prim.m_primId, 5);
        EXPECT_EQ(prim.m_lifeTime, 20);
        // The bit 0x200 belongs to the leading fist alone.
        EXPECT_EQ(prim.m_flags, i == 0 ? 0x300u : 0x100u);
        EXPECT_FLOAT_EQ(prim.m_relPos.y, -15.0f);
        EXPECT_FLOAT_EQ(prim.m_speed, -2.0f);  // 40 units in 20 frames
        EXPECT_FLOAT_EQ(prim.m_yaw, -prim.m_rotation);
        EXPECT_FLOAT_EQ(prim.m_scale, 1.0f);
        EXPECT_EQ(prim.m_animDelay, 1);
        EXPECT_FLOAT_EQ(prim.m_alpha, alphas[i]);
        EXPECT_TRUE(HoldsSprite(prim, "이팩트\\남_로켓트펀치"));
        // From the target the effect lies at 0 degrees: action 0.
        EXPECT_EQ(prim.m_baseAction, 0);
    }
}

// The action follows the angle of flight less the camera's turn. It falls as the angle grows: 90
// gives 6, 180 gives 4 and 270 gives 2, and 330 still falls to 2.
TEST_F(SpriteProjectileRoutinesTest, RocketFistsFaceTheWayTheCameraSeesThem) {
    WriteSprite("이팩트\\남_로켓트펀치");
    struct FacingCase {
        float heading;
        float targetX;
        int32_t action;
    };
    // TurnCamera settles only near its heading. The half degrees leave room for that, since 90.5
    // and its close neighbours are all cut to 90.
    const FacingCase cases[] = {
        {0.0f, 40.0f, 4},     // 180
        {90.5f, -40.0f, 6},   // 90
        {270.5f, -40.0f, 2},  // 270
        {-30.5f, -40.0f, 2},  // -30, reduced to 330
    };
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.heading);
        TurnCamera(c.heading);
        CMorEffect& effect = LaunchFor(806, 500);
        // Moving the target from -x to +x turns the flight by 180 degrees.
        effect.m_param = C3dVector{c.targetX, 0.0f, 0.0f};
        const std::vector<CEffectPrim*> launched =
            RunFrame(effect, 0, [](CMorEffect& e) { e.FireRocketPunch(); });
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0]->m_baseAction, c.action);
    }
}

TEST_F(SpriteProjectileRoutinesTest, TheGreenFistIsTintedAndFadesByItsOwnSteps) {
    WriteSprite("이팩트\\남_로켓트펀치");
    CMorEffect& effect = LaunchFor(935, 500);
    effect.m_param = C3dVector{0.0f, 0.0f, 30.0f};
    // Eight calls, for frames 0 to 7, yield the four fists.
    for (int32_t frame = 0; frame <= 7; ++frame) ASSERT_TRUE(effect.OnProcess());
    const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
    ASSERT_EQ(prims.size(), 4u);
    // Steps of 80 from 200: the fourth fist is launched with -40, as the value is not held at 0.
    const float alphas[] = {200.0f, 120.0f, 40.0f, -40.0f};
    for (size_t i = 0; i < prims.size(); ++i) {
        EXPECT_FLOAT_EQ(prims[i]->m_alpha, alphas[i]) << i;
        EXPECT_EQ(prims[i]->m_red, 105);
        EXPECT_EQ(prims[i]->m_green, 255);
        EXPECT_EQ(prims[i]->m_blue, 105);
        EXPECT_EQ(prims[i]->m_flags, i == 0 ? 0x300u : 0x100u);
        // 30 units in 20 frames, with the minus sign that flight towards the target carries.
        EXPECT_FLOAT_EQ(prims[i]->m_speed, -1.5f);
    }
}

TEST_F(SpriteProjectileRoutinesTest, FireballsComeInThreeVolleysOfFour) {
    WriteSprite("이팩트\\fireball");
    struct VolleyCase {
        int32_t effectId;
        // A pointer to the member function lets both routines run through the same checks.
        void (CMorEffect::*routine)();
        // Shared red and green value of each volley; it falls by 25 from one volley to the next
        // while blue stays at 255.
        int32_t redGreen[3];
    };
    const VolleyCase cases[] = {{891, &CMorEffect::FireFireballVolleys, {55, 30, 5}},
                                {913, &CMorEffect::FirePaleFireballVolleys, {155, 130, 105}}};
    HearWaves({"effect\\EF_FireBall.wav"});
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 500);
        // Straight ahead along -z: the heading is 0.
        effect.m_param = C3dVector{0.0f, 0.0f, -60.0f};
        const auto call = [&effect, &c] { (effect.*c.routine)(); };
        EXPECT_EQ(LaunchFrames(effect, 0, 20, call),
                  (std::vector<int32_t>{0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}));
        // The empty routine is a control: moving the counter alone plays nothing, so the sound
        // found next comes from the volleys.
        EXPECT_EQ(SoundFrames(effect, 0, 20, [] {}).size(), 0u);
        // The wave plays once, on frame 5, in the pause between the first and the second volley.
        EXPECT_EQ(SoundFrames(effect, 0, 20, call), (std::vector<int32_t>{5}));
        const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
        // The sound run above launched fireballs as well, so the list holds more than twelve; the
        // first twelve come from LaunchFrames.
        ASSERT_GE(prims.size(), 12u);
        // Headings 0, then turned 5 degrees one way (355) and the other (5).
        const float yaws[] = {0.0f, -355.0f, -5.0f};
        // The facing is 180 minus the heading, brought into 0..360: heading 355 gives -175 and so
        // 185, heading 5 gives 175.
        const float facings[] = {180.0f, 185.0f, 175.0f};
        const float alphas[] = {200.0f, 160.0f, 120.0f, 80.0f};
        for (size_t i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            const CEffectPrim& prim = *prims[i];
            // Four fireballs make a volley: i = 7 belongs to volley 1 and takes the last alpha,
            // 80.
            const size_t volley = i / 4;
            EXPECT_EQ(prim.m_primId, 5);
            EXPECT_EQ(prim.m_renderFlags, 5);
            EXPECT_EQ(prim.m_lifeTime, 20);
            EXPECT_EQ(prim.m_flags, 0x120u);
            EXPECT_FLOAT_EQ(prim.m_relPos.y, -15.0f);
            EXPECT_NEAR(prim.m_yaw, yaws[volley], 1e-3);
            EXPECT_NEAR(prim.m_rotation, facings[volley], 1e-3);
            EXPECT_FLOAT_EQ(prim.m_speed, -3.0f);
            EXPECT_EQ(prim.m_red, c.redGreen[volley]);
            EXPECT_EQ(prim.m_green, c.redGreen[volley]);
            EXPECT_EQ(prim.m_blue, 255);
            EXPECT_FLOAT_EQ(prim.m_alpha, alphas[i % 4]);
            EXPECT_TRUE(HoldsSprite(prim, "이팩트\\fireball"));
            EXPECT_EQ(prim.m_playMode, 0);  // no action is started
        }
    }
}

// ---- Screen sparks ----

TEST_F(SpriteProjectileRoutinesTest, SparksStartOverTheOwnerOnEvenFrames) {
    PlacePlayer(3.0f, -6.0f, 40.0f);
    CMorEffect& effect = LaunchFor(813, 500);
    // The first draw is the heading, 90, and the second the distance, 4 + 3 = 7.
    ScriptRandom({90, 4, 30, 0, 1, 3});
    const std::vector<CEffectPrim*> launched =
        RunFrame(effect, 2, [](CMorEffect& e) { e.LaunchSparkBurst(0); });
    ASSERT_EQ(launched.size(), 1u);
    // Projects the player's position apart from the effect, to compare with the screen point the
    // routine stored.
    const mapeffecttest::ScreenVertex screen = mapeffecttest::Projected(3.0f, -6.0f, 40.0f);
    EXPECT_NEAR(effect.m_screenPos.x, screen.x, 0.01f);
    EXPECT_NEAR(effect.m_screenPos.y, screen.y, 0.01f);
    const CEffectPrim& prim = *launched[0];
    EXPECT_EQ(prim.m_primId, 16);
    // A fixed life, unlike the figures above, which live as long as their effect.
    EXPECT_EQ(prim.m_lifeTime, 50);
    // 7 units along the heading of 90 degrees, 20 up.
    EXPECT_NEAR(prim.m_relPos.x, 7.0f, 1e-4f);
    EXPECT_NEAR(prim.m_relPos.y, -20.0f, 1e-4f);
    EXPECT_NEAR(prim.m_relPos.z, 0.0f, 1e-4f);
    // Compared as a whole matrix, so the expected one is built with the same rotation call and not
    // with rounded numbers.
    C3dMatrix tilted;
    tilted.MakeRotateX(DegToRad(-90));
    EXPECT_TRUE(prim.m_matrix == tilted);
    EXPECT_FLOAT_EQ(prim.m_speedAccel, 0.015f);
    EXPECT_FLOAT_EQ(prim.m_width, 6.0f);
    EXPECT_FLOAT_EQ(prim.m_height, 0.18f);
    EXPECT_FLOAT_EQ(prim.m_alpha, 0.0f);
    EXPECT_FLOAT_EQ(prim.m_alphaMax, 200.0f);
    EXPECT_FLOAT_EQ(prim.m_alphaSpeed, 10.0f);
    EXPECT_EQ(prim.m_fadeOutFrame, 30);
    EXPECT_EQ(prim.m_red, 255);
    EXPECT_EQ(prim.m_green, 140);
    EXPECT_EQ(prim.m_blue, 255);
    EXPECT_EQ(Lower(FirstTexture(prim)), "effect\\ac_center2.tga");
    EXPECT_EQ(prim.m_layer[0].state, 0);
    EXPECT_TRUE(RunFrame(effect, 3, [](CMorEffect& e) { e.LaunchSparkBurst(0); }).empty());
}

TEST_F(SpriteProjectileRoutinesTest, TintedSparksTakeARandomShade) {
    struct TintCase {
        int32_t kind;
        int32_t red, green, blue;
    };
    const TintCase cases[] = {{2, 77, 77, 255}, {1, 255, 77, 77}};
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = LaunchFor(847, 500);
        // The three zeros leave the fixed parts of heading, distance and height; the fourth draw,
        // 77, is the shade.
        ScriptRandom({0, 0, 0, 77});
        const std::vector<CEffectPrim*> launched =
            RunFrame(effect, 0, [&c](CMorEffect& e) { e.LaunchTintedSparkBurst(c.kind); });
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_NEAR(prim.m_relPos.y, -5.0f, 1e-4f);
        EXPECT_NEAR(prim.m_relPos.z, 3.0f, 1e-4f);  // heading 0, 3 units
        EXPECT_FLOAT_EQ(prim.m_speedAccel, -0.015f);
        EXPECT_FLOAT_EQ(prim.m_width, 3.0f);
        // The shade fills two channels and the third stays at 255: blue for kind 2, red for kind
        // 1.
        EXPECT_EQ(prim.m_red, c.red);
        EXPECT_EQ(prim.m_green, c.green);
        EXPECT_EQ(prim.m_blue, c.blue);
        EXPECT_EQ(RandomDraws(), 4u);
    }
}

TEST_F(SpriteProjectileRoutinesTest, SparkEffectsLaunchOnEvenFramesThroughTheDispatch) {
    struct SparkCase {
        int32_t effectId;
        size_t perEvenFrame;
    };
    for (const SparkCase c : {SparkCase{813, 1}, SparkCase{818, 1}, SparkCase{864, 2}, SparkCase{848, 1}}) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 500);
        // Frames 0 to 8 contain five even ones, 0, 2, 4, 6 and 8, hence the factor 5 below.
        for (int32_t frame = 0; frame < 9; ++frame) effect.OnProcess();
        EXPECT_EQ(effect.GetPrimList().size(), 5 * c.perEvenFrame);
        for (const CEffectPrim* prim : effect.GetPrimList()) EXPECT_EQ(prim->m_primId, 16);
    }
}

// ---- Cloak, clip and spell rings ----

TEST_F(SpriteProjectileRoutinesTest, TheCloakKeepsTheOwnerFaintAndBlackWithItsSoundOnce) {
    HearWaves({"effect\\assasin_cloaking.wav"});
    CMorEffect& effect = LaunchFor(809, 500);
    CPlayer& player = *m_world.GetPlayer();
    EXPECT_EQ(SoundFrames(effect, 0, 5, [&effect] { effect.OnProcess(); }), (std::vector<int32_t>{0}));
    // Paints the player opaque white again, so that the values read below can only come from the
    // call on frame 3.
    player.SetARGB(255, 255, 255, 255);
    effect.m_stateCnt = 3;
    effect.CloakMaster();
    EXPECT_EQ(player.GetAlpha(), 50);
    EXPECT_EQ(player.GetRed(), 0);
    EXPECT_EQ(player.GetGreen(), 0);
    EXPECT_EQ(player.GetBlue(), 0);
}

TEST_F(SpriteProjectileRoutinesTest, TheAttachedClipEndsTheEffectWhenItHasNothingToPlay) {
    CMorEffect& effect = LaunchFor(920, 500);
    // Without a clip the routine returns false, and OnProcess must pass that on, which ends the
    // effect.
    effect.m_strClip = nullptr;
    EXPECT_FALSE(effect.PlayAttachedClip());
    EXPECT_FALSE(effect.OnProcess());
}

TEST_F(SpriteProjectileRoutinesTest, TwoWhiteSpellRingsStartWithTheCastingSound) {
    HearWaves({"effect\\EF_BeginSpell.wav"});
    CMorEffect& effect = LaunchFor(911, 500);
    EXPECT_EQ(SoundFrames(effect, 0, 3, [&effect] { effect.OnProcess(); }), (std::vector<int32_t>{0}));
    const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
    // Four frames were processed, so two primitives in all means that both rings leave on one pass
    // and do not repeat.
    ASSERT_EQ(prims.size(), 2u);
    for (const CEffectPrim* prim : prims) {
        EXPECT_EQ(prim->m_primId, 30);
        EXPECT_EQ(Lower(FirstTexture(*prim)), "effect\\ring_white.tga");
    }
    // The first ring starts at alpha 45, the second at 25 (layer 3 takes the base).
    EXPECT_EQ(prims[0]->m_layer[3].alpha - prims[1]->m_layer[3].alpha, 20);
}

// ---- The interface effect of the own character ----

TEST_F(SpriteProjectileRoutinesTest, TheInterfaceEffectIsKeptUntilItGoes) {
    CPlayer& player = *m_world.GetPlayer();
    player.LaunchInterfaceEffect();
    ASSERT_NE(player.m_interfaceEffect, nullptr);
    EXPECT_EQ(player.m_interfaceEffect->m_effectId, 164);
    EXPECT_EQ(player.m_interfaceEffect->GetOwner(), &player);
    // Ending the character's effects 164 (actor message 109, once for the
    // base effect and once for this one) forgets it.
    player.SendMsg(nullptr, 109, 164, 0, 0, 0);
    player.SendMsg(nullptr, 109, 164, 0, 0, 0);
    EXPECT_EQ(player.m_interfaceEffect, nullptr);
    // So does an effect that the world removes.
    player.LaunchInterfaceEffect();
    // Held separately, because the player's own pointer is cleared by the removal.
    CMorEffect* effect = player.m_interfaceEffect;
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(m_world.RemoveObject(effect));
    EXPECT_EQ(player.m_interfaceEffect, nullptr);
}

// The window manager's interface-display cycle starts it when it brings the
// minimap zoom window back.
TEST_F(SpriteProjectileRoutinesTest, TheInterfaceDisplayCycleLaunchesTheInterfaceEffect) {
    CPlayer& player = *m_world.GetPlayer();
    // Starts from a manager without windows, since g_windowMgr is global and keeps what earlier
    // tests opened.
    g_windowMgr.RemoveAllWindows();
    // The launch may come on any of the first three steps; stopping there keeps the later steps
    // from changing the windows again.
    for (int32_t step = 0; step < 3 && player.m_interfaceEffect == nullptr; ++step)
        g_windowMgr.CycleInterfaceHide();
    ASSERT_NE(player.m_interfaceEffect, nullptr);
    EXPECT_EQ(player.m_interfaceEffect->m_effectId, 164);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(14));
    g_windowMgr.RemoveAllWindows();
    g_windowMgr.ResetStandIns();
}

}  // namespace

/*
 * Checks a second group of CMorEffect routines, again by comparing the launched primitives with
 * figures worked out by hand. Most tests launch an effect at the origin, put the target or a count
 * into m_param, run single frames through RunFrame and read the layers of what it returns.
 * Scripted rand() values make each drawn field predictable, and SoundFrames tells on which frames
 * a sound was played. One test needs a turned camera, for which the fixture swaps in a view of its
 * own and later restores the shared tilt and depth globals. The last test steps OnProcess to cover
 * the choice of routine by effect id.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../MapEffectFixture.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "world/CView.h"
#include "SpriteScriptFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using SymbolBCall = std::function<void(CMorEffect&)>;

constexpr double kSymbolBPi = 3.14159265358979;

// A point 10 units from the origin at `degrees` on the ground (x = cos, z = sin).
C3dVector SymbolBGroundPoint(double degrees) {
    // std::cos and std::sin take radians. The distance of 10 only keeps the point clear of the
    // origin; the tests use it for its heading.
    const double radians = degrees * kSymbolBPi / 180.0;
    return C3dVector{static_cast<float>(10.0 * std::cos(radians)), 0.0f, static_cast<float>(10.0 * std::sin(radians))};
}

class LayeredSymbolRoutinesBTest : public spritescripttest::SpriteScriptTest {
protected:
    void TearDown() override {
        // Tests that never turned the camera saved nothing, and restoring then would write zeros
        // into the globals.
        if (m_turned) {
            // The mode has to let go of m_turnedView before the fixture is destroyed, or it would
            // keep a pointer to a dead member. This and the globals come first, so the base class
            // tears down with its own view in place.
            m_mode.m_view = &m_view;
            // The indices follow the order in which TurnOwnCamera saved the four globals.
            SpriteTiltA = m_savedTilt[0];
            SpriteTiltB = m_savedTilt[1];
            DepthOffsetA = m_savedTilt[2];
            DepthOffsetB = m_savedTilt[3];
        }
        SpriteScriptTest::TearDown();
    }

    // The effect `effectId` on the player standing at the origin.
    CMorEffect& LaunchAtOrigin(int32_t effectId) {
        // With the player at the origin, m_param is at once the target's position and its
        // direction from the effect, and heights in the results are plain offsets.
        PlacePlayer(0.0f, 0.0f, 0.0f);
        CMorEffect& effect = Launch(effectId);
        // The directional sprite and the slash fan are checked for this same 300 as their life
        // time.
        effect.m_duration = 300;
        return effect;
    }
    // The game mode's camera turned to `degrees` (a multiple of 10): a view
    // of the test's own, eased there ten degrees at a time.
    void TurnOwnCamera(int32_t degrees) {
        // Saved on the first turn only. A second save would store values already changed by the
        // turned camera, and TearDown would then restore those.
        if (!m_turned) {
            m_savedTilt = {SpriteTiltA, SpriteTiltB, DepthOffsetA, DepthOffsetB};
            m_turned = true;
        }
        m_mode.m_view = &m_turnedView;
        // Each step sets the goal 100 degrees ahead and lets one Update move the view by ten, so
        // 90 takes nine steps. The steps add to the present longitude, while the check below
        // compares with the whole angle, so the view has to start at 0.
        for (int32_t step = 0; step < degrees / 10; ++step) {
            m_turnedView.SetDestLongitude(m_turnedView.GetLongitude() + 100.0f);
            m_turnedView.Update();
        }
        // A fatal assertion here leaves only this helper; the calling test goes on and records the
        // failure.
        ASSERT_EQ(m_turnedView.GetLongitude(), static_cast<float>(degrees));
    }

private:
    CView m_turnedView;
    bool m_turned = false;
    // Sprite tilt A and B, then depth offset A and B.
    std::array<float, 4> m_savedTilt{};
};

// ---- Launch schedules ----

struct SymbolBSchedule {
    const char* name;
    int32_t effectId;
    SymbolBCall call;
    std::vector<int32_t> frames;  // frames 0..45 on which something is launched
    int32_t primId;
    // Primitives expected on each launching frame, for example three spheres for a count of 3 and
    // two rings for the casting circles.
    size_t perFrame;
    std::vector<std::string> textures;
};

// Runs each routine over frames 0 to 45 and keeps the frames that launched something. Single
// entries such as the 40 of SlashFan also require the other 45 frames to stay empty.
TEST_F(LayeredSymbolRoutinesBTest, EachRoutineLaunchesOnItsFrames) {
    const std::vector<std::string> super = {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                            "effect\\super4.bmp", "effect\\super5.bmp"};
    std::vector<int32_t> everySecondFrame;
    // 0, 2, 4 and so on up to 44: 23 launches for RisingGlow.
    for (int32_t frame = 0; frame <= 45; frame += 2) everySecondFrame.push_back(frame);
    const std::vector<SymbolBSchedule> cases = {
        {"SlashFan", 303, [](CMorEffect& e) { e.SlashFan(0); }, {40}, 55, 1, {"effect\\slash01.tga"}},
        {"LineBurst", 439, [](CMorEffect& e) { e.LineBurst(1); }, {0}, 56, 1, {"effect\\line3.tga"}},
        {"ShockwaveCross", 300, [](CMorEffect& e) { e.ShockwaveCross(60); }, {0}, 54, 1, {"effect\\shockwave_c.bmp"}},
        {"DirectionalSprite", 607, [](CMorEffect& e) { e.DirectionalSprite(1); }, {0}, 46, 1, {}},
        {"CountedSpheres",
         504,
         [](CMorEffect& e) {
             // The routine reads its count from m_param.x, so the call sets it first; 3 gives the
             // three primitives named in perFrame.
             e.m_param.x = 3.0f;
             e.CountedSpheres(1);
         },
         {0},
         32,
         3,
         {"effect\\thunder_center.bmp"}},
        {"RisingGlow", 456, [](CMorEffect& e) { e.RisingGlow(0); }, everySecondFrame, 16, 1,
         {"effect\\ac_center2.tga"}},
        {"UpperAlphaColumns", 703, [](CMorEffect& e) { e.UpperAlphaColumns("effect\\alpha_upper.tga", 0); }, {0},
         129, 1, {"effect\\alpha_upper.tga"}},
        {"ShockPulse", 757, [](CMorEffect& e) { e.ShockPulse("effect\\emp shock.tga", 0); }, {0, 10}, 132, 1,
         {"effect\\emp shock.tga"}},
        {"SnowBlast", 928, [](CMorEffect& e) { e.SnowBlast(0); }, {0}, 134, 1,
         {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga", "effect\\E9_snow03.tga"}},
        {"WeddingSparkles", 1038, [](CMorEffect& e) { e.WeddingSparkles("effect\\white02.bmp", 1); }, {0}, 78, 1,
         {"effect\\white02.bmp"}},
        {"RedCastingCircles", 342, [](CMorEffect& e) { e.RedCastingCircles("effect\\ring_red.tga"); }, {0}, 30, 2,
         {"effect\\ring_red.tga"}},
        {"RingStack", 252, [](CMorEffect& e) { e.RingStack("effect\\ring_yellow.tga"); }, {0}, 24, 1,
         {"effect\\ring_yellow.tga"}},
        {"BlackCastingCircles", 826, [](CMorEffect& e) { e.BlackCastingCircles(2); }, {0}, 30, 2,
         {"effect\\ring_black.tga"}},
        {"DemonstrationSprite", 302, [](CMorEffect& e) { e.DemonstrationSprite(); }, {0}, 51, 1, {}},
        {"SuperLayers", 418, [](CMorEffect& e) { e.SuperLayers(2, 2); }, {0}, 99, 1, super},
    };
    for (const SymbolBSchedule& c : cases) {
        SCOPED_TRACE(c.name);
        CMorEffect& effect = LaunchAtOrigin(c.effectId);
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= 45; ++frame) {
            const std::vector<CEffectPrim*> launched = RunFrame(effect, frame, c.call);
            // A frame without a launch is skipped, so only launching frames have to match
            // perFrame.
            if (launched.empty()) continue;
            frames.push_back(frame);
            ASSERT_EQ(launched.size(), c.perFrame) << frame;
            for (const CEffectPrim* prim : launched) {
                EXPECT_EQ(prim->m_primId, c.primId);
                EXPECT_EQ(TextureNames(*prim), c.textures);
            }
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(effect.m_lastPrim, effect.GetPrimList().back());
    }
}

// ---- Counted spheres ----

struct CountedSphereCase {
    uint8_t kind;
    // Handed over as a float. The fraction is dropped, so 2.9 makes two spheres, and no more than
    // five are made, as the rows with 7 and 12 show.
    float count;
    // The row of kind 3 has its three spheres 120 degrees apart; the other rows keep 72 degrees
    // even for two spheres. Kinds 10 and 13 begin at the drawn 90 and wrap: 90 + 4 * 72 = 378
    // becomes 18.
    std::vector<float> angles;  // m_segHeight[6] per sphere, with every rand() giving 90
    // For kind 0 a count above five shows in the look instead of in more spheres: 7 gives the
    // first two 20 and the rest 0, while 12 gives the first two 21 and the rest 20.
    std::vector<uint8_t> looks;  // m_segKind[0] per sphere
    // For kind 4 the surplus goes into the radius: a count of 7 makes the first two spheres 2 and
    // the other three 1.
    std::vector<float> radii;
    // Expected in values[7]; kind 1 is one unit lower than the rest, at -14, and also the only row
    // with a height10 of 1.
    float lift;
    float height10;
    const char* texture;
};

TEST_F(LayeredSymbolRoutinesBTest, CountedSpheresStandAroundTheCasterByKindAndCount) {
    const std::vector<CountedSphereCase> cases = {
        {3, 3.0f, {0.0f, 120.0f, 240.0f}, {1, 1, 1}, {1.0f, 1.0f, 1.0f}, -15.0f, 0.0f, "effect\\thunder_center.bmp"},
        {4, 7.0f, {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}, {1, 1, 1, 1, 1}, {2.0f, 2.0f, 1.0f, 1.0f, 1.0f}, -15.0f,
         0.0f, "effect\\RL_richs_coin_B\\rcoin1.bmp"},
        {0, 12.0f, {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}, {21, 21, 20, 20, 20}, {2.0f, 2.0f, 2.0f, 2.0f, 2.0f},
         -15.0f, 0.0f, "effect\\thunder_center.bmp"},
        {0, 7.0f, {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}, {20, 20, 0, 0, 0}, {2.0f, 2.0f, 2.0f, 2.0f, 2.0f}, -15.0f,
         0.0f, "effect\\thunder_center.bmp"},
        {1, 2.0f, {0.0f, 72.0f}, {0, 0}, {1.3f, 1.3f}, -14.0f, 1.0f, "effect\\thunder_center.bmp"},
        {13, 5.0f, {90.0f, 162.0f, 234.0f, 306.0f, 18.0f}, {13, 13, 13, 13, 13}, {6.0f, 6.0f, 6.0f, 6.0f, 6.0f},
         -15.0f, 0.0f, "effect\\stone-1.bmp"},
        {10, 2.9f, {90.0f, 162.0f}, {10, 10}, {6.0f, 6.0f}, -15.0f, 0.0f, "effect\\fire-1.bmp"},
    };
    ScriptRandom({90});
    for (const CountedSphereCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " count " << c.count);
        CMorEffect& effect = LaunchAtOrigin(228);
        // Set before the frame runs, because the count is read when the spheres are launched.
        effect.m_param.x = c.count;
        const uint8_t kind = c.kind;
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [kind](CMorEffect& e) { e.CountedSpheres(kind); });
        // Fatal, since the loop below indexes angles, looks and radii by sphere.
        ASSERT_EQ(prims.size(), c.angles.size());
        for (size_t i = 0; i < prims.size(); ++i) {
            SCOPED_TRACE(i);
            const PrimLayer& layer = prims[i]->m_layer[0];
            EXPECT_EQ(prims[i]->m_primId, 32);
            EXPECT_EQ(LayersOn(*prims[i]), 1);
            EXPECT_FLOAT_EQ(layer.values[6], c.angles[i]);
            EXPECT_EQ(layer.bytes[0], c.looks[i]);
            EXPECT_FLOAT_EQ(layer.fvalue, c.radii[i]);
            EXPECT_EQ(layer.values[7], c.lift);
            EXPECT_EQ(layer.values[10], c.height10);
            // values[0], values[5] and values[8] show the draw of 90 unchanged.
            EXPECT_EQ(layer.values[0], 90.0f);
            EXPECT_EQ(layer.values[5], 90.0f);
            EXPECT_EQ(layer.values[8], 90.0f);
            EXPECT_EQ(layer.alpha, 0);
            EXPECT_EQ(TextureNames(*prims[i]), std::vector<std::string>{c.texture});
        }
    }
}

// 0.9 is cut to 0 and -2 is negative. NaN and 1.0e12 do not fit an int, and converting such a
// float is undefined in C++, so the routine has to turn them away instead of capping them at five.
TEST_F(LayeredSymbolRoutinesBTest, CountedSpheresWithoutACountMakeNothing) {
    for (const float count : {0.0f, 0.9f, -2.0f, std::numeric_limits<float>::quiet_NaN(), 1.0e12f}) {
        SCOPED_TRACE(count);
        CMorEffect& effect = LaunchAtOrigin(504);
        effect.m_param.x = count;
        EXPECT_TRUE(RunFrame(effect, 0, [](CMorEffect& e) { e.CountedSpheres(1); }).empty());
    }
}

// ---- Fans and crosses aimed at the target ----

TEST_F(LayeredSymbolRoutinesBTest, SlashFanOpensToItsSideTowardTheTarget) {
    for (const int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        CMorEffect& effect = LaunchAtOrigin(303);
        // A heading of 30.5 degrees reaches the layers as the whole number 31.
        effect.m_param = SymbolBGroundPoint(30.5);
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 40, [side](CMorEffect& e) { e.SlashFan(side); });
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& prim = *prims[0];
        EXPECT_EQ(prim.m_renderFlags, 0x201);
        EXPECT_EQ(prim.m_lifeTime, 300);
        // The player stands at 0, so the effect has been lifted by nine.
        EXPECT_EQ(effect.m_pos.y, -9.0f);
        EXPECT_EQ(LayersOn(prim), 4);
        for (size_t k = 0; k < 4; ++k) {
            // 15, 17.5, 20 and 22.5 for layers 0 to 3. Side 0 opens the fan to the negative side
            // and side 1 mirrors it.
            const float spread = 15.0f + 2.5f * static_cast<float>(k);
            EXPECT_EQ(prim.m_layer[k].values[0], side != 0 ? spread : -spread);
            EXPECT_EQ(prim.m_layer[k].word, 31);
            EXPECT_EQ(prim.m_layer[k].fvalue, 100.0f);
            EXPECT_EQ(prim.m_layer[k].size, 1.0f);
        }
    }
    // A target a hair below the x axis reads as 360 degrees, kept as 0.
    CMorEffect& effect = LaunchAtOrigin(303);
    effect.m_param = C3dVector{10.0f, 0.0f, -0.0001f};
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 40, [](CMorEffect& e) { e.SlashFan(0); });
    ASSERT_EQ(prims.size(), 1u);
    // A stored 360 would mean the same direction, but the field is expected to hold the 0 form of
    // it.
    EXPECT_EQ(prims[0]->m_layer[0].word, 0);
}

struct LineBurstCase {
    // Read as two digits. The tens choose the set: 0 uses line3.tga, while 1 and 2 use line3y.tga.
    // The units choose the side: 0 negative, 1 positive, 2 the middle.
    int16_t kind;
    const char* texture;
    float side;  // m_segHeight[0]
    float size;
    // Expected in values[2]. With a draw of 7 it is 27, 47 and 37 for sets 0, 1 and 2.
    float reach;
    uint8_t look;
    float speed;
    // A line in the middle has no side to draw, so kind 22 needs five draws where the others need
    // six.
    size_t drawsPerLayer;
};

TEST_F(LayeredSymbolRoutinesBTest, LineBurstDrawsItsLinesBySetAndSide) {
    // Every rand() gives 7.
    const LineBurstCase cases[] = {
        {0, "effect\\line3.tga", -22.0f, 0.6f, 27.0f, 1, 2.2f, 6},
        {11, "effect\\line3y.tga", 22.0f, 0.6f, 47.0f, 11, 1.7f, 6},
        {20, "effect\\line3y.tga", -22.0f, 0.7f, 37.0f, 21, 2.2f, 6},
        {22, "effect\\line3y.tga", 0.0f, 0.7f, 37.0f, 21, 2.2f, 5},
    };
    ScriptRandom({7});
    for (const LineBurstCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = LaunchAtOrigin(623);
        // Becomes the whole heading 101 in word.
        effect.m_param = SymbolBGroundPoint(100.5);
        const size_t drawsBefore = RandomDraws();
        const int16_t kind = c.kind;
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [kind](CMorEffect& e) { e.LineBurst(kind); });
        ASSERT_EQ(prims.size(), 1u);
        // Four layers, so 24 draws, or 20 for kind 22. The difference is taken because the script
        // is set once for the whole table.
        EXPECT_EQ(RandomDraws() - drawsBefore, 4 * c.drawsPerLayer);
        const CEffectPrim& prim = *prims[0];
        // The same value that other tests write as 0x201.
        EXPECT_EQ(prim.m_renderFlags, 513);
        EXPECT_EQ(TextureNames(prim), std::vector<std::string>{c.texture});
        for (const PrimLayer& layer : prim.m_layer) {
            EXPECT_EQ(layer.state, 1);
            EXPECT_EQ(layer.fvalue, 100.0f);
            EXPECT_FLOAT_EQ(layer.values[0], c.side);
            EXPECT_EQ(layer.values[1], 7.0f);
            EXPECT_FLOAT_EQ(layer.size, c.size);
            EXPECT_EQ(layer.values[2], c.reach);
            EXPECT_EQ(layer.bytes[0], c.look);
            EXPECT_FLOAT_EQ(layer.values[3], c.speed);
            EXPECT_EQ(layer.word, 101);
            EXPECT_EQ(layer.alpha, 0);
        }
    }
}

TEST_F(LayeredSymbolRoutinesBTest, LineBurstDrawsSideReachSizeLookAndSpeedInThatOrder) {
    CMorEffect& effect = LaunchAtOrigin(835);
    // Six values for six draws per layer, so the script starts over with each layer and all four
    // come out alike. The first gives the side, -(15 + 1) = -16, the second values[1], the third
    // the size, the fourth the reach, 40 + 4 = 44, the fifth the look and the sixth the speed.
    ScriptRandom({1, 2, 3, 4, 5, 6});
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, [](CMorEffect& e) { e.LineBurst(10); });
    ASSERT_EQ(prims.size(), 1u);
    for (const PrimLayer& layer : prims[0]->m_layer) {
        EXPECT_EQ(layer.values[0], -16.0f);
        EXPECT_EQ(layer.values[1], 2.0f);
        EXPECT_FLOAT_EQ(layer.size, 0.8f);
        EXPECT_EQ(layer.values[2], 44.0f);
        EXPECT_EQ(layer.bytes[0], 12);
        EXPECT_FLOAT_EQ(layer.values[3], 1.6f);
    }
}

TEST_F(LayeredSymbolRoutinesBTest, ShockwaveCrossTurnsFourWavesFromTheStartAngle) {
    CMorEffect& effect = LaunchAtOrigin(300);
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, [](CMorEffect& e) { e.ShockwaveCross(60); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(effect.m_pos.y, -9.0f);
    // The start angle of 60 plus 90 for each further layer.
    const int16_t tilts[] = {60, 150, 240, 330};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(prims[0]->m_layer[k].state, 1);
        EXPECT_EQ(prims[0]->m_layer[k].word, tilts[k]);
        EXPECT_EQ(prims[0]->m_layer[k].fvalue, 100.0f);
    }
}

// ---- Directional sprites ----

struct DirectionalCase {
    int32_t camera;
    double targetDegrees;  // where the effect lies seen from the target
    int32_t action;
};

// The six cases fall into quarters of the screen angle a: 30 and 46 show action 2, 101 shows
// action 1, 200 shows action 0, and 290 and 300 show action 3. The camera matters as much as the
// target: heading 200.5 gives action 0 at camera 0 but action 3 at camera 90.
TEST_F(LayeredSymbolRoutinesBTest, DirectionalSpriteActionFollowsTheScreenAngleOfTheTarget) {
    // h is the whole-degree heading from the target to the effect; a = camera + h.
    const DirectionalCase cases[] = {
        {0, 200.5, 0},   // a = 200
        {0, 100.5, 1},   // a = 101
        {0, 45.5, 2},    // a = 46
        {0, 300.5, 3},   // a = 300
        {90, 200.5, 3},  // a = 290
        {90, 300.5, 2},  // a = 30
    };
    // The sprite files have to exist before a routine asks for them, so they are written ahead of
    // the first launch.
    WriteEffectSprite("wink");
    int32_t turned = 0;
    for (const DirectionalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera << " " << c.targetDegrees);
        // Turns only when the row asks for another angle. The rows are grouped by camera, so there
        // is a single turn, from 0 to 90.
        if (c.camera != turned) {
            TurnOwnCamera(c.camera - turned);
            turned = c.camera;
        }
        CMorEffect& effect = LaunchAtOrigin(607);
        const C3dVector away = SymbolBGroundPoint(c.targetDegrees);
        // The effect is at the origin, so the negated point makes the heading from the target back
        // to the effect equal to targetDegrees. The height of 5 comes back in point[2].y.
        effect.m_param = C3dVector{-away.x, 5.0f, -away.z};
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [](CMorEffect& e) { e.DirectionalSprite(1); });
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& prim = *prims[0];
        EXPECT_EQ(prim.m_curAction, c.action);
        EXPECT_TRUE(HoldsEffectSprite(prim, "wink"));
        EXPECT_EQ(prim.m_renderFlags, 0x201);
        // Tests one bit, so other flags may be set as well.
        EXPECT_EQ(prim.m_flags & 0x200u, 0x200u);
        EXPECT_EQ(prim.m_animLoop, 0);
        EXPECT_EQ(prim.m_animDelay, 6);
        EXPECT_EQ(prim.m_scale, 1.0f);
        EXPECT_EQ(prim.m_lifeTime, 300);
        EXPECT_EQ(LayersOn(prim), 1);
        EXPECT_EQ(prim.m_layer[0].point[2].y, 5.0f);
    }
}

TEST_F(LayeredSymbolRoutinesBTest, PenetratingSpritePlaysItsSoundAndShowsLarger) {
    WriteEffectSprite("침투경_");
    // A u8 literal is made of char8_t in C++20 and does not convert to const char*, hence the
    // cast.
    HearWaves({reinterpret_cast<const char*>(u8"effect\\mon_침투경.wav")});
    CMorEffect& effect = LaunchAtOrigin(267);
    // Frames 0 to 2 are run, yet one sound and one primitive are expected, so both belong to frame
    // 0 alone.
    const std::vector<int32_t> sounds = SoundFrames(effect, 0, 2, [&effect] { effect.DirectionalSprite(0); });
    EXPECT_EQ(sounds, std::vector<int32_t>{0});
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    const CEffectPrim& prim = *effect.GetPrimList().back();
    EXPECT_TRUE(HoldsEffectSprite(prim, "침투경_"));
    // Kind 0 differs from the wink sprite of kind 1 in scale, 2.5 against 1, in delay, 2 against
    // 6, and in looping.
    EXPECT_EQ(prim.m_alpha, 200.0f);
    EXPECT_EQ(prim.m_animDelay, 2);
    EXPECT_EQ(prim.m_scale, 2.5f);
    EXPECT_EQ(prim.m_animLoop, 1);
}

// ---- Rising glows ----

TEST_F(LayeredSymbolRoutinesBTest, RisingGlowPlacesAFlatGlowAroundTheOwner) {
    struct Case {
        uint8_t kind;
        float speed;
        float width;
        float height;
    };
    // Draws: heading 90, distance 2 + 4, then speed, width and height draws 30, 50, 3.
    const Case cases[] = {{0, 0.5f, 7.0f, 0.4f}, {2, 0.7f, 9.0f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        PlacePlayer(3.0f, -6.0f, 40.0f);
        // Launched without the fixture's helper, as the player must stand away from the origin
        // here.
        CMorEffect& effect = Launch(777);
        // Set again for each case, which restarts both the values and the draw count checked
        // below.
        ScriptRandom({90, 4, 30, 50, 3});
        const uint8_t kind = c.kind;
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 2, [kind](CMorEffect& e) { e.RisingGlow(kind); });
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& prim = *prims[0];
        // The glow has a short life of its own and does not take over the length of the effect.
        EXPECT_EQ(prim.m_lifeTime, 50);
        // The distance is 2 + 4 = 6, measured from the owner and not from the world origin: the
        // player's 3 and 40 do not show in it.
        EXPECT_NEAR(std::hypot(prim.m_relPos.x, prim.m_relPos.z), 6.0f, 1e-4f);
        EXPECT_NEAR(prim.m_relPos.y, 0.0f, 1e-4f);
        // Lying flat: the y axis turned onto z.
        const C3dVector up = prim.m_matrix.TransformPoint(C3dVector{0.0f, 1.0f, 0.0f});
        // Either direction along z counts as flat, so the sign is dropped.
        EXPECT_NEAR(std::fabs(up.z), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(prim.m_speed, c.speed);
        EXPECT_FLOAT_EQ(prim.m_width, c.width);
        EXPECT_FLOAT_EQ(prim.m_height, c.height);
        EXPECT_EQ(prim.m_alpha, 0.0f);
        EXPECT_EQ(prim.m_alphaMax, 60.0f);
        EXPECT_EQ(prim.m_alphaSpeed, 3.0f);
        EXPECT_EQ(prim.m_fadeOutFrame, 30);
        EXPECT_EQ(RandomDraws(), 5u);
        // The screen position belongs to the owner's own point, without the six units of the glow.
        const mapeffecttest::ScreenVertex screen = mapeffecttest::Projected(3.0f, -6.0f, 40.0f);
        EXPECT_NEAR(effect.m_screenPos.x, screen.x, 0.01f);
        EXPECT_NEAR(effect.m_screenPos.y, screen.y, 0.01f);
    }
}

TEST_F(LayeredSymbolRoutinesBTest, RisingGlowSoundGoesByKind) {
    HearWaves({reinterpret_cast<const char*>(u8"effect\\소울 체인지.wav")});
    for (const uint8_t kind : {uint8_t{3}, uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CMorEffect& effect = LaunchAtOrigin(779);
        const std::vector<int32_t> sounds = SoundFrames(effect, 0, 4, [&effect, kind] { effect.RisingGlow(kind); });
        // Kind 3 sounds once, on frame 0, although five frames are run; kind 0 stays silent.
        EXPECT_EQ(sounds, kind == 3 ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    }
}

// ---- Columns, pulses, snow and sparkles ----

TEST_F(LayeredSymbolRoutinesBTest, UpperAlphaColumnsRiseToFortyAboveTheEffect) {
    PlacePlayer(5.0f, -2.0f, 8.0f);
    CMorEffect& effect = Launch(703);
    const std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.UpperAlphaColumns("effect\\alpha_upper.tga", 7); });
    ASSERT_EQ(prims.size(), 1u);
    // The top is stored in m_param.y: the player's -2 less 40. The layers then take it as
    // point[3].y, while point[1].y keeps the foot at -2.
    EXPECT_EQ(effect.m_param.y, -42.0f);
    EXPECT_EQ(LayersOn(*prims[0]), 3);
    for (size_t k = 0; k < 3; ++k) {
        const PrimLayer& layer = prims[0]->m_layer[k];
        // 3, 3.5 and 4, with values[0] holding the same width; the angle grows by 25 per column.
        EXPECT_EQ(layer.size, 3.0f + 0.5f * static_cast<float>(k));
        EXPECT_EQ(layer.values[0], layer.size);
        EXPECT_EQ(layer.angle, static_cast<int16_t>(25 * k));
        EXPECT_EQ(layer.alpha, 30);
        EXPECT_EQ(layer.point[1].y, -2.0f);
        EXPECT_EQ(layer.point[3].x, 5.0f);
        EXPECT_EQ(layer.point[3].y, -42.0f);
        // The second argument of the call, passed on to the layer.
        EXPECT_EQ(layer.bytes[0], 7);
    }
}

TEST_F(LayeredSymbolRoutinesBTest, ShockPulseStartsOverAtTheRestartMarker) {
    CMorEffect& effect = LaunchAtOrigin(757);
    // The first draw becomes the spin and the second the angle. The same pair in all four layers
    // means that the two values are used up evenly per layer.
    ScriptRandom({200, 17});
    const std::vector<CEffectPrim*> prims =
        RunFrame(effect, 99999998, [](CMorEffect& e) { e.ShockPulse("effect\\emp shock.tga", -3); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(effect.m_stateCnt, 0);
    // The launch helper had set 300, so this value was written by the routine.
    EXPECT_EQ(effect.m_duration, 99999999);
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prims[0]->m_layer[k];
        EXPECT_EQ(layer.spin, 200);
        EXPECT_EQ(layer.angle, 17);
        EXPECT_EQ(layer.alpha, 200);
        EXPECT_EQ(layer.size, 10.0f);
        EXPECT_EQ(layer.values[3], static_cast<float>(k));
        EXPECT_EQ(layer.values[4], 10.0f);
        EXPECT_EQ(layer.values[5], -3.0f);
    }
}

// Effect 1122 through its case: reaching the restart marker starts a fresh pulse at once.
TEST_F(LayeredSymbolRoutinesBTest, LoopingPulseEffectLaunchesAFreshPulseAtTheMarker) {
    CMorEffect& effect = LaunchAtOrigin(1122);
    // The usual 300 would put frame 99999998 far past the end of the effect, so the duration is
    // raised to keep it running.
    effect.m_duration = 99999999;
    effect.m_stateCnt = 99999998;
    EXPECT_TRUE(effect.OnProcess());
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    EXPECT_EQ(effect.GetPrimList().back()->m_primId, 132);
    // The pulse reset the counter to 0 and the frame then counted on to 1. A 0 here would mean
    // that the step was lost.
    EXPECT_EQ(effect.m_stateCnt, 1);
}

TEST_F(LayeredSymbolRoutinesBTest, SnowBlastBurstsAtTheTargetAndTurnsBack) {
    struct Case {
        int random;
        int16_t tilt;
        float radius;
    };
    // The heading from the target back to the effect is 180.
    const Case cases[] = {{10, 350, 2.5f + 0.08f * 10.0f}, {30, 10, 2.5f + 0.08f * 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        ScriptRandom({c.random});
        CMorEffect& effect = LaunchAtOrigin(928);
        effect.m_param = C3dVector{10.0f, -3.0f, 0.0f};
        const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, [](CMorEffect& e) { e.SnowBlast(4); });
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& prim = *prims[0];
        // The offset comes from the target in m_param, as the effect itself stays at the origin.
        EXPECT_EQ(prim.m_offset.x, 10.0f);
        EXPECT_EQ(prim.m_offset.y, -3.0f);
        EXPECT_EQ(prim.m_scale, 0.0f);
        for (const PrimLayer& layer : prim.m_layer) {
            EXPECT_EQ(layer.state, 1);
            EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
            EXPECT_EQ(layer.word, c.tilt);
            EXPECT_EQ(layer.point[0].x, 10.0f);
            // The target's -3 less 9.
            EXPECT_EQ(layer.point[0].y, -12.0f);
            EXPECT_EQ(layer.point[2].y, -12.0f);
            EXPECT_EQ(layer.bytes[0], 3);
            EXPECT_EQ(layer.bytes[2], c.random % 4);
            EXPECT_EQ(layer.bytes[4], 4);
            // 50 for draw 10, and 60 - 9 = 51 for draw 30.
            EXPECT_EQ(layer.bytes[5], 60 - c.random % 21);
        }
    }
}

TEST_F(LayeredSymbolRoutinesBTest, WeddingSparklesHangHighAndSingUnlessSilent) {
    ScriptRandom({40});
    HearWaves({"effect\\wedding.wav"});
    for (const uint8_t silent : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(silent));
        CMorEffect& effect = LaunchAtOrigin(347);
        const std::vector<int32_t> sounds =
            SoundFrames(effect, 0, 2, [&effect, silent] { effect.WeddingSparkles("effect\\white02.bmp", silent); });
        // The second argument only switches the sound off; the sparkles below are expected in both
        // runs.
        EXPECT_EQ(sounds, silent == 0 ? std::vector<int32_t>{0} : std::vector<int32_t>{});
        ASSERT_EQ(effect.GetPrimList().size(), 1u);
        const CEffectPrim& prim = *effect.GetPrimList().back();
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prim.m_layer[k];
            EXPECT_EQ(layer.state, 1);
            EXPECT_FLOAT_EQ(layer.size, 0.39f);
            // 0, 45, 90 and 135 degrees.
            EXPECT_EQ(layer.word, static_cast<int16_t>(45 * k));
            EXPECT_EQ(layer.point[0].x, -10.0f);
            EXPECT_EQ(layer.point[0].y, -150.0f);
            EXPECT_EQ(layer.point[0].z, -10.0f);
            EXPECT_FLOAT_EQ(layer.fvalue, 0.39f);
            // The draw of 40 as it is, while the same draw gives the -10 offsets in point[0]
            // above.
            EXPECT_EQ(layer.values[2], 40.0f);
        }
    }
}

// ---- Casting circles and ring stacks ----

TEST_F(LayeredSymbolRoutinesBTest, CastingCirclesSoundOnceAndRaiseTwoRingsOfTheirKind) {
    struct Case {
        const char* name;
        int32_t effectId;
        SymbolBCall call;
        const char* texture;
        // Expected in viewAngle; red rings carry 3 and black ones 6.
        int16_t kind;
        // A count of sounding frames. The argument 2 silences the black circles, and 0 lets them
        // sound.
        size_t sounds;
    };
    const Case cases[] = {
        {"red", 564, [](CMorEffect& e) { e.RedCastingCircles("effect\\ring_red.tga"); }, "effect\\ring_red.tga", 3, 1},
        {"black", 454, [](CMorEffect& e) { e.BlackCastingCircles(0); }, "effect\\ring_black.tga", 6, 1},
        {"black silent", 826, [](CMorEffect& e) { e.BlackCastingCircles(2); }, "effect\\ring_black.tga", 6, 0},
    };
    HearWaves({"effect\\EF_BeginSpell.wav"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMorEffect& effect = LaunchAtOrigin(c.effectId);
        const std::vector<int32_t> sounds = SoundFrames(effect, 0, 3, [&effect, &c] { c.call(effect); });
        EXPECT_EQ(sounds.size(), c.sounds);
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 2u);
        for (const CEffectPrim* prim : prims) {
            EXPECT_EQ(prim->m_primId, 30);
            EXPECT_EQ(TextureNames(*prim), std::vector<std::string>{c.texture});
            EXPECT_EQ(prim->m_layer[0].viewAngle, c.kind);
        }
        // The second ring is the fainter one, so the launch order is checked along with the alpha.
        EXPECT_GT(prims[0]->m_layer[0].alpha, prims[1]->m_layer[0].alpha);
    }
}

TEST_F(LayeredSymbolRoutinesBTest, RingStackRaisesFourNestedWalls) {
    CMorEffect& effect = LaunchAtOrigin(222);
    const std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.RingStack("effect\\ring_black.tga"); });
    ASSERT_EQ(prims.size(), 1u);
    const float heights[] = {40.0f, 39.0f, 38.0f, 37.0f};
    // Each wall is turned 90 degrees further than the one before, starting at 180, so the third
    // wraps from 360 to 0.
    const int16_t angles[] = {180, 270, 0, 90};
    // Each wall is 0.1 narrower and one unit lower than the one outside it.
    const float radii[] = {8.0f, 7.9f, 7.8f, 7.7f};
    EXPECT_EQ(prims[0]->m_scale, 0.0f);
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prims[0]->m_layer[k];
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.spin, 360);
        EXPECT_EQ(layer.word, 90);
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_EQ(layer.size, heights[k]);
        EXPECT_EQ(layer.angle, angles[k]);
        EXPECT_FLOAT_EQ(layer.fvalue, radii[k]);
    }
}

// ---- Sprites and flashes ----

TEST_F(LayeredSymbolRoutinesBTest, DemonstrationSpriteStandsWhereTheOwnerWasOnItsFirstFrame) {
    WriteEffectSprite("데몬스트레이션");
    PlacePlayer(4.0f, -2.0f, 6.0f);
    CMorEffect& effect = Launch(302);
    const std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.DemonstrationSprite(); });
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& prim = *prims[0];
    EXPECT_TRUE(HoldsEffectSprite(prim, "데몬스트레이션"));
    EXPECT_EQ(prim.m_renderFlags, 1);
    EXPECT_FLOAT_EQ(prim.m_scale, 1.2f);
    EXPECT_EQ(prim.m_alpha, 200.0f);
    EXPECT_EQ(prim.m_animDelay, 4);
    EXPECT_EQ(prim.m_curAction, 0);
    EXPECT_EQ(LayersOn(prim), 1);
    EXPECT_EQ(prim.m_layer[0].point[2].x, 4.0f);
    // One unit above the owner, who stands at -2.
    EXPECT_EQ(prim.m_layer[0].point[2].y, -3.0f);
    EXPECT_EQ(prim.m_layer[0].point[2].z, 6.0f);
    // Later frames neither launch nor follow the owner.
    PlacePlayer(9.0f, 0.0f, 9.0f);
    EXPECT_TRUE(RunFrame(effect, 1, [](CMorEffect& e) { e.DemonstrationSprite(); }).empty());
    EXPECT_EQ(effect.m_pos.x, 4.0f);
}

// Counts outside 0 to 4 are held to that range: -3 lights no layer and 9 lights four. The
// primitive is launched even when no layer is lit.
TEST_F(LayeredSymbolRoutinesBTest, SuperLayersLightOneLayerPerCountUpToFour) {
    struct Case {
        int8_t layers;
        int32_t on;
    };
    const Case cases[] = {{2, 2}, {0, 0}, {-3, 0}, {4, 4}, {9, 4}};
    ScriptRandom({7});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layers));
        CMorEffect& effect = LaunchAtOrigin(485);
        const int8_t layers = c.layers;
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [layers](CMorEffect& e) { e.SuperLayers(layers, 1); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(LayersOn(*prims[0]), c.on);
        // With no layer lit there are no layer values to compare.
        if (c.on == 0) continue;
        const PrimLayer& layer = prims[0]->m_layer[0];
        EXPECT_EQ(layer.fvalue, 2.0f);
        EXPECT_EQ(layer.point[2].y, -7.0f);
        // The values form four groups of four. The second entry rises by 40 per group, 40, 80, 120
        // and 160, and the last one shows the draw of 7.
        for (size_t g = 0; g < 4; ++g) {
            EXPECT_EQ(layer.values[4 * g], 10.0f);
            EXPECT_EQ(layer.values[4 * g + 1], 40.0f * static_cast<float>(g + 1));
            EXPECT_EQ(layer.values[4 * g + 2], 2.0f);
            EXPECT_EQ(layer.values[4 * g + 3], 7.0f);
        }
        EXPECT_EQ(layer.point[0].y, -7.0f);
        EXPECT_EQ(layer.point[3].y, -7.0f);
        EXPECT_EQ(layer.point[1].y, -7.0f);
        EXPECT_EQ(layer.bytes[4], 1);
    }
}

// ---- Through the dispatch ----

TEST_F(LayeredSymbolRoutinesBTest, DispatchRunsTheRoutinesOfTheirIds) {
    struct Case {
        int32_t effectId;
        // Chosen so that the last frame is a launching one: 41 frames reach frame 40 for 303, and
        // 11 frames reach the second pulse of 757 on frame 10.
        int32_t frames;  // frames processed
        int32_t primId;
        // One id may call its routine several times on a frame: 439 makes eight line bursts on the
        // first, and 303 has two fans by frame 40.
        size_t count;  // primitives of that id after those frames
    };
    const Case cases[] = {
        {303, 41, 55, 2},  {439, 1, 56, 8},   {300, 1, 54, 2},   {504, 1, 32, 2},  {456, 3, 16, 2},
        {703, 1, 129, 1},  {757, 11, 132, 2}, {928, 1, 134, 3},  {564, 1, 30, 2},  {252, 1, 24, 1},
        {826, 1, 30, 2},   {302, 1, 51, 1},   {486, 1, 99, 1},   {606, 1, 46, 1},  {1135, 1, 32, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchAtOrigin(c.effectId);
        // Serves both readings of m_param: a target for the aimed effects, and for 504 and 1135 a
        // count of 2 in x, which is why two spheres are expected there.
        effect.m_param = C3dVector{2.0f, 0.0f, 5.0f};
        for (int32_t frame = 0; frame < c.frames; ++frame) ASSERT_TRUE(effect.OnProcess()) << frame;
        size_t count = 0;
        // Only the wanted id is counted, so other primitives of the same effect do not disturb the
        // result.
        for (const CEffectPrim* prim : effect.GetPrimList()) count += prim->m_primId == c.primId ? 1 : 0;
        EXPECT_EQ(count, c.count);
    }
}

}  // namespace

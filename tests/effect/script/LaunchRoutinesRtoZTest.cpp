#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "3dlib/CTexture.h"
#include "3dlib/CWorld.h"
#include "RoutineFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using RtoZCall = std::function<void(CMorEffect&)>;

// One routine as a script calls it: the effect it runs on, the call, a frame
// on which it launches and one on which it launches nothing (-1 when it
// launches whenever it is called), and what one call launches.
struct RtoZLaunchCase {
    const char* name;
    int32_t effectId;
    RtoZCall call;
    int32_t launchFrame;
    int32_t quietFrame;
    int32_t primId;
    size_t count;
    std::vector<std::string> textures;  // of every launched primitive, in order
};

std::vector<std::string> RtoZTextureNames(const CEffectPrim& prim) {
    std::vector<std::string> names;
    for (const CTexture* texture : prim.m_texture)
        names.emplace_back(texture != nullptr ? texture->GetName() : "");
    return names;
}

std::vector<std::string> RtoZSuper() {
    return {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp", "effect\\super4.bmp",
            "effect\\super5.bmp"};
}

// Every routine of the file with the arguments of one of its real callers.
std::vector<RtoZLaunchCase> RtoZLaunchCases() {
    const std::string wind = "effect\\270바람.tga";
    return {
        {"RisingHalo",
         220,
         [](CMorEffect& e) { e.LaunchRisingHalo(1.0f, 50); },
         0,
         -1,
         13,
         1,
         {"effect\\alpha_down.tga"}},
        {"RingWave",
         437,
         [](CMorEffect& e) { e.LaunchRingWave("effect\\ring_blue.tga"); },
         0,
         1,
         105,
         1,
         {"effect\\ring_blue.tga"}},
        {"SafeLine",
         283,
         [](CMorEffect& e) { e.LaunchSafeLine("effect\\safeline.bmp", 0); },
         0,
         1,
         49,
         1,
         {"effect\\safeline.bmp"}},
        {"SuperFlash", 418, [](CMorEffect& e) { e.LaunchSuperFlash(2, 2); }, 0, 1, 99, 1, RtoZSuper()},
        {"SuperRays", 203, [](CMorEffect& e) { e.LaunchSuperRays(2, 1); }, 0, 1, 35, 1, RtoZSuper()},
        {"WhiteBeam",
         436,
         [](CMorEffect& e) { e.LaunchWhiteBeam("effect\\white02.bmp"); },
         0,
         1,
         104,
         1,
         {"effect\\white02.bmp"}},
        {"WhiteSpin",
         428,
         [](CMorEffect& e) { e.LaunchWhiteSpin(3); },
         0,
         1,
         100,
         1,
         {"effect\\white02.bmp"}},
        {"WhiteSpin2",
         429,
         [](CMorEffect& e) { e.LaunchWhiteSpin2(3); },
         0,
         1,
         100,
         1,
         {"effect\\white02.bmp"}},
        {"WhiteSpin3",
         430,
         [](CMorEffect& e) { e.LaunchWhiteSpin3(3); },
         2,
         0,
         100,
         1,
         {"effect\\white02.bmp"}},
        {"TextureDisc",
         260,
         [](CMorEffect& e) { e.LaunchTextureDisc("effect\\ring_red.tga", 3); },
         0,
         1,
         41,
         1,
         {"effect\\ring_red.tga"}},
        {"WindCloud", 389, [](CMorEffect& e) { e.LaunchWindCloud(0); }, 0, 1, 62, 1, {"effect\\cloud11.tga"}},
        {"StealCoin",
         274,
         [](CMorEffect& e) { e.LaunchStealCoin("effect\\coin_a.bmp"); },
         0,
         1,
         43,
         1,
         {"effect\\coin_a.bmp"}},
        {"ThunderFlash",
         264,
         [](CMorEffect& e) { e.LaunchThunderFlash(); },
         0,
         1,
         45,
         1,
         {"effect\\thunder_center.bmp"}},
        {"RingFan",
         261,
         [](CMorEffect& e) { e.LaunchRingFan("effect\\ring_yellow.tga", 0); },
         0,
         1,
         31,
         1,
         {"effect\\ring_yellow.tga"}},
        {"TextureColumn",
         802,
         [](CMorEffect& e) { e.LaunchTextureColumn("effect\\ring_blue.tga", 10); },
         0,
         1,
         90,
         1,
         {"effect\\ring_blue.tga"}},
        {"SoulLetters",
         503,
         [](CMorEffect& e) { e.LaunchSoulLetters(0); },
         1,
         2,
         68,
         1,
         {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"}},
        {"ShardTexture",
         726,
         [](CMorEffect& e) { e.LaunchShardTexture("effect\\freeze_a.bmp"); },
         0,
         1,
         131,
         1,
         {"effect\\freeze_a.bmp"}},
        {"Waterfall",
         557,
         [](CMorEffect& e) { e.LaunchWaterfall(0, 0, 0); },
         0,
         1,
         79,
         1,
         {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"}},
        {"SpinTexture",
         822,
         [](CMorEffect& e) { e.LaunchSpinTexture("effect\\twirl.bmp", 4); },
         0,
         1,
         39,
         1,
         {"effect\\twirl.bmp"}},
        {"SlashTexture",
         783,
         [](CMorEffect& e) { e.LaunchSlashTexture("effect\\slash01.tga", 8); },
         0,
         1,
         50,
         1,
         {"effect\\slash01.tga"}},
        {"RisingRing",
         318,
         [](CMorEffect& e) { e.LaunchRisingRing("effect\\ring_red.tga", 0); },
         0,
         1,
         64,
         1,
         {"effect\\ring_red.tga"}},
        {"StormParticles",
         665,
         [](CMorEffect& e) { e.LaunchStormParticles(); },
         0,
         1,
         127,
         1,
         {"effect\\썬더스톰파티클.tga"}},
        {"WhiteCone",
         340,
         [](CMorEffect& e) { e.LaunchWhiteCone("effect\\white02.bmp"); },
         100,
         0,
         74,
         1,
         {"effect\\white02.bmp"}},
        {"Slash", 303, [](CMorEffect& e) { e.LaunchSlash(1); }, 40, 0, 55, 1, {"effect\\slash01.tga"}},
        {"SpeedLine", 623, [](CMorEffect& e) { e.LaunchSpeedLine(10); }, 0, 1, 56, 1, {"effect\\line3y.tga"}},
        {"Shockwave",
         300,
         [](CMorEffect& e) { e.LaunchShockwave(30); },
         0,
         1,
         54,
         1,
         {"effect\\shockwave_c.bmp"}},
        {"UpperLight",
         703,
         [](CMorEffect& e) { e.LaunchUpperLight("effect\\alpha_upper.tga", 0); },
         0,
         1,
         129,
         1,
         {"effect\\alpha_upper.tga"}},
        {"ShockTexture",
         757,
         [](CMorEffect& e) { e.LaunchShockTexture("effect\\emp shock.tga", 0); },
         10,
         1,
         132,
         1,
         {"effect\\emp shock.tga"}},
        {"Snowflake",
         928,
         [](CMorEffect& e) { e.LaunchSnowflake(0); },
         0,
         1,
         134,
         1,
         {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga", "effect\\E9_snow03.tga"}},
        {"RisingTexture",
         497,
         [](CMorEffect& e) { e.LaunchRisingTexture("effect\\bbbb.bmp", -16, 1); },
         0,
         1,
         88,
         1,
         {"effect\\bbbb.bmp"}},
        {"WhiteBand", 887, [](CMorEffect& e) { e.LaunchWhiteBand(8); }, 0, 1, 70, 1, {"effect\\white02.bmp"}},
        {"WhiteStreak",
         798,
         [](CMorEffect& e) { e.LaunchWhiteStreak(2); },
         0,
         1,
         43,
         1,
         {"effect\\white03.bmp"}},
        {"WhiteSpark",
         381,
         [](CMorEffect& e) { e.LaunchWhiteSpark("effect\\white02.bmp"); },
         0,
         1,
         81,
         1,
         {"effect\\white02.bmp"}},
        {"RingDisc",
         650,
         [](CMorEffect& e) { e.LaunchRingDisc("effect\\ring_blue.tga"); },
         0,
         1,
         23,
         1,
         {"effect\\ring_blue.tga"}},
        {"ThunderCenter",
         310,
         [](CMorEffect& e) { e.LaunchThunderCenter(); },
         0,
         1,
         59,
         1,
         {"effect\\thunder_center.bmp"}},
        {"ThrownItem",
         365,
         [](CMorEffect& e) { e.LaunchThrownItem("effect\\cross_old.bmp", 0); },
         0,
         1,
         87,
         1,
         {"effect\\cross_old.bmp"}},
        {"ThunderBall",
         556,
         [](CMorEffect& e) { e.LaunchThunderBall("effect\\thunder_ball_0001.bmp", 1); },
         0,
         1,
         59,
         1,
         {"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp"}},
        {"WarmSparkle",
         543,
         [](CMorEffect& e) { e.LaunchWarmSparkle("effect\\white02.bmp", 1); },
         0,
         1,
         59,
         1,
         {"effect\\pok1.tga", "effect\\pok3.tga"}},
        {"SpinningItem",
         495,
         [](CMorEffect& e) { e.LaunchSpinningItem("effect\\shield.bmp", 5.0f, 0); },
         0,
         1,
         43,
         1,
         {"effect\\shield.bmp"}},
        {"WhiteRingWall",
         754,
         [](CMorEffect& e) { e.LaunchWhiteRingWall(); },
         0,
         1,
         63,
         1,
         {"effect\\ring_white.tga"}},
        {"WaveRing",
         552,
         [](CMorEffect& e) { e.LaunchWaveRing("effect\\ring_blue.tga"); },
         0,
         1,
         121,
         1,
         {"effect\\ring_blue.tga"}},
        {"WindKick", 553, [wind](CMorEffect& e) { e.LaunchWindKick(wind.c_str(), 1); }, 0, 1, 122, 1, {wind}},
        {"WindSeal", 621, [wind](CMorEffect& e) { e.LaunchWindSeal(wind.c_str(), 1); }, 0, 1, 125, 1, {wind}},
        {"WindRelease",
         624,
         [wind](CMorEffect& e) { e.LaunchWindRelease(wind.c_str()); },
         4,
         5,
         126,
         1,
         {wind}},
        {"WindSpell", 547, [wind](CMorEffect& e) { e.LaunchWindSpell(wind.c_str()); }, 0, 1, 119, 1, {wind}},
        {"Wing",
         345,
         [](CMorEffect& e) { e.LaunchWing("effect\\wing003.bmp"); },
         0,
         1,
         76,
         1,
         {"effect\\wing003.bmp"}},
        {"SonicWave",
         720,
         [](CMorEffect& e) { e.LaunchSonicWave(1); },
         0,
         1,
         86,
         1,
         {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga", "effect\\sonic_wave3.tga",
          "effect\\sonic_wave4.tga"}},
        {"SonicWavePurple",
         361,
         [](CMorEffect& e) { e.LaunchSonicWave(0); },
         0,
         1,
         86,
         1,
         {"effect\\purpleslash.tga"}},
        {"StormRing",
         753,
         [](CMorEffect& e) { e.LaunchStormRing("effect\\storm2.tga", 8); },
         0,
         1,
         103,
         1,
         {"effect\\storm2.tga"}},
        {"StateRing",
         773,
         [](CMorEffect& e) { e.LaunchStateRing("effect\\ring_purple.tga", 1); },
         0,
         1,
         31,
         1,
         {"effect\\ring_purple.tga"}},
        {"WaterfallColumn",
         356,
         [](CMorEffect& e) { e.LaunchWaterfallColumn("", 1, 1, 1); },
         0,
         1,
         79,
         1,
         {"effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"}},
        {"WaterDrop",
         349,
         [](CMorEffect& e) { e.LaunchWaterDrop(0, 0); },
         0,
         1,
         80,
         1,
         {"effect\\waterp1.tga"}},
        {"WhiteRays",
         713,
         [](CMorEffect& e) { e.LaunchWhiteRays(0); },
         0,
         1,
         130,
         1,
         {"effect\\whitelight.tga"}},
        {"SpeedLineYellow",
         893,
         [](CMorEffect& e) { e.LaunchSpeedLineYellow(0); },
         0,
         1,
         56,
         1,
         {"effect\\line3.tga"}},
        {"ThrowLine",
         836,
         [](CMorEffect& e) { e.LaunchThrowLine(10, "effect\\throw.bmp"); },
         0,
         1,
         56,
         1,
         {"effect\\throw.bmp"}},
        {"YellowLine",
         1409,
         [](CMorEffect& e) { e.LaunchYellowLine(1); },
         0,
         1,
         56,
         1,
         {"effect\\line3y.tga"}},
        {"ThunderFreeze",
         833,
         [](CMorEffect& e) { e.LaunchThunderFreeze(3); },
         0,
         1,
         145,
         1,
         {"effect\\thunder_center.bmp", "effect\\freeze_a.bmp"}},
        {"RingSweep",
         805,
         [](CMorEffect& e) { e.LaunchRingSweep(45, "effect\\ring_white.tga", 0); },
         0,
         1,
         139,
         1,
         {"effect\\ring_white.tga"}},
        {"ShockwaveA",
         896,
         [](CMorEffect& e) { e.LaunchShockwaveA("effect\\shockwave_c.bmp", 0, 0); },
         2,
         3,
         163,
         1,
         {"effect\\shockwave_c.bmp"}},
        {"ShockwaveB",
         897,
         [](CMorEffect& e) { e.LaunchShockwaveB("effect\\shockwave_c.bmp", 0, 0); },
         0,
         3,
         164,
         1,
         {"effect\\shockwave_c.bmp"}},
        {"ShockwaveC",
         898,
         [](CMorEffect& e) { e.LaunchShockwaveC("effect\\shockwave_c.bmp", 0, 0); },
         1,
         3,
         165,
         1,
         {"effect\\shockwave_c.bmp"}},
        {"WhiteWall",
         884,
         [](CMorEffect& e) { e.LaunchWhiteWall("effect\\white02.bmp"); },
         0,
         1,
         60,
         1,
         {"effect\\white02.bmp"}},
        {"ScanArc", 794, [](CMorEffect& e) { e.LaunchScanArc(0, 1); }, 0, 1, 135, 1, {"effect\\elec1.tga"}},
        {"SpiralTexture",
         831,
         [](CMorEffect& e) { e.LaunchSpiralTexture("effect\\cir0002.bmp", 3); },
         0,
         1,
         161,
         1,
         {"effect\\cir0002.bmp"}},
        {"RingBurst",
         718,
         [](CMorEffect& e) { e.LaunchRingBurst("effect\\ring_white.tga", 11); },
         0,
         1,
         137,
         1,
         {"effect\\ring_white.tga"}},
        {"RingBurstB",
         800,
         [](CMorEffect& e) { e.LaunchRingBurstB("effect\\ring_red.tga", 10); },
         0,
         1,
         137,
         1,
         {"effect\\ring_red.tga"}},
        {"WhiteRingWallB",
         827,
         [](CMorEffect& e) { e.LaunchWhiteRingWallB(1); },
         0,
         1,
         63,
         1,
         {"effect\\ring_white.tga"}},
        {"WhiteRingWallC",
         1655,
         [](CMorEffect& e) { e.LaunchWhiteRingWallC(29); },
         0,
         1,
         63,
         1,
         {"effect\\ring_white.tga"}},
        {"ShockPair",
         900,
         [](CMorEffect& e) { e.LaunchShockPair("effect\\shockwave_c.bmp", 0, 0); },
         1,
         2,
         166,
         2,
         {"effect\\shockwave_c.bmp"}},
        {"SnowBurst",
         726,
         [](CMorEffect& e) { e.LaunchSnowBurst("", 1); },
         0,
         1,
         59,
         1,
         {"effect\\E9_snow02.tga", "effect\\E9_snow03.tga"}},
        {"SonicWaveRing",
         1678,
         [](CMorEffect& e) {
             e.LaunchSonicWaveRing("effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga", 1);
         },
         20,
         1,
         146,
         1,
         {"effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga"}},
        {"WhiteLightBeam",
         931,
         [](CMorEffect& e) { e.LaunchWhiteLightBeam("effect\\whitelight.tga", 2); },
         0,
         1,
         151,
         1,
         {"effect\\whitelight.tga"}},
        {"StormLight",
         796,
         [](CMorEffect& e) { e.LaunchStormLight("effect\\white01.bmp", 0); },
         0,
         1,
         136,
         1,
         {"effect\\white01.bmp"}},
        {"WaterSpray",
         846,
         [](CMorEffect& e) { e.LaunchWaterSpray(0, 0); },
         0,
         1,
         150,
         1,
         {"effect\\waterp1.tga"}},
    };
}

class LaunchRoutinesRtoZTest : public routinetest::RoutineTest {};

// Each routine launches its primitive with its textures, once, on its frame;
// the draws of the scripted random source are all 0, so a random texture
// choice takes its first entry.
TEST_F(LaunchRoutinesRtoZTest, EveryRoutineLaunchesItsPrimitiveWithItsTexturesOnItsFrame) {
    for (const RtoZLaunchCase& row : RtoZLaunchCases()) {
        SCOPED_TRACE(row.name);
        CMorEffect* effect = Launch(row.effectId);
        ASSERT_NE(effect, nullptr);
        if (row.quietFrame >= 0) {
            EXPECT_TRUE(RunFrame(*effect, row.quietFrame, row.call).empty());
        }
        const std::vector<CEffectPrim*> launched = RunFrame(*effect, row.launchFrame, row.call);
        ASSERT_EQ(launched.size(), row.count);
        EXPECT_EQ(effect->m_lastPrim, launched.back());
        for (const CEffectPrim* prim : launched) {
            EXPECT_EQ(prim->m_primId, row.primId);
            EXPECT_EQ(RtoZTextureNames(*prim), row.textures);
            EXPECT_GT(prim->m_lifeTime, 0);
        }
    }
}

// A kind or variant outside a routine's table launches nothing.
TEST_F(LaunchRoutinesRtoZTest, KindsOutsideTheTablesLaunchNothing) {
    const std::vector<std::pair<const char*, RtoZCall>> calls = {
        {"TextureDisc 4", [](CMorEffect& e) { e.LaunchTextureDisc("effect\\ring_blue.tga", 4); }},
        {"WindCloud -1", [](CMorEffect& e) { e.LaunchWindCloud(-1); }},
        {"WindCloud 4", [](CMorEffect& e) { e.LaunchWindCloud(4); }},
        {"SafeLine 2", [](CMorEffect& e) { e.LaunchSafeLine("effect\\safeline.bmp", 2); }},
        {"SuperRays 2", [](CMorEffect& e) { e.LaunchSuperRays(2, 2); }},
        {"WhiteSpin 4", [](CMorEffect& e) { e.LaunchWhiteSpin(4); }},
        {"TextureColumn 2", [](CMorEffect& e) { e.LaunchTextureColumn("effect\\ring_blue.tga", 2); }},
        {"Waterfall set 5", [](CMorEffect& e) { e.LaunchWaterfall(0, 0, 5); }},
        {"Waterfall shape 2", [](CMorEffect& e) { e.LaunchWaterfall(0, 2, 0); }},
        {"RisingRing 5", [](CMorEffect& e) { e.LaunchRisingRing("effect\\ring_red.tga", 5); }},
        {"WhiteBand 3", [](CMorEffect& e) { e.LaunchWhiteBand(3); }},
        {"WhiteStreak 5", [](CMorEffect& e) { e.LaunchWhiteStreak(5); }},
        {"ThrownItem 5", [](CMorEffect& e) { e.LaunchThrownItem("effect\\shield.bmp", 5); }},
        {"ThunderBall 3", [](CMorEffect& e) { e.LaunchThunderBall("effect\\thunder_ball_0001.bmp", 3); }},
        {"WarmSparkle 4", [](CMorEffect& e) { e.LaunchWarmSparkle("effect\\white02.bmp", 4); }},
        {"WindKick 6", [](CMorEffect& e) { e.LaunchWindKick("effect\\270바람.tga", 6); }},
        {"WindSeal 2", [](CMorEffect& e) { e.LaunchWindSeal("effect\\270바람.tga", 2); }},
        {"SonicWave 3", [](CMorEffect& e) { e.LaunchSonicWave(3); }},
        {"StormRing 12", [](CMorEffect& e) { e.LaunchStormRing("effect\\storm2.tga", 12); }},
        {"StateRing 5", [](CMorEffect& e) { e.LaunchStateRing("effect\\ring_red.tga", 5); }},
        {"WaterDrop 2", [](CMorEffect& e) { e.LaunchWaterDrop(2, 0); }},
        {"WhiteRays 3", [](CMorEffect& e) { e.LaunchWhiteRays(3); }},
        {"ThunderFreeze 4", [](CMorEffect& e) { e.LaunchThunderFreeze(4); }},
        {"SpeedLine -1", [](CMorEffect& e) { e.LaunchSpeedLine(-1); }},
        {"WhiteRingWallB 3", [](CMorEffect& e) { e.LaunchWhiteRingWallB(3); }},
        {"WhiteRingWallC 30", [](CMorEffect& e) { e.LaunchWhiteRingWallC(30); }},
        {"WhiteLightBeam 3", [](CMorEffect& e) { e.LaunchWhiteLightBeam("effect\\whitelight.tga", 3); }},
        {"SonicWaveRing 2", [](CMorEffect& e) { e.LaunchSonicWaveRing("effect\\ring_white.tga", 2); }},
        {"SnowBurst 2", [](CMorEffect& e) { e.LaunchSnowBurst("", 2); }},
    };
    CMorEffect* effect = Launch(515);
    ASSERT_NE(effect, nullptr);
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(RunFrame(*effect, 0, call).empty());
    }
}

// The band rises with the given speed for the given lifetime.
TEST_F(LaunchRoutinesRtoZTest, RisingHaloTakesItsHeightSpeedAndLifetime) {
    CMorEffect* effect = Launch(220);
    const std::vector<CEffectPrim*> launched =
        RunFrame(*effect, 7, [](CMorEffect& e) { e.LaunchRisingHalo(2.0f, 40); });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]->m_lifeTime, 40);
    EXPECT_FLOAT_EQ(launched[0]->m_heightSpeed, 2.0f);
}

// The count is the number of flash layers: 2 of the 4 layers, none for 0,
// and at most all four.
TEST_F(LaunchRoutinesRtoZTest, SuperFlashSwitchesOnOneLayerPerCount) {
    const struct {
        int32_t count;
        int32_t layersOn;
    } cases[] = {{2, 2}, {0, 0}, {-3, 0}, {9, 4}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.count);
        CMorEffect* effect = Launch(418);
        const std::vector<CEffectPrim*> launched =
            RunFrame(*effect, 0, [&row](CMorEffect& e) { e.LaunchSuperFlash(row.count, 1); });
        ASSERT_EQ(launched.size(), 1u);
        int32_t on = 0;
        for (const PrimLayer& layer : launched[0]->m_layer) on += layer.state == 1 ? 1 : 0;
        EXPECT_EQ(on, row.layersOn);
    }
}

// Callers that call a frame-0 routine many times per frame get one
// primitive per call on frame 0 and nothing after it.
TEST_F(LaunchRoutinesRtoZTest, RepeatedCallsLaunchABurstOnTheFirstFrameOnly) {
    CMorEffect* effect = Launch(381);
    const RtoZCall eightySparks = [](CMorEffect& e) {
        for (int32_t i = 0; i < 80; ++i) e.LaunchWhiteSpark("effect\\white02.bmp");
    };
    EXPECT_EQ(RunFrame(*effect, 0, eightySparks).size(), 80u);
    EXPECT_TRUE(RunFrame(*effect, 1, eightySparks).empty());
}

// The warm sparkles come every fourth frame over 80 frames; kind 2 starts at frame 40.
TEST_F(LaunchRoutinesRtoZTest, WarmSparklesComeEveryFourthFrame) {
    const struct {
        int32_t kind;
        int32_t frame;
        size_t count;
    } cases[] = {{1, 0, 1}, {1, 4, 1},  {1, 6, 0},   {1, 80, 1}, {1, 84, 0},
                 {2, 0, 0}, {2, 40, 1}, {2, 120, 1}, {2, 124, 0}};
    CMorEffect* effect = Launch(546);
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " frame " << row.frame);
        const std::vector<CEffectPrim*> launched = RunFrame(*effect, row.frame, [&row](CMorEffect& e) {
            e.LaunchWarmSparkle("effect\\white02.bmp", row.kind);
        });
        EXPECT_EQ(launched.size(), row.count);
    }
}

// The column carries the four water frame sets: 30 + 30 + 27 + 30 textures.
TEST_F(LaunchRoutinesRtoZTest, WaterColumnCarriesEveryWaterAndBubbleFrame) {
    CMorEffect* effect = Launch(821);
    const std::vector<CEffectPrim*> launched =
        RunFrame(*effect, 0, [](CMorEffect& e) { e.LaunchWaterColumn(0); });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]->m_primId, 142);
    const std::vector<std::string> names = RtoZTextureNames(*launched[0]);
    ASSERT_EQ(names.size(), 117u);
    EXPECT_EQ(names[0], "effect\\W_C_water_00.tga");
    EXPECT_EQ(names[30], "effect\\W_B_water_00.tga");
    EXPECT_EQ(names[60], "effect\\W_bubble01.tga");
    EXPECT_EQ(names[86], "effect\\W_bubble27.tga");
    EXPECT_EQ(names[87], "effect\\W_A_water_00.tga");
    EXPECT_EQ(names[116], "effect\\W_A_water_29.tga");
    EXPECT_TRUE(RunFrame(*effect, 1, [](CMorEffect& e) { e.LaunchWaterColumn(0); }).empty());
}

// Waterfall texture sets by the third variant, from the effect's scripts.
TEST_F(LaunchRoutinesRtoZTest, WaterfallPicksItsTextureSetByVariant) {
    CMorEffect* effect = Launch(711);
    const std::vector<CEffectPrim*> launched =
        RunFrame(*effect, 0, [](CMorEffect& e) { e.LaunchWaterfall(0, 10, 10); });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(RtoZTextureNames(*launched[0]),
              (std::vector<std::string>{"effect\\alpha_down.tga", "effect\\alpha_down.tga",
                                        "effect\\alpha_down.tga"}));
}

// The launched primitives live in the world and step with its frames.
TEST_F(LaunchRoutinesRtoZTest, LaunchedPrimitivesStepWithTheWorld) {
    CMorEffect* effect = Launch(884);
    const std::vector<CEffectPrim*> launched =
        RunFrame(*effect, 0, [](CMorEffect& e) { e.LaunchWhiteWall("effect\\white02.bmp"); });
    ASSERT_EQ(launched.size(), 1u);
    m_world.ProcessFrame();
    const std::list<CEffectPrim*>& live = effect->GetPrimList();
    ASSERT_NE(std::find(live.begin(), live.end(), launched[0]), live.end());
    EXPECT_EQ(launched[0]->m_frame, 1);
}

}  // namespace

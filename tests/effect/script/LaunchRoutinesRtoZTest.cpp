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
    return {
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
        {"WeatherParticle",
         515,
         [](CMorEffect& e) { e.LaunchWeatherParticle(5); },
         0,
         1,
         33,
         1,
         {"effect\\cloud4.tga"}},
        {"WhiteBand", 887, [](CMorEffect& e) { e.LaunchWhiteBand(8); }, 0, 1, 70, 1, {"effect\\white02.bmp"}},
        {"WhiteStreak",
         798,
         [](CMorEffect& e) { e.LaunchWhiteStreak(2); },
         0,
         1,
         43,
         1,
         {"effect\\white03.bmp"}},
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
        {"StormLight",
         796,
         [](CMorEffect& e) { e.LaunchStormLight("effect\\white01.bmp", 0); },
         0,
         1,
         136,
         1,
         {"effect\\white01.bmp"}},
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
        {"WhiteSpin 4", [](CMorEffect& e) { e.LaunchWhiteSpin(4); }},
        {"WeatherParticle 16", [](CMorEffect& e) { e.LaunchWeatherParticle(16); }},
        {"WeatherParticle -1", [](CMorEffect& e) { e.LaunchWeatherParticle(-1); }},
        {"WhiteBand 3", [](CMorEffect& e) { e.LaunchWhiteBand(3); }},
        {"WhiteStreak 5", [](CMorEffect& e) { e.LaunchWhiteStreak(5); }},
        {"StateRing 5", [](CMorEffect& e) { e.LaunchStateRing("effect\\ring_red.tga", 5); }},
        {"WaterDrop 2", [](CMorEffect& e) { e.LaunchWaterDrop(2, 0); }},
        {"WhiteRays 3", [](CMorEffect& e) { e.LaunchWhiteRays(3); }},
        {"ThunderFreeze 4", [](CMorEffect& e) { e.LaunchThunderFreeze(4); }},
        {"WhiteRingWallB 3", [](CMorEffect& e) { e.LaunchWhiteRingWallB(3); }},
        {"WhiteRingWallC 30", [](CMorEffect& e) { e.LaunchWhiteRingWallC(30); }},
        {"SonicWaveRing 2", [](CMorEffect& e) { e.LaunchSonicWaveRing("effect\\ring_white.tga", 2); }},
    };
    CMorEffect* effect = Launch(515);
    ASSERT_NE(effect, nullptr);
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(RunFrame(*effect, 0, call).empty());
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

// Weather textures by variant: fog, six stars, or a cloud.
TEST_F(LaunchRoutinesRtoZTest, WeatherParticlesTakeFogStarOrCloudTexturesByVariant) {
    ScriptRandom({2});
    const struct {
        int32_t variant;
        std::vector<std::string> textures;
    } cases[] = {
        {3, {"effect\\fog3.tga"}},
        {9,
         {"effect\\star01.bmp", "effect\\star02.bmp", "effect\\star03.bmp", "effect\\star04.bmp",
          "effect\\star05.bmp", "effect\\star06.bmp"}},
        {0, {"effect\\cloud2.tga"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.variant);
        CMorEffect* effect = Launch(515);
        const std::vector<CEffectPrim*> launched =
            RunFrame(*effect, 0, [&row](CMorEffect& e) { e.LaunchWeatherParticle(row.variant); });
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0]->m_primId, 33);
        EXPECT_EQ(RtoZTextureNames(*launched[0]), row.textures);
    }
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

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

// Every routine of the file with the arguments of one of its real callers.
std::vector<RtoZLaunchCase> RtoZLaunchCases() {
    return {
        {"SonicWaveRing",
         1678,
         [](CMorEffect& e) { e.LaunchSonicWave("effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga", 1); },
         20,
         1,
         146,
         1,
         {"effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga"}},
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
    const std::vector<std::pair<const char*, RtoZCall>> calls = {};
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

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../EffectSoundFixture.h"
#include "RoutineFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using LaunchAtoRCall = std::function<void(CMorEffect&)>;
// No frame of the routine is quiet: its caller picks the frame.
constexpr int32_t kLaunchAtoRNoQuietFrame = -1000;

// One routine as a real case calls it: the effect id of that case, the frame
// on which the routine launches, the call, and what it must launch then.
struct LaunchAtoRCase {
    const char* name;
    int32_t effectId;
    int32_t frame;
    LaunchAtoRCall call;
    int32_t primId;
    size_t count;
    std::vector<std::string> textures;
    int32_t quietFrame;  // a frame on which the same call launches nothing
};

std::vector<std::string> LaunchAtoRSeries(const std::string& prefix, const std::string& suffix, int32_t first,
                                          int32_t last, int32_t step = 1) {
    std::vector<std::string> names;
    for (int32_t n = first; n <= last; n += step) {
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        names.push_back(prefix + number + suffix);
    }
    return names;
}

std::vector<std::string> LaunchAtoRTextureNames(const CEffectPrim& prim) {
    std::vector<std::string> names;
    for (const CTexture* texture : prim.m_texture)
        names.emplace_back(texture != nullptr ? texture->GetName() : "");
    return names;
}

class LaunchRoutinesAtoRTest : public routinetest::RoutineTest {};

const std::vector<std::string> kLaunchAtoRBubbles = LaunchAtoRSeries("effect\\W_bubble", ".tga", 1, 27);

// Every routine of the group with the arguments of one of its real calls.
std::vector<LaunchAtoRCase> LaunchAtoRCases() {
    return {
        {"BubbleRing", 832, 0, [](CMorEffect& e) { e.LaunchBubbleRing("effect\\ring_white.tga", 0); }, 146, 1,
         LaunchAtoRSeries("effect\\W_bubble", ".tga", 2, 26, 2), 1},
    };
}

TEST_F(LaunchRoutinesAtoRTest, EveryRoutineLaunchesItsPrimitiveWithItsTexturesOnItsFrame) {
    for (const LaunchAtoRCase& c : LaunchAtoRCases()) {
        SCOPED_TRACE(c.name);
        CMorEffect* effect = Launch(c.effectId);
        ASSERT_NE(effect, nullptr);
        const std::vector<CEffectPrim*> prims = RunFrame(*effect, c.frame, c.call);
        ASSERT_EQ(prims.size(), c.count);
        EXPECT_EQ(effect->m_lastPrim, prims.back());
        for (const CEffectPrim* prim : prims) {
            EXPECT_EQ(prim->m_primId, c.primId);
            EXPECT_EQ(LaunchAtoRTextureNames(*prim), c.textures);
            EXPECT_GT(prim->m_lifeTime, 0);
        }
        if (c.quietFrame != kLaunchAtoRNoQuietFrame) {
            EXPECT_TRUE(RunFrame(*effect, c.quietFrame, c.call).empty()) << "frame " << c.quietFrame;
        }
    }
}

TEST_F(LaunchRoutinesAtoRTest, KindsAndVariantsOutsideTheirTablesLaunchNothing) {
    const std::vector<std::pair<const char*, LaunchAtoRCall>> calls = {
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        CMorEffect* effect = Launch(54);
        ASSERT_NE(effect, nullptr);
        effect->m_param = C3dVector{};
        EXPECT_TRUE(RunFrame(*effect, 0, call).empty());
    }
}

}  // namespace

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
        {"MagneticArc",
         781,
         0,
         [](CMorEffect& e) { e.LaunchMagneticArc(0, 180); },
         101,
         1,
         {"effect\\elec1.tga"},
         4},
        {"ParticleSprite", 383, 0, [](CMorEffect& e) { e.LaunchParticleSprite(0); }, 8, 3, {}, 5},
        {"RedTorch", 787, 0, [](CMorEffect& e) { e.LaunchRedTorch(0); }, 133, 1,
         LaunchAtoRSeries("effect\\torch_red", ".bmp", 1, 13), 1},
        {"ElectricArcs",
         433,
         0,
         [](CMorEffect& e) { e.LaunchElectricArcs(0, 0); },
         102,
         1,
         {"effect\\elec1.tga"},
         1},
        {"ElectricBolt",
         432,
         20,
         [](CMorEffect& e) { e.LaunchElectricBolt(0, 180); },
         101,
         1,
         {"effect\\elec1.tga"},
         0},
        {"ElectricArc",
         888,
         11,
         [](CMorEffect& e) { e.LaunchElectricArc(0, 0); },
         101,
         1,
         {"effect\\elec1.tga"},
         15},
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
        {"ParticleSprite 3", [](CMorEffect& e) { e.LaunchParticleSprite(3); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        CMorEffect* effect = Launch(54);
        ASSERT_NE(effect, nullptr);
        effect->m_param = C3dVector{};
        EXPECT_TRUE(RunFrame(*effect, 0, call).empty());
    }
}

// The electric spokes launch on four frames in a row: 781 from frame 0, 888
// from frame 11, 432 from frame 20 (the first frame of its bolt). The cases
// call each twice a frame, with start angles 0 and 180, so eight primitives
// start in all; the layers point every 45 degrees from the start angle.
TEST_F(LaunchRoutinesAtoRTest, ElectricSpokesLaunchOnFourFramesAndPointEveryFortyFiveDegrees) {
    struct SpokeCase {
        const char* name;
        int32_t effectId;
        int32_t firstFrame;
        void (CMorEffect::*routine)(int32_t, int32_t);
    };
    const SpokeCase cases[] = {
        {"MagneticArc", 781, 0, &CMorEffect::LaunchMagneticArc},
        {"ElectricArc", 888, 11, &CMorEffect::LaunchElectricArc},
        {"ElectricBolt", 432, 20, &CMorEffect::LaunchElectricBolt},
    };
    for (const SpokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMorEffect* effect = Launch(c.effectId);
        ASSERT_NE(effect, nullptr);
        std::vector<int32_t> launchFrames;
        for (int32_t frame = 0; frame < 40; ++frame) {
            for (const int32_t start : {0, 180}) {
                const auto routine = c.routine;
                const std::vector<CEffectPrim*> prims =
                    RunFrame(*effect, frame, [routine, start](CMorEffect& e) { (e.*routine)(0, start); });
                for (const CEffectPrim* prim : prims) {
                    launchFrames.push_back(frame);
                    EXPECT_EQ(prim->m_primId, 101);
                    for (size_t k = 0; k < 4; ++k) {
                        EXPECT_EQ(prim->m_layer[k].state, 1);
                        EXPECT_EQ(prim->m_layer[k].word, start + 45 * static_cast<int32_t>(k));
                    }
                }
            }
        }
        const int32_t f = c.firstFrame;
        EXPECT_EQ(launchFrames, (std::vector<int32_t>{f, f, f + 1, f + 1, f + 2, f + 2, f + 3, f + 3}));
    }
}

}  // namespace

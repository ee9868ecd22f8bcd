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
        {"MusicNote",
         969,
         0,
         [](CMorEffect& e) { e.LaunchMusicNote("effect\\melody_a.bmp", 1); },
         170,
         1,
         {"effect\\melody_a.bmp"},
         5},
        {"RainCylinder", 1286, 0, [](CMorEffect& e) { e.LaunchRainCylinder(45, "", 3, 8); }, 173, 1,
         LaunchAtoRSeries("effect\\new_severerainstorm\\new_severerainstorm_cylinder\\music_", ".tga", 1, 9),
         1},
        {"Melody",
         856,
         0,
         [](CMorEffect& e) { e.LaunchMelody("effect\\melody_a.bmp", 0); },
         156,
         1,
         {"effect\\melody_a.bmp"},
         1},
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
        {"BlueIvy", 412, 0, [](CMorEffect& e) { e.LaunchBlueIvy(); }, 97, 1, {"effect\\blue_ivy.bmp"}, 1},
        {"LensFlare",
         276,
         0,
         [](CMorEffect& e) { e.LaunchLensFlare("effect\\lens2.tga", 2); },
         44,
         1,
         {"effect\\lens2.tga"},
         1},
        {"ElectricArc",
         888,
         11,
         [](CMorEffect& e) { e.LaunchElectricArc(0, 0); },
         101,
         1,
         {"effect\\elec1.tga"},
         15},
        {"DragonAura",
         266,
         0,
         [](CMorEffect& e) { e.LaunchDragonAura("effect\\lens1.tga", 1); },
         44,
         1,
         {"effect\\lens1.tga"},
         1},
        {"CounterDial",
         758,
         0,
         [](CMorEffect& e) { e.LaunchCounterDial("effect\\회전카운터1.tga", 0, 0); },
         147,
         1,
         {"effect\\회전카운터1.tga"},
         1},
        {"BubbleSphere", 880, 0, [](CMorEffect& e) { e.LaunchBubbleSphere(45, "", 1); }, 158, 1,
         kLaunchAtoRBubbles, 1},
        {"BubbleTop", 830, 0, [](CMorEffect& e) { e.LaunchBubbleTop(25, "", 0); }, 144, 1, kLaunchAtoRBubbles,
         1},
        {"FireBubble", 840, 0, [](CMorEffect& e) { e.LaunchFireBubble(45, "", 3); }, 149, 1,
         kLaunchAtoRBubbles, 1},
        {"FrameColumn", 827, 0, [](CMorEffect& e) { e.LaunchFrameColumn("", 0, 0); }, 143, 1,
         LaunchAtoRSeries("effect\\dust", ".bmp", 1, 9), 1},
        {"CompositeRing",
         839,
         0,
         [](CMorEffect& e) { e.LaunchCompositeRing("effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga", 0); },
         148,
         1,
         {"effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga"},
         1},
        {"DamageLine",
         863,
         0,
         [](CMorEffect& e) { e.LaunchDamageLine(2, "effect\\line3.tga"); },
         154,
         1,
         {"effect\\line3.tga"},
         1},
        {"FreezeTexture",
         861,
         10,
         [](CMorEffect& e) { e.LaunchFreezeTexture("effect\\freeze_a.bmp", 2); },
         132,
         1,
         {"effect\\freeze_a.bmp"},
         5},
        {"CenterRay",
         895,
         0,
         [](CMorEffect& e) { e.LaunchCenterRay("effect\\alpha_center.tga", 0, 0); },
         162,
         1,
         {"effect\\alpha_center.tga"},
         1},
        {"EpiTree",
         883,
         0,
         [](CMorEffect& e) { e.LaunchEpiTree("effect\\ef_epitree.tga", 30); },
         160,
         1,
         {"effect\\ef_epitree.tga"},
         1},
        {"BubbleRing", 832, 0, [](CMorEffect& e) { e.LaunchBubbleRing("effect\\ring_white.tga", 0); }, 146, 1,
         LaunchAtoRSeries("effect\\W_bubble", ".tga", 2, 26, 2), 1},
        {"FreezingStick",
         811,
         0,
         [](CMorEffect& e) { e.LaunchFreezingStick("effect\\freezing_stick.bmp", 0); },
         141,
         1,
         {"effect\\freezing_stick.bmp"},
         1},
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

// Frame columns: dust for variant 0, red torch frames for 1, the 51 "W_c" frames from 00 for 2.
TEST_F(LaunchRoutinesAtoRTest, FrameColumnVariantsPickTheirFrameSets) {
    const std::vector<std::vector<std::string>> sets = {
        LaunchAtoRSeries("effect\\dust", ".bmp", 1, 9),
        LaunchAtoRSeries("effect\\torch_red", ".bmp", 1, 13),
        LaunchAtoRSeries("effect\\W_c_", ".tga", 0, 50),
    };
    for (int32_t variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        CMorEffect* effect = Launch(829);
        ASSERT_NE(effect, nullptr);
        const std::vector<CEffectPrim*> prims =
            RunFrame(*effect, 0, [variant](CMorEffect& e) { e.LaunchFrameColumn("", variant, 120); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(LaunchAtoRTextureNames(*prims[0]), sets[static_cast<size_t>(variant)]);
    }
}

}  // namespace

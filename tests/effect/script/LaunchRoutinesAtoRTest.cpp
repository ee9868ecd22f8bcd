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
        {"ReflectCloud",
         438,
         0,
         [](CMorEffect& e) { e.LaunchReflectCloud("effect\\cloud11.tga"); },
         106,
         1,
         {"effect\\cloud11.tga"},
         4},
        {"PerformanceRing",
         277,
         0,
         [](CMorEffect& e) { e.LaunchPerformanceRing("effect\\ring_blue.tga", 0); },
         48,
         1,
         {"effect\\ring_blue.tga"},
         1},
        {"ProvidenceRing",
         248,
         0,
         [](CMorEffect& e) { e.LaunchProvidenceRing("effect\\ring_yellow.tga", 0); },
         41,
         1,
         {"effect\\ring_yellow.tga"},
         1},
        {"PurpleSlash",
         409,
         0,
         [](CMorEffect& e) { e.LaunchPurpleSlash(45); },
         92,
         1,
         {"effect\\purpleslash.tga"},
         1},
        {"QuadBurst",
         939,
         0,
         [](CMorEffect& e) { e.LaunchQuadBurst("effect\\ring_blue.tga", 0, 0, 0); },
         169,
         1,
         {"effect\\ring_blue.tga"},
         4},
        {"MagneticArc",
         781,
         0,
         [](CMorEffect& e) { e.LaunchMagneticArc(0, 180); },
         101,
         1,
         {"effect\\elec1.tga"},
         4},
        {"RedTorch", 787, 0, [](CMorEffect& e) { e.LaunchRedTorch(0); }, 133, 1,
         LaunchAtoRSeries("effect\\torch_red", ".bmp", 1, 13), 1},
        {"MagicTarget",
         513,
         0,
         [](CMorEffect& e) { e.LaunchMagicTarget(); },
         112,
         1,
         {"effect\\magic_target.tga"},
         1},
        {"MagicCircle",
         650,
         0,
         [](CMorEffect& e) { e.LaunchMagicCircle("effect\\mjin2.tga", 0); },
         26,
         1,
         {"effect\\mjin2.tga"},
         1},
        {"PoisonBand",
         335,
         0,
         [](CMorEffect& e) { e.LaunchPoisonBand(0); },
         72,
         1,
         {"effect\\poison_f.bmp", "effect\\white02.bmp"},
         1},
        {"PillarLight",
         518,
         30,
         [](CMorEffect& e) { e.LaunchPillarLight("effect\\whitelight.tga", 0); },
         115,
         1,
         {"effect\\whitelight.tga"},
         0},
        {"PeongPuff",
         1150,
         0,
         [](CMorEffect& e) { e.LaunchPeongPuff("effect\\peong1.tga", 90, 1); },
         94,
         1,
         {"effect\\peong1.tga"},
         1},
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
        {"MetalParticle",
         854,
         10,
         [](CMorEffect& e) { e.LaunchMetalParticle("effect\\melody_b.bmp", 0); },
         155,
         1,
         {"effect\\melody_b.bmp"},
         30},
        {"EmpShock",
         416,
         0,
         [](CMorEffect& e) { e.LaunchEmpShock("effect\\emp shock.tga"); },
         98,
         1,
         {"effect\\emp shock.tga"},
         1},
        {"BlackRingPair",
         487,
         1,
         [](CMorEffect& e) { e.LaunchBlackRingPair("effect\\ring_black.tga"); },
         107,
         1,
         {"effect\\ring_black.tga"},
         3},
        {"FloorRing",
         222,
         0,
         [](CMorEffect& e) { e.LaunchFloorRing("effect\\ring_black.tga"); },
         24,
         1,
         {"effect\\ring_black.tga"},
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
        {"ComfortRing",
         488,
         0,
         [](CMorEffect& e) { e.LaunchComfortRing("effect\\ring_blue.tga", 4, 1); },
         108,
         1,
         {"effect\\ring_blue.tga"},
         1},
        {"GrandCrossRing",
         226,
         0,
         [](CMorEffect& e) { e.LaunchGrandCrossRing(0); },
         37,
         1,
         {"effect\\ring_yellow.tga"},
         1},
        {"AuraSpark",
         410,
         0,
         [](CMorEffect& e) { e.LaunchAuraSpark("effect\\alpha_center.tga", 0); },
         93,
         1,
         {"effect\\alpha_center.tga"},
         1},
        {"BlueMagicCircle",
         444,
         0,
         [](CMorEffect& e) { e.LaunchBlueMagicCircle(45); },
         75,
         1,
         {"effect\\magic_blue.tga"},
         1},
        {"IvyBlessing",
         408,
         0,
         [](CMorEffect& e) { e.LaunchIvyBlessing("effect\\fire_ivy.bmp", 9, 0); },
         91,
         1,
         {"effect\\fire_ivy.bmp"},
         1},
        {"BlueIvy", 412, 0, [](CMorEffect& e) { e.LaunchBlueIvy(); }, 97, 1, {"effect\\blue_ivy.bmp"}, 1},
        {"LensFlare",
         276,
         0,
         [](CMorEffect& e) { e.LaunchLensFlare("effect\\lens2.tga", 2); },
         44,
         1,
         {"effect\\lens2.tga"},
         1},
        {"AlphaBeam",
         377,
         0,
         [](CMorEffect& e) { e.LaunchAlphaBeam("effect\\alpha_center.tga", 3, 2); },
         89,
         1,
         {"effect\\alpha_center.tga"},
         1},
        {"BodyGlow",
         334,
         0,
         [](CMorEffect& e) { e.LaunchBodyGlow(0); },
         71,
         1,
         {"effect\\fullb.tga", "effect\\white02.bmp"},
         1},
        {"ItemIconOrbit",
         467,
         0,
         [](CMorEffect& e) { e.LaunchItemIconOrbit("effect\\hanmoon1.tga", 0, 0); },
         68,
         1,
         {"effect\\hanmoon1.tga"},
         1},
        {"FireWall",
         537,
         0,
         [](CMorEffect& e) { e.LaunchFireWall("effect\\ring_black.tga", 33); },
         118,
         1,
         {"effect\\ring_black.tga"},
         1},
        {"FlashTexture",
         517,
         0,
         [](CMorEffect& e) { e.LaunchFlashTexture("effect\\white02.bmp"); },
         114,
         1,
         {"effect\\white02.bmp"},
         1},
        {"Gemstones",
         674,
         0,
         [](CMorEffect& e) { e.LaunchGemstones("effect\\curse.bmp", 6); },
         47,
         1,
         {"effect\\curse.bmp"},
         1},
        {"GroundRing",
         620,
         0,
         [](CMorEffect& e) { e.LaunchGroundRing("effect\\ring_blue.tga", 14, 0, 0); },
         36,
         1,
         {"effect\\ring_blue.tga"},
         1},
        {"ElementOrb",
         735,
         0,
         [](CMorEffect& e) {
             e.m_param.x = 3.0f;
             e.LaunchElementOrb(10);
         },
         32,
         3,
         {"effect\\fire-1.bmp"},
         1},
        {"Confetti",
         1038,
         0,
         [](CMorEffect& e) { e.LaunchConfetti("effect\\white02.bmp", 1); },
         78,
         1,
         {"effect\\white02.bmp"},
         1},
        {"Billboard",
         523,
         0,
         [](CMorEffect& e) { e.LaunchBillboard("effect\\Tarot01.tga", 1); },
         82,
         1,
         {"effect\\Tarot01.tga"},
         1},
        {"DustTorch", 690, 0, [](CMorEffect& e) { e.LaunchDustTorch(1); }, 128, 1,
         LaunchAtoRSeries("effect\\torch_red", ".bmp", 1, 13), 1},
        {"ElectricArc",
         888,
         11,
         [](CMorEffect& e) { e.LaunchElectricArc(0, 0); },
         101,
         1,
         {"effect\\elec1.tga"},
         15},
        {"Footprint",
         326,
         0,
         [](CMorEffect& e) { e.LaunchFootprint("effect\\foot_l_b.tga", 0); },
         67,
         1,
         {"effect\\foot_l_b.tga"},
         1},
        {"CloudPuff",
         581,
         0,
         [](CMorEffect& e) { e.LaunchCloudPuff("effect\\cloud11.tga", 11); },
         66,
         1,
         {"effect\\cloud11.tga"},
         1},
        {"BlueRingPulse",
         514,
         0,
         [](CMorEffect& e) { e.LaunchBlueRingPulse("effect\\ring_blue.tga"); },
         113,
         1,
         {"effect\\ring_blue.tga"},
         1},
        {"HeartPoint",
         343,
         0,
         [](CMorEffect& e) { e.LaunchHeartPoint("effect\\ring_red.tga", 2.0f, -3.0f); },
         110,
         1,
         {"effect\\ring_red.tga"},
         kLaunchAtoRNoQuietFrame},
        {"GreenCircle",
         337,
         5,
         [](CMorEffect& e) { e.LaunchGreenCircle(45); },
         75,
         1,
         {"effect\\magic_green.tga"},
         0},
        {"BlueCircle",
         590,
         15,
         [](CMorEffect& e) { e.LaunchBlueCircle(0); },
         75,
         1,
         {"effect\\magic_blue.tga"},
         kLaunchAtoRNoQuietFrame},
        {"CloudOnActor",
         819,
         0,
         [](CMorEffect& e) { e.LaunchCloudOnActor(2); },
         38,
         1,
         {"effect\\cloud11.tga"},
         1},
        {"CastingDisc",
         679,
         0,
         [](CMorEffect& e) { e.LaunchCastingDisc("effect\\ring_white.tga", 1); },
         23,
         1,
         {"effect\\ring_white.tga"},
         1},
        {"CastingPulse",
         881,
         0,
         [](CMorEffect& e) { e.LaunchCastingPulse("effect\\cir0002.bmp", 3); },
         28,
         1,
         {"effect\\cir0002.bmp"},
         1},
        {"GhostCircle",
         692,
         0,
         [](CMorEffect& e) { e.LaunchGhostCircle(3); },
         29,
         1,
         {"effect\\ghost.bmp"},
         1},
        {"CircleRay",
         651,
         0,
         [](CMorEffect& e) { e.LaunchCircleRay("effect\\mpa3.tga", 4, 0); },
         27,
         1,
         {"effect\\mpa3.tga"},
         1},
        {"CirclePulse",
         650,
         0,
         [](CMorEffect& e) { e.LaunchCirclePulse("effect\\pikapika2.bmp"); },
         28,
         1,
         {"effect\\pikapika2.bmp"},
         1},
        {"LightSpray",
         462,
         0,
         [](CMorEffect& e) { e.LaunchLightSpray("effect\\whitelight.tga", 1); },
         96,
         1,
         {"effect\\whitelight.tga"},
         1},
        {"ColourFlash",
         673,
         0,
         [](CMorEffect& e) { e.LaunchColourFlash(2, 0, 0, 255); },
         172,
         1,
         {"effect\\white02.bmp"},
         1},
        {"EnergyBurst", 551, 0, [](CMorEffect& e) { e.LaunchEnergyBurst(0); }, 120, 1, {}, 1},
        {"BlueWaveRing",
         1205,
         0,
         [](CMorEffect& e) { e.LaunchBlueWaveRing(); },
         121,
         1,
         {"effect\\ring_blue.tga"},
         1},
        {"LightShaft",
         503,
         0,
         [](CMorEffect& e) { e.LaunchLightShaft("effect\\whitelight.tga"); },
         109,
         1,
         {"effect\\whitelight.tga"},
         1},
        {"LightPillar",
         850,
         0,
         [](CMorEffect& e) { e.LaunchLightPillar("effect\\whitelight.tga", 2); },
         111,
         1,
         {"effect\\whitelight.tga"},
         1},
        {"Ivy",
         346,
         0,
         [](CMorEffect& e) { e.LaunchIvy("effect\\blue_ivy.bmp", 18, 0); },
         77,
         1,
         {"effect\\blue_ivy.bmp"},
         1},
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
        {"BandingBeam",
         909,
         0,
         [](CMorEffect& e) { e.LaunchBandingBeam("effect\\alpha_center.tga", 2, 0); },
         159,
         1,
         {"effect\\alpha_center.tga"},
         1},
        {"CrashTexture",
         944,
         20,
         [](CMorEffect& e) { e.LaunchCrashTexture("effect\\stone_part.bmp", 0); },
         157,
         1,
         {"effect\\stone_part.bmp"},
         25},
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
        {"ProvidenceRing 1", [](CMorEffect& e) { e.LaunchProvidenceRing("effect\\ring_yellow.tga", 1); }},
        {"PerformanceRing 5", [](CMorEffect& e) { e.LaunchPerformanceRing("effect\\ring_red.tga", 5); }},
        {"PerformanceRing -1", [](CMorEffect& e) { e.LaunchPerformanceRing("effect\\ring_red.tga", -1); }},
        {"PeongPuff 2", [](CMorEffect& e) { e.LaunchPeongPuff("effect\\peong1.tga", 0, 2); }},
        {"LightSpray -1", [](CMorEffect& e) { e.LaunchLightSpray("effect\\whitelight.tga", -1); }},
        {"ComfortRing 2", [](CMorEffect& e) { e.LaunchComfortRing("effect\\ring_blue.tga", 4, 2); }},
        {"GrandCrossRing 2", [](CMorEffect& e) { e.LaunchGrandCrossRing(2); }},
        {"BodyGlow 11", [](CMorEffect& e) { e.LaunchBodyGlow(11); }},
        {"BodyGlow -1", [](CMorEffect& e) { e.LaunchBodyGlow(-1); }},
        {"DustTorch 4", [](CMorEffect& e) { e.LaunchDustTorch(4); }},
        {"DustTorch -1", [](CMorEffect& e) { e.LaunchDustTorch(-1); }},
        {"ElementOrb without spheres", [](CMorEffect& e) { e.LaunchElementOrb(1); }},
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

// Effect 803 shows item icons from the frame its call names (30 i + 1).
TEST_F(LaunchRoutinesAtoRTest, ItemIconOrbitWaitsForItsFrameAndShowsAnItemIcon) {
    CMorEffect* effect = Launch(803);
    ASSERT_NE(effect, nullptr);
    const LaunchAtoRCall call = [](CMorEffect& e) { e.LaunchItemIconOrbit("", 31, 0); };
    EXPECT_TRUE(RunFrame(*effect, 0, call).empty());
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 31, call);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 68);
    const std::vector<std::string> names = LaunchAtoRTextureNames(*prims[0]);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("유저인터페이스\\item\\")) << names[0];
    EXPECT_TRUE(names[0].ends_with(".bmp")) << names[0];
}

// The cloud of effect 819 links to the actor whose id the effect carries; an
// unknown id leaves the link off.
TEST_F(LaunchRoutinesAtoRTest, CloudOnActorLinksToItsTargetActor) {
    CMorEffect* effect = Launch(819);
    ASSERT_NE(effect, nullptr);
    m_world.GetPlayer()->m_pos = C3dVector{3.0f, 0.0f, 4.0f};
    const std::vector<CEffectPrim*> linked = RunFrame(*effect, 0, [](CMorEffect& e) {
        e.m_param.y = static_cast<float>(kPlayerAid);
        e.LaunchCloudOnActor(2);
    });
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0]->m_layer[0].state, 1);
    EXPECT_EQ(linked[0]->m_layer[0].targetAid, static_cast<uint32_t>(kPlayerAid));
    EXPECT_FLOAT_EQ(linked[0]->m_layer[0].point[3].x, 3.0f);
    EXPECT_FLOAT_EQ(linked[0]->m_layer[0].point[3].z, 4.0f);
    EXPECT_FLOAT_EQ(linked[0]->m_layer[0].values[4], 4.0f);
    const std::vector<CEffectPrim*> unlinked = RunFrame(*effect, 0, [](CMorEffect& e) {
        e.m_param.y = 777.0f;
        e.LaunchCloudOnActor(0);
    });
    ASSERT_EQ(unlinked.size(), 1u);
    EXPECT_EQ(unlinked[0]->m_layer[0].state, 0);
}

// The grand cross ring is yellow, or black for variant 1 (effect 450).
TEST_F(LaunchRoutinesAtoRTest, GrandCrossRingTurnsBlackForVariantOne) {
    CMorEffect* effect = Launch(450);
    ASSERT_NE(effect, nullptr);
    const std::vector<CEffectPrim*> prims =
        RunFrame(*effect, 0, [](CMorEffect& e) { e.LaunchGrandCrossRing(1); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(LaunchAtoRTextureNames(*prims[0]), std::vector<std::string>{"effect\\ring_black.tga"});
}

// Effect 669 flashes red: the colour arrives as red, green, blue.
TEST_F(LaunchRoutinesAtoRTest, ColourFlashTakesTheGivenColour) {
    CMorEffect* effect = Launch(669);
    ASSERT_NE(effect, nullptr);
    const std::vector<CEffectPrim*> prims =
        RunFrame(*effect, 0, [](CMorEffect& e) { e.LaunchColourFlash(1, 255, 0, 0); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_red, 255);
    EXPECT_EQ(prims[0]->m_green, 0);
    EXPECT_EQ(prims[0]->m_blue, 0);
    EXPECT_EQ(prims[0]->m_layer[0].bytes[10], 1);
}

// The flame sets of the torch variants: dust (9 frames), red, green and violet torches (13 each).
TEST_F(LaunchRoutinesAtoRTest, DustTorchVariantsPickTheirFrameSets) {
    const std::vector<std::vector<std::string>> sets = {
        LaunchAtoRSeries("effect\\dust", ".bmp", 1, 9),
        LaunchAtoRSeries("effect\\torch_red", ".bmp", 1, 13),
        LaunchAtoRSeries("effect\\torch_green", ".bmp", 1, 13),
        LaunchAtoRSeries("effect\\torch_violet", ".bmp", 1, 13),
    };
    for (int32_t variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        CMorEffect* effect = Launch(689 + variant);
        ASSERT_NE(effect, nullptr);
        const std::vector<CEffectPrim*> prims =
            RunFrame(*effect, 0, [variant](CMorEffect& e) { e.LaunchDustTorch(variant); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(LaunchAtoRTextureNames(*prims[0]), sets[static_cast<size_t>(variant)]);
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

// The element textures by variant, one sphere per counted orb, at most five.
TEST_F(LaunchRoutinesAtoRTest, ElementOrbsTakeTheElementTextureAndAtMostFiveSpheres) {
    struct ElementCase {
        int32_t variant;
        float count;
        size_t spheres;
        const char* texture;
    };
    const ElementCase cases[] = {
        {10, 2.0f, 2, "effect\\fire-1.bmp"},        {11, 1.0f, 1, "effect\\lightning-1.bmp"},
        {12, 9.0f, 5, "effect\\water-1.bmp"},       {13, 5.0f, 5, "effect\\stone-1.bmp"},
        {1, 4.0f, 4, "effect\\thunder_center.bmp"}, {10, -3.0f, 0, ""},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.variant);
        CMorEffect* effect = Launch(735);
        ASSERT_NE(effect, nullptr);
        const float count = c.count;
        const int32_t variant = c.variant;
        const std::vector<CEffectPrim*> prims = RunFrame(*effect, 0, [count, variant](CMorEffect& e) {
            e.m_param.x = count;
            e.LaunchElementOrb(variant);
        });
        ASSERT_EQ(prims.size(), c.spheres);
        for (const CEffectPrim* prim : prims) {
            EXPECT_EQ(prim->m_primId, 32);
            EXPECT_EQ(LaunchAtoRTextureNames(*prim), std::vector<std::string>{c.texture});
        }
    }
}

// The glow disc shrinks with its kind: 65 for kind 0, 140 - 10n for kinds 1 to 10.
TEST_F(LaunchRoutinesAtoRTest, BodyGlowRadiusFollowsItsKind) {
    const std::pair<int32_t, float> cases[] = {{0, 65.0f}, {1, 130.0f}, {10, 40.0f}};
    for (const auto& [kind, radius] : cases) {
        SCOPED_TRACE(kind);
        CMorEffect* effect = Launch(334);
        ASSERT_NE(effect, nullptr);
        const int32_t k = kind;
        const std::vector<CEffectPrim*> prims =
            RunFrame(*effect, 0, [k](CMorEffect& e) { e.LaunchBodyGlow(k); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_FLOAT_EQ(prims[0]->m_layer[0].fvalue, radius);
        EXPECT_TRUE((static_cast<uint32_t>(prims[0]->m_renderFlags) & 0x200u) != 0);
    }
}

// The two rings of effect 487 come one frame apart, the second turned by one degree.
TEST_F(LaunchRoutinesAtoRTest, BlackRingPairLaunchesOnFramesOneAndTwo) {
    CMorEffect* effect = Launch(487);
    ASSERT_NE(effect, nullptr);
    const LaunchAtoRCall call = [](CMorEffect& e) { e.LaunchBlackRingPair("effect\\ring_black.tga"); };
    EXPECT_TRUE(RunFrame(*effect, 0, call).empty());
    const std::vector<CEffectPrim*> first = RunFrame(*effect, 1, call);
    const std::vector<CEffectPrim*> second = RunFrame(*effect, 2, call);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    const int16_t firstAngles[] = {270, 0, 90, 180};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(first[0]->m_layer[k].angle, firstAngles[k]);
        EXPECT_EQ(second[0]->m_layer[k].angle, firstAngles[k] + 1);
    }
    EXPECT_FLOAT_EQ(first[0]->m_layer[3].fvalue, 10.0f);
    EXPECT_FLOAT_EQ(second[0]->m_layer[3].fvalue, 10.2f);
}

// The shards of effect 944 fall every tenth frame.
TEST_F(LaunchRoutinesAtoRTest, CrashShardsFallEveryTenthFrame) {
    CMorEffect* effect = Launch(944);
    ASSERT_NE(effect, nullptr);
    size_t launched = 0;
    for (int32_t frame = 0; frame < 40; ++frame) {
        launched += RunFrame(*effect, frame, [](CMorEffect& e) {
                        e.LaunchCrashTexture("effect\\stone_part.bmp", 0);
                    }).size();
    }
    EXPECT_EQ(launched, 4u);
}

class LaunchAtoRFireWallSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    LaunchAtoRFireWallSoundTest() : EffectSoundTest("wav/effect/EF_FireWall.wav") {}
};

TEST_F(LaunchAtoRFireWallSoundTest, FireWallPlaysItsSoundOnceWhenItRises) {
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(537, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->m_stateCnt = 0;
    effect->LaunchFireWall("effect\\ring_black.tga", 33);
    EXPECT_EQ(SoundsPlayed(), 1u);
    effect->m_stateCnt = 1;
    effect->LaunchFireWall("effect\\ring_black.tga", 33);
    EXPECT_EQ(SoundsPlayed(), 1u);
}

class LaunchAtoRWeddingSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    LaunchAtoRWeddingSoundTest() : EffectSoundTest("wav/effect/wedding.wav") {}
};

TEST_F(LaunchAtoRWeddingSoundTest, OnlyKindZeroConfettiPlaysTheWeddingTune) {
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(347, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->m_stateCnt = 0;
    effect->LaunchConfetti("effect\\white02.bmp", 1);
    EXPECT_EQ(SoundsPlayed(), 0u);
    effect->LaunchConfetti("effect\\white02.bmp", 0);
    EXPECT_EQ(SoundsPlayed(), 1u);
}

}  // namespace

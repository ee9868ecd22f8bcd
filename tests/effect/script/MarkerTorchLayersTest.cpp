/*
 * Checks the two layer makers MarkerLayer and TorchLayer of CMorEffect, which put one textured
 * prim on the effect's owner: prim 82 for a marker, prim 128 for a torch. Tables give the expected
 * radius, height, arc and segment values for each kind, and further tests go through OnProcess to
 * see which kind and texture an effect id leads to. A float passed in m_auxValue[0] can change the
 * radius, and rand() is scripted so that turns and arcs are known. Prims are made on frame 0, so
 * direct calls need m_stateCnt at 0.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CTexture.h"
#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"

namespace {

// Builds the names of an animation series, numbered from 1 and padded to two digits:
// "effect\\dust" with 9 gives dust01.bmp to dust09.bmp, and a series of 13 goes on with 10 to 13
// unpadded.
std::vector<std::string> MarkerTestSeries(const std::string& prefix, int32_t count) {
    std::vector<std::string> names;
    for (int32_t n = 1; n <= count; ++n) names.push_back(prefix + (n < 10 ? "0" : "") + std::to_string(n) + ".bmp");
    return names;
}

// Not zero, so that a height taken relative to the effect (-4 - 30 = -34) differs from a plain
// -30.
constexpr float kMarkerTestY = -4.0f;

class MarkerTorchLayersTest : public spritescripttest::SpriteScriptTest {
protected:
    // The effect `effectId` on the player standing at (10, -4, 20), with the
    // first message-46 value `param` (a float).
    CMorEffect& LaunchWithParam(int32_t effectId, float param) {
        PlacePlayer(10.0f, kMarkerTestY, 20.0f);
        CMorEffect& effect = Launch(effectId);
        // The tests find this number again as m_lifeTime of the prims, which shows that a layer
        // lasts as long as its effect.
        effect.m_duration = 200;
        // The slot is an integer that carries the bits of a float. A numeric conversion would turn
        // 12.5 into 12, and reading those bits back as a float would give an entirely different
        // number.
        effect.m_auxValue[0] = std::bit_cast<int32_t>(param);
        return effect;
    }
    // Runs the launching frame and hands back its prim, or null unless the list then holds exactly
    // one. The effect must therefore be newly launched, and callers assert on the result before
    // using it.
    static CEffectPrim* RunFirstFrame(CMorEffect& effect, uint8_t kind, const char* texture) {
        effect.m_stateCnt = 0;
        effect.MarkerLayer(texture, kind);
        return effect.GetPrimList().size() == 1 ? effect.GetPrimList().back() : nullptr;
    }
    // Gives the player an action file of its own whose first clip of its
    // first frame stands `y` pixels from the actor (a clip without an image,
    // so the offset is kept as written); none at all for y = -1.
    void GivePlayerClipOffset(int32_t y) {
        // The offset is part of the name, so each case has a file of its own, for instance
        // markerowner-100.act. For -1 nothing is written and the lookup below finds no file, which
        // is why -1 cannot serve as a real offset.
        const std::string name = "markerowner" + std::to_string(y) + ".act";
        if (y != -1) {
            testkit::ActionFileClip clip;
            clip.clip.spriteIndex = -1;
            clip.clip.y = y;
            testkit::ActionFileMotion motion;
            motion.clips = {clip};
            testkit::WriteDiskFile(m_files.HostPath("data\\sprite\\" + name),
                                   testkit::ActionWriter(0x0205).Action({motion}).Bytes());
        }
        m_world.GetPlayer()->SetActRes(name.c_str());
        // Confirms the setup either way: the action file has loaded for a real offset and is
        // absent for -1.
        ASSERT_EQ(m_world.GetPlayer()->GetActRes() != nullptr, y != -1);
    }
};

// One row of the marker table, with every rand() giving 77.
struct MarkerRow {
    uint8_t kind;
    // Where a kind uses it, a positive value replaces the default radius. Zero and negative values
    // keep the default, as the two rows of kind 13 show with 300.
    float param;
    // Some kinds scale the parameter: 40 gives 28 for kind 10 (times 0.7), and 10 gives 7.65 for
    // kind 17 (times 0.9, then 0.85). Kind 14 takes 12.5 as it is.
    float radius;
    float lift;  // added to the effect's y
    uint8_t segmentKind2;
    float segmentHeight10;
    // 77 marks a random arc, since that is what rand() answers here; the fixed arcs are 90, 120,
    // 135 and 155.
    int16_t arc;
    // Equal to the kind in every row but that of kind 4, which gives 1 and so cannot be told from
    // kind 1 by this byte.
    uint8_t segmentKind4;
};

TEST_F(MarkerTorchLayersTest, MarkerLayerLooksGoByTheKindTable) {
    // The last three rows, kinds 0, 7 and 25, share one look: radius 5, lift -10 and arc 135. The
    // parameter of 50 on kind 7 has no effect on it.
    const MarkerRow rows[] = {
        {1, 0.0f, 8.0f, -30.0f, 0, 1.0f, 120, 1},
        {2, 0.0f, 10.0f, -10.0f, 2, 0.0f, 135, 2},
        {3, 0.0f, 8.0f, -30.0f, 3, 2.0f, 155, 3},
        {4, 0.0f, 6.0f, -30.0f, 0, 0.0f, 135, 1},
        {10, 0.0f, 70.0f, 0.0f, 10, 0.0f, 77, 10},
        {10, 40.0f, 28.0f, 0.0f, 10, 0.0f, 77, 10},
        {11, 10.0f, 7.0f, 0.0f, 10, 0.0f, 77, 11},
        {12, 0.0f, 120.0f, 0.0f, 12, 0.0f, 77, 12},
        {12, 10.0f, 12.0f, 0.0f, 12, 0.0f, 77, 12},
        {13, 0.0f, 300.0f, 0.0f, 12, 0.0f, 77, 13},
        {13, -5.0f, 300.0f, 0.0f, 12, 0.0f, 77, 13},
        {14, 0.0f, 30.0f, 0.0f, 4, 0.0f, 77, 14},
        {14, 12.5f, 12.5f, 0.0f, 4, 0.0f, 77, 14},
        {15, 0.0f, 30.0f, 0.0f, 15, 0.0f, 77, 15},
        {16, 0.0f, 9.5f, 0.0f, 5, 0.0f, 77, 16},
        {16, 10.0f, 9.0f, 0.0f, 5, 0.0f, 77, 16},
        {17, 10.0f, 7.65f, 0.0f, 5, 0.0f, 77, 17},
        {17, 0.0f, 9.5f * 0.85f, 0.0f, 5, 0.0f, 77, 17},
        {18, 0.0f, 9.0f, 0.0f, 5, 0.0f, 77, 18},
        {19, 0.0f, 8.0f, -30.0f, 15, 0.0f, 77, 19},
        {20, 0.0f, 2.4f, -27.0f, 0, 0.0f, 135, 20},
        {21, 0.0f, 24.0f, -10.0f, 4, 0.0f, 90, 21},
        {30, 0.0f, 24.0f, -30.0f, 19, 0.0f, 135, 30},
        {31, 0.0f, 2.0f, -30.0f, 0, 0.0f, 135, 31},
        {32, 0.0f, 8.0f, -30.0f, 32, 0.0f, 77, 32},
        {0, 0.0f, 5.0f, -10.0f, 2, 0.0f, 135, 0},
        {7, 50.0f, 5.0f, -10.0f, 2, 0.0f, 135, 7},
        {25, 0.0f, 5.0f, -10.0f, 2, 0.0f, 135, 25},
    };
    for (const MarkerRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(row.kind) << " param " << row.param);
        CMorEffect& effect = LaunchWithParam(523, row.param);
        // Scripted after the launch, so that the count of draws at the end of the pass belongs to
        // MarkerLayer.
        ScriptRandom({77});
        CEffectPrim* prim = RunFirstFrame(effect, row.kind, "effect\\Tarot01.tga");
        ASSERT_NE(prim, nullptr);
        EXPECT_EQ(prim->m_primId, 82);
        EXPECT_EQ(prim->m_renderFlags, 5);
        EXPECT_EQ(prim->m_lifeTime, 200);
        EXPECT_EQ(prim->m_scale, 0.0f);
        EXPECT_EQ(TextureNames(*prim), std::vector<std::string>{"effect\\Tarot01.tga"});
        EXPECT_EQ(LayersOn(*prim), 1);
        const PrimLayer& layer = prim->m_layer[0];
        EXPECT_FLOAT_EQ(layer.fvalue, row.radius);
        // The height is kept in point[2].y, whereas x and z are kept in point[0]. For kind 1 it is
        // -4 - 30 = -34.
        EXPECT_EQ(layer.point[2].y, kMarkerTestY + row.lift);
        EXPECT_EQ(layer.bytes[2], row.segmentKind2);
        EXPECT_EQ(layer.values[10], row.segmentHeight10);
        EXPECT_EQ(layer.spin, row.arc);
        EXPECT_EQ(layer.bytes[4], row.segmentKind4);
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_EQ(layer.angle, 77);
        EXPECT_EQ(layer.point[0].x, 10.0f);
        EXPECT_EQ(layer.point[0].z, 20.0f);
        EXPECT_EQ(layer.bytes[0], 0);
        // The arc draws first when it is random, then the turn.
        EXPECT_EQ(RandomDraws(), row.arc == 77 ? 2u : 1u);
    }
}

TEST_F(MarkerTorchLayersTest, RandomArcIsDrawnBeforeTheTurn) {
    CMorEffect& effect = LaunchWithParam(693, 0.0f);
    // Two different answers are needed here: with 77 for both, as in the table test, swapping the
    // draws would go unnoticed.
    ScriptRandom({300, 40});
    CEffectPrim* prim = RunFirstFrame(effect, 14, "effect\\glow01.bmp");
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->m_layer[0].spin, 300);
    EXPECT_EQ(prim->m_layer[0].angle, 40);
}

// The status marks (kind 22) float by the offset of the owner's first clip.
TEST_F(MarkerTorchLayersTest, StatusMarkFloatsByTheOwnersClipOffset) {
    struct Case {
        int32_t clipY;  // -1: the owner has no action file
        float lift;
    };
    // With a clip the lift is 0.29 times its offset, minus 4: -100 gives -33 and 50 gives 10.5. An
    // offset of 0 does not follow this and gets -30, the same as an owner without an action file.
    const Case cases[] = {{-1, -30.0f}, {0, -30.0f}, {-100, -100.0f * 0.29f - 4.0f}, {50, 50.0f * 0.29f - 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipY);
        GivePlayerClipOffset(c.clipY);
        CMorEffect& effect = LaunchWithParam(788, 0.0f);
        CEffectPrim* prim = RunFirstFrame(effect, 22, "effect\\베놈_상태.bmp");
        ASSERT_NE(prim, nullptr);
        const PrimLayer& layer = prim->m_layer[0];
        EXPECT_FLOAT_EQ(layer.point[2].y, kMarkerTestY + c.lift);
        EXPECT_EQ(layer.fvalue, 4.0f);
        EXPECT_EQ(layer.bytes[2], 16);
        EXPECT_EQ(layer.spin, 135);
        EXPECT_EQ(layer.bytes[4], 22);
    }
}

TEST_F(MarkerTorchLayersTest, MarkerFollowsTheOwnerButLaunchesOnlyOnItsFirstFrame) {
    CMorEffect& effect = LaunchWithParam(554, 0.0f);
    // The same call is repeated over several frames, and the returned list names those on which a
    // prim appeared.
    const std::vector<int32_t> frames =
        LaunchFrames(effect, 0, 5, [&effect] { effect.MarkerLayer("effect\\freeze_a.bmp", 2); });
    EXPECT_EQ(frames, std::vector<int32_t>{0});
    // The owner moves after the launch. A later frame must take the new position into m_pos
    // without making a second prim.
    PlacePlayer(-7.0f, 0.0f, 3.0f);
    effect.m_stateCnt = 6;
    effect.MarkerLayer("effect\\freeze_a.bmp", 2);
    EXPECT_EQ(effect.m_pos.x, -7.0f);
    EXPECT_EQ(effect.GetPrimList().size(), 1u);
}

// Through the dispatch: the markers of a few ids with their textures.
TEST_F(MarkerTorchLayersTest, DispatchShowsTheMarkersOfTheirIds) {
    struct Case {
        int32_t effectId;
        std::vector<std::string> textures;  // of the markers, in order
        std::vector<uint8_t> kinds;
    };
    // Names are compared character by character, so the space in "glow12b .bmp", the "##" and the
    // missing folder of "pe_fur1_01.bmp" all matter. Order matters too: 700 makes its kinds as 12,
    // 13, 11, 10.
    const std::vector<Case> cases = {
        {348, {"effect\\thunder_center.bmp"}, {0}},
        {381, {"effect\\thunder_center.bmp"}, {0}},
        {536, {"effect\\Tarot14.tga"}, {1}},
        {902, {"pe_fur1_01.bmp"}, {1}},
        {676, {"effect\\blast_mine##clock.bmp"}, {1}},
        {702, {"effect\\glow12b .bmp"}, {14}},
        {700, {"effect\\구체12.bmp", "effect\\구체3.bmp", "effect\\구체14.bmp", "effect\\구체15.bmp"}, {12, 13, 11, 10}},
        {712, {"effect\\b.bmp", "effect\\glow03.bmp", "effect\\glow03.bmp"}, {18, 16, 17}},
        {940, {"effect\\얼음결정체1.tga"}, {22}},
        {1525, {"effect\\Buff_Prison.bmp"}, {31}},
        {1601, {"effect\\마법진1-3.bmp"}, {32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchWithParam(c.effectId, 0.0f);
        EXPECT_TRUE(effect.OnProcess());
        std::vector<std::string> textures;
        std::vector<uint8_t> kinds;
        for (const CEffectPrim* prim : effect.GetPrimList()) {
            // An effect may launch other prims on the same frame; only the markers are collected.
            if (prim->m_primId != 82) continue;
            textures.push_back(TextureNames(*prim).front());
            // The kind is read back from bytes[4], where the table test above expects it.
            kinds.push_back(prim->m_layer[0].bytes[4]);
        }
        EXPECT_EQ(textures, c.textures);
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(MarkerTorchLayersTest, SuccessAndFailureMarksPlayTheirSoundOnce) {
    // Makes one wave available to the test, so 610 is heard and 611 stays silent.
    HearWaves({"_heal_effect.wav"});
    for (const int32_t effectId : {610, 611}) {
        SCOPED_TRACE(effectId);
        CMorEffect& effect = LaunchWithParam(effectId, 0.0f);
        const std::vector<int32_t> sounds = SoundFrames(effect, 0, 3, [&effect] { EXPECT_TRUE(effect.OnProcess()); });
        // Only the success sound is in the client folder.
        EXPECT_EQ(sounds, effectId == 610 ? std::vector<int32_t>{0} : std::vector<int32_t>{});
        // One mark in total after all the frames run above, so later frames add none.
        ASSERT_EQ(effect.GetPrimList().size(), 1u);
        EXPECT_EQ(TextureNames(*effect.GetPrimList().back()).front(),
                  effectId == 610 ? "effect\\success.bmp" : "effect\\failed.bmp");
        // In the marker table the value 3 in this byte belongs to kind 3 alone.
        EXPECT_EQ(effect.GetPrimList().back()->m_layer[0].bytes[2], 3);
    }
}

// ---- Torches ----

TEST_F(MarkerTorchLayersTest, TorchKindsPickTheirFlamesAlphaAndRadius) {
    struct Case {
        int32_t effectId;
        uint8_t kind;
        std::vector<std::string> flames;
        int16_t alpha;
        float param;
        float radius;
    };
    // The parameter sets the radius directly when it is positive, as 35 does; 0 and -4 both fall
    // back to 20. The dust series has 9 pictures and an alpha of 100, the coloured flames 13 and
    // 130.
    const std::vector<Case> cases = {
        {689, 0, MarkerTestSeries("effect\\dust", 9), 100, 0.0f, 20.0f},
        {690, 1, MarkerTestSeries("effect\\torch_red", 13), 130, 35.0f, 35.0f},
        {691, 2, MarkerTestSeries("effect\\torch_green", 13), 130, -4.0f, 20.0f},
        {696, 3, MarkerTestSeries("effect\\torch_violet", 13), 130, 0.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchWithParam(c.effectId, c.param);
        // One answer is enough: the arc of a torch is fixed at 135, so the turn is the single
        // value drawn.
        ScriptRandom({250});
        const std::vector<int32_t> frames = LaunchFrames(effect, 0, 4, [&effect, &c] { effect.TorchLayer(c.kind); });
        EXPECT_EQ(frames, std::vector<int32_t>{0});
        ASSERT_EQ(effect.GetPrimList().size(), 1u);
        const CEffectPrim& prim = *effect.GetPrimList().back();
        EXPECT_EQ(prim.m_primId, 128);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_EQ(prim.m_lifeTime, 200);
        EXPECT_EQ(prim.m_scale, 0.0f);
        // The whole series goes to one prim, in order, rather than one prim per picture.
        EXPECT_EQ(TextureNames(prim), c.flames);
        EXPECT_EQ(LayersOn(prim), 1);
        const PrimLayer& layer = prim.m_layer[0];
        EXPECT_EQ(layer.alpha, c.alpha);
        EXPECT_EQ(layer.fvalue, c.radius);
        EXPECT_EQ(layer.point[2].y, kMarkerTestY - 10.0f);
        EXPECT_EQ(layer.bytes[2], 4);
        EXPECT_EQ(layer.spin, 135);
        EXPECT_EQ(layer.angle, 250);
        EXPECT_EQ(layer.point[0].x, 10.0f);
        EXPECT_EQ(layer.point[0].z, 20.0f);
        EXPECT_EQ(layer.bytes[4], c.kind);
        EXPECT_EQ(RandomDraws(), 1u);
    }
}

TEST_F(MarkerTorchLayersTest, TorchOfAnUnknownKindShowsNothing) {
    CMorEffect& effect = LaunchWithParam(689, 0.0f);
    // Puts the effect on its launching frame, so that the empty list is due to the kind and not to
    // the frame.
    effect.m_stateCnt = 0;
    // The first number past the known kinds 0 to 3.
    effect.TorchLayer(4);
    EXPECT_TRUE(effect.GetPrimList().empty());
}

TEST_F(MarkerTorchLayersTest, DispatchLightsTheTorchOfItsId) {
    CMorEffect& effect = LaunchWithParam(691, 0.0f);
    EXPECT_TRUE(effect.OnProcess());
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    EXPECT_EQ(effect.GetPrimList().back()->m_primId, 128);
    // Id 691 must reach kind 2, whose series is the green one in the table above.
    EXPECT_EQ(TextureNames(*effect.GetPrimList().back()), MarkerTestSeries("effect\\torch_green", 13));
}

}  // namespace

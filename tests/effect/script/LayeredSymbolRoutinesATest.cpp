/*
 * Checks what a group of CMorEffect routines put into the primitives they launch: the launch
 * frames, the primitive id, the textures and the starting values of the layers. Many tests place
 * the player, launch an effect, fix rand() with ScriptRandom, call one routine on frame 0 through
 * LaunchOne and compare the result with numbers worked out from the scripted draws. Others set the
 * frame counter by hand or step OnProcess, which picks the routine from the effect id. The
 * minimal-effect option sits in the client state that the tests share, so the fixture clears it
 * after each test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "3dlib/CTexture.h"
#include "SpriteScriptFixture.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using SymbolACall = std::function<void(CMorEffect&)>;

// LaunchAt fixes the place and length of an effect, and LaunchOne isolates the primitive that a
// single call adds to it.
class LayeredSymbolRoutinesATest : public spritescripttest::SpriteScriptTest {
protected:
    void TearDown() override {
        // The option lives outside the fixture, so a test that left it at 1 would change ring
        // heights and texture folders for the tests after it. TearDown also runs after a failed
        // ASSERT, so a test that stops halfway still clears it.
        GetClientState().m_minEffect = 0;
        SpriteScriptTest::TearDown();
    }

    // The effect `effectId` on the player, standing at (10, -4, 20), long enough for every routine.
    CMorEffect& LaunchAt(int32_t effectId) {
        // The player must stand in place before the launch, because the expected layer points are
        // worked out from this position, for example x 10, z 20 and heights counted from -4.
        PlacePlayer(10.0f, -4.0f, 20.0f);
        CMorEffect& effect = Launch(effectId);
        // The schedule test expects this same 300 as the life time of the primitives, and its last
        // frame, 110, stays well inside it.
        effect.m_duration = 300;
        return effect;
    }
    // Runs `call` on frame 0 and returns the one primitive it launched.
    CEffectPrim* LaunchOne(CMorEffect& effect, const SymbolACall& call) {
        // Counting first lets the helper work on an effect that already holds primitives: only the
        // growth matters, and the new one is read from the end of the list.
        const size_t before = effect.GetPrimList().size();
        // The routines choose their launch frames by this counter. A test for another frame, such
        // as 100 for LateRing, sets it itself and calls the routine directly.
        effect.m_stateCnt = 0;
        call(effect);
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot stand in a function that
        // returns a value. Callers get nullptr when the count is off and have to stop on it with
        // ASSERT_NE before they read a layer.
        EXPECT_EQ(effect.GetPrimList().size(), before + 1);
        return effect.GetPrimList().size() == before + 1 ? effect.GetPrimList().back() : nullptr;
    }
};

// ---- Launch schedules ----

struct SymbolASchedule {
    const char* name;
    int32_t effectId;
    // The arguments are bound inside the lambda, so one loop can run routines with different
    // signatures.
    SymbolACall call;
    std::vector<int32_t> frames;  // frames 0..110 on which one primitive is launched
    int32_t primId;
    std::vector<std::string> textures;
};

// Runs each routine over frames 0 to 110 of its own effect. The entry {0, 1, 2, 3} of GrowingRings
// means four primitives in all, and the single 100 of LateRing means that the frames before and
// after it must launch nothing.
TEST_F(LayeredSymbolRoutinesATest, EachRoutineLaunchesItsPrimitiveOnItsFrames) {
    const std::vector<SymbolASchedule> cases = {
        {"TextureRing", 726, [](CMorEffect& e) { e.TextureRing("effect\\freeze_a.bmp"); }, {0}, 131,
         {"effect\\freeze_a.bmp"}},
        {"WaterfallLayers", 559, [](CMorEffect& e) { e.WaterfallLayers(0, 1, 0); }, {0}, 79,
         {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"}},
        {"RandomTiltRing", 517, [](CMorEffect& e) { e.RandomTiltRing("effect\\white02.bmp"); }, {0}, 114,
         {"effect\\white02.bmp"}},
        {"TexturedDisc", 242, [](CMorEffect& e) { e.TexturedDisc("effect\\aaa copy.bmp", 1); }, {0}, 39,
         {"effect\\aaa copy.bmp"}},
        {"ArcBand", 783, [](CMorEffect& e) { e.ArcBand("effect\\slash01.tga", 8); }, {0}, 50,
         {"effect\\slash01.tga"}},
        {"FadingRing", 319, [](CMorEffect& e) { e.FadingRing("effect\\alpha_down.tga", 1); }, {0}, 64,
         {"effect\\alpha_down.tga"}},
        {"FloatingSymbol", 293, [](CMorEffect& e) { e.FloatingSymbol("effect\\kiss.bmp", 4); }, {0}, 47,
         {"effect\\kiss.bmp"}},
        {"SymbolPair", 283, [](CMorEffect& e) { e.SymbolPair("effect\\safeline.bmp", 0); }, {0}, 49,
         {"effect\\safeline.bmp"}},
        {"FourLayerSymbols", 292, [](CMorEffect& e) { e.FourLayerSymbols("effect\\magic_green.tga", 2); }, {0}, 48,
         {"effect\\magic_green.tga"}},
        {"GrowingRings", 939, [](CMorEffect& e) { e.GrowingRings("effect\\ring_blue.tga", 0); }, {0, 1, 2, 3}, 169,
         {"effect\\ring_blue.tga"}},
        {"TallRing", 620, [](CMorEffect& e) { e.TallRing("effect\\ring_blue.tga", 14); }, {0}, 36,
         {"effect\\ring_blue.tga"}},
        {"ThunderParticles", 665, [](CMorEffect& e) { e.ThunderParticles(); }, {0}, 127,
         {"effect\\썬더스톰파티클.tga"}},
        {"LateRing", 340, [](CMorEffect& e) { e.LateRing("effect\\white02.bmp"); }, {100}, 74,
         {"effect\\white02.bmp"}},
    };
    for (const SymbolASchedule& c : cases) {
        SCOPED_TRACE(c.name);
        // A new effect for each case, so that the list read below holds only what this routine
        // launched.
        CMorEffect& effect = LaunchAt(c.effectId);
        const std::vector<int32_t> frames = LaunchFrames(effect, 0, 110, [&] { c.call(effect); });
        EXPECT_EQ(frames, c.frames);
        const std::vector<CEffectPrim*> prims = Prims(effect);
        // One primitive per listed frame, so the two sizes must agree. The check is fatal because
        // prims.back() below needs a list that is not empty.
        ASSERT_EQ(prims.size(), c.frames.size());
        for (const CEffectPrim* prim : prims) {
            EXPECT_EQ(prim->m_primId, c.primId);
            EXPECT_EQ(prim->m_renderFlags, 5);
            EXPECT_EQ(prim->m_lifeTime, 300);
            EXPECT_EQ(TextureNames(*prim), c.textures);
        }
        // m_lastPrim has to follow the newest primitive: for GrowingRings that is the one from
        // frame 3, not the one from frame 0.
        EXPECT_EQ(effect.m_lastPrim, prims.back());
    }
}

// ---- Floating symbols ----

struct FloatingSymbolCase {
    int32_t effectId;
    const char* texture;
    uint8_t kind;
    int random;  // every rand() of the test gives this
    // The texture expected in the primitive. For kinds 2, 5 and 8 it depends on the draw: kind 2
    // shows melody_b.bmp for 7 and melody_a.bmp for 4.
    const char* shown;
    // Expected in fvalue of layer 0.
    float radius;
    // Expected in bytes[2]. It need not equal the kind: kinds 1 and 4 both give 2, kinds 5 and 6
    // both give 4.
    uint8_t segmentKind2;
    uint8_t segmentKind3;
    // Expected in values[9]; in this table only kind 4 sets it, to 10.
    float segmentHeight9;
    // Kind 2 turns on four layers, the other kinds in the table one.
    int32_t layersOn;
};

TEST_F(LayeredSymbolRoutinesATest, FloatingSymbolTakesItsTextureRadiusAndMotionByKind) {
    const FloatingSymbolCase cases[] = {
        {278, "effect\\zz.bmp", 1, 7, "effect\\zz.bmp", 5.0f, 2, 0, 0.0f, 1},
        {279, "effect\\pocket.bmp", 3, 7, "effect\\pocket.bmp", 3.0f, 3, 0, 0.0f, 1},
        {281, "", 2, 7, "effect\\melody_b.bmp", 3.0f, 2, 0, 0.0f, 4},
        {281, "", 2, 4, "effect\\melody_a.bmp", 3.0f, 2, 0, 0.0f, 4},
        {282, "effect\\twirl.bmp", 7, 7, "effect\\twirl.bmp", 3.0f, 7, 0, 0.0f, 1},
        {284, "", 5, 7, "effect\\블루젬스톤.bmp", 3.0f, 4, 0, 0.0f, 1},
        {284, "", 5, 5, "effect\\옐로우젬스톤.bmp", 3.0f, 4, 0, 0.0f, 1},
        {286, "effect\\melody_b.bmp", 0, 7, "effect\\melody_b.bmp", 3.0f, 2, 0, 0.0f, 1},
        {288, "", 8, 7, "effect\\spell_08.bmp", 3.0f, 2, 0, 0.0f, 1},
        {288, "", 8, 10, "effect\\spell_03.bmp", 3.0f, 2, 0, 0.0f, 1},
        {289, "effect\\idun_apple.bmp", 6, 7, "effect\\idun_apple.bmp", 8.0f, 4, 0, 0.0f, 1},
        {293, "effect\\kiss.bmp", 4, 7, "effect\\kiss.bmp", 15.0f, 2, 0, 10.0f, 1},
        {370, "effect\\cross_old.bmp", 9, 7, "effect\\cross_old.bmp", 1.5f, 9, 6, 0.0f, 1},
    };
    for (const FloatingSymbolCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effectId << " random " << c.random);
        // One scripted value repeats for every draw, so the expected texture and angle do not
        // depend on how many draws come before them.
        ScriptRandom({c.random});
        CMorEffect& effect = LaunchAt(c.effectId);
        const std::string texture = c.texture;
        const uint8_t kind = c.kind;
        CEffectPrim* prim = LaunchOne(effect, [&](CMorEffect& e) { e.FloatingSymbol(texture.c_str(), kind); });
        ASSERT_NE(prim, nullptr);
        // The symbol is chosen once: one texture for every layer.
        EXPECT_EQ(TextureNames(*prim), std::vector<std::string>{c.shown});
        EXPECT_EQ(prim->m_scale, 0.0f);
        EXPECT_EQ(LayersOn(*prim), c.layersOn);
        const PrimLayer& layer = prim->m_layer[0];
        EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
        EXPECT_EQ(layer.alpha, 200);
        // The draw is used as the angle itself: 7 gives 7 degrees. The modulo would matter only
        // for draws of 360 and more.
        EXPECT_EQ(layer.angle, c.random % 360);
        EXPECT_EQ(layer.spin, 45);
        EXPECT_EQ(layer.bytes[2], c.segmentKind2);
        EXPECT_EQ(layer.bytes[3], c.segmentKind3);
        EXPECT_EQ(layer.values[9], c.segmentHeight9);
        EXPECT_EQ(layer.point[0].x, 10.0f);
        EXPECT_EQ(layer.point[0].z, 20.0f);
        // Six less than the player's -4. A smaller y is higher up, the same direction in which
        // LateRing lifts its effect from -4 to -14.
        EXPECT_EQ(layer.point[2].y, -10.0f);
        // This holds for kind 2 as well: its layers 1 to 3 are on but start at alpha 0, while
        // layer 0 starts at 200.
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(prim->m_layer[k].alpha, 0);
    }
}

TEST_F(LayeredSymbolRoutinesATest, FloatingSymbolStaysPutAfterItsFirstFrameButFollowsTheOwner) {
    CMorEffect& effect = LaunchAt(286);
    // Frame 1 lies past the launch frame, yet the routine still takes over the owner's new place.
    // If it returned before that step, m_pos.x would still be 10 here.
    effect.m_stateCnt = 1;
    PlacePlayer(-3.0f, -1.0f, 7.0f);
    effect.FloatingSymbol("effect\\melody_b.bmp", 0);
    EXPECT_TRUE(effect.GetPrimList().empty());
    EXPECT_EQ(effect.m_pos.x, -3.0f);
    EXPECT_EQ(effect.m_pos.z, 7.0f);
}

// ---- Discs and rings ----

struct TexturedDiscCase {
    // Kind 7 has the same expected values as kind 1.
    uint8_t kind;
    float radius;
    int16_t alpha;
    float scale;
    int16_t angle;
    int16_t tilt;  // with every rand() giving 123
};

TEST_F(LayeredSymbolRoutinesATest, TexturedDiscSizeAndLookGoByKind) {
    const TexturedDiscCase cases[] = {
        {1, 7.0f, 100, 5.0f, 0, 123},    {2, 12.0f, 100, 5.0f, 0, 123},  {3, 10.0f, 250, 111.0f, 225, 123},
        {4, 12.0f, 200, 4.0f, 0, 123},   {10, 30.0f, 200, 10.0f, 0, 360}, {11, 28.0f, 200, 10.0f, 0, 360},
        {12, 20.0f, 200, 10.0f, 0, 360}, {7, 7.0f, 100, 5.0f, 0, 123},
    };
    // Scripted once for the whole table, so the draw counter runs on from case to case and each
    // case has to measure a difference.
    ScriptRandom({123});
    for (const TexturedDiscCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CMorEffect& effect = LaunchAt(242);
        // Read after LaunchAt, so that draws made during the launch are not charged to the
        // routine.
        const size_t drawsBefore = RandomDraws();
        CEffectPrim* prim = LaunchOne(effect, [&c](CMorEffect& e) { e.TexturedDisc("effect\\twirl.bmp", c.kind); });
        ASSERT_NE(prim, nullptr);
        const PrimLayer& layer = prim->m_layer[0];
        EXPECT_EQ(LayersOn(*prim), 1);
        EXPECT_EQ(layer.state, 1);
        EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
        EXPECT_EQ(layer.alpha, c.alpha);
        EXPECT_FLOAT_EQ(prim->m_scale, c.scale);
        EXPECT_EQ(layer.angle, c.angle);
        // Kinds 10, 11 and 12 hold a fixed 360, which the script of 123 cannot produce. The table
        // can therefore use 360 to mark the kinds that must leave rand() alone.
        EXPECT_EQ(layer.word, c.tilt);
        EXPECT_EQ(layer.values[0], -2.0f);
        // The kind is handed on to the primitive as a float in the layer.
        EXPECT_EQ(layer.values[4], static_cast<float>(c.kind));
        // The flat discs draw no tilt.
        EXPECT_EQ(RandomDraws() - drawsBefore, c.tilt == 360 ? 0u : 1u);
    }
}

// Effect 828 runs three discs through its case; only the folder of their
// textures follows the minimal-effect option.
TEST_F(LayeredSymbolRoutinesATest, MaelstromCaseMakesThreeDiscsInEitherMode) {
    // Indexed by the option: 0 takes the first folder, 1 the one below mineffect.
    const std::string folders[] = {"effect\\new_maelstrom\\new_maelstrom\\",
                                   "effect\\mineffect\\new_maelstrom\\new_maelstrom\\"};
    for (int32_t minimal = 0; minimal < 2; ++minimal) {
        SCOPED_TRACE(minimal);
        // Set before the first OnProcess, since the textures are chosen when the discs are
        // launched on that frame.
        GetClientState().m_minEffect = minimal;
        CMorEffect& effect = LaunchAt(828);
        EXPECT_TRUE(effect.OnProcess());
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 3u);
        const std::string folder = folders[minimal];
        const std::vector<std::string> textures = {folder + "mae_flare_00.bmp", folder + "mae_ring_00.tga",
                                                   folder + "mae_ring_01.tga"};
        // The radii that TexturedDisc gives kinds 10, 11 and 12, in launch order; the fixed tilt
        // of 360 below fits these kinds too.
        const float radii[] = {30.0f, 28.0f, 20.0f};
        for (size_t i = 0; i < prims.size(); ++i) {
            EXPECT_EQ(prims[i]->m_primId, 39);
            EXPECT_EQ(TextureNames(*prims[i]), std::vector<std::string>{textures[i]});
            EXPECT_FLOAT_EQ(prims[i]->m_layer[0].fvalue, radii[i]);
            EXPECT_EQ(prims[i]->m_layer[0].word, 360);
        }
        // Later frames add nothing.
        EXPECT_TRUE(effect.OnProcess());
        EXPECT_EQ(effect.GetPrimList().size(), 3u);
    }
}

TEST_F(LayeredSymbolRoutinesATest, ArcBandDrawsHeightTurnAlphaAndFadeInThatOrder) {
    CMorEffect& effect = LaunchAt(280);
    // Scripted after the launch, so the first value goes to the first draw of the routine. The
    // values differ, so a changed order shows: 3 ends up in size as 28, 100 in angle, 4 in alpha
    // as 46 and 200 in viewAngle.
    ScriptRandom({3, 100, 4, 200});
    CEffectPrim* prim = LaunchOne(effect, [](CMorEffect& e) { e.ArcBand("effect\\twirl.bmp", 8); });
    ASSERT_NE(prim, nullptr);
    const PrimLayer& layer = prim->m_layer[0];
    EXPECT_EQ(prim->m_scale, 8.0f);
    EXPECT_EQ(LayersOn(*prim), 1);
    EXPECT_EQ(layer.spin, 315);
    EXPECT_EQ(layer.size, 28.0f);
    EXPECT_EQ(layer.angle, 100);
    EXPECT_EQ(layer.alpha, 46);
    EXPECT_EQ(layer.word, 90);
    EXPECT_EQ(layer.viewAngle, 200);
    // ScriptRandom starts the draw count afresh, so the total can be compared without a reading
    // taken before the call.
    EXPECT_EQ(RandomDraws(), 4u);
}

TEST_F(LayeredSymbolRoutinesATest, RandomTiltRingDrawsTiltTurnAndSegmentKind) {
    CMorEffect& effect = LaunchAt(517);
    // The first draw becomes the tilt in word, the second the angle. The third picks the segment
    // kind and is reduced first: 40 % 31 = 9.
    ScriptRandom({10, 20, 40});
    CEffectPrim* prim = LaunchOne(effect, [](CMorEffect& e) { e.RandomTiltRing("effect\\white02.bmp"); });
    ASSERT_NE(prim, nullptr);
    const PrimLayer& layer = prim->m_layer[0];
    EXPECT_EQ(prim->m_scale, 5.0f);
    EXPECT_EQ(LayersOn(*prim), 1);
    EXPECT_FLOAT_EQ(layer.fvalue, 1.6f);
    EXPECT_EQ(layer.word, 10);
    EXPECT_EQ(layer.angle, 20);
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.values[0], -12.0f);
    EXPECT_EQ(layer.bytes[0], 40 % 31);
}

struct FadingRingCase {
    uint8_t kind;
    int32_t minimal;
    float height;
    int16_t alpha;
    // Expected in viewAngle of the layer.
    int16_t fadeFrame;
    float width;
    float extra;  // values[4], with every rand() giving 77
};

// Kind 0 runs in both modes: the option cuts its height from 50 to 10 and leaves the rest of the
// row alone. Kinds 1 and 4 share height, alpha, fade and width and part only in values[4], which
// is 27 for kind 4 when the draw is 77.
TEST_F(LayeredSymbolRoutinesATest, FadingRingHeightAlphaAndFadeGoByKind) {
    const FadingRingCase cases[] = {
        {0, 0, 50.0f, 30, 864, 5.0f, 0.0f},    {0, 1, 10.0f, 30, 864, 5.0f, 0.0f},
        {1, 0, 16.0f, 120, 1880, 2.5f, 0.0f},  {2, 0, 32.0f, 30, 29999, 2.5f, 0.0f},
        {4, 0, 16.0f, 120, 1880, 2.5f, 27.0f},
    };
    ScriptRandom({77});
    for (const FadingRingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " minimal " << c.minimal);
        // Written for each case, so the 1 of the second row does not carry over into the third.
        GetClientState().m_minEffect = c.minimal;
        CMorEffect& effect = LaunchAt(318);
        CEffectPrim* prim = LaunchOne(effect, [&c](CMorEffect& e) { e.FadingRing("effect\\ring_red.tga", c.kind); });
        ASSERT_NE(prim, nullptr);
        const PrimLayer& layer = prim->m_layer[0];
        EXPECT_EQ(prim->m_scale, 1.0f);
        EXPECT_EQ(LayersOn(*prim), 1);
        EXPECT_EQ(layer.spin, 77);
        EXPECT_EQ(layer.size, c.height);
        EXPECT_EQ(layer.alpha, c.alpha);
        EXPECT_EQ(layer.viewAngle, c.fadeFrame);
        EXPECT_EQ(layer.values[0], c.width);
        EXPECT_EQ(layer.values[1], c.width);
        EXPECT_EQ(layer.values[3], static_cast<float>(c.kind));
        EXPECT_EQ(layer.values[4], c.extra);
    }
}

TEST_F(LayeredSymbolRoutinesATest, WaterfallSheetsTakeTheirShapeAndTextureSet) {
    struct Case {
        uint8_t shape;
        uint8_t set;
        // Size of the first of the four sheets; height3 is that of the last. Shape 0 falls from 80
        // to 41, while shape 10 has 0 at both ends.
        float height0;
        float height3;
        int16_t alpha;
        uint8_t segmentKind1;
        // The third texture of the set.
        const char* texture;
    };
    const Case cases[] = {
        {0, 0, 80.0f, 41.0f, 120, 1, "effect\\waterfall13.tga"},
        {1, 1, 30.0f, 12.0f, 120, 1, "effect\\waterfall33.tga"},
        {10, 10, 0.0f, 0.0f, 70, 10, "effect\\alpha_down.tga"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        CMorEffect& effect = LaunchAt(711);
        CEffectPrim* prim = LaunchOne(effect, [&c](CMorEffect& e) { e.WaterfallLayers(1, c.shape, c.set); });
        ASSERT_NE(prim, nullptr);
        // Fatal, because the next check reads the third texture by index.
        ASSERT_EQ(prim->m_numTexture, 3);
        EXPECT_EQ(TextureNames(*prim)[2], c.texture);
        EXPECT_EQ(LayersOn(*prim), 4);
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prim->m_layer[k];
            EXPECT_EQ(layer.alpha, c.alpha);
            EXPECT_EQ(layer.bytes[0], 1);
            EXPECT_EQ(layer.bytes[1], c.segmentKind1);
            EXPECT_EQ(layer.bytes[2], 10);
            // The sheets lie one unit apart, from 36 for layer 0 to 39 for layer 3.
            EXPECT_EQ(layer.fvalue, 36.0f + static_cast<float>(k));
            // Gives -1, -0.75, -0.5 and -0.25. Floats hold quarter steps exactly, so a plain
            // EXPECT_EQ is enough.
            EXPECT_EQ(layer.point[0].z, 0.25f * static_cast<float>(k) - 1.0f);
            EXPECT_EQ(layer.values[19], 760.0f);
            EXPECT_EQ(layer.values[20], 0.0f);
        }
        EXPECT_EQ(prim->m_layer[0].size, c.height0);
        EXPECT_EQ(prim->m_layer[3].size, c.height3);
    }
    // No set of that number: nothing to show.
    CMorEffect& effect = LaunchAt(557);
    // Called directly and not through LaunchOne, which reports a failure when no primitive is
    // added.
    effect.m_stateCnt = 0;
    effect.WaterfallLayers(0, 0, 5);
    EXPECT_TRUE(effect.GetPrimList().empty());
}

TEST_F(LayeredSymbolRoutinesATest, SymbolPairFloatsOneOrTwoSymbols) {
    // With 13 for every draw, both layers of the pair get frame 13 % 11 = 2 and radius 5 + 13 % 6
    // = 6.
    ScriptRandom({13});
    CMorEffect& effect = LaunchAt(283);
    CEffectPrim* pair = LaunchOne(effect, [](CMorEffect& e) { e.SymbolPair("effect\\safeline.bmp", 0); });
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(LayersOn(*pair), 2);
    for (size_t k = 0; k < 2; ++k) {
        const PrimLayer& layer = pair->m_layer[k];
        EXPECT_EQ(layer.frame, 13 % 11);
        EXPECT_EQ(layer.fvalue, 5.0f + static_cast<float>(13 % 6));
        // The player's own height. The single symbol further down hangs five higher, at -9.
        EXPECT_EQ(layer.point[2].y, -4.0f);
        EXPECT_EQ(layer.point[0].x, 10.0f);
        EXPECT_EQ(layer.point[0].z, 20.0f);
        EXPECT_EQ(layer.spin, 45);
        EXPECT_EQ(layer.bytes[1], 0);
        EXPECT_EQ(layer.bytes[2], 2);
    }
    CMorEffect& single = LaunchAt(283);
    CEffectPrim* one = LaunchOne(single, [](CMorEffect& e) { e.SymbolPair("effect\\safeline.bmp", 1); });
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(LayersOn(*one), 1);
    // 3 + 1.3 = 4.3. The product with 0.1 is rounded, which is why this radius is compared with a
    // float tolerance and the whole number above is not.
    EXPECT_FLOAT_EQ(one->m_layer[0].fvalue, 3.0f + 0.1f * 13.0f);
    EXPECT_EQ(one->m_layer[0].point[2].y, -9.0f);
    EXPECT_EQ(one->m_layer[0].bytes[1], 1);
}

// Layers 0 and 3 stand for the four. Kind 0 moves from a drawn offset to the centre; kinds 1 and 4
// move from their start to the mirrored point, for example from (6, 0) to (-6, 0).
TEST_F(LayeredSymbolRoutinesATest, FourLayerSymbolsDriftByKind) {
    // Per layer: the arc, then the offsets.
    struct Case {
        uint8_t kind;
        int16_t alpha;
        // Kind 4 turns on only two layers, though layer 3 still receives its kind and its points.
        int32_t layersOn;
        // Starts are compared with point[2] and ends with point[0]. They are offsets, so the
        // player's 10 and 20 do not appear in them.
        C3dVector start0;
        C3dVector end0;
        C3dVector start3;
        C3dVector end3;
    };
    const Case cases[] = {
        {0, 15, 4, {5.0f - 20.0f, 0.0f, 33.0f - 20.0f}, {0.0f, 0.0f, 0.0f}, {33.0f - 20.0f, 0.0f, 5.0f - 20.0f}, {}},
        {1, 50, 4, {5.0f - 3.0f, 0.0f, -3.0f}, {-2.0f, 0.0f, 3.0f}, {-3.0f, 0.0f, 5.0f - 3.0f}, {3.0f, 0.0f, -2.0f}},
        {4, 100, 2, {6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CMorEffect& effect = LaunchAt(277);
        // Restarted for each kind, so that layer 0 always gets 33 as its spin. For kind 0 an
        // offset is the draw minus 20: layer 0 starts at (5 - 20, 33 - 20) = (-15, 13). Three
        // draws per layer later, layer 3 meets the two values the other way round and starts at
        // (13, -15).
        ScriptRandom({33, 5});
        CEffectPrim* prim =
            LaunchOne(effect, [&c](CMorEffect& e) { e.FourLayerSymbols("effect\\ring_blue.tga", c.kind); });
        ASSERT_NE(prim, nullptr);
        EXPECT_EQ(prim->m_scale, 0.0f);
        EXPECT_EQ(LayersOn(*prim), c.layersOn);
        EXPECT_EQ(prim->m_layer[0].spin, 33);
        EXPECT_EQ(prim->m_layer[0].alpha, c.alpha);
        EXPECT_EQ(prim->m_layer[3].values[0], static_cast<float>(c.kind));
        // Compares the ground plane only; y is left out.
        const auto expectPoint = [](const C3dVector& got, const C3dVector& wanted) {
            EXPECT_EQ(got.x, wanted.x);
            EXPECT_EQ(got.z, wanted.z);
        };
        expectPoint(prim->m_layer[0].point[2], c.start0);
        expectPoint(prim->m_layer[0].point[0], c.end0);
        expectPoint(prim->m_layer[3].point[2], c.start3);
        expectPoint(prim->m_layer[3].point[0], c.end3);
    }
}

TEST_F(LayeredSymbolRoutinesATest, GrowingRingsWidenWithTheFrame) {
    CMorEffect& effect = LaunchAt(939);
    ScriptRandom({250, 30, 20});  // per layer: the turn, the alpha and the wobble
    // Set by hand, because LaunchOne would put the counter back to 0 and the radii below belong to
    // frame 2.
    effect.m_stateCnt = 2;
    effect.GrowingRings("effect\\ring_blue.tga", 3);
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    const CEffectPrim& prim = *effect.GetPrimList().back();
    EXPECT_EQ(prim.m_scale, 3.0f);
    EXPECT_EQ(LayersOn(prim), 4);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const PrimLayer& layer = prim.m_layer[k];
        // 4.5, 5, 5.5 and 6 for layers 0 to 3.
        const float radius = 4.0f + 0.5f * static_cast<float>(k + 1);
        EXPECT_EQ(layer.spin, 360);
        EXPECT_EQ(layer.size, 15.0f + static_cast<float>(k));
        EXPECT_EQ(layer.angle, 250);
        EXPECT_EQ(layer.alpha, 30);
        EXPECT_EQ(layer.point[1].x, radius);
        // The draw of 20 becomes a wobble of 2, taken off in even layers and added in odd ones,
        // which gives 2.5, 7, 3.5 and 8.
        EXPECT_FLOAT_EQ(layer.fvalue, k % 2 == 0 ? radius - 2.0f : radius + 2.0f);
        EXPECT_EQ(layer.word, 80);
    }
}

// Through the case of 939: one ring a frame while the effect lasts, at most four.
TEST_F(LayeredSymbolRoutinesATest, GrowingRingsEffectShorterThanFourFramesMakesFewerRings) {
    // 3 ends the effect one frame before the fourth ring; 10 leaves room for all four and for
    // frames that must add none.
    for (const int32_t duration : {3, 10}) {
        SCOPED_TRACE(duration);
        CMorEffect& effect = LaunchAt(939);
        effect.m_duration = duration;
        // Counts frames only to bound the loop: an effect that never reported its end would
        // otherwise hang the test instead of failing it.
        int32_t frames = 0;
        while (effect.OnProcess()) ASSERT_LT(++frames, 20);
        EXPECT_EQ(effect.GetPrimList().size(), duration < 4 ? 3u : 4u);
    }
}

TEST_F(LayeredSymbolRoutinesATest, TallRingIsOneClosedWall) {
    CMorEffect& effect = LaunchAt(239);
    // The draws go through unchanged, 321 as the angle and 45 as the alpha.
    ScriptRandom({321, 45});
    CEffectPrim* prim = LaunchOne(effect, [](CMorEffect& e) { e.TallRing("effect\\ring_red.tga", 0); });
    ASSERT_NE(prim, nullptr);
    const PrimLayer& layer = prim->m_layer[0];
    EXPECT_EQ(LayersOn(*prim), 1);
    EXPECT_EQ(prim->m_scale, 0.0f);
    EXPECT_EQ(layer.spin, 360);
    EXPECT_EQ(layer.size, 15.0f);
    EXPECT_EQ(layer.angle, 321);
    EXPECT_EQ(layer.alpha, 45);
    EXPECT_FLOAT_EQ(layer.fvalue, 2.6f);
    EXPECT_EQ(layer.word, 80);
}

// The single layer is on from the first frame although its alpha is 0, so state and visibility
// have to be checked apart.
TEST_F(LayeredSymbolRoutinesATest, TextureRingStartsUnseenWithItsFourthSegmentKindSet) {
    CMorEffect& effect = LaunchAt(726);
    CEffectPrim* prim = LaunchOne(effect, [](CMorEffect& e) { e.TextureRing("effect\\freeze_a.bmp"); });
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(LayersOn(*prim), 1);
    EXPECT_EQ(prim->m_scale, 0.0f);
    EXPECT_EQ(prim->m_layer[0].fvalue, 24.0f);
    EXPECT_EQ(prim->m_layer[0].alpha, 0);
    EXPECT_EQ(prim->m_layer[0].bytes[4], 1);
    EXPECT_EQ(prim->m_layer[0].bytes[0], 0);
}

TEST_F(LayeredSymbolRoutinesATest, ThunderParticlesRiseToTheMessageHeight) {
    struct Case {
        float param;
        float height;
        // The whole part of the height kept in one byte: 30.5 gives 30, and 300 wraps to 300 - 256
        // = 44.
        uint8_t count;
    };
    // 0 and 1 both fall back to a height of 50, while 30.5 and 300 are used as given.
    const Case cases[] = {{0.0f, 50.0f, 50}, {1.0f, 50.0f, 50}, {30.5f, 30.5f, 30}, {300.0f, 300.0f, 300 % 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        CMorEffect& effect = LaunchAt(665);
        // The field holds an int32_t, so the float is passed as its bit pattern. An ordinary
        // conversion would turn 30.5 into the integer 30, whose bits read as a float are close to
        // zero.
        effect.m_auxValue[0] = std::bit_cast<int32_t>(c.param);
        CEffectPrim* prim = LaunchOne(effect, [](CMorEffect& e) { e.ThunderParticles(); });
        ASSERT_NE(prim, nullptr);
        EXPECT_EQ(LayersOn(*prim), 4);
        const PrimLayer& layer = prim->m_layer[0];
        // Counted from 0 and not from the player's -4, so a height of 50 gives exactly -50.
        EXPECT_EQ(layer.point[2].y, -c.height);
        EXPECT_EQ(layer.bytes[4], c.count);
        EXPECT_EQ(layer.bytes[2], 2);
        EXPECT_EQ(layer.values[1], 1.0f);
        EXPECT_EQ(layer.fvalue, 1.0f);
        for (const PrimLayer& any : prim->m_layer) EXPECT_EQ(any.alpha, 0);
    }
}

TEST_F(LayeredSymbolRoutinesATest, LateRingRaisesTheEffectByTen) {
    CMorEffect& effect = LaunchAt(340);
    // LateRing launches on frame 100, so the counter is set here and LaunchOne, which starts at 0,
    // is not used.
    effect.m_stateCnt = 100;
    effect.LateRing("effect\\white02.bmp");
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    const CEffectPrim& prim = *effect.GetPrimList().back();
    // The player's -4 less 10. The effect itself is moved, not just the primitive.
    EXPECT_EQ(effect.m_pos.y, -14.0f);
    EXPECT_EQ(prim.m_layer[0].fvalue, 8.0f);
    EXPECT_EQ(prim.m_layer[0].spin, 360);
    EXPECT_EQ(LayersOn(prim), 1);
}

// Effect 441 through its case: the casting sound once, then the stronger and the fainter blue spell ring.
TEST_F(LayeredSymbolRoutinesATest, BlueCastingCirclesSoundAndRaiseTwoSpellRings) {
    HearWaves({"effect\\EF_BeginSpell.wav"});
    CMorEffect& effect = LaunchAt(441);
    // Runs frames 0 to 3, so the two primitives counted below also show that frames 1 to 3
    // launched no more.
    const std::vector<int32_t> sounds = SoundFrames(effect, 0, 3, [&effect] { effect.BlueCastingCircles(); });
    EXPECT_EQ(sounds, std::vector<int32_t>{0});
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 2u);
    for (const CEffectPrim* prim : prims) {
        EXPECT_EQ(prim->m_primId, 30);
        EXPECT_EQ(TextureNames(*prim), std::vector<std::string>{"effect\\ring_blue.tga"});
        EXPECT_EQ(prim->m_layer[0].viewAngle, 5);
    }
    // The order of the list counts here: the stronger ring has to be launched first.
    EXPECT_GT(prims[0]->m_layer[0].alpha, prims[1]->m_layer[0].alpha);
}

// The real dispatch of a few ids: one primitive of the routine on the first frame.
TEST_F(LayeredSymbolRoutinesATest, DispatchRunsTheRoutinesOfTheirIds) {
    struct Case {
        int32_t effectId;
        int32_t primId;
        const char* texture;
    };
    const Case cases[] = {
        {726, 131, "effect\\freeze_a.bmp"}, {558, 79, "effect\\waterfall11.tga"}, {517, 114, "effect\\white02.bmp"},
        {404, 39, "effect\\spiderweb.tga"}, {285, 50, "effect\\twirl.bmp"},      {405, 64, "effect\\ring_white.tga"},
        {674, 47, "effect\\curse.bmp"},     {283, 49, "effect\\safeline.bmp"},   {294, 48, "effect\\safeline.bmp"},
        {241, 36, "effect\\magic_green.tga"}, {665, 127, "effect\\썬더스톰파티클.tga"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchAt(c.effectId);
        // OnProcess finds the routine from the effect id, so this covers the arguments that the
        // real case passes, such as the texture.
        EXPECT_TRUE(effect.OnProcess());
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_FALSE(prims.empty());
        // Only the front of the list is compared, so an id may launch further primitives on the
        // same frame.
        EXPECT_EQ(prims.front()->m_primId, c.primId);
        EXPECT_EQ(TextureNames(*prims.front()).front(), c.texture);
    }
}

}  // namespace

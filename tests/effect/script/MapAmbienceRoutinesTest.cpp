/*
 * Checks how CMorEffect::MapAmbience surrounds the player with clouds, fog and stars. The tests
 * either run a launched effect through OnProcess, to count the clouds its id asks for, or call
 * MapAmbience directly with a kind. A call on a launching frame adds one prim 33, whose layers are
 * then compared with worked values. The player's position, the world name in the mode and the
 * scripted rand() answers all feed the result, so they are set before the call.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

class MapAmbienceRoutinesTest : public spritescripttest::SpriteScriptTest {};

struct AmbienceScheduleCase {
    int32_t effectId;
    size_t primsOnFrameZero;
};

// Each map effect makes all its clouds on frame 0, one per call of the routine.
TEST_F(MapAmbienceRoutinesTest, EachMapEffectMakesItsCloudsOnFrameZero) {
    // Pairs of effect id and cloud count. One call makes one cloud, so 1115 with 160 stands for
    // 160 calls on frame 0.
    const AmbienceScheduleCase cases[] = {{229, 40}, {230, 60},  {233, 40},   {515, 80},
                                          {516, 80}, {592, 80},  {697, 80},   {698, 80},
                                          {945, 65}, {1045, 30}, {1115, 160}, {1145, 65}};
    for (const AmbienceScheduleCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = Launch(c.effectId);
        effect.OnProcess();
        const std::vector<CEffectPrim*> prims = Prims(effect);
        EXPECT_EQ(prims.size(), c.primsOnFrameZero);
        for (const CEffectPrim* prim : prims) EXPECT_EQ(prim->m_primId, 33);
        // The second frame must add nothing: effect 229 still has its 40 clouds afterwards.
        effect.OnProcess();
        EXPECT_EQ(Prims(effect).size(), c.primsOnFrameZero);
        // Emptying the world is followed by a new player, because the next pass launches its
        // effect on one.
        m_world.ClearObjects();
        m_world.CreatePlayer();
    }
}

TEST_F(MapAmbienceRoutinesTest, TheCloudsOfTheFourKindsOfEffect1115ComeInTurn) {
    CMorEffect& effect = Launch(1115);
    effect.OnProcess();
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 160u);
    // values[7] of a layer holds the kind: cloud 0 shows 11, cloud 3 shows 14 and cloud 4 shows 11
    // again, which makes 40 clouds of each kind.
    for (size_t i = 0; i < prims.size(); ++i)
        EXPECT_FLOAT_EQ(prims[i]->m_layer[0].values[7], static_cast<float>(11 + i % 4)) << i;
}

TEST_F(MapAmbienceRoutinesTest, TheRestartMarkerMakesTheCloudsAgainAndRunsForever) {
    CMorEffect& effect = Launch(229);
    // One frame short of the duration checked below. Reaching it puts the counter back to 0 and
    // makes a cloud within the same call, so the effect does not run out.
    effect.m_stateCnt = 99999998;
    effect.MapAmbience(0);
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.m_duration, 99999999);
    EXPECT_EQ(Prims(effect).size(), 1u);
    // On an ordinary frame the count stays at 1, so a call alone is not enough to make a cloud.
    effect.m_stateCnt = 5;
    effect.MapAmbience(0);
    EXPECT_EQ(Prims(effect).size(), 1u);
}

TEST_F(MapAmbienceRoutinesTest, TheCloudsStandAroundThePlayer) {
    PlacePlayer(100.0f, -200.0f, 50.0f);
    CMorEffect& effect = Launch(229);
    // A place away from the player, so the checks pass only if MapAmbience itself moves m_pos to
    // the player.
    effect.m_pos = C3dVector{-7.0f, 3.0f, 9.0f};
    ScriptRandom({7});
    effect.MapAmbience(2);
    EXPECT_FLOAT_EQ(effect.m_pos.x, 100.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.y, -200.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, 50.0f);
}

// The values of one cloud layer by kind, with every rand() answering `random`.
struct AmbienceLayerCase {
    int32_t kind;
    int random;
    const char* map;
    std::vector<std::string> textures;
    C3dVector offset;  // before the player's x and z are added
    float radius;
    uint8_t scheme;
    // Number of rand() calls for one cloud. One call more or fewer would shift the later values of
    // a scripted sequence.
    size_t draws;
};

TEST_F(MapAmbienceRoutinesTest, EachKindPlacesItsCloudsAndPicksItsLook) {
    const std::vector<std::string> stars = {"effect\\star01.bmp", "effect\\star02.bmp", "effect\\star03.bmp",
                                            "effect\\star04.bmp", "effect\\star05.bmp", "effect\\star06.bmp"};
    // For kind 0 a draw of 7 gives x = 7 - 150 = -143 and y = 7 - 125 = -118. For kind 1 the side
    // changes with the draw: 7 gives 25 + 7 = 32, but 8 gives -(25 + 8) = -33, while y is 40 plus
    // the draw.
    const AmbienceLayerCase cases[] = {
        // Low fog: 115 to 125 above the ground (negative y is up), spread up to 150 each way.
        {0, 7, "", {"effect\\cloud1.tga", "", ""}, {-143.0f, -118.0f, -143.0f}, 37.0f, 0, 41},
        {1, 7, "", {"effect\\cloud1.tga", "", ""}, {32.0f, 47.0f, 32.0f}, 37.0f, 0, 49},
        {1, 8, "", {"effect\\cloud2.tga", "", ""}, {-33.0f, 48.0f, -33.0f}, 38.0f, 0, 49},
        {2, 7, "", {"effect\\cloud1.tga", "", ""}, {-143.0f, 7.0f, -143.0f}, 37.0f, 0, 41},
        // Fog on the ground (none here: height 0), 20 to 24 below it.
        {3, 7, "", {"effect\\fog2.tga", "", ""}, {-143.0f, -22.0f, -143.0f}, 42.0f, 12, 41},
        {4, 9, "", {"effect\\cloud4.tga", "", ""}, {34.0f, 49.0f, 34.0f}, 39.0f, 0, 49},
        {5, 7, "", {"effect\\cloud1.tga", "", ""}, {-143.0f, 27.0f, -143.0f}, 37.0f, 14, 41},
        {7, 7, "", {"effect\\cloud1.tga", "", ""}, {32.0f, 47.0f, 32.0f}, 37.0f, 16, 49},
        {8, 7, "", {"effect\\cloud1.tga", "", ""}, {32.0f, 47.0f, 32.0f}, 37.0f, 17, 49},
        // Stars: six textures, higher up, twice as far on the wide star map.
        {9, 251, "", stars, {76.0f, 81.0f, 76.0f}, 41.0f, 23, 48},
        {9, 251, "ecl_fild01.rsw", stars, {276.0f, 81.0f, 276.0f}, 41.0f, 23, 48},
        {15, 251, "", stars, {76.0f, 81.0f, 76.0f}, 41.0f, 25, 48},
        {11, 7, "", {"effect\\cloud1.tga", "", ""}, {32.0f, 47.0f, 32.0f}, 37.0f, 14, 49},
        {12, 7, "", {"effect\\cloud1.tga", "", ""}, {32.0f, 47.0f, 32.0f}, 37.0f, 16, 49},
        {13, 7, "", {"effect\\cloud1.tga", "", ""}, {32.0f, 47.0f, 32.0f}, 37.0f, 17, 49},
        {14, 7, "", {"effect\\cloud1.tga", "", ""}, {32.0f, 47.0f, 32.0f}, 37.0f, 24, 49},
    };
    PlacePlayer(100.0f, -200.0f, 50.0f);
    for (const AmbienceLayerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.map);
        // Set on every pass, because m_mode outlives it and the row after the star map would
        // otherwise still see that map's name.
        m_mode.SetWorldName(c.map);
        CMorEffect& effect = Launch(229);
        // Scripted after Launch, so that the count of draws below covers the MapAmbience call.
        ScriptRandom({c.random});
        effect.MapAmbience(c.kind);
        EXPECT_EQ(RandomDraws(), c.draws);
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& prim = *prims[0];
        EXPECT_EQ(prim.m_primId, 33);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_EQ(prim.m_lifeTime, effect.m_duration);
        EXPECT_EQ(TextureNames(prim), c.textures);
        EXPECT_EQ(prim.m_numTexture, static_cast<int32_t>(c.textures.size()));
        for (const PrimLayer& layer : prim.m_layer) {
            EXPECT_EQ(layer.state, 1);
            EXPECT_EQ(layer.frame, 0);
            EXPECT_FLOAT_EQ(layer.values[7], static_cast<float>(c.kind));
            EXPECT_EQ(layer.spin, 45);
            EXPECT_EQ(layer.alpha, 0);
            EXPECT_EQ(layer.bytes[0], 0);
            // A draw of 7 gives 307 and one of 251 gives 351.
            EXPECT_EQ(layer.angle, 300 + c.random % 200);
            EXPECT_FLOAT_EQ(layer.point[0].x, 100.0f + c.offset.x);
            // Unlike x and z, the height does not include the player's: he stands at -200, yet
            // kind 1 with a draw of 7 is expected at 47.
            EXPECT_FLOAT_EQ(layer.point[0].y, c.offset.y);
            EXPECT_FLOAT_EQ(layer.point[0].z, 50.0f + c.offset.z);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(layer.values[i], static_cast<float>(c.random % 360));
            EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
            EXPECT_FLOAT_EQ(layer.values[8], static_cast<float>(c.random % 360));
            EXPECT_EQ(layer.bytes[2], c.scheme);
        }
    }
}

TEST_F(MapAmbienceRoutinesTest, TheLowFogWaitsWhenThePlayerStandsAboveIt) {
    // The heights lie on both sides of the -152 kept in values[6]. The comparison is strict: -152
    // itself leaves the layer at frame 0, while -151 already gives 300.
    for (const float height : {-200.0f, -152.0f, -151.0f, 0.0f}) {
        SCOPED_TRACE(height);
        PlacePlayer(0.0f, height, 0.0f);
        CMorEffect& effect = Launch(229);
        effect.MapAmbience(0);
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 1u);
        for (const PrimLayer& layer : prims[0]->m_layer) {
            EXPECT_FLOAT_EQ(layer.values[6], -152.0f);
            EXPECT_EQ(layer.frame, height > -152.0f ? 300 : 0);
        }
        // Other kinds never wait.
        effect.MapAmbience(1);
        // The counter is still 0 after the direct call above, so this one adds a second prim,
        // found at the back of the list.
        EXPECT_EQ(Prims(effect).back()->m_layer[0].frame, 0);
    }
}

}  // namespace

/*
 * Checks three effects whose particles circle a point: coins with lights, stance orbs and
 * collected souls. A test sets a count where the effect takes one, calls Init to build the
 * particles, advances them with Update and reads angles, places, alpha and textures back. Some
 * tests go on through Render and DrawFrame and search the resulting quads. Order matters: Init
 * acts on the count, so a changed count takes hold at the next Init. The last test runs the same
 * effects through the manager, with an owner that moves and then leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CPc.h"
#include "effect/CEffectMgr.h"
#include "effect/CParticle.h"
#include "effect/CRichsCoinEffect.h"
#include "effect/CSoulCollectEffect.h"
#include "effect/CSunStanceEffect.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

// The effects stand at (0, 0, 100) with the player at the origin.
class OrbitingParticleTest : public MapEffectTest {
protected:
    static constexpr float kOrbitingZ = 100.0f;

    // Id and place are set before Init because Init builds from them: the stance picks its
    // textures by id. A coin or soul count has to be set before this call too, or Init builds
    // nothing.
    template <typename Effect>
    static void Start(Effect& effect, int32_t effectId) {
        effect.m_effectId = effectId;
        effect.m_pos = C3dVector{0.0f, 0.0f, kOrbitingZ};
        effect.Init();
    }
    // The argument stays 0, yet the effects still move: motion goes by the number of Update calls,
    // so `count` is the number of steps.
    static void Steps(CEffect& effect, int32_t count) {
        for (int32_t step = 0; step < count; ++step) effect.Update(0);
    }
    // The slot holds the bits of a float, so they are reinterpreted; a numeric conversion would
    // turn the bit pattern into a huge, meaningless angle.
    static float OrbitAngle(const CParticle& particle) { return std::bit_cast<float>(particle.userData[3]); }
    static float Radians(float degrees) { return degrees / 180.0f * kPi; }
    // A point on a ring of `radius` at `angle` radians, 10 units above the effect.
    static void ExpectOnRing(const CParticle& particle, float angle, float radius) {
        // Sine goes to x and cosine to z, so angle 0 is the point farthest along z: radius 7 gives
        // (0, -10, 107). Up is negative y. The ring's centre is fixed at x 0, so this does not fit
        // an effect that has been moved.
        EXPECT_NEAR(particle.pos.x, std::sin(angle) * radius, 1e-3f);
        EXPECT_FLOAT_EQ(particle.pos.y, -10.0f);
        EXPECT_NEAR(particle.pos.z, kOrbitingZ + std::cos(angle) * radius, 1e-3f);
    }
    // The drawn quad whose first vertex lies at `expected`.
    static const DrawnQuad* FindOrbitingQuad(const std::vector<DrawnQuad>& drawn,
                                             const mapeffecttest::ScreenVertex& expected) {
        // Searching by place keeps the tests free of any assumption about the order in which quads
        // are drawn.
        const auto found = std::find_if(drawn.begin(), drawn.end(), [&expected](const DrawnQuad& quad) {
            return std::fabs(quad.vertices[0].x - expected.x) < 0.01f &&
                   std::fabs(quad.vertices[0].y - expected.y) < 0.01f;
        });
        // The pointer leads into `drawn`, so that vector must outlive it. Null means no quad
        // matched, which callers must check before use.
        return found != drawn.end() ? &*found : nullptr;
    }
};

// ---- Coins ----

TEST_F(OrbitingParticleTest, RichsCoinBuildsCoinsAndLightsForItsCount) {
    struct RichsCoinCase {
        int32_t count;
        std::vector<float> coinDegrees;
        std::vector<float> lightDegrees;
    };
    // Up to five coins share the circle evenly, 360 / count degrees apart. What exceeds five
    // becomes lights, 72 degrees apart and not wrapped at a full turn: with 20, the last light is
    // number 14, at 14 * 72 = 1008 degrees.
    const RichsCoinCase cases[] = {
        {0, {}, {}},
        {3, {0.0f, 120.0f, 240.0f}, {}},
        {5, {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}, {}},
        {8, {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}, {0.0f, 72.0f, 144.0f}},
        // A hostile count is taken as 20: five coins and fifteen lights.
        {30000,
         {0.0f, 72.0f, 144.0f, 216.0f, 288.0f},
         {0, 72, 144, 216, 288, 360, 432, 504, 576, 648, 720, 792, 864, 936, 1008}},
        {-4, {}, {}},
    };
    for (const RichsCoinCase& c : cases) {
        SCOPED_TRACE(c.count);
        CRichsCoinEffect coins;
        coins.SetCoinCount(c.count);
        Start(coins, 1135);
        // These two checks must stop the test on failure, as the loops below index the particles
        // by the expected sizes.
        ASSERT_EQ(coins.GetCoins().size(), c.coinDegrees.size());
        ASSERT_EQ(coins.GetLights().size(), c.lightDegrees.size());
        for (size_t k = 0; k < c.coinDegrees.size(); ++k) {
            const CParticle& coin = *coins.GetCoins()[k];
            // Angles start 10 radians back. The second of three coins stands at 120 degrees, or
            // 2.0944 radians, so its stored angle is -7.9056.
            EXPECT_NEAR(OrbitAngle(coin), Radians(c.coinDegrees[k]) - 10.0f, 1e-5f);
            EXPECT_EQ(TextureName(&coin), "effect\\rl_richs_coin_b\\rcoin1.bmp");
            EXPECT_FLOAT_EQ(coin.scale, 1.0f);
            EXPECT_EQ(coin.alpha, 255);
        }
        for (size_t j = 0; j < c.lightDegrees.size(); ++j) {
            const CParticle& light = *coins.GetLights()[j];
            // The tolerance is wider than for the coins because the angles reach 1008 degrees,
            // about 17.59 radians, where float rounding is coarser.
            EXPECT_NEAR(OrbitAngle(light), Radians(c.lightDegrees[j]) - 10.0f, 1e-4f);
            EXPECT_EQ(TextureName(&light), "effect\\rl_richs_coin_b\\light.bmp");
            EXPECT_FLOAT_EQ(light.scale, 1.5f);
            // Init already writes the scale into the matrix, before any Update. The z entry stays
            // 1, since the scale applies within the quad's plane.
            EXPECT_FLOAT_EQ(light.matrix.m[0][0], 1.5f);
            EXPECT_FLOAT_EQ(light.matrix.m[2][2], 1.0f);
            EXPECT_EQ(light.alpha, 70);
        }
        coins.Release();
    }
}

TEST_F(OrbitingParticleTest, RichsCoinPictureFollowsTheAngleSeenFromTheCamera) {
    struct CoinPictureCase {
        float degrees;
        float yaw;
        int32_t picture;
    };
    // int(m / 36) mod 5 + 1 of m = angle - yaw brought into 0..360.
    const CoinPictureCase cases[] = {
        {10.0f, 0.0f, 1},  {40.0f, 0.0f, 2},  {179.0f, 0.0f, 5},  {181.0f, 0.0f, 1},  {300.0f, 0.0f, 4},
        {10.0f, 20.0f, 5}, {400.0f, 0.0f, 2}, {-572.1f, 0.0f, 5}, {100.0f, 90.0f, 1}, {-200.0f, 0.0f, 5},
    };
    // The five pictures run through twice in a full turn. 181 degrees gives int(5.03) = 5, mod 5 =
    // 0, so picture 1 again; 10 degrees at yaw 20 is -10, brought to 350, and int(9.7) = 9 mod 5 =
    // 4 gives picture 5.
    for (const CoinPictureCase& c : cases) {
        // The units differ: the angle goes in as radians, the yaw as degrees.
        EXPECT_EQ(CRichsCoinEffect::CoinPicture(Radians(c.degrees), c.yaw), c.picture)
            << c.degrees << " at yaw " << c.yaw;
    }
}

TEST_F(OrbitingParticleTest, RichsCoinCirclesTenUnitsUpAndIsDrawnWithItsPicture) {
    CRichsCoinEffect coins;
    // Six is the smallest count with both kinds of particle: five coins and one light.
    coins.SetCoinCount(6);
    Start(coins, 1135);
    Steps(coins, 1);
    const CParticle& coin = *coins.GetCoins()[0];
    // One step adds 0.015 radians to the starting angle.
    const float angle = -10.0f + 0.015f;
    ExpectOnRing(coin, angle, 7.0f);
    // The first light starts at 0 degrees like the first coin and turns at the same rate, so the
    // two share one place.
    ExpectOnRing(*coins.GetLights()[0], angle, 7.0f);
    // -9.985 radians are -572.1 degrees, 147.9 once brought into 0..360: picture int(4.1) + 1.
    EXPECT_EQ(TextureName(&coin), "effect\\rl_richs_coin_b\\rcoin5.bmp");
    EXPECT_EQ(coin.age, 1);
    // A light keeps its texture while the coins change theirs with the angle.
    EXPECT_EQ(TextureName(coins.GetLights()[0]), "effect\\rl_richs_coin_b\\light.bmp");

    coins.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 6u);
    // The coin: a unit quad facing the camera at its place, with its picture.
    const DrawnQuad* quad =
        FindOrbitingQuad(drawn, Projected(coin.pos.x - 1.0f, coin.pos.y + 1.0f, coin.pos.z + 1.0f));
    ASSERT_NE(quad, nullptr);
    // The first light stands at the same place as this coin, so the texture confirms that the quad
    // found is the coin's.
    EXPECT_EQ(quad->textureId, TextureId(coin.texture));
    EXPECT_EQ(quad->srcBlend, 5u);
    EXPECT_EQ(quad->destBlend, 2u);
    // Vertices 0 and 3 are opposite corners, so together they fix both the place and the size of
    // the quad.
    ExpectScreenVertex(quad->vertices[0], Projected(coin.pos.x - 1.0f, coin.pos.y + 1.0f, coin.pos.z + 1.0f));
    ExpectScreenVertex(quad->vertices[3], Projected(coin.pos.x + 1.0f, coin.pos.y - 1.0f, coin.pos.z + 1.0f));
    coins.Release();
}

// ---- Sun stance ----

TEST_F(OrbitingParticleTest, SunStanceOrbsByIdCircleAtRadiusEight) {
    struct SunStanceCase {
        int32_t effectId;
        const char* textures[3];
    };
    // The first three ids give one look to all three orbs; 1217 gives one orb of each look, in
    // this order.
    const SunStanceCase cases[] = {
        {1214, {"sun_stance", "sun_stance", "sun_stance"}},
        {1215, {"lunar_stance", "lunar_stance", "lunar_stance"}},
        {1216, {"star_stance", "star_stance", "star_stance"}},
        {1217, {"sun_stance", "lunar_stance", "star_stance"}},
    };
    for (const SunStanceCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CSunStanceEffect stance;
        Start(stance, c.effectId);
        // Exactly three are required, since the loop below indexes the three expected textures by
        // orb.
        ASSERT_EQ(stance.GetOrbs().size(), 3u);
        int32_t i = 0;
        for (const CParticle* orb : stance.GetOrbs()) {
            EXPECT_EQ(TextureName(orb), std::string("effect\\sun_stance\\") + c.textures[i] + ".tga");
            EXPECT_FLOAT_EQ(orb->scale, 3.0f);
            EXPECT_EQ(orb->effectId, c.effectId);
            ++i;
        }
        stance.Release();
    }

    CSunStanceEffect stance;
    Start(stance, 1217);
    Steps(stance, 2);
    int32_t i = 0;
    for (const CParticle* orb : stance.GetOrbs()) {
        SCOPED_TRACE(i);
        // The orbs are a third of a turn apart (2.0943947 radians) and advance 0.02 a step, so
        // after two steps orb 1 is at 2.1343947. Unlike the coins they start with no offset.
        ExpectOnRing(*orb, static_cast<float>(i) * 2.0943947f + 0.04f, 8.0f);
        // Scale 3 and the camera pitch (0 here).
        EXPECT_FLOAT_EQ(orb->matrix.m[0][0], 3.0f);
        EXPECT_FLOAT_EQ(orb->matrix.m[1][1], 3.0f);
        // With z unscaled, the drawn corners below lie 1 unit beyond the orb in z, not 3.
        EXPECT_FLOAT_EQ(orb->matrix.m[2][2], 1.0f);
        ++i;
    }
    stance.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 3u);
    const CParticle& first = *stance.GetOrbs().front();
    // Corners scaled by 3, facing the camera at the orb's place.
    const DrawnQuad* quad =
        FindOrbitingQuad(drawn, Projected(first.pos.x - 3.0f, first.pos.y + 3.0f, first.pos.z + 1.0f));
    ASSERT_NE(quad, nullptr);
    ExpectScreenVertex(quad->vertices[3],
                       Projected(first.pos.x + 3.0f, first.pos.y - 3.0f, first.pos.z + 1.0f));
    stance.Release();
}

// ---- Soul collection ----

TEST_F(OrbitingParticleTest, SoulCollectAddsAndRemovesWholeSoulsToMatchTheCount) {
    CSoulCollectEffect souls;
    Start(souls, 1225);  // no count given: nothing
    EXPECT_TRUE(souls.GetSouls().empty());
    // Init can be called again on a live effect: it compares the souls it holds with the count and
    // adds or removes the difference.
    souls.m_param = 3;
    souls.Init();
    // A soul is two neighbouring particles, the outer (subIndex 0) followed by the inner (subIndex
    // 1), so three souls make six.
    ASSERT_EQ(souls.GetSouls().size(), 6u);
    std::vector<int32_t> numbers;
    std::vector<int32_t> parts;
    for (const CParticle* particle : souls.GetSouls()) {
        numbers.push_back(particle->index);
        parts.push_back(particle->subIndex);
        EXPECT_EQ(particle->alpha, 0);
        EXPECT_FLOAT_EQ(particle->depthBias, particle->subIndex == 0 ? 0.00001f : 0.00002f);
        EXPECT_EQ(TextureName(particle), "effect\\soul_collect\\soul_collect.bmp");
    }
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(parts, (std::vector<int32_t>{0, 1, 0, 1, 0, 1}));

    // 3 -> 7 keeps the old souls (and their fade) and adds numbers 3 to 6.
    Steps(souls, 1);
    // The step before this raised alpha from 0 to 2. The same pointer and the same alpha after the
    // next Init show that the soul was kept and not rebuilt.
    const CParticle* firstSoul = souls.GetSouls().front();
    souls.m_param = 7;
    souls.Init();
    ASSERT_EQ(souls.GetSouls().size(), 14u);
    EXPECT_EQ(souls.GetSouls().front(), firstSoul);
    EXPECT_EQ(firstSoul->alpha, 2);
    EXPECT_EQ(souls.GetSouls().back()->index, 6);

    // 7 -> 2 removes five souls from the back.
    souls.m_param = 2;
    // Five souls are ten particles: 14 - 10 leaves four, and the last soul is number 1.
    souls.Init();
    ASSERT_EQ(souls.GetSouls().size(), 4u);
    EXPECT_EQ(souls.GetSouls().back()->index, 1);

    // A hostile count is taken as 20 souls; 0 removes them all.
    souls.m_param = 30000;
    souls.Init();
    EXPECT_EQ(souls.GetSoulCount(), 20);
    souls.m_param = 0;
    souls.Init();
    EXPECT_TRUE(souls.GetSouls().empty());
    Steps(souls, 1);  // nothing to place, no division by a zero count
    souls.Release();
}

TEST_F(OrbitingParticleTest, SoulCollectShowsTheLastFiveSoulsInTheirGroupsLook) {
    CSoulCollectEffect souls;
    souls.m_param = 7;
    Start(souls, 1225);
    Steps(souls, 1);
    // Expected look of a soul's outer particle after one step; the loop derives the inner one from
    // it.
    struct SoulLook {
        int32_t alpha;
        float scale;
        uint32_t rgb;
        float degrees;  // on the circle, spin 0 in the first step
    };
    // Souls 0 and 1 are hidden; 2 to 4 (group 0) small and green; 5 and 6 (group 1) larger;
    // places k mod 5 at 72 degrees apart. Inner particles: half the size and white.
    const SoulLook outer[7] = {{0, 1.0f, 0xFFFFFFu, 0.0f},   {0, 1.0f, 0xFFFFFFu, 0.0f},
                               {2, 2.0f, 0x00FF00u, 144.0f}, {2, 2.0f, 0x00FF00u, 216.0f},
                               {2, 2.0f, 0x00FF00u, 288.0f}, {2, 3.5f, 0x00FF00u, 0.0f},
                               {2, 3.5f, 0x00FF00u, 72.0f}};
    for (const CParticle* particle : souls.GetSouls()) {
        const SoulLook& look = outer[particle->index];
        // The trace number joins soul and part: 41 is the inner particle of soul 4.
        SCOPED_TRACE(particle->index * 10 + particle->subIndex);
        EXPECT_EQ(particle->alpha, look.alpha);
        // For a hidden soul just the alpha is checked; the other values in its row are
        // placeholders.
        if (look.alpha == 0) continue;
        const bool inner = particle->subIndex == 1;
        EXPECT_FLOAT_EQ(particle->scale, inner ? look.scale * 0.5f : look.scale);
        EXPECT_EQ(particle->GetArgb() & 0xFFFFFFu, inner ? 0xFFFFFFu : look.rgb);
        ExpectOnRing(*particle, Radians(look.degrees), 10.0f);
        // Scale, upside down, camera pitch 0.
        EXPECT_NEAR(particle->matrix.m[0][0], -particle->scale, 1e-5f);
        // Negating both x and y is a half turn within the quad's plane, not a mirror image. For
        // the outer particle of soul 5 both entries are -3.5.
        EXPECT_NEAR(particle->matrix.m[1][1], -particle->scale, 1e-5f);
    }
    // The step places the souls with the old spin and then adds half a degree, which is why the
    // places above match spin 0.
    EXPECT_FLOAT_EQ(souls.GetSpin(), 0.5f);

    // Hidden particles are not drawn: ten of fourteen.
    souls.Render();
    EXPECT_EQ(DrawFrame().size(), 10u);
    souls.Release();
}

TEST_F(OrbitingParticleTest, SoulCollectFadesInSpacesFewSoulsEvenlyAndLaterGroupsTurnRed) {
    CSoulCollectEffect souls;
    souls.m_param = 2;
    Start(souls, 1225);
    Steps(souls, 1);
    // Two souls: 180 degrees apart.
    ExpectOnRing(*souls.GetSouls().front(), 0.0f, 10.0f);
    // The last particle is the inner one of soul 1; both parts of a soul share a place, so either
    // can stand for it.
    ExpectOnRing(*souls.GetSouls().back(), kPi, 10.0f);
    // The outer particle of a group-0 soul stops at 150, the inner at 255.
    Steps(souls, 80);
    // Alpha rises by 2 a step: 81 steps would give 162, so the limit of 150 has taken hold.
    EXPECT_EQ(souls.GetSouls().front()->alpha, 150);
    // 131 steps in all would give 262, past the inner particle's limit of 255.
    Steps(souls, 50);
    EXPECT_EQ((*std::next(souls.GetSouls().begin()))->alpha, 255);

    // Six souls: number 0 hidden, the others 72 degrees apart; 5 is group 1.
    souls.m_param = 6;
    souls.Init();
    Steps(souls, 1);
    // Soul 0 stood at 150 and drops to 0 in a single step once it is no longer among the last
    // five; there is no fade out.
    EXPECT_EQ(souls.GetSouls().front()->alpha, 0);

    // Group 2 (souls 10 to 14) is red and full bright, group 3 larger still.
    souls.m_param = 20;
    souls.Init();
    // 200 steps of 2 are more than enough to bring the newly added visible souls to full alpha.
    Steps(souls, 200);
    const CParticle* last = souls.GetSouls().back();  // inner of soul 19
    const CParticle* lastOuter = *std::prev(souls.GetSouls().end(), 2);
    EXPECT_EQ(lastOuter->index, 19);
    EXPECT_FLOAT_EQ(lastOuter->scale, 5.5f);
    // The top byte is the alpha: 255 here, so the limit of 150 seen on group 0's outer particles
    // does not apply to this group.
    EXPECT_EQ(lastOuter->GetArgb(), 0xFFFF0000u);
    EXPECT_FLOAT_EQ(last->scale, 2.75f);
    // Two particles per soul put the outer one of soul 12 at position 24. With 20 souls, numbers
    // 15 to 19 are the visible ones.
    const CParticle* group2 = *std::next(souls.GetSouls().begin(), 2 * 12);
    EXPECT_EQ(group2->index, 12);
    EXPECT_EQ(group2->alpha, 0);  // hidden behind the last five

    souls.Release();
}

TEST_F(OrbitingParticleTest, SoulCollectSpinWrapsAfterAFullTurn) {
    CSoulCollectEffect souls;
    Start(souls, 1225);
    // 720 steps of 0.5 make exactly 360, which is still kept; the wrap shows in the step after.
    // Halves add up without rounding error, and the spin advances even though there are no souls.
    Steps(souls, 720);
    EXPECT_FLOAT_EQ(souls.GetSpin(), 360.0f);
    Steps(souls, 1);
    EXPECT_FLOAT_EQ(souls.GetSpin(), 0.5f);
}

// ---- Through the manager and the count packets' wiring ----

TEST_F(OrbitingParticleTest, LaunchedThroughTheManagerTheyFollowTheOwnerAndDraw) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    constexpr int32_t kOrbitingOwnerId = 7402;
    auto* owner = new CPc();
    // This id is what ties the effects to the actor: the launches below name it, and it must be in
    // the world by the time they are processed.
    owner->m_id = kOrbitingOwnerId;
    owner->m_pos = C3dVector{0.0f, 0.0f, kOrbitingZ};
    m_world.AddActor(owner);

    // As the count handler does: launch (nothing built), set the count, Init again.
    auto* coins = dynamic_cast<CRichsCoinEffect*>(
        manager.LaunchEffect(kOrbitingOwnerId, 1135, 0.0f, 0.0f, kOrbitingZ, 0, -1, false));
    // The cast yields null both for a failed launch and for an effect of another class, so this
    // also checks that the id leads to the right class.
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->GetCoins().empty());
    coins->SetCoinCount(2);
    coins->Init();
    auto* souls = dynamic_cast<CSoulCollectEffect*>(
        manager.LaunchEffect(kOrbitingOwnerId, 1225, 0.0f, 0.0f, kOrbitingZ, 0, -1, false));
    ASSERT_NE(souls, nullptr);
    souls->m_param = 1;
    souls->Init();
    auto* stance = dynamic_cast<CSunStanceEffect*>(
        manager.LaunchEffect(kOrbitingOwnerId, 1216, 0.0f, 0.0f, kOrbitingZ, 0, -1, false));
    ASSERT_NE(stance, nullptr);
    // The stance takes no count, so the launch alone has built its orbs and no second Init is
    // needed.
    EXPECT_EQ(stance->m_effectId, 1216);

    owner->m_pos = C3dVector{5.0f, 0.0f, kOrbitingZ};
    // One pass both moves the effects to the owner and advances them a step, hence 0.02 for the
    // orbs and 0.015 for the coins below.
    manager.ProcessAll();
    // The effect follows its owner: the ring is centred on the owner's new place.
    const CParticle& orb = *stance->GetOrbs().front();
    EXPECT_NEAR(orb.pos.x, 5.0f + std::sin(0.02f) * 8.0f, 1e-3f);
    EXPECT_NEAR(orb.pos.z, kOrbitingZ + std::cos(0.02f) * 8.0f, 1e-3f);
    EXPECT_NEAR(coins->GetCoins()[0]->pos.x, 5.0f + std::sin(-10.0f + 0.015f) * 7.0f, 1e-3f);
    manager.RenderAll();
    // Two coins without lights, one soul of two particles, and three orbs.
    EXPECT_EQ(DrawFrame().size(), 2u + 2u + 3u);

    // The owner leaves: all three end.
    m_world.RemoveActor(kOrbitingOwnerId);
    manager.ProcessAll();
    // Processing notices that the owner is gone and ends the effects; the flush then removes them.
    // The checks go by id, as the pointers taken above must no longer be used.
    manager.FlushDeletes();
    EXPECT_EQ(manager.FindEffect(kOrbitingOwnerId, 1135), nullptr);
    EXPECT_EQ(manager.FindEffect(kOrbitingOwnerId, 1225), nullptr);
    EXPECT_EQ(manager.FindEffect(kOrbitingOwnerId, 1216), nullptr);
    CEffectMgr::DestroyInstance();
}

}  // namespace

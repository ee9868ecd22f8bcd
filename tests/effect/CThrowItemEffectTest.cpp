#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "effect/CEffectMgr.h"
#include "effect/CParticle.h"
#include "effect/CThrowItemEffect.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kThrowItemTestRadiansPerDegree = 3.14159265358979 / 180.0;
constexpr int32_t kThrowItemTestOwnerId = 500;
constexpr int32_t kThrowItemTestTargetId = 501;

double ThrowItemTestCos(double degrees) { return std::cos(degrees * kThrowItemTestRadiansPerDegree); }
double ThrowItemTestSin(double degrees) { return std::sin(degrees * kThrowItemTestRadiansPerDegree); }

// The process-wide effect manager for one test.
struct ThrowItemTestManagerScope {
    ThrowItemTestManagerScope() { CEffectMgr::CreateInstance(); }
    ~ThrowItemTestManagerScope() { CEffectMgr::DestroyInstance(); }
    ThrowItemTestManagerScope(const ThrowItemTestManagerScope&) = delete;
    ThrowItemTestManagerScope& operator=(const ThrowItemTestManagerScope&) = delete;
};

// Thrown items from (0, 0, 100), made as the manager makes them (owner,
// target, position, id, Init, PlaySound) and stepped with Update.
class ThrowItemEffectTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_owner = new CGameActor;
        m_owner->m_id = kThrowItemTestOwnerId;
        m_owner->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_world.AddActor(m_owner);
    }

    // Aimed at `target`; without `hasTarget` the effect has no target id and
    // keeps the position it is given.
    std::unique_ptr<CThrowItemEffect> MakeThrow(int32_t effectId, const C3dVector& target,
                                                bool hasTarget = true) const {
        auto effect = std::make_unique<CThrowItemEffect>();
        effect->SetOwner(kThrowItemTestOwnerId);
        effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        effect->m_targetPos = target;
        effect->m_targetId = hasTarget ? kThrowItemTestTargetId : 0;
        effect->m_effectId = effectId;
        effect->Init();
        effect->PlaySound();
        return effect;
    }
    static void Run(CThrowItemEffect& effect, int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) effect.Update(0);
    }
    static const CParticle& Quad(const CThrowItemEffect& effect, size_t index) {
        return *effect.GetParticles()[index];
    }
    static void ExpectTranslation(const CParticle& particle, double x, double y, double z) {
        EXPECT_NEAR(particle.matrix.m[3][0], x, 1e-3);
        EXPECT_NEAR(particle.matrix.m[3][1], y, 1e-3);
        EXPECT_NEAR(particle.matrix.m[3][2], z, 1e-3);
    }
    static bool AllFinite(const std::vector<DrawnQuad>& drawn) {
        for (const DrawnQuad& quad : drawn) {
            for (const TLVERTEX& vertex : quad.vertices) {
                if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.rhw))
                    return false;
            }
        }
        return true;
    }

    CGameActor* m_owner = nullptr;
};

struct ThrowItemSetUpCase {
    int32_t effectId;
    std::string texture;
    uint32_t rgb;
    float scale;
    float angle;
    float speed;
    int32_t duration;
    float arcHeight;
    int32_t startDelay;
    int32_t steps;  // flight frames for 50 units
    size_t particles;
};

TEST_F(ThrowItemEffectTest, EachIdSetsUpItsItemsLookAndFlight) {
    // A target 50 units along +x: potions and bottles fly at 50 / 25 = 2,
    // so steps is 26 (26 x 2 > 50); knives at 3 take 17, speed 1.5 takes 34.
    const std::vector<ThrowItemSetUpCase> cases = {
        {298, "유저인터페이스\\item\\빈병.bmp", 0x87FF87, 1.5f, 0, 2.0f, 300, 30, 0, 26, 4},
        {299, "유저인터페이스\\item\\빈포션병.bmp", 0xFF8787, 1.5f, 0, 2.0f, 300, 30, 0, 26, 4},
        {308, "유저인터페이스\\item\\돌.bmp", 0xFFFFFF, 1.0f, 0, 2.0f, 300, 10, 0, 26, 4},
        {539, "유저인터페이스\\item\\화염병.bmp", 0xFFFFFF, 1.5f, 0, 2.0f, 300, 1, 5, 26, 4},
        {541, "유저인터페이스\\item\\버서크포션.bmp", 0xFF8787, 1.5f, 0, 2.0f, 300, 30, 0, 26, 4},
        {600, "유저인터페이스\\item\\베넘나이프.bmp", 0xFFC8FF, 2.0f, 330, 3.0f, 200, 1, 0, 17, 4},
        {613, "유저인터페이스\\item\\수리검.bmp", 0xFFC8FF, 2.0f, 330, 3.0f, 200, 1, 0, 17, 4},
        {614, "유저인터페이스\\item\\쿠나이_독.bmp", 0xFFC8FF, 2.0f, 330, 3.0f, 200, 1, 0, 17, 4},
        {615, "유저인터페이스\\item\\풍마_열화.bmp", 0xFFC8FF, 2.0f, 330, 3.0f, 200, 1, 0, 17, 4},
        {616, "effect\\coin_a.bmp", 0xFFC8FF, 2.0f, 330, 3.0f, 200, 1, 0, 17, 4},
        {914, "유저인터페이스\\item\\폭탄버섯포자.bmp", 0xFF8787, 1.5f, 0, 2.0f, 300, 30, 0, 26, 4},
        {980, "유저인터페이스\\item\\염산병.bmp", 0xFFFFFF, 1.5f, 0, 2.0f, 300, 1, 10, 26, 4},
        {981, "유저인터페이스\\item\\쿠나이_독.bmp", 0xFFC8FF, 3.0f, 330, 1.5f, 200, 1, 0, 34, 32},
        {982, "effect\\coin_a.bmp", 0xFFC800, 2.5f, 330, 2.0f, 200, 10, 0, 26, 40},
        // The fire kunai keeps its own icon and flies the knife look at speed 1.
        {983, "유저인터페이스\\item\\쿠나이_화.bmp", 0xFFC8FF, 2.0f, 330, 1.0f, 200, 1, 0, 51, 4},
    };
    for (const ThrowItemSetUpCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        std::unique_ptr<CThrowItemEffect> effect = MakeThrow(c.effectId, C3dVector{50.0f, 0.0f, 100.0f});
        EXPECT_EQ(effect->m_duration, c.duration);
        EXPECT_FLOAT_EQ(effect->GetArcHeight(), c.arcHeight);
        EXPECT_EQ(effect->GetStartDelay(), c.startDelay);
        EXPECT_EQ(effect->GetSteps(), c.steps);
        ASSERT_EQ(effect->GetParticles().size(), c.particles);
        for (size_t i = 0; i < c.particles; ++i) {
            const CParticle& quad = Quad(*effect, i);
            EXPECT_EQ(quad.effectId, c.effectId);
            EXPECT_EQ(quad.type, 1);
            EXPECT_EQ(quad.index, static_cast<int32_t>(i % 4));
            EXPECT_EQ(quad.subIndex, static_cast<int32_t>(i / 4));
            EXPECT_EQ(quad.renderFlags, 5);
            EXPECT_EQ(TextureName(&quad), c.texture);
            EXPECT_EQ(quad.GetArgb(), 0xFF000000u | c.rgb);
            EXPECT_FLOAT_EQ(quad.scale, c.scale);
            EXPECT_FLOAT_EQ(quad.angle, c.angle);
            EXPECT_FLOAT_EQ(quad.speed, c.speed);
            EXPECT_EQ(quad.destBlend, 6);
            // Items start 8 above the thrower.
            EXPECT_FLOAT_EQ(quad.offset.x, 0.0f);
            EXPECT_FLOAT_EQ(quad.offset.y, -8.0f);
            EXPECT_FLOAT_EQ(quad.offset.z, 100.0f);
            EXPECT_EQ(std::bit_cast<float>(quad.userData[CThrowItemEffect::kDistanceSlot]), 50.0f);
        }
    }
}

struct ThrowItemPotionCase {
    int32_t extraValue;
    uint32_t rgb;
    int32_t destBlend;
};

TEST_F(ThrowItemEffectTest, PotionsAreTintedByTheirColourKind) {
    const std::vector<ThrowItemPotionCase> cases = {
        {-1, 0xFF8787, 6}, {1, 0xFF8787, 6}, {2, 0xFFCD87, 6}, {3, 0xFFFF87, 6}, {4, 0xFFFFFF, 6},
        {5, 0x8787FF, 6},  {6, 0xFFFFFF, 2}, {7, 0xFFFFFF, 6}, {0, 0xFFFFFF, 6},
    };
    for (const ThrowItemPotionCase& c : cases) {
        SCOPED_TRACE(c.extraValue);
        auto effect = std::make_unique<CThrowItemEffect>();
        effect->m_effectId = 299;
        effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        effect->m_targetPos = C3dVector{50.0f, 0.0f, 100.0f};
        effect->m_extraValue = c.extraValue;
        effect->Init();
        for (const CParticle* quad : effect->GetParticles()) {
            EXPECT_EQ(quad->GetArgb() & 0xFFFFFFu, c.rgb);
            EXPECT_EQ(quad->destBlend, c.destBlend);
        }
    }
}

struct ThrowItemStoneCase {
    int32_t updates;
    float leadX;  // offset x of the leading quad
    double lift;
    float angle;
    int32_t alpha[4];
};

TEST_F(ThrowItemEffectTest, StoneFliesItsArcSpinsAndFadesWhereItLands) {
    // Effect 308 thrown 20 units along +x: speed 2 gives steps 11, so it
    // moves while frameCount is 0 to 11 (11 / 11 <= 1.05, 12 / 11 is not),
    // lifted by sin(trunc(180 f / 11)) x 10, and turns 45 degrees a frame.
    std::unique_ptr<CThrowItemEffect> stone = MakeThrow(308, C3dVector{20.0f, 0.0f, 100.0f});
    ASSERT_EQ(stone->GetSteps(), 11);
    const std::vector<ThrowItemStoneCase> cases = {
        {1, 2.0f, 0.0, 45.0f, {255, 105, 80, 55}},
        {7, 14.0f, ThrowItemTestSin(98) * 10.0, 315.0f, {255, 105, 80, 55}},  // frame 6: the peak, 9.9
        {8, 16.0f, ThrowItemTestSin(114) * 10.0, 0.0f, {255, 105, 80, 55}},
        {12, 24.0f, ThrowItemTestSin(180) * 10.0, 180.0f, {255, 105, 80, 55}},
        // Landed: the leader loses 20 a frame, each copy takes the one before less 150 or 25, then 20.
        {13, 24.0f, 0.0, 225.0f, {235, 65, 20, 0}},
        {14, 24.0f, 0.0, 270.0f, {215, 45, 0, 0}},
        {24, 24.0f, 0.0, 0.0f, {15, 0, 0, 0}},
        {25, 24.0f, 0.0, 45.0f, {0, 0, 0, 0}},
    };
    int32_t done = 0;
    for (const ThrowItemStoneCase& c : cases) {
        SCOPED_TRACE(c.updates);
        Run(*stone, c.updates - done);
        done = c.updates;
        const CParticle& lead = Quad(*stone, 0);
        EXPECT_FLOAT_EQ(lead.offset.x, c.leadX);
        EXPECT_FLOAT_EQ(lead.offset.y, -8.0f);
        EXPECT_FLOAT_EQ(lead.angle, c.angle);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(Quad(*stone, k).alpha, c.alpha[k]) << k;
        if (c.alpha[0] > 0) ExpectTranslation(lead, c.leadX, -8.0 - c.lift, 100.0);
        // Each copy stands one step further along while the stone flies, and on the same point after.
        const bool flying = c.updates <= 12;
        for (size_t k = 1; k < 4; ++k) {
            EXPECT_FLOAT_EQ(Quad(*stone, k).offset.x,
                            c.leadX + (flying ? 2.0f * static_cast<float>(k) : 0.0f))
                << k;
            EXPECT_FLOAT_EQ(Quad(*stone, k).angle, c.angle) << k;
        }
    }
    // Faded out: the matrix stays where the last visible frame left it.
    const CParticle& lead = Quad(*stone, 0);
    ExpectTranslation(lead, 24.0, -8.0, 100.0);
    EXPECT_NEAR(lead.matrix.m[0][0], 1.0f, 1e-5f);  // turned 0 degrees at frame 23
    EXPECT_TRUE(stone->IsAlive());
    Run(*stone, 300 - 25);
    EXPECT_FALSE(stone->IsAlive());
}

TEST_F(ThrowItemEffectTest, RenderedStoneQuadsUseTheirOwnMatrixAndFadingCopies) {
    std::unique_ptr<CThrowItemEffect> stone = MakeThrow(308, C3dVector{20.0f, 0.0f, 100.0f});
    // Frame 7: angle 360 mod 360 = 0, the leader at x 16, lift sin 114 x 10.
    Run(*stone, 8);
    stone->Render();
    std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 4u);
    const double lift = ThrowItemTestSin(114) * 10.0;
    const uint32_t alphas[4] = {255, 105, 80, 55};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(drawn[k].textureId, TextureId(Quad(*stone, k).texture));
        EXPECT_EQ(drawn[k].srcBlend, 5u);
        EXPECT_EQ(drawn[k].destBlend, 6u);
        EXPECT_EQ(drawn[k].vertices[0].diffuse, alphas[k] << 24 | 0xFFFFFFu);
        // Corner (-1, 1, 1) of a unit quad, not turned, moved to the item's point.
        const auto x = static_cast<float>(16.0 + 2.0 * static_cast<double>(k) - 1.0);
        ExpectScreenVertex(drawn[k].vertices[0], Projected(x, static_cast<float>(1.0 - 8.0 - lift), 101.0f));
        EXPECT_FLOAT_EQ(drawn[k].vertices[0].tv, 0.0f);
        EXPECT_FLOAT_EQ(drawn[k].vertices[3].tu, 1.0f);
    }
    // Frame 3 of a fresh stone: turned 180 degrees about y, so (-1, 1, 1) lands on (1, 1, -1).
    std::unique_ptr<CThrowItemEffect> turned = MakeThrow(308, C3dVector{20.0f, 0.0f, 100.0f});
    stone.reset();
    Run(*turned, 4);
    turned->Render();
    drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 4u);
    ExpectScreenVertex(drawn[0].vertices[0],
                       Projected(9.0f, static_cast<float>(1.0 - 8.0 - ThrowItemTestSin(49) * 10.0), 99.0f));
    // Faded quads are still drawn, fully transparent.
    Run(*turned, 30);
    turned->Render();
    drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 4u);
    for (const DrawnQuad& quad : drawn) EXPECT_EQ(quad.vertices[0].diffuse >> 24, 0u);
}

TEST_F(ThrowItemEffectTest, QuadsTiltWithTheCameraPitch) {
    m_view.Reset();  // pitch -45
    std::unique_ptr<CThrowItemEffect> stone = MakeThrow(308, C3dVector{20.0f, 0.0f, 100.0f});
    Run(*stone, 8);  // angle 0
    const C3dMatrix& matrix = Quad(*stone, 0).matrix;
    // Scale 1, turned about x by 45 degrees: x stays, y leans into z.
    EXPECT_NEAR(matrix.m[0][0], 1.0f, 1e-5f);
    EXPECT_NEAR(matrix.m[0][1], 0.0f, 1e-5f);
    EXPECT_NEAR(matrix.m[1][0], 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(matrix.m[1][1]), ThrowItemTestCos(45), 1e-4);
    EXPECT_NEAR(std::fabs(matrix.m[1][2]), ThrowItemTestSin(45), 1e-4);
}

TEST_F(ThrowItemEffectTest, StartDelayHoldsTheItemsBeforeTheyMove) {
    // Effect 539 waits 5 frames; bottles at 2 per frame over 50 units take 26 steps.
    std::unique_ptr<CThrowItemEffect> bottle = MakeThrow(539, C3dVector{50.0f, 0.0f, 100.0f});
    Run(*bottle, 5);
    const CParticle& lead = Quad(*bottle, 0);
    EXPECT_FLOAT_EQ(lead.offset.x, 0.0f);
    EXPECT_FLOAT_EQ(lead.angle, 0.0f);
    EXPECT_EQ(lead.age, 5);
    EXPECT_EQ(Quad(*bottle, 1).alpha, 255);
    bottle->Update(0);
    // Frame 5: the first step; lift sin(trunc(180 x 5 / 26)) x 1.
    EXPECT_FLOAT_EQ(lead.offset.x, 2.0f);
    EXPECT_FLOAT_EQ(lead.angle, 45.0f);
    EXPECT_EQ(Quad(*bottle, 1).alpha, 105);
    ExpectTranslation(lead, 2.0, -8.0 - ThrowItemTestSin(34), 100.0);
}

TEST_F(ThrowItemEffectTest, ItemsClimbOrDropToTheTargetHeight) {
    // A stone thrown 20 units to a point 11 units lower climbs 2 / 20 x 11 a frame.
    std::unique_ptr<CThrowItemEffect> stone = MakeThrow(308, C3dVector{0.0f, 11.0f, 120.0f});
    EXPECT_FLOAT_EQ(stone->GetRise(), 11.0f);
    EXPECT_EQ(Quad(*stone, 0).userData[CThrowItemEffect::kHeadingSlot], 90u);
    Run(*stone, 12);
    const CParticle& lead = Quad(*stone, 0);
    EXPECT_NEAR(lead.offset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(lead.offset.z, 124.0f, 1e-4f);
    EXPECT_NEAR(lead.offset.y, -8.0f + 12.0f * 1.1f, 1e-4f);
}

TEST_F(ThrowItemEffectTest, KnifeRingWithoutTargetFansOutAndSpinsTheOwner) {
    // Effect 981 without a target aims 8 units along -x: heading 180, then
    // 45 degrees apart; distance 8 at 1.5 gives steps 6, so each knife flies
    // 7 frames (10.5 units) before it fades.
    std::unique_ptr<CThrowItemEffect> ring = MakeThrow(981, C3dVector{}, false);
    EXPECT_FLOAT_EQ(ring->m_targetPos.x, -8.0f);
    EXPECT_FLOAT_EQ(ring->m_targetPos.z, 100.0f);
    EXPECT_EQ(ring->GetSteps(), 6);
    ASSERT_EQ(ring->GetParticles().size(), 32u);
    const uint32_t headings[8] = {180, 225, 270, 315, 0, 45, 90, 135};
    for (size_t item = 0; item < 8; ++item) {
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(Quad(*ring, 4 * item + k).userData[CThrowItemEffect::kHeadingSlot], headings[item])
                << item;
        }
    }
    Run(*ring, 7);
    for (size_t item = 0; item < 8; ++item) {
        const CParticle& lead = Quad(*ring, 4 * item);
        EXPECT_NEAR(lead.offset.x, 10.5 * ThrowItemTestCos(headings[item]), 1e-3) << item;
        EXPECT_NEAR(lead.offset.z, 100.0 + 10.5 * ThrowItemTestSin(headings[item]), 1e-3) << item;
        EXPECT_EQ(lead.alpha, 255);
    }
    // The owner turns 45 degrees a frame while the first knife is visible:
    // 7 flying frames and 12 fading ones (235 down to 15), 19 x 45 = 855.
    EXPECT_FLOAT_EQ(m_owner->m_rotation, 315.0f);
    Run(*ring, 12);
    EXPECT_EQ(Quad(*ring, 0).alpha, 15);
    EXPECT_FLOAT_EQ(m_owner->m_rotation, 135.0f);
    Run(*ring, 5);
    EXPECT_EQ(Quad(*ring, 0).alpha, 0);
    EXPECT_FLOAT_EQ(m_owner->m_rotation, 135.0f);
}

TEST_F(ThrowItemEffectTest, KnifeRingWithATargetAimsTheFirstKnifeAtIt) {
    std::unique_ptr<CThrowItemEffect> ring = MakeThrow(981, C3dVector{0.0f, 0.0f, 130.0f});
    EXPECT_FLOAT_EQ(ring->m_targetPos.z, 130.0f);
    EXPECT_EQ(Quad(*ring, 0).userData[CThrowItemEffect::kHeadingSlot], 90u);
    EXPECT_EQ(Quad(*ring, 28).userData[CThrowItemEffect::kHeadingSlot], 45u);  // 90 + 7 x 45 - 360
}

TEST_F(ThrowItemEffectTest, OrbsAreOneQuadPerSphereOfTheOwnersKind) {
    m_owner->m_sphereKind = 3;
    m_owner->m_sphereCount = 3;
    std::unique_ptr<CThrowItemEffect> orbs = MakeThrow(989, C3dVector{50.0f, 0.0f, 100.0f});
    ASSERT_EQ(orbs->GetParticles().size(), 3u);
    EXPECT_EQ(orbs->m_duration, 200);
    EXPECT_FLOAT_EQ(orbs->GetArcHeight(), 0.0f);
    EXPECT_EQ(orbs->GetSteps(), 34);
    for (int32_t item = 0; item < 3; ++item) {
        const CParticle& orb = Quad(*orbs, static_cast<size_t>(item));
        EXPECT_EQ(orb.index, 0);
        EXPECT_EQ(orb.subIndex, item);
        EXPECT_EQ(TextureName(&orb), "effect\\FireOrb.bmp");
        EXPECT_FLOAT_EQ(orb.scale, 2.0f);
        EXPECT_FLOAT_EQ(orb.angle, 330.0f);
        EXPECT_FLOAT_EQ(orb.speed, 1.5f);
        EXPECT_FLOAT_EQ(orb.offset.y, -15.0f);
        EXPECT_EQ(orb.destBlend, 2);
        EXPECT_EQ(orb.GetArgb(), 0xFFFFFFFFu);
    }
    // No arc: the orbs fly level, each a leader of its own.
    Run(*orbs, 10);
    ExpectTranslation(Quad(*orbs, 2), 15.0, -15.0, 100.0);
    EXPECT_EQ(Quad(*orbs, 2).alpha, 255);

    struct OrbKindCase {
        int32_t kind;
        std::string texture;
    };
    const std::vector<OrbKindCase> kinds = {{1, "effect\\WaterOrb.bmp"},
                                            {2, "effect\\StoneOrb.bmp"},
                                            {4, "effect\\LightningOrb.bmp"},
                                            {5, ""},
                                            {0, ""}};
    m_owner->m_sphereCount = 1;
    for (const OrbKindCase& c : kinds) {
        SCOPED_TRACE(c.kind);
        m_owner->m_sphereKind = c.kind;
        std::unique_ptr<CThrowItemEffect> orb = MakeThrow(989, C3dVector{50.0f, 0.0f, 100.0f});
        ASSERT_EQ(orb->GetParticles().size(), 1u);
        EXPECT_EQ(TextureName(&Quad(*orb, 0)), c.texture);
    }
}

struct ThrowItemOrbCountCase {
    int32_t sphereCount;
    size_t particles;
};

TEST_F(ThrowItemEffectTest, OrbCountFromTheServerIsBounded) {
    const std::vector<ThrowItemOrbCountCase> cases = {{0, 0},   {-4, 0},  {5, 5},
                                                      {20, 20}, {21, 20}, {2000000000, 20}};
    m_owner->m_sphereKind = 1;
    for (const ThrowItemOrbCountCase& c : cases) {
        SCOPED_TRACE(c.sphereCount);
        m_owner->m_sphereCount = c.sphereCount;
        std::unique_ptr<CThrowItemEffect> orbs = MakeThrow(989, C3dVector{50.0f, 0.0f, 100.0f});
        EXPECT_EQ(orbs->GetParticles().size(), c.particles);
        Run(*orbs, 2);
    }
}

TEST_F(ThrowItemEffectTest, OrbsOfAnOwnerThatIsGoneAreOneBareQuad) {
    m_world.RemoveActor(kThrowItemTestOwnerId);
    std::unique_ptr<CThrowItemEffect> orbs = MakeThrow(989, C3dVector{50.0f, 0.0f, 100.0f});
    ASSERT_EQ(orbs->GetParticles().size(), 1u);
    const CParticle& orb = Quad(*orbs, 0);
    EXPECT_EQ(orb.texture, nullptr);
    EXPECT_FLOAT_EQ(orb.scale, 1.0f);
    EXPECT_FLOAT_EQ(orb.speed, 0.0f);
    EXPECT_EQ(orb.destBlend, 2);
    EXPECT_EQ(orb.offset, C3dVector());
    EXPECT_EQ(orbs->m_duration, 60);
    Run(*orbs, 3);
    EXPECT_EQ(orb.alpha, 195);  // no flight: it fades from the first frame
}

struct ThrowItemNoFlightCase {
    const char* what;
    int32_t effectId;
    C3dVector target;
};

TEST_F(ThrowItemEffectTest, ItemsWithoutAFlightFadeInPlaceWithoutNonFiniteValues) {
    const std::vector<ThrowItemNoFlightCase> cases = {
        // Speed 50 / 25 of no distance is 0: no step count passes the target.
        {"potion at its own feet", 299, C3dVector{0.0f, 0.0f, 100.0f}},
        // Knives at 3 cannot reach 400 units in 99 steps.
        {"knife out of reach", 600, C3dVector{400.0f, 0.0f, 100.0f}},
    };
    for (const ThrowItemNoFlightCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CThrowItemEffect> effect = MakeThrow(c.effectId, c.target);
        EXPECT_EQ(effect->GetSteps(), 0);
        Run(*effect, 2);
        const CParticle& lead = Quad(*effect, 0);
        EXPECT_EQ(lead.alpha, 215);
        EXPECT_FLOAT_EQ(lead.offset.x, 0.0f);
        ExpectTranslation(lead, 0.0, -8.0, 100.0);
        effect->Render();
        const std::vector<DrawnQuad> drawn = DrawFrame();
        EXPECT_EQ(drawn.size(), 4u);
        EXPECT_TRUE(AllFinite(drawn));
    }
}

TEST_F(ThrowItemEffectTest, StraightUpThrowMovesAlongItsHeadingWithoutClimbing) {
    // The target is right below: no ground distance, so the climb per frame
    // (speed / distance x rise) is left out rather than divided by zero.
    std::unique_ptr<CThrowItemEffect> stone = MakeThrow(308, C3dVector{0.0f, 30.0f, 100.0f});
    EXPECT_EQ(stone->GetSteps(), 1);
    Run(*stone, 3);
    const CParticle& lead = Quad(*stone, 0);
    EXPECT_FLOAT_EQ(lead.offset.x, 4.0f);  // two frames of flight at heading 0
    EXPECT_FLOAT_EQ(lead.offset.y, -8.0f);
    EXPECT_EQ(lead.alpha, 235);
    stone->Render();
    EXPECT_TRUE(AllFinite(DrawFrame()));
}

struct ThrowItemSoundCase {
    int32_t effectId;
    const char* sound;  // null: silent
};

TEST_F(ThrowItemEffectTest, LaunchSoundByEffectId) {
    const std::vector<ThrowItemSoundCase> cases = {
        {298, "_heal_effect.wav"},
        {613, "effect\\닌자_던지기.wav"},
        {614, "effect\\닌자_던지기.wav"},
        {615, "effect\\닌자_던지기.wav"},
        {616, "effect\\닌자_던지기.wav"},
        {914, "effect\\G스포어익스플로젼.wav"},
        {299, nullptr},
        {600, nullptr},
        {981, nullptr},
        {989, nullptr},
    };
    for (const ThrowItemSoundCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        std::unique_ptr<CThrowItemEffect> effect = MakeThrow(c.effectId, C3dVector{50.0f, 0.0f, 100.0f});
        if (c.sound == nullptr) {
            EXPECT_TRUE(effect->GetEvents().empty());
            continue;
        }
        ASSERT_EQ(effect->GetEvents().size(), 1u);
        EXPECT_EQ(effect->GetEvents()[0].kind, CEffectEvent::kKindSound);
        EXPECT_EQ(effect->GetEvents()[0].soundName, c.sound);
        EXPECT_EQ(effect->GetEvents()[0].frame, 0);
        EXPECT_EQ(effect->GetEvents()[0].height, 0.0f);
    }
}

TEST_F(ThrowItemEffectTest, LaunchedThrowFliesAtItsTargetAndOutlivesItsOwner) {
    const ThrowItemTestManagerScope scope;
    ASSERT_NE(CEffectMgr::GetInstance(), nullptr);
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* target = new CGameActor;
    target->m_id = kThrowItemTestTargetId;
    target->m_pos = C3dVector{20.0f, 0.0f, 100.0f};
    m_world.AddActor(target);
    auto* stone = dynamic_cast<CThrowItemEffect*>(manager.LaunchEffect(
        kThrowItemTestOwnerId, 308, 0.0f, 0.0f, 100.0f, kThrowItemTestTargetId, -1, false));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->GetSteps(), 11);
    ASSERT_EQ(stone->GetParticles().size(), 4u);

    for (int32_t step = 0; step < 8; ++step) manager.ProcessAll();
    manager.RenderAll();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 4u);
    // Frame 7: the leader at x 16, turned 0 degrees, lifted sin 114 x 10.
    const double lift = ThrowItemTestSin(114) * 10.0;
    ExpectScreenVertex(drawn[0].vertices[0], Projected(15.0f, static_cast<float>(1.0 - 8.0 - lift), 101.0f));

    // The owner leaves; the stone stays for its 300 frames.
    m_world.RemoveActor(kThrowItemTestOwnerId);
    for (int32_t step = 8; step < 300; ++step) manager.ProcessAll();
    EXPECT_EQ(stone->m_frameCount, 300);
    EXPECT_EQ(manager.GetLiveEffectCount(), 1u);
    manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
    manager.FlushDeletes();
}

}  // namespace

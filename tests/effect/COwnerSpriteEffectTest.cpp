/*
 * Drives two effects that hang on an owner character, a marker held above its head and a thunder
 * ball that cycles pictures, and checks their particles, matrices and drawn quads. The fixture
 * puts the owner in the world and starts the effect manager, through which most tests launch an
 * effect by number and then advance and draw it one frame at a time. Owner position, garment
 * option and camera are shared state that an effect picks up when it is processed, so a test
 * changes them before the next processing step. Other tests run an effect object directly, to
 * cover a lost owner or a particle that could not be had.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CPc.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CJupitelThunderHit.h"
#include "effect/CParticle.h"
#include "effect/CSoulUnityEffect.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr int32_t kOwnerSpriteTestOwner = 5200;

// An owner character at (0, 0, 100) and the process-wide effect manager.
class OwnerSpriteEffectTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        m_owner = new CPc();
        m_owner->m_id = kOwnerSpriteTestOwner;
        m_owner->m_job = 1;
        m_owner->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_world.AddActor(m_owner);
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the manager goes first, while the world and
        // renderer of the base fixture still stand.
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    static CEffect* Launch(int32_t effectId) {
        return Manager().LaunchEffect(kOwnerSpriteTestOwner, effectId, 0.0f, 0.0f, 100.0f, 0, -1, false);
    }
    // Advances by one step, then draws. Processing must come first because it places the particles
    // that rendering submits. Each call ages the effects, so tests that compare ages count their
    // calls.
    std::vector<DrawnQuad> Frame() {
        Manager().ProcessAll();
        Manager().RenderAll();
        return DrawFrame();
    }
    // Turns the camera to the pitch and yaw (a real orbit camera 300 units from the origin).
    void TurnCamera(float pitch, float yaw) {
        m_view.Reset();
        m_view.SetDestLatitude(pitch);
        m_view.SetDestLongitude(yaw);
        // The view moves towards its destination angles over repeated updates. 400 of them are
        // enough for the matrix test to find the latitude at exactly -45.
        for (int32_t tick = 0; tick < 400; ++tick) m_view.Update();
    }

    CPc* m_owner = nullptr;
};

// ---- Soul marker ----

TEST_F(OwnerSpriteEffectTest, SoulMarkerIsSetUpAsAScaledUnitQuad) {
    auto* soul = dynamic_cast<CSoulUnityEffect*>(Launch(1222));
    ASSERT_NE(soul, nullptr);
    ASSERT_EQ(soul->GetMarkers().size(), 1u);
    const CParticle& marker = *soul->GetMarkers().front();
    EXPECT_EQ(TextureName(&marker), "effect\\soul_unity\\soul_unity.bmp");
    EXPECT_EQ(marker.renderFlags, 0);
    EXPECT_EQ(marker.effectId, 1222);
    EXPECT_EQ(marker.index, 1);
    EXPECT_EQ(marker.type, 1);
    EXPECT_FLOAT_EQ(marker.scale, 2.5f);
    EXPECT_FLOAT_EQ(marker.depthBias, 0.035f);
}

// With the camera at pitch -45 and yaw 0 the screen's up direction is
// (0, -cos 45, sin 45): the marker's matrix is Scale(2.5, 2.5, 1) x RotateX(-45)
// with its origin 15 (20 with a garment) units along it from the owner.
TEST_F(OwnerSpriteEffectTest, SoulMarkerMatrixHoldsItAboveTheOwnerAlongTheScreensUp) {
    TurnCamera(-45.0f, 0.0f);
    ASSERT_FLOAT_EQ(m_view.GetLatitude(), -45.0f);
    auto* soul = dynamic_cast<CSoulUnityEffect*>(Launch(1222));
    ASSERT_NE(soul, nullptr);
    const CParticle& marker = *soul->GetMarkers().front();
    const float half = 0.70710678f;
    // The same marker is processed twice with different lifts. This also shows that the matrix is
    // rebuilt each step: a scale applied on top of the old matrix would give 6.25 instead of 2.5.
    for (const float lift : {15.0f, 20.0f}) {
        SCOPED_TRACE(lift);
        m_owner->m_garmentOption = lift == 20.0f ? 1 : 0;
        Manager().ProcessAll();
        // Rows 0 to 2 are the scaled axes and row 3 is the origin. For a lift of 20 the origin is
        // (0, -14.14, 114.14), because up on screen is negative y and, at this pitch, also
        // positive z.
        const float expected[4][3] = {{2.5f, 0.0f, 0.0f},
                                      {0.0f, 2.5f * half, -2.5f * half},
                                      {0.0f, half, half},
                                      {0.0f, -lift * half, 100.0f + lift * half}};
        for (int32_t row = 0; row < 4; ++row) {
            for (int32_t column = 0; column < 3; ++column)
                EXPECT_NEAR(marker.matrix.m[row][column], expected[row][column], 1e-4f) << row << column;
        }
    }
}

// Whatever way the camera looks, the marker is drawn level and straight
// above the owner's point on screen, 15 units (20 with a garment) up.
TEST_F(OwnerSpriteEffectTest, SoulMarkerStaysOverTheOwnersHeadForEveryCamera) {
    // The camera orbits the origin, so an owner placed there stays in view for each pitch and yaw.
    // It also lets the default vector stand for the owner's point in ProjectPoint below.
    m_owner->m_pos = C3dVector{0.0f, 0.0f, 0.0f};
    auto* soul = dynamic_cast<CSoulUnityEffect*>(Launch(1222));
    ASSERT_NE(soul, nullptr);
    const float cameras[][2] = {{-45.0f, 0.0f}, {-30.0f, 60.0f}, {-60.0f, 200.0f}, {-20.0f, 315.0f}};
    for (const auto& camera : cameras) {
        float rise[2] = {0.0f, 0.0f};
        for (int32_t garment = 0; garment < 2; ++garment) {
            SCOPED_TRACE(testing::Message() << camera[0] << " " << camera[1] << " garment " << garment);
            TurnCamera(camera[0], camera[1]);
            // Must be set before Frame, whose processing step reads the option to choose the lift.
            m_owner->m_garmentOption = garment;
            const std::vector<DrawnQuad> drawn = Frame();
            ASSERT_EQ(drawn.size(), 1u);
            const std::vector<TLVERTEX>& v = drawn[0].vertices;
            float ownerX = 0.0f;
            float ownerY = 0.0f;
            float ownerRhw = 0.0f;
            ASSERT_TRUE(
                g_renderer->ProjectPoint(C3dVector(), m_view.GetViewMatrix(), ownerX, ownerY, ownerRhw));
            const float centreX = (v[0].x + v[1].x + v[2].x + v[3].x) / 4.0f;
            const float centreY = (v[0].y + v[1].y + v[2].y + v[3].y) / 4.0f;
            EXPECT_NEAR(centreX, ownerX, 0.5f);
            // Screen y grows downwards, so a marker above the owner has the smaller y.
            EXPECT_LT(centreY, ownerY - 20.0f);
            // Level: both top corners at one height, both left corners at one x.
            EXPECT_NEAR(v[0].y, v[1].y, 0.5f);
            EXPECT_NEAR(v[0].x, v[2].x, 0.5f);
            rise[garment] = ownerY - centreY;
        }
        // Lifting along the screen's up direction leaves the distance from the eye unchanged, so
        // the rise in pixels is proportional to the lift: 20 / 15 = 1.333, with 0.03 allowed for
        // rounding.
        EXPECT_NEAR(rise[1] / rise[0], 20.0f / 15.0f, 0.03f);
    }
}

TEST_F(OwnerSpriteEffectTest, SoulMarkerDrawsTheUsedAreaUpsideDown) {
    auto* soul = dynamic_cast<CSoulUnityEffect*>(Launch(1222));
    ASSERT_NE(soul, nullptr);
    const CTexture* texture = soul->GetMarkers().front()->texture;
    ASSERT_NE(texture, nullptr);
    // The stand-in of a missing picture: one used texel on a 1 x 1 surface.
    ASSERT_EQ(texture->GetWidth(), 1);
    ASSERT_EQ(texture->GetHeight(), 1);
    ASSERT_EQ(texture->GetUsedWidth(), 1u);
    ASSERT_EQ(texture->GetUsedHeight(), 1u);
    // The expected coordinates are built from the renderer's current texel offsets, so the test
    // does not depend on their values.
    const float offsetU = g_texelOffsetU;
    const float offsetV = g_texelOffsetV;
    const std::vector<DrawnQuad> drawn = Frame();
    ASSERT_EQ(drawn.size(), 1u);
    const std::vector<TLVERTEX>& v = drawn[0].vertices;
    // Top corners take v = (1 + oV) / 1, bottom corners oV; left u = oU, right 1 + oU.
    EXPECT_FLOAT_EQ(v[0].tv, 1.0f + offsetV);
    EXPECT_FLOAT_EQ(v[1].tv, 1.0f + offsetV);
    EXPECT_FLOAT_EQ(v[2].tv, offsetV);
    EXPECT_FLOAT_EQ(v[0].tu, offsetU);
    EXPECT_FLOAT_EQ(v[1].tu, 1.0f + offsetU);
    EXPECT_EQ(drawn[0].textureId, TextureId(texture));
}

TEST_F(OwnerSpriteEffectTest, SoulMarkerWithoutOwnerKeepsTheLowLiftAndIsRetired) {
    // This effect is not launched through the manager, so the test makes the calls itself in
    // order: owner and position, Init, Process, Release.
    CSoulUnityEffect soul;
    soul.SetOwner(kOwnerSpriteTestOwner);
    soul.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    soul.Init();
    // The option is set before the owner is removed, so a lift of 20 would mean it was still being
    // read. The expected -15 is the lift used when no owner is found.
    m_owner->m_garmentOption = 1;
    ASSERT_TRUE(m_world.RemoveActor(kOwnerSpriteTestOwner));
    soul.Process();  // the default view: pitch and yaw 0, so up is (0, -1, 0)
    EXPECT_NEAR(soul.GetMarkers().front()->matrix.m[3][1], -15.0f, 1e-5f);
    // One step does both: it still updates the matrix and also ends the effect.
    EXPECT_FALSE(soul.IsAlive());
    soul.Release();
    EXPECT_TRUE(soul.GetMarkers().empty());
}

TEST_F(OwnerSpriteEffectTest, SoulMarkerWithoutAParticleDoesNothing) {
    // With the particle memory manager gone, Init gets no marker. The manager is back before
    // Process and Render run, so what they meet is just an empty marker list.
    CEffectMemoryMgr::DestroyInstance();
    CSoulUnityEffect soul;
    soul.Init();
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    EXPECT_TRUE(soul.GetMarkers().empty());
    soul.Process();
    soul.Render();
    EXPECT_TRUE(DrawFrame().empty());
}

// ---- Thunder ball ----

struct ThunderFrameCase {
    // Counted from the launch, not from the previous row, so the rows must stay in ascending
    // order.
    int32_t step;
    int32_t age;
    bool drawn;
    int32_t picture;
    const char* texture;
};

// Frame by frame from the launch: hidden for nine steps, then age 0 with
// picture 1 (plazma b) at step 10, one picture a step, back to plazma a
// after ball f; a 7.5-unit additive quad 5 units above the owner.
TEST_F(OwnerSpriteEffectTest, ThunderBallAppearsAfterTenFramesAndCyclesItsPictures) {
    auto* thunder = dynamic_cast<CJupitelThunderHit*>(Launch(1200));
    ASSERT_NE(thunder, nullptr);
    ASSERT_EQ(thunder->GetThunders().size(), 1u);
    const CParticle& ball = *thunder->GetThunders()[0];
    EXPECT_EQ(ball.renderFlags, 515);
    EXPECT_EQ(ball.age, -10);
    EXPECT_EQ(TextureName(&ball), "effect\\thunder_plazma_blast_a.bmp");
    // Age is step - 10, and from step 10 on the picture is (step - 9) % 5: step 13 gives 4, step
    // 14 wraps to 0 and step 15 gives 1 again.
    const ThunderFrameCase frames[] = {
        {1, -9, false, 0, "effect\\thunder_plazma_blast_a.bmp"},
        {9, -1, false, 0, "effect\\thunder_plazma_blast_a.bmp"},
        {10, 0, true, 1, "effect\\thunder_plazma_blast_b.bmp"},
        {11, 1, true, 2, "effect\\thunder_ball_d.bmp"},
        {12, 2, true, 3, "effect\\thunder_ball_e.bmp"},
        {13, 3, true, 4, "effect\\thunder_ball_f.bmp"},
        {14, 4, true, 0, "effect\\thunder_plazma_blast_a.bmp"},
        {15, 5, true, 1, "effect\\thunder_plazma_blast_b.bmp"},
    };
    int32_t step = 0;
    for (const ThunderFrameCase& c : frames) {
        SCOPED_TRACE(c.step);
        std::vector<DrawnQuad> drawn;
        // Skipped steps are drawn too, but only the quads of the last one are kept for the checks.
        while (step < c.step) {
            drawn = Frame();
            ++step;
        }
        EXPECT_EQ(ball.age, c.age);
        EXPECT_EQ(CJupitelThunderHit::PictureNumber(ball), c.picture);
        EXPECT_EQ(TextureName(&ball), c.texture);
        ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(drawn[0].textureId, TextureId(ball.texture));
        EXPECT_EQ(drawn[0].srcBlend, 2u);
        EXPECT_EQ(drawn[0].destBlend, 2u);
        // Corner 0 of the camera-facing quad: (-7.5, 7.5, 1) around (0, -5, 100).
        mapeffecttest::MapEffectTest::ExpectScreenVertex(drawn[0].vertices[0],
                                                         Projected(-7.5f, 2.5f, 101.0f));
        // Corner 3 is diagonally opposite: y is -5 - 7.5 = -12.5, and z is 100 plus the unit
        // corner's own 1.
        mapeffecttest::MapEffectTest::ExpectScreenVertex(drawn[0].vertices[3],
                                                         Projected(7.5f, -12.5f, 101.0f));
    }
}

TEST_F(OwnerSpriteEffectTest, ThunderBallPausesWhileCulledAndFollowsItsOwner) {
    auto* thunder = dynamic_cast<CJupitelThunderHit*>(Launch(1200));
    ASSERT_NE(thunder, nullptr);
    const CParticle& ball = *thunder->GetThunders()[0];
    for (int32_t step = 0; step < 5; ++step) Manager().ProcessAll();
    EXPECT_EQ(ball.age, -5);
    // With the player 300 units away the effect is culled and its age stands still. Without the
    // pause, twenty steps would take the age from -5 to 15.
    PlacePlayer(0.0f, 0.0f, 300.0f);
    for (int32_t step = 0; step < 20; ++step) Manager().ProcessAll();
    EXPECT_EQ(ball.age, -5);
    PlacePlayer(0.0f, 0.0f, 0.0f);
    // The count resumes where it stopped: six steps lead from -5 to 1, and the picture has moved
    // twice, at ages 0 and 1.
    for (int32_t step = 0; step < 6; ++step) Manager().ProcessAll();
    EXPECT_EQ(ball.age, 1);
    EXPECT_EQ(CJupitelThunderHit::PictureNumber(ball), 2);
    m_owner->m_pos = C3dVector{4.0f, -2.0f, 90.0f};
    Manager().ProcessAll();
    EXPECT_FLOAT_EQ(ball.pos.x, 4.0f);
    // The owner's y of -2 plus the ball's own offset of -5.
    EXPECT_FLOAT_EQ(ball.pos.y, -7.0f);
    EXPECT_FLOAT_EQ(ball.pos.z, 90.0f);
    ASSERT_TRUE(m_world.RemoveActor(kOwnerSpriteTestOwner));
    Manager().ProcessAll();
    // The step above ends the effect because its owner is gone, and the flush lets the live count
    // reach zero. The ball reference must not be used from here on.
    Manager().FlushDeletes();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
}

TEST_F(OwnerSpriteEffectTest, ThunderBallWithoutAParticleOnlyKnowsItsPictures) {
    CEffectMemoryMgr::DestroyInstance();
    CJupitelThunderHit thunder;
    thunder.Init();
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    EXPECT_TRUE(thunder.GetThunders().empty());
    EXPECT_EQ(thunder.GetFrameTextures().size(), 5u);
    // Twelve steps go past the tenth, where a ball would first appear, so the picture change is
    // also tried with an empty list.
    for (int32_t step = 0; step < 12; ++step) thunder.Process();
    thunder.Render();
    EXPECT_TRUE(DrawFrame().empty());
}

}  // namespace

/*
 * Checks the primitives of ids 0 to 4 and 19, which work in screen pixels, by stepping them and
 * comparing their fields and submitted vertices with worked numbers. Positions start from the
 * owner effect's m_screenPos, which a test sets before the step that reads it. Process advances
 * the state, and RenderFaces then builds triangles from whatever the fields hold, so some tests
 * change a field between two renderings without stepping. The cooldown tests add a timer manager
 * and entries in the global client state, both of which are taken down again after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "data/CCooltimerMgr.h"

namespace {

// The owner effect outlasts every primitive here, so that no primitive
// starts fading out with it.
class ScreenPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_duration = 100000;
    }
};

constexpr float kScreenTestTolerance = 0.001f;

// The primitives are drawn at one fixed depth, so z and rhw are the same for any vertex. Those two
// use the relative EXPECT_FLOAT_EQ, because a tolerance of 0.001 would accept a z of 0 in place of
// 0.000001.
void ExpectScreenTestVertex(const TLVERTEX& vertex, float x, float y, float u, float v) {
    EXPECT_NEAR(vertex.x, x, kScreenTestTolerance);
    EXPECT_NEAR(vertex.y, y, kScreenTestTolerance);
    EXPECT_NEAR(vertex.tu, u, kScreenTestTolerance);
    EXPECT_NEAR(vertex.tv, v, kScreenTestTolerance);
    EXPECT_FLOAT_EQ(vertex.z, 0.000001f);
    EXPECT_FLOAT_EQ(vertex.rhw, 0.999999f);
}

TEST_F(ScreenPrimsTest, MoverFollowsTheOwnersScreenPointOrStaysOnItsFixedPoint) {
    struct Case {
        uint32_t flags;
        float firstX, firstY, secondX, secondY;
    };
    // Owner at (200, 150), then (300, 300); m_relPos (30, 40).
    const Case cases[] = {{0x0, 230.0f, 190.0f, 330.0f, 340.0f}, {0x4, 30.0f, 40.0f, 30.0f, 40.0f}};
    for (const Case& c : cases) {
        // The case before left the owner at (300, 300), so it is put back first. Without flag 0x4
        // the position is owner plus offset, 200 + 30 = 230 and 150 + 40 = 190. With the flag,
        // m_relPos is itself the screen point and the owner's move has no effect.
        m_effect->m_screenPos = C3dVector{200.0f, 150.0f, 0.0f};
        CEffectPrim* prim = MakePrim(0);
        prim->m_flags = c.flags;
        prim->m_relPos = C3dVector{30.0f, 40.0f, 0.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(prim->m_pos.x, c.firstX) << c.flags;
        EXPECT_FLOAT_EQ(prim->m_pos.y, c.firstY) << c.flags;
        m_effect->m_screenPos = C3dVector{300.0f, 300.0f, 0.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(prim->m_pos.x, c.secondX) << c.flags;
        EXPECT_FLOAT_EQ(prim->m_pos.y, c.secondY) << c.flags;
    }
}

// The acceleration is added before the move, so the three frames travel 3, 4 and 5 pixels, 12 in
// all. Heading 0 points up the screen, towards smaller y, and 90 points right: from (100, 100)
// they end at y 88 and x 112.
TEST_F(ScreenPrimsTest, MoverTravelsAlongItsHeadingWithAcceleratingSpeed) {
    struct Case {
        float yaw;
        float x, y;  // after three frames: offsets 3, 7 and 12 along the heading
    };
    const Case cases[] = {{0.0f, 100.0f, 88.0f}, {90.0f, 112.0f, 100.0f}, {180.0f, 100.0f, 112.0f}};
    for (const Case& c : cases) {
        m_effect->m_screenPos = C3dVector{100.0f, 100.0f, 0.0f};
        CEffectPrim* prim = MakePrim(2);
        prim->m_yaw = c.yaw;
        prim->m_speed = 2.0f;
        prim->m_speedAccel = 1.0f;
        ASSERT_TRUE(Process(*prim, 3));
        EXPECT_NEAR(prim->m_pos.x, c.x, 0.001f) << c.yaw;
        EXPECT_NEAR(prim->m_pos.y, c.y, 0.001f) << c.yaw;
    }
}

TEST_F(ScreenPrimsTest, MoverRedWrapsWhileGreenAndBlueStopAtTheEnds) {
    CEffectPrim* prim = MakePrim(0);
    prim->m_red = 250;
    prim->m_redSpeed = 10;
    prim->m_green = 250;
    prim->m_greenSpeed = 10;
    prim->m_blue = 5;
    prim->m_blueSpeed = -10;
    ASSERT_TRUE(Process(*prim));
    // Red passing 255 starts again at 0: 250 + 10 = 260 gives 0 and not the remainder 4. Going
    // below 0 jumps to 255 in the same way, as the second frame shows.
    EXPECT_EQ(prim->m_red, 0);
    EXPECT_EQ(prim->m_green, 255);
    EXPECT_EQ(prim->m_blue, 0);
    prim->m_redSpeed = -10;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_red, 255);
    // The packed colour of this frame carries the stepped components.
    EXPECT_EQ(prim->m_color & 0x00FFFFFFu, 0x00FFFF00u);
}

TEST_F(ScreenPrimsTest, MoverChangeFrameAppliesOnlyRealChangeValues) {
    CEffectPrim* prim = MakePrim(0);
    prim->m_changeFrame = 1;
    prim->m_chgSpeed = 3.0f;
    prim->m_widthSpeed = 2.0f;  // m_chgWidthSpeed keeps 0.0001: no change
    // Frame 0 adds 2 to the width and frame 1, the change frame, adds 2 again. Had the unset
    // change value been taken as a real speed, the second step would have added 0.0001.
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(prim->m_speed, 3.0f);
    EXPECT_FLOAT_EQ(prim->m_widthSpeed, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_width, 4.0f);
}

TEST_F(ScreenPrimsTest, MoverGrowthStopsOnceThePeriodIsReached) {
    CEffectPrim* prim = MakePrim(0);
    prim->m_flags = 0x2;
    prim->m_period = 2;
    prim->m_widthSpeed = 1.0f;
    prim->m_heightSpeed = 2.0f;
    prim->m_heightAccel = 1.0f;
    ASSERT_TRUE(Process(*prim, 5));
    // Frames 0 and 1 grow; from frame 2 on the speeds are 0.
    EXPECT_FLOAT_EQ(prim->m_width, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_height, 3.0f + 4.0f);
    // The acceleration has to be cleared along with the speed; otherwise the speed would climb
    // from 0 again in the frames after the period. The height took steps of 3 and 4 before that.
    EXPECT_FLOAT_EQ(prim->m_heightAccel, 0.0f);
}

TEST_F(ScreenPrimsTest, MoverWobbleTurnsTheHeadingAndDrawsANewPeriod) {
    // The order of the two draws matters. The first, 3, turns the heading by 3 - 8 = -5 degrees,
    // from 40 to 35, and the second, 4, sets the new period to 10 + 4 = 14. Frame 0 already counts
    // as a multiple of the period.
    ScriptRandom({3, 4});
    CEffectPrim* prim = MakePrim(0);
    prim->m_flags = 0x8;
    prim->m_period = 5;
    prim->m_yaw = 40.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_yaw, 40.0f + 3.0f - 8.0f);
    EXPECT_EQ(prim->m_period, 10 + 4);
}

// A remainder by a period of 0 is undefined for integers, so the wobble has to be passed over,
// leaving the heading as it was through all three frames.
TEST_F(ScreenPrimsTest, MoverWobbleWithoutAPeriodNeitherDividesByZeroNorTurns) {
    CEffectPrim* prim = MakePrim(0);
    prim->m_flags = 0x8;
    prim->m_yaw = 40.0f;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_FLOAT_EQ(prim->m_yaw, 40.0f);
}

TEST_F(ScreenPrimsTest, NonLoopingTextureAnimationEndsMoverAndOrbitAtOnce) {
    for (const int32_t primId : {0, 1, 2}) {
        CEffectPrim* prim = MakePrim(primId);
        // The texture count is set by hand, without loading textures, as the step needs just the
        // number. OnProcess is called directly so that its own return value is seen in both
        // frames.
        prim->m_numTexture = 2;
        prim->m_animDelay = 1;
        prim->m_animLoop = 0;
        ASSERT_TRUE(prim->OnProcess()) << primId;   // texture 1
        EXPECT_FALSE(prim->OnProcess()) << primId;  // texture 2 does not exist
        EXPECT_EQ(prim->m_frame, 1) << primId;      // the ending frame is not counted
    }
}

TEST_F(ScreenPrimsTest, OrbitCirclesTheOwnersScreenPoint) {
    m_effect->m_screenPos = C3dVector{200.0f, 200.0f, 0.0f};
    CEffectPrim* prim = MakePrim(1);
    // Radius and yaw both step before the position is worked out. Frame 0 has radius 10 at 90
    // degrees, to the right of the owner; frame 1 has radius 20 at 180 degrees, below it.
    prim->m_radiusSpeed = 10.0f;
    prim->m_yawSpeed = 90.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(prim->m_pos.x, 210.0f, 0.001f);
    EXPECT_NEAR(prim->m_pos.y, 200.0f, 0.001f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(prim->m_pos.x, 200.0f, 0.001f);
    EXPECT_NEAR(prim->m_pos.y, 220.0f, 0.001f);
}

// Width and height are half sizes here, so the quad is 20 by 10. With flag 0x1 its bottom edge
// sits on the point: y runs from 50 - 10 to 50, less the half pixel. The roll turns it clockwise
// on the screen, and the half pixel is taken off after the turn; bottom left (-10, 5) becomes (-5,
// -10), hence (94.5, 39.5).
TEST_F(ScreenPrimsTest, FlatQuadIsCentredOrStandsOnItsPointAndTurnsWithTheRoll) {
    struct Case {
        uint32_t flags;
        float roll;
        float corners[4][2];  // bottom left, top left, bottom right, top right
    };
    // Point (100, 50), half-width 10, height 5, half-pixel shift.
    const Case cases[] = {
        {0x0, 0.0f, {{89.5f, 54.5f}, {89.5f, 44.5f}, {109.5f, 54.5f}, {109.5f, 44.5f}}},
        {0x1, 0.0f, {{89.5f, 49.5f}, {89.5f, 39.5f}, {109.5f, 49.5f}, {109.5f, 39.5f}}},
        {0x0, 90.0f, {{94.5f, 39.5f}, {104.5f, 39.5f}, {94.5f, 59.5f}, {104.5f, 59.5f}}},
    };
    for (const Case& c : cases) {
        m_effect->m_screenPos = C3dVector{100.0f, 50.0f, 0.0f};
        CEffectPrim* prim = MakePrim(0);
        prim->m_flags = c.flags;
        prim->m_roll = c.roll;
        prim->m_width = 10.0f;
        prim->m_height = 5.0f;
        prim->AddTexture("effect\\screen_icon.tga");
        ASSERT_TRUE(Process(*prim));
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        const auto& k = c.corners;
        ExpectScreenTestVertex(faces[0].vertices[0], k[0][0], k[0][1], 0.0f, 1.0f);
        ExpectScreenTestVertex(faces[0].vertices[1], k[1][0], k[1][1], 0.0f, 0.0f);
        ExpectScreenTestVertex(faces[0].vertices[2], k[2][0], k[2][1], 1.0f, 1.0f);
        // The second triangle reuses the bottom right and top left corners, the diagonal of the
        // quad. Only its last vertex, top right, is new.
        ExpectScreenTestVertex(faces[1].vertices[0], k[2][0], k[2][1], 1.0f, 1.0f);
        ExpectScreenTestVertex(faces[1].vertices[1], k[1][0], k[1][1], 0.0f, 0.0f);
        ExpectScreenTestVertex(faces[1].vertices[2], k[3][0], k[3][1], 1.0f, 0.0f);
        for (const primtest::SubmittedFace& face : faces) {
            EXPECT_EQ(face.texture, prim->TextureAt(0));
            for (const TLVERTEX& vertex : face.vertices) EXPECT_EQ(vertex.diffuse, 0xFEFFFFFFu);
        }
    }
}

TEST_F(ScreenPrimsTest, FlatQuadUsesItsOwnRenderFlagsOnlyWhenAskedTo) {
    CEffectPrim* prim = MakePrim(1);
    prim->m_width = 4.0f;
    prim->m_height = 4.0f;
    prim->m_renderFlags = 513;
    ASSERT_TRUE(Process(*prim));
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].list, RL_ALPHA);  // flags 1
    // The choice between the own flags and the standard ones is made while rendering, so the
    // switch takes effect without another step.
    prim->m_useRenderFlags = 1;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].list, RL_SCREEN);  // flags 513
}

// A skill icon (layer 0 state 98, skill id in layer 0's angle) with the
// cool-timer manager and the client's cooldown list.
class ScreenPrimsCooldownTest : public ScreenPrimsTest {
protected:
    static constexpr int32_t kSkill = 28;

    // The base set-up runs first and the manager has to exist before a timer can be started in it.
    // A fatal failure here makes the test framework skip the test body but still call TearDown.
    void SetUp() override {
        ScreenPrimsTest::SetUp();
        ASSERT_TRUE(CCooltimerMgr::CreateInstance());
        // Taken once and kept, so that the end times the tests add are measured from the same
        // moment the timer started.
        m_now = CCooltimerMgr::Now();
        CCooltimerMgr::GetInstance()->StartTimer(kSkill, 100000, m_now, 0);
    }
    void TearDown() override {
        // The client state is global and outlives the fixture, so entries left in its list would
        // be seen by later tests.
        GetClientState().m_skillCooldownList.clear();
        CCooltimerMgr::DestroyInstance();
        ScreenPrimsTest::TearDown();
    }
    // Appends without looking for an entry of the same skill, so a test that wants a single
    // cooldown has to clear the list first.
    void AddCooldown(int32_t skillId, uint32_t endTime) {
        SkillCooldown cooldown;
        cooldown.skillId = skillId;
        cooldown.endTime = endTime;
        GetClientState().m_skillCooldownList.push_back(std::move(cooldown));
    }
    CEffectPrim* MakeIcon() {
        // The fractions are there on purpose: the clock's position is cut to whole pixels, giving
        // 120 and 80, where rounding would give 121 for x. Callers still have to step the icon
        // before it takes this point.
        m_effect->m_screenPos = C3dVector{120.7f, 80.2f, 0.0f};
        CEffectPrim* prim = MakePrim(0);
        prim->m_layer[0].state = 98;
        prim->m_layer[0].angle = kSkill;
        prim->m_width = 12.0f;
        prim->m_height = 12.0f;
        prim->AddTexture("effect\\icon_a.tga");
        // A second texture makes index 1 a valid motion, so that the return to the first one can
        // be observed.
        prim->AddTexture("effect\\icon_b.tga");
        return prim;
    }
    // The clock fans the renderer received (24-vertex fans in the screen list).
    static size_t ScreenTestClockCount() {
        size_t clocks = 0;
        for (size_t i = 0; i < g_renderer->GetListSize(RL_SCREEN); ++i) {
            const RPRIM* entry = g_renderer->GetListEntry(RL_SCREEN, i);
            // A clock is recognised by its vertex count alone, and empty entries are passed over.
            if (entry != nullptr && entry->vertexCount == CCooltimerMgr::kClockVertexCount) ++clocks;
        }
        return clocks;
    }

    uint32_t m_now = 0;
};

TEST_F(ScreenPrimsCooldownTest, IconDrawsTheClockOfItsRunningCooldownAtItsPoint) {
    AddCooldown(kSkill + 1, m_now + 50000);  // another skill: no clock
    AddCooldown(kSkill, m_now + 50000);
    CEffectPrim* prim = MakeIcon();
    ASSERT_TRUE(Process(*prim));
    // Set after the step, so that it is rendering which has to bring the motion back to 0.
    prim->m_curMotion = 1;
    // Emptied just before the rendering, so the clock and face counts below come from this one
    // call.
    g_renderer->ClearRenderLists();
    prim->Render(View());
    EXPECT_EQ(prim->m_curMotion, 0);  // the icon always shows its first texture
    EXPECT_EQ(ScreenTestClockCount(), 1u);
    // The clock has gone to the renderer within Render itself; none may be left waiting in the
    // manager, or it could be drawn again later.
    EXPECT_EQ(CCooltimerMgr::GetInstance()->GetQueuedClockCount(), 0u);
    const CCooltimer* timer = CCooltimerMgr::GetInstance()->FindTimer(kSkill);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetX(), 120);
    EXPECT_EQ(timer->GetY(), 80);
    const std::vector<primtest::SubmittedFace> faces = SubmittedFaces();
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].texture, prim->TextureAt(0));
    g_renderer->ClearRenderLists();
}

TEST_F(ScreenPrimsCooldownTest, IconDrawsNoClockForEndedOrMarkedCooldowns) {
    for (const uint32_t endTime : {m_now, 999999u, 0u}) {
        // Entries are appended, so without this the ones from the earlier passes would still be in
        // the list.
        GetClientState().m_skillCooldownList.clear();
        AddCooldown(kSkill, endTime);
        CEffectPrim* prim = MakeIcon();
        ASSERT_TRUE(Process(*prim));
        g_renderer->ClearRenderLists();
        prim->Render(View());
        EXPECT_EQ(ScreenTestClockCount(), 0u) << endTime;
        // Just the clock is held back: the icon's own quad still goes out as two faces. An end
        // time equal to m_now counts as over, because no time is left on it by the time of
        // rendering.
        EXPECT_EQ(SubmittedFaces().size(), 2u) << endTime;
        g_renderer->ClearRenderLists();
    }
}

// Unlike the flat quad, the width and height here are full sizes, and no half pixel is taken off:
// 100 - 20 / 2 = 90 on the left and 100 + 12 / 2 = 106 at the bottom. Both faces share the edge
// between the bottom and top points.
TEST_F(ScreenPrimsTest, DiamondSlantsItsSidesAndLightsItsMiddleEdge) {
    m_effect->m_screenPos = C3dVector{100.0f, 100.0f, 0.0f};
    CEffectPrim* prim = MakePrim(2);
    prim->m_width = 20.0f;
    prim->m_height = 12.0f;
    prim->m_red = 10;
    ASSERT_TRUE(Process(*prim));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    // Half sizes 10 and 6; the side points 1 pixel above (left) and below (right) the centre.
    const float expected[2][3][4] = {
        {{90.0f, 99.0f, 0.0f, 0.5f}, {100.0f, 106.0f, 0.5f, 1.0f}, {100.0f, 94.0f, 0.5f, 0.0f}},
        {{110.0f, 101.0f, 1.0f, 0.5f}, {100.0f, 106.0f, 0.5f, 1.0f}, {100.0f, 94.0f, 0.5f, 0.0f}},
    };
    for (size_t f = 0; f < 2; ++f) {
        for (size_t v = 0; v < 3; ++v) {
            const float* e = expected[f][v];
            ExpectScreenTestVertex(faces[f].vertices[v], e[0], e[1], e[2], e[3]);
        }
        EXPECT_EQ(faces[f].vertices[0].diffuse, 0xFE0AFFFFu);
        // The bottom point is full white in both faces, while the other corners carry the
        // primitive's packed colour, whose red byte is the 10 set above.
        EXPECT_EQ(faces[f].vertices[1].diffuse, 0xFFFFFFFFu);
        EXPECT_EQ(faces[f].vertices[2].diffuse, 0xFE0AFFFFu);
        EXPECT_EQ(faces[f].list, RL_ALPHA);
    }
}

// The tip is the owner's point plus m_relPos, (100, 100), and m_height is the length of the two
// edges. Half the opening is 30 degrees, so the edges lie at 90 - 30 and 90 + 30. At 60 degrees
// the end is 50 * 0.5 = 25 to the right and 43.3 up, at y 56.7.
TEST_F(ScreenPrimsTest, WedgeOpensAroundItsHeadingFromTheTip) {
    for (const int32_t primId : {3, 19}) {
        m_effect->m_screenPos = C3dVector{90.0f, 100.0f, 0.0f};
        CEffectPrim* prim = MakePrim(primId);
        prim->m_relPos = C3dVector{10.0f, 0.0f, 0.0f};
        prim->m_yaw = 90.0f;
        prim->m_segAngle = 30.0f;
        prim->m_height = 50.0f;
        prim->AddTexture("effect\\wedge.tga");
        ASSERT_TRUE(Process(*prim));
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 1u) << primId;
        // Edges at 60 and 120 degrees (0 right, 90 up), 50 long.
        ExpectScreenTestVertex(faces[0].vertices[0], 100.0f, 100.0f, 0.5f, 0.0f);
        ExpectScreenTestVertex(faces[0].vertices[1], 125.0f, 56.69873f, 1.0f, 1.0f);
        ExpectScreenTestVertex(faces[0].vertices[2], 75.0f, 56.69873f, 0.0f, 1.0f);
        EXPECT_EQ(faces[0].texture, prim->TextureAt(0));
    }
}

TEST_F(ScreenPrimsTest, WedgeShrinkingToNothingStaysThereOrBouncesBack) {
    struct Case {
        uint32_t flags;
        float height;       // after four frames: 10, 6, 2, -2, then stop or bounce
        float heightSpeed;  // after four frames
    };
    const Case cases[] = {{0x1, 0.0f, 0.0f}, {0x0, 4.0f, 4.0f}};
    for (const Case& c : cases) {
        CEffectPrim* prim = MakePrim(3);
        prim->m_flags = c.flags;
        prim->m_height = 10.0f;
        prim->m_heightSpeed = -4.0f;
        // The bounce starts from 0 and not from -2: the third frame falls below zero and turns the
        // speed round, and the fourth stands at 4. Two more frames add 4 each and reach 12. With
        // flag 0x1 height and speed both stay at 0.
        ASSERT_TRUE(Process(*prim, 4));
        EXPECT_FLOAT_EQ(prim->m_height, c.height) << c.flags;
        EXPECT_FLOAT_EQ(prim->m_heightSpeed, c.heightSpeed) << c.flags;
        ASSERT_TRUE(Process(*prim, 2));
        EXPECT_FLOAT_EQ(prim->m_height, c.flags != 0 ? 0.0f : 12.0f) << c.flags;
    }
}

TEST_F(ScreenPrimsTest, WedgeChangeFrameTakesEvenTheNoChangeValues) {
    CEffectPrim* prim = MakePrim(19);
    prim->m_changeFrame = 0;
    prim->m_heightSpeed = 5.0f;
    prim->m_chgSpeed = 2.0f;
    prim->m_widthSpeed = 1.5f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_heightSpeed, CEffectPrim::kNoChange);
    EXPECT_FLOAT_EQ(prim->m_yawSpeed, 2.0f + CEffectPrim::kNoChange);
    EXPECT_FLOAT_EQ(prim->m_yaw, 2.0f + CEffectPrim::kNoChange);
    EXPECT_FLOAT_EQ(prim->m_segAngle, 36.0f + 1.5f);
}

// The band in m_scale follows the radius up to the base radius. After three frames the radius is
// 12 and the band stops at 10, leaving a hole of radius 2; flag 0x1 lets the band go on to 12, so
// no hole opens.
TEST_F(ScreenPrimsTest, RingIsADiscUntilItOutgrowsItsBaseRadius) {
    struct Case {
        uint32_t flags;
        int32_t frames;
        float radius, band;
    };
    const Case cases[] = {{0x0, 1, 4.0f, 4.0f}, {0x0, 3, 12.0f, 10.0f}, {0x1, 3, 12.0f, 12.0f}};
    for (const Case& c : cases) {
        CEffectPrim* prim = MakePrim(4);
        prim->m_flags = c.flags;
        prim->m_baseRadius = 10.0f;
        prim->m_radiusSpeed = 4.0f;
        ASSERT_TRUE(Process(*prim, c.frames));
        EXPECT_FLOAT_EQ(prim->m_radius, c.radius);
        EXPECT_FLOAT_EQ(prim->m_scale, c.band);
    }
}

TEST_F(ScreenPrimsTest, RingDrawsTwoFacesPerSegmentWithTheTextureRepeatingEveryFourSegments) {
    m_effect->m_screenPos = C3dVector{100.0f, 100.0f, 0.0f};
    CEffectPrim* prim = MakePrim(4);
    prim->m_baseRadius = 10.0f;
    prim->m_radius = 8.0f;
    prim->m_radiusSpeed = 4.0f;  // radius 12, band 10: inner radius 2
    prim->m_segAngle = 90.0f;
    prim->AddTexture("effect\\ring.tga");
    ASSERT_TRUE(Process(*prim));
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 8u);
    // Segment 0 (0 to 90 degrees, up is -y).
    ExpectScreenTestVertex(faces[0].vertices[0], 102.0f, 100.0f, 0.0f, 1.0f);
    // The faces of a segment share the edge from the inner point at its start to the outer point
    // at its end. At 90 degrees that outer point is 12 pixels up, at y 88.
    ExpectScreenTestVertex(faces[0].vertices[1], 100.0f, 88.0f, 0.25f, 0.0f);
    ExpectScreenTestVertex(faces[0].vertices[2], 112.0f, 100.0f, 0.0f, 0.0f);
    ExpectScreenTestVertex(faces[1].vertices[0], 102.0f, 100.0f, 0.0f, 1.0f);
    ExpectScreenTestVertex(faces[1].vertices[1], 100.0f, 98.0f, 0.25f, 1.0f);
    ExpectScreenTestVertex(faces[1].vertices[2], 100.0f, 88.0f, 0.25f, 0.0f);
    // Segment 3 (270 to 360) ends the texture's first repeat.
    ExpectScreenTestVertex(faces[6].vertices[0], 100.0f, 102.0f, 0.75f, 1.0f);
    ExpectScreenTestVertex(faces[6].vertices[1], 112.0f, 100.0f, 1.0f, 0.0f);
    ExpectScreenTestVertex(faces[6].vertices[2], 100.0f, 112.0f, 0.75f, 0.0f);

    // The segment angle is read while rendering, so the ring is cut anew without another step. Ten
    // segments do not fill whole repeats of four, so the texture ends halfway through its third.
    prim->m_segAngle = 36.0f;  // the default: ten segments
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 20u);
    EXPECT_FLOAT_EQ(faces[8].vertices[0].tu, 0.0f);  // segment 4 starts the texture again
    EXPECT_FLOAT_EQ(faces[8].vertices[1].tu, 0.25f);
}

TEST_F(ScreenPrimsTest, RingWithATinyOrNoSegmentAngleStaysWithinItsFaceRecords) {
    CEffectPrim* prim = MakePrim(4);
    prim->m_radius = 20.0f;
    // One step comes first to work out the band from the radius of 20; the three renderings after
    // it differ just in the segment angle.
    ASSERT_TRUE(Process(*prim));
    prim->m_segAngle = 0.0f;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    prim->m_segAngle = -5.0f;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    // These would need 1440 faces, more than the primitive has records for, so the drawing has to
    // stop at the limit instead of writing past it.
    prim->m_segAngle = 0.5f;  // 720 segments asked for
    EXPECT_EQ(RenderFaces(*prim).size(), static_cast<size_t>(CEffectPrim::kFaceLimit));
}

TEST_F(ScreenPrimsTest, ScreenPrimitivesEndWithTheirLifetimeInTheWorldsFrame) {
    CEffectPrim* prim = MakePrim(4);
    prim->m_lifeTime = 2;
    // Stepping the whole world rather than the primitive brings in the effect's own handling,
    // which drops ended primitives from its list. With a lifetime of 2 the primitive is still
    // listed after frames 0 and 1.
    for (int32_t frame = 0; frame < 2; ++frame) ProcessWorld();
    ASSERT_EQ(m_effect->GetPrimList().size(), 1u);
    ProcessWorld();
    ProcessWorld();
    // Two further frames are allowed, without fixing which of them removes it. Only the list is
    // read from here on, as the pointer may no longer refer to a live primitive.
    EXPECT_TRUE(m_effect->GetPrimList().empty());
}

}  // namespace

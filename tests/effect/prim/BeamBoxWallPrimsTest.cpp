#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "PrimFixture.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "effect/prim/CEffectPrim.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests (no fading with the owner).
class BeamBoxWallPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_effect->m_duration = 100000;
    }
    CPc* AddBeamTarget(uint32_t aid, const C3dVector& position) {
        auto* target = new CPc();
        target->m_id = aid;
        target->m_pos = position;
        m_world.AddActor(target);
        return target;
    }
    // A beam of `mode` aimed at the actor `targetAid`, its layer switched on.
    CEffectPrim* MakeBeam(float mode, float targetAid) {
        CEffectPrim* beam = MakePrim(38);
        beam->m_lifeTime = 500;
        PrimLayer& layer = beam->m_layer[0];
        layer.state = 1;
        layer.size = 2.0f;
        layer.values[0] = targetAid;
        layer.values[4] = mode;
        return beam;
    }
};

namespace {

constexpr uint32_t kBeamBoxTargetAid = 7720;

void ExpectBeamBoxVertex(const TLVERTEX& vertex, const C3dVector& world, uint32_t color, float u, float v) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.02f);
    EXPECT_NEAR(vertex.y, expected.y, 0.02f);
    EXPECT_NEAR(vertex.rhw, expected.rhw, 1e-6f);
    EXPECT_EQ(vertex.diffuse, color);
    EXPECT_FLOAT_EQ(vertex.tu, u);
    EXPECT_FLOAT_EQ(vertex.tv, v);
}

// The quad A B C D as AddQuad hands it over with the full texture: (A, B, C) and (D, C, A).
void ExpectBeamBoxQuad(const primtest::SubmittedFace& first, const primtest::SubmittedFace& second,
                       const std::array<C3dVector, 4>& quad, uint32_t color) {
    ExpectBeamBoxVertex(first.vertices[0], quad[0], color, 0.0f, 1.0f);
    ExpectBeamBoxVertex(first.vertices[1], quad[1], color, 1.0f, 1.0f);
    ExpectBeamBoxVertex(first.vertices[2], quad[2], color, 1.0f, 0.0f);
    ExpectBeamBoxVertex(second.vertices[0], quad[3], color, 0.0f, 0.0f);
    ExpectBeamBoxVertex(second.vertices[1], quad[2], color, 1.0f, 0.0f);
    ExpectBeamBoxVertex(second.vertices[2], quad[0], color, 0.0f, 1.0f);
}

}  // namespace

// ---- Id 38: beam ----

TEST_F(BeamBoxWallPrimsTest, BeamAlphaFollowsItsModeRhythm) {
    struct AlphaRow {
        float mode;
        int32_t counter;  // after this many steps
        int16_t alpha;
    };
    // Mode 2: +6 up to counter 19, held to 40, then -3 down to 0 at 78.
    // Other modes (4 included): +2 while counter % 10 < 5, else -2.
    const std::array<AlphaRow, 11> rows{{
        {2.0f, 1, 6},
        {2.0f, 19, 114},
        {2.0f, 40, 114},
        {2.0f, 41, 111},
        {2.0f, 77, 3},
        {2.0f, 78, 0},
        {2.0f, 90, 0},
        {0.0f, 4, 8},
        {0.0f, 9, -2},
        {0.0f, 10, 0},
        {4.0f, 15, 6},
    }};
    PlacePlayer(40.0f, 0.0f, 100.0f);
    for (const AlphaRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << " at " << row.counter);
        CEffectPrim* beam = MakeBeam(row.mode, static_cast<float>(kPlayerAid));
        ASSERT_TRUE(Process(*beam, row.counter));
        EXPECT_EQ(beam->m_layer[0].frame, row.counter);
        EXPECT_EQ(beam->m_layer[0].alpha, row.alpha);
        EXPECT_EQ(beam->m_layer[0].state, 1);
    }
}

TEST_F(BeamBoxWallPrimsTest, BeamModeThreeBrightensToCounterEightyAndBreathesItsGirth) {
    PlacePlayer(40.0f, 0.0f, 100.0f);
    CEffectPrim* beam = MakeBeam(3.0f, static_cast<float>(kPlayerAid));
    ASSERT_TRUE(Process(*beam, 2));
    EXPECT_EQ(beam->m_layer[0].alpha, 2);
    EXPECT_FLOAT_EQ(beam->m_layer[0].size, 2.0f + 0.005f * SinDeg(1) + 0.005f * SinDeg(2));
    ASSERT_TRUE(Process(*beam, 88));
    EXPECT_EQ(beam->m_layer[0].alpha, 80);
}

TEST_F(BeamBoxWallPrimsTest, BeamRunsFromAboveItsOwnerToAboveItsTarget) {
    struct TargetRow {
        bool player;  // the target id is the player's own
        C3dVector expectedEnd;
    };
    PlacePlayer(40.0f, 0.0f, 100.0f);
    AddBeamTarget(kBeamBoxTargetAid, C3dVector{-30.0f, 4.0f, 120.0f});
    for (const TargetRow& row :
         {TargetRow{true, {40.0f, -8.0f, 100.0f}}, TargetRow{false, {-30.0f, -4.0f, 120.0f}}}) {
        SCOPED_TRACE(row.player);
        CEffectPrim* beam = MakeBeam(
            2.0f, row.player ? static_cast<float>(kPlayerAid) : static_cast<float>(kBeamBoxTargetAid));
        ASSERT_TRUE(Process(*beam));
        EXPECT_EQ(beam->m_pos, (C3dVector{0.0f, 0.0f, 100.0f}));
        EXPECT_EQ(beam->m_layer[0].point[1], (C3dVector{0.0f, -8.0f, 100.0f}));
        EXPECT_EQ(beam->m_layer[0].point[3], row.expectedEnd);
        EXPECT_EQ(beam->m_layer[0].state, 1);
    }
}

TEST_F(BeamBoxWallPrimsTest, BeamGoesDarkForGoodWhenItsTargetIsNotFound) {
    struct LostRow {
        float targetId;
    };
    // No such actor, id 0, a negative id, an id too large for an account id.
    for (const LostRow& row : {LostRow{1234.0f}, LostRow{0.0f}, LostRow{-5.0f}, LostRow{1.0e12f}}) {
        SCOPED_TRACE(row.targetId);
        CEffectPrim* beam = MakeBeam(2.0f, row.targetId);
        beam->m_layer[0].alpha = 50;
        ASSERT_TRUE(Process(*beam));
        EXPECT_EQ(beam->m_layer[0].state, 0);
        EXPECT_EQ(beam->m_layer[0].alpha, 0);
        EXPECT_TRUE(RenderFaces(*beam).empty());
    }
    // Once dark it stays dark, even when the target turns up: the step
    // still follows the target, but nothing switches the layer on again.
    CEffectPrim* beam = MakeBeam(0.0f, static_cast<float>(kBeamBoxTargetAid));
    ASSERT_TRUE(Process(*beam));
    AddBeamTarget(kBeamBoxTargetAid, C3dVector{-30.0f, 0.0f, 120.0f});
    ASSERT_TRUE(Process(*beam, 5));
    EXPECT_EQ(beam->m_layer[0].state, 0);
    EXPECT_EQ(beam->m_layer[0].point[3], (C3dVector{-30.0f, -8.0f, 120.0f}));
    EXPECT_TRUE(RenderFaces(*beam).empty());
}

TEST_F(BeamBoxWallPrimsTest, BeamTellsLargeNeighbouringIdsApartFromThePlayers) {
    // Both ids lie above 2^24, where a float holds only even numbers: the
    // player's 16777217 and the target's 16777216 are the same float.
    constexpr uint32_t kLargePlayerAid = 16777217;
    constexpr uint32_t kLargeTargetAid = 16777216;
    GetClientState().m_aid = static_cast<int32_t>(kLargePlayerAid);
    PlacePlayer(40.0f, 0.0f, 100.0f);
    AddBeamTarget(kLargeTargetAid, C3dVector{-30.0f, 0.0f, 120.0f});
    CEffectPrim* beam = MakeBeam(2.0f, static_cast<float>(kLargeTargetAid));
    ASSERT_TRUE(Process(*beam));
    EXPECT_EQ(beam->m_layer[0].point[3], (C3dVector{-30.0f, -8.0f, 120.0f}));
}

TEST_F(BeamBoxWallPrimsTest, BeamTakesTheExactTargetIdWhenTheScriptGivesOne) {
    // The player's 16777216 and the target's 16777217 share one float; the
    // exact id beside it names the target.
    constexpr uint32_t kExactPlayerAid = 16777216;
    constexpr uint32_t kExactTargetAid = 16777217;
    GetClientState().m_aid = static_cast<int32_t>(kExactPlayerAid);
    PlacePlayer(40.0f, 0.0f, 100.0f);
    AddBeamTarget(kExactTargetAid, C3dVector{-30.0f, 0.0f, 120.0f});
    CEffectPrim* beam = MakeBeam(2.0f, static_cast<float>(kExactTargetAid));
    beam->m_layer[0].targetAid = kExactTargetAid;
    ASSERT_TRUE(Process(*beam));
    EXPECT_EQ(beam->m_layer[0].point[3], (C3dVector{-30.0f, -8.0f, 120.0f}));
    EXPECT_EQ(beam->m_layer[0].state, 1);
}

TEST_F(BeamBoxWallPrimsTest, BeamIsATenSidedCoreAndSheathGrowingOutToItsTarget) {
    PlacePlayer(40.0f, 0.0f, 100.0f);
    CEffectPrim* beam = MakeBeam(2.0f, static_cast<float>(kPlayerAid));
    ASSERT_TRUE(Process(*beam));  // counter 1, alpha 6
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*beam);
    ASSERT_EQ(faces.size(), 40u);

    // Start (0, -8, 100), target (40, -8, 100): heading 180, cross angle 270,
    // so the rings stand in the y-z plane; at counter 1 the end covers sin 6.
    const C3dVector start{0.0f, -8.0f, 100.0f};
    const C3dVector end{40.0f * SinDeg(6), -8.0f, 100.0f};
    const auto ring = [](float girth, int32_t phi) {
        return C3dVector{girth * CosDeg(phi) * CosDeg(270), girth * SinDeg(phi),
                         girth * CosDeg(phi) * SinDeg(270)};
    };
    struct PassRow {
        size_t face;
        float girth;
        int32_t phi;  // the quad runs from phi - 36 to phi
        uint32_t color;
    };
    // Core (0, 100, 150) at alpha 6, sheath (255, 50, 0) at alpha 12, both additive.
    for (const PassRow& row : {PassRow{0, 2.0f, 36, 0x06006496}, PassRow{18, 2.0f, 360, 0x06006496},
                               PassRow{20, 4.0f, 36, 0x0CFF3200}}) {
        SCOPED_TRACE(row.face);
        const C3dVector previous = ring(row.girth, row.phi - 36);
        const C3dVector current = ring(row.girth, row.phi);
        ExpectBeamBoxQuad(faces[row.face], faces[row.face + 1],
                          {start + previous, start + current, end + current, end + previous}, row.color);
        EXPECT_EQ(faces[row.face].srcBlend, 5u);
        EXPECT_EQ(faces[row.face].destBlend, 2u);
    }

    ASSERT_TRUE(Process(*beam, 14));  // counter 15: the full length
    const std::vector<primtest::SubmittedFace> full = RenderFaces(*beam);
    ASSERT_EQ(full.size(), 40u);
    const C3dVector target{40.0f, -8.0f, 100.0f};
    const mapeffecttest::ScreenVertex tip =
        mapeffecttest::Projected(target.x, target.y + ring(2.0f, 36).y, target.z + ring(2.0f, 36).z);
    EXPECT_NEAR(full[0].vertices[2].x, tip.x, 0.02f);
    EXPECT_NEAR(full[0].vertices[2].y, tip.y, 0.02f);
}

TEST_F(BeamBoxWallPrimsTest, BeamColoursAndBlendByMode) {
    struct ModeRow {
        float mode;
        uint32_t coreColor;
        uint32_t sheathColor;
        uint32_t destBlend;  // source alpha with one (additive) or inverse source alpha
    };
    // Alpha 101: the sheath doubles it, mode 4 halves it (truncated) in both passes.
    const std::array<ModeRow, 4> rows{{
        {2.0f, 0x65006496, 0xCAFF3200, 2u},
        {3.0f, 0x65FF59B6, 0xCAFF59B6, 2u},
        {4.0f, 0x32323232, 0x32323232, 6u},
        {7.0f, 0x65FFFF00, 0xCA0000FF, 2u},
    }};
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.mode);
        CEffectPrim* beam = MakeBeam(row.mode, 0.0f);
        PrimLayer& layer = beam->m_layer[0];
        layer.alpha = 101;
        layer.frame = 20;
        layer.point[1] = C3dVector{0.0f, -8.0f, 100.0f};
        layer.point[3] = C3dVector{0.0f, -8.0f, 140.0f};
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*beam);
        ASSERT_EQ(faces.size(), 40u);
        EXPECT_EQ(faces[0].vertices[0].diffuse, row.coreColor);
        EXPECT_EQ(faces[39].vertices[0].diffuse, row.sheathColor);
        EXPECT_EQ(faces[0].srcBlend, 5u);
        EXPECT_EQ(faces[0].destBlend, row.destBlend);
        EXPECT_EQ(faces[39].destBlend, row.destBlend);
    }
}

TEST_F(BeamBoxWallPrimsTest, BeamStraightUpTakesTheZeroVectorHeading) {
    CEffectPrim* beam = MakeBeam(2.0f, 0.0f);
    PrimLayer& layer = beam->m_layer[0];
    layer.alpha = 50;
    layer.frame = 20;
    layer.point[1] = C3dVector{0.0f, -8.0f, 100.0f};
    layer.point[3] = C3dVector{0.0f, -48.0f, 100.0f};
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*beam);
    ASSERT_EQ(faces.size(), 40u);
    // Heading 180 (zero vector), cross angle 270: ring point 0 of the core is (0, 0, -2) from the start.
    const C3dVector offset{2.0f * CosDeg(270), 0.0f, 2.0f * SinDeg(270)};
    const mapeffecttest::ScreenVertex first = mapeffecttest::Projected(offset.x, -8.0f, 100.0f + offset.z);
    EXPECT_NEAR(faces[0].vertices[0].x, first.x, 0.02f);
    EXPECT_NEAR(faces[0].vertices[0].y, first.y, 0.02f);
    EXPECT_NEAR(faces[0].vertices[0].rhw, first.rhw, 1e-6f);
}

// ---- Id 37: box walls ----

TEST_F(BeamBoxWallPrimsTest, BoxLayerRisesStandsFadesAndEndsAtCounterNinety) {
    CEffectPrim* box = MakePrim(37);
    box->m_lifeTime = 200;
    PrimLayer& layer = box->m_layer[1];
    layer.state = 1;
    layer.size = 30.0f;
    layer.values[0] = 10.0f;
    layer.values[1] = 5.0f;
    struct BoxRow {
        int32_t counter;
        int16_t alpha;
        uint8_t state;
    };
    // +9 a frame to 81 at counter 9, then -1 a frame; 0 at counter 90 ends the layer.
    int32_t done = 0;
    for (const BoxRow& row :
         {BoxRow{1, 9, 1}, BoxRow{9, 81, 1}, BoxRow{10, 80, 1}, BoxRow{89, 1, 1}, BoxRow{90, 0, 0}}) {
        SCOPED_TRACE(row.counter);
        ASSERT_TRUE(Process(*box, row.counter - done));
        done = row.counter;
        EXPECT_EQ(layer.frame, row.counter);
        EXPECT_EQ(layer.alpha, row.alpha);
        EXPECT_EQ(layer.state, row.state);
        EXPECT_FLOAT_EQ(layer.values[2], 30.0f * SinDeg(row.counter));
        EXPECT_NEAR(layer.values[0], 10.0f + 0.005f * static_cast<float>(row.counter), 1e-4f);
        EXPECT_NEAR(layer.values[1], 5.0f + 0.005f * static_cast<float>(row.counter), 1e-4f);
        if (row.counter == 89) {
            EXPECT_EQ(RenderFaces(*box).size(), 12u);  // the last frame drawn
        }
    }
    EXPECT_TRUE(RenderFaces(*box).empty());
    // The ended layer and the layers that were never on stay as they are.
    ASSERT_TRUE(Process(*box, 5));
    EXPECT_EQ(layer.frame, 90);
    EXPECT_EQ(box->m_layer[0].frame, 0);
}

TEST_F(BeamBoxWallPrimsTest, BoxDrawsFourAlphaBlendedWallsAndAnAdditiveFloorFromBothSides) {
    CEffectPrim* box = MakePrim(37);
    box->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    PrimLayer& layer = box->m_layer[2];
    layer.state = 1;
    layer.alpha = 101;
    layer.values[0] = 10.0f;
    layer.values[1] = 5.0f;
    layer.values[2] = 20.0f;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*box);
    ASSERT_EQ(faces.size(), 12u);

    const C3dVector pos{0.0f, 0.0f, 100.0f};
    // Turn 0: corners 2, 0, 1, 3 at (a, b), (a, -b), (-a, -b), (-a, b) on y = -1.
    const C3dVector p2{10.0f, -1.0f, 5.0f};
    const C3dVector p0{10.0f, -1.0f, -5.0f};
    const C3dVector p1{-10.0f, -1.0f, -5.0f};
    const C3dVector p3{-10.0f, -1.0f, 5.0f};
    EXPECT_EQ(layer.point[2], p2);
    EXPECT_EQ(layer.point[0], p0);
    EXPECT_EQ(layer.point[1], p1);
    EXPECT_EQ(layer.point[3], p3);
    const C3dVector up{0.0f, -20.0f, 0.0f};
    const std::array<std::array<C3dVector, 2>, 4> walls{{{p2, p0}, {p0, p1}, {p1, p3}, {p3, p2}}};
    for (size_t w = 0; w < walls.size(); ++w) {
        SCOPED_TRACE(w);
        const C3dVector a = walls[w][0] + pos;
        const C3dVector b = walls[w][1] + pos;
        ExpectBeamBoxQuad(faces[2 * w], faces[2 * w + 1], {a, b, b + up, a + up}, 0x65FFFFFF);
        EXPECT_EQ(faces[2 * w].srcBlend, 5u);
        EXPECT_EQ(faces[2 * w].destBlend, 6u);
    }
    ExpectBeamBoxQuad(faces[8], faces[9], {p2 + pos, p0 + pos, p1 + pos, p3 + pos}, 0x32FFFFFF);
    ExpectBeamBoxQuad(faces[10], faces[11], {p3 + pos, p1 + pos, p0 + pos, p2 + pos}, 0x32FFFFFF);
    for (size_t f = 8; f < 12; ++f) {
        EXPECT_EQ(faces[f].srcBlend, 5u);
        EXPECT_EQ(faces[f].destBlend, 2u);
    }
}

TEST_F(BeamBoxWallPrimsTest, BoxTurnsItsRectangleByTheLayerAngleAndSkipsDarkLayers) {
    CEffectPrim* box = MakePrim(37);
    box->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    for (PrimLayer& layer : box->m_layer) {
        layer.state = 1;
        layer.values[0] = 10.0f;
        layer.values[1] = 5.0f;
    }
    box->m_layer[0].alpha = 40;
    box->m_layer[0].angle = 90;
    box->m_layer[3].alpha = 40;  // layers 1 and 2 have alpha 0: not drawn
    EXPECT_EQ(RenderFaces(*box).size(), 24u);
    // turn(10, 5) at 90 degrees: (10 cos 90 - 5 sin 90, 10 sin 90 + 5 cos 90).
    EXPECT_NEAR(box->m_layer[0].point[2].x, -5.0f, 1e-4f);
    EXPECT_NEAR(box->m_layer[0].point[2].z, 10.0f, 1e-4f);
    EXPECT_EQ(box->m_layer[1].point[2], C3dVector{});
}

TEST_F(BeamBoxWallPrimsTest, BoxLayerLivingPastThreeHundredSixtyKeepsAFiniteHeight) {
    CEffectPrim* box = MakePrim(37);
    box->m_lifeTime = 1000;
    PrimLayer& layer = box->m_layer[0];
    layer.state = 1;
    layer.alpha = 600;  // lives until counter 690
    layer.size = 10.0f;
    ASSERT_TRUE(Process(*box, 400));
    EXPECT_EQ(layer.state, 1);
    // The table angle wraps: counter 400 reads the sine of 40 degrees.
    EXPECT_FLOAT_EQ(layer.values[2], 10.0f * SinDeg(40));
}

/*
 * Checks frame by frame how primitive kinds 116, 117, 123, 124, 127, 128 and 140 change, and what
 * they hand to the renderer. A test makes a primitive under the fixture's owner effect, fills in
 * its fields, runs Process for a number of frames and compares the resulting alphas, angles and
 * points with worked values. Drawing tests then collect faces or sprite quads from the stepped
 * state. Layer fields are general storage whose meaning depends on the id: angle is a heading for
 * 116 but the frame a fade starts for 123. Fields therefore have to be set before Process and read
 * with the id in mind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"

namespace {

// The owner effect stands at the origin and outlasts every primitive; a
// sprite file with one 8 x 4 image and an act file with four motions.
class LayerStepPrimsTest : public primtest::PrimTest {
protected:
    static constexpr int32_t kLayerStepMotions = 4;

    // The base SetUp has to run first, because m_effect is used right after it. All 32 pixels of
    // the 8 x 4 image use palette index 1, the one entry that is given a colour, and the clip
    // offset is minus half the image size.
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_duration = 100000;
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 4, std::vector<uint8_t>(32, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/layerstep.spr", sprite.Bytes());
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.clip.x = -4;
        clip.clip.y = -2;
        clip.width = 8;
        clip.height = 4;
        testkit::ActionFileMotion motion;
        motion.clips = {clip};
        WriteData("sprite/layerstep.act",
                  testkit::ActionWriter(0x0205)
                      .Action(std::vector<testkit::ActionFileMotion>(kLayerStepMotions, motion))
                      .Bytes());
    }

    // Needs the two files written by SetUp; the names are given without the "sprite/" folder they
    // were written under. The check is an EXPECT because ASSERT macros return without a value and
    // so cannot be used in a function that returns a pointer.
    CEffectPrim* MakeLayerStepSprite(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        prim->SetSprRes("layerstep.spr");
        prim->SetActRes("layerstep.act");
        EXPECT_NE(prim->GetActRes(), nullptr);
        return prim;
    }
};

// Works in double precision from std::sin, so expected drifts are summed independently of the
// primitive's float fields. Results are therefore compared with EXPECT_NEAR.
double LayerStepSin(double degrees) { return std::sin(degrees * 3.14159265358979 / 180.0); }

// Layer 0 of a ghost kind, the copy layers on and marked by their x.
PrimLayer& MakeLayerStepGhost(CEffectPrim& prim) {
    // Layer k starts at x = -k, so a later x of -1 in layer 2 can only have come from layer 1.
    // Layer 0 is marked as well and gets its real start x of 0 after the loop.
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        prim.m_layer[k].state = 1;
        prim.m_layer[k].point[0].x = -static_cast<float>(k);
    }
    PrimLayer& ghost = prim.m_layer[0];
    ghost.point[0].x = 0.0f;
    ghost.fvalue = 3.0f;
    return ghost;
}

// ---- Id 116: sliding ghosts ----

TEST_F(LayerStepPrimsTest, SlidingGhostCopiesOnlyEveryThirdFrame) {
    CEffectPrim* prim = MakePrim(116);
    PrimLayer& ghost = MakeLayerStepGhost(*prim);
    ghost.values[1] = 1.0f;  // heading 0: along +x
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, -1.0f);
    ASSERT_TRUE(Process(*prim));  // frame 3: layers 2 and 1, not 3
    // Copies are shifted from the back, before the ghost moves: layer 2 takes the old mark -1 of
    // layer 1, then layer 1 takes the x of 2 that the ghost reached in frame 2. Copying from the
    // front would put 2 into both layers. Layer 3 keeps its own mark until frame 6.
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].x, -1.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].x, -3.0f);
    EXPECT_EQ(prim->m_layer[1].alpha, 0);  // 90 - 150
    ASSERT_TRUE(Process(*prim, 2));        // frames 4 and 5 copy nothing
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].x, -1.0f);
    ASSERT_TRUE(Process(*prim));  // frame 6: all three
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 5.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].x, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].x, -1.0f);
    // The ghost gains 45 a frame, so the copy made in frame 6 sees the 5 * 45 = 225 reached in
    // frame 5. The copy in frame 3 saw 2 * 45 = 90, and 90 - 150 was held at 0 instead of going
    // negative.
    EXPECT_EQ(prim->m_layer[1].alpha, 75);  // 225 - 150
    EXPECT_FLOAT_EQ(ghost.point[0].x, 6.0f);
}

// Heading 90 sends the step of 2 along +z, from 50 to 52, and leaves x and y alone. The spin goes
// down by 15 and wraps, so one frame takes it from 0 to 345. The alpha gains 45 up to frame 5,
// holds 225 through frame 14 and loses 10 a frame from frame 15.
TEST_F(LayerStepPrimsTest, SlidingGhostSpinsFadesInToFullAndOutFromFrame15) {
    CEffectPrim* prim = MakePrim(116);
    PrimLayer& ghost = MakeLayerStepGhost(*prim);
    ghost.angle = 90;
    ghost.values[1] = 2.0f;
    ghost.point[0] = C3dVector{0.0f, -5.0f, 50.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ghost.spin, 345);
    EXPECT_EQ(ghost.alpha, 45);
    EXPECT_NEAR(ghost.point[0].z, 52.0f, 1e-4);
    EXPECT_NEAR(ghost.point[0].x, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(ghost.point[0].y, -5.0f);
    ASSERT_TRUE(Process(*prim, 4));
    EXPECT_EQ(ghost.alpha, 225);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ghost.alpha, 225);  // frame 6: no fade-in any more
    ASSERT_TRUE(Process(*prim, 8));
    EXPECT_EQ(ghost.alpha, 225);
    ASSERT_TRUE(Process(*prim));  // frame 15
    EXPECT_EQ(ghost.alpha, 215);
    ghost.alpha = 5;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ghost.alpha, 0);
    ghost.alpha = 250;
    // Setting the layer's frame back to 0 makes the next step frame 1, which fades in again: 250 +
    // 45 = 295 is held at 255. Just before, 5 - 10 was held at 0, so both ends of the range are
    // covered.
    ghost.frame = 0;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ghost.alpha, 255);
}

TEST_F(LayerStepPrimsTest, SlidingGhostIsDrawnAsCameraFacingSquares) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(116);
    PrimLayer& ghost = MakeLayerStepGhost(*prim);
    ghost.point[0] = C3dVector{0.0f, -5.0f, 100.0f};
    ASSERT_TRUE(Process(*prim, 2));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // One square is two triangles, so two faces mean that only the ghost itself was drawn. Its
    // alpha after two frames is 2 * 45 = 90.
    ASSERT_EQ(faces.size(), 2u);  // the copies are still at alpha 0
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 90u);
}

// ---- Id 127: rising ghosts ----

TEST_F(LayerStepPrimsTest, RisingGhostFadesInTo200AndItsCopiesShow100And75And50) {
    CEffectPrim* prim = MakePrim(127);
    PrimLayer& ghost = MakeLayerStepGhost(*prim);
    // For this kind values[1] is the change of height per frame, negative because up is -y,
    // bytes[4] limits the rising frames and point[2] is the offset from the owner. With a limit of
    // 20, the 13 frames run here all belong to the rise.
    ghost.values[1] = -1.0f;
    ghost.bytes[4] = 20;
    ghost.point[2] = C3dVector{2.0f, 0.0f, 0.0f};
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(ghost.alpha, 200);
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(ghost.alpha, 200);
    EXPECT_EQ(prim->m_layer[1].alpha, 100);
    EXPECT_EQ(prim->m_layer[2].alpha, 75);
    EXPECT_EQ(prim->m_layer[3].alpha, 50);
    // Rising one unit a frame over the owner; the copies one, two and three frames behind.
    EXPECT_FLOAT_EQ(ghost.point[0].y, -13.0f);
    EXPECT_FLOAT_EQ(ghost.point[0].x, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].y, -12.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].y, -10.0f);
    // The spin counts down: 13 * 15 = 195, and 360 - 195 = 165.
    EXPECT_EQ(ghost.spin, 165);  // 13 turns of 15 from 0
}

TEST_F(LayerStepPrimsTest, RisingGhostStopsAndFadesFromItsRisingFrames) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(127);
    PrimLayer& ghost = MakeLayerStepGhost(*prim);
    ghost.values[1] = -2.0f;
    ghost.bytes[4] = 4;
    ghost.alpha = 50;
    ASSERT_TRUE(Process(*prim, 3));
    // With bytes[4] at 4 the rise covers frames 1 to 3: three steps of -2 give -6, and three gains
    // of 20 take the alpha from 50 to 110.
    EXPECT_FLOAT_EQ(ghost.point[0].y, -6.0f);
    EXPECT_FLOAT_EQ(ghost.point[0].z, 100.0f);
    EXPECT_EQ(ghost.alpha, 110);
    ASSERT_TRUE(Process(*prim));  // frame 4: no more rising; + 20 then - 10
    EXPECT_FLOAT_EQ(ghost.point[0].y, -6.0f);
    EXPECT_EQ(ghost.alpha, 120);
    // Three turns of 15 down from 0 give 315. Frame 4 adds no fourth turn, so the turning ends
    // together with the rise.
    EXPECT_EQ(ghost.spin, 315);
    // The owner is moved only after the rise has ended; during the rise the ghost would have taken
    // over the new x of 50.
    m_effect->m_pos = C3dVector{50.0f, 0.0f, 100.0f};
    ASSERT_TRUE(Process(*prim, 40));
    EXPECT_FLOAT_EQ(ghost.point[0].x, 0.0f);  // stays where it stopped
    EXPECT_EQ(ghost.alpha, 0);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    EXPECT_TRUE(faces.empty());
}

TEST_F(LayerStepPrimsTest, RisingGhostWithANegativeRisingByteNeverRises) {
    CEffectPrim* prim = MakePrim(127);
    PrimLayer& ghost = MakeLayerStepGhost(*prim);
    ghost.values[1] = -2.0f;
    // The byte is read as signed. Read as unsigned it would be 240 rising frames, the ghost would
    // move to -2 and the alpha would become 50. As -16 the rise is over at once, and the first
    // frame already gives 30 + 20 - 10 = 40.
    ghost.bytes[4] = 0xF0;  // -16
    ghost.alpha = 30;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(ghost.point[0].y, 0.0f);
    EXPECT_EQ(ghost.alpha, 40);
}

// ---- Id 117: burst spike ----

TEST_F(LayerStepPrimsTest, BurstSpikeAlternatesItsOwnSpeedAndASlowSpeedEveryThreeFrames) {
    CEffectPrim* prim = MakePrim(117);
    prim->m_lifeTime = 1000;
    prim->m_chgSpeed = 5.0f;
    prim->m_chgSpeedAccel = 0.0f;
    // The quarter turn about y swings the forward direction from z onto x, which shows that the
    // step goes through the matrix and not along a fixed axis.
    prim->m_matrix.MakeRotateY(DegToRad(90));
    std::vector<double> moved;
    C3dVector last = prim->m_offset;
    for (int32_t frame = 0; frame <= 8; ++frame) {
        ASSERT_TRUE(Process(*prim));
        const C3dVector step = prim->m_offset - last;
        moved.push_back(std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z));
        last = prim->m_offset;
    }
    // The speed changes on a cycle of six frames. Nothing sets it before frame 2, so frames 0 and
    // 1 stand still; frames 2 to 4 run at m_chgSpeed; frame 5 switches to a slow speed that grows
    // by 0.01 a frame through frames 6 and 7; frame 8 (8 % 6 = 2) is fast again.
    const std::vector<double> expected{0.0, 0.0, 5.0, 5.0, 5.0, 1.19, 1.2, 1.21, 5.0};
    ASSERT_EQ(moved.size(), expected.size());
    for (size_t f = 0; f < expected.size(); ++f) EXPECT_NEAR(moved[f], expected[f], 1e-4) << "frame " << f;
    // The forward direction of the turned matrix is along x, not z.
    EXPECT_NEAR(std::fabs(prim->m_offset.x), 5.0 * 4 + 1.19 + 1.2 + 1.21, 1e-3);
    EXPECT_NEAR(prim->m_offset.z, 0.0, 1e-3);
}

TEST_F(LayerStepPrimsTest, BurstSpikeFollowsTheOwnerAndStopsResettingAfterFrame550) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(117);
    prim->m_lifeTime = 1000;
    prim->m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
    prim->m_chgSpeed = 5.0f;
    prim->m_chgSpeedAccel = 0.5f;
    // Frame 550 is the last one that still restarts the speed: 550 % 6 = 4, a fast frame, so it
    // becomes 5 + 0.5 = 5.5. Frame 551 would otherwise drop to the slow speed; instead three more
    // gains of 0.5 lead to 7.
    prim->m_frame = 550;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_speed, 5.5f);
    EXPECT_FLOAT_EQ(prim->m_pos.y, -5.0f);
    EXPECT_FLOAT_EQ(prim->m_pos.z, 105.5f);
    ASSERT_TRUE(Process(*prim, 3));  // 551 (% 6 = 5) and on: no reset, the speed keeps growing
    EXPECT_FLOAT_EQ(prim->m_speed, 7.0f);
}

TEST_F(LayerStepPrimsTest, BurstSpikeRunsTheAlphaStepAndIsDrawnAsASpike) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(117);
    prim->m_alpha = 100.0f;
    prim->m_alphaSpeed = -10.0f;
    prim->m_scale = 2.0f;
    prim->m_height = 6.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_alpha, 90.0f);
    EXPECT_EQ(prim->m_color >> 24, 90u);
    // Kinds 117 and 9 share one drawing entry in the table, so a change to how 9 is drawn also
    // changes 117.
    EXPECT_EQ(GetPrimKindTable().GetDrawing(117), GetPrimKindTable().GetDrawing(9));
    EXPECT_EQ(RenderFaces(*prim).size(), 4u);
}

// ---- Id 123: drifting glow ----

TEST_F(LayerStepPrimsTest, DriftGlowRisesHoldsLevelAndFallsByItsFadeFrame) {
    CEffectPrim* prim = MakePrim(123);
    PrimLayer& glow = prim->m_layer[2];
    glow.state = 1;
    glow.angle = 30;
    glow.values[0] = 90.0f;
    glow.values[1] = 300.0f;
    glow.values[2] = 270.0f;
    glow.values[3] = 359.0f;
    std::vector<int16_t> alphas;
    for (int32_t frame = 1; frame <= 60; ++frame) {
        ASSERT_TRUE(Process(*prim));
        alphas.push_back(glow.alpha);
    }
    // The vector starts at frame 1, so frame f is found at index f - 1. The rise gives 30 * 5 =
    // 150, and angle 30 makes the loss of 5 start at frame 31. The rise ends after frame 49, so
    // frames 50 to 60 lose 11 * 5 = 55 and end at 95.
    EXPECT_EQ(alphas[29], 150);  // frame 30
    EXPECT_EQ(alphas[30], 150);  // 31 to 49: plus 5, minus 5
    EXPECT_EQ(alphas[48], 150);
    EXPECT_EQ(alphas[49], 145);  // frame 50
    EXPECT_EQ(alphas[59], 95);
    // The wandering angles stepped up once a frame; the drift followed their sines.
    EXPECT_FLOAT_EQ(glow.values[0], 150.0f);
    EXPECT_FLOAT_EQ(glow.values[2], 330.0f);
    double x = 0.0;
    // The angle is stepped before its sine is used, so the sum runs from 91 to 150 and not from 90
    // to 149. The goal of 300 in values[1] is too far away to be reached in 60 steps of 1.
    for (int32_t a = 91; a <= 150; ++a) x += 0.1 * LayerStepSin(a);
    EXPECT_NEAR(glow.point[0].x, x, 1e-3);
    EXPECT_EQ(glow.spin, 60);
    EXPECT_FLOAT_EQ(glow.values[8], 60.0f);
}

TEST_F(LayerStepPrimsTest, DriftGlowWrapsItsSpinAndBreathAndLetsItsAlphaGoNegative) {
    CEffectPrim* prim = MakePrim(123);
    PrimLayer& glow = prim->m_layer[0];
    glow.state = 1;
    // Frame 60 lies past the rise, so only the loss applies: 3 - 5 = -2. This step keeps the
    // negative value, unlike kind 116, which holds it at 0. The breath angle wraps with its
    // fraction: 359.5 + 1 becomes 0.5.
    glow.frame = 60;
    glow.angle = 0;
    glow.alpha = 3;
    glow.spin = 359;
    glow.values[8] = 359.5f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(glow.alpha, -2);
    EXPECT_EQ(glow.spin, 0);
    EXPECT_FLOAT_EQ(glow.values[8], 0.5f);
    EXPECT_TRUE(RenderFaces(*prim).empty());  // not drawn at alpha 0 or less
}

// ---- Id 124: floating sprite ----

TEST_F(LayerStepPrimsTest, FloatingSpriteFadesByThreeAndDropsToZeroBelowThree) {
    CEffectPrim* prim = MakePrim(124);
    PrimLayer& sprite = prim->m_layer[0];
    sprite.state = 1;
    prim->m_alpha = 10.0f;
    std::vector<float> alphas;
    for (int32_t frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(Process(*prim));
        alphas.push_back(prim->m_alpha);
    }
    // The third step gives 4 - 3 = 1, and a rest below 3 is cut to 0 at once, so the sprite never
    // lingers at a faint alpha of 1 or 2.
    EXPECT_EQ(alphas, (std::vector<float>{7.0f, 4.0f, 0.0f}));
    EXPECT_EQ(prim->m_color >> 24, 0u);
}

TEST_F(LayerStepPrimsTest, FloatingSpriteRisesWandersAndIsPlacedAtItsPoint) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(124);
    PrimLayer& sprite = prim->m_layer[0];
    sprite.state = 1;
    sprite.size = 0.5f;
    sprite.values[0] = 90.0f;
    sprite.values[1] = 300.0f;
    sprite.values[2] = 30.0f;
    sprite.values[3] = 0.0f;  // going down toward 0
    sprite.point[2] = C3dVector{1.0f, -2.0f, 50.0f};
    ASSERT_TRUE(Process(*prim));
    // The angle moves toward its goal in the next field, upward by 3 here and downward by 2 in
    // values[2]. The sideways drift uses the sines of the angles after that step, 93 and 28.
    EXPECT_FLOAT_EQ(sprite.values[0], 93.0f);
    EXPECT_FLOAT_EQ(sprite.values[2], 28.0f);
    EXPECT_FLOAT_EQ(sprite.values[3], 0.0f);
    EXPECT_FLOAT_EQ(sprite.point[2].y, -2.5f);
    EXPECT_NEAR(sprite.point[2].x, 1.0 + 0.15 * LayerStepSin(93.0), 1e-5);
    EXPECT_NEAR(sprite.point[2].z, 50.0 + 0.15 * LayerStepSin(28.0), 1e-5);
    // The point is a world position. The owner stands at z 100, yet the sprite stays near z 50, so
    // the owner's position is not added.
    EXPECT_FLOAT_EQ(prim->m_pos.x, sprite.point[2].x);
    EXPECT_FLOAT_EQ(prim->m_pos.z, sprite.point[2].z);
    EXPECT_FLOAT_EQ(prim->m_trail[0].pos.y, -2.5f);
}

TEST_F(LayerStepPrimsTest, FloatingSpriteFacingFlagKeepsTheImageTurnOnTheScreen) {
    m_view.SetDestLongitude(30.5f);
    // The view approaches its destination over many updates. The yaw is read back afterwards, so
    // the expected roll does not depend on how closely 30.5 was reached.
    for (int32_t i = 0; i < 400; ++i) m_view.Update();
    const float yaw = m_view.GetLongitude();
    CEffectPrim* prim = MakePrim(124);
    prim->m_rotation = 100.0f;
    prim->m_flags = 0x20;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_roll, 100.0f - yaw);
    CEffectPrim* plain = MakePrim(124);
    plain->m_rotation = 100.0f;
    ASSERT_TRUE(Process(*plain));
    EXPECT_FLOAT_EQ(plain->m_roll, 0.0f);
}

TEST_F(LayerStepPrimsTest, FloatingSpriteCountsMotionsPastTheEndOfANonLoopingAnimation) {
    CEffectPrim* prim = MakeLayerStepSprite(124);
    prim->m_animLoop = 0;
    prim->m_animDelay = 1;
    std::vector<int32_t> motions;
    for (int32_t frame = 0; frame < 6; ++frame) {
        ASSERT_TRUE(Process(*prim));
        motions.push_back(prim->m_curMotion);
    }
    // The act file has four motions, with indices 0 to 3, but the counter runs on to 4, 5 and 6.
    // Code that uses m_curMotion as an index has to allow for values past the end.
    EXPECT_EQ(motions, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

// The sprite quads now in the renderer's lists (four vertices each); the lists are emptied.
std::vector<std::vector<TLVERTEX>> LayerStepSpriteQuads() {
    std::vector<std::vector<TLVERTEX>> quads;
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        const auto listId = static_cast<RenderListId>(list);
        for (size_t i = 0; i < g_renderer->GetListSize(listId); ++i) {
            const RPRIM* entry = g_renderer->GetListEntry(listId, i);
            if (entry != nullptr && entry->vertexCount == 4 && entry->vertices != nullptr)
                quads.emplace_back(entry->vertices, entry->vertices + 4);
        }
    }
    // The vertices have been copied out by now, so the returned quads do not depend on list
    // entries that this call drops. The caller also starts its next pass with empty lists.
    g_renderer->ClearRenderLists();
    return quads;
}

TEST_F(LayerStepPrimsTest, FloatingSpriteIsDrawnAsATrailSpriteAtItsPoint) {
    std::vector<float> centres;
    for (const float x : {0.0f, 10.0f}) {
        CEffectPrim* prim = MakeLayerStepSprite(124);
        PrimLayer& sprite = prim->m_layer[0];
        sprite.state = 1;
        sprite.point[2] = C3dVector{x, 0.0f, 100.0f};
        prim->m_alpha = 200.0f;
        ASSERT_TRUE(Process(*prim));
        g_renderer->ClearRenderLists();
        prim->Render(View());
        const std::vector<std::vector<TLVERTEX>> quads = LayerStepSpriteQuads();
        ASSERT_EQ(quads.size(), 1u);
        // Process ran once before drawing and took 3 off the alpha of 200.
        EXPECT_EQ(quads[0][0].diffuse >> 24, 197u);
        centres.push_back((quads[0][0].x + quads[0][1].x) * 0.5f);
    }
    // Ten units further right at depth 100 moves the image by the projection of 10 / 100.
    EXPECT_NEAR(centres[1] - centres[0], mapeffecttest::Projected(10.0f, 0.0f, 100.0f).x - 320.0f, 0.01f);
}

// ---- Id 128: texture cycle ----

TEST_F(LayerStepPrimsTest, TextureCycleStepsEveryEighthOrSixthFrameAndWraps) {
    struct Row {
        uint8_t pace;
        int32_t period;
    };
    for (const Row& row : {Row{0, 8}, Row{1, 6}}) {
        SCOPED_TRACE(testing::Message() << "pace " << int{row.pace});
        CEffectPrim* prim = MakePrim(128);
        // Only the count is set and no texture is added, because the step needs nothing but the
        // count to wrap. With three entries the third change goes from 2 back to 0.
        prim->m_numTexture = 3;
        PrimLayer& quad = prim->m_layer[0];
        quad.state = 1;
        quad.bytes[4] = row.pace;
        std::vector<int32_t> changes;
        std::vector<uint8_t> entries;
        for (int32_t frame = 1; frame <= 3 * row.period; ++frame) {
            const uint8_t before = quad.bytes[0];
            ASSERT_TRUE(Process(*prim));
            if (quad.bytes[0] != before) {
                changes.push_back(frame);
                entries.push_back(quad.bytes[0]);
            }
        }
        EXPECT_EQ(changes, (std::vector<int32_t>{row.period, 2 * row.period, 3 * row.period}));
        EXPECT_EQ(entries, (std::vector<uint8_t>{1, 2, 0}));
    }
}

TEST_F(LayerStepPrimsTest, TextureCycleStandsOverTheOwnerAtItsHeightAndClampsItsAlpha) {
    m_effect->m_pos = C3dVector{4.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(128);
    PrimLayer& quad = prim->m_layer[0];
    // Only the height is taken from point[2]; the x and z of 9 are there to show that the owner's
    // 4 and 100 win.
    quad.point[2] = C3dVector{9.0f, -30.0f, 9.0f};
    quad.alpha = 300;
    ASSERT_TRUE(Process(*prim));  // layer off: no cycling, but placed and clamped
    EXPECT_EQ(quad.frame, 0);
    EXPECT_FLOAT_EQ(quad.point[0].x, 4.0f);
    EXPECT_FLOAT_EQ(quad.point[0].y, -30.0f);
    EXPECT_FLOAT_EQ(quad.point[0].z, 100.0f);
    EXPECT_EQ(quad.alpha, 255);
    quad.alpha = -4;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(quad.alpha, 0);
}

TEST_F(LayerStepPrimsTest, TextureCycleIsDrawnAsAPulseQuadWithItsCurrentTexture) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(128);
    prim->AddTexture("effect\\ring_blue.tga");
    prim->AddTexture("effect\\pok1.tga");
    PrimLayer& quad = prim->m_layer[0];
    quad.state = 1;
    quad.alpha = 200;
    quad.fvalue = 10.0f;
    // Eight frames are one full period at pace 0, so the second of the two textures is current
    // when the quad is drawn.
    ASSERT_TRUE(Process(*prim, 8));
    EXPECT_EQ(quad.bytes[0], 1);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces[0].texture, prim->TextureAt(1));
}

// ---- Id 140: frame cycle ----

TEST_F(LayerStepPrimsTest, FrameCyclePlaysOnceHoldsTheLastEntryAndFades) {
    CEffectPrim* prim = MakePrim(140);
    prim->m_numTexture = 10;
    PrimLayer& quad = prim->m_layer[1];
    quad.state = 1;
    quad.alpha = 255;
    std::vector<int32_t> fadeFrames;
    int32_t lastEntryFrom = 0;
    for (int32_t frame = 1; frame <= 80; ++frame) {
        const int16_t before = quad.alpha;
        ASSERT_TRUE(Process(*prim));
        if (quad.bytes[0] == 9 && lastEntryFrom == 0) lastEntryFrom = frame;
        if (quad.alpha != before) fadeFrames.push_back(frame);
        if (frame == 78) {
            EXPECT_EQ(quad.alpha, 0);
        }
    }
    // An entry lasts three frames, so entry 9 is reached at frame 9 * 3 = 27 and is then held. The
    // fade takes 15 every third frame from frame 30: 255 / 15 = 17 steps, the last one at 30 + 16
    // * 3 = 78.
    EXPECT_EQ(lastEntryFrom, 27);
    EXPECT_EQ(quad.bytes[0], 9);
    ASSERT_EQ(fadeFrames.size(), 17u);
    EXPECT_EQ(fadeFrames.front(), 30);
    EXPECT_EQ(fadeFrames.back(), 78);
}

TEST_F(LayerStepPrimsTest, FrameCycleWithoutTexturesStaysOnTheFirstEntry) {
    CEffectPrim* prim = MakePrim(140);
    prim->m_numTexture = 0;
    PrimLayer& quad = prim->m_layer[0];
    quad.state = 1;
    quad.alpha = 100;
    // With a count of 0 there is no entry to advance to, so the index stays 0 and the fade starts
    // with the first three-frame step: 100 - 15 = 85.
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(quad.bytes[0], 0);
    EXPECT_EQ(quad.alpha, 85);
}

TEST_F(LayerStepPrimsTest, FrameCycleIsDrawnAsPulseQuadsWhereTheScriptPlacedThem) {
    CEffectPrim* prim = MakePrim(140);
    PrimLayer& quad = prim->m_layer[0];
    quad.state = 1;
    quad.alpha = 200;
    quad.fvalue = 10.0f;
    quad.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);  // the camera angles step ran
    EXPECT_FLOAT_EQ(quad.point[0].z, 100.0f);
    EXPECT_FALSE(RenderFaces(*prim).empty());
}

}  // namespace

/*
 * Checks the steps that effect primitives share: the alpha, texture, sprite and trail updates, the
 * angle and corner maths, and the building of quads and bands. Step tests set a primitive's public
 * fields, call one step and read the fields back; where frames matter the test moves m_frame
 * itself, because the steps do not advance it. Quad tests draw into the global renderer and
 * compare the faces found in its lists, so those lists must be empty before a drawing is measured.
 * The owning effect takes part through its duration, its state count and its colour overrides.
 * Expected screen positions come from a projection helper of the tests, not from the code under
 * test.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"
#include "support/ActionWriter.h"

namespace {

using PrimSharedStepsTest = primtest::PrimTest;

// The depth of a projected vertex from its rhw: (1 / rhw - 10) x 1.0067114 x rhw.
float PrimStepsDepth(float rhw) { return (1.0f / rhw - 10.0f) * 1.0067114f * rhw; }

// Takes world coordinates, so for a corner placed around a primitive the caller adds the
// primitive's position first. The depth is worked out from the expected rhw: at distance 100 the
// rhw is 0.01 and the depth (100 - 10) x 1.0067114 x 0.01, about 0.906. Such small rhw values need
// the much tighter tolerance.
void PrimStepsExpectVertex(const TLVERTEX& vertex, float x, float y, float z, float u, float v) {
    const mapeffecttest::ScreenVertex screen = mapeffecttest::Projected(x, y, z);
    EXPECT_NEAR(vertex.x, screen.x, 0.01f);
    EXPECT_NEAR(vertex.y, screen.y, 0.01f);
    EXPECT_NEAR(vertex.rhw, screen.rhw, 1e-7f);
    EXPECT_NEAR(vertex.z, PrimStepsDepth(screen.rhw), 1e-5f);
    EXPECT_FLOAT_EQ(vertex.tu, u);
    EXPECT_FLOAT_EQ(vertex.tv, v);
}

// The square of half-size 10 around the primitive: A top left, B top
// right, C bottom right, D bottom left (y grows downward).
const C3dVector kStepsA{-10.0f, -10.0f, 0.0f};
const C3dVector kStepsB{10.0f, -10.0f, 0.0f};
const C3dVector kStepsC{10.0f, 10.0f, 0.0f};
const C3dVector kStepsD{-10.0f, 10.0f, 0.0f};

// Gives each test a fresh textured primitive at distance 100 and helpers that return copies of the
// faces a call submitted.
class PrimQuadTest : public primtest::PrimTest {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use m_prim without
    // checking it again.
    void SetUp() override {
        PrimTest::SetUp();
        m_prim = MakePrim(17);
        ASSERT_NE(m_prim, nullptr);
        // With the corners at z 0 this puts the whole square at depth 100, where rhw is 0.01, the
        // base value the depth mode test counts from.
        m_prim->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_prim->m_renderFlags = 5;  // own blend: faces kept in the order they were added
        // This is the one texture added, at index 0; the test of missing textures relies on index
        // 4 having none.
        m_prim->AddTexture("effect\\ring_blue.tga");
    }

    // The projected edges of a band, inner point then outer point: edge i
    // runs from innerStart + i innerStep to outerStart + i outerStep.
    std::vector<TLVERTEX> BandEdges(size_t count, const C3dVector& innerStart, const C3dVector& innerStep,
                                    const C3dVector& outerStart, const C3dVector& outerStep) {
        // Edge i ends up at positions 2i (inner) and 2i + 1 (outer), the layout
        // AddStyledPresetBand is given through edges.data().
        std::vector<TLVERTEX> edges;
        for (size_t edge = 0; edge < count; ++edge) {
            const auto along = static_cast<float>(edge);
            edges.push_back(m_prim->ProjectPresetCorner(innerStart + innerStep * along, View()));
            edges.push_back(m_prim->ProjectPresetCorner(outerStart + outerStep * along, View()));
        }
        return edges;
    }

    // One AddQuad of the square with u 0.25..0.75, v bottom 0.1, top 0.9.
    std::vector<primtest::SubmittedFace> Quad(int32_t& faceCount, int16_t blendKind, uint8_t depthMode,
                                              bool absolute = false, uint8_t textureIndex = 0) {
        // The renderer is shared, so faces from an earlier draw would be counted as this quad's.
        // The result is copied out before the second clear, which leaves the lists empty for
        // whatever the test draws next.
        g_renderer->ClearRenderLists();
        // Alpha 200 and colour 10, 20, 30 give the diffuse 0xC80A141E when the owner overrides
        // nothing.
        m_prim->AddQuad(faceCount, 200, kStepsA, kStepsB, kStepsC, kStepsD, View(), blendKind, textureIndex,
                        absolute, 10, 20, 30, 0.1f, 0.9f, 0.25f, 0.75f, depthMode);
        std::vector<primtest::SubmittedFace> faces = SubmittedFaces();
        g_renderer->ClearRenderLists();
        return faces;
    }
    // Starts from a face count of 0 on every call, so the face limit cannot affect the result. The
    // preset is not an argument: it comes from m_scale, which the test sets beforehand.
    std::vector<primtest::SubmittedFace> PresetQuad(int32_t frameNo, int16_t alpha) {
        g_renderer->ClearRenderLists();
        int32_t faceCount = 0;
        m_prim->AddPresetQuad(faceCount, frameNo, alpha, 0, kStepsA, kStepsB, kStepsC, kStepsD, View(), 0);
        std::vector<primtest::SubmittedFace> faces = SubmittedFaces();
        g_renderer->ClearRenderLists();
        return faces;
    }

    // Set by SetUp from MakePrim; this class never deletes it.
    CEffectPrim* m_prim = nullptr;
};

// ---- Alpha step ----

TEST_F(PrimSharedStepsTest, PingPongSwingsBetweenTheLimits) {
    m_effect->m_duration = 10000;  // the owner outlives the primitive: no fading with it
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    prim->m_flags = CEffectPrim::kFlagAlphaPingPong;
    prim->m_alpha = 0.0f;
    prim->m_alphaMin = 0.0f;
    prim->m_alphaMax = 200.0f;
    prim->m_alphaSpeed = 10.0f;
    std::vector<float> expected;
    // Each limit appears once: 10 to 200 is 20 values, 190 down to 0 is another 20, and the last
    // 10 shows the swing turning upward again. Multiples of 10 are exact in float, so the two
    // lists can be compared for equality.
    for (int32_t a = 10; a <= 200; a += 10) expected.push_back(static_cast<float>(a));
    for (int32_t a = 190; a >= 0; a -= 10) expected.push_back(static_cast<float>(a));
    expected.push_back(10.0f);
    std::vector<float> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        prim->StepAlpha();
        seen.push_back(prim->m_alpha);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(PrimSharedStepsTest, AlphaKeysAreTakenOnExactFramesAndAMissedKeyBlocksTheRest) {
    m_effect->m_duration = 10000;
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    // Frames are whole numbers, so the key at 10.5 never equals one. The index stays on it, and
    // the key at 20 is not looked at even when frame 20 comes.
    prim->m_keyFrame = {0.0f, 10.5f, 20.0f};
    prim->m_keyValueA = {50.0f, 60.0f, 70.0f};
    prim->m_keyValueB = {100.0f, 110.0f, 120.0f};
    prim->m_useAlphaKeys = 1;
    // Frame 0 matches the first key: its A value becomes the alpha, its B value the upper limit,
    // and the index moves on to 1. The new alpha is already in the packed colour after this same
    // step.
    prim->StepAlpha();
    EXPECT_FLOAT_EQ(prim->m_alpha, 50.0f);
    EXPECT_FLOAT_EQ(prim->m_alphaMax, 100.0f);
    EXPECT_EQ(prim->m_keyIndex, 1);
    EXPECT_EQ(prim->m_color >> 24, 50u);
    for (prim->m_frame = 1; prim->m_frame <= 30; ++prim->m_frame) prim->StepAlpha();
    EXPECT_FLOAT_EQ(prim->m_alpha, 50.0f);
    EXPECT_FLOAT_EQ(prim->m_alphaMax, 100.0f);
    EXPECT_EQ(prim->m_keyIndex, 1);
}

TEST_F(PrimSharedStepsTest, SpeedKeysSetTheAlphaSpeed) {
    m_effect->m_duration = 10000;
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    // A speed key needs only the A value. Alpha stays at its initial 254 on frames 0 and 1; on
    // frame 2 the speed becomes -5 and is applied at once, giving 249, then 244.
    prim->m_keyFrame = {2.0f};
    prim->m_keyValueA = {-5.0f};
    prim->m_useAlphaSpeedKeys = 1;
    std::vector<float> seen;
    for (prim->m_frame = 0; prim->m_frame < 4; ++prim->m_frame) {
        prim->StepAlpha();
        seen.push_back(prim->m_alpha);
    }
    EXPECT_EQ(seen, (std::vector<float>{254.0f, 254.0f, 249.0f, 244.0f}));
}

TEST_F(PrimSharedStepsTest, KeyModesWithEmptyOrShortTablesChangeNothing) {
    m_effect->m_duration = 10000;
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    prim->m_useAlphaKeys = 1;
    // An index left over from a longer table must not be used to read an empty one; the step puts
    // it back to 0.
    prim->m_keyIndex = 7;
    prim->StepAlpha();
    EXPECT_FLOAT_EQ(prim->m_alpha, 254.0f);
    EXPECT_EQ(prim->m_keyIndex, 0);
    // One key frame without values: a step that trusted the frame table's size alone would read
    // past the end of the value tables. Both key modes are tried in this state.
    prim->m_keyFrame = {0.0f};  // values missing
    prim->StepAlpha();
    prim->m_useAlphaKeys = 0;
    prim->m_useAlphaSpeedKeys = 1;
    prim->StepAlpha();
    EXPECT_FLOAT_EQ(prim->m_alpha, 254.0f);
    EXPECT_FLOAT_EQ(prim->m_alphaSpeed, 0.0f);
    EXPECT_EQ(prim->m_keyIndex, 0);
}

TEST_F(PrimSharedStepsTest, APrimitiveThatOutlivesItsEffectFadesOutWithIt) {
    // The owner has 40 - 10 = 30 frames left, fewer than the primitive's 100, so alpha 200 has to
    // fall by 200 / 30, about 6.67 per frame, to be gone when the owner ends.
    m_effect->m_duration = 40;
    m_effect->m_stateCnt = 10;
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    prim->m_alpha = 200.0f;
    prim->m_flags = CEffectPrim::kFlagAlphaPingPong | 0x1;
    prim->StepAlpha();  // 100 frames left against the owner's 30 (+1)
    EXPECT_EQ(prim->m_fadingWithOwner, 1);
    // Starting the fade removes the ping-pong bit, which could turn the alpha back up, and leaves
    // the other flag bits as they were.
    EXPECT_EQ(prim->m_flags, 0x1u);
    EXPECT_FLOAT_EQ(prim->m_alphaSpeed, -200.0f / 30.0f);
    EXPECT_FLOAT_EQ(prim->m_alpha, 200.0f - 200.0f / 30.0f);
    // Only 10 frames remain now. A speed worked out again from the lower alpha would be about
    // -19.3, so the unchanged speed proves that m_fadingWithOwner makes the start happen once.
    m_effect->m_stateCnt = 20;
    prim->StepAlpha();  // started once only
    EXPECT_FLOAT_EQ(prim->m_alphaSpeed, -200.0f / 30.0f);

    CEffectPrim* shortLived = MakePrim(17);
    ASSERT_NE(shortLived, nullptr);
    // Back to 30 frames left for the owner, to test the boundary of the comparison with a new
    // primitive.
    m_effect->m_stateCnt = 10;
    shortLived->m_lifeTime = 31;  // 31 frames left: not more than 30 + 1
    shortLived->StepAlpha();
    EXPECT_EQ(shortLived->m_fadingWithOwner, 0);
}

TEST_F(PrimSharedStepsTest, FadingWithAnEffectAtItsEndTakesOneFrame) {
    m_effect->m_duration = 40;
    // No frames are left, so the remaining time would be a zero divisor. It counts as one frame
    // instead: speed -200, and alpha 0 after a single step.
    m_effect->m_stateCnt = 40;
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    prim->m_alpha = 200.0f;
    prim->StepAlpha();
    EXPECT_FLOAT_EQ(prim->m_alphaSpeed, -200.0f);
    EXPECT_FLOAT_EQ(prim->m_alpha, 0.0f);
}

TEST_F(PrimSharedStepsTest, FadeOutFrameFadesLinearlyToTheEndOfLife) {
    m_effect->m_duration = 10000;
    // Worked through: 200 / (20 - 10) x 0.5 = 10, 200 / (50 - 10) = 5, and for life 20 with frame
    // 20 the difference of 0 counts as 1, giving 200.
    struct Case {
        int32_t lifeTime;
        int32_t fadeOutFrame;
        float rate;
        float speed;
    };
    // speed = -(200 / (life - frame)) x rate; a fade starting on the last
    // frame takes that one frame.
    for (const Case& c :
         {Case{20, 10, 0.5f, -10.0f}, Case{50, 10, 1.0f, -5.0f}, Case{20, 20, 1.0f, -200.0f}}) {
        CEffectPrim* prim = MakePrim(17);
        ASSERT_NE(prim, nullptr);
        prim->m_alpha = 200.0f;
        prim->m_lifeTime = c.lifeTime;
        prim->m_fadeOutFrame = c.fadeOutFrame;
        prim->m_fadeOutRate = c.rate;
        prim->m_flags = CEffectPrim::kFlagAlphaPingPong;
        // One frame early nothing may start: the speed is still 0 and so the alpha stays at 200
        // for the next step.
        prim->m_frame = c.fadeOutFrame - 1;
        prim->StepAlpha();
        EXPECT_FLOAT_EQ(prim->m_alphaSpeed, 0.0f);
        prim->m_frame = c.fadeOutFrame;
        prim->StepAlpha();
        EXPECT_FLOAT_EQ(prim->m_alphaSpeed, c.speed) << c.lifeTime << " " << c.fadeOutFrame;
        // The speed set on the fade frame already applies in that step, and the ping-pong flag is
        // gone, so the fade cannot turn round.
        EXPECT_FLOAT_EQ(prim->m_alpha, 200.0f + c.speed);
        EXPECT_EQ(prim->m_flags, 0u);
    }
}

TEST_F(PrimSharedStepsTest, ColourPacksTruncatedAlphaAndTheLowBytesOfTheComponents) {
    m_effect->m_duration = 10000;
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    // Truncation gives 127, which is 0x7F, where rounding would give 0x80. Red 0x1FF keeps 0xFF
    // and green 0x102 keeps 0x02, so excess bits do not spill into the neighbouring component.
    prim->m_alpha = 127.9f;
    prim->m_red = 0x1FF;
    prim->m_green = 0x102;
    prim->m_blue = 3;
    prim->StepAlpha();
    EXPECT_EQ(prim->m_color, 0x7FFF0203u);
}

// ---- Animation steps ----

TEST_F(PrimSharedStepsTest, TextureFramesStepEveryDelayAndEndWithoutLooping) {
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    // Frames 0, 2, 4 and 6 are step frames, so the first step already leaves texture 0, and each
    // later value is seen twice before the third step wraps to 0.
    prim->m_animDelay = 2;
    prim->m_numTexture = 3;
    std::vector<int32_t> looped;
    for (prim->m_frame = 0; prim->m_frame < 8; ++prim->m_frame) {
        ASSERT_TRUE(prim->StepTextureFrame());
        looped.push_back(prim->m_curMotion);
    }
    EXPECT_EQ(looped, (std::vector<int32_t>{1, 1, 2, 2, 0, 0, 1, 1}));

    prim->m_curMotion = 0;
    // Without looping the steps on frames 0 and 2 reach textures 1 and 2; the one on frame 4 would
    // reach 3 of 3 and returns false, the sign that the animation has ended.
    prim->m_animLoop = 0;
    std::vector<bool> results;
    for (prim->m_frame = 0; prim->m_frame <= 4; ++prim->m_frame) results.push_back(prim->StepTextureFrame());
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, false}));

    // Divisors a script left at zero step every frame over one texture.
    prim->m_animLoop = 1;
    prim->m_animDelay = 0;
    prim->m_numTexture = 0;
    prim->m_frame = 3;
    EXPECT_TRUE(prim->StepTextureFrame());
    EXPECT_EQ(prim->m_curMotion, 0);
}

TEST_F(PrimSharedStepsTest, SpriteMotionsLoopEndOrHoldTheLastMotion) {
    testkit::ActionFileMotion motion;
    // One action holding three equal motions; their content does not matter here, only how many
    // there are. The file must exist before SetActRes asks for it, by its name without the sprite
    // folder.
    WriteData(
        "sprite/primsteps.act",
        testkit::ActionWriter(0x0205).Action(std::vector<testkit::ActionFileMotion>(3, motion)).Bytes());
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    prim->SetActRes("primsteps.act");
    ASSERT_NE(prim->GetActRes(), nullptr);
    // With a delay of 1 every frame is a step frame, so the calls below that leave m_frame alone
    // still move the motion on.
    prim->m_animDelay = 1;
    std::vector<int32_t> looped;
    for (prim->m_frame = 0; prim->m_frame < 4; ++prim->m_frame) {
        ASSERT_TRUE(prim->StepSpriteMotion());
        looped.push_back(prim->m_curMotion);
    }
    EXPECT_EQ(looped, (std::vector<int32_t>{1, 2, 0, 1}));

    prim->m_animLoop = 0;
    prim->m_curMotion = 1;
    EXPECT_TRUE(prim->StepSpriteMotion());   // motion 2, the last one
    EXPECT_FALSE(prim->StepSpriteMotion());  // reaches motion 3 of 3
    // With this flag the step from motion 2 does not end the animation: the motion stays at 2 and
    // the result stays true.
    prim->m_flags = CEffectPrim::kFlagHoldLastMotion;
    // Starts again from the last motion, so the check does not depend on what the ending step left
    // behind.
    prim->m_curMotion = 2;
    EXPECT_TRUE(prim->StepSpriteMotion());
    EXPECT_EQ(prim->m_curMotion, 2);
    prim->m_frame = 5;
    prim->m_animDelay = 2;  // frame 5 is no step frame
    EXPECT_TRUE(prim->StepSpriteMotion());
    EXPECT_EQ(prim->m_curMotion, 2);
}

// ---- Owner colour, trail, vectors ----

TEST_F(PrimSharedStepsTest, OwnerColourOverridesReplaceOnlyTheComponentsThatAreSet) {
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    // A negative value means no override, so red keeps the 1 passed in. The others replace theirs
    // by their low byte, 0x1FF becoming 0xFF.
    m_effect->m_msgValue = {-1, 0x1FF, 7};
    uint8_t red = 1;
    uint8_t green = 2;
    uint8_t blue = 3;
    prim->GetOwnerColor(red, green, blue);
    EXPECT_EQ(red, 1);
    EXPECT_EQ(green, 0xFF);
    EXPECT_EQ(blue, 7);
}

TEST_F(PrimSharedStepsTest, TrailShiftsOneRecordPerFrameAndThinsOutAlongTheTrail) {
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    prim->m_trailCount = 8;
    prim->m_alpha = 200.0f;
    prim->m_scale = 1.0f;
    prim->m_red = 10;
    prim->m_pos = C3dVector{1.0f, 0.0f, 0.0f};
    // Gives the records within the count the current position and colour, so that the first
    // ShiftTrail has filled records to move along.
    prim->FillTrail();
    EXPECT_FLOAT_EQ(prim->m_trail[7].pos.x, 1.0f);
    EXPECT_EQ(prim->m_trail[7].red, 10);
    EXPECT_FLOAT_EQ(prim->m_trail[8].pos.x, 0.0f);  // records past the count stay untouched

    prim->m_pos = C3dVector{2.0f, 0.0f, 0.0f};
    prim->m_color = 0x12345678;
    // The present state goes into record 0 and what was there moves to record 1. Record 0 takes
    // m_color as it is, while the colour of the records behind it is built from their own thinned
    // alpha.
    prim->ShiftTrail();
    EXPECT_FLOAT_EQ(prim->m_trail[0].pos.x, 2.0f);
    EXPECT_EQ(prim->m_trail[0].color, 0x12345678u);
    EXPECT_FLOAT_EQ(prim->m_trail[1].pos.x, 1.0f);
    EXPECT_FLOAT_EQ(prim->m_trail[7].alpha, 25.0f);            // 200 - 200 / 8 x 7
    EXPECT_FLOAT_EQ(prim->m_trail[7].scale, 0.5625f);          // 1 - 1 / 8 x 7 x 0.5
    EXPECT_EQ(prim->m_trail[7].color, 0x190A0000u | 0xFFFFu);  // alpha 25, red 10, green and blue 255
}

TEST_F(PrimSharedStepsTest, TrailCountsBeyondTheRecordsUseAllFiftyRecords) {
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    // The count is a plain field that can exceed the record array, so both FillTrail and
    // ShiftTrail have to limit it themselves.
    prim->m_trailCount = 80;
    prim->m_alpha = 200.0f;
    prim->m_pos = C3dVector{3.0f, 0.0f, 0.0f};
    prim->FillTrail();
    EXPECT_FLOAT_EQ(prim->m_trail[49].pos.x, 3.0f);
    prim->ShiftTrail();
    // The limited count is also the divisor: dividing by 80 would leave 200 - 2.5 x 49 = 77.5 on
    // the last record instead of 4.
    EXPECT_FLOAT_EQ(prim->m_trail[49].alpha, 4.0f);  // 200 - 200 / 50 x 49
    // The faces belong to the same primitive; their unchanged specular shows that the trail writes
    // did not run into them.
    EXPECT_EQ(prim->m_face[0].vertices[0].specular, 0xFF000000u);
}

TEST(PrimAngleFromVectorTest, ScansTheCosineTable) {
    // AngleFromVector reads these tables, and a plain TEST has no fixture that would fill them
    // first.
    InitDegreeTables();
    struct Case {
        float x;
        float y;
        int16_t expected;
    };
    // The table's cosine of 90 degrees is slightly positive: (0, 1) gives 91.
    for (const Case& c :
         {Case{0.0f, 0.0f, 180}, Case{1.0f, 0.0f, 0}, Case{-1.0f, 0.0f, 180}, Case{0.0f, 1.0f, 91},
          Case{0.0f, -1.0f, 269}, Case{0.0f, 5.0f, 91}, Case{-3.0f, -0.0001f, 180}}) {
        // Only the direction counts, so (0, 5) gives the same 91 as (0, 1). A negative y mirrors
        // the result: 360 - 91 = 269 for (0, -1), and 360 - 180 is 180 again. The zero vector has
        // no direction and yields 180 instead of a division by its length.
        EXPECT_EQ(AngleFromVector(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

TEST(PrimRotateCornersTest, PitchTurnsAboutXThenYawAboutY) {
    InitDegreeTables();
    C3dVector a{0.0f, 0.0f, 1.0f};
    C3dVector b{1.0f, 0.0f, 0.0f};
    C3dVector c{0.0f, 1.0f, 0.0f};
    C3dVector d{0.0f, 0.0f, -1.0f};
    // The corners are changed in place. The order of the turns shows in a: with the yaw first, (0,
    // 0, 1) would become (-1, 0, 0), which the pitch then leaves alone, instead of (0, 1, 0).
    RotateCorners(a, b, c, d, 90, 90);
    // Pitch 90 turns (0, 0, 1) into (0, 1, 0), (0, 1, 0) into (0, 0, -1) and
    // (0, 0, -1) into (0, -1, 0); then yaw 90 turns (1, 0, 0) into (0, 0, 1)
    // and (0, 0, -1) into (1, 0, 0).
    const auto expectNear = [](const C3dVector& p, float x, float y, float z, const char* name) {
        EXPECT_NEAR(p.x, x, 1e-6f) << name;
        EXPECT_NEAR(p.y, y, 1e-6f) << name;
        EXPECT_NEAR(p.z, z, 1e-6f) << name;
    };
    expectNear(a, 0.0f, 1.0f, 0.0f, "a");
    expectNear(b, 0.0f, 0.0f, 1.0f, "b");
    expectNear(c, 1.0f, 0.0f, 0.0f, "c");
    expectNear(d, 0.0f, -1.0f, 0.0f, "d");

    C3dVector e{1.0f, 0.0f, 0.0f};
    C3dVector f{0.0f, 0.0f, 1.0f};
    // The first angle is the yaw and the second the pitch, though the pitch is applied first. The
    // equal angles above cannot show this; here (1, 0, 0) turns to (-1, 0, 0), which a turn about
    // X would not do. The old a and b only fill the remaining places.
    RotateCorners(e, f, a, b, 180, 0);
    expectNear(e, -1.0f, 0.0f, 0.0f, "e");
    expectNear(f, 0.0f, 0.0f, -1.0f, "f");
}

TEST_F(PrimSharedStepsTest, ProjectedVertexIsClearedThenProjected) {
    TLVERTEX vertex;
    vertex.diffuse = 0x12345678;
    vertex.specular = 0;
    vertex.tu = 0.5f;
    // Whatever the vertex held is replaced: diffuse and both texture coordinates become 0 and
    // specular 0xFF000000. A caller therefore has to set colour and texture coordinates after this
    // call, not before.
    MakeProjectedVertex(vertex, View(), 10.0f, 20.0f, 100.0f);
    PrimStepsExpectVertex(vertex, 10.0f, 20.0f, 100.0f, 0.0f, 0.0f);
    EXPECT_EQ(vertex.diffuse, 0u);
    EXPECT_EQ(vertex.specular, 0xFF000000u);
}

// ---- Quad operations ----

TEST_F(PrimQuadTest, AddQuadMakesTwoFacesFromTheFourCornersAroundThePrimitive) {
    // The count is passed by reference and grows by the two faces added, so successive quads can
    // continue from it.
    int32_t faceCount = 0;
    const std::vector<primtest::SubmittedFace> faces = Quad(faceCount, 5, 0);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faceCount, 2);
    // Face 1: A (left, top), B (right, top), C (right, bottom); face 2: D, C, A.
    PrimStepsExpectVertex(faces[0].vertices[0], -10.0f, -10.0f, 100.0f, 0.25f, 0.9f);
    PrimStepsExpectVertex(faces[0].vertices[1], 10.0f, -10.0f, 100.0f, 0.75f, 0.9f);
    PrimStepsExpectVertex(faces[0].vertices[2], 10.0f, 10.0f, 100.0f, 0.75f, 0.1f);
    PrimStepsExpectVertex(faces[1].vertices[0], -10.0f, 10.0f, 100.0f, 0.25f, 0.1f);
    PrimStepsExpectVertex(faces[1].vertices[1], 10.0f, 10.0f, 100.0f, 0.75f, 0.1f);
    PrimStepsExpectVertex(faces[1].vertices[2], -10.0f, -10.0f, 100.0f, 0.25f, 0.9f);
    for (const primtest::SubmittedFace& face : faces) {
        EXPECT_EQ(face.list, RL_CUSTOM);  // the primitive's render flags 5
        EXPECT_EQ(face.texture, m_prim->TextureAt(0));
        EXPECT_NE(face.texture, nullptr);
        for (const TLVERTEX& vertex : face.vertices) EXPECT_EQ(vertex.diffuse, 0xC80A141Eu);
    }
    // The faces live in the primitive: the renderer points at them.
    EXPECT_FLOAT_EQ(m_prim->m_face[1].vertices[0].tv, 0.1f);
}

TEST_F(PrimQuadTest, AbsoluteCornersIgnoreThePrimitivesPosition) {
    // If this position were added, the first corner would land at x 490 and z 70 instead of -10
    // and 100.
    m_prim->m_pos = C3dVector{500.0f, 0.0f, -30.0f};
    const C3dVector a{-10.0f, -10.0f, 100.0f};
    int32_t faceCount = 0;
    // One point serves for all four corners; the faces have no area, but the projection of the
    // first vertex is all this test needs.
    m_prim->AddQuad(faceCount, 255, a, a, a, a, View(), 5, 0, true, 0, 0, 0, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    const std::vector<primtest::SubmittedFace> faces = SubmittedFaces();
    ASSERT_EQ(faces.size(), 2u);
    PrimStepsExpectVertex(faces[0].vertices[0], -10.0f, -10.0f, 100.0f, 0.0f, 1.0f);
}

TEST_F(PrimQuadTest, BlendKindsChooseTheBlendFactors) {
    struct Case {
        int16_t kind;
        uint32_t src;
        uint32_t dest;
    };
    using platform::Blend::InvSrcAlpha;
    using platform::Blend::One;
    using platform::Blend::SrcAlpha;
    using platform::Blend::Zero;
    // Kind 10 overwrites the target, 0 adds to it, 5 mixes by alpha, and -1 shows a kind outside
    // these falling back to the same mix.
    for (const Case& c : {Case{10, One, Zero}, Case{0, SrcAlpha, One}, Case{5, SrcAlpha, InvSrcAlpha},
                          Case{-1, SrcAlpha, InvSrcAlpha}}) {
        int32_t faceCount = 0;
        const std::vector<primtest::SubmittedFace> faces = Quad(faceCount, c.kind, 0);
        ASSERT_EQ(faces.size(), 2u);
        for (const primtest::SubmittedFace& face : faces) {
            EXPECT_EQ(face.srcBlend, c.src) << c.kind;
            EXPECT_EQ(face.destBlend, c.dest) << c.kind;
        }
    }
}

TEST_F(PrimQuadTest, QuadsStopWhenTwoMoreFacesWouldPassTheLimit) {
    struct Case {
        int32_t before;
        size_t faces;
        int32_t after;
    };
    // The limit is 510 faces: 508 + 2 just fits, 509 + 2 does not. A refused quad submits neither
    // of its faces and leaves the count as it was, and a negative count is refused as well.
    for (const Case& c : {Case{508, 2, 510}, Case{509, 0, 509}, Case{510, 0, 510}, Case{-1, 0, -1}}) {
        int32_t faceCount = c.before;
        EXPECT_EQ(Quad(faceCount, 5, 0).size(), c.faces) << c.before;
        EXPECT_EQ(faceCount, c.after) << c.before;
        int32_t presetCount = c.before;
        // Quad has emptied the lists, so the faces counted next are this call's alone. Both quad
        // operations must obey the same limit.
        m_prim->AddPresetQuad(presetCount, 0, 255, 0, kStepsA, kStepsB, kStepsC, kStepsD, View(), 0);
        EXPECT_EQ(SubmittedFaces().size(), c.faces) << c.before;
        EXPECT_EQ(presetCount, c.after) << c.before;
        g_renderer->ClearRenderLists();
    }
}

TEST_F(PrimQuadTest, DepthModesPutFacesInFrontPullThemForwardOrAnchorThemToTheScreen) {
    int32_t faceCount = 0;
    std::vector<primtest::SubmittedFace> faces = Quad(faceCount, 5, 1);
    ASSERT_EQ(faces.size(), 2u);
    for (const primtest::SubmittedFace& face : faces) {
        for (const TLVERTEX& vertex : face.vertices) {
            // Depth grows with distance in this projection, so a value just above 0 lies in front
            // of the projected faces, and every vertex gets the same rhw of 1.
            EXPECT_FLOAT_EQ(vertex.z, 0.000000001f);
            EXPECT_FLOAT_EQ(vertex.rhw, 1.0f);
        }
    }

    faceCount = 0;
    faces = Quad(faceCount, 5, 2);
    ASSERT_EQ(faces.size(), 2u);
    // Mode 2 adds to the rhw and derives z from the sum: 0.010045 corresponds to a distance of
    // about 99.55, so the depth drops from about 0.9060 to 0.9056. The quad moves only slightly
    // forward.
    const float pulled = 0.01f + 0.000045f;
    EXPECT_NEAR(faces[0].vertices[0].rhw, pulled, 1e-7f);
    EXPECT_NEAR(faces[0].vertices[0].z, PrimStepsDepth(pulled), 1e-5f);

    // Mode 3: x about the screen point of the primitive (320), half the
    // width of the first two vertices either side; lifted by 480 x 30 / 480
    // pixels times the zoom.
    ASSERT_EQ(g_renderer->GetHeight(), 480);
    m_prim->m_zoom = 2.0f;
    faceCount = 0;
    faces = Quad(faceCount, 5, 3);
    ASSERT_EQ(faces.size(), 2u);
    const mapeffecttest::ScreenVertex topLeft = mapeffecttest::Projected(-10.0f, -10.0f, 100.0f);
    const mapeffecttest::ScreenVertex bottomRight = mapeffecttest::Projected(10.0f, 10.0f, 100.0f);
    const float half = 320.0f - topLeft.x;
    // In mode 3 the sides are exchanged: A and D stand right of the centre, B and C left of it,
    // whereas the plain projection has A and D on the left. The second face lists D, C, A and
    // hence goes right, left, right.
    const std::array<float, 3> firstX{320.0f + half, 320.0f - half, 320.0f - half};
    const std::array<float, 3> secondX{320.0f + half, 320.0f - half, 320.0f + half};
    // Zoom 2 doubles the lift of 30 pixels to 60; it is subtracted because screen y grows
    // downward.
    const std::array<float, 3> firstY{topLeft.y - 60.0f, topLeft.y - 60.0f, bottomRight.y - 60.0f};
    for (size_t v = 0; v < 3; ++v) {
        EXPECT_NEAR(faces[0].vertices[v].x, firstX[v], 0.01f) << v;
        EXPECT_NEAR(faces[1].vertices[v].x, secondX[v], 0.01f) << v;
        EXPECT_NEAR(faces[0].vertices[v].y, firstY[v], 0.01f) << v;
        EXPECT_FLOAT_EQ(faces[0].vertices[v].z, 0.000000001f);
        EXPECT_FLOAT_EQ(faces[1].vertices[v].rhw, 1.0f);
    }
}

TEST_F(PrimQuadTest, QuadColoursTakeTheOwnersOverridesAndMissingTexturesDrawUntextured) {
    m_effect->m_msgValue = {0x40, -1, 0x60};
    int32_t faceCount = 0;
    // The owner replaces red and blue, while green keeps its 20, which is 0x14. Texture index 4
    // holds nothing, and the quad is still submitted with a null texture.
    const std::vector<primtest::SubmittedFace> faces = Quad(faceCount, 5, 0, false, 4);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC8401460u);
    EXPECT_EQ(faces[0].texture, nullptr);
}

TEST_F(PrimQuadTest, PresetQuadsTakeColourAndDestinationFromTheScale) {
    struct Case {
        float scale;
        int16_t alpha;
        uint32_t color;
        uint32_t dest;
        float vTop;
    };
    using platform::Blend::InvSrcAlpha;
    using platform::Blend::One;
    // For preset quads m_scale selects the preset: its whole part counts, so 1.5 means preset 1
    // and -0.5 means preset 0, not a negative one. A preset can also fix the alpha, as 3 does with
    // 80 (0x50) in place of the 200 passed in.
    const Case cases[] = {
        {1.5f, 200, 0xC8FFAFAFu, One, 1.0f},           // preset 1
        {101.0f, 200, 0xC8FFFFFFu, One, 1.0f},         // beyond the table: white
        {-1.0f, 200, 0xC8FFFFFFu, One, 1.0f},          // negative: white
        {-0.5f, 200, 0xC8FFFFFFu, InvSrcAlpha, 1.0f},  // truncates to preset 0
        {3.0f, 200, 0x50FFFFFFu, InvSrcAlpha, 1.0f},   // alpha forced to 80
        {5.0f, 200, 0xC8FFFFFFu, One, 1.0f},           // a white gap in the table
        {23.0f, 100, 0x64295EBCu, InvSrcAlpha, 1.0f},  {43.0f, 100, 0x647DB6A0u, InvSrcAlpha, 1.0f},
        {100.0f, 255, 0xFFFAFAFFu, InvSrcAlpha, 0.9f},  // top edge at v 0.9
    };
    for (const Case& c : cases) {
        m_prim->m_scale = c.scale;
        const std::vector<primtest::SubmittedFace> faces = PresetQuad(0, c.alpha);
        ASSERT_EQ(faces.size(), 2u) << c.scale;
        for (const primtest::SubmittedFace& face : faces) {
            EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha) << c.scale;
            EXPECT_EQ(face.destBlend, c.dest) << c.scale;
            EXPECT_EQ(face.vertices[0].diffuse, c.color) << c.scale;
        }
        // Vertex 0 of the first face is corner A on the top edge and vertex 2 is corner C on the
        // bottom edge, so these two lines cover both ends of v.
        EXPECT_FLOAT_EQ(faces[0].vertices[0].tv, c.vTop) << c.scale;
        EXPECT_FLOAT_EQ(faces[0].vertices[2].tv, 0.0f) << c.scale;
    }
    m_prim->m_scale = 1.0f;
    // Preset 1 is 0xFFAFAF; the owner's red replaces only its first component, so overrides are
    // applied after the preset's colour.
    m_effect->m_msgValue = {0x10, -1, -1};
    EXPECT_EQ(PresetQuad(0, 255)[0].vertices[1].diffuse, 0xFF10AFAFu);
}

TEST_F(PrimQuadTest, AStyleGivenAnotherAlphaIsTheStyleOfThatAlpha) {
    struct Case {
        float scale;
        int16_t alpha;
        uint32_t color;  // worked out from the preset table, as in the test above
    };
    const Case cases[] = {
        {1.5f, 200, 0xC8FF10AFu},     // preset 1, the owner's red override kept
        {101.0f, 40, 0x28FF10FFu},    // beyond the table: white
        {3.0f, 200, 0x50FF10FFu},     // the preset's own alpha of 80 stays
        {23.0f, 0x1F7, 0xF72910BCu},  // only the alpha's low byte counts
        {23.0f, -1, 0xFF2910BCu},
    };
    m_effect->m_msgValue = {-1, 0x10, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        m_prim->m_scale = c.scale;
        // The style is built with an alpha that no case expects, so a SetAlpha that changed
        // nothing would be noticed. Preset 3 must still come out with its own 80 afterwards.
        CEffectPrim::PresetQuadStyle style = m_prim->GetPresetQuadStyle(0x7F, 0);
        style.SetAlpha(c.alpha);
        const CEffectPrim::PresetQuadStyle direct = m_prim->GetPresetQuadStyle(c.alpha, 0);
        EXPECT_EQ(style.color, c.color);
        EXPECT_EQ(direct.color, c.color);
        EXPECT_EQ(style.texture, direct.texture);
        EXPECT_EQ(style.destBlend, direct.destBlend);
        // Compared by bits, so not even a rounding difference between the two ways is accepted.
        EXPECT_EQ(std::bit_cast<uint32_t>(style.vTop), std::bit_cast<uint32_t>(direct.vTop));
    }
}

TEST_F(PrimQuadTest, PresetQuadFramesPickAStripOfTwentyOneFrames) {
    struct Case {
        int32_t frameNo;
        float left;
        float right;
    };
    // Frames 0 to 20 cut the texture into 21 equal strips. From 100 on fixed pieces are used: 100
    // and 101 have their own, and 150 stands for the later frames, which share 0.55 to 0.65.
    for (const Case& c : {Case{0, 0.0f, 1.0f / 21.0f}, Case{20, 20.0f / 21.0f, 1.0f}, Case{100, 0.35f, 0.45f},
                          Case{101, 0.45f, 0.55f}, Case{150, 0.55f, 0.65f}}) {
        const std::vector<primtest::SubmittedFace> faces = PresetQuad(c.frameNo, 255);
        ASSERT_EQ(faces.size(), 2u);
        // A (left, top), B (right, top), C (right, 0); D (left, 0), C, A.
        PrimStepsExpectVertex(faces[0].vertices[0], -10.0f, -10.0f, 100.0f, c.left, 1.0f);
        PrimStepsExpectVertex(faces[0].vertices[1], 10.0f, -10.0f, 100.0f, c.right, 1.0f);
        PrimStepsExpectVertex(faces[0].vertices[2], 10.0f, 10.0f, 100.0f, c.right, 0.0f);
        PrimStepsExpectVertex(faces[1].vertices[0], -10.0f, 10.0f, 100.0f, c.left, 0.0f);
        PrimStepsExpectVertex(faces[1].vertices[1], 10.0f, 10.0f, 100.0f, c.right, 0.0f);
        PrimStepsExpectVertex(faces[1].vertices[2], -10.0f, -10.0f, 100.0f, c.left, 1.0f);
        EXPECT_EQ(faces[0].texture, m_prim->TextureAt(0));
    }
}

// Faces compared field by field, the floats by their bits.
void PrimQuadExpectSameFaces(const std::vector<primtest::SubmittedFace>& actual,
                             const std::vector<primtest::SubmittedFace>& expected) {
    // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // helper, so the calling test goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].list, expected[i].list);
        EXPECT_EQ(actual[i].texture, expected[i].texture);
        EXPECT_EQ(actual[i].srcBlend, expected[i].srcBlend);
        EXPECT_EQ(actual[i].destBlend, expected[i].destBlend);
        for (size_t v = 0; v < 3; ++v) {
            const TLVERTEX& a = actual[i].vertices[v];
            const TLVERTEX& b = expected[i].vertices[v];
            // Bits are stricter than EXPECT_FLOAT_EQ, which accepts values a few units in the last
            // place apart and takes 0 and -0 as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(b.x)) << v;
            EXPECT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.y)) << v;
            EXPECT_EQ(std::bit_cast<uint32_t>(a.z), std::bit_cast<uint32_t>(b.z)) << v;
            EXPECT_EQ(std::bit_cast<uint32_t>(a.rhw), std::bit_cast<uint32_t>(b.rhw)) << v;
            EXPECT_EQ(a.diffuse, b.diffuse) << v;
            EXPECT_EQ(a.specular, b.specular) << v;
            EXPECT_EQ(std::bit_cast<uint32_t>(a.tu), std::bit_cast<uint32_t>(b.tu)) << v;
            EXPECT_EQ(std::bit_cast<uint32_t>(a.tv), std::bit_cast<uint32_t>(b.tv)) << v;
        }
    }
}

TEST_F(PrimQuadTest, ABandOfStyledQuadsDrawsWhatOneStyledQuadPerSegmentDraws) {
    // Six edges of a fanning band at different depths, inner then outer point.
    constexpr size_t kEdges = 6;
    // The z steps of 3 and 4 give neighbouring edges different depths and rhw values, so an edge
    // taken from the wrong position in the array would show in the vertices.
    const std::vector<TLVERTEX> edges =
        BandEdges(kEdges, {-20.0f, -5.0f, 0.0f}, {7.0f, 0.0f, 3.0f}, {-25.0f, 12.0f, 0.0f}, {9.0f, 0.0f, 4.0f});
    m_prim->m_scale = 100.0f;  // a preset with its own top edge and destination
    m_effect->m_msgValue = {0x10, -1, -1};
    const CEffectPrim::PresetQuadStyle style = m_prim->GetPresetQuadStyle(150, 0);
    struct Case {
        int32_t firstFrame;  // frames below the strip, inside it, at its end and past it
        int32_t firstFace;   // the limit of one drawing call reached within the band or not
        int32_t renderFlags;  // faces with their own blending, or sorted by depth with the rest
    };
    // Starting at face 504, three quads reach the limit of 510 and the last two are dropped; 502
    // leaves room for four, 509 and -2 for none. Frames from 96 end on 100, where the strip gives
    // way to the fixed pieces.
    const Case cases[] = {
        {-3, 0, 5},  {96, 20, 5}, {98, 504, 5}, {0, 509, 5}, {0, -2, 5}, {0, 0, 5},   {95, 7, 5},
        {94, 0, 5},  {0, 502, 5}, {0, 0, 1},    {96, 20, 1}, {94, 0, 1}, {0, 504, 1}, {-3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.firstFrame << " face " << c.firstFace << " flags "
                                        << c.renderFlags);
        m_prim->m_renderFlags = c.renderFlags;
        g_renderer->ClearRenderLists();
        int32_t quadCount = c.firstFace;
        for (size_t edge = 1; edge < kEdges; ++edge) {
            // The quad lies between edge - 1 and edge, its corners passed as A, B, C, D: for edge
            // 1 these are entries 0, 2, 3 and 1. The frame goes up by one per quad, as it must
            // within a band.
            m_prim->AddStyledPresetQuad(quadCount, c.firstFrame + static_cast<int32_t>(edge) - 1, style,
                                        edges[2 * edge - 2], edges[2 * edge], edges[2 * edge + 1],
                                        edges[2 * edge - 1]);
        }
        const std::vector<primtest::SubmittedFace> perQuad = SubmittedFaces();

        g_renderer->ClearRenderLists();
        // Starts from the same count as the single quads, so both ways must drop the same quads
        // and finish with the same count.
        int32_t bandCount = c.firstFace;
        m_prim->AddStyledPresetBand(bandCount, c.firstFrame, style, edges.data(), kEdges);
        const std::vector<primtest::SubmittedFace> band = SubmittedFaces();
        g_renderer->ClearRenderLists();

        EXPECT_EQ(bandCount, quadCount);
        PrimQuadExpectSameFaces(band, perQuad);
    }
}

TEST_F(PrimQuadTest, ABandsQuadsShareTheVerticesOfTheEdgesWhereTheyMeet) {
    constexpr size_t kEdges = 6;
    const std::vector<TLVERTEX> edges =
        BandEdges(kEdges, {-15.0f, -8.0f, 0.0f}, {6.0f, 0.0f, 2.0f}, {-20.0f, 9.0f, 0.0f}, {8.0f, 0.0f, 5.0f});
    const CEffectPrim::PresetQuadStyle style = m_prim->GetPresetQuadStyle(200, 0);
    // A quad's faces D C A and A B C lie in five vertices D C A B C. The
    // next quad starts on the last of them (4 vertices on) when its left
    // edge has the u of this quad's right edge, and after it (5 on) when
    // not: frame 99 ends at 100 / 21 but frame 100 is the fixed piece
    // 0.35..0.45, followed by 0.45..0.55 and then 0.55..0.65 for every
    // later frame.
    struct Case {
        int32_t firstFrame;
        std::array<std::ptrdiff_t, kEdges - 2> steps;
    };
    // From 97 the quads show frames 97 to 101, and only the join of 99 and 100 breaks. From 100,
    // frames 100 to 102 join up, but 102 ends at u 0.65 while 103 starts at 0.55 again, so the
    // last two steps are 5.
    for (const Case& c :
         {Case{0, {4, 4, 4, 4}}, Case{-3, {4, 4, 4, 4}}, Case{97, {4, 4, 5, 4}}, Case{100, {4, 4, 5, 5}}}) {
        SCOPED_TRACE(c.firstFrame);
        g_renderer->ClearRenderLists();
        int32_t faceCount = 0;
        m_prim->AddStyledPresetBand(faceCount, c.firstFrame, style, edges.data(), kEdges);
        const std::vector<primtest::SubmittedFace> firstBand = SubmittedFaces();
        // The indices used below rely on render flags 5, which put the faces into this list in the
        // order they were added, two per quad.
        ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), 2 * (kEdges - 1));
        // Returns the address the renderer holds, not a copy, because sharing shows only in
        // addresses. The list must therefore stay filled until the checks are done.
        const auto faceVertices = [](size_t face) {
            return g_renderer->GetListEntry(RL_CUSTOM, face)->vertices;
        };
        for (size_t quad = 0; quad + 1 < kEdges; ++quad) {
            // Of the five vertices D C A B C the quad's first face, A B C, begins at the third and
            // its second face, D C A, at the first, so the two share A.
            EXPECT_EQ(faceVertices(2 * quad), faceVertices(2 * quad + 1) + 2) << quad;
            if (quad == 0) continue;
            // The second face starts at its quad's first vertex, so this difference is the number
            // of vertices from one quad's start to the next.
            EXPECT_EQ(faceVertices(2 * quad + 1) - faceVertices(2 * quad - 1), c.steps[quad - 1]) << quad;
        }
        // A second band of the frame leaves the vertices of the first as they were.
        m_prim->AddStyledPresetBand(faceCount, c.firstFrame + 1, style, edges.data(), kEdges);
        std::vector<primtest::SubmittedFace> bothBands = SubmittedFaces();
        ASSERT_EQ(bothBands.size(), 2 * firstBand.size());
        // The list keeps the order of adding, so its front part is the first band, read again
        // after the second was built.
        bothBands.resize(firstBand.size());
        PrimQuadExpectSameFaces(bothBands, firstBand);
    }
    // The entries point at vertices of the primitive, so the last case must not leave them in the
    // shared renderer.
    g_renderer->ClearRenderLists();
}

}  // namespace

namespace {

using PrimCameraStepsTest = primtest::PrimTest;

TEST_F(PrimCameraStepsTest, CameraAnglesFaceTheCurrentCamera) {
    m_view.Reset();
    m_view.SetDestLongitude(30.0f);
    m_view.SetDestLatitude(-40.0f);
    // The view moves toward its destination by updates; the assertions below make sure it has
    // really left its start, since angles of 0 would prove little.
    for (int32_t i = 0; i < 50; ++i) m_view.Update();
    const auto yaw = static_cast<int32_t>(m_view.GetLongitude());
    const auto pitch = static_cast<int32_t>(m_view.GetLatitude());
    ASSERT_GT(yaw, 0);
    ASSERT_LT(pitch, -1);
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    prim->StepCameraAngles();
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360 - yaw);
    // The result is kept below a full turn: a pitch of -40 would give 450 + 40 = 490, and 490 -
    // 360 = 130.
    EXPECT_EQ(prim->m_layer[1].viewAngle, 450 - pitch - 360);  // 450 - pitch is 360 or more
}

TEST_F(PrimCameraStepsTest, WanderingAnglesSwingToRandomTargets) {
    // Every draw is made to yield 20, so the new targets can be calculated.
    ScriptRandom({20});
    float angle = 10.0f;
    float target = 12.0f;
    WanderAngle(angle, target, 3.0f, 2.0f);  // up to 13, past 12: new target 20 % 13
    // The angle may pass its target: it stays at 13 and is not pulled back to 12.
    EXPECT_FLOAT_EQ(angle, 13.0f);
    EXPECT_FLOAT_EQ(target, 7.0f);
    // The target now lies below, so the angle falls by the last argument, 2 per call: 11, then 9.
    // No number is drawn while the target has not been reached.
    WanderAngle(angle, target, 3.0f, 2.0f);
    WanderAngle(angle, target, 3.0f, 2.0f);
    EXPECT_FLOAT_EQ(angle, 9.0f);
    EXPECT_FLOAT_EQ(target, 7.0f);
    EXPECT_EQ(RandomDraws(), 1u);
    WanderAngle(angle, target, 3.0f, 2.0f);  // down to 7, the target reached: 359 - 20 % 7
    EXPECT_FLOAT_EQ(angle, 7.0f);
    EXPECT_FLOAT_EQ(target, 353.0f);

    // The first two cases stop at 0, since 1 - 2 would be negative; the third would be 361 and
    // stops at 359, short of its target, which therefore stays 400. At 3.0e38 a step of 2 is lost
    // in float precision, so the angle does not change, yet the target counts as reached.
    struct Case {
        float angle;
        float target;
        float angleAfter;
        float targetAfter;
    };
    // At 0 no random number is drawn; the angle stays within 0..359; a script
    // value beyond any integer counts as 0 when the new target is drawn.
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f, 359.0f}, Case{1.0f, 0.0f, 0.0f, 359.0f},
                          Case{358.0f, 400.0f, 359.0f, 400.0f}, Case{3.0e38f, 3.0e38f, 3.0e38f, 359.0f}}) {
        // The counter runs on over the cases, so each one compares with the value it started from.
        const size_t draws = RandomDraws();
        angle = c.angle;
        target = c.target;
        WanderAngle(angle, target, 3.0f, 2.0f);
        EXPECT_FLOAT_EQ(angle, c.angleAfter) << c.angle;
        EXPECT_FLOAT_EQ(target, c.targetAfter) << c.angle;
        EXPECT_EQ(RandomDraws(), draws) << c.angle;
    }
}

}  // namespace

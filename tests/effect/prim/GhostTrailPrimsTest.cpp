/*
 * Checks the frame-by-frame behaviour of primitive kinds 87, 97, 84 and 85 by building each with
 * MakePrim, setting its layer fields by hand and stepping it with Process. For 87 and 97, layer 0
 * is the moving object and layers 1 to 3 trail it as fainter copies; for 84 and 85, layer 0 drives
 * the primitive's own position, pose and alpha. The expected numbers are worked out from a start
 * value, a step per frame and the layer's own frame counter, so changing a start value means
 * redoing the sums. Some tests also look at the shared view's shake, the player's effect list or
 * the renderer's lists, which is why helpers reset or filter those between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/GhostTrailPrims.h"
#include "effect/prim/PrimKindTable.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"

namespace {

// The owner effect stands at the origin and outlasts every primitive; a
// sprite file with one 8 x 4 image and an act file with three motions.
class GhostTrailPrimsTest : public primtest::PrimTest {
protected:
    // The base SetUp has to run first, since it provides the m_effect and the data writing used
    // here. The long duration keeps the owner from ending during tests that step hundreds of
    // frames.
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_duration = 100000;
        testkit::SpriteWriter sprite(0x0101);
        // One byte per pixel, 8 * 4 = 32, all of palette index 1, the only entry that gets a
        // colour below.
        sprite.RawImage(8, 4, std::vector<uint8_t>(32, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/ghostsprite.spr", sprite.Bytes());
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.clip.x = -4;
        clip.clip.y = -2;
        clip.width = 8;
        clip.height = 4;
        testkit::ActionFileMotion motion;
        motion.clips = {clip};
        // Three identical motions give a non-looping animation a definite end to run past, which
        // the orbiting sprite's animation test relies on.
        WriteData(
            "sprite/ghostsprite.act",
            testkit::ActionWriter(0x0205).Action(std::vector<testkit::ActionFileMotion>(3, motion)).Bytes());
    }

    // One frame of the primitive; true when it asked the view to shake (the
    // shake is then stopped again, so that the next request shows).
    bool ProcessAndTakeShake(CEffectPrim& prim) {
        // A primitive that ends early is reported here as a failed expectation, yet the helper
        // still returns, so a loop around it runs on.
        EXPECT_TRUE(Process(prim));
        // The flag has to be read before the zero-length shake clears it; otherwise one request
        // would count again on later frames.
        const bool shook = m_view.IsShaking();
        m_view.StartShake(0, 0, 0.0f, 0.0f, 0.0f);
        return shook;
    }

    // The frames (1-based, from now) of the next `frames` frames that shook the view.
    std::vector<int32_t> ShakeFrames(CEffectPrim& prim, int32_t frames) {
        std::vector<int32_t> shakes;
        for (int32_t frame = 1; frame <= frames; ++frame) {
            // Numbers restart at 1 on each call, so a second call's 13 after a first call of 20
            // frames means frame 33 of the primitive.
            if (ProcessAndTakeShake(prim)) shakes.push_back(frame);
        }
        return shakes;
    }

    // The effects 416 the player's character runs.
    std::vector<const CMorEffect*> TrailEffects() const {
        std::vector<const CMorEffect*> effects;
        for (const CMorEffect* effect : m_world.GetPlayer()->GetEffectList()) {
            // The list may hold null slots. Matches keep list order, which lets the callers take
            // index 0 as the first effect started and index 1 as the second.
            if (effect != nullptr && effect->GetEffectId() == kSeekGhostsTrailEffect)
                effects.push_back(effect);
        }
        return effects;
    }
};

double GhostTrailSin(double degrees) { return std::sin(degrees * 3.14159265358979 / 180.0); }
double GhostTrailCos(double degrees) { return std::cos(degrees * 3.14159265358979 / 180.0); }

// Layer 0 of a ghost kind (copy layers on) with the object at `offset` from the owner.
PrimLayer& MakeGhostTrailObject(CEffectPrim& prim, const C3dVector& point) {
    // All the layers are switched on, as the copies in layers 1 to 3 are checked along with the
    // object in layer 0.
    for (PrimLayer& layer : prim.m_layer) layer.state = 1;
    PrimLayer& ghost = prim.m_layer[0];
    // point[2] is the place relative to the owner and point[0] the place in the world. They start
    // equal because the owner is at the origin; a test that moves the owner sees only point[0]
    // follow it.
    ghost.point[2] = point;
    ghost.point[0] = point;
    ghost.fvalue = 4.0f;
    return ghost;
}

// ---- Id 87: shake ghosts ----

TEST_F(GhostTrailPrimsTest, ShakeGhostDropsTurningFor32FramesShakesOnceAndFades) {
    CEffectPrim* prim = MakePrim(87);
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{5.0f, -115.0f, 0.0f});
    // values[1] is the distance moved per frame. Downwards is positive y, so 32 frames of 3 take
    // the object from -115 to -19.
    ghost.values[1] = 3.0f;
    std::vector<float> heights;
    std::vector<int32_t> shakes;
    for (int32_t frame = 1; frame <= 40; ++frame) {
        if (ProcessAndTakeShake(*prim)) shakes.push_back(frame);
        heights.push_back(ghost.point[0].y);
        if (frame == 10) {
            // The fade-in adds 20 a frame for ten frames: 10 * 20 = 200.
            EXPECT_EQ(ghost.alpha, 200);
        }
        if (frame == 32) {
            // Each turn subtracts 15 and wraps into 0 to 359: 32 * 15 = 480, and 720 - 480 = 240.
            EXPECT_EQ(ghost.spin, 240);  // 32 turns of 15 from 0
        }
    }
    // The shake comes on the frame after the last drop, the same frame on which the fade-out
    // starts.
    EXPECT_EQ(shakes, std::vector<int32_t>{33});
    EXPECT_FLOAT_EQ(heights[0], -112.0f);
    EXPECT_FLOAT_EQ(heights[31], -19.0f);
    EXPECT_FLOAT_EQ(heights[39], -19.0f);  // stays once down
    EXPECT_EQ(ghost.spin, 240);
    EXPECT_EQ(ghost.alpha, 160);  // 5 less on frames 33 to 40
    EXPECT_FLOAT_EQ(ghost.point[0].x, 5.0f);
}

TEST_F(GhostTrailPrimsTest, ShakeGhostCopiesShowTheObjectOneTwoAndThreeFramesAgo) {
    CEffectPrim* prim = MakePrim(87);
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -115.0f, 0.0f});
    ghost.values[1] = 3.0f;
    // Size and byte values are given distinctive numbers so that the loop below can tell that they
    // were copied into layers 1 to 3.
    ghost.values[8] = 40.0f;
    ghost.bytes[0] = 2;
    ASSERT_TRUE(Process(*prim, 6));
    // Six drops of 3 from -115 give -97; each copy lies one frame's drop of 3 higher than the
    // layer before it.
    EXPECT_FLOAT_EQ(prim->m_layer[0].point[0].y, -97.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].y, -100.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].y, -103.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].y, -106.0f);
    // The object's spin is 270 after six turns, so the copy one frame behind has 285 and the one
    // three frames behind has 315.
    EXPECT_EQ(prim->m_layer[1].spin, 285);
    EXPECT_EQ(prim->m_layer[3].spin, 315);
    for (size_t k = 1; k < 4; ++k) {
        EXPECT_FLOAT_EQ(prim->m_layer[k].fvalue, 4.0f) << k;
        EXPECT_FLOAT_EQ(prim->m_layer[k].values[8], 40.0f) << k;
        EXPECT_EQ(prim->m_layer[k].bytes[0], 2) << k;
        EXPECT_EQ(prim->m_layer[k].frame, 0) << k;  // the copies' own counters are left alone
    }
    ASSERT_TRUE(Process(*prim, 7));  // frame 13
    // By frame 13 the object has held alpha 200 for more than three frames, so the copies show
    // their fixed reductions plainly: 100, 125 and 150 less.
    EXPECT_EQ(prim->m_layer[0].alpha, 200);
    EXPECT_EQ(prim->m_layer[1].alpha, 100);
    EXPECT_EQ(prim->m_layer[2].alpha, 75);
    EXPECT_EQ(prim->m_layer[3].alpha, 50);
}

TEST_F(GhostTrailPrimsTest, ShakeGhostLandingOnItsHeightShakesThenDropsOnAndShakesAgain) {
    CEffectPrim* prim = MakePrim(87);
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -120.0f, 0.0f});
    ghost.values[1] = 3.0f;
    // Height and spin are chosen to meet on one frame: -120 + 20 * 3 = -60, and 205 - 300 wraps to
    // 265.
    ghost.spin = 205;  // 265 after 20 turns of 15
    ghost.bytes[4] = 4;
    const std::vector<int32_t> first = ShakeFrames(*prim, 20);
    EXPECT_EQ(first, std::vector<int32_t>{20});
    EXPECT_FLOAT_EQ(ghost.point[2].y, -60.0f);
    // The landing clears the mode byte, so from here on the object acts as in the plain mode: it
    // drops until frame 32 and shakes again on 33.
    EXPECT_EQ(ghost.bytes[4], 0);
    const std::vector<int32_t> second = ShakeFrames(*prim, 15);  // frames 21 to 35
    EXPECT_EQ(second, std::vector<int32_t>{13});                 // frame 33
    // Twelve more drops of 3, on frames 21 to 32, take -60 to -24.
    EXPECT_FLOAT_EQ(ghost.point[2].y, -24.0f);                   // dropped on up to frame 32
}

TEST_F(GhostTrailPrimsTest, ShakeGhostLandingLateKeepsDroppingWithoutFadingUntilItLands) {
    CEffectPrim* prim = MakePrim(87);
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -180.0f, 0.0f});
    ghost.values[1] = 3.0f;
    // 145 - 40 * 15 = -455, which wraps to 265, while the height goes from -180 by 40 * 3 to -60.
    ghost.spin = 145;  // 265 after 40 turns of 15
    ghost.bytes[4] = 4;
    // A start above 0 shows that the fade-in is bounded by its ten frames and not by a ceiling:
    // 100 + 10 * 20 = 300.
    ghost.alpha = 100;
    // Down to the landing height -60 on frame 40, with the spin 265 then.
    const std::vector<int32_t> shakes = ShakeFrames(*prim, 40);
    EXPECT_EQ(shakes, std::vector<int32_t>{40});
    // Still 300 on frame 40, so none of the frames from 33 on took 5 off while the landing was
    // pending.
    EXPECT_EQ(ghost.alpha, 300);
    ASSERT_FALSE(ProcessAndTakeShake(*prim));
    // With the landing done after frame 32, the next frame starts the fade-out and leaves the
    // height at -60.
    EXPECT_EQ(ghost.alpha, 295);
    EXPECT_FLOAT_EQ(ghost.point[2].y, -60.0f);
}

TEST_F(GhostTrailPrimsTest, ShakeGhostOfAnotherModeHangsFromFrame25AndNeverShakes) {
    CEffectPrim* prim = MakePrim(87);
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -115.0f, 0.0f});
    ghost.values[1] = 3.0f;
    ghost.bytes[4] = 5;
    EXPECT_TRUE(ShakeFrames(*prim, 24).empty());
    // 24 drops of 3 from -115 give -43; the later check for the same value shows that the fall
    // stopped there.
    EXPECT_FLOAT_EQ(ghost.point[2].y, -43.0f);
    EXPECT_EQ(ghost.spin, 0);  // 24 turns of 15
    // Moving the owner separates following from falling: point[0].x has to become 10 while
    // point[2].y stays put.
    m_effect->m_pos = C3dVector{10.0f, 0.0f, 0.0f};
    EXPECT_TRUE(ShakeFrames(*prim, 8).empty());  // frames 25 to 32: hanging, following the owner
    EXPECT_FLOAT_EQ(ghost.point[2].y, -43.0f);
    EXPECT_FLOAT_EQ(ghost.point[0].x, 10.0f);
    EXPECT_EQ(ghost.alpha, 200);
    EXPECT_TRUE(ShakeFrames(*prim, 10).empty());
    // Frames 33 to 42 each take 5 off: 200 - 50 = 150. The fade-out keeps its frame even though
    // this mode does not shake.
    EXPECT_EQ(ghost.alpha, 150);
}

TEST_F(GhostTrailPrimsTest, GhostKindsWaitForTheirLayerAndItsCounter) {
    for (const int32_t primId : {87, 97}) {
        SCOPED_TRACE(testing::Message() << "id " << primId);
        CEffectPrim* prim = MakePrim(primId);
        PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -50.0f, 0.0f});
        ghost.values[1] = 3.0f;
        // With a state other than 1 the layer is skipped entirely, so even its counter stays at 0
        // over three frames.
        ghost.state = 2;
        ASSERT_TRUE(Process(*prim, 3));
        EXPECT_EQ(ghost.frame, 0);
        ghost.state = 1;
        // A negative counter delays the start. This frame only brings it from -1 to 0, and
        // movement and turning need a counter above 0.
        ghost.frame = -1;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(ghost.frame, 0);
        EXPECT_FLOAT_EQ(ghost.point[0].y, -50.0f);
        EXPECT_EQ(ghost.spin, 0);
    }
}

TEST_F(GhostTrailPrimsTest, ShakeGhostIsDrawnAsFourCameraFacingSquares) {
    // The owner is moved so that the z of point[0] shows the owner's place being added to the
    // offset.
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(87);
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -50.0f, 0.0f});
    ghost.values[1] = 1.0f;
    ASSERT_TRUE(Process(*prim, 4));
    EXPECT_FLOAT_EQ(ghost.point[0].z, 100.0f);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // Layer 0 at alpha 80; the copies at 60 - 100, 40 - 125, 20 - 150: none left.
    ASSERT_EQ(faces.size(), 2u);
    // The alpha is the top byte of the packed colour; four fade-in frames of 20 make 80.
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 80u);
    ASSERT_TRUE(Process(*prim, 4));
    // Frame 8: layer 1 shows frame 7 (140 - 100); layers 2 and 3 still 0.
    const std::vector<primtest::SubmittedFace> later = RenderFaces(*prim);
    // Two squares of two faces each: the object and layer 1, whose alpha is now 40. Layers with no
    // alpha left submit nothing.
    ASSERT_EQ(later.size(), 4u);
}

// ---- Id 97: seek ghosts ----

TEST_F(GhostTrailPrimsTest, SeekGhostFliesStraightAtTheTargetAndPastIt) {
    // The target point (m_offset x and z) lies along +x from the object.
    CEffectPrim* prim = MakePrim(97, C3dVector{100.0f, 0.0f, 50.0f});
    // The object shares the target's z, so the heading is exactly 0 and the whole pace goes into
    // x. Its y differs from the target's to show that height plays no part in the flight.
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -10.0f, 50.0f});
    ghost.values[1] = 2.0f;
    ghost.bytes[2] = 2;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ghost.angle, 0);
    EXPECT_FLOAT_EQ(ghost.point[0].x, 2.0f);
    EXPECT_FLOAT_EQ(ghost.point[0].z, 50.0f);
    EXPECT_EQ(ghost.spin, 345);
    EXPECT_EQ(ghost.alpha, 0);  // only the fast pace fades in
    prim->m_lifeTime = 1000;
    ASSERT_TRUE(Process(*prim, 59));
    // 60 frames of 2 reach 120, beyond the target's 100: arriving neither stops nor turns the
    // object.
    EXPECT_FLOAT_EQ(ghost.point[0].x, 120.0f);
    EXPECT_FLOAT_EQ(ghost.point[0].y, -10.0f);
}

TEST_F(GhostTrailPrimsTest, SeekGhostTakesItsHeadingOnceOnTheFirstFrame) {
    // Target straight along -x: heading 180.
    CEffectPrim* prim = MakePrim(97, C3dVector{-100.0f, 0.0f, 0.0f});
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, 0.0f, 0.0f});
    ghost.values[1] = 1.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ghost.angle, 180);
    // The target is moved a quarter turn away after the heading was taken; the object must go on
    // along -x, reaching -2 on its second frame.
    prim->m_offset = C3dVector{0.0f, 0.0f, 100.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ghost.angle, 180);
    // A tolerance is needed because the sine of 180 degrees is not exactly 0 in floating point.
    EXPECT_NEAR(ghost.point[0].x, -2.0f, 1e-5);
    EXPECT_NEAR(ghost.point[0].z, 0.0f, 1e-5);
}

TEST_F(GhostTrailPrimsTest, SlowSeekGhostCopiesEveryThirdFrameAndStartsEffect416EveryFourth) {
    CEffectPrim* prim = MakePrim(97, C3dVector{100.0f, 0.0f, 50.0f});
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -10.0f, 50.0f});
    ghost.values[1] = 2.0f;
    ghost.bytes[2] = 2;
    ghost.alpha = 200;
    // The copies get the places -1, -2 and -3 so that it can be seen which layer each one later
    // takes its place from.
    for (size_t k = 1; k < 4; ++k) prim->m_layer[k].point[0].x = -static_cast<float>(k);
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, -1.0f);
    ASSERT_TRUE(Process(*prim));  // frame 3: layers 1 and 2 only
    // The copy is made before the move, so on frame 3 layer 1 gets frame 2's place, 4. Layer 2
    // gets the -1 that layer 1 held, and layer 3 keeps its own.
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 4.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].x, -1.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].x, -3.0f);
    // Layer 1 shows 150 less than the object for this kind, 200 - 150 = 50, where kind 87 takes
    // 100 off.
    EXPECT_EQ(prim->m_layer[1].alpha, 50);
    EXPECT_TRUE(TrailEffects().empty());
    ASSERT_TRUE(Process(*prim));  // frame 4: the first effect 416, at the object's new place
    ASSERT_EQ(TrailEffects().size(), 1u);
    // Unlike the copies, the effect gets the place after the move: four frames of 2 make 8.
    EXPECT_FLOAT_EQ(TrailEffects()[0]->m_param.x, 8.0f);
    EXPECT_FLOAT_EQ(TrailEffects()[0]->m_param.y, -10.0f);
    EXPECT_FLOAT_EQ(TrailEffects()[0]->m_param.z, 50.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 4.0f);
    ASSERT_TRUE(Process(*prim, 2));  // frame 6: all three copies move
    // Frame 5's place, 5 * 2 = 10. The older places move one layer on, so layer 3 ends with the -1
    // that began in layer 1.
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 10.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].x, 4.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].x, -1.0f);
    ASSERT_TRUE(Process(*prim));  // frame 7
    EXPECT_EQ(TrailEffects().size(), 1u);
    ASSERT_TRUE(Process(*prim));  // frame 8: the second one
    const std::vector<const CMorEffect*> effects = TrailEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects[1]->m_param.x, 16.0f);
}

TEST_F(GhostTrailPrimsTest, FastSeekGhostFadesInQuicklyAndCopiesEveryFrame) {
    CEffectPrim* prim = MakePrim(97, C3dVector{100.0f, 0.0f, 50.0f});
    PrimLayer& ghost = MakeGhostTrailObject(*prim, C3dVector{0.0f, -10.0f, 50.0f});
    ghost.values[1] = 2.0f;
    ghost.bytes[2] = 1;
    ghost.alpha = 100;
    ASSERT_TRUE(Process(*prim, 2));
    // The fast pace adds 25 a frame: 100 + 2 * 25 = 150.
    EXPECT_EQ(ghost.alpha, 150);
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 2.0f);  // taken on frame 2
    EXPECT_EQ(prim->m_layer[1].alpha, 0);                // 125 - 150
    ASSERT_TRUE(Process(*prim, 5));
    // Seven steps of 25 from 100 would give 275, so 255 shows the ceiling at work.
    EXPECT_EQ(ghost.alpha, 255);
    // On frame 7 the layers hold the places of frames 6, 5 and 4, and four moves of 2 make 8.
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].x, 8.0f);
    EXPECT_EQ(prim->m_layer[1].alpha, 105);
}

// ---- Id 84: orbiting sprite ----

// An orbit of radius 16 around (0, 0, 100), bobbing 4 units, turning `step` a frame.
PrimLayer& MakeGhostTrailOrbit(CEffectPrim& prim, uint8_t mode, int16_t angle, uint8_t step) {
    PrimLayer& orbit = prim.m_layer[0];
    orbit.state = 1;
    // The step is held in a byte but read as signed, so a value such as 0xFE turns the orbit back
    // by 2.
    orbit.bytes[0] = step;
    orbit.bytes[2] = mode;
    orbit.angle = angle;
    // The bob's phase in degrees. One frame adds 3, bringing it to 90, where the sine is 1 and the
    // bob stands at its full height.
    orbit.word = 87;
    orbit.fvalue = 16.0f;
    orbit.size = 4.0f;
    orbit.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
    return orbit;
}

TEST_F(GhostTrailPrimsTest, OrbitingSpriteCirclesBobsAndTakesItsPoseFromTheCamera) {
    struct Row {
        uint8_t mode;
        int16_t angleBefore;
        int32_t pose;
        double sideAngle;
    };
    // Mode 2 uses twice the orbit angle for the sideways part, which draws a figure eight: 198 + 2
    // = 200, and 400 wraps to 40. Its pose differs from mode 0's at the same angle.
    for (const Row& row : {Row{0, 98, 0, 100.0}, Row{0, 198, 6, 200.0}, Row{2, 198, 0, 40.0}}) {
        SCOPED_TRACE(testing::Message() << "mode " << int{row.mode} << " angle " << row.angleBefore);
        ScriptRandom({7});  // no rare pose change in mode 2
        CEffectPrim* prim = MakePrim(84);
        PrimLayer& orbit = MakeGhostTrailOrbit(*prim, row.mode, row.angleBefore, 2);
        ASSERT_TRUE(Process(*prim));
        const auto angle = static_cast<int16_t>(row.angleBefore + 2);
        EXPECT_EQ(orbit.angle, angle);
        EXPECT_EQ(orbit.word, 90);
        EXPECT_EQ(prim->m_curAction, row.pose);
        EXPECT_NEAR(prim->m_pos.x, 16.0 * GhostTrailCos(angle), 1e-4);
        // The full bob of 4, as the phase has just reached 90.
        EXPECT_NEAR(prim->m_pos.y, 4.0, 1e-5);
        EXPECT_NEAR(prim->m_pos.z, 100.0 + 16.0 * GhostTrailSin(row.sideAngle), 1e-4);
        // The new place must also reach the offset and the newest trail record within the same
        // frame.
        EXPECT_FLOAT_EQ(prim->m_offset.z, prim->m_pos.z);
        EXPECT_FLOAT_EQ(prim->m_trail[0].pos.z, prim->m_pos.z);
    }
}

TEST_F(GhostTrailPrimsTest, OrbitingSpritePoseByCameraCountsTheCameraYaw) {
    m_view.SetDestLongitude(100.5f);
    // The camera eases towards its target yaw, so it is stepped until it has settled; the two
    // asserts below confirm this before the pose depends on it.
    for (int32_t i = 0; i < 600; ++i) m_view.Update();
    ASSERT_GT(m_view.GetLongitude(), 100.0f);
    ASSERT_LT(m_view.GetLongitude(), 101.0f);
    CEffectPrim* prim = MakePrim(84);
    // With the camera unturned, orbit angle 100 gives pose 0, so pose 6 here can only come from
    // adding the yaw.
    MakeGhostTrailOrbit(*prim, 0, 98, 2);  // 100 + 100 = 200: pose 6
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_curAction, 6);
}

TEST_F(GhostTrailPrimsTest, OrbitingSpriteOfRandomPosesChangesPoseRarely) {
    struct Row {
        int first;
        int second;
        int32_t pose;
    };
    // rand % 999 == 1 shows pose 1; then rand % 1001 == 0 shows pose 0.
    for (const Row& row : {Row{1, 5, 1}, Row{1, 1001, 0}, Row{2, 5, 3}, Row{1000, 2002, 0}}) {
        SCOPED_TRACE(testing::Message() << row.first << ", " << row.second);
        ScriptRandom({row.first, row.second});
        CEffectPrim* prim = MakePrim(84);
        MakeGhostTrailOrbit(*prim, 1, 0, 2);
        prim->m_curAction = 3;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_curAction, row.pose);
    }
}

TEST_F(GhostTrailPrimsTest, OrbitingSpriteFadesInOver250FramesUpToItsCeiling) {
    CEffectPrim* prim = MakePrim(84);
    prim->m_lifeTime = 10000;
    PrimLayer& orbit = MakeGhostTrailOrbit(*prim, 0, 0, 1);
    // values[1] is the alpha ceiling. At one alpha a frame, 100 frames stay below it and 200
    // frames are held at 120.
    orbit.values[1] = 120.0f;
    prim->m_alpha = 0.0f;
    ASSERT_TRUE(Process(*prim, 100));
    EXPECT_FLOAT_EQ(prim->m_alpha, 100.0f);
    ASSERT_TRUE(Process(*prim, 100));
    EXPECT_FLOAT_EQ(prim->m_alpha, 120.0f);
    // Raising the ceiling leaves the frame limit as the only bound: 50 more steps from 120 make
    // 170, and the last ten frames add nothing.
    orbit.values[1] = 254.0f;
    ASSERT_TRUE(Process(*prim, 60));  // frames 201 to 250 still fade in, 251 on do not
    EXPECT_FLOAT_EQ(prim->m_alpha, 170.0f);
}

TEST_F(GhostTrailPrimsTest, OrbitingSpriteLatePhaseSpeedsUpWidensAndFades) {
    CEffectPrim* prim = MakePrim(84);
    prim->m_lifeTime = 10000;
    PrimLayer& orbit = MakeGhostTrailOrbit(*prim, 0, 0, 2);
    // Starting the layer's counter just before the late phase spares stepping through the frames
    // up to it.
    orbit.frame = 2599;
    prim->m_alpha = 100.0f;
    ASSERT_TRUE(Process(*prim, 100));  // layer frame 2699
    EXPECT_EQ(orbit.bytes[0], 2);
    ASSERT_TRUE(Process(*prim));  // 2700, a multiple of 360 / 2
    EXPECT_EQ(orbit.bytes[0], 3);
    // The radius grows by a factor of 1.002 on each of the frames 2600 to 2700, which is 101
    // times.
    EXPECT_NEAR(orbit.fvalue, 16.0 * std::pow(1.002, 101), 1e-3);
    // One alpha every 15 frames: 2610 to 2700.
    EXPECT_FLOAT_EQ(prim->m_alpha, 93.0f);
    ASSERT_TRUE(Process(*prim, 59));
    EXPECT_EQ(orbit.bytes[0], 3);
    // The larger step shortens the interval from 180 to 120 frames, so the next increase comes at
    // 2760 = 23 * 120.
    ASSERT_TRUE(Process(*prim));  // 2760, a multiple of 360 / 3
    EXPECT_EQ(orbit.bytes[0], 4);
}

TEST_F(GhostTrailPrimsTest, FigureEightLatePhaseFadesFasterAndKeepsItsStep) {
    CEffectPrim* prim = MakePrim(84);
    prim->m_lifeTime = 10000;
    PrimLayer& orbit = MakeGhostTrailOrbit(*prim, 2, 0, 2);
    orbit.frame = 2609;
    prim->m_alpha = 100.0f;
    ASSERT_TRUE(Process(*prim, 91));  // to 2700
    EXPECT_EQ(orbit.bytes[0], 2);
    EXPECT_FLOAT_EQ(orbit.fvalue, 16.0f);
    // The same seven frames as in the circling mode, at 5 each: 100 - 35 = 65.
    EXPECT_FLOAT_EQ(prim->m_alpha, 65.0f);  // 5 on each of 2610 .. 2700
}

TEST_F(GhostTrailPrimsTest, OrbitingSpriteStepThatCannotDivideOrGrowStaysAsItIs) {
    struct Row {
        uint8_t step;
        int16_t angleAfter;
    };
    // Step 0 stands still; a negative step circles back; 127 is the largest step a byte holds.
    for (const Row& row : {Row{0, 10}, Row{0xFE, 8}, Row{127, 137}}) {
        SCOPED_TRACE(testing::Message() << "step " << int{row.step});
        CEffectPrim* prim = MakePrim(84);
        prim->m_lifeTime = 10000;
        PrimLayer& orbit = MakeGhostTrailOrbit(*prim, 0, 10, row.step);
        orbit.frame = 2879;  // 2880 is a multiple of 360 / s for every positive s above
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(orbit.bytes[0], row.step);
        EXPECT_EQ(orbit.angle, row.angleAfter);
    }
}

TEST_F(GhostTrailPrimsTest, OrbitingSpriteOrbitAngleStaysATableAngleWhenCirclingBack) {
    CEffectPrim* prim = MakePrim(84);
    PrimLayer& orbit = MakeGhostTrailOrbit(*prim, 0, 1, 0xFD);  // step -3
    ASSERT_TRUE(Process(*prim));
    // 1 - 3 = -2 is wrapped to 358, keeping the angle within 0 to 359.
    EXPECT_EQ(orbit.angle, 358);
}

TEST_F(GhostTrailPrimsTest, OrbitingSpriteWithItsLayerOffStillTakesItsPlaceAndTrail) {
    CEffectPrim* prim = MakePrim(84);
    // With the layer off no orbit is computed, so the place comes from the offset alone, the owner
    // being at the origin.
    prim->m_offset = C3dVector{3.0f, 4.0f, 5.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_pos.x, 3.0f);
    EXPECT_FLOAT_EQ(prim->m_trail[0].pos.z, 5.0f);
    EXPECT_EQ(prim->m_color >> 24, 254u);  // the alpha step ran
}

TEST_F(GhostTrailPrimsTest, OrbitingSpriteOutlivesTheEndOfANonLoopingAnimation) {
    CEffectPrim* prim = MakePrim(84);
    prim->SetSprRes("ghostsprite.spr");
    prim->SetActRes("ghostsprite.act");
    ASSERT_NE(prim->GetActRes(), nullptr);
    prim->m_animLoop = 0;
    prim->m_animDelay = 1;
    MakeGhostTrailOrbit(*prim, 0, 0, 1);
    ASSERT_TRUE(Process(*prim, 6));
    // With a delay of 1 the motion number grows by one a frame and passes the file's three
    // motions, while each Process call still reports the primitive alive.
    EXPECT_EQ(prim->m_curMotion, 6);
}

// ---- Id 85: rising sprite ----

TEST_F(GhostTrailPrimsTest, HiddenRisingSpriteShowsNothingWhileItsMotionStillAdvances) {
    CEffectPrim* prim = MakePrim(85);
    prim->m_lifeTime = 1000;
    PrimLayer& sprite = prim->m_layer[0];
    sprite.state = 1;
    // Variant 11 is the hidden one: its alpha is held at 0 while the movement and the motion count
    // run as usual.
    sprite.bytes[0] = 11;
    sprite.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
    prim->m_alpha = 0.0f;
    std::vector<int32_t> motionFrames;
    for (int32_t frame = 1; frame <= 100; ++frame) {
        const int32_t before = prim->m_curMotion;
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(prim->m_alpha, 0.0f) << frame;
        if (prim->m_curMotion != before) motionFrames.push_back(frame);
    }
    // The motion advances every fourth frame from 32 to 88: (88 - 32) / 4 + 1 = 15. The last
    // twelve frames must add none.
    ASSERT_EQ(motionFrames.size(), 15u);
    EXPECT_EQ(motionFrames[0], 32);
    EXPECT_EQ(motionFrames[1], 36);
    EXPECT_EQ(motionFrames[14], 88);
    EXPECT_EQ(prim->m_curMotion, 15);
    // Upwards is negative y. The tolerance covers the rounding of a hundred added float steps.
    EXPECT_NEAR(sprite.point[0].y, -10.0f, 1e-3);  // 0.1 a frame
    EXPECT_FLOAT_EQ(sprite.point[2].y, sprite.point[0].y);
    EXPECT_FLOAT_EQ(prim->m_pos.y, sprite.point[0].y);
}

TEST_F(GhostTrailPrimsTest, RisingSpriteFadesInByItsVariant) {
    struct Row {
        uint8_t variant;
        uint8_t faint;
        int32_t counterBefore;
        float alpha;
        float expected;
    };
    // The limit is tested before the step is added, so 198 passes a limit of 200 and ends at 203,
    // while 200 stays. Counters 29 and 49 show the fade-in window closing, as the frame raises
    // them to 30 and 50 first.
    const std::vector<Row> rows{
        {1, 3, 0, 36.0f, 37.0f},    {1, 3, 0, 37.0f, 37.0f},      {1, 0, 0, 198.0f, 203.0f},
        {1, 0, 0, 200.0f, 200.0f},  {10, 0, 0, 250.0f, 255.0f},   {11, 0, 0, 100.0f, 0.0f},
        {2, 0, 0, 148.0f, 153.0f},  {2, 0, 29, 100.0f, 100.0f},   {7, 0, 0, 150.0f, 150.0f},
        {0, 0, 0, 244.0f, 249.0f},  {0xFF, 0, 0, 240.0f, 245.0f}, {0xFF, 0, 0, 245.0f, 245.0f},
        {0, 0, 49, 100.0f, 100.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "variant " << int{row.variant} << " faint " << int{row.faint}
                                        << " alpha " << row.alpha);
        CEffectPrim* prim = MakePrim(85);
        PrimLayer& sprite = prim->m_layer[0];
        sprite.state = 1;
        sprite.bytes[0] = row.variant;
        sprite.bytes[1] = row.faint;
        sprite.frame = row.counterBefore;
        prim->m_alpha = row.alpha;
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(prim->m_alpha, row.expected);
    }
}

TEST_F(GhostTrailPrimsTest, RisingSpriteFadesOutFromItsVariantsFrame) {
    struct Row {
        uint8_t variant;
        uint8_t faint;
        int32_t firstFadeFrame;
        float fade;
    };
    // Variant 1 fades by 6, or by 3 when the faint byte is set; variant 3 fades by 3 with or
    // without it.
    const std::vector<Row> rows{
        {0, 0, 101, 4.0f},  {2, 0, 31, 3.0f},    {3, 0, 61, 3.0f}, {4, 0, 71, 3.0f},
        {10, 0, 101, 6.0f}, {1, 0, 76, 6.0f},    {1, 2, 76, 3.0f}, {5, 0, 76, 6.0f},
        {11, 0, 76, 0.0f},  {0xFF, 0, 76, 6.0f}, {3, 5, 61, 3.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "variant " << int{row.variant} << " faint " << int{row.faint});
        CEffectPrim* prim = MakePrim(85);
        prim->m_lifeTime = 1000;
        PrimLayer& sprite = prim->m_layer[0];
        sprite.state = 1;
        sprite.bytes[0] = row.variant;
        sprite.bytes[1] = row.faint;
        // Two below, because each frame raises the counter before using it: for a first fade frame
        // of 101, 99 becomes 100 with no change, then 101 takes off the first 4.
        sprite.frame = row.firstFadeFrame - 2;
        // The hidden variant forces its alpha to 0, so a start of 100 would already fail the first
        // check.
        const float start = row.variant == 11 ? 0.0f : 100.0f;
        prim->m_alpha = start;
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(prim->m_alpha, start);
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(prim->m_alpha, start - row.fade);
    }
}

TEST_F(GhostTrailPrimsTest, RisingSpriteIsDrawnAsTrailSpritesWithoutTheAlphaStep) {
    CEffectPrim* prim = MakePrim(85);
    prim->SetSprRes("ghostsprite.spr");
    prim->SetActRes("ghostsprite.act");
    ASSERT_NE(prim->GetActRes(), nullptr);
    PrimLayer& sprite = prim->m_layer[0];
    sprite.state = 1;
    sprite.bytes[0] = 1;
    sprite.frame = 60;  // past the fade-in, before the fade-out
    sprite.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
    prim->m_alpha = 100.0f;
    prim->m_trailCount = 2;
    prim->m_pos = sprite.point[0];
    prim->FillTrail();
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_color, 0xFFFFFFFFu);  // no alpha step: the packed colour is not rebuilt
    // The lists are emptied before and after drawing, so that the count covers this primitive
    // alone and nothing stays behind for later tests.
    g_renderer->ClearRenderLists();
    prim->Render(View());
    size_t quads = 0;
    std::vector<uint32_t> alphas;
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        const auto listId = static_cast<RenderListId>(list);
        for (size_t i = 0; i < g_renderer->GetListSize(listId); ++i) {
            const RPRIM* entry = g_renderer->GetListEntry(listId, i);
            // Only entries with four vertices count as sprites; the vertex pointer is checked
            // because the alpha is read from the first vertex.
            if (entry == nullptr || entry->vertexCount != 4 || entry->vertices == nullptr) continue;
            ++quads;
            alphas.push_back(entry->vertices[0].diffuse >> 24);
        }
    }
    g_renderer->ClearRenderLists();
    ASSERT_EQ(quads, 2u);
    // The newest record keeps the packed colour; the older one is packed from half of m_alpha.
    EXPECT_EQ(alphas[0], 255u);
    EXPECT_EQ(alphas[1], 50u);
}

}  // namespace

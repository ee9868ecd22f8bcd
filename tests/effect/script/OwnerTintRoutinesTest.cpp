/*
 * Drives the CMorEffect routines that recolour the effect's owner and drop afterimage copies of it
 * into the world. A test launches an effect, fills in its levels or chase point, and then sets
 * m_stateCnt by hand before each direct call, so the routine sees the frame the test chose.
 * Results are read from two places: the owner's m_color and the world's object list filtered by
 * copy class. Copies add up within a test, so a count covers the calls made so far.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "../MapEffectFixture.h"
#include "actor/CBlurPC.h"
#include "actor/CHalluNPC.h"
#include "actor/CHalluPC.h"
#include "actor/CNpc.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"

namespace {

// Owner tint routines run on an effect that the player launched in the
// world; m_pos holds the colour levels.
class OwnerTintRoutinesTest : public mapeffecttest::MapEffectTest {
protected:
    CPlayer& Owner() { return *m_world.GetPlayer(); }

    // The levels are written after the launch and replace the position it was given. EXPECT_NE is
    // used because a gtest ASSERT returns without a value and cannot stand in a function that
    // returns a pointer.
    CMorEffect* Launch(int32_t effectId, float red, float green, float blue) {
        CMorEffect* effect = Owner().LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        effect->m_pos = C3dVector{red, green, blue};
        return effect;
    }

    // The copies of class `Copy` in the world, in list order.
    template <typename Copy>
    std::vector<Copy*> Copies() const {
        // The result is a snapshot of plain pointers, so later copies need a new call.
        // dynamic_cast also matches classes derived from Copy.
        std::vector<Copy*> copies;
        for (CGameObject* object : m_world.GetObjects()) {
            if (auto* copy = dynamic_cast<Copy*>(object)) copies.push_back(copy);
        }
        return copies;
    }

    // Drops the alpha byte, so 0x80649632 and 0xB4649632 both read as 0x649632.
    static uint32_t Rgb(const CRenderObject& object) { return object.m_color & 0xFFFFFFu; }
};

TEST_F(OwnerTintRoutinesTest, TintAfterimagesLeavesACopyEveryFifthFrameWhileTheOwnerMoves) {
    CMorEffect* effect = Launch(166, 100.0f, 150.0f, 50.0f);
    effect->m_duration = 99;
    Owner().m_state = 1;
    Owner().m_color = 0x80FFFFFFu;
    // Frames 0, 5 and 10 are the multiples of five in this range, hence three copies. The levels
    // 100, 150 and 50 are 0x64, 0x96 and 0x32.
    for (int32_t frame = 0; frame <= 10; ++frame) {
        effect->m_stateCnt = frame;
        effect->TintAfterimages();
    }
    // The owner keeps its alpha and takes the levels.
    EXPECT_EQ(Owner().m_color, 0x80649632u);
    const std::vector<CBlurPC*> copies = Copies<CBlurPC>();
    ASSERT_EQ(copies.size(), 3u);
    // Message 0 gives alpha 180 with the levels.
    for (CBlurPC* copy : copies) EXPECT_EQ(copy->m_color, 0xB4649632u);
}

TEST_F(OwnerTintRoutinesTest, TintAfterimagesLeavesNoCopyWhileTheOwnerStandsUnlessTheDurationIs30) {
    CMorEffect* effect = Launch(166, 100.0f, 150.0f, 50.0f);
    effect->m_duration = 99;
    Owner().m_state = 0;
    for (int32_t frame = 0; frame <= 10; ++frame) {
        effect->m_stateCnt = frame;
        effect->TintAfterimages();
    }
    EXPECT_TRUE(Copies<CBlurPC>().empty());

    effect->m_duration = 30;
    // None of 11, 12 and 13 is a multiple of five, so three copies show that duration 30 copies on
    // each call, even for a standing owner.
    for (int32_t frame = 11; frame <= 13; ++frame) {
        effect->m_stateCnt = frame;
        effect->TintAfterimages();
    }
    EXPECT_EQ(Copies<CBlurPC>().size(), 3u);
}

// A negative red level is a marker that selects a fixed tint instead of a colour level; random is
// the value scripted for the random draws.
struct OwnerTintMarkerCase {
    float red;
    int random;
    uint32_t expectedRgb;
};

class OwnerTintMarkerTest : public OwnerTintRoutinesTest,
                            public ::testing::WithParamInterface<OwnerTintMarkerCase> {};

TEST_P(OwnerTintMarkerTest, MarkersTintTheOwnerAndNeverCopyIt) {
    ScriptRandom({GetParam().random});
    CMorEffect* effect = Launch(166, GetParam().red, 0.0f, 0.0f);
    // With plain levels, duration 30 or a moving owner leads to copies, so the empty list at the
    // end shows that the marker itself holds them back.
    effect->m_duration = 30;
    Owner().m_state = 1;
    for (int32_t frame = 0; frame <= 10; ++frame) {
        effect->m_stateCnt = frame;
        effect->TintAfterimages();
        EXPECT_EQ(Rgb(Owner()), GetParam().expectedRgb) << "frame " << frame;
    }
    EXPECT_TRUE(Copies<CBlurPC>().empty());
}

// Marker -2 gives 250, 250, 200. Marker -1 follows the draw: 3 gives green and blue 200, while 28
// gives 250.
INSTANTIATE_TEST_SUITE_P(Markers, OwnerTintMarkerTest,
                         ::testing::Values(OwnerTintMarkerCase{-2.0f, 0, 0xFAFAC8u},
                                           OwnerTintMarkerCase{-1.0f, 3, 0xFAC8C8u},
                                           OwnerTintMarkerCase{-1.0f, 28, 0xFAFAFAu}));

TEST_F(OwnerTintRoutinesTest, AStatusColourBlendsWithTheLevelsOnOwnerAndCopy) {
    CMorEffect* effect = Launch(824, 100.0f, 150.0f, 50.0f);
    // The saved colour differs from the override so that the result tells them apart: the blend
    // with override red 32 is 66, while saved red 16 would give 58.
    Owner().m_savedColor = 0xFF102030u;
    Owner().m_overrideColor = 0xFF204060u;
    Owner().m_color = 0xFF204060u;
    effect->m_stateCnt = 0;
    effect->HalluImage();
    // (32 + 100) / 2, (64 + 150) / 2, (96 + 50) / 2.
    EXPECT_EQ(Rgb(Owner()), 0x426B49u);
    const std::vector<CHalluPC*> copies = Copies<CHalluPC>();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Rgb(*copies[0]), 0x426B49u);
}

TEST_F(OwnerTintRoutinesTest, HalluImageCopiesOncePerWrapOfTheFrameCounter) {
    CMorEffect* effect = Launch(824, 10.0f, 20.0f, 30.0f);
    // Frame 0 makes the one copy. Frame 5 shows that there is no five-frame rhythm here, and 9997
    // is the last frame before the wrap.
    for (int32_t frame : {0, 1, 5, 9997}) {
        effect->m_stateCnt = frame;
        effect->HalluImage();
    }
    EXPECT_EQ(Copies<CHalluPC>().size(), 1u);
    // At 9998 the routine resets the counter to 0 and copies within the same call.
    effect->m_stateCnt = 9998;
    effect->HalluImage();
    EXPECT_EQ(effect->m_stateCnt, 0);
    EXPECT_EQ(Copies<CHalluPC>().size(), 2u);
    EXPECT_EQ(Rgb(Owner()), 0x0A141Eu);
}

TEST_F(OwnerTintRoutinesTest, HalluImage2LeavesUntintedCopiesEveryFifthFrame) {
    CMorEffect* effect = Launch(925, 10.0f, 20.0f, 30.0f);
    effect->m_duration = 9999;
    // The whole colour is kept, alpha included, because this routine must leave the owner as it
    // was despite the levels in m_pos.
    const uint32_t ownerColor = Owner().m_color;
    for (int32_t frame = 0; frame <= 10; ++frame) {
        effect->m_stateCnt = frame;
        effect->HalluImage2();
    }
    EXPECT_EQ(Owner().m_color, ownerColor);
    EXPECT_EQ(Copies<CHalluPC2>().size(), 3u);
}

TEST_F(OwnerTintRoutinesTest, HalluImageNpcCopiesAPlayerOwnerEveryTwentiethFrame) {
    CMorEffect* effect = Launch(792, 10.0f, 20.0f, 30.0f);
    effect->m_duration = 9999;
    // Copies fall on frames 0, 20 and 40. The levels 10, 20 and 30 appear as 0x0A, 0x14 and 0x1E
    // under alpha 180.
    for (int32_t frame = 0; frame <= 40; ++frame) {
        effect->m_stateCnt = frame;
        effect->HalluImageNpc();
    }
    const std::vector<CHalluPC*> copies = Copies<CHalluPC>();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0]->m_color, 0xB40A141Eu);
}

TEST_F(OwnerTintRoutinesTest, HalluImageNpcCopiesAMonsterOwnerAsAnNpcCopy) {
    auto* monster = new CNpc();
    monster->m_job = 1002;
    m_world.AddObject(monster);
    // The monster launches the effect itself, which makes it the owner; the class of the owner
    // decides between CHalluNPC and CHalluPC.
    CMorEffect* effect = monster->LaunchEffect(792, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->m_pos = C3dVector{10.0f, 20.0f, 30.0f};
    effect->m_duration = 41;
    // Starting at 1 avoids the multiples of twenty, so the copies cannot come from the usual
    // rhythm.
    for (int32_t frame = 1; frame <= 3; ++frame) {
        effect->m_stateCnt = frame;
        effect->HalluImageNpc();
    }
    // Duration 41 copies on every call.
    EXPECT_EQ(Copies<CHalluNPC>().size(), 3u);
    EXPECT_TRUE(Copies<CHalluPC>().empty());
    EXPECT_EQ(Rgb(*monster), 0x0A141Eu);
}

TEST_F(OwnerTintRoutinesTest, AfterimageChaseLeavesCopiesHalfwayCloserEachTime) {
    CMorEffect* effect = Launch(1081, 0.0f, 0.0f, 0.0f);
    // Puts the owner 40 units from the chase point set on the next line. A copy is left at the
    // point, which then covers half the remaining way: 0, 20, 30, and 35 after the third copy.
    PlacePlayer(40.0f, 0.0f, 0.0f);
    effect->m_param = C3dVector{0.0f, 0.0f, 0.0f};
    for (int32_t frame = 0; frame <= 10; ++frame) {
        effect->m_stateCnt = frame;
        effect->AfterimageChase();
    }
    // The levels are all 0 here, so the tint 200, 200, 0 is the routine's own and not taken from
    // m_pos.
    EXPECT_EQ(Rgb(Owner()), 0xC8C800u);
    const std::vector<CHalluPC*> copies = Copies<CHalluPC>();
    ASSERT_EQ(copies.size(), 3u);
    // Distances 40, 20, 10 from the owner.
    const float expectedX[] = {0.0f, 20.0f, 30.0f};
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_FLOAT_EQ(copies[i]->m_pos.x, expectedX[i]);
        EXPECT_EQ(copies[i]->m_color, 0xB4C8C800u);
    }
    EXPECT_FLOAT_EQ(effect->m_param.x, 35.0f);
}

// With the chase point on the owner the distance is 0, and scaling a direction by it could yield
// NaN. EXPECT_FLOAT_EQ fails on NaN, so these checks also prove that the point stays finite.
TEST_F(OwnerTintRoutinesTest, AfterimageChaseOnTheOwnerKeepsTheChasePointFinite) {
    CMorEffect* effect = Launch(1081, 0.0f, 0.0f, 0.0f);
    PlacePlayer(12.0f, 0.0f, 7.0f);
    effect->m_param = C3dVector{12.0f, 0.0f, 7.0f};
    effect->m_stateCnt = 0;
    effect->AfterimageChase();
    EXPECT_FLOAT_EQ(effect->m_param.x, 12.0f);
    EXPECT_FLOAT_EQ(effect->m_param.z, 7.0f);
    EXPECT_EQ(Copies<CHalluPC>().size(), 1u);
}

}  // namespace

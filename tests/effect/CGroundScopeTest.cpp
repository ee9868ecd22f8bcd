#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CRenderObject.h"
#include "effect/CGroundScope.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

struct GroundScopeSizeCase {
    int32_t skillId;
    int32_t size;  // cells on a side
};

TEST(CGroundScopeTest, SkillMessageSetsTheSquareAroundTheArea) {
    const std::vector<GroundScopeSizeCase> cases = {
        {11, 5},  {2261, 5}, {17, 7},    {2032, 7}, {79, 9},   {5042, 9}, {83, 11}, {5004, 11},
        {85, 13}, {708, 20}, {2213, 20}, {736, 0},  {2447, 0}, {2449, 0}, {12, 2},  {-1, 2},
    };
    for (const GroundScopeSizeCase& c : cases) {
        CGroundScope scope;
        scope.SendMsg(nullptr, CGroundScope::kMsgSkill, c.skillId, 0, 0, 0);
        EXPECT_EQ(scope.m_size, c.size) << c.skillId;
        EXPECT_EQ(scope.m_skillId, c.skillId);
        EXPECT_FLOAT_EQ(scope.m_angleStep, c.size != 0 ? 0.5f / static_cast<float>(c.size) : 0.0f)
            << c.skillId;
    }
}

TEST(CGroundScopeTest, MessagesSetCasterCellAndEndTime) {
    CGroundScope scope;
    EXPECT_EQ(scope.m_size, 1);
    EXPECT_EQ(scope.m_skillId, -1);
    scope.SendMsg(nullptr, CGroundScope::kMsgCaster, 4711, 0, 0, 0);
    scope.SendMsg(nullptr, CGroundScope::kMsgCell, 120, 85, 0, 0);
    scope.SendMsg(nullptr, CGroundScope::kMsgEndTime, 5000, 0, 0, 0);
    EXPECT_EQ(scope.m_casterId, 4711);
    EXPECT_EQ(scope.m_cellX, 120);
    EXPECT_EQ(scope.m_cellY, 85);
    EXPECT_EQ(scope.m_endTime, 5000u);
}

TEST(CGroundScopeTest, StaysUntilItsEndTimeHasPassed) {
    testkit::ManualClock clock;
    testkit::ScopedServices services(platform::Services{.clock = &clock});
    clock.AdvanceMilliseconds(1000);
    CGroundScope scope;
    scope.SendMsg(nullptr, CGroundScope::kMsgEndTime, GetObjectTime() + 500, 0, 0, 0);
    clock.AdvanceMilliseconds(500);
    EXPECT_TRUE(scope.OnProcess());
    clock.AdvanceMilliseconds(1);
    EXPECT_FALSE(scope.OnProcess());
}

TEST(CGroundScopeTest, TextureCoordinatesTurnAboutTheSquaresCentre) {
    // Unturned, the texture spans the square: cell (1, 0) of 4 covers u 0.25..0.5, v 0..0.25.
    const QuadUV flat = CGroundScope::CellUV(1, 0, 4, 0.0f);
    const float flatU[4] = {0.25f, 0.5f, 0.25f, 0.5f};
    const float flatV[4] = {0.0f, 0.0f, 0.25f, 0.25f};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(flat.u[k], flatU[k], 1e-6f) << k;
        EXPECT_NEAR(flat.v[k], flatV[k], 1e-6f) << k;
    }
    // A quarter turn: u takes the row, v the mirrored column.
    const QuadUV turned = CGroundScope::CellUV(0, 0, 2, std::numbers::pi_v<float> / 2.0f);
    const float turnedU[4] = {0.0f, 0.0f, 0.5f, 0.5f};
    const float turnedV[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(turned.u[k], turnedU[k], 1e-6f) << k;
        EXPECT_NEAR(turned.v[k], turnedV[k], 1e-6f) << k;
    }
}

TEST(CGroundScopeTest, AlphaPulsesAroundHalf) {
    EXPECT_EQ(CGroundScope::ColourAtAngle(0.0f), 0x80FFFFFFu);
    EXPECT_EQ(CGroundScope::ColourAtAngle(std::numbers::pi_v<float> / 2.0f), 0xA8FFFFFFu);
    EXPECT_EQ(CGroundScope::ColourAtAngle(-std::numbers::pi_v<float> / 2.0f), 0x58FFFFFFu);
}

TEST(CGroundScopeTest, MarkerTextureBySkill) {
    EXPECT_STREQ(CGroundScope::TextureNameOfSkill(2032, false),
                 "effect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga");
    EXPECT_STREQ(CGroundScope::TextureNameOfSkill(2032, true),
                 "effect\\mineffect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga");
    EXPECT_STREQ(CGroundScope::TextureNameOfSkill(2213, true),
                 "effect\\new_comet\\new_comet_cast_magicrune\\new_comet_cast_magicrune.tga");
    EXPECT_STREQ(CGroundScope::TextureNameOfSkill(85, false), "effect\\magic_target.tga");
}

TEST(CGroundScopeTest, EachDrawTurnsTheTextureEvenWithoutAGround) {
    CGroundScope scope;
    scope.SendMsg(nullptr, CGroundScope::kMsgSkill, 85, 0, 0, 0);
    scope.Render(C3dMatrix{});
    scope.Render(C3dMatrix{});
    EXPECT_FLOAT_EQ(scope.m_angle, 2.0f * 0.5f / 13.0f);
}

}  // namespace

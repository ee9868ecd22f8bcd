#include <gtest/gtest.h>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using EffectPrimObjectTest = primtest::PrimTest;

TEST_F(EffectPrimObjectTest, DefaultLifetimeGivesOneHundredFramesThenEnds) {
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    for (int32_t frame = 0; frame < 100; ++frame) ASSERT_TRUE(prim->OnProcess()) << "frame " << frame;
    EXPECT_FALSE(prim->OnProcess());
    EXPECT_EQ(prim->m_frame, 101);
}

}  // namespace

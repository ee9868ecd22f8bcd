/*
 * Checks the evil's paw, an effect of a single particle that hangs upside down at an offset from
 * its position and steps through twenty textures. Init makes the particle and the texture names,
 * Process places the particle and counts the frames until the next texture, and Render hands it
 * over for drawing. ApplyToolInfo carries changed settings into the running effect and starts the
 * cycle again. The tests read the particle directly or compare the quad of a drawn frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEvilsPawEffect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

// An evil's paw at (0, 0, 100).
class EvilsPawTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_paw.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    }
    void TearDown() override {
        m_paw.Release();
        MapEffectTest::TearDown();
    }

    // Valid only after Init: before it the particle list is empty and there is no element 0.
    CParticle& Paw() const { return *m_paw.GetParticles()[0]; }
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_paw.Process();
    }

    CEvilsPawEffect m_paw;
};

// The names come in two sets of ten, set by set: entry i is set i / 10 + 1, number i % 10 + 1, so
// entry 19 is 2-10.
TEST_F(EvilsPawTest, InitMakesOnePawAndTwentyTextureNames) {
    m_paw.Init();
    ASSERT_EQ(m_paw.GetParticles().size(), 1u);
    EXPECT_FLOAT_EQ(Paw().scale, 50.0f);
    EXPECT_EQ(Paw().alpha, 255);
    EXPECT_EQ(Paw().GetArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(Paw().srcBlend, 5);
    EXPECT_EQ(Paw().destBlend, 6);
    EXPECT_EQ(Paw().renderFlags, 5);
    EXPECT_FLOAT_EQ(Paw().offset.y, -40.0f);
    const std::vector<std::string>& names = m_paw.GetPawTextures();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names[0], "effect\\1-1.tga");
    EXPECT_EQ(names[9], "effect\\1-10.tga");
    EXPECT_EQ(names[10], "effect\\2-1.tga");
    EXPECT_EQ(names[19], "effect\\2-10.tga");
    EXPECT_EQ(m_paw.m_effectId, 1039);
    EXPECT_TRUE(m_paw.IsAlive());
    m_paw.SetOwner(99);  // nobody: it stays all the same
    EXPECT_TRUE(m_paw.IsAlive());
}

struct EvilsPawCycleCase {
    const char* name;
    int32_t delay;
    // When true, the countdown restarts from the new delay instead of running out from the old
    // one.
    bool applyToolInfo;  // after setting the delay
    int32_t frames;
    const char* texture;
};

// With delay 5 an entry lasts 6 frames, so entry 19 starts after 19 x 6 = 114 frames and shows in
// frames 115 to 120. Frame 121 is back at entry 0.
TEST_F(EvilsPawTest, TexturesCycleAfterDelayPlusOneFramesAndWrapAround) {
    // The texture is set before the countdown: with delay d and the timer at
    // t, entry 0 shows for t + 1 frames and every later entry for d + 1.
    const std::vector<EvilsPawCycleCase> cases = {
        {"default, first frame", 5, false, 1, "effect\\1-1.tga"},
        {"default, sixth frame", 5, false, 6, "effect\\1-1.tga"},
        {"default, seventh frame", 5, false, 7, "effect\\1-2.tga"},
        {"default, 20th entry", 5, false, 115, "effect\\2-10.tga"},
        {"default, 20th entry to its end", 5, false, 120, "effect\\2-10.tga"},
        {"default, back to the first", 5, false, 121, "effect\\1-1.tga"},
        {"delay 0, restarted", 0, true, 1, "effect\\1-1.tga"},
        {"delay 0, restarted, second frame", 0, true, 2, "effect\\1-2.tga"},
        {"delay 0, restarted, 20th frame", 0, true, 20, "effect\\2-10.tga"},
        {"delay 0, restarted, 21st frame", 0, true, 21, "effect\\1-1.tga"},
        // Without a restart the first countdown of 5 runs out first.
        {"delay 0 at once, sixth frame", 0, false, 6, "effect\\1-1.tga"},
        {"delay 0 at once, seventh frame", 0, false, 7, "effect\\1-2.tga"},
        {"delay 0 at once, eighth frame", 0, false, 8, "effect\\1-3.tga"},
    };
    for (const EvilsPawCycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEvilsPawEffect paw;
        paw.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        paw.Init();
        // Init has already loaded the countdown with 5, so a delay changed here counts from the
        // next reload on, unless ApplyToolInfo reloads at once.
        paw.m_animDelay = c.delay;
        if (c.applyToolInfo) paw.ApplyToolInfo();
        for (int32_t frame = 0; frame < c.frames; ++frame) paw.Process();
        EXPECT_EQ(TextureName(paw.GetParticles()[0]), c.texture);
        paw.Release();
    }
}

// Half a turn about z negates x and y, which gives -50 on the first two diagonal entries, while z
// keeps the factor 1. The last row stays zero because the place is held in pos, not in the matrix.
TEST_F(EvilsPawTest, PawHangsUpsideDownAtItsOffsetWhichActsAtOnce) {
    m_paw.Init();
    Run(1);
    EXPECT_FLOAT_EQ(Paw().pos.x, 0.0f);
    EXPECT_FLOAT_EQ(Paw().pos.y, -40.0f);
    EXPECT_FLOAT_EQ(Paw().pos.z, 100.0f);
    EXPECT_EQ(Paw().age, 1);
    // scale 50 x half a turn about z x pitch 0.
    const float expected[4][3] = {
        {-50.0f, 0.0f, 0.0f}, {0.0f, -50.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            EXPECT_NEAR(Paw().matrix.m[row][column], expected[row][column], 1e-4f) << row << column;
    }
    // No ApplyToolInfo follows: Process adds the offset to m_pos anew, so y becomes 1 - 20 = -19
    // in the next frame.
    m_paw.m_pawOffset = C3dVector{5.0f, -20.0f, 1.0f};
    m_paw.m_pos = C3dVector{1.0f, 1.0f, 50.0f};
    Run(1);
    EXPECT_FLOAT_EQ(Paw().pos.x, 6.0f);
    EXPECT_FLOAT_EQ(Paw().pos.y, -19.0f);
    EXPECT_FLOAT_EQ(Paw().pos.z, 51.0f);
}

TEST_F(EvilsPawTest, ToolInfoRestartsTheCycleAndTheParticleFromTheSettings) {
    m_paw.Init();
    Run(20);
    // Entries of 6 frames: three are over after frame 18, so frame 20 is within entry 3.
    EXPECT_EQ(m_paw.GetAnimIndex(), 3);
    m_paw.m_pawScale = 80;
    m_paw.m_animDelay = 2;
    m_paw.m_pawOffset = C3dVector{1.0f, 2.0f, 3.0f};
    // Alpha and colour are spoilt on purpose, so that the check for full white proves that
    // ApplyToolInfo sets them again.
    Paw().alpha = 7;
    Paw().SetColor(1, 2, 3);
    m_paw.ApplyToolInfo();
    EXPECT_EQ(m_paw.GetAnimIndex(), 0);
    EXPECT_EQ(m_paw.GetAnimTimer(), 2);
    EXPECT_FLOAT_EQ(Paw().scale, 80.0f);
    EXPECT_FLOAT_EQ(Paw().offset.z, 3.0f);
    EXPECT_EQ(Paw().GetArgb(), 0xFFFFFFFFu);
    // Delay 2 holds the first entry for 3 frames; the fourth frame shows the second entry.
    Run(3);
    EXPECT_EQ(TextureName(&Paw()), "effect\\1-1.tga");
    Run(1);
    EXPECT_EQ(TextureName(&Paw()), "effect\\1-2.tga");
    EXPECT_FLOAT_EQ(Paw().matrix.m[0][0], -80.0f);
}

// Without Init there is no particle to place or draw, and the animation index must not advance
// either.
TEST_F(EvilsPawTest, ProcessBeforeInitDoesNothingHarmful) {
    Run(3);
    EXPECT_TRUE(m_paw.GetParticles().empty());
    EXPECT_EQ(m_paw.GetAnimIndex(), 0);
    m_paw.Render();
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(EvilsPawTest, RenderedFrameDrawsTheUpsideDownPaw) {
    m_paw.Init();
    Run(1);
    m_paw.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 1u);
    const DrawnQuad& quad = drawn[0];
    EXPECT_EQ(quad.srcBlend, 5u);
    EXPECT_EQ(quad.destBlend, 6u);
    EXPECT_EQ(quad.textureId, TextureId(Paw().texture));
    // Rules out that the ids above match merely because both are 0.
    EXPECT_NE(quad.textureId, 0);
    ASSERT_EQ(quad.vertices.size(), 4u);
    // Corners (x, y, 1) become (-50 x, -50 y, 1), moved to (0, -40, 100).
    ExpectScreenVertex(quad.vertices[0], Projected(50.0f, -90.0f, 101.0f));
    // The corner (1, 1, 1) turns to (-50, -50, 1), and adding (0, -40, 100) gives (-50, -90, 101).
    ExpectScreenVertex(quad.vertices[1], Projected(-50.0f, -90.0f, 101.0f));
    ExpectScreenVertex(quad.vertices[2], Projected(50.0f, 10.0f, 101.0f));
    ExpectScreenVertex(quad.vertices[3], Projected(-50.0f, 10.0f, 101.0f));
    EXPECT_EQ(quad.vertices[0].diffuse, 0xFFFFFFFFu);
    EXPECT_GT(quad.vertices[0].z, 0.0f);
}

}  // namespace

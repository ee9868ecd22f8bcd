/*
 * Tests an emitter that gives a particle one of two five-texture sequences at Init and picks the
 * current texture from the particle's age in Process. Apart from the check of constructor
 * defaults, a test sets fields, runs Init, steps frames by hand and ends with Release. The shared
 * helper cuts the emitter down to a single particle with spawning off, so particle 0 can be
 * followed frame by frame. Scripted random values have to be in place before Init, because the
 * variant is drawn there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CAnimatedEmitterEffect.h"
#include "effect/EmitterParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

// One animated particle at (0, 0, 100) that no spawn touches unless a test asks.
class AnimatedEmitterTest : public MapEffectTest {
protected:
    // The fields go in before Init, which builds the particle pool from the count. A failed ASSERT
    // here leaves only this helper, so the calling test would still run on.
    void SetUpAnimated(CAnimatedEmitterEffect& emitter) {
        emitter.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        emitter.m_particleCount = 1;
        emitter.m_spawnRate = {0.0f, 0.0f};
        emitter.Init();
        ASSERT_EQ(emitter.GetParticles().size(), 1u);
    }
};

TEST_F(AnimatedEmitterTest, ConstructionSetsItsOwnDefaults) {
    CAnimatedEmitterEffect emitter;
    EXPECT_EQ(emitter.m_effectId, 1073);
    EXPECT_FLOAT_EQ(emitter.m_velocityMin.x, -3.0f);
    EXPECT_FLOAT_EQ(emitter.m_velocityMin.y, -1.0f);
    EXPECT_FLOAT_EQ(emitter.m_velocityMax.z, 3.0f);
    EXPECT_FLOAT_EQ(emitter.m_acceleration.y, 0.0f);
    EXPECT_FLOAT_EQ(emitter.m_spawnSpread.y, 0.0f);
    EXPECT_FLOAT_EQ(emitter.m_sizeRange.first, 10.0f);
    EXPECT_FLOAT_EQ(emitter.m_sizeRange.second, 20.0f);
    EXPECT_FLOAT_EQ(emitter.m_lifeRange.first, 3.0f);
    EXPECT_FLOAT_EQ(emitter.m_lifeRange.second, 4.0f);
    EXPECT_FLOAT_EQ(emitter.m_spawnRate.first, 1.0f);
    EXPECT_FLOAT_EQ(emitter.m_spawnRate.second, 3.0f);
    EXPECT_EQ(emitter.GetParticleCount(), 4);
    // The emitter's own defaults stay.
    EXPECT_EQ(emitter.m_textureName, "smoke2.bmp");
    EXPECT_EQ(emitter.m_srcBlend, 5);
    EXPECT_EQ(emitter.m_destBlend, 2);
    // The plain emitter has other values for the same three fields, 974, 40 and 2.0 against 1073,
    // 4 and 0.0, so a change to one class's defaults can't pass unnoticed as a change to both.
    CEmitterEffect plain;
    EXPECT_EQ(plain.m_effectId, 974);
    EXPECT_EQ(plain.GetParticleCount(), 40);
    EXPECT_FLOAT_EQ(plain.m_spawnSpread.y, 2.0f);
}

TEST_F(AnimatedEmitterTest, InitFillsTheTwoSequencesOnceEvenWhenTheCountChanges) {
    CAnimatedEmitterEffect emitter;
    emitter.Init();
    // Comparing whole vectors also checks the length: if the second Init appended again, there
    // would be ten entries instead of five.
    const std::vector<std::string> shockwave = {"EFFECT\\shockwave_a.bmp", "EFFECT\\shockwave_b.bmp",
                                                "EFFECT\\shockwave_c.bmp", "EFFECT\\shockwave_d.bmp",
                                                "EFFECT\\shockwave_e.bmp"};
    // Three images fill five entries, so the sequence wraps to a and b at entries 3 and 4.
    const std::vector<std::string> plazma = {"EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp",
                                             "EFFECT\\plazma_c.bmp", "EFFECT\\plazma_a.bmp",
                                             "EFFECT\\plazma_b.bmp"};
    EXPECT_EQ(emitter.GetAnimTextures()[0], shockwave);
    EXPECT_EQ(emitter.GetAnimTextures()[1], plazma);
    EXPECT_EQ(emitter.GetParticles().size(), 4u);
    emitter.SetParticleCount(6);  // releases and runs Init again
    EXPECT_EQ(emitter.GetParticles().size(), 6u);
    EXPECT_EQ(emitter.GetAnimTextures()[0], shockwave);
    EXPECT_EQ(emitter.GetAnimTextures()[1], plazma);
    emitter.Release();
}

TEST_F(AnimatedEmitterTest, TheVariantIsDrawnFirstThenTheEmittersBounds) {
    // The variant follows the parity of the draw: 6 gives 0 and 32767 gives 1, which a clamp to 0
    // or 1 would get wrong for 6.
    const std::vector<std::pair<int, uint32_t>> draws = {{0, 0u}, {1, 1u}, {6, 0u}, {32767, 1u}};
    for (const auto& [draw, variant] : draws) {
        SCOPED_TRACE(draw);
        // Setting a script also restarts the draw count, which is why six draws are expected on
        // each pass of the loop.
        ScriptRandom({draw});
        CAnimatedEmitterEffect emitter;
        SetUpAnimated(emitter);
        // The variant, then life, size and three velocities; no spread: no draws.
        EXPECT_EQ(RandomDraws(), 6u);
        EXPECT_EQ(emitter.GetParticles()[0].variant, variant);
        emitter.Release();
    }
}

struct AnimatedTextureCase {
    // Even picks the shockwave sequence, odd the plazma one.
    int variantDraw;
    int32_t frames;  // Process calls since Init
    const char* texture;
};

// The cases sit on the edges of the eight-frame steps. Frame 8 has age 7, entry 0; frame 9 has age
// 8, entry 1; frame 41 has age 40, and 5 mod 5 is entry 0 again. For plazma, frame 25 shows
// plazma_a because entry 3 repeats it, not because the sequence has wrapped.
TEST_F(AnimatedEmitterTest, EachTextureShowsForEightFramesInTheParticlesSequence) {
    // After Process n the particle's age was n - 1: entry ((n - 1) / 8) mod 5.
    const std::vector<AnimatedTextureCase> cases = {
        {0, 1, "EFFECT\\shockwave_a.bmp"},  {0, 8, "EFFECT\\shockwave_a.bmp"},
        {0, 9, "EFFECT\\shockwave_b.bmp"},  {0, 17, "EFFECT\\shockwave_c.bmp"},
        {0, 33, "EFFECT\\shockwave_e.bmp"}, {0, 40, "EFFECT\\shockwave_e.bmp"},
        {0, 41, "EFFECT\\shockwave_a.bmp"}, {1, 1, "EFFECT\\plazma_a.bmp"},
        {1, 17, "EFFECT\\plazma_c.bmp"},    {1, 25, "EFFECT\\plazma_a.bmp"},
        {1, 33, "EFFECT\\plazma_b.bmp"},    {1, 41, "EFFECT\\plazma_a.bmp"},
    };
    for (const AnimatedTextureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant draw " << c.variantDraw << ", frame " << c.frames);
        ScriptRandom({c.variantDraw});
        CAnimatedEmitterEffect emitter;
        SetUpAnimated(emitter);
        // Free particles animate too (they are drawn, at alpha 0).
        EXPECT_EQ(TextureName(emitter.GetParticles()[0]), "smoke2.bmp");
        // Init leaves the default texture on the particle; the sequence texture appears with the
        // first Process, so every case runs at least one frame.
        for (int32_t frame = 0; frame < c.frames; ++frame) emitter.Process();
        EXPECT_EQ(TextureName(emitter.GetParticles()[0]), c.texture);
        emitter.Release();
    }
}

TEST_F(AnimatedEmitterTest, ASpawnRestartsTheSequence) {
    // No script is set here, so the shockwave names below rely on the fixture's default first draw
    // being even.
    CAnimatedEmitterEffect emitter;
    SetUpAnimated(emitter);
    // The last of the 19 frames used age 18, and 18 / 8 is entry 2. Without a spawn the next frame
    // would use age 19 and still show shockwave_c, so shockwave_a can only come from the restart.
    for (int32_t frame = 0; frame < 19; ++frame) emitter.Process();
    EXPECT_EQ(TextureName(emitter.GetParticles()[0]), "EFFECT\\shockwave_c.bmp");
    emitter.m_spawnRate = {60.0f, 60.0f};
    emitter.Process();  // spawned at age 0
    EXPECT_EQ(TextureName(emitter.GetParticles()[0]), "EFFECT\\shockwave_a.bmp");
    // The texture is chosen before the age goes up, so the spawning frame shows entry 0 yet leaves
    // the age at 1.
    EXPECT_EQ(emitter.GetParticles()[0].age, 1);
    emitter.Release();
}

TEST_F(AnimatedEmitterTest, RenderedFrameShowsTheSequenceTexture) {
    CAnimatedEmitterEffect emitter;
    // Equal ends on each range make size, life and velocity independent of the random draws, so
    // the corners can be given exactly.
    emitter.m_sizeRange = {10.0f, 10.0f};
    emitter.m_lifeRange = {3.0f, 3.0f};
    emitter.m_velocityMin = emitter.m_velocityMax = C3dVector{};
    SetUpAnimated(emitter);
    // Spawning is turned on only after the helper, which sets the rate to zero.
    emitter.m_spawnRate = {60.0f, 60.0f};
    emitter.Process();
    emitter.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 1u);
    const DrawnQuad& quad = drawn[0];
    EXPECT_EQ(quad.srcBlend, 5u);
    EXPECT_EQ(quad.destBlend, 2u);
    // The drawn quad is tied to the particle's texture here and that texture to its file name on
    // the next line; together they show which image reached the screen.
    EXPECT_EQ(quad.textureId, TextureId(emitter.GetParticles()[0].texture));
    EXPECT_EQ(TextureName(emitter.GetParticles()[0]), "EFFECT\\shockwave_a.bmp");
    ASSERT_EQ(quad.vertices.size(), 4u);
    // Scale 10 at (0, -10, 100), faded in by 4.
    ExpectScreenVertex(quad.vertices[0], Projected(-10.0f, 0.0f, 101.0f));
    // Opposite corners lie one scale either side of the centre: x is 0 - 10 and 0 + 10, y is -10 +
    // 10 and -10 - 10.
    ExpectScreenVertex(quad.vertices[3], Projected(10.0f, -20.0f, 101.0f));
    EXPECT_EQ(quad.vertices[0].diffuse, 0x04FFFFFFu);
    emitter.Release();
}

}  // namespace

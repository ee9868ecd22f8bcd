#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/ParticleQuadProjection.h"
#include "support/GraphicsFixture.h"

namespace {

using particle_quad::FloatLanes;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A colour the projection must leave in the vertices.
constexpr uint32_t kUntouchedColour = 0x12345678u;

// Four corners in view space, top-left, top-right, bottom-left, bottom-right.
struct UnbiasedQuadCase {
    const char* name;
    std::array<C3dVector, 4> corners;
};

class ParticleQuadProjectionTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_NE(nullptr, g_renderer);
    }

    // Quads in view space that take every path of the projection.
    static std::vector<UnbiasedQuadCase> UnbiasedCases() {
        const float largest = std::numeric_limits<float>::max();
        // View x and y that land at screen x and y of about 2e38 each, at a
        // depth of 1: finite on their own, but x + y is beyond the floats.
        const float wideX = 2.0e38f / g_renderer->GetProjScaleX();
        const float wideY = 2.0e38f / g_renderer->GetProjScaleY();
        return {
            {"in front of the eye",
             {{{-3.0f, 2.0f, 40.0f}, {3.0f, 2.0f, 40.5f}, {-3.0f, -2.0f, 41.0f}, {3.0f, -2.0f, 39.0f}}}},
            {"near and far",
             {{{-0.5f, 0.5f, 0.01f}, {1.0f, 1.0f, 1.0e30f}, {-1.0f, -1.0f, 9.0f}, {7.0f, -7.0f, 3.0e38f}}}},
            {"one corner behind the eye",
             {{{-3.0f, 2.0f, 40.0f}, {3.0f, 2.0f, -5.0f}, {-3.0f, -2.0f, 41.0f}, {3.0f, -2.0f, 39.0f}}}},
            {"one corner at the eye",
             {{{-3.0f, 2.0f, 0.0f}, {3.0f, 2.0f, 40.0f}, {-3.0f, -2.0f, 41.0f}, {3.0f, -2.0f, 39.0f}}}},
            {"a depth too small to invert",
             {{{-3.0f, 2.0f, 40.0f}, {3.0f, 2.0f, 40.0f}, {-3.0f, -2.0f, 1.0e-40f}, {3.0f, -2.0f, 39.0f}}}},
            // 1 / z is infinite and 0 times it is NaN: the corner is not projected.
            {"a depth too small to invert, on the view axis",
             {{{-3.0f, 2.0f, 40.0f}, {3.0f, 2.0f, 40.0f}, {0.0f, 0.0f, 1.0e-40f}, {3.0f, -2.0f, 39.0f}}}},
            // 1 / z is finite but near the largest float; the screen x and y are the centre's.
            {"a depth whose inverse is near the largest float, on the view axis",
             {{{-3.0f, 2.0f, 40.0f}, {3.0f, 2.0f, 40.0f}, {0.0f, 0.0f, 3.0e-39f}, {3.0f, -2.0f, 39.0f}}}},
            {"a screen x beyond the floats",
             {{{largest, 2.0f, 0.5f}, {3.0f, 2.0f, 40.0f}, {-3.0f, -2.0f, 41.0f}, {3.0f, -2.0f, 39.0f}}}},
            {"a screen y beyond the floats",
             {{{-3.0f, 2.0f, 40.0f}, {3.0f, 2.0f, 40.0f}, {-3.0f, -2.0f, 41.0f}, {3.0f, -largest, 0.5f}}}},
            {"a depth that is not a number",
             {{{-3.0f, 2.0f, 40.0f}, {3.0f, 2.0f, 40.0f}, {-3.0f, -2.0f, 41.0f}, {3.0f, -2.0f, kNaN}}}},
            {"an infinite depth",
             {{{-3.0f, 2.0f, 40.0f}, {3.0f, 2.0f, kInfinity}, {-3.0f, -2.0f, 41.0f}, {3.0f, -2.0f, 39.0f}}}},
            {"a screen x and y whose sum is beyond the floats",
             {{{-3.0f, 2.0f, 40.0f}, {wideX, wideY, 1.0f}, {-3.0f, -2.0f, 41.0f}, {3.0f, -2.0f, 39.0f}}}},
            {"all behind the eye",
             {{{-3.0f, 2.0f, -40.0f}, {3.0f, 2.0f, -40.0f}, {-3.0f, -2.0f, -41.0f}, {3.0f, -2.0f, -39.0f}}}},
        };
    }

    // Each corner of `out` lies where the renderer's own projection of that
    // corner puts it, with its depth (0 without `computeDepth`), and the
    // colours are left alone.
    static void ExpectRenderersProjection(const std::array<C3dVector, 4>& corners, bool computeDepth,
                                          const TLVERTEX (&out)[4]) {
        C3dMatrix identity;
        identity.MakeIdentity();
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "corner " << i);
            float x = kNaN;
            float y = kNaN;
            float rhw = kNaN;
            g_renderer->ProjectPoint(corners[i], identity, x, y, rhw);
            EXPECT_EQ(out[i].x, x);
            EXPECT_EQ(out[i].y, y);
            EXPECT_EQ(out[i].rhw, rhw);
            EXPECT_EQ(out[i].z, computeDepth ? CalcProjectedZ(rhw) : 0.0f);
            EXPECT_EQ(out[i].diffuse, kUntouchedColour);
        }
    }

    static particle_quad::ViewCorners InLanes(const std::array<C3dVector, 4>& corners) {
        particle_quad::ViewCorners lanes;
        lanes.axis[0] = FloatLanes{corners[0].x, corners[1].x, corners[2].x, corners[3].x};
        lanes.axis[1] = FloatLanes{corners[0].y, corners[1].y, corners[2].y, corners[3].y};
        lanes.axis[2] = FloatLanes{corners[0].z, corners[1].z, corners[2].z, corners[3].z};
        return lanes;
    }
};

// A quad projected without a depth bias: each corner lands where the
// renderer's own projection of that view-space point puts it (the screen
// centre with rhw 0 for one it cannot project), with its depth, whether the
// whole quad lies in plain view or only some corners do.
TEST_F(ParticleQuadProjectionTest, UnbiasedQuadsAreTheRenderersProjectionOfEachCorner) {
    const std::vector<UnbiasedQuadCase> cases = UnbiasedCases();
    const particle_quad::CornerProjection projection(*g_renderer);
    {
        C3dMatrix identity;
        identity.MakeIdentity();
        const float wideX = 2.0e38f / g_renderer->GetProjScaleX();
        const float wideY = 2.0e38f / g_renderer->GetProjScaleY();
        // The wide corner projects plainly on its own; only the sum of its screen x and y overflows.
        float x = kNaN;
        float y = kNaN;
        float rhw = kNaN;
        ASSERT_TRUE(g_renderer->ProjectPoint({wideX, wideY, 1.0f}, identity, x, y, rhw));
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
        ASSERT_TRUE(std::isinf(x + y));
    }
    for (const UnbiasedQuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool computeDepth : {true, false}) {
            SCOPED_TRACE(computeDepth ? "with depth" : "without depth");
            TLVERTEX out[4];
            for (TLVERTEX& vertex : out) vertex.diffuse = kUntouchedColour;
            projection.ProjectQuadUnbiased(InLanes(c.corners), computeDepth, out);
            ExpectRenderersProjection(c.corners, computeDepth, out);
        }
    }
}

// Two quads projected side by side: each is projected as it would be on
// its own, whichever of the two needs the projection's fallbacks. Every
// case is paired with every case, in both places.
TEST_F(ParticleQuadProjectionTest, QuadPairsAreTheRenderersProjectionOfEachQuad) {
    const std::vector<UnbiasedQuadCase> cases = UnbiasedCases();
    const particle_quad::CornerProjection projection(*g_renderer);
    for (const UnbiasedQuadCase& first : cases) {
        SCOPED_TRACE(testing::Message() << "first: " << first.name);
        for (const UnbiasedQuadCase& second : cases) {
            SCOPED_TRACE(testing::Message() << "second: " << second.name);
            const particle_quad::ViewCorners a = InLanes(first.corners);
            const particle_quad::ViewCorners b = InLanes(second.corners);
            const projection_lanes::EightLanes x =
                __builtin_shufflevector(a.axis[0], b.axis[0], 0, 1, 2, 3, 4, 5, 6, 7);
            const projection_lanes::EightLanes y =
                __builtin_shufflevector(a.axis[1], b.axis[1], 0, 1, 2, 3, 4, 5, 6, 7);
            const projection_lanes::EightLanes z =
                __builtin_shufflevector(a.axis[2], b.axis[2], 0, 1, 2, 3, 4, 5, 6, 7);
            for (const bool computeDepth : {true, false}) {
                SCOPED_TRACE(computeDepth ? "with depth" : "without depth");
                TLVERTEX firstOut[4];
                TLVERTEX secondOut[4];
                for (TLVERTEX& vertex : firstOut) vertex.diffuse = kUntouchedColour;
                for (TLVERTEX& vertex : secondOut) vertex.diffuse = kUntouchedColour;
                projection.ProjectQuadPairUnbiased(x, y, z, computeDepth, firstOut, secondOut);
                ExpectRenderersProjection(first.corners, computeDepth, firstOut);
                ExpectRenderersProjection(second.corners, computeDepth, secondOut);
            }
        }
    }
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "actor/CPc.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMgr.h"
#include "effect/MapEffectFixture.h"
#include "resource/AniClipLayer.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "support/EffectClipWriter.h"

namespace clipparticletest {

// A base key of a drawn layer: a 16 x 16 canvas square on the canvas centre,
// white, opaque, blended by source alpha and one.
inline AniClipKey DrawnClipKey(int32_t frame) {
    AniClipKey key;
    key.frame = frame;
    key.type = 0;
    key.x = 320.0f;
    key.y = 240.0f;
    key.textureRect = {0.0f, 0.0f, 1.0f, 1.0f};
    key.cornerX = {-8.0f, 8.0f, -8.0f, 8.0f};
    key.cornerY = {-8.0f, -8.0f, 8.0f, 8.0f};
    key.colour = {255.0f, 255.0f, 255.0f, 255.0f};
    key.sourceBlend = 5;
    key.destinationBlend = 2;
    return key;
}

// A clip of `frameCount` frames: layer 0 paces it (no keys), layer 1 is
// drawn with base keys at frames 0 and frameCount - 1, so one play takes
// frameCount advances and the next advance finds it over.
inline testkit::EffectClipWriter DrawnClip(int32_t frameCount) {
    testkit::EffectClipWriter writer;
    writer.SetFrameCount(frameCount);
    writer.AddLayer();
    writer.AddLayer({}, {DrawnClipKey(0), DrawnClipKey(frameCount - 1)});
    return writer;
}

// The map-effect world (identity view, player at the origin, pools) with
// clip files read through the resource cache, the effect manager with the
// production registry, and an owner character 77 at (0, 0, 50).
class ClipParticleEffectTest : public mapeffecttest::MapEffectTest {
protected:
    static constexpr int32_t kOwnerId = 77;

    void SetUp() override {
        MapEffectTest::SetUp();
        static CEZeffectRes clipType;
        CResourceCache::GetInstance().RegisterType("str", "texture\\effect\\", &clipType);
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        m_owner = new CPc();
        m_owner->m_id = kOwnerId;
        m_owner->m_job = 1;
        m_owner->m_pos = C3dVector{0.0f, 0.0f, 50.0f};
        m_world.AddActor(m_owner);
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    void WriteClip(const std::string& name, int32_t frameCount) {
        std::string path = "texture/effect/" + name;
        std::replace(path.begin(), path.end(), '\\', '/');
        WriteData(path, DrawnClip(frameCount).Bytes());
    }
    // One frame of the game: a process pass, the render pass, the draws.
    std::vector<mapeffecttest::DrawnQuad> RunFrame() {
        Manager().ProcessAll();
        Manager().RenderAll();
        return DrawFrame();
    }
    // The screen point of a world point through the game mode's view.
    TLVERTEX ProjectedClipPoint(const C3dVector& point) const {
        TLVERTEX vertex;
        g_renderer->ProjectVertex(point, m_view.GetViewMatrix(), vertex);
        return vertex;
    }
    // The drawn square of a clip anchored at (x, y) on screen, for a particle
    // whose projection has rhw `rhw`: 8 canvas units each way from the anchor.
    static void ExpectClipSquare(const mapeffecttest::DrawnQuad& quad, float anchorX, float anchorY,
                                 float rhw) {
        const float half = 8.0f * g_renderer->ScaleToScreen(rhw);
        ASSERT_EQ(quad.vertices.size(), 4u);
        float left = quad.vertices[0].x;
        float right = left;
        float top = quad.vertices[0].y;
        float bottom = top;
        for (const TLVERTEX& vertex : quad.vertices) {
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
            top = std::min(top, vertex.y);
            bottom = std::max(bottom, vertex.y);
        }
        EXPECT_NEAR(left, anchorX - half, 0.01f);
        EXPECT_NEAR(right, anchorX + half, 0.01f);
        EXPECT_NEAR(top, anchorY - half, 0.01f);
        EXPECT_NEAR(bottom, anchorY + half, 0.01f);
        EXPECT_EQ(quad.srcBlend, 5u);
        EXPECT_EQ(quad.destBlend, 2u);
    }

    CPc* m_owner = nullptr;
};

}  // namespace clipparticletest

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "../MapEffectFixture.h"
#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace primtest {

// One face as the renderer received it: the render list its flags chose,
// its three vertices, texture and blend factors.
struct SubmittedFace {
    RenderListId list = RL_COUNT;
    std::array<TLVERTEX, 3> vertices{};
    CTexture* texture = nullptr;
    uint32_t srcBlend = 0;
    uint32_t destBlend = 0;
};

// The graphics, the game mode and the world of MapEffectTest, with an owner
// effect launched on the player (effect kOwnerEffectId, standing at the
// origin; its script does nothing, so every primitive is the test's own)
// through the production launch. MakePrim launches primitives from
// that effect as the scripts do (CMorEffect::LaunchPrim: constructed,
// initialised, listed by the effect and by the world's object list, which
// deletes them in TearDown or in ProcessWorld).
class PrimTest : public mapeffecttest::MapEffectTest {
protected:
    static constexpr int32_t kOwnerEffectId = 105;
    static constexpr int32_t kOwnerEffectFrames = 99999999;

    void SetUp() override {
        MapEffectTest::SetUp();
        m_effect = m_world.GetPlayer()->LaunchEffect(kOwnerEffectId, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(m_effect, nullptr);
        // The owner effect outlasts every test: its own duration would end
        // it, and with it its primitives, within the longer traces.
        m_effect->SetDuration(kOwnerEffectFrames);
        g_renderer->ClearRenderLists();
    }

    // A primitive of `primId` launched by the owner effect at `offset`.
    CEffectPrim* MakePrim(int32_t primId, const C3dVector& offset = {}) {
        CEffectPrim* prim = m_effect->LaunchPrim(primId, offset.x, offset.y, offset.z);
        EXPECT_NE(prim, nullptr);
        return prim;
    }

    // A primitive of `primId` standing at the owner's position, its layers
    // 0 and 1 holding the camera angles of the default camera (as the
    // camera angles step leaves them).
    CEffectPrim* MakeCameraFacingPrim(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        prim->m_pos = m_effect->m_pos;
        prim->m_layer[0].viewAngle = 360;
        prim->m_layer[1].viewAngle = 90;
        return prim;
    }

    // Gives the primitive `count` textures that the faces can tell apart.
    void UseDistinctTextures(CEffectPrim& prim, int32_t count) {
        prim.m_texture.clear();
        for (int32_t i = 0; i < count; ++i) {
            m_distinctTextures.push_back(std::make_unique<CTexture>(1, 1, 0, CTexture::NoSurface{}));
            prim.m_texture.push_back(m_distinctTextures.back().get());
        }
        prim.m_numTexture = count;
    }

    // `frames` process calls of the primitive (stopping at the first false);
    // the result of the last call. The primitive stays in the world's list.
    static bool Process(CEffectPrim& prim, int32_t frames = 1) {
        bool alive = true;
        for (int32_t i = 0; i < frames && alive; ++i) alive = prim.OnProcess();
        return alive;
    }

    // The view matrix of the game mode's camera (identity by default: the
    // eye at the origin looking along +z; see mapeffecttest::Projected).
    const C3dMatrix& View() const { return m_view.GetViewMatrix(); }

    // Renders the primitive once with View() and returns the faces the
    // renderer received, in the order they were added within each list;
    // the render lists are emptied afterwards.
    std::vector<SubmittedFace> RenderFaces(CEffectPrim& prim) {
        g_renderer->ClearRenderLists();
        prim.Render(View());
        std::vector<SubmittedFace> faces = SubmittedFaces();
        g_renderer->ClearRenderLists();
        return faces;
    }

    // The faces now in the renderer's lists (three-vertex primitives only).
    static std::vector<SubmittedFace> SubmittedFaces() {
        std::vector<SubmittedFace> faces;
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const auto listId = static_cast<RenderListId>(list);
            if (listId == RL_GROUND_MT || listId == RL_MT_PARTICLE) continue;
            for (size_t i = 0; i < g_renderer->GetListSize(listId); ++i) {
                const RPRIM* entry = g_renderer->GetListEntry(listId, i);
                if (entry == nullptr || entry->vertexCount != 3 || entry->vertices == nullptr) continue;
                SubmittedFace face;
                face.list = listId;
                for (size_t v = 0; v < 3; ++v) face.vertices[v] = entry->vertices[v];
                face.texture = entry->texture;
                face.srcBlend = entry->srcBlend;
                face.destBlend = entry->destBlend;
                faces.push_back(face);
            }
        }
        return faces;
    }

    // One world frame: every object of the world's list is processed and
    // those that end are deleted (the effect and its primitives included).
    void ProcessWorld() { m_world.ProcessFrame(); }

    CMorEffect* m_effect = nullptr;
    std::vector<std::unique_ptr<CTexture>> m_distinctTextures;
};

// What depth mode 2 adds to every vertex's rhw.
inline constexpr float kDepthModeTwoPull = 0.000045f;

// A vertex colour packed as the renderer takes it.
inline uint32_t PackedColor(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// The vertex lies where the world point projects through the default
// camera (screen x and y within `tolerance` pixels, rhw within 1e-6 after
// `rhwShift`, the pull toward the camera of depth mode 2).
inline void ExpectProjected(const TLVERTEX& vertex, const C3dVector& world, float tolerance,
                            float rhwShift = 0.0f) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, tolerance);
    EXPECT_NEAR(vertex.y, expected.y, tolerance);
    EXPECT_NEAR(vertex.rhw, expected.rhw + rhwShift, 1e-6f);
}

// Quad `quad` of the faces has the world corners A B C D (faces A B C and D C A).
inline void ExpectQuadCorners(const std::vector<SubmittedFace>& faces, size_t quad,
                              const std::array<C3dVector, 4>& c, float tolerance, float rhwShift = 0.0f) {
    ASSERT_GT(faces.size(), 2 * quad + 1);
    const SubmittedFace& first = faces[2 * quad];
    const SubmittedFace& second = faces[2 * quad + 1];
    ExpectProjected(first.vertices[0], c[0], tolerance, rhwShift);
    ExpectProjected(first.vertices[1], c[1], tolerance, rhwShift);
    ExpectProjected(first.vertices[2], c[2], tolerance, rhwShift);
    ExpectProjected(second.vertices[0], c[3], tolerance, rhwShift);
    ExpectProjected(second.vertices[1], c[2], tolerance, rhwShift);
    ExpectProjected(second.vertices[2], c[0], tolerance, rhwShift);
}

}  // namespace primtest

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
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
// origin) through the production launch. MakePrim launches primitives from
// that effect as the scripts do (CMorEffect::LaunchPrim: constructed,
// initialised, listed by the effect and by the world's object list, which
// deletes them in TearDown or in ProcessWorld).
class PrimTest : public mapeffecttest::MapEffectTest {
protected:
    static constexpr int32_t kOwnerEffectId = 54;

    void SetUp() override {
        MapEffectTest::SetUp();
        m_effect = m_world.GetPlayer()->LaunchEffect(kOwnerEffectId, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(m_effect, nullptr);
        g_renderer->ClearRenderLists();
    }

    // A primitive of `primId` launched by the owner effect at `offset`.
    CEffectPrim* MakePrim(int32_t primId, const C3dVector& offset = {}) {
        CEffectPrim* prim = m_effect->LaunchPrim(primId, offset.x, offset.y, offset.z);
        EXPECT_NE(prim, nullptr);
        return prim;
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
};

}  // namespace primtest

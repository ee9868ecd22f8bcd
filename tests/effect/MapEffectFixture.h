#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EmitterParticle.h"
#include "mode/CGameMode.h"
#include "platform/RecordingRenderDevice.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "support/SpriteFilesFixture.h"

namespace mapeffecttest {

// A projected vertex: x, y over z times the projection scale from the
// screen centre, rhw = 1 / z (640 x 480, camera at the origin looking along
// +z, as the default view has it).
struct ScreenVertex {
    float x;
    float y;
    float rhw;
};

inline ScreenVertex Projected(float x, float y, float z) {
    const float scale = 240.0f / std::tan(0.13089966773986816f);  // 7.5 degrees, 480 / 2
    return {x / z * scale + 320.0f, y / z * scale + 240.0f, 1.0f / z};
}

// One draw call of the recording device with the blend factors in force and
// its vertices.
struct DrawnQuad {
    uint32_t srcBlend = 0;
    uint32_t destBlend = 0;
    int32_t textureId = 0;
    std::vector<TLVERTEX> vertices;
};

// The graphics of the game (recording device, renderer), an empty client
// folder (every texture is missing and takes its 1 x 1 stand-in), the particle
// pools, the degree tables, a game mode with the default view (identity,
// pitch and yaw 0) and a world whose player stands at the origin, and a
// scripted random source that tests set with ScriptRandom.
class MapEffectTest : public testkit::SpriteFilesFixture {
protected:
    static constexpr int32_t kPlayerAid = 4100;

    void SetUp() override {
        SpriteFilesFixture::SetUp();
        ResetClientStateForTests();
        GetClientState().m_aid = kPlayerAid;
        GetClientState().m_isEffectOn = 1;
        InitDegreeTables();
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_view = &m_view;
        m_mode.m_world = &m_world;
        m_world.CreatePlayer();
        m_world.GetPlayer()->m_id = kPlayerAid;
        ScriptRandom({0});
    }
    void TearDown() override {
        m_world.ClearObjects();
        m_mode.m_world = nullptr;
        m_mode.m_view = nullptr;
        SetLiveGameMode(m_savedMode);
        CEffectMemoryMgr::DestroyInstance();
        m_randomScope.reset();
        m_random.reset();
        ResetClientStateForTests();
        SpriteFilesFixture::TearDown();
    }

    // The effects' random source hands out `values` over and over from now on.
    void ScriptRandom(std::initializer_list<int> values) {
        m_randomScope.reset();
        m_random.emplace(values);
        m_randomScope.emplace(platform::Services{.random = &*m_random});
    }
    size_t RandomDraws() const { return m_random->Draws(); }

    void PlacePlayer(float x, float y, float z) { m_world.GetPlayer()->m_pos = C3dVector{x, y, z}; }

    // Draws the renderer's lists without keeping a trace or the draws: for
    // long runs that only need the drawing code to go through.
    void DrawFrameUntraced() {
        platform::RecordingRenderDevice& device = Device();
        device.SetTracing(false);
        EXPECT_TRUE(g_renderer->DrawScene());
        device.ClearDraws();
    }

    // Draws the renderer's lists on the recording device and returns the draws.
    std::vector<DrawnQuad> DrawFrame() {
        platform::RecordingRenderDevice& device = Device();
        uint32_t srcBlend = device.GetRenderState(platform::RenderState::SrcBlend);
        uint32_t destBlend = device.GetRenderState(platform::RenderState::DestBlend);
        device.ClearDraws();
        device.SetTracing(true);
        device.ClearTrace();
        EXPECT_TRUE(g_renderer->DrawScene());
        const std::vector<std::string> trace = device.TakeTrace();
        const std::vector<platform::RecordedDraw>& draws = device.GetDraws();
        std::vector<DrawnQuad> drawn;
        size_t next = 0;
        for (const std::string& line : trace) {
            if (line.rfind("SetRenderState SRCBLEND ", 0) == 0) srcBlend = std::stoul(line.substr(24));
            if (line.rfind("SetRenderState DESTBLEND ", 0) == 0) destBlend = std::stoul(line.substr(25));
            if (line.rfind("DrawPrimitive ", 0) != 0 && line.rfind("DrawIndexedPrimitive ", 0) != 0) continue;
            if (next >= draws.size()) break;
            const platform::RecordedDraw& draw = draws[next++];
            DrawnQuad quad;
            quad.srcBlend = srcBlend;
            quad.destBlend = destBlend;
            quad.textureId = draw.textures[0];
            quad.vertices.resize(static_cast<size_t>(draw.vertexCount));
            if (draw.vertexBytes.size() == quad.vertices.size() * sizeof(TLVERTEX))
                std::memcpy(quad.vertices.data(), draw.vertexBytes.data(), draw.vertexBytes.size());
            drawn.push_back(quad);
        }
        g_renderer->ClearRenderLists();
        return drawn;
    }
    // The recording device's id of a texture (0 for none).
    int32_t TextureId(const CTexture* texture) {
        return texture != nullptr ? Device().GetTextureId(texture->GetDeviceSurface()) : 0;
    }

    static std::string TextureName(const CParticle* particle) {
        return particle->texture != nullptr ? particle->texture->GetName() : "";
    }
    static std::string TextureName(const EmitterParticle& particle) {
        return particle.texture != nullptr ? particle.texture->GetName() : "";
    }

    static void ExpectScreenVertex(const TLVERTEX& vertex, const ScreenVertex& expected) {
        EXPECT_NEAR(vertex.x, expected.x, 0.01f);
        EXPECT_NEAR(vertex.y, expected.y, 0.01f);
        EXPECT_NEAR(vertex.rhw, expected.rhw, 1e-6f);
    }

    CView m_view;
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;

private:
    std::optional<testkit::ScriptedRandom> m_random;
    std::optional<testkit::ScopedServices> m_randomScope;
};

}  // namespace mapeffecttest

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <lua.hpp>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CPc.h"
#include "3dlib/LayerDrawing.h"
#include "actor/SpriteQuads.h"
#include "app/CClientState.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/LayerPriorityWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;
using testkit::LayerPriorityWriter;

constexpr int32_t kCharacterLayerOrderActions = 48;
constexpr int32_t kAttackBase = 32;

// A character with a body, a head, a lower headgear, a weapon and a shield
// drawn in its attack action, one facing after the other. Every layer's image
// is 10 + layer pixels wide, so a submitted quad tells its layer.
class CharacterLayerOrderTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        m_lua.Init();
        GetClientState().m_luaState = &m_lua;
        ASSERT_EQ(luaL_dostring(m_lua.GetState(),
                                "function GetLayerPriority(direction, layer, item) return item end"),
                  0);

        // The body at priority 1 is visited before the head at priority 0.
        LayerPriorityWriter imf;
        imf.AddLayer(LayerPriorityWriter::Layer(kCharacterLayerOrderActions,
                                                LayerPriorityWriter::Action(1, {1, 0, 0})));
        imf.AddLayer(LayerPriorityWriter::Layer(kCharacterLayerOrderActions,
                                                LayerPriorityWriter::Action(1, {0, 0, 0})));
        WriteData("imf/pc.imf", imf.Bytes());
        m_pc.m_imfName = "pc.imf";
        m_pc.m_headgearBottom = 5;
        m_pc.m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        for (int32_t layer : {LAYER_BODY, LAYER_HEAD, LAYER_HEADGEAR1, LAYER_WEAPON, LAYER_HAND3}) {
            GiveLayer(layer);
        }
    }

    void TearDown() override {
        GetClientState().m_luaState = nullptr;
        SpriteFilesFixture::TearDown();
    }

    void GiveLayer(int32_t layer) {
        const std::string name = "layer" + std::to_string(layer);
        const auto width = static_cast<uint16_t>(10 + layer);
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(width, 4, std::vector<uint8_t>(size_t{width} * 4, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/" + name + ".spr", sprite.Bytes());
        ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.width = width;
        clip.height = 4;
        ActionFileMotion motion;
        // The head draws its second clip, the shield every clip, the others their first.
        motion.clips = {clip};
        if (layer == LAYER_HEAD) motion.clips.push_back(clip);
        testkit::ActionWriter action(0x0205);
        for (int32_t a = 0; a < kCharacterLayerOrderActions; ++a) action.Action({motion});
        WriteData("sprite/" + name + ".act", action.Bytes());

        CResourceCache& cache = CResourceCache::GetInstance();
        auto* spr = dynamic_cast<CSprRes*>(cache.GetResStr(name + ".spr"));
        auto* act = dynamic_cast<CActRes*>(cache.GetResStr(name + ".act"));
        ASSERT_NE(spr, nullptr);
        ASSERT_NE(act, nullptr);
        m_pc.SetLayer(layer, spr, act);
    }

    // The layers of the quads in one render list, in submission order.
    std::vector<int32_t> Layers(RenderListId list) const {
        std::vector<int32_t> layers;
        const float scale = g_renderer->ScaleToScreen(1.0f / 100.0f);
        for (size_t i = 0; i < g_renderer->GetListSize(list); ++i) {
            const TLVERTEX* v = g_renderer->GetListEntry(list, i)->vertices;
            layers.push_back(static_cast<int32_t>(std::lround((v[1].x - v[0].x - 1.0f) / scale)) - 10);
        }
        return layers;
    }

    CLuaBridge m_lua;
    CPc m_pc;
};

TEST_F(CharacterLayerOrderTest, EachFacingDrawsItsLayersInItsOrder) {
    // Facing the viewer (0, 1, 6, 7) the shield comes last; facing away (2-5)
    // it comes first, behind the body. The headgear is held back and drawn
    // after every other layer, in its own render list.
    const std::vector<int32_t> front = {LAYER_BODY, LAYER_HEAD, LAYER_WEAPON, LAYER_HAND3};
    const std::vector<int32_t> back = {LAYER_HAND3, LAYER_BODY, LAYER_HEAD, LAYER_WEAPON};
    const std::vector<int32_t> expected[8] = {front, front, back, back, back, back, front, front};
    for (int32_t facing = 0; facing < 8; ++facing) {
        m_pc.m_baseAction = kAttackBase;
        m_pc.m_curAction = kAttackBase + facing;
        m_pc.m_curFrame = 0;
        m_pc.Render(C3dMatrix());
        EXPECT_EQ(Layers(RL_PREALPHA), expected[facing]) << "facing " << facing;
        EXPECT_EQ(Layers(RL_ALPHA), (std::vector<int32_t>{LAYER_HEADGEAR1})) << "facing " << facing;
        g_renderer->ClearRenderLists();
    }
}

TEST_F(CharacterLayerOrderTest, EachLayerDrawnLaterLiesInFront) {
    m_pc.m_baseAction = kAttackBase;
    m_pc.m_curAction = kAttackBase + 3;
    m_pc.Render(C3dMatrix());
    const std::vector<int32_t> layers = Layers(RL_PREALPHA);
    ASSERT_EQ(layers.size(), 4u);
    for (size_t i = 1; i < layers.size(); ++i) {
        const float before = g_renderer->GetListEntry(RL_PREALPHA, i - 1)->vertices[3].rhw;
        const float after = g_renderer->GetListEntry(RL_PREALPHA, i)->vertices[3].rhw;
        EXPECT_GT(after, before) << "layer " << layers[i];
    }
}

struct DepthCase {
    int32_t layer;
    float biasA;
    float biasB;
};

TEST(CharacterLayerDepthTest, HeadgearsAndLayersKeepTheirBiasesByCameraDistance) {
    // Without a game mode the camera stands at its start distance 300: near.
    const DepthCase cases[] = {
        {LAYER_HEADGEAR1, 2.7e-5f, 2.7e-5f},
        {LAYER_HEADGEAR2, 4e-5f, 1e-4f},
        {LAYER_HEADGEAR3, 3e-5f, 3e-5f},
        {LAYER_ROBE, 0.0f, 0.0f},
        {LAYER_HEAD, 6e-6f, 6e-6f},
        {LAYER_WEAPON, 6e-5f, 6e-5f},
        {LAYER_BODY, 0.0f, 0.0f},
        {LAYER_HAND3, 0.0f, 0.0f},
    };
    CPc pc;
    for (const DepthCase& c : cases) {
        ScreenQuad quad;
        const bool headgear = c.layer >= LAYER_HEADGEAR1 && c.layer <= LAYER_HEADGEAR3;
        if (headgear || c.layer == LAYER_ROBE) {
            pc.ApplyHeadgearDepth(c.layer, quad, 0.5f, 0.25f);
        } else {
            pc.ApplyLayerDepth(c.layer, quad, 0.5f, 0.25f);
        }
        EXPECT_FLOAT_EQ(quad.rhwBottom, 0.5f + c.biasA) << c.layer;
        EXPECT_FLOAT_EQ(quad.rhwTop, 0.25f + c.biasB) << c.layer;
    }
}

}  // namespace

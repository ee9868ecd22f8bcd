#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/ClientOptions.h"
#include "3dlib/LayerDrawing.h"
#include "3dlib/SceneLight.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/C3dAttr.h"
#include "resource/CBitmapRes.h"
#include "resource/CGndRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/GroundMeshWriter.h"
#include "support/ImageWriter.h"

// A client folder with a ground texture, the device open on a recording
// device with its renderer, and helpers that write a ground mesh file, load
// it and build a C3dGround15 from it. Every process-wide switch the ground
// reads is put back afterwards.
class GroundFixture : public testkit::ClientFolderTest {
protected:
    using Lightmap = std::array<uint8_t, 256>;

    void SetUp() override {
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        CResourceCache::GetInstance().RegisterType("jpg", "texture\\", &bitmapType);
        InitDegreeTables();
        GetC3dDevice().SetCalibrationEnabled(false);
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0x6), 0);
        g_renderer = GetC3dDevice().CreateRenderer();
        ASSERT_NE(g_renderer, nullptr);
        ResetSwitches();
        const std::vector<uint32_t> pixels(64, 0xFF336699);
        const std::vector<uint8_t> bmp = testkit::WriteBmp24(8, 8, pixels);
        WriteDataFile("texture/grass.bmp", std::string(bmp.begin(), bmp.end()));
    }

    void TearDown() override {
        m_ground.reset();
        CTextureCache::GetInstance().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        GetC3dDevice().DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        GetC3dDevice().Release();
        GetC3dDevice().SetCalibrationEnabled(true);
        ResetSwitches();
    }

    static void ResetSwitches() {
        g_twoStageBlend = 0;
        GetClientOptions().lightmap = 1;
        SceneTintFlag = 0;
        g_sceneLight = SceneLight();
    }

    // A light map whose intensity texel i is base + i and whose colour texel
    // i is (base + i, base + 2 i, base + 3 i) (bytes wrap).
    static Lightmap PatternLightmap(uint8_t base) {
        Lightmap map{};
        for (int32_t i = 0; i < 64; ++i) {
            map[static_cast<size_t>(i)] = static_cast<uint8_t>(base + i);
            map[static_cast<size_t>(64 + 3 * i)] = static_cast<uint8_t>(base + i);
            map[static_cast<size_t>(64 + 3 * i + 1)] = static_cast<uint8_t>(base + 2 * i);
            map[static_cast<size_t>(64 + 3 * i + 2)] = static_cast<uint8_t>(base + 3 * i);
        }
        return map;
    }

    // A version 1.7 writer of width x height tiles with the texture
    // "grass.bmp" and `lightmaps` pattern light maps.
    static testkit::GroundMeshWriter MakeWriter(int32_t width, int32_t height, int32_t lightmaps = 1) {
        testkit::GroundMeshWriter writer(width, height);
        writer.SetVersion(1, 7).AddTexture("grass.bmp");
        for (int32_t i = 0; i < lightmaps; ++i) {
            writer.AddRawLightmap(PatternLightmap(static_cast<uint8_t>(i)));
        }
        return writer;
    }

    static testkit::GroundMeshSurface Surface(uint32_t colour = 0xFFFFFFFF, uint16_t lightmap = 0) {
        testkit::GroundMeshSurface surface;
        surface.u = {0.0f, 1.0f, 0.0f, 1.0f};
        surface.v = {0.0f, 0.0f, 1.0f, 1.0f};
        surface.lightmapIndex = lightmap;
        surface.colour = colour;
        return surface;
    }

    // Loads the writer's file and builds the ground with a light from
    // straight above, full diffuse and no ambient.
    C3dGround15& BuildGround(const testkit::GroundMeshWriter& writer,
                             const C3dVector& diffuse = C3dVector(1.0f, 1.0f, 1.0f),
                             const C3dVector& ambient = C3dVector()) {
        WriteDataFile("map.gnd", writer.Bytes());
        EXPECT_TRUE(m_gnd.Load("map.gnd"));
        m_ground = std::make_unique<C3dGround15>();
        m_ground->SetAttr(&m_attr);
        m_ground->Build(m_gnd, C3dVector(0.0f, -1.0f, 0.0f), diffuse, ambient);
        return *m_ground;
    }

    // A camera 200 units above the ground looking straight down (y grows
    // downward): screen x follows world x and screen y follows -z.
    static C3dMatrix TopView() {
        C3dMatrix view;
        view.m[0][0] = 1.0f;
        view.m[0][1] = 0.0f;
        view.m[0][2] = 0.0f;
        view.m[1][0] = 0.0f;
        view.m[1][1] = 0.0f;
        view.m[1][2] = 1.0f;
        view.m[2][0] = 0.0f;
        view.m[2][1] = -1.0f;
        view.m[2][2] = 0.0f;
        view.m[3][0] = 0.0f;
        view.m[3][1] = 0.0f;
        view.m[3][2] = 200.0f;
        return view;
    }

    // The same camera below the ground looking up.
    static C3dMatrix BottomView() {
        C3dMatrix view = TopView();
        view.m[1][2] = -1.0f;
        view.m[2][1] = 1.0f;
        return view;
    }

    static size_t ListSize(RenderListId list) { return g_renderer->GetListSize(list); }

    platform::RecordingRenderDeviceFactory m_factory;
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
    CGndRes m_gnd;
    C3dAttr m_attr;
    std::unique_ptr<C3dGround15> m_ground;
};

// Rendered frames on the OpenGL device, offscreen (Mesa's software
// rasteriser without a display).
//
// Each frame goes through the renderer's lists and flush as the game's frame
// on a map does: the ground of a 1024 x 768 view as light-mapped tiles (the
// ground textures on stage 0, light-map pages on stage 1), then a number of
// actors, each a shadow, a body and a head sprite quad from shared sprite
// pages in the sorted translucent lists, alpha-tested as the game draws them,
// then a few window quads on top. The device's work is finished with every
// frame (glFinish through a one-pixel read-back), so the frame time is the
// whole frame: the main thread's part plus the rasteriser's threads. The
// frames are all alike, so the device puts their start back from a copy
// (RenderedFrame); RenderedFrameDrawnWhole turns that off and draws each
// frame whole, as when the camera moves.
//
// Reported per frame: frames_per_second (from the wall-clock time),
// main_thread_ms (CPU time of the thread that draws) and all_threads_ms (the
// process's CPU time, the rasteriser's threads included). Run under
// `taskset` on a busy machine.

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/ClientOptions.h"
#include "3dlib/RenderPrim.h"
#include "platform/MessageBoxes.h"
#include "platform/RenderDevice.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "platform/native/GlRenderDevice.h"
#include "platform/native/GlRenderDeviceFactory.h"

namespace {

constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;
constexpr int32_t kTileSize = 32;
constexpr int32_t kGroundTextureCount = 8;
constexpr int32_t kLightmapPageCount = 2;
constexpr int32_t kSpritePageCount = 12;
constexpr int32_t kWindowQuadCount = 24;

struct Scene {
    std::vector<std::unique_ptr<CTexture>> groundTextures;
    std::vector<std::unique_ptr<CTexture>> lightmapPages;
    std::vector<std::unique_ptr<CTexture>> spritePages;
    std::unique_ptr<CTexture> windowSkin;
};

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A texture of `kind` filled by `colourAt(x, y)`.
template <typename ColourAt>
std::unique_ptr<CTexture> MakeTexture(int32_t size, int32_t kind, ColourAt colourAt) {
    auto texture = std::make_unique<CTexture>(size, size, kind);
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) pixels[static_cast<size_t>(y * size + x)] = colourAt(x, y);
    }
    texture->Update(0, 0, size, size, pixels.data(), false, 0);
    return texture;
}

Scene MakeScene() {
    Scene scene;
    for (int32_t t = 0; t < kGroundTextureCount; ++t) {
        scene.groundTextures.push_back(MakeTexture(256, PIXELKIND_8888, [t](int32_t x, int32_t y) {
            return 0xFF000000u | static_cast<uint32_t>((x * 7 + t * 31) & 0xFF) << 16 |
                   static_cast<uint32_t>((y * 5) & 0xFF) << 8 | 0x40u;
        }));
    }
    for (int32_t t = 0; t < kLightmapPageCount; ++t) {
        scene.lightmapPages.push_back(MakeTexture(256, PIXELKIND_4444, [](int32_t x, int32_t y) {
            return 0x80000000u | static_cast<uint32_t>((x ^ y) & 0x3F) << 16;
        }));
    }
    // Sprite pages: opaque figures on a transparent background.
    for (int32_t t = 0; t < kSpritePageCount; ++t) {
        scene.spritePages.push_back(MakeTexture(256, PIXELKIND_1555, [t](int32_t x, int32_t y) {
            const bool inside = (x % 64) > 8 && (x % 64) < 56 && (y % 64) > 4;
            return inside ? 0xFF000000u | static_cast<uint32_t>(t * 20) << 16 | static_cast<uint32_t>(x) << 8
                          : 0x00000000u;
        }));
    }
    scene.windowSkin = MakeTexture(128, PIXELKIND_8888, [](int32_t x, int32_t y) {
        return 0xFF303040u | static_cast<uint32_t>((x + y) & 0x3F);
    });
    return scene;
}

// Corner k (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) of a
// w x h rectangle at (x, y), u and v over `uvSize` of the texture from (u0, v0).
void Corner(int32_t k, float x, float y, float w, float h, float u0, float v0, float uvSize, float z,
            TLVERTEX& out) {
    const float dx = static_cast<float>(k & 1);
    const float dy = static_cast<float>(k >> 1);
    out.x = x + dx * w;
    out.y = y + dy * h;
    out.z = z;
    out.rhw = 1.0f / (1.0f + z);
    out.diffuse = 0xFFFFFFFF;
    out.specular = 0xFF000000;
    out.tu = u0 + dx * uvSize;
    out.tv = v0 + dy * uvSize;
}

void AddGround(Scene& scene) {
    const int32_t columns = kScreenWidth / kTileSize;
    const int32_t rows = kScreenHeight / kTileSize;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t tile = row * columns + column;
            RPRIM2_QUAD* prim = g_renderer->AllocMultiTexQuad();
            prim->vertices = prim->quad;
            prim->vertexCount = 4;
            prim->indices = nullptr;
            prim->indexCount = 0;
            prim->primType = platform::PrimitiveType::TriangleStrip;
            prim->texture0 = scene.groundTextures[static_cast<size_t>(tile % kGroundTextureCount)].get();
            prim->texture1 = scene.lightmapPages[static_cast<size_t>(tile % kLightmapPageCount)].get();
            const float lu = static_cast<float>(tile % 32) / 32.0f;
            const float lv = static_cast<float>(tile / 32 % 32) / 32.0f;
            for (int32_t k = 0; k < 4; ++k) {
                TLVERTEX corner{};
                Corner(k, static_cast<float>(column * kTileSize), static_cast<float>(row * kTileSize),
                       kTileSize, kTileSize, 0.0f, 0.0f, 0.125f, 0.9f, corner);
                TLVERTEX2& vertex = prim->quad[k];
                vertex.x = corner.x;
                vertex.y = corner.y;
                vertex.z = corner.z;
                vertex.rhw = corner.rhw;
                vertex.diffuse = 0xFFE0E0E0;
                vertex.specular = 0xFF000000;
                vertex.tu = corner.tu + static_cast<float>(column % 8) * 0.125f;
                vertex.tv = corner.tv + static_cast<float>(row % 8) * 0.125f;
                vertex.tu2 = lu + static_cast<float>(k & 1) / 32.0f;
                vertex.tv2 = lv + static_cast<float>(k >> 1) / 32.0f;
            }
            g_renderer->AddMultiTexPrim(prim, 0);
        }
    }
}

// One sprite quad of an actor at (x, y), a 64 x 64 cell of a sprite page.
void AddSprite(CTexture* page, int32_t cell, float x, float y, float w, float h, float z, uint32_t flags) {
    RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
    const float u0 = static_cast<float>(cell % 4) * 0.25f;
    const float v0 = static_cast<float>(cell / 4 % 4) * 0.25f;
    for (int32_t k = 0; k < 4; ++k) Corner(k, x, y, w, h, u0, v0, 0.25f, z, quad->quad[k]);
    quad->texture = page;
    quad->firstPass = 1;
    g_renderer->AddPrim(quad, flags);
}

// Actors spread over the view; each has a shadow, a body and a head.
void AddActors(Scene& scene, int32_t actorCount) {
    for (int32_t a = 0; a < actorCount; ++a) {
        const float x = static_cast<float>((a * 137) % (kScreenWidth - 80));
        const float y = static_cast<float>((a * 89) % (kScreenHeight - 120)) + 20.0f;
        const float z = 0.2f + static_cast<float>(a % 97) * 0.005f;
        CTexture* page = scene.spritePages[static_cast<size_t>(a % kSpritePageCount)].get();
        AddSprite(page, 15, x + 8.0f, y + 80.0f, 48.0f, 16.0f, z + 0.01f, RPF_SORTED | RPF_PREALPHA);
        AddSprite(page, a % 8, x, y + 24.0f, 64.0f, 72.0f, z, RPF_SORTED | RPF_PREALPHA);
        AddSprite(page, 8 + a % 4, x + 8.0f, y, 48.0f, 40.0f, z - 0.001f, RPF_SORTED);
    }
}

void AddWindows(Scene& scene) {
    for (int32_t w = 0; w < kWindowQuadCount; ++w) {
        const float x = static_cast<float>(w % 6) * 128.0f;
        const float y = static_cast<float>(w / 6) * 24.0f + 600.0f;
        AddSprite(scene.windowSkin.get(), 0, x, y, 120.0f, 20.0f, 0.000001f, RPF_SORTED | RPF_NOZ);
    }
}

// Waits until the device has drawn everything handed to it.
void FinishDeviceWork() {
    platform::Surface& back = GetC3dDevice().GetRenderDevice()->GetBackBuffer();
    const platform::SurfaceRect pixel{0, 0, 1, 1};
    platform::LockedPixels locked;
    if (back.Lock(&pixel, platform::LockAccess::ReadOnly, locked)) back.Unlock();
}

// One whole frame; false when the scene could not begin.
bool DrawFrame(Scene& scene, int32_t actorCount) {
    platform::RenderDevice& device = *GetC3dDevice().GetRenderDevice();
    device.Clear(nullptr, platform::ClearFlags::Target | platform::ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0);
    AddGround(scene);
    AddActors(scene, actorCount);
    AddWindows(scene);
    if (!g_renderer->DrawScene()) return false;
    device.Present();
    FinishDeviceWork();
    return true;
}

// `startsPutBack`: whether the device puts a frame's start (here the ground,
// the same every frame, as under a camera that stays) back from a copy; off,
// every frame is drawn whole, as when the camera moves.
void RenderedFrame(benchmark::State& state, Scene* scene, bool startsPutBack) {
    auto* device = dynamic_cast<platform::GlRenderDevice*>(GetC3dDevice().GetRenderDevice());
    if (device == nullptr) {
        state.SkipWithError("the device is not the OpenGL device");
        return;
    }
    device->SetPutsBackFrameStarts(startsPutBack);
    const auto actorCount = static_cast<int32_t>(state.range(0));
    // The first frame uploads the textures and makes the shaders.
    if (!DrawFrame(*scene, actorCount)) {
        state.SkipWithError("the scene could not begin");
        return;
    }
    double mainThread = 0;
    double allThreads = 0;
    for (auto _ : state) {
        const double threadStart = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        if (!DrawFrame(*scene, actorCount)) {
            state.SkipWithError("the scene could not begin");
            return;
        }
        mainThread += Milliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        allThreads += Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["main_thread_ms"] = mainThread / frames;
    state.counters["all_threads_ms"] = allThreads / frames;
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    platform::SystemClock clock;
    platform::HeadlessMessageBoxes messageBoxes;
    platform::GlRenderDeviceFactory factory;
    platform::Services& services = platform::GetServices();
    services.clock = &clock;
    services.messageBoxes = &messageBoxes;
    services.renderDevices = &factory;
    GetClientOptions().lightmap = 1;

    C3dDevice& device = GetC3dDevice();
    device.SetCalibrationEnabled(false);
    if (device.Open(factory, DisplayModeDesc{kScreenWidth, kScreenHeight, 32, 0}, 0) != 0) {
        std::fprintf(stderr, "cannot open the OpenGL device\n");
        return 1;
    }
    g_renderer = device.CreateRenderer();
    int result = 0;
    if (g_renderer == nullptr) {
        std::fprintf(stderr, "cannot make the renderer\n");
        result = 1;
    } else {
        Scene scene = MakeScene();
        benchmark::RegisterBenchmark("RenderedFrame", RenderedFrame, &scene, true)
            ->Arg(6)
            ->Arg(200)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0)
            ->UseRealTime();
        benchmark::RegisterBenchmark("RenderedFrameDrawnWhole", RenderedFrame, &scene, false)
            ->Arg(6)
            ->Arg(200)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0)
            ->UseRealTime();
        benchmark::RunSpecifiedBenchmarks();
        scene = Scene();
        device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
    }
    benchmark::Shutdown();
    device.Release();
    services = platform::Services();
    return result;
}

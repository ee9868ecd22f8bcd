// One frame of textured quads through the renderer's pools, lists and flush,
// against a baseline that fills the same quads straight into per-texture
// arrays and issues the same draws: one bind per texture in the renderer's
// texture order, then one draw per quad. Both go to the same device with
// tracing off, where it records and formats nothing, so the difference is the
// renderer's own cost: pool records, routing, grouping by texture, bind checks
// and state changes. A second reference hands each texture's quads to the
// device in a single draw, which the renderer's one draw per primitive cannot
// match; its ratio shows what batching would still gain.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "BenchSupport.h"
#include "platform/MessageBoxes.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"

namespace {

constexpr int32_t kQuadCount = 20000;
constexpr int32_t kTextureCount = 64;

struct Scene {
    platform::RecordingRenderDevice* device = nullptr;
    std::vector<std::unique_ptr<CTexture>> textures;
};

// The four corners of quad i, spread over the screen, in strip order.
void FillQuad(int32_t i, TLVERTEX out[4]) {
    const float x = static_cast<float>((i * 37) % 600);
    const float y = static_cast<float>((i * 53) % 440);
    const float rhw = 0.01f + static_cast<float>(i % 100) * 0.0001f;
    const float xs[4] = {x, x + 32.0f, x, x + 32.0f};
    const float ys[4] = {y, y, y + 32.0f, y + 32.0f};
    for (int32_t v = 0; v < 4; ++v) {
        out[v].x = xs[v];
        out[v].y = ys[v];
        out[v].z = 0.5f;
        out[v].rhw = rhw;
        out[v].diffuse = 0xFFFFFFFF;
        out[v].specular = 0xFF000000;
        out[v].tu = static_cast<float>(v & 1);
        out[v].tv = static_cast<float>(v >> 1);
    }
}

void RendererFrame(benchmark::State& state, Scene* scene) {
    for (auto _ : state) {
        for (int32_t i = 0; i < kQuadCount; ++i) {
            RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
            FillQuad(i, quad->quad);
            quad->texture = scene->textures[static_cast<std::size_t>(i % kTextureCount)].get();
            quad->firstPass = 1;
            g_renderer->AddPrim(quad, 0);
        }
        benchmark::DoNotOptimize(g_renderer->DrawScene());
    }
    state.SetItemsProcessed(state.iterations() * kQuadCount);
}

void SameDrawsFrame(benchmark::State& state, Scene* scene) {
    using Quad = std::array<TLVERTEX, 4>;
    std::vector<std::vector<Quad>> quadsByTexture(kTextureCount);
    for (std::vector<Quad>& quads : quadsByTexture) quads.reserve(kQuadCount / kTextureCount + 1);
    // The renderer binds the textures in address order.
    std::vector<int32_t> textureOrder(kTextureCount);
    for (int32_t t = 0; t < kTextureCount; ++t) textureOrder[static_cast<std::size_t>(t)] = t;
    std::sort(textureOrder.begin(), textureOrder.end(), [scene](int32_t a, int32_t b) {
        return std::less<const CTexture*>()(scene->textures[static_cast<std::size_t>(a)].get(),
                                            scene->textures[static_cast<std::size_t>(b)].get());
    });
    // Through the device interface, as the renderer calls it.
    platform::RenderDevice& device = *scene->device;
    for (auto _ : state) {
        for (std::vector<Quad>& quads : quadsByTexture) quads.clear();
        for (int32_t i = 0; i < kQuadCount; ++i) {
            std::vector<Quad>& quads = quadsByTexture[static_cast<std::size_t>(i % kTextureCount)];
            quads.emplace_back();
            FillQuad(i, quads.back().data());
        }
        device.BeginScene();
        for (int32_t t : textureOrder) {
            device.SetTexture(0, scene->textures[static_cast<std::size_t>(t)]->GetDeviceSurface());
            for (const Quad& quad : quadsByTexture[static_cast<std::size_t>(t)]) {
                device.DrawPrimitive(platform::PrimitiveType::TriangleStrip, platform::VertexFormat::TLVertex,
                                     quad.data(), 4);
            }
        }
        device.EndScene();
    }
    state.SetItemsProcessed(state.iterations() * kQuadCount);
}

void DirectBatchedFrame(benchmark::State& state, Scene* scene) {
    // Per texture, its quads as a triangle list (six vertices a quad).
    std::vector<std::vector<TLVERTEX>> batches(kTextureCount);
    for (std::vector<TLVERTEX>& batch : batches) batch.reserve(6 * (kQuadCount / kTextureCount + 1));
    platform::RecordingRenderDevice& device = *scene->device;
    for (auto _ : state) {
        for (std::vector<TLVERTEX>& batch : batches) batch.clear();
        for (int32_t i = 0; i < kQuadCount; ++i) {
            TLVERTEX corners[4];
            FillQuad(i, corners);
            std::vector<TLVERTEX>& batch = batches[static_cast<std::size_t>(i % kTextureCount)];
            for (int32_t index : {0, 1, 2, 2, 1, 3}) batch.push_back(corners[index]);
        }
        device.BeginScene();
        for (int32_t t = 0; t < kTextureCount; ++t) {
            const std::vector<TLVERTEX>& batch = batches[static_cast<std::size_t>(t)];
            device.SetTexture(0, scene->textures[static_cast<std::size_t>(t)]->GetDeviceSurface());
            device.DrawPrimitive(platform::PrimitiveType::TriangleList, platform::VertexFormat::TLVertex,
                                 batch.data(), static_cast<int32_t>(batch.size()));
        }
        device.EndScene();
    }
    state.SetItemsProcessed(state.iterations() * kQuadCount);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    platform::SystemClock clock;
    platform::HeadlessMessageBoxes messageBoxes;
    platform::RecordingRenderDeviceFactory factory;
    platform::GetServices().clock = &clock;
    platform::GetServices().messageBoxes = &messageBoxes;
    if (!OpenRecordingScreen(factory, 640, 480)) return 1;
    Scene scene;
    scene.device = factory.GetLastDevice();
    for (int32_t t = 0; t < kTextureCount; ++t)
        scene.textures.push_back(std::make_unique<CTexture>(32, 32, 0));

    benchmark::RegisterBenchmark("RendererFrame", RendererFrame, &scene)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SameDrawsFrame", SameDrawsFrame, &scene)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DirectBatchedFrame", DirectBatchedFrame, &scene)
        ->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("renderer frame / the same draws issued directly", "RendererFrame", "SameDrawsFrame");
    reporter.PrintRatio("renderer frame / one draw per texture", "RendererFrame", "DirectBatchedFrame");

    scene.textures.clear();
    CloseRecordingScreen();
    return 0;
}

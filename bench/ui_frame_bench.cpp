// One frame of the interface: 20 open frame windows holding 200 controls,
// drawn by the window manager through the renderer to a device that records
// nothing, in two cases:
// - WindowManagerFrame: 10 controls repaint each frame;
// - WindowManagerIdleFrame: nothing repaints, so the frame is the window
//   system's own overhead (the dirty checks and the manager's drawing pass).
// The baseline draws the same window quads (the windows' texture tiles at
// their places and colours) straight through the renderer, so each ratio is
// what the window system itself costs. The difference between the two cases
// is the price of the repaints: painting the controls, composing them into
// their windows and uploading the changed rectangles; it is printed per
// control and per repainted pixel.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "BenchSupport.h"
#include "platform/MessageBoxes.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kWindowCount = 20;
constexpr int32_t kControlsPerWindow = 10;
constexpr int32_t kRepaintsPerFrame = 10;
constexpr int32_t kWindowWidth = 180;
constexpr int32_t kWindowHeight = 140;
constexpr int32_t kControlWidth = 80;
constexpr int32_t kControlHeight = 20;

// A control that paints a filled, framed box whose colour changes with
// every repaint.
class BenchControl : public UIWindow {
public:
    void OnDraw() override {
        ++m_paints;
        FillBox(0, 0, m_width, m_height, 0x00303030u + static_cast<uint32_t>(m_paints & 0xFF));
        DrawBox(0, 0, m_width, m_height, 0x00C0C0C0u);
    }

private:
    uint32_t m_paints = 0;
};

class BenchWindow : public UIFrameWnd {
public:
    void OnDraw() override {
        FillBox(0, 0, m_width, m_height, 0x00202840u);
        DrawBox(0, 0, m_width, m_height, 0x00808080u);
    }
};

struct Scene {
    std::vector<UIWindow*> windows;
    std::vector<UIWindow*> controls;
};

void OpenWindows(Scene& scene) {
    for (int32_t w = 0; w < kWindowCount; ++w) {
        auto* window = new BenchWindow();
        window->Create(kWindowWidth, kWindowHeight);
        window->Move((w % 5) * (kWindowWidth + 10), (w / 5) * (kWindowHeight + 10));
        for (int32_t c = 0; c < kControlsPerWindow; ++c) {
            auto* control = new BenchControl();
            control->Create(kControlWidth, kControlHeight);
            control->Move(5 + (c % 2) * (kControlWidth + 5), 20 + (c / 2) * (kControlHeight + 4));
            window->AddChild(control);
            scene.controls.push_back(control);
        }
        g_windowMgr.AddWindow(window);
        scene.windows.push_back(window);
    }
}

void WindowManagerFrame(benchmark::State& state, Scene* scene) {
    size_t next = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < kRepaintsPerFrame; ++i) {
            scene->controls[next]->Invalidate();
            next = (next + 37) % scene->controls.size();
        }
        g_windowMgr.Render();
        benchmark::DoNotOptimize(g_renderer->DrawScene());
    }
}

void WindowManagerIdleFrame(benchmark::State& state, Scene* /*scene*/) {
    for (auto _ : state) {
        g_windowMgr.Render();
        benchmark::DoNotOptimize(g_renderer->DrawScene());
    }
}

void SameQuadsFrame(benchmark::State& state, Scene* scene) {
    // The tiles as the windows left them after their first drawing.
    for (auto _ : state) {
        for (UIWindow* window : scene->windows) {
            const CDCBitmap* surface = window->GetSurface();
            const uint32_t colour = window->GetColor();
            size_t tile = 0;
            for (int32_t oy = 0; oy < window->m_height; oy += 256) {
                for (int32_t ox = 0; ox < window->m_width; ox += 256, ++tile) {
                    CTexture* texture = surface->GetTiles()[tile].get();
                    texture->Draw(window->m_x + ox, window->m_y + oy, std::min(window->m_width - ox, 256),
                                  std::min(window->m_height - oy, 256), colour);
                }
            }
        }
        benchmark::DoNotOptimize(g_renderer->DrawScene());
    }
}

// The CPU time the repaints add to a frame, per control and per pixel.
void PrintRepaintCost(const RatioReporter& reporter) {
    const double repaints = reporter.CpuTime("WindowManagerFrame");
    const double idle = reporter.CpuTime("WindowManagerIdleFrame");
    if (repaints <= 0 || idle <= 0) return;
    // The times are in microseconds.
    const double added = repaints - idle;
    constexpr double kPixelsPerFrame = double{kRepaintsPerFrame} * kControlWidth * kControlHeight;
    std::printf("repaint cost (CPU time): %.3f us per control, %.3f ns per repainted pixel\n",
                added / kRepaintsPerFrame, added * 1000.0 / kPixelsPerFrame);
}

// The goal of a frame with nothing repainting: at most 1.3 times the CPU time of the same quads.
constexpr double kIdleFrameGoal = 1.3;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool smoke = TakeSmokeFlag(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    platform::SystemClock clock;
    platform::HeadlessMessageBoxes messageBoxes;
    platform::RecordingRenderDeviceFactory factory;
    platform::GetServices().clock = &clock;
    platform::GetServices().messageBoxes = &messageBoxes;
    constexpr int32_t kScreenWidth = 1024;
    constexpr int32_t kScreenHeight = 768;
    if (!OpenRecordingScreen(factory, kScreenWidth, kScreenHeight)) return 1;
    g_windowMgr.SetScreenSize(kScreenWidth, kScreenHeight);

    Scene scene;
    OpenWindows(scene);
    // The first frame paints and uploads everything; the frames measured
    // repaint only the controls they invalidate.
    g_windowMgr.Render();
    g_renderer->DrawScene();

    const std::vector<benchmark::internal::Benchmark*> cases = {
        benchmark::RegisterBenchmark("WindowManagerFrame", WindowManagerFrame, &scene),
        benchmark::RegisterBenchmark("WindowManagerIdleFrame", WindowManagerIdleFrame, &scene),
        benchmark::RegisterBenchmark("SameQuadsFrame", SameQuadsFrame, &scene),
    };
    for (benchmark::internal::Benchmark* frame : cases) {
        frame->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
        if (smoke) frame->Iterations(kSmokeIterations);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintCpuRatio("frame with 10 repaints / the same quads through the renderer",
                           "WindowManagerFrame", "SameQuadsFrame");
    const bool withinGoal = CheckGoal("frame without repaints / the same quads through the renderer (CPU time)",
                                      reporter.CpuRatio("WindowManagerIdleFrame", "SameQuadsFrame"),
                                      kIdleFrameGoal, "x");
    PrintRepaintCost(reporter);

    g_windowMgr.RemoveAllWindows();
    CloseRecordingScreen();
    return withinGoal || smoke ? 0 : 1;
}

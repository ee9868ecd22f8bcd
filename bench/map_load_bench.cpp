// Map loading against plain archive reading.
//
// The program writes the test kit's sample map -- 300 x 300 ground tiles and
// 2,000 model placements of three small models -- into one archive in a temp
// folder, then measures in the same run:
//   - loading the map the way the game mode does: CWorld::LoadMap until the
//     loading thread has made every far instance and the instances are in
//     the scene tree, on the recording render device, with the resource and
//     texture caches emptied between runs;
//   - reading every file of the map out of the archive and inflating it,
//     without parsing anything;
// and prints the ratio of the two.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/CWorld.h"
#include "BenchSupport.h"
#include "app/CClientState.h"
#include "app/StartupRegistration.h"
#include "mode/CGameMode.h"
#include "platform/CodePage.h"
#include "platform/MemorySettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "resource/CArchiveSet.h"
#include "resource/CResourceCache.h"
#include "support/SampleMapBuilder.h"

namespace {

constexpr testkit::SampleMapPlan kMap{.width = 300, .height = 300, .modelCount = 2000, .packed = true};

// Unloads everything of the last run, so that each run reads and builds anew,
// and empties the recording device's logs, which would grow from run to run.
void ForgetLoadedData() {
    CResourceCache::GetInstance().ReleaseAll();
    CTextureCache::GetInstance().DeleteAllTextures();
    auto* device = dynamic_cast<platform::RecordingRenderDevice*>(GetC3dDevice().GetRenderDevice());
    if (device != nullptr) {
        device->ClearTrace();
        device->ClearDraws();
    }
}

void LoadMap(benchmark::State& state, const testkit::SampleMapBuilder& builder) {
    for (auto _ : state) {
        GetClientState().m_playerStartCellX = builder.StartCellX();
        GetClientState().m_playerStartCellY = builder.StartCellY();
        CGameMode mode;
        mode.SetWorldName(testkit::SampleMapBuilder::kWorldFileName);
        CWorld world(&mode);
        mode.m_world = &world;
        const bool loaded = world.LoadMap();
        world.WaitForLoaderThread();
        world.ProcessFrame();
        benchmark::DoNotOptimize(world.GetPlacedCount());

        state.PauseTiming();
        const bool complete = loaded && world.GetPlacedCount() == kMap.modelCount;
        world.LeaveMap();
        mode.m_world = nullptr;
        ForgetLoadedData();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the map did not load completely");
            return;
        }
    }
}

void ReadAndInflate(benchmark::State& state, const std::vector<std::string>& names) {
    CArchiveSet& archives = GetArchiveSet();
    for (auto _ : state) {
        for (const std::string& name : names) {
            uint32_t size = 0;
            uint8_t* image = archives.ReadWholeFile(name, size, false);
            if (image == nullptr) {
                state.SkipWithError("a file of the map could not be read");
                return;
            }
            benchmark::DoNotOptimize(image);
            CArchiveSet::FreeImage(image);
        }
    }
}

// The recording device with its renderer, as the game opens its device.
bool OpenDevice(platform::RecordingRenderDeviceFactory& factory) {
    platform::GetServices().renderDevices = &factory;
    GetC3dDevice().SetCalibrationEnabled(false);
    constexpr uint32_t kWindowedWithBackBuffer = 6;
    if (GetC3dDevice().Open(factory, DisplayModeDesc{1024, 768, 32, 0}, kWindowedWithBackBuffer) < 0)
        return false;
    g_renderer = GetC3dDevice().CreateRenderer();
    return g_renderer != nullptr;
}

void CloseDevice() {
    ForgetLoadedData();
    if (g_renderer != nullptr) GetC3dDevice().DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    GetC3dDevice().Release();
    platform::GetServices().renderDevices = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::filesystem::path folder = MakeTempFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot make a temp folder\n");
        return 1;
    }
    std::fprintf(stderr, "writing the sample map into %s ...\n", folder.c_str());
    const testkit::SampleMapBuilder builder(kMap);
    std::string error;
    if (!builder.WriteTo(folder.string(), error)) {
        std::fprintf(stderr, "cannot write the sample map: %s\n", error.c_str());
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::vector<std::string> names;
    for (const testkit::SampleMapFile& file : builder.Files()) names.push_back("data\\" + file.name);

    platform::SystemClock clock;
    platform::HeadlessMessageBoxes messageBoxes;
    platform::MemorySettingsStore settings;
    platform::PosixFileSystem files(folder.string());
    platform::RecordingRenderDeviceFactory factory;
    platform::Services& services = platform::GetServices();
    services.clock = &clock;
    services.messageBoxes = &messageBoxes;
    services.settings = &settings;
    services.files = &files;
    services.codePage = platform::kCodePageKorean;

    InitDegreeTables();
    RegisterStartupTables(CResourceCache::GetInstance());
    int result = 0;
    if (!GetArchiveSet().AddArchive(testkit::SampleMapBuilder::kArchiveName)) {
        std::fprintf(stderr, "the sample archive does not open\n");
        result = 1;
    } else if (!OpenDevice(factory)) {
        std::fprintf(stderr, "the recording device does not open\n");
        result = 1;
    } else {
        benchmark::RegisterBenchmark("LoadMap", LoadMap, std::cref(builder))
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0)
            ->UseRealTime();
        benchmark::RegisterBenchmark("ReadAndInflate", ReadAndInflate, std::cref(names))
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0)
            ->UseRealTime();

        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.PrintRatio("map load / read and inflate", "LoadMap", "ReadAndInflate");
    }
    benchmark::Shutdown();
    CloseDevice();
    services = platform::Services();
    std::filesystem::remove_all(folder);
    return result;
}

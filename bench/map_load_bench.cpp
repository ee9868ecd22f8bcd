// Map loading against plain archive reading.
//
// The program writes the test kit's sample map -- 300 x 300 ground tiles and
// 2,000 model placements of three small models -- into one archive in a temp
// folder, then measures in the same run:
//   - the first load of the process (FirstLoad, one iteration): nothing of
//     the map was read or built before;
//   - loading the map the way the game mode does (LoadMap): CWorld::LoadMap
//     until the loading thread has made every far instance and the
//     instances are in the scene tree, on the recording render device, with
//     the resource and texture caches emptied between runs, each run in a
//     new world as the game mode makes one per map; the counters give the
//     stages in milliseconds per load (the far models are the loading
//     thread's wait and the frame that enters them into the scene tree);
//   - the fair baseline (ReadAndInflate): reading every file of the map out
//     of the archive and inflating it, and writing output arrays of the
//     size the load builds (ground surfaces, tiles, light-map samples and
//     records, atlas pages, cell colours, attribute cells and the instance
//     arrays), in one pass, without parsing anything;
// and prints the ratios of the loads to the baseline.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/CWorld.h"
#include "BenchSupport.h"
#include "app/CClientState.h"
#include "app/StartupRegistration.h"
#include "mode/CGameMode.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/MemorySettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "resource/C3dAttr.h"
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

// The bytes of the arrays a load of the map builds, taken from the first load.
size_t g_outputBytes = 0;

size_t OutputBytes(const CWorld& world) {
    const C3dGround15* ground = world.GetGround();
    const C3dAttr* attr = world.GetAttr();
    if (ground == nullptr || attr == nullptr) return 0;
    const size_t tiles = static_cast<size_t>(ground->GetWidth()) * static_cast<size_t>(ground->GetHeight());
    const size_t cells = tiles * 4;
    constexpr size_t kAtlasPageBytes = 256 * 256 * sizeof(uint32_t);
    size_t bytes = ground->GetSurfaces().size() * sizeof(GROUND_SURFACE);
    bytes += tiles * (sizeof(GROUND_TILE) + 4 * sizeof(uint32_t));
    bytes += cells * 3 * sizeof(float);
    bytes += ground->GetLightmaps().records.size() * sizeof(LIGHTMAP_RECORD);
    bytes += ground->GetLightmaps().pages.size() * kAtlasPageBytes;
    bytes += static_cast<size_t>(attr->GetGridWidth()) * static_cast<size_t>(attr->GetGridHeight()) *
             sizeof(ATTR_CELL);
    bytes += static_cast<size_t>(world.GetInstanceCapacity()) * 2 * sizeof(void*);
    return bytes;
}

// The clock's counter in milliseconds.
double NowMilliseconds() {
    platform::Clock& clock = platform::GetClock();
    int64_t ticks = 0;
    int64_t frequency = 1;
    clock.QueryPerformanceCounter(ticks);
    clock.QueryPerformanceFrequency(frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(std::max<int64_t>(frequency, 1));
}

// One load of the map in a new world, as the game mode makes one per map;
// the stage times (ms) are added to `stages`.
bool LoadOnce(const testkit::SampleMapBuilder& builder, std::map<std::string, double>& stages) {
    GetClientState().m_playerStartCellX = builder.StartCellX();
    GetClientState().m_playerStartCellY = builder.StartCellY();
    CGameMode mode;
    mode.SetWorldName(testkit::SampleMapBuilder::kWorldFileName);
    CWorld world(&mode);
    mode.m_world = &world;
    const bool loaded = world.LoadMap();
    const double farStart = NowMilliseconds();
    world.WaitForLoaderThread();
    world.ProcessFrame();
    const double farEnd = NowMilliseconds();
    benchmark::DoNotOptimize(world.GetPlacedCount());

    const MapLoadStages& times = world.GetLoadStages();
    stages["attributes_ms"] += times.attributes * 1000.0;
    stages["ground_ms"] += times.ground * 1000.0;
    stages["colours_ms"] += times.colours * 1000.0;
    stages["scene_tree_ms"] += times.sceneTree * 1000.0;
    stages["near_models_ms"] += times.models * 1000.0;
    stages["far_models_ms"] += farEnd - farStart;
    const bool complete = loaded && world.GetPlacedCount() == kMap.modelCount;
    if (complete && g_outputBytes == 0) g_outputBytes = OutputBytes(world);
    world.LeaveMap();
    mode.m_world = nullptr;
    return complete;
}

void LoadMap(benchmark::State& state, const testkit::SampleMapBuilder& builder) {
    std::map<std::string, double> stages;
    for (auto _ : state) {
        const bool complete = LoadOnce(builder, stages);
        state.PauseTiming();
        ForgetLoadedData();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the map did not load completely");
            return;
        }
    }
    for (const auto& [name, total] : stages) {
        state.counters[name] = benchmark::Counter(total / static_cast<double>(state.iterations()));
    }
}

void ReadAndInflate(benchmark::State& state, const std::vector<std::string>& names) {
    CArchiveSet& archives = GetArchiveSet();
    if (g_outputBytes == 0) {
        state.SkipWithError("the output size is unknown: the first load failed");
        return;
    }
    std::vector<uint8_t> output(g_outputBytes);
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
        std::fill(output.begin(), output.end(), static_cast<uint8_t>(state.iterations()));
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.counters["output_MB"] = static_cast<double>(g_outputBytes) / 1e6;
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
        // Only one run of a process is its first load, whatever the
        // repetitions asked for the others.
        benchmark::RegisterBenchmark("FirstLoad", LoadMap, std::cref(builder))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1)
            ->UseRealTime();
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
        reporter.PrintRatio("map load / fair baseline", "LoadMap", "ReadAndInflate");
        reporter.PrintRatio("first load / fair baseline", "FirstLoad", "ReadAndInflate");
    }
    benchmark::Shutdown();
    CloseDevice();
    services = platform::Services();
    std::filesystem::remove_all(folder);
    return result;
}

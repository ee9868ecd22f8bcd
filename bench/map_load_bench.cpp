// Map loading against plain archive reading.
//
// The program writes the test kit's sample map -- 300 x 300 ground tiles and
// 2,000 model placements of three small models -- into one archive in a temp
// folder, then measures:
//   - the first load (FirstLoad): the one load of a new process, which
//     writes every array it builds into memory the process never touched;
//   - its baseline (FirstReadAndInflate): in another new process, reading
//     and inflating every file of the map out of the archive once and
//     writing output arrays of the size the load builds into newly
//     allocated memory, without parsing anything;
//   - loading the map the way the game mode does (LoadMap): CWorld::LoadMap
//     until the loading thread has made every far instance and the
//     instances are in the scene tree, on the recording render device, with
//     the resource and texture caches emptied between runs, each run in a
//     new world as the game mode makes one per map;
//   - its baseline (ReadAndInflate): the same reading and inflating, writing
//     one output array of the load's size allocated once for all runs;
// and prints the ratios of each load to its baseline, in real and in CPU
// time (the CPU time of the whole process, the loading thread's included).
//
// The two first runs each run in a process of their own, this program started
// again with --first_run=load or --first_run=baseline: run in this process,
// whichever came second would find the archive's reader, the allocator's free
// memory and the code warmed by the first, and one run of each in a new
// process gives both the same start -- the archive opened, the device open,
// nothing read. The output size comes from the sample map's plan, not from a
// load, so that the baseline needs no load before it; LoadMap checks that the
// load builds arrays of that size. A load's time, the first one's as well,
// includes leaving the map again; the baseline frees its output array after
// its clocks stop, as the left ground keeps its memory for the next map.
// The stage counters give the stages of a load in milliseconds (the far
// models are the loading thread's wait and the frame that enters them into
// the scene tree).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "world/CWorld.h"
#include "BenchSupport.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "platform/Clock.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "resource/CArchiveSet.h"
#include "resource/CResourceCache.h"
#include "support/SampleMapBuilder.h"

extern char** environ;

namespace {

constexpr testkit::SampleMapPlan kMap{.width = 300, .height = 300, .modelCount = 2000, .packed = true};

// The names of the map's files, one a line, for the baseline's first run.
constexpr const char* kNameListFile = "map_files.txt";
constexpr const char* kFirstRunFlag = "--first_run=";
constexpr const char* kMapFolderFlag = "--map_folder=";

constexpr size_t kAtlasPageBytes = 256 * 256 * sizeof(uint32_t);
constexpr size_t kAtlasSlots = 1024;

// The bytes of the arrays a load of the map builds: ground surfaces, tiles
// with their light-map samples, cell colours, light-map records, atlas pages,
// attribute cells and the instance arrays.
size_t OutputBytes(size_t surfaces, size_t tiles, size_t lightmaps, size_t atlasPages, size_t attrCells,
                   size_t instances) {
    size_t bytes = surfaces * sizeof(GROUND_SURFACE);
    bytes += tiles * (sizeof(GROUND_TILE) + 4 * sizeof(uint32_t));
    bytes += tiles * 4 * 3 * sizeof(float);
    bytes += lightmaps * sizeof(LIGHTMAP_RECORD);
    bytes += atlasPages * kAtlasPageBytes;
    bytes += attrCells * sizeof(ATTR_CELL);
    bytes += instances * 2 * sizeof(void*);
    return bytes;
}

// The output size as the sample map's plan gives it.
size_t PlannedOutputBytes(const testkit::SampleMapBuilder& builder) {
    const size_t tiles = static_cast<size_t>(kMap.width) * static_cast<size_t>(kMap.height);
    const size_t lightmaps = testkit::SampleMapBuilder::kLightmapCount;
    return OutputBytes(static_cast<size_t>(builder.SurfaceCount()), tiles, lightmaps,
                       (lightmaps + kAtlasSlots - 1) / kAtlasSlots, tiles * 4,
                       static_cast<size_t>(kMap.modelCount));
}

// The output size of what a load built; 0 without a ground or a grid.
size_t BuiltOutputBytes(const CWorld& world) {
    const C3dGround15* ground = world.GetGround();
    const C3dAttr* attr = world.GetAttr();
    if (ground == nullptr || attr == nullptr) return 0;
    const size_t tiles = static_cast<size_t>(ground->GetWidth()) * static_cast<size_t>(ground->GetHeight());
    const size_t attrCells =
        static_cast<size_t>(attr->GetGridWidth()) * static_cast<size_t>(attr->GetGridHeight());
    return OutputBytes(ground->GetSurfaces().size(), tiles, ground->GetLightmaps().records.size(),
                       ground->GetLightmaps().pages.size(), attrCells,
                       static_cast<size_t>(world.GetInstanceCapacity()));
}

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
// the stage times (ms) are added to `stages` and the size of the arrays the
// load built is kept in `outputBytes`. False when the map did not load
// completely.
bool LoadOnce(const testkit::SampleMapBuilder& builder, std::map<std::string, double>& stages,
              size_t& outputBytes) {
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
    outputBytes = BuiltOutputBytes(world);
    const bool complete = loaded && world.GetPlacedCount() == kMap.modelCount;
    world.LeaveMap();
    mode.m_world = nullptr;
    return complete;
}

// Reads and inflates every file of the map and writes `bytes` bytes of
// `output`. False when a file could not be read.
bool ReadAndInflateOnce(const std::vector<std::string>& names, uint8_t* output, size_t bytes, uint8_t value) {
    CArchiveSet& archives = GetArchiveSet();
    for (const std::string& name : names) {
        uint32_t size = 0;
        uint8_t* image = archives.ReadWholeFile(name, size, false);
        if (image == nullptr) return false;
        benchmark::DoNotOptimize(image);
        CArchiveSet::FreeImage(image);
    }
    std::fill(output, output + bytes, value);
    benchmark::DoNotOptimize(output);
    benchmark::ClobberMemory();
    return true;
}

void LoadMap(benchmark::State& state, const testkit::SampleMapBuilder& builder) {
    std::map<std::string, double> stages;
    for (auto _ : state) {
        size_t outputBytes = 0;
        const bool complete = LoadOnce(builder, stages, outputBytes);
        state.PauseTiming();
        ForgetLoadedData();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the map did not load completely");
            return;
        }
        if (outputBytes != PlannedOutputBytes(builder)) {
            state.SkipWithError("the load built arrays of another size than the baselines write");
            return;
        }
    }
    for (const auto& [name, total] : stages) {
        state.counters[name] = benchmark::Counter(total / static_cast<double>(state.iterations()));
    }
}

void ReadAndInflate(benchmark::State& state, const testkit::SampleMapBuilder& builder,
                    const std::vector<std::string>& names) {
    const size_t bytes = PlannedOutputBytes(builder);
    std::vector<uint8_t> output(bytes);
    for (auto _ : state) {
        if (!ReadAndInflateOnce(names, output.data(), bytes, static_cast<uint8_t>(state.iterations()))) {
            state.SkipWithError("a file of the map could not be read");
            return;
        }
    }
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
}

// The services, the archive and the recording device every load runs on,
// for the map in `folder`; undone when it goes.
class LoadSetup {
public:
    explicit LoadSetup(const std::filesystem::path& folder) : m_services(folder) {}
    ~LoadSetup() { Close(); }
    LoadSetup(const LoadSetup&) = delete;
    LoadSetup& operator=(const LoadSetup&) = delete;

    // False, with the reason printed, when the archive or the device does not open.
    bool Open() {
        m_services.Install();
        if (!GetArchiveSet().AddArchive(testkit::SampleMapBuilder::kArchiveName)) {
            std::fprintf(stderr, "the sample archive does not open\n");
            return false;
        }
        if (!OpenDevice()) {
            std::fprintf(stderr, "the recording device does not open\n");
            return false;
        }
        return true;
    }

private:
    // The recording device with its renderer, as the game opens its device.
    bool OpenDevice() {
        platform::GetServices().renderDevices = &m_factory;
        GetC3dDevice().SetCalibrationEnabled(false);
        constexpr uint32_t kWindowedWithBackBuffer = 6;
        if (GetC3dDevice().Open(m_factory, DisplayModeDesc{1024, 768, 32, 0}, kWindowedWithBackBuffer) < 0)
            return false;
        g_renderer = GetC3dDevice().CreateRenderer();
        return g_renderer != nullptr;
    }

    void Close() {
        ForgetLoadedData();
        if (g_renderer != nullptr) GetC3dDevice().DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        GetC3dDevice().Release();
        platform::GetServices() = platform::Services();
    }

    BenchGameServices m_services;
    platform::RecordingRenderDeviceFactory m_factory;
};

// The result file of a first run of `kind` in the map's folder.
std::filesystem::path FirstRunResultPath(const std::filesystem::path& folder, const std::string& kind) {
    return folder / ("first_run_" + kind + ".txt");
}

// The names written by WriteNameList; empty when the list cannot be read.
std::vector<std::string> ReadNameList(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::ifstream in(folder / kNameListFile, std::ios::binary);
    for (std::string line; std::getline(in, line);) names.push_back(line);
    return names;
}

bool WriteNameList(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    std::ofstream out(folder / kNameListFile, std::ios::binary | std::ios::trunc);
    for (const std::string& name : names) out << name << '\n';
    return static_cast<bool>(out);
}

// The process's CPU time in milliseconds, every thread's included.
double ProcessCpuMilliseconds() { return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

// The page faults the process has taken that needed no disk read: mostly
// first writes to new memory.
double MinorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// Runs the first run of `kind` ("load" or "baseline") on the map in `folder`
// and writes its times, "name value" a line, into its result file. Answers
// the process's exit code.
int RunFirst(const std::string& kind, const std::filesystem::path& folder) {
    const testkit::SampleMapBuilder builder(kMap);
    const std::vector<std::string> names =
        kind == "baseline" ? ReadNameList(folder) : std::vector<std::string>();
    if (kind == "baseline" && names.empty()) {
        std::fprintf(stderr, "the list of the map's files cannot be read\n");
        return 1;
    }
    LoadSetup setup(folder);
    if (!setup.Open()) return 1;

    std::map<std::string, double> results;
    bool done = false;
    // Freed after the clocks stop: the ground the load builds, its largest
    // arrays, outlives its run as well.
    std::unique_ptr<uint8_t[]> output;
    const double faultsStart = MinorPageFaults();
    const double cpuStart = ProcessCpuMilliseconds();
    const double start = NowMilliseconds();
    if (kind == "load") {
        size_t outputBytes = 0;
        done = LoadOnce(builder, results, outputBytes);
    } else if (kind == "baseline") {
        const size_t bytes = PlannedOutputBytes(builder);
        // Not value-initialised: the load does not write its arrays twice either.
        output.reset(new uint8_t[bytes]);
        done = ReadAndInflateOnce(names, output.get(), bytes, 1);
    }
    const double end = NowMilliseconds();
    const double cpuEnd = ProcessCpuMilliseconds();
    const double faultsEnd = MinorPageFaults();
    if (!done) {
        std::fprintf(stderr, "the first run '%s' failed\n", kind.c_str());
        return 1;
    }
    results["real_ms"] = end - start;
    results["cpu_ms"] = cpuEnd - cpuStart;
    results["page_faults"] = faultsEnd - faultsStart;

    std::ofstream out(FirstRunResultPath(folder, kind), std::ios::trunc);
    for (const auto& [name, value] : results) out << name << ' ' << value << '\n';
    return out ? 0 : 1;
}

// Starts this program again for the first run of `kind` and answers what the
// run wrote; empty when it failed.
std::map<std::string, double> RunFirstInNewProcess(const char* program, const std::string& kind,
                                                   const std::filesystem::path& folder) {
    std::string programArg = program;
    std::string kindArg = kFirstRunFlag + kind;
    std::string folderArg = kMapFolderFlag + folder.string();
    char* arguments[] = {programArg.data(), kindArg.data(), folderArg.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) return {};
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};

    std::map<std::string, double> results;
    std::ifstream in(FirstRunResultPath(folder, kind));
    std::string name;
    double value = 0.0;
    while (in >> name >> value) results[name] = value;
    if (results.count("real_ms") == 0 || results.count("cpu_ms") == 0) return {};
    return results;
}

// Prints a first run's times and stages.
void PrintFirstRun(const char* name, const std::map<std::string, double>& results) {
    std::printf("%-24s %10.2f ms real %10.2f ms CPU", name, results.at("real_ms"), results.at("cpu_ms"));
    for (const auto& [key, value] : results) {
        if (key == "real_ms" || key == "cpu_ms") continue;
        const bool milliseconds = key.size() > 3 && key.compare(key.size() - 3, 3, "_ms") == 0;
        std::printf(milliseconds ? "  %s=%.2f" : "  %s=%.0f", key.c_str(), value);
    }
    std::printf("\n");
}

// The value of the flag `prefix` (taken out of the arguments); empty when absent.
std::string TakeFlag(int& argc, char** argv, const char* prefix) {
    const size_t length = std::strlen(prefix);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, length) != 0) continue;
        std::string value = argv[i] + length;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        return value;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string firstRun = TakeFlag(argc, argv, kFirstRunFlag);
    const std::string mapFolder = TakeFlag(argc, argv, kMapFolderFlag);
    if (!firstRun.empty()) return RunFirst(firstRun, mapFolder);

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

    // The baseline first: each run is in a new process, so the order only
    // decides which one finds the archive in the system's file cache
    // first, and the writing above has put it there for both.
    std::map<std::string, double> firstBaseline;
    std::map<std::string, double> firstLoad;
    if (WriteNameList(folder, names)) {
        firstBaseline = RunFirstInNewProcess(argv[0], "baseline", folder);
        firstLoad = RunFirstInNewProcess(argv[0], "load", folder);
    }
    if (firstBaseline.empty() || firstLoad.empty()) {
        std::fprintf(stderr, "a first run in a new process failed\n");
    } else {
        std::printf("first runs, each in a new process:\n");
        PrintFirstRun("FirstLoad", firstLoad);
        PrintFirstRun("FirstReadAndInflate", firstBaseline);
    }

    int result = 0;
    {
        LoadSetup setup(folder);
        if (!setup.Open()) {
            result = 1;
        } else {
            benchmark::RegisterBenchmark("LoadMap", LoadMap, std::cref(builder))
                ->Unit(benchmark::kMillisecond)
                ->MinTime(3.0)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
            benchmark::RegisterBenchmark("ReadAndInflate", ReadAndInflate, std::cref(builder),
                                         std::cref(names))
                ->Unit(benchmark::kMillisecond)
                ->MinTime(3.0)
                ->MeasureProcessCPUTime()
                ->UseRealTime();

            RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            reporter.PrintRatio("map load / fair baseline", "LoadMap", "ReadAndInflate");
            reporter.PrintCpuRatio("map load / fair baseline", "LoadMap", "ReadAndInflate");
        }
    }
    if (!firstBaseline.empty() && !firstLoad.empty()) {
        std::printf("first load / first-load baseline: %.3fx\n",
                    firstLoad.at("real_ms") / firstBaseline.at("real_ms"));
        std::printf("first load / first-load baseline (CPU time): %.3fx\n",
                    firstLoad.at("cpu_ms") / firstBaseline.at("cpu_ms"));
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    if (firstBaseline.empty() || firstLoad.empty()) result = 1;
    return result;
}

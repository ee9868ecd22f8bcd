/*
 * Gives the benchmark programs their common parts: a reporter that remembers times, checks against
 * goals, a temp folder, and set-up of the device and services that game code expects. A program
 * passes a RatioReporter to the benchmark run, then asks it for ratios by benchmark name. A time
 * of 0 stands for "not measured" throughout, so ratios and goal checks tolerate cases that a
 * filter removed. The screen and service helpers write to process-wide state (the Services table,
 * g_renderer, the 3D device), which keeps pointers to objects that the caller owns.
 */
#include "BenchSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "app/StartupRegistration.h"
#include "platform/CodePage.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"

RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // With repetitions the median comes after the single runs and
        // replaces them: a repetition slowed by the rest of the machine moves
        // it less than the mean. The other aggregates are not times.
        const bool time = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
        if (!run.error_occurred && time) {
            // The key is the bare function name, without suffixes such as the minimum time, so
            // "ArchiveSetReadAll" is found although it is registered with MinTime. Times are in
            // the benchmark's own unit, so a ratio needs the same unit on both sides.
            m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
            m_cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::Time(const std::string& name) const {
    const auto found = m_times.find(name);
    return found == m_times.end() ? 0.0 : found->second;
}

double RatioReporter::CpuTime(const std::string& name) const {
    const auto found = m_cpuTimes.find(name);
    return found == m_cpuTimes.end() ? 0.0 : found->second;
}

void RatioReporter::PrintRatio(const char* what, const std::string& measured,
                               const std::string& baseline) const {
    const double measuredTime = Time(measured);
    const double baselineTime = Time(baseline);
    // Testing both times also keeps a missing baseline from dividing by zero. With 6.0 measured
    // and 4.0 as baseline it prints 1.500x.
    if (measuredTime > 0 && baselineTime > 0) std::printf("%s: %.3fx\n", what, measuredTime / baselineTime);
}

void RatioReporter::PrintCpuRatio(const char* what, const std::string& measured,
                                  const std::string& baseline) const {
    const double ratio = CpuRatio(measured, baseline);
    if (ratio > 0) std::printf("%s (CPU time): %.3fx\n", what, ratio);
}

double RatioReporter::CpuRatio(const std::string& measured, const std::string& baseline) const {
    const double measuredTime = CpuTime(measured);
    const double baselineTime = CpuTime(baseline);
    return measuredTime > 0 && baselineTime > 0 ? measuredTime / baselineTime : 0.0;
}

bool TakeSmokeFlag(int& argc, char** argv) {
    bool smoke = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
        } else {
            // Arguments are moved down in place; kept never passes i, so no unread argument is
            // overwritten. {prog, --smoke, --x} becomes {prog, --x} with argc 2.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return smoke;
}

bool CheckGoal(const char* what, double measured, double goal, const char* unit) {
    if (measured <= 0) {
        // Left out by a filter: there is nothing to hold to the goal.
        std::printf("%s: not measured (goal: at most %.3g%s)\n", what, goal, unit);
        return true;
    }
    std::printf("%s: %.3f%s (goal: at most %.3g%s)\n", what, measured, unit, goal, unit);
    constexpr double kAllowedOverGoal = 1.5;
    // With a goal of 10, a result of 15 still passes, while 15.1 fails and is reported as 51 %
    // over.
    if (measured <= goal * kAllowedOverGoal) return true;
    std::fprintf(stderr, "FAILED: %s is %.0f %% over its goal, more than the 50 %% allowed\n", what,
                 (measured / goal - 1.0) * 100.0);
    return false;
}

std::filesystem::path MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise the folder would be made in the root directory.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/morvania-bench-XXXXXX";
    // mkdtemp writes the real name over the X's, so pattern holds the created path afterwards.
    // Removing the folder is left to the caller.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool OpenRecordingScreen(platform::RecordingRenderDeviceFactory& factory, int32_t width, int32_t height) {
    platform::GetServices().renderDevices = &factory;
    GetC3dDevice().SetCalibrationEnabled(false);
    if (GetC3dDevice().Open(factory, DisplayModeDesc{width, height, 32, 0}, 0) != 0) {
        std::fprintf(stderr, "cannot open the recording device\n");
        return false;
    }
    // This has to follow Open, which makes the device that the factory hands back here.
    factory.GetLastDevice()->SetTracing(false);
    g_renderer = GetC3dDevice().CreateRenderer();
    return g_renderer != nullptr;
}

void CloseRecordingScreen() {
    // The device deletes the renderer it created, so this comes before Release. The null check
    // allows a call when no renderer was made.
    if (g_renderer != nullptr) GetC3dDevice().DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    GetC3dDevice().Release();
}

void BenchGameServices::Install() {
    // Just these entries are replaced; a render-device factory set by OpenRecordingScreen stays in
    // place.
    platform::Services& services = platform::GetServices();
    services.clock = &m_clock;
    services.messageBoxes = &m_messageBoxes;
    services.settings = &m_settings;
    services.files = &m_files;
    services.codePage = platform::kCodePageKorean;
    InitDegreeTables();
    RegisterStartupTables(CResourceCache::GetInstance());
}

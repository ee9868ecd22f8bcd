#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/MemorySettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/SystemClock.h"

namespace platform {
class RecordingRenderDeviceFactory;
}

// Shared pieces of the benchmark programs.

// Prints every run like the console reporter (colours only on a terminal)
// and keeps the real and the CPU time per iteration of each benchmark -- the
// median when runs are repeated -- so that a program can print ratios at the
// end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // The kept time of a benchmark, 0 when it did not run.
    double Time(const std::string& name) const;
    // The CPU time per iteration, kept the same way.
    double CpuTime(const std::string& name) const;
    // Prints "what: N.NNx", measured time over baseline time, when both ran.
    void PrintRatio(const char* what, const std::string& measured, const std::string& baseline) const;
    // The same with the CPU times, for a machine that other work shares: a
    // benchmark that another process delays loses real time but not CPU time.
    void PrintCpuRatio(const char* what, const std::string& measured, const std::string& baseline) const;
    // The CPU time of `measured` over that of `baseline`; 0 when either did not run.
    double CpuRatio(const std::string& measured, const std::string& baseline) const;

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpuTimes;
};

// The program's own command-line flag "--smoke", taken out of the arguments
// (call it after benchmark::Initialize, before the unrecognised arguments are
// reported). A smoke run runs every case for a few iterations: it shows that
// the program still works, as CI runs it in any build, and holds no result
// to its goal.
bool TakeSmokeFlag(int& argc, char** argv);
// The iterations of each case in a smoke run.
inline constexpr benchmark::IterationCount kSmokeIterations = 2;

// Prints "<what>: <measured><unit> (goal: at most <goal><unit>)". A result
// more than 50 % over its goal is a failure: it prints a line saying so on
// stderr and answers false. A measure of 0 or less means that a filter left
// the case out: "not measured", true.
bool CheckGoal(const char* what, double measured, double goal, const char* unit);

// A new folder under $TMPDIR (or /tmp); empty when it cannot be made.
std::filesystem::path MakeTempFolder();

// Opens the process-wide device on a recording device of width x height
// (32 bits) that traces nothing, and makes the renderer in g_renderer; the
// factory is installed as the render-device service and must outlive the
// device. Prints why and answers false when the device does not open.
bool OpenRecordingScreen(platform::RecordingRenderDeviceFactory& factory, int32_t width, int32_t height);
// Deletes the renderer and releases the device.
void CloseRecordingScreen();

// The services a bench of game code runs on: the system clock, message boxes
// that print, settings in memory and a client folder on disk (the Korean
// code page for its names). Install puts them in place, with the degree
// tables and the resource types that start-up registers; they must outlive
// the run.
class BenchGameServices {
public:
    explicit BenchGameServices(const std::filesystem::path& clientFolder) : m_files(clientFolder.string()) {}
    BenchGameServices(const BenchGameServices&) = delete;
    BenchGameServices& operator=(const BenchGameServices&) = delete;

    void Install();

private:
    platform::SystemClock m_clock;
    platform::HeadlessMessageBoxes m_messageBoxes;
    platform::MemorySettingsStore m_settings;
    platform::PosixFileSystem m_files;
};

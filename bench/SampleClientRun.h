#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/CMode.h"
#include "mode/CGameMode.h"

class RatioReporter;

namespace testkit {
class FakeSocketFactory;
class ManualClock;
}  // namespace testkit

// The account id of the player the sample client enters the map as.
inline constexpr uint32_t kSampleClientAccountId = 2000001;

// What a bench's game mode found: whether its benchmarks ran, or why not.
struct SampleClientOutcome {
    bool ready = false;
    std::string error;
};

// The game mode of a sample-client bench: the map server's connection is the
// fake one, and its first frame sets the bench up, runs the registered
// benchmarks when that worked, reports and quits.
class SampleClientBenchMode : public CGameMode {
public:
    explicit SampleClientBenchMode(SampleClientOutcome& outcome) : m_outcome(outcome) {}

    void OnInit(const char* worldName) override;
    void OnUpdate() override;

protected:
    // Sets the scene up and registers the benchmarks; sets the outcome's
    // ready flag, or its error when the bench cannot run.
    virtual void SetUpBenchmarks() = 0;
    // After the benchmarks ran, with their times.
    virtual void Report(const RatioReporter& /*reporter*/) {}

    SampleClientOutcome& m_outcome;

private:
    bool m_benchmarked = false;
};

// Runs the client as a player starts it, for the benches that measure a game
// mode on the sample map: WinMain on a sample client folder, with the manual
// clock, the recording render device (which keeps no trace), the real font
// rasterizer and a fake server connection. Its login mode enters the sample
// map at once, as the map server's acceptance does; the game mode is the
// bench's own, made by `makeGameMode`, which runs its benchmarks in its
// frames and quits. Answers WinMain's exit code.
int RunSampleClient(const std::filesystem::path& folder, testkit::ManualClock& clock,
                    testkit::FakeSocketFactory& sockets,
                    const std::function<std::unique_ptr<CMode>()>& makeGameMode);

// RunSampleClient with a bench's game mode: 0 when its benchmarks ran, else
// 1 with the reason printed.
int RunSampleClientBench(const std::filesystem::path& folder, testkit::ManualClock& clock,
                         testkit::FakeSocketFactory& sockets, const SampleClientOutcome& outcome,
                         const std::function<std::unique_ptr<CMode>()>& makeGameMode);

// Writes the sample client folder into `folder`; prints why and answers
// false when it cannot.
bool WriteSampleClientFolder(const std::filesystem::path& folder);

#include "SampleClientRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "3dlib/CFontTable.h"
#include "BenchSupport.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/WinMain.h"
#include "mode/packets/MapEntrySteps.h"
#include "net/CMorConnection.h"
#include "platform/MemorySettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/NullSoundMixer.h"
#include "platform/PosixFileSystem.h"
#include "platform/QueuedEventPump.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Services.h"
#include "platform/Window.h"
#include "platform/native/FreeTypeFontRegistry.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "platform/native/JpegImageCodec.h"
#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleWorld.h"
#include "support/FakeSkinnedModelRuntime.h"
#include "support/FakeSocket.h"
#include "support/FakeTextInput.h"
#include "support/ManualClock.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScriptedRandom.h"
#include "support/SourceTree.h"

namespace {

// The main window; nobody sees it.
class BenchWindow final : public platform::Window {
public:
    // Ignores the requested title, place and size and always succeeds. Just the flag changes, so
    // IsOpen answers true from here until Destroy.
    bool Create(std::string_view /*title*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/) override {
        m_open = true;
        return true;
    }
    void Destroy() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    Size GetScreenSize() override { return {1920, 1080}; }
    Point GetPosition() const override { return {}; }

private:
    bool m_open = false;
};

// The login mode of the run: the map server has accepted the character, so
// the first frame enters the sample map the way the acceptance does.
class BenchEntryMode final : public CMode {
public:
    int Run() override { return RunFrameLoop(false); }
    void OnUpdate() override {
        // The frame loop can call this again before the mode changes; the flag keeps the map from
        // being entered twice.
        if (m_entered) return;
        m_entered = true;
        CClientState& state = GetClientState();
        // Account id and map name go into the client state before EnterAcceptedMap, since the
        // MapAccept passed below names neither.
        state.m_aid = static_cast<int32_t>(kSampleClientAccountId);
        state.m_curMapName = sample_world::kMapName;
        EnterAcceptedMap(MapAccept{.serverTick = 0,
                                   .x = sample_world::kSpawnCellX,
                                   .y = sample_world::kSpawnCellY,
                                   .direction = 0,
                                   .nameStyle = std::nullopt});
    }

private:
    bool m_entered = false;
};

}  // namespace

void SampleClientBenchMode::OnInit(const char* worldName) {
    // Connecting comes before the base class's start-up, so the connection is already there when
    // CGameMode::OnInit runs and when SetUpBenchmarks looks for its peer.
    CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""});
    CGameMode::OnInit(worldName);
}

void SampleClientBenchMode::OnUpdate() {
    // The base class's frame is not run from here. A bench that measures whole frames calls
    // CGameMode::OnUpdate itself, as FloodGameMode::Frame does; a virtual call would come back to
    // this line and return at once.
    if (m_benchmarked) return;
    m_benchmarked = true;
    SetUpBenchmarks();
    if (m_outcome.ready) {
        RatioReporter reporter;
        // Blocks until the registered benchmarks are done, so they run while the mode and its
        // scene are alive.
        benchmark::RunSpecifiedBenchmarks(&reporter);
        Report(reporter);
    }
    // Sent after a failed set-up as well, so that WinMain returns and the error can be printed.
    SendMsg(MM_QUIT);
}

int RunSampleClient(const std::filesystem::path& folder, testkit::ManualClock& clock,
                    testkit::FakeSocketFactory& sockets,
                    const std::function<std::unique_ptr<CMode>()>& makeGameMode) {
    // The service objects live on this stack frame and the Services table holds just their
    // addresses, so the table must be emptied before returning. The clock and the sockets belong
    // to the caller, who can still use them after the run.
    platform::HeadlessMessageBoxes messageBoxes;
    platform::MemorySettingsStore settings;
    platform::PosixFileSystem files(folder.string());
    platform::FreeTypeFontRegistry fonts;
    platform::FreeTypeTextRasterizer text(&fonts);
    platform::JpegImageCodec imageCodec;
    platform::RecordingRenderDeviceFactory devices;
    platform::NullSoundMixer mixer;
    testkit::ScriptedRandom random{7};
    testkit::FakeTextInput textInput;
    testkit::FakeSkinnedModelRuntime skinnedModels;
    testkit::RecordingProcessLauncher processes;
    platform::Services& services = platform::GetServices();
    // Assigning a whole new Services also resets entries not named here, so nothing set earlier
    // leaks into the run.
    services = platform::Services{.clock = &clock,
                                  .random = &random,
                                  .messageBoxes = &messageBoxes,
                                  .settings = &settings,
                                  .files = &files,
                                  .textInput = &textInput,
                                  .fonts = &fonts,
                                  .imageCodec = &imageCodec,
                                  .renderDevices = &devices,
                                  .text = &text,
                                  .sound = &mixer,
                                  .skinnedModels = &skinnedModels,
                                  .processes = &processes,
                                  .sockets = &sockets};

    BenchWindow window;
    platform::QueuedEventPump events;
    WinMainArgs args;
    // The folder's own client-info file; the connection is the fake one.
    args.commandLine = "1mor1 /account:vclientinfo.xml";
    args.window = &window;
    args.events = &events;
    // Nothing is recorded: the device keeps no trace of the frames.
    bool tracingOff = false;
    g_modeHost.SetModeFactory([&devices, &tracingOff, &makeGameMode](int modeType) -> std::unique_ptr<CMode> {
        // The device is made inside WinMain, so the mode factory is where it can first be reached.
        // If there is none yet, the next mode request tries again; once done, the flag skips it.
        if (!tracingOff && devices.GetLastDevice() != nullptr) {
            devices.GetLastDevice()->SetTracing(false);
            tracingOff = true;
        }
        // Any mode type other than login gets a new game mode from the bench.
        if (modeType == MODE_LOGIN) return std::make_unique<BenchEntryMode>();
        return makeGameMode();
    });
    const int exitCode = WinMain(args);
    // The lambda refers to locals of this function, so the global mode host must not keep it past
    // the return.
    g_modeHost.SetModeFactory(nullptr);
    // The font table goes while the font registry and the rasterizer still exist and are still
    // installed as services.
    CFontTable::DestroyInstance();
    services = platform::Services{};
    if (exitCode != 0) std::fprintf(stderr, "the client did not start\n");
    return exitCode;
}

int RunSampleClientBench(const std::filesystem::path& folder, testkit::ManualClock& clock,
                         testkit::FakeSocketFactory& sockets, const SampleClientOutcome& outcome,
                         const std::function<std::unique_ptr<CMode>()>& makeGameMode) {
    if (RunSampleClient(folder, clock, sockets, makeGameMode) != 0) return 1;
    // The outcome must be the same object that the game mode was given, as it is filled during the
    // run above. If the client ends before the bench's first frame, ready is still false and error
    // is empty, which gives 1 without a reason printed.
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "%s\n", outcome.error.c_str());
        return 1;
    }
    return outcome.ready ? 0 : 1;
}

bool WriteSampleClientFolder(const std::filesystem::path& folder) {
    std::string error;
    // Has to succeed before RunSampleClientBench is given the folder; the chat flood program skips
    // its run and exits with 1 when this answers false.
    if (sample_data::WriteSampleClient(testkit::SourcePath("tools/sample-client"), folder, error))
        return true;
    std::fprintf(stderr, "the sample client folder cannot be written: %s\n", error.c_str());
    return false;
}

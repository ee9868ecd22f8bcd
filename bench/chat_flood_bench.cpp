// A chat flood: other players' public chat lines (0x008D) arriving faster
// than they can be read, into a full chat window.
//
// The program writes the sample client folder into a temp folder and starts
// the client on it through WinMain (SampleClientRun), so that the chat window
// is the one the sample folder's layout makes, drawn with the real font
// rasterizer. The game mode on the sample map opens the chat window and fills
// it to its line limit; then each measured frame receives a burst of chat
// lines on the fake connection and runs the game mode's whole frame: the
// dispatch of the burst, the windows' step and the draw. Every line is a
// different text of the length players type, a third of them long enough to
// wrap.
//
// The cases report lines a second (items):
// - ChatFlood/Burst: a burst of 100 lines and one frame;
// - ChatFlood/Dispatch: the dispatch of a burst alone, so that its lines a
//   second tell how long a burst holds up the packets behind it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SampleClientRun.h"
#include "mode/CGameMode.h"
#include "platform/ByteStream.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int64_t kFrameNanoseconds = 16'666'667;
constexpr size_t kBurstLines = 100;
constexpr uint32_t kSpeakerAccountId = 2000002;
// The longest line a player types into the chat input.
constexpr size_t kLongestTypedLine = 70;

// One public chat line of another player: "Name : text".
Bytes ChatLine(size_t serial) {
    std::string text = "Crowd" + std::to_string(serial % 37) + " : line " + std::to_string(serial) + " ";
    const size_t length = serial % 3 == 0 ? kLongestTypedLine : 20 + serial % 30;
    while (text.size() < length) text += static_cast<char>('a' + (text.size() + serial) % 26);
    text.push_back(' ');
    platform::ByteWriter writer;
    writer.U16(0x008D);
    writer.U16(static_cast<uint16_t>(8 + text.size() + 1));
    writer.U32(kSpeakerAccountId);
    for (const char c : text) writer.U8(static_cast<uint8_t>(c));
    writer.U8(0);
    return writer.Bytes();
}

struct FloodRun {
    testkit::ManualClock clock;
    testkit::FakeSocketFactory sockets;
    size_t nextLine = 0;
    SampleClientOutcome outcome;
};

// The game mode of the run: its first frame fills the chat window and runs
// the benchmarks.
class FloodGameMode final : public SampleClientBenchMode {
public:
    explicit FloodGameMode(FloodRun& run) : SampleClientBenchMode(run.outcome), m_run(run) {}

protected:
    void SetUpBenchmarks() override {
        if (!FillChatWindow()) return;
        benchmark::RegisterBenchmark("ChatFlood/Burst", [this](benchmark::State& state) {
            MeasureBursts(state, &FloodGameMode::Frame);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("ChatFlood/Dispatch", [this](benchmark::State& state) {
            MeasureBursts(state, &FloodGameMode::DispatchPackets);
        })->Unit(benchmark::kMicrosecond);
        m_outcome.ready = true;
    }

private:
    // The next burst of lines, delivered to the connection.
    void DeliverBurst() {
        Bytes burst;
        for (size_t n = 0; n < kBurstLines; ++n) {
            const Bytes line = ChatLine(m_run.nextLine++);
            burst.insert(burst.end(), line.begin(), line.end());
        }
        m_run.sockets.LastPeer()->Deliver(burst);
    }

    // A frame of the game mode with the clock one frame on.
    void Frame() {
        m_run.clock.AdvanceNanoseconds(kFrameNanoseconds);
        CGameMode::OnUpdate();
    }

    bool FillChatWindow() {
        UIWindow* chat = g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd);
        auto* chatWindow = dynamic_cast<UINewChatWnd*>(chat);
        if (chatWindow == nullptr || m_run.sockets.LastPeer() == nullptr) {
            m_outcome.error = "the chat window or the connection is missing";
            return false;
        }
        // Full: the box at its line limit before anything is measured.
        for (size_t frame = 0; frame < UIChatHisBox::kLineLimit / kBurstLines + 2; ++frame) {
            DeliverBurst();
            Frame();
        }
        UIChatHisBox* box = chatWindow->GetHistoryBox(0);
        if (box == nullptr || box->m_items.size() + UIChatHisBox::kLineLimit / 2 < UIChatHisBox::kLineLimit) {
            m_outcome.error = "the chat window did not fill";
            return false;
        }
        std::printf("chat window: %zu lines in its first tab, %d x %d\n", box->m_items.size(), box->m_width,
                    box->m_height);
        return true;
    }

    // Each iteration delivers a burst (not timed) and times `step`.
    void MeasureBursts(benchmark::State& state, void (FloodGameMode::*step)()) {
        for (auto _ : state) {
            state.PauseTiming();
            DeliverBurst();
            state.ResumeTiming();
            (this->*step)();
        }
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kBurstLines));
    }

    FloodRun& m_run;
};

int RunFlood(const std::filesystem::path& folder) {
    FloodRun run;
    return RunSampleClientBench(folder, run.clock, run.sockets, run.outcome,
                                [&run] { return std::make_unique<FloodGameMode>(run); });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::filesystem::path folder = MakeTempFolder();
    if (folder.empty()) return 1;
    const int result = WriteSampleClientFolder(folder) ? RunFlood(folder) : 1;
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return result;
}

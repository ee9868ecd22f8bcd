// One game frame on a crowded map, as the client runs it, in CPU time per
// stage.
//
// The program writes the sample client folder into a temp folder and starts
// the client on it through WinMain, on the manual clock and the recording
// render device, with a fake server connection. Its login mode enters the
// sample map at once; its game mode then holds 200 monsters around the
// player that move, attack, use skills, die and come back, 100 looping
// clip effects and 20 open windows. The map server's side is a recorded
// packet stream built once before the run: the actors' entries, moves
// (0x0086), attacks (0x008A), skill notices (0x011A), skill hits (0x01DE),
// vanishes (0x0080) and respawns (0x0079). Each frame the fake connection
// receives the stream's next frame of packets (their server ticks stamped
// with the frame's time), the clock moves one 60th of a second on, and the
// game mode's own OnUpdate runs: the dispatch, the windows' step, the logic
// step, the managers, the draw into the recording device.
//
// The cases:
// - GameFrame: the whole frame; its counters give the CPU time of each
//   stage per frame in microseconds: dispatch (the packet handlers), windows
//   (input, the windows' step and their drawing), effects (the effects'
//   logic step), actors (the world's update: the actors' moves and actions,
//   the water, the camera), scene (the world's draw: ground, models, actor
//   sprites and the effects' quads), renderer (the screen's clear on the
//   device, sorting and submitting the frame's lists) and other (the rest of OnUpdate: the
//   message pump, the keep-alive, the managers, the cursor and overlays).
// - EffectDraw: the effects' draw pass alone on the same scene (the part of
//   the scene stage that is the effects' quads).
// - GameFrame1000: the whole frame with 1,000 actors: 800 more monsters
//   join the crowd's square, and the moves, attacks and deaths grow with
//   the crowd (the skill effects and the windows stay as they were). Its
//   counters are those of GameFrame.
// The frame's stage times come from the thread's CPU clock, read between
// the steps; the logic step and the draw are run by the bench's game mode as
// the same calls CGameMode makes, with the clock read between them.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/C3dGround15.h"
#include "3dlib/CActorPickNode.h"
#include "3dlib/CRenderer.h"
#include "BenchSupport.h"
#include "SampleClientRun.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "data/CCooltimerMgr.h"
#include "data/CMapInfoMgr.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "net/PackedPosition.h"
#include "platform/Services.h"
#include "sample_data/SampleWorld.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/WaveWriter.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "world/CView.h"
#include "world/CWorld.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- The scene ----

constexpr uint32_t kActorCount = 200;
constexpr uint32_t kLargeActorCount = 1000;
constexpr uint32_t kFirstActorId = 110000;
constexpr int32_t kLiveEffects = 100;
constexpr size_t kOpenWindows = 20;
// The actors stay within this many cells of the spawn cell, on the screen.
constexpr int32_t kCrowdReach = 12;
constexpr int32_t kLongestWalk = 3;

// The object type of a monster in the stand entry.
constexpr uint8_t kMonsterObject = 5;
constexpr int16_t kWalkSpeed = 150;
// Vanish type: the actor died.
constexpr uint8_t kVanishDied = 1;
// The attack's motions, in milliseconds.
constexpr int32_t kAttackMotion = 432;
constexpr int32_t kDamageMotion = 288;
// Skills of the notices and the hits: a heal on an ally, a bolt on a foe.
constexpr uint16_t kNoticeSkill = 28;
constexpr uint16_t kHitSkill = 19;

// ---- The stream ----

// A frame is one 60th of a second; the stream holds ten seconds and then
// starts again from its first frame (its ticks are stamped at delivery).
// The moves, attacks and deaths a frame are those of kActorCount actors;
// a larger crowd has proportionally more.
constexpr int64_t kFrameNanoseconds = 16'666'667;
constexpr size_t kStreamFrames = 600;
constexpr uint32_t kMovesPerFrame = 4;
constexpr uint32_t kAttacksPerFrame = 3;
constexpr uint32_t kNoticesPerFrame = 1;
constexpr uint32_t kHitsPerFrame = 1;
// Every this many frames one actor dies; it comes back as many frames later.
constexpr size_t kDeathPeriod = 30;
constexpr size_t kRespawnDelay = 30;
// Frames run before the measurement: every actor has appeared, walked and
// fought, and the windows have been drawn once.
constexpr int32_t kWarmUpFrames = 300;
// Frames measured: ten seconds of the game.
constexpr benchmark::IterationCount kMeasuredFrames = 600;
// The large crowd: frames run after it came into view, and frames measured.
constexpr int32_t kLargeWarmUpFrames = 120;
constexpr benchmark::IterationCount kLargeMeasuredFrames = 300;
// A smoke run warms up for this many frames only.
constexpr int32_t kSmokeWarmUpFrames = 10;
// The goal of a frame's own CPU time, in milliseconds: with kActorCount
// actors, and with kLargeActorCount.
constexpr double kGameFrameGoalMs = 2.0;
constexpr double kLargeGameFrameGoalMs = 6.0;

// The clip effect that plays the clip it is named, and the sample folder's clip.
constexpr int32_t kOwnClipEffect = 1412;
constexpr const char* kSparkleClip = "morvania\\sparkle.str";

// Windows opened on top of those the map entry opens, in this order, until
// kOpenWindows are open.
constexpr std::array<int32_t, 24> kExtraWindows = {8,  10,  11,  37,  13, 34, 99, 203, 204, 321, 333, 305,
                                                   69, 155, 289, 267, 14, 60, 61, 62,  63,  64,  295, 182};

// A packet of the stream and where its server tick goes (0: it has none).
struct StreamPacket {
    Bytes bytes;
    size_t tickOffset = 0;
};
using StreamFrame = std::vector<StreamPacket>;

uint32_t ActorId(uint32_t index) { return kFirstActorId + index; }

void Put(Bytes& packet, size_t offset, const uint8_t* bytes, size_t count) {
    std::copy(bytes, bytes + count, packet.begin() + static_cast<std::ptrdiff_t>(offset));
}
void PutU16(Bytes& packet, size_t offset, uint16_t value) {
    packet[offset] = static_cast<uint8_t>(value & 0xFF);
    packet[offset + 1] = static_cast<uint8_t>(value >> 8);
}
void PutU32(Bytes& packet, size_t offset, uint32_t value) {
    for (size_t byte = 0; byte < 4; ++byte) packet[offset + byte] = static_cast<uint8_t>(value >> (8 * byte));
}

struct Cell {
    int32_t x = 0;
    int32_t y = 0;
};

// 0x0078 (55 bytes): a monster stands in view. Object type at 2, id at 3,
// speed at 7, job at 15, cell at 47.
Bytes StandEntry(uint32_t index, Cell cell) {
    Bytes packet(55, 0);
    PutU16(packet, 0, 0x0078);
    packet[2] = kMonsterObject;
    PutU32(packet, 3, ActorId(index));
    PutU16(packet, 7, static_cast<uint16_t>(kWalkSpeed));
    PutU16(packet, 15, static_cast<uint16_t>(sample_world::kMonsterJob));
    const auto position = PackPosition(cell.x, cell.y, static_cast<int32_t>(index % 8));
    Put(packet, 47, position.data(), position.size());
    return packet;
}

// 0x0079 (53 bytes): a monster comes into view where it (re)spawned. Id at
// 2, speed at 6, job at 14, cell at 46.
Bytes SpawnEntry(uint32_t index, Cell cell) {
    Bytes packet(53, 0);
    PutU16(packet, 0, 0x0079);
    PutU32(packet, 2, ActorId(index));
    PutU16(packet, 6, static_cast<uint16_t>(kWalkSpeed));
    PutU16(packet, 14, static_cast<uint16_t>(sample_world::kMonsterJob));
    const auto position = PackPosition(cell.x, cell.y, 0);
    Put(packet, 46, position.data(), position.size());
    return packet;
}

// 0x0086 (16 bytes): id at 2, the packed walk at 6, server tick at 12.
StreamPacket Move(uint32_t index, Cell from, Cell to) {
    Bytes packet(16, 0);
    PutU16(packet, 0, 0x0086);
    PutU32(packet, 2, ActorId(index));
    const auto walk =
        PackMove(PackedMove{.x0 = from.x, .y0 = from.y, .x1 = to.x, .y1 = to.y, .sx = 8, .sy = 8});
    Put(packet, 6, walk.data(), walk.size());
    return {packet, 12};
}

// 0x008A (29 bytes): source at 2, target at 6, server tick at 10, attack
// and damage motions at 14 and 18, damage at 22, hit count at 24, action at
// 26, left-hand damage at 27.
StreamPacket Attack(uint32_t source, uint32_t target, uint16_t damage) {
    Bytes packet(29, 0);
    PutU16(packet, 0, 0x008A);
    PutU32(packet, 2, ActorId(source));
    PutU32(packet, 6, ActorId(target));
    PutU32(packet, 14, kAttackMotion);
    PutU32(packet, 18, kDamageMotion);
    PutU16(packet, 22, damage);
    PutU16(packet, 24, 1);
    return {packet, 10};
}

// 0x011A (15 bytes): skill id at 2, level at 4, target at 6, caster at 10,
// show flag at 14.
StreamPacket SkillNotice(uint32_t caster, uint32_t target) {
    Bytes packet(15, 0);
    PutU16(packet, 0, 0x011A);
    PutU16(packet, 2, kNoticeSkill);
    PutU16(packet, 4, 1);
    PutU32(packet, 6, ActorId(target));
    PutU32(packet, 10, ActorId(caster));
    packet[14] = 1;
    return {packet, 0};
}

// 0x01DE (33 bytes): skill id at 2, attacker at 4, target at 8, server tick
// at 12, attacker and target delays at 16 and 20, damage at 24, level at 28,
// hit count at 30, action at 32.
StreamPacket SkillHit(uint32_t attacker, uint32_t target, uint32_t damage) {
    Bytes packet(33, 0);
    PutU16(packet, 0, 0x01DE);
    PutU16(packet, 2, kHitSkill);
    PutU32(packet, 4, ActorId(attacker));
    PutU32(packet, 8, ActorId(target));
    PutU32(packet, 16, kAttackMotion);
    PutU32(packet, 20, kDamageMotion);
    PutU32(packet, 24, damage);
    PutU16(packet, 28, 1);
    PutU16(packet, 30, 1);
    packet[32] = 8;
    return {packet, 12};
}

// 0x0080 (7 bytes): id at 2, how it left at 6.
StreamPacket Vanish(uint32_t index) {
    Bytes packet(7, 0);
    PutU16(packet, 0, 0x0080);
    PutU32(packet, 2, ActorId(index));
    packet[6] = kVanishDied;
    return {packet, 0};
}

// The stream of a crowd of `actorCount` actors and the entries that come
// before it; the crowd stands in a square around the spawn cell.
class RecordedStream {
public:
    explicit RecordedStream(uint32_t actorCount)
        : m_actorCount(actorCount), m_cells(actorCount), m_alive(actorCount, true) {
        const uint32_t scale = actorCount / kActorCount;
        for (uint32_t index = 0; index < actorCount; ++index) {
            m_cells[index] = RandomCell();
            m_entries.push_back({StandEntry(index, m_cells[index]), 0});
        }
        std::vector<std::pair<size_t, uint32_t>> respawns;
        for (size_t frame = 0; frame < kStreamFrames; ++frame) {
            StreamFrame packets;
            for (auto due = respawns.begin(); due != respawns.end();) {
                if (due->first != frame) {
                    ++due;
                    continue;
                }
                m_cells[due->second] = RandomCell();
                m_alive[due->second] = true;
                packets.push_back({SpawnEntry(due->second, m_cells[due->second]), 0});
                due = respawns.erase(due);
            }
            for (uint32_t n = 0; n < kMovesPerFrame * scale; ++n) {
                const uint32_t index = LiveActor();
                const Cell to = WalkFrom(m_cells[index]);
                packets.push_back(Move(index, m_cells[index], to));
                m_cells[index] = to;
            }
            for (uint32_t n = 0; n < kAttacksPerFrame * scale; ++n) {
                const uint32_t source = LiveActor();
                packets.push_back(Attack(source, LiveActor(), static_cast<uint16_t>(10 + m_random() % 90)));
            }
            for (uint32_t n = 0; n < kNoticesPerFrame; ++n)
                packets.push_back(SkillNotice(LiveActor(), LiveActor()));
            for (uint32_t n = 0; n < kHitsPerFrame; ++n)
                packets.push_back(SkillHit(LiveActor(), LiveActor(), 100 + m_random() % 400));
            if (frame % kDeathPeriod == kDeathPeriod - 1 && frame + kRespawnDelay < kStreamFrames) {
                for (uint32_t n = 0; n < scale; ++n) {
                    const uint32_t index = LiveActor();
                    m_alive[index] = false;
                    packets.push_back(Vanish(index));
                    respawns.emplace_back(frame + kRespawnDelay, index);
                }
            }
            m_frames.push_back(std::move(packets));
        }
    }

    const std::vector<StreamPacket>& Entries() const { return m_entries; }
    const std::vector<StreamFrame>& Frames() const { return m_frames; }

private:
    int32_t Random(int32_t low, int32_t high) {
        return low + static_cast<int32_t>(m_random() % static_cast<uint32_t>(high - low + 1));
    }
    Cell RandomCell() {
        return {sample_world::kSpawnCellX + Random(-kCrowdReach, kCrowdReach),
                sample_world::kSpawnCellY + Random(-kCrowdReach, kCrowdReach)};
    }
    Cell WalkFrom(Cell from) {
        const auto step = [this](int32_t value, int32_t centre) {
            return std::clamp(value + Random(-kLongestWalk, kLongestWalk), centre - kCrowdReach,
                              centre + kCrowdReach);
        };
        return {step(from.x, sample_world::kSpawnCellX), step(from.y, sample_world::kSpawnCellY)};
    }
    uint32_t LiveActor() {
        uint32_t index = static_cast<uint32_t>(m_random() % m_actorCount);
        while (!m_alive[index]) index = (index + 1) % m_actorCount;
        return index;
    }

    uint32_t m_actorCount;
    std::minstd_rand m_random{20261215};
    std::vector<Cell> m_cells;
    std::vector<bool> m_alive;
    std::vector<StreamPacket> m_entries;
    std::vector<StreamFrame> m_frames;
};

// The packets joined into one delivery, their ticks set to `serverTick`.
Bytes Stamped(const std::vector<StreamPacket>& packets, uint32_t serverTick) {
    Bytes bytes;
    for (const StreamPacket& packet : packets) {
        const size_t start = bytes.size();
        bytes.insert(bytes.end(), packet.bytes.begin(), packet.bytes.end());
        if (packet.tickOffset != 0) PutU32(bytes, start + packet.tickOffset, serverTick);
    }
    return bytes;
}

// ---- Stage clocks ----

enum Stage : size_t { kDispatch, kWindows, kEffects, kActors, kScene, kRenderer, kStageCount };
constexpr std::array<const char*, kStageCount> kStageNames = {"dispatch_us", "windows_us", "effects_us",
                                                              "actors_us",   "scene_us",   "renderer_us"};

int64_t ThreadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The CPU time each stage took, summed over the frames measured.
struct StageTimes {
    std::array<int64_t, kStageCount> nanoseconds{};
    int64_t frameNanoseconds = 0;

    void Clear() { *this = StageTimes{}; }
    template <typename Step>
    void Time(Stage stage, Step&& step) {
        const int64_t start = ThreadCpuNanoseconds();
        step();
        nanoseconds[stage] += ThreadCpuNanoseconds() - start;
    }
};

// ---- The client ----

// Everything the measured frames share: the clock, the streams and their
// connection, the stage clocks.
struct BenchRun {
    testkit::ManualClock clock;
    testkit::FakeSocketFactory sockets;
    RecordedStream stream{kActorCount};
    RecordedStream largeStream{kLargeActorCount};
    // The stream the frames play, and its next frame.
    const RecordedStream* playing = &stream;
    size_t nextFrame = 0;
    StageTimes times;
    SampleClientOutcome outcome;
    bool smoke = false;
};

// The game mode of the run: its first frame sets the scene up and runs the
// benchmarks, each iteration one more frame of this mode.
class BenchGameMode final : public SampleClientBenchMode {
public:
    explicit BenchGameMode(BenchRun& run) : SampleClientBenchMode(run.outcome), m_run(run) {}

    // One frame: the stream's next frame arrives, the clock moves on, the
    // frame runs.
    void Frame(benchmark::State* state) {
        if (state != nullptr) state->PauseTiming();
        m_run.clock.AdvanceNanoseconds(kFrameNanoseconds);
        const std::vector<StreamPacket>& packets = m_run.playing->Frames()[m_run.nextFrame];
        m_run.nextFrame = (m_run.nextFrame + 1) % m_run.playing->Frames().size();
        m_run.sockets.LastPeer()->Deliver(Stamped(packets, m_run.clock.TimeGetTime()));
        if (state != nullptr) state->ResumeTiming();
        const int64_t start = ThreadCpuNanoseconds();
        CGameMode::OnUpdate();
        m_run.times.frameNanoseconds += ThreadCpuNanoseconds() - start;
    }

protected:
    void RunNetworkStep() override {
        m_run.times.Time(kDispatch, [this] { CGameMode::RunNetworkStep(); });
    }
    void ProcessFrameInput() override {
        m_run.times.Time(kWindows, [this] { CGameMode::ProcessFrameInput(); });
    }
    // CGameMode::RunLogicStep, with the clock read between the effects and the world.
    void RunLogicStep() override {
        m_run.times.Time(kEffects, [] {
            if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->ProcessAll();
        });
        m_run.times.Time(kActors, [this] {
            if (m_world != nullptr) {
                m_world->ProcessFrame();
                if (C3dGround15* ground = m_world->GetGround()) ground->AdvanceWater();
            }
            if (m_view != nullptr) m_view->Update();
        });
    }
    // CGameMode::DrawFrame on a shown screen, with the clock read between
    // the world's draw, the windows' and the renderer's.
    void DrawFrame() override {
        if (g_renderer == nullptr) return;
        constexpr int32_t kPickTreeDepth = 2;
        m_run.times.Time(kRenderer, [] {
            g_renderer->PurgeSpritePages();
            g_renderer->ClearToBackground();
        });
        CActorPickNode::GetRoot().Build(kPickTreeDepth, 0, 0, g_renderer->GetWidth(),
                                        g_renderer->GetHeight());
        m_run.times.Time(kScene, [this] {
            if (m_view != nullptr && m_world != nullptr) m_view->Render();
        });
        m_run.times.Time(kWindows, [] {
            g_windowMgr.RenderWallpaper();
            g_windowMgr.Render();
        });
        if (CMapInfoMgr* mapInfo = CMapInfoMgr::GetInstance()) mapInfo->DrawMapNameBanner();
        if (CCooltimerMgr* cooldowns = CCooltimerMgr::GetInstance()) cooldowns->RenderQueuedClocks(false);
        DrawCursor();
        DrawFadeIn();
        DrawBattleModeIcon();
        m_run.times.Time(kRenderer, [] {
            if (g_renderer->DrawScene()) {
                g_renderer->DrawScreenOverlays();
                g_renderer->Flip(false);
            }
        });
    }

    void SetUpBenchmarks() override;
    void Report(const RatioReporter& reporter) override {
        const double frameCpuMs = reporter.CpuTime("GameFrame") / 1000.0;
        const double largeFrameCpuMs = reporter.CpuTime("GameFrame1000") / 1000.0;
        if (frameCpuMs > 0.0 && largeFrameCpuMs > 0.0)
            std::printf("1,000-actor frame / 200-actor frame (CPU time): %.2fx (actors: 5x)\n",
                        largeFrameCpuMs / frameCpuMs);
        const bool frameMet = CheckGoal("game frame (CPU time)", frameCpuMs, kGameFrameGoalMs, " ms");
        const bool largeFrameMet = CheckGoal("game frame with 1,000 actors (CPU time)", largeFrameCpuMs,
                                             kLargeGameFrameGoalMs, " ms");
        if ((!frameMet || !largeFrameMet) && !m_run.smoke)
            m_outcome.error = "the game frame is more than 50 % over its goal";
    }

private:
    bool LaunchEffects();
    void OpenWindows();
    void RegisterCases();
    void MeasureFrames(benchmark::State& state);
    void MeasureLargeCrowdFrames(benchmark::State& state);
    void PlayLargeCrowd();
    static void MeasureEffectDraw(benchmark::State& state);

    BenchRun& m_run;
};

void BenchGameMode::SetUpBenchmarks() {
    if (!IsMapLoaded() || m_world == nullptr || m_run.sockets.LastPeer() == nullptr) {
        m_outcome.error = "the sample map did not load";
        return;
    }
    m_run.sockets.LastPeer()->Deliver(Stamped(m_run.stream.Entries(), m_run.clock.TimeGetTime()));
    if (!LaunchEffects()) {
        m_outcome.error = "the clip effects cannot be launched";
        return;
    }
    OpenWindows();
    const int32_t warmUpFrames = m_run.smoke ? kSmokeWarmUpFrames : kWarmUpFrames;
    for (int32_t frame = 0; frame < warmUpFrames; ++frame) Frame(nullptr);
    std::string windowIds;
    for (const UIWindow* window : g_windowMgr.GetWindowList())
        windowIds += " " + std::to_string(window->m_id);
    std::printf("scene: %zu actors, %zu live effects, %zu open windows (ids%s); %zu stream frames\n",
                m_world->GetActors().size(), CEffectMgr::GetInstance()->GetLiveEffectCount(),
                g_windowMgr.GetWindowList().size(), windowIds.c_str(), m_run.playing->Frames().size());
    RegisterCases();
    m_outcome.ready = true;
}

// Clip effects on cells spread over the crowd's square, each on the ground.
bool BenchGameMode::LaunchEffects() {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return false;
    constexpr int32_t kSide = 2 * kCrowdReach + 1;
    for (int32_t n = 0; n < kLiveEffects; ++n) {
        float x = 0.0f;
        float z = 0.0f;
        CellToWorld(sample_world::kSpawnCellX - kCrowdReach + (n * 7) % kSide,
                    sample_world::kSpawnCellY - kCrowdReach + (n * 13) % kSide, x, z);
        CEffect* clip = effects->LaunchEffect(CEffectMgr::kNoOwner, kOwnClipEffect, x, 0.0f, z, 0, -1, false);
        if (clip == nullptr) return false;
        clip->SetStrFileName(kSparkleClip);
    }
    return true;
}

void BenchGameMode::OpenWindows() {
    for (const int32_t id : kExtraWindows) {
        if (g_windowMgr.GetWindowList().size() >= kOpenWindows) break;
        g_windowMgr.MakeWindow(id);
    }
}

void BenchGameMode::RegisterCases() {
    // A fixed count of frames: the world's objects grow during a fight (the
    // count is a counter), so every run measures the same frames.
    benchmark::RegisterBenchmark("GameFrame", [this](benchmark::State& state) { MeasureFrames(state); })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(m_run.smoke ? kSmokeIterations : kMeasuredFrames);
    benchmark::internal::Benchmark* effectDraw =
        benchmark::RegisterBenchmark("EffectDraw", [](benchmark::State& state) {
            MeasureEffectDraw(state);
        })->Unit(benchmark::kMicrosecond);
    if (m_run.smoke) effectDraw->Iterations(kSmokeIterations);
    benchmark::RegisterBenchmark("GameFrame1000",
                                 [this](benchmark::State& state) { MeasureLargeCrowdFrames(state); })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(m_run.smoke ? kSmokeIterations : kLargeMeasuredFrames);
}

// The large crowd comes into view (the first actors of its stream are the
// crowd already there) and its stream plays from its first frame on.
void BenchGameMode::PlayLargeCrowd() {
    if (m_run.playing == &m_run.largeStream) return;
    m_run.playing = &m_run.largeStream;
    m_run.nextFrame = 0;
    m_run.sockets.LastPeer()->Deliver(Stamped(m_run.largeStream.Entries(), m_run.clock.TimeGetTime()));
    const int32_t warmUpFrames = m_run.smoke ? kSmokeWarmUpFrames : kLargeWarmUpFrames;
    for (int32_t frame = 0; frame < warmUpFrames; ++frame) Frame(nullptr);
    std::printf("large crowd: %zu actors, %zu live effects\n", m_world->GetActors().size(),
                CEffectMgr::GetInstance()->GetLiveEffectCount());
}

void BenchGameMode::MeasureLargeCrowdFrames(benchmark::State& state) {
    PlayLargeCrowd();
    MeasureFrames(state);
}

void BenchGameMode::MeasureFrames(benchmark::State& state) {
    // A frame outside the clocks, so that the first timed one is like the rest.
    Frame(nullptr);
    m_run.times.Clear();
    size_t packets = 0;
    for (auto _ : state) {
        packets += m_run.playing->Frames()[m_run.nextFrame].size();
        Frame(&state);
    }
    const double frames = static_cast<double>(state.iterations());
    int64_t staged = 0;
    for (size_t stage = 0; stage < kStageCount; ++stage) {
        state.counters[kStageNames[stage]] =
            static_cast<double>(m_run.times.nanoseconds[stage]) / 1000.0 / frames;
        staged += m_run.times.nanoseconds[stage];
    }
    state.counters["other_us"] = static_cast<double>(m_run.times.frameNanoseconds - staged) / 1000.0 / frames;
    state.counters["packets"] = static_cast<double>(packets) / frames;
    state.counters["actors"] = static_cast<double>(m_world->GetActors().size());
    state.counters["objects"] = static_cast<double>(m_world->GetObjects().size());
    state.counters["effects"] = static_cast<double>(CEffectMgr::GetInstance()->GetLiveEffectCount());
    state.counters["windows"] = static_cast<double>(g_windowMgr.GetWindowList().size());
}

// The effects' draw pass of the frame, alone: the quads they hand the renderer.
void BenchGameMode::MeasureEffectDraw(benchmark::State& state) {
    CEffectMgr& effects = *CEffectMgr::GetInstance();
    for (auto _ : state) {
        effects.RenderAll();
        state.PauseTiming();
        g_renderer->ClearRenderLists();
        state.ResumeTiming();
    }
    state.counters["effects"] = static_cast<double>(effects.GetLiveEffectCount());
}

// What the crowd's frames ask of the client folder that the sample folder
// lacks: the weapon table's functions (every attack asks them) and the
// sounds of the hits and the footsteps. Without them each attack would show
// a box, and the frames would measure the boxes.
constexpr const char* kWeaponFunctions =
    "function GetRealWeaponId(weaponId)\n"
    "\treturn weaponId\n"
    "end\n"
    "function IsItemUsingArrow(weaponClass)\n"
    "\treturn false\n"
    "end\n";
constexpr std::array<const char*, 4> kCrowdSounds = {"_enemy_hit_normal4.wav", "_hit_fist4.wav",
                                                     "player_clothes.wav", "player_metal.wav"};

bool WriteCrowdFiles(const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / "data";
    std::ofstream(data / "LuaFiles514" / "Lua Files" / "DataInfo" / "WeaponTable_F.lua", std::ios::binary)
        << kWeaponFunctions;
    constexpr uint32_t kRate = 22050;
    const std::string silence = testkit::PcmWave16(1, kRate, std::vector<int16_t>(kRate / 10, 0));
    std::filesystem::create_directories(data / "wav");
    for (const char* sound : kCrowdSounds) std::ofstream(data / "wav" / sound, std::ios::binary) << silence;
    return std::filesystem::exists(data / "wav" / kCrowdSounds.back());
}

// Runs the client on the folder; the benchmarks run in its game mode.
int RunClient(const std::filesystem::path& folder, bool smoke) {
    BenchRun run;
    run.smoke = smoke;
    return RunSampleClientBench(folder, run.clock, run.sockets, run.outcome,
                                [&run] { return std::make_unique<BenchGameMode>(run); });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool smoke = TakeSmokeFlag(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::filesystem::path folder = MakeTempFolder();
    if (folder.empty()) return 1;
    int result = 1;
    if (WriteSampleClientFolder(folder) && WriteCrowdFiles(folder)) result = RunClient(folder, smoke);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return result;
}

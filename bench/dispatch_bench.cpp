// The game mode's packet dispatch: a recorded stream of 100,000 packets
// (actors appearing, moving, acting and vanishing among 500 actors, server
// ticks and ignored packets) framed by the connection and handed to the
// dispatch of a game mode with a world, against framing the same stream
// alone. Both report packets per second; the program ends with the ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "world/CWorld.h"
#include "BenchSupport.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "net/PackedPosition.h"
#include "platform/ByteStream.h"
#include "platform/Services.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kStreamPackets = 100000;
constexpr uint32_t kActorCount = 500;
constexpr uint32_t kFirstActorId = 110000;

uint32_t ActorId(uint32_t index) { return kFirstActorId + index % kActorCount; }

// A packet of `length` bytes: the id, the actor id at 2, the rest a pattern.
Bytes ActorPacket(uint16_t id, size_t length, uint32_t index) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U32(ActorId(index));
    for (size_t offset = 6; offset < length; ++offset) writer.U8(static_cast<uint8_t>(index + offset));
    return writer.Bytes();
}

// A monster stands in view (0x0078, 55 bytes): the object type at 2 (5, a
// monster), the actor id at 3, the walking speed at 7, the job at 15 and its
// packed cell at 47; the rest is zero.
Bytes ActorAppears(uint32_t index) {
    constexpr size_t kLength = 55;
    constexpr uint8_t kMonsterObject = 5;
    constexpr uint16_t kMonsterJob = 1002;
    Bytes packet(kLength, 0);
    platform::ByteWriter writer;
    writer.U16(0x0078);
    writer.U8(kMonsterObject);
    writer.U32(ActorId(index));
    writer.U16(150);
    const Bytes head = writer.Bytes();
    std::copy(head.begin(), head.end(), packet.begin());
    packet[15] = static_cast<uint8_t>(kMonsterJob & 0xFF);
    packet[16] = static_cast<uint8_t>(kMonsterJob >> 8);
    const auto cell =
        PackPosition(static_cast<int32_t>(20 + index % 50), static_cast<int32_t>(20 + index / 50), 0);
    std::copy(cell.begin(), cell.end(), packet.begin() + 47);
    return packet;
}

Bytes ActorMoves(uint32_t index) { return ActorPacket(0x0086, 16, index); }
Bytes ActorActs(uint32_t index) { return ActorPacket(0x008A, 29, index); }
// A vanish names an actor that is already out of view (an id past the 500):
// the stream runs no frames, so an actor that vanished would stay in the
// world until a frame ended its fade-out, and the world would grow past its
// 500 actors.
Bytes ActorVanishes(uint32_t index) {
    Bytes packet = ActorPacket(0x0080, 7, index);
    const uint32_t outOfView = ActorId(index) + kActorCount;
    for (size_t byte = 0; byte < 4; ++byte) packet[2 + byte] = static_cast<uint8_t>(outOfView >> (8 * byte));
    return packet;
}

Bytes ServerTick(uint32_t index) {
    platform::ByteWriter writer;
    writer.U16(0x007F);
    writer.U32(index * 16);
    return writer.Bytes();
}

// A packet the dispatch takes and ignores (variable, only its length word).
Bytes IgnoredPacket(uint32_t) {
    platform::ByteWriter writer;
    writer.U16(0x0075);
    writer.U16(4);
    return writer.Bytes();
}

// The packets of the stream and how many of each come in every round of
// twenty; an appear of a known actor refreshes it in place.
struct StreamPacket {
    Bytes (*build)(uint32_t index);
    uint32_t perRound;
};

constexpr StreamPacket kStreamMix[] = {
    {ActorMoves, 9},   {ActorActs, 5},  {ActorVanishes, 1},
    {ActorAppears, 1}, {ServerTick, 2}, {IgnoredPacket, 2},
};

// The stream: every actor appears first, then rounds of the mix until the
// stream holds kStreamPackets packets.
Bytes RecordedStream() {
    Bytes stream;
    size_t count = 0;
    auto add = [&](const Bytes& packet) {
        stream.insert(stream.end(), packet.begin(), packet.end());
        ++count;
    };
    for (uint32_t actor = 0; actor < kActorCount; ++actor) add(ActorAppears(actor));
    for (uint32_t round = 0; count < kStreamPackets; ++round) {
        for (const StreamPacket& packet : kStreamMix)
            for (uint32_t n = 0; n < packet.perRound && count < kStreamPackets; ++n)
                add(packet.build(round * 7 + n));
    }
    return stream;
}

// The connection on a fake peer that holds the whole stream.
class StreamConnection {
public:
    explicit StreamConnection(const Bytes& stream) {
        m_connection.Connect({"127.0.0.1", 6121, ""});
        m_sockets.LastPeer()->Deliver(stream);
    }
    CMorConnection& Get() { return m_connection; }

private:
    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.sockets = &m_sockets}};
    CMorConnection m_connection;
};

void FramingOnly(benchmark::State& state, const Bytes* stream) {
    Bytes buffer(CMorConnection::kMaxPacketLength);
    size_t packets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StreamConnection connection(*stream);
        // The poll copies the whole stream into the connection's receive
        // buffer, which is no framing: it stays out of the timed part.
        connection.Get().Poll();
        state.ResumeTiming();
        while (connection.Get().RecvPacket(buffer.data()) > 0) ++packets;
    }
    state.SetItemsProcessed(static_cast<int64_t>(packets));
}

void FramingAndDispatch(benchmark::State& state, const Bytes* stream) {
    size_t packets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CMorConnection::CreateInstance();
        testkit::FakeSocketFactory sockets;
        testkit::ScopedServices services{platform::Services{.sockets = &sockets}};
        CMorConnection& connection = *CMorConnection::GetInstance();
        connection.Connect({"127.0.0.1", 6121, ""});
        sockets.LastPeer()->Deliver(*stream);
        // As in the framing alone: the copy of the stream into the receive
        // buffer is not timed; the dispatch's own poll finds nothing new.
        connection.Poll();
        auto mode = std::make_unique<CGameMode>();
        CWorld world(mode.get());
        mode->m_world = &world;
        state.ResumeTiming();
        // Without a frame budget one step takes every complete packet.
        mode->DispatchPackets();
        state.PauseTiming();
        if (connection.GetReceivedByteCount() != 0)
            state.SkipWithError("the stream was not dispatched to its end");
        state.counters["actors"] = static_cast<double>(world.GetActors().size());
        packets += kStreamPackets;
        mode->m_world = nullptr;
        mode.reset();
        CMorConnection::DestroyInstance();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(packets));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    testkit::ManualClock clock;
    testkit::ScopedServices services{platform::Services{.clock = &clock}};
    const Bytes stream = RecordedStream();
    std::printf("stream: %zu packets, %zu bytes, %u actors\n", kStreamPackets, stream.size(), kActorCount);

    benchmark::RegisterBenchmark("Stream/Framing", FramingOnly, &stream)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Stream/FramingAndDispatch", FramingAndDispatch, &stream)
        ->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("framing and dispatch / framing alone", "Stream/FramingAndDispatch",
                        "Stream/Framing");
    return 0;
}

// The framing of received bytes into packets by the connection.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Services.h"
#include "support/FakeSocket.h"
#include "support/ScopedServices.h"

namespace fuzz {

namespace {

// ---- framing ----

// A stream of well-formed packets: fixed (0x0073, 11 bytes; 0x02BF, 12),
// variable (0x008E) and one without a table entry (0x08AE), each variable
// one carrying its length word.
Bytes PacketStream(uint16_t variableLength) {
    platform::ByteWriter writer;
    writer.U16(0x0073);
    for (int i = 0; i < 9; ++i) writer.U8(static_cast<uint8_t>(i));
    writer.U16(0x008E);
    writer.U16(variableLength);
    for (uint16_t i = 4; i < variableLength; ++i) writer.U8('a');
    writer.U16(0x02BF);
    for (int i = 0; i < 10; ++i) writer.U8(0xEE);
    writer.U16(0x08AE);
    writer.U16(14);
    for (int i = 4; i < 14; ++i) writer.U8(0x11);
    return writer.Bytes();
}

// Each seed starts with the control byte that FrameStream reads first.
std::vector<Bytes> FramingSeeds() {
    std::vector<Bytes> seeds;
    const struct {
        uint8_t control;
        uint16_t variableLength;
    } choices[] = {{0x00, 4}, {0x05, 40}, {0x3F, 3000}, {0x81, 40}};
    for (const auto& choice : choices) {
        Bytes seed = {choice.control};
        // A raw prefix is expected: four bytes that are no packet come first.
        if ((choice.control & 0x80) != 0) seed.insert(seed.end(), {0xFF, 0xFF, 0xFF, 0xFF});
        const Bytes stream = PacketStream(choice.variableLength);
        seed.insert(seed.end(), stream.begin(), stream.end());
        seeds.push_back(seed);
    }
    return seeds;
}

[[noreturn]] void FailFraming(const char* what) {
    std::fprintf(stderr, "framing: %s\n", what);
    std::abort();
}

// The first byte picks the size of the pieces the bytes arrive in and
// whether a raw prefix is expected first; the rest is the stream.
bool FrameStream(const Bytes& bytes) {
    if (bytes.empty()) return false;
    testkit::FakeSocketFactory sockets;
    testkit::ScopedServices services{platform::Services{.sockets = &sockets}};
    CMorConnection connection;
    if (!connection.Connect({"127.0.0.1", 6900, ""})) return false;
    testkit::FakePeer& peer = *sockets.LastPeer();
    connection.m_rawPrefix = (bytes[0] & 0x80) != 0;
    const size_t pieceSize = 1 + (bytes[0] & 0x3F) * 97u;

    Bytes buffer(CMorConnection::kMaxPacketLength);
    size_t packets = 0;
    size_t taken = 0;
    // One piece arrives per frame; a frame that skips the raw prefix reads
    // no packet, as the game's receive step does. One more frame reads what
    // the last piece completed.
    size_t next = 1;
    for (bool lastFrame = false; !lastFrame;) {
        lastFrame = next >= bytes.size();
        const size_t end = std::min(bytes.size(), next + pieceSize);
        if (next < end) {
            peer.Deliver(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(next),
                               bytes.begin() + static_cast<std::ptrdiff_t>(end)));
        }
        next = end;
        connection.Poll();
        if (connection.SkipRawPrefix()) continue;
        while (const int32_t length = connection.RecvPacket(buffer.data())) {
            if (length < 2 || length > CMorConnection::kMaxPacketLength)
                FailFraming("a packet of an impossible length");
            taken += static_cast<size_t>(length);
            ++packets;
        }
        if (taken > bytes.size()) FailFraming("more bytes out than in");
    }
    return packets > 0;
}

}  // namespace

std::vector<FuzzTarget> ConnectionTargets() {
    return {
        {"framing", FramingSeeds, FrameStream},
    };
}

}  // namespace fuzz

/*
 * Sends on/off options to the server through the shared connection, one packet per call.
 */
#include "mode/packets/ConfigPackets.h"

#include <cstdint>
#include <vector>

#include "net/CMorConnection.h"
#include "platform/ByteStream.h"

namespace {

constexpr uint16_t kOptionConfigPacket = 0x02D8;
constexpr uint32_t kOptionPetAutoFeed = 2;

// The id, kind and switch take 2 + 4 + 4 = 10 bytes, written in wire order; the switch is a full
// 32-bit word.
void SendOptionConfig(uint32_t kind, bool on) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(kOptionConfigPacket);
    writer.U32(kind);
    writer.U32(on ? 1 : 0);
    const std::vector<uint8_t>& bytes = writer.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

}  // namespace

void SendPetAutoFeedConfig(bool on) { SendOptionConfig(kOptionPetAutoFeed, on); }

// The service windows the server opens on its word (0x0A38): by one kind
// byte it asks for the bank's balance, or opens the styling shop, the
// captcha registration or the bot report. These are the first four kinds of
// the open-window request.

#include <cstddef>
#include <cstdint>

#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"

namespace {

constexpr uint16_t kServiceWindowPacket = 0x0A38;
constexpr size_t kServiceWindowLength = 3;
// The last kind this packet knows: the bot report.
constexpr uint8_t kLastServiceWindowKind = 3;

constexpr PacketHandlerEntry kServiceWindowPacketHandlers[] = {
    {kServiceWindowPacket, &CGameMode::OnPacket0A38},
};

}  // namespace

PacketHandlerList ServiceWindowPacketHandlers() { return kServiceWindowPacketHandlers; }

void CGameMode::OnPacket0A38(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kServiceWindowLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t kind = reader->U8();
    if (kind <= kLastServiceWindowKind) OpenUIByKind(kind, 0);
}

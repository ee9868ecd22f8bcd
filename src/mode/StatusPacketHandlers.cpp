/*
 * Maps three status packet ids to the CGameMode methods that handle them, as a compile-time table
 * handed out through a span.
 */
#include "mode/StatusPacketHandlers.h"

#include <array>

#include "mode/CGameMode.h"

namespace {

constexpr std::array kStatusPacketHandlers{
    PacketHandlerEntry{0x0983, &CGameMode::OnStatusChange},
    PacketHandlerEntry{0x0984, &CGameMode::OnStatusEntry},
    PacketHandlerEntry{0x0196, &CGameMode::OnStatusToggle},
};

}  // namespace

std::span<const PacketHandlerEntry> StatusPacketHandlers() { return kStatusPacketHandlers; }

#pragma once

#include <span>

#include "mode/PacketHandlerEntry.h"

// The game mode's handlers of the status packets: the timed statuses (0x0983,
// 0x0984) and the status toggle (0x0196).
std::span<const PacketHandlerEntry> StatusPacketHandlers();

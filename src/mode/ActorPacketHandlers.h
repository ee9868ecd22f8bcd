#pragma once

#include <span>

#include "mode/PacketHandlerEntry.h"

// The game mode's handlers of the actor packets: appearance and vanish,
// moves and positions, actions, conditions, hit points, names, ground
// objects, ranks, marked ids and the map type. Each handler reads only within
// the length it is given and drops (and counts) a packet that is too short.
std::span<const PacketHandlerEntry> ActorPacketHandlers();

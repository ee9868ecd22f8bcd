#pragma once

#include <cstdint>

class CGameMode;

// A packet handler of the game mode: it gets the packet as it was framed (the
// 16-bit id first) and the packet's whole length, and reads only within it.
using PacketHandler = void (CGameMode::*)(const uint8_t* packet, int32_t length);

// One entry of a list of handlers that the dispatch table is built from.
struct PacketHandlerEntry {
    uint16_t id = 0;
    PacketHandler handler = nullptr;
};

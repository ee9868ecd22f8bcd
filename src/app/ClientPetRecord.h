#pragma once

#include <cstdint>

// The client state's record of the player's pet, as the pet information
// window reads and writes it and the pet packet handlers fill it. The pet's
// name is the client state's m_petName.
struct ClientPetRecord {
    int32_t petClass = -1;    // -1: no pet
    int32_t accessory = 0;    // item id of the worn accessory; 0: none
    int32_t nameChanged = 0;  // non-zero: the name was given by the player
    int32_t level = 0;
    int32_t fullness = 0;      // 0..100
    int32_t previousFullness = 0;  // the fullness before the last change
    int32_t intimacy = 0;      // 0..1000
    int32_t eggItemIndex = 0;  // inventory index of the pet's egg item
    uint8_t autoFeed = 0;      // 0/1
};

inline ClientPetRecord g_petRecord;

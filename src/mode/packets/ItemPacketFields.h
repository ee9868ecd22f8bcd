#pragma once

#include <cstddef>
#include <cstdint>

#include "data/ItemRecord.h"

// Little-endian fields of an item packet whose length the handler has
// already checked against its layout, so every offset read here lies inside
// the packet.
namespace itemfields {

inline uint16_t U16At(const uint8_t* packet, size_t at) {
    return static_cast<uint16_t>(packet[at] | (packet[at + 1] << 8));
}
inline int16_t I16At(const uint8_t* packet, size_t at) { return static_cast<int16_t>(U16At(packet, at)); }
inline uint32_t U32At(const uint8_t* packet, size_t at) {
    return static_cast<uint32_t>(U16At(packet, at)) | (static_cast<uint32_t>(U16At(packet, at + 2)) << 16);
}
inline int32_t I32At(const uint8_t* packet, size_t at) { return static_cast<int32_t>(U32At(packet, at)); }

// The four card ids, 4 bytes each.
inline void ReadCards(const uint8_t* packet, size_t at, ITEM_RECORD& record) {
    for (int32_t slot = 0; slot < ITEM_RECORD::kCardSlotCount; ++slot)
        record.SetCard(slot, I32At(packet, at + 4 * static_cast<size_t>(slot)));
}

// The five random options of 5 bytes each (id, value, parameter): the
// option count is the number of options whose id is not 0, and that many
// options are taken from the front.
inline constexpr size_t kOptionEntrySize = 5;
inline void ReadOptions(const uint8_t* packet, size_t at, ITEM_RECORD& record) {
    int32_t used = 0;
    for (int32_t n = 0; n < ITEM_RECORD::kOptionCount; ++n)
        if (U16At(packet, at + kOptionEntrySize * static_cast<size_t>(n)) != 0) ++used;
    for (int32_t n = 0; n < ITEM_RECORD::kOptionCount; ++n) {
        const size_t entry = at + kOptionEntrySize * static_cast<size_t>(n);
        if (n < used) {
            record.SetOption(n, I16At(packet, entry), I16At(packet, entry + 2), packet[entry + 4]);
        } else {
            record.m_options[n] = ITEM_RANDOM_OPTION{};
        }
    }
    record.m_optionCount = used;
}

}  // namespace itemfields

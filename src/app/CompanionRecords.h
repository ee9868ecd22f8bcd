#pragma once

#include <array>
#include <cstdint>
#include <string>

// The homunculus and mercenary records and the bank balance as the
// information and bank windows read them; the companion packet handlers fill
// the two records.

// The player's homunculus.
struct HomunRecord {
    std::string m_name;  // at most 31 bytes
    std::array<int32_t, 7> m_status{};
    int32_t m_motion = 0;    // shown as (2000 - value) / 10
    int32_t m_classId = -1;  // -1: no homunculus
    int32_t m_level = 0;
    int32_t m_gauge1 = 0;
    int32_t m_gauge1Max = 0;
    int32_t m_gauge2 = 0;
    int32_t m_gauge2Max = 0;
    int32_t m_intimacy = 0;
    int32_t m_exp = 0;
    int32_t m_expMax = 0;
    int32_t m_fullness = 0;
    int32_t m_fullnessMax = 0;
    uint8_t m_flags = 0;  // bit 0: the name was changed
    uint8_t m_selfFeeding = 0;
    int32_t m_presence = 0;  // 1 while the unit's actor is in view
    int32_t m_value33 = 0;   // the 32-bit value after the intimacy in the older status
    int32_t m_look = 0;      // set by the look value of the single-value packet
    // The last fullness (1, 5 or 10) the player was warned about.
    int32_t m_lastHungerWarning = 0;
};

// The player's mercenary.
struct MercenaryRecord {
    std::string m_name;
    std::array<int32_t, 7> m_status{};
    int32_t m_motion = 0;
    int32_t m_classId = -1;  // -1: no mercenary
    int32_t m_level = 0;
    int32_t m_gauge1 = 0;
    int32_t m_gauge1Max = 0;
    int32_t m_gauge2 = 0;
    int32_t m_gauge2Max = 0;
    int32_t m_faith = 0;
    int32_t m_summonCount = 0;
    int32_t m_killCount = 0;
    uint32_t m_expiryTime = 0;  // seconds since 1970
    int32_t m_presence = 0;
};

inline HomunRecord g_homunRecord;
inline MercenaryRecord g_mercenaryRecord;
// The money kept in the bank.
inline int64_t g_bankBalance = 0;

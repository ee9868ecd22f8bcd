#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/CTimeScheduler.h"

// Prints a ranking list of packet 0x0AF6 into the chat window, waiting up to
// `m_timeout` seconds after its start for the names of the ranked
// characters.
//
// Packet 0x0AF6 (88 bytes): u16 id, i16 ranking kind, 10 u32 character ids
// of ranks 1 to 10 (0: empty rank), 10 i32 points, i32 the player's points.
class CShowRankingScheduler : public CSchedule {
public:
    static constexpr uint16_t kPacketRanking = 0x0AF6;
    static constexpr size_t kPacketSize = 88;
    static constexpr int32_t kRankCount = 10;
    static constexpr int32_t kMsgUnknownName = 581;
    static constexpr int32_t kMsgWaitingForNames = 3481;
    static constexpr uint32_t kWaitingColour = 0xFFFF;

    CShowRankingScheduler(int64_t startTime, int32_t interval, int32_t kind);

    // Copies the ranking packet; a shorter packet is padded with zeros.
    void SetPacket(const uint8_t* packet, size_t length);

    // Prints the list once every name is known or the timeout has passed,
    // and ends; otherwise says in the chat window that it waits for names.
    void Run(int64_t now) override;
    // Writes the title, the ten ranks and the player's points as chat lines.
    void PrintRanking();

    int32_t m_timeout = 0;

private:
    int16_t Kind() const;
    uint32_t CharacterId(int32_t rank) const;
    int32_t Points(int32_t rank) const;
    int32_t OwnPoints() const;

    std::array<uint8_t, kPacketSize> m_packet{};
};

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/CTimeScheduler.h"

// Sends a captcha image to the map server in pieces of at most kPieceSize
// bytes, one packet 0x0A54 per run, and ends when every byte was handed to
// the connection. It keeps its own copy of the image.
//
// Packet 0x0A54: u16 id, u16 whole length (piece size + 8), the 4-byte
// upload key, then the piece.
class CCaptchaUploadSchedule : public CSchedule {
public:
    static constexpr uint16_t kPacketUpload = 0x0A54;
    static constexpr int32_t kPieceSize = 1024;
    static constexpr size_t kKeySize = 4;

    // `uploadKey` holds kKeySize bytes; `data` holds `size` bytes (a negative
    // size, or no data, is an empty image). Repeats every second from
    // `startTime`.
    CCaptchaUploadSchedule(int64_t startTime, const uint8_t* uploadKey, int32_t size, const uint8_t* data);

    // Sends the next piece; the task ends once nothing is left.
    void Run(int64_t now) override;

    int32_t GetTotalSize() const { return m_totalSize; }
    int32_t GetSentSize() const { return m_sentSize; }

private:
    int32_t m_totalSize = 0;
    std::vector<uint8_t> m_data;
    std::array<uint8_t, kKeySize> m_uploadKey{};
    int32_t m_sentSize = 0;
};

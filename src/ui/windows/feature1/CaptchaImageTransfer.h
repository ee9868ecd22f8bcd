#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CBitmapRes;

// One compressed captcha picture that the map server sends in pieces: a
// 4-byte key names the transfer, the first packet announces the compressed
// size, and each piece is appended where the last one ended. The buffer is
// never written past the announced size: a piece longer than kMaxChunk, or
// one that would run past the end, spoils the transfer, which then takes
// nothing more until it begins again.
class CaptchaImageTransfer {
public:
    static constexpr size_t kKeySize = 4;
    static constexpr size_t kMaxChunk = 1024;
    // The uncompressed picture (a BMP file image) fits in this many bytes.
    static constexpr size_t kImageSize = 39600;

    using Key = std::array<uint8_t, kKeySize>;

    enum class ChunkResult {
        // Taken; more is expected.
        Partial,
        // Taken; received equals the announced size.
        Complete,
        // Too long or past the end: the transfer is spoiled.
        Spoiled,
        // Ignored: the transfer was spoiled before.
        Ignored,
    };

    // Frees the old buffer and starts over with a zeroed buffer of `total` bytes.
    void Begin(uint16_t total);
    // Appends a piece at the received offset.
    ChunkResult Add(const uint8_t* data, size_t length);
    // Frees the buffer; total, received and key become 0.
    void Reset();

    void SetKey(const Key& key) { m_key = key; }
    const Key& GetKey() const { return m_key; }
    // The four bytes compared as they are.
    bool HasKey(const Key& key) const { return m_key == key; }

    uint32_t GetTotal() const { return m_total; }
    uint32_t GetReceived() const { return m_received; }
    const std::vector<uint8_t>& GetBuffer() const { return m_buffer; }

private:
    Key m_key{};
    std::vector<uint8_t> m_buffer;
    uint32_t m_total = 0;
    uint32_t m_received = 0;
    bool m_spoiled = false;
};

// Uncompresses a received picture into at most kImageSize bytes and decodes
// it as a BMP into `image`; false, with no pixels left, for data that is not
// a whole compressed stream of a picture that fits.
bool DecodeCaptchaImage(const std::vector<uint8_t>& compressed, CBitmapRes& image);

// The chat line that tells the player a received picture was refused.
void ReportDamagedCaptchaImage();

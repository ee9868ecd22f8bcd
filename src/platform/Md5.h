#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The MD5 message digest (RFC 1321) of bytes fed in pieces. It serves as a
// checksum of files the program writes; it is no protection against someone
// who changes the bytes on purpose, since anyone can compute it again.
class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    Md5();

    void Update(const void* data, size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // The digest of everything fed so far. The object is spent afterwards:
    // call Reset before feeding it again.
    Digest Final();
    void Reset();

    // The digest of one run of bytes.
    static Digest Of(std::string_view bytes);

private:
    void Transform(const uint8_t* block);

    std::array<uint32_t, 4> m_state{};
    uint64_t m_length = 0;  // bytes fed so far
    std::array<uint8_t, 64> m_block{};
    size_t m_blockUsed = 0;
};

}  // namespace platform

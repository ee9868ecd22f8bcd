#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// The one way the program reads and writes binary layouts of files and
// packets: little-endian values, field by field.

// Reads little-endian values from a byte span; every read checks the bytes
// left and fails (nothing) instead of running past the end.
class ByteReader {
public:
    ByteReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_size - m_position; }
    bool AtEnd() const { return m_position == m_size; }

    bool Skip(size_t count) {
        if (count > Remaining()) return false;
        m_position += count;
        return true;
    }
    std::optional<uint8_t> U8() {
        if (Remaining() < 1) return std::nullopt;
        return m_bytes[m_position++];
    }
    std::optional<uint16_t> U16() {
        if (Remaining() < 2) return std::nullopt;
        const uint16_t value = static_cast<uint16_t>(m_bytes[m_position] | (m_bytes[m_position + 1] << 8));
        m_position += 2;
        return value;
    }
    std::optional<uint32_t> U32() {
        const std::optional<uint16_t> low = U16();
        const std::optional<uint16_t> high = low ? U16() : std::nullopt;
        if (!high) return std::nullopt;
        return static_cast<uint32_t>(*low) | (static_cast<uint32_t>(*high) << 16);
    }
    std::optional<uint64_t> U64() {
        const std::optional<uint32_t> low = U32();
        const std::optional<uint32_t> high = low ? U32() : std::nullopt;
        if (!high) return std::nullopt;
        return static_cast<uint64_t>(*low) | (static_cast<uint64_t>(*high) << 32);
    }
    std::optional<int16_t> I16() {
        const std::optional<uint16_t> value = U16();
        if (!value) return std::nullopt;
        return static_cast<int16_t>(*value);
    }
    std::optional<int32_t> I32() {
        const std::optional<uint32_t> value = U32();
        if (!value) return std::nullopt;
        return static_cast<int32_t>(*value);
    }
    std::optional<float> F32() {
        const std::optional<uint32_t> bits = U32();
        if (!bits) return std::nullopt;
        float value = 0;
        std::memcpy(&value, &*bits, sizeof value);
        return value;
    }
    std::optional<double> F64() {
        const std::optional<uint64_t> bits = U64();
        if (!bits) return std::nullopt;
        double value = 0;
        std::memcpy(&value, &*bits, sizeof value);
        return value;
    }

    // The next `length` bytes, or null when they are not all there.
    const uint8_t* Bytes(size_t length) {
        if (length > Remaining()) return nullptr;
        const uint8_t* start = m_bytes + m_position;
        m_position += length;
        return start;
    }
    // Reads `length` bytes and answers whether they are all there and equal
    // `expected` (a file's signature).
    bool Matches(const void* expected, size_t length) {
        const uint8_t* bytes = Bytes(length);
        return bytes != nullptr && std::memcmp(bytes, expected, length) == 0;
    }
    // A zero-terminated text; the zero is consumed but not returned. Nothing
    // when no zero follows.
    std::optional<std::string_view> Text() {
        const void* zero = std::memchr(m_bytes + m_position, 0, Remaining());
        if (zero == nullptr) return std::nullopt;
        const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - (m_bytes + m_position));
        const std::string_view text(reinterpret_cast<const char*>(m_bytes + m_position), length);
        m_position += length + 1;
        return text;
    }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_position = 0;
};

// Appends little-endian values to a byte vector and patches them in place.
class ByteWriter {
public:
    std::vector<uint8_t>& Bytes() { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

    void U8(uint8_t value) { m_bytes.push_back(value); }
    void U16(uint16_t value) {
        U8(static_cast<uint8_t>(value));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        U16(static_cast<uint16_t>(value));
        U16(static_cast<uint16_t>(value >> 16));
    }
    void U64(uint64_t value) {
        U32(static_cast<uint32_t>(value));
        U32(static_cast<uint32_t>(value >> 32));
    }
    void F64(double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        U64(bits);
    }
    void Append(const std::vector<uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    void PatchU16(size_t offset, uint16_t value) {
        m_bytes[offset] = static_cast<uint8_t>(value);
        m_bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
    }
    void PatchU32(size_t offset, uint32_t value) {
        PatchU16(offset, static_cast<uint16_t>(value));
        PatchU16(offset + 2, static_cast<uint16_t>(value >> 16));
    }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace platform

/*
 * Packs and unpacks binary data in little-endian order, independent of the byte order of the
 * machine. Both classes build the wider types out of the narrower ones, down to single bytes, so
 * the order is settled in the 16-bit step and by taking the low half first. The reader moves a
 * position forward through memory it does not own, while the writer grows a vector of its own and
 * can go back to overwrite fields whose value was not known when they were written.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace YExcel {

// Reads little-endian values from a byte span; every read checks the bytes
// left and fails (nothing) instead of running past the end.
class ByteReader {
public:
    // The span is not copied, so it must stay alive and unchanged for as long as the reader is
    // used.
    ByteReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_size - m_position; }

    bool Skip(size_t count) {
        // Comparing with the bytes left, instead of adding to the position first, keeps a huge
        // count from wrapping around.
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
        // The bytes 0x34 0x12 give 0x1234.
        const uint16_t value = static_cast<uint16_t>(m_bytes[m_position] | (m_bytes[m_position + 1] << 8));
        m_position += 2;
        return value;
    }
    // A failure can still move the position: with three bytes left the low half is taken, the high
    // half fails, and one byte remains. U64 and F64 inherit this.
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
    std::optional<double> F64() {
        const std::optional<uint64_t> bits = U64();
        if (!bits) return std::nullopt;
        double value = 0;
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&value, &*bits, sizeof value);
        return value;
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
    // The argument must not be this writer's own vector, because insert may not read from the
    // vector it grows.
    void Append(const std::vector<uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    // Overwrites without growing: offset and offset + 1 must already be written, since the index
    // is not checked. PatchU32 needs four such bytes.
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

}  // namespace YExcel

/*
 * Checks the framing of received packets and lays out the fields of sent ones. A LoginPacketView
 * comes only from Fixed or Variable, which compare id and length first, so its readers take
 * offsets without testing them. On the sending side, NewFixedPacket sizes the buffer that the
 * Write functions then fill in place.
 */
#include "mode/packets/LoginPacketFields.h"

#include <algorithm>
#include <cstring>

#include "framework/NIPAddr.h"
#include "net/CPacketLengthTable.h"

namespace {

constexpr size_t kLengthWordOffset = 2;

// Low byte first: the bytes 36 04 give 0x0436.
uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

}  // namespace

namespace loginpacket {

std::optional<uint16_t> PeekPacketId(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < 2) return std::nullopt;
    return ReadU16(bytes);
}

size_t LoginPacketLength(uint16_t id, size_t layoutLength) {
    // A negative table value is raised to 0 before the cast; as a size_t it would be huge and win
    // the outer comparison.
    const int32_t tableLength = CPacketLengthTable::GetInstance().MinLength(id);
    return std::max(layoutLength, static_cast<size_t>(std::max(tableLength, 0)));
}

std::optional<LoginPacketView> LoginPacketView::Fixed(const uint8_t* bytes, size_t size, uint16_t id,
                                                      size_t layoutLength) {
    const size_t length = LoginPacketLength(id, layoutLength);
    // The size is tested before the id is read. The view gets the packet's length and not size, so
    // bytes that follow the packet stay outside it.
    if (bytes == nullptr || size < length || ReadU16(bytes) != id) return std::nullopt;
    return LoginPacketView(bytes, length);
}

std::optional<LoginPacketView> LoginPacketView::Variable(const uint8_t* bytes, size_t size, uint16_t id,
                                                         size_t layoutMinimum) {
    // At least 4 bytes, so that the id and the length word can both be read even when the layout
    // minimum is smaller.
    const size_t minimum = std::max(LoginPacketLength(id, layoutMinimum), kLengthWordOffset + 2);
    if (bytes == nullptr || size < minimum || ReadU16(bytes) != id) return std::nullopt;
    const size_t length = ReadU16(bytes + kLengthWordOffset);
    if (length < minimum || length > size) return std::nullopt;
    return LoginPacketView(bytes, length);
}

// The caller must keep offset + 2 within Size(); nothing is tested here.
uint16_t LoginPacketView::U16(size_t offset) const { return ReadU16(m_bytes + offset); }

uint32_t LoginPacketView::U32(size_t offset) const {
    return static_cast<uint32_t>(U16(offset)) | (static_cast<uint32_t>(U16(offset + 2)) << 16);
}

std::string LoginPacketView::Text(size_t offset, size_t fieldSize) const {
    const char* start = reinterpret_cast<const char*>(m_bytes + offset);
    // The search stops at the field's end, so a field filled to its last byte without a zero is
    // returned whole.
    const void* zero = std::memchr(start, 0, fieldSize);
    const size_t length =
        zero == nullptr ? fieldSize : static_cast<size_t>(static_cast<const char*>(zero) - start);
    return std::string(start, length);
}

std::vector<uint8_t> NewFixedPacket(uint16_t id, size_t layoutLength) {
    // When the table length exceeds the layout, the extra bytes at the end stay zero.
    std::vector<uint8_t> packet(LoginPacketLength(id, layoutLength), 0);
    WriteU16(packet, 0, id);
    return packet;
}

void WriteFixedText(std::vector<uint8_t>& packet, size_t offset, std::string_view text, size_t fieldSize) {
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    // Text that fills the field leaves no room for a closing zero.
    for (size_t i = 0; i < fieldSize; ++i)
        packet[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

void WriteU16(std::vector<uint8_t>& packet, size_t offset, uint16_t value) {
    packet[offset] = static_cast<uint8_t>(value);
    packet[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void WriteU32(std::vector<uint8_t>& packet, size_t offset, uint32_t value) {
    WriteU16(packet, offset, static_cast<uint16_t>(value));
    WriteU16(packet, offset + 2, static_cast<uint16_t>(value >> 16));
}

std::string PacketAddressText(uint32_t address) { return NIPAddr::ToShortText(address); }

std::string TextWithCode(const char* text, uint32_t code) {
    return std::string(text) + "(" + std::to_string(code) + ")";
}

}  // namespace loginpacket

/*
 * Builds the map server's enter request and parses its replies. Each parser has
 * LoginPacketView::Fixed confirm the id and length, then reads at the fixed offsets below, and
 * returns nothing when that check fails. DisconnectReasonText works on the bare code, apart from
 * the parsing.
 */
#include "mode/packets/MapEnterPackets.h"

#include "mode/packets/LoginPacketFields.h"
#include "script/MsgStr.h"

using loginpacket::LoginPacketView;
using loginpacket::NewFixedPacket;
using loginpacket::PeekPacketId;
using loginpacket::TextWithCode;
using loginpacket::WriteU32;

namespace {

// 0x0436
constexpr size_t kMapEnterLength = 19;
// Four 32-bit fields follow the 2-byte id, at 2, 6, 10 and 14, which puts the sex byte at 18 and
// the length at 19.
constexpr size_t kMapEnterAccountIdOffset = 2;
constexpr size_t kEnterCharacterIdOffset = 6;
constexpr size_t kEnterLoginCodeOffset = 10;
constexpr size_t kEnterTimeOffset = 14;
constexpr size_t kMapEnterSexOffset = 18;

// 0x0283
constexpr size_t kAccountIdLength = 6;
constexpr size_t kAccountIdOffset = 2;

// 0x0073 and 0x02EB
constexpr size_t kAcceptLength = 11;
// The name style sits at offset 11, just past the 11 bytes that both forms share; the byte at 12
// is not read.
constexpr size_t kMapEnterAcceptNameStyleLength = 13;
constexpr size_t kAcceptTickOffset = 2;
constexpr size_t kAcceptPositionOffset = 6;
constexpr size_t kAcceptNameStyleOffset = 11;

// 0x0081
constexpr size_t kReasonLength = 3;
constexpr size_t kReasonCodeOffset = 2;

constexpr int32_t kMapEnterRefusedMessage = 3;
constexpr int32_t kEmptyReasonMessage = 1816;
constexpr uint32_t kServiceTypeOnlyCode = 15;
constexpr int32_t kServiceTypeOfCode15 = 4;

struct ReasonMessage {
    uint32_t code;
    int32_t message;
};

// Searched from front to back, so the order is free, but a code must appear once: for a repeated
// code the last entry would win.
constexpr ReasonMessage kReasonMessages[] = {
    {0, 3},   {1, 4},    {2, 5},    {3, 241},    {4, 264},    {5, 305},
    {9, 529}, {10, 530}, {15, 579}, {110, 1589}, {113, 2021}, {115, 2347},
};

}  // namespace

std::vector<uint8_t> BuildMapServerEnter(uint32_t accountId, uint32_t characterId, uint32_t loginCode,
                                         uint32_t timeMs, uint8_t sex) {
    std::vector<uint8_t> packet = NewFixedPacket(kMapServerEnter, kMapEnterLength);
    WriteU32(packet, kMapEnterAccountIdOffset, accountId);
    WriteU32(packet, kEnterCharacterIdOffset, characterId);
    WriteU32(packet, kEnterLoginCodeOffset, loginCode);
    WriteU32(packet, kEnterTimeOffset, timeMs);
    // Written directly, as NewFixedPacket returns at least the 19 bytes asked for.
    packet[kMapEnterSexOffset] = sex;
    return packet;
}

std::optional<MapAccountId> ParseMapAccountId(const uint8_t* bytes, size_t size) {
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Fixed(bytes, size, kMapAccountId, kAccountIdLength);
    if (!packet) return std::nullopt;
    return MapAccountId{packet->U32(kAccountIdOffset)};
}

std::optional<MapAccept> ParseMapAccept(const uint8_t* bytes, size_t size) {
    const std::optional<uint16_t> id = PeekPacketId(bytes, size);
    // With fewer than 2 bytes the id is empty, which is unequal to both constants and returns
    // here, so *id below has a value.
    if (id != kMapAccept && id != kMapAcceptNameStyle) return std::nullopt;
    const bool withNameStyle = id == kMapAcceptNameStyle;
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Fixed(bytes, size, *id, withNameStyle ? kMapEnterAcceptNameStyleLength : kAcceptLength);
    if (!packet) return std::nullopt;
    MapAccept accept;
    accept.serverTick = packet->U32(kAcceptTickOffset);
    // The 3-byte position: 10 bits x, 10 bits y, 4 bits direction, most
    // significant bits first.
    const uint32_t p0 = packet->U8(kAcceptPositionOffset);
    const uint32_t p1 = packet->U8(kAcceptPositionOffset + 1);
    const uint32_t p2 = packet->U8(kAcceptPositionOffset + 2);
    // The middle byte is split between x and y. The bytes 26 49 64 (hex) give x = 152 + 1 = 153, y
    // = 9 * 16 + 6 = 150 and direction 4.
    accept.x = static_cast<int32_t>((p0 << 2) | (p1 >> 6));
    accept.y = static_cast<int32_t>(((p1 & 0x3F) << 4) | (p2 >> 4));
    accept.direction = static_cast<int32_t>(p2 & 0x0F);
    // Stays empty for 0x0073; EnterAcceptedMap takes its presence as the mark of the 0x02EB form.
    if (withNameStyle) accept.nameStyle = packet->U8(kAcceptNameStyleOffset);
    return accept;
}

std::optional<DisconnectReason> ParseDisconnectReason(const uint8_t* bytes, size_t size) {
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Fixed(bytes, size, kMapDisconnectReason, kReasonLength);
    if (!packet) return std::nullopt;
    return DisconnectReason{packet->U8(kReasonCodeOffset)};
}

std::string DisconnectReasonText(uint32_t code, int32_t serviceType) {
    // Code 15 has a text only on its service type; elsewhere the box shows
    // the text for an empty reason, without the code.
    if (code == kServiceTypeOnlyCode && serviceType != kServiceTypeOfCode15)
        return MsgStr(kEmptyReasonMessage);
    // Stands when no entry matches: code 7 gives message 3 followed by "(7)", while code 4 gives
    // message 264 followed by "(4)".
    int32_t message = kMapEnterRefusedMessage;
    for (const ReasonMessage& entry : kReasonMessages)
        if (entry.code == code) message = entry.message;
    return TextWithCode(MsgStr(message), code);
}

/*
 * Builds the requests a client sends to the character server and decodes the server's answers,
 * using one set of fixed byte offsets per packet. A builder gets a buffer of the packet's full
 * length from NewFixedPacket and then writes its fields at their offsets. A parser first makes a
 * LoginPacketView for the expected id and length and returns nothing when that fails, so fields
 * are read only from a packet that passed. The functions keep no state between calls, so the order
 * of requests and answers is up to the caller.
 */
#include "mode/packets/CharServerPackets.h"

#include "mode/packets/LoginPacketFields.h"
#include "mode/packets/MapEnterPackets.h"
#include "script/MsgStr.h"

using loginpacket::LoginPacketView;
using loginpacket::NewFixedPacket;
using loginpacket::PacketAddressText;
using loginpacket::PeekPacketId;
using loginpacket::TextWithCode;
using loginpacket::WriteFixedText;
using loginpacket::WriteU16;
using loginpacket::WriteU32;

namespace {

// CH_ENTER
constexpr size_t kEnterLength = 17;
constexpr size_t kEnterAccountIdOffset = 2;
constexpr size_t kEnterLoginCode1Offset = 6;
constexpr size_t kEnterLoginCode2Offset = 10;
// The second login code ends at byte 13. BuildCharServerEnter does not write bytes 14 and 15,
// which stay as NewFixedPacket made them.
constexpr size_t kEnterSexOffset = 16;

// CH_PING
constexpr size_t kPingLength = 6;
constexpr size_t kPingAccountIdOffset = 2;

// CH_SELECT_CHAR
constexpr size_t kSelectLength = 3;
constexpr size_t kSelectSlotOffset = 2;

// CH_MAKE_CHAR
constexpr size_t kMakeLength = 36;
constexpr size_t kMakeNameOffset = 2;
constexpr size_t kMakeSlotOffset = 26;
constexpr size_t kMakeHairColourOffset = 27;
constexpr size_t kMakeHairStyleOffset = 29;
constexpr size_t kMakeJobOffset = 31;
// The job word ends at byte 32 and BuildMakeCharacter leaves bytes 33 and 34 alone; the sex is the
// last of the 36 bytes.
constexpr size_t kMakeSexOffset = 35;

// CH_DELETE_CHAR
constexpr size_t kDeleteLength = 46;
constexpr size_t kDeleteCharacterIdOffset = 2;
constexpr size_t kDeleteEmailOffset = 6;
// 6 + 40 = 46, so the field ends exactly at the packet's end; offset, size and kDeleteLength must
// change together.
constexpr size_t kDeleteEmailSize = 40;

// CH_CHANGE_NAME
constexpr size_t kChangeNameLength = 30;
constexpr size_t kChangeNameCharacterIdOffset = 2;
constexpr size_t kChangeNameNameOffset = 6;

// HC_ACCEPT_ENTER
constexpr size_t kAcceptEnterHeader = 27;
constexpr size_t kAcceptEnterSlotCountOffset = 4;
constexpr size_t kAcceptEnterNormalSlotsOffset = 5;
// Header bytes 7 to 26 are not read; the first record starts at 27.
constexpr size_t kAcceptEnterPremiumSlotsOffset = 6;

// one-byte answers
constexpr size_t kCodeAnswerLength = 3;
constexpr size_t kCodeOffset = 2;

// HC_SECOND_PASSWD_LOGIN
constexpr size_t kSecondPasswordLength = 12;
constexpr size_t kSecondPasswordSeedOffset = 2;
constexpr size_t kSecondPasswordValueOffset = 6;
constexpr size_t kSecondPasswordStateOffset = 10;

// HC_NOTIFY_ZONESVR
constexpr size_t kZoneLength = 28;
// Both forms share their first 28 bytes, and the longer one appends the domain field: 28 + 128 =
// 156. One set of offsets therefore serves both.
constexpr size_t kZoneDomainLength = 156;
constexpr size_t kZoneCharacterIdOffset = 2;
constexpr size_t kZoneMapNameOffset = 6;
constexpr size_t kZoneMapNameSize = 16;
constexpr size_t kZoneAddressOffset = 22;
constexpr size_t kZonePortOffset = 26;
constexpr size_t kZoneDomainOffset = 28;
constexpr size_t kZoneDomainSize = 128;

// HC_ACCEPT_MAKECHAR
constexpr size_t kAcceptMakeLength = 2 + CharacterRecord::kSize;
constexpr size_t kAcceptMakeRecordOffset = 2;

// HC_ACCEPT_DELETECHAR
constexpr size_t kAcceptDeleteLength = 2;

// HC_CHANGE_NAME_RESULT
constexpr size_t kChangeNameResultLength = 6;
constexpr size_t kChangeNameResultOffset = 2;

// Copies one record's bytes without decoding them. The caller must know that a whole record lies
// at `offset`: ParseAcceptEnter ensures it with its remainder test, ParseAcceptMakeCharacter with
// the packet's fixed length.
CharacterRecord ReadRecord(const LoginPacketView& packet, size_t offset) {
    CharacterRecord record;
    for (size_t i = 0; i < CharacterRecord::kSize; ++i) record.bytes[i] = packet.U8(offset + i);
    return record;
}

// The three refusals share one layout, so only `id` tells them apart. A code of 0 is still a
// refusal: the filled optional, not the code's value, says that the packet was recognised.
std::optional<CharServerRefusal> ParseCodeAnswer(const uint8_t* bytes, size_t size, uint16_t id) {
    const std::optional<LoginPacketView> packet = LoginPacketView::Fixed(bytes, size, id, kCodeAnswerLength);
    if (!packet) return std::nullopt;
    return CharServerRefusal{packet->U8(kCodeOffset)};
}

constexpr int32_t kRefusedMessage = 3;

// Takes 32 bits because a change-name result is that wide; the one-byte codes widen without loss.
std::string GenericRefusalText(uint32_t code) { return TextWithCode(MsgStr(kRefusedMessage), code); }

}  // namespace

std::vector<uint8_t> BuildCharServerEnter(uint32_t accountId, uint32_t loginCode1, uint32_t loginCode2,
                                          uint8_t sex) {
    std::vector<uint8_t> packet = NewFixedPacket(kChEnter, kEnterLength);
    WriteU32(packet, kEnterAccountIdOffset, accountId);
    WriteU32(packet, kEnterLoginCode1Offset, loginCode1);
    WriteU32(packet, kEnterLoginCode2Offset, loginCode2);
    packet[kEnterSexOffset] = sex;
    return packet;
}

std::vector<uint8_t> BuildCharServerPing(uint32_t accountId) {
    std::vector<uint8_t> packet = NewFixedPacket(kChPing, kPingLength);
    WriteU32(packet, kPingAccountIdOffset, accountId);
    return packet;
}

std::vector<uint8_t> BuildSelectCharacter(uint8_t slot) {
    std::vector<uint8_t> packet = NewFixedPacket(kChSelectChar, kSelectLength);
    packet[kSelectSlotOffset] = slot;
    return packet;
}

std::vector<uint8_t> BuildMakeCharacter(const std::array<uint8_t, CharacterRecord::kSize>& newCharacter,
                                        uint8_t sex) {
    // The bytes go into a CharacterRecord so that its accessors and offsets can find the fields.
    // The record itself is not sent, only the five values picked from it.
    CharacterRecord record;
    record.bytes = newCharacter;
    std::vector<uint8_t> packet = NewFixedPacket(kChMakeChar, kMakeLength);
    WriteFixedText(packet, kMakeNameOffset, record.Name(), CharacterRecord::kNameSize);
    packet[kMakeSlotOffset] = record.Slot();
    WriteU16(packet, kMakeHairColourOffset, record.U16(CharacterRecord::kHairColourOffset));
    WriteU16(packet, kMakeHairStyleOffset, record.U16(CharacterRecord::kHeadOffset));
    WriteU16(packet, kMakeJobOffset, record.U16(CharacterRecord::kJobOffset));
    packet[kMakeSexOffset] = sex;
    return packet;
}

std::vector<uint8_t> BuildDeleteCharacter(uint32_t characterId, std::string_view email) {
    std::vector<uint8_t> packet = NewFixedPacket(kChDeleteChar, kDeleteLength);
    WriteU32(packet, kDeleteCharacterIdOffset, characterId);
    WriteFixedText(packet, kDeleteEmailOffset, email, kDeleteEmailSize);
    return packet;
}

std::vector<uint8_t> BuildChangeName(uint32_t characterId,
                                     const std::array<char, CharacterRecord::kNameSize>& name) {
    std::vector<uint8_t> packet = NewFixedPacket(kChChangeName, kChangeNameLength);
    WriteU32(packet, kChangeNameCharacterIdOffset, characterId);
    // The view gets the array's size because a name of 24 characters has no zero to stop at; a
    // view made from the pointer alone would read past the array.
    WriteFixedText(packet, kChangeNameNameOffset, std::string_view(name.data(), name.size()), name.size());
    return packet;
}

std::optional<AcceptEnter> ParseAcceptEnter(const uint8_t* bytes, size_t size) {
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Variable(bytes, size, kHcAcceptEnter, kAcceptEnterHeader);
    // The size is known to be at least 27 here, so the unsigned subtraction cannot wrap. A size of
    // 337 leaves 310 bytes, two records of 155; a size of 300 leaves 273, which is one record and
    // 118 bytes over, and is refused. A bare header passes and gives an empty character list.
    if (!packet || (packet->Size() - kAcceptEnterHeader) % CharacterRecord::kSize != 0) return std::nullopt;
    AcceptEnter accept;
    accept.slotCount = packet->U8(kAcceptEnterSlotCountOffset);
    accept.normalSlots = packet->U8(kAcceptEnterNormalSlotsOffset);
    accept.premiumSlots = packet->U8(kAcceptEnterPremiumSlotsOffset);
    // The remainder test makes this loop end exactly at the packet's end: with 337 bytes it reads
    // records at 27 and 182 and stops at 337.
    for (size_t offset = kAcceptEnterHeader; offset < packet->Size(); offset += CharacterRecord::kSize)
        accept.characters.push_back(ReadRecord(*packet, offset));
    return accept;
}

std::optional<CharServerRefusal> ParseRefuseEnter(const uint8_t* bytes, size_t size) {
    return ParseCodeAnswer(bytes, size, kHcRefuseEnter);
}

std::optional<CharServerRefusal> ParseRefuseMakeCharacter(const uint8_t* bytes, size_t size) {
    return ParseCodeAnswer(bytes, size, kHcRefuseMakeChar);
}

std::optional<CharServerRefusal> ParseRefuseDeleteCharacter(const uint8_t* bytes, size_t size) {
    return ParseCodeAnswer(bytes, size, kHcRefuseDeleteChar);
}

std::optional<SecondPasswordLogin> ParseSecondPasswordLogin(const uint8_t* bytes, size_t size) {
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Fixed(bytes, size, kHcSecondPasswordLogin, kSecondPasswordLength);
    if (!packet) return std::nullopt;
    SecondPasswordLogin login;
    login.seed = packet->U32(kSecondPasswordSeedOffset);
    login.value = packet->U32(kSecondPasswordValueOffset);
    // The state is a 16-bit word, unlike the one-byte refusal codes; it fills bytes 10 and 11, the
    // packet's last.
    login.stateCode = packet->U16(kSecondPasswordStateOffset);
    return login;
}

// The struct keeps the address as the raw word and turns it into text only on request.
std::string NotifyZoneServer::AddressText() const { return PacketAddressText(address); }

std::optional<NotifyZoneServer> ParseNotifyZoneServer(const uint8_t* bytes, size_t size) {
    const std::optional<uint16_t> id = PeekPacketId(bytes, size);
    // An empty id compares unequal to both constants, so it also returns here and *id below always
    // has a value.
    if (id != kHcNotifyZoneServer && id != kHcNotifyZoneServerDomain) return std::nullopt;
    const bool withDomain = id == kHcNotifyZoneServerDomain;
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Fixed(bytes, size, *id, withDomain ? kZoneDomainLength : kZoneLength);
    if (!packet) return std::nullopt;
    NotifyZoneServer zone;
    zone.characterId = packet->U32(kZoneCharacterIdOffset);
    zone.mapName = packet->Text(kZoneMapNameOffset, kZoneMapNameSize);
    zone.address = packet->U32(kZoneAddressOffset);
    zone.port = packet->U16(kZonePortOffset);
    // The short form ends at byte 28, where the domain would begin, so its domain stays empty.
    if (withDomain) zone.domain = packet->Text(kZoneDomainOffset, kZoneDomainSize);
    return zone;
}

std::optional<CharacterRecord> ParseAcceptMakeCharacter(const uint8_t* bytes, size_t size) {
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Fixed(bytes, size, kHcAcceptMakeChar, kAcceptMakeLength);
    if (!packet) return std::nullopt;
    return ReadRecord(*packet, kAcceptMakeRecordOffset);
}

std::optional<DeleteCharacterAccepted> ParseAcceptDeleteCharacter(const uint8_t* bytes, size_t size) {
    // There is no field to read, so the view is only tested and then dropped; a filled optional is
    // the whole answer.
    if (!LoginPacketView::Fixed(bytes, size, kHcAcceptDeleteChar, kAcceptDeleteLength)) return std::nullopt;
    return DeleteCharacterAccepted{};
}

std::optional<ChangeNameResult> ParseChangeNameResult(const uint8_t* bytes, size_t size) {
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Fixed(bytes, size, kHcChangeNameResult, kChangeNameResultLength);
    if (!packet) return std::nullopt;
    // The result is passed on as it is, 0 included, so a filled optional does not yet mean that
    // the name was changed.
    return ChangeNameResult{packet->U32(kChangeNameResultOffset)};
}

// The only refusal text here that depends on the service type as well as on the code.
std::string CharServerRefusalText(uint8_t code, int32_t serviceType) {
    return DisconnectReasonText(code, serviceType);
}

std::string MakeCharacterRefusalText(uint8_t code) { return GenericRefusalText(code); }

std::string DeleteCharacterRefusalText(uint8_t code) { return GenericRefusalText(code); }

// Does not test for 0 and would word a success as a refusal too, so the caller must check the
// result first.
std::string ChangeNameRefusalText(uint32_t result) { return GenericRefusalText(result); }

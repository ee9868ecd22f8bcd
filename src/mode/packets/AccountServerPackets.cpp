/*
 * Builds the two login request packets and reads the accept and refuse answers, with the byte
 * offsets kept as constants. Both builders take the client type from LoginClientType; the password
 * request fills its secret field through PasswordField, which may fail, and the token request
 * refuses a token that is too long. The parsers check the id and size through a LoginPacketView
 * before they read a field. In these four functions an empty optional means failure.
 * AccountRefusalText turns a parsed refusal into text.
 */
#include "mode/packets/AccountServerPackets.h"

#include <array>

#include "framework/CRijndael.h"
#include "mode/packets/LoginPacketFields.h"
#include "mode/packets/MapEnterPackets.h"

using loginpacket::LoginPacketView;
using loginpacket::NewFixedPacket;
using loginpacket::PacketAddressText;
using loginpacket::PeekPacketId;
using loginpacket::WriteFixedText;
using loginpacket::WriteU16;
using loginpacket::WriteU32;

namespace {

constexpr int32_t kServiceTypeFixedKeyBlock = 4;
constexpr int32_t kServiceTypePcFlag = 5;
constexpr int32_t kServiceTypeFixedAes = 7;
// Added to the client type value, unlike the other offsets here, which are byte positions in a
// packet.
constexpr uint8_t kPcClientTypeOffset = 10;

constexpr size_t kFieldSize24 = 24;

// CA_LOGIN
constexpr size_t kLoginLength = 55;
// The fields fill the packet without a gap: 2 id + 4 version + 24 account + 24 password + 1 client
// type = 55 bytes, which is kLoginLength.
constexpr size_t kLoginVersionOffset = 2;
constexpr size_t kLoginAccountOffset = 6;
constexpr size_t kLoginPasswordOffset = 30;
constexpr size_t kLoginClientTypeOffset = 54;

// CA_SSO_LOGIN
constexpr size_t kTokenLoginLengthOffset = 2;
constexpr size_t kTokenLoginVersionOffset = 4;
constexpr size_t kTokenLoginClientTypeOffset = 8;
constexpr size_t kTokenLoginAccountOffset = 9;
// The account ends at 9 + 24 = 33; the bytes from 33 to 91 are not written and stay 0.
constexpr size_t kTokenLoginTokenOffset = 92;

// AC_ACCEPT_LOGIN
constexpr size_t kAcceptLoginCode1Offset = 4;
constexpr size_t kAcceptAccountIdOffset = 8;
constexpr size_t kAcceptLoginCode2Offset = 12;
constexpr size_t kAcceptLastAddressOffset = 16;
constexpr size_t kAcceptLastLoginTimeOffset = 20;
constexpr size_t kAcceptLastLoginTimeSize = 26;
constexpr size_t kAcceptSexOffset = 46;
constexpr size_t kAcceptWebTokenOffset = 47;
constexpr size_t kAcceptMicroblogOffset = 63;
// Without a web token the server entries start right after the sex byte, at the offset where the
// longer form holds its token.
constexpr size_t kAcceptPlainHeader = 47;
constexpr size_t kAcceptTokenHeader = 64;

// server entry
constexpr size_t kEntryPortOffset = 4;
constexpr size_t kEntryNameOffset = 6;
constexpr size_t kEntryNameSize = 20;
constexpr size_t kEntryUserCountOffset = 26;
constexpr size_t kEntryStateOffset = 28;
constexpr size_t kEntryNewFlagOffset = 30;

// AC_REFUSE_LOGIN
constexpr size_t kRefuseLength = 23;
constexpr size_t kRefuseLongLength = 26;
constexpr size_t kRefuseCodeOffset = 2;
constexpr size_t kRefuseDateOffset = 3;
constexpr size_t kRefuseLongDateOffset = 6;
constexpr size_t kRefuseDateSize = 20;

// Overwrites a buffer that held a secret so that the clear text does not stay
// behind on the stack.
void Wipe(std::array<uint8_t, kFieldSize24>& buffer) {
    // Writes through a volatile pointer may not be optimised away, as plain writes to a buffer
    // that is never read again could be.
    volatile uint8_t* bytes = buffer.data();
    for (size_t i = 0; i < buffer.size(); ++i) bytes[i] = 0;
}

// The 24-byte password field for the service type; false when the cipher
// has no key material.
bool PasswordField(std::string_view password, int32_t serviceType, uint8_t* out) {
    // Starts as all zeros, so a short password is padded; the text ends at its first zero byte,
    // and one longer than 24 bytes is cut. A password of exactly 24 bytes has no terminator.
    std::array<uint8_t, kFieldSize24> clear{};
    const size_t zero = password.find('\0');
    if (zero != std::string_view::npos) password = password.substr(0, zero);
    for (size_t i = 0; i < clear.size() && i < password.size(); ++i)
        clear[i] = static_cast<uint8_t>(password[i]);
    bool ok = true;
    if (serviceType == kServiceTypeFixedKeyBlock) {
        ok = EncryptFixedKeyBlock24(clear.data(), out);
    } else if (serviceType == kServiceTypeFixedAes) {
        ok = CAESEncryptFixed(clear.data(), out, kFieldSize24);
    } else {
        for (size_t i = 0; i < clear.size(); ++i) out[i] = clear[i];
    }
    // Runs whether or not the cipher succeeded; a failure path added above must not return before
    // it.
    Wipe(clear);
    return ok;
}

ServerEntry ReadServerEntry(const LoginPacketView& packet, size_t offset) {
    ServerEntry entry;
    entry.address = packet.U32(offset);
    entry.port = packet.U16(offset + kEntryPortOffset);
    entry.name = packet.Text(offset + kEntryNameOffset, kEntryNameSize);
    entry.userCount = packet.U16(offset + kEntryUserCountOffset);
    entry.state = packet.U16(offset + kEntryStateOffset);
    entry.newFlag = packet.U16(offset + kEntryNewFlagOffset);
    return entry;
}

}  // namespace

uint8_t LoginClientType(uint8_t clientType, int32_t serviceType, bool pcFlag) {
    // The sum is cut back to one byte: client type 3 becomes 13, while 250 would wrap to 4.
    if (serviceType == kServiceTypePcFlag && pcFlag)
        return static_cast<uint8_t>(clientType + kPcClientTypeOffset);
    return clientType;
}

std::optional<std::vector<uint8_t>> BuildLoginRequest(const LoginRequestFields& fields) {
    std::vector<uint8_t> packet = NewFixedPacket(kCaLogin, kLoginLength);
    WriteU32(packet, kLoginVersionOffset, fields.version);
    WriteFixedText(packet, kLoginAccountOffset, fields.account, kFieldSize24);
    if (!PasswordField(fields.password, fields.serviceType, packet.data() + kLoginPasswordOffset))
        return std::nullopt;
    packet[kLoginClientTypeOffset] = LoginClientType(fields.clientType, fields.serviceType, fields.pcFlag);
    return packet;
}

std::optional<std::vector<uint8_t>> BuildTokenLoginRequest(const TokenLoginRequestFields& fields) {
    std::string_view token = fields.token;
    const size_t zero = token.find('\0');
    if (zero != std::string_view::npos) token = token.substr(0, zero);
    if (token.size() > kMaxLoginTokenLength) return std::nullopt;

    // The extra byte stays 0 and terminates the token: a token of 10 bytes gives 92 + 10 + 1 = 103
    // bytes, the value written as the length.
    std::vector<uint8_t> packet(kTokenLoginTokenOffset + token.size() + 1, 0);
    WriteU16(packet, 0, kCaSsoLogin);
    WriteU16(packet, kTokenLoginLengthOffset, static_cast<uint16_t>(packet.size()));
    WriteU32(packet, kTokenLoginVersionOffset, fields.version);
    packet[kTokenLoginClientTypeOffset] =
        LoginClientType(fields.clientType, fields.serviceType, fields.pcFlag);
    WriteFixedText(packet, kTokenLoginAccountOffset, fields.account, kFieldSize24);
    WriteFixedText(packet, kTokenLoginTokenOffset, token, token.size());
    return packet;
}

std::string ServerEntry::AddressText() const { return PacketAddressText(address); }

std::optional<AcceptLogin> ParseAcceptLogin(const uint8_t* bytes, size_t size) {
    const std::optional<uint16_t> id = PeekPacketId(bytes, size);
    // An id that could not be read is an empty optional, which compares unequal to both constants,
    // so that case leaves here too and *id below has a value.
    if (id != kAcAcceptLogin && id != kAcAcceptLoginToken) return std::nullopt;
    const bool withToken = id == kAcAcceptLoginToken;
    const size_t header = withToken ? kAcceptTokenHeader : kAcceptPlainHeader;
    const size_t entrySize = withToken ? kServerEntrySizeToken : kServerEntrySizePlain;
    const std::optional<LoginPacketView> packet = LoginPacketView::Variable(bytes, size, *id, header);
    // The list must hold whole entries; a size equal to the header leaves 0 bytes, which passes
    // and gives an empty server list.
    if (!packet || (packet->Size() - header) % entrySize != 0) return std::nullopt;

    AcceptLogin accept;
    accept.loginCode1 = packet->U32(kAcceptLoginCode1Offset);
    accept.accountId = packet->U32(kAcceptAccountIdOffset);
    accept.loginCode2 = packet->U32(kAcceptLoginCode2Offset);
    accept.lastAddress = packet->U32(kAcceptLastAddressOffset);
    accept.lastLoginTime = packet->Text(kAcceptLastLoginTimeOffset, kAcceptLastLoginTimeSize);
    accept.sex = packet->U8(kAcceptSexOffset);
    if (withToken) {
        accept.hasWebToken = true;
        for (size_t i = 0; i < accept.webToken.size(); ++i)
            accept.webToken[i] = packet->U8(kAcceptWebTokenOffset + i);
        accept.microblogFlag = packet->U8(kAcceptMicroblogOffset);
    }
    // Steps by the entry size of this packet form, since ReadServerEntry reads the same first 32
    // bytes of an entry in both.
    for (size_t offset = header; offset < packet->Size(); offset += entrySize)
        accept.servers.push_back(ReadServerEntry(*packet, offset));
    return accept;
}

std::optional<RefuseLogin> ParseRefuseLogin(const uint8_t* bytes, size_t size) {
    const std::optional<uint16_t> id = PeekPacketId(bytes, size);
    if (id != kAcRefuseLogin && id != kAcRefuseLoginLong) return std::nullopt;
    const bool wide = id == kAcRefuseLoginLong;
    const std::optional<LoginPacketView> packet =
        LoginPacketView::Fixed(bytes, size, *id, wide ? kRefuseLongLength : kRefuseLength);
    if (!packet) return std::nullopt;
    RefuseLogin refusal;
    // The long form widens the code from one byte to four, which moves the date from offset 3 to
    // 6.
    refusal.code = wide ? packet->U32(kRefuseCodeOffset) : packet->U8(kRefuseCodeOffset);
    refusal.blockDate = packet->Text(wide ? kRefuseLongDateOffset : kRefuseDateOffset, kRefuseDateSize);
    return refusal;
}

std::string AccountRefusalText(const RefuseLogin& refusal, int32_t serviceType) {
    std::string text = DisconnectReasonText(refusal.code, serviceType);
    if (!refusal.blockDate.empty()) text += "\n" + refusal.blockDate;
    return text;
}

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterRecord.h"

// The packets of the character server: the requests of the character
// selection and the answers the client reads. The login codes are secrets of
// the session: the builders take them as arguments and never log them.

inline constexpr uint16_t kChEnter = 0x0065;
inline constexpr uint16_t kChSelectChar = 0x0066;
inline constexpr uint16_t kChDeleteChar = 0x0068;
inline constexpr uint16_t kChPing = 0x0187;
inline constexpr uint16_t kChMakeChar = 0x0A39;
inline constexpr uint16_t kChChangeName = 0x08FC;
inline constexpr uint16_t kHcAcceptEnter = 0x006B;
inline constexpr uint16_t kHcRefuseEnter = 0x006C;
inline constexpr uint16_t kHcAcceptMakeChar = 0x006D;
inline constexpr uint16_t kHcRefuseMakeChar = 0x006E;
inline constexpr uint16_t kHcAcceptDeleteChar = 0x006F;
inline constexpr uint16_t kHcRefuseDeleteChar = 0x0070;
inline constexpr uint16_t kHcNotifyZoneServer = 0x0071;
inline constexpr uint16_t kHcNotifyZoneServerDomain = 0x0AC5;
inline constexpr uint16_t kHcSecondPasswordLogin = 0x08B9;
inline constexpr uint16_t kHcChangeNameResult = 0x08FD;

// ---- requests ----

// CH_ENTER 0x0065 (17 bytes): the account id, both login codes of the
// account server's acceptance and the account's sex.
std::vector<uint8_t> BuildCharServerEnter(uint32_t accountId, uint32_t loginCode1, uint32_t loginCode2,
                                          uint8_t sex);

// CH_PING 0x0187 (6 bytes).
std::vector<uint8_t> BuildCharServerPing(uint32_t accountId);

// CH_SELECT_CHAR 0x0066 (3 bytes).
std::vector<uint8_t> BuildSelectCharacter(uint8_t slot);

// CH_MAKE_CHAR 0x0A39 (36 bytes) from the new-character record (its name,
// slot byte, hair colour, hair style and job) and the chosen sex.
std::vector<uint8_t> BuildMakeCharacter(const std::array<uint8_t, CharacterRecord::kSize>& newCharacter,
                                        uint8_t sex);

// CH_DELETE_CHAR 0x0068 (46 bytes): the e-mail text is cut to its 40-byte field.
std::vector<uint8_t> BuildDeleteCharacter(uint32_t characterId, std::string_view email);

// CH_CHANGE_NAME 0x08FC (30 bytes) from the pending name change: the 24-byte
// name up to its first zero (it need not have one), zero-padded.
std::vector<uint8_t> BuildChangeName(uint32_t characterId,
                                     const std::array<char, CharacterRecord::kNameSize>& name);

// ---- answers ----

// HC_ACCEPT_ENTER: the slot counts and the account's characters.
struct AcceptEnter {
    uint8_t slotCount = 0;
    uint8_t normalSlots = 0;
    uint8_t premiumSlots = 0;
    std::vector<CharacterRecord> characters;
};

// Parses 0x006B. Nothing when the id is another one, the packet is shorter
// than its 27-byte header, its length word is larger than the bytes given,
// or the bytes after the header are not whole 155-byte records.
std::optional<AcceptEnter> ParseAcceptEnter(const uint8_t* bytes, size_t size);

// A one-byte refusal code (HC_REFUSE_ENTER, HC_REFUSE_MAKECHAR, HC_REFUSE_DELETECHAR).
struct CharServerRefusal {
    uint8_t code = 0;
};

std::optional<CharServerRefusal> ParseRefuseEnter(const uint8_t* bytes, size_t size);
std::optional<CharServerRefusal> ParseRefuseMakeCharacter(const uint8_t* bytes, size_t size);
std::optional<CharServerRefusal> ParseRefuseDeleteCharacter(const uint8_t* bytes, size_t size);

// HC_SECOND_PASSWD_LOGIN 0x08B9. The seed and the value are secrets.
struct SecondPasswordLogin {
    uint32_t seed = 0;
    uint32_t value = 0;
    uint16_t stateCode = 0;
};

std::optional<SecondPasswordLogin> ParseSecondPasswordLogin(const uint8_t* bytes, size_t size);

// HC_NOTIFY_ZONESVR in either form: where the chosen character plays.
struct NotifyZoneServer {
    uint32_t characterId = 0;
    std::string mapName;   // with ".gat", at most 16 bytes
    uint32_t address = 0;  // as read from the packet (network order)
    uint16_t port = 0;
    std::string domain;  // 0x0AC5 only, at most 128 bytes

    std::string AddressText() const;
};

// Parses 0x0071 or 0x0AC5 (the id decides).
std::optional<NotifyZoneServer> ParseNotifyZoneServer(const uint8_t* bytes, size_t size);

// HC_ACCEPT_MAKECHAR 0x006D: the new character's record.
std::optional<CharacterRecord> ParseAcceptMakeCharacter(const uint8_t* bytes, size_t size);

// HC_ACCEPT_DELETECHAR 0x006F carries nothing but its id.
struct DeleteCharacterAccepted {};

std::optional<DeleteCharacterAccepted> ParseAcceptDeleteCharacter(const uint8_t* bytes, size_t size);

// HC_CHANGE_NAME_RESULT 0x08FD: 0 when the name was changed.
struct ChangeNameResult {
    uint32_t result = 0;
};

std::optional<ChangeNameResult> ParseChangeNameResult(const uint8_t* bytes, size_t size);

// ---- refusal texts ----

// HC_REFUSE_ENTER: the map server's disconnect-reason texts (DisconnectReasonText).
std::string CharServerRefusalText(uint8_t code, int32_t serviceType);
// HC_REFUSE_MAKECHAR, HC_REFUSE_DELETECHAR and a change-name result other
// than 0: message 3 followed by "(code)".
std::string MakeCharacterRefusalText(uint8_t code);
std::string DeleteCharacterRefusalText(uint8_t code);
std::string ChangeNameRefusalText(uint32_t result);

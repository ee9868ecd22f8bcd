#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The packets of the account server: the login requests the client sends and
// the acceptance or refusal it receives.
//
// The password, the launch token and the login codes are secrets of the
// session: these functions take them as arguments and never log them.

inline constexpr uint16_t kCaLogin = 0x0064;
inline constexpr uint16_t kCaSsoLogin = 0x0825;
inline constexpr uint16_t kAcAcceptLogin = 0x0069;
inline constexpr uint16_t kAcAcceptLoginToken = 0x0AC4;
inline constexpr uint16_t kAcRefuseLogin = 0x006A;
inline constexpr uint16_t kAcRefuseLoginLong = 0x083E;

// The client-type byte of the login requests: `clientType`, plus 10 when the
// command line has the "pc" flag on service type 5.
uint8_t LoginClientType(uint8_t clientType, int32_t serviceType, bool pcFlag);

// What the account-name login request carries.
struct LoginRequestFields {
    uint32_t version = 0;       // the client-info file's version
    std::string_view account;   // cut to 24 bytes
    std::string_view password;  // cut to 24 bytes; secret
    int32_t serviceType = 0;    // chooses the password cipher
    uint8_t clientType = 0;
    bool pcFlag = false;
};

// CA_LOGIN 0x0064. The 24-byte password field is EncryptFixedKeyBlock24 of
// the zero-padded password on service type 4, CAESEncryptFixed(24) on
// service type 7, and the zero-padded password itself otherwise. Nothing
// when the cipher's key material is not configured (the cipher has shown its
// error box then).
std::optional<std::vector<uint8_t>> BuildLoginRequest(const LoginRequestFields& fields);

// What the launch-token login request carries.
struct TokenLoginRequestFields {
    uint32_t version = 0;
    std::string_view account;  // cut to 24 bytes
    std::string_view token;    // secret; up to its first zero
    int32_t serviceType = 0;
    uint8_t clientType = 0;
    bool pcFlag = false;
};

// The longest launch token CA_SSO_LOGIN carries (its field holds 499 bytes
// with the terminating zero).
inline constexpr size_t kMaxLoginTokenLength = 498;

// CA_SSO_LOGIN 0x0825: password, MAC and address fields zero, the token and
// its zero at the end. Nothing when the token is longer than
// kMaxLoginTokenLength (a cut token could never be accepted).
std::optional<std::vector<uint8_t>> BuildTokenLoginRequest(const TokenLoginRequestFields& fields);

// One world of the account server's list.
struct ServerEntry {
    uint32_t address = 0;  // as read from the packet (network order)
    uint16_t port = 0;
    std::string name;  // at most 20 bytes
    uint16_t userCount = 0;
    uint16_t state = 0;
    uint16_t newFlag = 0;

    // The address as dotted text.
    std::string AddressText() const;
};

// AC_ACCEPT_LOGIN in either form.
struct AcceptLogin {
    uint32_t loginCode1 = 0;  // secret
    uint32_t accountId = 0;
    uint32_t loginCode2 = 0;  // secret
    uint32_t lastAddress = 0;
    std::string lastLoginTime;           // at most 26 bytes
    uint8_t sex = 0;                     // 0 female, 1 male
    bool hasWebToken = false;            // 0x0AC4 only
    std::array<uint8_t, 16> webToken{};  // secret
    uint8_t microblogFlag = 0;
    std::vector<ServerEntry> servers;
};

inline constexpr size_t kServerEntrySizePlain = 32;
inline constexpr size_t kServerEntrySizeToken = 160;

// Parses 0x0069 or 0x0AC4 (the id decides). Nothing when the id is another
// one, the packet is shorter than its minimum, its length word is larger than
// the bytes given, or the entries after the header do not fill whole entries.
std::optional<AcceptLogin> ParseAcceptLogin(const uint8_t* bytes, size_t size);

// AC_REFUSE_LOGIN in either form.
struct RefuseLogin {
    uint32_t code = 0;
    std::string blockDate;  // at most 20 bytes
};

// Parses 0x006A or 0x083E (the id decides).
std::optional<RefuseLogin> ParseRefuseLogin(const uint8_t* bytes, size_t size);

// The text of the box that shows an account-server refusal: the map server's
// disconnect-reason text of the code (DisconnectReasonText), and on a line of
// its own the block date when the refusal carries one.
std::string AccountRefusalText(const RefuseLogin& refusal, int32_t serviceType);

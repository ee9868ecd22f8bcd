#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The map server's entry: the login request after the connect, its
// acceptance, and the reason the server gives when it closes the connection.

inline constexpr uint16_t kMapServerEnter = 0x0436;
inline constexpr uint16_t kMapAccountId = 0x0283;
inline constexpr uint16_t kMapAccept = 0x0073;
inline constexpr uint16_t kMapAcceptNameStyle = 0x02EB;
inline constexpr uint16_t kMapDisconnectReason = 0x0081;

// 0x0436 (19 bytes): account id, character id, login code 1 of the account
// server's acceptance (a secret: taken as an argument, never logged), the
// current time in ms and the sex.
std::vector<uint8_t> BuildMapServerEnter(uint32_t accountId, uint32_t characterId, uint32_t loginCode,
                                         uint32_t timeMs, uint8_t sex);

// 0x0283: the account id, which the client reads and ignores.
struct MapAccountId {
    uint32_t accountId = 0;
};

std::optional<MapAccountId> ParseMapAccountId(const uint8_t* bytes, size_t size);

// 0x0073 or 0x02EB: the map server took the character. The entry cell and
// facing come from the 3-byte packed position.
struct MapAccept {
    uint32_t serverTick = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0;
    // 0x02EB only.
    std::optional<uint8_t> nameStyle;
};

// Parses 0x0073 or 0x02EB (the id decides).
std::optional<MapAccept> ParseMapAccept(const uint8_t* bytes, size_t size);

// 0x0081: why the server closes the connection.
struct DisconnectReason {
    uint8_t code = 0;
};

std::optional<DisconnectReason> ParseDisconnectReason(const uint8_t* bytes, size_t size);

// The box text of a disconnect reason: the message of the code's table entry
// followed by "(code)", message 3 with that suffix for codes outside the
// table; code 15 has its text only on service type 4, and an empty text
// becomes message 1816.
std::string DisconnectReasonText(uint32_t code, int32_t serviceType);

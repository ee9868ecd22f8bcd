// The parsers of the account server's, character server's and map server's
// answers during login.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "mode/packets/AccountServerPackets.h"
#include "mode/packets/CharServerPackets.h"
#include "mode/packets/MapEnterPackets.h"
#include "platform/ByteStream.h"

namespace fuzz {

namespace {

// Writes exactly `size` bytes: longer text is cut, shorter text is filled up with zeros. "World"
// in a field of 20 gives five letters and 15 zeros, while text of exactly `size` bytes gets no
// terminator.
void Text(platform::ByteWriter& writer, const std::string& text, size_t size) {
    for (size_t i = 0; i < size; ++i) writer.U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// A variable packet: the id, its length word, then `body`.
Bytes Variable(uint16_t id, const Bytes& body) {
    platform::ByteWriter writer;
    writer.U16(id);
    // The length word counts the id and itself besides the body, hence the 4. It holds 16 bits, so
    // a body must stay at or below 65531 bytes.
    writer.U16(static_cast<uint16_t>(body.size() + 4));
    writer.Append(body);
    return writer.Bytes();
}

// The part before the worlds is 43 bytes, or 60 with the token fields. A world entry is 32 bytes,
// or 160 with them. With the four bytes from Variable the worlds start at 47 or 64, the two header
// sizes that ParseLoginPackets uses.
Bytes AcceptLoginBody(bool withToken, int servers) {
    platform::ByteWriter writer;
    writer.U32(0x11223344);
    writer.U32(1000);
    writer.U32(0x55667788);
    writer.U32(0x0100007F);
    Text(writer, "2026-12-13 17:00:00", 26);
    writer.U8(1);
    if (withToken) {
        writer.Zeros(16);
        writer.U8(1);
    }
    for (int i = 0; i < servers; ++i) {
        writer.U32(0x0100007F);
        writer.U16(static_cast<uint16_t>(5000 + i));
        Text(writer, "World", 20);
        writer.U16(10);
        writer.U16(0);
        writer.U16(0);
        if (withToken) writer.Zeros(128);
    }
    return writer.Bytes();
}

// 23 bytes come before the characters, which makes 27 with the id and length word;
// ParseLoginPackets counts from the same 27. Ids and slots both follow `i`, so no two records
// share either.
Bytes AcceptEnterBody(int characters) {
    platform::ByteWriter writer;
    writer.U8(9);
    writer.U8(9);
    writer.U8(0);
    writer.Zeros(20);
    for (int i = 0; i < characters; ++i) {
        CharacterRecord record;
        record.SetU32(CharacterRecord::kCharacterIdOffset, static_cast<uint32_t>(150000 + i));
        record.SetName("Hero");
        record.SetU8(CharacterRecord::kSlotOffset, static_cast<uint8_t>(i));
        writer.Append(Bytes(record.bytes.begin(), record.bytes.end()));
    }
    return writer.Bytes();
}

// A packet without a length word: the id, low byte first, then `fill` up to `length`. The id is
// written unconditionally, so `length` must be at least 2.
Bytes Fixed(uint16_t id, size_t length, uint8_t fill) {
    Bytes bytes(length, fill);
    bytes[0] = static_cast<uint8_t>(id);
    bytes[1] = static_cast<uint8_t>(id >> 8);
    return bytes;
}

// A nonzero fill leaves the text fields of a packet without a terminator, so the parsers have to
// stop at the field's end.
std::vector<Bytes> LoginPacketSeeds() {
    return {
        Variable(kAcAcceptLogin, AcceptLoginBody(false, 2)),
        Variable(kAcAcceptLoginToken, AcceptLoginBody(true, 1)),
        Fixed(kAcRefuseLogin, 23, 0x31),
        Fixed(kAcRefuseLoginLong, 26, 0x32),
        Variable(kHcAcceptEnter, AcceptEnterBody(2)),
        Fixed(kHcRefuseEnter, 3, 1),
        Fixed(kHcSecondPasswordLogin, 12, 0),
        Fixed(kHcNotifyZoneServer, 28, 0x41),
        Fixed(kHcNotifyZoneServerDomain, 156, 0x42),
        Fixed(kHcAcceptMakeChar, 157, 0x43),
        Fixed(kHcRefuseMakeChar, 3, 2),
        Fixed(kHcAcceptDeleteChar, 2, 0),
        Fixed(kHcRefuseDeleteChar, 3, 3),
        Fixed(kHcChangeNameResult, 6, 0),
        Fixed(kMapAccountId, 6, 0),
        Fixed(kMapAccept, 11, 0x1F),
        Fixed(kMapAcceptNameStyle, 13, 0x26),
        Fixed(kMapDisconnectReason, 3, 15),
    };
}

// Aborts rather than returning false, because false means an input that was merely refused.
[[noreturn]] void FailLoginPacket(const char* what) {
    std::fprintf(stderr, "login packets: %s\n", what);
    std::abort();
}

// Unlike assert, this check stays in builds that define NDEBUG.
void Require(bool condition, const char* what) {
    if (!condition) FailLoginPacket(what);
}

// Feeds the bytes to every parser; only the one of the packet's id may take
// them, and nothing it answers may come from beyond the bytes given.
bool ParseLoginPackets(const Bytes& bytes) {
    // Empty input goes to the parsers as a null pointer with size 0, whatever data() of an empty
    // vector would give.
    const uint8_t* data = bytes.empty() ? nullptr : bytes.data();
    const size_t size = bytes.size();
    int accepted = 0;
    if (const auto accept = ParseAcceptLogin(data, size)) {
        const size_t entry = accept->hasWebToken ? kServerEntrySizeToken : kServerEntrySizePlain;
        const size_t header = accept->hasWebToken ? 64 : 47;
        // Trailing bytes are allowed, missing ones are not. By the layout of the seeds, two plain
        // worlds need 47 + 2 * 32 = 111 bytes.
        Require(header + accept->servers.size() * entry <= size, "more worlds than bytes");
        Require(accept->lastLoginTime.size() <= 26, "last login time beyond its field");
        for (const ServerEntry& server : accept->servers)
            Require(server.name.size() <= 20, "name beyond its field");
        ++accepted;
    }
    if (const auto refusal = ParseRefuseLogin(data, size)) {
        Require(refusal->blockDate.size() <= 20, "block date beyond its field");
        ++accepted;
    }
    if (const auto enter = ParseAcceptEnter(data, size)) {
        Require(27 + enter->characters.size() * CharacterRecord::kSize <= size, "more characters than bytes");
        ++accepted;
    }
    if (const auto zone = ParseNotifyZoneServer(data, size)) {
        // The limits are inclusive, since text may fill its field with no zero at the end. The two
        // zone seeds differ by 128 bytes, the same as the limit of the domain.
        Require(zone->mapName.size() <= 16 && zone->domain.size() <= 128, "zone text beyond its field");
        ++accepted;
    }
    // has_value() adds 0 or 1, so the sum counts the parsers that took the packet.
    accepted += ParseRefuseEnter(data, size).has_value();
    accepted += ParseRefuseMakeCharacter(data, size).has_value();
    accepted += ParseRefuseDeleteCharacter(data, size).has_value();
    accepted += ParseSecondPasswordLogin(data, size).has_value();
    accepted += ParseAcceptMakeCharacter(data, size).has_value();
    accepted += ParseAcceptDeleteCharacter(data, size).has_value();
    accepted += ParseChangeNameResult(data, size).has_value();
    accepted += ParseMapAccountId(data, size).has_value();
    if (const auto map = ParseMapAccept(data, size)) {
        // Ten bits for x and for y and four for the direction, so 1023 and 15 are the highest
        // values.
        Require(map->x >= 0 && map->x < 1024 && map->y >= 0 && map->y < 1024 && map->direction < 16,
                "position out of its bits");
        ++accepted;
    }
    accepted += ParseDisconnectReason(data, size).has_value();
    // Zero is an ordinary refusal; two or more means that the parsers do not tell the ids apart.
    Require(accepted <= 1, "one packet taken by two parsers");
    return accepted == 1;
}

}  // namespace

// The parsers share one target because the check for a packet taken twice needs the same bytes
// offered to all of them.
std::vector<FuzzTarget> LoginPacketTargets() {
    return {
        {"login packets", LoginPacketSeeds, ParseLoginPackets},
    };
}

}  // namespace fuzz

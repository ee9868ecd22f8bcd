/*
 * Compares char-server requests with bytes written out by hand, and feeds hand-made answers to the
 * parsers. The request test is one table: each row holds the built bytes, the expected bytes and a
 * packet id, and the id then looks up the length in CPacketLengthTable, so builder, literal and
 * table have to agree. The answer tests go the other way: a packet is laid out, a parser returns
 * an optional, and its fields are read after the test has asserted that it holds a value. False
 * length words and foreign ids must give an empty optional.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LoginPacketTestSupport.h"
#include "mode/packets/CharServerPackets.h"
#include "net/CPacketLengthTable.h"

namespace {

using logintest::Bytes;
using logintest::Field;
using logintest::Hex;
using logintest::Join;

// The table's signed length is cast so that it compares with a vector's size() without mixing
// signedness.
size_t TableLength(uint16_t id) {
    return static_cast<size_t>(CPacketLengthTable::GetInstance().MinLength(id));
}

// Cuts the name at the array's size and leaves the rest zero. A name as long as the array
// therefore has no zero after it, which the full-width rename case relies on.
std::array<char, CharacterRecord::kNameSize> NameArray(std::string_view name) {
    std::array<char, CharacterRecord::kNameSize> array{};
    for (size_t i = 0; i < array.size() && i < name.size(); ++i) array[i] = name[i];
    return array;
}

// A new-character record: every byte 0xCC except the fields the make request reads.
std::array<uint8_t, CharacterRecord::kSize> NewCharacter(std::string_view nameBytes) {
    CharacterRecord record;
    // The filler makes a wrong offset visible: a byte copied from anywhere but the fields set
    // below would show up as cc in the request.
    record.bytes.fill(0xCC);
    // The view's own length decides what is copied, not the first zero, so "Newbie\0XYZ" puts XYZ
    // into the record behind the zero. That gives the builder something it has to leave out.
    for (size_t i = 0; i < CharacterRecord::kNameSize; ++i)
        record.bytes[CharacterRecord::kNameOffset + i] =
            i < nameBytes.size() ? static_cast<uint8_t>(nameBytes[i]) : 0;
    record.SetU8(CharacterRecord::kSlotOffset, 2);
    record.SetU16(CharacterRecord::kHairColourOffset, 5);
    record.SetU16(CharacterRecord::kHeadOffset, 3);
    // The two bytes differ, so the expected 02 01 in the request also proves the low byte goes
    // first.
    record.SetU16(CharacterRecord::kJobOffset, 0x0102);
    return record.bytes;
}

TEST(CharServerRequestTest, BuildsEachRequest) {
    // 24 letters, exactly the name field's width, so the field ends without a terminating zero.
    const std::string fullName = "ABCDEFGHIJKLMNOPQRSTUVWX";
    // Numbers in the expected bytes are little-endian: 1000 is 0x3E8 and appears as e8 03 00 00,
    // and 77 appears as 4d 00 00 00. Text fields have a fixed width, given as the second argument
    // of Field.
    const struct {
        const char* what;
        uint16_t id;
        Bytes built;
        Bytes expected;
    } cases[] = {
        {"enter", kChEnter, BuildCharServerEnter(1000, 0x44332211, 0x88776655, 1),
         Hex("6500 e8030000 11223344 55667788 0000 01")},
        {"ping", kChPing, BuildCharServerPing(1000), Hex("8701 e8030000")},
        {"select", kChSelectChar, BuildSelectCharacter(4), Hex("6600 04")},
        {"make", kChMakeChar, BuildMakeCharacter(NewCharacter("Newbie"), 0),
         Join({Hex("390a"), Field("Newbie", 24), Hex("02 0500 0300 0201 0000 00")})},
        {"make, bytes after the name's zero are not sent", kChMakeChar,
         BuildMakeCharacter(NewCharacter(std::string("Newbie\0XYZ", 10)), 1),
         Join({Hex("390a"), Field("Newbie", 24), Hex("02 0500 0300 0201 0000 01")})},
        {"make, name fills its field", kChMakeChar, BuildMakeCharacter(NewCharacter(fullName), 1),
         Join({Hex("390a"), Field(fullName, 24), Hex("02 0500 0300 0201 0000 01")})},
        {"delete", kChDeleteChar, BuildDeleteCharacter(77, "me@example.org"),
         Join({Hex("6800 4d000000"), Field("me@example.org", 40)})},
        {"delete, e-mail cut to its field", kChDeleteChar, BuildDeleteCharacter(77, std::string(50, 'e')),
         Join({Hex("6800 4d000000"), Field(std::string(40, 'e'), 40)})},
        {"rename", kChChangeName, BuildChangeName(77, NameArray("Renamed")),
         Join({Hex("fc08 4d000000"), Field("Renamed", 24)})},
        {"rename, name fills its field", kChChangeName, BuildChangeName(77, NameArray(fullName)),
         Join({Hex("fc08 4d000000"), Field(fullName, 24)})},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.built, row.expected);
        // Checks the length against the table as well, since a literal with the same mistake as
        // its builder would pass the comparison above.
        EXPECT_EQ(row.built.size(), TableLength(row.id));
    }
}

// ---- answers ----

CharacterRecord TestRecord(uint32_t id, std::string_view name, uint8_t slot) {
    // Sets the fields that the answer tests read back. Level and sex are the same for every
    // record; id, name and slot tell the records apart.
    CharacterRecord record;
    record.SetU32(CharacterRecord::kCharacterIdOffset, id);
    record.SetName(std::string(name));
    record.SetU8(CharacterRecord::kSlotOffset, slot);
    record.SetU16(CharacterRecord::kBaseLevelOffset, 99);
    record.SetU8(CharacterRecord::kSexOffset, 1);
    return record;
}

// Turns the fixed-size array into a vector, so that Join can take a record like any other piece of
// a packet.
Bytes RecordBytes(const CharacterRecord& record) { return Bytes(record.bytes.begin(), record.bytes.end()); }

// Two characters; the second one's name fills its field.
Bytes AcceptEnterPacket() {
    // The length word 51 01 is 0x0151, or 337: 27 bytes before the records (id, length, three slot
    // bytes, 20 zeros) and 155 for each of two records. It is a literal, so it must be changed by
    // hand if the number of records changes.
    return Join({Hex("6b00 5101 09 06 03"), Bytes(20, 0), RecordBytes(TestRecord(150001, "First", 0)),
                 RecordBytes(TestRecord(150002, "ABCDEFGHIJKLMNOPQRSTUVWX", 4))});
}

TEST(AcceptEnterTest, ParsesSlotsAndCharacters) {
    const Bytes packet = AcceptEnterPacket();
    const std::optional<AcceptEnter> accept = ParseAcceptEnter(packet.data(), packet.size());
    ASSERT_TRUE(accept.has_value());
    EXPECT_EQ(accept->slotCount, 9);
    EXPECT_EQ(accept->normalSlots, 6);
    EXPECT_EQ(accept->premiumSlots, 3);
    // Stops the test here on a wrong count, because the lines below index both elements.
    ASSERT_EQ(accept->characters.size(), 2u);
    EXPECT_EQ(accept->characters[0].CharacterId(), 150001u);
    EXPECT_EQ(accept->characters[0].Name(), "First");
    EXPECT_EQ(accept->characters[0].BaseLevel(), 99);
    EXPECT_EQ(accept->characters[1].CharacterId(), 150002u);
    // No zero ends this name, so the reader has to stop at the field's width instead of running on
    // into the next field.
    EXPECT_EQ(accept->characters[1].Name(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(accept->characters[1].Slot(), 4);
    EXPECT_EQ(accept->characters[1].U8(CharacterRecord::kSexOffset), 1);
}

TEST(AcceptEnterTest, LengthWordMustHoldWholeRecords) {
    const Bytes whole = AcceptEnterPacket();
    // Tries every length word from 0 to 337 while the buffer keeps its full size, so the word
    // alone decides the outcome.
    for (size_t length = 0; length <= whole.size(); ++length) {
        Bytes packet = whole;
        // Low byte first: 337 is stored as 0x51, 0x01.
        packet[2] = static_cast<uint8_t>(length);
        packet[3] = static_cast<uint8_t>(length >> 8);
        const std::optional<AcceptEnter> accept = ParseAcceptEnter(packet.data(), packet.size());
        // True for 27, 182 and 337, which stand for no, one and two records. The test for 27 must
        // come first: the subtraction is unsigned and would wrap for smaller lengths.
        const bool fits = length >= 27 && (length - 27) % CharacterRecord::kSize == 0;
        // An assertion rather than an expectation, because the block below dereferences the
        // optional whenever fits is true.
        ASSERT_EQ(accept.has_value(), fits) << "length word " << length;
        if (fits) {
            EXPECT_EQ(accept->characters.size(), (length - 27) / CharacterRecord::kSize);
        }
    }
}

TEST(AcceptEnterTest, RefusesWhatThePacketCannotHold) {
    const Bytes packet = AcceptEnterPacket();
    logintest::ExpectOnlyWholePacketAccepted(packet, ParseAcceptEnter);
    // Each word claims more bytes than the buffer has. The second, 492, would be a whole number of
    // records (three), so only a comparison with the buffer size can refuse it. The casts give the
    // braced list a single element type.
    for (uint32_t length : {static_cast<uint32_t>(packet.size() + 1),
                            static_cast<uint32_t>(packet.size() + CharacterRecord::kSize), 0xFFFFu}) {
        Bytes longer = packet;
        longer[2] = static_cast<uint8_t>(length);
        longer[3] = static_cast<uint8_t>(length >> 8);
        EXPECT_FALSE(ParseAcceptEnter(longer.data(), longer.size()).has_value()) << length;
    }
    // Bytes beyond the length word belong to the next packet.
    const Bytes followed = Join({packet, RecordBytes(TestRecord(3, "Third", 5))});
    // The buffer has 492 bytes but its length word still says 337, so the third record must not be
    // counted.
    const std::optional<AcceptEnter> accept = ParseAcceptEnter(followed.data(), followed.size());
    ASSERT_TRUE(accept.has_value());
    EXPECT_EQ(accept->characters.size(), 2u);
}

using CodeParser = std::function<std::optional<CharServerRefusal>(const uint8_t*, size_t)>;

TEST(CharServerAnswerTest, ParsesTheOneByteRefusals) {
    const struct {
        const char* what;
        CodeParser parse;
        uint16_t id;
    } parsers[] = {
        {"enter", ParseRefuseEnter, kHcRefuseEnter},
        {"make", ParseRefuseMakeCharacter, kHcRefuseMakeChar},
        {"delete", ParseRefuseDeleteCharacter, kHcRefuseDeleteChar},
    };
    // Runs each parser on the packets of all three. They have the same three-byte shape and differ
    // in the id alone, so a parser that skipped the id check would accept the other two.
    for (const auto& parser : parsers) {
        SCOPED_TRACE(parser.what);
        for (const auto& other : parsers) {
            // The id goes in low byte first, followed by the refusal code 7.
            const Bytes packet = {static_cast<uint8_t>(other.id), static_cast<uint8_t>(other.id >> 8), 0x07};
            const std::optional<CharServerRefusal> refusal = parser.parse(packet.data(), packet.size());
            ASSERT_EQ(refusal.has_value(), other.id == parser.id) << other.what;
            if (refusal) {
                EXPECT_EQ(refusal->code, 7);
            }
            // Only the parser's own packet is useful here, as the others are refused at full
            // length already.
            if (other.id == parser.id) {
                logintest::ExpectOnlyWholePacketAccepted(packet, parser.parse);
            }
        }
    }
}

TEST(CharServerAnswerTest, ParsesTheSecondPasswordAnnouncement) {
    // Id, two 32-bit words and a 16-bit state code, 12 bytes in all. The seed's bytes 78 56 34 12
    // must read back as 0x12345678.
    const Bytes packet = Hex("b908 78563412 e8030000 0400");
    const std::optional<SecondPasswordLogin> login = ParseSecondPasswordLogin(packet.data(), packet.size());
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->seed, 0x12345678u);
    EXPECT_EQ(login->value, 1000u);
    EXPECT_EQ(login->stateCode, 4);
    logintest::ExpectOnlyWholePacketAccepted(packet, ParseSecondPasswordLogin);
}

TEST(CharServerAnswerTest, ParsesBothZoneServerForms) {
    // The two forms share their first 28 bytes apart from the id; the domain form adds a 128-byte
    // text. The plain form must leave the domain empty.
    const struct {
        const char* what;
        Bytes packet;
        std::string map;
        std::string domain;
    } cases[] = {
        {"plain", Join({Hex("7100 4d000000"), Field("testfield.gat", 16), Hex("7f000001 1e14")}),
         "testfield.gat", ""},
        {"map name fills its field",
         Join({Hex("7100 4d000000"), Field("abcdefghijkl.gat", 16), Hex("7f000001 1e14")}),
         "abcdefghijkl.gat", ""},
        {"domain",
         Join({Hex("c50a 4d000000"), Field("testfield.gat", 16), Hex("7f000001 1e14"),
               Field("map.example.org", 128)}),
         "testfield.gat", "map.example.org"},
        {"domain fills its field",
         Join({Hex("c50a 4d000000"), Field("testfield.gat", 16), Hex("7f000001 1e14"),
               Field(std::string(128, 'd'), 128)}),
         "testfield.gat", std::string(128, 'd')},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // A following byte shows that no text runs past its field or the packet.
        const Bytes followed = Join({row.packet, Hex("58")});
        const std::optional<NotifyZoneServer> zone = ParseNotifyZoneServer(followed.data(), followed.size());
        ASSERT_TRUE(zone.has_value());
        EXPECT_EQ(zone->characterId, 77u);
        EXPECT_EQ(zone->mapName, row.map);
        // The four address bytes 7f 00 00 01 are shown in the order they arrive, unlike the port,
        // whose bytes 1e 14 mean 0x141E, or 5150.
        EXPECT_EQ(zone->AddressText(), "127.0.0.1");
        EXPECT_EQ(zone->port, 5150);
        EXPECT_EQ(zone->domain, row.domain);
        logintest::ExpectOnlyWholePacketAccepted(row.packet, ParseNotifyZoneServer);
        // The id is put together from the packet's own first two bytes, so each form is measured
        // against its own table row: 28 bytes for the plain one, 156 with a domain.
        EXPECT_EQ(row.packet.size(),
                  TableLength(static_cast<uint16_t>(row.packet[0] | (row.packet[1] << 8))));
    }
}

TEST(CharServerAnswerTest, ParsesTheMadeCharacter) {
    // The record follows the two id bytes directly; there is no length word, unlike the character
    // list.
    const Bytes packet = Join({Hex("6d00"), RecordBytes(TestRecord(150003, "Newbie", 2))});
    const std::optional<CharacterRecord> record = ParseAcceptMakeCharacter(packet.data(), packet.size());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->CharacterId(), 150003u);
    EXPECT_EQ(record->Name(), "Newbie");
    EXPECT_EQ(record->Slot(), 2);
    logintest::ExpectOnlyWholePacketAccepted(packet, ParseAcceptMakeCharacter);
}

TEST(CharServerAnswerTest, ParsesDeletionAndRenameAnswers) {
    // This answer is nothing but its id, so the optional's having a value is the whole result.
    const Bytes deleted = Hex("6f00");
    EXPECT_TRUE(ParseAcceptDeleteCharacter(deleted.data(), deleted.size()).has_value());
    logintest::ExpectOnlyWholePacketAccepted(deleted, ParseAcceptDeleteCharacter);
    // Same length, different id: the size alone must not be enough.
    const Bytes otherId = Hex("7000");
    EXPECT_FALSE(ParseAcceptDeleteCharacter(otherId.data(), otherId.size()).has_value());

    // The last value has four different bytes, so a result read too narrow or in the wrong order
    // cannot match.
    for (uint32_t result : {0u, 3u, 0x01020304u}) {
        const Bytes packet = {0xfd,
                              0x08,
                              static_cast<uint8_t>(result),
                              static_cast<uint8_t>(result >> 8),
                              static_cast<uint8_t>(result >> 16),
                              static_cast<uint8_t>(result >> 24)};
        const std::optional<ChangeNameResult> answer = ParseChangeNameResult(packet.data(), packet.size());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->result, result);
        logintest::ExpectOnlyWholePacketAccepted(packet, ParseChangeNameResult);
    }
}

using CharServerRefusalTextTest = logintest::MessageTableTest;

TEST_F(CharServerRefusalTextTest, GivesEachRefusalItsText) {
    // The character server's refusal shares the disconnect-reason texts.
    EXPECT_EQ(CharServerRefusalText(0, 0), "m3(0)");
    // Code 1 selects another message than code 0, and both show the code in brackets. Code 15
    // below gives a text without it.
    EXPECT_EQ(CharServerRefusalText(1, 0), "m4(1)");
    EXPECT_EQ(CharServerRefusalText(15, 0), "m1816");
    // The others have no texts of their own.
    EXPECT_EQ(MakeCharacterRefusalText(1), "m3(1)");
    // 255 is the largest code a one-byte refusal can carry; it has to print as 255 and not as a
    // negative number.
    EXPECT_EQ(MakeCharacterRefusalText(255), "m3(255)");
    EXPECT_EQ(DeleteCharacterRefusalText(2), "m3(2)");
    // 0x01020304 is 16909060 in decimal, so the full 32-bit result reaches the text.
    EXPECT_EQ(ChangeNameRefusalText(0x01020304), "m3(16909060)");
}

}  // namespace

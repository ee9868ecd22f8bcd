/*
 * Checks the bytes built for the map server login and the parsing of the account id, acceptance
 * and disconnect packets. Packets are spelled in hex with numbers low byte first. Each parser is
 * also run over every cut-off prefix of a good packet, so one that accepts a short packet fails.
 * The message lookup uses a table that names each message by its number, so the expected text
 * shows which one was picked.
 */
#include <gtest/gtest.h>

#include <string>

#include "LoginPacketTestSupport.h"
#include "mode/packets/MapEnterPackets.h"
#include "net/CPacketLengthTable.h"

namespace {

using logintest::Bytes;
using logintest::Hex;

TEST(MapEnterTest, BuildsTheMapServerLogin) {
    const Bytes packet = BuildMapServerEnter(1000, 77, 0x44332211, 0x0000ABCD, 1);
    // The id 0x0436 leads as 36 04, then come four 4-byte numbers and one byte, 19 in all; 1000 is
    // 0x3E8 and so reads e8030000.
    EXPECT_EQ(packet, Hex("3604 e8030000 4d000000 11223344 cdab0000 01"));
    EXPECT_EQ(packet.size(),
              static_cast<size_t>(CPacketLengthTable::GetInstance().MinLength(kMapServerEnter)));
}

TEST(MapEnterTest, ParsesTheAccountId) {
    const Bytes packet = Hex("8302 e8030000");
    const std::optional<MapAccountId> id = ParseMapAccountId(packet.data(), packet.size());
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->accountId, 1000u);
    logintest::ExpectOnlyWholePacketAccepted(packet, ParseMapAccountId);
}

TEST(MapEnterTest, ParsesBothAcceptances) {
    // Three bytes pack x in 10 bits, y in 10 and the direction in 4, high bits first: 1f4526
    // splits into 0001111101 (125), 0001010010 (82) and 0110 (6). The 0x02EB form has one more
    // field, the name style.
    const struct {
        const char* what;
        Bytes packet;
        int32_t x, y, direction;
        std::optional<uint8_t> nameStyle;
    } cases[] = {
        {"plain", Hex("7300 78563412 1f4526 0000"), 125, 82, 6, std::nullopt},
        {"name style", Hex("eb02 78563412 1f4526 0000 02 00"), 125, 82, 6, 2},
        {"largest cell", Hex("eb02 78563412 ffffff 0000 ff 00"), 1023, 1023, 15, 255},
        {"cell 0", Hex("7300 78563412 000000 0000"), 0, 0, 0, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::optional<MapAccept> accept = ParseMapAccept(row.packet.data(), row.packet.size());
        ASSERT_TRUE(accept.has_value());
        EXPECT_EQ(accept->serverTick, 0x12345678u);
        EXPECT_EQ(accept->x, row.x);
        EXPECT_EQ(accept->y, row.y);
        EXPECT_EQ(accept->direction, row.direction);
        EXPECT_EQ(accept->nameStyle, row.nameStyle);
        logintest::ExpectOnlyWholePacketAccepted(row.packet, ParseMapAccept);
    }
    // The length and body are those of a good 0x0073 packet, so the refusal must come from the id.
    const Bytes otherId = Hex("8100 78563412 1f4526 0000");
    EXPECT_FALSE(ParseMapAccept(otherId.data(), otherId.size()).has_value());
}

TEST(MapEnterTest, ParsesTheDisconnectReason) {
    const Bytes packet = Hex("8100 0f");
    const std::optional<DisconnectReason> reason = ParseDisconnectReason(packet.data(), packet.size());
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(reason->code, 15);
    logintest::ExpectOnlyWholePacketAccepted(packet, ParseDisconnectReason);
    const Bytes otherId = Hex("6c00 0f");
    EXPECT_FALSE(ParseDisconnectReason(otherId.data(), otherId.size()).has_value());
}

using DisconnectReasonTextTest = logintest::MessageTableTest;

TEST_F(DisconnectReasonTextTest, EachCodeGetsItsMessageAndTheCode) {
    // Codes without a message of their own, such as 6 or 1000, fall back to message 3. Code 15
    // depends on the service type: 4 gives message 579, while 0 and 7 give 1816 without the code
    // appended.
    const struct {
        uint32_t code;
        int32_t serviceType;
        const char* text;
    } cases[] = {
        {0, 0, "m3(0)"},     {1, 0, "m4(1)"},        {2, 0, "m5(2)"},        {3, 0, "m241(3)"},
        {4, 0, "m264(4)"},   {5, 0, "m305(5)"},      {6, 0, "m3(6)"},        {7, 0, "m3(7)"},
        {9, 0, "m529(9)"},   {10, 0, "m530(10)"},    {15, 4, "m579(15)"},    {15, 0, "m1816"},
        {15, 7, "m1816"},    {110, 0, "m1589(110)"}, {113, 0, "m2021(113)"}, {115, 0, "m2347(115)"},
        {255, 0, "m3(255)"}, {1000, 4, "m3(1000)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(DisconnectReasonText(row.code, row.serviceType), row.text);
    }
}

}  // namespace

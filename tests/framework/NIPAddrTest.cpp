/*
 * Checks the conversion between IPv4 text and 32-bit values, the test for private ranges and the
 * choice of a local address. Addresses travel as network-order values, so the expected numbers are
 * built with a helper that puts the first part in the lowest byte. Parsing feeds the other tests,
 * while the local address choice is tested with given lists first and then on the machine itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/NIPAddr.h"

namespace {

// The network-order value of a.b.c.d.
constexpr uint32_t Address(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return a | b << 8 | c << 16 | d << 24;
}

TEST(NIPAddrTest, ParsesTheDottedForms) {
    // With fewer than four parts, the last number fills the remaining bytes, so its limit grows:
    // 258 fits into two bytes as 1 * 256 + 2, but 65536 does not, and 4294967296 is one too large
    // for four. A leading 0 means octal, which is why "08" is refused. Empty parts, signs, spaces
    // and trailing characters are refused too.
    const struct {
        const char* text;
        uint32_t expected;
    } cases[] = {
        {"127.0.0.1", Address(127, 0, 0, 1)},
        {"192.168.255.255", Address(192, 168, 255, 255)},
        {"0.0.0.0", 0},
        {"10.1", Address(10, 0, 0, 1)},           // the last number fills the rest
        {"172.16.258", Address(172, 16, 1, 2)},   // 258 = 1.2
        {"0x7f.1", Address(127, 0, 0, 1)},        // hexadecimal
        {"010.0.0.1", Address(8, 0, 0, 1)},       // octal
        {"3232235777", Address(192, 168, 1, 1)},  // one number
        {"", NIPAddr::kInvalidAddress},
        {"1.2.3.4.5", NIPAddr::kInvalidAddress},
        {"1..2.3", NIPAddr::kInvalidAddress},
        {"1.2.3.", NIPAddr::kInvalidAddress},
        {".1.2.3", NIPAddr::kInvalidAddress},
        {"256.0.0.1", NIPAddr::kInvalidAddress},
        {"1.2.3.256", NIPAddr::kInvalidAddress},
        {"1.2.65536", NIPAddr::kInvalidAddress},
        {"4294967296", NIPAddr::kInvalidAddress},
        {"99999999999999999999", NIPAddr::kInvalidAddress},
        {"08.0.0.1", NIPAddr::kInvalidAddress},
        {"0x.1.1.1", NIPAddr::kInvalidAddress},
        {"-1.0.0.1", NIPAddr::kInvalidAddress},
        {" 1.2.3.4", NIPAddr::kInvalidAddress},
        {"1.2.3.4 ", NIPAddr::kInvalidAddress},
        {"1.2.3.4x", NIPAddr::kInvalidAddress},
        {"localhost", NIPAddr::kInvalidAddress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NIPAddr::ParseText(c.text), c.expected);
        // The text constructor must agree with ParseText, for refused text as well.
        EXPECT_EQ(NIPAddr(c.text).GetAddress(), c.expected);
    }
    EXPECT_EQ(NIPAddr::ParseText(nullptr), NIPAddr::kInvalidAddress);
    EXPECT_EQ(NIPAddr().GetAddress(), 0u);
    EXPECT_EQ(NIPAddr(0x12345678u).GetAddress(), 0x12345678u);
}

TEST(NIPAddrTest, TextRoundTrips) {
    EXPECT_STREQ(NIPAddr::ToText(NIPAddr("127.0.0.1").GetAddress()), "127.0.0.1");
    EXPECT_STREQ(NIPAddr::ToShortText(Address(255, 255, 255, 255)), "255.255.255.255");
    EXPECT_STREQ(NIPAddr::ToShortText(Address(10, 0, 200, 7)), "10.0.200.7");
}

TEST(NIPAddrTest, EachThreadHasItsOwnTextBuffer) {
    const char* mine = NIPAddr::ToText(Address(1, 2, 3, 4));
    const char* mineShort = NIPAddr::ToShortText(Address(1, 2, 3, 4));
    std::thread other([] {
        NIPAddr::ToText(Address(5, 6, 7, 8));
        NIPAddr::ToShortText(Address(5, 6, 7, 8));
    });
    other.join();
    EXPECT_STREQ(mine, "1.2.3.4");
    EXPECT_STREQ(mineShort, "1.2.3.4");
}

TEST(NIPAddrTest, PrivateRanges) {
    const struct {
        const char* text;
        bool isPrivate;
    } cases[] = {
        {"10.0.0.1", true},   {"172.20.5.5", true},      {"192.168.255.255", true}, {"172.31.255.255", true},
        {"172.16.0.0", true}, {"10.255.255.255", true},  {"172.32.0.1", false},     {"11.0.0.1", false},
        {"8.8.8.8", false},   {"172.15.255.255", false}, {"192.169.0.0", false},    {"9.255.255.255", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NIPAddr::IsPrivate(NIPAddr::ParseText(c.text)), c.isPrivate);
    }
}

TEST(NIPAddrTest, LocalAddressChoice) {
    const uint32_t lan = Address(192, 168, 1, 10);
    const uint32_t wan = Address(203, 0, 113, 5);
    EXPECT_EQ(NIPAddr::FindLocalAddress({lan}, true), 0u);
    EXPECT_EQ(NIPAddr::FindLocalAddress({lan}, false), lan);
    EXPECT_EQ(NIPAddr::FindLocalAddress({lan, wan, Address(10, 0, 0, 1)}, true), wan);
    EXPECT_EQ(NIPAddr::FindLocalAddress({wan, Address(10, 0, 0, 1), lan}, false), Address(10, 0, 0, 1));
    EXPECT_EQ(NIPAddr::FindLocalAddress({}, false), 0u);
}

TEST(NIPAddrTest, LocalAddressOfThisMachineMatchesTheAskedKind) {
    for (const bool publicAddress : {true, false}) {
        const uint32_t address = NIPAddr::GetLocalAddress(publicAddress);
        // The result depends on the machine's network, and 0 means that it has no address of the
        // asked kind, so there is nothing to compare.
        if (address != 0) {
            EXPECT_NE(NIPAddr::IsPrivate(address), publicAddress) << NIPAddr::ToText(address);
        }
    }
}

}  // namespace

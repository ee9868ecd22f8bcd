/*
 * Hashes known inputs and compares the digests as hex text, then checks that the way the input is
 * cut into Update calls makes no difference. Of does the whole job in one call, while an object
 * takes any number of Update calls and then Final, and needs Reset before it is used for another
 * message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Md5.h"

namespace {

using platform::Md5;

std::string Hex(const Md5::Digest& digest) {
    std::string text;
    for (const uint8_t byte : digest) {
        // Two digits and the terminating zero. The padding in the format matters: byte 0x04 must
        // give "04", or the text would be shorter than 32 characters.
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

struct DigestCase {
    std::string input;
    const char* hex;
};

// The test suite of RFC 1321, and inputs that end around the 56-byte point
// where the length no longer fits the last block.
const DigestCase kDigestCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
    {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
    {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
    {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
};

TEST(Md5Test, GivesTheKnownDigests) {
    for (const DigestCase& c : kDigestCases) {
        EXPECT_EQ(Hex(Md5::Of(c.input)), c.hex) << c.input.size() << " bytes: " << c.input;
    }
}

// Pieces of 1 to 130 bytes fall short of, match and exceed one 64-byte block and two of them. The
// input runs through all byte values, zero included. The last piece may be shorter, since substr
// stops at the end: 130, 130, then 40.
TEST(Md5Test, BytesFedInPiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::string input;
    for (int i = 0; i < 300; ++i) input += static_cast<char>(i * 7 + 3);
    const Md5::Digest whole = Md5::Of(input);
    for (size_t piece = 1; piece <= 130; ++piece) {
        Md5 md5;
        for (size_t at = 0; at < input.size(); at += piece)
            md5.Update(std::string_view(input).substr(at, piece));
        EXPECT_EQ(md5.Final(), whole) << "pieces of " << piece;
    }
}

TEST(Md5Test, AMillionBytesAndAResetObject) {
    Md5 md5;
    md5.Update("spent");
    md5.Final();
    md5.Reset();
    const std::string thousand(1000, 'a');
    for (int i = 0; i < 1000; ++i) md5.Update(thousand);
    EXPECT_EQ(Hex(md5.Final()), "7707d6ae4e027c70eea2a935c2296f21");
}

}  // namespace

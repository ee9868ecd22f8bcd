/*
 * Checks how IdNameKey turns a file name into a lowered name plus a 32-bit hash, and how the three
 * comparison functors use both parts. Keys built from text show the lowering and hashing; keys
 * filled in by hand pair hashes and names that do not belong together, so that each step of the
 * comparison can be seen alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "resource/IdNameKey.h"

namespace {

TEST(IdNameKeyTest, LowersOnlyAsciiLettersAndHashesTheLoweredName) {
    const IdNameKey key("DATA\\Texture\\A.BMP");
    EXPECT_EQ(key.name, "data\\texture\\a.bmp");
    EXPECT_EQ(key.hash, IdNameKey::Hash("data\\texture\\a.bmp"));

    // 0xC1 is a capital letter in Latin-1; code page 949 bytes stay as they are.
    const IdNameKey korean("\xC1\xC1\xB0\xA1");
    EXPECT_EQ(korean.name, "\xC1\xC1\xB0\xA1");
}

TEST(IdNameKeyTest, HashIsDjb2OverSignedBytes) {
    EXPECT_EQ(IdNameKey::Hash(""), 5381u);
    // Each step multiplies by 33 and then adds the byte: 5381 * 33 + 97 = 177670.
    EXPECT_EQ(IdNameKey::Hash("a"), 5381u * 33 + 97);
    // 0xB0 and 0xA1 count as -80 and -95: (5381 * 33 - 80) * 33 - 95.
    EXPECT_EQ(IdNameKey::Hash("\xB0\xA1"), 5857174u);
    // Long names wrap modulo 2^32.
    uint32_t expected = 5381;
    const std::string longName(40, 'z');
    for (char c : longName) expected = expected * 33 + static_cast<uint32_t>(c);
    EXPECT_EQ(IdNameKey::Hash(longName), expected);
}

TEST(IdNameKeyTest, NameEndsAtTheFirstZeroByte) {
    const IdNameKey key(std::string_view("abc\0def", 7));
    EXPECT_EQ(key.name, "abc");
    // Equality compares the hash too, so the hash must also stop before the zero byte.
    EXPECT_TRUE(IdNameKeyEqual()(key, IdNameKey("ABC")));
}

TEST(IdNameKeyTest, OrdersByUnsignedHashThenByUnsignedBytes) {
    IdNameKey small;
    small.hash = 1;
    small.name = "zzz";
    IdNameKey large;
    // As a signed number this hash would be negative and sort before 1. The names point the other
    // way, "aaa" before "zzz", so only the unsigned hash can give the expected order.
    large.hash = 0x80000000;
    large.name = "aaa";
    EXPECT_TRUE(IdNameKeyLess()(small, large));
    EXPECT_FALSE(IdNameKeyLess()(large, small));

    IdNameKey plain;
    plain.hash = 7;
    plain.name = "a";
    IdNameKey highByte;
    highByte.hash = 7;
    // As a signed char this byte is -128 and would sort before 'a' (97); unsigned it is 128 and
    // sorts after it.
    highByte.name = "\x80";
    EXPECT_TRUE(IdNameKeyLess()(plain, highByte));
    EXPECT_FALSE(IdNameKeyLess()(highByte, plain));

    IdNameKey prefix;
    prefix.hash = 7;
    prefix.name = "";
    EXPECT_TRUE(IdNameKeyLess()(prefix, plain));
    // A key must not be less than itself, or std::map could not recognise equal keys.
    EXPECT_FALSE(IdNameKeyLess()(plain, plain));
}

TEST(IdNameKeyTest, EqualityNeedsHashAndName) {
    const IdNameKey a("Sprite\\A.spr");
    EXPECT_TRUE(IdNameKeyEqual()(a, IdNameKey("sprite\\a.SPR")));
    EXPECT_FALSE(IdNameKeyNotEqual()(a, IdNameKey("sprite\\a.SPR")));
    EXPECT_FALSE(IdNameKeyEqual()(a, IdNameKey("sprite/a.spr")));

    IdNameKey sameNameOtherHash = a;
    sameNameOtherHash.hash ^= 1;
    EXPECT_FALSE(IdNameKeyEqual()(a, sameNameOtherHash));
    EXPECT_TRUE(IdNameKeyNotEqual()(a, sameNameOtherHash));
}

TEST(IdNameKeyTest, WorksAsAMapKey) {
    std::map<IdNameKey, int, IdNameKeyLess> map;
    map[IdNameKey("A.BMP")] = 1;
    map[IdNameKey("b.bmp")] = 2;
    // Lowers to the same key as "A.BMP", so it overwrites the 1 and the map keeps two entries.
    map[IdNameKey("a.bmp")] = 3;
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(IdNameKey("a.bmp")), 3);
    EXPECT_EQ(map.count(IdNameKey("c.bmp")), 0u);
}

}  // namespace

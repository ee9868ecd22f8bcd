/*
 * Checks the RC4 stream cipher through RC4SetKey and RC4Transform, against published keystream
 * blocks and against itself. A state has to be keyed first; each transform then XORs its input
 * with the keystream and moves the state on, so a test that needs the stream from its start keys a
 * state anew. Keystream turns that into a plain function of key and length, and several tests use
 * its output as the expected value. Other cases fix what must stay untouched: bytes outside the
 * length, and the state after an empty call or a refused key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/RC4.h"
#include "support/DiskFiles.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Transforming zeros yields the raw keystream, because 0 XOR k is k. ASSERT_TRUE cannot be used in
// a function that returns a value, so a refused key is recorded as a failure and the helper
// carries on.
Bytes Keystream(const Bytes& key, size_t length) {
    RC4State state;
    EXPECT_TRUE(RC4SetKey(&state, static_cast<int32_t>(key.size()), key.data()));
    const Bytes zeros(length, 0);
    Bytes out(length);
    RC4Transform(&state, length, zeros.data(), out.data());
    return out;
}

// RFC 6229 keystream blocks.
TEST(RC4Test, ReproducesThePublishedKeystreams) {
    struct Case {
        std::string key;
        size_t offset;
        std::string stream;
    };
    const Case cases[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
        {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 0,
         "eaa6bd25880bf93d3f5d1e4ca2611d91"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " @" + std::to_string(c.offset));
        // The stream is generated from byte 0 and all but its last 16 bytes are dropped; offset
        // 4096 generates 4112 bytes.
        const Bytes stream = Keystream(testkit::HexBytes(c.key), c.offset + 16);
        EXPECT_EQ(Bytes(stream.begin() + static_cast<long>(c.offset), stream.end()), testkit::HexBytes(c.stream));
    }
}

TEST(RC4Test, DecryptionIsTheSameOperation) {
    const std::string key = "Secret";
    const std::string text = "Attack at dawn";
    RC4State state;
    ASSERT_TRUE(
        RC4SetKey(&state, static_cast<int32_t>(key.size()), reinterpret_cast<const uint8_t*>(key.data())));
    Bytes cipherText(text.size());
    RC4Transform(&state, text.size(), reinterpret_cast<const uint8_t*>(text.data()), cipherText.data());
    EXPECT_EQ(cipherText, testkit::HexBytes("45a01f645fc35b383552544b9bf5"));

    // The first transform moved the state 14 bytes on, so the key is set again to bring the stream
    // back to its start.
    ASSERT_TRUE(
        RC4SetKey(&state, static_cast<int32_t>(key.size()), reinterpret_cast<const uint8_t*>(key.data())));
    RC4Transform(&state, cipherText.size(), cipherText.data(), cipherText.data());  // in place
    EXPECT_EQ(std::string(cipherText.begin(), cipherText.end()), text);
}

TEST(RC4Test, SplitCallsContinueOneKeystream) {
    const Bytes key = testkit::HexBytes("0102030405");
    const Bytes whole = Keystream(key, 10);

    RC4State state;
    ASSERT_TRUE(RC4SetKey(&state, 5, key.data()));
    const Bytes zeros(10, 0);
    // The filler differs from all ten expected bytes, so a position that neither call writes fails
    // the comparison.
    Bytes pieces(10, 0xAA);
    RC4Transform(&state, 3, zeros.data(), pieces.data());
    // Input and output advance by the 3 bytes already done, while the position in the keystream is
    // carried by the state alone.
    RC4Transform(&state, 7, zeros.data() + 3, pieces.data() + 3);
    EXPECT_EQ(pieces, whole);
}

TEST(RC4Test, ZeroLengthChangesNothing) {
    RC4State state;
    const Bytes key = testkit::HexBytes("0102030405");
    ASSERT_TRUE(RC4SetKey(&state, 5, key.data()));
    // Moves the state off its freshly keyed position, so that the comparison below covers a stream
    // in use.
    RC4Transform(&state, 3, key.data(), Bytes(3).data());
    const RC4State before = state;
    uint8_t out = 0x5A;
    const uint8_t in = 0x11;
    RC4Transform(&state, 0, &in, &out);
    EXPECT_EQ(out, 0x5A);
    EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
}

// Both paths (word-aligned and not) for every tail length, and no byte
// beyond the length is touched.
TEST(RC4Test, AlignedAndUnalignedBuffersAgree) {
    const Bytes key = testkit::HexBytes("0102030405060708090a0b0c0d0e0f10");
    alignas(4) uint8_t input[64];
    for (size_t i = 0; i < sizeof input; ++i) input[i] = static_cast<uint8_t>(i * 37 + 1);

    for (size_t length = 0; length <= 19; ++length) {
        // Shift 0 keeps both pointers on a 4-byte boundary, 1 and 3 take them off it. Length 19 is
        // four whole words and a tail of 3.
        for (size_t shift : {size_t{0}, size_t{1}, size_t{3}}) {
            SCOPED_TRACE(std::to_string(length) + "+" + std::to_string(shift));
            alignas(4) uint8_t source[64];
            alignas(4) uint8_t target[64];
            std::memcpy(source + shift, input, length);
            std::memset(target, 0xEE, sizeof target);
            RC4State state;
            ASSERT_TRUE(RC4SetKey(&state, 16, key.data()));
            RC4Transform(&state, length, source + shift, target + shift);

            const Bytes stream = Keystream(key, length);
            for (size_t i = 0; i < length; ++i) ASSERT_EQ(target[shift + i], input[i] ^ stream[i]) << i;
            // With length 5 and shift 3 only target[3] to target[7] may be written; the other 59
            // bytes must still hold the filler.
            for (size_t i = 0; i < sizeof target; ++i) {
                if (i < shift || i >= shift + length) {
                    ASSERT_EQ(target[i], 0xEE) << i;
                }
            }
        }
    }
}

TEST(RC4Test, KeyBeyond256BytesUsesOnlyItsFirst256) {
    Bytes longKey(300);
    for (size_t i = 0; i < longKey.size(); ++i) longKey[i] = static_cast<uint8_t>(i * 7 + 3);
    const Bytes first256(longKey.begin(), longKey.begin() + 256);
    EXPECT_EQ(Keystream(longKey, 64), Keystream(first256, 64));
    Bytes changedTail = longKey;
    // The pattern has period 256, so byte 299 equals byte 43 until this flip; afterwards the tail
    // no longer repeats the start of the key.
    changedTail[299] ^= 0xFF;
    EXPECT_EQ(Keystream(changedTail, 64), Keystream(longKey, 64));
}

TEST(RC4Test, InvalidKeyLeavesTheStateAlone) {
    RC4State state;
    const Bytes key = testkit::HexBytes("0102030405");
    ASSERT_TRUE(RC4SetKey(&state, 5, key.data()));
    // The state holds a real key schedule here, so a refused call that cleared or partly rewrote
    // it would show in the byte comparison.
    const RC4State before = state;
    EXPECT_FALSE(RC4SetKey(&state, 0, key.data()));
    EXPECT_FALSE(RC4SetKey(&state, -3, key.data()));
    EXPECT_FALSE(RC4SetKey(&state, 5, nullptr));
    EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
}

}  // namespace

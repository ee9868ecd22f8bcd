#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/CRijndael.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "support/DiskFiles.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Sequence(size_t length, uint8_t first, uint8_t step) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(first + step * i);
    return bytes;
}

// Runs `call` and returns the text of the exception it throws ("" when none).
template <typename Call>
std::string ThrownText(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// A plain byte-oriented Rijndael written from the algorithm's definition
// (SubBytes, ShiftRows, MixColumns, AddRoundKey on a 4 x Nb state), used to
// check the table-driven cipher for every key and block length.
class ReferenceRijndael {
public:
    ReferenceRijndael(const Bytes& key, int blockLength) : m_nb(blockLength / 4) {
        BuildSBox();
        const int nk = static_cast<int>(key.size()) / 4;
        m_rounds = std::max(nk, m_nb) + 6;
        const int total = m_nb * (m_rounds + 1);
        m_words.assign(static_cast<size_t>(total), {});
        uint8_t rcon = 1;
        for (int i = 0; i < total; ++i) {
            if (i < nk) {
                for (int b = 0; b < 4; ++b) m_words[i][b] = key[4 * i + b];
                continue;
            }
            std::array<uint8_t, 4> temp = m_words[i - 1];
            if (i % nk == 0) {
                temp = {m_sbox[temp[1]], m_sbox[temp[2]], m_sbox[temp[3]], m_sbox[temp[0]]};
                temp[0] ^= rcon;
                rcon = Times2(rcon);
            } else if (nk > 6 && i % nk == 4) {
                for (uint8_t& b : temp) b = m_sbox[b];
            }
            for (int b = 0; b < 4; ++b) m_words[i][b] = m_words[i - nk][b] ^ temp[b];
        }
    }

    Bytes Encrypt(const Bytes& in) const {
        Bytes state = in;
        AddRoundKey(state, 0);
        for (int round = 1; round <= m_rounds; ++round) {
            for (uint8_t& b : state) b = m_sbox[b];
            ShiftRows(state);
            if (round != m_rounds) MixColumns(state);
            AddRoundKey(state, round);
        }
        return state;
    }

private:
    static uint8_t Times2(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

    void BuildSBox() {
        // Walk the powers of the generator 3 to find inverses.
        std::array<uint8_t, 256> power{};
        std::array<uint8_t, 256> logarithm{};
        uint8_t value = 1;
        for (int i = 0; i < 255; ++i) {
            power[i] = value;
            logarithm[value] = static_cast<uint8_t>(i);
            value = static_cast<uint8_t>(value ^ Times2(value));
        }
        for (int x = 0; x < 256; ++x) {
            const uint8_t inverse = x == 0 ? 0 : power[(255 - logarithm[x]) % 255];
            uint8_t result = 0x63;
            for (int bit = 0; bit < 8; ++bit) {
                const int sum = ((inverse >> bit) & 1) ^ ((inverse >> ((bit + 4) % 8)) & 1) ^
                                ((inverse >> ((bit + 5) % 8)) & 1) ^ ((inverse >> ((bit + 6) % 8)) & 1) ^
                                ((inverse >> ((bit + 7) % 8)) & 1);
                result = static_cast<uint8_t>(result ^ (sum << bit));
            }
            m_sbox[x] = result;
        }
    }

    void AddRoundKey(Bytes& state, int round) const {
        for (int c = 0; c < m_nb; ++c) {
            for (int r = 0; r < 4; ++r) state[4 * c + r] ^= m_words[round * m_nb + c][r];
        }
    }

    void ShiftRows(Bytes& state) const {
        const int offsets[3][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 3, 4}};
        const int group = m_nb == 4 ? 0 : (m_nb == 6 ? 1 : 2);
        const Bytes old = state;
        for (int r = 1; r < 4; ++r) {
            for (int c = 0; c < m_nb; ++c) state[4 * c + r] = old[4 * ((c + offsets[group][r]) % m_nb) + r];
        }
    }

    void MixColumns(Bytes& state) const {
        for (int c = 0; c < m_nb; ++c) {
            uint8_t* column = &state[4 * c];
            const uint8_t a[4] = {column[0], column[1], column[2], column[3]};
            for (int r = 0; r < 4; ++r) {
                const uint8_t x = a[r];
                const uint8_t y = a[(r + 1) % 4];
                column[r] = static_cast<uint8_t>(Times2(x) ^ Times2(y) ^ y ^ a[(r + 2) % 4] ^ a[(r + 3) % 4]);
            }
        }
    }

    int m_nb;
    int m_rounds = 0;
    std::array<uint8_t, 256> m_sbox{};
    std::vector<std::array<uint8_t, 4>> m_words;
};

struct KnownAnswer {
    std::string key;
    std::string plain;
    std::string cipher;
};

// FIPS-197 appendix C: AES-128, AES-192 and AES-256.
const KnownAnswer kFipsVectors[] = {
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
     "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(CRijndaelTest, ReproducesTheAesKnownAnswers) {
    for (const KnownAnswer& vector : kFipsVectors) {
        SCOPED_TRACE(vector.key);
        const Bytes key = testkit::HexBytes(vector.key);
        const Bytes zeroChain(32, 0);
        CRijndael cipher;
        cipher.SetKey(key.data(), zeroChain.data(), static_cast<int32_t>(key.size()), 16);

        Bytes out(16);
        cipher.EncryptOneBlock(testkit::HexBytes(vector.plain).data(), out.data());
        EXPECT_EQ(out, testkit::HexBytes(vector.cipher));
        Bytes back(16);
        cipher.DecryptOneBlock(out.data(), back.data());
        EXPECT_EQ(back, testkit::HexBytes(vector.plain));

        // The reference agrees on the same vectors, so it can judge the other lengths.
        EXPECT_EQ(ReferenceRijndael(key, 16).Encrypt(testkit::HexBytes(vector.plain)), testkit::HexBytes(vector.cipher));
    }
}

TEST(CRijndaelTest, EveryKeyAndBlockLengthMatchesTheReferenceAndRoundTrips) {
    const int32_t lengths[] = {16, 24, 32};
    for (int32_t keyLength : lengths) {
        for (int32_t blockLength : lengths) {
            SCOPED_TRACE(std::to_string(keyLength) + "/" + std::to_string(blockLength));
            const Bytes key = Sequence(static_cast<size_t>(keyLength), 0x3C, 7);
            const Bytes plain = Sequence(static_cast<size_t>(blockLength), 0xA1, 13);
            const Bytes chain(32, 0);
            CRijndael cipher;
            cipher.SetKey(key.data(), chain.data(), keyLength, blockLength);

            Bytes out(static_cast<size_t>(blockLength));
            cipher.EncryptOneBlock(plain.data(), out.data());
            EXPECT_EQ(out, ReferenceRijndael(key, blockLength).Encrypt(plain));
            Bytes back(out.size());
            cipher.DecryptOneBlock(out.data(), back.data());
            EXPECT_EQ(back, plain);
        }
    }
}

TEST(CRijndaelTest, RoundCountFollowsTheLongerOfKeyAndBlock) {
    struct Case {
        int32_t keyLength;
        int32_t blockLength;
        int32_t rounds;
    };
    const Case cases[] = {{16, 16, 10}, {16, 24, 12}, {16, 32, 14}, {24, 16, 12}, {24, 24, 12},
                          {24, 32, 14}, {32, 16, 14}, {32, 24, 14}, {32, 32, 14}};
    const Bytes key(32, 0x11);
    for (const Case& c : cases) {
        CRijndael cipher;
        cipher.SetKey(key.data(), key.data(), c.keyLength, c.blockLength);
        EXPECT_EQ(cipher.GetRounds(), c.rounds) << c.keyLength << "/" << c.blockLength;
    }
}

TEST(CRijndaelTest, KeySetUpRejectsBadArgumentsInOrderAndKeepsTheOldKey) {
    const Bytes key = testkit::HexBytes(kFipsVectors[0].key);
    const Bytes chain(32, 0);
    CRijndael cipher;
    cipher.SetKey(key.data(), chain.data(), 16, 16);

    struct Case {
        const uint8_t* key;
        int32_t keyLength;
        int32_t blockLength;
        std::string error;
    };
    const Case cases[] = {
        {nullptr, 20, 20, "Empty key"},
        {nullptr, 16, 16, "Empty key"},
        {key.data(), 20, 16, "Incorrect key length"},
        {key.data(), 0, 7, "Incorrect key length"},
        {key.data(), 16, 20, "Incorrect block length"},
        {key.data(), 32, -16, "Incorrect block length"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThrownText([&] { cipher.SetKey(c.key, chain.data(), c.keyLength, c.blockLength); }),
                  c.error);
    }
    // The earlier key is still in place.
    EXPECT_EQ(cipher.GetKeyLength(), 16);
    EXPECT_EQ(cipher.GetBlockLength(), 16);
    Bytes out(16);
    cipher.EncryptOneBlock(testkit::HexBytes(kFipsVectors[0].plain).data(), out.data());
    EXPECT_EQ(out, testkit::HexBytes(kFipsVectors[0].cipher));
}

TEST(CRijndaelTest, EveryOperationNeedsAKey) {
    CRijndael cipher;
    uint8_t block[32] = {};
    uint8_t out[32] = {};
    const std::string expected = "Object not Initialized";
    EXPECT_EQ(ThrownText([&] { cipher.EncryptOneBlock(block, out); }), expected);
    EXPECT_EQ(ThrownText([&] { cipher.DecryptOneBlock(block, out); }), expected);
    EXPECT_EQ(ThrownText([&] { cipher.XorWithBlock(block, out); }), expected);
    // The key check comes before the length check.
    EXPECT_EQ(ThrownText([&] { cipher.EncryptData(block, out, 0, CRijndael::ECB); }), expected);
    EXPECT_EQ(ThrownText([&] { cipher.DecryptData(block, out, 16, CRijndael::CBC); }), expected);
}

TEST(CRijndaelTest, DataLengthMustBeANonZeroMultipleOfTheBlock) {
    const Bytes key(32, 1);
    CRijndael cipher;
    cipher.SetKey(key.data(), key.data(), 16, 16);
    Bytes in(48, 0);
    Bytes out(48, 0xEE);
    for (size_t length : {size_t{0}, size_t{40}, size_t{15}}) {
        EXPECT_EQ(ThrownText([&] { cipher.EncryptData(in.data(), out.data(), length, CRijndael::ECB); }),
                  "Data not multiple of Block Size");
        EXPECT_EQ(ThrownText([&] { cipher.DecryptData(in.data(), out.data(), length, CRijndael::CFB); }),
                  "Data not multiple of Block Size");
    }
    EXPECT_EQ(out, Bytes(48, 0xEE));

    // With 24-byte blocks, 48 bytes are two blocks and 32 bytes are not whole.
    CRijndael wide;
    wide.SetKey(key.data(), key.data(), 16, 24);
    EXPECT_NO_THROW(wide.EncryptData(in.data(), out.data(), 48, CRijndael::ECB));
    EXPECT_EQ(ThrownText([&] { wide.EncryptData(in.data(), out.data(), 32, CRijndael::ECB); }),
              "Data not multiple of Block Size");
}

// NIST SP 800-38A, F.2.1 (CBC) and F.3.13 (CFB128) with AES-128.
const char kModeKey[] = "2b7e151628aed2a6abf7158809cf4f3c";
const char kModeIv[] = "000102030405060708090a0b0c0d0e0f";
const char kModePlain[] = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51";

TEST(CRijndaelTest, ChainedModesMatchThePublishedExamples) {
    struct Case {
        int32_t mode;
        std::string cipherText;
    };
    const Case cases[] = {
        {CRijndael::CBC, "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
        {CRijndael::CFB, "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"},
    };
    const Bytes key = testkit::HexBytes(kModeKey);
    const Bytes iv = testkit::HexBytes(kModeIv);
    const Bytes plain = testkit::HexBytes(kModePlain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CRijndael cipher;
        cipher.SetKey(key.data(), iv.data(), 16, 16);
        Bytes out(32);
        cipher.EncryptData(plain.data(), out.data(), 32, c.mode);
        EXPECT_EQ(out, testkit::HexBytes(c.cipherText));

        cipher.SetKey(key.data(), iv.data(), 16, 16);
        Bytes back(32);
        cipher.DecryptData(out.data(), back.data(), 32, c.mode);
        EXPECT_EQ(back, plain);
    }
}

TEST(CRijndaelTest, ChainCarriesOverBetweenCallsUntilTheNextKeySetUp) {
    const Bytes key = testkit::HexBytes(kModeKey);
    const Bytes iv = testkit::HexBytes(kModeIv);
    const Bytes plain = testkit::HexBytes(kModePlain);
    CRijndael cipher;
    cipher.SetKey(key.data(), iv.data(), 16, 16);
    Bytes whole(32);
    cipher.EncryptData(plain.data(), whole.data(), 32, CRijndael::CBC);

    cipher.SetKey(key.data(), iv.data(), 16, 16);
    Bytes pieces(32);
    cipher.EncryptData(plain.data(), pieces.data(), 16, CRijndael::CBC);
    cipher.EncryptData(plain.data() + 16, pieces.data() + 16, 16, CRijndael::CBC);
    EXPECT_EQ(pieces, whole);

    // Without a new key set-up the chain goes on, so the same input differs...
    Bytes again(16);
    cipher.EncryptData(plain.data(), again.data(), 16, CRijndael::CBC);
    EXPECT_NE(again, Bytes(whole.begin(), whole.begin() + 16));
    // ...and a new key set-up starts from the initial chaining block.
    cipher.SetKey(key.data(), iv.data(), 16, 16);
    cipher.EncryptData(plain.data(), again.data(), 16, CRijndael::CBC);
    EXPECT_EQ(again, Bytes(whole.begin(), whole.begin() + 16));
}

TEST(CRijndaelTest, CbcEncryptionWorksInPlace) {
    const Bytes key = testkit::HexBytes(kModeKey);
    const Bytes iv = testkit::HexBytes(kModeIv);
    Bytes buffer = testkit::HexBytes(kModePlain);
    CRijndael cipher;
    cipher.SetKey(key.data(), iv.data(), 16, 16);
    cipher.EncryptData(buffer.data(), buffer.data(), 32, CRijndael::CBC);
    EXPECT_EQ(buffer, testkit::HexBytes("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"));
}

TEST(CRijndaelTest, UnknownModesBehaveAsEcb) {
    const Bytes key = Sequence(24, 5, 3);
    const Bytes chain = Sequence(32, 9, 1);
    const Bytes plain = Sequence(48, 0, 1);
    CRijndael cipher;
    cipher.SetKey(key.data(), chain.data(), 24, 24);
    Bytes expected(48);
    cipher.EncryptOneBlock(plain.data(), expected.data());
    cipher.EncryptOneBlock(plain.data() + 24, expected.data() + 24);

    for (int32_t mode : {CRijndael::ECB, 3, -1}) {
        Bytes out(48);
        cipher.EncryptData(plain.data(), out.data(), 48, mode);
        EXPECT_EQ(out, expected) << mode;
        Bytes back(48);
        cipher.DecryptData(out.data(), back.data(), 48, mode);
        EXPECT_EQ(back, plain) << mode;
    }
}

TEST(CRijndaelTest, XorWithBlockCoversExactlyOneBlock) {
    const Bytes key(32, 0);
    CRijndael cipher;
    cipher.SetKey(key.data(), key.data(), 16, 24);
    Bytes buffer(32, 0x0F);
    const Bytes other(32, 0xF0);
    cipher.XorWithBlock(buffer.data(), other.data());
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 24), Bytes(24, 0xFF));
    EXPECT_EQ(Bytes(buffer.begin() + 24, buffer.end()), Bytes(8, 0x0F));
}

// ---- Fixed key material ------------------------------------------------

class FixedKeyTest : public ::testing::Test {
protected:
    // Test values only; the real ones come from the settings of an install.
    const Bytes fixedKey = testkit::HexBytes(kFipsVectors[0].key);
    const Bytes fixedChain = Sequence(16, 0xB0, 5);

    void StoreKeys(const Bytes& key, const Bytes& chain) {
        settings.CreateKey(platform::RegistryRoot::LocalMachine, kFixedCipherKeyPath);
        settings.SetValue(platform::RegistryRoot::LocalMachine, kFixedCipherKeyPath, kFixedCipherKeyValue,
                          {platform::REG_BINARY, key});
        settings.SetValue(platform::RegistryRoot::LocalMachine, kFixedCipherKeyPath, kFixedCipherChainValue,
                          {platform::REG_BINARY, chain});
    }

    // A CRijndael keyed by hand as the fixed-key functions must key theirs.
    static Bytes EncryptWith(const Bytes& key, const Bytes& chain, const Bytes& plain) {
        CRijndael cipher;
        cipher.SetKey(key.data(), chain.data(), static_cast<int32_t>(key.size()),
                      static_cast<int32_t>(plain.size()));
        Bytes out(plain.size());
        cipher.EncryptOneBlock(plain.data(), out.data());
        return out;
    }

    static Bytes Join(const Bytes& a, const Bytes& b) {
        Bytes joined = a;
        joined.insert(joined.end(), b.begin(), b.end());
        return joined;
    }

    platform::MemorySettingsStore settings;
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices services{platform::Services{.messageBoxes = &boxes, .settings = &settings}};
};

TEST_F(FixedKeyTest, RijndaelFunctionsUseTheKeyTwiceAndRoundTrip) {
    StoreKeys(fixedKey, fixedChain);
    const Bytes doubleKey = Join(fixedKey, fixedKey);
    const Bytes doubleChain = Join(fixedChain, fixedChain);
    for (size_t length : {size_t{24}, size_t{32}}) {
        SCOPED_TRACE(length);
        const Bytes plain = Sequence(length, 0x41, 1);
        Bytes out(length);
        ASSERT_TRUE(length == 24 ? EncryptFixedKeyBlock24(plain.data(), out.data())
                                 : EncryptFixedKeyBlock32(plain.data(), out.data()));
        EXPECT_EQ(out, EncryptWith(Bytes(doubleKey.begin(), doubleKey.begin() + static_cast<long>(length)),
                                   doubleChain, plain));
        Bytes back(length);
        ASSERT_TRUE(length == 24 ? DecryptFixedKeyBlock24(out.data(), back.data())
                                 : DecryptFixedKeyBlock32(out.data(), back.data()));
        EXPECT_EQ(back, plain);
    }
    EXPECT_TRUE(boxes.ShownBoxes().empty());
}

TEST_F(FixedKeyTest, AesFunctionsUseKeyFollowedByChain) {
    StoreKeys(fixedKey, fixedChain);
    // With 16 bytes the key is the fixed key alone: AES-128 of FIPS-197.
    Bytes out(16);
    ASSERT_TRUE(CAESEncryptFixed(testkit::HexBytes(kFipsVectors[0].plain).data(), out.data(), 16));
    EXPECT_EQ(out, testkit::HexBytes(kFipsVectors[0].cipher));

    const Bytes run = Join(fixedKey, fixedChain);
    for (size_t length : {size_t{24}, size_t{32}}) {
        SCOPED_TRACE(length);
        const Bytes plain = Sequence(length, 0x30, 3);
        Bytes cipherText(length);
        ASSERT_TRUE(CAESEncryptFixed(plain.data(), cipherText.data(), static_cast<uint32_t>(length)));
        EXPECT_EQ(cipherText,
                  EncryptWith(Bytes(run.begin(), run.begin() + static_cast<long>(length)), run, plain));
        Bytes back(length);
        ASSERT_TRUE(CAESDecryptFixed(cipherText.data(), back.data(), static_cast<uint32_t>(length)));
        EXPECT_EQ(back, plain);
    }

    // The two 24-byte keys differ in their last 8 bytes, so the results differ.
    const Bytes plain = Sequence(24, 0x30, 3);
    Bytes aes(24);
    Bytes rijndael(24);
    ASSERT_TRUE(CAESEncryptFixed(plain.data(), aes.data(), 24));
    ASSERT_TRUE(EncryptFixedKeyBlock24(plain.data(), rijndael.data()));
    EXPECT_NE(aes, rijndael);
}

TEST_F(FixedKeyTest, AesFunctionsWriteExactlyLengthBytes) {
    StoreKeys(fixedKey, fixedChain);
    Bytes out(40, 0xCC);
    ASSERT_TRUE(CAESEncryptFixed(Sequence(24, 1, 1).data(), out.data(), 24));
    EXPECT_EQ(Bytes(out.begin() + 24, out.end()), Bytes(16, 0xCC));
}

TEST_F(FixedKeyTest, AesFunctionsRejectOtherLengths) {
    const Bytes in(64, 0);
    Bytes out(64, 0);
    for (uint32_t length : {0u, 20u, 64u, 0x80000010u}) {
        EXPECT_EQ(ThrownText([&] { CAESEncryptFixed(in.data(), out.data(), length); }),
                  "Incorrect key length");
    }
    StoreKeys(fixedKey, fixedChain);
    EXPECT_EQ(ThrownText([&] { CAESDecryptFixed(in.data(), out.data(), 20); }), "Incorrect key length");
    EXPECT_EQ(ThrownText([] { CAES cipher(16, 20); }), "Incorrect block length");
}

TEST_F(FixedKeyTest, MissingOrMalformedKeysAreReportedAndNothingLeaks) {
    struct Case {
        const char* name;
        bool store;
        Bytes key;
        Bytes chain;
    };
    const Case cases[] = {
        {"missing", false, {}, {}},
        {"short key", true, Bytes(15, 1), Bytes(16, 2)},
        {"long chain", true, Bytes(16, 1), Bytes(17, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.store) StoreKeys(c.key, c.chain);
        const size_t before = boxes.ShownBoxes().size();
        const Bytes plain = Sequence(32, 0x61, 1);
        Bytes out = plain;
        EXPECT_FALSE(EncryptFixedKeyBlock32(plain.data(), out.data()));
        EXPECT_EQ(out, Bytes(32, 0));  // never the clear text
        out = plain;
        EXPECT_FALSE(CAESEncryptFixed(plain.data(), out.data(), 24));
        EXPECT_EQ(Bytes(out.begin(), out.begin() + 24), Bytes(24, 0));
        EXPECT_EQ(Bytes(out.begin() + 24, out.end()), Bytes(plain.begin() + 24, plain.end()));

        ASSERT_EQ(boxes.ShownBoxes().size(), before + 2);
        const std::string& text = boxes.ShownBoxes().back().text;
        EXPECT_NE(text.find("LoginCipher"), std::string::npos);
        EXPECT_NE(text.find("\"Key\""), std::string::npos);
        EXPECT_EQ(boxes.ShownBoxes().back().title, "Error");
    }
}

TEST_F(FixedKeyTest, AesWithoutKeysStaysUnkeyed) {
    CAES cipher(16, 16);
    EXPECT_FALSE(cipher.IsKeyInitialized());
    uint8_t block[16] = {};
    EXPECT_EQ(ThrownText([&] { cipher.EncryptOneBlock(block, block); }), "Object not Initialized");

    StoreKeys(fixedKey, fixedChain);
    CAES keyed(24, 32);
    EXPECT_TRUE(keyed.IsKeyInitialized());
    EXPECT_EQ(keyed.GetRounds(), 14);
}

}  // namespace

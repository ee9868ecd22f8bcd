#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The Rijndael block cipher with key and block lengths of 16, 24 and 32 bytes
// in any combination (with a 16-byte block it is AES). The login mode uses it
// to encrypt the password field of its requests under a fixed key.
//
// Errors are reported by throwing std::runtime_error carrying one of the
// texts below; these are the only exceptions of the program.
//
// An object keeps scratch arrays for its block routines, so it belongs to one
// thread at a time.
class CRijndael {
public:
    // Values of the data operations' mode argument; any other value means ECB.
    static constexpr int32_t ECB = 0;
    static constexpr int32_t CBC = 1;
    static constexpr int32_t CFB = 2;

    CRijndael();
    virtual ~CRijndael() = default;

    // Checks, in this order: null key ("Empty key"), key length not 16, 24
    // or 32 ("Incorrect key length"), block length not 16, 24 or 32
    // ("Incorrect block length"); nothing changes when a check fails. Then
    // stores the lengths, copies block-length bytes of `chain` into both
    // chaining blocks and derives the round keys.
    void SetKey(const uint8_t* key, const uint8_t* chain, int32_t keyLength, int32_t blockLength);

    // One block of block-length bytes from `in` to `out`.
    void EncryptOneBlock(const uint8_t* in, uint8_t* out);
    void DecryptOneBlock(const uint8_t* in, uint8_t* out);

    // `length` bytes, a non-zero multiple of the block length, in the given
    // mode. The chaining block carries over between calls; only a new key
    // set-up starts it again. CBC decryption and CFB need separate in and out
    // buffers; ECB and CBC encryption may work in place.
    void EncryptData(const uint8_t* in, uint8_t* out, size_t length, int32_t mode);
    void DecryptData(const uint8_t* in, uint8_t* out, size_t length, int32_t mode);

    // XORs block-length bytes of `other` into `buffer`.
    void XorWithBlock(uint8_t* buffer, const uint8_t* other) const;

    bool IsKeyInitialized() const { return m_keyInitialized; }
    int32_t GetKeyLength() const { return m_keyLength; }
    int32_t GetBlockLength() const { return m_blockLength; }
    int32_t GetRounds() const { return m_rounds; }

protected:
    // Throws the key set-up's errors for these arguments.
    static void CheckKeyArguments(const uint8_t* key, int32_t keyLength, int32_t blockLength);

private:
    void RequireKey() const;
    void EncryptBlock16(const uint8_t* in, uint8_t* out);
    void DecryptBlock16(const uint8_t* in, uint8_t* out);
    void EncryptBlock(const uint8_t* in, uint8_t* out);
    void DecryptBlock(const uint8_t* in, uint8_t* out);
    void ExpandKey(const uint8_t* key);

    static constexpr int kMaxRounds = 14;
    static constexpr int kMaxBlockWords = 8;

    bool m_keyInitialized = false;
    uint32_t m_encryptKeys[kMaxRounds + 1][kMaxBlockWords] = {};
    uint32_t m_decryptKeys[kMaxRounds + 1][kMaxBlockWords] = {};
    int32_t m_keyLength = 0;
    int32_t m_blockLength = 0;
    int32_t m_rounds = 0;
    uint8_t m_initialChain[32] = {};
    uint8_t m_chain[32] = {};
    uint32_t m_keyWords[kMaxBlockWords] = {};
    uint32_t m_rowA[kMaxBlockWords] = {};
    uint32_t m_rowT[kMaxBlockWords] = {};
};

// The same cipher keyed at construction with the fixed key material: the key
// of length L is the first L bytes of the fixed key followed by the fixed
// chaining value, and the chaining block starts with the fixed chaining value
// (zeros beyond its 16 bytes). When the fixed key material is not configured
// (see ReadFixedCipherKeys) the object stays without a key, so every block
// operation throws "Object not Initialized"; invalid lengths still throw as
// SetKey does.
class CAES : public CRijndael {
public:
    CAES(int32_t keyLength, int32_t blockLength);
};

// The fixed key material of the login password blocks. The values are the
// ones the login servers use; they are not part of the program and come from
// the settings store (platform::GetSettings()):
//   root  HKEY_LOCAL_MACHINE
//   key   "Software\Kestrel Soft\Morvania\LoginCipher"
//   "Key"    REG_BINARY, exactly 16 bytes: the fixed key value
//   "Chain"  REG_BINARY, exactly 16 bytes: the fixed chaining value
// They are secrets: nothing writes them to a log, a message or a file.
inline constexpr std::string_view kFixedCipherKeyPath = "Software\\Kestrel Soft\\Morvania\\LoginCipher";
inline constexpr std::string_view kFixedCipherKeyValue = "Key";
inline constexpr std::string_view kFixedCipherChainValue = "Chain";

struct FixedCipherKeys {
    uint8_t key[16] = {};
    uint8_t chain[16] = {};
};

// Reads both values; false when either is missing or is not 16 bytes of
// REG_BINARY (`keys` is then left zeroed).
bool ReadFixedCipherKeys(FixedCipherKeys& keys);

// The fixed-key functions of the login requests. Each builds a cipher object,
// keys it with the fixed key material and transforms one block. When the
// fixed key material is not configured they write zeros to `out` (never the
// clear text), show an error box naming the missing settings and return false.
//
// EncryptFixedKeyBlock24/32 and DecryptFixedKeyBlock24/32 use CRijndael with
// the key made of the fixed key value twice and the chaining block made of
// the fixed chaining value twice; they read and write exactly 24 or 32 bytes.
bool EncryptFixedKeyBlock24(const uint8_t* in, uint8_t* out);
bool EncryptFixedKeyBlock32(const uint8_t* in, uint8_t* out);
bool DecryptFixedKeyBlock24(const uint8_t* in, uint8_t* out);
bool DecryptFixedKeyBlock32(const uint8_t* in, uint8_t* out);

// CAES with key and block length `length` (16, 24 or 32, else throws
// "Incorrect key length"), ECB over `length` bytes; writes exactly `length`
// bytes to `out`.
bool CAESEncryptFixed(const uint8_t* in, uint8_t* out, uint32_t length);
bool CAESDecryptFixed(const uint8_t* in, uint8_t* out, uint32_t length);

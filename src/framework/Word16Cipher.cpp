#include "framework/Word16Cipher.h"

#include "framework/CipherBytes.h"

namespace {

constexpr int kRounds = 8;

uint16_t s_table[65536];

struct Word16Choices {
    // Eight S-boxes of 64 entries, 2 bits each.
    uint8_t boxes[8][64];
    // Six bits of the 16-bit table index per S-box (values 0..15).
    uint8_t bitSelection[48];
};

// The S-boxes and the bit-selection list, drawn from OwnTableStream with the
// seed below: each S-box takes every 2-bit value 16 times (a shuffled
// balanced box), the list is three shuffles of 0..15.
const Word16Choices& Choices() {
    static const Word16Choices choices = [] {
        Word16Choices made{};
        OwnTableStream stream(0x574F524431360000ull);
        uint8_t order[64];
        for (auto& box : made.boxes) {
            stream.Permutation(order, 64);
            for (int i = 0; i < 64; ++i) box[i] = static_cast<uint8_t>(order[i] & 3);
        }
        uint8_t bits[16];
        for (int part = 0; part < 3; ++part) {
            stream.Permutation(bits, 16);
            for (int i = 0; i < 16; ++i) made.bitSelection[16 * part + i] = bits[i];
        }
        return made;
    }();
    return choices;
}

// Lookup q of F: the index takes 5 bits of a, 5 of b and 6 of c (the index
// masks), each input rotated by 4q first; the entry contributes the 4-bit
// group q of the result (the result masks).
constexpr uint16_t kIndexMaskA = 0x001F;
constexpr uint16_t kIndexMaskB = 0x03E0;
constexpr uint16_t kIndexMaskC = 0xFC00;
constexpr uint16_t kResultMasks[4] = {0x000F, 0x00F0, 0x0F00, 0xF000};

uint16_t Rotate16(uint16_t x, int bits) {
    bits &= 15;
    return bits == 0 ? x : static_cast<uint16_t>((x << bits) | (x >> (16 - bits)));
}

uint16_t F(uint16_t a, uint16_t b, uint16_t c) {
    uint16_t result = 0;
    for (int q = 0; q < 4; ++q) {
        const uint16_t index =
            static_cast<uint16_t>((Rotate16(a, 4 * q) & kIndexMaskA) | (Rotate16(b, 4 * q) & kIndexMaskB) |
                                  (Rotate16(c, 4 * q) & kIndexMaskC));
        result = static_cast<uint16_t>(result | (s_table[index] & kResultMasks[q]));
    }
    return result;
}

void Load(const uint8_t* block, uint16_t* w) {
    for (int i = 0; i < 4; ++i) w[i] = static_cast<uint16_t>(block[2 * i] | (block[2 * i + 1] << 8));
}

void Store(const uint16_t* w, uint8_t* block) {
    for (int i = 0; i < 4; ++i) StoreU16LE(w[i], block + 2 * i);
}

// Word `target` of the block is updated from the other three in order
// target+1, target+2, target+3 with key words key[0..2].
void Update(uint16_t* w, int target, const uint16_t* key) {
    const uint16_t a = w[(target + 1) % 4] ^ key[0];
    const uint16_t b = w[(target + 2) % 4] ^ key[1];
    const uint16_t c = w[(target + 3) % 4] ^ key[2];
    w[target] ^= F(a, b, c);
}

// Copies up to 8 bytes of text, stopping at a zero byte; true when the text
// went on past the 8 bytes without a zero.
bool CopyTextBlock(const char* text, uint8_t* block) {
    for (int i = 0; i < 8; ++i) {
        block[i] = 0;
    }
    for (int i = 0; i < 8; ++i) {
        if (text[i] == '\0') return false;
        block[i] = static_cast<uint8_t>(text[i]);
    }
    return true;
}

}  // namespace

void Word16BuildTable() {
    const Word16Choices& choices = Choices();
    for (uint32_t index = 0; index < 65536; ++index) {
        uint16_t entry = 0;
        for (int box = 0; box < 8; ++box) {
            uint32_t six = 0;
            for (int bit = 0; bit < 6; ++bit)
                six = (six << 1) | ((index >> choices.bitSelection[6 * box + bit]) & 1);
            entry = static_cast<uint16_t>(entry | (choices.boxes[box][six] << (2 * box)));
        }
        s_table[index] = entry;
    }
}

void Word16Encrypt(uint8_t* block, const uint16_t* schedule) {
    uint16_t w[4];
    Load(block, w);
    for (int round = 0; round < kRounds; ++round) {
        for (int target = 0; target < 4; ++target) Update(w, target, schedule + 12 * round + 3 * target);
    }
    Store(w, block);
}

void Word16Decrypt(uint8_t* block, const uint16_t* schedule) {
    uint16_t w[4];
    Load(block, w);
    for (int round = kRounds - 1; round >= 0; --round) {
        for (int target = 3; target >= 0; --target) Update(w, target, schedule + 12 * round + 3 * target);
    }
    Store(w, block);
}

void Word16SetKey(const char* keyText, uint16_t* schedule) {
    Word16BuildTable();
    for (int i = 0; i < kWord16ScheduleWords; ++i) schedule[i] = 0;
    uint8_t blocks[2][8];
    const bool textGoesOn = CopyTextBlock(keyText, blocks[0]);
    if (textGoesOn) {
        CopyTextBlock(keyText + 8, blocks[1]);
    } else {
        CopyTextBlock("", blocks[1]);
    }
    for (auto& block : blocks) {
        for (int step = 0; step < 32; ++step) {
            Word16Encrypt(block, schedule);
            for (int k = 0; k < 3; ++k) {
                schedule[3 * step + k] ^= static_cast<uint16_t>(block[2 * k] | (block[2 * k + 1] << 8));
            }
        }
    }
}

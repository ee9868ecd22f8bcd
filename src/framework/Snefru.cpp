/*
 * Mixes a sixteen-word block in place, then XORs its last four words, in reverse order, into the
 * first four input words. SnefruTables builds the S-boxes once, on first use, and both compress
 * functions read two of them per pass. The looped form goes through Step, while the unrolled form
 * writes the same steps four at a time and has to match it word for word. Both work on a local
 * copy, so only the tables outlive a call.
 */
#include "framework/Snefru.h"

#include "framework/CipherBytes.h"

namespace {

constexpr int kPasses = 8;
// These add up to 64 bits, two full turns of a word. Before the four groups a word has turned by
// 0, 16, 24 and 40 bits, so bytes 0, 2, 3 and 1 of its starting position reach the low end, each
// once per pass.
constexpr int kRotations[4] = {16, 8, 16, 24};

struct SnefruBoxes {
    uint32_t box[2 * kPasses][256];
};

// Sixteen S-boxes, each a set of 256 words whose every byte column is a
// permutation of 0..255 (as the published design requires), drawn from
// OwnTableStream with the seed below.
const SnefruBoxes& SnefruTables() {
    static const SnefruBoxes boxes = [] {
        SnefruBoxes made{};
        OwnTableStream stream(0x534E454652550000ull);
        uint8_t column[256];
        for (auto& box : made.box) {
            for (uint32_t& entry : box) entry = 0;
            for (int byte = 0; byte < 4; ++byte) {
                stream.Permutation(column, 256);
                // Each permutation fills one byte column: column[i] = 0x12 with byte = 2 adds
                // 0x00120000. The order of the draws fixes the tables, so reordering these loops
                // would change every output.
                for (int i = 0; i < 256; ++i) box[i] |= uint32_t{column[i]} << (8 * byte);
            }
        }
        return made;
    }();
    return boxes;
}

// Step i of a group: the low byte of word i selects an S-box entry that is
// XORed into both neighbours.
void Step(uint32_t* block, const uint32_t* const* boxes, int i) {
    const uint32_t entry = boxes[(i / 2) & 1][block[i] & 0xFF];
    block[(i + 1) & 15] ^= entry;
    // At i = 0 the index is -1 & 15 = 15, which closes the block into a ring.
    block[(i - 1) & 15] ^= entry;
}

void RotateAll(uint32_t* block, int bits) {
    for (int i = 0; i < 16; ++i) block[i] = RotateRight32(block[i], bits);
}

void Finish(uint32_t* out, const uint32_t* in, const uint32_t* block) {
    for (int i = 0; i < 4; ++i) out[i] = in[i] ^ block[15 - i];
}

}  // namespace

void SnefruCompress(uint32_t* out, const uint32_t* in) {
    uint32_t block[16];
    for (int i = 0; i < 16; ++i) block[i] = in[i];
    for (int pass = 0; pass < kPasses; ++pass) {
        const uint32_t* boxes[2] = {SnefruTables().box[2 * pass], SnefruTables().box[2 * pass + 1]};
        for (int rotation : kRotations) {
            for (int i = 0; i < 16; ++i) Step(block, boxes, i);
            RotateAll(block, rotation);
        }
    }
    Finish(out, in, block);
}

void SnefruCompressUnrolled(uint32_t* out, const uint32_t* in) {
    uint32_t block[16];
    for (int i = 0; i < 16; ++i) block[i] = in[i];
    for (int pass = 0; pass < kPasses; ++pass) {
        const uint32_t* even = SnefruTables().box[2 * pass];
        const uint32_t* odd = SnefruTables().box[2 * pass + 1];
        for (int rotation : kRotations) {
            // Steps 0..15: words 0, 1, 4, 5, 8, 9, 12, 13 use the even box.
            for (int i = 0; i < 16; i += 4) {
                uint32_t entry = even[block[i] & 0xFF];
                block[(i + 1) & 15] ^= entry;
                block[(i + 15) & 15] ^= entry;
                // This lookup must follow the XOR into block[i + 1] above, because each step reads
                // its word as the step before left it.
                entry = even[block[i + 1] & 0xFF];
                block[(i + 2) & 15] ^= entry;
                block[i] ^= entry;
                entry = odd[block[i + 2] & 0xFF];
                block[(i + 3) & 15] ^= entry;
                block[i + 1] ^= entry;
                entry = odd[block[i + 3] & 0xFF];
                block[(i + 4) & 15] ^= entry;
                block[i + 2] ^= entry;
            }
            RotateAll(block, rotation);
        }
    }
    Finish(out, in, block);
}

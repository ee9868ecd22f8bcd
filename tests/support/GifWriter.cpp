/*
 * Turns the plain fields of a GifWriter into the bytes of a GIF file. Build writes the screen
 * header, the global table and the loop extension, then hands each image to WriteImage, which adds
 * its control block, descriptor, local table and pixel data. The pixel data is either the caller's
 * raw bytes or the output of EncodeGifLzw, cut into sub-blocks. Fields are not checked against
 * each other, so a test can build files that contradict themselves.
 */
#include "support/GifWriter.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "platform/ByteStream.h"

namespace testkit {

namespace {

constexpr int kMaxCodeBits = 12;
// The table is full when the next free code reaches 4096, as 4095 is the largest number that fits
// in 12 bits.
constexpr int kMaxCodes = 1 << kMaxCodeBits;

// Collects codes of varying widths, least significant bit first.
class BitPacker {
public:
    // The code is not masked, so it must fit in the given number of bits or it spills into the
    // code after it. Fewer than 8 bits stay behind between calls. For example, 4 and then 5 at 3
    // bits each give 4 | 5 << 3 = 0x2C, with 6 bits still waiting.
    void Put(uint32_t code, int bits) {
        m_buffer |= code << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.push_back(static_cast<uint8_t>(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }
    std::vector<uint8_t> Finish() {
        // The last partial byte is filled up with zero bits at its high end.
        if (m_count > 0) m_bytes.push_back(static_cast<uint8_t>(m_buffer & 0xFF));
        m_buffer = 0;
        m_count = 0;
        return m_bytes;
    }

private:
    uint32_t m_buffer = 0;
    int m_count = 0;
    std::vector<uint8_t> m_bytes;
};

// The entries a table needs, rounded up to a power of two (2 to 256), and
// the size bits (n where the table holds 2^(n + 1) entries).
int TableSizeBits(size_t entries) {
    // Three colours give 1, a table of 4 entries; none, one or two give 0, a table of 2. The
    // result stops at 7, so more than 256 colours still give a table of 256.
    int bits = 0;
    while ((size_t{2} << bits) < entries && bits < 7) ++bits;
    return bits;
}

void WriteTable(platform::ByteWriter& out, const std::vector<uint32_t>& table) {
    const size_t entries = size_t{2} << TableSizeBits(table.size());
    for (size_t i = 0; i < entries; ++i) {
        // Entries past the given colours are written as black, and colours past the 256th are
        // dropped. The count must come from TableSizeBits, as TableFlags announces that same size
        // to the decoder.
        const uint32_t colour = i < table.size() ? table[i] : 0;
        out.U8(static_cast<uint8_t>(colour >> 16));
        out.U8(static_cast<uint8_t>(colour >> 8));
        out.U8(static_cast<uint8_t>(colour));
    }
}

// Packed byte of a colour table: bit 7 present, low bits its size.
uint8_t TableFlags(const std::vector<uint32_t>& table) {
    if (table.empty()) return 0;
    return static_cast<uint8_t>(0x80 | TableSizeBits(table.size()));
}

void WriteSubBlocks(platform::ByteWriter& out, const std::vector<uint8_t>& data) {
    size_t position = 0;
    while (position < data.size()) {
        // A sub-block's length is a single byte, so 300 bytes of data become blocks of 255 and 45.
        // Empty data leaves just the closing zero.
        const size_t length = std::min<size_t>(255, data.size() - position);
        out.U8(static_cast<uint8_t>(length));
        for (size_t i = 0; i < length; ++i) out.U8(data[position + i]);
        position += length;
    }
    out.U8(0);
}

void WriteControl(platform::ByteWriter& out, const GifImage& image) {
    out.U8(0x21);
    out.U8(0xF9);
    out.U8(4);
    // The disposal method sits in bits 2 to 4 and the transparency flag in bit 0: disposal 2 with
    // transparency gives 0x09.
    out.U8(static_cast<uint8_t>(((image.disposal & 7) << 2) | (image.transparent ? 1 : 0)));
    out.U16(image.delay);
    out.U8(image.transparentIndex);
    out.U8(0);
}

void WriteLoopExtension(platform::ByteWriter& out, uint16_t loopCount) {
    out.U8(0x21);
    out.U8(0xFF);
    out.U8(11);
    for (const char c : std::string_view("NETSCAPE2.0")) out.U8(static_cast<uint8_t>(c));
    // The three bytes counted here are the sub-block id 1 and the 16-bit loop count.
    out.U8(3);
    out.U8(1);
    out.U16(loopCount);
    out.U8(0);
}

uint8_t MinCodeSizeFor(const GifImage& image, const std::vector<uint32_t>& table) {
    if (image.minCodeSize) return *image.minCodeSize;
    // A table of 16 colours gives 3 + 1 = 4 bits. Two colours would need just 1, but GIF images
    // start at 2.
    return static_cast<uint8_t>(std::max(2, TableSizeBits(table.size()) + 1));
}

void WriteImage(platform::ByteWriter& out, const GifImage& image, const std::vector<uint32_t>& globalTable) {
    if (image.hasControl) WriteControl(out, image);
    out.U8(0x2C);
    out.U16(image.left);
    out.U16(image.top);
    out.U16(image.width);
    out.U16(image.height);
    out.U8(static_cast<uint8_t>(TableFlags(image.localTable) | (image.interlaced ? 0x40 : 0)));
    if (!image.localTable.empty()) WriteTable(out, image.localTable);
    // A local table replaces the global one for its image, so the code size has to follow
    // whichever is in use.
    const uint8_t minCodeSize =
        MinCodeSizeFor(image, image.localTable.empty() ? globalTable : image.localTable);
    out.U8(minCodeSize);
    // Raw data skips the encoder but is still split into sub-blocks, and the minimum code size in
    // front of it is written as usual.
    WriteSubBlocks(out, image.rawData ? *image.rawData : EncodeGifLzw(minCodeSize, image.indices));
}

}  // namespace

std::vector<uint8_t> GifWriter::Build() const {
    platform::ByteWriter out;
    for (const char c : std::string_view("GIF89a")) out.U8(static_cast<uint8_t>(c));
    out.U16(screenWidth);
    out.U16(screenHeight);
    out.U8(TableFlags(globalTable));
    out.U8(backgroundIndex);
    out.U8(0);  // pixel aspect ratio
    if (!globalTable.empty()) WriteTable(out, globalTable);
    if (loopCount) WriteLoopExtension(out, *loopCount);
    for (const GifImage& image : images) WriteImage(out, image, globalTable);
    if (trailer) out.U8(0x3B);
    return out.Bytes();
}

// Grows the current run while the table knows it with the next index added, and otherwise writes
// the run's code and stores the longer run as a new entry. Each index must be below the clear
// code. With minCodeSize 2 the indices 1, 1, 1 give the codes 4 (clear), 1, 6 (the run 1, 1) and 5
// (end), all 3 bits wide.
std::vector<uint8_t> EncodeGifLzw(uint8_t minCodeSize, const std::vector<uint8_t>& indices,
                                  bool clearWhenFull) {
    const uint32_t clearCode = 1u << minCodeSize;
    const uint32_t endCode = clearCode + 1;
    BitPacker packer;
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> table;  // (prefix code, byte) -> code
    uint32_t nextCode = endCode + 1;
    int width = minCodeSize + 1;

    auto reset = [&]() {
        table.clear();
        nextCode = endCode + 1;
        width = minCodeSize + 1;
    };

    packer.Put(clearCode, width);
    if (indices.empty()) {
        packer.Put(endCode, width);
        return packer.Finish();
    }

    bool firstAfterClear = true;  // the decoder adds no entry on the first code after a clear
    uint32_t current = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const uint8_t next = indices[i];
        const auto found = table.find({current, next});
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        packer.Put(current, width);
        firstAfterClear = false;
        if (nextCode < kMaxCodes) {
            // The decoder adds this entry one code later, and widens its
            // codes when its next free entry reaches 2^width.
            const uint32_t added = nextCode++;
            table[{current, next}] = added;
            // With minCodeSize 2, storing entry 8 moves the codes from 3 to 4 bits, starting with
            // the next one written.
            if (added == (1u << width) && width < kMaxCodeBits) ++width;
        }
        if (nextCode == kMaxCodes && clearWhenFull) {
            // The clear code still goes out at the full 12 bits; the reset after it returns to the
            // starting width. The pending index is kept in current below, so no pixel is lost.
            packer.Put(clearCode, width);
            reset();
            firstAfterClear = true;
        }
        current = next;
    }
    packer.Put(current, width);
    // Reading that last code, the decoder adds the entry this encoder would
    // have added next, and may widen its codes before the end code.
    if (!firstAfterClear && nextCode == (1u << width) && width < kMaxCodeBits) ++width;
    // If nextCode is 8 at a width of 3 here, the end code takes 4 bits.
    packer.Put(endCode, width);
    return packer.Finish();
}

// Adds no clear or end code and tracks no width: the stream holds just what the caller lists.
std::vector<uint8_t> PackGifCodes(const std::vector<std::pair<uint16_t, int>>& codes) {
    BitPacker packer;
    for (const auto& [code, bits] : codes) packer.Put(code, bits);
    return packer.Finish();
}

}  // namespace testkit

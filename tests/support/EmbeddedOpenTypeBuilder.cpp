/*
 * Serialises the builder's fields into one growing byte vector, so the order of the Put calls is
 * the file layout. Numbers go in low byte first. The total size is known only when all the rest is
 * written, so its slot is reserved first and patched last.
 */
#include "support/EmbeddedOpenTypeBuilder.h"

#include <fstream>
#include <iterator>

namespace testkit {

namespace {

void Put16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    Put16(bytes, static_cast<uint16_t>(value));
    Put16(bytes, static_cast<uint16_t>(value >> 16));
}

// Padding, size, then the UTF-16LE text.
void PutName(std::vector<uint8_t>& bytes, const std::u16string& name) {
    Put16(bytes, 0);
    // The size counts bytes, not characters: "Test" gives 8.
    Put16(bytes, static_cast<uint16_t>(name.size() * 2));
    for (const char16_t c : name) Put16(bytes, static_cast<uint16_t>(c));
}

}  // namespace

std::vector<uint8_t> EmbeddedOpenTypeBuilder::Build() const {
    std::vector<uint8_t> bytes;
    Put32(bytes, 0);  // EOTSize, filled in at the end
    Put32(bytes, static_cast<uint32_t>(fontData.size()));
    Put32(bytes, version);
    Put32(bytes, flags);
    bytes.resize(bytes.size() + 10, 0);                       // PANOSE
    bytes.push_back(1);                                       // charset
    bytes.push_back(0);                                       // italic
    Put32(bytes, 400);                                        // weight
    Put16(bytes, 0);                                          // fsType
    Put16(bytes, 0x504C);                                     // magic number
    for (int i = 0; i < 4 + 2 + 1 + 4; ++i) Put32(bytes, 0);  // ranges, checksum, reserved
    PutName(bytes, familyName);
    PutName(bytes, styleName);
    PutName(bytes, u"Version 1.0");
    PutName(bytes, familyName + u" " + styleName);
    // The version tests are cumulative: 0x00020002 gets this string as well as the fields of the
    // next block.
    if (version >= 0x00020001) PutName(bytes, u"http://localhost/");
    if (version >= 0x00020002) {
        Put32(bytes, 0);  // root string checksum
        Put32(bytes, 949);
        Put16(bytes, 0);
        Put16(bytes, 2);  // signature of two bytes
        bytes.push_back(0xAB);
        bytes.push_back(0xCD);
        Put32(bytes, 0);  // EUDC flags
        Put32(bytes, 3);  // EUDC font data of three bytes
        bytes.insert(bytes.end(), {1, 2, 3});
    }
    // The XOR covers the font data alone; the header stays readable, and the length does not
    // change.
    for (const uint8_t byte : fontData) bytes.push_back((flags & 0x10000000) != 0 ? byte ^ 0x50 : byte);
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    // Overwrites the four zero bytes reserved at the start: a size of 0x0123 is stored as 23 01 00
    // 00.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(size >> (8 * i));
    return bytes;
}

std::vector<uint8_t> MinimalSfntHeader() {
    std::vector<uint8_t> bytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00};
    // The twelve bytes after the tag are zero, so the result has 12 + 16 = 28 bytes.
    const uint8_t record[16] = {'h', 'e', 'a', 'd'};
    bytes.insert(bytes.end(), std::begin(record), std::end(record));
    return bytes;
}

std::vector<uint8_t> ReadHostFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // An empty file gives the same result, so callers cannot tell the two apart.
    if (!file) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace testkit

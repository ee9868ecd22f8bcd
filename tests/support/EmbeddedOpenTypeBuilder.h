#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// Writes Embedded OpenType files in code for the font tests.
struct EmbeddedOpenTypeBuilder {
    uint32_t version = 0x00010000;
    uint32_t flags = 0;
    std::u16string familyName = u"Test";
    std::u16string styleName = u"Regular";
    std::vector<uint8_t> fontData;

    // The file: header and font data (XOR-obfuscated when flags say so).
    std::vector<uint8_t> Build() const;
};

// The smallest bytes that pass an sfnt header check: version 0x00010000 and
// one table record. Not a font a font engine can open.
std::vector<uint8_t> MinimalSfntHeader();

// Reads a file from disk; empty when it cannot be read.
std::vector<uint8_t> ReadHostFile(const std::string& path);

}  // namespace testkit

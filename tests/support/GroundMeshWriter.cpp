/*
 * Gathers the parts of a ground mesh and writes them in file order: header, texture names, light
 * maps, surfaces, tiles. The adding methods append, so a record's index is the order in which it
 * was added, and tiles and surfaces refer to others by such indices. Those references are not
 * checked, which lets a test point at records that do not exist. Each count in the file is the
 * real one unless a Declare method has replaced it.
 */
#include "support/GroundMeshWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "platform/ByteStream.h"

namespace testkit {

namespace {

// Bytes compares the minor version with this and ignores the major one.
constexpr uint8_t kRawLightmapMinorVersion = 7;
constexpr int kBitsPerValue = 5;

void WriteI32(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

void WriteF32(platform::ByteWriter& writer, float value) { writer.U32(std::bit_cast<uint32_t>(value)); }

}  // namespace

GroundMeshWriter::GroundMeshWriter(int32_t width, int32_t height)
    : m_width(width), m_height(height), m_tiles(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

GroundMeshWriter& GroundMeshWriter::SetSignature(const std::string& signature) {
    m_signature = signature;
    return *this;
}

GroundMeshWriter& GroundMeshWriter::SetVersion(uint8_t major, uint8_t minor) {
    m_major = major;
    m_minor = minor;
    return *this;
}

GroundMeshWriter& GroundMeshWriter::SetTileSize(float tileSize) {
    m_tileSize = tileSize;
    return *this;
}

// Changes both the length in the header and the bytes written for each name, whereas
// DeclareNameLength changes the header alone.
GroundMeshWriter& GroundMeshWriter::SetNameLength(int32_t length) {
    m_nameLength = length;
    return *this;
}

GroundMeshWriter& GroundMeshWriter::AddTexture(const std::string& name) {
    m_textures.push_back(name);
    return *this;
}

GroundMeshWriter& GroundMeshWriter::AddRawLightmap(const std::array<uint8_t, 256>& lightmap) {
    m_rawLightmaps.push_back(lightmap);
    return *this;
}

GroundMeshWriter& GroundMeshWriter::AddLightmapEntry(int32_t alpha, int32_t red, int32_t green,
                                                     int32_t blue) {
    // The four numbers are written in this order and are not compared with the blocks added so
    // far.
    m_entries.push_back({alpha, red, green, blue});
    return *this;
}

// The values form one run of bits, highest bit first, with no gaps between them: 64 * 5 = 320 bits
// fill the 40 bytes exactly. A value of 0xF8 at k = 1 becomes 31 and takes bits 5 to 9, which sets
// 0x07 in byte 0 and 0xC0 in byte 1.
GroundMeshWriter& GroundMeshWriter::AddPackedBlock(const std::array<uint8_t, kBlockValues>& values) {
    std::array<uint8_t, kPackedBlockSize> block{};
    for (size_t k = 0; k < kBlockValues; ++k) {
        // The low three bits are lost, so values from 0 to 7 all pack as 0.
        const int value = values[k] >> 3;
        for (int bit = 0; bit < kBitsPerValue; ++bit) {
            const size_t position = k * kBitsPerValue + static_cast<size_t>(bit);
            if ((value >> (kBitsPerValue - 1 - bit)) & 1) {
                // Position 0 is the top bit of a byte, hence the shift down from 0x80. The block
                // starts zeroed, so only set bits need writing.
                block[position / 8] = static_cast<uint8_t>(block[position / 8] | (0x80 >> (position % 8)));
            }
        }
    }
    m_blocks.push_back(block);
    return *this;
}

GroundMeshWriter& GroundMeshWriter::AddRawBlock(const std::array<uint8_t, kPackedBlockSize>& bytes) {
    m_blocks.push_back(bytes);
    return *this;
}

GroundMeshWriter& GroundMeshWriter::AddSurface(const GroundMeshSurface& surface) {
    m_surfaces.push_back(surface);
    return *this;
}

GroundMeshWriter& GroundMeshWriter::SetTile(int32_t x, int32_t y, const std::array<float, 4>& heights,
                                            int32_t top, int32_t front, int32_t right) {
    // A wrong position is reported as a test failure, but the chain of calls goes on and no tile
    // changes.
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) {
        ADD_FAILURE() << "tile (" << x << ", " << y << ") is outside the grid";
        return *this;
    }
    Tile& tile = m_tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
    tile.heights = heights;
    // Bytes writes the surface indices in this order: top, front, right.
    tile.surfaces = {top, front, right};
    return *this;
}

GroundMeshWriter& GroundMeshWriter::DeclareSize(int32_t width, int32_t height) {
    m_declaredSize = std::array<int32_t, 2>{width, height};
    return *this;
}

GroundMeshWriter& GroundMeshWriter::DeclareTextureCount(int32_t count) {
    m_declaredTextureCount = count;
    return *this;
}

GroundMeshWriter& GroundMeshWriter::DeclareNameLength(int32_t length) {
    m_declaredNameLength = length;
    return *this;
}

GroundMeshWriter& GroundMeshWriter::DeclareLightmapCount(int32_t count) {
    m_declaredLightmapCount = count;
    return *this;
}

GroundMeshWriter& GroundMeshWriter::DeclareBlockCount(int32_t count) {
    m_declaredBlockCount = count;
    return *this;
}

GroundMeshWriter& GroundMeshWriter::DeclareSurfaceCount(int32_t count) {
    m_declaredSurfaceCount = count;
    return *this;
}

std::string GroundMeshWriter::Bytes() const {
    platform::ByteWriter writer;
    for (char c : m_signature) writer.U8(static_cast<uint8_t>(c));
    writer.U8(m_major);
    writer.U8(m_minor);
    const std::array<int32_t, 2> size = m_declaredSize.value_or(std::array<int32_t, 2>{m_width, m_height});
    WriteI32(writer, size[0]);
    WriteI32(writer, size[1]);
    WriteF32(writer, m_tileSize);

    WriteI32(writer, m_declaredTextureCount.value_or(static_cast<int32_t>(m_textures.size())));
    WriteI32(writer, m_declaredNameLength.value_or(m_nameLength));
    // A negative length still goes into the header as given, but the names then take no bytes.
    const size_t fieldSize = static_cast<size_t>(std::max(m_nameLength, 0));
    for (const std::string& name : m_textures) {
        // With a field of 4 bytes, "ab" becomes a, b and two zeros, while "grass" is cut to "gras"
        // and has no closing zero.
        std::string field = name.substr(0, fieldSize);
        field.resize(fieldSize, '\0');
        for (char c : field) writer.U8(static_cast<uint8_t>(c));
    }

    const bool raw = m_minor == kRawLightmapMinorVersion;
    // Just one kind of light map reaches the file. Raw maps added to a 1.8 file, or entries and
    // blocks added to a 1.7 file, are left out without an error.
    const size_t lightmapCount = raw ? m_rawLightmaps.size() : m_entries.size();
    WriteI32(writer, m_declaredLightmapCount.value_or(static_cast<int32_t>(lightmapCount)));
    // These 12 zero bytes follow the count in both forms of the file.
    writer.Zeros(12);
    if (raw) {
        for (const auto& lightmap : m_rawLightmaps) writer.Append({lightmap.begin(), lightmap.end()});
    } else {
        for (const auto& entry : m_entries) {
            for (int32_t index : entry) WriteI32(writer, index);
        }
        // The packed form has this second count, for the blocks; the raw form goes straight from
        // its maps to the surfaces.
        WriteI32(writer, m_declaredBlockCount.value_or(static_cast<int32_t>(m_blocks.size())));
        for (const auto& block : m_blocks) writer.Append({block.begin(), block.end()});
    }

    WriteI32(writer, m_declaredSurfaceCount.value_or(static_cast<int32_t>(m_surfaces.size())));
    for (const GroundMeshSurface& surface : m_surfaces) {
        for (float u : surface.u) WriteF32(writer, u);
        for (float v : surface.v) WriteF32(writer, v);
        // The cast keeps the bit pattern, so a texture index of -1 is written as 0xFFFF.
        writer.U16(static_cast<uint16_t>(surface.textureIndex));
        writer.U16(surface.lightmapIndex);
        writer.U32(surface.colour);
    }
    // Tiles have no count of their own in the file. Their number follows from the size in the
    // header, so DeclareSize can make it disagree with the records written here, which take 28
    // bytes each.
    for (const Tile& tile : m_tiles) {
        for (float height : tile.heights) WriteF32(writer, height);
        for (int32_t surface : tile.surfaces) WriteI32(writer, surface);
    }
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

}  // namespace testkit

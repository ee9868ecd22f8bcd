#include "resource/CGndRes.h"

#include <cstring>

#include "resource/CResourceCache.h"

namespace {

constexpr char kGndResSignature[4] = {'V', 'R', 'G', 'N'};
constexpr uint8_t kGndResMajorVersion = 1;
constexpr uint8_t kRawLightmapMinorVersion = 7;

constexpr uint64_t kLightmapEntrySize = 16;  // four int32 block indices
constexpr uint64_t kPackedBlockSize = 40;    // 64 values of 5 bits
constexpr uint64_t kSurfaceRecordSize = 40;
constexpr uint64_t kTileRecordSize = 28;
constexpr size_t kUnusedHeaderBytes = 12;  // three int32 after the light map count
constexpr int kBlockValues = 64;
constexpr int kBitsPerValue = 5;
constexpr int kChannelCount = 4;  // intensity, red, green, blue

// The next `count` records of `recordSize` bytes, or null when a count is
// negative or the records run past the data.
const uint8_t* ViewRecords(platform::ByteReader& reader, int64_t count, uint64_t recordSize) {
    if (count < 0) return nullptr;
    // Divided, not multiplied: the byte count of a huge count would wrap.
    if (recordSize != 0 && static_cast<uint64_t>(count) > reader.Remaining() / recordSize) return nullptr;
    return reader.Bytes(static_cast<size_t>(static_cast<uint64_t>(count) * recordSize));
}

// The 64 five-bit values of a packed block, each as the byte value x 8. The
// values follow one another as a bit stream from the top bit of the first
// byte down.
std::array<uint8_t, kBlockValues> UnpackBlock(const uint8_t* block) {
    std::array<uint8_t, kBlockValues> values{};
    for (int k = 0; k < kBlockValues; ++k) {
        int value = 0;
        for (int bit = 0; bit < kBitsPerValue; ++bit) {
            const int position = k * kBitsPerValue + bit;
            const int set = (block[position / 8] >> (7 - position % 8)) & 1;
            value = (value << 1) | set;
        }
        values[static_cast<size_t>(k)] = static_cast<uint8_t>(value << 3);
    }
    return values;
}

// The four block indices of a light map entry (validated by Load).
std::array<int32_t, kChannelCount> ReadEntry(const uint8_t* entry) {
    platform::ByteReader reader(entry, kLightmapEntrySize);
    std::array<int32_t, kChannelCount> indices{};
    for (int32_t& index : indices) index = reader.I32().value_or(0);
    return indices;
}

}  // namespace

std::unique_ptr<CRes> CGndRes::Clone() { return std::make_unique<CGndRes>(); }

bool CGndRes::Load(const std::string& name) {
    Reset();
    m_valid = false;
    m_majorVersion = 0;
    m_minorVersion = 0;
    m_tileSize = 10.0f;
    if (!m_file.Open(name, CFile::kModeRead)) return false;

    const uint32_t size = m_file.GetSize();
    const uint8_t* image = m_file.Advance(size);
    platform::ByteReader reader(image, image != nullptr ? size : 0);

    if (!reader.Matches(kGndResSignature, sizeof kGndResSignature)) return false;
    m_valid = true;

    const std::optional<uint8_t> major = reader.U8();
    const std::optional<uint8_t> minor = reader.U8();
    if (!minor || *major != kGndResMajorVersion || *minor < kRawLightmapMinorVersion) return false;
    m_majorVersion = *major;
    m_minorVersion = *minor;

    if (!ReadBody(reader)) {
        Reset();
        return false;
    }
    return true;
}

bool CGndRes::ReadBody(platform::ByteReader& reader) {
    const std::optional<int32_t> width = reader.I32();
    const std::optional<int32_t> height = reader.I32();
    const std::optional<float> tileSize = reader.F32();
    if (!tileSize || *width < 0 || *height < 0) return false;
    m_tileSize = *tileSize;

    if (!ReadTextureNames(reader) || !ReadLightmaps(reader)) return false;

    const std::optional<int32_t> surfaceCount = reader.I32();
    if (!surfaceCount) return false;
    m_surfaces = ViewRecords(reader, *surfaceCount, kSurfaceRecordSize);
    if (m_surfaces == nullptr) return false;
    m_surfaceCount = *surfaceCount;

    m_tiles = ViewRecords(reader, int64_t{*width} * int64_t{*height}, kTileRecordSize);
    if (m_tiles == nullptr) return false;
    m_width = *width;
    m_height = *height;
    return true;
}

bool CGndRes::ReadTextureNames(platform::ByteReader& reader) {
    const std::optional<int32_t> count = reader.I32();
    const std::optional<int32_t> length = reader.I32();
    if (!length || *count < 0 || *length < 0) return false;
    // Fields of no bytes would let any count through the size check below.
    if (*count > 0 && *length == 0) return false;
    const uint8_t* fields = ViewRecords(reader, *count, static_cast<uint64_t>(*length));
    if (fields == nullptr) return false;

    m_textureNames.reserve(static_cast<size_t>(*count));
    for (int32_t index = 0; index < *count; ++index) {
        const char* field = reinterpret_cast<const char*>(fields) + static_cast<size_t>(index) * *length;
        // The name ends at its zero, or at the end of the field when it has none.
        m_textureNames.emplace_back(field, strnlen(field, static_cast<size_t>(*length)));
    }
    return true;
}

bool CGndRes::ReadLightmaps(platform::ByteReader& reader) {
    const std::optional<int32_t> count = reader.I32();
    if (!count || *count < 0 || !reader.Skip(kUnusedHeaderBytes)) return false;

    if (m_minorVersion == kRawLightmapMinorVersion) {
        m_rawLightmaps = ViewRecords(reader, *count, kLightmapSize);
        if (m_rawLightmaps == nullptr) return false;
        m_lightmapCount = *count;
        return true;
    }

    const uint8_t* entries = ViewRecords(reader, *count, kLightmapEntrySize);
    if (entries == nullptr) return false;
    const std::optional<int32_t> blockCount = reader.I32();
    if (!blockCount) return false;
    const uint8_t* blocks = ViewRecords(reader, *blockCount, kPackedBlockSize);
    if (blocks == nullptr) return false;

    // Every entry must name blocks the file has, so that GetLightmap never
    // reads outside them.
    for (int32_t index = 0; index < *count; ++index) {
        for (const int32_t block : ReadEntry(entries + static_cast<size_t>(index) * kLightmapEntrySize)) {
            if (block < 0 || block >= *blockCount) return false;
        }
    }
    m_lightmapEntries = entries;
    m_packedBlocks = blocks;
    m_blockCount = *blockCount;
    m_lightmapCount = *count;
    return true;
}

void CGndRes::Reset() {
    m_textureNames.clear();
    m_rawLightmaps = nullptr;
    m_lightmapEntries = nullptr;
    m_packedBlocks = nullptr;
    m_surfaces = nullptr;
    m_tiles = nullptr;
    // The counts go with the views, so that no accessor reaches a dropped view.
    m_width = 0;
    m_height = 0;
    m_surfaceCount = 0;
    m_lightmapCount = 0;
    m_blockCount = 0;
}

std::string_view CGndRes::GetTextureName(int32_t index) const {
    if (index < 0 || index >= GetTextureCount()) return {};
    return m_textureNames[static_cast<size_t>(index)];
}

std::optional<GND_SURFACE> CGndRes::GetSurface(int32_t index) const {
    if (index < 0 || index >= m_surfaceCount) return std::nullopt;
    platform::ByteReader reader(m_surfaces + static_cast<size_t>(index) * kSurfaceRecordSize,
                                kSurfaceRecordSize);
    GND_SURFACE surface;
    for (float& u : surface.u) u = reader.F32().value_or(0.0f);
    for (float& v : surface.v) v = reader.F32().value_or(0.0f);
    surface.textureIndex = reader.I16().value_or(0);
    surface.lightmapIndex = reader.U16().value_or(0);
    surface.colour = reader.U32().value_or(0);
    return surface;
}

std::optional<GND_TILE> CGndRes::GetTile(int32_t x, int32_t y) const {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) return std::nullopt;
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width);
    platform::ByteReader reader(m_tiles + index * kTileRecordSize, kTileRecordSize);
    GND_TILE tile;
    for (float& height : tile.heights) height = reader.F32().value_or(0.0f);
    tile.topSurface = reader.I32().value_or(-1);
    tile.frontSurface = reader.I32().value_or(-1);
    tile.rightSurface = reader.I32().value_or(-1);
    return tile;
}

bool CGndRes::GetLightmap(int32_t index, Lightmap& out) const {
    out.fill(0);
    if (index < 0 || index >= m_lightmapCount) return false;
    if (m_rawLightmaps != nullptr) {
        std::memcpy(out.data(), m_rawLightmaps + static_cast<size_t>(index) * kLightmapSize, kLightmapSize);
        return true;
    }

    const std::array<int32_t, kChannelCount> blocks =
        ReadEntry(m_lightmapEntries + static_cast<size_t>(index) * kLightmapEntrySize);
    std::array<std::array<uint8_t, kBlockValues>, kChannelCount> channels{};
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        channels[channel] =
            UnpackBlock(m_packedBlocks + static_cast<size_t>(blocks[channel]) * kPackedBlockSize);
    }
    // The packed blocks hold the 8 x 8 texels transposed.
    for (size_t k = 0; k < kBlockValues; ++k) {
        const size_t p = k / 8 + (k % 8) * 8;
        out[p] = channels[0][k];
        out[64 + 3 * p] = channels[1][k];
        out[64 + 3 * p + 1] = channels[2][k];
        out[64 + 3 * p + 2] = channels[3][k];
    }
    return true;
}

namespace {
CGndRes g_gndPrototype;
}  // namespace

void RegisterGndResType(CResourceCache& cache) { cache.RegisterType("gnd", "", &g_gndPrototype); }

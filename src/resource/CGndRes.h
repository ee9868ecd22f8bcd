#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteStream.h"
#include "resource/CFile.h"
#include "resource/CRes.h"

// One textured surface of the ground: the top of a tile or one of its walls.
// Corner order of u and v: (low x, low y), (high x, low y), (low x, high y),
// (high x, high y).
struct GND_SURFACE {
    std::array<float, 4> u{};
    std::array<float, 4> v{};
    int16_t textureIndex = 0;    // into the texture names
    uint16_t lightmapIndex = 0;  // into the light maps
    uint32_t colour = 0;         // the four colour bytes taken as one little-endian value
};

// One tile of the ground: its corner heights (corner order as GND_SURFACE)
// and the indices of its three surfaces. An index outside 0 .. surface
// count - 1 means the tile has no such surface.
struct GND_TILE {
    std::array<float, 4> heights{};
    int32_t topSurface = -1;
    int32_t frontSurface = -1;  // the wall toward the tile at y + 1
    int32_t rightSurface = -1;  // the wall toward the tile at x + 1
};

// The ground mesh of a map (".gnd" file): a grid of square tiles with four
// corner heights and up to three surfaces each, the ground texture names and
// the pre-computed 8 x 8 light maps of the surfaces. The resource keeps the
// file's memory image open while it lives and reads the records out of it
// on request.
//
// File layout (little-endian): "VRGN", major version 1, minor version 7 or
// more (one byte each), width and height (int32), tile size (float32),
// texture count T and name length L (int32), T name fields of L bytes, the
// light map count N and three unused int32; version 1.7: N raw light maps of
// 256 bytes; later versions: N entries of four int32 block indices, the
// block count B (int32) and B packed blocks of 40 bytes (64 five-bit
// values); then the surface count S (int32), S surfaces of 40 bytes and
// width x height tiles of 28 bytes, row by row.
class CGndRes : public CRes {
public:
    static constexpr size_t kLightmapSize = 256;
    using Lightmap = std::array<uint8_t, kLightmapSize>;

    CGndRes() = default;

    std::unique_ptr<CRes> Clone() override;
    // Reads the ground from the file `name`. False, without a message (the
    // resource cache reports the name), for a missing file, a wrong
    // signature, an unsupported version or a damaged file: counts that are
    // negative or run past the data, or light map entries naming blocks the
    // file does not have. A failed load leaves the ground empty.
    bool Load(const std::string& name) override;
    // Forgets the texture names, light maps, surfaces and tiles; the file
    // stays open until the next load or the end of the resource.
    void Reset() override;

    // True once a file's signature matched.
    bool IsValid() const { return m_valid; }
    uint8_t GetMajorVersion() const { return m_majorVersion; }
    uint8_t GetMinorVersion() const { return m_minorVersion; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    float GetTileSize() const { return m_tileSize; }
    int32_t GetTextureCount() const { return static_cast<int32_t>(m_textureNames.size()); }
    int32_t GetLightmapCount() const { return m_lightmapCount; }
    int32_t GetSurfaceCount() const { return m_surfaceCount; }

    // The texture name `index` (up to the first zero of its field); empty
    // outside 0 .. texture count - 1.
    std::string_view GetTextureName(int32_t index) const;
    // Surface `index`, or nothing outside 0 .. surface count - 1.
    std::optional<GND_SURFACE> GetSurface(int32_t index) const;
    // Tile (x, y), or nothing outside the grid.
    std::optional<GND_TILE> GetTile(int32_t x, int32_t y) const;
    // Light map `index` in the 256-byte form: 64 intensity bytes of the 8 x 8
    // block, then 64 red, green, blue triplets. False, with `out` zeroed,
    // outside 0 .. light map count - 1.
    bool GetLightmap(int32_t index, Lightmap& out) const;

private:
    // Reads everything after the version bytes; false for a damaged file.
    bool ReadBody(platform::ByteReader& reader);
    bool ReadTextureNames(platform::ByteReader& reader);
    bool ReadLightmaps(platform::ByteReader& reader);

    bool m_valid = false;
    uint8_t m_majorVersion = 0;
    uint8_t m_minorVersion = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_tileSize = 10.0f;
    int32_t m_surfaceCount = 0;
    int32_t m_lightmapCount = 0;
    int32_t m_blockCount = 0;
    std::vector<std::string_view> m_textureNames;
    // Views into the file's image: raw light maps (version 1.7) or light map
    // entries and packed blocks (later versions), surfaces and tiles.
    const uint8_t* m_rawLightmaps = nullptr;
    const uint8_t* m_lightmapEntries = nullptr;
    const uint8_t* m_packedBlocks = nullptr;
    const uint8_t* m_surfaces = nullptr;
    const uint8_t* m_tiles = nullptr;
    CFile m_file;  // the memory image the views point into
};

class CResourceCache;
// Registers the ground mesh loader for the extension "gnd" (no folder).
void RegisterGndResType(CResourceCache& cache);

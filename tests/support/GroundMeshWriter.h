#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// One surface record of a ground mesh file.
struct GroundMeshSurface {
    std::array<float, 4> u{};
    std::array<float, 4> v{};
    int16_t textureIndex = 0;
    uint16_t lightmapIndex = 0;
    uint32_t colour = 0xFFFFFFFF;
};

// Writes ground mesh (".gnd") files in code. Version 1.7 files carry the raw
// 256-byte light maps added with AddRawLightmap; later versions carry the
// light map entries and packed blocks added with AddLightmapEntry and
// AddPackedBlock. Every tile starts flat with no surfaces (indices -1).
// Declared counts can be set apart from the real ones, so that tests can
// make damaged files.
//
//   GroundMeshWriter writer(2, 1);
//   writer.AddTexture("grass.bmp").AddSurface({}).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
//   WriteDiskFile(folder.File("data/map.gnd"), writer.Bytes());
class GroundMeshWriter {
public:
    static constexpr size_t kBlockValues = 64;
    static constexpr size_t kPackedBlockSize = 40;

    GroundMeshWriter(int32_t width, int32_t height);

    GroundMeshWriter& SetSignature(const std::string& signature);
    GroundMeshWriter& SetVersion(uint8_t major, uint8_t minor);
    GroundMeshWriter& SetTileSize(float tileSize);
    // The size of every texture-name field (80 unless set).
    GroundMeshWriter& SetNameLength(int32_t length);
    // A name longer than the field is cut to the field, without its zero.
    GroundMeshWriter& AddTexture(const std::string& name);
    GroundMeshWriter& AddRawLightmap(const std::array<uint8_t, 256>& lightmap);
    GroundMeshWriter& AddLightmapEntry(int32_t alpha, int32_t red, int32_t green, int32_t blue);
    // Packs the top five bits of each of the 64 bytes into a 40-byte block.
    GroundMeshWriter& AddPackedBlock(const std::array<uint8_t, kBlockValues>& values);
    // A block of 40 bytes exactly as given.
    GroundMeshWriter& AddRawBlock(const std::array<uint8_t, kPackedBlockSize>& bytes);
    GroundMeshWriter& AddSurface(const GroundMeshSurface& surface);
    GroundMeshWriter& SetTile(int32_t x, int32_t y, const std::array<float, 4>& heights, int32_t top,
                              int32_t front, int32_t right);

    // Header counts written in place of the real ones; the records stay as they are.
    GroundMeshWriter& DeclareSize(int32_t width, int32_t height);
    GroundMeshWriter& DeclareTextureCount(int32_t count);
    GroundMeshWriter& DeclareNameLength(int32_t length);
    GroundMeshWriter& DeclareLightmapCount(int32_t count);
    GroundMeshWriter& DeclareBlockCount(int32_t count);
    GroundMeshWriter& DeclareSurfaceCount(int32_t count);

    // The file's bytes.
    std::string Bytes() const;

private:
    struct Tile {
        std::array<float, 4> heights{};
        std::array<int32_t, 3> surfaces{-1, -1, -1};
    };

    int32_t m_width;
    int32_t m_height;
    std::string m_signature = "VRGN";
    uint8_t m_major = 1;
    uint8_t m_minor = 8;
    float m_tileSize = 10.0f;
    int32_t m_nameLength = 80;
    std::vector<std::string> m_textures;
    std::vector<std::array<uint8_t, 256>> m_rawLightmaps;
    std::vector<std::array<int32_t, 4>> m_entries;
    std::vector<std::array<uint8_t, kPackedBlockSize>> m_blocks;
    std::vector<GroundMeshSurface> m_surfaces;
    std::vector<Tile> m_tiles;
    std::optional<std::array<int32_t, 2>> m_declaredSize;
    std::optional<int32_t> m_declaredTextureCount;
    std::optional<int32_t> m_declaredNameLength;
    std::optional<int32_t> m_declaredLightmapCount;
    std::optional<int32_t> m_declaredBlockCount;
    std::optional<int32_t> m_declaredSurfaceCount;
};

}  // namespace testkit

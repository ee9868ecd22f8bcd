/*
 * Generates a small playable-style map in memory from a plan: world, ground and attribute files,
 * textures, water frames and box models. Files collects them under backslash-separated data names,
 * and WriteTo stores them either as loose files or as one archive. Ground, cells, models, sound
 * and effects take their heights from CornerHeight, so they agree on the terrain. Its coordinates
 * are attribute grid corners, two steps per ground tile, while world positions are centred on the
 * middle of the map. Model placement uses a fixed seed, so a plan gives the same layout on each
 * run.
 */
#include "support/SampleMapBuilder.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/CodePage.h"
#include "resource/CKPak.h"
#include "resource/CKPakWriter.h"
#include "support/DiskFiles.h"
#include "support/GroundAttributeWriter.h"
#include "support/GroundMeshWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/WorldFileWriter.h"

namespace testkit {

namespace {

constexpr int32_t kTextureSize = 32;
constexpr float kTileSize = 10.0f;
// Half of kTileSize, because a ground tile covers 2 x 2 attribute cells. The factors of 2 below
// and the extents in WorldFile rest on this ratio, so these sizes cannot be changed alone.
constexpr float kCellSize = 5.0f;
constexpr uint32_t kArchiveVersion = 0x200;

// The ground draws water frames "water<type><frame>.jpg" of the water
// folder, whose name is given here in the game's code page, on every map.
constexpr const char* kWaterFolder = "texture\\\xBF\xF6\xC5\xCD\\";
constexpr int32_t kWaterFrames = 32;
// Every water frame: an 8 x 8 baseline JPEG of one blue.
constexpr const char* kWaterFrameJpeg =
    "ffd8ffe000104a46494600010100000100010000ffdb004300100b0c0e0c0a100e0d0e1211101318281a181616183123251d"
    "283a333d3c3933383740485c4e404457453738506d51575f626768673e4d71797064785c656763ffdb004301111212181518"
    "2f1a1a2f63423842636363636363636363636363636363636363636363636363636363636363636363636363636363636363"
    "6363636363636363ffc00011080008000803012200021101031101ffc4001f00000105010101010101000000000000000001"
    "02030405060708090a0bffc400b5100002010303020403050504040000017d01020300041105122131410613516107227114"
    "328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738393a434445464748494a53545556"
    "5758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5"
    "b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9faffc4001f010003"
    "0101010101010101010000000000000102030405060708090a0bffc400b51100020102040403040705040400010277000102"
    "031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a35"
    "363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495"
    "969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9ea"
    "f2f3f4f5f6f7f8f9faffda000c03010002110311003f00a3451457a879c7ffd9";

// The models of the map: file name, texture, footprint and height.
struct SampleModel {
    // Relative to the model folder: Files adds "model\" in front, while the world records use the
    // name as it is.
    const char* file;
    const char* texture;
    // Used for both horizontal sides, so the footprint is square.
    float width;
    float height;
};

// WorldFile cycles through these rows and Files writes one model for each. The textures named here
// must be among those Files adds.
constexpr std::array<SampleModel, 3> kModels = {{
    {"sample\\hut.rsm", "sample\\wall.bmp", 16.0f, 14.0f},
    {"sample\\tower.rsm", "sample\\stone.bmp", 8.0f, 40.0f},
    {"sample\\crate.rsm", "sample\\wood.bmp", 6.0f, 6.0f},
}};

// A fixed pseudo-random sequence, so that every run makes the same map.
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        // The state only advances by a constant; the mixing works on a copy. Unsigned overflow
        // wraps, which the sequence relies on.
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // Unit keeps the top 24 bits of this, as many as a float holds exactly, so its result
        // cannot round up to 1.
        return z ^ (z >> 31);
    }
    // A value in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

private:
    uint64_t m_state;
};

std::vector<uint8_t> ToBytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Light map i: an intensity that darkens toward one corner by a step of i,
// and a faint warm colour.
std::array<uint8_t, 256> SampleLightmap(int32_t index) {
    std::array<uint8_t, 256> map{};
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            // Map 0 runs from 255 at (0, 0) to 255 - 14 * 3 = 213 at (7, 7). The index can go up
            // to 53 before the far corner drops below 0 and the cast wraps.
            const int32_t shade = 255 - index * 4 - (x + y) * 3;
            map[static_cast<size_t>(y * 8 + x)] = static_cast<uint8_t>(shade);
            // The 64 intensity bytes come first, then three colour bytes per pixel. Pixel (7, 7)
            // starts at 64 + 63 * 3 = 253, so its last byte fills the end of the map.
            const size_t colour = 64 + static_cast<size_t>(y * 8 + x) * 3;
            map[colour] = 24;
            map[colour + 1] = 16;
            map[colour + 2] = 8;
        }
    }
    return map;
}

// Writes `bytes` to `path`, making the folders above it.
bool WriteHostFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code status;
    // The status is not examined: if the folders cannot be made, the open fails and the stream
    // check below reports it.
    std::filesystem::create_directories(path.parent_path(), status);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error such as a full disk shows in the stream
    // state before it is tested.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// The loose-file path of a data name: below "data/", '\' turned into '/',
// in UTF-8 as the file layer names host files.
std::filesystem::path LoosePath(const std::filesystem::path& folder, const std::string& name) {
    // Converted before the separators are replaced: in UTF-8 a '\' byte is never part of a longer
    // character, so the loop cannot damage a name.
    std::string relative = platform::CodePageToUtf8(platform::kCodePageKorean, name);
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    return folder / "data" / relative;
}

}  // namespace

SampleMapBuilder::SampleMapBuilder(const SampleMapPlan& plan) : m_plan(plan) {}

// Depends on the corner alone, so neighbours that share a corner get the same height and no gap
// opens between them. Heights stay within 12 of zero, and negative ones are uphill because y
// points down.
float SampleMapBuilder::CornerHeight(int32_t x, int32_t y) {
    const float wave = std::sin(static_cast<float>(x) * 0.11f) * std::cos(static_cast<float>(y) * 0.07f);
    return -12.0f * wave;
}

std::vector<uint8_t> SampleMapBuilder::GroundTexture(uint32_t light, uint32_t dark) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kTextureSize * kTextureSize));
    for (int32_t y = 0; y < kTextureSize; ++y) {
        for (int32_t x = 0; x < kTextureSize; ++x) {
            // Marks one pixel in eleven along each row, shifted from row to row: row 0 starts at x
            // = 0, row 1 at x = 6, since 6 * 7 + 13 = 55.
            const bool speck = ((x * 7 + y * 13) % 11) == 0;
            pixels[static_cast<size_t>(y * kTextureSize + x)] = speck ? dark : light;
        }
    }
    return WriteBmp24(kTextureSize, kTextureSize, pixels);
}

std::vector<uint8_t> SampleMapBuilder::BoxModel(const std::string& texture, float width, float height) {
    const float half = width / 2.0f;
    ModelNodeV1 node;
    node.name = "body";
    // Index 0 is the one texture added to the writer below.
    node.textureIndices = {0};
    // y points down: the box stands from 0 up to -height.
    node.vertices = {{-half, 0.0f, -half},  {half, 0.0f, -half},     {half, 0.0f, half},
                     {-half, 0.0f, half},   {-half, -height, -half}, {half, -height, -half},
                     {half, -height, half}, {-half, -height, half}};
    // Listed in the corner order of the quads: the first two belong to the foot of a wall, the
    // last two to its top.
    node.texVertices = {{0xFFFFFFFF, 0.0f, 1.0f},
                        {0xFFFFFFFF, 1.0f, 1.0f},
                        {0xFFFFFFFF, 1.0f, 0.0f},
                        {0xFFFFFFFF, 0.0f, 0.0f}};
    // Four sides and the roof, two triangles each, drawn from both sides.
    const std::array<std::array<uint16_t, 4>, 5> quads = {{
        {0, 1, 5, 4},
        {1, 2, 6, 5},
        {2, 3, 7, 6},
        {3, 0, 4, 7},
        {4, 5, 6, 7},
    }};
    for (const std::array<uint16_t, 4>& quad : quads) {
        // Each quad is cut along its first diagonal: {0, 1, 5, 4} becomes the triangles 0 1 5 and
        // 0 5 4, with the matching texture corners.
        node.faces.push_back(ModelFace{{quad[0], quad[1], quad[2]}, {0, 1, 2}, 0, 1, 1});
        node.faces.push_back(ModelFace{{quad[0], quad[2], quad[3]}, {0, 2, 3}, 0, 1, 1});
    }
    ModelWriter writer;
    // The main node must carry the name given to the node above; the world records refer to it as
    // "body" too.
    writer.AddTexture(texture).SetMainNode("body").AddNode(node);
    return ToBytes(writer.Bytes());
}

std::vector<uint8_t> SampleMapBuilder::GroundFile() const {
    GroundMeshWriter writer(m_plan.width, m_plan.height);
    writer.SetVersion(1, 7).SetTileSize(kTileSize);
    // The order matters: surfaces refer to grass as texture 0 and dirt as texture 1.
    writer.AddTexture("sample\\grass.bmp").AddTexture("sample\\dirt.bmp");
    for (int32_t i = 0; i < kLightmapCount; ++i) writer.AddRawLightmap(SampleLightmap(i));
    // One top surface per tile, as real maps have.
    int32_t surface = 0;
    for (int32_t y = 0; y < m_plan.height; ++y) {
        for (int32_t x = 0; x < m_plan.width; ++x) {
            GroundMeshSurface record;
            record.u = {0.0f, 1.0f, 0.0f, 1.0f};
            record.v = {0.0f, 0.0f, 1.0f, 1.0f};
            // Dirt paths every few tiles, grass elsewhere.
            record.textureIndex = static_cast<int16_t>((x % 9 == 4 || y % 13 == 6) ? 1 : 0);
            record.lightmapIndex = static_cast<uint16_t>((x * 3 + y * 5) % kLightmapCount);
            writer.AddSurface(record);
            // Two corners per tile: tile (3, 2) reads (6, 4), (8, 4), (6, 6) and (8, 6).
            const std::array<float, 4> heights = {CornerHeight(2 * x, 2 * y), CornerHeight(2 * x + 2, 2 * y),
                                                  CornerHeight(2 * x, 2 * y + 2),
                                                  CornerHeight(2 * x + 2, 2 * y + 2)};
            writer.SetTile(x, y, heights, surface, -1, -1);
            // Advances with each AddSurface, so a tile refers to the surface just added: with a
            // width of 10, tile (3, 2) has surface 23.
            ++surface;
        }
    }
    return ToBytes(writer.Bytes());
}

std::vector<uint8_t> SampleMapBuilder::AttributeFile() const {
    const int32_t cellsX = m_plan.width * 2;
    const int32_t cellsY = m_plan.height * 2;
    GroundAttributeWriter writer(cellsX, cellsY);
    for (int32_t y = 0; y < cellsY; ++y) {
        for (int32_t x = 0; x < cellsX; ++x) {
            // Uses the same corner order as the ground file. Cells also sample the odd corners,
            // which the ground mesh skips, so the two match exactly at tile corners only.
            writer.SetCell(x, y,
                           {CornerHeight(x, y), CornerHeight(x + 1, y), CornerHeight(x, y + 1),
                            CornerHeight(x + 1, y + 1)},
                           0);
        }
    }
    return ToBytes(writer.Bytes());
}

std::vector<uint8_t> SampleMapBuilder::WorldFile() const {
    WorldFileWriter writer(2, 0);
    WorldFileHeader& header = writer.Header();
    // Both names must match the ones Files gives to the ground and attribute files.
    header.groundFileName = m_plan.name + ".gnd";
    header.attributeFileName = m_plan.name + ".gat";
    header.waterLevel = m_plan.waterLevel;
    header.diffuse = {1.0f, 0.95f, 0.9f};
    header.ambient = {0.35f, 0.35f, 0.4f};
    const int32_t halfX = m_plan.width * 5;
    const int32_t halfZ = m_plan.height * 5;
    // The map is centred on the origin: 20 tiles across give -100 to 100.
    header.groundExtent = {-halfX, halfX, -halfZ, halfZ};

    // Each model draws x, z and rotation, in that order. An extra draw would move the later
    // models, while a higher modelCount leaves the earlier ones in place.
    SplitMix random(1234);
    const float sizeX = static_cast<float>(m_plan.width) * kTileSize;
    const float sizeZ = static_cast<float>(m_plan.height) * kTileSize;
    for (int32_t i = 0; i < m_plan.modelCount; ++i) {
        const SampleModel& model = kModels[static_cast<size_t>(i) % kModels.size()];
        // Keeps a margin of one tile at the edges: a map 20 tiles wide gives x from -90 to just
        // under 90.
        const float x = (random.Unit() - 0.5f) * (sizeX - 2.0f * kTileSize);
        const float z = (random.Unit() - 0.5f) * (sizeZ - 2.0f * kTileSize);
        // Standing on the attribute grid corner nearest to the spot.
        const auto cellX = static_cast<int32_t>(std::lround(x / kCellSize)) + m_plan.width;
        // World 0 lies at corner `height`, the middle of the grid. With a height of 20, z = 12
        // gives lround(2.4) + 20 = 22.
        const auto cellY = static_cast<int32_t>(std::lround(z / kCellSize)) + m_plan.height;
        WorldModelRecord record;
        record.name = "object" + std::to_string(i);
        record.modelFileName = model.file;
        record.nodeName = "body";
        // Only the height comes from the nearest corner; x and z keep their unrounded values.
        record.position = {x, CornerHeight(cellX, cellY), z};
        record.rotation = {0.0f, random.Unit() * 360.0f, 0.0f};
        writer.AddModel(record);
    }
    if (!m_plan.ambientSound.empty()) {
        WorldSoundRecord sound;
        sound.name = "ambient";
        sound.waveFileName = m_plan.ambientSound;
        sound.position = {0.0f, CornerHeight(m_plan.width, m_plan.height), 0.0f};
        sound.range = sizeX / 2.0f;
        sound.cycle = 4.0f;
        writer.AddSound(sound);
    }
    const float halfSizeX = sizeX / 2.0f;
    const float halfSizeZ = sizeZ / 2.0f;
    for (const SampleMapEffect& effect : m_plan.effects) {
        WorldEffectRecord record;
        record.name = effect.name;
        // The reverse of the model mapping: on a map 20 tiles wide, corner 22 lies at 22 * 5 - 100
        // = 10. The lift is subtracted because up is negative.
        record.position = {static_cast<float>(effect.cornerX) * kCellSize - halfSizeX,
                           CornerHeight(effect.cornerX, effect.cornerY) - effect.lift,
                           static_cast<float>(effect.cornerY) * kCellSize - halfSizeZ};
        record.effectId = effect.effectId;
        writer.AddEffect(record);
    }
    return ToBytes(writer.Bytes());
}

std::vector<SampleMapFile> SampleMapBuilder::Files() const {
    std::vector<SampleMapFile> files;
    files.push_back({m_plan.name + ".rsw", WorldFile()});
    files.push_back({m_plan.name + ".gnd", GroundFile()});
    files.push_back({m_plan.name + ".gat", AttributeFile()});
    files.push_back({"texture\\sample\\grass.bmp", GroundTexture(0xFF4F8F3A, 0xFF3C6E2C)});
    files.push_back({"texture\\sample\\dirt.bmp", GroundTexture(0xFF9A7B52, 0xFF7A5F3E)});
    files.push_back({"texture\\sample\\wall.bmp", GroundTexture(0xFFD8C8A8, 0xFF8A6A4A)});
    files.push_back({"texture\\sample\\stone.bmp", GroundTexture(0xFF9098A0, 0xFF505860)});
    files.push_back({"texture\\sample\\wood.bmp", GroundTexture(0xFFA0642A, 0xFF603A18)});
    // Decoded once; all frames carry the same picture.
    const std::vector<uint8_t> waterFrame = HexBytes(kWaterFrameJpeg);
    for (int32_t frame = 0; frame < kWaterFrames; ++frame) {
        char name[32];
        // Gives water000.jpg to water031.jpg, so only water type 0 has frames.
        std::snprintf(name, sizeof(name), "water0%02d.jpg", frame);
        files.push_back({std::string(kWaterFolder) + name, waterFrame});
    }
    for (const SampleModel& model : kModels) {
        files.push_back(
            {std::string("model\\") + model.file, BoxModel(model.texture, model.width, model.height)});
    }
    return files;
}

// Returns false with the reason in `error`; on success `error` is left as it was.
bool SampleMapBuilder::WriteTo(const std::string& folder, std::string& error) const {
    const std::filesystem::path root = folder;
    std::error_code status;
    std::filesystem::create_directories(root, status);
    if (status) {
        error = "cannot make the folder " + folder + ": " + status.message();
        return false;
    }
    const std::vector<SampleMapFile> files = Files();
    if (!m_plan.packed) {
        for (const SampleMapFile& file : files) {
            // Stops at the first failure; files written before it stay on disk.
            if (!WriteHostFile(LoosePath(root, file.name), file.bytes, error)) return false;
        }
        return true;
    }
    CKPakWriter writer(kArchiveVersion);
    for (const SampleMapFile& file : files) {
        // The "data\" prefix matches the folder LoosePath uses. Archive names keep their
        // backslashes and code page, unlike loose files.
        if (!writer.AddEntry("data\\" + file.name, file.bytes, kPakFlagCompressed)) {
            error = "cannot add " + file.name + " to the archive: " + writer.GetError();
            return false;
        }
    }
    const std::optional<std::vector<uint8_t>> archive = writer.Build();
    if (!archive) {
        error = "cannot build the archive: " + writer.GetError();
        return false;
    }
    // The archive reaches the disk only after every entry was added and the build succeeded.
    return WriteHostFile(root / kArchiveName, *archive, error);
}

}  // namespace testkit

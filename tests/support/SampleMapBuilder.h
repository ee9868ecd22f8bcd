#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// An effect source of the world file, standing on the ground of an
// attribute cell's corner.
struct SampleMapEffect {
    std::string name{};
    int32_t cornerX = 0;
    int32_t cornerY = 0;
    int32_t effectId = 0;
    // Units above the ground.
    float lift = 0.0f;
};

// What sample map to make.
struct SampleMapPlan {
    // The map's name: its world, ground and attribute files are this name
    // with ".rsw", ".gnd" and ".gat"; the textures and models are shared.
    std::string name = "sample";
    int32_t width = 40;       // ground tiles along x (10 units each)
    int32_t height = 40;      // ground tiles along z
    int32_t modelCount = 30;  // model placements, spread over the map
    bool packed = true;       // into "data.vrk"; else loose files below "data/"
    // The water's height (y points down): the default lies below every
    // hill, so no water shows; a few units above 0 floods the valleys.
    float waterLevel = 50.0f;
    // Non-empty: a sound object in the middle of the map plays this wave
    // file (below "data\wav\") around it.
    std::string ambientSound{};
    std::vector<SampleMapEffect> effects{};
};

// One file of the map: its name below the data folder ('\' between
// folders, as the game names it) and its bytes.
struct SampleMapFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Makes a complete map in code for the map tool and the map-loading
// benchmark: a world file "sample.rsw" (by default), a ground mesh with two textures, a
// few light maps and gentle hills, an attribute grid of the same heights,
// three small textured models placed at pseudo-random spots (the same spots
// on every run) and the water frames every ground draws. The player's start
// cell is the centre of the grid.
//
//   SampleMapBuilder builder({.width = 300, .height = 300, .modelCount = 2000});
//   if (!builder.WriteTo(folder, error)) ...
class SampleMapBuilder {
public:
    static constexpr const char* kWorldFileName = "sample.rsw";
    static constexpr const char* kArchiveName = "data.vrk";
    // The light maps of the ground file.
    static constexpr int32_t kLightmapCount = 16;

    explicit SampleMapBuilder(const SampleMapPlan& plan);

    // Every file of the map.
    std::vector<SampleMapFile> Files() const;
    // Writes the map into the client folder `folder` (made when missing):
    // one archive or loose files. False, with `error` set, on a failure.
    bool WriteTo(const std::string& folder, std::string& error) const;

    // The surfaces of the ground file: one top per tile, no walls.
    int32_t SurfaceCount() const { return m_plan.width * m_plan.height; }

    // The attribute cell at the centre of the map (the player's start).
    int32_t StartCellX() const { return m_plan.width; }
    int32_t StartCellY() const { return m_plan.height; }

private:
    // Height (y points down: negative is up) at corner (x, y) of the
    // attribute grid, whose cells are half a tile.
    static float CornerHeight(int32_t x, int32_t y);

    std::vector<uint8_t> GroundFile() const;
    std::vector<uint8_t> AttributeFile() const;
    std::vector<uint8_t> WorldFile() const;
    static std::vector<uint8_t> GroundTexture(uint32_t light, uint32_t dark);
    static std::vector<uint8_t> BoxModel(const std::string& texture, float width, float height);

    SampleMapPlan m_plan;
};

}  // namespace testkit

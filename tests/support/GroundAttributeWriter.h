#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// Writes ground attribute (".gat") files in code: "VRAT", the version bytes,
// the grid size and the cell records. Every cell starts flat at height 0 with
// type 0. The signature, version and declared size can be set to anything,
// so that tests can make unsupported and damaged files.
//
//   GroundAttributeWriter writer(2, 2);
//   writer.SetCell(1, 0, {1, 2, 3, 4}, 5);
//   WriteDiskFile(folder.File("data/map.gat"), writer.Bytes());
class GroundAttributeWriter {
public:
    GroundAttributeWriter(int32_t width, int32_t height);

    GroundAttributeWriter& SetCell(int32_t x, int32_t y, const std::array<float, 4>& heights, int32_t type);
    GroundAttributeWriter& SetSignature(const std::string& signature);
    GroundAttributeWriter& SetVersion(uint8_t major, uint8_t minor);
    // Writes this width and height in the header in place of the real ones;
    // the cell records stay as they are.
    GroundAttributeWriter& DeclareSize(int32_t width, int32_t height);

    // The file's bytes.
    std::string Bytes() const;

private:
    struct Cell {
        std::array<float, 4> heights{};
        int32_t type = 0;
    };

    int32_t m_width;
    int32_t m_height;
    std::vector<Cell> m_cells;
    std::string m_signature = "VRAT";
    uint8_t m_major = 1;
    uint8_t m_minor = 2;
    std::optional<std::array<int32_t, 2>> m_declaredSize;
};

}  // namespace testkit

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// Writes layer-priority files: a version, an unused value, the highest layer
// index, then per layer its actions and per action its motions as
// (priority, x offset, y offset).
//
//   LayerPriorityWriter file;
//   file.AddLayer({{{1, 0, 0}, {0, 2, -3}}});  // layer 0: one action, two motions
//   std::string bytes = file.Bytes();
class LayerPriorityWriter {
public:
    struct Motion {
        int32_t priority = 0;
        int32_t x = 0;
        int32_t y = 0;
    };
    using Action = std::vector<Motion>;
    using Layer = std::vector<Action>;

    // Where the first layer's action count is written.
    static constexpr size_t kFirstActionCountOffset = 12;

    LayerPriorityWriter& Version(float version);
    LayerPriorityWriter& AddLayer(const Layer& layer);
    // The highest layer index written in the header; by default the number
    // of layers added minus one.
    LayerPriorityWriter& HighestLayer(int32_t index);

    std::string Bytes() const;

    // Overwrites the signed 32-bit value at `offset` of `bytes`, to damage a file.
    static void PatchI32(std::string& bytes, size_t offset, int32_t value);

private:
    float m_version = 1.01f;
    std::optional<int32_t> m_highestLayer;
    std::vector<Layer> m_layers;
};

}  // namespace testkit

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CRes.h"

class CResourceCache;

// A layer-priority file ("imf", below "imf\"): for each layer of a character
// sprite (0 the body, 1 the head) and each action and motion of its action
// file, the layer's drawing priority and an x/y offset. The drawing code asks
// which layer holds priority 0 and which priority 1, and so draws the head
// before or after the body.
//
// File layout, little-endian: version (32-bit float, at least 1.01), a
// 32-bit value that is not used, the highest layer index L; then for layers
// 0..L an action count and per action a motion count followed by a
// (priority, x, y) triple of signed 32-bit values per motion.
class CImfRes : public CRes {
public:
    static constexpr int kMaxLayers = 15;
    static constexpr int kMaxActions = 104;

    struct Offset {
        int32_t x = 0;
        int32_t y = 0;
    };

    std::unique_ptr<CRes> Clone() override;
    // Reads the file; false, without a message and keeping what was loaded,
    // when it is missing, older than version 1.01, has more layers or actions
    // than the tables hold, a negative count, or ends early.
    bool Load(const std::string& name) override;

    // The first layer, in layer order, whose priority at (action, motion) is
    // `priority`; -1 when there is none. The action and motion are checked
    // against the counts of layer `priority` first (-1 when outside them).
    int32_t GetLayerByPriority(int32_t priority, int32_t action, int32_t motion) const;
    // The offset of an entry; (0, 0) for an entry the file does not have.
    Offset GetOffset(int32_t layer, int32_t action, int32_t motion) const;
    // The priority of an entry; -1 for an entry the file does not have.
    int32_t GetPriority(int32_t layer, int32_t action, int32_t motion) const;

    int32_t GetLayerCount() const { return static_cast<int32_t>(m_content.layers.size()); }
    // 0 for a layer the file does not have.
    int32_t GetActionCount(int32_t layer) const;
    // 0 for an action the file does not have.
    int32_t GetMotionCount(int32_t layer, int32_t action) const;
    // The largest motion count among the layer's actions; 0 without actions.
    int32_t GetMaxMotionCount(int32_t layer) const;

private:
    // One action of one layer: three lists with one element per motion.
    struct ActionEntry {
        std::vector<int32_t> priorities;
        std::vector<int32_t> offsetsX;
        std::vector<int32_t> offsetsY;
    };
    using Layer = std::vector<ActionEntry>;

    // Everything a load fills, so that a failed load leaves the old content.
    struct Content {
        std::vector<Layer> layers;
        // The counts as read, 0 for what the file does not have.
        std::array<int32_t, kMaxLayers> actionCounts{};
        std::array<std::array<int32_t, kMaxActions>, kMaxLayers> motionCounts{};
    };

    // The entry of (layer, action, motion), or null when the file has none.
    const ActionEntry* FindEntry(int32_t layer, int32_t action, int32_t motion) const;

    Content m_content;
};

// Registers the layer-priority loader for the extension "imf" with the folder "imf\".
void RegisterImfResType(CResourceCache& cache);

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "effect/CEZ2STRParticle.h"

// What the layers of one clip content show frame by frame, kept once for
// every clip particle that plays it. A clip layer's state is a function of
// the clip frame alone: every play starts at frame 0 with key index 0 and
// steps one frame at a time, so the key a layer applies in a frame, and
// whether it copies or adds, follow from the frame; an entry is a base key's
// copy or the entry of the frame before with that frame's key added, the
// same operations in the same order whichever particle works it out first.
// So are the layers' key steps of a play that began at frame 0 and stepped
// every frame: which key each layer applies, where its keys stand after it
// and how many layers have finished. A play whose every layer has shown a
// shared entry whenever it applied a key stands, frame by frame, where the
// kept steps say: it follows them, and draws the layers they list.
class ClipFrameStates {
public:
    using LayerFrame = CEZ2STRParticle::LayerFrame;
    using FrameSteps = CEZ2STRParticle::FrameSteps;
    // Frames from here on are not kept: the particles step their own states there.
    static constexpr int32_t kMaxFrames = 512;

    explicit ClipFrameStates(uint64_t id) : contentId(id) {}

    // The states of the clip content `contentId` (CEZeffectRes::GetContentId),
    // shared while any particle holds them; made empty when none does.
    static std::shared_ptr<ClipFrameStates> For(uint64_t contentId);

    uint64_t GetContentId() const { return contentId; }
    // The entry of layer slot `layer` at `frame` once it is worked out; null otherwise.
    const LayerFrame* Find(size_t layer, int32_t frame) const {
        if (layer >= layers.size() || frame < 0) return nullptr;
        const std::vector<LayerFrame>& frames = layers[layer];
        const auto index = static_cast<size_t>(frame);
        return index < frames.size() && frames[index].kept != 0 ? &frames[index] : nullptr;
    }
    // The place of that entry, which the caller fills and marks kept when it
    // is new; null outside the layer slots and frames 0 .. kMaxFrames - 1.
    // A new place may move the layer's other entries.
    LayerFrame* Place(size_t layer, int32_t frame) {
        if (layer >= layers.size() || frame < 0 || frame >= kMaxFrames) return nullptr;
        std::vector<LayerFrame>& frames = layers[layer];
        const auto index = static_cast<size_t>(frame);
        if (index >= frames.size()) frames.resize(index + 1);
        return &frames[index];
    }

    // The key steps of every layer at `frame` once they are worked out, for
    // a clip of `layerCount` layers; null otherwise.
    FrameSteps* FindSteps(int32_t frame, size_t layerCount) {
        if (frame < 0) return nullptr;
        const auto index = static_cast<size_t>(frame);
        if (index >= frameSteps.size()) return nullptr;
        FrameSteps* steps = frameSteps[index].get();
        return steps != nullptr && steps->kept != 0 && steps->layers.size() == layerCount ? steps : nullptr;
    }
    // The place of the key steps at `frame`, which the caller fills and
    // then hands to KeepSteps; null outside frames 0 .. kMaxFrames - 1. The
    // steps of every frame stay where they are while the states live.
    FrameSteps* PlaceSteps(int32_t frame) {
        if (frame < 0 || frame >= kMaxFrames) return nullptr;
        const auto index = static_cast<size_t>(frame);
        if (index >= frameSteps.size()) frameSteps.resize(index + 1);
        std::unique_ptr<FrameSteps>& steps = frameSteps[index];
        if (steps == nullptr) steps = std::make_unique<FrameSteps>();
        return steps.get();
    }
    // Marks the filled steps of `frame` kept, working out first whether a
    // play that follows the steps of the frame before can follow them: it
    // can when each of its layers that applies a key shows the frame's
    // shared entry, as a base key or after the entry of the frame before.
    // Where it can, the steps take the layers it draws.
    void KeepSteps(FrameSteps& steps, int32_t frame);

private:
    uint64_t contentId;
    // Each frame's steps on their own, so that they stay in place as frames are added.
    std::vector<std::unique_ptr<FrameSteps>> frameSteps;
    std::array<std::vector<LayerFrame>, CEZ2STRParticle::kStoredLayers> layers;
};

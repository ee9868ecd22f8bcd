#include "effect/ClipFrameStates.h"

#include <algorithm>
#include <unordered_map>

std::shared_ptr<ClipFrameStates> ClipFrameStates::For(uint64_t contentId) {
    static std::unordered_map<uint64_t, std::weak_ptr<ClipFrameStates>> shared;
    // Contents no particle plays any more are swept out now and then, when
    // the table has doubled since the last sweep.
    static size_t sweepAt = 16;
    if (shared.size() >= sweepAt) {
        std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
        sweepAt = std::max<size_t>(16, 2 * shared.size());
    }
    std::weak_ptr<ClipFrameStates>& place = shared[contentId];
    std::shared_ptr<ClipFrameStates> states = place.lock();
    if (states == nullptr) {
        states = std::make_shared<ClipFrameStates>(contentId);
        place = states;
    }
    return states;
}

void ClipFrameStates::KeepSteps(FrameSteps& steps, int32_t frame) {
    // A play starts with no layer showing a shared entry; from then on a
    // follower's layers stand as the steps of the frame before say.
    FrameSteps* before = frame > 0 ? FindSteps(frame - 1, steps.layers.size()) : nullptr;
    bool followable = frame == 0 || (before != nullptr && before->followable != 0);
    for (size_t layer = 0; followable && layer < steps.layers.size(); ++layer) {
        CEZ2STRParticle::LayerFrameStep& step = steps.layers[layer];
        const int32_t entryBefore = before != nullptr ? before->layers[layer].followedEntryFrame : -1;
        if (step.key == nullptr) {
            // A layer that applies no key keeps showing what it showed.
            step.followedEntryFrame = entryBefore;
            continue;
        }
        const bool afterEntryBefore = frame > 0 && entryBefore == frame - 1;
        const bool showsEntry = step.entryKept != 0 && (step.baseKey != 0 || afterEntryBefore);
        if (!showsEntry || Find(layer, frame) == nullptr) {
            followable = false;
        } else {
            step.followedEntryFrame = frame;
        }
    }
    steps.drawnLayers.clear();
    if (followable) {
        // Layer 0 only paces the clip; it is never drawn.
        for (size_t layer = 1; layer < steps.layers.size(); ++layer) {
            const CEZ2STRParticle::LayerFrameStep& step = steps.layers[layer];
            if (step.keys.visible == 0) continue;
            const LayerFrame* entry = Find(layer, step.followedEntryFrame);
            if (entry == nullptr) {
                followable = false;
                steps.drawnLayers.clear();
                break;
            }
            steps.drawnLayers.emplace_back(entry->shape, static_cast<int32_t>(layer));
        }
    }
    steps.followable = followable ? 1 : 0;
    if (followable && before != nullptr) before->followedBy = &steps;
    steps.kept = 1;
}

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

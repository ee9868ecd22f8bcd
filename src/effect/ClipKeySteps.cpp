#include "effect/ClipKeySteps.h"

#include <cstdint>

const AniClipKey* TakeClipLayerKey(const AniClipLayer& layer, int32_t frame, int32_t& keyIndex,
                                   int32_t& finishedLayers, int64_t& elapsed) {
    const int32_t keyCount = layer.GetKeyFrameCount();
    if (keyCount <= 0 || keyIndex == -1) return nullptr;
    const AniClipKey* key = layer.KeyFrameAt(keyIndex);
    if (key == nullptr || frame < key->frame) return nullptr;
    elapsed = static_cast<int64_t>(frame) - key->frame;

    // The next key takes over in the frame it starts at; the last key is
    // applied in that frame only, as the layer finishes with it.
    if (elapsed != 0) {
        const AniClipKey* next = layer.KeyFrameAt(keyIndex + 1);
        if (next != nullptr && next->frame == frame) {
            key = next;
            ++keyIndex;
            if (keyIndex >= keyCount - 1) {
                keyIndex = -1;
                ++finishedLayers;
            }
        }
    }
    return key;
}

void PassClipKeysOnSameFrame(const AniClipLayer& layer, const AniClipKey& baseKey, int32_t& keyIndex) {
    if (keyIndex == -1) return;
    const AniClipKey* next = layer.KeyFrameAt(keyIndex + 1);
    if (next != nullptr && next->frame == baseKey.frame) ++keyIndex;
}

float PingPongClipTextureFrame(const AniClipKey& key, float frame, int32_t textureCount, int64_t elapsed) {
    // With fewer than two textures there is nothing to run through: frame 0.
    if (textureCount < 2) return 0.0f;
    const int64_t position = ClipTruncate(static_cast<float>(elapsed) * key.textureAnimationStep + frame);
    const int64_t span = textureCount - 1;
    const int64_t sweeps = position / span;
    const int64_t result = sweeps % 2 == 0 ? position - sweeps * span : (sweeps + 1) * span - position;
    return static_cast<float>(result);
}

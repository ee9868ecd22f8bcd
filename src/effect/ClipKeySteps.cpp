#include "effect/ClipKeySteps.h"

#include <cmath>
#include <limits>

namespace {

// Texture animation types of a changing key.
constexpr int32_t kClipTextureAdd = 1;
constexpr int32_t kClipTexturePlayOnce = 2;
constexpr int32_t kClipTextureLoop = 3;
constexpr int32_t kClipTextureLoopBackwards = 4;
constexpr int32_t kClipTexturePingPong = 5;

// Ping-pong over textures 0 .. count - 1: the frame `elapsed` x step after
// `frame` runs up to the last texture, back down to 0 and up again. With
// fewer than two textures there is nothing to run through: frame 0.
float PingPongClipFrame(float frame, int32_t textureCount, int64_t elapsed, float step) {
    if (textureCount < 2) return 0.0f;
    const int64_t position = ClipTruncate(static_cast<float>(elapsed) * step + frame);
    const int64_t span = textureCount - 1;
    const int64_t sweeps = position / span;
    const int64_t result = sweeps % 2 == 0 ? position - sweeps * span : (sweeps + 1) * span - position;
    return static_cast<float>(result);
}

}  // namespace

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

float StepClipTextureFrame(const AniClipKey& key, float frame, int32_t textureCount, int64_t elapsed) {
    const auto count = static_cast<float>(textureCount);
    const float step = key.textureAnimationStep;
    switch (key.textureAnimationMode) {
        case kClipTextureAdd:
            return frame + key.textureFrame;
        case kClipTexturePlayOnce:
            frame += step;
            return frame >= count ? count - 1.0f : frame;
        case kClipTextureLoop:
            frame += step;
            if (textureCount > 0 && frame >= count) frame -= count * std::trunc(frame / count);
            return frame;
        case kClipTextureLoopBackwards:
            frame -= step;
            if (textureCount > 0 && frame < 0.0f) {
                frame -= count * std::trunc(frame / count);
                if (frame < 0.0f) frame += count;
            }
            return frame;
        case kClipTexturePingPong:
            return PingPongClipFrame(frame, textureCount, elapsed, step);
        default:
            return frame;
    }
}

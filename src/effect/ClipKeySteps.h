#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "3dlib/CTexture.h"
#include "3dlib/ProjectionLanes.h"
#include "3dlib/RenderPrim.h"
#include "resource/AniClipLayer.h"

// The key stepping and quad layout shared by everything that plays an effect
// clip (".str"): the clip particle and the skill effect player. A clip layer
// is one textured quad on a 640 x 480 canvas whose centre lies on the
// clip's anchor; its key frames set or change the quad frame by frame.

// The clip canvas is 640 x 480; its centre lies on the anchor.
inline constexpr float kClipCanvasCentreX = 320.0f;
inline constexpr float kClipCanvasCentreY = 240.0f;
// Key angles have 1024 units to a turn: units / this = degrees.
inline constexpr float kClipAngleUnitsPerDegree = 2.8444444444444f;
// Every clip quad lies at the front of the depth range (the float with bits 0x38021CC8).
inline constexpr float kClipQuadDepth = 0.00003102122f;
inline constexpr uint32_t kClipSpecular = 0xFFFFFFFFu;
// A key of this type sets the layer's values; any other type adds its values every frame.
inline constexpr int32_t kClipBaseKey = 0;

// `value` truncated towards zero as an integer; NaN gives 0 and values
// beyond the int32 range give its ends (the key values come from files).
// Inline: every drawn layer asks for it four times.
inline int32_t ClipTruncate(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLowest = -2147483648.0f;  // exactly representable
    constexpr float kAboveHighest = 2147483648.0f;
    if (value <= kLowest) return std::numeric_limits<int32_t>::min();
    if (value >= kAboveHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
// The integer part of a colour value cut to its low byte.
inline uint32_t ClipColourByte(float value) { return static_cast<uint32_t>(ClipTruncate(value)) & 0xFFu; }

// The key that layer `layer` applies at `frame`, or null when the layer
// shows nothing in that frame (no keys, finished, not started yet or a key
// index outside its keys). `keyIndex` is the layer's current key (-1:
// finished). In the frame of the next key that key takes over; when it is
// the layer's last key the index becomes -1 and `finishedLayers` grows by 1.
// `elapsed` receives the frames since the current key's frame (taken before
// the takeover).
const AniClipKey* TakeClipLayerKey(const AniClipLayer& layer, int32_t frame, int32_t& keyIndex,
                                   int32_t& finishedLayers, int64_t& elapsed);
// After a base key is applied: a key at the base key's own frame runs from
// the next frame on, so the index passes over it now.
void PassClipKeysOnSameFrame(const AniClipLayer& layer, const AniClipKey& baseKey, int32_t& keyIndex);

// Texture animation types of a changing key.
inline constexpr int32_t kClipTextureAdd = 1;
inline constexpr int32_t kClipTexturePlayOnce = 2;
inline constexpr int32_t kClipTextureLoop = 3;
inline constexpr int32_t kClipTextureLoopBackwards = 4;
inline constexpr int32_t kClipTexturePingPong = 5;

// The texture frame of the ping-pong type (5): `elapsed` x the key's step
// after `frame`, running up to the last texture, back down to 0 and up again.
float PingPongClipTextureFrame(const AniClipKey& key, float frame, int32_t textureCount, int64_t elapsed);

// The whole number of times `count` goes into `frame`, where a texture frame
// wraps: std::trunc(frame / count), bar the sign of a zero result (which the
// wraps subtract from a frame that is not zero, so it makes no difference).
// The quotient is turned to an integer and back where that is exact, without
// a call to the library's trunc.
inline float WholeClipTextureWraps(float frame, float count) {
    const float quotient = frame / count;
    constexpr float kFirstWholeFloat = 8388608.0f;  // 2^23: from here on every float is a whole number
    if (!(std::fabs(quotient) < kFirstWholeFloat)) return quotient;
    return static_cast<float>(static_cast<int32_t>(quotient));
}

// Moves the texture frame of a layer with `textureCount` textures by the
// changing key's texture animation type (1 add, 2 play once and hold, 3 loop,
// 4 loop backwards, 5 ping-pong over `elapsed` frames); other types keep it.
// The wraps need textures to wrap over; without any the frame only moves
// (and draws the default texture). Inline: every changing key steps it.
inline float StepClipTextureFrame(const AniClipKey& key, float frame, int32_t textureCount, int64_t elapsed) {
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
            if (textureCount > 0 && frame >= count) frame -= count * WholeClipTextureWraps(frame, count);
            return frame;
        case kClipTextureLoopBackwards:
            frame -= step;
            if (textureCount > 0 && frame < 0.0f) {
                frame -= count * WholeClipTextureWraps(frame, count);
                if (frame < 0.0f) frame += count;
            }
            return frame;
        case kClipTexturePingPong:
            return PingPongClipTextureFrame(key, frame, textureCount, elapsed);
        default:
            return frame;
    }
}

// A layer's quad in triangle-strip order: the corner offsets (x, y) and
// texture coordinates (u, v) of its four vertices, the texture mirrored where
// the corners run right to left or bottom to top.
struct ClipQuadCorners {
    std::array<float, 4> x{};
    std::array<float, 4> u{};
    std::array<float, 4> y{};
    std::array<float, 4> v{};
};
// The same quad with each of x, u, y and v as four lanes, vertex i in lane i.
struct ClipQuadLanes {
    projection_lanes::FloatLanes x;
    projection_lanes::FloatLanes u;
    projection_lanes::FloatLanes y;
    projection_lanes::FloatLanes v;
};
// `textureRect` is u, v, u extent, v extent. The corners are shuffled in
// registers, not through memory. Inline: every drawn layer asks for it.
inline ClipQuadLanes OrderClipQuadCornerLanes(const std::array<float, 4>& cornerX,
                                              const std::array<float, 4>& cornerY,
                                              const std::array<float, 4>& textureRect) {
    using projection_lanes::FloatLanes;
    FloatLanes xs;
    FloatLanes ys;
    FloatLanes rect;
    std::memcpy(&xs, cornerX.data(), sizeof(xs));
    std::memcpy(&ys, cornerY.data(), sizeof(ys));
    std::memcpy(&rect, textureRect.data(), sizeof(rect));
    // u, v, u + u extent and v + v extent, the ends summed side by side
    // (the last two lanes of the sums are not used).
    const FloatLanes sums = rect + __builtin_shufflevector(rect, rect, 2, 3, 2, 3);
    const FloatLanes uv = __builtin_shufflevector(rect, sums, 0, 1, 4, 5);
    ClipQuadLanes lanes;
    if (cornerX[1] <= cornerX[0]) {
        lanes.x = __builtin_shufflevector(xs, xs, 2, 1, 3, 0);
        lanes.u = __builtin_shufflevector(uv, uv, 2, 2, 0, 0);
    } else {
        lanes.x = __builtin_shufflevector(xs, xs, 3, 0, 2, 1);
        lanes.u = __builtin_shufflevector(uv, uv, 0, 0, 2, 2);
    }
    if (cornerY[2] <= cornerY[1]) {
        lanes.y = __builtin_shufflevector(ys, ys, 0, 3, 1, 2);
        lanes.v = __builtin_shufflevector(uv, uv, 1, 3, 1, 3);
    } else {
        lanes.y = __builtin_shufflevector(ys, ys, 3, 0, 2, 1);
        lanes.v = __builtin_shufflevector(uv, uv, 3, 1, 3, 1);
    }
    return lanes;
}
inline ClipQuadCorners OrderClipQuadCorners(const std::array<float, 4>& cornerX,
                                            const std::array<float, 4>& cornerY,
                                            const std::array<float, 4>& textureRect) {
    const ClipQuadLanes lanes = OrderClipQuadCornerLanes(cornerX, cornerY, textureRect);
    ClipQuadCorners corners;
    std::memcpy(corners.x.data(), &lanes.x, sizeof(lanes.x));
    std::memcpy(corners.u.data(), &lanes.u, sizeof(lanes.u));
    std::memcpy(corners.y.data(), &lanes.y, sizeof(lanes.y));
    std::memcpy(corners.v.data(), &lanes.v, sizeof(lanes.v));
    return corners;
}

// The share of the texture's surface that its image uses, across and down
// (1 for a missing texture or one without size). Inline: every drawn layer
// asks for it.
inline void ClipTextureScale(const CTexture* texture, float& uScale, float& vScale) {
    uScale = 1.0f;
    vScale = 1.0f;
    if (texture == nullptr) return;
    uScale = texture->GetUsedWidthShare();
    vScale = texture->GetUsedHeightShare();
}

// Finishes a clip quad whose four vertices are filled: a triangle strip over
// its own vertices with the layer's texture, blend factors and texture-stage
// preset. Inline: every drawn layer finishes one.
inline void FinishClipQuad(RPRIM_QUAD& quad, CTexture* texture, int32_t sourceBlend, int32_t destinationBlend,
                           int32_t stagePreset) {
    quad.vertices = quad.quad;
    quad.vertexCount = 4;
    quad.indexCount = 0;
    quad.indices = nullptr;
    quad.primType = platform::PrimitiveType::TriangleStrip;
    quad.texture = texture;
    quad.srcBlend = static_cast<uint32_t>(sourceBlend);
    quad.destBlend = static_cast<uint32_t>(destinationBlend);
    quad.renderMode = stagePreset;
}

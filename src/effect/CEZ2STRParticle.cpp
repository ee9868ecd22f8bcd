#include "effect/CEZ2STRParticle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CView.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/EffectLookups.h"
#include "mode/CGameMode.h"
#include "resource/AniClipLayer.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"

namespace {

// The clip canvas is 640 x 480; its centre lies on the anchor.
constexpr float kClipCanvasCentreX = 320.0f;
constexpr float kClipCanvasCentreY = 240.0f;
// Key angles have 1024 units to a turn: units / this = degrees.
constexpr float kClipAngleUnitsPerDegree = 2.8444444444444f;
constexpr float kClipDegreesToRadians = kPi / 180.0f;
// Every clip quad lies at the front of the depth range.
constexpr float kClipQuadDepth = 0.00003102122f;
// Later layers sort this much further in front per layer.
constexpr float kClipLayerRhwStep = 0.00001f;
constexpr uint32_t kClipSpecular = 0xFFFFFFFFu;
constexpr int32_t kClipRenderFlagsBit = 0x20;

// Key types and texture animation types.
constexpr int32_t kClipBaseKey = 0;
constexpr int32_t kClipTextureAdd = 1;
constexpr int32_t kClipTexturePlayOnce = 2;
constexpr int32_t kClipTextureLoop = 3;
constexpr int32_t kClipTextureLoopBackwards = 4;
constexpr int32_t kClipTexturePingPong = 5;

// `value` truncated towards zero as an integer; NaN gives 0 and values
// beyond the int32 range give its ends (the key values come from files).
int32_t ClipTruncate(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLowest = -2147483648.0f;  // exactly representable
    constexpr float kAboveHighest = 2147483648.0f;
    if (value <= kLowest) return std::numeric_limits<int32_t>::min();
    if (value >= kAboveHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

uint32_t ClipColourByte(float value) { return static_cast<uint32_t>(ClipTruncate(value)) & 0xFFu; }

// The directory part of a file name: what follows a drive letter, up to and
// including the last slash or backslash; empty when there is none.
std::string ClipFolderOf(const std::string& name) {
    const size_t start = (name.size() >= 2 && name[1] == ':') ? 2 : 0;
    const size_t lastSeparator = name.find_last_of("\\/");
    if (lastSeparator == std::string::npos || lastSeparator < start) return {};
    return name.substr(start, lastSeparator + 1 - start);
}

void CopyClipKey(const AniClipKey& key, CEZ2STRParticle::LayerState& state) {
    state.x = key.x;
    state.y = key.y;
    std::copy(key.textureRect.begin(), key.textureRect.end(), state.textureCoords.begin());
    std::copy(key.spare.begin(), key.spare.end(), state.textureCoords.begin() + 4);
    state.cornerX = key.cornerX;
    state.cornerY = key.cornerY;
    state.textureFrame = key.textureFrame;
    state.textureAnimationType = key.textureAnimationMode;
    state.textureFrameStep = key.textureAnimationStep;
    state.angle = key.angle;
    state.colour = key.colour;
    state.sourceBlend = key.sourceBlend;
    state.destinationBlend = key.destinationBlend;
    state.stagePreset = key.renderValue;
}

// An animation key adds its motion to the state; the texture animation
// settings, the blends and the preset stay as the last base key set them.
void AddClipKey(const AniClipKey& key, CEZ2STRParticle::LayerState& state) {
    state.x += key.x;
    state.y += key.y;
    for (size_t i = 0; i < 4; ++i) {
        state.textureCoords[i] += key.textureRect[i];
        state.textureCoords[i + 4] += key.spare[i];
        state.cornerX[i] += key.cornerX[i];
        state.cornerY[i] += key.cornerY[i];
        state.colour[i] += key.colour[i];
    }
    state.angle += key.angle;
}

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

// Moves the texture frame of a layer with `textureCount` textures by the
// animation key's texture animation type. The wraps need textures to wrap
// over; without any the frame only moves (and draws the default texture).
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

}  // namespace

CEZ2STRParticle::CEZ2STRParticle(float x, float y, float z, int32_t initialRenderFlags)
    : CParticle(x, y, z, initialRenderFlags) {}

CEZ2STRParticle::~CEZ2STRParticle() = default;

const CEZ2STRParticle::LayerState& CEZ2STRParticle::GetLayerState(int32_t layer) const {
    static const LayerState kNoLayer;
    return IsLayerSlot(layer) ? layerState[static_cast<size_t>(layer)] : kNoLayer;
}

bool CEZ2STRParticle::IsLayerVisible(int32_t layer) const {
    return IsLayerSlot(layer) && layerVisible[static_cast<size_t>(layer)] != 0;
}

int32_t CEZ2STRParticle::GetKeyIndex(int32_t layer) const {
    return IsLayerSlot(layer) ? keyIndex[static_cast<size_t>(layer)] : -1;
}

void CEZ2STRParticle::DropClip() {
    if (clip != nullptr) clip->Release();
    clip = nullptr;
    layerCount = 0;
}

void CEZ2STRParticle::SetClip(const char* name) {
    const std::string newName = name != nullptr ? name : "";
    // The new clip's use is taken before the old one's is given back, so
    // setting the same clip again never leaves it without a use.
    auto* newClip = dynamic_cast<CEZeffectRes*>(CResourceCache::GetInstance().GetRes(name));
    if (newClip != nullptr) newClip->AddRef();
    DropClip();
    clip = newClip;
    clipName = newName;
    clipFolder = ClipFolderOf(newName);
    RestartClip();
}

void CEZ2STRParticle::RestartClip() {
    if (clip == nullptr) return;
    finishedLayers = 0;
    clipFrame = 0;
    layerCount = std::min(clip->GetLayerCount(), kMaxLayers);
    layersToFinish = layerCount;
    const AniClipLayer* firstLayer = clip->GetLayer(0);
    if (firstLayer != nullptr && firstLayer->GetKeyFrameCount() <= 0) --layersToFinish;
    std::fill_n(keyIndex.begin(), layerCount, 0);
}

bool CEZ2STRParticle::AdvanceFrame(float dx, float dy, float dz) {
    if (clip == nullptr) return false;
    if (startDelay > 0) {
        startDelay -= kFrameMilliseconds;
        return true;
    }

    if (endTime != 0) endArmed = 1;
    if (endArmed == 1 && static_cast<int64_t>(clipFrame) - endTime >= 0) {
        life = -1.0f;
        return false;
    }

    if (finishedLayers >= layersToFinish) {
        const bool playsOn = loopForever != 0 || clipFrame < endTime;
        if (!playsOn) {
            if (repeatCount < 1) {
                life = -1.0f;
                return false;
            }
            --repeatCount;
        }
        RestartClip();
    }

    ProjectAnchor(dx, dy, dz);
    for (int32_t layer = 0; layer < layerCount; ++layer) {
        AniClipLayer* clipLayer = clip->GetLayer(layer);
        if (clipLayer != nullptr) ApplyLayerKeys(layer, *clipLayer);
    }

    ++clipFrame;
    if (endArmed == 1) endTime -= kFrameMilliseconds;
    return true;
}

void CEZ2STRParticle::ProjectAnchor(float dx, float dy, float dz) {
    if (g_renderer == nullptr || g_liveGameMode == nullptr || g_liveGameMode->m_view == nullptr) return;
    TLVERTEX projected;
    g_renderer->ProjectVertex(pos, g_liveGameMode->m_view->GetViewMatrix(), projected);
    anchor = C3dVector(projected.x + dx, projected.y + dy, projected.z + dz);
}

void CEZ2STRParticle::ApplyLayerKeys(int32_t layer, AniClipLayer& clipLayer) {
    const auto slot = static_cast<size_t>(layer);
    layerVisible[slot] = 0;
    int32_t& current = keyIndex[slot];
    const int32_t keyCount = clipLayer.GetKeyFrameCount();
    if (keyCount <= 0 || current == -1) return;
    std::optional<AniClipKey> key = clipLayer.GetKeyFrame(current);
    if (!key || clipFrame < key->frame) return;
    const int64_t elapsed = static_cast<int64_t>(clipFrame) - key->frame;

    // The next key takes over in the frame it starts at; the last key is
    // applied in that frame only, as the layer finishes with it.
    if (elapsed != 0) {
        const std::optional<AniClipKey> next = clipLayer.GetKeyFrame(current + 1);
        if (next && next->frame == clipFrame) {
            key = next;
            ++current;
            if (current >= keyCount - 1) {
                current = -1;
                ++finishedLayers;
            }
        }
    }

    LayerState& state = layerState[slot];
    if (key->type == kClipBaseKey) {
        CopyClipKey(*key, state);
        // A key at the base key's own frame runs from the next frame on.
        if (current != -1) {
            const std::optional<AniClipKey> next = clipLayer.GetKeyFrame(current + 1);
            if (next && next->frame == key->frame) ++current;
        }
    } else {
        AddClipKey(*key, state);
        state.textureFrame =
            StepClipTextureFrame(*key, state.textureFrame, clipLayer.GetTextureCount(), elapsed);
    }
    layerVisible[slot] = 1;
}

void CEZ2STRParticle::SkipFrames(float fraction) {
    if (clip == nullptr) return;
    const int32_t frames =
        std::min(ClipTruncate(static_cast<float>(clip->GetFrameCount()) * fraction), kMaxSkippedFrames);
    // Once the clip has ended every further advance ends it again without a
    // change, so the rest of the frames can be left out.
    for (int32_t i = 0; i < frames; ++i) {
        if (!AdvanceFrame(0.0f, kSkipAnchorLift, 0.0f)) break;
    }
}

void CEZ2STRParticle::Render(const C3dMatrix& view) {
    if (clip == nullptr || g_renderer == nullptr) return;
    // Layer 0 only paces the clip; it is never drawn.
    for (int32_t layer = 1; layer < layerCount; ++layer) {
        if (layerVisible[static_cast<size_t>(layer)] == 0) continue;
        AniClipLayer* clipLayer = clip->GetLayer(layer);
        if (clipLayer != nullptr)
            RenderLayer(*clipLayer, layerState[static_cast<size_t>(layer)], view, layer);
    }
}

void CEZ2STRParticle::RenderLayer(AniClipLayer& clipLayer, const LayerState& state, const C3dMatrix& view,
                                  int32_t layer) {
    // The particle's screen point and the size of a canvas pixel there.
    float screenX = 0.0f;
    float screenY = 0.0f;
    float rhw = 0.0f;
    if (!g_renderer->ProjectPoint(pos, view, screenX, screenY, rhw)) return;
    float canvasScale = g_renderer->ScaleToScreen(rhw);
    if (attachToActor == 1) {
        if (const auto* actor = dynamic_cast<const CGameActor*>(FindActorOrSkill(attachActorId)))
            actor->ApplyBodyScale(canvasScale);
    }

    RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
    if (quad == nullptr) return;

    // The corners in strip order, with the texture mirrored where the key's
    // corners run right to left or bottom to top.
    const std::array<float, 4>& cx = state.cornerX;
    const std::array<float, 4>& cy = state.cornerY;
    const float u = state.textureCoords[0];
    const float v = state.textureCoords[1];
    const float uEnd = u + state.textureCoords[2];
    const float vEnd = v + state.textureCoords[3];
    std::array<float, 4> xs;
    std::array<float, 4> us;
    if (cx[1] <= cx[0]) {
        xs = {cx[2], cx[1], cx[3], cx[0]};
        us = {uEnd, uEnd, u, u};
    } else {
        xs = {cx[3], cx[0], cx[2], cx[1]};
        us = {u, u, uEnd, uEnd};
    }
    std::array<float, 4> ys;
    std::array<float, 4> vs;
    if (cy[2] <= cy[1]) {
        ys = {cy[0], cy[3], cy[1], cy[2]};
        vs = {v, vEnd, v, vEnd};
    } else {
        ys = {cy[3], cy[0], cy[2], cy[1]};
        vs = {vEnd, v, vEnd, v};
    }

    CTexture* layerTexture = nullptr;
    const int32_t textureNumber = std::max(0, ClipTruncate(state.textureFrame));
    if (clipFolder.empty()) {
        layerTexture = clipLayer.GetTexture(textureNumber);
    } else {
        layerTexture = clipLayer.GetTextureInFolder(textureNumber, clipFolder);
    }
    float uScale = 1.0f;
    float vScale = 1.0f;
    if (layerTexture != nullptr && layerTexture->GetWidth() > 0 && layerTexture->GetHeight() > 0) {
        uScale =
            static_cast<float>(layerTexture->GetUsedWidth()) / static_cast<float>(layerTexture->GetWidth());
        vScale =
            static_cast<float>(layerTexture->GetUsedHeight()) / static_cast<float>(layerTexture->GetHeight());
    }

    const uint32_t colour = (ClipColourByte(alphaScale * state.colour[3]) << 24) |
                            (ClipColourByte(state.colour[0]) << 16) | (ClipColourByte(state.colour[1]) << 8) |
                            ClipColourByte(state.colour[2]);
    const float radians = state.angle / kClipAngleUnitsPerDegree * kClipDegreesToRadians;
    const float cosA = CosF(radians);
    const float sinA = SinF(radians);
    // Under the timed view effect of kind 2 the clip is mirrored about the projected point.
    const bool mirrored = IsTimedViewEffectKind2();
    const bool rotated = clipRotation > 0.0f;
    const float turn = clipRotation * kClipDegreesToRadians;
    const float cosTurn = CosF(turn);
    const float sinTurn = SinF(turn);
    const float offsetX = state.x - kClipCanvasCentreX;
    const float offsetY = state.y - kClipCanvasCentreY;

    for (size_t i = 0; i < 4; ++i) {
        const float x = xs[i];
        const float y = ys[i];
        const float screenCornerX = (offsetX + x * cosA - y * sinA) * canvasScale + anchor.x;
        const float down = (offsetY + y * cosA + x * sinA) * canvasScale;
        const float screenCornerY = mirrored ? 2.0f * screenY - anchor.y - down : down + anchor.y;

        // The whole clip scales, then turns, about the projected point.
        float dx = (screenCornerX - screenX) * clipScale;
        float dy = (screenCornerY - screenY) * clipScale;
        if (rotated) {
            const float turnedX = dx * cosTurn - dy * sinTurn;
            const float turnedY = dx * sinTurn + dy * cosTurn;
            dx = turnedX;
            dy = turnedY;
        }

        TLVERTEX& vertex = quad->quad[i];
        vertex.x = screenX + dx;
        vertex.y = screenY + dy;
        vertex.z = kClipQuadDepth;
        vertex.rhw = rhw - static_cast<float>(layer) * kClipLayerRhwStep;
        vertex.diffuse = colour;
        vertex.specular = kClipSpecular;
        vertex.tu = us[i] * uScale;
        vertex.tv = vs[i] * vScale;
    }

    quad->vertices = quad->quad;
    quad->vertexCount = 4;
    quad->indexCount = 0;
    quad->indices = nullptr;
    quad->primType = platform::PrimitiveType::TriangleStrip;
    quad->texture = layerTexture;
    quad->srcBlend = static_cast<uint32_t>(state.sourceBlend);
    quad->destBlend = static_cast<uint32_t>(state.destinationBlend);
    quad->renderMode = state.stagePreset;
    renderFlags |= kClipRenderFlagsBit;
    if (drawCallback != nullptr) drawCallback(quad, static_cast<uint32_t>(renderFlags));
}

void CEZ2STRParticle::Reset() {
    CParticle::Reset();
    DropClip();
    layerState.fill(LayerState());
    finishedLayers = 0;
    layersToFinish = 0;
    layerVisible.fill(0);
    keyIndex.fill(0);
    anchor = C3dVector();
    clipFrame = 0;
    endArmed = 0;
    loopForever = 0;
    endTime = 0;
    repeatCount = 0;
    startDelay = 0;
    clipRotation = 0.0f;
    clipScale = 1.0f;
    alphaScale = 1.0f;
    attachId = -1;
    attached = 0;
    attachOffset = C3dVector();
}

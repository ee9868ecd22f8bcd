#include "effect/CEZ2STRParticle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/ProjectionLanes.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/ClipFrameStates.h"
#include "effect/ClipKeySteps.h"
#include "effect/EffectLookups.h"
#include "effect/ParticleQuadProjection.h"
#include "resource/AniClipLayer.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr float kClipDegreesToRadians = kPi / 180.0f;
// Later layers sort this much further in front per layer.
constexpr float kClipLayerRhwStep = 0.00001f;
// Per layer, what is taken off its quad's depth and rhw, as the vertices'
// points hold them side by side (z, rhw, z, rhw, ...): 0 off the depth, and
// the layer's number times kClipLayerRhwStep off the rhw, worked out once
// rather than at every draw. The depth less 0 is the depth itself.
struct alignas(32) LayerDepthRhwOffsets {
    std::array<float, 8> lanes;
};
constexpr std::array<LayerDepthRhwOffsets, CEZ2STRParticle::kStoredLayers> kClipLayerDepthRhwOffsets = [] {
    std::array<LayerDepthRhwOffsets, CEZ2STRParticle::kStoredLayers> offsets{};
    for (size_t layer = 0; layer < offsets.size(); ++layer) {
        const float rhwOffset = static_cast<float>(layer) * kClipLayerRhwStep;
        offsets[layer].lanes = {0.0f, rhwOffset, 0.0f, rhwOffset, 0.0f, rhwOffset, 0.0f, rhwOffset};
    }
    return offsets;
}();
constexpr int32_t kClipRenderFlagsBit = 0x20;

static_assert(CEZ2STRParticle::kStoredLayers == CEZeffectRes::kMaxLayers,
              "a clip particle stores a slot for every layer a clip can have");
static_assert(CEZ2STRParticle::kStoredLayers <= std::numeric_limits<uint8_t>::max(),
              "the count of used layer slots fits a byte");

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

// `values` added to the four floats from `sum` on. The values come as a
// copy, so that the compiler knows them apart from the sums and makes the
// four additions at once.
void AddFourValues(float* sum, std::array<float, 4> values) {
    for (size_t i = 0; i < 4; ++i) sum[i] += values[i];
}

// An animation key adds its motion to the state; the texture animation
// settings, the blends and the preset stay as the last base key set them.
void AddClipKey(const AniClipKey& key, CEZ2STRParticle::LayerState& state) {
    state.x += key.x;
    state.y += key.y;
    AddFourValues(state.textureCoords.data(), key.textureRect);
    AddFourValues(state.textureCoords.data() + 4, key.spare);
    AddFourValues(state.cornerX.data(), key.cornerX);
    AddFourValues(state.cornerY.data(), key.cornerY);
    AddFourValues(state.colour.data(), key.colour);
    state.angle += key.angle;
}

// A changing key's step: its motion added, then the texture frame moved over
// `elapsed` frames of a layer with `textureCount` textures.
void StepClipState(const AniClipKey& key, CEZ2STRParticle::LayerState& state, int32_t textureCount,
                   int64_t elapsed) {
    AddClipKey(key, state);
    state.textureFrame = StepClipTextureFrame(key, state.textureFrame, textureCount, elapsed);
}

using projection_lanes::AllLanes;
// Here eight lanes hold the x and y of a quad's four corners in turn, or
// two vertices' first four fields.
using projection_lanes::EightLanes;
using projection_lanes::FloatLanes;
using projection_lanes::LaneMask;

using ColourWords = uint32_t __attribute__((vector_size(16)));

// (first, second) in each of the four pairs of `lanes`: the values move as
// bits only.
[[gnu::always_inline]] inline void SpreadPair(float first, float second, EightLanes& lanes) {
    const FloatLanes twoPairs{first, second, first, second};
    lanes = __builtin_shufflevector(twoPairs, twoPairs, 0, 1, 2, 3, 0, 1, 2, 3);
}

// A vertex colour from its blue, green, red and alpha values in lanes 0 to
// 3: ClipColourByte of each lane, four at once (the integer part, NaN 0,
// the ends of the int32 range beyond it, cut to its low byte), blue in the
// lowest byte and alpha in the highest.
uint32_t ColourOfLanes(FloatLanes values) {
    constexpr float kLowest = -2147483648.0f;  // exactly representable
    constexpr float kAboveHighest = 2147483648.0f;
    // From the top on the integer part is the largest int32, whose low byte
    // is 0xFF as 255's is; at the bottom and below it is the lowest, whose
    // low byte is 0 as 0's is; NaN (in neither range) is 0. Only lanes
    // within the int32 range are converted.
    const FloatLanes belowTop = values >= kAboveHighest ? AllLanes(255.0f) : values;
    const FloatLanes inRange = belowTop > kLowest ? belowTop : AllLanes(0.0f);
    const ColourWords bytes = std::bit_cast<ColourWords>(__builtin_convertvector(inRange, LaneMask)) & 0xFFu;
    // Each byte shifted to its place by the lanes: lanes 0 and 2 take the
    // byte of the lane after them a byte up, then lane 0 takes lane 2's
    // pair two bytes up.
    const ColourWords pairs = bytes | (__builtin_shufflevector(bytes, bytes, 1, 1, 3, 3) << 8);
    const ColourWords whole = pairs | (__builtin_shufflevector(pairs, pairs, 2, 2, 2, 2) << 16);
    return whole[0];
}

// The texture slot that a layer's texture frame names: ClipTruncate of the
// frame, below 0 taken as 0. Two comparisons decide it: a frame that is not
// above 0 (NaN too) names slot 0, one from 2^31 on the largest int32, and
// any other its integer part.
int32_t LayerTextureNumber(float textureFrame) {
    constexpr float kAboveHighest = 2147483648.0f;
    if (!(textureFrame > 0.0f)) return 0;
    if (textureFrame >= kAboveHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(textureFrame);
}

// The cosine and sine of a layer's angle (CosF and SinF of it in radians).
// A fresh one holds the answer for the angle +0 (bits 0), which is exactly
// 1 and 0: an answer that is true from the start needs no mark of its own.
struct LayerTurn {
    uint32_t angleBits = 0;
    float cosine = 1.0f;
    float sine = 0.0f;
};

// LayerTurn of `angle`. Clips of one kind turn their layers through the
// same angles frame after frame, so the answers for recent angles are kept,
// each under the angle's exact bit pattern: a kept answer is the one that
// would be worked out again (the places start with the answer for +0). Each
// place holds two answers, so that two of a clip's angles that meet in one
// place do not push each other out every frame; a new answer pushes out the
// older of the two.
const LayerTurn& LayerTurnOf(float angle) {
    constexpr size_t kPlaces = 256;
    static std::array<std::array<LayerTurn, 2>, kPlaces> kept;
    const auto bits = std::bit_cast<uint32_t>(angle);
    // Fibonacci hashing: the top bits of the product spread nearby angles apart.
    constexpr uint32_t kGoldenRatioMultiplier = 2654435769u;
    std::array<LayerTurn, 2>& place = kept[(bits * kGoldenRatioMultiplier) >> 24];
    if (place[0].angleBits == bits) return place[0];
    if (place[1].angleBits == bits) return place[1];
    place[1] = place[0];
    LayerTurn& turn = place[0];
    // Written out side by side so that the compiler takes both from one
    // sincos call (which gives the same values).
    const auto radians = static_cast<double>(angle / kClipAngleUnitsPerDegree * kClipDegreesToRadians);
    turn.angleBits = bits;
    turn.cosine = static_cast<float>(std::cos(radians));
    turn.sine = static_cast<float>(std::sin(radians));
    return turn;
}

// The shape of a layer that shows `state`. Not inline: a layer works its
// shape out only for a new shared entry or from its own slot, which few do.
[[gnu::noinline]] CEZ2STRParticle::LayerShape LayerShapeOf(const CEZ2STRParticle::LayerState& state) {
    CEZ2STRParticle::LayerShape shape;
    // The corners in strip order, with the texture mirrored where the key's
    // corners run right to left or bottom to top.
    std::array<float, 4> textureRect;
    std::copy_n(state.textureCoords.begin(), 4, textureRect.begin());
    const ClipQuadLanes quadCorners = OrderClipQuadCornerLanes(state.cornerX, state.cornerY, textureRect);
    shape.u = quadCorners.u;
    shape.v = quadCorners.v;

    // Blue, green, red and alpha from the red, green, blue and alpha of the
    // state, and their colour times an alpha factor of 1.
    FloatLanes redGreenBlueAlpha;
    std::memcpy(&redGreenBlueAlpha, state.colour.data(), sizeof(redGreenBlueAlpha));
    shape.blueGreenRedAlpha = __builtin_shufflevector(redGreenBlueAlpha, redGreenBlueAlpha, 2, 1, 0, 3);
    shape.plainColour = ColourOfLanes(shape.blueGreenRedAlpha * AllLanes(1.0f));

    // The four corners side by side, one in each lane: every lane runs the
    // operations of one corner in the order a corner on its own would.
    const LayerTurn& turn = LayerTurnOf(state.angle);
    const float cosA = turn.cosine;
    const float sinA = turn.sine;
    const float offsetX = state.x - kClipCanvasCentreX;
    const float offsetY = state.y - kClipCanvasCentreY;
    const FloatLanes x = quadCorners.x;
    const FloatLanes y = quadCorners.y;
    const FloatLanes canvasX = offsetX + x * cosA - y * sinA;
    const FloatLanes canvasY = offsetY + y * cosA + x * sinA;
    shape.canvasXY01 = __builtin_shufflevector(canvasX, canvasY, 0, 4, 1, 5);
    shape.canvasXY23 = __builtin_shufflevector(canvasX, canvasY, 2, 6, 3, 7);

    shape.textureNumber = LayerTextureNumber(state.textureFrame);
    shape.sourceBlend = state.sourceBlend;
    shape.destinationBlend = state.destinationBlend;
    shape.stagePreset = state.stagePreset;
    return shape;
}

// The words that StoreQuadColourUV writes into a quad's vertices after
// their points, for the colour `diffuse` and the texture coordinates `tu`
// and `tv` (a vertex in each lane), into `colourUV`.
void StoreColourUVWords(uint32_t diffuse, FloatLanes tu, FloatLanes tv,
                        CEZ2STRParticle::DrawnLayer::VertexColourUV& colourUV) {
    TLVERTEX quad[4];
    particle_quad::StoreQuadColourUV(quad, diffuse, kClipSpecular, tu, tv);
    for (size_t i = 0; i < 4; ++i) std::memcpy(colourUV[i].data(), &quad[i].diffuse, sizeof(colourUV[i]));
}

// The drawn layer keeps `texture` when it is one (the layer's filled slot),
// with its used shares and the vertices' colours and texture coordinates
// that StoreQuadColourUV writes for them at an alpha factor of 1.
void KeepDrawnTexture(CEZ2STRParticle::DrawnLayer& drawn, CTexture* texture) {
    if (texture == nullptr) return;
    drawn.texture = texture;
    ClipTextureScale(texture, drawn.uScale, drawn.vScale);
    StoreColourUVWords(drawn.plainColour, drawn.u * drawn.uScale, drawn.v * drawn.vScale,
                       drawn.vertexColourUV);
}

// Whether the drawn layer keeps a texture that has the used shares it was
// kept with still, bit for bit: then its kept vertex words are the ones the
// shares give at an alpha factor of 1.
bool KeptWordsHold(const CEZ2STRParticle::DrawnLayer& drawn) {
    const CTexture* texture = drawn.texture;
    return texture != nullptr &&
           std::bit_cast<uint32_t>(drawn.uScale) == std::bit_cast<uint32_t>(texture->GetUsedWidthShare()) &&
           std::bit_cast<uint32_t>(drawn.vScale) == std::bit_cast<uint32_t>(texture->GetUsedHeightShare());
}

// The four vertices of a quad, whole, into `quad`: the corners' screen
// points, x and y side by side in `points`, with the depth and rhw side by
// side in `depthRhw`, then the vertices' colour words. The words move as
// bits only.
void StoreWholeVertices(const EightLanes& points, const EightLanes& depthRhw,
                        const CEZ2STRParticle::DrawnLayer::VertexColourUV& colourUV, TLVERTEX (&quad)[4]) {
    static_assert(offsetof(TLVERTEX, y) == offsetof(TLVERTEX, x) + 4 &&
                      offsetof(TLVERTEX, z) == offsetof(TLVERTEX, x) + 8 &&
                      offsetof(TLVERTEX, rhw) == offsetof(TLVERTEX, x) + 12 &&
                      offsetof(TLVERTEX, diffuse) == offsetof(TLVERTEX, x) + 16 && sizeof(TLVERTEX) == 32,
                  "a vertex is its x, y, z and rhw, then its colour words");
    static_assert(sizeof(colourUV) == 64, "the colour words of the four vertices lie one after the other");
    // x, y, z and rhw of corners 0 and 2, then of corners 1 and 3.
    const EightLanes points02 = __builtin_shufflevector(points, depthRhw, 0, 1, 8, 9, 4, 5, 12, 13);
    const EightLanes points13 = __builtin_shufflevector(points, depthRhw, 2, 3, 10, 11, 6, 7, 14, 15);
    // The colour words of vertices 0 and 1, then of vertices 2 and 3.
    EightLanes words01;
    EightLanes words23;
    std::memcpy(&words01, &colourUV[0], sizeof(words01));
    std::memcpy(&words23, &colourUV[2], sizeof(words23));
    const EightLanes vertex0 = __builtin_shufflevector(points02, words01, 0, 1, 2, 3, 8, 9, 10, 11);
    const EightLanes vertex1 = __builtin_shufflevector(points13, words01, 0, 1, 2, 3, 12, 13, 14, 15);
    const EightLanes vertex2 = __builtin_shufflevector(points02, words23, 4, 5, 6, 7, 8, 9, 10, 11);
    const EightLanes vertex3 = __builtin_shufflevector(points13, words23, 4, 5, 6, 7, 12, 13, 14, 15);
    std::memcpy(&quad[0].x, &vertex0, sizeof(vertex0));
    std::memcpy(&quad[1].x, &vertex1, sizeof(vertex1));
    std::memcpy(&quad[2].x, &vertex2, sizeof(vertex2));
    std::memcpy(&quad[3].x, &vertex3, sizeof(vertex3));
}

// Finishes a clip layer's quad whose four vertices are filled, as
// FinishClipQuad does, with the texture `texture` and the blends and stage
// preset of `drawn`: these follow its layer's slot in the drawn layer as
// they follow the primitive type in the record, so that the four words are
// moved at once, the first replaced by the type.
void FinishLayerQuad(RPRIM_QUAD& quad, CTexture* texture, const CEZ2STRParticle::DrawnLayer& drawn) {
    using DrawnLayer = CEZ2STRParticle::DrawnLayer;
    static_assert(offsetof(DrawnLayer, sourceBlend) == offsetof(DrawnLayer, layer) + 4 &&
                      offsetof(DrawnLayer, destinationBlend) == offsetof(DrawnLayer, layer) + 8 &&
                      offsetof(DrawnLayer, stagePreset) == offsetof(DrawnLayer, layer) + 12,
                  "a drawn layer's blends and stage preset follow its slot");
    static_assert(sizeof(RPRIM::primType) == 4 &&
                      offsetof(RPRIM, srcBlend) == offsetof(RPRIM, primType) + 4 &&
                      offsetof(RPRIM, destBlend) == offsetof(RPRIM, primType) + 8 &&
                      offsetof(RPRIM, renderMode) == offsetof(RPRIM, primType) + 12,
                  "a record's blends and render mode follow its primitive type");
    ColourWords words;
    std::memcpy(&words, &drawn.layer, sizeof(words));
    words[0] = static_cast<uint32_t>(platform::PrimitiveType::TriangleStrip);
    quad.vertices = quad.quad;
    quad.vertexCount = 4;
    quad.indexCount = 0;
    quad.indices = nullptr;
    quad.texture = texture;
    std::memcpy(&quad.primType, &words, sizeof(words));
}

}  // namespace

CEZ2STRParticle::DrawnLayer::DrawnLayer(const LayerShape& shape, int32_t layerSlot)
    : layer(layerSlot),
      sourceBlend(shape.sourceBlend),
      destinationBlend(shape.destinationBlend),
      stagePreset(shape.stagePreset),
      u(shape.u),
      v(shape.v),
      blueGreenRedAlpha(shape.blueGreenRedAlpha),
      plainColour(shape.plainColour),
      textureNumber(shape.textureNumber) {
    std::memcpy(canvasXY.data(), &shape.canvasXY01, sizeof(shape.canvasXY01));
    std::memcpy(canvasXY.data() + 4, &shape.canvasXY23, sizeof(shape.canvasXY23));
}

CEZ2STRParticle::CEZ2STRParticle(float x, float y, float z, int32_t initialRenderFlags)
    : CParticle(x, y, z, initialRenderFlags) {}

CEZ2STRParticle::~CEZ2STRParticle() = default;

const CEZ2STRParticle::LayerKeyStep& CEZ2STRParticle::KeyStepOf(size_t slot) const {
    if (followedSteps != nullptr && slot < followedSteps->layers.size()) return followedSteps->layers[slot].keys;
    return layerKeys[slot];
}

int32_t CEZ2STRParticle::SharedFrameOf(size_t slot) const {
    if (followedSteps != nullptr && slot < followedSteps->layers.size())
        return followedSteps->layers[slot].followedEntryFrame;
    return layerKeys[slot].sharedFrame;
}

const CEZ2STRParticle::LayerFrame* CEZ2STRParticle::SharedLayerFrame(size_t slot) const {
    const int32_t frame = SharedFrameOf(slot);
    if (frame < 0 || sharedStates == nullptr) return nullptr;
    return sharedStates->Find(slot, frame);
}

void CEZ2STRParticle::FollowSteps(FrameSteps& steps) {
    followedSteps = &steps;
    finishedLayers = steps.finishedLayers;
}

void CEZ2STRParticle::StopFollowingSteps() {
    if (followedSteps == nullptr) return;
    for (size_t slot = 0; slot < followedSteps->layers.size(); ++slot) {
        const LayerFrameStep& step = followedSteps->layers[slot];
        static_cast<LayerKeyStep&>(layerKeys[slot]) = step.keys;
        layerKeys[slot].sharedFrame = step.followedEntryFrame;
    }
    followedSteps = nullptr;
}

bool CEZ2STRParticle::StandsAsFollowerOf(const FrameSteps& steps) const {
    for (size_t slot = 0; slot < steps.layers.size(); ++slot) {
        const LayerFrameStep& step = steps.layers[slot];
        const LayerKeys& keys = layerKeys[slot];
        if (!(static_cast<const LayerKeyStep&>(keys) == step.keys) || keys.sharedFrame != step.followedEntryFrame)
            return false;
    }
    return true;
}

const CEZ2STRParticle::LayerState& CEZ2STRParticle::GetLayerState(int32_t layer) const {
    static const LayerState kNoLayer;
    if (!IsStoredSlot(layer)) return kNoLayer;
    const auto slot = static_cast<size_t>(layer);
    const LayerFrame* shared = SharedLayerFrame(slot);
    if (shared != nullptr) return shared->state;
    return slot < layerStates.size() ? layerStates[slot].state : kNoLayer;
}

bool CEZ2STRParticle::IsLayerVisible(int32_t layer) const {
    return IsStoredSlot(layer) && KeyStepOf(static_cast<size_t>(layer)).visible != 0;
}

int32_t CEZ2STRParticle::GetKeyIndex(int32_t layer) const {
    if (IsStoredSlot(layer)) return KeyStepOf(static_cast<size_t>(layer)).keyIndex;
    // A slot no layer can reach keeps the index a fresh slot has.
    return IsLayerSlot(layer) ? LayerKeys().keyIndex : -1;
}

C3dVector CEZ2STRParticle::GetAnchor() const {
    const float depth = anchorProjected != 0 ? CalcProjectedZ(anchorRhw) : 0.0f;
    return C3dVector(anchor.x, anchor.y, depth + anchor.z);
}

void CEZ2STRParticle::DropClip() {
    if (clip != nullptr) clip->Release();
    clip = nullptr;
    layerCount = 0;
}

void CEZ2STRParticle::HoldSharedStates(std::shared_ptr<ClipFrameStates> states) {
    heldSharedStates = std::move(states);
    sharedStates = heldSharedStates.get();
}

void CEZ2STRParticle::DropSharedStates() {
    heldSharedStates.reset();
    sharedStates = nullptr;
}

// Called only while the particle follows no shared steps.
CEZ2STRParticle::LayerState& CEZ2STRParticle::OwnLayerState(size_t slot) {
    LayerState& own = layerStates[slot].state;
    if (const LayerFrame* shared = SharedLayerFrame(slot)) own = shared->state;
    layerKeys[slot].sharedFrame = -1;
    return own;
}

void CEZ2STRParticle::LetGoOfSharedStates() {
    StopFollowingSteps();
    if (sharedStates == nullptr) return;
    // The slots from usedLayerSlots on show no shared entry.
    for (size_t slot = 0; slot < static_cast<size_t>(usedLayerSlots); ++slot) OwnLayerState(slot);
    DropSharedStates();
}

void CEZ2STRParticle::ShareClipStates() {
    const uint64_t contentId = clip->GetContentId();
    if (sharedStates != nullptr && sharedStates->GetContentId() == contentId) return;
    LetGoOfSharedStates();
    HoldSharedStates(ClipFrameStates::For(contentId));
}

[[gnu::always_inline]] inline CEZ2STRParticle::LayerFrame* CEZ2STRParticle::SharedEntryToShow(size_t slot,
                                                                                               int32_t frame,
                                                                                               bool baseKey) {
    if (sharedStates == nullptr) return nullptr;
    // A changing key adds to what the layer showed: only the entry of the
    // frame before leads to this frame's entry.
    const int32_t shownFrame = layerKeys[slot].sharedFrame;
    if (!baseKey && (shownFrame < 0 || shownFrame + 1 != frame)) return nullptr;
    return sharedStates->Place(slot, frame);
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
    StopFollowingSteps();
    if (clip == nullptr) return;
    ShareClipStates();
    StartPlayCounts(std::min(clip->GetLayerCount(), kStoredLayers));
    for (int32_t layer = 0; layer < layerCount; ++layer) {
        layerKeys[static_cast<size_t>(layer)].keyIndex = 0;
        if (const AniClipLayer* clipLayer = clip->GetLayer(layer))
            KeepKeyFrames(static_cast<size_t>(layer), *clipLayer);
    }
}

void CEZ2STRParticle::StartPlayCounts(int32_t layers) {
    finishedLayers = 0;
    clipFrame = 0;
    layerCount = layers;
    // The slots below usedLayerSlots have their states already.
    if (layers > usedLayerSlots) {
        usedLayerSlots = static_cast<uint8_t>(layers);
        if (layerStates.size() < usedLayerSlots) layerStates.resize(usedLayerSlots);
    }
    layersToFinish = layers;
    const AniClipLayer* firstLayer = clip->GetLayer(0);
    if (firstLayer != nullptr && firstLayer->GetKeyFrameCount() <= 0) --layersToFinish;
}

bool CEZ2STRParticle::RestartFollowingSteps() {
    const FrameSteps* ended = followedSteps;
    if (ended == nullptr || sharedStates == nullptr || sharedStates->GetContentId() != clip->GetContentId())
        return false;
    // The layer count and the steps of frame 0 that RestartClip and
    // StepFrameKeys would find: the steps must cover every layer, as those
    // of the ended frame must, so that no slot is left with keys of its own.
    const int32_t layers = std::min(clip->GetLayerCount(), kStoredLayers);
    const auto coveredLayers = static_cast<size_t>(layers);
    if (clip->GetLayers().size() < coveredLayers || ended->layers.size() != coveredLayers) return false;
    FrameSteps* first = sharedStates->FindSteps(0, coveredLayers);
    if (first == nullptr || first->followable == 0) return false;
    for (size_t slot = 0; slot < coveredLayers; ++slot) {
        const LayerFrameStep& step = first->layers[slot];
        // TakeSharedSteps shows a layer's key through frame 0's shared entry
        // only for a kept base key (no entry of a frame before leads to
        // frame 0); another key would step the layer's own state.
        if (step.key != nullptr && (step.entryKept == 0 || step.baseKey == 0)) return false;
        // A layer without a key keeps the entry frame StopFollowingSteps
        // gave it from the ended steps; one with a key shows frame 0's entry.
        const int32_t shownFrame = step.key == nullptr ? ended->layers[slot].followedEntryFrame : 0;
        if (shownFrame != step.followedEntryFrame) return false;
    }
    StartPlayCounts(layers);
    FollowSteps(*first);
    return true;
}

void CEZ2STRParticle::KeepKeyFrames(size_t slot, const AniClipLayer& clipLayer) {
    LayerKeys& keys = layerKeys[slot];
    const int32_t current = keys.keyIndex;
    const AniClipKey* key = current == -1 ? nullptr : clipLayer.KeyFrameAt(current);
    const AniClipKey* next = key == nullptr ? nullptr : clipLayer.KeyFrameAt(current + 1);
    keys.hasKeyFrame = key != nullptr ? 1 : 0;
    keys.keyFrame = key != nullptr ? key->frame : 0;
    keys.hasNextKeyFrame = next != nullptr ? 1 : 0;
    keys.nextKeyFrame = next != nullptr ? next->frame : 0;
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

    if (finishedLayers >= layersToFinish) return AdvanceIntoNextPlay(dx, dy, dz);

    ProjectAnchor(dx, dy, dz);
    StepKeys();
    EndFrame();
    return true;
}

// Out of line, as StepFrameKeys is: the common step, which follows the
// shared steps of the frame before, then saves no registers for them.
bool CEZ2STRParticle::AdvanceIntoNextPlay(float dx, float dy, float dz) {
    const bool playsOn = loopForever != 0 || clipFrame < endTime;
    if (!playsOn) {
        if (repeatCount < 1) {
            life = -1.0f;
            return false;
        }
        --repeatCount;
    }
    // The anchor and the keys are apart: the anchor may be worked out first.
    ProjectAnchor(dx, dy, dz);
    if (!RestartFollowingSteps()) {
        RestartClip();
        StepKeys();
    }
    EndFrame();
    return true;
}

inline void CEZ2STRParticle::StepKeys() {
    // A clip reloaded since this play began has keys that the play did not
    // start with: its layers step their own states until the next start.
    if (sharedStates != nullptr && sharedStates->GetContentId() != clip->GetContentId()) LetGoOfSharedStates();
    // The followed steps are those of the frame before, for the clip's
    // content and the particle's layer count: the steps they are followed
    // by are this frame's, and nothing is left to do per layer.
    FrameSteps* followOn = followedSteps != nullptr ? followedSteps->followedBy : nullptr;
    if (followOn != nullptr) {
        FollowSteps(*followOn);
    } else {
        StepFrameKeys();
    }
}

inline void CEZ2STRParticle::EndFrame() {
    ++clipFrame;
    if (endArmed == 1) endTime -= kFrameMilliseconds;
}

void CEZ2STRParticle::StepFrameKeys() {
    // A clip emptied since it was set has fewer layers than the particle
    // counts: the slots beyond its layers are left as they are.
    const std::span<AniClipLayer> clipLayers = clip->GetLayers();
    const size_t steppedLayers = std::min(static_cast<size_t>(layerCount), clipLayers.size());
    // Taken once: the layers' steps do not change it, and in a local it
    // stays in a register across the writes to the layer states.
    const int32_t frame = clipFrame;
    StopFollowingSteps();
    FrameSteps* steps = SharedFrameSteps(frame, steppedLayers);
    if (steps != nullptr) {
        TakeSharedSteps(*steps, clipLayers, frame);
    } else {
        StepLayers(clipLayers.first(steppedLayers), frame);
        steps = SharedFrameSteps(frame, steppedLayers);
    }
    if (steps != nullptr && steps->followable != 0 && StandsAsFollowerOf(*steps)) FollowSteps(*steps);
}

// The frame's helpers below are inline, the per-layer ones always: each runs
// for every layer of every clip particle in every frame, and in the caller's
// loop the values every layer shares stay in registers.
inline void CEZ2STRParticle::ProjectAnchor(float dx, float dy, float dz) {
    const CView* view = EffectLiveView();
    if (g_renderer == nullptr || view == nullptr) return;
    const PosProjection& projected = ProjectPos(*g_renderer, *view);
    anchorRhw = projected.rhw;
    anchor = C3dVector(projected.x + dx, projected.y + dy, dz);
    anchorProjected = 1;
}

// The projection is a function of its inputs alone, so a kept answer whose
// inputs are all the same is the one the renderer would give again.
[[gnu::always_inline]] inline bool CEZ2STRParticle::KeptProjectionHolds(const CRenderer& renderer,
                                                                        const CView& view) const {
    const PosProjection& kept = posProjection;
    const bool samePos = std::memcmp(&kept.pos, &pos, sizeof(pos)) == 0;
    return samePos && kept.viewMatrixNumber == view.GetViewMatrixNumber() && kept.renderer == &renderer &&
           kept.screenWidth == renderer.GetWidth() && kept.screenHeight == renderer.GetHeight();
}

[[gnu::always_inline]] inline const CEZ2STRParticle::PosProjection& CEZ2STRParticle::ProjectPos(
    const CRenderer& renderer, const CView& view) {
    if (!KeptProjectionHolds(renderer, view)) ProjectPosAgain(renderer, view);
    return posProjection;
}

void CEZ2STRParticle::ProjectPosAgain(const CRenderer& renderer, const CView& view) {
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    const bool projectable = renderer.ProjectVertexPoint(pos, view.GetViewMatrix(), x, y, rhw);
    KeepProjection(renderer, view, x, y, rhw, projectable);
}

inline void CEZ2STRParticle::KeepProjection(const CRenderer& renderer, const CView& view, float x, float y,
                                            float rhw, bool projectable) {
    PosProjection& kept = posProjection;
    kept.pos = pos;
    kept.viewMatrixNumber = view.GetViewMatrixNumber();
    kept.renderer = &renderer;
    kept.screenWidth = renderer.GetWidth();
    kept.screenHeight = renderer.GetHeight();
    kept.x = x;
    kept.y = y;
    kept.rhw = rhw;
    posProjectable = projectable ? 1 : 0;
}

inline CEZ2STRParticle::FrameSteps* CEZ2STRParticle::SharedFrameSteps(int32_t frame, size_t steppedLayers) {
    if (sharedStates == nullptr) return nullptr;
    return sharedStates->FindSteps(frame, steppedLayers);
}

void CEZ2STRParticle::StepLayers(std::span<AniClipLayer> clipLayers, int32_t frame) {
    // Kept for the particles after this one, where none are kept yet.
    FrameSteps* kept = nullptr;
    if (sharedStates != nullptr) kept = sharedStates->PlaceSteps(frame);
    if (kept != nullptr && kept->kept != 0) kept = nullptr;
    if (kept != nullptr) kept->layers.resize(clipLayers.size());
    for (size_t layer = 0; layer < clipLayers.size(); ++layer) {
        LayerKeys& keys = layerKeys[layer];
        const AniClipKey* key = nullptr;
        int64_t elapsed = 0;
        // Without a current key, or before its frame, the layer shows nothing.
        if (keys.hasKeyFrame == 0 || frame < keys.keyFrame) {
            keys.visible = 0;
        } else {
            key = StepLayerKeys(layer, clipLayers[layer], frame, elapsed);
        }
        if (key != nullptr) ShowLayerKey(layer, clipLayers[layer], *key, frame, elapsed);
        if (kept != nullptr) {
            const bool entryKept = key != nullptr && keys.sharedFrame == frame;
            const bool baseKey = key != nullptr && key->type == kClipBaseKey;
            kept->layers[layer] = LayerFrameStep{keys, entryKept ? uint8_t{1} : uint8_t{0},
                                                 baseKey ? uint8_t{1} : uint8_t{0}, key, elapsed};
        }
    }
    if (kept != nullptr) {
        kept->finishedLayers = finishedLayers;
        sharedStates->KeepSteps(*kept, frame);
    }
}

void CEZ2STRParticle::TakeSharedSteps(const FrameSteps& steps, std::span<AniClipLayer> clipLayers,
                                      int32_t frame) {
    // The kept keys point into the clip's keys: the clip has the content the
    // steps were kept for (AdvanceFrame let go of them otherwise), so they
    // are the keys this particle's own steps would apply.
    for (size_t layer = 0; layer < steps.layers.size(); ++layer) {
        const LayerFrameStep& step = steps.layers[layer];
        LayerKeys& keys = layerKeys[layer];
        static_cast<LayerKeyStep&>(keys) = step.keys;
        if (step.key == nullptr) continue;
        // Where the frame's shared entry is kept, the layer shows it when
        // ShowLayerKey would: for a base key, or for a changing key when
        // the layer showed the entry of the frame before (SharedEntryToShow).
        const bool showsEntryBefore = frame > 0 && keys.sharedFrame == frame - 1;
        if (step.entryKept != 0 && (step.baseKey != 0 || showsEntryBefore)) {
            keys.sharedFrame = frame;
            continue;
        }
        ShowLayerKey(layer, clipLayers[layer], *step.key, frame, step.elapsed);
    }
    finishedLayers = steps.finishedLayers;
}

[[gnu::always_inline]] inline const AniClipKey* CEZ2STRParticle::StepLayerKeys(size_t slot,
                                                                               const AniClipLayer& clipLayer,
                                                                               int32_t frame, int64_t& elapsed) {
    LayerKeys& keys = layerKeys[slot];
    int32_t& current = keys.keyIndex;
    elapsed = static_cast<int64_t>(frame) - keys.keyFrame;
    const AniClipKey* key = nullptr;
    const bool keyChanges = elapsed != 0 && keys.hasNextKeyFrame != 0 && keys.nextKeyFrame == frame;
    if (keyChanges) {
        key = TakeClipLayerKey(clipLayer, frame, current, finishedLayers, elapsed);
    } else {
        key = clipLayer.KeyFrameAt(current);
    }
    if (key == nullptr) {
        keys.visible = 0;
        return nullptr;
    }
    if (key->type == kClipBaseKey) {
        PassClipKeysOnSameFrame(clipLayer, *key, current);
        KeepKeyFrames(slot, clipLayer);
    } else if (keyChanges) {
        KeepKeyFrames(slot, clipLayer);
    }
    keys.visible = 1;
    return key;
}

[[gnu::always_inline]] inline void CEZ2STRParticle::ShowLayerKey(size_t slot, const AniClipLayer& clipLayer,
                                                                 const AniClipKey& key, int32_t frame,
                                                                 int64_t elapsed) {
    const bool baseKey = key.type == kClipBaseKey;
    LayerFrame* shared = SharedEntryToShow(slot, frame, baseKey);
    if (shared != nullptr && shared->kept == 0) {
        // The first particle here works the entry out, by the very steps
        // its own slot would take.
        if (baseKey) {
            CopyClipKey(key, shared->state);
        } else {
            shared->state = sharedStates->Find(slot, frame - 1)->state;
            StepClipState(key, shared->state, clipLayer.GetTextureCount(), elapsed);
        }
        shared->shape = LayerShapeOf(shared->state);
        shared->kept = 1;
    }
    if (shared != nullptr) {
        layerKeys[slot].sharedFrame = frame;
    } else if (baseKey) {
        CopyClipKey(key, OwnLayerState(slot));
    } else {
        StepClipState(key, OwnLayerState(slot), clipLayer.GetTextureCount(), elapsed);
    }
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

// What the corners of every layer of one Render take their screen points
// from: the particle's screen point, its anchor, the size of a canvas pixel
// there, the clip's scale, and the quads' depth with the particle's rhw.
// They are kept side by side as the corners' x and y are (x, y, x, y, ...),
// so that each lane runs the operations of one coordinate, and the depth
// and rhw as the vertices hold them (z, rhw, z, rhw, ...). The draw keeps
// them in a local: a store into a quad could be one into the particle for
// all the compiler knows, but not one into this local, so the lanes are made
// once for all the draw's quads.
struct CEZ2STRParticle::CornerLanes {
    EightLanes screenXY{};
    EightLanes anchorXY{};
    EightLanes canvasScale{};
    EightLanes clipScale{};
    EightLanes depthRhw{};
};

// The turn of the whole clip about the particle's screen point.
struct CEZ2STRParticle::ClipTurn {
    bool mirrored = false;
    bool rotated = false;
    // The y a mirrored clip's canvas is mirrored from: 2 * screenY - anchorY,
    // the first two operations of the mirrored corner's
    // (2 * screenY - anchorY) - down.
    float mirroredFromY = 0.0f;
    float cosTurn = 1.0f;
    float sinTurn = 0.0f;
};

// What the layers of a Render that is not the common one share besides the
// corner lanes: the turn of the whole clip and what the quads take of the
// particle's own fields.
struct CEZ2STRParticle::LayerPlacement {
    CornerLanes lanes;
    ClipTurn turn;
    float alphaScale = 1.0f;
    // The render flags every quad of the draw goes with.
    uint32_t renderFlags = 0;
    // Neither mirrored nor turned, and at an alpha factor of 1: the shapes'
    // plain colours are the layers' colours (see LayerColourUV).
    bool plain = true;
    // The drawn layers are the followed steps' entries, which keep their
    // layer's texture once its slot is found filled.
    bool keepsTextures = false;
    // Where the quads go: straight to the renderer for the default callback,
    // which only does that, or to the callback (none: nowhere).
    bool addsToRenderer = false;
    DrawCallback drawCallback = nullptr;
};

// The point's ProjectPoint through a view's matrix.
struct CEZ2STRParticle::DrawProjection {
    bool projectable = false;
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
};

// Where a draw places the particle's layers: its screen point and rhw, and
// the size of a canvas pixel there. Four floats, which a call takes in two
// registers.
struct CEZ2STRParticle::DrawnPlace {
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    float canvasScale = 0.0f;
};

// ProjectPoint of `pos` through `view`. Through the live view's matrix that
// is the kept projection, worked out here and kept where it does not hold:
// ProjectPoint and ProjectVertexPoint differ only in the centre they add,
// the renderer's centre or its half size, and CRenderer::SetScreenSize sets
// both to the same numbers.
[[gnu::always_inline]] inline CEZ2STRParticle::DrawProjection CEZ2STRParticle::ProjectForDraw(
    const CRenderer& renderer, const C3dMatrix& view) {
    const CView* liveView = EffectLiveView();
    const bool throughLiveView = liveView != nullptr && &liveView->GetViewMatrix() == &view;
    if (throughLiveView && KeptProjectionHolds(renderer, *liveView)) {
        const PosProjection& kept = posProjection;
        return DrawProjection{posProjectable != 0, kept.x, kept.y, kept.rhw};
    }
    DrawProjection projected;
    projected.projectable = renderer.ProjectPoint(pos, view, projected.x, projected.y, projected.rhw);
    if (throughLiveView)
        KeepProjection(renderer, *liveView, projected.x, projected.y, projected.rhw, projected.projectable);
    return projected;
}

// The followed steps' drawn layers are shared by every particle at their
// frame, and the particles between two of them push them out of the nearest
// cache: asked for at the start of the draw, they come in while the draw
// works out its placement. A prefetch never faults and changes no value.
inline void CEZ2STRParticle::PrefetchDrawnLayers(const std::vector<DrawnLayer>& drawnLayers) {
    for (const DrawnLayer& drawn : drawnLayers) {
        __builtin_prefetch(&drawn.vertexColourUV);
        __builtin_prefetch(&drawn.canvasXY);
    }
}

// On x86-64 the draw is built twice, for the plain instruction set and for
// AVX, and the processor's best one is chosen when the program loads: AVX's
// registers hold the eight lanes of a quad's corners, and its forms of the
// same instructions keep their sources, so that the layers' quads take fewer
// instructions. AVX holds no fused multiply-add, so every product and sum is
// rounded as in the plain build. What the draw inlines is built into both;
// ProjectForDraw is inlined always for that.
#if defined(__x86_64__)
[[gnu::target_clones("avx", "default")]]
#endif
void CEZ2STRParticle::Render(const C3dMatrix& view) {
    if (clip == nullptr || g_renderer == nullptr) return;
    if (followedSteps != nullptr) PrefetchDrawnLayers(followedSteps->drawnLayers);
    // Taken once: the layers' quads come from this renderer and go back to it.
    CRenderer& renderer = *g_renderer;
    // Under the timed view effect of kind 2 the clip is mirrored about the
    // projected point. Asked first, beside the live view that the projection
    // asks for, so that both answers come from one look at the open frame.
    const bool mirrored = EffectTimedViewKind2();
    const DrawProjection projected = ProjectForDraw(renderer, view);
    if (!projected.projectable) return;
    DrawnPlace drawnAt{projected.x, projected.y, projected.rhw, renderer.ScaleToScreen(projected.rhw)};
    if (attachToActor == 1) drawnAt.canvasScale = ActorScaledCanvas(drawnAt.canvasScale);
    // A clip emptied since it was set has fewer layers than the particle counts.
    const std::span<AniClipLayer> clipLayers = clip->GetLayers();
    // A particle that follows the shared steps draws the layers they list;
    // any other, or one whose clip was reloaded since the step, lists its
    // own. Either list is drawn by the same loops, so that the quad's code is
    // laid out once for both.
    const bool drawsSharedList = followedSteps != nullptr && sharedStates->GetContentId() == clip->GetContentId();
    if (!drawsSharedList) ListOwnLayersToDraw(clipLayers);
    std::vector<DrawnLayer>& layersToDraw = drawsSharedList ? followedSteps->drawnLayers : ownLayersToDraw;
    const auto quadFlags = static_cast<uint32_t>(renderFlags | kClipRenderFlagsBit);
    // The common draw, not mirrored, not turned and at an alpha factor of
    // 1, whose quads the default callback hands to the renderer's own-blend
    // list, is drawn on its own; any other by RenderPlacedLayers.
    const bool drewQuad =
        !mirrored && !(clipRotation > 0.0f) && alphaScale == 1.0f &&
                drawCallback == DefaultParticleDrawCallback && CRenderer::GoesToOwnBlendList(quadFlags)
            ? RenderPlainLayers(renderer, clipLayers, layersToDraw, drawnAt, quadFlags, drawsSharedList)
            : RenderPlacedLayers(renderer, clipLayers, layersToDraw, drawnAt, drawsSharedList);
    // The draw's quads went with the flags this gives; nothing the quads'
    // calls reach reads them from the particle.
    if (drewQuad) renderFlags |= kClipRenderFlagsBit;
}

float CEZ2STRParticle::ActorScaledCanvas(float canvasScale) const {
    if (const auto* actor = dynamic_cast<const CGameActor*>(FindActorOrSkill(attachActorId)))
        actor->ApplyBodyScale(canvasScale);
    return canvasScale;
}

[[gnu::always_inline]] inline void CEZ2STRParticle::MakeCornerLanes(DrawnPlace drawnAt,
                                                                    CornerLanes& lanes) const {
    SpreadPair(drawnAt.x, drawnAt.y, lanes.screenXY);
    SpreadPair(anchor.x, anchor.y, lanes.anchorXY);
    SpreadPair(drawnAt.canvasScale, drawnAt.canvasScale, lanes.canvasScale);
    SpreadPair(clipScale, clipScale, lanes.clipScale);
    SpreadPair(kClipQuadDepth, drawnAt.rhw, lanes.depthRhw);
}

bool CEZ2STRParticle::RenderPlacedLayers(CRenderer& renderer, std::span<AniClipLayer> clipLayers,
                                         std::vector<DrawnLayer>& layersToDraw, DrawnPlace drawnAt,
                                         bool keepsTextures) {
    // Asked again here, off the common draw's path.
    const bool mirrored = EffectTimedViewKind2();
    const bool rotated = clipRotation > 0.0f;
    LayerPlacement placement;
    MakeCornerLanes(drawnAt, placement.lanes);
    placement.turn.mirrored = mirrored;
    placement.turn.rotated = rotated;
    placement.turn.mirroredFromY = 2.0f * drawnAt.y - anchor.y;
    if (rotated) {
        const float turn = clipRotation * kClipDegreesToRadians;
        placement.turn.cosTurn = CosF(turn);
        placement.turn.sinTurn = SinF(turn);
    }
    placement.alphaScale = alphaScale;
    placement.renderFlags = static_cast<uint32_t>(renderFlags | kClipRenderFlagsBit);
    placement.plain = !mirrored && !rotated && alphaScale == 1.0f;
    placement.keepsTextures = keepsTextures;
    placement.addsToRenderer = drawCallback == DefaultParticleDrawCallback;
    placement.drawCallback = drawCallback;
    bool drewQuad = false;
    for (DrawnLayer& drawn : layersToDraw) {
        if (RenderLayer(renderer, clipLayers, drawn, placement)) drewQuad = true;
    }
    return drewQuad;
}

void CEZ2STRParticle::ListOwnLayersToDraw(std::span<AniClipLayer> clipLayers) {
    ownLayersToDraw.clear();
    // Layer 0 only paces the clip; it is never drawn.
    const size_t drawnLayers = std::min(static_cast<size_t>(layerCount), clipLayers.size());
    for (size_t layer = 1; layer < drawnLayers; ++layer) {
        if (KeyStepOf(layer).visible == 0) continue;
        const LayerFrame* shared = SharedLayerFrame(layer);
        ownLayersToDraw.emplace_back(
            shared != nullptr ? shared->shape : LayerShapeOf(layerStates[layer].state),
            static_cast<int32_t>(layer));
    }
}

// Each lane runs the operations that the corner's x or y took on its own:
// the canvas point at the particle's scale about the anchor, then the whole
// clip scaled and turned about the projected point.
template <bool kPlainPlacement>
[[gnu::always_inline]] inline void CEZ2STRParticle::StoreLayerVertices(
    const DrawnLayer& drawn, const CornerLanes& lanes, const ClipTurn& turn,
    const DrawnLayer::VertexColourUV& colourUV, RPRIM_QUAD& quad) {
    EightLanes canvas;
    std::memcpy(&canvas, drawn.canvasXY.data(), sizeof(canvas));
    // x: canvasX * scale + anchorX; y: down + anchorY, with down = canvasY * scale.
    const EightLanes scaled = canvas * lanes.canvasScale;
    EightLanes corner = scaled + lanes.anchorXY;
    if (!kPlainPlacement && turn.mirrored) {
        // y: (2 * screenY - anchorY) - down.
        const EightLanes mirrored = turn.mirroredFromY - scaled;
        corner = __builtin_shufflevector(corner, mirrored, 0, 9, 2, 11, 4, 13, 6, 15);
    }
    EightLanes offset = (corner - lanes.screenXY) * lanes.clipScale;
    if (!kPlainPlacement && turn.rotated) {
        // x: dx * cos - dy * sin; y: dx * sin + dy * cos, each in that order.
        const EightLanes swapped = __builtin_shufflevector(offset, offset, 1, 0, 3, 2, 5, 4, 7, 6);
        const EightLanes byCos = offset * turn.cosTurn;   // x lanes dx * cos, y lanes dy * cos
        const EightLanes bySin = swapped * turn.sinTurn;  // x lanes dy * sin, y lanes dx * sin
        const EightLanes turnedX = byCos - bySin;
        const EightLanes turnedY = bySin + byCos;
        offset = __builtin_shufflevector(turnedX, turnedY, 0, 9, 2, 11, 4, 13, 6, 15);
    }
    const EightLanes points = lanes.screenXY + offset;
    EightLanes rhwOffsets;
    std::memcpy(&rhwOffsets, &kClipLayerDepthRhwOffsets[static_cast<size_t>(drawn.layer)],
                sizeof(rhwOffsets));
    StoreWholeVertices(points, lanes.depthRhw - rhwOffsets, colourUV, quad.quad);
}

[[gnu::always_inline]] inline bool CEZ2STRParticle::RenderLayer(CRenderer& renderer,
                                                                std::span<AniClipLayer> clipLayers,
                                                                DrawnLayer& drawn,
                                                                const LayerPlacement& placement) {
    RPRIM_QUAD* quad = renderer.AllocQuadPrim();
    if (quad == nullptr) return false;
    StoreLayerQuad(clipLayers, drawn, placement, *quad);
    // The default callback only hands the quad to the renderer: that is done
    // here directly, without the call through the pointer.
    if (placement.addsToRenderer) {
        renderer.AddPrim(quad, placement.renderFlags);
    } else if (placement.drawCallback != nullptr) {
        placement.drawCallback(quad, placement.renderFlags);
    }
    return true;
}

// AddPrim of each quad with `quadFlags` lists it in the list whose places
// are taken here, with the fog it writes first; the pool's records are never
// null, so every place is filled before anything else reaches the renderer.
// The layers whose kept words hold are drawn here; from the first whose
// words are to be worked out on, RenderPlainLayersFrom draws the rest, so
// that this loop makes no call and keeps its lanes in registers.
[[gnu::always_inline]] inline bool CEZ2STRParticle::RenderPlainLayers(CRenderer& renderer,
                                                                      std::span<AniClipLayer> clipLayers,
                                                                      std::vector<DrawnLayer>& layersToDraw,
                                                                      DrawnPlace drawnAt, uint32_t quadFlags,
                                                                      bool keepsTextures) {
    RPRIM** place = renderer.ExtendOwnBlendList(quadFlags, layersToDraw.size());
    CornerLanes lanes;
    MakeCornerLanes(drawnAt, lanes);
    const bool fogsVertices = renderer.IsVertexFogCapable();
    for (auto drawn = layersToDraw.begin(); drawn != layersToDraw.end(); ++drawn) {
        if (!KeptWordsHold(*drawn)) {
            RenderPlainLayersFrom(renderer, clipLayers, std::span(drawn, layersToDraw.end()), drawnAt,
                                  keepsTextures, place);
            break;
        }
        RPRIM_QUAD* quad = renderer.AllocQuadPrim();
        StoreLayerVertices<true>(*drawn, lanes, ClipTurn(), drawn->vertexColourUV, *quad);
        FinishLayerQuad(*quad, drawn->texture, *drawn);
        if (fogsVertices) renderer.FogPrimVertices(*quad);
        *place++ = quad;
    }
    return !layersToDraw.empty();
}

// Each layer's words are worked out: those of a layer whose kept words hold
// are the kept ones.
void CEZ2STRParticle::RenderPlainLayersFrom(CRenderer& renderer, std::span<AniClipLayer> clipLayers,
                                            std::span<DrawnLayer> layersToDraw, DrawnPlace drawnAt,
                                            bool keepsTextures, RPRIM** place) {
    CornerLanes lanes;
    MakeCornerLanes(drawnAt, lanes);
    for (DrawnLayer& drawn : layersToDraw) {
        RPRIM_QUAD* quad = renderer.AllocQuadPrim();
        DrawnLayer::VertexColourUV colourUV;
        CTexture* layerTexture =
            LayerColourUV(clipLayers[static_cast<size_t>(drawn.layer)], drawn, 1.0f, keepsTextures, colourUV);
        StoreLayerVertices<true>(drawn, lanes, ClipTurn(), colourUV, *quad);
        FinishLayerQuad(*quad, layerTexture, drawn);
        renderer.FogPrimVertices(*quad);
        *place++ = quad;
    }
}

[[gnu::always_inline]] inline void CEZ2STRParticle::StoreLayerQuad(std::span<AniClipLayer> clipLayers,
                                                                   DrawnLayer& drawn,
                                                                   const LayerPlacement& placement,
                                                                   RPRIM_QUAD& quad) {
    // A kept texture whose shares are those it was kept with gives the
    // vertices' colours and texture coordinates at an alpha factor of 1 as
    // they were kept, which a plain placement takes; any other layer works
    // them out (to the same words where the alpha factor is 1).
    CTexture* layerTexture = drawn.texture;
    const DrawnLayer::VertexColourUV* colourUV = &drawn.vertexColourUV;
    DrawnLayer::VertexColourUV workedOut;
    if (!placement.plain || !KeptWordsHold(drawn)) {
        layerTexture = LayerColourUV(clipLayers[static_cast<size_t>(drawn.layer)], drawn,
                                     placement.alphaScale, placement.keepsTextures, workedOut);
        colourUV = &workedOut;
    }
    if (placement.plain) {
        StoreLayerVertices<true>(drawn, placement.lanes, placement.turn, *colourUV, quad);
    } else {
        StoreLayerVertices<false>(drawn, placement.lanes, placement.turn, *colourUV, quad);
    }
    FinishLayerQuad(quad, layerTexture, drawn);
}

CTexture* CEZ2STRParticle::LayerColourUV(AniClipLayer& clipLayer, DrawnLayer& drawn, float alphaFactor,
                                         bool keepsTexture, DrawnLayer::VertexColourUV& colourUV) {
    // Without a folder the folder's path is the plain one, so one call serves
    // both; the folder is read only when the texture's slot is still empty.
    // A filled slot keeps its texture until the clip's layers are read
    // again, which gives the clip new content.
    CTexture* layerTexture = drawn.texture;
    if (layerTexture == nullptr) {
        layerTexture = clipLayer.GetLoadedTexture(drawn.textureNumber);
        if (layerTexture == nullptr)
            layerTexture = clipLayer.GetTextureInFolder(drawn.textureNumber, clipFolder);
        if (keepsTexture) KeepDrawnTexture(drawn, clipLayer.GetLoadedTexture(drawn.textureNumber));
    }
    float uScale = 1.0f;
    float vScale = 1.0f;
    ClipTextureScale(layerTexture, uScale, vScale);

    // Blue, green, red and alpha times 1, 1, 1 and the clip's alpha factor.
    // A product by 1 is the value itself (a NaN stays a NaN, and every NaN
    // gives the same colour byte), so only alpha changes, as the factor
    // times alpha would change it; with a factor of 1 that is the plain colour.
    const uint32_t colour =
        alphaFactor == 1.0f
            ? drawn.plainColour
            : ColourOfLanes(drawn.blueGreenRedAlpha * FloatLanes{1.0f, 1.0f, 1.0f, alphaFactor});
    StoreColourUVWords(colour, drawn.u * uScale, drawn.v * vScale, colourUV);
    return layerTexture;
}

void CEZ2STRParticle::Reset() {
    CParticle::Reset();
    DropClip();
    // The slots below are cleared: their shared entries need no copies.
    followedSteps = nullptr;
    DropSharedStates();
    std::fill_n(layerKeys.begin(), usedLayerSlots, LayerKeys());
    std::fill_n(layerStates.begin(), usedLayerSlots, LayerStateSlot());
    usedLayerSlots = 0;
    finishedLayers = 0;
    layersToFinish = 0;
    anchor = C3dVector();
    anchorRhw = 0.0f;
    anchorProjected = 0;
    posProjection = PosProjection();
    posProjectable = 0;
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

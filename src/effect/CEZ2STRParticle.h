#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/ProjectionLanes.h"
#include "effect/CParticle.h"

class AniClipLayer;
struct AniClipKey;
class CRenderer;
class CTexture;
class CEZeffectRes;
class CView;
class ClipFrameStates;

// A particle that plays an effect clip (".str"): layers of key frames that
// place, colour, turn and animate one textured quad each on a 640 x 480
// canvas drawn around the particle's projected position. One advance plays
// one key frame. The owner sets the clip, the play settings below, then calls
// AdvanceFrame once per logic step and Render once per drawn frame; a false
// AdvanceFrame (or life -1) says the clip is over.
class CEZ2STRParticle : public CParticle {
public:
    static constexpr int32_t kMaxLayers = 128;
    // The layer slots the particle stores: a clip has at most this many
    // layers (CEZeffectRes::kMaxLayers), so the slots from here up to
    // kMaxLayers - 1 never hold a layer and always show the defaults.
    static constexpr int32_t kStoredLayers = 60;
    // Milliseconds one advance takes off the start delay and the end time.
    static constexpr int32_t kFrameMilliseconds = 16;
    // Added to the projected anchor by SkipFrames' advances.
    static constexpr float kSkipAnchorLift = -80.0f;
    // SkipFrames advances at most this many frames: the frame count comes
    // from the clip file, and a looping clip never ends the skip by itself.
    static constexpr int32_t kMaxSkippedFrames = 100000;

    // The 29 values of one key frame after its frame number and type: what a
    // layer shows at the current frame.
    struct LayerState {
        float x = 0.0f;
        float y = 0.0f;
        std::array<float, 8> textureCoords{};  // u, v, u extent, v extent, then unused
        std::array<float, 4> cornerX{};
        std::array<float, 4> cornerY{};
        float textureFrame = 0.0f;
        int32_t textureAnimationType = 0;
        float textureFrameStep = 0.0f;
        float angle = 0.0f;             // 1024 units to a full turn
        std::array<float, 4> colour{};  // red, green, blue, alpha, 0 to 255
        int32_t sourceBlend = 0;
        int32_t destinationBlend = 0;
        int32_t stagePreset = 0;
    };
    // What a drawn layer's quad takes from its state alone, before the
    // particle's own placement: the corners in strip order about the canvas
    // centre, turned by the layer's angle; their texture coordinates before
    // the texture's share; the colour; the texture's slot; the blends and
    // the stage preset.
    struct LayerShape {
        // The corners' x and y side by side, as a vertex holds them: those
        // of corners 0 and 1, then those of corners 2 and 3.
        projection_lanes::FloatLanes canvasXY01{};
        projection_lanes::FloatLanes canvasXY23{};
        projection_lanes::FloatLanes u{};
        projection_lanes::FloatLanes v{};
        // Blue, green, red and alpha, and the vertex colour they make with an alpha factor of 1.
        projection_lanes::FloatLanes blueGreenRedAlpha{};
        uint32_t plainColour = 0;
        int32_t textureNumber = 0;
        int32_t sourceBlend = 0;
        int32_t destinationBlend = 0;
        int32_t stagePreset = 0;
    };
    // A layer's shape with its state, as the clip's shared states keep them:
    // the shape first, in the two cache lines a draw reads.
    struct alignas(64) LayerFrame {
        LayerShape shape;
        uint8_t kept = 0;  // worked out
        LayerState state;
    };

    // Where a layer's keys stand after a frame's step: the frame of the
    // current key and the frame at which the next one takes over (where
    // there are such keys), the current key's index (-1: finished) and
    // whether the layer shows in the frame. A frame whose number is neither
    // key frame looks no key up but the current one.
    struct LayerKeyStep {
        int32_t keyFrame = 0;
        int32_t nextKeyFrame = 0;
        int32_t keyIndex = 0;
        uint8_t hasKeyFrame = 0;
        uint8_t hasNextKeyFrame = 0;
        uint8_t visible = 0;
        bool operator==(const LayerKeyStep&) const = default;
    };
    // A layer's step in one clip frame, as the clip's shared states keep it:
    // the keys after it, and for a layer that shows, the key it applied and
    // the frames since its current key's frame, taken before the step.
    struct LayerFrameStep {
        LayerKeyStep keys;
        // The layer's shared entry of the frame was kept when the step was.
        uint8_t entryKept = 0;
        uint8_t baseKey = 0;  // the key is a base key
        const AniClipKey* key = nullptr;  // null: the layer shows nothing
        int64_t elapsed = 0;
        // The frame whose shared entry the layer shows after the step in a
        // play that follows the shared steps (-1: none yet).
        int32_t followedEntryFrame = -1;
    };
    // A layer that a play following the shared steps draws in a clip frame:
    // its slot and the shape of the entry it shows, field by field. Once the
    // layer's texture slot is found filled: its texture, the texture's used
    // shares then, and the diffuse colour (for an alpha factor of 1),
    // specular colour and texture coordinates of the quad's four vertices
    // with those shares. What the draw of such a layer reads lies in the
    // first two cache lines; what the colours and texture coordinates are
    // worked out from, read only until the texture is kept, follows.
    struct alignas(64) DrawnLayer {
        DrawnLayer() = default;
        DrawnLayer(const LayerShape& shape, int32_t layerSlot);

        // Per vertex its diffuse colour, specular colour, tu and tv, as the
        // vertex holds them.
        using VertexColourUV = std::array<std::array<uint32_t, 4>, 4>;
        VertexColourUV vertexColourUV{};
        // The corners' canvas x and y side by side, as the vertices hold
        // them: x and y of corner 0, then of corners 1, 2 and 3.
        std::array<float, 8> canvasXY{};
        CTexture* texture = nullptr;
        float uScale = 1.0f;
        float vScale = 1.0f;
        // The layer's slot, then what the quad record takes after its
        // primitive type, in the record's order: blends and stage preset.
        int32_t layer = 0;
        int32_t sourceBlend = 0;
        int32_t destinationBlend = 0;
        int32_t stagePreset = 0;
        projection_lanes::FloatLanes u{};
        projection_lanes::FloatLanes v{};
        projection_lanes::FloatLanes blueGreenRedAlpha{};
        uint32_t plainColour = 0;
        int32_t textureNumber = 0;
    };
    // The steps of every layer in one clip frame, and the count of finished
    // layers after them. A play follows the shared steps when every frame's
    // step from its start left each layer showing a shared entry: its layers
    // then stand as the steps' keys and followed entry frames say, and it
    // draws the frame's drawn layers. What a following play's step and draw
    // read (the steps that follow, the finished count and the drawn layers)
    // lies in the first cache line.
    struct alignas(64) FrameSteps {
        uint8_t kept = 0;  // worked out
        // A play that follows the steps of the frame before follows these.
        uint8_t followable = 0;
        // The steps of the next frame once they are kept, where a play that
        // follows these follows them; null otherwise.
        FrameSteps* followedBy = nullptr;
        int32_t finishedLayers = 0;
        // Where followable: the layers after layer 0 that show, in order.
        std::vector<DrawnLayer> drawnLayers;
        std::vector<LayerFrameStep> layers;
    };

    CEZ2STRParticle(float x, float y, float z, int32_t initialRenderFlags);
    ~CEZ2STRParticle() override;

    // Plays the named clip from the resource cache; the particle holds one
    // use of it, and gives back the use of a clip held before. Without such
    // a clip the particle has none.
    void SetClip(const char* name);
    // Starts the held clip again from frame 0, keeping the layer states and
    // the play settings.
    void RestartClip();
    // One key frame; (dx, dy, dz) is added to the projected anchor. False when
    // the clip has finished (life becomes -1) or there is no clip.
    bool AdvanceFrame(float dx, float dy, float dz);
    // Advances the clip by `fraction` of its frame count, at once (each
    // advance lifts the anchor by kSkipAnchorLift).
    void SkipFrames(float fraction);
    // Draws the visible layers, layer 0 excepted.
    void Render(const C3dMatrix& view);
    // For the pool: CParticle::Reset and the defaults below; the clip's use
    // is given back and the clip forgotten; the clip name, its folder and
    // the actor attachment stay. The destructor gives no use back: at
    // shut-down the resource cache empties before the pools go.
    void Reset();

    // Asks the cache for the three lines that the life check, a step and a
    // draw read of the particle: its first line, with the base fields they
    // read, and the two of its own fields from the play settings to the
    // kept projection. An owner asks for them ahead of its turn in a pass;
    // a prefetch never faults and changes nothing the particle holds.
    void PrefetchFrameLines() const {
        __builtin_prefetch(&renderFlags);
        __builtin_prefetch(&loopForever);
        __builtin_prefetch(&posProjection.rhw);
    }

    bool HasClip() const { return clip != nullptr; }
    const std::string& GetClipName() const { return clipName; }
    const std::string& GetClipFolder() const { return clipFolder; }
    int32_t GetClipFrame() const { return clipFrame; }
    // Per layer slot; outside 0 .. kMaxLayers - 1 a default state, not
    // visible and key index -1. A slot no clip has written shows a fresh
    // slot's values: the default state, not visible and key index 0.
    const LayerState& GetLayerState(int32_t layer) const;
    bool IsLayerVisible(int32_t layer) const;
    int32_t GetKeyIndex(int32_t layer) const;
    // The anchor with its depth, worked out when asked for (the draw does not read it).
    C3dVector GetAnchor() const;

    // ---- Play settings the owner writes ----
    // The fields from here to the layer tables are laid out by use: what the
    // step and the draw of a particle that follows the shared steps read and
    // write comes first, in two cache lines of its own (these settings, then
    // the private fields up to the kept projection); what a clip's set-up, a
    // restart, a reload or a play of its own reads follows them.
    alignas(64) uint8_t loopForever = 0;
    // Scale the clip by the body scale of actor `attachActorId`.
    uint8_t attachToActor = 0;
    // Milliseconds until the clip ends (0: no end time); 16 less every advance once armed.
    int32_t endTime = 0;
    // Milliseconds during which advances only count down.
    int32_t startDelay = 0;
    // Degrees the whole clip turns on screen (only above 0).
    float clipRotation = 0.0f;
    float clipScale = 1.0f;
    // Factor on every key's alpha.
    float alphaScale = 1.0f;

private:
    static bool IsLayerSlot(int32_t layer) { return layer >= 0 && layer < kMaxLayers; }
    static bool IsStoredSlot(int32_t layer) { return layer >= 0 && layer < kStoredLayers; }
    // Gives back the held clip's use and forgets the clip.
    void DropClip();
    // The particle holds `states`, and points to them from its hot fields.
    void HoldSharedStates(std::shared_ptr<ClipFrameStates> states);
    // The particle holds no shared states.
    void DropSharedStates();
    // Takes the shared states of the held clip's content, unless they are
    // held already; the layers that show shared states of another content
    // take copies of them first.
    void ShareClipStates();
    // Every layer that shows a shared state takes a copy of it, and the
    // shared states are let go.
    void LetGoOfSharedStates();
    // The keys of stored slot `slot` and the frame of the shared entry it
    // shows (-1: its own slot): from the followed steps where the particle
    // follows them and they cover the slot, from the slot otherwise.
    const LayerKeyStep& KeyStepOf(size_t slot) const;
    int32_t SharedFrameOf(size_t slot) const;
    // The shared entry layer `slot` shows; null when it shows its own slot.
    const LayerFrame* SharedLayerFrame(size_t slot) const;
    // The particle follows `steps`, the shared steps of the frame it plays:
    // it takes their finished count, and its layers stand as they say.
    void FollowSteps(FrameSteps& steps);
    // A particle that follows shared steps writes what they say of its
    // layers into its own slots, and follows them no longer.
    void StopFollowingSteps();
    // Whether the layers stand as those of a play that follows `steps`.
    bool StandsAsFollowerOf(const FrameSteps& steps) const;
    // The layer's own slot (below usedLayerSlots), holding what the layer
    // shows: a layer that showed a shared entry takes a copy of it first.
    LayerState& OwnLayerState(size_t slot);
    // The shared entry of layer `slot` at `frame` for a base key, or for a
    // changing key when the layer showed the entry of the frame before; null
    // when the layer steps its own state.
    LayerFrame* SharedEntryToShow(size_t slot, int32_t frame, bool baseKey);
    // The projection of a point through a view's matrix, with the inputs
    // that decide it: the point's bits, the matrix by its number
    // (CView::GetViewMatrixNumber, never given twice), and the renderer with
    // its screen size, from which alone CRenderer::SetScreenSize works out
    // the projection's scales and centre. Whether the point could be
    // projected is kept beside it (posProjectable), so that the record has
    // no padding and fits the particle's hot lines.
    struct PosProjection {
        uint64_t viewMatrixNumber = 0;
        const CRenderer* renderer = nullptr;  // null: none worked out
        C3dVector pos;
        int32_t screenWidth = 0;
        int32_t screenHeight = 0;
        float x = 0.0f;
        float y = 0.0f;
        float rhw = 0.0f;
    };
    static_assert(sizeof(PosProjection) == 48, "the kept projection fills three quarters of a cache line");
    // The advance of a particle whose play has finished: false (life
    // becomes -1) when the clip ends here; otherwise it plays again, and
    // this advance plays its frame 0 (a repeat counts down). (dx, dy, dz)
    // as for AdvanceFrame.
    [[gnu::noinline]] bool AdvanceIntoNextPlay(float dx, float dy, float dz);
    // The rest of an advance after the anchor: the keys of clip frame
    // clipFrame, followed on from the shared steps of the frame before where
    // the particle follows them (StepFrameKeys otherwise).
    void StepKeys();
    // The frame is played: the next one is due, and an armed end time counts down.
    void EndFrame();
    // The counts of a play that starts at frame 0 with `layers` layers (the
    // clip's, at most kStoredLayers); the layers' keys are not touched.
    void StartPlayCounts(int32_t layers);
    // A play that has followed the shared steps to its end starts again from
    // frame 0 and follows that frame's kept steps at once, where RestartClip
    // and StepFrameKeys would leave it following them with nothing else
    // changed: its layers' own keys, which a follower does not read and
    // which are written again when it stops following, are left as they
    // are, so that their cache lines are not touched. False, with nothing
    // changed, otherwise.
    bool RestartFollowingSteps();
    // The layers' keys in clip frame clipFrame for a particle that does not
    // follow on from the shared steps of the frame before: taken from the
    // frame's kept steps or stepped layer by layer, and followed from here
    // where they can be.
    [[gnu::noinline]] void StepFrameKeys();
    // The anchor: `pos` through the game mode's view matrix, plus the offset.
    void ProjectAnchor(float dx, float dy, float dz);
    // What is kept of `pos`'s projection through `view`'s matrix by `renderer`;
    // worked out again only when one of them has changed since.
    const PosProjection& ProjectPos(const CRenderer& renderer, const CView& view);
    // Whether the kept projection was worked out from `pos`, `view`'s matrix
    // and `renderer` as they are now.
    bool KeptProjectionHolds(const CRenderer& renderer, const CView& view) const;
    // Works the kept projection out from the inputs as they are now.
    [[gnu::noinline]] void ProjectPosAgain(const CRenderer& renderer, const CView& view);
    // Keeps (x, y, rhw) and `projectable` as the projection of `pos` through
    // `view`'s matrix by `renderer`.
    void KeepProjection(const CRenderer& renderer, const CView& view, float x, float y, float rhw,
                        bool projectable);
    // The key steps of clip frame `frame` kept in the shared states; null
    // when none are held or kept.
    FrameSteps* SharedFrameSteps(int32_t frame, size_t steppedLayers);
    // Every layer steps its keys and shows the key it applies, in clip
    // frame `frame`; the steps are kept in the shared states where they are
    // held and keep none for the frame yet.
    void StepLayers(std::span<AniClipLayer> clipLayers, int32_t frame);
    // Every layer takes its keys from the kept steps of clip frame `frame`
    // and shows the key they applied.
    void TakeSharedSteps(const FrameSteps& steps, std::span<AniClipLayer> clipLayers,
                         int32_t frame);
    // The key step in clip frame `frame` of a layer that has a current key
    // and has reached its frame: the key it applies (null: it shows
    // nothing), with the frames since its current key's frame in `elapsed`.
    const AniClipKey* StepLayerKeys(size_t slot, const AniClipLayer& clipLayer, int32_t frame, int64_t& elapsed);
    // The layer shows `key` in clip frame `frame`: a base key's values, or
    // a changing key's step over `elapsed` frames.
    void ShowLayerKey(size_t slot, const AniClipLayer& clipLayer, const AniClipKey& key, int32_t frame,
                      int64_t elapsed);
    // Takes the frames of layer `layer`'s current key and of the key after
    // it from the clip, after its key index has moved.
    void KeepKeyFrames(size_t slot, const AniClipLayer& clipLayer);
    // What the corners of every layer of one Render take their screen points
    // from, the turn of the whole clip, and what the layers of a Render that
    // is not the common one share (defined beside Render).
    struct CornerLanes;
    struct ClipTurn;
    struct LayerPlacement;
    // The screen point and rhw of `pos` projected through a view's matrix,
    // and whether it could be (defined beside Render).
    struct DrawProjection;
    // Where a draw places the particle's layers (defined beside Render).
    struct DrawnPlace;
    // Asks the cache for the lines the draw reads of each of `drawnLayers`.
    static void PrefetchDrawnLayers(const std::vector<DrawnLayer>& drawnLayers);
    // `pos` projected through `view` as CRenderer::ProjectPoint projects it.
    DrawProjection ProjectForDraw(const CRenderer& renderer, const C3dMatrix& view);
    // Lists in ownLayersToDraw the visible layers after layer 0, in order,
    // each with the shape of the shared entry or the own slot it shows.
    [[gnu::noinline]] void ListOwnLayersToDraw(std::span<AniClipLayer> clipLayers);
    // The size of a canvas pixel `canvasScale` times the body scale of the
    // actor the clip is attached to, where there is one.
    [[gnu::noinline]] float ActorScaledCanvas(float canvasScale) const;
    // The corner lanes of a draw at `drawnAt`.
    void MakeCornerLanes(DrawnPlace drawnAt, CornerLanes& lanes) const;
    // Draws the quads of `layersToDraw` in order at `drawnAt` at a
    // placement other than the common one of RenderPlainLayers: mirrored or
    // turned, at another alpha factor, or through another callback or list.
    // `keepsTextures`: the layers are the followed steps' entries. False
    // when the renderer had no quad for any.
    [[gnu::noinline]] bool RenderPlacedLayers(CRenderer& renderer, std::span<AniClipLayer> clipLayers,
                                              std::vector<DrawnLayer>& layersToDraw, DrawnPlace drawnAt,
                                              bool keepsTextures);
    // Draws the quad of layer `drawn`, an entry of the followed steps' list
    // or of ownLayersToDraw, from its shape; false when the renderer had no
    // quad for it.
    bool RenderLayer(CRenderer& renderer, std::span<AniClipLayer> clipLayers, DrawnLayer& drawn,
                     const LayerPlacement& placement);
    // Draws the quads of `layersToDraw` at `drawnAt` at the common
    // placement, neither mirrored nor turned and at an alpha factor of 1,
    // whose quads the default callback adds with `quadFlags` straight to the
    // renderer's list of primitives with their own blending, as RenderLayer
    // of each in order would: the list's places are taken once for them all.
    // False when there are none.
    bool RenderPlainLayers(CRenderer& renderer, std::span<AniClipLayer> clipLayers,
                           std::vector<DrawnLayer>& layersToDraw, DrawnPlace drawnAt, uint32_t quadFlags,
                           bool keepsTextures);
    // RenderPlainLayers of `layersToDraw` into the places from `place` on.
    [[gnu::noinline]] void RenderPlainLayersFrom(CRenderer& renderer, std::span<AniClipLayer> clipLayers,
                                                 std::span<DrawnLayer> layersToDraw, DrawnPlace drawnAt,
                                                 bool keepsTextures, RPRIM** place);
    // Fills `quad`, a fresh record of the renderer's, with the quad of layer
    // `drawn` at `placement`.
    void StoreLayerQuad(std::span<AniClipLayer> clipLayers, DrawnLayer& drawn,
                        const LayerPlacement& placement, RPRIM_QUAD& quad);
    // The four vertices of the quad of layer `drawn`, whole: the screen
    // points of its corners, with the quad's depth and rhw, then the colours
    // and texture coordinates in `colourUV`. kPlainPlacement: the placement
    // is neither mirrored nor turned, which then need not be asked.
    template <bool kPlainPlacement>
    static void StoreLayerVertices(const DrawnLayer& drawn, const CornerLanes& lanes, const ClipTurn& turn,
                                   const DrawnLayer::VertexColourUV& colourUV, RPRIM_QUAD& quad);
    // Works out into `colourUV` the colours and texture coordinates of the
    // vertices of the quad of `drawn` at the clip's alpha factor
    // `alphaFactor`, and gives the texture it is drawn with. Where
    // `keepsTexture` (`drawn` is an entry of the followed steps' list), the
    // entry keeps the layer's texture once its slot is found filled, with
    // what follows from it.
    [[gnu::noinline]] CTexture* LayerColourUV(AniClipLayer& clipLayer, DrawnLayer& drawn, float alphaFactor,
                                              bool keepsTexture, DrawnLayer::VertexColourUV& colourUV);

    // What every step and draw reads, after the hot play settings above.
    CEZeffectRes* clip = nullptr;  // one use of it is held
    // What the layers of the clip's content show frame by frame, shared by
    // the particles that play it; null while none are held. They are taken
    // only when a play starts at frame 0 and let go when the clip's content
    // changes, so while they are held the play has stepped every frame of
    // this content from frame 0 on: its layers' keys and finished count
    // stand where those of every such play stand at its frame. The use that
    // keeps them alive is heldSharedStates, further back: this is the same
    // pointer, set and cleared with it (HoldSharedStates, DropSharedStates).
    ClipFrameStates* sharedStates = nullptr;
    // The shared steps of the frame before clipFrame, where the particle
    // follows them (they stay in place while the shared states are held):
    // its layer slots below their layer count are then out of date, and
    // KeyStepOf and SharedFrameOf read them from here. Null otherwise.
    FrameSteps* followedSteps = nullptr;
    int32_t clipFrame = 0;
    int32_t finishedLayers = 0;
    int32_t layersToFinish = 0;
    // The projected anchor's x and y, and the offset's z: the depth of the
    // projection is added to it by GetAnchor, from the rhw kept below.
    float anchorRhw = 0.0f;
    C3dVector anchor;
    uint8_t anchorProjected = 0;
    uint8_t endArmed = 0;
    // Whether `pos` could be projected, in the last projection below.
    uint8_t posProjectable = 0;
    // The layer slots written since the last Reset: the slots from here on
    // hold their defaults still, so that Reset need not clear them. Kept
    // here, in the byte the fields around it leave free, as every restart
    // of a looping clip asks it: the lines further back are cold by then.
    uint8_t usedLayerSlots = 0;
    // The last projection of `pos` through a view's matrix, as
    // CRenderer::ProjectVertexPoint gives it, and what it was worked out
    // from. The step and the draw of a frame project the same point
    // through the same view, so the draw takes the step's answer.
    PosProjection posProjection;

    // Read by a step or a draw only off the shared steps' path: when a clip
    // is set, restarted or reloaded, or plays its layers on its own.
    // The use of the shared states that sharedStates points to.
    std::shared_ptr<ClipFrameStates> heldSharedStates;
    int32_t layerCount = 0;        // the clip's layers, at most kStoredLayers

    // Per stored layer slot, what a step reads of every layer: its keys,
    // with the key frames kept whenever its key index moves. The entries are
    // small and follow the fields above, so that a step of a clip's few
    // layers reads them from the same cache lines.
    struct LayerKeys : LayerKeyStep {
        // The frame whose entry in the shared states the layer shows; -1:
        // the layer shows its own slot.
        int32_t sharedFrame = -1;
    };
    std::array<LayerKeys, kStoredLayers> layerKeys{};
    // Per layer slot a clip has used (at least usedLayerSlots of them), the
    // state a drawn layer shows when it shows no shared entry: two cache
    // lines each, read only for layers that have a current key. They lie
    // apart from the particle, which so stays small: every pass of a frame
    // reads a few lines of each particle, and small particles lie on fewer
    // pages. A slot past their end has never been written and shows the
    // default state.
    struct alignas(64) LayerStateSlot {
        LayerState state;
    };
    std::vector<LayerStateSlot> layerStates;

    // Read only when a clip is set, restarted or let go.
    std::string clipName;
    std::string clipFolder;
    // The layers a draw that follows no shared steps lists; kept between
    // draws only so that its room is reused.
    std::vector<DrawnLayer> ownLayersToDraw;

public:
    // ---- Play settings the owner writes that playback reads seldom or never ----
    // Further plays after the current one.
    int32_t repeatCount = 0;
    // Stored for the owner; playback does not read them.
    int32_t attachId = -1;
    uint8_t attached = 0;
    C3dVector attachOffset;
    int32_t attachActorId = 0;
};

// A clip particle from the clip pool at (x, y, z) with the render flags; null when none can be had.
CEZ2STRParticle* GetEZ2STRParticle(float x, float y, float z, int32_t renderFlags);

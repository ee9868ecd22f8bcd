#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "resource/CMotion.h"

class CActRes;
class CRenderObject;
class CSprRes;
class CTexture;
struct RPRIM_QUAD;
struct C3dVector;
struct CSprImage;

// The screen quad of one drawn sprite clip. left may exceed right: the clip
// is mirrored and its texture is flipped horizontally.
struct ScreenQuad {
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float rhwBottom = 0.0f;       // reciprocal depth of the bottom edge
    float rhwTop = 0.0f;          // reciprocal depth of the top edge
    uint32_t color = 0xFFFFFFFF;  // ARGB
    float rotation = 0.0f;        // degrees
    const CSprImage* image = nullptr;
};

// The integer truncations of a clip quad's x0, top, x1 and bottom.
struct ClipRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The blend kinds handed to the renderer with a sprite quad.
inline constexpr uint32_t kSpriteBlendDefault = 257;
inline constexpr uint32_t kSpriteBlendTranslucent = 1;
inline constexpr uint32_t kSpriteBlendAdditive = 5;
inline constexpr uint32_t kSpriteBlendAfterImage = 513;

// The screen-pixel unit of the effect sizes at camera distance `distance`
// (400 / distance), so that the effects scale with the zoom. 0 for a
// distance that is not positive.
float EffectUnit(float distance);
// The distance of the game camera, or its start distance 300 while no game
// mode runs.
float CameraDistance();

// Grows the rectangle {minX, minY, maxX, maxY} to cover the quad, whichever
// way it is mirrored.
void UnionDrawRect(float rect[4], const ScreenQuad& quad);

// Multiplies `value` by the scale of the shrink (0x10) and grow (0x400)
// pulses that are on.
void ApplyPulseScale(const CRenderObject& object, float& value);

// The turn (degrees, 0 <= turn < 360) of a spinning object at effect step
// `step`: one eased full turn over steps 0..36, then none.
float SpinAngle(int32_t step);

// With the spin flag (0x40) on, moves (x, y) around the circle of the spin
// angle (whole degrees), radius 40 for mode 1 and 10 for modes 2 and above,
// and copies the
// result to the outputs. Mode 0 or without the flag nothing changes.
void SpinOffset(const CRenderObject& object, int32_t mode, float& x, float& y, float& outX, float& outY);

// Advances the floating bob of a character by one call and returns its
// vertical offset in pixels (`unit` pixels per step), 0 when below the
// ground.
uint16_t BobOffset(CRenderObject& object, float unit);

// The share of its height by which a hopping object (0x80) rises at
// effect step `step`.
float HopLift(int32_t step);

// The height factor of a squashed object (0x20) at effect step `step`;
// `randomValue` is a fresh rand() used by the shaking steps 4..33.
float SquashFactor(int32_t step, int32_t randomValue);

// The alpha of the white flash (0x100) at effect step `step`; none after
// step 11 (and before step 0).
std::optional<uint8_t> FlashAlpha(int32_t step);

// The alpha of a tint overlay at tint level `level`; none above 50.
std::optional<uint8_t> TintAlpha(int32_t level);

// The alpha (0..200) of halo copy k (1..10) at effect step `step`.
uint8_t HaloAlpha(int32_t step, int32_t k);

// The growth, in effect units, of the ring drawn `offset` (5, 10, 15, 20)
// ahead of ring phase `phase`: wraps below 20.
float RingGrowth(int32_t phase, int32_t offset);

// Queues the quad's image with the renderer under the flags
// kind | owner.m_renderFlags. A rotated quad turns about its centre moved by
// half of (cx, cy). Kind 5 blends additively. Nothing is queued when the
// image has neither its own texture nor a palette to decode it with.
// A quad primitive of the renderer's pool for a sprite image: the corners in
// strip order (top left, top right, bottom left, bottom right), the texture
// rectangle uv {left, top, right, bottom}, the depth of the top and bottom
// edges and the colour; alpha-blended, additive when asked, drawn in the
// first pass unless the renderer draws alpha in two passes.
RPRIM_QUAD* MakeSpriteQuadPrim(const float xs[4], const float ys[4], const float uv[4], float rhwTop,
                               float rhwBottom, uint32_t color, CTexture* texture, bool additive);

void DrawSpriteImageQuad(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette,
                         uint32_t kind, float cx, float cy);
// The same quad turned 180 degrees about (cx, cy).
void DrawSpriteImageQuadMirrored(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette,
                                 uint32_t kind, float cx, float cy);

// One tint overlay of the quad in (red, green, blue), its strength by the
// owner's tintLevel: two additive copies, none above level 50.
void DrawTint(const CRenderObject& owner, const ScreenQuad& quad, uint8_t red, uint8_t green, uint8_t blue,
              const uint32_t* palette);
// The white flash (0x100) and the blue (0x4000) and red (0x40000) tints
// drawn over a clip after it.
void DrawFlashAndTints(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette);

// The outline (0x8): one additive copy of the clip in its own colour
// (ARGB), grown on every side by the pulsing outline width and just behind
// the clip. Advances the outline phase.
void DrawOutline(CRenderObject& owner, const ScreenQuad& quad, uint32_t clipColor, const uint32_t* palette,
                 float unit);

// The quad grown by `amount` on every side, outward whichever way it is
// mirrored.
ScreenQuad GrownQuad(const ScreenQuad& quad, float amount);

// The after-images (0x1000): four white copies shifted right, left, down and
// up by the effect step, fading with it.
void DrawAfterImages(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette, float unit);
// The rings (0x200): advances the ring phase and, unless the clip blends
// additively, draws four growing white copies.
void DrawRings(CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette, float unit,
               uint32_t blendKind);
// Moves each edge of the quad at random by up to 10 units either way (0x2000).
void JitterQuad(ScreenQuad& quad, float unit);

// The blend kind of a clip of alpha `clipAlpha`: additive for an owner with
// the additive draw flag (0x1), else translucent for an alpha below 255,
// else the default. Inline: every drawn clip asks it.
inline uint32_t ClipBlendKind(bool additive, uint8_t clipAlpha) {
    if (additive) return kSpriteBlendAdditive;
    return clipAlpha < 255 ? kSpriteBlendTranslucent : kSpriteBlendDefault;
}

// Draws the effect copies of one clip selected by the owner's drawFlags
// (outline, halo, glow, after-images, rings) before the clip itself, and
// adjusts the clip's own quad (jitter, turn, colour). `clipAngle` and
// `clipColor` (ARGB) are the clip's own; `unit` is EffectUnit of the camera
// distance. blendKind becomes the clip's ClipBlendKind unless that is the
// default. Advances the outline and ring phases.
void DrawClipEffects(CRenderObject& owner, ScreenQuad& quad, int32_t clipAngle, uint32_t clipColor,
                     const uint32_t* palette, float unit, uint32_t& blendKind);

// The depth step between sprite layers, and the depth slopes of standing and
// lying sprites and of the near slope.
inline constexpr float kSpriteLayerDepthStep = 0.000009f;
inline constexpr float kStandingDepthSlope = 0.16f;
inline constexpr float kLyingDepthSlope = 0.16f;
inline constexpr float kNearDepthSlope = 0.06f;

// What places one clip of a render object on the screen. layer orders
// screen-layer objects; layer2 is the depth bias of the clip's layer. extraX
// and extraY are 0 and nearSlope false for plain sprites.
struct ClipPlacement {
    int32_t layer = 0;
    int32_t layer2 = 0;
    float scale = 1.0f;
    float screenX = 0.0f;
    float screenY = 0.0f;
    float viewZ = 0.0f;  // z of the object's position in view space
    float xShift = 0.0f;
    float extraX = 0.0f;
    float extraY = 0.0f;
    bool nearSlope = false;
};

// Where a clip's picture lands on the screen before the draw effects move
// it: its top and bottom edges, and x0 and x1, the edges of the picture's
// left and right columns (x0 > x1 for a mirrored clip).
struct ClipEdges {
    float top = 0.0f;
    float bottom = 0.0f;
    float x0 = 0.0f;
    float x1 = 0.0f;
};

// The edges of a clip whose picture is drawnWidth x drawnHeight pixels, for
// an object of zoom `zoom`. Inline: every clip drawn or passed over is
// placed by it first.
inline ClipEdges PlaceClipEdges(const ClipPlacement& placement, float zoom, const CSprClip& clip,
                                int32_t drawnWidth, int32_t drawnHeight) {
    ClipEdges edges;
    const float verticalScale = clip.zoomY * placement.scale * zoom;
    const float offsetY = placement.extraY + static_cast<float>(clip.y);
    edges.top = offsetY * verticalScale + placement.screenY;
    edges.bottom = (offsetY + static_cast<float>(drawnHeight)) * verticalScale + placement.screenY + 1.0f;

    const float horizontalScale = clip.zoomX * placement.scale * zoom;
    const float offsetX = static_cast<float>(clip.x) + placement.extraX;
    const float nearX = offsetX * horizontalScale + placement.screenX;
    const float farX = (offsetX + static_cast<float>(drawnWidth)) * horizontalScale + placement.screenX;
    const bool mirrored = (clip.flags & 1u) != 0;
    edges.x0 = mirrored ? farX : nearX;
    edges.x1 = mirrored ? nearX + 1.0f : farX + 1.0f;
    return edges;
}

// The size of the screen the clips are placed on, in pixels.
struct ClipScreen {
    float width = 0.0f;
    float height = 0.0f;
};

// The renderer's screen size; there must be a renderer.
ClipScreen RendererClipScreen();

// True when the edges lie wholly off a screen of that size.
inline bool LiesOffScreen(const ClipEdges& edges, const ClipScreen& screen) {
    return edges.top >= screen.height || edges.bottom <= 0.0f || std::min(edges.x0, edges.x1) >= screen.width ||
           std::max(edges.x0, edges.x1) <= 0.0f;
}

// The box round an object's screen point that the clips of one of its
// actions can cover, in pixels at a screen size of 1 (the object's screen
// scale times its zoom), whatever the motion and the clips' mirror flags:
// only clips that show an image of the sprite count. Not usable when no clip
// does or some clip's box is not finite.
struct ClipReach {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float span = 0.0f;  // the largest of the four sides' distances from the point
    bool usable = false;
};

// The reach of every motion of `action` of `act`, its clips showing the
// images of `spr`.
ClipReach MeasureClipReach(const CActRes& act, int32_t action, const CSprRes& spr);

// True when every clip within `reach`, placed at (screenX, screenY) at
// `size` by PlaceClipEdges, is sure to lie off the screen; false when unsure.
// The box is widened by a pixel and by far more than the few units in the
// last place by which the products and sums of PlaceClipEdges can round
// otherwise. Inline: every sprite whose point is off the screen asks it.
inline bool ReachLiesOffScreen(const ClipReach& reach, float screenX, float screenY, float size,
                               const ClipScreen& screen) {
    // A negative, infinite or not-a-number size is left to the clips themselves,
    // as is a point that is not a number (every test below is false then).
    if (!reach.usable || !(size >= 0.0f && size <= 3.0e38f)) return false;
    const float slack = 1.0f + (std::fabs(screenX) + std::fabs(screenY) + reach.span * size) * (1.0f / 4096.0f);
    // The right and bottom edges lie a pixel past their picture (see PlaceClipEdges).
    return screenY + reach.top * size - slack >= screen.height ||
           screenY + reach.bottom * size + 1.0f + slack <= 0.0f ||
           screenX + reach.left * size - slack >= screen.width ||
           screenX + reach.right * size + 1.0f + slack <= 0.0f;
}

// The screen quad of one clip of the object: placed, zoomed and mirrored,
// lifted by the hop (0x80), flattened by the squash (0x20) and turned by the
// spin (0x40); its edge depths, its colour (lit by the ground under a
// ground-lit object) and its integer rectangle. False, with the outputs
// unset, when the clip lies wholly off the screen or there is no renderer.
bool BuildClipQuad(const CRenderObject& object, const ClipPlacement& placement, const CSprClip& clip,
                   const CSprImage& image, ScreenQuad& quad, ClipRect& intRect);
// BuildClipQuad of a clip whose edges, placed by PlaceClipEdges with the
// object's zoom, lie on the screen: everything that follows the screen test.
void FinishClipQuad(const CRenderObject& object, const ClipPlacement& placement, const CSprClip& clip,
                    const CSprImage& image, const ClipEdges& edges, ScreenQuad& quad, ClipRect& intRect);
// FinishClipQuad and DrawSpriteImageQuad of a clip whose owner has none of
// the draw flags that reshape, turn, recolour or copy a clip (hop, squash,
// spin, additive, clip effects, overlays), drawn the right way up with its
// own blend kind: one call for the commonest clip. Grows `pickBounds` (see
// UnionDrawRect) by the quad unless it is null. Needs a renderer.
void DrawPlainClip(const CRenderObject& object, const ClipPlacement& placement, const CSprClip& clip,
                   const CSprImage& image, const ClipEdges& edges, const uint32_t* palette, float pickBounds[4]);
// The sides and the image of that quad alone, the hop and the squash
// applied: for the drawings that give the quad depths, a colour and a turn
// of their own. Draws a random number for a squash as FinishClipQuad does.
void ShapeClipQuad(const CRenderObject& object, const ClipPlacement& placement, const CSprImage& image,
                   const ClipEdges& edges, ScreenQuad& quad);

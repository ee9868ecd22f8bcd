/*
 * Steps and draws four kinds of sprite effect that repeat a primitive's current animation clips,
 * three of them along its trail and one on the ground. The steps change the layers' offsets,
 * angles and frame counts and the m_alpha shared by the whole primitive, and the drawings turn
 * that state into quads. The trail drawings pass through ForEachAfterImageClip, which projects a
 * record, places its clips and hands each to a callback that ends in DrawAfterImageCopy. The
 * ground sprite places its clips itself, because it takes its height, scale and depth slope from
 * elsewhere. RegisterSpriteAfterImagePrims ties each step to its drawing by kind id.
 */
#include "effect/prim/SpriteAfterImagePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CGameActor.h"
#include "actor/SpriteQuads.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "effect/prim/SpriteTrailPrims.h"
#include "resource/C3dAttr.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Depth biases of the drawn copies (added to the reciprocal depth: nearer the eye).
constexpr float kAfterImageSpriteBias = 0.0001f;
// Larger than the sprite bias, so a clip's glow copy lies in front of its sprite copy instead of
// tying with it in depth.
constexpr float kAfterImageGlowBias = 0.0002f;
constexpr float kGroundSpriteBias = 0.00001f;

// 167: m_flags bit for the clips' own colours, the layer byte choosing blue instead.
constexpr uint32_t kDriftFlagClipColor = 0x200;
constexpr size_t kDriftColorMode = 0;
constexpr float kDriftGlowGrowth = 4.0f;

// 152: the layer's three screen offsets in drawing order, its glow switch.
constexpr std::array<size_t, 3> kShakeOffsets{2, 0, 3};
// Value 2 in this layer byte picks the faster, higher alpha ramp in the step and the purer green
// in the drawing, so both must read the same byte.
constexpr size_t kShakeGlowMode = 0;
constexpr float kShakeGlowGrowth = 2.0f;
constexpr int32_t kShakeFadeFrames = 30;
// values[0] to values[5] hold the current angles and values[6] to values[11] their targets, so
// this count is also the distance from an angle to its target.
constexpr size_t kShakeAngles = 6;

// 153: the layer byte choosing additive sprites.
constexpr size_t kGlowBlendSwitch = 2;
constexpr float kGlowGrowth = 1.0f;
constexpr int32_t kGlowFadeFrames = 50;

// 168 scales its sprite by the body size of the character for this effect.
constexpr int32_t kBodyScaledEffect = 1240;

// The reciprocal depths of a clip's top and bottom edges, spread over its
// height on the screen as a standing sprite's are.
struct AfterImageDepth {
    float top = 0.0f;
    float bottom = 0.0f;
};

AfterImageDepth StandingClipDepth(const ScreenQuad& quad, const SpriteAnchor& anchor) {
    // An edge level with the anchor gets exactly 1 / viewDepth, for example 0.02 at a depth of 50;
    // the other edges move away from that by their height on the screen.
    return {1.0f / ((quad.top - anchor.screenY) * kStandingDepthSlope + anchor.viewDepth),
            1.0f / ((quad.bottom - anchor.screenY) * kStandingDepthSlope + anchor.viewDepth)};
}

// Packs alpha, red, green and blue from the highest byte down: (150, 10, 255, 10) gives
// 0x960AFF0A. Each value is masked, not clamped, so 256 would turn into 0; callers have to keep to
// 0..255.
uint32_t AfterImageColor(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | (static_cast<uint32_t>(red) & 0xFFu) << 16 |
           (static_cast<uint32_t>(green) & 0xFFu) << 8 | (static_cast<uint32_t>(blue) & 0xFFu);
}

// One clip of the after-images: where it was placed and what it draws.
struct AfterImageClip {
    // The pointers are borrowed from the trail, the motion and the sprite resource. They are
    // filled in before the callback runs, and the callback should not keep them.
    const PrimTrail* record = nullptr;
    const CSprClip* clip = nullptr;
    ScreenQuad quad;
    AfterImageDepth depth;
    const uint32_t* palette = nullptr;
};

// `rect` may be a shifted or grown copy of the clip's quad, but the depth still comes from
// `placed`, so the copies of a clip differ in depth only by their bias.
void DrawAfterImageCopy(const CEffectPrim& prim, const AfterImageClip& placed, const ScreenQuad& rect,
                        float bias, uint32_t color, uint32_t kind) {
    ScreenQuad quad = rect;
    quad.rhwTop = placed.depth.top + bias;
    quad.rhwBottom = placed.depth.bottom + bias;
    quad.color = color;
    quad.rotation = static_cast<float>(placed.clip->angle) + prim.m_roll;
    DrawSpriteImageQuad(prim, quad, placed.palette, kind, 0.0f, 0.0f);
}

ScreenQuad ShiftedQuad(const ScreenQuad& quad, float dx, float dy) {
    ScreenQuad shifted = quad;
    shifted.left += dx;
    shifted.right += dx;
    shifted.top += dy;
    shifted.bottom += dy;
    return shifted;
}

// Calls `drawClip` for every visible clip of the current motion at every
// trail record (moved by `shift` in the world), the newest record first.
// The render object places its clips with the bottom and right edges one
// pixel further; the after-images keep the clip's own rectangle.
template <typename DrawClip>
void ForEachAfterImageClip(CEffectPrim& prim, const C3dMatrix& view, const C3dVector& shift,
                           DrawClip drawClip) {
    const CActRes* act = prim.GetActRes();
    const CSprRes* sprite = prim.GetSprRes();
    if (g_renderer == nullptr || act == nullptr || sprite == nullptr) return;
    const CMotion& motion = act->GetMotion(prim.m_curAction, prim.m_curMotion);
    // The clamp keeps the index inside m_trail and still draws the first record when the trail
    // count is zero.
    const int32_t records = std::clamp(prim.m_trailCount, 1, CEffectPrim::kTrailRecords);
    for (int32_t i = 0; i < records; ++i) {
        const PrimTrail& record = prim.m_trail[static_cast<size_t>(i)];
        SpriteAnchor anchor;
        // A record or clip that cannot be placed is skipped alone; the rest of the trail is still
        // drawn.
        if (!ProjectSpriteAnchor(record.pos + shift, view, anchor)) continue;
        for (const CSprClip& clip : motion.clips) {
            AfterImageClip placed;
            if (!PlaceSpriteClip(prim, anchor, record.scale, clip, *sprite, placed.quad)) continue;
            placed.quad.bottom -= 1.0f;
            placed.quad.right -= 1.0f;
            placed.record = &record;
            placed.clip = &clip;
            // Taken after the one-pixel trim, so the bottom depth matches the edge that is drawn.
            placed.depth = StandingClipDepth(placed.quad, anchor);
            placed.palette = sprite->GetPalette().data();
            drawClip(placed);
        }
    }
}

int32_t ClipAlpha(const CSprClip& clip) { return clip.colour[3]; }

// ---- 167 ----

void DrawDriftingClip(const CEffectPrim& prim, const PrimLayer& layer, const AfterImageClip& placed) {
    // Without the clip colour flag both copies use the colour stored in the trail record, so
    // records can differ in colour and alpha along the trail.
    uint32_t spriteColor = placed.record->color;
    uint32_t glowColor = placed.record->color;
    if ((prim.m_flags & kDriftFlagClipColor) != 0) {
        const CSprClip& clip = *placed.clip;
        // The clip's alpha is weakened to 85 per cent for the sprite and 50 per cent for the glow:
        // 200 gives about 170 and 100.
        const auto spriteAlpha = static_cast<int32_t>(0.85f * static_cast<float>(ClipAlpha(clip)));
        const auto glowAlpha = static_cast<int32_t>(0.5f * static_cast<float>(ClipAlpha(clip)));
        if (layer.bytes[kDriftColorMode] == 1) {
            spriteColor = AfterImageColor(spriteAlpha, 55, 55, 255);
            glowColor = AfterImageColor(glowAlpha, 55, 55, 255);
        } else {
            // Any other mode takes the clip's colours as mode 0 does.
            spriteColor = AfterImageColor(spriteAlpha, clip.colour[0], clip.colour[1], clip.colour[2]);
            glowColor = AfterImageColor(glowAlpha, clip.colour[0], 55, 55);
        }
    }
    DrawAfterImageCopy(prim, placed, placed.quad, kAfterImageSpriteBias, spriteColor, kSpriteBlendAdditive);
    DrawAfterImageCopy(prim, placed, GrownQuad(placed.quad, kDriftGlowGrowth), kAfterImageGlowBias, glowColor,
                       kSpriteBlendAdditive);
}

// ---- 152 and 153 ----

bool AfterImageLayerShown(const PrimLayer& layer) { return static_cast<int8_t>(layer.state) > 0; }

// The angle chases its target two degrees a frame and draws a new one on reaching it.
void ChaseShakeAngle(float& angle, float& target) {
    // The chase compares plain numbers and does not look for the shorter way round: from 350 to 10
    // it goes down through 180. Reaching the target is tested before the wrap. With angle and
    // target both 0, the angle becomes -2, a new target is drawn, and only then does it wrap to
    // 358; wrapping first would hide the arrival.
    if (target <= angle) {
        angle -= 2.0f;
        if (angle <= target) target = static_cast<float>(RandomBelow(360));
        if (angle < 0.0f) angle += 360.0f;
    } else {
        // Passing the target counts as reaching it, since a two-degree step can jump over it: 100
        // chasing 101 lands on 102 and draws a new target.
        angle += 2.0f;
        if (target <= angle) target = static_cast<float>(RandomBelow(360));
        if (angle >= 360.0f) angle -= 360.0f;
    }
}

float ShakeCos(const PrimLayer& layer, size_t angle) {
    return CosDeg(TruncateScriptValue(layer.values[angle]));
}
float ShakeSin(const PrimLayer& layer, size_t angle) {
    return SinDeg(TruncateScriptValue(layer.values[angle]));
}

// Adds one step to each of the three screen offsets that DrawShakenClip reads; point[1] is left
// alone. Each axis has its own angle, so x and y wander independently, and the mixed signs send
// the copies apart even when their angles agree. The offsets accumulate from frame to frame and
// are not bounded here.
void ShakeOffsets(PrimLayer& layer) {
    const float speed = layer.fvalue;
    layer.point[2].x += ShakeCos(layer, 0) * speed;
    layer.point[2].y += ShakeSin(layer, 1) * speed;
    layer.point[0].x -= ShakeCos(layer, 2) * speed;
    layer.point[0].y += ShakeSin(layer, 3) * speed;
    layer.point[3].x -= ShakeCos(layer, 4) * speed;
    layer.point[3].y -= ShakeSin(layer, 5) * speed;
}

// The alpha step, the trail shift and the sprite animation, whose end does not end the kind.
void StepAfterImageTail(CEffectPrim& prim) {
    prim.StepAlpha();
    prim.ShiftTrail();
    prim.StepSpriteMotion();
}

void DrawShakenClip(const CEffectPrim& prim, const PrimLayer& layer, const AfterImageClip& placed,
                    int32_t alpha) {
    const CSprClip& clip = *placed.clip;
    // The glow ignores the clip's own colours, and its alpha stays whole even for the copy whose
    // sprite is halved below.
    const uint32_t glowColor = layer.bytes[kShakeGlowMode] == 2 ? AfterImageColor(alpha, 10, 255, 10)
                                                                : AfterImageColor(alpha, 100, 255, 100);
    for (const size_t offset : kShakeOffsets) {
        const C3dVector& by = layer.point[offset];
        const ScreenQuad shifted = ShiftedQuad(placed.quad, by.x, by.y);
        // The second copy drawn, the one at point[0], gets half the alpha: 100 becomes 50.
        const int32_t spriteAlpha = offset == kShakeOffsets[1] ? alpha / 2 : alpha;
        DrawAfterImageCopy(prim, placed, shifted, kAfterImageSpriteBias,
                           AfterImageColor(spriteAlpha, clip.colour[0], clip.colour[1], clip.colour[2]),
                           kSpriteBlendDefault);
        DrawAfterImageCopy(prim, placed, GrownQuad(shifted, kShakeGlowGrowth), kAfterImageGlowBias, glowColor,
                           kSpriteBlendAdditive);
    }
}

void DrawGlowingClip(const CEffectPrim& prim, const PrimLayer& layer, const AfterImageClip& placed,
                     int32_t alpha) {
    const CSprClip& clip = *placed.clip;
    // The clip's colours are the starting values handed to GetOwnerColor; the result tints both
    // the sprite and its glow.
    uint8_t red = clip.colour[0];
    uint8_t green = clip.colour[1];
    uint8_t blue = clip.colour[2];
    prim.GetOwnerColor(red, green, blue);
    const uint32_t color = AfterImageColor(alpha, red, green, blue);
    const uint32_t kind = layer.bytes[kGlowBlendSwitch] == 1 ? kSpriteBlendAdditive : kSpriteBlendDefault;
    // The sprite has no bias here, so the small sprite bias is enough to bring the glow in front.
    // The layer byte changes the blending of this copy only; the glow is additive either way.
    DrawAfterImageCopy(prim, placed, placed.quad, 0.0f, color, kind);
    DrawAfterImageCopy(prim, placed, GrownQuad(placed.quad, kGlowGrowth), kAfterImageSpriteBias, color,
                       kSpriteBlendAdditive);
}

// ---- 168 ----

float GroundSpriteHeight(float x, float z) {
    const CWorld* world = LiveWorld();
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    // Without a world or its ground data the sprite is placed at height 0.
    return ground != nullptr ? ground->GetHeight(x, z) : 0.0f;
}

// The character whose body size scales the sprite: the owner object of effect 1240.
const CGameActor* BodyScaleSource(const CEffectPrim& prim) {
    if (prim.m_owner == nullptr || prim.m_owner->m_effectId != kBodyScaledEffect) return nullptr;
    // The cast gives null when the effect's owner is not a CGameActor, and the caller then leaves
    // the scale as projected.
    return dynamic_cast<const CGameActor*>(prim.m_owner->GetOwner());
}

// The ground sprite's rectangle is never mirrored: its right edge is the clip's far edge plus one pixel.
void UnmirrorGroundClip(const CSprClip& clip, ScreenQuad& quad) {
    if ((clip.flags & 1u) == 0) return;
    // Swaps the edges of a clip whose lowest flag bit is set and moves the extra pixel to the new
    // right edge. A quad with left 140 and right 101 becomes left 100 and right 141. The near edge
    // is saved first because `right` is overwritten before `left`.
    const float nearEdge = quad.right - 1.0f;
    quad.right = quad.left + 1.0f;
    quad.left = nearEdge;
}

}  // namespace

bool StepDriftingAfterImages(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        // The offset moves in the horizontal plane of the world and its height stays as it was. At
        // angle 0 and values[0] of 0.5, x grows by 0.5 a frame and z does not change.
        layer.point[0].x += CosDeg(layer.angle) * layer.values[0];
        layer.point[0].z += SinDeg(layer.angle) * layer.values[0];
    }
    // The result is passed on from the wandering step, unlike the other three kinds, whose steps
    // always return true.
    return StepWanderingSprite(prim);
}

void DrawDriftingAfterImages(CEffectPrim& prim, const C3dMatrix& view) {
    for (const PrimLayer& layer : prim.m_layer) {
        // The layer's offset moves the whole trail in the world before projection, so its size on
        // the screen follows the distance. Layer state is not tested here: a layer whose state is
        // not 1 is drawn at the offset it holds.
        ForEachAfterImageClip(prim, view, layer.point[0],
                              [&](const AfterImageClip& placed) { DrawDriftingClip(prim, layer, placed); });
    }
}

bool StepShakenAfterImages(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        // The state is read as a signed byte, so 0 and values from 128 up count as not shown.
        if (!AfterImageLayerShown(layer)) continue;
        layer.frame += 1;
        if (layer.word > 359) layer.word = static_cast<int16_t>(layer.word - 360);
        if (layer.angle > 359) layer.angle = static_cast<int16_t>(layer.angle - 360);
        if (layer.frame < kShakeFadeFrames) {
            if (layer.bytes[kShakeGlowMode] == 2) {
                // m_alpha belongs to the primitive, not to the layer, so every shown layer adds
                // its own step: two layers in this mode raise it by 6 a frame. The cap also pulls
                // a higher alpha down to 100.
                prim.m_alpha = std::min(prim.m_alpha + 3.0f, 100.0f);
            } else {
                prim.m_alpha = std::min(prim.m_alpha + 1.0f, 10.0f);
            }
        } else if (layer.frame > prim.m_lifeTime - kShakeFadeFrames) {
            // With a lifetime of 100 the fade starts at frame 71. The fade-in test comes first, so
            // in a lifetime of 40 the alpha still rises up to frame 29 and falls from frame 30.
            prim.m_alpha = std::max(prim.m_alpha - 3.0f, 0.0f);
        }
        for (size_t i = 0; i < kShakeAngles; ++i)
            ChaseShakeAngle(layer.values[i], layer.values[i + kShakeAngles]);
        // Runs after the angles have moved, so the offsets use this frame's directions.
        ShakeOffsets(layer);
    }
    StepAfterImageTail(prim);
    return true;
}

void DrawShakenAfterImages(CEffectPrim& prim, const C3dMatrix& view) {
    const int32_t alpha = TruncateScriptValue(prim.m_alpha);
    for (const PrimLayer& layer : prim.m_layer) {
        // Written as a negated comparison so that a NaN alpha is skipped as well.
        if (!AfterImageLayerShown(layer) || !(prim.m_alpha > 0.0f)) continue;
        // The zero shift leaves the trail where it is in the world; the shaking is added later in
        // screen pixels.
        ForEachAfterImageClip(prim, view, C3dVector{}, [&](const AfterImageClip& placed) {
            DrawShakenClip(prim, layer, placed, alpha);
        });
    }
}

bool StepGlowingAfterImages(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (!AfterImageLayerShown(layer)) continue;
        layer.frame += 1;
        if (layer.frame < kGlowFadeFrames) {
            // One layer starting from 0 reaches the cap of 150 after 30 frames, leaving aside what
            // StepAlpha adds. With a lifetime of 200 the fall starts at frame 151 and takes
            // another 30.
            prim.m_alpha = std::min(prim.m_alpha + 5.0f, 150.0f);
        } else if (layer.frame > prim.m_lifeTime - kGlowFadeFrames) {
            prim.m_alpha = std::max(prim.m_alpha - 5.0f, 0.0f);
        }
    }
    StepAfterImageTail(prim);
    return true;
}

void DrawGlowingAfterImages(CEffectPrim& prim, const C3dMatrix& view) {
    const int32_t alpha = TruncateScriptValue(prim.m_alpha);
    for (const PrimLayer& layer : prim.m_layer) {
        if (!AfterImageLayerShown(layer) || !(prim.m_alpha > 0.0f)) continue;
        ForEachAfterImageClip(prim, view, C3dVector{}, [&](const AfterImageClip& placed) {
            DrawGlowingClip(prim, layer, placed, alpha);
        });
    }
}

bool StepGroundSprite(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
    // The animation's end does not end the kind: past it the drawing falls back to motion 0.
    prim.StepSpriteMotion();
    return true;
}

void DrawGroundSprite(CEffectPrim& prim, const C3dMatrix& view) {
    // The position is taken again here so that the sprite sits under an owner that has moved since
    // the step. Without an owner the primitive's own position is used.
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
    const CActRes* act = prim.GetActRes();
    const CSprRes* sprite = prim.GetSprRes();
    if (g_renderer == nullptr || act == nullptr || sprite == nullptr) return;
    // Only x and z come from the primitive; its height is replaced by the ground's, so the sprite
    // stays down when the owner is in the air.
    const C3dVector ground{prim.m_pos.x, GroundSpriteHeight(prim.m_pos.x, prim.m_pos.z), prim.m_pos.z};
    SpriteAnchor anchor;
    if (!ProjectSpriteAnchor(ground, view, anchor)) return;
    // The body scale has to be applied before the clips are placed, because PlaceSpriteClip works
    // from this anchor.
    if (const CGameActor* body = BodyScaleSource(prim); body != nullptr)
        body->ApplyBodyScale(anchor.pixelScale);

    const CMotion& motion = act->GetMotion(prim.m_curAction, prim.m_curMotion);
    const auto shift = static_cast<float>(prim.m_xShift);
    for (const CSprClip& clip : motion.clips) {
        ScreenQuad quad;
        // A clip without an image, or one off the screen, ends the drawing.
        if (!PlaceSpriteClip(prim, anchor, 1.0f, clip, *sprite, quad)) return;
        UnmirrorGroundClip(clip, quad);
        quad.left += shift;
        quad.right += shift;
        // The ground sprite lies back: its depth grows toward its top.
        quad.rhwTop =
            1.0f / (anchor.viewDepth - (quad.top - anchor.screenY) * kStandingDepthSlope) + kGroundSpriteBias;
        // The slope is subtracted here, where StandingClipDepth adds it, which tilts the sprite
        // the opposite way from a standing one.
        quad.rhwBottom = 1.0f / (anchor.viewDepth - (quad.bottom - anchor.screenY) * kStandingDepthSlope) +
                         kGroundSpriteBias;
        // This kind uses the clip's own alpha and angle; m_alpha and m_roll play no part in it.
        quad.color = AfterImageColor(ClipAlpha(clip), clip.colour[0], clip.colour[1], clip.colour[2]);
        quad.rotation = static_cast<float>(clip.angle);
        DrawSpriteImageQuad(prim, quad, sprite->GetPalette().data(),
                            static_cast<uint32_t>(prim.m_renderFlags), 0.0f, 0.0f);
    }
}

void RegisterSpriteAfterImagePrims(PrimKindTable& table) {
    // A step and its drawing must stay under the same id, because the kinds give the same layer
    // fields different meanings: bytes[0] picks the colours in 167 and the glow in 152.
    table.SetStep(167, StepDriftingAfterImages);
    table.SetDrawing(167, DrawDriftingAfterImages);
    table.SetStep(152, StepShakenAfterImages);
    table.SetDrawing(152, DrawShakenAfterImages);
    table.SetStep(153, StepGlowingAfterImages);
    table.SetDrawing(153, DrawGlowingAfterImages);
    table.SetStep(168, StepGroundSprite);
    table.SetDrawing(168, DrawGroundSprite);
}

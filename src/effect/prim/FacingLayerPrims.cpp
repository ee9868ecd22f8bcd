/*
 * Animates and draws layered textured squares that face the camera: weather clouds, a light that
 * sheds copies of itself, rising sparkles and a pulsing glow. The steps first take the camera
 * angles and the owner's position through BeginFacingStep, then advance alpha, pulse and similar
 * values in the layers that are on. DrawFacingLayers builds its squares from those layer records,
 * so a step has to come before the drawing of the same frame. Layer 0 has a double role: its
 * scheme bytes colour the whole primitive, and its viewAngle and that of layer 1 hold the camera's
 * yaw and pitch for every layer.
 */
#include "effect/prim/FacingLayerPrims.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "resource/C3dAttr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// The map whose facing sprites are drawn dimmer: no layer above this alpha.
constexpr const char* kFacingDimMap = "ecl_fild01.rsw";
constexpr int16_t kFacingDimMapAlpha = 100;

// Blend kinds of CEffectPrim::AddQuad.
constexpr int16_t kFacingAdditive = 0;
constexpr int16_t kFacingAlphaBlend = 1;

// Schemes that change more than the colour.
constexpr uint8_t kSchemeHalfAlpha = 18;
constexpr uint8_t kSchemeLifted = 25;
constexpr uint8_t kSchemeBySubScheme = 9;
// Height grows towards negative y here, so the lift is subtracted from it.
constexpr float kSchemeLift = 110.0f;

// values[9] equal to this moves the square along its own x axis.
constexpr float kFacingShiftMarker = 10.0f;
constexpr float kFacingShift = 4.0f;
// How much the size breathes with the pulse angle values[8].
constexpr float kFacingPulseDepth = 0.05f;

// The colour and blend of one colour scheme.
struct FacingScheme {
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
    int16_t blendKind = kFacingAlphaBlend;
};

std::optional<FacingScheme> FacingSubScheme(uint8_t subScheme) {
    switch (subScheme) {
        case 1:
            return FacingScheme{255, 135, 135, kFacingAlphaBlend};
        case 2:
            return FacingScheme{255, 205, 135, kFacingAlphaBlend};
        case 3:
            return FacingScheme{255, 255, 135, kFacingAlphaBlend};
        case 4:
            return FacingScheme{255, 255, 255, kFacingAlphaBlend};
        case 5:
            return FacingScheme{135, 135, 255, kFacingAlphaBlend};
        case 6:
            return FacingScheme{255, 255, 255, kFacingAdditive};
        default:
            return std::nullopt;
    }
}

// The colour scheme of a primitive, or nothing for the schemes that draw nothing.
std::optional<FacingScheme> FacingSchemeOf(uint8_t scheme, uint8_t subScheme) {
    switch (scheme) {
        case 0:
        case 4:
            return FacingScheme{255, 255, 255, kFacingAlphaBlend};
        case 1:
            return FacingScheme{150, 150, 250, kFacingAdditive};
        case 2:
            return FacingScheme{130, 130, 250, kFacingAdditive};
        case 3:
            return FacingScheme{200, 200, 100, kFacingAdditive};
        case 7:
        case kSchemeHalfAlpha:
        case 23:
        case kSchemeLifted:
            // These four look alike here and part ways elsewhere: 18 is halved and 25 lifted in
            // DrawFacingLayers, 23 changes textures in StepCloud and 7 spins in StepSheddingGlow.
            return FacingScheme{255, 255, 255, kFacingAdditive};
        case 8:
            return FacingScheme{135, 255, 135, kFacingAlphaBlend};
        case kSchemeBySubScheme:
            return FacingSubScheme(subScheme);
        case 10:
            return FacingScheme{250, 250, 150, kFacingAdditive};
        case 11:
            return FacingScheme{220, 250, 220, kFacingAdditive};
        case 12:
            return FacingScheme{252, 171, 143, kFacingAlphaBlend};
        case 13:
            return FacingScheme{250, 100, 100, kFacingAdditive};
        case 14:
            return FacingScheme{94, 0, 0, kFacingAlphaBlend};
        case 15:
            return FacingScheme{255, 200, 255, kFacingAlphaBlend};
        case 16:
            return FacingScheme{0, 0, 0, kFacingAlphaBlend};
        case 17:
            return FacingScheme{255, 180, 180, kFacingAlphaBlend};
        case 24:
            return FacingScheme{63, 72, 204, kFacingAdditive};
        default:  // 5, 6, 19 to 22 and above 25
            return std::nullopt;
    }
}

// A pulse angle advanced by `step`, less 360 once it reaches 360.
float AdvanceFacingPulse(float angle, float step) {
    angle += step;
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

bool OnFacingDimMap() { return GetLiveScene() != nullptr && GetLiveScene()->GetWorldName() == kFacingDimMap; }

// The ground height at (x, z); a world without ground answers 0, as the
// ground does outside its grid.
float FacingGroundHeight(float x, float z) {
    const CWorld* world = LiveWorld();
    const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
    return attr != nullptr ? attr->GetHeight(x, z) : 0.0f;
}

int16_t AddFacingAlpha(int16_t alpha, int32_t change) { return static_cast<int16_t>(alpha + change); }

// ---- Id 33: weather clouds ----

// The cloud kind of a layer: its whole number, or -1 for the kinds that
// share the default behaviour (anything that is not a whole number).
int32_t CloudKindOf(float kind) {
    const int32_t whole = TruncateScriptValue(kind);
    // 3.0 gives 3 and 3.5 gives -1. A value too large to convert becomes 0, which differs from it,
    // and so gives -1 as well.
    return static_cast<float>(whole) == kind ? whole : -1;
}

// The fade-in of a cloud while its counter is below the limit of its kind.
void FadeInCloud(const CEffectPrim& prim, PrimLayer& cloud, int32_t kind) {
    // StepCloud has already counted this frame, so a cloud reborn at 0 passes here with 1 to 79:
    // the default kind rises to 237, kinds 2 and 5 to 158, unless the lifetime ends sooner.
    const int32_t counter = cloud.frame;
    switch (kind) {
        case 0:
            if (counter < 80 && cloud.values[6] > prim.m_pos.y) cloud.alpha = AddFacingAlpha(cloud.alpha, 2);
            break;
        case 2:
        case 5:
            if (counter < 80) cloud.alpha = AddFacingAlpha(cloud.alpha, 2);
            break;
        case 3:
            if (counter < 170) cloud.alpha = AddFacingAlpha(cloud.alpha, 1);
            break;
        case 11:
        case 12:
        case 13:
        case 14:
            if (counter < 70) cloud.alpha = AddFacingAlpha(cloud.alpha, 1);
            break;
        default:
            if (counter < 80) cloud.alpha = AddFacingAlpha(cloud.alpha, 3);
            break;
    }
}

// A faded cloud starts again, faded, at a new place around the owner.
void RespawnCloud(const CEffectPrim& prim, PrimLayer& cloud, int32_t kind) {
    cloud.frame = 0;
    cloud.alpha = 0;
    C3dVector& point = cloud.point[0];
    float x = 0.0f;
    float z = 0.0f;
    switch (kind) {
        // The 300 set below lies past the fade-in limit of 80 for this kind, so the cloud gains no
        // alpha until a later respawn sets the count back to 0.
        case 0:
            // Below the fog ceiling the cloud stays faded.
            if (prim.m_pos.y > cloud.values[6]) cloud.frame = 300;
            [[fallthrough]];
        case 2:
        case 5:
        case 3:
            x = static_cast<float>(EffectRandom() % 300 - 150);
            z = static_cast<float>(EffectRandom() % 300 - 150);
            break;
        default: {
            const int32_t spread = OnFacingDimMap() ? 400 : 200;
            // The offset of 25 and the random signs keep these clouds at least 25 units from the
            // owner on both axes, and up to 224 or 424 away.
            x = static_cast<float>(EffectRandom() % spread + 25);
            z = static_cast<float>(EffectRandom() % spread + 25);
            if (EffectRandom() % 2 == 0) x = -x;
            if (EffectRandom() % 2 == 0) z = -z;
            break;
        }
    }
    if (kind == 3) {
        // Kind 3 alone gets a new height, 20 to 24 units above the ground at its new place; the
        // others keep point.y. x and z are still offsets at this point, hence the added position.
        const auto sink = static_cast<float>(EffectRandom() % 5);
        point.y = FacingGroundHeight(prim.m_pos.x + x, prim.m_pos.z + z) - 20.0f - sink;
    }
    point.x = x + prim.m_pos.x;
    point.z = z + prim.m_pos.z;
}

void DriftCloud(PrimLayer& cloud, int32_t kind) {
    // Values 0 and 2 are the wandering angles, so the drift on each axis swings gradually between
    // plus and minus the factor of the kind.
    const float sin1 = SinDeg(TruncateScriptValue(cloud.values[0]));
    const float sin2 = SinDeg(TruncateScriptValue(cloud.values[2]));
    C3dVector& point = cloud.point[0];
    switch (kind) {
        case 3:
            point.x += 0.015f * sin1;
            point.z += 0.015f * sin2;
            break;
        case 4:
            // The absolute value lets kind 4 move towards positive x only.
            point.x += 0.2f * std::abs(sin1);
            point.z += 0.05f * sin2;
            break;
        case 5:
            point.x += 0.035f * sin1;
            point.z += 0.035f * sin2;
            break;
        default:
            point.x += 0.05f * sin1;
            point.z += 0.05f * sin2;
            break;
    }
}

void StepCloud(const CEffectPrim& prim, PrimLayer& cloud) {
    // Kinds from 99 on only breathe.
    if (cloud.values[7] < 99.0f) {
        const int32_t kind = CloudKindOf(cloud.values[7]);
        cloud.frame += 1;
        // A star twinkles through six textures.
        if (cloud.bytes[2] == 23 && cloud.frame % 14 == 0) {
            // bytes[0] is the texture index given to AddQuad; a round of 0 to 5 takes 84 counted
            // frames.
            cloud.bytes[0] = static_cast<uint8_t>(cloud.bytes[0] + 1);
            if (cloud.bytes[0] > 5) cloud.bytes[0] = 0;
        }
        FadeInCloud(prim, cloud, kind);
        // Past its lifetime (angle) the cloud fades out and then respawns.
        if (cloud.frame > cloud.angle) {
            cloud.alpha = AddFacingAlpha(cloud.alpha, -1);
            if (cloud.alpha <= 0) RespawnCloud(prim, cloud, kind);
        }
        WanderAngle(cloud.values[0], cloud.values[1], 1.0f, 1.0f);
        WanderAngle(cloud.values[2], cloud.values[3], 1.0f, 1.0f);
        DriftCloud(cloud, kind);
    }
    cloud.values[8] = AdvanceFacingPulse(cloud.values[8], 1.0f);
}

}  // namespace

int32_t WrapFacingDegrees(int32_t degrees) {
    // The remainder keeps the sign of the dividend in C++: -30 stays -30 and becomes 330.
    const int32_t wrapped = degrees % 360;
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

void BeginFacingStep(CEffectPrim& prim) {
    prim.StepCameraAngles();
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

void CopyFacingLayer(const PrimLayer& from, PrimLayer& to, float sizeGain, int32_t alphaLoss) {
    // The copy keeps its own frame, state and values[9], and holds the centre as it is now, so it
    // stays behind when the source moves on.
    to.spin = from.spin;
    to.fvalue = from.fvalue + sizeGain;
    to.values[8] = from.values[8];
    to.point[0] = from.point[0];
    to.bytes[0] = from.bytes[0];
    to.alpha = static_cast<int16_t>(std::max(from.alpha - alphaLoss, 0));
}

void DrawFacingLayers(CEffectPrim& prim, const C3dMatrix& view) {
    const PrimLayer& first = prim.m_layer[0];
    const uint8_t schemeId = first.bytes[2];
    const std::optional<FacingScheme> scheme = FacingSchemeOf(schemeId, first.bytes[3]);
    const int16_t yaw = prim.m_layer[0].viewAngle;
    const int16_t pitch = prim.m_layer[1].viewAngle;
    const bool dimMap = OnFacingDimMap();
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        // The cap is written back, so the steps go on from 100: a default cloud, which can rise to
        // 237 on other maps, starts its fade-out at 100 here.
        if (dimMap && layer.alpha > kFacingDimMapAlpha) layer.alpha = kFacingDimMapAlpha;
        if (!(layer.values[8] >= 0.0f && layer.values[8] < 360.0f)) layer.values[8] = 0.0f;
        // This test comes after the two corrections above, so they also reach a layer whose scheme
        // draws nothing.
        if (!scheme.has_value()) continue;

        const int32_t pulse = TruncateScriptValue(layer.values[8]);
        // A size of 20 swings between 19 and 21 as the pulse angle goes round; it is the distance
        // from the centre to a corner, not a side.
        const float size = layer.fvalue + layer.fvalue * kFacingPulseDepth * SinDeg(pulse);
        const int32_t spin = WrapFacingDegrees(layer.spin);
        // P0, P90, P180, P270: the corners at the spin and the next three quarter turns.
        std::array<C3dVector, 4> corner{};
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t angle = WrapFacingDegrees(spin + 90 * i);
            corner[static_cast<size_t>(i)] = C3dVector{size * CosDeg(angle), 0.0f, size * SinDeg(angle)};
        }
        if (layer.values[9] == kFacingShiftMarker) {
            // Must come before RotateCorners: the shift then follows the square's own axis, while
            // afterwards it would follow the world's x.
            for (C3dVector& point : corner) point.x += kFacingShift;
        }
        RotateCorners(corner[0], corner[1], corner[2], corner[3], yaw, pitch);
        for (C3dVector& point : corner) {
            // The centre is added after the turn, because RotateCorners turns about the origin and
            // would swing the whole square around it.
            point += layer.point[0];
            if (schemeId == kSchemeLifted) point.y -= kSchemeLift;
        }
        const int16_t alpha =
            schemeId == kSchemeHalfAlpha ? static_cast<int16_t>(layer.alpha / 2) : layer.alpha;
        // The order 90, 0, 270, 180 degrees walks round the edge of the square, so neighbouring
        // arguments stay neighbouring corners.
        prim.AddQuad(faceCount, alpha, corner[1], corner[0], corner[3], corner[2], view, scheme->blendKind,
                     layer.bytes[0], true, scheme->red, scheme->green, scheme->blue, 0.0f, 1.0f, 0.0f, 1.0f,
                     0);
    }
}

bool StepWeatherClouds(CEffectPrim& prim) {
    BeginFacingStep(prim);
    for (PrimLayer& cloud : prim.m_layer) {
        if (cloud.state == 1) StepCloud(prim, cloud);
    }
    return true;
}

bool StepSheddingGlow(CEffectPrim& prim) {
    BeginFacingStep(prim);
    PrimLayer& glow = prim.m_layer[0];
    if (glow.state != 1) return true;
    glow.frame += 1;
    // Copies go down the chain before the glow moves, into layers that are on.
    if (glow.frame % 6 == 0) {
        // Runs from the last layer to the first so that each copy takes its predecessor's older
        // state. With a steady alpha of 200 and size of 10 in layer 0, the copies settle at 150,
        // 100, 50 and 10.5, 11, 11.5.
        for (size_t target = 3; target >= 1; --target) {
            if (prim.m_layer[target].state > 0)
                CopyFacingLayer(prim.m_layer[target - 1], prim.m_layer[target], 0.5f, 50);
        }
    }
    glow.values[8] = AdvanceFacingPulse(glow.values[8], 5.0f);
    glow.angle = static_cast<int16_t>(WrapFacingDegrees(glow.angle + 1));
    // The light bobs 3 units around a point 6 units above the owner.
    glow.point[0] = C3dVector{prim.m_pos.x, prim.m_pos.y - 6.0f + 3.0f * SinDeg(glow.angle), prim.m_pos.z};
    if (glow.bytes[2] == 7) glow.spin = static_cast<int16_t>(WrapFacingDegrees(glow.spin + 10));
    return true;
}

bool StepRisingSparkles(CEffectPrim& prim) {
    BeginFacingStep(prim);
    for (PrimLayer& sparkle : prim.m_layer) {
        if (sparkle.state != 1) continue;
        // Frames up to 9 add 25 each, then 5 goes off a frame while the sparkle rises. From alpha
        // 0, a round that starts at frame 0 peaks at 250; later ones start at 1, because the count
        // also moves on after a reset, and peak at 225.
        if (sparkle.frame < 10) {
            sparkle.alpha = AddFacingAlpha(sparkle.alpha, 25);
        } else {
            sparkle.alpha = AddFacingAlpha(sparkle.alpha, -5);
            if (sparkle.alpha <= 0) {
                sparkle.alpha = 0;
                sparkle.frame = 0;
                // Only the height starts anew, 5 units higher for a nonzero bytes[1]; x and z
                // stay.
                sparkle.point[0].y = sparkle.bytes[1] != 0 ? prim.m_pos.y - 5.0f : prim.m_pos.y;
            }
            sparkle.point[0].y -= 0.2f;
        }
        sparkle.frame += 1;
        sparkle.values[8] = AdvanceFacingPulse(sparkle.values[8], 5.0f);
        if (sparkle.bytes[1] == 1) sparkle.spin = static_cast<int16_t>(WrapFacingDegrees(sparkle.spin + 5));
    }
    return true;
}

bool StepPulsingGlow(CEffectPrim& prim) {
    BeginFacingStep(prim);
    PrimLayer& glow = prim.m_layer[0];
    if (glow.state != 1) return true;
    glow.frame += 1;
    glow.values[8] = AdvanceFacingPulse(glow.values[8], 3.0f);
    // Starting from 0, the alpha gains 80 in frames 1 to 20, holds until frame 100 and loses 1 a
    // frame after that, reaching 0 at frame 180.
    if (glow.frame <= 20) glow.alpha = AddFacingAlpha(glow.alpha, 4);
    if (glow.frame > 100) glow.alpha = static_cast<int16_t>(std::max(glow.alpha - 1, 0));
    return true;
}

void RegisterFacingLayerPrims(PrimKindTable& table) {
    table.SetStep(33, StepWeatherClouds);
    table.SetStep(47, StepSheddingGlow);
    table.SetStep(49, StepRisingSparkles);
    table.SetStep(58, StepPulsingGlow);
    // The nine ids without a step above get just the drawing, which expects state 1, a positive
    // alpha, the size in fvalue, the pulse angle in values[8] and the centre in point[0].
    for (int32_t primId : {33, 42, 45, 47, 49, 53, 58, 59, 87, 97, 116, 123, 127})
        table.SetDrawing(primId, DrawFacingLayers);
}

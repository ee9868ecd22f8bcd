// Beams, ring layers and afterimages: point layers, link beams from the
// owner to a target actor, casting rings of two, three and four walls, blue
// sparks, magic circle discs, spark columns, the magnum break rings and the
// owner's afterimages.

#include <array>
#include <cstdint>
#include <string>

#include "actor/CAbleToMakeEffect.h"
#include "actor/CBlurPC.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Sets up effects step by step from the owning effect's state count m_stateCnt. Most routines act
// only at count 0: they launch one numbered primitive through routinekit, leave at once if that
// yields null, and then write its layers, which carry the settings on to the primitive. The petals
// and the magnum rings launch again over a range of counts, and the afterimages put copies of the
// owner into the world instead. The helpers in the unnamed namespace fill layers for several
// routines, so a change in one reaches all its callers.
CWorld* BeamWorld() { return LiveWorld(); }

// ---- Link beams ----

// What differs between the link beams: texture, starting alpha, height and
// the value of segment slot 4.
struct BeamLinkLook {
    const char* texture;
    int16_t alpha;
    float height;
    float slot4;
};

// The actor whose account id arrives as a float in the target point's y:
// the player for the own id, else the world's actor with that id; null when
// the value is not a positive id or names no actor. The id is compared and
// kept as an integer, so a float near the own id never picks the player.
const CGameActor* BeamLinkTarget(float value, uint32_t& aid) {
    // 2 to the power 32, the first value that no longer fits the 32-bit id; converting a float
    // from there on would be undefined.
    constexpr float kIdLimit = 4294967296.0f;
    // Cleared before the checks, so a caller that passes a layer field gets 0 there when the value
    // is rejected.
    aid = 0;
    const CWorld* world = BeamWorld();
    // The comparisons are negated so that a NaN, for which both are false, is rejected as well.
    if (world == nullptr || !(value > 0.0f) || !(value < kIdLimit)) return nullptr;
    // The conversion drops the fraction: 7.9 gives id 7. The id stays in aid even if the lookup
    // below finds no actor.
    aid = static_cast<uint32_t>(value);
    return world->GetActorOrPlayer(aid);
}

// A beam (primitive 38) from the effect toward the actor named by the
// target point's y; its layer stays off without such an actor.
void BeamLaunchLink(CMorEffect& effect, const BeamLinkLook& look) {
    // Stands before the count check, so it runs on every call and not just on the one that
    // launches.
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(effect, 38, look.texture);
    if (prim == nullptr) return;
    routinekit::SetLayersOn(*prim, true, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    layer.alpha = look.alpha;
    layer.fvalue = 0.0f;
    layer.size = look.height;
    layer.values[4] = look.slot4;
    // The beam's start is the effect's position after the refresh above; the actor's position
    // below becomes its other end.
    layer.point[1] = effect.m_pos;
    // The id is kept twice: here as the float that arrived, and in targetAid as the integer that
    // BeamLinkTarget writes through its reference.
    layer.values[0] = effect.m_param.y;
    if (const CGameActor* target = BeamLinkTarget(effect.m_param.y, layer.targetAid)) {
        layer.point[3] = target->m_pos;
    } else {
        // Layer 0 was switched on above and is the only one in use, so this turns the whole beam
        // off while the primitive itself stays launched.
        layer.state = 0;
    }
}

// ---- Ring layers ----

// One wall of a casting ring: height, angle, radius and tilt.
struct BeamCastWall {
    float height;
    int16_t angle;
    float radius;
    int16_t tilt;
};
// Wall k has height 15 - 2k, angle 90k, radius 3.9 + 0.2k and tilt 55 - 5k: each wall is lower and
// wider than the one before. Wall 2 comes to 11, 180, 4.3 and 45.
constexpr std::array<BeamCastWall, 3> kBeamTripleWalls{
    {{15.0f, 0, 3.9f, 55}, {13.0f, 90, 4.1f, 50}, {11.0f, 180, 4.3f, 45}}};
// Each radius is 9 more than that of the same wall in kBeamTripleWalls, as in 3.9 + 9 = 12.9.
constexpr std::array<float, 3> kBeamTripleLowRadii{12.9f, 13.1f, 13.3f};

// Three open walls (arc 315) in layers 0 to 2, layer 3 off.
void BeamSetTripleWalls(CEffectPrim& prim, int16_t alpha) {
    // Writes every listed field of the three walls, so a caller that wants other radii or alphas
    // has to set them after this call. viewAngle is left alone.
    for (size_t k = 0; k < kBeamTripleWalls.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 315;
        layer.size = kBeamTripleWalls[k].height;
        layer.angle = kBeamTripleWalls[k].angle;
        layer.alpha = alpha;
        layer.fvalue = kBeamTripleWalls[k].radius;
        layer.word = kBeamTripleWalls[k].tilt;
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
    }
    prim.m_layer[3].state = 0;
}

// Two flat rings, face up and face down, in layers 0 and 1.
void BeamSetTwinLayers(CEffectPrim& prim, float radius, int16_t alpha) {
    routinekit::SetLayersOn(prim, true, true, false, false);
    for (size_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.fvalue = radius;
        layer.alpha = alpha;
        layer.values[0] = -1.0f;
        layer.word = static_cast<int16_t>(180 * k);
    }
}

// Sizes other than 1 to 3, zero and negative ones included, get 4, the scale that TwinRingFlat
// uses too.
float BeamTwinScale(int8_t size) {
    switch (size) {
        case 1:
            return 15.0f;
        case 2:
            return 17.0f;
        case 3:
            return 18.0f;
        default:
            return 4.0f;
    }
}

// ---- Point layers ----

// The texture of the point layers by kind.
const char* BeamPointTexture(int8_t kind) {
    // The returned pointers are string literals, so they stay valid after the call and need no
    // freeing.
    if (kind == 3) return "effect\\ghost.bmp";
    if (kind == 0) return "effect\\freezing_circle.bmp";
    return "effect\\whitelight.tga";
}

// Kinds 0, 2, 7 and unknown ones share the smallest radius.
float BeamPointRadius(int8_t kind) {
    switch (kind) {
        case 1:
        case 4:
        case 5:
        case 6:
            return 2.4f;
        case 3:
            return 3.2f;
        default:
            return 0.8f;
    }
}

// The four points of a layer in the order the routines fill them.
std::array<C3dVector*, 4> BeamLayerPoints(PrimLayer& layer) {
    // Pointers to the layer's own points, so writing through them changes the layer; they must not
    // outlive it.
    return {&routinekit::LayerPointA(layer), &routinekit::LayerPointB(layer), &routinekit::LayerPointC(layer),
            &routinekit::LayerPointD(layer)};
}

// A point's place (x and z by kind, then a height below 100) and its four
// angles, drawn in that order.
void BeamDrawPoint(PrimLayer& layer, C3dVector& point, size_t firstAngle, int8_t kind) {
    // Kinds other than 3 and 6 keep these zeros, so their points differ only in height and angles.
    point.x = 0.0f;
    point.z = 0.0f;
    if (kind == 3) {
        // RandomBelow(15) gives 0 to 14, so x and z lie between -8 and 6, not evenly around the
        // centre.
        point.x = static_cast<float>(RandomBelow(15) - 8);
        point.z = static_cast<float>(RandomBelow(15) - 8);
    } else if (kind == 6) {
        // From -17 to 17; z stays 0, so the points of this kind stand in one line.
        point.x = static_cast<float>(RandomBelow(35) - 17);
    }
    // Drawn for every kind, even where BeamFinishPoints replaces the height afterwards; skipping
    // it for some would change the sequence of random draws.
    point.y = routinekit::RandomFloat(100);
    // The caller passes 4p for point p, so point 2 fills values[8] to values[11] and the four
    // points together take values[0] to values[15].
    for (size_t j = 0; j < 4; ++j) layer.values[firstAngle + j] = routinekit::RandomFloat(360);
}

// The heights and segment kinds that a kind puts over the drawn points.
void BeamFinishPoints(PrimLayer& layer, int8_t kind) {
    // Has to run after BeamDrawPoint, which would otherwise overwrite the heights set here.
    const std::array<C3dVector*, 4> points = BeamLayerPoints(layer);
    switch (kind) {
        case 4: {
            // Fixed heights, one per point; y grows downward, so these negative values lie above
            // the origin.
            constexpr std::array<float, 4> kHeights{-40.0f, -50.0f, -60.0f, -70.0f};
            for (size_t p = 0; p < points.size(); ++p) points[p]->y = kHeights[p];
            layer.bytes[0] = 14;
            break;
        }
        case 5:
        case 7:
            for (C3dVector* point : points) point->y = 0.0f;
            layer.bytes[0] = 15;
            for (size_t j = 1; j <= 4; ++j) layer.bytes[j] = 0;
            // Kinds 5 and 7 share the segment kind 15, so this byte is what tells them apart.
            layer.bytes[5] = static_cast<uint8_t>(kind);
            break;
        case 6:
            // A separate draw for each point, giving heights from -40 to -79.
            for (C3dVector* point : points) point->y = static_cast<float>(-40 - RandomBelow(40));
            layer.bytes[0] = 16;
            break;
        case 1:
            layer.bytes[0] = 1;
            break;
        case 3:
            layer.bytes[0] = 11;
            break;
        default:
            // Kinds 0, 2 and unknown ones keep the drawn heights.
            layer.bytes[0] = 0;
            break;
    }
}

// ---- Afterimages ----

// Tints the owner and, every `interval` frames, leaves a fading copy of it
// (a player character) in the world. The effect's position holds the tint.
void BeamLeaveAfterimages(CMorEffect& effect, int32_t red, int32_t green, int32_t blue, int32_t interval) {
    // Because m_pos carries the tint here, it must not be read as a place while this routine runs
    // the effect.
    effect.m_pos = C3dVector{static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue)};
    effect.SetOwnerColour(red, green, blue);
    // Going back to 0 also satisfies the interval test below, so a copy is left on the same call
    // as the restart.
    if (effect.m_stateCnt == routinekit::kShortRestartMarkerFrame) effect.m_stateCnt = 0;
    // With an interval of 20 the copies come at counts 0, 20, 40 and so on. The interval must not
    // be 0, since it is the divisor.
    if (effect.m_stateCnt % interval != 0) return;
    // Null when there is no owner or the owner is not a player character; the tint above has been
    // asked for by then, only the copy is left out.
    auto* source = dynamic_cast<CPc*>(effect.m_owner);
    CWorld* world = BeamWorld();
    if (source == nullptr || world == nullptr) return;
    // Created only after both null checks, so there is always a world to hand it to; nothing here
    // deletes it. It gets its tint by message before it enters the world.
    auto* copy = new CBlurPC(*source);
    copy->SendMsg(&effect, 0, red, green, blue, 0);
    world->AddObject(copy);
}

}  // namespace

// Launches one petal on each call while the count is below 20, not a single primitive at count 0.
void CMorEffect::FireArrowPetals() {
    RefreshFromOwner();
    // Four counts in a row each play one of three sounds, picked anew with a number from 1 to 3.
    if (m_stateCnt >= 12 && m_stateCnt <= 15) {
        const std::string wave = "effect\\EF_FireArrow" + std::to_string(RandomBelow(3) + 1) + ".wav";
        PlayScriptSound(wave.c_str());
    }
    if (m_stateCnt >= 20) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 124);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    // One of three sizes: 0.3, 0.45 or 0.6.
    layer.size = static_cast<float>(RandomBelow(3) + 2) * 0.15f;
    // 22 to 27 seventieths: a petal about a third of the sprite's size.
    prim->m_scale = static_cast<float>(RandomBelow(6) + 22) / 70.0f;
    C3dVector& start = routinekit::LayerPointA(layer);
    start.y = m_pos.y;
    // The petal starts at a random spot on a circle of radius 8 around the effect, at the effect's
    // own height.
    const int32_t angle = RandomBelow(360);
    start.x = m_pos.x + 8.0f * CosDeg(angle);
    start.z = m_pos.z + 8.0f * SinDeg(angle);
    for (size_t j = 0; j < 4; ++j) layer.values[j] = routinekit::RandomFloat(360);
    // A petal uses layer 0 alone.
    for (size_t k = 1; k < prim->m_layer.size(); ++k) prim->m_layer[k].state = 0;
    prim->m_alpha = 250.0f;
    prim->SetSprRes("이팩트\\sakura01.spr");
    prim->SetActRes("이팩트\\sakura01.act");
    prim->SetAction(RandomBelow(3), 36, 0);
    prim->FillTrail();
}

void CMorEffect::TargetLinkCenter() { BeamLaunchLink(*this, {"effect\\alpha_center.tga", 0, 0.2f, 2.0f}); }

void CMorEffect::TargetLinkWide() { BeamLaunchLink(*this, {"effect\\alpha_center.tga", 0, 0.7f, 3.0f}); }

void CMorEffect::TargetLinkCloud(int8_t variant) {
    // Only variant 2 gets a value of its own in slot 4; every other variant gets 0.
    BeamLaunchLink(*this, {"effect\\cloud11.tga", 45, 0.4f, variant == 2 ? 4.0f : 0.0f});
}

void CMorEffect::TripleRing(const char* textureName, int8_t size) {
    RefreshFromOwner();
    // Stands before the count check because the launch depends on the count being 0.
    routinekit::ApplyRestartMarker(*this);
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 23, textureName);
    if (prim == nullptr) return;
    prim->m_scale = size == 1 ? 7.0f : 4.0f;
    BeamSetTripleWalls(*prim, 120);
}

void CMorEffect::TripleRingLow(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 23, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    BeamSetTripleWalls(*prim, 50);
    // Runs over all four layers, so layer 3 gets these values too, but it stays off.
    for (PrimLayer& layer : prim->m_layer) {
        layer.alpha = 50;
        layer.viewAngle = 1;
    }
    // Must follow BeamSetTripleWalls, which has just written the smaller radii of the table.
    for (size_t k = 0; k < kBeamTripleLowRadii.size(); ++k) prim->m_layer[k].fvalue = kBeamTripleLowRadii[k];
}

void CMorEffect::TwinRing(const char* textureName, int8_t size) {
    RefreshFromOwner();
    routinekit::ApplyRestartMarker(*this);
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 28, textureName);
    if (prim == nullptr) return;
    prim->m_renderFlags = 13;
    prim->m_scale = BeamTwinScale(size);
    // Size 3 alone gets the wider ring; sizes 1 and 2 differ only in scale.
    BeamSetTwinLayers(*prim, size == 3 ? 24.0f : 15.0f, 200);
}

void CMorEffect::TwinRingFlat(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 28, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    BeamSetTwinLayers(*prim, 46.0f, 25);
}

void CMorEffect::PointLayers(int8_t kind) {
    RefreshFromOwner();
    routinekit::ApplyRestartMarker(*this);
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 29, BeamPointTexture(kind));
    if (prim == nullptr) return;
    prim->m_scale = kind == 2 ? 7.0f : 0.0f;
    for (size_t i = 0; i < prim->m_layer.size(); ++i) {
        PrimLayer& layer = prim->m_layer[i];
        // Kind 3 shows one layer and kind 7 two, while the other kinds show all. Layers that are
        // off are filled all the same.
        const bool off = (kind == 3 && i >= 1) || (kind == 7 && i >= 2);
        layer.state = off ? 0 : 1;
        layer.size = 0.15f;
        layer.fvalue = BeamPointRadius(kind);
        if (kind == 3) layer.size = 0.6f;
        const std::array<C3dVector*, 4> points = BeamLayerPoints(layer);
        for (size_t p = 0; p < points.size(); ++p) BeamDrawPoint(layer, *points[p], 4 * p, kind);
        BeamFinishPoints(layer, kind);
    }
}

void CMorEffect::BlueSparks(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 81, textureName);
    if (prim == nullptr) return;
    // Two texture slots, the second left empty: the sparks draw the first.
    prim->m_texture.push_back(nullptr);
    prim->m_numTexture = 2;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.alpha = 40;
        layer.fvalue = 1.0f;
        layer.values[3] = 10.0f;
        layer.word = static_cast<int16_t>(RandomBelow(360));
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.spin = static_cast<int16_t>(RandomBelow(360));
        layer.size = static_cast<float>(RandomBelow(2) + 1);
        // One draw decides all three values, so a spark gets either 105, 105, 255 or 55, 55, 225
        // and never a mixture.
        const bool pale = RandomBelow(2) == 0;
        layer.values[0] = pale ? 105.0f : 55.0f;
        layer.values[1] = pale ? 105.0f : 55.0f;
        layer.values[2] = pale ? 255.0f : 225.0f;
    }
}

void CMorEffect::QuadRing(const char* textureName, int8_t kind) {
    // Checked before the refresh, unlike in most routines here, so later calls do nothing at all.
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 41, textureName);
    if (prim == nullptr) return;
    prim->m_scale = kind == 2 ? 7.0f : kind == 3 ? 6.0f : 4.0f;
    for (size_t i = 0; i < prim->m_layer.size(); ++i) {
        PrimLayer& layer = prim->m_layer[i];
        const auto step = static_cast<int32_t>(i);
        layer.state = 1;
        // The layers start 30 frames and 90 degrees apart: frames 0, 30, 60, 90 with angles 0, 90,
        // 180, 270.
        layer.frame = 30 * step;
        layer.spin = 360;
        layer.size = 120.0f;
        layer.angle = static_cast<int16_t>(90 * step);
        layer.point[0].y = 0.0f;
        layer.viewAngle = 0;
        layer.word = 89;
        routinekit::ClearSegments(layer);
        layer.alpha = kind == 1 ? 70 : 50;
        // Radii grow by 0.5 a layer: 11 to 12.5 for kind 1, 2 to 3.5 for the others.
        layer.fvalue = (kind == 1 ? 11.0f : 2.0f) + 0.5f * static_cast<float>(step);
    }
}

void CMorEffect::SageRodSound() {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    PlayScriptSound("effect\\sage_magic rod.wav");
}

void CMorEffect::MagnumRings(const char* textureName) {
    RefreshFromOwner();
    // Starts the launch counter afresh whenever the effect begins again at count 0.
    if (m_stateCnt == 0) m_workValue = 0;
    if (m_stateCnt == 20) PlayScriptSound("permeter_attack.wav");
    if (m_stateCnt == 30) PlayScriptSound("effect\\EF_MagnumBreak.wav");
    // Lets through the multiples of 3 from 27 to 54, which are ten counts.
    if (m_stateCnt < 25 || m_stateCnt > 55 || m_stateCnt % 3 != 0) return;
    ++m_workValue;
    // At most ten launches per run, matching those ten counts. The counter has already risen, so a
    // launch that fails uses up its turn.
    if (m_workValue >= 11) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 73, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 5.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // Later launches are lower, wider and less tilted. At count 27, k is 2: size 18.6, radius 5.4,
    // angles 12 and 21, tilts 66 and 58. At count 30, k is 5: size 16.5, radius 6, tilts 60 and
    // 52.
    const int32_t k = m_stateCnt - 25;
    const auto kf = static_cast<float>(k);
    for (int32_t i = 0; i < 2; ++i) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(i)];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 360;
        layer.size = 20.0f - 0.7f * kf;
        layer.angle = static_cast<int16_t>(6 * k + 9 * i);
        layer.alpha = 0;
        layer.fvalue = 0.2f * kf + 5.0f;
        layer.word = static_cast<int16_t>(((35 - 4 * i) - k) * 2);
        layer.viewAngle = static_cast<int16_t>(i);
    }
}

void CMorEffect::AfterimageSlow() { BeamLeaveAfterimages(*this, 155, 155, 255, 20); }

void CMorEffect::AfterimageFast() { BeamLeaveAfterimages(*this, 225, 225, 255, 10); }

void CMorEffect::MagicCircleDisc(const char* textureName, int8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 26, textureName);
    if (prim == nullptr) return;
    const bool sized = kind == 4 || kind == 14;
    prim->m_scale = sized ? 111.0f : kind == 5 ? 112.0f : 110.0f;
    routinekit::SetLayersOn(*prim, true, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    if (kind == 2 || kind == 3) {
        layer.fvalue = 40.0f;
    } else if (sized) {
        // The launcher may pass the radius as the first message-46 value.
        const float radius = AuxValueAsFloat(0);
        // A radius that is zero, negative or NaN falls back to 40, the radius of kinds 2 and 3.
        layer.fvalue = radius > 0.0f ? radius : 40.0f;
    } else {
        layer.fvalue = 30.0f;
    }
    // Kinds outside 0 to 5 and 14 match no branch and keep the angle, alpha and values[0] that the
    // launch left in the layer.
    if (sized || kind == 5) {
        layer.angle = 0;
        layer.alpha = 250;
        layer.values[0] = -0.5f;
    } else if (kind == 0 || kind == 2) {
        layer.angle = 0;
        layer.alpha = 200;
        layer.values[0] = -0.5f;
    } else if (kind == 1 || kind == 3) {
        layer.angle = 358;
        layer.alpha = 50;
        layer.values[0] = -0.4f;
    }
    // Hands the kind on to the primitive in a float slot.
    layer.values[4] = static_cast<float>(kind);
}

void CMorEffect::SparkColumn(const char* textureName, int8_t step, int8_t mode) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 27, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    // All four points of every layer start at this one place; y grows downward, so step 3 puts
    // them at -6, which is 6 units up.
    const C3dVector at{0.0f, -2.0f * static_cast<float>(step), 0.0f};
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.size = 0.15f;
        layer.fvalue = 1.0f;
        for (size_t j = 0; j < 4; ++j) layer.values[j] = routinekit::RandomFloat(360);
        const std::array<C3dVector*, 4> points = BeamLayerPoints(layer);
        for (size_t p = 0; p < points.size(); ++p) {
            *points[p] = at;
            // Slots 4 to 7, one per point, so the four angles drawn above in slots 0 to 3 are
            // kept.
            layer.values[4 + p] = routinekit::RandomFloat(360);
        }
        layer.bytes[0] = 1;
        layer.bytes[1] = mode == 2 ? 2 : 0;
    }
}

#include "effect/prim/BeamBoxWallPrims.h"

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Beam and box ends are this far above the points they belong to.
constexpr float kBeamLift = 8.0f;
// The beam grows out to its target over this many frames.
constexpr int32_t kBeamGrowFrames = 15;
constexpr int32_t kBeamSides = 10;
constexpr int32_t kBeamSideDegrees = 36;
// AddQuad blend kinds: additive and alpha blended.
constexpr int16_t kBeamBoxBlendAdditive = 0;
constexpr int16_t kBeamBoxBlendAlpha = 1;
// The box floor lies just above the ground plane.
constexpr float kBoxFloorY = -1.0f;
constexpr int32_t kBoxRiseFrames = 10;
constexpr int32_t kBoxMinLifeFrames = 30;
constexpr float kBoxWidening = 0.005f;

// Colour, alpha factor and blend of one pass of the beam in one mode.
struct BeamPass {
    int32_t red;
    int32_t green;
    int32_t blue;
    int16_t blendKind;
};

// The account id of the beam's target: the exact id when the script gave
// one, else the float copy in values[0]; 0 when that names no actor (not a
// whole positive number that fits an account id).
uint32_t BeamTargetAid(const PrimLayer& layer) {
    if (layer.targetAid != 0) return layer.targetAid;
    const float targetId = layer.values[0];
    if (!(targetId > 0.0f && targetId < 4294967296.0f)) return 0;
    return static_cast<uint32_t>(targetId);
}

// The target actor of the beam: the player object when the id is the
// player's own, else the world's actor with that id; null when there is none.
const CGameActor* FindBeamTarget(const PrimLayer& layer) {
    const uint32_t accountId = BeamTargetAid(layer);
    if (accountId == 0) return nullptr;
    const CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    // Compared as integers: a float comparison would take any nearby large id for the player's.
    if (accountId == static_cast<uint32_t>(GetClientState().m_aid)) return world->GetPlayer();
    return world->GetActor(accountId);
}

void StepBeamAlpha(PrimLayer& layer, int32_t counter) {
    const float mode = layer.values[4];
    if (mode == 2.0f) {
        if (counter > 40) {
            layer.alpha = static_cast<int16_t>(layer.alpha - 3);
            if (layer.alpha < 0) layer.alpha = 0;
        } else if (counter < 20) {
            layer.alpha = static_cast<int16_t>(layer.alpha + 6);
        }
    } else if (mode == 3.0f) {
        if (counter <= 80) layer.alpha = static_cast<int16_t>(layer.alpha + 1);
        layer.size += 0.005f * SinDeg(counter % 360);
    } else {
        layer.alpha = static_cast<int16_t>(counter % 10 < 5 ? layer.alpha + 2 : layer.alpha - 2);
    }
}

BeamPass BeamPassOf(float mode, int32_t pass) {
    if (mode == 2.0f)
        return pass == 0 ? BeamPass{0, 100, 150, kBeamBoxBlendAdditive}
                         : BeamPass{255, 50, 0, kBeamBoxBlendAdditive};
    if (mode == 3.0f) return BeamPass{255, 89, 182, kBeamBoxBlendAdditive};
    if (mode == 4.0f) return BeamPass{50, 50, 50, kBeamBoxBlendAlpha};
    return pass == 0 ? BeamPass{255, 255, 0, kBeamBoxBlendAdditive}
                     : BeamPass{0, 0, 255, kBeamBoxBlendAdditive};
}

int16_t BeamPassAlpha(float mode, int32_t pass, int16_t alpha) {
    if (mode == 4.0f) return static_cast<int16_t>(alpha / 2);
    return pass == 0 ? alpha : static_cast<int16_t>(2 * alpha);
}

}  // namespace

bool StepBeam(CEffectPrim& prim) {
    PrimLayer& layer = prim.m_layer[0];
    prim.m_pos = prim.m_owner->m_pos;
    layer.frame += 1;
    const int32_t counter = layer.frame;
    layer.point[1] = prim.m_pos - C3dVector{0.0f, kBeamLift, 0.0f};
    StepBeamAlpha(layer, counter);

    const CGameActor* target = FindBeamTarget(layer);
    if (target != nullptr) {
        layer.point[3] = target->m_pos - C3dVector{0.0f, kBeamLift, 0.0f};
    } else {
        // Lost for good: nothing sets the state again.
        layer.state = 0;
        layer.alpha = 0;
    }
    return true;
}

void DrawBeam(CEffectPrim& prim, const C3dMatrix& view) {
    const PrimLayer& layer = prim.m_layer[0];
    if (layer.state != 1 || layer.alpha <= 0) return;
    const C3dVector start = layer.point[1];
    const C3dVector target = layer.point[3];

    // The tube's rings stand upright across the beam's direction on the ground.
    int32_t cross = AngleFromVector(start.x - target.x, start.z - target.z) + 90;
    if (cross >= 360) cross -= 360;
    const float crossCos = CosDeg(cross);
    const float crossSin = SinDeg(cross);

    const int32_t counter = layer.frame;
    const C3dVector end = counter < kBeamGrowFrames ? start + (target - start) * SinDeg(6 * counter) : target;
    const float mode = layer.values[4];

    int32_t faceCount = 0;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const float girth = pass == 0 ? layer.size : 2.0f * layer.size;
        const auto ring = [&](int32_t degrees) {
            const float c = CosDeg(degrees);
            return C3dVector{girth * c * crossCos, girth * SinDeg(degrees), girth * c * crossSin};
        };
        const BeamPass look = BeamPassOf(mode, pass);
        const int16_t alpha = BeamPassAlpha(mode, pass, layer.alpha);
        for (int32_t side = 1; side <= kBeamSides; ++side) {
            const C3dVector previous = ring((side - 1) * kBeamSideDegrees);
            const C3dVector current = ring(side * kBeamSideDegrees);
            prim.AddQuad(faceCount, alpha, start + previous, start + current, end + current, end + previous,
                         view, look.blendKind, 0, true, look.red, look.green, look.blue, 0.0f, 1.0f, 0.0f,
                         1.0f, 0);
        }
    }
}

bool StepBoxWalls(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        const int32_t counter = layer.frame;
        if (counter < kBoxRiseFrames) {
            layer.alpha = static_cast<int16_t>(layer.alpha + 9);
        } else {
            layer.alpha = static_cast<int16_t>(layer.alpha - 1);
            if (layer.alpha <= 0) {
                layer.alpha = 0;
                if (counter > kBoxMinLifeFrames) layer.state = 0;
            }
        }
        layer.values[1] += kBoxWidening;
        layer.values[0] += kBoxWidening;
        // The counter is the sine's angle; past 360 degrees the table lookup wraps it.
        layer.values[2] = layer.size * SinDeg(counter);
    }
    return true;
}

void DrawBox(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const float turnCos = CosDeg(layer.angle);
        const float turnSin = SinDeg(layer.angle);
        const float a = layer.values[0];
        const float b = layer.values[1];
        const auto bottom = [&](float u, float w) {
            return C3dVector{u * turnCos - w * turnSin, kBoxFloorY, u * turnSin + w * turnCos};
        };
        layer.point[2] = bottom(a, b);
        layer.point[0] = bottom(a, -b);
        layer.point[1] = bottom(-a, -b);
        layer.point[3] = bottom(-a, b);
        const C3dVector rise{0.0f, -layer.values[2], 0.0f};

        const int32_t walls[4][2] = {{2, 0}, {0, 1}, {1, 3}, {3, 2}};
        for (const auto& wall : walls) {
            const C3dVector& lowA = layer.point[static_cast<size_t>(wall[0])];
            const C3dVector& lowB = layer.point[static_cast<size_t>(wall[1])];
            prim.AddQuad(faceCount, layer.alpha, lowA, lowB, lowB + rise, lowA + rise, view,
                         kBeamBoxBlendAlpha, 0, false, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
        // The floor in both windings, so it shows from above and below.
        const auto floorAlpha = static_cast<int16_t>(layer.alpha / 2);
        const std::array<C3dVector, 4>& p = layer.point;
        prim.AddQuad(faceCount, floorAlpha, p[2], p[0], p[1], p[3], view, kBeamBoxBlendAdditive, 0, false,
                     255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        prim.AddQuad(faceCount, floorAlpha, p[3], p[1], p[0], p[2], view, kBeamBoxBlendAdditive, 0, false,
                     255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

void RegisterBeamBoxWallPrims(PrimKindTable& table) {
    table.SetStep(37, StepBoxWalls);
    table.SetDrawing(37, DrawBox);
    table.SetStep(38, StepBeam);
    table.SetDrawing(38, DrawBeam);
}

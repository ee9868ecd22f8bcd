#include "effect/prim/HomingSquarePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/OrbWispRayPrims.h"
#include "effect/prim/PrimKindTable.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

using primangles::Wrap360;

constexpr int32_t kBrightSquarePrimId = 119;
constexpr int32_t kTrailLauncherPrimId = 120;
constexpr int32_t kHomingSquarePrimId = 122;
constexpr int32_t kHomingSparkPrimId = 125;
constexpr int32_t kFaintSquarePrimId = 126;

// Course states of the homing kinds (bytes[1] of layer 0).
constexpr uint8_t kCourseHoming = 0;
constexpr uint8_t kCourseFading = 10;
constexpr uint8_t kCourseReturning = 20;

// The drawn square spins by this many degrees a frame.
constexpr int32_t kHomingSpinStep = 30;
// A heading within this many degrees of the wanted one flies straight on.
constexpr int32_t kHomingAimTolerance = 3;
constexpr int32_t kHomingTurnStep = 5;
// Homing starts on this frame of the layer's count.
constexpr int32_t kHomingStartFrame = 6;

// AddQuad's blend kinds.
constexpr int16_t kHomingBlendAdditive = 0;
constexpr int16_t kHomingBlendAlpha = 1;

struct HomingSquareColor {
    int32_t red;
    int32_t green;
    int32_t blue;
    int16_t blendKind;
};

// How a straight square brightens, up to which alpha, and how fast it fades.
struct StraightSquareLook {
    int32_t rise;
    int32_t cap;
    int32_t fall;
};

constexpr StraightSquareLook kBrightSquareLook{25, 250, 5};
constexpr StraightSquareLook kFaintSquareLook{6, 60, 3};

// The heading (0..359) of the ground-plane vector from `from` to `to`.
int16_t HomingHeading(const C3dVector& from, const C3dVector& to) {
    return AngleFromVector(to.x - from.x, to.z - from.z);
}

// The sense of the turns: -1 (the square was launched to the left of the
// target line and turns by minus) when bytes[2] is 0, else +1.
int32_t HomingTurnSense(const PrimLayer& square) { return square.bytes[2] == 0 ? -1 : 1; }

// Moves the square by its speed (values[1]) along its heading.
void MoveHomingSquare(PrimLayer& square) {
    const float speed = square.values[1];
    square.point[0].x += CosDeg(square.angle) * speed;
    square.point[0].z += SinDeg(square.angle) * speed;
}

void SpinHomingSquare(PrimLayer& square) {
    square.word = static_cast<int16_t>(Wrap360(square.word + kHomingSpinStep));
}

// On every third frame of layer 0's count, each after-image takes the
// position, 80 per cent of the alpha and the spin of the layer before it.
void ShedAfterImages(CEffectPrim& prim) {
    if (prim.m_layer[0].frame % 3 != 0) return;
    for (size_t index = prim.m_layer.size() - 1; index >= 1; --index) {
        PrimLayer& image = prim.m_layer[index];
        const PrimLayer& newer = prim.m_layer[index - 1];
        image.point[0] = newer.point[0];
        image.alpha = static_cast<int16_t>(static_cast<float>(newer.alpha) * 0.8f);
        image.word = newer.word;
    }
}

// The exact account id of the target: layer 0's exact copy when the script
// gave one, else the float in m_offset.y; 0 when that is no whole positive
// number that fits an account id.
uint32_t HomingTargetAid(const CEffectPrim& prim) {
    if (prim.m_layer[0].targetAid != 0) return prim.m_layer[0].targetAid;
    const float targetId = prim.m_offset.y;
    if (!(targetId > 0.0f && targetId < 4294967296.0f)) return 0;
    return static_cast<uint32_t>(targetId);
}

// The target character: the player object for the player's own id, else the
// world's actor of that id; null when there is none.
const CGameActor* FindHomingTarget(const CEffectPrim& prim) {
    const uint32_t accountId = HomingTargetAid(prim);
    if (accountId == 0) return nullptr;
    const CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    // Compared as integers: as floats, any large id near the player's would match it.
    if (accountId == static_cast<uint32_t>(GetClientState().m_aid)) return world->GetPlayer();
    return world->GetActor(accountId);
}

// Unless the heading lies within 3 degrees of `wanted` (compared as plain
// integers, without wrapping), turns it by 5 degrees in the square's one
// sense, however long the way round. True when it was within.
bool TurnHomingSquare(PrimLayer& square, int32_t wanted) {
    if (square.angle >= wanted - kHomingAimTolerance && square.angle <= wanted + kHomingAimTolerance)
        return true;
    square.angle = static_cast<int16_t>(Wrap360(square.angle + HomingTurnSense(square) * kHomingTurnStep));
    return false;
}

// Course state 10: every layer fades by 5 and switches off at 0; the square
// keeps curving by one degree a frame.
void FadeHomingSquares(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        layer.alpha = static_cast<int16_t>(layer.alpha - 5);
        if (layer.alpha < 0) {
            layer.alpha = 0;
            layer.state = 0;
        }
    }
    PrimLayer& square = prim.m_layer[0];
    square.angle = static_cast<int16_t>(Wrap360(square.angle + HomingTurnSense(square)));
}

// Counts layer 0's frame; false while the square is off or its count has
// not started (nothing more happens then).
bool CountHomingFrame(PrimLayer& square) {
    if (square.state != 1) return false;
    square.frame += 1;
    return square.frame > 0;
}

bool ProcessStraightSquare(CEffectPrim& prim, const StraightSquareLook& look) {
    PrimLayer& square = prim.m_layer[0];
    if (!CountHomingFrame(square)) return true;
    SpinHomingSquare(square);
    float& speed = square.values[1];
    if (square.frame == 1) {
        square.angle = AngleFromVector(prim.m_offset.x - prim.m_pos.x, prim.m_offset.z - prim.m_pos.z);
    } else if (square.frame <= 10) {
        square.alpha = static_cast<int16_t>(std::min(square.alpha + look.rise, look.cap));
        speed *= 1.02f;
    } else {
        square.alpha = static_cast<int16_t>(square.alpha - look.fall);
        speed *= 1.04f;
        if (square.alpha < 0) {
            square.alpha = 0;
            square.state = 0;
        }
    }
    MoveHomingSquare(square);
    ShedAfterImages(prim);
    return true;
}

std::optional<HomingSquareColor> FlatSpinSquareColor(uint8_t colorKind) {
    switch (colorKind) {
        case 0:
            return HomingSquareColor{80, 80, 255, kHomingBlendAdditive};
        case 1:
            return HomingSquareColor{80, 255, 80, kHomingBlendAdditive};
        case 2:
            return HomingSquareColor{255, 255, 255, kHomingBlendAlpha};
        case 3:
            return HomingSquareColor{70, 70, 70, kHomingBlendAlpha};
        default:
            return std::nullopt;
    }
}

// The four corner angles of a drawn square: its spin + 90, + 180, + 270 and + 360.
std::array<int32_t, 4> HomingCornerAngles(int16_t spin) {
    return {Wrap360(spin + 90), Wrap360(spin + 180), Wrap360(spin + 270), Wrap360(spin + 360)};
}

// The effect that the path launcher launches on this call (0: none) and
// whether it hands over the frame vector.
struct TrailEffectLaunch {
    int32_t effectId = 0;
    bool withFrameVector = false;
};

TrailEffectLaunch TrailEffectFor(const PrimLayer& lead) {
    const bool everyEighth = lead.frame % 8 == 0;
    switch (lead.bytes[0]) {
        case 0:
            return everyEighth ? TrailEffectLaunch{552, true} : TrailEffectLaunch{};
        case 1:
            return TrailEffectLaunch{556, false};
        case 99:
            return everyEighth ? TrailEffectLaunch{1205, true} : TrailEffectLaunch{};
        default:
            return TrailEffectLaunch{};
    }
}

}  // namespace

bool ProcessBrightStraightSquare(CEffectPrim& prim) { return ProcessStraightSquare(prim, kBrightSquareLook); }

bool ProcessFaintStraightSquare(CEffectPrim& prim) { return ProcessStraightSquare(prim, kFaintSquareLook); }

bool ProcessHomingSquares(CEffectPrim& prim) {
    PrimLayer& square = prim.m_layer[0];
    if (!CountHomingFrame(square)) return true;
    uint8_t& course = square.bytes[1];
    const CGameActor* target = FindHomingTarget(prim);
    if (target == nullptr) {
        if (course < kCourseFading) course = kCourseReturning;
        if (square.frame == 1) return true;  // no heading without a target
    }
    SpinHomingSquare(square);
    if (square.frame == 1) {
        const int32_t launchTurn = -HomingTurnSense(square) * 90;
        square.angle = static_cast<int16_t>(Wrap360(HomingHeading(prim.m_pos, target->m_pos) + launchTurn));
    } else if (square.frame <= 20) {
        square.alpha = static_cast<int16_t>(std::min(square.alpha + 15, 250));
    } else if (square.frame > 140 || (square.frame > 90 && square.bytes[4] == 1)) {
        course = kCourseFading;
    }
    if (square.frame >= kHomingStartFrame) {
        if (course == kCourseHoming && target != nullptr) {
            TurnHomingSquare(square, HomingHeading(square.point[0], target->m_pos));
        } else if (course == kCourseFading) {
            FadeHomingSquares(prim);
        } else if (course == kCourseReturning) {
            TurnHomingSquare(square, HomingHeading(square.point[0], prim.m_pos));
            if (square.frame > 50) course = kCourseFading;
        }
    }
    MoveHomingSquare(square);
    ShedAfterImages(prim);
    return true;
}

bool ProcessHomingSparks(CEffectPrim& prim) {
    PrimLayer& square = prim.m_layer[0];
    if (!CountHomingFrame(square)) return true;
    uint8_t& course = square.bytes[1];
    const CGameActor* target = FindHomingTarget(prim);
    if (target == nullptr) {
        course = kCourseFading;
        if (square.frame == 1) return true;  // no heading without a target
    }
    SpinHomingSquare(square);
    if (square.frame == 1) {
        const int32_t launchTurn = -HomingTurnSense(square) * (25 + RandomBelow(21));
        square.angle = static_cast<int16_t>(Wrap360(HomingHeading(prim.m_pos, target->m_pos) + launchTurn));
    } else if (square.frame <= 20) {
        square.alpha = static_cast<int16_t>(std::min(square.alpha + 8, 120));
    } else {
        course = kCourseFading;
    }
    if (square.frame >= kHomingStartFrame) {
        if (course == kCourseHoming && target != nullptr) {
            if (TurnHomingSquare(square, HomingHeading(square.point[0], target->m_pos)))
                course = kCourseFading;
        } else if (course == kCourseFading) {
            FadeHomingSquares(prim);
        }
    }
    MoveHomingSquare(square);
    ShedAfterImages(prim);
    return true;
}

bool ProcessTrailLauncher(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (!CountHomingFrame(layer)) continue;
        if (layer.frame == 1)
            layer.angle = AngleFromVector(prim.m_offset.x - prim.m_pos.x, prim.m_offset.z - prim.m_pos.z);
        MoveHomingSquare(layer);
    }
    return true;
}

void DrawFlatSpinSquares(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const std::optional<HomingSquareColor> color = FlatSpinSquareColor(layer.bytes[3]);
        if (!color) continue;
        const C3dVector& centre = layer.point[0];
        std::array<C3dVector, 4> corners{};
        const std::array<int32_t, 4> angles = HomingCornerAngles(layer.word);
        for (size_t corner = 0; corner < corners.size(); ++corner) {
            corners[corner] = C3dVector{centre.x + CosDeg(angles[corner]) * layer.fvalue, centre.y,
                                        centre.z + SinDeg(angles[corner]) * layer.fvalue};
        }
        prim.AddQuad(faceCount, layer.alpha, corners[0], corners[1], corners[2], corners[3], view,
                     color->blendKind, 0, true, color->red, color->green, color->blue, 0.0f, 1.0f, 0.0f, 1.0f,
                     0);
    }
}

void DrawRollingSquare(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const C3dVector& centre = layer.point[0];
        const float headingCos = CosDeg(layer.angle);
        const float headingSin = SinDeg(layer.angle);
        std::array<C3dVector, 4> corners{};
        const std::array<int32_t, 4> angles = HomingCornerAngles(layer.word);
        for (size_t corner = 0; corner < corners.size(); ++corner) {
            const float across = layer.fvalue * CosDeg(angles[corner]);
            corners[corner] =
                C3dVector{centre.x + across * headingCos, centre.y + layer.fvalue * SinDeg(angles[corner]),
                          centre.z + across * headingSin};
        }
        prim.AddQuad(faceCount, layer.alpha, corners[0], corners[1], corners[2], corners[3], view,
                     kHomingBlendAdditive, 0, true, 80, 255, 80, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

void EmitTrailEffects(CEffectPrim& prim, const C3dMatrix& /*view*/) {
    const PrimLayer& lead = prim.m_layer[0];
    if (lead.state != 1) return;
    const TrailEffectLaunch launch = TrailEffectFor(lead);
    if (launch.effectId == 0) return;
    CWorld* world = LiveWorld();
    CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (player == nullptr) return;
    // The player's effect joins the end of the world's object list, which
    // may be walking its draw pass right now: the list keeps its place.
    CMorEffect* effect = player->LaunchEffect(launch.effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect == nullptr) return;
    // The effect plays at the moving point; the second vector carries the
    // frame count, with 0 in the middle on every sixteenth frame.
    const C3dVector at = lead.point[0];
    const C3dVector frameVector{static_cast<float>(lead.frame), lead.frame % 16 == 0 ? 0.0f : 1.0f, 0.0f};
    effect->SendMsg(nullptr, CMorEffect::kMsgSetParams, reinterpret_cast<intptr_t>(&at),
                    launch.withFrameVector ? reinterpret_cast<intptr_t>(&frameVector) : 0, 0, 0);
}

void RegisterHomingSquarePrims(PrimKindTable& table) {
    table.SetStep(kBrightSquarePrimId, ProcessBrightStraightSquare);
    table.SetDrawing(kBrightSquarePrimId, DrawFlatSpinSquares);
    table.SetStep(kFaintSquarePrimId, ProcessFaintStraightSquare);
    table.SetDrawing(kFaintSquarePrimId, DrawRollingSquare);
    table.SetStep(kHomingSquarePrimId, ProcessHomingSquares);
    table.SetDrawing(kHomingSquarePrimId, DrawFlatSpinSquares);
    table.SetStep(kHomingSparkPrimId, ProcessHomingSparks);
    table.SetDrawing(kHomingSparkPrimId, DrawFlatSpinSquares);
    table.SetStep(kTrailLauncherPrimId, ProcessTrailLauncher);
    table.SetDrawing(kTrailLauncherPrimId, EmitTrailEffects);
}

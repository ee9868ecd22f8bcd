/*
 * Steps and draws layers of four small camera-facing particles: sparkles circling on a ring, motes
 * that fall, drift or rise, and sparks that flicker around a body. A step keeps each particle's
 * position in the layer's points, at the slots listed in kClusterParticlePoints, and its angles,
 * age or alpha in the layer's values and bytes. The drawing builds one square per layer and adds a
 * copy of it at each particle's point. Smaller y is higher, and y 0 acts as the ground for
 * sparkles and for motes other than the drifting kind.
 */
#include "effect/prim/ParticleClusterPrims.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actor/CAbleToMakeEffect.h"
#include "actor/CGameActor.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int16_t kClusterBlendAdditive = 0;
constexpr uint8_t kClusterDepthPulled = 2;

// Radius of the circle the orbit sparkles run on.
constexpr float kOrbitSparkleRadius = 20.0f;
// Sideways wobble of an orbit sparkle.
constexpr float kOrbitSparkleWobble = 2.5f;
// Radius of the circle the aura sparks sit on.
constexpr float kAuraSparkRadius = 4.0f;

// Signs of the x and z steps of particles 0 to 3.
struct ClusterSigns {
    float x;
    float z;
};
constexpr std::array<ClusterSigns, 4> kFallingSwayMoteSigns{{{1, -1}, {1, -1}, {1, -1}, {-1, 1}}};
// All four diagonals differ, so motes with similar sines still spread apart. The rising motes use
// this table too.
constexpr std::array<ClusterSigns, 4> kDriftingMoteSigns{{{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}};

// The kinds of a mote layer (bytes[0]).
constexpr uint8_t kMoteFallingSway = 14;
constexpr uint8_t kMoteDrifting = 15;
constexpr uint8_t kMoteFallingStraight = 16;
// Kinds without a constant here, such as 0, 1, 3 and 10, also take the rising path, but restart on
// the axis from a lower ceiling.
constexpr uint8_t kMoteRisingWide = 11;

// Sine of a float angle in whole degrees.
float ClusterSin(float degrees) { return SinDeg(TruncateScriptValue(degrees)); }
float ClusterCos(float degrees) { return CosDeg(TruncateScriptValue(degrees)); }

// A quad alpha from a computed value: truncated, negative values 0.
int16_t ClusterQuadAlpha(float value) {
    // The clamp comes before the narrowing cast, so a large value cannot wrap to a negative alpha.
    // The fade formulas rely on the lower bound: a default mote at y -10 computes -40 and gets 0.
    return static_cast<int16_t>(std::clamp(TruncateScriptValue(value), 0, 0x7FFF));
}

// The height the drawings judge a particle by: its point's y plus the y of
// the turned square's first corner.
float ClusterParticleHeight(const C3dVector& point, const std::array<C3dVector, 4>& corners) {
    // The corner's share means that the cut-off at 0 depends on the size and turn of the square
    // too: a point at -0.5 with a corner at 1 counts as 0.5 and is not drawn.
    return point.y + corners[0].y;
}

C3dVector ClusterMoved(const C3dVector& corner, const C3dVector& by) { return corner + by; }

// Adds the square `corners` moved by `at` as one quad with the whole texture.
void AddClusterSquare(CEffectPrim& prim, int32_t& faces, int16_t alpha,
                      const std::array<C3dVector, 4>& corners, const C3dVector& at, const C3dMatrix& view,
                      uint8_t textureIndex, int32_t red, int32_t green, int32_t blue, uint8_t depthMode) {
    prim.AddQuad(faces, alpha, ClusterMoved(corners[0], at), ClusterMoved(corners[1], at),
                 ClusterMoved(corners[2], at), ClusterMoved(corners[3], at), view, kClusterBlendAdditive,
                 textureIndex, false, red, green, blue, 0.0f, 1.0f, 0.0f, 1.0f, depthMode);
}

// ---- Motes (id 29) ----

void MoveFallingSwayMote(C3dVector& point, float sinA, float sinB, const ClusterSigns& signs, float speed) {
    // A mote put back at exactly -40 gets no sway on its next move and first falls straight by one
    // step.
    if (point.y > -40.0f) {
        point.x += signs.x * 0.1f * sinA;
        point.z += signs.z * 0.1f * sinB;
    }
    // The speed is added after the reset, so a restarted mote ends the frame at -40 plus the
    // speed.
    if (point.y > 0.0f) point = C3dVector{0.0f, -40.0f, 0.0f};
    point.y += speed;
}

void MoveFallingStraightMote(C3dVector& point, float speed) {
    if (point.y > 0.0f) {
        // Draws of 0 and 34 give -17 and 17, so the restarts spread evenly to both sides; z stays
        // 0 and the motes fall in one plane.
        point.x = static_cast<float>(RandomBelow(35) - 17);
        point.z = 0.0f;
        point.y = -40.0f;
    }
    point.y += speed;
}

void MoveDriftingMote(C3dVector& point, uint8_t& driftCounter, float sinA, float sinB,
                      const ClusterSigns& signs) {
    point.x += signs.x * 0.1f * sinA;
    point.z += signs.z * 0.1f * sinB;
    // Distances are truncated before the test, so 10.9 still counts as 10 and a mote is outside
    // only from 11 on. z is looked at only while x is below 10.
    const int32_t outX = std::abs(TruncateScriptValue(point.x));
    const int32_t out = outX >= 10 ? outX : std::abs(TruncateScriptValue(point.z));
    if (out <= 10) return;
    // Each frame outside adds 5, so from 0 the mote is put back in the centre on the 24th such
    // frame. The counter is kept if the mote wanders back in, and resetting it at 120 keeps the
    // signed reading in MoteAlpha from turning negative. The height is not touched here.
    driftCounter = static_cast<uint8_t>(driftCounter + 5);
    if (driftCounter >= 120) {
        driftCounter = 0;
        point.x = 0.0f;
        point.z = 0.0f;
    }
}

void MoveRisingMote(C3dVector& point, uint8_t kind, float sinA, float sinB, const ClusterSigns& signs,
                    float speed) {
    // Below the ground a mote only rises straight up; the sway starts once it has come out.
    if (point.y < 0.0f) {
        point.x += signs.x * 0.15f * sinA;
        point.z += signs.z * 0.15f * sinB;
        if (kind == kMoteRisingWide) {
            if (point.y < -50.0f) {
                point.x = static_cast<float>(RandomBelow(15) - 8);
                point.z = static_cast<float>(RandomBelow(15) - 8);
                // The restart lies a random depth below the ground, where the drawing skips the
                // mote, so the four come back at different times. At speed 0.5 a depth of 50 means
                // about 100 frames out of sight.
                point.y = static_cast<float>(RandomBelow(100));
            }
        } else if (point.y < -30.0f) {
            point.x = 0.0f;
            point.z = 0.0f;
            point.y = static_cast<float>(RandomBelow(100));
        }
    }
    point.y -= speed;
}

// The alpha of a mote by the layer's kind, its height and its drift counter.
float MoteAlpha(uint8_t kind, size_t particle, float y, uint8_t driftCounter) {
    switch (kind) {
        case 0:
        case 1:
            // At y -24 this gives 150, and it reaches 0 at -30, the height at which MoveRisingMote
            // restarts these kinds, so the jump is not seen.
            return y < -20.0f ? (y + 20.0f) * 25.0f + 250.0f : 250.0f;
        case kMoteRisingWide:
            // Only the first mote stays bright up to -40 and fades out at -50, its restart height.
            // The other three are dark from -30 on, although they keep rising to -50.
            if (particle == 0) return y < -40.0f ? (y + 40.0f) * 25.0f + 250.0f : 250.0f;
            return y < -20.0f ? (y + 20.0f) * 25.0f + 250.0f : 250.0f;
        case kMoteFallingSway:
        case kMoteFallingStraight:
            // Near the ground the alpha falls from 150 at -10 to 0 at 0, passing 75 at -5, so the
            // mote has vanished before it is put back at the top.
            if (y > -10.0f) return 150.0f - (y + 10.0f) * 15.0f;
            return y < -40.0f ? 0.0f : 100.0f;
        case kMoteDrifting:
            // A counter of 115 leaves 25, so the mote has almost faded when it returns to the
            // centre, where a counter of 0 gives 255 again.
            return 255.0f - 2.0f * static_cast<float>(static_cast<int8_t>(driftCounter));
        default: {
            // The three pieces meet at 50: y -6 gives 20 on the way out at the top and y -0.2
            // gives 20 on the way in at the ground.
            float alpha = y < -4.0f ? (y + 4.0f) * 15.0f + 50.0f : 50.0f;
            if (y > -0.5f) alpha = -100.0f * y;
            return alpha;
        }
    }
}

struct ClusterColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// The colour of a mote layer and how many times each mote is drawn.
ClusterColor MoteColor(uint8_t kind, uint8_t driftSubKind, int32_t& drawCount) {
    // The blend is additive, so a second copy of the same quad makes the mote brighter than one
    // quad of that alpha could.
    drawCount = 1;
    switch (kind) {
        case 0:
            drawCount = 2;
            return {255, 255, 255};
        case 1:
            drawCount = 2;
            return {80, 80, 255};
        case 3:
            return {255, 255, 55};
        case 10:
        case kMoteFallingSway:
            return {255, 255, 255};
        case kMoteRisingWide:
            return {155, 155, 155};
        case kMoteDrifting:
            // The sub-kind comes from bytes[5], because bytes 1 to 4 hold the drift counters of
            // the four motes.
            if (driftSubKind == 7) return {250, 70, 100};
            if (driftSubKind == 8) return {250, 250, 10};
            return {70, 120, 100};
        default:
            return {70, 120, 100};
    }
}

// DrawAuraSparks also takes a size factor and a colour; this wrapper fixes them to give the
// two-argument form that the kind table is handed.
void DrawAuraSparksBlue(CEffectPrim& prim, const C3dMatrix& view) {
    DrawAuraSparks(prim, view, 1.0f, 100, 100, 255);
}

}  // namespace

bool ClusterSparkMirrored(int32_t textureIndex, int32_t difference) {
    // The two outer ranges catch the wrap at 360: a spark at 350 seen from 10 differs by 340,
    // which is the same as -20 and counts as facing. Textures 0 and 2 are then drawn plain and the
    // others mirrored.
    const bool facing = (difference > -80 && difference < 70) || difference < -270 || difference > 270;
    const bool plainWhenFacing = textureIndex == 0 || textureIndex == 2;
    return plainWhenFacing ? !facing : facing;
}

bool StepOrbitSparkles(CEffectPrim& prim) {
    prim.StepCameraAngles();
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
    constexpr std::array<ClusterSigns, 4> kWobbleSigns{{{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}};
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        auto& values = layer.values;
        WanderAngle(values[0], values[1], 1.0f, 1.0f);
        WanderAngle(values[2], values[3], 1.0f, 1.0f);
        // values[4] to values[7] are the four orbit angles. At 1 degree per frame a round takes
        // 360 frames, and adding 360 below zero keeps them in range: 0 becomes 359.
        for (size_t k = 4; k < 8; ++k) {
            values[k] -= 1.0f;
            if (values[k] < 0.0f) values[k] += 360.0f;
        }
        const float wobbleX = kOrbitSparkleWobble * ClusterSin(values[0]);
        const float wobbleZ = kOrbitSparkleWobble * ClusterSin(values[2]);
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            // x and z are computed afresh from the angle, so the wobble never builds up. y is only
            // read, so a sparkle keeps the height it was given.
            C3dVector& point = layer.point[kClusterParticlePoints[j]];
            point.x = kOrbitSparkleRadius * ClusterSin(values[4 + j]);
            point.z = kOrbitSparkleRadius * ClusterCos(values[4 + j]);
            // Only sparkles above the ground wobble; the others stay exactly on the circle. The
            // sines are shared by the whole layer, and the signs send each sparkle a different
            // way.
            if (point.y < 0.0f) {
                point.x += kWobbleSigns[j].x * wobbleX;
                point.z += kWobbleSigns[j].z * wobbleZ;
            }
        }
    }
    return true;
}

void DrawOrbitSparkles(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const std::array<C3dVector, 4> corners = CameraFacingSquare(prim, layer.fvalue);
        const bool green = layer.bytes[1] == 2;
        const ClusterColor color = green ? ClusterColor{155, 255, 155} : ClusterColor{255, 255, 255};
        for (const size_t pointIndex : kClusterParticlePoints) {
            const C3dVector& point = layer.point[pointIndex];
            const float y = ClusterParticleHeight(point, corners);
            // Past one unit up the alpha drops by 4 per unit: height -11 gives 90, and from -33.5
            // on nothing is left.
            if (y > 0.0f) continue;
            // The higher the sparkle, the fainter.
            const float alpha = y < -1.0f ? (y + 1.0f) * 4.0f + 130.0f : (green ? 150.0f : 130.0f);
            AddClusterSquare(prim, faces, ClusterQuadAlpha(alpha), corners, point, view, 0, color.red,
                             color.green, color.blue, 0);
        }
    }
}

bool StepMotes(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        auto& values = layer.values;
        // Each mote owns two of the eight angle pairs: mote j reads its sines from values[4j] and
        // values[4j + 2], so mote 1 uses 4 and 6. The odd entries are the partners handed to
        // WanderAngle.
        for (size_t pair = 0; pair < 8; ++pair)
            WanderAngle(values[2 * pair], values[2 * pair + 1], 3.0f, 2.0f);
        const uint8_t kind = layer.bytes[0];
        // For motes the layer's size field is the speed; the square's size is in fvalue.
        const float speed = layer.size;
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            C3dVector& point = layer.point[kClusterParticlePoints[j]];
            const float sinA = ClusterSin(values[4 * j]);
            const float sinB = ClusterSin(values[4 * j + 2]);
            if (kind == kMoteFallingSway) {
                MoveFallingSwayMote(point, sinA, sinB, kFallingSwayMoteSigns[j], speed);
            } else if (kind == kMoteFallingStraight) {
                MoveFallingStraightMote(point, speed);
            } else if (kind == kMoteDrifting) {
                MoveDriftingMote(point, layer.bytes[1 + j], sinA, sinB, kDriftingMoteSigns[j]);
            } else {
                MoveRisingMote(point, kind, sinA, sinB, kDriftingMoteSigns[j], speed);
            }
        }
    }
    return true;
}

void DrawMotes(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const std::array<C3dVector, 4> corners = CameraFacingSquare(prim, layer.fvalue);
        const uint8_t kind = layer.bytes[0];
        int32_t drawCount = 1;
        const ClusterColor color = MoteColor(kind, layer.bytes[5], drawCount);
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            const C3dVector& point = layer.point[kClusterParticlePoints[j]];
            const float y = ClusterParticleHeight(point, corners);
            // Drifting motes are exempt because their fade follows the drift counter and not the
            // height.
            if (kind != kMoteDrifting && y > 0.0f) continue;
            const int16_t alpha = ClusterQuadAlpha(MoteAlpha(kind, j, y, layer.bytes[1 + j]));
            for (int32_t n = 0; n < drawCount; ++n)
                AddClusterSquare(prim, faces, alpha, corners, point, view, 0, color.red, color.green,
                                 color.blue, 0);
        }
    }
}

bool StepAuraSparks(CEffectPrim& prim) {
    prim.StepCameraAngles();
    const CAbleToMakeEffect* subject = prim.m_owner != nullptr ? prim.m_owner->GetOwner() : nullptr;
    // The cast gives null both for a missing subject and for one that is not a CGameActor, so the
    // single test further down covers both.
    const auto* actor = dynamic_cast<const CGameActor*>(subject);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            // Each spark owns four consecutive values: age, alpha, texture and angle. values[20]
            // lies beyond these blocks and holds the lift shared by the layer.
            float& age = layer.values[4 * j];
            float& alpha = layer.values[4 * j + 1];
            float& texture = layer.values[4 * j + 2];
            float& angle = layer.values[4 * j + 3];
            age += 1.0f;
            // From a restart, nine frames of 25 bring the alpha to 225. It then loses 12 per frame
            // and falls to 9 on the 18th, which triggers the next restart, so one cycle takes 27
            // frames.
            if (age < 10.0f) {
                alpha += 25.0f;
                continue;
            }
            alpha -= 12.0f;
            if (alpha < 12.0f) {
                // The spark comes back at another place with another image.
                age = 0.0f;
                alpha = 0.0f;
                angle = static_cast<float>(RandomBelow(360));
                texture = static_cast<float>(RandomBelow(5));
                // The new height is at least 3 units up. Only y is set here; x and z follow from
                // the new angle when the spark is drawn.
                layer.point[kClusterParticlePoints[j]].y = static_cast<float>(-3 - RandomBelow(8));
            }
        }
        // Only characters ride mounts; other subjects keep the script's lift.
        if (actor != nullptr) layer.values[20] = actor->GetMountEffectOffset();
    }
    return true;
}

void DrawAuraSparks(CEffectPrim& prim, const C3dMatrix& view, float sizeFactor, uint8_t red, uint8_t green,
                    uint8_t blue) {
    int32_t faces = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        if (layer.bytes[4] == 1) {
            red = 255;
            green = 20;
            blue = 20;
        }
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            const float angle = layer.values[4 * j + 3];
            C3dVector& point = layer.point[kClusterParticlePoints[j]];
            // The drawing writes the points itself, which is why its layers are not const. This
            // must come before the second loop, which reads them.
            point.x = kAuraSparkRadius * ClusterCos(angle);
            point.z = kAuraSparkRadius * ClusterSin(angle);
        }
        const std::array<C3dVector, 4> corners = CameraFacingSquare(prim, layer.fvalue * sizeFactor);
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            const float angle = layer.values[4 * j + 3];
            const int32_t textureIndex = TruncateScriptValue(layer.values[4 * j + 2]);
            const int32_t difference =
                TruncateScriptValue(angle - static_cast<float>(prim.m_layer[0].viewAngle));
            std::array<C3dVector, 4> drawn = corners;
            if (ClusterSparkMirrored(textureIndex, difference)) {
                // Exchanging the corners in pairs mirrors the picture while the texture
                // coordinates stay the same. It works on a copy, since the layer's other sparks
                // need the unmirrored square.
                std::swap(drawn[0], drawn[1]);
                std::swap(drawn[2], drawn[3]);
            }
            // The lift is applied to a copy; taken from the stored point it would add up with each
            // drawing. Subtracting it raises the spark when the lift is positive.
            C3dVector at = layer.point[kClusterParticlePoints[j]];
            at.y -= layer.values[20];
            AddClusterSquare(prim, faces, static_cast<int16_t>(TruncateScriptValue(layer.values[4 * j + 1])),
                             drawn, at, view, static_cast<uint8_t>(textureIndex), red, green, blue,
                             kClusterDepthPulled);
        }
    }
}

void RegisterParticleClusterPrims(PrimKindTable& table) {
    table.SetStep(27, StepOrbitSparkles);
    table.SetDrawing(27, DrawOrbitSparkles);
    table.SetStep(29, StepMotes);
    table.SetDrawing(29, DrawMotes);
    // Id 80 moves its motes with a step of its own and draws them like id 29.
    table.SetDrawing(80, DrawMotes);
    table.SetStep(35, StepAuraSparks);
    table.SetDrawing(35, DrawAuraSparksBlue);
}

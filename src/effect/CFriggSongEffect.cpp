/*
 * Builds a ring of wall segments once and then animates it by matrix alone. Init sets up the quads
 * in index order, since each segment takes its first edge from the one before through m_edgeBottom
 * and m_edgeTop. Process derives a height factor from each quad's age and speed and combines it
 * with the turn, and Render spreads the texture over the quads by index. The speed field holds the
 * wall's height, not a velocity.
 */
#include "effect/CFriggSongEffect.h"

#include <algorithm>
#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLengthTable.h"

namespace {

constexpr int32_t kFriggSongRenderFlags = 5;
constexpr const char* kFriggSongTexture = "effect\\ring_blue.tga";
constexpr int32_t kFriggSongAlpha = 50;
constexpr int32_t kFriggSongArc = 360;
constexpr int32_t kFriggSongTilt = 90;
constexpr float kFriggSongWallHeight = 120.0f;
constexpr float kFriggSongRadius = 2.5f;
// The wall stays nearly flat up to kFriggSongFlatEnd, rises and falls on a
// sine of (age - 20) degrees to kFriggSongSineEnd, then sinks by 0.5 and 1 %
// of its height a frame.
constexpr int32_t kFriggSongFlatEnd = 19;
constexpr int32_t kFriggSongSineEnd = 140;
constexpr float kFriggSongSinkStep = 0.5f;
constexpr float kFriggSongSinkFactor = 0.01f;
// The height factor is in hundredths of the picture, stretched by 1.1.
constexpr float kFriggSongHeightPercent = 100.0f;
constexpr float kFriggSongHeightStretch = 1.1f;

void SetCorner(TLVERTEX& corner, const C3dVector& point) {
    corner.x = point.x;
    corner.y = point.y;
    corner.z = point.z;
}

}  // namespace

CFriggSongEffect::CFriggSongEffect() : CEffect(kEffectId) { m_duration = GetEffectLength(kEffectId); }

CFriggSongEffect::~CFriggSongEffect() { CFriggSongEffect::Release(); }

float CFriggSongEffect::GetHeight(const CParticle& quad) {
    return std::bit_cast<float>(quad.userData[kHeightSlot]);
}

void CFriggSongEffect::Init() {
    for (int32_t i = 0; i < kQuadCount; ++i) {
        CParticle* quad = GetParticle(m_pos.x, m_pos.y, m_pos.z, kFriggSongRenderFlags);
        // A quad that could not be had leaves the stored edge as it was, so the following one
        // stretches from an older edge: without quad 5, quad 6 spans 36 degrees instead of 18.
        if (quad == nullptr) continue;
        quad->SetTexture(kFriggSongTexture);
        quad->effectId = m_effectId;
        quad->index = i;
        quad->subIndex = 0;
        quad->type = 1;
        SetupSegment(*quad);
        m_quads.push_back(quad);
    }
}

void CFriggSongEffect::SetupSegment(CParticle& quad) {
    quad.alpha = kFriggSongAlpha;
    quad.SetColor(50, 200, 50);
    quad.userData[kArcSlot] = static_cast<uint32_t>(kFriggSongArc);
    quad.speed = kFriggSongWallHeight;
    quad.userData[kTiltSlot] = static_cast<uint32_t>(kFriggSongTilt);
    quad.angle = static_cast<float>(quad.subIndex * 10);
    quad.scale = static_cast<float>(quad.subIndex) * 0.5f + kFriggSongRadius;
    quad.userData[kHeightSlot] = std::bit_cast<uint32_t>(0.0f);
    quad.age = quad.subIndex;

    const auto arc = static_cast<int32_t>(quad.userData[kArcSlot]);
    const auto tilt = static_cast<int32_t>(quad.userData[kTiltSlot]);
    // Each index adds 360 / 20 = 18 degrees, so index 3 lies at 54; index 20 wraps to 0 and closes
    // the ring on quad 0's edge.
    const int32_t degrees = (quad.index * (arc / kWallSegments) + static_cast<int32_t>(quad.angle)) % 360;
    const C3dVector bottom(quad.scale * CosDeg(degrees), 0.0f, quad.scale * SinDeg(degrees));
    // At a tilt of 90 the reach is practically 0 and the top stands straight above the bottom, at
    // y -120; a smaller tilt would lean the wall outwards.
    const float reach = CosDeg(tilt) * quad.speed;
    const C3dVector top(reach * CosDeg(degrees) + bottom.x, -SinDeg(tilt) * quad.speed,
                        reach * SinDeg(degrees) + bottom.z);

    if (quad.index >= 1 && quad.index <= kWallSegments) {
        SetCorner(quad.corners[1], top);
        SetCorner(quad.corners[3], bottom);
        SetCorner(quad.corners[0], m_edgeTop);
        SetCorner(quad.corners[2], m_edgeBottom);
    } else {
        // Only an edge for its neighbour: without corners the quad is never drawn.
        for (TLVERTEX& corner : quad.corners) SetCorner(corner, C3dVector());
    }
    // Stored only after the corners are set, because until then these fields still hold the
    // previous quad's edge.
    m_edgeBottom = bottom;
    m_edgeTop = top;
}

void CFriggSongEffect::Process() {
    for (CParticle* quad : m_quads) {
        quad->pos = m_pos;
        float factor = 1.0f;
        if (quad->age > kFriggSongSineEnd) {
            // Now speed itself shrinks while the corners keep their built height: the first step
            // gives 120 - 0.5 - 1.2 = 118.3, and the clamp at 0 keeps the wall from turning over.
            quad->speed =
                std::max(0.0f, quad->speed - kFriggSongSinkStep - quad->speed * kFriggSongSinkFactor);
            factor = quad->speed;
        } else if (quad->age > kFriggSongFlatEnd) {
            // Age 20 gives sine 0 and no height, age 110 the full 120.
            factor = std::max(0.0f, quad->speed * SinDeg(quad->age - kFriggSongFlatEnd - 1));
        }
        quad->userData[kHeightSlot] = std::bit_cast<uint32_t>(factor);
        // Turning by one degree a frame against the positive direction.
        quad->matrix.MakeRotateY(DegToRad(static_cast<int32_t>(quad->angle) - quad->age));
        C3dMatrix stretch;
        // A factor of 120 scales the corners by 1.32, while the flat phase's factor of 1 gives
        // 0.011, about 1.3 units of wall.
        stretch.MakeScale(1.0f, factor / kFriggSongHeightPercent * kFriggSongHeightStretch, 1.0f);
        const C3dMatrix turn = quad->matrix;
        quad->matrix.MakeProduct(turn, stretch);
        ++quad->age;
    }
}

void CFriggSongEffect::Render() {
    // The texture runs once around the ring.
    const auto segments = static_cast<float>(kQuadCount - 1);
    for (CParticle* quad : m_quads) {
        ParticleRenderArgs args;
        args.useOwnMatrix = 0;
        args.vA = 0.0f;
        args.vB = 1.0f;
        // Quad 5 takes 4/21 to 5/21, so neighbours meet at the same texture column.
        args.uA = static_cast<float>(quad->index - 1) / segments;
        args.uB = static_cast<float>(quad->index) / segments;
        args.computeDepth = 1;
        quad->RenderWith(args);
    }
}

void CFriggSongEffect::Release() { ReleaseParticles(m_quads); }

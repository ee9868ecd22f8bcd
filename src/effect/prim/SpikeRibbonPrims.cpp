#include "effect/prim/SpikeRibbonPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "platform/RandomSource.h"
#include "platform/RenderStates.h"
#include "platform/Services.h"

namespace {

// Bits of m_flags of the spike.
constexpr uint32_t kSpikeStopAtPeriod = 0x1;
constexpr uint32_t kSpikeLateTurn = 0x4;
// The late turn comes this many frames before the end of life.
constexpr int32_t kSpikeLateTurnFrames = 30;
// Layer 0's first byte with this value draws the spike additive in a flickering blue.
constexpr uint8_t kSpikeBlueGlow = 3;
constexpr uint32_t kSpikeGlowFlags = RPF_SORTED | RPF_OWNBLEND;
constexpr uint32_t kSpikePlainFlags = RPF_SORTED;
constexpr uint32_t kRibbonFlags = RPF_SORTED;

// A float angle truncated toward zero to whole degrees; a value that does not
// fit an integer (or is not a number) counts as 0 so the tables stay in range.
int32_t SpikeRibbonDegrees(float degrees) {
    if (!(degrees > -2147483520.0f && degrees < 2147483520.0f)) return 0;
    return static_cast<int32_t>(degrees);
}

void SpikeRibbonVertex(TLVertex& vertex, const C3dMatrix& view, const C3dVector& point, uint32_t color,
                       float u, float v) {
    MakeProjectedVertex(vertex, view, point.x, point.y, point.z);
    vertex.diffuse = color;
    vertex.tu = u;
    vertex.tv = v;
}

// The trail records a drawing may read: 1..50.
int32_t SpikeRibbonTrailRecords(const CEffectPrim& prim) {
    return std::clamp(prim.m_trailCount, 1, CEffectPrim::kTrailRecords);
}

}  // namespace

bool StepSpikeFlight(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    if (prim.m_frame == prim.m_changeFrame) {
        prim.m_speedAccel = prim.m_chgSpeedAccel;
        prim.m_speed = prim.m_chgSpeed + prim.m_speedAccel;
    } else {
        prim.m_speed += prim.m_speedAccel;
    }
    prim.m_velocity = prim.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, prim.m_speed});
    prim.m_offset += prim.m_velocity;
    prim.m_pos = prim.m_origin + prim.m_offset;

    if ((prim.m_flags & kSpikeStopAtPeriod) != 0 && prim.m_frame == prim.m_period) {
        prim.m_speed = 0.0f;
        prim.m_speedAccel = 0.0f;
    }
    if ((prim.m_flags & kSpikeLateTurn) != 0) {
        // The late-turning spike keeps the alpha and colour its script gave it.
        if (prim.m_frame == prim.m_lifeTime - kSpikeLateTurnFrames) {
            prim.m_speed = prim.m_chgVelocity.y;
            prim.m_speedAccel = prim.m_chgAccel.y;
        }
    } else {
        prim.StepAlpha();
    }
    return true;
}

void DrawSpike(CEffectPrim& prim, const C3dMatrix& view) {
    const float s = prim.m_scale;
    const C3dVector apex{0.0f, 0.0f, prim.m_height};
    // Each face: first base corner, apex, second base corner.
    const std::array<std::array<C3dVector, 2>, 4> bases{{
        {C3dVector{-s, -s, 0.0f}, C3dVector{s, -s, 0.0f}},
        {C3dVector{-s, -s, 0.0f}, C3dVector{-s, s, 0.0f}},
        {C3dVector{-s, s, 0.0f}, C3dVector{s, s, 0.0f}},
        {C3dVector{s, s, 0.0f}, C3dVector{s, -s, 0.0f}},
    }};

    const bool glow = prim.m_layer[0].bytes[0] == kSpikeBlueGlow;
    if (glow) {
        const int32_t red = 40 + platform::GetRandom().Rand() % 11;
        const int32_t green = 40 + platform::GetRandom().Rand() % 11;
        prim.m_color =
            0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | 0xFFu;
    }
    const uint32_t flags = glow ? kSpikeGlowFlags : kSpikePlainFlags;
    const auto toWorld = [&prim](const C3dVector& local) {
        return prim.m_matrix2.TransformPoint(local) + prim.m_pos;
    };

    float e = 0.0f;
    for (size_t n = 0; n < bases.size(); ++n) {
        PrimFace& face = prim.m_face[n];
        SpikeRibbonVertex(face.vertices[0], view, toWorld(bases[n][0]), prim.m_color, e, 1.0f);
        SpikeRibbonVertex(face.vertices[1], view, toWorld(apex), prim.m_color, e, 0.0f);
        SpikeRibbonVertex(face.vertices[2], view, toWorld(bases[n][1]), prim.m_color, e + 0.2f, 1.0f);
        face.texture = prim.TextureAt(0);
        if (glow) {
            face.srcBlend = platform::Blend::SrcAlpha;
            face.destBlend = platform::Blend::One;
        }
        if (g_renderer != nullptr) g_renderer->AddTriangle(&face, flags);
        e += 0.2f;
    }
}

bool StepHelixRibbon(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    const int32_t a = SpikeRibbonDegrees(prim.m_yaw);
    const int32_t b = SpikeRibbonDegrees(prim.m_yaw + prim.m_yawSpeed);
    const float r = prim.m_radius;
    const C3dVector& o = prim.m_origin;
    const C3dVector pointA{o.x + SinDeg(a) * r, o.y, o.z - CosDeg(a) * r};
    const C3dVector pointB{o.x + SinDeg(b) * r, o.y, o.z - CosDeg(b) * r};

    // Corners 0 and 1 are the lower edge of this frame's quad, 2 and 3 the
    // edge m_scale above it; B sits one pitch step further along.
    prim.m_corner[0] = pointA;
    prim.m_corner[1] = pointB + C3dVector{0.0f, prim.m_heightSpeed, 0.0f};
    prim.m_corner[2] = pointA - C3dVector{0.0f, prim.m_scale, 0.0f};
    prim.m_corner[3] = pointB + C3dVector{0.0f, prim.m_heightSpeed - prim.m_scale, 0.0f};

    prim.StepAlpha();
    prim.ShiftTrail();

    prim.m_yaw += prim.m_yawSpeed;
    prim.m_relPos.y += prim.m_heightSpeed;
    return true;
}

void DrawHelixRibbon(CEffectPrim& prim, const C3dMatrix& view) {
    const int32_t records = SpikeRibbonTrailRecords(prim);
    CTexture* texture = prim.TextureAt(0);
    for (int32_t i = 0; i < records; ++i) {
        const PrimTrail& record = prim.m_trail[static_cast<size_t>(i)];
        const std::array<C3dVector, 4>& c = record.corner;
        PrimFace& first = prim.m_face[static_cast<size_t>(2 * i)];
        SpikeRibbonVertex(first.vertices[0], view, c[0], record.color, 0.0f, 1.0f);
        SpikeRibbonVertex(first.vertices[1], view, c[1], record.color, 1.0f, 1.0f);
        SpikeRibbonVertex(first.vertices[2], view, c[2], record.color, 0.0f, 0.0f);
        first.texture = texture;
        PrimFace& second = prim.m_face[static_cast<size_t>(2 * i + 1)];
        SpikeRibbonVertex(second.vertices[0], view, c[3], record.color, 1.0f, 0.0f);
        SpikeRibbonVertex(second.vertices[1], view, c[2], record.color, 0.0f, 0.0f);
        SpikeRibbonVertex(second.vertices[2], view, c[1], record.color, 1.0f, 1.0f);
        second.texture = texture;
        if (g_renderer != nullptr) {
            g_renderer->AddTriangle(&first, kRibbonFlags);
            g_renderer->AddTriangle(&second, kRibbonFlags);
        }
    }
}

void RegisterSpikeRibbonPrims(PrimKindTable& table) {
    table.SetStep(9, StepSpikeFlight);
    table.SetDrawing(9, DrawSpike);
    // Id 117 moves by a step of its own family and draws as the spike.
    table.SetDrawing(117, DrawSpike);
    table.SetStep(10, StepHelixRibbon);
    table.SetStep(11, StepHelixRibbon);
    table.SetDrawing(10, DrawHelixRibbon);
    table.SetDrawing(11, DrawHelixRibbon);
}

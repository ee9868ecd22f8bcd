/*
 * Builds three ribbon arms of chained segments and spins them about the effect position. Init
 * writes the ribbon shape into the segments' corners once; Process afterwards moves and turns them
 * through position and matrix alone, and Render draws them through RibbonChain with the texture
 * spread along the arm. Colour, radius and width come from a table indexed by effect id, so the id
 * has to be set before Init. The effect lives as long as the world still has the item named by the
 * owner id.
 */
#include "effect/CRandomOptEffect.h"

#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kRandomOptRenderFlags = 5;
constexpr const char* kRandomOptTexture = "effect\\alpha_down.tga";
// Source alpha and inverse source alpha: the ribbons blend over the scene, unlike the additive
// default of a particle.
constexpr int32_t kRandomOptSrcBlend = 5;
constexpr int32_t kRandomOptDestBlend = 6;
constexpr int32_t kRandomOptArmAngleStep = 120;
constexpr int32_t kRandomOptFirstAlpha = 50;
constexpr int32_t kRandomOptAlphaStep = 10;
constexpr int32_t kRandomOptSweep = 360;
// 360 / 20 gives 18 degrees per segment, so the 22 segments of an arm reach 21 x 18 = 378 degrees,
// a full turn and one step more.
constexpr int32_t kRandomOptSweepSteps = 20;
constexpr int32_t kRandomOptTurnStep = 3;

// The look of one effect id: the ribbon colour and, for arm k, the radius
// firstRadius - radiusStep x k and the width firstWidth + widthStep x k.
struct RandomOptLook {
    int32_t red;
    int32_t green;
    int32_t blue;
    float firstRadius;
    float radiusStep;
    float firstWidth;
    float widthStep;
};

// Rows are indexed by effect id minus kFirstEffectId, so their order has to follow the ids.
constexpr RandomOptLook kRandomOptLooks[] = {
    {255, 200, 255, 120.0f, 12.0f, 0.6f, 0.24f},  // 1186
    {192, 192, 192, 100.0f, 10.0f, 0.5f, 0.2f},   // 1187
    {0, 100, 150, 100.0f, 10.0f, 0.5f, 0.2f},     // 1188
    {255, 255, 128, 100.0f, 10.0f, 0.5f, 0.2f},   // 1189
    {128, 0, 255, 100.0f, 10.0f, 0.5f, 0.2f},     // 1190
    {255, 128, 0, 100.0f, 10.0f, 0.5f, 0.2f},     // 1191
};

// The look of an id of the class; null for others (the segments then keep
// the first radius and width and their own colour).
const RandomOptLook* RandomOptLookOf(int32_t effectId) {
    if (effectId < CRandomOptEffect::kFirstEffectId || effectId > CRandomOptEffect::kLastEffectId)
        return nullptr;
    return &kRandomOptLooks[effectId - CRandomOptEffect::kFirstEffectId];
}

}  // namespace

CRandomOptEffect::CRandomOptEffect() : CEffect(-1) {}

CRandomOptEffect::~CRandomOptEffect() { CRandomOptEffect::Release(); }

void CRandomOptEffect::Init() {
    for (int32_t arm = 0; arm < kArmCount; ++arm) CreateArm(arm);
}

void CRandomOptEffect::CreateArm(int32_t arm) {
    const int32_t armAngle = kRandomOptArmAngleStep * arm;
    const auto k = static_cast<float>(arm);
    // Truncation gives 90, 90 and 91 for arms 0, 1 and 2.
    const int32_t tilt = static_cast<int32_t>(0.5f * k + 90.0f);
    const RandomOptLook* look = RandomOptLookOf(m_effectId);
    // Ids outside the table keep the plain shape (that of 1187) and their colour.
    const RandomOptLook& shape = look != nullptr ? *look : kRandomOptLooks[1];
    // For id 1187 the radii are 100, 90 and 80 and the widths 0.5, 0.7 and 0.9, so later arms are
    // tighter but wider.
    const float radius = shape.firstRadius - shape.radiusStep * k;
    const float width = shape.firstWidth + shape.widthStep * k;
    const int32_t segmentStep = kRandomOptSweep / kRandomOptSweepSteps;
    for (int32_t s = 0; s < kSegmentsPerArm; ++s) {
        CParticle* segment = GetParticle(m_pos.x, m_pos.y, m_pos.z, kRandomOptRenderFlags);
        if (segment == nullptr) continue;
        segment->SetTexture(kRandomOptTexture);
        segment->index = s;
        segment->effectId = m_effectId;
        segment->subIndex = arm;
        segment->type = 3;
        segment->srcBlend = kRandomOptSrcBlend;
        segment->destBlend = kRandomOptDestBlend;
        segment->alpha = kRandomOptFirstAlpha - kRandomOptAlphaStep * arm;
        segment->angle = static_cast<float>(armAngle);
        segment->userData[kSweepSlot] = static_cast<uint32_t>(kRandomOptSweep);
        segment->speed = radius;
        segment->scale = width;
        segment->userData[kTiltSlot] = static_cast<uint32_t>(tilt);
        segment->userData[kSpareSlot] = std::bit_cast<uint32_t>(0.0f);
        if (look != nullptr) segment->SetColor(look->red, look->green, look->blue);
        CParticle::SetUnitQuad(segment->corners);
        m_ribbons.push_back(segment);
        // Arm 2, segment 10: 10 x 18 + 240 = 420, which wraps to 60.
        const int32_t angle = (s * segmentStep + armAngle) % 360;
        m_chain.WriteSegment(*segment, s, RibbonChain::CurtainPoints(angle, s, tilt, radius, width));
    }
}

void CRandomOptEffect::Process() {
    for (CParticle* segment : m_ribbons) {
        segment->pos = m_pos;
        // Arm 1 goes from 120 to 124 in its first frame. Segments of an arm share the angle and
        // the step, so the arm turns as one piece, and the matrix is rebuilt from the total angle,
        // so no rotation error builds up.
        segment->angle = static_cast<float>(static_cast<int32_t>(
            static_cast<float>(segment->subIndex + kRandomOptTurnStep) + segment->angle));
        segment->matrix.MakeRotateY(DegToRad(static_cast<int32_t>(segment->angle)));
        ++segment->age;
    }
}

void CRandomOptEffect::Render() {
    const auto lastSegment = static_cast<float>(kSegmentsPerArm - 1);
    for (CParticle* segment : m_ribbons) {
        // Segment 0 is not drawn; segment 1 starts the texture at 0 and segment 21 ends it at 1.
        if (segment->index <= 0) continue;
        RibbonChain::RenderSegment(*segment, static_cast<float>(segment->index - 1) / lastSegment,
                                   static_cast<float>(segment->index) / lastSegment);
    }
}

void CRandomOptEffect::Release() { ReleaseParticles(m_ribbons); }

bool CRandomOptEffect::IsAlive() {
    if (m_ownerId == 0 || LiveWorld() == nullptr) return false;
    return LiveWorld()->GetItemByID(static_cast<uint32_t>(m_ownerId)) != nullptr;
}

void CRandomOptEffect::SetParticleColor(int32_t red, int32_t green, int32_t blue) {
    // Recolours the segments that exist now, so it has no effect before Init.
    for (CParticle* segment : m_ribbons) segment->SetColor(red, green, blue);
}

void CRandomOptEffect::SetTextureName(const char* name) {
    if (name == nullptr) return;
    for (CParticle* segment : m_ribbons) segment->SetTexture(name);
}

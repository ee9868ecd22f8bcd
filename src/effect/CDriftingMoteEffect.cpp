/*
 * Keeps a 4 x 4 set of pooled particles rising around the effect. Each particle's index and
 * subIndex lead to its entry in m_offsets, which holds its place relative to the effect, while its
 * sway state sits in its user data. Init fills both through Restart, Process steps them and builds
 * the matrix, and Render draws the result. Smaller y is higher, so a mote rises as its offset.y
 * falls. The derived classes only pass in an id and a look.
 */
#include "effect/CDriftingMoteEffect.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr float kDriftingMoteRiseSpeed = 0.15f;
// A mote starts this far (0 to 99 units) below the effect.
constexpr int32_t kDriftingMoteStartDepths = 100;
// Above the effect: opaque for 20 units of rise, fading by 4 a frame up to 30, then restarting.
constexpr float kDriftingMoteOpaqueHeight = -20.0f;
constexpr float kDriftingMoteRestartHeight = -30.0f;
constexpr int32_t kDriftingMoteFadeStep = 4;
constexpr int32_t kDriftingMoteSwayUp = 3;
constexpr int32_t kDriftingMoteSwayDown = 2;
// A sway angle closer than this to its target gets a new target.
constexpr int32_t kDriftingMoteSwayNear = 3;
constexpr float kDriftingMoteHalfTurn = 180.0f / 180.0f * kPi;

// The values follow the member order of Look: texture, render flags, scale, tinted, flipped. The
// last two are both bools, so swapping them would still compile.
constexpr CDriftingMoteEffect::Look kCherryBlossomLook{"effect\\cherry_circle.bmp", 5, 0.55f, false, true};
constexpr CDriftingMoteEffect::Look kLevel99Orb1Look{"effect\\whitelight.tga", 5, 1.8f, true, false};
constexpr CDriftingMoteEffect::Look kLevel99Orb2Look{"effect\\freezing_circle.bmp", 13, 0.55f, false, true};

// The sine of a sway angle. The walk can step one past either end of the
// table (-2, -1 or 361), so the angle is wrapped into one turn first.
float DriftingMoteSin(float angle) {
    // The remainder keeps the sign of the angle, hence the second step: -2 stays -2 and becomes
    // 358, while 361 becomes 1.
    const int32_t degrees = static_cast<int32_t>(angle) % 360;
    return SinDeg(degrees < 0 ? degrees + 360 : degrees);
}

float DriftingMoteCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

}  // namespace

// The look is copied but its texture name is only a pointer, so the string has to outlive the
// effect. The looks above use literals, which do.
CDriftingMoteEffect::CDriftingMoteEffect(int32_t effectId, const Look& look)
    : CEffect(effectId), m_look(look) {}

CDriftingMoteEffect::~CDriftingMoteEffect() { CDriftingMoteEffect::Release(); }

float CDriftingMoteEffect::GetSlot(const CParticle& mote, size_t slot) {
    // The slots hold the raw bits of a float. Reading or writing one with an ordinary numeric
    // conversion would give a different value.
    return std::bit_cast<float>(mote.userData[slot]);
}

void CDriftingMoteEffect::SetSlot(CParticle& mote, size_t slot, float value) {
    mote.userData[slot] = std::bit_cast<uint32_t>(value);
}

const C3dVector& CDriftingMoteEffect::GetOffset(int32_t index, int32_t group) const {
    // There is no range check here: index and group must both be 0 to 3. Index 2 of group 3 is
    // entry 2 + 4 * 3 = 14.
    return m_offsets[static_cast<size_t>(index + kMotesPerGroup * group)];
}

C3dVector* CDriftingMoteEffect::OffsetOf(const CParticle& mote) {
    if (mote.index < 0 || mote.index >= kMotesPerGroup || mote.subIndex < 0 || mote.subIndex >= kGroupCount)
        return nullptr;
    return &m_offsets[static_cast<size_t>(mote.index + kMotesPerGroup * mote.subIndex)];
}

void CDriftingMoteEffect::Init() {
    for (int32_t group = 0; group < kGroupCount; ++group) {
        for (int32_t index = 0; index < kMotesPerGroup; ++index) {
            CParticle* mote = GetParticle(m_pos.x, m_pos.y, m_pos.z, m_look.renderFlags);
            if (mote == nullptr) continue;
            mote->SetTexture(m_look.texture);
            mote->effectId = m_effectId;
            mote->index = index;
            mote->subIndex = group;
            mote->type = 2;
            mote->speed = kDriftingMoteRiseSpeed;
            mote->scale = m_look.scale;
            if (m_look.tinted) mote->SetColor(80, 80, 255);
            // OffsetOf reads index and subIndex, so both have to be set before this call. The loop
            // bounds keep them inside the grid, which is why the result is used without a null
            // check.
            Restart(*mote, *OffsetOf(*mote));
            m_motes.push_back(mote);
        }
    }
}

void CDriftingMoteEffect::Restart(CParticle& mote, C3dVector& offset) {
    // Alpha stays 0 until the mote has risen past the effect's height. From a start depth of 99 at
    // 0.15 a frame that takes about 660 frames, so the random depths spread the motes out in time.
    mote.alpha = 0;
    offset = C3dVector(0.0f, static_cast<float>(EffectRandom() % kDriftingMoteStartDepths), 0.0f);
    for (size_t slot : {kSwayAngle1Slot, kSwayAngle2Slot, kSwayTarget1Slot, kSwayTarget2Slot})
        SetSlot(mote, slot, static_cast<float>(EffectRandom() % 360));
}

void CDriftingMoteEffect::WalkSway(CParticle& mote, size_t angleSlot, size_t targetSlot) {
    const auto angle = static_cast<int32_t>(GetSlot(mote, angleSlot));
    const int32_t distance = static_cast<int32_t>(GetSlot(mote, targetSlot)) - angle;
    // The distance is the one before this step. With angle 100 and target 102 the angle goes to
    // 103, and since 2 is below 3 a new target from 0 to 99 is drawn, which sends the walk back
    // down. With target 99 the angle goes to 98 and the new target lies in 260 to 359.
    SetSlot(mote, angleSlot,
            static_cast<float>(distance > 0 ? angle + kDriftingMoteSwayUp : angle - kDriftingMoteSwayDown));
    if (std::abs(distance) >= kDriftingMoteSwayNear) return;
    // The angle can be 0, and a remainder by 0 is undefined, so that case draws 0.
    const int32_t draw = angle != 0 ? EffectRandom() % angle : 0;
    SetSlot(mote, targetSlot, static_cast<float>(distance > 0 ? draw : 359 - draw));
}

void CDriftingMoteEffect::Process() {
    // The tilt is the same for all motes, so it is built once a frame. The half turn has to go in
    // before the camera pitch, or the flip would undo the facing.
    C3dMatrix tilt;
    if (m_look.flipped) tilt.AppendRotateX(kDriftingMoteHalfTurn);
    tilt.AppendRotateX(DriftingMoteCameraPitch() / 180.0f * kPi);
    for (CParticle* mote : m_motes) {
        C3dVector* offsetEntry = OffsetOf(*mote);
        if (offsetEntry == nullptr) continue;
        C3dVector& offset = *offsetEntry;
        mote->pos = m_pos;
        // At or below the effect's height a mote only rises: it neither sways nor becomes visible.
        if (offset.y < 0.0f) {
            if (offset.y < kDriftingMoteRestartHeight) {
                Restart(*mote, offset);
            } else {
                WalkSway(*mote, kSwayAngle1Slot, kSwayTarget1Slot);
                WalkSway(*mote, kSwayAngle2Slot, kSwayTarget2Slot);
                offset.x += DriftingMoteSin(GetSlot(*mote, kSwayAngle1Slot)) * mote->speed;
                offset.z += DriftingMoteSin(GetSlot(*mote, kSwayAngle2Slot)) * mote->speed;
                // The fade fits the climb: from -20 to -30 at 0.15 a frame takes about 67 frames,
                // and 255 falls to 0 in 64 steps of 4, so the mote is already invisible when it
                // restarts.
                mote->alpha = offset.y >= kDriftingMoteOpaqueHeight
                                  ? 255
                                  : std::max(mote->alpha - kDriftingMoteFadeStep, 0);
            }
        }
        offset.y -= mote->speed;
        mote->matrix.MakeScale(mote->scale, mote->scale, 1.0f);
        // The copy keeps the source of the product apart from the matrix it is written to. The
        // offset is appended last so that it is neither scaled nor tilted.
        C3dMatrix scaled = mote->matrix;
        mote->matrix.MakeProduct(scaled, tilt);
        mote->matrix.AppendTranslate(offset);
        ++mote->age;
    }
}

void CDriftingMoteEffect::Render() {
    for (CParticle* mote : m_motes) {
        mote->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
        mote->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
}

void CDriftingMoteEffect::Release() { ReleaseParticles(m_motes); }

CCherryBlossomEffect::CCherryBlossomEffect() : CDriftingMoteEffect(kEffectId, kCherryBlossomLook) {}

CLevel99Orb1Effect::CLevel99Orb1Effect() : CDriftingMoteEffect(kEffectId, kLevel99Orb1Look) {}

CLevel99Orb2Effect::CLevel99Orb2Effect() : CDriftingMoteEffect(kEffectId, kLevel99Orb2Look) {}

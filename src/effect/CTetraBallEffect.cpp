/*
 * Manages up to five looping clips in fixed slots that follow the effect's position. Two parallel
 * arrays hold each slot's clip and kind, and the clip pointer decides whether a slot counts as
 * filled. Adding or removing a ball goes through ReleaseBall and then SpreadBallPhases, so the
 * remaining clips are phased anew after each change.
 */
#include "effect/CTetraBallEffect.h"

#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/ClipParticleView.h"

namespace {

constexpr int32_t kTetraBallRenderFlags = 5;

}  // namespace

CTetraBallEffect::~CTetraBallEffect() { CTetraBallEffect::Release(); }

// The numbers in the file names do not follow the order of the kinds (1263 uses 04, 1264 uses 02),
// so a path cannot be computed from the id.
const char* CTetraBallEffect::ClipNameOfKind(int32_t kind) {
    switch (kind) {
        case kFireBall:
            return "tetravortex\\tetra_ball_01_fire\\tetra_01_fire.str";
        case kWaterBall:
            return "tetravortex\\tetra_ball_04_water\\tetra_04_water.str";
        case kWindBall:
            return "tetravortex\\tetra_ball_02_wind\\tetra_02_wind.str";
        case kEarthBall:
            return "tetravortex\\tetra_ball_03_earth\\tetra_03_earth.str";
        default:
            return nullptr;
    }
}

CEZ2STRParticle* CTetraBallEffect::MakeBallClip(int32_t kind) const {
    CEZ2STRParticle* clip = GetEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kTetraBallRenderFlags);
    if (clip == nullptr) return nullptr;
    clip->loopForever = 1;
    if (const char* name = ClipNameOfKind(kind)) clip->SetClip(name);
    return clip;
}

void CTetraBallEffect::ReleaseBall(size_t slot) {
    ReleaseParticle(m_ballClips[slot]);
    // Clearing the pointer keeps a later Release or destructor from giving the same clip back
    // twice.
    m_ballClips[slot] = nullptr;
    m_ballKinds[slot] = 0;
}

void CTetraBallEffect::Init() {
    m_isPersistent = true;
    ReleaseBall(0);
    m_ballClips[0] = MakeBallClip(m_effectId);
    if (m_ballClips[0] != nullptr) m_ballKinds[0] = m_effectId;
    SpreadBallPhases();
}

void CTetraBallEffect::AddBall(int32_t kind, int32_t slot) {
    if (!IsSlot(slot)) return;
    const auto index = static_cast<size_t>(slot);
    ReleaseBall(index);
    m_ballClips[index] = MakeBallClip(kind);
    // The kind is recorded only once a clip was obtained, so a slot that failed to fill still
    // reports kind 0.
    if (m_ballClips[index] != nullptr) m_ballKinds[index] = kind;
    SpreadBallPhases();
}

void CTetraBallEffect::RemoveBall(int32_t slot) {
    if (!IsSlot(slot) || m_ballClips[static_cast<size_t>(slot)] == nullptr) return;
    ReleaseBall(static_cast<size_t>(slot));
    SpreadBallPhases();
}

int32_t CTetraBallEffect::CountBalls() const {
    int32_t count = 0;
    for (const CEZ2STRParticle* clip : m_ballClips) {
        if (clip != nullptr) ++count;
    }
    return count;
}

void CTetraBallEffect::MoveFirstBall(int32_t slot) {
    if (slot == 0 || !IsSlot(slot)) return;
    const auto index = static_cast<size_t>(slot);
    // A ball already in the target slot would be lost: it goes back to its pool.
    ReleaseBall(index);
    // The clip changes slots without passing through the pool. Slot 0 must be cleared afterwards,
    // or two slots would own one clip.
    m_ballClips[index] = m_ballClips[0];
    m_ballKinds[index] = m_ballKinds[0];
    m_ballClips[0] = nullptr;
    m_ballKinds[0] = 0;
}

void CTetraBallEffect::SpreadBallPhases() {
    const int32_t count = CountBalls();
    if (count <= 1) return;
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        CEZ2STRParticle* clip = m_ballClips[static_cast<size_t>(slot)];
        if (clip == nullptr) continue;
        // The skip has to count from the clip's start, hence the restart. Three balls in slots 0
        // to 2 skip 0, 1/3 and 2/3 of the clip. A lone ball never gets here and plays on
        // undisturbed.
        clip->RestartClip();
        clip->SkipFrames(static_cast<float>(slot) / static_cast<float>(count));
    }
}

void CTetraBallEffect::Process() {
    for (CEZ2STRParticle* clip : m_ballClips) {
        if (clip == nullptr) continue;
        clip->pos = m_pos;
        clip->AdvanceFrame(0.0f, 0.0f, 0.0f);
        ++clip->age;
    }
}

void CTetraBallEffect::Render() {
    const C3dMatrix* view = ClipParticleViewMatrix();
    // Without a view nothing is drawn, but Process still advances the clips.
    if (view == nullptr) return;
    for (CEZ2STRParticle* clip : m_ballClips) {
        if (clip != nullptr) clip->Render(*view);
    }
}

void CTetraBallEffect::Release() {
    for (size_t slot = 0; slot < m_ballClips.size(); ++slot) ReleaseBall(slot);
}

int32_t CTetraBallEffect::GetBallKind(int32_t slot) const {
    return IsSlot(slot) ? m_ballKinds[static_cast<size_t>(slot)] : 0;
}

CEZ2STRParticle* CTetraBallEffect::GetBallClip(int32_t slot) const {
    return IsSlot(slot) ? m_ballClips[static_cast<size_t>(slot)] : nullptr;
}

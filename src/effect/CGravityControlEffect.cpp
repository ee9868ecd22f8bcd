/*
 * Lifts the owner off the ground with a looping clip and sets it down again at the end. Init takes
 * the clip and starts the lift at 0; Process moves the lift on by a step and writes the owner's
 * height from it; Release puts the owner back on the ground, plays a sound and gives the clip
 * back. The lift is kept as float bits in the clip's user slot, so it is lost with the clip.
 */
#include "effect/CGravityControlEffect.h"

#include <algorithm>
#include <bit>

#include "actor/CPlayer.h"
#include "actor/CRenderObject.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/ClipParticleView.h"
#include "effect/EffectLookups.h"
#include "framework/CSoundMgr.h"
#include "resource/C3dAttr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kGravityControlRenderFlags = 5;
constexpr int32_t kGravityControlSoundVolume = 250;
constexpr int32_t kGravityControlSoundRange = 40;
constexpr float kGravityControlSoundFactor = 1.0f;

// The ground attributes of the game mode's world; null outside a map.
const C3dAttr* GravityControlGround() {
    if (LiveWorld() == nullptr) return nullptr;
    return LiveWorld()->GetAttr();
}

}  // namespace

// Gives back only the clip; setting the owner down is left to Release.
CGravityControlEffect::~CGravityControlEffect() {
    ReleaseParticle(m_clipParticle);
    m_clipParticle = nullptr;
}

float CGravityControlEffect::GetLift() const {
    return m_clipParticle != nullptr ? std::bit_cast<float>(m_clipParticle->userData[kLiftSlot]) : 0.0f;
}

void CGravityControlEffect::SetLift(float lift) {
    // Needs a clip, unlike GetLift, which answers 0 without one.
    m_clipParticle->userData[kLiftSlot] = std::bit_cast<uint32_t>(lift);
}

void CGravityControlEffect::Init() {
    CEZ2STRParticle* clip = GetEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kGravityControlRenderFlags);
    if (clip == nullptr) return;
    clip->loopForever = 1;
    clip->SetClip(kClipName);
    m_clipParticle = clip;
    SetLift(0.0f);
    CParticle::SetUnitQuad(clip->corners);
}

void CGravityControlEffect::Process() {
    if (m_clipParticle == nullptr) return;
    const C3dAttr* ground = GravityControlGround();
    auto* owner = dynamic_cast<CRenderObject*>(FindActorOrSkill(m_ownerId));
    if (ground != nullptr && owner != nullptr) {
        // Smaller y is higher, so the lift falls step by step and max holds it at m_liftLimit.
        const float lift = std::max(m_liftLimit, GetLift() - kLiftStep);
        SetLift(lift);
        // Set afresh from the ground under the owner rather than added to, so a moving owner
        // follows the relief and the lift does not pile up.
        owner->m_pos.y = ground->GetHeight(owner->m_pos.x, owner->m_pos.z) + lift;
        m_clipParticle->AdvanceFrame(0.0f, 0.0f, 0.0f);
        m_clipParticle->pos = m_pos;
    }
    ++m_clipParticle->age;
}

void CGravityControlEffect::Render() {
    const C3dMatrix* view = ClipParticleViewMatrix();
    if (m_clipParticle != nullptr && view != nullptr) m_clipParticle->Render(*view);
}

void CGravityControlEffect::Release() {
    const C3dAttr* ground = GravityControlGround();
    auto* owner = dynamic_cast<CRenderObject*>(FindActorOrSkill(m_ownerId));
    if (ground != nullptr && owner != nullptr) {
        owner->m_pos.y = ground->GetHeight(owner->m_pos.x, owner->m_pos.z);
        // The world needs no null check here, since the ground was found through it.
        const CPlayer* player = LiveWorld()->GetPlayer();
        CSoundMgr* sound = CSoundMgr::GetInstance();
        if (player != nullptr && sound != nullptr) {
            sound->PlayWave(kSetDownSound, m_pos.x - player->m_pos.x, 0.0f, m_pos.z - player->m_pos.z,
                            kGravityControlSoundVolume, kGravityControlSoundRange,
                            kGravityControlSoundFactor);
        }
    }
    ReleaseParticle(m_clipParticle);
    m_clipParticle = nullptr;
}

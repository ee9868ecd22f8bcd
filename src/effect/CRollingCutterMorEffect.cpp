/*
 * Turns the owner a little on each step and, at the end, settles the bookkeeping kept in the
 * owner's keyed values. OnProcess drives it all: it copies the owner's position, plays the sound
 * on the first step, adds the rotation and counts the frame. FinishSpin runs once the frame count
 * reaches the duration.
 */
#include "effect/CRollingCutterMorEffect.h"

#include "actor/CAbleToMakeEffect.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "framework/CSoundMgr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr char kRollingCutterSound[] = "effect\\EF_BeginSpell.wav";
constexpr float kRollingCutterSoundHeight = -100.0f;
constexpr int32_t kRollingCutterSoundVolume = 250;
constexpr int32_t kRollingCutterSoundRange = 40;
constexpr float kRollingCutterSoundFactor = 1.0f;

// A keyed value of the actor as the 64-bit number its two halves make.
int64_t RollingCutterKeyedValue(const CGameActor& actor, int32_t key) {
    // A key that was never set reads as 0.
    const auto found = actor.m_auxValues.find(key);
    if (found == actor.m_auxValues.end()) return 0;
    // Going through uint32_t stops a negative low half from spreading its sign into the high half:
    // halves -1 and 0 make 4294967295, not -1.
    const auto low = static_cast<uint32_t>(found->second.first);
    const auto high = static_cast<uint64_t>(static_cast<uint32_t>(found->second.second));
    return static_cast<int64_t>((high << 32) | low);
}

void SetRollingCutterKeyedValue(CGameActor& actor, int32_t key, int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    actor.SetAuxValue(key, static_cast<int32_t>(static_cast<uint32_t>(bits & 0xFFFFFFFFu)),
                      static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
}

}  // namespace

bool CRollingCutterMorEffect::OnProcess() {
    CAbleToMakeEffect* owner = GetOwner();
    if (owner == nullptr) return false;
    // The reset an actor's own step makes after it was drawn.
    if (owner->m_drawnFlag == 1) {
        owner->m_drawFlags = 0;
        owner->m_drawnFlag = 0;
    }
    // Must come before the start sound, which is placed by m_pos relative to the player.
    m_pos = owner->m_pos;
    if (m_frames == 0) PlayStartSound();
    owner->m_rotation += kSpinStep;
    // One subtraction is enough for a rotation that was below 360: 355 + 12 = 367 becomes 7.
    if (owner->m_rotation >= 360.0f) owner->m_rotation -= 360.0f;
    ++m_frames;
    if (m_frames < GetDuration()) return true;
    FinishSpin(*owner);
    return false;
}

void CRollingCutterMorEffect::PlayStartSound() const {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (sound == nullptr || player == nullptr) return;
    sound->PlayWave(kRollingCutterSound, m_pos.x - player->m_pos.x, kRollingCutterSoundHeight,
                    m_pos.z - player->m_pos.z, kRollingCutterSoundVolume, kRollingCutterSoundRange,
                    kRollingCutterSoundFactor);
}

void CRollingCutterMorEffect::FinishSpin(CRenderObject& owner) const {
    auto* actor = dynamic_cast<CGameActor*>(&owner);
    if (actor == nullptr) return;
    const int64_t running = RollingCutterKeyedValue(*actor, kRunningSpinsKey) - 1;
    SetRollingCutterKeyedValue(*actor, kRunningSpinsKey, running);
    // With two spins running, the first to end leaves 1 and keeps the rotation; the second leaves
    // 0 and restores it, a saved 90000 becoming 90 degrees.
    if (running < 1) {
        owner.m_rotation = static_cast<float>(
            static_cast<double>(RollingCutterKeyedValue(*actor, kSavedRotationKey)) / 1000.0);
    }
}

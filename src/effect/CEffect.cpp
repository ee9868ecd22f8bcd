/*
 * Gives the effect base class its do-nothing defaults and the shared steps for following, timed
 * events, display, removal and tuning values. The inline Update drives a logic step: it follows an
 * actor, tests the view range and, unless culled, fires the events due and calls Process before
 * counting the frame. Actors are looked up by id in each call rather than held by pointer, so one
 * that has gone is found missing instead of dangling.
 */
#include "effect/CEffect.h"

#include <bit>
#include <new>

#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "effect/CEffectMgr.h"
#include "effect/EffectLookups.h"
#include "framework/CSoundMgr.h"
#include "world/CWorld.h"
#include "world/LiveGameModeLink.h"
#include "world/LiveScene.h"

namespace {

// How an effect's sound event plays.
constexpr int32_t kEffectSoundVolume = 250;
constexpr int32_t kEffectSoundRange = 40;
constexpr float kEffectSoundFactor = 1.0f;

}  // namespace

CEffect::CEffect(int32_t effectId) : m_effectId(effectId) {}

// Frees the members only; Release is not called from here, so it has to run before deletion.
CEffect::~CEffect() = default;

void CEffect::SetDrawCallback(DrawCallback /*callback*/) {}
void CEffect::Init() {}
void CEffect::Process() {}
void CEffect::Render() {}
void CEffect::Release() {}
// m_duration plays no part here: with owner id 0 this stays true, so a class with a timed life
// must override it, for instance with IsExpired.
bool CEffect::IsAlive() { return IsOwnerAlive(); }
void CEffect::ApplyToolInfo() {}
void CEffect::SetParticleColor(int32_t /*red*/, int32_t /*green*/, int32_t /*blue*/) {}
void CEffect::Hook(int32_t /*value*/) {}
void CEffect::SetDestBlend(int32_t /*blend*/) {}
void CEffect::SetTextureName(const char* /*name*/) {}
void CEffect::PlaySound() {}
void CEffect::AdvanceStrFrames(float /*fraction*/) {}
void CEffect::SetStrDuration(float /*duration*/) {}
void CEffect::SetStrRepeat(int32_t /*count*/) {}
void CEffect::SetStrDelay(int32_t /*delay*/) {}
void CEffect::SetStrRotation(float /*rotation*/) {}
void CEffect::SetStrFileName(const char* /*fileName*/) {}
void CEffect::SetStrDrawLayer(int32_t /*layer*/) {}
void CEffect::SetStrScale(float /*scale*/) {}
void CEffect::SetStrFlag(float /*flag*/) {}
void CEffect::SetStrAttachObject(float /*x*/, float /*y*/, float /*z*/, bool /*flag*/, int32_t /*value*/) {}

bool CEffect::CheckViewRange(const std::optional<C3dVector>& playerPos) {
    return CheckViewDistance(playerPos);
}

// A std::string must not be built from a null pointer, hence the swap for an empty name.
void CEffect::AddEvent(int32_t kind, const char* soundName, int32_t frame, float height) {
    m_events.push_back({kind, frame, height, soundName != nullptr ? soundName : ""});
}

void CEffect::SetTarget(int32_t targetId) {
    const std::optional<C3dVector> position = GetActorOrSkillPos(FindActorOrSkill(targetId));
    if (!position.has_value()) return;
    m_targetId = targetId;
    m_targetPos = *position;
}

// If the actor is gone, the last position stays and the effect remains there.
void CEffect::Follow(int32_t followId) {
    if (const std::optional<C3dVector> position = GetActorOrSkillPos(FindActorOrSkill(followId)))
        m_pos = *position;
}

void CEffect::FireEvents() {
    for (const CEffectEvent& event : m_events) {
        // The count stands still while the effect is culled, so an event for frame 5 reached out
        // of range fires on return instead of being lost.
        if (event.frame != m_frameCount) continue;
        if (event.kind == CEffectEvent::kKindSound && !event.soundName.empty()) {
            CSoundMgr* sound = CSoundMgr::GetInstance();
            const CWorld* world = LiveWorld();
            const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
            if (sound != nullptr && player != nullptr) {
                // x and z are offsets from the player: an effect at x 110 with the player at 100
                // passes 10. The height goes in unchanged.
                sound->PlayWave(event.soundName.c_str(), m_pos.x - player->m_pos.x, event.height,
                                m_pos.z - player->m_pos.z, kEffectSoundVolume, kEffectSoundRange,
                                kEffectSoundFactor);
            }
        } else if (event.kind == CEffectEvent::kKindScreenShake) {
            SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 0, 0, 0, 0);
        }
    }
}

void CEffect::RenderIfShown() {
    RenderIfShown(GetClientState().m_isEffectOn != 0, m_ownerId, IsOwnerShown(m_ownerId));
}

bool CEffect::IsOwnerShown(int32_t ownerId) {
    const auto* owner = dynamic_cast<const CPc*>(FindActorOrSkill(ownerId));
    // The cast also gives null for a missing owner or one that is no CPc, so those count as shown,
    // as does the client's own character.
    if (owner == nullptr || ownerId == GetClientState().m_aid) return true;
    if (owner->m_visible == 0 || owner->m_shown == 0) return false;
    return !TestEffectStateBit2(owner->m_effectState);
}

void CEffect::HandToRemoval() {
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->RemoveEffect(this);
}

int32_t CEffect::ToolIndex(int32_t number) {
    // Maps 15 to index 0 and 41 to 26, the last slot.
    if (number < kFirstToolValue || number > kLastToolValue) return -1;
    return number - kFirstToolValue;
}

uint32_t CEffect::GetToolBits(int32_t number) const {
    const int32_t index = ToolIndex(number);
    if (index < 0 || m_toolValues == nullptr) return 0;
    return (*m_toolValues)[static_cast<size_t>(index)];
}

void CEffect::SetToolBits(int32_t number, uint32_t bits) {
    const int32_t index = ToolIndex(number);
    if (index < 0) return;
    // Zero-filled as made. Should that fail, the value is dropped and the
    // effect stays untuned.
    if (m_toolValues == nullptr) m_toolValues.reset(new (std::nothrow) ToolValues{});
    if (m_toolValues != nullptr) (*m_toolValues)[static_cast<size_t>(index)] = bits;
}

// Reinterprets the bits without converting: 1.0f stored as a float reads back through GetToolInt
// as 1065353216, not 1.
float CEffect::GetToolFloat(int32_t number) const { return std::bit_cast<float>(GetToolBits(number)); }

int32_t CEffect::GetToolInt(int32_t number) const { return std::bit_cast<int32_t>(GetToolBits(number)); }

void CEffect::SetToolFloat(int32_t number, float value) { SetToolBits(number, std::bit_cast<uint32_t>(value)); }

void CEffect::SetToolInt(int32_t number, int32_t value) { SetToolBits(number, std::bit_cast<uint32_t>(value)); }

/*
 * Helper methods with which effect routines reach the world around them: the owner's position,
 * draw flags and colour, sounds heard from the player, the camera, and reduced-effect textures.
 * Positional sounds and headings start from m_pos, so a routine that follows its owner calls
 * RefreshFromOwner first. A missing owner, player or sound manager makes the helper that needs it
 * do nothing.
 */
#include <bit>
#include <cmath>
#include <string>
#include <string_view>

#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/CSoundMgr.h"
#include "world/LiveGameModeLink.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Effect sounds fade out between these distances from the listener.
constexpr float kScriptSoundFar = 250.0f;
constexpr float kScriptSoundNear = 40.0f;

constexpr std::string_view kEffectFolder = "effect\\";
constexpr std::string_view kMinimalEffectFolder = "effect\\mineffect\\";

const CPlayer* ScriptListenerPlayer() {
    const CWorld* world = LiveWorld();
    return world != nullptr ? world->GetPlayer() : nullptr;
}

}  // namespace

void CMorEffect::RefreshFromOwner() {
    if (m_owner != nullptr) m_pos = m_owner->m_pos;
}

void CMorEffect::PlayScriptSound(const char* waveName) const { PlayScriptSoundAt(waveName, 0.0f); }

void CMorEffect::PlayScriptSoundAt(const char* waveName, float y) const {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    const CPlayer* player = ScriptListenerPlayer();
    if (sound == nullptr || player == nullptr) return;
    // x and z are offsets from the player, but y is passed on as given: an effect at x 110 with
    // the player at x 100 sounds from 10.
    sound->PlayWave(waveName, m_pos.x - player->m_pos.x, y, m_pos.z - player->m_pos.z, kScriptSoundFar,
                    kScriptSoundNear, 1.0f);
}

void CMorEffect::PlayListenerSound(const char* waveName, float y) const {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound == nullptr) return;
    sound->PlayWave(waveName, 0.0f, y, 0.0f, kScriptSoundFar, kScriptSoundNear, 1.0f);
}

void CMorEffect::ShakeView() const { SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 0, 0, 0, 0); }

bool CMorEffect::AddOwnerDrawFlag(uint32_t bit) {
    // True is returned only when this call set the bit, so a caller can tell its own change from a
    // flag that was already there.
    if (m_owner == nullptr || (m_owner->m_drawFlags & bit) != 0) return false;
    m_owner->m_drawFlags |= bit;
    return true;
}

void CMorEffect::SetOwnerColour(int32_t red, int32_t green, int32_t blue) {
    if (m_owner != nullptr) m_owner->SetARGB(-1, red, green, blue);
}

bool CMorEffect::IsMinimalEffect() { return GetClientState().m_minEffect == 1; }

std::string CMorEffect::MinimalEffectPath(const char* textureName) {
    std::string path = textureName != nullptr ? textureName : "";
    // In minimal mode effect\ice.tga becomes effect\mineffect\ice.tga; paths outside the effect
    // folder stay as they are, and null gives an empty path.
    if (IsMinimalEffect() && path.starts_with(kEffectFolder))
        path.replace(0, kEffectFolder.size(), kMinimalEffectFolder);
    return path;
}

int32_t CMorEffect::HeadingToTarget() const {
    return AngleFromVector(m_param.x - m_pos.x, m_param.z - m_pos.z);
}

float CMorEffect::AuxValueAsFloat(size_t index, float fallback) const {
    if (index >= m_auxValue.size()) return fallback;
    // The slot holds the bits of a float, not a number to convert: 0x3F800000 reads as 1.0.
    // Infinity and NaN take the fallback.
    const float value = std::bit_cast<float>(m_auxValue[index]);
    return std::isfinite(value) ? value : fallback;
}

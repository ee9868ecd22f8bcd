/*
 * Forwards the skill effect operations to the effect manager, the sound manager or an effect's
 * message handler, and gives neutral answers for whatever needs actors or a map. Callers reach it
 * through GetSkillEffectLaunch, which picks the installed instance over a built-in default. The
 * managers are looked up afresh on each call and may be missing, in which case nothing is launched
 * or played.
 */
#include "app/SkillEffectLaunch.h"

#include "actor/CGameObject.h"
#include "effect/CEffectMgr.h"
#include "framework/CSoundMgr.h"

namespace {

// Not owned: whoever installs an instance must put null back before destroying it, or
// GetSkillEffectLaunch hands out a dangling reference.
SkillEffectLaunch* g_installedLaunch = nullptr;

}  // namespace

bool SkillEffectLaunch::IsRegistered(int32_t effectId) {
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    return manager != nullptr && manager->IsRegistered(effectId);
}

// `flag` is narrowed to a bool: 0 gives false, any other number, even -1, gives true.
CEffect* SkillEffectLaunch::LaunchManagerEffect(int32_t ownerId, int32_t effectId, const C3dVector& position,
                                                int32_t secondId, int32_t level, int32_t flag) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (manager == nullptr) return nullptr;
    return manager->LaunchEffect(ownerId, effectId, position.x, position.y, position.z, secondId, level,
                                 flag != 0);
}

bool SkillEffectLaunch::HasManagerEffect(int32_t ownerId, int32_t effectId) {
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    return manager != nullptr && manager->FindEffect(ownerId, effectId) != nullptr;
}

// Null is accepted, so the result of LaunchManagerEffect can be passed on unchecked.
void SkillEffectLaunch::SetStrDelay(CEffect* effect, int32_t milliseconds) {
    if (effect != nullptr) effect->SetStrDelay(milliseconds);
}

void SkillEffectLaunch::SetStrRotation(CEffect* effect, int32_t rotation) {
    if (effect != nullptr) effect->SetStrRotation(rotation);
}

int32_t SkillEffectLaunch::GetActorId(const CAbleToMakeEffect* /*actor*/) { return 0; }
C3dVector SkillEffectLaunch::GetActorPosition(const CAbleToMakeEffect* /*actor*/) { return {}; }
float SkillEffectLaunch::GetActorRotation(const CAbleToMakeEffect* /*actor*/) { return 0.0f; }
// The neutral factor is 1, not 0, so multiplying by it changes nothing.
float SkillEffectLaunch::GetMotionSpeedFactor(const CAbleToMakeEffect* /*actor*/) { return 1.0f; }
CGameObject* SkillEffectLaunch::LaunchOnActor(CAbleToMakeEffect* /*actor*/, int32_t /*effectId*/) {
    return nullptr;
}
bool SkillEffectLaunch::ActorHasEffect(const CAbleToMakeEffect* /*actor*/, int32_t /*effectId*/) {
    return false;
}
CGameObject* SkillEffectLaunch::LaunchOnPlayer(int32_t /*effectId*/) { return nullptr; }

void SkillEffectLaunch::MakeArrowEffect(const C3dVector& /*from*/, const C3dVector& /*to*/, float /*value*/) {
}

// The cell is set to (0, 0) even though the answer is false, so only the answer tells this from a
// real cell (0, 0).
bool SkillEffectLaunch::WorldToCell(float /*worldX*/, float /*worldZ*/, int32_t& cellX, int32_t& cellY) {
    cellX = 0;
    cellY = 0;
    return false;
}

C3dVector SkillEffectLaunch::GetCellCentre(int32_t /*cellX*/, int32_t /*cellY*/) { return {}; }
void SkillEffectLaunch::LaunchEffectOnObject(int32_t /*effectId*/, CAbleToMakeEffect* /*caster*/,
                                             CAbleToMakeEffect* /*target*/, int32_t /*value*/) {}
void SkillEffectLaunch::MakeDummyEffectLauncher(const C3dVector& /*position*/, int32_t /*effectId*/,
                                                int32_t /*duration*/, int32_t /*value*/) {}
float SkillEffectLaunch::GetCameraRotation() { return 0.0f; }
void SkillEffectLaunch::SendCameraEffect() {}
int32_t SkillEffectLaunch::GetEffectDuration(int32_t /*effectId*/) { return 0; }

void SkillEffectLaunch::PlayWave(const char* waveName) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound != nullptr) sound->PlayWave(waveName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// Keeps the same 250, 40 and 1.0 as PlayWave; change them together.
void SkillEffectLaunch::PlayWaveAt(const char* waveName, const C3dVector& point) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound != nullptr) sound->PlayWave(waveName, point.x, point.y, point.z, 250, 40, 1.0f);
}

// Virtual, unlike AimAt, so an installed instance can place effects differently.
void SkillEffectLaunch::PlaceEffect(CGameObject* effect, const C3dVector& point) { AimAt(effect, point); }

void SkillEffectLaunch::AimAt(CGameObject* effect, const C3dVector& position) {
    if (effect == nullptr) return;
    float point[3] = {position.x, position.y, position.z};
    // The message carries the address of a local array, valid only until this call returns; a
    // handler has to copy the three floats, not keep the pointer.
    effect->SendMsg(nullptr, kMsgAimAt, reinterpret_cast<intptr_t>(point), 0, 0, 0);
}

void SkillEffectLaunch::SetValue(CGameObject* effect, int64_t value) {
    if (effect == nullptr) return;
    // Where intptr_t has 32 bits, the upper half of the value is lost.
    effect->SendMsg(nullptr, kMsgSetValue, static_cast<intptr_t>(value), 0, 0, 0);
}

SkillEffectLaunch& GetSkillEffectLaunch() {
    // Made on the first call and kept until the program ends.
    static SkillEffectLaunch defaultLaunch;
    return g_installedLaunch != nullptr ? *g_installedLaunch : defaultLaunch;
}

void SetSkillEffectLaunch(SkillEffectLaunch* launch) { g_installedLaunch = launch; }

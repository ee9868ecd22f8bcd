#include "effect/CEffectMgr.h"

#include "3dlib/CRenderer.h"
#include "actor/CGameActor.h"
#include "actor/CGameObject.h"
#include "effect/CEnergyOrbEffect.h"
#include "effect/CTetraBallEffect.h"

CEffectMgr* CEffectMgr::s_instance = nullptr;

bool CEffectMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CEffectMgr();
    if (g_renderer != nullptr) g_renderer->SetPendingDeleteHook(&CEffectMgr::FlushPendingDeletesHook);
    return true;
}

void CEffectMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CEffectMgr::FlushPendingDeletesHook() {
    if (s_instance != nullptr) s_instance->FlushPendingDeletes();
}

CEffectMgr::~CEffectMgr() = default;

bool CEffectMgr::IsRegistered(int32_t effectId) const { return m_registered.count(effectId) != 0; }

void CEffectMgr::RegisterEffect(int32_t effectId) { m_registered.insert(effectId); }

CEffect* CEffectMgr::LaunchEffect(int32_t ownerId, int32_t effectId, float x, float y, float z,
                                  int32_t secondId, int32_t level, int32_t flag) {
    m_launched.push_back({ownerId, effectId, C3dVector{x, y, z}, secondId, level, flag});
    if (effectId < kMinEffectId || effectId > kMaxEffectId) return nullptr;
    if (!IsRegistered(effectId)) return nullptr;
    if (CEffect* running = FindEffect(ownerId, effectId); running != nullptr) return running;

    m_liveEffects.push_back({ownerId, effectId, MakeEffect(effectId)});
    return m_liveEffects.back().effect.get();
}

void CEffectMgr::LaunchLightningAura(CGameActor* actor, bool show, int32_t skip) {
    constexpr int32_t kLightningAuraEffect = 200;
    if (actor == nullptr || skip != 0) return;
    actor->RemoveStateEffects();
    if (!show) return;
    CEffect* aura = LaunchEffect(actor->m_id, kLightningAuraEffect, actor->m_pos.x, actor->m_pos.y,
                                 actor->m_pos.z, 0, -1, 0);
    if (aura == nullptr) return;
    aura->SetTextureName("effect\\번개3.bmp");
    aura->SetParticleColor(80, 80, 255);
}

CEffect* CEffectMgr::FindEffect(int32_t ownerId, int32_t effectId) const {
    if (ownerId == kNoOwner) return nullptr;
    for (const LiveEffect& live : m_liveEffects) {
        if (live.ownerId == ownerId && live.effectId == effectId) return live.effect.get();
    }
    return nullptr;
}

void CEffectMgr::RemoveOwnerEffect(int32_t ownerId, int32_t effectId) {
    if (ownerId == kNoOwner) return;
    for (auto live = m_liveEffects.begin(); live != m_liveEffects.end(); ++live) {
        if (live->ownerId == ownerId && live->effectId == effectId) {
            m_liveEffects.erase(live);
            return;
        }
    }
}

void CEffectMgr::RemoveEffect(const CEffect* effect) {
    for (auto live = m_liveEffects.begin(); live != m_liveEffects.end(); ++live) {
        if (live->effect.get() == effect) {
            m_liveEffects.erase(live);
            return;
        }
    }
}

std::unique_ptr<CEffect> CEffectMgr::MakeEffect(int32_t effectId) {
    switch (effectId) {
        case 1262:
        case 1263:
        case 1264:
        case 1265:
            return std::make_unique<CTetraBallEffect>(effectId);
        case 228:
        case 735:
        case 736:
        case 737:
        case 738:
        case 1005:
            return std::make_unique<CEnergyOrbEffect>();
        default:
            return std::make_unique<CEffect>();
    }
}

void CEffectMgr::ClearAll() {
    m_liveEffects.clear();
    m_launched.clear();
    ++m_clearCount;
}

void CEffectMgr::LoadEffectTool(int32_t /*mode*/) { ++m_effectToolLoads; }

void CEffectMgr::Render() {}

void CEffectMgr::QueueDelete(std::unique_ptr<CGameObject> effect) {
    if (effect != nullptr) m_pendingDeletes.push_back(std::move(effect));
}

void CEffectMgr::FlushPendingDeletes() { m_pendingDeletes.clear(); }

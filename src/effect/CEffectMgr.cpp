#include "effect/CEffectMgr.h"

#include "3dlib/CRenderer.h"
#include "actor/CGameObject.h"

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

void CEffectMgr::LaunchEffect(CGameObject* owner, int32_t effectId, float x, float y, float z,
                              int32_t /*value1*/, int32_t /*value2*/, int32_t /*value3*/) {
    m_launched.push_back({owner, effectId, C3dVector{x, y, z}});
}

void CEffectMgr::ClearAll() {
    m_launched.clear();
    ++m_clearCount;
}

void CEffectMgr::LoadEffectTool(int32_t /*mode*/) { ++m_effectToolLoads; }

void CEffectMgr::Render() {}

void CEffectMgr::QueueDelete(std::unique_ptr<CGameObject> effect) {
    if (effect != nullptr) m_pendingDeletes.push_back(std::move(effect));
}

void CEffectMgr::FlushPendingDeletes() { m_pendingDeletes.clear(); }

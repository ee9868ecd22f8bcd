#include "ui/CSnapMgr.h"

CSnapMgr& CSnapMgr::GetInstance() {
    static CSnapMgr instance;
    return instance;
}

void CSnapMgr::RegisterAnchor(UIWindow* window) {
    if (window == nullptr || m_anchor != nullptr || IsRegistered(window)) return;
    m_anchor = window;
    m_registered.insert(window);
}

void CSnapMgr::Register(UIWindow* window) {
    if (window == nullptr || IsRegistered(window)) return;
    m_registered.insert(window);
}

void CSnapMgr::Unregister(UIWindow* window) {
    m_registered.erase(window);
    if (window == m_anchor) m_anchor = nullptr;
}

void CSnapMgr::Clear() {
    m_registered.clear();
    m_anchor = nullptr;
}

bool CSnapMgr::IsRegistered(const UIWindow* window) const { return m_registered.count(window) != 0; }

// No window is linked to the anchor yet, so the group operations find an
// empty group.
void CSnapMgr::StoreLinkedOrigins(UIWindow* /*window*/) {}

void CSnapMgr::GetGroupCorrection(UIWindow* /*window*/, int32_t /*dx*/, int32_t /*dy*/, int32_t& gx,
                                  int32_t& gy) {
    gx = 0;
    gy = 0;
}

void CSnapMgr::MoveGroup(UIWindow* /*window*/, int32_t /*dx*/, int32_t /*dy*/) {}

void CSnapMgr::UpdateLinks(UIWindow* /*window*/) {}

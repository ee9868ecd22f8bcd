/*
 * Keeps one property table per map type behind a single shared manager; lookups never insert, so a
 * stored 0 and an absent entry look alike to callers.
 */
#include "data/CMapPropertyMgr.h"

#include <new>

int32_t CMapProperty::Get(int32_t key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? 0 : found->second;
}

bool CMapPropertyMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    // The nothrow form gives null when memory runs out, so the pointer is tested before the flag.
    s_instance = new (std::nothrow) CMapPropertyMgr();
    if (s_instance != nullptr && s_instance->m_initialised == 0) DestroyInstance();
    return s_instance != nullptr;
}

void CMapPropertyMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

int32_t CMapPropertyMgr::GetProperty(int32_t mapType, int32_t key) const {
    const auto found = m_properties.find(mapType);
    return found == m_properties.end() ? 0 : found->second.Get(key);
}

void CMapPropertyMgr::SetProperty(int32_t mapType, int32_t key, int32_t value) {
    m_properties[mapType].Set(key, value);
}

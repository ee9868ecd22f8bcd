#include "data/CMapPropertyMgr.h"

CMapPropertyMgr* CMapPropertyMgr::s_instance = nullptr;

bool CMapPropertyMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CMapPropertyMgr();
    return true;
}

void CMapPropertyMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

int32_t CMapPropertyMgr::GetProperty(int32_t mapKey, int32_t property) const {
    const auto found = m_properties.find({mapKey, property});
    return found == m_properties.end() ? 0 : found->second;
}

void CMapPropertyMgr::SetProperty(int32_t mapKey, int32_t property, int32_t value) {
    m_properties[{mapKey, property}] = value;
}

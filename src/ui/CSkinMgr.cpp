#include "ui/CSkinMgr.h"

CSkinMgr& CSkinMgr::GetInstance() {
    static CSkinMgr instance;
    return instance;
}

void CSkinMgr::Refresh() {
    m_skinNames.clear();
    m_selectedSkin = -1;
}

std::string CSkinMgr::GetCurSkinName() const {
    if (m_selectedSkin < 0) return kDefaultSkinName;
    return m_skinNames[static_cast<size_t>(m_selectedSkin)];
}

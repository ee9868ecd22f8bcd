#include "ui/CSkinMgr.h"

#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace {

constexpr const char* kSkinFolders = "skin\\*";

}  // namespace

CSkinMgr& CSkinMgr::GetInstance() {
    static CSkinMgr instance;
    return instance;
}

void CSkinMgr::Refresh() {
    m_skinNames.clear();
    m_selectedSkin = -1;
    for (const platform::DirectoryEntry& entry : platform::GetFileSystem().List(kSkinFolders)) {
        if (!entry.isDirectory) continue;
        if (entry.name == m_curSkinName) m_selectedSkin = static_cast<int>(m_skinNames.size());
        m_skinNames.push_back(entry.name);
    }
}

std::string CSkinMgr::GetCurSkinName() const {
    if (m_selectedSkin < 0) return kDefaultSkinName;
    return m_skinNames[static_cast<size_t>(m_selectedSkin)];
}

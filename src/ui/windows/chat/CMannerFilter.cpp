#include "ui/windows/chat/CMannerFilter.h"

CMannerFilter& CMannerFilter::GetInstance() {
    static CMannerFilter filter;
    return filter;
}

bool CMannerFilter::Load(std::string_view fileName) {
    m_loadedFileName.assign(fileName);
    ++m_loadCount;
    return true;
}

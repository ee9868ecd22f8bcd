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

bool CMannerFilter::HasBadWord(std::string_view text) const {
    for (const std::string& word : m_words) {
        if (!word.empty() && text.find(word) != std::string_view::npos) return true;
    }
    return false;
}

std::string CMannerFilter::FilterText(std::string_view text) const { return std::string(text); }

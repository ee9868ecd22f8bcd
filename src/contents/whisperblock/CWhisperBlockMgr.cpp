#include "contents/whisperblock/CWhisperBlockMgr.h"

namespace {

std::string UpToFirstZero(const std::string& name) { return name.substr(0, name.find('\0')); }

}  // namespace

void CWhisperBlockMgr::AddName(const std::string& name) {
    CountChange();
    m_names.insert(UpToFirstZero(name));
}

void CWhisperBlockMgr::RemoveName(const std::string& name) {
    CountChange();
    m_names.erase(name);
}

bool CWhisperBlockMgr::IsBlocked(const std::string& name) const {
    return m_names.count(UpToFirstZero(name)) != 0;
}

void CWhisperBlockMgr::Clear() {
    CountChange();
    m_names.clear();
}

void CWhisperBlockMgr::Reset() {
    m_names.clear();
    m_loaded = false;
    m_changeCount = 0;
}

void CWhisperBlockMgr::CountChange() {
    if (m_loaded) ++m_changeCount;
}

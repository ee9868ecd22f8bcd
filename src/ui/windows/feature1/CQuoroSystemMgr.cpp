/*
 * Holds the mail of three tabs in maps sorted by descending id, behind a single instance that
 * CreateInstance must make before GetInstance gives anything but null. Lookups and inserts go
 * through GetMailMap, whose range check turns a bad tab into null, false or 0.
 */
#include "ui/windows/feature1/CQuoroSystemMgr.h"

CQuoroSystemMgr::CQuoroSystemMgr() { m_valid = true; }

bool CQuoroSystemMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    auto* instance = new CQuoroSystemMgr();
    if (!instance->m_valid) {
        delete instance;
        return false;
    }
    s_instance = instance;
    return true;
}

void CQuoroSystemMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CQuoroSystemMgr::Clear() {
    for (MailMap& map : m_mailMaps) map.clear();
    m_openMailId = 0;
    m_currentTab = 0;
}

void CQuoroSystemMgr::PurgeDeleted() {
    // Pointers that FindMail gave for the erased mails dangle after this.
    for (MailMap& map : m_mailMaps) std::erase_if(map, [](const auto& entry) { return entry.second.m_deleted; });
}

CQuoroSystemMgr::MailMap* CQuoroSystemMgr::GetMailMap(int32_t tab) {
    if (tab < 0 || tab >= kTabCount) return nullptr;
    return &m_mailMaps[static_cast<size_t>(tab)];
}

const CQuoroSystemMgr::MailMap* CQuoroSystemMgr::GetMailMap(int32_t tab) const {
    if (tab < 0 || tab >= kTabCount) return nullptr;
    return &m_mailMaps[static_cast<size_t>(tab)];
}

QUORO_MAIL_INFO* CQuoroSystemMgr::FindMail(int32_t tab, int64_t mailId) {
    MailMap* map = GetMailMap(tab);
    if (map == nullptr) return nullptr;
    const auto found = map->find(mailId);
    // The pointer leads into the map itself, so writes change the stored mail; adding other mails
    // does not move it.
    return found != map->end() ? &found->second : nullptr;
}

bool CQuoroSystemMgr::InsertMail(int32_t tab, int64_t mailId, const QUORO_MAIL_INFO& mail) {
    MailMap* map = GetMailMap(tab);
    if (map == nullptr || map->size() >= kMaxMailsPerTab) return false;
    return map->emplace(mailId, mail).second;
}

int64_t CQuoroSystemMgr::GetSmallestMailId(int32_t tab) const {
    const MailMap* map = GetMailMap(tab);
    if (map == nullptr || map->empty()) return 0;
    // The order is descending, so ids 9, 5 and 2 give 2.
    return map->rbegin()->first;
}

#include "data/GuildStorageLog.h"

void GuildStorageLog::SetEntries(const std::vector<GuildStorageLogEntry>& entries) {
    Clear();
    m_all = entries;
    for (const GuildStorageLogEntry& entry : entries) {
        if (entry.kind == GuildStorageLogEntry::kKindPutIn) {
            m_putIn.push_back(entry);
        } else {
            m_other.push_back(entry);
        }
    }
}

void GuildStorageLog::Clear() {
    m_all.clear();
    m_putIn.clear();
    m_other.clear();
}

/*
 * Fills the log's three lists, where the two kind lists are copies made from the full one by
 * SplitByKind.
 */
#include "data/GuildStorageLog.h"

#include <algorithm>

void GuildStorageLog::SetEntries(const std::vector<GuildStorageLogEntry>& entries) {
    m_all = entries;
    SplitByKind();
}

void GuildStorageLog::Append(const std::vector<GuildStorageLogEntry>& entries) {
    // The kind lists stay as they were until SortAndSplit runs.
    m_all.insert(m_all.end(), entries.begin(), entries.end());
}

void GuildStorageLog::SortAndSplit() {
    // std::string compares its characters as unsigned bytes.
    std::stable_sort(m_all.begin(), m_all.end(), [](const GuildStorageLogEntry& a, const GuildStorageLogEntry& b) {
        // The comparison must stay strict: with >=, equal texts would break the ordering that
        // stable_sort requires.
        return a.secondText > b.secondText;
    });
    SplitByKind();
}

void GuildStorageLog::SplitByKind() {
    m_putIn.clear();
    m_other.clear();
    for (const GuildStorageLogEntry& entry : m_all) {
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

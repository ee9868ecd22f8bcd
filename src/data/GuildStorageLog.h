#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line of the guild storage log as the server reports it: what was put
// into or taken out of the guild storage, by whom and when.
struct GuildStorageLogEntry {
    static constexpr uint8_t kKindPutIn = 1;

    int32_t number = 0;      // shown in the log's second column
    uint8_t kind = 0;        // kKindPutIn, or anything else for taken out
    std::string firstText;   // at most 23 characters
    std::string secondText;  // at most 23 characters
    std::string itemName;    // the item's display name
    uint8_t highlight = 0;   // 1: the line is shown in red
};

// The guild storage log the server sent last, kept in three lists that the
// log window pages through: every line (in the order the server's answer
// was sorted into), the lines that put an item in, and all other lines.
// The server's answer comes in pages: each adds its lines to the list of
// every line, and the last one sorts them and fills the other two lists.
// The log window empties them when it closes.
class GuildStorageLog {
public:
    // Replaces the lists with `entries`, keeping their order in each list.
    void SetEntries(const std::vector<GuildStorageLogEntry>& entries);
    // Adds a page of lines to the list of every line.
    void Append(const std::vector<GuildStorageLogEntry>& entries);
    // Sorts every line by its second text, the greatest (in byte order)
    // first, lines of equal texts kept in their order; then fills the two
    // kind lists afresh in that order.
    void SortAndSplit();
    void Clear();

    std::vector<GuildStorageLogEntry> m_all;
    std::vector<GuildStorageLogEntry> m_putIn;
    std::vector<GuildStorageLogEntry> m_other;

private:
    void SplitByKind();
};

// The one guild storage log of the client.
inline GuildStorageLog g_guildStorageLog;

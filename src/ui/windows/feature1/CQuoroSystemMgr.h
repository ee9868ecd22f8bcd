#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// One mail of the mailbox as the client knows it.
struct QUORO_MAIL_INFO {
    static constexpr size_t kItemEntrySize = 59;
    static constexpr uint8_t kMaxItemCount = 5;

    uint8_t m_readFlag = 0;         // 0: not yet read; 1: read
    uint8_t m_attachmentFlags = 0;  // CQuoroSystemMgr::kZidoAttached | kItemsAttached | kNoReply
    std::string m_sender;           // at most 24 bytes
    int32_t m_time = 0;             // when the list entry arrived (seconds since 1970); orders searches
    int32_t m_expiry = 0;           // absolute expiry, seconds since 1970
    std::string m_title;
    std::string m_body;  // empty until the contents arrive
    uint8_t m_itemCount = 0;
    std::array<std::array<uint8_t, kItemEntrySize>, kMaxItemCount> m_itemEntries{};
    int64_t m_zido = 0;
    bool m_deleted = false;
};

// The client's picture of the player's mailbox: the mail of three tabs, each
// in an ordered map from the signed 64-bit mail id to the mail, the newest
// (largest id) first. The server's answers write it; the mail windows read
// it. Main thread only; nothing of it is saved.
class CQuoroSystemMgr {
public:
    // Values of QUORO_MAIL_INFO::m_attachmentFlags.
    static constexpr uint8_t kZidoAttached = 2;
    static constexpr uint8_t kItemsAttached = 4;
    static constexpr uint8_t kNoReply = 8;

    static constexpr int32_t kTabCount = 3;
    // A tab holds at most this many mails; the list answers add no more.
    static constexpr size_t kMaxMailsPerTab = 1000;

    using MailMap = std::map<int64_t, QUORO_MAIL_INFO, std::greater<int64_t>>;

    // False when the instance exists already (it is left as it is) or could
    // not be made.
    static bool CreateInstance();
    static void DestroyInstance();
    static CQuoroSystemMgr* GetInstance() { return s_instance; }

    // Empties the three maps and resets the open mail id and the current
    // tab; the new-mail count and the list-received flag keep their values.
    void Clear();
    // Erases every mail marked deleted, tab by tab.
    void PurgeDeleted();

    // The map of a tab (0, 1 or 2); null for any other value.
    MailMap* GetMailMap(int32_t tab);
    const MailMap* GetMailMap(int32_t tab) const;
    // The mail of that id in the tab's map; null when there is none.
    QUORO_MAIL_INFO* FindMail(int32_t tab, int64_t mailId);
    // Adds the mail unless the tab's map holds the id already (the stored
    // mail then stays as it is), the tab has no map or the map is full.
    // True when it was added.
    bool InsertMail(int32_t tab, int64_t mailId, const QUORO_MAIL_INFO& mail);
    // The smallest mail id of the tab (its map's last element); 0 for an
    // empty map or a tab without a map.
    int64_t GetSmallestMailId(int32_t tab) const;

    bool m_valid = false;
    int64_t m_openMailId = 0;
    uint8_t m_currentTab = 0;
    int32_t m_newMailCount = 0;
    bool m_listReceived = false;
    std::array<MailMap, kTabCount> m_mailMaps;

private:
    CQuoroSystemMgr();

    inline static CQuoroSystemMgr* s_instance = nullptr;
};

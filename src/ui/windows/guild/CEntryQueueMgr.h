#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One queue definition of the data scripts (AddEntryQueue). Texts are
// zero-terminated; a longer script text keeps its first 259 bytes.
struct ENTRY_QUEUE_INFO {
    static constexpr size_t kTextSize = 260;

    uint32_t id = 0;
    char name[kTextSize] = {};   // the name in requests (23 bytes of it travel)
    char title[kTextSize] = {};  // what the list, the chat lines and the windows show
    int32_t memberLimit = 0;     // most members one party or guild application brings
    int32_t secondCount = 0;
    uint8_t values[4] = {};  // kept as the script gave them; nothing reads them
    uint8_t infoKind = 0;    // chooses the text of info line 4
    int32_t infoValue1 = 0;
    int32_t infoValue2 = 0;
    char text1[kTextSize] = {};
    char text2[kTextSize] = {};
    char text3[kTextSize] = {};
    char text4[kTextSize] = {};
    char image[kTextSize] = {};  // bitmap under the battle field folder
};

// The entry queue of the instanced battles: the queue definitions, the queue
// the player looks at or waits for (the current queue), the state byte, the
// four requests and the server's eight answers.
//
// The cancel, ready-answer and queue requests name the current queue. When
// no queue is current (a status for a queue that no definition carries, or a
// cancel answer that cleared it while the state stays 1) they name the queue
// that the server named last instead, so the server still learns which queue
// is meant.
class CEntryQueueMgr {
public:
    using QueueMap = std::map<uint32_t, std::unique_ptr<ENTRY_QUEUE_INFO>>;

    // Queue and ready names travel in 24-byte fields.
    static constexpr size_t kNameSize = 24;
    static constexpr int32_t kApplyWnd = 157;
    static constexpr int32_t kWaitingWnd = 209;
    static constexpr int32_t kReadyWnd = 210;
    static constexpr int32_t kHelpWnd = 211;

    // Apply kinds.
    static constexpr uint16_t kApplyAlone = 1;
    static constexpr uint16_t kApplyParty = 2;
    static constexpr uint16_t kApplyGuild = 4;
    // Ready answers.
    static constexpr uint8_t kAnswerAccept = 1;
    static constexpr uint8_t kAnswerDecline = 2;

    // The request packets.
    static constexpr uint16_t kApplyPacket = 0x08D7;
    static constexpr uint16_t kCancelPacket = 0x08DA;
    static constexpr uint16_t kReadyAnswerPacket = 0x08E0;
    static constexpr uint16_t kQueueRequestPacket = 0x090A;

    // The manager runs the scripts' ReadEntryQueueList, which declares the
    // queues. False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CEntryQueueMgr* GetInstance() { return s_instance; }

    // A script's queue definition: stored under its id unless the id is
    // defined already (the first definition stays). False when dropped.
    static bool AddEntryQueue(const ENTRY_QUEUE_INFO& info);
    static const QueueMap& GetQueueMap() { return s_queueMap; }
    // The definition with that id, or null.
    static ENTRY_QUEUE_INFO* FindQueue(uint32_t id);

    CEntryQueueMgr();
    virtual ~CEntryQueueMgr();
    CEntryQueueMgr(const CEntryQueueMgr&) = delete;
    CEntryQueueMgr& operator=(const CEntryQueueMgr&) = delete;

    // ---- Requests ----
    void SendApply(uint16_t kind, const char* name);
    void SendCancel();
    // Declining (2) ends the wait (state 0) before the answer leaves.
    void SendReadyAnswer(uint8_t answer);
    void SendQueueRequest();

    // ---- The server's answers (the name fields as received) ----
    void OnApplyResult(uint8_t result, const std::string& queueName);
    void OnQueueStatus(const std::string& queueName, int32_t number);
    void OnCancelResult(uint8_t result);
    void OnResultNotice(uint8_t code);
    void OnReady(const std::string& queueName, const std::string& readyName);
    void OnMoveNotice(uint8_t flag);
    // The current queue becomes none and the state 0 (packet 0x090E and the
    // start of the login mode).
    void ClearCurrent();

    // ---- Replay snapshot ----
    // The current queue's id, the state, both names, the application
    // window's selected line and the waiting window's values.
    std::vector<uint8_t> WriteReplayChunk() const;
    // False, changing nothing, when the chunk is damaged.
    bool ReadReplayChunk(const std::vector<uint8_t>& bytes);
    void RestoreQueueName(const char* name);
    void RestoreReadyName(const char* name);

    ENTRY_QUEUE_INFO* GetCurrentQueue() const { return m_currentQueue; }
    void SetCurrentQueue(ENTRY_QUEUE_INFO* queue) { m_currentQueue = queue; }
    // 1 while applied (waiting in a queue), else 0.
    uint8_t GetState() const { return m_state; }
    // The queue and ready names the server named last, up to their first zero.
    std::string GetQueueName() const;
    std::string GetReadyName() const;

    // "[" + the current queue's title + "]" + `text`, shown as a chat line.
    void ShowChatLine(const char* text, uint32_t colour) const;

private:
    inline static CEntryQueueMgr* s_instance = nullptr;
    inline static QueueMap s_queueMap;

    // The name that the requests carry (see the class comment).
    const char* RequestName() const;

    char m_queueName[kNameSize] = {};
    char m_readyName[kNameSize] = {};
    ENTRY_QUEUE_INFO* m_currentQueue = nullptr;
    uint8_t m_state = 0;
};

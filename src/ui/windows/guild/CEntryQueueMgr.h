#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The entry queue of the battlegrounds: what the player applied to, the
// server's answers to applying and cancelling, the waiting and ready windows
// and their chat lines, boxes and sounds. The queue definitions of the data
// scripts are not read yet, so no queue becomes current: the chat lines
// carry an empty title.
class CEntryQueueMgr {
public:
    // Queue and ready names travel in 24-byte fields.
    static constexpr size_t kNameSize = 24;
    // The waiting, ready and battle queue windows.
    static constexpr int32_t kWaitingWnd = 209;
    static constexpr int32_t kReadyWnd = 210;
    static constexpr int32_t kBattleQueueWnd = 157;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CEntryQueueMgr* GetInstance() { return s_instance; }

    // The server's answers. Names are the packet's 24-byte fields (cut at
    // their first zero byte).
    void OnApplyResult(uint8_t result, const std::string& queueName);
    void OnQueueStatus(const std::string& queueName, int32_t waiting);
    void OnCancelResult(uint8_t result);
    void OnResultNotice(uint8_t code);
    void OnReady(const std::string& queueName, const std::string& readyName);
    void OnMoveNotice(uint8_t flag);
    // The current queue becomes none and the state 0.
    void ClearCurrent();

    // 1 while applied to a queue, else 0.
    uint8_t GetState() const { return m_state; }
    const std::string& GetQueueName() const { return m_queueName; }
    const std::string& GetReadyName() const { return m_readyName; }
    // The number the last queue status showed in the waiting window.
    int32_t GetWaitingCount() const { return m_waitingCount; }

private:
    inline static CEntryQueueMgr* s_instance = nullptr;

    uint8_t m_state = 0;
    std::string m_queueName;
    std::string m_readyName;
    int32_t m_waitingCount = 0;
};

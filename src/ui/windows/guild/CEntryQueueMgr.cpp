#include "ui/windows/guild/CEntryQueueMgr.h"

#include "framework/CSoundMgr.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint8_t kQueueApplied = 1;

constexpr uint8_t kApplyAccepted = 1;
// The refused applications and their boxes (9 and 10 cross over).
struct ApplyRefusal {
    uint8_t result;
    int32_t messageId;
};
constexpr ApplyRefusal kApplyRefusals[] = {
    {2, 2100}, {3, 2101}, {4, 2102}, {5, 2103},  {6, 2104},
    {7, 2105}, {8, 2106}, {9, 2108}, {10, 2107}, {15, 2109},
};
constexpr int32_t kMsgStrApplied = 2099;

constexpr uint8_t kCancelDone = 1;
constexpr uint8_t kCancelCodeA = 3;
constexpr uint8_t kCancelCodeB = 11;
constexpr uint8_t kCancelEnded = 14;
constexpr int32_t kMsgStrCancelDone = 2110;
constexpr int32_t kMsgStrCodeA = 2111;
constexpr int32_t kMsgStrCodeB = 2112;
constexpr int32_t kMsgStrCancelEnded = 2113;
constexpr int32_t kMsgStrCancelled = 2114;

constexpr int32_t kMsgStrReady = 2115;
constexpr uint8_t kMoveForward = 1;

// Chat line colours (0x00BBGGRR): red 255, green 99, blue 71; pure red.
constexpr uint32_t kQueueLineColour = 0x4763FF;
constexpr uint32_t kQueueCancelColour = 0x0000FF;

constexpr const char* kApplyWave = "se_btg_request.wav";
constexpr const char* kReadyWave = "se_btg_ready.wav";
constexpr const char* kForwardWave = "se_btg_forward.wav";

constexpr int32_t kQueueBoxWidth = 280;
constexpr int32_t kQueueBoxHeight = 120;

// "[" + the current queue's title + "]" + the message; no queue is current
// while the definitions are not read.
void QueueChatLine(int32_t messageId, uint32_t colour) {
    const std::string text = std::string("[]") + MsgStr(messageId);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(colour));
}

void QueueNoticeBox(int32_t messageId) {
    g_windowMgr.ModalMsgBox(MsgStr(messageId), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, kQueueBoxWidth,
                            kQueueBoxHeight);
}

void QueueSound(const char* wave) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->PlayWave(wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

std::string CutName(const std::string& name) { return name.substr(0, CEntryQueueMgr::kNameSize); }

}  // namespace

bool CEntryQueueMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CEntryQueueMgr();
    return true;
}

void CEntryQueueMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CEntryQueueMgr::OnApplyResult(uint8_t result, const std::string& queueName) {
    if (result == kApplyAccepted) {
        if (!g_windowMgr.DeleteWindow(kWaitingWnd)) g_windowMgr.MakeWindow(kWaitingWnd);
        m_queueName = CutName(queueName);
        QueueSound(kApplyWave);
        QueueChatLine(kMsgStrApplied, kQueueLineColour);
        m_state = kQueueApplied;
        return;
    }
    for (const ApplyRefusal& refusal : kApplyRefusals) {
        if (refusal.result == result) {
            QueueNoticeBox(refusal.messageId);
            return;
        }
    }
}

void CEntryQueueMgr::OnQueueStatus(const std::string& /*queueName*/, int32_t waiting) {
    m_state = kQueueApplied;
    m_waitingCount = waiting;
    if (!g_windowMgr.IsWindowOpen(kWaitingWnd)) g_windowMgr.MakeWindow(kWaitingWnd);
    g_windowMgr.DeleteWindow(kBattleQueueWnd);
}

void CEntryQueueMgr::OnCancelResult(uint8_t result) {
    switch (result) {
        case kCancelDone:
            QueueNoticeBox(kMsgStrCancelDone);
            g_windowMgr.DeleteWindow(kWaitingWnd);
            m_state = 0;
            break;
        case kCancelCodeA:
            QueueNoticeBox(kMsgStrCodeA);
            break;
        case kCancelCodeB:
            QueueNoticeBox(kMsgStrCodeB);
            break;
        case kCancelEnded:
            QueueNoticeBox(kMsgStrCancelEnded);
            g_windowMgr.DeleteWindow(kWaitingWnd);
            m_state = 0;
            break;
        default:
            break;
    }
    QueueChatLine(kMsgStrCancelled, kQueueCancelColour);
}

void CEntryQueueMgr::OnResultNotice(uint8_t code) {
    if (code == kCancelCodeA) QueueNoticeBox(kMsgStrCodeA);
    if (code == kCancelCodeB) QueueNoticeBox(kMsgStrCodeB);
}

// A second ready notice while the ready window is up only closes it.
void CEntryQueueMgr::OnReady(const std::string& queueName, const std::string& readyName) {
    m_queueName = CutName(queueName);
    m_readyName = CutName(readyName);
    if (g_windowMgr.DeleteWindow(kReadyWnd)) return;
    g_windowMgr.MakeWindow(kReadyWnd);
    QueueSound(kReadyWave);
    QueueChatLine(kMsgStrReady, kQueueLineColour);
}

void CEntryQueueMgr::OnMoveNotice(uint8_t flag) {
    if (flag == kMoveForward) QueueSound(kForwardWave);
}

void CEntryQueueMgr::ClearCurrent() { m_state = 0; }

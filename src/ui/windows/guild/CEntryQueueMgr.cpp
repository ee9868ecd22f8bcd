/*
 * Keeps the player's place in an entry queue in step with the server. The script declares the
 * queues into s_queueMap; the Send methods build requests, and the On methods take the answers,
 * updating m_state, the stored names, the windows, sounds and chat lines. m_currentQueue points
 * into the map and is null until a status names a known queue, so requests fall back to the stored
 * name. The replay methods write this state, with what the open windows show, to a chunk of
 * records and restore it from one.
 */
#include "ui/windows/guild/CEntryQueueMgr.h"

#include <algorithm>
#include <cstring>

#include "app/CClientState.h"
#include "framework/CSoundMgr.h"
#include "net/CMorConnection.h"
#include "net/ReplayRecords.h"
#include "platform/ByteStream.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/guild/UIEntryQueueStandByWnd.h"
#include "ui/windows/guild/UIEntryQueueWnd.h"

namespace {

// The value of m_state while an application stands; 0 means none.
constexpr uint8_t kQueueApplied = 1;

constexpr uint8_t kQueueApplyAccepted = 1;
// The refused applications and their boxes (9 and 10 cross over).
struct QueueApplyRefusal {
    uint8_t result;
    int32_t messageId;
};
// OnApplyResult searches this table by result. Result 9 shows message 2108 and 10 shows 2107; a
// result that is not listed, such as 11, shows nothing.
constexpr QueueApplyRefusal kQueueApplyRefusals[] = {
    {2, 2100}, {3, 2101}, {4, 2102}, {5, 2103},  {6, 2104},
    {7, 2105}, {8, 2106}, {9, 2108}, {10, 2107}, {15, 2109},
};
constexpr int32_t kQueueMsgApplied = 2099;

constexpr uint8_t kQueueCancelDone = 1;
constexpr uint8_t kQueueCodeA = 3;
constexpr uint8_t kQueueCodeB = 11;
constexpr uint8_t kQueueCancelEnded = 14;
constexpr int32_t kQueueMsgCancelDone = 2110;
constexpr int32_t kQueueMsgCodeA = 2111;
constexpr int32_t kQueueMsgCodeB = 2112;
constexpr int32_t kQueueMsgCancelEnded = 2113;
constexpr int32_t kQueueMsgCancelled = 2114;

constexpr int32_t kQueueMsgReady = 2115;
constexpr uint8_t kQueueMoveForward = 1;

// Chat line colours (0x00BBGGRR): red 255, green 99, blue 71; pure red.
constexpr uint32_t kQueueLineColour = 0x4763FF;
constexpr uint32_t kQueueCancelLineColour = 0x0000FF;

constexpr const char* kQueueApplyWave = "se_btg_request.wav";
constexpr const char* kQueueReadyWave = "se_btg_ready.wav";
constexpr const char* kQueueForwardWave = "se_btg_forward.wav";

constexpr int32_t kQueueBoxWidth = 280;
constexpr int32_t kQueueBoxHeight = 120;

constexpr const char* kQueueReadListFunction = "ReadEntryQueueList";

// The snapshot chunk's records.
constexpr uint16_t kQueueRecordBegin = 17000;
constexpr uint16_t kQueueRecordEnd = 17001;
constexpr uint16_t kQueueRecordCurrentId = 17010;
constexpr uint16_t kQueueRecordState = 17011;
constexpr uint16_t kQueueRecordQueueName = 17012;
constexpr uint16_t kQueueRecordReadyName = 17013;
constexpr uint16_t kQueueRecordSelectedLine = 17014;
constexpr uint16_t kQueueRecordWaitingName = 17015;
constexpr uint16_t kQueueRecordWaitingTotal = 17016;
constexpr uint16_t kQueueRecordWaitingNumber = 17017;

void QueueNoticeBox(int32_t messageId) {
    g_windowMgr.ModalMsgBox(MsgStr(messageId), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, kQueueBoxWidth,
                            kQueueBoxHeight);
}

void QueuePlaySound(const char* wave) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->PlayWave(wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// Copies at most the field's size; the bytes behind the text are zero.
void QueueStoreName(char (&field)[CEntryQueueMgr::kNameSize], const char* text, size_t length) {
    std::memset(field, 0, sizeof(field));
    // A text as long as the field or longer leaves no terminating zero, so readers of the field
    // must bound their length, as QueueFieldText does.
    std::memcpy(field, text, std::min(length, sizeof(field)));
}

// A name in its 24-byte field: at most 23 bytes of it, zero behind them.
void QueueAppendRequestName(platform::ByteWriter& writer, const char* name) {
    // Stopping at 23 bytes keeps a zero at the end of the sent field even when the stored name
    // fills all its bytes.
    const size_t length = strnlen(name, CEntryQueueMgr::kNameSize - 1);
    for (size_t i = 0; i < CEntryQueueMgr::kNameSize; ++i)
        writer.U8(i < length ? static_cast<uint8_t>(name[i]) : 0);
}

// Sent at the length that the packet-length table gives the id.
void QueueSendRequest(uint16_t packetId, const std::vector<uint8_t>& bytes) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    // A length of zero or less means that the packet cannot be sized, and nothing is sent.
    const int32_t length = connection->GetPacketSize(packetId);
    if (length <= 0) return;
    std::vector<uint8_t> packet(static_cast<size_t>(length), 0);
    // The packet starts zeroed, so a shorter request is padded and a longer one is cut. A 26 byte
    // request with a table length of 30 would end in four zero bytes.
    std::copy_n(bytes.begin(), std::min(bytes.size(), packet.size()), packet.begin());
    connection->Send(length, packet.data());
}

std::string QueueFieldText(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

uint32_t QueuePayloadU32(const ReplayRecord& record) { return ReplayPayloadOver(0, record, 4); }

std::string QueuePayloadText(const ReplayRecord& record) {
    return std::string(reinterpret_cast<const char*>(record.payload), record.size);
}

// What a snapshot chunk holds, read in full before anything changes.
struct QueueSnapshot {
    bool hasCurrent = false;
    uint32_t currentId = 0;
    uint8_t state = 0;
    std::string queueName;
    std::string readyName;
    bool hasSelectedLine = false;
    int32_t selectedLine = -1;
    bool hasWaiting = false;
    std::string waitingName;
    int32_t waitingTotal = 0;
    int32_t waitingNumber = 0;
};

// Succeeds only for a chunk that opens with the begin record and reaches the end record. On
// failure the snapshot may be partly filled, so the caller must drop it.
bool QueueParseSnapshot(const std::vector<uint8_t>& bytes, QueueSnapshot& snapshot) {
    platform::ByteReader reader(bytes.data(), bytes.size());
    ReplayRecord record;
    if (!ReadReplayRecord(reader, record) || record.id != kQueueRecordBegin) return false;
    while (ReadReplayRecord(reader, record)) {
        switch (record.id) {
            case kQueueRecordEnd:
                // Whatever follows the end record is not read.
                return true;
            case kQueueRecordCurrentId:
                snapshot.hasCurrent = true;
                snapshot.currentId = QueuePayloadU32(record);
                break;
            case kQueueRecordState:
                snapshot.state = static_cast<uint8_t>(QueuePayloadU32(record));
                break;
            case kQueueRecordQueueName:
                snapshot.queueName = QueuePayloadText(record);
                break;
            case kQueueRecordReadyName:
                snapshot.readyName = QueuePayloadText(record);
                break;
            case kQueueRecordSelectedLine:
                snapshot.hasSelectedLine = true;
                snapshot.selectedLine = static_cast<int32_t>(QueuePayloadU32(record));
                break;
            case kQueueRecordWaitingName:
                snapshot.hasWaiting = true;
                snapshot.waitingName = QueuePayloadText(record);
                break;
            case kQueueRecordWaitingTotal:
                snapshot.waitingTotal = static_cast<int32_t>(QueuePayloadU32(record));
                break;
            case kQueueRecordWaitingNumber:
                snapshot.waitingNumber = static_cast<int32_t>(QueuePayloadU32(record));
                break;
            default:
                break;  // a record of a later version: skipped
        }
    }
    return false;  // the end marker is missing
}

}  // namespace

bool CEntryQueueMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    // s_instance is set only after the constructor returns, so it is still null while the script's
    // list function runs. Declaring queues works all the same, because AddEntryQueue needs nothing
    // but the map.
    s_instance = new CEntryQueueMgr();
    return true;
}

void CEntryQueueMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CEntryQueueMgr::AddEntryQueue(const ENTRY_QUEUE_INFO& info) {
    // The first declaration of an id wins; a later one with the same id is refused and changes
    // nothing.
    if (s_queueMap.count(info.id) != 0) return false;
    s_queueMap.emplace(info.id, std::make_unique<ENTRY_QUEUE_INFO>(info));
    return true;
}

ENTRY_QUEUE_INFO* CEntryQueueMgr::FindQueue(uint32_t id) {
    // The returned pointer belongs to the map and stays valid until the entry is removed, which
    // the destructor does.
    const auto found = s_queueMap.find(id);
    return found != s_queueMap.end() ? found->second.get() : nullptr;
}

// The script declares its queues through AddEntryQueue.
CEntryQueueMgr::CEntryQueueMgr() {
    CLuaBridge* lua = GetClientState().m_luaState;
    // A script without the function simply declares no queues.
    if (lua != nullptr && lua->IsFunction(kQueueReadListFunction)) lua->CallFunc(kQueueReadListFunction, "");
}

// The map is shared and would outlive the manager. Clearing it lets the next manager declare the
// same ids again without AddEntryQueue refusing them as duplicates.
CEntryQueueMgr::~CEntryQueueMgr() { s_queueMap.clear(); }

// ---- Requests ----

const char* CEntryQueueMgr::RequestName() const {
    // The script's name for the current queue comes first; the name last received from the server
    // serves while no queue is current.
    if (m_currentQueue != nullptr) return m_currentQueue->name;
    return m_queueName;
}

// The packet holds the id, the kind and the name: 2 + 2 + 24 = 28 bytes. The state does not change
// here but when OnApplyResult brings the answer.
void CEntryQueueMgr::SendApply(uint16_t kind, const char* name) {
    if (name == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(kApplyPacket);
    writer.U16(kind);
    QueueAppendRequestName(writer, name);
    QueueSendRequest(kApplyPacket, writer.Bytes());
}

// Only asks: the state, the waiting window and the current queue stay until OnCancelResult.
void CEntryQueueMgr::SendCancel() {
    platform::ByteWriter writer;
    writer.U16(kCancelPacket);
    QueueAppendRequestName(writer, RequestName());
    QueueSendRequest(kCancelPacket, writer.Bytes());
}

void CEntryQueueMgr::SendReadyAnswer(uint8_t answer) {
    // Declining ends the application at once, without waiting for the server; other answers leave
    // the state alone.
    if (answer == kAnswerDecline) m_state = 0;
    platform::ByteWriter writer;
    writer.U16(kReadyAnswerPacket);
    writer.U8(answer);
    // The queue's name goes before the ready name, after the id and the answer byte: 2 + 1 + 24 +
    // 24 = 51 bytes.
    QueueAppendRequestName(writer, RequestName());
    QueueAppendRequestName(writer, m_readyName);
    QueueSendRequest(kReadyAnswerPacket, writer.Bytes());
}

void CEntryQueueMgr::SendQueueRequest() {
    platform::ByteWriter writer;
    writer.U16(kQueueRequestPacket);
    QueueAppendRequestName(writer, RequestName());
    QueueSendRequest(kQueueRequestPacket, writer.Bytes());
}

// ---- The server's answers ----

void CEntryQueueMgr::ShowChatLine(const char* text, uint32_t colour) const {
    const std::string line =
        std::string("[") + (m_currentQueue != nullptr ? m_currentQueue->title : "") + "]" + text;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), static_cast<intptr_t>(colour));
}

void CEntryQueueMgr::OnApplyResult(uint8_t result, const std::string& queueName) {
    if (result == kQueueApplyAccepted) {
        // The accepted result toggles the waiting window: one that is open is closed, otherwise it
        // is made.
        if (!g_windowMgr.DeleteWindow(kWaitingWnd)) g_windowMgr.MakeWindow(kWaitingWnd);
        // SendCancel and the other requests use this name until OnQueueStatus finds the current
        // queue.
        QueueStoreName(m_queueName, queueName.data(), queueName.size());
        QueuePlaySound(kQueueApplyWave);
        ShowChatLine(MsgStr(kQueueMsgApplied), kQueueLineColour);
        m_state = kQueueApplied;
        return;
    }
    for (const QueueApplyRefusal& refusal : kQueueApplyRefusals) {
        if (refusal.result == result) {
            QueueNoticeBox(refusal.messageId);
            return;
        }
    }
}

void CEntryQueueMgr::OnQueueStatus(const std::string& queueName, int32_t number) {
    m_state = kQueueApplied;
    UIWindow* waiting = g_windowMgr.GetWindow(kWaitingWnd);
    if (waiting == nullptr) waiting = g_windowMgr.MakeWindow(kWaitingWnd);
    // The queue is looked up by name only while none is current; OnCancelResult and ClearCurrent
    // reset it so that the next status searches again. A name that the script did not declare
    // leaves it null.
    if (m_currentQueue == nullptr) {
        for (const auto& [id, queue] : s_queueMap) {
            if (queueName == queue->name) {
                m_currentQueue = queue.get();
                break;
            }
        }
    }
    // The cast also gives null when the window could not be made, and then the figures are
    // skipped.
    auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(waiting);
    if (standBy != nullptr && m_currentQueue != nullptr) {
        // The total is the sum of both counts of the queue: a memberLimit of 10 and a secondCount
        // of 10 show 20.
        standBy->SetQueue(queueName, m_currentQueue->memberLimit + m_currentQueue->secondCount, number);
    }
    g_windowMgr.DeleteWindow(kApplyWnd);
}

// Results 1 and 14 end the application: the waiting window goes and the state returns to 0. Codes
// 3 and 11 only show their box and leave both as they are.
void CEntryQueueMgr::OnCancelResult(uint8_t result) {
    switch (result) {
        case kQueueCancelDone:
            QueueNoticeBox(kQueueMsgCancelDone);
            g_windowMgr.DeleteWindow(kWaitingWnd);
            m_state = 0;
            break;
        case kQueueCodeA:
            QueueNoticeBox(kQueueMsgCodeA);
            break;
        case kQueueCodeB:
            QueueNoticeBox(kQueueMsgCodeB);
            break;
        case kQueueCancelEnded:
            QueueNoticeBox(kQueueMsgCancelEnded);
            g_windowMgr.DeleteWindow(kWaitingWnd);
            m_state = 0;
            break;
        default:
            break;
    }
    // The chat line and the reset follow every result, even an unlisted one. The line must come
    // first, since ShowChatLine takes the title from m_currentQueue.
    ShowChatLine(MsgStr(kQueueMsgCancelled), kQueueCancelLineColour);
    m_currentQueue = nullptr;
}

// Shows the same boxes as OnCancelResult for codes 3 and 11, but touches neither the state nor the
// windows.
void CEntryQueueMgr::OnResultNotice(uint8_t code) {
    if (code == kQueueCodeA) QueueNoticeBox(kQueueMsgCodeA);
    if (code == kQueueCodeB) QueueNoticeBox(kQueueMsgCodeB);
}

// A second ready notice while the ready window is up only closes it.
void CEntryQueueMgr::OnReady(const std::string& queueName, const std::string& readyName) {
    // Both names are stored before the early return below, so a repeated notice still updates what
    // SendReadyAnswer will send.
    QueueStoreName(m_queueName, queueName.data(), queueName.size());
    QueueStoreName(m_readyName, readyName.data(), readyName.size());
    if (g_windowMgr.DeleteWindow(kReadyWnd)) return;
    g_windowMgr.MakeWindow(kReadyWnd);
    QueuePlaySound(kQueueReadyWave);
    ShowChatLine(MsgStr(kQueueMsgReady), kQueueLineColour);
}

void CEntryQueueMgr::OnMoveNotice(uint8_t flag) {
    if (flag == kQueueMoveForward) QueuePlaySound(kQueueForwardWave);
}

void CEntryQueueMgr::ClearCurrent() {
    // The stored names stay, so RequestName then gives m_queueName.
    m_currentQueue = nullptr;
    m_state = 0;
}

std::string CEntryQueueMgr::GetQueueName() const { return QueueFieldText(m_queueName, kNameSize); }
std::string CEntryQueueMgr::GetReadyName() const { return QueueFieldText(m_readyName, kNameSize); }

// ---- Replay snapshot ----

std::vector<uint8_t> CEntryQueueMgr::WriteReplayChunk() const {
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kQueueRecordBegin);
    if (m_currentQueue != nullptr) WriteReplayValue(writer, kQueueRecordCurrentId, m_currentQueue->id, 4);
    WriteReplayValue(writer, kQueueRecordState, m_state, 1);
    if (m_queueName[0] != '\0') WriteReplayText(writer, kQueueRecordQueueName, GetQueueName());
    if (m_readyName[0] != '\0') WriteReplayText(writer, kQueueRecordReadyName, GetReadyName());
    if (auto* window = dynamic_cast<UIEntryQueueWnd*>(g_windowMgr.GetWindow(kApplyWnd))) {
        // The line goes through an unsigned value: -1 is written as 0xFFFFFFFF, and the reader's
        // cast back to int32_t turns it into -1 again.
        WriteReplayValue(writer, kQueueRecordSelectedLine, static_cast<uint32_t>(window->GetSelectedQueue()),
                         4);
    }
    if (auto* waiting = dynamic_cast<UIEntryQueueStandByWnd*>(g_windowMgr.GetWindow(kWaitingWnd))) {
        WriteReplayText(writer, kQueueRecordWaitingName, waiting->GetQueueName());
        WriteReplayValue(writer, kQueueRecordWaitingTotal, static_cast<uint32_t>(waiting->GetTotal()), 4);
        WriteReplayValue(writer, kQueueRecordWaitingNumber,
                         static_cast<uint32_t>(waiting->GetWaitingNumber()), 4);
    }
    WriteReplayMarker(writer, kQueueRecordEnd);
    // The buffer is moved out instead of copied, as the writer is not used again.
    return std::move(writer.Bytes());
}

bool CEntryQueueMgr::ReadReplayChunk(const std::vector<uint8_t>& bytes) {
    QueueSnapshot snapshot;
    // The whole chunk is parsed before the first change, so a chunk that is cut short returns
    // false and leaves the manager as it was.
    if (!QueueParseSnapshot(bytes, snapshot)) return false;
    // Only the id is stored, so the pointer is found anew in this run's map; an id that is not
    // declared gives null.
    m_currentQueue = snapshot.hasCurrent ? FindQueue(snapshot.currentId) : nullptr;
    m_state = snapshot.state;
    // RestoreQueueName copies exactly kNameSize bytes, more than a short text holds. The zeroed
    // buffer supplies the rest, and a longer text is cut.
    char queueName[kNameSize] = {};
    std::memcpy(queueName, snapshot.queueName.data(), std::min(snapshot.queueName.size(), kNameSize));
    RestoreQueueName(queueName);
    char readyName[kNameSize] = {};
    std::memcpy(readyName, snapshot.readyName.data(), std::min(snapshot.readyName.size(), kNameSize));
    RestoreReadyName(readyName);
    if (snapshot.hasSelectedLine) {
        // Restoring does not open windows: the selected line, like the waiting figures below, is
        // applied only to a window that is already there.
        if (UIWindow* window = g_windowMgr.GetWindow(kApplyWnd)) {
            window->SendMsg(nullptr, UIEntryQueueWnd::kMsgShowLine, 0, snapshot.selectedLine);
        }
    }
    if (snapshot.hasWaiting) {
        if (auto* waiting = dynamic_cast<UIEntryQueueStandByWnd*>(g_windowMgr.GetWindow(kWaitingWnd))) {
            waiting->SetQueue(snapshot.waitingName, snapshot.waitingTotal, snapshot.waitingNumber);
        }
    }
    return true;
}

// The caller must pass at least kNameSize readable bytes, since the copy does not stop at a zero.
void CEntryQueueMgr::RestoreQueueName(const char* name) { std::memcpy(m_queueName, name, kNameSize); }
void CEntryQueueMgr::RestoreReadyName(const char* name) { std::memcpy(m_readyName, name, kNameSize); }

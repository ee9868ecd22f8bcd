// The entry queue's answers: each packet is read here and handed to the
// entry queue manager.

#include <cstddef>
#include <cstdint>
#include <string>

#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

namespace {

// Turns the entry queue's packets into calls on CEntryQueueMgr, with a table that ties each packet
// id to its CGameMode handler. Every handler first builds a reader for its packet's fixed length
// and counts the packet as dropped if that fails. Fields are then read in packet order and passed
// on if the manager exists; without a manager the packet has no effect and is not counted as
// dropped. One handler only checks the length. The handlers keep no queue state of their own.
constexpr PacketHandlerEntry kEntryQueuePacketHandlers[] = {
    {0x08D8, &CGameMode::OnEntryQueueApplyResult},  {0x08D9, &CGameMode::OnEntryQueueStatus},
    {0x08DB, &CGameMode::OnEntryQueueCancelResult}, {0x08DC, &CGameMode::OnEntryQueueIgnored},
    {0x08DE, &CGameMode::OnEntryQueueResultNotice}, {0x08DF, &CGameMode::OnEntryQueueReady},
    {0x08E1, &CGameMode::OnEntryQueueMoveNotice},   {0x090E, &CGameMode::OnEntryQueueClear},
};

// The lengths include the two-byte packet id: here 2 for the id, 1 for the result and 24 left for
// the name make 27.
constexpr size_t kEntryQueueApplyResultLength = 27;
constexpr size_t kEntryQueueStatusLength = 30;
constexpr size_t kEntryQueueCancelResultLength = 27;
constexpr size_t kEntryQueueIgnoredLength = 26;
constexpr size_t kEntryQueueResultNoticeLength = 27;
// After the id, 48 bytes remain for two names of equal width.
constexpr size_t kEntryQueueReadyLength = 50;
constexpr size_t kEntryQueueMoveNoticeLength = 51;
constexpr size_t kEntryQueueClearLength = 2;

}  // namespace

PacketHandlerList EntryQueuePacketHandlers() { return kEntryQueuePacketHandlers; }

void CGameMode::OnEntryQueueApplyResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kEntryQueueApplyResultLength);
    if (!reader) return CountDroppedPacket();
    // The fields go into locals first because each read moves the reader on, and C++ does not fix
    // the order in which a call's arguments are evaluated.
    const uint8_t result = reader->U8();
    const std::string queueName = reader->Text(CEntryQueueMgr::kNameSize);
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->OnApplyResult(result, queueName);
}

void CGameMode::OnEntryQueueStatus(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kEntryQueueStatusLength);
    if (!reader) return CountDroppedPacket();
    const std::string queueName = reader->Text(CEntryQueueMgr::kNameSize);
    const int32_t waiting = reader->I32();
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->OnQueueStatus(queueName, waiting);
}

void CGameMode::OnEntryQueueCancelResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kEntryQueueCancelResultLength);
    if (!reader) return CountDroppedPacket();
    // Uses just the byte after the id; the 24 bytes behind it count towards the length but are not
    // read.
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->OnCancelResult(reader->U8());
}

// Accepts the packet without acting on it, so a well-formed one is not counted as dropped.
void CGameMode::OnEntryQueueIgnored(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kEntryQueueIgnoredLength)) CountDroppedPacket();
}

void CGameMode::OnEntryQueueResultNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kEntryQueueResultNoticeLength);
    if (!reader) return CountDroppedPacket();
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->OnResultNotice(reader->U8());
}

void CGameMode::OnEntryQueueReady(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kEntryQueueReadyLength);
    if (!reader) return CountDroppedPacket();
    const std::string queueName = reader->Text(CEntryQueueMgr::kNameSize);
    const std::string readyName = reader->Text(CEntryQueueMgr::kNameSize);
    // Both arguments are strings, so the compiler would not notice them swapped: the queue's name
    // comes first, as in the packet.
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->OnReady(queueName, readyName);
}

void CGameMode::OnEntryQueueMoveNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kEntryQueueMoveNoticeLength);
    if (!reader) return CountDroppedPacket();
    // Of the 49 bytes after the id only the first is read.
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->OnMoveNotice(reader->U8());
}

void CGameMode::OnEntryQueueClear(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kEntryQueueClearLength)) return CountDroppedPacket();
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->ClearCurrent();
}

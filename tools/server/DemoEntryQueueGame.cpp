/*
 * Lets players wait in battle queues and calls them into a battle once enough have applied.
 * OnRequest reads the packets and hands them to Apply, Cancel or Answer. Apply adds the player to
 * m_applicants and, through CallInWhenFull, moves the first players of a full queue into an entry
 * of m_battles. Answer then gathers their replies: when all accept, the battle begins and its
 * entry goes away, while one refusal dissolves it and puts the others back in the queue.
 */
#include "server/DemoEntryQueueGame.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/ByteStream.h"

namespace demo_server {

namespace {

// Requests.
constexpr uint16_t kQueueApplyRequest = 0x08D7;
constexpr uint16_t kQueueCancelRequest = 0x08DA;
constexpr uint16_t kQueueReadyAnswer = 0x08E0;
constexpr uint16_t kEntryQueueRequest = 0x090A;
// Answers.
constexpr uint16_t kQueueApplyResult = 0x08D8;
constexpr uint16_t kEntryQueueStatus = 0x08D9;
constexpr uint16_t kQueueCancelResult = 0x08DB;
constexpr uint16_t kQueueReadyNotice = 0x08DF;
constexpr uint16_t kQueueMoveNotice = 0x08E1;
constexpr uint16_t kQueueEntryOver = 0x090E;

// Includes the closing zero when written, so a sent name has at most 23 characters.
constexpr size_t kQueueNameSize = 24;
// The name starts at offset 4 here: 4 + 24 = 28.
constexpr size_t kQueueApplyLength = 28;
constexpr size_t kQueueCancelLength = 26;
// The battle name is the last field read, at offset 27: 27 + 24 = 51.
constexpr size_t kQueueReadyAnswerLength = 51;
constexpr size_t kEntryQueueRequestLength = 26;

constexpr uint8_t kQueueApplyAccepted = 1;
constexpr uint8_t kQueueApplyNoSuchQueue = 2;
constexpr uint8_t kQueueApplyAlreadyWaiting = 3;
constexpr uint8_t kQueueCancelDone = 1;
constexpr uint8_t kQueueCancelNotWaiting = 3;
constexpr uint8_t kQueueAnswerAccept = 1;
constexpr uint8_t kQueueMoveForward = 1;

// Little-endian, without a bounds check: the caller must know that two bytes exist at `offset`.
uint16_t QueueU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// A name field: its bytes up to the first zero.
std::string QueueNameAt(const std::vector<uint8_t>& bytes, size_t offset) {
    // The search for the zero stops after 24 bytes, so a field without one gives a 24-character
    // name. The whole field must lie within the packet, which OnRequest ensures by its length
    // checks.
    const auto* start = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(start, strnlen(start, kQueueNameSize));
}

void WriteQueueName(platform::ByteWriter& writer, const std::string& name) {
    // Writes exactly 24 bytes, the last of them zero: a shorter name is padded with zeros, and one
    // of 30 characters keeps its first 23.
    for (size_t i = 0; i < kQueueNameSize; ++i)
        writer.U8(i + 1 < kQueueNameSize && i < name.size() ? name[i] : 0);
}

std::vector<uint8_t> QueueApplyResult(uint8_t result, const std::string& queueName) {
    platform::ByteWriter writer;
    writer.U16(kQueueApplyResult);
    writer.U8(result);
    WriteQueueName(writer, queueName);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> QueueCancelResult(uint8_t result) {
    platform::ByteWriter writer;
    writer.U16(kQueueCancelResult);
    writer.U8(result);
    // The name field is left blank but must be present to keep the packet's length at 2 + 1 + 24 =
    // 27 bytes.
    writer.Zeros(kQueueNameSize);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> QueueEntryOver() {
    platform::ByteWriter writer;
    writer.U16(kQueueEntryOver);
    return std::move(writer.Bytes());
}

}  // namespace

const std::vector<DemoBattleQueue>& DemoBattleQueues() {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<DemoBattleQueue> queues = {{"duel_arena", 2}, {"meadow_skirmish", 4}};
    return queues;
}

DemoEntryQueueGame::DemoEntryQueueGame(testkit::LoginTestServer& server, std::vector<DemoBattleQueue> queues,
                                       LogLine log)
    : m_server(server), m_queues(std::move(queues)), m_log(std::move(log)) {}

// A player who comes back to the map (a new login) starts outside every queue.
void DemoEntryQueueGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) { Leave(accountId); }

void DemoEntryQueueGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet,
                                   const Reply& reply) {
    if (packet.size() < 2) return;
    // Requests from an account that is not on a map are dropped without an answer.
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (QueueU16At(packet, 0)) {
        case kQueueApplyRequest:
            if (packet.size() >= kQueueApplyLength) Apply(*player, QueueNameAt(packet, 4), reply);
            return;
        case kQueueCancelRequest:
            if (packet.size() >= kQueueCancelLength) Cancel(*player, QueueNameAt(packet, 2), reply);
            return;
        case kQueueReadyAnswer:
            if (packet.size() >= kQueueReadyAnswerLength) Answer(*player, packet[2], QueueNameAt(packet, 27));
            return;
        case kEntryQueueRequest:
            if (packet.size() < kEntryQueueRequestLength) return;
            // Goes by the queue the player really waits in; the name field of the request is not
            // read.
            if (const std::string queueName = QueueOf(accountId); !queueName.empty()) {
                SendStatusTo(accountId, queueName);
            } else {
                reply(QueueEntryOver());
            }
            return;
        default:
            return;
    }
}

// Returns a copy and, unlike m_applicants[...], adds no entry for a name it does not know.
std::vector<uint32_t> DemoEntryQueueGame::Applicants(const std::string& queueName) const {
    const auto found = m_applicants.find(queueName);
    return found != m_applicants.end() ? found->second : std::vector<uint32_t>();
}

void DemoEntryQueueGame::Apply(const MapPlayer& player, const std::string& queueName, const Reply& reply) {
    const DemoBattleQueue* queue = FindQueue(queueName);
    if (queue == nullptr) {
        m_log(player.characterName + " applies to the unknown queue \"" + queueName + "\"");
        return reply(QueueApplyResult(kQueueApplyNoSuchQueue, queueName));
    }
    // A player waits in one queue at a time, which lets QueueOf stop at the first match.
    if (!QueueOf(player.accountId).empty()) {
        m_log(player.characterName + " applies to \"" + queueName + "\" while waiting already");
        return reply(QueueApplyResult(kQueueApplyAlreadyWaiting, queueName));
    }
    std::vector<uint32_t>& applicants = m_applicants[queueName];
    applicants.push_back(player.accountId);
    // Sent first, so that the applicant learns of being accepted before the status and a possible
    // call to battle arrive.
    reply(QueueApplyResult(kQueueApplyAccepted, queueName));
    m_log(player.characterName + " joins the queue \"" + queueName + "\" (" +
          std::to_string(applicants.size()) + "/" + std::to_string(queue->playersNeeded) + ")");
    // Must come before the call-in, which takes players off the list: the second applicant for
    // "duel_arena" makes both players see a count of 2 before they are called.
    SendStatusToAll(queueName);
    CallInWhenFull(queueName);
}

void DemoEntryQueueGame::Cancel(const MapPlayer& player, const std::string& queueName, const Reply& reply) {
    // A name nobody has applied to gives an empty list, so it ends in the same "not waiting"
    // answer as a queue the player is not in.
    std::vector<uint32_t>& applicants = m_applicants[queueName];
    const auto found = std::find(applicants.begin(), applicants.end(), player.accountId);
    if (found == applicants.end()) return reply(QueueCancelResult(kQueueCancelNotWaiting));
    applicants.erase(found);
    reply(QueueCancelResult(kQueueCancelDone));
    m_log(player.characterName + " leaves the queue \"" + queueName + "\"");
    // The leaver is already off the list, so only those still waiting get the new count.
    SendStatusToAll(queueName);
}

void DemoEntryQueueGame::Answer(const MapPlayer& player, uint8_t answer, const std::string& battleName) {
    const auto found = m_battles.find(battleName);
    if (found == m_battles.end()) return;
    Battle& battle = found->second;
    // Only players called to this battle may answer for it; others are ignored.
    if (std::find(battle.players.begin(), battle.players.end(), player.accountId) == battle.players.end())
        return;
    if (answer != kQueueAnswerAccept) {
        m_log(player.characterName + " refuses the battle \"" + battleName + "\"");
        // Copied because `battle` refers into the map entry that the next line destroys.
        const Battle dissolved = battle;
        m_battles.erase(found);
        for (const uint32_t other : dissolved.players) {
            if (other == player.accountId) continue;
            // The others go to the back of the queue, behind those who applied in the meantime;
            // the one who refused is left out.
            m_applicants[dissolved.queueName].push_back(other);
        }
        SendStatusToAll(dissolved.queueName);
        return;
    }
    // A repeated acceptance must not count twice, since the start below depends on comparing the
    // two list sizes: in a battle of 2, one player accepting twice would otherwise begin it.
    if (std::find(battle.accepted.begin(), battle.accepted.end(), player.accountId) != battle.accepted.end())
        return;
    battle.accepted.push_back(player.accountId);
    m_log(player.characterName + " accepts the battle \"" + battleName + "\"");
    if (battle.accepted.size() < battle.players.size()) return;
    platform::ByteWriter move;
    move.U16(kQueueMoveNotice);
    move.U8(kQueueMoveForward);
    // Brings the packet to 2 + 1 + 48 = 51 bytes.
    move.Zeros(48);
    for (const uint32_t accountId : battle.players) {
        m_server.SendToMapPlayer(accountId, move.Bytes());
        m_server.SendToMapPlayer(accountId, QueueEntryOver());
    }
    m_log("the battle \"" + battleName + "\" begins with " + std::to_string(battle.players.size()) +
          " player(s)");
    // Comes last, because `battle` is in use up to the log line above.
    m_battles.erase(battleName);
}

void DemoEntryQueueGame::SendStatusTo(uint32_t accountId, const std::string& queueName) {
    platform::ByteWriter writer;
    writer.U16(kEntryQueueStatus);
    WriteQueueName(writer, queueName);
    // The count is read at sending time, so changes to the list must be made before the status
    // goes out.
    writer.U32(static_cast<uint32_t>(Applicants(queueName).size()));
    m_server.SendToMapPlayer(accountId, writer.Bytes());
}

void DemoEntryQueueGame::SendStatusToAll(const std::string& queueName) {
    // Loops over the copy that Applicants returns, not over the stored list.
    for (const uint32_t accountId : Applicants(queueName)) SendStatusTo(accountId, queueName);
}

// The first players of a full queue are called in together.
void DemoEntryQueueGame::CallInWhenFull(const std::string& queueName) {
    const DemoBattleQueue* queue = FindQueue(queueName);
    std::vector<uint32_t>& applicants = m_applicants[queueName];
    if (queue == nullptr || static_cast<int32_t>(applicants.size()) < queue->playersNeeded) return;
    Battle battle;
    battle.queueName = queueName;
    // Copied before they are erased, in order of application: with 2 needed and applicants 7, 9
    // and 12, players 7 and 9 are called and 12 moves to the front.
    battle.players.assign(applicants.begin(), applicants.begin() + queue->playersNeeded);
    applicants.erase(applicants.begin(), applicants.begin() + queue->playersNeeded);
    // The counter is shared by all queues, so each battle gets its own name, such as
    // "duel_arena#1". Clients send the name back and Answer looks it up exactly, so queue name,
    // "#" and number must fit in 23 characters; "meadow_skirmish#1" takes 17.
    const std::string battleName = queueName + "#" + std::to_string(++m_battleCount);
    platform::ByteWriter notice;
    notice.U16(kQueueReadyNotice);
    WriteQueueName(notice, queueName);
    WriteQueueName(notice, battleName);
    std::string names;
    for (const uint32_t accountId : battle.players) {
        m_server.SendToMapPlayer(accountId, notice.Bytes());
        names += (names.empty() ? "" : ", ") + NameOf(accountId);
    }
    // Moved only now, since the loop above still reads its players.
    m_battles[battleName] = std::move(battle);
    m_log("the queue \"" + queueName + "\" calls " + names + " to the battle \"" + battleName + "\"");
}

void DemoEntryQueueGame::Leave(uint32_t accountId) {
    for (auto& [name, applicants] : m_applicants) {
        // std::remove shifts the remaining ids forward in their order, so nobody else loses a
        // place in the queue.
        applicants.erase(std::remove(applicants.begin(), applicants.end(), accountId), applicants.end());
    }
}

const DemoBattleQueue* DemoEntryQueueGame::FindQueue(const std::string& name) const {
    for (const DemoBattleQueue& queue : m_queues) {
        if (queue.name == name) return &queue;
    }
    return nullptr;
}

// An empty result means that the player waits nowhere; callers test for exactly that.
std::string DemoEntryQueueGame::QueueOf(uint32_t accountId) const {
    for (const auto& [name, applicants] : m_applicants) {
        if (std::find(applicants.begin(), applicants.end(), accountId) != applicants.end()) return name;
    }
    return {};
}

std::string DemoEntryQueueGame::NameOf(uint32_t accountId) const {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    // A player who is no longer on a map appears in the log by account number.
    return player ? player->characterName : std::to_string(accountId);
}

}  // namespace demo_server

/*
 * Runs hunt quests: an NPC hands out a task, kills are counted, and a later talk pays the reward.
 * The state is m_counts, kept by character name and then quest id: no entry means not taken, a
 * count below the required one means hunting, and a full count means ready to hand in. OnRequest
 * turns an NPC contact into Talk, which adds or erases the entry, and OnMonsterKilled raises the
 * count. OnMapLoaded sends the held quests again at each map entry, so the client's list follows
 * the server's.
 */
#include "server/DemoQuestGame.h"

#include <algorithm>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoItemGame.h"

namespace demo_server {

namespace {

constexpr uint16_t kContactNpc = 0x0090;

constexpr uint16_t kSayText = 0x00B4;
constexpr uint16_t kSayClose = 0x00B6;
constexpr uint16_t kQuestList = 0x09F8;
constexpr uint16_t kQuestAdd = 0x09F9;
constexpr uint16_t kHuntProgress = 0x09FA;
constexpr uint16_t kQuestDelete = 0x02B4;

// The three objective slots of the quest-added packet; a quest here uses the
// first.
constexpr size_t kObjectiveSlots = 3;
// The 18 bytes of WriteObjective plus the 24 of the monster name. A change to either must be made
// here too, or the empty slots no longer match the filled one.
constexpr size_t kObjectiveSize = 42;
constexpr size_t kMonsterNameSize = 24;
constexpr uint8_t kActive = 1;

// Writes exactly `size` bytes: longer text is cut and shorter text is filled with zeros, so the
// fields after it keep their offsets.
void WriteFixedText(platform::ByteWriter& writer, const std::string& text, size_t size) {
    for (size_t at = 0; at < size; ++at) writer.U8(at < text.size() ? static_cast<uint8_t>(text[at]) : 0);
}

// A packet of variable length: its length into bytes 2 and 3.
std::vector<uint8_t> WithLength(platform::ByteWriter& writer) {
    // The length counts the whole packet, id and length field included. Callers must have written
    // a two-byte placeholder right after the id, or this overwrites other data.
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> SayPacket(uint32_t npcId, const std::string& text) {
    platform::ByteWriter writer;
    writer.U16(kSayText);
    writer.U16(0);
    writer.U32(npcId);
    // No closing zero is written; the packet length marks the end of the text. "[Hunter]" gives 8
    // bytes of header and 8 of text, so a length of 16.
    for (const char character : text) writer.U8(static_cast<uint8_t>(character));
    return WithLength(writer);
}

std::vector<uint8_t> ClosePacket(uint32_t npcId) {
    platform::ByteWriter writer;
    writer.U16(kSayClose);
    writer.U32(npcId);
    return std::move(writer.Bytes());
}

// The objective as the quest packets start it: its id, no condition flags,
// the monster, no level bounds and the count.
void WriteObjective(platform::ByteWriter& writer, const DemoHuntQuest& quest, int16_t count) {
    writer.U32(quest.huntIdent);
    writer.U32(0);
    writer.U32(static_cast<uint32_t>(quest.monsterJob));
    writer.U16(0);
    writer.U16(0);
    writer.U16(static_cast<uint16_t>(count));
}

// The size is fixed and needs no length field: 17 bytes of header and three slots of 42 make 143.
std::vector<uint8_t> AddPacket(const DemoHuntQuest& quest) {
    platform::ByteWriter writer;
    writer.U16(kQuestAdd);
    writer.U32(quest.questId);
    writer.U8(kActive);
    writer.U32(0);  // start time
    writer.U32(0);  // no end time
    writer.U16(1);  // one objective
    WriteObjective(writer, quest, 0);
    WriteFixedText(writer, quest.monsterName, kMonsterNameSize);
    for (size_t slot = 1; slot < kObjectiveSlots; ++slot) {
        writer.Zeros(kObjectiveSize);
    }
    return std::move(writer.Bytes());
}

// `count` is the new total, not the kills added since the last packet.
std::vector<uint8_t> ProgressPacket(const DemoHuntQuest& quest, int16_t count) {
    platform::ByteWriter writer;
    writer.U16(kHuntProgress);
    writer.U16(0);
    writer.U16(0);
    writer.U32(quest.questId);
    writer.U32(quest.huntIdent);
    writer.U16(static_cast<uint16_t>(quest.required));
    writer.U16(static_cast<uint16_t>(count));
    return WithLength(writer);
}

std::vector<uint8_t> DeletePacket(uint32_t questId) {
    platform::ByteWriter writer;
    writer.U16(kQuestDelete);
    writer.U32(questId);
    return std::move(writer.Bytes());
}

}  // namespace

const std::vector<DemoHuntQuest>& DemoHuntQuests() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The values follow the member order of DemoHuntQuest and must be changed along with
    // it.
    static const std::vector<DemoHuntQuest> quests = {
        {7001, 1, 110003, "Hunter", sample_world::kNpcJob, sample_world::kMapName, sample_world::kHunterCellX,
         sample_world::kHunterCellY, sample_world::kMonsterJob, "Slime", 3, sample_world::kAppleId, 1},
    };
    return quests;
}

// `log` is called without a check, so it must hold something callable.
DemoQuestGame::DemoQuestGame(testkit::LoginTestServer& server, DemoItemGame& items,
                             std::vector<DemoHuntQuest> quests, LogLine log)
    : m_server(server), m_items(items), m_quests(std::move(quests)), m_log(std::move(log)) {}

void DemoQuestGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    // Collected before writing because the packet states the number of quests ahead of the
    // entries. The pointers refer into m_quests, which does not change here.
    std::vector<std::pair<const DemoHuntQuest*, int16_t>> held;
    if (const auto counts = m_counts.find(player->characterName); counts != m_counts.end()) {
        for (const DemoHuntQuest& quest : m_quests) {
            const auto count = counts->second.find(quest.questId);
            if (count != counts->second.end()) held.emplace_back(&quest, count->second);
        }
    }
    platform::ByteWriter writer;
    writer.U16(kQuestList);
    writer.U16(0);
    // A character without quests still gets the list, with a count of 0 and 8 bytes in all. Each
    // held quest adds 59 bytes.
    writer.U32(static_cast<uint32_t>(held.size()));
    for (const auto& [quest, count] : held) {
        writer.U32(quest->questId);
        writer.U8(kActive);
        writer.U32(0);  // start time
        writer.U32(0);  // no end time
        writer.U16(1);  // one objective
        WriteObjective(writer, *quest, count);
        // Unlike in the quest-added packet, the required count stands between the objective and
        // the monster name here.
        writer.U16(static_cast<uint16_t>(quest->required));
        WriteFixedText(writer, quest->monsterName, kMonsterNameSize);
    }
    reply(WithLength(writer));
}

void DemoQuestGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    const std::optional<uint32_t> npcId = reader.U32();
    if (!id || !npcId || *id != kContactNpc) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    // The player's map must match too, so an NPC id counts only on the map where its quest is
    // given. A contact with any other NPC gets no answer from this game.
    if (const DemoHuntQuest* quest = FindGiver(*npcId, player->mapName)) Talk(*player, *quest, reply);
}

void DemoQuestGame::Talk(const MapPlayer& player, const DemoHuntQuest& quest, const Reply& reply) {
    const std::string giver = "[" + quest.giverName + "]";
    const std::string required = std::to_string(quest.required);
    // Creates an empty entry at the first talk, which reads the same as having taken no quest. The
    // key is the character name, so characters of one account keep separate counts.
    std::map<uint32_t, int16_t>& counts = m_counts[player.characterName];
    const auto held = counts.find(quest.questId);
    if (held == counts.end()) {
        reply(SayPacket(quest.giverId, giver));
        reply(SayPacket(quest.giverId, "Slimes are eating my crops. Slay " + required + " of them for me!"));
        reply(ClosePacket(quest.giverId));
        counts[quest.questId] = 0;
        reply(AddPacket(quest));
        // The quest-added packet has no field for the required kills; this one brings it, so the
        // client can show 0 of 3 at once.
        reply(ProgressPacket(quest, 0));
        m_log(player.characterName + " takes the quest " + std::to_string(quest.questId) + " from " +
              quest.giverName);
        return;
    }
    // With 3 kills required, counts 0 to 2 end here and change nothing; 3 goes on to the reward.
    if (held->second < quest.required) {
        reply(SayPacket(quest.giverId, giver));
        reply(SayPacket(quest.giverId, "You have slain " + std::to_string(held->second) + " of " + required +
                                           ". Keep going!"));
        reply(ClosePacket(quest.giverId));
        return;
    }
    reply(SayPacket(quest.giverId, giver));
    reply(SayPacket(quest.giverId, "Well done! Take this for your trouble."));
    reply(ClosePacket(quest.giverId));
    // The entry goes before the reward is given, so one full count pays once. `held` is invalid
    // from here on. The next talk finds no entry and offers the quest again.
    counts.erase(held);
    reply(DeletePacket(quest.questId));
    m_items.Give(player.accountId, quest.rewardItemId, quest.rewardCount, reply);
    m_log(player.characterName + " completes the quest " + std::to_string(quest.questId) + " and receives " +
          std::to_string(quest.rewardCount) + " x item " + std::to_string(quest.rewardItemId));
}

void DemoQuestGame::OnMonsterKilled(uint32_t accountId, int16_t monsterJob) {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    const auto counts = m_counts.find(player->characterName);
    if (counts == m_counts.end()) return;
    for (const DemoHuntQuest& quest : m_quests) {
        const auto held = counts->second.find(quest.questId);
        // A full count stays at `required`, so further kills send and log nothing. One kill counts
        // for each held quest that hunts this monster.
        if (held == counts->second.end() || quest.monsterJob != monsterJob || held->second >= quest.required)
            continue;
        ++held->second;
        // A kill is not a request of the client and brings no reply function, so the packet goes
        // out through the server.
        m_server.SendToMapPlayer(accountId, ProgressPacket(quest, held->second));
        m_log(player->characterName + " hunts " + std::to_string(held->second) + " of " +
              std::to_string(quest.required) + " for the quest " + std::to_string(quest.questId));
    }
}

// An empty result means the quest is not held, while 0 means it was taken and nothing has been
// slain yet. After the reward it is empty again.
std::optional<int16_t> DemoQuestGame::HuntCount(const std::string& characterName, uint32_t questId) const {
    const auto counts = m_counts.find(characterName);
    if (counts == m_counts.end()) return std::nullopt;
    const auto held = counts->second.find(questId);
    if (held == counts->second.end()) return std::nullopt;
    return held->second;
}

// The first match wins, so a giver offers one quest per map. The pointer refers into m_quests and
// is good only while that list is unchanged.
const DemoHuntQuest* DemoQuestGame::FindGiver(uint32_t npcId, const std::string& mapName) const {
    for (const DemoHuntQuest& quest : m_quests) {
        if (quest.giverId == npcId && quest.mapName == mapName) return &quest;
    }
    return nullptr;
}

}  // namespace demo_server

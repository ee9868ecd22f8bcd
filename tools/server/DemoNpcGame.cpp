/*
 * Plays scripted conversations between players and NPCs, one step at a time. Start opens a Talk
 * for the account in m_talks and ShowStep sends its current step; the player's reply then arrives
 * through OnRequest at Next, Choose or TakeNumber. Those three first ask Awaiting whether the
 * reply fits the step, then advance and show the next step, or call End when none is left. Close
 * ends a talk at whatever step it stands. Each Talk points at an element of m_npcs, so that vector
 * must not change while talks are open.
 */
#include "server/DemoNpcGame.h"

#include <algorithm>
#include <utility>

#include "platform/ByteStream.h"

namespace demo_server {

namespace {

// Requests the conversation answers.
constexpr uint16_t kContactNpc = 0x0090;
constexpr uint16_t kNextPage = 0x00B9;
constexpr uint16_t kMenuChoice = 0x00B8;
constexpr uint16_t kNumberAnswer = 0x0143;
constexpr uint16_t kCloseTalk = 0x0146;

// Packets it sends.
constexpr uint16_t kSayText = 0x00B4;
constexpr uint16_t kSayNext = 0x00B5;
constexpr uint16_t kSayClose = 0x00B6;
constexpr uint16_t kShowMenu = 0x00B7;
constexpr uint16_t kAskNumber = 0x0142;
constexpr uint16_t kNpcPicture = 0x01B3;
constexpr uint16_t kNpcSound = 0x01D3;

constexpr size_t kPictureNameSize = 64;
constexpr size_t kSoundNameSize = 24;
// Where the picture stands; 255 hides it.
constexpr uint8_t kPictureAtRight = 2;
constexpr uint8_t kPictureHidden = 255;
constexpr uint8_t kSoundOnce = 0;
// The menu answer of the cancel entry.
constexpr uint8_t kMenuCancelled = 255;
// The text packets' header: id, length, NPC id.
constexpr size_t kTextHeaderSize = 8;
// A text never grows a packet past this.
constexpr size_t kLongestText = 2000;

// Fills the field to exactly `size` bytes, with NULs after a short text and a cut for a long one,
// so whatever follows stays at its fixed offset.
void WriteFixedText(platform::ByteWriter& writer, const std::string& text, size_t size) {
    for (size_t at = 0; at < size; ++at) writer.U8(at < text.size() ? static_cast<uint8_t>(text[at]) : 0);
}

std::vector<uint8_t> NpcIdPacket(uint16_t id, uint32_t npcId) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U32(npcId);
    return std::move(writer.Bytes());
}

// 0x00B4 and 0x00B7: {u16 length, u32 NPC id, text without its end}.
std::vector<uint8_t> NpcTextPacket(uint16_t id, uint32_t npcId, const std::string& text) {
    // The cut also keeps the 16-bit length field in range: the largest packet is 8 + 2000 = 2008
    // bytes. "Hello" gives 8 + 5 = 13.
    const size_t length = std::min(text.size(), kLongestText);
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U16(static_cast<uint16_t>(kTextHeaderSize + length));
    writer.U32(npcId);
    for (size_t at = 0; at < length; ++at) writer.U8(static_cast<uint8_t>(text[at]));
    return std::move(writer.Bytes());
}

// The name field is always written in full, even to hide the picture, so the position byte stays
// at offset 66 and the packet is 67 bytes long.
std::vector<uint8_t> PicturePacket(const std::string& name, uint8_t position) {
    platform::ByteWriter writer;
    writer.U16(kNpcPicture);
    WriteFixedText(writer, name, kPictureNameSize);
    writer.U8(position);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> SoundPacket(const std::string& wave, uint32_t npcId) {
    platform::ByteWriter writer;
    writer.U16(kNpcSound);
    WriteFixedText(writer, wave, kSoundNameSize);
    writer.U8(kSoundOnce);
    writer.U32(0);  // no repeat interval
    writer.U32(npcId);
    return std::move(writer.Bytes());
}

// Splits on every ':' and keeps empty entries, so positions match the numbers a menu answer uses.
// "Yes:No" finds the colon at 3, stores "Yes", restarts at 4 and stores "No". There is always at
// least one entry.
std::vector<std::string> MenuEntries(const std::string& text) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        // Without a further colon the count is npos - start, which substr cuts to the rest of the
        // text.
        entries.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos) return entries;
        start = colon + 1;
    }
}

// A page: each line of `text` ('\n' between them) in a text packet of its own.
void SendLines(uint32_t npcId, const std::string& text, const testkit::LoginTestServer::MapGame::Reply& reply) {
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // A text without '\n' makes one packet, and an empty text still makes one, with an empty
        // line. "a\nb" makes two.
        reply(NpcTextPacket(kSayText, npcId, text.substr(start, end - start)));
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

// The search resumes behind the inserted value, so a value that contains `name` is not expanded
// again and the loop ends.
void ReplaceAll(std::string& text, const std::string& name, const std::string& value) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

// Words the log lines of Awaiting, both for what the player gave and for what the NPC waits on.
const char* StepName(DemoTalkStepKind kind) {
    switch (kind) {
        case DemoTalkStepKind::kPage:
            return "a page";
        case DemoTalkStepKind::kMenu:
            return "a menu choice";
        case DemoTalkStepKind::kNumber:
            return "a number";
        case DemoTalkStepKind::kLastPage:
            return "the last page";
    }
    return "a step";
}

}  // namespace

DemoNpcGame::DemoNpcGame(testkit::LoginTestServer& server, std::vector<DemoTalkingNpc> npcs, LogLine log)
    : m_server(server), m_npcs(std::move(npcs)), m_log(std::move(log)) {}

// A new map entry leaves any conversation behind.
void DemoNpcGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) { m_talks.erase(accountId); }

// Returns 0 for no talk, so an NPC with id 0 could not be told apart from none.
uint32_t DemoNpcGame::TalkingTo(uint32_t accountId) const {
    const auto found = m_talks.find(accountId);
    return found == m_talks.end() ? 0 : found->second.npc->id;
}

void DemoNpcGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    const std::optional<uint32_t> npcId = reader.U32();
    // Every request handled here starts with the packet id and an NPC id; a packet too short for
    // both is dropped.
    if (!id || !npcId) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (*id) {
        case kContactNpc:
            // Searching with the player's own map means an NPC elsewhere is not found, and the
            // click does nothing.
            if (const DemoTalkingNpc* npc = FindNpc(*npcId, player->mapName)) Start(*player, *npc, reply);
            return;
        case kNextPage:
            Next(*player, *npcId, reply);
            return;
        case kMenuChoice:
            // The answer follows the NPC id. When it is missing the request is ignored and the
            // talk keeps waiting on the same step.
            if (const std::optional<uint8_t> choice = reader.U8()) Choose(*player, *npcId, *choice, reply);
            return;
        case kNumberAnswer:
            if (const std::optional<int32_t> number = reader.I32()) TakeNumber(*player, *npcId, *number, reply);
            return;
        case kCloseTalk:
            Close(*player, *npcId, reply);
            return;
        default:
            return;
    }
}

void DemoNpcGame::Start(const MapPlayer& player, const DemoTalkingNpc& npc, const Reply& reply) {
    // ShowStep indexes steps[talk.step] without a check, so an NPC without steps must not get a
    // Talk.
    if (npc.steps.empty()) return;
    m_log(player.characterName + " talks to " + npc.name);
    Talk& talk = m_talks[player.accountId];
    // Overwriting the entry restarts a talk already under way: the step returns to 0 and earlier
    // answers are forgotten.
    talk = Talk{&npc, 0, {}, 0};
    reply(PicturePacket(npc.picture, kPictureAtRight));
    reply(SoundPacket(npc.sound, npc.id));
    ShowStep(talk, reply);
}

void DemoNpcGame::ShowStep(const Talk& talk, const Reply& reply) {
    const DemoTalkingNpc& npc = *talk.npc;
    const DemoTalkStep& step = npc.steps[talk.step];
    // Works on a copy, since the NPC's steps are shared by all players and must keep their
    // placeholders. Until a number is given, "{number}" shows as 0.
    std::string text = step.text;
    ReplaceAll(text, "{choice}", talk.choice);
    ReplaceAll(text, "{number}", std::to_string(talk.number));
    switch (step.kind) {
        case DemoTalkStepKind::kPage:
            SendLines(npc.id, text, reply);
            // The Next button goes out after the page's lines; the talk then stays on this step
            // until Next is called.
            reply(NpcIdPacket(kSayNext, npc.id));
            return;
        case DemoTalkStepKind::kMenu:
            reply(NpcTextPacket(kShowMenu, npc.id, text));
            return;
        case DemoTalkStepKind::kNumber:
            // SendLines would send an empty line for an empty text, so a number step without text
            // sends only the box.
            if (!text.empty()) SendLines(npc.id, text, reply);
            reply(NpcIdPacket(kAskNumber, npc.id));
            return;
        case DemoTalkStepKind::kLastPage:
            SendLines(npc.id, text, reply);
            // Nothing advances past a last page: the step stays current until the player closes
            // the dialog or the talk is dropped or restarted.
            reply(NpcIdPacket(kSayClose, npc.id));
            return;
    }
}

// The common gate for Next, Choose and TakeNumber. The pointer it returns leads into m_talks and
// holds until End erases the entry.
DemoNpcGame::Talk* DemoNpcGame::Awaiting(const MapPlayer& player, uint32_t npcId, DemoTalkStepKind kind) {
    const auto found = m_talks.find(player.accountId);
    if (found == m_talks.end() || found->second.npc->id != npcId) {
        m_log(player.characterName + " answers NPC " + std::to_string(npcId) + " without talking to it");
        return nullptr;
    }
    Talk& talk = found->second;
    // The index is in range because callers that advance a talk to steps.size() end it at once
    // instead of leaving it there.
    const DemoTalkStepKind awaited = talk.npc->steps[talk.step].kind;
    if (awaited != kind) {
        m_log(player.characterName + " gives " + StepName(kind) + " to " + talk.npc->name + ", who waits on " +
              StepName(awaited));
        return nullptr;
    }
    return &talk;
}

void DemoNpcGame::Next(const MapPlayer& player, uint32_t npcId, const Reply& reply) {
    Talk* talk = Awaiting(player, npcId, DemoTalkStepKind::kPage);
    if (talk == nullptr) return;
    ++talk->step;
    // A conversation need not finish with a last page: with two steps, leaving the second makes
    // step 2, equal to the size, and the talk ends.
    if (talk->step == talk->npc->steps.size()) {
        End(player.accountId, reply);
        return;
    }
    ShowStep(*talk, reply);
}

void DemoNpcGame::Choose(const MapPlayer& player, uint32_t npcId, uint8_t choice, const Reply& reply) {
    Talk* talk = Awaiting(player, npcId, DemoTalkStepKind::kMenu);
    if (talk == nullptr) return;
    if (choice == kMenuCancelled) {
        // The log line reads the talk, so it has to come before End, which erases it.
        m_log(player.characterName + " leaves " + talk->npc->name + "'s menu");
        End(player.accountId, reply);
        return;
    }
    const std::vector<std::string> entries = MenuEntries(talk->npc->steps[talk->step].text);
    // Entries are numbered from 1. For "Yes:No", 2 gives entries[1], "No", while 0 and 3 show the
    // same menu again without moving the step.
    if (choice == 0 || choice > entries.size()) {
        m_log(player.characterName + " chooses entry " + std::to_string(choice) + " of a menu of " +
              std::to_string(entries.size()) + "; asked again");
        ShowStep(*talk, reply);
        return;
    }
    talk->choice = entries[choice - 1U];
    m_log(player.characterName + " chooses \"" + talk->choice + "\"");
    ++talk->step;
    if (talk->step == talk->npc->steps.size()) {
        End(player.accountId, reply);
        return;
    }
    ShowStep(*talk, reply);
}

void DemoNpcGame::TakeNumber(const MapPlayer& player, uint32_t npcId, int32_t number, const Reply& reply) {
    Talk* talk = Awaiting(player, npcId, DemoTalkStepKind::kNumber);
    if (talk == nullptr) return;
    // Any 32-bit value is accepted, negative ones included; a later number step replaces it.
    talk->number = number;
    m_log(player.characterName + " says the number " + std::to_string(number));
    ++talk->step;
    if (talk->step == talk->npc->steps.size()) {
        End(player.accountId, reply);
        return;
    }
    ShowStep(*talk, reply);
}

// The client closes the dialog: at the last page, or earlier when the
// player walks away from it; either way the conversation is over.
void DemoNpcGame::Close(const MapPlayer& player, uint32_t npcId, const Reply& reply) {
    // Unlike the answers, a close does not go through Awaiting, because it is valid at any kind of
    // step; only the NPC has to match.
    const auto found = m_talks.find(player.accountId);
    if (found == m_talks.end() || found->second.npc->id != npcId) {
        m_log(player.characterName + " closes a dialog of NPC " + std::to_string(npcId) + " it was not in");
        return;
    }
    m_log(player.characterName + " ends the talk with " + found->second.npc->name);
    End(player.accountId, reply);
}

// The shared exit of every finished, cancelled or closed talk. After the erase, no pointer,
// reference or iterator to that Talk may be used, so callers return right after it. Position 255
// in the packet hides the picture that Start showed.
void DemoNpcGame::End(uint32_t accountId, const Reply& reply) {
    m_talks.erase(accountId);
    reply(PicturePacket("", kPictureHidden));
}

const DemoTalkingNpc* DemoNpcGame::FindNpc(uint32_t id, const std::string& mapName) const {
    // Both id and map must match, and the first match wins. The result points into m_npcs, and
    // Start stores it in the Talk.
    const auto found = std::find_if(m_npcs.begin(), m_npcs.end(), [&](const DemoTalkingNpc& npc) {
        return npc.id == id && npc.mapName == mapName;
    });
    return found == m_npcs.end() ? nullptr : &*found;
}

}  // namespace demo_server

/*
 * Answers the service requests of the demo map: mileage at map entry, chat words with a prepared
 * packet, and the account-limited tool. OnRequest reads the packet id, drops requests from
 * accounts without a map player and passes the packet on to a handler, which reads it again from
 * the start. The tool's steps are tied together by state: a search records the account id it
 * found, and an entry is accepted just for recorded ids. First entry times, found ids and entries
 * are kept in memory by account id and shared by all players.
 */
#include "server/DemoServiceGame.h"

#include <optional>
#include <utility>

#include "platform/ByteStream.h"

namespace demo_server {

namespace {

constexpr uint16_t kServicePublicChat = 0x00F3;
constexpr uint16_t kServiceMileage = 0x0A15;
constexpr uint16_t kServiceCamera = 0x0A78;
constexpr uint16_t kServiceOpenTool = 0x0B4F;
constexpr uint16_t kServiceToolOpened = 0x0B50;
constexpr uint16_t kServiceCloseTool = 0x0B51;
constexpr uint16_t kServiceToolClosed = 0x0B52;
constexpr uint16_t kServiceSearch = 0x0B53;
constexpr uint16_t kServiceSearchAnswer = 0x0B54;
constexpr uint16_t kServiceAddEntry = 0x0B48;
constexpr uint16_t kServiceAddAnswer = 0x0B49;
constexpr uint16_t kServiceDeleteEntries = 0x0B4A;
constexpr uint16_t kServiceDeleteAnswer = 0x0B4B;

// The text starts after the packet id and two more bytes, which OnChat passes over.
constexpr size_t kServiceChatTextOffset = 4;
constexpr size_t kServiceSearchNameWidth = 50;
constexpr uint8_t kServiceMileageActive = 1;
constexpr uint8_t kServiceCameraToggle = 1;
constexpr size_t kServiceCameraValues = 3;
constexpr int16_t kServiceFound = 0;
constexpr int16_t kServiceNotFound = 1;
constexpr int16_t kServiceEntryKept = 0;
constexpr int16_t kServiceEntryRefused = 1;
constexpr uint16_t kServiceDeleted = 0;
constexpr uint16_t kServiceNothingToDelete = 1;
constexpr uint32_t kServiceHourSeconds = 3600;

std::vector<uint8_t> ServiceIdOnly(uint16_t id) {
    platform::ByteWriter writer;
    writer.U16(id);
    return std::move(writer.Bytes());
}

// Also forms the first four bytes of the search answer, which adds a value behind them.
std::vector<uint8_t> ServiceKindAnswer(uint16_t id, int16_t kind) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U16(static_cast<uint16_t>(kind));
    return std::move(writer.Bytes());
}

// Eight bytes in all: id, kind and a 32-bit value, which is the account id when found and 0 when
// not.
std::vector<uint8_t> SearchAnswer(int16_t kind, uint32_t value) {
    std::vector<uint8_t> packet = ServiceKindAnswer(kServiceSearchAnswer, kind);
    platform::ByteWriter writer;
    writer.U32(value);
    packet.insert(packet.end(), writer.Bytes().begin(), writer.Bytes().end());
    return packet;
}

std::vector<uint8_t> MileagePacket(const DemoMileage& mileage) {
    platform::ByteWriter writer;
    writer.U16(kServiceMileage);
    writer.U8(kServiceMileageActive);
    writer.U8(static_cast<uint8_t>(mileage.variant));
    writer.U32(mileage.points);
    writer.U32(mileage.elapsedSeconds);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> CameraTogglePacket() {
    platform::ByteWriter writer;
    writer.U16(kServiceCamera);
    writer.U8(kServiceCameraToggle);
    writer.Zeros(kServiceCameraValues * 4);
    return std::move(writer.Bytes());
}

// The text of `width` bytes at the reader's place, up to its first zero.
std::string ServiceFixedText(platform::ByteReader& reader, size_t width) {
    const uint8_t* bytes = reader.Bytes(width);
    // A packet too short for the whole width gives an empty text, which OnSearch treats as no
    // account found.
    if (bytes == nullptr) return {};
    std::string text;
    // Stops at the width too, so a text that fills its field without a closing zero is read whole.
    for (size_t at = 0; at < width && bytes[at] != 0; ++at) text.push_back(static_cast<char>(bytes[at]));
    return text;
}

}  // namespace

DemoMileage DemoCafeMileage() { return {120, 900, 1}; }

// Built once and handed out by reference; the game object is given its own list through the
// constructor.
const std::vector<DemoChatAnswer>& DemoServiceChatAnswers() {
    static const std::vector<DemoChatAnswer> answers = {
        {"!camera", CameraTogglePacket()},
    };
    return answers;
}

// The server is held by reference and must outlive this object. Clock and log are called without a
// check, so both must hold a function.
DemoServiceGame::DemoServiceGame(testkit::LoginTestServer& server, DemoMileage mileage,
                                 std::vector<DemoChatAnswer> answers, Clock nowMs, LogLine log)
    : m_server(server),
      m_mileage(mileage),
      m_answers(std::move(answers)),
      m_nowMs(std::move(nowMs)),
      m_log(std::move(log)) {}

// Works out the mileage afresh from the starting values and the time since the account's first
// entry, so entering the map often doesn't count time twice. Starting from 120 points and 900
// seconds, an entry 2700 seconds after the first gives 3600 played: 121 points and 0 seconds.
void DemoServiceGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    const uint32_t now = m_nowMs();
    // emplace keeps a time already stored, so later entries still count from the first one.
    const uint32_t first = m_firstEntryMs.emplace(accountId, now).first->second;
    // The unsigned difference stays right when the millisecond clock wraps past zero between the
    // two times, for spans below 2^32 ms, about 49 days.
    const uint32_t played = m_mileage.elapsedSeconds + (now - first) / 1000;
    // Changes go into a copy; m_mileage stays the starting point for all accounts.
    DemoMileage mileage = m_mileage;
    mileage.points += played / kServiceHourSeconds;
    mileage.elapsedSeconds = played % kServiceHourSeconds;
    reply(MileagePacket(mileage));
}

void DemoServiceGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    if (!id) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (*id) {
        case kServicePublicChat:
            OnChat(*player, packet, reply);
            break;
        // Opening and closing are answered without being remembered, so the search and entry
        // requests don't depend on an open window.
        case kServiceOpenTool:
            reply(ServiceIdOnly(kServiceToolOpened));
            break;
        case kServiceCloseTool:
            reply(ServiceIdOnly(kServiceToolClosed));
            break;
        case kServiceSearch:
            OnSearch(*player, packet, reply);
            break;
        case kServiceAddEntry:
            OnAddEntry(*player, packet, reply);
            break;
        case kServiceDeleteEntries:
            OnDeleteEntries(*player, packet, reply);
            break;
        default:
            break;
    }
}

void DemoServiceGame::OnChat(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    // A packet of four bytes or fewer has no text, and the subtraction below would wrap if the
    // size were smaller than the offset.
    if (packet.size() <= kServiceChatTextOffset) return;
    platform::ByteReader reader(packet.data() + kServiceChatTextOffset, packet.size() - kServiceChatTextOffset);
    const std::string line = ServiceFixedText(reader, packet.size() - kServiceChatTextOffset);
    for (const DemoChatAnswer& answer : m_answers) {
        // The line must be exactly the player's own name, " : " and the word, as in "Rin :
        // !camera"; other chat gets no answer here. The loop goes on after a match, so a word
        // listed twice sends both packets.
        if (line == player.characterName + " : " + answer.word) reply(answer.packet);
    }
}

void DemoServiceGame::OnSearch(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    reader.Skip(2);
    const std::string name = ServiceFixedText(reader, kServiceSearchNameWidth);
    // An empty name isn't looked up but goes straight to the not found answer.
    const testkit::TestAccount* account = name.empty() ? nullptr : m_server.FindAccount(name);
    if (account == nullptr) {
        m_log(player.characterName + " finds no account named \"" + name + "\" for the limited tool");
        return reply(SearchAnswer(kServiceNotFound, 0));
    }
    // OnAddEntry refuses accounts missing from this set. Ids stay in it, so one search is enough
    // for several entries.
    m_foundAccounts.insert(account->id);
    m_log(player.characterName + " finds account " + std::to_string(account->id) + " for the limited tool");
    reply(SearchAnswer(kServiceFound, account->id));
}

// Reads account, item, start and end as four 32-bit values after the id. A packet that ends early
// leaves values empty and is refused like a wrong one.
void DemoServiceGame::OnAddEntry(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    reader.Skip(2);
    const std::optional<uint32_t> account = reader.U32();
    const std::optional<uint32_t> item = reader.U32();
    const std::optional<uint32_t> start = reader.U32();
    const std::optional<uint32_t> end = reader.U32();
    // The presence tests come first, so no empty value is dereferenced. The end must be later than
    // the start: 100 to 200 is kept, 100 to 100 refused.
    const bool kept = account && item && start && end && m_foundAccounts.count(*account) != 0 && *item > 0 &&
                      *end > *start;
    if (!kept) {
        m_log(player.characterName + " is refused a limited item entry");
        return reply(ServiceKindAnswer(kServiceAddAnswer, kServiceEntryRefused));
    }
    // The list is made with its first entry, so an account in m_entries has at least one. Repeated
    // entries are added again, not merged.
    m_entries[*account].push_back({*item, *start, *end});
    m_log(player.characterName + " registers item " + std::to_string(*item) + " for account " +
          std::to_string(*account));
    reply(ServiceKindAnswer(kServiceAddAnswer, kServiceEntryKept));
}

void DemoServiceGame::OnDeleteEntries(const MapPlayer& player, const std::vector<uint8_t>& packet,
                                      const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    reader.Skip(2);
    const std::optional<uint32_t> account = reader.U32();
    // erase drops the whole list and returns 0 when the account had none; a packet without an
    // account id gets the same answer. The found ids are left alone, so new entries can follow
    // without another search.
    if (!account || m_entries.erase(*account) == 0)
        return reply(ServiceKindAnswer(kServiceDeleteAnswer, static_cast<int16_t>(kServiceNothingToDelete)));
    m_log(player.characterName + " deletes the limited item entries of account " + std::to_string(*account));
    reply(ServiceKindAnswer(kServiceDeleteAnswer, static_cast<int16_t>(kServiceDeleted)));
}

}  // namespace demo_server

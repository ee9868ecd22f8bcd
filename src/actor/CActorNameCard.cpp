/*
 * Keeps the name texts of actors by id and asks the server for those that are missing. GetCard
 * queues an id without texts, ProcessNameRequests takes ids off that queue and sends at most one
 * request per call, and SetCardTexts stores the reply and sets hasTexts, which ends the asking. A
 * card made by a single-text setter, by GetName or by Load lacks that mark, so GetCard still
 * treats it as missing. Save and Load carry four of the texts through a byte snapshot and must
 * agree on its order.
 */
#include "actor/CActorNameCard.h"

#include <algorithm>
#include <optional>

#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"

namespace {

// The text goes out as a 32-bit length and then its bytes, without a terminator: "Bob" becomes 3
// followed by three bytes.
void WriteText(platform::ByteWriter& writer, const std::string& text) {
    writer.U32(static_cast<uint32_t>(text.size()));
    writer.Bytes().insert(writer.Bytes().end(), text.begin(), text.end());
}

std::optional<std::string> ReadText(platform::ByteReader& reader) {
    const std::optional<int32_t> length = reader.I32();
    // The length is written unsigned but read signed, so a value from 2^31 upwards shows up
    // negative and is refused before it is turned into a size.
    if (!length || *length < 0) return std::nullopt;
    const uint8_t* bytes = reader.Bytes(static_cast<size_t>(*length));
    if (bytes == nullptr) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(*length));
}

// The cards of a snapshot; nothing when it is cut short or holds a negative
// count or length.
std::optional<std::map<uint32_t, CActorNameCard>> ReadSnapshot(const uint8_t* bytes, size_t size) {
    platform::ByteReader reader(bytes, size);
    const std::optional<int32_t> count = reader.I32();
    if (!count || *count < 0) return std::nullopt;
    // The cards are built in a local map, so a failure halfway through leaves the holder's own
    // cards untouched.
    std::map<uint32_t, CActorNameCard> cards;
    for (int32_t index = 0; index < *count; ++index) {
        const std::optional<uint32_t> id = reader.U32();
        if (!id) return std::nullopt;
        CActorNameCard& card = cards[*id];
        // An id that occurs twice in the snapshot reuses its card, and the later entry wins.
        card.Clear();
        // This order must match the writes in Save, since the texts carry no tag of their own.
        for (std::string* text : {&card.name, &card.partyName, &card.guildName, &card.positionName}) {
            std::optional<std::string> read = ReadText(reader);
            if (!read) return std::nullopt;
            *text = std::move(*read);
        }
    }
    return cards;
}

}  // namespace

void CActorNameCard::Clear() {
    name.clear();
    partyName.clear();
    guildName.clear();
    positionName.clear();
    titleName.clear();
    subTitle.clear();
    groupId = 0;
}

const CActorNameCard& CActorNameCardHolder::GetCard(uint32_t id) {
    static const CActorNameCard emptyCard;
    const auto found = m_cards.find(id);
    // A card that only had its name set by SetName fails this test, so the caller gets the empty
    // card and the id is queued.
    if (found != m_cards.end() && found->second.hasTexts == 1) return found->second;
    const int32_t pendingId = static_cast<int32_t>(id);
    // Only the pending queue is searched. An id asked for lately may be queued again, and
    // ProcessNameRequests then drops it without sending.
    if (std::find(m_pending.begin(), m_pending.end(), pendingId) == m_pending.end())
        m_pending.push_back(pendingId);
    return emptyCard;
}

// The lookup inserts a missing card, so HasCard is true for the id afterwards and Save writes it.
std::string CActorNameCardHolder::GetName(uint32_t id) { return CardFor(id).name; }

bool CActorNameCardHolder::HasCard(uint32_t id) const { return m_cards.contains(id); }

void CActorNameCardHolder::SetName(uint32_t id, const std::string& text) { CardFor(id).name = text; }

void CActorNameCardHolder::SetPositionName(uint32_t id, const std::string& text) {
    CardFor(id).positionName = text;
}

void CActorNameCardHolder::SetTitleName(uint32_t id, const std::string& text) {
    CardFor(id).titleName = text;
}

void CActorNameCardHolder::SetCardTexts(uint32_t id, const std::string& name, const std::string& partyName,
                                        const std::string& guildName, const std::string& positionName,
                                        const std::string& titleName, const std::string& subTitle,
                                        int32_t groupId) {
    CActorNameCard& card = CardFor(id);
    card.name = name;
    card.partyName = partyName;
    card.guildName = guildName;
    card.positionName = positionName;
    card.titleName = titleName;
    card.subTitle = subTitle;
    card.groupId = groupId;
    card.hasTexts = 1;
}

void CActorNameCardHolder::Remove(uint32_t id) { m_cards.erase(id); }

uint32_t CActorNameCardHolder::FindIdByName(const std::string& text) const {
    // The map runs in ascending id order, so the first match is the smallest id.
    for (const auto& [id, card] : m_cards) {
        if (card.name == text) return id;
    }
    return 0;
}

void CActorNameCardHolder::ProcessNameRequests() {
    const uint32_t now = platform::GetClock().TimeGetTime();
    // Requests are appended with the current tick, so the oldest is in front and the loop can stop
    // at the first fresh one. A request sent at tick 5000 is dropped from tick 15000 on.
    while (!m_requested.empty() && now >= m_requested.front().second + kRequestRepeatMs)
        m_requested.pop_front();

    int32_t id = 0;
    // Ids whose texts have arrived or that were asked for lately are discarded on the way; those
    // behind the chosen id wait for later calls.
    while (!m_pending.empty()) {
        const int32_t candidate = m_pending.front();
        m_pending.pop_front();
        if (!HasTexts(static_cast<uint32_t>(candidate)) && !WasRequested(candidate)) {
            id = candidate;
            break;
        }
    }
    if (id == 0) return;
    SendNameRequest(id);
    m_requested.emplace_back(id, now);
}

void CActorNameCardHolder::Clear() {
    m_cards.clear();
    m_pending.clear();
    m_requested.clear();
}

int32_t CActorNameCardHolder::Save(std::vector<uint8_t>& bytes) const {
    if (m_cards.empty()) return 0;
    platform::ByteWriter writer;
    writer.U32(static_cast<uint32_t>(m_cards.size()));
    for (const auto& [id, card] : m_cards) {
        writer.U32(id);
        WriteText(writer, card.name);
        WriteText(writer, card.partyName);
        WriteText(writer, card.guildName);
        WriteText(writer, card.positionName);
    }
    bytes = std::move(writer.Bytes());
    return static_cast<int32_t>(m_cards.size());
}

int32_t CActorNameCardHolder::Load(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0) return 0;
    std::optional<std::map<uint32_t, CActorNameCard>> cards = ReadSnapshot(bytes, size);
    if (!cards) return -1;
    // The whole map is replaced, so cards missing from the snapshot are gone.
    m_cards = std::move(*cards);
    return static_cast<int32_t>(m_cards.size());
}

bool CActorNameCardHolder::HasTexts(uint32_t id) const {
    const auto found = m_cards.find(id);
    return found != m_cards.end() && found->second.hasTexts == 1;
}

bool CActorNameCardHolder::WasRequested(int32_t id) const {
    return std::any_of(m_requested.begin(), m_requested.end(),
                       [id](const std::pair<int32_t, uint32_t>& request) { return request.first == id; });
}

void CActorNameCardHolder::SendNameRequest(int32_t id) const {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(kNameRequestPacket);
    writer.U32(static_cast<uint32_t>(id));
    // The 2-byte packet id and the 4-byte actor id make up the 6 bytes of kNameRequestLength.
    connection->Send(kNameRequestLength, writer.Bytes().data());
}

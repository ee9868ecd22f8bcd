/*
 * Answers the store search requests of players on a map and keeps one session for each account
 * whose search window is open. The chat command creates the session, a search spends one of its
 * tries and fills its list of unsent offers, and a page request sends the next offers off the
 * front of that list. Entering a map or closing the window erases the session, and searches and
 * page requests then go unanswered until the command is said again. A shop request does not
 * consult the session: it takes the ids from its packet and asks the vending game.
 */
#include "server/DemoStoreSearchGame.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"

namespace demo_server {

namespace {

constexpr uint16_t kPublicChat = 0x00F3;
constexpr uint16_t kSearchRequest = 0x0835;
constexpr uint16_t kSearchResult = 0x0836;
constexpr uint16_t kSearchFailed = 0x0837;
constexpr uint16_t kNextPage = 0x0838;
constexpr uint16_t kWindowOpen = 0x083A;
constexpr uint16_t kCloseSearch = 0x083B;
constexpr uint16_t kShopRequest = 0x083C;
constexpr uint16_t kShopCell = 0x083D;

constexpr size_t kChatTextAt = 4;
// The fixed part of a search is 15 bytes: id and length (2 each), kind (1), highest and lowest
// price (4 each), item count and card count (1 each). The ids follow it.
constexpr size_t kSearchHead = 15;
constexpr size_t kShopRequestLength = 14;
constexpr size_t kTitleWidth = 80;
constexpr size_t kOptionBytes = 5 * 5;
constexpr size_t kCardBytes = 4 * 4;
constexpr uint8_t kVendingKind = 0;

// Reads the low byte first, so F3 00 gives 0x00F3. There is no bounds check: callers compare the
// packet's size with what they read beforehand.
uint16_t StoreU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t StoreU32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(StoreU16At(bytes, offset)) |
           (static_cast<uint32_t>(StoreU16At(bytes, offset + 2)) << 16);
}

std::vector<uint8_t> StoreFailurePacket(uint8_t code) {
    platform::ByteWriter packet;
    packet.U16(kSearchFailed);
    packet.U8(code);
    return packet.Bytes();
}

// One 141-byte offer record: shop id, owner, title, item, type, price,
// count, refine, cards and options.
void StoreWriteOffer(platform::ByteWriter& page, const DemoShopOffer& offer) {
    page.U32(offer.shopId);
    page.U32(offer.ownerId);
    // At most 79 characters are kept, so the padding writes at least one zero after the title. A
    // title of 5 characters gets 75 zeros, which keeps the record at its fixed length.
    const std::string title = offer.title.substr(0, kTitleWidth - 1);
    for (const char c : title) page.U8(static_cast<uint8_t>(c));
    page.Zeros(kTitleWidth - title.size());
    page.U32(static_cast<uint32_t>(offer.itemId));
    const auto* kind = sample_world::FindSampleItem(offer.itemId);
    page.U8(kind != nullptr ? kind->type : 0);
    page.U32(offer.price);
    // The count has 16 bits on the wire. A stack of 70000 is sent as 65535 instead of wrapping
    // round to 4464.
    page.U16(static_cast<uint16_t>(std::min(offer.count, 0xFFFF)));
    page.U8(0);
    page.Zeros(kCardBytes);
    page.Zeros(kOptionBytes);
}

}  // namespace

DemoStoreSearchGame::DemoStoreSearchGame(testkit::LoginTestServer& server, DemoVendingGame& vending,
                                         LogLine log)
    : m_server(server), m_vending(vending), m_log(std::move(log)) {}

void DemoStoreSearchGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) {
    // The unsent offers came from the map the player searched on, so they must not outlive a map
    // change.
    m_sessions.erase(accountId);
}

void DemoStoreSearchGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet,
                                    const Reply& reply) {
    if (packet.size() < 2) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (StoreU16At(packet, 0)) {
        case kPublicChat:
            // OnChat reads the length field in bytes 2 and 3 before it checks anything else.
            if (packet.size() >= kChatTextAt) OnChat(*player, packet, reply);
            break;
        case kSearchRequest:
            Search(*player, packet, reply);
            break;
        case kNextPage:
            if (auto session = m_sessions.find(accountId); session != m_sessions.end())
                SendPage(*player, session->second, false, reply);
            break;
        case kCloseSearch:
            m_sessions.erase(accountId);
            break;
        case kShopRequest:
            ShowShop(*player, packet, reply);
            break;
        default:
            break;
    }
}

void DemoStoreSearchGame::OnChat(const MapPlayer& player, const std::vector<uint8_t>& packet,
                                 const Reply& reply) {
    // The smaller of the declared and the received length bounds the text, so a length field that
    // is too large cannot lead past the packet's end.
    const size_t end = std::min<size_t>(StoreU16At(packet, 2), packet.size());
    if (end <= kChatTextAt) return;
    std::string line(packet.begin() + kChatTextAt, packet.begin() + static_cast<std::ptrdiff_t>(end));
    // Drops the terminator and whatever follows it. Without a zero byte, find gives npos and the
    // whole line stays.
    line = line.substr(0, line.find('\0'));
    if (line != player.characterName + " : " + kCommand) return;
    // A fresh session has all its searches and no pending offers, also when the window was open
    // already.
    m_sessions[player.accountId] = Session();
    platform::ByteWriter open;
    open.U16(kWindowOpen);
    open.U16(0);
    open.U8(kSearchesPerWindow);
    m_log(player.characterName + " opens the store search");
    reply(open.Bytes());
}

void DemoStoreSearchGame::Search(const MapPlayer& player, const std::vector<uint8_t>& packet,
                                 const Reply& reply) {
    const auto session = m_sessions.find(player.accountId);
    if (session == m_sessions.end()) {
        m_log(player.characterName + " searches the stores without the search window");
        return;
    }
    if (packet.size() < kSearchHead || StoreU16At(packet, 2) != packet.size()) {
        m_log(player.characterName + " sends a store search of " + std::to_string(packet.size()) + " bytes");
        return;
    }
    const uint8_t kind = packet[4];
    const uint32_t maxPrice = StoreU32At(packet, 5);
    const uint32_t minPrice = StoreU32At(packet, 9);
    const size_t itemCount = packet[13];
    const size_t cardCount = packet[14];
    // Both id lists must fill the packet exactly: two items and no cards need 15 + 4 * 2 = 23
    // bytes. This check is what lets the loop below read ids without testing offsets.
    if (packet.size() != kSearchHead + 4 * (itemCount + cardCount)) {
        m_log(player.characterName + " sends a store search whose counts do not fit its length");
        return;
    }
    Session& search = session->second;
    if (search.searchesLeft == 0) return reply(StoreFailurePacket(kNoSearchesLeft));
    // The search is paid for before its result is known, so one that finds nothing costs a try
    // too, while a damaged packet returned earlier and costs none. The first page of the first
    // search reports 9 left.
    --search.searchesLeft;
    std::set<int32_t> itemIds;
    for (size_t i = 0; i < itemCount; ++i)
        itemIds.insert(static_cast<int32_t>(StoreU32At(packet, kSearchHead + 4 * i)));
    // The demo's shop items carry no cards: a search for cards finds nothing.
    std::vector<DemoShopOffer> offers;
    if (kind == kVendingKind && cardCount == 0) offers = m_vending.FindOffers(player.mapName, itemIds);
    // Both ends of the range are included: with 100 to 500, offers at 100 and at 500 stay.
    std::erase_if(offers, [&](const DemoShopOffer& offer) {
        return offer.price < minPrice || (maxPrice != 0 && offer.price > maxPrice);
    });
    m_log(player.characterName + " searches the stores: " + std::to_string(offers.size()) + " offers");
    if (offers.empty()) {
        // Without this, a page request after a failed search would send offers left over from the
        // search before it.
        search.pending.clear();
        return reply(StoreFailurePacket(kNothingFound));
    }
    search.pending = std::move(offers);
    SendPage(player, search, true, reply);
}

void DemoStoreSearchGame::SendPage(const MapPlayer& /*player*/, Session& session, bool firstPage,
                                   const Reply& reply) {
    // A page request past the last offer gets no answer. A first page is not empty, because Search
    // answers an empty result itself.
    if (!firstPage && session.pending.empty()) return;
    // With 25 offers the pages hold 10, 10 and 5, and the more flag is 1, 1 and 0. The flag
    // compares the list with the page before the sent offers are erased.
    const size_t count = std::min(session.pending.size(), kOffersPerPage);
    platform::ByteWriter page;
    page.U16(kSearchResult);
    // Holds the place of the length, which is patched in once the records are written.
    page.U16(0);
    page.U8(firstPage ? 1 : 0);
    page.U8(session.pending.size() > count ? 1 : 0);
    page.U8(session.searchesLeft);
    for (size_t i = 0; i < count; ++i) StoreWriteOffer(page, session.pending[i]);
    session.pending.erase(session.pending.begin(),
                          session.pending.begin() + static_cast<std::ptrdiff_t>(count));
    page.PatchU16(2, static_cast<uint16_t>(page.Size()));
    reply(page.Bytes());
}

void DemoStoreSearchGame::ShowShop(const MapPlayer& player, const std::vector<uint8_t>& packet,
                                   const Reply& reply) {
    if (packet.size() != kShopRequestLength) {
        m_log(player.characterName + " asks for a searched shop with " + std::to_string(packet.size()) +
              " bytes");
        return;
    }
    const uint32_t ownerId = StoreU32At(packet, 2);
    const uint32_t shopId = StoreU32At(packet, 6);
    const std::optional<MapPlayer> owner = m_server.FindMapPlayer(ownerId);
    platform::ByteWriter cell;
    cell.U16(kShopCell);
    cell.U16(owner ? static_cast<uint16_t>(owner->x) : 0);
    cell.U16(owner ? static_cast<uint16_t>(owner->y) : 0);
    // The owner test comes first, so the vending game is asked only about a player who is on a
    // map. The cell prepared above is sent only when the shop could be shown; otherwise it is
    // dropped for the failure code.
    if (!owner || !m_vending.ShowShopFromAfar(player.accountId, ownerId, shopId, reply)) {
        m_log(player.characterName + " asks for a searched shop that has closed");
        return reply(StoreFailurePacket(kShopClosed));
    }
    reply(cell.Bytes());
}

}  // namespace demo_server

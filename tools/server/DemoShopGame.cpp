/*
 * Answers a player's shop requests by keeping one dealing per account in m_dealings, which records
 * the shop visited and the stage reached. OnRequest starts a dealing on a contact, Choose moves it
 * to buying or selling, and Purchase or Sell consumes it. Both of those read the packet into
 * lines, check the lot against the bag and the character sheet, and only then change items and
 * money. Dealings point into m_shops, so that vector must stay unchanged while the object lives.
 */
#include "server/DemoShopGame.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

// Requests the shop answers.
constexpr uint16_t kContactNpc = 0x0090;
constexpr uint16_t kBuyOrSell = 0x00C5;
constexpr uint16_t kPurchase = 0x00C8;
constexpr uint16_t kSale = 0x00C9;

// Packets it sends.
constexpr uint16_t kAskBuyOrSell = 0x00C4;
constexpr uint16_t kGoodsList = 0x00C6;
constexpr uint16_t kSaleList = 0x00C7;
constexpr uint16_t kPurchaseResult = 0x00CA;
constexpr uint16_t kSaleResult = 0x00CB;

// The choice byte of a 0x00C5 request; Choose turns down other values.
constexpr uint8_t kChooseBuy = 0;
constexpr uint8_t kChooseSell = 1;
// The header of the variable packets: id and length.
constexpr size_t kListHeaderSize = 4;
constexpr size_t kPurchaseLineSize = 6;
constexpr size_t kSaleLineSize = 4;

// Serves both result packets, which share one shape: a 16-bit id and one result byte, 3 bytes in
// all.
std::vector<uint8_t> ResultPacket(uint16_t id, uint8_t result) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U8(result);
    return std::move(writer.Bytes());
}

// 13-byte records: price, discount price, type, item id.
std::vector<uint8_t> GoodsListPacket(const DemoShopNpc& shop) {
    platform::ByteWriter writer;
    writer.U16(kGoodsList);
    // Holds the place of the length at offset 2, which is known only once the records are written.
    // Two known goods give 4 + 2 * 13 = 30.
    writer.U16(0);
    for (const int32_t itemId : shop.goods) {
        const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
        // An id without a kind has no price or type to send, so it is left out, and the patched
        // length does not count it.
        if (kind == nullptr) continue;
        writer.U32(static_cast<uint32_t>(kind->price));
        writer.U32(static_cast<uint32_t>(kind->price));
        writer.U8(kind->type);
        writer.U32(static_cast<uint32_t>(itemId));
    }
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return std::move(writer.Bytes());
}

// Gives log lines a name even for an id the sample data lacks: 9999 without a kind reads "item
// 9999". Purchase needs this because a client may name any id.
std::string ItemWord(int32_t itemId) {
    const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? kind->name : "item " + std::to_string(itemId);
}

}  // namespace

DemoShopGame::DemoShopGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items,
                           std::vector<DemoShopNpc> shops, LogLine log)
    : m_server(server), m_players(players), m_items(items), m_shops(std::move(shops)), m_log(std::move(log)) {}

// The division drops the fraction: a price of 5 pays 2, and a price of 1 pays 0. An unknown item
// also gives 0, and SaleListPacket leaves out whatever comes to 0.
int32_t DemoShopGame::SalePrice(int32_t itemId) {
    const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? kind->price / 2 : 0;
}

// A dealing does not outlast a map load, so a list opened before it can no longer be bought from
// or sold to.
void DemoShopGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) { m_dealings.erase(accountId); }

void DemoShopGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    if (!id) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (*id) {
        case kContactNpc:
            if (const std::optional<uint32_t> npcId = reader.U32()) {
                const DemoShopNpc* shop = FindShop(*npcId, player->mapName);
                if (shop == nullptr) return;
                m_log(player->characterName + " visits " + shop->name + "'s shop");
                // Overwrites any earlier dealing of the account, so a new visit goes back to
                // kContacted and a list must be chosen again before a deal.
                m_dealings[accountId] = Dealing{shop, Stage::kContacted};
                platform::ByteWriter writer;
                writer.U16(kAskBuyOrSell);
                writer.U32(shop->id);
                reply(writer.Bytes());
            }
            return;
        case kBuyOrSell: {
            const std::optional<uint32_t> npcId = reader.U32();
            const std::optional<uint8_t> choice = reader.U8();
            // Both fields must have been read; a packet cut short is dropped without a reply.
            if (npcId && choice) Choose(*player, *npcId, *choice, reply);
            return;
        }
        case kPurchase:
            Purchase(*player, packet, reply);
            return;
        case kSale:
            Sell(*player, packet, reply);
            return;
        default:
            return;
    }
}

// Accepts a dealing at any stage, so a player may switch between the buying and selling lists
// without visiting again. The npc id must match the shop visited; a mismatch, a missing dealing or
// an unknown choice is logged and gets no reply.
void DemoShopGame::Choose(const MapPlayer& player, uint32_t npcId, uint8_t choice, const Reply& reply) {
    const auto found = m_dealings.find(player.accountId);
    if (found == m_dealings.end() || found->second.shop->id != npcId ||
        (choice != kChooseBuy && choice != kChooseSell)) {
        m_log(player.characterName + " chooses " + std::to_string(choice) + " at shop " + std::to_string(npcId) +
              " without visiting it");
        return;
    }
    Dealing& dealing = found->second;
    if (choice == kChooseBuy) {
        dealing.stage = Stage::kBuying;
        reply(GoodsListPacket(*dealing.shop));
    } else {
        dealing.stage = Stage::kSelling;
        reply(SaleListPacket(player.accountId));
    }
}

// 10-byte records: bag index, price, second price; the items not worn.
std::vector<uint8_t> DemoShopGame::SaleListPacket(uint32_t accountId) {
    platform::ByteWriter writer;
    writer.U16(kSaleList);
    writer.U16(0);
    // Without a bag the packet is just its header, with length 4. Three listed items make it 4 + 3
    // * 10 = 34.
    if (const std::vector<DemoBagItem>* bag = m_items.Bag(accountId)) {
        for (const DemoBagItem& item : *bag) {
            const int32_t price = SalePrice(item.itemId);
            if (item.wornAt != 0 || price <= 0) continue;
            writer.U16(static_cast<uint16_t>(item.index));
            writer.U32(static_cast<uint32_t>(price));
            writer.U32(static_cast<uint32_t>(price));
        }
    }
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return std::move(writer.Bytes());
}

// Gate for Purchase and Sell: the account must be at exactly the stage whose list was sent, so
// kContacted does not pass either. The pointer leads into m_dealings and is dead once that entry
// is erased.
DemoShopGame::Dealing* DemoShopGame::DealingAt(const MapPlayer& player, Stage stage, const char* what) {
    const auto found = m_dealings.find(player.accountId);
    if (found == m_dealings.end() || found->second.stage != stage) {
        m_log(player.characterName + " tries to " + what + " without a shop's list open");
        return nullptr;
    }
    return &found->second;
}

bool DemoShopGame::ReadLines(const std::vector<uint8_t>& packet, bool purchase, std::vector<DealLine>& lines) {
    platform::ByteReader reader(packet.data(), packet.size());
    const size_t lineSize = purchase ? kPurchaseLineSize : kSaleLineSize;
    // Skip has to come first: for a packet under 4 bytes the unsigned subtraction would wrap. A
    // 16-byte purchase leaves 12 bytes, or two lines; 17 bytes leave 13 and are rejected.
    if (!reader.Skip(kListHeaderSize) || (packet.size() - kListHeaderSize) % lineSize != 0) return false;
    while (!reader.AtEnd()) {
        const std::optional<uint16_t> first = reader.U16();
        DealLine line;
        if (purchase) {
            const std::optional<uint32_t> itemId = reader.U32();
            if (!first || !itemId) return false;
            // A purchase line carries its count before the item id, so the two are swapped here to
            // put what is dealt in first in both kinds of line.
            line = {*itemId, *first};
        } else {
            const std::optional<uint16_t> count = reader.U16();
            if (!first || !count) return false;
            line = {*first, *count};
        }
        lines.push_back(line);
    }
    // A bare header passes the length test with no lines, and is turned down here so that an empty
    // deal does not count as done.
    return !lines.empty();
}

void DemoShopGame::Purchase(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    Dealing* dealing = DealingAt(player, Stage::kBuying, "buy");
    if (dealing == nullptr) return;
    const DemoShopNpc& shop = *dealing->shop;
    // Ends the dealing before any check, so a refused purchase also needs a new visit. The shop
    // reference stays good because it refers to m_shops and not to the erased entry; dealing must
    // not be used below.
    m_dealings.erase(player.accountId);
    std::vector<DealLine> lines;
    const auto refuse = [&](uint8_t result, const std::string& why) {
        m_log(player.characterName + " cannot buy at " + shop.name + "'s: " + why);
        reply(ResultPacket(kPurchaseResult, result));
    };
    if (!ReadLines(packet, true, lines)) return refuse(kPurchaseRefused, "a damaged purchase list");
    int64_t cost = 0;
    int64_t weight = 0;
    for (const DealLine& line : lines) {
        const auto itemId = static_cast<int32_t>(line.what);
        const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
        const bool sold = std::find(shop.goods.begin(), shop.goods.end(), itemId) != shop.goods.end();
        // The kind test comes first because the lines below read its name, price and weight.
        if (kind == nullptr || !sold) return refuse(kPurchaseRefused, ItemWord(itemId) + " is not sold here");
        if (line.count <= 0 || line.count > kMostPerPurchase)
            return refuse(kPurchaseRefused, std::to_string(line.count) + " x " + kind->name);
        if (!m_items.HasRoomFor(player.accountId, itemId)) return refuse(kPurchaseRefused, "the bag is full");
        // Summed in 64 bits: 100 pieces at 30,000,000 come to 3,000,000,000, more than an int32_t
        // holds.
        cost += int64_t{kind->price} * line.count;
        weight += int64_t{kind->weight} * line.count;
    }
    const DemoCharacterSheet* sheet = m_players.Sheet(player.accountId);
    // A missing sheet is answered as being short of money. Spending exactly what the player holds
    // is allowed.
    if (sheet == nullptr || cost > sheet->money)
        return refuse(kPurchaseShortOfMoney, std::to_string(cost) + " zido is more than it holds");
    if (sheet->weight + weight > sheet->capacity) return refuse(kPurchaseTooHeavy, "too heavy to carry");

    // The checks are all above this line, because the success result goes out before the bag and
    // the money change.
    reply(ResultPacket(kPurchaseResult, kDealDone));
    for (const DealLine& line : lines) {
        m_items.Give(player.accountId, static_cast<int32_t>(line.what), line.count, reply);
        m_log(player.characterName + " buys " + std::to_string(line.count) + " x " +
              ItemWord(static_cast<int32_t>(line.what)));
    }
    // Charged once for all lines together, after the items are given.
    m_players.ChangeMoney(player.accountId, -cost, reply);
}

void DemoShopGame::Sell(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    Dealing* dealing = DealingAt(player, Stage::kSelling, "sell");
    if (dealing == nullptr) return;
    const DemoShopNpc& shop = *dealing->shop;
    m_dealings.erase(player.accountId);
    std::vector<DealLine> lines;
    const auto refuse = [&](const std::string& why) {
        m_log(player.characterName + " cannot sell to " + shop.name + ": " + why);
        reply(ResultPacket(kSaleResult, kSaleRefused));
    };
    if (!ReadLines(packet, false, lines)) return refuse("a damaged sale list");
    // The counts asked of each bag index, all lines together.
    std::map<int16_t, int32_t> asked;
    int64_t earned = 0;
    for (const DealLine& line : lines) {
        const auto index = static_cast<int16_t>(line.what);
        const DemoBagItem* item = m_items.Held(player.accountId, index);
        // Adds up lines that name the same index. With 5 in the bag, two lines of 3 each look fine
        // alone, but the second brings the total to 6 and the sale is refused.
        const int32_t total = asked[index] += line.count;
        if (item == nullptr || item->wornAt != 0 || line.count <= 0 || total > item->count)
            return refuse(std::to_string(total) + " of bag index " + std::to_string(index) + " are not there");
        earned += int64_t{SalePrice(item->itemId)} * line.count;
    }
    const DemoCharacterSheet* sheet = m_players.Sheet(player.accountId);
    // Money must stay within int32_t. The sum is made in 64 bits because earned is 64-bit, so the
    // test itself does not overflow.
    if (sheet == nullptr || sheet->money + earned > std::numeric_limits<int32_t>::max())
        return refuse("the purse cannot hold " + std::to_string(earned) + " zido more");

    reply(ResultPacket(kSaleResult, kDealDone));
    for (const DealLine& line : lines) {
        const auto index = static_cast<int16_t>(line.what);
        // Read before Take, which may use up the item. The totals checked above keep Held from
        // being null here: a stack of 5 sold as 2 and 3 still has 3 left for the second line.
        const int32_t itemId = m_items.Held(player.accountId, index)->itemId;
        m_items.Take(player.accountId, index, line.count, true, reply);
        m_log(player.characterName + " sells " + std::to_string(line.count) + " x " + ItemWord(itemId));
    }
    m_players.ChangeMoney(player.accountId, earned, reply);
}

// Matches the map as well as the id, so a shop answers only players on its own map. The result
// points into m_shops and is what a dealing keeps.
const DemoShopNpc* DemoShopGame::FindShop(uint32_t id, const std::string& mapName) const {
    const auto found = std::find_if(m_shops.begin(), m_shops.end(), [&](const DemoShopNpc& shop) {
        return shop.id == id && shop.mapName == mapName;
    });
    return found == m_shops.end() ? nullptr : &*found;
}

}  // namespace demo_server

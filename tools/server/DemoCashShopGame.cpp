/*
 * Sells goods for cash and free cash, and turns a lapine box with its ingredients into a product.
 * OnRequest picks out the packets it handles, finds the player and hands over to the shop or the
 * box methods. Buy and MakeBox first check the whole request and change the balance or the bag
 * only afterwards, so a refused request leaves both as they were. Items live in the DemoItemGame
 * passed in, which has to outlive this object; balances are kept here by account id.
 */
#include "server/DemoCashShopGame.h"

#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "server/DemoItemGame.h"

namespace demo_server {

namespace {

constexpr uint16_t kCashShopRequest = 0x0B6D;
constexpr uint16_t kCashShopOpen = 0x0B6E;
constexpr uint16_t kTabItems = 0x08CA;
constexpr uint16_t kLimitedListRequest = 0x0B4C;
constexpr uint16_t kLimitedList = 0x0B4D;
constexpr uint16_t kPurchase = 0x0848;
constexpr uint16_t kPurchaseResult = 0x0849;
constexpr uint16_t kUseItem = 0x0439;
constexpr uint16_t kBoxOpen = 0x0A4E;
constexpr uint16_t kBoxMake = 0x0A4F;
constexpr uint16_t kBoxResult = 0x0A50;
constexpr uint16_t kBoxClosed = 0x0A70;

constexpr int16_t kBought = 0;
constexpr int16_t kNotBought = 1;
constexpr int16_t kCashShort = 8;
constexpr uint16_t kBoxMade = 0;
// Sent for every refusal of a make request, malformed packets included, not just for missing
// items.
constexpr uint16_t kBoxShortOfItems = 5;

constexpr int32_t kTabCount = 11;
// The largest purchase the client sends: (2048 - 10) / 10 lines.
constexpr size_t kMaxPurchaseLines = 203;
// The limit applies to one purchase line, not to the purchase as a whole.
constexpr int32_t kMaxQuantity = 100;

std::vector<uint8_t> BoxResultPacket(uint16_t result) {
    platform::ByteWriter writer;
    writer.U16(kBoxResult);
    writer.U16(result);
    return std::move(writer.Bytes());
}

}  // namespace

DemoCashShopGame::DemoCashShopGame(testkit::LoginTestServer& server, DemoItemGame& items,
                                   std::vector<sample_world::CashShopGood> goods, Balance startingBalance,
                                   LogLine log)
    : m_server(server),
      m_items(items),
      m_goods(std::move(goods)),
      m_startingBalance(startingBalance),
      m_log(std::move(log)) {}

// Forgetting the account makes the next shop opening send the goods lists again.
void DemoCashShopGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) {
    m_listsSent.erase(accountId);
}

// An account gets its own entry with its first successful purchase; until then the lookup falls
// back to the starting balance without storing anything.
DemoCashShopGame::Balance DemoCashShopGame::BalanceOf(uint32_t accountId) const {
    const auto held = m_balances.find(accountId);
    return held == m_balances.end() ? m_startingBalance : held->second;
}

// The pointer leads into m_goods, which is not changed after construction. If two goods share an
// item id, the first one sets the price.
const sample_world::CashShopGood* DemoCashShopGame::FindGood(int32_t itemId) const {
    for (const sample_world::CashShopGood& good : m_goods)
        if (good.itemId == itemId) return &good;
    return nullptr;
}

void DemoCashShopGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    if (!id) return;
    // Foreign ids are dropped before the player lookup, so packets meant for other handlers cost
    // no search.
    const bool ours = *id == kCashShopRequest || *id == kLimitedListRequest || *id == kPurchase ||
                      *id == kUseItem || *id == kBoxMake || *id == kBoxClosed;
    if (!ours) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (*id) {
        case kCashShopRequest: {
            const std::optional<uint32_t> tab = reader.U32();
            if (tab) OpenShop(*player, *tab, reply);
            return;
        }
        case kLimitedListRequest: {
            platform::ByteWriter writer;
            writer.U16(kLimitedList);
            // The packet's own length: id, length word and a zero count, two bytes each.
            writer.U16(6);
            writer.U16(0);
            reply(writer.Bytes());
            return;
        }
        case kPurchase:
            // Buy and MakeBox get the whole packet and start a reader of their own, because they
            // compare the length word with the full size. The other cases read on from behind the
            // id.
            return Buy(*player, packet, reply);
        case kUseItem: {
            const std::optional<uint16_t> index = reader.U16();
            if (index) OpenBox(*player, static_cast<int16_t>(*index), reply);
            return;
        }
        case kBoxMake:
            return MakeBox(*player, packet, reply);
        case kBoxClosed:
            m_log(player->characterName + " closes the lapine box");
            return;
        default:
            return;
    }
}

// ---- The cash shop ----

void DemoCashShopGame::SendGoods(const Reply& reply) const {
    // Sends one packet per tab that has goods, so empty tabs are passed over, and goods with a tab
    // outside 0 to 10 are not listed.
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        std::vector<const sample_world::CashShopGood*> listed;
        for (const sample_world::CashShopGood& good : m_goods)
            if (good.tab == tab) listed.push_back(&good);
        if (listed.empty()) continue;
        platform::ByteWriter writer;
        writer.U16(kTabItems);
        // Eight bytes of head and eight for each good, its id and price: three goods make 32.
        writer.U16(static_cast<uint16_t>(8 + 8 * listed.size()));
        writer.U16(static_cast<uint16_t>(listed.size()));
        writer.U16(static_cast<uint16_t>(tab));
        for (const sample_world::CashShopGood* good : listed) {
            writer.U32(static_cast<uint32_t>(good->itemId));
            writer.U32(static_cast<uint32_t>(good->price));
        }
        reply(writer.Bytes());
    }
}

void DemoCashShopGame::OpenShop(const MapPlayer& player, uint32_t tab, const Reply& reply) {
    // `second` is true only when the account was not yet in the set, so the lists go out at the
    // first opening after a map load, ahead of the packet that opens the shop.
    if (m_listsSent.insert(player.accountId).second) SendGoods(reply);
    const Balance balance = BalanceOf(player.accountId);
    platform::ByteWriter writer;
    writer.U16(kCashShopOpen);
    writer.U32(static_cast<uint32_t>(balance.cash));
    writer.U32(static_cast<uint32_t>(balance.freeCash));
    // A tab number of 11 or more falls back to tab 0.
    writer.U32(tab < static_cast<uint32_t>(kTabCount) ? tab : 0);
    reply(writer.Bytes());
    m_log(player.characterName + " opens the cash shop with " + std::to_string(balance.cash) + " cash");
}

// Reads the stored balance itself, so Buy must write the new one to m_balances before it reports
// success, or the client would be told the old amounts.
void DemoCashShopGame::AnswerPurchase(uint32_t accountId, int16_t result, const Reply& reply) {
    const Balance balance = BalanceOf(accountId);
    platform::ByteWriter writer;
    writer.U16(kPurchaseResult);
    writer.U32(0);
    writer.U16(static_cast<uint16_t>(result));
    writer.U32(static_cast<uint32_t>(balance.cash));
    writer.U32(static_cast<uint32_t>(balance.freeCash));
    reply(writer.Bytes());
}

void DemoCashShopGame::Buy(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    reader.U16();
    const std::optional<uint16_t> length = reader.U16();
    const std::optional<uint16_t> lines = reader.U16();
    const std::optional<uint32_t> freeCash = reader.U32();
    if (!length || !lines || !freeCash || *length != packet.size() || *lines > kMaxPurchaseLines ||
        packet.size() != 10 + 10 * static_cast<size_t>(*lines)) {
        m_log(player.characterName + " sends a damaged purchase");
        return AnswerPurchase(player.accountId, kNotBought, reply);
    }
    std::vector<PurchaseLine> purchase;
    int64_t total = 0;
    for (uint16_t n = 0; n < *lines; ++n) {
        const std::optional<uint32_t> itemId = reader.U32();
        const std::optional<uint32_t> quantity = reader.U32();
        reader.U16();
        const sample_world::CashShopGood* good = itemId ? FindGood(static_cast<int32_t>(*itemId)) : nullptr;
        // One bad line refuses the whole purchase; nothing has been paid or given at this point.
        if (good == nullptr || !quantity || *quantity < 1 ||
            *quantity > static_cast<uint32_t>(kMaxQuantity) ||
            !m_items.HasRoomFor(player.accountId, good->itemId)) {
            m_log(player.characterName + " asks for goods the shop does not sell");
            return AnswerPurchase(player.accountId, kNotBought, reply);
        }
        purchase.push_back({good->itemId, static_cast<int32_t>(*quantity)});
        // Summed in 64 bits, since a price times its quantity, added over up to 203 lines, could
        // exceed 32.
        total += static_cast<int64_t>(good->price) * *quantity;
    }
    Balance balance = BalanceOf(player.accountId);
    const int64_t fromFree = *freeCash;
    // The free cash offered may not exceed the total, or the cash share would turn negative and
    // add to the balance. With a total of 500 and 200 from free cash, the account needs 200 free
    // cash and 300 cash. An empty purchase gets the same answer as a short balance.
    if (purchase.empty() || fromFree > total || fromFree > balance.freeCash ||
        total - fromFree > balance.cash) {
        m_log(player.characterName + " cannot pay " + std::to_string(total) + " cash");
        return AnswerPurchase(player.accountId, kCashShort, reply);
    }
    balance.freeCash -= fromFree;
    balance.cash -= total - fromFree;
    m_balances[player.accountId] = balance;
    for (const PurchaseLine& line : purchase)
        m_items.Give(player.accountId, line.itemId, line.quantity, reply);
    AnswerPurchase(player.accountId, kBought, reply);
    m_log(player.characterName + " buys goods for " + std::to_string(total) + " cash, " +
          std::to_string(balance.cash) + " left");
}

// ---- The lapine box ----

void DemoCashShopGame::OpenBox(const MapPlayer& player, int16_t index, const Reply& reply) {
    const DemoBagItem* item = m_items.Held(player.accountId, index);
    // Other items are passed over without an answer, as their use is not handled here. Opening
    // consumes nothing; the box is taken in MakeBox.
    if (item == nullptr || item->itemId != sample_world::kLapineBoxId) return;
    platform::ByteWriter writer;
    writer.U16(kBoxOpen);
    writer.U32(static_cast<uint32_t>(sample_world::kLapineBoxId));
    reply(writer.Bytes());
    m_log(player.characterName + " opens a lapine box");
}

void DemoCashShopGame::MakeBox(const MapPlayer& player, const std::vector<uint8_t>& packet,
                               const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    reader.U16();
    const std::optional<uint16_t> length = reader.U16();
    const std::optional<uint32_t> boxId = reader.U32();
    // Having read the box id proves that the packet holds at least 8 bytes, so the subtraction
    // cannot wrap. What follows must divide into 4-byte entries of bag index and count.
    if (!length || !boxId || *length != packet.size() || (packet.size() - 8) % 4 != 0 ||
        *boxId != static_cast<uint32_t>(sample_world::kLapineBoxId)) {
        return reply(BoxResultPacket(kBoxShortOfItems));
    }
    // The box's entries: every one the recipe's ingredient, one portion each.
    std::vector<std::pair<int16_t, int32_t>> entries;
    while (reader.Remaining() >= 4) {
        const auto index = static_cast<int16_t>(*reader.U16());
        const int32_t count = *reader.U16();
        const DemoBagItem* item = m_items.Held(player.accountId, index);
        // The count must match the recipe's portion exactly; a larger one is refused too, even if
        // the stack holds enough.
        if (item == nullptr || item->itemId != sample_world::kLapineIngredientId ||
            count != sample_world::kLapineIngredientCount || item->count < count) {
            m_log(player.characterName + " puts the wrong items into the lapine box");
            return reply(BoxResultPacket(kBoxShortOfItems));
        }
        entries.emplace_back(index, count);
    }
    const DemoBagItem* box = nullptr;
    if (const std::vector<DemoBagItem>* bag = m_items.Bag(player.accountId)) {
        // The request names the box by item id and not by bag index, so the bag is searched for
        // it. With several stacks of boxes, the last one found is used.
        for (const DemoBagItem& item : *bag)
            if (item.itemId == sample_world::kLapineBoxId && item.count > 0) box = &item;
    }
    if (entries.size() != static_cast<size_t>(sample_world::kLapineNeedCount) || box == nullptr) {
        return reply(BoxResultPacket(kBoxShortOfItems));
    }
    // The index is copied out first, so nothing depends on a pointer into the bag once Take begins
    // to change it.
    const int16_t boxIndex = box->index;
    // By now each entry has passed its checks and a box has been found. Ingredients and box leave
    // the bag before the product enters it, and the result packet closes the exchange.
    for (const auto& [index, count] : entries) m_items.Take(player.accountId, index, count, true, reply);
    m_items.Take(player.accountId, boxIndex, 1, true, reply);
    m_items.Give(player.accountId, sample_world::kLapineProductId, sample_world::kLapineProductCount, reply);
    reply(BoxResultPacket(kBoxMade));
    m_log(player.characterName + " makes a lapine box into a red tonic");
}

}  // namespace demo_server

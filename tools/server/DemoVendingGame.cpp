/*
 * Runs player shops that sell straight from a cart. SetUpShop records how many items a player may
 * offer, Open turns that permission and the client's request into a shop, and Buy sells from it
 * until it is empty or closed. A shop row only points at a cart row by its index, so goods stay in
 * the cart until Sell lowers both counts together. Requests are checked completely before any
 * state changes, so a refusal moves nothing. Tick must run regularly: it closes shops whose owner
 * left the map and shows signs to players who have come into sight.
 */
#include "server/DemoVendingGame.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoItemEntries.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

using sample_world::SampleItemKind;

// Requests the game answers.
constexpr uint16_t kOpenShop = 0x012F;
constexpr uint16_t kOpenShopWithFlag = 0x01B2;
constexpr uint16_t kCloseShopRequest = 0x012E;
constexpr uint16_t kAskShop = 0x0130;
constexpr uint16_t kBuy = 0x0134;
constexpr uint16_t kBuyFromShopId = 0x0801;

// Packets it sends.
constexpr uint16_t kCartLoad = 0x0121;
constexpr uint16_t kCartNormalList = 0x0993;
constexpr uint16_t kCartEquipList = 0x0994;
constexpr uint16_t kCartItemRemoved = 0x0125;
constexpr uint16_t kShopSign = 0x0131;
constexpr uint16_t kShopSignGone = 0x0132;
constexpr uint16_t kShopList = 0x0800;
constexpr uint16_t kPurchaseRefused = 0x0135;
constexpr uint16_t kOwnShopList = 0x0136;
constexpr uint16_t kItemSold = 0x09E5;
constexpr uint16_t kOpenResult = 0x0A28;
constexpr uint16_t kShopSetUp = 0x012D;

// The open requests: an 80-byte title from offset 4; 0x01B2 then has its
// open flag, and both their entries of 8 bytes (u16 cart index, u16 count,
// u32 price).
constexpr size_t kTitleAt = 4;
constexpr size_t kTitleWidth = 80;
// Works out to 84, and 85 for the request with the flag, so an offer of two items takes 84 + 16 =
// 100 bytes as 0x012F and 101 as 0x01B2.
constexpr size_t kOpenEntriesAt = kTitleAt + kTitleWidth;
constexpr size_t kOpenFlagAt = kOpenEntriesAt;
constexpr size_t kOpenWithFlagEntriesAt = kOpenFlagAt + 1;
constexpr size_t kOpenEntrySize = 8;
// The purchases: the owner's account id at 4; 0x0801 then has the shop's
// id; entries of 4 bytes (u16 count, u16 shop index).
constexpr size_t kBuyEntriesAt = 8;
constexpr size_t kBuyFromShopIdEntriesAt = 12;
constexpr size_t kBuyEntrySize = 4;

constexpr int16_t kFirstCartIndex = 2;
constexpr uint8_t kCartIdentified = 1;
constexpr size_t kOptionBytes = 5 * 5;
// Money is held against the largest signed 32-bit value, 2147483647, but kept as 64 bits here so
// that sums above it can be compared before they are refused.
constexpr int64_t kLargestPurse = std::numeric_limits<int32_t>::max();

// Reads the low byte first: 0x34 0x12 gives 0x1234. There is no bounds check, so the caller must
// have made sure that offset + 1 lies inside the packet.
uint16_t VendingU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Joins two 16-bit halves, low half first. Each is widened to unsigned before the shift, so a high
// half of 0x8000 or more does not run into the sign bit of an int.
uint32_t VendingU32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(VendingU16At(bytes, offset)) |
           (static_cast<uint32_t>(VendingU16At(bytes, offset + 2)) << 16);
}

// An item missing from the sample table gets type 0, so a list entry can still be written for it.
uint8_t ItemType(int32_t itemId) {
    const SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? kind->type : 0;
}

std::string VendingItemName(int32_t itemId) {
    const SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? kind->name : "item " + std::to_string(itemId);
}

// The cart goes by character name: only characters listed among the demo characters get one.
bool PullsACart(const std::string& characterName) {
    return std::any_of(
        sample_world::kDemoCharacters.begin(), sample_world::kDemoCharacters.end(),
        [&characterName](const sample_world::DemoCharacter& each) { return characterName == each.name; });
}

// The cart's stackable items (34-byte entries, 0x0993) or wearable ones
// (41-byte entries, 0x0994), laid out as the bag's lists.
std::vector<uint8_t> CartListPacket(const std::vector<DemoCartItem>& cart, bool wearables) {
    platform::ByteWriter entries;
    for (const DemoCartItem& item : cart) {
        const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
        // Each known item lands in exactly one of the two lists, depending on whether it is
        // wearable; an item without a known kind is left out of both.
        if (kind == nullptr || IsWearableKind(*kind) != wearables) continue;
        WriteItemListEntry(entries, {item.index, item.itemId, item.count, 0, 0}, *kind);
    }
    return ItemListPacket(wearables ? kCartEquipList : kCartNormalList, 0, entries.Bytes());
}

// 0x0131: the owner's account id and the title, always ending in a zero.
std::vector<uint8_t> ShopSignPacket(uint32_t ownerId, const std::string& title) {
    platform::ByteWriter writer;
    writer.U16(kShopSign);
    writer.U32(ownerId);
    // Writes exactly 80 bytes whatever the title's length. A title that fills all 80 loses its
    // last character, because position 79 is written as zero; a shorter one is padded with zeros.
    for (size_t at = 0; at < kTitleWidth; ++at)
        writer.U8(at + 1 < kTitleWidth && at < title.size() ? static_cast<uint8_t>(title[at]) : 0);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> IdAndU32Packet(uint16_t id, uint32_t value) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U32(value);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> OpenResultPacket(uint8_t result) {
    platform::ByteWriter writer;
    writer.U16(kOpenResult);
    writer.U8(result);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> PurchaseRefusedPacket(int16_t index, int64_t amount, uint8_t reason) {
    platform::ByteWriter writer;
    writer.U16(kPurchaseRefused);
    writer.U16(static_cast<uint16_t>(index));
    // Buy adds up repeated lines, so the amount can exceed the 16-bit field. Two lines of 40000
    // make 80000, which is sent as 65535 instead of wrapping round to 14464.
    writer.U16(static_cast<uint16_t>(std::clamp<int64_t>(amount, 0, std::numeric_limits<uint16_t>::max())));
    writer.U8(reason);
    return std::move(writer.Bytes());
}

// The amount needs no clamp here, unlike in a refusal: CheckPurchase has already held it to the
// shop's stock, and that stock was read from a 16-bit field.
std::vector<uint8_t> ItemSoldPacket(int16_t index, int64_t amount, uint32_t buyerId, uint32_t time,
                                    int64_t money) {
    platform::ByteWriter writer;
    writer.U16(kItemSold);
    writer.U16(static_cast<uint16_t>(index));
    writer.U16(static_cast<uint16_t>(amount));
    writer.U32(buyerId);
    writer.U32(time);
    writer.U32(static_cast<uint32_t>(money));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> CartItemRemovedPacket(int16_t index, int64_t amount) {
    platform::ByteWriter writer;
    writer.U16(kCartItemRemoved);
    writer.U16(static_cast<uint16_t>(index));
    writer.U32(static_cast<uint32_t>(amount));
    return std::move(writer.Bytes());
}

}  // namespace

DemoVendingGame::DemoVendingGame(testkit::LoginTestServer& server, DemoPlayerGame& players,
                                 DemoItemGame& items, std::function<uint32_t()> unixTime, LogLine log)
    : m_server(server),
      m_players(players),
      m_items(items),
      m_unixTime(std::move(unixTime)),
      m_log(std::move(log)) {}

// A map entry (a login, a warp) closes the player's shop and makes its
// client forget the signs it showed; the next tick shows those in sight.
void DemoVendingGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    // Must come before CloseShop. The entering player, who is also recorded as seeing his own
    // sign, is then no longer among the onlookers, so the removal goes only to the others.
    for (auto& [ownerId, shop] : m_shops) shop.signSeenBy.erase(accountId);
    if (IsVending(accountId)) CloseShop(accountId, NameOf(accountId) + " entered a map");
    // A set-up does not outlive a map entry; the player has to go through SetUpShop again before
    // Open accepts a request.
    m_setUps.erase(accountId);
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    // The cart is filled only on the first entry of the account. Later entries find it present and
    // keep what sales have left in it, even when it is empty.
    if (!m_carts.contains(accountId) && PullsACart(player->characterName)) {
        std::vector<DemoCartItem>& cart = m_carts[accountId];
        // Rows are numbered 2, 3, 4 and so on. The number is stored in the row and is not its
        // position in the vector, so it stays the same when other rows are removed.
        int16_t index = kFirstCartIndex;
        for (const sample_world::CartItem& item : sample_world::kDemoCartItems)
            cart.push_back({index++, item.id, item.count});
    }
    if (!m_carts.contains(accountId)) return;
    SendCartLoad(accountId, reply);
    reply(CartListPacket(m_carts[accountId], false));
    reply(CartListPacket(m_carts[accountId], true));
}

void DemoVendingGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < 2) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (VendingU16At(packet, 0)) {
        case kOpenShop:
            Open(*player, packet, kTitleAt, kOpenEntriesAt, reply);
            return;
        case kOpenShopWithFlag:
            // The flag is the byte right after the title, so the request needs at least 85 bytes
            // before it can be read. The entries behind it are checked in Open.
            if (packet.size() <= kOpenFlagAt) return;
            // A flag of 0 means the player backed out: the permission is dropped, and no answer is
            // sent.
            if (packet[kOpenFlagAt] == 0) {
                m_setUps.erase(accountId);
                m_log(player->characterName + " gives up opening a shop");
                return;
            }
            Open(*player, packet, kTitleAt, kOpenWithFlagEntriesAt, reply);
            return;
        case kCloseShopRequest:
            if (IsVending(accountId)) CloseShop(accountId, player->characterName + " closed it");
            return;
        case kAskShop:
            // Six bytes are the packet id and the owner's account id.
            if (packet.size() >= 6) Browse(*player, VendingU32At(packet, 2), reply);
            return;
        case kBuy:
            Buy(*player, packet, false, reply);
            return;
        case kBuyFromShopId:
            Buy(*player, packet, true, reply);
            return;
        default:
            return;
    }
}

void DemoVendingGame::Tick() {
    // The owners are copied first because CloseShop erases from m_shops, which would invalidate an
    // iterator walking over it.
    std::vector<uint32_t> owners;
    for (const auto& [ownerId, shop] : m_shops) owners.push_back(ownerId);
    for (const uint32_t ownerId : owners) {
        const std::optional<MapPlayer> owner = m_server.FindMapPlayer(ownerId);
        if (!owner || owner->mapName != m_shops[ownerId].mapName) {
            CloseShop(ownerId, NameOf(ownerId) + " left the map");
            continue;
        }
        // Repeated for each remaining shop on every tick, since players walk in and out of sight
        // without sending this class a request.
        ShowSigns(ownerId, m_shops[ownerId]);
    }
}

// First step of opening a shop: it stores the allowed number of items and tells the client with
// 0x012D. Open refuses without this entry. Calling it again before opening replaces the stored
// size; with no cart or with a shop already open it sends nothing and returns false.
bool DemoVendingGame::SetUpShop(uint32_t accountId, int16_t shopSize, const Reply& reply) {
    const std::string name = NameOf(accountId);
    if (!m_carts.contains(accountId)) {
        m_log(name + " cannot set up a shop: no cart");
        return false;
    }
    if (IsVending(accountId)) {
        m_log(name + " cannot set up a shop: a shop is already open");
        return false;
    }
    m_setUps[accountId] = shopSize;
    platform::ByteWriter writer;
    writer.U16(kShopSetUp);
    writer.U16(static_cast<uint16_t>(shopSize));
    reply(writer.Bytes());
    m_log(name + " sets up a shop of " + std::to_string(shopSize) + " items");
    return true;
}

// Null when the account has no cart. Otherwise it points at the live cart, so later sales show
// through it, and pointers to its rows do not survive a sale that removes rows.
const std::vector<DemoCartItem>* DemoVendingGame::Cart(uint32_t accountId) const {
    const auto cart = m_carts.find(accountId);
    return cart != m_carts.end() ? &cart->second : nullptr;
}

// Second step of opening: checks the request against the cart and the stored set-up, then builds
// the shop, answers the owner and shows the sign around. Every refusal is logged and answered with
// 0x0A28, and it leaves the set-up in place, so the player can send a corrected request.
void DemoVendingGame::Open(const MapPlayer& owner, const std::vector<uint8_t>& packet, size_t titleAt,
                           size_t entriesAt, const Reply& reply) {
    const auto refuse = [&](const std::string& why) {
        m_log(owner.characterName + " cannot open a shop: " + why);
        reply(OpenResultPacket(kShopRefused));
    };
    if (!m_carts.contains(owner.accountId)) return refuse("no cart");
    if (IsVending(owner.accountId)) return refuse("a shop is already open");
    const auto setUp = m_setUps.find(owner.accountId);
    if (setUp == m_setUps.end()) return refuse("the vending skill was not used");
    // The size is compared before the subtraction because size_t would wrap on a short packet.
    // Passing it also guarantees that the 80 title bytes read below are present, as the entries
    // start behind them.
    if (packet.size() < entriesAt || (packet.size() - entriesAt) % kOpenEntrySize != 0)
        return refuse("a request of " + std::to_string(packet.size()) + " bytes");
    const size_t offered = (packet.size() - entriesAt) / kOpenEntrySize;
    if (offered > static_cast<size_t>(setUp->second))
        return refuse(std::to_string(offered) + " items in a shop of " + std::to_string(setUp->second));
    std::string why;
    std::optional<std::vector<ShopItem>> items = ReadShopItems(owner.accountId, packet, entriesAt, why);
    if (!items) return refuse(why);
    // The set-up is used up only now that nothing can be refused any more; each opened shop needs
    // a new one.
    m_setUps.erase(setUp);

    Shop shop;
    // Every opening gets its own id, so a purchase or a look from afar that names an earlier shop
    // of the same owner does not reach this one.
    shop.shopId = m_nextShopId++;
    // The title ends at the first zero byte or after 80 bytes, whichever comes first; the field
    // need not contain a zero.
    for (size_t at = titleAt; at < titleAt + kTitleWidth && packet[at] != 0; ++at)
        shop.title.push_back(static_cast<char>(packet[at]));
    shop.mapName = owner.mapName;
    shop.items = std::move(*items);

    // 0x0136: the owner's account id, then 57-byte entries.
    platform::ByteWriter list;
    list.U16(kOwnShopList);
    // Placeholder for the packet's length, which is patched in once all entries are written.
    list.U16(0);
    list.U32(owner.accountId);
    for (const ShopItem& item : shop.items) {
        list.U32(item.price);
        // Here the cart index comes before the count; the visitor's list in SendShopList has them
        // the other way round.
        list.U16(static_cast<uint16_t>(item.cartIndex));
        list.U16(static_cast<uint16_t>(item.count));
        list.U8(ItemType(item.itemId));
        list.U32(static_cast<uint32_t>(item.itemId));
        list.U8(kCartIdentified);
        list.U8(0);  // damaged
        list.U8(0);  // refine
        WriteEmptyCards(list);
        list.Zeros(kOptionBytes);
    }
    list.PatchU16(2, static_cast<uint16_t>(list.Size()));
    m_log(owner.characterName + " opens the shop \"" + shop.title + "\" with " +
          std::to_string(shop.items.size()) + " items");
    reply(list.Bytes());
    reply(OpenResultPacket(kShopOpened));
    // The owner sees the sign over his own shop too, and sees it go.
    reply(ShopSignPacket(owner.accountId, shop.title));
    // ShowSigns skips the owner, so he is entered by hand. Without this CloseShop would not tell
    // him that his sign is gone.
    shop.signSeenBy.insert(owner.accountId);
    // The shop has to be in m_shops before ShowSigns runs, because ShopInSight looks it up there.
    // The local one is moved from here on, so only the stored one may be used.
    Shop& opened = m_shops[owner.accountId] = std::move(shop);
    ShowSigns(owner.accountId, opened);
}

// Reads all the offered rows or none: the first bad entry fills why and discards the rest. The
// caller must have checked that the account has a cart and that the bytes behind entriesAt divide
// evenly into entries.
std::optional<std::vector<DemoVendingGame::ShopItem>> DemoVendingGame::ReadShopItems(
    uint32_t accountId, const std::vector<uint8_t>& packet, size_t entriesAt, std::string& why) const {
    const size_t count = (packet.size() - entriesAt) / kOpenEntrySize;
    if (count == 0 || count > kMostShopItems) {
        why = std::to_string(count) + " items offered";
        return std::nullopt;
    }
    const std::vector<DemoCartItem>& cart = m_carts.at(accountId);
    std::vector<ShopItem> items;
    for (size_t entry = 0; entry < count; ++entry) {
        const size_t at = entriesAt + entry * kOpenEntrySize;
        const auto index = static_cast<int16_t>(VendingU16At(packet, at));
        const int32_t amount = VendingU16At(packet, at + 2);
        const uint32_t price = VendingU32At(packet, at + 4);
        const auto inCart = std::find_if(cart.begin(), cart.end(),
                                         [index](const DemoCartItem& each) { return each.index == index; });
        // Each row may be offered once. Otherwise a row of 10 could be listed twice with 10 each,
        // pass the amount check both times and promise 20.
        const bool twice = std::any_of(items.begin(), items.end(),
                                       [index](const ShopItem& each) { return each.cartIndex == index; });
        const std::string what = "cart index " + std::to_string(index);
        if (inCart == cart.end() || twice) {
            why = what + " is not in the cart, or offered twice";
            return std::nullopt;
        }
        if (amount == 0 || amount > inCart->count) {
            why = what + " holds " + std::to_string(inCart->count) + ", not " + std::to_string(amount);
            return std::nullopt;
        }
        if (price == 0 || price > kHighestPrice) {
            why = what + " at a price of " + std::to_string(price);
            return std::nullopt;
        }
        // The item id is taken from the cart row, not from the client, which sends only the index,
        // the amount and the price.
        items.push_back({index, inCart->itemId, amount, price});
    }
    return items;
}

void DemoVendingGame::Browse(const MapPlayer& visitor, uint32_t ownerId, const Reply& reply) {
    Shop* shop = ShopInSight(visitor, ownerId);
    if (shop == nullptr) {
        m_log(visitor.characterName + " asks for a shop that " + NameOf(ownerId) + " does not keep in sight");
        // Takes the sign off the visitor's screen when it stands for a shop that has closed or is
        // out of sight.
        reply(IdAndU32Packet(kShopSignGone, ownerId));
        return;
    }
    SendShopList(visitor, ownerId, *shop, reply);
}

// Builds the visitor's view without checking sight or map, which is left to Browse and
// ShowShopFromAfar. An entry is the owner's 57 bytes plus 4 for the location and 2 for the look,
// both zero for an unknown item.
void DemoVendingGame::SendShopList(const MapPlayer& visitor, uint32_t ownerId, const Shop& shop,
                                   const Reply& reply) {
    // 0x0800: the owner and the shop's id, then 63-byte entries.
    platform::ByteWriter list;
    list.U16(kShopList);
    list.U16(0);
    list.U32(ownerId);
    list.U32(shop.shopId);
    for (const ShopItem& item : shop.items) {
        const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
        list.U32(item.price);
        list.U16(static_cast<uint16_t>(item.count));
        list.U16(static_cast<uint16_t>(item.cartIndex));
        list.U8(ItemType(item.itemId));
        list.U32(static_cast<uint32_t>(item.itemId));
        list.U8(kCartIdentified);
        list.U8(0);  // damaged
        list.U8(0);  // refine
        WriteEmptyCards(list);
        list.Zeros(kOptionBytes);
        list.U32(kind != nullptr ? kind->location : 0);
        list.U16(kind != nullptr ? kind->look : 0);
    }
    list.PatchU16(2, static_cast<uint16_t>(list.Size()));
    m_log(visitor.characterName + " looks into the shop of " + NameOf(ownerId));
    reply(list.Bytes());
}

// Gives one offer per matching shop row, so a shop that sells two of the wanted items appears
// twice. Distance plays no part; only the map has to match.
std::vector<DemoShopOffer> DemoVendingGame::FindOffers(const std::string& mapName,
                                                      const std::set<int32_t>& itemIds) const {
    std::vector<DemoShopOffer> offers;
    for (const auto& [ownerId, shop] : m_shops) {
        if (shop.mapName != mapName) continue;
        for (const ShopItem& item : shop.items) {
            if (itemIds.contains(item.itemId))
                offers.push_back({ownerId, shop.shopId, shop.title, item.itemId, item.count, item.price});
        }
    }
    return offers;
}

// Opens a shop found through FindOffers without the distance check. The shop id must still match,
// so an offer from a shop since closed and reopened gives false. Only looking works from afar: Buy
// still requires the shop to be in sight.
bool DemoVendingGame::ShowShopFromAfar(uint32_t visitorId, uint32_t ownerId, uint32_t shopId,
                                       const Reply& reply) {
    const std::optional<MapPlayer> visitor = m_server.FindMapPlayer(visitorId);
    const auto shop = m_shops.find(ownerId);
    if (!visitor || shop == m_shops.end() || shop->second.shopId != shopId ||
        shop->second.mapName != visitor->mapName)
        return false;
    SendShopList(*visitor, ownerId, shop->second, reply);
    return true;
}

void DemoVendingGame::Buy(const MapPlayer& buyer, const std::vector<uint8_t>& packet, bool withShopId,
                          const Reply& reply) {
    const size_t entriesAt = withShopId ? kBuyFromShopIdEntriesAt : kBuyEntriesAt;
    // A packet with no entries is dropped as well, so wanted has at least one line from here on;
    // the front() calls below and in CheckPurchase rely on that.
    if (packet.size() <= entriesAt || (packet.size() - entriesAt) % kBuyEntrySize != 0) {
        m_log(buyer.characterName + " sends a purchase of " + std::to_string(packet.size()) + " bytes");
        return;
    }
    const uint32_t sellerId = VendingU32At(packet, 4);
    std::vector<Wanted> wanted;
    for (size_t at = entriesAt; at < packet.size(); at += kBuyEntrySize) {
        const auto index = static_cast<int16_t>(VendingU16At(packet, at + 2));
        const int64_t count = VendingU16At(packet, at);
        auto same = std::find_if(wanted.begin(), wanted.end(),
                                 [index](const Wanted& each) { return each.index == index; });
        // Lines for the same row are added up so that the stock is compared with their sum: two
        // lines of 6 against a stock of 10 become 12 and are refused, though each alone would
        // pass.
        if (same != wanted.end()) {
            same->count += count;
        } else {
            wanted.push_back({index, count});
        }
    }
    const auto refuse = [&](const Refusal& refusal, const std::string& why) {
        m_log(buyer.characterName + " cannot buy from " + NameOf(sellerId) + ": " + why);
        reply(PurchaseRefusedPacket(refusal.index, refusal.amount, refusal.reason));
    };
    Shop* shop = ShopInSight(buyer, sellerId);
    // Only 0x0801 carries a shop id. It has to match the current shop, so a list from an earlier
    // shop of this owner cannot be used to buy at the new one's prices.
    if (shop == nullptr || (withShopId && VendingU32At(packet, 8) != shop->shopId))
        return refuse({wanted.front().index, wanted.front().count, kShopGone}, "no such shop in sight");
    int64_t total = 0;
    if (const std::optional<Refusal> refusal = CheckPurchase(buyer, sellerId, *shop, wanted, total))
        return refuse(*refusal, "reason " + std::to_string(refusal->reason) + " for shop index " +
                                    std::to_string(refusal->index));
    Sell(buyer, sellerId, wanted, total);
}

// Goes through the whole purchase without changing anything and returns the first reason against
// it, or nothing when Sell may go ahead. On success total holds the full price.
std::optional<DemoVendingGame::Refusal> DemoVendingGame::CheckPurchase(const MapPlayer& buyer,
                                                                       uint32_t sellerId, const Shop& shop,
                                                                       const std::vector<Wanted>& wanted,
                                                                       int64_t& total) {
    total = 0;
    int64_t weight = 0;
    for (const Wanted& line : wanted) {
        const auto item = std::find_if(shop.items.begin(), shop.items.end(), [&line](const ShopItem& each) {
            return each.cartIndex == line.index;
        });
        const DemoCartItem* inCart = FindInCart(sellerId, line.index);
        // The cart must still hold at least what the shop offers; if the two have drifted apart,
        // the row counts as gone.
        if (item == shop.items.end() || inCart == nullptr || inCart->count < item->count)
            return Refusal{line.index, line.count, kShopGone};
        if (line.count == 0 || line.count > item->count)
            return Refusal{line.index, item->count, kShopHoldsFewer};
        if (!m_items.HasRoomFor(buyer.accountId, item->itemId))
            return Refusal{line.index, line.count, kBuyerLacksRoom};
        // Multiplied in 64 bits: 60000 pieces at 50000 come to 3000000000, which no longer fits a
        // signed 32-bit number.
        total += line.count * int64_t{item->price};
        weight += ItemWeight(item->itemId, line.count);
        // The weight is the sum of the lines so far, so several lines that are light enough one by
        // one are still refused once together they are too heavy.
        if (!m_items.CanCarry(buyer.accountId, weight)) return Refusal{line.index, line.count, kBuyerLacksRoom};
    }
    const DemoCharacterSheet* buyerSheet = m_players.Sheet(buyer.accountId);
    const DemoCharacterSheet* sellerSheet = m_players.Sheet(sellerId);
    // The money checks concern the whole purchase, but the refusal packet has to name a row, so
    // the first line stands for all.
    const Wanted& first = wanted.front();
    if (buyerSheet == nullptr || total > buyerSheet->money)
        return Refusal{first.index, first.count, kBuyerLacksMoney};
    // The seller must be able to hold the sum: with 2147483000 in the purse there is room for 647
    // more, so a sale of 1000 is refused.
    if (sellerSheet == nullptr || sellerSheet->money + total > kLargestPurse)
        return Refusal{first.index, first.count, kSellerPurseFull};
    return std::nullopt;
}

// Carries out a purchase that CheckPurchase has just accepted. It has no way to refuse: the
// lookups are used unchecked and counts are simply subtracted, so nothing may change the shop or
// the cart between the two calls.
void DemoVendingGame::Sell(const MapPlayer& buyer, uint32_t sellerId, const std::vector<Wanted>& wanted,
                           int64_t total) {
    Shop& shop = m_shops.at(sellerId);
    std::vector<DemoCartItem>& cart = m_carts.at(sellerId);
    // The seller did not send this request, so his packets go through a reply bound to his account
    // id.
    const Reply seller = ReplyTo(sellerId);
    const Reply buyerReply = ReplyTo(buyer.accountId);
    const uint32_t now = m_unixTime();
    for (const Wanted& line : wanted) {
        auto item = std::find_if(shop.items.begin(), shop.items.end(),
                                 [&line](const ShopItem& each) { return each.cartIndex == line.index; });
        DemoCartItem* inCart = FindInCart(sellerId, line.index);
        const auto count = static_cast<int32_t>(line.count);
        // Shop row and cart row go down by the same count, which keeps the cart at or above the
        // shop's offer, as CheckPurchase demands.
        item->count -= count;
        inCart->count -= count;
        m_items.Give(buyer.accountId, item->itemId, count, buyerReply);
        // The buyer by its character id: the seller's client asks its name by that id.
        seller(ItemSoldPacket(line.index, count, buyer.characterId, now, count * int64_t{item->price}));
        seller(CartItemRemovedPacket(line.index, count));
        m_log(buyer.characterName + " buys " + std::to_string(count) + " x " + VendingItemName(item->itemId) +
              " from " + NameOf(sellerId));
    }
    // Empty rows are removed only after the loop, when no pointer or iterator into the vectors is
    // in use. The remaining rows keep their index.
    std::erase_if(cart, [](const DemoCartItem& each) { return each.count == 0; });
    std::erase_if(shop.items, [](const ShopItem& each) { return each.count == 0; });
    m_players.ChangeMoney(buyer.accountId, -total, buyerReply);
    m_players.ChangeMoney(sellerId, total, seller);
    m_log(buyer.characterName + " pays " + std::to_string(total) + " zido to " + NameOf(sellerId) + " (" +
          buyer.characterName + " has " + std::to_string(m_players.Sheet(buyer.accountId)->money) + ", " +
          NameOf(sellerId) + " " + std::to_string(m_players.Sheet(sellerId)->money) + ")");
    // Sent after the empty rows are gone, since the packet carries the number of rows as well as
    // the weight.
    SendCartLoad(sellerId, seller);
    // Has to stay last: CloseShop erases the shop that the reference above points to.
    if (shop.items.empty()) CloseShop(sellerId, "sold out");
}

// Closing removes only the offer; unsold goods never left the cart. Does nothing when the owner
// has no shop.
void DemoVendingGame::CloseShop(uint32_t ownerId, const std::string& why) {
    const auto shop = m_shops.find(ownerId);
    if (shop == m_shops.end()) return;
    // The onlookers are moved out first because erasing the shop destroys its set, and they are
    // still needed for the removal packets.
    const std::set<uint32_t> onlookers = std::move(shop->second.signSeenBy);
    m_shops.erase(shop);
    m_log("the shop of " + NameOf(ownerId) + " closes: " + why);
    for (const uint32_t accountId : onlookers)
        m_server.SendToMapPlayer(accountId, IdAndU32Packet(kShopSignGone, ownerId));
}

// Shows the sign to those in sight that do not show it yet; those out of
// sight forget it and see it again when they come back.
void DemoVendingGame::ShowSigns(uint32_t ownerId, Shop& shop) {
    for (const MapPlayer& player : m_server.MapPlayers()) {
        if (player.accountId == ownerId) continue;
        if (ShopInSight(player, ownerId) == nullptr) {
            shop.signSeenBy.erase(player.accountId);
        } else if (shop.signSeenBy.insert(player.accountId).second) {
            m_server.SendToMapPlayer(player.accountId, ShopSignPacket(ownerId, shop.title));
        }
    }
}

// The common test for browsing, buying and signs. Null also for the owner himself, so he cannot
// buy from his own shop. Sight is a square, as x and y are compared separately and a distance of
// exactly kSightCells still counts. The pointer is valid until the shop is closed.
DemoVendingGame::Shop* DemoVendingGame::ShopInSight(const MapPlayer& visitor, uint32_t ownerId) {
    const auto shop = m_shops.find(ownerId);
    const std::optional<MapPlayer> owner = m_server.FindMapPlayer(ownerId);
    if (shop == m_shops.end() || !owner || ownerId == visitor.accountId ||
        owner->mapName != shop->second.mapName || visitor.mapName != owner->mapName ||
        std::abs(visitor.x - owner->x) > kSightCells || std::abs(visitor.y - owner->y) > kSightCells)
        return nullptr;
    return &shop->second;
}

// 0x0121: the cart's entries and weight (tenths) and their limits.
void DemoVendingGame::SendCartLoad(uint32_t accountId, const Reply& reply) const {
    // Throws for an account without a cart, so callers must know that there is one.
    const std::vector<DemoCartItem>& cart = m_carts.at(accountId);
    int32_t weight = 0;
    for (const DemoCartItem& item : cart) {
        const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
        if (kind != nullptr) weight += kind->weight * item.count;
    }
    platform::ByteWriter writer;
    writer.U16(kCartLoad);
    writer.U16(static_cast<uint16_t>(cart.size()));
    writer.U16(static_cast<uint16_t>(kCartSlots));
    writer.U32(static_cast<uint32_t>(weight));
    writer.U32(static_cast<uint32_t>(kCartWeightLimit));
    reply(writer.Bytes());
}

// Hands out a changeable row so that Sell can lower its count; null when the cart or the row is
// missing. The pointer must not be kept once rows are removed from the cart.
DemoCartItem* DemoVendingGame::FindInCart(uint32_t accountId, int16_t index) {
    const auto cart = m_carts.find(accountId);
    if (cart == m_carts.end()) return nullptr;
    const auto item = std::find_if(cart->second.begin(), cart->second.end(),
                                   [index](const DemoCartItem& each) { return each.index == index; });
    return item != cart->second.end() ? &*item : nullptr;
}

// Keeps only the account id and passes it to the server with each packet. It captures this, so it
// must not outlive the game object.
DemoVendingGame::Reply DemoVendingGame::ReplyTo(uint32_t accountId) {
    return [this, accountId](const std::vector<uint8_t>& packet) {
        m_server.SendToMapPlayer(accountId, packet);
    };
}

// Falls back to the account number, for example "account 7", so that log lines can still name a
// player who is no longer on a map.
std::string DemoVendingGame::NameOf(uint32_t accountId) const {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    return player ? player->characterName : "account " + std::to_string(accountId);
}

}  // namespace demo_server

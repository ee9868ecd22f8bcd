/*
 * Runs trades between two players, from the request to the exchange of items and money. Ask stores
 * a trade that is not open yet, and Answer opens or removes it. Offer then fills each side until
 * that side locks, and once both have locked and confirmed, Complete checks both offers again and
 * moves the goods. Offers are only promises until then: bags and purses stay untouched, so a
 * cancelled trade has nothing to give back. Trades are found by account and addressed by their
 * position in m_trades, which is valid only until one is erased.
 */
#include "server/DemoTradeGame.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoItemEntries.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

// Requests the trade answers.
constexpr uint16_t kTradeRequest = 0x00E4;
constexpr uint16_t kTradeAnswer = 0x00E6;
constexpr uint16_t kTradeOffer = 0x00E8;
constexpr uint16_t kTradeLock = 0x00EB;
constexpr uint16_t kTradeCancel = 0x00ED;
constexpr uint16_t kTradeConfirm = 0x00EF;

// Packets it sends.
constexpr uint16_t kTradeAsked = 0x01F4;
constexpr uint16_t kTradeReply = 0x01F5;
constexpr uint16_t kOfferAnswer = 0x00EA;
constexpr uint16_t kPartnerOffer = 0x080F;
constexpr uint16_t kLockNotice = 0x00EC;
constexpr uint16_t kTradeCancelled = 0x00EE;
constexpr uint16_t kTradeDone = 0x00F0;

constexpr size_t kNameSize = 24;
// An offer of bag index 0 means money, so Offer handles this value before it looks into the bag.
constexpr int16_t kMoneyIndex = 0;
constexpr uint8_t kLockedBySelf = 0;
constexpr uint8_t kLockedByPartner = 1;
constexpr uint8_t kTradeSucceeded = 0;
constexpr uint8_t kIdentified = 1;
// The largest size_t cannot be a position in m_trades. Callers of TradeOf must test for it before
// they index.
constexpr size_t kNoTrade = static_cast<size_t>(-1);
// Kept in 64 bits so that a purse and an offer can be added and compared with the limit without
// overflowing.
constexpr int64_t kLargestPurse = std::numeric_limits<int32_t>::max();

std::vector<uint8_t> TradeReplyPacket(uint8_t result, uint32_t partnerCharacterId, int16_t partnerLevel) {
    platform::ByteWriter writer;
    writer.U16(kTradeReply);
    writer.U8(result);
    writer.U32(partnerCharacterId);
    writer.U16(static_cast<uint16_t>(partnerLevel));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> TradeAskedPacket(const testkit::LoginTestServer::MapPlayer& asker) {
    platform::ByteWriter writer;
    writer.U16(kTradeAsked);
    // The name field has a fixed width: a name of 7 characters is followed by 17 zeros, and a
    // longer one than fits is cut.
    for (size_t at = 0; at < kNameSize; ++at)
        writer.U8(at < asker.characterName.size() ? static_cast<uint8_t>(asker.characterName[at]) : 0);
    writer.U32(asker.characterId);
    writer.U16(static_cast<uint16_t>(asker.baseLevel));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> OfferAnswerPacket(int16_t index, uint8_t result) {
    platform::ByteWriter writer;
    writer.U16(kOfferAnswer);
    writer.U16(static_cast<uint16_t>(index));
    writer.U8(result);
    return std::move(writer.Bytes());
}

// 0x080F: item id (0 for money), type, amount, identified, damaged, refine,
// four cards.
std::vector<uint8_t> PartnerOfferPacket(int32_t itemId, int64_t amount) {
    // An id without a sample kind is sent with type 0.
    const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    platform::ByteWriter writer;
    writer.U16(kPartnerOffer);
    writer.U32(static_cast<uint32_t>(itemId));
    writer.U8(kind != nullptr ? kind->type : 0);
    writer.U32(static_cast<uint32_t>(amount));
    writer.U8(itemId != 0 ? kIdentified : 0);
    writer.U8(0);  // damaged
    writer.U8(0);  // refine
    for (int card = 0; card < 4; ++card) writer.U32(0);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> BytePacket(uint16_t id, uint8_t value) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U8(value);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> IdPacket(uint16_t id) {
    platform::ByteWriter writer;
    writer.U16(id);
    return std::move(writer.Bytes());
}

// Gives log lines something to print for an item without a sample kind as well.
std::string ItemWord(int32_t itemId) {
    const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? kind->name : "item " + std::to_string(itemId);
}

}  // namespace

DemoTradeGame::DemoTradeGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items,
                             LogLine log)
    : m_server(server), m_players(players), m_items(items), m_log(std::move(log)) {}

// A new map entry (a warp, a new login) leaves any trade behind.
void DemoTradeGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) {
    // A request that is still unanswered counts as a trade here, so it ends as well.
    const size_t trade = TradeOf(accountId);
    if (trade != kNoTrade) CancelTrade(trade, NameOf(accountId) + " left for another map");
}

void DemoTradeGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    if (!id) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (*id) {
        case kTradeRequest:
            if (const std::optional<uint32_t> other = reader.U32()) Ask(*player, *other, reply);
            return;
        case kTradeAnswer:
            if (const std::optional<uint8_t> answer = reader.U8()) Answer(*player, *answer, reply);
            return;
        case kTradeOffer: {
            // Both fields are read before the test, in wire order. A packet too short for either
            // is ignored without an answer.
            const std::optional<uint16_t> index = reader.U16();
            const std::optional<uint32_t> amount = reader.U32();
            if (index && amount) Offer(*player, static_cast<int16_t>(*index), *amount, reply);
            return;
        }
        case kTradeLock:
            Lock(*player);
            return;
        case kTradeCancel:
            Cancel(*player);
            return;
        case kTradeConfirm:
            Confirm(*player);
            return;
        default:
            return;
    }
}

void DemoTradeGame::Tick() {
    // Walks from the back because CancelTrade erases the entry: the trades moved down by that have
    // been checked already, and the lower positions still to come do not change.
    for (size_t trade = m_trades.size(); trade-- > 0;) {
        for (const uint32_t accountId : {m_trades[trade].asker.accountId, m_trades[trade].asked.accountId}) {
            if (!m_server.FindMapPlayer(accountId)) {
                CancelTrade(trade, NameOf(accountId) + " left the map");
                // After the cancel this position may hold another trade or none, so the second
                // player must not be looked at.
                break;
            }
        }
    }
}

bool DemoTradeGame::InTrade(uint32_t accountId) const { return TradeOf(accountId) != kNoTrade; }

void DemoTradeGame::Ask(const MapPlayer& asker, uint32_t otherAccountId, const Reply& reply) {
    const std::optional<MapPlayer> other = m_server.FindMapPlayer(otherAccountId);
    // The other player may not exist in the first refusal below, so the packet then carries 0 for
    // id and level.
    const auto refuse = [&](uint8_t result, const std::string& why) {
        m_log(asker.characterName + " cannot ask for a trade: " + why);
        reply(TradeReplyPacket(result, other ? other->characterId : 0, other ? other->baseLevel : 0));
    };
    // This check has to come first, since the later ones read the other player's cell and name.
    if (!other || otherAccountId == asker.accountId || other->mapName != asker.mapName)
        return refuse(kTradeNobody, "nobody of account " + std::to_string(otherAccountId) + " on the map");
    // The distance is measured on each axis by itself, so a partner at the full reach both across
    // and down is still near enough.
    if (std::abs(other->x - asker.x) > kTradeReach || std::abs(other->y - asker.y) > kTradeReach)
        return refuse(kTradeTooFar, other->characterName + " is too far away");
    // An unanswered request makes both players busy too. This keeps a player in one trade at most,
    // which TradeOf relies on.
    if (InTrade(asker.accountId) || InTrade(other->accountId))
        return refuse(kTradeBusy, "a trade is already under way");
    Trade trade;
    trade.asker.accountId = asker.accountId;
    trade.asked.accountId = other->accountId;
    // The trade is stored before the other player is told, so the answer finds it. The asker gets
    // no packet until that answer comes.
    m_trades.push_back(trade);
    m_log(asker.characterName + " asks " + other->characterName + " for a trade");
    m_server.SendToMapPlayer(other->accountId, TradeAskedPacket(asker));
}

void DemoTradeGame::Answer(const MapPlayer& player, uint8_t answer, const Reply& reply) {
    const size_t index = TradeOf(player.accountId);
    // Only the asked player can answer, and only while the trade is not open, so askers cannot
    // accept their own request and a second answer is dropped. TradeOf's result is tested first
    // because the other tests index with it.
    if (index == kNoTrade || m_trades[index].open || m_trades[index].asked.accountId != player.accountId ||
        (answer != kTradeAccepted && answer != kTradeRefused)) {
        m_log(player.characterName + " answers " + std::to_string(answer) + " to no trade request");
        return;
    }
    Trade& trade = m_trades[index];
    const std::optional<MapPlayer> asker = m_server.FindMapPlayer(trade.asker.accountId);
    if (!asker) return CancelTrade(index, "the asker left");
    // Both players get the same result, each with the other's character id and level.
    reply(TradeReplyPacket(answer, asker->characterId, asker->baseLevel));
    m_server.SendToMapPlayer(asker->accountId, TradeReplyPacket(answer, player.characterId, player.baseLevel));
    if (answer == kTradeRefused) {
        m_log(player.characterName + " refuses to trade with " + asker->characterName);
        // This ends the life of the reference taken above, so nothing may use it after the erase.
        m_trades.erase(m_trades.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    m_log(player.characterName + " trades with " + asker->characterName);
    trade.open = true;
}

void DemoTradeGame::Offer(const MapPlayer& player, int16_t index, uint32_t amount, const Reply& reply) {
    const size_t tradeIndex = TradeOf(player.accountId);
    const auto refuse = [&](const std::string& why) {
        m_log(player.characterName + " cannot offer " + why);
        reply(OfferAnswerPacket(index, kOfferRefused));
    };
    if (tradeIndex == kNoTrade || !m_trades[tradeIndex].open) return refuse("anything outside a trade");
    Trade& trade = m_trades[tradeIndex];
    Side& side = SideOf(trade, player.accountId);
    // The partner decides on what was shown when this side locked, so the offer must not grow
    // afterwards.
    if (side.locked) return refuse("more after locking the offer");
    const Reply partner = ReplyTo(OtherSide(trade, player.accountId).accountId);

    if (index == kMoneyIndex) {
        const DemoCharacterSheet* sheet = m_players.Sheet(player.accountId);
        // Each money offer adds to the one before: 300 and then 200 make 500, and the whole 500
        // must be in the purse. The partner is sent this new total, while for items it is sent
        // only the amount just added.
        const int64_t money = side.money + amount;
        if (sheet == nullptr || money > sheet->money)
            return refuse(std::to_string(money) + " zido: the purse holds less");
        side.money = money;
        m_log(player.characterName + " offers " + std::to_string(money) + " zido");
        reply(OfferAnswerPacket(index, kOfferTaken));
        partner(PartnerOfferPacket(0, side.money));
        return;
    }

    const DemoBagItem* item = m_items.Held(player.accountId, index);
    // Offers from the same bag index are merged into one entry, so that the sum is compared with
    // the stack: 3 and then 4 of a stack of 10 become one entry of 7.
    auto offered = std::find_if(side.items.begin(), side.items.end(),
                                [index](const OfferedItem& each) { return each.index == index; });
    // The sum is made in 64 bits, because the amount comes from the client and may be close to the
    // 32-bit limit.
    const int64_t count = int64_t{amount} + (offered != side.items.end() ? offered->count : 0);
    if (amount == 0 || item == nullptr || item->wornAt != 0 || count > item->count)
        return refuse(std::to_string(count) + " of bag index " + std::to_string(index) + ": not held, or worn");
    // Only a new bag index takes up a place, so a side with a full list can still add to a stack
    // it has offered.
    if (offered == side.items.end() && side.items.size() >= kMostOfferedItems)
        return refuse("an eleventh item");
    // What the partner carries once the trade is done: its bag, less what it
    // offers, and what comes from this side.
    const Side& partnerSide = OtherSide(trade, player.accountId);
    const uint32_t partnerId = partnerSide.accountId;
    // Weighs the result of the trade, not just the new item: with 300 offered here, 50 being added
    // and 100 offered by the partner, the partner's load changes by 250. The value is negative
    // when the partner gives away more than it gets.
    if (!m_items.CanCarry(partnerId,
                          OfferWeight(side) + ItemWeight(item->itemId, amount) - OfferWeight(partnerSide)))
        return refuse(std::to_string(amount) + " x " + ItemWord(item->itemId) + ": too heavy for " +
                      NameOf(partnerId) + " to carry");
    if (offered == side.items.end()) {
        side.items.push_back({index, item->itemId, static_cast<int32_t>(amount)});
    } else {
        offered->count = static_cast<int32_t>(count);
    }
    m_log(player.characterName + " offers " + std::to_string(amount) + " x " + ItemWord(item->itemId));
    reply(OfferAnswerPacket(index, kOfferTaken));
    partner(PartnerOfferPacket(item->itemId, amount));
}

void DemoTradeGame::Lock(const MapPlayer& player) {
    const size_t index = TradeOf(player.accountId);
    if (index == kNoTrade || !m_trades[index].open) {
        m_log(player.characterName + " locks no trade");
        return;
    }
    Trade& trade = m_trades[index];
    Side& side = SideOf(trade, player.accountId);
    // A repeated lock sends no second notice. The flag is not cleared again, so a lock holds until
    // the trade ends.
    if (side.locked) return;
    side.locked = true;
    m_log(player.characterName + " locks the offer");
    ReplyTo(player.accountId)(BytePacket(kLockNotice, kLockedBySelf));
    ReplyTo(OtherSide(trade, player.accountId).accountId)(BytePacket(kLockNotice, kLockedByPartner));
}

void DemoTradeGame::Cancel(const MapPlayer& player) {
    const size_t index = TradeOf(player.accountId);
    // The trade need not be open, so an asker can withdraw a request and an asked player can drop
    // it this way.
    if (index == kNoTrade) {
        m_log(player.characterName + " cancels no trade");
        return;
    }
    CancelTrade(index, player.characterName + " cancelled");
}

void DemoTradeGame::Confirm(const MapPlayer& player) {
    const size_t index = TradeOf(player.accountId);
    // With both sides locked neither offer can change any more, so a confirmation holds for
    // exactly what both players saw.
    if (index == kNoTrade || !m_trades[index].open || !m_trades[index].asker.locked ||
        !m_trades[index].asked.locked) {
        m_log(player.characterName + " confirms a trade that is not locked on both sides");
        return;
    }
    Trade& trade = m_trades[index];
    SideOf(trade, player.accountId).confirmed = true;
    m_log(player.characterName + " confirms the trade");
    // The second confirmation completes the trade. Complete erases the entry, so the reference
    // above must not be used after this call.
    if (trade.asker.confirmed && trade.asked.confirmed) Complete(index);
}

void DemoTradeGame::Complete(size_t index) {
    // A copy, because the entry is erased before the goods move.
    const Trade trade = m_trades[index];
    // Items may have been used or worn and money spent since they were offered. Both directions
    // are checked before anything moves, so the trade happens as a whole or is cancelled.
    if (!CanGive(trade.asker, trade.asked) || !CanGive(trade.asked, trade.asker))
        return CancelTrade(index, "an offer can no longer be given or taken");
    m_trades.erase(m_trades.begin() + static_cast<std::ptrdiff_t>(index));
    for (const Side* side : {&trade.asker, &trade.asked}) ReplyTo(side->accountId)(BytePacket(kTradeDone, kTradeSucceeded));
    Give(trade.asker, trade.asked);
    Give(trade.asked, trade.asker);
    // Each side gets one change with the difference: if the asker offers 500 and the asked player
    // 200, they get -300 and +300.
    for (const auto& [side, other] : {std::pair{&trade.asker, &trade.asked}, std::pair{&trade.asked, &trade.asker}})
        m_players.ChangeMoney(side->accountId, other->money - side->money, ReplyTo(side->accountId));
    m_log(NameOf(trade.asker.accountId) + " and " + NameOf(trade.asked.accountId) + " traded");
}

// Tells whether the giver still has all it offered and the taker can hold it. It changes nothing,
// and Complete calls it once for each direction.
bool DemoTradeGame::CanGive(const Side& giver, const Side& taker) const {
    for (const OfferedItem& offered : giver.items) {
        // The bag index may hold something else by now, so the item id is compared along with the
        // count and whether it is worn.
        const DemoBagItem* item = m_items.Held(giver.accountId, offered.index);
        if (item == nullptr || item->itemId != offered.itemId || item->wornAt != 0 || item->count < offered.count ||
            !m_items.HasRoomFor(taker.accountId, offered.itemId))
            return false;
    }
    const DemoCharacterSheet* giverSheet = m_players.Sheet(giver.accountId);
    const DemoCharacterSheet* takerSheet = m_players.Sheet(taker.accountId);
    // The taker's purse is tested with the full incoming sum, without taking off what the taker
    // offers in return. The weight, in contrast, is the difference between the two offers.
    return giverSheet != nullptr && takerSheet != nullptr && giver.money <= giverSheet->money &&
           takerSheet->money + giver.money <= kLargestPurse &&
           m_items.CanCarry(taker.accountId, OfferWeight(giver) - OfferWeight(taker));
}

// Adds up the items only, so offered money does not count towards what a player carries.
int64_t DemoTradeGame::OfferWeight(const Side& side) {
    int64_t weight = 0;
    for (const OfferedItem& offered : side.items) weight += ItemWeight(offered.itemId, offered.count);
    return weight;
}

// The giver's client took the offered items off its list when they were
// offered, so only the taker hears of them.
void DemoTradeGame::Give(const Side& giver, const Side& taker) {
    // Runs only after CanGive has passed for both directions, so the stacks are not tested again
    // here.
    for (const OfferedItem& offered : giver.items) {
        m_items.Take(giver.accountId, offered.index, offered.count, false, ReplyTo(giver.accountId));
        m_items.Give(taker.accountId, offered.itemId, offered.count, ReplyTo(taker.accountId));
    }
}

void DemoTradeGame::CancelTrade(size_t index, const std::string& why) {
    // The names and notices below need the accounts after the entry is gone, hence the copy.
    // Erasing moves later trades down by one, so callers must drop their index and any reference
    // into m_trades once this returns.
    const Trade trade = m_trades[index];
    m_trades.erase(m_trades.begin() + static_cast<std::ptrdiff_t>(index));
    m_log("a trade between " + NameOf(trade.asker.accountId) + " and " + NameOf(trade.asked.accountId) +
          " ends: " + why);
    // Both players are told, also the one whose request or departure ended the trade.
    for (const uint32_t accountId : {trade.asker.accountId, trade.asked.accountId})
        m_server.SendToMapPlayer(accountId, IdPacket(kTradeCancelled));
}

size_t DemoTradeGame::TradeOf(uint32_t accountId) const {
    // The first match is the only one, since Ask refuses a player who is already in a trade.
    for (size_t index = 0; index < m_trades.size(); ++index) {
        if (m_trades[index].asker.accountId == accountId || m_trades[index].asked.accountId == accountId)
            return index;
    }
    return kNoTrade;
}

// An account that is not the asker is taken to be the asked player, so the caller must pass one of
// the two. OtherSide works the same way.
DemoTradeGame::Side& DemoTradeGame::SideOf(Trade& trade, uint32_t accountId) {
    return trade.asker.accountId == accountId ? trade.asker : trade.asked;
}

DemoTradeGame::Side& DemoTradeGame::OtherSide(Trade& trade, uint32_t accountId) {
    return trade.asker.accountId == accountId ? trade.asked : trade.asker;
}

// Makes a sender for a given player, needed wherever the packet goes to someone other than the
// sender of the current request. It holds a pointer to this object and must not outlive it.
DemoTradeGame::Reply DemoTradeGame::ReplyTo(uint32_t accountId) {
    return [this, accountId](const std::vector<uint8_t>& packet) { m_server.SendToMapPlayer(accountId, packet); };
}

std::string DemoTradeGame::NameOf(uint32_t accountId) const {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    // Trades are also ended for players who have left, and the log then shows the account number
    // in place of the name.
    return player ? player->characterName : "account " + std::to_string(accountId);
}

}  // namespace demo_server

/*
 * Keeps each account's bag and the items lying on the ground, and answers the requests that move
 * items between them. OnRequest finds the player and passes the request to one handler, which
 * checks it, changes the bag or the ground, and then replies. The public methods such as Give,
 * Take and PutBack make the same changes without a client request. Bags are reached through BagOf,
 * which fills a new one on first use. Changes to what a bag holds end in SendWeight, which hands
 * the new total to the player game. Entries live in vectors, so a pointer or reference to one is
 * good only until its bag grows or shrinks.
 */
#include "server/DemoItemGame.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoItemEntries.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

using sample_world::SampleItemKind;

// Packets the game sends.
constexpr uint16_t kNormalItemList = 0x0991;
constexpr uint16_t kEquipItemList = 0x0992;
constexpr uint16_t kUseAnswer = 0x00A8;
constexpr uint16_t kWearAnswer = 0x00AA;
constexpr uint16_t kTakeOffAnswer = 0x00AC;
constexpr uint16_t kCountLowered = 0x00AF;
constexpr uint16_t kGroundItemSeen = 0x009D;
constexpr uint16_t kGroundItemDropped = 0x009E;
constexpr uint16_t kGroundItemGone = 0x00A1;
constexpr uint16_t kItemObtained = 0x0A37;
constexpr uint16_t kActorEffect = 0x01F3;

// Requests the game answers.
constexpr uint16_t kUseItem = 0x0439;
constexpr uint16_t kEquip = 0x0998;
constexpr uint16_t kUnequip = 0x00AB;
constexpr uint16_t kDrop = 0x0363;
constexpr uint16_t kPickUp = 0x0362;

// The first index of a bag, and the first ground id.
constexpr int16_t kFirstBagIndex = 2;
// PlaceOnGround counts up from here, one id for each item placed, and does not hand an id out
// twice.
constexpr uint32_t kFirstGroundId = 5000001;
// How far from an item a player may pick it up, in cells.
constexpr int32_t kPickUpReach = 2;
// The bag holds at most this many entries (the client's inventory pages).
constexpr size_t kBagLimit = 100;
constexpr uint8_t kIdentified = 1;
// Results of the item-obtained packet.
constexpr uint8_t kObtained = 0;
// Sent both when the item is too far away and when the bag is full; the log line tells the two
// apart.
constexpr uint8_t kCannotPickUp = 1;
constexpr uint8_t kTooHeavy = 2;

// Reads the low byte first: 0x63 0x03 gives 0x0363. There is no bounds check, so the caller must
// know that offset + 1 is inside the packet.
uint16_t U16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Both halves are widened to unsigned 32 bits before the shift, since a 16-bit value would
// otherwise be promoted to a signed int and a high top bit would not fit. Needs four bytes from
// the offset.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(U16At(bytes, offset)) |
           (static_cast<uint32_t>(U16At(bytes, offset + 2)) << 16);
}

// The stackable items of the bag, each as a 34-byte entry.
std::vector<uint8_t> NormalListPacket(const std::vector<DemoBagItem>& bag) {
    platform::ByteWriter entries;
    for (const DemoBagItem& item : bag) {
        const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
        // A kind that is unknown has no type or location to write, so its entry stays in the bag
        // but appears in neither list.
        if (kind == nullptr || IsWearableKind(*kind)) continue;
        WriteItemListEntry(entries, {item.index, item.itemId, item.count, item.wornAt, item.refine}, *kind);
    }
    return ItemListPacket(kNormalItemList, 0, entries.Bytes());
}

// The wearable items of the bag, worn or not, each as a 41-byte entry.
std::vector<uint8_t> EquipListPacket(const std::vector<DemoBagItem>& bag) {
    platform::ByteWriter entries;
    for (const DemoBagItem& item : bag) {
        const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
        if (kind == nullptr || !IsWearableKind(*kind)) continue;
        WriteItemListEntry(entries, {item.index, item.itemId, item.count, item.wornAt, item.refine}, *kind);
    }
    return ItemListPacket(kEquipItemList, 0, entries.Bytes());
}

// The count is what the entry holds after the request: the remainder after a use, the unchanged
// count after a refusal.
std::vector<uint8_t> UseAnswerPacket(int16_t index, int32_t count, bool done) {
    platform::ByteWriter writer;
    writer.U16(kUseAnswer);
    writer.U16(static_cast<uint16_t>(index));
    writer.U16(static_cast<uint16_t>(count));
    writer.U8(done ? 1 : 0);
    return std::move(writer.Bytes());
}

}  // namespace

// Stands outside the unnamed namespace, which is closed before it and reopened after it, so that
// other source files can link to it.
std::vector<uint8_t> ActorEffectPacket(uint32_t accountId, uint32_t effectId) {
    platform::ByteWriter writer;
    writer.U16(kActorEffect);
    writer.U32(accountId);
    writer.U32(effectId);
    return std::move(writer.Bytes());
}

namespace {

// The location takes 16 bits here, against 32 in the list entries and the item-obtained packet.
std::vector<uint8_t> WearAnswerPacket(int16_t index, uint32_t location, uint16_t look, bool done) {
    platform::ByteWriter writer;
    writer.U16(kWearAnswer);
    writer.U16(static_cast<uint16_t>(index));
    writer.U16(static_cast<uint16_t>(location));
    writer.U16(look);
    writer.U8(done ? 1 : 0);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> TakeOffAnswerPacket(int16_t index, uint32_t location, bool done) {
    platform::ByteWriter writer;
    writer.U16(kTakeOffAnswer);
    writer.U16(static_cast<uint16_t>(index));
    writer.U16(static_cast<uint16_t>(location));
    writer.U8(done ? 1 : 0);
    return std::move(writer.Bytes());
}

// Carries how many were removed, not how many are left, unlike the answer to a use.
std::vector<uint8_t> CountLoweredPacket(int16_t index, int32_t amount) {
    platform::ByteWriter writer;
    writer.U16(kCountLowered);
    writer.U16(static_cast<uint16_t>(index));
    writer.U16(static_cast<uint16_t>(amount));
    return std::move(writer.Bytes());
}

// 0x009D shows an item that lies there; 0x009E one that falls there now.
std::vector<uint8_t> GroundItemPacket(const DemoGroundItem& item, bool falling) {
    platform::ByteWriter writer;
    writer.U16(falling ? kGroundItemDropped : kGroundItemSeen);
    writer.U32(item.groundId);
    writer.U32(static_cast<uint32_t>(item.itemId));
    writer.U8(kIdentified);
    writer.U16(static_cast<uint16_t>(item.x));
    writer.U16(static_cast<uint16_t>(item.y));
    // Both forms are 19 bytes with the same fields, but the spot within the cell comes before the
    // count when the item falls and after it when the item lies there. Swapping them would make
    // the client misread both.
    if (falling) {
        writer.U8(item.subX);
        writer.U8(item.subY);
        writer.U16(static_cast<uint16_t>(item.count));
    } else {
        writer.U16(static_cast<uint16_t>(item.count));
        writer.U8(item.subX);
        writer.U8(item.subY);
    }
    return std::move(writer.Bytes());
}

std::vector<uint8_t> GroundItemGonePacket(uint32_t groundId) {
    platform::ByteWriter writer;
    writer.U16(kGroundItemGone);
    writer.U32(groundId);
    return std::move(writer.Bytes());
}

// The 69-byte item-obtained packet: `count` of the entry's kind came into
// the bag at the entry's index.
std::vector<uint8_t> ItemObtainedPacket(const DemoBagItem& entry, int32_t count, uint8_t result) {
    // An unknown kind writes zeros for location, type and look, so the packet keeps its fixed
    // length whatever the item.
    const SampleItemKind* kind = sample_world::FindSampleItem(entry.itemId);
    platform::ByteWriter writer;
    writer.U16(kItemObtained);
    writer.U16(static_cast<uint16_t>(entry.index));
    writer.U16(static_cast<uint16_t>(count));
    writer.U32(static_cast<uint32_t>(entry.itemId));
    writer.U8(kIdentified);
    writer.U8(0);  // damaged
    writer.U8(entry.refine);
    WriteEmptyCards(writer);
    writer.U32(kind != nullptr ? kind->location : 0);
    writer.U8(kind != nullptr ? kind->type : 0);
    writer.U8(result);
    writer.U32(0);  // never expires
    writer.U16(0);
    for (int byte = 0; byte < 25; ++byte) writer.U8(0);  // no random options
    writer.U8(0);                                        // not a favourite
    writer.U16(kind != nullptr ? kind->look : 0);
    return std::move(writer.Bytes());
}

// An unknown kind still gets a readable name for the log: id 42 becomes "item 42".
std::string ItemName(int32_t itemId) {
    const SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? kind->name : "item " + std::to_string(itemId);
}

// Worn items count too, so wearing or taking off does not change the result. Unknown kinds weigh
// 0. The sum runs in 64 bits and is narrowed only at the end.
int32_t BagWeight(const std::vector<DemoBagItem>& bag) {
    int64_t weight = 0;
    for (const DemoBagItem& item : bag) weight += ItemWeight(item.itemId, item.count);
    return static_cast<int32_t>(weight);
}

}  // namespace

// The server is used during construction, because placing the first item also sends it to its map.
// The next ground id must therefore be set in the initializer list, before PlaceOnGround takes it.
DemoItemGame::DemoItemGame(testkit::LoginTestServer& server, DemoPlayerGame& players, LogLine log)
    : m_server(server), m_players(players), m_log(std::move(log)), m_nextGroundId(kFirstGroundId) {
    PlaceOnGround(sample_world::kStartGroundItemId, sample_world::kStartGroundItemCount,
                  sample_world::kStartGroundCellX, sample_world::kStartGroundCellY);
}

// Only looks: null means that nothing has asked for this bag through BagOf yet, and no starting
// items are handed out here.
const std::vector<DemoBagItem>* DemoItemGame::Bag(uint32_t accountId) const {
    const auto found = m_bags.find(accountId);
    return found == m_bags.end() ? nullptr : &found->second;
}

// The first call for an account creates its bag with the starting items at indices 2, 3, 4 and so
// on. A bag that was emptied later still exists in the map, so it is not filled again.
std::vector<DemoBagItem>& DemoItemGame::BagOf(uint32_t accountId) {
    const auto [found, isNew] = m_bags.try_emplace(accountId);
    if (isNew) {
        int16_t index = kFirstBagIndex;
        for (const sample_world::StartingItem& start : sample_world::kStartingItems) {
            const SampleItemKind* kind = sample_world::FindSampleItem(start.id);
            // A worn starting item occupies its kind's full location; an unknown kind has none and
            // starts unworn.
            const uint32_t wornAt = start.worn && kind != nullptr ? kind->location : 0;
            found->second.push_back({index++, start.id, start.count, wornAt});
        }
    }
    return found->second;
}

// Gives a read-only view, but may create the bag like every lookup through FindInBag. The pointer
// must not be kept across a change to the bag.
const DemoBagItem* DemoItemGame::Held(uint32_t accountId, int16_t index) {
    return FindInBag(accountId, index);
}

// With 100 entries in the bag, a stackable item still fits when a stack of it exists, while a
// wearable does not. The stacking test must stay the same as in AddToBag, or the answer would not
// match what adding does. An unknown kind counts as stackable.
bool DemoItemGame::HasRoomFor(uint32_t accountId, int32_t itemId) {
    const std::vector<DemoBagItem>& bag = BagOf(accountId);
    const SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    const bool stacks = kind == nullptr || !IsWearableKind(*kind);
    const bool hasStack = stacks && std::any_of(bag.begin(), bag.end(), [itemId](const DemoBagItem& entry) {
                              return entry.itemId == itemId;
                          });
    return hasStack || bag.size() < kBagLimit;
}

// Checks neither the entry limit nor the weight; HasRoomFor and CanCarry answer those beforehand.
// The packet carries the number added, not the stack's new total.
void DemoItemGame::Give(uint32_t accountId, int32_t itemId, int32_t count, const Reply& reply) {
    const DemoBagItem& entry = AddToBag(accountId, itemId, count);
    reply(ItemObtainedPacket(entry, count, kObtained));
    SendWeight(accountId, reply);
}

// On false nothing has changed and nothing was sent: the index is empty, the item is worn, or the
// count is not between 1 and what the entry holds. With `tell` false the client gets the new
// weight but no lowered count.
bool DemoItemGame::Take(uint32_t accountId, int16_t index, int32_t count, bool tell, const Reply& reply) {
    DemoBagItem* item = FindInBag(accountId, index);
    if (item == nullptr || item->wornAt != 0 || count <= 0 || count > item->count) return false;
    item->count -= count;
    if (item->count == 0) {
        // Erased by index, and `item` must not be touched afterwards, since erasing shifts the
        // entries behind it.
        std::erase_if(BagOf(accountId), [index](const DemoBagItem& entry) { return entry.index == index; });
    }
    if (tell) reply(CountLoweredPacket(index, count));
    SendWeight(accountId, reply);
    return true;
}

// Undoes a Take. If 3 of 5 were taken, the 2 left grow back to 5; if all were taken, the entry
// returns at its old index. That index may have gone to another item meanwhile, because AddToBag
// reuses the highest one once it is free; then the item is added like a new one. Only the weight
// is sent.
void DemoItemGame::PutBack(uint32_t accountId, int16_t index, int32_t itemId, int32_t count, const Reply& reply) {
    DemoBagItem* item = FindInBag(accountId, index);
    if (item != nullptr && item->itemId == itemId) {
        item->count += count;
    } else if (item == nullptr) {
        BagOf(accountId).push_back({index, itemId, count, 0});
    } else {
        AddToBag(accountId, itemId, count);
    }
    SendWeight(accountId, reply);
}

void DemoItemGame::GiveRefined(uint32_t accountId, int32_t itemId, uint8_t refine, const Reply& reply) {
    DemoBagItem& entry = AddToBag(accountId, itemId, 1);
    // Must be set before the packet is built, which reads the refine level from the entry.
    entry.refine = refine;
    reply(ItemObtainedPacket(entry, 1, kObtained));
    SendWeight(accountId, reply);
}

// Changes the stored level only; no packet goes out, so the client does not learn of it from here.
// False means the index holds nothing.
bool DemoItemGame::SetRefine(uint32_t accountId, int16_t index, uint8_t refine) {
    DemoBagItem* item = FindInBag(accountId, index);
    if (item == nullptr) return false;
    item->refine = refine;
    return true;
}

// The index is the entry's own number, not its position in the vector: after an erase the
// positions shift while the indices stay. Adding or erasing an entry makes the returned pointer
// invalid.
DemoBagItem* DemoItemGame::FindInBag(uint32_t accountId, int16_t index) {
    std::vector<DemoBagItem>& bag = BagOf(accountId);
    const auto found = std::find_if(bag.begin(), bag.end(),
                                    [index](const DemoBagItem& item) { return item.index == index; });
    return found == bag.end() ? nullptr : &*found;
}

void DemoItemGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    const std::vector<DemoBagItem>& bag = BagOf(accountId);
    reply(NormalListPacket(bag));
    reply(EquipListPacket(bag));
    SendWeight(accountId, reply);
    // Without a map entry for the player the bag is still sent, but no ground items are, as there
    // is no map name to compare.
    const std::optional<MapPlayer> player = FindPlayer(accountId);
    for (const DemoGroundItem& item : m_ground) {
        if (player && item.mapName == player->mapName) reply(GroundItemPacket(item, false));
    }
}

void DemoItemGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    // Four bytes hold the packet id and one 16-bit field, the least that a handled request needs.
    // Drop and pick-up read two bytes more and check for 6 themselves.
    if (packet.size() < 4) return;
    const std::optional<MapPlayer> player = FindPlayer(accountId);
    if (!player) return;
    // For a pick-up these bytes are the low half of the 32-bit ground id, so that case reads the
    // field again and ignores `index`.
    const auto index = static_cast<int16_t>(U16At(packet, 2));
    switch (U16At(packet, 0)) {
        case kUseItem:
            Use(*player, index, reply);
            return;
        case kEquip:
            Wear(*player, index, reply);
            return;
        case kUnequip:
            TakeOff(*player, index, reply);
            return;
        case kDrop:
            if (packet.size() >= 6) Drop(*player, index, U16At(packet, 4), reply);
            return;
        case kPickUp:
            if (packet.size() >= 6) PickUp(*player, U32At(packet, 2), reply);
            return;
        default:
            return;
    }
}

// A healing item loses one, shows the heal burst on its user and gives its
// HP back; anything else is refused.
void DemoItemGame::Use(const MapPlayer& player, int16_t index, const Reply& reply) {
    DemoBagItem* item = FindInBag(player.accountId, index);
    const SampleItemKind* kind = item != nullptr ? sample_world::FindSampleItem(item->itemId) : nullptr;
    // The pet game answers the incubator with the egg list, the cash shop
    // game the lapine box with its window.
    if (kind != nullptr && (kind->id == sample_world::kIncubatorId || kind->id == sample_world::kLapineBoxId))
        return;
    // The refusal is answered with the count still held, or 0 when the index is empty.
    if (kind == nullptr || kind->heal <= 0 || item->count <= 0) {
        m_log(player.characterName + " cannot use the item at index " + std::to_string(index));
        reply(UseAnswerPacket(index, item != nullptr ? item->count : 0, false));
        return;
    }
    // Copied out because the entry may be erased below, while the count is still needed for the
    // answer.
    const int32_t left = --item->count;
    m_log(player.characterName + " uses " + kind->name + ", " + std::to_string(left) + " left");
    if (left == 0) {
        std::vector<DemoBagItem>& bag = BagOf(player.accountId);
        std::erase_if(bag, [index](const DemoBagItem& entry) { return entry.index == index; });
    }
    reply(UseAnswerPacket(index, left, true));
    reply(ActorEffectPacket(player.accountId, kHealBurstEffect));
    m_players.Heal(player.accountId, kind->heal, reply);
    SendWeight(player.accountId, reply);
}

// Wears a wearable item where it fits; what was worn there comes off first.
void DemoItemGame::Wear(const MapPlayer& player, int16_t index, const Reply& reply) {
    DemoBagItem* item = FindInBag(player.accountId, index);
    const SampleItemKind* kind = item != nullptr ? sample_world::FindSampleItem(item->itemId) : nullptr;
    if (kind == nullptr || !IsWearableKind(*kind)) {
        m_log(player.characterName + " cannot wear the item at index " + std::to_string(index));
        reply(WearAnswerPacket(index, 0, 0, false));
        return;
    }
    // Locations are bit masks, so any shared bit is a conflict: a kind at 0x22 takes off items
    // worn at 0x02 and at 0x20. The item itself is skipped, so wearing it again does not first
    // take it off. The loop changes no entry's place, which keeps `item` valid.
    for (DemoBagItem& other : BagOf(player.accountId)) {
        if (other.index == index || (other.wornAt & kind->location) == 0) continue;
        // Sent before the field is cleared, because the packet names the location being freed.
        reply(TakeOffAnswerPacket(other.index, other.wornAt, true));
        other.wornAt = 0;
    }
    item->wornAt = kind->location;
    m_log(player.characterName + " wears " + kind->name);
    reply(WearAnswerPacket(index, kind->location, kind->look, true));
}

void DemoItemGame::TakeOff(const MapPlayer& player, int16_t index, const Reply& reply) {
    DemoBagItem* item = FindInBag(player.accountId, index);
    if (item == nullptr || item->wornAt == 0) {
        m_log(player.characterName + " takes off nothing at index " + std::to_string(index));
        return;
    }
    // Kept for the answer, since the entry's own value is cleared first.
    const uint32_t location = item->wornAt;
    item->wornAt = 0;
    m_log(player.characterName + " takes off " + ItemName(item->itemId));
    reply(TakeOffAnswerPacket(index, location, true));
}

// Drops `count` of an item that is not worn onto the player's cell.
void DemoItemGame::Drop(const MapPlayer& player, int16_t index, int32_t count, const Reply& reply) {
    DemoBagItem* item = FindInBag(player.accountId, index);
    // Empty when the server has no cell for the player; the drop is then refused, as the item
    // would have nowhere to land.
    const auto cell = m_server.PlayerCell(player.characterName);
    if (item == nullptr || item->wornAt != 0 || count <= 0 || count > item->count || !cell) {
        m_log(player.characterName + " cannot drop " + std::to_string(count) + " of the item at index " +
              std::to_string(index));
        return;
    }
    // Copied before a possible erase, as the log line and the ground item need it after `item` is
    // gone.
    const int32_t itemId = item->itemId;
    item->count -= count;
    if (item->count == 0) {
        std::erase_if(BagOf(player.accountId),
                      [index](const DemoBagItem& entry) { return entry.index == index; });
    }
    m_log(player.characterName + " drops " + std::to_string(count) + " x " + ItemName(itemId));
    reply(CountLoweredPacket(index, count));
    SendWeight(player.accountId, reply);
    // Comes after the bag has been lowered, so the same items are never in the bag and on the
    // ground at once.
    PlaceOnGround(itemId, count, cell->first, cell->second, player.mapName);
}

void DemoItemGame::PickUp(const MapPlayer& player, uint32_t groundId, const Reply& reply) {
    // The map must match as well as the id, so an item on another map counts as not found and the
    // request is dropped without an answer.
    const auto found = std::find_if(m_ground.begin(), m_ground.end(), [&](const DemoGroundItem& item) {
        return item.groundId == groundId && item.mapName == player.mapName;
    });
    const auto cell = m_server.PlayerCell(player.characterName);
    if (found == m_ground.end() || !cell) return;
    // Each axis is measured on its own, so the reach is a square: from cell (10, 10) an item at
    // (12, 8) is in reach, one at (13, 10) is not.
    const bool inReach =
        std::abs(found->x - cell->first) <= kPickUpReach && std::abs(found->y - cell->second) <= kPickUpReach;
    if (!inReach || BagOf(player.accountId).size() >= kBagLimit) {
        m_log(player.characterName + " cannot pick up " + ItemName(found->itemId) + ": " +
              (inReach ? "the bag is full" : "too far away"));
        // The entry is made up for the packet only. Its index 0 matches no bag entry handed out by
        // AddToBag, which starts at 2.
        reply(ItemObtainedPacket({0, found->itemId, 0, 0}, found->count, kCannotPickUp));
        return;
    }
    // A copy, because erasing makes `found` invalid while the item is still needed. Once it is
    // erased, a second request for the same id finds nothing, so one item cannot be picked up
    // twice.
    const DemoGroundItem item = *found;
    m_ground.erase(found);
    const DemoBagItem& entry = AddToBag(player.accountId, item.itemId, item.count);
    m_log(player.characterName + " picks up " + std::to_string(item.count) + " x " + ItemName(item.itemId));
    reply(ItemObtainedPacket(entry, item.count, kObtained));
    SendWeight(player.accountId, reply);
    ShowOnMap(item.mapName, GroundItemGonePacket(item.groundId));
}

// Stackable items join an existing stack; a wearable gets its own entry, since being worn and
// refined belongs to one entry. The entry limit is not checked here. The returned reference lasts
// until the bag next grows or shrinks.
DemoBagItem& DemoItemGame::AddToBag(uint32_t accountId, int32_t itemId, int32_t count) {
    std::vector<DemoBagItem>& bag = BagOf(accountId);
    const SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    const bool stacks = kind == nullptr || !IsWearableKind(*kind);
    for (DemoBagItem& entry : bag) {
        if (stacks && entry.itemId == itemId) {
            entry.count += count;
            return entry;
        }
    }
    // Takes one more than the highest index in use, not the first gap: indices 2, 3 and 5 give 6,
    // and an empty bag gives 2. Entries that stay therefore keep the index the client knows.
    int16_t index = kFirstBagIndex;
    for (const DemoBagItem& entry : bag)
        index = std::max<int16_t>(index, static_cast<int16_t>(entry.index + 1));
    bag.push_back({index, itemId, count, 0});
    return bag.back();
}

void DemoItemGame::PlaceOnGround(int32_t itemId, int32_t count, int32_t x, int32_t y,
                                 const std::string& mapName) {
    // Each drop lands on its own spot of the cell, so that a pile spreads.
    static constexpr uint8_t kSpots[] = {8, 4, 12, 6, 10};
    DemoGroundItem item;
    item.mapName = mapName;
    item.groundId = m_nextGroundId++;
    item.itemId = itemId;
    item.count = count;
    item.x = x;
    item.y = y;
    // Both coordinates walk the same five spots, the second two steps ahead: the first drops land
    // at (8, 12), (4, 6), (12, 10), (6, 8) and (10, 4), then the pattern repeats.
    item.subX = kSpots[m_dropCount % std::size(kSpots)];
    item.subY = kSpots[(m_dropCount + 2) % std::size(kSpots)];
    ++m_dropCount;
    // Stored as well as sent, so that OnMapLoaded can show it to players who arrive later.
    m_ground.push_back(item);
    ShowOnMap(mapName, GroundItemPacket(item, true));
}

// Reaching the capacity exactly is allowed: with a capacity of 20000 and a bag of 19500, 500 more
// fits and 501 does not. A player without a sheet can carry nothing more.
bool DemoItemGame::CanCarry(uint32_t accountId, int64_t addedWeight) {
    const DemoCharacterSheet* sheet = m_players.Sheet(accountId);
    return sheet != nullptr && BagWeight(BagOf(accountId)) + addedWeight <= sheet->capacity;
}

// Sends only the refusal and leaves the bag alone; the caller must not add the item as well.
void DemoItemGame::RefuseTooHeavy(int32_t itemId, int32_t count, const Reply& reply) {
    reply(ItemObtainedPacket({0, itemId, 0, 0}, count, kTooHeavy));
}

// The weight is summed anew from the whole bag each time, so there is no running total to keep in
// step. A new method that changes what a bag holds must call this afterwards, or the player game
// keeps the old weight.
void DemoItemGame::SendWeight(uint32_t accountId, const Reply& reply) {
    m_players.SetWeight(accountId, BagWeight(BagOf(accountId)), reply);
}

void DemoItemGame::ShowOnMap(const std::string& mapName, const std::vector<uint8_t>& packet) {
    m_server.SendToMap(mapName, packet);
}

// Returns a copy, so the result does not depend on the server's player list staying unchanged.
// Empty when the account has no player on a map.
std::optional<DemoItemGame::MapPlayer> DemoItemGame::FindPlayer(uint32_t accountId) const {
    for (const MapPlayer& player : m_server.MapPlayers()) {
        if (player.accountId == accountId) return player;
    }
    return std::nullopt;
}

}  // namespace demo_server

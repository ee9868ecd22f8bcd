/*
 * Runs a storage per account and a refiner, both working on the items in the player's bag.
 * OnRequest checks the packet's length, finds the player and passes the fields on. Contact opens
 * either service by adding the account to m_openStorages or m_atRefiner, and the later requests do
 * their work only while the account is in the matching set. The two sets are independent, so both
 * services can be open at once. Put and TakeOut move items between bag and storage and report each
 * move and the new fill, while OfferMaterials and Refine share one recipe lookup, so the window is
 * offered what a refine will accept.
 */
#include "server/DemoStorageGame.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoItemEntries.h"
#include "server/DemoItemGame.h"

namespace demo_server {

namespace {

using sample_world::SampleItemKind;

// Requests the game answers.
constexpr uint16_t kContactNpc = 0x0090;
constexpr uint16_t kPutIntoStorage = 0x0364;
constexpr uint16_t kTakeFromStorage = 0x0365;
constexpr uint16_t kCloseStorageRequest = 0x0193;
constexpr uint16_t kOfferForRefining = 0x0AA1;
constexpr uint16_t kRefineRequest = 0x0AA3;
constexpr uint16_t kCloseRefiner = 0x0AA4;

// Packets the game sends.
constexpr uint16_t kStorageNormalList = 0x0995;
constexpr uint16_t kStorageEquipList = 0x0996;
constexpr uint16_t kStorageFill = 0x00F2;
constexpr uint16_t kStorageItemAdded = 0x01C4;
constexpr uint16_t kStorageItemRemoved = 0x00F6;
constexpr uint16_t kStorageClosed = 0x00F8;
constexpr uint16_t kOpenRefiningWindow = 0x0AA0;
constexpr uint16_t kRefineMaterials = 0x0AA2;
constexpr uint16_t kRefineResult = 0x0188;

// The storage list header holds a 24-byte storage name (left empty: the
// client keeps its own title).
constexpr size_t kStorageNameWidth = 24;
// The index given to an entry stored when the storage is empty; later ones count up from the
// highest in use.
constexpr int16_t kFirstStorageIndex = 1;
// Counts entries, not pieces: a stack of 500 takes up one of the 100.
constexpr size_t kStorageLimit = 100;
constexpr uint8_t kStoredIdentified = 1;
// The item index of a material list that names no item.
constexpr uint16_t kNoRefineItem = 0xFFFF;
constexpr uint16_t kRefineSucceeded = 0;

// What a refine of a kind of item takes: one of the material, at that
// success rate (percent) and cost (money).
struct RefineRecipe {
    uint8_t itemType;
    int32_t materialId;
    uint8_t rate;
    int32_t cost;
};

// The first recipe whose type matches is used. Rate and cost are only sent to the window; Refine
// neither draws a chance nor takes money, which agrees with 100 percent and a cost of 0.
constexpr RefineRecipe kRefineRecipes[] = {
    {sample_world::kWeaponItem, sample_world::kRedTonicId, 100, 0},
    {sample_world::kArmourItem, sample_world::kRedTonicId, 100, 0},
};

// Little-endian read: the bytes 64 03 give 0x0364. It does not check bounds, so callers must know
// that offset + 1 is inside the packet.
uint16_t StorageU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Puts the low half first: 01 00 02 00 gives 0x00020001. Needs four bytes from offset on.
uint32_t StorageU32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(StorageU16At(bytes, offset)) |
           (static_cast<uint32_t>(StorageU16At(bytes, offset + 2)) << 16);
}

std::string StoredItemName(int32_t itemId) {
    const SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? kind->name : "item " + std::to_string(itemId);
}

// 0x0995 (34-byte entries, the stackable items) or 0x0996 (41-byte entries,
// the wearable ones) of the storage.
std::vector<uint8_t> StorageListPacket(const std::vector<DemoStoredItem>& storage, bool wearables) {
    platform::ByteWriter entries;
    for (const DemoStoredItem& item : storage) {
        const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
        // An entry whose kind is unknown goes into neither list; the others land in exactly one,
        // so the two calls in OpenStorage cover them without overlap.
        if (kind == nullptr || IsWearableKind(*kind) != wearables) continue;
        WriteItemListEntry(entries, {item.index, item.itemId, item.count, 0, item.refine}, *kind);
    }
    return ItemListPacket(wearables ? kStorageEquipList : kStorageNormalList, kStorageNameWidth,
                          entries.Bytes());
}

// Reports entries used against the limit, so adding to an existing stack leaves the figure as it
// was.
std::vector<uint8_t> StorageFillPacket(size_t used) {
    platform::ByteWriter writer;
    writer.U16(kStorageFill);
    writer.U16(static_cast<uint16_t>(used));
    writer.U16(static_cast<uint16_t>(kStorageLimit));
    return std::move(writer.Bytes());
}

// 0x01C4: `amount` more of the entry's kind at its storage index.
std::vector<uint8_t> StorageItemAddedPacket(const DemoStoredItem& entry, int32_t amount) {
    const SampleItemKind* kind = sample_world::FindSampleItem(entry.itemId);
    platform::ByteWriter writer;
    writer.U16(kStorageItemAdded);
    writer.U16(static_cast<uint16_t>(entry.index));
    writer.U32(static_cast<uint32_t>(amount));
    writer.U32(static_cast<uint32_t>(entry.itemId));
    // An unknown kind is sent as type 0 instead of reading through a null pointer.
    writer.U8(kind != nullptr ? kind->type : 0);
    writer.U8(kStoredIdentified);
    writer.U8(0);  // damaged
    writer.U8(entry.refine);
    WriteEmptyCards(writer);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> StorageItemRemovedPacket(int16_t index, int32_t amount) {
    platform::ByteWriter writer;
    writer.U16(kStorageItemRemoved);
    writer.U16(static_cast<uint16_t>(index));
    writer.U32(static_cast<uint32_t>(amount));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> IdOnlyPacket(uint16_t id) {
    platform::ByteWriter writer;
    writer.U16(id);
    return std::move(writer.Bytes());
}

// Null means the item cannot be refined now: not wearable, already at the highest refine, or of a
// type without a recipe. The caller checks that it is not worn.
const RefineRecipe* FindRefineRecipe(const DemoBagItem& item) {
    const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
    // IsWearableKind has to be false for a null kind, because the search below reads kind->type.
    if (!IsWearableKind(kind) || item.refine >= sample_world::kHighestRefine) return nullptr;
    const auto found =
        std::find_if(std::begin(kRefineRecipes), std::end(kRefineRecipes),
                     [kind](const RefineRecipe& recipe) { return recipe.itemType == kind->type; });
    return found != std::end(kRefineRecipes) ? found : nullptr;
}

// 0x0AA2 {u16 length, u16 item index, u8 extra material needed, 9-byte
// entries (i32 material, u8 rate, i32 cost)}; the demo refiner never asks
// for the extra material.
std::vector<uint8_t> RefineMaterialsPacket(uint16_t itemIndex, const RefineRecipe* recipe) {
    platform::ByteWriter writer;
    writer.U16(kRefineMaterials);
    // The fixed part is 2 + 2 + 2 + 1 = 7 bytes, and one material entry adds 4 + 1 + 4 = 9, for a
    // length of 16. This must change along with the fields written below.
    writer.U16(static_cast<uint16_t>(recipe != nullptr ? 7 + 9 : 7));
    writer.U16(itemIndex);
    writer.U8(0);
    if (recipe != nullptr) {
        writer.U32(static_cast<uint32_t>(recipe->materialId));
        writer.U8(recipe->rate);
        writer.U32(static_cast<uint32_t>(recipe->cost));
    }
    return std::move(writer.Bytes());
}

std::vector<uint8_t> RefineResultPacket(uint16_t result, int16_t index, uint8_t refine) {
    platform::ByteWriter writer;
    writer.U16(kRefineResult);
    writer.U16(result);
    writer.U16(static_cast<uint16_t>(index));
    writer.U16(refine);
    return std::move(writer.Bytes());
}

}  // namespace

DemoStorageGame::DemoStorageGame(testkit::LoginTestServer& server, DemoItemGame& items, LogLine log)
    : m_server(server), m_items(items), m_log(std::move(log)) {}

// Returns null for an account that has no storage yet, and does not create one. The pointer leads
// into m_storages.
const std::vector<DemoStoredItem>* DemoStorageGame::Storage(uint32_t accountId) const {
    const auto found = m_storages.find(accountId);
    return found == m_storages.end() ? nullptr : &found->second;
}

// A new map entry finds the storage and the refining window closed.
void DemoStorageGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) {
    m_openStorages.erase(accountId);
    m_atRefiner.erase(accountId);
}

void DemoStorageGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    // Needed before the id is read, since StorageU16At indexes the bytes directly.
    if (packet.size() < 2) return;
    const uint16_t id = StorageU16At(packet, 0);
    const bool ours = id == kContactNpc || id == kPutIntoStorage || id == kTakeFromStorage ||
                      id == kCloseStorageRequest || id == kOfferForRefining || id == kRefineRequest ||
                      id == kCloseRefiner;
    // Other packet ids leave here, before FindPlayer walks the list of players.
    if (!ours) return;
    const std::optional<MapPlayer> player = FindPlayer(accountId);
    if (!player) return;
    switch (id) {
        case kContactNpc:
            if (packet.size() >= 7) Contact(*player, StorageU32At(packet, 2), reply);
            return;
        case kPutIntoStorage:
            // The fields are the index at offset 2 and a 32-bit amount at offset 4, ending at byte
            // 8. Shorter packets are dropped without a reply.
            if (packet.size() >= 8)
                Put(*player, static_cast<int16_t>(StorageU16At(packet, 2)), StorageU32At(packet, 4), reply);
            return;
        case kTakeFromStorage:
            if (packet.size() >= 8)
                TakeOut(*player, static_cast<int16_t>(StorageU16At(packet, 2)), StorageU32At(packet, 4),
                        reply);
            return;
        case kCloseStorageRequest:
            CloseStorage(*player, reply);
            return;
        case kOfferForRefining:
            if (packet.size() >= 4)
                OfferMaterials(*player, static_cast<int16_t>(StorageU16At(packet, 2)), reply);
            return;
        case kRefineRequest:
            // Index at 2, material at 4 and the extra-material flag at 8 make 9 bytes the least
            // that can be read.
            if (packet.size() >= 9)
                Refine(*player, static_cast<int16_t>(StorageU16At(packet, 2)),
                       static_cast<int32_t>(StorageU32At(packet, 4)), packet[8], reply);
            return;
        case kCloseRefiner:
            m_atRefiner.erase(accountId);
            return;
        default:
            return;
    }
}

void DemoStorageGame::Contact(const MapPlayer& player, uint32_t npcId, const Reply& reply) {
    // The keeper and refiner ids count only on the sample map; a contact from elsewhere is
    // ignored, even with a matching id.
    if (player.mapName != sample_world::kMapName) return;
    if (npcId == sample_world::kStorageKeeperId) {
        OpenStorage(player, reply);
    } else if (npcId == sample_world::kRefinerId) {
        m_atRefiner.insert(player.accountId);
        m_log(player.characterName + " visits the refiner");
        reply(IdOnlyPacket(kOpenRefiningWindow));
    }
}

void DemoStorageGame::OpenStorage(const MapPlayer& player, const Reply& reply) {
    const std::vector<DemoStoredItem>& storage = StorageOf(player.accountId);
    // Put and TakeOut refuse to work until the account is in this set, so it is added before the
    // lists go out.
    m_openStorages.insert(player.accountId);
    m_log(player.characterName + " opens the storage (" + std::to_string(storage.size()) + " entries)");
    reply(StorageListPacket(storage, false));
    reply(StorageListPacket(storage, true));
    SendStorageFill(player.accountId, reply);
}

// Moves `amount` of the bag's item at `bagIndex` into the storage.
void DemoStorageGame::Put(const MapPlayer& player, int16_t bagIndex, uint32_t amount, const Reply& reply) {
    const DemoBagItem* held = m_items.Held(player.accountId, bagIndex);
    // The INT32_MAX test must precede the cast: 0xFFFFFFFF would turn into -1 and pass as no more
    // than the count held. Worn items and an amount of 0 are turned down too.
    const bool holds = held != nullptr && held->wornAt == 0 && amount > 0 && amount <= INT32_MAX &&
                       static_cast<int32_t>(amount) <= held->count;
    DemoStoredItem* entry = nullptr;
    // Asked for only once the other checks pass, because StorageEntryFor may add an empty entry
    // that a refusal would leave behind.
    if (IsStorageOpen(player.accountId) && holds) entry = StorageEntryFor(player.accountId, held->itemId);
    if (entry == nullptr) {
        m_log(player.characterName + " cannot store " + std::to_string(amount) + " of the item at index " +
              std::to_string(bagIndex));
        return;
    }
    const auto count = static_cast<int32_t>(amount);
    // The item id and the refine level are copied before Take, which changes the bag that held
    // points into.
    const int32_t itemId = held->itemId;
    entry->refine = held->refine;
    if (!m_items.Take(player.accountId, bagIndex, count, true, reply)) {
        // Removes the entry if it was just added, as it still has count 0. A stack that existed
        // before has a positive count and stays.
        std::erase_if(StorageOf(player.accountId),
                      [](const DemoStoredItem& item) { return item.count == 0; });
        return;
    }
    entry->count += count;
    m_log(player.characterName + " stores " + std::to_string(count) + " x " + StoredItemName(itemId));
    // Carries the amount moved, not the new total: storing 3 onto a stack of 5 sends 3 while the
    // entry now holds 8.
    reply(StorageItemAddedPacket(*entry, count));
    SendStorageFill(player.accountId, reply);
}

// Moves `amount` of the storage's entry at `storageIndex` into the bag.
void DemoStorageGame::TakeOut(const MapPlayer& player, int16_t storageIndex, uint32_t amount,
                              const Reply& reply) {
    std::vector<DemoStoredItem>& storage = StorageOf(player.accountId);
    const auto found =
        std::find_if(storage.begin(), storage.end(),
                     [storageIndex](const DemoStoredItem& item) { return item.index == storageIndex; });
    // The end test comes first so that found is not read when no entry has the index. As in Put,
    // the amount is kept within int32_t before it is cast.
    const bool holds = found != storage.end() && amount > 0 && amount <= INT32_MAX &&
                       static_cast<int32_t>(amount) <= found->count;
    // The order matters: HasRoomFor reads found->itemId, which is valid only after holds is known
    // to be true.
    if (!IsStorageOpen(player.accountId) || !holds || !m_items.HasRoomFor(player.accountId, found->itemId)) {
        m_log(player.characterName + " cannot take " + std::to_string(amount) + " of the storage entry " +
              std::to_string(storageIndex));
        return;
    }
    const auto count = static_cast<int32_t>(amount);
    // Weight is tested apart from the other refusals because this one is answered to the client,
    // while those are only logged. Nothing has been moved yet.
    if (!m_items.CanCarry(player.accountId, ItemWeight(found->itemId, count))) {
        m_log(player.characterName + " cannot take " + std::to_string(count) + " x " +
              StoredItemName(found->itemId) + " from the storage: too heavy to carry");
        m_items.RefuseTooHeavy(found->itemId, count, reply);
        return;
    }
    // A copy, since erasing the entry below invalidates found while its item id and refine level
    // are still needed.
    const DemoStoredItem taken = *found;
    found->count -= count;
    // Entries carry their own index, so erasing one does not renumber those behind it.
    if (found->count == 0) storage.erase(found);
    m_log(player.characterName + " takes " + std::to_string(count) + " x " + StoredItemName(taken.itemId) +
          " from the storage");
    reply(StorageItemRemovedPacket(storageIndex, count));
    if (IsWearableKind(sample_world::FindSampleItem(taken.itemId))) {
        // Wearables go back through GiveRefined so that the stored refine level returns with them.
        m_items.GiveRefined(player.accountId, taken.itemId, taken.refine, reply);
    } else {
        m_items.Give(player.accountId, taken.itemId, count, reply);
    }
    SendStorageFill(player.accountId, reply);
}

void DemoStorageGame::CloseStorage(const MapPlayer& player, const Reply& reply) {
    // Closing a storage that is not open does nothing and sends nothing. Only the open mark is
    // removed; the stored items stay.
    if (m_openStorages.erase(player.accountId) == 0) return;
    m_log(player.characterName + " closes the storage");
    reply(IdOnlyPacket(kStorageClosed));
}

// Answers an item offered in the refining window with its materials; an
// item that cannot be refined gets an empty list that names no item.
void DemoStorageGame::OfferMaterials(const MapPlayer& player, int16_t bagIndex, const Reply& reply) {
    if (!IsAtRefiner(player.accountId)) return;
    const DemoBagItem* held = m_items.Held(player.accountId, bagIndex);
    // A worn item counts as having no recipe, so it has to be taken off before the refiner accepts
    // it.
    const RefineRecipe* recipe = held != nullptr && held->wornAt == 0 ? FindRefineRecipe(*held) : nullptr;
    if (recipe == nullptr) {
        m_log(player.characterName + " offers the refiner nothing it refines (index " +
              std::to_string(bagIndex) + ")");
        reply(RefineMaterialsPacket(kNoRefineItem, nullptr));
        return;
    }
    reply(RefineMaterialsPacket(static_cast<uint16_t>(bagIndex), recipe));
}

// A refine with the offered material always succeeds: one material is used
// and the item rises by one. A request the refiner cannot grant is answered
// with the item's material list again (or an empty one), which ends the
// window's wait and changes nothing.
void DemoStorageGame::Refine(const MapPlayer& player, int16_t bagIndex, int32_t materialId, uint8_t useExtra,
                             const Reply& reply) {
    if (!IsAtRefiner(player.accountId)) return;
    const DemoBagItem* held = m_items.Held(player.accountId, bagIndex);
    const RefineRecipe* recipe = held != nullptr && held->wornAt == 0 ? FindRefineRecipe(*held) : nullptr;
    // Comes out as -1 when the bag has none of the material, which the test below turns into a
    // refusal.
    const int16_t materialIndex = BagIndexOf(player.accountId, materialId);
    if (recipe == nullptr || recipe->materialId != materialId || useExtra != 0 || materialIndex < 0) {
        m_log(player.characterName + " cannot refine the item at index " + std::to_string(bagIndex) +
              " with item " + std::to_string(materialId));
        // With a recipe but a wrong or missing material the same list is sent again under the
        // item's index; without a recipe the reply names no item.
        const bool named = recipe != nullptr;
        reply(RefineMaterialsPacket(named ? static_cast<uint16_t>(bagIndex) : kNoRefineItem, recipe));
        return;
    }
    const int32_t itemId = held->itemId;
    // Cannot pass kHighestRefine, because FindRefineRecipe gives no recipe to an item already
    // there. Level and item id are worked out before Take changes the bag.
    const auto level = static_cast<uint8_t>(held->refine + 1);
    // The material is taken before the level is raised, so a failed Take leaves the item as it
    // was.
    if (!m_items.Take(player.accountId, materialIndex, 1, true, reply)) return;
    m_items.SetRefine(player.accountId, bagIndex, level);
    m_log(player.characterName + " refines " + StoredItemName(itemId) + " to +" + std::to_string(level));
    reply(RefineResultPacket(kRefineSucceeded, bagIndex, level));
    // Looked up afresh, since the earlier pointer dates from before Take and SetRefine.
    held = m_items.Held(player.accountId, bagIndex);
    const RefineRecipe* next = held != nullptr ? FindRefineRecipe(*held) : nullptr;
    // Offers the next step straight away. At the highest refine the list has no materials but
    // still names the item, unlike the list sent for an item that cannot be refined.
    reply(RefineMaterialsPacket(static_cast<uint16_t>(bagIndex), next));
}

void DemoStorageGame::SendStorageFill(uint32_t accountId, const Reply& reply) {
    reply(StorageFillPacket(StorageOf(accountId).size()));
}

// Finds the entry that an item should go into, adding one if needed. A new entry starts with count
// 0, so the caller must fill it or remove it. The pointer holds until the storage vector next
// grows or shrinks.
DemoStoredItem* DemoStorageGame::StorageEntryFor(uint32_t accountId, int32_t itemId) {
    std::vector<DemoStoredItem>& storage = StorageOf(accountId);
    const bool stacks = !IsWearableKind(sample_world::FindSampleItem(itemId));
    if (stacks) {
        for (DemoStoredItem& entry : storage) {
            // Stackable kinds share one entry per item id, while each wearable stored gets a new
            // one, which keeps its own refine level.
            if (entry.itemId == itemId) return &entry;
        }
    }
    // Tested after the search for a stack, so a full storage still takes more of a stackable item
    // it already holds.
    if (storage.size() >= kStorageLimit) return nullptr;
    int16_t index = kFirstStorageIndex;
    // One past the highest index in use: entries 1, 2 and 5 lead to 6. Gaps are not filled, but
    // the top number is given out again once its entry is gone.
    for (const DemoStoredItem& entry : storage)
        index = std::max<int16_t>(index, static_cast<int16_t>(entry.index + 1));
    storage.push_back({index, itemId, 0, 0});
    return &storage.back();
}

// Returns the first matching stack, or -1 when there is no bag or no such item; Refine treats a
// negative index as a missing material.
int16_t DemoStorageGame::BagIndexOf(uint32_t accountId, int32_t itemId) const {
    const std::vector<DemoBagItem>* bag = m_items.Bag(accountId);
    if (bag == nullptr) return -1;
    const auto found = std::find_if(bag->begin(), bag->end(), [itemId](const DemoBagItem& item) {
        return item.itemId == itemId && item.count > 0;
    });
    return found != bag->end() ? found->index : int16_t{-1};
}

// Returns a copy of the player's record, or nothing when the account is not among the server's map
// players, in which case OnRequest drops the request.
std::optional<DemoStorageGame::MapPlayer> DemoStorageGame::FindPlayer(uint32_t accountId) const {
    for (const MapPlayer& player : m_server.MapPlayers()) {
        if (player.accountId == accountId) return player;
    }
    return std::nullopt;
}

}  // namespace demo_server

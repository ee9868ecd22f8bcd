// The item list packets of the game mode: the inventory and equipment lists,
// the cart and storage lists with their single changes, the equipment of an
// inspected character, the favourite mark, the damaged-equipment notice and
// the list frame (start, entries, end) that serves every list.
//
// Lists are outside input: a list whose length word does not tell its length
// is refused whole; an entry with a bad index, count, item id or wear
// location is left out with a logged message, and the rest of the list goes
// on.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "data/CPetEvolutionMgr.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ConfigPackets.h"
#include "mode/packets/ItemListEntries.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Inventory: stackable lists, then own equipment lists.
constexpr uint16_t kSimpleItemList = 0x00A3;
constexpr uint16_t kCardedItemList = 0x01EE;
constexpr uint16_t kExpiringItemList = 0x02E8;
constexpr uint16_t kFlaggedItemList = 0x0900;
constexpr uint16_t kNormalItemList = 0x0991;
// The number at the end of an equipment list's name matches the entry format it gets in
// kItemListLayouts, for example Equip30 for this one.
constexpr uint16_t kEquipItemList30 = 0x00A4;
constexpr uint16_t kEquipItemList34 = 0x0295;
constexpr uint16_t kEquipItemList38 = 0x02D0;
constexpr uint16_t kEquipItemList37 = 0x0901;
constexpr uint16_t kEquipItemList41 = 0x0992;
constexpr uint16_t kEquipItemList67 = 0x0A0D;
// Cart lists.
constexpr uint16_t kCartSimpleList = 0x0123;
constexpr uint16_t kCartCardedList = 0x01EF;
constexpr uint16_t kCartExpiringList = 0x02E9;
constexpr uint16_t kCartFlaggedList = 0x0902;
constexpr uint16_t kCartEquipList30 = 0x0122;
constexpr uint16_t kCartEquipList37 = 0x0903;
constexpr uint16_t kCartEquipList34 = 0x0297;
constexpr uint16_t kCartEquipList38 = 0x02D2;
constexpr uint16_t kCartNormalList = 0x0993;
constexpr uint16_t kCartEquipList41 = 0x0994;
constexpr uint16_t kCartEquipList67 = 0x0A0F;
// Storage lists that open the storage window.
constexpr uint16_t kStoreSimpleList = 0x00A5;
constexpr uint16_t kStoreCardedList = 0x01F0;
constexpr uint16_t kStoreExpiringList = 0x02EA;
constexpr uint16_t kStoreFlaggedList = 0x0904;
// The lists with Named in their constant carry a storage name between the length word and the
// entries, so their entries start at byte 28 instead of 4.
constexpr uint16_t kStoreNamedFlaggedList = 0x0975;
constexpr uint16_t kStoreNamedNormalList = 0x0995;
constexpr uint16_t kStoreEquipList30 = 0x00A6;
constexpr uint16_t kStoreEquipList34 = 0x0296;
constexpr uint16_t kStoreEquipList38 = 0x02D1;
constexpr uint16_t kStoreEquipList37 = 0x0905;
constexpr uint16_t kStoreNamedEquipList37 = 0x0976;
constexpr uint16_t kStoreNamedEquipList41 = 0x0996;
constexpr uint16_t kStoreNamedEquipList67 = 0x0A10;
// Storage lists that open the storage window only for a name.
constexpr uint16_t kNamedStoreNormalList = 0x09D2;
constexpr uint16_t kNamedStoreEquipList41 = 0x09D3;
constexpr uint16_t kNamedStoreEquipList67 = 0x0A11;
// The inspected character's equipment.
constexpr uint16_t kViewEquipment38 = 0x02D7;
constexpr uint16_t kViewEquipment38b = 0x0859;
constexpr uint16_t kViewEquipment37 = 0x0906;
constexpr uint16_t kViewEquipment41 = 0x0997;
constexpr uint16_t kViewEquipment67 = 0x0A2D;
constexpr uint16_t kViewEquipmentCostume67 = 0x0B03;
// Single changes and notices.
constexpr uint16_t kItemFavoriteChange = 0x0908;
constexpr uint16_t kEquipDamaged = 0x02BB;
constexpr uint16_t kCartItemAdded = 0x0124;
constexpr uint16_t kCartItemRemoved = 0x0125;
constexpr uint16_t kStoreItemRemoved = 0x00F6;
constexpr uint16_t kStoreClosed = 0x00F8;
constexpr uint16_t kStoreItemCount = 0x00F2;
constexpr uint16_t kCartClosed = 0x012B;
// The list frame.
constexpr uint16_t kItemListStart = 0x0B08;
constexpr uint16_t kItemListNormalItems = 0x0B09;
constexpr uint16_t kItemListEquipItems = 0x0B0A;
constexpr uint16_t kItemListEnd = 0x0B0B;

// Many ids share one handler, which gets the id back from the packet to find the layout and the
// rules for that list. An id whose handler calls ReadItemList also needs a row in
// kItemListLayouts; without it the list is refused as not an item list.
constexpr PacketHandlerEntry kItemListPacketHandlers[] = {
    {kSimpleItemList, &CGameMode::OnStackableItemList},
    {kCardedItemList, &CGameMode::OnStackableItemList},
    {kExpiringItemList, &CGameMode::OnStackableItemList},
    {kFlaggedItemList, &CGameMode::OnStackableItemList},
    {kNormalItemList, &CGameMode::OnStackableItemList},
    {kEquipItemList30, &CGameMode::OnEquipItemList},
    {kEquipItemList34, &CGameMode::OnEquipItemList},
    {kEquipItemList38, &CGameMode::OnEquipItemList},
    {kEquipItemList37, &CGameMode::OnEquipItemList},
    {kEquipItemList41, &CGameMode::OnEquipItemList},
    {kEquipItemList67, &CGameMode::OnEquipItemList},
    {kCartSimpleList, &CGameMode::OnCartItemList},
    {kCartCardedList, &CGameMode::OnCartItemList},
    {kCartExpiringList, &CGameMode::OnCartItemList},
    {kCartFlaggedList, &CGameMode::OnCartItemList},
    {kCartEquipList30, &CGameMode::OnCartItemList},
    {kCartEquipList37, &CGameMode::OnCartItemList},
    {kCartEquipList34, &CGameMode::OnCartItemList},
    {kCartEquipList38, &CGameMode::OnCartItemList},
    {kCartNormalList, &CGameMode::OnCartItemList},
    {kCartEquipList41, &CGameMode::OnCartItemList},
    {kCartEquipList67, &CGameMode::OnCartItemList},
    {kStoreSimpleList, &CGameMode::OnStoreItemList},
    {kStoreCardedList, &CGameMode::OnStoreItemList},
    {kStoreExpiringList, &CGameMode::OnStoreItemList},
    {kStoreFlaggedList, &CGameMode::OnStoreItemList},
    {kStoreNamedFlaggedList, &CGameMode::OnStoreItemList},
    {kStoreNamedNormalList, &CGameMode::OnStoreItemList},
    {kStoreEquipList30, &CGameMode::OnStoreItemList},
    {kStoreEquipList34, &CGameMode::OnStoreItemList},
    {kStoreEquipList38, &CGameMode::OnStoreItemList},
    {kStoreEquipList37, &CGameMode::OnStoreItemList},
    {kStoreNamedEquipList37, &CGameMode::OnStoreItemList},
    {kStoreNamedEquipList41, &CGameMode::OnStoreItemList},
    {kStoreNamedEquipList67, &CGameMode::OnStoreItemList},
    {kNamedStoreNormalList, &CGameMode::OnNamedStoreItemList},
    {kNamedStoreEquipList41, &CGameMode::OnNamedStoreItemList},
    {kNamedStoreEquipList67, &CGameMode::OnNamedStoreItemList},
    {kViewEquipment38, &CGameMode::OnViewEquipment},
    {kViewEquipment38b, &CGameMode::OnViewEquipment},
    {kViewEquipment37, &CGameMode::OnViewEquipment},
    {kViewEquipment41, &CGameMode::OnViewEquipment},
    {kViewEquipment67, &CGameMode::OnViewEquipment},
    {kViewEquipmentCostume67, &CGameMode::OnViewEquipment},
    {kItemFavoriteChange, &CGameMode::OnItemFavoriteChange},
    {kEquipDamaged, &CGameMode::OnEquipDamaged},
    {kCartItemAdded, &CGameMode::OnCartItemAdded},
    {kCartItemRemoved, &CGameMode::OnCartItemRemoved},
    {kStoreItemRemoved, &CGameMode::OnStoreItemRemoved},
    {kStoreClosed, &CGameMode::OnStoreClosed},
    {kStoreItemCount, &CGameMode::OnStoreItemCount},
    {kCartClosed, &CGameMode::OnCartClosed},
    {kItemListStart, &CGameMode::OnItemListStart},
    {kItemListNormalItems, &CGameMode::OnItemListNormalItems},
    {kItemListEquipItems, &CGameMode::OnItemListEquipItems},
    {kItemListEnd, &CGameMode::OnItemListEnd},
};

// Where the entries of a list packet start and how each is laid out.
struct ItemListLayout {
    uint16_t id;
    ItemEntryFormat format;
    // Byte offset from the start of the packet, with the packet id and length word counted in. It
    // also serves as the shortest length that the list may have.
    size_t firstEntryAt;
};

// Two bytes of packet id and two of length word.
constexpr size_t kPlainListHeader = 4;
// The plain header of 4 bytes and a storage name of 24.
constexpr size_t kNamedListHeader = 28;
// The plain header of 4, a name of 24, eight two-byte values for job, looks and palettes, and one
// byte for the sex: 4 + 24 + 16 + 1 = 45.
constexpr size_t kViewListHeader = 45;
// Two bytes more than kViewListHeader, for the costume value that OnViewEquipment reads just
// before the sex.
constexpr size_t kViewCostumeListHeader = 47;
// The plain header and one byte for the list kind, which stands at byte 4.
constexpr size_t kFrameListHeader = 5;

// The only place that ties a list id to its entry format and offset. A wrong format or offset here
// would make each entry be read from the wrong bytes, while the length check could still pass.
constexpr ItemListLayout kItemListLayouts[] = {
    {kSimpleItemList, ItemEntryFormat::Simple12, kPlainListHeader},
    {kCardedItemList, ItemEntryFormat::Carded28, kPlainListHeader},
    {kExpiringItemList, ItemEntryFormat::Expiring32, kPlainListHeader},
    {kFlaggedItemList, ItemEntryFormat::Flagged32, kPlainListHeader},
    {kNormalItemList, ItemEntryFormat::Normal34, kPlainListHeader},
    {kEquipItemList30, ItemEntryFormat::Equip30, kPlainListHeader},
    {kEquipItemList34, ItemEntryFormat::Equip34, kPlainListHeader},
    {kEquipItemList38, ItemEntryFormat::Equip38, kPlainListHeader},
    {kEquipItemList37, ItemEntryFormat::Equip37, kPlainListHeader},
    {kEquipItemList41, ItemEntryFormat::Equip41, kPlainListHeader},
    {kEquipItemList67, ItemEntryFormat::Equip67, kPlainListHeader},
    {kCartSimpleList, ItemEntryFormat::Simple12, kPlainListHeader},
    {kCartCardedList, ItemEntryFormat::Carded28, kPlainListHeader},
    {kCartExpiringList, ItemEntryFormat::Expiring32, kPlainListHeader},
    {kCartFlaggedList, ItemEntryFormat::Flagged32, kPlainListHeader},
    {kCartEquipList30, ItemEntryFormat::Equip30, kPlainListHeader},
    {kCartEquipList37, ItemEntryFormat::Equip37, kPlainListHeader},
    {kCartEquipList34, ItemEntryFormat::Equip34, kPlainListHeader},
    {kCartEquipList38, ItemEntryFormat::Equip38, kPlainListHeader},
    {kCartNormalList, ItemEntryFormat::Normal34, kPlainListHeader},
    {kCartEquipList41, ItemEntryFormat::Equip41, kPlainListHeader},
    {kCartEquipList67, ItemEntryFormat::Equip67, kPlainListHeader},
    {kStoreSimpleList, ItemEntryFormat::Simple12, kPlainListHeader},
    {kStoreCardedList, ItemEntryFormat::Carded28, kPlainListHeader},
    {kStoreExpiringList, ItemEntryFormat::Expiring32, kPlainListHeader},
    {kStoreFlaggedList, ItemEntryFormat::Flagged32, kPlainListHeader},
    {kStoreNamedFlaggedList, ItemEntryFormat::Flagged32, kNamedListHeader},
    {kStoreNamedNormalList, ItemEntryFormat::Normal34, kNamedListHeader},
    {kStoreEquipList30, ItemEntryFormat::Equip30, kPlainListHeader},
    {kStoreEquipList34, ItemEntryFormat::Equip34, kPlainListHeader},
    {kStoreEquipList38, ItemEntryFormat::Equip38, kPlainListHeader},
    {kStoreEquipList37, ItemEntryFormat::Equip37, kPlainListHeader},
    {kStoreNamedEquipList37, ItemEntryFormat::Equip37, kNamedListHeader},
    {kStoreNamedEquipList41, ItemEntryFormat::Equip41, kNamedListHeader},
    {kStoreNamedEquipList67, ItemEntryFormat::Equip67, kNamedListHeader},
    {kNamedStoreNormalList, ItemEntryFormat::Normal34, kNamedListHeader},
    {kNamedStoreEquipList41, ItemEntryFormat::Equip41, kNamedListHeader},
    {kNamedStoreEquipList67, ItemEntryFormat::Equip67, kNamedListHeader},
    {kViewEquipment38, ItemEntryFormat::Equip38, kViewListHeader},
    {kViewEquipment38b, ItemEntryFormat::Equip38, kViewListHeader},
    {kViewEquipment37, ItemEntryFormat::Equip37, kViewListHeader},
    {kViewEquipment41, ItemEntryFormat::Equip41, kViewListHeader},
    {kViewEquipment67, ItemEntryFormat::Equip67, kViewListHeader},
    {kViewEquipmentCostume67, ItemEntryFormat::Equip67, kViewCostumeListHeader},
    {kItemListNormalItems, ItemEntryFormat::Normal34, kFrameListHeader},
    {kItemListEquipItems, ItemEntryFormat::Equip67, kFrameListHeader},
};

// The storage name of a 28-byte list header, and the longest name of the
// list start.
constexpr size_t kStoreNameWidth = 24;
// The list start is never longer than its header and a full name.
constexpr int32_t kItemListStartMaxLength = 29;

// List kinds of the list frame.
constexpr uint8_t kListKindInventory = 0;
constexpr uint8_t kListKindCart = 1;
// Kinds 2 and 3 are both treated as storage; anything above 3 is unknown.
constexpr uint8_t kListKindLastStorage = 3;

constexpr int32_t kViewEquipWnd = 139;
constexpr int32_t kMsgStoreItemCount = 55;

// The damaged-equipment notice.
constexpr int32_t kMsgOwnEquipDamaged = 1300;
constexpr int32_t kMsgMemberEquipDamaged = 1301;
constexpr int32_t kMsgMemberWeaponDamaged = 1302;
constexpr int32_t kMsgMemberArmorDamaged = 1303;
// These values are compared with the location as a whole, not bit by bit, so a location that
// combines several of them matches none.
constexpr int32_t kWeaponLocation = 2;
constexpr int32_t kShieldLocation = 32;
constexpr int32_t kArmorLocation = 16;
constexpr uint32_t kEquipDamagedColour = 0xFF;
constexpr int32_t kEquipDamagedChatKind = 12;

// The id is stored with its low byte first: the bytes 08 0B give 0x0B08. The packet must hold at
// least two bytes.
uint16_t ItemPacketIdOf(const uint8_t* packet) { return static_cast<uint16_t>(packet[0] | (packet[1] << 8)); }

// Gives null for an id without a row. The search goes through the table in order, so the first row
// of an id counts.
const ItemListLayout* FindItemListLayout(uint16_t id) {
    const auto found = std::find_if(std::begin(kItemListLayouts), std::end(kItemListLayouts),
                                    [id](const ItemListLayout& layout) { return layout.id == id; });
    return found != std::end(kItemListLayouts) ? found : nullptr;
}

// The fields of a variable packet after its length word, when the packet
// holds at least `headerLength` bytes and its length word tells its length.
std::optional<PacketFieldReader> ReadVariableHeader(const uint8_t* packet, int32_t length,
                                                    size_t headerLength) {
    // At least 4 bytes are demanded even for a smaller header, so that the length word read in the
    // next line is there.
    auto reader = PacketFieldReader::Of(packet, length, std::max<size_t>(headerLength, 4));
    // The word in the packet must equal the framed length exactly. A packet framed at 40 bytes
    // whose word says 38 is refused. After this read the reader stands at byte 4.
    if (!reader || reader->U16() != static_cast<uint32_t>(length)) return std::nullopt;
    return reader;
}

// The storage name of a 28-byte list header.
std::string ReadStoreName(const uint8_t* packet, int32_t length) {
    // A header that does not fit gives the same empty name as a storage without one. The callers
    // then keep the title they have.
    auto reader = ReadVariableHeader(packet, length, kNamedListHeader);
    return reader ? reader->Text(kStoreNameWidth) : std::string();
}

void SetStoreTitle(const std::string& name) { GetClientState().m_storeTitle = name; }

// True when a worn record's wear location names an equipment slot (the
// slots a location stands for are 0 to 9).
bool NamesEquipSlot(const ITEM_RECORD& record) {
    // Element 2 of the slots belonging to the location is the one tested. A value outside 0 to 9
    // means that the record cannot be placed, and the callers leave it out.
    const int32_t firstSlot = CClientState::GetEquipSlotsForLocation(record.m_location)[2];
    return firstSlot >= 0 && firstSlot < CClientState::kEquipSlotCount;
}

// A pet egg whose damaged mark is set is the egg of the pet that is out.
bool IsActivePetEgg(const ITEM_RECORD& record) {
    // For an egg, m_damaged does not stand for damage but marks the pet as being out. Both tests
    // are needed, since on other items the same field has its usual meaning.
    return CClientState::IsPetEggItem(ItemIdOf(record)) && record.m_damaged != 0;
}

void NoteActivePetEgg(const ITEM_RECORD& record) {
    // Stores the inventory index of the egg in g_petRecord, where CheckPetAutoFeed looks for it.
    // This has to run first for the same record.
    if (IsActivePetEgg(record)) g_petRecord.eggItemIndex = record.m_index;
}

// The auto-feeding goes off when the pet that is out cannot feed itself.
void CheckPetAutoFeed(const ITEM_RECORD& record) {
    if (!IsActivePetEgg(record)) return;
    // The egg is looked up again in the inventory through the noted index, so the record should
    // already be stored there when this runs.
    const int32_t eggId = ItemIdOf(GetClientState().GetItemByIndex(g_petRecord.eggItemIndex));
    const CPetEvolutionMgr* evolution = CPetEvolutionMgr::GetInstance();
    // Without an evolution manager the pet counts as one that cannot feed itself.
    const bool feedsItself = evolution != nullptr && evolution->IsAutoFeedingPet(eggId);
    // The request goes to the server only while the setting is on, so a setting that is already
    // off causes no packet.
    if (!feedsItself && g_petRecord.autoFeed == 1) SendPetAutoFeedConfig(false);
}

// An item index and amount of a removal packet, or why they are refused.
std::optional<const char*> FindRemovalFault(int16_t index, uint32_t amount, int32_t heldCount) {
    // An empty result means that the removal may go ahead. The tests run in this order, so index 0
    // is reported as below 1 and not as an item that is missing.
    if (index < 1) return "index below 1";
    // Checked while still unsigned. The callers turn the amount into a signed count afterwards,
    // and a larger value would become negative there.
    if (amount > static_cast<uint32_t>(INT32_MAX)) return "amount out of range";
    if (heldCount == 0) return "no item of that index";
    return std::nullopt;
}

std::string FormatMsg(int32_t messageId, std::initializer_list<FormatArg> args) {
    const char* format = MsgStr(messageId);
    std::string text;
    // When the values do not fit the conversions, the unfilled message text is used, so the player
    // still gets a notice.
    if (!CheckedFormat(text, format, args).IsOk()) text = format;
    return text;
}

// The damaged-equipment notice of the player's own equipment: empty when
// nothing is worn at the location.
std::string OwnEquipDamagedText(int32_t location) {
    const CClientState& state = GetClientState();
    const int32_t slot = CClientState::GetEquipSlotsForLocation(location)[2];
    const ITEM_RECORD worn = state.GetEquipItem(slot);
    // A record with index 0 stands for an empty slot. The empty text makes OnEquipDamaged show
    // nothing.
    if (worn.m_index == 0) return {};
    return FormatMsg(kMsgOwnEquipDamaged, {worn.GetDisplayName().c_str()});
}

// The damaged-equipment notice of a party member: empty for the locations
// it does not tell of.
std::string MemberEquipDamagedText(const std::string& name, int32_t location) {
    // Weapon and shield share one word in the notice, the armour has its own. Location 2 or 32
    // uses message 1302, 16 uses 1303, and any other location gives no text.
    if (location == kWeaponLocation || location == kShieldLocation)
        return FormatMsg(kMsgMemberEquipDamaged, {name.c_str(), MsgStr(kMsgMemberWeaponDamaged)});
    if (location == kArmorLocation)
        return FormatMsg(kMsgMemberEquipDamaged, {name.c_str(), MsgStr(kMsgMemberArmorDamaged)});
    return {};
}

}  // namespace

PacketHandlerList ItemListPacketHandlers() { return kItemListPacketHandlers; }

// ---- Reading the lists ----

void CGameMode::RefuseItemPacket(const uint8_t* packet, const char* reason) {
    // Both steps belong together: a refused packet is written to the error stream with its id and
    // reason, and then counted as dropped. A null packet is logged with id 0.
    std::fprintf(stderr, "item packet 0x%04X refused: %s\n", packet != nullptr ? ItemPacketIdOf(packet) : 0,
                 reason);
    CountDroppedPacket();
}

// Common entry for the list handlers. An empty optional means that the whole list was refused and
// the caller must leave its state alone; an empty vector is a valid list without usable entries,
// and the caller goes on with it.
std::optional<std::vector<ITEM_RECORD>> CGameMode::ReadItemList(const uint8_t* packet, int32_t length) {
    // The id takes two bytes, so this test must come before ItemPacketIdOf reads them.
    if (packet == nullptr || length < 2) return std::nullopt;
    const ItemListLayout* layout = FindItemListLayout(ItemPacketIdOf(packet));
    if (layout == nullptr) {
        RefuseItemPacket(packet, "not an item list");
        return std::nullopt;
    }
    // The offset of the first entry differs by list, so the layout has to be known before the
    // header can be checked. A list of kind kViewEquipment67, for example, needs at least 45
    // bytes.
    if (!ReadVariableHeader(packet, length, layout->firstEntryAt)) {
        RefuseItemPacket(packet, "shorter than its header or its length word is wrong");
        return std::nullopt;
    }
    std::vector<ITEM_RECORD> records;
    for (const ITEM_RECORD& record :
         DecodeItemEntries(layout->format, packet, length, layout->firstEntryAt)) {
        // A faulty entry is logged and passed over without giving up the list. With three entries
        // and a fault in the second, the first and third are returned in their order.
        if (const auto fault = FindItemEntryFault(record)) {
            LogRefusedItemEntry(ItemPacketIdOf(packet), record, *fault);
            continue;
        }
        records.push_back(record);
    }
    return records;
}

// Shared by OnEquipItemList and by the inventory kind of OnItemListEquipItems. It only adds
// records; the old equipment must have been cleared before, by the same handler or by
// OnItemListStart.
void CGameMode::PlaceOwnEquipRecords(const uint8_t* packet, const std::vector<ITEM_RECORD>& records,
                                     bool costumeSlots, bool autoFeedCheck) {
    CClientState& state = GetClientState();
    for (const ITEM_RECORD& record : records) {
        // Location 0 means that the item is not worn and goes to the inventory below, so the slot
        // test applies to worn records only.
        if (record.m_location != 0 && !NamesEquipSlot(record)) {
            LogRefusedItemEntry(ItemPacketIdOf(packet), record, "wear location names no equipment slot");
            continue;
        }
        // Notes the egg's index before the record is stored, so that CheckPetAutoFeed at the end
        // of this turn finds both the index and the item.
        NoteActivePetEgg(record);
        if (record.m_location == 0) {
            state.AddItem(record, false);
            state.SetItem(record, false);
        } else if (costumeSlots && CClientState::IsCostumeLocation(record.m_location)) {
            state.PutCostumeItemForLocation(record);
        } else {
            state.PutEquipItemForLocation(record);
        }
        // Kept after the record is placed, because the check reads the egg from the inventory.
        if (autoFeedCheck) CheckPetAutoFeed(record);
    }
}

// ---- Inventory and own equipment ----

void CGameMode::OnStackableItemList(const uint8_t* packet, int32_t length) {
    // The list is read in full before anything is removed. A refused list therefore leaves the
    // inventory as it was.
    const auto records = ReadItemList(packet, length);
    if (!records) return;
    CClientState& state = GetClientState();
    // The list replaces the items that are not equipment, so the old ones go first; otherwise
    // items the server no longer lists would stay. Equipment is kept, as it comes in a list of its
    // own.
    state.RemoveNonEquipItems();
    // The entries are stored with false, and the item windows are refreshed once after the loop.
    for (const ITEM_RECORD& record : *records) state.SetItem(record, false);
    g_windowMgr.RefreshItemWindows();
}

void CGameMode::OnEquipItemList(const uint8_t* packet, int32_t length) {
    const auto records = ReadItemList(packet, length);
    if (!records) return;
    const uint16_t id = ItemPacketIdOf(packet);
    // The oldest two lists know no costume slots; the newest two check the
    // pet's auto-feeding.
    const bool costumeSlots = id != kEquipItemList30 && id != kEquipItemList34;
    // Passed on to PlaceOwnEquipRecords, which then runs CheckPetAutoFeed for each placed record.
    const bool autoFeedCheck = id == kEquipItemList41 || id == kEquipItemList67;
    CClientState& state = GetClientState();
    // Both the unworn equipment in the inventory and the worn slots are emptied, since one list
    // carries both.
    state.RemoveEquipItems();
    state.ClearEquipItems();
    // A list that knows no costume slots cannot fill them again, so their contents are left in
    // place for it.
    if (costumeSlots) state.ClearCostumeEquipItems();
    PlaceOwnEquipRecords(packet, *records, costumeSlots, autoFeedCheck);
    g_windowMgr.RefreshItemWindows();
}

void CGameMode::OnItemFavoriteChange(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, 5);
    if (!reader) return CountDroppedPacket();
    const int16_t index = reader->I16();
    const uint8_t mark = reader->U8();
    CClientState& state = GetClientState();
    ITEM_RECORD item = state.GetItemByIndex(index);
    // A missing item shows as a record with index 0. Without this test SetItem would store an
    // empty record.
    if (index < 1 || item.m_index == 0) return RefuseItemPacket(packet, "no item of that index");
    // Mark 0 puts the item on the favourite tab.
    item.m_flag = mark == 0 ? 1 : 0;
    state.SetItem(item, true);
}

void CGameMode::OnEquipDamaged(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, 8);
    if (!reader) return CountDroppedPacket();
    const int32_t location = reader->U16();
    const int32_t accountId = reader->I32();
    // Location 0 names no place on the body, so there is nothing to tell.
    if (location == 0) return;
    const CClientState& state = GetClientState();
    std::string text;
    // The account id decides whose equipment it is: the player's own, that of a party member, or
    // that of a stranger. For a stranger the text stays empty and nothing is shown.
    if (accountId == state.m_aid) {
        text = OwnEquipDamagedText(location);
    } else if (const PARTY_MEMBER_RECORD member = state.GetPartyMember(accountId); member.m_valid != 0) {
        text = MemberEquipDamagedText(member.m_name, location);
    }
    if (text.empty()) return;
    // The chat window is called up before the line is sent to it.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(kEquipDamagedColour),
                        kEquipDamagedChatKind);
}

// ---- Cart ----

void CGameMode::OnCartItemList(const uint8_t* packet, int32_t length) {
    const auto records = ReadItemList(packet, length);
    if (!records) return;
    CClientState& state = GetClientState();
    // Entries are added without clearing, because the cart's stackable items and its equipment
    // come in separate lists. Clearing here would make the second list wipe out the first. The
    // cart is emptied in OnCartClosed and by a list start of kind cart.
    for (const ITEM_RECORD& record : *records) state.AddMerchantItem(record);
    state.RefreshMerchantItemWnd();
}

void CGameMode::OnCartItemAdded(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, 31);
    if (!reader) return CountDroppedPacket();
    ITEM_RECORD record;
    // The fields must be read in packet order. Index, amount, item id and the three single bytes
    // take 2 + 4 + 4 + 3 = 13 bytes after the packet id.
    record.m_index = reader->I16();
    const uint32_t amount = reader->U32();
    record.SetItemId(static_cast<int32_t>(reader->U32()));
    record.m_identified = reader->U8();
    record.m_damaged = reader->U8();
    record.m_refine = reader->U8();
    // Of the 31 bytes, 15 are used up by now, which leaves 16 for the cards at 4 bytes each.
    for (int32_t& card : record.m_cards) card = reader->I32();
    // Tested before the conversion below, which would turn an amount above INT32_MAX into a
    // negative count.
    if (amount > static_cast<uint32_t>(INT32_MAX)) return RefuseItemPacket(packet, "amount out of range");
    record.m_count = static_cast<int32_t>(amount);
    // The same entry test that ReadItemList uses. Here a fault refuses the whole packet, as it
    // carries just one item.
    if (const auto fault = FindItemEntryFault(record)) return RefuseItemPacket(packet, *fault);
    GetClientState().AddMerchantItem(record);
}

void CGameMode::OnCartItemRemoved(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, 8);
    if (!reader) return CountDroppedPacket();
    const int16_t index = reader->I16();
    const uint32_t amount = reader->U32();
    CClientState& state = GetClientState();
    if (const auto fault = FindRemovalFault(index, amount, state.GetMerchantItemCountByIndex(index)))
        return RefuseItemPacket(packet, *fault);
    // SubtractMerchantItem takes a record, of which only the index and the amount to remove are
    // filled in.
    ITEM_RECORD removed;
    removed.m_index = index;
    removed.m_count = static_cast<int32_t>(amount);
    state.SubtractMerchantItem(removed);
    // Set only after an accepted removal; the storage removal sets the same mark.
    m_cartOrStoreItemRemoved = 1;
}

void CGameMode::OnCartClosed(const uint8_t* /*packet*/, int32_t /*length*/) {
    // Neither parameter is used: the packet's arrival is the whole message, so its length is not
    // checked either. List and window go together, and a later cart list starts from an empty one.
    GetClientState().ClearMerchantItemList();
    g_windowMgr.DeleteWindow(UIWindowMgr::kMerchantItemWnd);
}

// ---- Storage ----

void CGameMode::OnStoreItemList(const uint8_t* packet, int32_t length) {
    const auto records = ReadItemList(packet, length);
    if (!records) return;
    // Opened even if the list turns out to have no entries, so that an empty storage is shown too.
    g_windowMgr.MakeWindow(UIWindowMgr::kItemStoreWnd);
    // The lookup cannot give null here, since ReadItemList has already found a layout for the same
    // id. A first entry at byte 28 tells that the header has a name.
    if (FindItemListLayout(ItemPacketIdOf(packet))->firstEntryAt == kNamedListHeader) {
        const std::string name = ReadStoreName(packet, length);
        // An empty name keeps the title set earlier.
        if (!name.empty()) SetStoreTitle(name);
    }
    CClientState& state = GetClientState();
    // Added with false, so the storage is not redrawn for each entry; one refresh follows at the
    // end.
    for (const ITEM_RECORD& record : *records) state.AddStoreItem(record, false);
    // These lists carry the whole storage at once, with no list end to wait
    // for: the window shows the items at once.
    state.m_storeListLoaded = 1;
    state.RefreshStoreWnd();
}

void CGameMode::OnNamedStoreItemList(const uint8_t* packet, int32_t length) {
    const auto records = ReadItemList(packet, length);
    if (!records) return;
    const std::string name = ReadStoreName(packet, length);
    // These lists open the window only when they bring a name. Without one the items are still
    // added, and the title stays.
    if (!name.empty()) {
        g_windowMgr.MakeWindow(UIWindowMgr::kItemStoreWnd);
        SetStoreTitle(name);
    }
    // The equipment lists redraw the storage after each entry.
    const bool refreshEach = ItemPacketIdOf(packet) != kNamedStoreNormalList;
    CClientState& state = GetClientState();
    // For 0x09D2 the flag is false and the refresh below is the only one asked for here; for
    // 0x09D3 and 0x0A11 it is true for each entry.
    for (const ITEM_RECORD& record : *records) state.AddStoreItem(record, refreshEach);
    state.RefreshStoreWnd();
}

void CGameMode::OnStoreItemRemoved(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, 8);
    if (!reader) return CountDroppedPacket();
    const int16_t index = reader->I16();
    const uint32_t amount = reader->U32();
    CClientState& state = GetClientState();
    // The held count comes from the storage, so the same index in the inventory or the cart plays
    // no part.
    if (const auto fault = FindRemovalFault(index, amount, state.GetStoreItemCountByIndex(index)))
        return RefuseItemPacket(packet, *fault);
    ITEM_RECORD removed;
    removed.m_index = index;
    removed.m_count = static_cast<int32_t>(amount);
    // Takes the amount off the stored item. An amount of 2 lowers the count by 2; it is not the
    // new count.
    state.SubtractStoreItem(removed);
    m_cartOrStoreItemRemoved = 1;
}

void CGameMode::OnStoreClosed(const uint8_t* /*packet*/, int32_t /*length*/) {
    g_windowMgr.DeleteWindow(UIWindowMgr::kItemStoreWnd);
    CClientState& state = GetClientState();
    state.ClearStoreItemList();
    // Must go back to 0 on closing, or the next storage would count as loaded before its items
    // have arrived.
    state.m_storeListLoaded = 0;
}

void CGameMode::OnStoreItemCount(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, 6);
    if (!reader) return CountDroppedPacket();
    const int16_t count = reader->I16();
    const int16_t limit = reader->I16();
    // Both are signed 16-bit values, so 0x8000 and above reads as negative and is refused.
    if (count < 0 || limit < 0) return RefuseItemPacket(packet, "negative count or limit");
    // The count can arrive before any storage list, so the window is made here if needed. Count
    // and limit are sent to it and not kept in the client state.
    UIWindow* storeWnd = g_windowMgr.MakeWindow(UIWindowMgr::kItemStoreWnd);
    if (storeWnd != nullptr) storeWnd->SendMsg(nullptr, kMsgStoreItemCount, count, limit);
}

// ---- The inspected character's equipment ----

void CGameMode::OnViewEquipment(const uint8_t* packet, int32_t length) {
    const auto records = ReadItemList(packet, length);
    if (!records) return;
    const uint16_t id = ItemPacketIdOf(packet);
    // The newest two lists read the favourite mark and check the pet.
    const bool petRules = id == kViewEquipment67 || id == kViewEquipmentCostume67;
    CClientState& state = GetClientState();
    // What is left of a character inspected earlier is removed, so that a slot missing from the
    // new list is shown empty.
    state.ClearViewEquipItems();
    state.ClearViewCostumeItems();
    // Taken by value, because the mark may be changed below while the list that was read stays as
    // it is.
    for (ITEM_RECORD record : *records) {
        if (id == kViewEquipment41) record.m_flag = 0;
        if (record.m_location != 0 && !NamesEquipSlot(record)) {
            LogRefusedItemEntry(ItemPacketIdOf(packet), record, "wear location names no equipment slot");
            continue;
        }
        if (petRules) NoteActivePetEgg(record);
        // Items that are not worn are not kept for the view; only records with a location reach a
        // slot.
        if (record.m_location != 0) {
            if (CClientState::IsCostumeLocation(record.m_location)) {
                state.PutViewCostumeItemForLocation(record);
            } else {
                state.PutViewEquipItemForLocation(record);
            }
        }
        if (petRules) CheckPetAutoFeed(record);
    }
    if (petRules) g_windowMgr.RefreshItemWindows();

    // The header is read after the entries, from the start of the packet again. ReadItemList has
    // already accepted at least this length, so the test is not expected to fail.
    auto header = ReadVariableHeader(packet, length, kViewListHeader);
    if (!header) return;
    CClientState::ViewedEquipInfo& viewed = state.m_viewedEquipInfo;
    // The name and the values after it must be read in exactly this order, as each read moves the
    // reader on.
    viewed.name = header->Text(kStoreNameWidth);
    viewed.job = header->I16();
    viewed.head = header->I16();
    viewed.lookA = header->I16();
    viewed.lookB = header->I16();
    viewed.lookC = header->I16();
    viewed.lookD = header->I16();
    viewed.headPalette = header->I16();
    viewed.bodyPalette = header->I16();
    // In this list two further bytes stand before the sex, at byte 44. Without reading them first,
    // the sex would be taken from the costume value; with them it is at byte 46.
    if (id == kViewEquipmentCostume67) viewed.costume = header->I16();
    viewed.sex = header->U8();

    // Each list shows the viewing window, or closes it when it is open.
    if (!g_windowMgr.DeleteWindow(kViewEquipWnd)) g_windowMgr.MakeWindow(kViewEquipWnd);
}

// ---- The list frame ----

void CGameMode::OnItemListStart(const uint8_t* packet, int32_t length) {
    auto reader = ReadVariableHeader(packet, length, kFrameListHeader);
    if (!reader) return RefuseItemPacket(packet, "shorter than its header or its length word is wrong");
    // 5 bytes of header and a name of at most 24 give 29. A shorter packet is fine, since the name
    // need not fill its width.
    if (length > kItemListStartMaxLength) return RefuseItemPacket(packet, "longer than a list start");
    const uint8_t kind = reader->U8();
    // Refused before anything is cleared, so that an unknown kind leaves all lists untouched.
    if (kind > kListKindLastStorage) return RefuseItemPacket(packet, "unknown list kind");
    CClientState& state = GetClientState();
    // The start empties the target and the entry packets only add to it. Several entry packets can
    // thus follow one start, and the inventory start clears worn and costume slots along with the
    // items.
    if (kind == kListKindInventory) {
        state.ClearItems();
        state.ClearEquipItems();
        state.ClearCostumeEquipItems();
    } else if (kind == kListKindCart) {
        state.ClearMerchantItemList();
    } else {
        // Only the storage kinds read a name; for inventory and cart any further bytes are
        // ignored.
        const std::string name = reader->Text(kStoreNameWidth);
        g_windowMgr.MakeWindow(UIWindowMgr::kItemStoreWnd);
        if (!name.empty()) SetStoreTitle(name);
    }
}

void CGameMode::OnItemListNormalItems(const uint8_t* packet, int32_t length) {
    const auto records = ReadItemList(packet, length);
    if (!records) return;
    // ReadItemList has made sure of a header of 5 bytes for this id, so byte 4 can be read
    // directly.
    const uint8_t kind = packet[4];
    if (kind > kListKindLastStorage) return RefuseItemPacket(packet, "unknown list kind");
    CClientState& state = GetClientState();
    for (const ITEM_RECORD& record : *records) {
        if (kind == kListKindInventory) {
            // No window is refreshed here. OnItemListEnd does that once, when the last entry
            // packet is in.
            state.SetItem(record, false);
        } else if (kind == kListKindCart) {
            state.AddMerchantItem(record);
        } else {
            state.AddStoreItem(record, false);
        }
    }
}

void CGameMode::OnItemListEquipItems(const uint8_t* packet, int32_t length) {
    const auto records = ReadItemList(packet, length);
    if (!records) return;
    const uint8_t kind = packet[4];
    if (kind > kListKindLastStorage) return RefuseItemPacket(packet, "unknown list kind");
    CClientState& state = GetClientState();
    // The frame's equipment entries use the newest format, so costume slots and the pet check are
    // both switched on. OnItemListStart has already cleared the slots.
    if (kind == kListKindInventory) return PlaceOwnEquipRecords(packet, *records, true, true);
    // In cart and storage nothing is worn, so equipment is added like any other item, without a
    // slot test.
    for (const ITEM_RECORD& record : *records) {
        if (kind == kListKindCart) {
            state.AddMerchantItem(record);
        } else {
            state.AddStoreItem(record, false);
        }
    }
}

void CGameMode::OnItemListEnd(const uint8_t* packet, int32_t length) {
    // A fixed packet: 2 bytes of id, then kind and result. It has no length word, so it is not
    // read through ReadVariableHeader.
    auto reader = PacketFieldReader::Of(packet, length, 4);
    if (!reader) return CountDroppedPacket();
    const uint8_t kind = reader->U8();
    const uint8_t result = reader->U8();
    // A result other than 0 ends the list without a refresh, and the storage is not marked as
    // loaded.
    if (result != 0) return;
    CClientState& state = GetClientState();
    if (kind == kListKindInventory) {
        g_windowMgr.RefreshItemWindows();
    } else if (kind == kListKindCart) {
        state.RefreshMerchantItemWnd();
    } else if (kind <= kListKindLastStorage && g_windowMgr.IsWindowOpen(UIWindowMgr::kItemStoreWnd)) {
        g_windowMgr.SendMsgIfOpen(UIWindowMgr::kItemStoreWnd, UIWindowMgr::kMsgRefresh);
        state.m_storeListLoaded = 1;
    }
}

// The ground item and item gain packets of the game mode: items seen on or
// dropped onto the ground become CItem world objects; the answers to picking
// an item up (six versions) put it into the inventory and tell the player;
// a party member's find and a list of item names become chat lines.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "world/CWorld.h"
#include "actor/CItem.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ItemPacketFields.h"
#include "mode/packets/PacketFieldReader.h"
#include "resource/C3dAttr.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Turns item packets into ground items, inventory changes and chat lines; the table below ties
// each packet id to its handler. The ground item handlers share HandleGroundItem and the gain
// handlers share HandleItemGain, so versions differ in a layout row of byte offsets rather than in
// code. Fields are read straight from the packet at those offsets, which is why the length check
// has to come first. Content checks follow, and a packet that fails one is counted through
// CountDroppedPacket before the world or the inventory changes. Accepted data travels in a
// GROUND_ITEM_INFO to a CItem, or in an ITEM_RECORD to CClientState and the windows.
constexpr PacketHandlerEntry kGroundItemPacketHandlers[] = {
    {0x009D, &CGameMode::OnGroundItemEntry}, {0x009E, &CGameMode::OnGroundItemDrop},
    {0x084B, &CGameMode::OnGroundItemDrop2}, {0x0ADD, &CGameMode::OnGroundItemDrop3},
    {0x00A0, &CGameMode::OnItemObtained},
    {0x029A, &CGameMode::OnItemObtained2},   {0x02D4, &CGameMode::OnItemObtained3},
    {0x0990, &CGameMode::OnItemObtained4},   {0x0A0C, &CGameMode::OnItemObtained5},
    {0x0A37, &CGameMode::OnItemObtained6},   {0x02B8, &CGameMode::OnPartyItemNotice},
    {0x08B1, &CGameMode::OnItemListNotice},
};

// ---- Ground items ----

// Where each ground item packet keeps its fields; -1 for a field it lacks.
struct GroundItemLayout {
    uint16_t id;
    size_t length;
    // Signed, unlike the size_t offsets around it, because a packet may lack this field and -1 has
    // to be storable.
    int32_t extraValueAt;
    size_t identifiedAt;
    size_t cellXAt;
    size_t cellYAt;
    size_t countAt;
    size_t subXAt;
    size_t subYAt;
    // A value for the record and not an offset: 0 for an item already lying there, 1 for the three
    // drop packets.
    int32_t falling;
    int32_t showEffectAt = -1;  // 8 bits
    int32_t gradeAt = -1;       // 16 bits
};

// The count at 15 comes before the two sub-cell bytes at 17 and 18, which end the 19 bytes.
constexpr GroundItemLayout kGroundItemEntryLayout{0x009D, 19, -1, 10, 11, 13, 15, 17, 18, 0};
// As long as the entry packet, but with the sub-cell bytes before the count. Swapping the two rows
// would pass the length check and still read a wrong count.
constexpr GroundItemLayout kGroundItemDropLayout{0x009E, 19, -1, 10, 11, 13, 17, 15, 16, 1};
// The 16-bit value inserted at 10 moves every later field of 0x009E on by two bytes, for example
// the count from 17 to 19.
constexpr GroundItemLayout kGroundItemDrop2Layout{0x084B, 21, 10, 12, 13, 15, 19, 17, 18, 1};
constexpr GroundItemLayout kGroundItemDrop3Layout{0x0ADD, 24, 10, 12, 13, 15, 19, 17, 18, 1, 21, 22};
constexpr size_t kGroundIdAt = 2;
constexpr size_t kGroundItemIdAt = 6;
// The item stands at sixteenths of its cell.
constexpr int32_t kLastSubCell = 15;

// ---- Item gains ----

// Where an item gain packet keeps the fields that differ between versions.
struct ItemGainLayout {
    uint16_t id;
    size_t length;
    // A 4-byte location pushes the type and the result from 31 and 32 to 33 and 34.
    size_t locationWidth;  // 2 or 4 bytes at 29
    size_t typeAt;
    size_t resultAt;
    int32_t expireAt;
    int32_t extraWordAt;
    int32_t optionsAt;
    int32_t favoriteAt;
    int32_t lookIdAt;
    int32_t lastResult;  // results above it do nothing more
    bool marksNew;       // the item gets the new-item mark
    bool notifiesMenu;   // the menu icon window is told
};

// A row's length is the end of its last field: 0x0A37 closes with a 16-bit look id at 67, and 67 +
// 2 = 69. Rows are found by id, so their order does not matter.
constexpr ItemGainLayout kItemGainLayouts[] = {
    {0x00A0, 33, 2, 31, 32, -1, -1, -1, -1, -1, 6, false, false},
    {0x029A, 37, 2, 31, 32, 33, -1, -1, -1, -1, 6, false, false},
    {0x02D4, 39, 2, 31, 32, 33, 37, -1, -1, -1, 7, false, true},
    {0x0990, 41, 4, 33, 34, 35, 39, -1, -1, -1, 8, true, true},
    {0x0A0C, 66, 4, 33, 34, 35, 39, 41, -1, -1, 7, true, true},
    {0x0A37, 69, 4, 33, 34, 35, 39, 41, 66, 67, 8, true, true},
};

// These offsets are the same in all six versions and so stay out of the layout rows. The location
// also starts at one place, but its width varies.
constexpr size_t kGainIndexAt = 2;
constexpr size_t kGainCountAt = 4;
constexpr size_t kGainItemIdAt = 6;
constexpr size_t kGainIdentifiedAt = 10;
constexpr size_t kGainDamagedAt = 11;
constexpr size_t kGainRefineAt = 12;
constexpr size_t kGainCardsAt = 13;
constexpr size_t kGainLocationAt = 29;

// These two results store an item. The others either become a failure line or, above the layout's
// last result, nothing.
constexpr int32_t kResultAdded = 0;
constexpr int32_t kResultReplaced = 3;
// The ammunition types wear at the ammunition place.
constexpr int32_t kGainedAmmunitionLocation = 0x8000;

constexpr int32_t kMsgGainedItem = 153;  // "%s %d 개 획득"
constexpr uint32_t kGainColour = 0xFFFF00;
constexpr int32_t kGainLineKind = 5;
constexpr uint32_t kItemFailureColour = 0xFF;

// The item-obtained window and what it is told.
constexpr int32_t kItemObtainWnd = 58;
constexpr int32_t kObtainMsgIdentified = 76;
constexpr int32_t kObtainMsgCountAndId = 36;
constexpr int32_t kObtainMsgRecord = 34;
// The menu icon window marks its item entry as new.
constexpr int32_t kGainMenuIconWnd = 307;
constexpr int32_t kMenuIconMsgMark = 6;
constexpr intptr_t kMenuIconMarkValue1 = 271;
constexpr intptr_t kMenuIconMarkValue2 = 179;
constexpr intptr_t kMenuIconMarkValue3 = 1;

// ---- Notices ----

constexpr size_t kPartyNoticeLength = 32;
constexpr int32_t kMsgPartyMemberGained = 1276;  // "%s 님이 %s 를 획득"
constexpr int32_t kPartyNoticeKind = 8;

constexpr size_t kListNoticeItemsAt = 4;
constexpr size_t kListNoticeEntrySize = 4;
constexpr int32_t kMsgItemListNotice = 2087;
// The joined names fit a buffer of 512 bytes with its terminator.
constexpr size_t kListNoticeTextMax = 511;

// The chat line of a failed pick-up, by result.
int32_t FailureMessage(int32_t result) {
    switch (result) {
        case 2:
            return 52;
        case 4:
            return 220;
        case 5:
            return 279;
        case 7:
            return 1418;
        case 8:
            return 3022;
        // Results 1 and 6 end up here, since they have no line of their own.
        default:
            return 53;
    }
}

// For these types the gain handler replaces the packet's location with the ammunition place.
bool IsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

// The message text filled with the arguments; the bare text when the
// message table's text does not take them.
std::string FormatItemMessage(int32_t messageId, std::initializer_list<FormatArg> args) {
    std::string text;
    // After a failed format the text is assigned afresh, so nothing half-filled is shown; the
    // player may then see the raw placeholders.
    if (!CheckedFormat(text, MsgStr(messageId), args).IsOk()) text = MsgStr(messageId);
    return text;
}

// Gives null for an id without a row. HandleItemGain does not test for that, so each id it is
// called with needs a row in the table.
const ItemGainLayout* FindItemGainLayout(uint16_t id) {
    const auto found = std::find_if(std::begin(kItemGainLayouts), std::end(kItemGainLayouts),
                                    [id](const ItemGainLayout& layout) { return layout.id == id; });
    return found == std::end(kItemGainLayouts) ? nullptr : found;
}

// The inventory record that an item gain packet describes.
ITEM_RECORD ReadGainedItem(const uint8_t* packet, const ItemGainLayout& layout) {
    // Fields that the layout marks with -1 are not touched below and keep the values a new
    // ITEM_RECORD starts with.
    ITEM_RECORD record;
    record.m_index = itemfields::I16At(packet, kGainIndexAt);
    record.m_count = itemfields::U16At(packet, kGainCountAt);
    record.SetItemId(itemfields::I32At(packet, kGainItemIdAt));
    record.m_identified = packet[kGainIdentifiedAt];
    record.m_damaged = packet[kGainDamagedAt];
    record.m_refine = packet[kGainRefineAt];
    itemfields::ReadCards(packet, kGainCardsAt, record);
    // The item is not worn yet: the packet's location is where it can be worn.
    record.m_wearMask = layout.locationWidth == 4 ? itemfields::I32At(packet, kGainLocationAt)
                                                  : itemfields::U16At(packet, kGainLocationAt);
    record.m_type = packet[layout.typeAt];
    if (layout.expireAt >= 0)
        record.m_expire = itemfields::I32At(packet, static_cast<size_t>(layout.expireAt));
    if (layout.extraWordAt >= 0)
        record.m_extraValue = itemfields::U16At(packet, static_cast<size_t>(layout.extraWordAt));
    if (layout.optionsAt >= 0) itemfields::ReadOptions(packet, static_cast<size_t>(layout.optionsAt), record);
    if (layout.favoriteAt >= 0) record.m_flag = packet[layout.favoriteAt];
    // The word is stored as a signed 16-bit number, so 0xFFFF in the packet becomes -1 in the
    // record.
    if (layout.lookIdAt >= 0)
        record.m_viewId =
            static_cast<int16_t>(itemfields::U16At(packet, static_cast<size_t>(layout.lookIdAt)));
    if (layout.marksNew) record.m_flag2 = 1;
    return record;
}

// The chat line and the item-obtained window's messages of a gained item.
void ShowGainedItem(const ITEM_RECORD& record, int32_t shownCount) {
    // The count is passed separately because it can differ from the record's: for a replaced entry
    // the record holds the new total, while the player is told the difference.
    chatout::Line(FormatItemMessage(kMsgGainedItem, {record.GetDisplayName().c_str(), shownCount}),
                  kGainColour, kGainLineKind);
    UIWindow* window = g_windowMgr.MakeWindow(kItemObtainWnd);
    if (window == nullptr) return;
    // The messages below hand the window pointers into the caller's record, which is a local
    // variable there. They are good only while each SendMsg call runs.
    window->SendMsg(nullptr, kObtainMsgIdentified, record.m_identified);
    window->SendMsg(nullptr, kObtainMsgCountAndId, shownCount,
                    reinterpret_cast<intptr_t>(record.m_idText.c_str()));
    window->SendMsg(nullptr, kObtainMsgRecord, reinterpret_cast<intptr_t>(&record));
}

// Looks the window up with GetWindow and does not make it, so without an open menu icon window no
// mark is sent.
void NotifyMenuIcon(const ItemGainLayout& layout) {
    if (!layout.notifiesMenu) return;
    if (UIWindow* menu = g_windowMgr.GetWindow(kGainMenuIconWnd))
        menu->SendMsg(nullptr, kMenuIconMsgMark, kMenuIconMarkValue1, kMenuIconMarkValue2,
                      kMenuIconMarkValue3);
}

}  // namespace

PacketHandlerList GroundItemPacketHandlers() { return kGroundItemPacketHandlers; }

// ---- Ground items ----

namespace {

// The ground item a packet describes, or a reason to refuse it.
bool ReadGroundItem(const uint8_t* packet, const GroundItemLayout& layout, const C3dAttr& attr,
                    GROUND_ITEM_INFO& info, const char*& refusal) {
    // The caller must have checked the packet against layout.length, since nothing here guards the
    // reads. On refusal info is left partly filled and must not be used.
    const int32_t itemId = itemfields::I32At(packet, kGroundItemIdAt);
    info.groundId = itemfields::I32At(packet, kGroundIdAt);
    info.cellX = itemfields::I16At(packet, layout.cellXAt);
    info.cellY = itemfields::I16At(packet, layout.cellYAt);
    info.count = itemfields::I16At(packet, layout.countAt);
    if (!HasItemDesc(itemId)) {
        refusal = "an item id the item table does not know";
        return false;
    }
    // Cells run from 0 to the grid size less one: with a width of 200, x = 199 passes and x = 200
    // is refused. The coordinates are signed, hence the test against zero.
    if (info.cellX < 0 || info.cellY < 0 || info.cellX >= attr.GetGridWidth() ||
        info.cellY >= attr.GetGridHeight()) {
        refusal = "a cell off the map";
        return false;
    }
    // The count is read as a signed 16-bit number, so 40000 in the packet arrives as -25536 and is
    // refused as well.
    if (info.count <= 0) {
        refusal = "a count below one";
        return false;
    }
    const std::string idText = std::to_string(itemId);
    // Copies at most one character less than the buffer holds and writes no terminator itself; the
    // bytes after the digits stay as the record had them.
    std::copy_n(idText.begin(), std::min(idText.size(), info.idText.size() - 1), info.idText.begin());
    info.identified = packet[layout.identifiedAt];
    // A sub-cell beyond the cell's last sixteenth keeps the item on its cell.
    info.subX = std::min<int32_t>(packet[layout.subXAt], kLastSubCell);
    info.subY = std::min<int32_t>(packet[layout.subYAt], kLastSubCell);
    info.falling = layout.falling;
    // The newer drop's 16-bit value goes into the record's item-type field,
    // which the item keeps.
    if (layout.extraValueAt >= 0)
        info.itemType = itemfields::I16At(packet, static_cast<size_t>(layout.extraValueAt));
    if (layout.showEffectAt >= 0) info.showEffect = packet[layout.showEffectAt];
    if (layout.gradeAt >= 0) info.grade = itemfields::U16At(packet, static_cast<size_t>(layout.gradeAt));
    return true;
}

void HandleGroundItem(CGameMode& mode, const uint8_t* packet, int32_t length,
                      const GroundItemLayout& layout) {
    // This has to precede ReadGroundItem, which reads up to the last byte of the layout.
    if (!PacketFieldReader::Of(packet, length, layout.length)) return mode.CountDroppedPacket();
    CWorld* world = mode.m_world;
    const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
    // Without a map there is no grid to check the cell against. The packet itself is not at fault,
    // so it is not counted as dropped.
    if (attr == nullptr) return;
    GROUND_ITEM_INFO info;
    const char* refusal = "";
    if (!ReadGroundItem(packet, layout, *attr, info, refusal)) {
        std::fprintf(stderr, "ground item packet 0x%04X refused: %s\n", layout.id, refusal);
        return mode.CountDroppedPacket();
    }
    // A ground id that is already known reuses its CItem, so a repeated packet sets the same
    // object up again and does not add a second one.
    CItem* item = world->GetItemByID(static_cast<uint32_t>(info.groundId));
    if (item == nullptr) {
        item = new CItem(info.groundId);
        world->AddItem(item);
    }
    // Sent to new and known items alike. The message carries the address of the local info, which
    // ends with this function.
    item->SendMsg(nullptr, CItem::kMsgSetUp, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
}

}  // namespace

void CGameMode::OnGroundItemEntry(const uint8_t* packet, int32_t length) {
    HandleGroundItem(*this, packet, length, kGroundItemEntryLayout);
}

void CGameMode::OnGroundItemDrop(const uint8_t* packet, int32_t length) {
    HandleGroundItem(*this, packet, length, kGroundItemDropLayout);
}

void CGameMode::OnGroundItemDrop2(const uint8_t* packet, int32_t length) {
    HandleGroundItem(*this, packet, length, kGroundItemDrop2Layout);
}

void CGameMode::OnGroundItemDrop3(const uint8_t* packet, int32_t length) {
    HandleGroundItem(*this, packet, length, kGroundItemDrop3Layout);
}

// ---- Item gains ----

namespace {

// Shared by the six gain handlers: it checks the packet, then adds the item, replaces an inventory
// entry or reports the failure, depending on the result byte.
void HandleItemGain(CGameMode& mode, const uint8_t* packet, int32_t length, uint16_t id) {
    const ItemGainLayout& layout = *FindItemGainLayout(id);
    if (!PacketFieldReader::Of(packet, length, layout.length)) return mode.CountDroppedPacket();
    const int32_t result = packet[layout.resultAt];
    const bool storesItem = result == kResultAdded || result == kResultReplaced;
    // Applies just to the storing results. A failure packet is accepted whatever its item id,
    // because that id is not used for it.
    if (storesItem && !HasItemDesc(itemfields::I32At(packet, kGainItemIdAt))) {
        std::fprintf(stderr, "item gain packet 0x%04X refused: an item id the item table does not know\n",
                     id);
        return mode.CountDroppedPacket();
    }
    // The index is a signed 16-bit value, as in the item lists; no inventory
    // entry has a negative one.
    if (storesItem && itemfields::I16At(packet, kGainIndexAt) < 0) {
        std::fprintf(stderr, "item gain packet 0x%04X refused: a negative inventory index\n", id);
        return mode.CountDroppedPacket();
    }
    // Happens for every packet that passed the checks, failures included, but not for a refused
    // one.
    mode.m_groundItemIds.clear();
    // The limit depends on the version: result 8 gives a chat line with 0x0990 but ends here with
    // 0x0A0C, whose last result is 7.
    if (result > layout.lastResult) return;

    CClientState& state = GetClientState();
    if (result == kResultAdded) {
        ITEM_RECORD record = ReadGainedItem(packet, layout);
        // Must come before AddItem and the window messages, which are given the record with its
        // final wear mask.
        if (IsAmmunitionType(record.m_type)) record.m_wearMask = kGainedAmmunitionLocation;
        state.AddItem(record, true);
        ShowGainedItem(record, record.m_count);
        NotifyMenuIcon(layout);
        return;
    }
    if (result == kResultReplaced) {
        ITEM_RECORD record = ReadGainedItem(packet, layout);
        // The ammunition line has to stay second. Its place then survives even for a type this
        // line has just cleared.
        if (!CClientState::IsEquipItemType(record.m_type)) record.m_wearMask = 0;
        if (IsAmmunitionType(record.m_type)) record.m_wearMask = kGainedAmmunitionLocation;
        // Read before SetItem overwrites the entry. The packet carries the new total: with 30 held
        // and 35 in the packet, the player is told of 5. An index not yet in use counts as 0 held.
        const int32_t held =
            state.HasItemIndex(record.m_index) ? state.GetItemByIndex(record.m_index).m_count : 0;
        ShowGainedItem(record, record.m_count - held);
        // Items put into a pending deal go back before the entry is written, so SetItem has the
        // last word on it. Clearing the flag keeps the next packet from returning them again.
        if (mode.m_dealPending != 0) {
            mode.m_dealPending = 0;
            state.ReturnDealItems();
        }
        state.SetItem(record, true);
        NotifyMenuIcon(layout);
        return;
    }
    // Reached by the failure results the version knows; the inventory is unchanged here.
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(FailureMessage(result)), kItemFailureColour);
}

}  // namespace

void CGameMode::OnItemObtained(const uint8_t* packet, int32_t length) {
    HandleItemGain(*this, packet, length, 0x00A0);
}

void CGameMode::OnItemObtained2(const uint8_t* packet, int32_t length) {
    HandleItemGain(*this, packet, length, 0x029A);
}

void CGameMode::OnItemObtained3(const uint8_t* packet, int32_t length) {
    HandleItemGain(*this, packet, length, 0x02D4);
}

void CGameMode::OnItemObtained4(const uint8_t* packet, int32_t length) {
    HandleItemGain(*this, packet, length, 0x0990);
}

void CGameMode::OnItemObtained5(const uint8_t* packet, int32_t length) {
    HandleItemGain(*this, packet, length, 0x0A0C);
}

void CGameMode::OnItemObtained6(const uint8_t* packet, int32_t length) {
    HandleItemGain(*this, packet, length, 0x0A37);
}

// ---- Notices ----

void CGameMode::OnPartyItemNotice(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kPartyNoticeLength)) return CountDroppedPacket();
    const int32_t accountId = itemfields::I32At(packet, 2);
    CClientState& state = GetClientState();
    // The player's own finds are skipped, as is an account that is not a valid party member.
    // Neither counts as a dropped packet.
    if (accountId == state.m_aid) return;
    const PARTY_MEMBER_RECORD member = state.GetPartyMember(accountId);
    if (member.m_valid == 0) return;
    const int32_t itemId = itemfields::I32At(packet, 6);
    if (!HasItemDesc(itemId)) {
        std::fprintf(stderr, "party item packet refused: an item id the item table does not know\n");
        return CountDroppedPacket();
    }
    // A temporary record that serves to build the display name and never enters the inventory.
    // From offset 6 the fields lie as in 0x00A0; bytes 2 to 5 hold the account id in place of
    // index and count.
    ITEM_RECORD record;
    record.SetItemId(itemId);
    record.m_identified = packet[10];
    record.m_damaged = packet[11];
    record.m_refine = packet[12];
    itemfields::ReadCards(packet, 13, record);
    record.m_wearMask = itemfields::U16At(packet, 29);
    record.m_type = packet[31];
    chatout::Line(
        FormatItemMessage(kMsgPartyMemberGained, {member.m_name.c_str(), record.GetDisplayName().c_str()}),
        kGainColour, kPartyNoticeKind);
}

void CGameMode::OnItemListNotice(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kListNoticeItemsAt);
    if (!reader) {
        std::fprintf(stderr, "item list notice refused: its length word is not its length\n");
        return CountDroppedPacket();
    }
    // Whole entries only: a length of 14 gives (14 - 4) / 4 = 2 names, and the two bytes left over
    // are ignored.
    const size_t count = (static_cast<size_t>(length) - kListNoticeItemsAt) / kListNoticeEntrySize;
    if (count == 0) return;
    std::string names;
    for (size_t n = 0; n < count; ++n) {
        const int32_t itemId = reader->I32();
        // One unknown id refuses the whole list. Chat output starts after the loop, so no partial
        // line appears.
        if (!HasItemDesc(itemId)) {
            std::fprintf(stderr, "item list notice refused: an item id the item table does not know\n");
            return CountDroppedPacket();
        }
        if (n > 0) names += ", ";
        names += GetItemDesc(itemId).identifiedDisplayName;
    }
    if (names.size() > kListNoticeTextMax) names.resize(kListNoticeTextMax);
    chatout::ShowChatWnd();
    chatout::Line(FormatItemMessage(kMsgItemListNotice, {names.c_str()}), kItemFailureColour);
}

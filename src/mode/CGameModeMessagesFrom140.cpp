/*
 * Takes a numbered message with its integer arguments and turns it into a server packet, a change
 * of client state or a change of windows. HandleMessageFrom140 first searches a table of requests
 * that are merely logged, then a table of requests made of an id alone, then the replay controls,
 * and lastly its switch. The free functions above it build the packets and hold the longer
 * actions, sharing the client state and the window manager with it. Purchase and sale requests
 * read lists that must be filled in the client state or a barter manager before the message
 * arrives. A handled message returns true even when bad input or a refusal meant that nothing was
 * sent.
 */
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/LaunchSettings.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "mode/ModeInternals.h"
#include "mode/packets/GameRequestLists.h"
#include "mode/packets/GameRequestPackets.h"
#include "mode/packets/LoginPacketFields.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

using loginpacket::NewFixedPacket;
using loginpacket::WriteU16;
using loginpacket::WriteU32;
using Packet = std::vector<uint8_t>;

// Width in bytes of a name inside a packet. The friend name query refuses a text of 24 bytes or
// more, so 23 is the longest name it sends.
constexpr size_t kNameField = 24;
// Upper bound for a chat prohibition; it fits the u16 minutes field, so the cast after the clamp
// loses nothing.
constexpr int32_t kMaxProhibitMinutes = 30000;
// In ms. Both the whole-set exchange and equipping a single item from the set wait for this pause.
constexpr uint32_t kWholeSetPause = 10000;
// Red in the same 0xBBGGRR order as the wait line colour: the lowest byte is red, here 255.
constexpr uint32_t kSwapSetRefusalColour = 0x0000FF;
// Windows whose open state refuses a swap-set change.
constexpr int32_t kSwapBlockingShopWnds[] = {22, 33, 160};
// Kept apart from the shop windows because SwapSetRefusal answers these with a different message
// string.
constexpr int32_t kSwapBlockingCraftWnds[] = {295, 227};
// In ms, counted apart from the whole-set pause through its own stored time.
constexpr uint32_t kExchangeListPause = 5000;
// The colour of a "wait n seconds" line: (0, 255, 200) as 0xBBGGRR.
constexpr uint32_t kWaitLineColour = 0xC8FF00;
constexpr int32_t kMsgStrSecondsLeft = 3230;
constexpr int32_t kMsgStrNameTooLong = 531;
constexpr int32_t kMsgStrMinEffectOn = 687;
constexpr int32_t kMsgStrMinEffectOff = 688;
constexpr int32_t kMsgStrMannerWord = 3028;
constexpr int32_t kMailComposeWnd = 264;
constexpr int32_t kPartyWnd = 34;
constexpr int32_t kPartyWndJoinButton = 200;
constexpr int32_t kPartyBookingListWnd = 168;
constexpr int32_t kPartyBookingWriteWnd = 169;
constexpr int32_t kCashShopWnd = 184;
// The highest tab number a cash shop request may carry; a number outside 0..10 is sent as tab 0.
constexpr int32_t kLastCashShopTab = 10;
// Sent back to the mode itself through SendMsg; being below 140, it is not one of the messages
// handled here.
constexpr int32_t kMsgEndNpcDeal = 40;
constexpr int32_t kItemCollectionWnd = 12;
constexpr int32_t kParaShopWnd = 254;
constexpr int32_t kParaPurchaseWnd = 255;
// Quick slots are numbered 36 and 37; the end is exclusive. Subtracting the base gives the index
// into m_quickSlots, so 37 becomes 1.
constexpr int32_t kQuickSlotBase = 36;
constexpr int32_t kQuickSlotEnd = 38;

// The windows of a browsed shop, closed when its owner leaves.
constexpr int32_t kBrowsedShopWindows[] = {43, 44, 12, 177, 178, 179};
// The NPC shop windows; while one is open the cash shop is not asked for.
constexpr int32_t kNpcShopWindows[] = {22, 23, 24};

// The game mode's messages from 140 up.
enum Message : int32_t {
    // The values are not in numeric order, so search for a number before adding one. Two switch
    // cases with the same number would not compile, but a number that also stands in one of the
    // tables below is caught there and its case never runs.
    kMsgGuildMemberMarkSet = 170,
    kMsgGuildMemberMarkRemove = 171,
    kMsgGuildMemberName = 140,
    kMsgBackToAccountLogin = 141,
    kMsgPetTalk = 148,
    kMsgLeftGuild = 172,
    kMsgMailSendFailed = 293,
    kMsgPetRename = 145,
    kMsgPetHatch = 146,
    kMsgPetCommand = 150,
    kMsgAskValue = 149,
    kMsgProhibitReduce = 151,
    kMsgProhibitGive = 152,
    kMsgMakeArrows = 153,
    kMsgCartStyle = 154,
    kMsgAutoSpell = 163,
    kMsgNpcTextAnswer = 164,
    kMsgSayRandomLine = 165,
    kMsgMarriageAnswer = 167,
    kMsgFoundParty = 168,
    kMsgAdoptionAnswer = 173,
    kMsgRepair = 174,
    kMsgFriendAnswer = 175,
    kMsgFriendRemoved = 176,
    kMsgWeaponRefine = 182,
    kMsgHomunculusCommand = 184,
    kMsgHomunculusRename = 185,
    kMsgMercenaryCommand = 186,
    kMsgDesignationAnswer = 190,
    kMsgSendMail = 192,
    kMsgReadMail = 194,
    kMsgMailItemTake = 195,
    kMsgDeleteMail = 196,
    kMsgMakeItem = 207,
    kMsgBrowsedShopOwnerLeft = 245,
    kMsgLeavePointShop = 250,
    kMsgEquipmentOpenSetting = 253,
    kMsgSpellWithKind = 256,
    kMsgPartyRules = 259,
    kMsgPartyLeaderMenu = 260,
    kMsgPartyBookingList = 261,
    kMsgCharacterAnswer = 264,
    kMsgCharacterQuery = 265,
    kMsgFriendNameQuery = 268,
    kMsgPartyBookingWrite = 269,
    kMsgCloseBuyingShop = 270,
    kMsgOpenBuyingShop = 271,
    kMsgBrowseBuyingShop = 272,
    kMsgReplayRecord = 274,
    kMsgReplayStopRecording = 275,
    kMsgReplayPlay = 276,
    kMsgReplayPause = 277,
    kMsgReplayStop = 278,
    kMsgReplayFaster = 279,
    kMsgReplaySlower = 280,
    kMsgReplayEnd = 281,
    kMsgConfirmValue = 282,
    kMsgPartyName = 285,
    kMsgLeaveParaShop = 292,
    kMsgMailItemTakeAll = 294,
    kMsgOpenVendingShop = 296,
    kMsgWithdrawVendingShop = 297,
    kMsgOpenPlacedBuyingShop = 298,
    kMsgWithdrawBuyingShop = 299,
    kMsgClosePlacedShop = 301,
    kMsgSwapSetPut = 302,
    kMsgSwapSetTakeOff = 303,
    kMsgWholeSetExchange = 304,
    kMsgEquipFromSet = 305,
    kMsgRefreshPoints = 306,
    kMsgBarterPurchase = 308,
    kMsgExpandedBarterPurchase = 321,
    kMsgPointPurchase = 249,
    kMsgParaPurchaseById = 262,
    kMsgParaPurchaseByIndex = 263,
    kMsgExchangeAccept = 266,
    kMsgExchangeDecline = 267,
    kMsgBuyingShopSale = 273,
    kMsgBarterClosed = 309,
    kMsgNumberButton = 310,
    kMsgInventoryExpandYes = 311,
    kMsgInventoryExpandNo = 312,
    kMsgShortcutChanged = 313,
    kMsgCastleInfo = 315,
    kMsgCastleTeleport = 316,
    kMsgCloseLimitedTool = 319,
    kMsgExchangeList = 320,
    kMsgExpandedBarterClosed = 322,
    kMsgCashShop = 323,
    kMsgToggleMinEffect = 904,
};

// The requests of this table that the server protocol has no layout for.
struct UnlaidRequest {
    // The message id that is compared, followed by the text handed to the log.
    int32_t message;
    const char* name;
};
// Searched before everything else, so a message listed here cannot reach the switch. Giving one of
// them a real case also means removing its row.
constexpr UnlaidRequest kUnlaidRequests[] = {
    {kMsgMakeArrows, "make arrows"},
    {kMsgCartStyle, "cart style"},
    {kMsgAutoSpell, "auto spell"},
    {kMsgRepair, "repair"},
    {kMsgFriendRemoved, "friend remove"},
    {kMsgWeaponRefine, "weapon refine"},
    {kMsgHomunculusCommand, "homunculus command"},
    {kMsgHomunculusRename, "homunculus rename"},
    {kMsgMercenaryCommand, "mercenary command"},
    {kMsgMakeItem, "make item"},
    {kMsgEquipmentOpenSetting, "equipment open setting"},
    {kMsgSpellWithKind, "spell with kind"},
    {kMsgPartyLeaderMenu, "party leader menu"},
    {kMsgCloseBuyingShop, "close buying shop"},
    {kMsgOpenBuyingShop, "open buying shop"},
    {kMsgOpenVendingShop, "open vending shop"},
    {kMsgWithdrawVendingShop, "withdraw vending shop"},
    {kMsgOpenPlacedBuyingShop, "open placed buying shop"},
    {kMsgWithdrawBuyingShop, "withdraw buying shop"},
    {kMsgClosePlacedShop, "close placed shop"},
    {kMsgInventoryExpandYes, "inventory expansion yes"},
    {kMsgInventoryExpandNo, "inventory expansion no"},
    // Notices whose effect has no layout or display here yet.
    {kMsgGuildMemberName, "guild member name"},
    {kMsgPetTalk, "pet talk"},
    {kMsgLeftGuild, "left the guild"},
    {kMsgMailSendFailed, "mail send failed"},
};

// The requests that are their id alone.
struct IdOnlyRequest {
    // The message id inside the client, followed by the packet id the server sees; the two numbers
    // are unrelated.
    int32_t message;
    uint16_t id;
};
// Each row is sent as a packet of two bytes. These messages need no case in the switch, and their
// arguments are ignored.
constexpr IdOnlyRequest kIdOnlyRequests[] = {
    {kMsgLeavePointShop, 0x0292},       {kMsgLeaveParaShop, 0x09D8},    {kMsgBarterClosed, 0x0B12},
    {kMsgExpandedBarterClosed, 0x0B58}, {kMsgCloseLimitedTool, 0x0B51},
};

// Keeps the low 32 bits of a message argument; a negative value becomes its two's complement
// pattern, so -1 is sent as 0xFFFFFFFF.
uint32_t U32(intptr_t value) { return static_cast<uint32_t>(value); }

// Some messages carry a pointer in an integer argument. The text must stay valid while the message
// is handled, and a zero argument gives null, which callers test before use.
const char* TextArgument(intptr_t value) { return reinterpret_cast<const char*>(value); }

// A request that may be sent once per `pause` ms: true (and the time
// stored) when it may go now; otherwise the seconds left and the wait text
// go to the chat window.
bool TakeRequestTurn(std::optional<uint32_t>& lastTime, uint32_t pause) {
    // The subtraction below is unsigned, so the elapsed time stays right when the millisecond
    // counter wraps past its 32-bit limit.
    const uint32_t now = Now();
    // With no stored time the first request goes at once. An elapsed time equal to the pause is
    // also enough.
    if (lastTime.has_value() && now - *lastTime < pause) {
        // Both parts are cut to whole seconds before subtracting, which rounds the wait up. With a
        // pause of 10000 and 3400 ms gone, 10 - 3 = 7 is shown for the 6.6 seconds left; at 9999
        // ms it still shows 1, never 0.
        const uint32_t secondsLeft = pause / 1000 - (now - *lastTime) / 1000;
        ChatLine(std::to_string(secondsLeft) + MsgStr(kMsgStrSecondsLeft), kWaitLineColour);
        return false;
    }
    // The time is stored when the turn is granted, before the caller sends anything. A refused
    // request leaves it alone, so repeated tries do not lengthen the wait.
    lastTime = now;
    return true;
}

// A packet of id and three u32 values (0x01E3, 0x01F7, 0x0208).
Packet ThreeValues(uint16_t id, uint32_t first, uint32_t second, uint32_t third) {
    // The id fills bytes 0 and 1, so the values start at 2, 6 and 10 and end exactly at the size
    // of 14.
    Packet packet = NewFixedPacket(id, 14);
    WriteU32(packet, 2, first);
    WriteU32(packet, 6, second);
    WriteU32(packet, 10, third);
    return packet;
}

// Six bytes: the u16 id and one value at offset 2.
Packet OneU32(uint16_t id, uint32_t value) {
    Packet packet = NewFixedPacket(id, 6);
    WriteU32(packet, 2, value);
    return packet;
}

// Three bytes: the u16 id and one byte at offset 2.
Packet OneU8(uint16_t id, uint8_t value) {
    Packet packet = NewFixedPacket(id, 3);
    packet[2] = value;
    return packet;
}

// 0x09EA / 0x09F5: {u8 tab, i64 mail id}; the id is a signed 32-bit value.
Packet MailRequest(uint16_t id, intptr_t mailId, intptr_t tab) {
    Packet packet = NewFixedPacket(id, 11);
    packet[2] = static_cast<uint8_t>(tab);
    // The argument is cut to 32 bits first and then widened with its sign, so the upper half
    // repeats the sign bit. An id of 5 gives the halves 5 and 0, an id of -1 gives 0xFFFFFFFF
    // twice.
    const auto wide = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(mailId)));
    // The low half goes first, at offset 3 right after the tab byte, and the high half follows at
    // 7, which fills the 11 bytes.
    WriteU32(packet, 3, static_cast<uint32_t>(wide));
    WriteU32(packet, 7, static_cast<uint32_t>(wide >> 32));
    return packet;
}

// 0x0A04 / 0x0A06: {u16 index, u16 count}.
Packet IndexCount(uint16_t id, intptr_t index, intptr_t count) {
    // Both numbers are cut to 16 bits, so an index or count above 65535 would wrap.
    Packet packet = NewFixedPacket(id, 6);
    WriteU16(packet, 2, static_cast<uint16_t>(index));
    WriteU16(packet, 4, static_cast<uint16_t>(count));
    return packet;
}

// 0x01E8 / 0x07D7 share the two option bytes after their first field.
Packet FoundParty(const std::string& partyName, intptr_t pickup, intptr_t distribution) {
    // The size is 2 for the id, 24 for the name and 2 for the options, which puts the option bytes
    // at 26 and 27.
    Packet packet = NewFixedPacket(0x01E8, 28);
    loginpacket::WriteFixedText(packet, 2, partyName, kNameField);
    packet[26] = static_cast<uint8_t>(pickup);
    packet[27] = static_cast<uint8_t>(distribution);
    return packet;
}

// The first field is a full u32, unlike the two options after it, which keep just their low byte.
Packet PartyRules(intptr_t experience, intptr_t pickup, intptr_t distribution) {
    Packet packet = NewFixedPacket(0x07D7, 8);
    WriteU32(packet, 2, U32(experience));
    packet[6] = static_cast<uint8_t>(pickup);
    packet[7] = static_cast<uint8_t>(distribution);
    return packet;
}

// 0x0149: {u32 account id, u8 type, u16 minutes 0..30000}.
Packet Prohibition(uint32_t accountId, uint8_t type, intptr_t minutes) {
    Packet packet = NewFixedPacket(0x0149, 9);
    WriteU32(packet, 2, accountId);
    packet[6] = type;
    // The clamp runs on the full-width argument before the cast to 16 bits. That order matters:
    // 45000 becomes 30000 and -5 becomes 0, where a cast first would turn -5 into 65531 and then
    // into 30000.
    WriteU16(packet, 7, static_cast<uint16_t>(std::clamp<intptr_t>(minutes, 0, kMaxProhibitMinutes)));
    return packet;
}

// The slot a shortcut change names: bank 1's slots, bank 0's slots or a
// quick slot; null for any other index.
const SHORTCUT_SLOT* ChangedShortcutSlot(const CClientState& state, intptr_t slotIndex, intptr_t bank) {
    // The plain slots are tested first. A bank of 1 picks the second array and every other bank
    // value picks the first.
    if (slotIndex >= 0 && slotIndex < CClientState::kShortcutSlotCount)
        return &(bank == 1 ? state.m_shortCutSlots2 : state.m_shortCutSlots)[static_cast<size_t>(slotIndex)];
    // Quick slots exist once, so the bank is not looked at here.
    if (slotIndex >= kQuickSlotBase && slotIndex < kQuickSlotEnd)
        return &state.m_quickSlots[static_cast<size_t>(slotIndex - kQuickSlotBase)];
    return nullptr;
}

// The list and text builders return an empty optional when they make no packet; nothing is then
// sent and the caller is not told.
void SendIfBuilt(CGameMode& mode, const std::optional<Packet>& packet) {
    if (packet.has_value()) mode.SendPacket(*packet);
}

// The inventory index of the first stack of an item; 0 when none is held.
int32_t FirstStackIndex(uint32_t itemId) {
    return GetClientState().GetItemById(static_cast<int32_t>(itemId), false).m_index;
}

// A para shop purchase: the list goes out, the purchase window hides and the
// collection window closes; with an empty list the purchase window closes
// and the NPC deal ends. The lists and the para shop window go either way.
void SendParaPurchase(CGameMode& mode, bool byIndex) {
    // The packet is built from the purchase list before ClearShopItemLists empties it, so the
    // clearing has to stay at the end.
    CClientState& state = GetClientState();
    if (state.m_purchaseItemList.empty()) {
        g_windowMgr.DeleteWindow(kParaPurchaseWnd);
        mode.SendMsg(kMsgEndNpcDeal);
    } else {
        SendIfBuilt(mode, byIndex ? gamerequestlist::ParaPurchaseByIndex(state.m_purchaseItemList)
                                  : gamerequestlist::ParaPurchaseById(state.m_purchaseItemList));
        // Hidden rather than deleted, so the window still exists after the request has gone out.
        // With an empty list it is deleted instead.
        if (UIWindow* purchase = g_windowMgr.GetWindow(kParaPurchaseWnd)) purchase->SetShow(0);
        g_windowMgr.DeleteWindow(kItemCollectionWnd);
    }
    state.ClearShopItemLists();
    g_windowMgr.DeleteWindow(kParaShopWnd);
}

// Posts the refusal of a swap-set change in red; true when refused.
bool RefuseSwapSetChange(const CGameMode& mode) {
    // The number returned is both the verdict and the text: 0 allows the change, anything else is
    // the message string to show.
    const int32_t refusal = mode.SwapSetRefusal();
    if (refusal == 0) return false;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(refusal), kSwapSetRefusalColour);
    return true;
}

// 0x0A97: an item put into the equipment swap set, from the inventory or
// from the worn items; only an identified item with a location mask that the
// set does not hold yet.
void PutIntoSwapSet(CGameMode& mode, intptr_t index, intptr_t locationMask) {
    // An index of 0 marks an empty record in both lookups. The inventory is asked first and the
    // worn items second, so an inventory item wins if both know the index.
    const CClientState& state = GetClientState();
    const auto itemIndex = static_cast<int32_t>(index);
    ITEM_RECORD item = state.GetItemByIndex(itemIndex);
    if (item.m_index == 0) item = state.FindEquipItemByIndex(itemIndex, nullptr);
    // The item's own location mask must not be zero, yet the mask sent is the caller's. The two
    // are not compared here.
    if (item.m_index == 0 || item.m_identified == 0 || item.m_wearMask == 0) return;
    // An item already in the set ends the request silently, so putting the same item in twice does
    // not send a second packet.
    if (state.IsSwapEquipItem(item.m_index)) return;
    Packet packet = NewFixedPacket(0x0A97, 8);
    WriteU16(packet, 2, static_cast<uint16_t>(item.m_index));
    WriteU32(packet, 4, U32(locationMask));
    mode.SendPacket(packet);
}

// 0x0A99: the item at a position of the swap set (or of its costume set)
// taken out; nothing when the position holds none.
void TakeOutOfSwapSet(CGameMode& mode, intptr_t position, intptr_t costume) {
    // Checked on the full-width argument, before the cast to 32 bits could turn a negative or very
    // large position into another slot number.
    if (position < 0 || position > INT32_MAX) return;
    const CClientState& state = GetClientState();
    const auto slot = static_cast<uint32_t>(position);
    const ITEM_RECORD item = costume != 0 ? state.GetSwapCostumeItem(slot) : state.GetSwapEquipItem(slot);
    // Needs both a real index and a count of at least 1; an empty position fails here and sends
    // nothing.
    if (item.m_index == 0 || item.m_count < 1) return;
    Packet packet = NewFixedPacket(0x0A99, 4);
    WriteU16(packet, 2, static_cast<uint16_t>(item.m_index));
    mode.SendPacket(packet);
}

// The random line files of message 165: the file and how many of its lines
// the pick reaches (line rand() % count + 1).
struct RandomLineFile {
    // The name is without a folder; SayRandomLine adds one for a certain service type. The count
    // is fixed here and not read from the file, so it must follow the file when lines are added,
    // or the new ones are never picked.
    const char* name;
    int32_t lineCount;
};
constexpr RandomLineFile kRandomLineFiles[] = {{"DC_scream.txt", 114}, {"BA_frostjoke.txt", 117}};
// The value of m_serviceType for which the files are read from the "english" folder.
constexpr int32_t kServiceTypeEnglishFolder = 10;

// Line `number` (from 1) of a data file; nothing when the file cannot be
// read or is shorter.
std::optional<std::string> ReadDataFileLine(const std::string& name, int32_t number) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return std::nullopt;
    // The whole file is read into memory and searched from the start on each call.
    std::string text(file.GetSize(), '\0');
    if (!file.Read(text.data(), static_cast<uint32_t>(text.size()))) return std::nullopt;
    size_t start = 0;
    for (int32_t line = 1; start <= text.size(); ++line) {
        size_t end = text.find('\n', start);
        // The last line needs no line break; it runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        if (line == number) {
            std::string found = text.substr(start, end - start);
            // Files with CR LF line ends leave a carriage return at the end of the cut line, which
            // must not go into the chat text.
            if (!found.empty() && found.back() == '\r') found.pop_back();
            return found;
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Says a random line of a joke file as public chat in the player's name.
void SayRandomLine(CGameMode& mode, intptr_t which) {
    // The argument becomes an array index below, so both files must be covered here; adding a
    // third file means widening this test.
    if (which != 0 && which != 1) return;
    const RandomLineFile& file = kRandomLineFiles[which];
    const CClientState& state = GetClientState();
    std::string name = file.name;
    if (state.m_serviceType == kServiceTypeEnglishFolder) name = "english\\" + name;
    const auto pick =
        static_cast<uint32_t>(platform::GetRandom().Rand()) % static_cast<uint32_t>(file.lineCount);
    const auto number = static_cast<int32_t>(pick) + 1;
    const std::optional<std::string> line = ReadDataFileLine(name, number);
    if (!line.has_value()) return;
    // The speaker's name is part of the text itself, in the form "name : line".
    SendIfBuilt(mode, gamerequest::BuildPublicChat(state.m_charName + " : " + *line));
}

// True while an NPC shop, a barter window or the cash shop itself is open, so asking again with
// the cash shop already up sends nothing.
bool CashShopBlocked() {
    for (int32_t id : kNpcShopWindows)
        if (g_windowMgr.IsWindowOpen(id)) return true;
    return g_windowMgr.IsBarterOpen() || g_windowMgr.IsWindowOpen(kCashShopWnd);
}

// Leaves the game mode for the login mode at `subState`.
void SwitchToLogin(int32_t subState) {
    // The first login screen is passed through the launch settings. It is stored before the switch
    // so that it is already there when the login mode reads it.
    GetLaunchSettings().loginFirstSubState = subState;
    g_modeHost.Switch(MODE_LOGIN, kLoginWorld);
}

// Returns false for a message that is not a replay control, which lets the caller go on to its
// switch. Each control maps to one call on the shared replay manager.
bool HandleReplayMessage(int32_t message) {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    switch (message) {
        case kMsgReplayRecord:
            replay.StartRecording();
            return true;
        case kMsgReplayStopRecording:
            replay.StopRecording();
            return true;
        case kMsgReplayPlay:
            replay.Play();
            return true;
        case kMsgReplayPause:
            replay.Pause();
            return true;
        case kMsgReplayStop:
            replay.Stop();
            return true;
        case kMsgReplayFaster:
            replay.Faster();
            return true;
        case kMsgReplaySlower:
            replay.Slower();
            return true;
        case kMsgReplayEnd:
            // The replay is ended first, while the game mode is still current, and then the player
            // goes back to the list of replays.
            replay.End();
            SwitchToLogin(CLoginMode::kSubStateReplayList);
            return true;
        default:
            return false;
    }
}

}  // namespace

// The meaning of the values depends on the message: a number, a flag, or a pointer to text, a
// record or an id that the caller still owns. False is returned just for a message that neither
// the tables, the replay controls nor the switch know.
bool CGameMode::HandleMessageFrom140(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                                     intptr_t /*value4*/, intptr_t& /*answer*/) {
    for (const UnlaidRequest& request : kUnlaidRequests) {
        if (request.message != message) continue;
        LogRequestNotImplemented(request.name);
        return true;
    }
    for (const IdOnlyRequest& request : kIdOnlyRequests) {
        if (request.message != message) continue;
        SendPacket(NewFixedPacket(request.id, 2));
        return true;
    }
    if (HandleReplayMessage(message)) return true;

    CClientState& state = GetClientState();
    switch (message) {
        case kMsgBackToAccountLogin:
            SwitchToLogin(CLoginMode::kSubStateAccountLogin);
            return true;
        case kMsgAskValue:
            SendPacket(OneU32(0x019F, U32(value1)));
            return true;
        case kMsgPetRename:
            // A null name is ignored, and a name the builder turns down is dropped without a
            // message.
            if (const char* name = TextArgument(value1)) SendIfBuilt(*this, gamerequest::BuildPetRename(name));
            return true;
        case kMsgPetHatch:
            SendPacket(gamerequest::BuildU16(gamerequest::kPetHatch, static_cast<uint16_t>(value1)));
            return true;
        case kMsgPetCommand:
            SendPacket(gamerequest::BuildByte(gamerequest::kPetCommand, static_cast<uint8_t>(value1)));
            return true;
        case kMsgProhibitReduce:
        case kMsgProhibitGive: {
            const bool add = message == kMsgProhibitGive;
            // The target is the account kept from the context menu, not an argument, so that
            // member must be set before this message is sent. The type byte is 1 for giving
            // minutes and 0 for reducing them.
            SendPacket(Prohibition(m_contextMenuAccountId, add ? 1 : 0, value1));
            // The same clamp as in Prohibition, so the local log records what was sent: for 45000
            // both hold 30000.
            const auto minutes = static_cast<int32_t>(std::clamp<intptr_t>(value1, 0, kMaxProhibitMinutes));
            const auto target = static_cast<int32_t>(m_contextMenuAccountId);
            if (add) {
                state.AddChatBanLogEntry(target, minutes);
            } else {
                state.RemoveChatBanLogEntry(target, minutes);
            }
            return true;
        }
        case kMsgNpcTextAnswer: {
            const auto npcId = static_cast<int32_t>(value1);
            // The third value wins when it is set; the second is the fallback. Both are pointers
            // to text.
            const char* text = value3 != 0 ? TextArgument(value3) : TextArgument(value2);
            if (text == nullptr) return true;
            // An NPC id of 0 skips the lookup. For other ids the actor must still be present,
            // otherwise the answer is dropped.
            if (npcId != 0 && state.FindActor(npcId) == nullptr) return true;
            // Cut before the item link check, so that the text checked is the very text sent.
            const std::string cut(text, std::min(std::strlen(text), gamerequestlist::kNpcTextLimit));
            if (CTagMgr::ValidateItemLinks(cut)) return true;
            SendPacket(gamerequestlist::NpcTextAnswer(U32(npcId), cut));
            return true;
        }
        case kMsgSayRandomLine:
            SayRandomLine(*this, value1);
            return true;
        case kMsgMarriageAnswer:
        case kMsgAdoptionAnswer:
            // The two ids come from the request kept earlier in m_keptRequestIds; the message
            // brings just the answer, in its second value.
            SendPacket(ThreeValues(message == kMsgMarriageAnswer ? 0x01E3 : 0x01F7, m_keptRequestIds[0],
                                   m_keptRequestIds[1], U32(value2)));
            return true;
        case kMsgFoundParty:
            SendPacket(FoundParty(state.m_partyName, value2, value3));
            return true;
        case kMsgGuildMemberMarkSet:
            // A further mark for the same member id replaces the one before it.
            m_guildMemberMarks[static_cast<int32_t>(value1)] = {static_cast<int32_t>(value2),
                                                                static_cast<int32_t>(value3)};
            return true;
        case kMsgGuildMemberMarkRemove:
            m_guildMemberMarks.erase(static_cast<int32_t>(value1));
            return true;
        case kMsgFriendAnswer:
            SendPacket(ThreeValues(0x0208, U32(value1), U32(value2), U32(value3)));
            // A nonzero third value also brings up the party window and presses its button 200,
            // with 1 as the argument. MakeWindow may give null, hence the test.
            if (value3 != 0) {
                if (UIWindow* party = g_windowMgr.MakeWindow(kPartyWnd))
                    party->SendMsg(nullptr, kWndMsgCommand, kPartyWndJoinButton, 1);
            }
            return true;
        case kMsgDesignationAnswer:
            SendPacket(OneU8(0x0254, static_cast<uint8_t>(value1)));
            return true;
        case kMsgSendMail: {
            const auto* mail = reinterpret_cast<const QUORO_SEND_INFO*>(value1);
            if (mail == nullptr) return true;
            const CMannerFilter& filter = CMannerFilter::GetInstance();
            // The title and the body are both checked before a packet is built; a hit shows a
            // message box and leaves the mail open for editing.
            if (filter.HasBadWord(mail->title) || filter.HasBadWord(mail->body)) {
                g_windowMgr.ModalMsgBox(MsgStr(kMsgStrMannerWord));
                return true;
            }
            const std::optional<Packet> packet = gamerequestlist::MailSend(*mail, state.m_charName);
            // Nothing has been changed up to this point. Held items are returned and cleared and
            // the compose window is closed after a packet exists, so a mail that cannot be built
            // stays as it was.
            if (!packet.has_value()) return true;
            state.ReturnHeldItems();
            state.ClearHeldItems();
            SendPacket(*packet);
            g_windowMgr.DeleteWindow(kMailComposeWnd);
            return true;
        }
        case kMsgReadMail:
        case kMsgDeleteMail:
            SendPacket(MailRequest(message == kMsgReadMail ? 0x09EA : 0x09F5, value1, value2));
            return true;
        case kMsgMailItemTake:
        case kMsgMailItemTakeAll:
            // The full count is kept in the mode as well, while the packet carries its low 16
            // bits.
            m_mailItemCount = static_cast<int32_t>(value2);
            SendPacket(IndexCount(message == kMsgMailItemTake ? 0x0A04 : 0x0A06, value1, value2));
            return true;
        case kMsgBrowsedShopOwnerLeft:
            for (int32_t id : kBrowsedShopWindows) g_windowMgr.DeleteWindow(id);
            return true;
        case kMsgPartyRules:
            SendPacket(PartyRules(value1, value2, value3));
            return true;
        case kMsgPartyBookingList:
            g_windowMgr.MakeWindow(kPartyBookingListWnd);
            return true;
        case kMsgPartyBookingWrite:
            g_windowMgr.MakeWindow(kPartyBookingWriteWnd);
            return true;
        case kMsgCharacterAnswer: {
            const auto* accountId = reinterpret_cast<const uint32_t*>(value3);
            if (accountId == nullptr) return true;
            Packet packet = NewFixedPacket(0x0AF8, 11);
            WriteU32(packet, 2, U32(value1));
            WriteU32(packet, 6, *accountId);
            // Reduced to 0 or 1, so a flag such as 256 does not turn into 0 through the cast to a
            // byte.
            packet[10] = value2 != 0 ? 1 : 0;
            SendPacket(packet);
            return true;
        }
        case kMsgCharacterQuery: {
            const auto* accountId = reinterpret_cast<const uint32_t*>(value1);
            const auto* characterId = reinterpret_cast<const uint32_t*>(value2);
            // Both arguments are pointers, and both are needed before a packet is built.
            if (accountId == nullptr || characterId == nullptr) return true;
            Packet packet = NewFixedPacket(0x0AE6, 10);
            // The packet order is the reverse of the arguments: the character id goes first, the
            // account id second.
            WriteU32(packet, 2, *characterId);
            WriteU32(packet, 6, *accountId);
            SendPacket(packet);
            return true;
        }
        case kMsgFriendNameQuery: {
            const char* name = TextArgument(value1);
            // A null name is sent as an empty one instead of being ignored.
            if (name == nullptr) name = "";
            // A name of 23 bytes leaves one byte of the 24-byte field over. A name of 24 bytes is
            // refused with a message box and not cut short.
            if (std::strlen(name) >= kNameField) {
                g_windowMgr.ModalMsgBox(MsgStr(kMsgStrNameTooLong));
                return true;
            }
            Packet packet = NewFixedPacket(0x0A08, 26);
            loginpacket::WriteFixedText(packet, 2, name, kNameField);
            SendPacket(packet);
            return true;
        }
        case kMsgBrowseBuyingShop:
            SendPacket(OneU32(0x0817, U32(value1)));
            return true;
        case kMsgConfirmValue:
            SendPacket(OneU32(0x08B5, U32(value1)));
            return true;
        case kMsgPartyName: {
            const char* name = TextArgument(value1);
            // Ignored once the party list has members, so the name of an existing party is not
            // overwritten here.
            if (name == nullptr || !state.m_partyList.empty()) return true;
            state.m_partyName = name;
            g_windowMgr.DeleteWindow(kPartySettingWnd2);
            return true;
        }
        case kMsgSwapSetPut:
            // The refusal is tested before the item is looked up, so a blocked change shows its
            // reason whatever item was meant.
            if (RefuseSwapSetChange(*this)) return true;
            PutIntoSwapSet(*this, value1, value2);
            return true;
        case kMsgSwapSetTakeOff:
            if (RefuseSwapSetChange(*this)) return true;
            TakeOutOfSwapSet(*this, value1, value2);
            return true;
        case kMsgWholeSetExchange:
            // The turn is tested last before sending because a granted turn starts the pause at
            // once.
            if (TakeRequestTurn(m_lastWholeSetExchangeTime, kWholeSetPause))
                SendPacket(NewFixedPacket(0x0A9C, 2));
            return true;
        case kMsgEquipFromSet: {
            // Equipping from the set waits for the whole-set pause but does not start a new one.
            std::optional<uint32_t> lastTime = m_lastWholeSetExchangeTime;
            // Works on the local copy, so the time written on success is thrown away and
            // m_lastWholeSetExchangeTime keeps the moment of the last whole-set exchange.
            if (!TakeRequestTurn(lastTime, kWholeSetPause)) return true;
            const auto* item = reinterpret_cast<const ITEM_RECORD*>(value1);
            if (item == nullptr) return true;
            Packet packet = NewFixedPacket(0x0ACE, 4);
            WriteU16(packet, 2, static_cast<uint16_t>(item->m_index));
            SendPacket(packet);
            return true;
        }
        case kMsgPointPurchase:
            if (!state.m_purchaseItemList.empty())
                SendIfBuilt(*this, gamerequestlist::PointPurchase(U32(value1), state.m_purchaseItemList));
            // The shop lists are cleared whether or not a purchase went out, so they do not carry
            // over into the next shop.
            state.ClearShopItemLists();
            return true;
        case kMsgParaPurchaseById:
        case kMsgParaPurchaseByIndex:
            SendParaPurchase(*this, message == kMsgParaPurchaseByIndex);
            return true;
        case kMsgExchangeAccept:
            // Accepting with an empty sell list sends nothing but still clears the lists.
            if (!state.m_sellItemList.empty())
                SendIfBuilt(*this, gamerequestlist::ExchangeAnswer(U32(value1), true, state.m_sellItemList));
            state.ClearShopItemLists();
            return true;
        case kMsgExchangeDecline:
            // A refusal needs no items, so an empty list goes with it and the shop lists are left
            // as they are.
            SendIfBuilt(*this, gamerequestlist::ExchangeAnswer(U32(value1), false, {}));
            return true;
        case kMsgBuyingShopSale:
            if (!state.m_merchantPurchaseItemList.empty())
                SendIfBuilt(*this, gamerequestlist::BuyingShopSale(U32(value1), U32(value2),
                                                                   state.m_merchantPurchaseItemList));
            return true;
        case kMsgBarterPurchase: {
            const CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance();
            // Checks that the manager exists before its list is read; an empty list sends nothing.
            if (barter == nullptr || barter->GetItemList().empty()) return true;
            // The builder gets FirstStackIndex to find inventory indices by item id; the expanded
            // barter request below takes no such lookup.
            SendIfBuilt(*this, gamerequestlist::BarterPurchase(barter->GetItemList(), FirstStackIndex));
            return true;
        }
        case kMsgExpandedBarterPurchase: {
            const CExpandedBarterMarketItemMgr* barter = CExpandedBarterMarketItemMgr::GetInstance();
            if (barter == nullptr || barter->GetItemList().empty()) return true;
            SendIfBuilt(*this, gamerequestlist::ExpandedBarterPurchase(barter->GetItemList()));
            return true;
        }
        case kMsgRefreshPoints:
            SendPacket(OneU32(0x02CF, 3));
            return true;
        case kMsgNumberButton:
            return true;
        case kMsgShortcutChanged: {
            // The packet is filled from the slot as it stands in the client state, so the change
            // must be stored there before this message is sent.
            const SHORTCUT_SLOT* slot = ChangedShortcutSlot(state, value1, value2);
            if (slot == nullptr) return true;
            // The packet takes the bank first and the slot index second, the other way round from
            // the message's values.
            SendPacket(gamerequestlist::ShortcutSlotChanged(static_cast<int32_t>(value2),
                                                            static_cast<int32_t>(value1), *slot));
            return true;
        }
        case kMsgCastleInfo:
        case kMsgCastleTeleport:
            // Tested after the cut to one byte, because that byte is what is sent: 256 becomes 0
            // and is dropped just like 0.
            if (static_cast<uint8_t>(value1) == 0) return true;
            SendPacket(OneU8(message == kMsgCastleInfo ? 0x0B28 : 0x0B2C, static_cast<uint8_t>(value1)));
            return true;
        case kMsgExchangeList:
            if (TakeRequestTurn(m_lastExchangeListTime, kExchangeListPause))
                SendPacket(NewFixedPacket(0x0B4C, 2));
            return true;
        case kMsgCashShop: {
            if (CashShopBlocked()) return true;
            // Tab 10 is kept, while 11 or -1 falls back to tab 0.
            const uint32_t tab = value1 >= 0 && value1 <= kLastCashShopTab ? U32(value1) : 0;
            SendPacket(OneU32(0x0B6D, tab));
            return true;
        }
        case kMsgToggleMinEffect: {
            // Anything other than 1 counts as off, so the toggle always leaves the setting at 0 or
            // 1.
            const bool wasOn = state.m_minEffect == 1;
            state.m_minEffect = wasOn ? 0 : 1;
            // The base value follows the toggle, so the two fields agree after it.
            state.m_minEffectBase = state.m_minEffect;
            ChatLine(MsgStr(wasOn ? kMsgStrMinEffectOff : kMsgStrMinEffectOn), UIWindowMgr::kColourWhite);
            return true;
        }
        default:
            return false;
    }
}

// Gives the message string number that explains why the swap set cannot be changed now, or 0 when
// it can. The first matching reason wins: a dead player with a shop window open gets 2999, not
// 3002.
int32_t CGameMode::SwapSetRefusal() const {
    // Generic because the two window lists are arrays of different lengths, 3 and 2; passing them
    // by reference keeps the length for std::begin and std::end.
    auto anyOpen = [](const auto& ids) {
        return std::any_of(std::begin(ids), std::end(ids), [](int32_t id) { return g_windowMgr.IsWindowOpen(id); });
    };
    if (g_windowMgr.IsWindowOpen(kExchangeWnd)) return 3001;
    if (m_playerDead != 0) return 2999;
    if (anyOpen(kSwapBlockingShopWnds)) return 3002;
    if (anyOpen(kSwapBlockingCraftWnds)) return 3003;
    return 0;
}

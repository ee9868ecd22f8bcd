#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The map-server requests of the game mode's message table. Each builder
// answers the packet's bytes (id first, little-endian, the length of the
// packet-length table); a variable packet that would exceed
// kMaxRequestLength, or a text that does not fit its field, gives nothing.
namespace gamerequest {

// The longest variable request the client sends.
inline constexpr size_t kMaxRequestLength = 2048;
// The fixed name fields of the requests.
inline constexpr size_t kNameFieldSize = 24;

inline constexpr uint16_t kWhisper = 0x0096;
inline constexpr uint16_t kEquip = 0x0998;
inline constexpr uint16_t kUnequip = 0x00AB;
inline constexpr uint16_t kNpcNext = 0x00B9;
inline constexpr uint16_t kNpcChoice = 0x00B8;
inline constexpr uint16_t kFriendRequest = 0x0202;
inline constexpr uint16_t kRestart = 0x00B2;
inline constexpr uint16_t kUseItem = 0x0439;
inline constexpr uint16_t kRaiseStatus = 0x00BB;
inline constexpr uint16_t kEmotion = 0x00BF;
inline constexpr uint16_t kNpcPurchase = 0x00C8;
inline constexpr uint16_t kNpcSale = 0x00C9;
inline constexpr uint16_t kNpcDeal = 0x00C5;
inline constexpr uint16_t kPublicChat = 0x00F3;
inline constexpr uint16_t kMakeChatRoom = 0x00D5;
inline constexpr uint16_t kChangeChatRoom = 0x00DE;
inline constexpr uint16_t kJoinChatRoom = 0x00D9;
inline constexpr uint16_t kTradeAnswer = 0x00E6;
inline constexpr uint16_t kTradeAddItem = 0x00E8;
inline constexpr uint16_t kTradeLock = 0x00EB;
inline constexpr uint16_t kTradeCancel = 0x00ED;
inline constexpr uint16_t kTradeConfirm = 0x00EF;
inline constexpr uint16_t kIntoStorage = 0x0364;
inline constexpr uint16_t kIntoGuildStorage = 0x09E1;
inline constexpr uint16_t kFromStorage = 0x0365;
inline constexpr uint16_t kFromGuildStorage = 0x09E2;
inline constexpr uint16_t kCloseStorage = 0x0193;
inline constexpr uint16_t kCloseGuildStorage = 0x09BE;
inline constexpr uint16_t kStorageToCart = 0x0128;
inline constexpr uint16_t kGuildStorageToCart = 0x09E4;
inline constexpr uint16_t kCartToStorage = 0x0129;
inline constexpr uint16_t kCartToGuildStorage = 0x09E3;
inline constexpr uint16_t kPartyInvite = 0x02C4;
inline constexpr uint16_t kPartyAnswer = 0x02C7;
inline constexpr uint16_t kLeaveParty = 0x0100;
inline constexpr uint16_t kExpelPartyMember = 0x0103;
inline constexpr uint16_t kPartyChat = 0x0108;
inline constexpr uint16_t kSkillOnTarget = 0x0438;
inline constexpr uint16_t kSkillOnGround = 0x0366;
inline constexpr uint16_t kSkillOnGroundWithText = 0x0367;
inline constexpr size_t kGroundSkillTextSize = 20;
inline constexpr uint16_t kRaiseSkill = 0x0112;
inline constexpr uint16_t kWarpChoice = 0x011B;
inline constexpr uint16_t kVendingPurchase = 0x0801;
inline constexpr uint16_t kAskVendingShop = 0x0130;
inline constexpr uint16_t kCloseVendingShop = 0x012E;
inline constexpr uint16_t kOpenVendingShop = 0x01B2;
inline constexpr uint16_t kQuit = 0x018A;
inline constexpr uint16_t kCloseNpcDialog = 0x0146;
inline constexpr uint16_t kNpcNumber = 0x0143;
inline constexpr uint16_t kGuildRights = 0x014D;
inline constexpr uint16_t kGuildInfo = 0x014F;
inline constexpr uint16_t kGuildInviteAnswer = 0x016B;
inline constexpr uint16_t kGuildNotice = 0x016E;
inline constexpr uint16_t kAllianceAnswer = 0x0172;
inline constexpr uint16_t kGuildRelation = 0x0183;
inline constexpr uint16_t kPickUp = 0x0362;
inline constexpr uint16_t kAction = 0x0437;
inline constexpr uint16_t kWalk = 0x035F;
inline constexpr uint16_t kTurn = 0x0361;
inline constexpr uint16_t kPetCommand = 0x01A1;
inline constexpr uint16_t kPetRename = 0x01A5;
inline constexpr uint16_t kPetHatch = 0x01A7;

// A request of the id alone.
std::vector<uint8_t> BuildIdOnly(uint16_t id);
// {u8 value @2}.
std::vector<uint8_t> BuildByte(uint16_t id, uint8_t value);
// {u32 value @2}.
std::vector<uint8_t> BuildU32(uint16_t id, uint32_t value);
// {u32 first @2, u32 second @6}.
std::vector<uint8_t> BuildTwoU32(uint16_t id, uint32_t first, uint32_t second);
// {u16 index @2, u32 amount @4}: equip (0x0998), trade (0x00E8), storage.
std::vector<uint8_t> BuildIndexAmount(uint16_t id, uint16_t index, uint32_t amount);
// {u32 id @2, u8 value @6}: NPC choice (0x00B8), NPC deal (0x00C5),
// party answer (0x02C7), action (0x0437).
std::vector<uint8_t> BuildU32Byte(uint16_t id, uint32_t value, uint8_t byte);
// {u16 value @2}: unequip (0x00AB), skill raise (0x0112), quit (0x018A).
std::vector<uint8_t> BuildU16(uint16_t id, uint16_t value);
// {name[24] @2}; nothing for a name longer than the field.
std::optional<std::vector<uint8_t>> BuildName(uint16_t id, std::string_view name);

// 0x01A5 {name[24] @2}: the name always ends in a NUL inside its field;
// nothing for a name of 24 bytes or more.
std::optional<std::vector<uint8_t>> BuildPetRename(std::string_view name);

// 0x0096 {u16 length, name[24] @4, text with its NUL @28}; nothing for an
// empty name, a name longer than its field or an empty text.
std::optional<std::vector<uint8_t>> BuildWhisper(std::string_view name, std::string_view text);
// 0x00F3 {u16 length, text with its NUL @4}.
std::optional<std::vector<uint8_t>> BuildPublicChat(std::string_view text);
// 0x0108 {u16 length, text with its NUL @4}: laid out as public chat.
std::optional<std::vector<uint8_t>> BuildPartyChat(std::string_view text);
// 0x0103 {u32 account id @2, name[24] @6}; nothing for an empty name or a
// name longer than its field.
std::optional<std::vector<uint8_t>> BuildExpelPartyMember(uint32_t accountId, std::string_view name);
// 0x0439 {u16 index @2, u32 account id @4}.
std::vector<uint8_t> BuildUseItem(uint16_t index, uint32_t accountId);
// 0x00BB {u16 status @2, u8 amount @4}.
std::vector<uint8_t> BuildRaiseStatus(uint16_t status, uint8_t amount);

// One entry of the NPC purchase (count, item id) or sale (index, count) list.
struct NpcDealEntry {
    uint16_t first = 0;
    uint32_t second = 0;
};
// 0x00C8 {u16 length = 4 + 6n, n x (u16 count, u32 item id)}.
std::optional<std::vector<uint8_t>> BuildNpcPurchase(const std::vector<NpcDealEntry>& entries);
// 0x00C9 {u16 length = 4 + 4n, n x (u16 index, u16 count)}.
std::optional<std::vector<uint8_t>> BuildNpcSale(const std::vector<NpcDealEntry>& entries);

// 0x00D5 / 0x00DE {u16 length = 15 + title length, u16 limit @4, u8 public
// @6, password[8] @7, title without NUL @15}.
std::optional<std::vector<uint8_t>> BuildChatRoom(uint16_t id, uint16_t limit, bool isPublic,
                                                  std::string_view password, std::string_view title);
// 0x00D9 {u32 room @2, password[8] @6}.
std::vector<uint8_t> BuildJoinChatRoom(uint32_t roomId, std::string_view password);

// 0x0438 {u16 level @2, u16 skill @4, u32 target @6}.
std::vector<uint8_t> BuildSkillOnTarget(uint16_t level, uint16_t skillId, uint32_t targetId);
// 0x0366 {u16 level @2, u16 skill @4, u16 x @6, u16 y @8}.
std::vector<uint8_t> BuildSkillOnGround(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y);
// 0x0367 {u16 level @2, u16 skill @4, u16 x @6, u16 y @8, text[20] @10}: a
// ground skill that leaves a text on its cell.
std::vector<uint8_t> BuildSkillOnGroundWithText(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y,
                                                std::string_view text);
// 0x011B {u16 skill @2, map[16] @4}.
std::vector<uint8_t> BuildWarpChoice(uint16_t skillId, std::string_view mapName);

// One entry of a vending purchase: count and the shop's index.
struct VendingEntry {
    uint16_t count = 0;
    uint16_t index = 0;
};
// 0x0801 {u16 length = 12 + 4n, u32 owner @4, u32 store @8, n x (u16 count, u16 index)}.
std::optional<std::vector<uint8_t>> BuildVendingPurchase(uint32_t ownerId, uint32_t storeId,
                                                         const std::vector<VendingEntry>& entries);

// One entry of the own vending shop: the cart index, the count offered
// and the price of one piece.
struct VendingShopEntry {
    uint16_t index = 0;
    uint16_t count = 0;
    uint32_t price = 0;
};
// The title field of the shop open request; the title is cut to one byte
// less, so that the field always ends in a zero.
inline constexpr size_t kShopTitleFieldSize = 80;
// 0x01B2 {u16 length = 85 + 8n, title[80] @4, u8 open flag @84,
// n x (u16 index, u16 count, u32 price)}.
std::optional<std::vector<uint8_t>> BuildOpenVendingShop(std::string_view title, bool open,
                                                         const std::vector<VendingShopEntry>& entries);

// 0x016E {u32 guild @2, subject[60] @6, body[120] @66}: each text cut to
// its field less one byte, so that it always ends in a NUL.
std::vector<uint8_t> BuildGuildNotice(uint32_t guildId, std::string_view subject, std::string_view body);

// The largest cell coordinate a packed position holds.
inline constexpr int32_t kMaxPackedCell = 1023;
// 0x035F {3-byte packed position @2, direction 0}; nothing for a cell
// outside 0 to kMaxPackedCell.
std::optional<std::vector<uint8_t>> BuildWalk(int32_t cellX, int32_t cellY);
// 0x0361 {u16 head direction @2, u8 body direction @4}.
std::vector<uint8_t> BuildTurn(uint16_t headDirection, uint8_t bodyDirection);

}  // namespace gamerequest

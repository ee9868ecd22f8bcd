#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CGuildInfoStore.h"

struct BarterItemEntry;
struct ExpandedBarterItemEntry;
struct ITEM_RECORD;
struct SHORTCUT_SLOT;

// A mail to send, filled by the mail compose window.
struct QUORO_SEND_INFO {
    uint32_t recipientCharId = 0;
    std::string recipientName;
    std::string title;
    std::string body;
    int32_t zido = 0;  // the money attached (low 32 bits of the amount)
};

// Builders of the map-server requests that carry their whole length or a
// record of several fields: each answers the bytes to send, id first,
// little-endian.
namespace gamerequestlist {

// The longest text an NPC text answer carries, without its NUL.
inline constexpr size_t kNpcTextLimit = 361;

// 0x01D5: an answer typed into an NPC dialog. {u16 length = 8 + text + 1,
// u32 NPC id, text with its NUL}; the text is cut at its first NUL and at
// kNpcTextLimit bytes.
std::vector<uint8_t> NpcTextAnswer(uint32_t npcId, std::string_view text);

// 0x0B21: one shortcut slot changed. {u16 bank (1 for bank 1, else 0), u16
// slot index, u8 kind, u32 id, u16 level}.
std::vector<uint8_t> ShortcutSlotChanged(int32_t bank, int32_t slotIndex, const SHORTCUT_SLOT& slot);

// 0x0A6E: a mail. {u16 length, recipient[24] @4, own name[24] @28, i64 zido
// @52 (sign-extended), u16 title length + 1 @60, u16 body length + 1 @62,
// u32 recipient id @64, title with its NUL and body with its NUL @68}. Title
// and body end at their first NUL; nothing when they do not fit the length
// word.
std::optional<std::vector<uint8_t>> MailSend(const QUORO_SEND_INFO& mail, std::string_view ownName);

// The longest guild position request, in bytes.
inline constexpr size_t kGuildListLimit = 2048;

// 0x0155: members' new positions. {u16 length = 4 + 12n, n x (u32 account
// id, u32 character id, u32 position id)}; nothing above kGuildListLimit.
std::optional<std::vector<uint8_t>> GuildMemberPositions(
    const std::map<int32_t, CGuildInfoStore::PendingMemberPosition>& changes);
// 0x0161: changed positions. {u16 length = 4 + 40n, n x (u32 position id,
// u32 mode word: bit 0 invite, bit 4 expel, bit 8 the third right, u32 order
// number, u32 percent, title[24] of at most 23 bytes and a NUL)}; nothing
// above kGuildListLimit.
std::optional<std::vector<uint8_t>> GuildPositions(
    const std::map<int32_t, CGuildInfoStore::PositionInfo>& changes);

// The longest list request the shop requests send, in bytes.
inline constexpr size_t kShopListLimit = 2048;

// A list request whose entries do not fit its u16 length word (or, for the
// shop requests that have one, kShopListLimit) is not built: these answer
// nothing then.

// 0x0288: buying for points. {u16 length = 10 + 6n, u32 points, u16 n, n x
// (u16 count, u32 item id)}.
std::optional<std::vector<uint8_t>> PointPurchase(uint32_t points, const std::list<ITEM_RECORD>& items);
// 0x09D6: buying from a para shop by item id. {u16 length = 4 + 8n, n x
// (u32 item id, u32 count)}.
std::optional<std::vector<uint8_t>> ParaPurchaseById(const std::list<ITEM_RECORD>& items);
// 0x0AAA: the same with the shop's index. {u16 length = 4 + 10n, n x (u32
// item id, u32 count, u16 index)}.
std::optional<std::vector<uint8_t>> ParaPurchaseByIndex(const std::list<ITEM_RECORD>& items);
// 0x07E4: the answer to an NPC exchange. {u16 length = 12 + 4n, u32 kind,
// u32 accepted, n x (u16 index, u16 count)}; a refusal has no entries.
std::optional<std::vector<uint8_t>> ExchangeAnswer(uint32_t kind, bool accepted,
                                                   const std::list<ITEM_RECORD>& items);
// 0x0819: selling to a buying shop. {u16 length = 12 + 8n, u32 owner id,
// u32 store id, n x (u16 index, u32 item id, u16 count)}; at most kShopListLimit.
std::optional<std::vector<uint8_t>> BuyingShopSale(uint32_t ownerId, uint32_t storeId,
                                                   const std::list<ITEM_RECORD>& items);
// 0x0B0F: a barter purchase. {u16 length = 4 + 14n, n x (u32 item id, u32
// amount, u16 inventory index of the first stack of the material (0xFFFF
// when the player has none), u32 shop index)}; at most kShopListLimit. The
// material's index comes from `materialIndex` (0 for none).
std::optional<std::vector<uint8_t>> BarterPurchase(const std::vector<BarterItemEntry>& lines,
                                                   const std::function<int32_t(uint32_t)>& materialIndex);
// 0x0B57: an expanded barter purchase. {u16 length = 4 + 12n, n x (u32 item
// id, u32 shop index, u32 amount)}; at most kShopListLimit.
std::optional<std::vector<uint8_t>> ExpandedBarterPurchase(const std::vector<ExpandedBarterItemEntry>& lines);

}  // namespace gamerequestlist

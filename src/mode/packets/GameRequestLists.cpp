/*
 * Builds requests whose length depends on a text or a list, such as mail, guild changes and
 * purchases. A builder hands ListPacketWriter::Start the packet id, header size, entry size, entry
 * count and a size limit, and those returning an optional give nothing when no writer comes back.
 * Header fields are then written by offset, while entries are appended, so the order of the append
 * calls is the wire layout. Take yields the finished bytes. ShortcutSlotChanged is the exception,
 * a fixed packet of 13 bytes.
 */
#include "mode/packets/GameRequestLists.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/ClientStateRecords.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/ItemRecord.h"
#include "mode/packets/GameRequestWriter.h"
#include "mode/packets/LoginPacketFields.h"

namespace gamerequestlist {

namespace {

constexpr uint16_t kNpcTextAnswerId = 0x01D5;
constexpr size_t kNpcTextHeader = 8;
constexpr uint16_t kShortcutSlotId = 0x0B21;
constexpr size_t kShortcutSlotLength = 13;

// Sent by BarterPurchase in place of an index when the lookup gives 0.
constexpr uint16_t kNoMaterialIndex = 0xFFFF;

// The largest value a 16-bit length word can hold.
constexpr size_t kLengthWordLimit = 0xFFFF;

uint32_t ItemIdNumber(const ITEM_RECORD& item) { return static_cast<uint32_t>(ItemIdOf(item)); }

// atoi stops at the first character that is not part of the number, and text that does not start
// with a number gives 0, which is sent like any other id.
uint32_t IdTextNumber(const std::string& idText) { return static_cast<uint32_t>(std::atoi(idText.c_str())); }

}  // namespace

std::vector<uint8_t> NpcTextAnswer(uint32_t npcId, std::string_view text) {
    // The zero is looked for before the limit is applied, so the limit counts only real text. The
    // text is sent as one-byte entries plus a closing zero: "yes" makes 8 + 3 + 1 = 12 bytes.
    text = gamerequest::TextUpToNul(text);
    text = text.substr(0, std::min(text.size(), kNpcTextLimit));
    // At most kNpcTextLimit bytes always fit the length word.
    auto packet = gamerequest::ListPacketWriter::Start(kNpcTextAnswerId, kNpcTextHeader, 1, text.size() + 1,
                                                       kLengthWordLimit);
    packet->HeadU32(4, npcId);
    packet->TextWithNul(text);
    return packet->Take();
}

std::vector<uint8_t> ShortcutSlotChanged(int32_t bank, int32_t slotIndex, const SHORTCUT_SLOT& slot) {
    std::vector<uint8_t> packet = loginpacket::NewFixedPacket(kShortcutSlotId, kShortcutSlotLength);
    // Any bank other than 1 is sent as 0.
    loginpacket::WriteU16(packet, 2, bank == 1 ? 1 : 0);
    loginpacket::WriteU16(packet, 4, static_cast<uint16_t>(slotIndex));
    packet[6] = slot.m_isSkill;
    // The one-byte skill flag at 6 puts the 32-bit id at the odd offset 7; the count follows at 11
    // and ends the 13 bytes.
    loginpacket::WriteU32(packet, 7, static_cast<uint32_t>(slot.m_id));
    loginpacket::WriteU16(packet, 11, static_cast<uint16_t>(slot.m_count));
    return packet;
}

std::optional<std::vector<uint8_t>> MailSend(const QUORO_SEND_INFO& mail, std::string_view ownName) {
    constexpr size_t kHead = 68;
    const std::string_view title = gamerequest::TextUpToNul(mail.title);
    const std::string_view body = gamerequest::TextUpToNul(mail.body);
    // Each text is bounded on its own first, so the sum passed to Start cannot wrap around.
    if (title.size() > kLengthWordLimit || body.size() > kLengthWordLimit) return std::nullopt;
    // Title and body each count their closing zero: "Hi" and "Hello" take 3 + 6 = 9 bytes after
    // the 68-byte header, 77 in all.
    auto packet = gamerequest::ListPacketWriter::Start(0x0A6E, kHead, 1, title.size() + 1 + body.size() + 1,
                                                       kLengthWordLimit);
    if (!packet) return std::nullopt;
    packet->HeadText(4, mail.recipientName, 24);
    packet->HeadText(28, ownName, 24);
    // Widened to 64 bits and sent as two words, the low half first: 0x0000000100000002 goes out as
    // 2 at offset 52 and 1 at offset 56.
    const auto zido = static_cast<uint64_t>(static_cast<int64_t>(mail.zido));
    packet->HeadU32(52, static_cast<uint32_t>(zido));
    packet->HeadU32(56, static_cast<uint32_t>(zido >> 32));
    // These two lengths include the closing zeros, matching what TextWithNul appends below, and
    // they mark where the title ends and the body begins.
    packet->HeadU16(60, static_cast<uint16_t>(title.size() + 1));
    packet->HeadU16(62, static_cast<uint16_t>(body.size() + 1));
    packet->HeadU32(64, mail.recipientCharId);
    packet->TextWithNul(title);
    packet->TextWithNul(body);
    return packet->Take();
}

std::optional<std::vector<uint8_t>> GuildMemberPositions(
    const std::map<int32_t, CGuildInfoStore::PendingMemberPosition>& changes) {
    constexpr size_t kHead = 4;
    constexpr size_t kEntrySize = 12;
    auto packet =
        gamerequest::ListPacketWriter::Start(0x0155, kHead, kEntrySize, changes.size(), kGuildListLimit);
    if (!packet) return std::nullopt;
    // The map sorts by key, so entries go out in ascending key order; the ids sent are those in
    // the change itself, not the key. Three changes make 4 + 3 * 12 = 40 bytes.
    for (const auto& [gid, change] : changes) {
        packet->U32(static_cast<uint32_t>(change.aid));
        packet->U32(static_cast<uint32_t>(change.gid));
        packet->U32(static_cast<uint32_t>(change.positionId));
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> GuildPositions(
    const std::map<int32_t, CGuildInfoStore::PositionInfo>& changes) {
    constexpr size_t kHead = 4;
    constexpr size_t kTitleSize = 24;
    constexpr size_t kEntrySize = 16 + kTitleSize;
    auto packet =
        gamerequest::ListPacketWriter::Start(0x0161, kHead, kEntrySize, changes.size(), kGuildListLimit);
    if (!packet) return std::nullopt;
    for (const auto& [positionId, position] : changes) {
        const uint32_t mode = position.ModeWord();
        packet->U32(static_cast<uint32_t>(position.positionId));
        packet->U32(mode);
        packet->U32(static_cast<uint32_t>(position.orderNumber));
        packet->U32(static_cast<uint32_t>(position.percent));
        // Cutting to 23 bytes leaves room for at least one zero in the 24-byte field.
        const std::string_view title = gamerequest::TextUpToNul(position.title).substr(0, kTitleSize - 1);
        packet->Bytes(title);
        // The padding keeps every entry at 40 bytes, which the size given to Start relies on: a
        // title of 6 bytes gets 18 zeros, one of 23 gets a single zero.
        packet->Bytes(std::string(kTitleSize - title.size(), '\0'));
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> PointPurchase(uint32_t points, const std::list<ITEM_RECORD>& items) {
    constexpr size_t kHead = 10;
    constexpr size_t kEntry = 6;
    auto packet = gamerequest::ListPacketWriter::Start(0x0288, kHead, kEntry, items.size(), kLengthWordLimit);
    if (!packet) return std::nullopt;
    packet->HeadU32(4, points);
    // A packet of at most 0xFFFF bytes has room for (65535 - 10) / 6 = 10920 whole entries, so the
    // count fits its 16-bit field.
    packet->HeadU16(8, static_cast<uint16_t>(items.size()));
    for (const ITEM_RECORD& item : items) {
        // The count comes before the id here and has only 16 bits; the two purchase builders below
        // send the id first and a 32-bit count.
        packet->U16(static_cast<uint16_t>(item.m_count));
        packet->U32(ItemIdNumber(item));
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> ParaPurchaseById(const std::list<ITEM_RECORD>& items) {
    constexpr size_t kHead = 4;
    constexpr size_t kEntry = 8;
    auto packet = gamerequest::ListPacketWriter::Start(0x09D6, kHead, kEntry, items.size(), kLengthWordLimit);
    if (!packet) return std::nullopt;
    for (const ITEM_RECORD& item : items) {
        packet->U32(ItemIdNumber(item));
        packet->U32(static_cast<uint32_t>(item.m_count));
    }
    return packet->Take();
}

// Uses the entry of ParaPurchaseById with the item's 16-bit index added at the end, hence 10 bytes
// instead of 8.
std::optional<std::vector<uint8_t>> ParaPurchaseByIndex(const std::list<ITEM_RECORD>& items) {
    constexpr size_t kHead = 4;
    constexpr size_t kEntry = 10;
    auto packet = gamerequest::ListPacketWriter::Start(0x0AAA, kHead, kEntry, items.size(), kLengthWordLimit);
    if (!packet) return std::nullopt;
    for (const ITEM_RECORD& item : items) {
        packet->U32(ItemIdNumber(item));
        packet->U32(static_cast<uint32_t>(item.m_count));
        packet->U16(static_cast<uint16_t>(item.m_index));
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> ExchangeAnswer(uint32_t kind, bool accepted,
                                                   const std::list<ITEM_RECORD>& items) {
    constexpr size_t kHead = 12;
    constexpr size_t kEntry = 4;
    // A refusal carries no entries, whatever `items` holds. The count given to Start must match
    // the entries appended, so the early return below skips the loop and leaves just the 12-byte
    // header.
    const size_t count = accepted ? items.size() : 0;
    auto packet = gamerequest::ListPacketWriter::Start(0x07E4, kHead, kEntry, count, kLengthWordLimit);
    if (!packet) return std::nullopt;
    packet->HeadU32(4, kind);
    packet->HeadU32(8, accepted ? 1 : 0);
    if (!accepted) return packet->Take();
    for (const ITEM_RECORD& item : items) {
        packet->U16(static_cast<uint16_t>(item.m_index));
        packet->U16(static_cast<uint16_t>(item.m_count));
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> BuyingShopSale(uint32_t ownerId, uint32_t storeId,
                                                   const std::list<ITEM_RECORD>& items) {
    constexpr size_t kHead = 12;
    constexpr size_t kEntry = 8;
    auto packet = gamerequest::ListPacketWriter::Start(0x0819, kHead, kEntry, items.size(), kShopListLimit);
    if (!packet) return std::nullopt;
    packet->HeadU32(4, ownerId);
    packet->HeadU32(8, storeId);
    for (const ITEM_RECORD& item : items) {
        // Index, id and count take 2 + 4 + 2 = 8 bytes, the entry size given to Start.
        packet->U16(static_cast<uint16_t>(item.m_index));
        packet->U32(ItemIdNumber(item));
        packet->U16(static_cast<uint16_t>(item.m_count));
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> BarterPurchase(const std::vector<BarterItemEntry>& lines,
                                                   const std::function<int32_t(uint32_t)>& materialIndex) {
    constexpr size_t kHead = 4;
    constexpr size_t kEntry = 14;
    auto packet = gamerequest::ListPacketWriter::Start(0x0B0F, kHead, kEntry, lines.size(), kShopListLimit);
    if (!packet) return std::nullopt;
    for (const BarterItemEntry& line : lines) {
        // Asked once per line, in list order. The callback must be set when there are lines, since
        // calling an empty std::function throws.
        const int32_t index = materialIndex(line.materialId);
        packet->U32(IdTextNumber(line.itemIdText));
        packet->U32(static_cast<uint32_t>(line.count));
        // An index of 0 means that no material was found: 5 is sent as 5, but 0 as 0xFFFF.
        packet->U16(index != 0 ? static_cast<uint16_t>(index) : kNoMaterialIndex);
        packet->U32(line.shopIndex);
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> ExpandedBarterPurchase(
    const std::vector<ExpandedBarterItemEntry>& lines) {
    constexpr size_t kHead = 4;
    constexpr size_t kEntry = 12;
    auto packet = gamerequest::ListPacketWriter::Start(0x0B57, kHead, kEntry, lines.size(), kShopListLimit);
    if (!packet) return std::nullopt;
    for (const ExpandedBarterItemEntry& line : lines) {
        packet->U32(IdTextNumber(line.itemIdText));
        // The shop index comes before the count here, the reverse of BarterPurchase, and no
        // material index is sent, so no lookup is needed.
        packet->U32(static_cast<uint32_t>(line.shopIndex));
        packet->U32(static_cast<uint32_t>(line.count));
    }
    return packet->Take();
}

}  // namespace gamerequestlist

/*
 * Turns item records into the names and colours shown for them, and carries them into and out of
 * tagged replay records. Names are built on demand: the id text gives a number, the item tables
 * give names and card words, and the four card slots hold either cards or signature data. HasCards
 * and HasSignature decide how the slots are read before a name is put together. Writing and
 * reading share one set of record ids, so both sides must change together. The setters overwrite
 * just the fields their source entry supplies.
 */
#include "data/ItemRecord.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "data/CPlayerNameDictionary.h"
#include "data/ItemDesc.h"
#include "framework/CLanguage.h"
#include "net/ReplayRecords.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"

namespace {

// Record ids of an item's replay record list.
constexpr uint16_t kRecordBegin = 281;
// Closes a list: it is written last, and reading stops at it.
constexpr uint16_t kRecordEnd = 282;
constexpr uint16_t kRecordType = 283;
constexpr uint16_t kRecordWearMask = 284;
constexpr uint16_t kRecordIndex = 285;
constexpr uint16_t kRecordLocation = 286;
constexpr uint16_t kRecordCount = 287;
constexpr uint16_t kRecordPrice = 288;
constexpr uint16_t kRecordSalePrice = 289;
// The one record with several values: slot i lies at byte 4 * i of its payload.
constexpr uint16_t kRecordCards = 290;
constexpr uint16_t kRecordItemId = 291;
constexpr uint16_t kRecordName = 292;
constexpr uint16_t kRecordIdentified = 293;
constexpr uint16_t kRecordDamaged = 294;
constexpr uint16_t kRecordRefine = 295;
constexpr uint16_t kRecordNameKind = 296;
constexpr uint16_t kRecordExpire = 297;
constexpr uint16_t kRecordViewId = 298;

// The longest name text a record list gives back.
constexpr size_t kMaxNameBytes = 259;
// Indexes m_cards in ReadField, so it must not exceed ITEM_RECORD::kCardSlotCount.
constexpr size_t kCardCount = 4;

// Keeps the bit pattern of negative numbers: an index of -1 is written as 0xFFFFFFFF and reads
// back as -1.
uint32_t Bits(int32_t value) { return static_cast<uint32_t>(value); }

// Replaces the low bytes of a field with the payload (see ReplayPayloadOver).
template <typename Field>
void CopyPayload(Field& field, const ReplayRecord& record, size_t offset = 0) {
    using Unsigned = std::make_unsigned_t<Field>;
    // Going through the unsigned type of the same width stops sign extension: a 16-bit -1 enters
    // as 0xFFFF, not 0xFFFFFFFF.
    const uint32_t current = static_cast<Unsigned>(field);
    field = static_cast<Field>(static_cast<Unsigned>(ReplayPayloadOver(current, record, sizeof(Field), offset)));
}

// Copies the payload into the field of its record id; other records are
// skipped.
void ReadField(ITEM_RECORD& item, const ReplayRecord& record) {
    switch (record.id) {
    case kRecordType: CopyPayload(item.m_type, record); return;
    case kRecordWearMask: CopyPayload(item.m_wearMask, record); return;
    case kRecordIndex: CopyPayload(item.m_index, record); return;
    case kRecordLocation: CopyPayload(item.m_location, record); return;
    case kRecordCount: CopyPayload(item.m_count, record); return;
    case kRecordPrice: CopyPayload(item.m_price, record); return;
    case kRecordSalePrice: CopyPayload(item.m_salePrice, record); return;
    case kRecordCards:
        for (size_t i = 0; i < kCardCount; ++i) CopyPayload(item.m_cards[i], record, 4 * i);
        return;
    case kRecordItemId: {
        // The id is held as text, so it is turned into a number, patched like the other fields and
        // written back as decimal text.
        int32_t itemId = ItemIdOf(item);
        CopyPayload(itemId, record);
        item.m_idText = std::to_string(itemId);
        return;
    }
    case kRecordName:
        // The length comes from the record and not from a terminator; bytes past the 259th are
        // dropped.
        item.m_nameText.assign(reinterpret_cast<const char*>(record.payload), std::min(record.size, kMaxNameBytes));
        return;
    case kRecordIdentified: CopyPayload(item.m_identified, record); return;
    case kRecordDamaged: CopyPayload(item.m_damaged, record); return;
    case kRecordRefine: CopyPayload(item.m_refine, record); return;
    case kRecordNameKind: CopyPayload(item.m_nameKind, record); return;
    case kRecordExpire: CopyPayload(item.m_expire, record); return;
    case kRecordViewId: CopyPayload(item.m_viewId, record); return;
    default: return;
    }
}

// Message ids of the name pieces.
constexpr int32_t kMsgCardCount2 = 446;  // 447 and 448 for three and four
constexpr int32_t kMsgSignedKind0 = 450;
constexpr int32_t kMsgSignedKind0Alt = 2976;
constexpr int32_t kMsgSignedKind1 = 452;
constexpr int32_t kMsgSignedKind2 = 454;
constexpr int32_t kMsgSignedKind3 = 451;
constexpr int32_t kMsgSignedKind4 = 453;
constexpr int32_t kMsgSignedLevel5 = 459;
constexpr int32_t kMsgSignedLevel10 = 460;
constexpr int32_t kMsgSignedLevel15 = 461;
constexpr int32_t kMsgSignerUnknown = 581;
constexpr int32_t kMsgSpecialPrefix = 756;

// Name colours by the number of cards beyond the item's own card slots.
constexpr uint32_t kExtraCardColours[] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};

std::string NameOrBlank(const std::string& name) { return name.empty() ? std::string(" ") : name; }

// The card words of the slots in slot order. A card is printed once, where it
// first occurs; `format` gets its word and, when it sits in two to four
// slots, the count word of messages 446 to 448.
template <typename Word, typename Format>
std::string PrintCardWords(const int32_t (&slots)[ITEM_RECORD::kCardSlotCount], Word word, Format format) {
    // Works on a copy, because repeated cards are zeroed below while the record itself stays
    // unchanged.
    int32_t cards[ITEM_RECORD::kCardSlotCount];
    std::copy(std::begin(slots), std::end(slots), cards);
    std::string out;
    for (size_t i = 0; i < std::size(cards); ++i) {
        const int32_t card = cards[i];
        // Skips empty slots, repeats already counted and values that are no card ids.
        if (card <= 0 || !IsCardItem(card)) continue;
        const std::string& text = word(GetCardNameInfo(card));
        if (text.empty()) continue;
        int32_t count = 1;
        for (size_t j = i + 1; j < std::size(cards); ++j) {
            if (cards[j] != card) continue;
            ++count;
            // Keeps the outer loop from printing this card again. Slots {4001, 4002, 4001, 0} give
            // 4001 with count 2, then 4002 alone.
            cards[j] = 0;
        }
        // Counts 2, 3 and 4 pick messages 446, 447 and 448. The string is held in a local so that
        // the pointer handed to `format` stays valid during the call.
        const std::string countWord = count >= 2 ? MsgStr(kMsgCardCount2 + count - 2) : "";
        out += format(text, count >= 2 ? countWord.c_str() : nullptr);
    }
    return out;
}

}  // namespace

// Random options, weight, the m_flag fields and the cash shop values are not written, so a record
// read back from the list does not regain them.
std::vector<uint8_t> ITEM_RECORD::WriteReplayRecords() const {
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kRecordBegin);
    WriteReplayValue(writer, kRecordType, Bits(m_type), 4);
    WriteReplayValue(writer, kRecordIndex, Bits(m_index), 4);
    WriteReplayValue(writer, kRecordWearMask, Bits(m_wearMask), 4);
    WriteReplayValue(writer, kRecordLocation, Bits(m_location), 4);
    WriteReplayValue(writer, kRecordCount, Bits(m_count), 4);
    WriteReplayValue(writer, kRecordPrice, Bits(m_price), 4);
    WriteReplayValue(writer, kRecordSalePrice, Bits(m_salePrice), 4);
    platform::ByteWriter cards;
    for (const int32_t card : m_cards) cards.U32(Bits(card));
    WriteReplayBytes(writer, kRecordCards, cards.Bytes().data(), cards.Size());
    WriteReplayValue(writer, kRecordItemId, Bits(ItemIdOf(*this)), 4);
    WriteReplayText(writer, kRecordName, m_nameText);
    WriteReplayValue(writer, kRecordIdentified, m_identified, 1);
    WriteReplayValue(writer, kRecordDamaged, m_damaged, 1);
    WriteReplayValue(writer, kRecordRefine, Bits(m_refine), 4);
    WriteReplayValue(writer, kRecordNameKind, static_cast<uint16_t>(m_nameKind), 2);
    WriteReplayValue(writer, kRecordExpire, Bits(m_expire), 4);
    // The view id is kept as a 32-bit value in the list.
    WriteReplayValue(writer, kRecordViewId, static_cast<uint16_t>(m_viewId), 4);
    WriteReplayMarker(writer, kRecordEnd);
    return std::move(writer.Bytes());
}

// The answer lets a caller step over this list to whatever follows it in the same bytes. Fields
// are changed as their records arrive, so a list that breaks off leaves the earlier ones applied.
int32_t ITEM_RECORD::ReadReplayRecords(const std::vector<uint8_t>& bytes) {
    platform::ByteReader reader(bytes.data(), bytes.size());
    ReplayRecord record;
    if (!ReadReplayRecord(reader, record) || record.id != kRecordBegin) return -1;
    size_t reached = reader.Position();
    while (ReadReplayRecord(reader, record)) {
        // Moved on after each whole record, end marker included; a record that cannot be read is
        // not counted in the answer.
        reached = reader.Position();
        if (record.id == kRecordEnd) break;
        ReadField(*this, record);
    }
    return static_cast<int32_t>(reached);
}

// Count, cards, refine and options keep their old values, so a reused record needs Reset() first
// if those must not linger.
void ITEM_RECORD::SetFromPacketEntry(const ITEM_PACKET_ENTRY& entry) {
    m_index = entry.m_index;
    m_price = entry.m_price;
    m_salePrice = entry.m_salePrice;
    m_type = entry.m_type;
    m_identified = entry.m_identified;
    SetItemId(entry.m_itemId);
    m_hasIndex = entry.m_index != -1 ? 1 : 0;
}

void ITEM_RECORD::SetFromShopEntry(const ShopListEntry& entry) {
    m_type = entry.m_type;
    m_index = entry.m_index;
    m_count = entry.m_count;
    m_price = entry.m_price;
    m_salePrice = entry.m_salePrice;
    std::copy(std::begin(entry.m_cards), std::end(entry.m_cards), m_cards);
    m_idText = entry.m_idText;
    m_identified = entry.m_identified;
    m_refine = entry.m_refine;
    // The count is checked before it is used as a copy length: -1 or 6 becomes 0, and then no
    // option is copied.
    m_optionCount = entry.m_optionCount >= 0 && entry.m_optionCount <= kOptionCount ? entry.m_optionCount : 0;
    // Options past the count keep what they held before; m_optionCount tells which ones belong to
    // the item.
    std::copy_n(entry.m_options, m_optionCount, m_options);
    m_hasIndex = entry.m_hasIndex;
}

// The write position cannot pass the read position. Option ids 5, 0, 7, 0, 0 end as 5, 7 with a
// count of 2.
void ITEM_RECORD::SetRandomOptions(const ITEM_RANDOM_OPTION (&entries)[kOptionCount]) {
    m_optionCount = 0;
    for (const ITEM_RANDOM_OPTION& entry : entries) {
        if (entry.m_id != 0) m_options[m_optionCount++] = entry;
    }
    // Blanks the slots behind the last kept option, so none of an earlier item's options remain.
    std::fill(std::begin(m_options) + m_optionCount, std::end(m_options), ITEM_RANDOM_OPTION());
}

// The length is that of the text handed out, so an entry without a name answers 1 for the blank.
int32_t ITEM_RECORD::CopyName(std::string& name) const {
    name = NameOrBlank(GetItemDesc(ItemIdOf(*this)).identifiedDisplayName);
    return static_cast<int32_t>(name.size());
}

int32_t ITEM_RECORD::CopyUnidentifiedName(std::string& name) const {
    name = NameOrBlank(GetItemDesc(ItemIdOf(*this)).unidentifiedDisplayName);
    return static_cast<int32_t>(name.size());
}

// The reference points into the item tables; do not hold it across LoadItemTables, which empties
// them. Just the value 1 selects the identified text here.
const std::string& ITEM_RECORD::GetResName() const {
    const ITEM_DESC& desc = GetItemDesc(ItemIdOf(*this));
    return m_identified == 1 ? desc.identifiedResName : desc.unidentifiedResName;
}

const std::vector<std::string>& ITEM_RECORD::GetDescLines() const {
    const ITEM_DESC& desc = GetItemDesc(ItemIdOf(*this));
    return m_identified == 1 ? desc.identifiedDescLines : desc.unidentifiedDescLines;
}

int32_t ITEM_RECORD::GetSlotCount() const { return GetItemDesc(ItemIdOf(*this)).slotCount; }

// Both ends of each range belong to it; ids 9500 to 9999 lie between the ranges and are ordinary.
bool ITEM_RECORD::IsSpecialRangeItem() const {
    const int32_t itemId = ItemIdOf(*this);
    return (itemId >= 9001 && itemId <= 9499) || (itemId >= 10000 && itemId <= 10999);
}

// For these kinds the later slots can hold other data, such as the halves of a signer id, which
// might equal a card id by chance. So only the first slot is asked there; for other items a card
// in any slot counts.
bool ITEM_RECORD::HasCards() const {
    if (IsSpecialRangeItem() || HasSignature() || !IsSlottedKind()) return IsCardItem(m_cards[0]);
    return std::any_of(std::begin(m_cards), std::end(m_cards), [](int32_t card) { return IsCardItem(card); });
}

bool ITEM_RECORD::IsForgeMaterial() const { return ItemIdOf(*this) == 1000 || IsElementStone(); }

bool ITEM_RECORD::IsElementStone() const {
    const int32_t itemId = ItemIdOf(*this);
    return itemId >= 994 && itemId <= 997;
}

bool ITEM_RECORD::IsIdAbove600() const { return ItemIdOf(*this) > 600; }

// Writes "+0 " for an unrefined item; GetDisplayName calls it only for levels above 0.
std::string ITEM_RECORD::PrintRefine() const { return "+" + std::to_string(m_refine) + " "; }

std::string ITEM_RECORD::PrintSpecialPrefix() const {
    // The message is a format without arguments: "%%" gives '%', and a text
    // that asks for arguments is refused (written as nothing).
    std::string text;
    CheckedFormat(text, MsgStr(kMsgSpecialPrefix), {});
    return text;
}

// Slot 1 packs two values: the kind in its low byte and the level in the next. 2562 (0x0A02) means
// kind 2 and level 10, so messages 454 and 460. Kinds above 4 give no text.
std::string ITEM_RECORD::GetSignedKindText() const {
    switch (m_cards[1] & 0xFF) {
    case 0: {
        const int32_t itemId = ItemIdOf(*this);
        return MsgStr(itemId == 2634 || itemId == 2635 ? kMsgSignedKind0Alt : kMsgSignedKind0);
    }
    case 1: return MsgStr(kMsgSignedKind1);
    case 2: return MsgStr(kMsgSignedKind2);
    case 3: return MsgStr(kMsgSignedKind3);
    case 4: return MsgStr(kMsgSignedKind4);
    default: return {};
    }
}

// Reads the second byte of slot 1; levels other than 5, 10 and 15 print nothing.
std::string ITEM_RECORD::GetSignedLevelText() const {
    switch ((m_cards[1] >> 8) & 0xFF) {
    case 5: return MsgStr(kMsgSignedLevel5);
    case 10: return MsgStr(kMsgSignedLevel10);
    case 15: return MsgStr(kMsgSignedLevel15);
    default: return {};
    }
}

std::string ITEM_RECORD::GetSignerNameText() const {
    // The signer id is split over two slots, low half first: 34464 and 1 give 34464 + 65536 =
    // 100000. Unsigned arithmetic avoids signed overflow for large ids.
    const uint32_t signerId = static_cast<uint32_t>(m_cards[2]) + (static_cast<uint32_t>(m_cards[3]) << 16);
    std::string name = GetPlayerNameByID(static_cast<int32_t>(signerId));
    return name.empty() ? std::string(MsgStr(kMsgSignerUnknown)) : name;
}

// Each word ends in a blank, so the item name can follow directly; the count word stands before
// the card word.
std::string ITEM_RECORD::PrintCardPrefixes() const {
    return PrintCardWords(m_cards, [](const CardNameInfo& card) -> const std::string& { return card.prefixName; },
                          [](const std::string& word, const char* countWord) {
                              return (countWord != nullptr ? std::string(countWord) + " " : std::string()) + word +
                                     " ";
                          });
}

// Mirrors the prefixes: each word starts with a blank and the count word comes after it.
std::string ITEM_RECORD::PrintCardPostfixes() const {
    return PrintCardWords(m_cards, [](const CardNameInfo& card) -> const std::string& { return card.postfixName; },
                          [](const std::string& word, const char* countWord) {
                              return " " + word + (countWord != nullptr ? " " + std::string(countWord) : std::string());
                          });
}

std::string ITEM_RECORD::PrintSlotCount() const {
    const int32_t slotCount = GetSlotCount();
    return slotCount != 0 ? " [" + std::to_string(slotCount) + "]" : std::string();
}

// The order of the tests matters, since the same slots mean different things per kind. A refine 7
// item of type 4 with two slots, named N and holding a card with prefix P, becomes "+7 P N [2]".
std::string ITEM_RECORD::GetDisplayName() const {
    std::string name;
    if (m_identified == 0) {
        CopyUnidentifiedName(name);
        return name;
    }
    std::string itemName;
    CopyName(itemName);
    // These items show neither refine level nor slot count.
    if (IsSpecialRangeItem() && m_cards[3] == 1) return PrintSpecialPrefix() + itemName;
    const std::string refine = m_refine > 0 ? PrintRefine() : std::string();
    const int languageType = GetLanguageSettings().serviceType;
    // Comes before the IsSlottedKind test, so items of other types can carry a signer too. Slot 1
    // is 0 here, which means kind 0 and no level.
    if (m_cards[0] == 254 && m_cards[1] == 0) {
        if (languageType == 12 || languageType == 14) return refine + itemName + GetSignedKindText() + GetSignerNameText();
        return refine + GetSignerNameText() + GetSignedKindText() + itemName;
    }
    // From here on only types whose slots take cards get extra words; the rest show the bare name,
    // even when refined.
    if (!IsSlottedKind()) return itemName;
    if (HasCards()) return refine + PrintCardPrefixes() + itemName + PrintCardPostfixes() + PrintSlotCount();
    if (!HasSignature()) return refine + itemName + PrintSlotCount();
    // The signature pieces are joined without separators, so any spacing must come from the texts
    // themselves.
    const std::string kind = GetSignedKindText();
    const std::string level = GetSignedLevelText();
    const std::string signer = GetSignerNameText();
    // The service type sets the word order: 12 puts all signature words behind the item name, 14
    // keeps the level in front, and the others put every word before it.
    if (languageType == 12) return refine + itemName + kind + level + signer;
    if (languageType == 14) return refine + level + itemName + kind + signer;
    return refine + level + signer + kind + itemName;
}

// With two slots of its own and cards in all four, slots 2 and 3 count as extra, which gives
// 0x00BFFF. Cards within the item's own slots give 0, as for an item without cards.
uint32_t ITEM_RECORD::GetNameColor() const {
    if (!HasCards()) return 0;
    const int32_t slotCount = GetSlotCount();
    size_t extraCards = 0;
    for (int32_t n = 0; n < kCardSlotCount; ++n) {
        if (n >= slotCount && IsCardItem(m_cards[n])) ++extraCards;
    }
    // At most four slots are counted, so the index stays within the five colours; more card slots
    // would need a longer table.
    return kExtraCardColours[extraCards];
}

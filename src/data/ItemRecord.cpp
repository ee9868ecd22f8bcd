#include "data/ItemRecord.h"

#include <algorithm>
#include <type_traits>

#include "data/ItemDesc.h"
#include "net/ReplayRecords.h"

namespace {

// Record ids of an item's replay record list.
constexpr uint16_t kRecordBegin = 281;
constexpr uint16_t kRecordEnd = 282;
constexpr uint16_t kRecordType = 283;
constexpr uint16_t kRecordWearMask = 284;
constexpr uint16_t kRecordIndex = 285;
constexpr uint16_t kRecordLocation = 286;
constexpr uint16_t kRecordCount = 287;
constexpr uint16_t kRecordPrice = 288;
constexpr uint16_t kRecordSalePrice = 289;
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
constexpr size_t kCardCount = 4;

uint32_t Bits(int32_t value) { return static_cast<uint32_t>(value); }

// Replaces the low bytes of a field with the payload (see ReplayPayloadOver).
template <typename Field>
void CopyPayload(Field& field, const ReplayRecord& record, size_t offset = 0) {
    using Unsigned = std::make_unsigned_t<Field>;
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
        int32_t itemId = ItemIdOf(item);
        CopyPayload(itemId, record);
        item.m_idText = std::to_string(itemId);
        return;
    }
    case kRecordName:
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

}  // namespace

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

int32_t ITEM_RECORD::ReadReplayRecords(const std::vector<uint8_t>& bytes) {
    platform::ByteReader reader(bytes.data(), bytes.size());
    ReplayRecord record;
    if (!ReadReplayRecord(reader, record) || record.id != kRecordBegin) return -1;
    size_t reached = reader.Position();
    while (ReadReplayRecord(reader, record)) {
        reached = reader.Position();
        if (record.id == kRecordEnd) break;
        ReadField(*this, record);
    }
    return static_cast<int32_t>(reached);
}

int32_t ITEM_RECORD::CopyName(std::string& name) const {
    const int32_t itemId = ItemIdOf(*this);
    name = HasItemDesc(itemId) ? GetItemDesc(itemId).identifiedName : " ";
    if (name.empty()) name = " ";
    return static_cast<int32_t>(name.size());
}

int32_t ITEM_RECORD::GetSlotCount() const { return GetItemDesc(ItemIdOf(*this)).slotCount; }

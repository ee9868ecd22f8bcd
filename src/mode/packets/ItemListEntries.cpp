/*
 * Turns the packed entries of item list packets into ITEM_RECORDs and tests the results for use.
 * DecodeItemEntries cuts the packet into steps of ItemEntrySize, and DecodeItemEntry gives each
 * step a fresh record, a reader bounded to that entry and the layout function of its format. The
 * reader moves forward as it reads, so the order of calls in a layout function is the wire layout
 * itself. Decoding passes values on unjudged; refusing a record is a separate step through the
 * fault functions.
 */
#include "mode/packets/ItemListEntries.h"

#include <cstdio>

#include "data/ItemDesc.h"
#include "platform/ByteStream.h"

namespace {

// Flag bits of the entries that carry a flags byte.
constexpr uint8_t kFlagIdentified = 0x01;
// Bit 0x02 has two meanings: flags of 0x03 read as identified and favourite in a plain entry, but
// as identified and damaged in an equip entry. The two kinds therefore need separate flag readers.
constexpr uint8_t kPlainFlagFavorite = 0x02;
constexpr uint8_t kEquipFlagDamaged = 0x02;
constexpr uint8_t kEquipFlagFavorite = 0x04;

// Brings the masked bit down to 0 or 1, so 0x04 is stored as 1 and not as 4.
uint8_t FlagBit(uint8_t flags, uint8_t bit) { return (flags & bit) != 0 ? 1 : 0; }

// Reads the fields of one entry in order. The entry holds the whole layout,
// so every read finds its bytes.
class ItemEntryReader {
public:
    ItemEntryReader(const uint8_t* entry, size_t size) : m_reader(entry, size) {}

    // A read that finds no bytes gives 0 instead of failing, here and in the readers below. A
    // layout function that reads more than ItemEntrySize allows would thus fill its last fields
    // with zeros without any sign of it.
    uint8_t U8() { return m_reader.U8().value_or(0); }
    uint16_t U16() { return m_reader.U16().value_or(0); }
    int16_t I16() { return m_reader.I16().value_or(0); }
    uint32_t U32() { return m_reader.U32().value_or(0); }
    void Skip(size_t count) { m_reader.Skip(count); }

    // The index and the item id that begin every entry, then the type byte.
    void ReadHead(ITEM_RECORD& record) {
        record.m_index = I16();
        // An id of 0x80000000 or more turns negative in the cast, which FindItemIdFault later
        // refuses as out of range.
        record.SetItemId(static_cast<int32_t>(U32()));
        record.m_type = U8();
    }
    void ReadCards(ITEM_RECORD& record) {
        for (int32_t& card : record.m_cards) card = static_cast<int32_t>(U32());
    }
    void ReadExpiry(ITEM_RECORD& record) { record.m_expire = static_cast<int32_t>(U32()); }
    // The bind-on-equip word and the look id.
    void ReadBindAndLook(ITEM_RECORD& record) {
        record.m_nameKind = I16();
        record.m_viewId = I16();
    }
    void ReadOptions(ITEM_RECORD& record) {
        // All slots are read, empty ones too, so that the reader ends up behind the whole 25-byte
        // block (5 slots of 5 bytes) whatever the number of options in use.
        ITEM_RANDOM_OPTION options[ITEM_RECORD::kOptionCount];
        for (ITEM_RANDOM_OPTION& option : options) {
            option.m_id = I16();
            option.m_value = I16();
            option.m_param = U8();
        }
        record.SetRandomOptions(options);
    }
    void ReadEquipFlags(ITEM_RECORD& record) {
        const uint8_t flags = U8();
        record.m_identified = FlagBit(flags, kFlagIdentified);
        record.m_damaged = FlagBit(flags, kEquipFlagDamaged);
        record.m_flag = FlagBit(flags, kEquipFlagFavorite);
    }
    void ReadPlainFlags(ITEM_RECORD& record) {
        const uint8_t flags = U8();
        record.m_identified = FlagBit(flags, kFlagIdentified);
        record.m_flag = FlagBit(flags, kPlainFlagFavorite);
    }

private:
    platform::ByteReader m_reader;
};

// Simple12, Carded28 and Expiring32 share their front.
void ReadSimpleEntry(ItemEntryReader& reader, ITEM_RECORD& record, ItemEntryFormat format) {
    // The 7-byte head, identified, count and location make 7 + 1 + 2 + 2 = 12 bytes; the cards add
    // 16 for 28, and the expiry 4 for 32.
    reader.ReadHead(record);
    record.m_identified = reader.U8();
    record.m_count = reader.I16();
    record.m_location = reader.U16();
    if (format == ItemEntryFormat::Simple12) return;
    reader.ReadCards(record);
    if (format == ItemEntryFormat::Expiring32) reader.ReadExpiry(record);
}

// Adds up to 7 + 2 + 2 + 16 + 4 + 1 = 32 bytes, the same as Expiring32, so the entry size alone
// can't tell the two formats apart. Here the identified state comes from the last byte and not
// from the one after the type.
void ReadFlaggedEntry(ItemEntryReader& reader, ITEM_RECORD& record) {
    reader.ReadHead(record);
    record.m_count = reader.I16();
    record.m_location = reader.U16();
    reader.ReadCards(record);
    reader.ReadExpiry(record);
    reader.ReadPlainFlags(record);
}

// The wider location makes this 7 + 2 + 4 + 16 + 4 + 1 = 34 bytes, equal in size to Equip34 but
// different in layout.
void ReadNormalEntry(ItemEntryReader& reader, ITEM_RECORD& record) {
    reader.ReadHead(record);
    record.m_count = reader.I16();
    record.m_location = static_cast<int32_t>(reader.U32());
    reader.ReadCards(record);
    reader.ReadExpiry(record);
    reader.ReadPlainFlags(record);
}

// Equip30, Equip34 and Equip38: the identified and damaged bytes of their own.
void ReadByteFlagEquipEntry(ItemEntryReader& reader, ITEM_RECORD& record, ItemEntryFormat format) {
    // Equip30 is 7 + 1 + 2 + 2 + 1 + 1 + 16 = 30 bytes. The longer formats only append: 4 bytes of
    // expiry for 34, then two 16-bit words for 38.
    reader.ReadHead(record);
    record.m_identified = reader.U8();
    record.m_wearMask = reader.U16();
    record.m_location = reader.U16();
    record.m_damaged = reader.U8();
    record.m_refine = reader.U8();
    reader.ReadCards(record);
    if (format == ItemEntryFormat::Equip30) return;
    reader.ReadExpiry(record);
    if (format == ItemEntryFormat::Equip38) reader.ReadBindAndLook(record);
}

// Equip37, Equip41 and Equip67: a flags byte at the end.
void ReadFlagByteEquipEntry(ItemEntryReader& reader, ITEM_RECORD& record, ItemEntryFormat format) {
    // Equip37 is 7 + 2 + 2 + 1 + 16 + 4 + 4 + 1 = 37 bytes. The 32-bit locations add 4 for 41, and
    // the skipped byte with the options adds 26 for 67.
    reader.ReadHead(record);
    if (format == ItemEntryFormat::Equip37) {
        record.m_wearMask = reader.U16();
        record.m_location = reader.U16();
    } else {
        record.m_wearMask = static_cast<int32_t>(reader.U32());
        record.m_location = static_cast<int32_t>(reader.U32());
    }
    record.m_refine = reader.U8();
    reader.ReadCards(record);
    reader.ReadExpiry(record);
    reader.ReadBindAndLook(record);
    if (format == ItemEntryFormat::Equip67) {
        reader.Skip(1);  // a byte the client does not use
        reader.ReadOptions(record);
    }
    // The flags are the last byte in all three formats, so they must be read after the options of
    // Equip67.
    reader.ReadEquipFlags(record);
}

}  // namespace

// Serves both as the step between entries and as the reader's bound, so each value must equal the
// sum of the reads in the format's layout function. A new format needs its case here first,
// because DecodeItemEntries divides by the result.
size_t ItemEntrySize(ItemEntryFormat format) {
    switch (format) {
        case ItemEntryFormat::Simple12:
            return 12;
        case ItemEntryFormat::Carded28:
            return 28;
        case ItemEntryFormat::Expiring32:
        case ItemEntryFormat::Flagged32:
            return 32;
        case ItemEntryFormat::Equip30:
            return 30;
        case ItemEntryFormat::Equip34:
        case ItemEntryFormat::Normal34:
            return 34;
        case ItemEntryFormat::Equip38:
            return 38;
        case ItemEntryFormat::Equip37:
            return 37;
        case ItemEntryFormat::Equip41:
            return 41;
        case ItemEntryFormat::Equip67:
            return 67;
    }
    return 0;
}

bool IsEquipEntryFormat(ItemEntryFormat format) {
    switch (format) {
        case ItemEntryFormat::Equip30:
        case ItemEntryFormat::Equip34:
        case ItemEntryFormat::Equip38:
        case ItemEntryFormat::Equip37:
        case ItemEntryFormat::Equip41:
        case ItemEntryFormat::Equip67:
            return true;
        // A format missing from the list above counts as not wearable and keeps the count its
        // entry gave.
        default:
            return false;
    }
}

ITEM_RECORD DecodeItemEntry(ItemEntryFormat format, const uint8_t* entry) {
    ITEM_RECORD record;
    ItemEntryReader reader(entry, ItemEntrySize(format));
    switch (format) {
        case ItemEntryFormat::Simple12:
        case ItemEntryFormat::Carded28:
        case ItemEntryFormat::Expiring32:
            ReadSimpleEntry(reader, record, format);
            break;
        case ItemEntryFormat::Flagged32:
            ReadFlaggedEntry(reader, record);
            break;
        case ItemEntryFormat::Normal34:
            ReadNormalEntry(reader, record);
            break;
        case ItemEntryFormat::Equip30:
        case ItemEntryFormat::Equip34:
        case ItemEntryFormat::Equip38:
            ReadByteFlagEquipEntry(reader, record, format);
            break;
        case ItemEntryFormat::Equip37:
        case ItemEntryFormat::Equip41:
        case ItemEntryFormat::Equip67:
            ReadFlagByteEquipEntry(reader, record, format);
            break;
    }
    // The equip layouts carry no count field, so it is set here after the layout function has run.
    if (IsEquipEntryFormat(format)) record.m_count = 1;
    return record;
}

std::vector<ITEM_RECORD> DecodeItemEntries(ItemEntryFormat format, const uint8_t* packet, int32_t length,
                                           size_t firstEntryAt) {
    std::vector<ITEM_RECORD> records;
    // The sign is tested before the cast, since a negative length would become a huge size_t and
    // pass the comparison. A length equal to firstEntryAt goes on and gives an empty list.
    if (packet == nullptr || length < 0 || static_cast<size_t>(length) < firstEntryAt) return records;
    const size_t entrySize = ItemEntrySize(format);
    // With Equip30, a length of 100 and a first entry at 4, 96 / 30 gives 3 entries and leaves 6
    // bytes unread.
    const size_t count = (static_cast<size_t>(length) - firstEntryAt) / entrySize;
    records.reserve(count);
    for (size_t n = 0; n < count; ++n)
        records.push_back(DecodeItemEntry(format, packet + firstEntryAt + n * entrySize));
    return records;
}

// The first fault found is the one reported. A count of 0 passes. The reasons are string literals,
// so the pointer stays valid for the caller.
std::optional<const char*> FindItemEntryFault(const ITEM_RECORD& record) {
    if (record.m_index < 1) return "index below 1";
    if (record.m_count < 0) return "negative count";
    return FindItemIdFault(record);
}

std::optional<const char*> FindItemIdFault(const ITEM_RECORD& record) {
    const int32_t itemId = ItemIdOf(record);
    // The range is tested before the table look-up, so 0 and negative ids are not passed to
    // HasItemDesc.
    if (itemId <= 0) return "item id out of range";
    if (!HasItemDesc(itemId)) return "unknown item id";
    return std::nullopt;
}

void LogRefusedItemEntry(uint16_t packetId, const ITEM_RECORD& record, const char* reason) {
    std::fprintf(stderr, "item packet 0x%04X: entry of index %d (item %s) left out: %s\n", packetId,
                 record.m_index, record.m_idText.c_str(), reason);
}

// Writes to the log on refusal, so a second call for the same entry would log it twice.
bool AcceptsItemId(uint16_t packetId, const ITEM_RECORD& record) {
    const std::optional<const char*> fault = FindItemIdFault(record);
    if (!fault) return true;
    LogRefusedItemEntry(packetId, record, *fault);
    return false;
}

#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// One random option of an item: option id, value and a parameter byte.
struct ITEM_RANDOM_OPTION {
    int16_t m_id = 0;
    int16_t m_value = 0;
    uint8_t m_param = 0;
};

// The short item entry of a server packet: the item index (-1 when the
// packet carries none), the item id, the item type and the identified flag.
struct ITEM_PACKET_ENTRY {
    int32_t m_index = -1;
    int32_t m_itemId = 0;
    int32_t m_type = 0;
    uint8_t m_identified = 0;
};

// The item record of the player's lists. Only the fields and operations the
// client state uses are here; the item data managers add the full packet
// decoding, the composed display name and the card colours.
struct ITEM_RECORD {
    static constexpr int32_t kCardSlotCount = 4;
    static constexpr int32_t kOptionCount = 5;

    ITEM_RECORD() = default;
    // A reset record: every field zero, both texts empty.
    explicit ITEM_RECORD(int /*zero*/) {}

    // Zeroes the scalar fields and empties the texts.
    void Reset() { *this = ITEM_RECORD(); }

    // Takes the index, id, type and identified flag of a short packet entry;
    // the id text becomes the id in decimal.
    void SetFromPacketEntry(const ITEM_PACKET_ENTRY& entry) {
        m_index = entry.m_index;
        m_type = entry.m_type;
        m_identified = entry.m_identified;
        m_idText = std::to_string(entry.m_itemId);
        m_hasIndex = entry.m_index != -1 ? 1 : 0;
    }
    // The shown item name. The item data managers add the refine, card and
    // slot words.
    std::string GetDisplayName() const { return m_nameText; }
    // The card colour (ARGB) of the name, 0 for none. The item data managers
    // add the colours of carded items.
    uint32_t GetNameColor() const { return 0; }
    // The identified name of the record's item id from the item table, or a
    // single blank when the table lacks it; the answer is the name's length.
    int32_t CopyName(std::string& name) const;
    // The number of card slots of the record's item id in the item table.
    int32_t GetSlotCount() const;
    // True for the item types whose four slots all take cards: 4, 5, 8, 9,
    // 11 to 15 and 21.
    bool IsSlottedKind() const {
        return m_type == 4 || m_type == 5 || m_type == 8 || m_type == 9 || (m_type >= 11 && m_type <= 15) ||
               m_type == 21;
    }
    // Stores the item id as decimal text.
    void SetItemId(int32_t itemId) { m_idText = std::to_string(itemId); }
    // Stores a card item id in slot 0 to 3; other slots are ignored.
    void SetCard(int32_t slot, int32_t cardId) {
        if (slot >= 0 && slot < kCardSlotCount) m_cards[slot] = cardId;
    }
    // Stores random option n (0 to 4); other numbers are ignored.
    void SetOption(int32_t n, int16_t id, int16_t value, uint8_t param) {
        if (n >= 0 && n < kOptionCount) m_options[n] = ITEM_RANDOM_OPTION{id, value, param};
    }

    // The record as the tagged records of a replay snapshot: begin marker,
    // type, index, wear mask, location, count, both prices, the four cards,
    // the item id as a number, the name text, identified and damaged flags,
    // refine, name kind, expiry, view id, end marker.
    std::vector<uint8_t> WriteReplayRecords() const;
    // Reads one such record list back into the record and answers the number
    // of bytes it used; -1 when the bytes do not start with a begin marker.
    // Fields the list does not carry keep their values; unknown records are
    // skipped; a payload longer than its field is cut to the field.
    int32_t ReadReplayRecords(const std::vector<uint8_t>& bytes);

    int32_t m_type = 0;
    int32_t m_index = 0;
    int32_t m_wearMask = 0;
    int32_t m_location = 0;
    int32_t m_count = 0;
    int32_t m_price = 0;
    int32_t m_salePrice = 0;
    int32_t m_cards[kCardSlotCount] = {0, 0, 0, 0};
    std::string m_idText;
    std::string m_nameText;
    uint8_t m_identified = 0;
    uint8_t m_damaged = 0;
    int32_t m_refine = 0;
    int16_t m_nameKind = 0;
    int32_t m_expire = 0;
    int16_t m_weight = 0;
    int16_t m_viewId = 0;
    uint8_t m_flag = 0;
    uint8_t m_flag2 = 0;
    uint8_t m_newMark = 0;
    uint8_t m_hasIndex = 0;
    int32_t m_optionCount = 0;
    ITEM_RANDOM_OPTION m_options[kOptionCount];
    // A value of the server's item entry that item links carry unchanged.
    int32_t m_extraValue = 0;
};

// The item id of a record: its id text read as a decimal number (0 when it
// is not one).
inline int32_t ItemIdOf(const ITEM_RECORD& record) { return std::atoi(record.m_idText.c_str()); }

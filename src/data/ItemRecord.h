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
// packet carries none), the item id, the item type, the identified flag and
// the two prices of a shop list.
struct ITEM_PACKET_ENTRY {
    int32_t m_index = -1;
    int32_t m_itemId = 0;
    int32_t m_type = 0;
    uint8_t m_identified = 0;
    int32_t m_price = 0;
    int32_t m_salePrice = 0;
};

// The entry that the shop, sale and vending windows keep per listed item.
struct ShopListEntry {
    int32_t m_type = 0;
    int32_t m_index = 0;
    int32_t m_count = 0;
    int32_t m_price = 0;
    int32_t m_salePrice = 0;
    int32_t m_cards[4] = {0, 0, 0, 0};
    std::string m_idText;
    uint8_t m_identified = 0;
    int32_t m_refine = 0;
    int32_t m_optionCount = 0;
    ITEM_RANDOM_OPTION m_options[5];
    uint8_t m_hasIndex = 0;
};

// The record of one concrete item as the client holds it: inventory,
// equipment, cart, storage, shop, trade, mail, vending and barter entries,
// item links. Besides its fields it composes the item's display name and name
// colour from the item tables and writes itself as replay records.
struct ITEM_RECORD {
    static constexpr int32_t kCardSlotCount = 4;
    static constexpr int32_t kOptionCount = 5;

    ITEM_RECORD() = default;
    // A reset record: every field zero, both texts empty.
    explicit ITEM_RECORD(int /*zero*/) {}

    // Zeroes the scalar fields and empties the texts.
    void Reset() { *this = ITEM_RECORD(); }

    // Takes the index, both prices, type, identified flag and item id of a
    // short packet entry; m_hasIndex tells whether the entry had an index.
    void SetFromPacketEntry(const ITEM_PACKET_ENTRY& entry);
    // Takes type, index, count, prices, cards, id text, identified flag,
    // refine, the random options (none when the entry claims more than five)
    // and the index flag of a shop window entry.
    void SetFromShopEntry(const ShopListEntry& entry);
    // Stores the item id as decimal text.
    void SetItemId(int32_t itemId) { m_idText = std::to_string(itemId); }
    // Stores the free name text; true when the text was empty.
    bool SetNameText(const std::string& text) {
        m_nameText = text;
        return text.empty();
    }
    // Stores a card item id in slot 0 to 3; other slots are ignored.
    void SetCard(int32_t slot, int32_t cardId) {
        if (slot >= 0 && slot < kCardSlotCount) m_cards[slot] = cardId;
    }
    // Stores random option n (0 to 4); other numbers are ignored. The option
    // count is left as it is.
    void SetOption(int32_t n, int16_t id, int16_t value, uint8_t param) {
        if (n >= 0 && n < kOptionCount) m_options[n] = ITEM_RANDOM_OPTION{id, value, param};
    }

    // Takes the random options of an item list entry: the entries whose
    // option id is not 0, moved together in slot order, and their number as
    // the option count (so an empty slot between two options loses neither).
    void SetRandomOptions(const ITEM_RANDOM_OPTION (&entries)[kOptionCount]);

    // ---- Lookups in the item table (the shared default entry for unknown ids) ----
    // The identified name, or a single blank when the entry has none; the
    // answer is the name's length.
    int32_t CopyName(std::string& name) const;
    // The same with the unidentified name.
    int32_t CopyUnidentifiedName(std::string& name) const;
    // The resource name and the description lines of the item's state.
    const std::string& GetResName() const;
    const std::vector<std::string>& GetDescLines() const;
    int32_t GetSlotCount() const;

    // ---- Tests ----
    // True for the item types whose slots take cards: 4, 5, 8, 9, 11 to 15, 21.
    bool IsSlottedKind() const {
        return m_type == 4 || m_type == 5 || m_type == 8 || m_type == 9 || (m_type >= 11 && m_type <= 15) ||
               m_type == 21;
    }
    // A signed item: 254 or 255 in the first slot.
    bool HasSignature() const { return m_cards[0] == 254 || m_cards[0] == 255; }
    // Item ids 9001 to 9499 and 10000 to 10999 carry data of their own in the slots.
    bool IsSpecialRangeItem() const;
    // Orders records by their name text, byte by byte, the shorter first.
    bool NameTextLess(const ITEM_RECORD& other) const { return m_nameText < other.m_nameText; }
    bool HasCards() const;
    bool IsForgeMaterial() const;  // item id 1000 and 994 to 997
    bool IsElementStone() const;   // item ids 994 to 997
    bool IsIdAbove600() const;

    // ---- Pieces of the display name (empty when they write nothing) ----
    std::string PrintRefine() const;
    std::string PrintSpecialPrefix() const;
    std::string GetSignedKindText() const;
    std::string GetSignedLevelText() const;
    std::string GetSignerNameText() const;
    std::string PrintCardPrefixes() const;
    std::string PrintCardPostfixes() const;
    std::string PrintSlotCount() const;

    // The name as the windows show it: refine level, card words, signature
    // words, the item name and its slot count as the item's kind asks.
    std::string GetDisplayName() const;
    // 0xRRGGBB by the number of cards beyond the item's own card slots, 0 for
    // an item without cards.
    uint32_t GetNameColor() const;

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
    int32_t m_wearMask = 0;  // locations where the item can be worn
    int32_t m_location = 0;  // location mask where it is worn now; 0 when not worn
    int32_t m_count = 0;
    int32_t m_price = 0;
    int32_t m_salePrice = 0;  // the second price of a shop entry
    int32_t m_cards[kCardSlotCount] = {0, 0, 0, 0};
    std::string m_idText;
    std::string m_nameText;
    uint8_t m_identified = 0;
    uint8_t m_damaged = 0;
    int32_t m_refine = 0;
    // Bind on equip: 0 none, 1 bound when worn, 2 bound (a yellow name).
    int16_t m_nameKind = 0;
    int32_t m_expire = 0;  // rental end in seconds since 1970; 0 for none
    int16_t m_weight = 0;
    int16_t m_viewId = 0;  // the look number drawn on a character
    uint8_t m_flag = 0;
    uint8_t m_flag2 = 0;
    uint8_t m_newMark = 0;
    uint8_t m_hasIndex = 0;
    int32_t m_isCostume = 0;
    int32_t m_cashValue1 = 0;
    int32_t m_cashValue2 = 0;
    int32_t m_cashValue3 = 0;
    // The cash shop tab of a cash shop entry, 0xFFFF for none.
    uint16_t m_cashTabCode = 0;
    int32_t m_optionCount = 0;
    ITEM_RANDOM_OPTION m_options[kOptionCount];
    // A value of the server's item entry that item links carry unchanged.
    int32_t m_extraValue = 0;
    // Set: a left click in the storage-find and merchant windows does not
    // pick the item up (the server clears it with 0x0AA7).
    uint8_t m_noPickUp = 0;
};

// The item id of a record: its id text read as a decimal number (0 when it
// is not one).
inline int32_t ItemIdOf(const ITEM_RECORD& record) { return std::atoi(record.m_idText.c_str()); }

#pragma once

#include <cstdint>
#include <string>

// The payment of one styling change as the goods script names it: a zido
// price, or an item the player must hold, or failing that an alternative item.
struct StylingPayment {
    int32_t zido = 0;
    int32_t item = 0;
    int32_t alternativeItem = 0;
};

// What the styling shop sells comes from the data scripts: one goods table
// per kind of change, asked through six script functions. Every call starts
// from the result the shop takes when the script cannot answer (the bridge
// shows the script's error itself), so a broken or missing table only empties
// that part of the shop.
//
// Kinds of change, also their place in the purchase request: 1 hair colour,
// 2 hair style, 3 clothes colour, 4 top, 5 mid and 6 bottom accessory,
// 7 body style (second costume).
class StylingShopGoods {
public:
    static constexpr int32_t kHairPalette = 1;
    static constexpr int32_t kHairStyle = 2;
    static constexpr int32_t kBodyPalette = 3;
    static constexpr int32_t kTopAccessory = 4;
    static constexpr int32_t kMidAccessory = 5;
    static constexpr int32_t kBottomAccessory = 6;
    static constexpr int32_t kBodyStyle = 7;
    static constexpr int32_t kKindCount = 7;
    // A table holds at most this many goods; a larger size is a damaged table.
    static constexpr int32_t kMaxTableSize = 1000;

    // True when the player's mounted job is a Doram job.
    static bool IsDoramCharacter();
    // The table key of a kind: "Doram" put before the key of kinds 2, 3 and 7
    // for a Doram character. Empty for a kind outside 1 to 7.
    static std::string GetStylingKeyName(int32_t kind);
    // The key of an accessory group: 0 top, 1 mid, 2 bottom.
    static const char* AccessoryKey(int32_t group);

    // The script's answers; each keeps its initial value when the call fails.
    // A negative or oversized table size counts as 0, with a message.
    static int32_t GetSizeInTable(const std::string& key);
    static int32_t GetGoods(const std::string& key, int32_t position);
    static int32_t GetSeqNumber(const std::string& key, int32_t goods);
    static bool GetIsColoring(int32_t hairStyle);
    static bool GetIsDoram(const std::string& key, int32_t item, bool initial);
    static StylingPayment GetPayment(const std::string& key, int32_t goods);

    // Move `value` to the next or previous goods of the table, wrapping at
    // both ends; a value not in the table goes to the first (next) or last
    // (previous) goods. An empty table changes nothing.
    static void StepNext(const std::string& key, int32_t& value);
    static void StepPrevious(const std::string& key, int32_t& value);

    // The first item of an accessory table whose headgear view is `view`;
    // `item` is left as it is when none matches or `view` is 0.
    static void FindAccessoryItemForView(const std::string& key, int32_t view, int32_t& item);
};

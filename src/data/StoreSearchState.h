#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"

// One offer of a store search answer: the ids the shop request sends back,
// the shop's title, the price and count, and the offered item.
struct STORE_SEARCH_RESULT {
    static constexpr size_t kShopTitleSize = 80;

    uint32_t firstId = 0;
    // The seller's id.
    uint32_t secondId = 0;
    std::string shopTitle;
    int32_t price = 0;
    uint16_t count = 0;
    ITEM_RECORD item;

    // The part of the title that the windows show: the text before its
    // first carriage return.
    std::string ShownTitle() const;
};

// What the store search shares between its packets, its window and the
// game mode: the offers received, the server's counters and the shop that
// was asked for last. The selected shop's cell is the client state's pair
// of values that the server's position packet sets.
struct STORE_SEARCH_STATE {
    std::vector<STORE_SEARCH_RESULT> results;
    uint8_t searchesLeft = 0;
    // Set whenever the search window is made.
    uint8_t windowFlag = 0;
    // The server has further pages.
    uint8_t moreResults = 0;
    // Not 0: asking for a shop needs the player's confirmation.
    uint16_t confirmOption = 0;
    // The seller whose shop sign is drawn highlighted; -1 when none.
    int32_t selectedSeller = -1;

    // No selected shop cell and no selected seller.
    void ClearSelection();
};

// The process-wide store search record.
STORE_SEARCH_STATE& GetStoreSearchState();

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemRecord.h"

class UIWindow;

// An item link of a text shown as "<name>": where the caption stands in the
// shown text, the caption and the item it names.
struct ItemLinkCaption {
    size_t position = 0;
    std::string caption;
    ITEM_RECORD item;
};

// `text` with every item link that can be read shown as "<name>", the name
// cut to half the width of `window`; links that cannot be read stay as they
// are. `captions` gets one entry per shown link, in order.
std::string ShowItemLinksAsCaptions(UIWindow& window, std::string_view text, std::vector<ItemLinkCaption>& captions);

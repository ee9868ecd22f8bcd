#include "data/ItemDesc.h"

#include <map>

namespace {

std::map<int32_t, ITEM_DESC>& ItemDescs() {
    static std::map<int32_t, ITEM_DESC> descs;
    return descs;
}

}  // namespace

const ITEM_DESC& GetItemDesc(int32_t itemId) {
    static const ITEM_DESC defaultDesc{"", "", 0, "Unknown Item"};
    const auto found = ItemDescs().find(itemId);
    return found == ItemDescs().end() ? defaultDesc : found->second;
}

bool HasItemDesc(int32_t itemId) { return ItemDescs().contains(itemId); }

void SetItemDesc(int32_t itemId, const ITEM_DESC& desc) { ItemDescs()[itemId] = desc; }

void ClearItemDescs() { ItemDescs().clear(); }

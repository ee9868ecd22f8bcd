// The no-pick-up flag of the item lists and the special shop's list.

#include <algorithm>
#include <list>

#include "app/CClientState.h"

namespace {

// Sets m_noPickUp to 0 on the first record with the given index in the inventory, cart or storage
// list, and changes nothing when no record has that index.
void ClearNoPickUpIn(std::list<ITEM_RECORD>& list, int32_t index) {
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [index](const ITEM_RECORD& item) { return item.m_index == index; });
    if (entry != list.end()) entry->m_noPickUp = 0;
}

}  // namespace

void CClientState::ClearNoPickUpInInventory(int32_t index) { ClearNoPickUpIn(m_itemList, index); }

void CClientState::ClearNoPickUpInCart(int32_t index) { ClearNoPickUpIn(m_merchantItemList, index); }

void CClientState::ClearNoPickUpInStorage(int32_t index) { ClearNoPickUpIn(m_storeItemList, index); }

// Records are appended in call order, with no search for an equal index.
void CClientState::AddSpecialShopItem(const ITEM_RECORD& record) { m_specialShopItemList.push_back(record); }

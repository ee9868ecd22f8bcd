#include <cstdint>

#include "ui/UIWindowMgr.h"

namespace {

// The windows that show an item list of the client state, in the order they
// are told to rebuild.
constexpr int32_t kItemListWindows[] = {
    8,    // inventory
    10,   // equipment
    33,   // storage
    36,   // shortcut bar
    40,   // vending cart
    159,  // quick slots
    334,  // barter market
};
constexpr int32_t kItemListRefreshMsg = 23;

}  // namespace

void UIWindowMgr::RefreshItemWindows() {
    for (int32_t id : kItemListWindows) {
        if (UIWindow* window = GetWindow(id)) window->SendMsg(nullptr, kItemListRefreshMsg);
    }
}

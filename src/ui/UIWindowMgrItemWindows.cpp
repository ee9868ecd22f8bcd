#include <cstdint>

#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// The windows that rebuild themselves from the player's items, in the order
// they are told to. The storage and cart windows follow their own lists
// (the client state refreshes them when those change).
constexpr int32_t kItemListWindows[] = {
    8,    // inventory
    36,   // shortcut bar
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

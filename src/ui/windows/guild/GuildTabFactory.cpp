#include "ui/windows/guild/GuildTabFactory.h"

#include "ui/windows/guild/UIGuildInfoManageWnd.h"

// One line per tab class, in tab order.
UIFrameWnd* ConstructGuildTab(int32_t id) {
    if (id == UIGuildInfoManageWnd::kWindowId) return new UIGuildInfoManageWnd();
    return nullptr;
}

#include "ui/windows/guild/GuildTabFactory.h"

#include "ui/windows/guild/UIGuildInfoManageWnd.h"
#include "ui/windows/guild/UIGuildMemberManageWnd.h"
#include "ui/windows/guild/UIGuildPositionManageWnd.h"

// One line per tab class, in tab order.
UIFrameWnd* ConstructGuildTab(int32_t id) {
    if (id == UIGuildInfoManageWnd::kWindowId) return new UIGuildInfoManageWnd();
    if (id == UIGuildMemberManageWnd::kWindowId) return new UIGuildMemberManageWnd();
    if (id == UIGuildPositionManageWnd::kWindowId) return new UIGuildPositionManageWnd();
    return nullptr;
}

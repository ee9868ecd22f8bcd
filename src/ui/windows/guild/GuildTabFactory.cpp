/*
 * Maps a window id to a newly constructed guild tab by comparing it with the id each tab class
 * declares for itself, so a further tab class needs its include and its line here.
 */
#include "ui/windows/guild/GuildTabFactory.h"

#include "ui/windows/guild/UIGuildBanishedMemberWnd.h"
#include "ui/windows/guild/UIGuildInfoManageWnd.h"
#include "ui/windows/guild/UIGuildMemberManageWnd.h"
#include "ui/windows/guild/UIGuildPositionManageWnd.h"
#include "ui/windows/guild/UIGuildNoticeWnd.h"
#include "ui/windows/guild/UIGuildSkillWnd.h"
#include "ui/windows/guild/UIGuildTotalInfoWnd.h"

// One line per tab class, in tab order.
UIFrameWnd* ConstructGuildTab(int32_t id) {
    if (id == UIGuildInfoManageWnd::kWindowId) return new UIGuildInfoManageWnd();
    if (id == UIGuildMemberManageWnd::kWindowId) return new UIGuildMemberManageWnd();
    if (id == UIGuildPositionManageWnd::kWindowId) return new UIGuildPositionManageWnd();
    if (id == UIGuildSkillWnd::kWindowId) return new UIGuildSkillWnd();
    if (id == UIGuildBanishedMemberWnd::kWindowId) return new UIGuildBanishedMemberWnd();
    if (id == UIGuildNoticeWnd::kWindowId) return new UIGuildNoticeWnd();
    if (id == UIGuildTotalInfoWnd::kWindowId) return new UIGuildTotalInfoWnd();
    // Reached for an id that matches none of the classes, so callers must test the result before
    // using it.
    return nullptr;
}

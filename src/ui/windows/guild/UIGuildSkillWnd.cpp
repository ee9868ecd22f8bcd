/*
 * Shows the guild's skills as a scrolling list from which they can be raised, used, dragged or
 * described. Refill copies the client state's list into m_skills, and drawing, hit testing and
 * commands all work on that copy. m_selected is an index into m_skills, while raise buttons and
 * drawing count visible rows, so FirstVisibleRow() links the two. After the list or the scroll
 * position changes, UpdateButtons must run so that the buttons match the skills beside them. Input
 * becomes window messages handled in SendMsg, and raise and use requests go on to the game mode.
 */
#include "ui/windows/guild/UIGuildSkillWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "framework/CMouse.h"
#include "ui/UIGameModeLink.h"
#include "net/CReplayMgr.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

// Game mode messages.
constexpr int32_t kSkillTabModeMsgGuildInfo = 107;
constexpr int32_t kSkillTabModeMsgRaiseGuildSkill = 67;
constexpr int32_t kSkillTabModeMsgUseSkill = 113;
// The kinds of guild information asked for.
constexpr int32_t kSkillTabInfoKindBasic = 0;
constexpr int32_t kSkillTabInfoKindSkills = 3;

constexpr int32_t kSkillTabDragSourceGuildSkills = 8;
constexpr int32_t kSkillTabMenuWnd = 18;
constexpr int32_t kSkillTabSkillDescribeWnd = 46;
constexpr int32_t kSkillTabSkillDescribeMsgShow = 61;
// Messages of the popup menu: add an entry, name the owner, fit the size.
constexpr int32_t kSkillTabMenuMsgAddItem = 31;
constexpr int32_t kSkillTabMenuMsgOwner = 83;
constexpr int32_t kSkillTabMenuMsgFit = 30;
constexpr int32_t kSkillTabMenuCommandDescribe = 3;

constexpr int32_t kSkillTabMsgPassive = 286;
constexpr int32_t kSkillTabMsgDescribe = 322;
// The service type that writes the level as "Nv".
constexpr int32_t kSkillTabServiceTypeNv = 12;

// The rows a page shows: (window height - 62) / 32.
constexpr int32_t kSkillTabRowsTopMargin = 62;
constexpr int32_t kSkillTabRowsDivisor = 32;
constexpr int32_t kSkillTabHiddenButtonX = -200;
constexpr int32_t kSkillTabFontHeight = 12;
constexpr uint32_t kSkillTabBlack = 0x000000;
constexpr uint32_t kSkillTabGrey = 0x787878;  // red, green and blue 120

// A button with its normal, hover and pressed faces, sized to the largest.
UIBitmapButton* SkillTabMakeButton(UIWindow& parent, const std::string& normal, const std::string& hover,
                                   const std::string& pressed, int32_t x, int32_t y, int32_t id) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(normal.c_str(), UIButton::kStateNormal);
    button->SetBitmapName(hover.c_str(), UIButton::kStateHover);
    button->SetBitmapName(pressed.c_str(), UIButton::kStatePressed);
    // Create takes its size from the bitmaps, so all three faces must be named before it.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// "<label><value>", as "Lv : 3".
std::string SkillTabLabelled(const char* label, int32_t value) { return label + std::to_string(value); }

}  // namespace

UIGuildSkillWnd::UIGuildSkillWnd() = default;

UIGuildSkillWnd::~UIGuildSkillWnd() = default;

// ---- Creation ----

void UIGuildSkillWnd::OnCreate(int32_t w, int32_t h) {
    MakeTabStrip();
    CGuildInfoStore& store = g_guildInfoStore;
    // An empty master name is taken to mean that the basic information has not been loaded, so it
    // is asked for only then. The skills are asked for on every creation.
    if (store.m_masterName.empty()) SendToMode(kSkillTabModeMsgGuildInfo, kSkillTabInfoKindBasic);
    // The store's request flags follow the information kinds 0 to 4; the
    // skills are kind 3.
    store.m_infoFlag = 1;
    SendToMode(kSkillTabModeMsgGuildInfo, kSkillTabInfoKindSkills);

    // Integer division drops a partly visible row: a height of 350 gives (350 - 62) / 32 = 9 rows,
    // and 381 still gives 9.
    m_rows = GuildTabRows((h - kSkillTabRowsTopMargin) / kSkillTabRowsDivisor);
    m_rows.MakeScrollBar(*this, w - 15, kListTop, h - 70);
    const std::string basic = "유저인터페이스\\basic_interface\\";
    for (int32_t r = 0; r < kRaiseButtonCount; ++r) {
        // The id carries the visible row, which OnCommand gets back by subtracting kFirstRaiseId.
        // The position 0, 0 is provisional until UpdateButtons places the button.
        m_raiseButtons[static_cast<size_t>(r)] =
            SkillTabMakeButton(*this, basic + "skill_up_a.bmp", basic + "skill_up_b.bmp",
                               basic + "skill_up_c.bmp", 0, 0, kFirstRaiseId + r);
    }
    const std::string folder = "유저인터페이스\\";
    m_useButton = SkillTabMakeButton(*this, folder + "btn_use.bmp", folder + "btn_use_a.bmp",
                                     folder + "btn_use_b.bmp", 46, h - 24, kUseId);
    m_closeButton = SkillTabMakeButton(*this, folder + "btn_close.bmp", folder + "btn_close_a.bmp",
                                       folder + "btn_close_b.bmp", 92, h - 24, kCloseButtonId);
    // Fills the list from what the client state holds now. It comes last because Refill uses the
    // row counter, the scroll bar and the raise buttons made above.
    SendMsg(this, kMsgRefill);
}

// ---- The list ----

void UIGuildSkillWnd::Refill() {
    m_skills.clear();
    for (const CSkillInfo& skill : GetClientState().m_guildSkillList) {
        // A skill at level 0 that cannot be upgraded is left out, so m_skills can be shorter than
        // the client state's list and their indexes need not agree.
        if (skill.m_isValid != 0 && (skill.m_upgradable != 0 || skill.m_level > 0)) m_skills.push_back(skill);
    }
    Invalidate();
    UpdateScrollRange();
    // Runs after the range update because the buttons depend on the first visible row as well as
    // on the new list.
    UpdateButtons();
}

void UIGuildSkillWnd::UpdateScrollRange() { m_rows.UpdateRange(static_cast<int32_t>(m_skills.size())); }

// A raise button shows beside each raisable skill while the master has points to spend.
void UIGuildSkillWnd::UpdateButtons() {
    const bool master = g_guildInfoStore.m_isMaster != 0;
    const bool points = GetClientState().m_guildSkillPoints > 0;
    const auto count = static_cast<int32_t>(m_skills.size());
    for (int32_t r = 0; r < kRaiseButtonCount; ++r) {
        UIBitmapButton* button = m_raiseButtons[static_cast<size_t>(r)];
        if (button == nullptr) continue;
        const CSkillInfo skill = GetVisibleSkill(r);
        // Both row limits are needed: there can be more buttons than visible rows, and the list
        // can end before the page does. With 10 skills and first row 3, r = 7 gives index 10 and
        // shows no button.
        const bool shown = master && r < VisibleRows() && FirstVisibleRow() + r < count && points &&
                           skill.m_isValid != 0 && skill.m_upgradable != 0;
        if (shown) {
            button->Move(78, 45 + kRowPitch * r);
        } else {
            // An unused button is moved out past the left edge instead of being destroyed, so it
            // can come back on a later update.
            button->Move(kSkillTabHiddenButtonX, r * kRowPitch + 17);
        }
    }
}

CSkillInfo UIGuildSkillWnd::GetSkill(int32_t index) const {
    // An index outside the list, -1 for no selection included, gives a default record. Callers
    // therefore check the record's m_isValid or m_level. The result is a copy and stays usable
    // after a refill.
    if (index < 0 || index >= static_cast<int32_t>(m_skills.size())) return CSkillInfo();
    return m_skills[static_cast<size_t>(index)];
}

CSkillInfo UIGuildSkillWnd::GetVisibleSkill(int32_t row) const { return GetSkill(FirstVisibleRow() + row); }

// Turns a window point into an index in m_skills, not a visible row. The lower limit is the last
// pixel of the last row, so the division gives at most VisibleRows() - 1. A point on an empty row
// below the last skill gives -1.
int32_t UIGuildSkillWnd::RowAt(int32_t x, int32_t y) const {
    if (x < kListLeft || y < kListTop || y > kListTop - 1 + kRowPitch * VisibleRows()) return -1;
    const int32_t index = FirstVisibleRow() + (y - kListTop) / kRowPitch;
    return index < static_cast<int32_t>(m_skills.size()) ? index : -1;
}

// ---- Mouse ----

void UIGuildSkillWnd::SetSelected(int32_t index) {
    if (index == m_selected) return;
    m_selected = index;
    Invalidate();
}

void UIGuildSkillWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The selection changes even while a replay locks the interface; the lock holds back only the
    // drag and the base class handling.
    SetSelected(RowAt(x, y));
    if (CReplayMgr::GetInstance().IsInterfaceLocked()) return;
    const CSkillInfo skill = GetSkill(m_selected);
    // Only a learned skill can be dragged. Type 0 is the kind DrawRow labels passive, and it
    // starts no drag.
    if (skill.m_isValid != 0 && skill.m_level > 0 && skill.m_type != 0) StartSkillDrag(skill);
    UIGuildWnd::OnLBtnDown(x, y);
}

void UIGuildSkillWnd::StartSkillDrag(const CSkillInfo& skill) {
    auto* game = GetGameModeLink();
    if (game == nullptr) return;
    const int32_t stored = GetClientState().GetSkillLevelById(skill.m_id);
    // The level known to the client state goes first; the list's own level is used when that
    // lookup gives 0.
    game->BeginSkillDrag(kSkillTabDragSourceGuildSkills, skill.m_id, skill.m_idName,
                         stored != 0 ? stored : skill.m_level, -1);
}

// The press selects the row and the release opens the menu for it. A press outside the rows clears
// the selection, so the release only closes a menu that is still open.
void UIGuildSkillWnd::OnRBtnDown(int32_t x, int32_t y) { SetSelected(RowAt(x, y)); }

void UIGuildSkillWnd::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) { SendMsg(this, kMsgShowMenu); }

void UIGuildSkillWnd::OnWheel(int32_t delta) {
    if (m_rows.CanScroll()) SendMsg(this, kMsgScroll, GuildTabRows::WheelRows(delta));
}

// ---- Messages ----

intptr_t UIGuildSkillWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnCommand(static_cast<int32_t>(a1));
            return 0;
        case kMsgScroll:
            return ScrollBy(static_cast<int32_t>(a1));
        case kMsgPageUp:
            // A page moves one row less than is visible, so one row stays in view as a landmark:
            // with 9 rows it moves 8.
            return ScrollBy(-(VisibleRows() - 1));
        case kMsgPageDown:
            return ScrollBy(VisibleRows() - 1);
        case kMsgRefill:
            Refill();
            return 0;
        case kMsgMenuChoice:
            OnMenuChoice(static_cast<int32_t>(a1));
            return 0;
        case kMsgShowMenu:
            ShowMenu();
            return 0;
        case kMsgUseSkill:
            // For this message a1 is a pointer to a CSkillInfo that the sender must keep alive
            // during the call.
            UseSkill(reinterpret_cast<const CSkillInfo*>(a1));
            return 0;
        default:
            return UIGuildWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIGuildSkillWnd::OnCommand(int32_t id) {
    if (id == kUseId) {
        const CSkillInfo skill = GetSkill(m_selected);
        // The message carries the address of this local copy, so nothing may hold on to it after
        // the call returns.
        if (m_selected != -1 && skill.m_level > 0)
            SendMsg(this, kMsgUseSkill, reinterpret_cast<intptr_t>(&skill));
    } else if (id == kCloseButtonId) {
        g_windowMgr.DeleteWindow(kGuildWindowId);
    } else if (id >= kFirstRaiseId && id < kFirstRaiseId + kRaiseButtonCount) {
        Raise(id - kFirstRaiseId);
    }
}

void UIGuildSkillWnd::Raise(int32_t row) {
    // The points are checked again at the click because they may have changed since UpdateButtons
    // last placed the buttons.
    if (GetClientState().m_guildSkillPoints <= 0) return;
    const CSkillInfo skill = GetVisibleSkill(row);
    if (skill.m_isValid != 0) SendToMode(kSkillTabModeMsgRaiseGuildSkill, skill.m_id);
}

void UIGuildSkillWnd::UseSkill(const CSkillInfo* skill) {
    // Other senders can reach this through kMsgUseSkill, so null and unlearned skills are turned
    // away here as well as in OnCommand.
    if (skill == nullptr || skill->m_level <= 0) return;
    SendToMode(kSkillTabModeMsgUseSkill, reinterpret_cast<intptr_t>(skill),
               GetClientState().GetSkillLevelById(skill->m_id));
}

intptr_t UIGuildSkillWnd::ScrollBy(int32_t delta) {
    const int32_t moved = m_rows.ScrollBy(delta, static_cast<int32_t>(m_skills.size()));
    if (moved != 0) {
        // The buttons stay with visible rows while the skills move past them, so each must be
        // judged again for its new skill. The return value is the distance really moved, which can
        // differ from the one asked for.
        UpdateButtons();
        Invalidate();
    }
    return moved;
}

void UIGuildSkillWnd::ShowMenu() {
    // m_menu is kept after the popup is filled, because the choice comes back as an index into it.
    // Any open popup is closed first, even when there turns out to be nothing to show.
    m_menu.clear();
    if (g_windowMgr.IsWindowOpen(kSkillTabMenuWnd)) g_windowMgr.DeleteWindow(kSkillTabMenuWnd);
    if (m_selected != -1 && GetSkill(m_selected).m_isValid != 0)
        m_menu.emplace_back(MsgStr(kSkillTabMsgDescribe), kSkillTabMenuCommandDescribe);
    if (m_menu.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(kSkillTabMenuWnd);
    if (menu == nullptr) return;
    for (const MenuEntry& entry : m_menu)
        menu->SendMsg(this, kSkillTabMenuMsgAddItem, reinterpret_cast<intptr_t>(entry.text.c_str()));
    menu->SendMsg(this, kSkillTabMenuMsgOwner, kWindowId);
    menu->SendMsg(this, kSkillTabMenuMsgFit);
    // The menu's size is read here, so the fit message has to come before. The position is one
    // pixel past the mouse, held on the screen: at mouse x 750, with a screen 800 wide and a menu
    // 100 wide, x becomes min(751, 700) = 700.
    const int32_t x = std::min(std::max(g_mouse.GetXPos() + 1, 1), g_windowMgr.m_screenWidth - menu->m_width);
    const int32_t y =
        std::min(std::max(g_mouse.GetYPos() + 1, 1), g_windowMgr.m_screenHeight - menu->m_height);
    menu->Move(x, y);
}

void UIGuildSkillWnd::OnMenuChoice(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(m_menu.size())) return;
    // The skill is looked up again from the current selection, since the list may have been
    // refilled while the menu was open.
    const CSkillInfo skill = GetSkill(m_selected);
    if (skill.m_isValid == 0 || m_menu[static_cast<size_t>(index)].command != kSkillTabMenuCommandDescribe)
        return;
    if (UIWindow* description = g_windowMgr.MakeWindow(kSkillTabSkillDescribeWnd))
        description->SendMsg(this, kSkillTabSkillDescribeMsgShow, skill.m_id);
}

// ---- Drawing ----

void UIGuildSkillWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    for (int32_t n = 0; n < VisibleRows(); ++n) {
        const int32_t index = FirstVisibleRow() + n;
        // The list can end before the page is full; the remaining rows stay empty.
        if (index >= static_cast<int32_t>(m_skills.size())) break;
        DrawRow(n, m_skills[static_cast<size_t>(index)], index == m_selected);
    }
    const std::string points = SkillTabLabelled("SkillPoint : ", GetClientState().m_guildSkillPoints);
    DrawTextAt(m_width - 100, m_height - 20, points.c_str(), 0, 0, kSkillTabFontHeight, kSkillTabBlack, 0, 0);
}

void UIGuildSkillWnd::DrawRow(int32_t row, const CSkillInfo& skill, bool selected) {
    const int32_t y = kRowPitch * row;
    if (selected) {
        // The tests go in order: level 0 gives column 10 whatever the cost, a learned skill
        // without SP cost gives 14, and a learned skill with a cost gives 6.
        const int32_t column = skill.m_level == 0 ? 10 : skill.m_spCost == 0 ? 14 : 6;
        FillBox(104, y + 43, 164, 28, GetColorChipGdi(column, 2));
    }
    char path[260];
    GetClientState().MakeItemBmpPath(skill.m_idName.c_str(), path, sizeof path);
    // The cast gives null when the resource is not a bitmap.
    DrawBitmap(44, y + 45, dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(path)), true);
    // A skill at level 0 shows only its icon and a grey name, without level or cost.
    if (skill.m_level > 0) {
        const bool nv = GetClientState().m_serviceType == kSkillTabServiceTypeNv;
        const std::string level = SkillTabLabelled(nv ? "Nv : " : "Lv : ", skill.m_level);
        DrawTextAt(113, y + 58, level.c_str(), 0, 0, kSkillTabFontHeight, kSkillTabBlack, 0, 0);
        const std::string cost = skill.m_type == 0 ? std::string(MsgStr(kSkillTabMsgPassive))
                                                   : SkillTabLabelled("Sp : ", skill.m_spCost);
        DrawTextAt(212, y + 58, cost.c_str(), 0, 0, kSkillTabFontHeight, kSkillTabBlack, 0, 0);
    }
    const std::string name = skill.GetSkillName();
    DrawTextAt(112, y + 46, name.c_str(), 0, 0, kSkillTabFontHeight,
               skill.m_level == 0 ? kSkillTabGrey : kSkillTabBlack, 0, 0);
}

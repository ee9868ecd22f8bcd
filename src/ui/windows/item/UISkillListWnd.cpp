/*
 * Shows the skills of a companion, a homun or a mercenary by m_kind, and lets the player raise,
 * use, drag and describe them and choose their cast level. Refresh copies the displayable skills
 * from the client state into m_skills, UpdateScroll then fits the first row, Layout puts the row
 * buttons beside their skills, and OnDraw paints from the same copy. Clicks, scrolling, resizing
 * and menu choices arrive through SendMsg, while raising and using are passed on to the current
 * game mode. Anything that changes the rows, the height or the first row has to run UpdateScroll
 * and then Layout, or buttons and drawn rows drift apart.
 */
#include "ui/windows/item/UISkillListWnd.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CLanguage.h"
#include "framework/CMouse.h"
#include "ui/UIGameModeLink.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/RowScrollFit.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"

// These four are static, so windows of both kinds share them and they outlive a closed window.
// They carry the mark of a recently changed list, which colours the title bar and restricts Raise.
int32_t UISkillListWnd::s_recentChange = 0;
uint8_t UISkillListWnd::s_lastSkillCount = 0;
uint32_t UISkillListWnd::s_lastChangeTime = 0;
int32_t UISkillListWnd::s_lastRaisedSkill = 0;

namespace {

constexpr int32_t kCompanionHomunTitle = 937;
constexpr int32_t kCompanionMercenaryTitle = 1262;
constexpr int32_t kCompanionPointsFormat = 284;
constexpr int32_t kCompanionPassive = 286;
constexpr int32_t kCompanionDescribeItem = 322;
constexpr int32_t kCompanionMenuWnd = 18;
constexpr int32_t kCompanionDescribeWnd = 46;
// Stored as the second half of an m_menuItems pair; OnMenuChoice compares it to find out what the
// chosen entry does.
constexpr int32_t kCompanionMenuKindDescribe = 3;
// Messages of the menu window: add an item, name the owner, show.
constexpr int32_t kMenuMsgAddItem = 31;
constexpr int32_t kMenuMsgOwner = 83;
constexpr int32_t kMenuMsgShow = 30;
constexpr int32_t kCompanionModeMsgRaise = 67;
constexpr int32_t kCompanionModeMsgUse = 113;
constexpr int32_t kCompanionDragSource = 8;
// Index into the client's m_characterOptions; ChangeCastLevel sets this entry for a homun.
constexpr size_t kOptionSaveHomunCastLevels = 8;
constexpr uint32_t kCompanionKey = 0xFFFF00FF;
constexpr uint32_t kCompanionWhite = 0xFFFFFF;
// The text colours hold red in the lowest byte, so red is 0x0000FF and not 0xFF0000.
constexpr uint32_t kCompanionBlack = 0x000000;
constexpr uint32_t kCompanionRed = 0x0000FF;
constexpr uint32_t kCompanionGrey = 0x787878;
constexpr uint32_t kBalloonColour = 0xFFFFFFFF;
constexpr PlacementRect kCompanionDefaultPlacement{360, 200, 280, 240};
constexpr int32_t kCompanionFontHeight = 12;
constexpr int kCompanionNvLanguage = 12;

uint32_t CompanionNow() { return platform::GetClock().TimeGetTime(); }

bool IsHomunSkillId(int32_t id) { return id >= 8000 && id <= 8044; }
// Both ranges include their ends; ids between them, such as 8300, do not count as mercenary
// skills.
bool IsMercenarySkillId(int32_t id) { return (id >= 8200 && id <= 8241) || (id >= 8400 && id <= 8457); }

}  // namespace

UISkillListWnd::UISkillListWnd(int32_t kind) : m_kind(kind) {}

UISkillListWnd::~UISkillListWnd() = default;

// Writes through the record handed over by kMsgPlacement; until one has arrived there is nowhere
// to save and the call does nothing.
void UISkillListWnd::SaveInfo() {
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}

// ---- The companion's values ----

const std::list<CSkillInfo>& UISkillListWnd::CompanionSkills() const {
    // A kind other than kHomunKind is treated as the mercenary, here and in the other value
    // helpers below. The reference is to the client state's own list, so Refresh works on a copy
    // of it.
    const CClientState& state = GetClientState();
    return m_kind == kHomunKind ? state.m_homunSkillList : state.m_mercenarySkillList;
}

int32_t UISkillListWnd::CompanionPoints() const {
    const CClientState& state = GetClientState();
    return m_kind == kHomunKind ? state.m_homunSkillPoints : state.m_mercenarySkillPoints;
}

// The stored cast level can lie outside 1 to the learned level; Refresh repairs it and DrawRow
// guards against it once more.
int32_t UISkillListWnd::CompanionCastLevel(int32_t skillId) const {
    const CClientState& state = GetClientState();
    return m_kind == kHomunKind ? state.GetHomunSkillLevel(skillId) : state.GetMercenarySkillLevel(skillId);
}

void UISkillListWnd::SetCompanionCastLevel(int32_t skillId, int32_t level) {
    CClientState& state = GetClientState();
    if (m_kind == kHomunKind) {
        state.SetHomunSkillLevel(skillId, level);
    } else {
        state.SetMercenarySkillLevel(skillId, level);
    }
}

// ---- Creation ----

void UISkillListWnd::OnCreate(int32_t w, int32_t h) {
    // The grip, scroll bar and buttons must all exist before the refresh at the end, because
    // UpdateScroll and Layout use them without a null test.
    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(16, 16);
    m_resizeGrip->SetDirection(UIResizer::kBottom);
    m_resizeGrip->SetBitmapName("유저인터페이스\\btn_resize.bmp");
    m_resizeGrip->SetColors(kCompanionKey, kCompanionKey);
    m_resizeGrip->Move(w - 15, h - 15);
    AddChild(m_resizeGrip);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, 14, UIScrollBar::kVertical, h - 38);
    AddChild(m_scrollBar);

    const auto makeButton = [this](const std::string& normal, const std::string& hover,
                                   const std::string& pressed, int32_t x, int32_t y, int32_t id) {
        // The bitmaps are set before Create because the button takes its size from the largest of
        // them.
        auto* button = new UIBitmapButton();
        button->SetBitmapName(normal.c_str(), UIButton::kStateNormal);
        button->SetBitmapName(hover.c_str(), UIButton::kStateHover);
        button->SetBitmapName(pressed.c_str(), UIButton::kStatePressed);
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->Move(x, y);
        button->m_id = id;
        AddChild(button);
        return button;
    };
    const std::string folder = "유저인터페이스\\";
    m_useButton = makeButton(folder + "btn_use.bmp", folder + "btn_use_a.bmp", folder + "btn_use_b.bmp",
                             w - 107, h - 24, kUseId);
    m_closeButton = makeButton(folder + "btn_close.bmp", folder + "btn_close_a.bmp",
                               folder + "btn_close_b.bmp", w - 61, h - 24, kCloseButtonId);
    m_columns = 1;
    // The title and the bottom line take 38 pixels and a row takes 32: a height of 240 gives 202 /
    // 32 = 6 full rows.
    m_visibleRows = (h - 38) / 32;
    MakeBaseButton();
    MakeCloseButton("Alt+S", 0);

    // The row buttons belong to places in the window, not to skills. Their ids count up from a
    // first id by row, and the handlers add m_firstRow to find the skill, so scrolling needs no
    // new buttons.
    for (int32_t i = 0; i < kRowButtonCount; ++i) {
        const auto at = static_cast<size_t>(i);
        m_raiseButtons[at] =
            makeButton(folder + "basic_interface\\skill_up_a.bmp", folder + "basic_interface\\skill_up_b.bmp",
                       folder + "basic_interface\\skill_up_c.bmp", 78, 21 + 32 * i, kFirstRaiseId + i);
        const std::string left = folder + "basic_interface\\arw_left.bmp";
        const std::string right = folder + "basic_interface\\arw_right.bmp";
        m_levelDownButtons[at] = makeButton(left, left, left, 112, 34 + 32 * i, kFirstLevelDownId + i);
        m_levelUpButtons[at] = makeButton(right, right, right, 192, 34 + 32 * i, kFirstLevelUpId + i);
    }
    // Fills the list and moves the buttons of empty rows out of view.
    SendMsg(this, kMsgRefresh);
}

// ---- Messages ----

void UISkillListWnd::ExpireRecentChange() {
    // No timer ends the mark: it goes with the first message or mouse hover after kRecentChangeMs.
    // A clock reading below the stored time, as after the 32-bit millisecond counter wraps, ends
    // it too, since the difference would mean nothing.
    if (s_recentChange == 0) return;
    const uint32_t now = CompanionNow();
    if (now < s_lastChangeTime || now - s_lastChangeTime > kRecentChangeMs) {
        s_recentChange = 0;
        Invalidate();
    }
}

intptr_t UISkillListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    // Runs before the dispatch so that Raise does not refuse a click because of a mark that has
    // already run out.
    ExpireRecentChange();
    switch (message) {
        case kWndMsgCommand:
            OnCommand(static_cast<int32_t>(a1));
            return 0;
        case kMsgScroll:
            return ScrollBy(static_cast<int32_t>(a1));
        case kMsgPageUp:
            // A page is one row less than what is visible, so one row stays in sight as a
            // reference: with 6 rows it moves 5.
            return ScrollBy(-(m_visibleRows - 1));
        case kMsgPageDown:
            return ScrollBy(m_visibleRows - 1);
        case kMsgResize:
            if (a1 == UIResizer::kBottom) ResizeTo(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgPlacement:
            OnPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgMenuChoice:
            OnMenuChoice(static_cast<int32_t>(a1));
            return 0;
        case kMsgShowMenu:
            ShowMenu();
            return 0;
        case kMsgUseSkill:
            // The argument is a pointer to a skill record; the senders in this class pass the
            // address of a local copy, so it must not be kept after the call.
            UseSkill(reinterpret_cast<const CSkillInfo*>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UISkillListWnd::OnCommand(int32_t id) {
    if (id == kUseId) {
        if (m_hoverIndex == -1) return;
        // A copy, so the pointer sent below stays good for the whole call even if the list is
        // rebuilt meanwhile. Skills that are not learned or cost no SP cannot be used from here.
        const CSkillInfo skill = GetSkillByIndex(m_hoverIndex);
        if (skill.m_isValid != 0 && skill.m_level != 0 && skill.m_spCost != 0)
            SendMsg(this, kMsgUseSkill, reinterpret_cast<intptr_t>(&skill));
    } else if (id == kCloseButtonId) {
        g_windowMgr.DeleteWindow(WindowId());
    } else if (id >= kFirstRaiseId && id < kFirstRaiseId + kRowButtonCount) {
        // The raise and arrow ids are tested as ranges. The arrow range covers both groups, and
        // ChangeCastLevel tells them apart at kFirstLevelUpId, so the down ids have to stay below
        // the up ids.
        Raise(id);
    } else if (id >= kFirstLevelDownId && id < kFirstLevelUpId + kRowButtonCount) {
        ChangeCastLevel(id);
    }
}

void UISkillListWnd::Refresh() {
    m_skills.clear();
    for (const CSkillInfo& skill : CompanionSkills()) {
        // A skill with no level is listed only while it can be raised.
        if (skill.m_isValid == 0 || (skill.m_upgradable == 0 && skill.m_level == 0)) continue;
        m_skills.push_back(skill);
        if (skill.m_level == 0 || !IsLevelUseSkillById(skill.m_id)) continue;
        const int32_t cast = CompanionCastLevel(skill.m_id);
        // Brings a stored cast level outside 1 to the learned level up or down to the learned
        // level: with 5 learned, a stored 0 or 7 becomes 5.
        if (cast < 1 || cast > skill.m_level) SetCompanionCastLevel(skill.m_id, skill.m_level);
    }
    const auto count = static_cast<uint8_t>(m_skills.size());
    if (count != s_lastSkillCount) {
        s_lastSkillCount = count;
        // The first change seen just records its time; later ones set the mark. Without this test
        // the first filling of the list would count as a recent change.
        if (s_lastChangeTime != 0) s_recentChange = 1;
        s_lastChangeTime = CompanionNow();
    }
    Invalidate();
    // Must come before Layout, which reads the first row that this may correct when the list has
    // become shorter.
    UpdateScroll();
    Layout();
}

// A change in the number of skills can put another skill under the same button, so during the mark
// a click is accepted just for the skill raised last. Outside it, any skill may be raised and
// becomes the remembered one.
void UISkillListWnd::Raise(int32_t id) {
    if (CompanionPoints() <= 0) return;
    // Button row plus first row: the third button (offset 2) with m_firstRow at 3 means position
    // 5.
    const CSkillInfo skill = GetSkillByIndex(m_firstRow + (id - kFirstRaiseId));
    CMode* mode = g_modeHost.GetCurrentMode();
    if (s_recentChange == 0) {
        s_lastRaisedSkill = skill.m_id;
    } else if (skill.m_id != s_lastRaisedSkill) {
        return;
    }
    // This is a request to the game mode; level and points stay as they are here, and the list
    // shows new values after the next refresh.
    if (skill.m_isValid != 0 && mode != nullptr) mode->SendMsg(kCompanionModeMsgRaise, skill.m_id, 0, 0);
}

void UISkillListWnd::ChangeCastLevel(int32_t id) {
    const bool lower = id < kFirstLevelUpId;
    const int32_t row = lower ? id - kFirstLevelDownId : id - kFirstLevelUpId;
    const CSkillInfo skill = GetSkillByIndex(m_firstRow + row);
    if (skill.m_isValid == 0) return;
    const int32_t cast = CompanionCastLevel(skill.m_id);
    // Lowering stops at 1 and raising stops at the learned level: with 5 learned, 3 goes down to
    // 2, 1 stays 1, and 5 goes to 6 and is cut back to 5. A negative stored level starts again at
    // 1.
    int32_t level = 1;
    if (lower) {
        level = cast >= 2 ? cast - 1 : 1;
    } else {
        level = cast < 0 ? 1 : cast + 1;
    }
    level = std::min(level, skill.m_level);
    if (m_kind == kHomunKind) GetClientState().m_characterOptions[kOptionSaveHomunCastLevels] = 1;
    SetCompanionCastLevel(skill.m_id, level);
    // A redraw is enough, as the arrows stay in place whatever the cast level is.
    Invalidate();
}

void UISkillListWnd::OnPlacement(WindowPlacement* placement) {
    m_placement = placement;
    if (m_placement == nullptr) return;
    // An invalid record is filled with the defaults, so the record itself becomes valid and not
    // just the window.
    if (!m_placement->IsValid()) m_placement->SetRect(kCompanionDefaultPlacement);
    // The move comes first because ResizeTo ends by recording the window's rectangle, which must
    // already have the right corner.
    Move(m_placement->x, m_placement->y);
    SendMsg(this, kMsgResize, UIResizer::kBottom, m_placement->w, m_placement->h);
}

void UISkillListWnd::ResizeTo(int32_t width, int32_t height) {
    // The width becomes 248, 280 or 312. Division truncates toward zero, so 249 to 311 all give
    // 280, while 232 gives 280 - 32 = 248.
    width = std::clamp(width, 232, 320);
    width = 280 + 32 * ((width - 280) / 32);
    // Heights go in whole rows from 120 to 280; the default of 240 becomes 120 + 32 * 3 = 216,
    // which shows 5 rows.
    height = std::max(std::min(height, 288), 120);
    height = 120 + 32 * ((height - 120) / 32);
    if (width != m_width || height != m_height) {
        Resize(width, height);
        m_columns = 1;
        m_visibleRows = (height - 38) / 32;
        m_resizeGrip->Move(width - 15, height - 15);
        m_useButton->Move(width - 107, height - 24);
        m_closeButton->Move(width - 61, height - 24);
        m_scrollBar->Move(width - 15, 14);
        m_scrollBar->Resize(m_scrollBar->m_width, height - 38);
        UpdateScroll();
        Layout();
    }
    // Done even when the size did not change, so a pure move by OnPlacement is recorded as well.
    g_windowMgr.RecordWindowRect(this);
}

intptr_t UISkillListWnd::ScrollBy(int32_t delta) {
    const int32_t before = m_firstRow;
    // The sum may run past either end of the list; UpdateScroll replaces it with the fitted row.
    // The answer is therefore the distance really moved, which can differ from delta.
    m_firstRow += delta;
    if (m_firstRow != before) {
        UpdateScroll();
        Layout();
        Invalidate();
    }
    return m_firstRow - before;
}

void UISkillListWnd::ShowMenu() {
    m_menuItems.clear();
    // An open menu is closed first so that the new one starts without the old entries.
    if (g_windowMgr.IsWindowOpen(kCompanionMenuWnd)) g_windowMgr.DeleteWindow(kCompanionMenuWnd);
    if (m_hoverIndex != -1 && GetSkillByIndex(m_hoverIndex).m_isValid != 0)
        m_menuItems.emplace_back(MsgStr(kCompanionDescribeItem), kCompanionMenuKindDescribe);
    if (m_menuItems.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(kCompanionMenuWnd);
    if (menu == nullptr) return;
    // Entries go in the order of m_menuItems because the menu answers with an index that
    // OnMenuChoice looks up in that same vector.
    for (const auto& [text, kind] : m_menuItems)
        menu->SendMsg(this, kMenuMsgAddItem, reinterpret_cast<intptr_t>(text.c_str()));
    menu->SendMsg(this, kMenuMsgOwner, WindowId());
    menu->SendMsg(this, kMenuMsgShow, 0);
    // Keeps the menu on the screen: on a width of 800 with a menu of 120, a cursor at 750 gives
    // 680. The inner max keeps the upper bound from falling below 1, which std::clamp does not
    // allow, when the menu is wider than the screen.
    const int32_t x =
        std::clamp(g_mouse.GetXPos() + 1, 1, std::max(1, g_windowMgr.m_screenWidth - menu->m_width));
    const int32_t y =
        std::clamp(g_mouse.GetYPos() + 1, 1, std::max(1, g_windowMgr.m_screenHeight - menu->m_height));
    menu->Move(x, y);
}

void UISkillListWnd::OnMenuChoice(int32_t index) {
    // The selection and the index are checked again, since the list or the selected row may have
    // changed while the menu was open.
    if (m_hoverIndex == -1 || index < 0 || index >= static_cast<int32_t>(m_menuItems.size())) return;
    const CSkillInfo skill = GetSkillByIndex(m_hoverIndex);
    if (skill.m_isValid == 0 || m_menuItems[static_cast<size_t>(index)].second != kCompanionMenuKindDescribe)
        return;
    if (UIWindow* description = g_windowMgr.MakeWindow(kCompanionDescribeWnd))
        description->SendMsg(this, 61, skill.m_id);
}

// Tests the level but not the SP cost, which the click and button paths check before they send.
// The skill's chosen cast level goes along as a separate argument.
void UISkillListWnd::UseSkill(const CSkillInfo* skill) {
    if (skill == nullptr || skill->m_level == 0) return;
    if (CMode* mode = g_modeHost.GetCurrentMode())
        mode->SendMsg(kCompanionModeMsgUse, reinterpret_cast<intptr_t>(skill),
                      CompanionCastLevel(skill->m_id), 0);
}

// ---- Rows and layout ----

int32_t UISkillListWnd::IndexAt(int32_t x, int32_t y) const {
    // Rows start at y = 17 and have no right limit. For y = 85 and m_firstRow 2 the row is 68 / 32
    // = 2 and the position 4. A place below the last skill gives -1.
    if (x < 40 || y <= 16 || y >= 17 + 32 * m_visibleRows) return -1;
    const int32_t position = m_columns * m_firstRow + (y - 17) / 32 * m_columns;
    return position < static_cast<int32_t>(m_skills.size()) ? position : -1;
}

CSkillInfo UISkillListWnd::SkillAtPoint(int32_t x, int32_t y) const {
    // Limits the hit to the 32-pixel icon cell, so a drag starts from the icon while a click
    // anywhere on the row selects it.
    if (x < 40 || x > 71) return CSkillInfo();
    return GetSkillByIndex(IndexAt(x, y));
}

CSkillInfo UISkillListWnd::GetSkillByIndex(int32_t position) const {
    // A position out of range, -1 included, gives a default record; callers recognise it by
    // m_isValid being 0 and need no range test of their own.
    if (position < 0 || position >= static_cast<int32_t>(m_skills.size())) return CSkillInfo();
    return *std::next(m_skills.begin(), position);
}

void UISkillListWnd::UpdateScroll() {
    const int32_t count = static_cast<int32_t>(m_skills.size());
    // Rounds up, so a partly filled last row counts as a row.
    const int32_t rows = (count + m_columns - 1) / m_columns;
    const RowScrollFit fit = FitScrollBarToRows(*m_scrollBar, rows, m_visibleRows, m_firstRow);
    m_firstRow = fit.firstRow;
    // OnWheel reads this flag and ignores the wheel when everything fits.
    m_scrollActive = fit.scrollable ? 1 : 0;
}

void UISkillListWnd::Layout() {
    const int32_t count = static_cast<int32_t>(m_skills.size());
    for (int32_t i = 0; i < kRowButtonCount; ++i) {
        const auto at = static_cast<size_t>(i);
        const int32_t y = 34 + 32 * i;
        // Visibility depends on the row being inside the window and holding a skill. Buttons
        // without a use are parked at x = -200 instead of being hidden, so each pass has to place
        // all of them.
        const CSkillInfo skill = GetRowSkill(i);
        const bool shown = i < m_visibleRows && m_firstRow + i < count && skill.m_isValid != 0;
        // The raise button also depends on the remaining points, so a change of points takes
        // effect on it when Layout next runs.
        if (shown && CompanionPoints() > 0 && skill.m_upgradable != 0) {
            m_raiseButtons[at]->Move(78, y - 13);
        } else {
            m_raiseButtons[at]->Move(-200, y - 17);
        }
        if (shown && skill.m_level != 0 && IsLevelUseSkillById(skill.m_id)) {
            m_levelDownButtons[at]->Move(112, y);
            m_levelUpButtons[at]->Move(192, y);
        } else {
            m_levelDownButtons[at]->Move(-200, y);
            m_levelUpButtons[at]->Move(-200, y);
        }
    }
}

// ---- Mouse ----

void UISkillListWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t index = IndexAt(x, y);
    // m_hoverIndex is the row last pressed with either button, or -1, and not the row under the
    // pointer: OnMouseHover leaves it alone. Pressing an empty place clears it.
    if (index != m_hoverIndex) {
        m_hoverIndex = index;
        Invalidate();
    }
    const CSkillInfo skill = SkillAtPoint(x, y);
    auto* game = GetGameModeLink();
    // Unlearned and passive skills (m_type 0) can be selected but not dragged.
    if (skill.m_isValid == 0 || skill.m_level == 0 || skill.m_type == 0 || game == nullptr) return;
    const CClientState& state = GetClientState();
    // The level is picked by the range of the skill's id and not by m_kind; an id in no companion
    // range keeps the general skill level.
    int32_t castLevel = state.GetSkillLevelById(skill.m_id);
    if (IsHomunSkillId(skill.m_id)) castLevel = state.GetHomunSkillLevel(skill.m_id);
    if (IsMercenarySkillId(skill.m_id)) castLevel = state.GetMercenarySkillLevel(skill.m_id);
    game->BeginSkillDrag(kCompanionDragSource, skill.m_id, skill.m_idName, castLevel, -1);
}

void UISkillListWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Uses the row selected by the first press of the double click, not the coordinates of the
    // second.
    if (m_hoverIndex == -1) return;
    const CSkillInfo skill = GetSkillByIndex(m_hoverIndex);
    if (skill.m_isValid != 0 && skill.m_level != 0 && skill.m_spCost != 0)
        SendMsg(this, kMsgUseSkill, reinterpret_cast<intptr_t>(&skill));
}

// Selects the row on the press so that the menu opened on the release refers to it; no drag starts
// here.
void UISkillListWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t index = IndexAt(x, y);
    if (index == m_hoverIndex) return;
    m_hoverIndex = index;
    Invalidate();
}

void UISkillListWnd::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) { SendMsg(this, kMsgShowMenu); }

void UISkillListWnd::OnMouseHover(int32_t x, int32_t y) {
    ExpireRecentChange();
    const int32_t index = IndexAt(x, y);
    if (index == -1 || x <= 112) return;
    const std::string name = GetSkillByIndex(index).GetSkillName();
    // The limit equals the one DrawRow cuts names to, so the balloon appears just for names shown
    // shortened: at a width of 280, those over 148 pixels.
    if (name.empty() || GetTextWidth(name.c_str(), 0, 0, kCompanionFontHeight, 0, 0) <= m_width - 132) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = 104;
    // The balloon's place is worked out in window coordinates and then turned into screen
    // coordinates in place.
    int32_t screenY = 17 + 32 * (index - m_firstRow);
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(name.c_str(), screenX, screenY, kBalloonColour, 0);
}

void UISkillListWnd::OnWheel(int32_t delta) {
    if (m_scrollActive == 0) return;
    // Three rows a notch, or one less than the visible rows in a small window so that one row
    // stays in sight. A negative delta scrolls down.
    const int32_t rows = m_visibleRows <= 3 ? m_visibleRows - 1 : 3;
    SendMsg(m_scrollBar, kMsgScroll, delta < 0 ? rows : -rows);
}

// ---- Drawing ----

void UISkillListWnd::OnDraw() {
    const bool marked = s_recentChange != 0;
    const CBitmapRes* left = LoadUIBitmap(marked ? "유저인터페이스\\basic_interface\\titlebar_left2.bmp"
                                                 : "유저인터페이스\\basic_interface\\titlebar_left.bmp");
    const CBitmapRes* right = LoadUIBitmap(marked ? "유저인터페이스\\basic_interface\\titlebar_right2.bmp"
                                                  : "유저인터페이스\\basic_interface\\titlebar_right.bmp");
    const CBitmapRes* middle = LoadUIBitmap(marked ? "유저인터페이스\\basic_interface\\titlebar_mid2.bmp"
                                                   : "유저인터페이스\\basic_interface\\titlebar_mid.bmp");
    ClearDC(kCompanionKey);
    DrawBitmap(0, 0, left, false);
    if (right != nullptr) DrawBitmap(m_width - right->GetWidth(), 0, right, false);
    // The number of 12-pixel tiles is rounded up to leave no gap: at a width of 280, 256 pixels
    // need 22.
    for (int32_t k = 0; k < (m_width - 24 + 11) / 12; ++k) DrawBitmap(12 + 12 * k, 0, middle, false);
    // At this height the window is nothing but its title bar.
    if (m_height == 17) return;

    const CBitmapRes* sideLeft = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    const CBitmapRes* sideRight = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    for (int32_t k = 0; k < (m_height - 38 + 7) / 8; ++k) {
        DrawBitmap(0, 17 + 8 * k, sideLeft, false);
        if (sideRight != nullptr) DrawBitmap(m_width - sideRight->GetWidth(), 17 + 8 * k, sideRight, false);
    }
    const uint32_t chip = GetColorChipGdi(2, 2);
    const int32_t rows = (m_height - 38) / 32;
    FillBox(20, 17, (m_width - 60) % 32, m_height - 38, chip);
    // Fills the strip below the last full row: at a height of 216, 178 % 32 = 18 pixels.
    FillBox(20, 17 + 32 * rows, m_width - 24, (m_height - 38) % 32, chip);
    DrawButtonBar(2, 0, 1);
    for (int32_t r = 0; r < rows; ++r) DrawItemWinMid(40, 17 + 32 * r);
    // Covers the row background right of the icon cell, so it has to follow DrawItemWinMid; drawn
    // earlier it would be painted over.
    FillBox(72, 17, 32 * ((m_width - 40) / 32) - 32, 32 * rows, chip);

    const char* title = MsgStr(m_kind == kHomunKind ? kCompanionHomunTitle : kCompanionMercenaryTitle);
    // The white copy, one pixel right and down, must come first so that the black text lies on top
    // of it.
    DrawTextAt(17, 4, title, 0, 0, kCompanionFontHeight, kCompanionWhite, 0, 0);
    DrawTextAt(16, 3, title, 0, 0, kCompanionFontHeight, kCompanionBlack, 0, 0);
    if (m_kind == kHomunKind) {
        std::string points;
        CheckedFormat(points, MsgStr(kCompanionPointsFormat), {GetClientState().m_homunSkillPoints});
        DrawTextAt(16, m_height - 20, points.c_str(), 0, 0, kCompanionFontHeight, kCompanionBlack, 0, 0);
    }

    const int32_t first = m_firstRow * m_columns;
    const int32_t count = static_cast<int32_t>(m_skills.size());
    // Stops at the end of the list when there are fewer skills than rows.
    for (int32_t row = 0; row < m_visibleRows * m_columns && first + row < count; ++row)
        DrawRow(*std::next(m_skills.begin(), first + row), first + row, row);
}

int32_t UISkillListWnd::HoverChipColumn(const CSkillInfo& skill) {
    // The test for an unlearned skill comes first, since such a skill may have no cost either. The
    // last colour is left for skills that the use button accepts.
    if (skill.m_level == 0) return 10;
    if (skill.m_spCost == 0) return 14;
    return 6;
}

void UISkillListWnd::DrawRow(const CSkillInfo& skill, int32_t position, int32_t row) {
    const int32_t y = 32 * row;
    if (position == m_hoverIndex) FillBox(104, y + 19, 164, 28, GetColorChipGdi(HoverChipColumn(skill), 2));
    char path[260];
    GetClientState().MakeItemBmpPath(skill.m_idName.c_str(), path, sizeof path);
    DrawBitmap(44, y + 21, dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(path)), true);

    if (skill.m_level != 0) {
        const char* label = GetLanguageSettings().languageKind == kCompanionNvLanguage ? "Nv :" : "Lv :";
        const bool levelUse = IsLevelUseSkillById(skill.m_id);
        const int32_t stored = CompanionCastLevel(skill.m_id);
        std::string text;
        if (levelUse) {
            // Repeats the rule of Refresh for display alone: a stored level out of range counts as
            // the learned level. A lower choice, such as 3 of 5, is drawn in red.
            const int32_t cast = stored < 1 || stored > skill.m_level ? skill.m_level : stored;
            DrawTextAt(124, y + 34, label, 0, 0, kCompanionFontHeight, kCompanionBlack, 0, 0);
            CheckedFormat(text, "%2d", {cast});
            DrawTextAt(149, y + 34, text.c_str(), 0, 0, kCompanionFontHeight,
                       cast != skill.m_level ? kCompanionRed : kCompanionBlack, 0, 0);
            CheckedFormat(text, "/ %2d", {skill.m_level});
            DrawTextAt(168, y + 34, text.c_str(), 0, 0, kCompanionFontHeight, kCompanionBlack, 0, 0);
        } else {
            CheckedFormat(text, (std::string(label) + " %d").c_str(), {skill.m_level});
            DrawTextAt(113, y + 34, text.c_str(), 0, 0, kCompanionFontHeight, kCompanionBlack, 0, 0);
        }
        if (skill.m_type == 0) {
            text = MsgStr(kCompanionPassive);
        } else {
            int32_t amount = skill.m_spCost;
            // The cost follows the chosen cast level; an amount of 0 for that level keeps the
            // skill's general cost.
            if (levelUse && stored <= skill.m_level) {
                const int32_t castAmount = skill.GetLevelUseSpAmount(stored);
                if (castAmount != 0) amount = castAmount;
            }
            CheckedFormat(text, "Sp : %d", {amount});
        }
        DrawTextAt(212, y + 34, text.c_str(), 0, 0, kCompanionFontHeight, kCompanionBlack, 0, 0);
    }
    const std::string name = skill.GetSkillName();
    // The right edge of the name moves with the window's width; OnMouseHover must keep the same
    // limit and font height.
    const std::string shown = CutTextWithEllipsis(name.c_str(), m_width - 132, 0, kCompanionFontHeight, 0);
    DrawTextAt(112, y + 22, shown.c_str(), 0, 0, kCompanionFontHeight,
               skill.m_level == 0 ? kCompanionGrey : kCompanionBlack, 0, 0);
}

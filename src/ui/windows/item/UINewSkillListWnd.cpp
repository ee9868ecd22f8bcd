/*
 * Shows the player's skills in tabs, either as a grid placed by each skill's m_layout1 or as a
 * simple list in list order, and lets him plan skill raises before they are sent. A refresh copies
 * the bundle's lists into m_tabLists, then fits the scroll bar, then places the buttons; that
 * order matters because each step reads what the one before it set. Grid raises collect in m_plan,
 * simple-list raises change the copied lists, and ApplyPlan turns either into mode messages. Mouse
 * handlers share m_hoverIndex, whose hovered skill also decides the prerequisite list that grid
 * planning walks.
 */
#include "ui/windows/item/UINewSkillListWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/JobAlternatives.h"
#include "ui/UIGameModeLink.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/RowScrollFit.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

// Message-table texts.
constexpr int32_t kMsgExtraTabName = 1093;
constexpr int32_t kMsgDescribeLabel = 1376;
constexpr int32_t kMsgApplyQuestion = 1377;
constexpr int32_t kMsgNotLearnable = 3531;

constexpr int32_t kSkillApplyBoxKind = 2;
// AskApply goes on with this answer alone; whatever else the box returns leaves the plan pending.
constexpr int32_t kSkillApplyYes = 172;
constexpr uint32_t kChatRed = 0x0000FF;
constexpr uint32_t kPrerequisiteTabColour = 0xE1E7FC;
constexpr uint32_t kGripColour = 0xFFFF00FF;
// The placement a record falls back to when it does not fit the screen.
constexpr PlacementRect kSkillWndDefaultPlacement{360, 200, 280, 240};
// Controls out of sight.
constexpr int32_t kHiddenButtonPos = -200;
constexpr int32_t kHiddenGripPos = -100;
// The skill whose double click counts character option 4 up instead of
// sending the pending state request.
constexpr int32_t kCountedSkill = 2036;
// This and the next two are indexes into the client state's m_characterOptions.
constexpr size_t kOptionUseCount = 4;
constexpr size_t kOptionNoDoubleClick = 5;
constexpr size_t kOptionSaveCastLevels = 7;
// Simple-list heights run from 400 down in steps of one row.
constexpr int32_t kSimpleRowHeight = 32;

// The job tab a prerequisite lies on, by its skill id.
int32_t PrerequisiteTab(int32_t skillId) {
    // The ranges include both ends and are tested in order, with tab 1 as the fallback: skill 54
    // gives tab 0, 2005 gives tab 2, and 55 falls through to tab 1.
    const auto in = [skillId](int32_t low, int32_t high) { return skillId >= low && skillId <= high; };
    if (in(1, 54) || in(142, 157) || in(411, 444) || in(500, 544)) return 0;
    if (in(2000, 2532)) return 2;
    return 1;
}

const CSkillInfoList& EmptySkillList() {
    // The list is static because GetTabList returns a reference, which must outlive the call.
    static const CSkillInfoList empty;
    return empty;
}

CPlayerSkillBundle& SkillBundle() { return GetClientState().m_skillBundle; }

CSkillInfo BlankSkill() { return CSkillInfo(); }

// Three tab names of a tab key from the data scripts; missing names stay empty.
std::array<std::string, 3> SkillTabNames(int32_t key) {
    std::array<std::string, 3> names;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return names;
    const char* first = nullptr;
    const char* second = nullptr;
    const char* third = nullptr;
    // A failed call leaves all three names empty rather than some of them, and BuildTabs then uses
    // the names of key 0.
    if (!lua->CallFunc("JobSkillTab_GetTabName", "d>sss", key, &first, &second, &third)) return names;
    const char* texts[3] = {first, second, third};
    for (size_t i = 0; i < names.size(); ++i) {
        if (texts[i] != nullptr) names[i] = texts[i];
    }
    return names;
}

uint32_t SkillWndNow() { return platform::GetClock().TimeGetTime(); }

}  // namespace

UINewSkillListWnd::UINewSkillListWnd() : m_animStart(SkillWndNow()) {}

UINewSkillListWnd::~UINewSkillListWnd() = default;

// A job shares its tab names with the job it is a form of.
int32_t UINewSkillListWnd::TabKeyOfJob(int32_t job) { return NormalizeJobId(job); }

// The layout choice lives in the client state and is read anew on each call, so flipping the
// option changes every branch at once. The window has to be resized and laid out after a flip, as
// SwitchLayout does.
bool UINewSkillListWnd::IsSimpleList() const { return GetClientState().m_isSimpleSkillWnd != 0; }

int32_t UINewSkillListWnd::TabCount() const { return m_tabCtrl != nullptr ? m_tabCtrl->GetTabCount() : 0; }

void UINewSkillListWnd::SaveInfo() {
    // No placement record exists for the window until kMsgPlacement has delivered one, so an
    // earlier save does nothing.
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

// ---- Creation ----

void UINewSkillListWnd::OnProcess() {
    if (FigureMovedOn()) Invalidate();
}

// All controls must exist before the refresh at the end, because UpdateScroll and Layout use the
// scroll bar, grip, check box and buttons without testing them for null. The positions given here
// to the buttons are provisional, since that refresh moves them.
void UINewSkillListWnd::OnCreate(int32_t w, int32_t h) {
    m_tabCtrl = new UITabControl();
    UITabControl::Style style;
    style.orientation = UITabControl::kVerticalLeft;
    style.thickness = 17;
    style.margin = 15;
    m_tabCtrl->Create(style);
    m_tabCtrl->Move(0, 6);
    AddChild(m_tabCtrl);

    m_baseButton = MakeBaseButton();
    m_baseButton->Move(22, 5);
    m_miniButton = MakeMiniButton("", 0);
    m_miniButton->Move(w - 30, 5);
    m_closeButton = MakeCloseButton("Alt+S", 0);
    m_closeButton->Move(w - 16, 5);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, 20, UIScrollBar::kVertical, h - m_topMargin - m_bottomMargin);
    AddChild(m_scrollBar);

    // The bitmaps are set before Create because the button takes its size from the largest of
    // them. The id is what OnCommand later tells the buttons apart by.
    const auto makeButton = [this](const char* normal, const char* hover, const char* pressed, int32_t x,
                                   int32_t y, int32_t id) {
        auto* button = new UIBitmapButton();
        button->SetBitmapName(normal, UIButton::kStateNormal);
        button->SetBitmapName(hover, UIButton::kStateHover);
        button->SetBitmapName(pressed, UIButton::kStatePressed);
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->Move(x, y);
        button->m_id = id;
        AddChild(button);
        return button;
    };
    for (int32_t i = 0; i < kRaiseButtonCount; ++i) {
        m_raiseButtons[static_cast<size_t>(i)] =
            makeButton("유저인터페이스\\basic_interface\\skill_up_a.bmp",
                       "유저인터페이스\\basic_interface\\skill_up_b.bmp",
                       "유저인터페이스\\basic_interface\\skill_up_c.bmp", 78, 21 + 32 * i, kFirstRaiseId + i);
    }
    for (int32_t i = 0; i < kArrowButtonCount; ++i) {
        constexpr const char* kLeft = "유저인터페이스\\basic_interface\\arw_left.bmp";
        constexpr const char* kRight = "유저인터페이스\\basic_interface\\arw_right.bmp";
        // Lower arrows use the bare ids 0, 1, 2 and so on, while raise arrows start at
        // kLevelUpFirstId. ChangeCastLevel relies on this numbering to get the row or cell back
        // from the id.
        m_levelDownButtons[static_cast<size_t>(i)] = makeButton(kLeft, kLeft, kLeft, 106, 34 + 32 * i, i);
        m_levelUpButtons[static_cast<size_t>(i)] =
            makeButton(kRight, kRight, kRight, 198, 34 + 32 * i, kLevelUpFirstId + i);
    }
    m_applyButton = makeButton("유저인터페이스\\btn_apply.bmp", "유저인터페이스\\btn_apply_a.bmp",
                               "유저인터페이스\\btn_apply_b.bmp", w - 100, h - 27, kApplyId);
    m_applyButton->m_disabled = true;
    m_resetButton = makeButton("유저인터페이스\\btn_reset.bmp", "유저인터페이스\\btn_reset_a.bmp",
                               "유저인터페이스\\btn_reset_b.bmp", w - 50, h - 27, kResetId);
    m_resetButton->m_disabled = true;

    m_describeCheck = new UICheckBox();
    m_describeCheck->SetBitmapsAndLabel("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                        MsgStr(kMsgDescribeLabel));
    m_describeCheck->Create(95, 12);
    m_describeCheck->Move(w - 130, 5);
    m_describeCheck->m_id = kDescribeCheckId;
    // The box takes its starting state from the client state's option. Later clicks flip that
    // option in OnCommand without reading the box back, so the two must start out equal.
    m_describeCheck->SetCheckSilent(GetClientState().m_bShowSkillDescript != 0 ? 1 : 0);
    AddChild(m_describeCheck);

    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(16, 16);
    m_resizeGrip->SetDirection(UIResizer::kBottom);
    m_resizeGrip->SetBitmapName("유저인터페이스\\btn_resize.bmp");
    m_resizeGrip->SetColors(kGripColour, kGripColour);
    m_resizeGrip->Move(w - 15, h - 15);
    AddChild(m_resizeGrip);

    BuildTabs();
    MarkExtraTabNew();
    SendMsg(this, kMsgRefresh);
}

// Adds a tab for each job tab that holds skills and, on the first build, the extra tab behind
// them. The loop starts at the number of tabs already there, so a strip that is already full gains
// nothing on a job change. A name missing for the job falls back to the one of key 0, and the last
// skill tab added becomes the current one.
void UINewSkillListWnd::BuildTabs() {
    const int32_t existing = TabCount();
    const std::array<std::string, 3> defaults = SkillTabNames(0);
    CClientState& state = GetClientState();
    const std::array<std::string, 3> names = SkillTabNames(TabKeyOfJob(state.GetUnmountedJob(state.m_job)));
    for (int32_t i = existing; i <= 2; ++i) {
        if (SkillBundle().GetTabSkillCount(i) < 1) continue;
        const std::string& name = names[static_cast<size_t>(i)];
        m_tabCtrl->AddTab(name.empty() ? defaults[static_cast<size_t>(i)].c_str() : name.c_str());
        m_currentTab = i;
    }
    if (existing == 0) m_tabCtrl->AddTab(MsgStr(kMsgExtraTabName));
    m_tabCtrl->FitSize();
    m_tabCtrl->m_selectedTab = m_currentTab;
    m_tabCtrl->Invalidate();
}

// The extra tab sits last, hence the count minus one. Its mark stays on while m_extraOrder has
// entries; SelectTab empties that list when the player opens the tab.
void UINewSkillListWnd::MarkExtraTabNew() {
    m_tabCtrl->SetNewMark(TabCount() - 1, !SkillBundle().m_extraOrder.empty());
    m_tabCtrl->Invalidate();
}

// ---- Messages ----

intptr_t UINewSkillListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnCommand(static_cast<int32_t>(a1));
            return 0;
        case kMsgScroll:
            return ScrollBy(static_cast<int32_t>(a1));
        case kMsgPageUp:
            // A page is one row less than what is visible, so one row of the old page stays in
            // view: with 4 visible rows the list moves by 3.
            return ScrollBy(-(m_visibleRows - 1));
        case kMsgPageDown:
            return ScrollBy(m_visibleRows - 1);
        case kMsgResize:
            if (a1 == UIResizer::kBottom) ResizeTo(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgTabSelected:
            SelectTab(static_cast<int32_t>(a1));
            return 0;
        case kMsgRefresh:
            // ResetPlan comes first because the row count in UpdateScroll is taken from the lists
            // it copies, and Layout in turn needs the first row that UpdateScroll settles.
            ResetPlan();
            SkillBundle().NumberExtraSkills();
            UpdateScroll();
            Layout();
            Invalidate();
            return 0;
        case kMsgPlacement:
            OnPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgUseSkill:
            UseSkill(reinterpret_cast<const CSkillInfo*>(a1));
            return 0;
        case kMsgJobChanged:
            BuildTabs();
            return 0;
        case kMsgExtraSkillsChanged:
            // While the extra tab is open the player already sees its skills, so no mark is set.
            if (!IsExtraTab(m_currentTab)) MarkExtraTabNew();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// The pointer is kept, and SaveInfo, SwitchLayout and ResizeTo work through it later, so the
// record must live as long as the window uses it. The saved height counts for the simple list; the
// grid has a fixed size.
void UINewSkillListWnd::OnPlacement(WindowPlacement* placement) {
    m_placement = placement;
    if (m_placement == nullptr) return;
    if (!m_placement->IsValid()) m_placement->SetRect(kSkillWndDefaultPlacement);
    if (IsSimpleList()) {
        SendMsg(this, kMsgResize, UIResizer::kBottom, kSimpleWidth, m_placement->h);
    } else {
        SendMsg(this, kMsgResize, UIResizer::kBottom, kWidth, kHeight);
    }
}

void UINewSkillListWnd::OnCommand(int32_t id) {
    // The raise buttons are filtered out first because the default case below takes any id it does
    // not know for a cast-level arrow. A new control therefore needs a case of its own.
    if (id >= kFirstRaiseId && id < kFirstRaiseId + kRaiseButtonCount) {
        RaiseFromList(id);
        return;
    }
    switch (id) {
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            return;
        case kModeSwitchId:
            SwitchLayout();
            return;
        case kDescribeCheckId: {
            int32_t& option = GetClientState().m_bShowSkillDescript;
            option = option != 0 ? 0 : 1;
            return;
        }
        case kNextTabId:
            // The modulo wraps from the last tab to the first, and the count test keeps it from
            // dividing by zero.
            if (TabCount() > 0) m_tabCtrl->SelectTab((m_tabCtrl->m_selectedTab + 1) % TabCount());
            return;
        case kApplyId:
            AskApply();
            return;
        case kResetId:
            ResetPlan();
            SendMsg(this, kMsgRefresh);
            return;
        default:
            ChangeCastLevel(id);
            return;
    }
}

void UINewSkillListWnd::SwitchLayout() {
    // The position is saved before the flip because ResizeTo moves the window to the placement's
    // coordinates. Without this a window dragged since the last save would jump back to its old
    // place.
    SaveInfo();
    m_fullRedraw = 1;
    int32_t& option = GetClientState().m_isSimpleSkillWnd;
    option = option != 0 ? 0 : 1;
    if (!IsSimpleList()) {
        SendMsg(this, kMsgResize, UIResizer::kBottom, kWidth, kHeight);
    } else {
        const int32_t height = m_placement != nullptr ? m_placement->h : m_height;
        SendMsg(this, kMsgResize, UIResizer::kBottom, kSimpleWidth, height);
    }
}

// Turns a raise button's id into a list position and plans one level for that skill. With one
// column, first row 3 and the third button (offset 2), the position is 5. Setting m_planPending
// enables the apply and reset buttons and hides the cast-level arrows at the next Layout.
void UINewSkillListWnd::RaiseFromList(int32_t id) {
    if (m_pointsLeft <= 0) return;
    const CSkillInfoList& list = GetTabList(m_currentTab, false);
    const int32_t position = m_columns * m_firstRow + (id - kFirstRaiseId);
    if (position < 0 || position >= static_cast<int32_t>(list.size())) return;
    const CSkillInfo& skill = *std::next(list.begin(), position);
    if (skill.m_isValid == 0 || skill.m_upgradable == 0 || !PlanRaise(skill.m_id)) return;
    m_fullRedraw = 1;
    m_planPending = 1;
    Layout();
    Invalidate();
}

// The plan is sent before the refresh, because the refresh runs ResetPlan and would throw away
// what is still unsent. Afterwards the keyboard focus goes to the chat input, if the chat window
// is there.
void UINewSkillListWnd::AskApply() {
    const int32_t answer = g_windowMgr.ModalMsgBox(MsgStr(kMsgApplyQuestion), kSkillApplyBoxKind);
    if (answer != kSkillApplyYes) return;
    ApplyPlan();
    SendMsg(this, kMsgRefresh);
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd)))
        g_windowMgr.SetFocusEdit(chat->GetInput(0));
}

// Moves the level a skill is cast at by one, without spending points. The id names the arrow: 3
// lowers the fourth visible row or cell, kLevelUpFirstId + 3 raises it. Adding the scrolled-off
// cells gives an index that GetSkillAt understands in both layouts.
void UINewSkillListWnd::ChangeCastLevel(int32_t id) {
    CClientState& state = GetClientState();
    state.m_characterOptions[kOptionSaveCastLevels] = 1;
    const int32_t raised = id - kLevelUpFirstId;
    const bool raise = raised >= 0 && raised < kArrowButtonCount;
    const int32_t index = m_columns * m_firstRow + (raise ? raised : id);
    const CSkillInfo skill = GetSkillAt(index, false);
    if (skill.m_isValid == 0) return;
    int32_t level = state.GetSkillLevelById(skill.m_id) + (raise ? 1 : -1);
    // The cast level stays between 1 and the learned level: at learned level 10, a raise from 10
    // gives 11 and is cut back to 10, and a step down from 1 gives 0 and is lifted to 1.
    level = std::min(std::max(level, 1), skill.m_level);
    SkillBundle().SetUseLevel(skill.m_id, level);
    m_fullRedraw = 1;
    Invalidate();
}

void UINewSkillListWnd::SelectTab(int32_t tab) {
    // A skill tab without skills cannot be opened. The tab control's own selection is put back to
    // the current tab so that strip and contents agree.
    if (!IsExtraTab(tab) && (tab < 0 || tab > 2 || m_tabLists[static_cast<size_t>(tab)].empty())) {
        m_tabCtrl->m_selectedTab = m_currentTab;
        m_tabCtrl->Invalidate();
        return;
    }
    if (tab != m_currentTab) {
        // The hover index counts cells of the old tab and would point at an unrelated skill in the
        // new one.
        m_hoverIndex = -1;
        m_currentTab = tab;
        m_fullRedraw = 1;
        if (IsExtraTab(tab)) {
            m_tabCtrl->SetNewMark(tab, false);
            SkillBundle().m_extraOrder.clear();
        }
    }
    UpdateScroll();
    Layout();
    Invalidate();
}

// Returns the rows really moved, not the rows asked for, since UpdateScroll may pull the first row
// back into range. If a move of 3 from row 5 is fitted back from 8 to 6, the result is 1.
intptr_t UINewSkillListWnd::ScrollBy(int32_t delta) {
    const int32_t before = m_firstRow;
    m_firstRow += delta;
    if (m_firstRow != before) {
        UpdateScroll();
        Layout();
        Invalidate();
    }
    return m_firstRow - before;
}

void UINewSkillListWnd::ResizeTo(int32_t width, int32_t height) {
    if (IsSimpleList()) {
        const int32_t lowest = (m_tabCtrl != nullptr ? m_tabCtrl->m_height : 0) + 12;
        height = std::min(std::max(height, lowest), kHeight);
        // The difference is zero or negative and integer division drops the fraction towards zero,
        // so the height rounds up to a whole step below 400. For example 350 gives -50 / 32 = -1
        // and thus 368, while 336 stays 336. Rounding up also keeps the result from falling under
        // the limit applied above.
        height = kHeight + kSimpleRowHeight * ((height - kHeight) / kSimpleRowHeight);
    }
    if (width != m_width || height != m_height) {
        Resize(width, height);
        m_scrollBar->Resize(m_scrollBar->m_width, height - 52);
        UpdateScroll();
        Layout();
        Invalidate();
    }
    // This runs even when the size did not change, so a newly delivered placement still moves a
    // window that already has the right size.
    if (m_placement != nullptr) Move(m_placement->x, m_placement->y);
    g_windowMgr.RecordWindowRect(this);
}

// Hands the skill to the current mode together with the cast level the client state holds for it,
// not the learned level. A skill at level 0 is ignored.
void UINewSkillListWnd::UseSkill(const CSkillInfo* skill) {
    if (skill == nullptr || skill->m_level == 0) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    mode->SendMsg(kModeMsgUseSkill, reinterpret_cast<intptr_t>(skill),
                  GetClientState().GetSkillLevelById(skill->m_id), 0);
}

// ---- Lists and hit tests ----

const CSkillInfoList& UINewSkillListWnd::GetTabList(int32_t tab, bool fromBundle) const {
    // For the job tabs there are two versions: the bundle's records, and the copy in m_tabLists
    // that simple-list planning raises. The extra tab has no copy, so fromBundle makes no
    // difference there. The result is a reference into shared data, and a refresh replaces the
    // copied lists.
    if (IsExtraTab(tab)) return SkillBundle().m_extra;
    if (tab < 0 || tab > 2) return EmptySkillList();
    if (fromBundle) return SkillBundle().GetTabSkills(tab);
    return m_tabLists[static_cast<size_t>(tab)];
}

bool UINewSkillListWnd::IsInSkillArea(int32_t x, int32_t y) const {
    if (IsSimpleList()) return y >= 20 && y < 34 + 32 * m_visibleRows && x >= 40;
    return y >= 20 && y < 44 + 56 * m_visibleRows && x >= 76 && x <= 504;
}

int32_t UINewSkillListWnd::CellAt(int32_t x, int32_t y) const {
    if (!IsInSkillArea(x, y)) return -1;
    // Points from y 20 to 33 lie above the first row but still count as it, because their small
    // negative offset divides to 0. With first row 2, a click at y 100 gives 2 + 66 / 32 = 4.
    if (IsSimpleList()) return (m_firstRow + (y - 34) / 32) * m_columns;
    const int32_t column = (x - 76) / 68;
    const int32_t row = (y - 44) / 56;
    // Between the cells lie gaps that hit nothing. At x 150, y 110 the column is 1 and the row 1;
    // the cell reaches to x 168 and y 114, so the point counts, while x 175 in the same column
    // gives -1.
    if (x > 100 + 68 * column || y > 58 + 56 * row) return -1;
    return column + (row + m_firstRow) * m_columns;
}

// The index means a list position in the simple list but an m_layout1 cell number in the grid. The
// caller gets a copy, which stays usable when the lists are replaced, and must test m_isValid
// because a miss gives a blank record.
CSkillInfo UINewSkillListWnd::GetSkillAt(int32_t index, bool fromBundle) const {
    const CSkillInfoList& list = GetTabList(m_currentTab, fromBundle);
    if (IsSimpleList()) {
        if (index < 0 || index >= static_cast<int32_t>(list.size())) return BlankSkill();
        return *std::next(list.begin(), index);
    }
    for (const CSkillInfo& skill : list) {
        if (skill.m_layout1 == index) return skill;
    }
    return BlankSkill();
}

// Planned levels are absolute, not increments, and 0 means nothing is planned for the skill.
int32_t UINewSkillListWnd::GetPlannedLevel(int32_t skillId) const {
    for (const auto& [id, level] : m_plan) {
        if (id == skillId) return level;
    }
    return 0;
}

bool UINewSkillListWnd::HasRequirement(int32_t skillId) const {
    return std::any_of(m_requirements.begin(), m_requirements.end(),
                       [skillId](const auto& entry) { return entry.first == skillId; });
}

// The hovered skill is itself in the requirement list with level 0, so it gets an empty text while
// its prerequisites get their number.
std::string UINewSkillListWnd::RequiredLevelText(const CSkillInfo& skill) const {
    for (const auto& [id, level] : m_requirements) {
        if (id == skill.m_id) return level > 0 ? std::to_string(level) : std::string();
    }
    return {};
}

// ---- Plan ----

void UINewSkillListWnd::ResetPlan() {
    // Points are read again from the client state and the lists copied again from the bundle,
    // which undoes planned raises of both layouts, as nothing has been sent for them yet.
    m_planPending = 0;
    m_pointsLeft = GetClientState().GetStatusValue(CClientState::kStatusSkillPoints);
    for (int32_t i = 0; i < 3; ++i) m_tabLists[static_cast<size_t>(i)] = SkillBundle().GetTabSkills(i);
    m_plan.clear();
    SkillBundle().MarkAllChanged();
}

// Plans one more level of a skill without sending anything, and returns false when the raise is
// refused. The simple list raises the record itself, up to m_layout2. The grid needs
// m_requirements to be built for this skill, and a pinned list blocks planning in both layouts.
bool UINewSkillListWnd::PlanRaise(int32_t skillId) {
    if (m_pointsLeft < 1 || m_pinned != 0) return false;
    if (IsSimpleList()) {
        CSkillInfoList* list = nullptr;
        if (IsExtraTab(m_currentTab)) {
            list = &SkillBundle().m_extra;
        } else if (m_currentTab >= 0 && m_currentTab <= 2) {
            list = &m_tabLists[static_cast<size_t>(m_currentTab)];
        }
        CSkillInfo* skill = list != nullptr ? list->Find(skillId) : nullptr;
        if (skill == nullptr || skill->m_level >= skill->m_layout2) return false;
        ++skill->m_level;
        --m_pointsLeft;
        return true;
    }
    // Prerequisites stand before the asked skill, so points go to them first. Take a skill at
    // level 0 that needs another at 5 which is now at 3: with 10 points the prerequisite takes 2
    // and the skill 1, leaving 7. With a single point the prerequisite reaches 4 and the loop
    // stops.
    for (const auto& [id, needed] : m_requirements) {
        if (m_pointsLeft < 1) break;
        const CSkillInfo* record = SkillBundle().FindSkill(id);
        if (record == nullptr || record->m_isValid == 0) continue;
        // Levels planned by earlier clicks count as reached, so a second click continues from them
        // instead of paying for them again.
        const int32_t have = std::max<int32_t>(record->m_level2, GetPlannedLevel(id));
        const bool asked = id == skillId;
        const int32_t target = asked ? have + 1 : needed;
        if (asked && record->m_level2 >= record->m_layout2) return false;
        if (target > record->m_layout2 || have >= target) continue;
        if (record->m_order < 1) {
            std::string text;
            CheckedFormat(text, MsgStr(kMsgNotLearnable), {record->GetSkillName().c_str()});
            g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kChatRed);
            return false;
        }
        const int32_t add = std::min(m_pointsLeft, target - have);
        m_pointsLeft -= add;
        // A C++17 lambda cannot capture a structured binding by name, so id is captured under a
        // new name. Inside the lambda skillId is therefore the entry being walked, not the
        // method's parameter.
        auto planned = std::find_if(m_plan.begin(), m_plan.end(),
                                    [skillId = id](const auto& entry) { return entry.first == skillId; });
        if (planned != m_plan.end()) {
            planned->second = have + add;
        } else {
            m_plan.emplace_back(id, have + add);
        }
    }
    return true;
}

// Sends one raise message per level gained, so a skill planned from 3 to 5 sends two. Without a
// current mode nothing goes out. The grid sends in the order the entries were planned, and the
// levels in the bundle are not changed here.
void UINewSkillListWnd::ApplyPlan() {
    CMode* mode = g_modeHost.GetCurrentMode();
    const auto raise = [mode](int32_t skillId, int32_t times) {
        for (int32_t i = 0; i < times && mode != nullptr; ++i)
            mode->SendMsg(kModeMsgRaiseSkill, skillId, 0, 0);
    };
    if (!IsSimpleList()) {
        for (const auto& [id, level] : m_plan) {
            const CSkillInfo* record = SkillBundle().FindSkill(id);
            if (record != nullptr && record->m_isValid != 0 && level >= record->m_level2 + 1)
                raise(id, level - record->m_level2);
        }
        m_plan.clear();
    } else {
        const CSkillInfoList& bundleList = GetTabList(m_currentTab, true);
        const CSkillInfoList& copy = GetTabList(m_currentTab, false);
        auto copied = copy.begin();
        // The bundle's list and the planned copy are walked side by side, and the id test skips
        // pairs that no longer describe the same skill.
        for (auto real = bundleList.begin(); real != bundleList.end() && copied != copy.end();
             ++real, ++copied) {
            if (real->m_isValid != 0 && real->m_id == copied->m_id && copied->m_level > real->m_level)
                raise(real->m_id, copied->m_level - real->m_level);
        }
    }
    m_planPending = 0;
    Layout();
}

// ---- Requirements ----

void UINewSkillListWnd::ResetTabColours() {
    std::fill(m_tabCtrl->m_tabFillColours.begin(), m_tabCtrl->m_tabFillColours.end(), -1);
    m_tabCtrl->Invalidate();
}

// Rebuilds the list of what the hovered skill needs and tints the tabs where those skills lie.
// With no skill under the pointer, list and tints stay cleared. The hovered skill goes in first
// with level 0 and ends up last, because each prerequisite is put in front: needs A then B give B,
// A, hovered.
void UINewSkillListWnd::BuildRequirementList() {
    m_requirements.clear();
    ResetTabColours();
    const CSkillInfoList& list = GetTabList(m_currentTab, false);
    const auto hovered = std::find_if(list.begin(), list.end(), [this](const CSkillInfo& skill) {
        return skill.m_layout1 != -1 && skill.m_layout1 >= m_columns * m_firstRow &&
               skill.m_layout1 == m_hoverIndex;
    });
    if (hovered == list.end()) return;
    m_requirements.emplace_back(hovered->m_id, 0);
    for (auto [id, needed] : hovered->m_needSkillList) {
        const int32_t tab = PrerequisiteTab(id);
        // The open tab needs no hint, and the bound leaves out the extra tab at the end: with four
        // tabs, 0 to 2 can be tinted.
        if (tab != m_currentTab && tab < TabCount() - 1) {
            m_tabCtrl->m_tabFillColours[static_cast<size_t>(tab)] =
                static_cast<int32_t>(kPrerequisiteTabColour);
            m_tabCtrl->Invalidate();
        }
        const auto known = std::find_if(m_requirements.begin(), m_requirements.end(),
                                        [skillId = id](const auto& entry) { return entry.first == skillId; });
        if (known != m_requirements.end()) {
            // A skill listed twice keeps the higher level, so 3 and 5 become a single entry of 5.
            // The old level is read before the erase, which invalidates the iterator.
            needed = std::max(needed, known->second);
            m_requirements.erase(known);
        }
        m_requirements.insert(m_requirements.begin(), {id, needed});
    }
}

// ---- Layout ----

void UINewSkillListWnd::UpdateScroll() {
    // Columns and visible rows are set first because the fit below, the hit tests and the button
    // ids all count with them. It must run again after a change of tab, size or layout.
    if (IsSimpleList()) {
        m_columns = 1;
        m_visibleRows = (m_height - m_bottomMargin - 30) / 32;
    } else {
        m_columns = kGridColumns;
        m_visibleRows = kGridRows;
    }
    m_scrollBar->Move(m_width - 15, 20);
    const CSkillInfoList& list = GetTabList(m_currentTab, false);
    int32_t rows = 0;
    if (IsSimpleList()) {
        rows = static_cast<int32_t>(list.size());
    } else {
        int32_t highest = 0;
        for (const CSkillInfo& skill : list) highest = std::max(highest, skill.m_layout1);
        // Rounds up to whole rows from the highest cell number, so gaps in the grid count too.
        // Cell 0 gives one row and cell kGridColumns gives two; an empty tab also counts as one
        // row.
        rows = (highest + 1 + kGridColumns - 1) / kGridColumns;
    }
    const RowScrollFit fit = FitScrollBarToRows(*m_scrollBar, rows, m_visibleRows, m_firstRow);
    m_firstRow = fit.firstRow;
    m_scrollActive = fit.scrollable ? 1 : 0;
    m_fullRedraw = 1;
}

void UINewSkillListWnd::Layout() {
    // The simple list can be resized and shows the grip in the corner, so apply and reset move 15
    // pixels to the left to leave it room. In the grid the grip is moved out of sight.
    int32_t gripRoom = 0;
    if (IsSimpleList()) {
        m_hoverIndex = -1;
        m_resizeGrip->Move(m_width - 15, m_height - 15);
        gripRoom = 15;
    } else {
        m_resizeGrip->Move(kHiddenGripPos, kHiddenGripPos);
    }
    m_miniButton->Move(m_width - 30, 5);
    m_closeButton->Move(m_width - 16, 5);
    m_describeCheck->Move(m_width - 130, 5);
    m_applyButton->Move(m_width - gripRoom - 100, m_height - 27);
    m_resetButton->Move(m_width - gripRoom - 50, m_height - 27);
    m_applyButton->m_disabled = m_planPending == 0;
    m_resetButton->m_disabled = m_planPending == 0;
    // A disabled button goes back to its normal picture, so that it does not keep a hover or
    // pressed one.
    if (m_planPending == 0) {
        m_applyButton->SetState(UIButton::kStateNormal);
        m_resetButton->SetState(UIButton::kStateNormal);
    }
    // Every row and cell button is first moved out of sight, and the helpers then bring back those
    // that apply now. Otherwise buttons of rows scrolled away or of the other layout would stay
    // where they were.
    for (UIBitmapButton* button : m_raiseButtons) button->Move(kHiddenButtonPos, kHiddenButtonPos);
    for (UIBitmapButton* button : m_levelDownButtons) button->Move(kHiddenButtonPos, kHiddenButtonPos);
    for (UIBitmapButton* button : m_levelUpButtons) button->Move(kHiddenButtonPos, kHiddenButtonPos);
    if (IsSimpleList()) {
        LayoutListButtons();
    } else if (m_planPending == 0) {
        LayoutGridArrows();
    }
}

// Button i belongs to visible row i, which is what RaiseFromList and ChangeCastLevel assume when
// they read the id. For row 2, y is 112, so the raise button sits at 98, the top of the row as
// CellAt counts it. The arrows stay hidden while a plan is pending.
void UINewSkillListWnd::LayoutListButtons() {
    const CSkillInfoList& list = GetTabList(m_currentTab, false);
    const int32_t size = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < kRaiseButtonCount; ++i) {
        const int32_t position = m_firstRow + i;
        if (i >= m_visibleRows || position >= size) continue;
        const CSkillInfo& skill = *std::next(list.begin(), position);
        const int32_t y = 48 + 32 * i;
        if (skill.m_level < skill.m_layout2 && m_pointsLeft > 0 && skill.m_isValid != 0 &&
            skill.m_upgradable != 0)
            m_raiseButtons[static_cast<size_t>(i)]->Move(78, y - 14);
        if (m_planPending == 0 && skill.m_isValid != 0 && skill.m_level != 0 &&
            IsLevelUseSkillById(skill.m_id)) {
            m_levelDownButtons[static_cast<size_t>(i)]->Move(112, y);
            m_levelUpButtons[static_cast<size_t>(i)]->Move(192, y);
        }
    }
}

void UINewSkillListWnd::LayoutGridArrows() {
    for (const CSkillInfo& skill : GetTabList(m_currentTab, false)) {
        // k is the cell counted from the first visible one and also picks the button, so the id
        // leads back to the same skill. For k = 1 the arrows land at x 124 and 179 in the top row.
        const int32_t k = skill.m_layout1 - kGridColumns * m_firstRow;
        if (k < 0 || k >= kArrowButtonCount || skill.m_isValid == 0 || skill.m_layout1 == -1 ||
            skill.m_level == 0 || !IsLevelUseSkillById(skill.m_id)) {
            continue;
        }
        const int32_t column = k % kGridColumns;
        const int32_t row = k / kGridColumns;
        m_levelDownButtons[static_cast<size_t>(k)]->Move(68 * column + 56, 56 * row + 70);
        m_levelUpButtons[static_cast<size_t>(k)]->Move(68 * column + 111, 56 * row + 70);
    }
}

// ---- Mouse ----

void UINewSkillListWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t index = CellAt(x, y);
    if (index != m_hoverIndex) {
        m_hoverIndex = index;
        Invalidate();
    }
    // No drag starts while a plan is pending or while the replay manager locks the interface.
    if (!IsInSkillArea(x, y) || m_planPending != 0 || m_hoverIndex == -1 ||
        CReplayMgr::GetInstance().IsInterfaceLocked()) {
        return;
    }
    const CSkillInfo skill = GetSkillAt(m_hoverIndex, false);
    auto* game = GetGameModeLink();
    if (skill.m_isValid == 0 || skill.m_level == 0 || skill.m_type == 0 || game == nullptr) return;
    // The drag carries the chosen cast level, or the learned level when the client state has none.
    const int32_t castLevel = GetClientState().GetSkillLevelById(skill.m_id);
    game->BeginSkillDrag(kDragSource, skill.m_id, skill.m_idName, castLevel != 0 ? castLevel : skill.m_level,
                         -1);
}

// In the grid, releasing the button over a skill plans a raise of it; the simple list has its
// raise buttons for that. A release in the title strip may end a move of the window, so the
// position is saved there.
void UINewSkillListWnd::OnLBtnUp(int32_t x, int32_t y) {
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnUp(x, y);
        SaveInfo();
        return;
    }
    if (IsSimpleList() || !IsInSkillArea(x, y)) return;
    const CSkillInfo skill = GetSkillAt(m_hoverIndex, false);
    if (skill.m_order == 0 || skill.m_isValid == 0 || !PlanRaise(skill.m_id)) return;
    m_fullRedraw = 1;
    m_planPending = 1;
    Layout();
    Invalidate();
}

void UINewSkillListWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    CClientState& state = GetClientState();
    if (state.m_characterOptions[kOptionNoDoubleClick] > 0) return;
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (m_hoverIndex == -1) return;
    const CSkillInfo skill = GetSkillAt(m_hoverIndex, false);
    if (skill.m_isValid == 0 || skill.m_level == 0) return;
    if (skill.m_id == kCountedSkill) {
        ++state.m_characterOptions[kOptionUseCount];
    } else {
        state.SendQueuedStateRequest();
    }
    // The pointer refers to a local copy. That works because SendMsg calls UseSkill directly,
    // before this method returns.
    SendMsg(this, kMsgUseSkill, reinterpret_cast<intptr_t>(&skill));
}

void UINewSkillListWnd::OnMouseHover(int32_t x, int32_t y) {
    // In the simple list the description appears over the left part of a row alone, up to x 96,
    // though the row itself reaches further.
    if (!IsInSkillArea(x, y) || (IsSimpleList() && x > 96)) {
        HideDescription();
        return;
    }
    const int32_t index = CellAt(x, y);
    if (index != m_hoverIndex) {
        m_hoverIndex = index;
        // A pinned requirement list stays as it is while the pointer moves over other skills.
        if (m_pinned == 0) BuildRequirementList();
        m_fullRedraw = 1;
        Invalidate();
    }
    ShowDescription(x, y);
}

void UINewSkillListWnd::ShowDescription(int32_t x, int32_t y) {
    if (m_hoverIndex == -1 || GetClientState().m_bShowSkillDescript == 0) {
        HideDescription();
        return;
    }
    const CSkillInfo skill = GetSkillAt(m_hoverIndex, false);
    if (skill.m_isValid == 0) {
        HideDescription();
        return;
    }
    UIWindow* description = g_windowMgr.MakeWindow(kSkillDescribeWnd);
    if (description == nullptr) return;
    description->SendMsg(this, 61, skill.m_id, skill.m_upgradable, skill.m_level, 1);
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    int32_t left = screenX + x + 24;
    int32_t top = screenY + y;
    // At the right screen edge the description flips to the other side of the pointer, again 24
    // pixels away. On a screen 800 wide, with the pointer at 700 and a description 200 wide, 724 +
    // 200 is too far, so it goes to 724 - 48 - 200 = 476 and ends at 676.
    if (left + description->m_width > g_windowMgr.m_screenWidth) left = left - 48 - description->m_width;
    if (top + description->m_height > g_windowMgr.m_screenHeight) top -= description->m_height;
    description->Move(left, std::max(top, 0));
    description->SetShow(1);
}

void UINewSkillListWnd::HideDescription() {
    UIWindow* description = g_windowMgr.GetWindow(kSkillDescribeWnd);
    if (description != nullptr && description->m_isShown != 0) description->SetShow(0);
}

void UINewSkillListWnd::OnRBtnUp(int32_t x, int32_t y) {
    // A right click on a skill pins its requirement list, a second one on the same cell releases
    // it, and one on another cell moves the pin there. A click on no cell drops pin, list and tab
    // tints together.
    m_hoverIndex = CellAt(x, y);
    if (m_hoverIndex == -1) {
        m_pinned = 0;
        m_requirements.clear();
        ResetTabColours();
    } else if (m_hoverIndex == m_pinnedIndex) {
        m_pinned = m_pinned != 0 ? 0 : 1;
    } else {
        m_pinned = 1;
        BuildRequirementList();
    }
    if (m_pinned != 0) m_pinnedIndex = m_hoverIndex;
    m_fullRedraw = 1;
    Invalidate();
}

void UINewSkillListWnd::OnWheel(int32_t delta) {
    if (m_scrollActive == 0) return;
    // The wheel moves 3 rows, or one less than the visible rows when 3 or fewer fit, so that part
    // of the old view remains: 8 visible rows give 3, 3 give 2. A negative delta moves down the
    // list.
    const int32_t rows = m_visibleRows <= 3 ? m_visibleRows - 1 : 3;
    SendMsg(m_scrollBar, kMsgScroll, delta < 0 ? rows : -rows);
}

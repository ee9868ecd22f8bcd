/*
 * Draws the ongoing quests as stacked text blocks and runs the right-click menu on their titles.
 * OnDraw and OnRBtnUp both walk the manager's ongoing list from the top and add a block height for
 * each shown quest they pass. A hit is kept in m_hoveredRow as a position in that whole list.
 * OpenMenu then fills m_menuEntries, and kMsgMenuChoice brings back an index into those entries.
 * SaveInfo stores nothing until a placement message has supplied a record.
 */
#include "ui/windows/guild/UIQuestDisplay.h"

#include <algorithm>
#include <iterator>

#include "data/CRenewQuestMgr.h"
#include "framework/CMouse.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/windows/basic/UIMenuWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/feature1/QuestWindowAids.h"
#include "ui/windows/feature1/UIRenewDetailQuestInfoWnd.h"

namespace {

constexpr uint32_t kTrackerKey = 0xFFFF00FF;
constexpr uint32_t kTrackerTitleColour = 0x00D6E1;  // red 225, green 214, blue 0
constexpr uint32_t kTrackerWhite = 0xFFFFFF;
constexpr uint32_t kTrackerBlack = 0x000000;
constexpr int32_t kTitleHitRows = 10;
constexpr int32_t kSummaryBelowTitle = 15;
constexpr int32_t kObjectiveStep = 13;
constexpr int32_t kObjectiveTop = 28;
constexpr int32_t kMsgStrShowDetails = 1622;
constexpr int32_t kMsgStrToggleActive = 351;
constexpr const char* kUnknownQuestTitle = "Unknown Quest, ID = ";

int32_t ObjectivesDrawn(const QuestInfoEntry& quest) {
    // A count outside 1 to kMaxHunts is treated as no objectives, so DrawQuest never takes an
    // index from a count beyond that range.
    return quest.huntCount >= 1 && quest.huntCount <= QuestInfoEntry::kMaxHunts ? quest.huntCount : 0;
}

// The block height the hit test uses: any count of two or more is 80.
int32_t HitBlockHeight(int32_t objectiveCount) {
    if (objectiveCount >= 2) return 80;
    return objectiveCount == 1 ? 50 : 40;
}

}  // namespace

UIQuestDisplay::UIQuestDisplay() = default;

UIQuestDisplay::~UIQuestDisplay() = default;

bool UIQuestDisplay::IsMouseTransparent() { return true; }

void UIQuestDisplay::SaveInfo() {
    if (m_placement != nullptr) m_placement->questDisplay = m_isShown;
}

int32_t UIQuestDisplay::BlockHeight(int32_t objectiveCount) {
    if (objectiveCount == 1) return 50;
    if (objectiveCount == 2 || objectiveCount == 3) return 80;
    return 40;
}

bool UIQuestDisplay::IsShown(const QuestInfoEntry& quest) { return quest.active == 1 && quest.inScript == 1; }

std::string UIQuestDisplay::SummaryText(const QuestInfoEntry& quest) {
    // The test is on descriptions, not on summary: a quest without descriptions gets no summary
    // line even if its summary text is set.
    if (quest.descriptions.empty()) return {};
    std::string text = StripColorCodes(quest.summary);
    text = StripUrlTags(text);
    text = StripNaviTags(text);
    text = StripTipBoxTags(text);
    text = StripItemTags(text);
    text = StripInfoTags(text);
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd)))
        text = chat->FilterChatLine(text);
    text = CTagMgr::NaviLinkToDisplay(text);
    text = StripQuestTags(text);
    // The limit is counted in bytes after the tag steps above, so stripped markup uses up none of
    // it. A 45-byte result is cut with a limit of 30 and gets three dots, while one of exactly 30
    // bytes stays whole.
    if (text.size() > kMaxSummaryBytes)
        text = std::string(CutTextToBytes(text.c_str(), static_cast<int32_t>(kMaxSummaryBytes))) + "...";
    return text;
}

// ---- Drawing ----

void UIQuestDisplay::OnDraw() {
    ClearDC(kTrackerKey);
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr) return;
    int32_t top = 0;
    int32_t drawn = 0;
    for (const auto& [questId, quest] : quests->GetOngoingList()) {
        if (!IsShown(quest)) continue;
        DrawQuest(questId, quest, top);
        // Blocks stack without gaps: a quest with one objective at 0 puts the next title at 50,
        // and if that quest has two objectives, the third title is at 130.
        top += BlockHeight(ObjectivesDrawn(quest));
        // Only shown quests count towards the limit, so hidden ones earlier in the list take no
        // place.
        if (++drawn == kMaxShownQuests) break;
    }
}

void UIQuestDisplay::DrawQuest(uint32_t questId, const QuestInfoEntry& quest, int32_t top) {
    const std::string title = quest.title.empty() ? kUnknownQuestTitle + std::to_string(questId) : quest.title;
    DrawShadowText(0, top, title.c_str(), 0, kTrackerTitleColour, kTrackerBlack, 0, 12, 0);
    const std::string summary = SummaryText(quest);
    if (!summary.empty())
        DrawShadowText(0, top + kSummaryBelowTitle, summary.c_str(), 0, kTrackerWhite, kTrackerBlack, 0, 12, 0);
    const int32_t objectives = ObjectivesDrawn(quest);
    for (int32_t index = 0; index < objectives; ++index) {
        const QuestHunt& hunt = quest.hunts[static_cast<size_t>(index)];
        const std::string text = questwnd::HuntLine(StripColorCodes(questwnd::HuntLabel(hunt)), hunt);
        // Three objectives in a block at 0 land at y 28, 41 and 54, inside its 80 rows. The black
        // copy, one pixel right and down, is drawn first so that the white text lies over it.
        const int32_t y = top + kObjectiveStep * index + kObjectiveTop;
        DrawTextAt(11, y + 1, text.c_str(), 0, 0, 12, kTrackerBlack, 0, 0);
        DrawTextAt(10, y, text.c_str(), 0, 0, 12, kTrackerWhite, 0, 0);
    }
}

// ---- The menu ----

void UIQuestDisplay::OnRBtnUp(int32_t /*x*/, int32_t y) {
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr) return;
    int32_t hit = -1;
    int32_t index = 0;
    int32_t top = 0;
    for (const auto& [questId, quest] : quests->GetOngoingList()) {
        if (IsShown(quest)) {
            // Only the top of a block, from top to top + 10 inclusive, counts as its title. With a
            // one-objective quest first, the first two titles answer at y 0 to 10 and 50 to 60.
            if (y >= top && y <= top + kTitleHitRows) {
                hit = index;
                break;
            }
            top += HitBlockHeight(quest.huntCount);
        }
        // Hidden quests are counted too, because CarryOutMenuChoice steps through the whole list
        // with this index.
        ++index;
    }
    const bool changed = hit != m_hoveredRow;
    m_hoveredRow = hit;
    if (changed) Invalidate();
    if (hit >= 0) SendMsg(this, kMsgOpenMenu);
}

// Rebuilds the entries at each opening. Their order matters: the menu is given only the texts, and
// the choice is an index, 0 for the details and 1 for the active state.
void UIQuestDisplay::OpenMenu() {
    m_menuEntries.clear();
    if (m_hoveredRow != -1) {
        m_menuEntries.emplace_back(MsgStr(kMsgStrShowDetails), kCommandShowDetails);
        m_menuEntries.emplace_back(MsgStr(kMsgStrToggleActive), kCommandToggleActive);
    }
    if (m_menuEntries.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(UIMenuWnd::kWindowId);
    if (menu == nullptr) return;
    for (const MenuEntry& entry : m_menuEntries)
        menu->SendMsg(this, UIMenuWnd::kMsgAddItem, reinterpret_cast<intptr_t>(entry.text.c_str()));
    menu->SendMsg(this, UIMenuWnd::kMsgSetTarget, kWindowId);
    menu->SendMsg(this, UIMenuWnd::kMsgLayout);
    // The menu's size is read after the layout message. The right and bottom limits are applied
    // last and so win: with the mouse at x 1000, a screen 1024 wide and a menu 100 wide, min(1001,
    // 924) gives 924.
    const int32_t x = std::min(std::max(g_mouse.GetXPos() + 1, 1), g_windowMgr.m_screenWidth - menu->m_width);
    const int32_t y = std::min(std::max(g_mouse.GetYPos() + 1, 1), g_windowMgr.m_screenHeight - menu->m_height);
    menu->Move(x, y);
}

void UIQuestDisplay::CarryOutMenuChoice(intptr_t entryIndex) {
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr || m_hoveredRow < 0) return;
    const auto& list = quests->GetOngoingList();
    // The row was stored when the menu opened, so it is checked against the list's present size
    // before std::next steps to it.
    if (static_cast<size_t>(m_hoveredRow) >= list.size()) return;
    if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= m_menuEntries.size()) return;
    const auto quest = std::next(list.begin(), m_hoveredRow);
    const uint32_t questId = quest->first;
    // These commands use the numbers 48 and 49, as do kMsgMenuChoice and kMsgOpenMenu, but
    // commands are matched only here and messages only in SendMsg.
    switch (m_menuEntries[static_cast<size_t>(entryIndex)].command) {
        case kCommandToggleActive:
            // The opposite state is only requested; the local quest entry is not changed here.
            questwnd::SendActiveStateRequest(questId, quest->second.active == 0 ? 1 : 0);
            Invalidate();
            break;
        case kCommandShowDetails:
            if (auto* detail = dynamic_cast<UIRenewDetailQuestInfoWnd*>(
                    g_windowMgr.MakeWindow(UIRenewDetailQuestInfoWnd::kWindowId)))
                detail->ShowQuest(questId, false);
            break;
        default:
            break;
    }
}

// ---- Messages ----

intptr_t UIQuestDisplay::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    switch (message) {
        case kMsgPlacement:
            // The pointer is kept, so the record must stay alive while the window uses it. A null
            // a1 detaches it and leaves the visibility as it is.
            m_placement = reinterpret_cast<QuestDisplaySetting*>(a1);
            if (m_placement != nullptr) {
                if (!m_placement->IsValid()) m_placement->SetDefault();
                SetShow(m_placement->questDisplay);
            }
            return 0;
        case kMsgOpenMenu:
            OpenMenu();
            return 0;
        case kMsgMenuChoice:
            CarryOutMenuChoice(a1);
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

/*
 * Shows the traced achievements as an overlay, laying everything out afresh from the client
 * state's list each time it draws. OnCreate makes a fixed set of three button pairs, and OnDraw
 * moves, captions and activates as many as the list needs. A click comes back through SendMsg with
 * the button's id and the achievement's id; it either folds the entry, by changing the shared
 * list, or opens the achievement window.
 */
#include "ui/windows/feature2/UIAchTracingWnd.h"

#include <string>

#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/feature2/AchievementArt.h"
#include "ui/windows/feature2/UIAchievementWnd.h"

namespace {

constexpr uint32_t kTracingColourKey = 0xFFFF00FF;
constexpr uint32_t kTracingWhite = 0xFFFFFF;
constexpr uint32_t kTracingDoneColour = achievementart::Rgb(111, 255, 13);
constexpr int32_t kTracingLineStep = 15;
constexpr int32_t kTracingEntryGap = 5;
// The black right-pointing triangle in the game's code page.
constexpr char kTracingGoCaption[] = "\xA2\xBA";

// All name buttons share one id and all go buttons another, so the id tells the kind of button;
// the achievement is told by m_linkParam, which is set at each draw.
UITextButton* TracingMakeButton(const char* caption, int32_t id) {
    auto* button = new UITextButton();
    button->Create(1, 14);
    button->SetTextAndStyle(caption, 0, 0, 12, true, false);
    button->SizeToText();
    button->m_id = id;
    return button;
}

}  // namespace

UIAchTracingWnd::UIAchTracingWnd() { m_layer = kLayer; }

bool UIAchTracingWnd::IsMouseTransparent() { return true; }

void UIAchTracingWnd::SaveInfo() {
    // Stays null until a placement message has brought a record, and then there is nowhere to save
    // to.
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
}

void UIAchTracingWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    for (size_t j = 0; j < kPairs; ++j) {
        m_nameButtons[j] = TracingMakeButton("", kNameButtonId);
        m_goButtons[j] = TracingMakeButton(kTracingGoCaption, kGoButtonId);
        AddChild(m_nameButtons[j]);
        AddChild(m_goButtons[j]);
    }
}

void UIAchTracingWnd::OnDraw() {
    ClearDC(kTracingColourKey);
    for (size_t j = 0; j < kPairs; ++j) {
        // Pairs used at the last draw may have no entry now, so all start inactive and the loop
        // below wakes the ones in use.
        m_nameButtons[j]->SetActive(false);
        m_goButtons[j]->SetActive(false);
    }
    const CClientState& state = GetClientState();
    const auto& list = state.m_achievementTraceList;
    int32_t y = 10;
    // Unfinished achievements are drawn in the first pass and finished ones in the second, below
    // them. The index counts list entries in both passes, so an entry keeps its own pair: if entry
    // 0 is finished and entry 1 is not, entry 1 is drawn at y 10 with pair 1, and entry 0 follows
    // with pair 0. Entries after the third are not drawn.
    for (const uint8_t completedPass : {0, 1}) {
        size_t j = 0;
        for (const AchievementTraceEntry& entry : list) {
            const size_t pair = j++;
            const bool completed = state.GetAchievementInfo(entry.m_achievementId).m_achieved == 1;
            if (pair >= kPairs || completed != (completedPass == 1)) continue;
            UITextButton* name = m_nameButtons[pair];
            UITextButton* go = m_goButtons[pair];
            name->SetActive(true);
            go->SetActive(true);
            const std::string caption = "\xA1\xDC [" + entry.m_title + "]";
            name->SetTextAndStyle(caption.c_str(), 0, 0, 12, true, false);
            name->SizeToText();
            name->Move(10, y);
            name->m_linkParam = entry.m_achievementId;
            go->Move(m_width - 20, y);
            go->m_linkParam = entry.m_achievementId;
            if (entry.m_flag == 0) {
                const std::string folded = "(+" + std::to_string(entry.m_lines.size()) + ")";
                // Each text is drawn twice, one pixel apart, so that the second copy gets a
                // contrasting edge. A folded entry with two lines shows "(+2)".
                DrawTextAt(name->m_width + 16, y + 1, folded.c_str(), 0, 0, 12, kTracingWhite, 1, 0);
                DrawTextAt(name->m_width + 15, y, folded.c_str(), 0, 0, 12, 0, 1, 0);
            }
            y += kTracingLineStep;
            if (entry.m_flag == 1) {
                for (const AchievementTraceLine& line : entry.m_lines) {
                    DrawTextAt(21, y + 1, line.m_text.c_str(), 0, 0, 12, 0, 0, 0);
                    DrawTextAt(20, y, line.m_text.c_str(), 0, 0, 12, line.m_done != 0 ? kTracingDoneColour : kTracingWhite, 0, 0);
                    y += kTracingLineStep;
                }
            }
            // An unfolded entry with two lines takes 15 + 2 * 15 + 5 = 50 pixels, a folded one 20.
            y += kTracingEntryGap;
        }
    }
}

intptr_t UIAchTracingWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    if (message == kMsgPlacement) {
        // The pointer itself is kept, as SaveInfo later writes the position back through it, so
        // the record must stay alive as long as this window can save.
        m_placement = reinterpret_cast<WindowPlacement*>(a1);
        if (m_placement != nullptr) {
            if (!m_placement->IsValid()) m_placement->SetDefault();
            Move(m_placement->x, m_placement->y);
        }
    } else if (message == UITextButton::kMsgLeftClick && a1 == kNameButtonId) {
        for (AchievementTraceEntry& entry : GetClientState().m_achievementTraceList) {
            // Written to the client state's own entry, so the fold survives until the list changes
            // and the next draw picks it up.
            if (entry.m_achievementId == static_cast<int32_t>(a2)) entry.m_flag = entry.m_flag != 0 ? 0 : 1;
        }
    } else if (message == UITextButton::kMsgLeftClick && a1 == kGoButtonId) {
        if (auto* window = dynamic_cast<UIAchievementWnd*>(g_windowMgr.MakeWindow(UIAchievementWnd::kWindowId)))
            window->JumpToAchievement(static_cast<int32_t>(a2));
    } else {
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    // Reached by the handled messages alone; the others have returned through the base class.
    Invalidate();
    return 0;
}

/*
 * Fills a scroll pane with one recommended quest: Build discards the old children, looks up the
 * quest entry and adds three text viewers and, if one can be made, an NPC picture. Painting only
 * clears the pane to its key colour and asks the parent to repaint. Wheel and close handling go
 * through helpers shared in questpane.
 */
#include "ui/windows/feature1/UIRecommededQuestScrollWnd.h"

#include <array>

#include "data/CRenewQuestMgr.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/windows/feature1/QuestPaneAids.h"

namespace {

constexpr uint32_t kViewerKey = 0xFFFF00FF;
constexpr int32_t kRecommendedNpcRightMargin = 40;
constexpr int32_t kRecommendedNpcBottomMargin = 10;

struct ViewerPlace {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Indexed in step with quest.lines: place 0 receives line list 0, and so on. Build gives index 1
// its own text style, so reordering these rows also moves that style.
constexpr std::array<ViewerPlace, RecommendedQuestEntry::kLineListCount> kViewerPlaces{{
    {18, 12, 306, 121},
    {16, 157, 213, 60},
    {18, 225, 199, 83},
}};

}  // namespace

UIRecommededQuestScrollWnd::UIRecommededQuestScrollWnd(int32_t width, int32_t height) : UIScrollWnd(width, height) {
    m_vBarWidth = kBarWidth;
}

void UIRecommededQuestScrollWnd::OnDraw() {
    ClearDC(questpane::kPaneKey);
    if (m_parent != nullptr) m_parent->Invalidate();
}

void UIRecommededQuestScrollWnd::OnWheel(int32_t delta) { questpane::WheelPane(*this, delta, kWheelPixels); }

intptr_t UIRecommededQuestScrollWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                             intptr_t a3, intptr_t a4) {
    if (questpane::ClosesDetailWindow(message, a1)) return 0;
    return UIScrollWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIRecommededQuestScrollWnd::Build(uint32_t questId) {
    // Clearing comes before the manager check, so without a manager the pane ends up empty and not
    // with the previous quest's text.
    ClearScrollChildren();
    m_questId = questId;
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr) return;
    const RecommendedQuestEntry& quest = quests->GetRecommendedInfo(questId);
    for (size_t index = 0; index < kViewerPlaces.size(); ++index) {
        const ViewerPlace& place = kViewerPlaces[index];
        auto* viewer = new UITagTextViewer();
        viewer->Create(place.width, place.height);
        viewer->Move(place.x, place.y);
        viewer->m_backColour = kViewerKey;
        if (index == 1) {
            viewer->m_textColour = 0x2A2A2A;
            viewer->m_fontHeight = 12;
            viewer->m_styleWord = 1;
            viewer->m_outlined = 1;
            viewer->m_outlineColour = 0xFFFFFF;
            viewer->m_lineGap = 4;
        }
        AddScrollChild(viewer);
        for (const std::string& line : quest.lines[index])
            viewer->SendMsg(this, UITagTextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()));
    }
    if (UIWindow* npc = questpane::MakeNpcPicture(quest.npcSpriteName, quest.auxText, quest.npcSpriteValue1,
                                                  quest.npcSpriteValue2)) {
        // Anchors the picture to the bottom right corner by its own size: in a pane 340 wide, a
        // picture 100 wide lands at x = 340 - 100 - 40 = 200.
        npc->Move(m_width - npc->m_width - kRecommendedNpcRightMargin, m_height - npc->m_height - kRecommendedNpcBottomMargin);
        AddScrollChild(npc);
    }
    Invalidate();
}

/*
 * Gives the two panes of the quest detail window one way to close it, to scroll with the wheel and
 * to make the NPC picture.
 */
#include "ui/windows/feature1/QuestPaneAids.h"

#include "ui/UIFrameWnd.h"
#include "ui/UIScrollWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/feature1/UINpcSprWnd.h"

namespace questpane {

bool ClosesDetailWindow(int32_t message, intptr_t id) {
    if (message != kWndMsgCommand || id != kCloseButtonId) return false;
    g_windowMgr.DeleteWindow(kDetailWnd);
    return true;
}

void WheelPane(UIScrollWnd& pane, int32_t delta, int32_t pixels) {
    if (!pane.m_vBarNeeded) return;
    // A positive delta gives a negative step: with 15 pixels, a delta of 120 sends -15 and one of
    // -120 sends 15.
    pane.SendMsg(&pane, UIScrollBar::kMsgScrollVertical, delta < 0 ? pixels : -pixels);
}

UIWindow* MakeNpcPicture(const std::string& spriteName, const std::string& target, int32_t x, int32_t y) {
    if (spriteName.empty()) return nullptr;
    auto* npc = new UINpcSprWnd();
    npc->SetNpc(kNpcWidth, kNpcHeight, spriteName.c_str());
    if (!target.empty()) npc->SetNavTarget(target.c_str(), x, y);
    return npc;
}

}  // namespace questpane

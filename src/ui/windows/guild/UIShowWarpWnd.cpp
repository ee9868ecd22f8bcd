/*
 * Shows a read-only list of destinations with a close button. The window starts empty, and each
 * kMsgAddDestination message adds one line, which AddDestination turns from the sent name into
 * display text. Line-up and line-down messages go on to the list box unchanged.
 */
#include "ui/windows/guild/UIShowWarpWnd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIListBox.h"

namespace {

constexpr int32_t kWarpListX = 12;
constexpr int32_t kWarpListY = 20;
constexpr int32_t kWarpListWidthLoss = 24;
constexpr int32_t kWarpListMinWidth = 20;
constexpr int32_t kWarpListHeightLoss = 50;
constexpr int32_t kWarpListMinHeight = 30;
constexpr int32_t kWarpListGrey = 240;
constexpr int32_t kWarpCloseFromRight = 46;
constexpr int32_t kWarpCloseFromBottom = 24;

}  // namespace

UIShowWarpWnd::UIShowWarpWnd() = default;

UIShowWarpWnd::~UIShowWarpWnd() = default;

void UIShowWarpWnd::OnCreate(int32_t w, int32_t h) {
    m_list = new UIListBox();
    // The list leaves 12 pixels free on both sides, and the minimums keep its size positive in a
    // tiny window. With w = 200 and h = 150 it is 176 by 100 and ends at y 120, above the close
    // button at y 126.
    m_list->Create(kWarpListX, kWarpListY, std::max(kWarpListMinWidth, w - kWarpListWidthLoss),
                   std::max(kWarpListMinHeight, h - kWarpListHeightLoss), 0);
    m_list->m_backColorR = kWarpListGrey;
    m_list->m_backColorG = kWarpListGrey;
    m_list->m_backColorB = kWarpListGrey;
    // No line is marked at the start, and selection is switched off.
    m_list->m_selected = -1;
    m_list->m_selectable = 0;
    AddChild(m_list);
    AddDialogButton(*this, "btn_close", kCloseButtonId, w - kWarpCloseFromRight, h - kWarpCloseFromBottom);
    m_defPushId = kEnterId;
}

void UIShowWarpWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

intptr_t UIShowWarpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            // The command is recorded before it is carried out, whatever its id; only the close id
            // does more.
            RecordReplayEvent(static_cast<int32_t>(a1), 0, 0, 0);
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        case kMsgLineUp:
        case kMsgLineDown:
            if (m_list != nullptr) m_list->SendMsg(this, message);
            return 0;
        case kMsgAddDestination:
            // Here a1 is a pointer to the name, and a null one is ignored.
            if (a1 != 0) AddDestination(reinterpret_cast<const char*>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIShowWarpWnd::AddDestination(const char* text) {
    if (m_list == nullptr) return;
    // Both words are matched exactly, including case: "random" would be looked up as a map name.
    if (std::strcmp(text, "Random") == 0) {
        m_list->AddItem(MsgStr(kMsgStrRandom));
    } else if (std::strcmp(text, "cancel") == 0) {
        m_list->AddItem(MsgStr(kMsgStrCancel));
    } else {
        CClientState& state = GetClientState();
        const std::string rswName = state.MakeRswName(text);
        m_list->AddItem(state.GetMapDisplayName(rswName.c_str()).c_str());
    }
    Invalidate();
}

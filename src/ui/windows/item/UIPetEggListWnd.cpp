/*
 * Turns the OK and Cancel buttons of the inherited list into a hatch request or a window close.
 * SendMsg offers a message to the list handling first; a command it leaves over goes to Choose,
 * which works on the inherited selection.
 */
#include "ui/windows/item/UIPetEggListWnd.h"

#include "app/CClientState.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kMsgPetEggTitle = 599;

}  // namespace

void UIPetEggListWnd::OnDraw() {
    m_title = MsgStr(kMsgPetEggTitle);
    DrawFrame(false);
    DrawItemRows();
}

intptr_t UIPetEggListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    intptr_t answer = 0;
    if (HandleListMessage(message, a1, answer)) return answer;
    switch (message) {
        case kWndMsgCommand:
            Choose(static_cast<int32_t>(a1), a2, a3, a4);
            return 0;
        case kMsgAppend:
            return UIItemIdentifyWnd::SendMsg(sender, message, a1, a2, a3, a4);
        default:
            return 0;
    }
}

void UIPetEggListWnd::Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4) {
    RecordButton(id, a2, m_selection, a4);
    // RecordButton is given the live selection in the a3 position, and playback takes the
    // selection back from a3, so this must run before GetSelectedItem.
    if (CReplayMgr::GetInstance().IsPlaying()) m_selection = static_cast<int32_t>(a3);
    if (id == kOkButtonId) {
        bool found = false;
        const ITEM_RECORD egg = GetSelectedItem(found);
        if (found) {
            SendToMode(kModeMsgHatch, egg.m_index);
            m_hatchAsked = true;
        }
    } else if (id == kCancelButtonId) {
        g_windowMgr.DeleteWindow(kWindowId);
    }
}

/*
 * Lets the player pick the item that a card is to be put into, and reports the choice to the game
 * mode. The card's inventory index arrives by message and is kept until a button is pressed; OK
 * then sends the item's index with it, while cancel sends -1 for both. The list itself comes from
 * the identify window it extends.
 */
#include "ui/windows/item/UIItemCompositionWnd.h"

#include <string>

#include "app/CClientState.h"
#include "net/CReplayMgr.h"
#include "resource/StringUtils.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"

namespace {

constexpr int32_t kMsgCompositionTitle = 522;

}  // namespace

void UIItemCompositionWnd::OnCreate(int32_t w, int32_t h) {
    UIItemIdentifyWnd::OnCreate(w, h);
    m_title = MsgStr(kMsgCompositionTitle);
    m_cardIndex = 0;
}

void UIItemCompositionWnd::OnDraw() {
    DrawFrame(false);
    DrawItemRows();
}

intptr_t UIItemCompositionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            Choose(static_cast<int32_t>(a1), a2, a3, a4);
            return 0;
        case kMsgPlacement:
            AdoptPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgCardIndex:
            SetCardIndex(static_cast<int32_t>(a1));
            return 0;
        case kMsgRestore:
            // The length is checked while still signed, because a negative one would become huge
            // as size_t.
            if (a1 != 0 && a2 > 0)
                RestoreListSnapshot(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2), kSnapshotBegin,
                                    kSnapshotList, kSnapshotEnd);
            return 0;
        default:
            return UIItemIdentifyWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// The index is stored even when it is 0 or unknown to the client state; only the title then stays
// as it was. The title is rebuilt from the message text, so repeated calls do not pile up card
// names.
void UIItemCompositionWnd::SetCardIndex(int32_t index) {
    m_cardIndex = index;
    const CClientState& state = GetClientState();
    if (index == 0 || !state.HasItemIndex(index)) return;
    const std::string card = state.GetItemByIndex(index).GetDisplayName();
    FormatString(m_title, "%s (%s)", MsgStr(kMsgCompositionTitle), card.c_str());
    Invalidate();
}

void UIItemCompositionWnd::Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4) {
    RecordButton(id, a2, m_selection, a4);
    // During replay the selection comes from the recorded command, in the same argument place
    // where RecordButton was given it above.
    if (CReplayMgr::GetInstance().IsPlaying()) m_selection = static_cast<int32_t>(a3);
    if (id == kOkButtonId) {
        // Without a selection OK does nothing and the window stays open.
        if (m_selection == -1) return;
        bool found = false;
        const ITEM_RECORD item = GetSelectedItem(found);
        if (found) {
            SendToMode(kModeMsgCompose, item.m_index, m_cardIndex);
        } else {
            // A selection that no longer yields an item is reported like a cancel, so the mode
            // still gets an answer.
            SendToMode(kModeMsgCompose, -1, -1);
        }
        g_windowMgr.DeleteWindow(kWindowId);
    } else if (id == kCancelButtonId) {
        SendToMode(kModeMsgCompose, -1, -1);
        g_windowMgr.DeleteWindow(kWindowId);
    }
}

std::vector<uint8_t> UIItemCompositionWnd::GetSaveData() {
    // Uses the same three markers as the restore message, which must stay in step for a snapshot
    // to be read back.
    return ListSnapshot(kSnapshotBegin, kSnapshotList, kSnapshotEnd, kListPacketId);
}

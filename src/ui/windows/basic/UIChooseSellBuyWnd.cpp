/*
 * Builds the shop dialog, turns its button commands into requests to the current mode and lends
 * text viewer helpers to derived dialogs. The target id has to arrive by message before a buy or
 * sell click, because the click sends whatever m_targetId holds at that moment. The snapshot
 * consists of two empty tagged blocks and carries no id, so a restore works from the presence of
 * the tags alone.
 */
#include "ui/windows/basic/UIChooseSellBuyWnd.h"

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/TaggedBlock.h"

namespace {

constexpr const char* kChoiceBackground = "유저인터페이스\\win_msgbox.bmp";
// The shop windows the shop choice closes when a replay restores it.
constexpr int32_t kChoiceShopWindows[] = {22, 23, 24};

}  // namespace

UIChooseSellBuyWnd::UIChooseSellBuyWnd() = default;

UIChooseSellBuyWnd::~UIChooseSellBuyWnd() = default;

void UIChooseSellBuyWnd::OnCreate(int32_t w, int32_t h) {
    AddDialogButton(*this, "btn_buy", kBuyId, 144, 96);
    AddDialogButton(*this, "btn_sell", kSellId, 189, 96);
    AddDialogButton(*this, "btn_cancel", kCancelId, 234, 96);
    m_defPushId = kBuyId;
    MakeTextViewer(w, h, MsgStr(kQuestionMsg));
}

void UIChooseSellBuyWnd::MakeTextViewer(int32_t w, int32_t h, const char* text) {
    // The pointer is kept beside the child list for later text calls. It stays null until this
    // method runs, which is why ShowText and AddTextLine test it.
    m_textViewer = new UITextViewer();
    m_textViewer->Create(10, 22, w - 20, h - 55, 0);
    m_textViewer->m_colour = 0xFF000000u | GetColorChipGdi(2, 2);
    m_textViewer->Invalidate();
    AddChild(m_textViewer);
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text), 38);
}

void UIChooseSellBuyWnd::ShowText(const std::string& text, int32_t widthCode) {
    if (m_textViewer == nullptr) return;
    // kMsgAddText adds to what is there, so the old items must go first for the text to be
    // replaced.
    m_textViewer->ClearItems();
    AddTextLine(text, widthCode);
}

void UIChooseSellBuyWnd::AddTextLine(const std::string& text, int32_t widthCode) {
    if (m_textViewer == nullptr) return;
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), widthCode);
}

void UIChooseSellBuyWnd::SendToMode(int32_t message, intptr_t a1, intptr_t a2, intptr_t a3) {
    // Without a current mode the request is dropped silently, yet OnClick still hides or deletes
    // the dialog.
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2, a3);
}

void UIChooseSellBuyWnd::OnDraw() { DrawBitmap(0, 0, LoadUIBitmap(kChoiceBackground), false); }

intptr_t UIChooseSellBuyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            // Recording comes before the shown test, so a command that reaches a hidden dialog is
            // recorded but triggers no request.
            RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                              static_cast<int32_t>(a4));
            if (m_isShown != 0) OnClick(static_cast<int32_t>(a1));
            return 0;
        case kMsgSetNpc:
            m_targetId = static_cast<int32_t>(a1);
            return 0;
        case kMsgRestore:
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIChooseSellBuyWnd::OnClick(int32_t id) {
    switch (id) {
        case kCancelId:
            SendToMode(kModeMsgEndNpcDeal);
            // This deletes the dialog's own window id, so the path from here on uses no member,
            // just the client state.
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kSellId:
            SendToMode(kModeMsgSell, m_targetId);
            SetShow(0);
            break;
        case kBuyId:
            SendToMode(kModeMsgBuy, m_targetId);
            SetShow(0);
            break;
        default:
            return;
    }
    // Reached for buy, sell and cancel alike, after their message has gone to the mode. An unknown
    // id returned above and leaves the lists as they are.
    GetClientState().ClearShopItemLists();
}

std::vector<uint8_t> UIChooseSellBuyWnd::GetSaveData() {
    std::vector<uint8_t> bytes = MakeTaggedBlock(kSnapshotOpen, {});
    const std::vector<uint8_t> close = MakeTaggedBlock(kSnapshotClose, {});
    bytes.insert(bytes.end(), close.begin(), close.end());
    return bytes;
}

// Restoring prepares what the shop-choice packet handler prepares before it
// opens the dialog.
void UIChooseSellBuyWnd::Restore(const uint8_t* bytes, size_t length) {
    const std::vector<TaggedBlockView> blocks = ReadTaggedBlocks(bytes, length);
    // The open tag must come first and a close tag must follow somewhere: 20850, 20851 restores,
    // while 20850 alone or a leading 20851 changes nothing.
    if (blocks.empty() || blocks.front().tag != kSnapshotOpen) return;
    for (size_t i = 1; i < blocks.size(); ++i) {
        if (blocks[i].tag != kSnapshotClose) continue;
        if (auto* game = GetGameModeLink()) game->SetNpcDialogActive();
        // The snapshot holds no NPC id, so the target becomes 0. The virtual SendMsg is used, so a
        // derived class's override sees the message too.
        SendMsg(this, kMsgSetNpc, 0);
        for (const int32_t id : kChoiceShopWindows) g_windowMgr.DeleteWindow(id);
        // The first close tag ends the restore; blocks behind it are not looked at.
        return;
    }
}

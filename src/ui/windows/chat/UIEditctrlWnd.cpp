/*
 * Takes one short line of text and adds it to the mini map's memo file. OnCreate builds the edit
 * field and the OK button, SendMsg leads both Enter and OK to AppendMemo, and AppendMemo writes
 * the file, has an open mini map reload its memos and then closes the window. Until that write the
 * text lives in the edit field alone.
 */
#include "ui/windows/chat/UIEditctrlWnd.h"

#include <string>

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/chat/MiniMapMemoFile.h"
#include "ui/windows/chat/UIMiniMapWnd.h"

namespace {

constexpr int32_t kMemoEditMsgStrClose = 2741;
constexpr int32_t kMemoEditMsgStrEditTip = 2753;
constexpr int32_t kMemoEditMsgStrOk = 2754;
constexpr int32_t kMemoEditMsgStrTitle = 2755;
constexpr uint32_t kMemoEditBack = 0xFFFFFFFF;

}  // namespace

UIEditctrlWnd::UIEditctrlWnd() = default;

UIEditctrlWnd::~UIEditctrlWnd() = default;

void UIEditctrlWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeCloseButton(MsgStr(kMemoEditMsgStrClose), 0);
    MakeNumberedButton(kOkId, 205, 19, "minimap\\memo_ok", MsgStr(kMemoEditMsgStrOk), 1);
    m_edit = new UIEditCtrl();
    m_edit->Create(200, 18);
    // The field starts at x 5 and is 200 wide, so it ends at 205, exactly where the OK button
    // begins.
    m_edit->Move(5, 19);
    m_edit->m_maxLength = kMaxLength;
    m_edit->SetBackColor(232, 232, 232);
    m_edit->SetBorderColor(200, 100, 100);
    m_edit->m_fillOnly = 0;
    const char* tip = MsgStr(kMemoEditMsgStrEditTip);
    if (tip != nullptr && tip[0] != '\0') m_edit->m_toolTip = tip;
    AddChild(m_edit);
    g_windowMgr.SetFocusEdit(m_edit);
}

void UIEditctrlWnd::OnDraw() {
    ClearDC(kMemoEditBack);
    DrawTitleBar(false, MsgStr(kMemoEditMsgStrTitle), 0);
}

intptr_t UIEditctrlWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    // Enter on an empty field falls through to the base class, whereas OK calls AppendMemo even
    // then. The null test keeps a message without a sender from matching a field that does not
    // exist yet.
    if (message == kWndMsgEnter && sender == m_edit && m_edit != nullptr && m_edit->GetTextLength() > 0) {
        AppendMemo();
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kOkId) {
        AppendMemo();
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIEditctrlWnd::AppendMemo() {
    const MiniMapPlacement& record = g_windowMgr.GetWindowLayout().miniMapWnd;
    const std::string text = m_edit != nullptr ? m_edit->GetText() : "";
    // When the file cannot be written the window stays, with its text.
    if (!MiniMapMemoFile::Append(UIMiniMapWnd::CurrentMemoPath(), record.firstX, record.firstY, text)) return;
    // The cast gives null when the mini map is not open; the new memo is then in the file alone.
    if (auto* miniMap = dynamic_cast<UIMiniMapWnd*>(g_windowMgr.GetWindow(UIMiniMapWnd::kWindowId))) {
        miniMap->m_memoCount = miniMap->LoadMemos();
    }
    g_windowMgr.DeleteWindow(kWindowId);
}

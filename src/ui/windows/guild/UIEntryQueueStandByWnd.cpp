/*
 * Shows the player's place in a battle queue. Build creates the viewer and buttons, and SetQueue
 * refreshes the three lines whenever it is called with new values. Commands from the two buttons
 * arrive in SendMsg, which records them and then either asks the manager to cancel or deletes the
 * window.
 */
#include "ui/windows/guild/UIEntryQueueStandByWnd.h"

#include <algorithm>
#include <cstring>

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/guild/CEntryQueueMgr.h"
#include "ui/windows/guild/EntryQueueWindowParts.h"

namespace {

constexpr int32_t kWaitingMsgTitle = 2135;
constexpr int32_t kWaitingMsgQueueLine = 2136;
constexpr int32_t kWaitingMsgTotalLine = 2137;
constexpr int32_t kWaitingMsgNumberLine = 2138;

constexpr int32_t kWaitingPanelTop = 17;

// Copies at most 259 bytes and adds the terminator, so a text of 300 bytes loses its last 41.
// Taking the array by reference makes the compiler reject a buffer of another size.
void WaitingCopyLine(char (&line)[UIEntryQueueStandByWnd::kLineSize], const std::string& text) {
    const size_t length = std::min(text.size(), UIEntryQueueStandByWnd::kLineSize - 1);
    std::memcpy(line, text.data(), length);
    line[length] = '\0';
}

}  // namespace

UIEntryQueueStandByWnd::UIEntryQueueStandByWnd() = default;
UIEntryQueueStandByWnd::~UIEntryQueueStandByWnd() = default;

void UIEntryQueueStandByWnd::Build() {
    Resize(kWidth, kHeight);
    MakeBaseButton();
    Create(kWidth, kHeight);
    entry_queue::MoveToQueueDialogPlace(*this);
    m_viewer = entry_queue::AddViewer(*this, 10, 22, 260, 65);
    m_cancelButton =
        entry_queue::AddButton(*this, entry_queue::kInterfaceFolder, "cancel_waiting", 159, 96, kCancelId);
    m_closeButton =
        entry_queue::AddButton(*this, entry_queue::kInterfaceFolder, "btn_close", 234, 96, kCloseId);
}

// The name is kept whole in m_queueName; only the formatted copies in m_lines are cut to
// kLineSize.
void UIEntryQueueStandByWnd::SetQueue(const std::string& name, int32_t total, int32_t number) {
    m_queueName = name;
    m_total = total;
    m_waitingNumber = number;
    WaitingCopyLine(m_lines[0], entry_queue::FormatMessage(kWaitingMsgQueueLine, {name.c_str()}));
    WaitingCopyLine(m_lines[1], entry_queue::FormatMessage(kWaitingMsgTotalLine, {total}));
    WaitingCopyLine(m_lines[2], entry_queue::FormatMessage(kWaitingMsgNumberLine, {number}));
    // The values and lines are stored even without a viewer, but Build does not append them, so
    // SetQueue has to be called after Build for them to appear.
    if (m_viewer == nullptr) return;
    // Clearing first makes a repeated call replace the three lines instead of adding three more.
    m_viewer->ClearItems();
    for (const char* line : m_lines) entry_queue::AppendLine(*m_viewer, line);
}

void UIEntryQueueStandByWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kWaitingMsgTitle), 0);
    DrawPanelBack(kWaitingPanelTop, m_width, nullptr);
}

// The cancel button asks to leave; the server's cancel answer closes the window.
intptr_t UIEntryQueueStandByWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    if (message != kWndMsgCommand) return 0;
    RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                      static_cast<int32_t>(a4));
    // Only the request is sent here and the window stays open, because the player is still queued
    // until the server answers.
    if (a1 == kCancelId) {
        if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->SendCancel();
    } else if (a1 == kCloseId) {
        g_windowMgr.DeleteWindow(kWindowId);
    }
    return 0;
}

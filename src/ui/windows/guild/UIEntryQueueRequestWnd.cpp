/*
 * Asks the player to accept or decline a call into battle within a limited time. Build lays out
 * the text, the buttons and the countdown; OnProcess then advances m_elapsed, and OnDraw turns it
 * into seconds. When none are left, OnDraw sends the cancel command to its own SendMsg, so a
 * timeout takes the same path as the button. Both answers go to the server through CEntryQueueMgr
 * and close the queue windows.
 */
#include "ui/windows/guild/UIEntryQueueRequestWnd.h"

#include <string>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/guild/CEntryQueueMgr.h"
#include "ui/windows/guild/EntryQueueWindowParts.h"

namespace {

constexpr int32_t kReadyMsgAccepted = 2132;
constexpr int32_t kReadyMsgTitle = 2133;
constexpr int32_t kReadyMsgCountdown = 2134;
constexpr int32_t kReadyMsgCalledIn = 2126;
constexpr int32_t kReadyMsgExplanation = 2127;
constexpr int32_t kReadyMsgFirstNote = 2128;
constexpr int32_t kReadyMsgLastNote = 2131;

constexpr int32_t kReadyPanelTop = 17;
constexpr size_t kReadyMaxCountdownBytes = 99;
// Chat line colour (0x00BBGGRR): red 255, green 255, blue 100.
constexpr uint32_t kReadyAcceptedColour = 0x64FFFF;

// Either answer ends the wait, so the waiting window goes together with this one.
void ReadyCloseQueueWindows() {
    g_windowMgr.DeleteWindow(CEntryQueueMgr::kWaitingWnd);
    g_windowMgr.DeleteWindow(CEntryQueueMgr::kReadyWnd);
}

}  // namespace

UIEntryQueueRequestWnd::UIEntryQueueRequestWnd() = default;
UIEntryQueueRequestWnd::~UIEntryQueueRequestWnd() = default;

// Resize comes first because the countdown's position is taken from m_height further down.
void UIEntryQueueRequestWnd::Build() {
    Resize(kWidth, kHeight);
    MakeBaseButton();
    MakeCloseButton("", 0);
    Create(kWidth, kHeight);
    entry_queue::MoveToQueueDialogPlace(*this);
    m_viewer = entry_queue::AddViewer(*this, 10, 22, 280, 305);

    const CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
    const ENTRY_QUEUE_INFO* current = queue != nullptr ? queue->GetCurrentQueue() : nullptr;
    m_viewer->ClearItems();
    // Without a current queue the first line is left empty, and the explanation and notes still
    // follow.
    const std::string first =
        current != nullptr ? entry_queue::FormatMessage(kReadyMsgCalledIn, {current->title}) : "";
    entry_queue::AppendLine(*m_viewer, first.c_str());
    entry_queue::AppendLine(*m_viewer, MsgStr(kReadyMsgExplanation));
    entry_queue::AppendLine(*m_viewer, "");
    for (int32_t id = kReadyMsgFirstNote; id <= kReadyMsgLastNote; ++id)
        entry_queue::AppendLine(*m_viewer, MsgStr(id));

    m_okButton = entry_queue::AddButton(*this, entry_queue::kInterfaceFolder, "btn_ok", 209, 226, kOkId);
    m_cancelButton =
        entry_queue::AddButton(*this, entry_queue::kInterfaceFolder, "btn_cancel", 254, 226, kCancelId);
    m_countdownText = new UIStaticText();
    m_countdownText->Create(150, 20);
    m_countdownText->Move(10, m_height - 20);
    AddChild(m_countdownText);
}

void UIEntryQueueRequestWnd::OnProcess() {
    const uint32_t now = platform::GetClock().TimeGetTime();
    // Unsigned subtraction stays right when the millisecond clock wraps: from 4294967000 to 1000
    // it gives 1296.
    const uint32_t delta = now - m_lastStepTick;
    m_lastDelta = delta;
    if (delta > m_step) {
        // Adds the fixed step and not the measured delta, so a stall of 5000 ms costs the player
        // one second, not five. The comparison is strict: exactly 1000 ms does not count yet.
        m_elapsed += m_step;
        m_lastStepTick = now;
        // The end of the count is noticed in OnDraw, so each step has to request a redraw.
        Invalidate();
    }
}

int32_t UIEntryQueueRequestWnd::GetRemainingSeconds() const {
    // An elapsed time of 7000 gives 13 and 20000 gives 0; 21000 gives -1, which is why OnDraw
    // tests for zero or less.
    return kCountdownSeconds - static_cast<int32_t>((m_elapsed / 1000) % 60);
}

void UIEntryQueueRequestWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kReadyMsgTitle), 0);
    DrawPanelBack(kReadyPanelTop, m_width, nullptr);
    const int32_t remaining = GetRemainingSeconds();
    if (remaining <= 0) SendMsg(this, kWndMsgCommand, kCancelId);
    if (m_countdownText == nullptr) return;
    std::string line = entry_queue::FormatMessage(kReadyMsgCountdown, {remaining});
    if (line.size() > kReadyMaxCountdownBytes) line.resize(kReadyMaxCountdownBytes);
    m_countdownText->SetText(line.c_str(), 0);
}

intptr_t UIEntryQueueRequestWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    if (message != kWndMsgCommand) return 0;
    // Every command is recorded before it is acted on, including the one sent by an expired count.
    RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                      static_cast<int32_t>(a4));
    CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
    if (a1 == kOkId) {
        // With no manager no answer is sent, but the windows close all the same.
        if (queue != nullptr) queue->SendReadyAnswer(CEntryQueueMgr::kAnswerAccept);
        ReadyCloseQueueWindows();
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kReadyMsgAccepted),
                            static_cast<intptr_t>(kReadyAcceptedColour));
    } else if (a1 == kCancelId) {
        if (queue != nullptr) queue->SendReadyAnswer(CEntryQueueMgr::kAnswerDecline);
        ReadyCloseQueueWindows();
    }
    return 0;
}

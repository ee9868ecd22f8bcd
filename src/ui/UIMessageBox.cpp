/*
 * Builds and runs the message boxes: one with a chosen set of buttons and an optional countdown in
 * its text, and one with a cancel button and a progress bar. A setup method must run first, since
 * it creates the window, its text viewer and its buttons. From then on OnProcess steps the
 * countdown, and when the time is up the answer goes into the window manager's m_modalAnswer, the
 * same field that button commands write through SendMsg. The two classes share the clock helpers,
 * the countdown step and the placing code in the unnamed namespaces.
 */
#include "ui/UIMessageBox.h"

#include <algorithm>

#include "3dlib/CRenderer.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/ProcessLauncher.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/DialogButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UITextViewer.h"

namespace {

// The link text of kind 5 and its colours.
constexpr int32_t kLinkTextMsg = 3445;
constexpr uint32_t kLinkColour = 0xF4934A;
constexpr uint32_t kLinkHoverColour = 0xFF7864;
constexpr const char* kOkButton = "btn_ok";
constexpr const char* kCancelButton = "btn_cancel";
// Boxes are placed for a 640 x 480 layout centred on the screen.
constexpr int32_t kLayoutWidth = 640;
constexpr int32_t kLayoutHeight = 480;
constexpr int32_t kBoxX = 185;
constexpr int32_t kBoxY = 180;
constexpr int32_t kTitleBarBottom = 17;

uint32_t Now() { return platform::GetClock().TimeGetTime(); }

// Whole seconds from now to `endTime`, rounded up.
int32_t SecondsUntil(uint32_t endTime) {
    // The unsigned subtraction stays right when the clock wraps past zero, but an end time already
    // past would give a huge value, so StepCountdown tests HasExpired first. With 4001 to 5000 ms
    // left the result is 5.
    const uint32_t left = endTime - Now();
    return static_cast<int32_t>(left / 1000 + ((left % 1000 != 0) ? 1 : 0));
}

// Reading the difference as signed keeps the test right across a wrap of the 32-bit clock, as long
// as the two times lie less than 2^31 ms (about 24 days) apart. At exactly endTime the result is
// still false.
bool HasExpired(uint32_t endTime) { return static_cast<int32_t>(Now() - endTime) > 0; }

// 1500 ms gives 2, 1000 ms gives 1 and 0 gives 0. It rounds the same way as SecondsUntil, so the
// number shown at setup stays valid until the first real change.
int32_t RoundUpSeconds(uint32_t milliseconds) {
    return static_cast<int32_t>(milliseconds / 1000 + ((milliseconds % 1000 != 0) ? 1 : 0));
}

// Without a renderer, or while it reports no width, the layout size itself is used, which puts the
// box at its plain layout position.
void MessageBoxScreenSize(int32_t& width, int32_t& height) {
    width = kLayoutWidth;
    height = kLayoutHeight;
    if (g_renderer != nullptr && g_renderer->GetWidth() > 0) {
        width = g_renderer->GetWidth();
        height = g_renderer->GetHeight();
    }
}

void PlaceOnScreen(UIWindow& box) {
    int32_t width = 0;
    int32_t height = 0;
    MessageBoxScreenSize(width, height);
    // On a 1024 x 768 screen the box lands at (377, 324): 192 + 185 across and 144 + 180 down.
    box.Move((width - kLayoutWidth) / 2 + kBoxX, (height - kLayoutHeight) / 2 + kBoxY);
}

}  // namespace

std::string FormatCountdownText(const std::string& format, int32_t seconds) {
    std::string text;
    if (!CheckedFormat(text, format.c_str(), {FormatArg(seconds)}).IsOk()) text = format;
    // The cut covers the unformatted fallback as well as the formatted text.
    if (text.size() > static_cast<size_t>(UIMessageBox::kTextLimit)) text.resize(UIMessageBox::kTextLimit);
    return text;
}

namespace {

// One step of a box's countdown: when the time is up the modal loop gets
// "yes" and the countdown stops; otherwise, when the whole seconds left
// changed, the shown text is formatted anew. True when the text changed.
bool StepCountdown(int32_t& countdownOn, uint32_t endTime, int32_t& secondsLeft, const std::string& format,
                   std::string& shownText) {
    if (countdownOn == 0) return false;
    // Expiry is tested before the seconds are worked out. Clearing the flag makes the box give its
    // answer once, not again on each later frame.
    if (HasExpired(endTime)) {
        g_windowMgr.m_modalAnswer = kAnswerYes;
        countdownOn = 0;
        return false;
    }
    const int32_t seconds = SecondsUntil(endTime);
    // Frames within the same whole second end here, so the text viewer is refilled only when the
    // number changes.
    if (seconds == secondsLeft) return false;
    secondsLeft = seconds;
    shownText = FormatCountdownText(format, seconds);
    return true;
}

}  // namespace

// ---- UIMessageBox ----

UIMessageBox::UIMessageBox() = default;

UIMessageBox::~UIMessageBox() = default;

void UIMessageBox::OnDestroy() {}

// The order matters: the text must be final before the viewer receives it, and Create must run
// before AddKindControls, which places the buttons by m_width and m_height. A timeoutMs of 0 means
// no countdown; the text then skips formatting, so a percent sign in it is left as it is. A null
// text or title counts as empty.
void UIMessageBox::SetupMessageBox(const char* text, int32_t kind, bool defaultIsOk, uint32_t timeoutMs,
                                   const char* title, int32_t width, int32_t height, bool modal,
                                   const char* iconName) {
    m_title = (title != nullptr) ? title : "";
    // The title is one of the program's own texts, whatever the code page of
    // the game's data; the text viewer shows the text in the game's.
    SetTextCodePage(platform::kCodePageKorean);
    m_formatText = (text != nullptr) ? text : "";
    m_shownText = m_formatText;
    m_startTime = Now();
    m_endTime = m_startTime + timeoutMs;
    m_secondsLeft = RoundUpSeconds(timeoutMs);
    m_countdownOn = (timeoutMs != 0) ? 1 : 0;
    if (m_countdownOn != 0) m_shownText = FormatCountdownText(m_formatText, m_secondsLeft);
    m_isModal = modal ? 1 : 0;

    Create(width, height);
    PlaceOnScreen(*this);

    int32_t textLeft = 0;
    if (iconName != nullptr && iconName[0] != '\0') {
        // The name is kept only when the bitmap loads, so OnDraw skips an icon that could not be
        // found here. An icon 24 pixels wide makes textLeft 34, and the text starts at x 44;
        // without an icon it starts at x 10.
        if (const CBitmapRes* icon = LoadUIBitmap(iconName)) {
            m_iconName = iconName;
            textLeft = 10 + icon->GetWidth();
        }
    }
    m_textViewer = new UITextViewer();
    m_textViewer->Create(textLeft + 10, 22, width - textLeft - 20, height - 55, false);
    m_textViewer->m_colour = GetColorChipGdi(2, 2) | 0xFF000000u;
    AddChild(m_textViewer);
    // A width of 280 gives 37 characters per line. Texts that replace this one later wrap at
    // kRewrapCharsPerLine instead.
    const int32_t charsPerLine = static_cast<int32_t>(static_cast<double>(width) / 7.5);
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(m_shownText.c_str()),
                          charsPerLine);

    // This default lasts only for kinds that have no case in AddKindControls, since each case
    // there sets its own.
    m_defPushId = (kind == 2) ? kAnswerNo : kAnswerCancel;
    AddKindControls(kind, defaultIsOk);
}


// The label is the same message text that OpenLink opens. The id is what SendMsg compares when a
// click arrives.
void UIMessageBox::AddLinkButton() {
    auto* link = new UITextButton();
    link->SetTextAndStyle(MsgStr(kLinkTextMsg), kLinkColour, 0, 12, false, false);
    link->m_hoverColour = kLinkHoverColour;
    link->m_disabled = false;
    link->Move(14, 70);
    link->m_id = kLinkButtonId;
    AddChild(link);
}

// Buttons are placed from the lower right corner. In a box of 280 x 120, kind 2 has OK at (189,
// 96) and cancel at (234, 96).
void UIMessageBox::AddKindControls(int32_t kind, bool defaultIsOk) {
    const int32_t w = m_width;
    const int32_t h = m_height;
    switch (kind) {
        case 0:
            AddDialogButton(*this, kOkButton, kAnswerOk, w - 46, h - 24);
            m_defPushId = kAnswerOk;
            break;
        case 2:
            AddDialogButton(*this, kOkButton, kAnswerYes, w - 91, h - 24);
            AddDialogButton(*this, kCancelButton, kAnswerNo, w - 46, h - 24);
            // Only this kind offers two answers, so defaultIsOk has no effect on the others.
            m_defPushId = defaultIsOk ? kAnswerYes : kAnswerNo;
            m_defCancelPushId = kAnswerNo;
            break;
        case 4:
            AddDialogButton(*this, kCancelButton, kAnswerCancel, w - 46, h - 24);
            m_defPushId = kAnswerCancel;
            break;
        case 5:
            AddDialogButton(*this, kOkButton, kAnswerOk, w - 46, h - 24);
            AddLinkButton();
            m_defPushId = kAnswerOk;
            break;
        default:
            break;
    }
}

// Clears first because the message adds text to what the viewer already holds. Needs the viewer
// made by SetupMessageBox.
void UIMessageBox::ShowText(const std::string& text, int32_t charsPerLine) {
    m_textViewer->ClearItems();
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()),
                          charsPerLine);
}

void UIMessageBox::OnProcess() {
    if (StepCountdown(m_countdownOn, m_endTime, m_secondsLeft, m_formatText, m_shownText))
        ShowText(m_shownText, kRewrapCharsPerLine);
}

void UIMessageBox::OnDraw() {
    DrawTitleBar(true, m_title.c_str(), m_width);
    DrawPanelBack(kTitleBarBottom, 0, nullptr);
    if (!m_iconName.empty()) DrawBitmap(10, 22, LoadUIBitmap(m_iconName.c_str()), true);
}

void UIMessageBox::OpenLink() {
    const char* link = MsgStr(kLinkTextMsg);
    if (link == nullptr || link[0] == '\0') return;
    platform::GetProcessLauncher().OpenUrl(link);
}

intptr_t UIMessageBox::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    switch (message) {
        case kWndMsgCommand: {
            const int32_t id = static_cast<int32_t>(a1);
            RecordReplayEvent(id, static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                              static_cast<int32_t>(a4));
            // A modal box stores whatever command id arrives and does not remove itself. A
            // non-modal box reacts to these three ids alone, so cancel (170) leaves it open.
            if (m_isModal != 0) {
                g_windowMgr.m_modalAnswer = id;
            } else if (id == kAnswerOk || id == kAnswerYes || id == kAnswerNo) {
                g_windowMgr.PostRemoveWindow(this);
            }
            return 0;
        }
        case kMsgBoxSetText:
            // Changes only what the viewer shows. A running countdown keeps its own format and
            // writes over this text at the next change of the seconds. Null is ignored.
            if (const char* text = reinterpret_cast<const char*>(a1)) ShowText(text, kRewrapCharsPerLine);
            return 0;
        case kMsgBoxSetFormat:
            // The new format appears when the countdown next changes its number, not at once.
            if (const char* text = reinterpret_cast<const char*>(a1)) m_formatText = text;
            return 0;
        case UITextButton::kMsgLeftClick:
            if (a1 == kLinkButtonId) OpenLink();
            return 0;
        case kMsgBoxSetModal:
            m_isModal = static_cast<int32_t>(a1);
            return 0;
        case kMsgBoxSetKeepText:
            // Zero and negative values switch the flag off. The box itself only stores it and
            // reports it through kMsgBoxGetKeepText.
            m_keepText = a1 > 0;
            return 0;
        case kMsgBoxGetKeepText:
            return m_keepText ? 1 : 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- UIMessageBoxAutoreturn ----

UIMessageBoxAutoreturn::UIMessageBoxAutoreturn() = default;

UIMessageBoxAutoreturn::~UIMessageBoxAutoreturn() = default;

void UIMessageBoxAutoreturn::SetupAutoreturnBox(const char* text, uint32_t timeoutMs) {
    m_formatText = (text != nullptr) ? text : "";
    m_shownText = m_formatText;
    m_startTime = Now();
    m_endTime = m_startTime + timeoutMs;
    m_secondsLeft = RoundUpSeconds(timeoutMs);
    // The starting value is kept apart from m_secondsLeft, which counts down, because OnProcess
    // measures the progress against the total.
    m_totalSeconds = m_secondsLeft;
    m_countdownOn = (timeoutMs != 0) ? 1 : 0;
    if (m_countdownOn != 0) m_shownText = FormatCountdownText(m_formatText, m_secondsLeft);

    Create(kWidth, kHeight);
    PlaceOnScreen(*this);
    m_textViewer = new UITextViewer();
    m_textViewer->Create(10, 22, 260, 48, false);
    m_textViewer->m_colour = GetColorChipGdi(2, 2) | 0xFF000000u;
    AddChild(m_textViewer);
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(m_shownText.c_str()),
                          UIMessageBox::kRewrapCharsPerLine);

    auto* cancel = new UIBitmapButton();
    cancel->SetBitmapName("유저인터페이스\\btn_cancel.bmp", UIButton::kStateNormal);
    cancel->SetBitmapName("유저인터페이스\\btn_cancel_a.bmp", UIButton::kStateHover);
    cancel->SetBitmapName("유저인터페이스\\btn_cancel_b.bmp", UIButton::kStatePressed);
    // The pictures are set before this call because the button takes the size of its largest one.
    cancel->Create(cancel->m_maxBitmapWidth, cancel->m_maxBitmapHeight);
    cancel->Move(234, 96);
    cancel->m_id = kAnswerCancel;
    AddChild(cancel);
    m_defPushId = kAnswerCancel;
}

void UIMessageBoxAutoreturn::OnProcess() {
    if (m_countdownOn == 0) return;
    if (StepCountdown(m_countdownOn, m_endTime, m_secondsLeft, m_formatText, m_shownText)) {
        m_textViewer->ClearItems();
        m_textViewer->SendMsg(this, UITextViewer::kMsgAddText,
                              reinterpret_cast<intptr_t>(m_shownText.c_str()),
                              UIMessageBox::kRewrapCharsPerLine);
    }
    if (m_totalSeconds > 0) {
        // The sums are done in 64 bits, as passed * 100 would exceed 32 bits once it covers about
        // six hours. With a 10 second timeout and 7500 ms left, passed is 2500 and the percentage
        // 25.
        const int64_t total = static_cast<int64_t>(m_totalSeconds) * 1000;
        const int64_t passed = total - static_cast<int64_t>(static_cast<uint32_t>(m_endTime - Now()));
        const int32_t percent = static_cast<int32_t>(passed * 100 / total);
        // Redraws only when the whole percentage moves, which keeps long countdowns from
        // repainting the box on every frame.
        if (percent != m_progressPercent) {
            m_progressPercent = percent;
            Invalidate();
        }
    }
}

void UIMessageBoxAutoreturn::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox.bmp"), false);
    // The progress bar: 240 x 15 at (20, height - 50).
    const int32_t barX = 20;
    const int32_t barY = m_height - 50;
    FillBox(barX, barY, 240, 15, GetColorChipGdi(18, 2));
    // Drawn over the full-width background bar. The clamp keeps the width between 0 and 240, and
    // multiplying before dividing keeps the precision: 50 percent gives 120 pixels, 33 percent
    // gives 79.
    FillBox(barX, barY, 240 * std::clamp(m_progressPercent, 0, 100) / 100, 15, GetColorChipGdi(22, 2));
}

intptr_t UIMessageBoxAutoreturn::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    // Any command id becomes the answer here; there is no non-modal case as in UIMessageBox.
    if (message == kWndMsgCommand) {
        g_windowMgr.m_modalAnswer = static_cast<int32_t>(a1);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

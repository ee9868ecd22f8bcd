/*
 * Runs a timed picture challenge. Picture pieces collect in m_transfer, and once complete they are
 * decoded into the child image control and acknowledged to the server. SetChallengeState starts a
 * countdown, which OnDraw works out afresh from the clock while OnProcess keeps asking for
 * redraws. Enter or the OK button sends the typed text as a fixed-size packet. Running out of time
 * only changes what is drawn; no code here closes the window or sends anything for it.
 */
#include "ui/windows/feature1/UIMacroDetectorWnd.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/CLanguage.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICaptchaImage.h"
#include "ui/controls/UIEditCtrl.h"

namespace {

constexpr int32_t kDetectorEscOptionWnd = 155;
constexpr int32_t kDetectorChooseWarpWnd = 39;
constexpr uint32_t kDetectorAlpha = 187;

constexpr int32_t kDetectorMsgWrongAnswer = 2875;
constexpr int32_t kDetectorMsgInstructions[] = {2883, 2884, 2885};
constexpr int32_t kDetectorMsgTriesLeft = 2886;

constexpr uint32_t kDetectorPanelColour = 0xFFFFFF;
constexpr uint32_t kDetectorGrey = 0xC6C6C6;
constexpr uint32_t kDetectorBarColour = 0x0000FF;
constexpr uint32_t kDetectorNoticeColour = 0x2323FF;
constexpr uint32_t kDetectorClockColour = 0xFF2323;
constexpr uint32_t kDetectorBlack = 0x000000;

constexpr int32_t kDetectorBarX = 60;
constexpr int32_t kDetectorBarY = 97;
constexpr int32_t kDetectorBarHeight = 30;

// Without a connection the packet is dropped and the caller is not told.
void SendDetectorPacket(platform::ByteWriter& packet) {
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->Send(static_cast<int32_t>(packet.Size()), packet.Bytes().data());
}

void CancelDetectorComposition() {
    if (CLanguage* language = GetLanguageSettings().current) language->CancelComposition();
}

}  // namespace

// Opening this window closes windows 155 and 39 if they are open.
UIMacroDetectorWnd::UIMacroDetectorWnd() {
    m_id = kWindowId;
    if (g_windowMgr.IsWindowOpen(kDetectorEscOptionWnd)) g_windowMgr.DeleteWindow(kDetectorEscOptionWnd);
    if (g_windowMgr.IsWindowOpen(kDetectorChooseWarpWnd)) g_windowMgr.DeleteWindow(kDetectorChooseWarpWnd);
}

UIMacroDetectorWnd::~UIMacroDetectorWnd() = default;

void UIMacroDetectorWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_alpha = kDetectorAlpha;
    m_targetAlpha = kDetectorAlpha;

    m_image = new UICaptchaImage();
    m_image->Create(UICaptchaImage::kWidth, UICaptchaImage::kHeight);
    // One pixel inside the frame that OnDraw draws at (59, 158), so the two positions must change
    // together.
    m_image->Move(60, 159);
    AddChild(m_image);

    m_answer = new UIEditCtrl();
    m_answer->Create(200, 16);
    m_answer->Move(45, 262);
    // The edit limit equals the size of the packet's answer field.
    m_answer->m_maxLength = static_cast<int32_t>(kAnswerSize);
    m_answer->SetBackColor(255, 255, 255);
    m_answer->m_fillOnly = 0;
    m_answer->SetBorderColor(125, 125, 125);
    m_answer->SetTextColor(0, 0, 0, -1);
    m_answer->m_keepTextOnEnter = 1;
    AddChild(m_answer);
    g_windowMgr.SetFocusEdit(m_answer);

    m_okButton = new UIBitmapButton();
    m_okButton->SetBitmapName("유저인터페이스\\btn_get.bmp", 0);
    m_okButton->SetBitmapName("유저인터페이스\\btn_get_a.bmp", 1);
    m_okButton->SetBitmapName("유저인터페이스\\btn_get_b.bmp", 2);
    // The button's size comes from its bitmaps, so their names are set first.
    m_okButton->Create(m_okButton->m_maxBitmapWidth, m_okButton->m_maxBitmapHeight);
    m_okButton->Move(253, 261);
    m_okButton->m_id = kOkId;
    AddChild(m_okButton);
}

void UIMacroDetectorWnd::OnProcess() {
    const uint32_t now = platform::GetClock().TimeGetTime();
    // The notice has no timer of its own: SetChallengeState sets it together with m_startTime, so
    // its age is the time since the latest limit began.
    if (now - m_startTime > kNoticeDurationMs) m_notice.clear();
    Invalidate();
}

void UIMacroDetectorWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    DrawButtonBar(0, 0, 1);
    FillBox(0, 16, m_width, m_height - 36, kDetectorPanelColour);
    DrawBox(0, 16, m_width, m_height - 36, kDetectorGrey);
    int32_t y = 28;
    for (const int32_t message : kDetectorMsgInstructions) {
        DrawTextAt(25, y, MsgStr(message), 0, 0, 12, kDetectorBlack, true, false);
        y += 17;
    }
    DrawTextAt(25, 82, m_notice.c_str(), 0, 0, 12, kDetectorNoticeColour, true, false);
    DrawBox(59, 158, 222, 92, kDetectorGrey);
    // The grey track always has the full width; DrawCountdown then paints the remaining part over
    // it, so this order matters.
    FillBox(kDetectorBarX, kDetectorBarY, kBarWidth, kDetectorBarHeight, kDetectorGrey);
    DrawCountdown();
}

void UIMacroDetectorWnd::DrawCountdown() {
    const uint32_t remaining = RemainingMs(platform::GetClock().TimeGetTime());
    // Once time is up, the clock, the tries and the coloured bar disappear and the grey track
    // remains.
    if (remaining == 0) return;
    FillBox(kDetectorBarX, kDetectorBarY, BarWidth(remaining), kDetectorBarHeight, kDetectorBarColour);
    // Whole seconds are rounded down: 95,500 ms shows 1 and 35, and the last 999 ms show 0 and 0
    // while the bar may still have some width.
    const uint32_t seconds = remaining / 1000;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%2d : %2d", static_cast<int32_t>(seconds / 60),
                  static_cast<int32_t>(seconds % 60));
    DrawTextRightAligned(280, 138, clock, 0, 0, 13, kDetectorClockColour, 1);
    std::string tries;
    CheckedFormat(tries, MsgStr(kDetectorMsgTriesLeft), {static_cast<int32_t>(m_triesLeft)});
    DrawTextAt(60, 138, tries.c_str(), 0, 0, 13, kDetectorNoticeColour, true, false);
}

uint32_t UIMacroDetectorWnd::RemainingMs(uint32_t now) const {
    // Unsigned subtraction stays right when the millisecond clock wraps: a start of 0xFFFFFF00 and
    // a now of 0x100 give 512 ms. The comparison below keeps the remainder from wrapping below
    // zero.
    const uint32_t elapsed = now - m_startTime;
    return elapsed >= m_timeLimit ? 0 : m_timeLimit - elapsed;
}

int32_t UIMacroDetectorWnd::BarWidth(uint32_t remainingMs) const {
    // No limit has arrived yet, and the division below needs a nonzero one.
    if (m_firstTimeLimit == 0) return 0;
    // The scale is the first limit, not the current one. After a first limit of 60,000 ms, a later
    // one of 30,000 starts at half width, 110 pixels.
    return static_cast<int32_t>(static_cast<double>(remainingMs) / m_firstTimeLimit * kBarWidth);
}

// These three empty handlers keep mouse events on the window from reaching the base class's
// handling; removing one would bring that back.
void UIMacroDetectorWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UIMacroDetectorWnd::OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}

void UIMacroDetectorWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}

intptr_t UIMacroDetectorWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    // Both ways of sending end here, and the message still goes on to UIWindow, whose result is
    // returned.
    if (message == kWndMsgEnter || (message == kWndMsgCommand && a1 == kOkId)) SendAnswer();
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIMacroDetectorWnd::SendAnswer() {
    if (m_answer == nullptr) return;
    const std::string answer = m_answer->GetText();
    // Text equal to the last answer sent is ignored, so pressing Enter twice sends one packet.
    if (answer.empty() || answer == m_lastAnswer) return;
    platform::ByteWriter packet;
    packet.U16(kPacketAnswer);
    // The field is always 16 bytes, padded with zeros: a three-letter answer leaves 13 of them,
    // and one of 16 bytes has no terminator. With the packet number the packet is 18 bytes.
    std::vector<uint8_t> field(kAnswerSize, 0);
    std::copy_n(answer.begin(), std::min(answer.size(), kAnswerSize), field.begin());
    packet.Append(field);
    SendDetectorPacket(packet);
    m_lastAnswer = answer;
    CancelDetectorComposition();
}

void UIMacroDetectorWnd::BeginImage(uint16_t size) { m_transfer.Begin(size); }

void UIMacroDetectorWnd::AddImageChunk(const uint8_t* data, size_t length) {
    const CaptchaImageTransfer::ChunkResult result = m_transfer.Add(data, length);
    if (result == CaptchaImageTransfer::ChunkResult::Spoiled) ReportDamagedCaptchaImage();
    // A spoiled piece is reported above and ends here, as does a piece that leaves the picture
    // unfinished; neither is acknowledged.
    if (result != CaptchaImageTransfer::ChunkResult::Complete) return;
    // A transfer that completes with no bytes has nothing to decode but is still acknowledged.
    if (m_transfer.GetReceived() != 0 && m_image != nullptr) {
        if (!DecodeCaptchaImage(m_transfer.GetBuffer(), m_image->m_image)) ReportDamagedCaptchaImage();
        m_image->Invalidate();
        Invalidate();
    }
    platform::ByteWriter packet;
    packet.U16(kPacketImageReceived);
    SendDetectorPacket(packet);
}

void UIMacroDetectorWnd::ResetImage() { m_transfer.Reset(); }

void UIMacroDetectorWnd::SetChallengeState(uint8_t tries, uint32_t limitMs) {
    const uint32_t now = platform::GetClock().TimeGetTime();
    // A zero m_lastResultTime marks the first challenge, which gets no notice. The test must come
    // before the assignment below.
    if (m_lastResultTime != 0) CheckedFormat(m_notice, MsgStr(kDetectorMsgWrongAnswer), {static_cast<int32_t>(tries)});
    m_triesLeft = tries;
    m_lastResultTime = now;
    m_startTime = now;
    // Set while still zero and then kept, so later limits do not change the bar's scale.
    if (m_firstTimeLimit == 0) m_firstTimeLimit = limitMs;
    m_timeLimit = limitMs;
    Invalidate();
}

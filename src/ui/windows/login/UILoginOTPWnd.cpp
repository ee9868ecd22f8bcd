/*
 * Collects a masked code and shows how long the player has left to enter it. OnProcess works the
 * countdown out anew from the login mode's state time, so the window keeps no timer of its own,
 * and running out of time stops the display at zero. OK checks the length of the code before the
 * mode hears of it, while Cancel asks first and then tells the mode to quit.
 */
#include "ui/windows/login/UILoginOTPWnd.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CSoundMgr.h"
#include "ui/UILoginModeLink.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr const char* kFolder = "유저인터페이스\\login_interface\\";
constexpr const char* kBackground = "유저인터페이스\\login_interface\\bg_newotp1.bmp";

constexpr int32_t kMsgTitle = 3254;
constexpr int32_t kMsgCodeLabel = 3255;
constexpr int32_t kMsgTimeLabel = 3410;
constexpr int32_t kMsgHintFirst = 3385;
constexpr int32_t kMsgHintSecond = 3386;
constexpr int32_t kMsgOkCaption = 3384;
constexpr int32_t kMsgWrongLength = 3249;
constexpr int32_t kMsgQuitQuestion = 17;

constexpr int32_t kBoxOk = 0;
constexpr int32_t kBoxYesNo = 2;
constexpr int32_t kTitleWidth = 280;
constexpr int32_t kCaptionHeight = 12;
constexpr uint32_t kCaptionColour = 0x313131;

void PlayButtonSound() {
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(CSoundMgr::kButtonSoundName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// Without a current mode the message is dropped.
void SendToMode(int32_t message, intptr_t a1 = 0) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, 0, 0);
}

}  // namespace

UILoginOTPWnd::UILoginOTPWnd() : UIPlainFrameWnd("UILoginOTPWnd", "") { m_defPushId = kOkButtonId; }

UILoginOTPWnd::~UILoginOTPWnd() = default;

// The limit is tested before the subtraction because the unsigned difference would otherwise wrap
// to a huge number. After 500 ms there are 59500 ms left, cut to 59 seconds, so the text is "00 :
// 59"; "01 : 00" appears just while no millisecond has passed.
std::string UILoginOTPWnd::FormatRemaining(uint32_t elapsedMs) {
    // Whole seconds left, fractions cut off.
    const uint32_t remaining = elapsedMs >= kAllowedMs ? 0 : (kAllowedMs - elapsedMs) / 1000;
    std::string text;
    CheckedFormat(text, "%02d : %02d", {remaining / 60, remaining % 60});
    return text;
}

UIStaticText* UILoginOTPWnd::AddLabel(int32_t w, int32_t h, int32_t x, int32_t y, const char* text) {
    auto* label = new UIStaticText();
    label->Create(w, h);
    label->Move(x, y);
    label->SetText(text, 0);
    AddChild(label);
    return label;
}

void UILoginOTPWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_codeEdit = new UIEditCtrl();
    m_codeEdit->Create(80, 16);
    m_codeEdit->Move(99, 95);
    m_codeEdit->m_maxLength = kCodeLength;
    m_codeEdit->m_maskChar = '*';
    m_codeEdit->SetBackColor(243, 243, 243);
    m_codeEdit->SetText("");
    AddChild(m_codeEdit);
    g_windowMgr.SetFocusEdit(m_codeEdit);

    // Measures a table text at size 12, so that labels can be placed by their right edge or their
    // centre.
    auto width = [this](int32_t msgId) { return GetTextWidth(MsgStr(msgId), 0, 0, 12, 0, 0); };
    // Right-aligned to x 141: a caption 60 pixels wide starts at 81.
    AddLabel(80, 20, 141 - width(kMsgTimeLabel), 67, MsgStr(kMsgTimeLabel));
    // The caption is a stand-by text that OnProcess replaces with the remaining time.
    m_countdown = AddLabel(80, 20, 150, 66, MsgStr(kMsgTimeLabel));
    m_countdown->SetFont(0, 14, 1, 0);
    m_countdown->SetTextColor(205, 19, 41);
    // Centred on x 141 by taking off half the width: a text 200 pixels wide starts at 41.
    AddLabel(200, 40, static_cast<int32_t>(141 - width(kMsgHintFirst) * 0.5), 28, MsgStr(kMsgHintFirst));
    AddLabel(200, 40, static_cast<int32_t>(141 - width(kMsgHintSecond) * 0.5), 42, MsgStr(kMsgHintSecond));
    UIStaticText* codeLabel = AddLabel(80, 20, 74 - width(kMsgCodeLabel), 98, MsgStr(kMsgCodeLabel));
    codeLabel->SetFont(0, 12, 1, 0);
    codeLabel->SetTextColor(64, 64, 64);
    MakeOkButton();
}

void UILoginOTPWnd::MakeOkButton() {
    auto* button = new UIBmpTextButton();
    const std::string base = std::string(kFolder) + "bt_otp";
    button->SetBitmapName((base + "_normal.bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_over.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_press.bmp").c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(186, 92);
    button->m_id = kOkButtonId;
    button->m_caption = MsgStr(kMsgOkCaption);
    // The caption is added once for each state, which relies on the states from normal to pressed
    // being consecutive numbers.
    for (int32_t state = UIButton::kStateNormal; state <= UIButton::kStatePressed; ++state) {
        button->AddText(state, kCaptionHeight, kCaptionColour, true, true, UIBmpTextButton::kCentred,
                        UIBmpTextButton::kCentred);
    }
    AddChild(button);
}

void UILoginOTPWnd::OnDestroy() {}

void UILoginOTPWnd::OnProcess() {
    const auto* login = GetLoginModeLink();
    // Outside the login mode there is no start time, so the countdown keeps its last text.
    if (login == nullptr) return;
    // Unsigned arithmetic keeps this right when the millisecond clock wraps: from 0xFFFFFF00 to
    // 0x00000100 is 512 ms. A start time later than the clock gives a huge value, which shows as
    // "00 : 00".
    const uint32_t elapsed = platform::GetClock().TimeGetTime() - login->GetStateTime();
    m_countdown->SetText(FormatRemaining(elapsed).c_str(), 0);
    Invalidate();
}

void UILoginOTPWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap(kBackground), false);
    DrawTitleBar(true, MsgStr(kMsgTitle), kTitleWidth);
}

intptr_t UILoginOTPWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    if (message == kMsgClearCode) {
        m_codeEdit->SetText("");
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kOkButtonId) SubmitCode();
    if (message == kWndMsgCommand && a1 == kCancelId) AskQuit();
    return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UILoginOTPWnd::SubmitCode() {
    PlayButtonSound();
    // Held in a string of its own, so the pointer sent to the mode below does not depend on the
    // edit.
    const std::string code = m_codeEdit->GetText();
    // The code must have exactly eight bytes; a wrong length leaves the window open with the text
    // still in the field.
    if (code.size() != static_cast<size_t>(kCodeLength)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgWrongLength), kBoxOk);
        return;
    }
    // The code has to be kept first, because the send message that follows carries no text.
    SendToMode(UILoginModeLink::kMsgKeepOneTimePassword, reinterpret_cast<intptr_t>(code.c_str()));
    SendToMode(UILoginModeLink::kMsgSendOneTimePassword);
    g_windowMgr.DeleteWindow(kWindowId);
}

void UILoginOTPWnd::AskQuit() {
    // Any answer but Yes leaves the window and the mode as they are.
    if (g_windowMgr.ModalMsgBox(MsgStr(kMsgQuitQuestion), kBoxYesNo) != kAnswerYes) return;
    SendToMode(MM_QUIT);
    g_windowMgr.PostRemoveWindow(this);
}

#pragma once

#include <cstdint>
#include <string>

#include "ui/UIPlainFrameWnd.h"

class UIEditCtrl;
class UIStaticText;

// The one-time password window (id 180): an 8-character masked code field
// and the minute left for it, counted from the login mode's waiting state.
// OK hands the code to the login mode, which sends it to the account server.
class UILoginOTPWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kWindowId = 180;
    static constexpr int32_t kOkButtonId = 367;
    static constexpr int32_t kCancelId = 170;
    // Empties the code field.
    static constexpr int32_t kMsgClearCode = 60;
    static constexpr int32_t kCodeLength = 8;
    // The time allowed for the code.
    static constexpr uint32_t kAllowedMs = 60'000;

    UILoginOTPWnd();
    ~UILoginOTPWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // "MM : SS" of the time left when `elapsedMs` of the minute have passed;
    // "00 : 00" once the minute is over.
    static std::string FormatRemaining(uint32_t elapsedMs);

    UIEditCtrl* m_codeEdit = nullptr;
    UIStaticText* m_countdown = nullptr;

private:
    // A label of `text` at (x, y).
    UIStaticText* AddLabel(int32_t w, int32_t h, int32_t x, int32_t y, const char* text);
    void MakeOkButton();
    void SubmitCode();
    void AskQuit();
};

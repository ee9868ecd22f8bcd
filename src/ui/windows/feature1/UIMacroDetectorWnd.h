#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"
#include "ui/windows/feature1/CaptchaImageTransfer.h"

class UIBitmapButton;
class UICaptchaImage;
class UIEditCtrl;

// The server's check that a human plays (window 285): it shows the picture
// the server sent, a bar and a clock counting down the time left, the tries
// left and, for three seconds after a wrong answer, a notice; the player
// types what the picture shows and sends it. The server decides the rest.
// The window cannot be dragged.
class UIMacroDetectorWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 285;
    static constexpr int32_t kOkId = 330;
    static constexpr uint16_t kPacketImageReceived = 0x0A5A;
    static constexpr uint16_t kPacketAnswer = 0x0A5C;
    static constexpr size_t kAnswerSize = 16;
    static constexpr uint32_t kNoticeDurationMs = 3000;
    static constexpr int32_t kBarWidth = 220;

    UIMacroDetectorWnd();
    ~UIMacroDetectorWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void BeginImage(uint16_t size);
    // Appends a piece; once the announced size is in, the picture is shown
    // and its arrival acknowledged with packet 0x0A5A (a damaged picture is
    // refused with a chat line and acknowledged all the same).
    void AddImageChunk(const uint8_t* data, size_t length);
    void ResetImage();
    // A new limit in milliseconds with the tries left; every limit after the
    // first brings the wrong-answer notice.
    void SetChallengeState(uint8_t tries, uint32_t limitMs);

    void SetKey(const CaptchaImageTransfer::Key& key) { m_transfer.SetKey(key); }
    bool HasKey(const CaptchaImageTransfer::Key& key) const { return m_transfer.HasKey(key); }
    const CaptchaImageTransfer& GetTransfer() const { return m_transfer; }
    UICaptchaImage* GetImage() const { return m_image; }
    UIEditCtrl* GetAnswerEdit() const { return m_answer; }
    const std::string& GetNotice() const { return m_notice; }
    uint8_t GetTriesLeft() const { return m_triesLeft; }
    uint32_t GetFirstTimeLimit() const { return m_firstTimeLimit; }
    // Milliseconds left of the latest limit at `now`; 0 once it has run out.
    uint32_t RemainingMs(uint32_t now) const;
    // The countdown bar's width for that much time left.
    int32_t BarWidth(uint32_t remainingMs) const;

private:
    void SendAnswer();
    void DrawCountdown();

    UICaptchaImage* m_image = nullptr;  // children
    UIEditCtrl* m_answer = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    CaptchaImageTransfer m_transfer;
    uint8_t m_triesLeft = 0;
    uint32_t m_firstTimeLimit = 0;
    uint32_t m_timeLimit = 0;
    uint32_t m_startTime = 0;
    std::string m_lastAnswer;
    std::string m_notice;
    uint32_t m_lastResultTime = 0;
};

#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UITextViewer;

// Answer ids of the message boxes.
inline constexpr int32_t kAnswerOk = 169;
inline constexpr int32_t kAnswerCancel = 170;
inline constexpr int32_t kAnswerYes = 172;
inline constexpr int32_t kAnswerNo = 173;
inline constexpr int32_t kLinkButtonId = 411;

// Messages of the message boxes.
inline constexpr int32_t kMsgBoxSetText = 57;
inline constexpr int32_t kMsgBoxSetFormat = 67;
inline constexpr int32_t kMsgBoxSetModal = 156;
inline constexpr int32_t kMsgBoxSetKeepText = 157;
inline constexpr int32_t kMsgBoxGetKeepText = 158;

// Formats a box text that holds one integer placeholder for the seconds
// left. A format that does not take exactly one integer is shown as it is;
// the result is cut to the box's 511 characters.
std::string FormatCountdownText(const std::string& format, int32_t seconds);

// A prompt drawn by the toolkit: a title bar, a wrapped text and up to two
// bitmap buttons, by kind:
//   0 OK (169); 2 OK (172) and cancel (173); 4 cancel (170);
//   5 OK (169) and a link text button (411); 1, 3 and others: no button.
// A modal box stores its answer in the manager; a non-modal one removes
// itself on 169, 172 or 173. With a timeout it counts the seconds down in
// its text and answers 172 when the time is over.
class UIMessageBox : public UIFrameWnd {
public:
    static constexpr int32_t kTextLimit = 511;
    static constexpr int32_t kRewrapCharsPerLine = 38;

    UIMessageBox();
    ~UIMessageBox() override;

    void OnDestroy() override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Sets the box up and creates it at width x height (see the .cpp).
    void SetupMessageBox(const char* text, int32_t kind, bool defaultIsOk, uint32_t timeoutMs,
                         const char* title, int32_t width, int32_t height, bool modal, const char* iconName);

    UITextViewer* m_textViewer = nullptr;  // child
    int32_t m_countdownOn = 0;
    uint32_t m_startTime = 0;
    uint32_t m_endTime = 0;
    int32_t m_secondsLeft = 0;
    std::string m_formatText;
    std::string m_shownText;
    std::string m_title;
    std::string m_iconName;
    int32_t m_isModal = 0;
    bool m_keepText = false;

private:
    void ShowText(const std::string& text, int32_t charsPerLine);
    void AddKindControls(int32_t kind, bool defaultIsOk);
    void AddLinkButton();
    void OpenLink();
};

// A modal box with a progress bar that answers 172 by itself when its time
// runs out; its cancel button answers 170.
class UIMessageBoxAutoreturn : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 120;

    UIMessageBoxAutoreturn();
    ~UIMessageBoxAutoreturn() override;

    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetupAutoreturnBox(const char* text, uint32_t timeoutMs);

    UITextViewer* m_textViewer = nullptr;  // child
    int32_t m_progressPercent = 0;
    int32_t m_countdownOn = 0;
    uint32_t m_startTime = 0;
    uint32_t m_endTime = 0;
    int32_t m_totalSeconds = 0;
    int32_t m_secondsLeft = 0;
    std::string m_formatText;
    std::string m_shownText;
};

#pragma once

#include <cstdint>

#include "ui/windows/feature1/UIConnectSnsWnd.h"

class CWebBrowser;
class UIBitmapButton;
class UICheckBox;
class UITwitterEditCtrl3;

// The microblog sharing window (window 282): a preview of the captured
// picture, the post text (at most 140 characters, starting with two
// hashtags), a notice, the box that links the account to the service and
// the buttons that capture the whole screen, a part of it, and send.
class UIConnectTwitterWnd : public UIConnectSnsWnd {
public:
    static constexpr int32_t kWindowId = 282;
    static constexpr int32_t kWidth = 318;
    static constexpr int32_t kHeight = 382;
    static constexpr int32_t kCaptureId = 174;
    static constexpr int32_t kPartCaptureId = 175;
    static constexpr int32_t kSendId = 330;
    static constexpr int32_t kConnectBoxId = 198;
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kMaxPreviewWidth = 582;
    static constexpr int32_t kMaxPreviewHeight = 436;

    UIConnectTwitterWnd();
    ~UIConnectTwitterWnd() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    void SendPost() override;
    void FitImageSize(int32_t& width, int32_t& height) override;
    void ApplyMinimumSize(int32_t& width, int32_t& height) override;

    void SetConnectCheck(bool connected);
    CWebBrowser* GetSnsBrowser();
    int32_t GetNoticeHeight(int32_t windowWidth);

    UITwitterEditCtrl3* m_edit = nullptr;
    UIBitmapButton* m_captureButton = nullptr;
    UIBitmapButton* m_partCaptureButton = nullptr;
    UIBitmapButton* m_sendButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UICheckBox* m_connectBox = nullptr;
    int32_t m_margin = 9;
    int32_t m_bottomGap = 29;
    int32_t m_editBorder = 2;
    bool m_firstDraw = true;

private:
    void StartCapture(int32_t kind);
    void OnConnectBox(int32_t ticked);
    // The sign-in address with the account's query; empty without an address.
    std::string SignInAddress() const;
    void DrawPreview(int32_t editY);
    void DrawNotice(int32_t editY, int32_t buttonBarHeight);
};

// True when the sharing window is not open.
bool IsSnsWindowClosed();

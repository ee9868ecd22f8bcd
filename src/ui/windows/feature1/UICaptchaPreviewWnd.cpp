/*
 * Gathers the pieces of a captcha picture, decodes them into a child image and shows the window
 * when that succeeds. BeginImage gives the expected size, then each AddImageChunk feeds the
 * transfer, whose result leads to CompleteImage, to RefuseImage or to waiting for more. A refusal
 * deletes the window, so the paths that can reach it return straight afterwards.
 */
#include "ui/windows/feature1/UICaptchaPreviewWnd.h"

#include "ui/UIWindowMgr.h"
#include "ui/controls/UICaptchaImage.h"

namespace {

constexpr uint32_t kCaptchaPreviewBackground = 0xFFFFFFFF;

}  // namespace

UICaptchaPreviewWnd::UICaptchaPreviewWnd() { m_id = kWindowId; }

UICaptchaPreviewWnd::~UICaptchaPreviewWnd() = default;

void UICaptchaPreviewWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_image = new UICaptchaImage();
    m_image->Create(UICaptchaImage::kWidth, UICaptchaImage::kHeight);
    m_image->Move(0, 0);
    AddChild(m_image);
    MakeCloseButton("", 0);
}

void UICaptchaPreviewWnd::OnDraw() { ClearDC(kCaptchaPreviewBackground); }

intptr_t UICaptchaPreviewWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UICaptchaPreviewWnd::BeginImage(uint16_t size) { m_transfer.Begin(size); }

void UICaptchaPreviewWnd::AddImageChunk(const uint8_t* data, size_t length) {
    switch (m_transfer.Add(data, length)) {
        case CaptchaImageTransfer::ChunkResult::Complete:
            // A transfer that completes without a single byte has no picture to decode, so it
            // neither shows nor closes the window.
            if (m_transfer.GetReceived() != 0) CompleteImage();
            return;
        case CaptchaImageTransfer::ChunkResult::Spoiled:
            RefuseImage();
            return;
        default:
            return;
    }
}

void UICaptchaPreviewWnd::ResetImage() { m_transfer.Reset(); }

void UICaptchaPreviewWnd::CompleteImage() {
    // Without the child image, which OnCreate makes, there is nowhere to decode to, and the
    // picture is refused like a damaged one.
    const bool decoded = m_image != nullptr && DecodeCaptchaImage(m_transfer.GetBuffer(), m_image->m_image);
    if (!decoded) return RefuseImage();
    m_image->Invalidate();
    Invalidate();
    SetShow(1);
}

// Closing deletes this window: nothing of it may be used afterwards.
void UICaptchaPreviewWnd::RefuseImage() {
    ReportDamagedCaptchaImage();
    g_windowMgr.DeleteWindow(kWindowId);
}

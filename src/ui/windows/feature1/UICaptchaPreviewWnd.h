#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/UIFrameWnd.h"
#include "ui/windows/feature1/CaptchaImageTransfer.h"

class UICaptchaImage;

// Shows a registered captcha that the server sends back in compressed
// pieces (window 288). The window stays hidden while the pieces arrive and
// shows itself with the picture once the last one is in.
class UICaptchaPreviewWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 288;

    UICaptchaPreviewWnd();
    ~UICaptchaPreviewWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void BeginImage(uint16_t size);
    // Appends a piece; the last piece completes the picture and shows the
    // window. A damaged picture is refused with a chat line and the window
    // closes.
    void AddImageChunk(const uint8_t* data, size_t length);
    void ResetImage();

    void SetKey(const CaptchaImageTransfer::Key& key) { m_transfer.SetKey(key); }
    bool HasKey(const CaptchaImageTransfer::Key& key) const { return m_transfer.HasKey(key); }
    const CaptchaImageTransfer& GetTransfer() const { return m_transfer; }
    UICaptchaImage* GetImage() const { return m_image; }

private:
    void CompleteImage();
    void RefuseImage();

    UICaptchaImage* m_image = nullptr;  // child
    CaptchaImageTransfer m_transfer;
};

/*
 * Maps a window id to a newly allocated captcha or bot-check window. Each call makes another
 * window and keeps no pointer to it, so the caller must take charge of the result.
 */
#include "ui/windows/feature1/CaptchaWindowFactory.h"

#include "ui/windows/feature1/UICaptchaPreviewWnd.h"
#include "ui/windows/feature1/UICaptchaRegisterWnd.h"
#include "ui/windows/feature1/UIMacroDetectorWnd.h"
#include "ui/windows/feature1/UIMacroReporterWnd.h"
#include "ui/windows/feature1/UIMacroUserInfoWnd.h"

UIFrameWnd* ConstructCaptchaWindow(int32_t id) {
    switch (id) {
        case UICaptchaRegisterWnd::kWindowId:
            return new UICaptchaRegisterWnd();
        case UIMacroDetectorWnd::kWindowId:
            return new UIMacroDetectorWnd();
        case UIMacroReporterWnd::kWindowId:
            return new UIMacroReporterWnd();
        case UIMacroUserInfoWnd::kWindowId:
            return new UIMacroUserInfoWnd();
        case UICaptchaPreviewWnd::kWindowId:
            return new UICaptchaPreviewWnd();
        default:
            // Callers must check for null, the answer to an id not listed above.
            return nullptr;
    }
}

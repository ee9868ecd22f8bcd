#pragma once

#include <cstdint>

class UIFrameWnd;

// The captcha and bot-check windows by window id (284 to 288); null for
// every other id.
UIFrameWnd* ConstructCaptchaWindow(int32_t id);

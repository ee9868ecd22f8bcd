#pragma once

#include <cstdint>

class UIFrameWnd;

// Makes the window of `id` when it is one of the quit and restart dialogs,
// the message boxes, the loading bar or the notices; null for other ids.
UIFrameWnd* ConstructNoticeWindow(int32_t id);

#pragma once

#include <cstdint>

class UIFrameWnd;

// A new guild tab window of a window id 60 to 66, or null for an id whose
// tab class is not among them.
UIFrameWnd* ConstructGuildTab(int32_t id);

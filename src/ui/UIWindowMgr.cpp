#include "ui/UIWindowMgr.h"

#include <utility>

UIWindowMgr g_windowMgr;

int UIWindowMgr::SendMsg(int message, const char* text, intptr_t a, intptr_t /*b*/, intptr_t /*c*/) {
    if (message != kMsgChatLine || text == nullptr) return 0;
    const uint32_t colour = (a == 0) ? kColourWhite : static_cast<uint32_t>(a);
    m_pendingChatLines.push_back({text, colour});
    return 0;
}

int UIWindowMgr::SendMsg(int message, intptr_t value, intptr_t /*a*/, intptr_t /*b*/, intptr_t /*c*/) {
    if (message == kMsgLoadingProgress) m_loadingProgress = static_cast<int32_t>(value);
    return 0;
}

// No window exists yet: the wallpaper and the windows only count their draws.
void UIWindowMgr::RenderWallpaper() { ++m_wallpaperDraws; }

void UIWindowMgr::Render() { ++m_renders; }

std::vector<UIWindowMgr::PendingChatLine> UIWindowMgr::TakePendingChatLines() {
    std::vector<PendingChatLine> lines = std::move(m_pendingChatLines);
    m_pendingChatLines.clear();
    return lines;
}

// ---- Window base services: nothing is queued, captured or flagged yet ----
void UIWindowMgr::ForgetInvalidate(UIWindow* /*window*/) {}

void UIWindowMgr::PostRemoveWindow(UIWindow* /*window*/) {}

int32_t UIWindowMgr::GetWindowFlag(int32_t /*flag*/, int32_t /*windowId*/) const { return 0; }
// ---- end of the window base services ----

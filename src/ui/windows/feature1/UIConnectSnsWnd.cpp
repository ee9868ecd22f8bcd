/*
 * Saves a rectangle of the screen as a numbered JPEG file, reports the result in the chat and
 * shows the window again. The rectangle has to be set before SaveCapture runs; the path of the
 * saved file stays in m_savedPath for later use. The sizing and posting methods are empty here and
 * left to a derived window, whose Resize is the one SaveCapture reaches.
 */
#include "ui/windows/feature1/UIConnectSnsWnd.h"

#include <cstdio>
#include <string>

#include "3dlib/CRenderer.h"
#include "platform/FileSystem.h"
#include "platform/RenderDevice.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kSnsCaptureScreenshotFolder = "ScreenShot";
constexpr const char* kSnsCapturePrefix = "ForSnsscreen";
constexpr uint32_t kSnsCaptureSavedLineColour = 0xFF00;

// Grows during the run; names already on disk are skipped.
int32_t g_snsCaptureCounter = 0;

std::string NextSnsCapturePath(platform::FileSystem& files) {
    const std::string prefix = std::string(kSnsCaptureScreenshotFolder) + "\\" + kSnsCapturePrefix;
    while (true) {
        // With 000 and 001 on disk, the first call returns number 002 and the next one starts at
        // 003. Three digits are the minimum width, so 1000 follows 999.
        char number[16];
        std::snprintf(number, sizeof(number), "%03d", g_snsCaptureCounter++);
        std::string path = prefix + number + ".jpg";
        if (!files.Exists(path)) return path;
    }
}

}  // namespace

UIConnectSnsWnd::UIConnectSnsWnd() = default;

UIConnectSnsWnd::~UIConnectSnsWnd() = default;

void UIConnectSnsWnd::Resize(int32_t /*w*/, int32_t /*h*/) {}

void UIConnectSnsWnd::SendPost() {}

void UIConnectSnsWnd::FitImageSize(int32_t& /*width*/, int32_t& /*height*/) {}

void UIConnectSnsWnd::ApplyMinimumSize(int32_t& /*width*/, int32_t& /*height*/) {}

void UIConnectSnsWnd::SaveCapture() {
    const CaptureRect& rect = m_captureRect;
    // The right and bottom edges are exclusive: left 10 and right 10 make a width of 0. Such a
    // rectangle saves nothing and leaves the earlier picture's path in place.
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) {
        SetShow(1);
        Invalidate();
        return;
    }
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.IsDirectory(kSnsCaptureScreenshotFolder) && !files.CreateDirectories(kSnsCaptureScreenshotFolder)) return;
    const std::string name = NextSnsCapturePath(files);
    const platform::SurfaceRect area{rect.left, rect.top, rect.right, rect.bottom};
    // Having no renderer counts as a failed save.
    const bool saved = g_renderer != nullptr && g_renderer->SaveScreenRect(name.c_str(), area);
    if (saved) {
        m_savedPath = name;
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, (name + " is Saved.").c_str(), kSnsCaptureSavedLineColour);
        // The layout follows the size of the file just written; when it cannot be loaded as a
        // bitmap, the window keeps its present size.
        if (const auto* picture = dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(name.c_str())))
            Resize(picture->GetWidth(), picture->GetHeight());
    } else {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, (name + " failed to save").c_str(), kSnsCaptureSavedLineColour);
        m_savedPath.clear();
        Resize(kFallbackWidth, kFallbackHeight);
    }
    SetShow(1);
    Invalidate();
}

/*
 * Shows one picture in a window that sizes itself to it, with an optional title bar and close
 * button. Setup messages set the two flags, which then decide whether the window takes the mouse,
 * where the picture is drawn and which base class handles the remaining messages. The title has to
 * be set up before the picture is loaded, since only loading makes room for it. Drawing and
 * destruction find the bitmap again through the stored path, not through a kept pointer.
 */
#include "ui/windows/item/UIIllustWnd.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/CSkinMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

constexpr uint32_t kIllustTransparent = 0xFFFF00FF;
constexpr const char* kIllustFolder = "유저인터페이스\\Illust\\";
constexpr const char* kIllustCardFolder = "유저인터페이스\\cardbmp\\";
constexpr const char* kIllustTitleBarPiece = "유저인터페이스\\basic_interface\\titlebar_left.bmp";
constexpr int32_t kIllustReset = -1;
constexpr int32_t kIllustWithTitle = -2;
constexpr int32_t kIllustCloseInset = 16;
constexpr int32_t kIllustCloseY = 3;

}  // namespace

const CBitmapRes* UIIllustWnd::LoadIfExists(const std::string& path) {
    if (path.empty()) return nullptr;
    if (!CResourceCache::GetInstance().IsExistStr(ResolveUIResPath(path))) return nullptr;
    return LoadUIBitmap(path.c_str());
}

// Either flag is enough to take the mouse; with both at 0 the window is a plain picture.
bool UIIllustWnd::IsEnabled() { return m_titleShown != 0 || m_closable != 0; }

void UIIllustWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void UIIllustWnd::OnDestroy() {
    if (m_picturePath.empty()) return;
    CResourceCache& cache = CResourceCache::GetInstance();
    const std::string resolved = ResolveUIResPath(m_picturePath);
    // Only a picture that is loaded is released; nothing is loaded for it.
    if (!cache.IsExistStr(resolved)) return;
    if (const CBitmapRes* picture = LoadUIBitmap(m_picturePath.c_str()))
        cache.ReleaseRes(const_cast<CBitmapRes*>(picture));
}

void UIIllustWnd::OnDraw() {
    ClearDC(kIllustTransparent);
    // With a title bar the picture starts at the value DrawTitleBar returns, otherwise at the top
    // edge.
    const int32_t y = m_titleShown != 0 ? DrawTitleBar(false, "", 0) : 0;
    if (const CBitmapRes* picture = LoadIfExists(m_picturePath)) DrawBitmap(0, y, picture, true);
}

void UIIllustWnd::OnMouseMove(int32_t x, int32_t y) {
    // Dragging comes from the frame class, so a title bar without a close button doesn't make the
    // window movable.
    if (m_closable != 0) UIFrameWnd::OnMouseMove(x, y);
}

void UIIllustWnd::LoadPicture(const char* name) {
    if (name == nullptr) return;
    m_picturePath = std::string(kIllustFolder) + name;
    const CBitmapRes* picture = LoadIfExists(m_picturePath);
    if (picture == nullptr) {
        // The path of the second try stays stored even when this fails too; OnDraw then finds no
        // bitmap and draws no picture.
        m_picturePath = std::string(kIllustCardFolder) + name;
        picture = LoadIfExists(m_picturePath);
    }
    if (picture == nullptr) return;
    const int32_t width = picture->GetWidth();
    const int32_t height = picture->GetHeight();
    if (width == m_width && height == m_height) return;
    int32_t titleHeight = 0;
    if (m_titleShown != 0) {
        if (const CBitmapRes* piece = LoadUIBitmap(kIllustTitleBarPiece)) titleHeight = piece->GetHeight();
    }
    // A 300 x 200 picture under a title piece 17 pixels high gives a window of 300 x 217.
    Resize(width, height + titleHeight);
}

intptr_t UIIllustWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    switch (message) {
        case kMsgLoadPicture:
            LoadPicture(reinterpret_cast<const char*>(a1));
            Invalidate();
            return 0;
        case kMsgSetup:
            if (a1 == kIllustReset) {
                m_titleShown = 0;
                m_closable = 0;
                // Takes the close button away; the picture path and the window size stay as they
                // are.
                DestroyChildren();
            } else if (a1 == kIllustWithTitle) {
                m_titleShown = 1;
            } else {
                UIBitmapButton* close = MakeCloseButton("", 0);
                // Placed from the present width, so the picture should be loaded first: at a width
                // of 400 the button stands at x 384.
                close->Move(m_width - kIllustCloseInset, kIllustCloseY);
                m_closable = 1;
                Invalidate();
            }
            return 0;
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) {
                // The window doesn't close itself; it leaves that to the game mode and only gives
                // up the mouse capture.
                if (CMode* mode = g_modeHost.GetCurrentMode())
                    mode->SendMsg(kModeMsgIllustration, reinterpret_cast<intptr_t>(""), -1, 1);
                g_windowMgr.ReleaseCapture();
            }
            return 0;
        default:
            if (m_closable != 0) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

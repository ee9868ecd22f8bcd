/*
 * Draws the window manager's share of the screen, namely the wallpaper, the windows and the login
 * backdrop, and records which windows need a redraw. Render walks the window list in order and
 * passes the shown windows to DrawWindow, so a later window covers an earlier one. RenderWallpaper
 * also clears m_fullRedrawDone, which lets FullRedrawOnce work again. The login backdrop keeps its
 * positions in m_backdrop: DrawLoginBackdrop applies the mouse drag first and then draws from the
 * result. It also stores the tape's top edge there, which DrawLoginCodeText reads, so the backdrop
 * has to be drawn before the code text.
 */
#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "3dlib/BackBufferText.h"
#include "3dlib/C3dDevice.h"
#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CSurface.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "ui/ScreenOverlays.h"
#include "3dlib/ScreenRects.h"
#include "app/CClientState.h"
#include "framework/CMouse.h"
#include "platform/RenderDevice.h"
#include "resource/CBitmapRes.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/windows/chat/UIButtonsOfBasicWnd.h"
#include "ui/windows/feature1/CRoulletteMgr.h"

namespace {

constexpr uint8_t kDrawModeTexture = 1;
// The roulette board, whose highlight is drawn over it.
constexpr int32_t kRouletteBoardWindowId = 269;

// The backdrop lies behind every window.
constexpr float kBackdropRhw = 0.0999f;
constexpr uint32_t kBackdropColour = 0xFFFFFFFF;
constexpr uint32_t kNoTint = 0xFFFFFFFF;

// Backdrop elements a press can pick.
constexpr uint8_t kPickNone = 0;
constexpr uint8_t kPickPicture = 1;
constexpr uint8_t kPickElement2 = 2;
constexpr uint8_t kPickMark = 3;
constexpr uint8_t kPickTape = 4;
constexpr uint8_t kPickElement5 = 5;

constexpr int32_t kButtonPressed = 1;
constexpr int32_t kButtonHeld = 2;

constexpr const char* kCodeText = "XXXXXXX-XXXXXXX-XXXXXXX-XXXXXXX-XXXXXXX";
constexpr uint32_t kTextBlack = 0x000000;
constexpr uint32_t kTextWhite = 0xFFFFFF;

CTexture* BackdropTexture(const char* name) {
    return CTextureCache::GetInstance().GetTexture(name, false, false);
}

// One backdrop image over the rectangle (left, top) of w x h.
void DrawBackdropImage(const char* name, float left, float top, float w, float h) {
    // DrawScreenTexture takes the right and bottom edges, not a size, hence the sums. The texture
    // coordinates 0 to 1 stretch the whole image over the rectangle.
    DrawScreenTexture(left, top, left + w, top + h, 0.0f, kBackdropRhw, kBackdropColour,
                      BackdropTexture(name), 0.0f, 0.0f, 1.0f, 1.0f);
}

// Pixel coordinates computed in single precision are cut toward zero.
int32_t Trunc(float value) { return static_cast<int32_t>(value); }

// Both bounds are exclusive, so a point exactly on an edge counts as outside.
bool Between(float low, float value, float high) { return low < value && value < high; }

}  // namespace

// ---- Windows ----

void UIWindowMgr::Render() {
    // A window's handlers may close windows while it draws; the list stays put.
    const PassScope pass(*this);
    // The size is read again on every step and entries are reached by index, so a list that grows
    // during a handler does not break the loop. Entries may be null, hence the test below.
    for (size_t i = 0; i < m_windowList.size(); ++i) {
        UIWindow* window = m_windowList[i];
        if (window == nullptr || window->m_isShown == 0) continue;
        DrawWindow(window);
        // The roulette's highlight lies over its board and moves the spin on.
        if (window->m_id == kRouletteBoardWindowId) {
            if (CRoulletteMgr* roulette = CRoulletteMgr::GetInstance()) roulette->RenderHighlight();
        }
    }
}

void UIWindowMgr::DrawWindow(UIWindow* window) {
    // This one kind is invalidated on every frame it is drawn, before its surface is used further
    // down.
    if (window->m_id == kShopTitleWnd) window->Invalidate();
    if (window->m_redrawBelow) window->UpdateSurface(0);
    // The basic-window button strip puts its buttons on the screen itself.
    // Nothing derives from it, so a test of the exact type finds it, at a
    // fraction of a cast's cost on every window of every frame.
    if (typeid(*window) == typeid(UIButtonsOfBasicWnd)) {
        // The return skips the background, surface and sprite steps below, so for this class
        // DrawButtons is the whole drawing.
        static_cast<UIButtonsOfBasicWnd*>(window)->DrawButtons();
        return;
    }

    // At most one background is drawn, and it comes before the body so that it lies beneath it.
    // The plain rectangle wins; the alternative is asked for only when GetBackRect answers false,
    // and the window then paints it itself.
    BackRect back;
    if (window->GetBackRect(back)) {
        RenderFillRect(back.x, back.y, back.width, back.height, back.colour);
    } else if (window->GetAltBackRect(back)) {
        window->DrawAltBack();
    }

    // The draw mode alone decides the source. A window in texture mode whose texture is null draws
    // no body; it does not fall back to its surface.
    if (window->GetDrawMode() == kDrawModeTexture) {
        if (CTexture* texture = window->GetTexture()) {
            RenderTextureRect(static_cast<float>(window->m_x), static_cast<float>(window->m_y),
                              static_cast<float>(window->m_width), static_cast<float>(window->m_height),
                              window->GetColor(), texture);
        }
    } else if (CDCBitmap* surface = window->GetSurface()) {
        surface->DrawToScreen(window->m_x, window->m_y, window->m_width, window->m_height,
                              window->GetColor());
    }

    // Sprites and extra textures follow the body, since drawing them earlier would put them
    // underneath it.
    window->FlushSpriteQuads();
    window->DrawTextures();
}

// ---- Wallpaper and one-shot bitmaps ----

void UIWindowMgr::RenderWallpaper() {
    // Cleared ahead of the early returns, so that FullRedrawOnce is rearmed even when there is no
    // wallpaper or no device.
    m_fullRedrawDone = 0;
    if (m_wallpaper == nullptr) return;
    platform::RenderDevice* device = GetC3dDevice().GetRenderDevice();
    if (device == nullptr) return;
    // Centres the layout area on the device. With a device 1920 wide and m_screenWidth 1280, x is
    // (1920 - 1280) / 2 = 320.
    const int32_t x = (device->GetWidth() - m_screenWidth) / 2;
    const int32_t y = (device->GetHeight() - m_screenHeight) / 2;
    m_wallpaper->Draw(x, y, m_screenWidth, m_screenHeight, kNoTint);
}

// Null removes the wallpaper, while a bitmap with a bad size or too few pixels leaves the current
// one in place. The manager owns the surface and frees it in ReleaseWallpaper.
void UIWindowMgr::SetWallpaper(const CBitmapRes* bitmap) {
    if (bitmap == nullptr) {
        ReleaseWallpaper();
        return;
    }
    const std::vector<uint32_t>& pixels = bitmap->GetPixels();
    const int32_t width = bitmap->GetWidth();
    const int32_t height = bitmap->GetHeight();
    // Update is given a bare pointer, so the pixel count must be checked first: a 4 x 3 bitmap
    // needs at least 12 entries. The casts come before the multiplication to keep it out of 32-bit
    // signed arithmetic.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    if (m_wallpaper == nullptr) {
        auto* wallpaper = new CSurfaceWallpaper(width, height);
        // m_wallpaper is set only once the device surface exists. On failure it stays null,
        // RenderWallpaper draws nothing, and a later call can try again.
        if (wallpaper->GetDeviceSurface() == nullptr) {
            delete wallpaper;
            return;
        }
        m_wallpaper = wallpaper;
    }
    m_wallpaper->Update(0, 0, width, height, pixels.data(), false, 0);
}

void UIWindowMgr::ReleaseWallpaper() {
    delete m_wallpaper;
    // The null matters: RenderWallpaper tests it before drawing, and SetWallpaper creates a new
    // surface only when it finds it.
    m_wallpaper = nullptr;
}

void UIWindowMgr::DrawBitmapAt(int32_t x, int32_t y, const CBitmapRes* bitmap) {
    if (bitmap == nullptr) return;
    const int32_t width = bitmap->GetWidth();
    const int32_t height = bitmap->GetHeight();
    const std::vector<uint32_t>& pixels = bitmap->GetPixels();
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    // The surface lives only for this call, so every call builds it and fills it from the bitmap
    // again. A picture shown over many frames is better kept, as the wallpaper is.
    CSurface picture(width, height);
    picture.Update(0, 0, width, height, pixels.data(), false, 0);
    picture.Draw(x, y, width, height, kNoTint);
}

// ---- Invalidation ----

void UIWindowMgr::InvalidateAllWindows() {
    for (UIWindow* window : m_windowList) {
        if (window != nullptr) window->InvalidateAll();
    }
}

// Runs at most once between two calls of RenderWallpaper and touches only the windows that ask for
// it. The flag is set before the loop, so a nested call returns at once.
void UIWindowMgr::FullRedrawOnce() {
    if (m_fullRedrawDone != 0) return;
    m_fullRedrawDone = 1;
    for (UIWindow* window : m_windowList) {
        if (window != nullptr && window->WantsFullRedraw()) window->InvalidateAll();
    }
}

// Keeps each window in the queue once, however often it asks, and ignores null. The queue holds
// plain pointers and owns nothing, so ForgetInvalidate must take a window out before it is
// destroyed.
void UIWindowMgr::QueueInvalidate(UIWindow* window) {
    if (window == nullptr ||
        std::find(m_invalidateQueue.begin(), m_invalidateQueue.end(), window) != m_invalidateQueue.end()) {
        return;
    }
    m_invalidateQueue.push_back(window);
}

void UIWindowMgr::FlushInvalidateQueue() {
    // Invalidate may queue windows again; they wait for the next flush.
    std::vector<UIWindow*> queued = std::move(m_invalidateQueue);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
    // before Invalidate can add to it.
    m_invalidateQueue.clear();
    for (UIWindow* window : queued) window->Invalidate();
}

void UIWindowMgr::ForgetInvalidate(UIWindow* window) { std::erase(m_invalidateQueue, window); }

// ---- Login backdrop ----

void UIWindowMgr::PlaceLoginBackdrop() {
    // Assigning a fresh LoginBackdrop discards every dragged offset and the current selection. The
    // placed mark must be set afterwards, or the assignment would overwrite it.
    m_backdrop = LoginBackdrop();
    m_backdrop.placed = 1;
    if (GetClientState().m_serviceType == 0) m_backdrop.ay = -25;
}

void UIWindowMgr::DrawLoginBackdrop() {
    if (g_renderer == nullptr) return;
    if (m_backdrop.placed == 0) PlaceLoginBackdrop();
    // Dragging is skipped while something holds the mouse capture, so a drag that belongs to a
    // window does not also move the backdrop.
    if (GetCapture() == nullptr) DragLoginBackdrop();

    const int32_t screenWidth = g_renderer->GetWidth();
    // The screen is divided into 4 columns and 3 rows, and cw and ch are the unit for all
    // positions below. A 1024 x 768 screen gives cells of 256 x 256. The division is done in
    // integers, so cells have whole pixel sizes.
    const auto cw = static_cast<float>(screenWidth / 4);
    const auto ch = static_cast<float>(g_renderer->GetHeight() / 3);
    const CClientState& state = GetClientState();
    LoginBackdrop& b = m_backdrop;

    const char* markName = "유저인터페이스\\T_GameGrade.tga";
    // A missing file gives the texture cache's 1 x 1 stand-in texture.
    CTexture* mark = BackdropTexture(markName);
    if (mark != nullptr && mark->GetUsedWidth() > 1 && mark->GetUsedHeight() > 1) {
        b.markWidth = static_cast<int32_t>(mark->GetUsedWidth());
        b.markHeight = static_cast<int32_t>(mark->GetUsedHeight());
    }
    // Zero means not placed yet, separately for each axis. On a screen 1024 wide, a mark 100 wide
    // goes to 1024 - 100 - 10 = 914, leaving 10 pixels at the right.
    if (b.markX == 0) b.markX = screenWidth - b.markWidth - 10;
    if (b.markY == 0) b.markY = 10;

    const bool alternativeTiles = state.m_serviceType != 0 && m_backdropVariant == 0;
    char name[64];
    for (int32_t row = 1; row <= 3; ++row) {
        for (int32_t column = 1; column <= 4; ++column) {
            std::snprintf(
                name, sizeof(name),
                alternativeTiles ? "유저인터페이스\\T2_배경%d-%d.bmp" : "유저인터페이스\\T_배경%d-%d.bmp",
                row, column);
            DrawBackdropImage(name, static_cast<float>(column - 1) * cw, static_cast<float>(row - 1) * ch, cw,
                              ch);
        }
    }

    // The tape covers the lower half of the third row. With ch 256 and ty 0 it runs from 640 to
    // 768. Its height is taken from the two truncated edges, so the bottom lands on the computed
    // pixel.
    const int32_t tapeTop = Trunc(2.5f * ch + b.ty);
    const int32_t tapeBottom = Trunc(3.0f * ch + b.ty);
    b.tapeTop = static_cast<int16_t>(tapeTop);
    for (int32_t k = 1; k <= 4; ++k) {
        std::snprintf(name, sizeof(name), "유저인터페이스\\T_테입%d.tga", k);
        DrawBackdropImage(name, static_cast<float>(k - 1) * cw, static_cast<float>(tapeTop), cw,
                          static_cast<float>(tapeBottom - tapeTop));
    }

    DrawBackdropImage(markName, static_cast<float>(b.markX), static_cast<float>(b.markY),
                      static_cast<float>(b.markWidth), static_cast<float>(b.markHeight));

    DrawBackdropImage("유저인터페이스\\T_zu성인.tga", static_cast<float>(Trunc(b.cx + 3.1f * cw)),
                      static_cast<float>(Trunc(b.cy + 2.4f * ch)), cw, static_cast<float>(Trunc(0.5f * ch)));

    // The four images form a 2 x 2 block whose lower row is half a cell high. With cells of 256,
    // ax 0 and ay -25, top is 0.6 cut to 0; image 4 is in column 1 of the lower row, so left is
    // 268.8 cut to 268, y is 256 and the height 128.
    const int32_t top = Trunc(b.ay + 0.1f * ch);
    for (int32_t image = 1; image <= 4; ++image) {
        const int32_t column = (image - 1) % 2;
        const bool bottomRow = image > 2;
        const int32_t left = Trunc(b.ax + static_cast<float>(column) * cw + 0.05f * cw);
        const float y = static_cast<float>(top) + (bottomRow ? ch : 0.0f);
        std::snprintf(name, sizeof(name), "유저인터페이스\\T_R%d.tga", image);
        DrawBackdropImage(name, static_cast<float>(left), y, cw,
                          bottomRow ? static_cast<float>(Trunc(0.5f * ch)) : ch);
    }
}

// Uses g_renderer unchecked, so the caller must have tested it, as DrawLoginBackdrop does. A press
// chooses the element and the following held frames move it by the mouse's deltas. Releasing the
// button clears nothing; the next press chooses anew.
void UIWindowMgr::DragLoginBackdrop() {
    const auto cw = static_cast<float>(g_renderer->GetWidth() / 4);
    const auto ch = static_cast<float>(g_renderer->GetHeight() / 3);
    if (g_mouse.GetLBtn() == kButtonPressed)
        PickBackdropElement(g_mouse.GetXPos(), g_mouse.GetYPos(), cw, ch);
    if (g_mouse.GetLBtn() == kButtonHeld) MoveBackdropElement(g_mouse.GetXDelta(), g_mouse.GetYDelta());
}

void UIWindowMgr::PickBackdropElement(int32_t x, int32_t y, float cw, float ch) {
    LoginBackdrop& b = m_backdrop;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    // The tests below run without else, so where areas overlap the last match wins: the tape beats
    // every other element and the mark yields to all. A press that hits nothing leaves kPickNone,
    // and holding then moves nothing.
    b.selected = kPickNone;
    if (b.markX < x && x < b.markX + b.markWidth && b.markY < y && y < b.markY + b.markHeight)
        b.selected = kPickMark;
    if (Between(b.cx + 3.3f * cw, fx, b.cx + 3.9f * cw) && Between(b.cy + 2.4f * ch, fy, b.cy + 2.8f * ch)) {
        b.selected = kPickElement2;
    }
    if (Between(b.ax + 0.1f * cw, fx, b.ax + 1.8f * cw) && Between(b.ay + 0.3f * ch, fy, b.ay + 1.2f * ch)) {
        b.selected = kPickPicture;
    }
    if (GetClientState().m_serviceType != 0 && m_backdropVariant > 0 &&
        Between(b.bx + 2.2f * cw, fx, b.bx + 3.5f * cw) &&
        Between(static_cast<float>(b.by), fy, b.by + 3.0f * ch)) {
        b.selected = kPickElement5;
    }
    // Only the height is tested, so the tape can be grabbed anywhere across the screen. The area
    // starts at 2.7 ch, below the drawn top edge at 2.5 ch.
    if (Between(b.ty + 2.7f * ch, fy, b.ty + 3.0f * ch)) b.selected = kPickTape;
}

void UIWindowMgr::MoveBackdropElement(int32_t dx, int32_t dy) {
    LoginBackdrop& b = m_backdrop;
    switch (b.selected) {
        case kPickPicture:
            b.ax = static_cast<int16_t>(b.ax + dx);
            b.ay = static_cast<int16_t>(b.ay + dy);
            break;
        case kPickElement2:
            b.cx = static_cast<int16_t>(b.cx + dx);
            b.cy = static_cast<int16_t>(b.cy + dy);
            break;
        case kPickMark:
            b.markX += dx;
            b.markY += dy;
            break;
        case kPickTape:
            // The tape moves only vertically and never above its starting place. A step that would
            // pass it is dropped whole, not shortened: with ty 3 and dy -5, ty stays 3.
            if (b.ty + dy >= 0) b.ty = static_cast<int16_t>(b.ty + dy);
            break;
        case kPickElement5:
            if (GetClientState().m_serviceType != 0 || b.bx + dx >= 0) b.bx = static_cast<int16_t>(b.bx + dx);
            break;
        default:
            break;
    }
}

void UIWindowMgr::DrawLoginCodeText() {
    if (g_renderer == nullptr) return;
    const int32_t screenWidth = g_renderer->GetWidth();
    const int32_t screenHeight = g_renderer->GetHeight();
    // The text appears only once the tape has been pulled down far enough. At a height of 768
    // tapeTop must reach 688; it starts at 640, so ty must be at least 48.
    if (m_backdrop.tapeTop + 80 < screenHeight) return;
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextOnBackBuffer(kCodeText, 0, 0, 12, 0, width, height);
    const int32_t x = screenWidth - width - 100;
    const int32_t y = screenHeight - 20;
    // Four black copies, each one pixel off in one direction, form an outline. The white copy must
    // come last, or the black ones would cover it.
    DrawTextOnBackBuffer(x - 1, y, kCodeText, kTextBlack);
    DrawTextOnBackBuffer(x + 1, y, kCodeText, kTextBlack);
    DrawTextOnBackBuffer(x, y - 1, kCodeText, kTextBlack);
    DrawTextOnBackBuffer(x, y + 1, kCodeText, kTextBlack);
    DrawTextOnBackBuffer(x, y, kCodeText, kTextWhite);
}

/*
 * Keeps a window placed over a point of the world. Render projects the point and stores its screen
 * position, and OnProcess reads that position to move the window. m_kind must be set before
 * CreateSignWindow and stay unchanged after it, because the setters cast m_window by kind. They do
 * nothing until a window exists.
 */
#include "ui/windows/feature1/C3DCooRendering.h"

#include <algorithm>
#include <vector>

#include "3dlib/CRenderer.h"
#include "actor/CPlayer.h"
#include "actor/SpriteObjectDrawing.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/CBmpObjWnd.h"
#include "ui/windows/feature1/CSignBoardWnd.h"
#include "world/CWorld.h"

namespace {

constexpr int32_t kCooSignBitmapSignSize = 170;
constexpr int32_t kCooSignLabelledSignWidth = 162;
constexpr int32_t kCooSignLabelledSignHeight = 36;
constexpr float kCooSignSignScaleDivisor = 1.34f;

// Falls back to 1.0, an unscaled lift, while there is no game mode, world or player.
float CooSignPlayerRenderScale() {
    auto* game = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
    if (game == nullptr || game->GetWorld() == nullptr || game->GetWorld()->GetPlayer() == nullptr) return 1.0f;
    return game->GetWorld()->GetPlayer()->m_screenScale;
}

// The window manager removes the game windows when a map is left; a sign
// must not reach a window that is gone.
bool CooSignIsWindowListed(const UIWindow* window) {
    const std::vector<UIWindow*>& windows = g_windowMgr.GetWindowList();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

}  // namespace

C3DCooRendering::C3DCooRendering() = default;

C3DCooRendering::~C3DCooRendering() = default;

void C3DCooRendering::SignWindowPosition(int32_t screenX, int32_t screenY, int32_t windowWidth,
                                         int32_t windowHeight, int32_t screenHeight, float playerScale, int32_t& x,
                                         int32_t& y) {
    // With a 170 x 170 window at (320, 240), a screen height of 480 and scale 1, x is 320 - 85 =
    // 235 and y is 240 - 85 - 81 = 74.
    x = screenX - windowWidth / 2;
    // The multiplication has to come first: in integers 81 / 480 is 0 and the lift would vanish.
    const int32_t lift = screenHeight * 81 / 480;
    y = static_cast<int32_t>(static_cast<float>(screenY - windowHeight / 2) -
                             static_cast<float>(lift) * playerScale);
}

bool C3DCooRendering::OnProcess() {
    // The list search compares only the pointer, so a window already removed is never dereferenced
    // here.
    if (m_window == nullptr || !CooSignIsWindowListed(m_window)) return true;
    const int32_t screenHeight = g_renderer != nullptr ? g_renderer->GetHeight() : 0;
    int32_t x = 0;
    int32_t y = 0;
    SignWindowPosition(m_screenX, m_screenY, m_window->m_width, m_window->m_height, screenHeight,
                       CooSignPlayerRenderScale(), x, y);
    m_window->Move(x, y);
    return true;
}

void C3DCooRendering::Render(const C3dMatrix& viewMatrix) {
    if (g_renderer == nullptr) return;
    const sprite_drawing::Projection projection = sprite_drawing::Project(m_pos, viewMatrix);
    m_screenScale = g_renderer->ScaleToScreen(projection.rhw) / kCooSignSignScaleDivisor;
    SetScreenPos(projection.screenX, projection.screenY);
}

void C3DCooRendering::CreateSignWindow() {
    UIWindow* window = nullptr;
    if (m_kind == kBitmapSign) {
        window = new CBmpObjWnd();
        window->Create(kCooSignBitmapSignSize, kCooSignBitmapSignSize);
    } else if (m_kind == kLabelledSign) {
        window = new CSignBoardWnd();
        window->Create(kCooSignLabelledSignWidth, kCooSignLabelledSignHeight);
    }
    // A kind other than the two above makes no window and leaves m_window as it was.
    if (window == nullptr) return;
    m_window = window;
    g_windowMgr.AddWindowAtBack(window);
}

void C3DCooRendering::SetSignBitmap(const std::string& path) {
    if (m_window == nullptr) return;
    if (m_kind == kBitmapSign) {
        auto* bitmapWindow = static_cast<CBmpObjWnd*>(m_window);
        bitmapWindow->m_bitmap = path;
        // When no bitmap is loaded the window keeps its present size, at first 170 x 170.
        if (const CBitmapRes* bitmap = LoadUIBitmap(path.c_str()))
            bitmapWindow->Resize(bitmap->GetWidth(), bitmap->GetHeight());
    } else if (m_kind == kLabelledSign) {
        static_cast<CSignBoardWnd*>(m_window)->m_icon = path;
    }
}

void C3DCooRendering::SetSignText(const std::string& text, const std::string& colour) {
    if (m_window == nullptr || m_kind != kLabelledSign) return;
    auto* sign = static_cast<CSignBoardWnd*>(m_window);
    sign->m_text = text;
    sign->m_colour = colour;
    sign->ApplyTextColor();
    // Text and colour are stored even while the window has no label yet.
    if (sign->m_label != nullptr) sign->m_label->SetTextWithEllipsis(text.c_str());
}

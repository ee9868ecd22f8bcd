/*
 * Keeps a tree of windows and carries out its ownership, redraw, fade, hit testing and focus
 * order. Invalidate marks a window and tells its ancestors through m_redrawBelow; UpdateSurface
 * later walks down the marked branches, lets windows draw, and brings the result up. A draw-mode-0
 * parent gets the child's back buffer blitted into its own, while a draw-mode-1 parent composes
 * its texture from its own quads and one quad per shown child. A parent owns its children and
 * deletes them through DeleteThis(1).
 */
#include "ui/UIWindow.h"

#include <algorithm>

#include "3dlib/C3dDevice.h"
#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/RenderPrim.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/WindowSurfaceToTexture.h"

namespace {

// The last serial handed out; the first window gets 1, so 0 means no window.
int32_t g_lastWindowSerial = 0;

// Mode message: an item drag ended without a taker.
constexpr int kModeMsgDragEnded = 18;

// One fade unit per 16 ms since the fade began.
constexpr uint32_t kFadeUnitMs = 16;

// A size of 0, as BuildQuad passes for a missing texture, gives 0 instead of a division by zero.
// 32 texels of 128 give 0.25.
float TexCoord(float texels, int32_t size) { return size > 0 ? texels / static_cast<float>(size) : 0.0f; }

}  // namespace

UIWindow::UIWindow(uint8_t drawMode)
    : m_fadeStart(platform::GetClock().TimeGetTime()), m_serial(++g_lastWindowSerial), m_drawMode(drawMode) {}

UIWindow::~UIWindow() {
    // Only the base part is left here, so this runs the base's OnDestroy.
    UIWindow::OnDestroy();
    delete m_surface;
    m_surface = nullptr;
    DeleteChildren();
    g_windowMgr.ForgetInvalidate(this);
    m_spriteQuads.clear();
}

void UIWindow::DeleteChildren() {
    // The list is emptied before the first child goes, so a child's destructor that reaches back
    // to this window finds no half-deleted siblings and cannot disturb the loop.
    std::vector<UIWindow*> children = std::move(m_children);
    m_children.clear();
    for (UIWindow* child : children) {
        if (child != nullptr) child->DeleteThis(1);
    }
}

// ---- The virtual operations ----

void UIWindow::DeleteThis(uint32_t flags) {
    // Bit 0 deletes the object. Without it only the surface and the children go, and the object
    // itself stays with its owner.
    if ((flags & 1) != 0) {
        delete this;
        return;
    }
    Destroy();
}

void UIWindow::Resize(int32_t w, int32_t h) {
    delete m_surface;
    m_surface = GetC3dDevice().CreateDCBitmap(w, h);
    m_width = w;
    m_height = h;
    // The old picture is not carried over to the new surface, so a redraw is due. Unlike Create,
    // this calls neither OnCreate nor OnSize.
    Invalidate();
}

bool UIWindow::IsFrameWnd() { return false; }

bool UIWindow::WantsFullRedraw() { return false; }

// Asks for no redraw; a caller that wants the new place to show must invalidate.
void UIWindow::Move(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

bool UIWindow::CanGetFocus() { return false; }

bool UIWindow::GetBackRect(BackRect& /*rect*/) { return false; }

bool UIWindow::IsMouseTransparent() { return false; }

bool UIWindow::IsEnabled() { return true; }

void UIWindow::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* /*drag*/) {
    // A window that does not override this takes no items, so the mode learns that the drag is
    // over.
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgDragEnded, 0, 0, 0);
}

void UIWindow::SaveInfo() {}

void UIWindow::StoreDragOrigin() {}

void UIWindow::DragTo(int32_t /*dx*/, int32_t /*dy*/) {}

void UIWindow::SetShow(int32_t shown) { m_isShown = shown; }

void UIWindow::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void UIWindow::OnDestroy() {}

void UIWindow::OnProcess() {}

void UIWindow::OnDraw() {}

void UIWindow::Reserved() {}

void UIWindow::OnSize(int32_t /*w*/, int32_t /*h*/) {}

void UIWindow::OnSetFocus() {}

void UIWindow::OnKillFocus() {}

void UIWindow::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UIWindow::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {}

void UIWindow::OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}

void UIWindow::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {}

void UIWindow::OnMousePosition(int32_t /*screenX*/, int32_t /*screenY*/) {}

void UIWindow::OnSetCursor(int32_t /*x*/, int32_t /*y*/) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SetCursor(0);
}

void UIWindow::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}

void UIWindow::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UIWindow::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) {}

void UIWindow::OnRBtnDblClk(int32_t /*x*/, int32_t /*y*/) {}

void UIWindow::OnWheel(int32_t /*delta*/) {}

void UIWindow::KeepOnScreen() {}

intptr_t UIWindow::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t /*a1*/, intptr_t /*a2*/,
                           intptr_t /*a3*/, intptr_t /*a4*/) {
    // Enter and Escape climb the tree until an override handles them. At each step the sender
    // becomes the window passing it on, and the arguments and the parent's answer are dropped.
    if ((message == kWndMsgEnter || message == kWndMsgEscape) && m_parent != nullptr) {
        m_parent->SendMsg(this, message, 0, 0, 0, 0);
    }
    return 0;
}

// This window and every window above it learn that something below them
// needs drawing.
void UIWindow::MarkRedrawBelow() {
    for (UIWindow* window = this; window != nullptr; window = window->m_parent) window->m_redrawBelow = true;
}

// Through a chain of draw-mode-1 parents the call repeats upwards, as each one's texture contains
// the picture of the one below.
void UIWindow::Invalidate() {
    m_needRedraw = 1;
    MarkRedrawBelow();
    // Only a draw-mode-1 parent recomposes from scratch; a draw-mode-0
    // parent gets the child blitted over its current picture.
    if (m_parent != nullptr && m_parent->m_drawMode == 1) m_parent->Invalidate();
}

void UIWindow::OnFullRedraw() {}

bool UIWindow::AnyRedrawBelow() const {
    if (m_needRedraw == 1) return true;
    // One level is enough, since a child's flag stands for its whole subtree. Hidden children
    // count too: UpdateSurface skips them, and the flag must survive until they are shown and
    // drawn.
    return std::any_of(m_children.begin(), m_children.end(),
                       [](const UIWindow* child) { return child != nullptr && child->m_redrawBelow; });
}

uint32_t UIWindow::GetColor() {
    // At the target the time would change nothing, so the clock is not read.
    if (m_alpha != m_targetAlpha) StepFade();
    // White with the alpha in the top byte: an alpha of 128 gives 0x80FFFFFF. The alpha must stay
    // within 0 to 255, as higher bits are shifted out.
    return (m_alpha << 24) | 0xFFFFFF;
}

// Calls 32 ms and 64 ms after the start add 2 and then 4 units, so an alpha of 0 stands at 6 after
// both. The unsigned difference stays right when the millisecond clock wraps.
void UIWindow::StepFade() {
    // fadeStart stays put, so each call adds the whole time since the fade began.
    const uint32_t step = (platform::GetClock().TimeGetTime() - m_fadeStart) / kFadeUnitMs;
    if (m_alpha < m_targetAlpha) {
        // The 64-bit sum cannot overflow before it is cut to the target.
        m_alpha = static_cast<uint32_t>(std::min<uint64_t>(m_targetAlpha, uint64_t{m_alpha} + step));
    } else if (m_alpha > m_targetAlpha) {
        // The distance is compared first, because an unsigned subtraction past the target could
        // wrap: from 10 towards 0 with a step of 12 the result is 0.
        m_alpha = (m_alpha - m_targetAlpha <= step) ? m_targetAlpha : m_alpha - step;
    }
}

bool UIWindow::UpdateSurface(int32_t force) {
    // Without a redraw below and without force, every branch below answers
    // false and changes nothing.
    if (force != 1 && !m_redrawBelow) return false;
    if (m_needRedraw == 1) {
        OnDraw();
        // Cleared after OnDraw, so an Invalidate that a window calls on itself while drawing does
        // not bring a second redraw. The force makes the shown children draw again over the new
        // picture.
        m_needRedraw = 0;
        force = 1;
    }
    bool changed = false;
    for (UIWindow* child : m_children) {
        // Every shown child is walked, even after one has reported a change, so that none misses
        // its redraw.
        if (child != nullptr && child->m_isShown == 1 && child->UpdateSurface(force)) changed = true;
    }
    m_redrawBelow = AnyRedrawBelow();
    const bool recompose = force == 1 || changed;

    if (m_drawMode == 1) {
        if (!recompose) return false;
        // Works on a copy, so the children's quads do not pile up in m_quads. The window's own
        // quads come first, then the children's in list order.
        std::vector<RPRIM_QUAD*> quads = m_quads;
        for (UIWindow* child : m_children) {
            if (child == nullptr || child->m_isShown != 1) continue;
            if (RPRIM_QUAD* quad = child->BuildQuad()) quads.push_back(quad);
        }
        WindowSurfaceToTexture(m_width, m_height, quads, m_texture);
        // True tells the parent to recompose; a root window has nobody to tell.
        return m_parent != nullptr;
    }
    if (m_parent == nullptr) return false;
    if (m_parent->m_drawMode == 0) {
        if (!recompose) return false;
        if (m_parent->m_surface != nullptr && m_surface != nullptr) {
            m_parent->m_surface->DrawBitmap(m_x, m_y, m_width, m_height, m_surface);
        }
        return true;
    }
    // Nothing is blitted below a draw-mode-1 parent. The answer makes it recompose, and it then
    // fetches this window's picture through BuildQuad.
    return recompose;
}

bool UIWindow::GetAltBackRect(BackRect& /*rect*/) { return false; }

void UIWindow::DrawAltBack() {}

std::vector<uint8_t> UIWindow::GetSaveData() { return {}; }

int32_t UIWindow::GetKind() { return 0; }

void UIWindow::OnHoverGroupEnter() {}

void UIWindow::OnHoverGroupLeave() {}

RPRIM_QUAD* UIWindow::BuildQuad() {
    // The back buffer goes to the texture first, so that the sizes read below and the quad belong
    // to the current picture.
    if (m_drawMode == 0 && m_surface != nullptr) m_surface->CopyToTexture(m_texture);
    if (g_renderer == nullptr) return nullptr;
    const int32_t texWidth = m_texture != nullptr ? m_texture->GetWidth() : 0;
    const int32_t texHeight = m_texture != nullptr ? m_texture->GetHeight() : 0;
    const auto left = static_cast<float>(m_x);
    const auto top = static_cast<float>(m_y);
    // The texture may be larger than the window: with offsets of 0, a window 100 wide in a texture
    // 128 wide spans u from 0 to 0.78125.
    QuadCorners corners =
        RectCorners(left, top, left + static_cast<float>(m_width), top + static_cast<float>(m_height),
                    TexCoord(g_texelOffsetU, texWidth), TexCoord(g_texelOffsetV, texHeight),
                    TexCoord(static_cast<float>(m_width) + g_texelOffsetU, texWidth),
                    TexCoord(static_cast<float>(m_height) + g_texelOffsetV, texHeight));
    RPRIM_QUAD* quad = TakeQuad(corners, m_texture, 0);
    // Every vertex gets a fresh colour: the fade moves on between the calls.
    for (TLVERTEX& vertex : quad->quad) vertex.diffuse = GetColor();
    return quad;
}

UIWindow* UIWindow::HitTest(int32_t x, int32_t y) {
    // A hidden or disabled window also shuts out its whole subtree.
    if (!IsEnabled() || m_isShown == 0) return nullptr;
    // The right and bottom edges are outside: a window at x = 100 that is 80 wide takes 100 to
    // 179.
    if (x < m_x || x >= m_x + m_width || y < m_y || y >= m_y + m_height) return nullptr;
    // Goes from the last child to the first, as later children are drawn on top. The point is
    // passed on relative to this window, since child positions are relative to their parent.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (*it == nullptr) continue;
        if (UIWindow* hit = (*it)->HitTest(x - m_x, y - m_y)) return hit;
    }
    return this;
}

// The base only passes the call down. A window that overrides this to draw must have called
// MarkTexturesBelow, or the walk never reaches it.
void UIWindow::DrawTextures() {
    // Nothing at or below this window puts textures on the screen.
    if (!m_texturesBelow) return;
    for (UIWindow* child : m_children) {
        if (child != nullptr && child->m_texturesBelow) child->DrawTextures();
    }
}

void UIWindow::MarkTexturesBelow() {
    for (UIWindow* window = this; window != nullptr; window = window->m_parent) window->m_texturesBelow = true;
}

// ---- Life and tree ----

void UIWindow::Create(int32_t w, int32_t h) {
    delete m_surface;
    m_surface = GetC3dDevice().CreateDCBitmap(w, h);
    m_width = w;
    m_height = h;
    Invalidate();
    // Size and surface are in place before OnCreate runs, and OnSize comes last, so it can lay out
    // what OnCreate made.
    OnCreate(w, h);
    OnSize(w, h);
}

void UIWindow::Destroy() {
    // Runs while the surface and the children still exist. The object can be set up again with
    // Create afterwards.
    OnDestroy();
    delete m_surface;
    m_surface = nullptr;
    DeleteChildren();
}

int32_t UIWindow::AddChild(UIWindow* child) {
    child->m_parent = this;
    m_children.push_back(child);
    // Marks set before the child was attached stopped at the child, so they are passed up now;
    // otherwise the walks would skip it. The child must not be null, and duplicates are not
    // checked for.
    if (child->m_redrawBelow) MarkRedrawBelow();
    if (child->m_texturesBelow) MarkTexturesBelow();
    return static_cast<int32_t>(m_children.size());
}

void UIWindow::RemoveChild(UIWindow* child, int32_t deleteFlag) {
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    // Without the flag the child is only taken off the list and the caller becomes its owner. With
    // it the child is deleted even if it was not in the list.
    if (deleteFlag != 1) return;
    g_windowMgr.PostRemoveWindow(child);
    if (child != nullptr) child->DeleteThis(1);
}

UIWindow* UIWindow::GetRootWindow() {
    UIWindow* window = this;
    while (window->m_parent != nullptr) window = window->m_parent;
    return window;
}

bool UIWindow::IsDescendantOf(const UIWindow* ancestor) const {
    if (ancestor == nullptr) return false;
    // Starts at the parent, so a window is not its own descendant, whereas ContainsWindow does
    // count the window itself.
    for (const UIWindow* window = m_parent; window != nullptr; window = window->m_parent) {
        if (window == ancestor) return true;
    }
    return false;
}

bool UIWindow::ContainsWindow(const UIWindow* window) const {
    if (window == nullptr) return false;
    if (window == this) return true;
    return std::any_of(m_children.begin(), m_children.end(), [window](const UIWindow* child) {
        return child != nullptr && child->ContainsWindow(window);
    });
}

// Looks at direct children only, not at deeper windows.
UIWindow* UIWindow::FindChildBySerial(int32_t serial) const {
    const auto it = std::find_if(m_children.begin(), m_children.end(), [serial](const UIWindow* child) {
        return child != nullptr && child->m_serial == serial;
    });
    return it != m_children.end() ? *it : nullptr;
}

UIWindow* UIWindow::GetNextFocusableChild(UIWindow* child) const {
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    // Null for a child that is not in the list or cannot take focus itself. The search does not
    // wrap round, so after the last focusable child the answer is null as well.
    if (it == m_children.end() || child == nullptr || !child->CanGetFocus()) return nullptr;
    const auto next = std::find_if(std::next(it), m_children.end(),
                                   [](UIWindow* other) { return other != nullptr && other->CanGetFocus(); });
    return next != m_children.end() ? *next : nullptr;
}

UIWindow* UIWindow::GetPrevFocusableChild(UIWindow* child) const {
    // Searches from the back, so the step after the found entry is the sibling before it.
    const auto it = std::find(m_children.rbegin(), m_children.rend(), child);
    if (it == m_children.rend() || child == nullptr || !child->CanGetFocus()) return nullptr;
    const auto prev = std::find_if(std::next(it), m_children.rend(),
                                   [](UIWindow* other) { return other != nullptr && other->CanGetFocus(); });
    return prev != m_children.rend() ? *prev : nullptr;
}

void UIWindow::GetGlobalCoor(int32_t& x, int32_t& y) const {
    // Adds to the values passed in, which must therefore hold a point within this window. (3, 4)
    // in a window at (10, 5) whose root is at (100, 50) becomes (113, 59).
    for (const UIWindow* window = this; window != nullptr; window = window->m_parent) {
        x += window->m_x;
        y += window->m_y;
    }
}

void UIWindow::InvalidateAll() {
    m_needRedraw = 1;
    MarkRedrawBelow();
    OnFullRedraw();
    for (UIWindow* child : m_children) {
        // Hidden children are left out here, while ResetStateAll reaches them too.
        if (child != nullptr && child->m_isShown != 0) child->InvalidateAll();
    }
}

void UIWindow::ResetStateAll() {
    m_state = 0;
    Invalidate();
    for (UIWindow* child : m_children) {
        if (child != nullptr) child->ResetStateAll();
    }
}

void UIWindow::SendPageUp() { SendToSelfAndChildren(kWndMsgPageUp); }

void UIWindow::SendPageDown() { SendToSelfAndChildren(kWndMsgPageDown); }

void UIWindow::SendToSelfAndChildren(int32_t message) {
    SendMsg(nullptr, message, 0, 0, 0, 0);
    // By index: a handler may change the child list.
    for (size_t i = 0; i < m_children.size(); ++i) {
        // Reaches one level only; windows further down get the message only if a child's SendMsg
        // passes it on.
        if (m_children[i] != nullptr) m_children[i]->SendMsg(nullptr, message, 0, 0, 0, 0);
    }
}

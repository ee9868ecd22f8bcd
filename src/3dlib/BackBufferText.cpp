/*
 * Draws and measures text through a temporary device context over the renderer's back buffer. Both
 * functions open the context, select a font and let it go on return; without a renderer or device,
 * drawing does nothing and measuring yields zero.
 */
#include "3dlib/BackBufferText.h"

#include <cstring>
#include <memory>

#include "3dlib/CDCSurface.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextDC.h"

namespace {

constexpr int32_t kDefaultFontKind = 0;
constexpr int32_t kDefaultFontSize = 12;

// A device context over the back buffer at the screen size; null without a renderer.
std::unique_ptr<CDCSurface> OpenBackBufferDC() {
    if (g_renderer == nullptr || g_renderer->GetDevice() == nullptr) return nullptr;
    return std::make_unique<CDCSurface>(g_renderer->GetWidth(), g_renderer->GetHeight(),
                                        &g_renderer->GetDevice()->GetBackBuffer());
}

}  // namespace

void DrawTextOnBackBuffer(int32_t x, int32_t y, const char* text, uint32_t colour) {
    if (text == nullptr) return;
    std::unique_ptr<CDCSurface> backBuffer = OpenBackBufferDC();
    if (backBuffer == nullptr) return;
    CTextDC textDC(backBuffer.get());
    textDC.SetFont(kDefaultFontKind, kDefaultFontSize, 0, 0);
    textDC.SetTextColor(colour);
    // Leaves the picture between the glyph strokes untouched.
    textDC.SetBkMode(CTextDC::kTransparent);
    textDC.TextOut(x, y, text, static_cast<int32_t>(std::strlen(text)));
}

void MeasureTextOnBackBuffer(const char* text, int32_t length, int32_t face, int32_t size, int32_t weight,
                             int32_t& width, int32_t& height) {
    // Cleared first, so each early return reports 0 x 0.
    width = 0;
    height = 0;
    if (text == nullptr || (text[0] == '\0' && length == 0)) return;
    std::unique_ptr<CDCSurface> backBuffer = OpenBackBufferDC();
    if (backBuffer == nullptr) return;
    CTextDC textDC(backBuffer.get());
    // The weight is reduced to a flag: 400 and 700 both become 1.
    textDC.SetFont(face, size, static_cast<uint8_t>(weight != 0), 0);
    TextSize extent;
    // Length 0 means the whole string: "abc" measures three characters with 0 and two with 2.
    textDC.GetTextExtent(text, length != 0 ? length : static_cast<int32_t>(std::strlen(text)), extent);
    width = extent.cx;
    height = extent.cy;
}

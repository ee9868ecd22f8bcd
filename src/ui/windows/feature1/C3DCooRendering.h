#pragma once

#include <cstdint>
#include <string>

#include "actor/CRenderObject.h"

class UIWindow;

// A sign that stands at a point of the world as a small window: the object
// projects its position every frame and keeps its window centred over that
// point, raised by a share of the screen height. Kind 1 shows a bitmap
// (CBmpObjWnd), kind 3 a picture with a label (CSignBoardWnd). The window
// belongs to the window manager.
class C3DCooRendering : public CRenderObject {
public:
    static constexpr int32_t kBitmapSign = 1;
    static constexpr int32_t kLabelledSign = 3;

    C3DCooRendering();
    ~C3DCooRendering() override;

    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;

    // Makes the window of the kind and puts it behind every other window.
    void CreateSignWindow();
    void SetSignBitmap(const std::string& path);
    void SetSignText(const std::string& text, const std::string& colour);

    // Where the window goes for a projected point: centred on it
    // horizontally, raised by screenHeight * 81 / 480 times the player's scale.
    static void SignWindowPosition(int32_t screenX, int32_t screenY, int32_t windowWidth, int32_t windowHeight,
                                   int32_t screenHeight, float playerScale, int32_t& x, int32_t& y);

    int32_t m_kind = kBitmapSign;
    UIWindow* m_window = nullptr;  // the window manager's
};

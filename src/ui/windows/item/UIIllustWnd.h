#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class CBitmapRes;

// The NPC illustration window (window id 78): a picture that an NPC script
// shows. The game mode drives it: message 34 with -1 resets it, with -2
// gives it a title bar and with another value a close button; message 78
// loads the picture by name. A plain picture has no frame and lets the
// mouse through; with a close button it can be dragged, and the button asks
// the game mode to hide the picture.
class UIIllustWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 78;
    static constexpr int32_t kMsgLoadPicture = 78;  // picture name
    static constexpr int32_t kMsgSetup = 34;        // -1 reset, -2 title bar, other: close button
    // The game mode's message that shows or hides the illustration.
    static constexpr int32_t kModeMsgIllustration = 100;

    bool IsEnabled() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override;
    void OnDraw() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The interface bitmap of `path` when its file exists; null otherwise,
    // without the error report of a failed load.
    static const CBitmapRes* LoadIfExists(const std::string& path);

    int32_t m_titleShown = 0;
    int32_t m_closable = 0;
    std::string m_picturePath;

private:
    void LoadPicture(const char* name);
};

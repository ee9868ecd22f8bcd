#pragma once

#include <string_view>

#include "platform/Window.h"

struct SDL_Window;

namespace platform {

// The main window over SDL, able to hold the OpenGL device. It starts SDL's video subsystem when first needed
// (screen size or Create) and stops it again when the object is destroyed.
class SdlWindow final : public Window {
public:
    SdlWindow() = default;
    ~SdlWindow() override;

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Create(std::string_view title, int x, int y, int width, int height) override;
    void Destroy() override;
    bool IsOpen() const override;
    Size GetScreenSize() override;
    Point GetPosition() const override;

    // The SDL window, for the backends that draw into it; null while closed.
    SDL_Window* GetSdlWindow() const { return m_window; }

private:
    bool StartVideo();

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
};

}  // namespace platform

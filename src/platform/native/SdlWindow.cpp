#include "platform/native/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/CodePage.h"
#include "platform/Services.h"

namespace platform {

SdlWindow::~SdlWindow() {
    Destroy();
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::StartVideo() {
    if (m_videoStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    return true;
}

bool SdlWindow::Create(std::string_view title, int x, int y, int width, int height) {
    if (m_window != nullptr || !StartVideo()) return false;
    // Closing the window is a close request to the game (WM_CLOSE) and
    // nothing more; SDL must not add a quit request of its own for it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const std::string utf8Title = CodePageToUtf8(GetServices().codePage, title);
    // The GL device draws straight into a window whose pixels are as deep as
    // its back buffer's: 8 bits a colour channel, 24 of depth and 8 of
    // stencil. A display without such pixels gets a window of SDL's choice.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL;
    m_window = SDL_CreateWindow(utf8Title.c_str(), x, y, width, height, flags);
    if (m_window == nullptr) {
        SDL_GL_ResetAttributes();
        m_window = SDL_CreateWindow(utf8Title.c_str(), x, y, width, height, flags);
    }
    if (m_window == nullptr) {
        std::fprintf(stderr, "SDL window could not be created: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindow::Destroy() {
    if (m_window == nullptr) return;
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

bool SdlWindow::IsOpen() const { return m_window != nullptr; }

Window::Size SdlWindow::GetScreenSize() {
    if (!StartVideo()) return {};
    int display = 0;
    if (m_window != nullptr) display = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {};
    return {mode.w, mode.h};
}

Window::Point SdlWindow::GetPosition() const {
    Point position;
    if (m_window != nullptr) SDL_GetWindowPosition(m_window, &position.x, &position.y);
    return position;
}

}  // namespace platform

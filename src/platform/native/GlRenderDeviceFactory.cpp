/*
 * Turns an open request into a working OpenGL device, and lists displays and their modes through
 * SDL. Opening runs in a fixed order: find or make the window, switch it to full screen if asked,
 * create a context and check its version, then pass both to a device that sets itself up. Until
 * that hand-over, a window made here is destroyed on failure; afterwards the device owns it. The
 * listing calls take their own reference on SDL's video subsystem and give it back.
 */
#include "platform/native/GlRenderDeviceFactory.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/native/GlRenderDevice.h"
#include "platform/native/SdlWindow.h"

namespace platform {

namespace {

DeviceOpenResult Failure(DeviceOpenError error, std::string message) {
    DeviceOpenResult result;
    result.error = error;
    result.message = std::move(message);
    return result;
}

// Switches the window to the full screen mode of the request.
bool EnterFullScreen(SDL_Window* window, const DeviceOpenRequest& request) {
    // Format and refresh rate stay 0, which lets SDL fall back on the desktop's values when it
    // looks for a match.
    SDL_DisplayMode mode{};
    mode.w = request.width;
    mode.h = request.height;
    SDL_DisplayMode closest{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetClosestDisplayMode(display, &mode, &closest) == nullptr) return false;
    // SDL picks a mode at least as large as the request, so 1000x700 may come back as 1024x768. A
    // near match is refused, as the screen would not have the size asked for.
    if (closest.w != request.width || closest.h != request.height) return false;
    // The mode goes first because SDL applies it when the window enters full screen.
    return SDL_SetWindowDisplayMode(window, &closest) == 0 && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

}  // namespace

GlRenderDeviceFactory::GlRenderDeviceFactory(SdlWindow* window) : m_window(window) {}

DeviceOpenResult GlRenderDeviceFactory::Open(const DeviceOpenRequest& request) {
    if (request.width < 1 || request.height < 1) return Failure(DeviceOpenError::InvalidArgument, "size below 1");

    SDL_Window* window = m_window != nullptr ? m_window->GetSdlWindow() : nullptr;
    // Also true when an SdlWindow was given but holds no SDL window; the next test rejects that
    // case, so a hidden window is made only for a factory without an SdlWindow.
    const bool ownsWindow = window == nullptr;
    if (ownsWindow && m_window != nullptr) return Failure(DeviceOpenError::InvalidArgument, "the window is not open");
    if (ownsWindow) {
        // SDL counts these starts, so the matching quit drops this one and leaves video running
        // for other users.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return Failure(DeviceOpenError::Device, std::string("SDL video could not start: ") + SDL_GetError());
        }
        window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, request.width,
                                  request.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window == nullptr) {
            // Copied before the quit, which could change SDL's last error.
            std::string message = std::string("no window for the GL context: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return Failure(DeviceOpenError::Device, message);
        }
    }
    // For failures before the device takes over; a window lent by SdlWindow is left alone. The
    // message is an argument, so SDL_GetError is read before the clean-up runs. A context has to
    // be deleted before the call, since this does not know of it.
    auto giveUp = [&](DeviceOpenError error, std::string message) {
        if (ownsWindow) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        return Failure(error, std::move(message));
    };

    if (request.fullScreen && !EnterFullScreen(window, request)) {
        return giveUp(DeviceOpenError::DisplayMode, std::string("full screen mode not set: ") + SDL_GetError());
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return giveUp(DeviceOpenError::Device, std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    }
    // The version is that of the current context, so making it current has to come first. It is
    // major times ten plus minor: 3.3 gives 33, and 3.2 gives 32 and is refused.
    if (SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        return giveUp(DeviceOpenError::Device, "the OpenGL context is older than 3.3");
    }

    // The device owns the context (and the window it made) from here on.
    auto device = std::make_unique<GlRenderDevice>(window, context, ownsWindow);
    std::string error;
    // A failure from here on must not go through giveUp: the device is destroyed on return, and
    // the window would be destroyed twice.
    if (!device->Initialise(request.width, request.height, request.stencil, error)) {
        // The kind of error is read from the message text, so rewording "back buffer" in the
        // device would turn OutOfVideoMemory into Device.
        const DeviceOpenError kind = error.find("back buffer") != std::string::npos
                                         ? DeviceOpenError::OutOfVideoMemory
                                         : DeviceOpenError::Device;
        return Failure(kind, error);
    }
    device->ReportCallCountsEvery(m_reportFrames);
    DeviceOpenResult result;
    result.device = std::move(device);
    return result;
}

std::vector<DisplayModeSize> GlRenderDeviceFactory::ListDisplayModes() {
    std::vector<DisplayModeSize> modes;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return modes;
    SDL_Window* window = m_window != nullptr ? m_window->GetSdlWindow() : nullptr;
    // A failed lookup gives a negative index, which max turns into the first display.
    const int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    const int count = SDL_GetNumDisplayModes(display);
    // A negative count, SDL's sign of failure, leaves the list empty. Sizes can repeat, since
    // modes that differ in refresh rate or format are not merged here.
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, index, &mode) == 0) modes.push_back({mode.w, mode.h});
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return modes;
}

namespace {

// The colour depth of a mode as the program counts it: the bytes of a pixel,
// so that an 8-bit-per-channel mode is a 32-bit one.
// An unknown format counts as 32 bits.
int32_t ModeBitsPerPixel(uint32_t format) {
    // This is the storage size: XRGB8888 takes 4 bytes and gives 32, though 24 bits hold colour;
    // RGB565 takes 2 and gives 16.
    const int32_t bytes = static_cast<int32_t>(SDL_BYTESPERPIXEL(format));
    return bytes > 0 ? bytes * 8 : 32;
}

bool HasMode(const std::vector<DisplayModeInfo>& modes, const DisplayModeInfo& mode) {
    return std::any_of(modes.begin(), modes.end(), [&mode](const DisplayModeInfo& listed) {
        return listed.width == mode.width && listed.height == mode.height &&
               listed.bitsPerPixel == mode.bitsPerPixel;
    });
}

// Needs the video subsystem running, which ListDisplays sees to.
DisplayInfo DescribeDisplay(int display) {
    DisplayInfo info;
    const char* name = SDL_GetDisplayName(display);
    info.description = name != nullptr ? name : "display";
    info.canRenderWindowed = true;
    info.renderers.push_back({"OpenGL 3.3", true, kRenderDepth16 | kRenderDepth24 | kRenderDepth32});
    const int count = SDL_GetNumDisplayModes(display);
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode sdlMode{};
        if (SDL_GetDisplayMode(display, index, &sdlMode) != 0) continue;
        const DisplayModeInfo mode{sdlMode.w, sdlMode.h, ModeBitsPerPixel(sdlMode.format), false};
        if (!HasMode(info.modes, mode)) info.modes.push_back(mode);
    }
    // A display that lists no modes (the offscreen driver's) still shows its desktop.
    SDL_DisplayMode desktop{};
    if (info.modes.empty() && SDL_GetDesktopDisplayMode(display, &desktop) == 0)
        info.modes.push_back({desktop.w, desktop.h, ModeBitsPerPixel(desktop.format), false});
    return info;
}

}  // namespace

// A position in the result is also the SDL display index, because a display whose name or modes
// cannot be read still gets an entry.
std::vector<DisplayInfo> GlRenderDeviceFactory::ListDisplays() {
    std::vector<DisplayInfo> displays;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int display = 0; display < count; ++display) displays.push_back(DescribeDisplay(display));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return displays;
}

}  // namespace platform

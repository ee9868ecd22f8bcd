#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// What a page load reports: it started, it finished, or it could not be loaded.
enum class WebLoadState { Loading, Loaded, Failed };

// A rectangle in the client's main window, in pixels.
struct WebBrowserRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One embedded web browser: a native child window of the client's main
// window that shows web pages. Everything runs on the main thread.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // Creates the native window as a child of the main window at `rect`,
    // hidden until a page is navigated to or it is shown; false when it
    // cannot be created (nothing else then works).
    virtual bool Create(const WebBrowserRect& rect) = 0;
    // Starts loading `address` and shows the window; false when the load
    // could not be started.
    virtual bool Navigate(const std::string& address) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Closes the native window; Create may not be called again.
    virtual void Destroy() = 0;
    // The native window's handle, unique among the open browsers; 0 before
    // Create succeeded and after Destroy.
    virtual uintptr_t GetNativeHandle() const = 0;
    // The next load notification not yet taken, oldest first; nothing when
    // there is none. The game takes them once per frame.
    virtual std::optional<WebLoadState> TakeLoadState() = 0;
};

// Makes browsers. A program without embedded browsers installs none: the
// game then treats every browser as one whose window cannot be created.
class WebBrowserFactory {
public:
    virtual ~WebBrowserFactory() = default;
    virtual std::unique_ptr<WebBrowser> CreateWebBrowser() = 0;
};

}  // namespace platform

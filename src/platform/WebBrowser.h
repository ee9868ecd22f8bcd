#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A window size in pixels.
struct WebBrowserRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What a browser reports, in the order it happened. Addresses and titles
// are UTF-8.
struct WebBrowserEvent {
    enum class Kind {
        LoadStarted,         // text: the address being loaded
        LoadFinished,        // text: the address loaded
        LoadFailed,          // text: the address that could not be loaded
        LocationChanged,     // text: the page's address now
        TitleChanged,        // text: the page's title now
        NewWindowRequested,  // text: the address a page asks to open in a new window
        AddressEntered,      // text: the address confirmed in the address box
        PointerEntered,      // the mouse came over the browser's window
        PointerLeft,         // the mouse left it
        CloseRequested,      // the user closed the browser's window
        Closed,              // the browser is gone (it ended or could not start)
    };
    Kind kind = Kind::Closed;
    std::string text;
};

// One web browser in a window of its own beside the game's. Every call
// returns at once; what the browser does is reported by its events, taken
// once per frame.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // Opens the browser's window, hidden, with the given size and title (UTF-8)
    // and an address box that stays hidden until asked for; false when it
    // cannot be opened (nothing else then works).
    virtual bool Create(const WebBrowserRect& rect, const std::string& title) = 0;
    // Starts loading an http or https `address` (UTF-8) and shows the window;
    // false for any other address or when the browser is gone.
    virtual bool Navigate(const std::string& address) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Shows or hides the address box above the page.
    virtual void ShowAddressBar(bool show) = 0;
    // The text of the address box.
    virtual void SetAddressText(const std::string& text) = 0;
    // The size of the page area.
    virtual void SetSize(int32_t width, int32_t height) = 0;
    // Closes the window; Create may not be called again.
    virtual void Destroy() = 0;
    // The window's handle, unique among the open browsers; 0 before Create
    // succeeded and after Destroy.
    virtual uintptr_t GetNativeHandle() const = 0;
    // The next event not yet taken; nothing when there is none.
    virtual std::optional<WebBrowserEvent> TakeEvent() = 0;
};

// Makes browsers. A program without embedded browsers installs none: the
// game then treats every browser as one whose window cannot be created.
class WebBrowserFactory {
public:
    virtual ~WebBrowserFactory() = default;
    // A new browser; null when this system has none to offer.
    virtual std::unique_ptr<WebBrowser> CreateWebBrowser() = 0;
};

}  // namespace platform

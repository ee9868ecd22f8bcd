#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/WebBrowser.h"

// An embedded web browser as the window manager keeps it: a native browser
// window of the platform layer, the owner it was opened for and whether it
// holds the mouse. Without a browser factory in the services nothing can be
// created and every request fails.
class CWebBrowser {
public:
    CWebBrowser();
    // Closes the native window.
    ~CWebBrowser();

    CWebBrowser(const CWebBrowser&) = delete;
    CWebBrowser& operator=(const CWebBrowser&) = delete;

    // Creates the native window under the client's main window at (0, 0)
    // with the given size; false when it cannot be made.
    bool Create(int32_t width, int32_t height);
    // Starts loading `address` and shows the browser; false when it could
    // not be started.
    bool Navigate(const std::string& address);
    void SetVisible(bool visible);
    // The per-frame step: takes the load notifications. A shown browser is
    // active (the mouse belongs to the interface) from the start of a load
    // until it is hidden or a load fails.
    void Process();
    // The native window's handle; 0 while there is none.
    uintptr_t GetHandle() const;
    bool IsActive() const { return m_isActive; }
    // The last load notification; nothing before the first.
    std::optional<platform::WebLoadState> GetLoadState() const { return m_loadState; }

    // The window the browser was opened for; 0 for none.
    uintptr_t m_owner = 0;

private:
    std::unique_ptr<platform::WebBrowser> m_native;  // null without a factory
    std::optional<platform::WebLoadState> m_loadState;
    bool m_isActive = false;
};

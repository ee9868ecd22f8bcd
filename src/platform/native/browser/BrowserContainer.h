#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "platform/BrowserMessageCodec.h"

namespace platform {

class BrowserHelperConnection;

// The browser helper's window: a top-level window with an address box
// (hidden until asked for) above a web view, and the handlers of the web
// view's signals that make it behave as the game's embedded browser: only
// http and https pages are opened, a page's request for a new window goes to
// the client (which opens an in-game pop-up browser) instead of opening one
// here, no context menu, no script dialog, F1 and F11 do nothing, and every
// load, address and title change is reported to the client.
class BrowserContainer {
public:
    explicit BrowserContainer(BrowserHelperConnection& connection) : m_connection(connection) {}
    ~BrowserContainer();

    BrowserContainer(const BrowserContainer&) = delete;
    BrowserContainer& operator=(const BrowserContainer&) = delete;

    // One request of the client.
    void Handle(const BrowserMessage& message);

private:
    void Create(const BrowserMessage& message);
    void Navigate(const std::string& address);
    void SetSize(int32_t width, int32_t height);
    void ShowAddressBar(bool show);
    int32_t GetAddressBarHeight() const;

    // The web view's signals.
    static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static GtkWidget* OnCreateWebView(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* failingUri, GError* error,
                                 gpointer self);
    static void OnUriChanged(GObject* view, GParamSpec* property, gpointer self);
    static void OnTitleChanged(GObject* view, GParamSpec* property, gpointer self);
    static gboolean OnContextMenu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent* event,
                                  WebKitHitTestResult* hit, gpointer self);
    static gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer self);
    // The window's and the address box's signals.
    static gboolean OnDeleteEvent(GtkWidget* window, GdkEvent* event, gpointer self);
    static gboolean OnKeyPress(GtkWidget* window, GdkEventKey* event, gpointer self);
    static gboolean OnCrossing(GtkWidget* window, GdkEventCrossing* event, gpointer self);
    static void OnAddressActivate(GtkEntry* entry, gpointer self);

    // The address a navigation or new-window request goes to; empty when
    // the request has none.
    static std::string RequestAddress(WebKitNavigationAction* action);
    // Reports a text, cut to what the format carries.
    void Report(BrowserMessageType type, const char* text);

    BrowserHelperConnection& m_connection;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_addressBox = nullptr;
    WebKitWebView* m_view = nullptr;
    bool m_addressBarShown = false;
    // Set by a failed load, so that its end is not reported as loaded.
    bool m_loadFailed = false;
};

}  // namespace platform

/*
 * Runs the helper's browser window on GTK and WebKit as directed by the client's messages. Handle
 * takes each request; Create builds the window once and connects the signals, and the other window
 * requests have no effect until then. In the other direction, the signal handlers receive the
 * container as user data and send what happened back through the connection. Decisions such as
 * opening a pop-up or closing the window are left to the client, so those handlers only report and
 * suppress the default action.
 */
#include "platform/native/browser/BrowserContainer.h"

#include "platform/native/browser/BrowserHelperConnection.h"

namespace platform {

namespace {

// Pages a frame may show besides http and https ones: the empty page.
bool IsBlankPageAddress(const std::string& address) { return address == "about:blank" || address == "about:srcdoc"; }

// The length is passed explicitly, so a zero byte inside the text makes it invalid too; an
// accepted text therefore survives being passed on as c_str().
bool IsUtf8(const std::string& text) { return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr); }

// `text` cut to at most `limit` bytes without splitting a UTF-8 character.
std::string CutUtf8(const char* text, size_t limit) {
    std::string cut = text != nullptr ? text : "";
    if (cut.size() <= limit) return cut;
    // cut[length] is the first byte to be dropped. While it is a continuation byte (10xxxxxx) the
    // cut would fall inside a character, so it moves back. With a limit of 4, "abcéd" has the
    // second byte of "é" at index 4, the cut moves to 3 and "abc" remains.
    size_t length = limit;
    while (length > 0 && (static_cast<unsigned char>(cut[length]) & 0xC0) == 0x80) --length;
    cut.resize(length);
    return cut;
}

}  // namespace

BrowserContainer::~BrowserContainer() {
    // Destroying the top-level window also destroys the address box and the web view inside it, so
    // they are not destroyed separately.
    if (m_window != nullptr) gtk_widget_destroy(m_window);
}

void BrowserContainer::Handle(const BrowserMessage& message) {
    // Close is handled ahead of the window check, so the helper can be ended even if no window was
    // ever created.
    if (message.type == BrowserMessageType::Close) {
        gtk_main_quit();
        return;
    }
    if (message.type == BrowserMessageType::Create) {
        Create(message);
        return;
    }
    // Nothing else means anything before the window exists.
    if (m_window == nullptr) return;
    switch (message.type) {
        case BrowserMessageType::Navigate:
            Navigate(message.payload);
            break;
        case BrowserMessageType::SetVisible:
            if (BrowserMessageCodec::ReadFlag(message)) {
                gtk_widget_show(m_window);
            } else {
                gtk_widget_hide(m_window);
            }
            break;
        case BrowserMessageType::ShowAddressBar:
            ShowAddressBar(BrowserMessageCodec::ReadFlag(message));
            break;
        case BrowserMessageType::SetAddressText:
            // GTK takes only UTF-8, so other text is dropped and the box keeps what it had.
            // Setting the text does not activate the entry, so no AddressEntered goes back.
            if (IsUtf8(message.payload)) gtk_entry_set_text(GTK_ENTRY(m_addressBox), message.payload.c_str());
            break;
        case BrowserMessageType::SetSize: {
            int32_t width = 0;
            int32_t height = 0;
            // A payload that does not hold a size leaves the window as it is.
            if (BrowserMessageCodec::ReadSize(message, width, height)) SetSize(width, height);
            break;
        }
        default:
            break;
    }
}

void BrowserContainer::Create(const BrowserMessage& message) {
    // A repeated Create changes nothing and sends no second Created.
    if (m_window != nullptr) return;
    int32_t width = 0;
    int32_t height = 0;
    std::string title;
    if (!BrowserMessageCodec::ReadSize(message, width, height, &title)) return;
    // A title that is not UTF-8 costs only the title; the window is still created.
    if (!IsUtf8(title)) title.clear();

    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(m_window), title.c_str());
    // No height is added for the address bar here, since it starts hidden.
    gtk_window_set_default_size(GTK_WINDOW(m_window), width, height);
    gtk_window_move(GTK_WINDOW(m_window), 0, 0);
    // Crossing events must be asked for, or OnCrossing might not be called.
    gtk_widget_add_events(m_window, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);

    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    m_addressBox = gtk_entry_new();
    // The address box keeps its natural height; the web view, packed with expand and fill below,
    // gets the rest.
    gtk_box_pack_start(GTK_BOX(column), m_addressBox, FALSE, FALSE, 0);
    m_view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitSettings* settings = webkit_web_view_get_settings(m_view);
    // A page's window.open reaches the client as a new-window request, which
    // opens an in-game pop-up browser (at most five browsers exist).
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    gtk_box_pack_start(GTK_BOX(column), GTK_WIDGET(m_view), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(m_window), column);

    // The handlers receive this container as a raw pointer, so it must live as long as the widgets
    // do; the destructor sees to that by destroying the window.
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(&BrowserContainer::OnDecidePolicy), this);
    g_signal_connect(m_view, "create", G_CALLBACK(&BrowserContainer::OnCreateWebView), this);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(&BrowserContainer::OnLoadChanged), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(&BrowserContainer::OnLoadFailed), this);
    g_signal_connect(m_view, "notify::uri", G_CALLBACK(&BrowserContainer::OnUriChanged), this);
    g_signal_connect(m_view, "notify::title", G_CALLBACK(&BrowserContainer::OnTitleChanged), this);
    g_signal_connect(m_view, "context-menu", G_CALLBACK(&BrowserContainer::OnContextMenu), this);
    g_signal_connect(m_view, "script-dialog", G_CALLBACK(&BrowserContainer::OnScriptDialog), this);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(&BrowserContainer::OnDeleteEvent), this);
    g_signal_connect(m_window, "key-press-event", G_CALLBACK(&BrowserContainer::OnKeyPress), this);
    g_signal_connect(m_window, "enter-notify-event", G_CALLBACK(&BrowserContainer::OnCrossing), this);
    g_signal_connect(m_window, "leave-notify-event", G_CALLBACK(&BrowserContainer::OnCrossing), this);
    g_signal_connect(m_addressBox, "activate", G_CALLBACK(&BrowserContainer::OnAddressActivate), this);

    // The window itself stays hidden until a page is opened or it is shown.
    gtk_widget_show_all(column);
    // Showing the whole column has just shown the address box too, so it is hidden again to agree
    // with m_addressBarShown being false.
    gtk_widget_hide(m_addressBox);
    // Sent last, when the widgets and handlers are in place and further requests can be carried
    // out.
    m_connection.Send(BrowserMessageType::Created);
}

void BrowserContainer::Navigate(const std::string& address) {
    // The address is checked before WebKit sees it. A refusal sends the address back, or an empty
    // text if it is not UTF-8, and neither loads a page nor shows the window.
    if (!BrowserMessageCodec::IsWebPageAddress(address) || !IsUtf8(address)) {
        Report(BrowserMessageType::NavigationRefused, IsUtf8(address) ? address.c_str() : "");
        return;
    }
    webkit_web_view_load_uri(m_view, address.c_str());
    // A successful request also shows a window that SetVisible had hidden.
    gtk_widget_show(m_window);
}

void BrowserContainer::SetSize(int32_t width, int32_t height) {
    // The client's size is meant for the page, so a visible address bar is added on top: 800 x 600
    // with a bar 30 high makes a window of 800 x 630. ShowAddressBar does not resize the window;
    // the bar counts from the next SetSize on.
    gtk_window_resize(GTK_WINDOW(m_window), width, height + GetAddressBarHeight());
}

void BrowserContainer::ShowAddressBar(bool show) {
    m_addressBarShown = show;
    if (show) {
        gtk_widget_show(m_addressBox);
    } else {
        gtk_widget_hide(m_addressBox);
    }
}

int32_t BrowserContainer::GetAddressBarHeight() const {
    if (!m_addressBarShown) return 0;
    int natural = 0;
    gtk_widget_get_preferred_height(m_addressBox, nullptr, &natural);
    return natural;
}

std::string BrowserContainer::RequestAddress(WebKitNavigationAction* action) {
    if (action == nullptr) return {};
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    return uri != nullptr ? uri : "";
}

void BrowserContainer::Report(BrowserMessageType type, const char* text) {
    // A null text, such as the address or title of a view that has none yet, is sent as an empty
    // one.
    m_connection.Send(type, CutUtf8(text, BrowserMessageCodec::kMaxPayload));
}

gboolean BrowserContainer::OnDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                                          WebKitPolicyDecisionType type, gpointer self) {
    auto* container = static_cast<BrowserContainer*>(self);
    // FALSE leaves responses to WebKit's own handling; only navigations and new windows are
    // decided here.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string address = RequestAddress(action);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // The client opens the page in a pop-up browser of its own.
        webkit_policy_decision_ignore(decision);
        container->Report(BrowserMessageType::NewWindowRequested, address.c_str());
        return TRUE;
    }
    // This holds for navigations the page starts itself, such as links, as well as for those from
    // Navigate. Blank pages are allowed here although Navigate refuses them.
    if (BrowserMessageCodec::IsWebPageAddress(address) || IsBlankPageAddress(address)) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    container->Report(BrowserMessageType::NavigationRefused, address.c_str());
    return TRUE;
}

GtkWidget* BrowserContainer::OnCreateWebView(WebKitWebView* /*view*/, WebKitNavigationAction* action,
                                             gpointer self) {
    // No window of the helper's own: the client opens the page in a pop-up browser.
    static_cast<BrowserContainer*>(self)->Report(BrowserMessageType::NewWindowRequested,
                                                 RequestAddress(action).c_str());
    // Null tells WebKit that no new view was made, so the page's request ends here.
    return nullptr;
}

void BrowserContainer::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* container = static_cast<BrowserContainer*>(self);
    if (event == WEBKIT_LOAD_STARTED) {
        // Each load starts with a clear flag; otherwise one failure would also silence
        // LoadFinished for later pages.
        container->m_loadFailed = false;
        container->Report(BrowserMessageType::LoadStarted, webkit_web_view_get_uri(view));
    } else if (event == WEBKIT_LOAD_COMMITTED) {
        // The page's address is the one its document came from, after the
        // server's redirects, as soon as the document is there.
        container->Report(BrowserMessageType::LocationChanged, webkit_web_view_get_uri(view));
    } else if (event == WEBKIT_LOAD_FINISHED && !container->m_loadFailed) {
        container->Report(BrowserMessageType::LoadFinished, webkit_web_view_get_uri(view));
    }
}

gboolean BrowserContainer::OnLoadFailed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/, gchar* failingUri,
                                        GError* /*error*/, gpointer self) {
    auto* container = static_cast<BrowserContainer*>(self);
    // WebKit signals the end of a load after a failure too. The flag must be set by then so that
    // OnLoadChanged leaves out LoadFinished.
    container->m_loadFailed = true;
    container->Report(BrowserMessageType::LoadFailed, failingUri);
    // FALSE lets WebKit go on with its default handling of the error.
    return FALSE;
}

void BrowserContainer::OnUriChanged(GObject* view, GParamSpec* /*property*/, gpointer self) {
    // While a page loads its address is reported once its document is there;
    // a change without a load (an anchor, the page's history) at once.
    WebKitWebView* webView = WEBKIT_WEB_VIEW(view);
    // Reporting here during a load would announce an address before OnLoadChanged sees the
    // document committed.
    if (webkit_web_view_is_loading(webView)) return;
    static_cast<BrowserContainer*>(self)->Report(BrowserMessageType::LocationChanged, webkit_web_view_get_uri(webView));
}

void BrowserContainer::OnTitleChanged(GObject* view, GParamSpec* /*property*/, gpointer self) {
    static_cast<BrowserContainer*>(self)->Report(BrowserMessageType::TitleChanged,
                                                 webkit_web_view_get_title(WEBKIT_WEB_VIEW(view)));
}

gboolean BrowserContainer::OnContextMenu(WebKitWebView* /*view*/, WebKitContextMenu* /*menu*/, GdkEvent* /*event*/,
                                         WebKitHitTestResult* /*hit*/, gpointer /*self*/) {
    return TRUE;  // no context menu
}

gboolean BrowserContainer::OnScriptDialog(WebKitWebView* /*view*/, WebKitScriptDialog* /*dialog*/,
                                          gpointer /*self*/) {
    return TRUE;  // a page's alert, confirm or prompt shows nothing
}

gboolean BrowserContainer::OnDeleteEvent(GtkWidget* /*window*/, GdkEvent* /*event*/, gpointer self) {
    // The client decides: it deletes the browser, which closes the helper.
    static_cast<BrowserContainer*>(self)->m_connection.Send(BrowserMessageType::CloseRequested);
    // TRUE keeps GTK from destroying the window, so m_window stays valid until the client has
    // decided.
    return TRUE;
}

gboolean BrowserContainer::OnKeyPress(GtkWidget* /*window*/, GdkEventKey* event, gpointer /*self*/) {
    // TRUE ends the handling of these two keys before the web view gets them; FALSE passes other
    // keys on.
    return event->keyval == GDK_KEY_F1 || event->keyval == GDK_KEY_F11 ? TRUE : FALSE;
}

gboolean BrowserContainer::OnCrossing(GtkWidget* /*window*/, GdkEventCrossing* event, gpointer self) {
    // The pointer has only moved between the window and a child window inside it. Reporting that
    // would tell the client it had left while it is still over the browser.
    if (event->detail == GDK_NOTIFY_INFERIOR) return FALSE;
    static_cast<BrowserContainer*>(self)->m_connection.Send(
        event->type == GDK_ENTER_NOTIFY ? BrowserMessageType::PointerEntered : BrowserMessageType::PointerLeft);
    return FALSE;
}

void BrowserContainer::OnAddressActivate(GtkEntry* entry, gpointer self) {
    // Nothing is loaded here; the page opens when the client answers with Navigate.
    static_cast<BrowserContainer*>(self)->Report(BrowserMessageType::AddressEntered, gtk_entry_get_text(entry));
}

}  // namespace platform

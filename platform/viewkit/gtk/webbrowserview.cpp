/*
 * Shows web pages in a WebKitGTK widget on the shared control area and hands addresses that would
 * leave the page, or open a window, to ShellExecuteW. The signal handlers connected in the
 * constructor do this: the policy and create handlers divert addresses, while the load and title
 * handlers report through the area's loadObserver. The last two get a bare pointer to the area,
 * which the view object keeps alive with its own share until after the widget is destroyed.
 */
#include "gtk/webbrowserview.h"

#include <cstring>
#include <string>

#include <webkit2/webkit2.h>

#include "win/headlessuser.h"
#include "win/unicodetext.h"

namespace {

// An address without its fragment: a link to a place on the same page
// does not leave it.
std::string WebViewWithoutFragment(const char* uri)
{
    const std::string text = uri != nullptr ? uri : "";
    // Without a '#', find gives npos and substr keeps the whole text: "page.html#end" becomes
    // "page.html", and "page.html" stays as it is.
    return text.substr(0, text.find('#'));
}

void WebViewOpenElsewhere(const char* uri)
{
    if (uri != nullptr && *uri != '\0') {
        const std::u16string address = Utf8ToUtf16(uri);
        ShellExecuteW(nullptr, u"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

gboolean WebViewDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                             gpointer)
{
    // The other decision types must return before the cast below, since they need not be
    // navigation decisions; FALSE leaves them to WebKit.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Only a clicked link is compared with the current page, so a load begun by Navigate stays in
    // the view. On page.html a click to page.html#end stays, and one to other.html leaves.
    const bool leaves = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                        (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
                         WebViewWithoutFragment(target) != WebViewWithoutFragment(webkit_web_view_get_uri(view)));
    if (!leaves) {
        return FALSE;
    }
    WebViewOpenElsewhere(target);
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// A script's window.open: the address goes to the opener, no window is made.
GtkWidget* WebViewCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer)
{
    WebViewOpenElsewhere(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    return nullptr;
}

void WebViewTellLoaded(WebKitWebView* view, FrontEndControlArea& area)
{
    if (area.loadObserver) {
        const char* uri = webkit_web_view_get_uri(view);
        const char* title = webkit_web_view_get_title(view);
        area.loadObserver(uri != nullptr ? uri : "", title != nullptr ? title : "");
    }
}

void WebViewLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
    if (event == WEBKIT_LOAD_FINISHED) {
        WebViewTellLoaded(view, *static_cast<FrontEndControlArea*>(data));
    }
}

// A page's title may arrive after its load finished.
void WebViewTitleChanged(WebKitWebView* view, GParamSpec*, gpointer data)
{
    // While a page loads its title is not told, as the finished load will report it.
    if (!webkit_web_view_is_loading(view)) {
        WebViewTellLoaded(view, *static_cast<FrontEndControlArea*>(data));
    }
}

class GtkWebBrowserView : public WebBrowserView {
public:
    explicit GtkWebBrowserView(std::shared_ptr<FrontEndControlArea> area)
        : m_area(std::move(area)), m_view(webkit_web_view_new())
    {
        // Takes over the new widget's floating reference, so the widget lives on when it is taken
        // off its container.
        g_object_ref_sink(m_view);
        g_signal_connect(m_view, "decide-policy", G_CALLBACK(WebViewDecidePolicy), nullptr);
        g_signal_connect(m_view, "create", G_CALLBACK(WebViewCreate), nullptr);
        g_signal_connect(m_view, "load-changed", G_CALLBACK(WebViewLoadChanged), m_area.get());
        g_signal_connect(m_view, "notify::title", G_CALLBACK(WebViewTitleChanged), m_area.get());
        m_area->webViews.push_back(m_view);
        // The window's gtk_widget_show_all in Update must not reveal a browser that SetShown has
        // hidden.
        gtk_widget_set_no_show_all(m_view, TRUE);
    }
    ~GtkWebBrowserView() override
    {
        m_area->Remove(m_view);
        gtk_widget_destroy(m_view);
        // The own reference goes last, after the calls that still use the widget.
        g_object_unref(m_view);
    }
    GtkWebBrowserView(const GtkWebBrowserView&) = delete;
    GtkWebBrowserView& operator=(const GtkWebBrowserView&) = delete;

    void Navigate(const std::u16string& address) override
    {
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_view), Utf16ToUtf8(address).c_str());
    }
    void Place(const RECT& area) override { m_area->Place(m_view, area); }
    void SetShown(bool shown) override
    {
        if (shown) {
            gtk_widget_show(m_view);
        } else {
            gtk_widget_hide(m_view);
        }
    }

private:
    std::shared_ptr<FrontEndControlArea> m_area;
    GtkWidget* m_view;
};

}  // namespace

std::unique_ptr<WebBrowserView> MakeWebBrowserView(std::shared_ptr<FrontEndControlArea> area)
{
    return std::make_unique<GtkWebBrowserView>(std::move(area));
}

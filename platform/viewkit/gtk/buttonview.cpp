#include "gtk/buttonview.h"

#include <algorithm>
#include <utility>

#include "win/unicodetext.h"

namespace {

// The pages lay their controls out in the tab control's client area, whose
// first controls start right below the tab strip, at this height; the area
// starts there, so a button lower on the page lies lower by the rest.
constexpr int kPageControlsTop = 27;

class GtkButtonView : public ButtonView {
public:
    GtkButtonView(std::shared_ptr<FrontEndControlArea> area, UIButtonControl& control)
        : m_area(std::move(area)), m_control(control), m_button(gtk_button_new())
    {
        g_object_ref_sink(m_button);
        gtk_widget_set_no_show_all(m_button, TRUE);
        g_signal_connect(m_button, "clicked", G_CALLBACK(&GtkButtonView::OnClicked), this);
    }
    ~GtkButtonView() override
    {
        g_signal_handlers_disconnect_by_data(m_button, this);
        m_area->Remove(m_button);
        gtk_widget_destroy(m_button);
        g_object_unref(m_button);
    }
    GtkButtonView(const GtkButtonView&) = delete;
    GtkButtonView& operator=(const GtkButtonView&) = delete;

    void SetText(const std::u16string& text) override
    {
        gtk_button_set_label(GTK_BUTTON(m_button), Utf16ToUtf8(text).c_str());
    }
    void Place(POINT position, SIZE size) override
    {
        // Taken off and put back, so that it lies over a browser placed
        // before it (a fixed draws its children in the order they came).
        m_area->Remove(m_button);
        m_area->Place(m_button, RECT{position.x, position.y, position.x + size.cx, position.y + size.cy},
                      std::max(0, static_cast<int>(position.y) - kPageControlsTop));
    }
    void SetEnabled(bool enabled) override { gtk_widget_set_sensitive(m_button, enabled ? TRUE : FALSE); }
    void SetShown(bool shown) override
    {
        if (shown) {
            gtk_widget_show(m_button);
        } else {
            gtk_widget_hide(m_button);
        }
    }
    void SetToolTip(const std::u16string& tip) override
    {
        gtk_widget_set_tooltip_text(m_button, tip.empty() ? nullptr : Utf16ToUtf8(tip).c_str());
    }

private:
    static void OnClicked(GtkButton*, gpointer data) { static_cast<GtkButtonView*>(data)->m_control.Click(); }

    std::shared_ptr<FrontEndControlArea> m_area;
    UIButtonControl& m_control;
    GtkWidget* m_button;
};

}  // namespace

std::unique_ptr<ButtonView> MakeButtonView(std::shared_ptr<FrontEndControlArea> area, UIButtonControl& control)
{
    return std::make_unique<GtkButtonView>(std::move(area), control);
}

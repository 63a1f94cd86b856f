// viewkitgtk_probe PAGE: a window of the GTK3 front-end, for the display
// tests (tests/e2e/viewkitdisplay.sh). The window "viewkit probe" has two
// pages, laid out as the tracker's: the first holds an embedded browser
// sent to the local file PAGE, the second a list view of three rows filled
// through its list model. Once the page has loaded with its title, the
// probe prints what the window holds (WindowFrontEnd::DescribeWidgets) as
// one line, when the window's next frame is drawn. Then, read from
// standard input, each line "widgets" prints it so again, "page N" shows
// page N (its control shown, the other hidden, as the pages do); a click
// on the list prints "clicked" and the rows it selected; the end of
// standard input ends the probe. Addresses go to the
// desktop's handler as in the programs (UseDesktopForShellExecute).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <glib.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include "gtk/windowfrontend.h"
#include "toolbelt/listviewbase.h"
#include "toolbelt/openaddress.h"
#include "viewkit/uiviews.h"
#include "win/commctrl.h"
#include "win/messagewindow.h"
#include "win/unicodetext.h"

namespace {

// What the window posts for F1 and F5; nobody reads it here.
constexpr UINT kProbeKeyMessage = 0x0400;

struct ProbeRun {
    GMainLoop* loop = nullptr;
    WindowFrontEnd* frontEnd = nullptr;
    WindowModelView view;
    WebControl* browser = nullptr;
    UIListViewControl* list = nullptr;
    std::string input;
};

ProbeRun* g_probeRun = nullptr;

// The list's owner: a click's notification prints the rows it selected.
LRESULT ProbeWindowProc(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY && g_probeRun != nullptr && g_probeRun->list != nullptr &&
        reinterpret_cast<const NMHDR*>(lParam)->code == NM_CLICK) {
        const ListViewBase list(g_probeRun->list->getHwnd());
        std::string rows;
        for (int at = list.getSelection(0); at >= 0; at = list.getSelection(at + 1)) {
            rows += " " + std::to_string(at);
        }
        std::printf("clicked%s\n", rows.c_str());
        std::fflush(stdout);
    }
    return 0;
}

void ProbeShowPage(ProbeRun& run, int page)
{
    run.view.currentPage = page;
    run.frontEnd->Update(run.view);
    if (page == 0) {
        run.list->SetShown(false);
        run.browser->ShowWindow();
    } else {
        run.browser->HideWindow();
        run.list->SetShown(true);
    }
}

void ProbePrintWidgets(const ProbeRun& run)
{
    std::printf("%s\n", run.frontEnd->DescribeWidgets().c_str());
    std::fflush(stdout);
}

void ProbeAfterPaint(GdkFrameClock* clock, gpointer data)
{
    g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(&ProbeAfterPaint), data);
    // What the frame laid out reaches the X server before the test clicks.
    gdk_display_flush(gdk_display_get_default());
    ProbePrintWidgets(*static_cast<ProbeRun*>(data));
}

// Prints once the window's next frame is laid out and drawn, so that what
// the test clicks is where the line says.
void ProbePrintAfterFrame(ProbeRun& run)
{
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window != nullptr; window = window->next) {
        if (gtk_widget_get_mapped(GTK_WIDGET(window->data))) {
            shown = GTK_WIDGET(window->data);
        }
    }
    g_list_free(windows);
    GdkFrameClock* clock = shown != nullptr ? gtk_widget_get_frame_clock(shown) : nullptr;
    if (clock == nullptr) {
        ProbePrintWidgets(run);
        return;
    }
    g_signal_connect(clock, "after-paint", G_CALLBACK(&ProbeAfterPaint), &run);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
}

gboolean ProbeInput(GIOChannel*, GIOCondition, gpointer data)
{
    auto* run = static_cast<ProbeRun*>(data);
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof(buffer));
    if (got <= 0) {
        g_main_loop_quit(run->loop);
        return FALSE;
    }
    run->input.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end = run->input.find('\n'); end != std::string::npos; end = run->input.find('\n')) {
        const std::string line = run->input.substr(0, end);
        if (line == "widgets") {
            ProbePrintAfterFrame(*run);
        } else if (line == "page 0" || line == "page 1") {
            ProbeShowPage(*run, line.back() - '0');
        }
        run->input.erase(0, end + 1);
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] != '/') {
        std::fprintf(stderr, "usage: viewkitgtk_probe /ABSOLUTE/PAGE.htm\n");
        return 1;
    }
    UseDesktopForShellExecute();
    const HWND window = CreateMessageOnlyWindow(u"viewkit probe", &ProbeWindowProc);
    std::unique_ptr<WindowFrontEnd> frontEnd = WindowFrontEnd::CreateIfDisplay(window, kProbeKeyMessage);
    if (frontEnd == nullptr) {
        std::fprintf(stderr, "viewkitgtk_probe: no display\n");
        return 1;
    }
    ProbeRun run;
    run.loop = g_main_loop_new(nullptr, FALSE);
    run.frontEnd = frontEnd.get();
    g_probeRun = &run;
    bool printed = false;
    frontEnd->SetWebLoadObserver([&](const std::string&, const std::string& title) {
        if (!printed && !title.empty()) {
            printed = true;
            ProbePrintAfterFrame(run);
        }
    });
    WindowModelView& view = run.view;
    view.title = u"viewkit probe";
    view.shown = true;
    view.left = 40;
    view.top = 40;
    view.minimumWidth = 470;
    view.minimumHeight = 330;
    view.pages = {u"Status", u"Active Jobs"};
    frontEnd->Update(view);

    // As the status page does: started with an empty rectangle, then laid
    // out below the tab strip, sent to its file and shown.
    WebControl browser;
    browser.StartBrowser(window, RECT{0, 0, 0, 0});
    browser.ResizeWebControl(RECT{0, 26, 466, 300});
    browser.Navigate2Site(Utf8ToUtf16(std::string("file://") + argv[1]), false);
    browser.ShowWindow();
    run.browser = &browser;

    // As the jobs page does: made hidden, its columns and rows filled.
    UIServices services;
    UIListViewControl list(window, 5011, services, nullptr, POINT{0, 26}, SIZE{466, 274}, true, nullptr, 0x10000,
                           false);
    list.SetShown(false);
    run.list = &list;
    ListViewBase rows(list.getHwnd());
    rows.insertColumn(CXString("Document"), -1, 60);
    rows.insertColumn(CXString("Status"), -1, 40);
    const char* const cells[][2] = {{"report.pdf", "Printing"}, {"letter.doc", "Held"}, {"photo.jpg", "Pending"}};
    for (const auto& cell : cells) {
        const int row = rows.insertRow(0);
        rows.changeRowData(row, 0, CXString(cell[0]));
        rows.changeRowData(row, 1, CXString(cell[1]));
    }

    GIOChannel* input = g_io_channel_unix_new(STDIN_FILENO);
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), ProbeInput, &run);
    g_main_loop_run(run.loop);
    g_probeRun = nullptr;
    g_io_channel_unref(input);
    g_main_loop_unref(run.loop);
    frontEnd.reset();
    DestroyWindow(window);
    return 0;
}

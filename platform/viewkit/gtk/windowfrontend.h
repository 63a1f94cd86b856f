// The GTK3 front-end of a window's headless model: a GtkWindow named by the
// model's title, with its menu bar's items and a GtkNotebook of its pages,
// kept at least the model's minimum size, placed at its left and top, and
// shown while the model is. F1 and F5, when released or repeated, post the
// key message with the key's code to the model's window; a flash sets the
// window's urgency hint. Menu items and accelerators post WM_COMMAND. The
// pages' controls are drawn in the page that shows: each embedded browser
// (WebControl) is a WebKitGTK view, each list view (UIListViewControl)
// a GtkTreeView and each button (UIButtonControl) a GtkButton while the
// front-end exists. Made only
// when a display is there; everything runs on the thread of GLib's default
// main context.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/windows.h"

// A menu of the window's menu bar and its items; choosing an item posts
// WM_COMMAND with its command to the model's window.
struct WindowMenuItemView {
    UINT command = 0;
    std::u16string text;
    bool enabled = true;
    bool separator = false;
    bool operator==(const WindowMenuItemView&) const = default;
};
struct WindowMenuView {
    std::u16string title;
    bool enabled = true;
    std::vector<WindowMenuItemView> items;
    bool operator==(const WindowMenuView&) const = default;
};

// What the front-end draws of a window's model.
struct WindowModelView {
    std::u16string title;
    bool shown = false;
    int left = 0;
    int top = 0;
    int minimumWidth = 0;
    int minimumHeight = 0;
    std::vector<WindowMenuView> menus;
    // The command the accelerators Alt+? and Alt+/ post (WM_COMMAND) to the
    // model's window; 0 for none.
    UINT acceleratorCommand = 0;
    std::vector<std::u16string> pages;
    int currentPage = 0;
};

class WindowFrontEnd {
public:
    // Null without a display (DISPLAY unset, or GTK cannot open it).
    static std::unique_ptr<WindowFrontEnd> CreateIfDisplay(HWND keyTarget, UINT keyMessage);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    void Update(const WindowModelView& view);
    // What GTK holds, as one JSON object: "tabs" (the tabs' texts),
    // "tab_places" (each tab label's left, top, width and height in the
    // window), "current" (the page shown), "list" (the shown list view's "columns"
    // with "title" and "width", and "rows" of cell texts; null for none),
    // "buttons" ("text", "enabled") and "web" (the shown browser's "uri",
    // "title", "loading", "width" and "height"; null for none).
    std::string DescribeWidgets() const;
    // Called with the address and the title each time an embedded browser
    // has finished loading a page, and when a loaded page's title arrives
    // or changes (it may come after the load).
    void SetWebLoadObserver(std::function<void(const std::string& uri, const std::string& title)> observer);
    // Called when the window was moved or resized on the screen: its left,
    // top, right and bottom.
    using PlacementObserver = std::function<void(int, int, int, int)>;
    void SetPlacementObserver(PlacementObserver observer);
    // Called with a page's position when the person chose its tab.
    using PageObserver = std::function<void(int)>;
    void SetPageObserver(PageObserver observer);
    void Flash();
    // A modal box on the window (it takes the window's input until its OK;
    // the loop goes on): title, version line and further lines.
    void ShowAboutBox(const std::u16string& title, const std::u16string& version,
                      const std::vector<std::u16string>& lines);
    // The display's size, for placing the window.
    void GetScreenSize(int& width, int& height) const;
    // The part of the screen free of panels and task bars.
    void GetWorkArea(int& left, int& top, int& right, int& bottom) const;

    struct Impl;

private:
    explicit WindowFrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

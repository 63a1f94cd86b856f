// The tab control's client area as the GTK3 front-end draws it: a GtkFixed
// that the window's controls (embedded browsers, list views, buttons) lie
// on, kept in the current page of the window's notebook, as a tab
// control's children lie over whichever page shows. A control is placed at
// its rectangle's left and its size, from the top of the page area (the
// pages place their lists and browsers right below the tab strip), or as
// far below it as the control asks (a button lower on the page).
//
// The area is shared: the window and every control's view hold it, so a
// view that outlives the window still has a widget to take itself out of.
// Everything runs on the thread of GLib's default main context.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "win/geometrytypes.h"

struct FrontEndControlArea {
    FrontEndControlArea();
    ~FrontEndControlArea();
    FrontEndControlArea(const FrontEndControlArea&) = delete;
    FrontEndControlArea& operator=(const FrontEndControlArea&) = delete;

    // Puts the child on the area (or moves it there) in the rectangle, top
    // pixels below the area's top.
    void Place(GtkWidget* child, const RECT& area, int top = 0);
    // Takes the child off the area, if it is on it.
    void Remove(GtkWidget* child);
    // Moves the area into the page box that shows now.
    void MoveInto(GtkWidget* pageBox);

    GtkWidget* fixed;
    // The embedded browsers shown on the area (WebKitWebView), oldest first.
    std::vector<GtkWidget*> webViews;
    // Called with the address and the title when a browser has finished
    // loading a page, and when the title of a loaded page arrives or changes.
    std::function<void(const std::string& uri, const std::string& title)> loadObserver;
};

// What the area holds, as the JSON members `tavik-host monitor ... widgets`
// prints after "tabs": "list", "buttons" and "web".
std::string DescribeControlArea(const FrontEndControlArea& area);

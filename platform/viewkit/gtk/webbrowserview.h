// The embedded browser on a display: a WebKitGTK view of one WebControl,
// on the window's control area. Pages load inside it; a link clicked that
// leaves the page, and any page's wish for a new window, go to the link
// opener (ShellExecuteW, which opens http and https addresses with the
// desktop's handler) and the view stays where it is.
#pragma once

#include <memory>

#include "gtk/frontendcontrolarea.h"
#include "viewkit/uiviews.h"

std::unique_ptr<WebBrowserView> MakeWebBrowserView(std::shared_ptr<FrontEndControlArea> area);

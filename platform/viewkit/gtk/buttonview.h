// A button on a display: a GtkButton of one UIButtonControl on the window's
// control area, labelled with the control's text, sized and placed as the
// control is, sensitive while it is enabled, with the whole text as its
// tool tip when the page cut it. A person's press is the control's Click,
// which tells the page as the control would.
#pragma once

#include <memory>

#include "gtk/frontendcontrolarea.h"
#include "viewkit/uibuttoncontrol.h"

std::unique_ptr<ButtonView> MakeButtonView(std::shared_ptr<FrontEndControlArea> area, UIButtonControl& control);

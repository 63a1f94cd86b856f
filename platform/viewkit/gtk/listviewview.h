// A list view on a display: a GtkTreeView (in a scrolled window) of one
// UIListViewControl, on the window's control area, drawn from the
// control's list model each time it changes: a column per model column,
// its title and its share of the list's width (widened to its header's
// text where the share is narrower, the list then scrolling), a row per model row with
// its cell texts, and the model's selection. A person's click (Ctrl for
// more rows) selects exactly the rows the tree view then has, through the
// model, which tells the list's owner as the control would.
#pragma once

#include <memory>

#include "gtk/frontendcontrolarea.h"
#include "viewkit/uiviews.h"

std::unique_ptr<ListViewView> MakeListViewView(std::shared_ptr<FrontEndControlArea> area, UIListViewControl& control);

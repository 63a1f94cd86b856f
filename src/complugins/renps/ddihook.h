// The eighteen DDI hooks of the PostScript rendering plug-in, in the order
// of the table EnableDriver hands out (RenPsHookTable). Each finds its PDEV
// through the surface's DEVOBJ, does its bookkeeping and calls the core
// driver's saved entry point of the same index.
#pragma once

#include "win/printoem.h"

constexpr ULONG kRenPsHookCount = 18;
// The table's rows: DDI index and hook.
DRVFN* RenPsHookTable();
// The escapes that QUERYESCSUPPORT hides while the PDEV hides the
// PostScript escapes.
bool IsRenPsHiddenPostScriptEscape(ULONG escape);

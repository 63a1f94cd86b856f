// The eighteen DDI hooks of the PostScript rendering plug-in, in the order
// of the table EnableDriver hands out (RenPsHookTable). Each finds its PDEV
// through the surface's DEVOBJ, does its bookkeeping and calls the core
// driver's saved entry point of the same index.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/printoem.h"

class MsFeatureManager;
class XDevmode;
class XOemPdevPs;

constexpr ULONG kRenPsHookCount = 18;
// The table's rows: DDI index and hook.
DRVFN* RenPsHookTable();
// The escapes that QUERYESCSUPPORT hides while the PDEV hides the
// PostScript escapes.
bool IsRenPsHiddenPostScriptEscape(ULONG escape);

// ---- Steps of OEMStartPage (ddihookstartpage.cpp) ----
// The job's first page: the temporary spool file of a relaying (type 2)
// workflow, and whether and how the driver collates the job's copies.
void DdiHookPrepareFirstPage(PDEVOBJ pdevobj, XOemPdevPs& pdev, XDevmode& devmode, MsFeatureManager& manager);
// Every page while the driver collates copies: a change of paper or media
// starts a new set of pages.
void DdiHookTrackCollatedSet(PDEVOBJ pdevobj, XOemPdevPs& pdev, XDevmode& devmode, MsFeatureManager& manager);

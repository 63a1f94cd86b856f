// The layout settings of a job as both plug-ins read them from the job's
// private DEVMODE block: booklet, N-up and outlines, who makes the booklet,
// which the printer driver's capability bits decide, scaling, copies and
// whether the plug-in processes the spooled pages itself. One reader fills
// them all.
#pragma once

#include <cstdint>

#include "win/windows.h"

class AttributeBytesReader;

struct JobLayoutSettings {
    // The booklet kinds: the plug-in imposes the pages itself on the
    // document's paper, or the core driver's booklet is asked for, on the
    // output paper of the job's settings.
    enum tagBookletKind : std::int32_t { BK_NONE = 0, BK_PLUGIN = 1, BK_CORE = 2 };

    bool booklet = false;            // "tkdv-booklet" is on
    std::int32_t pageLayout = 5001;  // "tkdv-page-layout"; unspecified when absent
    std::int32_t outlines = 5001;    // "tkdv-page-layout-outlines"
    std::uint64_t driverCapability = 0;
    // Bit 14 of the capability query 0x6000: the core driver's booklet is
    // not to be used.
    bool coreOptionBit = false;
    // Who makes the booklet; BK_NONE without one, and when the driver's
    // capabilities leave it to neither side (an XPS-capable driver).
    tagBookletKind bookletKind = BK_NONE;
    // The booklet is on but its kind could not be decided: the plug-in's
    // own booklet is what is left, wherever the plug-in is not bound by the
    // driver's kind (outside the spooler).
    bool alternateBooklet = false;

    // The answer to the driver's capability query 15: bit 0, the plug-in
    // may process the spooled pages itself.
    std::uint64_t driverCapability15 = 0;
    // The page layout the job is laid out with: "tkdv-page-layout" when it
    // is given and no booklet is asked, else "1-up" (7240).
    std::int32_t chosenPageLayout = 7240;
    // Fit-to-page ("auto-scale") or the last output size honoured for a
    // named media size: the job is scaled to its output size.
    bool scaleToOutputSize = false;
    // "tkdv-fit-force-to-page" is "auto-scale" or "manual-scale" and the
    // plug-in may process the pages.
    bool manualOrAutomaticScaling = false;
    // The plug-in must process the spooled pages itself.
    bool pluginPostProcessing = false;
    std::int32_t marginsOption = 5001;    // "tkdv-margins"
    std::int32_t copiesSelection = 5001;  // "tkdv-copies-selection"
    std::int32_t copies = 1;              // "copies"

    bool ReportsBooklet() const { return bookletKind != BK_NONE; }
    bool IsCoreBooklet() const { return bookletKind == BK_CORE; }
    bool IsPluginBooklet() const { return bookletKind == BK_PLUGIN; }
};

class ProductData;

// The layout-related settings of the job's block and the printer's driver
// capability words (masks 0x807C0, 15 and 0x6000). The product, when given,
// says whether its model needs the driver's own collation, which the plug-in
// then makes by processing the pages (unless the core driver makes a
// booklet).
JobLayoutSettings ReadLayoutSettingsFromDevmode(HANDLE printer, const AttributeBytesReader& settings,
                                                const ProductData* product = nullptr);

// The layout settings of a job as both plug-ins read them from the job's
// private DEVMODE block: booklet, N-up and outlines, and who makes the
// booklet, which the printer driver's capability bits decide.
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

    bool ReportsBooklet() const { return bookletKind != BK_NONE; }
};

// The layout-related settings of the job's block and the printer's driver
// capability word (mask 0x807C0).
JobLayoutSettings ReadLayoutSettingsFromDevmode(HANDLE printer, const AttributeBytesReader& settings);

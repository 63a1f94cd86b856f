// The page layout of a job as the spooler asks for it (QueryJobAttributes):
// the layout settings read from the job's private DEVMODE block, and the
// level-1 job attributes they give.
#pragma once

#include <cstdint>

#include "win/attributeinfo.h"
#include "win/devmode.h"
#include "win/windows.h"

class AttributeBytesReader;

struct JobLayoutSettings {
    bool booklet = false;
    std::int32_t pageLayout = 5001;  // "tkdv-page-layout"; unspecified when absent
    std::int32_t outlines = 5001;    // "tkdv-page-layout-outlines"
    std::uint64_t driverCapability = 0;
};

// The layout-related settings of the job's block and the printer's driver
// capability word (mask 0x807C0).
JobLayoutSettings ReadLayoutSettingsFromDevmode(HANDLE printer, const AttributeBytesReader& settings);

// Fills the level-1 fields: pages per side for the job and the driver, the
// border flag, the page orders and the driver's copies (the job's copies are
// the caller's, already in the record).
void FillJobAttributes(const JobLayoutSettings& layout, const DEVMODEW& devmode, ATTRIBUTE_INFO_1& info);

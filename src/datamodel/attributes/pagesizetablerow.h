// The predefined page sizes as constant data, one row per size, in the order
// the page-size dictionary loads them (which is also the order look-ups that
// return several entries list them). Rows 1 and 2 are loaded always, the
// rest only for the full table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "datamodel/attributes/datamodelids.h"

struct PageSizeTableRow {
    std::int32_t value;         // DataModelIds::tagValueEnum of the media-size value
    const char* valueName;      // that value's name, for checks and diagnostics
    std::int32_t width;         // micrometres, the shorter side
    std::int32_t length;        // micrometres, the longer side
    std::int32_t displayUnits;  // 7492 "drv-units-inches" or 7491 "drv-units-millimeters"
    DataModelIds::PageSizeTypeEnum type;
    const char* adobeName;     // PostScript page-size name; may be empty
    const char* msOptionName;  // Print Schema PageMediaSize option name
    bool predefinedMsOptionName;
    std::int32_t msId;  // Windows paper id; 0 for none
};

struct PageSizeTable {
    const PageSizeTableRow* rows;
    std::size_t count;
};

// All rows; the first kAlwaysLoadedPageSizeRows of them make the short table.
PageSizeTable GetPageSizeTable();
constexpr std::size_t kAlwaysLoadedPageSizeRows = 2;

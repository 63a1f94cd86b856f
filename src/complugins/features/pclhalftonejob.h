// What PclHalftone reads of one job, read once per operation: the PDL of
// the printer, the core driver's halftone mode and resolution, the private
// block's job type, print quality, fax quality and application name, and
// the product's facts. Value enumerators are 5001 where a setting is
// absent; the halftone mode "unspecified" counts as "ms-normal".
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class MsFeatureManager;
class ProductData;
class XDevmode;

struct PclHalftoneJob {
    bool pcl5 = false;   // driver capability 0x80
    bool pcl6 = false;   // driver capability 0x40 (PCL XL)
    std::int32_t halftoneMode = 0;
    std::int32_t resolution = 0;
    std::int32_t jobType = 0;
    std::int32_t printQuality = 0;
    std::int32_t faxQuality = 0;
    std::int32_t ratedSpeed = 0;
    std::int32_t controllerFamily = 0;
    CXString productId;
    CXString applicationName;  // as the private block keeps it

    bool IsFax() const;
    // The value's keyword, empty for a number the vocabulary lacks.
    static CXString ValueName(std::int32_t value);
};

PclHalftoneJob ReadPclHalftoneJob(HANDLE printer, const ProductData& product, XDevmode& settings,
                                  MsFeatureManager* manager);

// The margins a model keeps on one paper, for the print-ticket provider's
// imageable area: the product's imageable-area table for the paper number,
// else the custom-size margins the device reported among the printer's
// stored device settings ("tkdv-dev-custom-size-margin-left", -top,
// -right, -bottom), else none.
#pragma once

#include <cstdint>

#include "toolbelt/productdata.h"
#include "win/windows.h"

// Micrometres. The page's width and height (micrometres) are the caller's
// and do not change the margins here. False, the margins all 0, when
// neither source gives any.
bool GetProductImageableAreaForPaper(const ProductData& product, HANDLE printer, std::int32_t paperId,
                                     std::int32_t width, std::int32_t height, ProductData::ImageableMargins& margins);

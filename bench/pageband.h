// One band of an A4 page at 600 dpi in RGB (4960 pixels a row, 64 rows) as
// a page has it: white paper with lines of dark text strokes on the left
// and a photograph (soft gradients with grain) on the right. The image
// encoder benchmarks share it.
#pragma once

#include <cstddef>
#include <vector>

#include "win/windows.h"

namespace encoderbench {

constexpr int kPageWidth = 4960;    // 210 mm at 600 dpi
constexpr int kPageHeight = 7016;   // 297 mm at 600 dpi
constexpr int kBandRows = 64;
constexpr std::size_t kRowBytes = kPageWidth * 3;
constexpr std::size_t kBandBytes = kRowBytes * kBandRows;

const std::vector<BYTE>& Band();

}  // namespace encoderbench

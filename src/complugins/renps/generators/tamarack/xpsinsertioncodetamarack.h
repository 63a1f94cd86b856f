// What the tamarack family's generator files share: the features they read
// and the small item helpers (those of the basalt generator, which build
// items the same way). Settings are compared by their value names.
#pragma once

#include <cstdint>

#include "complugins/renps/generators/basalt/xpsinsertioncodebasalt.h"

namespace TamarackIds {
constexpr std::int32_t kDeviceSecurePrintOnly = 486;
constexpr std::int32_t kColorAccess = 55;
constexpr std::int32_t kImageSmoothing = 53;
constexpr std::int32_t kGraylineMapping = 57;
constexpr std::int32_t kHalftoneText = 93;
constexpr std::int32_t kTrapping = 117;
constexpr std::int32_t kUndefinedSourceRgbImages = 123;
constexpr std::int32_t kUndefinedSourceRgbText = 125;
constexpr std::int32_t kUndefinedSourceCmykImages = 129;
constexpr std::int32_t kUndefinedSourceCmykText = 131;
constexpr std::int32_t kOutputBin = 139;
constexpr std::int32_t kColorOutputCorrection = 143;
constexpr std::int32_t kJobOffset = 147;
constexpr std::int32_t kCoverFront = 197;
constexpr std::int32_t kBooklet = 216;
constexpr std::int32_t kCoverOptions = 272;
constexpr std::int32_t kUndefinedSpotImages = 293;
constexpr std::int32_t kUndefinedSpotText = 295;
constexpr std::int32_t kMargins = 311;
constexpr std::int32_t kCorvaneSeparator = 418;
constexpr std::int32_t kSeparatorCol = 420;
constexpr std::int32_t kPrintWithSavedJobs = 636;
constexpr std::int32_t kStaplePosition = 661;
constexpr std::int32_t kColorAdjustmentSet = 673;
constexpr std::int32_t kTrayFeed = 711;
constexpr std::int32_t kMismatchPropertyPolicy = 714;
constexpr std::int32_t kMismatchSizePolicy = 715;
constexpr std::int32_t kPrintSettings = 717;
constexpr std::int32_t kSpotColorMapping = 718;
constexpr std::int32_t kMixedColorBw = 719;
constexpr std::int32_t kAdjustCustomColorCol = 723;
constexpr std::int32_t kCustomObjectType = 725;
constexpr std::int32_t kCustomSpotEmulation = 726;
constexpr std::int32_t kCustomSourceSpace = 727;
constexpr std::int32_t kSaveJobId = 735;

// The job-data item that keeps a booklet's rotation answer for its
// imposition.
constexpr std::int32_t kBookletRotationItem = 20;
// The page-device items' key: the paper size.
constexpr std::int32_t kPaperSizeKey = 12;
}  // namespace TamarackIds

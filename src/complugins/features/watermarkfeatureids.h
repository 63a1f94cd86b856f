// The features the watermark feature declares, reads and constrains.
#pragma once

#include "datamodel/attributes/datamodelids.h"

namespace WatermarkFeatureIds {

using DataModelIds::tagFeatureEnum;

constexpr auto F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// ---- The watermark's own ----
constexpr tagFeatureEnum kWatermark = F(155);
constexpr tagFeatureEnum kWatermarkDrawMode = F(156);
constexpr tagFeatureEnum kWatermarkFirstPage = F(157);
constexpr tagFeatureEnum kWatermarkType = F(158);
constexpr tagFeatureEnum kDefaultButtonClickStatus = F(1063);
constexpr tagFeatureEnum kSavedWatermarkSetting = F(1091);
constexpr tagFeatureEnum kDraftWatermark = F(2437);

// ---- The printing preferences' watermark controls ----
constexpr tagFeatureEnum kSelectNew = F(2011);
constexpr tagFeatureEnum kSelectEdit = F(2012);
constexpr tagFeatureEnum kSelectDelete = F(2013);
constexpr tagFeatureEnum kSelectEnabled = F(2014);
constexpr tagFeatureEnum kPreviewOn = F(2280);
constexpr tagFeatureEnum kPreview = F(2246);
constexpr tagFeatureEnum kPaperSizeOptions = F(2251);
// Disabled while no watermark is chosen, besides the ones above: angle,
// scale, the two offsets, font, colour, the image file, time stamp, text
// and type.
constexpr tagFeatureEnum kNoneDisabledControls[] = {F(2305), F(2306), F(2308), F(2309), F(2234),
                                                    F(2235), F(2240), F(2239), F(2238), F(2237)};

// ---- What a watermark depends on ----
constexpr tagFeatureEnum kMsCopies = F(5);
constexpr tagFeatureEnum kMsCollation = F(6);
constexpr tagFeatureEnum kAdvancedPrinting = F(23);
constexpr tagFeatureEnum kScalingFitTo = F(160);
constexpr tagFeatureEnum kMediaSizeOption = F(168);
constexpr tagFeatureEnum kPageLayout = F(215);
constexpr tagFeatureEnum kBooklet = F(216);
constexpr tagFeatureEnum kFitForceToPage = F(219);
constexpr tagFeatureEnum kDriverPdl = F(231);
constexpr tagFeatureEnum kEffectiveCol = F(477);
constexpr tagFeatureEnum kApplicationCol = F(478);
constexpr tagFeatureEnum kHonorOutputSize = F(751);
constexpr tagFeatureEnum kDriverCollateRequired = F(1054);

}  // namespace WatermarkFeatureIds

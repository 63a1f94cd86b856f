// The data model's features whose settings the filter print tickets read
// from a ticket's attribute bytes, by their feature enumerators (the numbers
// of the feature dictionary; the filter tests check each against its
// keyword). Values are named by the value table (datamodel/tables/valueenums.h).
#pragma once

#include <cstdint>

namespace FilterFeatureIds {

constexpr std::int32_t kFeedOrientation = 48;              // "feed-orientation"
constexpr std::int32_t kBookletImageOrder = 51;            // "tkdv-booklet-image-order"
constexpr std::int32_t kPageRotation = 88;                 // "tkdv-page-rotation"
constexpr std::int32_t kWatermarkDrawMode = 156;           // "tkdv-watermark-drawmode"
constexpr std::int32_t kWatermarkFirstPage = 157;          // "tkdv-watermark-firstpage"
constexpr std::int32_t kScalingFitTo = 160;                // "tkdv-scaling-fit-to"
constexpr std::int32_t kAnchorPoint = 161;                 // "tkdv-anchor-point"
constexpr std::int32_t kMediaSize = 164;                   // "media-size"
constexpr std::int32_t kMediaSizeOption = 168;             // "tkdv-media-size-option"
constexpr std::int32_t kXDimension = 172;                  // "x-dimension"
constexpr std::int32_t kYDimension = 173;                  // "y-dimension"
constexpr std::int32_t kMediaColor = 174;                  // "media-color"
constexpr std::int32_t kMediaType = 175;                   // "media-type"
constexpr std::int32_t kInputTray = 193;                   // "input-tray"
constexpr std::int32_t kMediaCol = 210;                    // "media-col"
constexpr std::int32_t kPageLayout = 215;                  // "tkdv-page-layout"
constexpr std::int32_t kBooklet = 216;                     // "tkdv-booklet"
constexpr std::int32_t kPageLayoutOutlines = 217;          // "tkdv-page-layout-outlines"
constexpr std::int32_t kFitForceToPage = 219;              // "tkdv-fit-force-to-page"
constexpr std::int32_t kPrinterControllerFamily = 285;     // "tkdv-printer-controller-family"
constexpr std::int32_t kMargins = 311;                     // "tkdv-margins"
constexpr std::int32_t kBookletGutterDimensionX = 312;     // "tkdv-booklet-gutter-dimension-x"
constexpr std::int32_t kBookletGutterCreepX = 313;         // "tkdv-booklet-gutter-creep-x"
constexpr std::int32_t kEffectiveCol = 477;                // "tkdv-effective-col"
constexpr std::int32_t kHonorOutputSize = 751;             // "tkdv-honor-output-size"
constexpr std::int32_t kBookletMargins = 813;              // "tkdv-booklet-margins"
constexpr std::int32_t kFinishingBindingEdge = 840;        // "tkdv-finishing-binding-edge"
constexpr std::int32_t kJobIdentification = 931;           // "tkdv-job-identification"
constexpr std::int32_t kSizesToRotate = 947;               // "tkdv-sizes-to-rotate"
constexpr std::int32_t kRotationOrientation = 948;         // "tkdv-orientation"
constexpr std::int32_t kIntelligentRotation = 949;         // "tkdv-intelligent-rotation"
constexpr std::int32_t kSubsequentRotation = 950;          // "tkdv-subsequent-rotation"
constexpr std::int32_t kPrintPreview = 963;                // "tkdv-printpreview"
constexpr std::int32_t kXpsMirroredImage = 1021;           // "tkdv-xps-mirrored-image"

}  // namespace FilterFeatureIds

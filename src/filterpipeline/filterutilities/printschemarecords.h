// The records and enumerations in which the filter print tickets answer an
// XPS filter: sizes in micrometres, value numbers of the data model. Each
// record starts at its defaults and copies member by member. The reserved
// fields are part of the records' layout and stay 0 here.
#pragma once

#include <cstdint>

#include "datamodel/tables/valueenums.h"

namespace PrintSchema {

namespace PageMediaSize {
struct PageMediaSizeData {
    std::int32_t width = 215900;
    std::int32_t height = 279400;
};
}  // namespace PageMediaSize

namespace OutputPaperSize {
struct OutputPaperSizeData {
    std::int32_t width = 215900;
    std::int32_t height = 279400;
    // The output size option the size came from.
    std::int32_t mediaSizeOption = DataModelValues::VAL_UNSPECIFIED;
    // True when the size is the output-size setting's, false when it is
    // the page media size.
    bool fromOutputSize = false;
};
}  // namespace OutputPaperSize

namespace PageImageableSize {
struct PageImageableData {
    // The media in the page's orientation.
    std::int32_t imageableWidth = 0;
    std::int32_t imageableHeight = 0;
    // The imageable area's left and top edges and its extent.
    std::int32_t originWidth = 0;
    std::int32_t originHeight = 0;
    std::int32_t extentWidth = 0;
    std::int32_t extentHeight = 0;
};
}  // namespace PageImageableSize

namespace NUp {
struct NUpData {
    std::int32_t reservedA = 0;
    // 1, 2, 4, 6, 9 or 16 logical pages on a sheet.
    std::int32_t pagesPerSheet = 1;
    std::int32_t reservedB = 0;
    std::int32_t outlinesOption = DataModelValues::VAL_TKDV_PAGE_LAYOUT_OUTLINES_OFF;
    std::int32_t marginsOption = DataModelValues::VAL_TKDV_MARGINS_STANDARD;
};
}  // namespace NUp

namespace PageScaling {
// Where the scaled image is anchored.
enum EOffsetAlignment : std::int32_t {
    AnchorBottom = 0,
    AnchorBottomLeft = 1,
    AnchorBottomRight = 2,
    AnchorCenter = 3,
    AnchorLeft = 4,
    AnchorRight = 5,
    AnchorTop = 6,
    AnchorTopLeft = 7,
    AnchorTopRight = 8,
};

struct PageScalingData {
    // 6 until the first read; every read sets 5.
    std::int32_t scalingMode = 6;
    std::int32_t reservedA = 0;
    std::int32_t reservedB = 0;
    std::int32_t scaleWidthPercent = 100;
    std::int32_t scaleHeightPercent = 100;
    std::int32_t offsetAlignment = AnchorCenter;
    bool fitToPage = false;
    std::int32_t fitForceToPageOption = DataModelValues::VAL_NO_SCALE;
    std::int32_t pageRotationOption = DataModelValues::VAL_ROTATE_0;
    std::int32_t mirroredImageOption = DataModelValues::VAL_TKDV_MS_PS_MIRRORED_IMAGE_MS_OFF;
};
}  // namespace PageScaling

namespace Binding {
struct BindingData {
    std::int32_t reservedA = 0;
    // 13: no booklet; 2: booklet; 3: booklet with the left-hand fold.
    std::int32_t bindingEdge = 13;
    // Booklet gutter in XPS page units (DU_XPS_PAGE_UNITS), creep in points
    // (DU_POINTS).
    std::int32_t gutterDimension = 0;
    std::int32_t gutterCreep = 0;
};
}  // namespace Binding

namespace JobDuplexAllDocumentsContiguously {
enum EDuplexOption : std::int32_t {
    OneSided = 0,
    TwoSidedLongEdge = 1,
    TwoSidedShortEdge = 2,
};
}  // namespace JobDuplexAllDocumentsContiguously

namespace PageOrientation {
enum EOrientationOption : std::int32_t {
    Landscape = 0,
    Portrait = 1,
    ReverseLandscape = 2,
    ReversePortrait = 3,
};
}  // namespace PageOrientation

namespace PrintPreview {
enum EPrintPreviewOption : std::int32_t {
    PrintPreviewOn = 0,
    PrintPreviewOff = 1,
};
}  // namespace PrintPreview

}  // namespace PrintSchema

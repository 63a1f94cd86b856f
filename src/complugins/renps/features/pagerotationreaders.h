// The questions the PostScript generators, the page hooks and the
// rotation escape ask about a page: in which orientation it lands once
// N-up or booklet layout applies, whether the output size is an envelope,
// and whether the page image must be turned by 180 degrees. The callers
// write the turn itself.
//
// Each reader of the job's settings (the private block's reader, the core
// driver's settings through the MsFeatureManager, the product data and the
// printer) first gathers what it needs into PageRotationFacts; the rules
// below work on those facts alone, so that they can be checked case by case.
// The orientation is the core driver's; a core that gives none leaves it to
// the DEVMODE's own orientation field.
// GetIntelligentRotationForPage keeps its per-page state in the PDEV's
// PageRotationState and its job-data items (24, 52, 58, 11); every other
// function only reads.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class AttributeBytesReader;
class MsFeatureManager;
class ProductData;
class XOemPdev;

// The intelligent-rotation state of a job, kept in the PDEV. The current
// media type and input tray are set by the media reconciliation; the page
// number is the PDEV's job page count.
struct PageRotationState {
    std::uint32_t pageNumber = 0;
    std::int32_t currentMediaType = 5001;
    std::int32_t currentInputTray = 5001;
    std::int32_t firstPageFeed = 5001;
    std::int32_t firstPageBindingEdge = 5001;
    std::uint32_t previousPageNumber = 0;
    std::int32_t previousFeed = 5001;
    std::int32_t previousWidth = 0;
    std::int32_t previousLength = 0;
    std::int32_t previousMediaType = 5001;
    std::int32_t previousInputTray = 5001;
    bool rotationToggle = false;
};

// What the rules read of a job, as value enumerators (5001 unspecified).
struct PageRotationFacts {
    std::int32_t orientation = 5010;  // ms-portrait, ms-landscape or ms-rotated-landscape
    std::int32_t layout = 5001;       // tkdv-page-layout
    bool booklet = false;             // tkdv-booklet
    std::int32_t feed = 5001;         // feed-orientation
    std::int32_t sides = 5420;        // the core driver's sides
    std::int32_t outputWidth = 0;     // tenths of a millimetre
    std::int32_t outputLength = 0;
    bool sefBySize = false;           // the product feeds the output size short edge first
    std::uint64_t driverKind = 0;     // the PDL bits of the core driver's settings layer
    bool psMirror = false;            // the core's mirrored image is on
    std::int32_t psOutputFormat = 5001;
    bool intelligentRotation = false;
    std::int32_t jobType = 5001;
    std::int32_t family = 5001;
    bool tkpt = false;
    bool rotationModel = false;         // one of the rotation models
    bool specialRotationModel = false;  // the rotation model with a rule of its own
    bool jobAttributeModel = false;
    std::int32_t bindingEdge = 5001;  // tkdv-finishing-binding-edge
    // Subsequent rotation.
    bool subsequentRotation = false;
    std::int32_t sizesToRotate = 5001;  // a value enumerator or a new identifier
    CXString sizesToRotateName;
    std::int32_t orientationRule = 5001;  // tkdv-orientation
    CXString effectiveMediaSizeName;      // tkdv-media-size-option of the effective media-col
    // Perfect binding (job-ticket devices).
    bool perfectBinding = false;
    std::int32_t perfectBindReferenceEdge = 5001;
    std::int32_t wrapCoverImaging = 5001;

    // Short edge first: by size, or by the feed asked for.
    bool IsSef() const { return sefBySize || feed == 5441; }
};

// ---- Gathering the facts ----
PageRotationFacts ReadPageRotationFacts(const ProductData& product, AttributeBytesReader& reader,
                                        MsFeatureManager& manager, HANDLE printer);

// ---- The readers, over gathered facts ----
// The orientation turned under 2-up, 6-up and booklet.
std::int32_t GetLayoutOrientation(const PageRotationFacts& facts);
// Within 1 mm (less than 10 tenths) of an envelope size, in both directions.
bool IsEnvelopeSize(std::int32_t width, std::int32_t length);
bool IsPageTurnedByLayout(const PageRotationFacts& facts);
// One call per page, in page order: updates the state and job-data items 52 and 58.
bool GetIntelligentRotationForPage(const PageRotationFacts& facts, XOemPdev& pdev, PageRotationState& state);
bool IsRotate180RequiredHalcyon(const PageRotationFacts& facts, XOemPdev& pdev, PageRotationState& state,
                                bool pageStarted);
bool IsRotate180RequiredTamarack(const PageRotationFacts& facts);
// For devices without job-ticket support.
bool IsRotate180Required(const PageRotationFacts& facts, XOemPdev& pdev, PageRotationState& state,
                         bool pageStarted);
// For devices with job-ticket support.
bool IsRotate180RequiredForTkpt(const PageRotationFacts& facts, XOemPdev& pdev, PageRotationState& state);
// The subsequent-rotation step over a result.
bool ApplySubsequentRotation(const PageRotationFacts& facts, bool result);

// ---- The readers over the job's settings ----
std::int32_t GetLayoutOrientation(AttributeBytesReader& reader, MsFeatureManager& manager);
bool IsPageTurnedByLayout(const ProductData& product, AttributeBytesReader& reader, MsFeatureManager& manager);
bool IsRotate180Required(const ProductData& product, AttributeBytesReader& reader, MsFeatureManager& manager,
                         XOemPdev& pdev, PageRotationState& state, HANDLE printer, bool pageStarted);
bool IsRotate180RequiredForTkpt(const ProductData& product, AttributeBytesReader& reader, MsFeatureManager& manager,
                                XOemPdev& pdev, PageRotationState& state, HANDLE printer);
// Whether the job is scaled to an output size and nothing else imposes the page.
bool IsOutputScalingActive(HANDLE printer, AttributeBytesReader& reader, XOemPdev& pdev);

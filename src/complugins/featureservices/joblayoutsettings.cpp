/*
 * Combines a job's attribute block with three driver capability queries into one JobLayoutSettings
 * record. The capability words and raw options are read first because the later steps combine
 * them: who makes the booklet, then page layout, scaling and collation. pluginPostProcessing
 * starts false and is only ever raised, by any one of four conditions, so a step added here must
 * not reset it.
 */
#include "complugins/featureservices/joblayoutsettings.h"

#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"

namespace {

constexpr std::int32_t kJobLayoutBooklet = 216;
constexpr std::int32_t kJobLayoutPageLayout = 215;
constexpr std::int32_t kJobLayoutOutlines = 217;
// Covers both 0x200 and 0x400, so one query answers the PostScript and the XPS test below.
constexpr std::uint64_t kJobLayoutCapabilityMask = 0x807C0;
constexpr std::uint64_t kJobLayoutCoreOptionMask = 0x6000;
constexpr std::uint64_t kJobLayoutCoreOptionBit = 0x4000;
constexpr std::uint64_t kJobLayoutPostScript = 0x200;
constexpr std::uint64_t kJobLayoutXps = 0x400;
constexpr std::uint64_t kJobLayoutCapability15 = 15;
constexpr std::uint64_t kJobLayoutMayPostProcess = 0x1;

constexpr std::int32_t kJobLayoutJobType = 36;
constexpr std::int32_t kJobLayoutFitToPage = 219;
constexpr std::int32_t kJobLayoutHonorOutputSize = 751;
constexpr std::int32_t kJobLayoutMediaCol = 210;
constexpr std::int32_t kJobLayoutMediaSizeOption = 168;
constexpr std::int32_t kJobLayoutMargins = 311;
constexpr std::int32_t kJobLayoutCopiesSelection = 44;
constexpr std::int32_t kJobLayoutCopies = 43;

// Also the value the option fields start with in the header; the tests below treat it as "not
// given".
constexpr std::int32_t kJobLayoutUnspecified = 5001;
constexpr std::int32_t kLayoutReaderOneUp = 7240;
constexpr std::int32_t kJobLayoutFax = 7894;
constexpr std::int32_t kJobLayoutAutoScale = 7260;
constexpr std::int32_t kJobLayoutManualScale = 7262;
constexpr std::int32_t kJobLayoutHonorLastOutputSize = 9685;
constexpr std::int32_t kJobLayoutMixedSizes = 6732;

}  // namespace

JobLayoutSettings ReadLayoutSettingsFromDevmode(HANDLE printer, const AttributeBytesReader& settings,
                                                const ProductData* product)
{
    JobLayoutSettings layout;
    layout.driverCapability = PrintDriver::GetDriverCapability(printer, kJobLayoutCapabilityMask);
    layout.driverCapability15 = PrintDriver::GetDriverCapability(printer, kJobLayoutCapability15);
    // The mask spans two bits but only bit 14 counts: an answer of 0x2000 gives false, 0x4000 or
    // 0x6000 gives true.
    layout.coreOptionBit =
        (PrintDriver::GetDriverCapability(printer, kJobLayoutCoreOptionMask) & kJobLayoutCoreOptionBit) != 0;
    const bool mayPostProcess = (layout.driverCapability15 & kJobLayoutMayPostProcess) != 0;

    layout.booklet = settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutBooklet));
    layout.pageLayout = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutPageLayout));
    layout.outlines = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutOutlines));
    const std::int32_t jobType = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutJobType));
    const std::int32_t fit = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutFitToPage));
    const std::int32_t honor =
        settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutHonorOutputSize));
    std::int32_t mediaSize = kJobLayoutUnspecified;
    if (const auto media = settings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutMediaCol))) {
        mediaSize = media->GetOptionValue(AttributeBytesFeatureId(kJobLayoutMediaSizeOption));
    }
    // Without a media collection the size stays 5001 and is not named. Mixed sizes (6732) are a
    // real value but give no single sheet, so they do not count either.
    const bool namedMediaSize = mediaSize != kJobLayoutUnspecified && mediaSize != kJobLayoutMixedSizes;
    layout.marginsOption = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutMargins));
    layout.copiesSelection =
        settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutCopiesSelection));
    layout.copies = settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutCopies), nullptr, 1);

    // Worked cases: 0x200 with the core option bit clear gives BK_CORE; 0x200 with it set falls
    // through to BK_PLUGIN; 0x600 with it set reaches the last branch.
    if (layout.booklet) {
        // A PostScript core driver makes the booklet unless the core option
        // says otherwise; a driver without the XPS path leaves it to the
        // plug-in, which then processes the pages.
        if ((layout.driverCapability & kJobLayoutPostScript) != 0 && !layout.coreOptionBit) {
            layout.bookletKind = JobLayoutSettings::BK_CORE;
        } else if ((layout.driverCapability & kJobLayoutXps) == 0) {
            layout.bookletKind = JobLayoutSettings::BK_PLUGIN;
            layout.pluginPostProcessing = true;
        } else {
            // bookletKind stays BK_NONE here, so ReportsBooklet() is false although booklet is
            // true; a caller has to look at alternateBooklet as well.
            layout.alternateBooklet = true;
        }
    }
    // A booklet overrides N-up: chosenPageLayout then keeps 7240 whatever pageLayout holds. An
    // explicit 7240 is stored but needs no page processing.
    if (layout.pageLayout != kJobLayoutUnspecified && !layout.booklet) {
        layout.chosenPageLayout = layout.pageLayout;
        if (mayPostProcess && layout.pageLayout != kLayoutReaderOneUp) {
            layout.pluginPostProcessing = true;
        }
    }
    const bool fax = jobType == kJobLayoutFax;
    if (mayPostProcess && !fax && (fit == kJobLayoutAutoScale || fit == kJobLayoutManualScale)) {
        layout.manualOrAutomaticScaling = true;
        layout.pluginPostProcessing = true;
    }
    // Without a product this step is skipped.
    if (product != nullptr && product->IsModelRequireDriverCollation() &&
        (!layout.booklet || (layout.driverCapability & kJobLayoutPostScript) == 0)) {
        layout.pluginPostProcessing = true;
    }
    // Independent of mayPostProcess, and manual scaling does not count. Auto-scale (7260) without
    // capability bit 0 gives true here but leaves manualOrAutomaticScaling false; 9685 with mixed
    // sizes gives false.
    layout.scaleToOutputSize =
        !fax && (fit == kJobLayoutAutoScale || (honor == kJobLayoutHonorLastOutputSize && namedMediaSize));
    return layout;
}

#include "complugins/featureservices/joblayoutsettings.h"

#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/printdriver.h"

namespace {

constexpr std::int32_t kJobLayoutBooklet = 216;
constexpr std::int32_t kJobLayoutPageLayout = 215;
constexpr std::int32_t kJobLayoutOutlines = 217;
constexpr std::uint64_t kJobLayoutCapabilityMask = 0x807C0;
constexpr std::uint64_t kJobLayoutCoreOptionMask = 0x6000;
constexpr std::uint64_t kJobLayoutCoreOptionBit = 0x4000;
constexpr std::uint64_t kJobLayoutPostScript = 0x200;
constexpr std::uint64_t kJobLayoutXps = 0x400;

}  // namespace

JobLayoutSettings ReadLayoutSettingsFromDevmode(HANDLE printer, const AttributeBytesReader& settings)
{
    JobLayoutSettings layout;
    layout.booklet = settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutBooklet));
    layout.pageLayout = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutPageLayout));
    layout.outlines = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobLayoutOutlines));
    layout.driverCapability = PrintDriver::GetDriverCapability(printer, kJobLayoutCapabilityMask);
    layout.coreOptionBit =
        (PrintDriver::GetDriverCapability(printer, kJobLayoutCoreOptionMask) & kJobLayoutCoreOptionBit) != 0;
    if (layout.booklet) {
        // A PostScript core driver makes the booklet unless the core option
        // says otherwise; a driver without the XPS path leaves it to the
        // plug-in.
        if ((layout.driverCapability & kJobLayoutPostScript) != 0 && !layout.coreOptionBit) {
            layout.bookletKind = JobLayoutSettings::BK_CORE;
        } else if ((layout.driverCapability & kJobLayoutXps) == 0) {
            layout.bookletKind = JobLayoutSettings::BK_PLUGIN;
        } else {
            layout.alternateBooklet = true;
        }
    }
    return layout;
}

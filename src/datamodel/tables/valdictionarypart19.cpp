// Value table, builder part 19: 26 rows of 7 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The features of each run of rows: the run's feature alone, or, when it
// shares its values with other features, those features in the order of its
// feature table row followed by the run's feature itself.
constexpr std::int32_t kFeature193[] = {162, 163, 177, 573, 191, 944, 803, 710, 2069, 2335, 193};
constexpr std::int32_t kFeature372[] = {156, 372};
constexpr std::int32_t kFeature373[] = {158, 373};
constexpr std::int32_t kFeature220[] = {565, 220};
constexpr std::int32_t kFeature157[] = {157};
constexpr std::int32_t kFeature238[] = {77, 237, 436, 762, 1119, 1121, 432, 1000, 2358, 1095, 238};
constexpr std::int32_t kFeature239[] = {938, 239};

constexpr ValueTableRow kValueRowsPart19[] = {
    // 193 input-tray, continued
    {9163, "manual", 2, kFeature193, 11},
    // 372 tkdv-lanfax-coversheet-watermark-drawmode
    {7170, "background", 2, kFeature372, 2},
    {7171, "foreground", 2, kFeature372, 2},
    {7172, "blended", 2, kFeature372, 2},
    // 373 tkdv-lanfax-coversheet-watermark-type
    {7200, "wm-type-none", 2, kFeature373, 2},
    {7201, "wm-type-bitmap", 2, kFeature373, 2},
    {7202, "wm-type-text", 2, kFeature373, 2},
    // 220 tkdv-saved-settings
    {7280, "drv-saved-settings-default-settings", 2, kFeature220, 2},
    {7283, "drv-saved-settings-app-settings", 2, kFeature220, 2},
    // 157 tkdv-watermark-firstpage
    {7480, "wm-first-page-only-on", 2, kFeature157, 1},
    {7481, "wm-first-page-only-off", 2, kFeature157, 1},
    // 238 tkdv-media-size-units
    {7490, "drv-units-system-default", 2, kFeature238, 11},
    {7491, "drv-units-millimeters", 2, kFeature238, 11},
    {7492, "drv-units-inches", 2, kFeature238, 11},
    // 239 tkdv-dev-job-accounting-system-selection
    {7620, "none", 2, kFeature239, 2},
    {7621, "standard", 2, kFeature239, 2},
    {7622, "network", 2, kFeature239, 2},
    {7623, "accounting-basalt-user-only", 2, kFeature239, 2},
    {7624, "accounting-basalt-account-only", 2, kFeature239, 2},
    {7625, "accounting-basalt-billing-only", 2, kFeature239, 2},
    {7626, "accounting-basalt-user-and-account", 2, kFeature239, 2},
    {7627, "accounting-basalt-all", 2, kFeature239, 2},
    {7628, "local-billing-secure", 2, kFeature239, 2},
    {7629, "network-billing", 2, kFeature239, 2},
    {7630, "internal-tallimar", 2, kFeature239, 2},
    {7631, "billing", 2, kFeature239, 2},
};

}  // namespace

ValueTablePart GetValueTablePart19()
{
    return {kValueRowsPart19, std::size(kValueRowsPart19)};
}

// Value table, builder part 10: 91 rows of 29 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature995[] = {995};
constexpr std::int32_t kFeature658[] = {658};
constexpr std::int32_t kFeature1126[] = {1126};
constexpr std::int32_t kFeature799[] = {799};
constexpr std::int32_t kFeature800[] = {800};
constexpr std::int32_t kFeature161[] = {161};
constexpr std::int32_t kFeature973[] = {973};
constexpr std::int32_t kFeature47[] = {47};
constexpr std::int32_t kFeature232[] = {232};
constexpr std::int32_t kFeature672[] = {672};
constexpr std::int32_t kFeature51[] = {51};
constexpr std::int32_t kFeature415[] = {415};
constexpr std::int32_t kFeature668[] = {668};
constexpr std::int32_t kFeature676[] = {676};
constexpr std::int32_t kFeature691[] = {691};
constexpr std::int32_t kFeature233[] = {233};
constexpr std::int32_t kFeature920[] = {920};
constexpr std::int32_t kFeature923[] = {923};
constexpr std::int32_t kFeature962[] = {962};
constexpr std::int32_t kFeature919[] = {919};
constexpr std::int32_t kFeature924[] = {924};
constexpr std::int32_t kFeature921[] = {921};
constexpr std::int32_t kFeature932[] = {932};
constexpr std::int32_t kFeature922[] = {922};
constexpr std::int32_t kFeature44[] = {44};
constexpr std::int32_t kFeature272[] = {272};
constexpr std::int32_t kFeature243[] = {243};
constexpr std::int32_t kFeature1002[] = {1002};
constexpr std::int32_t kFeature242[] = {242};

constexpr ValueTableRow kValueRowsPart10[] = {
    // 995 wrap-cover-imaging, continued
    {11004, "print-outside", 2, kFeature995, 1},
    {11005, "print-both", 2, kFeature995, 1},
    // 658 tkdv-ad-color-access-control
    {9466, "Enabled", 2, kFeature658, 1},
    {9467, "Disabled", 2, kFeature658, 1},
    // 1126 tkdv-adv-doc-encryption
    {11218, "doc-encryption-on", 2, kFeature1126, 1},
    {11219, "doc-encryption-off", 2, kFeature1126, 1},
    // 799 tkdv-adv-smart-2-up
    {9795, "adv-smart-2-up-enabled", 2, kFeature799, 1},
    {9796, "adv-smart-2-up-disabled", 2, kFeature799, 1},
    // 800 tkdv-adv-smart-proof
    {9790, "adv-smart-proof-enabled", 2, kFeature800, 1},
    {9791, "adv-smart-proof-disabled", 2, kFeature800, 1},
    // 161 tkdv-anchor-point
    {7460, "drv-anchor-point-top-left", 2, kFeature161, 1},
    {7461, "drv-anchor-point-left", 2, kFeature161, 1},
    {7462, "drv-anchor-point-bottom-left", 2, kFeature161, 1},
    {7463, "drv-anchor-point-top-right", 2, kFeature161, 1},
    {7464, "drv-anchor-point-right", 2, kFeature161, 1},
    {7465, "drv-anchor-point-bottom-right", 2, kFeature161, 1},
    {7466, "drv-anchor-point-top", 2, kFeature161, 1},
    {7467, "drv-anchor-point-center", 2, kFeature161, 1},
    {7468, "drv-anchor-point-bottom", 2, kFeature161, 1},
    // 973 tkdv-app-defaults-then-xml-pre-config
    {10298, "apply-app-defaults-after-pre-config", 2, kFeature973, 1},
    {10299, "apply-app-defaults-before-pre-config", 2, kFeature973, 1},
    // 47 tkdv-banner-sheet
    {5430, "Disabled", 2, kFeature47, 1},
    {5431, "Enabled", 2, kFeature47, 1},
    // 232 tkdv-basekit
    {7390, "drv-base-unidrv4", 2, kFeature232, 1},
    {7391, "drv-base-unidrv5", 2, kFeature232, 1},
    {7392, "drv-base-pscript4", 2, kFeature232, 1},
    {7393, "drv-base-pscript5", 2, kFeature232, 1},
    {7394, "drv-base-vista", 2, kFeature232, 1},
    // 672 tkdv-black-configuration
    {9525, "use-rgb-color-settings", 2, kFeature672, 1},
    {9526, "use-cmyk-color-settings", 2, kFeature672, 1},
    {9527, "use-gray-settings", 2, kFeature672, 1},
    // 51 tkdv-booklet-image-order
    {5460, "left-hand-fold", 2, kFeature51, 1},
    {5461, "right-hand-fold", 2, kFeature51, 1},
    // 415 tkdv-collation-selection
    {8090, "selected-application-collation", 2, kFeature415, 1},
    {8091, "selected-printer-default", 2, kFeature415, 1},
    {8092, "selected-collated", 2, kFeature415, 1},
    {8093, "selected-uncollated", 2, kFeature415, 1},
    // 668 tkdv-color-configuration
    {9505, "north-america", 2, kFeature668, 1},
    {9506, "europe", 2, kFeature668, 1},
    {9507, "japan", 2, kFeature668, 1},
    {9508, "color-config-custom", 2, kFeature668, 1},
    // 676 tkdv-color-more-adjustments
    {9535, "use-global-adjustments", 2, kFeature676, 1},
    {9536, "use-more-adjustments", 2, kFeature676, 1},
    // 691 tkdv-color-trapping
    {9560, "Enabled", 2, kFeature691, 1},
    {9561, "Disabled", 2, kFeature691, 1},
    // 233 tkdv-colorcapability
    {7420, "drv-colorcap-color", 2, kFeature233, 1},
    {7421, "drv-colorcap-mono", 2, kFeature233, 1},
    // 920 tkdv-config-color-output
    {10110, "tkdv-config-color", 2, kFeature920, 1},
    {10111, "tkdv-config-mono", 2, kFeature920, 1},
    // 923 tkdv-config-device-communication
    {10130, "tkdv-config-disable-notifications", 2, kFeature923, 1},
    {10131, "tkdv-config-enable-notifications", 2, kFeature923, 1},
    {10132, "tkdv-config-errors-and-warnings", 2, kFeature923, 1},
    {10133, "tkdv-config-enable-notifications-on-client", 2, kFeature923, 1},
    {10134, "tkdv-config-disable-bidi", 2, kFeature923, 1},
    // 962 tkdv-config-draft-mode
    {10113, "tkdv-config-draft-disabled", 2, kFeature962, 1},
    {10114, "tkdv-config-draft-enabled", 2, kFeature962, 1},
    // 919 tkdv-config-duplex
    {10105, "tkdv-config-one-sided", 2, kFeature919, 1},
    {10106, "tkdv-config-two-sided-long", 2, kFeature919, 1},
    {10107, "tkdv-config-two-sided-short", 2, kFeature919, 1},
    {10108, "tkdv-config-two-sided-when-allowed", 2, kFeature919, 1},
    // 924 tkdv-config-images-per-page
    {10140, "tkdv-config-one-up", 2, kFeature924, 1},
    {10141, "tkdv-config-two-up", 2, kFeature924, 1},
    {10142, "tkdv-config-four-up", 2, kFeature924, 1},
    {10143, "tkdv-config-six-up", 2, kFeature924, 1},
    {10144, "tkdv-config-nine-up", 2, kFeature924, 1},
    {10145, "tkdv-config-sixteen-up", 2, kFeature924, 1},
    // 921 tkdv-config-job-identification
    {10115, "tkdv-config-job-id-disabled", 2, kFeature921, 1},
    {10116, "tkdv-config-job-id-banner-sheet", 2, kFeature921, 1},
    {10117, "tkdv-config-job-id-margins-first-page", 2, kFeature921, 1},
    {10118, "tkdv-config-job-id-margins-all-pages", 2, kFeature921, 1},
    // 932 tkdv-config-secure-print-only
    {10190, "tkdv-config-secure-print-only-disabled", 2, kFeature932, 1},
    {10191, "tkdv-config-secure-print-only-enabled", 2, kFeature932, 1},
    // 922 tkdv-config-stapling
    {10120, "tkdv-config-no-staples", 2, kFeature922, 1},
    {10121, "tkdv-config-one-staple", 2, kFeature922, 1},
    {10122, "tkdv-config-two-staples", 2, kFeature922, 1},
    {10123, "tkdv-config-four-staples", 2, kFeature922, 1},
    {11267, "tkdv-config-one-staple-free-staple", 2, kFeature922, 1},
    {11268, "tkdv-config-two-staple-free-staples", 2, kFeature922, 1},
    // 44 tkdv-copies-selection
    {5400, "Use-Application-Copies", 2, kFeature44, 1},
    {5401, "Override-Application-Copies", 2, kFeature44, 1},
    {5402, "Printer-Default-Copies", 2, kFeature44, 1},
    // 272 tkdv-cover-options
    {7760, "cover-none", 2, kFeature272, 1},
    {7761, "cover-front-only", 2, kFeature272, 1},
    {7762, "cover-back-only", 2, kFeature272, 1},
    {7763, "cover-both-same", 2, kFeature272, 1},
    {7764, "cover-both-different", 2, kFeature272, 1},
    // 243 tkdv-dev-accounting-mask-account-id
    {7670, "on", 2, kFeature243, 1},
    {7671, "off", 2, kFeature243, 1},
    // 1002 tkdv-dev-accounting-mask-billing-id
    {10325, "on", 2, kFeature1002, 1},
    {10326, "off", 2, kFeature1002, 1},
    // 242 tkdv-dev-accounting-mask-user-id, continues in part 11
    {7660, "on", 2, kFeature242, 1},
};

}  // namespace

ValueTablePart GetValueTablePart10()
{
    return {kValueRowsPart10, std::size(kValueRowsPart10)};
}

// Value table, builder part 12: 91 rows of 27 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature647[] = {647};
constexpr std::int32_t kFeature252[] = {252};
constexpr std::int32_t kFeature977[] = {977};
constexpr std::int32_t kFeature54[] = {54};
constexpr std::int32_t kFeature1054[] = {1054};
constexpr std::int32_t kFeature231[] = {231};
constexpr std::int32_t kFeature650[] = {650};
constexpr std::int32_t kFeature970[] = {970};
constexpr std::int32_t kFeature1100[] = {1100};
constexpr std::int32_t kFeature840[] = {840};
constexpr std::int32_t kFeature219[] = {219};
constexpr std::int32_t kFeature748[] = {748};
constexpr std::int32_t kFeature798[] = {798};
constexpr std::int32_t kFeature751[] = {751};
constexpr std::int32_t kFeature958[] = {958};
constexpr std::int32_t kFeature1050[] = {1050};
constexpr std::int32_t kFeature431[] = {431};
constexpr std::int32_t kFeature53[] = {53};
constexpr std::int32_t kFeature253[] = {253};
constexpr std::int32_t kFeature273[] = {273};
constexpr std::int32_t kFeature949[] = {949};
constexpr std::int32_t kFeature246[] = {246};
constexpr std::int32_t kFeature1151[] = {1151};
constexpr std::int32_t kFeature931[] = {931};
constexpr std::int32_t kFeature1043[] = {1043};
constexpr std::int32_t kFeature750[] = {750};
constexpr std::int32_t kFeature36[] = {36};

constexpr ValueTableRow kValueRowsPart12[] = {
    // 647 tkdv-device-secure-print-password-prompt
    {8820, "advanced-secure-print-prompt-every", 2, kFeature647, 1},
    {8821, "advanced-secure-print-prompt-on-expiration", 2, kFeature647, 1},
    // 252 tkdv-device-staple
    {7720, "stapling-capable", 2, kFeature252, 1},
    {7721, "not-stapling-capable", 2, kFeature252, 1},
    // 977 tkdv-display-link-to-online-help
    {10308, "display-link-to-online-help-enable", 2, kFeature977, 1},
    {10309, "display-link-to-online-help-disable", 2, kFeature977, 1},
    // 54 tkdv-draft-mode
    {8390, "Disabled", 2, kFeature54, 1},
    {8391, "Enabled", 2, kFeature54, 1},
    // 1054 tkdv-driver-collate-req
    {11037, "Enabled", 2, kFeature1054, 1},
    {11038, "Disabled", 2, kFeature1054, 1},
    // 231 tkdv-driver-pdl
    {7360, "pdl-pclxl", 2, kFeature231, 1},
    {7361, "pdl-pcl5", 2, kFeature231, 1},
    {7362, "pdl-raster", 2, kFeature231, 1},
    {7363, "pdl-ps", 2, kFeature231, 1},
    {7364, "pdl-xps", 2, kFeature231, 1},
    {7365, "pdl-pdf", 2, kFeature231, 1},
    // 650 tkdv-driver-renderer
    {9405, "renderer-unidrv", 2, kFeature650, 1},
    {9406, "renderer-pscript", 2, kFeature650, 1},
    {9407, "renderer-xpsdrv", 2, kFeature650, 1},
    // 970 tkdv-enable-booklet-trim
    {10297, "tkdv-trim", 2, kFeature970, 1},
    // 1100 tkdv-enable-booklet-trim-top-bottom
    {11181, "tkdv-trim-top-bottom", 2, kFeature1100, 1},
    // 840 tkdv-finishing-binding-edge
    {9835, "bind-automatic-deprecated", 2, kFeature840, 1},
    {9836, "bind-on-long-edge-deprecated", 2, kFeature840, 1},
    {9837, "bind-on-short-edge-deprecated", 2, kFeature840, 1},
    {9841, "bind-automatic", 2, kFeature840, 1},
    {9842, "bind-on-long-edge", 2, kFeature840, 1},
    {9843, "bind-on-short-edge", 2, kFeature840, 1},
    // 219 tkdv-fit-force-to-page
    {7260, "auto-scale", 2, kFeature219, 1},
    {7261, "no-scale", 2, kFeature219, 1},
    {7262, "manual-scale", 2, kFeature219, 1},
    // 748 tkdv-gloss-level
    {9675, "normal", 2, kFeature748, 1},
    {9676, "enhanced", 2, kFeature748, 1},
    // 798 tkdv-green-features
    {9780, "green-features-enabled", 2, kFeature798, 1},
    {9781, "green-features-disabled", 2, kFeature798, 1},
    // 751 tkdv-honor-output-size
    {9685, "honor-last-output-size-true", 2, kFeature751, 1},
    {9686, "honor-last-output-size-false", 2, kFeature751, 1},
    // 958 tkdv-image-assist-threshold
    {10248, "tkdv-image-assist-threshold-disabled", 2, kFeature958, 1},
    {10249, "tkdv-image-assist-threshold-25", 2, kFeature958, 1},
    {10250, "tkdv-image-assist-threshold-100", 2, kFeature958, 1},
    {10251, "tkdv-image-assist-threshold-255", 2, kFeature958, 1},
    // 1050 tkdv-image-compression
    {11029, "tkdv-image-compression-disabled", 2, kFeature1050, 1},
    {11030, "tkdv-image-compression-lossless", 2, kFeature1050, 1},
    {11031, "tkdv-image-compression-good", 2, kFeature1050, 1},
    {11032, "tkdv-image-compression-better", 2, kFeature1050, 1},
    {11033, "tkdv-image-compression-best", 2, kFeature1050, 1},
    {11034, "tkdv-image-compression-dynamic", 2, kFeature1050, 1},
    // 431 tkdv-image-shift-options
    {8170, "image-shift-independent", 2, kFeature431, 1},
    {8171, "image-shift-mirror-x", 2, kFeature431, 1},
    {8172, "image-shift-mirror-y", 2, kFeature431, 1},
    {8173, "image-shift-mirror-both", 2, kFeature431, 1},
    {8174, "image-shift-mirror-x-tandem-y", 2, kFeature431, 1},
    {8175, "image-shift-mirror-y-tandem-x", 2, kFeature431, 1},
    {8176, "image-shift-tandem-x", 2, kFeature431, 1},
    {8177, "image-shift-tandem-y", 2, kFeature431, 1},
    {8178, "image-shift-tandem-both", 2, kFeature431, 1},
    // 53 tkdv-image-smoothing
    {5490, "Disabled", 2, kFeature53, 1},
    {5491, "Enabled", 2, kFeature53, 1},
    // 253 tkdv-inbox
    {7450, "drv-is-inbox", 2, kFeature253, 1},
    {7451, "drv-isnot-inbox", 2, kFeature253, 1},
    // 273 tkdv-insert-options
    {7770, "insert-after-page", 2, kFeature273, 1},
    {7771, "insert-before-page-1", 2, kFeature273, 1},
    // 949 tkdv-intelligent-rotation
    {10238, "intelligent-rotation-enable", 2, kFeature949, 1},
    {10239, "intelligent-rotation-disable", 2, kFeature949, 1},
    // 246 tkdv-job-account-type
    {7680, "default-group-account", 2, kFeature246, 1},
    {7681, "general-account", 2, kFeature246, 1},
    {7682, "group-account", 2, kFeature246, 1},
    // 1151 tkdv-job-accounting-required-enabled
    {11283, "on", 2, kFeature1151, 1},
    {11284, "off", 2, kFeature1151, 1},
    // 931 tkdv-job-identification
    {10184, "print-id-banner-sheet", 2, kFeature931, 1},
    {10185, "print-id-first-page", 2, kFeature931, 1},
    {10186, "print-id-all-pages", 2, kFeature931, 1},
    {10343, "custom-banner-sheet", 2, kFeature931, 1},
    // 1043 tkdv-job-notification
    {11001, "tkdv-notification-on", 2, kFeature1043, 1},
    {11002, "tkdv-notification-off", 2, kFeature1043, 1},
    // 750 tkdv-job-notification-deprecated
    {9680, "tkdv-notification-on-deprecated", 2, kFeature750, 1},
    {9681, "tkdv-notification-off-deprecated", 2, kFeature750, 1},
    // 36 tkdv-job-type
    {7890, "normal-print", 2, kFeature36, 1},
    {7891, "secure-print", 2, kFeature36, 1},
    {7892, "sample-set", 2, kFeature36, 1},
    {7893, "delayed-print", 2, kFeature36, 1},
    {7894, "fax", 2, kFeature36, 1},
    {7895, "save", 2, kFeature36, 1},
    {7896, "print-and-save", 2, kFeature36, 1},
    {7897, "personal-print", 2, kFeature36, 1},
    {7898, "personal-saved-print", 2, kFeature36, 1},
    {7899, "proof-print", 2, kFeature36, 1},
    {7900, "saved-print", 2, kFeature36, 1},
    {7901, "print-with", 2, kFeature36, 1},
    {7902, "hold-job", 2, kFeature36, 1},
    {7903, "create-background-form", 2, kFeature36, 1},
    {7904, "none", 2, kFeature36, 1},
};

}  // namespace

ValueTablePart GetValueTablePart12()
{
    return {kValueRowsPart12, std::size(kValueRowsPart12)};
}

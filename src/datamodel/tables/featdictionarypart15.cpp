// Feature table, builder part 15: 91 rows, rows 1,265 to 1,355 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues220[] = {565};
constexpr std::int32_t kSameValues565[] = {220};
constexpr std::int32_t kSameValues428[] = {291, 429, 482};
constexpr std::int32_t kSameValues947[] = {168, 732, 747, 980, 374, 999};
constexpr std::int32_t kSameValues972[] = {971};
constexpr std::int32_t kSameValues1095[] = {77, 237, 238, 436, 762, 1119, 1121, 432, 1000, 2358};
constexpr std::int32_t kSameValues1000[] = {77, 237, 238, 436, 762, 1119, 1121, 432, 2358, 1095};
constexpr std::int32_t kSameValues429[] = {291, 428, 482};
constexpr std::int32_t kSameValues762[] = {77, 237, 238, 436, 1119, 1121, 432, 1000, 2358, 1095};
constexpr std::int32_t kSameValues1088[] = {1139};
constexpr std::int32_t kSameValues1089[] = {1140};
constexpr std::int32_t kSameValues1085[] = {1096};
constexpr std::int32_t kSameValues1096[] = {1085};
constexpr std::int32_t kSameValues320[] = {321, 322};
constexpr std::int32_t kSameValues321[] = {320, 322};
constexpr std::int32_t kSameValues322[] = {320, 321};
constexpr std::int32_t kSameValues323[] = {324};

constexpr FeatureTableRow kFeatureRowsPart15[] = {
    {2306, "tkdv-priv-ui-watermark-scale", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2244, "tkdv-priv-ui-watermark-scale-density", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2243, "tkdv-priv-ui-watermark-scale-text", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2238, "tkdv-priv-ui-watermark-text", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2239, "tkdv-priv-ui-watermark-timestamp-options", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2237, "tkdv-priv-ui-watermark-type-options", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2311, "tkdv-priv-ui-watermark-vertical", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 413, nullptr, 0},
    {2309, "tkdv-priv-ui-watermark-vertical-milli", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2432, "tkdv-priv-ui-web_link", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2280, "tkdv-priv-ui-wm", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2416, "tkdv-priv-ui-wrap-cover-summary-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2395, "tkdv-priv-ui-zfold-halfsheet-on-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2370, "tkdv-priv-what-cover-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {660, "tkdv-privileged-color-print", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {50, "tkdv-ps-pass-through", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {471, "tkdv-recipient-name-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {274, "tkdv-saved-job-disk-avail", false, 2, 3, 110, 162, 21, 13, 31, 41, 51, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {464, "tkdv-saved-job-key", false, 2, 3, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {463, "tkdv-saved-job-name", false, 5, 3, 110, 162, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {220, "tkdv-saved-settings", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, kSameValues220, std::size(kSameValues220)},
    {566, "tkdv-saved-settings-permissions", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {159, "tkdv-scaling-application", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {160, "tkdv-scaling-fit-to", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {38, "tkdv-secure-saved-job", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {58, "tkdv-send-tavik-job-ticket", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {472, "tkdv-sender-name-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {420, "tkdv-separator-col", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {797, "tkdv-settings-mode", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {764, "tkdv-settings-send-deferred-notifications", false, 6, 3, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1154, "tkdv-share-diagnostic-data", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {462, "tkdv-shared-saved-jobs", true, 12, 3, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 194, 101, 132, 221, 432, nullptr, 0},
    {565, "tkdv-shared-saved-settings", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, kSameValues565, std::size(kSameValues565)},
    {428, "tkdv-size-mismatch-resolution", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues428, std::size(kSameValues428)},
    {947, "tkdv-sizes-to-rotate", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, kSameValues947, std::size(kSameValues947)},
    {661, "tkdv-staple-position", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {950, "tkdv-subsequent-rotation", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {972, "tkdv-sync-app-and-driver-black-and-white", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues972, std::size(kSameValues972)},
    {1094, "tkdv-tab-image-margin-shift", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 413, nullptr, 0},
    {1095, "tkdv-tab-image-shift-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1095, std::size(kSameValues1095)},
    {1093, "tkdv-tab-media-order-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {419, "tkdv-transparency-separator", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1000, "tkdv-trim-size-custom-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1000, std::size(kSameValues1000)},
    {663, "tkdv-true-gray-graphics", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {429, "tkdv-type-mismatch-resolution", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues429, std::size(kSameValues429)},
    {1076, "tkdv-ui-booklet-fold-selected", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {1117, "tkdv-ui-booklet-trim-height", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 191, 101, 131, 221, 413, nullptr, 0},
    {1101, "tkdv-ui-booklet-trim-height-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1118, "tkdv-ui-booklet-trim-position", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 92, 172, 181, 191, 101, 131, 221, 413, nullptr, 0},
    {1102, "tkdv-ui-booklet-trim-position-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {762, "tkdv-ui-booklet-trim-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 92, 172, 181, 191, 101, 131, 221, 403, kSameValues762, std::size(kSameValues762)},
    {1087, "tkdv-ui-cdr-output-gloss", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1088, "tkdv-ui-cdr-output-gloss-level", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1088, std::size(kSameValues1088)},
    {1089, "tkdv-ui-cdr-output-gloss-scope", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1089, std::size(kSameValues1089)},
    {1141, "tkdv-ui-clear-cmyk-lower-range", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1142, "tkdv-ui-clear-cmyk-upper-range", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1129, "tkdv-ui-clear-lower-range", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1130, "tkdv-ui-clear-upper-range", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {761, "tkdv-ui-coil-punch", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {577, "tkdv-ui-color-access-pcl", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {576, "tkdv-ui-color-access-ps", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {1098, "tkdv-ui-color-effects", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1085, "tkdv-ui-colorant-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 191, 101, 131, 221, 403, kSameValues1085, std::size(kSameValues1085)},
    {1063, "tkdv-ui-default-button-click-status", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {969, "tkdv-ui-default-output-gloss", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {485, "tkdv-ui-display-color-access-pin", false, 2, 1, 111, 162, 23, 11, 32, 41, 51, 64, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1096, "tkdv-ui-extended-gamut-color", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 191, 101, 131, 221, 403, kSameValues1096, std::size(kSameValues1096)},
    {317, "tkdv-ui-finshing-1-staple", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1152, "tkdv-ui-finshing-1-staple-free-staple", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {320, "tkdv-ui-finshing-2-hole-punch", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues320, std::size(kSameValues320)},
    {1153, "tkdv-ui-finshing-2-staple-free-staples", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {319, "tkdv-ui-finshing-2-staples", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {321, "tkdv-ui-finshing-3-hole-punch", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues321, std::size(kSameValues321)},
    {322, "tkdv-ui-finshing-4-hole-punch", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues322, std::size(kSameValues322)},
    {955, "tkdv-ui-finshing-4-staples", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {326, "tkdv-ui-finshing-bind", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {410, "tkdv-ui-finshing-booklet", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {412, "tkdv-ui-finshing-booklet-creation", false, 6, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {407, "tkdv-ui-finshing-booklet-maker", false, 6, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {414, "tkdv-ui-finshing-branch", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {318, "tkdv-ui-finshing-center-staple", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {325, "tkdv-ui-finshing-custom", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {323, "tkdv-ui-finshing-fold", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues323, std::size(kSameValues323)},
    {315, "tkdv-ui-finshing-hole-punch", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {329, "tkdv-ui-finshing-multi-flag", false, 6, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {328, "tkdv-ui-finshing-multi-punch", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {327, "tkdv-ui-finshing-multi-staple", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {802, "tkdv-ui-finshing-multi-z-fold", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {408, "tkdv-ui-finshing-none", false, 6, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {409, "tkdv-ui-finshing-printer-def", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1013, "tkdv-ui-finshing-simple", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {316, "tkdv-ui-finshing-simple-fold", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart15()
{
    return {kFeatureRowsPart15, std::size(kFeatureRowsPart15)};
}

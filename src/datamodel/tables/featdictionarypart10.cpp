// Feature table, builder part 10: 91 rows, rows 810 to 900 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues88[] = {956};
constexpr std::int32_t kSameValues291[] = {428, 429, 482};
constexpr std::int32_t kSameValues999[] = {168, 732, 747, 947, 980, 374};
constexpr std::int32_t kSameValues1065[] = {175, 859, 2411, 2410};
constexpr std::int32_t kSameValues470[] = {8};
constexpr std::int32_t kSameValues2411[] = {175, 859, 2410, 1065};
constexpr std::int32_t kSameValues2410[] = {175, 859, 2411, 1065};
constexpr std::int32_t kSameValues2143[] = {2144};
constexpr std::int32_t kSameValues2144[] = {2143};

constexpr FeatureTableRow kFeatureRowsPart10[] = {
    {974, "tkdv-notify-for-completed-jobs", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {975, "tkdv-notify-for-other-jobs", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {738, "tkdv-number-of-pads", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {416, "tkdv-one-or-more-exceptions", false, 6, 1, 111, 162, 21, 11, 32, 41, 51, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {417, "tkdv-one-or-more-inserts", false, 6, 1, 111, 162, 21, 11, 32, 41, 51, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {230, "tkdv-operating-system", false, 2, 1, 111, 162, 21, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {948, "tkdv-orientation", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {292, "tkdv-output-color-same-rendering", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {737, "tkdv-pad-print-status", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1008, "tkdv-pad-printer-default-check", false, 6, 1, 111, 162, 21, 13, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1009, "tkdv-pad-sheet-number-printer-default-check", false, 6, 1, 111, 162, 21, 13, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {810, "tkdv-page-inserts-after-index", false, 3, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {808, "tkdv-page-inserts-pages-col", true, 12, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {215, "tkdv-page-layout", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {217, "tkdv-page-layout-outlines", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {88, "tkdv-page-rotation", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 222, 415, kSameValues88, std::size(kSameValues88)},
    {291, "tkdv-paper-mismatch-resolution", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues291, std::size(kSameValues291)},
    {992, "tkdv-pb-trim-size-col", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {999, "tkdv-pb-trim-size-custom", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, kSameValues999, std::size(kSameValues999)},
    {1075, "tkdv-pcl-pass-through", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1057, "tkdv-pdl-encryption-enabled", false, 6, 1, 110, 162, 23, 13, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {37, "tkdv-personal-saved-and-print", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {461, "tkdv-personal-saved-jobs", true, 12, 3, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 194, 101, 132, 221, 432, nullptr, 0},
    {418, "tkdv-corvane-separator", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {457, "tkdv-post-process-inserter", false, 6, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1039, "tkdv-postscript-compression", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1065, "tkdv-prev_media-type", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 185, 191, 101, 131, 221, 415, kSameValues1065, std::size(kSameValues1065)},
    {767, "tkdv-print-page-mode", false, 2, 1, 110, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {468, "tkdv-print-with-jobs", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {469, "tkdv-print-with-show-mru", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {286, "tkdv-print-tkif", false, 6, 1, 110, 162, 21, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {607, "tkdv-printer-company-name", false, 2, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {285, "tkdv-printer-controller-family", false, 2, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {542, "tkdv-printer-model-id", false, 5, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {544, "tkdv-printer-model-version", false, 3, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {255, "tkdv-printer-name", false, 2, 1, 111, 162, 21, 12, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 415, nullptr, 0},
    {543, "tkdv-printer-product-uid", false, 5, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {470, "tkdv-printer-resolution-option", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues470, std::size(kSameValues470)},
    {963, "tkdv-printpreview", false, 2, 1, 111, 162, 23, 13, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2195, "tkdv-priv-booklet-creation-open", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2411, "tkdv-priv-custom-media-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2411, std::size(kSameValues2411)},
    {2410, "tkdv-priv-custom-media-type-mru", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2410, std::size(kSameValues2410)},
    {2418, "tkdv-priv-lanfax-email-confirmation-email-col", true, 12, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {2221, "tkdv-priv-mkii-notifier", false, 3, 3, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2319, "tkdv-priv-more-color-adjustments", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2135, "tkdv-priv-mru-bg-form", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2133, "tkdv-priv-mru-custom-color", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2137, "tkdv-priv-mru-custom-size", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2134, "tkdv-priv-mru-custom-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2216, "tkdv-priv-mru-default-user", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2143, "tkdv-priv-mru-existing-bg-form", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2143, std::size(kSameValues2143)},
    {2138, "tkdv-priv-mru-job-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2136, "tkdv-priv-mru-media-description", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2146, "tkdv-priv-mru-media-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2145, "tkdv-priv-mru-ordered-stock", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2147, "tkdv-priv-mru-output-trc", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2278, "tkdv-priv-mru-print-with", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2140, "tkdv-priv-mru-recipient-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2142, "tkdv-priv-mru-save-location", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2141, "tkdv-priv-mru-save-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2139, "tkdv-priv-mru-sender-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2144, "tkdv-priv-mru-use-bg-form", false, 2, 1, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2144, std::size(kSameValues2144)},
    {2260, "tkdv-priv-nl-adjustment", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2424, "tkdv-priv-nl-cbwsentence-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2272, "tkdv-priv-nl-color-mode", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2258, "tkdv-priv-nl-colors", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2265, "tkdv-priv-nl-delete", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2266, "tkdv-priv-nl-delete-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2259, "tkdv-priv-nl-magnitude", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2257, "tkdv-priv-nl-modifier", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2263, "tkdv-priv-nl-move-down", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2264, "tkdv-priv-nl-move-down-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2261, "tkdv-priv-nl-move-up", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2262, "tkdv-priv-nl-move-up-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2267, "tkdv-priv-nl-new", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2271, "tkdv-priv-nl-selection-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2166, "tkdv-priv-paper-summary", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2162, "tkdv-priv-print-with-button-add", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2163, "tkdv-priv-print-with-button-delete", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2165, "tkdv-priv-print-with-button-move-down", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2164, "tkdv-priv-print-with-button-move-up", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2157, "tkdv-priv-print-with-filter", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2161, "tkdv-priv-print-with-move-down", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2160, "tkdv-priv-print-with-move-up", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2156, "tkdv-priv-print-with-passcode", false, 13, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 411, nullptr, 0},
    {2158, "tkdv-priv-print-with-selected-job-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2159, "tkdv-priv-print-with-selected-source-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2170, "tkdv-priv-range-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2169, "tkdv-priv-range-high", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2168, "tkdv-priv-range-low", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2438, "tkdv-priv-size-adjusted-default-booklet-trim-height", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 413, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart10()
{
    return {kFeatureRowsPart10, std::size(kFeatureRowsPart10)};
}

// Feature table, builder part 13: 91 rows, rows 1,083 to 1,173 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featdictionary.h"
#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues2069[] = {162, 163, 177, 573, 191, 193, 944, 803, 710, 2335};

constexpr FeatureTableRow kFeatureRowsPart13[] = {
    {2314, "tkdv-priv-ui-lanfax-watermark-angle", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2282, "tkdv-priv-ui-lanfax-watermark-edit-angle", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2281, "tkdv-priv-ui-lanfax-watermark-edit-choosefile", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2283, "tkdv-priv-ui-lanfax-watermark-edit-scale", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2313, "tkdv-priv-ui-lanfax-watermark-font", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2398, "tkdv-priv-ui-lanfax-watermark-horizontal-milli", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2401, "tkdv-priv-ui-lanfax-watermark-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2250, "tkdv-priv-ui-lanfax-watermark-papersize-options", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2312, "tkdv-priv-ui-lanfax-watermark-scale", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2284, "tkdv-priv-ui-lanfax-watermark-scale-text", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2248, "tkdv-priv-ui-lanfax-watermark-text", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2247, "tkdv-priv-ui-lanfax-watermark-type-options", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2399, "tkdv-priv-ui-lanfax-watermark-vertical-milli", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2064, "tkdv-priv-ui-link-image", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2063, "tkdv-priv-ui-link-lines-image", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2347, "tkdv-priv-ui-mapping-transaction-complete", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2452, "tkdv-priv-ui-media-selected", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2388, "tkdv-priv-ui-multiple-staple-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2214, "tkdv-priv-ui-named-paper", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2042, "tkdv-priv-ui-named-paper-button-add", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2046, "tkdv-priv-ui-named-paper-button-add-to-my-list", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2045, "tkdv-priv-ui-named-paper-button-copy", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2044, "tkdv-priv-ui-named-paper-button-delete", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2043, "tkdv-priv-ui-named-paper-button-edit", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2047, "tkdv-priv-ui-named-paper-button-refresh", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2208, "tkdv-priv-ui-named-paper-coating", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2207, "tkdv-priv-ui-named-paper-color", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2209, "tkdv-priv-ui-named-paper-description", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2048, "tkdv-priv-ui-named-paper-filter", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2205, "tkdv-priv-ui-named-paper-grain", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2039, "tkdv-priv-ui-named-paper-item-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2041, "tkdv-priv-ui-named-paper-selected-item-state", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2040, "tkdv-priv-ui-named-paper-selection-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2206, "tkdv-priv-ui-named-paper-uncoated-finish", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2002, "tkdv-priv-ui-new-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2396, "tkdv-priv-ui-new-watermark-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2322, "tkdv-priv-ui-number-of-pads", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2446, "tkdv-priv-ui-ok-button", false, 6, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 402, nullptr, 0},
    {2049, "tkdv-priv-ui-ok-to-close", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2056, "tkdv-priv-ui-ok-to-enable-confirm-passcode", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2430, "tkdv-priv-ui-one-staple-two-sided", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2196, "tkdv-priv-ui-ordered-stock", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2320, "tkdv-priv-ui-output-color-same-rendering", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2444, "tkdv-priv-ui-pad-finishing-summary", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2254, "tkdv-priv-ui-pad-pages-summary-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2321, "tkdv-priv-ui-pad-print-status", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2445, "tkdv-priv-ui-pad-summary-update", false, 6, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 402, nullptr, 0},
    {2417, "tkdv-priv-ui-page-layout", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2436, "tkdv-priv-ui-page-layout-enforced-setting", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2090, "tkdv-priv-ui-page-layout-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2423, "tkdv-priv-ui-pages-saved-state", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2185, "tkdv-priv-ui-paper-info-button", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2072, "tkdv-priv-ui-paper-mismatch-no-bidi", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2186, "tkdv-priv-ui-paper-mismatch-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2071, "tkdv-priv-ui-paper-mismatch-with-bidi", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2069, "tkdv-priv-ui-paper-source-number", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2069, std::size(kSameValues2069)},
    {2352, "tkdv-priv-ui-passcode-branch", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2351, "tkdv-priv-ui-passcode-edit-delete-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2353, "tkdv-priv-ui-passcode-management-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2057, "tkdv-priv-ui-passcode-required-msg", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2381, "tkdv-priv-ui-pb-papersize-options", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2380, "tkdv-priv-ui-pb-ref-edge", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2421, "tkdv-priv-ui-pb-trim-adjustment-state", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2379, "tkdv-priv-ui-perfect-bind-status", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2117, "tkdv-priv-ui-phonebook-button-add", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2116, "tkdv-priv-ui-phonebook-button-properties", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2112, "tkdv-priv-ui-phonebook-button-search", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2217, "tkdv-priv-ui-phonebook-group-selection-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2114, "tkdv-priv-ui-phonebook-recipients-item-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2115, "tkdv-priv-ui-phonebook-recipients-selection-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2361, "tkdv-priv-ui-pre-cut-tabs-margin-shift", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 413, nullptr, 0},
    {2210, "tkdv-priv-ui-printed-cover", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2341, "tkdv-priv-ui-printer-name", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2376, "tkdv-priv-ui-profile-name", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2054, "tkdv-priv-ui-kwv-color-options-prn-def", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2058, "tkdv-priv-ui-random-passcode", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2107, "tkdv-priv-ui-recipient-col", false, 12, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {2176, "tkdv-priv-ui-recipient-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2449, "tkdv-priv-ui-rgb-more-color-adjustments", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2277, "tkdv-priv-ui-save-job", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2429, "tkdv-priv-ui-save-job-name-char-branch", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2318, "tkdv-priv-ui-save-passcode", false, 13, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 411, nullptr, 0},
    {2106, "tkdv-priv-ui-saved-setting-string", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2230, "tkdv-priv-ui-saved-settings-button-share", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2231, "tkdv-priv-ui-saved-settings-button-unshare", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2228, "tkdv-priv-ui-saved-settings-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2229, "tkdv-priv-ui-saved-settings-selection-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2232, "tkdv-priv-ui-saved-settings-status", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2292, "tkdv-priv-ui-secure-print-branch", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2425, "tkdv-priv-ui-secure-print-job-name-branch", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2428, "tkdv-priv-ui-secure-print-job-notes", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart13()
{
    return {kFeatureRowsPart13, std::size(kFeatureRowsPart13)};
}

void FeatDictionary::AddEntriesPart13()
{
    AddPartEntries(13, GetFeatureTablePart13());
}

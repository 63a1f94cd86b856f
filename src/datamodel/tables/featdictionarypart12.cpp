// Feature table, builder part 12: 91 rows, rows 992 to 1,082 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featdictionary.h"
#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues2358[] = {77, 237, 238, 436, 762, 1119, 1121, 432, 1000, 1095};

constexpr FeatureTableRow kFeatureRowsPart12[] = {
    {2119, "tkdv-priv-ui-fax-open-personal-phonebook", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2120, "tkdv-priv-ui-fax-open-shared-phonebook", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2113, "tkdv-priv-ui-fax-phonebook-search-msg", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2110, "tkdv-priv-ui-fax-phonebook-search-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2111, "tkdv-priv-ui-fax-phonebook-search-name-ldap", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2101, "tkdv-priv-ui-fax-recipients-item-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2103, "tkdv-priv-ui-fax-recipients-item-count2", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2123, "tkdv-priv-ui-fax-recipients-item-count3", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2102, "tkdv-priv-ui-fax-recipients-selection-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2104, "tkdv-priv-ui-fax-recipients-selection-count2", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2124, "tkdv-priv-ui-fax-recipients-selection-count3", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2327, "tkdv-priv-ui-fax-send", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2406, "tkdv-priv-ui-fax-watermark-button-color", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2405, "tkdv-priv-ui-fax-watermark-density", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2377, "tkdv-priv-ui-finishing-custom", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2075, "tkdv-priv-ui-finishing-menu-1-staple", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2078, "tkdv-priv-ui-finishing-menu-2-punch", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2076, "tkdv-priv-ui-finishing-menu-2-staples", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2079, "tkdv-priv-ui-finishing-menu-3-punch", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2080, "tkdv-priv-ui-finishing-menu-4-punch", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2365, "tkdv-priv-ui-finishing-menu-4-staples", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2077, "tkdv-priv-ui-finishing-menu-center-staple", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2082, "tkdv-priv-ui-finishing-menu-coil-punch", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2400, "tkdv-priv-ui-finishing-menu-fold", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2081, "tkdv-priv-ui-finishing-menu-z-fold", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2220, "tkdv-priv-ui-finishing-summary", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2128, "tkdv-priv-ui-finishing-summery", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2443, "tkdv-priv-ui-finishings_trimming_menu_selection", false, 6, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 402, nullptr, 0},
    {2149, "tkdv-priv-ui-form-cycle-start", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2358, "tkdv-priv-ui-form-image-shift-units", false, 2, 1, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2358, std::size(kSameValues2358)},
    {2356, "tkdv-priv-ui-form-x-image-shift", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 413, nullptr, 0},
    {2357, "tkdv-priv-ui-form-y-image-shift", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 413, nullptr, 0},
    {2349, "tkdv-priv-ui-friendly-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2171, "tkdv-priv-ui-fullcolor-setup-enabled", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2226, "tkdv-priv-ui-gray-more-color-adjustments", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2286, "tkdv-priv-ui-green-banner-off", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2294, "tkdv-priv-ui-green-banner-off-state", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2291, "tkdv-priv-ui-green-offtab-button-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2371, "tkdv-priv-ui-green-print-job-id", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2287, "tkdv-priv-ui-green-set-draft-mode", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2295, "tkdv-priv-ui-green-set-draft-mode-state", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2285, "tkdv-priv-ui-green-set-duplex", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2293, "tkdv-priv-ui-green-set-duplex-state", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2288, "tkdv-priv-ui-green-set-smart-2-up", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2296, "tkdv-priv-ui-green-set-smart-2-up-state", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2289, "tkdv-priv-ui-green-set-smart-proof-print", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2297, "tkdv-priv-ui-green-set-smart-proof-print-state", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2364, "tkdv-priv-ui-green-want-to-know-more", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2130, "tkdv-priv-ui-highlight-color-summery", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2172, "tkdv-priv-ui-highlightcolor-setup-enabled", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2392, "tkdv-priv-ui-holepunch-on-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2369, "tkdv-priv-ui-image-options-branch", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2059, "tkdv-priv-ui-image-shift-summary", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2131, "tkdv-priv-ui-image-shift-summery", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2426, "tkdv-priv-ui-import-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2199, "tkdv-priv-ui-import-job-ticket-file-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2203, "tkdv-priv-ui-import-jt-ignore-banner-message", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2200, "tkdv-priv-ui-import-jt-ignore-job-name", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2202, "tkdv-priv-ui-import-jt-ignore-recipient-name", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2201, "tkdv-priv-ui-import-jt-ignore-sender-name", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2204, "tkdv-priv-ui-import-jt-ignore-start-message", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2167, "tkdv-priv-ui-inserts-range-string", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2219, "tkdv-priv-ui-installable-options-supported", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2050, "tkdv-priv-ui-is-custom-app-szie", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2051, "tkdv-priv-ui-is-custom-effective-size", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2074, "tkdv-priv-ui-is-multiple-finishing", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2360, "tkdv-priv-ui-job-accounting-state", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2178, "tkdv-priv-ui-job-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2382, "tkdv-priv-ui-job-notes-offtab-button-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2435, "tkdv-priv-ui-job-type-disable", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2151, "tkdv-priv-ui-lanfax-cs-watermark-delete", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2150, "tkdv-priv-ui-lanfax-cs-watermark-edit", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2397, "tkdv-priv-ui-lanfax-cs-watermark-new", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2304, "tkdv-priv-ui-lanfax-default-phonebook-options", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2368, "tkdv-priv-ui-lanfax-disable-fax-output-quality", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2298, "tkdv-priv-ui-lanfax-ldap-status", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2155, "tkdv-priv-ui-lanfax-moved-phonebook-location", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2153, "tkdv-priv-ui-lanfax-new-phonebook-location", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2154, "tkdv-priv-ui-lanfax-old-phonebook-location", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2152, "tkdv-priv-ui-lanfax-old-phonebook-option", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2407, "tkdv-priv-ui-lanfax-passcode", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2301, "tkdv-priv-ui-lanfax-personal-phonebook", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2198, "tkdv-priv-ui-lanfax-phonebook-format", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2303, "tkdv-priv-ui-lanfax-phonebook-options", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2378, "tkdv-priv-ui-lanfax-phonebook-to-edit", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2316, "tkdv-priv-ui-lanfax-recipient-id", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2317, "tkdv-priv-ui-lanfax-recipient-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2302, "tkdv-priv-ui-lanfax-shared-phonebook", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2249, "tkdv-priv-ui-lanfax-timestamp-text", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2300, "tkdv-priv-ui-lanfax-usecreditcard", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2299, "tkdv-priv-ui-lanfax-useprefix", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart12()
{
    return {kFeatureRowsPart12, std::size(kFeatureRowsPart12)};
}

void FeatDictionary::AddEntriesPart12()
{
    AddPartEntries(12, GetFeatureTablePart12());
}

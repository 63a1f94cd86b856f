// Feature table, builder part 14: 91 rows, rows 1,174 to 1,264 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featdictionary.h"
#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues2335[] = {162, 163, 177, 573, 191, 193, 944, 803, 710, 2069};
constexpr std::int32_t kSameValues2256[] = {3};

constexpr FeatureTableRow kFeatureRowsPart14[] = {
    {2055, "tkdv-priv-ui-secure-print-passcode", false, 13, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 411, nullptr, 0},
    {2073, "tkdv-priv-ui-select-adv-copies", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2010, "tkdv-priv-ui-select-adv-help", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2408, "tkdv-priv-ui-select-booklet-layout", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2008, "tkdv-priv-ui-select-export-tkif", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2009, "tkdv-priv-ui-select-import-tkif", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2006, "tkdv-priv-ui-select-pages-to-print", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2001, "tkdv-priv-ui-select-restore-factory-defaults", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2007, "tkdv-priv-ui-select-save-cur-settings-as-def", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2004, "tkdv-priv-ui-select-saved-settings-delete", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2003, "tkdv-priv-ui-select-saved-settings-rename", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2422, "tkdv-priv-ui-select-saved-settings-saveas", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2227, "tkdv-priv-ui-select-saved-settings-share", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2005, "tkdv-priv-ui-select-saved-shared-settings-delete", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2016, "tkdv-priv-ui-select-snmp_community_name", false, 3, 3, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2013, "tkdv-priv-ui-select-watermark-delete", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2012, "tkdv-priv-ui-select-watermark-edit", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2014, "tkdv-priv-ui-select-watermark-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2011, "tkdv-priv-ui-select-watermark-new", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2350, "tkdv-priv-ui-selected-passcode-display", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2177, "tkdv-priv-ui-sender-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2412, "tkdv-priv-ui-separators-summary-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2197, "tkdv-priv-ui-shared-saved-setting", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2222, "tkdv-priv-ui-special-features-set", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2223, "tkdv-priv-ui-special-features-set-up", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2105, "tkdv-priv-ui-special-page-widget", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2026, "tkdv-priv-ui-special-pages-are-inserts-same-type", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2027, "tkdv-priv-ui-special-pages-button-covers", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2031, "tkdv-priv-ui-special-pages-button-delete", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2032, "tkdv-priv-ui-special-pages-button-delete-all", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2030, "tkdv-priv-ui-special-pages-button-edit", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2029, "tkdv-priv-ui-special-pages-button-exceptions", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2028, "tkdv-priv-ui-special-pages-button-inserts", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2035, "tkdv-priv-ui-special-pages-button-move-down", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2034, "tkdv-priv-ui-special-pages-button-move-up", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2033, "tkdv-priv-ui-special-pages-button-undo", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2037, "tkdv-priv-ui-special-pages-cover-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2021, "tkdv-priv-ui-special-pages-edit-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2019, "tkdv-priv-ui-special-pages-exception-item-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2018, "tkdv-priv-ui-special-pages-insert-item-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2036, "tkdv-priv-ui-special-pages-insert-options", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2025, "tkdv-priv-ui-special-pages-is-multi-edit", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2017, "tkdv-priv-ui-special-pages-item-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2024, "tkdv-priv-ui-special-pages-move-down-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2023, "tkdv-priv-ui-special-pages-move-up-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2020, "tkdv-priv-ui-special-pages-selection-count", false, 3, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2038, "tkdv-priv-ui-special-pages-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2022, "tkdv-priv-ui-special-pages-undo-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2451, "tkdv-priv-ui-spot-more-color-adjustments", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2061, "tkdv-priv-ui-static-text", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2148, "tkdv-priv-ui-sync-covers", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2184, "tkdv-priv-ui-tab-margin", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2215, "tkdv-priv-ui-temp-string", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2085, "tkdv-priv-ui-transparency-separators", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2212, "tkdv-priv-ui-trapping-width-fast-printer-def", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2213, "tkdv-priv-ui-trapping-width-slow-printer-def", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2087, "tkdv-priv-ui-tray", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2335, "tkdv-priv-ui-tray-mapping-device-tray", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2335, std::size(kSameValues2335)},
    {2340, "tkdv-priv-ui-tray-mapping-device-tray-string", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2334, "tkdv-priv-ui-tray-mapping-document-tray", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2339, "tkdv-priv-ui-tray-mapping-document-tray-string", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2342, "tkdv-priv-ui-tray-mapping-manual-tray-name", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2333, "tkdv-priv-ui-tray-mapping-printer", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2338, "tkdv-priv-ui-tray-mapping-printer-string", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2346, "tkdv-priv-ui-tray-mapping-selection-count", false, 3, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2343, "tkdv-priv-ui-tray-mapping-tray-ms-id", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2442, "tkdv-priv-ui-trimming-dlg-ok-button", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2440, "tkdv-priv-ui-trimming-finishing-summary", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2441, "tkdv-priv-ui-trimming-summary-update", false, 6, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 402, nullptr, 0},
    {2323, "tkdv-priv-ui-type-mismatch-resolution", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2344, "tkdv-priv-ui-unsupported-trays-msg", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2345, "tkdv-priv-ui-unsupported-trays-selection", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2372, "tkdv-priv-ui-use-tavik-black-and-white", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2359, "tkdv-priv-ui-used-bg-form-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2068, "tkdv-priv-ui-user-name-info", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2273, "tkdv-priv-ui-uses-popup-dialog", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2084, "tkdv-priv-ui-uses-tkif", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2305, "tkdv-priv-ui-watermark-angle", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2235, "tkdv-priv-ui-watermark-button-color", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2234, "tkdv-priv-ui-watermark-button-font", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2245, "tkdv-priv-ui-watermark-color-options", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2307, "tkdv-priv-ui-watermark-density", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2241, "tkdv-priv-ui-watermark-edit-angle", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2240, "tkdv-priv-ui-watermark-edit-choosefile", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2242, "tkdv-priv-ui-watermark-edit-scale", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2310, "tkdv-priv-ui-watermark-horizontal", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 413, nullptr, 0},
    {2308, "tkdv-priv-ui-watermark-horizontal-milli", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2236, "tkdv-priv-ui-watermark-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2256, "tkdv-priv-ui-watermark-orientation", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2256, std::size(kSameValues2256)},
    {2251, "tkdv-priv-ui-watermark-papersize-options", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2246, "tkdv-priv-ui-watermark-preview", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart14()
{
    return {kFeatureRowsPart14, std::size(kFeatureRowsPart14)};
}

void FeatDictionary::AddEntriesPart14()
{
    AddPartEntries(14, GetFeatureTablePart14());
}

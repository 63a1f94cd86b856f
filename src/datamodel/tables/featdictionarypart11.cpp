// Feature table, builder part 11: 91 rows, rows 901 to 991 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featdictionary.h"
#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues2355[] = {62};

constexpr FeatureTableRow kFeatureRowsPart11[] = {
    {2439, "tkdv-priv-size-adjusted-default-booklet-trim-position", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 413, nullptr, 0},
    {2275, "tkdv-priv-size-adjusted-default-booklet-trim-width", false, 4, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 413, nullptr, 0},
    {2385, "tkdv-priv-ui-1-staple-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2453, "tkdv-priv-ui-1-staple-free-staple-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2366, "tkdv-priv-ui-180-degrees-rotation", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2389, "tkdv-priv-ui-2-holepunch-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2386, "tkdv-priv-ui-2-staple-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2454, "tkdv-priv-ui-2-staple-free-staple-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2390, "tkdv-priv-ui-3-holepunch-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2391, "tkdv-priv-ui-4-holepunch-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2387, "tkdv-priv-ui-4-staple-enabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2384, "tkdv-priv-ui-accounting-codes-button", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2447, "tkdv-priv-ui-additional-spot-colorant-dlg-ok-button", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2132, "tkdv-priv-ui-advanced-paper", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2086, "tkdv-priv-ui-advanced-paper-state", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2332, "tkdv-priv-ui-annot-all-pages", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2331, "tkdv-priv-ui-annot-first-page", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2355, "tkdv-priv-ui-apply-form-pages-selection", false, 2, 1, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues2355, std::size(kSameValues2355)},
    {2233, "tkdv-priv-ui-auto-select-booklet-size", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2315, "tkdv-priv-ui-automation-mode", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2403, "tkdv-priv-ui-bg-form-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2393, "tkdv-priv-ui-bidi-refresh-rate-combo", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2433, "tkdv-priv-ui-booklet", false, 6, 1, 111, 162, 23, 11, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2409, "tkdv-priv-ui-booklet-adjustments-button", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2413, "tkdv-priv-ui-booklet-adjustments-dlg-ok-button", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2415, "tkdv-priv-ui-booklet-creation-dlg-ok-button", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2414, "tkdv-priv-ui-booklet-finishing-not-allow", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2091, "tkdv-priv-ui-booklet-options", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2060, "tkdv-priv-ui-button", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2336, "tkdv-priv-ui-button-remove-tray-mapping", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2434, "tkdv-priv-ui-bypass-tab-margin", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2225, "tkdv-priv-ui-cie-more-color-adjustments", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2450, "tkdv-priv-ui-cmyk-more-color-adjustments", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2066, "tkdv-priv-ui-color-access-setup", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2218, "tkdv-priv-ui-color-access-supported", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2328, "tkdv-priv-ui-color-mimic-show-preview", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2129, "tkdv-priv-ui-color-summery", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2173, "tkdv-priv-ui-color-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2448, "tkdv-priv-ui-colorant-text-data", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2276, "tkdv-priv-ui-copies", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2337, "tkdv-priv-ui-create-new-tray-mapping", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2052, "tkdv-priv-ui-custom-app-size-edit", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2402, "tkdv-priv-ui-custom-color-menu-state", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2053, "tkdv-priv-ui-custom-effective-size-edit", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2181, "tkdv-priv-ui-custom-highlight-color-blue", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2180, "tkdv-priv-ui-custom-highlight-color-green", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2182, "tkdv-priv-ui-custom-highlight-color-hue", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2179, "tkdv-priv-ui-custom-highlight-color-red", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2183, "tkdv-priv-ui-custom-highlight-color-sat", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2279, "tkdv-priv-ui-custom-highlight-color-val", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2174, "tkdv-priv-ui-custom-mapping-color", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2175, "tkdv-priv-ui-custom-printing-color", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {2118, "tkdv-priv-ui-custom-size-new", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2427, "tkdv-priv-ui-default-output-gloss", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2326, "tkdv-priv-ui-delay-am-pm", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2324, "tkdv-priv-ui-delay-hour", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2325, "tkdv-priv-ui-delay-minute", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2420, "tkdv-priv-ui-dev-cloud-printing-button", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2362, "tkdv-priv-ui-device-compatability-pack-update-button", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2373, "tkdv-priv-ui-dfafinisher-button-add-profile", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2374, "tkdv-priv-ui-dfafinisher-button-edit-profile", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2375, "tkdv-priv-ui-dfafinisher-button-remove-profile", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2274, "tkdv-priv-ui-disable-button", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2330, "tkdv-priv-ui-obel-color-options", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2224, "tkdv-priv-ui-obel-color-summary", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2070, "tkdv-priv-ui-do-not-show-again", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2253, "tkdv-priv-ui-do-not-show-again-PadPrint_warning", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2348, "tkdv-priv-ui-doc-tray-sel-complete-for-new-mapping", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2363, "tkdv-priv-ui-document-tray-remapping", false, 3, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2437, "tkdv-priv-ui-draft-watermak", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2211, "tkdv-priv-ui-duplex-one-sided-and-disabled", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2354, "tkdv-priv-ui-enable-select-all-option", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2083, "tkdv-priv-ui-enable-subsets", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2015, "tkdv-priv-ui-exceptions-range-string", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2108, "tkdv-priv-ui-fax-add-to-personal-phonebook", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {2126, "tkdv-priv-ui-fax-button-add-recipients-to-group", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2093, "tkdv-priv-ui-fax-button-details", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2125, "tkdv-priv-ui-fax-button-edit-group-recipient", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2094, "tkdv-priv-ui-fax-button-properties", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2095, "tkdv-priv-ui-fax-button-properties2", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2100, "tkdv-priv-ui-fax-button-remove-all-recipients", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2127, "tkdv-priv-ui-fax-button-remove-group-recipients", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2098, "tkdv-priv-ui-fax-button-remove-recipients", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2099, "tkdv-priv-ui-fax-button-remove-recipients2", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2383, "tkdv-priv-ui-fax-button-save", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2096, "tkdv-priv-ui-fax-button-save-as-group", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2097, "tkdv-priv-ui-fax-button-save-entry", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2109, "tkdv-priv-ui-fax-group-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {2431, "tkdv-priv-ui-fax-job-type", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {2122, "tkdv-priv-ui-fax-open-ldap-icon", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
    {2121, "tkdv-priv-ui-fax-open-ldap-information", false, 3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart11()
{
    return {kFeatureRowsPart11, std::size(kFeatureRowsPart11)};
}

void FeatDictionary::AddEntriesPart11()
{
    AddPartEntries(11, GetFeatureTablePart11());
}

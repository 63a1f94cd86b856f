// Feature table, builder part 7: 91 rows, rows 537 to 627 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues813[] = {311};
constexpr std::int32_t kSameValues859[] = {175, 2411, 2410, 1065};
constexpr std::int32_t kSameValues143[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 135, 136, 137};
constexpr std::int32_t kSameValues694[] = {123, 125, 124, 131, 130, 129, 693, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues693[] = {123, 125, 124, 131, 130, 129, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues41[] = {344};
constexpr std::int32_t kSameValues593[] = {939};
constexpr std::int32_t kSameValues239[] = {938};
constexpr std::int32_t kSameValues971[] = {972};

constexpr FeatureTableRow kFeatureRowsPart07[] = {
    {672, "tkdv-black-configuration", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {697, "tkdv-black-enhancement-col-deprecated", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {216, "tkdv-booklet", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {313, "tkdv-booklet-gutter-creep-x", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {312, "tkdv-booklet-gutter-dimension-x", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {51, "tkdv-booklet-image-order", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {813, "tkdv-booklet-margins", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues813, std::size(kSameValues813)},
    {859, "tkdv-bypass-tray-media-type", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues859, std::size(kSameValues859)},
    {626, "tkdv-cbr-time-restricted", false, 6, 1, 111, 162, 21, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {625, "tkdv-cbr-user-restricted", false, 6, 1, 111, 162, 21, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {415, "tkdv-collation-selection", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {55, "tkdv-color-access", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {668, "tkdv-color-configuration", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1150, "tkdv-color-mimic-show-preview", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 191, 101, 131, 221, 402, nullptr, 0},
    {676, "tkdv-color-more-adjustments", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {143, "tkdv-color-output-correction", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues143, std::size(kSameValues143)},
    {691, "tkdv-color-trapping", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {233, "tkdv-colorcapability", false, 2, 3, 111, 162, 21, 12, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {920, "tkdv-config-color-output", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {923, "tkdv-config-device-communication", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {962, "tkdv-config-draft-mode", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {919, "tkdv-config-duplex", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {924, "tkdv-config-images-per-page", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {921, "tkdv-config-job-identification", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {932, "tkdv-config-secure-print-only", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {922, "tkdv-config-stapling", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {44, "tkdv-copies-selection", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {272, "tkdv-cover-options", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {675, "tkdv-custom-config-color-adjustments-col", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {1026, "tkdv-custom_media-types-source", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {694, "tkdv-default-undefined-source-cmyk-images", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, kSameValues694, std::size(kSameValues694)},
    {693, "tkdv-default-undefined-source-cmyk-text", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, kSameValues693, std::size(kSameValues693)},
    {41, "tkdv-delay-print-am-pm", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues41, std::size(kSameValues41)},
    {39, "tkdv-delay-print-hour", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {40, "tkdv-delay-print-minute", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {243, "tkdv-dev-accounting-mask-account-id", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1002, "tkdv-dev-accounting-mask-billing-id", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {242, "tkdv-dev-accounting-mask-user-id", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {240, "tkdv-dev-accounting-prompt-option", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {241, "tkdv-dev-accounting-save-ids", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1097, "tkdv-dev-config-tool-job-type-saved-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1073, "tkdv-dev-configuration-file", false, 6, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 102, 131, 221, 402, nullptr, 0},
    {425, "tkdv-dev-custom-size-margin-bottom", false, 3, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {422, "tkdv-dev-custom-size-margin-left", false, 3, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {423, "tkdv-dev-custom-size-margin-right", false, 3, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {424, "tkdv-dev-custom-size-margin-top", false, 3, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1074, "tkdv-dev-generate-config-file-button", false, 6, 2, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 102, 131, 221, 402, nullptr, 0},
    {593, "tkdv-dev-job-accounting-fdi-option-selection", false, 2, 2, 110, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues593, std::size(kSameValues593)},
    {239, "tkdv-dev-job-accounting-system-selection", false, 2, 2, 110, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues239, std::size(kSameValues239)},
    {1010, "tkdv-dev-job-accounting-user-id-edit", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1155, "tkdv-dev-settings-mode", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {971, "tkdv-dev-sync-app-and-driver-black-and-white", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues971, std::size(kSameValues971)},
    {1148, "tkdv-dev-use-login-name-status", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {778, "tkdv-device-accounting-custom-prompt-for-color", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {780, "tkdv-device-accounting-custom-prompt-for-color-and-fax", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {779, "tkdv-device-accounting-custom-prompt-for-fax", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1004, "tkdv-device-accounting-mask-account-id-enable", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1005, "tkdv-device-accounting-mask-billing-id-enable", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1003, "tkdv-device-accounting-mask-user-id-enable", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {487, "tkdv-device-admin-ovr-def", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {488, "tkdv-device-admin-ovr-def-cfg-location", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {662, "tkdv-device-advanced-office-patch", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {645, "tkdv-device-advanced-secure-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {256, "tkdv-device-bidi-communication", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {257, "tkdv-device-bidi-ip-address", false, 5, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {571, "tkdv-device-bidi-refresh-rate", false, 3, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {259, "tkdv-device-bidi-snmp-read-community-name", false, 5, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {260, "tkdv-device-bidi-snmp-write-community-name", false, 5, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {652, "tkdv-device-black-and-white-only", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {665, "tkdv-device-check-doc-name-for-color-code", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {825, "tkdv-device-clips-punched-media", false, 2, 2, 110, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1040, "tkdv-device-cloud-printing", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1042, "tkdv-device-cloud-printing-company-id", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {1049, "tkdv-device-cloud-printing-timeout", false, 3, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1041, "tkdv-device-cloud-printing-url", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {795, "tkdv-device-configure-job-type-create-background-form", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {785, "tkdv-device-configure-job-type-delayed-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {787, "tkdv-device-configure-job-type-fax", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {794, "tkdv-device-configure-job-type-hold", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {781, "tkdv-device-configure-job-type-list", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {782, "tkdv-device-configure-job-type-normal", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {789, "tkdv-device-configure-job-type-personal-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {790, "tkdv-device-configure-job-type-personal-saved-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {788, "tkdv-device-configure-job-type-print-and-save", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {793, "tkdv-device-configure-job-type-print-with", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {791, "tkdv-device-configure-job-type-proof-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {801, "tkdv-device-configure-job-type-save-and-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {786, "tkdv-device-configure-job-type-saved-job", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {792, "tkdv-device-configure-job-type-saved-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {783, "tkdv-device-configure-job-type-secure-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1062, "tkdv-device-configure-saved-settings", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart07()
{
    return {kFeatureRowsPart07, std::size(kFeatureRowsPart07)};
}

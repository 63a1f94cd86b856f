// Feature table, builder part 8: 91 rows, rows 628 to 718 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues268[] = {928};
constexpr std::int32_t kSameValues980[] = {168, 732, 747, 947, 374, 999};
constexpr std::int32_t kSameValues77[] = {237, 238, 436, 762, 1119, 1121, 432, 1000, 2358, 1095};
constexpr std::int32_t kSameValues432[] = {77, 237, 238, 436, 762, 1119, 1121, 1000, 2358, 1095};
constexpr std::int32_t kSameValues803[] = {162, 163, 177, 573, 191, 193, 944, 710, 2069, 2335};
constexpr std::int32_t kSameValues979[] = {146};
constexpr std::int32_t kSameValues843[] = {1020, 639, 641, 848, 849, 844};
constexpr std::int32_t kSameValues844[] = {1020, 639, 641, 848, 849, 843};

constexpr FeatureTableRow kFeatureRowsPart08[] = {
    {421, "tkdv-device-connection", false, 2, 3, 110, 162, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {941, "tkdv-device-document-tray-remapping", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {720, "tkdv-device-excel-formid-fallback", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {812, "tkdv-device-green-banner-page", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {838, "tkdv-device-hidden-black-and-white-only", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {822, "tkdv-device-hide-job-name", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1029, "tkdv-device-ldap-print", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1045, "tkdv-device-ldap-print-authentication", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1028, "tkdv-device-ldap-print-password-expiration", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1027, "tkdv-device-ldap-print-password-prompt", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {268, "tkdv-device-optional-memory", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues268, std::size(kSameValues268)},
    {248, "tkdv-device-printermem", false, 3, 2, 111, 162, 22, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {249, "tkdv-device-printrate", false, 3, 2, 111, 162, 22, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {250, "tkdv-device-printrateppm", false, 3, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {251, "tkdv-device-printrateunit", false, 2, 2, 111, 162, 22, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {664, "tkdv-device-remove-delay-print", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {745, "tkdv-device-remove-saved-job", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {978, "tkdv-device-secure-print", false, 6, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {486, "tkdv-device-secure-print-only", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {646, "tkdv-device-secure-print-password-expiration", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {647, "tkdv-device-secure-print-password-prompt", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {667, "tkdv-device-special-feature-code", false, 5, 2, 111, 162, 22, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {666, "tkdv-device-special-features", false, 2, 2, 111, 162, 22, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {252, "tkdv-device-staple", false, 2, 2, 111, 162, 22, 13, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {777, "tkdv-device-suspend-accounting-custom-prompt", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {733, "tkdv-device-suspend-accounting-prompt", false, 3, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {746, "tkdv-device-suspend-accounting-prompt-enable", false, 6, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {977, "tkdv-display-link-to-online-help", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1111, "tkdv-do-not-show-again-envelope-warning", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {442, "tkdv-doc-name", false, 5, 1, 111, 162, 22, 12, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {438, "tkdv-doc-name-as-job-name", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {54, "tkdv-draft-mode", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1054, "tkdv-driver-collate-req", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {231, "tkdv-driver-pdl", false, 2, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {650, "tkdv-driver-renderer", false, 2, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {596, "tkdv-driver-unique-filename-chars", false, 5, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {594, "tkdv-driver-version-high", false, 3, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {595, "tkdv-driver-version-low", false, 3, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1146, "tkdv-dummy-atribute-bytes", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {857, "tkdv-edge-enhancement-col-deprecated", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {477, "tkdv-effective-col", false, 12, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 172, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {970, "tkdv-enable-booklet-trim", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1100, "tkdv-enable-booklet-trim-top-bottom", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1047, "tkdv-enable-subset", false, 6, 1, 111, 162, 21, 13, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1110, "tkdv-envelope-warning", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {840, "tkdv-finishing-binding-edge", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {1123, "tkdv-finishing-pad-dialog", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1120, "tkdv-finishing-trimming-dialog", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {219, "tkdv-fit-force-to-page", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {980, "tkdv-fit-to-new-size", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, kSameValues980, std::size(kSameValues980)},
    {77, "tkdv-form-image-shift-units", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues77, std::size(kSameValues77)},
    {1046, "tkdv-nrvl-job-mode-override", false, 5, 1, 110, 162, 23, 11, 32, 41, 52, 61, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {1044, "tkdv-nrvl-secure-print-bypass", false, 5, 1, 110, 162, 23, 11, 32, 41, 52, 61, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {748, "tkdv-gloss-level", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {798, "tkdv-green-features", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {696, "tkdv-help-path", false, 5, 1, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {751, "tkdv-honor-output-size", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 172, 181, 195, 101, 131, 221, 415, nullptr, 0},
    {958, "tkdv-image-assist-threshold", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1050, "tkdv-image-compression", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {431, "tkdv-image-shift-options", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {432, "tkdv-image-shift-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues432, std::size(kSameValues432)},
    {53, "tkdv-image-smoothing", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {253, "tkdv-inbox", false, 2, 3, 111, 162, 21, 12, 32, 41, 52, 63, 83, 93, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {803, "tkdv-input-tray-no-parent-deprecated", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues803, std::size(kSameValues803)},
    {935, "tkdv-insert-Before-one", false, 6, 1, 111, 162, 21, 11, 32, 41, 51, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {273, "tkdv-insert-options", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {979, "tkdv-installable-finishing-profiles", true, 2, 2, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 171, 181, 191, 101, 131, 221, 421, kSameValues979, std::size(kSameValues979)},
    {949, "tkdv-intelligent-rotation", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {752, "tkdv-is-application-running-as-admin", false, 6, 3, 111, 162, 21, 12, 32, 41, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 402, nullptr, 0},
    {2, "tkdv-job", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {245, "tkdv-job-account-id", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {246, "tkdv-job-account-type", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1151, "tkdv-job-accounting-required-enabled", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {244, "tkdv-job-accounting-user-id", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {604, "tkdv-job-accounting-user-id-passcode", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {843, "tkdv-job-accounting-user-id-passcode-encryption", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues843, std::size(kSameValues843)},
    {606, "tkdv-job-billing-id", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {605, "tkdv-job-billing-id-passcode", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {844, "tkdv-job-billing-id-passcode-encryption", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues844, std::size(kSameValues844)},
    {283, "tkdv-job-complete-time", false, 5, 3, 110, 162, 21, 13, 31, 41, 51, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {277, "tkdv-job-id", false, 5, 3, 110, 162, 21, 13, 31, 41, 51, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {931, "tkdv-job-identification", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1015, "tkdv-job-name-override", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {473, "tkdv-job-name-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1043, "tkdv-job-notification", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {750, "tkdv-job-notification-deprecated", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {965, "tkdv-job-password-backup", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {960, "tkdv-job-password-override", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {284, "tkdv-job-string-identifier", false, 5, 3, 110, 162, 21, 13, 31, 41, 51, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {282, "tkdv-job-submit-time", false, 5, 3, 110, 162, 21, 13, 31, 41, 51, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {36, "tkdv-job-type", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart08()
{
    return {kFeatureRowsPart08, std::size(kFeatureRowsPart08)};
}

// Feature table, builder part 4: 91 rows, rows 264 to 354 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues848[] = {1020, 639, 641, 849, 843, 844};
constexpr std::int32_t kSameValues849[] = {1020, 639, 641, 848, 843, 844};
constexpr std::int32_t kSameValues1020[] = {639, 641, 848, 849, 843, 844};
constexpr std::int32_t kSameValues639[] = {1020, 641, 848, 849, 843, 844};
constexpr std::int32_t kSameValues162[] = {163, 177, 573, 191, 193, 944, 803, 710, 2069, 2335};
constexpr std::int32_t kSameValues181[] = {180, 444};
constexpr std::int32_t kSameValues177[] = {162, 163, 573, 191, 193, 944, 803, 710, 2069, 2335};
constexpr std::int32_t kSameValues180[] = {181, 444};
constexpr std::int32_t kSameValues163[] = {162, 177, 573, 191, 193, 944, 803, 710, 2069, 2335};
constexpr std::int32_t kSameValues714[] = {715};
constexpr std::int32_t kSameValues715[] = {714};

constexpr FeatureTableRow kFeatureRowsPart04[] = {
    {757, "installable-square-fold-trimmer-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {651, "installable-tri-fold-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1109, "installable-two-sided-trimmer-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {709, "interleaved-sheets-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {708, "interleaved-sheets-type", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {929, "job-account-general-id", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 406, nullptr, 0},
    {930, "job-account-group-id", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 406, nullptr, 0},
    {79, "job-account-id", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 406, nullptr, 0},
    {81, "job-accounting-data", false, 5, 1, 110, 161, 23, 11, 32, 42, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 405, nullptr, 0},
    {1006, "job-accounting-required", true, 2, 2, 110, 161, 23, 13, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 222, 419, nullptr, 0},
    {80, "job-accounting-user-id", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 406, nullptr, 0},
    {847, "job-accounting-user-passcode", false, 13, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 411, nullptr, 0},
    {848, "job-accounting-user-passcode-encryption", false, 2, 3, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues848, std::size(kSameValues848)},
    {852, "job-billing-id", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 406, nullptr, 0},
    {853, "job-billing-passcode", false, 13, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 411, nullptr, 0},
    {849, "job-billing-passcode-encryption", false, 2, 3, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues849, std::size(kSameValues849)},
    {281, "job-copies", false, 3, 3, 110, 161, 21, 13, 31, 41, 51, 62, 82, 92, 172, 181, 191, 101, 131, 222, 401, nullptr, 0},
    {614, "job-creation-times", true, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 432, nullptr, 0},
    {153, "job-hold-until", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {827, "job-hold-until-time", false, 14, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 412, nullptr, 0},
    {867, "job-id", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 222, 401, nullptr, 0},
    {716, "job-id-from-client", false, 5, 1, 110, 161, 23, 11, 32, 42, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {870, "job-message-from-operator", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {85, "job-message-to-operator", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 405, nullptr, 0},
    {78, "job-name", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {866, "job-object-attributes", true, 12, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 432, nullptr, 0},
    {147, "job-offset", true, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 419, nullptr, 0},
    {765, "job-originating-user-domain", false, 5, 1, 110, 161, 23, 13, 32, 48, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {278, "job-originating-user-name", false, 5, 1, 110, 161, 23, 13, 32, 48, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {1019, "job-originating-user-password", false, 13, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 411, nullptr, 0},
    {1020, "job-originating-user-password-encryption", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1020, std::size(kSameValues1020)},
    {638, "job-password", false, 13, 1, 110, 161, 23, 11, 32, 48, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 411, nullptr, 0},
    {639, "job-password-encryption", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues639, std::size(kSameValues639)},
    {86, "job-phone-number", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 405, nullptr, 0},
    {636, "job-print-with-saved-jobs", true, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 432, nullptr, 0},
    {83, "job-recipient-name", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 406, nullptr, 0},
    {202, "job-save-disposition", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {1011, "job-sheet-count", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {84, "job-sheet-message", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 405, nullptr, 0},
    {706, "job-sheets", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {707, "job-sheets-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {279, "job-state", false, 2, 3, 110, 161, 21, 13, 31, 41, 51, 62, 82, 92, 172, 181, 191, 101, 131, 221, 404, nullptr, 0},
    {925, "job-state-message", false, 5, 3, 110, 161, 21, 13, 31, 41, 51, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {868, "job-state-reasons", true, 2, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 419, nullptr, 0},
    {869, "job-uri", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {897, "jobs-saved-change-counter", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {1070, "key-generation-iteration", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {390, "ldap-backup-host", false, 5, 3, 110, 161, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {900, "ldap-backup-ipv4", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {901, "ldap-backup-ipv6", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {391, "ldap-backup-port", false, 3, 3, 110, 161, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {400, "ldap-business-office", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {401, "ldap-city", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {386, "ldap-col", false, 12, 3, 110, 161, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 416, nullptr, 0},
    {404, "ldap-country", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {397, "ldap-email-address", false, 5, 3, 110, 161, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {405, "ldap-fax-number", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {399, "ldap-home", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {395, "ldap-login-name", false, 5, 3, 110, 161, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {396, "ldap-lookup-name", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {398, "ldap-lookup-phone", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {388, "ldap-primary-host", false, 5, 3, 110, 161, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {902, "ldap-primary-ipv4", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {903, "ldap-primary-ipv6", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {389, "ldap-primary-port", false, 3, 3, 110, 161, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {394, "ldap-search-root", false, 5, 3, 110, 161, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {904, "ldap-server-login-name", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {905, "ldap-server-password", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {392, "ldap-server-type", false, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 415, nullptr, 0},
    {402, "ldap-state", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {403, "ldap-zip", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {861, "limit", false, 3, 3, 111, 161, 22, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {687, "line-thickening", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1056, "line-weight-adjustment", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {350, "max-recipients-col-supported", false, 3, 1, 110, 161, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 401, nullptr, 0},
    {162, "media", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues162, std::size(kSameValues162)},
    {181, "media-back-coating", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, kSameValues181, std::size(kSameValues181)},
    {210, "media-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 133, 222, 416, nullptr, 0},
    {567, "media-col-database", true, 12, 1, 110, 161, 22, 11, 32, 41, 52, 62, 82, 92, 172, 186, 195, 101, 132, 221, 432, nullptr, 0},
    {899, "media-col-database-change-counter", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {174, "media-color", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, nullptr, 0},
    {177, "media-description", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 406, kSameValues177, std::size(kSameValues177)},
    {180, "media-front-coating", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, kSameValues180, std::size(kSameValues180)},
    {183, "media-grain", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, nullptr, 0},
    {178, "media-hole-count", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 401, nullptr, 0},
    {578, "media-info", false, 5, 1, 110, 161, 22, 11, 32, 48, 52, 62, 82, 92, 172, 184, 192, 101, 131, 221, 405, nullptr, 0},
    {842, "media-info-priv", false, 5, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 184, 192, 101, 131, 221, 405, nullptr, 0},
    {163, "media-key", false, 2, 1, 110, 161, 23, 11, 32, 47, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, kSameValues163, std::size(kSameValues163)},
    {714, "media-mismatch-property-policy", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues714, std::size(kSameValues714)},
    {715, "media-mismatch-size-policy", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues715, std::size(kSameValues715)},
    {176, "media-order-count", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 401, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart04()
{
    return {kFeatureRowsPart04, std::size(kFeatureRowsPart04)};
}

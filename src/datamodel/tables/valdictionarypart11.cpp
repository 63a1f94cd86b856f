// Value table, builder part 11: 91 rows of 17 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature242[] = {242};
constexpr std::int32_t kFeature240[] = {240};
constexpr std::int32_t kFeature241[] = {241};
constexpr std::int32_t kFeature1010[] = {1010};
constexpr std::int32_t kFeature1155[] = {1155};
constexpr std::int32_t kFeature487[] = {487};
constexpr std::int32_t kFeature256[] = {256};
constexpr std::int32_t kFeature652[] = {652};
constexpr std::int32_t kFeature825[] = {825};
constexpr std::int32_t kFeature421[] = {421};
constexpr std::int32_t kFeature812[] = {812};
constexpr std::int32_t kFeature1045[] = {1045};
constexpr std::int32_t kFeature1028[] = {1028};
constexpr std::int32_t kFeature1027[] = {1027};
constexpr std::int32_t kFeature251[] = {251};
constexpr std::int32_t kFeature486[] = {486};
constexpr std::int32_t kFeature646[] = {646};

constexpr ValueTableRow kValueRowsPart11[] = {
    // 242 tkdv-dev-accounting-mask-user-id, continued
    {7661, "off", 2, kFeature242, 1},
    // 240 tkdv-dev-accounting-prompt-option
    {7640, "never", 2, kFeature240, 1},
    {7641, "every-job", 2, kFeature240, 1},
    {7644, "for-color", 2, kFeature240, 1},
    {7645, "for-fax", 2, kFeature240, 1},
    {7646, "not-for-black-and-white", 2, kFeature240, 1},
    {7647, "for-color-and-fax", 2, kFeature240, 1},
    {11286, "for-monochrome-and-color", 2, kFeature240, 1},
    // 241 tkdv-dev-accounting-save-ids
    {7650, "on", 2, kFeature241, 1},
    {7651, "off", 2, kFeature241, 1},
    // 1010 tkdv-dev-job-accounting-user-id-edit
    {10095, "tkdv-allow-edit", 2, kFeature1010, 1},
    {10096, "tkdv-disallow-edit", 2, kFeature1010, 1},
    // 1155 tkdv-dev-settings-mode
    {11289, "admin-dev-defaults-context", 2, kFeature1155, 1},
    {11290, "user-dev-defaults-context", 2, kFeature1155, 1},
    {11291, "app-dev-defaults-context", 2, kFeature1155, 1},
    {11292, "explorer-dev-app-defaults-context", 2, kFeature1155, 1},
    // 487 tkdv-device-admin-ovr-def
    {8625, "admin-ovr-defaults-enabled", 2, kFeature487, 1},
    {8626, "admin-ovr-defaults-disabled", 2, kFeature487, 1},
    // 256 tkdv-device-bidi-communication
    {7750, "bidi-communication-auto", 2, kFeature256, 1},
    {7751, "bidi-communication-off", 2, kFeature256, 1},
    {7752, "bidi-communication-manual", 2, kFeature256, 1},
    // 652 tkdv-device-black-and-white-only
    {9430, "black-and-white-only-enabled", 2, kFeature652, 1},
    {9431, "black-and-white-only-disabled", 2, kFeature652, 1},
    // 825 tkdv-device-clips-punched-media
    {9825, "tkdv-device-clips-punched-media", 2, kFeature825, 1},
    {9826, "tkdv-device-does-not-clip-punched-media", 2, kFeature825, 1},
    // 421 tkdv-device-connection
    {8200, "device-connection-none", 2, kFeature421, 1},
    {8201, "device-connection-connected", 2, kFeature421, 1},
    {8202, "device-connection-connected-with-data", 2, kFeature421, 1},
    {8203, "device-connection-disconnected", 2, kFeature421, 1},
    // 812 tkdv-device-green-banner-page
    {9800, "hide-green-banner-page", 2, kFeature812, 1},
    {9801, "show-green-banner-page", 2, kFeature812, 1},
    // 1045 tkdv-device-ldap-print-authentication
    {11017, "ldap-print-authentication-none", 2, kFeature1045, 1},
    {11018, "ldap-print-authentication-ldapserver", 2, kFeature1045, 1},
    {11019, "ldap-print-authentication-domain", 2, kFeature1045, 1},
    // 1028 tkdv-device-ldap-print-password-expiration
    {10962, "ldap-print-expire-never", 2, kFeature1028, 1},
    {10963, "ldap-print-expire-every", 2, kFeature1028, 1},
    {11020, "ldap-print-expire-logon", 2, kFeature1028, 1},
    {10964, "ldap-print-expire-1-minute", 2, kFeature1028, 1},
    {10965, "ldap-print-expire-5-minutes", 2, kFeature1028, 1},
    {10966, "ldap-print-expire-10-minutes", 2, kFeature1028, 1},
    {10967, "ldap-print-expire-15-minutes", 2, kFeature1028, 1},
    {10968, "ldap-print-expire-20-minutes", 2, kFeature1028, 1},
    {10969, "ldap-print-expire-30-minutes", 2, kFeature1028, 1},
    {10970, "ldap-print-expire-45-minutes", 2, kFeature1028, 1},
    {10971, "ldap-print-expire-hour", 2, kFeature1028, 1},
    {10972, "ldap-print-expire-2-hours", 2, kFeature1028, 1},
    {10973, "ldap-print-expire-3-hours", 2, kFeature1028, 1},
    {10974, "ldap-print-expire-4-hours", 2, kFeature1028, 1},
    {10975, "ldap-print-expire-5-hours", 2, kFeature1028, 1},
    {10976, "ldap-print-expire-6-hours", 2, kFeature1028, 1},
    {10977, "ldap-print-expire-7-hours", 2, kFeature1028, 1},
    {10978, "ldap-print-expire-8-hours", 2, kFeature1028, 1},
    {10979, "ldap-print-expire-9-hours", 2, kFeature1028, 1},
    {10980, "ldap-print-expire-10-hours", 2, kFeature1028, 1},
    {10981, "ldap-print-expire-11-hours", 2, kFeature1028, 1},
    {10982, "ldap-print-expire-12-hours", 2, kFeature1028, 1},
    {10983, "ldap-print-expire-13-hours", 2, kFeature1028, 1},
    {10984, "ldap-print-expire-14-hours", 2, kFeature1028, 1},
    {10985, "ldap-print-expire-15-hours", 2, kFeature1028, 1},
    {10986, "ldap-print-expire-16-hours", 2, kFeature1028, 1},
    {10987, "ldap-print-expire-17-hours", 2, kFeature1028, 1},
    {10988, "ldap-print-expire-18-hours", 2, kFeature1028, 1},
    {10989, "ldap-print-expire-19-hours", 2, kFeature1028, 1},
    {10990, "ldap-print-expire-20-hours", 2, kFeature1028, 1},
    {10991, "ldap-print-expire-21-hours", 2, kFeature1028, 1},
    {10992, "ldap-print-expire-22-hours", 2, kFeature1028, 1},
    {10993, "ldap-print-expire-23-hours", 2, kFeature1028, 1},
    {10994, "ldap-print-expire-24-hours", 2, kFeature1028, 1},
    // 1027 tkdv-device-ldap-print-password-prompt
    {10995, "ldap-print-prompt-every", 2, kFeature1027, 1},
    {10996, "ldap-print-prompt-on-expiration", 2, kFeature1027, 1},
    // 251 tkdv-device-printrateunit
    {7700, "pages-per-min", 2, kFeature251, 1},
    {7701, "chars-per-sec", 2, kFeature251, 1},
    {7702, "lines-per-min", 2, kFeature251, 1},
    {7703, "inches-per-min", 2, kFeature251, 1},
    // 486 tkdv-device-secure-print-only
    {8620, "secure-print-only-enabled", 2, kFeature486, 1},
    {8621, "secure-print-only-disabled", 2, kFeature486, 1},
    // 646 tkdv-device-secure-print-password-expiration
    {8800, "advanced-secure-print-expire-never", 2, kFeature646, 1},
    {8801, "advanced-secure-print-expire-every", 2, kFeature646, 1},
    {8802, "advanced-secure-print-expire-hour", 2, kFeature646, 1},
    {8803, "advanced-secure-print-expire-2-hour", 2, kFeature646, 1},
    {8804, "advanced-secure-print-expire-3-hour", 2, kFeature646, 1},
    {8805, "advanced-secure-print-expire-4-hour", 2, kFeature646, 1},
    {8806, "advanced-secure-print-expire-8-hour", 2, kFeature646, 1},
    {8807, "advanced-secure-print-expire-day", 2, kFeature646, 1},
    {8808, "advanced-secure-print-expire-5-day", 2, kFeature646, 1},
    {8809, "advanced-secure-print-expire-week", 2, kFeature646, 1},
    {8810, "advanced-secure-print-expire-2-week", 2, kFeature646, 1},
    {8811, "advanced-secure-print-expire-3-week", 2, kFeature646, 1},
    {8812, "advanced-secure-print-expire-month", 2, kFeature646, 1},
    {8813, "advanced-secure-print-expire-2-month", 2, kFeature646, 1},
    {8814, "advanced-secure-print-expire-3-month", 2, kFeature646, 1},
};

}  // namespace

ValueTablePart GetValueTablePart11()
{
    return {kValueRowsPart11, std::size(kValueRowsPart11)};
}

// Value table, builder part 20: 88 rows of 36 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The features of each run of rows: the run's feature alone, or, when it
// shares its values with other features, those features in the order of its
// feature table row followed by the run's feature itself.
constexpr std::int32_t kFeature593[] = {939, 593};
// Two ids, so the rows for 8000 and 8001 carry the count 2. The run's own feature 41 stands last
// although it is the smaller number: the lists are not sorted by id.
constexpr std::int32_t kFeature41[] = {344, 41};
constexpr std::int32_t kFeature311[] = {813, 311};
constexpr std::int32_t kFeature317[] = {317};
constexpr std::int32_t kFeature318[] = {318};
constexpr std::int32_t kFeature319[] = {319};
constexpr std::int32_t kFeature410[] = {410};
// The arrays stand in the order of the runs in the table, which is why 314 comes after 410 and not
// next to 311.
constexpr std::int32_t kFeature314[] = {314};
constexpr std::int32_t kFeature50[] = {50};
constexpr std::int32_t kFeature419[] = {419};
constexpr std::int32_t kFeature459[] = {459};
constexpr std::int32_t kFeature566[] = {566};
// Three ids for two rows: the count at the end of a row is the length of this list, not the number
// of rows in the run.
constexpr std::int32_t kFeature579[] = {575, 591, 579};
// The longest list of this part. Both 843 rows, 8790 and 8795, state the length 7, so an id added
// here needs both of them changed to 8.
constexpr std::int32_t kFeature843[] = {1020, 639, 641, 848, 849, 844, 843};
constexpr std::int32_t kFeature628[] = {612, 613, 628};
// A list of one still goes through an array with the count 1, so rows of a feature that shares
// nothing have the same shape as those that do, and a reader of the rows needs no special case.
constexpr std::int32_t kFeature574[] = {574};
constexpr std::int32_t kFeature660[] = {660};
constexpr std::int32_t kFeature663[] = {663};
constexpr std::int32_t kFeature711[] = {854, 711};
constexpr std::int32_t kFeature715[] = {714, 715};
constexpr std::int32_t kFeature797[] = {797};
constexpr std::int32_t kFeature950[] = {950};
constexpr std::int32_t kFeature955[] = {955};
// To find the run's own feature take the last entry, not the largest or the first: here that is
// 971, after 972.
constexpr std::int32_t kFeature971[] = {972, 971};
constexpr std::int32_t kFeature2303[] = {2303};
constexpr std::int32_t kFeature2304[] = {2304};
// The 2378 run reuses two keywords of the 2304 run, so this id is what tells their rows apart:
// 10435 and 10432 have the same text.
constexpr std::int32_t kFeature2378[] = {2378};
constexpr std::int32_t kFeature2298[] = {2298};
constexpr std::int32_t kFeature2317[] = {2317};
constexpr std::int32_t kFeature1013[] = {1013};
constexpr std::int32_t kFeature1048[] = {1048};
constexpr std::int32_t kFeature1085[] = {1096, 1085};
constexpr std::int32_t kFeature1091[] = {1091};
constexpr std::int32_t kFeature2430[] = {2430};
constexpr std::int32_t kFeature2435[] = {2435};
constexpr std::int32_t kFeature1154[] = {1154};

// Keywords are not unique across runs, so a search by text needs the feature as well: `tkdv-20` is
// 8023 under 317, 8061 under 314 and 10610 under 1013, and `on` is 11143 under 2430 and 11167
// under 2435. Order within a pair isn't fixed either, since 50 lists `Disabled` first and 663
// lists `Enabled` first. Values don't rise over the whole part: 10644 is followed by 10431, and
// 10643 by 10434.
constexpr ValueTableRow kValueRowsPart20[] = {
    // 593 tkdv-dev-job-accounting-fdi-option-selection
    {7642, "not-installed", 2, kFeature593, 2},
    {7643, "installed", 2, kFeature593, 2},
    // 41 tkdv-delay-print-am-pm
    {8000, "AM", 2, kFeature41, 2},
    {8001, "PM", 2, kFeature41, 2},
    // 311 tkdv-margins
    {8010, "tkdv-margins-standard", 2, kFeature311, 2},
    {8011, "tkdv-margins-none", 2, kFeature311, 2},
    // 317 tkdv-ui-finshing-1-staple
    {8023, "tkdv-20", 2, kFeature317, 1},
    {8024, "tkdv-21", 2, kFeature317, 1},
    {8025, "tkdv-22", 2, kFeature317, 1},
    {8026, "tkdv-23", 2, kFeature317, 1},
    // 318 tkdv-ui-finshing-center-staple
    {8027, "tkdv-32", 2, kFeature318, 1},
    {8028, "tkdv-33", 2, kFeature318, 1},
    {8029, "tkdv-34", 2, kFeature318, 1},
    {8030, "tkdv-35", 2, kFeature318, 1},
    // 319 tkdv-ui-finshing-2-staples
    {8031, "tkdv-28", 2, kFeature319, 1},
    {8032, "tkdv-29", 2, kFeature319, 1},
    {8033, "tkdv-30", 2, kFeature319, 1},
    {8034, "tkdv-31", 2, kFeature319, 1},
    // 410 tkdv-ui-finshing-booklet
    {8060, "tkdv-booklet-layout", 2, kFeature410, 1},
    // 314 tkdv-ui-finshing-simple-staple
    {8061, "tkdv-20", 2, kFeature314, 1},
    {8062, "tkdv-28", 2, kFeature314, 1},
    {8063, "tkdv-2000", 2, kFeature314, 1},
    {8064, "tkdv-2001", 2, kFeature314, 1},
    // 50 tkdv-ps-pass-through
    {8120, "Disabled", 2, kFeature50, 1},
    {8121, "Enabled", 2, kFeature50, 1},
    // 419 tkdv-transparency-separator
    {8140, "transparency-separator-blank", 2, kFeature419, 1},
    {8141, "transparency-separator-printed", 2, kFeature419, 1},
    // 459 tkdv-ui-offset
    {8380, "tkdv-ui-offset-none", 2, kFeature459, 1},
    // 566 tkdv-saved-settings-permissions
    {8705, "drv-saved-settings-permissions-full", 2, kFeature566, 1},
    {8706, "drv-saved-settings-permissions-none", 2, kFeature566, 1},
    // 579 tkdv-named-paper-list-origin
    {8710, "named-paper-printer", 2, kFeature579, 3},
    {8711, "named-paper-user", 2, kFeature579, 3},
    // 843 tkdv-job-accounting-user-id-passcode-encryption
    {8790, "none", 2, kFeature843, 7},
    {8795, "tavik-simple-1", 2, kFeature843, 7},
    // 628 creator-name-pdl
    {8835, "unknown-application", 2, kFeature628, 3},
    // 574 tkdv-universal-driver-models
    {8840, "tkdv-upd-family_m", 2, kFeature574, 1},
    {8843, "tkdv-upd-family_d", 2, kFeature574, 1},
    // 660 tkdv-privileged-color-print
    {9468, "Yes", 2, kFeature660, 1},
    {9469, "No", 2, kFeature660, 1},
    // 663 tkdv-true-gray-graphics
    {9470, "Enabled", 2, kFeature663, 1},
    {9471, "Disabled", 2, kFeature663, 1},
    // 711 tray-feed
    {9605, "manual", 2, kFeature711, 2},
    {9606, "stack", 2, kFeature711, 2},
    // 715 media-mismatch-size-policy
    {9611, "mismatch-run-and-prompt", 2, kFeature715, 2},
    {9613, "mismatch-size-clip-to-max-page", 2, kFeature715, 2},
    {9614, "mismatch-size-fit-to-page", 2, kFeature715, 2},
    // 797 tkdv-settings-mode
    {9775, "admin-defaults-context", 2, kFeature797, 1},
    {9776, "user-defaults-context", 2, kFeature797, 1},
    {9777, "app-defaults-context", 2, kFeature797, 1},
    {9778, "explorer-app-defaults-context", 2, kFeature797, 1},
    // 950 tkdv-subsequent-rotation
    {10240, "subsequent-rotation-enable", 2, kFeature950, 1},
    {10241, "subsequent-rotation-disable", 2, kFeature950, 1},
    // 955 tkdv-ui-finshing-4-staples
    {10242, "tkdv-40", 2, kFeature955, 1},
    {10243, "tkdv-41", 2, kFeature955, 1},
    {10244, "tkdv-42", 2, kFeature955, 1},
    {10245, "tkdv-43", 2, kFeature955, 1},
    // 971 tkdv-dev-sync-app-and-driver-black-and-white
    {10300, "sync-bw-off", 2, kFeature971, 2},
    {10301, "sync-bw-on", 2, kFeature971, 2},
    // 2303 tkdv-priv-ui-lanfax-phonebook-options
    {10428, "tkdv-priv-ui-phonebook-ldap", 2, kFeature2303, 1},
    {10429, "tkdv-priv-ui-phonebook-personal", 2, kFeature2303, 1},
    {10430, "tkdv-priv-ui-phonebook-shared", 2, kFeature2303, 1},
    {10644, "tkdv-priv-ui-phonebook-device", 2, kFeature2303, 1},
    // 2304 tkdv-priv-ui-lanfax-default-phonebook-options
    {10431, "tkdv-priv-ui-default-phonebook-ldap", 2, kFeature2304, 1},
    {10432, "tkdv-priv-ui-default-phonebook-personal", 2, kFeature2304, 1},
    {10433, "tkdv-priv-ui-default-phonebook-shared", 2, kFeature2304, 1},
    {10643, "tkdv-priv-ui-default-phonebook-device", 2, kFeature2304, 1},
    // 2378 tkdv-priv-ui-lanfax-phonebook-to-edit
    {10434, "tkdv-priv-ui-default-phonebook-other", 2, kFeature2378, 1},
    {10435, "tkdv-priv-ui-default-phonebook-personal", 2, kFeature2378, 1},
    {10436, "tkdv-priv-ui-default-phonebook-shared", 2, kFeature2378, 1},
    // 2298 tkdv-priv-ui-lanfax-ldap-status
    {10440, "tkdv-priv-ui-lanfax-ldap-status-disabled", 2, kFeature2298, 1},
    {10441, "tkdv-priv-ui-lanfax-ldap-status-enabled", 2, kFeature2298, 1},
    {10442, "tkdv-priv-ui-lanfax-ldap-status-unavailable", 2, kFeature2298, 1},
    // 2317 tkdv-priv-ui-lanfax-recipient-type
    {10443, "tkdv-priv-ui-lanfax-recipient-personal-group", 2, kFeature2317, 1},
    {10444, "tkdv-priv-ui-lanfax-recipient-personal-entry", 2, kFeature2317, 1},
    {10445, "tkdv-priv-ui-lanfax-recipient-shared-group", 2, kFeature2317, 1},
    {10446, "tkdv-priv-ui-lanfax-recipient-shared-entry", 2, kFeature2317, 1},
    {10447, "tkdv-priv-ui-lanfax-recipient-ldap-entry", 2, kFeature2317, 1},
    {10645, "tkdv-priv-ui-lanfax-recipient-device-entry", 2, kFeature2317, 1},
    // 1013 tkdv-ui-finshing-simple
    {10610, "tkdv-20", 2, kFeature1013, 1},
    // 1048 tkdv-ui-installable-fax-passcode
    {11022, "tkdv-ui-fax-passcode-enable", 2, kFeature1048, 1},
    {11023, "tkdv-ui-fax-passcode-disable", 2, kFeature1048, 1},
    // 1085 tkdv-ui-colorant-name
    {11108, "tkdv-ui-colorant-name-none", 2, kFeature1085, 2},
    // 1091 tkdv-ui-saved-watermark-setting
    {11141, "draft-on", 2, kFeature1091, 1},
    {11142, "draft-off", 2, kFeature1091, 1},
    // 2430 tkdv-priv-ui-one-staple-two-sided
    {11143, "on", 2, kFeature2430, 1},
    // 2435 tkdv-priv-ui-job-type-disable
    {11167, "on", 2, kFeature2435, 1},
    // 1154 tkdv-share-diagnostic-data
    {11287, "Enabled", 2, kFeature1154, 1},
    {11288, "Disabled", 2, kFeature1154, 1},
};

}  // namespace

// The one name this file offers to the linker. It builds nothing and keeps no state, so repeated
// calls give the same rows, which live as long as the program and are not the caller's to free.
ValueTablePart GetValueTablePart20()
{
    // The count, 88, comes from the array type at compile time, so rows can be added above without
    // touching this line. The number of ids in a row is not checked in the same way.
    return {kValueRowsPart20, std::size(kValueRowsPart20)};
}

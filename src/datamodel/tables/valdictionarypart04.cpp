// Value table, builder part 4: 91 rows of 17 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature933[] = {933};
constexpr std::int32_t kFeature1051[] = {1051};
constexpr std::int32_t kFeature266[] = {266};
constexpr std::int32_t kFeature489[] = {489};
constexpr std::int32_t kFeature270[] = {270};
constexpr std::int32_t kFeature981[] = {981};
constexpr std::int32_t kFeature653[] = {653};
constexpr std::int32_t kFeature1012[] = {1012};
constexpr std::int32_t kFeature942[] = {942};
constexpr std::int32_t kFeature264[] = {264};
constexpr std::int32_t kFeature262[] = {262};
constexpr std::int32_t kFeature458[] = {458};
constexpr std::int32_t kFeature267[] = {267};
constexpr std::int32_t kFeature1007[] = {1007};
constexpr std::int32_t kFeature1122[] = {1122};
constexpr std::int32_t kFeature826[] = {826};
constexpr std::int32_t kFeature263[] = {263};

constexpr ValueTableRow kValueRowsPart04[] = {
    // 933 installable-envelope-tray-actual, continued
    {9823, "installed", 2, kFeature933, 1},
    // 1051 installable-fax-email-notification-actual
    {11035, "not-installed", 2, kFeature1051, 1},
    {11036, "installed", 2, kFeature1051, 1},
    // 266 installable-fax-out-actual
    {7920, "not-installed", 2, kFeature266, 1},
    {7921, "installed", 2, kFeature266, 1},
    // 489 installable-finisher-dfa-actual
    {8640, "not-installed", 2, kFeature489, 1},
    {8641, "dfa-finisher", 2, kFeature489, 1},
    {8642, "sbm", 2, kFeature489, 1},
    // 270 installable-hard-drive-actual
    {7858, "not-installed", 2, kFeature270, 1},
    {7859, "installed", 2, kFeature270, 1},
    // 981 installable-heavy-duty-media-kit-actual
    {10311, "installed", 2, kFeature981, 1},
    {10312, "not-installed", 2, kFeature981, 1},
    // 653 installable-high-capacity-feeder-actual
    {9435, "not-installed", 2, kFeature653, 1},
    {9436, "hcf", 2, kFeature653, 1},
    {9888, "hcf-oversized", 2, kFeature653, 1},
    {9889, "hcf-oversized-2-trays", 2, kFeature653, 1},
    {10286, "hcf-2-trays", 2, kFeature653, 1},
    // 1012 installable-high-capacity-stacker-actual
    {10344, "not-installed", 2, kFeature1012, 1},
    {10345, "installed", 2, kFeature1012, 1},
    // 942 installable-hold-for-authentication-actual
    {10215, "pin", 2, kFeature942, 1},
    {10216, "user-id", 2, kFeature942, 1},
    // 264 installable-hole-punch-unit-actual
    {7830, "punch-unknown", 2, kFeature264, 1},
    {7831, "not-installed", 2, kFeature264, 1},
    {7832, "punch-3-hole-stack", 2, kFeature264, 1},
    {7833, "punch-2-and-4-hole-stack", 2, kFeature264, 1},
    {7834, "punch-2-and-3-hole-stack", 2, kFeature264, 1},
    {7862, "punch-2-3-4-hole-stack", 2, kFeature264, 1},
    {7870, "punch-4-hole-stack", 2, kFeature264, 1},
    {7879, "punch-2-hole-stack", 2, kFeature264, 1},
    {7880, "punch-2-and-4-hole", 2, kFeature264, 1},
    {7881, "punch-2-and-3-hole", 2, kFeature264, 1},
    {10280, "punch-2-and-3-hole-sheet", 2, kFeature264, 1},
    {10281, "punch-2-and-4-hole-sheet", 2, kFeature264, 1},
    {10282, "punch-4-hole-sheet", 2, kFeature264, 1},
    // 262 installable-input-paper-trays-actual
    {7780, "trays-installed", 2, kFeature262, 1},
    {7781, "not-installed", 2, kFeature262, 1},
    {7782, "2-trays", 2, kFeature262, 1},
    {7783, "4-trays", 2, kFeature262, 1},
    {7784, "1-extra-tray", 2, kFeature262, 1},
    {7785, "2-extra-trays", 2, kFeature262, 1},
    {7786, "3-extra-trays", 2, kFeature262, 1},
    {7867, "5-trays", 2, kFeature262, 1},
    {7868, "5-trays-high-capacity-tandem-tray", 2, kFeature262, 1},
    {7869, "extra-trays-not-installed", 2, kFeature262, 1},
    {7871, "3-trays", 2, kFeature262, 1},
    {11170, "3-trays-stm", 2, kFeature262, 1},
    {11169, "3-trays-1tm", 2, kFeature262, 1},
    {8880, "4-extra-trays", 2, kFeature262, 1},
    {8881, "1-tray", 2, kFeature262, 1},
    {8882, "6-trays", 2, kFeature262, 1},
    {8883, "4-trays-high-capacity-tandem-tray", 2, kFeature262, 1},
    {9422, "3-trays-high-capacity", 2, kFeature262, 1},
    {9423, "5-trays-high-capacity", 2, kFeature262, 1},
    {9424, "4-trays-high-capacity", 2, kFeature262, 1},
    {10182, "6-trays-high-capacity", 2, kFeature262, 1},
    {10183, "6-trays-high-capacity-tandem-tray", 2, kFeature262, 1},
    {11111, "7-trays", 2, kFeature262, 1},
    // 458 installable-inserter-unit-actual
    {8300, "not-installed", 2, kFeature458, 1},
    {8301, "installed", 2, kFeature458, 1},
    // 267 installable-job-storage-actual
    {8310, "not-installed", 2, kFeature267, 1},
    {8311, "installed", 2, kFeature267, 1},
    {8312, "hard-drive", 2, kFeature267, 1},
    {8313, "secure-digital-card", 2, kFeature267, 1},
    {8314, "ram-disk", 2, kFeature267, 1},
    // 1007 installable-mailbox-unit-actual
    {10337, "not-installed", 2, kFeature1007, 1},
    {10338, "mailbox-bins-10", 2, kFeature1007, 1},
    // 1122 installable-output-bin-center-actual
    {11209, "not-installed", 2, kFeature1122, 1},
    {11208, "installed", 2, kFeature1122, 1},
    // 826 installable-output-bin-side-actual
    {9820, "not-installed", 2, kFeature826, 1},
    {9821, "installed", 2, kFeature826, 1},
    // 263 installable-output-delivery-unit-actual, continues in part 5
    {7787, "installed", 2, kFeature263, 1},
    {7788, "not-installed", 2, kFeature263, 1},
    {7789, "offset-catch-tray", 2, kFeature263, 1},
    {7790, "simple-catch-tray", 2, kFeature263, 1},
    {7791, "oct-mailbox", 2, kFeature263, 1},
    {7792, "sct-mailbox", 2, kFeature263, 1},
    {7793, "oct-mailbox-stapler", 2, kFeature263, 1},
    {7794, "sct-mailbox-stapler", 2, kFeature263, 1},
    {7795, "basic-office-finisher", 2, kFeature263, 1},
    {7796, "office-finisher", 2, kFeature263, 1},
    {7797, "advanced-office-finisher", 2, kFeature263, 1},
    {7798, "standard-finisher", 2, kFeature263, 1},
    {7799, "professional-finisher", 2, kFeature263, 1},
    {7800, "dfa-compliant", 2, kFeature263, 1},
    {7801, "hcs", 2, kFeature263, 1},
    {7802, "ehcs", 2, kFeature263, 1},
    {7803, "hcss", 2, kFeature263, 1},
    {7804, "hvf", 2, kFeature263, 1},
    {7805, "hvf-bm", 2, kFeature263, 1},
    {7807, "d-class-finisher", 2, kFeature263, 1},
    {7808, "d-class-finisher-advanced", 2, kFeature263, 1},
};

}  // namespace

ValueTablePart GetValueTablePart04()
{
    return {kValueRowsPart04, std::size(kValueRowsPart04)};
}

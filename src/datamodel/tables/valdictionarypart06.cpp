// Value table, builder part 6: 91 rows of 18 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature1001[] = {1001};
constexpr std::int32_t kFeature269[] = {269};
constexpr std::int32_t kFeature492[] = {492};
constexpr std::int32_t kFeature1022[] = {1022};
constexpr std::int32_t kFeature494[] = {494};
constexpr std::int32_t kFeature1016[] = {1016};
constexpr std::int32_t kFeature1017[] = {1017};
constexpr std::int32_t kFeature757[] = {757};
constexpr std::int32_t kFeature651[] = {651};
constexpr std::int32_t kFeature1109[] = {1109};
constexpr std::int32_t kFeature708[] = {708};
constexpr std::int32_t kFeature1006[] = {1006};
constexpr std::int32_t kFeature153[] = {153};
constexpr std::int32_t kFeature147[] = {147};
constexpr std::int32_t kFeature706[] = {706};
constexpr std::int32_t kFeature279[] = {279};
constexpr std::int32_t kFeature868[] = {868};
constexpr std::int32_t kFeature392[] = {392};

constexpr ValueTableRow kValueRowsPart06[] = {
    // 1001 installable-perfect-binder-actual, continued
    {10324, "installed", 2, kFeature1001, 1},
    // 269 installable-corvane-module-actual
    {7844, "dn", 2, kFeature269, 1},
    {7845, "gx", 2, kFeature269, 1},
    {7846, "dx", 2, kFeature269, 1},
    {7847, "b", 2, kFeature269, 1},
    {7848, "n", 2, kFeature269, 1},
    {7849, "dt", 2, kFeature269, 1},
    {7882, "s", 2, kFeature269, 1},
    {7883, "x", 2, kFeature269, 1},
    {7884, "xf", 2, kFeature269, 1},
    {8720, "dp", 2, kFeature269, 1},
    {8721, "dxf", 2, kFeature269, 1},
    {10340, "M415 Series", 2, kFeature269, 1},
    // 492 installable-print-engine-actual
    {8660, "dual", 2, kFeature492, 1},
    {8661, "single", 2, kFeature492, 1},
    // 1022 installable-product-family-actual
    {10648, "loomhall-mfp", 2, kFeature1022, 1},
    {10649, "corvane", 2, kFeature1022, 1},
    // 494 installable-productivity-pack-actual
    {8680, "not-installed", 2, kFeature494, 1},
    {8681, "installed", 2, kFeature494, 1},
    // 1016 installable-ram-disk-actual
    {10631, "not-installed", 2, kFeature1016, 1},
    {10632, "installed", 2, kFeature1016, 1},
    // 1017 installable-secure-digital-card-actual
    {10635, "not-installed", 2, kFeature1017, 1},
    {10636, "installed", 2, kFeature1017, 1},
    // 757 installable-square-fold-trimmer-actual
    {9705, "installed", 2, kFeature757, 1},
    {9706, "not-installed", 2, kFeature757, 1},
    // 651 installable-tri-fold-actual
    {9415, "installed", 2, kFeature651, 1},
    {9416, "not-installed", 2, kFeature651, 1},
    // 1109 installable-two-sided-trimmer-actual
    {11182, "installed", 2, kFeature1109, 1},
    {11183, "not-installed", 2, kFeature1109, 1},
    // 708 interleaved-sheets-type
    {9595, "none", 2, kFeature708, 1},
    {9596, "blank-after", 2, kFeature708, 1},
    {9597, "blank-before", 2, kFeature708, 1},
    {9598, "duplicate-after", 2, kFeature708, 1},
    {9599, "duplicate-before", 2, kFeature708, 1},
    // 1006 job-accounting-required
    {10327, "none", 2, kFeature1006, 1},
    {10328, "all-jobs", 2, kFeature1006, 1},
    {10329, "color-jobs", 2, kFeature1006, 1},
    {10330, "fax-jobs", 2, kFeature1006, 1},
    {11285, "monochrome-jobs", 2, kFeature1006, 1},
    // 153 job-hold-until
    {7090, "indefinite", 2, kFeature153, 1},
    {7091, "no-hold", 2, kFeature153, 1},
    {7092, "personal-release", 2, kFeature153, 1},
    // 147 job-offset
    {6360, "none", 2, kFeature147, 1},
    {6361, "offset-job", 2, kFeature147, 1},
    {6362, "offset-set", 2, kFeature147, 1},
    {6363, "offset-subset", 2, kFeature147, 1},
    // 706 job-sheets
    {9585, "none", 2, kFeature706, 1},
    {9586, "standard", 2, kFeature706, 1},
    {9587, "job-start-sheet", 2, kFeature706, 1},
    {9588, "job-end-sheet", 2, kFeature706, 1},
    {9589, "job-both-sheets", 2, kFeature706, 1},
    {9590, "first-print-stream-page", 2, kFeature706, 1},
    // 279 job-state
    {8354, "4", 2, kFeature279, 1},
    {8355, "5", 2, kFeature279, 1},
    {8356, "6", 2, kFeature279, 1},
    {8357, "7", 2, kFeature279, 1},
    {8358, "8", 2, kFeature279, 1},
    {8359, "9", 2, kFeature279, 1},
    {10100, "3", 2, kFeature279, 1},
    // 868 job-state-reasons
    {8343, "printer-stopped", 2, kFeature868, 1},
    {8344, "job-canceled-at-device", 2, kFeature868, 1},
    {8347, "aborted-by-system-with-restrictions", 2, kFeature868, 1},
    {8348, "job-completed-with-restrictions", 2, kFeature868, 1},
    {8349, "job-restartable", 2, kFeature868, 1},
    {8351, "job-incoming", 2, kFeature868, 1},
    {8352, "context-based-restrictions-violated", 2, kFeature868, 1},
    {8353, "job-canceled-by-operator", 2, kFeature868, 1},
    {8345, "job-canceled-by-user", 2, kFeature868, 1},
    {10192, "job-interpreting", 2, kFeature868, 1},
    {10193, "job-queued-for-marker", 2, kFeature868, 1},
    {10194, "job-printing", 2, kFeature868, 1},
    {10195, "job-suspended", 2, kFeature868, 1},
    {10196, "job-suspended-by-user", 2, kFeature868, 1},
    {10197, "job-completed-successfully", 2, kFeature868, 1},
    {10198, "proof-print-wait", 2, kFeature868, 1},
    {10199, "job-password-wait", 2, kFeature868, 1},
    {10200, "resources-are-not-ready", 2, kFeature868, 1},
    {10201, "job-suspended-by-system", 2, kFeature868, 1},
    {10202, "job-hold-until-specified", 2, kFeature868, 1},
    {10203, "resources-are-not-supported", 2, kFeature868, 1},
    {10204, "service-off-line", 2, kFeature868, 1},
    {10205, "job-completed-with-errors", 2, kFeature868, 1},
    {10206, "aborted-by-system", 2, kFeature868, 1},
    {10207, "job-save-error", 2, kFeature868, 1},
    {11058, "job-completed-with-warnings", 2, kFeature868, 1},
    {11214, "job-held-on-create", 2, kFeature868, 1},
    // 392 ldap-server-type, continues in part 7
    {8250, "exchange", 2, kFeature392, 1},
    {8251, "domino", 2, kFeature392, 1},
    {8252, "active-directory", 2, kFeature392, 1},
    {8253, "netscape", 2, kFeature392, 1},
    {8254, "netware", 2, kFeature392, 1},
};

}  // namespace

ValueTablePart GetValueTablePart06()
{
    return {kValueRowsPart06, std::size(kValueRowsPart06)};
}

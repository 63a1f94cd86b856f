// Value table, builder part 5: 91 rows of 2 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature263[] = {263};
constexpr std::int32_t kFeature1001[] = {1001};

constexpr ValueTableRow kValueRowsPart05[] = {
    // 263 installable-output-delivery-unit-actual, continued
    {7809, "d-class-finisher-professional", 2, kFeature263, 1},
    {7810, "d-class-finisher-production", 2, kFeature263, 1},
    {7811, "c-class-finisher-advanced", 2, kFeature263, 1},
    {7812, "c-class-finisher-professional", 2, kFeature263, 1},
    {7813, "sbm", 2, kFeature263, 1},
    {7814, "standard-finisher-main", 2, kFeature263, 1},
    {7815, "standard-finisher-sb", 2, kFeature263, 1},
    {7816, "dfa-compliant-main", 2, kFeature263, 1},
    {7817, "dfa-compliant-sb", 2, kFeature263, 1},
    {7818, "dfa-compliant-custom", 2, kFeature263, 1},
    {7819, "ehcs-80", 2, kFeature263, 1},
    {7820, "ehcss-80", 2, kFeature263, 1},
    {7821, "hcs-dfa", 2, kFeature263, 1},
    {7822, "css", 2, kFeature263, 1},
    {7824, "professional-mff", 2, kFeature263, 1},
    {7825, "bfm", 2, kFeature263, 1},
    {7826, "ftm", 2, kFeature263, 1},
    {7827, "bfm-bfm", 2, kFeature263, 1},
    {7828, "bfm-ftm", 2, kFeature263, 1},
    {7829, "bfm-bfm-ftm", 2, kFeature263, 1},
    {7864, "b-type-finisher", 2, kFeature263, 1},
    {7865, "c-type-finisher", 2, kFeature263, 1},
    {7866, "c-type-finisher-booklet-maker", 2, kFeature263, 1},
    {7872, "sbm-folder", 2, kFeature263, 1},
    {7873, "ph-stacker", 2, kFeature263, 1},
    {7874, "ph-advanced", 2, kFeature263, 1},
    {7875, "ph-professional", 2, kFeature263, 1},
    {7942, "professional-plus-mff", 2, kFeature263, 1},
    {7943, "ftms", 2, kFeature263, 1},
    {7944, "bfm-ftms", 2, kFeature263, 1},
    {7945, "ftms-ftms", 2, kFeature263, 1},
    {7946, "bfm-ftms-ftms", 2, kFeature263, 1},
    {7947, "bfm-bfm-ftms", 2, kFeature263, 1},
    {7948, "ph-professional-2", 2, kFeature263, 1},
    {7949, "hcs-hcs", 2, kFeature263, 1},
    {7950, "hcs-hcs-dfa", 2, kFeature263, 1},
    {7951, "d3-class-finisher-hcs-hcs", 2, kFeature263, 1},
    {8885, "output-bin-500-sheet", 2, kFeature263, 1},
    {8886, "d-booklet-maker", 2, kFeature263, 1},
    {8887, "d-booklet-maker-fold", 2, kFeature263, 1},
    {8888, "a-type-finisher", 2, kFeature263, 1},
    {8889, "type-sb", 2, kFeature263, 1},
    {8890, "type-sb-booklet-maker", 2, kFeature263, 1},
    {8891, "d3-class-finisher", 2, kFeature263, 1},
    {8892, "d3-class-finisher-hcs", 2, kFeature263, 1},
    {8893, "professional-mff-tarnwick", 2, kFeature263, 1},
    {8894, "main-tray", 2, kFeature263, 1},
    {8895, "office-finisher-booklet-maker", 2, kFeature263, 1},
    {8896, "ab-type-finisher", 2, kFeature263, 1},
    {9890, "d-fold", 2, kFeature263, 1},
    {10287, "standard-finisher-ftm", 2, kFeature263, 1},
    {10288, "booklet-finisher", 2, kFeature263, 1},
    {10289, "hcs-standard-finisher", 2, kFeature263, 1},
    {10292, "hcs-booklet-finisher", 2, kFeature263, 1},
    {10293, "hcs-standard-finisher-ftm", 2, kFeature263, 1},
    {10341, "hcs-hcs-standard-finisher", 2, kFeature263, 1},
    {10342, "hcs-hcs-booklet-maker-finisher", 2, kFeature263, 1},
    {10609, "hcs-hcs-standard-finisher-ftm", 2, kFeature263, 1},
    {7952, "psk", 2, kFeature263, 1},
    {7953, "psk-psk", 2, kFeature263, 1},
    {7954, "psk-psk-psk", 2, kFeature263, 1},
    {7955, "psk-psk-psk-psk", 2, kFeature263, 1},
    {7956, "bfm-psk", 2, kFeature263, 1},
    {7957, "bfm-psk-psk", 2, kFeature263, 1},
    {7958, "bfm-psk-psk-psk", 2, kFeature263, 1},
    {7959, "bfm-psk-psk-psk-psk", 2, kFeature263, 1},
    {7960, "bfm-bfm-psk", 2, kFeature263, 1},
    {7961, "bfm-bfm-psk-psk", 2, kFeature263, 1},
    {7962, "bfm-bfm-psk-psk-psk", 2, kFeature263, 1},
    {7963, "bfm-bfm-psk-psk-psk-psk", 2, kFeature263, 1},
    {11015, "hcs-advanced-finisher", 2, kFeature263, 1},
    {11016, "hcs-professional-finisher", 2, kFeature263, 1},
    {11059, "br-finisher", 2, kFeature263, 1},
    {11060, "br-finisher-booklet-maker", 2, kFeature263, 1},
    {7964, "standard-finisher-psk", 2, kFeature263, 1},
    {7965, "standard-finisher-psk-psk", 2, kFeature263, 1},
    {7966, "standard-finisher-psk-psk-psk", 2, kFeature263, 1},
    {11184, "pr-finisher", 2, kFeature263, 1},
    {11185, "pr-finisher-ftm", 2, kFeature263, 1},
    {11186, "pr-finisher-booklet-maker", 2, kFeature263, 1},
    {11187, "hcs-pr-finisher", 2, kFeature263, 1},
    {11188, "hcs-pr-finisher-booklet-maker", 2, kFeature263, 1},
    {11189, "hcs-pr-finisher-ftm", 2, kFeature263, 1},
    {11190, "hcs-hcs-pr-finisher", 2, kFeature263, 1},
    {11191, "hcs-hcs-pr-finisher-booklet-maker", 2, kFeature263, 1},
    {11192, "hcs-hcs-pr-finisher-ftm", 2, kFeature263, 1},
    {8897, "ga-type-finisher", 2, kFeature263, 1},
    {8898, "a4-type-finisher", 2, kFeature263, 1},
    {11263, "office-finisher-staple-free-staple", 2, kFeature263, 1},
    {11264, "office-finisher-staple-free-staple-booklet-maker", 2, kFeature263, 1},
    // 1001 installable-perfect-binder-actual, continues in part 6
    {10323, "not-installed", 2, kFeature1001, 1},
};

}  // namespace

ValueTablePart GetValueTablePart05()
{
    return {kValueRowsPart05, std::size(kValueRowsPart05)};
}
